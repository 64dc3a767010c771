/*
 * Shows the operations log in a paged grid and lets the user filter, delete, save and print it,
 * and set the limit on its size. The filter controls write intMascheraSel and the selected values;
 * Filtro_Corrente gathers them into one FiltroSistema, from which DipVarSistema composes the query
 * and loads the grid. When that works, the filter is kept in filtroGriglia_, and deletion and
 * printing start from this copy, so that criteria still being edited do not affect them. Saving
 * walks the rows of the grid's model instead. The constructor must build every widget before it
 * calls Form_Load, which captions them and does the first load.
 */
#include "archive/FrmSistema.h"
#include "archive/FrmSistemaComune.h"

#include "archive/ArchivioSistema.h"
#include "archive/FrmSalvaFile.h"
#include "archive/SfogliaCartelle.h"
#include "common/Impostazioni.h"
#include "common/LocaleLingua.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "registry/StampeRegistro.h"
#include "shell/CartellaEsportazioni.h"
#include "shell/ElencoPagine.h"
#include "shell/Livelli.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "shell/Vocabolario.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using platform::printer::PrintDocument;
using sistema::messaggio;
using sistema::t;

TRAVINEL_REGISTRA_FINESTRA(FrmSistema);

namespace {
constexpr int kAltezzaGriglia = 240;  // the grid's height when the window first shows

constexpr int kTestoFormaData = 813;  // a range that does not read, with the form it takes

// The pick list of filter criterion `i` (0 installation, 1 customer, 2 operator).
ListaSistema Lista_Filtro(int i)
{
    return i == 0 ? ListaSistema::Impianti : i == 1 ? ListaSistema::Clienti : ListaSistema::Operatori;
}

// The key filter of the date and time boxes: any printable key that is not a digit becomes the separator.
class FiltroTasti : public QObject {
public:
    // One separator per box: '-' for the dates and '.' for the times, the characters
    // CmdConferma_Click uses in its own default values.
    FiltroTasti(QObject* padre, QChar separatore) : QObject(padre), separatore_(separatore) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString testo = k->text();
        // Keys without text, control characters (Backspace is 8, Enter 13), the space (32) and
        // digits go on to the box untouched. In a date box "1/2" therefore becomes "1-2", and in a
        // time box "8:30" becomes "8.30". Only key presses pass here, so pasted text is not
        // converted.
        if (testo.size() != 1 || testo[0].unicode() <= 32 || testo[0].isDigit()) return false;
        if (auto* box = qobject_cast<QLineEdit*>(o)) box->insert(QString(separatore_));
        // Returning true swallows the key; otherwise the box would also insert the character that
        // was typed.
        return true;
    }

private:
    QChar separatore_;
};

QLineEdit* casella(QWidget* padre, const char* nome, QChar separatore)
{
    auto* b = new QLineEdit(padre);
    b->setObjectName(QLatin1String(nome));
    // The box is the filter's QObject parent, so the filter lives exactly as long as the box and
    // needs no delete elsewhere.
    b->installEventFilter(new FiltroTasti(b, separatore));
    // Ten characters are just enough for a date as dd-MM-yyyy.
    b->setMaxLength(10);
    return b;
}

// T needs a constructor that takes the parent alone. The drive, folder and file lists are made
// directly, because theirs takes the object name as well.
template <typename T>
T* controllo(QWidget* padre, const QString& nome)
{
    auto* c = new T(padre);
    c->setObjectName(nome);
    return c;
}

}  // namespace

FrmSistema::FrmSistema() : FinestraArchivi(QStringLiteral("FrmSistema"))
{
    MnuFile = Crea_Menu(this, nullptr, QStringLiteral("MnuFile"));
    // MnuFile goes in front of MnuArchivi, which, like MnuStampa below, is not made here and must
    // exist before this body runs.
    menuBar()->insertMenu(MnuArchivi->menuAction(), MnuFile);
    MnuDisco = Crea_Voce(MnuFile, QStringLiteral("MnuDisco"));
    MnuRestoreS = Crea_Voce(MnuFile, QStringLiteral("MnuRestoreS"));
    MnuFile->addSeparator();
    MnuSalva = Crea_Voce(MnuFile, QStringLiteral("MnuSalva"));
    MnuCancella = Crea_Voce(MnuFile, QStringLiteral("MnuCancella"));
    MnuFile->addSeparator();
    MnuBackup = Crea_Voce(MnuFile, QStringLiteral("MnuBackup"));
    MnuStampaE = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaE"));

    // --- the archive dialog
    fraArchivi = controllo<QGroupBox>(this, "fraArchivi");
    Label1 = controllo<QLabel>(fraArchivi, "Label1");
    Drive1 = new ListaUnita(fraArchivi, "Drive1");
    Dir1 = new ListaCartelle(fraArchivi, "Dir1");
    File1 = new ListaFile(fraArchivi, "File1");
    cmdOK = controllo<QPushButton>(fraArchivi, "cmdOK");
    cmdAnnulla = controllo<QPushButton>(fraArchivi, "cmdAnnulla");
    Frame1 = controllo<QGroupBox>(fraArchivi, "Frame1");
    optImpianto = controllo<QRadioButton>(Frame1, "optImpianto");
    lstImpianti = controllo<QListWidget>(Frame1, "lstImpianti");
    // In this mode a plain click toggles one row and leaves the others as they are, so several
    // installations can be picked without a modifier key.
    lstImpianti->setSelectionMode(QAbstractItemView::MultiSelection);
    optCliente = controllo<QRadioButton>(Frame1, "optCliente");
    cboClienti = controllo<QComboBox>(Frame1, "cboClienti");
    cboClienti->setEditable(true);
    {
        auto* g = new QGridLayout(fraArchivi);
        g->addWidget(Label1, 0, 0, 1, 3);
        g->addWidget(Drive1, 1, 0);
        g->addWidget(Dir1->Etichetta(), 2, 0, 1, 2);
        g->addWidget(Dir1, 3, 0);
        g->addWidget(File1, 1, 1, 3, 1);
        auto* pulsanti = new QVBoxLayout;
        pulsanti->addWidget(cmdOK);
        pulsanti->addWidget(cmdAnnulla);
        pulsanti->addStretch(1);
        g->addLayout(pulsanti, 1, 2, 3, 1);
        auto* f = new QGridLayout(Frame1);
        f->addWidget(optImpianto, 0, 0);
        f->addWidget(lstImpianti, 1, 0);
        f->addWidget(optCliente, 0, 1);
        f->addWidget(cboClienti, 1, 1, Qt::AlignTop);
        g->addWidget(Frame1, 4, 0, 1, 3);
    }

    // --- the filter
    FraSelezione = controllo<QGroupBox>(this, "FraSelezione");
    auto* gs = new QGridLayout(FraSelezione);
    for (int i = 0; i < 4; ++i) {
        ChkSel[i] = controllo<QCheckBox>(FraSelezione, QStringLiteral("ChkSel_%1").arg(i));
        gs->addWidget(ChkSel[i], i, 0);
        // There are four criteria but three lists: the last one, the date and time range, is typed
        // into the four boxes below. A list stays disabled until ChkSel_Click fills it.
        if (i < 3) {
            CmbSel[i] = controllo<QComboBox>(FraSelezione, QStringLiteral("CmbSel_%1").arg(i));
            CmbSel[i]->setEnabled(false);
            CmbSel[i]->setMinimumContentsLength(16);
            gs->addWidget(CmbSel[i], i, 1, 1, 4);
        }
    }
    TxtDataInit = casella(FraSelezione, "TxtDataInit", QLatin1Char('-'));
    TxtDataEnd = casella(FraSelezione, "TxtDataEnd", QLatin1Char('-'));
    TxtOraInit = casella(FraSelezione, "TxtOraInit", QLatin1Char('.'));
    TxtOraEnd = casella(FraSelezione, "TxtOraEnd", QLatin1Char('.'));
    auto etichetta = [this](const char* nome) { return controllo<QLabel>(FraSelezione, QLatin1String(nome)); };
    QLabel* lblData = etichetta("LblDataSel");
    QLabel* lblOra = etichetta("LblOraSel");
    QLabel* daData = etichetta("LblDaData");
    QLabel* aData = etichetta("LblAData");
    QLabel* daOra = etichetta("LblDaOra");
    QLabel* aOra = etichetta("LblAOra");
    gs->addWidget(lblData, 4, 0);
    gs->addWidget(daData, 4, 1);
    gs->addWidget(TxtDataInit, 4, 2);
    gs->addWidget(aData, 4, 3);
    gs->addWidget(TxtDataEnd, 4, 4);
    gs->addWidget(lblOra, 5, 0);
    gs->addWidget(daOra, 5, 1);
    gs->addWidget(TxtOraInit, 5, 2);
    gs->addWidget(aOra, 5, 3);
    gs->addWidget(TxtOraEnd, 5, 4);
    CmdConferma = controllo<QPushButton>(FraSelezione, "CmdConferma");
    gs->addWidget(CmdConferma, 6, 4);

    // --- the log-size panel
    frmBackup = controllo<QGroupBox>(this, "frmBackup");
    Label2 = controllo<QLabel>(frmBackup, "Label2");
    cmbMassimo = controllo<QComboBox>(frmBackup, "cmbMassimo");
    cmbMassimo->setEditable(true);
    optCancella = controllo<QRadioButton>(frmBackup, "optCancella");
    optSalva = controllo<QRadioButton>(frmBackup, "optSalva");
    drvBackup = new ListaUnita(frmBackup, "drvBackup");
    dirBackup = new ListaCartelle(frmBackup, "dirBackup");
    Label3 = controllo<QLabel>(frmBackup, "Label3");
    txtBackup = controllo<QLineEdit>(frmBackup, "txtBackup");
    txtBackup->setMinimumWidth(200);
    CmdApplica = controllo<QPushButton>(frmBackup, "CmdApplica");
    cmdCancel = controllo<QPushButton>(frmBackup, "cmdCancel");
    {
        auto* g = new QGridLayout(frmBackup);
        g->addWidget(Label2, 0, 0);
        g->addWidget(cmbMassimo, 0, 1);
        g->addWidget(optCancella, 1, 0, 1, 2);
        g->addWidget(optSalva, 2, 0, 1, 2);
        g->addWidget(drvBackup, 0, 2);
        g->addWidget(dirBackup->Etichetta(), 1, 2);
        g->addWidget(dirBackup, 2, 2, 3, 1);
        g->addWidget(Label3, 3, 0);
        g->addWidget(txtBackup, 3, 1);
        auto* pulsanti = new QHBoxLayout;
        pulsanti->addStretch(1);
        pulsanti->addWidget(CmdApplica);
        pulsanti->addWidget(cmdCancel);
        g->addLayout(pulsanti, 5, 0, 1, 3);
    }

    // --- grid, summary and selection button
    GridSis = new VistaPagine(this, "GridSis");
    GridSis->Modello()->Riga_Vuota(true);  // an empty log shows one empty row
    GridSis->setMinimumHeight(kAltezzaGriglia);
    PctSelezione = controllo<QWidget>(this, "PctSelezione");
    // A plain QWidget child does not paint its own background; without this the Window colour set
    // below would not show.
    PctSelezione->setAutoFillBackground(true);
    {
        QPalette p = PctSelezione->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
        PctSelezione->setPalette(p);
        auto* h = new QHBoxLayout(PctSelezione);
        for (int i = 0; i < 4; ++i) {
            ChkVisSel[i] = controllo<QCheckBox>(PctSelezione, QStringLiteral("ChkVisSel_%1").arg(i));
            // These boxes only mirror the criteria in force. ChkSel_Click sets them, and being
            // disabled they cannot be changed by the user.
            ChkVisSel[i]->setEnabled(false);
            h->addWidget(ChkVisSel[i]);
        }
    }
    CmdSelezione = controllo<QPushButton>(this, "CmdSelezione");
    Label13 = controllo<QLabel>(this, "Label13");
    Label18 = controllo<QLabel>(this, "Label18");
    LblDataAt = controllo<QLabel>(this, "LblDataAt");

    auto* riquadri = new QHBoxLayout;
    riquadri->addWidget(fraArchivi);
    riquadri->addWidget(FraSelezione);
    riquadri->addWidget(frmBackup);
    riquadri->addStretch(1);
    Contenuto()->addLayout(riquadri);
    Contenuto()->addWidget(GridSis, 1);
    // The date and the time labels stand before the clock, at the end of the top row.
    RigaAlta()->addWidget(Label13);
    RigaAlta()->addWidget(LblDataAt);
    RigaAlta()->addSpacing(12);
    RigaAlta()->addWidget(Label18);
    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    basso->addWidget(PctSelezione);
    basso->addWidget(CmdSelezione);
    Contenuto()->addLayout(basso);

    // --- handlers
    for (int i = 0; i < 4; ++i) connect(ChkSel[i], &QCheckBox::clicked, this, [this, i] { ChkSel_Click(i); });
    // The list of installations (0) is left out, because Filtro_Corrente reads its text directly;
    // customers and operators need their position turned into an ID. activated fires on a choice
    // by the user, not when the code changes the index.
    for (int i = 1; i < 3; ++i)
        connect(CmbSel[i], QOverload<int>::of(&QComboBox::activated), this, [this, i] { CmbSel_Click(i); });
    connect(CmdConferma, &QPushButton::clicked, this, [this] { CmdConferma_Click(); });
    connect(CmdSelezione, &QPushButton::clicked, this, [this] { CmdSelezione_Click(); });
    connect(MnuCancella, &QAction::triggered, this, [this] { MnuCancella_Click(); });
    connect(MnuSalva, &QAction::triggered, this, [this] { MnuSalva_Click(); });
    connect(MnuStampaE, &QAction::triggered, this, [this] { MnuStampa_Click(); });
    connect(MnuDisco, &QAction::triggered, this, [this] { MnuDisco_Click(); });
    connect(MnuRestoreS, &QAction::triggered, this, [this] { MnuRestoreS_Click(); });
    connect(Drive1, QOverload<int>::of(&QComboBox::activated), this, [this] { Drive1_Change(); });
    Dir1->Al_Cambio([this] { File1->Imposta_Cartella(Dir1->Percorso()); });
    connect(optImpianto, &QRadioButton::clicked, this, [this] { optImpianto_Click(); });
    connect(optCliente, &QRadioButton::clicked, this, [this] { optCliente_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(MnuBackup, &QAction::triggered, this, [this] { MnuBackup_Click(); });
    connect(cmbMassimo, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbMassimo_Click(); });
    connect(optCancella, &QRadioButton::clicked, this, [this] { Disabilita_Backup(); });
    connect(optSalva, &QRadioButton::clicked, this, [this] { Abilita_Backup(); });
    connect(drvBackup, QOverload<int>::of(&QComboBox::activated), this, [this] { drvBackup_Change(); });
    connect(CmdApplica, &QPushButton::clicked, this, [this] { CmdApplica_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { frmBackup->hide(); });

    // This comes after all widgets and connections exist, as it writes to nearly all of them and
    // loads the grid. The captions that follow belong to labels held only in local variables here,
    // which Form_Load cannot reach.
    Form_Load();

    // captions of the date-time rows of the filter
    lblData->setText(Leggi_Dizionario(45));
    lblOra->setText(Leggi_Dizionario(116));
    for (QLabel* l : {daData, daOra}) l->setText(Leggi_Dizionario(245));
    for (QLabel* l : {aData, aOra}) l->setText(Leggi_Dizionario(246));
}

void FrmSistema::Form_Load()
{
    Etichette_MenuArchivi(this);
    setWindowTitle(Leggi_Dizionario(252).toUpper());
    MnuFile->setTitle(Leggi_Dizionario(88));
    MnuDisco->setText(Leggi_Dizionario(255));
    MnuRestoreS->setText(Leggi_Dizionario(418));
    MnuSalva->setText(Leggi_Dizionario(74));
    MnuCancella->setText(Leggi_Dizionario(135));
    MnuStampaE->setText(Leggi_Dizionario(29));
    MnuBackup->setText(t(963));
    frmBackup->setTitle(t(953));
    Label2->setText(t(954) + QLatin1Char(' ') + t(955));
    optCancella->setText(t(956) + QLatin1Char(' ') + t(957));
    optSalva->setText(t(961));
    Label3->setText(t(962));
    CmdApplica->setText(t(435));
    cmdCancel->setText(t(442));
    Label13->setText(Leggi_Dizionario(45));
    Label18->setText(Leggi_Dizionario(116));
    CmdConferma->setText(Leggi_Dizionario(435));
    CmdSelezione->setText(Leggi_Dizionario(331));
    const QString dataOra = t(45) + QLatin1Char('-') + t(116);
    // The order is that of the criterion index (installation, customer, operator), which is also
    // the bit order of intMascheraSel. Reordering these texts alone would put a wrong caption on a
    // criterion.
    const int testiFiltro[] = {40, 54, 248};
    for (int i = 0; i < 3; ++i) {
        ChkSel[i]->setText(Leggi_Dizionario(testiFiltro[i]));
        ChkVisSel[i]->setText(Leggi_Dizionario(testiFiltro[i]));
    }
    ChkSel[3]->setText(dataOra);
    ChkVisSel[3]->setText(dataOra);
    FraSelezione->setTitle(Leggi_Dizionario(331));
    fraArchivi->hide();
    FraSelezione->hide();
    frmBackup->hide();
    PctSelezione->hide();
    for (QLineEdit* b : {TxtDataInit, TxtDataEnd, TxtOraInit, TxtOraEnd}) b->setEnabled(false);
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    PMessaggi->setText(Leggi_Dizionario(144));

    // Restoring asks for level 1 and deleting for level 2. MnuCancella_Click checks its level
    // again by itself, so the state of the menu entry is not its only guard.
    MnuRestoreS->setEnabled(Livello_Entro(1));
    MnuCancella->setEnabled(Livello_Entro(2));

    // DipVarSistema reads the mask through Filtro_Corrente, so it must be 0 before the first load,
    // which then runs with no criterion.
    intMascheraSel = 0;
    Imposta_GrigliaSistema();
    DipVarSistema();
    // A one-time notice: a non-zero flag in the settings replaces the default message set above,
    // then is cleared and written back at once, so that the next opening of the window does not
    // repeat it.
    if (Setup().intBkpSistema != 0) {
        PMessaggi->setText(t(965));
        Setup().intBkpSistema = 0;
        Scrivi_Setup();
    }
}

void FrmSistema::Form_Activate()
{
    // The panel counts as connected only when the session is on line and also holds an
    // installation code; on line with an empty code passes false.
    Imposta_PctConn(Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(), this);
}

void FrmSistema::Imposta_GrigliaSistema()
{
    // Date, time, operation, operator, customer, installation: the fields split in DipVarSistema
    // are laid out under these headings by position, and MnuSalva_Click writes a blank row of the
    // same six cells. A column added here has to be added in those places too.
    GridSis->Modello()->Imposta_Colonne({t(45), t(116), t(253), t(248), t(54), t(40)}, {0, 1}, {0, 1});
}

// Takes a snapshot of the criteria. The IDs and the range can still hold values from an earlier
// selection, as unticking a criterion does not reset them; the mask travels along to tell which
// ones are ticked.
FiltroSistema FrmSistema::Filtro_Corrente() const
{
    FiltroSistema f;
    f.intMascheraSel = intMascheraSel;
    f.strImpianto = CmbSel[0]->currentText();
    f.intIdClienteSel = intIdClienteSel;
    f.intIdOperatoreSel = intIdOperatoreSel;
    f.vntInizioSel = vntInizioSel;
    f.vntFineSel = vntFineSel;
    return f;
}

// Reloads the grid from the current criteria. Whoever changes the mask, the IDs or the range must
// do so before calling this. Exceptions stop here: the error is logged, the grid emptied and
// grigliaLetta_ set to false.
void FrmSistema::DipVarSistema()
{
    const FiltroSistema filtro = Filtro_Corrente();
    try {
        const auto query = Componi_QuerySistema(filtro);
        // No query means that a ticked criterion lacks its value. Throwing sends this case down
        // the same path as a failed read, so the grid ends up empty and not listing entries for
        // some other filter.
        if (!query) throw platform::PlatformError(3061, QStringLiteral("A criterion of the filter has no value"));
        QStringList colonne;
        LettorePagine lettore = Lettore_Sistema(*query, &colonne);
        // Read once per load and held by a shared pointer, because the row function below keeps
        // running after this method has returned, whenever the grid asks for another page.
        auto nomi = std::make_shared<const NomiSistema>(Nomi_Sistema());
        // Newest first, a page at a time as the grid shows them; equal times by their order of entry.
        GridSis->Carica(std::move(lettore), [colonne, nomi](const QVariantList& valori, qint64) {
            // GetRecordSistema returns one line of text with tabs between the fields; splitting it
            // gives the cells of the row.
            return GetRecordSistema(colonne, valori, nomi->clienti, nomi->operatori).split(QLatin1Char('\t'));
        });
        // Delete and print act on what the grid lists: only a grid whose query could be read names its filter.
        filtroGriglia_ = filtro;
        grigliaLetta_ = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.DipVarSistema"), e);
        GridSis->Svuota();
        // filtroGriglia_ still holds the filter of the last good load, which no longer matches the
        // emptied grid. This flag keeps MnuCancella_Click from deleting by it.
        grigliaLetta_ = false;
    }
}

// --- the filter

void FrmSistema::ChkSel_Click(int i)
{
    // Criteria 0 to 3 have the bits 1, 2, 4 and 8; customer and date range ticked together give 2
    // + 8 = 10.
    const int bit = 1 << i;
    if (ChkSel[i]->isChecked()) {
        try {
            if (i < 3) {
                // The texts are read before the list is touched, so a failed read leaves the list
                // as it was, and the return below skips the mask and the mirror box.
                const QStringList voci = Voci_ListaSistema(Lista_Filtro(i));
                CmbSel[i]->clear();
                CmbSel[i]->addItems(voci);
                // Adding items to an empty list selects the first one. Index -1 undoes that, so
                // CmdConferma_Click can tell that nothing has been picked yet.
                CmbSel[i]->setCurrentIndex(-1);
                CmbSel[i]->setEnabled(true);
            } else {
                for (QLineEdit* b : {TxtDataInit, TxtDataEnd, TxtOraInit, TxtOraEnd}) b->setEnabled(true);
            }
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmSistema.ChkSel_Click"), e);
            return;
        }
        intMascheraSel |= bit;
        ChkVisSel[i]->setChecked(true);
    } else {
        if (i < 3) {
            CmbSel[i]->clear();
            CmbSel[i]->setEnabled(false);
        } else {
            for (QLineEdit* b : {TxtDataInit, TxtDataEnd, TxtOraInit, TxtOraEnd}) {
                b->clear();
                b->setEnabled(false);
            }
        }
        // Clears this criterion's bit alone: 10 without bit 8 leaves 2, the customer.
        intMascheraSel &= ~bit;
        ChkVisSel[i]->setChecked(false);
    }
}

void FrmSistema::CmbSel_Click(int i)
{
    const int posizione = CmbSel[i]->currentIndex();
    if (posizione < 0) return;
    try {
        // The list holds texts only, and the position is what leads to the ID. It must therefore
        // keep the order in which Voci_ListaSistema returned the texts; sorting the list on screen
        // would select another customer or operator.
        const int id = Id_ListaSistema(i == 1 ? ListaSistema::Clienti : ListaSistema::Operatori, posizione);
        (i == 1 ? intIdClienteSel : intIdOperatoreSel) = id;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.CmbSel_Click"), e);
    }
}

// Checks all ticked criteria first and applies the filter only if each has a value. On a refusal
// the panel stays open and the grid keeps its present rows.
void FrmSistema::CmdConferma_Click()
{
    bool qualcuno = false;
    for (int i = 0; i < 4; ++i) {
        if (!ChkSel[i]->isChecked()) continue;
        qualcuno = true;
        // Of the date range only the start date is required; the other three boxes have defaults,
        // worked out below.
        const bool manca = i < 3 ? CmbSel[i]->currentIndex() < 0 : TxtDataInit->text().trimmed().isEmpty();
        if (manca) {
            Suona_Beep(0);
            PMessaggi->setText(Leggi_Dizionario(23));
            if (i == 3) TxtDataInit->setFocus();
            return;
        }
    }
    if (!qualcuno) {
        Suona_Beep(0);
        PMessaggi->setText(Leggi_Dizionario(23));
        return;
    }
    if (intMascheraSel & 8) {
        // Empty boxes widen the range: the start time becomes 00.00, the end date today and the
        // end time 23.59.59. A typed end time gets ".59", so 12.30 becomes 12.30.59 and entries
        // made during that last minute still fall within the range.
        const QString oraInizio = TxtOraInit->text().trimmed().isEmpty() ? QStringLiteral("00.00") : TxtOraInit->text();
        const QString dataFine = TxtDataEnd->text().trimmed().isEmpty()
                                     ? QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))
                                     : TxtDataEnd->text();
        const QString oraFine =
            TxtOraEnd->text().trimmed().isEmpty() ? QStringLiteral("23.59.59") : TxtOraEnd->text() + QStringLiteral(".59");
        const QDateTime inizio = Leggi_DataOra(TxtDataInit->text(), oraInizio);
        const QDateTime fine = Leggi_DataOra(dataFine, oraFine);
        if (!inizio.isValid() || !fine.isValid()) {
            Suona_Beep(0);
            PMessaggi->setText(Leggi_Dizionario(kTestoFormaData));
            TxtDataInit->setFocus();
            return;
        }
        // Stored only once both ends have been read, so a bad end date cannot leave a new start
        // paired with an old end.
        vntInizioSel = inizio;
        vntFineSel = fine;
    }
    FraSelezione->hide();
    PctSelezione->show();
    PMessaggi->setText(Leggi_Dizionario(144));
    // The boxes can be emptied because the range now lives in vntInizioSel and vntFineSel, which
    // are what the reload below uses.
    for (QLineEdit* b : {TxtDataInit, TxtDataEnd, TxtOraInit, TxtOraEnd}) b->clear();
    DipVarSistema();
}

void FrmSistema::CmdSelezione_Click()
{
    // The caption is the button's state: text 331 opens the filter panel, text 442 drops the
    // filter. Annulla_Selezione must put 331 back, or the next click would cancel again.
    if (CmdSelezione->text() == Leggi_Dizionario(331)) {
        CmdSelezione->setText(Leggi_Dizionario(442));
        FraSelezione->show();
    } else {
        Annulla_Selezione();
    }
}

void FrmSistema::Annulla_Selezione()
{
    for (int i = 0; i < 4; ++i) {
        ChkSel[i]->setChecked(false);
        // setChecked does not emit clicked, so the handler is called by hand. With the box
        // unticked it only clears and disables the controls of that criterion, and reads no list.
        ChkSel_Click(i);
    }
    CmdSelezione->setText(Leggi_Dizionario(331));
    FraSelezione->hide();
    PctSelezione->hide();
    intMascheraSel = 0;
    DipVarSistema();
}

// --- delete, save, print

void FrmSistema::Occupato(bool si)
{
    // Two separate states: MnuSalva_Click uses the first without the hourglass, and
    // MnuCancella_Click ends them at different moments.
    Imposta_Occupato(si);
    Imposta_Clessidra(si);
}

bool FrmSistema::Consenti_Livello(int massimo)
{
    // A refusal has already sounded and shown its message when false comes back, so the caller
    // just returns.
    if (Livello_Entro(massimo)) return true;
    Suona_Beep(3);
    PMessaggi->setText(Leggi_Dizionario(testiFrame::kLivello));
    return false;
}

// Deletes the entries that match the filter of the grid, after a question that names their number.
// The count and the deletion each compose their query from filtroGriglia_, so both follow the list
// on screen.
void FrmSistema::MnuCancella_Click()
{
    if (!Consenti_Livello(2)) return;
    // The question tells how many entries go; a grid that could not be read lists none, so none go.
    int voci = 0;
    if (grigliaLetta_) {
        try {
            const auto query = Componi_QuerySistema(filtroGriglia_);
            if (!query) throw platform::PlatformError(3061, QStringLiteral("A criterion of the filter has no value"));
            voci = Conta_Sistema(*query);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmSistema.MnuCancella_Click"), e);
            // A failed count is treated like an unread grid: the check below then refuses, and no
            // question with a wrong number is asked.
            grigliaLetta_ = false;
        }
    }
    if (!grigliaLetta_) {
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(104));
        return;
    }
    // Only the answer -1 goes on to the deletion; whatever else the box returns counts as a
    // cancellation.
    if (Mostra_MsgBox(2, t(testiArchivio::kVociDaCancellare) + QStringLiteral(" %1").arg(voci), Leggi_Dizionario(131),
                      Leggi_Dizionario(252)) != -1) {
        Suona_Beep(2);
        PMessaggi->setText(Leggi_Dizionario(455));
        return;
    }
    Occupato(true);
    // The window takes no input from here until the grid has been reloaded, so a second command
    // cannot start on a list that is being deleted.
    setEnabled(false);
    try {
        // The entries the grid shows, not a filter still being edited.
        const auto query = Componi_QuerySistema(filtroGriglia_);
        if (!query) throw platform::PlatformError(3061, QStringLiteral("A criterion of the filter has no value"));
        const int cancellate = Cancella_Sistema(*query);
        if (cancellate == 0) {
            Suona_Beep(3);
            PMessaggi->setText(Leggi_Dizionario(104));
        } else {
            // Recorded after the deletion, and only if something was deleted. Recorded earlier,
            // the new entry could match the filter and be deleted with the others.
            MemOperazione(72, 252);
            Suona_Beep(0);
            PMessaggi->setText(Leggi_Dizionario(429));
            Attendi_Secondi(1);
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.MnuCancella_Click"), e);
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(platform::db::diskFull(e) ? 513 : 861));
    }
    Imposta_Clessidra(false);
    // Runs after a failure as well: the filter is dropped and the grid reloaded, so it shows what
    // the log really holds now. The window is enabled and the busy state ended only after that.
    Annulla_Selezione();
    setEnabled(true);
    Imposta_Occupato(false);
}

// Writes all rows of the grid's list to a text file. The busy state covers the dialogs too, so
// each early return has to end it.
void FrmSistema::MnuSalva_Click()
{
    Imposta_Occupato(true);
    const QString percorso = FrmSalvaFile::Chiedi(this, Cartella_Esportazioni(), QStringLiteral("Sistema.txt"));
    if (percorso.isEmpty()) {
        Imposta_Occupato(false);
        return;
    }
    // The only question about overwriting, since the chooser in FrmSalvaFile is told not to ask.
    // An answer other than -1 leaves the existing file alone.
    if (QFileInfo::exists(percorso)) {
        const int risposta = Mostra_MsgBox(2, {}, Leggi_Dizionario(258));
        Attendi_Secondi(1);
        if (risposta != -1) {
            Suona_Beep(3);
            PMessaggi->setText(Leggi_Dizionario(455));
            Imposta_Occupato(false);
            return;
        }
    }
    // The whole list, also what the grid has not reached yet.
    std::vector<QStringList> righe;
    // All rows are collected in memory before the file is touched, so a read that fails halfway
    // leaves an existing file as it was.
    try {
        GridSis->Modello()->Per_Ogni_Riga([&righe](const QStringList& celle) {
            righe.push_back(celle);
            return true;
        });
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.MnuSalva_Click"), e);
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(104));
        Imposta_Occupato(false);
        return;
    }
    if (righe.empty()) righe.push_back(QStringList(6, QString()));  // the grid's one empty row
    // The folder is remembered and success announced only when the write reports success.
    if (Salva_Griglia(percorso, righe)) {
        Ricorda_Esportazione(percorso);
        Suona_Beep(0);
        PMessaggi->setText(Leggi_Dizionario(430));
    }
    Imposta_Occupato(false);
}

// Prints one block of labelled lines per entry, reading the entries by the filter and not from the
// grid, so pages not yet loaded are printed too. An exception is left to the caller.
void FrmSistema::Componi_StampaSistema(PrintDocument& doc, const FiltroSistema& filtro)
{
    registro::StampaTitolo(doc, Leggi_Dizionario(252).toUpper());
    const auto query = Componi_QuerySistema(filtro);
    if (!query) throw platform::PlatformError(3061, QStringLiteral("A criterion of the filter has no value"));
    // Read once before the loop, so that the names are not looked up in the database again for
    // each entry.
    const NomiSistema nomi = Nomi_Sistema();
    const auto& clienti = nomi.clienti;
    const auto& operatori = nomi.operatori;
    Per_Ogni_Sistema(*query, [&](const platform::db::Recordset& rs) {
        const QDateTime quando = rs.dateTime("DataeOra");
        doc.text(Leggi_Dizionario(45));
        doc.tab(9);
        doc.text(QStringLiteral("-"));
        doc.tab(11);
        doc.text(Leggi_Dizionario(116));
        doc.tab(23);
        doc.text(QStringLiteral(":"));
        doc.tab(25);
        // Colons stand at column 23 and values at 25, the same columns Riga_Etichetta is given
        // below, which keeps the block aligned. An invalid date prints as blank.
        doc.text(quando.isValid() ? Locale_Dizionario().toString(quando, QStringLiteral("dd-MMM-yyyy  hh:mm")) : QString());
        doc.endLine();
        const QVariant oggetto = rs.field("Operazione"), azione = rs.field("Parametro");
        QString operazione;
        // An entry holds either dictionary numbers or ready text: with Operazione set, the line is
        // its text followed by that of Parametro if there is one; with Operazione null, it is
        // Descrizione as stored.
        if (!oggetto.isNull()) {
            operazione = t(int(oggetto.toLongLong()));
            if (!azione.isNull()) operazione += QLatin1Char(' ') + t(int(azione.toLongLong()));
        } else {
            operazione = rs.text("Descrizione");
        }
        const QVariant op = rs.field("ID_Operatore"), cl = rs.field("ID_Cliente"), imp = rs.field("CodiceImpianto");
        registro::Riga_Etichetta(doc, t(253), 23, 25, operazione);
        registro::Riga_Etichetta(doc, t(248), 23, 25, op.isNull() ? QString() : operatori.value(op.toLongLong()));
        registro::Riga_Etichetta(doc, t(54), 23, 25, cl.isNull() ? QString() : clienti.value(cl.toLongLong()));
        // The code is padded with zeros to eight digits, so 1234 prints as 00001234; a longer one
        // is not cut.
        registro::Riga_Etichetta(doc, t(40), 23, 25,
                                 imp.isNull() ? QString() : QStringLiteral("%1").arg(imp.toLongLong(), 8, 10, QLatin1Char('0')));
        doc.endLine();
    });
}

void FrmSistema::MnuStampa_Click()
{
    // Copied by value into the job, so the print follows the filter as it was at the click, even
    // if the grid is reloaded meanwhile.
    const FiltroSistema filtro = filtroGriglia_;
    registro::Esegui_Stampa(this, QStringLiteral("FrmSistema.MnuStampa_Click"), [filtro] {
        std::vector<PrintDocument> documenti(1);
        Componi_StampaSistema(documenti.front(), filtro);
        return documenti;
    });
}

// The base handler runs while the minimum is still the full 240 set by the constructor; afterwards
// it drops to 240 / 6 = 40. Later showings set the same 40 again.
void FrmSistema::showEvent(QShowEvent* e)
{
    FinestraArchivi::showEvent(e);
    // The window keeps the size it first shows with, the grid's height in it: a backup, restore or filter
    // panel shown later takes its room from the grid, which keeps its heading and a row, and is not squeezed itself.
    GridSis->setMinimumHeight(kAltezzaGriglia / 6);
}

// --- the log-size panel

void FrmSistema::MnuBackup_Click()
{
    // Fills the panel from the stored settings each time it opens, so edits left behind by Cancel
    // do not come back.
    frmBackup->show();
    cmbMassimo->clear();
    // Offers 0 to 1000 in steps of 100. The box is editable, so a stored limit such as 250, which
    // is not in the list, still shows as its text.
    for (int n = 0; n <= 1000; n += 100) cmbMassimo->addItem(QString::number(n));
    cmbMassimo->setEditText(QString::number(Setup().intEventi));
    CmdApplica->setEnabled(Livello_Entro(1));
    // With limit 0 there is no full log to deal with, so both choices and the file controls are
    // disabled. Otherwise the stored setting picks deletion, which needs no file, or saving, which
    // does.
    if (Setup().intEventi == 0) {
        Disabilita_Backup();
        optCancella->setEnabled(false);
        optSalva->setEnabled(false);
    } else if (Setup().intCancellaEventi != 0) {
        optCancella->setEnabled(true);
        optCancella->setChecked(true);
        optSalva->setEnabled(true);
        Disabilita_Backup();
    } else {
        optSalva->setEnabled(true);
        optSalva->setChecked(true);
        optCancella->setEnabled(true);
        // Goes before the stored path is shown: it falls back on the data folder if none is set,
        // and the stored folder then takes its place.
        Abilita_Backup();
        const QString file = Setup().strFileBackup;
        // Splits the path at the last slash: "D:/log/eventi.txt" gives the folder "D:/log" and the
        // name "eventi.txt". With no slash (-1), or only a leading one (0), there is no folder
        // part to show and the controls stay as they are.
        const int barra = int(file.lastIndexOf(QLatin1Char('/')));
        if (barra > 0 && dirBackup->Imposta_Percorso(file.left(barra))) {
            txtBackup->setText(file.mid(barra + 1));
            drvBackup->Imposta_Radice(dirBackup->Percorso());
        }
    }
}

void FrmSistema::cmbMassimo_Click()
{
    if (cmbMassimo->currentText() == QLatin1String("0")) {
        Disabilita_Backup();
        optCancella->setEnabled(false);
        optSalva->setEnabled(false);
    } else {
        Abilita_Backup();
        optCancella->setEnabled(true);
        optSalva->setEnabled(true);
        // setChecked does not emit clicked, so the file controls are enabled by the explicit call
        // above and not through this button.
        optSalva->setChecked(true);
    }
}

void FrmSistema::Disabilita_Backup()
{
    // The list type is spelled out because the three pointers have different classes, and a plain
    // braced list would not compile.
    for (QWidget* w : std::initializer_list<QWidget*>{drvBackup, dirBackup, txtBackup}) w->setEnabled(false);
}

void FrmSistema::Abilita_Backup()
{
    for (QWidget* w : std::initializer_list<QWidget*>{drvBackup, dirBackup, txtBackup}) w->setEnabled(true);
    // Only an empty path gets the data folder; one already chosen survives switching between the
    // two choices.
    if (dirBackup->Percorso().isEmpty()) dirBackup->Imposta_Percorso(platform::sys::dataFolder());
}

void FrmSistema::drvBackup_Change()
{
    if (!dirBackup->Imposta_Percorso(drvBackup->Radice())) Mostra_Avviso(QStringLiteral("AvvisoUnita"), QStringLiteral("Error"));
}

void FrmSistema::CmdApplica_Click()
{
    // Checked again here, although MnuBackup_Click already disables the button for other levels.
    if (!Livello_Entro(1)) {
        Suona_Beep(0);
        PMessaggi->setText(t(testiArchivio::kSoloLivello1));
        return;
    }
    bool numero = false;
    const int limite = cmbMassimo->currentText().trimmed().toInt(&numero);
    // toInt returns 0 for text that is not a number, so numero is what tells "abc" from a real 0.
    // The accepted range is 0 to 32767, the largest signed 16-bit value.
    if (!numero || limite < 0 || limite > 32767) {
        Suona_Beep(0);
        PMessaggi->setText(t(testiArchivio::kLimiteNonValido));
        return;
    }
    QString nome = txtBackup->text().trimmed();
    // Three cases pass: limit 0, deletion, or saving with a file name. A limit of 500 with saving
    // chosen and an empty name is refused, before any setting has been changed.
    if (!(limite == 0 || optCancella->isChecked() || (optSalva->isChecked() && !nome.isEmpty()))) {
        Suona_Beep(0);
        PMessaggi->setText(t(testiArchivio::kNomeFileMancante));
        if (txtBackup->isEnabled()) txtBackup->setFocus();
        return;
    }
    // The old values are kept for the comparison after the write: applying the panel unchanged
    // adds no entry to the log.
    const int eventiPrima = Setup().intEventi;
    const int cancellaPrima = Setup().intCancellaEventi;
    const QString filePrima = Setup().strFileBackup;
    Setup().intEventi = limite;
    // Limit 0 leaves the stored choice and file path untouched, so they are there again when a
    // limit is set later.
    if (limite != 0) {
        if (optCancella->isChecked()) {
            Setup().intCancellaEventi = 1;
        } else {
            Setup().intCancellaEventi = 0;
            // Everything from the first dot on is replaced: "eventi", "eventi.log" and
            // "eventi.2.log" all become "eventi.txt". The box is updated, so the user sees the
            // name that is stored.
            const int punto = int(nome.indexOf(QLatin1Char('.')));
            nome = (punto >= 0 ? nome.left(punto) : nome) + QStringLiteral(".txt");
            txtBackup->setText(nome);
            // Joined with a forward slash, the character MnuBackup_Click looks for when it splits
            // the path again.
            Setup().strFileBackup = dirBackup->Percorso() + QLatin1Char('/') + nome;
        }
    }
    Scrivi_Setup();
    // A changed limit or fate of a full log is itself an operation of the log.
    if (Setup().intEventi != eventiPrima || Setup().intCancellaEventi != cancellaPrima || Setup().strFileBackup != filePrima)
        MemOperazione(74, 953);
    frmBackup->hide();
}
