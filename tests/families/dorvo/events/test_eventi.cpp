// The event texts, device names and grid rows of `Dorvo` events, the key holders they name, and the event
// records read from the event archive.

#include "support/Decodifica.h"

#include "events/EventoRec.h"
#include "families/dorvo/events/EventiDorvo.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/Preparati.h"

#include <set>

using namespace decodtest;
using platform::db::Database;

namespace {

// Builds event records by hand, passes them to the decoding functions in the eventi namespace, and
// compares the resulting texts, device names, key holders and tab-separated grid rows with
// dictionary texts. The fixture fills one installation with zones and keys, then loads its data
// into d, which the tests hand to the decoders. Several tests change one record step by step, so
// an expectation also rests on fields set many lines earlier. The last test takes its records from
// the event database through Leggi_Evento and sends them to the same row function.
const QString kImpEventi = QStringLiteral("00000061");

class EventiDorvo : public DecodificaTest {
protected:
    void SetUp() override
    {
        DecodificaTest::SetUp();
        impianto(kImpEventi, "Dorvmaxim");
        esegui(kImpEventi, "UPDATE Centrale SET Max_Settori = 8");
        zonaBus(kImpEventi, 1, 5, 3, " Porta ");
        zonaBus(kImpEventi, 0, 12, 3, "Z12");
        chiave(kImpEventi, 12, "H");
        // Keys 13, 14 and 15 have no printable holder: Null, empty, or starting with character
        // 255. The holder texts must then show the key's index, as they do for key 99, which has
        // no row.
        chiave(kImpEventi, 13, QVariant());
        chiave(kImpEventi, 14, "");
        chiave(kImpEventi, 15, QString(QChar(255)) + "x");
        chiave(kImpEventi, 16, "K");
        d = dati(kImpEventi);
    }
    // Returns the event text alone. The decoder can also rewrite the two names passed by
    // reference, so throwaway values go in; tests about those names call it directly.
    QString testo(const EventoRec& ev)
    {
        QString dz = "dz", dv = "dv";
        return eventi::Tipo_EventoDorvo(d, ev, dz, dv);
    }
    // Fields not given stay without a value, as a Null column does when read, and that is a
    // different case from 0.
    static EventoRec E(Numero tipo, Numero fase = {}, Numero tipologia = {})
    {
        EventoRec e;
        e.tipo = tipo;
        e.fase = fase;
        e.tipologia = tipologia;
        return e;
    }
    DatiImpianto d;
};

TEST_F(EventiDorvo, EveryTypeOfTheFirstTableByPhase)
{
    // A phase other than 0 or 1 empties the text of types such as 2, 3 and 39. Type 0 differs:
    // phase 2 and no phase both read t(543). Type 9 keeps the blank before its second word even
    // when phase 2 drops the first.
    const std::vector<std::tuple<int, Numero, QString>> casi = {
        {0, 1, t(402)},  {0, 2, t(543)}, {0, {}, t(543)}, {1, 0, t(594)}, {2, 1, t(595)}, {2, 0, "T469"}, {2, 2, ""},
        {3, 1, t(596)},  {3, 0, t(416)}, {3, 2, ""},      {4, 0, t(597)}, {8, 1, t(668)}, {8, 0, t(653)},
        {9, 1, t(596) + " " + t(447)}, {9, 2, " " + t(447)}, {21, 0, t(447)}, {22, 0, t(448)}, {23, 0, t(601)},
        {24, 0, t(449)}, {25, 0, t(452)}, {26, 0, t(602)}, {27, 0, t(603)}, {28, 0, t(604)}, {29, 1, t(352)},
        {29, 0, t(652)}, {29, {}, ""}, {30, 0, t(605)}, {31, 0, t(606)}, {32, 1, t(354)}, {32, 0, t(651)},
        {33, 0, t(582)}, {34, 1, t(355)}, {34, 0, t(672)}, {35, 0, t(583)}, {36, 0, t(357)}, {37, 0, t(537)},
        {38, 0, t(542)}, {39, 1, t(359)}, {39, 0, t(671)}, {39, 3, ""}, {40, 0, t(584)}, {41, 0, t(545)},
        {42, 0, t(589)}, {50, 0, t(480) + " " + t(267)}, {51, 0, t(270) + " " + t(363)}, {52, 0, t(289)},
        {53, 1, t(590)}, {53, 0, t(650)}, {63, 0, t(539)}, {69, 1, t(647) + " " + t(352)},
        {69, 0, t(693) + " " + t(352)}, {77, 0, "T474"}, {79, 1, t(124) + " " + t(1033)},
        {79, 0, t(179) + " " + t(1033)}, {81, 0, "t507"},
    };
    for (const auto& [tipo, fase, atteso] : casi) EXPECT_EQ(testo(E(tipo, fase)), atteso) << tipo;
    // Types with a text of their own outside 21 to 42, a range the loop's condition skips. A type
    // that gains a text has to be added here, or the loop still expects the fallback, such as
    // "EVENTO TIPO: 5" for type 5.
    const std::set<int> noti = {0, 1, 2, 3, 4, 8, 9, 50, 51, 52, 53, 55, 56, 60, 61, 62, 63, 65, 69, 70, 71, 72, 73,
                                74, 75, 77, 78, 79, 80, 81, 82};
    for (int tipo = 0; tipo <= 255; ++tipo)
        if (!noti.count(tipo) && (tipo < 21 || tipo > 42)) {
            EXPECT_EQ(testo(E(tipo, 1)), "EVENTO TIPO: " + QString::number(tipo)) << tipo;
        }
    EXPECT_EQ(testo(E({})), "EVENTO TIPO: ");
}

TEST_F(EventiDorvo, FaultsByKindAndSubCode)
{
    const auto ev = [](Numero fase, Numero tipologia, Numero guasto) {
        EventoRec e = E(55, fase, tipologia);
        e.progGuasto = guasto;
        return e;
    };
    const QString s = t(593);
    // The phase picks the opening words and the kind what follows; for kinds 0, 1 and 5 the fault
    // number completes it. With kind 1, numbers 0, 1 and 5 give t(566) followed by 1, 2 and 3,
    // while 7 adds nothing. The double and trailing blanks of kinds 2 to 4 belong to the expected
    // text.
    const std::vector<std::pair<EventoRec, QString>> casi = {
        {ev(1, 0, 9), s + " " + t(689) + " " + t(222) + " 9"},
        {ev(1, 1, 0), s + " " + t(649) + " " + t(566) + " 1"},
        {ev(1, 1, 1), s + " " + t(649) + " " + t(566) + " 2"},
        {ev(1, 1, 2), s + " " + t(649) + " " + t(666)},
        {ev(1, 1, 3), s + " " + t(649) + " " + t(82)},
        {ev(1, 1, 4), s + " " + t(649) + " " + t(627)},
        {ev(1, 1, 5), s + " " + t(649) + " " + t(566) + " 3"},
        {ev(1, 1, 6), s + " " + t(649) + " " + t(623)},
        {ev(1, 1, 7), s + " " + t(649)},
        {ev(1, 2, {}), s + "  " + t(598) + " "},
        {ev(0, 3, {}), t(670) + "  " + t(599) + " "},
        {ev(1, 4, {}), s + "  " + t(600) + " "},
        {ev(1, 5, 0), s + "  " + t(350) + "  " + t(768)},
        {ev(1, 5, 1), s + "  " + t(350) + "  " + t(373)},
        {ev(1, 5, 2), s + "  " + t(350) + "  " + t(769)},
        {ev(1, 7, {}), s},
        {ev(2, {}, {}), ""},
    };
    for (const auto& [e, atteso] : casi) EXPECT_EQ(testo(e), atteso) << e.tipologia.value_or(-1);
}

TEST_F(EventiDorvo, AndZoneEventReplacesTheDeviceOfAZone)
{
    // Type 56 takes its zone from the state fields: stato1 is the line, stato2 the node, stato3
    // the zone, so 2, 5 and 7 give UR205-7. With stato4 at 4 the text ends in group number 4
    // instead, and both names stay as the caller set them.
    EventoRec e = E(56, 1);
    e.stato1 = 2;
    e.stato2 = 5;
    e.stato3 = 7;
    e.stato4 = 0;
    QString dz, dv;
    EXPECT_EQ(eventi::Tipo_EventoDorvo(d, e, dz, dv), t(317) + " " + t(536));
    EXPECT_EQ(dv, "UR205");
    EXPECT_EQ(dz, "UR205-7");
    e.stato1 = 0;
    e.stato2 = 3;
    e.stato3 = 1;
    eventi::Tipo_EventoDorvo(d, e, dz, dv);
    EXPECT_EQ(dz, "UC003-1");
    e.stato4 = 4;
    e.fase = 0;
    dz = dv = "invariati";
    EXPECT_EQ(eventi::Tipo_EventoDorvo(d, e, dz, dv), t(318) + " " + t(536) + " " + t(150) + " 4");
    EXPECT_EQ(dz + dv, "invariatiinvariati");
}

TEST_F(EventiDorvo, AndGroupWithBothZonesAndTheirStates)
{
    EventoRec e = E(60, 1, 1);
    e.tipologiaB = 14;
    e.numGruppo = 2;
    e.nSerNodoA = 1, e.nNodoA = 5, e.nZonaA = 3;
    e.nSerNodoB = 0, e.nNodoB = 12, e.nZonaB = 3;
    const QString inizio = t(617) + " " + t(150) + " 2 ";
    EXPECT_EQ(testo(e), inizio + "UR105-3 Porta " + t(447) + " UC012-3 Z12 " + t(355));
    e.tipologia = 5;
    e.nZonaA = 4;  // no description: two blanks
    EXPECT_EQ(testo(e), inizio + "UR105-4  UC012-3 Z12 " + t(355));
    // These states are zone event types less 20: state 4 has the text of type 24, t(449), and
    // state 14 that of type 34 in phase 1, t(355). State 5 adds no word, as the case above shows.
    const std::vector<std::pair<int, int>> stati = {{1, 447}, {2, 448}, {3, 601}, {4, 449}, {7, 603}, {8, 604},
                                                    {12, 354}, {14, 355}};
    for (auto [v, id] : stati) {
        e.tipologia = v;
        EXPECT_EQ(testo(e), inizio + "UR105-4  " + t(id) + " UC012-3 Z12 " + t(355)) << v;
    }
    // Zone A still has state 14 from the loop's last pass. The text now stops after zone A, and
    // the missing node of zone B leaves one row in the log.
    e.nNodoB.reset();
    EXPECT_EQ(testo(e), inizio + "UR105-4  " + t(355));
    EXPECT_EQ(righeLog("FrmEventi.Tipo_EventoDorvo"), 1);
}

TEST_F(EventiDorvo, SectorsHoldersAndZoneStates)
{
    EventoRec e = E(61, 1, 0);
    // 133 is 128 + 4 + 1, so sectors 8, 3 and 1. A dash follows a sector unless it is the
    // installation's highest, 8: 133 reads 1-3-8, while 5 further down reads 1-3- with the dash
    // left hanging.
    e.settori = 133;
    e.opMaster = 12;
    e.stato1 = 148;
    const QString sez = t(317) + " " + t(326) + " 1-3-8";
    EXPECT_EQ(testo(e), sez + " " + t(614));
    e.tipologia = 1;
    EXPECT_EQ(testo(e), sez + " " + t(537) + " H-t3 R1");
    for (auto [v, id] : std::vector<std::pair<int, int>>{{3, 622}, {4, 350}, {6, 629}}) {
        e.tipologia = v;
        EXPECT_EQ(testo(e), sez + " " + t(id));
    }
    e.tipologia.reset();
    EXPECT_EQ(testo(e), sez);
    EventoRec s = E(62);
    s.settori = 5;
    EXPECT_EQ(testo(s), t(611) + " " + t(326) + " 1-3-");
    s.settori.reset();
    EXPECT_EQ(testo(s), t(611) + " " + t(326));
    EXPECT_EQ(righeLog("FrmEventi.Tipo_EventoDorvo"), 1);

    // The codes follow the zone event types of the first table but not its full range: 28 has a
    // text there and adds nothing here. A code without a word must not leave a blank at the end.
    const std::vector<std::pair<int, QString>> stati65 = {{21, t(447)}, {22, t(448)}, {23, t(601)}, {24, t(449)},
                                                          {27, t(603)}, {29, t(352)}, {31, t(606)}, {32, t(354)},
                                                          {34, t(355)}, {36, t(357)}, {28, ""}, {1, ""}};
    for (const auto& [v, x] : stati65) EXPECT_EQ(testo(E(65, 0, v)), x.isEmpty() ? t(621) : t(621) + " " + x) << v;

    EventoRec z = E(70, 0, 2);
    z.opMaster = 16;
    z.stato1 = 64 + 24;
    EXPECT_EQ(testo(z), t(693) + " " + t(267) + " " + t(25) + " K-t3 R2");
    z.tipologia = 4;
    EXPECT_EQ(testo(z), t(693) + " " + t(267) + " " + t(350));
    z.tipologia = 5;
    EXPECT_EQ(testo(z), t(693) + " " + t(267) + " " + t(254));
    z.tipologia = 9;
    EXPECT_EQ(testo(z), t(693) + " " + t(267));
}

TEST_F(EventiDorvo, CodeAndKeyEvents)
{
    EventoRec e = E(71, 0, 1);
    e.opMaster = 12;
    e.stato1 = 0;
    EXPECT_EQ(testo(e), t(176) + "  H-t3 M");
    e.tipo = 72;
    EXPECT_EQ(testo(e), t(657) + "  H-t3 M");
    e.tipo = 73;
    EXPECT_EQ(testo(e), t(175) + "  H-t3 M");
    e.tipo = 78;
    EXPECT_EQ(testo(e), t(175) + " " + t(629) + "  H-t3 M");
    e.tipologia = 3;  // an operator type without holder
    EXPECT_EQ(testo(e), t(175) + " " + t(629) + " ");
    e.tipo = 74;
    e.tipologia = 2;
    e.opSlave = 99;
    e.stato2 = 128 + 12;
    EXPECT_EQ(testo(e), t(25) + " " + t(4) + " " + t(245) + "  H-t3 M t246 " + t(537) + " 99-t3 3");
    e.tipo = 75;
    EXPECT_EQ(testo(e), t(389) + " " + t(245) + "  H-t3 M t246 " + t(537) + " 99-t3 3");
    e.tipo = 80;
    e.fase = 1;
    EXPECT_EQ(testo(e), t(124) + " " + t(363) + " " + t(326) + " " + t(267) + "  H-t3 M");
    e.tipo = 82;
    e.fase = 5;
    EXPECT_EQ(testo(e), " " + t(363) + " " + t(326) + " " + t(613) + "  H-t3 M");
    e.opMaster.reset();
    EXPECT_EQ(testo(e), " " + t(363) + " " + t(326) + " " + t(613));
}

TEST_F(EventiDorvo, KeyHolderTexts)
{
    // The operator type decides first: 3 gives nothing, while 1, 2 and an empty type give a
    // holder. In the state, 128 selects t(537), 64 selects t(25), and neither leaves that word
    // empty but keeps its blank. The remainder selects the ending: 20 gives R1, 24 gives R2, 12
    // gives 3 and 0 gives M. So 148, or 128 + 20, reads t(537) and R1.
    EXPECT_EQ(eventi::Scrivi_Operatore(d, "12", "3", "148"), "");
    EXPECT_EQ(eventi::Scrivi_Operatore(d, "12", "1", "148"), t(537) + " H-t3 R1");
    EXPECT_EQ(eventi::Scrivi_Operatore(d, "99", "2", "88"), t(25) + " 99-t3 R2");
    EXPECT_EQ(eventi::Scrivi_Operatore(d, "12", "", "0"), " H-t3 M");
    EXPECT_EQ(eventi::Scrivi_Operatore(d, "12", "1", "12"), " H-t3 3");
    EXPECT_EQ(eventi::Scrivi_Operatore(d, "13", "1", "0"), " 13-t3 M");
    EXPECT_EQ(eventi::Scrivi_Operatore(d, "14", "1", "0"), " 14-t3 M");
    EXPECT_EQ(eventi::Scrivi_Operatore(d, "15", "1", "0"), " 15-t3 M");
    EXPECT_EQ(eventi::Scrivi_Slave(d, "12", "148"), t(537) + " H-t3 R1");
    // An empty state is not taken as 0, which would print M: the text is empty and one row is
    // logged.
    EXPECT_EQ(eventi::Scrivi_Operatore(d, "12", "1", ""), "");
    EXPECT_EQ(righeLog("FrmEventi.Scrivi_Operatore"), 1);
    // An installation without keys names the key by its index.
    impianto("00000062", "Dorvmini");
    EXPECT_EQ(eventi::Scrivi_Operatore(dati("00000062"), "5", "1", "0"), " 5-t3 M");
}

TEST_F(EventiDorvo, DeviceNamesAndGridRows)
{
    const auto riga = [&](Numero seriale, Numero nodo, Numero zona, int tipo = 21, int n = 0) {
        EventoRec e = E(tipo, 1);
        e.dataeOra = QDateTime(QDate(2006, 3, 7), QTime(9, 5));
        e.seriale = seriale;
        e.nodo = nodo;
        e.zona = zona;
        return eventi::GetRecordEventiDorvo(d, e, n);
    };
    const QString p = "07-03-2006\t09:05\t";
    EXPECT_EQ(riga(0, 12, 3), p + "0\tUC012-3\tZ12 " + t(447));
    EXPECT_EQ(riga(2, 9, 0, 21, 1), p + "1\tUR209\t " + t(447));
    EXPECT_EQ(riga(1, 36, 4), p + "0\t-4\t " + t(447));
    EXPECT_EQ(riga(4, 33, 2), p + "0\tPAR401-2\t " + t(447));
    EXPECT_EQ(riga(2, 17, {}), p + "0\tKP201\t " + t(447));
    EXPECT_EQ(riga(2, 26, 1), p + "0\tLET202-1\t " + t(447));
    EXPECT_EQ(riga(0, 20, {}), p + "0\tUC020\t " + t(447));
    EXPECT_EQ(riga({}, 3, 3), p + "0\t\t " + t(447));
    EventoRec e = E(56, 1);
    e.stato1 = 2, e.stato2 = 5, e.stato3 = 7, e.stato4 = 0;
    EXPECT_EQ(eventi::GetRecordEventiDorvo(d, e, 3), "\t\t3\tUR205-7\t " + t(317) + " " + t(536));
    QString dv, dz, descr = "prima";
    // Node 40 has no name: dv keeps its old value, dz is built from dv and, without a zone, ends
    // equal to it, and the description is not touched. A caller that reuses its variables from row
    // to row keeps the previous texts.
    e.seriale = 2, e.nodo = 40, e.zona.reset();
    dv = "lasciato";
    eventi::Seriale_ZonaDorvo(d, e, dv, dz, descr);
    EXPECT_EQ(dv + "|" + dz + "|" + descr, "lasciato|lasciato|prima");
}

TEST_F(EventiDorvo, StoredEventsReadAsTheListingReadsThem)
{
    testsupport::Crea_Archivi_Preparati();
    Database db(Percorso_Dati(kDbEventi));
    db.execute("INSERT INTO Eventi (CodiceImpianto, DataeOra, Tipo, Fase, Seriale, Nodo, Zona, Tipologia, Settori, "
               "OpMaster, Stato1, InAllarme) VALUES (81, '2006-03-07 09:05:00', 61, 1, 0, 12, 3, 1, 5, 12, 148, -1)");
    db.execute("INSERT INTO Eventi (CodiceImpianto, Tipo) VALUES (81, 21)");
    impianto("00000083", "Dorvmaxim");
    chiave("00000083", 12, "H");
    zonaBus("00000083", 0, 12, 3, "Z12");
    // Hides the fixture's d. The events are filed under installation 81 and the zone and key under
    // 83, so the names in the row come from the data passed in and not from the record's own code.
    const DatiImpianto d = dati("00000083");
    auto rs = db.openRecordset("SELECT * FROM Eventi ORDER BY IdRiga");
    const EventoRec e = Leggi_Evento(rs);
    EXPECT_TRUE(e.inAllarme);
    EXPECT_FALSE(e.evModem);
    EXPECT_FALSE(e.stato2.has_value());
    EXPECT_EQ(eventi::GetRecordEventiDorvo(d, e, 0),
              "07-03-2006\t09:05\t0\tUC012-3\tZ12 " + t(317) + " " + t(326) + " 1-3- " + t(537) + " H-t3 R1");
    rs.moveNext();
    const EventoRec n = Leggi_Evento(rs);
    EXPECT_FALSE(n.dataeOra.isValid());
    EXPECT_FALSE(n.seriale.has_value());
    EXPECT_EQ(eventi::GetRecordEventiDorvo(d, n, 1), "\t\t1\t\t " + t(447));
}

}  // namespace
