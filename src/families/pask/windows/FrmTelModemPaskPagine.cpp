// The pages of the wireless communicator window, each built with its controls and their connections: network,
// telephones, answer, test call, protocols, SMS texts; and the pick lists they open.

#include "families/pask/windows/FrmTelModemPask.h"

#include "common/Attese.h"
#include "families/pask/windows/FrmTelModemPaskAusili.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace finestra_telmodem_pask;

namespace {

// Captions that name their settings in the language chosen.
constexpr int kTestoTipoTrasmettitore = 738, kTestoChiamataSubordinata = 742, kTestoAndSettori = 771, kTestoOrSettori = 787;

// Builds the object name of one control in an indexed set: Nome("OptAlertMode", 3) gives
// "OptAlertMode_3". The suffix is the zero-based array index, so name and array entry stay in
// step.
QString Nome(const char* base, int i) { return QLatin1String(base) + QLatin1Char('_') + QString::number(i); }
// A value label: sunken, clickable.
EtichettaCliccabile* Valore(QWidget* padre, const QString& n) { return comunicatore::Valore(padre, n, 70); }

// The texts given here are also the stored form of the choice: Lista() copies the clicked item's
// text into the value label exactly as written, padding blanks included.
QListWidget* Tendina(QWidget* padre, const QString& n, const QStringList& voci)
{
    auto* l = comunicatore::Lista(padre, n, 120, 90);
    l->addItems(voci);
    return l;
}

// Keys a code box takes: digits, "B", "F" and backspace; others are dropped with a beep.
class FiltroCodice : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key before the line edit sees it, returning false lets it
    // through. Only key presses are judged; other events go to the base filter, which lets them
    // pass.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Arrows, Home, End and bare modifier keys carry no text, so the t.isEmpty() test keeps
        // cursor movement working. Return and Enter pass so that the line edit can still react to
        // them.
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || t.isEmpty())
            return false;
        // The comparison is case-sensitive: "B" is taken, while "b" is refused with a beep.
        if (t.size() == 1 && (t[0].isDigit() || t == QLatin1String("B") || t == QLatin1String("F"))) return false;
        Suona_Beep(0);
        return true;
    }
};

}  // namespace

// ---- pages

QWidget* FrmTelModemPask::Pagina_Rete()
{
    // The page is created without a parent, so whoever receives it must place it in the window.
    // The controls below hang from it and are deleted with it.
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    FraNet = nome(new QGroupBox(T(1063), p), "FraNet");
    auto* gn = new QHBoxLayout(FraNet);
    ChkNetPSTN = nome(new QCheckBox(QStringLiteral("PSTN"), FraNet), "ChkNetPSTN");
    ChkNetGSM = nome(new QCheckBox(QStringLiteral("GSM"), FraNet), "ChkNetGSM");
    gn->addWidget(ChkNetPSTN);
    gn->addWidget(ChkNetGSM);
    FraPinCode = nome(new QGroupBox(QStringLiteral("Pin Code"), p), "FraPinCode");
    auto* gp = new QHBoxLayout(FraPinCode);
    TxtPinCode = nome(new QLineEdit(FraPinCode), "TxtPinCode");
    TxtPinCode->setEchoMode(QLineEdit::Password);  // a secret: never shown
    // The pattern also matches an empty text, so the code can be cleared. The validator belongs to
    // the line edit and goes with it.
    TxtPinCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TxtPinCode));
    gp->addWidget(TxtPinCode);
    // Starts hidden to agree with ChkNetGSM, which is created unticked; the toggled connection
    // further down shows it.
    FraPinCode->setVisible(false);
    FraNetMode = nome(new QGroupBox(T(kTestoTipoTrasmettitore), p), "FraNetMode");
    CmbNetMode = nome(new QComboBox(FraNetMode), "CmbNetMode");
    CmbNetMode->addItems({QStringLiteral("PSTN"), QStringLiteral("PSTN + GSM")});
    (new QHBoxLayout(FraNetMode))->addWidget(CmbNetMode);
    // Makes a frame with two radio buttons and stores them through the references, so the members
    // are filled as a side effect. Button 0 gets caption `a`, button 1 caption `b`. Sharing the
    // frame as parent is what makes the two mutually exclusive.
    const auto coppia = [&](QGroupBox*& f, const char* nf, const QString& titolo, std::array<QRadioButton*, 2>& o,
                            const char* no, const QString& a, const QString& b) {
        f = nome(new QGroupBox(titolo, p), QLatin1String(nf));
        auto* l = new QHBoxLayout(f);
        for (int i = 0; i < 2; ++i) {
            o[size_t(i)] = nome(new QRadioButton(i == 0 ? a : b, f), Nome(no, i));
            l->addWidget(o[size_t(i)]);
        }
    };
    coppia(FraOutCallFirst, "FraOutCallFirst", T(1064), OptOutCallFirst, "OptOutCallFirst", "PSTN", "GSM");
    // This pair and the next are made with blank titles and captions; nothing in this function
    // gives them a text.
    coppia(FraDialMode, "FraDialMode", QString(), OptDialMode, "OptDialMode", QString(), QString());
    coppia(FraToneCheck, "FraToneCheck", QString(), OptToneCheck, "OptToneCheck", QString(), QString());
    FraPabx = nome(new QGroupBox(QStringLiteral("PABX"), p), "FraPabx");
    auto* gx = new QHBoxLayout(FraPabx);
    ChkPabxOn = nome(new QCheckBox(T(1061), FraPabx), "ChkPabxOn");
    CmbPabxPrefix = nome(new QComboBox(FraPabx), "CmbPabxPrefix");
    // Items are added in order from 0, so the combo index equals the digit: index 3 is prefix "3".
    // Inserting an item ahead of them would break that match.
    for (int i = 0; i <= 9; ++i) CmbPabxPrefix->addItem(QString::number(i));
    auto* lblPrefix = nome(new QLabel(T(1062), FraPabx), "LblPabxPrefix");
    gx->addWidget(ChkPabxOn);
    gx->addWidget(lblPrefix);
    gx->addWidget(CmbPabxPrefix);
    auto* paese = nome(new QLabel(p), "LblLblNetCountry");
    LblNetCountry = Valore(p, "LblNetCountry");
    LstNetCountry = Tendina(p, "LstNetCountry", {"I", "F", "D", "CZ", "PL", "E", "P", "GR", "GB"});
    auto* attesa = nome(new QLabel(p), "LblLblDialWait");
    LblDialWait = Valore(p, "LblDialWait");
    // The leading blanks travel into LblDialWait with the chosen text, so code that reads or
    // compares the label meets "   4", not "4".
    LstDialWait = Tendina(p, "LstDialWait", {"   2", "   4", "   6", "   8"});
    // Caption and value label are hidden together. The list opens from a click on its label, so
    // while the label is hidden the user has no way to reach it.
    attesa->setVisible(false);
    LblDialWait->setVisible(false);
    FraIncCall = nome(new QGroupBox(p), "FraIncCall");
    auto* gi = new QGridLayout(FraIncCall);
    ChkIncCallPSTN = nome(new QCheckBox(QStringLiteral("PSTN"), FraIncCall), "ChkIncCallPSTN");
    ChkIncCallGSM = nome(new QCheckBox(QStringLiteral("GSM"), FraIncCall), "ChkIncCallGSM");
    LblIncCallRingPSTN = Valore(FraIncCall, "LblIncCallRingPSTN");
    LblIncCallRingGSM = Valore(FraIncCall, "LblIncCallRingGSM");
    LstIncCallRingPSTN = Tendina(FraIncCall, "LstIncCallRingPSTN", {"2", "4", "8"});
    LstIncCallRingGSM = Tendina(FraIncCall, "LstIncCallRingGSM", {"2", "4", "8"});
    gi->addWidget(nome(new QLabel(QStringLiteral("Ring"), FraIncCall), "LblRing"), 0, 1);
    gi->addWidget(ChkIncCallPSTN, 1, 0);
    gi->addWidget(LblIncCallRingPSTN, 1, 1);
    gi->addWidget(LstIncCallRingPSTN, 1, 2);
    gi->addWidget(ChkIncCallGSM, 2, 0);
    gi->addWidget(LblIncCallRingGSM, 2, 1);
    gi->addWidget(LstIncCallRingGSM, 2, 2);

    g->addWidget(FraNet, 0, 0);
    g->addWidget(FraPinCode, 0, 1);
    g->addWidget(FraNetMode, 1, 0);
    g->addWidget(FraOutCallFirst, 1, 1);
    g->addWidget(FraDialMode, 2, 0);
    g->addWidget(FraToneCheck, 2, 1);
    g->addWidget(FraPabx, 3, 0, 1, 2);
    auto* rp = new QHBoxLayout;
    rp->addWidget(paese);
    rp->addWidget(LblNetCountry);
    rp->addWidget(LstNetCountry);
    rp->addWidget(attesa);
    rp->addWidget(LblDialWait);
    rp->addWidget(LstDialWait);
    rp->addStretch(1);
    g->addLayout(rp, 4, 0, 1, 2);
    g->addWidget(FraIncCall, 0, 2, 4, 1);
    g->setRowStretch(5, 1);
    g->setColumnStretch(3, 1);

    // These two lists have no empty choice: when the click leaves no item selected, the label
    // keeps the value it had.
    Lista(LblNetCountry, LstNetCountry, QString(), false);
    Lista(LblDialWait, LstDialWait, QString(), false);
    // For the rings "0" stands for nothing chosen. It is not among the items (2, 4, 8) and comes
    // in only through this empty text.
    Lista(LblIncCallRingPSTN, LstIncCallRingPSTN, QStringLiteral("0"), true);
    Lista(LblIncCallRingGSM, LstIncCallRingGSM, QStringLiteral("0"), true);
    // toggled also fires when code ticks the box, so the PIN frame follows a value set by the
    // program as well as a click. Pasq() is asked at each toggle, and without it the frame stays
    // hidden.
    connect(ChkNetGSM, &QCheckBox::toggled, this, [this](bool si) { FraPinCode->setVisible(Pasq() && si); });
    // clicked comes from the user's action and not from setChecked, so ticking the box from code
    // leaves the prefix alone. A click in either direction puts the prefix back to "0"; the combo
    // is enabled only while the box is ticked.
    connect(ChkPabxOn, &QCheckBox::clicked, this, [this] {
        CmbPabxPrefix->setCurrentIndex(0);
        CmbPabxPrefix->setEnabled(ChkPabxOn->isChecked());
    });
    // activated fires on a user's pick, not on setCurrentIndex, so code that sets the mode and
    // needs the same effects must call CmbNetMode_Click itself.
    connect(CmbNetMode, &QComboBox::activated, this, &FrmTelModemPask::CmbNetMode_Click);
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemPask::Pagina_Telefoni()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    FraTeleS = nome(new QGroupBox(p), "FraTeleS");
    // The first callback makes the caption of row i and keeps it in LabelTel as well as returning
    // it; the second handles the choice of a telephone. Index 0 is captioned as number 1.
    comunicatore::Righe_Numeri(
        this, LblTelSG, FraTeleS, 8, nullptr, 220, true,
        [this](QGroupBox* f, int i) {
            return LabelTel[size_t(i)] = nome(new QLabel(T(27) + QLatin1Char(' ') + QString::number(i + 1), f), Nome("LabelTel", i));
        },
        [this](int i) { LblTelSG_Click(i, true); });
    P3DNum_telef = nome(new QGroupBox(p), "P3DNum_telef");
    auto* gn = new QGridLayout(P3DNum_telef);
    Label30 = nome(new QLabel(P3DNum_telef), "Label30");
    TxtNum_tel = nome(new QLineEdit(P3DNum_telef), "TxtNum_tel");
    TxtNum_tel->setMaxLength(28);
    // Digits and commas only, up to 28 characters; an empty number is accepted.
    TxtNum_tel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), TxtNum_tel));
    gn->addWidget(Label30, 0, 0);
    gn->addWidget(TxtNum_tel, 0, 1);
    FraAlertMode = nome(new QGroupBox(P3DNum_telef), "FraAlertMode");
    auto* ga = new QVBoxLayout(FraAlertMode);
    const QString modi[] = {T(195), "IDP", "ADF", "S1400", "C200B", "C200B", "Modem", "Sms"};
    for (int k = 0; k < 8; ++k) {
        OptAlertMode[size_t(k)] = nome(new QRadioButton(modi[k], FraAlertMode), Nome("OptAlertMode", k));
        ga->addWidget(OptAlertMode[size_t(k)]);
        // When the mode changes, both the button going off and the one coming on emit toggled.
        // Testing `si` runs OptAlertMode_Click once, for the new mode, also when code sets the
        // button.
        connect(OptAlertMode[size_t(k)], &QRadioButton::toggled, this, [this, k](bool si) {
            if (si) OptAlertMode_Click(k);
        });
    }
    // Two entries bear the caption C200B, at 4 and 5, and only 5 is offered. The hidden button
    // keeps its place so that the later indexes do not shift: Modem stays 6 and Sms stays 7.
    OptAlertMode[4]->setVisible(false);
    ga->addStretch(1);
    FraSegnala = nome(new QGroupBox(P3DNum_telef), "FraSegnala");
    auto* ge = new QGridLayout(FraSegnala);
    for (int j = 0; j < 34; ++j) {
        ChkEventi[size_t(j)] = nome(new QCheckBox(Didascalia_Evento(j), FraSegnala), Nome("ChkEventi", j));
        // Boxes 29 to 33 have no caption, place in the grid or connection. They are still created
        // so that ChkEventi has no null entry and loops over its 34 positions can use each
        // pointer.
        if (j >= 29) {
            ChkEventi[size_t(j)]->setVisible(false);
            continue;
        }
        // Ten boxes to a column, filled downwards: box 23 lands in row 3 of column 2.
        ge->addWidget(ChkEventi[size_t(j)], j % 10, j / 10);
        connect(ChkEventi[size_t(j)], &QCheckBox::toggled, this, [this, j] { ChkEventi_Click(j); });
    }
    gn->addWidget(FraAlertMode, 1, 0);
    gn->addWidget(FraSegnala, 1, 1);
    P3DNum_telef->setVisible(false);
    ChkBackupTeleS = nome(new QCheckBox(Due(958, 91), p), "ChkBackupTeleS");
    FraCallBack = nome(new QGroupBox(T(938), p), "FraCallBack");
    auto* gc = new QVBoxLayout(FraCallBack);
    const QString tipo = T(1059) + QLatin1Char(' ') + T(269);
    const QString cb[] = {T(1060), tipo + QStringLiteral(" A"), tipo + QStringLiteral(" B")};
    for (int i = 0; i < 3; ++i) {
        OptCallBack[size_t(i)] = nome(new QRadioButton(cb[i], FraCallBack), Nome("OptCallBack", i));
        gc->addWidget(OptCallBack[size_t(i)]);
    }
    g->addWidget(FraTeleS, 0, 0);
    g->addWidget(ChkBackupTeleS, 1, 0);
    g->addWidget(FraCallBack, 2, 0);
    g->addWidget(P3DNum_telef, 0, 1, 3, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    // textChanged fires for setText too, not just for typing. intRigaSel must therefore already
    // name the new telephone when its number is put into TxtNum_tel; otherwise that number would
    // overwrite the label of the telephone shown before. The index must stay within 0 to 7.
    connect(TxtNum_tel, &QLineEdit::textChanged, this, [this](const QString& t) { LblTelSG[size_t(intRigaSel)]->setText(t); });
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemPask::Pagina_Risposta()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    g->addWidget(nome(new QLabel(QStringLiteral("Ritardo"), p), "LblLblDialDelay"), 0, 0);
    LblDialDelay = Valore(p, "LblDialDelay");
    // Both items are padded to four characters, blank at the end included, and the label receives
    // them in that form.
    LstDialDelay = Tendina(p, "LstDialDelay", {"  0 ", " 30 "});
    g->addWidget(LblDialDelay, 0, 1);
    g->addWidget(LstDialDelay, 0, 2);
    // Unlike the pairs of the network page, the frame is not kept in a member: it can be found
    // only by its object name or as parent of its buttons. `riga` is the grid row it takes, across
    // three columns.
    const auto gruppo = [&](const char* nf, const QString& titolo, std::array<QRadioButton*, 2>& o, const char* no,
                            const QString& a, const QString& b, int riga) {
        auto* f = nome(new QGroupBox(titolo, p), QLatin1String(nf));
        auto* l = new QHBoxLayout(f);
        for (int i = 0; i < 2; ++i) {
            o[size_t(i)] = nome(new QRadioButton(i == 0 ? a : b, f), Nome(no, i));
            l->addWidget(o[size_t(i)]);
        }
        g->addWidget(f, riga, 0, 1, 3);
    };
    gruppo("FraAnswerCheck", QString(), OptAnswerCheck, "OptAnswerCheck", QString(), QString(), 1);
    gruppo("FraCallByState", T(kTestoChiamataSubordinata), OptCallByState, "OptCallByState", T(kTestoAndSettori),
           T(kTestoOrSettori), 2);
    g->setRowStretch(3, 1);
    g->setColumnStretch(3, 1);
    Lista(LblDialDelay, LstDialDelay, QString(), false);
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemPask::Pagina_Test()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // Makes a frame with three uncaptioned, mutually exclusive buttons and returns it, because the
    // test call frame needs more controls added below them.
    const auto gruppo = [&](const char* nf, std::array<QRadioButton*, 3>& o, const char* no) {
        auto* f = nome(new QGroupBox(p), QLatin1String(nf));
        auto* l = new QVBoxLayout(f);
        for (int i = 0; i < 3; ++i) {
            o[size_t(i)] = nome(new QRadioButton(f), Nome(no, i));
            l->addWidget(o[size_t(i)]);
        }
        return f;
    };
    g->addWidget(gruppo("FraTestLine", OptTestLineMode, "OptTestLineMode"), 0, 0);
    auto* fraCall = gruppo("FraTestCall", OptTestCallMode, "OptTestCallMode");
    // Hidden but kept in the array, so the third button keeps index 2.
    OptTestCallMode[1]->setVisible(false);
    // The cast holds because gruppo gives its frame a QVBoxLayout; changing the layout type there
    // means changing it here.
    auto* lc = static_cast<QVBoxLayout*>(fraCall->layout());
    auto* riga = new QHBoxLayout;
    riga->addWidget(nome(new QLabel(fraCall), "LblLblTestCallLoop"));
    LblTestCallLoop = Valore(fraCall, "LblTestCallLoop");
    LstTestCallLoop = Tendina(fraCall, "LstTestCallLoop", {"1", "4", "8", "12", "24", "48", "72", "96", "120", "144", "168"});
    riga->addWidget(LblTestCallLoop);
    riga->addWidget(LstTestCallLoop);
    auto* ora = nome(new QLabel(fraCall), "LblLblTestCallHour");
    LblTestCallHour = Valore(fraCall, "LblTestCallHour");
    QStringList ore;
    // Hours are padded to two digits, 7 becoming "07". The empty text given to this list further
    // down is "00", so no choice reads the same as hour 0.
    for (int h = 0; h < 24; ++h) ore << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    LstTestCallHour = Tendina(fraCall, "LstTestCallHour", ore);
    // As with the dial wait, hiding the value label also keeps its list out of the user's reach.
    ora->setVisible(false);
    LblTestCallHour->setVisible(false);
    riga->addWidget(ora);
    riga->addWidget(LblTestCallHour);
    riga->addWidget(LstTestCallHour);
    riga->addStretch(1);
    lc->addLayout(riga);
    g->addWidget(fraCall, 0, 1);
    FraTestCallPhone = nome(new QGroupBox(p), "FraTestCallPhone");
    auto* gt = new QGridLayout(FraTestCallPhone);
    for (int i = 0; i < 8; ++i) {
        ChkTestCallPhone[size_t(i)] = nome(new QCheckBox(FraTestCallPhone), Nome("ChkTestCallPhone", i));
        gt->addWidget(ChkTestCallPhone[size_t(i)], i % 4, i / 4);
        // Allows one telephone at most, but also none. With box 2 ticked, a click on 5 leaves only
        // 5; a second click on 5 leaves no box ticked, which a radio group would not permit.
        // Clicks are not processed until booCaricato is set, and the flag is lowered during the
        // loop so that code testing it ignores these changes. It must be raised again at the end.
        connect(ChkTestCallPhone[size_t(i)], &QCheckBox::clicked, this, [this, i] {
            if (!booCaricato) return;
            booCaricato = false;
            for (int k = 0; k < 8; ++k)
                if (k != i) ChkTestCallPhone[size_t(k)]->setChecked(false);
            booCaricato = true;
        });
    }
    FraTestCallPhone->setVisible(false);
    g->addWidget(FraTestCallPhone, 1, 0, 1, 2);
    g->setRowStretch(2, 1);
    g->setColumnStretch(2, 1);
    // Only a user's click runs the slot; selecting a button with setChecked does not bring the
    // other controls into line.
    for (QRadioButton* o : OptTestCallMode) connect(o, &QRadioButton::clicked, this, &FrmTelModemPask::OptTestCallMode_Click);
    // "0" is not one of the items: it appears only when the click leaves nothing selected.
    Lista(LblTestCallLoop, LstTestCallLoop, QStringLiteral("0"), true);
    Lista(LblTestCallHour, LstTestCallHour, QStringLiteral("00"), true);
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemPask::Pagina_Protocolli()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // CmdTabelle and the other code table controls that this class does not declare are inherited
    // members; this page creates them, so base code can use them only after it has run.
    CmdTabelle = nome(new QPushButton(p), "CmdTabelle");
    FraProto = nome(new QGroupBox(p), "FraProto");
    auto* gp = new QVBoxLayout(FraProto);
    for (int i = 0; i < 2; ++i) {
        OptProto[size_t(i)] = nome(new QRadioButton(FraProto), Nome("OptProto", i));
        gp->addWidget(OptProto[size_t(i)]);
        connect(OptProto[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptProto_Click(i); });
    }
    FraProto->setVisible(false);
    FraSelCodice = nome(new QGroupBox(p), "FraSelCodice");
    auto* gsc = new QHBoxLayout(FraSelCodice);
    TxtSelCodice = nome(new QLineEdit(FraSelCodice), "TxtSelCodice");
    TxtSelCodice->setMaxLength(2);
    // installEventFilter does not take ownership, so the filter gets the line edit as parent and
    // is deleted with it. With the two-character limit a code looks like "12" or "1B".
    TxtSelCodice->installEventFilter(new FiltroCodice(TxtSelCodice));
    CmdConferma = nome(new QPushButton(FraSelCodice), "CmdConferma");
    gsc->addWidget(TxtSelCodice);
    gsc->addWidget(CmdConferma);
    FraSelCodice->setVisible(false);
    Grid2 = comunicatore::Griglia(p, QStringLiteral("Grid2"));
    Grid2->setVisible(false);
    SSTab2 = nome(new QTabWidget(p), "SSTab2");
    for (int i = 0; i < 7; ++i) {
        GridProto[size_t(i)] = comunicatore::Griglia(SSTab2, Nome("GridProto", i));
        SSTab2->addTab(GridProto[size_t(i)], QString());
        // Opens the code editor for the clicked row. Table 6 is for viewing only, and rows whose
        // first column is empty are skipped. The current code comes from column 2; a cell without
        // an item is edited as empty text.
        connect(GridProto[size_t(i)], &QTableWidget::cellClicked, this, [this, i](int r, int) {
            if (i == 6) return;
            const QTableWidgetItem* c = GridProto[size_t(i)]->item(r, 0);
            if (!c || c->text().isEmpty()) return;
            intRigaSel = i;
            const QTableWidgetItem* v = GridProto[size_t(i)]->item(r, 2);
            TxtProto->setText(v ? v->text() : QString());
            FraSelProto->setVisible(true);
            TxtProto->setFocus();
        });
        // The first click of a double click has already opened the editor, so this closes it
        // again.
        connect(GridProto[size_t(i)], &QTableWidget::cellDoubleClicked, this, [this] { FraSelProto->setVisible(false); });
    }
    SSTab2->setVisible(false);
    FraSelProto = nome(new QGroupBox(p), "FraSelProto");
    auto* gsp = new QHBoxLayout(FraSelProto);
    TxtProto = nome(new QLineEdit(FraSelProto), "TxtProto");
    TxtProto->setMaxLength(2);
    TxtProto->installEventFilter(new FiltroCodice(TxtProto));
    CmdProto = nome(new QPushButton(FraSelProto), "CmdProto");
    gsp->addWidget(TxtProto);
    gsp->addWidget(CmdProto);
    FraSelProto->setVisible(false);
    CmdChiudi = nome(new QPushButton(p), "CmdChiudi");
    CmdChiudi->setVisible(false);
    g->addWidget(CmdTabelle, 0, 0);
    g->addWidget(FraProto, 1, 0);
    g->addWidget(FraSelCodice, 2, 0);
    g->addWidget(FraSelProto, 3, 0);
    g->addWidget(CmdChiudi, 4, 0);
    g->addWidget(Grid2, 0, 1, 6, 1);
    g->addWidget(SSTab2, 0, 2, 6, 1);
    g->setRowStretch(5, 1);
    g->setColumnStretch(2, 1);
    connect(CmdTabelle, &QPushButton::clicked, this, &FrmTelModemPask::CmdTabelle_Click);
    // Opening and closing share one slot that takes no argument, so CmdTabelle_Click has to work
    // out which is meant from the state of the window.
    connect(CmdChiudi, &QPushButton::clicked, this, &FrmTelModemPask::CmdTabelle_Click);
    connect(CmdConferma, &QPushButton::clicked, this, &FrmTelModemPask::CmdConferma_Click);
    connect(CmdProto, &QPushButton::clicked, this, &FrmTelModemPask::CmdProto_Click);
    connect(Grid2, &QTableWidget::cellClicked, this, [this](int r, int) {
        // Rows 0 to 18 are the events that have a code here. The row is remembered in rigaCodice_
        // because the confirm button comes later and carries no row; the title shows the user
        // which event is being edited.
        if (r < 0 || r > 18) return;
        rigaCodice_ = r;
        FraSelCodice->setTitle(Nome_Evento(r));
        const QTableWidgetItem* v = Grid2->item(r, 1);
        TxtSelCodice->setText(v ? v->text() : QString());
        FraSelCodice->setVisible(true);
        TxtSelCodice->setFocus();
    });
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this] { FraSelCodice->setVisible(false); });
    // Connected after the seven tabs are added: the first addTab makes tab 0 current and emits
    // currentChanged, which would otherwise fill the zone grid while the page is still being
    // built. intProtocollo starts at 0, so it agrees with that tab. The editor is hidden first
    // because its code belongs to a row of the tab being left.
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int t) {
        FraSelProto->setVisible(false);
        intProtocollo = qint16(t);
        Riempi_GrigliaCodiciZona();
    });
    Dichiara_Modifica({FraSelCodice, FraSelProto});  // the code views' button, their close button and choice only show
    return p;
}

QWidget* FrmTelModemPask::Pagina_Sms()
{
    auto* p = new QWidget;
    auto* g = new QVBoxLayout(p);
    auto* box = nome(new QGroupBox(QStringLiteral("SMS"), p), "BoxSms");
    auto* gb = new QGridLayout(box);
    QFont fisso(QStringLiteral("Courier New"));
    // The hint makes Qt choose another fixed-pitch font where Courier New is not installed. List,
    // label and edit box share the font so that character positions line up between them.
    fisso.setStyleHint(QFont::Monospace);
    LstSms = nome(new QListWidget(box), "LstSms");
    TxtSms = nome(new QLineEdit(box), "TxtSms");
    // Caps typing at the fixed text length, so an SMS text entered here cannot outgrow it.
    TxtSms->setMaxLength(kLunghezzaSms);
    LblSms = nome(new QLabel(box), "LblSms");
    for (QWidget* w : std::initializer_list<QWidget*>{LstSms, TxtSms, LblSms}) w->setFont(fisso);
    CmdSmsOk = nome(new QPushButton(T(435), box), "CmdSmsOk");
    gb->addWidget(LstSms, 0, 0, 1, 3);
    gb->addWidget(LblSms, 1, 0, 1, 3);
    gb->addWidget(TxtSms, 2, 0, 1, 2);
    gb->addWidget(CmdSmsOk, 2, 2);
    g->addWidget(box);
    // currentRowChanged also fires for the keyboard, for rows set by code and, with row -1, when
    // the list is cleared, so LstSms_Click must cope with having no current row.
    connect(LstSms, &QListWidget::currentRowChanged, this, &FrmTelModemPask::LstSms_Click);
    connect(CmdSmsOk, &QPushButton::clicked, this, &FrmTelModemPask::CmdSmsOk_Click);
    Dichiara_Modifica({p});
    return p;
}

// A value label's pick list: a click on the label opens it, a double click closes it, a choice writes the
// item into the label (`vuoto` when nothing is chosen and `conVuoto`).
void FrmTelModemPask::Lista(EtichettaCliccabile* l, QListWidget* lst, const QString& vuoto, bool conVuoto)
{
    connect(l, &EtichettaCliccabile::clic, this, [this, l, lst] {
        // The loop list stays shut while test call mode 0 is chosen. The labels are compared at
        // click time, when the pages exist, and OptTestCallMode is read only for that one label. A
        // disabled label opens nothing either.
        if (l == LblTestCallLoop && OptTestCallMode[0]->isChecked()) return;
        if (!l->isEnabled()) return;
        lst->setVisible(true);
        lst->setFocus();
    });
    // With the list as context object, the connection ends when the list is destroyed.
    connect(l, &EtichettaCliccabile::doppioClic, lst, [lst] { lst->setVisible(false); });
    // An item that is current but no longer selected counts as no choice: a ring label then
    // becomes "0", while the country label keeps its old text. The list closes in both cases. Only
    // a mouse click on an item ends the choice; moving with the arrow keys changes neither label
    // nor list.
    connect(lst, &QListWidget::itemClicked, this, [l, lst, vuoto, conVuoto] {
        if (QListWidgetItem* i = lst->currentItem(); i && i->isSelected()) l->setText(i->text());
        else if (conVuoto) l->setText(vuoto);
        lst->setVisible(false);
    });
}

void FrmTelModemPask::Nascondi_Liste()
{
    // Takes the yellow mark off the eight telephones, whichever was chosen.
    for (auto* l : LblTelSG) Marca(l, false);
    // The pointers are used unchecked, so the network, answer and test pages must have been built
    // before this runs. A new pick list has to be added here too, or it stays open when the others
    // are closed.
    for (QListWidget* l : {LstTestCallLoop, LstTestCallHour, LstDialWait, LstNetCountry, LstDialDelay, LstIncCallRingPSTN, LstIncCallRingGSM})
        l->setVisible(false);
}

