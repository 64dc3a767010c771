/*
 * Shows the central unit's programming on five tabbed pages, lets the operator edit it, and moves
 * it between the window, the installation database and the panel. DB_Centrale unpacks the stored
 * values into widgets and a few integer members, the editor slots change those through pop-up
 * lists, and Salva packs them back with the same bit layout. Page n of `intPagina()` is tab n - 1,
 * and tab, menu entry and printed section must keep the same order. An upload stores the panel's
 * reply and then reloads through DB_Centrale. Printing works from the stored data.
 */
#include "families/kest/windows/FrmCentrale.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/kest/codecs/CentraleKest.h"
#include "families/kest/reports/SezioniKest.h"
#include "families/kest/stores/StoreKest.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "shell/Vocabolario.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QProgressBar>
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <stdexcept>

using platform::db::Database;

TRAVINEL_REGISTRA_FINESTRA(FrmCentrale);

namespace {

// Alarm-time codes by position: six a minute, but nine minutes is 56.
constexpr int kTempiAllarme[] = {3, 6, 12, 18, 24, 30, 36, 42, 48, 56};
// Function texts of the relay and of the three remote-command outputs, by code 1..7 (0: none).
constexpr int kTestiRele[] = {126, 356, 354, 355, 302, 357, 0};
// Gives the dictionary id of function `codice` in list `tipoLista`, or 0 when that list has no
// such function. Only codes 1 and 7 depend on the list: (3, 1) gives 443 and (2, 4) gives 355.
// `tipoLista` must be 1 to 4, since it indexes `primi` unchecked.
int Testo_Funzione(int tipoLista, int codice)
{
    if (codice < 1 || codice > 7) return 0;
    if (codice == 1) {
        static const int primi[] = {126, 434, 443, 444};
        return primi[tipoLista - 1];
    }
    if (codice == 7) return tipoLista == 1 ? 0 : 445;
    return kTestiRele[codice - 1];
}
// Zone types that may join an AND pair. The same four types are the ones that may have the chime
// and light ticks, so the zone editor and the AND list both depend on this test.
bool Tipo_And(int tipo) { return tipo == 1 || tipo == 2 || tipo == 3 || tipo == 8; }
// The text follows the position and not the stored code: position 0 reads 30 with text 290,
// position 9 reads 9 with text 291 although its code is 56.
QString Testo_Tempo(int posizione)
{
    return posizione == 0 ? QStringLiteral("30 ") + Leggi_Dizionario(290)
                          : QString::number(posizione) + QLatin1Char(' ') + Leggi_Dizionario(291);
}
// Builds indexed names such as "Label7_3". The menu entries are looked up by names made here too,
// so the separator is part of the contract.
QString Nome(const char* base, int i) { return QLatin1String(base) + QLatin1Char('_') + QString::number(i); }

// Two options that exclude each other, in a box of their own.
QWidget* Coppia(QWidget* padre, QRadioButton*& a, const QString& na, QRadioButton*& b, const QString& nb, bool verticale = false)
{
    // Qt makes radio buttons exclusive among those sharing a parent. Without a container of their
    // own, the contact and sector pairs of all ten zone rows would form one group with a single
    // choice.
    auto* w = new QWidget(padre);
    QBoxLayout* l = verticale ? static_cast<QBoxLayout*>(new QVBoxLayout(w)) : new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    a = Crea<QRadioButton>(w, na);
    b = Crea<QRadioButton>(w, nb);
    l->addWidget(a);
    l->addWidget(b);
    return w;
}

}  // namespace

// Builds every page before loading, because DB_Centrale writes straight into widgets of all five.
// The load also comes after the idle text and the permission check on Save, since it may replace
// the message and sets the button's state again.
FrmCentrale::FrmCentrale() : FinestraKest(QStringLiteral("FrmCentrale"), 100, true)
{
    Imposta_ControlliSessione({.menuTrasferimento = true, .telefono = true});
    SSTab1 = Crea<QTabWidget>(this, QStringLiteral("SSTab1"));
    // The order here fixes the page numbers: the titles 186 to 190, the menu entries 1 to 5, the
    // cases of Etichette_Pagina and the printed sections all count along with it.
    const std::function<void(FrmCentrale*, QWidget*)> pagine[] = {
        &FrmCentrale::Costruisci_Zone, &FrmCentrale::Costruisci_Uscite, &FrmCentrale::Costruisci_Espansione,
        &FrmCentrale::Costruisci_Buzzer, &FrmCentrale::Costruisci_Inseritori};
    for (int i = 0; i < 5; ++i) {
        auto* p = new QWidget;
        p->setObjectName(Nome("Pagina", i));
        pagine[i](this, p);
        SSTab1->addTab(p, QString());
    }
    Contenuto()->addWidget(SSTab1, 1);
    CmdSalva = Crea<QPushButton>(this, QStringLiteral("CmdSalva"));
    CmdAnnulla = Crea<QPushButton>(this, QStringLiteral("CmdAnnulla"));
    CmdSalva->setText(Kt(74));
    CmdAnnulla->setText(Kt(61));
    RigaPulsanti()->addWidget(CmdSalva);
    RigaPulsanti()->addWidget(CmdAnnulla);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); });
    Imposta_Menu();
    PMessaggi->setText(Testo_Riposo());
    if (!Permesso(Diritto::Salva)) CmdSalva->setEnabled(false);
    DB_Centrale();
    for (int i = 0; i < 5; ++i) SSTab1->setTabText(i, Kt(186 + i));
    // Every page captioned from the start: the window opens at the size its largest page needs.
    for (int i = 0; i < 5; ++i) Etichette_Pagina(i);
    // Connected last on purpose: adding the first tab to an empty QTabWidget already emits
    // currentChanged, which would run Display_Menu on a window still being built.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int t) {
        intPagina() = qint16(t + 1);
        Display_Menu();
    });
}

// ---- pages

void FrmCentrale::Costruisci_Zone(QWidget* p)
{
    // Lays out ten zone rows on the left and, in column 7, the delay, the two AND pairs and their
    // pick lists. The column spans eleven grid rows, the heading and the ten zones, so the lists
    // do not stretch the rows.
    auto* g = new QGridLayout(p);
    const auto intestazione = [&](const char* nome, int colonna, int colonne = 1) {
        auto* l = Crea<QLabel>(p, QLatin1String(nome));
        g->addWidget(l, 0, colonna, 1, colonne);
        return l;
    };
    intestazione("Label16", 0);
    intestazione("Label4", 1);
    intestazione("Label5", 2);
    intestazione("Label13", 3);
    intestazione("Label20", 4);
    // The sector heading stands over the pair of options, which carry the numbers 1 and 2 themselves (no
    // second heading of numbers that could stand beside them).
    intestazione("Label11", 5, 2)->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 10; ++i) {
        Label7[i] = Crea<QLabel>(p, Nome("Label7", i));
        LblTipoZone[i] = Crea<EtichettaCliccabile>(p, Nome("LblTipoZone", i));
        LblTipoZone[i]->setMinimumWidth(150);
        LblTipoZone[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        ChkGong[i] = Crea<QCheckBox>(p, Nome("ChkGong", i));
        ChkLuce[i] = Crea<QCheckBox>(p, Nome("ChkLuce", i));
        g->addWidget(Label7[i], i + 1, 0);
        g->addWidget(LblTipoZone[i], i + 1, 1);
        g->addWidget(Coppia(p, OptNAZone[i], Nome("OptNAZone", i), OptNCZone[i], Nome("OptNCZone", i)), i + 1, 2);
        g->addWidget(ChkGong[i], i + 1, 3);
        g->addWidget(ChkLuce[i], i + 1, 4);
        g->addWidget(Coppia(p, OptSettore1[i], Nome("OptSettore1", i), OptSettore2[i], Nome("OptSettore2", i)), i + 1, 5, 1, 2);
        OptNAZone[i]->setText(QStringLiteral("NO"));
        OptNCZone[i]->setText(QStringLiteral("NC"));
        OptSettore1[i]->setText(QStringLiteral("1"));
        OptSettore2[i]->setText(QStringLiteral("2"));
        // Read by their column's caption and the zone's row ("Chime 3"), the options by the sector they choose.
        ChkGong[i]->setAccessibleName(Kt(270) + QLatin1Char(' ') + QString::number(i + 1));
        ChkLuce[i]->setAccessibleName(Kt(247) + QLatin1Char(' ') + QString::number(i + 1));
        OptSettore1[i]->setAccessibleName(Leggi_Dizionario(testiShell::kSettoreN).arg(1));
        OptSettore2[i]->setAccessibleName(Leggi_Dizionario(testiShell::kSettoreN).arg(2));
        connect(LblTipoZone[i], &EtichettaCliccabile::clic, this, [this, i] { LblTipoZone_Click(i); });
        // A double click ends the edit: the zone is selected as by a single click, then its mark
        // and the list are taken away, so the result is the same whether or not a single click
        // came first.
        connect(LblTipoZone[i], &EtichettaCliccabile::doppioClic, this, [this, i] {
            LblTipoZone_Click(i);
            Marca(LblTipoZone[i], false);
            LstZone->setVisible(false);
        });
    }
    auto* destra = new QGridLayout;
    const auto etichetta = [&](const char* nome, int r, int c) {
        auto* l = Crea<QLabel>(p, QLatin1String(nome));
        destra->addWidget(l, r, c);
    };
    etichetta("Label6", 0, 0);
    LblRitZone = Crea<EtichettaCliccabile>(p, QStringLiteral("LblRitZone"));
    LblRitZone->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    destra->addWidget(LblRitZone, 0, 1, 1, 2);
    etichetta("Label8", 1, 0);
    // `m` is the member within a pair, 0 or 1, and becomes the grid column; the pair itself is the
    // row. LblAnd_Click receives them as group 1 or 2 and member `m`.
    for (int m = 0; m < 2; ++m) {
        LblAnd1[m] = Crea<EtichettaCliccabile>(p, Nome("LblAnd1", m));
        LblAnd2[m] = Crea<EtichettaCliccabile>(p, Nome("LblAnd2", m));
        for (QLabel* l : {LblAnd1[m], LblAnd2[m]}) {
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumWidth(30);
        }
        destra->addWidget(LblAnd1[m], 2, 1 + m);
        destra->addWidget(LblAnd2[m], 3, 1 + m);
        connect(LblAnd1[m], &EtichettaCliccabile::clic, this, [this, m] { LblAnd_Click(1, m); });
        connect(LblAnd2[m], &EtichettaCliccabile::clic, this, [this, m] { LblAnd_Click(2, m); });
        connect(LblAnd1[m], &EtichettaCliccabile::doppioClic, this, [this, m] { LblAnd_Click(1, m); LblAnd_DblClick(1); });
        connect(LblAnd2[m], &EtichettaCliccabile::doppioClic, this, [this, m] { LblAnd_Click(2, m); LblAnd_DblClick(2); });
    }
    for (int r = 0; r < 2; ++r) {
        auto* l = new QLabel(QString::number(r + 1), p);
        destra->addWidget(l, 2 + r, 0);
    }
    LstZone = Crea<QListWidget>(p, QStringLiteral("LstZone"));
    LstAnd = Crea<QListWidget>(p, QStringLiteral("LstAnd"));
    LstRitardo = Crea<QListWidget>(p, QStringLiteral("LstRitardo"));
    // The three lists share one grid cell and start hidden; each is shown by the label it edits.
    for (QListWidget* l : {LstZone, LstAnd, LstRitardo}) {
        l->setVisible(false);
        destra->addWidget(l, 4, 0, 1, 3);
    }
    destra->setRowStretch(5, 1);
    g->addLayout(destra, 0, 7, 11, 1);
    g->setColumnStretch(7, 1);
    connect(LstZone, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LstZone_Click(LstZone->row(it)); });
    connect(LstAnd, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LstAnd_Click(LstAnd->row(it)); });
    // The delay has no integer member: the seven values 0 to 60 in tens are put in the label as
    // plain text, and Salva passes that text on as it stands.
    connect(LblRitZone, &EtichettaCliccabile::clic, this, [this] {
        LstRitardo->clear();
        for (int r = 0; r <= 60; r += 10) LstRitardo->addItem(QString::number(r));
        LstRitardo->setVisible(true);
    });
    connect(LstRitardo, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LblRitZone->setText(it->text()); });
    connect(LstRitardo, &QListWidget::itemDoubleClicked, this, [this] { LstRitardo->setVisible(false); });
}

// Builds the outputs page. The six value labels are edited through the single list `LstRele`,
// which is refilled for whichever label was clicked.
void FrmCentrale::Costruisci_Uscite(QWidget* p)
{
    auto* g = new QGridLayout(p);
    auto* fraUSI = Crea<QGroupBox>(p, QStringLiteral("FraUSI"));
    auto* l1 = new QVBoxLayout(fraUSI);
    l1->addWidget(Coppia(fraUSI, OptNA, QStringLiteral("OptNA"), OptNB, QStringLiteral("OptNB"), true));
    ChkSIIncendio = Crea<QCheckBox>(fraUSI, QStringLiteral("ChkSIIncendio"));
    l1->addWidget(ChkSIIncendio);
    auto* fraUSE = Crea<QGroupBox>(p, QStringLiteral("FraUSE"));
    auto* l2 = new QVBoxLayout(fraUSE);
    ChkSabOFF = Crea<QCheckBox>(fraUSE, QStringLiteral("ChkSabOFF"));
    ChkSEIncendio = Crea<QCheckBox>(fraUSE, QStringLiteral("ChkSEIncendio"));
    l2->addWidget(ChkSabOFF);
    l2->addWidget(ChkSEIncendio);
    auto* fraRele = Crea<QGroupBox>(p, QStringLiteral("FraRele"));
    auto* l3 = new QGridLayout(fraRele);
    // Adds a caption and a clickable value label on row `r`. The label is handed back through the
    // reference `e`, so the member pointer is set before the signals are connected below.
    const auto riga = [&](QGridLayout* l, QWidget* padre, int r, const char* didascalia, EtichettaCliccabile*& e, const char* nome) {
        l->addWidget(Crea<QLabel>(padre, QLatin1String(didascalia)), r, 0);
        e = Crea<EtichettaCliccabile>(padre, QLatin1String(nome));
        e->setMinimumWidth(140);
        e->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        e->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        l->addWidget(e, r, 1);
    };
    riga(l3, fraRele, 0, "Label22", LblInfoRele, "LblInfoRele");
    riga(l3, fraRele, 1, "LblDidPost", LblPost, "LblPost");
    ChkPreAll = Crea<QCheckBox>(fraRele, QStringLiteral("ChkPreAll"));
    ChkLuceCortesia = Crea<QCheckBox>(fraRele, QStringLiteral("ChkLuceCortesia"));
    l3->setRowStretch(4, 1);
    l3->addWidget(Crea<QLabel>(fraRele, QStringLiteral("Label14")), 2, 0);
    l3->addWidget(ChkPreAll, 2, 1);
    l3->addWidget(Crea<QLabel>(fraRele, QStringLiteral("Label15")), 3, 0);
    l3->addWidget(ChkLuceCortesia, 3, 1);
    // Only display: the save takes these two bits from the zones.
    ChkPreAll->setAttribute(Qt::WA_TransparentForMouseEvents);
    ChkLuceCortesia->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* uscite = new QGridLayout;
    riga(uscite, p, 0, "Label27", LblTC1, "LblTC1");
    riga(uscite, p, 1, "Label29", LblTC2, "LblTC2");
    riga(uscite, p, 2, "Label31", LblTCS, "LblTCS");
    riga(uscite, p, 3, "Label32", LblTempoAll, "LblTempoAll");
    LstRele = Crea<QListWidget>(p, QStringLiteral("LstRele"));
    LstRele->setVisible(false);
    g->addWidget(fraUSI, 0, 0);
    g->addWidget(fraUSE, 1, 0);
    g->addWidget(fraRele, 0, 1, 2, 1);
    g->addLayout(uscite, 2, 0, 1, 2);
    g->addWidget(LstRele, 0, 2, 3, 1);
    g->setRowStretch(3, 1);
    // The position in this array, counted from 1, is the type number that the click slots receive.
    // LblRele_Click repeats the same order and LstRele_Click switches on it, so the three must
    // change together: 1 to 4 are function lists, 5 is `LblPost`, 6 the alarm time.
    EtichettaCliccabile* const etichette[] = {LblInfoRele, LblTC1, LblTC2, LblTCS, LblPost, LblTempoAll};
    for (int t = 1; t <= 6; ++t) {
        connect(etichette[t - 1], &EtichettaCliccabile::clic, this, [this, t] { LblRele_Click(t); });
        connect(etichette[t - 1], &EtichettaCliccabile::doppioClic, this, [this, t] {
            LblRele_Click(t);
            LblRele_DblClick(t);
        });
    }
    connect(LstRele, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LstRele_Click(LstRele->row(it)); });
}

// Builds the expansion page. Its option pairs are tied together in two ways: `lega` keeps two
// pairs on matching choices, and Interblocchi enables only the pairs that apply.
void FrmCentrale::Costruisci_Espansione(QWidget* p)
{
    auto* g = new QGridLayout(p);
    const auto fra = [&](const char* nome, int r, int c) {
        auto* f = Crea<QGroupBox>(p, QLatin1String(nome));
        g->addWidget(f, r, c);
        return f;
    };
    auto* us1 = fra("FraUS1", 0, 0);
    (new QVBoxLayout(us1))->addWidget(Coppia(us1, OptIS1, QStringLiteral("OptIS1"), OptOnU1, QStringLiteral("OptOnU1"), true));
    auto* us2 = fra("FraUS2", 0, 1);
    (new QVBoxLayout(us2))->addWidget(Coppia(us2, OptIS2, QStringLiteral("OptIS2"), OptOnU2, QStringLiteral("OptOnU2"), true));
    auto* ura = fra("FraURA", 1, 0);
    auto* la = new QVBoxLayout(ura);
    la->addWidget(Coppia(ura, OptIS, QStringLiteral("OptIS"), OptUTC, QStringLiteral("OptUTC"), true));
    QWidget* picture2 = Coppia(ura, OptS1A, QStringLiteral("OptS1A"), OptS2A, QStringLiteral("OptS2A"));
    picture2->setObjectName(QStringLiteral("Picture2"));
    QWidget* picture3 = Coppia(ura, OptImpulsiva, QStringLiteral("OptImpulsiva"), OptMantenuta, QStringLiteral("OptMantenuta"));
    picture3->setObjectName(QStringLiteral("Picture3"));
    la->addWidget(picture2);
    la->addWidget(picture3);
    auto* urb = fra("FraURB", 1, 1);
    auto* lb = new QVBoxLayout(urb);
    lb->addWidget(Coppia(urb, OptOnSistema, QStringLiteral("OptOnSistema"), OptUscitaTC, QStringLiteral("OptUscitaTC"), true));
    QWidget* picture4 = Coppia(urb, OptUImpulso, QStringLiteral("OptUImpulso"), OptUManten, QStringLiteral("OptUManten"));
    picture4->setObjectName(QStringLiteral("Picture4"));
    lb->addWidget(picture4);
    g->setRowStretch(2, 1);
    // Relay A's sector pair and pulse pair always show the same choice.
    const auto lega = [this](QRadioButton* a, QRadioButton* b) {
        // Only the switch to checked is passed on, as exclusivity clears the other button of the
        // pair. The two-way link does not loop, because setChecked on a button already checked
        // emits no toggled signal.
        connect(a, &QRadioButton::toggled, this, [b](bool si) {
            if (si) b->setChecked(true);
        });
        connect(b, &QRadioButton::toggled, this, [a](bool si) {
            if (si) a->setChecked(true);
        });
    };
    // These links let one stored bit drive both pairs. The load sets only `OptS1A` or `OptS2A`: a
    // RELEA value of 3 checks `OptUTC` and `OptS2A`, the link checks `OptMantenuta`, and Salva
    // finds 3 again.
    lega(OptS1A, OptImpulsiva);
    lega(OptS2A, OptMantenuta);
    for (QRadioButton* o : {OptIS, OptUTC, OptOnSistema, OptUscitaTC})
        connect(o, &QRadioButton::toggled, this, [this] { Interblocchi(); });
}

// Builds three boxes with one pair each. The first two pairs are the two bits of a single stored
// value, so Salva needs a choice in both to write it.
void FrmCentrale::Costruisci_Buzzer(QWidget* p)
{
    auto* g = new QHBoxLayout(p);
    const auto fra = [&](const char* nome, QRadioButton*& a, const char* na, QRadioButton*& b, const char* nb) {
        auto* f = Crea<QGroupBox>(p, QLatin1String(nome));
        (new QVBoxLayout(f))->addWidget(Coppia(f, a, QLatin1String(na), b, QLatin1String(nb), true));
        g->addWidget(f, 0, Qt::AlignTop);
    };
    fra("FraBuzzer", OptBuzzer1, "OptBuzzer1", OptBuzzer2, "OptBuzzer2");
    fra("Frame1", OptBuzzer3, "OptBuzzer3", OptBuzzer4, "OptBuzzer4");
    fra("FraMask", OptMasking1, "OptMasking1", OptMasking2, "OptMasking2");
    g->addStretch(1);
}

// Builds four boxes of three options. The buttons are direct children of their group box, and this
// alone makes the three exclude each other within a box and not across boxes.
void FrmCentrale::Costruisci_Inseritori(QWidget* p)
{
    auto* g = new QHBoxLayout(p);
    for (int i = 0; i < 4; ++i) {
        FraInseritori[i] = Crea<QGroupBox>(p, Nome("FraInseritori", i));
        auto* l = new QVBoxLayout(FraInseritori[i]);
        OptTotale[i] = Crea<QRadioButton>(FraInseritori[i], Nome("OptTotale", i));
        OptIns1[i] = Crea<QRadioButton>(FraInseritori[i], Nome("OptIns1", i));
        OptIns2[i] = Crea<QRadioButton>(FraInseritori[i], Nome("OptIns2", i));
        l->addWidget(OptTotale[i]);
        l->addWidget(OptIns1[i]);
        l->addWidget(OptIns2[i]);
        g->addWidget(FraInseritori[i], 0, Qt::AlignTop);
    }
}

// ---- frame

void FrmCentrale::Form_Activate()
{
    // The page number is shared with the menus and may be out of range for this window, so it is
    // clamped to 1 to 5 before it is used as a tab index.
    const int pagina = qBound(1, int(intPagina()), 5);
    if (SSTab1->currentIndex() != pagina - 1) {
        // The signal is blocked because Display_Menu is called just below; otherwise a changed tab
        // would run it twice, each time reading the registry row.
        QSignalBlocker b(SSTab1);
        SSTab1->setCurrentIndex(pagina - 1);
    }
    Display_Menu();
    FinestraKest::Form_Activate();
}

// Handles the window's own five menu entries; another menu name or an index outside 1 to 5 is
// ignored.
void FrmCentrale::Voce_Propria(const QString& matrice, int indice)
{
    if (matrice != QLatin1String("MnuProgCentrale") || indice < 1 || indice > 5) return;
    if (SSTab1->currentIndex() == indice - 1) {  // the page on show: its entry stays checked
        if (QAction* v = Voce(this, Nome("MnuProgCentrale", indice))) v->setChecked(true);
        return;
    }
    // Changing the tab fires the handler connected in the constructor, and that handler refreshes
    // captions, dates and menu ticks. Nothing more needs to be called here.
    intPagina() = qint16(indice);
    SSTab1->setCurrentIndex(indice - 1);
}

void FrmCentrale::Image1_Click()
{
    intPagina() = 1;
    FinestraKest::Image1_Click();
}

void FrmCentrale::Display_Menu()
{
    // Also called inside a Save or a transfer: the busy flag is put back as it was.
    const auto& s = Sessione();
    const bool eraOccupato = s.booOccupato;
    Imposta_Occupato(true);
    // When the registry cannot be read, captions, ticks and the status text stay as they were, but
    // the busy flag below is still put back.
    if (Mostra_Date()) {
        Etichette_Pagina();
        for (int i = 1; i <= 5; ++i)
            if (QAction* v = Voce(this, Nome("MnuProgCentrale", i))) {
                v->setCheckable(true);
                v->setChecked(i == intPagina());
            }
        // Save stays off over a page that could not be read: the status says why.
        PMessaggi->setText(Dati_Letti() ? Testo_Riposo() : Leggi_Dizionario(393));
    }
    Imposta_Occupato(eraOccupato);
}

void FrmCentrale::Etichette_Pagina() { Etichette_Pagina(SSTab1->currentIndex()); }

void FrmCentrale::Etichette_Pagina(int pagina)
{
    // Finds a widget by object name and sets its text or title according to its class. A name that
    // no child bears is skipped without notice, so renaming a widget in a page builder silently
    // loses its caption.
    const auto d = [this](const char* nome, int id) {
        QWidget* w = findChild<QWidget*>(QLatin1String(nome));
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(Leggi_Dizionario(id));
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(Leggi_Dizionario(id));
        else if (auto* f = qobject_cast<QGroupBox*>(w)) f->setTitle(Leggi_Dizionario(id));
    };
    switch (pagina) {
    case 0:
        for (auto [n, id] : {std::pair{"Label4", 269}, {"Label5", 268}, {"Label6", 287}, {"Label8", 272}, {"Label11", 271},
                             {"Label13", 270}, {"Label16", 267}, {"Label20", 247}})
            d(n, id);
        break;
    case 1:
        for (auto [n, id] : {std::pair{"FraUSI", 275}, {"FraUSE", 279}, {"FraRele", 282}, {"OptNA", 276}, {"OptNB", 277},
                             {"ChkSIIncendio", 278}, {"ChkSabOFF", 280}, {"ChkSEIncendio", 278}, {"Label22", 119},
                             {"Label27", 283}, {"Label29", 284}, {"Label31", 285}, {"Label32", 286}, {"Label14", 452},
                             {"Label15", 289}, {"LblDidPost", 405}})
            d(n, id);
        break;
    case 2:
        for (auto [n, id] : {std::pair{"FraUS1", 295}, {"FraUS2", 298}, {"FraURA", 301}, {"FraURB", 308}, {"OptIS1", 296},
                             {"OptOnU1", 297}, {"OptIS2", 299}, {"OptOnU2", 300}, {"OptIS", 302}, {"OptS1A", 303},
                             {"OptS2A", 304}, {"OptUTC", 305}, {"OptImpulsiva", 306}, {"OptMantenuta", 307},
                             {"OptOnSistema", 309}, {"OptUscitaTC", 305}, {"OptUImpulso", 306}, {"OptUManten", 307}})
            d(n, id);
        break;
    case 3:
        for (auto [n, id] : {std::pair{"FraBuzzer", 311}, {"FraMask", 316}, {"OptBuzzer1", 312}, {"OptBuzzer2", 313},
                             {"OptBuzzer3", 314}, {"OptBuzzer4", 315}, {"OptMasking1", 317}, {"OptMasking2", 318}})
            d(n, id);
        break;
    case 4:
        // The boxes are numbered from 0 to 3 in their titles, the same index that loading and
        // saving use for the four stored values.
        for (int i = 0; i < 4; ++i) {
            FraInseritori[i]->setTitle(Kt(439) + QLatin1Char(' ') + QString::number(i));
            OptTotale[i]->setText(Testo_ImpiantoIntero());
            OptIns1[i]->setText(Leggi_Dizionario(321));
            OptIns2[i]->setText(Leggi_Dizionario(322));
        }
        break;
    }
}

// ---- loading

void FrmCentrale::Abilita_ZonaOpzioni(int k, int tipo)
{
    // Covers types 0 to 9 and 99; for any other value the two boxes keep the state they had. Type
    // 2 enables them and type 6 disables them. The ticks themselves are not touched, unlike in
    // LstZone_Click.
    if (Tipo_And(tipo) || tipo == 0 || (tipo >= 4 && tipo <= 7) || tipo == 9 || tipo == 99) {
        ChkGong[k]->setEnabled(Tipo_And(tipo));
        ChkLuce[k]->setEnabled(Tipo_And(tipo));
    }
}

// Fills the window from the database and takes the snapshot against which edits are detected. It
// runs at construction, after a successful save and after an upload, and it replaces whatever the
// operator had changed.
void FrmCentrale::DB_Centrale()
{
    const QString& codice = Impianto().strCodiceImp;
    const QString procedura = QStringLiteral("FrmCentrale.DB_Centrale");
    // Each table shows as it is read; the first that cannot be read ends the load.
    const bool letti = [&] {
        const auto centrale = Leggi_CentraleKest(codice, procedura);
        if (!centrale) return false;
        const QVariant& buzzer = centrale->buzzer;
        // Two bits, one per pair: 2 picks `OptBuzzer2` over `OptBuzzer1`, 1 picks `OptBuzzer4`
        // over `OptBuzzer3`. A stored 2 therefore checks `OptBuzzer2` and `OptBuzzer3`. A null or
        // a value outside 0 to 3 leaves both pairs as they are.
        if (!buzzer.isNull() && buzzer.toInt() >= 0 && buzzer.toInt() <= 3) {
            (buzzer.toInt() & 2 ? OptBuzzer2 : OptBuzzer1)->setChecked(true);
            (buzzer.toInt() & 1 ? OptBuzzer4 : OptBuzzer3)->setChecked(true);
        }
        // Only a stored 0 selects `OptMasking2`; null and every other value fall to `OptMasking1`.
        const QVariant& masking = centrale->masking;
        (!masking.isNull() && masking.toInt() == 0 ? OptMasking2 : OptMasking1)->setChecked(true);
        const QVariant& tempo = centrale->tempoAllarme;
        // -1 means that the stored code is not in the table. The label then keeps its text, and
        // Salva sends no alarm time. A stored 24 gives position 4.
        intTempoAll = -1;
        for (int i = 0; i < 10; ++i)
            if (!tempo.isNull() && tempo.toInt() == kTempiAllarme[i]) {
                intTempoAll = i;
                LblTempoAll->setText(QLatin1Char(' ') + Testo_Tempo(i));
            }
        LblRitZone->setText(QString::number(centrale->ritardo));
        // One number holds both zones of a pair, the first in the high four bits and the second in
        // the low four: 35 is 2 * 16 + 3 and shows as 2 and 3. Zero in both means no pair.
        const qint64 and1 = centrale->and1, and2 = centrale->and2;
        LblAnd1[0]->setText(QString::number((and1 & 240) / 16));
        LblAnd1[1]->setText(QString::number(and1 & 15));
        LblAnd2[0]->setText(QString::number((and2 & 240) / 16));
        LblAnd2[1]->setText(QString::number(and2 & 15));

        const auto uscite = Leggi_UsciteKest(codice, procedura);
        if (!uscite) return false;
        // Rows are recognised by their short name, so their order does not matter. An output with
        // no row leaves its widgets as they were, and an unknown name is passed over.
        for (const UscitaKestRec& u : *uscite) {
            const QString& sigla = u.sigla;
            const int prog = u.prog;
            // Only the low three bits select the text. A code without a text leaves the label
            // unchanged.
            const auto funzione = [&](QLabel* l, int tipo) {
                if (const int t = Testo_Funzione(tipo, prog & 7)) l->setText(Leggi_Dizionario(t));
            };
            if (sigla == QLatin1String("SI")) {
                (prog & 1 ? OptNB : OptNA)->setChecked(true);
                // The bit is inverted: 2 set means the tick is off. The two SE ticks below work
                // the same way, and Salva adds the bit when the box is unticked.
                ChkSIIncendio->setChecked(!(prog & 2));
            } else if (sigla == QLatin1String("SE")) {
                ChkSabOFF->setChecked(!(prog & 1));
                ChkSEIncendio->setChecked(!(prog & 2));
            } else if (sigla == QLatin1String("RELE")) {
                // RELE packs several fields: bits 0 to 2 the function, 8 and 16 the two display
                // ticks, 32 and 64 the step of `LblPost`. For 76, which is 64 + 8 + 4, the
                // function is 4, `ChkPreAll` is ticked, and (76 & 96) / 32 = 2 shows as 60.
                intInfoRele = prog & 7;
                funzione(LblInfoRele, 1);
                ChkPreAll->setChecked(prog & 8);
                ChkLuceCortesia->setChecked(prog & 16);
                // With bit 128 set the step is not taken, so `intPost` and its label keep their
                // earlier values.
                if (!(prog & 128)) {
                    intPost = (prog & 96) / 32;
                    LblPost->setText(QString::number(intPost * 30));
                }
            } else if (sigla == QLatin1String("TC1")) {
                // The member keeps the whole stored number while the text comes from its low three
                // bits, so an unedited value goes back to the database unchanged. The next two
                // outputs do the same.
                intTC1 = prog;
                funzione(LblTC1, 2);
            } else if (sigla == QLatin1String("TC2")) {
                intTC2 = prog;
                funzione(LblTC2, 3);
            } else if (sigla == QLatin1String("TCS")) {
                intTCS = prog;
                funzione(LblTCS, 4);
            } else if (sigla == QLatin1String("US1")) {
                (prog & 1 ? OptIS1 : OptOnU1)->setChecked(true);
            } else if (sigla == QLatin1String("US2")) {
                (prog & 1 ? OptIS2 : OptOnU2)->setChecked(true);
            } else if (sigla == QLatin1String("RELEA")) {
                (prog & 1 ? OptUTC : OptIS)->setChecked(true);
                (prog & 2 ? OptS2A : OptS1A)->setChecked(true);
            } else if (sigla == QLatin1String("RELEB")) {
                // 0 is `OptOnSistema`; 1 and 3 are `OptUscitaTC`, with bit 2 choosing between
                // pulse and held. The value 2 has no meaning here and changes no option; Salva
                // never writes it.
                if ((prog & 3) == 0) {
                    OptOnSistema->setChecked(true);
                    OptUImpulso->setChecked(true);
                } else if ((prog & 3) != 2) {
                    OptUscitaTC->setChecked(true);
                    (prog & 2 ? OptUManten : OptUImpulso)->setChecked(true);
                }
            }
        }
        // Called directly because setChecked emits nothing when an option already had the loaded
        // state, and the enabled states would then not follow.
        Interblocchi();

        const auto zone = Leggi_ZoneKest(codice, procedura);
        if (!zone) return false;
        // The list is one longer than the zones read, with a spare 0 at the end. The number of
        // zones is therefore size() - 1 wherever it is needed, as in LblAnd_Click and Salva;
        // dropping the spare entry would make both lose the last zone.
        aTipoZone = QList<qint16>(qsizetype(zone->size()) + 1, 0);
        for (size_t i = 0; i < zone->size(); ++i) aTipoZone[qsizetype(i)] = (*zone)[i].tipo;
        for (int i = 0; i < 10; ++i) {
            // The label takes the zone's own number, while every array is indexed by position.
            // Further down, only a stored sector of 0 selects option 1; null or any other value
            // selects option 2.
            const ZonaKestRec& z = (*zone)[size_t(i)];
            Label7[i]->setText(QString::number(z.zona));
            ChkLuce[i]->setChecked(z.luce);
            ChkGong[i]->setChecked(z.gong);
            (z.nc_no ? OptNAZone[i] : OptNCZone[i])->setChecked(true);
            (!z.settore.isNull() && z.settore.toInt() == 0 ? OptSettore1[i] : OptSettore2[i])->setChecked(true);
            LblTipoZone[i]->setText(Testo_ZonaKest(z.tipo));
            Abilita_ZonaOpzioni(i, aTipoZone[i]);
        }

        const auto inseritori = Leggi_InseritoriKest(codice, procedura);
        if (!inseritori) return false;
        for (int i = 0; i < 4; ++i) {
            // 6 and 7 select the first two options; anything else, null included, selects the
            // third, which is saved as 8.
            const QVariant& tipo = (*inseritori)[size_t(i)];
            (tipo == 6 ? OptTotale[i] : tipo == 7 ? OptIns1[i] : OptIns2[i])->setChecked(true);
        }
        return true;
    }();
    // A page half loaded would be saved over the database, or sent to the panel, as it shows.
    Esito_Caricamento(letti);
    // Save needs both a complete load and the operator's right to save, so a later successful load
    // turns it back on only for operators who have that right.
    CmdSalva->setEnabled(letti && Permesso(Diritto::Salva));
    if (!letti) PMessaggi->setText(Leggi_Dizionario(393));
    // The snapshot comes last, when every widget has its loaded value. It is taken after a failed
    // load too, so half-filled widgets do not count as typed data.
    scelteLette_ = Scelte();
}

// Joins the window's choices into one string, so that a plain comparison tells whether something
// was edited. A new editable value kept in a label or a member must be added here, or its changes
// go unnoticed.
QString FrmCentrale::Scelte() const
{
    // The page captions are set as pages show: only the picked values count, with the ticks and options.
    QStringList v{Scelte_Mostrate(SSTab1), LblRitZone->text()};
    for (const QLabel* l : LblTipoZone) v << l->text();
    for (const QLabel* l : {LblAnd1[0], LblAnd1[1], LblAnd2[0], LblAnd2[1]}) v << l->text();
    // The numbers are compared instead of the label texts, because a text differs by origin:
    // `LblPost` reads "60" after a load but carries the unit once picked from the list.
    for (const int n : {intInfoRele, intTC1, intTC2, intTCS, intPost, intTempoAll}) v << QString::number(n);
    return v.join(QLatin1Char('|'));
}

// Undoing an edit by hand makes the strings equal again, and the window then counts as unchanged
// unless the base class has something of its own to report.
bool FrmCentrale::Dati_Digitati() const { return FinestraKest::Dati_Digitati() || Scelte() != scelteLette_; }

// ---- editors

void FrmCentrale::Marca(QLabel* l, bool si)
{
    // The label paints its Window colour only with autofill on, so the flag is set for both
    // states; an unmarked label gets the Base colour back.
    l->setProperty("marcata", si);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, si ? QColor(255, 255, 0) : palette().color(QPalette::Base));
    l->setPalette(p);
}

// Closes every editor: marks removed, the four lists hidden and no AND group active. Save and both
// transfers call it first, so no pick list stays open over values about to be rewritten.
void FrmCentrale::Azzera_Selezione()
{
    for (QLabel* l : {LblAnd1[0], LblAnd1[1], LblAnd2[0], LblAnd2[1]}) Marca(l, false);
    for (QLabel* l : LblTipoZone) Marca(l, false);
    for (QLabel* l : {LblInfoRele, LblPost, LblTC1, LblTC2, LblTCS, LblTempoAll}) Marca(l, false);
    for (QListWidget* l : {LstRele, LstAnd, LstRitardo, LstZone}) l->setVisible(false);
    intGruppoAnd = 0;
}

void FrmCentrale::LblTipoZone_Click(int k)
{
    // `intIndiceSel` serves both the zone editor, with 0 to 9, and the AND editor, with 0 or 1.
    // Refusing the click while the other list is open keeps one from using the other's index.
    if (LstAnd->isVisible()) return;
    intIndiceSel = k;
    for (int i = 0; i < 10; ++i) Marca(LblTipoZone[i], i == k);
    LstZone->setVisible(true);
    LstZone->clear();
    // The order is the type code: row 0 is type 0 and row 8, text 452, is type 8. LstZone_Click
    // stores the row number directly, so inserting or sorting entries would change the meaning of
    // the saved types.
    for (int id : {446, 447, 448, 449, 450, 451, 354, 355, 452, 357}) LstZone->addItem(Leggi_Dizionario(id));
}

void FrmCentrale::LstZone_Click(int riga)
{
    const int k = intIndiceSel;
    if (riga < 0 || k < 0 || k >= 10) return;
    const QString testo = LstZone->item(riga)->text();
    LblTipoZone[k]->setText(testo);
    if (k >= aTipoZone.size()) return;  // a zone row the installation does not have
    if (testo == Leggi_Dizionario(100)) {
        aTipoZone[k] = 99;
        ChkGong[k]->setEnabled(false);
        ChkLuce[k]->setEnabled(false);
        ChkGong[k]->setChecked(false);
        ChkLuce[k]->setChecked(false);
        return;
    }
    aTipoZone[k] = qint16(riga);
    if (Tipo_And(riga)) {
        ChkGong[k]->setEnabled(true);
        ChkLuce[k]->setEnabled(true);
        return;
    }
    // Types that cannot join an AND pair lose the chime and light ticks as well as the right to
    // set them, so no hidden tick reaches the database.
    ChkGong[k]->setEnabled(false);
    ChkLuce[k]->setEnabled(false);
    ChkGong[k]->setChecked(false);
    ChkLuce[k]->setChecked(false);
    const QString zona = Label7[k]->text();
    // A pair that contained this zone is emptied on both sides, because Salva refuses a pair with
    // one member. With pair 3 and 5, giving zone 3 type 4 leaves 0 and 0.
    for (auto* gruppo : {&LblAnd1, &LblAnd2})
        if ((*gruppo)[0]->text() == zona || (*gruppo)[1]->text() == zona)
            for (QLabel* l : *gruppo) l->setText(QStringLiteral("0"));
}

void FrmCentrale::LblAnd_Click(int gruppo, int m)
{
    // The counterpart of the check in LblTipoZone_Click: the shared index must not change while
    // the zone list is open.
    if (LstZone->isVisible()) return;
    intGruppoAnd = gruppo;
    intIndiceSel = m;
    for (QLabel* l : {LblAnd1[0], LblAnd1[1], LblAnd2[0], LblAnd2[1]}) Marca(l, false);
    Marca((gruppo == 1 ? LblAnd1 : LblAnd2)[m], true);
    LstAnd->setVisible(true);
    LstAnd->clear();
    LstAnd->addItem(Leggi_Dizionario(273));
    // Runs parallel to the list rows and holds the zone number behind each, with 0 for the first
    // entry, which clears the member. With types 1, 4 and 8 for three zones it becomes 0, 1, 3, so
    // row 2 writes zone 3.
    aZoneAnd = {0};
    const int zone = int(aTipoZone.size()) - 1;
    for (int n = 1; n <= zone; ++n)
        if (Tipo_And(aTipoZone[n - 1])) {
            LstAnd->addItem(Leggi_Dizionario(267) + QString::number(n));
            aZoneAnd << qint16(n);
        }
}

// Ends the edit of a pair. With the group back at 0, LstAnd_Click writes nowhere until a label is
// clicked again.
void FrmCentrale::LblAnd_DblClick(int gruppo)
{
    for (QLabel* l : gruppo == 1 ? LblAnd1 : LblAnd2) Marca(l, false);
    LstAnd->setVisible(false);
    intGruppoAnd = 0;
}

void FrmCentrale::LstAnd_Click(int riga)
{
    // The row is checked against `aZoneAnd` and the member against the pair. Whether the two zones
    // fit together is not judged here but in Salva, so a pair can be changed one member at a time.
    if (riga < 0 || riga >= aZoneAnd.size() || intIndiceSel < 0 || intIndiceSel > 1) return;
    if (intGruppoAnd == 1) LblAnd1[intIndiceSel]->setText(QString::number(aZoneAnd[riga]));
    else if (intGruppoAnd == 2) LblAnd2[intIndiceSel]->setText(QString::number(aZoneAnd[riga]));
}

void FrmCentrale::LblRele_Click(int tipo)
{
    // While either display tick is on, the relay's function cannot be chosen and the click only
    // beeps. The ticks change only when DB_Centrale runs, so a new zone choice affects this lock
    // after the next save.
    if (tipo == 1 && (ChkLuceCortesia->isChecked() || ChkPreAll->isChecked())) {
        Suona_Beep(0);
        return;
    }
    EtichettaCliccabile* const etichette[] = {LblInfoRele, LblTC1, LblTC2, LblTCS, LblPost, LblTempoAll};
    for (int t = 1; t <= 6; ++t) Marca(etichette[t - 1], t == tipo);
    intTipoLista = tipo;
    LstRele->setVisible(true);
    LstRele->clear();
    // The rows are codes 1 upward, with six entries for the relay since code 7 has no text there.
    // Type 5 offers 0, 30, 60 and 90, and type 6 the ten alarm times by position.
    if (tipo >= 1 && tipo <= 4)
        for (int c = 1; c <= (tipo == 1 ? 6 : 7); ++c) LstRele->addItem(Leggi_Dizionario(Testo_Funzione(tipo, c)));
    else if (tipo == 5)
        for (int s = 0; s <= 90; s += 30) LstRele->addItem(QString::number(s) + QLatin1Char(' ') + Leggi_Dizionario(290));
    else if (tipo == 6)
        for (int i = 0; i < 10; ++i) LstRele->addItem(Testo_Tempo(i));
}

void FrmCentrale::LblRele_DblClick(int tipo)
{
    // The same condition as in LblRele_Click: the refused click opened nothing, so a list open for
    // another output is left alone.
    if (tipo == 1 && (ChkLuceCortesia->isChecked() || ChkPreAll->isChecked())) return;
    for (QLabel* l : {LblInfoRele, LblTC1, LblTC2, LblTCS, LblPost, LblTempoAll}) Marca(l, false);
    LstRele->clear();
    LstRele->setVisible(false);
}

void FrmCentrale::LstRele_Click(int riga)
{
    if (riga < 0) return;
    const QString testo = LstRele->item(riga)->text();
    // Function codes start at 1, so the row is raised by one; the step and the alarm time count
    // from 0. The third row gives 3 for `intTC1` but 2 for `intPost`, which is 60.
    switch (intTipoLista) {
    case 1: LblInfoRele->setText(testo); intInfoRele = riga + 1; break;
    case 2: LblTC1->setText(testo); intTC1 = riga + 1; break;
    case 3: LblTC2->setText(testo); intTC2 = riga + 1; break;
    case 4: LblTCS->setText(testo); intTCS = riga + 1; break;
    case 5: LblPost->setText(testo); intPost = riga; break;
    case 6: LblTempoAll->setText(testo); intTempoAll = riga; break;
    }
}

// Enables the options that apply to the choice made for each of the two relays. For the first,
// `OptIS` opens the sector pair and `OptUTC` the pulse pair; with neither chosen nothing changes.
// A disabled pair still follows its linked partner, as checking by code works on disabled buttons.
void FrmCentrale::Interblocchi()
{
    const QColor finestra = palette().color(QPalette::Base), barra = palette().color(QPalette::Button);
    const auto tinta = [](QRadioButton* o, bool abilitato, const QColor& c) {
        o->setEnabled(abilitato);
        o->setAutoFillBackground(true);
        QPalette p = o->palette();
        p.setColor(QPalette::Window, c);
        o->setPalette(p);
    };
    if (OptIS->isChecked() || OptUTC->isChecked()) {
        const bool is = OptIS->isChecked();
        for (QRadioButton* o : {OptS1A, OptS2A}) tinta(o, is, is ? finestra : barra);
        for (QRadioButton* o : {OptImpulsiva, OptMantenuta}) tinta(o, !is, is ? barra : finestra);
    }
    if (OptOnSistema->isChecked() || OptUscitaTC->isChecked()) {
        OptUImpulso->setEnabled(OptUscitaTC->isChecked());
        OptUManten->setEnabled(OptUscitaTC->isChecked());
    }
}

// ---- saving

void FrmCentrale::Salva()
{
    // Lives until the method returns, so it also covers the one-second waits and both early
    // returns.
    const TrasferimentoFinestra occupato(this);
    // Both members empty, or two different zones of which neither or both are of type 8.
    const auto valido = [this](const std::array<EtichettaCliccabile*, 2>& g) {
        // Types are compared through the zone number less one. With zone 2 of type 8 and zone 5 of
        // type 1 the pair is refused; with types 1 and 3 it passes. The range test comes before
        // the lookups it protects.
        const int a = g[0]->text().toInt(), b = g[1]->text().toInt();
        if (a == 0 && b == 0) return true;
        if (a == 0 || b == 0 || g[0]->text() == g[1]->text()) return false;
        if (a > aTipoZone.size() || b > aTipoZone.size()) return false;
        return (aTipoZone[a - 1] == 8) == (aTipoZone[b - 1] == 8);
    };
    int rifiutato = 0;
    if (!valido(LblAnd1)) rifiutato = 1;
    else if (!valido(LblAnd2)) rifiutato = 2;
    if (rifiutato) {
        PMessaggi->setText(Leggi_Dizionario(453));
        Suona_Beep(2);
        Attendi_Secondi(1);
        PMessaggi->setText(Leggi_Dizionario(455));
        intPagina() = 1;
        {
            // The tab changes silently because the page number is already set and Display_Menu
            // follows by hand.
            QSignalBlocker b(SSTab1);
            SSTab1->setCurrentIndex(0);
        }
        Display_Menu();
        // Opens the list on the first member of the refused pair, so that the operator can correct
        // it at once.
        LblAnd_Click(rifiutato, 0);
        return;
    }
    Azzera_Selezione();
    SalvaCentraleKest v;
    v.tipo = Impianto().strTipoCentrale;
    const bool b2 = OptBuzzer2->isChecked(), b1 = OptBuzzer1->isChecked();
    const bool b4 = OptBuzzer4->isChecked(), b3 = OptBuzzer3->isChecked();
    // Written only when both pairs have a choice, as half a value cannot be told from a real one:
    // `OptBuzzer2` with `OptBuzzer3` gives 2, the inverse of the load.
    if ((b1 || b2) && (b3 || b4)) v.buzzer = (b2 ? 2 : 0) + (b4 ? 1 : 0);
    v.masking = OptMasking2->isChecked() ? 0 : 1;
    if (intTempoAll >= 0 && intTempoAll <= 9) v.tempoAllarme = kTempiAllarme[intTempoAll];
    v.ritardo = LblRitZone->text();
    // Packs the pair as it is read in DB_Centrale: zones 2 and 3 give 16 * 2 + 3 = 35. Four bits
    // per zone are enough for numbers up to 15.
    v.and1 = double(16 * LblAnd1[0]->text().toInt() + LblAnd1[1]->text().toInt());
    v.and2 = double(16 * LblAnd2[0]->text().toInt() + LblAnd2[1]->text().toInt());
    {
        // Finds whether any zone has its light ticked and whether any shows the type 8 text,
        // stopping once both are found. The two ticks on the outputs page are not consulted, since
        // they still show the previous load.
        int luce = 0, tipo8 = 0;
        for (int i = 0; i < 10 && !(luce && tipo8); ++i) {
            if (ChkLuce[i]->isChecked()) luce = 1;
            if (LblTipoZone[i]->text().trimmed() == Kt(452)) tipo8 = 1;
        }
        // Keyed by the same short names that DB_Centrale recognises. US1, US2, RELEA and RELEB get
        // an entry only when their options are chosen, so a missing choice is not turned into a 0.
        auto& prog = v.prog;
        prog[QStringLiteral("SI")] = (OptNB->isChecked() ? 1 : 0) + (ChkSIIncendio->isChecked() ? 0 : 2);
        prog[QStringLiteral("SE")] = (ChkSabOFF->isChecked() ? 0 : 1) + (ChkSEIncendio->isChecked() ? 0 : 2);
        // The fields do not overlap: the function stays within three bits and the step, 0 to 3,
        // fills bits 32 and 64. Function 4 with a type 8 zone and step 2 gives 4 + 8 + 64 = 76.
        prog[QStringLiteral("RELE")] = intInfoRele + 8 * tipo8 + 16 * luce + 32 * intPost;
        prog[QStringLiteral("TC1")] = intTC1;
        prog[QStringLiteral("TC2")] = intTC2;
        prog[QStringLiteral("TCS")] = intTCS;
        if (OptOnU1->isChecked() || OptIS1->isChecked()) prog[QStringLiteral("US1")] = OptIS1->isChecked() ? 1 : 0;
        if (OptOnU2->isChecked() || OptIS2->isChecked()) prog[QStringLiteral("US2")] = OptIS2->isChecked() ? 1 : 0;
        // The same two bits as in the load: 1 for `OptUTC`, 2 for the second choice of whichever
        // pair is enabled. The pair that does not apply is ignored.
        if (OptIS->isChecked() && OptS1A->isChecked()) prog[QStringLiteral("RELEA")] = 0;
        else if (OptIS->isChecked() && OptS2A->isChecked()) prog[QStringLiteral("RELEA")] = 2;
        else if (OptUTC->isChecked() && OptImpulsiva->isChecked()) prog[QStringLiteral("RELEA")] = 1;
        else if (OptUTC->isChecked() && OptMantenuta->isChecked()) prog[QStringLiteral("RELEA")] = 3;
        if (OptOnSistema->isChecked()) prog[QStringLiteral("RELEB")] = 0;
        else if (OptUscitaTC->isChecked() && OptUImpulso->isChecked()) prog[QStringLiteral("RELEB")] = 1;
        else if (OptUscitaTC->isChecked() && OptUManten->isChecked()) prog[QStringLiteral("RELEB")] = 3;
    }
    v.primaZona = Label7[0]->text().toInt();
    // Leaves out the spare last entry of `aTipoZone`, so only zones that were read are written
    // back, ten at most.
    v.righeZone = int(aTipoZone.size()) - 1;
    for (int i = 0; i < v.righeZone && i < 10; ++i)
        v.zone.push_back({OptNAZone[i]->isChecked(), OptSettore1[i]->isChecked() ? 0 : 1, ChkGong[i]->isChecked(),
                          ChkLuce[i]->isChecked(), aTipoZone[i]});
    for (int i = 0; i < 4; ++i) v.inseritori[size_t(i)] = OptTotale[i]->isChecked() ? 6 : OptIns1[i]->isChecked() ? 7 : 8;
    if (!Salva_CentraleKest(Impianto().strCodiceImp, v)) {
        // Nothing is stored: the window keeps the operator's edits.
        Suona_Beep(2);
        PMessaggi->setText(Leggi_Dizionario(862));
        return;
    }
    MemOperazione_Impianto(74, 100, Impianto().strIdCliente, Impianto().strCodiceImpLog);
    Suona_Beep(0);
    PMessaggi->setText(Leggi_Dizionario(430));
    Attendi_Secondi(1);
    // Reading back shows what was really stored, refreshes the two display ticks and renews the
    // snapshot, so the window no longer counts as edited.
    DB_Centrale();
}

// ---- transfers of the whole block

void FrmCentrale::Inizio_Carico()
{
    // The editors are closed before the transfer because a successful upload reloads every label
    // they point at.
    Azzera_Selezione();
    Inizio_Blocco(false);
}

// Returns true when the upload failed and false when it went through. The reply is first received,
// then parsed and stored by UpCentrale, and the window is filled from the database and not from
// the reply itself.
bool FrmCentrale::Passi_Carico()
{
    const auto& s = Sessione();
    Imposta_DescrTrasf(Titolo());
    const EsitoTrasferimento carico = Carica_Comando(Impianto().strCodiceImp, QStringLiteral("UP_KEST"), 35, s.strDescrTrasf);
    Imposta_RispCarico(carico.testo());
    controllo_progress();
    // Recorded before the early return, so that the closing step can tell a time-out from other
    // failures.
    tempoScaduto_ = carico.scaduto();
    if (!carico.fatto()) return true;
    const RisultatoCarico esito = UpCentrale(Contesto(), s.strRispCarico);
    controllo_progress();
    Imposta_DataCarico(esito.strDataCarico);
    // A reply the parser refused is a failed upload, not a success with old data; so is a block stored that
    // the window cannot read back from the database (Fine_CaricoBlocco says so).
    if (!esito.ok) return true;
    // The reload reports its outcome through Dati_Letti, which must be asked after it and before
    // the upload is declared good.
    DB_Centrale();
    if (!Dati_Letti()) return true;
    Display_Menu();
    return false;
}

void FrmCentrale::Fine_Carico() { Fine_CaricoBlocco(); }

void FrmCentrale::Inizio_Scarico()
{
    Azzera_Selezione();
    Inizio_Blocco(true);
}

// Builds the block, sends it and waits for the panel; true means failure, as for the upload. A
// failed build is logged and ends the method before anything is sent.
bool FrmCentrale::Passi_Scarico()
{
    const auto& s = Sessione();
    Imposta_DescrTrasf(Titolo());
    const RisultatoScarico blocco = DownCentrale(Contesto());
    controllo_progress();
    if (!blocco.ok) {
        // A block that cannot be built is not sent half-made.
        Scrivi_LogErrore(QStringLiteral("FrmCentrale.MnuScarica_Click"), 0, blocco.errore);
        return true;
    }
    Imposta_DatiScarico(blocco.dati);
    const EsitoTrasferimento scarico =
        Scarica_Comando(Impianto().strCodiceImp, QStringLiteral("DN_KEST"), s.strDatiScarico, 35, s.strDescrTrasf);
    Imposta_EsitoScarico(scarico.testo());
    controllo_progress();
    if (!scarico.fatto()) return true;
    // The panel stores the block before it can be read back.
    PMessaggi->setText(Leggi_Dizionario(121));
    // Six seconds in two halves, each under its own message. Shortening them risks a read-back
    // that finds the block not yet stored.
    Attendi_Secondi(3);
    PMessaggi->setText(Leggi_Dizionario(502));
    Attendi_Secondi(3);
    return false;
}

void FrmCentrale::Fine_Scarico(bool fallito) { Fine_ScaricoBlocco(fallito); }

// ---- printing

void FrmCentrale::MnuStampaP_Click() { Stampa(false); }
void FrmCentrale::MnuStampaPG_Click() { Stampa(true); }

namespace {

using platform::printer::PrintDocument;

// The sections of the printed programming, from the installation database (what is stored, not what the
// window shows), by page.
void StampaSezione(PrintDocument& doc, const ImpiantoScelto& impianto, int pagina)
{
    using Sezione = void (*)(stampe::Documento&, stampe::Database&);
    // In tab order, so that page n uses entry n - 1; a new page needs its section at the same
    // place.
    static const Sezione kSezioni[] = {stampe::StampaZone, stampe::StampaOutCentrale, stampe::StampaOutExp,
                                       stampe::StampaBuzzer, stampe::StampaInseritori};
    if (pagina < 1 || pagina > 5) return;
    stampe::Con_Impianto(doc, impianto, QStringLiteral("FrmCentrale"), [&](Database& db) { kSezioni[pagina - 1](doc, db); });
}

}  // namespace

// Prints the page on show or, with `tutte`, all five, both through the same report frame.
void FrmCentrale::Stampa(bool tutte)
{
    // Page and installation are copied into the report body, so what is printed does not depend on
    // later changes to the window's selection.
    const int pagina = intPagina();
    Stampa_Report(tutte ? QStringLiteral("FrmCentrale.MnuStampaPG_Click") : QStringLiteral("FrmCentrale.MnuStampaP_Click"),
                  tutte ? Kt(186) : SSTab1->tabText(SSTab1->currentIndex()), [tutte, pagina, impianto = Impianto()](PrintDocument& doc) {
                      if (!tutte) {
                          StampaSezione(doc, impianto, pagina);
                          return;
                      }
                      // The first section has no title of its own, because text 186 already stands
                      // as the report's subtitle. The others take theirs from 185 + p: page 3
                      // prints text 188, the same as its tab.
                      StampaSezione(doc, impianto, 1);
                      for (int p = 2; p <= 5; ++p) {
                          registro::StampaTitolo(doc, Kt(185 + p));
                          StampaSezione(doc, impianto, p);
                      }
                  });
}
