// The Lirnu and Tuvio sections: central-unit options, dialler, channels, inserters, zones, outputs and LPA
// options, keys, voice dialler and test calls, and a whole report read back from its PDF.

#include "support/FixtureReport.h"

#include "codecs/StatoCodec.h"
#include "families/lirnu/reports/SezioniLirnu.h"
#include "families/lirnu/windows/FrmTelModemLirnu.h"
#include "registry/MenuImpianto.h"
#include "shell/Navigazione.h"

#include "platform/printer/PrintDocument.h"
#include "registry/FamigliaCorrente.h"
#include "registry/Selezione.h"
#include "shell/Vocabolario.h"
#include "storage/StatoArchivi.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace reporttest;
using namespace stampe;

namespace {

// The key section the selected model's part prints.
void Chiavi_Modello(Documento& doc, Database& db)
{
    // Attivatori_Selezione picks the key printer of the selected model, so a test changes what
    // runs here by changing the selection alone. The sector count is read from the same selection,
    // which leaves the two-argument shape that Righe takes.
    Attivatori_Selezione().stampaChiavi(doc, db, Numero_Settori(Stato_Selezione()));
}

// Each test calls Modello first, writes the columns it needs with Esegui, then compares printed
// lines. Firmware flags live in the archive state and not in the plant's tables, so a test sets
// those through StatoArchivi.
class Lirnu : public Report {
protected:
    // The sector limit is written after Impianto because StatoArchivi is addressed through the
    // current selection. Set earlier, it would go to the state of whatever was selected before.
    void Modello(const QString& modello)
    {
        Impianto(modello, {{"IndirizzoImp", "Via Dante 5"}, {"Utente2", 1}});
        StatoArchivi(Stato_Selezione()).intMaxSettori = 8;
    }
};

// One model has two layouts, chosen by intVersione12. Both come to six lines, so the whole lists
// are compared: a size check could not tell them apart.
TEST_F(Lirnu, BuzzerAndOptionsByModelAndFirmware)
{
    Modello("Tuvio");
    // AbilBuzzer is Null on purpose: it must print D(318), which is also what Masking = 0 gives in
    // the Lirna test, while Masking = 1 prints D(317).
    Esegui("UPDATE Centrale SET AbilBuzzer = NULL, Buzzer = 0, Masking = 1, TipoChiave = 1, Blocco = 1, Esclusione = 0, ProgOrario = 1");
    StatoArchivi(Stato_Selezione()).intVersione12 = 1;
    const auto riga = [](int etichetta, const QString& valore) { return L({{2, T(etichetta) + " : " + valore}}); };
    // Della_Selezione wraps sections that take the selection as a third argument. Sections that
    // need the document and the database alone go to Righe as they are.
    EXPECT_EQ(Righe(Della_Selezione(StampaBuzzerLirnu)), QStringList({riga(311, D(318)), riga(452, D(313)), riga(316, D(317)),
                                                     riga(796, T(307)), riga(118, D(932)), riga(629, D(317))}));
    // With the flag down the 452 line goes, and the single line labelled 118 becomes two, 932 and
    // 254. Their values D(317) and D(318) agree with Blocco = 1 and Esclusione = 0.
    StatoArchivi(Stato_Selezione()).intVersione12 = 0;
    Esegui("UPDATE Centrale SET Buzzer = NULL");
    EXPECT_EQ(Righe(Della_Selezione(StampaBuzzerLirnu)), QStringList({riga(311, D(312)), riga(316, D(317)), riga(796, T(307)),
                                                     riga(932, D(317)), riga(254, D(318)), riga(629, D(317))}));
}

TEST_F(Lirnu, ALirnaHasNoKeyTypeLine)
{
    Modello("Lirna");
    // The same Null Buzzer that prints D(312) on a Tuvio prints D(313) here, so the meaning of an
    // empty column depends on the model.
    Esegui("UPDATE Centrale SET Buzzer = NULL, Masking = 0");
    const auto riga = [](int etichetta, const QString& valore) { return L({{2, T(etichetta) + " : " + valore}}); };
    EXPECT_EQ(Righe(Della_Selezione(StampaBuzzerLirnu)), QStringList({riga(311, D(313)), riga(316, D(318))}));
}

TEST_F(Lirnu, ModemLinesFollowTheFirmware)
{
    Modello("Lirni");
    // Abil is a bit mask, here 145. The ring count is a column of its own and is printed on the
    // same line as its switch, padded: four blanks, the 4 and one more blank.
    Esegui("UPDATE Modem SET Rete = 1, TRit = 5, Abil = 1 + 16 + 128, AbilRing = 1, NumRing = 4");
    const auto riga = [](const QString& etichetta, const QString& valore) { return L({{1, etichetta}, {41, ":" + valore}}); };
    const QStringList vecchia = Righe(Della_Selezione(StampaModemLirnu));
    EXPECT_EQ(vecchia, QStringList({riga(T(329), D(214)), riga(T(334), "5"), riga(T(331), D(333)), riga(T(330), D(318)),
                                    riga(T(798), D(317)), riga(T(799), D(318)), riga(T(800), D(318)),
                                    riga(T(547), D(317) + "    4 ")}));
    // The same Modem row now gives another list. The 329 line that came first is gone, so the
    // delay moves from index 1 to index 0, although the total is still eight.
    StatoArchivi(Stato_Selezione()).intVersioneNota = 1;
    const QStringList nuova = Righe(Della_Selezione(StampaModemLirnu));
    ASSERT_EQ(nuova.size(), 8);
    EXPECT_EQ(nuova[0], riga(T(334), "5"));
    EXPECT_EQ(nuova[5], riga(T(118) + " " + T(109), D(318))) << "the label fits before its colon";
    EXPECT_EQ(nuova[6], riga("Communicator", T(272) + " " + T(326)));
    // The delay is printed before Abil is needed, so it survives a Null mask. Everything that
    // depends on the mask is replaced by one notice, and one error is logged for the section.
    Esegui("UPDATE Modem SET Abil = NULL");
    EXPECT_EQ(Righe(Della_Selezione(StampaModemLirnu)).size(), 1 + 1) << "the delay, then the notice";
    EXPECT_EQ(Errori("StampaModemLirnu"), 1);
}

TEST_F(Lirnu, ChannelsAndPrioritiesAreSevenForEveryModel)
{
    Modello("Tuvio");
    // Classes run from 0 to 6. Canale3 = 7 and Canale7 = 9 fall outside that range and the Nulls
    // hold nothing, so channels 1, 2 and 5 remain. Canale8 and Priorita08 are filled to prove that
    // an eighth entry is not printed.
    Esegui("UPDATE Modem SET Canale1 = 0, Canale2 = 6, Canale3 = 7, Canale4 = NULL, Canale5 = 0, Canale6 = NULL, Canale7 = 9, Canale8 = 1, Priorita01 = 3, Priorita08 = 9");
    const QStringList r = Righe(StampaCanaliLirnu);
    // The thirteen lines are a heading, the three channels with a class, a second heading, the
    // seven priorities and a closing empty line. The indexes used below depend on that split.
    ASSERT_EQ(r.size(), 1 + 3 + 1 + 7 + 1) << r.join("\n").toStdString();
    for (const QString& riga : r.mid(5, 7)) EXPECT_EQ(riga.mid(15, 2), " -") << "every class text fits before column 16";
    EXPECT_EQ(r[0], T(379) + "/" + T(117));
    EXPECT_EQ(r[1], L({{1, "1 -"}, {6, D(353)}}));
    EXPECT_EQ(r[2], L({{1, "2 -"}, {6, D(358)}}));
    EXPECT_EQ(r[3], L({{1, "5 -"}, {6, D(353)}})) << "channels 3 and 4 hold no class";
    EXPECT_EQ(r[4], T(117) + "/" + T(764));
    EXPECT_EQ(r[5], L({{1, D(353)}, {16, " - 3 "}}));
    EXPECT_EQ(r.last(), "");
}

TEST_F(Lirnu, InsertersPairWithTheirNodes)
{
    Modello("Lirne");
    // Nodes pair with inserters by position, starting from address '00'. Marking '01' therefore
    // shows on inserter 2 as T(578), while inserter 1 stays at T(579).
    Esegui("UPDATE Nodo_IO SET Presenza = 1 WHERE Indirizzo = '01'");
    // Settori is a mask with sector 1 in the lowest bit: 5 is 1 + 4, printed as 1-3. The statement
    // has no WHERE, so all four inserters share it.
    Esegui("UPDATE Inseritori SET Settori = 5");
    const QStringList r = Righe(Della_Selezione(StampaInserLirnu));
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0], L({{1, T(439)}, {20, T(269)}, {30, T(736)}}));
    EXPECT_EQ(r[1], L({{4, " 1 "}, {20, "1-3"}, {33, T(579)}}));
    EXPECT_EQ(r[2], L({{4, " 2 "}, {20, "1-3"}, {33, T(578)}}));
    // The failure comes after four inserters were paired and written, and their lines stay on the
    // page. The count therefore grows to seven instead of falling to a notice alone.
    Esegui("INSERT INTO Inseritori (Settori) VALUES (1)");
    EXPECT_EQ(Righe(Della_Selezione(StampaInserLirnu)).size(), 5 + 1 + 1) << "a fifth inserter has no node: the section stops";
    EXPECT_EQ(Errori("StampaInserLirnu"), 1);
}

TEST_F(Lirnu, TuvioInsertersListTheirThreeAreaSets)
{
    Modello("Tuvio");
    // The three masks cover the limits: 1 is one sector, 0 leaves the area label with nothing
    // after it, and 255 has all eight bits set and lists 1 to 8.
    Esegui("UPDATE Inseritori SET Settori1 = 1, Settori2 = 0, Settori3 = 255");
    const QStringList r = Righe(Della_Selezione(StampaInserLirnu));
    // Each of the four inserters takes four lines, an empty one and then areas A1 to A3, with the
    // number and the presence on the A1 line. With the heading that makes 17.
    ASSERT_EQ(r.size(), 1 + 4 * 4);
    EXPECT_EQ(r[0], L({{1, T(439)}, {20, T(736)}, {35, T(326)}}));
    EXPECT_EQ(r.mid(1, 4), QStringList({"", L({{4, " 1 "}, {20, T(579)}, {35, "A1: 1"}}), L({{35, "A2: "}}),
                                        L({{35, "A3: 1-2-3-4-5-6-7-8"}})}));
}

TEST_F(Lirnu, CentralUnitZonesOutputsAndLpaOptions)
{
    Modello("Lirna");
    // Prog = 7 sets three bits and yields three attribute words. Settori = 3 is 1 + 2, printed
    // 1-2. Zone 2 gets the same Prog with another type, to show that the type decides whether the
    // words appear.
    Esegui("UPDATE Zone SET TipoIngresso = 0, Prog = 7, Settori = 3, Descrizione = 'Porta' WHERE Indirizzo = '0' AND Zona = 1");
    Esegui("UPDATE Zone SET TipoIngresso = 5, Prog = 7 WHERE Indirizzo = '0' AND Zona = 2");
    Esegui("UPDATE Uscite SET Prog = 7 WHERE Indirizzo = '0' AND Num_Uscita = 1");
    Esegui("UPDATE Centrale SET ProgLPA = 1 + 32");
    // The zone and output sections list whichever bus line is current, "0" being the central unit,
    // so the line must be set before they are called.
    Imposta_LineaBus("0");
    const QStringList z = Righe(Della_Selezione(StampaIngressiLirnu));
    // A zone block is six lines, the last one empty. Zone 2 therefore starts at index 6, its type
    // is at 8 and its attributes at 10.
    ASSERT_EQ(z.size(), 4 * 6) << "a Lirna central unit has four zones";
    EXPECT_EQ(z.mid(0, 6), QStringList({L({{1, T(267)}, {10, ":"}, {12, "UC0-01"}}), L({{1, T(24)}, {10, ":"}, {12, "Porta"}}),
                                        L({{1, T(269)}, {10, ":"}, {12, T(376)}}), L({{1, T(271)}, {10, ":"}, {12, "1-2"}}),
                                        L({{1, T(327)}, {10, ":"}, {12, T(448) + "/ " + T(449) + "/ " + T(270) + "/"}}), ""}));
    EXPECT_EQ(z[8], L({{1, T(269)}, {10, ":"}, {12, T(734)}}));
    EXPECT_EQ(z[10], L({{1, T(327)}, {10, ":"}})) << "only type 0 has attribute words";
    const QStringList u = Righe(Della_Selezione(StampaOutPutLirnu));
    // Two outputs of four lines, an empty line, the caption and seven boxes make 17. Boxes start
    // at index 10: ProgLPA bit 1 marks the first, and bit 32, the sixth bit, marks index 15.
    ASSERT_EQ(u.size(), 2 * 4 + 1 + 1 + 7);
    EXPECT_EQ(u[0], L({{1, T(569)}, {12, ":"}, {14, "UC0-1"}}));
    EXPECT_EQ(u[3], L({{1, T(327)}, {12, ":"}, {14, T(546) + "/" + T(280) + "/" + T(354)}}));
    EXPECT_EQ(u[7], L({{1, T(327)}, {12, ":"}, {14, T(633)}}));
    EXPECT_EQ(u[8], "");
    EXPECT_EQ(u[9], T(199) + " " + T(382) + ":");  // the caption of the window's LPA frame
    EXPECT_EQ(u[10], L({{1, D(376)}, {25, ":X"}}));
    EXPECT_EQ(u[15], L({{1, D(270)}, {25, ":X"}}));
    EXPECT_EQ(u[16], L({{1, D(359)}, {25, ":"}}));
}

TEST_F(Lirnu, RemoteBoardsOfTuvioAndTheirLpaBits)
{
    Modello("Tuvio");
    // Address 'A' holds the zones wired to the inserters and '2' is a remote unit. Eight zones
    // each, six lines a zone, put the first inserter zone at index 48.
    Esegui("UPDATE Zone SET Presente = 1 WHERE Indirizzo IN ('2', 'A')");
    // A single output is marked present, so four lines in all prove that the others are skipped.
    // The expected type text comes from Testo_OutLirnu with the same two codes, 13 and 5, as the
    // row.
    Esegui("UPDATE Uscite SET Presente = 1, Tipo = 13, Tipo1 = 5 WHERE Indirizzo = '3' AND Num_Uscita = 2");
    Esegui("UPDATE Centrale SET ProgLPA = 4");
    Imposta_LineaBus("1");
    const QStringList z = Righe(Della_Selezione(StampaIngressiLirnu));
    EXPECT_EQ(z.size(), 16 * 6) << "the fitted boards and keypad lines only";
    EXPECT_EQ(z[0], L({{1, T(267)}, {10, ":"}, {12, "UR2-01"}}));
    EXPECT_EQ(z[48], L({{1, T(267)}, {10, ":"}, {12, "DK1-A1"}}));
    const QStringList u = Righe(Della_Selezione(StampaOutPutLirnu));
    ASSERT_EQ(u.size(), 4) << "no LPA list off the central unit";
    EXPECT_EQ(u[0], L({{1, T(569)}, {12, ":"}, {14, "UR3-2"}}));
    EXPECT_EQ(u[1], L({{1, T(269)}, {12, ":"}, {14, Testo_OutLirnu(QStringLiteral("Tuvio"), true, 13, 5)}}));
    Imposta_LineaBus("0");
    const QStringList c = Righe(Della_Selezione(StampaOutPutLirnu));
    // Five outputs take 20 lines, two more lead in the LPA list, and its eight boxes fill indexes
    // 22 to 29. Box order is not bit order on this model: mask 4 leaves the third box, index 24,
    // empty and marks the last.
    ASSERT_EQ(c.size(), 5 * 4 + 2 + 8);
    EXPECT_EQ(c[24], L({{1, D(356)}, {25, ":"}})) << "bit 4 is the eighth box on Tuvio";
    EXPECT_EQ(c.last(), L({{1, D(464)}, {25, ":X"}}));
}

TEST_F(Lirnu, KeyListsByModel)
{
    Modello("Lirna");
    Esegui("UPDATE Chiavi SET Portatore = 'Verdi', Settore = 3 WHERE Indice = 2");
    // Row 10 of Chiavi is not listed as a key. Its Abilitato feeds the closing line, T(4) for 1
    // and T(739) for 0.
    Esegui("UPDATE Chiavi SET Abilitato = 1 WHERE Indice = 10");
    const QStringList a = Righe(Chiavi_Modello);
    ASSERT_EQ(a.size(), 1 + 7 + 1);
    EXPECT_EQ(a[1], L({{3, " 2 "}, {20, "Verdi"}, {46, "1-2"}}));
    EXPECT_EQ(a.last(), T(25) + " " + T(537) + ": " + T(4));
    Esegui("DELETE FROM Chiavi WHERE Indice = 10");
    // The count is nine with or without row 10, because the notice takes the place of the closing
    // line. The logged error is what tells the two cases apart.
    EXPECT_EQ(Righe(Chiavi_Modello).size(), 1 + 7 + 1) << "no flag line, the notice instead";
    EXPECT_EQ(Errori("StampaKeyLirnu"), 1);
    // Changing the model name alone, on the same database, is enough to shorten the list from
    // seven keys to four. Row 10 has to be put back first or the section would end in the notice
    // again.
    Selezione().strTipoCentrale = "Lirne";
    Esegui("INSERT INTO Chiavi (Indice, Abilitato) VALUES (10, 0)");
    const QStringList e = Righe(Chiavi_Modello);
    EXPECT_EQ(e.size(), 1 + 4 + 1);
    EXPECT_EQ(e.last(), T(25) + " " + T(537) + ": " + T(739));
}

TEST_F(Lirnu, TuvioKeysInTwoLists)
{
    Modello("Tuvio");
    // Stato selects one of several words, not a plain yes or no: 255 prints T(446), 3 prints T(4),
    // and the untouched third key prints T(739).
    Esegui("UPDATE Chiavi SET Stato = 255 WHERE Tipo = 12 AND Indice = 1");
    Esegui("UPDATE Chiavi SET Stato = 3 WHERE Tipo = 12 AND Indice = 2");
    Esegui("INSERT INTO Chiavi (Tipo, Indice) VALUES (9, 1)");
    const QStringList r = Righe(Chiavi_Modello);
    // The second list has its heading at index 9, after the first heading, seven keys and one more
    // line. Its sixteen keys fill indexes 10 to 25.
    ASSERT_EQ(r.size(), 1 + 7 + 1 + 1 + 16);
    EXPECT_EQ(r[9], L({{1, T(36)}, {20, T(537)}, {45, T(326)}, {60, T(327)}}));
    EXPECT_EQ(r[10], L({{3, " 1 "}, {60, T(446)}}));
    EXPECT_EQ(r[11], L({{3, " 2 "}, {60, T(4)}}));
    EXPECT_EQ(r[12], L({{3, " 3 "}, {60, T(739)}}));
}

TEST_F(Lirnu, VoiceTestCallsAndNumbers)
{
    Modello("Lirni");
    // TestTelLin packs several settings into one mask, here 53. RipChCicl is a code and not a
    // number of hours, while OraChCicl is the hour itself, padded to two digits as 07.
    Esegui("UPDATE Modem SET Abil = 8, TestTelLin = 1 + 4 + 48, RipChCicl = 3, OraChCicl = 7");
    EXPECT_EQ(Righe(StampaVocaleLirnu), QStringList({L({{1, T(365)}, {25, ":" + D(318)}}), L({{1, T(762)}, {25, ":" + D(317)}})}));
    StatoArchivi(Stato_Selezione()).intVersioneNota = 1;
    EXPECT_EQ(Righe(Della_Selezione(StampaTestLirnu)), QStringList({L({{1, T(369)}, {31, ":"}, {32, D(371)}}),
                                              L({{1, T(401) + " " + T(480)}, {31, ":"}, {32, D(578)}}),
                                              L({{1, T(373)}, {31, ":"}, {32, T(272) + " " + T(326)}}),
                                              L({{1, T(374)}, {31, ":"}, {32, "4"}}),
                                              L({{1, T(782)}, {31, ":"}, {32, "07"}})}))
        << "the line test reads as the window shows it; interval code 3 is four hours";
    Esegui("UPDATE Modem SET TestTelLin = 2");
    const QStringList o = Righe(Della_Selezione(StampaTestLirnu));
    ASSERT_EQ(o.size(), 3);
    EXPECT_EQ(o[0], L({{1, T(369)}, {31, ":"}, {32, T(288) + " " + T(326)}}));
    EXPECT_EQ(o[2], L({{1, T(373)}, {31, ":"}, {32, D(318)}}));

    // The row with the highest IdRiga is filled so that the section has to run to the end of the
    // table. The rows before it add no lines.
    Esegui("UPDATE NumTel SET Numero = '555', Protocollo = 0, Telesoccorso = 1, Furto = 1 WHERE IdRiga = (SELECT max(IdRiga) FROM NumTel)");
    const QStringList n = Righe(StampaTelLirnu);
    EXPECT_EQ(n, QStringList({L({{1, T(344)}, {32, ":"}, {33, "555"}}), L({{1, T(346)}, {32, ":"}, {33, D(195)}}),
                              L({{1, T(815)}, {32, ":"}, {33, T(353) + "-"}})}))
        << "no telecare class on this family";
}

// A whole report of the central unit as its window composes it, read back from the PDF.
TEST_F(Lirnu, TheCentralUnitReportReadsBackFromItsPdf)
{
    Modello("Lirni");
    // All zones get the name, so the eight matches counted below are the eight zones of a Lirni
    // central unit.
    Esegui("UPDATE Zone SET Descrizione = 'Finestra'");
    Imposta_LineaBus("0");
    Documento doc = Nuovo_Report(Selezione(), D(681), QStringLiteral("Centrale Lirni"));
    Con_Impianto(doc, Selezione(), "x", [&](Database& db) {
        StampaTitolo(doc, T(186));
        StampaIngressiLirnu(doc, db, Selezione());
        StampaTitolo(doc, T(187));
        StampaOutPutLirnu(doc, db, Selezione());
        StampaTitolo(doc, T(963));
        StampaBuzzerLirnu(doc, db, Selezione());
    });
    // StampaCod reads from the registry database, not the plant's, so it needs its own opening.
    // The document is shared, and its lines follow those already added.
    Con_Anagrafica(doc, "x", [&](Database& db) { StampaCod(doc, db, Selezione()); });
    const QString pdf = Testo_StampaPdf(QStringLiteral("lirni.pdf"), [&] {
        platform::printer::PrintTarget t;
        // The path must name the same file as the first argument of Testo_StampaPdf, which reads
        // it back once the lambda has printed.
        t.pdfPath = folder.root() + "/lirni.pdf";
        ASSERT_TRUE(platform::printer::print(doc, t));
    });
    const QStringList pagine = Pagine(pdf);
    const QString testo = Semplice(pdf);
    ASSERT_GE(pagine.size(), 2);
    // The title must appear once although the report has at least two pages. It is counted in the
    // text as read, while the label and value pairs are sought in the simplified text, where
    // column gaps no longer matter.
    EXPECT_EQ(pdf.count("CENTRALE LIRNI"), 1);
    EXPECT_EQ(testo.count(T(24) + " : Finestra"), 8);
    EXPECT_TRUE(testo.contains(T(386) + " : " + T(4)));
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

}  // namespace

namespace {

// The communicator window prints what is saved, its protocol section with the code table of the view open.
class StampaComunicatoreLirnu : public Lirnu {
protected:
    // The page number is stored before the window opens because the window picks its tab from it:
    // page 5 is tab index 4. The result is null if another window ended up active, so callers
    // assert it.
    FrmTelModemLirnu* Apri(int pagina)
    {
        intPagina() = qint16(pagina);
        Mostra_Form(QStringLiteral("FrmTelModemLirnu"));
        Elabora();
        return qobject_cast<FrmTelModemLirnu*>(Finestra_Attiva());
    }
    QString Stampa(QAction* voce) { return Semplice(Testo_StampaPdf(QStringLiteral("comunicatore.pdf"), [&] { voce->trigger(); })); }
    // The steps follow the user's path: the protocol tab, the button that opens the code table,
    // then the view, 0 for the general codes and 1 for the zone codes.
    static void Apri_Vista(FrmTelModemLirnu* f, int vista)
    {
        f->SSTab1->setCurrentIndex(4);
        f->CmdTabelle->click();
        f->OptProto[size_t(vista)]->click();
    }
    // The texts follow one another in the document.
    static void In_Ordine(const QString& testo, const QStringList& parti)
    {
        // Starting from -1 makes the first search begin at 0. A missing text yields -1, fails its
        // check and sends the next search back to the top, so one gap does not hide the results of
        // the later texts.
        qsizetype dove = -1;
        for (const QString& parte : parti) {
            const qsizetype qui = testo.indexOf(parte, dove + 1);
            EXPECT_GT(qui, dove) << parte.toStdString() << "\n" << testo.toStdString();
            dove = qui;
        }
    }
};

TEST_F(StampaComunicatoreLirnu, EverySectionWithTheZoneCodesOfTheClassTabChosen)
{
    Modello("Lirne");
    Esegui("UPDATE Modem SET Proto = 3, TRit = 40");
    // Three zones share the class and differ in one point each: a Null name with code 255, printed
    // FF; a name with code 7; and a zone not present, which must be left out.
    Esegui("UPDATE Zone SET TipoIngresso = 1, Descrizione = NULL, Codici = 255 WHERE Indirizzo = '0' AND Zona = 2");
    Esegui("UPDATE Zone SET TipoIngresso = 1, Descrizione = 'Garage', Codici = 7 WHERE Indirizzo = '0' AND Zona = 3");
    Esegui("UPDATE Zone SET TipoIngresso = 1, Presente = 0 WHERE Indirizzo = '0' AND Zona = 4");
    auto* f = Apri(5);
    ASSERT_TRUE(f);
    // No code table open: the protocol line and an empty line.
    const QString pagina = Stampa(f->MnuStampaP);
    EXPECT_TRUE(pagina.trimmed().endsWith(T(378) + ": C200B")) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(T(381)));
    EXPECT_FALSE(pagina.contains(T(334))) << "the protocol page only";

    Apri_Vista(f, 1);
    f->SSTab2->setCurrentIndex(3);  // the technical zones of a Lirne
    // Leaving the protocol page before printing shows that the full report still uses the table
    // view and class tab chosen there, whatever page is in front.
    f->SSTab1->setCurrentIndex(0);
    const QString tutto = Stampa(f->MnuStampaPG);
    In_Ordine(tutto, {f->windowTitle(), f->SSTab1->tabText(0), T(334) + " :40", f->SSTab1->tabText(1), f->SSTab1->tabText(3),
                      f->SSTab1->tabText(4), T(378) + ": C200B", T(381), T(82),
                      T(267) + " " + T(269) + " " + T(24) + " " + T(25), "UC0-02 " + T(355) + " FF",
                      "UC0-03 " + T(355) + " Garage 7", f->SSTab1->tabText(5), T(379) + "/" + T(117)});
    EXPECT_FALSE(tutto.contains(f->SSTab1->tabText(2))) << "a Lirne has no responder section";
    EXPECT_FALSE(tutto.contains("UC0-04")) << "a zone the panel has not";
    EXPECT_FALSE(tutto.contains("UC0-01")) << "a zone of another class";
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

TEST_F(StampaComunicatoreLirnu, TheGeneralCodesAndTheFlagsOfTheNewerProtocols)
{
    Modello("Lirni");
    // Codes are not printed as plain hexadecimal: 7 reads 7 and 255 reads FF, but 150 reads FF too
    // and not 96. An empty code leaves nothing before the dash.
    Esegui("UPDATE Modem SET Proto = 3, Cesa1 = 7, Cesa2 = 255, Cesa12 = 150");  // the others empty
    auto* f = Apri(5);
    ASSERT_TRUE(f);
    Apri_Vista(f, 0);
    const QString generali = Stampa(f->MnuStampaP);
    In_Ordine(generali, {T(378) + ": C200B", T(381) + "\n" + T(761), "7 -" + T(353), "FF -" + T(355),
                         "\n-" + T(354) + "\n", "FF -" + T(352) + " " + T(595), "\n-" + T(373)});
    // Saved, not shown: a code typed and not saved does not print.
    f->Grid2->setCurrentCell(0, 1);
    // setCurrentCell does not emit cellClicked, so the signal is sent by hand to make the window
    // load the cell into its edit box.
    emit f->Grid2->cellClicked(0, 1);
    f->TxtSelCodice->setText("9");
    f->CmdConferma->click();
    EXPECT_TRUE(Stampa(f->MnuStampaP).contains("7 -" + T(353)));

    // A protocol other than C200B prints no table; the newer firmware names its flags.
    Esegui("UPDATE Modem SET Proto = 4 + 64");
    // The stored 68 splits into protocol 4, printed 141910, and the flag 64, which turns the 928
    // line to T(578) and leaves 929 at T(579). The window stays open, since each print reads the
    // row and the firmware state afresh.
    StatoArchivi(Stato_Selezione()).intVersioneNota = 1;
    const QString nuovo = Stampa(f->MnuStampaP);
    EXPECT_TRUE(nuovo.trimmed().endsWith(T(378) + ": 141910\n" + T(928) + ": " + T(578) + "\n" + T(929) + ": " + T(579)))
        << nuovo.toStdString();
    EXPECT_FALSE(nuovo.contains(T(761)));
    // The old firmware knows no protocol above 3: the label alone.
    StatoArchivi(Stato_Selezione()).intVersioneNota = 0;
    EXPECT_TRUE(Stampa(f->MnuStampaP).trimmed().endsWith(T(378) + ":"));
}

}  // namespace
