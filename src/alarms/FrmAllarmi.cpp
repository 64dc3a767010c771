#include "alarms/FrmAllarmi.h"

#include "alarms/DatiImpianto.h"
#include "alarms/ImpiantiAllarmi.h"
#include "alarms/ListaAllarmi.h"
#include "alarms/ReazioneAllarmi.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StoriciAllarmi.h"
#include "link/FrmPass.h"
#include "link/Puntatore.h"
#include "link/StatoLinea.h"
#include "operators/ListeCentrali.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/system/System.h"
#include "registry/Anagrafica.h"
#include "registry/FamigliaCorrente.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "shell/CartellaEsportazioni.h"
#include "shell/FrmMsgBox.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "shell/Visore3D.h"
#include "shell/Livelli.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Impianti.h"
#include "storage/Percorsi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

TRAVINEL_REGISTRA_FINESTRA(FrmAllarmi);

namespace {

QString t(int id) { return Leggi_Dizionario(id).trimmed(); }

template <class W>
W* crea(QWidget* padre, const QString& nome)
{
    auto* w = new W(padre);
    w->setObjectName(nome);
    return w;
}

const QString kProcDipVarAll = QStringLiteral("FrmAllarmi.DipVarAll");
constexpr int kTestoFuoriDati = 841;   // the export target lies in the data folder
constexpr int kTestoTrattenuti = 842;  // alarms not yet in their history were kept
constexpr int kTestoNomeFile = 843;
constexpr int kTestoTipoFile = 844;
constexpr int kTestoNonSalvato = 862;    // an export that failed (the error log says why)
constexpr int kTestoNonEliminato = 861;  // a deletion that stopped part way
constexpr int kTestoStoriciEsclusi = 974;  // histories left out as unreadable (their codes follow)
// Why a click on a row does not act (after text 107).
constexpr int kTestoRigaVuota = 788;      // the row holds no alarm
constexpr int kTestoSenzaSettori = 801;   // the alarm names no sectors to show
constexpr int kTestoNonInArchivio = 261;  // installation not in the registry

// The status text naming the histories left out (their paths), after `prima` when given.
QString Testo_Esclusi(const QStringList& percorsi, const QString& prima = {})
{
    QStringList codici;
    for (const QString& p : percorsi) codici << QFileInfo(p).completeBaseName().mid(3);
    constexpr int kMostrati = 6;
    QString elenco = QStringList(codici.mid(0, kMostrati)).join(QStringLiteral(", "));
    if (codici.size() > kMostrati) elenco += QStringLiteral(" (+%1)").arg(codici.size() - kMostrati);
    const QString esclusi = t(kTestoStoriciEsclusi) + QLatin1Char(' ') + elenco;
    return prima.isEmpty() ? esclusi : prima + QStringLiteral(". ") + esclusi;
}

// Hourglass for the length of a scope.
struct Clessidra {
    Clessidra() { Imposta_Clessidra(true); }
    ~Clessidra() { Imposta_Clessidra(false); }
};
// booOccupato for the length of a scope.
struct Occupato {
    Occupato() { Imposta_Occupato(true); }
    ~Occupato() { Imposta_Occupato(false); }
};

}  // namespace

FrmAllarmi::FrmAllarmi() : FinestraArchivi(QStringLiteral("FrmAllarmi"))
{
    // The archives' print menu gives way to the print command of the File menu.
    menuBar()->removeAction(FinestraArchivi::MnuStampa->menuAction());
    FinestraArchivi::MnuStampa->setObjectName(QStringLiteral("MnuStampaArchivi"));
    FinestraArchivi::MnuStampa->menuAction()->setObjectName(QStringLiteral("MnuStampaArchivi"));
    MnuFile = Crea_Menu(this, nullptr, QStringLiteral("MnuFile"));
    menuBar()->insertMenu(MnuArchivi->menuAction(), MnuFile);
    MnuSalva = Crea_Voce(MnuFile, QStringLiteral("MnuSalva"));
    MnuCancella = Crea_Voce(MnuFile, QStringLiteral("MnuCancella"));
    MnuStampa = Crea_Voce(MnuFile, QStringLiteral("MnuStampa"));

    Label10 = crea<QLabel>(this, "Label10");
    LblDataAt = crea<QLabel>(this, "LblDataAt");
    Label11 = crea<QLabel>(this, "Label11");
    Command1 = crea<QPushButton>(this, "Command1");
    RigaAlta()->addWidget(Label10);
    RigaAlta()->addWidget(LblDataAt);
    RigaAlta()->addWidget(Label11);
    RigaAlta()->addWidget(Command1);

    // The filter row: the toggle, the summary of the filter in force, the selection frame.
    CmdSelezione = crea<QPushButton>(this, "CmdSelezione");
    PctSelezione = crea<QGroupBox>(this, "PctSelezione");
    auto* riassunto = new QHBoxLayout(PctSelezione);
    Label19 = crea<QLabel>(PctSelezione, "Label19");
    Label18 = crea<QLabel>(PctSelezione, "Label18");
    Label13 = crea<QLabel>(PctSelezione, "Label13");
    Label5 = crea<QLabel>(PctSelezione, "Label5");
    const std::array<QLabel*, 4> etichette{Label19, Label18, Label13, Label5};
    for (int i = 0; i < 4; ++i) {
        ChkVisSel[i] = crea<QCheckBox>(PctSelezione, QStringLiteral("ChkVisSel_%1").arg(i));
        ChkVisSel[i]->setEnabled(false);
        riassunto->addWidget(ChkVisSel[i]);
        riassunto->addWidget(etichette[i]);
        riassunto->addSpacing(12);
    }
    riassunto->addStretch(1);

    FraSelezione = crea<QGroupBox>(this, "FraSelezione");
    auto* g = new QGridLayout(FraSelezione);
    for (int i = 0; i < 4; ++i) ChkSel[i] = crea<QCheckBox>(FraSelezione, QStringLiteral("ChkSel_%1").arg(i));
    for (int i = 0; i < 2; ++i) {
        CmbSel[i] = crea<QComboBox>(FraSelezione, QStringLiteral("CmbSel_%1").arg(i));
        CmbSel[i]->setEnabled(false);
        CmbSel[i]->setMinimumContentsLength(i == 0 ? 10 : 24);
        CmbSel[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    Picture2 = crea<QWidget>(FraSelezione, "Picture2");
    auto* p2 = new QGridLayout(Picture2);
    p2->setContentsMargins(0, 0, 0, 0);
    Label17 = crea<QLabel>(Picture2, "Label17");
    Label14 = crea<QLabel>(Picture2, "Label14");
    Label7 = crea<QLabel>(Picture2, "Label7");
    Label8 = crea<QLabel>(Picture2, "Label8");
    Label15 = crea<QLabel>(Picture2, "Label15");
    Label16 = crea<QLabel>(Picture2, "Label16");
    TxtDataInit = crea<QLineEdit>(Picture2, "TxtDataInit");
    TxtDataEnd = crea<QLineEdit>(Picture2, "TxtDataEnd");
    TxtOraInit = crea<QLineEdit>(Picture2, "TxtOraInit");
    TxtOraEnd = crea<QLineEdit>(Picture2, "TxtOraEnd");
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
    CmbAll = crea<QComboBox>(FraSelezione, "CmbAll");
    CmbAll->setEnabled(false);
    CmbAll->setMinimumContentsLength(24);
    CmbAll->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CmdConferma = crea<QPushButton>(FraSelezione, "CmdConferma");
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
    SSTAllarmi = crea<QTabWidget>(this, "SSTAllarmi");
    auto* pagina0 = new QWidget(SSTAllarmi);
    auto* pagina1 = new QWidget(SSTAllarmi);
    SSTAllarmi->addTab(pagina0, QString());
    SSTAllarmi->addTab(pagina1, QString());
    Contenuto()->addWidget(SSTAllarmi, 1);
    GridAll = new GrigliaAllarmi(pagina0, "GridAll");
    DetSet = crea<QGroupBox>(pagina0, "DetSet");
    auto* ds = new QGridLayout(DetSet);
    for (int i = 0; i < 24; ++i) {
        AttivaSettore[i] = crea<QCheckBox>(DetSet, QStringLiteral("AttivaSettore_%1").arg(i));
        AttivaSettore[i]->setText(QString::number(i + 1));
        AttivaSettore[i]->setEnabled(false);
        NomeSettore[i] = crea<QLabel>(DetSet, QStringLiteral("NomeSettore_%1").arg(i));
        NomeSettore[i]->setMinimumWidth(80);
        ds->addWidget(AttivaSettore[i], i % 12, (i / 12) * 2);
        ds->addWidget(NomeSettore[i], i % 12, (i / 12) * 2 + 1);
    }
    CmdChiudi = crea<QPushButton>(DetSet, "CmdChiudi");
    ds->addWidget(CmdChiudi, 12, 3, Qt::AlignRight);
    DetSet->hide();
    auto* c0 = new QHBoxLayout(pagina0);
    c0->addWidget(GridAll, 1);
    c0->addWidget(DetSet);

    // Tab 1: the histories, their options page and their grid page.
    fraOpzioni = crea<QGroupBox>(pagina1, "fraOpzioni");
    Label3 = crea<QLabel>(fraOpzioni, "Label3");
    optImpianto = crea<QRadioButton>(fraOpzioni, "optImpianto");
    optImpCliente = crea<QRadioButton>(fraOpzioni, "optImpCliente");
    optImpianto->setAutoExclusive(false);
    optImpCliente->setAutoExclusive(false);
    lstImpianto = crea<QListWidget>(fraOpzioni, "lstImpianto");
    lstImpianto->setSelectionMode(QAbstractItemView::MultiSelection);
    cboImpCliente = crea<QComboBox>(fraOpzioni, "cboImpCliente");
    cboImpCliente->setMinimumContentsLength(24);
    Label2 = crea<QLabel>(fraOpzioni, "Label2");
    Label4 = crea<QLabel>(fraOpzioni, "Label4");
    Label6 = crea<QLabel>(fraOpzioni, "Label6");
    Label9 = crea<QLabel>(fraOpzioni, "Label9");
    txtdadata = crea<QLineEdit>(fraOpzioni, "txtdadata");
    txtdaora = crea<QLineEdit>(fraOpzioni, "txtdaora");
    txtadata = crea<QLineEdit>(fraOpzioni, "txtadata");
    txtaora = crea<QLineEdit>(fraOpzioni, "txtaora");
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
    CmdVisualizza = crea<QPushButton>(pagina1, "CmdVisualizza");
    CmdElimina = crea<QPushButton>(pagina1, "CmdElimina");
    CmdEsci = crea<QPushButton>(pagina1, "CmdEsci");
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
    Imposta_GrigliaAllarmi(GridAll);
    Imposta_GrigliaAllarmi(grdAllImpianto);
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
    bool riuscito = true;
    qint64 impianti = -1;  // from the same read of the registry, unless it failed
    try {
        nonVisibili_ = Impianti_NonVisibili(&impianti);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(kProcDipVarAll, e);
        nonVisibili_.clear();
        riuscito = false;
    }
    if (riuscito) riuscito = GridAll->Modello()->Carica({Componi_Query(filtro, nonVisibili_)}, kProcDipVarAll);
    else GridAll->Modello()->Svuota();
    GridAll->In_Cima();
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

// ---------------------------------------------------------------------------------------------------------
// Filter

bool FrmAllarmi::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    if (casella && evento->type() == QEvent::KeyPress) {
        const bool data = casella == TxtDataInit || casella == TxtDataEnd;
        const bool ora = casella == TxtOraInit || casella == TxtOraEnd;
        const QString testo = static_cast<QKeyEvent*>(evento)->text();
        if ((data || ora) && testo.size() == 1 && testo.at(0).unicode() > 32 && !testo.at(0).isDigit()) {
            casella->insert(data ? QStringLiteral("-") : QStringLiteral("."));
            return true;
        }
    }
    if (casella && evento->type() == QEvent::FocusIn &&
        (casella == txtdadata || casella == txtdaora || casella == txtadata || casella == txtaora))
        QMetaObject::invokeMethod(casella, &QLineEdit::selectAll, Qt::QueuedConnection);
    return FinestraArchivi::eventFilter(oggetto, evento);
}

void FrmAllarmi::CmdSelezione_Click()
{
    Clessidra clessidra;
    if (CmdSelezione->text() == t(331)) {
        CmdSelezione->setText(t(442));
        filtro.intAllarmeFiltro = 0;
        FraSelezione->show();
        for (int i = 0; i < 4; ++i)
            if (ChkSel[i]->isChecked()) {
                ChkSel[i]->setChecked(false);
                ChkSel_Click(i);
            }
        DetSet->hide();
        CmdChiudi->hide();
    } else if (CmdSelezione->text() == t(442)) {
        for (int i = 0; i < 4; ++i)
            if (ChkSel[i]->isChecked()) {
                ChkSel[i]->setChecked(false);
                ChkSel_Click(i);
            }
        CmdSelezione->setText(t(331));
        FraSelezione->hide();
        PctSelezione->hide();
        filtro.vntModoFiltro = 0;
        filtro.intClienteFiltro = 0;
        booSalvaDB = false;
        DipVarAll();
    }
}

void FrmAllarmi::ChkSel_Click(int i)
{
    const bool scelto = ChkSel[i]->isChecked();
    const int bit = 1 << i;
    if (scelto) filtro.vntModoFiltro |= bit;
    else filtro.vntModoFiltro &= ~bit;
    ChkVisSel[i]->setChecked(scelto);
    try {
        switch (i) {
        case 0:
            CmbSel[0]->clear();
            CmbSel[0]->setEnabled(scelto);
            if (scelto) {
                CmbSel[0]->addItems(Impianti_Scelta(false));
                CmbSel[0]->setCurrentIndex(-1);
            }
            break;
        case 1:
            CmbSel[1]->clear();
            CmbSel[1]->setEnabled(scelto);
            if (scelto) {
                // Customers are told apart by their key: two may share a name.
                for (const auto& [nome, id] : Clienti_Scelta()) CmbSel[1]->addItem(nome, id);
                CmbSel[1]->setCurrentIndex(-1);
            }
            break;
        case 2:
            for (QLineEdit* e : {TxtDataInit, TxtDataEnd, TxtOraInit, TxtOraEnd}) {
                if (!scelto) e->clear();
                e->setEnabled(scelto);
            }
            break;
        case 3:
            CmbAll->clear();
            CmbAll->setEnabled(scelto);
            if (scelto) {
                // The fixed types in their order, then every other type an alarm is stored under (maintenance,
                // special events, panic...), as the alarm configuration offers them: each type the list shows
                // can be chosen.
                ContestoAllarmi descrizioni;
                QList<qint64> tipi(std::begin(kTipiAllarme), std::end(kTipiAllarme));
                for (qint64 codice : descrizioni.Tipi())
                    if (!tipi.contains(codice)) tipi << codice;
                for (qint64 codice : tipi) CmbAll->addItem(descrizioni.Descrizione(codice), codice);
                CmbAll->setCurrentIndex(-1);
            }
            break;
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.ChkSel_Click"), e);
    }
}

void FrmAllarmi::CmbSel_Click(int i, int posizione)
{
    if (i == 1 && posizione >= 0) filtro.intClienteFiltro = CmbSel[1]->itemData(posizione).toLongLong();
}

void FrmAllarmi::CmbAll_Click(int posizione)
{
    if (posizione >= 0 && posizione < CmbAll->count()) filtro.intAllarmeFiltro = int(CmbAll->itemData(posizione).toLongLong());
}

void FrmAllarmi::CmdConferma_Click()
{
    bool scelto = false, manca = false;
    for (int i = 0; i < 4 && !manca; ++i) {
        if (!ChkSel[i]->isChecked()) continue;
        scelto = true;
        if (i == 2 && TxtDataInit->text().isEmpty()) {
            TxtDataInit->setFocus();
            manca = true;
        } else if (i < 2 && CmbSel[i]->currentText().isEmpty()) {
            manca = true;
        }
    }
    if (!scelto || manca) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(23));
        return;
    }
    if (filtro.vntModoFiltro & 4) {
        Limiti_Filtro(TxtDataInit->text(), TxtOraInit->text(), TxtDataEnd->text(), TxtOraEnd->text(),
                      &filtro.vntDataInizio, &filtro.vntDataFine);
        if (!filtro.vntDataInizio.isValid() || !filtro.vntDataFine.isValid()) {
            Suona_Beep(0);
            Scrivi_Messaggio(Leggi_Dizionario(160));
            TxtDataInit->setFocus();
            return;
        }
    }
    filtro.impianto = CmbSel[0]->currentText();
    FraSelezione->hide();
    PctSelezione->show();
    Scrivi_Messaggio(Leggi_Dizionario(144));
    for (QLineEdit* e : {TxtDataInit, TxtDataEnd, TxtOraInit, TxtOraEnd}) e->clear();
    booSalvaDB = false;
    DipVarAll();
}

void FrmAllarmi::Azzera_Filtro()
{
    PctSelezione->hide();
    for (int i = 0; i < 4; ++i) {
        ChkSel[i]->setChecked(false);
        ChkVisSel[i]->setChecked(false);
    }
    CmdSelezione->setText(t(331));
    filtro.intAllarmeFiltro = 0;
    filtro.vntModoFiltro = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Details and sector view

// "Operation not allowed" and why.
void FrmAllarmi::Rifiuta_Clic(const QString& perche)
{
    Scrivi_Messaggio(t(107) + QStringLiteral(": ") + perche);
}

void FrmAllarmi::GridAll_Click(int riga, int colonna)
{
    if (colonna < 0 || colonna > 4) return;
    const QString codice = GridAll->Modello()->Testo(riga, 2).trimmed();
    if (codice.isEmpty()) {
        Suona_Beep(3);
        Rifiuta_Clic(t(kTestoRigaVuota));
        return;
    }
    if (colonna == 4) {
        Mostra_Settori(riga);
        return;
    }
    try {
        const std::optional<RigaImpianto> impianto = Riga_Impianto(codice);
        if (!impianto) {
            Rifiuta_Clic(t(kTestoNonInArchivio));
            return;
        }
        if (!objParamOper().booConfronta_Centrali(impianto->modello, codice)) {  // the list shows none such
            Scrivi_Messaggio(Leggi_Dizionario(107));
            return;
        }
        if (!Seleziona_Impianto(codice, impianto->modello, GridAll->Modello()->Testo(riga, 3), impianto->idCliente)) return;
        // The firmware the status window's texts follow, and the limits of the card.
        const DescrittoreFamiglia& famiglia = Famiglia_Corrente();
        if (famiglia.storici.versione) famiglia.storici.versione(codice);
        Imposta_Limiti();
        if (famiglia.storici.statoDaAllarmi && !famiglia.finestraStato.isEmpty()) Cambia_Form(this, famiglia.finestraStato);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.GridAll_Click"), e);
    }
}

void FrmAllarmi::Mostra_Settori(int riga)
{
    const ModelloAllarmi* m = GridAll->Modello();
    const QString codice = m->Testo(riga, 2).trimmed();
    const QString descrizione = m->Testo(riga, 4).trimmed();
    try {
        const std::optional<RigaImpianto> impianto = Riga_Impianto(codice);
        const QString modello = impianto ? impianto->modello : QString();
        // The list shows descriptions in capitals: they are compared with the texts whatever the case.
        const bool settori = descrizione.compare(t(460), Qt::CaseInsensitive) == 0 ||
                             descrizione.compare(t(461), Qt::CaseInsensitive) == 0;
        const auto chiave = m->Chiave(riga);
        if (!settori || !Settori_Allarme(modello) || !chiave) {
            Suona_Beep(3);
            Rifiuta_Clic(impianto ? t(kTestoSenzaSettori) : t(kTestoNonInArchivio));
            return;
        }
        DetSet->setTitle(descrizione + QLatin1Char(' ') + codice);
        strCodiceImpSettori = codice;
        DetSet->show();
        CmdChiudi->show();
        // The alarm of this row, by its key: its record names the sectors.
        const QByteArray info = Info_Allarme(chiave->percorso, chiave->chiave);
        const DatiImpianto dati = Carica_DatiImpianto(codice, QStringLiteral("FrmAllarmi.Settori_Attivati"));
        const allarmi::SettoriDettaglio s = Settori_Attivati(modello, info, dati);
        // An operator of level 4 or 5 sees only the sectors assigned to him, as the live status shows them;
        // nobody logged in yet has none.
        qint32 assegnati = kTuttiSettori;
        const c_ParamOper& oper = objParamOper();
        if (!Livello_Consente(Diritto::TuttiSettori)) {
            assegnati = 0;
            for (int i = 0; i < oper.Elementi(); ++i)
                if (Codice_Otto(oper.strCentAss(i).trimmed()) == codice)
                    assegnati = qint32(oper.strSectAss(i).trimmed().toLongLong());
        }
        for (int i = 0; i < 24; ++i) {
            const allarmi::SettoreDettaglio& c = s.caselle[std::size_t(i)];
            const bool attiva = c.stato == allarmi::Casella::Attiva && (assegnati & (1 << i));
            AttivaSettore[i]->setChecked(attiva);
            AttivaSettore[i]->setEnabled(false);
            AttivaSettore[i]->setStyleSheet(attiva ? QStringLiteral("background-color: yellow; color: gray;") : QString());
            NomeSettore[i]->setText(attiva ? c.nome : QString());
            NomeSettore[i]->setEnabled(c.stato != allarmi::Casella::Esclusa);
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.GridAll_Click"), e);
    }
}

void FrmAllarmi::CmdChiudi_Click()
{
    Scrivi_Messaggio(Leggi_Dizionario(144));
    DetSet->hide();
}

// ---------------------------------------------------------------------------------------------------------
// Histories

void FrmAllarmi::Colora(QWidget* w, bool abilitato)
{
    w->setEnabled(abilitato);
    w->setStyleSheet(abilitato ? QStringLiteral("background-color: white;") : QString());
}

void FrmAllarmi::Carica_Impianti_Clienti()
{
    lstImpianto->clear();
    cboImpCliente->clear();
    try {
        const QStringList codici = Impianti_Scelta(true);
        if (!codici.isEmpty()) lstImpianto->addItem(t(897));
        lstImpianto->addItems(codici);
        for (const auto& [nome, id] : Clienti_Scelta()) cboImpCliente->addItem(nome, id);
        cboImpCliente->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("General.Carica_Imp_Cli"), e);
    }
}

void FrmAllarmi::SSTAllarmi_Click()
{
    Clessidra clessidra;
    const bool livello = Livello_Entro(2);
    if (SSTAllarmi->currentIndex() == 0) {
        MnuFile->menuAction()->setEnabled(true);
        MnuCancella->setEnabled(livello);
        CmdSelezione->show();
        CmdSelezione->setText(t(331));
        filtro.vntModoFiltro = 0;
        booSalvaDB = false;
        DipVarAll();
    } else if (SSTAllarmi->currentIndex() == 1) {
        CmdSelezione->hide();
        PctSelezione->hide();
        FraSelezione->hide();
        MnuFile->menuAction()->setEnabled(!grdAllImpianto->isHidden());
        MnuCancella->setEnabled(false);
        if (!fraOpzioni->isHidden()) {
            Trasf_Allarmi();
            Carica_Impianti_Clienti();
            Azzera_Opzioni();
            CmdElimina->setText(t(442));
            CmdElimina->setEnabled(false);
            MnuFile->menuAction()->setEnabled(false);
        }
    }
}

void FrmAllarmi::Azzera_Opzioni()
{
    const QDateTime ora = QDateTime::currentDateTime();
    txtadata->setText(ora.toString(QStringLiteral("dd-MM-yyyy")));
    txtaora->setText(ora.toString(QStringLiteral("hh:mm:ss")));
    txtdadata->setText(ora.addDays(-1).toString(QStringLiteral("dd-MM-yyyy")));
    txtdaora->setText(ora.toString(QStringLiteral("hh:mm:ss")));
    for (QRadioButton* o : {optImpCliente, optImpianto}) {
        o->setEnabled(true);
        o->setChecked(false);
    }
    Colora(cboImpCliente, false);
    cboImpCliente->setCurrentIndex(-1);
    Colora(lstImpianto, false);
    lstImpianto->clearSelection();
    CmdVisualizza->setEnabled(false);
    for (QLineEdit* e : {txtdadata, txtdaora, txtadata, txtaora}) Colora(e, false);
}

void FrmAllarmi::Abilita_Date()
{
    for (QLineEdit* e : {txtdadata, txtdaora, txtadata, txtaora}) Colora(e, true);
}

void FrmAllarmi::optImpianto_Click()
{
    optImpianto->setChecked(true);
    Colora(lstImpianto, true);
    optImpCliente->setEnabled(false);
    if (lstImpianto->count() > 0) {
        lstImpianto->item(0)->setSelected(true);
        lstImpianto_Click();
    }
}

void FrmAllarmi::OptImpCliente_Click()
{
    optImpCliente->setChecked(true);
    Colora(cboImpCliente, true);
    optImpianto->setEnabled(false);
}

void FrmAllarmi::lstImpianto_Click()
{
    CmdVisualizza->setEnabled(true);
    CmdElimina->setEnabled(true);
    Colora(cboImpCliente, false);
    Abilita_Date();
}

void FrmAllarmi::cboImpCliente_Click()
{
    CmdVisualizza->setEnabled(true);
    CmdElimina->setEnabled(true);
    Abilita_Date();
}

bool FrmAllarmi::Limiti_Storici(QDateTime* inizio, QDateTime* fine) const
{
    const auto leggi = [](const QLineEdit* data, const QLineEdit* ora, QTime vuota) -> QDateTime {
        const auto d = Leggi_Data(data->text());
        if (!d) return {};
        if (ora->text().trimmed().isEmpty()) return QDateTime(*d, vuota);
        const auto o = Leggi_Ora(ora->text());
        return o ? QDateTime(*d, *o) : QDateTime();
    };
    // An empty time is the start of the start day and the end of the end day, as in the list's filter.
    *inizio = leggi(txtdadata, txtdaora, QTime(0, 0));
    *fine = leggi(txtadata, txtaora, QTime(23, 59, 59));
    return inizio->isValid() && fine->isValid();
}

QStringList FrmAllarmi::Impianti_Scelti() const
{
    QStringList codici;
    if (optImpianto->isChecked()) {
        const int n = lstImpianto->count();
        QItemSelectionModel* scelta = lstImpianto->selectionModel();
        const QAbstractItemModel* voci = lstImpianto->model();
        if (n > 1 && scelta->isSelected(voci->index(0, 0))) {
            // Every installation, selected as one range: item by item the selection grows quadratically.
            scelta->select(QItemSelection(voci->index(1, 0), voci->index(n - 1, 0)), QItemSelectionModel::Select);
            for (int i = 1; i < n; ++i) codici << lstImpianto->item(i)->text();
        } else {
            QList<int> righe;
            for (const QModelIndex& i : scelta->selectedIndexes())
                if (i.row() > 0) righe << i.row();
            std::sort(righe.begin(), righe.end());
            for (int r : righe) codici << lstImpianto->item(r)->text();
        }
    } else if (optImpCliente->isChecked() && cboImpCliente->currentIndex() >= 0) {
        // The customer picked, by its key.
        codici << Impianti_Scelta(true, cboImpCliente->currentData());
    }
    return codici;
}

bool FrmAllarmi::RiempiGrid()
{
    bool riuscito = true;
    bool trovati = false;
    try {
        QDateTime inizio, fine;
        if (!Limiti_Storici(&inizio, &fine))
            throw platform::PlatformError(13, QStringLiteral("The period %1 %2 - %3 %4 is no date and time")
                                                  .arg(txtdadata->text(), txtdaora->text(), txtadata->text(), txtaora->text()));
        riuscito = grdAllImpianto->Modello()->Carica(Sorgenti_Storici(Impianti_Scelti(), inizio, fine),
                                                     QStringLiteral("FrmAllarmi.Scrivi_Allarmi"));
        trovati = grdAllImpianto->Modello()->Numero_Allarmi() > 0;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.RiempiGrid"), e);
        grdAllImpianto->Modello()->Svuota();
        riuscito = false;
    }
    grdAllImpianto->In_Cima();
    CmdElimina->setEnabled(trovati && Livello_Entro(2));
    return riuscito;
}

void FrmAllarmi::CmdVisualizza_Click()
{
    if (txtdadata->text().isEmpty()) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(23));
        return;
    }
    if (txtadata->text().isEmpty()) {
        const QDateTime ora = QDateTime::currentDateTime();
        txtadata->setText(ora.toString(QStringLiteral("dd-MM-yyyy")));
        txtaora->setText(ora.toString(QStringLiteral("hh:mm:ss")));
    }
    QDateTime inizio, fine;
    if (!Limiti_Storici(&inizio, &fine)) {
        Suona_Beep(0);
        Mostra_MsgBox(1, QString(), Leggi_Dizionario(160));
        return;
    }
    {
        Clessidra clessidra;
        booSalvaDB = false;
        RiempiGrid();
    }
    fraOpzioni->hide();
    grdAllImpianto->show();
    MnuFile->menuAction()->setEnabled(true);
    CmdElimina->setText(t(872));
    if (!Livello_Entro(2)) CmdElimina->setEnabled(false);
    CmdEsci->setEnabled(true);
    CmdVisualizza->setEnabled(false);
}

void FrmAllarmi::CmdEsci_Click()
{
    grdAllImpianto->hide();
    fraOpzioni->show();
    CmdEsci->setEnabled(false);
    CmdVisualizza->setEnabled(true);
    MnuFile->menuAction()->setEnabled(false);
    CmdElimina->setText(t(442));
    CmdElimina->setEnabled(true);
}

void FrmAllarmi::CmdElimina_Click()
{
    if (!fraOpzioni->isHidden()) {
        Azzera_Opzioni();
        CmdElimina->setEnabled(false);
        return;
    }
    if (Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(873), Leggi_Dizionario(874)) != -1) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    if (!Livello_Cancella(objParamOper().intLivello)) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    QDateTime inizio, fine;
    if (!Limiti_Storici(&inizio, &fine)) {
        Suona_Beep(0);
        Mostra_MsgBox(1, QString(), Leggi_Dizionario(160));
        return;
    }
    EsitoElimina esito;
    {
        Clessidra clessidra;
        Occupato occupato;
        setEnabled(false);
        try {
            esito = Elimina_Storici(Impianti_Scelti(), inizio, fine);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmAllarmi.CmdElimina_Click"), e);
            esito.riuscito = false;
        }
        if (esito.archivio > 0) {
            booSalvaDB = false;
            DipVarAll();
        }
        setEnabled(true);
    }
    if (!esito.riuscito) {
        // The grid shows what the histories still hold.
        RiempiGrid();
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(kTestoNonEliminato), kColoreErrore);
        return;
    }
    CmdEsci_Click();
    CmdElimina->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------------------
// File menu

GrigliaAllarmi* FrmAllarmi::Griglia_Visibile() const
{
    return SSTAllarmi->currentIndex() == 0 ? GridAll : grdAllImpianto;
}

void FrmAllarmi::MnuSalva_Click()
{
    Occupato occupato;
    // Opened for the window: an alarm that takes the screen closes it, as it closes every such dialog.
    Dialogo<DialogoSalvaAllarmi> dialogo(this, Cartella_Esportazioni(), QStringLiteral("Storico"));
    if (dialogo->Esegui(QStringLiteral("FrmAllarmi")) != QDialog::Accepted || !dialogo || Finestra_Scaricata(this) ||
        dialogo->Percorso().trimmed().isEmpty())
        return;
    const QString percorso = dialogo->Percorso();
    if (Percorso_InDati(percorso)) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(kTestoFuoriDati), kColoreErrore);
        return;
    }
    if (QFileInfo::exists(percorso) && Mostra_MsgBox(2, QString(), Leggi_Dizionario(258)) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    bool riuscito = false;
    QStringList esclusi;  // histories left out
    if (dialogo->Tipo() == 1) {
        Clessidra clessidra;
        riuscito = Salva_Testo(percorso, *Griglia_Visibile()->Modello());
        if (SSTAllarmi->currentIndex() != 0) esclusi = grdAllImpianto->Modello()->Illeggibili();
    } else {
        Clessidra clessidra;
        // The rows the view selects now: the list's query, or the histories as the tab's options say.
        booSalvaDB = true;
        std::vector<SorgenteAllarmi> sorgenti;
        bool letto = true;
        try {
            if (SSTAllarmi->currentIndex() == 0) {
                sorgenti.push_back(Componi_Query(filtro, Impianti_NonVisibili()));
            } else {
                QDateTime inizio, fine;
                if (!Limiti_Storici(&inizio, &fine))
                    throw platform::PlatformError(13, QStringLiteral("The period of the histories is no date and time"));
                // As the list: a history already found unreadable, or that cannot be opened now, is left out.
                const ModelloAllarmi& lista = *grdAllImpianto->Modello();
                esclusi = lista.Illeggibili();
                for (SorgenteAllarmi& s : Sorgenti_Storici(Impianti_Scelti(), inizio, fine)) {
                    if (esclusi.contains(s.percorso)) continue;
                    try {
                        if (!QFileInfo::exists(s.percorso))
                            throw platform::PlatformError(3024, QStringLiteral("The alarm history %1 is missing").arg(s.percorso));
                        platform::db::Database db(s.percorso, platform::db::OpenMode::ReadOnly);
                        if (db.keyColumn(QStringLiteral("Allarmi")).isEmpty())
                            throw platform::PlatformError(3024, QStringLiteral("%1 holds no alarms table").arg(s.percorso));
                        sorgenti.push_back(std::move(s));
                    } catch (const std::exception& e) {
                        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.Scrivi_Allarmi"), e);
                        esclusi << s.percorso;
                    }
                }
            }
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmAllarmi.SaveFile_mdb"), e);
            letto = false;
        }
        riuscito = letto && SaveFile_mdb(percorso, sorgenti, Griglia_Visibile()->Modello()->Decrescente());
        booSalvaDB = false;
    }
    if (riuscito) {
        Ricorda_Esportazione(percorso);
        Suona_Beep(0);
        if (esclusi.isEmpty()) Scrivi_Messaggio(Leggi_Dizionario(430));
        else Scrivi_Messaggio(Testo_Esclusi(esclusi, t(430)), kColoreAvviso);
    } else {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(kTestoNonSalvato), kColoreErrore);
    }
}

void FrmAllarmi::MnuCancella_Click()
{
    if (Mostra_MsgBox(2, QString(), Leggi_Dizionario(131), Leggi_Dizionario(530)) != -1) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    if (!Livello_Cancella(objParamOper().intLivello) || SSTAllarmi->currentIndex() != 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    Occupato occupato;
    setEnabled(false);
    EsitoSvuota esito;
    {
        Clessidra clessidra;
        QStringList nonVisibili;
        try {
            nonVisibili = Impianti_NonVisibili();
            esito = Svuota_Archivio(Componi_Query(filtro, nonVisibili));
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmAllarmi.MnuCancella_Click"), e);
            esito.riuscito = false;
        }
    }
    if (!esito.riuscito) {
        setEnabled(true);
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(kTestoNonEliminato), kColoreErrore);
        return;
    }
    if (esito.selezionati == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(104));
    } else if (esito.trattenuti > 0) {
        Scrivi_Messaggio(Leggi_Dizionario(kTestoTrattenuti) + QStringLiteral(": ") + QString::number(esito.trattenuti),
                         kColoreAvviso);
    }
    Azzera_Filtro();
    Attendi_Secondi(1);
    booSalvaDB = false;
    DipVarAll();
    setEnabled(true);
}

// The lists hold the alarms the window selects, of any installation: the family of the installation
// selected elsewhere has no bearing on them.
void FrmAllarmi::MnuStampa_Click()
{
    const GrigliaAllarmi* griglia = Griglia_Visibile();
    QString titolo = windowTitle();
    QString periodo;
    // Rows of several installations' histories read right only with their codes, under the tab's title and
    // the period shown.
    const bool codici = griglia == grdAllImpianto && griglia->Modello()->Sorgenti().size() > 1;
    QDateTime inizio, fine;
    if (codici) {
        titolo = SSTAllarmi->tabText(1).trimmed().toUpper();
        if (Limiti_Storici(&inizio, &fine)) {
            const QString formato = QStringLiteral("dd-MM-yyyy hh:mm:ss");
            periodo = t(879) + QLatin1Char(' ') + inizio.toString(formato) + QLatin1Char(' ') + t(880) +
                      QLatin1Char(' ') + fine.toString(formato);
        }
    }
    const bool stampato = registro::Esegui_Stampa(this, QStringLiteral("FrmAllarmi.StampaTabella"),
                                                  [griglia, titolo, periodo, codici] {
        return std::vector<platform::printer::PrintDocument>{
            Stampa_Tabella(*griglia->Modello(), titolo, periodo, codici)};
    });
    if (stampato && griglia == grdAllImpianto && !griglia->Modello()->Illeggibili().isEmpty())
        Scrivi_Messaggio(Testo_Esclusi(griglia->Modello()->Illeggibili()), kColoreAvviso);
}

// ---------------------------------------------------------------------------------------------------------
// Save dialog

DialogoSalvaAllarmi::DialogoSalvaAllarmi(QWidget* padre, const QString& cartella, const QString& nome)
    : DialogoModale(QStringLiteral("CMDialog1"), padre)
{
    setWindowTitle(t(74));
    campo = crea<QLineEdit>(this, "campo");
    campo->setText(QDir(cartella).filePath(nome));
    campo->setMinimumWidth(420);
    cmbTipo = crea<QComboBox>(this, "cmbTipo");
    cmbTipo->addItem(QStringLiteral("Text Files (*.txt)"), QStringLiteral(".txt"));
    cmbTipo->addItem(QStringLiteral("SQLite database (*.db)"), QStringLiteral(".db"));
    CmdSfoglia = crea<QPushButton>(this, "CmdSfoglia");
    CmdSfoglia->setText(QStringLiteral("..."));
    CmdOK = crea<QPushButton>(this, "CmdOK");
    CmdOK->setText(t(74));
    CmdOK->setDefault(true);
    CmdAnnulla = crea<QPushButton>(this, "CmdAnnulla");
    CmdAnnulla->setText(t(61));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(t(kTestoNomeFile), this), 0, 0);
    g->addWidget(campo, 0, 1);
    g->addWidget(CmdSfoglia, 0, 2);
    g->addWidget(new QLabel(t(kTestoTipoFile), this), 1, 0);
    g->addWidget(cmbTipo, 1, 1, 1, 2);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(CmdOK);
    b->addWidget(CmdAnnulla);
    g->addLayout(b, 2, 0, 1, 3);
    connect(CmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdSfoglia, &QPushButton::clicked, this, [this] {
        const QString scelto = QFileDialog::getSaveFileName(this, windowTitle(), campo->text(), cmbTipo->currentText(),
                                                            nullptr, QFileDialog::DontConfirmOverwrite);
        if (!scelto.isEmpty()) campo->setText(Con_Estensione(scelto, cmbTipo->currentData().toString()));
    });
    // The proposed name follows the type picked; a name the operator gave another extension keeps it.
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, [this](int i) {
        const QString altra = cmbTipo->itemData(1 - i).toString();
        const QString testo = campo->text().trimmed();
        if (testo.endsWith(altra, Qt::CaseInsensitive))
            campo->setText(testo.chopped(altra.size()) + cmbTipo->itemData(i).toString());
    });
    campo->setText(Con_Estensione(campo->text(), cmbTipo->currentData().toString()));
}

QString DialogoSalvaAllarmi::Percorso() const
{
    const QString testo = campo->text().trimmed();
    return testo.isEmpty() ? testo : Con_Estensione(testo, cmbTipo->currentData().toString());
}
int DialogoSalvaAllarmi::Tipo() const { return cmbTipo->currentIndex() == 0 ? 1 : 2; }
