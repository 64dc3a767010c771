/*
 * Each choice in the dialog opens the next one: a kind button sets the class and loads its types,
 * a type opens the identifier field, and two valid digits build strObjAddress and enable the
 * confirm button. Confirming asks the operator's level again, takes the node out of strObjAddress
 * and runs Aggiungi or Rimuovi, as booNuovo_ says. Both check the store first, then write, and
 * hand the outcome to Esito, which tells the operator and logs a success. After a success Azzera
 * empties the choices and the dialog stays open for another object; after a refusal they stay as
 * they are.
 */
#include "families/pask/windows/FrmProgOggPask.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/StorePask.h"
#include "operators/ParamOper.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/Selezione.h"
#include "shell/Navigazione.h"
#include "storage/Operazioni.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

constexpr qint16 kLinea = 1;  // every device object sits on line 1
constexpr qint16 kNodoTastiera01 = 120;

using testo_dizionario::T;

// Per kind (option index): the class, the node of identifier 01 less one, and the objects a line holds.
struct Tipologia {
    qint16 classe, base, massimo;
};
// The rows stand in the order of the option buttons, because OptOggetto_Click uses the button
// number as the index. Node is base plus identifier: inputs take 1 to 32, outputs 100 to 103,
// keypads 120 to 127, remote controls 150 to 157. The ranges must not overlap, since the lookups
// by node are given no class.
constexpr Tipologia kTipologie[] = {{cdIngresso, 0, 32}, {cdUscita, 99, 4}, {cdTastiera, 119, 8}, {cdTelecomando, 149, 8}};
// Dictionary numbers of the button captions, in the same order as kTipologie.
constexpr int kDidascalie[] = {982, 983, 554, 989};

// Gives null for a class outside the table, including the 0 that stands for no kind chosen, so
// callers test the result before using it.
const Tipologia* tipologia(qint16 classe)
{
    for (const Tipologia& t : kTipologie)
        if (t.classe == classe) return &t;
    return nullptr;
}

// No area chosen: the all-areas mark and one "0" per area the panel can hold.
QString Aree_Nessuna(StatoImpianto& stato)
{
    // A limit of 8 gives nine zeros: character 0 is the all-areas mark, characters 1 to 8 the
    // areas. A limit of zero or less falls back to kAreeVuote.
    const int limite = LimitiImpianto(stato).intLimSettori;
    return limite > 0 ? QString(limite + 1, QLatin1Char('0')) : kAreeVuote;
}

}  // namespace

bool Oggetto_Consentito(bool nuovo)
{
    const int livello = objParamOper().intLivello;
    // Level 3 passes for an addition and fails for a removal; zero or a negative level fails both.
    return livello >= 1 && livello <= (nuovo ? 3 : 2);
}

// The installation is kept as a const member of the dialog, so every check and write goes to the
// one it was opened for, whatever is selected elsewhere meanwhile.
FrmProgOggPask::FrmProgOggPask(bool nuovo, const ImpiantoScelto& impianto, QWidget* parent)
    : DialogoModale(QStringLiteral("FrmProgOggPask"), parent), booNuovo_(nuovo), impianto_(impianto)
{
    auto* colonna = new QVBoxLayout(this);
    FraSelOgg = new QGroupBox(this);
    FraSelOgg->setObjectName(QStringLiteral("FraSelOgg"));
    auto* g = new QGridLayout(FraSelOgg);
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(FraSelOgg);
        o->setObjectName(QStringLiteral("OptOggetto_%1").arg(i));
        g->addWidget(o, i / 2, i % 2);
        OptOggetto[size_t(i)] = o;
        // clicked comes from the user's action and not from setChecked, so Azzera can clear a
        // button without running OptOggetto_Click again.
        connect(o, &QRadioButton::clicked, this, [this, i] { OptOggetto_Click(i); });
    }
    LblDevType = new QLabel(FraSelOgg);
    LblDevType->setObjectName(QStringLiteral("LblDevType"));
    CmbDevTypeLabel = new QComboBox(FraSelOgg);
    CmbDevTypeLabel->setObjectName(QStringLiteral("CmbDevTypeLabel"));
    CmbDevTypeLabel->setMinimumContentsLength(22);
    g->addWidget(LblDevType, 2, 0);
    g->addWidget(CmbDevTypeLabel, 2, 1);
    colonna->addWidget(FraSelOgg);

    FraProgOgg = new QGroupBox(this);
    FraProgOgg->setObjectName(QStringLiteral("FraProgOgg"));
    auto* p = new QGridLayout(FraProgOgg);
    LblDevIdn = new QLabel(FraProgOgg);
    LblDevIdn->setObjectName(QStringLiteral("LblDevIdn"));
    TxtDevIdn = new QLineEdit(FraProgOgg);
    TxtDevIdn->setObjectName(QStringLiteral("TxtDevIdn"));
    TxtDevIdn->setMaxLength(2);
    // Pasting is held to digits too; typed keys go through the filter below.
    TxtDevIdn->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), TxtDevIdn));
    TxtDevIdn->installEventFilter(this);
    LblDevVers = new QLabel(FraProgOgg);
    LblDevVers->setObjectName(QStringLiteral("LblDevVers"));
    TxtDevVers = new QLineEdit(FraProgOgg);
    TxtDevVers->setObjectName(QStringLiteral("TxtDevVers"));
    // The device's address field never holds anything; it is kept out of sight.
    TxtDevAdr = new QLineEdit(FraProgOgg);
    TxtDevAdr->setObjectName(QStringLiteral("TxtDevAdr"));
    TxtDevAdr->setVisible(false);
    p->addWidget(LblDevIdn, 0, 0);
    p->addWidget(TxtDevIdn, 0, 1);
    p->addWidget(LblDevVers, 1, 0);
    p->addWidget(TxtDevVers, 1, 1);
    colonna->addWidget(FraProgOgg);

    auto* pulsanti = new QHBoxLayout;
    CmdConferma = new QPushButton(this);
    CmdConferma->setObjectName(QStringLiteral("CmdConferma"));
    CmdAnnulla = new QPushButton(this);
    CmdAnnulla->setObjectName(QStringLiteral("CmdAnnulla"));
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdConferma);
    pulsanti->addWidget(CmdAnnulla);
    colonna->addLayout(pulsanti);
    // QDialog lets Enter press an auto-default button; with this off on both, Enter in the
    // identifier field neither confirms nor cancels by that route.
    CmdConferma->setAutoDefault(false);
    CmdAnnulla->setAutoDefault(false);

    // activated also fires when the type already shown is picked again, which empties the
    // identifier once more.
    connect(CmbDevTypeLabel, &QComboBox::activated, this, [this] { CmbDevTypeLabel_Click(); });
    // textEdited reports only the user's edits, so the clear() in ObjClearFields does not come
    // back through TxtDevIdn_Change.
    connect(TxtDevIdn, &QLineEdit::textEdited, this, [this] { TxtDevIdn_Change(); });
    connect(CmdConferma, &QPushButton::clicked, this, [this] { CmdConferma_Click(); });
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] { CmdAnnulla_Click(); });

    // Form_Load
    ObjSetCaptions();
    intObjClass = 0;
    intObjDevType = 0;
    CmbDevTypeLabel->clear();
    LstDevTypeCode.clear();
    ObjClearFields(false);
    booObjReady = true;
}

void FrmProgOggPask::ObjSetCaptions()
{
    setWindowTitle(T(656));
    FraSelOgg->setTitle(T(977));
    for (int i = 0; i < 4; ++i) OptOggetto[size_t(i)]->setText(T(kDidascalie[i]));
    LblDevType->setText(T(269));
    FraProgOgg->setTitle(T(199));
    LblDevIdn->setText(T(26));
    LblDevVers->setText(T(5));
    CmdConferma->setText(T(435));
    CmdAnnulla->setText(T(75));
}

// `abilita` opens the identifier field only; the address and version fields are closed either way.
// strObjAddress keeps its last value, so the disabled confirm button is what holds an earlier
// address back until a new identifier has been accepted.
void FrmProgOggPask::ObjClearFields(bool abilita)
{
    booObjReady = false;
    TxtDevIdn->setEnabled(abilita);
    TxtDevIdn->clear();
    for (QLineEdit* t : {TxtDevAdr, TxtDevVers}) {
        t->setEnabled(false);
        t->clear();
    }
    CmdConferma->setEnabled(false);
    booObjReady = true;
}

std::optional<bool> FrmProgOggPask::ObjLimitReached(qint16 linea, qint16 classe) const
{
    const Tipologia* t = tipologia(classe);
    // An unknown class has no limit to compare with and counts as not full.
    if (!t) return false;
    const std::optional<qint16> n = PaskDbConfGetDeviceSize(impianto_.strCodiceImp, linea, classe, 0);
    if (!n) return std::nullopt;
    // With four outputs on the line, 4 >= 4 is true and a fifth is refused; with three there is
    // still room.
    return *n >= t->massimo;
}

bool FrmProgOggPask::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Only digits reach the identifier; any other character is dropped with a beep. Backspace and the keys
    // that move or close (Tab, Escape) keep their work.
    if (oggetto == TxtDevIdn && evento->type() == QEvent::KeyPress) {
        const QString testo = static_cast<QKeyEvent*>(evento)->text();
        // Arrows carry no text, and Backspace or Ctrl+V carry a control character that is not
        // printable, so they pass; the validator then judges what is pasted. The explicit bounds
        // '0' to '9' also keep out digits of other scripts, which isDigit would accept.
        if (!testo.isEmpty() && testo.at(0).isPrint() && !(testo.at(0) >= QLatin1Char('0') && testo.at(0) <= QLatin1Char('9'))) {
            Suona_Beep(0);
            // Returning true ends the event here, so the line edit never sees the character.
            return true;
        }
    }
    return DialogoModale::eventFilter(oggetto, evento);
}

void FrmProgOggPask::OptOggetto_Click(int indice)
{
    // The class stays 0 while the fields are emptied and is set only afterwards, so nothing in
    // between works with the class chosen before.
    intObjClass = 0;
    intObjOption = indice;
    intObjDevType = 0;
    Scrivi_Messaggio(QString());
    ObjClearFields(false);
    intObjClass = kTipologie[indice].classe;
    const CodiciTestiPask tipi = PaskLoadListDevType(intObjClass);
    // The codes and the captions are replaced together: CmbDevTypeLabel_Click finds the code by
    // the caption's position.
    LstDevTypeCode = tipi.codici;
    CmbDevTypeLabel->clear();
    CmbDevTypeLabel->addItems(tipi.testi);
    // addItems on an empty combo box selects its first entry. Without this line a type would look
    // chosen while intObjDevType is still 0.
    CmbDevTypeLabel->setCurrentIndex(-1);
}

// Code 0 means no type: with no entry selected, or no class set, the identifier stays closed.
// Picking another type drops an identifier already typed, so it has to be entered and checked
// again.
void FrmProgOggPask::CmbDevTypeLabel_Click()
{
    intObjDevType = 0;
    const int i = CmbDevTypeLabel->currentIndex();
    if (i >= 0 && i < LstDevTypeCode.size() && intObjClass != 0) intObjDevType = LstDevTypeCode.at(i);
    ObjClearFields(intObjDevType != 0);
    if (intObjDevType != 0) TxtDevIdn->setFocus();
}

void FrmProgOggPask::TxtDevIdn_Change()
{
    if (!booObjReady) return;
    const QString testo = TxtDevIdn->text();
    // The identifier is judged only when complete: 5 has to be typed as "05". A single digit
    // disables the confirm button and clears the message without a beep, so correcting a wrong
    // entry is quiet.
    if (testo.size() != 2) {
        CmdConferma->setEnabled(false);
        Scrivi_Messaggio(QString());
        return;
    }
    const int v = testo.toInt();
    const Tipologia* t = tipologia(intObjClass);
    // "00" fails for every class, "33" fails for an input and "05" for an output, whose highest
    // identifier is 04.
    if (t && v >= 1 && v <= t->massimo) {
        // The address is the line digit followed by the node: input 05 gives "15", keypad 01 gives
        // "1120". CmdConferma_Click cuts off one character to get the node back, so this form
        // holds only while the line number has a single digit.
        strObjAddress = QString::number(kLinea) + QString::number(v + t->base);
        CmdConferma->setEnabled(true);
        return;
    }
    CmdConferma->setEnabled(false);
    Suona_Beep(3);
    Scrivi_Messaggio(Leggi_Dizionario(976));
    TxtDevIdn->setFocus();
}

void FrmProgOggPask::CmdConferma_Click()
{
    try {
        // The level is asked again here: the buttons that open the dialog are not the only guard.
        if (!Oggetto_Consentito(booNuovo_)) {
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(456));
            return;
        }
        // For "1120" mid(1) leaves "120", node 120. An empty address gives 0 here and is turned
        // away by the next line before the node is used.
        const qint16 nodo = static_cast<qint16>(strObjAddress.mid(1).toInt());
        if (strObjAddress.isEmpty() || !tipologia(intObjClass)) return;
        // Only a true result resets the dialog. Exceptions from either path end in the catch
        // below, which logs them and leaves the choices as they were.
        if (booNuovo_ ? Aggiungi(nodo) : Rimuovi(nodo)) Azzera();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmProgOggPask.CmdConferma_Click"), e);
    }
}

// True when the object reached the store; a refusal or a failed write leaves the choices for a correction.
bool FrmProgOggPask::Aggiungi(qint16 nodo)
{
    const QString& codice = impianto_.strCodiceImp;
    const QString aree = Aree_Nessuna(Stato_Di(impianto_));
    const QString versione = TxtDevVers->text();
    // Room on the line is checked before the node, so a full class is reported even when the
    // identifier is taken as well.
    const std::optional<bool> pieno = ObjLimitReached(kLinea, intObjClass);
    if (!pieno) {
        // A count that cannot be read is no room on the line.
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(862), kColoreErrore);
        return false;
    }
    if (*pieno) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(654) + QLatin1Char(' ') + QString::number(kLinea));
        return false;
    }
    if (PaskDbNodoIsAny(codice, kLinea, nodo) > 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(975));
        TxtDevIdn->setFocus();
        return false;
    }
    PaskNodoRec n = PaskNodoNew();
    PaskTastieraRec tastiera = PaskTastieraNew();
    PaskTelecomandoRec telecomando = PaskTelecomandoNew();
    // The new device's rows go through the images of the dialog's installation.
    PaskImmagini& img = ImmaginiPask(Stato_Di(impianto_));
    // The two images belong to the installation's state, not to this dialog; they are cleared
    // before the new rows are written into them.
    PaskInputClearImage(img);
    PaskOutputClearImage(img);
    n.Seriale = kLinea;
    // DevSlot repeats the node number.
    n.Nodo = n.DevSlot = nodo;
    n.DevClass = intObjClass;
    n.DevType = intObjDevType;
    n.Versione = versione;
    // An input device of type 1 has one input and one of type 2 has three; other types, and every
    // other class, have none. The loop below writes exactly this many rows.
    n.InpNum = intObjClass == cdIngresso ? (intObjDevType == 1 ? 1 : intObjDevType == 2 ? 3 : 0) : 0;
    n.OutNum = intObjClass == cdUscita && intObjDevType == 1 ? 1 : 0;
    for (int k = 0; k < n.InpNum; ++k) {
        PaskInputRec& e = img.aPaskInput[size_t(k)];
        e.Seriale = n.Seriale, e.Nodo = n.Nodo, e.DevSlot = n.DevSlot, e.DevClass = n.DevClass, e.DevType = n.DevType;
        // InpIndex counts from 1 while the image counts from 0: the third input of a type 2 device
        // is row 2 with index 3.
        e.InpIndex = qint16(k + 1);
        e.InpProg = 1;
        e.WorkSwitch = 1;
        e.InpCode = PaskGetDevCode(n.DevClass, n.DevType, nodo, e.InpIndex, 0);
        e.Settori = aree;
        // A type 1 device gets its single input as InpType 2. On a type 2 device the first input
        // gets InpType 3, and the second and third get 4 with the auxiliary fields set.
        if (n.DevType == 1) {
            e.InpType = 2;
            e.Pulse = 1;
        } else if (k == 0) {
            e.InpType = 3;
        } else {
            e.InpType = 4;
            e.AuxType = 1;
            e.AuxParam = 0;
            e.NOC = 1;
        }
    }
    if (n.OutNum > 0) {
        PaskOutputRec& u = img.aPaskOutput[0];
        u.Seriale = n.Seriale, u.Nodo = n.Nodo, u.DevSlot = n.DevSlot, u.DevClass = n.DevClass, u.DevType = n.DevType;
        u.OutType = 3;
        u.OutIndex = 1;
        u.OutProgOne = -1;
        u.HoldTime = 1;
        u.OutCode = PaskGetDevCode(n.DevClass, n.DevType, nodo, 0, 1);
        u.Settori = aree;
    }
    // A generic lambda, because the two records are different types that share these field names.
    // Both are filled whatever the class, since PaskDbObjectAdd takes both.
    const auto dispositivo = [&](auto& r) {
        r.Seriale = n.Seriale, r.Nodo = n.Nodo, r.DevSlot = n.DevSlot, r.DevType = n.DevType;
        r.Settori = aree;
        r.Versione = versione;
        r.DevCode = PaskGetDevCode(n.DevClass, n.DevType, nodo, 0, 0);
    };
    dispositivo(tastiera);
    dispositivo(telecomando);
    return Esito(PaskDbObjectAdd(codice, img, n, tastiera, telecomando), 73, 692, 862);
}

bool FrmProgOggPask::Rimuovi(qint16 nodo)
{
    const QString& codice = impianto_.strCodiceImp;
    // Node 120 is the keypad with identifier 01 (119 + 1). It is refused before the store is
    // asked, so it can't be removed here even when present.
    if (nodo == kNodoTastiera01) {
        Scrivi_Messaggio(Leggi_Dizionario(1030));
        TxtDevIdn->setFocus();
        return false;
    }
    // A deletion goes ahead only for a node the store reports as present; the focus returns to the
    // identifier so that another can be typed.
    if (PaskDbNodoIsAny(codice, kLinea, nodo) <= 0) {
        Scrivi_Messaggio(Leggi_Dizionario(431));
        TxtDevIdn->setFocus();
        return false;
    }
    return Esito(PaskDbObjectDelete(codice, kLinea, nodo, intObjClass), 72, 429, 861);
}

// A write that landed is logged (`azione`) and told (`riuscito`); a failed one is told with `fallito`.
bool FrmProgOggPask::Esito(bool scritto, int azione, int riuscito, int fallito)
{
    if (!scritto) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(fallito), kColoreErrore);
        return false;
    }
    // Reached only after a successful write, so a failed one leaves no entry in the operation log.
    MemOperazione_Impianto(azione, 575, impianto_.strIdCliente, impianto_.strCodiceImpLog);
    Scrivi_Messaggio(Leggi_Dizionario(riuscito));
    return true;
}

// Back to no kind chosen, ready for the next object.
void FrmProgOggPask::Azzera()
{
    ObjClearFields(false);
    CmbDevTypeLabel->clear();
    LstDevTypeCode.clear();
    if (intObjOption >= 0) {
        QRadioButton* o = OptOggetto[size_t(intObjOption)];
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the change and put back at once. intObjOption is -1 until a kind has been
        // clicked.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    CmdConferma->setEnabled(false);
    CmdAnnulla->setFocus();
}

void FrmProgOggPask::CmdAnnulla_Click()
{
    Scrivi_Messaggio(Leggi_Dizionario(455));
    // done() is called directly: reject() is overridden to call this method, and going through it
    // would never end.
    done(QDialog::Rejected);
}

// Escape and the window's close box reach QDialog through reject(), so they leave the same message
// as the cancel button.
void FrmProgOggPask::reject() { CmdAnnulla_Click(); }
