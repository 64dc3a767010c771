#pragma once
// Fixture of the decoder tests: a program folder whose dictionary gives every id n the text " t<n> " (so
// that trimmed and untrimmed words read apart), an error log, installation databases with the rows a case
// needs, and builders of stored alarm records.

#include "support/TestFolder.h"

#include "alarms/DatiImpianto.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <map>

namespace decodtest {

class DecodificaTest : public testsupport::FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installation `codice`'s database made for `modello`, emptied of the preset keys, zones and sectors.
    void impianto(const QString& codice, const QString& modello);
    void esegui(const QString& codice, const QString& sql, const QVariantList& parametri = {});
    void chiave(const QString& codice, int indice, const QVariant& portatore, const QVariant& codiceChiave = {});
    void zonaBus(const QString& codice, int seriale, int nodo, int zona, const QVariant& descrizione);
    void zonaIndirizzo(const QString& codice, const QString& indirizzo, int zona, const QVariant& descrizione);
    void utentePask(const QString& codice, int usrCode, const QString& nome);
    void settore(const QString& codice, const QVariant& nomina);
    // What the decoders read of it, as a listing reads it.
    DatiImpianto dati(const QString& codice) const;

    // Error-log lines naming `procedura`.
    int righeLog(const QString& procedura) const;
};

// A record of `lunghezza` zero bytes with the positions (from 1) given.
QByteArray Rec(std::map<int, int> posizioni, int lunghezza);
// Dictionary text n as the test dictionary holds it, trimmed.
QString t(int n);

}  // namespace decodtest
