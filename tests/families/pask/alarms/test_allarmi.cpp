// The texts of stored `Pask` and `Pasq` alarms, and the wireless words they are made of.

#include "support/Decodifica.h"

#include "families/pask/VocabolarioPask.h"
#include "families/pask/alarms/AllarmiPask.h"

using namespace decodtest;

namespace {

const QString kPask = QStringLiteral("00000041");

class AllarmiPask : public DecodificaTest {
protected:
    void SetUp() override
    {
        DecodificaTest::SetUp();
        impianto(kPask, "Pask");
        utentePask(kPask, 3, "Tre");  // below the first user code: never named
        utentePask(kPask, 4, "Quattro");
        utentePask(kPask, 7, "Sette");
        d = dati(kPask);
    }
    // Event, phase, device kind, device number - 1, bytes 11, 12, 13.
    static QByteArray P(int ev, int fase, int tipo, int num = 0, int b11 = 0, int b12 = 0, int b13 = 0)
    {
        return Rec({{1, ev}, {2, fase}, {9, tipo}, {10, num}, {11, b11}, {12, b12}, {13, b13}, {14, 99}}, 14);
    }
    QString pask(const QByteArray& r) { return allarmi::Ela_StrPask(r, d).value_or("<none>"); }
    QString pasq(const QByteArray& r) { return allarmi::Ela_StrPasq(r, d).value_or("<none>"); }
    DatiImpianto d;
};

TEST_F(AllarmiPask, EveryEventOfTheTable)
{
    const QString aree = " " + t(326) + " 1 _ 3 _";
    const std::vector<std::pair<QByteArray, QString>> casi = {
        {P(0, 1, 2, 11), t(480) + "*MM-12 " + t(124)},
        {P(0, 2, 2, 0), t(480) + "*MM-01 "},  // no phase text beyond 0 and 1
        {P(14, 1, 1, 0, 1), t(1049) + "*Relè U1 " + t(1008)},
        {P(14, 0, 1, 0, 0), t(1049) + "*Sirena " + t(1009)},
        {P(14, 0, 1, 0, 3), t(1049) + "* " + t(1009)},
        {P(15, 1, 7, 2, 0, 0, 1), t(480) + " " + t(972) + " " + t(1036) + "*KP-03 " + t(124)},
        {P(21, 1, 1, 0, 0), t(447) + "*Pask  Z1-UC " + t(124)},
        {P(22, 0, 2, 0, 1), t(448) + "*MM-01  AUX1 " + t(179)},
        {P(29, 1, 3, 0, 0), t(352) + "*IR-01  " + t(124)},
        {P(30, 1, 2, 4, 5), t(451) + "*MM-05  6 " + t(124)},
        {P(31, 1, 1, 0, 1), t(450) + "*Pask  Z2-UC " + t(124)},
        {P(32, 1, 3, 0, 2), t(354) + "*IR-01  3 " + t(124)},
        {P(36, 1, 6, 1), t(357) + "*TX5-02  " + t(124)},
        {P(34, 1, 4, 1), t(355) + "*HP-02 "},
        {P(55, 1, 5), t(359) + " " + t(784) + " PSTN*" + t(124)},
        {P(61, 1, 7, 0, 5), t(646) + "*" + aree + " " + t(1008)},
        {P(62, 1, 7, 0, 0, 5), t(1051) + " " + t(646) + "*" + aree},
        {P(67, 1, 7, 0, 0, 5, 7), t(716) + " " + t(646) + "*" + aree + " " + t(969) + " 5 Sette " + t(1008)},
        {P(67, 1, 1, 0, 0, 5, 3), t(716) + " " + t(646) + "*" + aree + " " + t(969) + " 1 " + t(1008)},
        {P(67, 1, 7, 0, 0, 5, 25), t(716) + " " + t(646) + "*" + aree + " " + t(629) + " " + t(1008)},
        {P(67, 1, 7, 0, 0, 5, 20), t(716) + " " + t(646) + "*" + aree + " " + t(1008)},
        {P(67, 1, 2, 0, 0, 5, 7), t(716) + " " + t(646) + "*" + aree + " " + t(1008)},  // not a keypad
        {P(70, 1, 3, 0, 1, 8, 3), t(520) + " IR-01* 2 Telecomando 3 " + t(1042)},
        {P(70, 0, 3, 0, 0, 4), t(520) + " IR-01* " + t(350) + " " + t(1041)},
        {P(70, 0, 3, 0, 0, 6), t(520) + " IR-01* " + t(629) + " " + t(1041)},
        {P(70, 0, 3, 0, 0, 7, 4), t(520) + " IR-01* " + t(969) + " 2 Quattro " + t(1041)},
        {P(70, 0, 3, 0, 0, 9), t(520) + " IR-01* Azione Centrale " + t(1041)},
        {P(70, 0, 3, 0, 0, 5), t(520) + " IR-01* ?  " + t(1041)},
        {P(76, 0, 7, 3, 0, 0, 0), t(1052) + "*KP " + t(969) + " " + t(424) + " " + t(46)},
        {P(77, 0, 1), t(802)},
        {P(77, 0, 0), t(1038) + " " + t(640)},
        {P(77, 0, 4), t(1038)},
        {P(79, 0, 1), t(1033) + "*" + t(179)},
        {P(83, 0, 1), t(958)},
        {P(84, 0, 1), t(1053)},
        {P(85, 0, 1), t(387)},
        {P(88, 0, 1), t(1037)},
        {P(91, 0, 1), t(597) + " " + t(100)},
        {P(37, 0, 1), " ? 37"},  // a word of its own, but no rule of the decoders
        {P(33, 0, 1), " ? 33"},
        {P(86, 0, 1), " ? 86"},
        {P(200, 0, 1), " ? 200"},
        {P(0, 1, 8, 2), t(480) + "* " + t(124)},  // "FO" is a `Pasq` device
        {P(0, 1, 9, 2), t(480) + "* " + t(124)},
    };
    for (const auto& [r, atteso] : casi) EXPECT_EQ(pask(r), atteso) << r.toHex().constData();
}

TEST_F(AllarmiPask, PasqDiffersWhereTheModelsDo)
{
    EXPECT_EQ(pasq(P(21, 1, 1)), t(447) + "*Pasq  Z1-UC " + t(124));
    EXPECT_EQ(pasq(P(0, 1, 8, 2)), t(480) + "*FO-03 " + t(124));
    EXPECT_EQ(pasq(P(33, 0, 3, 0, 1)), "Reset " + t(354) + "*IR-01  2 " + t(179));
    EXPECT_EQ(pasq(P(61, 1, 7, 0, 5)), t(646) + "* " + t(326) + " 1 _ 3 _ " + t(1008) + " KP-01");
    EXPECT_EQ(pasq(P(67, 1, 1, 0, 0, 1, 7)), t(716) + " " + t(646) + "* " + t(326) + " 1 _ _ _ " + t(969) + " 5 Sette " + t(1008));
    EXPECT_EQ(pasq(P(86, 1, 2, 0, 0, 0, 0)), t(1035) + "*MM-01 " + t(124));
    EXPECT_EQ(pasq(P(87, 1, 2, 0, 0, 0, 0)), t(1036) + " KO*MM-01 " + t(124));
    EXPECT_EQ(pasq(P(37, 0, 1)), " ? 37");
}

TEST_F(AllarmiPask, ShortRecordsGiveNothing)
{
    EXPECT_FALSE(allarmi::Ela_StrPask(Rec({{1, 0}}, 13), d));
    EXPECT_FALSE(allarmi::Ela_StrPasq(QByteArray(), d));
}

TEST_F(AllarmiPask, UsersOfTheAlarmsOwnInstallation)
{
    const std::vector<std::pair<int, QString>> casi = {{0, t(424) + " " + t(46)}, {1, t(424) + " " + t(969)},
                                                       {2, "0"}, {3, "1"}, {4, "2 Quattro"}, {7, "5 Sette"},
                                                       {18, "16"}, {19, "19"}, {255, "255"}};
    for (const auto& [c, atteso] : casi) EXPECT_EQ(allarmi::Scrivi_OperPask(c, d), atteso) << c;
    impianto("00000042", "Pasq");
    EXPECT_EQ(allarmi::Scrivi_OperPask(4, dati("00000042")), "2");
}

TEST_F(AllarmiPask, EventWordsOfFaultSubCodes)
{
    EXPECT_EQ(PaskGetEventText(55, 0, 5), t(359) + " " + t(784) + " PSTN");
    EXPECT_EQ(PaskGetEventText(55, 0, 6), t(359) + " " + t(784) + " GSM");
    EXPECT_EQ(PaskGetEventText(55, 2, 9), t(359) + " ? ");
    EXPECT_EQ(PaskGetEventText(55, 0, 12), t(359) + "  ? ");
    EXPECT_EQ(PaskGetEventText(77, 1, 1), t(802));
    EXPECT_EQ(PaskGetEventText(92, 0, 0), "");
}

TEST_F(AllarmiPask, EventWordsOfEveryCode)
{
    const std::vector<std::tuple<int, int, int, QString>> casi = {
        {0, 0, 0, t(480)}, {14, 0, 0, t(1049)}, {15, 0, 0, t(480) + " " + t(972) + " " + t(1035)},
        {15, 0, 1, t(480) + " " + t(972) + " " + t(1036)}, {15, 0, 2, t(480) + " " + t(972)},
        {21, 0, 0, t(447)}, {22, 0, 0, t(448)}, {29, 0, 0, t(352)}, {30, 0, 0, t(451)}, {31, 0, 0, t(450)},
        {32, 0, 0, t(354)}, {33, 0, 0, "Reset " + t(354)}, {34, 0, 0, t(355)}, {36, 0, 0, t(357)}, {37, 0, 0, t(537)},
        {55, 0, 8, t(359) + " " + t(595)}, {55, 0, 9, t(359) + " " + t(596)}, {55, 1, 9, t(359) + " " + t(416)},
        {55, 0, 10, t(359) + " " + t(46)}, {55, 0, 11, t(359) + " " + t(1069)}, {55, 0, 7, t(359) + " " + t(1050) + " IR"},
        {61, 0, 0, t(646)}, {62, 0, 0, t(1051) + " " + t(646)}, {67, 0, 0, t(716) + " " + t(646)}, {70, 0, 0, t(520)},
        {76, 0, 0, t(1052)}, {79, 0, 0, t(1033)}, {83, 0, 0, t(958)}, {84, 0, 0, t(1053)}, {85, 0, 0, t(387)},
        {86, 0, 0, t(1035)}, {87, 0, 0, t(1036) + " KO"}, {88, 0, 0, t(1037)}, {91, 0, 0, t(597) + " " + t(100)},
        {1, 0, 0, ""}};
    for (const auto& [e, f, s, atteso] : casi) EXPECT_EQ(PaskGetEventText(e, f, s), atteso) << e << "/" << s;
}

TEST(TestiPask, DeviceCodes)
{
    EXPECT_EQ(PaskGetDevCode(1, 1, 0, 0, 0), "UC");
    EXPECT_EQ(PaskGetDevCode(1, 2, 0, 1, 0), "Z1-UC");
    EXPECT_EQ(PaskGetDevCode(1, 1, 0, 2, 0), "Z2-UC");
    EXPECT_EQ(PaskGetDevCode(1, 1, 0, 3, 0), "");
    EXPECT_EQ(PaskGetDevCode(1, 1, 0, 0, 1), "Sirena");
    EXPECT_EQ(PaskGetDevCode(1, 2, 0, 0, 3), "Relè U2");
    EXPECT_EQ(PaskGetDevCode(1, 1, 0, 0, 4), "");
    EXPECT_EQ(PaskGetDevCode(1, 1, 0, 1, 1), "");
    EXPECT_EQ(PaskGetDevCode(1, 3, 0, 0, 0), "");
    EXPECT_EQ(PaskGetDevCode(2, 2, 3, 1, 0), "MM03");
    EXPECT_EQ(PaskGetDevCode(2, 2, 3, 2, 0), "MM03A");
    EXPECT_EQ(PaskGetDevCode(2, 2, 12, 3, 0), "MM12B");
    EXPECT_EQ(PaskGetDevCode(2, 2, 3, 4, 0), "");
}

}  // namespace
