/*
 * Edits the communicator settings of one installation on a six-page window and moves them to and
 * from the panel. DB_Modem reads the stored block into recModem and the shared modem images, then
 * fills the widgets from them; Display_Menu captions the page in view. Telephone modes, event
 * ticks and receiver codes go into the images or recModem as they are edited, while most other
 * fields stay in the widgets until Salva collects them and stores everything in one call. Two
 * flags, booCaricato and booModoAttivo, tell the handlers whether a change comes from the operator
 * or from the code filling the page. After an upload or a successful save, DB_Modem and
 * Display_Menu run again in that order.
 */
#include "families/pask/windows/FrmTelModemPask.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/pask/TrasferimentoModemPask.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/FramePask.h"
#include "families/pask/windows/FrmTelModemPaskAusili.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

TRAVINEL_REGISTRA_FINESTRA(FrmTelModemPask);

using namespace finestra_telmodem_pask;

namespace {

const QString kNome = QStringLiteral("FrmTelModemPask");
// The block's download carries the SMS texts and the panel's own event tables; the rest goes back as the panel
// last sent it.
constexpr int kTestoAvvisoScarico = 823, kTestoNonInviato = 824, kPaginaSms = 5;

// The `Cesa` entry each code row shows, and the entries a code confirmed in the row writes.
constexpr int kSlotCodice[19] = {0, 6, 8, 7, 9, 11, 12, 13, 14, 15, 16, 22, 23, 24, 27, 28, 29, 25, 33};
// One confirmed code can fill several `Cesa` entries, and the entry the row displays is among
// those written. Row 7 shows entry 13 and writes 13 and 18; row 10 shows 16 and writes 16 and 21.
// The default case indexes kSlotCodice directly, so riga must be 0 to 18.
std::vector<int> Slot_Scritti(int riga)
{
    switch (riga) {
    case 0: return {0, 1, 2, 3};
    case 1: return {5, 6};
    case 4: return {9, 10};
    case 6: return {12, 17};
    case 7: case 8: case 9: case 10: return {riga + 6, riga + 11};
    default: return {kSlotCodice[riga]};
    }
}

// The alert modes under which event box j can be changed, on a Pasq or a Pask.
bool Evento_Abilitato(int j, int modo, bool pasq)
{
    // With no usable mode no box can be changed; Abilita_Eventi(-1) relies on this to lock them
    // all. Under maC200b they are locked too, because OptAlertMode_Click has already ticked every
    // event for that mode.
    if (modo < 0 || modo == 4 || modo == maC200b || modo > 7) return false;
    const bool voce = modo == maVoce, sms = modo == maSms;
    switch (j) {
    case 0: case 1: case 2: case 3: case 13: case 17: case 20: return true;
    case 4: case 5: return !sms;
    case 6: case 7: case 8: case 9: case 10: case 24: case 25: case 26: case 27: case 28: return !voce;
    case 11: case 12: case 21: return !voce && !sms;
    case 15: case 16: return !voce && (!sms || pasq);
    case 23: return sms;
    // Of the boxes 0 to 28, this leaves 14, 18, 19 and 22 disabled, the same four that
    // Abilita_Eventi hides.
    default: return false;
    }
}

// Which inputs a per-input page lists, by the input program.
bool Nella_Pagina(int pagina, qint16 prog)
{
    switch (pagina) {
    case 0: return prog == 1 || prog == 2;
    case 1: return prog == 9;
    case 2: return prog == 14;
    case 3: return prog == 12;
    case 4: return prog == 10 || prog == 11;
    case 5: return prog == 16;
    // Page 6 lands here and lists the inputs of every program.
    default: return true;
    }
}

// The inverse of Leggi_Codice: kNessunCodice is shown as "FF", so a cell filled here can be typed
// back and read to the same value.
QString Codice_Testo(qint16 v) { return v == kNessunCodice ? QStringLiteral("FF") : QString::number(v); }
// An entry of a code box: empty or "FF" is no code; anything else must be a number 0 to 254.
std::optional<qint16> Leggi_Codice(const QString& t)
{
    // Trimming and upper-casing come first, so " ff " also means no code. "254" is accepted, while
    // "255" and "1A" give nullopt, which callers must keep apart from kNessunCodice: the first
    // refuses the entry, the second is a valid value to store.
    const QString s = t.trimmed().toUpper();
    if (s.isEmpty() || s == QLatin1String("FF")) return kNessunCodice;
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok || v < 0 || v > 254) return std::nullopt;
    return qint16(v);
}

// Empty or non-numeric text gives 0, so a ring label cleared by CmbNetMode_Click is saved as 0.
// The conversion is decimal, so the hour "08" gives 8.
qint16 Numero(const QLabel* l) { return qint16(l->text().trimmed().toInt()); }

}  // namespace

QString Nome_Sms(int codice)
{
    QString n;
    if (codice == 1) n = T(376);
    else if (codice == 2) n = T(480);
    else if (codice == 3) n = T(355);
    else if (codice == 4) n = T(354);
    else if (codice == 5) n = Due(118, 805);  // the whole system (320 names installations)
    else if (codice >= 6 && codice <= 9) n = Due(118, 271, QStringLiteral(" %1").arg(codice - 5));
    else if (codice == 10) n = Due(720, 805);
    else if (codice >= 11 && codice <= 14) n = Due(720, 271, QStringLiteral(" %1").arg(codice - 10));
    else if (codice == 15) n = T(595);
    else if (codice == 16) n = T(1037);
    else if (codice == 17) n = T(596);
    else if (codice == 18) n = T(416);
    else if (codice == 19) n = Due(480, 972);
    // The fixed 30 characters keep the list rows sliceable. A row is "01 : " (5 characters), this
    // name (30) and a tab (1), so the message starts at position 36, the offset used by
    // LstSms_Click, CmdSmsOk_Click and Salva. Changing the width here means changing it there. An
    // unlisted code gives 30 blanks.
    return n.left(30).leftJustified(30, QLatin1Char(' '));
}

// The pages must exist before DB_Modem fills them, and booCaricato stays false until the first
// load is over, so that handlers such as CmbNetMode_Click and ChkEventi_Click take no notice of
// the values being set.
FrmTelModemPask::FrmTelModemPask() : FinestraComunicatore(kNome, 350)
{
    vociPagine_ = comunicatore::VociPagine::GradiRipetute;
    logoPrimaPagina_ = false;
    booCaricato = false;
    booModoAttivo = true;
    intTabellaCodici = 0;
    Titoli_Timbri(Leggi_Dizionario(180), Leggi_Dizionario(181));
    // The order of the addTab calls gives the page numbers that Display_Menu switches on and that
    // kPaginaSms refers to. The tabs start without a title and get theirs after the load.
    SSTab1 = nome(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(Pagina_Rete(), QString());
    SSTab1->addTab(Pagina_Telefoni(), QString());
    SSTab1->addTab(Pagina_Risposta(), QString());
    SSTab1->addTab(Pagina_Test(), QString());
    SSTab1->addTab(Pagina_Protocolli(), QString());
    SSTab1->addTab(Pagina_Sms(), QString());
    Contenuto()->addWidget(SSTab1, 1);
    LblNonInviato = nome(new QLabel(T(kTestoNonInviato), this), "LblNonInviato");
    Contenuto()->addWidget(LblNonInviato);

    CmdSalva = nome(new QPushButton(T(74), this), "CmdSalva");
    CmdAnnulla = CmdEsci;  // back to the installation card, the edits dropped
    CmdAnnulla->setObjectName(QStringLiteral("CmdAnnulla"));
    RigaPulsanti()->insertWidget(RigaPulsanti()->count() - 1, CmdSalva);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);

    MnuTrasferimento->setTitle(Leggi_Dizionario(239));
    MnuCarica->setText(Leggi_Dizionario(240).trimmed());
    MnuScarica->setText(Leggi_Dizionario(241).trimmed());
    Imposta_Menu(true);

    Limita_Numeri(nullptr, {FraAlertMode, FraSegnala});
    PMessaggi->setText(Testo_Riposo());
    if (!Permesso(Diritto_Salva())) CmdSalva->setEnabled(false);
    CmbPabxPrefix->setCurrentIndex(0);
    CmbPabxPrefix->setEnabled(false);

    DB_Modem();
    Chiudi_PagineInstallatore();
    static constexpr int kSchede[] = {192, 193, 195, 196};
    for (int i = 0; i < 4; ++i) SSTab1->setTabText(i, T(kSchede[i]));
    SSTab1->setTabText(4, QStringLiteral("C200B"));
    SSTab1->setTabText(5, QStringLiteral("SMS"));
    Segui_Pagine();
    booCaricato = true;
    resize(std::max(width(), 1100), std::max(height(), 720));
}

// ---- loading and display

void FrmTelModemPask::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    Apri_Pagina(comunicatore::AperturaPagina::Diretta);
    MnuTrasferimento->setEnabled(Sessione_Mia());
    // The PIN frame is shown only on a Pasq with the GSM network ticked. Salva likewise stores the
    // PIN for a Pasq alone.
    FraPinCode->setVisible(Pasq() && ChkNetGSM->isChecked());
}

// Only the page in view gets its captions, so this has to run again when another page is shown.
// The last three calls apply to whichever page it is.
void FrmTelModemPask::Display_Menu()
{
    switch (SSTab1->currentIndex()) {
    case 0:
        findChild<QLabel*>(QStringLiteral("LblLblNetCountry"))->setText(Leggi_Dizionario(329));
        findChild<QLabel*>(QStringLiteral("LblLblDialDelay"))->setText(Leggi_Dizionario(334));
        findChild<QLabel*>(QStringLiteral("LblLblDialWait"))->setText(Leggi_Dizionario(335));
        FraDialMode->setTitle(Leggi_Dizionario(331));
        FraToneCheck->setTitle(Leggi_Dizionario(330));
        OptDialMode[0]->setText(Leggi_Dizionario(332));
        OptDialMode[1]->setText(Leggi_Dizionario(333));
        OptToneCheck[0]->setText(Leggi_Dizionario(318));
        OptToneCheck[1]->setText(Leggi_Dizionario(317));
        FraIncCall->setTitle(Leggi_Dizionario(547));
        break;
    case 1:
        FraTeleS->setTitle(Leggi_Dizionario(193));
        FraAlertMode->setTitle(Leggi_Dizionario(346));
        FraSegnala->setTitle(Leggi_Dizionario(815));  // the events it reports (567 names sectors)
        // Selects the first telephone and shows its mode and events without opening the number
        // panel. A telephone selected earlier on this page is therefore dropped at each refresh.
        LblTelSG_Click(0, false);
        break;
    case 2:
        findChild<QGroupBox*>(QStringLiteral("FraAnswerCheck"))->setTitle(Leggi_Dizionario(365));
        OptAnswerCheck[0]->setText(Leggi_Dizionario(318));
        OptAnswerCheck[1]->setText(Leggi_Dizionario(317));
        break;
    case 3: {
        findChild<QGroupBox*>(QStringLiteral("FraTestCall"))->setTitle(Leggi_Dizionario(373));
        findChild<QGroupBox*>(QStringLiteral("FraTestLine"))->setTitle(Leggi_Dizionario(369));
        static constexpr int kModi[] = {318, 371, 372};
        for (int i = 0; i < 3; ++i) {
            OptTestLineMode[size_t(i)]->setText(Leggi_Dizionario(kModi[i]));
            OptTestCallMode[size_t(i)]->setText(Leggi_Dizionario(kModi[i]));
        }
        findChild<QLabel*>(QStringLiteral("LblLblTestCallLoop"))->setText(Leggi_Dizionario(374));
        findChild<QLabel*>(QStringLiteral("LblLblTestCallHour"))->setText(T(1048));
        FraTestCallPhone->setTitle(T(964));
        for (int i = 0; i < 8; ++i) ChkTestCallPhone[size_t(i)]->setText(T(960) + QLatin1Char(' ') + QString::number(i + 1));
        break;
    }
    case 4: {
        // The button's caption doubles as the open or closed state that CmdTabelle_Click tests.
        // Rewriting it while the tables are open would make the next click open them again instead
        // of closing them.
        if (!CmdTabelle->text().trimmed().compare(T(9).toLower())) break;  // the tables are open
        CmdTabelle->setText(T(375));
        CmdConferma->setText(T(435));
        CmdProto->setText(T(435));
        CmdChiudi->setText(T(9).toLower());
        FraProto->setTitle(T(381));
        OptProto[0]->setText(T(761));
        OptProto[1]->setText(T(82));
        static constexpr int kSchede[] = {353, 480, 355, 354, 356, 357};
        for (int i = 0; i < 6; ++i) SSTab2->setTabText(i, T(kSchede[i]));
        SSTab2->setTabText(6, Testo_ImpiantoIntero());
        break;
    }
    default:
        break;
    }
    Spunta_Pagine(intPagina());
    LblNonInviato->setVisible(SSTab1->currentIndex() != kPaginaSms);
    Mostra_Date();
}

// Every page is of the one communicator block, which alone is stamped (numbers and code tables included).
void FrmTelModemPask::Mostra_Date()
{
    const char* su = "UpModem";
    const char* giu = "DownModem";
    // A null stamp gives an empty label. A value that does not convert directly is parsed as
    // "yyyy-MM-dd hh:mm:ss" text, and if that fails too the label is left empty.
    const auto data = [](const QVariant& v) {
        if (v.isNull()) return QString();
        QDateTime d = v.toDateTime();
        if (!d.isValid()) d = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return d.isValid() ? Testo_Etichetta_Data(d) : QString();
    };
    const auto timbri = PaskDbModemGetStamps("FrmTelModemPask.Display_Menu", Impianto().strCodiceImp, su, giu);
    if (!timbri) return;  // the labels keep what they showed
    LblUCD->setText(data(timbri->first));
    LblUSD->setText(data(timbri->second));
}

// Loads the block from the store and rebuilds the widgets from it, replacing whatever was on
// screen. Salva and Passi_Carico call it again, so it must work on a filled page as well as on a
// new one.
void FrmTelModemPask::DB_Modem()
{
    const QString codice = Impianto().strCodiceImp;
    PaskImmaginiModem& img = ImmaginiModemPask(Stato());
    // Every part of the page or none: Save and the download write them all.
    const std::optional<PaskModemRec> modem = PaskDbModemGet(codice, Impianto().intFamiglia);
    const bool telefoni = PaskDbPhoneGetImage(codice, img).has_value();
    const bool sms = PaskDbSmsGetImage(codice, img, Impianto().intFamiglia).has_value();
    const std::optional<qint16> codici = PaskDbInputGetCodici(codice, img);
    // A failed read still leaves a usable record, a new one, and a code count of 0. The test below
    // checks that each read succeeded, not what it returned: an installation with 0 coded inputs
    // counts as loaded.
    recModem = modem.value_or(PaskModemNew());
    intNumZoneCodici = codici.value_or(0);
    Esito_Caricamento(modem && telefoni && sms && codici);
    // "FF" is the stored form of a missing number and is shown as an empty label; Salva turns an
    // empty label back into "FF".
    for (int i = 0; i < 8; ++i) {
        const QString n = img.aPaskPhone[size_t(i)].NumeroTelefono;
        LblTelSG[size_t(i)]->setText(n == QLatin1String("FF") ? QString() : n);
    }
    // Blocked signals keep the clearing and refilling from being taken as selections. As no
    // handler runs, the two SMS boxes are emptied by hand afterwards.
    LstSms->blockSignals(true);
    LstSms->clear();
    for (int i = 0; i < Numero_SmsPask(Impianto().intFamiglia); ++i) {
        const PaskSmsRec& s = img.aPaskSms[size_t(i)];
        auto* voce = new QListWidgetItem(QStringLiteral("%1 : ").arg(i + 1, 2, 10, QLatin1Char('0')) + Nome_Sms(s.Codice) +
                                         QLatin1Char('\t') + s.Testo);
        // The numeric code travels with the row, so LstSms_Click can rebuild the name without
        // cutting it out of the text.
        voce->setData(Qt::UserRole, s.Codice);
        LstSms->addItem(voce);
    }
    LstSms->setCurrentRow(-1);
    LstSms->blockSignals(false);
    TxtSms->clear();
    LblSms->clear();

    const PaskModemRec& m = recModem;
    // A stored country outside 0 to 8 leaves no row selected. Salva reads row -1 as "not chosen"
    // and keeps the stored number: a 12 stays 12 until the operator picks a row.
    if (m.NetCountry >= 0 && m.NetCountry <= 8) {
        LstNetCountry->setCurrentRow(m.NetCountry);
        LblNetCountry->setText(LstNetCountry->item(m.NetCountry)->text());
    } else {
        LstNetCountry->setCurrentRow(-1);
    }
    ChkNetPSTN->setChecked(m.NetPSTN != 0);
    ChkNetGSM->setChecked(m.NetGSM != 0);
    TxtPinCode->setText(m.Pincode);
    // Modes 1 and 2 are items 0 and 1 of the box, and Salva adds the 1 back. Any other mode shows
    // no item, and Salva then leaves the stored mode alone.
    CmbNetMode->setCurrentIndex(m.NetMode == 1 || m.NetMode == 2 ? m.NetMode - 1 : -1);
    // On a reload this empties the outgoing choice, the incoming-call ticks and the ring counts.
    // It has to come before the lines below that set them from the record; placed after them, it
    // would wipe the values just loaded.
    if (booCaricato) CmbNetMode_Click();
    LblDialDelay->setText(QString::number(m.DialDelay));
    LblDialWait->setText(QString::number(m.DialWait));
    // An auto-exclusive group does not let its checked button be unchecked, so exclusivity is
    // lifted for a moment to blank each one. An index out of range, such as -1, then leaves the
    // whole group blank, showing that the stored value matches no option.
    const auto scegli = [](auto& opzioni, int indice) {
        for (QRadioButton* o : opzioni) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        if (indice >= 0 && indice < int(opzioni.size())) opzioni[size_t(indice)]->setChecked(true);
    };
    scegli(OptDialMode, m.DialMode == 0 ? 0 : m.DialMode == 1 ? 1 : -1);
    scegli(OptToneCheck, m.ToneCheck > 0 ? 1 : 0);
    scegli(OptAnswerCheck, m.AnswerCheck > 0 ? 1 : 0);
    ChkPabxOn->setChecked(m.PabxOn != 0);
    CmbPabxPrefix->setCurrentIndex(m.PabxPrefix.isEmpty() ? -1 : CmbPabxPrefix->findText(m.PabxPrefix));
    CmbPabxPrefix->setEnabled(ChkPabxOn->isChecked());
    // The two options are stored as 0 and 255, not 0 and 1; Salva writes the same pair.
    scegli(OptOutCallFirst, m.OutCallFirst == 0 ? 0 : m.OutCallFirst == 255 ? 1 : -1);
    ChkIncCallPSTN->setChecked(m.IncCallPSTN != 0);
    ChkIncCallGSM->setChecked(m.IncCallGSM != 0);
    LblIncCallRingPSTN->setText(QString::number(m.IncCallRingPSTN));
    LblIncCallRingGSM->setText(QString::number(m.IncCallRingGSM));
    ChkBackupTeleS->setChecked(m.BackupTeleS != 0);
    scegli(OptCallBack, m.CallBack == 1 || m.CallBack == 2 ? m.CallBack : 0);
    scegli(OptCallByState, m.CallByState == 1 ? 1 : 0);
    scegli(OptTestLineMode, m.TestLineMode == 1 || m.TestLineMode == 2 ? m.TestLineMode : 0);
    scegli(OptTestCallMode, m.TestCallMode == 1 || m.TestCallMode == 2 ? m.TestCallMode : 0);
    LblTestCallLoop->setText(QString::number(m.TestCallLoop));
    LblTestCallHour->setText(QStringLiteral("%1").arg(m.TestCallHour, 2, 10, QLatin1Char('0')));
    const bool acceso = !OptTestCallMode[0]->isChecked();
    LblTestCallLoop->setEnabled(acceso);
    LblTestCallHour->setEnabled(acceso);
    Abilita_TestCallPhone(acceso);
    CmdTabelle->setEnabled(Verifica_C200B());
    // Taken last, once the labels and the country list hold their loaded values. An earlier
    // snapshot would make Dati_Digitati report edits on an untouched page.
    valoriLetti_ = Valori_Scelti();
}

// The values picked from lists and shown in labels, in a fixed order, so that two snapshots can be
// compared item by item.
QList<int> FrmTelModemPask::Valori_Scelti() const
{
    return {LstNetCountry->currentRow(), Numero(LblIncCallRingPSTN), Numero(LblIncCallRingGSM), Numero(LblDialWait),
            Numero(LblDialDelay),        Numero(LblTestCallLoop),    Numero(LblTestCallHour)};
}

// Adds the picked values to what the base class detects. If the dial wait was loaded as 5 and now
// shows 7, the lists differ and the page counts as edited; putting it back to 5 makes them equal
// again.
bool FrmTelModemPask::Dati_Digitati() const { return FinestraComunicatore::Dati_Digitati() || Valori_Scelti() != valoriLetti_; }

// ---- telephones

void FrmTelModemPask::LblTelSG_Click(int i, bool pannello)
{
    // The record is only displayed here, yet setting the boxes and buttons can set off the
    // handlers that write to it. booCaricato off silences ChkEventi_Click, and booModoAttivo off
    // stops OptAlertMode_Click from replacing the stored events with the defaults of the mode.
    const PaskPhoneRec& t = ImmaginiModemPask(Stato()).aPaskPhone[size_t(i)];
    intRigaSel = i;
    for (int k = 0; k < 8; ++k) Marca(LblTelSG[size_t(k)], k == i);
    if (pannello) P3DNum_telef->setVisible(true);
    {
        const QSignalBlocker b(TxtNum_tel);
        TxtNum_tel->setText(LblTelSG[size_t(i)]->text());
    }
    if (pannello) TxtNum_tel->setFocus();
    Label30->setText(LabelTel[size_t(i)]->text());
    booModoAttivo = false;
    booCaricato = false;
    for (int j = 0; j < kEventiTelefono; ++j) ChkEventi[size_t(j)]->setChecked(t.AlertEvent[size_t(j)] != 0);
    booCaricato = true;
    for (QRadioButton* o : OptAlertMode) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // A mode with no button, meaning 4 or anything outside 0 to 7, leaves the group blank and
    // locks all the event boxes.
    if (t.AlertMode >= 0 && t.AlertMode <= 7 && t.AlertMode != 4) OptAlertMode[size_t(t.AlertMode)]->setChecked(true);
    else Abilita_Eventi(-1);
    booModoAttivo = true;
}

// Stores the mode in the selected telephone's record. When the operator chose it, the events
// restart from the mode's default, all ticked for maC200b and all cleared for the others, so the
// earlier ticks are lost. The last two calls look at all eight telephones, so they need the new
// mode already stored.
void FrmTelModemPask::OptAlertMode_Click(int k)
{
    if (k == 4) return;
    PaskPhoneRec& t = ImmaginiModemPask(Stato()).aPaskPhone[size_t(intRigaSel)];
    t.AlertMode = qint16(k);
    if (booModoAttivo) {
        // The loop writes both box and record itself; ChkEventi_Click is held off so that its
        // linked boxes do not interfere halfway through.
        booCaricato = false;
        for (int j = 0; j < kEventiTelefono; ++j) {
            const int v = k == maC200b ? 1 : 0;
            ChkEventi[size_t(j)]->setChecked(v != 0);
            t.AlertEvent[size_t(j)] = qint16(v);
        }
        booCaricato = true;
    }
    Abilita_Eventi(k);
    Abilita_BackupTeleS();
    SetCallBack();
}

void FrmTelModemPask::ChkEventi_Click(int j)
{
    if (!booCaricato) return;
    PaskPhoneRec& t = ImmaginiModemPask(Stato()).aPaskPhone[size_t(intRigaSel)];
    const bool v = ChkEventi[size_t(j)]->isChecked();
    t.AlertEvent[size_t(j)] = v ? 1 : 0;
    // In SMS mode events 15 and 16 move as a pair. On a Pask they also follow box 1, since
    // Evento_Abilitato keeps them locked there: ticking box 1 sets 1, 15 and 16. On a Pasq box 1
    // stands alone, and ticking 15 sets just 15 and 16.
    const bool segue = t.AlertMode == maSms && ((!Pasq() && j == 1) || j == 15 || j == 16);
    if (!segue) return;
    booCaricato = false;
    for (int k : {15, 16}) {
        ChkEventi[size_t(k)]->setChecked(v);
        t.AlertEvent[size_t(k)] = v ? 1 : 0;
    }
    booCaricato = true;
}

// Brings the boxes in line with the mode. Voice mode cannot report events 15 and 16, so they are
// cleared in the record as well; disabling the boxes alone would leave stored ticks that the
// operator could no longer remove.
void FrmTelModemPask::Abilita_Eventi(int modo)
{
    if (modo == maVoce) {
        PaskPhoneRec& t = ImmaginiModemPask(Stato()).aPaskPhone[size_t(intRigaSel)];
        for (int k : {15, 16}) {
            ChkEventi[size_t(k)]->setChecked(false);
            t.AlertEvent[size_t(k)] = 0;
        }
    }
    for (int j = 0; j < kEventiTelefono; ++j) ChkEventi[size_t(j)]->setEnabled(Evento_Abilitato(j, modo, Pasq()));
    for (int j : {14, 18, 19, 22}) ChkEventi[size_t(j)]->setVisible(false);
}

// Backup between receivers needs at least two telephones in one of the four receiver modes. With
// one maIdp and one maAdf the box can be ticked; if one of them changes to voice, the count drops
// to 1 and the tick is removed and locked.
void FrmTelModemPask::Abilita_BackupTeleS()
{
    int ricevitori = 0;
    for (int i = 0; i < 8; ++i) {
        const qint16 m = ImmaginiModemPask(Stato()).aPaskPhone[size_t(i)].AlertMode;
        if (m == maIdp || m == maAdf || m == maS1400 || m == maC200b) ++ricevitori;
    }
    if (ricevitori < 2) ChkBackupTeleS->setChecked(false);
    ChkBackupTeleS->setEnabled(ricevitori >= 2);
}

// Call back needs at least one telephone in maModem mode. Without one the choice goes back to the
// first option, which Salva stores as 0; with one it is left as it is.
void FrmTelModemPask::SetCallBack()
{
    for (int i = 0; i < 8; ++i)
        if (ImmaginiModemPask(Stato()).aPaskPhone[size_t(i)].AlertMode == maModem) return;
    OptCallBack[0]->setChecked(true);
}

// ---- network and test call

void FrmTelModemPask::CmbNetMode_Click()
{
    // A new network mode makes the outgoing and incoming choices start over, so they are blanked
    // for the operator to fill in. During the first load the guard skips this.
    if (!booCaricato) return;
    for (QRadioButton* o : OptOutCallFirst) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    ChkIncCallPSTN->setChecked(false);
    ChkIncCallGSM->setChecked(false);
    LblIncCallRingPSTN->clear();
    LblIncCallRingGSM->clear();
    LstIncCallRingPSTN->setCurrentRow(-1);
    LstIncCallRingGSM->setCurrentRow(-1);
}

// Switching the test call off also zeroes its interval and hour, so Salva stores 0 for both rather
// than values left over from the earlier mode.
void FrmTelModemPask::OptTestCallMode_Click()
{
    const bool acceso = !OptTestCallMode[0]->isChecked();
    if (!acceso) {
        LblTestCallLoop->setText(QStringLiteral("0"));
        LblTestCallHour->setText(QStringLiteral("00"));
    }
    LblTestCallLoop->setEnabled(acceso);
    LblTestCallHour->setEnabled(acceso);
    Abilita_TestCallPhone(acceso);
}

// Offers for the test call only telephones that have a number and use a receiver or modem mode;
// the rest stay unticked and disabled.
void FrmTelModemPask::Abilita_TestCallPhone(bool acceso)
{
    // The flag is put back to its earlier value rather than set to true, because this also runs
    // inside DB_Modem during the first load, when the flag must remain false.
    const bool prima = booCaricato;
    booCaricato = false;
    for (QCheckBox* c : ChkTestCallPhone) {
        c->setChecked(false);
        c->setEnabled(false);
    }
    booCaricato = prima;
    if (acceso)
        for (int i = 0; i < 8; ++i) {
            const PaskPhoneRec& t = ImmaginiModemPask(Stato()).aPaskPhone[size_t(i)];
            const bool numero = !t.NumeroTelefono.trimmed().isEmpty() && t.NumeroTelefono != QLatin1String("FF");
            const qint16 m = t.AlertMode;
            if (!numero || !(m == maIdp || m == maAdf || m == maS1400 || m == maC200b || m == maModem)) continue;
            // The flag as stored: several stored ones stay ticked until the operator clicks one.
            ChkTestCallPhone[size_t(i)]->setChecked(recModem.TestCallPhone[size_t(i)] != 0);
            ChkTestCallPhone[size_t(i)]->setEnabled(true);
        }
    FraTestCallPhone->setVisible(acceso);
}

// ---- code tables

bool FrmTelModemPask::Verifica_C200B() const
{
    for (int i = 0; i < 8; ++i)
        if (ImmaginiModemPask(Stato()).aPaskPhone[size_t(i)].AlertMode == maC200b) return true;
    return false;
}

// Name and code are joined by a tab, which Riempi_GrigliaCodiciEvento splits into two cells. Row 7
// shows `Cesa` entry 13. With no telephone in maC200b mode, or a row outside 0 to 18, the lone tab
// gives two empty cells.
QString FrmTelModemPask::Riga_CodiceEvento(int j) const
{
    if (!Verifica_C200B() || j < 0 || j > 18) return QStringLiteral("\t");
    return Nome_Evento(j) + QLatin1Char('\t') + Codice_Testo(recModem.Cesa[size_t(kSlotCodice[j])]);
}

// Opens or closes the code tables, judging the state by its own caption. Opening offers the choice
// between the two tables, which OptProto_Click then shows; closing hides the views and sets
// intTabellaCodici to 0, meaning no table is open.
void FrmTelModemPask::CmdTabelle_Click()
{
    if (CmdTabelle->text().trimmed() == T(375)) {
        CmdTabelle->setText(T(9).toLower());
        if (Verifica_C200B()) {
            comunicatore::Azzera_Scelte(OptProto);
            FraProto->setVisible(true);
        }
        return;
    }
    CmdTabelle->setText(T(375));
    Chiudi_Viste();
    intTabellaCodici = 0;
}

void FrmTelModemPask::OptProto_Click(int i)
{
    if (i == 0) {
        Riempi_GrigliaCodiciEvento();
        Grid2->setVisible(true);
        intTabellaCodici = 1;
    } else {
        SSTab2->setVisible(true);
        CmdChiudi->setVisible(true);
        intTabellaCodici = 2;
        // Changing the tab emits a signal, but setting the tab that is already current emits none.
        // When the first tab is already in front, the table has to be filled directly.
        if (SSTab2->currentIndex() != 0) SSTab2->setCurrentIndex(0);  // refills the table
        else {
            intProtocollo = 0;
            Riempi_GrigliaCodiciZona();
        }
    }
    FraProto->setVisible(false);
}

void FrmTelModemPask::Riempi_GrigliaCodiciEvento()
{
    Grid2->clear();
    Grid2->setColumnCount(2);
    Grid2->setHorizontalHeaderLabels({T(269), T(25)});
    Grid2->setColumnWidth(0, 185);
    Grid2->setColumnWidth(1, 45);
    Grid2->setFixedWidth(250);
    Grid2->setRowCount(19);
    for (int r = 0; r < 19; ++r) {
        const QStringList c = Riga_CodiceEvento(r).split(QLatin1Char('\t'));
        Grid2->setItem(r, 0, new QTableWidgetItem(c.value(0)));
        auto* v = new QTableWidgetItem(c.value(1));
        v->setTextAlignment(Qt::AlignCenter);
        Grid2->setItem(r, 1, v);
    }
}

void FrmTelModemPask::Riempi_GrigliaCodiciZona()
{
    const int pagina = intProtocollo;
    QTableWidget* g = GridProto[size_t(pagina)];
    // The last page mixes inputs of every program, so it alone has a column telling which program
    // each one has.
    const bool conProgramma = pagina == 6;
    g->clear();
    g->setColumnCount(conProgramma ? 4 : 3);
    if (conProgramma) {
        g->setHorizontalHeaderLabels({T(267), T(269), T(24), T(25)});
        for (int c = 0; c < 4; ++c) g->setColumnWidth(c, c == 3 ? 67 : c == 0 ? 67 : 120);
    } else {
        g->setHorizontalHeaderLabels({T(267), T(24), T(25)});
        for (int c = 0; c < 3; ++c) g->setColumnWidth(c, c == 1 ? 133 : 67);
    }
    g->setRowCount(0);
    const QList<PaskInputRec>& lista = ImmaginiModemPask(Stato()).aPaskInputCodici;
    // A first entry of -1 marks a list without codes, which leaves the grid with headers and no
    // rows.
    if (lista.isEmpty() || lista.first().Codici == -1) return;
    // Bounded by both the count read from the store and the list itself, so a count larger than
    // the list cannot run past its end.
    for (int i = 0; i < intNumZoneCodici && i < lista.size(); ++i) {
        const PaskInputRec& in = lista[i];
        if (!Nella_Pagina(pagina, in.InpProg)) continue;
        QStringList c{in.InpCode};
        if (conProgramma) c << PaskInpProgText(in.InpProg);
        c << in.InpDesc << Codice_Testo(in.Codici);
        const int r = g->rowCount();
        g->insertRow(r);
        for (int k = 0; k < c.size(); ++k) g->setItem(r, k, new QTableWidgetItem(c[k]));
        g->item(r, 0)->setData(Qt::UserRole, i);  // the input of the row, among several with one code
    }
}

// Writes the typed code into every entry linked to the selected row, in recModem only; it reaches
// the store when Salva runs. A negative row means that none is selected.
void FrmTelModemPask::CmdConferma_Click()
{
    if (rigaCodice_ < 0) return;
    const auto v = Leggi_Codice(TxtSelCodice->text());
    if (!v) {
        // Not a code: refused, the row keeps its value.
        Suona_Beep(0);
        PMessaggi->setText(Leggi_Dizionario(370));
        return;
    }
    for (int s : Slot_Scritti(rigaCodice_)) recModem.Cesa[size_t(s)] = *v;
    if (QTableWidgetItem* c = Grid2->item(rigaCodice_, 1)) c->setText(TxtSelCodice->text());
}

void FrmTelModemPask::CmdProto_Click()
{
    QTableWidget* g = GridProto[size_t(intRigaSel)];
    const int r = g->currentRow();
    if (r < 0 || !g->item(r, 0)) return;
    TxtProto->setText(TxtProto->text().toUpper());
    const auto v = Leggi_Codice(TxtProto->text());
    if (!v) {
        Suona_Beep(0);
        PMessaggi->setText(Leggi_Dizionario(370));
        return;
    }
    QList<PaskInputRec>& lista = ImmaginiModemPask(Stato()).aPaskInputCodici;
    // Rows are filtered by page, so a row number is not a list index: if a page shows inputs 3 and
    // 7, its rows 0 and 1 carry 3 and 7. The stored index is checked against the list before use.
    const int indice = g->item(r, 0)->data(Qt::UserRole).toInt();
    if (indice >= 0 && indice < lista.size()) lista[indice].Codici = *v;
    if (QTableWidgetItem* c = g->item(r, 2)) c->setText(TxtProto->text());
}

// ---- SMS texts

void FrmTelModemPask::LstSms_Click()
{
    TxtSms->clear();
    LblSms->clear();
    QListWidgetItem* i = LstSms->currentItem();
    if (!i || LstSms->currentRow() < 0) return;
    // Skips the 36 characters of number, name and tab; what is left is the message itself.
    TxtSms->setText(i->text().mid(36));
    LblSms->setText(Nome_Sms(i->data(Qt::UserRole).toInt()));
}

void FrmTelModemPask::CmdSmsOk_Click()
{
    const int r = LstSms->currentRow();
    if (r < 0) return;
    QListWidgetItem* i = LstSms->item(r);
    i->setText(i->text().left(36) + TxtSms->text());
    // Selecting the row that is already current emits nothing, so the selection is dropped and set
    // again to have the text boxes follow the changed row.
    LstSms->setCurrentRow(-1);
    LstSms->setCurrentRow(r);
}

// ---- save

void FrmTelModemPask::Salva()
{
    // Collects the page into the images and recModem, stores them together and rereads them.
    // Nothing is collected or written when Verifica_DatiLetti refuses.
    if (!Verifica_DatiLetti()) return;
    Nascondi_Liste();
    const QString codice = Impianto().strCodiceImp;
    PaskImmaginiModem& img = ImmaginiModemPask(Stato());
    bool ok = false;
    {
        // Lives until the closing brace of this block, so it has ended before the outcome is
        // shown.
        TrasferimentoFinestra occupato(this);
        // The PIN of a Pasq is cut to 8 characters in the box itself, so the operator sees what is
        // stored.
        if (Pasq() && TxtPinCode->text().size() > 8) TxtPinCode->setText(TxtPinCode->text().left(8));
        for (int i = 0; i < Numero_SmsPask(Impianto().intFamiglia) && i < LstSms->count(); ++i)
            img.aPaskSms[size_t(i)].Testo = LstSms->item(i)->text().mid(36);
        for (int i = 0; i < 8; ++i) {
            const QString n = LblTelSG[size_t(i)]->text();
            img.aPaskPhone[size_t(i)].NumeroTelefono = n.isEmpty() ? QStringLiteral("FF") : n;
        }

        PaskModemRec& m = recModem;
        // A stored value no list offers stays as it was unless the operator chose another.
        if (LstNetCountry->currentRow() >= 0) m.NetCountry = qint16(LstNetCountry->currentRow());
        m.NetPSTN = ChkNetPSTN->isChecked();
        m.NetGSM = ChkNetGSM->isChecked();
        if (CmbNetMode->currentIndex() >= 0) m.NetMode = qint16(CmbNetMode->currentIndex() + 1);
        m.OutCallFirst = OptOutCallFirst[1]->isChecked() ? 255 : 0;
        m.IncCallPSTN = ChkIncCallPSTN->isChecked();
        m.IncCallGSM = ChkIncCallGSM->isChecked();
        m.IncCallRingPSTN = Numero(LblIncCallRingPSTN);
        m.IncCallRingGSM = Numero(LblIncCallRingGSM);
        m.ToneCheck = OptToneCheck[1]->isChecked();
        // With neither option chosen the stored dial mode matched none, and it is kept instead of
        // becoming 0.
        if (OptDialMode[0]->isChecked() || OptDialMode[1]->isChecked()) m.DialMode = OptDialMode[1]->isChecked();
        m.DialWait = Numero(LblDialWait);
        m.DialDelay = Numero(LblDialDelay);
        m.PabxOn = ChkPabxOn->isChecked();
        // Without a PABX the prefix is erased. With one, a stored prefix missing from the list
        // shows as no selection and is kept.
        if (!ChkPabxOn->isChecked()) m.PabxPrefix.clear();
        else if (CmbPabxPrefix->currentIndex() >= 0) m.PabxPrefix = CmbPabxPrefix->currentText();
        if (Pasq()) m.Pincode = TxtPinCode->text();
        m.AnswerCheck = OptAnswerCheck[1]->isChecked();
        m.CallByState = OptCallByState[1]->isChecked();
        m.BackupTeleS = ChkBackupTeleS->isChecked();
        m.CallBack = OptCallBack[2]->isChecked() ? 2 : OptCallBack[1]->isChecked() ? 1 : 0;
        m.TestLineMode = OptTestLineMode[2]->isChecked() ? 2 : OptTestLineMode[1]->isChecked() ? 1 : 0;
        m.TestCallMode = OptTestCallMode[2]->isChecked() ? 2 : OptTestCallMode[1]->isChecked() ? 1 : 0;
        m.TestCallLoop = Numero(LblTestCallLoop);
        m.TestCallHour = Numero(LblTestCallHour);
        for (int i = 0; i < 8; ++i) m.TestCallPhone[size_t(i)] = ChkTestCallPhone[size_t(i)]->isChecked();
        // Texts, telephones, settings and receiver codes go together or not at all. No input carries a code:
        // nothing to write there, not a failure.
        ok = PaskDbModemSaveAll(codice, img, m, intNumZoneCodici, Impianto().intFamiglia);
    }
    // The store logged what failed; the edits stay on screen.
    if (!comunicatore::Esito_Salvataggio(PMessaggi, Impianto(), ok)) return;
    Dati_Salvati();
    PMessaggi->setText(Leggi_Dizionario(430));
    // Rereading shows what the store really holds and takes a new snapshot, so the page no longer
    // counts as edited. A failed save returns earlier and skips this, because a reload would wipe
    // the edits.
    DB_Modem();
    Display_Menu();
}

// ---- transfers

QString FrmTelModemPask::Avviso_Scarico() const { return T(kTestoAvvisoScarico); }

void FrmTelModemPask::Inizio_Trasferimento(bool)
{
    Passo();
    Nascondi_Liste();
    // Status polling is stopped for the length of the transfer; Fine_Trasferimento starts it
    // again.
    Ferma_PollStato();
}

// A true from the shared routine is passed on at once and the page keeps what it showed. Otherwise
// the window is reloaded from the store, data before captions, since Display_Menu shows the first
// telephone from the images just read.
bool FrmTelModemPask::Passi_Carico()
{
    if (Passi_CaricoModemPask(Impianto().strCodiceImp, Impianto().intFamiglia, [this] { Passo(); })) return true;
    DB_Modem();
    Passo();
    Display_Menu();
    return false;
}

void FrmTelModemPask::Fine_Trasferimento(bool scarico, bool)
{
    Riarma_PollPask();
    // The extra second applies to an upload only; Passi_Scarico has its own waits.
    if (!scarico) Attendi_Secondi(1);
}

// A true from the shared routine returns at once. Otherwise the waits add up to five seconds,
// three before the first message and one after each of the two, before the method returns false.
bool FrmTelModemPask::Passi_Scarico()
{
    if (Passi_ScaricoModemPask(Impianto().strCodiceImp, Impianto().intFamiglia, [this] { Passo(); })) return true;
    // The panel stores the block before it can be read back.
    Attendi_Secondi(3);
    PMessaggi->setText(Leggi_Dizionario(121));
    Attendi_Secondi(1);
    PMessaggi->setText(Leggi_Dizionario(502));
    Attendi_Secondi(1);
    return false;
}

