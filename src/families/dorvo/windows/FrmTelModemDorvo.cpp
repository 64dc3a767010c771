/*
 * Edits a panel's dialler programming on six tabs, saves it to the database, exchanges it with the
 * panel in three blocks (numbers, dialler settings, C200B code tables) and prints it. DB_Modem
 * fills the widgets and the shared record from Comunicazione(Stato()), and keeps what it read in
 * caricato_, statoCaricato_ and numeriLetti_. The click handlers change the widgets or the shared
 * record, and Colonne_Modificate and Dati_Digitati find edits by comparing with those kept copies.
 * Salva writes the differences and loads again to renew the baseline. A transfer passes through
 * Inizio_Trasferimento, Esegui_Passi and Fine_Trasferimento, with codici_ telling the code tables
 * apart from the page's own block.
 */
#include "families/dorvo/windows/FrmTelModemDorvo.h"

#include "codecs/comm/CodecComm.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/dorvo/SequenzeCodiciDorvo.h"
#include "families/dorvo/codecs/CodiciDorvo.h"
#include "families/dorvo/codecs/ModemDorvo.h"
#include "families/dorvo/windows/FrmTelModemDorvoAusili.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Anagrafica.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>

TRAVINEL_REGISTRA_FINESTRA(FrmTelModemDorvo);

using platform::printer::PrintDocument;

using namespace finestra_telmodem_dorvo;

namespace {

const QString kNome = QStringLiteral("FrmTelModemDorvo");
constexpr int kTitolo = 350;
constexpr int kAvvisoBlocco = 808;   // the download sends the panel's own last block
constexpr int kBloccoLetto = 790;    // the upload keeps the block undecoded: the page still shows the PC's values
constexpr int kSalvaFallito = 809;   // the save wrote nothing
constexpr int kCaricoFallito = 810;  // the load failed: nothing to save
constexpr int kNumeriRimasti = 473;  // the numbers typed on the page were not sent: they stay here

QString D(int id) { return Leggi_Dizionario(id); }

// The state of an option pair: 1 the first chosen, 0 the second, -1 neither.
int scelta(const QRadioButton* primo, const QRadioButton* secondo)
{
    return primo->isChecked() ? 1 : secondo->isChecked() ? 0 : -1;
}

// Checks one button and leaves it to radio exclusivity to release the other, so the two buttons of
// a pair have to be in the same parent or button group. Calling it again with the same choice
// changes nothing.
void scegli(QRadioButton* primo, QRadioButton* secondo, bool sulPrimo) { (sulPrimo ? primo : secondo)->setChecked(true); }

}  // namespace

// The order matters. The pages come first because everything after them uses their widgets;
// intMaxTelefoni and the rows of LstReteT must be ready before DB_Modem, which tests the stored
// network against the row count and, through Numero_Idoneo, each number against intMaxTelefoni.
FrmTelModemDorvo::FrmTelModemDorvo() : FinestraComunicatore(kNome, kTitolo, "Label7", "Label8")
{
    Imposta_ControlliSessione({.menuTrasferimento = true, .telefono = true});
    vociPagine_ = comunicatore::VociPagine::Gradi;
    const auto& sel = Impianto();
    SSTab1 = nome(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(Pagina_Combinatore(), T(192));
    SSTab1->addTab(Pagina_Telefoni(), T(193));
    SSTab1->addTab(Pagina_Vocale(), T(195));
    SSTab1->addTab(Pagina_Test(), T(196));
    SSTab1->addTab(Pagina_Protocollo(), T(197));
    SSTab1->addTab(Pagina_Canali(), T(379) + QLatin1Char('/') + T(764));
    Contenuto()->addWidget(SSTab1, 1);

    Titoli_Timbri(T(180), T(181));

    CmdSalva = nome(new QPushButton(T(74), this), "CmdSalva");
    // The same button under two names: anything done to CmdAnnulla happens to CmdEsci, and after
    // the renaming a search by object name finds it as CmdAnnulla.
    CmdAnnulla = CmdEsci;  // back to the installation card without saving
    CmdAnnulla->setObjectName(QStringLiteral("CmdAnnulla"));
    ProgressBar1 = nome(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(false);
    RigaPulsanti()->insertWidget(0, ProgressBar1, 1);
    // Inserting at count() - 1 puts Save just ahead of the last item of the row. The progress bar
    // went in at position 0 before this, so the count already includes it.
    RigaPulsanti()->insertWidget(RigaPulsanti()->count() - 1, CmdSalva);

    MnuStampaPG = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaPG"));
    // The new entry is taken out and inserted again ahead of MnuStampaP, so the printout of all
    // pages stands above that of the current page.
    MnuStampa->removeAction(MnuStampaPG);
    MnuStampa->insertAction(MnuStampaP, MnuStampaPG);
    MnuStampaPG->setText(D(55));
    MnuCaricaP = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuCaricaP"));
    MnuScaricaP = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuScaricaP"));
    MnuCaricaP->setText(T(240) + QStringLiteral(" C200B"));
    MnuScaricaP->setText(T(241) + QStringLiteral(" C200B"));
    connect(MnuStampaPG, &QAction::triggered, this, [this] {
        registro::Esegui_Stampa(this, kNome + QStringLiteral(".MnuStampaPG_Click"),
                                [this] { return std::vector<PrintDocument>{Componi_Stampa(0)}; });
    });
    connect(MnuCaricaP, &QAction::triggered, this, &FrmTelModemDorvo::MnuCaricaP_Click);
    connect(MnuScaricaP, &QAction::triggered, this, &FrmTelModemDorvo::MnuScaricaP_Click);
    // Evaluated each time the menu opens, so the entry follows the state of the moment rather than
    // the one at construction.
    connect(MnuTrasferimento, &QMenu::aboutToShow, this, [this] { MnuScaricaP->setEnabled(Scarica_Consentito()); });
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    Imposta_Menu();

    intMaxTelefoni = qint16(Limita_Numeri(FraTeleG, {FraTrasmis, FraSegnala}));
    if (!Permesso(Diritto_Salva())) CmdSalva->setEnabled(false);
    PMessaggi->setText(Testo_Riposo());

    Leggi_Versione(sel.strCodiceImp);
    // The position in this list is the stored value less one: "I" is 1 and "D" is 4, and with a
    // banda above 2 the list goes on from "GB" as 5 to "PL" as 10. Reordering or inserting entries
    // would change the meaning of the values already saved in Rete.
    LstReteT->clear();
    LstReteT->addItems({"I", "F", "A", "D"});
    if (banda(Stato()) > 2) LstReteT->addItems({"GB", "GR", "E", "P", "CZ", "PL"});
    LstReteT->setVisible(false);

    DB_Modem();
    Chiudi_PagineInstallatore();
    Segui_Pagine();
}

// --- loading and display --------------------------------------------------------------------------------

void FrmTelModemDorvo::DB_Modem()
{
    // Loads the programming and draws every page from it. The reference r is taken before the load
    // and still names the shared record afterwards, when the load has refilled it. Called at
    // construction, after a save and after an upload of the dialler block, it drops edits not yet
    // saved; Rileggi_Blocco puts back those that must survive.
    RecordComunicatore& r = Comunicazione(Stato());
    // Lowered before the read and raised on the last steps, so a load that fails leaves it false:
    // Salva then refuses to write and Dati_Digitati stops comparing with a baseline that was never
    // read.
    caricoRiuscito_ = false;
    try {
        caricato_ = Carica_ModemDorvo(Impianto().strCodiceImp);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(kNome + QStringLiteral(".DB_Modem"), e);
        for (auto* l : LblTelSG) l->clear();
        PMessaggi->setText(T(kCaricoFallito));
        CmdSalva->setEnabled(false);
        return;
    }
    const QVariantMap& m = caricato_.modem;
    const auto n = [&](const char* c) { return m.value(QLatin1String(c)); };
    // A null column counts as off, and the default mask of -1 keeps all bits. Abil carries two
    // switches: 68 turns on both the 4 and the 64 pair, while 4 turns on the first and leaves the
    // voice pair off.
    const auto acceso = [&](const char* c, qint64 maschera = -1) {
        const QVariant v = n(c);
        return !v.isNull() && (v.toLongLong() & maschera) != 0;
    };
    // A null column gives an empty text instead of "0". The mask drops the higher bits before
    // display: a TPausa of 35 with mask 15 shows 3.
    const auto testo = [&](const char* c, qint64 maschera = -1) {
        const QVariant v = n(c);
        return v.isNull() ? QString() : QString::number(v.toLongLong() & maschera);
    };

    // The numbers go first because Numero_Idoneo, used below by Aggiorna_Ciclica and
    // Stato_Impostazioni, judges the text shown in the labels.
    Mostra_Numeri();

    // A null or a value outside the list, such as 7 when only four networks are listed, selects no
    // row and leaves intRete at 0. That 0 also enters the baseline, so the stored value is not
    // counted as changed until the operator picks a network.
    const qint64 rete = n("Rete").toLongLong();
    intRete = 0;
    if (!n("Rete").isNull() && rete >= 1 && rete <= LstReteT->count()) {
        LstReteT->setCurrentRow(int(rete - 1));
        LblReteT->setText(LstReteT->item(int(rete - 1))->text());
        intRete = qint16(rete);
    } else {
        LstReteT->setCurrentRow(-1);
    }
    LblTempoR->setText(testo("TRit"));
    LblPausa->setText(testo("TPausa", 15));
    // Either of the two low bits means DTMF, so a stored 2 shows like a 1. It is rewritten as 1
    // only if the operator changes the pair, since the baseline compares the choice and not the
    // raw number.
    scegli(OptDTMF, OptDecadica, acceso("Sel", 3));
    scegli(OptCoAttivo, OptCoDisattivo, acceso("Abil", 4));
    scegli(OptAttVocale, OptDisVocale, acceso("Abil", 64));
    scegli(OptRingAt, OptRingDis, acceso("AbilRing"));
    LblSquilli->setEnabled(OptRingAt->isChecked());
    LblSquilli->setText(testo("NumRing"));
    scegli(OptAttControllo, OptDisControllo, acceso("AbiRisp"));
    LblCicli->setText(testo("NRisp", 7));
    LblMesVocali->setText(testo("NumVoc", 15));
    LblMesVocali->setEnabled(OptAttVocale->isChecked());
    scegli(OptAttLinea, OptDisLinea, acceso("AbiTest"));
    scegli(OptOnLinea, Opt24HLinea, acceso("TipoTest"));
    OptDisCiclico->setChecked(true);  // switching it on below starts every eligible number unticked
    scegli(OptAttCiclico, OptDisCiclico, acceso("AbiChCicl"));
    scegli(OptOnCiclico, Opt24HCiclico, acceso("TipoChCicl"));
    LblChiamata->setText(testo("RipChCicl"));
    // Switching the test on above unticked the boxes: the stored ticks come back.
    r.aCiclica = caricato_.record.aCiclica;
    if (banda(Stato()) > 2) Aggiorna_Ciclica(false);
    else
        for (auto* c : chkCiclica) c->setEnabled(false);
    LblTTF->setText(n("TTFVers").toString());
    if (banda(Stato()) > 2) scegli(optBackup, optNoBackup, acceso("Backup"));
    intProtocollo = qint16(n("Proto").toLongLong() & 31);
    // These are the protocols the pick list offers. Another value, 6 for instance, leaves the
    // label as it is but stays in intProtocollo, where it still decides which code tables open and
    // is not counted as a change.
    static const QList<int> kProto{1, 2, 3, 9, 10};
    if (kProto.contains(intProtocollo)) LblProto->setText(Nome_Protocollo(intProtocollo));
    CmdTabelle->setEnabled(intProtocollo == 3 || intProtocollo == 6);
    // A first element whose Codici is -1 stands for a table with no zones. The list must therefore
    // hold at least one element, because first() is read without a check; with the marker present
    // the count becomes 0 and the zone grids stay empty.
    intRigheZone = r.aZoneCodici.first().Codici == -1 ? 0 : qint16(r.aZoneCodici.size());
    for (int k = 0; k < 8; ++k) Cella(Grid1, k, 1, QString());
    Riempi_Canali();
    // The baseline is taken from the widgets once all of them are set. A setting filled in after
    // this point would look like an edit, make the window ask about unsaved data and be written at
    // the next save.
    statoCaricato_ = Stato_Impostazioni();
    booModificaCanali = false;
    caricoRiuscito_ = true;
    CmdSalva->setEnabled(Permesso(Diritto_Salva()));
}

void FrmTelModemDorvo::Mostra_Numeri()
{
    // Shows the numbers in two passes: first from the record, trimmed, then from a separate read
    // that keeps the spaces. If the second read fails the trimmed texts remain. "FF" marks a slot
    // without a number and shows as empty in both.
    const RecordComunicatore& r = Comunicazione(Stato());
    for (int i = 0; i < 6; ++i) {
        const NumTelRec& t = r.aNumTel[size_t(i)];
        LblTelSG[size_t(i)]->setText(i < caricato_.righeNumeri && t.Numero != QLatin1String("FF") ? t.Numero.trimmed() : QString());
    }
    // The stored number as shown: untrimmed, as the table holds it.
    try {
        const QStringList numeri = Numeri_ModemDorvo(Impianto().strCodiceImp, caricato_.righeNumeri);
        for (int i = 0; i < numeri.size(); ++i)
            if (r.aNumTel[size_t(i)].Numero != QLatin1String("FF")) LblTelSG[size_t(i)]->setText(numeri[i]);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(kNome + QStringLiteral(".DB_Modem"), e);
    }
    // The baseline is the text on screen, not the record, so spaces trimmed or kept above do not
    // count as an edit.
    numeriLetti_ = Numeri_Mostrati();
}

std::array<QString, 6> FrmTelModemDorvo::Numeri_Mostrati() const
{
    std::array<QString, 6> n;
    for (int i = 0; i < 6; ++i) n[size_t(i)] = LblTelSG[size_t(i)]->text();
    return n;
}

// The block an upload stored, read back into its own pages: the numbers, the code tables, or the dialler block
// (every setting and the channels). The pages of the other blocks keep their edits, still asked for.
void FrmTelModemDorvo::Rileggi_Blocco()
{
    // Copies, not references: the loads below overwrite the shared record, and with it whatever
    // the operator changed in the other blocks. The number labels are copied too, because a number
    // being edited lives in its label and not yet in the database.
    const RecordComunicatore tenuto = Comunicazione(Stato());
    const std::array<QString, 6> numeri = Numeri_Mostrati();
    const std::array<QString, 6> numeriLetti = numeriLetti_;
    if (bloccoCarico_ == BloccoDorvo::Modem) {
        // The dialler block covers nearly every page, so all is reloaded and then the numbers and
        // code tables are put back from the copies. The baseline in caricato_.record stays as just
        // read, and the older numeriLetti_ returns with the labels, so edits to those parts are
        // still recognised as unsaved.
        DB_Modem();
        if (!caricoRiuscito_) return;
        RecordComunicatore& r = Comunicazione(Stato());
        r.aNumTel = tenuto.aNumTel;
        r.aSurCesa = tenuto.aSurCesa;
        r.aCodiciCesa = tenuto.aCodiciCesa;
        r.aZoneCodici = tenuto.aZoneCodici;
        for (int i = 0; i < 6; ++i) LblTelSG[size_t(i)]->setText(numeri[size_t(i)]);
        numeriLetti_ = numeriLetti;
        // DB_Modem judged the numbers as the database holds them; with the typed ones back in the
        // labels, which boxes can be ticked has to be worked out again.
        if (banda(Stato()) > 2) Aggiorna_Ciclica(false);
        return;
    }
    // Read into a local so that caricato_ keeps its old keys and values until the load has
    // succeeded.
    CaricoModemDorvo letto;
    try {
        letto = Carica_ModemDorvo(Impianto().strCodiceImp);
    } catch (const std::exception&) {
        DB_Modem();  // says the programming could not be read, and keeps Save off
        return;
    }
    RecordComunicatore& r = Comunicazione(Stato());
    // r is a reference to the record just loaded, so its content must be copied before the next
    // line restores the operator's version over it. Swapping the two lines would lose what the
    // upload brought.
    const RecordComunicatore nuovo = r;
    r = tenuto;
    caricato_.modem = letto.modem;
    if (bloccoCarico_ == BloccoDorvo::Numeri) {
        // The new numbers go into both the live record and the baseline, which makes this block
        // count as unedited while differences in the others remain. The row count and keys follow,
        // because a later save is handed caricato_ along with the data.
        r.aNumTel = caricato_.record.aNumTel = nuovo.aNumTel;
        caricato_.righeNumeri = letto.righeNumeri;
        caricato_.chiaviNumeri = letto.chiaviNumeri;
        Mostra_Numeri();
        if (banda(Stato()) > 2) Aggiorna_Ciclica(false);
    } else {
        r.aSurCesa = caricato_.record.aSurCesa = nuovo.aSurCesa;
        r.aCodiciCesa = caricato_.record.aCodiciCesa = nuovo.aCodiciCesa;
        r.aZoneCodici = caricato_.record.aZoneCodici = nuovo.aZoneCodici;
        caricato_.chiaviZone = letto.chiaviZone;
        intRigheZone = r.aZoneCodici.first().Codici == -1 ? 0 : qint16(r.aZoneCodici.size());
    }
}

bool FrmTelModemDorvo::Dati_Digitati() const
{
    // Nothing is compared unless the last load succeeded. Three places hold edits: the settings in
    // the widgets, the shared record (codes, channels, number kinds and classes) and the number
    // labels; a check on fewer of them would let some edits go unasked.
    return FinestraComunicatore::Dati_Digitati() ||
           (caricoRiuscito_ && (!Colonne_Modificate().isEmpty() || Comunicazione(Stato()) != caricato_.record ||
                                Numeri_Mostrati() != numeriLetti_));
}

bool FrmTelModemDorvo::Numero_Idoneo(int i) const
{
    // A number can take the cyclic call if this operator sees it, its label is not empty and its
    // kind is 2 or 3, the ones shown as OptNumerico and OptModem; a voice number, kind 1, cannot.
    // The text judged is the one on screen, so a number just typed counts before it is saved.
    const qint16 p = Comunicazione(Stato()).aNumTel[size_t(i)].Protocollo;
    return i < intMaxTelefoni && !LblTelSG[size_t(i)]->text().isEmpty() && (p == 2 || p == 3);
}

void FrmTelModemDorvo::Aggiorna_Ciclica(bool azzera)
{
    // With azzera the boxes start again unticked; without it they take their ticks from the
    // record. In both cases the record ends up holding 0 or 1 as the box shows.
    if (azzera) fraCiclica->setVisible(true);
    for (int i = 0; i < 6; ++i) {
        QCheckBox* c = chkCiclica[size_t(i)];
        if (!Numero_Idoneo(i)) {
            // The record's tick is left alone here, so a number emptied and typed again can get
            // its tick back. Meanwhile Stato_Impostazioni filters it out through Numero_Idoneo,
            // and it does not reach the saved mask.
            c->setEnabled(false);
            continue;
        }
        c->setEnabled(true);
        if (azzera) c->setChecked(false);
        else c->setChecked(Comunicazione(Stato()).aCiclica[size_t(i)] != 0);
        Comunicazione(Stato()).aCiclica[size_t(i)] = c->isChecked() ? 1 : 0;
    }
}

void FrmTelModemDorvo::Form_Activate()
{
    FinestraDorvo::Form_Activate();
    Apri_Pagina(comunicatore::AperturaPagina::Diretta);
    Abilita_Menu(MnuTrasferimento, Sessione_Di(Impianto()));
}

void FrmTelModemDorvo::Display_Menu()
{
    // Refreshes the page in front. The tab index counts from 0 and intPagina() from 1, hence the
    // -1 for the stamps; code that changes page must keep the two in step, or the ticks and stamps
    // would belong to another page than the one refreshed.
    try {
        switch (SSTab1->currentIndex()) {
        case 0:
            LblSquilli->setEnabled(OptRingAt->isChecked());
            break;
        case 1:
            // Set before the first number is put into the field, because QLineEdit cuts text
            // longer than its limit.
            TxtNum_tel->setMaxLength(banda(Stato()) == 0 ? 19 : 28);
            Etichette_Telefoni();
            break;
        case 2:
            LblMesVocali->setEnabled(OptAttVocale->isChecked());
            LblCicli->setEnabled(true);
            break;
        case 3:
            Etichette_Test();
            break;
        case 4:
            fraBackup->setVisible(banda(Stato()) >= 3);
            break;
        case 5:
            Riempi_Canali();
            break;
        default:
            break;
        }
        Spunta_Pagine(intPagina());
        Mostra_TimbriPagina(intPagina() - 1);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(kNome + QStringLiteral(".Display_Menu"), e);
    }
}

// Entering the page selects the first number, so the editing field and the class boxes are never
// left describing a slot chosen on an earlier visit.
void FrmTelModemDorvo::Etichette_Telefoni() { LblTelSG_Click(0); }

void FrmTelModemDorvo::Etichette_Test()
{
    fraCiclica->setVisible(banda(Stato()) > 2 && OptAttCiclico->isChecked());
}

void FrmTelModemDorvo::Riempi_Canali()
{
    // Each channel holds its event class as a single bit: a Canale of 4 is 1 << 2 and shows the
    // third class. Zero, or a value with several bits such as 6, matches no class and yields no
    // text.
    const RecordComunicatore& r = Comunicazione(Stato());
    comunicatore::Riempi_Classi(Grid1, 8, [&r](int k) -> std::optional<QString> {
        for (int j = 0; j < kClassiEvento; ++j)
            if (r.aPriorita[size_t(k)].Canale == (1 << j)) return r.aClassiEvento[size_t(j)];
        return std::nullopt;
    });
}

// --- numbers ----------------------------------------------------------------------------------------------

void FrmTelModemDorvo::LblTelSG_Click(int i)
{
    // Opens the editor on one of the six numbers; i must be 0 to 5, as it indexes every array
    // here. The captions are looked up by object name in slot order, and a name not found leaves
    // Label30 with its previous text.
    static constexpr const char* kTitoli[] = {"Label21", "Label23", "Label24", "Label26", "Label25", "Label28"};
    intRigaSel = qint16(i);
    for (int k = 0; k < 6; ++k) evidenzia(LblTelSG[size_t(k)], k == i);
    P3DNum_telef->setVisible(true);
    TxtNum_tel->setText(LblTelSG[size_t(i)]->text());
    TxtNum_tel->setFocus();
    if (auto* t = findChild<QLabel*>(QLatin1String(kTitoli[i]))) Label30->setText(t->text());
    // Taken by value, so setting the boxes and options below cannot alter what is still being
    // read, and the last line can write the original kind back.
    NumTelRec n = Comunicazione(Stato()).aNumTel[size_t(i)];
    for (int k = 0; k < kClassiEvento; ++k) ChkClasse[size_t(k)]->setChecked(Flag_Classe(n, k) != 0);
    switch (n.Protocollo) {
    case 1: OptVocale->setChecked(true); break;
    case 2: OptNumerico->setChecked(true); break;
    case 3: OptModem->setChecked(true); break;
    default: break;
    }
    Comunicazione(Stato()).aNumTel[size_t(i)].Protocollo = n.Protocollo;  // a kind the options do not show stays
}

// --- pick lists -------------------------------------------------------------------------------------------

void FrmTelModemDorvo::Nascondi_Liste()
{
    for (auto* l : LblTelSG) evidenzia(l, false);
    for (QListWidget* l : {LstControllo, LstEvento, LstIntervallo, LstPausa, LstProto, LstReteT, LstTempoR,
                           LstVocale, LstRisponditore})
        l->hide();
}

// --- protocol and code tables ---------------------------------------------------------------------------

void FrmTelModemDorvo::LblProto_Click()
{
    // While the code grid is open the protocol must not change: CmdConferma_Click uses
    // intProtocollo to choose which table of the record receives the code, and the rows shown were
    // built for the protocol in force.
    if (Grid2->isVisible()) return;
    evidenzia(LblProto, true);
    Apri_Lista(LstProto, {"ADF", "S1400", "C200B", "IDP", "DGF"});
}

void FrmTelModemDorvo::LstProto_Click()
{
    const int r = LstProto->currentRow();
    if (r < 0) return;
    LblProto->setText(LstProto->item(r)->text());
    // Rows 0 to 2 are protocols 1 to 3, row 3 is 9 and row 4 is 10, following the order of the
    // list opened by LblProto_Click. Picking "C200B", row 2, gives 3 and enables the tables
    // button.
    intProtocollo = qint16(r <= 2 ? r + 1 : r == 3 ? 9 : 10);
    CmdTabelle->setEnabled(intProtocollo == 3 || intProtocollo == 6);
    LstProto->hide();
}

void FrmTelModemDorvo::CmdTabelle_Click()
{
    // One button opens and closes the tables. Protocol 6 has a single table and opens it at once;
    // protocol 3 first asks which of two through FraProto, and OptProto_Click goes on from there.
    // Closing resets intTabellaCodici to 0, which the printout and the refresh after an upload
    // read as no table open.
    if (!tabelleAperte_) {
        tabelleAperte_ = true;
        CmdTabelle->setText(T(9).toLower());
        if (intProtocollo == 6) {
            Riempi_GrigliaCodici();
            Grid2->show();
        } else if (intProtocollo == 3) {
            comunicatore::Azzera_Scelte(OptProto);
            FraProto->show();
        }
    } else {
        tabelleAperte_ = false;
        CmdTabelle->setText(T(375));
        Chiudi_Viste();
        intTabellaCodici = 0;
    }
    LstProto->clear();
    LstProto->hide();
    evidenzia(LblProto, false);
}

void FrmTelModemDorvo::OptProto_Click(int indice)
{
    if (indice == 0) {
        intTabellaCodici = 1;
        Riempi_GrigliaCodici();
        Grid2->show();
    } else {
        SSTab2->show();
        CmdChiudi->show();
        intTabZone = 0;
        intTabellaCodici = 2;
        // Selecting a tab that is already current raises no change signal, so in that case the
        // grid has to be filled directly.
        if (SSTab2->currentIndex() != 0) SSTab2->setCurrentIndex(0);
        else Riempi_GrigliaCodiciZona();
    }
    FraProto->hide();
}

void FrmTelModemDorvo::Riempi_GrigliaCodici()
{
    // Each row carries its own key as data: the position in aSurCesa for protocol 6, the voce in
    // aCodiciCesa otherwise. Grid2_Click reads it back, so the row order can change without
    // sending a code to the wrong entry. A voce without a stored code counts as 255.
    const RecordComunicatore& r = Comunicazione(Stato());
    QStringList righe;
    QVariantList voci;
    if (intProtocollo == 6) {
        Imposta_Griglia(Grid2, {T(269), T(25)}, {1280, 650});
        for (int k = 0; k < 8; ++k) {
            righe << Etichetta_SurCesa(k) + QLatin1Char('\t') + Testo_Codice(r.aSurCesa[size_t(k)], false);
            voci << k;
        }
    } else {
        Imposta_Griglia(Grid2, {T(269), T(25)}, {2750, 650});
        for (const RigaCodice& c : Righe_CodiciCesa(StatoArchivi(Stato()).intMaxSettori)) {
            righe << c.etichetta + QLatin1Char('\t') + Testo_Codice(r.aCodiciCesa.value(c.voce, 255));
            voci << c.voce;
        }
    }
    Riempi_Griglia(Grid2, righe, voci, {1});
}

void FrmTelModemDorvo::Grid2_Click(int riga)
{
    // Rows without data are ignored. Two positions are kept: intRigaCodiceSel says which entry of
    // the record will change, intRigaSel which grid row to redraw. intRigaSel is shared with the
    // phone page, where it is the number's slot, and with the zone grids, where it is the tab.
    const QVariant v = Dato_Riga(Grid2, riga);
    if (!v.isValid()) return;
    intRigaCodiceSel = qint16(v.toInt());
    intRigaSel = qint16(riga);
    FraSelCodice->setTitle(Testo_Cella(Grid2, riga, 0).trimmed());
    FraSelCodice->show();
    // Protocol 6 takes digits alone, while protocol 3 also takes B, F and blanks, which its codes
    // may contain.
    const QString pattern = intProtocollo == 6 ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9BFbf ]*");
    TxtSelCodice->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), TxtSelCodice));
    TxtSelCodice->setText(Testo_Cella(Grid2, riga, 1));
    TxtSelCodice->setFocus();
}

void FrmTelModemDorvo::CmdConferma_Click()
{
    // Writes the typed code into the shared record and the grid; the database is untouched until
    // Salva. A negative selection means no row was chosen, and the protocol test keeps a code from
    // landing in a table that does not belong to it.
    if (intRigaCodiceSel < 0 || (intProtocollo != 3 && intProtocollo != 6)) return;
    RecordComunicatore& r = Comunicazione(Stato());
    // Under protocol 6 a typed 255 is accepted as it stands, without going through Leggi_Codice.
    // Under protocol 3 a result of 255 is shown as FF instead.
    const std::optional<qint16> codice = intProtocollo == 6 && TxtSelCodice->text() == QLatin1String("255")
                                             ? std::optional<qint16>(255)
                                             : Leggi_Codice(TxtSelCodice->text());
    if (!codice) {  // a text that is no code: nothing changes
        Suona_Beep(0);
        return;
    }
    if (intProtocollo == 3) {
        if (*codice == 255) TxtSelCodice->setText(QStringLiteral("FF"));
        r.aCodiciCesa[intRigaCodiceSel] = *codice;
    } else {
        r.aSurCesa[size_t(intRigaCodiceSel)] = *codice;
    }
    Cella(Grid2, intRigaSel, 1, TxtSelCodice->text());
}

void FrmTelModemDorvo::Riempi_GrigliaCodiciZona()
{
    // Tab 5 lists the zones of every class and needs a class column, which moves the code from
    // column 2 to column 3; the other tabs show just the zones whose input type belongs to them.
    // The row data is the zone's index in aZoneCodici, since with the filter the grid row says
    // nothing about it.
    QTableWidget* g = GridProto[size_t(intTabZone)];
    if (intTabZone == 5) Imposta_Griglia(g, {T(267), T(269), T(24), T(25)}, {1000, 1800, 1800, 1000});
    else Imposta_Griglia(g, {T(267), T(24), T(25)}, {1000, 2000, 1000});
    QStringList righe;
    QVariantList indici;
    const RecordComunicatore& r = Comunicazione(Stato());
    for (int z = 0; z < intRigheZone; ++z) {
        const ZonaCodiceRec& c = r.aZoneCodici[z];
        if (intTabZone != 5 && Scheda_ZonaCodice(c.TipoIngresso) != intTabZone) continue;
        QString riga = Indirizzo_ZonaCodice(c.Seriale.toInt(), c.Nodo, c.Zona) + QLatin1Char('\t');
        if (intTabZone == 5) riga += Classe_ZonaCodice(c.TipoIngresso) + QLatin1Char('\t');
        righe << riga + c.Descrizione + QLatin1Char('\t') + Testo_Codice(c.Codici);
        indici << z;
    }
    Riempi_Griglia(g, righe, indici, {intTabZone == 5 ? 3 : 2});
}

void FrmTelModemDorvo::GridProto_Click(int scheda, int riga)
{
    // Tab 5 is for reading: codes are edited on the tabs by class, where the code is in column 2.
    // The tab is remembered in intRigaSel so that CmdProto_Click redraws the right grid even
    // though it receives no arguments.
    if (intTabZone == 5 || scheda == 5) return;
    if (Testo_Cella(GridProto[size_t(scheda)], riga, 0).isEmpty()) return;
    intRigaSel = qint16(scheda);
    intRigaCodiceSel = qint16(Dato_Riga(GridProto[size_t(scheda)], riga).toInt());
    FraSelProto->show();
    TxtProto->setText(Testo_Cella(GridProto[size_t(scheda)], riga, 2));
    TxtProto->setFocus();
}

void FrmTelModemDorvo::CmdProto_Click()
{
    RecordComunicatore& r = Comunicazione(Stato());
    // The upper limit guards against a selection made before the zone table was read again with
    // fewer rows.
    if (intRigaCodiceSel < 0 || intRigaCodiceSel >= intRigheZone) return;
    TxtProto->setText(TxtProto->text().toUpper());
    const std::optional<qint16> codice = Leggi_Codice(TxtProto->text());
    if (!codice) {
        Suona_Beep(0);
        return;
    }
    if (*codice == 255) TxtProto->setText(QStringLiteral("FF"));
    r.aZoneCodici[intRigaCodiceSel].Codici = *codice;
    QTableWidget* g = GridProto[size_t(intRigaSel)];
    // The row is found by the index it carries, not by its position, because filtered tabs skip
    // zones: index 17 may well be in the third row.
    for (int k = 0; k < g->rowCount(); ++k)
        if (Dato_Riga(g, k).toInt() == intRigaCodiceSel) Cella(g, k, 2, TxtProto->text());
}

// --- channels ---------------------------------------------------------------------------------------------

void FrmTelModemDorvo::Grid1_Click(int riga, int colonna) { Apri_ClassiEvento(Grid1, LstEvento, riga, colonna); }

void FrmTelModemDorvo::LstEvento_Click()
{
    // The chosen class replaces the channel's value as one bit, so class 3 stores 8 and a channel
    // never accumulates classes. The channel number is read from the first column and must be 1 to
    // 8; any other text leaves the record alone.
    Scegli_ClasseEvento(Grid1, LstEvento, LstEvento->currentRow(), [this](int riga, int k) {
        const int canale = Testo_Cella(Grid1, riga, 0).toInt();
        if (canale >= 1 && canale <= 8) Comunicazione(Stato()).aPriorita[size_t(canale - 1)].Canale = qint16(1 << k);
        booModificaCanali = true;
    });
}

// --- menus --------------------------------------------------------------------------------------------------

// --- save ---------------------------------------------------------------------------------------------------

QVariantMap FrmTelModemDorvo::Stato_Impostazioni() const
{
    // Takes the settings as the screen shows them, for use both as baseline and as the current
    // state. The cyclic ticks become a mask with number 1 in bit 0, so numbers 1 and 3 give 5, and
    // numbers that are not eligible are left out. A key compared in Colonne_Modificate must also
    // appear here: missing from both snapshots, it would never count as changed.
    qint64 ciclica = 0;
    for (int i = 0; i < 6; ++i)
        if (Numero_Idoneo(i) && Comunicazione(Stato()).aCiclica[size_t(i)]) ciclica |= qint64(1) << i;
    return {{"Rete", intRete},
            {"TRit", LblTempoR->text().trimmed()},
            {"TPausa", LblPausa->text().trimmed()},
            {"Sel", scelta(OptDTMF, OptDecadica)},
            {"CoAttivo", scelta(OptCoAttivo, OptCoDisattivo)},
            {"VocAttivo", scelta(OptAttVocale, OptDisVocale)},
            {"AbilRing", scelta(OptRingAt, OptRingDis)},
            {"NumRing", LblSquilli->text().trimmed()},
            {"AbiRisp", scelta(OptAttControllo, OptDisControllo)},
            {"NRisp", LblCicli->text().trimmed()},
            {"NumVoc", LblMesVocali->text().trimmed()},
            {"AbiTest", scelta(OptAttLinea, OptDisLinea)},
            {"TipoTest", scelta(OptOnLinea, Opt24HLinea)},
            {"AbiChCicl", scelta(OptAttCiclico, OptDisCiclico)},
            {"Ciclica", ciclica},
            {"TipoChCicl", scelta(OptOnCiclico, Opt24HCiclico)},
            {"RipChCicl", LblChiamata->text().trimmed()},
            {"Backup", scelta(optBackup, optNoBackup)},
            {"Proto", intProtocollo}};
}

QVariantMap FrmTelModemDorvo::Colonne_Modificate() const
{
    // Returns the columns whose setting differs from the baseline, under their database names.
    // Leaving the others out protects stored values the widgets cannot show in full, such as a
    // network outside the list or the high bits of a masked field.
    const QVariantMap ora = Stato_Impostazioni();
    const auto cambiato = [&](const char* k) { return ora.value(QLatin1String(k)) != statoCaricato_.value(QLatin1String(k)); };
    const auto scelto = [&](const char* k) { return ora.value(QLatin1String(k)).toInt(); };
    QVariantMap out;
    const auto numeroDi = [&](const char* k, const char* colonna) {
        bool ok = false;
        // A text that is not a whole number, the empty one included, adds no column.
        const int v = ora.value(QLatin1String(k)).toString().toInt(&ok);
        if (cambiato(k) && ok) out.insert(QLatin1String(colonna), v);
    };
    const auto bandiera = [&](const char* k, const char* colonna, const QVariant& si, const QVariant& no) {
        // A pair with neither button checked gives -1 and is skipped, so a missing choice is not
        // taken for a no.
        if (cambiato(k) && scelto(k) >= 0) out.insert(QLatin1String(colonna), scelto(k) == 1 ? si : no);
    };
    if (cambiato("Rete")) out.insert(QStringLiteral("Rete"), intRete);
    numeroDi("TRit", "TRit");
    numeroDi("TPausa", "TPausa");
    bandiera("Sel", "Sel", 1, 0);
    if (cambiato("CoAttivo") || cambiato("VocAttivo")) {
        // Two settings share this column, so both bits are rebuilt whenever either changes and the
        // rest is kept. With 69 stored, switching the voice off leaves 1 from the other bits, adds
        // 4 and gives 5.
        const qint64 altri = caricato_.modem.value(QStringLiteral("Abil")).toLongLong() & ~qint64(4 | 64);
        out.insert(QStringLiteral("Abil"), altri | (OptAttVocale->isChecked() ? 64 : 0) | (OptCoAttivo->isChecked() ? 4 : 0));
    }
    bandiera("AbilRing", "AbilRing", 1, 0);
    numeroDi("NumRing", "NumRing");
    bandiera("AbiRisp", "AbiRisp", true, false);
    numeroDi("NRisp", "NRisp");
    numeroDi("NumVoc", "NumVoc");
    bandiera("AbiTest", "AbiTest", true, false);
    bandiera("TipoTest", "TipoTest", true, false);
    if (cambiato("AbiChCicl") || cambiato("Ciclica")) {
        bool attivo = OptAttCiclico->isChecked();
        if (attivo && banda(Stato()) > 2) {
            // The numbers this operator does not see keep their stored bits.
            const qint64 nascosti = ((qint64(1) << 6) - 1) & ~((qint64(1) << intMaxTelefoni) - 1);
            const qint64 mask = ora.value(QStringLiteral("Ciclica")).toLongLong() |
                                (caricato_.modem.value(QStringLiteral("Ciclica")).toLongLong() & nascosti);
            out.insert(QStringLiteral("Ciclica"), mask);
            // A cyclic call with no number to ring is stored as off, whatever the option says.
            // Hidden numbers count here, so their bits alone keep it on.
            if (mask == 0) attivo = false;
        }
        out.insert(QStringLiteral("AbiChCicl"), attivo);
    }
    bandiera("TipoChCicl", "TipoChCicl", true, false);
    numeroDi("RipChCicl", "RipChCicl");
    if (banda(Stato()) > 2) bandiera("Backup", "Backup", 1, 0);
    if (cambiato("Proto")) out.insert(QStringLiteral("Proto"), intProtocollo);
    return out;
}

void FrmTelModemDorvo::Salva()
{
    Nascondi_Liste();
    if (!caricoRiuscito_) {  // nothing was read: a save would write empty values over the database
        Suona_Beep(2);
        Scrivi_Messaggio(T(kCaricoFallito));
        return;
    }
    // Two channels may not share a class. The save stops before anything is written and the
    // operator is taken to the channel at fault; doppio counts from 1 and the grid rows from 0.
    if (const auto doppio = Canale_Doppio(Comunicazione(Stato()))) {
        booModificaCanali = false;
        Suona_Beep(2);
        Scrivi_Messaggio(D(380));
        // Set by hand together with the tab: page 6 is tab index 5.
        intPagina() = 6;
        SSTab1->setCurrentIndex(5);
        Grid1->setCurrentCell(*doppio - 1, 1);
        return;
    }
    booModificaCanali = false;
    ModificheModemDorvo m;
    for (int i = 0; i < 6; ++i) m.numeri[size_t(i)] = LblTelSG[size_t(i)]->text();
    m.intMaxTelefoni = intMaxTelefoni;
    m.modem = Colonne_Modificate();
    {
        // Lives to the end of this inner block, covering the write, the log entry and the reload,
        // and is gone before the page is redrawn.
        TrasferimentoFinestra occupato(this);
        try {
            Salva_ModemDorvo(Impianto().strCodiceImp, caricato_, Comunicazione(Stato()), m);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(kNome + QStringLiteral(".CmdSalva_Click"), e);
            Suona_Beep(2);
            Scrivi_Messaggio(T(kSalvaFallito));
            return;
        }
        MemOperazione_Impianto(74, kTitolo, Impianto().strIdCliente, Impianto().strCodiceImpLog);
        Suona_Beep(0);
        Dati_Salvati();
        intTabZone = 0;
        // Renews the baseline and the keys from what was just written. Without it the saved
        // settings would still look changed, and the next save would start from outdated rows.
        DB_Modem();
    }
    Display_Menu();
    Scrivi_Messaggio(D(430));
}

// --- transfers ----------------------------------------------------------------------------------------------

QString FrmTelModemDorvo::Didascalia_Blocco() const
{
    return intPagina() == 2 ? SSTab1->tabText(SSTab1->currentIndex()) : windowTitle();
}

// Builds the steps for the code tables, the numbers or the dialler settings, then runs the upload
// or the download list. The result is the failure flag, so true means that the transfer did not
// succeed. Both lists are built whichever way the data goes, because a download may first need the
// matching upload command.
bool FrmTelModemDorvo::Esegui_Passi(bool carico)
{
    const QString modello = Impianto().strTipoCentrale;
    const int ultima = Ultima_LineaCodici(modello);
    const auto linea = [](int l) {
        return QStringLiteral("C200B ") + T(82) + QLatin1Char(' ') + T(566) + QLatin1Char(' ') + QString::number(l);
    };
    const QString generale = QStringLiteral("C200B ") + T(761);
    const int larghezza = Larghezza_SlotDorvo(banda(Stato()));
    const ContestoComm c = Contesto_Comunicatore();
    std::vector<PassoCarico> su;
    std::vector<PassoScarico> giu;
    if (codici_) {
        su.push_back({generale, QStringLiteral("UP_CODICI_CESA"), [c](const QByteArray& r) { return UpProtoCC(c, r); }, QByteArray()});
        giu.push_back({generale, QStringLiteral("DN_CODICI_CESA"), [c] { return DownProtoCC(c); }, QByteArray()});
        // The last line is included: an ultima of 3 gives four zone steps besides the general one,
        // five in all. Each step captures its own copy of the context with its line number, as the
        // functions run after this loop has ended.
        for (int l = 0; l <= ultima; ++l) {
            ContestoComm cl = c;
            cl.intSerialeCodici = l;
            su.push_back({linea(l), QStringLiteral("UP_CODICI_CESA_ZONA"), [cl](const QByteArray& r) { return UpProtoCZ(cl, r); },
                          QByteArray(1, char(l))});
            giu.push_back({linea(l), QStringLiteral("DN_CODICI_CESA_ZONA"), [cl] { return DownProtoCZ(cl); }, QByteArray()});
        }
    } else if (intPagina() == 2) {
        su.push_back({Didascalia_Blocco(), QStringLiteral("UP_NUM_TEL"),
                      [c, larghezza](const QByteArray& r) { return UpTelefDorvo(c, r, larghezza); }, QByteArray()});
        giu.push_back({Didascalia_Blocco(), QStringLiteral("DN_NUM_TEL"), [c, larghezza] { return DownTelDorvo(c, larghezza); },
                       QByteArray()});
    } else {
        su.push_back({Didascalia_Blocco(), QStringLiteral("UP_MODEM"), [c](const QByteArray& r) { return UpModemDorvo(c, r); },
                      QByteArray()});
        giu.push_back({Didascalia_Blocco(), QStringLiteral("DN_MODEM"), [c] { return DownModemDorvo(c); }, QByteArray()});
    }
    bool fallito = false;
    const int passi = int(carico ? su.size() : giu.size());
    PresentazioneSequenza p{[this](int n) {
                                ProgressBar1->setValue(Avanza_Progress(ProgressBar1->value(), ProgressBar1->maximum(), n,
                                                                       StatoSequenza().dblCoeffProgress));
                            },
                            [](const QString& t) { Scrivi_Messaggio(t); }};
    const Corsa k(Impianto().strCodiceImp, p, passi * 2, fallito);
    k.esegui(kNome + (carico ? QStringLiteral(".MnuCarica_Click") : QStringLiteral(".MnuScarica_Click")), [&] {
        if (carico) {
            k.carica(su, 1);
            return;
        }
        if (!codici_ && !Operatori().booInstallatore) {
            // Below the installer grade the panel's own numbers (all six: the saved ones have no slot to be
            // written into, and the kept ones may be older than the panel's), or its dialler and answering
            // settings, go back as the panel holds them now: nothing is sent unless they were read.
            k.caption(Didascalia_Blocco());
            // Outside the code tables su holds exactly one step, the one for the block being sent,
            // so front() is its read command. A failed read or check must stop the run here, since
            // the download that follows depends on what was read.
            const QByteArray r = k.richiedi_o_fallisci(su.front().comando);
            k.verifica(intPagina() == 2 ? UpTelef1_Dorvo(c, r, larghezza) : UpModem1_Dorvo(c, r));
            Attendi_Secondi(3);
        }
        k.scarica(giu, codici_ ? 2 : 3);
    });
    passoFallito_ = fallito;
    // An upload leaves this flag alone, because Testo_CaricoRiuscito still needs it after the
    // read-back to choose its message; Fine_Trasferimento then clears it.
    if (!carico) numeriInviati_ = !fallito && !codici_ && intPagina() == 2;
    return fallito;
}

bool FrmTelModemDorvo::Passi_Carico() { return Esegui_Passi(true); }
bool FrmTelModemDorvo::Passi_Scarico() { return Esegui_Passi(false); }

void FrmTelModemDorvo::Inizio_Trasferimento(bool scarico)
{
    // The block is noted at the start, while codici_ and the page still describe this transfer;
    // Rileggi_Blocco relies on it at the end.
    if (scarico) numeriInviati_ = false;
    else bloccoCarico_ = codici_ ? BloccoDorvo::Codici : intPagina() == 2 ? BloccoDorvo::Numeri : BloccoDorvo::Modem;
    Nascondi_Liste();
    Ferma_PollStato();
}

void FrmTelModemDorvo::Fine_Trasferimento(bool scarico, bool)
{
    // Polling, stopped in Inizio_Trasferimento, resumes before any early return, so a failed
    // transfer does not leave it off. Only a successful upload goes on to read the database again;
    // after a download or a failure the pages keep what they show.
    Riarma_PollDorvo(Impianto());
    if (!scarico) numeriInviati_ = false;  // its read-back, if it was one, has said so
    if (scarico || passoFallito_) return;
    Rileggi_Blocco();
    Display_Menu();
    // The grids show text copied from the record, so an open code table has to be filled again
    // after the reload.
    if (tabelleAperte_ && intTabellaCodici == 1) Riempi_GrigliaCodici();
    if (tabelleAperte_ && intTabellaCodici == 2) Riempi_GrigliaCodiciZona();
}

void FrmTelModemDorvo::Carico_Rifiutato()
{
    numeriInviati_ = false;
    Imposta_DescrTrasf(codici_ ? QStringLiteral("C200B ") + T(761) : Didascalia_Blocco());
    Scrivi_Messaggio(T(218) + QLatin1Char(' ') + Sessione().strDescrTrasf);
}

int FrmTelModemDorvo::Oggetto_Log() const { return codici_ ? 197 : intPagina() == 2 ? 193 : kTitolo; }

// Counted from 0 like the tabs: 4 is the protocol page and 1 the numbers. All other pages travel
// together in the dialler block and share 0.
int FrmTelModemDorvo::Pagina_Trasferimento() const { return codici_ ? 4 : intPagina() == 2 ? 1 : 0; }

// After a numbers download the page still shows the numbers typed here, which did not go: its read-back says so.
int FrmTelModemDorvo::Testo_CaricoRiuscito() const { return codici_ ? 0 : numeriInviati_ ? kNumeriRimasti : kBloccoLetto; }

QString FrmTelModemDorvo::Avviso_Scarico() const { return codici_ ? QString() : T(kAvvisoBlocco); }

void FrmTelModemDorvo::MnuCaricaP_Click()
{
    // The hooks for the steps, log subject, messages and page all read codici_, so it has to stay
    // set for the whole transfer. This relies on MnuCarica_Click returning only when the transfer
    // is over; the download below works the same way.
    codici_ = true;
    MnuCarica_Click();
    codici_ = false;
}

void FrmTelModemDorvo::MnuScaricaP_Click()
{
    codici_ = true;
    MnuScarica_Click();
    codici_ = false;
}

// --- printout -----------------------------------------------------------------------------------------------

void FrmTelModemDorvo::MnuStampaP_Click()
{
    const int pagina = intPagina();
    registro::Esegui_Stampa(this, kNome + QStringLiteral(".MnuStampaP_Click"),
                            [this, pagina] { return std::vector<PrintDocument>{Componi_Stampa(pagina)}; });
}

PrintDocument FrmTelModemDorvo::Componi_Stampa(int pagina) const
{
    // Page 0 stands for the complete printout, whose subtitle is the first tab's name; this is why
    // the loop below prints a title only from the second section on. The sections are handed the
    // database and not the widgets, so edits must be saved before they appear on paper.
    const QString sottotitolo = SSTab1->tabText(pagina >= 1 ? pagina - 1 : 0);
    PrintDocument doc = stampe::Nuovo_Report(Impianto(), sottotitolo, windowTitle());
    using Sezione = void (*)(stampe::Documento&, stampe::Database&);
    // Function and name share an index, which is also the page number less one. The two arrays
    // must be kept in the same order, or a section would run under another's name.
    static const Sezione kSezioni[] = {stampe::StampaModem, stampe::StampaTel, stampe::StampaVocale, stampe::StampaTest};
    static const char* const kNomi[] = {"StampaModem", "StampaTel", "StampaVocale", "StampaTest"};
    const auto sezione = [&](int k) {
        stampe::Con_Impianto(doc, Impianto(), QLatin1String(kNomi[k]), [&](stampe::Database& db) { kSezioni[k](doc, db); });
    };
    if (pagina == 0) {
        for (int k = 0; k < 4; ++k) {
            if (k > 0) stampe::StampaTitolo(doc, SSTab1->tabText(k));
            sezione(k);
        }
        stampe::StampaTitolo(doc, SSTab1->tabText(4));
        Stampa_Proto(doc);
    } else if (pagina >= 1 && pagina <= 4) {
        sezione(pagina - 1);
    } else if (pagina == 5) {
        Stampa_Proto(doc);
    }
    return doc;
}

void FrmTelModemDorvo::Stampa_Proto(PrintDocument& doc) const
{
    try {
        // Everything is read before the first line is printed, so a failed read is logged and adds
        // nothing to the document.
        const StampaProtoDorvo s =
            Leggi_StampaProtoDorvo(Impianto().strCodiceImp, intTabellaCodici, intTabZone, StatoArchivi(Stato()).intMaxSettori);
        doc.text(T(379) + QLatin1Char('\\') + T(117));
        doc.endLine();
        // Same single-bit rule as on screen: a stored 8 matches j = 3 and prints dictionary text
        // 355. A channel with no matching class is left out of the list.
        for (int k = 1; k <= 8; ++k)
            for (int j = 0; j < kClassiEvento; ++j)
                if (s.canali[size_t(k - 1)] == (qint64(1) << j)) {
                    doc.text(QString::number(k) + QStringLiteral(" -"));
                    doc.tab(6);
                    doc.text(D(352 + j));
                    doc.endLine();
                }
        doc.endLine();
        doc.text(T(377) + QStringLiteral(": ") + s.ttf);
        doc.endLine();
        const int p = s.proto;
        doc.text(T(378) + QStringLiteral(": "));
        const QString nomeP = Nome_Protocollo(p);
        if (!nomeP.isEmpty()) {
            doc.text(nomeP);
            doc.endLine();
            doc.endLine();
        }
        // Prints 255 as FF for protocol 3 and as a plain number for protocol 6, in line with what
        // CmdConferma_Click leaves in the grid.
        const auto codice = [&](qint64 v, bool ff) {
            doc.tab(1);
            if (ff && v == 255) doc.text(QStringLiteral("FF"));
            else doc.number(double(v));
        };
        // The protocol comes from the database, but which of its two tables is printed follows the
        // one open on screen; with none open, protocol 3 prints no codes. Protocol 6 has a single
        // table and prints it in any case.
        if (p == 3 && intTabellaCodici == 1) {
            doc.tab(5);
            doc.text(T(381));
            doc.endLine();
            doc.endLine();
            doc.tab(5);
            doc.text(T(761));
            doc.endLine();
            for (const auto& [c, v] : s.generali) {
                codice(v, true);
                doc.tab(6);
                doc.text(QLatin1Char('-') + c.etichetta);
                doc.endLine();
            }
        } else if (p == 3 && intTabellaCodici == 2) {
            doc.tab(5);
            doc.text(T(381));
            doc.endLine();
            doc.endLine();
            doc.tab(5);
            doc.text(T(82));
            doc.endLine();
            doc.tab(2);
            doc.text(T(267));
            doc.tab(10);
            doc.text(T(269));
            doc.tab(33);
            doc.text(T(24));
            doc.tab(50);
            doc.text(T(25));
            doc.endLine();
            for (const StampaProtoDorvo::Zona& z : s.zone) {
                doc.tab(1);
                doc.text(Indirizzo_ZonaCodice(z.seriale, z.nodo, z.zona));
                doc.tab(10);
                doc.text(Classe_ZonaCodice(z.tipo));
                doc.tab(30);
                doc.text(z.descrizione);
                doc.tab(52);
                doc.text(Testo_Codice(z.codice));
                doc.endLine();
            }
        } else if (p == 6) {
            doc.tab(5);
            doc.text(T(381));
            doc.endLine();
            for (int k = 0; k < 8; ++k) {
                codice(s.surCesa[size_t(k)], false);
                doc.tab(6);
                doc.text(QLatin1Char('-') + Etichetta_SurCesa(k));
                doc.endLine();
            }
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(kNome + QStringLiteral(".StampaProtoDorvo"), e);
    }
}
