// The alarm list: its rows newest first with their texts, the empty row, the operator's installations, the
// refill the alarm-call handling asks for, the order reversed from the heading; the filters through the
// selection frame.
#include "Ambiente.h"

#include "alarms/FrmAllarmi.h"
#include "alarms/DatiImpianto.h"
#include "alarms/ListaAllarmi.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/pask/VocabolarioPask.h"
#include "link/Chiamate.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "storage/Percorsi.h"
#include "alarms/ReazioneAllarmi.h"
#include "shell/Navigazione.h"
#include "support/Schermate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <array>
#include <mutex>
#include <system_error>
#include <thread>

#include <sched.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
QString t(int id) { return Leggi_Dizionario(id).trimmed(); }
QString d(int allarme)
{
    ContestoAllarmi c;
    return c.Descrizione(allarme);
}
// A Dorvo record of an alarm of zone 5 of node 3 on bus 1.
QByteArray recordZonaDorvo()
{
    QByteArray r(22, '\0');
    r[8] = char(21);
    r[10] = char(1);
    r[11] = char(3);
    r[12] = char(5);
    return r;
}
void scegli(QComboBox* c, int pos)
{
    c->setCurrentIndex(pos);
    emit c->activated(pos);
}
}  // namespace

class ListaAllarmiFinestra : public AmbienteAllarmi {
protected:
    void SetUp() override
    {
        AmbienteAllarmi::SetUp();
        AggiungiCliente(1, "Rossi");
        AggiungiCliente(2, "Rossi");
        AggiungiCliente(3, "Bianchi");
        Impianto(1, "Kest", 1);
        Impianto(2, "Kest", 2);
        Impianto(3, "Dorvmini", 3);
        Impianto(4, "Dorvmaxim", 3);
    }
    // Opens the frame, sets the boxes with `prepara`, confirms.
    void filtra(FrmAllarmi* f, const std::function<void()>& prepara)
    {
        QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
        prepara();
        QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);
    }
    static QStringList codici(const FrmAllarmi* f)
    {
        QStringList out;
        for (const QString& r : Righe(f->GridAll)) out << r.section('|', 2, 2) + "/" + r.section('|', 1, 1);
        return out;
    }
};

TEST_F(ListaAllarmiFinestra, RowsNewestFirstWithTheirTextsAndKeys)
{
    const qint64 prima = Allarme(1, 16, "2024-05-01 09:00:00", QByteArray("Z3-Z12-"), "Kest", 0, 1);
    const qint64 dopo = Allarme(1, 17, "2024-05-01 10:05:00", QByteArray("Z1-"), "Kest", 1, 1);
    Allarme(2, 18, "2024-05-01 08:00:00", {}, "Altro", 0, 77);  // no such customer, a family word of no family
    Allarme(2, 19, QString(), {}, "Kest", 0, {});
    FrmAllarmi* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), t(530).toUpper());
    EXPECT_EQ(Righe(f->GridAll), QStringList({"01-05-2024|10:05|00000001|Rossi|" + d(17) + "|Z1-",
                                              "01-05-2024|09:00|00000001|Rossi|" + d(16) + "|Z3-Z12-",
                                              "01-05-2024|08:00|00000002||" + d(18) + "|",
                                              "||00000002||" + d(19) + "|"}));
    EXPECT_EQ(f->GridAll->Modello()->Chiave(0)->chiave, dopo);
    EXPECT_EQ(f->GridAll->Modello()->Chiave(1)->chiave, prima);
    EXPECT_TRUE(f->MnuCancella->isEnabled());
    EXPECT_FALSE(f->Command1->isVisibleTo(f));  // no 3D viewer
    EXPECT_TRUE(f->Selettore().FraSelezione->isHidden());

    // The last heading names the decoded information it heads, not the operator card's "Assign".
    const auto* m = f->GridAll->model();
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), t(206));
    EXPECT_NE(m->headerData(5, Qt::Horizontal).toString(), t(63));

    // The heading of the date reverses the order; the keys follow their rows.
    QHeaderView* h = f->GridAll->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(codici(f), QStringList({"00000002/", "00000002/08:00", "00000001/09:00", "00000001/10:05"}));
    EXPECT_EQ(f->GridAll->Modello()->Chiave(3)->chiave, dopo);
}

TEST_F(ListaAllarmiFinestra, EmptyArchiveShowsOneEmptyRowAndLevelsGateTheClearing)
{
    Accedi(3);
    FrmAllarmi* f = Apri();
    EXPECT_EQ(Righe(f->GridAll), QStringList({"|||||"}));
    EXPECT_FALSE(f->GridAll->Modello()->Chiave(0));
    EXPECT_FALSE(f->MnuCancella->isEnabled());
}

// The first screen is read on other threads while the window is built: what they cannot read is logged by the
// window under the name its own reading logs it with, and the window shows what the rest gives (a damaged
// archive: the empty row, told as a failure; customers or descriptions that cannot be read: their cells empty).
TEST_F(ListaAllarmiFinestra, WhatTheOpeningCannotReadIsLoggedByTheWindowAndTheRestShows)
{
    const QString descrizione = d(17);
    const struct {
        const char* caso;
        QString file;          // damaged, or with the table dropped
        const char* tabella;   // nullptr: the whole file damaged
        const char* procedura; // the error log's name for it
        QString riga;          // the first row shown
    } casi[] = {
        {"the archive damaged", kDbAllarmi, nullptr, "FrmAllarmi.DipVarAll", "|||||"},
        {"the customers unreadable", kDbAnagraf, "Clienti", "FrmAllarmi.DipVarAll",
         "01-05-2024|09:00|00000001||" + descrizione + "|Z1-"},
        {"the descriptions unreadable", kDbSistema, "DESC_ALARM", "FrmAllarmi.GetRecordAll",
         "01-05-2024|09:00|00000001|Rossi||Z1-"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Allarme(1, 17, "2024-05-01 09:00:00", QByteArray("Z1-"), "Kest", 0, 1);
        const QString percorso = Percorso_Dati(c.file);
        const QString copia = percorso + ".prima";
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(percorso, copia));
        const auto ripristina = qScopeGuard([&] {
            if (Finestra_Attiva()) Torna_Main(Finestra_Attiva());
            QFile::remove(percorso);
            QFile::rename(copia, percorso);
            platform::db::Database(Percorso_Dati(kDbAllarmi)).execute("DELETE FROM Allarmi");
        });
        if (c.tabella) {
            platform::db::Database(percorso).execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.tabella)));
        } else {
            QFile danneggiato(percorso);
            ASSERT_TRUE(danneggiato.open(QIODevice::WriteOnly | QIODevice::Truncate));
            danneggiato.write(QByteArray(4096, 'x'));
        }
        auto righeLog = [&c] {
            QFile f(StatoLogErrore().strFileLog);
            return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).count(QLatin1String(c.procedura)) : 0;
        };
        const int primaLog = righeLog();
        FrmAllarmi* f = Apri();
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->GridAll->viewport()->grab().isNull());
        EXPECT_EQ(Righe(f->GridAll).value(0), c.riga);
        EXPECT_EQ(righeLog() - primaLog, 1);
        // A refill of a damaged archive is told as a failure, as the opening's was.
        EXPECT_EQ(f->DipVarAll(), c.tabella != nullptr);
    }
}

TEST_F(ListaAllarmiFinestra, DorvoInstallationsNotAssignedAreNotListedAndTheCallRefillsTheList)
{
    Accedi(4, {"00000003"});
    Allarme(3, 16, "2024-05-01 09:00:00", {}, "Dorvo");
    Allarme(4, 16, "2024-05-01 09:01:00", {}, "Dorvo");
    Allarme(1, 16, "2024-05-01 09:02:00");
    FrmAllarmi* f = Apri();
    EXPECT_EQ(codici(f), QStringList({"00000001/09:02", "00000003/09:00"}));
    Allarme(2, 16, "2024-05-01 09:03:00");
    ASSERT_TRUE(Aggiorna_ArchivioAperto());
    EXPECT_EQ(codici(f), QStringList({"00000002/09:03", "00000001/09:02", "00000003/09:00"}));
    // The filter's installation list offers only what the operator sees.
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    Clic_Opzione(f->Selettore().ChkSel[0]);
    QStringList voci;
    for (int i = 0; i < f->Selettore().CmbSel[0]->count(); ++i) voci << f->Selettore().CmbSel[0]->itemText(i);
    EXPECT_EQ(voci, QStringList({"00000001", "00000002", "00000003"}));
}

TEST_F(ListaAllarmiFinestra, MissingInputIsRefusedAndTheToggleRemovesTheFilter)
{
    Allarme(1, 16, "2024-05-01 09:00:00");
    Allarme(2, 16, "2024-05-01 09:01:00");
    FrmAllarmi* f = Apri();
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    EXPECT_EQ(f->CmdSelezione->text(), t(442));
    EXPECT_FALSE(f->Selettore().FraSelezione->isHidden());
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);  // nothing chosen
    EXPECT_EQ(Beep(), 1);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(23));
    Clic_Opzione(f->Selettore().ChkSel[0]);
    EXPECT_EQ(f->filtro.vntModoFiltro, 1);
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);  // no installation picked
    EXPECT_EQ(Beep(), 1);
    Clic_Opzione(f->Selettore().ChkSel[2]);
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);  // no start date (installation still missing first)
    EXPECT_EQ(Beep(), 1);
    scegli(f->Selettore().CmbSel[0], 1);
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);  // the start date is missing
    EXPECT_EQ(Beep(), 1);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(23));
    EXPECT_FALSE(f->Selettore().FraSelezione->isHidden());
    // Setting and clearing a box twice leaves the mode as it was.
    Clic_Opzione(f->Selettore().ChkSel[2]);
    Clic_Opzione(f->Selettore().ChkSel[2]);
    Clic_Opzione(f->Selettore().ChkSel[2]);
    EXPECT_EQ(f->filtro.vntModoFiltro, 1);
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);
    EXPECT_EQ(codici(f), QStringList({"00000002/09:01"}));
    EXPECT_TRUE(f->Selettore().FraSelezione->isHidden());
    EXPECT_FALSE(f->Selettore().PctSelezione->isHidden());
    EXPECT_TRUE(f->Selettore().ChkVisSel[0]->isChecked());
    // The toggle removes it; a second press opens the frame with every box clear.
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    EXPECT_EQ(codici(f).size(), 2);
    EXPECT_EQ(f->filtro.vntModoFiltro, 0);
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    for (QCheckBox* c : f->Selettore().ChkSel) EXPECT_FALSE(c->isChecked());
}

TEST_F(ListaAllarmiFinestra, CustomerIsChosenByItsKeyAndTheTypeByItsFixedPosition)
{
    Allarme(1, 16, "2024-05-01 09:00:00", {}, "Kest", 0, 1);
    Allarme(2, 23, "2024-05-01 09:01:00", {}, "Kest", 0, 2);
    Allarme(2, 31, "2024-05-01 09:02:00", {}, "Kest", 0, 2);
    FrmAllarmi* f = Apri();
    filtra(f, [&] {
        Clic_Opzione(f->Selettore().ChkSel[1]);
        ASSERT_EQ(f->Selettore().CmbSel[1]->count(), 3);  // Bianchi, Rossi (1), Rossi (2)
        scegli(f->Selettore().CmbSel[1], 2);
    });
    EXPECT_EQ(codici(f), QStringList({"00000002/09:02", "00000002/09:01"}));
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    filtra(f, [&] {
        Clic_Opzione(f->Selettore().ChkSel[3]);
        EXPECT_EQ(f->Selettore().CmbAll->itemText(15), d(23));
        scegli(f->Selettore().CmbAll, 15);
    });
    EXPECT_EQ(codici(f), QStringList({"00000002/09:01"}));
}

TEST_F(ListaAllarmiFinestra, TypeFilterFindsAnAlarmUnderTheTypeItReadsForEveryFamily)
{
    Impianto(5, "Pask", 3);
    // Wireless records keep their panel's event code (byte 1) and phase (byte 2).
    const auto pask = [](int evento, int fase) {
        QByteArray r(14, '\0');
        r[0] = char(evento);
        r[1] = char(fase);
        return r;
    };
    Allarme(5, 34, "2024-05-01 09:00:00", pask(34, 0), "Pask");  // technical
    Allarme(5, 61, "2024-05-01 09:01:00", pask(61, 1), "Pasq");  // arming activated
    Allarme(5, 61, "2024-05-01 09:02:00", pask(61, 0), "Pask");  // arming deactivated
    Allarme(5, 21, "2024-05-01 09:03:00", pask(21, 0), "Pask");  // instant zone
    Allarme(1, 34, "2024-05-01 09:04:00");                       // Kest duress
    Allarme(2, 31, "2024-05-01 09:05:00", {}, "Lirnu");          // Lirnu technical
    FrmAllarmi* f = Apri();
    const QString technical = Righe(f->GridAll).filter("00000005").last().section('|', 4, 4);
    const struct { int posizione; QStringList attesi; } casi[] = {
        {12, {"00000002/09:05", "00000005/09:00"}},  // Technical
        {19, {"00000001/09:04"}},                    // Duress
        {0, {"00000005/09:01"}},                     // Armed
        {1, {"00000005/09:02"}},                     // Disarmed
        {2, {"00000005/09:03"}},                     // Burglary
        {16, {"/"}},                                 // End of tamper: none
    };
    for (const auto& c : casi) {
        filtra(f, [&] {
            Clic_Opzione(f->Selettore().ChkSel[3]);
            scegli(f->Selettore().CmbAll, c.posizione);
            if (c.posizione == 12) {
                EXPECT_EQ(f->Selettore().CmbAll->itemText(12), technical.toUpper());
            }
        });
        EXPECT_EQ(codici(f), c.attesi) << f->Selettore().CmbAll->itemText(c.posizione).toStdString();
        QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    }
}

// The type filter offers every type an alarm is stored under, as the alarm configuration does: after the fixed
// ones, maintenance, the special events, the Kest status, panic and its end.
TEST_F(ListaAllarmiFinestra, TheTypeFilterOffersEveryTypeAnAlarmIsStoredUnder)
{
    Impianto(5, "Pask", 3);
    QByteArray manutenzione(14, '\0');
    manutenzione[0] = char(79);
    Allarme(5, 79, "2024-05-01 09:00:00", manutenzione, "Pask");  // maintenance
    Allarme(1, 57, "2024-05-01 09:01:00", {}, "Kest");            // Kest status
    Allarme(2, 35, "2024-05-01 09:02:00", {}, "Lirnu");           // panic
    FrmAllarmi* f = Apri();
    const struct {
        int codice;
        QStringList attesi;
    } casi[] = {{79, {"00000005/09:00"}}, {57, {"00000001/09:01"}}, {35, {"00000002/09:02"}}, {36, {"/"}}, {62, {"/"}}, {63, {"/"}}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        filtra(f, [&] {
            Clic_Opzione(f->Selettore().ChkSel[3]);
            const int posizione = f->Selettore().CmbAll->findText(d(c.codice));
            ASSERT_GE(posizione, 20) << "after the fixed types";
            if (c.codice == 79) {
                f->Selettore().CmbAll->showPopup();
                Foto(f, QStringLiteral("archivio-filtro-tipi"));
                f->Selettore().CmbAll->hidePopup();
            }
            scegli(f->Selettore().CmbAll, posizione);
        });
        EXPECT_EQ(codici(f), c.attesi);
        QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    }
}

TEST_F(ListaAllarmiFinestra, TheDescriptionColumnTakesItsLongestText)
{
    Impianto(5, "Pask", 3);
    QByteArray radio(14, '\0');
    radio[0] = char(15);  // a radio tamper: jamming
    Allarme(5, 15, "2024-05-01 09:00:00", radio, "Pask");
    Allarme(1, 57, "2024-05-01 09:01:00");
    FrmAllarmi* f = Apri();
    const QFontMetrics fm(f->GridAll->font());
    for (const QString& r : Righe(f->GridAll))
        EXPECT_LE(fm.horizontalAdvance(r.section('|', 4, 4)), f->GridAll->columnWidth(4)) << r.toStdString();
    // The histories' grid, made on first use, has the columns the list was given at the opening, whatever the
    // operator dragged them to since (the last stretches to its view), and the same rows.
    std::array<int, 5> larghezze{};
    for (int c = 0; c < 5; ++c) larghezze[std::size_t(c)] = f->GridAll->columnWidth(c);
    f->GridAll->horizontalHeader()->resizeSection(0, larghezze[0] + 40);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(f->Storici().grdAllImpianto->columnWidth(c), larghezze[std::size_t(c)]) << c;
    EXPECT_EQ(f->Storici().grdAllImpianto->verticalHeader()->defaultSectionSize(), f->GridAll->verticalHeader()->defaultSectionSize());
}

TEST_F(ListaAllarmiFinestra, ADictionaryLoadedAgainIsMeasuredAgainByTheNextOpening)
{
    Login_CodiceChiesto();  // the main window between the openings asks for no code
    Allarme(1, 18, "2024-05-01 09:00:00");  // a burglary, text 353
    FrmAllarmi* f = Apri();
    const int prima = f->GridAll->columnWidth(4);
    Cambia_Form(f, QStringLiteral("FrmMain"));
    Elabora();
    // The same dictionary with the burglary's text wider than any other description.
    QFile inglese(platform::sys::programFolder() + QStringLiteral("/English.dic"));
    ASSERT_TRUE(inglese.open(QIODevice::ReadOnly));
    QByteArray dic = inglese.readAll();
    const QByteArray lunga(48, 'W');
    constexpr int kRecord = 52, kFurto = 353;
    dic[kFurto * kRecord] = char(lunga.size());
    dic[kFurto * kRecord + 1] = 0;
    dic.replace(kFurto * kRecord + 2, lunga.size(), lunga);
    QFile nuovo(platform::sys::programFolder() + QStringLiteral("/Lungo.dic"));
    ASSERT_TRUE(nuovo.open(QIODevice::WriteOnly) && nuovo.write(dic) == dic.size());
    nuovo.close();
    ASSERT_TRUE(Carica_Dizionario_File(QStringLiteral("Lungo.dic")));
    f = Apri();
    ASSERT_EQ(f->GridAll->Modello()->Testo(0, 4), QString(lunga));
    EXPECT_GE(f->GridAll->columnWidth(4), QFontMetrics(f->GridAll->font()).horizontalAdvance(QString(lunga)));
    EXPECT_GT(f->GridAll->columnWidth(4), prima);
}

TEST_F(ListaAllarmiFinestra, TheSelectionFrameComesInTheFocusOrderBetweenTheToggleAndTheTabs)
{
    FrmAllarmi* f = Apri();
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    Clic_Opzione(f->Selettore().ChkSel[0]);  // its list can be reached too
    QStringList ordine;
    QWidget* w = f->CmdSelezione;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) ordine << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f->CmdSelezione && ordine.size() < 8);
    EXPECT_EQ(ordine, QStringList({"CmdSelezione", "ChkSel_0", "ChkSel_1", "ChkSel_2", "ChkSel_3", "CmbSel_0",
                                   "CmdConferma", "SSTAllarmi"}));
}

// The list draws its cells itself, each text laid out once: pixel for pixel what the style draws, in every state a
// cell is drawn in (current and selected, in an inactive and in the active window, focused, another row chosen,
// the list disabled, texts cut by a narrow column, centred and not, an empty cell, a text longer than its column).
TEST_F(ListaAllarmiFinestra, TheListDrawsEachCellAsTheStyleDrawsIt)
{
    Allarme(1, 16, "2024-05-01 09:00:00", QByteArray("Z3-Z12-"), "Kest", 0, 1);
    Allarme(2, 57, "2024-05-01 09:01:00", QByteArray(400, 'W'), "Kest", 0, 2);
    Allarme(2, 19, QString(), {}, "Kest", 0, {});
    Allarme(1, 21, "2024-05-01 09:02:00", {}, "Kest", 0, 3);
    FrmAllarmi* f = Apri();
    ASSERT_TRUE(f);
    GrigliaAllarmi* g = f->GridAll;
    // The cells are the list's own only in the style the program runs in; in any other they are the style's.
    ASSERT_STREQ(g->style()->metaObject()->className(), "QFusionStyle");
    QAbstractItemDelegate* propria = g->itemDelegate();
    QStyledItemDelegate delloStile;
    const auto confronta = [&](const char* caso) {
        const QImage nostra = g->viewport()->grab().toImage();
        g->setItemDelegate(&delloStile);
        const QImage sua = g->viewport()->grab().toImage();
        g->setItemDelegate(propria);
        EXPECT_FALSE(nostra.isNull()) << caso;
        EXPECT_TRUE(nostra == sua) << caso;
    };
    confronta("as opened");
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    confronta("in the active window");
    g->setFocus();
    confronta("focused");
    for (int i = 0; i < 4 && g->Riga_Corrente() < 2; ++i) QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(g->Riga_Corrente(), 2);
    confronta("another row chosen");
    g->setColumnWidth(1, 12);
    g->setColumnWidth(3, 20);
    confronta("narrow columns");
    g->setEnabled(false);
    confronta("disabled");
}

TEST_F(ListaAllarmiFinestra, RangeTakesTheWholeEndMinuteAndRefusesNoDate)
{
    Allarme(1, 16, "2024-05-01 23:59:59");
    Allarme(1, 16, "2024-05-02 00:00:00");
    Allarme(1, 16, "2024-05-03 18:30:59");
    Allarme(1, 16, "2024-05-03 18:31:00");
    FrmAllarmi* f = Apri();
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    Clic_Opzione(f->Selettore().ChkSel[2]);
    QTest::keyClicks(f->Selettore().TxtDataInit, "02/05x2024");
    EXPECT_EQ(f->Selettore().TxtDataInit->text(), "02-05-2024");
    QTest::keyClick(f->Selettore().TxtDataInit, Qt::Key_Backspace);
    QTest::keyClick(f->Selettore().TxtDataInit, '4');
    QTest::keyClicks(f->Selettore().TxtDataEnd, "3-5-24");
    QTest::keyClicks(f->Selettore().TxtOraEnd, "18:30");
    EXPECT_EQ(f->Selettore().TxtOraEnd->text(), "18.30");
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);
    EXPECT_EQ(codici(f), QStringList({"00000001/18:30", "00000001/00:00"}));
    EXPECT_TRUE(f->Selettore().TxtDataInit->text().isEmpty());
    EXPECT_TRUE(f->Selettore().ChkSel[2]->isChecked());

    // A start after the end lists nothing; a start that is no date is refused with the frame open.
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    Clic_Opzione(f->Selettore().ChkSel[2]);
    QTest::keyClicks(f->Selettore().TxtDataInit, "31-02-2024");
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Beep(), 1);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(160));
    EXPECT_FALSE(f->Selettore().FraSelezione->isHidden());
    f->Selettore().TxtDataInit->clear();
    QTest::keyClicks(f->Selettore().TxtDataInit, "04-05-2024");
    QTest::keyClicks(f->Selettore().TxtDataEnd, "03-05-2024");
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Righe(f->GridAll), QStringList({"|||||"}));
}

TEST_F(ListaAllarmiFinestra, AnInstallationDatabaseChangedSinceTheLastListingIsReadAgain)
{
    Accedi(1, {"00000004"});
    platform::db::Database(Percorso_Impianto("00000004"))
        .execute("INSERT INTO Zone (Seriale, Nodo, Zona, Descrizione) VALUES (1, 3, 5, 'Porta')");
    const QByteArray r = recordZonaDorvo();
    Allarme(4, 18, "2024-05-01 09:00:00", r, "Dorvo");
    FrmAllarmi* f = Apri();
    EXPECT_TRUE(f->GridAll->Modello()->Testo(0, 5).contains("Porta")) << f->GridAll->Modello()->Testo(0, 5).toStdString();
    // The same length, in the same second: a database written this recently is read again.
    platform::db::Database(Percorso_Impianto("00000004")).execute("UPDATE Zone SET Descrizione = 'Retro' WHERE Zona = 5");
    f->DipVarAll();
    EXPECT_TRUE(f->GridAll->Modello()->Testo(0, 5).contains("Retro")) << f->GridAll->Modello()->Testo(0, 5).toStdString();
}

// The archive opened again finds the lookups of an unchanged installation database without opening the file;
// one written since is read again, also when its size and modification time are those the first opening saw
// (a write within one tick of a coarse clock).
TEST_F(ListaAllarmiFinestra, TheArchiveOpenedAgainOpensNoUnchangedDatabaseAndShowsAChangedZone)
{
    Login_CodiceChiesto();  // the main window between the openings asks for no code
    Accedi(1, {"00000004"});
    const QString percorso = Percorso_Impianto("00000004");
    platform::db::Database(percorso).execute("INSERT INTO Zone (Seriale, Nodo, Zona, Descrizione) VALUES (1, 3, 5, 'Porta')");
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-3600);
    auto retrodata = [&] {
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(prima, QFileDevice::FileModificationTime));
    };
    retrodata();
    Allarme(4, 18, "2024-05-01 09:00:00", recordZonaDorvo(), "Dorvo");
    auto zona = [this] {
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmMain"));
        Elabora();
        FrmAllarmi* f = Apri();
        return f ? f->GridAll->Modello()->Testo(0, 5) : QString();
    };
    EXPECT_TRUE(zona().contains("Porta"));

    const int osservatore = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(osservatore, 0);
    const auto chiudi = qScopeGuard([osservatore] { ::close(osservatore); });
    ASSERT_GE(::inotify_add_watch(osservatore, QFile::encodeName(percorso).constData(), IN_OPEN), 0);
    auto aperture = [osservatore] {
        int n = 0;
        alignas(inotify_event) char buf[4096];
        for (ssize_t letti; (letti = ::read(osservatore, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + letti; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len) ++n;
        return n;
    };
    EXPECT_TRUE(zona().contains("Porta"));
    EXPECT_EQ(aperture(), 0);

    platform::db::Database(percorso).execute("UPDATE Zone SET Descrizione = 'Retro' WHERE Zona = 5");
    retrodata();
    aperture();
    EXPECT_TRUE(zona().contains("Retro")) << zona().toStdString();
    EXPECT_GE(aperture(), 1);
}

// The first screen's installations are read while the window is laid out; a database written after that
// reading and before the paint (here by the reader's own start, after it has read everything) is read again
// and shows as it is now, not as it was read.
TEST_F(ListaAllarmiFinestra, ADatabaseWrittenAfterItWasReadAheadShowsAsItIsNow)
{
    if (!platform::db::readsOnThreads()) GTEST_SKIP() << "no reader threads";
    const auto ripristina = qScopeGuard([] { CacheImpianti::Imposta_AvvioLettore({}); });
    Accedi(1, {"00000041", "00000042"});
    const QByteArray r = recordZonaDorvo();
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-3600);
    for (int i = 41; i <= 42; ++i) {
        Impianto(i, "Dorvmaxim", 3);
        const QString percorso = Percorso_Impianto(QStringLiteral("%1").arg(i, 8, 10, QChar('0')));
        platform::db::Database(percorso).execute("INSERT INTO Zone (Seriale, Nodo, Zona, Descrizione) VALUES (1, 3, 5, 'Porta')");
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(prima, QFileDevice::FileModificationTime));
        Allarme(i, 18, QStringLiteral("2024-05-01 09:%1:00").arg(i), r, "Dorvo");
    }
    bool scritto = false;
    CacheImpianti::Imposta_AvvioLettore([&scritto, &prima](std::function<void()> lavoro) {
        if (!scritto) {
            scritto = true;
            lavoro();  // every database read, then one written, its old time put back
            const QString percorso = Percorso_Impianto("00000041");
            platform::db::Database(percorso).execute("UPDATE Zone SET Descrizione = 'Retro' WHERE Zona = 5");
            QFile file(percorso);
            file.open(QIODevice::ReadWrite);
            file.setFileTime(prima, QFileDevice::FileModificationTime);
        }
        return std::thread([] {});
    });
    FrmAllarmi* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->GridAll->viewport()->grab().isNull());
    EXPECT_TRUE(scritto);
    const QStringList righe = Righe(f->GridAll);
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe[0].section('|', 5, 5).contains("Porta")) << righe[0].toStdString();
    EXPECT_TRUE(righe[1].section('|', 5, 5).contains("Retro")) << righe[1].toStdString();
}

// The first screen's installations are read together before the paint, each database through its own
// connection: every row still shows its own installation's zone, a damaged database is logged once (by the
// window, not by a reader), and its row keeps its description.
TEST_F(ListaAllarmiFinestra, AScreenOfManyInstallationsShowsEachItsOwnZoneAndLogsTheDamagedOne)
{
    QStringList assegnate;
    for (int i = 11; i <= 18; ++i) assegnate << QStringLiteral("%1").arg(i, 8, 10, QChar('0'));
    Accedi(1, assegnate);
    const QByteArray r = recordZonaDorvo();
    for (int i = 11; i <= 18; ++i) {
        Impianto(i, "Dorvmaxim", 3);
        if (i < 18)
            platform::db::Database(Percorso_Impianto(assegnate[i - 11]))
                .execute("INSERT INTO Zone (Seriale, Nodo, Zona, Descrizione) VALUES (1, 3, 5, ?)", {QStringLiteral("Zona %1").arg(i)});
        Allarme(i, 18, QStringLiteral("2024-05-01 09:%1:00").arg(i), r, "Dorvo");
    }
    {
        QFile danneggiato(Percorso_Impianto("00000018"));
        ASSERT_TRUE(danneggiato.open(QIODevice::WriteOnly | QIODevice::Truncate));
        danneggiato.write(QByteArray(4096, 'x'));
    }
    auto righeLog = [] {
        QFile f(StatoLogErrore().strFileLog);
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).count("00000018") : 0;
    };
    const int primaLog = righeLog();
    FrmAllarmi* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->GridAll->viewport()->grab().isNull());
    testsupport::Schermata(f, QStringLiteral("FrmAllarmi-prima-schermata"));
    EXPECT_EQ(righeLog() - primaLog, 1);
    const QStringList righe = Righe(f->GridAll);
    ASSERT_EQ(righe.size(), 8);
    for (const QString& riga : righe) {
        const int codice = riga.section('|', 2, 2).toInt();
        EXPECT_EQ(riga.section('|', 4, 4), d(18)) << riga.toStdString();
        if (codice < 18) EXPECT_TRUE(riga.section('|', 5, 5).contains(QStringLiteral("Zona %1").arg(codice))) << riga.toStdString();
        else EXPECT_FALSE(riga.section('|', 5, 5).contains("Zona")) << riga.toStdString();
    }
}

// The first screen's installations are read by as many readers as the processors the program may run on (two
// of them), begun as the list is shown at its size, before its first paint; where no reader can be started
// (a system out of threads) the window reads them itself and the error log says why. Either way each row
// shows its own zone.
TEST_F(ListaAllarmiFinestra, TheReadersFollowTheProcessorsAllowedAndOneThatCannotStartLeavesTheReadingToTheWindow)
{
    cpu_set_t prima;
    ASSERT_EQ(::sched_getaffinity(0, sizeof prima, &prima), 0);
    const auto ripristina = qScopeGuard([&prima] {
        CacheImpianti::Imposta_AvvioLettore({});
        ::sched_setaffinity(0, sizeof prima, &prima);
    });
    const QByteArray r = recordZonaDorvo();
    const struct { const char* caso; bool senzaFili; int primo; } casi[] = {
        {"two processors allowed", false, 21},
        {"no thread to be had", true, 31},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The list's first paint begun: its viewport about to take its paint event.
        struct Pittura : QObject {
            bool iniziata = false;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint && o->parent() && o->parent()->objectName() == QLatin1String("GridAll"))
                    iniziata = true;
                return false;
            }
        } pittura;
        qApp->installEventFilter(&pittura);
        const auto togli = qScopeGuard([&pittura] { qApp->removeEventFilter(&pittura); });
        int avviati = 0, dopoDipinta = 0;
        CacheImpianti::Imposta_AvvioLettore([&avviati, &dopoDipinta, &pittura, &c](std::function<void()> lavoro) {
            ++avviati;
            if (pittura.iniziata) ++dopoDipinta;
            if (c.senzaFili) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(lavoro));
        });
        if (!c.senzaFili && CPU_COUNT(&prima) >= 2) {
            cpu_set_t due;
            CPU_ZERO(&due);
            for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&due) < 2; ++cpu)
                if (CPU_ISSET(cpu, &prima)) CPU_SET(cpu, &due);
            ASSERT_EQ(::sched_setaffinity(0, sizeof due, &due), 0);
        }
        QStringList assegnate;
        for (int i = c.primo; i < c.primo + 4; ++i) {
            assegnate << QStringLiteral("%1").arg(i, 8, 10, QChar('0'));
            Impianto(i, "Dorvmaxim", 3);
            platform::db::Database(Percorso_Impianto(assegnate.last()))
                .execute("INSERT INTO Zone (Seriale, Nodo, Zona, Descrizione) VALUES (1, 3, 5, ?)", {QStringLiteral("Zona %1").arg(i)});
            Allarme(i, 18, QStringLiteral("2024-05-0%1 09:00:00").arg(i - c.primo + 1), r, "Dorvo");
        }
        Accedi(1, assegnate);
        FrmAllarmi* f = Apri();
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->GridAll->viewport()->grab().isNull());
        const int processori = platform::sys::processorsAllowed();
        if (platform::db::readsOnThreads() && processori > 1) {
            if (c.senzaFili) EXPECT_GE(avviati, 1);
            else EXPECT_EQ(avviati, std::min(processori, 4));
            EXPECT_EQ(dopoDipinta, 0);
        }
        ::sched_setaffinity(0, sizeof prima, &prima);
        int mostrate = 0;
        for (const QString& riga : Righe(f->GridAll)) {
            const int codice = riga.section('|', 2, 2).toInt();
            if (codice < c.primo) continue;
            ++mostrate;
            EXPECT_TRUE(riga.section('|', 5, 5).contains(QStringLiteral("Zona %1").arg(codice))) << riga.toStdString();
        }
        EXPECT_EQ(mostrate, 4);
        if (c.senzaFili && avviati > 0) {
            QFile log(StatoLogErrore().strFileLog);
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromLocal8Bit(log.readAll()).contains("A reader thread cannot be started"));
        }
    }
}

// The installation databases opened while the window opens to its first screen, each connection's file
// noted as it opens.
namespace {
std::mutex apertiMutex;
QStringList aperti;
int notaApertura(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    const std::lock_guard<std::mutex> lock(apertiMutex);
    if (const char* file = sqlite3_db_filename(db, "main")) aperti << QFileInfo(QString::fromUtf8(file)).completeBaseName();
    return SQLITE_OK;
}
}  // namespace

// A screen of alarms of more installations than it shows: the first opening reads the databases of the
// installations of the rows its list shows, and not those of the rows below them.
TEST_F(ListaAllarmiFinestra, TheFirstScreenReadsTheInstallationsOfTheRowsItShowsAlone)
{
    const QByteArray r = recordZonaDorvo();
    QStringList assegnate;
    for (int i = 101; i <= 220; ++i) {
        assegnate << QStringLiteral("%1").arg(i, 8, 10, QChar('0'));
        Impianto(i, "Dorvmaxim", 3);
        Allarme(i, 18, QDateTime(QDate(2024, 5, 1), QTime(0, 0)).addSecs(-60 * i).toString("yyyy-MM-dd hh:mm:ss"), r, "Dorvo");
    }
    Accedi(1, assegnate);
    {
        const std::lock_guard<std::mutex> lock(apertiMutex);
        aperti.clear();
    }
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(notaApertura));
    const auto togli = qScopeGuard([] { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(notaApertura)); });
    FrmAllarmi* f = Apri();
    ASSERT_TRUE(f);
    GrigliaAllarmi* g = f->GridAll;
    EXPECT_FALSE(g->viewport()->grab().isNull());
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(notaApertura));
    const int prima = g->rowAt(0), ultima = g->rowAt(g->viewport()->height() - 1);
    ASSERT_EQ(prima, 0);
    ASSERT_GT(ultima, 0);
    ASSERT_LT(ultima, 100) << "the screen shows them all";
    QSet<QString> mostrate;
    for (int riga = prima; riga <= ultima; ++riga) mostrate << g->Modello()->Testo(riga, 2);
    QSet<QString> letti;
    {
        const std::lock_guard<std::mutex> lock(apertiMutex);
        for (const QString& nome : aperti)
            if (assegnate.contains(nome)) letti << nome;
    }
    EXPECT_EQ(letti, mostrate);
}

// The type condition is written in the terms of the archive's indexes on the type each row reads as: the
// list of one type, alone or with an installation or a customer, is one seek of an index, in date order
// (a condition the indexes do not serve reads every alarm of the archive).
TEST_F(ListaAllarmiFinestra, TheTypeFilterIsServedByTheTypeIndexesAloneAndCombined)
{
    Allarme(1, 16, "2024-05-01 09:00:00", {}, "Kest", 0, 1);
    FrmAllarmi* f = Apri();
    const struct { bool impianto, cliente; const char* indice; } casi[] = {
        {false, false, "ix_Allarmi_TipoLista_DataOra"},
        {true, false, "ix_Allarmi_CodiceImpianto_TipoLista_DataOra"},
        {false, true, "ix_Allarmi_ID_Cliente_TipoLista_DataOra"},
    };
    for (const auto& c : casi) {
        filtra(f, [&] {
            if (c.impianto) {
                Clic_Opzione(f->Selettore().ChkSel[0]);
                scegli(f->Selettore().CmbSel[0], 0);
            }
            if (c.cliente) {
                Clic_Opzione(f->Selettore().ChkSel[1]);
                scegli(f->Selettore().CmbSel[1], 1);
            }
            Clic_Opzione(f->Selettore().ChkSel[3]);
            scegli(f->Selettore().CmbAll, 0);
        });
        EXPECT_EQ(codici(f), QStringList({"00000001/09:00"}));
        const SorgenteAllarmi s = Componi_Query(f->filtro, {});
        QStringList piano;
        platform::db::Database db(s.percorso, platform::db::OpenMode::ReadOnly);
        db.forEachRow("EXPLAIN QUERY PLAN SELECT * FROM Allarmi WHERE " + s.dove + " ORDER BY DataOra DESC, IdRiga DESC",
                      s.parametri, [&](const platform::db::RowReader& r) { piano << r.text(3); });
        EXPECT_EQ(piano.filter(c.indice).size(), 1) << piano.join(" / ").toStdString();
        EXPECT_EQ(piano.filter("TEMP B-TREE").size(), 0) << piano.join(" / ").toStdString();
        QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    }
}

TEST_F(ListaAllarmiFinestra, WirelessAndTuvioRowsShowTheirDetail)
{
    Impianto(6, "Tuvio", 1);
    Impianto(7, "Pasq", 1);
    // As a call stores them: the record's bytes.
    Allarme(6, 16, "2024-05-01 09:00:00", QByteArray::fromHex("890405"), "Lirnu");  // areas 1 and 3 by user 5
    // An arming (61, phase 1) of areas 1 and 3 by the device of class 8 and index 4.
    Allarme(7, 61, "2024-05-01 09:01:00", QByteArray::fromHex("3d01000000000000080305000000"), "Pasq");
    FrmAllarmi* f = Apri();
    const QStringList righe = Righe(f->GridAll);
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[1].section('|', 5, 5), t(326) + " 1 _ 3 _ _ _ _ _ 5") << righe[1].toStdString();
    EXPECT_EQ(righe[0].section('|', 5, 5), t(326) + " 1 _ 3 _ " + t(1008) + " FO-04") << righe[0].toStdString();
    // The wireless description in capitals, as every other family's.
    EXPECT_EQ(righe[0].section('|', 4, 4), PaskGetEventText(61, 1, 0).toUpper()) << righe[0].toStdString();
}
