// The time-programmer printouts: what each routine prints from the saved programme, at its columns, and
// what stops it.

#include "FixtureProgOr.h"

#include "common/Dizionario.h"
#include "families/dorvo/TrasferimentiProgOr.h"
#include "families/dorvo/reports/StampeProgOr.h"
#include "programming/TestoDizionario.h"
#include "registry/Selezione.h"
#include "shell/Settori.h"
#include "shell/Vocabolario.h"

#include <QWidget>

using namespace dorvotest;

namespace {

using testo_dizionario::T;

// A line with texts at their columns (1-based).
QString Riga(std::initializer_list<std::pair<int, QString>> pezzi)
{
    // Each piece is padded out to its column, so {1, "1"}, {4, "07.30"} gives "1", two spaces and
    // "07.30". Columns must rise: when the text so far already reaches a column, the next piece
    // follows it with no gap and nothing is cut.
    QString out;
    for (const auto& [colonna, testo] : pezzi) {
        if (out.size() < colonna - 1) out += QString(colonna - 1 - out.size(), ' ');
        out += testo;
    }
    return out;
}

// Each test starts from the same saved programme. Stampa returns the composed page as plain lines,
// so an expectation compares whole lines, trailing spaces included.
class StampeProgOr : public FixtureProgOr {
protected:
    void SetUp() override
    {
        FixtureProgOr::SetUp();
        Programma_Realistico_Preparato();
        ProgrammaOrario& m = ProgOr_Selezione();
        // This command is stored at index 10 but comes out as number 4 in the first test: the
        // printed numbers count the commands in use and not their places.
        m.Comando(1, 0, 10) = Cmd(1, "01.00", 3, 2);  // a sector command whose target names no sector
        ASSERT_TRUE(Salva_ProgOr(m, Selezione(), 0, 0));
    }
    QStringList Stampa(const SelezioneProgOr& s) { return Componi_StampaProgOr(Selezione(), s, ProgOr_Selezione(), QStringLiteral("TIME")).plainLines(); }
    // The default tipologia 99 stands for all the day types, as the five sections of the first
    // test show. The default ente 0 means no entity, which the print menu refuses for the schedule
    // page.
    static SelezioneProgOr Sel(int tab, int ente = 0, int tipologia = 99, int giorno = 0)
    {
        return {tab, QStringLiteral("Tab"), 0, ente, tipologia, giorno};
    }
};

}  // namespace

TEST_F(StampeProgOr, TheSchedulesOfAllDayTypesCarryTheEntityHeadingOnceAndNumberTheirCommands)
{
    const QStringList r = Stampa(Sel(4, 1));
    EXPECT_EQ(r.filter(QRegularExpression("^" + T(715) + " ")).size(), 1);
    // The search wants the whole line and gives -1 when it is absent. The ASSERT below must stay
    // ahead of the at() calls, whose index has to lie inside the list.
    const int inizio = int(r.indexOf(T(715) + QStringLiteral("  1  Uffici 1")));
    ASSERT_GE(inizio, 0) << r.join('\n').toStdString();
    EXPECT_EQ(r.at(inizio + 2), T(323) + ' ' + T(269));
    EXPECT_EQ(r.at(inizio + 3), Riga({{1, T(694)}, {18, QStringLiteral("Feriale         ")}}));
    // The weekday texts run on from T(694): weekday 5 is T(694 + 5) = T(699), and its line is 3 +
    // 5 = 8 below the heading.
    EXPECT_EQ(r.at(inizio + 8), Riga({{1, T(699)}, {18, QStringLiteral("Sabato          ")}}));  // weekday 5: day type 1
    EXPECT_EQ(r.at(inizio + 11), Riga({{30, QStringLiteral("Feriale         ")}}));
    // The rows keep the stored order and are not sorted by time: 12.05 stands third, after 18.45.
    // The last one has no target, so its line ends after the attribute text, without padding to
    // column 40.
    const QStringList attese = {
        Riga({{1, "1"}, {4, "07.30"}, {11, T(118)}, {40, Testo_ImpiantoIntero()}}),
        Riga({{1, "2"}, {4, "18.45"}, {11, T(720)}, {40, "S11"}}),
        Riga({{1, "3"}, {4, "12.05"}, {11, T(118) + ' ' + T(613)}, {40, "203-05"}}),
        Riga({{1, "4"}, {4, "01.00"}, {11, T(118)}, {40, T(827)}}),
        Riga({{1, "5"}, {4, "23.59"}, {11, T(118) + ' ' + T(721)}, {40, "1"}}),
        Riga({{1, "6"}, {4, "00.00"}, {11, T(720) + ' ' + T(542)}}),
    };
    EXPECT_EQ(r.mid(inizio + 12, 6), attese);
    // Five day-type sections, each followed by its commands.
    for (const char* tipo : {"Feriale", "Sabato", "Festivo", "Ferie", "Chiusura"})
        EXPECT_EQ(r.filter(QRegularExpression(QStringLiteral("^ {29}%1").arg(tipo))).size(), 1) << tipo;
    // The numbers start again in each section, so a fifth command turns up once for each of the
    // five day types, while a sixth exists in one of them.
    EXPECT_EQ(r.filter(QRegularExpression("^5  ")).size(), 5);
    EXPECT_EQ(r.filter(QRegularExpression("^6  ")).size(), 1);
}

TEST_F(StampeProgOr, TemporaryDaysInUseAreListedWithTheirDateAndEntity)
{
    const QStringList r = Stampa(Sel(5));
    EXPECT_EQ(r.filter(QRegularExpression("^" + T(428))).size(), 2);  // days 2 and 6 of the six
    // Each day in use is found by its own heading and its lines are read by offset from there:
    // entity, date, then the commands numbered from 1.
    const int d2 = int(r.indexOf(T(428) + QStringLiteral("  2 ")));
    ASSERT_GE(d2, 0) << r.join('\n').toStdString();
    EXPECT_EQ(r.at(d2 + 1), Riga({{1, T(715) + ": 3 "}, {12, QStringLiteral("Uffici 3        ")}}));
    // Day and month are printed here without leading zeros and with spaces round the dash, unlike
    // the exceptions page, which prints "01-08".
    EXPECT_EQ(r.at(d2 + 2), Riga({{1, T(45)}, {8, " 21 - 3 "}}));
    EXPECT_EQ(r.at(d2 + 3), Riga({{1, "1"}, {4, "06.00"}, {11, T(118) + ' ' + T(542)}}));
    EXPECT_EQ(r.at(d2 + 4), Riga({{1, "2"}, {4, "20.15"}, {11, T(720) + ' ' + T(613)}, {40, "315-15"}}));
    const int d6 = int(r.indexOf(T(428) + QStringLiteral("  6 ")));
    ASSERT_GE(d6, 0);
    EXPECT_EQ(r.at(d6 + 2), Riga({{1, T(45)}, {8, " 16 - 12 "}}));
    EXPECT_EQ(r.at(d6 + 3), Riga({{1, "1"}, {4, "09.09"}, {11, T(118)}, {40, "S24"}}));  // attribute 3, bit 8
}

TEST_F(StampeProgOr, GroupsPrintTheirOutputsAndReadersWithTheLineAsADigit)
{
    const QStringList g = Stampa(Sel(1));
    ASSERT_GE(g.indexOf(T(111)), 0) << g.join('\n').toStdString();
    // A partial sector list ends with a dash, as in "1-9-". The full list up to 24, expected next,
    // has none.
    EXPECT_GE(g.indexOf(Riga({{1, T(715) + "  1 "}, {12, "Uffici 1        "}, {30, T(326) + " 1-9-"}})), 0);
    EXPECT_GE(g.indexOf(Riga({{1, T(715) + "  3 "}, {12, "Uffici 3        "},
                              {30, T(326) + " 1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24"}})), 0);
    const int tecno = int(g.indexOf(T(257)));
    ASSERT_GE(tecno, 0);
    EXPECT_EQ(g.at(tecno + 1), Riga({{1, T(355) + " 1"}, {18, "Luci            "}}));
    EXPECT_EQ(g.at(tecno + 2), T(613) + QStringLiteral(" UR203-05   UC000-05") + QString(8, ' '));
    // One caption and two lines for each of the two groups: 1 + 2 x 2 = 5. A blank line at the end
    // of the page would make it 6.
    EXPECT_EQ(g.size(), tecno + 5);  // two groups in use, no line after them

    PrintDocument doc;
    Stampa_CA(doc, ProgOr_Selezione(), kCodice);
    const QStringList a = doc.plainLines();
    ASSERT_GE(a.size(), 3);
    EXPECT_EQ(a.at(0), T(632));
    EXPECT_EQ(a.at(2), T(613) + QStringLiteral(" UR105 UC005") + QString(10, ' '));  // bits 5-4 as the line 0..3
    // The caption and nine groups of two lines each, 19 in all.
    EXPECT_EQ(a.size(), 1 + 2 * 9);

    PrintDocument ronde;
    Stampa_Ronde(ronde, ProgOr_Selezione(), kCodice, Numero_Settori(Stato_Selezione()));
    // value(1) gives an empty string when the line is missing, so a short printout fails the
    // comparison and does not stop the run.
    EXPECT_EQ(ronde.plainLines().value(1),
              Riga({{1, "Ronda  1 "}, {12, "Giro notte      "}, {30, T(326) + " 1-2-3-4-9-10-11-12-17-18-19-20-"}}));
}

TEST_F(StampeProgOr, GeneralDataWeekTypesAndExceptions)
{
    const QStringList p = Stampa(Sel(0));
    // This line is found by its full text and the next six by their distance from it, so a line
    // added or dropped in the routine shows up as a mismatch further down.
    const int l1 = int(p.indexOf(Riga({{1, T(36) + ' ' + T(111)}, {33, ":3"}})));
    ASSERT_GE(l1, 0) << p.join('\n').toStdString();
    EXPECT_EQ(p.at(l1 + 1), Riga({{1, T(36) + ' ' + T(151) + ' ' + T(257)}, {33, ":2"}, {45, T(750) + ": " + T(578)}}));
    EXPECT_EQ(p.at(l1 + 2), Riga({{1, T(36) + ' ' + T(151) + ' ' + T(127)}, {33, ":2"}, {38, T(398) + ": " + T(711)},
                                  {60, T(399) + ": " + T(704) + ' '}}));
    EXPECT_EQ(p.at(l1 + 3), Riga({{1, T(36) + ' ' + T(151) + ' ' + T(632)}, {33, ":9"}, {38, T(323) + ": " + T(723)},
                                  {60, T(323) + ": " + T(723)}}));
    EXPECT_EQ(p.at(l1 + 4), Riga({{45, T(751) + ": " + T(578)}}));
    EXPECT_EQ(p.at(l1 + 5), T(24) + ' ' + T(274));
    EXPECT_EQ(p.at(l1 + 6), QStringLiteral(" 0 Feriale         "));

    // Without the time change: no months, the week captions at 40 and 60 without values; no Easter.
    Esegui("UPDATE GenPO SET NumMeseS = 0, Stato1 = 0");
    // The table was changed directly and nothing is saved or reloaded here, yet the new printout
    // has to show the changed row.
    const QStringList q = Stampa(Sel(0));
    const int m1 = int(q.indexOf(Riga({{1, T(36) + ' ' + T(111)}, {33, ":3"}})));
    EXPECT_EQ(q.at(m1 + 2), Riga({{1, T(36) + ' ' + T(151) + ' ' + T(127)}, {33, ":2"}, {38, T(398) + ": "}, {60, T(399) + ":  "}}));
    EXPECT_EQ(q.at(m1 + 3), Riga({{1, T(36) + ' ' + T(151) + ' ' + T(632)}, {33, ":9"}, {40, T(323) + ": "}, {60, T(323) + ": "}}));
    EXPECT_EQ(q.at(m1 + 4), Riga({{45, T(751) + ": " + T(579)}}));
    // In the first printout this offset held the T(24) caption; with Stato1 at 0 the line is
    // blank.
    EXPECT_EQ(q.at(m1 + 5), QString());

    const QStringList w = Stampa(Sel(2));
    EXPECT_EQ(w.filter(QRegularExpression("^" + T(715))).size(), 3);
    const int e3 = int(w.indexOf(Riga({{1, T(715) + "  3 "}, {12, "Uffici 3        "}})));
    ASSERT_GE(e3, 0) << w.join('\n').toStdString();
    // The weekdays start one line below the heading, so T(699), the sixth, is at +6 and T(700),
    // the seventh, at +7. The blank line at +8 closes the entity.
    EXPECT_EQ(w.at(e3 + 6), Riga({{1, T(699)}, {18, "Ferie           "}}));
    EXPECT_EQ(w.at(e3 + 7), Riga({{1, T(700)}, {18, "Festivo         "}}));
    EXPECT_EQ(w.at(e3 + 8), QString());

    const QStringList x = Stampa(Sel(3));
    const int e1 = int(x.indexOf(Riga({{1, T(715) + "  1 "}, {12, "Uffici 1        "}})));
    ASSERT_GE(e1, 0) << x.join('\n').toStdString();
    // A single day takes one line, with T(68) and its date. A period takes two, T(70) with the
    // first day and T(71) with the last, and the day type is named on the first alone.
    EXPECT_EQ(x.mid(e1 + 1, 4), (QStringList{Riga({{1, "Festivo         "}, {18, T(68)}, {38, "25-12"}}),
                                             Riga({{1, "Sabato          "}, {18, T(70)}, {38, "01-08"}}),
                                             Riga({{18, T(71)}, {38, "31-08"}}), QString()}));
}

TEST_F(StampeProgOr, AFailingRoutineKeepsWhatItPrintedAndTheOthersGoOn)
{
    // Day types count from 0, so 2 is Festivo, the third. Its commands are gone while the other
    // four are still whole.
    Esegui("DELETE FROM OrariComandi WHERE NumeroEnte = 1 AND NumeroTipologia = 2");
    const QStringList r = Stampa(Sel(4, 1));
    for (const char* tipo : {"Feriale", "Sabato", "Ferie", "Chiusura"})
        EXPECT_EQ(r.filter(QRegularExpression(QStringLiteral("^ {29}%1").arg(tipo))).size(), 1) << tipo;
    EXPECT_TRUE(r.filter(QRegularExpression("^ {29}Festivo")).isEmpty());
    EXPECT_NE(LogErrori().indexOf("FrmProgOr.Stampa_Comandi"), -1);

    // A technological group with empty data: its heading stays, the routine stops there.
    Esegui("UPDATE Tecno SET Dati = NULL WHERE Numero = 2");
    PrintDocument doc;
    Stampa_Tecno(doc, ProgOr_Selezione(), kCodice);
    // The full printout has 5 lines. Group 2 now gives its heading and nothing more, which leaves
    // 1 + 2 + 1 = 4.
    EXPECT_EQ(doc.plainLines().size(), 4);
    EXPECT_NE(LogErrori().indexOf("FrmProgOr.Stampa_Tecno"), -1);
}

TEST_F(StampeProgOr, ThePrintMenuRefusesASchedulePageWithoutEntityAndPrintsTheTabOtherwise)
{
    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Time programmer"));
    // Both calls run inside one capture: the refused page returns false, and the text examined
    // below comes from the tab that was printed.
    const QString testo = Testo_StampaPdf(QStringLiteral("gruppi.pdf"), [&] {
        EXPECT_FALSE(Stampa_ProgOr(&finestra, Selezione(), Sel(4), ProgOr_Selezione()));
        EXPECT_TRUE(Stampa_ProgOr(&finestra, Selezione(), {1, QStringLiteral("Entities/groups")}, ProgOr_Selezione()));
    });
    // The window's title is set in mixed case above and expected in capitals on the page, while
    // the tab's title keeps its case.
    EXPECT_TRUE(testo.contains(QStringLiteral("TIME PROGRAMMER"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Entities/groups")));
    EXPECT_TRUE(testo.contains(QStringLiteral("UR203-05")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Via Roma 1")));
}
