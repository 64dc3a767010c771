// The databases the code makes: a fresh data folder gets all of them, a current one is never written, an
// older file gets what it lacks, a damaged one is left for repair.

#include "Aiuti.h"

#include "storage/Aggiorna.h"
#include "storage/Schema.h"

#include <QFile>

using namespace storagetest;
using platform::db::Database;
using platform::db::OpenMode;
using schema::Archivio;

namespace {

class SchemaTest : public ArchiviTest {};

// Pairs each file name with the value that selects its declared tables and schema version. Only
// the databases listed here are checked table by table, so a new one needs a row.
const std::pair<const char*, Archivio> kArchivi[] = {{"Anagraf.mdb", Archivio::Anagraf}, {"Sistema.mdb", Archivio::Sistema},
                                                     {"Allarmi.mdb", Archivio::Allarmi}, {"Eventi.mdb", Archivio::Eventi},
                                                     {"Operaz.mdb", Archivio::Operaz}};

void attendiOrologioFile() { QThread::msleep(20); }  // a rewrite within the same tick would keep the mtime

// The expected tables come from the same declarations the program builds from, so this checks that
// the files follow them, not that the declarations are right. The second call to
// `Aggiorna_Database` must find nothing to do, which the two snapshots of the data folder show.
TEST_F(SchemaTest, FreshFolderGetsEveryDatabaseWithItsTablesAndASecondStartChangesNothing)
{
    Aggiorna_Database();
    for (const auto& [nome, archivio] : kArchivi) {
        Database db(dati(nome), OpenMode::ReadOnly);
        for (const schema::Tabella& t : schema::Tabelle(archivio)) {
            // Fatal, because the column and key checks that follow mean nothing for a missing
            // table.
            ASSERT_TRUE(db.tableExists(t.nome)) << nome << " " << t.nome;
            // The declaration leaves out the key column `IdRiga`, hence the one added: a table
            // declared with 3 columns must show 4 in the file.
            EXPECT_EQ(db.columns(t.nome).size(), qsizetype(t.colonne.size() + 1)) << nome << " " << t.nome;
            EXPECT_EQ(db.keyColumn(t.nome), "IdRiga");
        }
        // SQLite keeps `user_version` as an integer inside the database file, so the version
        // travels with a copied file.
        EXPECT_EQ(db.scalar("PRAGMA user_version").toInt(), schema::Versione_Schema(archivio));
    }
    for (const QString& modello : schema::Modelli()) {
        ASSERT_TRUE(QFile::exists(schema::Percorso_Modello(modello))) << modello.toStdString();
        Database db(schema::Percorso_Modello(modello), OpenMode::ReadOnly);
        // Each template must name its own model, which catches a template written under another
        // model's file name.
        EXPECT_EQ(db.scalar("SELECT Tipo FROM Centrale").toString(), modello);
    }
    EXPECT_TRUE(QFile::exists(dati("Dorvmaxi.mdb")));
    EXPECT_TRUE(righeLog().isEmpty()) << righeLog().join('\n').toStdString();

    const auto prima = Istantanea(folder.dataFolder());
    // The pause has to stand between the first snapshot and the second start, or a needless
    // rewrite with equal content could pass unseen.
    attendiOrologioFile();
    Aggiorna_Database();
    EXPECT_EQ(Istantanea(folder.dataFolder()), prima);
}

TEST_F(SchemaTest, ConfigurationAndRegistryCarryTheirPresetRows)
{
    Crea_Archivi_Mancanti();
    // Each of the four alarms needs exactly one row in automatic mode: a missing row, a duplicate
    // or another `ModoManuale` moves the count away from 4.
    EXPECT_EQ(conta("Sistema.mdb", "SELECT count(*) FROM DESC_ALARM WHERE Allarme IN (34, 35, 36, 79) AND ModoManuale = 0"), 4);
    EXPECT_EQ(valore("Sistema.mdb", "SELECT HangUp FROM MODEMS WHERE Modem = 'TARVIK SORVALENTE'").toString(), "+++");
    EXPECT_EQ(valore("Anagraf.mdb", "SELECT Nome FROM Operator WHERE ID = -1").toString(), QString(25, '?'));
    // The placeholder says what it is to whoever reads the registry with a database tool.
    EXPECT_TRUE(valore("Anagraf.mdb", "SELECT Indirizzo FROM Operator WHERE ID = -1").toString().contains("planned service visits"));
    // The count includes the placeholder with ID -1, so 1 means that no other operator exists.
    EXPECT_EQ(conta("Anagraf.mdb", "SELECT count(*) FROM Operator"), 1);  // no operator with a built-in code
}

// What the programming windows and transfers of each family find in a new installation database.
TEST_F(SchemaTest, EachModelGetsTheRowsItsWindowsAddressByPosition)
{
    // Each query must boil down to one integer, since the loop reads only the first value. A
    // comparison in SQL gives 1 or 0, which is how the ordered list of `Sigla` values is checked.
    struct Caso { const char* modello; const char* sql; int atteso; };
    // Some queries pack two columns into one number: `Num_Ingressi * 100 + Num_Uscite` = 811
    // stands for 8 inputs and 11 outputs, and `TimeOutRete * 10 + AbilBuzzer` = 10 for 1 and 0.
    const Caso casi[] = {
        {"Kest", "SELECT count(*) FROM Zone", 10},
        {"Kest", "SELECT count(*) FROM Inseritori", 4},
        {"Kest", "SELECT group_concat(Sigla, ' ') = 'SI SE RELE TC1 TC2 TCS US1 US2 RELEA RELEB GUASTO TECNOL. FUOCO PANICO' "
                 "FROM (SELECT Sigla FROM Uscite ORDER BY IdRiga)", 1},
        {"Lirna", "SELECT count(*) FROM Zone", 56},
        {"Lirni", "SELECT count(*) FROM Nodo_IO WHERE Indirizzo <> '-1' AND Indirizzo <> 'V'", 12},
        {"Tuvio", "SELECT count(*) FROM Nodo_IO WHERE Indirizzo = 'V' AND Versione = '00.00'", 1},
        {"Lirne", "SELECT count(*) FROM NumTel WHERE Numero = 'FF'", 6},
        {"Lirne", "SELECT count(*) FROM Chiavi WHERE Indice BETWEEN 5 AND 8 OR Indice = 10", 5},
        {"Tuvio", "SELECT count(*) FROM Chiavi WHERE Tipo = 12", 16},
        {"Tuvio", "SELECT count(*) FROM ChainJob", 32},
        {"Lirni", "SELECT TimeOutRete * 10 + AbilBuzzer FROM Centrale", 10},
        {"Lirna", "SELECT ProgLPA FROM Centrale", 227},
        {"Dorvmini", "SELECT count(*) FROM Gruppi_And", 32},
        {"Dorvmaxim", "SELECT count(*) FROM Gruppi_And", 64},
        {"Dorvmaxim", "SELECT count(*) FROM Settori", 24},
        {"Dorvmini", "SELECT count(*) FROM Ente", 12},
        {"Dorvmaxim", "SELECT count(*) FROM CoAccessi", 32},
        {"Dorvmini", "SELECT count(*) FROM OrariComandi", 60},
        {"Dorvmini", "SELECT count(*) FROM Tipologia", 5},
        {"Dorvmaxim", "SELECT count(*) FROM Configurazione", 4},
        {"Dorvmini", "SELECT Num_Ingressi * 100 + Num_Uscite FROM Nodo_IO WHERE Seriale = 0 AND Nodo = 0", 811},
        {"Pask", "SELECT count(*) FROM WeekJob", 7},
        {"Pasq", "SELECT count(*) FROM ChainJob", 24},
        {"Pask", "SELECT count(*) FROM TabSafe", 1},
        {"Pasq", "SELECT count(*) FROM Nodo_IO WHERE Seriale = 0 AND Nodo = 0 AND Versione = '2.0'", 1},
    };
    for (const Caso& c : casi) {
        // Cases of the same model share one file, whatever their order in the table: the first one
        // creates it and the later ones query it.
        const QString file = dati(QString::fromLatin1(c.modello) + "-prova.mdb");
        // The check is needed because `Crea_Database_Impianto` refuses a file that already exists.
        if (!QFile::exists(file)) {
            ASSERT_TRUE(Crea_Database_Impianto(file, c.modello)) << c.modello;
        }
        Database db(file, OpenMode::ReadOnly);
        EXPECT_EQ(db.scalar(c.sql).toInt(), c.atteso) << c.modello << ": " << c.sql;
    }
}

// Both refusals must return false, leave the folder as it was and write one log line each, which
// gives the 2 expected at the end.
TEST_F(SchemaTest, InstallationDatabaseIsRefusedForAnUnknownModelOrAnExistingFile)
{
    EXPECT_FALSE(Crea_Database_Impianto(dati("00000001.mdb"), "Zorro"));
    EXPECT_FALSE(QFile::exists(dati("00000001.mdb")));
    ASSERT_TRUE(Crea_Database_Impianto(dati("00000001.mdb"), "Kest"));
    const auto prima = Istantanea(folder.dataFolder());
    // Asks for another model on purpose: a wrong overwrite would then change the content as well
    // as the file time.
    EXPECT_FALSE(Crea_Database_Impianto(dati("00000001.mdb"), "Pask"));
    EXPECT_EQ(Istantanea(folder.dataFolder()), prima);
    EXPECT_EQ(righeLog("General.Crea_Database_Impianto"), 2);
}

TEST_F(SchemaTest, OlderFileGetsTheMissingTablesAndColumnsAndKeepsItsRows)
{
    // Built by hand with three columns and one row, so the missing columns and the kept data can
    // both be seen.
    CreaDatabaseVecchio(dati("Eventi.mdb"), {"CREATE TABLE Eventi (CodiceImpianto INTEGER, DataeOra TEXT, Tipo INTEGER)",
                                            "INSERT INTO Eventi VALUES (7, '2020-01-01 10:00:00', 3)"});
    {
        Database db(dati("Eventi.mdb"));
        // The result tells whether the file was changed: true here, false on the second call
        // below, when nothing is lacking.
        EXPECT_TRUE(schema::Completa_Schema(db, Archivio::Eventi));
        EXPECT_TRUE(db.columnExists("Eventi", "EvModem"));
        EXPECT_EQ(db.scalar("SELECT Tipo FROM Eventi WHERE CodiceImpianto = 7").toInt(), 3);
        // A row older than the column reads as NULL there, so readers can tell "not recorded" from
        // a real zero.
        EXPECT_TRUE(db.scalar("SELECT Stato5 FROM Eventi").isNull());
    }
    const auto prima = Istantanea(folder.dataFolder());
    attendiOrologioFile();
    Database db(dati("Eventi.mdb"));
    EXPECT_FALSE(schema::Completa_Schema(db, Archivio::Eventi));
    // Closed before the snapshot, so that anything written on closing would be seen too.
    db.close();
    EXPECT_EQ(Istantanea(folder.dataFolder()), prima);
}

// A file under a database's name that cannot be read as one is reported and left for repair; an empty
// file holds nothing and becomes the database.
TEST_F(SchemaTest, DamagedDatabaseIsReportedAndNeverReplaced)
{
    const QByteArray rotto = "this is not a database, but it may be all the operator has";
    folder.writeFile("Dati/Anagraf.mdb", rotto);
    folder.writeFile("Dati/Eventi.mdb", {});
    Aggiorna_Database();
    QFile f(dati("Anagraf.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), rotto);
    // At least one line, as the number of steps that report the damaged file is not part of the
    // rule.
    EXPECT_GE(righeLog("General.Crea_Archivi_Mancanti"), 1);
    EXPECT_GE(righeLog("General.Aggiorna_Allarmi"), 1);   // the steps that need the registry say so
    EXPECT_TRUE(Database::isDatabaseFile(dati("Eventi.mdb")));
    // One damaged database must not keep the others from being made.
    EXPECT_TRUE(QFile::exists(dati("Allarmi.mdb")));
}

}  // namespace
