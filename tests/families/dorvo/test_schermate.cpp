// Pictures of the Dorvo windows at their default size, for a look by eye: written only when
// TRAVINEL_SCHERMATE names a folder (run under a window manager to see the frames too).

#include "FixtureDorvo.h"
#include "support/Schermate.h"

#include "families/dorvo/windows/FrmStatoDorvo.h"

#include <QTabWidget>

using namespace dorvotest;

namespace {

class SchermateDorvo : public FixtureDorvo {
protected:
    void SetUp() override
    {
        if (testsupport::Cartella_Schermate().isEmpty()) GTEST_SKIP() << "TRAVINEL_SCHERMATE not set";
        FixtureDorvo::SetUp();
    }
};

TEST_F(SchermateDorvo, StatusWindowPages)
{
    pannello.settori = 0x5;
    pannello.allarmi[0] = 0x01;
    pannello.uscite[0x10] = 0x01;
    Collega();
    auto* f = qobject_cast<FrmStatoDorvo*>(Apri(QStringLiteral("FrmStatoDorvo")));
    ASSERT_TRUE(f);
    for (int pagina = 0; pagina < f->SSTab1->count(); ++pagina) {
        f->SSTab1->setCurrentIndex(pagina);
        testsupport::Schermata(f, QStringLiteral("dorvo-stato%1").arg(pagina));
    }
}

TEST_F(SchermateDorvo, StatusWindowOfANewInstallation)
{
    Esegui("DELETE FROM Zone WHERE Seriale > 0");
    Esegui("DELETE FROM Uscite WHERE Seriale > 0");
    Esegui("DELETE FROM Nodo_IO WHERE Seriale > 0");
    auto* f = qobject_cast<FrmStatoDorvo*>(Apri(QStringLiteral("FrmStatoDorvo")));
    ASSERT_TRUE(f);
    for (int pagina = 2; pagina < f->SSTab1->count(); ++pagina) {
        f->SSTab1->setCurrentIndex(pagina);
        testsupport::Schermata(f, QStringLiteral("dorvo-nuovo%1").arg(pagina));
    }
}

}  // namespace
