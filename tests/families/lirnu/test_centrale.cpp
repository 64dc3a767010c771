// The central unit of a `Lirnu`/`Tuvio` installation between its database and the working records, and the
// record coding the grids, editors and saves share.

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/lirnu/stores/BusLirnu.h"
#include "families/lirnu/stores/CentraleLirnu.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/Preparati.h"
#include "support/TestFolder.h"

#include <QFile>

using platform::db::Database;
using platform::db::OpenMode;

namespace {

// The tests that use an installation share this one code, so `impianto`, `esegui`, `valore` and
// the saves all reach the same database file. A test that moves on to another model therefore
// removes the file first, or it would meet the rows the previous model left.
const QString kCodiceCentrale = QStringLiteral("00003434");

using testo_dizionario::T;

// The installation the window saves for: the stores' own, customer 7.
ImpiantoScelto Impianto7()
{
    ImpiantoScelto i;
    i.strCodiceImp = i.strCodiceImpLog = kCodiceCentrale;
    i.strIdCliente = QStringLiteral("7");
    return i;
}

// Fixture for the tests below. `impianto` prepares a database and selects it, `carica` reads it
// into `c`, and a save writes `c` back. `esegui` and `valore` open the database on their own, so a
// test can change rows behind the loaded record and check what was really stored rather than what
// `c` holds.
class CentraleLirnuTest : public testsupport::FolderTest {
protected:
    void SetUp() override
    {
        folder.installDictionaries();
        Azzera_Dizionario();
        Carica_Dizionario_File(QStringLiteral("English.dic"));
        Apri_LogErrore();
        Selezione().reset();
        // The selection is global state that outlives a test, and the known-version flag is
        // cleared on its own after the reset. `TearDown` repeats both, so no model or version
        // passes to the next test.
        StatoArchivi(Stato_Selezione()).intVersioneNota = 0;
        testsupport::Archivio_Preparato(Percorso_Dati(kDbAnagraf), schema::Archivio::Anagraf);
        testsupport::Archivio_Preparato(Percorso_Dati(kDbOperaz), schema::Archivio::Operaz);
    }
    void TearDown() override
    {
        Selezione().reset();
        StatoArchivi(Stato_Selezione()).intVersioneNota = 0;
    }
    void impianto(const QString& modello, int versioneNota = 0)
    {
        // A failed ASSERT in this helper ends the helper alone: the selection below stays as it
        // was and the calling test goes on.
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceCentrale), modello));
        Selezione().strCodiceImp = kCodiceCentrale;
        Selezione().strTipoCentrale = modello;
        StatoArchivi(Stato_Selezione()).intVersioneNota = qint16(versioneNota);
    }
    // The model comes from the selection, so `impianto` has to run first. The two version
    // arguments do not: a test that prepared the installation with a known version passes it again
    // here, or the load runs with 0.
    bool carica(int versioneNota = 0, int versione12 = 0)
    {
        return DB_CentLirnu(c, kCodiceCentrale, Selezione().strTipoCentrale, versioneNota, versione12);
    }
    void esegui(const QString& sql, const QVariantList& p = {})
    {
        Database db(Percorso_Impianto(kCodiceCentrale));
        db.execute(sql, p);
    }
    QVariant valore(const QString& sql, const QVariantList& p = {})
    {
        Database db(Percorso_Impianto(kCodiceCentrale), OpenMode::ReadOnly);
        return db.scalar(sql, p);
    }
    // Counts the log lines whose third tab-separated field is exactly `procedura`. The whole file
    // is read, so an expected 1 also means that nothing earlier in the test logged under that
    // name. A file that cannot be opened counts as 0, and a line with fewer fields gives an empty
    // value that matches no procedure name.
    int righeLog(const QString& procedura)
    {
        QFile f(StatoLogErrore().strFileLog);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        int n = 0;
        for (const QByteArray& riga : f.readAll().split('\n'))
            if (riga.split('\t').value(2) == procedura.toLatin1()) ++n;
        return n;
    }
    // Counts the operation rows that a successful central unit save leaves. The failure tests
    // expect 0, which shows that a refused or undone save is not recorded as done either. The bus
    // page logs under operation 574 and is not counted here.
    int voci()
    {
        Database db(Percorso_Dati(kDbOperaz), OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Sistema WHERE Parametro = 74 AND Operazione = 100").toInt();
    }
    CentraleLirnu c;
};

// The prepared database has eight central zone rows whatever the model, while the record holds
// only those the model has. For a Lirna the save names 4 rows and the other 8 - 4 = 4 must keep
// their empty description.
TEST_F(CentraleLirnuTest, SizesFollowTheModelAndExtraRowsStayUntouched)
{
    struct Caso { const char* modello; int zone, uscite; };
    for (const Caso caso : {Caso{"Lirna", 4, 2}, Caso{"Lirne", 8, 4}, Caso{"Lirni", 8, 5}, Caso{"Tuvio", 8, 5}}) {
        SCOPED_TRACE(caso.modello);
        QFile::remove(Percorso_Impianto(kCodiceCentrale));
        impianto(caso.modello);
        ASSERT_TRUE(carica());
        EXPECT_EQ(c.intNumIngrCentrale, caso.zone);
        EXPECT_EQ(c.intNumUscCentrale, caso.uscite);
        // The vectors have one element more than the model has zones or outputs, and zone 1 sits
        // at index 0. The loop below names the extra element too, so the row count after the save
        // also proves that it is never written.
        EXPECT_EQ(c.aZone.size(), size_t(caso.zone + 1));
        EXPECT_EQ(c.aUscite.size(), size_t(caso.uscite + 1));
        EXPECT_EQ(c.aZone[0].Zona, "1");
        for (auto& z : c.aZone) z.Descrizione = QStringLiteral("Saved");
        ASSERT_TRUE(Salva_CentraleLirnu(c, Impianto7()));
        EXPECT_EQ(valore("SELECT COUNT(*) FROM Zone WHERE Indirizzo = '0' AND Descrizione = 'Saved           '").toInt(),
                  caso.zone);
        EXPECT_EQ(valore("SELECT COUNT(*) FROM Zone WHERE Indirizzo = '0' AND Descrizione = ''").toInt(), 8 - caso.zone);
    }
}

TEST_F(CentraleLirnuTest, CentralZoneSectorsAndNamesLoadByTheCoding)
{
    impianto("Lirni");
    // On this model the zone type decides whether the stored sectors count: type 2 with sectors 1
    // loads as 7, all three low bits, while type 0 keeps its 5.
    esegui("UPDATE Zone SET TipoIngresso = 2, Settori = 1 WHERE Indirizzo = '0' AND Zona = 1");
    esegui("UPDATE Zone SET TipoIngresso = 0, Settori = 5 WHERE Indirizzo = '0' AND Zona = 2");
    esegui("UPDATE Zone SET Descrizione = NULL WHERE Indirizzo = '0' AND Zona = 3");
    esegui("UPDATE Zone SET Descrizione = 'ABCDEFGHIJKLMNOPQRST' WHERE Indirizzo = '0' AND Zona = 4");
    ASSERT_TRUE(carica());
    EXPECT_EQ(c.aZone[0].Settori, 7);
    EXPECT_EQ(c.aZone[1].Settori, 5);
    // Names are held at exactly 16 characters: a Null becomes 16 spaces and the 20 letters are cut
    // after P. The Null does not survive a save, which writes the spaces back.
    EXPECT_EQ(c.aZone[2].Descrizione, QString(16, ' '));
    EXPECT_EQ(c.aZone[3].Descrizione, "ABCDEFGHIJKLMNOP");
    ASSERT_TRUE(Salva_CentraleLirnu(c, Impianto7()));
    EXPECT_EQ(valore("SELECT Descrizione FROM Zone WHERE Indirizzo = '0' AND Zona = 3").toString(), QString(16, ' '));

    QFile::remove(Percorso_Impianto(kCodiceCentrale));
    impianto("Tuvio");
    // A Tuvio follows another rule with eight sector bits: type 7 keeps the stored 9, while type 5
    // loads as 255 whatever the column holds.
    esegui("UPDATE Zone SET TipoIngresso = 7, Settori = 9 WHERE Indirizzo = '0' AND Zona = 1");
    esegui("UPDATE Zone SET TipoIngresso = 5, Settori = 9 WHERE Indirizzo = '0' AND Zona = 2");
    ASSERT_TRUE(carica());
    EXPECT_EQ(c.aZone[0].Settori, 9);
    EXPECT_EQ(c.aZone[1].Settori, 255);
}

// Completing a word means adding 112 (16 + 32 + 64) when none of those bits is set: 0 becomes 112
// and 136 becomes 248. It takes a Lirnu model with a known version. Output 1 of the central unit
// stays 0 in each case.
TEST_F(CentraleLirnuTest, SaveCompletesSectorlessOutputsOnlyWithAKnownFirmware)
{
    struct Caso { const char* modello; int versioneNota; int atteso; };
    for (const Caso caso : {Caso{"Lirni", 1, 112}, Caso{"Lirni", 0, 0}, Caso{"Tuvio", 1, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(caso.modello).arg(caso.versioneNota).toStdString());
        QFile::remove(Percorso_Impianto(kCodiceCentrale));
        impianto(caso.modello, caso.versioneNota);
        esegui("UPDATE Uscite SET Tipo = 0 WHERE Indirizzo = '0' AND Num_Uscita IN (1, 2)");
        esegui("UPDATE Uscite SET Tipo = 136 WHERE Indirizzo = '0' AND Num_Uscita = 3");
        ASSERT_TRUE(carica(caso.versioneNota));
        ASSERT_TRUE(Salva_CentraleLirnu(c, Impianto7()));
        EXPECT_EQ(valore("SELECT Tipo FROM Uscite WHERE Indirizzo = '0' AND Num_Uscita = 1").toInt(), 0);
        EXPECT_EQ(valore("SELECT Tipo FROM Uscite WHERE Indirizzo = '0' AND Num_Uscita = 2").toInt(), caso.atteso);
        // The save completes the record in memory as well as the row, so the grid text checked
        // below needs no reload.
        EXPECT_EQ(c.aUscite[1].Tipo, caso.atteso);
        if (caso.atteso) {
            EXPECT_EQ(valore("SELECT Tipo FROM Uscite WHERE Indirizzo = '0' AND Num_Uscita = 3").toInt(), 248);
            // The grid shows the completed word with its three sectors; the first output stays text 376.
            EXPECT_EQ(Testo_TipoUscita(c.aUscite[1], true, c.variante), T(376) + "   " + T(288).toUpper() + " 1 - 2 - 3");
            EXPECT_EQ(Testo_TipoUscita(c.aUscite[0], true, c.variante), T(376));
        }
    }
}

TEST_F(CentraleLirnuTest, OptionsRoundTripWithTheNullRule)
{
    impianto("Tuvio");
    // Null does not mean the same for every option: a Null `AbilBuzzer` loads as false and is
    // saved as 1, a Null `Masking` loads as true and is saved as -1. After a save neither column
    // is Null any more.
    esegui("UPDATE Centrale SET AbilBuzzer = NULL, Buzzer = 0, Masking = NULL, Blocco = -1, Esclusione = 0, "
           "TipoChiave = 1, ProgLPA = 0");
    ASSERT_TRUE(carica(1, 1));
    EXPECT_FALSE(c.opzioni.abilBuzzer1);
    EXPECT_FALSE(c.opzioni.buzzer1);
    EXPECT_TRUE(c.opzioni.masking1);
    EXPECT_EQ(c.opzioni.active, 1);
    EXPECT_FALSE(c.opzioni.tipoDk1);
    // The box number is not always the bit number. Box 5 gives 128 on a Tuvio but 32, bit 5, on a
    // Lirni, so callers go through `Imposta_LPA` instead of shifting by the box.
    Imposta_LPA(c, 5, true);
    EXPECT_EQ(c.intProgLPA, 128);
    ASSERT_TRUE(Salva_CentraleLirnu(c, Impianto7()));
    EXPECT_EQ(valore("SELECT AbilBuzzer FROM Centrale").toInt(), 1);
    EXPECT_EQ(valore("SELECT Masking FROM Centrale").toInt(), -1);
    EXPECT_EQ(valore("SELECT Blocco || ',' || Esclusione FROM Centrale").toString(), "1,0");
    EXPECT_EQ(valore("SELECT ProgLPA FROM Centrale").toInt(), 128);
    EXPECT_EQ(valore("SELECT TipoChiave FROM Centrale").toInt(), 1);
    EXPECT_EQ(voci(), 1);

    // Without the 1.2 firmware the pair of button sets is stored as True and False.
    c.intVersione12 = 0;
    // The save goes by the version held in the record, not by the arguments of the earlier load:
    // changing that field alone turns the stored 1 into -1.
    ASSERT_TRUE(Salva_CentraleLirnu(c, Impianto7()));
    EXPECT_EQ(valore("SELECT Blocco || ',' || Esclusione FROM Centrale").toString(), "-1,0");

    QFile::remove(Percorso_Impianto(kCodiceCentrale));
    impianto("Lirni");
    esegui("UPDATE Centrale SET ProgLPA = 0");
    ASSERT_TRUE(carica());
    Imposta_LPA(c, 5, true);
    EXPECT_EQ(c.intProgLPA, 32);
    Imposta_LPA(c, 7, true);  // no such box on Lirnu
    EXPECT_EQ(c.intProgLPA, 32);
    Imposta_LPA(c, 5, false);
    EXPECT_EQ(c.intProgLPA, 0);
}

TEST_F(CentraleLirnuTest, FirmwareLabelFollowsTheVersionRow)
{
    impianto("Lirni");
    ASSERT_TRUE(carica());
    EXPECT_FALSE(c.versioneVisibile);  // "00.00"
    esegui("UPDATE Nodo_IO SET Versione = '1.25' WHERE Indirizzo = 'V'");
    ASSERT_TRUE(carica());
    EXPECT_TRUE(c.versioneVisibile);
    EXPECT_EQ(c.versione, "1.25");
    // The same record is loaded three times, so this also checks that a load clears the visible
    // flag set by the one before. A missing version row hides the label without failing the load.
    esegui("DELETE FROM Nodo_IO WHERE Indirizzo = 'V'");
    ASSERT_TRUE(carica());
    EXPECT_FALSE(c.versioneVisibile);
}

TEST_F(CentraleLirnuTest, AFailedLoadEmptiesTheRecordsAndBlocksTheSave)
{
    impianto("Lirni");
    ASSERT_TRUE(carica());
    // The first load filled the record, and this value makes the second one fail. The bad row is a
    // zone, yet the outputs must be empty too: a failed load leaves no part of the old record that
    // a save could write.
    esegui("UPDATE Zone SET Prog = 300 WHERE Indirizzo = '0' AND Zona = 2");
    EXPECT_FALSE(carica());
    EXPECT_EQ(righeLog("FrmUnitaCLirnu.DB_CentLirnu"), 1);
    EXPECT_TRUE(c.aUscite.empty());
    QString errore;
    EXPECT_FALSE(Salva_CentraleLirnu(c, Impianto7(), &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(voci(), 0);
}

TEST_F(CentraleLirnuTest, ASaveThatFailsPartWayWritesNothing)
{
    impianto("Lirni");
    ASSERT_TRUE(carica());
    for (auto& z : c.aZone) z.Descrizione = QStringLiteral("Changed");
    // The row goes after the load, so the record still holds output 5 and the save finds nowhere
    // to put it. The zone names it was also to write must then be absent from the table, and no
    // operation row may remain.
    esegui("DELETE FROM Uscite WHERE Indirizzo = '0' AND Num_Uscita = 5");
    QString errore;
    EXPECT_FALSE(Salva_CentraleLirnu(c, Impianto7(), &errore));
    EXPECT_EQ(righeLog("FrmUnitaCLirnu.CmdSalva_Click"), 1);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Zone WHERE Descrizione LIKE 'Changed%'").toInt(), 0);
    EXPECT_EQ(voci(), 0);
}

TEST_F(CentraleLirnuTest, LinkTypeOfALirna)
{
    impianto("Lirna");
    esegui("UPDATE Centrale SET TipoCollegamento = 2");
    EXPECT_EQ(Leggi_TipoCollegamento(kCodiceCentrale), 2);
    ASSERT_TRUE(carica());
    c.opzioni.tipoCollegamento = 1;
    ASSERT_TRUE(Salva_CentraleLirnu(c, Impianto7()));
    EXPECT_EQ(Leggi_TipoCollegamento(kCodiceCentrale), 1);
    // Only the value 3 is rejected here: it reads as no value and logs one line. The reads of 2
    // and 1 before it log nothing, hence the expected count of 1.
    esegui("UPDATE Centrale SET TipoCollegamento = 3");
    EXPECT_EQ(Leggi_TipoCollegamento(kCodiceCentrale), std::nullopt);
    EXPECT_EQ(righeLog("FrmUnitaCLirnu.Zone"), 1);
}

// --- record coding

TEST_F(CentraleLirnuTest, ZoneTypeTextsAndListItems)
{
    using V = VarianteLirnu;
    EXPECT_EQ(Testo_TipoZona(3, V::VersioneNota), T(606));
    EXPECT_EQ(Testo_TipoZona(3, V::VersioneNota, true), T(450));
    EXPECT_EQ(Testo_TipoZona(6, V::SenzaVersione), "");
    EXPECT_EQ(Testo_TipoZona(1, V::Tuvio), T(480));
    EXPECT_EQ(Testo_TipoZona(6, V::Tuvio), T(359));
    EXPECT_EQ(Testo_TipoZona(7, V::Tuvio, false, true), T(537));
    EXPECT_EQ(Testo_TipoZona(7, V::Tuvio, false, false), "");
    // Type codes and list positions differ on a Tuvio. Code 1 has a text but no list entry, so
    // position 2 is code 3 and code 7 is at position 5. On a Lirnu with a known version position 2
    // is code 2. Convert with these two functions, never by using one number as the other.
    EXPECT_EQ(Voce_TipoZona(1, V::Tuvio), -1);
    EXPECT_EQ(Voce_TipoZona(7, V::Tuvio), 5);
    EXPECT_EQ(Codice_VoceZona(2, V::Tuvio), 3);
    EXPECT_EQ(Codice_VoceZona(2, V::VersioneNota), 2);
}

TEST_F(CentraleLirnuTest, OutputWordsAcrossTheVariants)
{
    impianto("Lirni");
    UscitaRec u;
    u.Num_Uscita = "2";
    u.Tipo = 8;
    EXPECT_EQ(Testo_TipoUscita(u, true, VarianteLirnu::SenzaVersione), T(327) + " " + T(490));
    // The trailing spaces belong to the text: they stand before the sector list, which is empty
    // because 8 has none of the bits in 112.
    EXPECT_EQ(Testo_TipoUscita(u, true, VarianteLirnu::VersioneNota), T(613) + " " + T(584) + "   ");
    u.Tipo = 16;
    EXPECT_EQ(Testo_TipoUscita(u, true, VarianteLirnu::SenzaVersione), "");

    for (qint16 w : {0, 8, 128, 136}) EXPECT_EQ(Tipo_Completato(w, VarianteLirnu::VersioneNota), w + 112);
    // 152 is 136 + 16, so it already has one of the sector bits and is left alone. Completion
    // fills in an empty choice and does not widen an existing one.
    EXPECT_EQ(Tipo_Completato(152, VarianteLirnu::VersioneNota), 152);
    EXPECT_EQ(Tipo_Completato(8, VarianteLirnu::SenzaVersione), 8);

    // The first output of the central unit is not sector-driven; that of a remote unit is.
    UscitaRec primo;
    primo.Num_Uscita = "1";
    Scegli_TipoUscita(primo, 0, VarianteLirnu::VersioneNota, true);
    EXPECT_EQ(primo.Tipo, 0);
    Scegli_TipoUscita(primo, 0, VarianteLirnu::VersioneNota, false);
    EXPECT_EQ(primo.Tipo, 112);
    UscitaRec t;
    t.Num_Uscita = "3";
    t.Tipo = 128 + 13;
    // On a Tuvio the sectors go to `Tipo1`, set to 255, instead of into the type word. Picking the
    // type again also drops the 128 that was stored with it: 141 becomes 13.
    Scegli_TipoUscita(t, 13, VarianteLirnu::Tuvio, true);
    EXPECT_EQ(t.Tipo, 13);
    EXPECT_EQ(t.Tipo1, 255);

    primo.Prog = 7;
    EXPECT_EQ(Testo_AttributiUscitaLirnu(primo), T(546) + "/" + T(280) + "/" + T(354));
    u.Prog = 7;
    // The same `Prog` of 7 gives three texts for output 1 above but only the first for output 2.
    EXPECT_EQ(Testo_AttributiUscitaLirnu(u), T(546));
    u.Prog = 0;
    EXPECT_EQ(Testo_AttributiUscitaLirnu(u), T(633));
}

// --- the bus page

TEST_F(CentraleLirnuTest, BusRowsArePackedAndSavedBackIntoTheSameRows)
{
    impianto("Lirni", 1);
    // Remote unit 1 fitted with zones 1 and 3 present, 2 absent; inserter 2 not fitted (Null counts as not).
    esegui("UPDATE Zone SET Presente = 1, Descrizione = 'ABC' WHERE Indirizzo = '1' AND Zona IN (1, 3)");
    esegui("UPDATE Zone SET Presente = NULL WHERE Indirizzo = '1' AND Zona = 2");
    esegui("UPDATE Uscite SET Presente = 1, Tipo = 8 WHERE Indirizzo = '1' AND Num_Uscita = 1");
    esegui("UPDATE Uscite SET Presente = 1, Tipo = 16 WHERE Indirizzo = '1' AND Num_Uscita = 2");
    esegui("UPDATE Nodo_IO SET Presenza = 1 WHERE Indirizzo IN ('00', '02', '03')");
    esegui("UPDATE Nodo_IO SET Presenza = NULL WHERE Indirizzo = '01'");
    BusLirnu b;
    ASSERT_TRUE(Db_SerialeLirnu(b, kCodiceCentrale, "Lirni", 1));
    // Absent zones are left out, so an index is not a zone number: index 1 holds zone 3, and the
    // element after the last present zone is marked not present. The label and the save must go by
    // the record's own `Zona`.
    EXPECT_EQ(b.aZone[1].Zona, "3");
    EXPECT_FALSE(b.aZone[2].Presente);
    EXPECT_EQ(b.aZone[0].Descrizione, "ABC             ");
    EXPECT_TRUE(b.booPresenzaAEsp);
    EXPECT_EQ(b.inseritorePresente, (std::array<bool, 4>{true, false, true, true}));
    EXPECT_EQ(Riga_ZonaLirnu(b.aZone[1], b.variante, true).first(), "UR1-03");

    b.aZone[1].TipoIngresso = 2;
    // Index 1 is the second inserter, which was just loaded as not fitted. Its sectors are saved
    // all the same, in the second row of the table.
    b.aSettoriInse[1] = 5;
    ASSERT_TRUE(Salva_BusLirnu(b, Impianto7()));
    EXPECT_EQ(valore("SELECT TipoIngresso FROM Zone WHERE Indirizzo = '1' AND Zona = 3").toInt(), 2);
    // Zone 2 is the row that index 1 would hit if positions were taken for zone numbers, so it
    // must still be 0.
    EXPECT_EQ(valore("SELECT TipoIngresso FROM Zone WHERE Indirizzo = '1' AND Zona = 2").toInt(), 0);
    EXPECT_EQ(valore("SELECT Descrizione FROM Zone WHERE Indirizzo = '1' AND Zona = 1").toString(), "ABC             ");
    // The first output of a remote unit is sector-driven: completed like the others; type 16 stays.
    EXPECT_EQ(valore("SELECT Tipo FROM Uscite WHERE Indirizzo = '1' AND Num_Uscita = 1").toInt(), 120);
    EXPECT_EQ(valore("SELECT Tipo FROM Uscite WHERE Indirizzo = '1' AND Num_Uscita = 2").toInt(), 16);
    EXPECT_EQ(valore("SELECT Settori FROM Inseritori LIMIT 1 OFFSET 1").toInt(), 5);
    Database db(Percorso_Dati(kDbOperaz), OpenMode::ReadOnly);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Sistema WHERE Parametro = 74 AND Operazione = 574").toInt(), 1);
}

TEST_F(CentraleLirnuTest, ABusSaveRefusesRowsWhosePresenceChangedSinceTheLoad)
{
    impianto("Tuvio");
    esegui("UPDATE Zone SET Presente = 1 WHERE Indirizzo = 'A' AND Zona IN (1, 2)");
    BusLirnu b;
    ASSERT_TRUE(Db_SerialeLirnu(b, kCodiceCentrale, "Tuvio", 0));
    b.aSettoriArea1[1] = 129;
    // Zone 3 becomes present after the load, so the loaded rows no longer match those present in
    // the database. The save must refuse as a whole: the inserter change, which has nothing to do
    // with zones, is not stored and the column stays at 255.
    esegui("UPDATE Zone SET Presente = 1 WHERE Indirizzo = 'A' AND Zona = 3");
    QString errore;
    EXPECT_FALSE(Salva_BusLirnu(b, Impianto7(), &errore));
    EXPECT_EQ(righeLog("FrmSeriaLirnu.CmdSalva_Click"), 1);
    EXPECT_EQ(valore("SELECT Settori1 FROM Inseritori LIMIT 1 OFFSET 1").toInt(), 255);
    // Read again, the same change saves.
    ASSERT_TRUE(Db_SerialeLirnu(b, kCodiceCentrale, "Tuvio", 0));
    // The reload took the record from the database again, where the refused change never arrived,
    // so the edit is made a second time.
    b.aSettoriArea1[1] = 129;
    ASSERT_TRUE(Salva_BusLirnu(b, Impianto7()));
    EXPECT_EQ(valore("SELECT Settori1 FROM Inseritori LIMIT 1 OFFSET 1").toInt(), 129);
}

}  // namespace
