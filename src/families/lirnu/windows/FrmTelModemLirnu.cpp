/*
 * Builds and drives the window that edits, prints and transfers an installation's dialler
 * settings, phone numbers, protocol codes and channels. The working record c_ is filled from the
 * archive and compared with letto_, the copy last read, to tell whether edits are pending.
 * Confirmed codes go into c_ at once, while the option buttons reach it only through
 * Leggi_Controlli, before a save or an upload. For transfers, blocco_ says which block is moving,
 * and the request steps, progress bar and log numbers all follow it. Functions that carry out
 * transfer steps return true on failure.
 */
#include "families/lirnu/windows/FrmTelModemLirnu.h"

#include "families/lirnu/ConfigLirnu.h"
#include "families/lirnu/windows/FinestraLirnu.h"
#include "families/lirnu/windows/FrmTelModemLirnuAusili.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/lirnu/codecs/CodiciLirnu.h"
#include "families/lirnu/codecs/ModemLirnu.h"
#include "families/lirnu/codecs/TelefoniLirnu.h"
#include "families/lirnu/reports/SezioniLirnu.h"
#include "families/lirnu/stores/PresenzaLirnu.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/printer/PrintDocument.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

TRAVINEL_REGISTRA_FINESTRA(FrmTelModemLirnu);

using namespace lirnu;

using namespace finestra_telmodem_lirnu;

namespace {

// The same figure goes with every upload and download command sent from here, so changing it
// affects both directions.
constexpr int kSecondi = 35;
// Tabs of SSTab1.
constexpr int kTabCombinatore = 0, kTabTelefoni = 1, kTabRisponditore = 2, kTabTest = 3, kTabProtocollo = 4, kTabCanali = 5;

// One-byte parameter of a request. Values from 128 up keep their bit pattern through the cast:
// board 3 of the second bank goes out as 131, byte 0x83.
QByteArray Byte1(int b) { return QByteArray(1, char(b)); }

}  // namespace

// The order of the steps matters: the pages must exist before DB_Modem, which writes straight into
// their controls, and intTotTelefoni must be set before it too, because Seleziona_Numero bounds
// the selection with it.
FrmTelModemLirnu::FrmTelModemLirnu() : FinestraComunicatore(QStringLiteral("FrmTelModemLirnu"))
{
    Imposta_ControlliSessione({.menuTrasferimento = true, .telefono = true});
    vociPagine_ = comunicatore::VociPagine::Libere;
    const auto& sel = Impianto();
    Leggi_VersioneLirnu(sel.strCodiceImp);
    // The boards and keypad lines whose code tables travel.
    QString errore;
    // A configuration that cannot be read is logged and the window still opens.
    if (!Leggi_ConfigLirnu(sel.strCodiceImp, sel.strTipoCentrale, &errore))
        Scrivi_LogErrore(QStringLiteral("FrmTelModemLirnu.Form_Load"), 0, errore);
    setWindowTitle(T(350).toUpper());
    Crea_Intestazione("Label7", "Label8");
    // The stamps of the page on show, under their captions.
    auto* date = new QHBoxLayout;
    date->addWidget(Crea<QLabel>(this, QStringLiteral("Label17"), T(180)));
    date->addWidget(LblUCD);
    date->addSpacing(24);
    date->addWidget(Crea<QLabel>(this, QStringLiteral("Label18"), T(181)));
    date->addWidget(LblUSD);
    date->addStretch(1);
    Contenuto()->addLayout(date);

    SSTab1 = Crea<QTabWidget>(this, QStringLiteral("SSTab1"));
    // Tabs are added in the order of the kTab constants, which other methods compare with
    // currentIndex(). Page numbers used for menus and printouts are the tab index plus one, so a
    // tab inserted here shifts both.
    SSTab1->addTab(Pagina_Combinatore(), T(765));
    SSTab1->addTab(Pagina_Telefoni(), T(193));
    SSTab1->addTab(Pagina_Risponditore(), T(195));
    SSTab1->addTab(Pagina_Test(), T(196));
    SSTab1->addTab(Pagina_Protocollo(), T(197));
    SSTab1->addTab(Pagina_Canali(), T(379) + QLatin1Char('/') + T(764));
    Contenuto()->addWidget(SSTab1, 1);

    ProgressBar1 = Crea<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    ProgressBar1->setRange(0, 10000);  // fine enough that the steps add up without rounding
    Contenuto()->addWidget(ProgressBar1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    CmdSalva = Crea<QPushButton>(this, QStringLiteral("CmdSalva"), T(74));
    CmdAnnulla = Crea<QPushButton>(this, QStringLiteral("CmdAnnulla"), T(61));
    pulsanti->addWidget(CmdSalva);
    pulsanti->addWidget(CmdAnnulla);
    Contenuto()->addLayout(pulsanti);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); });

    // The transfers of the code tables and of the one number on show, beside those of the page.
    const QString codici = Tuvio() ? T(381) : QStringLiteral("C200B");
    MnuCaricaP = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuCaricaP"));
    MnuScaricaP = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuScaricaP"));
    MnuCaricaTel = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuCaricaTel"));
    MnuScaricaTel = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuScaricaTel"));
    MnuCaricaP->setText(T(240) + QLatin1Char(' ') + codici);
    MnuScaricaP->setText(T(241) + QLatin1Char(' ') + codici);
    MnuCaricaTel->setText(T(240) + QLatin1Char(' ') + T(463));
    MnuScaricaTel->setText(T(241) + QLatin1Char(' ') + T(463));
    connect(MnuCaricaP, &QAction::triggered, this, [this] { Trasferisci(Blocco::Codici, false); });
    connect(MnuScaricaP, &QAction::triggered, this, [this] { Trasferisci(Blocco::Codici, true); });
    connect(MnuCaricaTel, &QAction::triggered, this, [this] { Trasferisci(Blocco::Telefono, false); });
    connect(MnuScaricaTel, &QAction::triggered, this, [this] { Trasferisci(Blocco::Telefono, true); });
    // Worked out at each opening of the menu, since the answer changes with the tab on show. The
    // code tables are refused for the model "Lirna", the single number needs the phones tab, and
    // both downloads also need Scarica_Consentito.
    connect(MnuTrasferimento, &QMenu::aboutToShow, this, [this] {
        const bool scarico = Scarica_Consentito();
        const bool tabelle = Impianto().strTipoCentrale != QLatin1String("Lirna");
        MnuCaricaP->setEnabled(tabelle);
        MnuScaricaP->setEnabled(tabelle && scarico);
        MnuCaricaTel->setEnabled(Telefoni());
        MnuScaricaTel->setEnabled(Telefoni() && scarico);
    });

    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_MenuImpianto(this);
    Abilita_VociFinestre();
    MnuStampaPG = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaPG"));
    MnuStampaP = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaP"));
    MnuStampaPG->setText(Leggi_Dizionario(55));
    MnuStampaP->setText(Leggi_Dizionario(30));
    connect(MnuStampaP, &QAction::triggered, this, &FrmTelModemLirnu::MnuStampaP_Click);
    connect(MnuStampaPG, &QAction::triggered, this, &FrmTelModemLirnu::MnuStampaPG_Click);
    PMessaggi->setText(Testo_Riposo());

    // Without installer rights: two numbers, their kind and classes shown but fixed.
    intTotTelefoni = Limita_Numeri(FraTeleG, {FraTrasmis, FraSegnala});
    Chiudi_PagineInstallatore();
    // The tab is disabled, not removed, so the indexes of the tabs after it still match the kTab
    // constants.
    if (sel.strTipoCentrale == QLatin1String("Lirne")) {
        SSTab1->setTabEnabled(kTabRisponditore, false);
        OptVocale->setEnabled(false);
        FraVocale->setEnabled(false);
    }
    DB_Modem();
    // Only enlarges: a window already wider than 1040 or taller than 640 keeps that dimension.
    resize(std::max(width(), 1040), std::max(height(), 640));
    Segui_Pagine();
}

void FrmTelModemLirnu::Pagina_Lasciata()
{
    // The code views close with the page; the view chosen stays for the printout.
    Chiudi_Viste();
    // The caption is also the state that CmdTabelle_Click tests. Left as it was with the views
    // closed, the next click would take the closing branch instead of opening the choice of
    // tables.
    CmdTabelle->setText(T(375));
}

// ---- showing

void FrmTelModemLirnu::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    const auto& s = Sessione();
    // A line that is open but belongs to another installation's session leaves the transfer menu
    // disabled. The test is repeated at every activation of the window.
    Abilita_Menu(MnuTrasferimento, s.booInLinea && Sessione_Di(Impianto()));
    Apri_Pagina(comunicatore::AperturaPagina::SoloAperte);
}

// Refreshes what depends on the tab on show. The tab index counts from 0 and the ticked page from
// 1, so the phones tab, index 1, ticks page 2.
void FrmTelModemLirnu::Display_Menu()
{
    const int tab = SSTab1->currentIndex();
    if (tab == kTabTelefoni) Seleziona_Numero(intNumSel);
    if (tab == kTabCombinatore) Mostra_TipoX();
    Spunta_Pagine(tab + 1);
    Mostra_TimbriPagina(tab);
}

// The stored programming, or nothing when it cannot be read (said, and the pages disabled).
std::optional<lirnu::ComunicatoreLirnu> FrmTelModemLirnu::Leggi_Registrato()
{
    QString errore;
    auto letto = Carica_ComunicatoreLirnu(Impianto().strCodiceImp, Tuvio(), Nuovo(Stato()), &errore);
    // Follows the outcome of each read. Salva refuses to run while it is false, so a record that
    // was never read cannot overwrite the archive.
    caricato_ = bool(letto);
    if (Esito_Lettura(caricato_, errore)) return letto;
    // DB_Modem enables the tabs again after a read that succeeds.
    SSTab1->setEnabled(false);
    return std::nullopt;
}

// Full reload: whatever was edited in c_ is replaced by the stored programming. When the read
// fails, c_ and letto_ stay as they were.
void FrmTelModemLirnu::DB_Modem()
{
    const auto letto = Leggi_Registrato();
    if (!letto) return;
    SSTab1->setEnabled(true);
    c_ = *letto;
    Mostra_Dati();
    // Taken after the display, so anything that filling the controls might alter in c_ counts as
    // read and not as an edit of the operator.
    letto_ = c_;
}

// The block an upload stored, read back into its own pages and into what was last read: the pages of the other
// blocks keep their edits, still asked for. The dialler block keeps the codes, a block of their own.
void FrmTelModemLirnu::Rileggi_Blocco()
{
    const auto letto = Leggi_Registrato();
    if (!letto) return;
    switch (bloccoCarico_) {
    case Blocco::Telefono:
        // numeroCarico_ is the index of a single uploaded number, or -1 when all of them came in.
        // With 2, only the third number is replaced and edits to the others stay in c_.
        if (numeroCarico_ >= 0) c_.aNumTel[size_t(numeroCarico_)] = letto_.aNumTel[size_t(numeroCarico_)] = letto->aNumTel[size_t(numeroCarico_)];
        else c_.aNumTel = letto_.aNumTel = letto->aNumTel;
        break;
    case Blocco::Codici:
        // Both copies take the stored codes, so this block no longer differs and stops counting as
        // edited.
        c_.modem.Cesa = letto_.modem.Cesa = letto->modem.Cesa;
        c_.modem.CesaF = letto_.modem.CesaF = letto->modem.CesaF;
        c_.aZoneCodici = letto_.aZoneCodici = letto->aZoneCodici;
        break;
    case Blocco::Pagina: {
        // m is the stored dialler block with the window's own codes put back. letto_ takes the
        // stored record whole, codes included, so codes edited but not saved still show up as a
        // difference.
        ModemRec m = letto->modem;
        m.Cesa = c_.modem.Cesa;
        m.CesaF = c_.modem.CesaF;
        c_.modem = m;
        letto_.modem = letto->modem;
        break;
    }
    }
    // Renewed whichever block came in, because Mostra_Dati chooses the controls and the layout of
    // the values by these two flags.
    c_.tuvio = letto_.tuvio = letto->tuvio;
    c_.nuovo = letto_.nuovo = letto->nuovo;
    Mostra_Dati();
}

// Two tests are needed: a clicked option is not in c_ until Leggi_Controlli runs, so the
// comparison alone would miss it, while codes confirmed in the tables are already in c_ and do
// show there.
bool FrmTelModemLirnu::Dati_Digitati() const { return FinestraComunicatore::Dati_Digitati() || c_ != letto_; }

// Fills the controls from c_. riempimento_ stays true throughout, marking the changes as coming
// from the record and not from the operator; a new step must go before the last line, which clears
// it.
void FrmTelModemLirnu::Mostra_Dati()
{
    riempimento_ = true;
    const ModemRec& m = c_.modem;
    const bool nuovo = c_.nuovo;
    for (int k = 0; k < 6; ++k) {
        const NumTelRec& n = c_.aNumTel[size_t(k)];
        LblTelSG[size_t(k)]->setText(n.vuoto() ? QString() : n.Numero);
    }
    Label35->setVisible(!nuovo);
    LblReteT->setVisible(!nuovo);
    // The labels are not in numeric order: Rete 1 shows text 214 and Rete 2 shows 212. A value
    // outside 0 to 3 leaves the label unchanged, since it would index past the table.
    if (!nuovo && m.Rete >= 0 && m.Rete <= 3) {
        static const int kReti[] = {211, 214, 212, 213};
        LblReteT->setText(T(kReti[m.Rete]));
    }
    LblTempoR->setText(QString::number(m.TRit));
    // One bit of Abil picks one button of a pair. With Abil 5, that is 4 + 1, OptDTMF and
    // OptAttControllo are checked, while bits 2 and 8 fall to OptCoDisattivo and OptDisInst.
    const auto bit = [&](int b, QRadioButton* si, QRadioButton* no) { (m.Abil & b ? si : no)->setChecked(true); };
    bit(1, OptDTMF, OptDecadica);
    bit(2, OptCoAttivo, OptCoDisattivo);
    bit(4, OptAttControllo, OptDisControllo);
    bit(8, OptAtInst, OptDisInst);
    bit(16, OptAttBlV[0], OptAttBlV[1]);
    bit(32, OptAttBlN[0], OptAttBlN[1]);
    bit(64, OptAttBlM[0], OptAttBlM[1]);
    // Bit 64 feeds two pairs of buttons, one for each firmware generation. Both are set here, but
    // Leggi_Controlli reads back only the pair that matches c_.nuovo.
    bit(64, optSaltosegr[0], optSaltosegr[1]);
    bit(128, optCommAND, optCommOR);
    FraModem->setVisible(!nuovo);
    fraSaltoSegr->setVisible(nuovo);
    fraCommunicator->setVisible(nuovo);
    (m.AbilRing ? OptRingAt : OptRingDis)->setChecked(true);
    // With ringing off the label reads 0, but NumRing keeps its value in the record, so the label
    // must not be taken as the stored number.
    LblSquilli->setText(m.AbilRing ? QString::number(m.NumRing) : QStringLiteral("0"));

    FraTestLinea->setVisible(!nuovo);
    fraNewCentrali->setVisible(nuovo);
    for (QRadioButton* o : {OptAttCiclico, OptDisCiclico, Opt24HCiclico, OptOnCiclico}) o->setVisible(!nuovo);
    for (QRadioButton* o : {optDisattivaC, opt24HC, optORSettC, optANDSettC}) o->setVisible(nuovo);
    if (nuovo) {
        QRadioButton* linea[] = {optDisattiva, opt24H, optORSett, optANDSett};
        // TestTelLin packs three settings: bits 0 and 1 the line choice, bit 2 the check box, bits
        // 4 and 5 the call choice. 38 is 32 + 4 + 2, so it gives optORSett, the box ticked and
        // optORSettC. The masks keep the array index within 0 to 3.
        linea[m.TestTelLin & 3]->setChecked(true);
        chkManomissione->setChecked(m.TestTelLin & 4);
        QRadioButton* chiamata[] = {optDisattivaC, opt24HC, optORSettC, optANDSettC};
        chiamata[(m.TestTelLin >> 4) & 3]->setChecked(true);
    } else {
        (m.AbiTest ? OptAttLinea : OptDisLinea)->setChecked(true);
        (m.TipoTest ? OptOnLinea : Opt24HLinea)->setChecked(true);
        (m.AbiChCicl ? OptAttCiclico : OptDisCiclico)->setChecked(true);
        (m.TipoChCicl ? OptOnCiclico : Opt24HCiclico)->setChecked(true);
    }
    // A value with no text of its own leaves the label as it was; the record is not touched.
    if (!Testo_Intervallo(m.RipChCicl).isEmpty()) LblChiamata->setText(Testo_Intervallo(m.RipChCicl));
    // Padded to two digits, so 7 reads 07.
    LblOraSinc->setText(QStringLiteral("%1").arg(m.OraChCicl, 2, 10, QLatin1Char('0')));

    const QString nome = Nome_Protocollo(m.Protocollo, nuovo);
    if (!nome.isEmpty()) LblProto->setText(nome);
    Regole_Protocollo();
    // The loader shows the flags only where the firmware stores them.
    const bool bitProto = nuovo && m.Protocollo >= 4 && m.Protocollo <= 7;
    // Must come after Regole_Protocollo, which sets the visibility of the same two boxes by a
    // wider rule that also admits c_.tuvio. The setting made here is the one that stands after a
    // fill.
    chkParita->setVisible(bitProto);
    chkEsteso->setVisible(bitProto);
    if (bitProto) {
        chkParita->setChecked(m.Parita);
        chkEsteso->setChecked(m.Esteso);
    }
    Riempi_Canali();
    Seleziona_Numero(intNumSel);
    riempimento_ = false;
}

// The option buttons into the record, before a save.
void FrmTelModemLirnu::Leggi_Controlli()
{
    // Reverses the packing done in Mostra_Dati; the two must change together, or a value would
    // come back different after a save.
    ModemRec& m = c_.modem;
    const bool nuovo = c_.nuovo;
    // Built from zero, so a bit without a control here does not survive a save.
    int abil = 0;
    // Tested through the negative button: if neither of the pair were checked, the bit would be
    // set. AbilRing below works the same way, whereas the other bits need their positive button
    // checked.
    if (!OptDecadica->isChecked()) abil |= 1;
    if (OptCoAttivo->isChecked()) abil |= 2;
    if (OptAttControllo->isChecked()) abil |= 4;
    if (OptAtInst->isChecked()) abil |= 8;
    if (OptAttBlV[0]->isChecked()) abil |= 16;
    if (OptAttBlN[0]->isChecked()) abil |= 32;
    if ((nuovo ? optSaltosegr[0] : OptAttBlM[0])->isChecked()) abil |= 64;
    if (nuovo && optCommAND->isChecked()) abil |= 128;
    m.Abil = abil;
    m.AbilRing = !OptRingDis->isChecked();
    if (nuovo) {
        // The weights are those unpacked in Mostra_Dati. optANDSett, the check box and opt24HC
        // give 3 + 4 + 16 = 23, and with no button checked a choice counts as 0.
        const int linea = opt24H->isChecked() ? 1 : optORSett->isChecked() ? 2 : optANDSett->isChecked() ? 3 : 0;
        const int chiamata = opt24HC->isChecked() ? 16 : optORSettC->isChecked() ? 32 : optANDSettC->isChecked() ? 48 : 0;
        m.TestTelLin = linea + (chkManomissione->isChecked() ? 4 : 0) + chiamata;
    } else {
        m.AbiTest = OptAttLinea->isChecked();
        m.TipoTest = OptOnLinea->isChecked();
        m.TipoChCicl = OptOnCiclico->isChecked();
    }
    m.Parita = chkParita->isChecked();
    m.Esteso = chkEsteso->isChecked();
}

// Makes number i the current one and shows its details. The index is bounded by the numbers this
// operator may edit: with two allowed, asking for index 4 selects index 1.
void FrmTelModemLirnu::Seleziona_Numero(int i)
{
    intNumSel = qBound(0, i, intTotTelefoni - 1);
    // The flag is saved and put back, not simply cleared, because Mostra_Dati calls this method in
    // the middle of its own fill.
    const bool prima = riempimento_;
    riempimento_ = true;
    for (int k = 0; k < 6; ++k) LblTelSG[size_t(k)]->setStyleSheet(k == intNumSel ? QStringLiteral("background: yellow") : QString());
    const NumTelRec& n = c_.aNumTel[size_t(intNumSel)];
    TxtNum_tel->setText(n.vuoto() ? QString() : n.Numero.trimmed());
    QRadioButton* tipi[] = {OptVocale, OptNumerico, OptModem};
    // A kind outside 0 to 2 matches no button, so the choice made for the previous number stays on
    // screen.
    if (n.Protocollo >= 0 && n.Protocollo <= 2) tipi[n.Protocollo]->setChecked(true);
    for (int k = 0; k < kClassi; ++k) ChkClasse[size_t(k)]->setChecked(n.Classi[size_t(k)] != 0);
    P3DNum_telef->setTitle(T(463) + QLatin1Char(' ') + QString::number(intNumSel + 1));
    riempimento_ = prima;
}

// Closes the pick lists before a save and before most transfers, so none stays open over values
// about to change.
void FrmTelModemLirnu::Nascondi_Liste()
{
    for (QListWidget* l : {LstEvento, LstPriorita, LstIntervallo, LstOraSinc, LstProto, LstTempoR, LstRisponditore}) l->hide();
}

// ---- code tables

void FrmTelModemLirnu::CmdTabelle_Click()
{
    // The button's own caption is the state: T(375) means the tables are closed, the lower-case
    // T(9) that they are open. Changing either text elsewhere breaks this toggle.
    if (CmdTabelle->text() == T(375)) {
        CmdTabelle->setText(T(9).toLower());
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for a moment. Without this the view chosen last time would still appear selected
        // when the choice opens.
        for (QRadioButton* o : OptProto) {
            o->group()->setExclusive(false);
            o->setChecked(false);
            o->group()->setExclusive(true);
        }
        FraProto->setVisible(true);
    } else if (CmdTabelle->text() == T(9).toLower()) {
        CmdTabelle->setText(T(375));
        Chiudi_Viste();
        // 0 stands for no view, 1 for the general codes and 2 for the zone codes. The value is
        // also handed to the printout of the protocol page.
        intVistaCodici = 0;
    }
    LstProto->clear();
    LstProto->hide();
    LblProto->setStyleSheet(QString());
}

// What follows from the protocol: the code tables and the flags of 141910..231840.
void FrmTelModemLirnu::Regole_Protocollo()
{
    const int p = c_.modem.Protocollo;
    CmdTabelle->setEnabled(Tabelle_Applicabili(c_.tuvio, p));
    const bool bit = (c_.tuvio || c_.nuovo) && p >= 4 && p <= 7;
    chkParita->setVisible(bit);
    chkEsteso->setVisible(bit);
    // Tables left open under a protocol that has none are closed by running the click handler
    // directly, which takes the closing branch because the caption is not T(375).
    if (CmdTabelle->text() != T(375) && !CmdTabelle->isEnabled()) CmdTabelle_Click();
}

// Index 0 opens the general codes; any other index opens the zone codes at their first page. In
// both cases the columns are laid out before the rows, since Righe blanks as many cells as the
// grid has columns.
void FrmTelModemLirnu::OptProto_Click(int indice)
{
    if (indice == 0) {
        Grid2->setVisible(true);
        Imposta_GrigliaCodiciGenerali();
        Riempi_GrigliaCodiciGenerali();
        intVistaCodici = 1;
        return;
    }
    SSTab2->setVisible(true);
    CmdChiudi->setVisible(true);
    intSchedaZone = 0;
    intVistaCodici = 2;
    // Keeps the tab change on the next line from signalling, as the first page is laid out and
    // filled explicitly just below.
    const QSignalBlocker fermo(SSTab2);
    SSTab2->setCurrentIndex(0);
    Imposta_GrigliaCodiciZona();
    Riempi_GrigliaCodiciZona();
}

namespace {

// Widths in twips as the layouts give them; a width of 1 hides the column.
void Colonne(QTableWidget* g, const QStringList& titoli, std::initializer_list<int> twips)
{
    // The list of widths must follow the titles one for one, because the position in it is the
    // column index. A hidden column still exists, so the indexes of the columns after it do not
    // move.
    g->setColumnCount(int(titoli.size()));
    g->setHorizontalHeaderLabels(titoli);
    int c = 0, larghezza = 0;
    for (int w : twips) {
        g->setColumnHidden(c, w <= 1);
        // Fifteen twips make one pixel at 96 dots per inch: 2750 becomes 183. The heading's own
        // size wins when it is larger, so that no title is cut.
        if (w > 1) g->setColumnWidth(c, std::max(w / 15, g->horizontalHeader()->sectionSizeHint(c)));
        if (w > 1) larghezza += g->columnWidth(c);
        ++c;
    }
    // Every column on show without scrolling sideways.
    g->setMinimumWidth(larghezza + g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth() + 2);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
}

// The grid cut back to one empty row, then one row for each text (tab-separated cells).
void Righe(QTableWidget* g, const QStringList& righe)
{
    // Cutting back first drops the old rows, so none survives a shorter list. With no texts at
    // all, one blank row remains, which GridProto_Click recognises by its empty first cell.
    g->setRowCount(1);
    for (int c = 0; c < g->columnCount(); ++c) Cella(g, 0, c, QString());
    for (int r = 0; r < righe.size(); ++r) {
        if (r > 0) g->setRowCount(r + 1);
        // The tab character is the column separator, so a cell's text must not contain one or the
        // cells after it would shift to the right.
        const QStringList celle = righe[r].split(QLatin1Char('\t'));
        for (int c = 0; c < celle.size(); ++c) Cella(g, r, c, celle[c]);
    }
}

// Starts with a space so that it can be appended straight to a title. 1 gives the first bank's
// name and any other value the second's.
QString Banco(int banco) { return QLatin1Char(' ') + T(banco == 1 ? 124 : 179); }

}  // namespace

void FrmTelModemLirnu::Imposta_GrigliaCodiciGenerali()
{
    const bool due = Due_Banchi(c_.tuvio, c_.modem.Protocollo);
    // The second bank's column is created in either case and hidden by width 1 when there is only
    // one bank, so code that addresses column 2 finds its heading.
    Colonne(Grid2, {T(269), due ? Banco(1) : T(25), Banco(2)}, {2750, 650, due ? 650 : 1});
    for (int c = 1; c <= 2; ++c) Grid2->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
}

void FrmTelModemLirnu::Riempi_GrigliaCodiciGenerali()
{
    const bool due = Due_Banchi(c_.tuvio, c_.modem.Protocollo);
    const int p = c_.modem.Protocollo;
    QStringList righe;
    for (int i = 0; i < kCodiciGenerali; ++i) {
        // The row's position is the index into Cesa and CesaF; Grid2_Click and CmdConferma_Click
        // rely on it, so the rows must not be sorted or filtered.
        QString riga = Nome_CodiceGenerale(i, c_.tuvio) + QLatin1Char('\t') + Testo_CodiceTabella(c_.modem.Cesa[size_t(i)], c_.tuvio, p);
        if (due) riga += QLatin1Char('\t') + Testo_CodiceTabella(c_.modem.CesaF[size_t(i)], c_.tuvio, p);
        righe << riga;
    }
    Righe(Grid2, righe);
    // With one bank, the rows after the first receive only two cells, so column 2 can lack an
    // item; hence the null test before aligning.
    for (int r = 0; r < Grid2->rowCount(); ++r)
        for (int c = 1; c < Grid2->columnCount(); ++c)
            if (Grid2->item(r, c)) Grid2->item(r, c)->setTextAlignment(Qt::AlignCenter);
}

void FrmTelModemLirnu::Imposta_GrigliaCodiciZona()
{
    const bool due = Due_Banchi(c_.tuvio, c_.modem.Protocollo);
    QTableWidget* g = GridProto[size_t(intSchedaZone)];
    const QString codice = due ? Banco(1) : T(25);
    // The page of every zone has one more column, the class, which pushes its code columns to 3
    // and 4. On the other pages they are 2 and 3, the numbers used by GridProto_Click and
    // CmdProto_Click.
    if (intSchedaZone == kSchedaTutte)
        Colonne(g, {T(267), T(269), T(24), codice, Banco(2)}, {1000, 1800, 1800, 1000, due ? 1000 : 1});
    else
        Colonne(g, {T(267), T(24), codice, Banco(2)}, {1000, 2000, 1000, due ? 1000 : 1});
}

void FrmTelModemLirnu::Riempi_GrigliaCodiciZona()
{
    const bool due = Due_Banchi(c_.tuvio, c_.modem.Protocollo);
    const int p = c_.modem.Protocollo;
    QStringList righe;
    for (const ZonaCodiceRec& z : c_.aZoneCodici) {
        if (!z.Presente || !Classe_DellaScheda(intSchedaZone, z.TipoIngresso, c_.tuvio)) continue;
        // The label in column 0 also serves as the row's key: CmdProto_Click finds the zone again
        // from this text. Its format must therefore stay in step with Zona_DellaEtichetta. A Zona
        // that is not a number counts as 0.
        QString riga = Etichetta_ZonaLirnu(z.Indirizzo, qint16(z.Zona.toInt()));
        if (intSchedaZone == kSchedaTutte) riga += QLatin1Char('\t') + Nome_ClasseZona(z.TipoIngresso, c_.tuvio);
        // Exactly 16 characters: shorter descriptions are padded with spaces and longer ones are
        // cut.
        riga += QLatin1Char('\t') + z.Descrizione.leftJustified(16, QLatin1Char(' '), true);
        riga += QLatin1Char('\t') + Testo_CodiceTabella(z.Codici, c_.tuvio, p);
        if (due) riga += QLatin1Char('\t') + Testo_CodiceTabella(z.Codici1, c_.tuvio, p);
        righe << riga;
    }
    Righe(GridProto[size_t(intSchedaZone)], righe);
}

// Redraws the view last chosen after an upload of the codes. The columns are left as they are, and
// with intVistaCodici at 0 nothing happens.
void FrmTelModemLirnu::Riempi_VistaCodici()
{
    if (intVistaCodici == 1) Riempi_GrigliaCodiciGenerali();
    if (intVistaCodici == 2) Riempi_GrigliaCodiciZona();
}

void FrmTelModemLirnu::Grid2_Click(int riga, int colonna)
{
    // The bank number is also the column number in this grid. A click on the name, column 0,
    // therefore edits the first bank, and bank 2 is possible only on Tuvio.
    bancoSel_ = c_.tuvio && colonna == 2 ? 2 : 1;
    intRigaSel = riga;
    QString titolo = Grid2->item(riga, 0)->text().trimmed();
    if (c_.tuvio && c_.modem.Protocollo != 3) titolo += Banco(bancoSel_);
    FraSelCodice->setTitle(titolo);
    FraSelCodice->setVisible(true);
    // Moves the cursor to the code being edited, which matters when the click fell on the name.
    Grid2->setCurrentCell(riga, bancoSel_);
    TxtSelCodice->setText(Grid2->item(riga, bancoSel_)->text());
    TxtSelCodice->setFocus();
}

void FrmTelModemLirnu::CmdConferma_Click()
{
    // intRigaSel is shared with the zone pages, where it holds a page index, so it is checked
    // against the size of the code arrays before it is used on them.
    if (intRigaSel < 0 || intRigaSel >= kCodiciGenerali || bancoSel_ < 1) return;
    const int p = c_.modem.Protocollo;
    const QString testo = TxtSelCodice->text();
    const int valore = Valore_CodiceDigitato(testo, c_.tuvio, p);
    (bancoSel_ == 2 ? c_.modem.CesaF : c_.modem.Cesa)[size_t(intRigaSel)] = valore;
    const QString mostrato = Testo_CodiceConfermato(testo, valore, c_.tuvio, p, true);
    Cella(Grid2, intRigaSel, bancoSel_, mostrato);
    // Typed while the general codes are the view chosen, a code passes on to the zones of its classes.
    if (!OptProto[0]->isChecked()) return;
    // A general code acts as a default for the present zones whose class is listed for its row.
    // Only the bank just edited is passed on, and it replaces whatever code those zones had.
    const std::vector<int> classi = Classi_Seminate(intRigaSel, c_.tuvio);
    // Worked out again from the text as confirmed, so the zones receive the code the operator now
    // sees and not the raw typing.
    const int seme = Valore_CodiceDigitato(mostrato, c_.tuvio, p);
    for (ZonaCodiceRec& z : c_.aZoneCodici)
        if (z.Presente && std::find(classi.begin(), classi.end(), z.TipoIngresso) != classi.end())
            (bancoSel_ == 2 ? z.Codici1 : z.Codici) = seme;
}

void FrmTelModemLirnu::GridProto_Click(int indice, int riga, int colonna)
{
    if (indice == kSchedaTutte) return;  // the page of every zone only shows
    QTableWidget* g = GridProto[size_t(indice)];
    // Column 3 is the second bank, and only on Tuvio; a click anywhere else in the row edits the
    // first bank in column 2.
    colonnaSel_ = c_.tuvio && colonna == 3 ? 3 : 2;
    // The blank row left in an empty table has no zone behind it, so the edit box does not open.
    if (!g->item(riga, 0) || g->item(riga, 0)->text().isEmpty()) return;
    // Holds the page index here, not the row as in Grid2_Click. The row is found later through the
    // grid's current cell, which is set just below.
    intRigaSel = indice;
    FraSelProto->setVisible(true);
    g->setCurrentCell(riga, colonnaSel_);
    TxtProto->setText(g->item(riga, colonnaSel_)->text());
    TxtProto->setFocus();
}

void FrmTelModemLirnu::CmdProto_Click()
{
    // The upper limit shuts out the page of every zone, which takes no edits, and keeps a row
    // number left by the general codes from picking a grid that does not exist.
    if (intRigaSel < 0 || intRigaSel >= kSchedaTutte || colonnaSel_ < 2) return;
    QTableWidget* g = GridProto[size_t(intRigaSel)];
    const int riga = g->currentRow();
    if (riga < 0 || !g->item(riga, 0)) return;
    const int p = c_.modem.Protocollo;
    // Raised to capitals first, so a hexadecimal code typed as 1f is read and shown as 1F.
    const QString testo = TxtProto->text().toUpper();
    const int valore = Valore_CodiceDigitato(testo, c_.tuvio, p);
    const int zona = Zona_DellaEtichetta(c_.aZoneCodici, g->item(riga, 0)->text());
    // With no zone matching the label, the typed text only appears in the cell and c_ stays
    // unchanged.
    if (zona < 0) {
        Cella(g, riga, colonnaSel_, testo);
        return;
    }
    ZonaCodiceRec& z = c_.aZoneCodici[size_t(zona)];
    (colonnaSel_ == 3 ? z.Codici1 : z.Codici) = valore;
    Cella(g, riga, colonnaSel_, Testo_CodiceConfermato(testo, valore, c_.tuvio, p, false));
}

// The code boxes take digits, "F" and, for hexadecimal codes, "A" to "E"; any other key beeps.
bool FrmTelModemLirnu::eventFilter(QObject* o, QEvent* e)
{
    if ((o == TxtSelCodice || o == TxtProto) && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Only keys that yield one printable character are tested, so arrows, Enter and control
        // combinations reach the box. Returning true swallows the refused key before the box sees
        // it.
        if (k->key() != Qt::Key_Backspace && t.size() == 1 && t[0].isPrint() && !Tasto_Codice(t[0], c_.tuvio, c_.modem.Protocollo)) {
            Suona_Beep(0);
            return true;
        }
    }
    return FinestraProgrammazione::eventFilter(o, e);
}

// ---- channels and priorities

void FrmTelModemLirnu::Riempi_Canali()
{
    const std::vector<int> classi = Testi_ClassiCanale(c_.tuvio);
    const int n = c_.canali();
    Grid1->setRowCount(n);
    GrdPriori->setRowCount(n);
    comunicatore::Riempi_Classi(Grid1, n, [&](int r) -> std::optional<QString> {
        // A code beyond the list of classes is shown as its bare number, so an unexpected stored
        // value stays visible and does not index past the list.
        const int codice = c_.modem.Canale[size_t(r)];
        return codice >= 0 && codice < int(classi.size()) ? T(classi[size_t(codice)]) : QString::number(codice);
    });
    for (int r = 0; r < n; ++r) {
        // Unlike the channel table, this one goes by class: row r names class r and shows
        // Priorita[r]. The list of classes must therefore hold at least canali() entries.
        Cella(GrdPriori, r, 0, T(classi[size_t(r)]));
        Cella(GrdPriori, r, 1, QString::number(c_.modem.Priorita[size_t(r)]));
    }
}

void FrmTelModemLirnu::Mostra_TipoX()
{
    // These three flags live in the configuration state, not in c_, so they play no part in the
    // comparison with letto_. Only the value 1 ticks a box.
    const auto& c = StatoConfigLirnu(Stato());
    const qint16 tipi[] = {c.intTipoX0, c.intTipoX1, c.intTipoX2};
    for (int i = 0; i < 3; ++i) chkTipoX[size_t(i)]->setChecked(tipi[i] == 1);
}

// ---- printouts

// The section of page `pagina` (1..6), read from the saved programming.
void FrmTelModemLirnu::Stampa_Pagina(platform::printer::PrintDocument& doc, int pagina) const
{
    using Sezione = void (*)(stampe::Documento&, stampe::Database&);
    // The null entries are pages 1, 4 and 5, whose functions also take the installation and are
    // called by name further down. A page set to null here without such a branch would call
    // through a null pointer.
    static const Sezione kSezioni[] = {nullptr, stampe::StampaTelLirnu, stampe::StampaVocaleLirnu, nullptr, nullptr,
                                       stampe::StampaCanaliLirnu};
    static const char* const kNomi[] = {"StampaModemLirnu", "StampaTel", "StampaVocaleLirnu", "StampaTest", "StampaProtoLirnu",
                                        "StampaCanaliLirnu"};
    if (pagina < 1 || pagina > 6) return;
    const int vista = intVistaCodici, scheda = intSchedaZone;
    const ImpiantoScelto& impianto = Impianto();
    stampe::Con_Impianto(doc, impianto, QLatin1String(kNomi[pagina - 1]), [&](stampe::Database& db) {
        // The dialler, the test call and the protocol follow the installation's firmware.
        if (pagina == 1) stampe::StampaModemLirnu(doc, db, impianto);
        else if (pagina == 4) stampe::StampaTestLirnu(doc, db, impianto);
        else if (pagina == 5) stampe::StampaProtoLirnu(doc, db, impianto, vista, scheda);
        else kSezioni[pagina - 1](doc, db);
    });
}

void FrmTelModemLirnu::MnuStampaP_Click()
{
    // Copied before the print job is built, so title and content both refer to the page current at
    // the click.
    const int pagina = intPagina();
    registro::Esegui_Stampa(this, QStringLiteral("FrmTelModemLirnu.MnuStampaP_Click"), [this, pagina] {
        std::vector<platform::printer::PrintDocument> documenti;
        documenti.push_back(stampe::Nuovo_Report(Impianto(), SSTab1->tabText(pagina - 1), windowTitle()));
        Stampa_Pagina(documenti.front(), pagina);
        return documenti;
    });
}

void FrmTelModemLirnu::MnuStampaPG_Click()
{
    registro::Esegui_Stampa(this, QStringLiteral("FrmTelModemLirnu.MnuStampaPG_Click"), [this] {
        std::vector<platform::printer::PrintDocument> documenti;
        documenti.push_back(stampe::Nuovo_Report(Impianto(), SSTab1->tabText(0), windowTitle()));
        auto& doc = documenti.front();
        // The responder page is only on the models that have one to print.
        const QString& modello = Impianto().strTipoCentrale;
        const bool vocale = modello == QLatin1String("Lirni") || modello == QLatin1String("Tuvio");
        // The report is opened under the first tab's title, so a heading is added only from page 2
        // on. Page 3, the responder, is skipped together with its heading on the other models.
        for (int pagina = 1; pagina <= 6; ++pagina) {
            if (pagina == 3 && !vocale) continue;
            if (pagina > 1) stampe::StampaTitolo(doc, SSTab1->tabText(pagina - 1));
            Stampa_Pagina(doc, pagina);
        }
        return documenti;
    });
}

// ---- saving

void FrmTelModemLirnu::Salva()
{
    // Without a successful read, c_ does not hold the installation's data and storing it would
    // replace good records.
    if (!caricato_) {
        Suona_Beep(2);
        return;
    }
    Nascondi_Liste();
    // Checked on every save: a table with one class on two channels is never stored.
    if (Canale_Ripetuto(c_)) {
        Attendi_Secondi(1);
        Suona_Beep(2);
        PMessaggi->setText(Leggi_Dizionario(380));
        // Page number and tab index are moved together: page 6 is tab 5. The operator is thus left
        // on the table that holds the duplicate.
        intPagina() = 6;
        SSTab1->setCurrentIndex(kTabCanali);
        return;
    }
    for (int k = 0; k < intTotTelefoni; ++k) {
        const NumTelRec& n = c_.aNumTel[size_t(k)];
        // Blank numbers pass, and only those this operator may edit are checked. The first one
        // refused is selected on the phones tab, and the message carries the longest length
        // allowed.
        if (!n.vuoto() && !Numero_Valido(n.Numero, c_.nuovo, Tuvio() && StatoArchivi(Stato()).intVersione12 == 1)) {
            Suona_Beep(2);
            PMessaggi->setText(Leggi_Dizionario(413).trimmed() + QStringLiteral(" (%1)").arg(Massimo_CifreNumero(c_.nuovo)));
            intPagina() = 2;
            SSTab1->setCurrentIndex(kTabTelefoni);
            Seleziona_Numero(k);
            return;
        }
    }
    // Comes after the checks, so a refused save leaves c_ without the option values, which are
    // still on the controls.
    Leggi_Controlli();
    QString errore;
    bool salvato = false;
    {
        // The guard lasts only for the write: the closing brace ends it before the outcome is
        // reported.
        const TrasferimentoFinestra occupato(this);
        salvato = Salva_ComunicatoreLirnu(Impianto().strCodiceImp, c_, intTotTelefoni, &errore);
    }
    if (!comunicatore::Esito_Salvataggio(PMessaggi, Impianto(), salvato, QStringLiteral("FrmTelModemLirnu.CmdSalva_Click"), errore)) return;
    Dati_Salvati();
    // Reads the archive back, so that window and letto_ hold what was really stored. A failed save
    // returned earlier and keeps the edits on screen.
    DB_Modem();
    PMessaggi->setText(Leggi_Dizionario(430));
}

// ---- transfers

bool FrmTelModemLirnu::Telefoni() const { return SSTab1->currentIndex() == kTabTelefoni; }

int FrmTelModemLirnu::Oggetto_Log() const
{
    // These are dictionary numbers, the same ones that title the protocol tab, the phones tab and
    // the window.
    if (blocco_ == Blocco::Codici) return 197;
    return blocco_ == Blocco::Telefono || Telefoni() ? 193 : 350;
}

int FrmTelModemLirnu::Pagina_Trasferimento() const
{
    // These are tab indexes: protocol for the codes, phones for the numbers. Every other tab
    // answers 0, the dialler, since its data travels in the same block.
    if (blocco_ == Blocco::Codici) return 4;
    return blocco_ == Blocco::Telefono || Telefoni() ? 1 : 0;
}

// Sets blocco_ for one transfer and then returns it to Pagina, the value the page's own menu
// entries count on. This holds only if the base handlers return once the transfer has ended.
void FrmTelModemLirnu::Trasferisci(Blocco b, bool scarico)
{
    blocco_ = b;
    if (scarico) MnuScarica_Click();
    else MnuCarica_Click();
    blocco_ = Blocco::Pagina;
}

void FrmTelModemLirnu::Inizio_Trasferimento(bool scarico)
{
    if (!scarico) {
        // What the upload stores: one number, the numbers, the codes or the dialler block.
        bloccoCarico_ = blocco_ == Blocco::Pagina && Telefoni() ? Blocco::Telefono : blocco_;
        // Block and number are fixed at the start, so the re-read after the upload does not depend
        // on the tab or number selected by then. -1 stands for all the numbers.
        numeroCarico_ = blocco_ == Blocco::Telefono ? intNumSel : -1;
        // The options the operator clicked go into the record, whose other blocks' pages keep them.
        if (FinestraComunicatore::Dati_Digitati()) Leggi_Controlli();
    }
    if (scarico) ProgressBar1->setValue(0);
    Passo_Progress();
    if (blocco_ != (scarico ? Blocco::Telefono : Blocco::Codici)) Nascondi_Liste();
}

void FrmTelModemLirnu::Fine_Trasferimento(bool scarico, bool fallito)
{
    if (scarico) {
        if (!fallito) Passo_Progress();  // the stamp; the read-back fills the other half
        return;
    }
    // A failed upload keeps the edits on screen, whatever its earlier blocks stored.
    if (!Carico_Fallito()) {
        // The re-read must precede Riempi_VistaCodici, because the code grids are drawn from c_
        // and Mostra_Dati does not refill them.
        Rileggi_Blocco();
        Passo_Progress();
        if (blocco_ == Blocco::Codici) Riempi_VistaCodici();
    }
    Display_Menu();
    Attendi_Secondi(1);
}

// ---- progress

void FrmTelModemLirnu::Imposta_ProgressBar(double frazione, double coefficiente)
{
    Avanza_ProgressBar(ProgressBar1, frazione, coefficiente);
}

// Accepts 0.5 and turns anything else into a full step. The exact comparison works because 0.5 has
// an exact binary form.
static double Coefficiente(double d) { return d == 0.5 ? 0.5 : 1.0; }

// Two steps for a request and its result, plus one at the start and one at the end: 4 for the
// dialler, and 6 x 2 + 2 = 14 for the six numbers. A step added to a transfer must be counted
// here.
void FrmTelModemLirnu::controllo_progress() { Imposta_ProgressBar(Telefoni() ? 1.0 / 14 : 1.0 / 4, Coefficiente(dblCoeffProgress)); }

void FrmTelModemLirnu::controllo_progressTel() { Imposta_ProgressBar(1.0 / 4, Coefficiente(dblCoeffProgress)); }

// A step of the code tables: a request and its reply for each board and keypad line, with the general
// codes, the start and the end.
void FrmTelModemLirnu::controllo_progressP()
{
    const auto& a = StatoArchivi(Stato());
    // Boards run from 0 to intNumEspansioni, hence the + 1. Three expansions with line A and no
    // line B give 2 x 4 + 4 + 2 = 14 steps.
    const int passi = 2 * (a.intNumEspansioni + 1) + 4 + (a.booPresenzaA ? 2 : 0) + (a.booPresenzaB ? 2 : 0);
    Imposta_ProgressBar(1.0 / passi, Coefficiente(dblCoeffProgress));
}

void FrmTelModemLirnu::Passo_Progress()
{
    switch (blocco_) {
    case Blocco::Pagina: controllo_progress(); break;
    case Blocco::Telefono: controllo_progressTel(); break;
    case Blocco::Codici: controllo_progressP(); break;
    }
}

namespace {

// One upload request of the panel of installation `codice`; true when it failed (strDescrTrasf names it).
bool Richiesta(const QString& codice, const QString& comando, const QByteArray& parametro, const QString& descrizione, QByteArray& risposta,
               const std::function<void()>& passo)
{
    Imposta_DescrTrasf(descrizione);
    const EsitoTrasferimento esito = Carica_Comando(codice, comando, kSecondi, descrizione, parametro);
    // The reply is recorded and the step counted before the outcome is tested, so both happen for
    // a failed request as well.
    risposta = esito.testo();
    Imposta_RispCarico(risposta);
    passo();
    return !esito.fatto();
}

// Turns the decoder's result into the convention of Richiesta, true for failure, so callers can
// leave at the first true. A reply without a date leaves the date set by an earlier one.
bool Esito(const RisultatoCarico& r, const std::function<void()>& passo)
{
    passo();
    if (!r.ok) return true;
    if (!r.strDataCarico.isEmpty()) Imposta_DataCarico(r.strDataCarico);
    return false;
}

// Builds on a payload already prepared by the caller and returns true on failure. It counts two
// steps, one for the payload and one for the sending, the same number as Richiesta and Esito
// together.
bool Invio(const QString& codice, const QString& comando, const QByteArray& parametro, const RisultatoScarico& dati, const QString& descrizione,
           const std::function<void()>& passo)
{
    // Held by reference, because the payload is read from it after Imposta_DatiScarico; a copy
    // taken here would not carry it.
    const auto& s = Sessione();
    Imposta_DescrTrasf(descrizione);
    passo();  // the payload is built
    if (!dati.ok) {
        // A payload that could not be built whole is not sent.
        Scrivi_LogErrore(QStringLiteral("FrmTelModemLirnu.MnuScarica_Click"), 0, dati.errore);
        return true;
    }
    Imposta_DatiScarico(dati.dati);
    const EsitoTrasferimento esito = Scarica_Comando(codice, comando, s.strDatiScarico, kSecondi, descrizione, parametro);
    Imposta_EsitoScarico(esito.testo());
    passo();
    return !esito.fatto();
}

ContestoComm Contesto_Scheda(const ContestoComm& base, const QString& scheda)
{
    // Works on a copy, so the base context can serve again for the next board.
    ContestoComm c = base;
    c.strIndirizzoScheda = scheda;
    return c;
}

// A board has two names: the text kept as its address and the byte sent in an upload request. They
// agree for numbered boards, while "A" travels as 10 and "B" as 11, so board numbers must stay
// below 10 to remain distinct.
struct SchedaCodici {
    QString indirizzo;
    int byte;
    QString descrizione;
};

// The boards of the installation whose presence flags are `a`.
std::vector<SchedaCodici> Schede_Codici(const ArchiviStato& a, const QString& prefisso)
{
    std::vector<SchedaCodici> out;
    // Board 0 is included even with no expansions: intNumEspansioni 2 gives boards 0, 1 and 2.
    // Uploads and downloads walk this same list.
    for (int b = 0; b <= a.intNumEspansioni; ++b)
        out.push_back({QString::number(b), b, prefisso + T(82) + QLatin1Char(' ') + T(735) + QLatin1Char(' ') + QString::number(b)});
    if (a.booPresenzaA) out.push_back({QStringLiteral("A"), 10, prefisso + T(82) + QLatin1Char(' ') + T(190)});
    if (a.booPresenzaB) out.push_back({QStringLiteral("B"), 11, prefisso + T(82) + QLatin1Char(' ') + T(554)});
    return out;
}

}  // namespace

bool FrmTelModemLirnu::Passi_Carico()
{
    const QString codice = Impianto().strCodiceImp;
    const auto passo = [this] { Passo_Progress(); };
    // Cleared first, so a date found after the upload comes from this one and not from an earlier
    // transfer.
    Imposta_DataCarico({});
    const int lunghezza = Lunghezza_NumeroLirnu(StatoArchivi(Stato()).intVersioneNota);
    const ContestoComm cc = Contesto_Comunicatore();
    QByteArray r;
    switch (blocco_) {
    case Blocco::Codici: return Carica_Codici();
    case Blocco::Telefono: {
        const QString d = SSTab1->tabText(SSTab1->currentIndex()) + QLatin1Char(' ') + QString::number(intNumSel + 1);
        if (Richiesta(codice, QStringLiteral("UP_NUM_TELLIRNU"), Byte1(intNumSel), d, r, passo)) return true;
        // The first byte of the reply is dropped before decoding. The number is already known from
        // the context built with intNumSel.
        return Esito(UpTelefLirnu(Contesto_NumeroLirnu(cc, intNumSel), r.mid(1), lunghezza), passo);
    }
    case Blocco::Pagina: break;
    }
    if (Telefoni()) {
        // All six numbers are requested, whatever count this operator may edit. The first failure
        // ends the loop, and the numbers decoded before it are not undone.
        for (int n = 0; n < 6; ++n) {
            if (Richiesta(codice, QStringLiteral("UP_NUM_TELLIRNU"), Byte1(n), T(193) + QLatin1Char(' ') + QString::number(n + 1), r, passo)) return true;
            if (Esito(UpTelefLirnu(Contesto_NumeroLirnu(cc, n), r.mid(1), lunghezza), passo)) return true;
                    }
        return false;
    }
    if (Richiesta(codice, QStringLiteral("UP_MODEM"), QByteArray(), T(350), r, passo)) return true;
    return Esito(UpModemLirnu(cc, r), passo);
}

bool FrmTelModemLirnu::Carica_Codici()
{
    const QString codice = Impianto().strCodiceImp;
    const auto passo = [this] { Passo_Progress(); };
    const bool tuvio = Tuvio();
    // The second bank is requested only on Tuvio and not under protocol 3. Scarica_Codici applies
    // the same rule, and the two should change together.
    const bool due = tuvio && c_.modem.Protocollo != 3;
    const QString prefisso = tuvio ? T(381) + QLatin1Char(' ') : QStringLiteral("C200B ");
    const QString banco2 = QLatin1Char(' ') + T(179);
    const QString banco1 = due ? QLatin1Char(' ') + T(124) : QString();
    const ContestoComm cc = Contesto_Comunicatore();
    QByteArray r;
    if (tuvio) {
        // The parameter byte selects the bank, 0 for the first and 128 for the second. Other
        // models get no parameter at all.
        for (int banco : due ? std::vector<int>{0, 128} : std::vector<int>{0}) {
            const QString d = prefisso + T(761) + (banco ? QLatin1Char(' ') + banco2 : due ? QLatin1Char(' ') + banco1 : QString());
            if (Richiesta(codice, QStringLiteral("UP_CODICI_CESA"), Byte1(banco), d, r, passo)) return true;
            if (Esito(UpProtoCCLirnu(cc, r), passo)) return true;
        }
    } else {
        if (Richiesta(codice, QStringLiteral("UP_CODICI_CESA"), QByteArray(), prefisso + T(761), r, passo)) return true;
        if (Esito(UpProtoCCLirnu(cc, r), passo)) return true;
    }
    for (const SchedaCodici& b : Schede_Codici(StatoArchivi(Stato()), prefisso)) {
        const ContestoComm c = Contesto_Scheda(cc, b.indirizzo);
        // The board address is placed in the shared codec state as well as in the context c, and
        // before the request goes out.
        StatoCodec().strIndirizzoScheda = b.indirizzo;
        if (Richiesta(codice, QStringLiteral("UP_CODICI_CESA_ZONA"), Byte1(b.byte), b.descrizione + (due ? QLatin1Char(' ') + banco1 : QString()), r, passo))
            return true;
        // Tuvio replies are decoded whole, while for the other models the first byte is left out.
        if (Esito(UpProtoCZLirnu(c, tuvio ? r : r.mid(1)), passo)) return true;
        if (!due) continue;
        // Adding 128 asks for the second bank of the same board: line A, byte 10, becomes 138.
        if (Richiesta(codice, QStringLiteral("UP_CODICI_CESA_ZONA"), Byte1(b.byte + 128), b.descrizione + QLatin1Char(' ') + banco2, r, passo)) return true;
        if (Esito(UpProtoCZLirnu(c, r), passo)) return true;
    }
    return false;
}

// What a download sends is what is saved and what the panel last gave: the download question says so.
QString FrmTelModemLirnu::Avviso_Scarico() const
{
    // The code tables have no warning text of their own, so the string is empty.
    if (blocco_ == Blocco::Codici) return {};
    return Leggi_Dizionario(blocco_ == Blocco::Telefono || Telefoni() ? 397 : 392);
}

bool FrmTelModemLirnu::Passi_Scarico()
{
    const QString codice = Impianto().strCodiceImp;
    const auto passo = [this] { Passo_Progress(); };
    const int lunghezza = Lunghezza_NumeroLirnu(StatoArchivi(Stato()).intVersioneNota);
    const ContestoComm cc = Contesto_Comunicatore();
    bool fallito = false;
    switch (blocco_) {
    case Blocco::Codici: fallito = Scarica_Codici(); break;
    case Blocco::Telefono: {
        // The number goes as saved; its event classes as the panel last gave them.
        const QString d = SSTab1->tabText(SSTab1->currentIndex()) + QLatin1Char(' ') + QString::number(intNumSel + 1);
        fallito = Invio(codice, QStringLiteral("DN_NUM_TELLIRNU"), Byte1(intNumSel), DownTelLirnu(Contesto_NumeroLirnu(cc, intNumSel), lunghezza), d, passo);
        break;
    }
    case Blocco::Pagina:
        if (Telefoni()) {
            // Testing fallito in the loop condition stops at the first number that fails, so the
            // later ones are not sent.
            for (int n = 0; n < 6 && !fallito; ++n)
                fallito = Invio(codice, QStringLiteral("DN_NUM_TELLIRNU"), Byte1(n), DownTelLirnu(Contesto_NumeroLirnu(cc, n), lunghezza),
                                T(193) + QLatin1Char(' ') + QString::number(n + 1), passo);
        } else {
            // The communicator block travels as the panel last gave it, not as the window shows it.
            fallito = Invio(codice, QStringLiteral("DN_MODEM"), QByteArray(), DownModemLirnu(cc), T(350), passo);
        }
        break;
    }
    if (fallito) return true;
    // Reached only when everything was sent. The one-second pause lets the first message be read
    // before the second replaces it.
    PMessaggi->setText(Leggi_Dizionario(121));
    Attendi_Secondi(1);
    PMessaggi->setText(Leggi_Dizionario(502));
    return false;
}

bool FrmTelModemLirnu::Scarica_Codici()
{
    const QString codice = Impianto().strCodiceImp;
    const auto passo = [this] { Passo_Progress(); };
    const bool tuvio = Tuvio();
    const bool due = tuvio && c_.modem.Protocollo != 3;
    const QString prefisso = tuvio ? T(381) + QLatin1Char(' ') : QStringLiteral("C200B ");
    const QString banco1 = due ? QLatin1Char(' ') + T(124) : QString(), banco2 = QLatin1Char(' ') + T(179);
    const ContestoComm cc = Contesto_Comunicatore();
    // The board and the bank travel in the payload's first byte: no parameter byte.
    if (Invio(codice, QStringLiteral("DN_CODICI_CESA"), QByteArray(), DownProtoCCLirnu(cc, true), prefisso + T(761) + banco1, passo))
        return true;
    // The second argument of DownProtoCCLirnu picks the bank, true for the first and false for the
    // second. With one bank, due stops the condition before the payload is even built.
    if (due && Invio(codice, QStringLiteral("DN_CODICI_CESA"), QByteArray(), DownProtoCCLirnu(cc, false), prefisso + T(761) + banco2, passo))
        return true;
    for (const SchedaCodici& b : Schede_Codici(StatoArchivi(Stato()), prefisso)) {
        const ContestoComm c = Contesto_Scheda(cc, b.indirizzo);
        // Must precede both sends for this board, as in Carica_Codici, so that the shared address
        // matches the payload being sent.
        StatoCodec().strIndirizzoScheda = b.indirizzo;
        if (Invio(codice, QStringLiteral("DN_CODICI_CESA_ZONA"), QByteArray(), DownProtoCZLirnu(c, true), b.descrizione + banco1, passo)) return true;
        // Each board's two banks go out one after the other before the next board starts. A
        // failure ends the whole download, and the boards already sent keep their new codes.
        if (due && Invio(codice, QStringLiteral("DN_CODICI_CESA_ZONA"), QByteArray(), DownProtoCZLirnu(c, false), b.descrizione + banco2, passo))
            return true;
    }
    return false;
}
