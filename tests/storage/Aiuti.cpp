/*
 * Gives the storage tests their archives and reads back what a run left in them. Tests fill the
 * databases through the fixture's helpers, whose tables must already exist, then check rows, log
 * lines or whole files. Each helper opens its own database connection and closes it on return, so
 * none stays open between calls.
 */
#include "Aiuti.h"

#include "common/LogErrore.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/Preparati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::db::Database;
using platform::db::OpenMode;

namespace storagetest {

// The state is reset here as well as in TearDown, so a test does not depend on what ran before it.
void ArchiviTest::SetUp()
{
    Apri_LogErrore();
    StatoArchivi(Stato_Selezione()).reset();
}

void ArchiviTest::TearDown() { StatoArchivi(Stato_Selezione()).reset(); }

QStringList ArchiviTest::righeLog() const
{
    QFile f(StatoLogErrore().strFileLog);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The second split also breaks entries that contain bare line feeds; blank lines are dropped.
    return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts).join('\n').split('\n', Qt::SkipEmptyParts);
}

int ArchiviTest::righeLog(const QString& procedura) const
{
    int n = 0;
    // The procedure name is the third tab-separated field and must match in full.
    for (const QString& r : righeLog())
        if (r.section('\t', 2, 2) == procedura) ++n;
    return n;
}

void ArchiviTest::preparaArchivi()
{
    // Copied from the databases prepared for the build; the first start's own pass then finds each one there
    // and checks it as it does at every start.
    testsupport::Crea_Archivi_Preparati();
    Crea_Archivi_Mancanti();
}

void ArchiviTest::registraImpianto(const QString& codice, const QString& modello, bool conDatabase)
{
    {
        Database db(dati("Anagraf.mdb"));
        db.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, 1)", {codice.toLongLong(), modello});
    }
    // The inner block has closed Anagraf.mdb by now. A failed ASSERT leaves only this helper, not
    // the calling test.
    if (conDatabase) {
        ASSERT_TRUE(testsupport::Impianto_Preparato(dati(codice + ".mdb"), modello));
    }
}

void ArchiviTest::aggiungiAllarmi(const QString& codice, int secondi, int quanti, const QVariant& flag)
{
    Database db(dati("Allarmi.mdb"));
    // Tables without a Flag column are served too; the flag argument is then ignored.
    const bool conFlag = db.columnExists("Allarmi", "Flag");
    platform::db::Transaction tr(db);
    for (int i = 0; i < quanti; ++i) {
        // One alarm per second from eight o'clock: secondi 60 and quanti 3 give 08:01:00 to
        // 08:01:02.
        const QString quando =
            QDateTime(QDate(2024, 5, 1), QTime(8, 0)).addSecs(secondi + i).toString("yyyy-MM-dd hh:mm:ss");
        if (conFlag)
            db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, Tipo, Flag) VALUES (?, ?, 19, 'Dorvo', ?)",
                       {quando, codice.toLongLong(), flag});
        else
            db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, Tipo) VALUES (?, ?, 19, 'Dorvo')",
                       {quando, codice.toLongLong()});
    }
    tr.commit();
}

QVariant ArchiviTest::valore(const QString& file, const QString& sql, const QVariantList& parametri) const
{
    // Read-only, so that checking a value cannot alter the archive.
    Database db(dati(file), OpenMode::ReadOnly);
    return db.scalar(sql, parametri);
}

int ArchiviTest::conta(const QString& file, const QString& sql, const QVariantList& parametri) const
{
    // A NULL or non-numeric result also counts as 0.
    return valore(file, sql, parametri).toInt();
}

QMap<QString, StatoFile> Istantanea(const QString& cartella)
{
    QMap<QString, StatoFile> out;
    for (const QFileInfo& fi : QDir(cartella).entryInfoList(QDir::Files)) {
        QFile f(fi.filePath());
        f.open(QIODevice::ReadOnly);
        // Keeping the time beside the content reveals a file rewritten with identical bytes.
        out.insert(fi.fileName(), {f.readAll(), fi.lastModified()});
    }
    return out;
}

void CreaDatabaseVecchio(const QString& percorso, const QStringList& sql)
{
    Database db(percorso, OpenMode::CreateIfMissing);
    // Run in the given order, so a table must come before its rows.
    for (const QString& s : sql) db.execute(s);
}

}  // namespace storagetest
