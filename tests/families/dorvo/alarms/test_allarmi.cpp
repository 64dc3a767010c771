// The detail texts of stored `Dorvo` alarms and the sector boxes of their detail.

#include "support/Decodifica.h"

#include "families/dorvo/alarms/AllarmiDorvo.h"

#include <set>

using namespace decodtest;
using allarmi::Casella;

namespace {

// Pins the text that Elabora_Stringa builds from a stored alarm record, and the sector boxes that
// Settori_Attivati derives from one. The fixture stores zones and keys for one installation and
// takes its data into d; decodifica then lays values into a 22-byte record by position, counted
// from 1, and decodes it against d or another installation's data. Expected texts are put together
// from numbered texts through t, so the tests check which texts are chosen, their order and the
// blanks between them. Those blanks, leading, trailing and doubled, are part of the expectation.
const QString kImp = QStringLiteral("00000021");

class AllarmiDorvo : public DecodificaTest {
protected:
    void SetUp() override
    {
        DecodificaTest::SetUp();
        impianto(kImp, QStringLiteral("Dorvmaxim"));
        // The blanks around X must vanish: the expected name is "UR103-5 X " with single blanks.
        zonaBus(kImp, 1, 3, 5, "  X  ");
        zonaBus(kImp, 0, 4, 7, "Centrale 7");
        zonaBus(kImp, 2, 20, 3, "Bus 3");
        zonaBus(kImp, 2, 40, 3, "Lontana");
        // 300 does not fit one byte, so it is found only if the high bits of position 15 are read
        // as well.
        chiave(kImp, 300, "H");
        chiave(kImp, 6, QVariant());
        chiave(kImp, 7, "");
        chiave(kImp, 8, QString(QChar(255)) + "nome");
        // Taken last, once the rows are stored.
        d = dati(kImp);
    }
    // A record of line 1, node 3, zone 5 (positions 11 to 13) and the positions given.
    QString decodifica(int tipo, int fase, std::map<int, int> altre = {}, const DatiImpianto* su = nullptr)
    {
        std::map<int, int> p{{9, tipo}, {10, fase}, {11, 1}, {12, 3}, {13, 5}};
        // The given positions replace the defaults, so a test can move the record to another line
        // or node.
        for (auto [k, v] : altre) p[k] = v;
        return allarmi::Elabora_Stringa(Rec(p, 22), su ? *su : d);
    }
    DatiImpianto d;
};

// One row of the table: type, phase and the whole text expected.
struct Caso {
    int tipo, fase;
    QString atteso;
};

TEST_F(AllarmiDorvo, EveryTypeOfTheTablesByPhase)
{
    // Three prefixes occur: types 0 to 8 name the device, 21 to 63 the zone too, and those from 69
    // on name neither but keep the leading blank.
    const QString dev = "UR103 ", zona = "UR103-5 X ";
    const std::vector<Caso> casi = {
        {0, 1, dev + t(480)},  {0, 0, dev + t(543)},  {0, 2, dev + t(543)},  {1, 0, dev + t(594)},
        {2, 1, dev + t(595)},  {2, 0, dev + t(362) + " " + t(441)},         {3, 1, dev + t(596)},
        {3, 0, dev + t(416)},  {4, 1, dev + t(597)},  {5, 1, dev},           {6, 0, dev},
        {7, 1, dev},           {8, 1, dev + t(668)},  {8, 0, dev + t(653)},  {21, 0, zona + t(447)},
        {22, 0, zona + t(448)}, {23, 0, zona + t(601)}, {24, 0, zona + t(449)}, {25, 0, zona + t(452)},
        {26, 0, zona + t(602)}, {27, 0, zona + t(603)}, {28, 0, zona + t(604)}, {29, 1, zona},
        {30, 0, zona + t(605)}, {31, 0, zona + t(606)}, {32, 1, zona},          {33, 0, zona + t(582)},
        {34, 1, zona},          {35, 0, zona + t(583)}, {36, 0, zona + t(357)}, {37, 0, zona + t(537)},
        {38, 0, zona + t(542)}, {39, 1, zona + t(359)}, {39, 0, zona + t(671)}, {40, 0, zona + t(584)},
        {41, 0, zona + t(545)}, {42, 0, zona + t(590)}, {43, 0, zona},          {49, 1, zona},
        {50, 0, zona + t(480) + " " + t(267)},          {51, 0, zona + t(220) + " " + t(363)},
        {52, 0, zona + t(289)}, {53, 1, zona + t(590)}, {53, 0, zona + t(650)},
        {63, 0, zona + t(539)}, {69, 1, " " + t(647) + " " + t(352)},          {69, 0, " " + t(693) + " " + t(352)},
        {71, 0, " " + t(176)},  {72, 0, " " + t(657)},  {73, 0, " " + t(175)},  {74, 0, " " + t(25) + " " + t(4)},
        {75, 0, " " + t(389)},  {77, 0, " " + t(373)},  {79, 1, " " + t(124) + " " + t(1033)},
        {79, 0, " " + t(179) + " " + t(1033)},
    };
    // Phase 1 is the special value: type 0 gives text 480 for it and text 543 for both 0 and 2.
    for (const Caso& c : casi) EXPECT_EQ(decodifica(c.tipo, c.fase), c.atteso) << "type " << c.tipo << " phase " << c.fase;
}

TEST_F(AllarmiDorvo, TypesOutsideTheTablesNameTheirNumberAlone)
{
    const std::set<int> noti = {0,  1,  2,  3,  4,  5,  6,  7,  8,  21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                                35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 55, 60, 61, 62,
                                63, 65, 69, 70, 71, 72, 73, 74, 75, 77, 79};
    for (int tipo = 0; tipo <= 255; ++tipo)
        if (!noti.count(tipo)) {
            EXPECT_EQ(decodifica(tipo, 1), " EVENTO TIPO: " + QString::number(tipo)) << tipo;
        }
}

TEST_F(AllarmiDorvo, DeviceNamesByLineAndNodeRange)
{
    // Built without the defaults, so that zone 0 is really passed: it stands for no zone and adds
    // no "-0".
    const auto nome = [&](int linea, int nodo, int zona) {
        return allarmi::Elabora_Stringa(Rec({{9, 21}, {11, linea}, {12, nodo}, {13, zona}}, 22), d);
    };
    EXPECT_EQ(nome(1, 3, 0), "UR103 " + t(447));
    EXPECT_EQ(nome(0, 7, 0), "UC007 " + t(447));
    EXPECT_EQ(nome(0, 0, 0), "UC000 " + t(447));
    EXPECT_EQ(nome(0, 20, 0), "UC020 " + t(447));
    EXPECT_EQ(nome(2, 15, 0), "UR215 " + t(447));
    // The number restarts in each node range: 17 gives KP 01, 26 gives LET 02 and 33 gives PAR 01,
    // which fits ranges starting at 16, 24 and 32.
    EXPECT_EQ(nome(2, 17, 0), "KP201 " + t(447));
    EXPECT_EQ(nome(3, 26, 0), "LET302 " + t(447));
    EXPECT_EQ(nome(1, 33, 0), "PAR101 " + t(447));
    EXPECT_EQ(nome(2, 40, 3), "-3 Lontana " + t(447));  // no name beyond node 35: the zone stands alone
    EXPECT_EQ(nome(1, 9, 4), "UR109-4 " + t(447));      // a zone without a description
    // Types 0 to 8 never name a zone.
    EXPECT_EQ(allarmi::Elabora_Stringa(Rec({{9, 1}, {11, 0}, {12, 7}, {13, 9}}, 22), d), "UC007 " + t(594));
}

TEST_F(AllarmiDorvo, Type55ByPosition11And12)
{
    // Position 11 picks the group and position 12 the detail within it. The numbering is not
    // linear: details 0, 1 and 5 give 1, 2 and 3. In groups 2 to 4, positions 12 and 13 are line
    // and node instead.
    const QString s = t(359);
    const std::vector<std::pair<std::map<int, int>, QString>> casi = {
        {{{11, 0}, {12, 9}}, " " + s + " " + t(689) + " " + t(222) + " 9"},
        {{{11, 1}, {12, 0}}, " " + s + " " + t(649) + " " + t(566) + " 1"},
        {{{11, 1}, {12, 1}}, " " + s + " " + t(649) + " " + t(566) + " 2"},
        {{{11, 1}, {12, 5}}, " " + s + " " + t(649) + " " + t(566) + " 3"},
        {{{11, 1}, {12, 2}}, " " + s + " " + t(649) + " " + t(666)},
        {{{11, 1}, {12, 3}}, " " + s + " " + t(649) + " " + t(82)},
        {{{11, 1}, {12, 4}}, " " + s + " " + t(649) + " " + t(627)},
        {{{11, 1}, {12, 6}}, " " + s + " " + t(649) + " " + t(623)},
        {{{11, 1}, {12, 7}}, " " + s + " " + t(649)},
        // Positions 12 and 13 name the device; the untrimmed texts keep their blanks inside.
        {{{11, 2}, {12, 1}, {13, 3}}, "UR103 " + s + "  " + t(598)},
        {{{11, 3}, {12, 1}, {13, 3}}, "UR103 " + s + "  " + t(599)},
        {{{11, 4}, {12, 0}, {13, 2}}, "UC002 " + s + "  " + t(600)},
        {{{11, 5}, {12, 0}}, " " + s + "  " + t(350) + "  " + t(768)},
        {{{11, 5}, {12, 1}}, " " + s + "  " + t(350) + "  " + t(373)},
        {{{11, 5}, {12, 2}}, " " + s + "  " + t(350) + "  " + t(769)},
        {{{11, 5}, {12, 3}}, " " + s + "  " + t(350)},
        {{{11, 6}}, " " + s},
    };
    // The message shows position 11 alone, so the rows of one group share it; the texts tell them
    // apart.
    for (const auto& [p, atteso] : casi) EXPECT_EQ(decodifica(55, 1, p), atteso) << p.at(11);
    // With phase 0 the leading text 359 gives way to text 671.
    EXPECT_EQ(decodifica(55, 0, {{11, 7}}), " " + t(671));
}

TEST_F(AllarmiDorvo, Type60NamesBothZonesWithUcOrUrOnly)
{
    EXPECT_EQ(decodifica(60, 0, {{11, 2}, {12, 0}, {13, 4}, {14, 7}, {16, 2}, {17, 20}, {18, 3}}),
              " " + t(617) + " " + t(150) + " 3 UC004-7 Centrale 7 UR220-3 Bus 3");
    // A zone without a description keeps its blank; a zone the short record lacks is left out.
    EXPECT_EQ(allarmi::Elabora_Stringa(Rec({{9, 60}, {11, 0}, {12, 1}, {13, 2}, {14, 3}}, 17), d),
              " " + t(617) + " " + t(150) + " 1 UR102-3");
    EXPECT_EQ(allarmi::Elabora_Stringa(Rec({{9, 60}, {11, 0}, {12, 1}, {13, 2}, {14, 3}, {16, 1}, {17, 9}, {18, 9}}, 22), d),
              " " + t(617) + " " + t(150) + " 1 UR102-3  UR109-9");
}

TEST_F(AllarmiDorvo, SectorTypesWithKeyHolderAndOrigin)
{
    // The default mask 5 sets bits 0 and 2, sectors 1 and 3. A dash follows each sector except the
    // model's highest one, hence "1-3-" here but "1-24" below.
    const QString sez = t(326) + ":1-3-";
    // Key 300 = 44 + 256 × 1: position 15 carries 128 (the role of text 537) and the high bits.
    EXPECT_EQ(decodifica(61, 1, {{14, 2}, {15, 128 + 1}, {16, 44}, {20, 5}}), "UR103 " + sez + " " + t(537) + " H");
    // Key 5 has no row, so its number stands in for the holder.
    EXPECT_EQ(decodifica(61, 1, {{14, 1}, {15, 64}, {16, 5}, {20, 5}}), "UR103 " + sez + " " + t(25) + " 5");
    // With neither role bit set the role text is empty, and its two blanks meet.
    EXPECT_EQ(decodifica(61, 1, {{14, 1}, {15, 0}, {16, 6}, {20, 5}}), "UR103 " + sez + "  6");  // Null holder
    EXPECT_EQ(decodifica(61, 1, {{14, 1}, {15, 0}, {16, 7}, {20, 5}}), "UR103 " + sez + "  7");  // empty holder
    EXPECT_EQ(decodifica(61, 1, {{14, 1}, {15, 0}, {16, 8}, {20, 5}}), "UR103 " + sez + "  8");  // unprintable
    // Position 14 tells the origin: 0 names the zone, 1 and 2 the device and a key, while 3 and
    // above drop the device.
    EXPECT_EQ(decodifica(61, 1, {{14, 0}, {20, 5}}), "UR103-5 X " + sez);
    EXPECT_EQ(decodifica(61, 1, {{14, 3}, {20, 5}}), " " + sez + " " + t(622));
    EXPECT_EQ(decodifica(61, 1, {{14, 4}, {20, 5}}), " " + sez + " " + t(350));
    EXPECT_EQ(decodifica(61, 1, {{14, 6}, {20, 5}}), " " + sez + " " + t(629));
    EXPECT_EQ(decodifica(61, 1, {{14, 7}, {20, 5}}), " " + sez);
    EXPECT_EQ(decodifica(62, 0, {{20, 5}}), " " + t(611) + " " + sez);
    // Positions 18, 19 and 20 hold the mask from high to low: 128 in position 18 is bit 23, sector
    // 24.
    EXPECT_EQ(decodifica(62, 0, {{18, 128}, {20, 1}}), " " + t(611) + " " + t(326) + ":1-24");
    // Type 70 reads the same origin and key positions but writes the zone and no sectors.
    EXPECT_EQ(decodifica(70, 1, {{14, 2}, {15, 129}, {16, 44}}), "UR103-5 X " + t(647) + " " + t(267) + " " + t(537) + " H");
    EXPECT_EQ(decodifica(70, 0, {{14, 4}}), "UR103-5 X " + t(693) + " " + t(267) + " " + t(350));
    EXPECT_EQ(decodifica(70, 0, {{14, 5}}), "UR103-5 X " + t(693) + " " + t(267) + " " + t(254));
    EXPECT_EQ(decodifica(70, 0, {{14, 9}}), "UR103-5 X " + t(693) + " " + t(267));
}

TEST_F(AllarmiDorvo, Type65ZoneStates)
{
    const std::vector<std::pair<int, QString>> casi = {{21, t(353)}, {22, t(353)}, {23, t(353)}, {24, t(353)},
                                                       {29, t(352)}, {31, t(606)}, {32, t(354)}, {34, t(355)},
                                                       {36, t(357)}};
    for (const auto& [stato, testo] : casi)
        EXPECT_EQ(decodifica(65, 0, {{14, stato}}), "UR103-5 X " + t(621) + " " + testo) << stato;
    // A state without a text ends the line at text 621, with no blank after it.
    EXPECT_EQ(decodifica(65, 0, {{14, 28}}), "UR103-5 X " + t(621));
    // Type 77 depends on position 11: the default 1 gave text 373 in the table, 2 gives nothing.
    EXPECT_EQ(decodifica(77, 0, {{11, 2}}), " ");
}

TEST_F(AllarmiDorvo, ShortAndEmptyRecordsKeepWhatTheyHold)
{
    EXPECT_EQ(allarmi::Elabora_Stringa(QByteArray(), d), " " + t(543));  // type 0, phase not 1, no device
    // Twelve bytes just reach the node; one byte less and the device is dropped, not taken as node
    // 0.
    EXPECT_EQ(allarmi::Elabora_Stringa(Rec({{9, 21}, {11, 1}, {12, 3}}, 12), d), "UR103 " + t(447));
    EXPECT_EQ(allarmi::Elabora_Stringa(Rec({{9, 21}, {11, 1}}, 11), d), " " + t(447));
    // Eighteen bytes hold only the high part of the mask, so the list stays empty.
    EXPECT_EQ(allarmi::Elabora_Stringa(Rec({{9, 62}, {18, 0}}, 18), d), " " + t(611) + " " + t(326) + ":");
    // The key index needs positions 15 and 16: without them the key holder is empty.
    EXPECT_EQ(allarmi::Elabora_Stringa(Rec({{9, 61}, {11, 1}, {12, 3}, {14, 2}}, 15), d), "UR103 " + t(326) + ":");
}

TEST_F(AllarmiDorvo, SectorListsFollowTheInstallationsModel)
{
    impianto("00000022", "Dorvmini");
    const DatiImpianto mini = dati("00000022");
    EXPECT_EQ(mini.Max_Settori(), 12);
    EXPECT_EQ(decodifica(62, 0, {{18, 255}, {19, 255}, {20, 255}}, &mini), " " + t(611) + " " + t(326) + ":1-2-3-4-5-6-7-8-9-10-11-12");
    // 16 in position 19 is bit 12. Sector 13 does not exist on a twelve-sector model, so it is
    // left out.
    EXPECT_EQ(decodifica(62, 0, {{19, 16}}, &mini), " " + t(611) + " " + t(326) + ":");  // sector 13 only
    EXPECT_EQ(allarmi::LabelSetAll(16777215, 24),
              "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24");
    EXPECT_EQ(allarmi::LabelSetAll(0, 24), "");
}

TEST_F(AllarmiDorvo, KeyHolderOfAMissingInstallationIsEmpty)
{
    const DatiImpianto assente = dati("00000099");
    EXPECT_FALSE(assente.aperto);
    EXPECT_EQ(righeLog("Prova.Dati"), 1);
    // Without an open database even the key number is missing, unlike the Null holder above, which
    // falls back to it.
    EXPECT_EQ(decodifica(61, 1, {{14, 2}, {15, 128}, {16, 44}, {20, 1}}, &assente), "UR103 " + t(326) + ":1-");
    EXPECT_EQ(decodifica(21, 1, {}, &assente), "UR103-5 " + t(447));
    EXPECT_EQ(allarmi::Scrivi_Operatore(5, 0, d), " 5 ");
    // Only the two low bits of position 15 belong to the number: 3 × 256 + 255 = 1023. The bits
    // 128 and 64 carry the role.
    EXPECT_EQ(allarmi::Calcola_IndiceChiave(Rec({{15, 255}, {16, 255}}, 22), 15, 16), 1023);
}

TEST_F(AllarmiDorvo, SectorBoxesOfTheDetail)
{
    impianto("00000022", "Dorvmini");
    for (int k = 1; k <= 12; ++k) settore("00000022", k == 3 ? QVariant() : QVariant("S" + QString::number(k)));
    // 5 + 128 sets bits 0, 2 and 7: sectors 1, 3 and 8.
    const auto s = allarmi::Settori_Attivati(Rec({{19, 16}, {20, 5 + 128}}, 22), dati("00000022"));
    EXPECT_TRUE(s.completo);
    EXPECT_EQ(s.maxSettori, 12);
    EXPECT_EQ(s.caselle[0].stato, Casella::Attiva);
    EXPECT_EQ(s.caselle[0].nome, "S1");
    EXPECT_EQ(s.caselle[1].stato, Casella::Spenta);
    EXPECT_EQ(s.caselle[2].stato, Casella::Attiva);
    EXPECT_EQ(s.caselle[2].nome, "");  // a sector without a name
    EXPECT_EQ(s.caselle[7].stato, Casella::Attiva);
    EXPECT_EQ(s.caselle[7].nome, "S8");
    for (int i = 12; i < 24; ++i) EXPECT_EQ(s.caselle[size_t(i)].stato, Casella::Esclusa) << i;  // sector 13 ignored

    // A table shorter than the sectors: the box after its last row is handled, a set one fails the walk.
    const QString imp = "00000023";
    impianto(imp, "Dorvmaxim");
    settore(imp, "A");
    settore(imp, "B");
    // Sectors 1 and 24 are set but only two rows exist. The walk ends at box 3, which is clear, so
    // the set sector 24 is not reached and the result is still complete.
    auto c = allarmi::Settori_Attivati(Rec({{20, 1}, {18, 128}}, 22), dati(imp));
    EXPECT_TRUE(c.completo);
    EXPECT_EQ(c.caselle[2].stato, Casella::Spenta);
    EXPECT_EQ(c.caselle[3].stato, Casella::Esclusa);
    EXPECT_EQ(c.caselle[23].stato, Casella::Esclusa);
    // Now sectors 1 and 3 are set, and the third has no row: its box stays as it was and the walk
    // counts as incomplete.
    c = allarmi::Settori_Attivati(Rec({{20, 4 + 1}}, 22), dati(imp));
    EXPECT_FALSE(c.completo);
    EXPECT_EQ(c.caselle[0].stato, Casella::Attiva);
    EXPECT_EQ(c.caselle[1].stato, Casella::Spenta);
    EXPECT_EQ(c.caselle[2].stato, Casella::Invariata);
    // One entry for two walks: just the failed one logs.
    EXPECT_EQ(righeLog("FrmAllarmi.Settori_Attivati"), 1);
}

}  // namespace
