// The event rows of `Pask` and `Pasq` events.

#include "support/Decodifica.h"

#include "events/EventoRec.h"
#include "families/pask/events/EventiPask.h"

using namespace decodtest;

namespace {

// Decodes hand-made event records against two small installation databases, one per family, and
// compares the resulting texts. SetUp fills both databases and loads each into a DatiImpianto; E
// makes a record, and testi passes it to the decoder of one family and joins device and event with
// a bar. Records count devices and inputs from 0, while the texts and the Zone rows count from 1.
// A failed decoding adds a row to the error log, so the expected log counts depend on the order of
// the checks within a test.
const QString kPaskEventi = "00000081", kPasqEventi = "00000082";

class EventiPask : public DecodificaTest {
protected:
    void SetUp() override
    {
        DecodificaTest::SetUp();
        impianto(kPaskEventi, "Pask");
        impianto(kPasqEventi, "Pasq");
        // The name is stored under 4, but an event refers to this user with code 3 and shows it as
        // number 1.
        for (const QString& c : {kPaskEventi, kPasqEventi}) utentePask(c, 4, "Quattro");
        esegui(kPasqEventi, "INSERT INTO Zone (Nodo, InpIndex, InpDesc) VALUES (3, 2, 'Finestra'), (3, 3, NULL)");
        // Loaded last, once the users and the Zone rows are in the databases.
        pask = dati(kPaskEventi);
        pasq = dati(kPasqEventi);
    }
    // Type, phase, device kind, device number, input, areas, sub-code, user.
    static EventoRec E(Numero tipo, Numero fase, Numero seriale = {}, Numero nodo = {}, Numero zona = {},
                       Numero settori = {}, Numero tipologia = {}, Numero op = {})
    {
        // A field left out stays empty, which is not the same as 0: type 61 with empty areas
        // prints no area list, while type 62 with areas 0 prints four underscores.
        EventoRec e;
        e.tipo = tipo, e.fase = fase, e.seriale = seriale, e.nodo = nodo, e.zona = zona;
        e.settori = settori, e.tipologia = tipologia, e.opMaster = op;
        return e;
    }
    static QString testi(const DatiImpianto& d, const EventoRec& e, bool q = false)
    {
        // The outputs start with marker letters, so a decoder that leaves one of them untouched
        // gives a wrong text instead of passing by chance.
        QString evento = "x", dispositivo = "y", data, ora, quinto = "z";
        (q ? eventi::Determina_EventoPasq : eventi::Determina_EventoPask)(d, e, evento, dispositivo, data, ora, quinto);
        EXPECT_EQ(quinto, "");
        return dispositivo + "|" + evento;
    }
    DatiImpianto pask, pasq;
};

TEST_F(EventiPask, EveryEventTypeOfTheTable)
{
    // Areas are a bit mask: 5 is binary 0101, so areas 1 and 3 are printed and the other two
    // become underscores.
    const QString f1 = " " + t(124), aree = " " + t(326) + " 1 _ 3 _";
    // Device number 4 of kind 3 reads IR-05 and number 99 reads IR-100: one is added, then padded
    // to two digits. Kind 1 gives the family's name, and kind 0 or an empty kind gives no device.
    const std::vector<std::pair<EventoRec, QString>> casi = {
        {E(0, 1, 3, 4), "IR-05| " + t(480) + f1},
        {E(29, 0, 1), "Pask| " + t(352) + " " + t(179)},
        {E(79, 2, 0), "| " + t(1033) + " "},
        {E(14, 1, 1, 0, 1), "Pask| " + t(1049) + " Relè U1 " + t(1008)},
        {E(14, 0, 2, 0, 5), "MM-01| " + t(1049) + " " + t(1009)},
        {E(15, 1, 7, 0, 0, {}, 1), "KP-01| " + t(480) + " " + t(972) + " " + t(1036) + f1},
        {E(55, 1, {}, {}, {}, {}, 5), "| " + t(359) + " " + t(784) + " PSTN" + f1},
        {E(21, 1, 1, 0, 1), "Pask| " + t(447) + " " + t(267) + " Z2-UC"},
        {E(21, 1, 1, 0, 2), "Pask| " + t(447)},
        {E(34, 1, 4, 1, 0), "HP-02| " + t(355) + " " + t(267) + " 1"},
        {E(22, 1, 2, 0, 2), "MM-01| " + t(448) + " " + t(267) + " 3" + f1},
        {E(30, 1, 8, 0, 0), "FO-01| " + t(451) + " " + t(267) + " 1" + f1},
        {E(31, 1, 5, 2, 0), "TX3-03| " + t(450) + f1},
        {E(32, 1, 6, 2, 0), "TX5-03| " + t(354) + f1},
        {E(36, 1, 3, 99, 0), "IR-100| " + t(357) + " " + t(267) + " 1" + f1},
        {E(61, 1, 7, 0, 0, 5), "KP-01| " + t(646) + aree + " " + t(1008)},
        {E(61, 1, 7, 0, 0, {}), "KP-01| " + t(646) + " " + t(1008)},
        {E(62, 1, 7, 0, 0, 0), "KP-01| " + t(1051) + " " + t(646) + " " + t(326) + " _ _ _ _"},
        {E(67, 1, 7, 0, 0, 5, {}, 3), "KP-01| " + t(716) + " " + t(646) + " " + aree + " " + t(969) + " 1 Quattro " + t(1008)},
        {E(67, 1, 7, 0, 0, 5, {}, 20), "KP-01| " + t(716) + " " + t(646) + " " + aree + " " + t(1008)},
        {E(67, 1, 7, 0, 0, 5, {}, 25), "KP-01| " + t(716) + " " + t(646) + " " + aree + " " + t(629) + " " + t(1008)},
        {E(70, 1, 3, 0, 1, {}, 8, 12), "IR-01| " + t(520) + " " + t(267) + " 2 Telecomando 12 " + t(1042)},
        {E(70, 1, 3, 0, 1, {}, 8, {}), "IR-01| " + t(520) + " " + t(267) + " 2 Telecomando  " + t(1042)},
        {E(70, 0, 3, 0, 1, {}, 7, 0), "IR-01| " + t(520) + " " + t(267) + " 2 " + t(969) + " " + t(424) + " " + t(46) + " " + t(1041)},
        {E(70, 0, 0, 0, 0, {}, 4), "| " + t(520) + " " + t(350) + " " + t(1041)},
        {E(70, 0, 0, 0, 0, {}, 6), "| " + t(520) + " " + t(629) + " " + t(1041)},
        {E(70, 0, 0, 0, 0, {}, 9), "| " + t(520) + " Azione Centrale " + t(1041)},
        {E(70, 0, 0, 0, 0, {}, {}), "| " + t(520) + " ?  " + t(1041)},
        {E(76, 0, 7, 1, 0, {}, {}, 1), "KP-02| " + t(1052) + " KP " + t(969) + " " + t(424) + " " + t(969)},
        {E(77, 0, 1), "Pask| " + t(802)},
        {E(83, 0), "| " + t(958)},
        {E(84, 0), "| " + t(1053)},
        {E(85, 0), "| " + t(387)},
        {E(88, 0), "| " + t(1037)},
        {E(91, 0), "| " + t(597) + " " + t(100)},
        {E(33, 0, 1), "Pask|"},
        {E(37, 0, 1), "Pask|"},
        {E(86, 0, 1, 0, 0, {}, 0), "Pask|"},
        {E(200, 0), "|"},
        {E({}, 0, 9), "|"},
    };
    for (const auto& [e, atteso] : casi) EXPECT_EQ(testi(pask, e), atteso) << e.tipo.value_or(-1);
    // Unknown types and an empty type give an empty event but are not failures, so nothing may be
    // logged.
    EXPECT_EQ(righeLog("FrmEventi.Tipo_EventoPask"), 0);
}

TEST_F(EventiPask, PasqInputsOfMmDevicesAndItsOwnTypes)
{
    // Device 2 and input 1 of the record lead to the Zone row with Nodo 3 and InpIndex 2, hence
    // MM-03 and Finestra.
    EXPECT_EQ(testi(pasq, E(21, 1, 2, 2, 1), true), "MM-03| " + t(447) + " " + t(267) + " MM03A Finestra");
    EXPECT_EQ(testi(pasq, E(21, 1, 2, 2, 2), true), "MM-03| " + t(447));  // no description: no input
    EXPECT_EQ(testi(pasq, E(33, 0, 1, 0, 1), true), "Pasq| Reset " + t(354) + " " + t(267) + " Z2-UC " + t(179));
    EXPECT_EQ(testi(pasq, E(37, 0, 3, 0, 0), true), "IR-01| " + t(537) + " " + t(267) + " 1");
    EXPECT_EQ(testi(pasq, E(86, 1, 1, 0, 0, {}, 0), true), "Pasq| " + t(1035) + " " + t(124));
    EXPECT_EQ(testi(pasq, E(87, 1, 1, 0, 0, {}, 0), true), "Pasq| " + t(1036) + " KO " + t(124));
    // Counted before the failing cases below, which shows that the NULL description above is not
    // treated as an error.
    EXPECT_EQ(righeLog("FrmEventi.Tipo_EventoPasq"), 0);
    // Input 5 would be InpIndex 6, which SetUp never inserts; here the device is lost along with
    // the event.
    EXPECT_EQ(testi(pasq, E(21, 1, 2, 2, 5), true), "|");  // an input without its row
    EXPECT_EQ(testi(dati("00000089"), E(0, 1, 1), true), "|");  // no database
    EXPECT_EQ(righeLog("FrmEventi.Tipo_EventoPasq"), 2);
}

TEST_F(EventiPask, FailuresKeepTheDeviceAndTheTextSoFar)
{
    EXPECT_EQ(testi(pask, E(15, 1, 3, 0, 0, {}, {})), "IR-01|");
    // Without a user the text ends after the areas: the closing words of the complete type 67
    // event are not added.
    EXPECT_EQ(testi(pask, E(67, 1, 7, 0, 0, 5, {}, {})), "KP-01| " + t(716) + " " + t(646) + "  " + t(326) + " 1 _ 3 _");
    // Type 77 needs the device kind, so an empty one fails before even the device is written.
    EXPECT_EQ(testi(pask, E(77, 0, {})), "|");
    EXPECT_EQ(righeLog("FrmEventi.Tipo_EventoPask"), 3);
}

TEST_F(EventiPask, UsersAndGridRows)
{
    // Codes 3 to 18 show the code minus two, so 3 gives 1 and 18 gives 16, followed by the name if
    // one is stored. Codes 2, 19 and -1 are printed as they stand.
    const std::vector<std::pair<int, QString>> casi = {{0, t(424) + " " + t(46)}, {1, t(424) + " " + t(969)},
                                                       {2, "2"}, {3, "1 Quattro"}, {4, "2"}, {18, "16"},
                                                       {19, "19"}, {-1, "-1"}};
    for (const auto& [c, x] : casi) EXPECT_EQ(eventi::Scrivi_OperPask(c, pask), x) << c;
    EventoRec e = E(21, 1, 1, 0, 1);
    e.dataeOra = QDateTime(QDate(2006, 3, 7), QTime(19, 5));
    EXPECT_EQ(eventi::GetRecordEventiPask(pask, e, 2), "07-03-2006\t19:05\t2\tPask\t " + t(447) + " " + t(267) + " Z2-UC");
    e.tipo = 201;
    // A type without a text still gives a full row: date, time, row number and device, with a
    // single blank as the event.
    EXPECT_EQ(eventi::GetRecordEventiPasq(pasq, e, 0), "07-03-2006\t19:05\t0\tPasq\t ");
}

}  // namespace
