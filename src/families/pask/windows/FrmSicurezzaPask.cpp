/*
 * The window shows one stored security record, lets it be edited and writes it back. SafeLoad
 * reads it into recSafe and SafeShow puts it on the controls; an edit raises booSafeChanged, and
 * SafeSave collects the controls into recSafe, writes it and loads it again. booSafeReady is false
 * while code changes the controls, and the edit handlers return at once when they find it so.
 * Transfers bypass the controls: an upload goes into the store and is then reloaded, a download is
 * built from the store. Each runs as an Inizio, Passi and Fine method, with polling stopped in the
 * first and rearmed in the last.
 */
#include "families/pask/windows/FrmSicurezzaPask.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/pask/SequenzePask.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/windows/CaselleAreePask.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "programming/Didascalie.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

TRAVINEL_REGISTRA_FINESTRA(FrmSicurezzaPask);

namespace {

using testo_dizionario::T;
// Held between 0 and 8 because the result bounds loops over the eight area boxes.
int Aree_InUsoSicurezza(StatoImpianto& s) { return qBound(0, int(StatoArchivi(s).intMaxSettori), 8); }
// About 103.3, the limit for an area name; it is passed along with a function that measures text
// in pixels in the box's own font.
constexpr double kLimiteNomeAreaSicurezza = 1550.0 / 15.0;

// Each entry carries a code counted from 1 in list order, so texts 1043, 1044 and 1045 carry 1, 2
// and 3. The record stores this code, so reordering the texts would change the meaning of saved
// levels.
QComboBox* livelli(QWidget* padre, const char* nome, std::initializer_list<int> testi)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nome));
    int codice = 1;
    for (int t : testi) c->addItem(T(t), codice++);
    return c;
}

// Code 2 selects the second entry. Zero, a negative code, or one the list does not hold (findData
// gives -1) leaves the box blank.
void Scegli_Livello(QComboBox* c, qint16 codice) { c->setCurrentIndex(codice > 0 ? c->findData(int(codice)) : -1); }

}  // namespace

FrmSicurezzaPask::FrmSicurezzaPask()
    : FinestraPask(QStringLiteral("FrmSicurezzaPask"), 1024, "Label33")
{
    MnuStampa->menuAction()->setVisible(false);
    auto* fra = new QGroupBox(T(1024), this);
    fra->setObjectName(QStringLiteral("FraSicurezza"));
    auto* g = new QGridLayout(fra);
    ChkMonitorEnable = new QCheckBox(T(1036), fra);
    ChkMonitorEnable->setObjectName(QStringLiteral("ChkMonitorEnable"));
    CmbMonitorTime = livelli(fra, "CmbMonitorTime", {1043, 1044, 1045});
    ChkJammingEnable = new QCheckBox(T(1035), fra);
    ChkJammingEnable->setObjectName(QStringLiteral("ChkJammingEnable"));
    CmbJammingType = livelli(fra, "CmbJammingType", {1046, 1047});
    auto* l1 = new QLabel(T(3), fra);
    l1->setObjectName(QStringLiteral("LblMonitorTime"));
    auto* l2 = new QLabel(T(3), fra);
    l2->setObjectName(QStringLiteral("LblJammingType"));
    g->addWidget(ChkMonitorEnable, 0, 0);
    g->addWidget(l1, 0, 1);
    g->addWidget(CmbMonitorTime, 0, 2);
    g->addWidget(ChkJammingEnable, 1, 0);
    g->addWidget(l2, 1, 1);
    g->addWidget(CmbJammingType, 1, 2);
    ChkTCEnable = new QCheckBox(QStringLiteral("TC"), fra);
    ChkTCEnable->setObjectName(QStringLiteral("ChkTCEnable"));
    g->addWidget(ChkTCEnable, 2, 0);
    FraTCArea = new QGroupBox(T(326), fra);
    FraTCArea->setObjectName(QStringLiteral("FraTCArea"));
    auto* a = new QGridLayout(FraTCArea);
    ChkTCAreaAll = new QCheckBox(Leggi_Dizionario(171), FraTCArea);
    ChkTCAreaAll->setObjectName(QStringLiteral("ChkTCAreaAll"));
    a->addWidget(ChkTCAreaAll, 0, 0, 1, 4);
    // The names of the areas the image holds; the others (all, when it cannot be read) keep their numbers.
    const qint16 nomiAree = PaskDbAreaGetImage(Impianto().strCodiceImp, ImmaginiPask(Stato())).value_or(0);
    const auto& aree = ImmaginiPask(Stato()).aPaskArea;
    for (int k = 0; k < 8; ++k) {
        auto* c = new QCheckBox(QString::number(k + 1), FraTCArea);
        c->setObjectName(QStringLiteral("ChkTCAreaSel_%1").arg(k));
        // A name needs an area both in use and read: with four in use and two read, boxes 1 and 2
        // get names and the others keep their numbers.
        if (k < Aree_InUsoSicurezza(Stato()) && k < nomiAree) {
            const QFontMetrics fm(c->font());
            const QString nome = Adatta_Didascalia(c->text(), kLimiteNomeAreaSicurezza, aree[size_t(k)].Nomina,
                                                   [&fm](const QString& t) { return double(fm.horizontalAdvance(t)); });
            if (!nome.isEmpty()) c->setText(nome);
        }
        // A bare number says little to a screen reader, so a box still showing one gets an
        // accessible name with the word for area.
        if (c->text() == QString::number(k + 1)) c->setAccessibleName(Leggi_Dizionario(testiShell::kSettoreN).arg(k + 1));
        a->addWidget(c, 1 + k / 4, k % 4);
        ChkTCAreaSel[size_t(k)] = c;
        connect(c, &QCheckBox::clicked, this, [this] {
            if (!booSafeReady) return;
            booSafeReady = false;
            // Touching a single area always takes the all-areas mark off, even when the click
            // leaves every area ticked.
            ChkTCAreaAll->setChecked(false);
            booSafeChanged = true;
            booSafeReady = true;
        });
    }
    g->addWidget(FraTCArea, 3, 0, 1, 3);
    Contenuto()->addWidget(fra);
    Contenuto()->addStretch(1);
    CmdSave = new QPushButton(T(1027), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    // Inserted before the last item of the button row, which therefore stays last.
    RigaPulsanti()->insertWidget(RigaPulsanti()->count() - 1, CmdSave);
    CmdSave->setEnabled(Permesso(Diritto::Salva));

    connect(ChkMonitorEnable, &QCheckBox::clicked, this, [this] { Livello_Segue(ChkMonitorEnable, CmbMonitorTime); });
    connect(ChkJammingEnable, &QCheckBox::clicked, this, [this] { Livello_Segue(ChkJammingEnable, CmbJammingType); });
    // activated fires for the user's choice only, and also when the same level is picked again,
    // which then counts as an edit.
    for (QComboBox* c : {CmbMonitorTime, CmbJammingType})
        connect(c, &QComboBox::activated, this, [this] {
            if (booSafeReady) booSafeChanged = true;
        });
    connect(ChkTCEnable, &QCheckBox::clicked, this, [this](bool on) {
        if (!booSafeReady) return;
        booSafeReady = false;
        SafeAreaShow(on, QString());
        booSafeChanged = true;
        booSafeReady = true;
    });
    connect(ChkTCAreaAll, &QCheckBox::clicked, this, [this](bool on) {
        if (!booSafeReady) return;
        booSafeReady = false;
        // Ticks or clears only the boxes of areas in use; with three in use, boxes 4 to 8 are not
        // touched.
        for (int k = 0; k < Aree_InUsoSicurezza(Stato()); ++k) ChkTCAreaSel[size_t(k)]->setChecked(on);
        booSafeChanged = true;
        booSafeReady = true;
    });
    connect(CmdSave, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);

    Imposta_Menu();
    PMessaggi->setText(Leggi_Dizionario(508));
    // Comes last because SafeShow writes to every control created above.
    SafeLoad();
}

// Ties a level list to its option. Switching the option on selects the first level, switching it
// off blanks and disables the list. The earlier level is not remembered: off and on again turns
// level 3 into level 1.
void FrmSicurezzaPask::Livello_Segue(QCheckBox* c, QComboBox* l)
{
    if (!booSafeReady) return;
    booSafeReady = false;
    l->setEnabled(c->isChecked());
    l->setCurrentIndex(c->isChecked() ? 0 : -1);
    booSafeChanged = true;
    booSafeReady = true;
}

void FrmSicurezzaPask::SafeLoad()
{
    const std::optional<PaskSafeRec> r = PaskDbSafeGet(Impianto().strCodiceImp);
    // A failed read leaves a fresh record in recSafe, and Esito_Caricamento decides from the
    // outcome whether anything is shown. booSafeChanged is not touched here; callers that drop
    // edits clear it themselves.
    recSafe = r.value_or(PaskSafeNew());
    SafeShow(Esito_Caricamento(r.has_value()));
}

// Everything is first put in the off state, then the options stored as 1 are filled in. A level
// stored beside an option that is off is therefore not shown: MonitorEnable 0 with MonitorTime 2
// gives a blank, disabled list.
void FrmSicurezzaPask::SafeShow(bool mostra)
{
    booSafeReady = false;
    for (QCheckBox* c : {ChkMonitorEnable, ChkJammingEnable, ChkTCEnable}) c->setChecked(false);
    for (QComboBox* l : {CmbMonitorTime, CmbJammingType}) {
        l->setCurrentIndex(-1);
        l->setEnabled(false);
    }
    SafeAreaShow(false, QString());
    if (mostra) {
        ChkMonitorEnable->setChecked(recSafe.MonitorEnable == 1);
        if (recSafe.MonitorEnable == 1) {
            CmbMonitorTime->setEnabled(true);
            Scegli_Livello(CmbMonitorTime, recSafe.MonitorTime);
        }
        ChkJammingEnable->setChecked(recSafe.JammingEnable == 1);
        if (recSafe.JammingEnable == 1) {
            CmbJammingType->setEnabled(true);
            Scegli_Livello(CmbJammingType, recSafe.JammingType);
        }
        ChkTCEnable->setChecked(recSafe.TCEnable == 1);
        if (recSafe.TCEnable == 1) SafeAreaShow(true, recSafe.TCArea);
    }
    booSafeReady = true;
}

void FrmSicurezzaPask::SafeAreaShow(bool mostra, const QString& aree)
{
    Mostra_AreePask(Stato(), ChkTCAreaAll, ChkTCAreaSel, mostra, aree);
}

QString FrmSicurezzaPask::SafeAreaToStr() const { return Testo_AreePask(Stato(), ChkTCAreaAll, ChkTCAreaSel); }

void FrmSicurezzaPask::SafeFromForm()
{
    // Starting from a new record means an option that is off, or a list with nothing selected,
    // gets the default level and not the one loaded before.
    recSafe = PaskSafeNew();
    recSafe.MonitorEnable = ChkMonitorEnable->isChecked() ? 1 : 0;
    if (recSafe.MonitorEnable == 1 && CmbMonitorTime->currentIndex() >= 0)
        recSafe.MonitorTime = qint16(CmbMonitorTime->currentData().toInt());
    recSafe.JammingEnable = ChkJammingEnable->isChecked() ? 1 : 0;
    if (recSafe.JammingEnable == 1 && CmbJammingType->currentIndex() >= 0)
        recSafe.JammingType = qint16(CmbJammingType->currentData().toInt());
    recSafe.TCEnable = ChkTCEnable->isChecked() ? 1 : 0;
    recSafe.TCArea = SafeAreaToStr();
}

// A failed write keeps the edits and their flag, and says so.
bool FrmSicurezzaPask::SafeSave()
{
    // This test comes before the one for changes, so when it fails the method returns false even
    // with nothing edited.
    if (!Verifica_DatiLetti()) return false;
    // Nothing to save counts as success, with no write and no log entry.
    if (!booSafeChanged) return true;
    if (!Permesso(Diritto::Salva)) return false;
    bool ok = false;
    {
        // The braces limit this object's life to collecting and writing; it is gone before the
        // messages and the reload.
        TrasferimentoFinestra occupato(this);
        SafeFromForm();
        ok = PaskDbSafeSave(Impianto().strCodiceImp, recSafe);
    }
    if (!ok) {
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(1026));
        return false;
    }
    MemOperazione_Impianto(74, 574, Impianto().strIdCliente, Impianto().strCodiceImpLog);
    Suona_Beep(0);
    PMessaggi->setText(Leggi_Dizionario(430));
    booSafeChanged = false;
    // Reading the record back makes the window show what the store holds, not what was typed.
    SafeLoad();
    return true;
}

// The icon and the Transfer menu follow the session each time the window comes to the front.
void FrmSicurezzaPask::Form_Activate()
{
    FinestraPask::Form_Activate();
    Regola_Attivazione();
}

void FrmSicurezzaPask::CmdEsci_Click()
{
    // The question is put only when there are edits, the operator may save and the data had been
    // read. If the save fails, booSafeChanged stays set and Dati_Digitati goes on reporting
    // unsaved edits while the base class handles the exit.
    if (booSafeChanged && Permesso(Diritto::Salva) && Dati_Letti()) {
        if (Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(198)) == -1) SafeSave();
        else booSafeChanged = false;  // left unsaved by his answer: the way out asks no more
    }
    FinestraPask::CmdEsci_Click();
}

// ---- the central unit's block, which carries the two levels

void FrmSicurezzaPask::Inizio_Carico()
{
    ProgressBar1->setVisible(true);
    Ferma_PollStato();
    // First of three steps of one third; Passi_Carico makes the other two, after the reply and
    // after the parsing.
    Passo_Progress(1.0 / 3);
}

void FrmSicurezzaPask::Inizio_Scarico()
{
    ProgressBar1->setVisible(true);
    // The coefficient is set before the first step so that all three steps of the download run
    // under it.
    StatoSequenza().dblCoeffProgress = 0.5;
    Ferma_PollStato();
    Passo_Progress(1.0 / 3);
}

// The result is inverted: true means the upload failed. The descriptions and the reply are read
// back from the session, so each Imposta call has to come before the line that uses its field. The
// single zero byte sent is the node number, 0 for the central unit.
bool FrmSicurezzaPask::Passi_Carico()
{
    const auto& s = Sessione();
    Imposta_DescrTrasf(Leggi_Dizionario(1024));
    const EsitoTrasferimento carico =
        Carica_Comando(Impianto().strCodiceImp, QStringLiteral("UP_ZONEGLO"), 35, s.strDescrTrasf, QByteArray(1, '\0'));
    Imposta_RispCarico(carico.testo());
    Passo_Progress(1.0 / 3);
    if (!carico.fatto()) return true;
    // A block the parser refused stored nothing: the upload failed, and the caption names it.
    const RisultatoCarico r = Blocchi_Pask().UpZoneGlo(Impianto().strCodiceImp, 0, 0, s.strRispCarico, true, false);
    Imposta_DataCarico(r.strDataCarico);
    return !r.ok;
}

bool FrmSicurezzaPask::Passi_Scarico()
{
    const auto& s = Sessione();
    Imposta_DescrTrasf(Leggi_Dizionario(1024));
    // The stored values go, not the edits still unsaved.
    const RisultatoScarico b = Blocchi_Pask().DownZoneGlo(Impianto().strCodiceImp, 0, 0);
    Passo_Progress(1.0 / 3);
    // If the block can't be built from the store, the download ends as failed before anything is
    // sent. As in Passi_Carico, true means failure.
    if (!b.ok) return true;
    Imposta_DatiScarico(b.dati);
    const EsitoTrasferimento scarico = Scarica_Comando(Impianto().strCodiceImp, QStringLiteral("DN_ZONEGLO"),
                                                       s.strDatiScarico, 35, s.strDescrTrasf, QByteArray(1, '\0'));
    Imposta_EsitoScarico(scarico.testo());
    Passo_Progress(1.0 / 3);
    return !scarico.fatto();
}

void FrmSicurezzaPask::Fine_Carico()
{
    Riarma_PollPask();
    // The window shows the stored record again: the edits on view are replaced, nothing is left to ask about.
    SafeLoad();
    booSafeChanged = false;
    Azzera_Progress();
}

// Unlike the end of an upload, this leaves the controls and booSafeChanged alone, so unsaved edits
// survive a download. The bar is emptied here only after a failure, while ConfermaPask runs in
// both cases.
void FrmSicurezzaPask::Fine_Scarico(bool fallito)
{
    Riarma_PollPask();
    if (fallito) Azzera_Progress();
    ConfermaPask();
}
