/*
 * Reads and writes an installation's contacts, sold articles and service visits, each call through
 * a `Database` object of its own. Contacts and articles lie in the installation's own file, so
 * their statements need no installation code; visits share the registry with other installations
 * and are found by `CodiceImp`. Writes go through `Inserisci_OAggiorna`, which inserts without a
 * key and updates with one, and `Riga_Toccata` turns an update or deletion that met no row into an
 * exception.
 */
#include "registry/RigheLaterali.h"

#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace {
QString Db_Impianto(const QString& codice) { return Percorso_Impianto(codice); }

// An update or deletion that met no row: the row was removed meanwhile.
void Riga_Toccata(int righe, const char* cosa)
{
    if (righe == 0)
        throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("The %1 is no longer there").arg(QLatin1String(cosa)));
}

// A new row (no key) or the update of row `chiave`, whose key and `chiaviDopo` follow the values.
void Inserisci_OAggiorna(Database& db, std::optional<qint64> chiave, QVariantList valori, const char* inserisci,
                         const char* aggiorna, const char* cosa, const QVariantList& chiaviDopo = {})
{
    if (!chiave) {
        db.execute(QLatin1String(inserisci), valori);
        return;
    }
    // The placeholders are positional, so this order must match the SQL text: for a visit the six
    // column values come first, then `IdRiga`, then `CodiceImp`, eight values for eight question
    // marks. An insertion has returned before this point and does not use `chiaviDopo`.
    valori << *chiave << chiaviDopo;
    Riga_Toccata(db.execute(QLatin1String(aggiorna), valori), cosa);
}

const char* kArticoli = "SELECT IdRiga, DataVendita, Articolo, Quantita, Prezzo FROM Descriz ORDER BY DataVendita, IdRiga";
// The technician's name is that of the first operator row with the visit's number.
const char* kVisite =
    "SELECT I.IdRiga, I.DataIntervento, I.ID_Operatore, I.Anomalia, I.Ricambio, I.Prezzo, "
    "(SELECT O.Nome FROM Operator O WHERE O.ID = I.ID_Operatore ORDER BY O.IdRiga LIMIT 1) AS NomeTec "
    "FROM Interventi I WHERE I.CodiceImp = ? ORDER BY I.DataIntervento, I.IdRiga";
}  // namespace

void Leggi_Contatti(const QString& codice, bool perNome, const std::function<void(const Contatto&)>& riga)
{
    Database db(Db_Impianto(codice), OpenMode::ReadOnly);
    auto rs = db.openRecordset(perNome ? QStringLiteral("SELECT IdRiga, Nome, Indirizzo, Telefono, Note FROM Annotaz ORDER BY Nome, IdRiga")
                                       : QStringLiteral("SELECT IdRiga, Nome, Indirizzo, Telefono, Note FROM Annotaz ORDER BY IdRiga"));
    // The values fill `Contatto` by position, in the order of its fields. Four of them are texts,
    // so a swapped pair would still compile and show under the wrong heading.
    for (; !rs.eof(); rs.moveNext())
        riga({rs.integer("IdRiga"), rs.text("Nome"), rs.text("Indirizzo"), rs.text("Telefono"), rs.text("Note")});
}

void Scrivi_Contatto(const QString& codice, std::optional<qint64> chiave, const Contatto& c)
{
    Database db(Db_Impianto(codice));
    Inserisci_OAggiorna(db, chiave, {c.nome, c.indirizzo, c.telefono, c.note},
                        "INSERT INTO Annotaz (Nome, Indirizzo, Telefono, Note) VALUES (?, ?, ?, ?)",
                        "UPDATE Annotaz SET Nome = ?, Indirizzo = ?, Telefono = ?, Note = ? WHERE IdRiga = ?", "contact");
}

void Elimina_Contatto(const QString& codice, qint64 chiave)
{
    Database db(Db_Impianto(codice));
    Riga_Toccata(db.execute(QStringLiteral("DELETE FROM Annotaz WHERE IdRiga = ?"), {chiave}), "contact");
}

void Leggi_Articoli(const QString& codice, const std::function<void(const Articolo&)>& riga)
{
    Database db(Db_Impianto(codice), OpenMode::ReadOnly);
    auto rs = db.openRecordset(QLatin1String(kArticoli));
    for (; !rs.eof(); rs.moveNext())
        riga({rs.integer("IdRiga"), rs.field("DataVendita"), rs.text("Articolo"), rs.text("Quantita"), rs.text("Prezzo")});
}

void Scrivi_Articolo(const QString& codice, std::optional<qint64> chiave, const Articolo& a, const QDate& data)
{
    Database db(Db_Impianto(codice));
    // `data` stands last because both statements name `DataVendita` last. The date stored is this
    // argument, not `a.data`.
    Inserisci_OAggiorna(db, chiave, {a.articolo, a.quantita, a.prezzo, data},
                        "INSERT INTO Descriz (Articolo, Quantita, Prezzo, DataVendita) VALUES (?, ?, ?, ?)",
                        "UPDATE Descriz SET Articolo = ?, Quantita = ?, Prezzo = ?, DataVendita = ? WHERE IdRiga = ?", "article row");
}

void Elimina_Articolo(const QString& codice, qint64 chiave)
{
    Database db(Db_Impianto(codice));
    Riga_Toccata(db.execute(QStringLiteral("DELETE FROM Descriz WHERE IdRiga = ?"), {chiave}), "article row");
}

void Leggi_Visite(const QString& codice, const std::function<void(const Visita&)>& riga)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    // The code is compared as a number: "00012345" finds the rows with `CodiceImp` 12345. The
    // operator's name comes from a subquery limited to one row, so two operators with the same
    // number do not list a visit twice, and a visit whose operator row is gone is still listed.
    auto rs = db.openRecordset(QLatin1String(kVisite), {codice.toLongLong()});
    for (; !rs.eof(); rs.moveNext()) {
        Visita v;
        v.chiave = rs.integer("IdRiga");
        v.data = rs.field("DataIntervento");
        v.quando = rs.dateTime("DataIntervento");
        // A null operator number stays null here, so that the reader can tell "none" from a real
        // number.
        v.tecnico = rs.field("ID_Operatore").isNull() ? QVariant() : QVariant(rs.integer("ID_Operatore"));
        v.nomeTecnico = rs.text("NomeTec");
        v.anomalia = rs.text("Anomalia");
        v.ricambio = rs.text("Ricambio");
        v.prezzo = rs.text("Prezzo");
        riga(v);
    }
}

EsitoVisita Scrivi_Visita(const QString& codice, std::optional<qint64> chiave, std::optional<qlonglong> tecnico,
                          const Visita& v, const QDate& data)
{
    Database db(Percorso_Dati(kDbAnagraf));
    // The missing choice is reported before the operator table is asked, since there is no number
    // to look up yet.
    if (!tecnico) return EsitoVisita::SenzaTecnico;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Operator WHERE ID = ?"), {*tecnico}).toInt() == 0)
        return EsitoVisita::TecnicoAssente;
    const qlonglong imp = codice.toLongLong();
    // The operator and the date come from the arguments, not from `v`. On an update the code
    // serves twice, as a stored value and as a condition, so a key that belongs to another
    // installation's visit changes nothing and throws.
    Inserisci_OAggiorna(db, chiave, {*tecnico, imp, v.anomalia, v.ricambio, v.prezzo, data},
                        "INSERT INTO Interventi (ID_Operatore, CodiceImp, Anomalia, Ricambio, Prezzo, DataIntervento) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        "UPDATE Interventi SET ID_Operatore = ?, CodiceImp = ?, Anomalia = ?, Ricambio = ?, Prezzo = ?, "
                        "DataIntervento = ? WHERE IdRiga = ? AND CodiceImp = ?",
                        "visit", {imp});
    return EsitoVisita::Scritta;
}

void Elimina_Visita(const QString& codice, qint64 chiave)
{
    Database db(Percorso_Dati(kDbAnagraf));
    Riga_Toccata(db.execute(QStringLiteral("DELETE FROM Interventi WHERE IdRiga = ? AND CodiceImp = ?"), {chiave, codice.toLongLong()}),
                 "visit");
}
