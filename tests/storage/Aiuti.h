#pragma once
// Fixture and helpers of the storage tests: each test has its own program folder with an error log.

#include "support/TestFolder.h"

#include "platform/db/Database.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

namespace storagetest {

class ArchiviTest : public testsupport::FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dati(const QString& nome) const { return folder.dataFolder() + "/" + nome; }
    // The error-log lines written so far, and those that name `procedura`.
    QStringList righeLog() const;
    int righeLog(const QString& procedura) const;
    // Creates the fixed databases (copies of those prepared for the build); registers installation `codice` of
    // `modello` and makes its database (the same).
    void preparaArchivi();
    void registraImpianto(const QString& codice, const QString& modello, bool conDatabase = true);
    // Adds one alarm to the archive (a date offset in seconds from a fixed day, so that the order is known).
    void aggiungiAllarme(const QString& codice, int secondi, const QVariant& flag) { aggiungiAllarmi(codice, secondi, 1, flag); }
    // `quanti` alarms one second apart from `secondi`, in one transaction.
    void aggiungiAllarmi(const QString& codice, int secondi, int quanti, const QVariant& flag);
    QVariant valore(const QString& file, const QString& sql, const QVariantList& parametri = {}) const;
    int conta(const QString& file, const QString& sql, const QVariantList& parametri = {}) const;
};

// Bytes and modification time of every file of a folder.
struct StatoFile {
    QByteArray contenuto;
    QDateTime modificato;
    bool operator==(const StatoFile& o) const { return contenuto == o.contenuto && modificato == o.modificato; }
};
QMap<QString, StatoFile> Istantanea(const QString& cartella);

// A database file made from a list of CREATE statements (an older release's file).
void CreaDatabaseVecchio(const QString& percorso, const QStringList& sql);

}  // namespace storagetest
