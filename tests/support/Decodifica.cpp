/*
 * Gives each test a small world of its own: a generated dictionary loaded from disk, an open error
 * log, and installation databases filled row by row. The row helpers go through esegui(), which
 * opens a connection for its one statement and drops it on return, so dati() afterwards reads from
 * the file and not through a connection held here. impianto() has to run before the row helpers,
 * as it empties the tables they fill.
 */
#include "support/Decodifica.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/Preparati.h"

#include <QFile>

using platform::db::Database;

namespace decodtest {

QString t(int n) { return QStringLiteral("t%1").arg(n); }

void DecodificaTest::SetUp()
{
    QByteArray dic;
    for (int id = 0; id <= kDizionarioUltimoId; ++id) {
        // A record is 52 bytes: the text's length, a zero, the text, then blanks. Id 12 gives "
        // t12 ", so byte 0 is 5 and the text fills bytes 2 to 6. Ids run from 0 without gaps,
        // which puts record n at offset 52 * n.
        QByteArray testo = " " + t(id).toLatin1() + " ";
        QByteArray rec(52, ' ');
        rec[0] = char(testo.size());
        rec[1] = 0;
        rec.replace(2, testo.size(), testo);
        dic += rec;
    }
    folder.writeFile(QStringLiteral("Prova.dic"), dic);
    ASSERT_TRUE(Carica_Dizionario_File(QStringLiteral("Prova.dic")));
    Apri_LogErrore();
}

void DecodificaTest::TearDown() { Azzera_Dizionario(); }

void DecodificaTest::impianto(const QString& codice, const QString& modello)
{
    // A failed ASSERT leaves this helper only; the calling test goes on unless it checks for fatal
    // failures itself.
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(codice), modello));
    Database db(Percorso_Impianto(codice));
    for (const char* tabella : {"Chiavi", "Zone", "Settori"}) db.execute(QStringLiteral("DELETE FROM ") + tabella);
}

void DecodificaTest::esegui(const QString& codice, const QString& sql, const QVariantList& parametri)
{
    Database db(Percorso_Impianto(codice));
    db.execute(sql, parametri);
}

void DecodificaTest::chiave(const QString& codice, int indice, const QVariant& portatore, const QVariant& codiceChiave)
{
    esegui(codice, "INSERT INTO Chiavi (Indice, Portatore, Codice) VALUES (?, ?, ?)", {indice, portatore, codiceChiave});
}

void DecodificaTest::zonaBus(const QString& codice, int seriale, int nodo, int zona, const QVariant& descrizione)
{
    esegui(codice, "INSERT INTO Zone (Seriale, Nodo, Zona, Descrizione) VALUES (?, ?, ?, ?)",
           {seriale, nodo, zona, descrizione});
}

void DecodificaTest::zonaIndirizzo(const QString& codice, const QString& indirizzo, int zona, const QVariant& descrizione)
{
    esegui(codice, "INSERT INTO Zone (Indirizzo, Zona, Descrizione) VALUES (?, ?, ?)", {indirizzo, zona, descrizione});
}

void DecodificaTest::utentePask(const QString& codice, int usrCode, const QString& nome)
{
    esegui(codice, "INSERT INTO Chiavi (UsrCode, UsrNoun) VALUES (?, ?)", {usrCode, nome});
}

void DecodificaTest::settore(const QString& codice, const QVariant& nomina)
{
    esegui(codice, "INSERT INTO Settori (Nomina) VALUES (?)", {nomina});
}

DatiImpianto DecodificaTest::dati(const QString& codice) const
{
    return Carica_DatiImpianto(codice, QStringLiteral("Prova.Dati"));
}

int DecodificaTest::righeLog(const QString& procedura) const
{
    QFile f(StatoLogErrore().strFileLog);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int n = 0;
    // The third tab-separated field must equal the name in full: "a\tb\tProva\tc" counts for
    // "Prova", not for "Prov". A log that can't be opened counts as 0 lines.
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (QString::fromLatin1(riga).section('\t', 2, 2) == procedura) ++n;
    return n;
}

QByteArray Rec(std::map<int, int> posizioni, int lunghezza)
{
    QByteArray r(lunghezza, '\0');
    // Positions outside 1..lunghezza are dropped silently, and a value keeps its low byte only:
    // {{1, 5}, {4, 300}} with length 4 gives 05 00 00 2C.
    for (const auto& [p, v] : posizioni)
        if (p >= 1 && p <= lunghezza) r[p - 1] = char(v);
    return r;
}

}  // namespace decodtest
