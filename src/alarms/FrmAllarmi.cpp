/*
 * Builds the alarm window and fills its main list. The constructor starts the opening reads before
 * it makes any widget, lays out two tabs and ends in Form_Load, whose last step, DipVarAll, takes
 * over those reads. The filter frame, the sector view and the histories page are made on demand
 * through Selettore(), Vista_Settori() and Storici(), so their pointers may still be null. State
 * settled before such a part exists, such as measured column widths or histories switched off, is
 * kept in members and applied when the part is built.
 */
#include "alarms/FrmAllarmi.h"
#include "alarms/FrmAllarmiComune.h"
#include "alarms/AperturaAllarmi.h"

#include "common/LogErrore.h"
#include "link/FrmPass.h"
#include "registry/FamigliaCorrente.h"
#include "shell/MenuComuni.h"
#include "shell/NomiAccessibili.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "shell/Visore3D.h"
#include "shell/Livelli.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Impianti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmAllarmi);

using finestraAllarmi::Clessidra;
using finestraAllarmi::t;
using finestraAllarmi::Testo_Esclusi;

namespace {

// One procedure name goes to the opening reads, to the model's load and to the log lines of
// DipVarAll, so a failure is logged alike whichever way the data came.
const QString kProcDipVarAll = QStringLiteral("FrmAllarmi.DipVarAll");

}  // namespace

// The order matters: every widget and connection is in place before Form_Load, which sets
// captions, measures GridAll and fills the list. The size is worked out last, because
// minimumSizeHint() depends on the captions.
FrmAllarmi::FrmAllarmi() : FinestraArchivi(QStringLiteral("FrmAllarmi"))
{
    // The first screen's reads begin now, for the operator and the filter of the opening, while the window is
    // built on this thread.
    apertura_ = std::make_unique<AperturaAllarmi>(objParamOper(), filtro, GrigliaAllarmi::Righe_Chieste(), kProcDipVarAll);
    // The archives' print menu gives way to the print command of the File menu.
    menuBar()->removeAction(FinestraArchivi::MnuStampa->menuAction());
    // The name MnuStampa is left to the print command made below; with two objects of that name, a
    // lookup by object name could return the wrong one.
    FinestraArchivi::MnuStampa->setObjectName(QStringLiteral("MnuStampaArchivi"));
    FinestraArchivi::MnuStampa->menuAction()->setObjectName(QStringLiteral("MnuStampaArchivi"));
    MnuFile = Crea_Menu(this, nullptr, QStringLiteral("MnuFile"));
    menuBar()->insertMenu(MnuArchivi->menuAction(), MnuFile);
    MnuSalva = Crea_Voce(MnuFile, QStringLiteral("MnuSalva"));
    MnuCancella = Crea_Voce(MnuFile, QStringLiteral("MnuCancella"));
    MnuStampa = Crea_Voce(MnuFile, QStringLiteral("MnuStampa"));

    Label10 = Crea<QLabel>(this, "Label10");
    LblDataAt = Crea<QLabel>(this, "LblDataAt");
    Label11 = Crea<QLabel>(this, "Label11");
    Command1 = Crea<QPushButton>(this, "Command1");
    RigaAlta()->addWidget(Label10);
    RigaAlta()->addWidget(LblDataAt);
    RigaAlta()->addWidget(Label11);
    RigaAlta()->addWidget(Command1);

    // The filter row: the toggle, then the summary of the filter in force (made with the selection frame).
    CmdSelezione = Crea<QPushButton>(this, "CmdSelezione");
    rigaFiltro_ = new QHBoxLayout;
    rigaFiltro_->addWidget(CmdSelezione, 0, Qt::AlignTop);
    Contenuto()->addLayout(rigaFiltro_);

    // Tab 0: the alarm list and the sector view; tab 1: the histories.
    SSTAllarmi = Crea<QTabWidget>(this, "SSTAllarmi");
    auto* pagina0 = new QWidget(SSTAllarmi);
    // This page stays empty until Crea_Storici fills it, but its tab exists from the start, so
    // index 1 can already be captioned and selected.
    paginaStorici_ = new QWidget(SSTAllarmi);
    SSTAllarmi->addTab(pagina0, QString());
    SSTAllarmi->addTab(paginaStorici_, QString());
    Contenuto()->addWidget(SSTAllarmi, 1);
    GridAll = new GrigliaAllarmi(pagina0, "GridAll");
    // Kept in a member because Crea_Settori later adds the sector frame to this same row, to the
    // right of the list.
    paginaSettori_ = new QHBoxLayout(pagina0);
    paginaSettori_->addWidget(GridAll, 1);
    // The histories tab is made once the list has painted its first screen, while the operator reads it.
    primaPittura_ = GridAll->viewport();
    // Paint events of a scroll area are delivered to its viewport, so a filter on the grid itself
    // would not see the first painting.
    primaPittura_->installEventFilter(this);

    // Handlers
    connect(MnuSalva, &QAction::triggered, this, [this] { MnuSalva_Click(); });
    connect(MnuCancella, &QAction::triggered, this, [this] { MnuCancella_Click(); });
    connect(MnuStampa, &QAction::triggered, this, [this] { MnuStampa_Click(); });
    connect(Command1, &QPushButton::clicked, this, [] { Apri_Piantine(); });
    connect(CmdSelezione, &QPushButton::clicked, this, [this] { CmdSelezione_Click(); });
    GridAll->Alla_Scelta([this](int r, int c) { GridAll_Click(r, c); });
    // Connected after both addTab calls: adding the first tab to an empty QTabWidget already emits
    // currentChanged, which would run the handler in a half-built window.
    connect(SSTAllarmi, &QTabWidget::currentChanged, this, [this] { SSTAllarmi_Click(); });

    Form_Load();
    // Room for the six columns of the list and a page of rows, within the screen.
    QSize dimensione(1180, 780);
    // The screen limits the wished size, then the minimum hint has the last word. With 1024 x 740
    // available and a minimum of 1100 x 600, the window becomes 1024 x 740 and then 1100 x 740.
    if (const QScreen* schermo = screen()) dimensione = dimensione.boundedTo(schermo->availableGeometry().size());
    resize(dimensione.expandedTo(minimumSizeHint()));
}

// Builds the frame at the first call and returns the same one afterwards. Code that only wants to
// know whether it exists has to test selettore_, since calling this creates it.
FrmAllarmi::CorniceSelezione& FrmAllarmi::Selettore()
{
    if (!selettore_) Crea_Selettore();
    return *selettore_;
}

FrmAllarmi::VistaSettori& FrmAllarmi::Vista_Settori()
{
    if (!settori_) Crea_Settori();
    return *settori_;
}

// DipVarAll tests storici_ directly instead of calling this, so that a refill of the list does not
// build the histories page as a side effect.
FrmAllarmi::SchedaStorici& FrmAllarmi::Storici()
{
    if (!storici_) Crea_Storici();
    return *storici_;
}

// Chains the controls after `prima` in the order given: for A and {B, C} it sets A to B, then B to
// C. Qt's default Tab order follows creation, so controls made on demand would otherwise be
// reached after everything the window already holds.
void FrmAllarmi::Ordina_Fuoco(QWidget* prima, std::initializer_list<QWidget*> controlli)
{
    for (QWidget* w : controlli) {
        setTabOrder(prima, w);
        prima = w;
    }
}

// Runs once, from Selettore(). It relies on the filter row, CmdSelezione and the tabs made by the
// constructor, and sets its own captions because Didascalie runs before these controls exist.
void FrmAllarmi::Crea_Selettore()
{
    selettore_ = std::make_unique<CorniceSelezione>();
    CorniceSelezione& s = *selettore_;
    s.PctSelezione = Crea<QGroupBox>(this, "PctSelezione");
    auto* riassunto = new QHBoxLayout(s.PctSelezione);
    s.Label19 = Crea<QLabel>(s.PctSelezione, "Label19");
    s.Label18 = Crea<QLabel>(s.PctSelezione, "Label18");
    s.Label13 = Crea<QLabel>(s.PctSelezione, "Label13");
    s.Label5 = Crea<QLabel>(s.PctSelezione, "Label5");
    // The position is the link: label i stands beside ChkVisSel[i], and the captions below give
    // the first three the same texts as ChkSel 0 to 2. Reordering this array would put labels
    // beside the wrong ticks.
    const std::array<QLabel*, 4> etichette{s.Label19, s.Label18, s.Label13, s.Label5};
    for (int i = 0; i < 4; ++i) {
        s.ChkVisSel[i] = Crea<QCheckBox>(s.PctSelezione, QStringLiteral("ChkVisSel_%1").arg(i));
        // The ticks of the summary are created disabled, so a click cannot change them; the
        // operator's own choice is made on ChkSel.
        s.ChkVisSel[i]->setEnabled(false);
        riassunto->addWidget(s.ChkVisSel[i]);
        riassunto->addWidget(etichette[i]);
        riassunto->addSpacing(12);
    }
    riassunto->addStretch(1);
    // Hidden explicitly before joining the window's layout: a layout shows a widget added to a
    // visible parent unless it was hidden by a call, and the summary would appear by itself. The
    // same holds for FraSelezione below.
    s.PctSelezione->hide();

    s.FraSelezione = Crea<QGroupBox>(this, "FraSelezione");
    auto* g = new QGridLayout(s.FraSelezione);
    for (int i = 0; i < 4; ++i) s.ChkSel[i] = Crea<QCheckBox>(s.FraSelezione, QStringLiteral("ChkSel_%1").arg(i));
    for (int i = 0; i < 2; ++i) {
        s.CmbSel[i] = Crea<QComboBox>(s.FraSelezione, QStringLiteral("CmbSel_%1").arg(i));
        s.CmbSel[i]->setEnabled(false);
        s.CmbSel[i]->setMinimumContentsLength(i == 0 ? 10 : 24);
        // The width comes from the character count set above (10 or 24) and not from the items, so
        // one long entry cannot widen the frame.
        s.CmbSel[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    s.Picture2 = Crea<QWidget>(s.FraSelezione, "Picture2");
    auto* p2 = new QGridLayout(s.Picture2);
    p2->setContentsMargins(0, 0, 0, 0);
    s.Label17 = Crea<QLabel>(s.Picture2, "Label17");
    s.Label14 = Crea<QLabel>(s.Picture2, "Label14");
    s.Label7 = Crea<QLabel>(s.Picture2, "Label7");
    s.Label8 = Crea<QLabel>(s.Picture2, "Label8");
    s.Label15 = Crea<QLabel>(s.Picture2, "Label15");
    s.Label16 = Crea<QLabel>(s.Picture2, "Label16");
    s.TxtDataInit = Crea<QLineEdit>(s.Picture2, "TxtDataInit");
    s.TxtDataEnd = Crea<QLineEdit>(s.Picture2, "TxtDataEnd");
    s.TxtOraInit = Crea<QLineEdit>(s.Picture2, "TxtOraInit");
    s.TxtOraEnd = Crea<QLineEdit>(s.Picture2, "TxtOraEnd");
    for (QLineEdit* e : {s.TxtDataInit, s.TxtDataEnd, s.TxtOraInit, s.TxtOraEnd}) {
        e->setEnabled(false);
        // Ten characters hold a date such as 31/12/2024, eight a time such as 23:59:59.
        e->setMaxLength(e == s.TxtDataInit || e == s.TxtDataEnd ? 10 : 8);
        e->installEventFilter(this);
    }
    p2->addWidget(s.Label17, 0, 0);
    p2->addWidget(s.Label7, 0, 1);
    p2->addWidget(s.TxtDataInit, 0, 2);
    p2->addWidget(s.Label8, 0, 3);
    p2->addWidget(s.TxtDataEnd, 0, 4);
    p2->addWidget(s.Label14, 1, 0);
    p2->addWidget(s.Label15, 1, 1);
    p2->addWidget(s.TxtOraInit, 1, 2);
    p2->addWidget(s.Label16, 1, 3);
    p2->addWidget(s.TxtOraEnd, 1, 4);
    s.CmbAll = Crea<QComboBox>(s.FraSelezione, "CmbAll");
    s.CmbAll->setEnabled(false);
    s.CmbAll->setMinimumContentsLength(24);
    s.CmbAll->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    s.CmdConferma = Crea<QPushButton>(s.FraSelezione, "CmdConferma");
    g->addWidget(s.ChkSel[0], 0, 0);
    g->addWidget(s.CmbSel[0], 0, 1);
    g->addWidget(s.ChkSel[1], 1, 0);
    g->addWidget(s.CmbSel[1], 1, 1);
    g->addWidget(s.ChkSel[2], 0, 2);
    g->addWidget(s.Picture2, 0, 3, 2, 1);
    g->addWidget(s.ChkSel[3], 2, 0);
    g->addWidget(s.CmbAll, 2, 1);
    g->addWidget(s.CmdConferma, 2, 3, Qt::AlignRight);
    g->setColumnStretch(4, 1);
    s.FraSelezione->hide();

    // Below the filter row, above the tabs.
    rigaFiltro_->addWidget(s.PctSelezione, 1);
    // The position is looked up because the layout belongs to the base window and may hold other
    // items. With the tabs at index 3, the frame takes 3 and the tabs move to 4.
    Contenuto()->insertWidget(Contenuto()->indexOf(SSTAllarmi), s.FraSelezione);
    Ordina_Fuoco(CmdSelezione, {s.ChkVisSel[0], s.ChkVisSel[1], s.ChkVisSel[2], s.ChkVisSel[3], s.ChkSel[0], s.ChkSel[1],
                                s.ChkSel[2], s.ChkSel[3], s.CmbSel[0], s.CmbSel[1], s.TxtDataInit, s.TxtDataEnd,
                                s.TxtOraInit, s.TxtOraEnd, s.CmbAll, s.CmdConferma});

    s.ChkSel[0]->setText(t(40));
    s.ChkSel[1]->setText(t(54));
    s.ChkSel[2]->setText(t(45) + QLatin1Char('-') + t(116));
    s.ChkSel[3]->setText(t(544));
    s.CmdConferma->setText(t(435));
    s.Label7->setText(t(245));
    s.Label15->setText(t(245));
    s.Label8->setText(t(246));
    s.Label16->setText(t(246));
    s.Label17->setText(t(45));
    s.Label14->setText(t(116));
    s.Label5->setText(t(401));
    s.Label19->setText(t(40));
    s.Label18->setText(t(54));
    s.Label13->setText(t(45) + QLatin1Char('-') + t(116));

    // `clicked`, like `activated` on the combo boxes below, is emitted for the operator's action
    // and not when code calls setChecked or setCurrentIndex, so filling the frame from code does
    // not run these handlers.
    for (int i = 0; i < 4; ++i) connect(s.ChkSel[i], &QCheckBox::clicked, this, [this, i] { ChkSel_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(s.CmbSel[i], &QComboBox::activated, this, [this, i](int pos) { CmbSel_Click(i, pos); });
    connect(s.CmbAll, &QComboBox::activated, this, [this](int pos) { CmbAll_Click(pos); });
    connect(s.CmdConferma, &QPushButton::clicked, this, [this] { CmdConferma_Click(); });
    Nomina_Controlli(this);
}

// Runs once, from Vista_Settori(). The frame is a child of the page that holds GridAll, the same
// page whose layout is paginaSettori_.
void FrmAllarmi::Crea_Settori()
{
    settori_ = std::make_unique<VistaSettori>();
    VistaSettori& v = *settori_;
    v.DetSet = Crea<QGroupBox>(GridAll->parentWidget(), "DetSet");
    auto* ds = new QGridLayout(v.DetSet);
    for (int i = 0; i < 24; ++i) {
        v.AttivaSettore[i] = Crea<QCheckBox>(v.DetSet, QStringLiteral("AttivaSettore_%1").arg(i));
        v.AttivaSettore[i]->setText(QString::number(i + 1));
        // The visible text is a bare number, which says little when read aloud; the accessible
        // name puts it in a phrase.
        v.AttivaSettore[i]->setAccessibleName(Leggi_Dizionario(testiShell::kSettoreN).arg(i + 1));
        v.AttivaSettore[i]->setEnabled(false);
        v.NomeSettore[i] = Crea<QLabel>(v.DetSet, QStringLiteral("NomeSettore_%1").arg(i));
        // A minimum width keeps the name column from collapsing while the names are empty.
        v.NomeSettore[i]->setMinimumWidth(80);
        // Two blocks of twelve rows, each a check box column and a name column. For i = 13, sector
        // 14, the row is 13 % 12 = 1 and the columns are 2 and 3. Rows 0 to 11 are thus taken, and
        // the close button goes to row 12.
        ds->addWidget(v.AttivaSettore[i], i % 12, (i / 12) * 2);
        ds->addWidget(v.NomeSettore[i], i % 12, (i / 12) * 2 + 1);
    }
    v.CmdChiudi = Crea<QPushButton>(v.DetSet, "CmdChiudi");
    ds->addWidget(v.CmdChiudi, 12, 3, Qt::AlignRight);
    v.DetSet->hide();
    paginaSettori_->addWidget(v.DetSet);
    v.CmdChiudi->setText(t(9).toLower());
    connect(v.CmdChiudi, &QPushButton::clicked, this, [this] { CmdChiudi_Click(); });
}

// Runs once, from Storici(), possibly with the page already on screen. storici_ is set before any
// control is made, so that a call to Storici() during the build finds the object instead of
// starting a second build.
void FrmAllarmi::Crea_Storici()
{
    storici_ = std::make_unique<SchedaStorici>();
    SchedaStorici& s = *storici_;
    QWidget* pagina1 = paginaStorici_;
    s.fraOpzioni = Crea<QGroupBox>(pagina1, "fraOpzioni");
    s.Label3 = Crea<QLabel>(s.fraOpzioni, "Label3");
    s.optImpianto = Crea<QRadioButton>(s.fraOpzioni, "optImpianto");
    s.optImpCliente = Crea<QRadioButton>(s.fraOpzioni, "optImpCliente");
    // Radio buttons with the same parent exclude each other by default, and the checked one cannot
    // then be cleared from code. With this off both can be unchecked, and keeping them exclusive
    // is up to the code that handles them.
    s.optImpianto->setAutoExclusive(false);
    s.optImpCliente->setAutoExclusive(false);
    s.lstImpianto = Crea<QListWidget>(s.fraOpzioni, "lstImpianto");
    // Each click adds or removes one installation, without a modifier key.
    s.lstImpianto->setSelectionMode(QAbstractItemView::MultiSelection);
    s.cboImpCliente = Crea<QComboBox>(s.fraOpzioni, "cboImpCliente");
    s.cboImpCliente->setMinimumContentsLength(24);
    s.Label2 = Crea<QLabel>(s.fraOpzioni, "Label2");
    s.Label4 = Crea<QLabel>(s.fraOpzioni, "Label4");
    s.Label6 = Crea<QLabel>(s.fraOpzioni, "Label6");
    s.Label9 = Crea<QLabel>(s.fraOpzioni, "Label9");
    s.txtdadata = Crea<QLineEdit>(s.fraOpzioni, "txtdadata");
    s.txtdaora = Crea<QLineEdit>(s.fraOpzioni, "txtdaora");
    s.txtadata = Crea<QLineEdit>(s.fraOpzioni, "txtadata");
    s.txtaora = Crea<QLineEdit>(s.fraOpzioni, "txtaora");
    auto* fo = new QGridLayout(s.fraOpzioni);
    fo->addWidget(s.Label3, 0, 0, 1, 4);
    fo->addWidget(s.optImpianto, 1, 0);
    fo->addWidget(s.lstImpianto, 2, 0, 5, 1);
    fo->addWidget(s.optImpCliente, 1, 1);
    fo->addWidget(s.cboImpCliente, 2, 1, Qt::AlignTop);
    fo->addWidget(s.Label2, 3, 2);
    fo->addWidget(s.Label4, 3, 3);
    fo->addWidget(s.Label6, 4, 1, Qt::AlignRight);
    fo->addWidget(s.txtdadata, 4, 2);
    fo->addWidget(s.txtdaora, 4, 3);
    fo->addWidget(s.Label9, 5, 1, Qt::AlignRight);
    fo->addWidget(s.txtadata, 5, 2);
    fo->addWidget(s.txtaora, 5, 3);
    // Row 6 takes the spare height. Only the list reaches it (rows 2 to 6), so the list grows
    // while the date and time fields stay together at the top.
    fo->setRowStretch(6, 1);
    fo->setColumnStretch(4, 1);
    s.grdAllImpianto = new GrigliaAllarmi(pagina1, "grdAllImpianto");
    s.grdAllImpianto->hide();
    // A history that cannot be read is left out of the list, the exports and the printout alike, and said.
    s.grdAllImpianto->Modello()->Al_Illeggibile(
        [](const QStringList& percorsi) { Scrivi_Messaggio(Testo_Esclusi(percorsi), kColoreAvviso); });
    s.CmdVisualizza = Crea<QPushButton>(pagina1, "CmdVisualizza");
    s.CmdElimina = Crea<QPushButton>(pagina1, "CmdElimina");
    s.CmdEsci = Crea<QPushButton>(pagina1, "CmdEsci");
    for (QPushButton* b : {s.CmdVisualizza, s.CmdElimina, s.CmdEsci}) b->setEnabled(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(s.CmdVisualizza);
    pulsanti->addWidget(s.CmdElimina);
    pulsanti->addWidget(s.CmdEsci);
    auto* c1 = new QVBoxLayout(pagina1);
    // The options and the grid have the same stretch and a hidden widget takes no room, so
    // whichever of the two is shown alone fills the page above the buttons.
    c1->addWidget(s.fraOpzioni, 1);
    c1->addWidget(s.grdAllImpianto, 1);
    c1->addLayout(pulsanti);
    for (QLineEdit* e : {s.txtdadata, s.txtdaora, s.txtadata, s.txtaora}) {
        e->setMaxLength(e == s.txtdadata || e == s.txtadata ? 10 : 8);
        e->installEventFilter(this);  // the whole text is selected on entry, so that typing replaces it
    }
    // Made on a page already on screen: what is not hidden shows now, as the page's other controls would.
    if (pagina1->isVisible())
        for (QWidget* w : {static_cast<QWidget*>(s.fraOpzioni), static_cast<QWidget*>(s.CmdVisualizza),
                           static_cast<QWidget*>(s.CmdElimina), static_cast<QWidget*>(s.CmdEsci)})
            w->show();

    s.optImpianto->setText(t(719) + QLatin1Char(' ') + t(320));  // "All installations", an option and no prompt
    s.optImpCliente->setText(t(719) + QLatin1Char(' ') + t(878));
    s.Label3->setText(t(881));
    s.Label2->setText(t(45));
    s.Label4->setText(t(116));
    s.Label6->setText(t(879));
    s.Label9->setText(t(880));
    // Read by their row's and column's captions ("From Date"), the customer's list by its option.
    for (auto [e, riga, colonna] : {std::tuple{s.txtdadata, 879, 45}, {s.txtdaora, 879, 116}, {s.txtadata, 880, 45}, {s.txtaora, 880, 116}})
        e->setAccessibleName(t(riga) + QLatin1Char(' ') + t(colonna));
    s.cboImpCliente->setAccessibleName(s.optImpCliente->text());
    s.CmdVisualizza->setText(t(128));
    s.CmdEsci->setText(t(61));
    s.CmdElimina->setText(t(442));

    // The list's columns as the load measured them, in the same font; else measured in this one.
    Imposta_GrigliaAllarmi({s.grdAllImpianto});
    // A row height above zero means Form_Load has taken its measures. They fit only text in the
    // same font; with another font the sizes set by Imposta_GrigliaAllarmi stay.
    if (s.grdAllImpianto->font() == GridAll->font() && altezzaRiga_ > 0) {
        for (int c = 0; c < 6; ++c) s.grdAllImpianto->setColumnWidth(c, larghezze_[std::size_t(c)]);
        s.grdAllImpianto->verticalHeader()->setDefaultSectionSize(altezzaRiga_);
    }
    Azzera_Opzioni();
    // DipVarAll may have found no installations before this page existed; the flag carries that
    // result over to the new controls.
    if (storiciSpenti_) Spegni_Storici();

    connect(s.optImpianto, &QRadioButton::clicked, this, [this] { optImpianto_Click(); });
    connect(s.optImpCliente, &QRadioButton::clicked, this, [this] { OptImpCliente_Click(); });
    connect(s.lstImpianto, &QListWidget::itemClicked, this, [this] { lstImpianto_Click(); });
    connect(s.cboImpCliente, &QComboBox::activated, this, [this] { cboImpCliente_Click(); });
    connect(s.CmdVisualizza, &QPushButton::clicked, this, [this] { CmdVisualizza_Click(); });
    connect(s.CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(s.CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    Nomina_Controlli(this);
}

// Defined here, where AperturaAllarmi.h is included, because destroying a unique_ptr member needs
// the complete type.
FrmAllarmi::~FrmAllarmi() = default;

// Covers only the controls made by the constructor. The parts made on demand do not exist yet and
// set their texts in their own Crea_ methods.
void FrmAllarmi::Didascalie()
{
    setWindowTitle(Leggi_Dizionario(530).toUpper().trimmed());
    MnuFile->setTitle(t(88));
    MnuSalva->setText(t(74));
    MnuCancella->setText(t(135));
    MnuStampa->setText(t(29));
    PMessaggi->setText(Leggi_Dizionario(144));
    Label10->setText(t(45));
    Label11->setText(t(116));
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    Command1->setText(t(50).toLower());
    CmdSelezione->setText(t(331));
    SSTAllarmi->setTabText(0, t(875));
    SSTAllarmi->setTabText(1, t(876));
}

// DipVarAll comes last because it composes its query from `filtro`, which is reset here first.
void FrmAllarmi::Form_Load()
{
    Clessidra clessidra;
    Etichette_MenuArchivi(this);
    Didascalie();
    MnuCancella->setEnabled(Livello_Entro(2));
    Command1->setVisible(booVisore3D);
    filtro.vntModoFiltro = 0;
    filtro.intClienteFiltro = 0;
    Imposta_GrigliaAllarmi({GridAll});
    // Copied now, so that Crea_Storici can reuse the measured widths even if the columns of
    // GridAll have been resized in the meantime.
    for (int c = 0; c < 6; ++c) larghezze_[std::size_t(c)] = GridAll->columnWidth(c);
    altezzaRiga_ = GridAll->verticalHeader()->defaultSectionSize();
    booSalvaDB = false;
    DipVarAll();
}

void FrmAllarmi::Form_Activate()
{
    FinestraArchivi::Form_Activate();
    // The indicator is on only when both hold: a connected installation's code is set and the
    // session is online.
    Imposta_PctConn(!Sessione().strCodiceImpConn.isEmpty() && Sessione().booInLinea, this);
}

void FrmAllarmi::Image1_Click()
{
    const auto& sel = Selezione();
    // The hook is optional: a family that sets none is skipped. It is called before the window is
    // left.
    if (const auto versione = Famiglia_Corrente().storici.versione) versione(sel.strCodiceImp);
    Torna_Precedente(this);
}

// Needs storici_ already built, as it dereferences it directly; both callers shown make sure of
// that. Repeating the call only sets the same state again, so each refill may do so.
void FrmAllarmi::Spegni_Storici()
{
    const SchedaStorici& s = *storici_;
    s.fraOpzioni->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{s.Label2, s.Label3, s.Label4, s.Label6, s.Label9, s.optImpianto,
                                                      s.optImpCliente})
        w->setStyleSheet(QStringLiteral("color: palette(mid);"));
}

// False means either that the active window is not this one, or that there is none, or that the
// refill failed; the result does not tell these apart. qobject_cast gives null for a null pointer
// too.
bool Aggiorna_ArchivioAperto()
{
    auto* archivio = qobject_cast<FrmAllarmi*>(Finestra_Attiva());
    return archivio && archivio->DipVarAll();
}

// Refills the list in three steps: the installations to leave out, the query built from them and
// the filter, then the check for an empty registry. Failures caught here are logged and turned
// into a false result, so a caller needs no handler for them. False may also come from the last
// step alone, with the list correctly filled.
bool FrmAllarmi::DipVarAll()
{
    // The first refill takes what was read while the window was built, for the filter it was read for.
    const std::unique_ptr<AperturaAllarmi> apertura = std::move(apertura_);
    // The move above leaves apertura_ null, so only the first refill can use the opening reads;
    // later ones find `letta` false and read everything themselves.
    const bool letta = apertura && apertura->Avviata();
    bool riuscito = true;
    // -1 stands for a count not known, which is different from 0. With 0 the histories are
    // switched off, with 5 they are left alone, and with -1 Nessun_Impianto() is asked instead.
    qint64 impianti = -1;  // from the same read of the registry, unless it failed
    try {
        nonVisibili_ = letta ? apertura->NonVisibili(&impianti) : Impianti_NonVisibili(&impianti);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(kProcDipVarAll, e);
        nonVisibili_.clear();
        riuscito = false;
    }
    // When the installations to leave out are unknown the list is emptied, not loaded: a query
    // without them could show rows that are meant to stay out.
    if (riuscito) {
        SorgenteAllarmi sorgente = Componi_Query(filtro, nonVisibili_);
        // The opening reads may have no list for this query; the model then runs it itself. The
        // query is moved away only in that second branch, after Lista has used it.
        std::optional<ListaAperta> aperta = letta ? apertura->Lista(sorgente) : std::nullopt;
        riuscito = aperta ? GridAll->Modello()->Carica(std::move(*aperta), kProcDipVarAll)
                          : GridAll->Modello()->Carica(std::vector<SorgenteAllarmi>{std::move(sorgente)}, kProcDipVarAll);
    } else {
        GridAll->Modello()->Svuota();
    }
    // Back to the top first, so that the screen prepared next is the one about to be shown.
    GridAll->In_Cima();
    GridAll->Anticipa_Schermata();
    // Without installations there are no histories to choose.
    try {
        // This step has a try block of its own: a failure here changes the result but leaves the
        // list just loaded in place.
        if (impianti >= 0 ? impianti == 0 : Nessun_Impianto()) {
            // The flag is set even when the page is not built yet; Crea_Storici reads it later.
            storiciSpenti_ = true;
            if (storici_) Spegni_Storici();
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(kProcDipVarAll, e);
        riuscito = false;
    }
    return riuscito;
}
