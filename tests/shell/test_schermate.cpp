// Pictures of the shared message box and of the alarm window at their default size, for a look by eye:
// written only when TRAVINEL_SCHERMATE names a folder (run under a window manager to see the frames too).

#include "Ambiente.h"
#include "support/Schermate.h"

#include "alarms/BIG_AL.h"
#include "shell/Dialoghi.h"
#include "shell/FrmLingua.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

using SchermateShell = AmbienteShell;

TEST_F(SchermateShell, MessageBoxAndAlarmWindow)
{
    if (testsupport::Cartella_Schermate().isEmpty()) GTEST_SKIP() << "TRAVINEL_SCHERMATE not set";
    RispostaDialogo r;
    r.dialogo = "FrmMsgBox";
    r.pulsante = "Command2";
    r.prima = [](QDialog& d) {
        d.show();
        testsupport::Schermata(&d, "messaggio");
    };
    Accoda_Risposta(r);
    Mostra_MsgBox(2, "Installation 00000042", "Delete the installation?", "Its database goes with it");
    BIG_AL* a = BIG_AL::Mostra("00000042 Rossi - Burglary zone 3");
    ASSERT_TRUE(a);
    testsupport::Schermata(a, "allarme");
    delete a;
}

// The main window, centred, with a notice raised over a modal box (it stands above it and takes input), and
// the language chooser.
TEST_F(SchermateShell, MainWindowANoticeOverABoxAndTheLanguageChooser)
{
    if (testsupport::Cartella_Schermate().isEmpty()) GTEST_SKIP() << "TRAVINEL_SCHERMATE not set";
    Accoda_Testo("FrmAcces", "", "Cmdexit");
    QWidget* m = Mostra_Form("FrmMain");
    ASSERT_TRUE(m);
    Elabora();
    testsupport::Schermata(m, "principale");
    QTimer::singleShot(0, [] {
        Mostra_AvvisoLibero("AvvisoProva", 221, "28-12-2026 01:22:00  00000042 Rossi - Alarms received: 3");
        QCoreApplication::processEvents();
        auto* avviso = static_cast<QMessageBox*>(Avviso_Libero("AvvisoProva"));
        testsupport::Schermata(avviso, "avviso-sopra-messaggio");
        delete avviso;
        QApplication::activeModalWidget()->findChild<QWidget*>("Command3")->setFocus();
        static_cast<QAbstractButton*>(QApplication::activeModalWidget()->findChild<QWidget*>("Command3"))->click();
    });
    Imposta_SoloRisposte(false);
    Mostra_MsgBox(1, "WARNING!", "Files that cannot be read, kept for repair:", "ALL00000042.mdb");
    Imposta_SoloRisposte(true);
    FrmLingua l;
    l.show();
    testsupport::Schermata(&l, "lingua");
}

}  // namespace
