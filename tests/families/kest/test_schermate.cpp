// Pictures of the Kest windows at their default size, for a look by eye: written only when
// TRAVINEL_SCHERMATE names a folder (run under a window manager to see the frames too).

#include "FixtureKest.h"
#include "support/Schermate.h"

#include "families/kest/windows/FrmCentrale.h"
#include "families/kest/windows/FrmStatoIm.h"
#include "link/Notizie.h"
#include "registry/MenuImpianto.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace kesttest;

namespace {

class Schermate : public FixtureKest {};

TEST_F(Schermate, KestWindows)
{
    if (testsupport::Cartella_Schermate().isEmpty()) GTEST_SKIP() << "TRAVINEL_SCHERMATE not set";
    Esegui("UPDATE Zone SET TipoIngresso = Zona % 10, Gong = Zona % 2");
    Esegui("UPDATE Centrale SET TempoDiAlla = 30, Ritardo = 20, AND1 = 35");
    for (int pagina = 1; pagina <= 5; ++pagina) {
        intPagina() = qint16(pagina);
        QWidget* f = Apri(QStringLiteral("FrmCentrale"));
        ASSERT_TRUE(f);
        testsupport::Schermata(f, QStringLiteral("kest-centrale%1").arg(pagina));
    }
    Linea();
    ASSERT_TRUE(Connesso());
    auto* s = Apri<FrmStatoIm>(QStringLiteral("FrmStatoIm"));
    ASSERT_TRUE(s);
    testsupport::Schermata(s, QStringLiteral("kest-stato"));
    s->CmdAttiva->click();
    testsupport::Schermata(s, QStringLiteral("kest-stato-lista"));
    emit s->LstAttiva->itemClicked(s->LstAttiva->item(0));
    testsupport::Schermata(s, QStringLiteral("kest-stato-scelta"));
    sim->naksPerFrame = 1000;  // the panel refuses the arming
    s->PAttivato->click();
    testsupport::Schermata(s, QStringLiteral("kest-stato-rifiutato"));
    sim->naksPerFrame = 0;
    s->CmdAttiva->click();
    s->CmdAttiva->click();  // the choice opened and cancelled
    testsupport::Schermata(s, QStringLiteral("kest-stato-annullato"));
    // Level 6 after another panel's call: the installation, programming and print menus and the exit stay off.
    Accedi(6);
    s = Apri<FrmStatoIm>(QStringLiteral("FrmStatoIm"));
    ASSERT_TRUE(s);
    emit Notizie_Linea().chiamataInCorso(true);
    Elabora();
    emit Notizie_Linea().chiamataInCorso(false);
    testsupport::Schermata(s, QStringLiteral("kest-stato-livello6"));
}

}  // namespace
