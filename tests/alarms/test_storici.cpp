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

namespace {
QString t(int id) { return Leggi_Dizionario(id).trimmed(); }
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
        f->txtdadata->setText(da);
        f->txtdaora->setText(daOra);
        f->txtadata->setText(a);
        f->txtaora->setText(aOra);
    }
    // The codes and times of the grid's rows.
    static QStringList righe(const FrmAllarmi* f)
    {
        QStringList out;
        for (const QString& r : Righe(f->grdAllImpianto)) out << r.section('|', 2, 2) + "/" + r.section('|', 0, 1);
        return out;
    }
    static void scegliImpianti(FrmAllarmi* f, QList<int> voci)
    {
        Clic_Opzione(f->optImpianto);
        f->lstImpianto->clearSelection();
        for (int v : voci) f->lstImpianto->item(v)->setSelected(true);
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
    EXPECT_FALSE(f->CmdVisualizza->isEnabled());
    EXPECT_EQ(f->CmdElimina->text(), t(442));
    Clic_Opzione(f->optImpianto);
    EXPECT_TRUE(f->lstImpianto->item(0)->isSelected());
    EXPECT_FALSE(f->optImpCliente->isEnabled());
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    EXPECT_TRUE(f->fraOpzioni->isHidden());
    EXPECT_EQ(righe(f).size(), 3);
    EXPECT_TRUE(righe(f)[0].startsWith("00000001/"));
    EXPECT_TRUE(righe(f)[1].startsWith("00000002/"));
    EXPECT_TRUE(righe(f)[2].startsWith("00000007/"));
    EXPECT_EQ(f->CmdElimina->text(), t(872));
    EXPECT_TRUE(f->CmdElimina->isEnabled());
    for (int i = 0; i < f->lstImpianto->count(); ++i) EXPECT_TRUE(f->lstImpianto->item(i)->isSelected());
    // Back to the options page and to the list tab: the grid page stays as it was on return.
    QTest::mouseClick(f->CmdEsci, Qt::LeftButton);
    EXPECT_FALSE(f->fraOpzioni->isHidden());
    EXPECT_TRUE(f->CmdElimina->isEnabled());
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
    Clic_Opzione(f->optImpCliente);
    ASSERT_EQ(f->cboImpCliente->count(), 3);  // O'Brien, Rossi (1), Rossi (2)
    f->cboImpCliente->setCurrentIndex(2);
    emit f->cboImpCliente->activated(2);
    periodo(f, "01-05-2024", "10:00:00", "01-05-2024", "12:00:00");
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(righe(f), QStringList({"00000002/01-05-2024|12:00", "00000002/01-05-2024|10:00"}));
    EXPECT_FALSE(f->CmdElimina->isEnabled());  // level 3

    // An empty start date is refused; a start after the end finds nothing.
    QTest::mouseClick(f->CmdEsci, Qt::LeftButton);
    f->txtdadata->clear();
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(Beep(), 1);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(23));
    periodo(f, "02-05-2024", "", "01-05-2024", "");
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(Righe(f->grdAllImpianto), QStringList({"|||||"}));
}

TEST_F(StoriciAllarmi, AMissingHistoryIsLoggedAndTheOthersAreShown)
{
    Storico(1, 16, Minuti_Fa(30));
    Storico(7, 17, Minuti_Fa(20));
    QFile::remove(Percorso_Storico("00000002"));
    FrmAllarmi* f = storici();
    Clic_Opzione(f->optImpianto);
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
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
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(righe(f), QStringList({"00000002/01-05-2024|23:59", "00000002/01-05-2024|00:00"}));
    Accoda_Pulsante("FrmMsgBox", "Command1");
    QTest::mouseClick(f->CmdElimina, Qt::LeftButton);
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
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    ASSERT_EQ(righe(f).size(), 2);

    Accoda_Pulsante("FrmMsgBox", "Command2");  // declined
    QTest::mouseClick(f->CmdElimina, Qt::LeftButton);
    EXPECT_EQ(Beep(), 4);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(455));
    EXPECT_EQ(Conta("ALL00000002.mdb"), 3);

    Accoda_Pulsante("FrmMsgBox", "Command1");
    QTest::mouseClick(f->CmdElimina, Qt::LeftButton);
    EXPECT_EQ(Conta("ALL00000001.mdb"), 1);
    EXPECT_EQ(Conta("ALL00000002.mdb"), 1);
    EXPECT_EQ(Conta("ALL00000007.mdb"), 1);
    EXPECT_EQ(Conta(kDbAllarmi, "SELECT COUNT(*) FROM Allarmi WHERE CodiceImpianto = 2"), 0);
    EXPECT_EQ(Conta(kDbAllarmi, "SELECT COUNT(*) FROM Allarmi WHERE CodiceImpianto = 7"), 1);
    EXPECT_FALSE(QFile::exists(Percorso_Dati("ALL00000002_2.mdb")));
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}), QStringList({"72/530"}));
    EXPECT_FALSE(f->fraOpzioni->isHidden());
    EXPECT_FALSE(f->CmdElimina->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(Righe(f->GridAll).size(), 1);
    // Showing the same period again finds nothing; deleting nothing writes no entry.
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    EXPECT_EQ(Righe(f->grdAllImpianto), QStringList({"|||||"}));
    QTest::mouseClick(f->CmdEsci, Qt::LeftButton);
    QTest::mouseClick(f->CmdElimina, Qt::LeftButton);  // on the options page: the defaults again
    EXPECT_EQ(f->txtadata->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_FALSE(f->optImpianto->isChecked());
}

TEST_F(StoriciAllarmi, AMissingHistoryStopsTheDeletionThere)
{
    Storico(1, 16, "2024-05-01 10:00:00");
    Storico(7, 16, "2024-05-01 10:00:00");
    Allarme(1, 16, "2024-05-01 10:00:00", {}, "Kest", 1);
    FrmAllarmi* f = storici();
    scegliImpianti(f, {0});
    periodo(f, "01-05-2024", "00:00:00", "01-05-2024", "23:59:59");
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    ASSERT_TRUE(QFile::remove(Percorso_Storico("00000002")));
    Accoda_Pulsante("FrmMsgBox", "Command1");
    QTest::mouseClick(f->CmdElimina, Qt::LeftButton);
    EXPECT_EQ(Conta("ALL00000001.mdb"), 0);
    EXPECT_EQ(Conta("ALL00000007.mdb"), 1);  // after the failure: not touched
    // What the first history lost left the archive too, and the log says a deletion was made.
    EXPECT_EQ(Conta(kDbAllarmi), 0);
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}), QStringList({"72/530"}));
    EXPECT_TRUE(LogErrori().contains("FrmAllarmi.CmdElimina_Click"));
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(861));
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->fraOpzioni->isHidden());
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
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    GrigliaAllarmi* g = f->grdAllImpianto;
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
// are told to the view as they are counted, and Ctrl+End counts the rest at once and reaches the last.
TEST_F(StoriciAllarmi, ManyHistoriesAreCountedAfterTheFirstScreenAndCtrlEndWaitsForNoCount)
{
    for (int i = 10; i < 50; ++i) {
        Impianto(i, "Kest", 1);
        Storico(i, 16, "2024-03-10 08:00:00", 1);
        Storico(i, 17, "2024-03-10 09:00:00", 1);
    }
    FrmAllarmi* f = storici();
    scegliImpianti(f, {0});
    periodo(f, "10-03-2024", "00:00:00", "10-03-2024", "23:59:59");
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    GrigliaAllarmi* g = f->grdAllImpianto;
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
    QTest::mouseClick(f->CmdEsci, Qt::LeftButton);
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    for (int giri = 0; giri < 100 && g->Modello()->rowCount() < 80; ++giri) QApplication::processEvents();
    QStringList righe;
    for (int r = 0; r < g->Modello()->rowCount(); ++r) righe << g->Modello()->Testo(r, 2) + " " + g->Modello()->Testo(r, 1);
    ASSERT_EQ(righe.size(), 80);
    EXPECT_EQ(righe.first(), "00000010 09:00");
    EXPECT_EQ(righe.last(), "00000049 08:00");
    righe.removeDuplicates();
    EXPECT_EQ(righe.size(), 80);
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
    Clic_Opzione(f->optImpianto);
    f->lstImpianto->clearSelection();
    const auto clic = [f](int voce) {
        QListWidgetItem* v = f->lstImpianto->item(voce);
        f->lstImpianto->scrollToItem(v);
        QTest::mouseClick(f->lstImpianto->viewport(), Qt::LeftButton, {},
                          f->lstImpianto->visualItemRect(v).center());
    };
    clic(2);  // 00000002
    clic(3);  // 00000007
    periodo(f, "01-05-2024", "08:00:00", "01-05-2024", "");
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    ASSERT_EQ(f->grdAllImpianto->Modello()->Numero_Allarmi(), 40);

    const QString testo = Testo_StampaPdf("storici.pdf", [f] { f->MnuStampa->trigger(); });
    EXPECT_TRUE(testo.contains(t(876).toUpper())) << testo.toStdString();
    EXPECT_FALSE(testo.contains(f->windowTitle()));
    EXPECT_TRUE(testo.contains(t(879) + " 01-05-2024 08:00:00 " + t(880) + " 01-05-2024 23:59:59")) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression("01-05-2024 +09:19 +00000002 Rossi"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression("01-05-2024 +10:19 +00000007 Rossi"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression("\\b1/2\\b"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression("\\b2/2\\b"))) << testo.toStdString();

    // One history: the window's title, no period, no code.
    QTest::mouseClick(f->CmdEsci, Qt::LeftButton);
    clic(3);  // a click takes 00000007 out again
    QTest::mouseClick(f->CmdVisualizza, Qt::LeftButton);
    ASSERT_EQ(f->grdAllImpianto->Modello()->Numero_Allarmi(), 20);
    const QString uno = Testo_StampaPdf("storico.pdf", [f] { f->MnuStampa->trigger(); });
    EXPECT_TRUE(uno.contains(f->windowTitle())) << uno.toStdString();
    EXPECT_FALSE(uno.contains(t(879) + " 01-05-2024"));
    EXPECT_TRUE(uno.contains(QRegularExpression("01-05-2024 +09:19 +Rossi"))) << uno.toStdString();
    EXPECT_FALSE(uno.contains("00000002"));
}
