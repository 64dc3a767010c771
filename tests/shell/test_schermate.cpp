// Pictures of the shared message box and of the alarm window at their default size, for a look by eye:
// written only when TRAVINEL_SCHERMATE names a folder (run under a window manager to see the frames too).

#include "Ambiente.h"
#include "support/Schermate.h"

#include "alarms/BIG_AL.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMsgBox.h"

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

}  // namespace
