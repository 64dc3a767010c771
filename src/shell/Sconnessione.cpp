/*
 * Asks for confirmation, ends the session and reruns the activation of the window on screen; a
 * standard exception is logged here and goes no further.
 */
#include "shell/Sconnessione.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "shell/Finestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Formati.h"

void Opzione_Sconnetti()
{
    try {
        const auto& s = Sessione();
        // The session is asked about by its own installation, whatever is selected.
        const QString chi = s.strNomeClienteConn.isEmpty() ? Codice_PerTesto(s.strCodiceImpConn) : s.strNomeClienteConn;
        const int risposta = Mostra_MsgBox(2, QString(), Leggi_Dizionario(108), chi + QStringLiteral(" ?"),
                                           Leggi_Dizionario(578), Leggi_Dizionario(579));
        // Any answer but -1 leaves the session open.
        if (risposta != -1) return;
        Sconnetti();
        // Looked up only after the dialog and the disconnection; no window, or one that is not a
        // Finestra, is skipped.
        if (auto* finestra = dynamic_cast<Finestra*>(Finestra_Attiva())) finestra->Form_Activate();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Opzione_Sconnetti"), e);
    }
}
