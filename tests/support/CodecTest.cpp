/*
 * Gives each codec test a registry and, through `impianto`, an installation database, then lets it
 * run SQL on them and compare the results. `impianto` must come before the helpers that read or
 * change the installation, since they expect its file to exist. Each helper opens its own
 * connection and closes it on return, so the next one reads what is on disk. `TearDown` resets the
 * shared state again, so nothing carries over to the following test.
 */
#include "support/CodecTest.h"

#include "codecs/StatoCodec.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/Preparati.h"

#include <QFile>

using platform::db::Database;
using platform::db::OpenMode;

namespace codectest {

void CodecTest::SetUp()
{
    Apri_LogErrore();
    Azzera_Stati();
    const QString registro = Percorso_Dati(kDbAnagraf);
    // Copies the prepared registry; the function builds it when it has to be prepared. If no copy
    // can be had, the registry is created in place, slower but with the same schema.
    if (!testsupport::Copia_Preparato(QStringLiteral("Anagraf"), registro, [](const QString& p) {
            schema::Crea_Archivio(p, schema::Archivio::Anagraf);
            return true;
        }))
        schema::Crea_Archivio(registro, schema::Archivio::Anagraf);
}

void CodecTest::TearDown() { Azzera_Stati(); }

// With `registra` false the database exists but the registry has no row for it, so `timbro` finds
// nothing.
ContestoCodec CodecTest::impianto(const QString& modello, const QString& codice, bool registra)
{
    if (registra) {
        Database db(Percorso_Dati(kDbAnagraf));
        // The registry keeps the code as a number: "00001234" is stored as 1234, and `timbro`
        // converts it the same way.
        db.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, 1)", {codice.toLongLong(), modello});
    }
    if (!testsupport::Copia_Preparato(QStringLiteral("Impianto-") + modello, percorso(codice),
                         [&](const QString& p) { return Crea_Database_Impianto(p, modello); })) {
        EXPECT_TRUE(Crea_Database_Impianto(percorso(codice), modello));
    }
    ContestoCodec c;
    c.strCodiceImp = codice;
    c.strTipoCentrale = modello;
    return c;
}

QString CodecTest::percorso(const QString& codice) const { return Percorso_Impianto(codice); }

void CodecTest::esegui(const QString& sql, const QVariantList& parametri, const QString& codice)
{
    Database db(percorso(codice));
    db.execute(sql, parametri);
}

QVariant CodecTest::valore(const QString& sql, const QVariantList& parametri, const QString& codice) const
{
    Database db(percorso(codice), OpenMode::ReadOnly);
    return db.scalar(sql, parametri);
}

QVariantList CodecTest::colonna(const QString& sql, const QVariantList& parametri, const QString& codice) const
{
    Database db(percorso(codice), OpenMode::ReadOnly);
    auto rs = db.openRecordset(sql, parametri);
    QVariantList out;
    // Takes the first column of the result, whatever else the query selects.
    for (; !rs.eof(); rs.moveNext()) out << rs.field(rs.fieldNames().first());
    return out;
}

QStringList CodecTest::righe(const QStringList& tabelle, const QString& codice) const
{
    Database db(percorso(codice), OpenMode::ReadOnly);
    QStringList out;
    for (const QString& t : tabelle) {
        auto rs = db.openTable(t);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList campi{t};
            for (const QString& f : rs.fieldNames()) {
                const QVariant v = rs.field(f);
                // NULL gets its own mark, so it differs from an empty text: a row of `Zone`
                // holding 1 and NULL becomes "Zone|1|<null>".
                campi << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << campi.join('|');
        }
    }
    return out;
}

QString CodecTest::timbro(const QString& colonna, const QString& codice) const
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    // The column name is put into the text because only values can be bound.
    return db.scalar(QStringLiteral("SELECT \"%1\" FROM Impianti WHERE CodiceImp = ?").arg(colonna), {codice.toLongLong()})
        .toString();
}

int CodecTest::righeLog(const QString& procedura) const
{
    QFile f(StatoLogErrore().strFileLog);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int n = 0;
    // The procedure is the third tab-separated field and must match in full. A shorter line, such
    // as the empty one after the last line break, gives an empty field there and is not counted.
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.split('\t').value(2) == procedura.toLatin1()) ++n;
    return n;
}

QByteArray CodecTest::file(const QString& codice) const
{
    QFile f(percorso(codice));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray CodecTest::registro() const
{
    QFile f(Percorso_Dati(kDbAnagraf));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace codectest
