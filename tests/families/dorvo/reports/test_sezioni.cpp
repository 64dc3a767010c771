// The Dorvo sections: bus line, node line, zones and outputs with their attribute words, keys, dialler and
// codes, and a whole report as the bus windows compose it, read back from its PDF.

#include "support/FixtureReport.h"

#include "codecs/StatoCodec.h"
#include "families/dorvo/reports/SezioniDorvo.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Selezione.h"
#include "shell/Vocabolario.h"
#include "storage/StatoArchivi.h"


using namespace reporttest;
using namespace stampe;

namespace {

// Runs the printed sections of a Dorvo installation against a prepared database and compares their
// lines, column by column, with expected ones. The fixture selects the installation and sets a
// limit of 12 sectors; Posizione then chooses the bus line and node. Sections read that position,
// and the sector limit, from shared state, so both have to be set before a section runs and stay
// in force until changed. Two tests work on attribute words alone, and the last two read a whole
// report and the installation card back from their PDFs.
class Dorvo : public Report {
protected:
    void SetUp() override
    {
        Report::SetUp();
        Impianto(QStringLiteral("Dorvmini"), {{"IndirizzoImp", "Via Po 3"}});
        StatoArchivi(Stato_Selezione()).intMaxSettori = 12;
    }
    // The line is passed as text, which lets a test ask for one that is not a number and see how a
    // section reports it.
    void Posizione(const QString& linea, int nodo)
    {
        Imposta_LineaBus(linea);
        StatoCodec().intNodo = qint16(nodo);
    }
};

TEST_F(Dorvo, BusLineCountsAndNodeLabels)
{
    Esegui("UPDATE Configurazione SET Tastiere = 2, Concentratori = 3, \"InterfS/I\" = 1 WHERE Seriale = 2");
    Posizione("2", 5);
    const QStringList c = Righe(Conf_Seriale);
    ASSERT_EQ(c.size(), 12);
    EXPECT_EQ(c[0], L({{1, T(618)}, {26, ":"}, {28, "2"}}));
    EXPECT_EQ(c[1], "");
    EXPECT_EQ(c[2], L({{1, T(639)}, {28, T(36)}}));
    EXPECT_EQ(c[3], L({{1, T(554)}, {26, ":"}, {28, " 2 "}}));
    // Two labels share this row, each cut to 8 characters. The label of the last row is cut to 25,
    // the last column before the colon at 26.
    EXPECT_EQ(c[8], L({{1, T(558).left(8) + "-" + T(559).left(8)}, {26, ":"}, {28, " 0 "}}));
    EXPECT_EQ(c[11], L({{1, T(563).left(25)}, {26, ":"}, {28, " 1 "}}));
    Posizione("7", 0);
    EXPECT_TRUE(Righe(Conf_Seriale).isEmpty()) << "a line without its row prints nothing";

    Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Versione, Num_Ingressi, Num_Uscite) VALUES (2, 5, ' 2.0 ', 8, 4), "
           "(1, 17, NULL, NULL, 2), (1, 30, '1.1', 4, 0)");
    struct Caso {
        QString linea;
        int nodo;
        QStringList righe;
    };
    const QString testa = L({{1, T(682)}, {10, T(5)}});
    const QString testaIo = L({{1, T(682)}, {10, T(5)}, {24, T(82)}, {35, D(87)}});
    const std::vector<Caso> casi{
        {"0", 0, {testaIo, L({{1, "UC000"}, {13, "1.4"}, {26, " 8 "}, {36, " 11 "}})}},
        {"2", 5, {testaIo, L({{1, "UR205"}, {13, "2.0"}, {26, " 8 "}, {36, " 4 "}})}},
        {"1", 17, {testa, "KP101"}},
        {"1", 30, {testa, L({{13, "1.1"}, {26, " 4 "}, {36, " 0 "}})}},
        {"3", 2, {testaIo}},
    };
    for (const Caso& k : casi) {
        Posizione(k.linea, k.nodo);
        EXPECT_EQ(Righe(Nodo_IO), k.righe) << k.linea.toStdString() << "/" << k.nodo;
    }
    Posizione("x", 0);
    EXPECT_TRUE(Righe(Nodo_IO).size() == 1 && Righe(Nodo_IO)[0].contains(T(142)));
    // At least one, because the check above runs the section a second time when the first run
    // gives a single line.
    EXPECT_GE(Errori("Nodo_IO"), 1);
}

TEST_F(Dorvo, ZoneAttributeWords)
{
    struct Caso {
        // The trailing underscore is needed: compl alone is an operator token in C++.
        QVariant tipo, compl_, aus;
        QString atteso;
    };
    // Bit 0 of compl_ picks T(576) over T(631), as 33 against 32 shows for type 17. An aus of 3
    // adds two words for type 3 and none for type 12. Type 0 gives nothing even with both values
    // at 255, and a Null type gives nothing either.
    const std::vector<Caso> casi{
        {3, 5, 3, T(576) + "/" + T(577) + "/" + T(270) + "/" + T(289)},
        {17, 16, 0, T(631) + "/" + T(307) + "/" + T(579) + T(680)},
        {17, 20, 0, T(631) + "/" + T(306) + "/" + T(579) + T(680)},
        {17, 32, 0, T(631) + "/" + T(306) + "/" + T(680)},
        {17, 33, 0, T(576) + "/" + T(306) + "/" + T(680)},
        {18, 16, 0, T(631) + "/" + T(307)},
        {12, 1, 3, T(576)},
        {12, QVariant(), QVariant(), T(631)},
        {0, 255, 255, ""},
        {QVariant(), 1, 1, ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Attributi_ZonaDorvo(c.tipo, c.compl_, c.aus), c.atteso) << c.tipo.toString().toStdString() << "/" << c.compl_.toString().toStdString();
}

TEST_F(Dorvo, OutputAttributeWords)
{
    struct Caso {
        QVariant tipo, prog, numero;
        QString atteso;
    };
    // Outputs past the eighth lose the first word: type 1 with prog 3 has two words on output 8
    // and one on output 9. Types 22 and 23 can end in a slash with nothing after it, which is part
    // of the expected text. For type 25, prog 23 is 16 + 7, and the added 16 changes the words.
    const std::vector<Caso> casi{
        {1, 3, 8, T(546) + "/" + T(568)},
        {1, 3, 9, T(568)},
        {23, 0, 2, T(633) + "/"},
        {23, 1, 12, ""},
        {22, 8, 1, T(306) + "/"},
        {19, 96, 10, T(314) + "/" + T(676)},
        {20, 64, 10, T(619) + "/" + T(679)},
        {10, 16, 1, T(307) + "/" + T(316)},
        {10, 8, 1, T(306) + "/" + T(579) + " " + T(316)},
        {9, 4, 1, D(288)},
        {25, 7, 1, T(579) + " " + T(316)},
        {25, 23, 1, T(316) + " " + T(317)},
        {25, 0, 1, D(659) + T(579) + " " + T(316)},
        {14, 255, 1, ""},
        {QVariant(), 3, 1, ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Attributi_UscitaDorvo(c.tipo, c.prog, c.numero), c.atteso) << c.tipo.toString().toStdString() << "/" << c.prog.toString().toStdString();
}

TEST_F(Dorvo, ZonesAndOutputsOfTheNodeOnShow)
{
    Esegui("UPDATE Zone SET TipoIngresso = 3, Settori = 5, Stato_Compl = 1, Descrizione = 'Ingresso' WHERE Zona = 1");
    Esegui("UPDATE Zone SET TipoIngresso = 40, Settori = 0 WHERE Zona = 2");
    Esegui("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori) VALUES (1, 2, 1, 1, 1)");
    // 2049 is 2048 + 1, bits 11 and 0, so sectors 12 and 1. In the same way the 5 given to zone 1
    // is sectors 3 and 1.
    Esegui("UPDATE Uscite SET Tipo = 1, Prog = 3, Settori = 2049 WHERE Num_Uscita = 8");
    Posizione("0", 0);
    const QStringList z = Righe(Dei_Settori(StampaIngressi));
    ASSERT_EQ(z.size(), 8 * 4);
    EXPECT_EQ(z.mid(0, 4), QStringList({L({{1, T(267)}, {10, ":"}, {12, "1"}, {16, "Ingresso"}}),
                                        L({{1, T(269)}, {10, ":"}, {12, Testo_IngDorvo(3)}}),
                                        L({{1, T(271)}, {10, ":"}, {12, "1-3"}}),
                                        L({{1, T(327)}, {10, ":"}, {12, T(576) + "/" + T(630)}})}));
    EXPECT_EQ(z.mid(4, 4), QStringList({L({{1, T(267)}, {10, ":"}, {12, "2"}}), L({{1, T(269)}, {10, ":"}}),
                                        L({{1, T(271)}, {10, ":"}}), L({{1, T(327)}, {10, ":"}, {12, T(631)}})}));
    const QStringList u = Righe(Dei_Settori(StampaOutPut));
    ASSERT_EQ(u.size(), 11 * 4);
    // An output takes four lines, so output 8 starts at index 7 * 4 = 28.
    EXPECT_EQ(u.mid(28, 4), QStringList({L({{1, T(569)}, {12, ":"}, {14, "8"}}),
                                         L({{1, T(269)}, {12, ":"}, {14, Testo_OutDorvo(1, 3)}}),
                                         L({{1, T(271)}, {12, ":"}, {14, "1-12"}}),
                                         L({{1, T(327)}, {12, ":"}, {14, T(546) + "/" + T(568)}})}));
    Posizione("1", 2);
    EXPECT_EQ(Righe(Dei_Settori(StampaIngressi)).size(), 4) << "the concentrator's zones only";
    EXPECT_TRUE(Righe(Dei_Settori(StampaOutPut)).isEmpty());
    // A Null type stops the section halfway: output 1 has its four lines, output 2 only its number
    // line, then comes the notice, and outputs 3 to 11 are not printed.
    Esegui("UPDATE Uscite SET Tipo = NULL WHERE Num_Uscita = 2");
    Posizione("0", 0);
    const QStringList rotto = Righe(Dei_Settori(StampaOutPut));
    EXPECT_EQ(rotto.size(), 4 + 1 + 1) << "output 1, the label of output 2, the notice";
    EXPECT_EQ(Errori("StampaOutPut"), 1);
}

TEST_F(Dorvo, KeysModemAndCodes)
{
    // 4095 is twelve bits set, so sectors 1 to 12. Key 4 takes the other branch of three fields:
    // C\K 1 gives D(25) instead of D(537), Livello 5 gives R1 instead of M, and Abilitato 0 leaves
    // out the X.
    Esegui("INSERT INTO Chiavi (Indice, Portatore, Settore, Abilitato, Livello, \"C\\K\") VALUES (3, 'Neri', 4095, 1, 0, 0), "
           "(4, NULL, 1, 0, 5, 1)");
    StatoArchivi(Stato_Selezione()).intMaxSettori = 24;
    const QStringList k = Righe(Dei_Settori(StampaKeyDorvo));
    ASSERT_EQ(k.size(), 12);
    EXPECT_EQ(k[0], L({{1, T(36) + " " + T(325)}, {27, ": 3 -"}, {33, "Neri"}}));
    EXPECT_EQ(k[1], L({{1, T(25) + "/" + T(537) + " " + T(3)}, {27, ":"}, {29, D(537) + "M"}}));
    EXPECT_EQ(k[2], L({{1, T(326)}, {27, ":1-2-3-4-5-6-7-8-9-10-11-12"}}));
    EXPECT_EQ(k[3], L({{1, T(4)}, {27, ":"}, {29, "X"}}));
    EXPECT_EQ(k[4], L({{1, T(199)}, {27, ":"}}));
    EXPECT_EQ(k[5], "");
    EXPECT_EQ(k[7], L({{1, T(25) + "/" + T(537) + " " + T(3)}, {27, ":"}, {29, D(25) + "R1"}}));
    EXPECT_EQ(k[9], L({{1, T(4)}, {27, ":"}}));
    Esegui("UPDATE Chiavi SET Settore = 16777215 WHERE Indice = 3");
    // 24 sectors make 39 digits and 23 dashes, 62 characters. The first 47 reach as far as 19; the
    // other 15, beginning with the dash before 20, go on a line of their own at column 28, under
    // the first sector.
    const QStringList lunga = Righe(Dei_Settori(StampaKeyDorvo));
    const QString tutti = "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24";
    EXPECT_EQ(lunga[2], L({{1, T(326)}, {27, ":" + tutti.left(47)}}));
    EXPECT_EQ(lunga[3], L({{28, tutti.mid(47)}}));

    Esegui("UPDATE Modem SET Rete = 6, AbilRing = 1, NumRing = 3");
    const QStringList m = Righe(StampaModem);
    EXPECT_EQ(m.first(), L({{1, T(329)}, {31, ":"}, {32, "GR"}}));
    EXPECT_EQ(m.last(), L({{1, T(547)}, {31, ":"}, {32, D(317) + "    3 "}}));
    // NumRing still holds 3, but its count is not printed once AbilRing is Null.
    Esegui("UPDATE Modem SET AbilRing = NULL");
    EXPECT_EQ(Righe(StampaModem).last(), L({{1, T(547)}, {31, ":"}, {32, D(318)}}));

    const QStringList c = Righe_Cod();
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c.last(), L({{1, T(384)}, {30, ":"}})) << "no second-user line";
}

// The central-unit window's whole print: the node line, the zones and the outputs under their titles, each
// label's value on its label's line.
TEST_F(Dorvo, TheCentralUnitReportReadsBackFromItsPdf)
{
    Esegui("UPDATE Zone SET TipoIngresso = 2, Settori = 3, Descrizione = 'Porta'");
    Esegui("UPDATE Uscite SET Tipo = 19, Prog = 33, Settori = 1");
    Posizione("0", 0);
    Documento doc = Nuovo_Report(Selezione(), D(681), QStringLiteral("Unita centrale"));
    Con_Impianto(doc, Selezione(), "x", [&](Database& db) {
        Nodo_IO(doc, db);
        StampaTitolo(doc, D(82));
        StampaIngressi(doc, db, Numero_Settori(Stato_Selezione()));
        StampaTitolo(doc, D(87));
        StampaOutPut(doc, db, Numero_Settori(Stato_Selezione()));
    });
    const QString testo = Testo_StampaPdf(QStringLiteral("dorvo.pdf"), [&] {
        platform::printer::PrintTarget t;
        // The name has to match the one given to the call above. The ASSERT below leaves only the
        // lambda, so the checks after the print still run when printing fails.
        t.pdfPath = folder.root() + "/dorvo.pdf";
        ASSERT_TRUE(platform::printer::print(doc, t));
    });
    const QStringList pagine = Pagine(testo);
    ASSERT_GE(pagine.size(), 2);
    const QString semplice = Semplice(testo);
    EXPECT_EQ(testo.count("UNITA CENTRALE"), 1);
    EXPECT_EQ(semplice.count(T(269) + " : " + Testo_IngDorvo(2)), 8);
    // Eight matches for eleven outputs: outputs 9 to 11 print without T(546), so their lines do
    // not match.
    EXPECT_EQ(semplice.count(T(327) + " : " + T(546) + "/" + T(314) + "/" + T(677)), 8);
    EXPECT_TRUE(testo.contains("UC000"));
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

}  // namespace

namespace {

// The installation card's print of a Dorvo installation holds what its family's report lists: the header,
// named after the installation, and the card's data; the bus, its zones and its sectors print from their own
// windows.
TEST_F(Dorvo, TheCardPrintsTheHeaderAndTheCardsDataOnly)
{
    // Empty parts are skipped, so the indexes below count printed lines and not the blank ones
    // between them.
    const QStringList righe = Semplice(Stampa_Scheda(QStringLiteral("dorvo.pdf"))).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(righe.size(), 4);
    EXPECT_EQ(righe[0], T(54) + ": Rossi");
    EXPECT_EQ(righe[1], T(66) + ": Via Po 3");
    EXPECT_EQ(righe[3], T(32).toUpper() + " 00000042");
    EXPECT_TRUE(righe[4].startsWith(T(96))) << righe[4].toStdString();
    for (int titolo : {186, 187, 271, 565}) EXPECT_FALSE(righe.contains(T(titolo).toUpper())) << titolo;
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

}  // namespace
