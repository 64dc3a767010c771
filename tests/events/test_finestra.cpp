// The event window as the operator uses it: its list by family, the date filter of the selection panel, the
// entries the family and the operator's level allow; the list read a page at a time from both its ends, its
// whole length there at once and its end one Ctrl+End away, walked to its end.

#include "AmbienteEventi.h"

#include "common/Dizionario.h"
#include "events/FrmEventi.h"
#include "shell/ElencoPagine.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "support/DueCapi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

class Finestra : public AmbienteEventi {
protected:
    // A Dorvo event of type 10 (no operands) at a time, stored in this order.
    static void Evento(const QString& quando, int tipo = 10, const QString& codice = kCodice)
    {
        static int sequenza = 0;
        Inserisci({{"CodiceImpianto", codice.toLongLong()}, {"DataeOra", quando}, {"Tipo", tipo}, {"Fase", 0},
                   {"Sequenza", ++sequenza}, {"Identita", QString::number(sequenza)}});
    }
    static QStringList Ore(FrmEventi* f)
    {
        QStringList out;
        for (const QString& r : Righe(f)) out << r.section('|', 0, 1);
        return out;
    }
    static void Scrivi(QLineEdit* campo, const QString& testo)
    {
        campo->clear();
        QTest::keyClicks(campo, testo);
    }
    // The grid's rows after Ctrl+End pressed until the list stops growing.
    static QStringList In_Fondo(FrmEventi* f)
    {
        for (int giri = 0; giri < 100 && f->Grid1->Modello()->canFetchMore({}); ++giri) {
            QTest::keyClick(f->Grid1, Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
        }
        return Righe(f);
    }
    // Opens the selection panel and ticks the box.
    static void Filtro(FrmEventi* f)
    {
        QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
        ASSERT_TRUE(f->PctSelezione->isVisible());
        ASSERT_FALSE(f->TxtDataInit->isEnabled());
        f->ChkSel->click();
        ASSERT_TRUE(f->TxtDataInit->isEnabled());
    }
};

TEST_F(Finestra, TheDeviceColumnAndTheEntriesFollowFamilyModelAndLevel)
{
    struct Caso {
        const char* modello;
        int intestazione;
        bool stampa, selezione;
    };
    const Caso casi[] = {{"Kest", 267, true, true},      {"Lirne", 267, true, false}, {"Tuvio", 717, true, false},
                         {"Dorvmaxim", 682, true, true}, {"Pask", 682, false, true},  {"Pasq", 682, false, true}};
    int codice = 40;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        Impianto(c.modello, QString::number(++codice).rightJustified(8, '0'));
        FrmEventi* f = Apri();
        const ModelloPagine* m = f->Grid1->Modello();
        ASSERT_EQ(m->columnCount(), 5);
        EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), Leggi_Dizionario(c.intestazione).trimmed());
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), Leggi_Dizionario(115).trimmed());
        EXPECT_EQ(f->MnuStampa->isEnabled(), c.stampa);
        EXPECT_EQ(f->CmdSelezione->isEnabled(), c.selezione);
        EXPECT_TRUE(f->MnuCancella->isEnabled());
        EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled());  // no session
        EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(114).toUpper());
        EXPECT_EQ(f->LblCodice->text(), QString::number(codice).rightJustified(8, '0'));
        EXPECT_EQ(f->LblCentrale->text(), QLatin1String(c.modello));
    }
    Accedi(3);
    EXPECT_FALSE(Apri()->MnuCancella->isEnabled());
}

TEST_F(Finestra, KestListsByTimeWithItsNumbersTheOthersLastStoredFirst)
{
    Impianto("Kest");
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-01-02 10:00:00"}, {"NumEvento", 7}, {"Zona", 3}, {"Sequenza", 1}});
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-01-03 11:30:00"}, {"NumEvento", 4}, {"Zona", 1}, {"Sequenza", 2}});
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-01-01 09:00:00"}, {"NumEvento", 9}, {"Zona", 2}, {"Sequenza", 3}});
    Inserisci({{"CodiceImpianto", 43}, {"DataeOra", "2024-01-05 09:00:00"}, {"NumEvento", 1}, {"Sequenza", 1}});
    QStringList righe;
    for (const QString& r : Righe(Apri())) righe << r.section('|', 0, 3);
    EXPECT_EQ(righe, QStringList({"03-01-2024|11:30|4|1", "02-01-2024|10:00|7|3", "01-01-2024|09:00|9|2"}));

    Chiudi_Finestre();
    Impianto("Dorvmaxim", QStringLiteral("00000050"));
    // Stored in this order, the clock of the panel notwithstanding.
    for (const char* t : {"2024-01-02 10:00:00", "2024-01-03 11:30:00", "2024-01-01 09:00:00"}) Evento(t, 10, "00000050");
    righe.clear();
    for (const QString& r : Righe(Apri())) righe << r.section('|', 0, 2);
    EXPECT_EQ(righe, QStringList({"01-01-2024|09:00|0", "03-01-2024|11:30|1", "02-01-2024|10:00|2"}));
}

TEST_F(Finestra, TheFilterListsWhatLiesStrictlyInsideTheConfirmedRange)
{
    Impianto("Dorvmaxim");
    for (const char* t : {"2007-02-28 23:59:59", "2007-03-01 00:00:00", "2007-03-01 08:00:00", "2007-03-01 17:00:30",
                          "2007-03-01 17:01:00", "2007-03-02 12:00:00"})
        Evento(t);
    Evento(QDateTime::currentDateTime().addDays(1).toString("yyyy-MM-dd hh:mm:ss"));
    FrmEventi* f = Apri();
    ASSERT_EQ(Righe(f).size(), 7);
    Filtro(f);
    EXPECT_EQ(Righe(f).size(), 7);  // ticking the box changes nothing until a range is confirmed

    // A slash or a letter in a date becomes "-", in a time ".".
    Scrivi(f->TxtDataInit, "01/03/2007");
    EXPECT_EQ(f->TxtDataInit->text(), QStringLiteral("01-03-2007"));
    Scrivi(f->TxtDataEnd, "1x3x07");
    EXPECT_EQ(f->TxtDataEnd->text(), QStringLiteral("1-3-07"));
    Scrivi(f->TxtOraEnd, "17:00");
    EXPECT_EQ(f->TxtOraEnd->text(), QStringLiteral("17.00"));
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(144));
    // The start bound itself is out; the end minute runs to its 59th second.
    EXPECT_EQ(Ore(f), QStringList({"01-03-2007|17:00", "01-03-2007|08:00"}));

    // Start date alone: up to the end of today.
    f->TxtDataEnd->clear();
    f->TxtOraEnd->clear();
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Righe(f).size(), 4);

    // A start later than the end lists nothing.
    Scrivi(f->TxtDataEnd, "01-01-2007");
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    EXPECT_TRUE(Righe(f).isEmpty());
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(144));

    // No date: text 23 whatever the other fields hold; a date that is none: text 160; the list stays.
    f->TxtDataInit->clear();
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(23));
    Scrivi(f->TxtDataInit, "32-13-2007");
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(160));
    EXPECT_TRUE(Righe(f).isEmpty());

    // Clearing the box empties and disables the fields; closing the panel lists everything again.
    f->ChkSel->click();
    EXPECT_TRUE(f->TxtDataInit->text().isEmpty());
    EXPECT_FALSE(f->TxtDataEnd->isEnabled());
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    EXPECT_FALSE(f->PctSelezione->isVisible());
    EXPECT_EQ(f->CmdSelezione->text(), Leggi_Dizionario(331));
    EXPECT_EQ(Righe(f).size(), 7);
}

TEST_F(Finestra, TheUploadStampShowsEvenWithoutEvents)
{
    Impianto("Lirne");
    Esegui(Percorso_Dati(kDbAnagraf), "UPDATE Impianti SET UpEventi = '2024-05-06 07:08:09' WHERE CodiceImp = 42");
    FrmEventi* f = Apri();
    EXPECT_TRUE(Righe(f).isEmpty());
    EXPECT_EQ(f->LblUCD->text(), QStringLiteral("06/05/2024     07:08"));
}

TEST_F(Finestra, AKestListReachesItsEndAtOnceWithEveryEventOnceByTimeAndNoDateLast)
{
    // 150 events, three to a minute (so that page edges fall inside runs of equal times), two without a
    // date, and another installation's in between; each numbered by its storing order. An older archive's
    // events have no sequence number: they come in the same order.
    Impianto("Kest");
    for (const bool numerati : {true, false}) {
        SCOPED_TRACE(numerati ? "numbered" : "older archive");
        Esegui(Percorso_Dati(kDbEventi), "DELETE FROM Eventi");
        struct Fatto {
            QString quando;
            int numero;
        };
        std::vector<Fatto> fatti;
        for (int k = 0; k < 150; ++k) {
            const QString quando = k == 20 || k == 99 ? QString()
                                                      : QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(60 * ((k * 37) % 150 / 3))
                                                            .toString("yyyy-MM-dd hh:mm:ss");
            const QVariant sequenza = numerati ? QVariant(k + 1) : QVariant();
            Inserisci({{"CodiceImpianto", 42}, {"DataeOra", quando.isEmpty() ? QVariant() : QVariant(quando)}, {"NumEvento", k},
                       {"Sequenza", sequenza}});
            if (k % 10 == 0) Inserisci({{"CodiceImpianto", 43}, {"DataeOra", quando.isEmpty() ? "2024-01-01 08:00:00" : quando},
                                        {"NumEvento", 1000 + k}, {"Sequenza", sequenza}});
            fatti.push_back({quando, k});
        }
        std::stable_sort(fatti.begin(), fatti.end(), [](const Fatto& a, const Fatto& b) {
            if (a.quando.isEmpty() != b.quando.isEmpty()) return b.quando.isEmpty();
            return a.quando != b.quando ? a.quando > b.quando : a.numero > b.numero;
        });
        QStringList attesi;
        for (const Fatto& x : fatti) attesi << QString::number(x.numero);
        FrmEventi* f = Apri();
        EXPECT_EQ(f->Grid1->Modello()->rowCount(), 150);
        QTest::keyClick(f->Grid1, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(f->Grid1->currentIndex().row(), 149);
        EXPECT_EQ(f->Grid1->Modello()->Testo(149, 2), attesi.last());
        QStringList numeri;
        for (const QString& r : In_Fondo(f)) numeri << r.section('|', 2, 2);
        EXPECT_EQ(numeri, attesi);
    }
}

TEST_F(Finestra, TheRunningNumbersGoOnAcrossPagesAlsoAfterAFilter)
{
    Impianto("Dorvmaxim");
    for (int k = 0; k < 140; ++k)
        Evento(QDateTime(QDate(2007, 3, 1), QTime(0, 0)).addSecs(600 * k).toString("yyyy-MM-dd hh:mm:ss"));
    FrmEventi* f = Apri();
    QStringList attesi;
    for (int n = 0; n < 140; ++n) attesi << QString::number(n);
    QStringList numeri, ore;
    for (const QString& r : In_Fondo(f)) {
        numeri << r.section('|', 2, 2);
        ore << r.section('|', 0, 1);
    }
    EXPECT_EQ(numeri, attesi);
    EXPECT_EQ(ore.first(), "01-03-2007|23:10");  // last stored first
    EXPECT_EQ(ore.last(), "01-03-2007|00:00");

    // Strictly after 01-03-2007 01.00 up to 23.00.59: 132 events, numbered from 0 again.
    Filtro(f);
    Scrivi(f->TxtDataInit, "01-03-2007");
    Scrivi(f->TxtOraInit, "01.00");
    Scrivi(f->TxtDataEnd, "01-03-2007");
    Scrivi(f->TxtOraEnd, "23.00");
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    numeri.clear();
    ore.clear();
    for (const QString& r : In_Fondo(f)) {
        numeri << r.section('|', 2, 2);
        ore << r.section('|', 0, 1);
    }
    EXPECT_EQ(numeri, attesi.mid(0, 132));
    EXPECT_EQ(ore.first(), "01-03-2007|23:00");
    EXPECT_EQ(ore.last(), "01-03-2007|01:10");
}

TEST_F(Finestra, TheScrollbarDraggedFarFromBothEndsOfAKestListShowsTheEventsOfThatPlace)
{
    // 900 events: the older half three to a minute (runs of equal times, told apart by their storing order,
    // which the index of the time does not hold), the newer half a minute each, and three without a date.
    Impianto("Kest");
    Esegui(Percorso_Dati(kDbEventi),
           "INSERT INTO Eventi (CodiceImpianto, DataeOra, NumEvento, Sequenza) WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL "
           "SELECT k + 1 FROM n WHERE k < 899) SELECT 42, CASE WHEN k % 300 = 7 THEN NULL ELSE datetime('2024-01-01 08:00', "
           "'+' || (60 * (CASE WHEN k < 450 THEN (k * 37) % 450 / 3 ELSE k END)) || ' seconds') END, k, k + 1 FROM n");
    struct Fatto {
        QString quando;
        int numero;
    };
    std::vector<Fatto> fatti;
    for (int k = 0; k < 900; ++k)
        fatti.push_back({k % 300 == 7 ? QString()
                                      : QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(60 * (k < 450 ? (k * 37) % 450 / 3 : k))
                                            .toString("yyyy-MM-dd hh:mm:ss"),
                         k});
    std::sort(fatti.begin(), fatti.end(), [](const Fatto& a, const Fatto& b) {
        if (a.quando.isEmpty() != b.quando.isEmpty()) return b.quando.isEmpty();
        return a.quando != b.quando ? a.quando > b.quando : a.numero > b.numero;
    });
    FrmEventi* f = Apri();
    VistaPagine* g = f->Grid1;
    ASSERT_EQ(g->Modello()->rowCount(), 900);
    QScrollBar* barra = g->verticalScrollBar();
    // Nearer the top (times a minute each), then in the runs of equal times, nearer the end (read back from the
    // end, past the events without a date).
    for (const double dove : {0.36, 0.56, 0.66}) {
        SCOPED_TRACE(dove);
        barra->setValue(int(barra->maximum() * dove));
        QApplication::processEvents();
        const int prima = g->rowAt(0), ultima = g->rowAt(g->viewport()->height() - 1);
        ASSERT_GT(prima, 260);
        ASSERT_LT(ultima, 645);
        for (int r = prima; r <= ultima; ++r)
            EXPECT_EQ(g->Modello()->Testo(r, 2), QString::number(fatti[std::size_t(r)].numero)) << r;
    }
    // And from the end, across the events without a date.
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(g->Modello()->Testo(899, 2), QString::number(fatti.back().numero));
    EXPECT_EQ(g->Modello()->Testo(899, 0), "");
}

TEST_F(Finestra, AListLongerThanTheViewsWindowShowsEveryEventAtItsPlace)
{
    // 900 events a minute each, the view shown 200 rows at a time: the whole list's scrollbar and the keys.
    const testsupport::FinestraVista finestra(200);
    Impianto("Kest");
    Esegui(Percorso_Dati(kDbEventi),
           "INSERT INTO Eventi (CodiceImpianto, DataeOra, NumEvento, Sequenza) WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL "
           "SELECT k + 1 FROM n WHERE k < 899) SELECT 42, datetime('2024-01-01 08:00', '+' || (60 * k) || ' seconds'), k, "
           "k + 1 FROM n");
    FrmEventi* f = Apri();
    VistaPagine* g = f->Grid1;
    QScrollBar* barra = g->Barra_Lista();
    ASSERT_TRUE(barra->isVisible());
    const auto numero = [g](int r) { return g->Modello()->Testo(r, 2).toInt(); };
    for (const double dove : {0.5, 0.1, 0.9, 0.4}) {
        SCOPED_TRACE(dove);
        barra->setValue(int(barra->maximum() * dove));
        QApplication::processEvents();
        const int prima = g->rowAt(0), ultima = g->rowAt(g->viewport()->height() - 1);
        ASSERT_GE(ultima, prima + 5);
        for (int r = prima; r <= ultima; ++r) EXPECT_EQ(numero(r), 899 - (barra->value() + r - prima)) << r;
    }
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(numero(g->currentIndex().row()), 0);
    EXPECT_EQ(barra->value(), barra->maximum());
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(numero(g->currentIndex().row()), 899);
    EXPECT_EQ(barra->value(), 0);
}

TEST_F(Finestra, TheScrollbarDraggedFarFromEveryRowReadOfAKestListShowsTheEventsAtTheKeyOfThatPlace)
{
    // 2,000 events a minute each, stored in time order, the length estimated from the key range: beyond 100
    // rows from every row read the page is found by its key (the time, the sequence and the key its mark),
    // and that key is the event of the place.
    const testsupport::TettoConteggio tetto(1000);
    const testsupport::SaltoIndice salto(100);
    Impianto("Kest");
    Esegui(Percorso_Dati(kDbEventi),
           "INSERT INTO Eventi (CodiceImpianto, DataeOra, NumEvento, Sequenza) WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL "
           "SELECT k + 1 FROM n WHERE k < 1999) SELECT 42, datetime('2024-01-01 08:00', '+' || (60 * k) || ' seconds'), "
           "k, k + 1 FROM n");
    FrmEventi* f = Apri();
    VistaPagine* g = f->Grid1;
    ASSERT_EQ(g->Modello()->rowCount(), 2000);
    QScrollBar* barra = g->verticalScrollBar();
    barra->setValue(barra->maximum() / 2);
    // The screen, then the one above it, read on from it the other way.
    for (const int passo : {0, -1}) {
        SCOPED_TRACE(passo);
        barra->setValue(barra->value() + passo * barra->pageStep());
        QApplication::processEvents();
        const int prima = g->rowAt(0), ultima = g->rowAt(g->viewport()->height() - 1);
        ASSERT_GT(prima, 800);
        for (int r = prima; r <= ultima; ++r) EXPECT_EQ(g->Modello()->Testo(r, 2), QString::number(1999 - r)) << r;
    }
}

TEST_F(Finestra, AnEstimatedLengthKeepsTheRunningNumbersAndIsCorrectedWhenTheEndsMeet)
{
    // Counted exactly up to 40 rows: beyond that the key range stands for the length, and 50 events
    // deleted from the middle of it make it 50 too long until the rows read from the top meet those read
    // back from the end.
    const testsupport::TettoConteggio tetto(40);
    Impianto("Dorvmaxim");
    for (int k = 0; k < 150; ++k)
        Evento(QDateTime(QDate(2007, 3, 1), QTime(0, 0)).addSecs(300 * k).toString("yyyy-MM-dd hh:mm:ss"));
    Esegui(Percorso_Dati(kDbEventi), "DELETE FROM Eventi WHERE IdRiga IN (SELECT IdRiga FROM Eventi ORDER BY IdRiga LIMIT 50 OFFSET 50)");
    FrmEventi* f = Apri();
    VistaPagine* g = f->Grid1;
    EXPECT_EQ(g->Modello()->rowCount(), 150);
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(g->currentIndex().row(), 149);
    EXPECT_EQ(g->Modello()->Testo(149, 1), "00:00");  // the first stored, read back from the end

    testsupport::Pagine_Fino_Correzione(g, 150);
    ASSERT_EQ(g->Modello()->rowCount(), 100);
    QStringList attesi, numeri;
    for (int n = 0; n < 100; ++n) attesi << QString::number(n);
    for (const QString& r : Righe(f)) numeri << r.section('|', 2, 2);
    EXPECT_EQ(numeri, attesi);
    EXPECT_EQ(g->Modello()->Testo(99, 1), "00:00");
    EXPECT_EQ(g->Modello()->Testo(50, 1), "04:05");  // the 50th stored: the last before the gap
}

}  // namespace
