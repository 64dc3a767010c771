#include "alarms/FrmAllarmi.h"
#include "alarms/FrmAllarmiComune.h"
#include "alarms/AperturaAllarmi.h"

#include "common/LogErrore.h"
#include "link/FrmPass.h"
#include "registry/FamigliaCorrente.h"
#include "shell/MenuComuni.h"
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
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmAllarmi);

using finestraAllarmi::Clessidra;
using finestraAllarmi::t;
using finestraAllarmi::Testo_Esclusi;

namespace {

const QString kProcDipVarAll = QStringLiteral("FrmAllarmi.DipVarAll");

}  // namespace

FrmAllarmi::FrmAllarmi() : FinestraArchivi(QStringLiteral("FrmAllarmi"))
{
    // The first screen's reads begin now, for the operator and the filter of the opening, while the window is
    // built on this thread.
    apertura_ = std::make_unique<AperturaAllarmi>(objParamOper(), filtro, GrigliaAllarmi::Righe_Chieste(), kProcDipVarAll);
    // The archives' print menu gives way to the print command of the File menu.
    menuBar()->removeAction(FinestraArchivi::MnuStampa->menuAction());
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

    // The filter row: the toggle, the summary of the filter in force, the selection frame.
    CmdSelezione = Crea<QPushButton>(this, "CmdSelezione");
    PctSelezione = Crea<QGroupBox>(this, "PctSelezione");
    auto* riassunto = new QHBoxLayout(PctSelezione);
    Label19 = Crea<QLabel>(PctSelezione, "Label19");
    Label18 = Crea<QLabel>(PctSelezione, "Label18");
    Label13 = Crea<QLabel>(PctSelezione, "Label13");
    Label5 = Crea<QLabel>(PctSelezione, "Label5");
    const std::array<QLabel*, 4> etichette{Label19, Label18, Label13, Label5};
    for (int i = 0; i < 4; ++i) {
        ChkVisSel[i] = Crea<QCheckBox>(PctSelezione, QStringLiteral("ChkVisSel_%1").arg(i));
        ChkVisSel[i]->setEnabled(false);
        riassunto->addWidget(ChkVisSel[i]);
        riassunto->addWidget(etichette[i]);
        riassunto->addSpacing(12);
    }
    riassunto->addStretch(1);

    FraSelezione = Crea<QGroupBox>(this, "FraSelezione");
    auto* g = new QGridLayout(FraSelezione);
    for (int i = 0; i < 4; ++i) ChkSel[i] = Crea<QCheckBox>(FraSelezione, QStringLiteral("ChkSel_%1").arg(i));
    for (int i = 0; i < 2; ++i) {
        CmbSel[i] = Crea<QComboBox>(FraSelezione, QStringLiteral("CmbSel_%1").arg(i));
        CmbSel[i]->setEnabled(false);
        CmbSel[i]->setMinimumContentsLength(i == 0 ? 10 : 24);
        CmbSel[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    Picture2 = Crea<QWidget>(FraSelezione, "Picture2");
    auto* p2 = new QGridLayout(Picture2);
    p2->setContentsMargins(0, 0, 0, 0);
    Label17 = Crea<QLabel>(Picture2, "Label17");
    Label14 = Crea<QLabel>(Picture2, "Label14");
    Label7 = Crea<QLabel>(Picture2, "Label7");
    Label8 = Crea<QLabel>(Picture2, "Label8");
    Label15 = Crea<QLabel>(Picture2, "Label15");
    Label16 = Crea<QLabel>(Picture2, "Label16");
    TxtDataInit = Crea<QLineEdit>(Picture2, "TxtDataInit");
    TxtDataEnd = Crea<QLineEdit>(Picture2, "TxtDataEnd");
    TxtOraInit = Crea<QLineEdit>(Picture2, "TxtOraInit");
    TxtOraEnd = Crea<QLineEdit>(Picture2, "TxtOraEnd");
    for (QLineEdit* e : {TxtDataInit, TxtDataEnd, TxtOraInit, TxtOraEnd}) {
        e->setEnabled(false);
        e->setMaxLength(e == TxtDataInit || e == TxtDataEnd ? 10 : 8);
        e->installEventFilter(this);
    }
    p2->addWidget(Label17, 0, 0);
    p2->addWidget(Label7, 0, 1);
    p2->addWidget(TxtDataInit, 0, 2);
    p2->addWidget(Label8, 0, 3);
    p2->addWidget(TxtDataEnd, 0, 4);
    p2->addWidget(Label14, 1, 0);
    p2->addWidget(Label15, 1, 1);
    p2->addWidget(TxtOraInit, 1, 2);
    p2->addWidget(Label16, 1, 3);
    p2->addWidget(TxtOraEnd, 1, 4);
    CmbAll = Crea<QComboBox>(FraSelezione, "CmbAll");
    CmbAll->setEnabled(false);
    CmbAll->setMinimumContentsLength(24);
    CmbAll->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CmdConferma = Crea<QPushButton>(FraSelezione, "CmdConferma");
    g->addWidget(ChkSel[0], 0, 0);
    g->addWidget(CmbSel[0], 0, 1);
    g->addWidget(ChkSel[1], 1, 0);
    g->addWidget(CmbSel[1], 1, 1);
    g->addWidget(ChkSel[2], 0, 2);
    g->addWidget(Picture2, 0, 3, 2, 1);
    g->addWidget(ChkSel[3], 2, 0);
    g->addWidget(CmbAll, 2, 1);
    g->addWidget(CmdConferma, 2, 3, Qt::AlignRight);
    g->setColumnStretch(4, 1);

    auto* filtroRiga = new QHBoxLayout;
    filtroRiga->addWidget(CmdSelezione, 0, Qt::AlignTop);
    filtroRiga->addWidget(PctSelezione, 1);
    Contenuto()->addLayout(filtroRiga);
    Contenuto()->addWidget(FraSelezione);

    // Tab 0: the alarm list and the sector view.
    SSTAllarmi = Crea<QTabWidget>(this, "SSTAllarmi");
    auto* pagina0 = new QWidget(SSTAllarmi);
    auto* pagina1 = new QWidget(SSTAllarmi);
    SSTAllarmi->addTab(pagina0, QString());
    SSTAllarmi->addTab(pagina1, QString());
    Contenuto()->addWidget(SSTAllarmi, 1);
    GridAll = new GrigliaAllarmi(pagina0, "GridAll");
    DetSet = Crea<QGroupBox>(pagina0, "DetSet");
    auto* ds = new QGridLayout(DetSet);
    for (int i = 0; i < 24; ++i) {
        AttivaSettore[i] = Crea<QCheckBox>(DetSet, QStringLiteral("AttivaSettore_%1").arg(i));
        AttivaSettore[i]->setText(QString::number(i + 1));
        AttivaSettore[i]->setAccessibleName(Leggi_Dizionario(testiShell::kSettoreN).arg(i + 1));
        AttivaSettore[i]->setEnabled(false);
        NomeSettore[i] = Crea<QLabel>(DetSet, QStringLiteral("NomeSettore_%1").arg(i));
        NomeSettore[i]->setMinimumWidth(80);
        ds->addWidget(AttivaSettore[i], i % 12, (i / 12) * 2);
        ds->addWidget(NomeSettore[i], i % 12, (i / 12) * 2 + 1);
    }
    CmdChiudi = Crea<QPushButton>(DetSet, "CmdChiudi");
    ds->addWidget(CmdChiudi, 12, 3, Qt::AlignRight);
    DetSet->hide();
    auto* c0 = new QHBoxLayout(pagina0);
    c0->addWidget(GridAll, 1);
    c0->addWidget(DetSet);

    // Tab 1: the histories, their options page and their grid page.
    fraOpzioni = Crea<QGroupBox>(pagina1, "fraOpzioni");
    Label3 = Crea<QLabel>(fraOpzioni, "Label3");
    optImpianto = Crea<QRadioButton>(fraOpzioni, "optImpianto");
    optImpCliente = Crea<QRadioButton>(fraOpzioni, "optImpCliente");
    optImpianto->setAutoExclusive(false);
    optImpCliente->setAutoExclusive(false);
    lstImpianto = Crea<QListWidget>(fraOpzioni, "lstImpianto");
    lstImpianto->setSelectionMode(QAbstractItemView::MultiSelection);
    cboImpCliente = Crea<QComboBox>(fraOpzioni, "cboImpCliente");
    cboImpCliente->setMinimumContentsLength(24);
    Label2 = Crea<QLabel>(fraOpzioni, "Label2");
    Label4 = Crea<QLabel>(fraOpzioni, "Label4");
    Label6 = Crea<QLabel>(fraOpzioni, "Label6");
    Label9 = Crea<QLabel>(fraOpzioni, "Label9");
    txtdadata = Crea<QLineEdit>(fraOpzioni, "txtdadata");
    txtdaora = Crea<QLineEdit>(fraOpzioni, "txtdaora");
    txtadata = Crea<QLineEdit>(fraOpzioni, "txtadata");
    txtaora = Crea<QLineEdit>(fraOpzioni, "txtaora");
    auto* fo = new QGridLayout(fraOpzioni);
    fo->addWidget(Label3, 0, 0, 1, 4);
    fo->addWidget(optImpianto, 1, 0);
    fo->addWidget(lstImpianto, 2, 0, 5, 1);
    fo->addWidget(optImpCliente, 1, 1);
    fo->addWidget(cboImpCliente, 2, 1, Qt::AlignTop);
    fo->addWidget(Label2, 3, 2);
    fo->addWidget(Label4, 3, 3);
    fo->addWidget(Label6, 4, 1, Qt::AlignRight);
    fo->addWidget(txtdadata, 4, 2);
    fo->addWidget(txtdaora, 4, 3);
    fo->addWidget(Label9, 5, 1, Qt::AlignRight);
    fo->addWidget(txtadata, 5, 2);
    fo->addWidget(txtaora, 5, 3);
    fo->setRowStretch(6, 1);
    fo->setColumnStretch(4, 1);
    grdAllImpianto = new GrigliaAllarmi(pagina1, "grdAllImpianto");
    grdAllImpianto->hide();
    // A history that cannot be read is left out of the list, the exports and the printout alike, and said.
    grdAllImpianto->Modello()->Al_Illeggibile(
        [](const QStringList& percorsi) { Scrivi_Messaggio(Testo_Esclusi(percorsi), kColoreAvviso); });
    CmdVisualizza = Crea<QPushButton>(pagina1, "CmdVisualizza");
    CmdElimina = Crea<QPushButton>(pagina1, "CmdElimina");
    CmdEsci = Crea<QPushButton>(pagina1, "CmdEsci");
    for (QPushButton* b : {CmdVisualizza, CmdElimina, CmdEsci}) b->setEnabled(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdVisualizza);
    pulsanti->addWidget(CmdElimina);
    pulsanti->addWidget(CmdEsci);
    auto* c1 = new QVBoxLayout(pagina1);
    c1->addWidget(fraOpzioni, 1);
    c1->addWidget(grdAllImpianto, 1);
    c1->addLayout(pulsanti);
    for (QLineEdit* e : {txtdadata, txtdaora, txtadata, txtaora}) {
        e->setMaxLength(e == txtdadata || e == txtadata ? 10 : 8);
        e->installEventFilter(this);  // the whole text is selected on entry, so that typing replaces it
    }

    // Handlers
    connect(MnuSalva, &QAction::triggered, this, [this] { MnuSalva_Click(); });
    connect(MnuCancella, &QAction::triggered, this, [this] { MnuCancella_Click(); });
    connect(MnuStampa, &QAction::triggered, this, [this] { MnuStampa_Click(); });
    connect(Command1, &QPushButton::clicked, this, [] { Apri_Piantine(); });
    connect(CmdSelezione, &QPushButton::clicked, this, [this] { CmdSelezione_Click(); });
    for (int i = 0; i < 4; ++i) connect(ChkSel[i], &QCheckBox::clicked, this, [this, i] { ChkSel_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(CmbSel[i], &QComboBox::activated, this, [this, i](int pos) { CmbSel_Click(i, pos); });
    connect(CmbAll, &QComboBox::activated, this, [this](int pos) { CmbAll_Click(pos); });
    connect(CmdConferma, &QPushButton::clicked, this, [this] { CmdConferma_Click(); });
    GridAll->Alla_Scelta([this](int r, int c) { GridAll_Click(r, c); });
    connect(CmdChiudi, &QPushButton::clicked, this, [this] { CmdChiudi_Click(); });
    connect(SSTAllarmi, &QTabWidget::currentChanged, this, [this] { SSTAllarmi_Click(); });
    connect(optImpianto, &QRadioButton::clicked, this, [this] { optImpianto_Click(); });
    connect(optImpCliente, &QRadioButton::clicked, this, [this] { OptImpCliente_Click(); });
    connect(lstImpianto, &QListWidget::itemClicked, this, [this] { lstImpianto_Click(); });
    connect(cboImpCliente, &QComboBox::activated, this, [this] { cboImpCliente_Click(); });
    connect(CmdVisualizza, &QPushButton::clicked, this, [this] { CmdVisualizza_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });

    Form_Load();
    // Room for the six columns of the list and a page of rows, within the screen.
    QSize dimensione(1180, 780);
    if (const QScreen* schermo = screen()) dimensione = dimensione.boundedTo(schermo->availableGeometry().size());
    resize(dimensione.expandedTo(minimumSizeHint()));
}

FrmAllarmi::~FrmAllarmi() = default;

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
    ChkSel[0]->setText(t(40));
    ChkSel[1]->setText(t(54));
    ChkSel[2]->setText(t(45) + QLatin1Char('-') + t(116));
    ChkSel[3]->setText(t(544));
    CmdConferma->setText(t(435));
    Label7->setText(t(245));
    Label15->setText(t(245));
    Label8->setText(t(246));
    Label16->setText(t(246));
    Label17->setText(t(45));
    Label14->setText(t(116));
    Label5->setText(t(401));
    Label19->setText(t(40));
    Label18->setText(t(54));
    Label13->setText(t(45) + QLatin1Char('-') + t(116));
    CmdChiudi->setText(t(9).toLower());
    SSTAllarmi->setTabText(0, t(875));
    SSTAllarmi->setTabText(1, t(876));
    optImpianto->setText(t(719) + QLatin1Char(' ') + t(320));  // "All installations", an option and no prompt
    optImpCliente->setText(t(719) + QLatin1Char(' ') + t(878));
    Label3->setText(t(881));
    Label2->setText(t(45));
    Label4->setText(t(116));
    Label6->setText(t(879));
    Label9->setText(t(880));
    // Read by their row's and column's captions ("From Date"), the customer's list by its option.
    for (auto [e, riga, colonna] : {std::tuple{txtdadata, 879, 45}, {txtdaora, 879, 116}, {txtadata, 880, 45}, {txtaora, 880, 116}})
        e->setAccessibleName(t(riga) + QLatin1Char(' ') + t(colonna));
    cboImpCliente->setAccessibleName(optImpCliente->text());
    CmdVisualizza->setText(t(128));
    CmdEsci->setText(t(61));
    CmdElimina->setText(t(442));
}

void FrmAllarmi::Form_Load()
{
    Clessidra clessidra;
    Etichette_MenuArchivi(this);
    Didascalie();
    FraSelezione->hide();
    PctSelezione->hide();
    MnuCancella->setEnabled(Livello_Entro(2));
    Command1->setVisible(booVisore3D);
    filtro.vntModoFiltro = 0;
    filtro.intClienteFiltro = 0;
    Imposta_GrigliaAllarmi({GridAll, grdAllImpianto});
    Azzera_Opzioni();
    booSalvaDB = false;
    DipVarAll();
}

void FrmAllarmi::Form_Activate()
{
    FinestraArchivi::Form_Activate();
    Imposta_PctConn(!Sessione().strCodiceImpConn.isEmpty() && Sessione().booInLinea, this);
}

void FrmAllarmi::Image1_Click()
{
    const auto& sel = Selezione();
    if (const auto versione = Famiglia_Corrente().storici.versione) versione(sel.strCodiceImp);
    Torna_Precedente(this);
}

bool Aggiorna_ArchivioAperto()
{
    auto* archivio = qobject_cast<FrmAllarmi*>(Finestra_Attiva());
    return archivio && archivio->DipVarAll();
}

bool FrmAllarmi::DipVarAll()
{
    // The first refill takes what was read while the window was built, for the filter it was read for.
    const std::unique_ptr<AperturaAllarmi> apertura = std::move(apertura_);
    const bool letta = apertura && apertura->Avviata();
    bool riuscito = true;
    qint64 impianti = -1;  // from the same read of the registry, unless it failed
    try {
        nonVisibili_ = letta ? apertura->NonVisibili(&impianti) : Impianti_NonVisibili(&impianti);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(kProcDipVarAll, e);
        nonVisibili_.clear();
        riuscito = false;
    }
    if (riuscito) {
        SorgenteAllarmi sorgente = Componi_Query(filtro, nonVisibili_);
        std::optional<ListaAperta> aperta = letta ? apertura->Lista(sorgente) : std::nullopt;
        riuscito = aperta ? GridAll->Modello()->Carica(std::move(*aperta), kProcDipVarAll)
                          : GridAll->Modello()->Carica(std::vector<SorgenteAllarmi>{std::move(sorgente)}, kProcDipVarAll);
    } else {
        GridAll->Modello()->Svuota();
    }
    GridAll->In_Cima();
    GridAll->Anticipa_Schermata();
    // Without installations there are no histories to choose.
    try {
        if (impianti >= 0 ? impianti == 0 : Nessun_Impianto()) {
            fraOpzioni->setEnabled(false);
            for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3, Label4, Label6, Label9, optImpianto,
                                                              optImpCliente})
                w->setStyleSheet(QStringLiteral("color: palette(mid);"));
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(kProcDipVarAll, e);
        riuscito = false;
    }
    return riuscito;
}
