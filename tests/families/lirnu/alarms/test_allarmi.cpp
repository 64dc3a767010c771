// The detail texts of stored `Lirnu` and `Tuvio` alarms, each read by its own installation's model.

#include "support/Decodifica.h"

#include "families/lirnu/alarms/AllarmiLirnu.h"

using namespace decodtest;

namespace {

// One installation for each model, since the same bytes give different texts depending on the
// model.
const QString kLirne = QStringLiteral("00000031"), kTuvio = QStringLiteral("00000032"), kLirna = QStringLiteral("00000033");

class AllarmiLirnu : public DecodificaTest {
protected:
    void SetUp() override
    {
        DecodificaTest::SetUp();
        for (const auto& [codice, modello] : {std::pair{kLirne, "Lirne"}, {kTuvio, "Tuvio"}, {kLirna, "Lirna"}}) {
            impianto(codice, modello);
            // The blanks around the name are stored on purpose: the expected texts hold it
            // trimmed, as in "UC0-05 Ingresso".
            zonaIndirizzo(codice, "0", 5, " Ingresso ");
            zonaIndirizzo(codice, "0", 3, "Porta");
            zonaIndirizzo(codice, "A", 9, "Nove");
        }
        // Keys 1 and 5 are left out, so 5 falls back to its number. Keys such as 0 and 9 do have
        // names, which shows that the model's fixed texts win over a stored name.
        for (int i : {0, 2, 3, 4, 6, 9, 10, 11}) {
            chiave(kLirne, i, "P" + QString::number(i));
            chiave(kLirna, i, "P" + QString::number(i));
        }
        chiave(kLirne, 7, QVariant());
        // The key number is the code plus 100, so a text can show which of the two it used: code
        // 70 gives "170", its key number.
        for (int c : {0, 1, 2, 5, 7, 40, 64, 70, 144, 154, 200}) chiave(kTuvio, c + 100, "N" + QString::number(c), c);
        chiave(kTuvio, 8, QVariant(), 8);
        lirne = dati(kLirne);
        tuvio = dati(kTuvio);
        lirna = dati(kLirna);
    }
    // Takes int so that values above 127, such as 0xA6, can be listed without a narrowing error;
    // the cast keeps their low eight bits.
    static QByteArray B(std::initializer_list<int> b)
    {
        QByteArray r;
        for (int x : b) r.append(char(x));
        return r;
    }
    DatiImpianto lirne, tuvio, lirna;
};

TEST_F(AllarmiLirnu, ZoneEventsNameBoardZoneAndDescription)
{
    // The low half of the first byte is the kind, so 0x81 still reads as kind 1. In 0x23 the high
    // half gives board 2 and the low half zone 3. Zone 3 of address 0 is called Porta, yet UR2-03
    // has no description: the board is part of the lookup. Zone 12 reads "012" because the 0 is
    // put in front whatever the number of digits.
    const std::vector<std::pair<QByteArray, QString>> casi = {
        {B({1, 0x05}), "UC0-05 Ingresso "}, {B({3, 0x23}), "UR2-03 "},   {B({4, 0xA6}), "DK3-A6 "},
        {B({5, 0xB1}), "KP1-B1 "},          {B({0x81, 0xA9}), "9 Nove "}, {B({1, 0x0C}), "UC0-012 "},
        {B({1, 0x71}), "1 "},               {B({1, 0xB9}), "9 "},
    };
    for (const auto& [r, atteso] : casi) EXPECT_EQ(allarmi::Ela_StrLirnu(r, lirne), atteso) << r.toHex().constData();
    // Kind 3 is a zone event of the `Lirnu` models only; kinds 6 and 7 of `Tuvio` only.
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({3, 0x05}), tuvio), " ");
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({6, 0x05}), tuvio), "UC0-05 Ingresso ");
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({7, 0x23}), tuvio), "UR2-03 ");
}

TEST_F(AllarmiLirnu, FixedTextsSectorsAndKeyOfTheLirnuLayout)
{
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({6, 0x05}), lirne), " " + t(593));
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({6 + 128, 0x15}), lirne), " " + t(670));
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({6, 0x04}), lirne), " ");
    // In 0x52 the high half is 5, binary 101, so sectors 1 and 3 are ON; the low half is key 2,
    // whose fixed text follows. The uneven blanks belong to the expected text.
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({7, 0x52}), lirne), " S1 ON S2 OFF  S3 ON " + t(386));
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({8, 0x05}), lirne), " S1 OFF S2 OFF S3 OFF 5");  // key 5 not stored
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({7, 0x27}), lirne), " S1 OFF  S2 ON S3 OFF 7");  // key 7 without holder
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({9, 13}), lirne), " " + t(373));
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({9, 12}), lirne), " ");
    // Kinds with no text give a single blank, not an empty string.
    for (int kind : {0, 2, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(allarmi::Ela_StrLirnu(B({kind, 0x13}), lirne), " ") << kind;
}

TEST_F(AllarmiLirnu, TuvioLayoutAreasUsersAndCentralZones)
{
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({8, 0x05}), tuvio), " " + t(593));
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({11, 13}), tuvio), " " + t(373));
    // The third byte is the area mask: 5 is binary 101, hence areas 1 and 3. The second byte
    // counts from 0 while the codes count from 1, so 6 names the holder of code 7. Likewise 130
    // becomes 131, which is zone 3, and 136 becomes 137, which is shown as a plain number.
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({9, 6, 5}), tuvio), " " + t(326) + " 1 _ 3 _ _ _ _ _ " + t(969) + " N7");
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({9, 130, 0x80}), tuvio), " " + t(326) + " _ _ _ _ _ _ _ 8 UC0-03 Porta");
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({9, 131, 0}), tuvio), " " + t(326) + " _ _ _ _ _ _ _ _ UC0-04");
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({9, 136, 0}), tuvio), " " + t(326) + " _ _ _ _ _ _ _ _ 137");
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({9, 6}), tuvio), " " + t(326) + " " + t(969) + " N7");  // no area byte
    for (int kind : {0, 2, 3, 10, 12, 13, 14, 15}) EXPECT_EQ(allarmi::Ela_StrLirnu(B({kind, 0x13}), tuvio), " ") << kind;
}

TEST_F(AllarmiLirnu, KeyTablesOfEachModel)
{
    // Key 10 has a fixed text on this model but shows its stored name P10 on the next one, so the
    // tables cannot be shared.
    const std::vector<std::pair<int, QString>> lirnaCasi = {{0, t(42)},  {9, t(622)},        {10, t(350)},
                                                            {11, t(537) + " DK"}, {6, "P6"}, {5, "5"}};
    for (const auto& [i, atteso] : lirnaCasi) EXPECT_EQ(allarmi::Scrivi_OperLirnu(i, lirna), atteso) << i;
    // Key 7, stored without a holder, and key 20, not stored at all, both fall back to the bare
    // number.
    const std::vector<std::pair<int, QString>> lirneCasi = {{0, t(118) + " " + t(350)}, {2, t(386)}, {3, t(42)},
                                                            {4, t(91)}, {9, t(622)}, {6, "P6"}, {10, "P10"}, {7, "7"},
                                                            {20, "20"}};
    for (const auto& [i, atteso] : lirneCasi) EXPECT_EQ(allarmi::Scrivi_OperLirnu(i, lirne), atteso) << i;
    const std::vector<std::pair<int, QString>> tuvioCasi = {
        {0, t(784)},  {1, t(42)},          {2, t(424)},   {5, t(969) + " N5"},    {40, t(537) + " N40"},
        {64, t(622)}, {70, t(537) + " 170"}, {144, t(92)}, {154, t(629)},         {200, t(537) + " n.290"},
        {8, "8"},     {129, "UC0-01"},     {133, "UC0-05 Ingresso"},           {99, "99"}};
    for (const auto& [c, atteso] : tuvioCasi) EXPECT_EQ(allarmi::Scrivi_OperLirnu(c, tuvio), atteso) << c;
}

TEST_F(AllarmiLirnu, MissingInstallationReadsTheLirnuLayoutWithoutLookups)
{
    // SetUp creates no installation with this code. Kind 9 is then not read as an area mask, and
    // the sector event leaves out the key altogether, where the same low half 2 gives a text on
    // kLirne.
    const DatiImpianto assente = dati("00000039");
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({9, 13, 5}), assente), " " + t(373));  // `Lirnu` kind 9
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({7, 0x12}), assente), " S1 ON S2 OFF S3 OFF");
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({1, 0x05}), assente), "UC0-05 ");
    // Records too short for their kind, even an empty one, also give the single blank.
    EXPECT_EQ(allarmi::Ela_StrLirnu(QByteArray(), lirne), " ");
    EXPECT_EQ(allarmi::Ela_StrLirnu(B({7}), lirne), " ");
}

}  // namespace
