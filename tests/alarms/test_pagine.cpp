// The alarm list read a page at a time from both its ends: the first screen reads a page, not the archive,
// yet the list has its whole length at once and one Ctrl+End shows the oldest alarm; walked through the
// keyboard it shows every alarm once, in order, across page edges that fall inside a run of equal times and
// before the alarms without a date; the same after a filter, after the order is reversed, and in the text
// export. A length estimated from the key range is corrected when the two ends meet. A place far from every
// row read is found by its key, the screens around it in order, and paged on from it to both ends the list
// shows every alarm once whatever the estimate.
#include "Ambiente.h"

#include "alarms/FrmAllarmi.h"
#include "platform/db/Database.h"
#include "shell/ElencoPagine.h"
#include "support/DueCapi.h"
#include "shell/Dialoghi.h"
#include "storage/Formati.h"
#include "storage/PagineChiave.h"
#include "storage/Percorsi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>

using platform::db::Database;

namespace {

struct Fatto {
    qint64 chiave;
    int codice;
    QString quando;  // empty: no date
};

// The keys of the rows as the grid lists them, after Ctrl+End pressed until the list stops growing.
std::vector<qint64> in_fondo(GrigliaAllarmi* g)
{
    for (int giri = 0; giri < 100 && g->Modello()->canFetchMore({}); ++giri) {
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    std::vector<qint64> chiavi;
    for (int r = 0; r < g->Modello()->rowCount(); ++r) {
        const auto c = g->Modello()->Chiave(r);
        chiavi.push_back(c ? c->chiave : -1);
    }
    return chiavi;
}

}  // namespace

class PagineAllarmi : public AmbienteAllarmi {
protected:
    void SetUp() override
    {
        AmbienteAllarmi::SetUp();
        AggiungiCliente(1, "Rossi");
        Impianto(1, "Kest", 1);
        Impianto(2, "Kest", 1);
        // 200 alarms, three to a minute (so that page edges fall inside runs of equal times), the
        // installations taking turns, and two alarms without a date.
        Database db(Percorso_Dati(kDbAllarmi));
        platform::db::Transaction tr(db);
        const QDateTime inizio(QDate(2024, 3, 1), QTime(8, 0));
        for (int k = 0; k < 202; ++k) {
            const int codice = k % 2 + 1;
            const QString quando = k == 41 || k == 150 ? QString() : Testo_Data(inizio.addSecs(60 * ((k * 37) % 200 / 3)));
            db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo, Flag) "
                       "VALUES (?, ?, 16, 1, 'Kest', 1)",
                       {quando.isEmpty() ? QVariant() : QVariant(quando), codice});
            fatti.push_back({db.lastInsertId(), codice, quando});
        }
        tr.commit();
    }
    // The keys of `codice`'s alarms (0: all) in list order: newest first, equal times by key, no date last.
    std::vector<qint64> attese(int codice, bool decrescente) const
    {
        std::vector<Fatto> f;
        for (const Fatto& x : fatti)
            if (codice == 0 || x.codice == codice) f.push_back(x);
        std::sort(f.begin(), f.end(), [](const Fatto& a, const Fatto& b) {
            if (a.quando.isEmpty() != b.quando.isEmpty()) return b.quando.isEmpty();
            return a.quando != b.quando ? a.quando > b.quando : a.chiave > b.chiave;
        });
        if (!decrescente) std::reverse(f.begin(), f.end());
        std::vector<qint64> chiavi;
        for (const Fatto& x : f) chiavi.push_back(x.chiave);
        return chiavi;
    }
    // 4,500 alarms more, two to a minute, a month before the others.
    void molti()
    {
        Database db(Percorso_Dati(kDbAllarmi));
        platform::db::Transaction tr(db);
        const QDateTime inizio(QDate(2024, 2, 1), QTime(8, 0));
        for (int k = 0; k < 4500; ++k) {
            db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo, Flag) "
                       "VALUES (?, 1, 16, 1, 'Kest', 1)",
                       {Testo_Data(inizio.addSecs(60 * (k / 2)))});
            fatti.push_back({db.lastInsertId(), 1, Testo_Data(inizio.addSecs(60 * (k / 2)))});
        }
        tr.commit();
    }
    std::vector<Fatto> fatti;
};

TEST_F(PagineAllarmi, TheListHasItsLengthAtOnceAndOneCtrlEndShowsTheOldestAlarm)
{
    FrmAllarmi* f = Apri();
    ASSERT_TRUE(f);
    GrigliaAllarmi* g = f->GridAll;
    EXPECT_EQ(g->Modello()->rowCount(), 202);
    EXPECT_FALSE(g->Modello()->canFetchMore({}));
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(g->currentIndex().row(), 201);
    EXPECT_EQ(g->Modello()->Chiave(201)->chiave, attese(0, true).back());
    EXPECT_EQ(in_fondo(g), attese(0, true));
    EXPECT_EQ(g->currentIndex().row(), 201);
    EXPECT_EQ(g->Modello()->Testo(201, 2), "00000002");  // the first stored of the two without a date
    EXPECT_EQ(g->Modello()->Testo(201, 0), "");

    // Reversed from the heading after the jump: from the top again, oldest (no date) first.
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_EQ(in_fondo(g), attese(0, false));
}

TEST_F(PagineAllarmi, AFilteredListAndItsExportHoldEveryAlarmOfTheFilter)
{
    FrmAllarmi* f = Apri();
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    f->Selettore().ChkSel[0]->click();
    f->Selettore().CmbSel[0]->setCurrentIndex(1);
    emit f->Selettore().CmbSel[0]->activated(1);
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);
    EXPECT_EQ(f->GridAll->Modello()->Testo(0, 2), "00000002");

    // The export, before the view reached the end, holds the whole list.
    const QString fuori = folder.root() + "/esporta";
    QDir().mkpath(fuori);
    RispostaDialogo r;
    r.dialogo = "CMDialog1";
    r.pulsante = "CmdOK";
    r.testo = fuori + "/lista.txt";
    r.campo = "campo";
    r.prima = [](QDialog& d) { d.findChild<QComboBox*>("cmbTipo")->setCurrentIndex(0); };
    Accoda_Risposta(r);
    f->MnuSalva->trigger();
    QFile testo(fuori + "/lista.txt");
    ASSERT_TRUE(testo.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = testo.readAll().split('\n');
    EXPECT_EQ(righe.size(), 102);  // 101 lines and what follows the last line end
    EXPECT_EQ(righe[100], "\"      00000002  Rossi  " + f->GridAll->Modello()->Testo(0, 4).toLatin1() + "  \"\r");

    EXPECT_EQ(in_fondo(f->GridAll), attese(2, true));
}

TEST_F(PagineAllarmi, PagesLeftBehindAreReadAgainFromWhereTheyStarted)
{
    // Far more pages than the list keeps: walked to the end, the first ones are read again when shown.
    molti();
    FrmAllarmi* f = Apri();
    GrigliaAllarmi* g = f->GridAll;
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);  // a second page
    QApplication::processEvents();
    ASSERT_GE(g->Modello()->rowCount(), 128);
    QStringList primi;
    for (int r = 0; r < 128; ++r) primi << g->Modello()->Riga(r).join('|');
    EXPECT_EQ(in_fondo(g), attese(0, true));
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    QStringList ancora;
    for (int r = 0; r < 128; ++r) ancora << g->Modello()->Riga(r).join('|');
    EXPECT_EQ(ancora, primi);
    EXPECT_EQ(g->Modello()->Chiave(0)->chiave, attese(0, true).front());
}

TEST_F(PagineAllarmi, AnEstimatedLengthIsCorrectedWhenTheTwoEndsMeet)
{
    // Counted exactly up to 40 rows: beyond that the key range stands for the length, and 60 alarms
    // deleted from the middle of it make it 60 too long.
    const testsupport::TettoConteggio tetto(40);
    const qint64 primo = fatti[70].chiave, ultimo = fatti[129].chiave;
    {
        Database db(Percorso_Dati(kDbAllarmi));
        db.execute("DELETE FROM Allarmi WHERE IdRiga BETWEEN ? AND ?", {primo, ultimo});
    }
    std::erase_if(fatti, [&](const Fatto& x) { return x.chiave >= primo && x.chiave <= ultimo; });
    const std::vector<qint64> tutte = attese(0, true);
    ASSERT_EQ(tutte.size(), 142u);

    FrmAllarmi* f = Apri();
    GrigliaAllarmi* g = f->GridAll;
    EXPECT_EQ(g->Modello()->rowCount(), 202);
    // The end is the oldest alarm, read back from the end, whatever the length.
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(g->currentIndex().row(), 201);
    EXPECT_EQ(g->Modello()->Chiave(201)->chiave, tutte.back());
    EXPECT_EQ(g->Modello()->Testo(201, 2), "00000002");

    // Walked down from the top to where the rows read from the end begin: the length becomes true.
    testsupport::Pagine_Fino_Correzione(g, 202);
    EXPECT_EQ(g->Modello()->rowCount(), 142);
    EXPECT_EQ(in_fondo(g), tutte);
    EXPECT_EQ(g->currentIndex().row(), 141);
}

// An operator who sees every installation but one: the list's length is estimated from the share of a
// stretch of keys it keeps (here, every other alarm), and walking it shows exactly the alarms it may see,
// whether the estimate lies far beyond the bound of the exact count or just past it (nothing is counted
// then either). A stretch that covers the whole table counts the list exactly.
TEST_F(PagineAllarmi, AListOfEveryInstallationButOneHasItsLengthFromAStretchOfKeys)
{
    struct Tratto {
        qint64 chiavi;
        ~Tratto() { LettorePagine::Imposta_Tratto(8192); }
    };
    const Tratto ripristino{0};
    {
        Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Impianti SET Centrale = 'Dorvmini' WHERE CodiceImp = 2");
    }
    Accedi(1);
    const std::vector<qint64> visibili = attese(1, true);
    ASSERT_EQ(visibili.size(), 101u);
    LettorePagine::Imposta_Tratto(50);
    FrmAllarmi* f = Apri();
    GrigliaAllarmi* g = f->GridAll;
    // The stretch puts the list at about 101 rows: far beyond a bound of 40, just past one of 90.
    for (const qint64 limite : {40, 90}) {
        SCOPED_TRACE(limite);
        const testsupport::TettoConteggio tetto(limite);
        ASSERT_TRUE(f->DipVarAll());
        EXPECT_NEAR(g->Modello()->rowCount(), 101, 2);
        testsupport::Pagine_Fino_Correzione(g, g->Modello()->rowCount());
        EXPECT_EQ(in_fondo(g), visibili);
    }

    const testsupport::TettoConteggio tetto(40);
    LettorePagine::Imposta_Tratto(1000);
    ASSERT_TRUE(f->DipVarAll());
    EXPECT_EQ(g->Modello()->rowCount(), 101);
    EXPECT_EQ(in_fondo(g), visibili);
}

TEST_F(PagineAllarmi, TheScrollbarDraggedFarFromBothEndsShowsTheAlarmsOfThatPlace)
{
    molti();
    const std::vector<qint64> tutte = attese(0, true);
    FrmAllarmi* f = Apri();
    GrigliaAllarmi* g = f->GridAll;
    ASSERT_EQ(g->Modello()->rowCount(), int(tutte.size()));
    QScrollBar* barra = g->verticalScrollBar();
    // A third of the way down (nearer the top) and four fifths (nearer the end): each screen its own alarms.
    for (const double dove : {0.33, 0.8}) {
        SCOPED_TRACE(dove);
        barra->setValue(int(barra->maximum() * dove));
        QApplication::processEvents();
        const int prima = g->rowAt(0);
        const int ultima = g->rowAt(g->viewport()->height() - 1);
        ASSERT_GT(prima, 300);
        ASSERT_LT(ultima, int(tutte.size()) - 300);
        for (int r = prima; r <= ultima; ++r) {
            const auto c = g->Modello()->Chiave(r);
            ASSERT_TRUE(c) << r;
            EXPECT_EQ(c->chiave, tutte[std::size_t(r)]) << r;
        }
    }
    EXPECT_EQ(in_fondo(g), tutte);
}

// A list longer than the rows the view is shown: the whole list's scrollbar, the keys and the current row
// reach every alarm in its place, as they do when the view holds every row.
TEST_F(PagineAllarmi, AListLongerThanTheViewsWindowIsReachedWholeByItsScrollbarAndKeys)
{
    const testsupport::FinestraVista finestra(300);
    molti();
    const std::vector<qint64> tutte = attese(0, true);
    FrmAllarmi* f = Apri();
    GrigliaAllarmi* g = f->GridAll;
    QScrollBar* barra = g->Barra_Lista();
    ASSERT_TRUE(barra->isVisible());
    EXPECT_FALSE(g->verticalScrollBar()->isVisible());
    const auto chiave = [g](int r) { return g->Modello()->Chiave(r).value_or(ChiaveAllarme{}).chiave; };
    const auto corrente = [&] { return chiave(g->currentIndex().row()); };

    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(corrente(), tutte.back());
    EXPECT_EQ(barra->value(), barra->maximum());
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(corrente(), tutte.front());
    EXPECT_EQ(barra->value(), 0);

    // Dragged anywhere: the first row on screen is the alarm at the bar's place.
    for (const double dove : {0.5, 0.9, 0.2}) {
        SCOPED_TRACE(dove);
        barra->setValue(int(barra->maximum() * dove));
        QApplication::processEvents();
        const int prima = g->rowAt(0), ultima = g->rowAt(g->viewport()->height() - 1);
        ASSERT_GE(ultima, prima + 5);
        for (int r = prima; r <= ultima; ++r) EXPECT_EQ(chiave(r), tutte[std::size_t(barra->value() + r - prima)]) << r;
    }
    barra->setValue(barra->maximum());
    QApplication::processEvents();
    EXPECT_EQ(chiave(g->rowAt(g->viewport()->height() - 2)), tutte.back());

    // Walked down a row at a time across several windows, then up a page at a time: the current row is
    // each alarm in turn, the bar following.
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    for (std::size_t i = 1; i < 1000; ++i) {
        QTest::keyClick(g, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(corrente(), tutte[i]) << i;
        ASSERT_LE(barra->value(), int(i));
    }
    EXPECT_TRUE(g->selectionModel()->isRowSelected(g->currentIndex().row(), {}));
    const int pagina = g->verticalScrollBar()->pageStep();
    QTest::keyClick(g, Qt::Key_PageUp);
    QApplication::processEvents();
    std::size_t su = 999;
    for (int giri = 0; giri < 100 && corrente() != tutte.front(); ++giri) {
        const auto dove = std::find(tutte.begin(), tutte.end(), corrente());
        ASSERT_LT(std::size_t(dove - tutte.begin()), su);
        ASSERT_GE(std::size_t(dove - tutte.begin()) + std::size_t(pagina) + 1, su);
        su = std::size_t(dove - tutte.begin());
        QTest::keyClick(g, Qt::Key_PageUp);
        QApplication::processEvents();
    }
    EXPECT_EQ(corrente(), tutte.front());
}

TEST_F(PagineAllarmi, ACurrentRowTheWindowLeftBehindIsWhereTheNextKeyMovesFrom)
{
    const testsupport::FinestraVista finestra(300);
    molti();
    const std::vector<qint64> tutte = attese(0, true);
    FrmAllarmi* f = Apri();
    GrigliaAllarmi* g = f->GridAll;
    // The sixth alarm current, the bar dragged to the middle, then a key: Down moves on from the sixth,
    // Enter chooses it; either way it is back on screen, at its top.
    const struct {
        Qt::Key tasto;
        std::size_t dopo;
    } casi[] = {{Qt::Key_Down, 6}, {Qt::Key_Return, 5}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.tasto);
        QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 5; ++i) QTest::keyClick(g, Qt::Key_Down);
        g->Barra_Lista()->setValue(g->Barra_Lista()->maximum() / 2);
        QApplication::processEvents();
        QTest::keyClick(g, caso.tasto);
        // Enter leaves for the chosen alarm's installation, and the window left is freed at the next events:
        // its grid is read as Enter left it.
        if (caso.tasto != Qt::Key_Return) QApplication::processEvents();
        ASSERT_TRUE(g->currentIndex().isValid());
        EXPECT_EQ(g->Modello()->Chiave(g->currentIndex().row())->chiave, tutte[caso.dopo]);
        EXPECT_EQ(g->Barra_Lista()->value(), int(caso.dopo));
        EXPECT_EQ(g->Modello()->Chiave(g->rowAt(0))->chiave, tutte[caso.dopo]);
        EXPECT_TRUE(g->selectionModel()->isRowSelected(g->currentIndex().row(), {}));
    }
}

// 2,100 alarms a minute each, their keys one after the other: the key of a place is the alarm there. Then
// a jump of 300 keys that no alarm holds before the 100 newest: the places past it are found 300 rows
// early. Then the same jump half way: the screen above the page found lies across it.
struct LontanoCaso {
    const char* nome;
    int primaDelSalto;        // alarms stored before the jump
    int salto;                // keys that no alarm holds
    int anticipo;             // how many rows before its true place an alarm is shown; -1: not checked
    bool vecchiPrima = false; // the order reversed from the date heading first
};

void PrintTo(const LontanoCaso& c, std::ostream* o) { *o << c.nome; }

class PagineLontane : public PagineAllarmi, public ::testing::WithParamInterface<LontanoCaso> {};

TEST_P(PagineLontane, TheScrollbarDraggedFarFromEveryRowReadShowsTheAlarmsAtTheKeyOfThatPlace)
{
    // The length estimated from the key range (counted up to 1,000 rows), and beyond 100 rows from every row
    // read the page is found by its key, not by passing over the rows.
    const testsupport::TettoConteggio tetto(1000);
    const testsupport::SaltoIndice salto(100);
    fatti.clear();
    {
        Database db(Percorso_Dati(kDbAllarmi));
        platform::db::Transaction tr(db);
        db.execute("DELETE FROM Allarmi");
        const QDateTime inizio(QDate(2024, 2, 1), QTime(8, 0));
        for (int k = 0; k < 2100; ++k) {
            const qint64 chiave = k < GetParam().primaDelSalto ? k + 1 : k + 1 + GetParam().salto;
            const QString quando = Testo_Data(inizio.addSecs(60 * k));
            db.execute("INSERT INTO Allarmi (IdRiga, DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo, Flag) "
                       "VALUES (?, ?, 1, 16, 1, 'Kest', 1)",
                       {chiave, quando});
            fatti.push_back({chiave, 1, quando});
        }
        tr.commit();
    }
    const std::vector<qint64> tutte = attese(0, !GetParam().vecchiPrima);
    FrmAllarmi* f = Apri();
    GrigliaAllarmi* g = f->GridAll;
    if (GetParam().vecchiPrima) {
        QHeaderView* h = g->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
    }
    const int stimate = 2100 + GetParam().salto;
    ASSERT_EQ(g->Modello()->rowCount(), stimate);
    QScrollBar* barra = g->verticalScrollBar();
    barra->setValue(barra->maximum() / 2);
    QApplication::processEvents();
    const int prima = g->rowAt(0);
    ASSERT_GT(prima, 900);
    // The screen, then three screens up and three down from it, each past the page found: one stretch of the
    // list, in order.
    std::map<int, qint64> viste;
    for (const int passo : {0, -3, 6}) {
        barra->setValue(barra->value() + passo * barra->pageStep());
        QApplication::processEvents();
        for (int r = g->rowAt(0); r <= g->rowAt(g->viewport()->height() - 1); ++r) {
            const auto c = g->Modello()->Chiave(r);
            ASSERT_TRUE(c) << r;
            viste[r] = c->chiave;
        }
    }
    const auto dove = std::find(tutte.begin(), tutte.end(), viste.at(prima));
    ASSERT_NE(dove, tutte.end());
    const std::ptrdiff_t posto = dove - tutte.begin();
    if (GetParam().anticipo >= 0) {
        EXPECT_EQ(prima - posto, GetParam().anticipo);
    }
    for (const auto& [r, chiave] : viste) {
        ASSERT_LT(posto + r - prima, std::ptrdiff_t(tutte.size()));
        EXPECT_EQ(chiave, tutte[std::size_t(posto + r - prima)]) << r;
    }
    // Walked down from the top to the end, through the page found (the rows read there meet those read on
    // from the top, then those read back from the end): every alarm once, the length true.
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    for (int giri = 0; giri < 2000 && g->currentIndex().row() + 1 < g->Modello()->rowCount(); ++giri) {
        QTest::keyClick(g, Qt::Key_PageDown);
        QApplication::processEvents();
    }
    EXPECT_EQ(in_fondo(g), tutte);
}

INSTANTIATE_TEST_SUITE_P(Chiavi, PagineLontane,
                         ::testing::Values(LontanoCaso{"InARow", 2100, 0, 0}, LontanoCaso{"WithAJump", 2000, 300, 300},
                                           LontanoCaso{"WithAJumpHalfWay", 1000, 300, -1},
                                           LontanoCaso{"InARowOldestFirst", 2100, 0, 0, true}),
                         [](const auto& i) { return std::string(i.param.nome); });

// An operator who sees every installation but one, whose alarms lie unevenly along the keys: the stretch of
// keys at the table's low end keeps a share of the list that is not the share of the rest, and the estimate
// of the length comes out lower or higher than the true one. Whatever it is, Page Down from the top reaches
// every alarm the operator may see, once each, in order, whether Ctrl+End read the end first or not, and
// Ctrl+End and the scrollbar at its end show the oldest of them on the last row.
struct StimaCaso {
    const char* nome;
    int allarmi;
    qint64 tetto;   // rows counted exactly up to this many
    qint64 tratto;  // the stretch of keys that gives the estimate
    int nascostiTratto, nascostiResto;  // of each eight alarms, those of the hidden installation
    bool daCima = true, dopoFine = true;  // walked down fresh, after Ctrl+End
};

void PrintTo(const StimaCaso& c, std::ostream* o) { *o << c.nome; }

class PagineStimate : public PagineAllarmi, public ::testing::WithParamInterface<StimaCaso> {
protected:
    // The keys on screen, top to bottom (-1: a row shown without its alarm).
    static std::vector<qint64> schermata(GrigliaAllarmi* g)
    {
        std::vector<qint64> k;
        const int prima = g->rowAt(0), ultima = g->rowAt(g->viewport()->height() - 1);
        for (int r = prima; r >= 0 && r <= (ultima >= 0 ? ultima : g->Modello()->rowCount() - 1); ++r) {
            const auto c = g->Modello()->Chiave(r);
            k.push_back(c ? c->chiave : -1);
        }
        return k;
    }
    // The screen once the events its reading asked for are done, as a user sees it before the next key: a
    // length corrected while reading (the rows past it empty until then) and the view moved with it.
    static std::vector<qint64> ferma(GrigliaAllarmi* g)
    {
        QApplication::processEvents();
        std::vector<qint64> s = schermata(g);
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            std::vector<qint64> dopo = schermata(g);
            if (dopo == s && std::count(s.begin(), s.end(), -1) == 0) break;
            s = std::move(dopo);
        }
        return s;
    }
    // Page Down until the screen stays where it is: each alarm shown, the screens' overlap once.
    static std::vector<qint64> giu(GrigliaAllarmi* g)
    {
        std::vector<qint64> viste = ferma(g), prima = viste;
        for (int ferme = 0, giri = 0; ferme < 2 && giri < 20000; ++giri) {
            QTest::keyClick(g, Qt::Key_PageDown);
            const std::vector<qint64> s = ferma(g);
            if (s == prima) {
                ++ferme;
                continue;
            }
            ferme = 0;
            const auto dove = std::find(prima.begin(), prima.end(), s.empty() ? -2 : s.front());
            const std::size_t comuni = std::min(s.size(), std::size_t(prima.end() - dove));
            viste.insert(viste.end(), s.begin() + std::ptrdiff_t(comuni), s.end());
            prima = s;
        }
        return viste;
    }
    // The alarms of the case, the operator logged in who may not see installation 2, the estimate's bound
    // and stretch set for the test: the keys the operator may see, newest first.
    std::vector<qint64> riempi()
    {
        const StimaCaso& caso = GetParam();
        tetto_.emplace(caso.tetto);
        LettorePagine::Imposta_Tratto(caso.tratto);
        std::vector<qint64> visibili;
        {
            Database db(Percorso_Dati(kDbAnagraf));
            db.execute("UPDATE Impianti SET Centrale = 'Dorvmini' WHERE CodiceImp = 2");
        }
        {
            Database db(Percorso_Dati(kDbAllarmi));
            platform::db::Transaction tr(db);
            db.execute("DELETE FROM Allarmi");
            const QDateTime inizio(QDate(2024, 2, 1), QTime(8, 0));
            for (int k = 1; k <= caso.allarmi; ++k) {
                const int nascosti = k <= caso.tratto ? caso.nascostiTratto : caso.nascostiResto;
                const int codice = k % 8 < nascosti ? 2 : 1;
                db.execute("INSERT INTO Allarmi (IdRiga, DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo, Flag) "
                           "VALUES (?, ?, ?, 16, 1, 'Kest', 1)",
                           {k, Testo_Data(inizio.addSecs(60 * k)), codice});
                if (codice == 1) visibili.push_back(k);
            }
            tr.commit();
        }
        std::reverse(visibili.begin(), visibili.end());  // newest first
        Accedi(1);
        return visibili;
    }
    void TearDown() override
    {
        LettorePagine::Imposta_Tratto(8192);
        tetto_.reset();
        PagineAllarmi::TearDown();
    }
    // Page Up until the screen stays where it is: the alarms shown on the way, top to bottom.
    static std::vector<qint64> su(GrigliaAllarmi* g)
    {
        std::vector<qint64> viste = ferma(g), prima = viste;
        for (int ferme = 0, giri = 0; ferme < 2 && giri < 20000; ++giri) {
            QTest::keyClick(g, Qt::Key_PageUp);
            const std::vector<qint64> s = ferma(g);
            if (s == prima) {
                ++ferme;
                continue;
            }
            ferme = 0;
            // The rows above what the screen before began with are new.
            const auto dove = std::find(s.begin(), s.end(), prima.empty() ? -2 : prima.front());
            viste.insert(viste.begin(), s.begin(), dove);
            prima = s;
        }
        return viste;
    }
    std::optional<testsupport::TettoConteggio> tetto_;
    // The first place where what was shown differs from what should be, or nothing.
    static std::string differenza(const std::vector<qint64>& viste, const std::vector<qint64>& attese)
    {
        const auto [v, a] = std::mismatch(viste.begin(), viste.end(), attese.begin(), attese.end());
        if (v == viste.end() && a == attese.end()) return {};
        const std::size_t i = std::size_t(v - viste.begin());
        return "shown " + std::to_string(viste.size()) + " of " + std::to_string(attese.size()) + ", from row " +
               std::to_string(i) + ": " + (v == viste.end() ? std::string("nothing") : std::to_string(*v)) +
               " for " + (a == attese.end() ? std::string("nothing") : std::to_string(*a));
    }
};

TEST_P(PagineStimate, EveryAlarmTheRuleKeepsIsReachedWhateverTheEstimate)
{
    const StimaCaso& caso = GetParam();
    const std::vector<qint64> visibili = riempi();

    // Page Down from the top, in a list fresh and in one whose end Ctrl+End read first.
    for (const bool fine : {false, true}) {
        if (!(fine ? caso.dopoFine : caso.daCima)) continue;
        SCOPED_TRACE(fine ? "after Ctrl+End" : "from the top");
        FrmAllarmi* f = Apri();
        GrigliaAllarmi* g = f->GridAll;
        ASSERT_FALSE(g->Modello()->In_Finestra());
        // Estimated, lower where the stretch hides more of the alarms than the rest of the table.
        ASSERT_NE(g->Modello()->rowCount(), int(visibili.size()));
        EXPECT_EQ(g->Modello()->rowCount() < int(visibili.size()), caso.nascostiTratto > caso.nascostiResto);
        if (fine) {
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
            ASSERT_EQ(g->currentIndex().row(), g->Modello()->rowCount() - 1);
            EXPECT_EQ(g->Modello()->Chiave(g->currentIndex().row())->chiave, visibili.back());
            QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
            QApplication::processEvents();
        }
        EXPECT_EQ(differenza(giu(g), visibili), "");
        EXPECT_EQ(g->Modello()->rowCount(), int(visibili.size()));
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(g->Modello()->Chiave(g->currentIndex().row())->chiave, visibili.back());
    }

    // The scrollbar to its end: the oldest alarm the operator may see on the last row.
    FrmAllarmi* f = Apri();
    GrigliaAllarmi* g = f->GridAll;
    QScrollBar* barra = g->verticalScrollBar();
    barra->setValue(barra->maximum());
    QApplication::processEvents();
    EXPECT_EQ(schermata(g).back(), visibili.back());
}

// The scrollbar dragged into the middle of a list whose estimate is wrong, before anything between its ends
// was read: the screen shows the alarms at about that share of the list, in order, and Page Down from there
// to the end, then Page Up to the top, shows every alarm the operator may see once, in order, the length
// corrected on the way. The same through a window of rows that moves along the list (as a long list is seen).
TEST_P(PagineStimate, TheScrollbarDraggedIntoTheMiddleThenPagedToBothEndsShowsEveryAlarmOnce)
{
    const std::vector<qint64> visibili = riempi();
    const double n = double(visibili.size());
    const bool piccola = visibili.size() < 10000;
    // At 60,000 through the window alone (the road of the longest lists).
    for (const int finestra : piccola ? std::vector<int>{0, 600} : std::vector<int>{20000}) {
        for (const double quota : piccola ? std::vector<double>{0.5, 0.35, 0.6} : std::vector<double>{0.5}) {
            SCOPED_TRACE(testing::Message() << "window " << finestra << ", dragged to " << quota);
            std::optional<testsupport::FinestraVista> vista;
            if (finestra > 0) vista.emplace(finestra);
            FrmAllarmi* f = Apri();
            GrigliaAllarmi* g = f->GridAll;
            ASSERT_EQ(g->Modello()->In_Finestra(), finestra > 0);
            ASSERT_NE(g->Modello()->Righe_Lista(), qint64(visibili.size()));
            QScrollBar* barra = finestra > 0 ? g->Barra_Lista() : g->verticalScrollBar();
            // As a drag moves it: the slider held down, moved, let go.
            barra->setSliderDown(true);
            barra->setSliderPosition(int(barra->maximum() * quota));
            barra->setSliderDown(false);
            QApplication::processEvents();
            // The top row made current by a click on its details (which opens nothing): the keys page on from it.
            const QRect cella = g->visualRect(g->model()->index(g->rowAt(0), 5));
            ASSERT_LT(cella.left() + 5, g->viewport()->width());
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(cella.left() + 5, cella.center().y()));
            QApplication::processEvents();
            ASSERT_EQ(g->currentIndex().row(), g->rowAt(0));
            const std::vector<qint64> primo = ferma(g);
            ASSERT_FALSE(primo.empty());
            const auto dove = std::find(visibili.begin(), visibili.end(), primo.front());
            ASSERT_NE(dove, visibili.end()) << primo.front();
            const std::size_t posto = std::size_t(dove - visibili.begin());
            EXPECT_NEAR(double(posto) / n, quota, 0.15);
            EXPECT_EQ(differenza(giu(g), std::vector<qint64>(dove, visibili.end())), "");
            EXPECT_EQ(differenza(su(g), visibili), "");
            EXPECT_EQ(g->Modello()->Righe_Lista(), qint64(visibili.size()));
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_EQ(g->Modello()->Chiave(g->currentIndex().row())->chiave, visibili.back());
        }
    }
}

// About 4,000 alarms with a small bound and stretch, and 60,000 with those of the program: the stretch
// keeps fewer of the operator's alarms than the rest of the table (the estimate lower than the list) or
// more (higher; at 60,000 a list of fewer rows than the bound is estimated). At 60,000 each is walked the
// way that ran past its end: fresh when lower, after Ctrl+End when higher.
INSTANTIATE_TEST_SUITE_P(Stime, PagineStimate,
                         ::testing::Values(StimaCaso{"LowerAt4000", 4000, 500, 500, 6, 2},
                                           StimaCaso{"HigherAt4000", 4000, 500, 500, 2, 6}),
                         [](const auto& i) { return std::string(i.param.nome); });
INSTANTIATE_TEST_SUITE_P(StimeGrandi, PagineStimate,
                         ::testing::Values(StimaCaso{"LowerAt60000", 60000, 50000, 8192, 1, 0, true, false},
                                           StimaCaso{"HigherAt60000", 60000, 50000, 8192, 0, 2, false, true}),
                         [](const auto& i) { return std::string(i.param.nome); });
