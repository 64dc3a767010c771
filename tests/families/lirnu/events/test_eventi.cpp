// The event texts, device labels and grid rows of `Lirnu` and `Tuvio` events, with the holders they name.

#include "support/Decodifica.h"

#include "events/EventoRec.h"
#include "families/lirnu/events/EventiLirnu.h"

using namespace decodtest;

namespace {

// One installation code per model. Each gets its own database in SetUp, so the tests can compare
// how the four models read the same event.
const QString kLirnaEventi = "00000071", kLirneEventi = "00000072", kLirni = "00000073", kTuvioEventi = "00000074";

class EventiLirnu : public DecodificaTest {
protected:
    void SetUp() override
    {
        // The base class has to be set up before installations can be created in it.
        DecodificaTest::SetUp();
        for (const auto& [c, m] : {std::pair{kLirnaEventi, "Lirna"}, {kLirneEventi, "Lirne"}, {kLirni, "Lirni"}, {kTuvioEventi, "Tuvio"}}) {
            impianto(c, m);
            // The version row is replaced so that all four installations count as new firmware.
            // Tests of the old one clear intVersioneNota in a copy.
            esegui(c, "DELETE FROM Nodo_IO WHERE Indirizzo = 'V'");
            esegui(c, "INSERT INTO Nodo_IO (Indirizzo, Versione) VALUES ('V', '1.30')");
            // The zones cover the address forms the labels tell apart: the central unit 0,
            // expansion 1 and the lines A and B. Zone 9 lies outside the usual eight.
            zonaIndirizzo(c, "0", 3, " Porta ");
            zonaIndirizzo(c, "0", 5, "Cinque");
            zonaIndirizzo(c, "1", 3, "Remota");
            zonaIndirizzo(c, "A", 4, "Tastiera");
            zonaIndirizzo(c, "A", 5, "Linea A");
            zonaIndirizzo(c, "B", 9, "Nove");
        }
        // 13 and 14 are left out here because they get unusual names below; 20 and 75 have no key
        // at all.
        for (int i : {0, 1, 2, 3, 4, 6, 9, 10, 12}) {
            chiave(kLirnaEventi, i, "P" + QString::number(i));
            chiave(kLirneEventi, i, "P" + QString::number(i));
        }
        // A null name and a name starting with a zero character are both unusable: the holder text
        // then falls back to the bare code.
        chiave(kLirneEventi, 13, QVariant());
        chiave(kLirneEventi, 14, QString(QChar(0)) + "x");
        // On Tuvio the key's number and its code differ: code 40 sits at number 140. A lookup that
        // mixed up the two would find nothing.
        for (int c : {0, 1, 2, 5, 40, 64, 70, 144, 154, 131}) chiave(kTuvioEventi, c + 100, "N" + QString::number(c) + "  ", c);
        // The data is loaded last because it has to reflect the keys and zones just written.
        lirna = dati(kLirnaEventi);
        lirne = dati(kLirneEventi);
        lirni = dati(kLirni);
        tuvio = dati(kTuvioEventi);
    }
    static DatiImpianto senzaVersione(DatiImpianto d)
    {
        // d is passed by value, so the fixture's own data keeps its version.
        d.intVersioneNota = 0;
        return d;
    }
    // Every event gets operator 12 and no sectors, so the expected texts share one holder and one
    // sector tail unless a test changes them.
    static EventoRec E(Numero tipo, Numero tipologia = {}, Numero zona = {}, Numero seriale = {})
    {
        EventoRec e;
        e.tipo = tipo;
        e.tipologia = tipologia;
        e.zona = zona;
        e.seriale = seriale;
        e.opMaster = 12;
        e.settori = 0;
        return e;
    }
    static QString testo(const DatiImpianto& d, const EventoRec& e)
    {
        QString t;
        // The decoder adds to the text it is given, so t starts empty to yield the event's words
        // alone.
        eventi::Tipo_Evento(d, e, t);
        return t;
    }
    DatiImpianto lirna, lirne, lirni, tuvio;
};

// The tail for a sector value of 0 on the Lirnu models. Tuvio lists eight places instead.
const QString kCoda = " S1 OFF S2 OFF S3 OFF";

TEST_F(EventiLirnu, HolderTextsOfEachModel)
{
    EXPECT_EQ(lirna.intVersioneNota, 1);
    const auto h = [](const DatiImpianto& d, const QString& op) { return eventi::Scrivi_OperLirnu(d, op); };
    // Numbered codes start after 10 on this model: 12 gives n.2 and 20 gives n.10, the latter
    // without a key. 75 is beyond them and stays as it is.
    const std::vector<std::pair<QString, QString>> lirnaCasi = {
        {"0", t(42)}, {"1", t(424)}, {"2", t(969) + " 2"}, {"6", t(969) + " 6"}, {"9", t(622)}, {"10", t(784)},
        {"12", t(537) + " n.2"}, {"20", t(537) + " n.10"}, {"75", "75"}};
    for (const auto& [op, x] : lirnaCasi) EXPECT_EQ(h(lirna, op), x) << op.toStdString();
    // Here numbering starts one lower, so 10 is n.1 and 20 is n.11. "20abc" gives the same as
    // "20", since only the leading digits are read.
    const std::vector<std::pair<QString, QString>> lirneCasi = {
        {"0", t(784)}, {"1", t(424)}, {"2", t(386)}, {"3", t(42)}, {"4", t(91)}, {"6", t(25) + " 6"},
        {"9", t(622)}, {"10", t(537) + " n.1"}, {"13", "13"}, {"14", "14"}, {"20", t(537) + " n.11"}, {"75", "75"},
        {"20abc", t(537) + " n.11"}};
    for (const auto& [op, x] : lirneCasi) EXPECT_EQ(h(lirne, op), x) << op.toStdString();
    // Without a known version a code that has no key is not numbered and stays as written.
    EXPECT_EQ(h(senzaVersione(lirne), "20"), "20");
    // A code with a key may use its number: 131 sits at 231, and 231 - 10 gives n.221. From 128
    // upwards a code without a key can name a zone of the central unit, so 133 is zone 5 and 134
    // is zone 6, which has no description. 137 would be zone 9 and stays bare. 131 would be zone
    // 3, but its key comes first.
    const std::vector<std::pair<QString, QString>> tuvioCasi = {
        {"0", t(784)}, {"1", t(42)}, {"2", t(424)}, {"5", t(969) + " N5  "}, {"40", t(537) + " N40  "},
        {"64", t(622)}, {"70", t(537) + " 170"}, {"144", t(92)}, {"154", t(629)}, {"131", t(537) + " n.221"},
        {"20", t(537) + " n.10"}, {"133", "UC0-05 Cinque"}, {"134", "UC0-06"}, {"137", "137"}};
    for (const auto& [op, x] : tuvioCasi) EXPECT_EQ(h(tuvio, op), x) << op.toStdString();
    EXPECT_EQ(h(senzaVersione(tuvio), "20"), "20");
}

TEST_F(EventiLirnu, ArmingSubTypesWithHolderAndSectorTail)
{
    const QString p12 = " " + t(537) + " n.2";  // key 12 of the `Lirna` table
    const QString coda = " " + t(326) + " _ _ _ _ _ _ _ _";
    // Each row holds a sub-type, the words Tuvio adds and the words the other models add. An empty
    // last column means that only the holder and the tail remain.
    const std::vector<std::tuple<int, QString, QString>> casi = {
        {0, "", ""},
        {1, " " + t(770), " " + t(770)},
        {2, " " + t(358), " " + t(358) + " " + t(350)},
        {3, " " + t(647) + " " + t(267), " " + t(647) + " " + t(267)},
        {4, " " + t(254), " " + t(254)},
        {5, "", ""},
        {6, " " + t(657), " " + t(657)},
        {7, " 62 " + t(45), ""},
        {8, " 62 " + t(116), ""},
        {9, " " + t(802), " " + t(802)},
        {10, " " + t(938), " " + t(938)},
        {11, "", ""},
        {12, " " + t(124) + " " + t(766), " " + t(124) + " " + t(766)},
        {13, " " + t(179) + " " + t(766), " " + t(179) + " " + t(766)},
        {14, " " + t(124) + " " + t(92), " " + t(124) + " " + t(92)},
        {15, " " + t(179) + " " + t(92), " " + t(179) + " " + t(92)},
        {16, " " + t(619), ""},
        {17, " " + t(629) + " " + t(4), ""},
        {18, " " + t(629) + " " + t(739), ""},
        {19, " " + t(92) + " " + t(4), ""},
        {20, " " + t(92) + " " + t(739), ""},
        {21, " " + t(4) + " " + t(1) + " " + t(245) + " " + t(27), ""},
        {22, " " + t(739) + " " + t(1) + " " + t(245) + " " + t(27), ""},
        {23, " " + t(4) + " OFF " + t(326) + " " + t(245) + " " + t(1002), ""},
        {24, " " + t(739) + " OFF " + t(326) + " " + t(245) + " " + t(1002), ""},
        {30, " 30", ""},
    };
    const QString pTuvio = " " + t(537) + " n.2";  // no key of code 12: a numbered code
    for (const auto& [sub, tuvioParole, altre] : casi) {
        // Sub-type 0 names no holder. For the rest, operator 12 becomes n.2 on both models,
        // through a key on Lirna and by plain counting on Tuvio.
        const QString holderT = sub == 0 ? "" : pTuvio, holderA = sub == 0 ? "" : p12;
        EXPECT_EQ(testo(tuvio, E(0, sub)), tuvioParole + holderT + coda) << sub;
        EXPECT_EQ(testo(lirna, E(0, sub)), altre + holderA + kCoda) << sub;
    }
    // Without a version the words of sub-type 10 disappear, while the holder stays because it
    // rests on a key.
    EXPECT_EQ(testo(senzaVersione(lirna), E(0, 10)), p12 + kCoda);  // the key is found all the same
    EventoRec s = E(1);
    // 5 sets bits 0 and 2, that is sectors 1 and 3. In the Lirnu tail a sector that is on has an
    // extra blank before it, and the expected text has to keep it.
    s.settori = 5;
    EXPECT_EQ(testo(lirne, s), " " + t(376) + "  S1 ON S2 OFF  S3 ON");
    EXPECT_EQ(testo(tuvio, s), " " + t(376) + " " + t(326) + " 1 _ 3 _ _ _ _ _");
}

TEST_F(EventiLirnu, OtherTypesAndTheHolderOfCodes)
{
    EXPECT_EQ(testo(lirne, E(2)), " " + t(480) + " " + t(267) + kCoda);
    EXPECT_EQ(testo(lirne, E(4)), " " + t(606) + kCoda);
    EXPECT_EQ(testo(lirne, E(5)), " " + t(605) + kCoda);
    // Tuvio words these two types differently from Lirne. Comparing five characters covers the
    // blank and a word of four letters.
    EXPECT_EQ(testo(tuvio, E(4)).left(5), " " + t(464));
    EXPECT_EQ(testo(tuvio, E(5)).left(5), " " + t(356));
    EXPECT_EQ(testo(lirne, E(6)), " " + t(355) + kCoda);
    EXPECT_EQ(testo(lirne, E(7)), " " + t(354) + kCoda);
    // Types 12 and 13 end with the holder and have no sector tail. Operator 12 is n.3 here because
    // Lirne counts from 9.
    EXPECT_EQ(testo(lirne, E(12)), " " + t(647) + " " + t(267) + " " + t(537) + " n.3");
    EXPECT_EQ(testo(lirne, E(13)), " " + t(693) + " " + t(267) + " " + t(537) + " n.3");
    EXPECT_EQ(testo(tuvio, E(15)), " " + t(118) + " " + t(613));
    EXPECT_EQ(testo(tuvio, E(16)), " " + t(720) + " " + t(613));
    // Types without words give no text at all, not even the tail. 15 and 16 are among them here
    // but have words on Tuvio.
    for (int tipo : {9, 10, 11, 14, 15, 16, 17, 31}) EXPECT_EQ(testo(lirne, E(tipo)), "") << tipo;
    EXPECT_EQ(testo(lirne, E({})), "");
    EventoRec senzaOp = E(12);
    // An event without an operator keeps its words and simply loses the holder.
    senzaOp.opMaster.reset();
    EXPECT_EQ(testo(lirne, senzaOp), " " + t(647) + " " + t(267));
    EXPECT_EQ(righeLog("FrmEventi.Tipo_Evento"), 1);
}

TEST_F(EventiLirnu, TamperCodesOfEachLayout)
{
    const QString coda = " " + t(326) + " _ _ _ _ _ _ _ _";
    // On Tuvio one number tells both the fault and the board, in runs of four: 8 to 11 are boards
    // 1 to 4 for one fault and 12 to 15 the same boards for another. Codes without words still get
    // the sector tail.
    const std::vector<std::pair<int, QString>> tuvioCasi = {
        {0, " " + t(480) + " " + t(100)}, {1, " " + t(594) + " " + t(100)}, {2, " " + t(780)},
        {3, " " + t(387) + " " + t(537)}, {6, " " + t(480) + " " + t(783) + " " + t(930)},
        {7, " " + t(594) + " 2 " + t(100)}, {8, " " + t(480) + " " + t(735) + " 1 "},
        {11, " " + t(480) + " " + t(735) + " 4 "}, {12, " " + t(594) + " " + t(735) + " 1 "},
        {15, " " + t(594) + " " + t(735) + " 4 "}, {16, " " + t(480) + " " + t(439) + " 1 "},
        {20, " " + t(480) + " " + t(554) + " 1 "}, {26, " " + t(480) + " BUS " + t(439) + " 3 "},
        {28, " " + t(480) + " BUS " + t(554) + " 1 "}, {35, " " + t(480) + " BUS " + t(735) + " 4 "},
        {36, " " + t(480) + " UR1Z " + t(735) + " 1 "}, {39, " " + t(480) + " UR1Z " + t(735) + " 4 "},
        {4, ""}, {5, ""}, {40, ""}};
    for (const auto& [z, x] : tuvioCasi) {
        EXPECT_EQ(testo(tuvio, E(3, {}, z)), x + coda) << z;
        // The firmware version makes no difference to the Tuvio codes, unlike those of the other
        // models below.
        EXPECT_EQ(testo(senzaVersione(tuvio), E(3, {}, z)), x + coda) << z;
    }
    // The number holds two halves: 48 is 0x30, device 3 with fault 0, and 73 is 0x49, device 4
    // with fault 9. In 171, which is 0xAB, device 10 has fault 11, and 11 - 9 gives the 2 in the
    // text.
    const std::vector<std::pair<int, QString>> lirnaCasi = {
        {0, " " + t(480) + " " + t(100)}, {9, " " + t(594) + " " + t(100)}, {10, " " + t(780)},
        {11, " " + t(387) + " " + t(537)}, {12, " " + t(480) + " " + t(639)},
        {14, " " + t(480) + " " + t(783) + " " + t(930)}, {15, " " + t(594) + " 2 " + t(100)},
        {48, " " + t(480) + " " + t(735) + " 3 "}, {73, " " + t(594) + " " + t(735) + " 4 "},
        {171, " " + t(480) + " " + t(439) + " 2 "}, {189, " " + t(480) + " " + t(554) + " 4 "},
        {226, " " + t(480) + " BUS " + t(439) + " 3 "}, {228, " " + t(480) + " BUS " + t(554) + " 1 "},
        {235, " " + t(480) + " BUS " + t(735) + " 4 "}, {13, ""}, {17, ""}};
    for (const auto& [z, x] : lirnaCasi) EXPECT_EQ(testo(lirna, E(3, {}, z)), x + kCoda) << z;
    // On old firmware the same number gets one general text without a board.
    EXPECT_EQ(testo(senzaVersione(lirna), E(3, {}, 48)), " " + t(480) + " " + t(784) + kCoda);
    EXPECT_EQ(testo(senzaVersione(lirne), E(3, {}, 0, 14)), " " + t(480) + " " + t(784) + kCoda);
    // The two halves arrive apart, as serial and zone: 14 and 2 here are the 226 of the table
    // above. The spacing differs between the two layouts, so the strings cannot be shared.
    const std::vector<std::tuple<int, int, QString>> lirneCasi = {
        {0, 0, " " + t(480) + " " + t(100)}, {0, 9, " " + t(594) + " " + t(100)}, {0, 10, " " + t(780)},
        {0, 11, " " + t(387) + " " + t(537)}, {0, 12, " " + t(480) + " " + t(639)},
        {0, 14, " " + t(480) + " " + t(783) + " " + t(930)}, {0, 13, ""},
        {3, 0, " " + t(480) + " " + t(735) + " 3"}, {4, 9, " " + t(594) + " " + t(735) + " 4"}, {2, 5, ""},
        {10, 9, " " + t(480) + " " + t(439) + " 0"}, {11, 12, " " + t(480) + " " + t(554) + " 3"},
        {14, 2, " " + t(480) + " BUS " + t(439) + "3"}, {14, 4, " " + t(480) + " BUS " + t(554) + "1"},
        {14, 11, " " + t(480) + " BUS " + t(735) + "4"}, {14, 12, " " + t(480) + " BUS"}, {5, 0, ""}};
    for (const auto& [s, z, x] : lirneCasi) EXPECT_EQ(testo(lirni, E(3, {}, z, s)), x + kCoda) << s << "/" << z;
}

TEST_F(EventiLirnu, DiagnosticSubTypes)
{
    // From 8 to 15 two faults alternate, even numbers for one and odd for the other, so 8 and 9
    // are both board 1 and 14 and 15 both board 4. From 16 on each fault has four numbers in a
    // row.
    const std::vector<std::pair<int, QString>> casi = {
        {0, " " + t(598) + " " + t(100)}, {1, " " + t(599) + " " + t(100)}, {2, " " + t(600) + " " + t(100)},
        {3, " " + t(595) + " " + t(100)}, {4, " " + t(596) + " " + t(100)}, {5, " " + t(772)},
        {6, " " + t(596) + " " + t(773)}, {7, " " + t(416) + " " + t(773)}, {8, " " + t(595) + " " + t(735) + " 1"},
        {14, " " + t(595) + " " + t(735) + " 4"}, {9, " " + t(774) + " " + t(735) + " 1"},
        {15, " " + t(774) + " " + t(735) + " 4"}, {16, " " + t(596) + " " + t(735) + " 1"},
        {19, " " + t(596) + " " + t(735) + " 4"}, {20, " " + t(416) + " " + t(735) + " 1"},
        {23, " " + t(416) + " " + t(735) + " 4"}, {24, " " + t(776) + " " + t(359)}, {25, " " + t(776) + " " + t(441)},
        {26, " " + t(482)}, {27, " " + t(775)}, {28, " " + t(416)}, {29, " " + t(469) + " " + t(100)},
        {30, " " + t(401) + " " + t(778) + " EXP1"}, {33, " " + t(401) + " " + t(778) + " EXP4"},
        {34, t(117) + " " + t(269) + ": 34"}};
    for (const auto& [sub, x] : casi) EXPECT_EQ(testo(tuvio, E(8, sub)), x) << sub;
    QString prima = "prima";
    eventi::Tipo_Evento(lirne, E(8, 40), prima);
    // An unknown sub-type replaces the text collected so far, whereas a known one is added after
    // it, as the next call shows.
    EXPECT_EQ(prima, t(117) + " " + t(269) + ": 40");
    prima = "prima";
    eventi::Tipo_Evento(lirne, E(8, 5), prima);
    EXPECT_EQ(prima, "prima " + t(772));
}

TEST_F(EventiLirnu, DeviceLabelsAddressesAndDescriptions)
{
    const auto riga = [](const DatiImpianto& d, EventoRec e) {
        e.dataeOra = QDateTime(QDate(2006, 3, 7), QTime(9, 5));
        // The first three columns are dropped: the two filled from the date and the row number.
        // What remains is the device label and the description with the event text.
        return eventi::GetRecordEventiLirnu(d, e, 0).section('\t', 3);
    };
    // With no description the second column still starts with the separating blank. It ends in a
    // blank too, so the tail is appended without its own.
    const QString p = "\t " + t(376) + " ";
    EXPECT_EQ(riga(lirne, E(1, {}, 3, 1)), "UR1-03\tRemota " + t(376) + kCoda);
    EXPECT_EQ(riga(lirne, E(1, {}, 5, 0)), "UC0-05\tCinque " + t(376) + kCoda);
    EXPECT_EQ(riga(lirne, E(1, {}, 4, 10)), "DK2-A4\tTastiera " + t(376) + kCoda);
    // Zone 9 has no label of the usual form and shows its bare number, but its description is
    // still found.
    EXPECT_EQ(riga(lirne, E(1, {}, 9, 11)), "9\tNove " + t(376) + kCoda);
    EXPECT_EQ(riga(lirni, E(1, {}, 9, 7)), "9" + p + kCoda.mid(1));
    // Lirna and Tuvio put board and zone in one number: 195 is 0xC3, which matches no board and is
    // shown in hex. 19 is 0x13, board 1 and zone 3, and its label keeps both digits.
    EXPECT_EQ(riga(lirna, E(1, {}, 195)), "C3" + p + kCoda.mid(1));
    EXPECT_EQ(riga(lirna, E(1, {}, 19)), "UR1-13\tRemota " + t(376) + kCoda);
    EXPECT_EQ(riga(lirna, E(1, {}, 5)), "UC-05\tCinque " + t(376) + kCoda);
    EXPECT_EQ(riga(tuvio, E(2, {}, 165)), "DK3-A5\tLinea A " + t(480) + " " + t(267) + " " + t(326) + " _ _ _ _ _ _ _ _");
    EXPECT_EQ(riga(tuvio, E(9, {}, 37)), "25\t ");
    // For these types the number counts outputs: 0 to 4 for the central unit, then four for each
    // expansion. So 2 is UC-3, 7 is the third output of EXP1 and 20 the last of EXP4; 21 is past
    // the end and has no label.
    EXPECT_EQ(riga(tuvio, E(15, {}, 7)), "EXP1-3\t " + t(118) + " " + t(613));
    EXPECT_EQ(riga(tuvio, E(15, {}, 2)), "UC-3\t " + t(118) + " " + t(613));
    EXPECT_EQ(riga(tuvio, E(16, {}, 20)), "EXP4-4\t " + t(720) + " " + t(613));
    EXPECT_EQ(riga(tuvio, E(16, {}, 21)), "\t " + t(720) + " " + t(613));
    EXPECT_EQ(riga(lirna, E(15, {}, 7)), "\t ");
    EXPECT_EQ(riga(lirna, E(16, {}, 26)), "1A\t ");
    // In tamper and diagnostic events the zone field is not a zone, so no label or description may
    // be looked up, even though 1 and 2 look like a valid address.
    EXPECT_EQ(riga(lirne, E(3, {}, 2, 1)), "\t " + kCoda.mid(1));
    EXPECT_EQ(riga(lirne, E(8, 5, 2, 1)), "\t " + t(772));
    EventoRec e = E(1, {}, 3, 1);
    // Without a date the first two columns stay empty but keep their tabs, so the row number does
    // not move.
    EXPECT_EQ(eventi::GetRecordEventiLirnu(lirne, e, 4), "\t\t4\tUR1-03\tRemota " + t(376) + kCoda);
}

}  // namespace
