// Pictures of the operator windows and their dialogs at their default size, for a look by eye: written only
// when TRAVINEL_SCHERMATE names a folder (run under a window manager to see the frames too).

#include "Ambiente.h"
#include "support/Schermate.h"

#include "operators/FrmDatiO.h"
#include "operators/FrmLivelliOp.h"
#include "operators/FrmOper.h"
#include "operators/FrmPassOperatore.h"
#include "operators/FrmPrimoOperatore.h"
#include "operators/Operatori.h"
#include "shell/Navigazione.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace {

class SchermateOperatori : public AmbienteOperatori {
protected:
    void SetUp() override
    {
        AmbienteOperatori::SetUp();
        if (testsupport::Cartella_Schermate().isEmpty()) GTEST_SKIP() << "TRAVINEL_SCHERMATE not set";
        AggiungiOperatore(0, "Anna", "111111", 1, true, "", "", true);
        AggiungiOperatore(12, "Bruno", "222222", 4, true, "", "");
        Accedi("111111");
    }
};

TEST_F(SchermateOperatori, CardAndDialogs)
{
    Operatori().strIdOperatore = "12";
    auto* f = static_cast<FrmDatiO*>(Mostra_Form("FrmDatiO"));
    ASSERT_TRUE(f);
    testsupport::Schermata(f, "operatori-scheda");
    f->SSTab1->setCurrentIndex(1);
    testsupport::Schermata(f, "operatori-scheda-diritti");
    {
        Operatori().intLivelloScelto = 4;
        FrmLivelliOp d;
        d.setParent(f, d.windowFlags());
        d.show();
        testsupport::Schermata(&d, "operatori-livelli");
    }
    {
        frmPassOperatore d(*f);
        d.show();
        testsupport::Schermata(&d, "operatori-codice");
    }
    {
        FrmPrimoOperatore d;
        d.show();
        testsupport::Schermata(&d, "operatori-primo");
    }
}

// The code dialog of a new operator, on the road the list's New button takes: over its card, on the screen.
TEST_F(SchermateOperatori, TheCodeDialogOfANewOperatorOverItsCard)
{
    auto* lista = qobject_cast<FrmOper*>(Mostra_Form("FrmOper"));
    ASSERT_TRUE(lista);
    Elabora();
    QRect dialogo, scheda;
    QTimer attesa;
    attesa.setInterval(20);
    QObject::connect(&attesa, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != "frmPassOperatore") return;
        attesa.stop();
        testsupport::Schermata(d, dialogo.isNull() && scheda.isNull() ? "operatori-codice-nuovo" : "operatori-codice-bordo");
        dialogo = d->frameGeometry();
        scheda = d->parentWidget()->window()->frameGeometry();
        d->findChild<QPushButton*>("CmdOkNo_1")->click();
    });
    attesa.start();
    Imposta_SoloRisposte(false);
    lista->CmdNuovo->click();
    Elabora();
    Imposta_SoloRisposte(true);
    ASSERT_FALSE(dialogo.isNull());
    EXPECT_LE((dialogo.center() - scheda.center()).manhattanLength(), 8) << "centred over its card";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(dialogo));

    // The card at the screen's corner: its code dialog gives way to the edge.
    Operatori().strIdOperatore = "12";
    Cambia_Form(Finestra_Attiva(), "FrmDatiO");
    auto* f = qobject_cast<FrmDatiO*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    Elabora();
    f->move(area.right() - f->frameGeometry().width() / 2, area.bottom() - f->frameGeometry().height() / 2);
    QTest::qWait(200);
    dialogo = {};
    attesa.start();
    Imposta_SoloRisposte(false);
    QTest::mouseClick(f->TxtLogin, Qt::LeftButton);
    Elabora();
    Imposta_SoloRisposte(true);
    ASSERT_FALSE(dialogo.isNull());
    EXPECT_TRUE(area.contains(dialogo)) << dialogo.x() << "," << dialogo.y();
}

}  // namespace
