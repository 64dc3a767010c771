/*
 * Window for editing a weekly timed programme: each weekday is given a chain, and each chain holds
 * timed jobs that act on areas or on one output. The constructor builds both tabs, fills the lists
 * and then loads storage into the state and images shared through Stato(), from which the show
 * methods fill the widgets. Week and switch choices stay in the widgets until Salva collects them,
 * while a job edit goes into the job image as soon as it is confirmed. The transfer steps run the
 * exchange with the panel, drive the progress bar and reload the window after an upload. WwReady
 * is false while widgets are being filled, and the handlers that test it return at once.
 */
#include "families/progor/FrmProgOrCatene.h"

#include "codecs/structure/Codec.h"
#include "codecs/structure/CodecFrame.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "families/progor/ProgOrCatene.h"
#include "families/progor/TrasferimentoProgOrCatene.h"
#include "link/Corsa.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "registry/FamigliaCorrente.h"
#include "registry/MenuImpianto.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmProgOrCatene);


namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
// Builds the object name of one widget in an indexed group, so base OptChain with index 2 gives
// OptChain_2.
QString Nome(const char* base, int i) { return QLatin1String(base) + QLatin1Char('_') + QString::number(i); }
// Pads to two digits for times: 7 becomes 07, while a number with more digits is left whole.
QString Due(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// Returns the same pointer with its concrete type, so a widget can be created, named and assigned
// in one expression.
template <class W>
W* nome(W* w, const QString& n)
{
    w->setObjectName(n);
    return w;
}

QLabel* etichetta(QWidget* padre, const char* n, const QString& testo) { return nome(new QLabel(testo, padre), QLatin1String(n)); }

// A family without the part: no lists, so nothing is saved or sent.
const ParteProgOrCatene kSenzaParte{};

// The area entries of a panel whose jobs take one of its list: all areas, then the first four, as the wireless
// block carries them.
constexpr int kAreeVoci = 5;
// The position in this table is the index of the entry in CmbJobArea, so both must keep the same
// order. Entry 0 is 15, the sum of the four single-area bits 1, 2, 4 and 8.
constexpr qint16 kMaschereArea[kAreeVoci] = {15, 1, 2, 4, 8};
// Turns a stored mask back into its list entry: 4 gives entry 3, while a combination such as 3 has
// no entry and gives -1.
int Voce_Maschera(qint16 maschera)
{
    for (int v = 0; v < kAreeVoci; ++v)
        if (kMaschereArea[v] == maschera) return v;
    return -1;
}

bool Uscita_Task(qint16 task) { return task == taskUscitaA || task == taskUscitaB; }
bool Aree_Task(qint16 task) { return task == taskAreeA || task == taskAreeB; }

// First print column of the programme; the other columns of the printout are offsets from it.
constexpr int kColonnaJob = 10;

}  // namespace

// The order of the steps matters: the pages create the widgets that the later steps touch, the
// parameters are set before the chain count is read, and the lists are filled before WwLoad, which
// reads listeLette_.
FrmProgOrCatene::FrmProgOrCatene()
    : FinestraIntera(QStringLiteral("FrmProgOrCatene"), 629, "Label19", "Label21"),
      parte_(Famiglia_Di(Impianto()).progOr ? *Famiglia_Di(Impianto()).progOr : kSenzaParte)
{
    Imposta_ControlliSessione({.menuTrasferimento = true});
    // The stamps beside their captions.
    for (int i = 0; i < Contenuto()->count(); ++i) {
        // Looks for the row that holds the stamp labels; items that are not horizontal layouts
        // give null and are skipped.
        auto* riga = qobject_cast<QHBoxLayout*>(Contenuto()->itemAt(i)->layout());
        if (!riga || riga->indexOf(LblUCD) < 0) continue;
        // Inserting at the label's own index pushes the label one place right, so the caption
        // lands just before it. The index is asked for again for the second caption because the
        // first insertion has shifted the row.
        riga->insertWidget(riga->indexOf(LblUCD), etichetta(this, "Label4", Leggi_Dizionario(180)));
        riga->insertWidget(riga->indexOf(LblUSD), etichetta(this, "Label7", Leggi_Dizionario(181)));
        break;
    }
    SSTab1 = nome(new QTabWidget(this), QStringLiteral("SSTab1"));
    SSTab1->addTab(Pagina_Settimana(), T(348));
    SSTab1->addTab(Pagina_Comandi(), T(368));
    Contenuto()->addWidget(SSTab1, 1);
    ProgressBar1 = nome(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);
    RigaPulsanti()->insertWidget(0, ProgressBar1, 1);
    CmdSalva = nome(new QPushButton(T(74), this), QStringLiteral("CmdSalva"));
    // The index count() - 1 places the button before the last item of the row, not after it.
    RigaPulsanti()->insertWidget(RigaPulsanti()->count() - 1, CmdSalva);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);

    // The print menu, for a family that prints the programme, with the programme alone.
    MnuStampaP->setVisible(false);
    MnuStampaPG = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaPG"));
    MnuStampaPG->setText(Leggi_Dizionario(55));
    MnuStampa->menuAction()->setVisible(parte_.stampa);
    connect(MnuStampaPG, &QAction::triggered, this, &FrmProgOrCatene::MnuStampaPG_Click);
    PMessaggi->setText(Testo_Riposo());

    auto& st = StatoProgOr(Stato());
    WwReady = false;
    WwChainCur = WwJobCur = -1;
    st.WwSelfing = PaskSelfingNew();
    ProgOrPaskSetParam(st, parte_.catene, parte_.jobCatena, parte_.jobTutti);
    // Both pages always build four slots; those beyond the family's chain count are hidden here.
    // With two chains, slots 0 and 1 stay visible.
    for (int i = 0; i < 4; ++i) {
        LblNumTipo[size_t(i)]->setVisible(i < st.WwChain);
        TxtTipologia[size_t(i)]->setVisible(i < st.WwChain);
        OptChain[size_t(i)]->setVisible(i < st.WwChain);
    }
    // Without the switches in the family these boxes stay hidden, and WwLoad and Salva skip their
    // data by the same flag.
    boxTask->setVisible(parte_.interruttori);
    boxPreavviso->setVisible(parte_.interruttori);
    Riempi_Liste();
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
    WwLoad();
    // The first tab is selected and shown by hand before currentChanged is connected, so
    // SSTab1_Click does not also run during construction.
    SSTab1->setCurrentIndex(0);
    WwShowTab();
    connect(SSTab1, &QTabWidget::currentChanged, this, &FrmProgOrCatene::SSTab1_Click);
    Visual_Date_UpDown();
    if (Sessione().booInLinea && Setup().intTipoLinea == 0) Arma_PollStato(Impianto().strCodiceImp);

    MnuStatoI = Crea_VoceStato();
    MnuStatoI->setText(Leggi_Dizionario(242).trimmed());
    // The installation menus without the grade rules, as the wireless windows have them.
    Imposta_Menu(false);
    if (QAction* v = Voce(this, QStringLiteral("MnuProg_9"))) {
        v->setCheckable(true);
        v->setChecked(true);
    }
    WwReady = true;
    resize(std::max(width(), 1100), std::max(height(), 720));
}

// Transfers are enabled only while the line is connected to the very installation this window
// shows. A connection to another installation updates the connection image but leaves the transfer
// menu disabled.
void FrmProgOrCatene::Regola_Attivazione()
{
    const auto& s = Sessione();
    const bool connesso = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(connesso, this);
    const bool mia = connesso && s.strCodiceImpConn == Impianto().strCodiceImp;
    MnuTrasferimento->setEnabled(mia);
    Abilita_Menu(MnuTrasferimento, mia);
}

// Moves the bar by a fraction weighted with the sequence's shared coefficient. A download halves
// that coefficient, so the same 0.5 step then carries a smaller weight.
void FrmProgOrCatene::Passo_Progress(double frazione)
{
    const double peso = Coefficiente_Progress(StatoSequenza().dblCoeffProgress);
    ProgressBar1->setValue(Imposta_ProgressBar(ProgressBar1->value(), ProgressBar1->maximum(), frazione, peso));
}

// The coefficient lives in the shared sequence state, so it must go back to 1.0 here or the next
// transfer would start with the halved weight left by a download.
void FrmProgOrCatene::Azzera_Progress()
{
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    StatoSequenza().dblCoeffProgress = 1.0;
}

QWidget* FrmProgOrCatene::Pagina_Settimana()
{
    // Created without a parent: addTab in the constructor gives it one, and the widgets inside are
    // then owned through the page.
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    boxTask = nome(new QGroupBox(p), QStringLiteral("boxTask"));
    ChkTaskEnable = nome(new QCheckBox(T(629), boxTask), QStringLiteral("ChkTaskEnable"));
    (new QHBoxLayout(boxTask))->addWidget(ChkTaskEnable);
    boxPreavviso = nome(new QGroupBox(p), QStringLiteral("boxPreavviso"));
    auto* hp = new QHBoxLayout(boxPreavviso);
    ChkPreavvisoEnable = nome(new QCheckBox(Leggi_Dizionario(1039), boxPreavviso), QStringLiteral("ChkPreavvisoEnable"));
    CmbPreavvisoTime = nome(new QComboBox(boxPreavviso), QStringLiteral("CmbPreavvisoTime"));
    hp->addWidget(ChkPreavvisoEnable);
    hp->addWidget(CmbPreavvisoTime);
    hp->addWidget(etichetta(boxPreavviso, "LblPreavvisoTime", T(291)));
    hp->addStretch(1);
    connect(ChkPreavvisoEnable, &QCheckBox::clicked, this, &FrmProgOrCatene::ChkPreavvisoEnable_Click);

    boxTipologia = nome(new QGroupBox(T(274), p), QStringLiteral("boxTipologia"));
    auto* gt = new QGridLayout(boxTipologia);
    gt->addWidget(etichetta(boxTipologia, "lblTipologia", T(24)), 0, 1);
    for (int i = 0; i < 4; ++i) {
        LblNumTipo[size_t(i)] = nome(new QLabel(boxTipologia), Nome("LblNumTipo", i));
        auto* t = nome(new QLineEdit(boxTipologia), Nome("TxtTipologia", i));
        // The chain names are fixed: shown, never edited here.
        t->setReadOnly(true);
        t->setEnabled(false);
        t->setFocusPolicy(Qt::NoFocus);
        t->setStyleSheet(QStringLiteral("background-color: #e0e0e0; color: #303030"));
        TxtTipologia[size_t(i)] = t;
        gt->addWidget(LblNumTipo[size_t(i)], i + 1, 0);
        gt->addWidget(t, i + 1, 1);
    }
    CmdTipologia = nome(new QPushButton(boxTipologia), QStringLiteral("CmdTipologia"));
    CmdTipologia->setVisible(false);
    CmdTipologia->setEnabled(false);
    gt->setRowStretch(5, 1);

    boxWeek = nome(new QGroupBox(T(323), p), QStringLiteral("boxWeek"));
    auto* gw = new QGridLayout(boxWeek);
    for (int d = 0; d < 7; ++d) {
        // The seven day names are consecutive dictionary entries from 694 to 700, in the same
        // order as the days of WwWeek.
        lblWeekDay[size_t(d)] = nome(new QLabel(Leggi_Dizionario(694 + d), boxWeek), Nome("lblWeekDay", d));
        cbxWeekDay[size_t(d)] = nome(new QComboBox(boxWeek), Nome("cbxWeekDay", d));
        cbxWeekDay[size_t(d)]->setMinimumWidth(180);
        gw->addWidget(lblWeekDay[size_t(d)], d, 0);
        gw->addWidget(cbxWeekDay[size_t(d)], d, 1);
    }
    gw->setColumnStretch(2, 1);
    gw->setRowStretch(7, 1);

    g->addWidget(boxTask, 0, 0);
    g->addWidget(boxPreavviso, 1, 0);
    g->addWidget(boxTipologia, 2, 0);
    g->addWidget(boxWeek, 0, 1, 3, 1);
    g->setRowStretch(2, 1);
    g->setColumnStretch(1, 1);
    return p;
}

QWidget* FrmProgOrCatene::Pagina_Comandi()
{
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    BoxChainSelect = nome(new QGroupBox(T(274), p), QStringLiteral("BoxChainSelect"));
    auto* vc = new QVBoxLayout(BoxChainSelect);
    for (int i = 0; i < 4; ++i) {
        // The buttons share one parent, so Qt keeps at most one of them checked without a button
        // group.
        OptChain[size_t(i)] = nome(new QRadioButton(BoxChainSelect), Nome("OptChain", i));
        vc->addWidget(OptChain[size_t(i)]);
        // The clicked signal comes from the user and not from setChecked, and the captured index
        // tells the shared handler which chain was chosen.
        connect(OptChain[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptChain_Click(i); });
    }
    vc->addStretch(1);

    GridJob = nome(new QTableWidget(p), QStringLiteral("GridJob"));
    GridJob->setColumnCount(4);
    GridJob->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridJob->setSelectionMode(QAbstractItemView::SingleSelection);
    GridJob->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridJob->verticalHeader()->setVisible(false);
    GridJob->horizontalHeader()->setStretchLastSection(true);
    GridJob->setMinimumWidth(480);
    connect(GridJob, &QTableWidget::cellClicked, this, [this](int riga) { GridJob_Click(riga); });

    BoxJob = nome(new QGroupBox(T(368), p), QStringLiteral("BoxJob"));
    auto* g = new QGridLayout(BoxJob);
    CmbJobTask = nome(new QComboBox(BoxJob), QStringLiteral("CmbJobTask"));
    CmbJobHour = nome(new QComboBox(BoxJob), QStringLiteral("CmbJobHour"));
    CmbJobMinute = nome(new QComboBox(BoxJob), QStringLiteral("CmbJobMinute"));
    CmbJobArea = nome(new QComboBox(BoxJob), QStringLiteral("CmbJobArea"));
    CmbJobOutDesc = nome(new QComboBox(BoxJob), QStringLiteral("CmbJobOutDesc"));
    LblJobArea = etichetta(BoxJob, "LblJobArea", T(326));
    LblJobOutput = etichetta(BoxJob, "LblJobOutput", T(87));
    g->addWidget(etichetta(BoxJob, "LblJobTask", T(368)), 0, 0);
    g->addWidget(CmbJobTask, 0, 1, 1, 2);
    g->addWidget(etichetta(BoxJob, "LblJobTime", T(116)), 1, 0);
    g->addWidget(CmbJobHour, 1, 1);
    g->addWidget(CmbJobMinute, 1, 2);
    g->addWidget(LblJobArea, 2, 0);
    g->addWidget(CmbJobArea, 2, 1, 1, 2);
    BoxJobArea = nome(new QGroupBox(T(326), BoxJob), QStringLiteral("BoxJobArea"));
    auto* ga = new QGridLayout(BoxJobArea);
    for (int i = 0; i < 8; ++i) {
        // The box at index i stands for bit i of the area mask and is captioned i + 1. Four go on
        // a row, so index 5, captioned 6, sits at row 1, column 1.
        ChkJobArea[size_t(i)] = nome(new QCheckBox(QString::number(i + 1), BoxJobArea), Nome("ChkJobArea", i));
        ga->addWidget(ChkJobArea[size_t(i)], i / 4, i % 4);
    }
    g->addWidget(BoxJobArea, 3, 0, 1, 3);
    g->addWidget(LblJobOutput, 4, 0);
    g->addWidget(CmbJobOutDesc, 4, 1, 1, 2);
    auto* b = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        // Index 0 confirms the edited job and index 1 clears it; CmdJobConfirm_Click tells them
        // apart by this number.
        CmdJobConfirm[size_t(i)] = nome(new QPushButton(T(i == 0 ? 435 : 72), BoxJob), Nome("CmdJobConfirm", i));
        b->addWidget(CmdJobConfirm[size_t(i)]);
        connect(CmdJobConfirm[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdJobConfirm_Click(i); });
    }
    g->addLayout(b, 5, 0, 1, 3);
    g->setRowStretch(6, 1);
    // The activated signal is sent on a user choice only, so WwJobShow can set the task by code
    // without wiping the details it is about to show.
    connect(CmbJobTask, &QComboBox::activated, this, &FrmProgOrCatene::CmbJobTask_Click);
    // Before any row is chosen the editor waits hidden, as after a chain is chosen.
    BoxJob->setVisible(false);

    h->addWidget(BoxChainSelect);
    h->addWidget(GridJob, 1);
    h->addWidget(BoxJob);
    return p;
}

void FrmProgOrCatene::Riempi_Liste()
{
    // The number is also stored as item data, which WwJobShow searches and CmdJobConfirm_Click
    // reads, so the padded text never has to be parsed.
    for (int o = 0; o < 24; ++o) CmbJobHour->addItem(Due(o), o);
    for (int m = 0; m < 60; ++m) CmbJobMinute->addItem(Due(m), m);
    // The four tasks in their order: on areas (118, 720), then on one output (118, 720).
    for (int bersaglio : {326, 613})
        for (int azione : {118, 720}) CmbJobTask->addItem(T(azione) + QLatin1Char(' ') + T(bersaglio));
    // Jobs name their output and area by these lists: without them Save and the download stay off.
    const ListeProgOrCatene liste = parte_.liste ? parte_.liste(Impianto()) : ListeProgOrCatene{{}, {}, {}, false};
    listeLette_ = liste.lette;
    // This list runs parallel to the entries of CmbJobOutDesc: the same index gives the code of an
    // output here and its description there. Sorting or filtering just one of them would make jobs
    // point at the wrong output.
    LstJobOutCode = liste.codiciUscite;
    CmbJobOutDesc->addItems(liste.uscite);
    // A family with area masks uses the eight check boxes instead, so its CmbJobArea stays empty
    // and hidden.
    if (!parte_.areeMaschera) {
        // All areas, then the first four: a job of the panel names no other area.
        CmbJobArea->addItem(Leggi_Dizionario(171));
        // Area a becomes entry a + 1, matching kMaschereArea: the third area, a = 2, is entry 3
        // with mask 4. An area with a blank name still gets an entry, captioned with its number,
        // so the positions do not shift.
        for (int a = 0; a < liste.aree.size() && a < kAreeVoci - 1; ++a) {
            const QString n = liste.aree[a].trimmed();
            CmbJobArea->addItem(n.isEmpty() ? T(326) + QLatin1Char(' ') + QString::number(a + 1) : n);
        }
    }
    CmbPreavvisoTime->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20")});
}

// ---- loading, tabs and stamps

void FrmProgOrCatene::Form_Activate()
{
    FinestraIntera::Form_Activate();
    Regola_Attivazione();
    // Pages are counted from 1 in the shared value, while tab indexes start at 0.
    intPagina() = qint16(SSTab1->currentIndex() + 1);
}

// The page number is set before the stamps are read and the tab is refilled from the shared state.
void FrmProgOrCatene::SSTab1_Click(int tab)
{
    intPagina() = qint16(tab + 1);
    Visual_Date_UpDown();
    WwShowTab();
}

void FrmProgOrCatene::Visual_Date_UpDown()
{
    const auto timbri = Timbri_Pagina(Impianto().strCodiceImp, QStringLiteral("UpComandi"), QStringLiteral("DownComandi"),
                                      QStringLiteral("FrmProgOrCatene.Visual_Date_UpDown"));
    // No result at all leaves the labels as they were, whereas a result with nothing found clears
    // both of them below.
    if (!timbri) return;
    const auto testo = [](const QVariant& v) {
        // A null stamp gives an empty label instead of a formatted invalid date.
        return v.isNull() ? QString() : Testo_Etichetta_Data(QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    };
    LblUCD->setText(timbri->trovato ? testo(timbri->carico) : QString());
    LblUSD->setText(timbri->trovato ? testo(timbri->scarico) : QString());
}

// Reads the switches, chains, week and jobs from storage into the shared state and images. It does
// not touch the widgets: WwShowTab does that, so the two are called in this order when the screen
// must change.
void FrmProgOrCatene::WwLoad()
{
    const QString& codice = Impianto().strCodiceImp;
    auto& st = StatoProgOr(Stato());
    bool letto = true;
    if (parte_.interruttori) {
        const std::optional<PaskSelfingRec> s = PaskDbSelfingGet(codice);
        // When the read fails the defaults are used so the window can still be shown, but letto
        // becomes false, so the load counts as incomplete.
        st.WwSelfing = s.value_or(PaskSelfingNew());
        letto = s.has_value();
    }
    PaskDbChainGetImage(ImmaginiProgOr(Stato()), parte_.nomiCatene ? parte_.nomiCatene() : QStringList());
    if (st.WwWeek.size() < 8) st.WwWeek.resize(8);
    // The read stands on the left of && so that it runs even when an earlier one has failed. With
    // the operands swapped, one failure would leave the week and the jobs unread.
    letto = PaskDbWeekGet(codice, st.WwWeek) && letto;
    letto = PaskDbJobGetImage(codice, ImmaginiProgOr(Stato()), -1, st.WwJobAll).has_value() && letto;
    Esito_Caricamento(letto && listeLette_);  // Save and the download write the whole week and every job
}

void FrmProgOrCatene::WwShowTab()
{
    // Refills only the visible page. Chain names are needed on both, as the captions of the week
    // page and as the radio buttons of the job page.
    switch (SSTab1->currentIndex()) {
    case 0:
        WwSelfingShow();
        WwChainShow();
        WwSetWeek();
        break;
    case 1:
        WwChainShow();
        WwGridInit();
        WwGridFill();
        break;
    default: break;
    }
}

// ---- week and chains

void FrmProgOrCatene::WwSetWeek()
{
    WwReady = false;
    const auto& st = StatoProgOr(Stato());
    for (int d = 0; d < 7; ++d) {
        QComboBox* c = cbxWeekDay[size_t(d)];
        c->clear();
        for (int i = 0; i < st.WwChain; ++i) c->addItem(ImmaginiProgOr(Stato()).aPaskChain[size_t(i)].ChainName);
        // A day with no value, or with one outside the family's chains, shows an empty box. With
        // two chains, 0 and 1 select an entry, while -1 and 2 select none.
        const qint16 w = st.WwWeek.value(d, -1);
        c->setCurrentIndex(w >= 0 && w < st.WwChain ? w : -1);
    }
    WwReady = true;
}

void FrmProgOrCatene::WwGetWeek()
{
    auto& st = StatoProgOr(Stato());
    if (st.WwWeek.size() < 8) st.WwWeek.resize(8);
    // The combo index is the chain index, since WwSetWeek adds the chains in order; a day without
    // a choice is stored as -1.
    for (int d = 0; d < 7; ++d) st.WwWeek[d] = qint16(cbxWeekDay[size_t(d)]->currentIndex());
}

void FrmProgOrCatene::WwChainShow()
{
    WwReady = false;
    // The second bound protects the widget arrays, which have four slots whatever the chain count
    // says.
    for (int i = 0; i < StatoProgOr(Stato()).WwChain && i < 4; ++i) {
        const PaskChainRec& c = ImmaginiProgOr(Stato()).aPaskChain[size_t(i)];
        // Chain numbers are stored from 0 and shown from 1.
        LblNumTipo[size_t(i)]->setText(QString::number(c.ChainIdn + 1));
        TxtTipologia[size_t(i)]->setText(c.ChainName);
        OptChain[size_t(i)]->setText(c.ChainName);
    }
    WwReady = true;
}

// Choosing a chain drops the current job and hides the editor before the grid is refilled.
// Otherwise WwJobCur would still name a row of the previous chain, and a confirm would write to
// that job number in the new chain.
void FrmProgOrCatene::OptChain_Click(int indice)
{
    if (!WwReady) return;
    WwJobCur = -1;
    WwChainCur = qint16(indice);
    BoxJob->setVisible(false);
    for (QComboBox* c : {CmbJobTask, CmbJobOutDesc, CmbJobArea}) c->setCurrentIndex(-1);
    if (OptChain[size_t(indice)]->isChecked()) WwGridFill();
}

// ---- the job grid

void FrmProgOrCatene::WwGridInit()
{
    GridJob->setHorizontalHeaderLabels({T(36), T(116), T(716), T(717)});
    static constexpr int kLarghezze[] = {650, 600, 2100, 1650};  // twips
    // Fifteen twips make one pixel at 96 dpi, and 8 pixels are added as margin: 2100 gives 140 + 8
    // = 148.
    for (int c = 0; c < 4; ++c) GridJob->setColumnWidth(c, kLarghezze[c] / 15 + 8);
    for (int c = 0; c < 2; ++c) GridJob->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
}

// Rebuilds one row for each job of the current chain, with job j on row j - 1. Before a chain is
// chosen WwChainCur is -1, so the texts come back empty and the rows stay blank.
void FrmProgOrCatene::WwGridFill()
{
    const qint16 n = StatoProgOr(Stato()).WwJobSel;
    GridJob->clearSelection();
    GridJob->setRowCount(n);
    for (qint16 j = 1; j <= n; ++j) {
        const QStringList celle = WwJobText(WwChainCur, j).split(QLatin1Char('\t'));
        for (int c = 0; c < 4; ++c) {
            // The value call gives an empty string for a field that is not there, as when the job
            // text is empty. The table takes ownership of the item and deletes the one it
            // replaces.
            auto* it = new QTableWidgetItem(celle.value(c));
            if (c < 2) it->setTextAlignment(Qt::AlignCenter);
            GridJob->setItem(j - 1, c, it);
        }
    }
}

// Turns a job's parameter into words according to its task: an output code is looked up in the
// list, and an area parameter is shown as a mask or as a list entry. An unknown code, mask or task
// gives an empty text.
QString FrmProgOrCatene::Testo_Dettaglio(qint16 task, qint16 parametro) const
{
    if (Uscita_Task(task)) {
        for (int o = 0; o < LstJobOutCode.size(); ++o)
            if (LstJobOutCode[o].toInt() == parametro) return CmbJobOutDesc->itemText(o);
        return {};
    }
    if (!Aree_Task(task)) return {};
    if (parte_.areeMaschera) return WwAreaText(parametro);
    const int v = Voce_Maschera(parametro);
    return v >= 0 ? CmbJobArea->itemText(v) : QString();
}

// Builds the four fields of a job line, separated by tabs, which both WwGridFill and the printout
// split again. Job 3 at 7:05 gives 3, 07.05, the task name and the detail; changing the field
// order would move columns in both places.
QString FrmProgOrCatene::WwJobText(qint16 catena, qint16 job) const
{
    const qint16 p = WwJobFind(StatoProgOr(Stato()), ImmaginiProgOr(Stato()), catena, job);
    // A negative position means the job has no slot in the image, so this test must come before
    // the array is indexed.
    if (catena < 0 || job <= 0 || p < 0) return {};
    const PaskJobRec& r = ImmaginiProgOr(Stato()).aPaskJob[size_t(p)];
    QString ora, task, dettaglio;
    // Task 0 marks an empty job, whose line carries its number and three empty fields.
    if (r.JobTask > 0) {
        ora = Due(r.JobHour) + QLatin1Char('.') + Due(r.JobMinute);
        // Task codes start at 1 and list entries at 0, hence the subtraction; a code beyond the
        // list gives a blank name.
        task = r.JobTask - 1 < CmbJobTask->count() ? CmbJobTask->itemText(r.JobTask - 1) : QString();
        dettaglio = Testo_Dettaglio(r.JobTask, r.JobParam1);
    }
    const QChar tab(9);
    return QString::number(r.JobIdn) + tab + ora + tab + task + tab + dettaglio;
}

// Writes two characters for each of the eight areas so that the lines align: mask 5, bits 0 and 2,
// gives 1 and 3 in their places and an underscore in the other six.
QString FrmProgOrCatene::WwAreaText(qint16 maschera)
{
    QString t;
    for (int i = 0; i < 8; ++i) t += (maschera & (1 << i)) ? QLatin1Char(' ') + QString::number(i + 1) : QStringLiteral(" _");
    return t;
}

void FrmProgOrCatene::GridJob_Click(int riga)
{
    const QTableWidgetItem* cella = GridJob->item(riga, 0);
    const QString numero = cella ? cella->text() : QString();
    // A blank first cell means the row holds no job, as before a chain is chosen. The click then
    // clears the selection and hides the editor.
    if (!numero.isEmpty()) {
        GridJob->selectRow(riga);
        // WwJobCur is set first because WwJobShow uses it to find the job to display.
        WwJobCur = qint16(numero.toInt());
        WwJobShow();
        BoxJob->setVisible(true);
        GridJob->setCurrentCell(riga, 1);
    } else {
        GridJob->clearSelection();
        WwJobCur = -1;
        BoxJob->setVisible(false);
        WwJobShow();
    }
}

// Shows the one detail control that fits the task entry: 0 and 1 act on areas, 2 and 3 on an
// output. Any other value, such as -1, hides them all.
void FrmProgOrCatene::Mostra_Dettaglio(int voce)
{
    const bool uscita = voce == 2 || voce == 3, aree = voce == 0 || voce == 1;
    CmbJobOutDesc->setVisible(uscita);
    LblJobOutput->setVisible(uscita);
    CmbJobArea->setVisible(aree && !parte_.areeMaschera);
    LblJobArea->setVisible(aree && !parte_.areeMaschera);
    BoxJobArea->setVisible(aree && parte_.areeMaschera);
}

// Empties the editor first, then fills it from the job found for the current chain and number. If
// none is found the fields simply stay empty.
void FrmProgOrCatene::WwJobShow()
{
    WwReady = false;
    for (QComboBox* c : {CmbJobHour, CmbJobMinute, CmbJobTask, CmbJobArea, CmbJobOutDesc}) c->setCurrentIndex(-1);
    Mostra_Dettaglio(-1);
    const qint16 p = WwJobFind(StatoProgOr(Stato()), ImmaginiProgOr(Stato()), WwChainCur, WwJobCur);
    if (WwChainCur >= 0 && WwJobCur > 0 && p >= 0) {
        const PaskJobRec& r = ImmaginiProgOr(Stato()).aPaskJob[size_t(p)];
        if (r.JobTask >= 1 && r.JobTask <= CmbJobTask->count()) CmbJobTask->setCurrentIndex(r.JobTask - 1);
        // A stored hour of 0 selects entry 00, so an empty job shows 00 and 00 with no task
        // selected; a value outside the list selects nothing.
        CmbJobHour->setCurrentIndex(CmbJobHour->findData(int(r.JobHour)));
        CmbJobMinute->setCurrentIndex(CmbJobMinute->findData(int(r.JobMinute)));
        if (Uscita_Task(r.JobTask)) {
            Mostra_Dettaglio(r.JobTask - 1);
            CmbJobOutDesc->setCurrentIndex(LstJobOutCode.indexOf(QString::number(r.JobParam1)));
        } else if (Aree_Task(r.JobTask)) {
            Mostra_Dettaglio(r.JobTask - 1);
            // Each box is set from its own bit, so ticks left by the job shown before are
            // overwritten.
            if (parte_.areeMaschera)
                for (int i = 0; i < 8; ++i) ChkJobArea[size_t(i)]->setChecked(r.JobParam1 & (1 << i));
            else CmbJobArea->setCurrentIndex(Voce_Maschera(r.JobParam1) < CmbJobArea->count() ? Voce_Maschera(r.JobParam1) : -1);
        }
    }
    WwReady = true;
}

void FrmProgOrCatene::CmbJobTask_Click()
{
    if (!WwReady) return;
    const int k = CmbJobTask->currentIndex();
    if (k < 0) return;
    // The new task may need another kind of detail, so the control is switched and the output
    // choice and area ticks of the previous task are dropped.
    Mostra_Dettaglio(k);
    CmbJobOutDesc->setCurrentIndex(-1);
    if (parte_.areeMaschera)
        for (QCheckBox* c : ChkJobArea) c->setChecked(false);
}

// Writes the editor into the job image and copies the result into the grid row; storage is not
// touched until Salva. The record is changed only after all the checks have passed, so an
// incomplete entry leaves the job as it was.
void FrmProgOrCatene::CmdJobConfirm_Click(int indice)
{
    const qint16 p = WwJobFind(StatoProgOr(Stato()), ImmaginiProgOr(Stato()), WwChainCur, WwJobCur);
    if (p < 0) return;
    PaskJobRec& r = ImmaginiProgOr(Stato()).aPaskJob[size_t(p)];
    // Valid because WwGridFill puts job j on row j - 1.
    const int riga = WwJobCur - 1;
    const auto cella = [&](int c, const QString& t) {
        if (QTableWidgetItem* it = GridJob->item(riga, c)) it->setText(t);
    };
    if (indice == 1) {
        // Clearing sets the task to 0, which the other methods read as an empty job. The job keeps
        // its number, so column 0 is left alone and the loop starts at 1.
        r.JobTask = r.JobHour = r.JobMinute = r.JobParam1 = 0;
        for (int c = 1; c < 4; ++c) cella(c, {});
        return;
    }
    const int k = CmbJobTask->currentIndex();
    if (CmbJobHour->currentIndex() < 0 || CmbJobMinute->currentIndex() < 0 || k < 0) return;
    qint16 parametro = 0;
    QString dettaglio;
    if (k == 2 || k == 3) {
        const int o = CmbJobOutDesc->currentIndex();
        if (o < 0 || o >= LstJobOutCode.size()) return;
        // The job stores the output's code and not its position in the list, and Testo_Dettaglio
        // later searches by that code.
        parametro = qint16(LstJobOutCode[o].toInt());
        dettaglio = CmbJobOutDesc->itemText(o);
    } else if (parte_.areeMaschera) {
        // Builds the mask one bit per ticked box: boxes 1 and 3 give 1 | 4 = 5.
        for (int i = 0; i < 8; ++i)
            if (ChkJobArea[size_t(i)]->isChecked()) parametro = qint16(parametro | (1 << i));
        dettaglio = WwAreaText(parametro);
    } else {
        const int a = CmbJobArea->currentIndex();
        if (a < 0) return;
        // The list entry is translated through the table, so entry 0 stores 15 for all areas and
        // entry 3 stores 4.
        parametro = a < kAreeVoci ? kMaschereArea[a] : 0;
        dettaglio = CmbJobArea->itemText(a);
    }
    // Entry k is stored as task k + 1, which keeps 0 free for an empty job.
    r.JobTask = qint16(k + 1);
    r.JobHour = qint16(CmbJobHour->currentData().toInt());
    r.JobMinute = qint16(CmbJobMinute->currentData().toInt());
    r.JobParam1 = parametro;
    // These cells repeat the format of WwJobText, so the row reads the same after the grid is next
    // refilled.
    cella(1, Due(r.JobHour) + QLatin1Char('.') + Due(r.JobMinute));
    cella(2, CmbJobTask->itemText(k));
    cella(3, dettaglio);
}

// ---- the switches

void FrmProgOrCatene::WwSelfingShow()
{
    const PaskSelfingRec& s = StatoProgOr(Stato()).WwSelfing;
    ChkTaskEnable->setChecked(s.ProgOrario != 0);
    ChkPreavvisoEnable->setChecked(s.Preavviso != 0);
    CmbPreavvisoTime->setEnabled(s.Preavviso != 0);
    // One number holds both the switch and its value: 0 means off and leaves the list empty, 10
    // ticks the box and selects 10. A value that is not in the list selects nothing.
    CmbPreavvisoTime->setCurrentIndex(s.Preavviso != 0 ? CmbPreavvisoTime->findText(QString::number(s.Preavviso)) : -1);
}

void FrmProgOrCatene::ChkPreavvisoEnable_Click()
{
    if (!WwReady) return;
    // The value is dropped on both ticking and unticking, so the user has to choose one again
    // after switching on.
    CmbPreavvisoTime->setCurrentIndex(-1);
    CmbPreavvisoTime->setEnabled(ChkPreavvisoEnable->isChecked());
}

void FrmProgOrCatene::WwSelfingGet()
{
    PaskSelfingRec& s = StatoProgOr(Stato()).WwSelfing;
    s.ProgOrario = ChkTaskEnable->isChecked() ? 1 : 0;
    // A ticked box without a chosen value is stored as 0, the same as off; ticked with 20 selected
    // it is stored as 20.
    s.Preavviso = ChkPreavvisoEnable->isChecked() && CmbPreavvisoTime->currentIndex() >= 0
                      ? qint16(CmbPreavvisoTime->currentText().toInt())
                      : qint16(0);
}

// ---- save

// A failed write says so and keeps the edits on screen; it logs no save.
void FrmProgOrCatene::Salva()
{
    // Saving writes the whole week and every job, so after an incomplete load it would replace
    // stored data with values that were never read.
    if (!Verifica_DatiLetti()) return;
    const ImpiantoScelto& impianto = Impianto();
    auto& st = StatoProgOr(Stato());
    bool ok = true;
    {
        // The block limits the life of this object to the write itself, so it is gone before the
        // outcome is reported.
        TrasferimentoFinestra occupato(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        PMessaggi->setText(T(728));
        // The week and switches exist only in their widgets until this point and must be collected
        // before the write; confirmed jobs are already in the image.
        if (parte_.interruttori) WwSelfingGet();
        WwGetWeek();
        // A null pointer stands for a family without the switches, whose hidden boxes hold nothing
        // to store.
        ok = PaskDbProgOrSave(impianto.strCodiceImp, ImmaginiProgOr(Stato()), parte_.interruttori ? &st.WwSelfing : nullptr,
                              st.WwWeek, st.WwJobAll);
        QApplication::restoreOverrideCursor();
    }
    if (!ok) {
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(1026));
        return;
    }
    // Reached only after a successful write; the state is then read again from storage, which also
    // renews the load outcome that the next save checks.
    MemOperazione_Impianto(74, 629, impianto.strIdCliente, impianto.strCodiceImpLog);
    WwLoad();
    Suona_Beep(0);
    PMessaggi->setText(Leggi_Dizionario(430));
}

// ---- transfers

void FrmProgOrCatene::Inizio_Carico()
{
    ProgressBar1->setVisible(true);
    // The periodic status poll is stopped before the transfer steps begin.
    Ferma_PollStato();
    Passo_Progress(0.5);
}

void FrmProgOrCatene::Inizio_Scarico()
{
    ProgressBar1->setVisible(true);
    // Must be set before the first step, because Passo_Progress reads the coefficient each time it
    // is called.
    StatoSequenza().dblCoeffProgress = 0.5;
    Ferma_PollStato();
    Passo_Progress(0.5);
}

// Runs the upload and returns true on failure, not on success. After a failure the outcome is
// recorded, and neither the stamp nor the window's data is renewed.
bool FrmProgOrCatene::Passi_Carico()
{
    const auto& s = Sessione();
    const QString& codice = Impianto().strCodiceImp;
    const EsitoProgOrPask e = Passi_CaricoProgOrPask(codice, parte_.perCatena, [this] { Passo_Progress(0.5); });
    if (!e.ok) {
        Imposta_RispCarico(e.esito);
        return true;
    }
    // The upload's stamp, with its time, in the registry column the stamp labels read.
    Imposta_DataCarico({});
    // The date was emptied just above, so a stamp that cannot be written leaves it blank. The
    // error is logged and the upload goes on, since the data has already arrived.
    try {
        Imposta_DataCarico(codec::frame::Timbra_Carico(codice, QStringLiteral("UpComandi")));
    } catch (const std::exception& ex) {
        Scrivi_LogErrore(QStringLiteral("FrmProgOrCatene.MnuCarica_Click"), ex);
    }
    // Load first, then show: WwShowTab draws from the state that WwLoad fills.
    WwLoad();
    WwShowTab();
    Passo_Progress(0.5);
    return s.booErroreTrasf;
}

bool FrmProgOrCatene::Passi_Scarico()
{
    const EsitoProgOrPask e = Passi_ScaricoProgOrPask(Impianto().strCodiceImp, parte_.perCatena, [this] { Passo_Progress(0.5); });
    // As in Passi_Carico, true reports a failure; here it also skips the waits that give the panel
    // time to store.
    if (!e.ok) return true;
    // The panel stores the programme before it is read back.
    PMessaggi->setText(Leggi_Dizionario(121));
    Attendi_Secondi(2);
    PMessaggi->setText(Leggi_Dizionario(502));
    Attendi_Secondi(2);
    return false;
}

void FrmProgOrCatene::Fine_Carico()
{
    // The family's closing hook is optional, so it is tested before the call. Its flag is false
    // after an upload and true only after a download that succeeded.
    if (parte_.fine) parte_.fine(Impianto(), false);
    Attendi_Secondi(1);
    Azzera_Progress();
}

void FrmProgOrCatene::Fine_Scarico(bool fallito)
{
    if (parte_.fine) parte_.fine(Impianto(), !fallito);
    // After a success the bar and the halved coefficient are left in place; Fine_Carico is the
    // step that resets them.
    if (fallito) Azzera_Progress();
}

// ---- printout

// The programme as the window holds it: the week as last loaded or saved, the jobs with the edits confirmed
// in the editor. The fields of a job line stand at their own columns.
void FrmProgOrCatene::MnuStampaPG_Click()
{
    registro::Esegui_Stampa(this, QStringLiteral("FrmProgOrCatene.MnuStampaPG_Click"), [this] {
        const auto& st = StatoProgOr(Stato());
        stampe::Documento doc = stampe::Nuovo_Report(Impianto(), QString(), T(629).toUpper());
        // The widest day name and task name are measured first, so that the columns after them
        // clear the longest text in the current language.
        int lungo = 0, lungoTask = 0;
        for (QLabel* l : lblWeekDay) lungo = std::max<int>(lungo, int(l->text().size()));
        for (int k = 0; k < CmbJobTask->count(); ++k) lungoTask = std::max<int>(lungoTask, int(CmbJobTask->itemText(k).size()));
        // Ten columns of margin, the longest day name and five of gap: a longest name of 9
        // characters puts the chain at column 24.
        const int colonnaCatena = lungo + 15;
        for (int d = 0; d < 7; ++d) {
            doc.tab(kColonnaJob);
            doc.text(lblWeekDay[size_t(d)]->text());
            const qint16 w = st.WwWeek.value(d, -1);
            if (w >= 0 && w < st.WwChain) {
                doc.tab(colonnaCatena);
                // The name is picked by the stored index and not by the current choice in the box,
                // so a day changed but not yet saved prints its old chain.
                doc.text(cbxWeekDay[size_t(d)]->itemText(w));
            }
            doc.endLine();
        }
        // Number, time, task and detail, in the order of the WwJobText fields. With a longest task
        // name of 20 they stand at columns 10, 15, 23 and 45.
        const int colonne[] = {kColonnaJob, kColonnaJob + 5, kColonnaJob + 13, kColonnaJob + 15 + lungoTask};
        for (qint16 c = 0; c < st.WwChain; ++c) {
            doc.endLine();
            doc.tab(kColonnaJob);
            doc.text(SSTab1->tabText(1) + QLatin1Char(' ') + OptChain[size_t(c)]->text());
            doc.endLine();
            for (qint16 j = 1; j <= st.WwJobSel; ++j) {
                const QStringList campi = WwJobText(c, j).split(QLatin1Char('\t'));
                for (int k = 0; k < 4 && k < campi.size(); ++k) {
                    // An empty field is skipped without moving the others, since each one goes to
                    // its own column; an empty job prints just its number.
                    if (campi[k].isEmpty()) continue;
                    doc.tab(colonne[k]);
                    doc.text(campi[k]);
                }
                doc.endLine();
            }
        }
        return std::vector<stampe::Documento>{std::move(doc)};
    });
}
