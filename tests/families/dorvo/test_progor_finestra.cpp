// The time-programmer window driven through its controls: every tab edited, saved and loaded again; the
// refusals of the command entry (no slot, no kind, group 0, a time that cannot be stored as shown, an output
// the packed entry cannot hold); a display that marks and never changes; the dates without a year; the save
// level; one download and upload of a tab against the simulator, with the stamp of its group kind; Enter and
// the double clicks on the rows, the colours of choice, the keys each box and list takes; the current day
// read from the panel, edited and saved alone, and the session ended from the connection picture.

#include "FixtureProgOr.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/dorvo/TrasferimentiProgOr.h"
#include "families/dorvo/windows/FrmProgOr.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "platform/system/System.h"
#include "programming/TestoDizionario.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "support/ImmagineProgOr.h"
#include "support/Schermate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace dorvotest;

namespace {

using testo_dizionario::T;
const QColor kGiallo(255, 255, 0);
QColor Menu() { return QApplication::palette("QMenu").color(QPalette::Window); }
QColor Fondo() { return QApplication::palette().color(QPalette::Base); }

class ProgOrFinestra : public FixtureProgOr {
protected:
    void SetUp() override
    {
        FixtureProgOr::SetUp();
        Programma_Realistico_Preparato();
    }
    void TearDown() override
    {
        Svuota_Risposte();
        FixtureProgOr::TearDown();
    }
    FrmProgOr* Finestra()
    {
        auto* f = qobject_cast<FrmProgOr*>(Apri(QStringLiteral("FrmProgOr")));
        EXPECT_TRUE(f);
        return f;
    }
    template <typename W>
    W* Figlio(const char* nome)
    {
        W* w = f->findChild<W*>(QLatin1String(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    void Clic(const char* griglia, int riga, int colonna = 0)
    {
        auto* g = Figlio<QTableWidget>(griglia);
        QTableWidgetItem* cella = g->item(riga, colonna);
        ASSERT_TRUE(cella) << griglia << " " << riga << "/" << colonna;
        g->scrollToItem(cella);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(cella).center());
    }
    void Etichetta(const char* nome) { emit Figlio<EtichettaCliccabile>(nome)->clic(); }
    void Voce(const char* lista, int riga)
    {
        auto* l = Figlio<QListWidget>(lista);
        l->setCurrentRow(riga);
        emit l->itemClicked(l->item(riga));
    }
    void Scegli(const char* combo, int voce)
    {
        auto* c = Figlio<QComboBox>(combo);
        c->setCurrentIndex(voce);
        emit c->activated(voce);
    }
    int Voce_Con(const char* combo, const QString& inizio)
    {
        auto* c = Figlio<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(inizio)) return i;
        return -1;
    }
    void Scrivi(const char* box, const QString& testo)
    {
        auto* b = Figlio<QLineEdit>(box);
        b->clear();
        QTest::keyClicks(b, testo);
    }
    void Premi(const char* pulsante) { Figlio<QPushButton>(pulsante)->click(); }
    // Enter and the double click on a cell of a grid, as the operator gives them.
    void Invio(const char* griglia, int riga, int colonna = 0)
    {
        auto* g = Figlio<QTableWidget>(griglia);
        g->setCurrentCell(riga, colonna);
        QTest::keyClick(g, Qt::Key_Return);
    }
    void DoppioClic(const char* griglia, int riga, int colonna = 0)
    {
        auto* g = Figlio<QTableWidget>(griglia);
        QTableWidgetItem* cella = g->item(riga, colonna);
        ASSERT_TRUE(cella) << griglia;
        g->scrollToItem(cella);
        const QPoint punto = g->visualItemRect(cella).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, punto);
    }
    QColor Sfondo(const char* nome)
    {
        auto* w = Figlio<QWidget>(nome);  // the colour a widget fills its ground with
        return w->autoFillBackground() ? w->palette().color(w->backgroundRole()) : QColor();
    }
    bool Visibile(const char* nome) { return Figlio<QWidget>(nome)->isVisibleTo(f); }
    void Tab(int t) { f->SSTab1->setCurrentIndex(t); }
    // Tab 4 on entity `ente`, day type `tipologia`, slot `slot` chosen.
    void Schedule(int ente, int tipologia, int slot)
    {
        Tab(4);
        Scrivi("TxtNumEnte", QString::number(ente));
        Premi("CmdVisualizza_0");
        Figlio<QRadioButton>(qPrintable(QStringLiteral("OptTipol_%1").arg(tipologia)))->click();
        Clic("Grid4", slot);
    }
    // Tab 3: a single day typed into slot `slot` of the entity on row `riga`, and confirmed.
    void Giorno_Singolo(int riga, int slot, const QString& giorno, const QString& mese, int tipologia)
    {
        Clic("Grid3", riga, 2 + slot);
        Figlio<QRadioButton>("OptTipo_0")->click();
        Scrivi("TxtData_0", giorno);
        Scrivi("TxtData_1", mese);
        Voce("LstEcc", tipologia);
        Premi("CmdEcc");
    }
    QString Messaggio() const { return f->PMessaggi->text(); }
    FrmProgOr* f = nullptr;
};

}  // namespace

TEST_F(ProgOrFinestra, OpeningWithoutASessionShowsTheGeneralTabAndKeepsTheTransfersClosed)
{
    f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(259)) << "no panel was asked: the page is what is stored";
    EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled());
    EXPECT_FALSE(f->SSTab1->isTabEnabled(6));
    EXPECT_EQ(f->LblNEnti->text(), QStringLiteral("3"));
    EXPECT_EQ(f->LblNCA->text(), QStringLiteral("9"));
    EXPECT_FALSE(Figlio<QPushButton>("CmdSel_1")->isEnabled());
    EXPECT_FALSE(Figlio<QPushButton>("CmdSel_3")->isEnabled());
    EXPECT_TRUE(f->CmdSalva->isEnabled());
    for (int t = 0; t < 7; ++t) EXPECT_FALSE(f->SSTab1->tabText(t).isEmpty()) << t;
    // The week types' tab is named as their printout's heading.
    EXPECT_EQ(f->SSTab1->tabText(2), Leggi_Dizionario(323).trimmed() + " " + Leggi_Dizionario(269).trimmed());
    // Every change of tab names the page the next programming window opens on.
    for (int t : {3, 5, 0}) {
        Tab(t);
        EXPECT_EQ(intPagina(), t + 1);
    }

    // The count limits of the model: 24 entities on a Dorvmaxim.
    Etichetta("LblNTecno");
    Scrivi("TxtNumG", QStringLiteral("25"));
    Premi("CmdConferma");
    EXPECT_EQ(Messaggio(), T(714) + QStringLiteral(" 24"));
    EXPECT_EQ(ProgOr_Selezione().intNumTecno, 2);
}

TEST_F(ProgOrFinestra, AnEditOnEveryTabIsSavedAndComesBackEqual)
{
    f = Finestra();
    ASSERT_TRUE(f);
    // General: technological groups, Easter, a day-type name, the month of the change to standard time.
    Etichetta("LblNTecno");
    Scrivi("TxtNumG", QStringLiteral("4"));
    Premi("CmdConferma");
    Figlio<QCheckBox>("ChkAbilPasqua")->click();
    Scrivi("TxtTipologia_1", QStringLiteral("Sabato corto"));
    Etichetta("LblMese_0");
    Voce("LstMese", 10);
    Figlio<QRadioButton>("OptInit_0")->click();

    // Groups: entity 1 gets sector 3 and a new name; group 1 gets output 203-02 in slot 2.
    Tab(1);
    Clic("Grid1_0", 0);
    Figlio<QCheckBox>("ChkSettore_2")->click();
    Scrivi("TxtNomeGruppo", QStringLiteral("Reception"));
    EXPECT_EQ(Testo_Cella(Figlio<QTableWidget>("Grid1_0"), 0, 1).trimmed(), QStringLiteral("Reception"));
    Premi("CmdSel_2");
    Clic("Grid1_2", 0);
    Etichetta("LblOut_3");
    auto* lst = Figlio<QListWidget>("LstOut");
    const auto voce = lst->findItems(QStringLiteral("203-02"), Qt::MatchStartsWith);
    ASSERT_EQ(voce.size(), 1);
    Voce("LstOut", lst->row(voce[0]));
    Premi("CmdConfOut");

    // Week types: Monday of entity 2 becomes day type 4.
    Tab(2);
    Clic("Grid2", 1);
    Etichetta("LblSet_2");
    Voce("LstSet", 3);
    Premi("CmdConfSet");

    // Exceptions: slot 6 of entity 1 a single day on 29 February.
    Tab(3);
    Giorno_Singolo(0, 5, QStringLiteral("29"), QStringLiteral("2"), 4);
    EXPECT_FALSE(Figlio<QWidget>("Picture5")->isVisible());

    // Schedule: slot 11 of entity 2, day type 1, switches group 2 on at 6.05 ("6.5" is stored as shown: 06.05).
    Schedule(2, 1, 10);
    Scegli("CmbComandi", 2);
    Scrivi("TxtNumGruppo", QStringLiteral("2"));
    Scrivi("TxtOraC", QStringLiteral("6.5"));
    Premi("CmdComando_0");
    EXPECT_EQ(Testo_Cella(f->Grid4, 10, 1), QStringLiteral("06.05"));
    EXPECT_EQ(ProgOr_Selezione().Comando(2, 1, 10), Cmd(3, "06.05", 2, 0));

    // Temporary day 1: dated 29-02 for entity 1, a round started at 12.00 in slot 1.
    Tab(5);
    Scrivi("TxtNumTemp", QStringLiteral("1"));
    Premi("CmdVisTemp_0");
    Scrivi("TxtDataTemp", QStringLiteral("29-02"));
    Scrivi("TxtEnteTemp", QStringLiteral("1"));
    Premi("CmdCopiaTemp_0");
    EXPECT_EQ(Messaggio(), T(139));
    Clic("Grid5", 0);
    Scegli("CmbComandiT", 6);
    Scrivi("TxtOraT", QStringLiteral("12.00"));
    Premi("CmdComTem_0");

    const int beep = platform::sys::beepCount();
    Premi("CmdSalva");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    EXPECT_EQ(platform::sys::beepCount() - beep, 1);
    const QStringList atteso = Descrivi(ProgOr_Selezione());
    const auto& m = ProgOr_Selezione();
    EXPECT_EQ(m.intNumTotTecno, 4);
    EXPECT_EQ(m.intAbilPasqua, 0);
    EXPECT_EQ(m.aTipologie[1].Tipologia, Nome_Fisso16(QStringLiteral("Sabato corto")));
    EXPECT_EQ(m.aNumMeseOra[0], 11);
    EXPECT_EQ(m.intSettimanaS, 0);
    EXPECT_EQ(m.aEnti[0].Nomina, Nome_Fisso16(QStringLiteral("Reception")));
    EXPECT_EQ(m.aEnti[0].Settori, 0x105);
    const UscitaTecno u = Leggi_UscitaTecno(m.aTecno[0].Dati, 1);
    EXPECT_EQ(QStringLiteral("%1/%2/%3").arg(u.linea).arg(u.nodo).arg(u.uscita), QStringLiteral("2/3/2"));
    EXPECT_EQ(Tipologia_Settimana(m.aSettimanaTipo[1].Dati, 0), 3);
    const Eccezione x = Leggi_Eccezione(m.aEccezioni[0].Dati, 5);
    EXPECT_EQ(QStringLiteral("%1 %2-%3 %4").arg(x.tipo).arg(x.giorno).arg(x.mese).arg(x.tipologia), QStringLiteral("0 29-2 4"));
    EXPECT_EQ(m.aDateTemporanei[1], (DataTempRec{29, 2, 0}));
    EXPECT_EQ(m.aTemporanei[1][0], Cmd(7, "12.00", 0, 0));

    // A fresh load (as the next opening does) holds exactly what was shown.
    ASSERT_TRUE(Db_Generale(ProgOr_Selezione(), kCodice, QStringLiteral("Dorvmaxim")));
    EXPECT_EQ(Descrivi(ProgOr_Selezione()), atteso);
    EXPECT_TRUE(RigheLog().join('\n').contains(QStringLiteral("74/629/")));
}

TEST_F(ProgOrFinestra, TheCommandEntryRefusesWhatItCannotStoreAsShown)
{
    f = Finestra();
    ASSERT_TRUE(f);
    // No slot chosen: the panel is closed; kind 0 (none chosen) on a chosen empty slot.
    Schedule(1, 0, 1);
    const ComandoRec prima = ProgOr_Selezione().Comando(1, 0, 1);
    Scrivi("TxtOraC", QStringLiteral("10.00"));
    Premi("CmdComando_0");
    EXPECT_EQ(ProgOr_Selezione().Comando(1, 0, 1), prima);

    Scegli("CmbComandi", 0);  // activate sectors, no scope chosen yet
    Premi("CmdComando_0");
    EXPECT_EQ(Messaggio(), T(23));

    // Times: each refused with text 753 and the box emptied; nothing stored.
    Figlio<QRadioButton>("OptAtt_0")->click();
    for (const char* ora : {"12.", ".30", "1.234", "24.00", "23.60", "0830", "."}) {
        Scrivi("TxtOraC", QString::fromLatin1(ora));
        Premi("CmdComando_0");
        EXPECT_EQ(Messaggio(), T(753)) << ora;
        EXPECT_TRUE(Figlio<QLineEdit>("TxtOraC")->text().isEmpty()) << ora;
        EXPECT_EQ(ProgOr_Selezione().Comando(1, 0, 1), prima) << ora;
    }
    Scrivi("TxtOraC", QStringLiteral("12.5"));
    Premi("CmdComando_0");
    EXPECT_EQ(ProgOr_Selezione().Comando(1, 0, 1), Cmd(1, "12.05", 0, 0));
    EXPECT_EQ(Testo_Cella(f->Grid4, 1, 1), QStringLiteral("12.05"));

    // Group 0 and a group beyond the count.
    Clic("Grid4", 2);
    Scegli("CmbComandi", 2);
    for (const char* g : {"0", "3"}) {
        Scrivi("TxtNumGruppo", QString::fromLatin1(g));
        Scrivi("TxtOraC", QStringLiteral("08.00"));
        Premi("CmdComando_0");
        EXPECT_EQ(Messaggio(), T(724)) << g;
        EXPECT_EQ(ProgOr_Selezione().Comando(1, 0, 2).Tipo, kComandoVuoto) << g;
    }

    // An output on node 16 does not fit the packed entry.
    Esegui("INSERT INTO Uscite (Seriale, Nodo, Num_Uscita, Tipo, Settori, Prog, DTMF_On, DTMF_Off, ZonaAssociata, Descrizione) "
           "VALUES (1, 16, 3, 22, 1, 0, 0, 0, 0, 'Far')");
    Scegli("CmbComandi", 3);
    const int lontana = Voce_Con("CmbOutCom", QStringLiteral("116-03"));
    ASSERT_GE(lontana, 0);
    Scegli("CmbOutCom", lontana);
    Scrivi("TxtOraC", QStringLiteral("08.00"));
    Premi("CmdComando_0");
    EXPECT_EQ(Messaggio(), T(515));
    EXPECT_EQ(ProgOr_Selezione().Comando(1, 0, 2).Tipo, kComandoVuoto);
    // One that fits is stored with its line as attribute.
    Scegli("CmbOutCom", Voce_Con("CmbOutCom", QStringLiteral("203-02")));
    Premi("CmdComando_0");
    EXPECT_EQ(ProgOr_Selezione().Comando(1, 0, 2), Cmd(4, "08.00", 0x32, 2));

    // One sector of the entity (sectors 1 and 9): sector 9 is bank 2, bit 1.
    Clic("Grid4", 4);
    Scegli("CmbComandi", 1);
    Figlio<QRadioButton>("OptAtt_1")->click();
    EXPECT_EQ(Figlio<QComboBox>("CmbOutCom")->count(), 2);
    Scegli("CmbOutCom", Voce_Con("CmbOutCom", QStringLiteral("9 ")));
    Scrivi("TxtOraC", QStringLiteral("9.15"));
    Premi("CmdComando_0");
    EXPECT_EQ(ProgOr_Selezione().Comando(1, 0, 4), Cmd(2, "09.15", 1, 2));
}

TEST_F(ProgOrFinestra, ShowingASlotNeverChangesItAndAMissingNodeIsOnlyMarked)
{
    ProgOr_Selezione().Comando(1, 0, 5) = Cmd(4, "07.00", 0xF5, 3);  // line 3 node 15: not on the bus
    ASSERT_TRUE(Salva_ProgOr(ProgOr_Selezione(), Selezione(), 0, 0));
    f = Finestra();
    ASSERT_TRUE(f);
    Schedule(1, 0, 5);
    EXPECT_EQ(Testo_Cella(f->Grid4, 5, 3), QStringLiteral("315-05 ") + T(512));
    EXPECT_EQ(ProgOr_Selezione().Comando(1, 0, 5), Cmd(4, "07.00", 0xF5, 3));
    // Every stored slot of the schedule shown and confirmed unchanged keeps its values.
    const auto lista = ProgOr_Selezione().aComandi[1][0];
    for (int s : {0, 3, 7, 66}) {
        Clic("Grid4", s);
        Premi("CmdComando_0");
        EXPECT_EQ(ProgOr_Selezione().Comando(1, 0, s), lista[size_t(s)]) << s;
    }
    // Clearing and confirming empties the slot.
    Clic("Grid4", 5);
    Premi("CmdComando_1");
    Premi("CmdComando_0");
    EXPECT_EQ(ProgOr_Selezione().Comando(1, 0, 5).Tipo, kComandoVuoto);
    EXPECT_TRUE(Testo_Cella(f->Grid4, 5, 1).isEmpty());
}

TEST_F(ProgOrFinestra, ChoicesNotConfirmedAreDroppedAndDatesFollowOneRule)
{
    f = Finestra();
    ASSERT_TRUE(f);
    const QByteArray settimana0 = ProgOr_Selezione().aSettimanaTipo[0].Dati, settimana1 = ProgOr_Selezione().aSettimanaTipo[1].Dati;
    Tab(2);
    Clic("Grid2", 0);
    Etichetta("LblSet_2");
    Voce("LstSet", 4);  // chosen, never confirmed
    Clic("Grid2", 1);
    Premi("CmdConfSet");
    EXPECT_EQ(ProgOr_Selezione().aSettimanaTipo[0].Dati, settimana0);
    EXPECT_EQ(ProgOr_Selezione().aSettimanaTipo[1].Dati, settimana1);

    // A range needs two valid dates; 30 February never is, 29 February always is.
    Tab(3);
    const struct { const char *g, *m, *gf, *mf; bool valida; } casi[] = {
        {"30", "2", "", "", false}, {"31", "4", "", "", false}, {"0", "5", "", "", false}, {"1", "13", "", "", false},
        {"29", "2", "1", "3", true}, {"1", "6", "30", "6", true}, {"1", "6", "31", "9", false}};
    for (const auto& c : casi) {
        const QByteArray prima = ProgOr_Selezione().aEccezioni[1].Dati;
        Clic("Grid3", 1, 2 + 10);
        const bool periodo = *c.gf != '\0';
        Figlio<QRadioButton>(periodo ? "OptTipo_1" : "OptTipo_0")->click();
        Scrivi("TxtData_0", QString::fromLatin1(c.g));
        Scrivi("TxtData_1", QString::fromLatin1(c.m));
        if (periodo) {
            Scrivi("TxtDataF_0", QString::fromLatin1(c.gf));
            Scrivi("TxtDataF_1", QString::fromLatin1(c.mf));
        }
        Voce("LstEcc", 2);
        Premi("CmdEcc");
        if (!c.valida) {
            EXPECT_EQ(Messaggio(), T(701)) << c.g << "/" << c.m;
            EXPECT_EQ(ProgOr_Selezione().aEccezioni[1].Dati, prima);
        } else {
            EXPECT_FALSE(Leggi_Eccezione(ProgOr_Selezione().aEccezioni[1].Dati, 10).libera) << c.g << "/" << c.m;
            // Delete it again for the next case: the range goes as a whole.
            Clic("Grid3", 1, 2 + 10);
            Premi("CmdCancEcc");
            Premi("CmdEcc");
            EXPECT_TRUE(Leggi_Eccezione(ProgOr_Selezione().aEccezioni[1].Dati, 10).libera);
            EXPECT_TRUE(Leggi_Eccezione(ProgOr_Selezione().aEccezioni[1].Dati, 11).libera);
        }
    }
    // A temporary day: 30-02 refused, the day untouched.
    Tab(5);
    Scrivi("TxtNumTemp", QStringLiteral("2"));
    Premi("CmdVisTemp_0");
    const DataTempRec giorno = ProgOr_Selezione().aDateTemporanei[2];
    Scrivi("TxtDataTemp", QStringLiteral("30-02"));
    Scrivi("TxtEnteTemp", QStringLiteral("1"));
    Premi("CmdCopiaTemp_0");
    EXPECT_EQ(Messaggio(), T(701));
    EXPECT_EQ(ProgOr_Selezione().aDateTemporanei[2], giorno);
    // Copying the schedule of entity 3, day type 2 into it, then deleting the day.
    Premi("CmdCopiaTemp_2");
    Scrivi("TxtEnteCopia", QStringLiteral("3"));
    Figlio<QRadioButton>("OptTipolT_2")->click();
    Premi("CmdConfCopia_0");
    EXPECT_EQ(ProgOr_Selezione().aTemporanei[2], ProgOr_Selezione().aComandi[3][2]);
    Premi("CmdCopiaTemp_1");
    EXPECT_EQ(ProgOr_Selezione().aDateTemporanei[2], (DataTempRec{kGiornoLibero, kGiornoLibero, kGiornoLibero}));
    for (const auto& c : ProgOr_Selezione().aTemporanei[2]) EXPECT_EQ(c.Tipo, kComandoVuoto);
}

TEST_F(ProgOrFinestra, SaveFollowsTheOperatorLevelInTheHandler)
{
    Accedi(4);
    f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    Etichetta("LblNRonde");
    Scrivi("TxtNumG", QStringLiteral("5"));
    Premi("CmdConferma");
    f->CmdSalva->setEnabled(true);  // reached anyhow: still refused
    Premi("CmdSalva");
    EXPECT_EQ(Messaggio(), T(850));
    EXPECT_EQ(Valore("SELECT NumTotRonde FROM GenPO").toInt(), 2);
}

TEST_F(ProgOrFinestra, TheEditorDownloadsAndUploadsTheTabInViewAgainstThePanel)
{
    Collega();
    testsupport::Aggiungi_DownloadProgOr(image);
    testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
    f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Config_Rifiutata());
    EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
    EXPECT_TRUE(f->SSTab1->isTabEnabled(6));

    // The technological groups: their own stamp, not the entities'.
    Tab(1);
    Premi("CmdSel_2");
    f->Abilita_Trasferimento();
    ASSERT_TRUE(f->MnuScarica->isEnabled());
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica->trigger();
    // Text 121 and then text 502 stay 2 s each between the last block sent and the read-back's first request.
    qint64 ultimo = -1, rilettura = -1;
    for (const auto& t : sim->received) {
        if (t.data.startsWith(B(72))) ultimo = t.atMs;
        else if (ultimo >= 0 && rilettura < 0 && t.data.startsWith(B(43))) rilettura = t.atMs;
    }
    ASSERT_GE(ultimo, 0);
    ASSERT_GE(rilettura, 0);
    EXPECT_GE(rilettura - ultimo, 4000);
    EXPECT_EQ(Richieste(72).size(), 4);
    EXPECT_EQ(Messaggio(), "Download completed and read back: Time programmer") << Messaggio().toStdString();
    EXPECT_FALSE(Anagrafe("SELECT DownTecnologico FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_TRUE(Anagrafe("SELECT DownEnti FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(Anagrafe("SELECT UpTecnologico FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(f->LblUSD->text().isEmpty());
    const QString log = RigheLog().join('\n');
    EXPECT_TRUE(log.contains(QStringLiteral("241/629/")));
    EXPECT_TRUE(log.contains(QStringLiteral("240/629/")));
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_EQ(StatoSequenza().dblCoeffProgress, 1.0);
    EXPECT_TRUE(f->isEnabled());

    // An edit not saved: the upload brings back what the panel holds.
    Clic("Grid1_2", 0);
    Etichetta("LblOut_2");
    Premi("CmdCancella");
    Premi("CmdConfOut");
    EXPECT_TRUE(Leggi_UscitaTecno(ProgOr_Selezione().aTecno[0].Dati, 0).libera);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_EQ(Messaggio(), "Upload completed: Time programmer");
    EXPECT_FALSE(Leggi_UscitaTecno(ProgOr_Selezione().aTecno[0].Dati, 0).libera);
    EXPECT_EQ(Testo_Cella(Figlio<QTableWidget>("Grid1_2"), 0, 2), QStringLiteral("203-05"));

    // Armed sectors still refuse a download, even for this window.
    StatoCodec().booImpInserito = true;
    f->Abilita_Trasferimento();
    EXPECT_FALSE(f->MnuScarica->isEnabled());
    StatoCodec().booImpInserito = false;
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}


// The panel's temporary days come back with the block counts it gives, not the budget's: two blocks keep their
// commands, none keeps only the day's date bytes; a reply short of what it counts fails and stores nothing.
TEST_F(ProgOrFinestra, TheTemporaryDaysUploadStoresTheBlockCountThePanelGives)
{
    Collega();
    testsupport::Aggiungi_DownloadProgOr(image);
    testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
    ASSERT_EQ(Scarica_ProgOr(kCodice, {5, QStringLiteral("Tab 5"), 0, 0, 99, 0}, ProgOr_Selezione(), Presentazione_Predefinita()), EsitoProgOr::Riuscito);
    const QByteArray due = Valore("SELECT Dati FROM Temporanei WHERE NumeroGiorno = 2").toByteArray();
    const QByteArray sei = Valore("SELECT Dati FROM Temporanei WHERE NumeroGiorno = 6").toByteArray();
    ASSERT_EQ(due.size(), 2 + 17 + 3 * 68);
    QByteArray& r2 = image.replies[B(102) + B(2) + B(1)];
    r2 = r2.left(7 + 2 * 14);
    r2[6] = 2;
    QByteArray& r6 = image.replies[B(102) + B(6) + B(1)];
    r6 = r6.left(7);
    r6[6] = 0;
    f = Finestra();
    ASSERT_TRUE(f);
    Tab(5);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_EQ(Messaggio(), "Upload completed: Time programmer") << Messaggio().toStdString();
    EXPECT_EQ(Valore("SELECT Dati FROM Temporanei WHERE NumeroGiorno = 2").toByteArray(), due.left(4) + due.mid(2 + 17, 24));
    EXPECT_EQ(Valore("SELECT Dati FROM Temporanei WHERE NumeroGiorno = 6").toByteArray(), sei.left(2));
    EXPECT_FALSE(Anagrafe("SELECT UpGiornoTemp FROM Impianti WHERE CodiceImp = 42").isNull());
    // Lists shorter than the budget's read back as days not in use.
    EXPECT_EQ(ProgOr_Selezione().aDateTemporanei[6].IndiceEnte, kGiornoLibero);
    EXPECT_EQ(ProgOr_Selezione().aDateTemporanei[2].IndiceEnte, kGiornoLibero);

    // One block counted and none sent: the upload fails on that day and stores nothing of it.
    r2 = r2.left(7);
    r2[6] = 1;
    Esegui("UPDATE Temporanei SET Dati = ? WHERE NumeroGiorno = 2", {due});
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_TRUE(Messaggio().startsWith(T(218))) << Messaggio().toStdString();
    EXPECT_EQ(Valore("SELECT Dati FROM Temporanei WHERE NumeroGiorno = 2").toByteArray(), due);
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

// The download rests 4 s before its read-back; an installation chosen meanwhile (from an alarm list, another
// customer's list) takes neither its stamp nor its log entry.
// What the configuration check at the opening tells (here the operator's refusal to take the panel's count
// over) stays on the status panel: the tab shown at the first activation does not cover it with "Ready".
TEST_F(ProgOrFinestra, TheOpeningChecksWordStaysOnTheStatusPanel)
{
    Collega();
    testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti - 1, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_EQ(Risposte_InAttesa(), 0) << "both questions were asked";
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(455));
    EXPECT_FALSE(f->Config_Rifiutata());
    testsupport::Schermata(f, QStringLiteral("programmatore-orario-controllo"));
}

TEST_F(ProgOrFinestra, ADownloadStampsAndLogsItsOwnInstallationWhateverIsChosenDuringItsRest)
{
    Collega();
    testsupport::Aggiungi_DownloadProgOr(image);
    testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
    f = Finestra();
    ASSERT_TRUE(f);
    Tab(1);
    Premi("CmdSel_2");
    f->Abilita_Trasferimento();
    ASSERT_TRUE(f->MnuScarica->isEnabled());
    bool scelto = false;
    QTimer riposo;
    QObject::connect(&riposo, &QTimer::timeout, [&] {
        if (!scelto && Messaggio().trimmed() == T(121))
            scelto = Seleziona_Impianto(kCodiceMini, QStringLiteral("Dorvmini"), QStringLiteral("Bianchi"), QStringLiteral("9"));
    });
    riposo.start(0);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica->trigger();
    riposo.stop();
    ASSERT_TRUE(scelto);
    EXPECT_FALSE(Anagrafe("SELECT DownTecnologico FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_TRUE(Anagrafe("SELECT DownTecnologico FROM Impianti WHERE CodiceImp = 43").isNull());
    const QStringList log = RigheOperaz({"Parametro", "Operazione", "CodiceImpianto", "ID_Cliente"});
    EXPECT_EQ(log.filter(QRegularExpression("^241/")), QStringList{"241/629/42/7"}) << log.join(' ').toStdString();
}

TEST_F(ProgOrFinestra, EnterAndTheDoubleClicksActOnTheRowsAsTheMouseDoes)
{
    f = Finestra();
    ASSERT_TRUE(f);
    // Groups: Enter opens the entity's panel; a double click on a row closes it; a double click on the name
    // box empties the name in the model and in the row.
    Tab(1);
    Invio("Grid1_0", 1);
    EXPECT_TRUE(Visibile("Picture1"));
    EXPECT_TRUE(Figlio<QLabel>("Label9")->text().endsWith(QStringLiteral(" 2")));
    QTest::mouseDClick(Figlio<QLineEdit>("TxtNomeGruppo"), Qt::LeftButton);
    EXPECT_TRUE(Figlio<QLineEdit>("TxtNomeGruppo")->text().isEmpty());
    EXPECT_EQ(ProgOr_Selezione().aEnti[1].Nomina, QString(16, QLatin1Char(' ')));
    EXPECT_EQ(Testo_Cella(Figlio<QTableWidget>("Grid1_0"), 1, 1), QString(16, QLatin1Char(' ')));
    // A name loses its leading blanks, keeps the inner one and drops what a name cannot hold.
    Scrivi("TxtNomeGruppo", QStringLiteral("  Hall'B 2"));
    EXPECT_EQ(Figlio<QLineEdit>("TxtNomeGruppo")->text(), QStringLiteral("HallB 2"));
    EXPECT_EQ(ProgOr_Selezione().aEnti[1].Nomina, Nome_Fisso16(QStringLiteral("HallB 2")));
    DoppioClic("Grid1_0", 0);
    EXPECT_FALSE(Visibile("Picture1"));

    // Technological groups: the chosen slot yellow, the others the ground of a window; a key the name box
    // refuses closes the confirmation, a key it takes opens it again; the double click on the grid clears
    // the slot's highlight, on the name box the name.
    Premi("CmdSel_2");
    Invio("Grid1_2", 0);
    ASSERT_TRUE(Visibile("Picture3"));
    EXPECT_FALSE(Figlio<QPushButton>("CmdConfOut")->isEnabled());
    QTest::keyClick(Figlio<QLineEdit>("TxtNomeTec"), 'x');
    EXPECT_FALSE(Figlio<QPushButton>("CmdConfOut")->isEnabled()) << "no slot chosen";
    Etichetta("LblOut_4");
    EXPECT_EQ(Sfondo("LblOut_4"), kGiallo);
    EXPECT_EQ(Sfondo("LblOut_2"), Fondo());
    QTest::keyClick(Figlio<QLineEdit>("TxtNomeTec"), '\'');
    EXPECT_FALSE(Figlio<QPushButton>("CmdConfOut")->isEnabled());
    QTest::keyClick(Figlio<QLineEdit>("TxtNomeTec"), 'y');
    EXPECT_TRUE(Figlio<QPushButton>("CmdConfOut")->isEnabled());
    EXPECT_EQ(Figlio<QLineEdit>("TxtNomeTec")->text(), QStringLiteral("Lucixy"));
    QTest::mouseDClick(Figlio<QLineEdit>("TxtNomeTec"), Qt::LeftButton);
    EXPECT_TRUE(Figlio<QLineEdit>("TxtNomeTec")->text().isEmpty());
    EXPECT_EQ(ProgOr_Selezione().aTecno[0].Nomina.trimmed(), QStringLiteral("Luci")) << "stored only by the confirmation";
    DoppioClic("Grid1_2", 1);
    EXPECT_FALSE(Visibile("Picture3"));
    EXPECT_EQ(Sfondo("LblOut_4"), Fondo());

    // Week types: Enter opens the panel; a confirmation keeps it open, the weekday back to the ground
    // colour; confirming with no weekday chosen does nothing; the double click closes it.
    Tab(2);
    Invio("Grid2", 2);
    ASSERT_TRUE(Visibile("Picture4"));
    Etichetta("LblSet_8");
    EXPECT_EQ(Sfondo("LblSet_8"), kGiallo);
    Voce("LstSet", 4);
    Premi("CmdConfSet");
    EXPECT_TRUE(Visibile("Picture4"));
    EXPECT_EQ(Sfondo("LblSet_8"), Fondo());
    EXPECT_FALSE(Figlio<QListWidget>("LstSet")->isEnabled());
    EXPECT_EQ(Tipologia_Settimana(ProgOr_Selezione().aSettimanaTipo[2].Dati, 6), 4);
    EXPECT_EQ(ProgOr_Selezione().aSettimanaTipo[2].Dati.mid(4), QByteArray(4, ' '));
    EXPECT_EQ(Testo_Cella(f->Grid2, 2, 8), ProgOr_Selezione().aTipologie[4].Tipologia);
    Invio("Grid2", 0);
    const QByteArray settimana = ProgOr_Selezione().aSettimanaTipo[0].Dati;
    Premi("CmdConfSet");
    EXPECT_EQ(ProgOr_Selezione().aSettimanaTipo[0].Dati, settimana);
    Etichetta("LblSet_3");
    DoppioClic("Grid2", 0);
    EXPECT_FALSE(Visibile("Picture4"));
    EXPECT_EQ(Sfondo("LblSet_3"), Fondo());

    // Exceptions: Enter on a slot opens the panel on it.
    Tab(3);
    Invio("Grid3", 2, 2 + 1);
    EXPECT_TRUE(Visibile("Picture5"));
    EXPECT_EQ(Figlio<QLineEdit>("TxtData_0")->text(), QStringLiteral("01"));
    EXPECT_EQ(Figlio<QLineEdit>("TxtDataF_0")->text(), QStringLiteral("31"));

    // Schedule: Enter chooses the slot and opens the panel, yellow; a double click chooses it and leaves
    // the panel closed, in the menus' colour, its targets hidden.
    Schedule(1, 0, 0);
    Invio("Grid4", 3);
    EXPECT_TRUE(f->Picture6->isEnabled());
    EXPECT_EQ(Sfondo("Picture6"), kGiallo);
    EXPECT_EQ(Figlio<QLineEdit>("TxtOraC")->text(), QStringLiteral("18.45"));
    EXPECT_TRUE(Visibile("CmbOutCom"));
    DoppioClic("Grid4", 7);
    EXPECT_EQ(Figlio<QLineEdit>("TxtOraC")->text(), QStringLiteral("12.05"));
    EXPECT_FALSE(f->Picture6->isEnabled());
    EXPECT_EQ(Sfondo("Picture6"), Menu());
    EXPECT_FALSE(Visibile("CmbOutCom"));
    EXPECT_FALSE(Visibile("PctAtt"));
}

TEST_F(ProgOrFinestra, EachBoxAndListTakesTheKeysOfItsKind)
{
    f = Finestra();
    ASSERT_TRUE(f);
    Schedule(1, 0, 1);
    const struct { const char* box; const char* tasti; const char* atteso; } casi[] = {
        {"TxtNumGruppo", "1a\r2", "12"},  // digits only: a letter and Enter dropped
        {"TxtOraC", "8:30", "8.30"},       // any separator of a time is a point
        {"TxtOraC", "7 5", "7.5"},
    };
    for (const auto& c : casi) {
        auto* b = Figlio<QLineEdit>(c.box);
        b->clear();
        QTest::keyClicks(b, QString::fromLatin1(c.tasti));
        EXPECT_EQ(b->text(), QString::fromLatin1(c.atteso)) << c.box << " " << c.tasti;
    }
    // The day types: the chosen one yellow, the others in the menus' colour, until the entity changes.
    Schedule(2, 3, 0);
    EXPECT_EQ(Sfondo("OptTipol_3"), kGiallo);
    EXPECT_EQ(Sfondo("OptTipol_0"), Menu());
    Scrivi("TxtNumEnte", QStringLiteral("1"));
    EXPECT_EQ(Sfondo("OptTipol_3"), Menu());
    EXPECT_FALSE(Figlio<QRadioButton>("OptTipol_3")->isChecked());
    EXPECT_EQ(Messaggio(), T(727));

    // The kind list of the schedule takes no typed key; the temporary day's does, as a list does.
    Schedule(1, 0, 1);
    auto* tipi = Figlio<QComboBox>("CmbComandi");
    tipi->setFocus();
    QTest::keyClicks(tipi, T(720).left(1));
    EXPECT_EQ(tipi->currentIndex(), -1);
    EXPECT_FALSE(Visibile("PctAtt"));
    QTest::keyClick(tipi, Qt::Key_Down);
    EXPECT_EQ(tipi->currentIndex(), 0) << "the arrow keys still choose";

    Tab(5);
    Scrivi("TxtNumTemp", QStringLiteral("2"));
    Premi("CmdVisTemp_0");
    // The date of a temporary day: any separator a "-", the blank kept; the day and month of an exception
    // take the blank too.
    for (const auto& [tasti, atteso] : {std::pair{"25/12", "25-12"}, std::pair{"1 5", "1 5"}}) {
        Scrivi("TxtDataTemp", QString::fromLatin1(tasti));
        EXPECT_EQ(Figlio<QLineEdit>("TxtDataTemp")->text(), QString::fromLatin1(atteso));
    }
    Clic("Grid5", 1);
    auto* tipiT = Figlio<QComboBox>("CmbComandiT");
    tipiT->setFocus();
    QTest::keyClicks(tipiT, T(720).left(1));
    EXPECT_EQ(tipiT->currentIndex(), 1);

    Tab(3);
    Giorno_Singolo(0, 8, QStringLiteral("x 4"), QStringLiteral("5"), 1);
    const Eccezione x = Leggi_Eccezione(ProgOr_Selezione().aEccezioni[0].Dati, 8);
    EXPECT_EQ(QStringLiteral("%1-%2").arg(x.giorno).arg(x.mese), QStringLiteral("4-5")) << "x dropped, the blank taken";
    // A box holding blanks alone is no day: refused, nothing stored.
    Giorno_Singolo(0, 9, QStringLiteral("  "), QStringLiteral("5"), 1);
    EXPECT_EQ(Messaggio(), T(701));
    EXPECT_TRUE(Leggi_Eccezione(ProgOr_Selezione().aEccezioni[0].Dati, 9).libera);
}

TEST_F(ProgOrFinestra, TheCurrentDayIsReadFromThePanelEditedAndSavedAlone)
{
    Collega();
    testsupport::Aggiungi_DownloadProgOr(image);
    testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
    // The panel holds entity 2's current day with slot 1 changed: kind 5 at 10 o'clock.
    ASSERT_EQ(Scarica_ProgOr(kCodice, {6, QStringLiteral("Tab 6"), 0, 2, 99, 0}, ProgOr_Selezione(), Presentazione_Predefinita()), EsitoProgOr::Riuscito);
    image.replies[B(36) + B(2) + B(1)][4 + 2 + 3] = 0x2A;
    f = Finestra();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->SSTab1->isTabEnabled(6));
    // An edit of another tab, which the save of the current day leaves alone.
    Etichetta("LblNRonde");
    Scrivi("TxtNumG", QStringLiteral("5"));
    Premi("CmdConferma");

    Tab(6);
    EXPECT_FALSE(f->MnuStampa->menuAction()->isEnabled());
    EXPECT_EQ(Messaggio(), T(718));
    Scrivi("TxtNEnteG", QStringLiteral("2"));
    Premi("CmdVisCorrente_0");
    EXPECT_EQ(Messaggio(), "Upload completed: Current day") << "the panel's day was read";
    EXPECT_EQ(f->LblNomeEnteG->text(), QStringLiteral("Uffici 2"));
    EXPECT_EQ(Testo_Cella(f->Grid6, 1, 1), QStringLiteral("10.00"));
    EXPECT_EQ(Testo_Cella(f->Grid6, 66, 1), QStringLiteral("17.00"));
    EXPECT_FALSE(f->Picture8->isEnabled());

    // Slot 5 starts a round at 21.30; slot 2 (the panel's group command) becomes an output command.
    Clic("Grid6", 4);
    EXPECT_FALSE(Figlio<QPushButton>("CmdComCor_0")->isEnabled());
    Scegli("CmbComandiG", 6);
    Scrivi("TxtOraG", QStringLiteral("21.30"));
    Premi("CmdComCor_0");
    Clic("Grid6", 1);
    EXPECT_EQ(Figlio<QLineEdit>("TxtNGruppoG")->text(), QStringLiteral("2"));
    Scegli("CmbComandiG", 5);
    Scegli("CmbOutComG", Voce_Con("CmbOutComG", QStringLiteral("100-05")));
    Premi("CmdComCor_0");
    EXPECT_EQ(ProgOr_Selezione().aGiornoCorrente[4], Cmd(7, "21.30", 0, 0));
    EXPECT_EQ(ProgOr_Selezione().aGiornoCorrente[1], Cmd(6, "10.00", 0x05, 1));
    EXPECT_EQ(Testo_Cella(f->Grid6, 1, 3), QStringLiteral("100-05"));

    const ComandiGiorno giorno = ProgOr_Selezione().aGiornoCorrente;
    Premi("CmdSalva");
    EXPECT_EQ(Valore("SELECT NumTotRonde FROM GenPO").toInt(), 2) << "the current day is saved alone";
    EXPECT_EQ(ProgOr_Selezione().aGiornoCorrente, giorno);
    ASSERT_TRUE(DB_GiornoCorrente(ProgOr_Selezione(), kCodice, 2));
    EXPECT_EQ(ProgOr_Selezione().aGiornoCorrente, giorno);

    // The session is not ended from this tab; from another it is, after the question, and the window
    // then closes its transfers and the current day.
    const int dialoghi = Dialoghi_Mostrati().size();
    emit f->PctConn->doppioClic();
    EXPECT_EQ(Dialoghi_Mostrati().size(), dialoghi);
    EXPECT_TRUE(Sessione().booInLinea);
    Tab(4);
    EXPECT_TRUE(f->MnuStampa->menuAction()->isEnabled());
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    emit f->PctConn->doppioClic();
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled());
    EXPECT_FALSE(f->SSTab1->isTabEnabled(6));
    emit f->PctConn->clic();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(217));
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

// What the panel sent beyond a day (an exception slot of 0xFF bytes, kind 3; a command at hour 31) is stored
// and shown as sent, a window loaded over it saves, and only the download refuses it, naming the slot.
TEST_F(ProgOrFinestra, WhatThePanelSentBeyondADayIsKeptAndOnlyItsDownloadRefusedNamingTheSlot)
{
    Collega();
    testsupport::Aggiungi_DownloadProgOr(image);
    testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
    ASSERT_EQ(Scarica_ProgOr(kCodice, {3, QStringLiteral("Tab 3"), 0, 0, 99, 0}, ProgOr_Selezione(), Presentazione_Predefinita()), EsitoProgOr::Riuscito);
    ASSERT_EQ(Scarica_ProgOr(kCodice, {6, QStringLiteral("Tab 6"), 0, 2, 99, 0}, ProgOr_Selezione(), Presentazione_Predefinita()), EsitoProgOr::Riuscito);
    QByteArray& eccezioni = image.replies[B(46) + B(1)];
    eccezioni[2 + 2 * 3] = eccezioni[2 + 2 * 3 + 1] = char(0xFF);  // slot 4 of entity 1
    image.replies[B(36) + B(2) + B(1)][4 + 2 + 3] = 0x3F;          // slot 2 of entity 2's day: kind 1 at hour 31
    f = Finestra();
    ASSERT_TRUE(f);

    Tab(3);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_EQ(Messaggio(), "Upload completed: Time programmer") << Messaggio().toStdString();
    EXPECT_EQ(Valore("SELECT hex(substr(Dati, 7, 2)) FROM Eccezioni WHERE NumeroEnte = 1").toString(), QStringLiteral("FFFF"));
    EXPECT_EQ(Testo_Cella(f->Grid3, 0, 2 + 3), QStringLiteral("31-15/"));
    Tab(6);
    Scrivi("TxtNEnteG", QStringLiteral("2"));
    Premi("CmdVisCorrente_0");
    EXPECT_EQ(Messaggio(), "Upload completed: Current day") << Messaggio().toStdString();
    EXPECT_EQ(Testo_Cella(f->Grid6, 1, 1), QStringLiteral("31.00"));

    // A window loaded over them saves, keeping them as they came.
    f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->CmdSalva->isEnabled());
    Etichetta("LblNRonde");
    Scrivi("TxtNumG", QStringLiteral("5"));
    Premi("CmdConferma");
    Premi("CmdSalva");
    EXPECT_EQ(Valore("SELECT NumTotRonde FROM GenPO").toInt(), 5);
    EXPECT_EQ(Valore("SELECT hex(substr(Dati, 7, 2)) FROM Eccezioni WHERE NumeroEnte = 1").toString(), QStringLiteral("FFFF"));

    // Each download refuses, sends nothing of the block and names the slot.
    const auto scarica = [&](int tab) {
        Tab(tab);
        f->Abilita_Trasferimento();
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
        f->MnuScarica->trigger();
        return Messaggio();
    };
    const auto inviati = [&] { return Richieste(75).size() + Richieste(77).size(); };
    const auto prima = inviati();
    const QString ecc = scarica(3);
    EXPECT_TRUE(ecc.startsWith(T(219))) << ecc.toStdString();
    EXPECT_TRUE(ecc.endsWith(" - " + T(759).arg(4))) << ecc.toStdString();
    EXPECT_TRUE(LogErrori().contains("Exception slot 4 holds ffff")) << "the log has the codec's words";
    Tab(6);
    Scrivi("TxtNEnteG", QStringLiteral("2"));
    Premi("CmdVisCorrente_0");
    const QString giorno = scarica(6);
    EXPECT_TRUE(giorno.startsWith(T(219))) << giorno.toStdString();
    EXPECT_TRUE(giorno.endsWith(" - " + T(759).arg(2))) << giorno.toStdString();
    EXPECT_TRUE(LogErrori().contains("Command 2 is at 31.00"));
    EXPECT_EQ(inviati(), prima);
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

TEST_F(ProgOrFinestra, EachTabKeepsItsOwnEntityForSaveAndTransfers)
{
    Collega();
    testsupport::Aggiungi_DownloadProgOr(image);
    testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
    ASSERT_EQ(Scarica_ProgOr(kCodice, {6, QStringLiteral("Tab 6"), 0, 2, 99, 0}, ProgOr_Selezione(), Presentazione_Predefinita()), EsitoProgOr::Riuscito);
    image.replies[B(36) + B(2) + B(1)][4 + 2 + 3] = 0x2A;  // the panel's day of entity 2 differs from the stored one
    const QVariant giornoUno = Valore("SELECT Dati FROM GiornoCorrente WHERE NumeroEnte = 1");
    f = Finestra();
    ASSERT_TRUE(f);
    Tab(6);
    Scrivi("TxtNEnteG", QStringLiteral("2"));
    Premi("CmdVisCorrente_0");
    ASSERT_EQ(f->LblNomeEnteG->text(), QStringLiteral("Uffici 2"));
    const ComandiGiorno giorno = ProgOr_Selezione().aGiornoCorrente;
    // Entity 1 chosen on the schedule tab, then back to the current day of entity 2.
    Tab(4);
    Scrivi("TxtNumEnte", QStringLiteral("1"));
    Premi("CmdVisualizza_0");
    Tab(6);
    Premi("CmdSalva");
    EXPECT_EQ(Valore("SELECT Dati FROM GiornoCorrente WHERE NumeroEnte = 1"), giornoUno) << "entity 1's row untouched";
    ProgrammaOrario letto = ProgOr_Selezione();
    ASSERT_TRUE(DB_GiornoCorrente(letto, kCodice, 2));
    EXPECT_EQ(letto.aGiornoCorrente, giorno) << "entity 2's day saved into its own row";

    // A tab whose box no longer names its entity moves none.
    Tab(4);
    Scrivi("TxtNumEnte", QStringLiteral("3"));
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_EQ(Messaggio(), T(218) + " " + T(741));
    EXPECT_TRUE(Anagrafe("SELECT UpComandi FROM Impianti WHERE CodiceImp = 42").isNull());
}

TEST_F(ProgOrFinestra, TheCurrentDayShownOnItsTabOutlivesEveryReloadOfTheModel)
{
    Collega();
    testsupport::Aggiungi_DownloadProgOr(image);
    testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
    ASSERT_EQ(Scarica_ProgOr(kCodice, {6, QStringLiteral("Tab 6"), 0, 2, 99, 0}, ProgOr_Selezione(), Presentazione_Predefinita()), EsitoProgOr::Riuscito);
    ASSERT_EQ(Scarica_ProgOr(kCodice, {2, QStringLiteral("Tab 2"), 0, 0, 99, 0}, ProgOr_Selezione(), Presentazione_Predefinita()), EsitoProgOr::Riuscito);
    image.replies[B(36) + B(2) + B(1)][4 + 2 + 3] = 0x2A;  // the panel's day of entity 2: kind 5 at 10 o'clock
    f = Finestra();
    ASSERT_TRUE(f);
    Tab(6);
    Scrivi("TxtNEnteG", QStringLiteral("2"));
    Premi("CmdVisCorrente_0");
    ASSERT_EQ(Testo_Cella(f->Grid6, 1, 1), QStringLiteral("10.00"));
    const ComandiGiorno giorno = ProgOr_Selezione().aGiornoCorrente;

    // Each reloads the whole model from another tab. (A take-over of the panel's count cannot come here: the
    // opening's check agreed, and that leaves the check's button off.)
    const std::pair<const char*, std::function<void()>> ricariche[] = {
        {"a save on tab 0", [&] { Tab(0); Premi("CmdSalva"); }},
        {"an upload of tab 2",
         [&] {
             Tab(2);
             Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
             f->MnuCarica->trigger();
         }},
    };
    for (const auto& [nome, ricarica] : ricariche) {
        ricarica();
        EXPECT_EQ(Risposte_InAttesa(), 0) << nome;
        Tab(6);
        EXPECT_EQ(f->TxtNEnteG->text(), QStringLiteral("2")) << nome;
        EXPECT_EQ(Testo_Cella(f->Grid6, 1, 1), QStringLiteral("10.00")) << nome;
        EXPECT_EQ(ProgOr_Selezione().aGiornoCorrente, giorno) << nome;
        Premi("CmdSalva");
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(430)) << nome;
    }
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

TEST_F(ProgOrFinestra, ATakeOverThatWasNotStoredKeepsTheTransfersClosed)
{
    Collega();
    const struct {
        const char* nome;
        std::function<void()> prepara;
        int testo;
    } casi[] = {
        {"no right to save", [&] { Accedi(4); }, 850},
        {"a database that refuses the write",
         [&] { Esegui("CREATE TRIGGER Nega BEFORE UPDATE ON GenPO BEGIN SELECT RAISE(ABORT, 'read only'); END"); }, 851},
    };
    for (const auto& c : casi) {
        // The opening's check gets no configuration, which leaves the check's button on.
        testsupport::Imposta_ConfigProgOr(image, 0, 68, 6);
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command3"));
        f = Finestra();
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->CmdEnti->isEnabled()) << c.nome;
        c.prepara();
        testsupport::Imposta_ConfigProgOr(image, 2, 68, 6);
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command3"));  // 748, 749: not taken over
        Premi("CmdEnti");
        EXPECT_EQ(Risposte_InAttesa(), 0) << c.nome;
        EXPECT_EQ(Messaggio(), T(c.testo)) << c.nome;
        EXPECT_TRUE(f->Config_Rifiutata()) << c.nome;
        EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled()) << c.nome;
        EXPECT_FALSE(f->SSTab1->isTabEnabled(6)) << c.nome;
        EXPECT_TRUE(f->CmdEnti->isEnabled()) << c.nome;
        EXPECT_EQ(Valore("SELECT NumTotEnti FROM GenPO").toInt(), 3) << c.nome;
        EXPECT_EQ(ProgOr_Selezione().intNumEnti, 3) << c.nome;
        // A later check that agrees opens them again.
        Accedi(1);
        testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
        Premi("CmdEnti");
        EXPECT_FALSE(f->Config_Rifiutata()) << c.nome;
        EXPECT_TRUE(f->SSTab1->isTabEnabled(6)) << c.nome;
        EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled()) << c.nome;
    }
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

// The check's button is left on only where the check made no comparison, to be tried again; a press without
// this installation's session asks nothing and leaves it on.
TEST_F(ProgOrFinestra, TheConfigurationButtonStaysOnOnlyWhereNoComparisonWasMade)
{
    f = Finestra();
    ASSERT_TRUE(f);
    Premi("CmdEnti");
    EXPECT_TRUE(f->CmdEnti->isEnabled()) << "no session";
    Collega();
    const int numEnti = ProgOr_Selezione().intNumTotEnti, numComandi = ProgOr_Selezione().intNumMaxComando, numGiorni = ProgOr_Selezione().intNumMaxGiorni;
    const struct {
        const char* nome;
        int enti;
        QStringList pulsanti;
        bool acceso;
    } casi[] = {
        {"the panel agrees", numEnti, {}, false},
        {"no configuration", 0, {"Command3"}, true},
        {"different, the database's kept", numEnti - 1, {"Command2"}, false},
        {"different, declined at the second question", numEnti - 1, {"Command1", "Command2"}, false},
        {"different, taken over", numEnti - 1, {"Command1", "Command1"}, false},
    };
    for (const auto& c : casi) {
        testsupport::Imposta_ConfigProgOr(image, c.enti, numComandi, numGiorni);
        for (const QString& p : c.pulsanti) Accoda_Pulsante(QStringLiteral("FrmMsgBox"), p);
        f = Finestra();
        ASSERT_TRUE(f);
        EXPECT_EQ(Risposte_InAttesa(), 0) << c.nome;
        EXPECT_EQ(f->CmdEnti->isEnabled(), c.acceso) << c.nome;
        if (&c == &casi[0]) Foto(f, QStringLiteral("progor-configurazione-concorde"));
    }
    EXPECT_EQ(Valore("SELECT NumTotEnti FROM GenPO").toInt(), numEnti - 1) << "the last case took the count over";
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

TEST_F(ProgOrFinestra, TheCurrentDayTabLeavesTheScheduleTabsDayTypeAlone)
{
    Collega();
    testsupport::Aggiungi_DownloadProgOr(image);
    testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
    f = Finestra();
    ASSERT_TRUE(f);
    Schedule(1, 2, 0);
    const QString riga = Testo_Cella(f->Grid4, 0, 1);
    ASSERT_FALSE(riga.isEmpty());
    Tab(6);
    Scrivi("TxtNEnteG", QStringLiteral("2"));
    Premi("CmdVisCorrente_1");
    Tab(4);
    EXPECT_EQ(Testo_Cella(f->Grid4, 0, 1), riga);
    // The download of the tab sends the day type chosen, not all five.
    f->Abilita_Trasferimento();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica->trigger();
    EXPECT_EQ(Richieste(78).size(), 1);
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

// What the confirm buttons, the ticks and the picks put into the programme is asked for on the way out (No
// stays with it); a Save, or an upload that reloads the whole programme, leaves nothing to ask about; showing
// the tabs and their rows, or a confirmation that changes nothing, is no edit.
TEST_F(ProgOrFinestra, EveryEditOfTheProgrammeIsAskedForUntilItIsSavedOrReplaced)
{
    const auto uscita = [&](const char* risposta) {
        Dialoghi_Mostrati().clear();
        if (risposta) Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QLatin1String(risposta));
        f->MnuImpianti->trigger();
        Elabora();
        return Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox"));
    };
    const std::pair<const char*, std::function<void()>> modifiche[] = {
        {"a count confirmed", [&] { Etichetta("LblNTecno"); Scrivi("TxtNumG", QStringLiteral("4")); Premi("CmdConferma"); }},
        {"a sector of an entity ticked", [&] { Tab(1); Clic("Grid1_0", 0); QTest::mouseClick(Figlio<QCheckBox>("ChkSettore_2"), Qt::LeftButton, {}, QPoint(4, 4)); }},
        {"an output of a group confirmed",
         [&] {
             Tab(1);
             Premi("CmdSel_2");
             Clic("Grid1_2", 0);
             Etichetta("LblOut_3");
             auto* lst = Figlio<QListWidget>("LstOut");
             Voce("LstOut", lst->row(lst->findItems(QStringLiteral("203-02"), Qt::MatchStartsWith).value(0)));
             Premi("CmdConfOut");
         }},
        {"a weekday's type confirmed", [&] { Tab(2); Clic("Grid2", 1); Etichetta("LblSet_2"); Voce("LstSet", 3); Premi("CmdConfSet"); }},
        {"an exception confirmed", [&] { Tab(3); Giorno_Singolo(0, 5, QStringLiteral("29"), QStringLiteral("2"), 4); }},
        {"a command confirmed",
         [&] {
             Schedule(2, 1, 10);
             Scegli("CmbComandi", 2);
             Scrivi("TxtNumGruppo", QStringLiteral("2"));
             Scrivi("TxtOraC", QStringLiteral("6.5"));
             Premi("CmdComando_0");
         }},
    };
    for (const auto& [nome, modifica] : modifiche) {
        SCOPED_TRACE(nome);
        f = Finestra();
        ASSERT_TRUE(f);
        const QStringList prima = Descrivi(ProgOr_Selezione());
        modifica();
        ASSERT_NE(Descrivi(ProgOr_Selezione()), prima) << "the edit reached the programme";
        const QStringList modificato = Descrivi(ProgOr_Selezione());
        EXPECT_EQ(uscita("Command2"), 1);
        ASSERT_EQ(Finestra_Attiva(), f) << "No stays";
        EXPECT_EQ(Descrivi(ProgOr_Selezione()), modificato) << "with the edit";
        Premi("CmdSalva");
        ASSERT_EQ(Messaggio(), Leggi_Dizionario(430));
        EXPECT_EQ(uscita(nullptr), 0) << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_NE(Finestra_Attiva(), f);
    }

    // Every tab shown, a row of each opened, a weekday confirmed as it was: nothing to ask.
    f = Finestra();
    ASSERT_TRUE(f);
    Tab(1);
    Clic("Grid1_0", 0);
    Premi("CmdSel_2");
    Clic("Grid1_2", 0);
    Tab(2);
    Clic("Grid2", 0);
    Premi("CmdConfSet");
    Tab(3);
    Clic("Grid3", 0, 2);
    Schedule(1, 0, 3);
    Tab(5);
    Scrivi("TxtNumTemp", QStringLiteral("1"));
    Premi("CmdVisTemp_0");
    Tab(0);
    EXPECT_EQ(uscita(nullptr), 0) << Dialoghi_Mostrati().join(' ').toStdString();
    EXPECT_NE(Finestra_Attiva(), f);
}

// An upload of the tab edited brings back what the panel holds, a take-over of the panel's entity count saves
// the programme and reloads it: what was typed and confirmed is stored or gone, and leaving asks nothing.
TEST_F(ProgOrFinestra, AReloadOfTheWholeProgrammeLeavesNothingToAskAbout)
{
    Collega();
    testsupport::Aggiungi_DownloadProgOr(image);
    const int numEnti = ProgOr_Selezione().intNumTotEnti, numComandi = ProgOr_Selezione().intNumMaxComando,
              numGiorni = ProgOr_Selezione().intNumMaxGiorni;
    testsupport::Imposta_ConfigProgOr(image, numEnti, numComandi, numGiorni);
    ASSERT_EQ(Scarica_ProgOr(kCodice, {0, QStringLiteral("Tab 0"), 0, 0, 99, 0}, ProgOr_Selezione(), Presentazione_Predefinita()), EsitoProgOr::Riuscito);
    const std::pair<const char*, std::function<void()>> ricariche[] = {
        {"an upload",
         [&] {
             Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
             f->MnuCarica->trigger();
             EXPECT_EQ(Messaggio(), "Upload completed: Time programmer");
         }},
        {"the panel's count taken over",
         [&] {
             testsupport::Imposta_ConfigProgOr(image, numEnti - 1, numComandi, numGiorni);
             Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
             Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
             Premi("CmdEnti");
             EXPECT_EQ(Valore("SELECT NumTotEnti FROM GenPO").toInt(), numEnti - 1);
         }},
    };
    for (const auto& [nome, ricarica] : ricariche) {
        SCOPED_TRACE(nome);
        // No configuration at the opening: the check's button stays on for the take-over.
        testsupport::Imposta_ConfigProgOr(image, 0, numComandi, numGiorni);
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command3"));
        f = Finestra();
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->CmdEnti->isEnabled());
        testsupport::Imposta_ConfigProgOr(image, numEnti, numComandi, numGiorni);
        Scrivi("TxtTipologia_1", QStringLiteral("Sabato"));
        Etichetta("LblNTecno");
        Scrivi("TxtNumG", QStringLiteral("4"));
        Premi("CmdConferma");
        ricarica();
        EXPECT_EQ(Risposte_InAttesa(), 0);
        Dialoghi_Mostrati().clear();
        f->MnuImpianti->trigger();
        Elabora();
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_NE(Finestra_Attiva(), f);
    }
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

// An upload or a save of one tab takes what it stored into that tab alone: the edits of the other tabs stay on
// view, are asked for on the way out, and the next Save of the plan, or of the current day, stores them.
TEST_F(ProgOrFinestra, AnUploadOrASaveOfOneTabKeepsTheEditsOfTheOthers)
{
    Collega();
    testsupport::Aggiungi_DownloadProgOr(image);
    testsupport::Imposta_ConfigProgOr(image, ProgOr_Selezione().intNumTotEnti, ProgOr_Selezione().intNumMaxComando, ProgOr_Selezione().intNumMaxGiorni);
    ASSERT_EQ(Scarica_ProgOr(kCodice, {2, QStringLiteral("Tab 2"), 0, 0, 99, 0}, ProgOr_Selezione(), Presentazione_Predefinita()), EsitoProgOr::Riuscito);
    ASSERT_EQ(Scarica_ProgOr(kCodice, {6, QStringLiteral("Tab 6"), 0, 2, 99, 0}, ProgOr_Selezione(), Presentazione_Predefinita()), EsitoProgOr::Riuscito);
    const auto uscita = [&] {
        Dialoghi_Mostrati().clear();
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));  // No: stay
        f->MnuImpianti->trigger();
        Elabora();
        return Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox"));
    };
    const auto settori = [&] { return Valore("SELECT Settori FROM Ente WHERE Numero = 1").toInt(); };
    const int settoriSalvati = settori();
    const QByteArray settimanaSalvata = Valore("SELECT Dati FROM SettimamaTipo WHERE NumeroEnte = 2").toByteArray();
    f = Finestra();
    ASSERT_TRUE(f);
    // A sector of entity 1 ticked; a weekday type of entity 2 confirmed.
    Tab(1);
    Clic("Grid1_0", 0);
    QTest::mouseClick(Figlio<QCheckBox>("ChkSettore_2"), Qt::LeftButton, {}, QPoint(4, 4));
    const qint32 settoriEditati = ProgOr_Selezione().aEnti[0].Settori;
    ASSERT_NE(settoriEditati, settoriSalvati);
    Tab(2);
    Clic("Grid2", 1);
    Etichetta("LblSet_2");
    Voce("LstSet", 3);
    Premi("CmdConfSet");
    ASSERT_NE(Campo_Fisso(ProgOr_Selezione().aSettimanaTipo[1].Dati, 4), Campo_Fisso(settimanaSalvata, 4));

    // The week types' upload replaces their edit alone.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    ASSERT_EQ(Messaggio(), "Upload completed: Time programmer") << Messaggio().toStdString();
    EXPECT_EQ(ProgOr_Selezione().aSettimanaTipo[1].Dati.left(4), settimanaSalvata.left(4)) << "the panel's week";
    EXPECT_EQ(ProgOr_Selezione().aEnti[0].Settori, settoriEditati) << "the entity's edit on view";
    EXPECT_EQ(uscita(), 1);
    ASSERT_EQ(Finestra_Attiva(), f);

    // The current day read, edited and saved alone: the entity's edit stays, still asked for.
    Tab(6);
    Scrivi("TxtNEnteG", QStringLiteral("2"));
    Premi("CmdVisCorrente_0");
    ASSERT_EQ(Messaggio(), "Upload completed: Current day");
    Clic("Grid6", 4);
    Scegli("CmbComandiG", 6);
    Scrivi("TxtOraG", QStringLiteral("21.30"));
    Premi("CmdComCor_0");
    ASSERT_EQ(ProgOr_Selezione().aGiornoCorrente[4], Cmd(7, "21.30", 0, 0));
    Premi("CmdSalva");
    ASSERT_EQ(Messaggio(), Leggi_Dizionario(430));
    EXPECT_EQ(settori(), settoriSalvati) << "the current day is saved alone";
    EXPECT_EQ(ProgOr_Selezione().aEnti[0].Settori, settoriEditati);
    EXPECT_EQ(uscita(), 1);
    ASSERT_EQ(Finestra_Attiva(), f);

    // A current-day edit outlives a save of the plan, which stores the entity's edit.
    Clic("Grid6", 5);
    Scegli("CmbComandiG", 6);
    Scrivi("TxtOraG", QStringLiteral("22.45"));
    Premi("CmdComCor_0");
    const ComandiGiorno giorno = ProgOr_Selezione().aGiornoCorrente;
    const QVariant giornoSalvato = Valore("SELECT Dati FROM GiornoCorrente WHERE NumeroEnte = 2");
    Tab(1);
    Premi("CmdSalva");
    ASSERT_EQ(Messaggio(), Leggi_Dizionario(430));
    EXPECT_EQ(settori(), settoriEditati);
    EXPECT_EQ(Valore("SELECT Dati FROM GiornoCorrente WHERE NumeroEnte = 2"), giornoSalvato);
    EXPECT_EQ(ProgOr_Selezione().aGiornoCorrente, giorno);
    EXPECT_EQ(uscita(), 1);
    ASSERT_EQ(Finestra_Attiva(), f);
    Tab(6);
    EXPECT_EQ(Testo_Cella(f->Grid6, 5, 1), QStringLiteral("22.45"));
    Premi("CmdSalva");
    ProgrammaOrario letto = ProgOr_Selezione();
    ASSERT_TRUE(DB_GiornoCorrente(letto, kCodice, 2));
    EXPECT_EQ(letto.aGiornoCorrente, giorno);
    Dialoghi_Mostrati().clear();
    f->MnuImpianti->trigger();
    Elabora();
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
    EXPECT_NE(Finestra_Attiva(), f);
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}
