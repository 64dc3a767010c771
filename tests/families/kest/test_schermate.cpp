// Pictures of the Kest windows at their default size, for a look by eye: written only when KEST_SCHERMATE
// names a folder (run under a real display).

#include "FixtureKest.h"

#include "families/kest/windows/FrmCentrale.h"
#include "families/kest/windows/FrmStatoIm.h"
#include "registry/MenuImpianto.h"

#include <QTabWidget>

using namespace kesttest;

namespace {

class Schermate : public FixtureKest {};

TEST_F(Schermate, KestWindows)
{
    const QString cartella = qEnvironmentVariable("KEST_SCHERMATE");
    if (cartella.isEmpty()) GTEST_SKIP() << "KEST_SCHERMATE not set";
    Esegui("UPDATE Zone SET TipoIngresso = Zona % 10, Gong = Zona % 2");
    Esegui("UPDATE Centrale SET TempoDiAlla = 30, Ritardo = 20, AND1 = 35");
    for (int pagina = 1; pagina <= 5; ++pagina) {
        intPagina() = qint16(pagina);
        QWidget* f = Apri(QStringLiteral("FrmCentrale"));
        ASSERT_TRUE(f);
        Elabora();
        f->grab().save(cartella + QStringLiteral("/centrale%1.png").arg(pagina));
    }
    QWidget* s = Apri(QStringLiteral("FrmStatoIm"));
    ASSERT_TRUE(s);
    Elabora();
    s->grab().save(cartella + QStringLiteral("/stato.png"));
}

}  // namespace
