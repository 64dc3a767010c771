// The installation-database helpers of the programming windows: firmware version, date stamps, node
// presence, deletion of an installation, the pick lists and the configuration checksum.

#include "Aiuti.h"

#include "common/Dizionario.h"
#include "families/lirnu/stores/PresenzaLirnu.h"
#include "storage/CheckSum.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Impianti.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"
#include "support/ContaSync.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>

using namespace storagetest;
using platform::db::Database;
using platform::db::OpenMode;

namespace {

// Checks the storage helpers against real SQLite files: each test registers installations in a
// fresh set of archives, writes the rows it needs, calls one helper by installation code, then
// reads back the files, the in-memory state and the log. The fixtures build on one another, and
// each SetUp calls its base first because registering an installation needs the archives in place.
// Helpers that return nothing are judged by the state object the test holds for the same code, or
// by the stored column. Most tests end by counting log lines under the helper's own name, so a
// silent failure and a spurious report both break them.
class HelpersTest : public ArchiviTest {
protected:
    void SetUp() override
    {
        ArchiviTest::SetUp();
        preparaArchivi();
    }
    // Opens its own connection for one statement and drops it on return, so the helper called next
    // finds the change on disk and meets no connection left over from the setup.
    void esegui(const QString& file, const QString& sql, const QVariantList& p = {})
    {
        Database db(dati(file));
        db.execute(sql, p);
    }
};

// --- firmware version

TEST_F(HelpersTest, DorvoVersionGivesItsGenerationClass)
{
    registraImpianto("00000021", "Dorvmaxim");
    // Leggi_Versione receives only the code, so its result can be seen only in the state object
    // registered under that code. The test keeps the pointer for the whole loop and reads the
    // class through it.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(QStringLiteral("00000021"));  // a window's
    // The text is split at the dot and the two parts compared as numbers, not as a decimal:
    // "01.05" is 1 and 5, the same as "1.5", while "1.15" has minor 15 and falls outside the known
    // versions. 1.5 and 1.6 give 1, 1.7 gives 2, the cases from 2.0 to 5.0 give 3. A readable
    // version outside these gives 0 and is not an error.
    const std::pair<const char*, int> casi[] = {{"1.5", 1}, {"1.6", 1}, {"1.7", 2}, {"2.0", 3}, {"5.0", 3}, {"2.15", 3},
                                                {"1.4", 0}, {"1.8", 0}, {"1.15", 0}, {"5.1", 0}, {" 1.7 ", 2}, {"01.05", 1}};
    for (const auto& [testo, classe] : casi) {
        esegui("00000021.mdb", "UPDATE Nodo_IO SET Versione = ? WHERE Seriale = 0 AND Nodo = 0", {testo});
        // 9 is no class at all, so an expected 0 proves that the helper wrote 0 and did not simply
        // leave the field alone.
        StatoArchivi(*stato).intVersioneCentrale = 9;
        Leggi_Versione("00000021");
        EXPECT_EQ(StatoArchivi(*stato).intVersioneCentrale, classe) << testo;
    }
    EXPECT_TRUE(righeLog().isEmpty());
}

TEST_F(HelpersTest, UnreadableDorvoVersionKeepsThePreviousClass)
{
    registraImpianto("00000022", "Dorvmini");
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(QStringLiteral("00000022"));
    // No dot, a minor part that is not a number, and an empty text: unlike an unknown version such
    // as "1.8", which gives 0, these must keep the class already held.
    for (const char* testo : {"15", "1.x", ""}) {
        esegui("00000022.mdb", "UPDATE Nodo_IO SET Versione = ?", {testo});
        StatoArchivi(*stato).intVersioneCentrale = 2;
        Leggi_Versione("00000022");
        EXPECT_EQ(StatoArchivi(*stato).intVersioneCentrale, 2) << testo;
    }
    esegui("00000022.mdb", "DELETE FROM Nodo_IO");
    Leggi_Versione("00000022");
    Leggi_Versione("00000099");  // no database
    Leggi_Versione("../Anagraf");  // never names a file outside the codes
    EXPECT_EQ(StatoArchivi(*stato).intVersioneCentrale, 2);
    // One line for each failure: three unreadable texts, the deleted row, the code without a
    // database and the code that is a path.
    EXPECT_EQ(righeLog("General.Leggi_Versione"), 6);
}

TEST_F(HelpersTest, LirnuVersionSetsTheKnownAndOnePointTwoFlags)
{
    registraImpianto("00000023", "Lirni");
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(QStringLiteral("00000023"));
    // The two flags expected for a text: nota for a version that is known, dodici for version 1.2
    // in particular.
    struct Caso { QVariant testo; int nota, dodici; };
    // "1.20" and "1.2" count as the same version. "3.05" is known but is not 1.2, while "00.00",
    // NULL and an empty text all mean that no version is known, without a log line.
    const Caso casi[] = {{"1.20", 1, 1}, {"1.2", 1, 1}, {"3.05", 1, 0}, {"00.00", 0, 0}, {QVariant(), 0, 0}, {"", 0, 0}};
    for (const Caso& c : casi) {
        esegui("00000023.mdb", "UPDATE Nodo_IO SET Versione = ? WHERE Indirizzo = 'V'", {c.testo});
        // 7 is neither flag value, so both fields must be written on every pass, zeros included.
        StatoArchivi(*stato).intVersioneNota = 7;
        StatoArchivi(*stato).intVersione12 = 7;
        Leggi_VersioneLirnu("00000023");
        EXPECT_EQ(StatoArchivi(*stato).intVersioneNota, c.nota) << c.testo.toString().toStdString();
        EXPECT_EQ(StatoArchivi(*stato).intVersione12, c.dodici) << c.testo.toString().toStdString();
    }
    // With no 'V' row there is nothing to read, which differs from a row holding NULL: the known
    // flag keeps its 1, the 1.2 flag drops to 0, and this is the only case of the test that is
    // logged.
    esegui("00000023.mdb", "DELETE FROM Nodo_IO WHERE Indirizzo = 'V'");
    StatoArchivi(*stato).intVersioneNota = 1;
    StatoArchivi(*stato).intVersione12 = 1;
    Leggi_VersioneLirnu("00000023");
    EXPECT_EQ(StatoArchivi(*stato).intVersioneNota, 1);
    EXPECT_EQ(StatoArchivi(*stato).intVersione12, 0);
    EXPECT_EQ(righeLog("General.Leggi_VersioneLirnu"), 1);
}

// --- date stamps

TEST_F(HelpersTest, DownloadStampColumnFollowsWindowSectionLineAndGroupKind)
{
    // The arguments of Colonna_DataDown and the column expected; an empty column means that the
    // window has no stamp for that combination.
    struct Caso { const char* finestra; int sezione; const char* seriale; int gruppo; const char* colonna; };
    // Not every argument counts for every window. The section is ignored by FrmCentrale (7 still
    // gives DownCentrale), the serial completes the name for FrmParzInse and FrmSeriale ("2" gives
    // DownInse2), and the group decides for FrmProgOr in section 1. The same section can differ by
    // family: 4 is DownModem for FrmTelModem but DownCodici200B for its Lirnu and Dorvo forms.
    // Window names match by exact case, hence the last entry.
    const Caso casi[] = {
        {"FrmCentrale", 7, "", 0, "DownCentrale"},       {"FrmAttivatori", 0, "", 0, "DownCodici"},
        {"FrmAttivatori", 1, "", 0, "DownChiavi"},       {"FrmAttivatori", 2, "", 0, ""},
        {"FrmTelModem", 1, "", 0, "DownNumTel"},         {"FrmTelModem", 4, "", 0, "DownModem"},
        {"FrmTelModemLirnu", 4, "", 0, "DownCodici200B"}, {"FrmTelModemDorvo", 4, "", 0, "DownCodici200B"},
        {"FrmTelModemDorvo", 0, "", 0, "DownModem"},     {"FrmTelModemLirnu", 3, "", 0, "DownModem"},
        {"FrmTelModemLirnu", 1, "", 0, "DownNumTel"},    {"FrmAnImpianto", 3, "", 0, "DownTotale"},
        {"FrmUnitaC", 0, "", 0, "DownZone"},             {"FrmUnitaCLirnu", 1, "", 0, "DownUscite"},
        {"FrmUnitaC", 2, "", 0, "DownCentrale"},         {"FrmUnitaC", 3, "", 0, ""},
        {"FrmSettori", 5, "", 0, "DownSettori"},         {"FrmZoneAnd", 0, "", 0, "DownZoneAnd"},
        {"FrmTempCicl", 1, "", 0, "DownTempCicl"},       {"FrmParzInse", 0, "2", 0, "DownInse2"},
        {"FrmParzInse", 1, "3", 0, "DownParz3"},         {"FrmParzInse", 0, "4", 0, ""},
        {"FrmSeriale", 1, "1", 0, "DownTastiere1"},      {"FrmSeriale", 2, "3", 0, "DownConc3"},
        {"FrmSeriale", 0, "1", 0, ""},                   {"FrmSeriale", 1, "", 0, ""},
        {"FrmProgOr", 0, "", 0, "DownGenerale"},         {"FrmProgOrCatene", 1, "", 2, "DownTecnologico"},
        {"FrmProgOr", 1, "", 3, "DownControlloA"},       {"FrmProgOr", 1, "", 4, ""},
        {"FrmProgOr", 4, "", 0, "DownComandi"},          {"FrmProgOr", 6, "", 0, "DownGiornoCor"},
        {"FrmSeriaLirnu", 0, "", 0, "DownInse1"},        {"FrmSeriaLirnu", 2, "", 0, "DownConc2"},
        {"FrmUnitaCPask", 0, "", 0, ""},                 {"frmcentrale", 0, "", 0, ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Colonna_DataDown(c.finestra, c.sezione, c.seriale, c.gruppo), QString(c.colonna))
            << c.finestra << " " << c.sezione << " " << c.seriale << " " << c.gruppo;
}

TEST_F(HelpersTest, DataDownStampsTheRowAndReturnsTheLabelText)
{
    // The stamps live in the registry, so false is passed: the installations get a row in
    // Anagraf.mdb but no database of their own.
    registraImpianto("00000031", "Dorvmini", false);
    registraImpianto("00000032", "Dorvmini", false);

    const auto testo = DataDown("FrmUnitaC", 1, "00000031");
    ASSERT_TRUE(testo.has_value());
    const QString salvato = valore("Anagraf.mdb", "SELECT DownUscite FROM Impianti WHERE CodiceImp = 31").toString();
    // The column holds the time with seconds while the label stops at minutes. The expected label
    // is built from the stored value rather than from the clock, so the test cannot fail when a
    // minute turns between the call and the check.
    const QDateTime quando = QDateTime::fromString(salvato, "yyyy-MM-dd hh:mm:ss");
    ASSERT_TRUE(quando.isValid()) << salvato.toStdString();
    EXPECT_EQ(*testo, quando.toString("dd/MM/yyyy") + "     " + quando.toString("hh:mm"));
    // The second installation is there only to show that the update is limited to the row of the
    // code given.
    EXPECT_TRUE(valore("Anagraf.mdb", "SELECT DownUscite FROM Impianti WHERE CodiceImp = 32").isNull());

    // A window without a column empties the label and changes nothing; an unknown code leaves it.
    EXPECT_EQ(DataDown("FrmBoardPask", 0, "00000032"), QString());
    // No value is a different answer from an empty string: an empty string tells the window to
    // clear its label, no value tells it to keep the text it shows.
    EXPECT_FALSE(DataDown("FrmUnitaC", 0, "00000077").has_value());
    EXPECT_FALSE(DataDown("FrmUnitaC", 0, "12ab").has_value());
    // All the calls of this test together leave a single line, so one of the two refused codes is
    // turned away without being logged.
    EXPECT_EQ(righeLog("Kest.DataDown"), 1);
}

TEST_F(HelpersTest, PageStampsReadAsStoredAndAsDates)
{
    registraImpianto("00000031", "Dorvmini", false);
    // One stamp that parses and one that does not, to tell the raw value from the date made of it.
    esegui("Anagraf.mdb", "UPDATE Impianti SET UpComandi = '2007-03-03 09:05:40', DownComandi = 'ieri' WHERE CodiceImp = 31");

    const auto t = Timbri_Pagina("00000031", "UpComandi", "DownComandi", "Prova.Date");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->trovato);
    EXPECT_EQ(t->carico.toString(), "2007-03-03 09:05:40");
    EXPECT_EQ(t->dataCarico, QDateTime(QDate(2007, 3, 3), QTime(9, 5, 40)));
    EXPECT_EQ(t->scarico.toString(), "ieri") << "the stored text, for a window that reads it its own way";
    // A text that is not a date gives an invalid date, but the read as a whole still succeeds.
    EXPECT_FALSE(t->dataScarico.isValid());

    // A column named empty is not read; a code without a row is no stamp, not a failure.
    const auto solo = Timbri_Pagina("00000031", "UpComandi", {}, "Prova.Date");
    ASSERT_TRUE(solo);
    EXPECT_TRUE(solo->scarico.isNull());
    const auto nessuno = Timbri_Pagina("00000077", "UpComandi", "DownComandi", "Prova.Date");
    ASSERT_TRUE(nessuno);
    // Found or not is told by trovato inside a valid result; an empty result is kept for a read
    // that failed, as in the last case below.
    EXPECT_FALSE(nessuno->trovato);
    EXPECT_EQ(righeLog("Prova.Date"), 0);

    // A column the registry lacks fails the read under the caller's name.
    EXPECT_FALSE(Timbri_Pagina("00000031", "UpNiente", "DownComandi", "Prova.Date"));
    EXPECT_EQ(righeLog("Prova.Date"), 1);
}

TEST_F(HelpersTest, StampLabelShowsMinutesOnly)
{
    // The 40 seconds are cut, not rounded: 09:05:40 shows as 09:05.
    EXPECT_EQ(Testo_Etichetta_Data(QDateTime(QDate(2007, 3, 3), QTime(9, 5, 40))), "03/03/2007     09:05") << "a transfer stamp as the windows' Parts write it";
}

TEST_F(HelpersTest, LastCallStampRecordsTimeAndKindOfTheCall)
{
    registraImpianto("00000041", "Kest", false);
    registraImpianto("00000042", "Kest", false);
    Aggiorna_Data_Ora("00000041", tcDaPC);
    // The kind is stored as a number, 2 for tcDaPC; the query further down looks for 1, the value
    // of tcDaCentrale.
    EXPECT_EQ(conta("Anagraf.mdb", "SELECT TypeLastCall FROM Impianti WHERE CodiceImp = 41"), 2);
    EXPECT_FALSE(valore("Anagraf.mdb", "SELECT DateLastCall FROM Impianti WHERE CodiceImp = 41").isNull());
    EXPECT_TRUE(valore("Anagraf.mdb", "SELECT DateLastCall FROM Impianti WHERE CodiceImp = 42").isNull());
    // This code was never registered: the update matches no row, adds none, and is not taken as an
    // error.
    Aggiorna_Data_Ora("00000043", tcDaCentrale);
    EXPECT_EQ(conta("Anagraf.mdb", "SELECT count(*) FROM Impianti WHERE TypeLastCall = 1"), 0);
    EXPECT_TRUE(righeLog().isEmpty());
}

// --- node presence of the Lirnu family

TEST_F(HelpersTest, LirnuConfigurationSetsTheLimitsOfEachModel)
{
    struct Caso { const char* modello; int settori, espansioni; };
    const Caso casi[] = {{"Lirna", 3, 1}, {"Lirne", 3, 1}, {"Lirni", 3, 4}, {"Tuvio", 8, 4}};
    int n = 50;
    for (const Caso& c : casi) {
        // Pads the counter with zeros to the eight digits of a code: n starts at 50, so the models
        // get 00000051 to 00000054 in table order. The end of the test relies on 00000051 being
        // the Lirna.
        const QString codice = QString("%1").arg(++n, 8, 10, QChar('0'));
        registraImpianto(codice, c.modello);
        const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);  // a window's
        ASSERT_TRUE(Leggi_ConfigLirnu(codice, c.modello));
        const ArchiviStato& s = StatoArchivi(*stato);
        EXPECT_EQ(s.intMaxSettori, c.settori) << c.modello;
        EXPECT_EQ(s.intNumEspansioni, c.espansioni) << c.modello;
        EXPECT_EQ(s.intNumIngressi, 8);
        EXPECT_EQ(s.intNumZoneBus, 48);
        EXPECT_EQ(s.intNumUsciteBus, 16);
        EXPECT_EQ(s.intNumZoneAus, 4);
        // The list has twelve positions for every model, even for those limited to one expansion;
        // only the two limits above change with the model.
        EXPECT_EQ(s.aNodiPresenti.size(), 12u);
        EXPECT_FALSE(s.booPresenzaA || s.booPresenzaB || s.booPresenzaEsp || s.booPresenzaAEsp);
    }
    // The list is this installation's as stored, never another's positions kept over it.
    const std::shared_ptr<StatoImpianto> assente = Stato_Impianto(QStringLiteral("00000099"));
    // A list of the wrong length and content, as another installation could have left it. If the
    // failed read kept it, a later save could write it to the wrong database.
    StatoArchivi(*assente).aNodiPresenti = {true, false, true};
    QString errore;
    EXPECT_FALSE(Leggi_ConfigLirnu("00000099", "Lirni", &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_TRUE(StatoArchivi(*assente).aNodiPresenti.empty()) << "a failed read leaves no list to store";
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(QStringLiteral("00000051"));
    StatoArchivi(*stato).aNodiPresenti = {true, false, true};
    esegui("00000051.mdb", "UPDATE Nodo_IO SET Presenza = 0");
    // Takes the second node in rowid order, leaving out the '-1' and 'V' rows, which hold no
    // position. OFFSET 1 therefore corresponds to index 1 of the list, the one set in atteso
    // below.
    esegui("00000051.mdb", "UPDATE Nodo_IO SET Presenza = 1 WHERE rowid = (SELECT rowid FROM Nodo_IO WHERE Indirizzo "
                           "NOT IN ('-1', 'V') ORDER BY rowid LIMIT 1 OFFSET 1)");
    ASSERT_TRUE(Leggi_ConfigLirnu("00000051", "Lirna"));
    std::vector<bool> atteso(12, false);
    atteso[1] = true;
    EXPECT_EQ(StatoArchivi(*stato).aNodiPresenti, atteso);
    // Reading by code must fill only that code's state and never the object of the current
    // selection, which may belong to another installation.
    EXPECT_TRUE(StatoArchivi(Stato_Selezione()).aNodiPresenti.empty()) << "the selection's object was written";
}

TEST_F(HelpersTest, PresenceOfEachPositionMarksItsOwnRows)
{
    registraImpianto("00000061", "Lirni");
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(QStringLiteral("00000061"));
    ASSERT_TRUE(Leggi_ConfigLirnu("00000061", "Lirni"));
    // A reference into the shared state: the flags checked below are the ones the helpers write,
    // and changes made here to the list are what Memo_PresenzaZone will store.
    ArchiviStato& s = StatoArchivi(*stato);
    s.aNodiPresenti.assign(12, false);
    // Indexes start at 0 and positions at 1. Indexes 0 to 3 are line A and 4 to 7 line B, two
    // zones each; 8 to 11 are boards 1 to 4. Index 5 is thus the second pair of line B, zones 3
    // and 4, and index 9 is board 2.
    s.aNodiPresenti[5] = true;   // position 6: zones 3 and 4 of line B
    s.aNodiPresenti[9] = true;   // position 10: board 2
    Memo_PresenzaZone("00000061");
    EXPECT_FALSE(s.booPresenzaA);
    // booPresenzaAEsp does not follow line A: it is true here with line A absent, and false below
    // when only line A is present.
    EXPECT_TRUE(s.booPresenzaB && s.booPresenzaEsp && s.booPresenzaAEsp);
    EXPECT_EQ(valore("00000061.mdb", "SELECT group_concat(Zona) FROM (SELECT Zona FROM Zone WHERE Indirizzo = 'B' "
                                     "AND Presente = 1 ORDER BY Zona)").toString(), "3,4");
    // A board position marks rows in three tables: 8 in Zone, 1 in ZoAusil and 4 in Uscite.
    EXPECT_EQ(conta("00000061.mdb", "SELECT count(*) FROM Zone WHERE Indirizzo = '2' AND Presente = 1"), 8);
    EXPECT_EQ(conta("00000061.mdb", "SELECT count(*) FROM ZoAusil WHERE Indirizzo = '2' AND Presente = 1"), 1);
    EXPECT_EQ(conta("00000061.mdb", "SELECT count(*) FROM Uscite WHERE Indirizzo = '2' AND Presente = 1"), 4);
    EXPECT_EQ(conta("00000061.mdb", "SELECT count(*) FROM Zone WHERE Indirizzo IN ('1', '3', '4', 'A') AND Presente = 1"), 0);
    EXPECT_EQ(conta("00000061.mdb", "SELECT count(*) FROM Zone WHERE Indirizzo = '0' AND Presente = 1"), 8);  // untouched

    // The flags follow what is stored the next time the installation is selected.
    s.booPresenzaB = false;
    ASSERT_TRUE(Leggi_ConfigLirnu("00000061", "Lirni"));
    EXPECT_TRUE(s.booPresenzaB && s.booPresenzaEsp);
    EXPECT_FALSE(s.booPresenzaA);

    // Only line A: every other flag false; a false position clears its rows.
    s.aNodiPresenti.assign(12, false);
    s.aNodiPresenti[0] = true;
    Memo_PresenzaZone("00000061");
    EXPECT_TRUE(s.booPresenzaA);
    EXPECT_FALSE(s.booPresenzaB || s.booPresenzaEsp || s.booPresenzaAEsp);
    // Two rows are the one pair of line A. The pair on line B and the eight zones of board 2
    // marked earlier must have been cleared, or the count would be 12.
    EXPECT_EQ(conta("00000061.mdb", "SELECT count(*) FROM Zone WHERE Indirizzo <> '0' AND Presente = 1"), 2);
    EXPECT_TRUE(righeLog().isEmpty());
}

TEST_F(HelpersTest, PresenceStopsAtAMissingRowKeepingWhatWasWritten)
{
    registraImpianto("00000062", "Lirni");
    // Board 1 loses its ZoAusil row, so the write breaks off in the middle of a board, after both
    // lines have been stored.
    esegui("00000062.mdb", "DELETE FROM ZoAusil WHERE Indirizzo = '1'");
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(QStringLiteral("00000062"));
    ArchiviStato& s = StatoArchivi(*stato);
    s.aNodiPresenti.assign(12, true);
    Memo_PresenzaZone("00000062");
    EXPECT_EQ(righeLog("Kest.Memo_PresenzaZone"), 1);
    // The flags come from the list and are set even though the write stops early, so after a
    // failure they can say more than the database does.
    EXPECT_TRUE(s.booPresenzaA && s.booPresenzaB && s.booPresenzaEsp);
    // Shows the order within a board and the lack of a rollback: the zones of board 1 are already
    // stored, the missing ZoAusil row stops the write, and neither its outputs nor board 2 are
    // reached.
    EXPECT_EQ(conta("00000062.mdb", "SELECT count(*) FROM Zone WHERE Indirizzo = '1' AND Presente = 1"), 8);
    EXPECT_EQ(conta("00000062.mdb", "SELECT count(*) FROM Uscite WHERE Indirizzo = '1' AND Presente = 1"), 0);
    EXPECT_EQ(conta("00000062.mdb", "SELECT count(*) FROM Zone WHERE Indirizzo = '2' AND Presente = 1"), 0);

    // An empty list is what a failed Leggi_ConfigLirnu leaves behind; it is refused and logged
    // rather than taken as every position absent.
    s.aNodiPresenti.clear();
    Memo_PresenzaZone("00000062");
    EXPECT_EQ(righeLog("Kest.Memo_PresenzaZone"), 2);

    // A list of another installation's size is not written here at all.
    s.aNodiPresenti.assign(9, false);
    Memo_PresenzaZone("00000062");
    EXPECT_EQ(righeLog("Kest.Memo_PresenzaZone"), 3);
    // Still the eight zones stored by the first call: nine false entries, had they been applied,
    // would have cleared line A.
    EXPECT_EQ(conta("00000062.mdb", "SELECT count(*) FROM Zone WHERE Indirizzo = 'A' AND Presente = 1"), 8);
}

TEST_F(HelpersTest, ZoneDescriptionIsTrimmedOrEmpty)
{
    registraImpianto("00000071", "Dorvmini");
    // Spaces on both sides, so that trimming only the end would be noticed.
    esegui("00000071.mdb", "UPDATE Zone SET Descrizione = '  Ingresso   ' WHERE Zona = 3");
    esegui("00000071.mdb", "UPDATE Zone SET Descrizione = NULL WHERE Zona = 4");
    Database db(dati("00000071.mdb"), OpenMode::ReadOnly);
    EXPECT_EQ(Scrivi_Zona(db, 0, 0, 3), "Ingresso");
    EXPECT_EQ(Scrivi_Zona(db, 0, 0, 4), "");
    // No such zone exists for these values: the answer is empty, as for a NULL description, and
    // neither case is logged.
    EXPECT_EQ(Scrivi_Zona(db, 1, 5, 3), "");
    EXPECT_TRUE(righeLog().isEmpty());
}

// --- deletion of an installation, pick lists

class CancellaTest : public HelpersTest {
protected:
    // Gives each of two installations a history file and one row in each of the four shared
    // archives. The second is the control that must come through every deletion intact.
    void SetUp() override
    {
        HelpersTest::SetUp();
        for (const char* c : {"00001234", "00004321"}) {
            registraImpianto(c, "Kest", false);
            ASSERT_TRUE(QFile::copy(dati("Allarmi.mdb"), dati(QString("ALL%1.mdb").arg(c))));
            // The archives hold the code as a number, so "00001234" is stored as 1234; only the
            // history file's name keeps the zeros.
            const qlonglong n = QString(c).toLongLong();
            esegui("Anagraf.mdb", "INSERT INTO Interventi (CodiceImp, ID_Operatore) VALUES (?, -1)", {n});
            esegui("Operaz.mdb", "INSERT INTO Sistema (CodiceImpianto, Parametro) VALUES (?, 72)", {n});
            esegui("Allarmi.mdb", "INSERT INTO Allarmi (CodiceImpianto, Allarme) VALUES (?, 19)", {n});
            esegui("Eventi.mdb", "INSERT INTO Eventi (CodiceImpianto, Tipo) VALUES (?, 1)", {n});
        }
    }
    // Adds up the rows of one installation over the four archives: 4 after SetUp, 0 after a
    // complete deletion.
    int righe(int codice)
    {
        return conta("Anagraf.mdb", "SELECT count(*) FROM Interventi WHERE CodiceImp = ?", {codice}) +
               conta("Operaz.mdb", "SELECT count(*) FROM Sistema WHERE CodiceImpianto = ?", {codice}) +
               conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi WHERE CodiceImpianto = ?", {codice}) +
               conta("Eventi.mdb", "SELECT count(*) FROM Eventi WHERE CodiceImpianto = ?", {codice});
    }
};

TEST_F(CancellaTest, RemovesTheHistoryAndOnlyThatInstallationsRows)
{
    Database anagraf(dati("Anagraf.mdb"));
    // The code comes without its zeros, yet the file removed is ALL00001234.mdb: the helper must
    // bring it to eight digits for the name and use the number for the rows.
    const EsitoCancellazione esito = CancellaImpianto(anagraf, "1234");
    EXPECT_TRUE(esito.riuscita);
    EXPECT_FALSE(QFile::exists(dati("ALL00001234.mdb")));
    EXPECT_TRUE(QFile::exists(dati("ALL00004321.mdb")));
    // The caller owns the connection that the deletion works through, so it is the test that
    // closes it before counting with connections of its own.
    anagraf.close();
    EXPECT_EQ(righe(1234), 0);
    EXPECT_EQ(righe(4321), 4);
    EXPECT_TRUE(righeLog().isEmpty());
}

// The log's rows go in the same transaction as the others, also while the log keeps its file open in WAL
// mode: through the file's journal, which the transaction's other journals name, not through the -wal
// (which would commit apart from them).
TEST_F(CancellaTest, TheLogsRowsGoTogetherWithTheOthersWhileTheLogIsOpen)
{
    MemOperazione(7, 1);
    // Created after the log entry, whose own write goes to the -wal; created earlier, it would
    // take that write for one of the deletion's.
    testsupport::ContaSync conta;
    Database anagraf(dati("Anagraf.mdb"));
    EXPECT_TRUE(CancellaImpianto(anagraf, "1234").riuscita);
    anagraf.close();
    EXPECT_TRUE(conta.scritti().contains("Operaz.mdb-journal")) << conta.scritti().join(' ').toStdString();
    EXPECT_FALSE(conta.scritti().contains("Operaz.mdb-wal"));
    EXPECT_EQ(righe(1234), 0);
    EXPECT_EQ(righe(4321), 4);
}

TEST_F(CancellaTest, CodeThatIsNotDigitsTouchesNothing)
{
    const auto prima = Istantanea(folder.dataFolder());
    Database anagraf(dati("Anagraf.mdb"));
    // A path, an SQL fragment, an empty text, nine digits and a sign: one to eight digits are
    // accepted and nothing else, because the code ends up both in a file name and in the queries.
    for (const char* codice : {"../Anagraf", "1234 OR 1=1", "", "123456789", "-1234"}) {
        const EsitoCancellazione esito = CancellaImpianto(anagraf, codice);
        EXPECT_FALSE(esito.riuscita) << codice;
        // Step 0 means that the code was refused before any step began, unlike the 4 and 5 of the
        // tests below, which name the archive that failed.
        EXPECT_EQ(esito.passo, 0) << codice;
    }
    anagraf.close();
    EXPECT_EQ(Istantanea(folder.dataFolder()), prima);
    EXPECT_EQ(righeLog("Kest.CancellaImpianto"), 5);
}

TEST_F(CancellaTest, MissingHistoryIsNoObstacleAndAFailedStepIsReported)
{
    QFile::remove(dati("ALL00001234.mdb"));
    // Damages the alarm archive, which is step 4; the missing history file must not be the failure
    // reported.
    folder.writeFile("Dati/Allarmi.mdb", "damaged");
    Database anagraf(dati("Anagraf.mdb"));
    const EsitoCancellazione esito = CancellaImpianto(anagraf, "00001234");
    anagraf.close();
    EXPECT_FALSE(esito.riuscita);
    EXPECT_EQ(esito.passo, 4);
    EXPECT_FALSE(esito.errore.isEmpty());
    EXPECT_EQ(righeLog("Kest.CancellaImpianto"), 1);
    // The rows go together or not at all: the archives before the failing one keep theirs too.
    EXPECT_EQ(conta("Anagraf.mdb", "SELECT count(*) FROM Interventi WHERE CodiceImp = 1234"), 1);
    EXPECT_EQ(conta("Operaz.mdb", "SELECT count(*) FROM Sistema WHERE CodiceImpianto = 1234"), 1);
    EXPECT_EQ(conta("Eventi.mdb", "SELECT count(*) FROM Eventi WHERE CodiceImpianto = 1234"), 1);
}

TEST_F(CancellaTest, TheHistoryFileGoesOnlyOnceTheRowsAre)
{
    folder.writeFile("Dati/Eventi.mdb", "damaged");
    Database anagraf(dati("Anagraf.mdb"));
    const EsitoCancellazione esito = CancellaImpianto(anagraf, "1234", true);
    EXPECT_FALSE(esito.riuscita);
    EXPECT_EQ(esito.passo, 5);
    // A removed file cannot be rolled back as the rows can. With step 5 failing, the history must
    // still be there beside the rows that were kept.
    EXPECT_TRUE(QFile::exists(dati("ALL00001234.mdb")));
    anagraf.close();
    EXPECT_EQ(conta("Anagraf.mdb", "SELECT count(*) FROM Interventi WHERE CodiceImp = 1234"), 1);
}

TEST_F(HelpersTest, PickListsHoldTheCodesInOrderAndEveryCustomer)
{
    QListWidget lista;
    QComboBox clienti;
    // Old entries in both widgets: each load must replace the content, not add to it.
    lista.addItem("vecchio");
    clienti.addItem("vecchio");
    // Inserted out of order and with one name twice: the names come back sorted, and both
    // customers called Rossi keep an entry.
    esegui("Anagraf.mdb", "INSERT INTO Clienti (ID, Nome) VALUES (2, 'Rossi'), (1, 'Bianchi'), (3, 'Rossi')");
    Carica_Imp_Cli(&lista, &clienti);
    EXPECT_EQ(lista.count(), 0);  // no installation: not even the "all" entry
    ASSERT_EQ(clienti.count(), 3);
    EXPECT_EQ(clienti.itemText(0), "Bianchi");

    registraImpianto("10000000", "Kest", false);
    registraImpianto("00000042", "Kest", false);
    registraImpianto("00000007", "Kest", false);
    Carica_Imp_Cli(&lista, &clienti);
    ASSERT_EQ(lista.count(), 4);
    // With at least one installation the list opens with the entry for all of them, which makes
    // four items for three codes. The codes follow in ascending order, not in the order of
    // registration.
    EXPECT_EQ(lista.item(0)->text(), Leggi_Dizionario(897).trimmed());
    EXPECT_EQ(lista.item(1)->text(), "00000007");
    EXPECT_EQ(lista.item(2)->text(), "00000042");
    EXPECT_EQ(lista.item(3)->text(), "10000000");

    // A customer without a name makes the customer list fail as a whole: it is left empty rather
    // than partly filled, while the installation list is loaded all the same.
    esegui("Anagraf.mdb", "INSERT INTO Clienti (ID, Nome) VALUES (4, NULL)");
    Carica_Imp_Cli(&lista, &clienti);
    EXPECT_EQ(lista.count(), 4);
    EXPECT_EQ(clienti.count(), 0);
    EXPECT_EQ(righeLog("General.Carica_Imp_Cli"), 1);
}

// --- configuration checksum

class CheckSumTest : public HelpersTest {
protected:
    void SetUp() override
    {
        HelpersTest::SetUp();
        registraImpianto("00000081", "Dorvmaxim");
    }
    // Sets the four counts on the Seriale 0 row, the same row that the checksum is stored in.
    void conteggi(int c, int t, int l, int p)
    {
        esegui("00000081.mdb", "UPDATE Configurazione SET Concentratori = ?, Tastiere = ?, Lettori = ?, Parzializzatori = ? "
                               "WHERE Seriale = 0", {c, t, l, p});
    }
    // Address and input count are variants so that a test can store NULL in either; the two cases
    // are treated differently.
    void nodo(int seriale, QVariant nodo, QVariant ingressi)
    {
        esegui("00000081.mdb", "INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi) VALUES (?, ?, ?)", {seriale, nodo, ingressi});
    }
    // Calcola_CheckSum returns nothing: its result is the CRC column, read afresh at each call.
    QVariant crc() { return valore("00000081.mdb", "SELECT CRC FROM Configurazione WHERE Seriale = 0"); }
};

TEST_F(CheckSumTest, SumOfCountsAndNodesAsThePanelComputesIt)
{
    conteggi(2, 3, 0, 1);
    Calcola_CheckSum("00000081");
    EXPECT_EQ(crc().toInt(), 6);  // only the central unit: the counts

    nodo(1, 2, 4);
    nodo(2, 20, 8);
    nodo(0, 7, 8);  // line 0 never counts
    Calcola_CheckSum("00000081");
    EXPECT_EQ(crc().toInt(), 6 + (64 + 16 + 2) + (2 + 20));

    nodo(3, 15, 8);          // address 15 takes the weighted term
    nodo(3, 16, 8);          // address 16 the plain one
    nodo(1, 3, 2);           // two inputs: no weight
    nodo(1, 4, QVariant());  // no input count: no weight
    Calcola_CheckSum("00000081");
    EXPECT_EQ(crc().toInt(), 110 + (128 + 48 + 15) + (3 + 16) + (16 + 3) + (16 + 4));
    EXPECT_TRUE(righeLog().isEmpty());
}

TEST_F(CheckSumTest, SumsOf32768AndMoreAreStoredAndCompareWithThePanel)
{
    conteggi(30000, 2767, 0, 1);
    Calcola_CheckSum("00000081");
    // 30000 + 2767 + 0 + 1 is the first sum that does not fit a signed 16-bit number; it must be
    // stored as a positive value.
    EXPECT_EQ(crc().toInt(), 32768);
    // The panel's value is put together from two bytes, high byte first: 0x80 x 256 + 0 = 32768.
    EXPECT_TRUE(CheckSum_Uguale(crc(), 0x80 * 256 + 0x00));
    conteggi(65535, 0, 0, 2);
    Calcola_CheckSum("00000081");
    // 65535 + 2 = 65537, and 65537 - 65536 leaves 1.
    EXPECT_EQ(crc().toInt(), 1);  // a 16-bit sum wraps like the panel's
    EXPECT_TRUE(righeLog().isEmpty());

    // The comparison is made on 16 bits: -1 and 65535 have the same bits, so values stored with a
    // sign still match.
    EXPECT_TRUE(CheckSum_Uguale(QVariant(-1), 65535));  // stored signed by an older release
    EXPECT_TRUE(CheckSum_Uguale(QVariant(40000), 40000));
    EXPECT_FALSE(CheckSum_Uguale(QVariant(40000), 40001));
    // A checksum never computed equals nothing, not even a panel that reports 0.
    EXPECT_FALSE(CheckSum_Uguale(QVariant(), 0));
}

TEST_F(CheckSumTest, IncompleteConfigurationLeavesTheStoredValue)
{
    conteggi(1, 1, 1, 1);
    Calcola_CheckSum("00000081");
    ASSERT_EQ(crc().toInt(), 4);
    // A missing count is not read as 0: the sum would be 3 and look valid, so the calculation
    // stops and the 4 stays.
    esegui("00000081.mdb", "UPDATE Configurazione SET Lettori = NULL WHERE Seriale = 0");
    Calcola_CheckSum("00000081");
    EXPECT_EQ(crc().toInt(), 4);
    // Puts the counts right again, so that the node without an address is the only fault left.
    conteggi(1, 1, 1, 1);
    nodo(2, QVariant(), 4);
    Calcola_CheckSum("00000081");
    EXPECT_EQ(crc().toInt(), 4);
    esegui("00000081.mdb", "DELETE FROM Configurazione");
    Calcola_CheckSum("00000081");
    // One line each for the NULL count, the NULL address and the missing configuration row. A NULL
    // input count, by contrast, is accepted without a word in the sum test above.
    EXPECT_EQ(righeLog("Mirtal.Calcola_CheckSum"), 3);
}

}  // namespace

// An installation code is eight digits whatever form its value came in; anything else names nothing.
TEST(CodiceImpianto, AValueBecomesEightDigitsOrNothing)
{
    // 0 is a valid code and gives "00000000", while a null value gives nothing, so the two must
    // not be confused. Eight digits are the limit: 99999999 passes and 123456789 does not. A whole
    // number held as a real, such as 40213.0, is accepted and padded like an integer.
    const struct {
        QVariant valore;
        const char* atteso;
    } casi[] = {{QVariant(qint64(12)), "00000012"},  {QVariant(QStringLiteral("00000012")), "00000012"},
                {QVariant(qint64(0)), "00000000"},   {QVariant(qint64(99999999)), "99999999"},
                {QVariant(qint64(123456789)), ""},   {QVariant(qint64(-1)), ""},
                {QVariant(QStringLiteral("12a")), ""}, {QVariant(), ""},
                {QVariant(40213.0), "00040213"}};
    for (const auto& c : casi) EXPECT_EQ(Codice_Da_Valore(c.valore), QString::fromLatin1(c.atteso)) << c.valore.toString().toStdString();
}
