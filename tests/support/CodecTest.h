#pragma once
// Fixture of the codec tests: a program folder with the registry and one installation database of a model
// (both copied from databases prepared once for the build), a fresh error log and the shared state reset;
// helpers to set and read rows and to compare files.

#include "support/Byte.h"
#include "support/Leggibili.h"
#include "support/TestFolder.h"

#include "codecs/structure/Codec.h"

#include <QByteArray>
#include <QString>
#include <QVariant>


namespace codectest {

class CodecTest : public testsupport::FolderTest {
protected:
    static constexpr const char* kCodice = "00001234";

    void SetUp() override;
    void TearDown() override;

    // Registers installation `codice` of `modello` in `Impianti` (unless `registra` is false) and creates its
    // database; returns the context of that installation.
    ContestoCodec impianto(const QString& modello, const QString& codice = kCodice, bool registra = true);

    QString percorso(const QString& codice = kCodice) const;
    // Statements and queries on the installation database.
    void esegui(const QString& sql, const QVariantList& parametri = {}, const QString& codice = kCodice);
    QVariant valore(const QString& sql, const QVariantList& parametri = {}, const QString& codice = kCodice) const;
    // The values of one column for a query's rows, in order.
    QVariantList colonna(const QString& sql, const QVariantList& parametri = {}, const QString& codice = kCodice) const;
    // Every row of the tables, one text per row (columns joined by '|', blobs and texts as stored).
    QStringList righe(const QStringList& tabelle, const QString& codice = kCodice) const;
    // The stamp column of the installation's registry row.
    QString timbro(const QString& colonna, const QString& codice = kCodice) const;
    // Error-log lines naming `procedura`.
    int righeLog(const QString& procedura) const;

    // The bytes of the installation database and of the registry, for "nothing was written".
    QByteArray file(const QString& codice = kCodice) const;
    QByteArray registro() const;
};

}  // namespace codectest
