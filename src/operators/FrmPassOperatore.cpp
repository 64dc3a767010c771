/*
 * Checks a new operator code against the other operators and hands its hash to the card.
 * booCodiceAccettato in the shared state tells the outcome: it turns true only in Conferma, once
 * the card has the hash, and goes back to false on cancel or error.
 */
#include "operators/FrmPassOperatore.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "operators/CodiceOperatore.h"
#include "operators/FrmDatiO.h"
#include "operators/Operatori.h"
#include "storage/Percorsi.h"

#include <QLabel>

// The card is kept by reference and must outlive the dialog.
frmPassOperatore::frmPassOperatore(FrmDatiO& scheda)
    : DialogoCodice("frmPassOperatore", &scheda, scheda.PMessaggi), scheda_(scheda)
{
    // Centred over its card (as every dialog of the card), not at a fixed place of the screen.
}

void frmPassOperatore::reject()
{
    Operatori().booCodiceAccettato = false;
    QDialog::reject();
}

void frmPassOperatore::Prima_DelControllo()
{
    Operatori().booCodiceAccettato = false;
}

void frmPassOperatore::Conferma(const QString& codice)
{
    OperatoriStato& s = Operatori();
    try {
        // The card's own number is passed so that the check concerns other operators only.
        if (Codice_DiAltroOperatore(codice, scheda_.lblNumOpe->text().toLongLong()))
            return Rifiuta(Leggi_Dizionario(227), 0);
        scheda_.Imposta_Login(Hash_Codice(codice));
        s.booCodiceAccettato = true;
        scheda_.PMessaggi->setText(Leggi_Dizionario(437));
        accept();
    } catch (const std::exception& e) {
        Scrivi_LogErrore("FrmPassOperatore.CmdOkNo_Click", e);
        s.booCodiceAccettato = false;
    }
}
