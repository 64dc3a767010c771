// The histories tab: the copy into the histories on entry, the default last 24 hours, the source by
// installation or by customer (by key), bounds included; the deletion of the shown period from the
// histories and from the recent-alarm archive.
#include "Ambiente.h"

#include "alarms/FrmAllarmi.h"
#include "alarms/ModelloAllarmi.h"
#include "platform/db/Database.h"
#include "common/Dizionario.h"
#include "shell/Dialoghi.h"
#include "storage/Percorsi.h"
#include "support/DueCapi.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <optional>

namespace {
QString tStorici(int id) { return Leggi_Dizionario(id).trimmed(); }

// Ctrl+End made to count back only `contate` histories in the press, whatever the time.
class ConteggioFine {
public:
    explicit ConteggioFine(std::size_t contate) : contate_(ModelloAllarmi::Contate_Fine()), tempo_(ModelloAllarmi::Tempo_Fine())
    {
        ModelloAllarmi::Imposta_Conteggio_Fine(contate, 0);
    }
    ~ConteggioFine() { ModelloAllarmi::Imposta_Conteggio_Fine(contate_, tempo_); }
    ConteggioFine(const ConteggioFine&) = delete;
    ConteggioFine& operator=(const ConteggioFine&) = delete;

private:
    std::size_t contate_;
    qint64 tempo_;
};

// The scrollbar the operator sees (over the whole list when the view shows a window of it), the list's
// length it spans and the list row of a view row.
QScrollBar* barra(const GrigliaAllarmi* g) { return g->Barra_Lista()->isVisible() ? g->Barra_Lista() : g->verticalScrollBar(); }
int righeLista(const GrigliaAllarmi* g) { return barra(g)->maximum() + barra(g)->pageStep(); }
int rigaLista(const GrigliaAllarmi* g, int r) { return barra(g)->value() - g->verticalScrollBar()->value() + r; }
}  // namespace

class StoriciAllarmi : public AmbienteAllarmi {
protected:
    void SetUp() override
    {
        AmbienteAllarmi::SetUp();
        AggiungiCliente(1, "Rossi");
        AggiungiCliente(2, "Rossi");
        AggiungiCliente(3, "O'Brien");
        Impianto(1, "Kest", 1);
        Impianto(2, "Kest", 2);
        Impianto(7, "Kest", 2);
    }
    FrmAllarmi* storici()
    {
        FrmAllarmi* f = Apri();
        f->SSTAllarmi->setCurrentIndex(1);
        return f;
    }
    static void periodo(FrmAllarmi* f, const QString& da, const QString& daOra, const QString& a, const QString& aOra)
    {
        f->Storici().txtdadata->setText(da);
        f->Storici().txtdaora->setText(daOra);
        f->Storici().txtadata->setText(a);
        f->Storici().txtaora->setText(aOra);
    }
    // The codes and times of the grid's rows.
    static QStringList righe(const FrmAllarmi* f)
    {
        QStringList out;
        for (const QString& r : Righe(f->Storici().grdAllImpianto)) out << r.section('|', 2, 2) + "/" + r.section('|', 0, 1);
        return out;
    }
    static void scegliImpianti(FrmAllarmi* f, QList<int> voci)
    {
        Clic_Opzione(f->Storici().optImpianto);
        f->Storici().lstImpianto->clearSelection();
        for (int v : voci) f->Storici().lstImpianto->item(v)->setSelected(true);
    }
    // `righe` alarms of the history of `codice`, a minute apart from `da`; their "code/time" newest first.
    static QStringList storico(int codice, int righe, const QDateTime& da)
    {
        platform::db::Database db(Percorso_Storico(QString::number(codice).rightJustified(8, '0')));
        platform::db::Transaction tr(db);
        QStringList attese;
        for (int k = 0; k < righe; ++k) {
            const QDateTime quando = da.addSecs(60 * k);
            db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo) VALUES (?, ?, 16, 1, 'Kest')",
                       {quando.toString("yyyy-MM-dd hh:mm:ss"), codice});
            attese.prepend(QString::number(codice).rightJustified(8, '0') + "/" + quando.toString("dd-MM-yyyy|hh:mm"));
        }
        tr.commit();
        return attese;
    }
    static QString testo(const GrigliaAllarmi* g, int r)
    {
        return g->Modello()->Testo(r, 2) + "/" + g->Modello()->Testo(r, 0) + "|" + g->Modello()->Testo(r, 1);
    }
    // The rows on screen.
    static QStringList schermo(const GrigliaAllarmi* g)
    {
        QStringList out;
        const int ultima = g->rowAt(g->viewport()->height() - 1);
        for (int r = g->rowAt(0); r >= 0 && r <= (ultima >= 0 ? ultima : g->Modello()->rowCount() - 1); ++r) out << testo(g, r);
        return out;
    }
    // Forty more histories (installations 10 to 49) of two alarms each on 10 March 2024, the tab open on that
    // day with every installation chosen, not yet shown.
    FrmAllarmi* quarantaStorici()
    {
        for (int i = 10; i < 50; ++i) {
            Impianto(i, "Kest", 1);
            Storico(i, 16, "2024-03-10 08:00:00", 1);
            Storico(i, 17, "2024-03-10 09:00:00", 1);
        }
        FrmAllarmi* f = storici();
        scegliImpianti(f, {0});
        periodo(f, "10-03-2024", "00:00:00", "10-03-2024", "23:59:59");
        return f;
    }
    // The whole histories of one day (10 March 2024 unless told), every installation.
    static GrigliaAllarmi* giorno(FrmAllarmi* f, const QString& data = "10-03-2024")
    {
        scegliImpianti(f, {0});
        periodo(f, data, "00:00:00", data, "23:59:59");
        QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
        // The grid page laid out, the counting from the event loop not begun.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return f->Storici().grdAllImpianto;
    }
};

TEST_F(StoriciAllarmi, EntryCopiesTheNewAlarmsAndShowsTheLast24HoursOfEveryInstallation)
{
    Allarme(1, 16, Minuti_Fa(10), {}, "Kest", 0);  // not yet in its history
    Storico(2, 17, Minuti_Fa(60));
    Storico(2, 18, Minuti_Fa(2 * 24 * 60));        // two days ago
    Storico(7, 19, Minuti_Fa(30));
    FrmAllarmi* f = storici();
    EXPECT_EQ(Conta("ALL00000001.mdb"), 1);
    EXPECT_FALSE(f->Storici().CmdVisualizza->isEnabled());
    EXPECT_EQ(f->Storici().CmdElimina->text(), tStorici(442));
    EXPECT_EQ(f->Storici().optImpianto->text(), tStorici(719) + " " + tStorici(320)) << "an option reads without a prompt's colon";
    Clic_Opzione(f->Storici().optImpianto);
    EXPECT_TRUE(f->Storici().lstImpianto->item(0)->isSelected());
    EXPECT_FALSE(f->Storici().optImpCliente->isEnabled());
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    EXPECT_TRUE(f->Storici().fraOpzioni->isHidden());
    EXPECT_EQ(righe(f).size(), 3);
    EXPECT_TRUE(righe(f)[0].startsWith("00000001/"));
    EXPECT_TRUE(righe(f)[1].startsWith("00000002/"));
    EXPECT_TRUE(righe(f)[2].startsWith("00000007/"));
    EXPECT_EQ(f->Storici().CmdElimina->text(), tStorici(872));
    EXPECT_TRUE(f->Storici().CmdElimina->isEnabled());
    for (int i = 0; i < f->Storici().lstImpianto->count(); ++i) EXPECT_TRUE(f->Storici().lstImpianto->item(i)->isSelected());
    // Back to the options page and to the list tab: the grid page stays as it was on return.
    QTest::mouseClick(f->Storici().CmdEsci, Qt::LeftButton);
    EXPECT_FALSE(f->Storici().fraOpzioni->isHidden());
    EXPECT_TRUE(f->Storici().CmdElimina->isEnabled());
}

TEST_F(StoriciAllarmi, BoundsAreIncludedAndACustomerIsChosenByItsKey)
{
    Storico(1, 16, "2024-05-01 10:00:00");
    Storico(2, 16, "2024-05-01 09:59:59");
    Storico(2, 17, "2024-05-01 10:00:00");
    Storico(2, 18, "2024-05-01 12:00:00");
    Storico(7, 19, "2024-05-01 12:00:01");
    Accedi(3);
    FrmAllarmi* f = storici();
    Clic_Opzione(f->Storici().optImpCliente);
    ASSERT_EQ(f->Storici().cboImpCliente->count(), 3);  // O'Brien, Rossi (1), Rossi (2)
    f->Storici().cboImpCliente->setCurrentIndex(2);
    emit f->Storici().cboImpCliente->activated(2);
    periodo(f, "01-05-2024", "10:00:00", "01-05-2024", "12:00:00");
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(righe(f), QStringList({"00000002/01-05-2024|12:00", "00000002/01-05-2024|10:00"}));
    EXPECT_FALSE(f->Storici().CmdElimina->isEnabled());  // level 3

    // An empty start date is refused; a start after the end finds nothing.
    QTest::mouseClick(f->Storici().CmdEsci, Qt::LeftButton);
    f->Storici().txtdadata->clear();
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(Beep(), 1);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(23));
    periodo(f, "02-05-2024", "", "01-05-2024", "");
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(Righe(f->Storici().grdAllImpianto), QStringList({"|||||"}));
}

TEST_F(StoriciAllarmi, AMissingHistoryIsLoggedAndTheOthersAreShown)
{
    Storico(1, 16, Minuti_Fa(30));
    Storico(7, 17, Minuti_Fa(20));
    QFile::remove(Percorso_Storico("00000002"));
    FrmAllarmi* f = storici();
    Clic_Opzione(f->Storici().optImpianto);
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(righe(f).size(), 2);
    EXPECT_TRUE(righe(f)[0].startsWith("00000001/"));
    EXPECT_TRUE(righe(f)[1].startsWith("00000007/"));
    EXPECT_TRUE(LogErrori().contains("FrmAllarmi.Scrivi_Allarmi"));
    EXPECT_TRUE(LogErrori().contains("ALL00000002.mdb"));
}

// An end date without a time takes in the whole of that day, for the list and for the deletion.
TEST_F(StoriciAllarmi, AnEmptyEndTimeIsTheEndOfTheDay)
{
    Storico(2, 16, "2024-05-01 00:00:00");
    Storico(2, 17, "2024-05-01 23:59:59");
    Storico(2, 18, "2024-05-02 00:00:00");  // outside
    FrmAllarmi* f = storici();
    scegliImpianti(f, {2});
    periodo(f, "01-05-2024", "", "01-05-2024", "");
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(righe(f), QStringList({"00000002/01-05-2024|23:59", "00000002/01-05-2024|00:00"}));
    Accoda_Pulsante("FrmMsgBox", "Command1");
    QTest::mouseClick(f->Storici().CmdElimina, Qt::LeftButton);
    EXPECT_EQ(Conta("ALL00000002.mdb"), 1);
}

TEST_F(StoriciAllarmi, DeletionTakesThePeriodFromTheHistoriesAndTheArchive)
{
    Storico(1, 16, "2024-04-30 10:00:00");
    Storico(2, 16, "2024-05-01 10:00:00");
    Storico(2, 17, "2024-05-01 12:00:00");
    Storico(2, 18, "2024-05-02 12:00:00");  // outside
    Storico(7, 16, "2024-05-02 12:00:00");  // outside
    Allarme(2, 16, "2024-05-01 10:00:00", {}, "Kest", 1);
    Allarme(7, 16, "2024-05-01 10:00:00", {}, "Kest", 1);  // not chosen... it is, but its history kept nothing in range
    FrmAllarmi* f = storici();
    scegliImpianti(f, {1, 2, 3});
    periodo(f, "01-05-2024", "00:00:00", "01-05-2024", "23:59:59");
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    ASSERT_EQ(righe(f).size(), 2);

    Accoda_Pulsante("FrmMsgBox", "Command2");  // declined
    QTest::mouseClick(f->Storici().CmdElimina, Qt::LeftButton);
    EXPECT_EQ(Beep(), 4);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(455));
    EXPECT_EQ(Conta("ALL00000002.mdb"), 3);

    Accoda_Pulsante("FrmMsgBox", "Command1");
    QTest::mouseClick(f->Storici().CmdElimina, Qt::LeftButton);
    EXPECT_EQ(Conta("ALL00000001.mdb"), 1);
    EXPECT_EQ(Conta("ALL00000002.mdb"), 1);
    EXPECT_EQ(Conta("ALL00000007.mdb"), 1);
    EXPECT_EQ(Conta(kDbAllarmi, "SELECT COUNT(*) FROM Allarmi WHERE CodiceImpianto = 2"), 0);
    EXPECT_EQ(Conta(kDbAllarmi, "SELECT COUNT(*) FROM Allarmi WHERE CodiceImpianto = 7"), 1);
    EXPECT_FALSE(QFile::exists(Percorso_Dati("ALL00000002_2.mdb")));
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}), QStringList({"72/530"}));
    EXPECT_FALSE(f->Storici().fraOpzioni->isHidden());
    EXPECT_FALSE(f->Storici().CmdElimina->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(Righe(f->GridAll).size(), 1);
    // Showing the same period again finds nothing.
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(Righe(f->Storici().grdAllImpianto), QStringList({"|||||"}));
    QTest::mouseClick(f->Storici().CmdEsci, Qt::LeftButton);
    QTest::mouseClick(f->Storici().CmdElimina, Qt::LeftButton);  // on the options page: the defaults again
    EXPECT_EQ(f->Storici().txtadata->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_FALSE(f->Storici().optImpianto->isChecked());
    // A period shown whose rows left the history before the deletion is confirmed: nothing is deleted or
    // compacted, and the deletion asked for is on record all the same.
    Storico(2, 19, "2024-05-01 11:00:00");
    scegliImpianti(f, {2});
    periodo(f, "01-05-2024", "00:00:00", "01-05-2024", "23:59:59");
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    ASSERT_TRUE(f->Storici().CmdElimina->isEnabled());
    platform::db::Database(Percorso_Storico("00000002")).execute(QStringLiteral("DELETE FROM Allarmi WHERE DataOra < '2024-05-02'"));
    Accoda_Pulsante("FrmMsgBox", "Command1");
    QTest::mouseClick(f->Storici().CmdElimina, Qt::LeftButton);
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}), QStringList({"72/530", "72/530"}));
    EXPECT_EQ(Conta("ALL00000002.mdb"), 1);
    EXPECT_FALSE(QFile::exists(Percorso_Dati("ALL00000002_2.mdb")));
    EXPECT_FALSE(f->Storici().fraOpzioni->isHidden());
}

TEST_F(StoriciAllarmi, AMissingHistoryStopsTheDeletionThere)
{
    Storico(1, 16, "2024-05-01 10:00:00");
    Storico(7, 16, "2024-05-01 10:00:00");
    Allarme(1, 16, "2024-05-01 10:00:00", {}, "Kest", 1);
    FrmAllarmi* f = storici();
    scegliImpianti(f, {0});
    periodo(f, "01-05-2024", "00:00:00", "01-05-2024", "23:59:59");
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    ASSERT_TRUE(QFile::remove(Percorso_Storico("00000002")));
    Accoda_Pulsante("FrmMsgBox", "Command1");
    QTest::mouseClick(f->Storici().CmdElimina, Qt::LeftButton);
    EXPECT_EQ(Conta("ALL00000001.mdb"), 0);
    EXPECT_EQ(Conta("ALL00000007.mdb"), 1);  // after the failure: not touched
    // What the first history lost left the archive too, and the log says a deletion was made.
    EXPECT_EQ(Conta(kDbAllarmi), 0);
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}), QStringList({"72/530"}));
    EXPECT_TRUE(LogErrori().contains("FrmAllarmi.CmdElimina_Click"));
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(861));
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->Storici().fraOpzioni->isHidden());
    EXPECT_EQ(righe(f), QStringList({"00000007/01-05-2024|10:00"}));
}

// The histories of several installations are one list of known length: every row counted at once, one
// Ctrl+End on the oldest row of the last history, the scrollbar's place the true row, every row once and in
// order across the edges of pages and histories (an empty one between), newest first or oldest first.
TEST_F(StoriciAllarmi, SeveralHistoriesAreOneListOfKnownLengthReachedAnywhereAtOnce)
{
    QStringList attese;  // "code/time" newest first within each history, the histories in list order
    const struct { int codice, righe; } fonti[] = {{1, 150}, {2, 0}, {7, 100}};
    for (const auto& s : fonti) {
        platform::db::Database db(Percorso_Storico(QString::number(s.codice).rightJustified(8, '0')));
        platform::db::Transaction tr(db);
        QStringList righe;
        for (int k = 0; k < s.righe; ++k) {
            const QDateTime quando = QDateTime(QDate(2024, 3, 10), QTime(s.codice, 0)).addSecs(60 * k);
            db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo) VALUES (?, ?, 16, 1, 'Kest')",
                       {quando.toString("yyyy-MM-dd hh:mm:ss"), s.codice});
            righe.prepend(QString::number(s.codice).rightJustified(8, '0') + "/" + quando.toString("dd-MM-yyyy|hh:mm"));
        }
        tr.commit();
        attese << righe;
    }
    FrmAllarmi* f = storici();
    scegliImpianti(f, {0});
    periodo(f, "10-03-2024", "00:00:00", "10-03-2024", "23:59:59");
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    GrigliaAllarmi* g = f->Storici().grdAllImpianto;
    EXPECT_EQ(g->Modello()->rowCount(), 250) << "the length is known before any row beyond the first screen is read";
    const auto riga = [&](int r) { return g->Modello()->Testo(r, 2) + "/" + g->Modello()->Testo(r, 0) + "|" + g->Modello()->Testo(r, 1); };

    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(g->currentIndex().row(), 249);
    EXPECT_EQ(riga(249), attese.last());

    g->verticalScrollBar()->setValue(170);
    QApplication::processEvents();
    const int cima = g->rowAt(0);
    EXPECT_GT(cima, 100);
    EXPECT_EQ(riga(cima), attese.value(cima)) << "the scrollbar shows the row of its place";

    QStringList tutte;
    for (int r = 0; r < g->Modello()->rowCount(); ++r) tutte << riga(r);
    EXPECT_EQ(tutte, attese);
    EXPECT_EQ(g->Modello()->Chiave(249)->percorso, Percorso_Storico("00000007"));

    // Oldest first from the date heading: each history the other way, the histories in the same order.
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
    QStringList rovescio = attese.mid(0, 150);
    std::reverse(rovescio.begin(), rovescio.end());
    QStringList coda = attese.mid(150);
    std::reverse(coda.begin(), coda.end());
    rovescio << coda;
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(riga(249), rovescio.last());
    tutte.clear();
    for (int r = 0; r < g->Modello()->rowCount(); ++r) tutte << riga(r);
    EXPECT_EQ(tutte, rovescio);
}

// Many histories are counted a few at a time from the event loop after the first screen: the rows of each
// are told to the view as they are counted, and Ctrl+End counts the last ones (here all that are left, a page
// of rows) and reaches the last.
TEST_F(StoriciAllarmi, ManyHistoriesAreCountedAfterTheFirstScreenAndCtrlEndWaitsForNoCount)
{
    FrmAllarmi* f = quarantaStorici();
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    GrigliaAllarmi* g = f->Storici().grdAllImpianto;
    ASSERT_GE(g->Modello()->rowCount(), 2);
    ASSERT_LT(g->Modello()->rowCount(), 80) << "not every history is counted before the first screen";
    // The rows counted so far are each their own history's, whatever the histories not yet counted.
    for (int r = 0; r < g->Modello()->rowCount(); ++r)
        EXPECT_EQ(g->Modello()->Testo(r, 2), QString::number(10 + r / 2).rightJustified(8, '0')) << r;
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(g->Modello()->rowCount(), 80);
    EXPECT_EQ(g->currentIndex().row(), 79);
    EXPECT_EQ(g->Modello()->Testo(79, 2) + " " + g->Modello()->Testo(79, 1), "00000049 08:00");
    QApplication::processEvents();  // a count still asked for finds nothing left
    EXPECT_EQ(g->Modello()->rowCount(), 80);
    // Shown again: counted from the event loop alone, every row once, in order.
    QTest::mouseClick(f->Storici().CmdEsci, Qt::LeftButton);
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    for (int giri = 0; giri < 100 && g->Modello()->rowCount() < 80; ++giri) QApplication::processEvents();
    QStringList righe;
    for (int r = 0; r < g->Modello()->rowCount(); ++r) righe << g->Modello()->Testo(r, 2) + " " + g->Modello()->Testo(r, 1);
    ASSERT_EQ(righe.size(), 80);
    EXPECT_EQ(righe.first(), "00000010 09:00");
    EXPECT_EQ(righe.last(), "00000049 08:00");
    righe.removeDuplicates();
    EXPECT_EQ(righe.size(), 80);
}

// The first screen of many histories is painted before the event loop counts any further history: the screen
// waits for no counting, and shows the rows counted before it.
TEST_F(StoriciAllarmi, TheFirstScreenOfManyHistoriesIsPaintedBeforeTheRestAreCounted)
{
    FrmAllarmi* f = quarantaStorici();
    // The rows the list holds when its first paint begins, and what that paint asks of the rows.
    struct Pittura : QObject {
        const ModelloAllarmi* modello = nullptr;
        int righe = -1;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && righe < 0) righe = modello->rowCount();
            return false;
        }
    } pittura;
    GrigliaAllarmi* g = f->Storici().grdAllImpianto;
    pittura.modello = g->Modello();
    g->viewport()->installEventFilter(&pittura);
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    const int contate = g->Modello()->rowCount();
    ASSERT_LT(contate, 80) << "not every history is counted before the first screen";
    for (int giri = 0; giri < 1000 && pittura.righe < 0; ++giri) QApplication::processEvents();
    g->viewport()->removeEventFilter(&pittura);
    EXPECT_EQ(pittura.righe, contate) << "the first paint came after a count from the event loop";
    EXPECT_EQ(testo(g, 0), "00000010/10-03-2024|09:00");
    for (int giri = 0; giri < 1000 && !g->Modello()->Tutte_Contate(); ++giri) QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(g->Modello()->rowCount(), 80) << "the rest counted after it";
}

// Ctrl+End over many histories not yet counted: one press counts the last ones back, a screen's worth, and is
// on the oldest alarm of the last history; the event loop then counts the others, each inserting its rows at
// its place above, while the current row and the rows on screen stay (in a window of the list too, and when
// the list outgrows the window); the list is whole and in order at the end. Oldest first, and with a history
// in the middle that cannot be read (left out, named once).
TEST_F(StoriciAllarmi, CtrlEndCountsTheLastHistoriesAndTheOthersComeInAboveWhatIsShown)
{
    std::vector<QStringList> fonti;  // the rows of each history, newest first
    for (int i = 10; i < 70; ++i) {
        Impianto(i, "Kest", 1);
        fonti.push_back(storico(i, 10, QDateTime(QDate(2024, 3, 10), QTime(8, 0)).addSecs(600 * i)));
    }
    FrmAllarmi* f = storici();
    const struct {
        int finestra;  // rows the view is shown at most; 0: the usual
        bool rovescio;
        bool illeggibile;  // 00000040's history gone
    } casi[] = {{0, false, false}, {300, false, false}, {100, false, false}, {0, true, false},
                {100, true, false}, {0, false, true}, {100, false, true}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(testing::Message() << caso.finestra << (caso.rovescio ? " oldest first" : "")
                                        << (caso.illeggibile ? " unreadable" : ""));
        std::optional<testsupport::FinestraVista> finestra;
        if (caso.finestra > 0) finestra.emplace(caso.finestra);
        if (caso.illeggibile) QFile::remove(Percorso_Storico("00000040"));
        const int errori = int(LogErrori().count("ALL00000040.mdb"));
        QStringList attese;
        for (std::size_t i = 0; i < fonti.size(); ++i) {
            if (caso.illeggibile && i == 30) continue;
            QStringList righe = fonti[i];
            if (caso.rovescio) std::reverse(righe.begin(), righe.end());
            attese << righe;
        }
        GrigliaAllarmi* g = giorno(f);
        if (g->Modello()->Decrescente() == caso.rovescio) {  // the order stays from one showing to the next
            QHeaderView* h = g->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
        }

        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        ASSERT_TRUE(g->currentIndex().isValid());
        EXPECT_EQ(testo(g, g->currentIndex().row()), attese.last());
        EXPECT_EQ(rigaLista(g, g->currentIndex().row()), righeLista(g) - 1);
        EXPECT_LT(righeLista(g), attese.size() / 2) << "only the first and the last histories are counted";
        EXPECT_EQ(barra(g)->value(), barra(g)->maximum());
        const QStringList visti = schermo(g);
        ASSERT_GE(visti.size(), 5);
        EXPECT_EQ(visti.last(), attese.last());

        for (int giri = 0; giri < 1000 && righeLista(g) < attese.size(); ++giri) QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(righeLista(g), attese.size());
        EXPECT_EQ(g->Modello()->Numero_Allarmi(), attese.size());
        ASSERT_TRUE(g->currentIndex().isValid());
        EXPECT_EQ(testo(g, g->currentIndex().row()), attese.last());
        EXPECT_EQ(rigaLista(g, g->currentIndex().row()), attese.size() - 1);
        EXPECT_EQ(schermo(g), visti) << "the rows came in above what is shown";
        EXPECT_EQ(barra(g)->value(), barra(g)->maximum());
        for (int r = 0; r < g->Modello()->rowCount(); ++r) ASSERT_EQ(testo(g, r), attese.value(rigaLista(g, r))) << r;
        if (caso.illeggibile) {
            EXPECT_EQ(LogErrori().count("ALL00000040.mdb"), errori + 1);
            EXPECT_TRUE(Messaggio().contains("00000040")) << Messaggio().toStdString();
        }

        QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(testo(g, g->currentIndex().row()), attese.first());
        EXPECT_EQ(barra(g)->value(), 0);

        // Shown again and the bar held in the middle while the counting goes on: the rows on screen are those
        // of the bar's place.
        QTest::mouseClick(f->Storici().CmdEsci, Qt::LeftButton);
        g = giorno(f);
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        for (int giri = 0; giri < 1000 && righeLista(g) < attese.size(); ++giri) {
            barra(g)->setValue(barra(g)->maximum() / 2);
            QApplication::processEvents();
        }
        QApplication::processEvents();
        ASSERT_EQ(righeLista(g), attese.size());
        ASSERT_GT(g->rowAt(0), 0);
        for (int r = g->rowAt(0); r <= g->rowAt(g->viewport()->height() - 1); ++r)
            ASSERT_EQ(testo(g, r), attese.value(rigaLista(g, r))) << r;
        QTest::mouseClick(f->Storici().CmdEsci, Qt::LeftButton);
    }
}

// A period in which most histories hold no alarm: Ctrl+End counts back past them to the last that holds one
// and is on its oldest alarm; when the press stops counting before it (a bound of time, made a few histories
// here), the event loop counts on from the end first and the view, still on the last row, goes to it (in a
// window of the list too, and from a list that had no alarm yet).
TEST_F(StoriciAllarmi, CtrlEndOverAPeriodMostHistoriesMissReachesTheirTrueLastRow)
{
    QStringList decimo;
    for (int i = 10; i < 70; ++i) {
        Impianto(i, "Kest", 1);
        storico(i, 1, QDateTime(QDate(2024, 3, 11), QTime(9, 0)));  // outside either period
        if (i <= 16 || i == 30 || i == 50) decimo << storico(i, 10, QDateTime(QDate(2024, 3, 10), QTime(8, 0)));
    }
    const QStringList dodicesimo = storico(60, 1, QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
    FrmAllarmi* f = storici();
    const struct {
        const char* data;
        std::size_t contate;  // histories the press counts back at most; 0: the usual bound of time
        int finestra;
    } casi[] = {{"10-03-2024", 0, 0}, {"10-03-2024", 8, 0}, {"10-03-2024", 8, 40}, {"12-03-2024", 8, 0}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(testing::Message() << caso.data << " " << caso.contate << " " << caso.finestra);
        const QStringList& attese = QString(caso.data) == "10-03-2024" ? decimo : dodicesimo;
        std::optional<ConteggioFine> limite;
        if (caso.contate > 0) limite.emplace(caso.contate);
        std::optional<testsupport::FinestraVista> finestra;
        if (caso.finestra > 0) finestra.emplace(caso.finestra);
        GrigliaAllarmi* g = giorno(f, caso.data);
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        // Stopped 8 histories back: on the last row counted so far, the first 16 histories' last.
        if (attese.size() > 1) {
            EXPECT_EQ(testo(g, g->currentIndex().row()), caso.contate > 0 ? attese.value(69) : attese.last());
        }
        for (int giri = 0; giri < 1000 && g->Modello()->Numero_Allarmi() < attese.size(); ++giri)
            QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(righeLista(g), attese.size());
        ASSERT_TRUE(g->currentIndex().isValid());
        EXPECT_EQ(testo(g, g->currentIndex().row()), attese.last());
        EXPECT_EQ(rigaLista(g, g->currentIndex().row()), attese.size() - 1);
        EXPECT_EQ(barra(g)->value(), barra(g)->maximum());
        EXPECT_EQ(schermo(g).value(schermo(g).size() - 1), attese.last());
        QTest::mouseClick(f->Storici().CmdEsci, Qt::LeftButton);
    }
}

// Two installations of one customer read alike but for their codes: a printout of several histories names
// each row's installation, under the tab's title and the period; one history prints as the list does.
TEST_F(StoriciAllarmi, APrintoutOfSeveralHistoriesNamesEachRowsInstallationAndThePeriod)
{
    for (int i = 0; i < 20; ++i) {
        Storico(2, 16, QStringLiteral("2024-05-01 09:%1:00").arg(i, 2, 10, QLatin1Char('0')), 2);
        Storico(7, 17, QStringLiteral("2024-05-01 10:%1:00").arg(i, 2, 10, QLatin1Char('0')), 2);
    }
    FrmAllarmi* f = storici();
    Clic_Opzione(f->Storici().optImpianto);
    f->Storici().lstImpianto->clearSelection();
    const auto clic = [f](int voce) {
        QListWidgetItem* v = f->Storici().lstImpianto->item(voce);
        f->Storici().lstImpianto->scrollToItem(v);
        QTest::mouseClick(f->Storici().lstImpianto->viewport(), Qt::LeftButton, {},
                          f->Storici().lstImpianto->visualItemRect(v).center());
    };
    clic(2);  // 00000002
    clic(3);  // 00000007
    periodo(f, "01-05-2024", "08:00:00", "01-05-2024", "");
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    ASSERT_EQ(f->Storici().grdAllImpianto->Modello()->Numero_Allarmi(), 40);

    const QString testo = Testo_StampaPdf("storici.pdf", [f] { f->MnuStampa->trigger(); });
    EXPECT_TRUE(testo.contains(tStorici(876).toUpper())) << testo.toStdString();
    EXPECT_FALSE(testo.contains(f->windowTitle()));
    EXPECT_TRUE(testo.contains(tStorici(879) + " 01-05-2024 08:00:00 " + tStorici(880) + " 01-05-2024 23:59:59")) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression("01-05-2024 +09:19 +00000002 Rossi"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression("01-05-2024 +10:19 +00000007 Rossi"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression("\\b1/2\\b"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression("\\b2/2\\b"))) << testo.toStdString();

    // One history: the window's title, no period, no code.
    QTest::mouseClick(f->Storici().CmdEsci, Qt::LeftButton);
    clic(3);  // a click takes 00000007 out again
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    ASSERT_EQ(f->Storici().grdAllImpianto->Modello()->Numero_Allarmi(), 20);
    const QString uno = Testo_StampaPdf("storico.pdf", [f] { f->MnuStampa->trigger(); });
    EXPECT_TRUE(uno.contains(f->windowTitle())) << uno.toStdString();
    EXPECT_FALSE(uno.contains(tStorici(879) + " 01-05-2024"));
    EXPECT_TRUE(uno.contains(QRegularExpression("01-05-2024 +09:19 +Rossi"))) << uno.toStdString();
    EXPECT_FALSE(uno.contains("00000002"));
}

