// The Kest sections: central unit, dialler, receiver protocol, keys and codes, each on a filled database,
// and the whole report of the installation card read back from its PDF.

#include "support/FixtureReport.h"

#include "families/kest/reports/SezioniKest.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmAnImpianto.h"
#include "registry/Selezione.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"

#include <QAction>
#include <QFile>

using namespace reporttest;
using namespace stampe;

namespace {

class Kest : public Report {
protected:
    void SetUp() override
    {
        Report::SetUp();
        Impianto(QStringLiteral("Kest"), {{"IndirizzoImp", "Via Roma 1"},
                                          {"CodInstalla", *Cifra_CodiceAccesso("123456", "42", "CodInstalla")},
                                          {"Utente2", 0}});
    }
    void Prog(const char* sigla, int prog) { Esegui("UPDATE Uscite SET Prog = ? WHERE Sigla = ?", {prog, sigla}); }
};

TEST_F(Kest, ZonesPrintAtTheirColumnsWithDelayAndAndGroups)
{
    Esegui("UPDATE Zone SET TipoIngresso = 2, Gong = 1, NC_NO = 1, Settore = 1 WHERE Zona = 1");
    Esegui("UPDATE Zone SET TipoIngresso = 10, LuceCortesia = NULL WHERE Zona = 2");
    Esegui("UPDATE Centrale SET Ritardo = 30, AND1 = 53, AND2 = 0");
    const QStringList r = Righe(StampaZone);
    ASSERT_EQ(r.size(), 2 + 10 + 1 + 3);
    // One heading over the chime and light marks, their words joined by a slash.
    EXPECT_EQ(r[0], L({{1, T(267)}, {18, T(268)}, {34, T(269)}, {51, T(270) + "/" + T(247)}, {68, T(271)}}));
    EXPECT_EQ(r[1], "");
    EXPECT_EQ(r[2], L({{6, " 1 "}, {19, T(523)}, {30, T(448)}, {54, "X"}, {56, "-"}, {58, " "}, {68, "2"}}));
    // A type without a text leaves its column empty; an empty flag is not set.
    EXPECT_EQ(r[3], L({{6, " 2 "}, {19, T(522)}, {54, " "}, {56, "-"}, {58, " "}, {68, "1"}}));
    EXPECT_EQ(r[13], L({{1, T(287)}, {23, ":"}, {25, " 30 "}}));
    EXPECT_EQ(r[14], L({{1, T(272) + "1"}, {23, ":"}, {25, " 3 - 5 "}}));
    EXPECT_EQ(r[15], L({{1, T(272) + "2"}, {23, ":"}, {25, " 0 - 0 "}}));
}

TEST_F(Kest, CentralOutputsDecodeTheirProgrammingValues)
{
    Prog("SI", 2);
    Prog("SE", 1);
    Prog("RELE", 0x71);
    Prog("TC1", 7);
    Prog("TC2", 1);
    Prog("TCS", 13);
    Esegui("UPDATE Centrale SET TempoDiAlla = 56");
    const QStringList r = Righe(StampaOutCentrale);
    const QStringList atteso{
        L({{1, T(275)}, {32, ":"}, {33, T(276) + " " + T(293)}}),
        L({{1, T(279)}, {32, ":"}, {33, T(292) + " " + T(281)}}),
        L({{1, T(282)}, {32, ":"}, {33, D(126)}}),  // the relay's label as every other's
        L({{1, T(287)}, {32, ":"}, {33, "90"}}),
        L({{1, T(452)}, {32, ":"}}),
        L({{1, T(289)}, {32, ":"}, {33, "X"}}),
        L({{1, T(283)}, {32, ":"}, {33, D(445)}}),
        L({{1, T(284)}, {32, ":"}, {33, D(443)}}),
        L({{1, T(285)}, {32, ":"}, {33, D(302)}}),
        L({{1, T(286)}, {32, ":"}, {33, "9 " + T(291)}})};
    EXPECT_EQ(r, atteso);
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

// A value without a text leaves its line empty after the colon: the next label starts a line of its own.
TEST_F(Kest, ValuesWithoutATextEndTheirLineAllTheSame)
{
    Prog("RELE", 0);
    Esegui("UPDATE Centrale SET TempoDiAlla = 54");
    const QStringList r = Righe(StampaOutCentrale);
    ASSERT_EQ(r.size(), 10);
    EXPECT_EQ(r[2], L({{1, T(282)}, {32, ":"}}));
    EXPECT_EQ(r[3], L({{1, T(287)}, {32, ":"}, {33, "0"}}));
    EXPECT_EQ(r[6], L({{1, T(283)}, {32, ":"}})) << "type 0 of an output has no text";
    EXPECT_EQ(r.last(), L({{1, T(286)}, {32, ":"}})) << "54 is no alarm time";
    Prog("RELEB", 2);
    const QStringList e = Righe(StampaOutExp);
    EXPECT_EQ(e.last(), L({{1, T(308)}, {32, ":"}}));
    EXPECT_EQ(e.first(), L({{1, T(295)}, {32, ":"}, {33, D(297)}}));
    Documento doc;
    Con_Impianto(doc, Selezione(), "x", [&](Database& db) { StampaOutExp(doc, db); });
    doc.text("next");
    EXPECT_EQ(doc.plainLines().last(), "next");
}

TEST_F(Kest, ExpansionOutputsPrintTwoLinesForTheRelays)
{
    Prog("US2", 5);
    Prog("RELEA", 3);
    Prog("RELEB", 1);
    const QStringList r = Righe(StampaOutExp);
    const QStringList atteso{L({{1, T(295)}, {32, ":"}, {33, D(297)}}), L({{1, T(298)}, {32, ":"}, {33, D(299)}}),
                             L({{1, T(301)}, {32, ":"}, {33, T(305)}}), L({{33, T(307)}}),
                             L({{1, T(308)}, {32, ":"}, {33, T(305)}}), L({{33, T(306)}})};
    EXPECT_EQ(r, atteso);
    // Each output with its lines is one record, which the page break never splits.
    Documento doc;
    Con_Impianto(doc, Selezione(), "x", [&](Database& db) {
        StampaOutCentrale(doc, db);
        StampaOutExp(doc, db);
    });
    const auto& righe = doc.lines();
    for (size_t i = 0; i + 1 < righe.size(); ++i) {
        if (!righe[i + 1].plainText().startsWith(' ')) continue;  // a line that continues the value above it
        EXPECT_NE(righe[i + 1].record, 0) << righe[i + 1].plainText().toStdString();
        EXPECT_EQ(righe[i + 1].record, righe[i].record) << righe[i + 1].plainText().toStdString();
    }
    const auto rele = std::find_if(righe.begin(), righe.end(), [](const auto& r) { return r.plainText().startsWith(T(282) + " "); });
    ASSERT_NE(rele, righe.end());
    for (auto r = rele; r != rele + 4; ++r) EXPECT_EQ(r->record, rele->record) << "the relay's four lines";
    EXPECT_NE(rele->record, 0);
}

// The output sections find each output by its code: the rows' stored order and the marker rows play no part.
TEST_F(Kest, OutputsAreFoundByTheirCodeWhateverTheRowOrder)
{
    const QStringList centrale = Righe(StampaOutCentrale), espansione = Righe(StampaOutExp);
    // "SI" moves past the expansion rows and "GUASTO" before them, and "US1" goes.
    Esegui("UPDATE Uscite SET Sigla = 'tmp' WHERE Sigla = 'SI'");
    Esegui("UPDATE Uscite SET Sigla = 'SI' WHERE Sigla = 'GUASTO'");
    Esegui("UPDATE Uscite SET Sigla = 'GUASTO' WHERE Sigla = 'tmp'");
    EXPECT_EQ(Righe(StampaOutCentrale), centrale);
    EXPECT_EQ(Righe(StampaOutExp), espansione);
    Esegui("DELETE FROM Uscite WHERE Sigla = 'US1'");
    const QStringList c = Righe(StampaOutCentrale);
    EXPECT_EQ(c, centrale) << "the central unit's outputs and the alarm time";
    EXPECT_EQ(Righe(StampaOutExp), espansione.mid(1)) << "the missing output alone is left out";
    EXPECT_EQ(Errori("StampaOutCentrale") + Errori("StampaOutExp"), 0);
}

TEST_F(Kest, AMissingDatabaseFailsEachSectionOfTheReport)
{
    ASSERT_TRUE(QFile::remove(Percorso_Impianto(kCodice)));
    Documento doc;
    for (int titolo : {186, 192, 197}) Sezione_ReportKest(doc, titolo, Selezione());
    EXPECT_EQ(doc.plainLines().size(), 3);
    for (const QString& r : doc.plainLines()) EXPECT_TRUE(r.contains(T(142)));
    EXPECT_EQ(Errori("StampaZone") + Errori("StampaModem") + Errori("StampaProto"), 3);
}

TEST_F(Kest, BuzzerMaskingAndInserters)
{
    Esegui("UPDATE Centrale SET Buzzer = 2, Masking = 1");
    Esegui("UPDATE Inseritori SET Tipo = 8 WHERE IdRiga = (SELECT max(IdRiga) FROM Inseritori)");
    // Each setting after its label: the option texts never stand alone, where they read as labels.
    EXPECT_EQ(Righe(StampaBuzzer), QStringList({L({{1, T(311)}, {32, ":"}, {33, D(313)}}), L({{33, D(314)}}),
                                                L({{1, T(316)}, {32, ":"}, {33, D(317)}})}));
    Esegui("UPDATE Centrale SET Buzzer = 7, Masking = 0");
    EXPECT_EQ(Righe(StampaBuzzer), QStringList({L({{1, T(311)}, {32, ":"}}), L({{1, T(316)}, {32, ":"}, {33, D(318)}})}))
        << "a buzzer value without its texts leaves the label bare, and masking keeps its own line";
    const QStringList i = Righe(StampaInseritori);
    ASSERT_EQ(i.size(), 6);
    EXPECT_EQ(i[2], L({{3, T(439) + " 0"}, {19, Testo_ImpiantoIntero()}}));  // named as the window captions it
    EXPECT_EQ(i[5], L({{3, T(439) + " 3"}, {19, D(322)}}));
}

TEST_F(Kest, ModemLinesByBitsAndFamily)
{
    Esegui("UPDATE Modem SET Rete = 12, TRit = 4, TPausa = 18, Sel = 4, Abil = 32");
    const QStringList r = Righe(StampaModemKest);
    const QStringList atteso{L({{1, T(329)}, {31, ":"}, {32, D(214)}}), L({{1, T(334)}, {31, ":"}, {32, " 4 "}}),
                             L({{1, T(335)}, {31, ":"}, {32, " 2 "}}), L({{1, T(331)}, {31, ":"}, {32, D(332)}}),
                             L({{1, T(330)}, {31, ":"}, {32, D(318)}}), L({{1, T(336)}, {31, ":"}, {32, D(317)}})};
    EXPECT_EQ(r, atteso);
    Esegui("UPDATE Modem SET Rete = 0");
    EXPECT_EQ(Righe(StampaModemKest).mid(0, 2), QStringList({L({{1, T(329)}, {31, ":"}}), atteso[1]})) << "no network text";
    Esegui("DELETE FROM Modem");
    const QStringList vuoto = Righe(StampaModemKest);
    EXPECT_EQ(vuoto.first(), L({{1, T(329)}, {31, ":"}}));
    EXPECT_EQ(Errori("StampaModem"), 1);
}

TEST_F(Kest, ReceiverProtocolWithItsCodeTables)
{
    Esegui("UPDATE Modem SET Priorita01 = 2, Priorita02 = 8, Priorita03 = 0, Priorita04 = 1, TTFVers = '2.1', Proto = 11, "
           "Cesa1 = 12, Cesa10 = 7");
    QStringList r = Righe(StampaProto);
    ASSERT_GE(r.size(), 18);
    EXPECT_EQ(r[0], T(379) + "/" + T(117));
    EXPECT_EQ(r[1], L({{1, "1 -"}, {6, D(353)}}));
    EXPECT_EQ(r[2], L({{1, "2 -"}, {6, D(359)}}));
    EXPECT_EQ(r[3], L({{1, "4 -"}, {6, D(352)}})) << "slot 3 holds no class";
    EXPECT_EQ(r.mid(4, 4), QStringList({"", T(377) + ": 2.1", T(378) + ": C200B", ""}));
    EXPECT_EQ(r[8], L({{5, T(381)}}));
    EXPECT_EQ(r[9], L({{1, " 12 "}, {6, "-" + D(353)}}));
    EXPECT_EQ(r[18], L({{1, " 7 "}, {6, "-" + D(363)}}));
    Esegui("UPDATE Modem SET Proto = 7, CodAll5 = 171, CodAll8 = 0, IDCentro = 12, IDPeriferico = 345");
    r = Righe(StampaProto);
    const int tabella = int(r.indexOf(L({{5, T(381)}})));
    ASSERT_GE(tabella, 0);
    EXPECT_EQ(r[tabella + 6], L({{1, "6A"}, {5, "-"}, {10, "AB"}}));
    EXPECT_EQ(r[tabella + 9], L({{1, "1B"}, {5, "-"}, {10, "0"}}));
    EXPECT_EQ(r[tabella + 17], T(361) + "  =0012");
    EXPECT_EQ(r[tabella + 18], T(360) + "  =0345");
    Esegui("UPDATE Modem SET Proto = 0");
    r = Righe(StampaProto);
    EXPECT_EQ(r.last(), T(378) + ": ") << "no protocol: no empty line, no table";
}

TEST_F(Kest, TelephoneNumbersKeepTheirSlotsAndBreakLongClassLists)
{
    Database db(Percorso_Impianto(kCodice));
    db.execute("UPDATE NumTel SET Numero = '0123', Protocollo = 2, Manomissione = 1, Furto = 1, Incendio = 1, "
               "Tecnologico = 1, Panico = 1, Telesoccorso = 1, On_Off = 1, Guasto = 1 WHERE IdRiga = (SELECT min(IdRiga) FROM NumTel)");
    db.execute("UPDATE NumTel SET Numero = 'ff', Protocollo = 0, Furto = 0 WHERE IdRiga = (SELECT min(IdRiga) + 2 FROM NumTel)");
    db.close();
    const QStringList r = Righe(StampaTel);
    ASSERT_EQ(r.size(), 3 + 1 + 3) << r.join('\n').toStdString();  // the event line of slot 1 breaks once
    EXPECT_EQ(r[0], L({{1, T(339)}, {32, ":"}, {33, "0123"}}));
    EXPECT_EQ(r[1], L({{1, T(346)}, {32, ":"}, {33, D(349)}}));
    // The count passes 45 within the later classes: the rest goes on a new line at column 33.
    int conto = 0, rottura = -1;
    QString classi;
    for (int id = 352; id <= 359; ++id) {
        conto += int(D(id).size()) + 1;
        if (id - 352 >= 3 && conto >= 45 && rottura < 0) rottura = int(classi.size());
        classi += T(id) + "-";
    }
    ASSERT_GT(rottura, 0);
    EXPECT_EQ(r[2], L({{1, T(815)}, {32, ":"}, {33, classi.left(rottura)}})) << "the events reported, not sectors";
    EXPECT_EQ(r[3], L({{33, classi.mid(rottura)}}));
    EXPECT_EQ(r[4], L({{1, T(341)}, {32, ":"}, {33, "ff"}})) << "only \"FF\" marks an empty slot; slot 3 keeps its label";
    EXPECT_EQ(r[5], L({{1, T(346)}, {32, ":"}})) << "call type 0 has no text on Kest";
    EXPECT_EQ(r[6], L({{1, T(815)}, {32, ":"}}));
}

TEST_F(Kest, VoiceDiallerAndTestCallPrintTheStoredHours)
{
    Esegui("UPDATE Modem SET Abil = 64, NumVoc = 19, AbiRisp = 0, NRisp = 10, AbiTest = 1, TipoTest = 0, AbiChCicl = 1, "
           "TipoChCicl = 1, RipChCicl = 1");
    EXPECT_EQ(Righe(StampaVocale), QStringList({L({{1, T(364)}, {31, ":"}, {32, D(317)}}),
                                                L({{1, T(367)}, {31, ":"}, {32, " 3 "}}),
                                                L({{1, T(365)}, {31, ":"}, {32, D(318)}}),
                                                L({{1, T(366)}, {31, ":"}, {32, " 2 "}})}));
    EXPECT_EQ(Righe(StampaTest), QStringList({L({{1, T(369)}, {31, ":"}, {32, D(317)}, {48, D(371)}}),
                                              L({{1, T(373)}, {31, ":"}, {32, D(317)}, {48, D(372)}}),
                                              L({{1, T(374)}, {31, ":"}, {32, " 1 "}})}))
        << "an interval of one hour prints as 1";
    Esegui("UPDATE Modem SET AbiChCicl = 0, Abil = 0, AbiRisp = 1");
    EXPECT_EQ(Righe(StampaTest).size(), 2);
    EXPECT_EQ(Righe(StampaVocale), QStringList({L({{1, T(364)}, {31, ":"}, {32, D(318)}}),
                                                L({{1, T(365)}, {31, ":"}, {32, D(317)}})}));
}

TEST_F(Kest, KeysWithASectorOnly)
{
    Esegui("UPDATE Chiavi SET Settore = 1, Portatore = 'Bianchi', Abilitato = 0 WHERE Indice = 3");
    Esegui("UPDATE Chiavi SET Settore = 2, Abilitato = 1 WHERE Indice = 4");
    EXPECT_EQ(Righe(StampaKey), QStringList({L({{1, T(36)}, {20, T(325)}, {45, T(326)}, {62, T(4)}}),
                                             L({{6, " 3 "}, {20, "Bianchi"}, {46, " 1 "}, {65, "X"}}),
                                             L({{6, " 4 "}, {46, " 2 "}})}));
}

TEST_F(Kest, CodesAreMaskedAndFollowTheOperatorsGrade)
{
    const QStringList r = Righe_Cod();
    const QString maschera = Maschera_CodiceAccesso(*Cifra_CodiceAccesso("123456", "42", "CodInstalla"));
    ASSERT_FALSE(maschera.isEmpty());
    EXPECT_EQ(r, QStringList({L({{1, T(383)}, {30, ":"}, {32, "00000042"}}), L({{1, T(385)}, {30, ":"}, {32, maschera}}),
                              L({{1, T(384)}, {30, ":"}}), L({{1, T(386)}, {30, ":"}, {34, T(739)}})}));
    Grado(5);
    const QStringList s = Righe_Cod();
    EXPECT_EQ(s[1], L({{1, T(385)}, {30, ":"}}));
    EXPECT_EQ(s[2], L({{1, T(384)}, {30, ":"}})) << "no remote-supervision code stored: nothing after the colon";
    EXPECT_FALSE(s.join('\n').contains("123456"));
    const auto utente2 = [](const QVariant& v) {
        Database db(Percorso_Dati(kDbAnagraf));
        db.execute(QStringLiteral("UPDATE Impianti SET Utente2 = ? WHERE CodiceImp = 42"), {v});
    };
    utente2(QVariant());
    EXPECT_EQ(Righe_Cod().last(), L({{1, T(386)}, {30, ":"}, {34, T(739)}})) << "an empty option is not set";
    utente2(1);
    EXPECT_EQ(Righe_Cod().last(), L({{1, T(386)}, {30, ":"}, {32, T(4)}}));
    Selezione().strCodiceImp = "00000099";
    EXPECT_TRUE(Righe_Cod().isEmpty()) << "an installation not in the registry prints nothing";
}

// The installation card's report: every section after its title, the code masked.
TEST_F(Kest, TheCardPrintsTheWholeReport)
{
    Esegui("UPDATE Zone SET TipoIngresso = 3, Gong = 1 WHERE Zona = 4");
    Esegui("UPDATE Chiavi SET Settore = 1, Portatore = 'Bianchi' WHERE Indice <= 12");
    Esegui("UPDATE NumTel SET Numero = '0612345', Furto = 1, Panico = 1");
    Esegui("UPDATE Modem SET Proto = 7, AbiChCicl = 1, RipChCicl = 24, CodAll5 = 171");
    const QString testo = Stampa_Scheda(QStringLiteral("kest.pdf"));
    const QStringList pagine = Pagine(testo);
    ASSERT_GE(pagine.size(), 2) << testo.toStdString();
    EXPECT_TRUE(pagine[0].contains(T(54) + ": Rossi")) << pagine[0].toStdString();
    EXPECT_TRUE(pagine[0].contains(T(66) + ": Via Roma 1")) << "the address's label reads as one";
    EXPECT_TRUE(pagine[0].contains(T(45) + ": " + QLocale(QLocale::English).toString(QDate::currentDate(), "dd MMMM yyyy")));
    EXPECT_TRUE(pagine[0].contains(T(32).toUpper() + " 00000042")) << "the title names the installation";
    // A row and its lines stay on one page: no page starts with the second line of an output's value (a
    // section's title, kept with its section, may start one).
    const QList<int> titoli{381, 186, 187, 188, 189, 190, 191, 192, 193, 195, 196, 197};
    for (int p = 1; p < pagine.size(); ++p) {
        const QString prima = pagine[p].section('\n', 0, 0, QString::SectionSkipEmpty);
        if (std::any_of(titoli.begin(), titoli.end(), [&](int id) { return prima.trimmed() == T(id).toUpper(); })) continue;
        EXPECT_FALSE(prima.contains(QRegularExpression("^\\s{20,}\\S"))) << p << ": " << prima.toStdString();
    }
    int dove = -1;
    for (int id : titoli) {
        const int qui = int(testo.indexOf(T(id).toUpper(), dove + 1));
        EXPECT_GT(qui, dove) << id;
        dove = qui;
    }
    EXPECT_FALSE(testo.contains("123456"));
    EXPECT_TRUE(testo.contains(T(383)));
    const auto riga = [&](const QString& inizio) {  // the last line that starts so
        QString trovata;
        for (const QString& r : Semplice(testo).split('\n'))
            if (r.startsWith(inizio)) trovata = r;
        return trovata;
    };
    // Values stay on their label's line.
    EXPECT_EQ(riga(T(383)), T(383) + " : 00000042");
    EXPECT_EQ(riga(T(339)), T(339) + " : 0612345");
    EXPECT_EQ(riga(T(374)), T(374) + " : 24");
    EXPECT_EQ(riga("6A"), "6A - AB");
    // A value without a text leaves its line after the colon; the next label does not run on into it.
    for (int id : {329, 283, 284, 285}) EXPECT_EQ(riga(T(id)), T(id) + " :") << id;
    EXPECT_FALSE(testo.contains(T(142))) << LogErrori().toStdString();
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

}  // namespace

namespace {

TEST_F(Kest, HeaderAndTitlesOfEveryReport)
{
    Documento doc = Nuovo_Report(Selezione(), QString(), QStringLiteral("  Centrale kest "));
    const QStringList testa = doc.plainLines();
    ASSERT_EQ(testa.size(), 7) << "no subtitle: the header ends with the empty line after the title";
    EXPECT_EQ(testa[0], "");
    EXPECT_EQ(testa[1], T(54) + ": Rossi");
    EXPECT_EQ(testa[2], T(66) + ": Via Roma 1");
    EXPECT_TRUE(testa[3].startsWith(T(45) + ": "));
    EXPECT_EQ(testa[5], L({{17, "CENTRALE KEST"}}));
    StampaTitolo(doc, QStringLiteral(" Zone "));
    StampaTitolo(doc, QStringLiteral("Uscite"));
    EXPECT_EQ(doc.plainLines().mid(7), QStringList({"", L({{17, "Zone"}}), "", "", L({{17, "Uscite"}}), ""}));
    const auto& righe = doc.lines();
    EXPECT_EQ(righe[8].segments.front().pointSize, 14);
    EXPECT_TRUE(righe[8].segments.front().bold);
    EXPECT_EQ(doc.fontSize(), 10);
    EXPECT_FALSE(doc.bold());
    const QStringList con = Nuovo_Report(Selezione(), QStringLiteral("Pagina"), QStringLiteral("Titolo")).plainLines();
    EXPECT_EQ(con.mid(7), QStringList({L({{17, "Pagina"}}), ""}));
    EXPECT_EQ(Nuovo_Report(Selezione(), QStringLiteral("   "), QStringLiteral("Titolo")).plainLines().size(), 9)
        << "a subtitle of blanks is a subtitle: its line and the empty one after it";
}

}  // namespace

namespace {

// The communicator window prints its five pages from the database, each after its tab's caption.
TEST_F(Kest, TheCommunicatorWindowPrintsItsPages)
{
    Esegui("UPDATE NumTel SET Numero = '0612345' WHERE IdRiga = (SELECT min(IdRiga) FROM NumTel)");
    Esegui("UPDATE Modem SET Proto = 3, AbiChCicl = 1, RipChCicl = 48");
    Mostra_Form(QStringLiteral("FrmTelModem"));
    Elabora();
    QWidget* f = Finestra_Attiva();
    ASSERT_TRUE(f);
    auto* tutte = f->findChild<QAction*>(QStringLiteral("MnuStampaPG"));
    ASSERT_TRUE(tutte);
    const QString testo = Semplice(Testo_StampaPdf(QStringLiteral("modem.pdf"), [&] { tutte->trigger(); }));
    int dove = -1;
    for (const QString& parte : {T(329) + " :", T(339) + " : 0612345", T(364) + " :", T(374) + " : 48", T(378) + ": C200B"}) {
        const int qui = int(testo.indexOf(parte, dove + 1));
        EXPECT_GT(qui, dove) << parte.toStdString() << "\n" << testo.toStdString();
        dove = qui;
    }
    auto* pagina = f->findChild<QAction*>(QStringLiteral("MnuStampaP"));
    ASSERT_TRUE(pagina);
    const QString una = Semplice(Testo_StampaPdf(QStringLiteral("pagina.pdf"), [&] { pagina->trigger(); }));
    EXPECT_EQ(una.contains(T(378) + ": C200B") + una.contains(T(339) + " : 0612345") + una.contains(T(329) + " :"), 1)
        << "one page only";
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

}  // namespace
