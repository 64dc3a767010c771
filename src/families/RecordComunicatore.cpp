/*
 * Reads and writes the communicator tables of an installation by row position: keys are fetched in
 * ascending order, and the k-th row stands for the k-th telephone number. Two wrappers open the
 * installation's database and turn an exception into false and a message; the writing one adds a
 * transaction. Callers supply the columns through callbacks, which fill an AggiornaRiga that
 * becomes one UPDATE.
 */
#include "families/RecordComunicatore.h"

#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

void RecordComunicatore::Azzera() { *this = RecordComunicatore(); }

qint16& Flag_Classe(NumTelRec& r, int k)
{
    // The order must stay the same as in Colonna_Classe, since callers use one k for both the flag
    // and its column. k is not checked here and must be 0 to 7.
    qint16* const flag[kClassiEvento] = {&r.Manomissione, &r.Furto,        &r.Incendio, &r.Tecnologico,
                                         &r.Panico,       &r.Telesoccorso, &r.On_Off,   &r.Guasto};
    return *flag[k];
}

// The cast only lets this overload share the table above; the flag is copied out and the record is
// not written.
qint16 Flag_Classe(const NumTelRec& r, int k) { return Flag_Classe(const_cast<NumTelRec&>(r), k); }

const char* Colonna_Classe(int k)
{
    static const char* const kColonne[kClassiEvento] = {"Manomissione", "Furto",        "Incendio", "Tecnologico",
                                                        "Panico",       "Telesoccorso", "On_Off",   "Guasto"};
    return kColonne[k];
}


QList<qint64> Chiavi_Righe(platform::db::Database& db, const QString& tabella, int almeno)
{
    const QString chiave = db.keyColumn(tabella);
    QList<qint64> righe;
    for (auto rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(chiave, tabella)); !rs.eof(); rs.moveNext())
        righe << rs.integer(chiave);
    // The count is checked before the keys are handed out, so a caller can index them up to almeno
    // - 1: with 5 rows and almeno 6 it throws.
    if (righe.size() < almeno)
        throw platform::PlatformError(3021, QStringLiteral("%1 has %2 rows of %3").arg(tabella).arg(righe.size()).arg(almeno));
    return righe;
}

namespace lettura_comunicatore {

// 7 gives "07" and 12 gives "12".
QString Due(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QVariant Valore(const platform::db::Recordset& rs, const QString& colonna)
{
    const QVariant v = rs.field(colonna);
    if (v.isNull()) throw platform::PlatformError(3265, QStringLiteral("%1 is empty").arg(colonna));
    return v;
}

int Intero(const platform::db::Recordset& rs, const QString& colonna) { return int(Valore(rs, colonna).toLongLong()); }

bool Si(const platform::db::Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    return v.isNull() || v.toLongLong() != 0;
}

}  // namespace lettura_comunicatore

void AggiornaRiga::Metti(const QString& colonna, const QVariant& valore)
{
    // The column name goes into the SQL text as it is, while the value is bound. The two lists
    // grow together, so the n-th placeholder matches the n-th value.
    colonne_ << colonna + QStringLiteral(" = ?");
    valori_ << valore;
}

void AggiornaRiga::Esegui(platform::db::Database& db, const QString& tabella, const QString& chiave, qint64 riga) const
{
    // The key is appended last because the WHERE placeholder comes after those of SET. At least
    // one Metti must come first, or the SET list is empty.
    QVariantList v = valori_;
    v << riga;
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabella, colonne_.join(QStringLiteral(", ")), chiave), v);
}

void Leggi_Numeri(platform::db::Database& db, int numeri,
                  const std::function<void(int k, const platform::db::Recordset& rs)>& leggi)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM NumTel ORDER BY %1").arg(db.keyColumn(QStringLiteral("NumTel"))));
    for (int k = 0; k < numeri; ++k, rs.moveNext()) {
        // The check comes row by row, so leggi has already run for the rows that exist: with 4
        // rows and numeri 6 it gets k 0 to 3 before the error.
        if (rs.eof()) throw platform::PlatformError(3021, QStringLiteral("NumTel has %1 rows of %2").arg(k).arg(numeri));
        leggi(k, rs);
    }
}

void Salva_Modem(platform::db::Database& db, const std::function<void(AggiornaRiga& riga)>& colonne)
{
    const QString chiave = db.keyColumn(QStringLiteral("Modem"));
    // The lowest key is the row that counts as the modem record; further rows are left alone.
    const qint64 prima = Chiavi_Righe(db, QStringLiteral("Modem"), 1).front();
    AggiornaRiga riga;
    colonne(riga);
    riga.Esegui(db, QStringLiteral("Modem"), chiave, prima);
}

void Salva_Numeri(platform::db::Database& db, int numeri, const std::function<void(int k, AggiornaRiga& riga)>& colonne)
{
    const QString chiave = db.keyColumn(QStringLiteral("NumTel"));
    // All the keys are fetched before the first UPDATE, so a table that is too short fails with no
    // row changed.
    const QList<qint64> righe = Chiavi_Righe(db, QStringLiteral("NumTel"), numeri);
    for (int k = 0; k < numeri; ++k) {
        AggiornaRiga riga;
        colonne(k, riga);
        riga.Esegui(db, QStringLiteral("NumTel"), chiave, righe[k]);
    }
}

bool Leggi_Impianto(const QString& codice, QString* errore, const std::function<void(platform::db::Database& db)>& leggi)
{
    try {
        platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        leggi(db);
        return true;
    } catch (const std::exception& e) {
        if (errore) *errore = QString::fromUtf8(e.what());
        return false;
    }
}

bool Salva_InTransazione(const QString& codice, QString* errore, const std::function<void(platform::db::Database& db)>& scrivi)
{
    try {
        platform::db::Database db(Percorso_Impianto(codice));
        // Declared after the database, so it is destroyed before it. An exception from scrivi
        // skips the commit.
        platform::db::Transaction t(db);
        scrivi(db);
        t.commit();
        return true;
    } catch (const std::exception& e) {
        if (errore) *errore = QString::fromUtf8(e.what());
        return false;
    }
}

std::optional<std::pair<QDateTime, QDateTime>> Timbri_Comunicatore(const QString& codice, const QString& su,
                                                                   const QString& giu)
{
    // There is no catch here, unlike in the two wrappers above: a database error reaches the
    // caller, and nullopt means only that the registry has no such row.
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Impianti WHERE CodiceImp = ?"), {codice});
    if (rs.eof()) return std::nullopt;
    return std::pair{rs.dateTime(su), rs.dateTime(giu)};
}
