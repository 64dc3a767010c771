/*
 * Stores, finds and deletes the events of an installation in the Eventi table, and keeps the
 * UpEventi stamp of its row in Impianti. Memorizza_Eventi numbers new rows with a rising Sequenza
 * for each installation, and the two lookups of a last event rely on that number:
 * Evento_PiuRecente as a tie-break after the date, PaskDbEventGetLast as the main order. Deletion
 * builds its WHERE clause and its bound values together through Condizione. PaskDbEventGetLast
 * logs its failures and returns nothing; the other functions let exceptions reach the caller.
 */
#include "events/ArchivioEventi.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"

#include <QStringList>
#include <limits>

using platform::db::Database;

// Newest by event date, with storage order deciding between equal dates. An event dated yesterday
// but stored today therefore does not win here, while PaskDbEventGetLast, which goes by storage
// order, would return it. With no events the result keeps its start values.
UltimoEvento Evento_PiuRecente(Database& db, const QString& codice)
{
    UltimoEvento u;
    auto rs = db.openRecordset(QStringLiteral("SELECT DataeOra, Tipo, IdRiga FROM Eventi WHERE CodiceImpianto = ? "
                                              "ORDER BY DataeOra DESC, Sequenza DESC, IdRiga DESC LIMIT 1"),
                               {codice.toLongLong()});
    if (rs.eof()) return u;
    const QDateTime t = rs.dateTime(QStringLiteral("DataeOra"));
    // A row without a date (none is stored now; an older archive may hold one) matches no record.
    u.data = t.isValid() ? eventi::Testo_Data(t) : QStringLiteral("0");
    const QVariant tipo = rs.field(QStringLiteral("Tipo"));
    if (!tipo.isNull()) u.tipo = tipo.toLongLong();
    u.riga = rs.field(QStringLiteral("IdRiga")).toLongLong();
    return u;
}

namespace {

[[noreturn]] void Fallisci_Archivio(int numero, const QString& descrizione) { throw platform::PlatformError(numero, descrizione); }

// `Tipo` of the row, a whole number of 16 bits: an empty one fails with 94, any other value with 13.
qint16 Tipo_Ultimo(const platform::db::Recordset& rs)
{
    // Read as text so that a value of another type is refused rather than converted: "3.5" and
    // 40000 both fail with 13, -32768 passes.
    const QVariant v = rs.field(QStringLiteral("Tipo"));
    if (v.isNull()) Fallisci_Archivio(94, QStringLiteral("Tipo is empty"));
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        Fallisci_Archivio(13, QStringLiteral("Tipo = '%1' is not a whole number from %2 to %3")
                         .arg(v.toString()).arg(std::numeric_limits<qint16>::min()).arg(std::numeric_limits<qint16>::max()));
    return qint16(n);
}

}  // namespace

// Three outcomes: nullopt after a logged failure, a record at its start values when the
// installation has no events, otherwise the last stored event. A failure halfway discards the
// fields already filled.
std::optional<PaskEventLastRec> PaskDbEventGetLast(const QString& codice)
{
    PaskEventLastRec r;
    try {
        // Checked inside the try block, so a malformed code is logged and answered like a database
        // failure.
        if (!Codice_Impianto_Valido(codice))
            Fallisci_Archivio(3, QStringLiteral("'%1' is not an installation code of eight digits").arg(codice));
        Database db(Percorso_Dati(kDbEventi), platform::db::OpenMode::ReadOnly);
        const auto rs = db.openTable(QStringLiteral("Eventi"), QStringLiteral("CodiceImpianto = ?"), {codice.toLongLong()},
                                     QStringLiteral("Sequenza DESC, IdRiga DESC"));
        if (rs.eof()) return r;
        r.Tipo = Tipo_Ultimo(rs);
        const QDateTime t = rs.dateTime(QStringLiteral("DataeOra"));
        if (!t.isValid()) Fallisci_Archivio(13, QStringLiteral("DataeOra is not a date"));
        r.DataeOra = t.toString(QStringLiteral("dd-MM-yyyy hh.mm.ss"));
        r.IdRiga = rs.field(QStringLiteral("IdRiga")).toLongLong();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("PaskDbEventGetLast"), e);
        return std::nullopt;
    }
    return r;
}

namespace eventi {

QString Testo_Data(const QDateTime& t) { return t.toString(QStringLiteral("dd-MM-yyyy hh.mm.ss")); }

QDateTime Data_Record(int anno, int mese, int giorno, int ore, int minuti, int secondi)
{
    // The year is tested separately because QDate accepts negative years. Impossible values such
    // as 31 February give an invalid date, which Memorizza_Eventi stores as an empty one.
    if (anno < 1 || !QDate::isValid(anno, mese, giorno) || !QTime::isValid(ore, minuti, secondi)) return {};
    return QDateTime(QDate(anno, mese, giorno), QTime(ore, minuti, secondi));
}

QString Testo_Timbro(const QDateTime& t)
{
    return t.isValid() ? Testo_Etichetta_Data(t) : QString();
}

int Memorizza_Eventi(Database& db, const QString& codice, const std::vector<NuovoEvento>& eventi, bool lotto)
{
    const qint64 impianto = codice.toLongLong();
    platform::db::Transaction tr(db);
    // MAX over no rows is null, which converts to 0, so the first event of an installation gets
    // number 1.
    qint64 sequenza = db.scalar(QStringLiteral("SELECT MAX(Sequenza) FROM Eventi WHERE CodiceImpianto = ?"),
                                {impianto}).toLongLong();
    // Keeps a batch from colliding with rows already stored, while copies inside it still collide.
    // With a highest number of 41 the prefix is "L42/"; rows under it are numbered from 42 up, so
    // as long as one remains, the next batch gets a different prefix.
    const QString prefisso = lotto ? QStringLiteral("L%1/").arg(sequenza + 1) : QString();
    int memorizzati = 0;
    for (const NuovoEvento& e : eventi) {
        QStringList colonne{QStringLiteral("CodiceImpianto"), QStringLiteral("DataeOra"), QStringLiteral("Sequenza"),
                            QStringLiteral("Identita")};
        QVariantList valori{impianto, e.dataeOra.isValid() ? QVariant(e.dataeOra) : QVariant(), sequenza + 1,
                            prefisso + e.identita};
        // Column names become part of the SQL text and only the values are bound, so e.colonne
        // must hold real column names, none of them among the four above.
        for (const auto& [colonna, valore] : e.colonne) {
            colonne << QLatin1String(colonna);
            valori << valore;
        }
        // The unique index on the identity turns a second copy of an event into no row at all.
        const int n = db.execute(QStringLiteral("INSERT INTO Eventi (%1) VALUES (%2) ON CONFLICT DO NOTHING")
                                     .arg(colonne.join(QStringLiteral(", ")),
                                          QStringList(colonne.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                 valori);
        // A skipped duplicate uses up no number. Starting from 41, three events of which the
        // second is a duplicate get 42 and 43, and the result is 2.
        if (n > 0) {
            ++sequenza;
            ++memorizzati;
        }
    }
    tr.commit();
    return memorizzati;
}

std::optional<QDateTime> Timbra_UpEventi(const QString& codice)
{
    Database db(Percorso_Dati(kDbAnagraf));
    const QVariantList chiave{codice.toLongLong()};
    // Asked first because an UPDATE that matches no row succeeds silently; nullopt tells the
    // caller that the installation does not exist.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Impianti WHERE CodiceImp = ?"), chiave).toInt() == 0)
        return std::nullopt;
    db.execute(QStringLiteral("UPDATE Impianti SET UpEventi = ? WHERE CodiceImp = ?"),
               {QDateTime::currentDateTime(), codice.toLongLong()});
    // Read back so that the caller gets the stamp as stored, to the second, and not the clock
    // value with its milliseconds.
    return QDateTime::fromString(
        db.scalar(QStringLiteral("SELECT UpEventi FROM Impianti WHERE CodiceImp = ?"), chiave).toString(),
        QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QDateTime Leggi_UpEventi(const QString& codice)
{
    Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    auto rs = db.openTable(QStringLiteral("Impianti"), QStringLiteral("CodiceImp = ?"), {codice.toLongLong()});
    return rs.eof() ? QDateTime() : rs.dateTime(QStringLiteral("UpEventi"));
}

// Values are appended in the order of the question marks, so parametri must arrive empty when the
// clause stands alone. Both bounds are exclusive: an event exactly at inizio or fine is left out.
// So is a row without a date, since a comparison with null is not true.
QString Condizione(const QString& codice, const FiltroEventi& filtro, QVariantList& parametri)
{
    parametri << codice.toLongLong();
    if (!filtro.attivo) return QStringLiteral("CodiceImpianto = ?");
    parametri << filtro.inizio << filtro.fine;
    return QStringLiteral("CodiceImpianto = ? AND DataeOra > ? AND DataeOra < ?");
}

// With the filter inactive this removes every event of the installation, and the next one stored
// is numbered from 1 again.
int Cancella_Eventi(const QString& codice, const FiltroEventi& filtro)
{
    QVariantList parametri;
    const QString condizione = Condizione(codice, filtro, parametri);
    Database db(Percorso_Dati(kDbEventi));
    return db.execute(QStringLiteral("DELETE FROM Eventi WHERE ") + condizione, parametri);
}

}  // namespace eventi
