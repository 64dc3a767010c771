// The event rows of `Kest` events, made from the event's flags.

#include "support/Decodifica.h"

#include "events/EventoRec.h"
#include "families/kest/events/EventiKest.h"

using namespace decodtest;

namespace {

using EventiKest = DecodificaTest;

TEST_F(EventiKest, KestRowsFromTheEventFlags)
{
    const auto riga = [](bool man, bool att, bool modem, bool all, Numero tipo, Numero zona = 3) {
        EventoRec e;
        e.dataeOra = QDateTime(QDate(2024, 12, 31), QTime(23, 59));
        e.numEvento = 7;
        e.zona = zona;
        e.inManomiss = man, e.evAttivazione = att, e.evModem = modem, e.inAllarme = all;
        e.tipo = tipo;
        return eventi::GetRecordEventi(e);
    };
    const QString p = "31-12-2024\t23:59\t7\t3\t";
    EXPECT_EQ(riga(true, false, false, false, 4), p + t(480));
    // Each flag's text, in the panel's order, one from the other by " - ": none is dropped, none runs on.
    EXPECT_EQ(riga(true, true, false, false, 4), p + t(480) + " - " + t(118));
    EXPECT_EQ(riga(false, false, true, true, 0), p + t(481) + " - " + t(446));
    EXPECT_EQ(riga(true, true, true, true, 3), p + t(480) + " - " + t(118) + " - " + t(484) + " - " + t(449));
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(riga(false, false, true, false, k), p + t(481 + k));
    EXPECT_EQ(riga(false, false, true, false, 5), p);
    const std::vector<std::pair<int, int>> zone = {{0, 446}, {1, 447}, {2, 448}, {3, 449}, {4, 450}, {5, 451},
                                                   {6, 354}, {7, 355}, {8, 452}, {9, 357}, {99, 100}};
    for (auto [tipo, id] : zone) EXPECT_EQ(riga(false, false, false, true, tipo), p + t(id)) << tipo;
    EXPECT_EQ(riga(false, false, false, true, 10), p);
    EXPECT_EQ(riga(false, true, false, true, 1), p + t(118) + " - " + t(447));
    EXPECT_EQ(riga(false, false, false, false, {}, {}), "31-12-2024\t23:59\t7\t\t");
    EXPECT_EQ(riga(false, false, false, true, {}), "");
    EXPECT_EQ(righeLog("FrmEventi.GetRecordEventi"), 1);
    EventoRec vuoto;
    EXPECT_EQ(eventi::GetRecordEventi(vuoto), "\t\t\t\t");
}

}  // namespace
