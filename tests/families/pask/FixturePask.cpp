#include "FixturePask.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/Famiglia.h"
#include "families/pask/stores/RecordPask.h"
#include "link/FrmPass.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/AmbienteApp.h"
#include "support/Preparati.h"

#include <QFile>

using platform::db::Database;
using platform::db::OpenMode;

namespace pasktest {

QString T(int n) { return Leggi_Dizionario(n).trimmed(); }

QByteArray Con_TabellePredefinite(QByteArray b)
{
    // 255 but for these events.
    const struct { int da, a, valoreA, valoreB; } kEventi[] = {
        {0, 3, 1, 0},      {4, 4, 2, 255},    {5, 6, 3, 1},      {7, 7, 5, 3},      {8, 8, 4, 2},
        {9, 10, 6, 255},   {11, 11, 7, 255},  {24, 24, 8, 14},   {25, 25, 9, 16},   {26, 26, 10, 17},
        {27, 27, 3, 255},  {28, 29, 3, 18},   {32, 32, 255, 15}, {33, 33, 18, 255},
    };
    b.replace(21, 100, QByteArray(100, char(255)));
    for (const auto& e : kEventi)
        for (int k = e.da; k <= e.a; ++k) {
            b[21 + k] = char(e.valoreA);
            b[71 + k] = char(e.valoreB);
        }
    for (int k = 12; k <= 21; ++k) b[71 + k] = char(k - 8);  // the texts of events 12 to 21: 4 to 13
    return b;
}

void Prepara_FinestrePask() { testsupport::AmbienteApp::Prepara_Installatore(); }

void FixturePask::SetUp()
{
    folder.installDictionaries();
    Azzera_Dizionario();
    Carica_Dizionario_File(QStringLiteral("English.dic"));
    Apri_LogErrore();
    Selezione().reset();
    Selezione().intFamiglia = famPask;
    testsupport::Archivio_Preparato(Percorso_Dati(kDbAnagraf), schema::Archivio::Anagraf);
    impianto(kCodice, QStringLiteral("Pask"));
}

void FixturePask::TearDown()
{
    Selezione().reset();
}

void FixturePask::impianto(const QString& codice, const QString& modello)
{
    Database db(Percorso_Dati(kDbAnagraf));
    db.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, 1)", {codice.toLongLong(), modello});
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(codice), modello));
}

void FixturePask::esegui(const QString& sql, const QVariantList& parametri, const QString& codice)
{
    Database db(Percorso_Impianto(codice));
    db.execute(sql, parametri);
}

QVariant FixturePask::valore(const QString& sql, const QVariantList& parametri, const QString& codice) const
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    return db.scalar(sql, parametri);
}

QString FixturePask::colonna(const QString& sql, const QVariantList& parametri, const QString& codice) const
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    QStringList out;
    for (auto rs = db.openRecordset(sql, parametri); !rs.eof(); rs.moveNext()) {
        const QVariant v = rs.field(rs.fieldNames().first());
        out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return out.join('|');
}

QVariant FixturePask::anagrafe(const QString& sql, const QVariantList& parametri) const
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    return db.scalar(sql, parametri);
}

int FixturePask::righeLog(const QString& procedura) const
{
    QFile f(StatoLogErrore().strFileLog);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int n = 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.split('\t').value(2) == procedura.toLatin1()) ++n;
    return n;
}

void FixturePask::nodo(int n, int classe, int tipo, int ingressi, int uscite, const QString& nome)
{
    esegui("INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, InpNum, OutNum, "
           "ContAcc, StatoIO, StatoIO1, StatoIO2) VALUES (1, ?, ?, ?, ?, '1.0', '', ?, ?, ?, 0, 0, 0, 0)",
           {n, n, classe, tipo, nome, ingressi, uscite});
}

}  // namespace pasktest
