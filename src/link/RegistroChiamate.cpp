/*
 * Looks up an installation in the registry for a call and turns away a call that is not admitted.
 * Leggi_Registro lets a database error reach its caller, while Impianto_DaRegistro logs it and
 * returns what it had filled in by then. Both open the registry read-only and, should a code occur
 * twice, take the row with the lowest rowid.
 */
#include "link/RegistroChiamate.h"

#include "common/Dizionario.h"
#include "common/Famiglia.h"
#include "common/LogErrore.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/Puntatore.h"
#include "link/Sessione.h"
#include "link/StatoChiamata.h"
#include "platform/db/Database.h"
#include "storage/Impianti.h"
#include "storage/Percorsi.h"

using platform::db::Database;
using platform::db::OpenMode;

RigaRegistro Leggi_Registro(const QString& codice)
{
    RigaRegistro r;
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    // An empty table is told apart from an unknown code, though ammessa() refuses both.
    r.tabellaVuota = !db.scalar(QStringLiteral("SELECT 1 FROM Impianti LIMIT 1")).isValid();
    if (r.tabellaVuota) return r;
    auto rs = db.openRecordset(
        QStringLiteral("SELECT AbililMan, ID_Cliente, Centrale FROM Impianti WHERE CodiceImp = ? ORDER BY rowid LIMIT 1"),
        {codice.toLongLong()});
    if (rs.eof()) return r;
    r.trovata = true;
    // A null enable counts as not enabled.
    r.abilitata = !rs.field(QStringLiteral("AbililMan")).isNull() && rs.boolean(QStringLiteral("AbililMan"));
    r.idCliente = rs.text(QStringLiteral("ID_Cliente"));
    r.modello = rs.text(QStringLiteral("Centrale"));
    return r;
}

ImpiantoScelto Impianto_DaRegistro(const QString& codice, int famiglia)
{
    ImpiantoScelto impianto;
    impianto.strCodiceImp = codice;
    impianto.strCodiceImpLog = codice;
    impianto.intFamiglia = famiglia;
    // Stops before toLongLong, which turns text that is no number into 0.
    if (!Codice_Impianto_Valido(codice)) return impianto;
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        auto rs = db.openRecordset(
            QStringLiteral("SELECT Centrale, ID_Cliente FROM Impianti WHERE CodiceImp = ? ORDER BY rowid LIMIT 1"),
            {codice.toLongLong()});
        if (rs.eof()) return impianto;
        const QString modello = rs.text(QStringLiteral("Centrale")).trimmed();
        impianto.strIdCliente = rs.text(QStringLiteral("ID_Cliente"));
        // An unknown model leaves the type unset and keeps the family the call named.
        if (Modello_Conosciuto(modello)) {
            impianto.strTipoCentrale = modello;
            impianto.intFamiglia = Famiglia_Modello(modello);
        }
        // Comes last: if it throws, model, family and customer code are already set.
        impianto.strNomeCliente = Nome_ClienteImpianto(codice);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Impianto_DaRegistro"), e);
    }
    return impianto;
}

void Rifiuta_Chiamata(int testo, const QString& codice, bool inSessione)
{
    Pannello_Testo(Leggi_Dizionario(testo));
    emit Notizie_Linea().chiamataRifiutata(codice, testo);
    emit Notizie_Linea().chiamataInCorso(false);
    Chiamata_Rifiutata();
    if (inSessione) Sconnetti();
    Imposta_Clessidra(false);
}
