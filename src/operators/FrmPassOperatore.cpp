#include "operators/FrmPassOperatore.h"

#include "operators/CodiceOperatore.h"
#include "operators/FrmDatiO.h"
#include "operators/Operatori.h"
#include "platform/db/Database.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "storage/Percorsi.h"

#include <QLabel>

frmPassOperatore::frmPassOperatore(FrmDatiO& scheda)
    : DialogoCodice("frmPassOperatore", &scheda, scheda.PMessaggi), scheda_(scheda)
{
    move(200, 147);  // 3000 and 2200 twips from the screen's left and top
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
        // Stored codes are salted hashes: the typed code is checked against every stored one.
        const qint64 numero = scheda_.lblNumOpe->text().toLongLong();
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        platform::db::Recordset rs = db.openRecordset("SELECT ID, Login FROM Operator WHERE Login IS NOT NULL ORDER BY IdRiga");
        for (; !rs.eof(); rs.moveNext())
            if (rs.integer("ID") != numero && Verifica_Codice(codice, rs.text("Login")))
                return Rifiuta(Leggi_Dizionario(227), 0);
        db.close();
        scheda_.Imposta_Login(Hash_Codice(codice));
        s.booCodiceAccettato = true;
        scheda_.PMessaggi->setText(Leggi_Dizionario(437));
        accept();
    } catch (const std::exception& e) {
        Scrivi_LogErrore("FrmPassOperatore.CmdOkNo_Click", e);
        s.booCodiceAccettato = false;
    }
}
