// Dorvo panel blocks: sectors, AND groups, times and cycles, inserters, partialisers and keypads.

#include "support/CodecTest.h"

#include "codecs/StatoCodec.h"
#include "common/StatoImpianto.h"
#include "families/dorvo/codecs/InseritoriDorvo.h"
#include "families/dorvo/codecs/ParzializzatoriDorvo.h"
#include "families/dorvo/codecs/SettoriDorvo.h"
#include "families/dorvo/codecs/TastiereDorvo.h"
#include "families/dorvo/codecs/TempiCicliDorvo.h"
#include "families/dorvo/codecs/ZoneAndDorvo.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "storage/StatoArchivi.h"

using namespace codectest;

namespace {

// Checks that the Dorvo codecs turn database rows into panel frames (Down...) and panel replies
// into rows (Up...), byte for byte. Each test sets up the tables, compares the frame built with
// literal bytes, then feeds back a reply and looks at the rows, the load stamp and the log. A
// reply is not always the frame sent: for inserters, partialisers and keypads it carries a version
// and reserved bytes. Refused replies are checked against copies of the database file and the
// registry taken beforehand, which must stay identical. Names travel as sixteen bytes, padded with
// blanks or cut, as nome16 makes them.
QByteArray nome16(const char* testo) { return QByteArray(testo).leftJustified(16, ' ', true); }

// --- sectors

class SettoriDorvoTest : public CodecTest {
protected:
    ContestoCodec c;
    // Gives every row a Prog and a name of its own, so that a record placed on the wrong row
    // shows: sector 13 gets Prog 1 (13 % 3) and "Sector 13". Max_Settori changes alone; no rows
    // are added or removed.
    void prepara(const char* modello, int settori)
    {
        c = impianto(modello);
        esegui("UPDATE Centrale SET Max_Settori = ?", {settori});
        esegui("UPDATE Settori SET Prog = Num_Settore % 3, Nomina = 'Sector ' || Num_Settore");
    }
};

TEST_F(SettoriDorvoTest, TwelveSectorsTravelInOneFrame)
{
    prepara("Dorvmini", 12);
    esegui("UPDATE Settori SET Prog = 2, Nomina = 'ABCDEFGH' WHERE Num_Settore = 1");
    esegui("UPDATE Settori SET Nomina = 'A name of twenty chs' WHERE Num_Settore = 2");
    const ScaricoSettori giu = DownSettori(c);
    ASSERT_TRUE(giu.ok) << giu.errore.toStdString();
    EXPECT_EQ(giu.intSettoriTrasf, 12);
    // One count byte and twelve records of 19: number, Prog, a zero and sixteen bytes of name, so
    // 1 + 12 × 19 = 229.
    ASSERT_EQ(giu.dati.size(), 229);
    EXPECT_EQ(giu.dati.left(20), H("0C 01 02 00") + "ABCDEFGH        ");
    // The second record starts at 1 + 19 = 20; its name keeps sixteen characters of twenty.
    EXPECT_EQ(giu.dati.mid(20, 19), H("02 02 00") + "A name of twenty");

    // Read back, names keep their padding; the long name is cut.
    const RisultatoSettori su = UpSettori(c, giu.dati);
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(su.intSettoriTrasf, 12);
    EXPECT_EQ(su.strDataCarico, timbro("UpSettori"));
    EXPECT_EQ(valore("SELECT Nomina FROM Settori WHERE Num_Settore = 1").toString(), "ABCDEFGH        ");
    EXPECT_EQ(valore("SELECT Nomina FROM Settori WHERE Num_Settore = 2").toString(), "A name of twenty");
    // The first upload has already padded and cut the names, so from here a further round trip
    // must change nothing.
    const QStringList dopo = righe({"Settori", "Centrale"});
    ASSERT_TRUE(UpSettori(c, DownSettori(c).dati).ok);
    EXPECT_EQ(righe({"Settori", "Centrale"}), dopo);
}

TEST_F(SettoriDorvoTest, ThirteenSectorsUseBothFrames)
{
    prepara("Dorvmaxim", 13);
    // The first sector selects the frame: 1 for sectors 1 to 12, 13 for the rest.
    c.intPrimoSettore = 1;
    const ScaricoSettori primo = DownSettori(c);
    c.intPrimoSettore = 13;
    const ScaricoSettori secondo = DownSettori(c);
    ASSERT_TRUE(primo.ok && secondo.ok);
    EXPECT_EQ(primo.dati.size(), 229);
    ASSERT_EQ(secondo.dati.size(), 20);
    // Both count bytes hold the total of 13, not the number of records in the frame, which is one
    // here.
    EXPECT_EQ(secondo.dati, H("0D 0D 01 00") + nome16("Sector 13"));

    // The joined reply: sector 13 at position 231; the second count byte (230) is not compared.
    esegui("UPDATE Settori SET Nomina = '', Prog = 0");
    // Names and Prog were cleared just before, so what is read below can only come from the reply.
    QByteArray secondaRisposta = secondo.dati;
    secondaRisposta[0] = '\x07';
    const RisultatoSettori su = UpSettori(c, primo.dati + secondaRisposta);
    ASSERT_TRUE(su.ok) << su.errore.toStdString();
    EXPECT_EQ(su.intSettoriTrasf, 13);
    EXPECT_EQ(valore("SELECT Nomina FROM Settori WHERE Num_Settore = 13").toString(), nome16("Sector 13"));
    EXPECT_EQ(valore("SELECT Prog FROM Settori WHERE Num_Settore = 13").toInt(), 1);
    // Sector 14 has a row but is outside the count, so it stays cleared.
    EXPECT_EQ(valore("SELECT Nomina FROM Settori WHERE Num_Settore = 14").toString(), "");
}

TEST_F(SettoriDorvoTest, NoSectors)
{
    prepara("Dorvmini", 0);
    const ScaricoSettori giu = DownSettori(c);
    ASSERT_TRUE(giu.ok);
    EXPECT_EQ(giu.dati, H("00"));
    // Set to 5 first, so that the 0 found afterwards must have been written by the upload.
    esegui("UPDATE Centrale SET Max_Settori = 5");
    const RisultatoSettori su = UpSettori(c, H("00"));
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(valore("SELECT Max_Settori FROM Centrale").toInt(), 0);
    EXPECT_FALSE(su.strDataCarico.isEmpty());
}

TEST_F(SettoriDorvoTest, SharedCountsFollowTheStoredReply)
{
    prepara("Dorvmini", 4);
    Selezione().strCodiceImp = kCodice;
    Selezione().strTipoCentrale = "Dorvmini";
    // The context comes from the selection this time, as the shared counts belong to the
    // selection.
    const ScaricoSettori giu = DownSettori(FinestraProgrammazione::Contesto(Selezione()));
    ASSERT_TRUE(giu.ok);
    EXPECT_EQ(giu.intSettoriTrasf, 4);
    // Shares the result whether or not the upload succeeded; the last check relies on that, since
    // a refused reply must leave the shared count at 3.
    const auto su = [](const QByteArray& r) {
        const RisultatoSettori esito = UpSettori(FinestraProgrammazione::Contesto(Selezione()), r);
        Condividi_Settori(Stato_Selezione(), esito);
        return esito;
    };
    QByteArray risposta = H("03");
    for (int k = 1; k <= 3; ++k) risposta += B({k, 0, 0}) + nome16("x");
    ASSERT_TRUE(su(risposta).ok);
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intMaxSettori, 3);
    EXPECT_EQ(StatoCodec().intSettoriTrasf, 3);
    // Three records need 1 + 3 × 19 = 58 bytes; 50 cut into the last one.
    EXPECT_FALSE(su(risposta.left(50)).ok);
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intMaxSettori, 3);
}

TEST_F(SettoriDorvoTest, NameBytesOutsidePrintableAreDropped)
{
    prepara("Dorvmini", 1);
    // The literal is split because \xFF would take in the C and D as further hex digits, and the
    // length is given because the text holds a zero byte.
    const QByteArray risposta = H("01 01 00 00") + QByteArray("AB\x00\xFF" "CD", 6) + QByteArray(10, ' ');
    ASSERT_TRUE(UpSettori(c, risposta).ok);
    // The two bytes are removed, not replaced by blanks: fourteen characters are left of sixteen.
    EXPECT_EQ(valore("SELECT Nomina FROM Settori WHERE Num_Settore = 1").toString(), "ABCD          ");
}

TEST_F(SettoriDorvoTest, RefusedBuildsAndReplies)
{
    prepara("Dorvmini", 13);  // more than a Dorvmini panel has
    EXPECT_FALSE(DownSettori(c).ok);
    esegui("UPDATE Centrale SET Max_Settori = 12");
    c.intPrimoSettore = 13;  // no second frame for twelve sectors
    EXPECT_FALSE(DownSettori(c).ok);
    // Only 1 and 13 start a frame; sector 2 lies inside the first.
    c.intPrimoSettore = 2;
    EXPECT_FALSE(DownSettori(c).ok);
    c.intPrimoSettore = 1;
    // 300 does not fit the single byte of Prog, and sector 12 shows that the last row is checked
    // too.
    esegui("UPDATE Settori SET Prog = 300 WHERE Num_Settore = 12");
    EXPECT_FALSE(DownSettori(c).ok);
    // One entry for each of the four refused builds.
    EXPECT_EQ(righeLog("Scarico.DownSettori"), 4);

    // Copied after the last change to the tables, so any later difference comes from an upload.
    const QByteArray prima = file(), primaRegistro = registro();
    QByteArray dodici = H("0C");
    for (int k = 1; k <= 12; ++k) dodici += B({k, 1, 0}) + nome16("n");
    const QByteArray casi[] = {
        QByteArray(),                     // empty
        dodici.left(228),                 // the last name one byte short
        H("0D") + dodici.mid(1),          // 13 sectors but one frame (the table has only 12 rows as well)
        H("19") + QByteArray(600, ' '),   // 25 sectors
    };
    for (const QByteArray& r : casi) EXPECT_FALSE(UpSettori(c, r).ok) << r.size();
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(registro(), primaRegistro);
}

// --- AND groups

class ZoneAndTest : public CodecTest {};

TEST_F(ZoneAndTest, DorvminiFrameAndReadBack)
{
    ContestoCodec c = impianto("Dorvmini");
    esegui("UPDATE Gruppi_And SET Num_SerialeA = 1, Num_NodoA = 15, Num_ZonaA = 8, Num_SerialeB = 0, Num_NodoB = 0, "
           "Num_ZonaB = 2 WHERE Num_Gruppo = 32");
    const RisultatoScarico giu = DownZoneAnd(c);
    ASSERT_TRUE(giu.ok);
    // 32 groups of seven bytes: the group number, then line, node and zone of A and the same of B.
    ASSERT_EQ(giu.dati.size(), 224);
    EXPECT_EQ(giu.dati.left(7), H("01 00 00 00 00 00 00"));
    EXPECT_EQ(giu.dati.right(7), H("20 01 0F 08 00 00 02"));
    const QStringList prima = righe({"Gruppi_And"});

    QByteArray risposta = giu.dati;
    // Offset 7 is the number of the second record and offset 14 starts the third, group 3.
    risposta[7] = '\x63';                  // a group number is not written
    risposta[14 + 1] = '\x03';             // zone A line 3 on two lines: stored 0
    risposta[14 + 2] = '\x09';
    risposta[14 + 4] = '\x03';             // zone B line 3: stored as it is
    const RisultatoCarico su = UpZoneAnd(c, risposta);
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(su.strDataCarico, timbro("UpZoneAnd"));
    EXPECT_EQ(valore("SELECT Num_Gruppo FROM Gruppi_And WHERE IdRiga = 2").toInt(), 2);
    // Line and node are packed into one number: 0 × 100 + 9 shows that line A became 0 while node
    // 9 was kept.
    EXPECT_EQ(valore("SELECT Num_SerialeA * 100 + Num_NodoA FROM Gruppi_And WHERE Num_Gruppo = 3").toInt(), 9);
    EXPECT_EQ(valore("SELECT Num_SerialeB FROM Gruppi_And WHERE Num_Gruppo = 3").toInt(), 3);
    // The unchanged frame undoes the edits, so the table must equal its earlier state.
    ASSERT_TRUE(UpZoneAnd(c, giu.dati).ok);
    EXPECT_EQ(righe({"Gruppi_And"}), prima);
}

TEST_F(ZoneAndTest, DorvmaximSecondFrameStartsAtGroup33)
{
    ContestoCodec c = impianto("Dorvmaxim");
    // Groups stored out of order: the rows of groups 33 and 1 swapped.
    esegui("UPDATE Gruppi_And SET Num_Gruppo = 1000 WHERE Num_Gruppo = 33");
    // The swap goes by way of 1000, so no two rows share a number at any step.
    esegui("UPDATE Gruppi_And SET Num_Gruppo = 33 WHERE Num_Gruppo = 1");
    esegui("UPDATE Gruppi_And SET Num_Gruppo = 1 WHERE Num_Gruppo = 1000");
    // Node A repeats the group number and serves as a marker for the check after the upload.
    esegui("UPDATE Gruppi_And SET Num_NodoA = Num_Gruppo");
    c.intPrimoGruppo = 33;
    const RisultatoScarico secondo = DownZoneAnd(c);
    ASSERT_TRUE(secondo.ok);
    ASSERT_EQ(secondo.dati.size(), 224);
    for (int g = 0; g < 32; ++g) EXPECT_EQ(secondo.dati.at(7 * g), char(33 + g));
    c.intPrimoGruppo = 1;
    const RisultatoScarico primo = DownZoneAnd(c);
    EXPECT_EQ(primo.dati.at(0), char(1));

    esegui("UPDATE Gruppi_And SET Num_NodoA = 0");
    // Both frames joined, 448 bytes. Records are matched to groups in order of group number, not
    // of row, so all 64 markers return to their own group despite the swap.
    ASSERT_TRUE(UpZoneAnd(c, primo.dati + secondo.dati).ok);
    EXPECT_EQ(valore("SELECT count(*) FROM Gruppi_And WHERE Num_NodoA = Num_Gruppo").toInt(), 64);
    c.intPrimoGruppo = 65;
    EXPECT_FALSE(DownZoneAnd(c).ok);
}

TEST_F(ZoneAndTest, RepliesOfAnyOtherLengthAreRefused)
{
    ContestoCodec c = impianto("Dorvmini");
    const QByteArray prima = file(), primaRegistro = registro();
    // Only the full 224 bytes suit this table: lengths one byte off, a partial record and an empty
    // reply are refused as well.
    for (int n : {0, 3, 223, 225, 228, 448})  // 448: two frames, but a Dorvmini table holds 32 groups
        EXPECT_FALSE(UpZoneAnd(c, QByteArray(n, '\x01')).ok) << n;
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(registro(), primaRegistro);
    // With a group missing, no shortened frame is built.
    esegui("DELETE FROM Gruppi_And WHERE Num_Gruppo = 32");
    EXPECT_FALSE(DownZoneAnd(c).ok);
    EXPECT_EQ(righeLog("Carico.UpZoneAnd"), 6);
}

// --- times and cycles

class TempiCicliTest : public CodecTest {
protected:
    ContestoCodec c;
    // Each column gets values of its own, so a byte in the wrong place changes the frame. Tempo_O
    // starts at 101 and OffRonda to Reset run from 11 to 18 with a 0 and a 1 among them.
    void SetUp() override
    {
        CodecTest::SetUp();
        c = impianto("Dorvmaxim");
        esegui("UPDATE Settori SET AllGenerale = 30 * Num_Settore, AllIncendio = 1, AllTecno = 2, Tempo_E = Num_Settore, "
               "Tempo_O = 100 + Num_Settore");
        esegui("UPDATE Centrale SET OffRonda = 11, Ronda1 = 12, CicliFurto = 0, CicliSabotaggio = 14, CicliPanico = 15, "
               "CicliIncendio = 16, CicliTecno = 17, CicliTeleS = 18, Reset = 1");
    }
};

TEST_F(TempiCicliTest, LengthFollowsTheSectorCount)
{
    for (int n : {24, 12, 0}) {
        esegui("UPDATE Centrale SET Max_Settori = ?", {n});
        const RisultatoScarico giu = DownTempiCicli(c);
        ASSERT_TRUE(giu.ok);
        // One count byte, five bytes for each sector and nine for the installation: 130, 70 and 10
        // bytes.
        ASSERT_EQ(giu.dati.size(), 5 * n + 10);
        EXPECT_EQ(giu.dati.at(0), char(n));
        EXPECT_EQ(giu.dati.right(9), H("0B 0C 00 0E 0F 10 11 12 01"));
    }
    esegui("UPDATE Centrale SET Max_Settori = 2");
    // Sector 1 is 03 01 02 01 65: 30 seconds as 3 tens, then 1, 2, 1 and 101. Sector 2 follows
    // with 60 seconds as 6.
    EXPECT_EQ(DownTempiCicli(c).dati, H("02 03 01 02 01 65 06 01 02 02 66 0B 0C 00 0E 0F 10 11 12 01"));
}

TEST_F(TempiCicliTest, GeneralAlarmTravelsInTensOfSeconds)
{
    esegui("UPDATE Centrale SET Max_Settori = 1");
    struct Caso {
        int secondi, filo, ritorno;
    } casi[] = {{540, 54, 540}, {25, 2, 20}, {35, 4, 40}, {30, 3, 30}, {2549, 255, 2550}, {0, 0, 0}};
    // Halves round to the even ten: 25 gives 2 and 35 gives 4. The seconds come back as tens, so
    // 2549 travels as 255 and returns as 2550.
    for (const Caso& k : casi) {
        esegui("UPDATE Settori SET AllGenerale = ? WHERE Num_Settore = 1", {k.secondi});
        const RisultatoScarico giu = DownTempiCicli(c);
        ASSERT_TRUE(giu.ok) << k.secondi;
        EXPECT_EQ(static_cast<unsigned char>(giu.dati.at(1)), k.filo) << k.secondi;
        ASSERT_TRUE(UpTempiCicli(c, giu.dati).ok);
        EXPECT_EQ(valore("SELECT AllGenerale FROM Settori WHERE Num_Settore = 1").toInt(), k.ritorno);
    }
    // 255.5 rounds to 256, one more than a byte holds, so the build is refused.
    esegui("UPDATE Settori SET AllGenerale = 2555 WHERE Num_Settore = 1");
    EXPECT_FALSE(DownTempiCicli(c).ok);
    // A Null is refused too, not sent as 0.
    esegui("UPDATE Settori SET AllGenerale = 30, AllTecno = NULL WHERE Num_Settore = 1");
    EXPECT_FALSE(DownTempiCicli(c).ok);
}

TEST_F(TempiCicliTest, ReplyForFewerSectorsWritesThoseOnly)
{
    esegui("UPDATE Centrale SET Max_Settori = 12");
    // Built while the count is 12; the count then goes back to 24 and the times are cleared before
    // the upload.
    const QByteArray dodici = DownTempiCicli(c).dati;
    esegui("UPDATE Centrale SET Max_Settori = 24");
    esegui("UPDATE Settori SET Tempo_O = 0");
    const RisultatoCarico su = UpTempiCicli(c, dodici);
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(su.strDataCarico, timbro("UpTempCicl"));
    // In SQLite a comparison yields 0 or 1, so the sum counts the rows written.
    EXPECT_EQ(valore("SELECT sum(Tempo_O > 0) FROM Settori").toInt(), 12);
    EXPECT_EQ(valore("SELECT Tempo_O FROM Settori WHERE Num_Settore = 12").toInt(), 112);
    // Unlike UpSettori, this upload leaves the sector count alone.
    EXPECT_EQ(valore("SELECT Max_Settori FROM Centrale").toInt(), 24);
    EXPECT_EQ(valore("SELECT CicliTeleS FROM Centrale").toInt(), 18);

    const QByteArray prima = file();
    EXPECT_FALSE(UpTempiCicli(c, dodici.left(69)).ok);  // the Centrale bytes one short
    EXPECT_FALSE(UpTempiCicli(c, QByteArray()).ok);
    // 201 bytes exceed the 135 that 25 sectors need, so the sector count is the reason for the
    // refusal, not the length.
    EXPECT_FALSE(UpTempiCicli(c, H("19") + QByteArray(200, '\0')).ok);  // 25 sectors, 24 rows
    EXPECT_EQ(file(), prima);
}

// --- inserters and partialisers

class DispositiviTest : public CodecTest {
protected:
    ContestoCodec c;
    void SetUp() override
    {
        CodecTest::SetUp();
        c = impianto("Dorvmaxim");
    }
};

TEST_F(DispositiviTest, InsertersOfALine)
{
    c.strSeriale = "2";
    const RisultatoScarico vuota = DownInseritori(c);
    ASSERT_TRUE(vuota.ok);
    EXPECT_EQ(vuota.dati, H("02 00"));
    // Stored in reverse node order: they travel in node order.
    esegui("INSERT INTO Inseritori (Seriale, Nodo, Settori, Associato) VALUES (2, 27, 16777215, 0)");
    esegui("INSERT INTO Inseritori (Seriale, Nodo, Settori, Associato) VALUES (2, 24, 1, 0)");
    esegui("INSERT INTO Inseritori (Seriale, Nodo, Settori) VALUES (1, 25, 7)");
    const RisultatoScarico giu = DownInseritori(c);
    ASSERT_TRUE(giu.ok);
    // Line, count, then five bytes for each inserter: the node and the sector mask in four bytes,
    // high byte first. 0x18 is node 24 and 0x1B node 27.
    EXPECT_EQ(giu.dati, H("02 02 18 00 00 00 01 1B 00 FF FF FF"));

    // Reply: node 27 updated, node 30 added, node 24 not listed.
    const RisultatoCarico su = UpInseritori(c, H("02 02 1B 1A 00 00 0F FF 1E 05 77 00 00 03 EE"));
    // Records in a reply have six bytes, with the version after the node. The high byte 77 of the
    // second mask is ignored, and so is the surplus EE at the end.
    ASSERT_TRUE(su.ok) << su.errore.toStdString();
    EXPECT_EQ(su.strDataCarico, timbro("UpInse2"));
    // The version byte is split into two halves: 1A gives 1.10 and 05 gives 0.5. The mask 0F FF is
    // 4095.
    EXPECT_EQ(valore("SELECT Settori || ' ' || Versione FROM Inseritori WHERE Seriale = 2 AND Nodo = 27").toString(), "4095 1.10");
    EXPECT_EQ(valore("SELECT Settori || ' ' || Versione FROM Inseritori WHERE Seriale = 2 AND Nodo = 30").toString(), "3 0.5");
    // A node the reply leaves out keeps its row; nothing is deleted.
    EXPECT_EQ(valore("SELECT Settori FROM Inseritori WHERE Seriale = 2 AND Nodo = 24").toInt(), 1);
    EXPECT_EQ(valore("SELECT count(*) FROM Inseritori").toInt(), 4);
    EXPECT_TRUE(UpInseritori(c, H("02 00")).ok);

    const QByteArray prima = file();
    // In turn: another line, no count byte, a record one byte short, a node that is no inserter's,
    // and nine records (54 = 9 × 6) that all name node 24.
    const QByteArray rifiuti[] = {H("03 00"), H("02"), H("02 01 1B 1A 00 00 0F"), H("02 01 05 1A 00 00 0F FF"),
                                  H("02 09") + QByteArray(54, '\x18')};
    for (const QByteArray& r : rifiuti) EXPECT_FALSE(UpInseritori(c, r).ok) << r.toHex().toStdString();
    EXPECT_EQ(file(), prima);
    // Counting the array keeps the expected entries in step when a case is added.
    EXPECT_EQ(righeLog("Carico.UpInseritori"), int(std::size(rifiuti)));
}

TEST_F(DispositiviTest, PartialisersOfALine)
{
    c.strSeriale = "1";
    EXPECT_EQ(DownParzializzatori(c).dati, H("01 00"));
    esegui("INSERT INTO Parzializzatori (Seriale, Nodo, AssIns, Stato1, Settori) VALUES (1, 32, 19, 1, 3)");
    const RisultatoScarico giu = DownParzializzatori(c);
    ASSERT_TRUE(giu.ok);
    EXPECT_EQ(giu.dati, H("01 01 20 13 01 00 00 00 00 03"));

    // Nine bytes for each partialiser: node, version, AssIns, Stato1, two bytes that are ignored
    // (AA BB in the second) and a mask of three.
    const QByteArray risposta = H("01 02 20 21 00 01 00 00 FF FF FF 23 10 14 00 AA BB 00 00 01");
    const RisultatoCarico su = UpParzializzatori(c, risposta);
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(su.strDataCarico, timbro("UpParz1"));
    EXPECT_EQ(colonna("SELECT AssIns || '/' || Stato1 || '/' || Settori || '/' || Versione FROM Parzializzatori ORDER BY Nodo"),
              (QVariantList{"0/1/16777215/2.1", "20/0/1/1.0"}));
    EXPECT_FALSE(UpParzializzatori(c, H("03 00")).ok);
    // 45 is 5 × 9, so the length is right and the refusal comes from the records.
    EXPECT_FALSE(UpParzializzatori(c, H("01 05") + QByteArray(45, '\x20')).ok);  // five partialisers on a line

    // A single Null column stops the frame for the whole line, and the failure is logged.
    esegui("UPDATE Parzializzatori SET AssIns = NULL WHERE Nodo = 35");
    EXPECT_FALSE(DownParzializzatori(c).ok);
    EXPECT_EQ(righeLog("Scarico.DownParzializzatori"), 1);
}

// A round trip through the panel, whose replies carry the version and reserved bytes.
TEST_F(DispositiviTest, RoundTripsLeaveTheLineAsItWas)
{
    c.strSeriale = "3";
    // The stored version 1.2 equals the byte 12 put into the replies below; with any other the
    // final comparison would fail.
    esegui("INSERT INTO Inseritori (Seriale, Nodo, Settori, Versione) VALUES (3, 24, 5, '1.2'), (3, 31, 16777215, '1.2')");
    esegui("INSERT INTO Parzializzatori (Seriale, Nodo, AssIns, Stato1, Settori, Versione) VALUES (3, 35, 55, 0, 65536, '1.2')");
    const QStringList prima = righe({"Inseritori", "Parzializzatori"});
    const QByteArray ins = DownInseritori(c).dati;
    QByteArray rispIns = ins.left(2);
    // Turns the frame sent into a reply by putting the version after each node, so five bytes
    // become six.
    for (int k = 0; k < ins.at(1); ++k) rispIns += ins.mid(2 + 5 * k, 1) + H("12") + ins.mid(3 + 5 * k, 4);
    ASSERT_TRUE(UpInseritori(c, rispIns).ok);
    const QByteArray parz = DownParzializzatori(c).dati;
    QByteArray rispParz = parz.left(2);
    // The same for partialisers, where eight bytes become nine.
    for (int k = 0; k < parz.at(1); ++k) rispParz += parz.mid(2 + 8 * k, 1) + H("12") + parz.mid(3 + 8 * k, 7);
    ASSERT_TRUE(UpParzializzatori(c, rispParz).ok);
    EXPECT_EQ(righe({"Inseritori", "Parzializzatori"}), prima);
}

// --- keypads

TEST_F(DispositiviTest, OneKeypadAtATime)
{
    // A keypad is addressed by line and node together; the download needs its row to exist, while
    // the upload below adds a missing one.
    c.strSeriale = "1";
    c.intNodo = 18;
    EXPECT_FALSE(DownTastiere(c).ok);  // no row yet
    EXPECT_EQ(righeLog("Scarico.DownTastiere"), 1);
    esegui("INSERT INTO Tastiere (Num_Seriale, Num_Nodo, Buzzer, Settori, Versione) VALUES (1, 18, 5, 5, '')");
    const RisultatoScarico giu = DownTastiere(c);
    ASSERT_TRUE(giu.ok);
    EXPECT_EQ(giu.dati, H("01 12 05 00 00 00 05"));

    const RisultatoCarico su = UpTastiere(c, H("01 12 21 03 99 80 00 01 77"));
    ASSERT_TRUE(su.ok);
    // 21 is version 2.1 and 80 00 01 the mask 8388609; the 99 before it and the 77 at the end are
    // ignored.
    EXPECT_EQ(valore("SELECT Buzzer || '/' || Settori || '/' || Versione FROM Tastiere").toString(), "3/8388609/2.1");
    EXPECT_EQ(su.strDataCarico, timbro("UpTastiere1"));

    const QByteArray prima = file();
    // The reply must repeat the line and node asked for; an answer from another keypad writes
    // nothing.
    EXPECT_FALSE(UpTastiere(c, H("01 13 21 03 00 00 00 01")).ok);  // node 19
    EXPECT_FALSE(UpTastiere(c, H("02 12 21 03 00 00 00 01")).ok);  // line 2
    EXPECT_FALSE(UpTastiere(c, H("01 12 21 03 00 00 00")).ok);     // short
    EXPECT_EQ(file(), prima);

    // Every keypad of line 2: a missing row is added, the line's stamp holds the last one.
    c.strSeriale = "2";
    for (int nodo : {16, 23}) {
        c.intNodo = nodo;
        const RisultatoCarico r = UpTastiere(c, B({2, nodo, 0x10, 1, 0, 0, 0, 1}));
        ASSERT_TRUE(r.ok);
        // The stamp is named after the line alone, so each keypad overwrites that of the one
        // before.
        EXPECT_EQ(timbro("UpTastiere2"), r.strDataCarico);
    }
    EXPECT_EQ(valore("SELECT count(*) FROM Tastiere WHERE Num_Seriale = 2").toInt(), 2);
}

}  // namespace
