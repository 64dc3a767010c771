/*
 * Shows a plant's input and output records on two tabs, with a grid and a detail panel each, and
 * lets the user edit, save and transfer them. Records are read from storage into the shared image
 * held by ImmaginiPask, and widget handlers write straight into that image, set a changed flag for
 * their page and refresh the grid cells concerned. Saving writes the image back to storage.
 * booEventsOn is switched off while code fills widgets, and the handlers leave at once while it is
 * off. Transfers work on the page on show and run from Inizio, through Passi, to Mostra or Fine.
 */
#include "families/pask/windows/FrmUnitaCPask.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "families/pask/SequenzePask.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/codecs/BloccoPask.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/windows/CaselleAreePask.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "programming/Didascalie.h"
#include "programming/StoreSettori.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmUnitaCPask);

namespace {

using testo_dizionario::T;
constexpr int kTestoSlotPieni = 828;
// The all-areas boxes and the program frame: text 784 reads "buzzer", and the program frame's caption is a
// word of the language chosen.
constexpr int kTestoTutteAree = 171, kTestoProgrammi = 187;  // a program ticked with every slot of the output taken
// Passed as the seconds argument of each command in both transfer directions.
constexpr int kSecondiUnitaC = 35;
constexpr double kLimiteNomeAreaUnitaC = 1550.0 / 15.0;  // 1550 twips in pixels

// The output program boxes: code, kind and the output types that offer them.
enum class Genere { Combinabile, ConAree, SenzaAree, Mai };
// The position of an entry in the table below is the index of its check box, while codice is the
// value kept in the record's slots. The two differ, so code must translate between them: box 3
// stores 16, for example.
struct ProgrammaUscita {
    qint16 codice;
    Genere genere;
    bool tipo1, tipo2, soloPasq;
};
// Row 13 is a placeholder with code 0, the same value that marks an empty slot. Its box is hidden,
// Abilita_ProgOut skips it, and Visualizza_Uscita ignores slots of 0 or less so that an empty slot
// cannot tick it. Reordering rows breaks the box numbers written out in ChkOutProg_Click.
constexpr ProgrammaUscita kProgrammi[16] = {
    {1, Genere::Combinabile, true, true, false},  {2, Genere::Combinabile, true, true, false},
    {3, Genere::Combinabile, true, true, false},  {16, Genere::Combinabile, true, true, false},
    {9, Genere::Combinabile, true, true, false},  {8, Genere::Combinabile, false, true, false},
    {14, Genere::Combinabile, true, true, false}, {7, Genere::Combinabile, true, true, false},
    {11, Genere::ConAree, false, true, false},    {10, Genere::ConAree, false, true, false},
    {13, Genere::SenzaAree, false, true, false},  {12, Genere::SenzaAree, false, true, false},
    {15, Genere::Combinabile, true, false, false}, {0, Genere::Mai, false, false, false},
    {18, Genere::ConAree, false, true, true},     {19, Genere::SenzaAree, false, true, true},
};

// The argument is the box index, not the program code. Boxes 1, 2 and 3 share the base text 480
// and differ in the suffix, and box 15 takes the default branch.
QString Didascalia_Programma(int k)
{
    switch (k) {
    case 0: return T(376);
    case 1: return T(480) + QStringLiteral(" 24H");
    case 2: return T(480) + QStringLiteral(" On");
    case 3: return T(480) + QLatin1Char(' ') + T(972);
    case 4: return T(451);
    case 5: return T(450);
    case 6: return T(270);
    case 7: return T(354);
    case 8: return T(355);
    case 9: return T(357);
    case 10: return Leggi_Dizionario(1049);
    case 11: return T(359);
    case 12: return Leggi_Dizionario(1005);
    case 13: return T(452);
    case 14: return T(580);
    default: return T(359) + QLatin1Char(' ') + T(46);
    }
}

QTableWidget* grigliaUnitaC(QWidget* padre, const char* nome, const QStringList& titoli)
{
    QTableWidget* g = Griglia_Pask(padre, nome, {800, 2200, 2200, 1600, 3500});
    g->setHorizontalHeaderLabels(titoli);
    // Every column and its heading show whole beside the detail panel: the grid is as wide as its columns.
    g->setMinimumWidth(g->horizontalHeader()->length() + 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width());
    return g;
}

void RiempiUnitaC(QTableWidget* g, const QStringList& righe) { Riempi_GrigliaPask(g, righe); }

// The object name is set on every box made here, so that it can be looked up by name like the
// other widgets of the window.
QCheckBox* casella(QWidget* padre, const QString& nome, const QString& testo)
{
    auto* c = new QCheckBox(testo, padre);
    c->setObjectName(nome);
    return c;
}

// A double click on a name box empties it, as a typed change would.
class SvuotaDoppioClic : public QObject {
public:
    using QObject::QObject;
    // Works on any QLineEdit it is installed on, and lets other events and other objects through
    // untouched.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick)
            if (auto* l = qobject_cast<QLineEdit*>(o)) {
                l->clear();
                // QLineEdit::clear does not emit textEdited, which Qt keeps for changes made by
                // the user. Without this emit the name handlers would not run, and the record
                // would keep its old name under an empty box.
                emit l->textEdited(QString());
                // Consuming the event keeps the line edit from applying its own double click
                // behaviour, which selects a word.
                return true;
            }
        return false;
    }
};

// Read afresh at each call, so the area texts follow the value the archive state holds at that
// moment.
qint16 Aree_InUsoUnitaC(StatoImpianto& s) { return StatoArchivi(s).intMaxSettori; }

}  // namespace

// Builds both pages first, then reads the images, because the area names come from the image and
// are written onto boxes that must already exist. No record is selected here: both detail panels
// start hidden and appear on a row's click.
FrmUnitaCPask::FrmUnitaCPask()
    : FinestraPask(QStringLiteral("FrmUnitaCPask"), 100)
{
    auto* versione = new QHBoxLayout;
    auto* l26 = new QLabel(T(5), this);
    l26->setObjectName(QStringLiteral("Label26"));
    LblVers = new QLabel(this);
    LblVers->setObjectName(QStringLiteral("LblVers"));
    versione->addWidget(l26);
    versione->addWidget(LblVers);
    versione->addStretch(1);
    auto* l17 = new QLabel(T(180), this);
    l17->setObjectName(QStringLiteral("Label17"));
    auto* l18 = new QLabel(T(181), this);
    l18->setObjectName(QStringLiteral("Label18"));
    versione->addWidget(l17);
    versione->addWidget(LblUCD);
    versione->addWidget(l18);
    versione->addWidget(LblUSD);
    Contenuto()->addLayout(versione);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Contenuto()->addWidget(SSTab1, 1);
    // One filter serves both name boxes. It is a child of the window, which deletes it.
    auto* svuota = new SvuotaDoppioClic(this);

    // Inputs: the grid and the panel of the selected input.
    {
        auto* pagina = new QWidget(SSTab1);
        auto* l = new QHBoxLayout(pagina);
        GridIng = grigliaUnitaC(pagina, "GridIng", {Leggi_Dizionario(267), T(269), T(567), T(24), T(327)});
        l->addWidget(GridIng, 3);
        PctInpProps = new QGroupBox(pagina);
        Dichiara_Modifica({PctInpProps});
        PctInpProps->setObjectName(QStringLiteral("PctInpProps"));
        auto* p = new QGridLayout(PctInpProps);
        LblInpCode = new QLabel(PctInpProps);
        LblInpCode->setObjectName(QStringLiteral("LblInpCode"));
        p->addWidget(LblInpCode, 0, 0, 1, 2);
        auto* lDesc = new QLabel(Leggi_Dizionario(24), PctInpProps);
        lDesc->setObjectName(QStringLiteral("LblInpDesc"));
        TxtInpDesc = new QLineEdit(PctInpProps);
        TxtInpDesc->setObjectName(QStringLiteral("TxtInpDesc"));
        Limita_Nome(TxtInpDesc, 10, true);
        TxtInpDesc->installEventFilter(svuota);
        p->addWidget(lDesc, 1, 0);
        p->addWidget(TxtInpDesc, 1, 1);
        auto* lProg = new QLabel(Leggi_Dizionario(544), PctInpProps);
        lProg->setObjectName(QStringLiteral("LblInpProg"));
        CmbInpProg = new QComboBox(PctInpProps);
        CmbInpProg->setObjectName(QStringLiteral("CmbInpProg"));
        p->addWidget(lProg, 2, 0);
        p->addWidget(CmbInpProg, 2, 1);
        ChkInpEsc = casella(PctInpProps, QStringLiteral("ChkInpEsc"), Leggi_Dizionario(576));
        ChkInpGong = casella(PctInpProps, QStringLiteral("ChkInpGong"), Leggi_Dizionario(270));
        p->addWidget(ChkInpEsc, 3, 0);
        p->addWidget(ChkInpGong, 3, 1);
        FraInpArea = new QGroupBox(Leggi_Dizionario(271), PctInpProps);
        FraInpArea->setObjectName(QStringLiteral("FraInpArea"));
        auto* a = new QGridLayout(FraInpArea);
        ChkInpAreaAll = casella(FraInpArea, QStringLiteral("ChkInpAreaAll"), T(kTestoTutteAree));
        a->addWidget(ChkInpAreaAll, 0, 0, 1, 2);
        // Boxes count from 0 and their captions from 1. The names of the areas may replace these
        // numbers at the end of the constructor.
        for (int k = 0; k < 8; ++k) {
            ChkInpAreaSel[size_t(k)] = casella(FraInpArea, QStringLiteral("ChkInpAreaSel_%1").arg(k), QString::number(k + 1));
            a->addWidget(ChkInpAreaSel[size_t(k)], 1 + k / 2, k % 2);
            // The boxes use clicked rather than toggled, because setChecked does not emit clicked.
            // Ticks set by code therefore do not come back here as edits.
            connect(ChkInpAreaSel[size_t(k)], &QCheckBox::clicked, this, [this] { ChkInpAreaSel_Click(); });
        }
        p->addWidget(FraInpArea, 4, 0, 1, 2);
        p->setRowStretch(5, 1);
        l->addWidget(PctInpProps, 2);
        PctInpProps->setVisible(false);
        SSTab1->addTab(pagina, Leggi_Dizionario(186));
        // The activated signal reports a choice made by the user, even of the entry already
        // selected. Filling the list or setting its index from code does not raise it.
        connect(CmbInpProg, &QComboBox::activated, this, [this] { CmbInpProg_Click(); });
        connect(ChkInpEsc, &QCheckBox::clicked, this, [this] { ChkInpOpzione_Click(); });
        connect(ChkInpGong, &QCheckBox::clicked, this, [this] { ChkInpOpzione_Click(); });
        connect(ChkInpAreaAll, &QCheckBox::clicked, this, [this] { ChkInpAreaAll_Click(); });
        connect(TxtInpDesc, &QLineEdit::textEdited, this, [this] { TxtInpDesc_Change(); });
        // The current row becomes the record index, so the grid's rows must stay in the order of
        // the image. With no current row the index is -1, and Visualizza_Ingresso then leaves the
        // panel hidden.
        const auto scegli = [this] {
            intInpSel = qint16(GridIng->currentRow());
            Visualizza_Ingresso(true);
        };
        connect(GridIng, &QTableWidget::cellClicked, this, scegli);
        connect(GridIng, &QTableWidget::cellActivated, this, scegli);
        connect(GridIng, &QTableWidget::cellDoubleClicked, this, [this] { PctInpProps->setVisible(false); });
    }
    // Outputs.
    {
        auto* pagina = new QWidget(SSTab1);
        auto* l = new QHBoxLayout(pagina);
        GridOut = grigliaUnitaC(pagina, "GridOut", {T(613), T(269), T(567), T(24), T(327)});
        l->addWidget(GridOut, 3);
        PctOutProps = new QGroupBox(pagina);
        Dichiara_Modifica({PctOutProps});
        PctOutProps->setObjectName(QStringLiteral("PctOutProps"));
        auto* p = new QGridLayout(PctOutProps);
        LblOutCode = new QLabel(PctOutProps);
        LblOutCode->setObjectName(QStringLiteral("LblOutCode"));
        p->addWidget(LblOutCode, 0, 0, 1, 2);
        auto* lDesc = new QLabel(Leggi_Dizionario(24), PctOutProps);
        lDesc->setObjectName(QStringLiteral("LblOutDesc"));
        TxtOutDesc = new QLineEdit(PctOutProps);
        TxtOutDesc->setObjectName(QStringLiteral("TxtOutDesc"));
        Limita_Nome(TxtOutDesc, 10, true);
        TxtOutDesc->installEventFilter(svuota);
        p->addWidget(lDesc, 1, 0);
        p->addWidget(TxtOutDesc, 1, 1);
        FraOutProg = new QGroupBox(T(kTestoProgrammi), PctOutProps);
        FraOutProg->setObjectName(QStringLiteral("FraOutProg"));
        auto* g = new QGridLayout(FraOutProg);
        for (int k = 0; k < 16; ++k) {
            auto* c = casella(FraOutProg, QStringLiteral("ChkOutProg_%1").arg(k), Didascalia_Programma(k));
            ChkOutProg[size_t(k)] = c;
            g->addWidget(c, k / 2, k % 2);
            connect(c, &QCheckBox::clicked, this, [this, k] { ChkOutProg_Click(k); });
        }
        // The box is created all the same, so that ChkOutProg has no null entry and loops over all
        // 16 can call it without a check.
        ChkOutProg[13]->setVisible(false);
        p->addWidget(FraOutProg, 2, 0, 1, 2);
        FraOutArea = new QGroupBox(Leggi_Dizionario(326), PctOutProps);
        FraOutArea->setObjectName(QStringLiteral("FraOutArea"));
        auto* a = new QGridLayout(FraOutArea);
        ChkOutAreaAll = casella(FraOutArea, QStringLiteral("ChkOutAreaAll"), T(kTestoTutteAree));
        a->addWidget(ChkOutAreaAll, 0, 0, 1, 4);
        for (int k = 0; k < 8; ++k) {
            ChkOutAreaSel[size_t(k)] = casella(FraOutArea, QStringLiteral("ChkOutAreaSel_%1").arg(k), QString::number(k + 1));
            a->addWidget(ChkOutAreaSel[size_t(k)], 1 + k / 4, k % 4);
            connect(ChkOutAreaSel[size_t(k)], &QCheckBox::clicked, this, [this] { ChkOutAreaSel_Click(); });
        }
        p->addWidget(FraOutArea, 3, 0, 1, 2);
        FraOutService = new QGroupBox(Leggi_Dizionario(1049), PctOutProps);
        FraOutService->setObjectName(QStringLiteral("FraOutService"));
        auto* s = new QVBoxLayout(FraOutService);
        for (int k = 0; k < 2; ++k) {
            auto* o = new QRadioButton(Leggi_Dizionario(k == 0 ? 307 : 306), FraOutService);
            o->setObjectName(QStringLiteral("OptOutService_%1").arg(k));
            // With automatic exclusion on, Qt would not let the user switch off the checked
            // button. Turning it off allows neither to be set, which OptOutService_Click stores as
            // 0, and the handler below takes over keeping the two apart.
            o->setAutoExclusive(false);
            s->addWidget(o);
            OptOutService[size_t(k)] = o;
            connect(o, &QRadioButton::clicked, this, [this, k] {
                // One of the two at most.
                if (OptOutService[size_t(k)]->isChecked()) OptOutService[size_t(1 - k)]->setChecked(false);
                // Runs after the other button has been cleared, since it works out the stored
                // value from the state of both.
                OptOutService_Click();
            });
        }
        p->addWidget(FraOutService, 4, 0);
        FraOutStato = new QGroupBox(Leggi_Dizionario(1005), PctOutProps);
        FraOutStato->setObjectName(QStringLiteral("FraOutStato"));
        auto* st = new QHBoxLayout(FraOutStato);
        auto* lLivello = new QLabel(Leggi_Dizionario(3), FraOutStato);
        lLivello->setObjectName(QStringLiteral("LblOutStatoLevel"));
        CmbOutStatoLevel = new QComboBox(FraOutStato);
        CmbOutStatoLevel->setObjectName(QStringLiteral("CmbOutStatoLevel"));
        CmbOutStatoLevel->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        st->addWidget(lLivello);
        st->addWidget(CmbOutStatoLevel);
        p->addWidget(FraOutStato, 4, 1);
        p->setRowStretch(5, 1);
        l->addWidget(PctOutProps, 2);
        PctOutProps->setVisible(false);
        SSTab1->addTab(pagina, T(187));
        connect(CmbOutStatoLevel, &QComboBox::activated, this, [this] { CmbOutStatoLevel_Click(); });
        connect(ChkOutAreaAll, &QCheckBox::clicked, this, [this] { ChkOutAreaAll_Click(); });
        connect(TxtOutDesc, &QLineEdit::textEdited, this, [this] { TxtOutDesc_Change(); });
        // The same pattern as for the inputs: the row number is the index into the output records,
        // and -1 leaves the panel hidden.
        const auto scegli = [this] {
            intOutSel = qint16(GridOut->currentRow());
            Visualizza_Uscita();
        };
        connect(GridOut, &QTableWidget::cellClicked, this, scegli);
        connect(GridOut, &QTableWidget::cellActivated, this, scegli);
        connect(GridOut, &QTableWidget::cellDoubleClicked, this, [this] { PctOutProps->setVisible(false); });
    }

    CmdSalva = new QPushButton(T(74), this);
    CmdSalva->setObjectName(QStringLiteral("CmdSalva"));
    // Inserting at count minus one puts the button just before the last item of the row.
    RigaPulsanti()->insertWidget(RigaPulsanti()->count() - 1, CmdSalva);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
    // Qt has already changed the current index when this runs, so Pagina() gives the new page. The
    // question about saving depends on the changed flags and not on the page, so edits of the page
    // just left are still covered.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        // Form_Activate refreshes the page by itself with events off, and a tab change made
        // meanwhile must not ask or refresh a second time.
        if (!booEventsOn) return;
        Chiedi_Salvataggio();
        intPagina() = qint16(tab + 1);
        Aggiorna_Pagina();
    });

    Imposta_Menu();
    PMessaggi->setText(Testo_Riposo());
    const qint16 nomiAree = PaskDbAreaGetImage(Impianto().strCodiceImp, ImmaginiPask(Stato())).value_or(0);  // unreadable: numbers only
    Carica_Immagini();
    // The area names, cut to what the boxes show; the areas the image does not hold keep their numbers.
    const auto& aree = ImmaginiPask(Stato()).aPaskArea;
    // Three limits apply together: areas in use, areas read from storage, and the eight boxes
    // there are. With 5 in use and 3 read, boxes 1 to 3 get names, while 4 and 5 keep their
    // numbers.
    for (int i = 0; i < qMin<int>(qMin<int>(Aree_InUsoUnitaC(Stato()), nomiAree), 8); ++i)
        for (QCheckBox* c : {ChkInpAreaSel[size_t(i)], ChkOutAreaSel[size_t(i)]}) {
            const QFontMetrics fm(c->font());
            // Text is measured in the box's own font, so the cut follows the font in use. The
            // limit is 1550 / 15, about 103 pixels, and the box's present number is passed in
            // along with the name.
            const QString nome = Adatta_Didascalia(c->text(), kLimiteNomeAreaUnitaC, aree[size_t(i)].Nomina,
                                                   [&fm](const QString& t) { return double(fm.horizontalAdvance(t)); });
            if (!nome.isEmpty()) c->setText(nome);
        }
    // intPagina() counts from 1 and tabs from 0. The bounds keep a value from elsewhere on a real
    // tab: 0 gives the first tab, 2 and 3 both give the second.
    SSTab1->setCurrentIndex(qBound(0, intPagina() - 1, 1));
    // Wide enough from the start for a grid beside its detail panel: a row's click does not widen it.
    resize(std::max(width(), 1100), height());
}

// Pages count from 1, as in the menu entries and intPagina(). Whatever is not the second tab
// counts as page 1.
int FrmUnitaCPask::Pagina() const { return SSTab1->currentIndex() == 1 ? 2 : 1; }

void FrmUnitaCPask::Form_Activate()
{
    // Off across the base class's activation and the refill, so that a signal raised by either is
    // not taken for a user's action.
    booEventsOn = false;
    FinestraPask::Form_Activate();
    Aggiorna_Pagina();
    booEventsOn = true;
}

// Reads both images again from storage, which replaces unsaved edits in them. Salva therefore
// calls it after both writes have succeeded.
void FrmUnitaCPask::Carica_Immagini() { Carica_Pagine(true, true); }

// A page not asked for keeps its image, its count and its read flag from the last time.
// Mostra_Carico relies on this to reload one page without touching edits pending on the other.
void FrmUnitaCPask::Carica_Pagine(bool ingressi, bool uscite)
{
    const QString& codice = Impianto().strCodiceImp;
    LblVers->setText(PaskDbPlantGetRelease(codice));
    Imposta_LineaBus(QStringLiteral("0"));
    if (ingressi) {
        const std::optional<qint16> n = PaskDbInputGetImage(codice, ImmaginiPask(Stato()), 0, 0);
        // A failed read gives a count of 0, which empties the grid and makes GuardiaIng refuse
        // edits. The separate flag tells this failure apart from a plant that really has no
        // inputs.
        intInpNum = n.value_or(0);
        ingressiLetti_ = n.has_value();
    }
    if (uscite) {
        const std::optional<qint16> n = PaskDbOutputGetImage(codice, ImmaginiPask(Stato()), 0, 0);
        intOutNum = n.value_or(0);
        usciteLette_ = n.has_value();
    }
    // Save writes both images back: an image that could not be read is never written as empty.
    Esito_Caricamento(ingressiLetti_ && usciteLette_);
}

// Refreshes the menu ticks, dates and grid of the page on show, from the image in memory and
// without reading the records again. Callers pass false for messaggio when the status line holds a
// text that must remain.
void FrmUnitaCPask::Aggiorna_Pagina(bool messaggio)
{
    for (int i = 1; i <= 2; ++i)
        if (QAction* v = Voce(this, QStringLiteral("MnuProgCentrale_%1").arg(i))) {
            v->setCheckable(true);
            // Both entries are set each time, so the one of the page just left loses its tick.
            v->setChecked(i == Pagina());
        }
    if (messaggio) PMessaggi->setText(Testo_Riposo());
    const EtichetteDatePask d =
        PaskPlantShowDate(Impianto().strCodiceImp, Pagina() == 1 ? QStringLiteral("Zone") : QStringLiteral("Uscite"), 0);
    LblUCD->setText(d.LblUCD);
    LblUSD->setText(d.LblUSD);
    if (Pagina() == 1)
        Riempi_GrigliaIng();
    else
        Riempi_GrigliaOut();
}

void FrmUnitaCPask::Riempi_GrigliaIng() { RiempiUnitaC(GridIng, PaskInputLoadListImage(ImmaginiPask(Stato()), intInpNum, Aree_InUsoUnitaC(Stato()))); }
void FrmUnitaCPask::Riempi_GrigliaOut() { RiempiUnitaC(GridOut, PaskOutputLoadListImage(ImmaginiPask(Stato()), intOutNum, Aree_InUsoUnitaC(Stato()))); }

// Entries 1 and 2 of this menu stand for the tabs of this very window. Changing the tab index
// raises currentChanged, whose handler asks about unsaved edits and refreshes. Choosing the page
// already on show does nothing, and other entries go to the base class.
void FrmUnitaCPask::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (matrice == QLatin1String("MnuProgCentrale") && (indice == 1 || indice == 2)) {
        if (indice != Pagina()) SSTab1->setCurrentIndex(indice - 1);
        return;
    }
    FinestraPask::MenuImpianto_Click(matrice, indice);
}

// Covers both pages at once, whichever is on show. It is called when the tab changes and when the
// window is left.
void FrmUnitaCPask::Chiedi_Salvataggio()
{
    if (!booInpChanged && !booOutChanged) return;
    // The order of the tests matters: without the right to save, or with data that could not be
    // read, the question is not shown at all. An answer of -1 means save, and any other clears
    // both flags so that nothing is written.
    if (!Permesso(Diritto::Salva) || !Dati_Letti() || Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(198)) != -1) {
        booInpChanged = booOutChanged = false;
        return;
    }
    if (booInpChanged) Salva_Ingressi();
    if (booOutChanged) Salva_Uscite();
}

void FrmUnitaCPask::Salva()
{
    // Nothing is written while the session is busy.
    if (Sessione().booOccupato) return;
    // Both results are stored before they are tested. Joining the calls with && would skip the
    // outputs whenever the inputs failed.
    const bool ing = Salva_Ingressi();
    const bool out = Salva_Uscite();
    // After a partial failure the images are not read again, as that would overwrite the edits
    // that did not reach storage.
    if (ing && out) Carica_Immagini();
}

// The helper receives the page's changed flag and the write as a function. The inputs and outputs
// have separate flags, so each page can be saved without the other.
bool FrmUnitaCPask::Salva_Ingressi()
{
    return Salva_ImmaginePask(this, booInpChanged, 100, [this] { return PaskDbInputEditImage(Impianto().strCodiceImp, ImmaginiPask(Stato()), 0, 0, true); });
}

bool FrmUnitaCPask::Salva_Uscite()
{
    return Salva_ImmaginePask(this, booOutChanged, 100, [this] { return PaskDbOutputEditImage(Impianto().strCodiceImp, ImmaginiPask(Stato()), 0, 0, true); });
}

void FrmUnitaCPask::CmdEsci_Click()
{
    Chiedi_Salvataggio();
    FinestraPask::CmdEsci_Click();
}

// ---- inputs

bool FrmUnitaCPask::GuardiaIng() const { return booEventsOn && intInpSel >= 0 && intInpSel < qMin<int>(intInpNum, 4); }

// First brings the panel back to an empty, hidden state, then fills it if the selection points at
// a record. An index that is out of range therefore leaves no values of the previous input behind.
void FrmUnitaCPask::Visualizza_Ingresso(bool mostra)
{
    // The flag is a plain switch and not a counter: the end of this method turns it on whatever it
    // was before. A caller that needs events off must turn them off again afterwards.
    booEventsOn = false;
    lstInpProg_.clear();
    CmbInpProg->clear();
    TxtInpDesc->clear();
    ChkInpEsc->setChecked(false);
    ChkInpGong->setChecked(false);
    Visualizza_SettoriIng(false, QString());
    PctInpProps->setVisible(false);
    // The count read from storage is capped at 4, so indexes into the records run from 0 to 3.
    // GuardiaIng applies the same limit to edits.
    if (mostra && intInpNum > 0 && intInpSel >= 0 && intInpSel < qMin<int>(intInpNum, 4)) {
        PaskInputRec& in = ImmaginiPask(Stato()).aPaskInput[size_t(intInpSel)];
        LblInpCode->setText(Leggi_Dizionario(267) + QLatin1Char(' ') + QString::number(in.InpIndex) + QStringLiteral(" : ") + in.InpCode);
        const CodiciTestiPask p = PaskLoadListInpProg(in.DevClass, in.DevType, in.InpType, in.AuxType, Impianto().intFamiglia);
        // Kept beside the combo box because the list shows texts while the record stores codes.
        // Entry i of this list must match entry i of the box.
        lstInpProg_ = p.codici;
        CmbInpProg->addItems(p.testi);
        // A stored program missing from the list gives -1, which leaves the box without a
        // selection and skips the option rules below. The record itself is not changed.
        CmbInpProg->setCurrentIndex(int(lstInpProg_.indexOf(in.InpProg)));
        if (CmbInpProg->currentIndex() >= 0) Abilita_OpzioniIng(in.InpProg, false);
        TxtInpDesc->setText(Nome_Visibile(in.InpDesc));
        // These ticks must come after Abilita_OpzioniIng, which clears both boxes. In the reverse
        // order the stored options would show as off.
        ChkInpEsc->setChecked(in.WorkSwitch == 1);
        ChkInpGong->setChecked(in.Gong == 1);
        Visualizza_SettoriIng(true, in.Settori);
        PctInpProps->setVisible(true);
        PctInpProps->raise();
    }
    booEventsOn = true;
}

// Decides which option boxes the program allows, and leaves both unticked for the caller to set.
// Programs 1 and 2 allow both; program 12 on an input of class 1 and type 2 allows neither; the
// remaining cases allow ChkInpEsc alone.
void FrmUnitaCPask::Abilita_OpzioniIng(qint16 programma, bool modifica)
{
    ChkInpEsc->setChecked(false);
    ChkInpGong->setChecked(false);
    // The bounds keep the index within the four records even with a selection of -1, since this
    // method does no check of its own.
    PaskInputRec& in = ImmaginiPask(Stato()).aPaskInput[size_t(qBound<int>(0, intInpSel, 3))];
    if (programma == 1 || programma == 2) {
        ChkInpEsc->setEnabled(true);
        ChkInpGong->setEnabled(true);
    } else if (programma == 12 && in.DevClass == 1 && in.DevType == 2) {
        ChkInpEsc->setEnabled(false);
        ChkInpGong->setEnabled(false);
        // Only a program chosen here changes the record: merely showing it must not, or the next Save would.
        if (modifica) {
            in.WorkSwitch = 0;
            in.Gong = 0;
        }
    } else {
        ChkInpEsc->setEnabled(true);
        ChkInpGong->setEnabled(false);
    }
}

// tipo is the number of the grid column to refresh. Column 2 receives the stored area string and
// turns it into readable text, while column 4 ignores testo and reads the image, so the record
// must be updated before the call.
void FrmUnitaCPask::Aggiorna_CellaIng(int tipo, const QString& testo)
{
    // With no current row the first one is used. A cell without an item is skipped.
    const int r = qMax(0, GridIng->currentRow());
    const auto cella = [&](int c, const QString& t) {
        if (QTableWidgetItem* i = GridIng->item(r, c)) i->setText(t);
    };
    switch (tipo) {
    case 1: cella(1, testo); break;
    case 2: cella(2, PaskAreaText(testo, Aree_InUsoUnitaC(Stato()))); break;
    case 3: cella(3, testo); break;
    case 4: cella(4, PaskInputOptionText(ImmaginiPask(Stato()), intInpSel)); break;
    default: break;
    }
}

// Stores the code at the chosen position, then resets the options to what the new program allows.
// For program 1 both boxes open, ChkInpEsc is ticked and ChkInpGong is not, so WorkSwitch becomes
// 1 and Gong 0.
void FrmUnitaCPask::CmbInpProg_Click()
{
    if (!GuardiaIng()) return;
    booEventsOn = false;
    PaskInputRec& in = ImmaginiPask(Stato()).aPaskInput[size_t(intInpSel)];
    const int i = CmbInpProg->currentIndex();
    if (i >= 0 && i < lstInpProg_.size()) {
        in.InpProg = lstInpProg_[i];
        Aggiorna_CellaIng(1, CmbInpProg->currentText());
        Abilita_OpzioniIng(in.InpProg, true);
        booInpChanged = true;
        // The option starts ticked wherever the program allows it and unticked where the box is
        // disabled.
        ChkInpEsc->setChecked(ChkInpEsc->isEnabled());
    }
    // Events must be on again before the next call, because ChkInpOpzione_Click passes through
    // GuardiaIng and would otherwise leave without storing the options.
    booEventsOn = true;
    ChkInpOpzione_Click();
}

// Stores both options from the boxes whichever was clicked. CmbInpProg_Click also calls it
// directly to store the options that go with a new program.
void FrmUnitaCPask::ChkInpOpzione_Click()
{
    if (!GuardiaIng()) return;
    PaskInputRec& in = ImmaginiPask(Stato()).aPaskInput[size_t(intInpSel)];
    in.WorkSwitch = ChkInpEsc->isChecked() ? 1 : 0;
    in.Gong = ChkInpGong->isChecked() ? 1 : 0;
    booInpChanged = true;
    Aggiorna_CellaIng(4, QString());
}

// Runs at each keystroke, and for the double click that empties the box. The image and the grid
// therefore follow the text while it is typed, before any save.
void FrmUnitaCPask::TxtInpDesc_Change()
{
    if (!GuardiaIng()) return;
    ImmaginiPask(Stato()).aPaskInput[size_t(intInpSel)].InpDesc = TxtInpDesc->text();
    booInpChanged = true;
    Aggiorna_CellaIng(3, TxtInpDesc->text());
}

// The outputs use the same helper with their own boxes. Called with false and an empty string, it
// is how Visualizza_Ingresso resets the areas.
void FrmUnitaCPask::Visualizza_SettoriIng(bool mostra, const QString& aree)
{
    Mostra_AreePask(Stato(), ChkInpAreaAll, ChkInpAreaSel, mostra, aree);
}

QString FrmUnitaCPask::Leggi_SettoriIng() const { return Testo_AreePask(Stato(), ChkInpAreaAll, ChkInpAreaSel); }

// The helper first brings the single boxes in line with the click, and the area string is read
// back from the boxes after that. Reading it earlier would store the previous choice.
void FrmUnitaCPask::ChkInpAreaAll_Click()
{
    if (!GuardiaIng()) return;
    booEventsOn = false;
    Clic_TutteAreePask(Stato(), ChkInpAreaAll, ChkInpAreaSel);
    PaskInputRec& in = ImmaginiPask(Stato()).aPaskInput[size_t(intInpSel)];
    in.Settori = Leggi_SettoriIng();
    booInpChanged = true;
    Aggiorna_CellaIng(2, in.Settori);
    booEventsOn = true;
}

void FrmUnitaCPask::ChkInpAreaSel_Click()
{
    if (!GuardiaIng()) return;
    // Clic_AreaPask may change other area boxes, so events stay off until the record and the grid
    // cell have been updated.
    booEventsOn = false;
    Clic_AreaPask(Stato(), ChkInpAreaAll, ChkInpAreaSel);
    PaskInputRec& in = ImmaginiPask(Stato()).aPaskInput[size_t(intInpSel)];
    in.Settori = Leggi_SettoriIng();
    booInpChanged = true;
    Aggiorna_CellaIng(2, in.Settori);
    booEventsOn = true;
}

// ---- outputs

bool FrmUnitaCPask::GuardiaOut() const { return booEventsOn && intOutSel >= 0 && intOutSel < qMin<int>(intOutNum, 4); }

// Resets the whole panel, then opens the parts that suit the output's type and programs. For
// example, a type 2 output with program 13 and ServiceMode 2 shows box 10 ticked, the areas
// closed, the service buttons open and the first of them checked.
void FrmUnitaCPask::Visualizza_Uscita()
{
    booEventsOn = false;
    TxtOutDesc->clear();
    for (QRadioButton* o : OptOutService) {
        o->setChecked(false);
        o->setEnabled(false);
    }
    CmbOutStatoLevel->setCurrentIndex(-1);
    FraOutStato->setEnabled(false);
    for (QCheckBox* c : ChkOutProg) c->setChecked(false);
    PctOutProps->setVisible(false);
    // Type 0 disables the program boxes, so nothing from the previous output stays open if the
    // selection is not valid.
    Abilita_ProgOut(0);
    Visualizza_SettoriOut(false, QString());
    if (intOutNum > 0 && intOutSel >= 0 && intOutSel < qMin<int>(intOutNum, 4)) {
        const PaskOutputRec& o = ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)];
        // An output whose type is neither 1 nor 2 keeps these defaults: its stored programs are
        // shown ticked, but no program box can be changed.
        int tipo = 0;
        bool aree = true, stato = false, servizio = false;
        const int n = Programmi_InUso();
        if (o.OutType == 1) {
            tipo = 1;
            stato = true;
        } else if (o.OutType == 2) {
            tipo = 2;
            // All slots are looked at because a program may sit in any of them. Programs 12, 19
            // and 13 work without areas, and 13 alone brings the service buttons with it.
            for (int j = 0; j < n; ++j) {
                if (o.OutProgMany[size_t(j)] == 12 || o.OutProgMany[size_t(j)] == 19) aree = false;
                if (o.OutProgMany[size_t(j)] == 13) {
                    aree = false;
                    servizio = true;
                }
            }
        }
        LblOutCode->setText(T(613) + QLatin1Char(' ') + QString::number(o.OutIndex) + QStringLiteral(" : ") + Testo_CodicePask(o.OutCode));
        for (int j = 0; j < n; ++j) {
            const qint16 c = o.OutProgMany[size_t(j)];
            // Skips empty slots. Without this, a 0 would match the placeholder row 13 of the
            // table.
            if (c <= 0) continue;
            for (int k = 0; k < 16; ++k)
                if (kProgrammi[k].codice == c) {
                    ChkOutProg[size_t(k)]->setChecked(true);
                    break;
                }
        }
        TxtOutDesc->setText(Nome_Visibile(o.OutDesc));
        // Buttons and values run in opposite order: ServiceMode 1 is the second button and 2 the
        // first. OptOutService_Click uses the same mapping when it stores.
        if (o.ServiceMode == 1) OptOutService[1]->setChecked(true);
        if (o.ServiceMode == 2) OptOutService[0]->setChecked(true);
        // Levels 1 to 3 are list positions 0 to 2, and a larger stored value shows as 3. With
        // level 0 the frame stays closed even on a type 1 output, until box 12 is ticked.
        if (o.StatoLevel > 0) CmbOutStatoLevel->setCurrentIndex(qBound(0, o.StatoLevel - 1, 2));
        else stato = false;
        Visualizza_SettoriOut(aree, o.Settori);
        Abilita_ProgOut(tipo);
        for (QRadioButton* r : OptOutService) r->setEnabled(servizio);
        // Comes after Visualizza_SettoriOut, and sets the frame's final state from the program
        // found in the slots.
        FraOutArea->setEnabled(aree);
        FraOutStato->setEnabled(stato);
        PctOutProps->setVisible(true);
        PctOutProps->raise();
    }
    booEventsOn = true;
}

// Opens the boxes the output type offers, by the table's two type columns. It changes neither
// ticks nor the record.
void FrmUnitaCPask::Abilita_ProgOut(int tipo)
{
    for (int k = 0; k < 16; ++k) {
        if (k == 13) continue;
        const ProgrammaUscita& p = kProgrammi[k];
        bool on = tipo == 1 ? p.tipo1 : tipo == 2 ? p.tipo2 : false;
        // Boxes 14 and 15, which hold codes 18 and 19, need Pasq() to be true as well as the right
        // type.
        if (p.soloPasq && !Pasq()) on = false;
        ChkOutProg[size_t(k)]->setEnabled(on);
    }
}

// A slot of 0 is free. Adding takes the first free slot and returns false if there is none;
// removing clears each slot holding the code and leaves gaps. From {1, 2, 0}, adding 16 gives {1,
// 2, 16}, removing 2 gives {1, 0, 16}, and the next code goes in the middle. The caller must have
// checked intOutSel.
bool FrmUnitaCPask::Aggiorna_ProgOut(bool aggiungi, qint16 codice)
{
    auto& lista = ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)].OutProgMany;
    // Slots beyond the number in use are neither read nor filled here, and the list's own size is
    // the upper limit.
    const int n = qMin<int>(Programmi_InUso(), int(lista.size()));
    if (aggiungi) {
        for (int j = 0; j < n; ++j)
            if (lista[size_t(j)] == 0) {
                lista[size_t(j)] = codice;
                return true;
            }
        return false;
    }
    for (int j = 0; j < n; ++j)
        if (lista[size_t(j)] == codice) lista[size_t(j)] = 0;
    return true;
}

// Handles columns 2 and 3, areas and name; other values of tipo change nothing. Program and option
// cells are refreshed by ChkOutProg_Click from a complete row text.
void FrmUnitaCPask::Aggiorna_CellaOut(int tipo, const QString& testo)
{
    const int r = qMax(0, GridOut->currentRow());
    QTableWidgetItem* i = GridOut->item(r, tipo == 2 ? 2 : 3);
    if (!i || (tipo != 2 && tipo != 3)) return;
    i->setText(tipo == 2 ? PaskAreaText(testo, Aree_InUsoUnitaC(Stato())) : testo);
}

// Combinable programs can share the slots, while the others take the output alone. A click
// therefore removes the programs that cannot stay beside the new one, both from the boxes and from
// the slots, before the grid row is rebuilt.
void FrmUnitaCPask::ChkOutProg_Click(int k)
{
    if (!GuardiaOut()) return;
    booEventsOn = false;
    PaskOutputRec& o = ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)];
    const bool spuntato = ChkOutProg[size_t(k)]->isChecked();
    const Genere g = kProgrammi[k].genere;
    // Boxes 1 and 2 are two forms of one program, codes 2 and 3, and exclude each other.
    if (k == 1) ChkOutProg[2]->setChecked(false);
    if (k == 2) ChkOutProg[1]->setChecked(false);
    const auto servizio_via = [&] {
        o.ServiceMode = 0;
        for (QRadioButton* r : OptOutService) {
            r->setChecked(false);
            r->setEnabled(false);
        }
    };
    // Acts when the all-areas box is disabled, as it is after a program without areas. If the box
    // is already open, the user's choice of areas stays as it is.
    const auto tutte_aree = [&] {
        if (!ChkOutAreaAll->isEnabled()) Visualizza_SettoriOut(true, QString(9, QLatin1Char('1')));
    };
    bool messo = true;
    if (g == Genere::Combinabile) {
        tutte_aree();
        // The six boxes that are not combinable. Their codes are removed from the slots further
        // down.
        for (int j : {8, 9, 10, 11, 14, 15}) ChkOutProg[size_t(j)]->setChecked(false);
        servizio_via();
        if (k == 1 || k == 2) {
            // Removing both codes first keeps the pair to one slot and frees it for the new
            // choice. With three full slots {1, 3, 16}, ticking box 1 gives {1, 0, 16} and then
            // {1, 2, 16}, where adding before removing would find no room.
            Aggiorna_ProgOut(false, 3);
            Aggiorna_ProgOut(false, 2);
            if (spuntato) messo = Aggiorna_ProgOut(true, k == 1 ? 2 : 3);
        } else {
            messo = Aggiorna_ProgOut(spuntato, kProgrammi[k].codice);
        }
        // The codes of the boxes unticked above, in a different order: 10 and 11 belong to boxes 9
        // and 8, 12 and 13 to boxes 11 and 10.
        for (qint16 c : {10, 11, 12, 13, 18, 19}) Aggiorna_ProgOut(false, c);
    } else {
        if (g == Genere::ConAree) tutte_aree();
        else Visualizza_SettoriOut(false, QString());
        // The clicked box keeps its state, as it decides below whether its code is stored.
        for (int j = 0; j < 16; ++j)
            if (j != k) ChkOutProg[size_t(j)]->setChecked(false);
        o.PrealLevel = 0;
        o.StatoLevel = 0;
        CmbOutStatoLevel->setCurrentIndex(-1);
        FraOutStato->setEnabled(false);
        // Box 10 is the one that uses the service buttons, and its own step further down sets
        // them.
        if (k != 10) servizio_via();
        auto& lista = o.OutProgMany;
        // Emptying the slots first means the exclusive program ends up in slot 0 with nothing
        // beside it. Unticking it leaves the output with no program at all.
        for (int j = 0; j < qMin<int>(Programmi_InUso(), int(lista.size())); ++j) lista[size_t(j)] = 0;
        if (spuntato) messo = Aggiorna_ProgOut(true, kProgrammi[k].codice);
    }
    if (!messo) {
        // Every slot is taken: the tick would store nothing.
        ChkOutProg[size_t(k)]->setChecked(false);
        Suona_Beep(0);
        PMessaggi->setText(T(kTestoSlotPieni));
    }
    // Ticking starts with ServiceMode 1, the second button, and opens both for a change. Unticking
    // sets 0 and closes them.
    if (k == 10) {
        o.ServiceMode = spuntato ? 1 : 0;
        OptOutService[1]->setChecked(spuntato);
        OptOutService[0]->setChecked(false);
        for (QRadioButton* r : OptOutService) r->setEnabled(spuntato);
    }
    // Ticking starts at level 1, which is position 0 in the list. Unticking stores 0, clears the
    // list and closes the frame.
    if (k == 12) {
        o.StatoLevel = spuntato ? 1 : 0;
        CmbOutStatoLevel->setCurrentIndex(spuntato ? 0 : -1);
        FraOutStato->setEnabled(spuntato);
    }
    // The grid's row shows the programs as they now stand.
    const QStringList riga = PaskOutputRowText(ImmaginiPask(Stato()), intOutSel, Aree_InUsoUnitaC(Stato())).split(QLatin1Char('\t'));
    const int r = qMax(0, GridOut->currentRow());
    // Columns 1 and 4 are taken from the new row text; a field missing from it gives an empty
    // cell.
    for (int c : {1, 4})
        if (QTableWidgetItem* i = GridOut->item(r, c)) i->setText(riga.value(c));
    booOutChanged = true;
    booEventsOn = true;
}

// Closing is left entirely to the shared helper. Opening adds a step of its own, which also
// matters to ChkOutProg_Click, where the state of the all-areas box tells whether areas are
// already open.
void FrmUnitaCPask::Visualizza_SettoriOut(bool usabili, const QString& aree)
{
    Mostra_AreePask(Stato(), ChkOutAreaAll, ChkOutAreaSel, usabili, aree);
    if (!usabili) return;
    // The outputs' all box stays open with no area in use.
    FraOutArea->setEnabled(true);
    ChkOutAreaAll->setEnabled(true);
}

QString FrmUnitaCPask::Leggi_SettoriOut() const { return Testo_AreePask(Stato(), ChkOutAreaAll, ChkOutAreaSel); }

void FrmUnitaCPask::ChkOutAreaAll_Click()
{
    if (!GuardiaOut()) return;
    booEventsOn = false;
    Clic_TutteAreePask(Stato(), ChkOutAreaAll, ChkOutAreaSel);
    // The string is stored as read from the boxes after the helper has settled them, and the same
    // string feeds the grid cell.
    PaskOutputRec& o = ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)];
    o.Settori = Leggi_SettoriOut();
    Aggiorna_CellaOut(2, o.Settori);
    booOutChanged = true;
    booEventsOn = true;
}

void FrmUnitaCPask::ChkOutAreaSel_Click()
{
    if (!GuardiaOut()) return;
    booEventsOn = false;
    Clic_AreaPask(Stato(), ChkOutAreaAll, ChkOutAreaSel);
    PaskOutputRec& o = ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)];
    o.Settori = Leggi_SettoriOut();
    Aggiorna_CellaOut(2, o.Settori);
    booOutChanged = true;
    booEventsOn = true;
}

void FrmUnitaCPask::OptOutService_Click()
{
    if (!GuardiaOut()) return;
    PaskOutputRec& o = ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)];
    // The second button gives 1 and the first gives 2, matching Visualizza_Uscita. With neither
    // checked the value is 0.
    o.ServiceMode = OptOutService[1]->isChecked() ? 1 : OptOutService[0]->isChecked() ? 2 : 0;
    booOutChanged = true;
}

void FrmUnitaCPask::CmbOutStatoLevel_Click()
{
    // Position -1 means no level is chosen and would store 0, so it is turned away along with a
    // selection that is not valid.
    if (!GuardiaOut() || CmbOutStatoLevel->currentIndex() < 0) return;
    ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)].StatoLevel = qint16(CmbOutStatoLevel->currentIndex() + 1);
    booOutChanged = true;
}

// Stores the name at each edit, including the empty one sent by the double click filter.
void FrmUnitaCPask::TxtOutDesc_Change()
{
    if (!GuardiaOut()) return;
    ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)].OutDesc = TxtOutDesc->text();
    booOutChanged = true;
    Aggiorna_CellaOut(3, TxtOutDesc->text());
}

// ---- transfers of the page on show

int FrmUnitaCPask::Oggetto_Log() const { return Pagina() == 1 ? 186 : 187; }

// Polling is stopped before the commands start and armed again in Fine_Carico. The step of 0.2 or
// 0.25 is the one the rest of the upload uses for the same page.
void FrmUnitaCPask::Inizio_Carico()
{
    ProgressBar1->setVisible(true);
    Ferma_PollStato();
    Passo_Progress(Pagina() == 1 ? 0.2 : 0.25);
}

void FrmUnitaCPask::Inizio_Scarico()
{
    ProgressBar1->setVisible(true);
    // Set before the first progress step of the download.
    StatoSequenza().dblCoeffProgress = 0.5;
    Ferma_PollStato();
    Passo_Progress(Pagina() == 1 ? 0.2 : 0.25);
}

// Returns true when the upload must stop and false when all steps went through. The page's block
// comes first, then the device names one by one, and each answer is decoded before the next
// request is sent.
bool FrmUnitaCPask::Passi_Carico()
{
    const QString& codice = Impianto().strCodiceImp;
    const double f = Pagina() == 1 ? 0.2 : 0.25;
    const QByteArray centrale(1, '\0');  // line 0, node 0
    const auto richiedi = [&](const QString& comando, const QString& didascalia, QByteArray& r, const QByteArray& p2 = {}) {
        // Set before the command goes out, so the description already names this step if it fails.
        Imposta_DescrTrasf(didascalia);
        const EsitoTrasferimento esito = Carica_Comando(codice, comando, kSecondiUnitaC, didascalia, centrale, p2);
        r = esito.testo();
        Imposta_RispCarico(r);
        return esito.fatto();
    };
    QByteArray r;
    if (Pagina() == 1) {
        if (!richiedi(QStringLiteral("UP_ZONEGLO"), SSTab1->tabText(0), r)) return true;
        // A block the codec refused stored nothing: the upload failed, named by its page.
        if (!Blocchi_Pask().UpZoneGlo(codice, 0, 0, r, true, true).ok) return true;
    } else {
        if (!richiedi(QStringLiteral("UP_USCITEDORVO"), SSTab1->tabText(1), r)) return true;
        if (!Blocchi_Pask().UpUscite(codice, 0, 0, r, true).ok) return true;
    }
    Passo_Progress(f);
    // Names 4 and 5 go with the inputs page, and 1 to 3 with the outputs page.
    const QList<int> indici = Pagina() == 1 ? QList<int>{4, 5} : QList<int>{1, 2, 3};
    for (int i : indici) {
        // The index travels as a single raw byte, not as a digit: device 4 is sent as the byte 4.
        if (!richiedi(QStringLiteral("UP_DEV_NAME"), T(35) + QLatin1Char(' ') + QString::number(i), r, QByteArray(1, char(i))))
            return true;
        if (!PaskUpDevName(codice, 0, qint16(i), r).ok) return true;
    }
    Passo_Progress(f);
    return false;
}

// Returns true on failure and false at the end, like Passi_Carico. Both pages build their block
// with the same DownZoneGlo call and differ in the command that carries it. Commands already
// accepted are not taken back when a later one fails.
bool FrmUnitaCPask::Passi_Scarico()
{
    // Must stay a reference: invia reads strDatiScarico from the session after Imposta_DatiScarico
    // has run, and a copy made here would still hold the earlier data.
    const auto& s = Sessione();
    const QString& codice = Impianto().strCodiceImp;
    const double f = Pagina() == 1 ? 0.2 : 0.25;
    // Stops at the first command the panel refuses, which the status then names.
    const auto invia = [&](const QString& comando, const QString& didascalia, const RisultatoScarico& dati,
                           const QByteArray& p1) {
        Imposta_DescrTrasf(didascalia);
        // A block that could not be built is not sent. The description is already set, so the
        // failure carries the name of this step.
        if (!dati.ok) return false;
        Imposta_DatiScarico(dati.dati);
        const EsitoTrasferimento esito = Scarica_Comando(codice, comando, s.strDatiScarico, kSecondiUnitaC, didascalia, p1);
        Imposta_EsitoScarico(esito.testo());
        return esito.fatto();
    };
    const QByteArray centrale(1, '\0');  // line 0, node 0
    const RisultatoScarico blocco = Blocchi_Pask().DownZoneGlo(codice, 0, 0);
    Passo_Progress(f);
    if (Pagina() == 1) {
        if (!invia(QStringLiteral("DN_ZONEGLO"), SSTab1->tabText(0), blocco, centrale)) return true;
    } else {
        if (!invia(QStringLiteral("DN_USCITEDORVO"), T(187), blocco, centrale)) return true;
    }
    Passo_Progress(f);
    const QList<int> indici = Pagina() == 1 ? QList<int>{4, 5} : QList<int>{1, 2, 3};
    for (int i : indici) {
        // Here the index goes into the data built by PaskDownDevName, and the command's own
        // parameter is empty, unlike in the upload.
        if (!invia(QStringLiteral("DN_DEV_NAME"), T(35) + QLatin1Char(' ') + QString::number(i),
                   PaskDownDevName(codice, 0, 0, qint16(i)), {}))
            return true;
    }
    Passo_Progress(f);
    return false;
}

// The upload read the page on show alone: its image is read again and its edits are gone with it; the other
// page's edits stay in their image, asked for on the way out and written by the next Save.
void FrmUnitaCPask::Mostra_Carico()
{
    // The page that was not transferred is left out on purpose, because reading it again would
    // discard its pending edits.
    Carica_Pagine(Pagina() == 1, Pagina() == 2);
    (Pagina() == 1 ? booInpChanged : booOutChanged) = false;
    Passo_Progress(Pagina() == 1 ? 0.2 : 0.25);
    Suona_Beep(0);
}

void FrmUnitaCPask::Fine_Carico()
{
    Riarma_PollPask();
    // Refilling the page must not count as an edit or a tab change.
    booEventsOn = false;
    Aggiorna_Pagina(false);  // the status keeps the transfer's outcome
    booEventsOn = true;
    Azzera_Progress();
}

// The progress bar is reset here on failure alone, while polling resumes and ConfermaPask runs in
// both cases.
void FrmUnitaCPask::Fine_Scarico(bool fallito)
{
    Riarma_PollPask();
    if (fallito) Azzera_Progress();
    ConfermaPask();
}
