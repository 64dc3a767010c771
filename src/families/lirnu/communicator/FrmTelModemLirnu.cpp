/*
 * Shows and edits the telephone communicator of one panel: dialler options, up to six numbers,
 * responder, line tests, protocol with its code tables, and channels with priorities. The working
 * copy is `c_`: DB_Modem fills it from storage, Mostra_Dati puts it on the widgets, many handlers
 * write straight back into it, and Salva collects the option buttons through Leggi_Controlli
 * before storing it. While `riempimento_` is set, handlers that feed `c_` must stay quiet.
 * Transfers run through the Inizio, Passi and Fine methods, which read `blocco_` to know whether a
 * page, one number or the code tables travel. The constructor needs the rights and the widgets in
 * place before the first load.
 */
#include "families/lirnu/communicator/FrmTelModemLirnu.h"

#include "families/lirnu/ConfigLirnu.h"
#include "families/lirnu/FinestraLirnu.h"

#include "codecs/StatoCodec.h"
#include "codecs/comm/lirnu/CodiciLirnu.h"
#include "codecs/comm/lirnu/ModemLirnu.h"
#include "codecs/comm/lirnu/TelefoniLirnu.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/Operatori.h"
#include "operators/Operazioni.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/Attese.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"
#include "storage/PresenzaLirnu.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmTelModemLirnu);

using namespace lirnu;

namespace {

// Handed to both Carica_Comando and Scarica_Comando, so the same figure applies to requests in the
// two directions.
constexpr int kSecondi = 35;
// Tabs of SSTab1.
constexpr int kTabCombinatore = 0, kTabTelefoni = 1, kTabRisponditore = 2, kTabTest = 3, kTabProtocollo = 4, kTabCanali = 5;

// The trimming matters beyond looks: CmdTabelle_Click compares the button's caption with T(375)
// and T(9), so captions have to be set through this function for the comparison to hold.
QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
bool Tuvio() { return Selezione().strTipoCentrale == QLatin1String("Tuvio"); }
// Any nonzero version note counts as the newer firmware. The answer decides which of two widget
// sets is on show, how long a number may be and how many protocols are offered.
bool Nuovo() { return StatoArchivi().intVersioneNota != 0; }
// Built with a count and a character, so the value 0 still gives an array of one byte and not an
// empty one. Values above 127 keep their bit pattern: bank 128 plus board 3 is 131 and travels as
// byte 0x83.
QByteArray Byte1(int b) { return QByteArray(1, char(b)); }

// Creates a child widget and gives it its object name. The text reaches only buttons, labels and
// group boxes; for other types, such as a list or a line edit, a text passed here is ignored.
template <typename W>
W* Crea(QWidget* padre, const QString& nome, const QString& testo = {})
{
    auto* w = new W(padre);
    w->setObjectName(nome);
    // The test has to be made at compile time: a QListWidget or QTableWidget has no setText, so an
    // ordinary `if` would not compile for those types.
    if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_base_of_v<QLabel, W>) w->setText(testo);
    if constexpr (std::is_same_v<W, QGroupBox>) w->setTitle(testo);
    return w;
}

// A label that stands in for a closed drop-down: it shows the current value, a click opens the
// list placed near it, and a double click closes that list again.
EtichettaCliccabile* Valore(QWidget* padre, const QString& nome)
{
    auto* l = Crea<EtichettaCliccabile>(padre, nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
    return l;
}

// Starts hidden and takes up room in its grid cell once Apri_Lista shows it; the height is capped
// so that a long list, such as 0 to 90, scrolls instead of stretching the page.
QListWidget* Lista(QWidget* padre, const QString& nome)
{
    auto* l = Crea<QListWidget>(padre, nome);
    l->setVisible(false);
    l->setMaximumHeight(150);
    return l;
}

// A frame of two options, the first the "on" one (text 317), the second "off" (318) unless given.
QGroupBox* Coppia(QWidget* padre, const QString& nome, const QString& titolo, QRadioButton*& si, const QString& nsi,
                  QRadioButton*& no, const QString& nno, int tsi = 317, int tno = 318)
{
    // The two buttons share this frame as parent, and Qt makes radio buttons under one parent
    // exclude each other, so no button group is needed. A frame that holds more than one pair
    // cannot rely on this; see the test page.
    auto* f = Crea<QGroupBox>(padre, nome, titolo);
    auto* l = new QHBoxLayout(f);
    si = Crea<QRadioButton>(f, nsi, T(tsi));
    no = Crea<QRadioButton>(f, nno, T(tno));
    l->addWidget(si);
    l->addWidget(no);
    return f;
}

QTableWidget* Griglia(QWidget* padre, const QString& nome, const QStringList& titoli)
{
    auto* g = Crea<QTableWidget>(padre, nome);
    g->setColumnCount(int(titoli.size()));
    g->setHorizontalHeaderLabels(titoli);
    g->verticalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// A table widget has no item in a cell until one is set, so the item is created on the first write
// and reused afterwards.
void Cella(QTableWidget* g, int r, int c, const QString& t)
{
    if (!g->item(r, c)) g->setItem(r, c, new QTableWidgetItem);
    g->item(r, c)->setText(t);
}

QString Andor(int testo) { return T(testo).toUpper() + QLatin1Char(' ') + T(326); }

}  // namespace

FrmTelModemLirnu::FrmTelModemLirnu() : FinestraProgrammazione(QStringLiteral("FrmTelModemLirnu"))
{
    const auto& sel = Selezione();
    // The version is read before the pages are built because they consult the version figures in
    // StatoArchivi while choosing which widgets to show and which characters a number may hold.
    Leggi_VersioneLirnu(sel.strCodiceImp);
    // The boards and keypad lines whose code tables travel.
    QString errore;
    // A failure here is logged and the window still opens. The count of expansion boards and the
    // presence of the two keypad lines are used later by Schede_Codici and by the progress steps.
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

    // The order of these tabs is a contract: it must match the kTab constants, the remembered page
    // (tab index plus one), the MnuProgModem menu entries and the section tables in Stampa_Pagina.
    SSTab1 = Crea<QTabWidget>(this, QStringLiteral("SSTab1"));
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
    // These four entries differ from the page's own transfer in that Trasferisci marks the block
    // before the common upload or download code starts.
    connect(MnuCaricaP, &QAction::triggered, this, [this] { Trasferisci(Blocco::Codici, false); });
    connect(MnuScaricaP, &QAction::triggered, this, [this] { Trasferisci(Blocco::Codici, true); });
    connect(MnuCaricaTel, &QAction::triggered, this, [this] { Trasferisci(Blocco::Telefono, false); });
    connect(MnuScaricaTel, &QAction::triggered, this, [this] { Trasferisci(Blocco::Telefono, true); });
    // Worked out each time the menu opens, since the answer depends on the tab on show at that
    // moment. The number transfer needs the telephone tab, where the highlighted number is the one
    // that travels; the code tables are refused for a Lirna; downloads also need the permission.
    connect(MnuTrasferimento, &QMenu::aboutToShow, this, [this] {
        const bool scarico = Scarica_Consentito();
        const bool tabelle = Selezione().strTipoCentrale != QLatin1String("Lirna");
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
    const bool installatore = Operatori().booInstallatore;
    // Must be set before DB_Modem runs, because the first fill calls Seleziona_Numero, which
    // limits the selection to this count. With 2, a selection of 5 becomes index 1. Salva checks
    // and stores the same count of numbers.
    intTotTelefoni = installatore ? 6 : 2;
    FraTeleG->setVisible(installatore);
    FraTrasmis->setEnabled(installatore);
    FraSegnala->setEnabled(installatore);
    if (!installatore) {
        // Pages 1 and 3 are about to be disabled for this operator, so a remembered page of that
        // kind moves to the telephone page, which stays open to everyone.
        if (intPagina() == 1 || intPagina() == 3) intPagina() = 2;
        SSTab1->setTabEnabled(kTabCombinatore, false);
        SSTab1->setTabEnabled(kTabRisponditore, false);
    }
    // This model gets neither the responder page nor the voice choices. MnuStampaPG_Click follows
    // the same line and leaves the responder section out of its printout.
    if (sel.strTipoCentrale == QLatin1String("Lirne")) {
        SSTab1->setTabEnabled(kTabRisponditore, false);
        OptVocale->setEnabled(false);
        FraVocale->setEnabled(false);
    }
    // Comes after the tabs, the menus and the rights, since the fill touches widgets on all the
    // pages and reads the limit on numbers.
    DB_Modem();
    resize(std::max(width(), 1040), std::max(height(), 640));
    // Connected last on purpose. A QTabWidget also signals a change when its first tab is added
    // and when the current tab is disabled; with the handler already attached, those signals would
    // overwrite the remembered page that Form_Activate is to restore.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int t) {
        // The code views close with the page; the view chosen stays for the printout.
        for (QWidget* w : std::initializer_list<QWidget*>{SSTab2, Grid2, FraSelProto, FraProto, CmdChiudi, FraSelCodice})
            w->setVisible(false);
        // The caption is the open or closed state that CmdTabelle_Click reads. Leaving the closing
        // word on it would make the next click close views that are already hidden.
        CmdTabelle->setText(T(375));
        intPagina() = qint16(t + 1);
        Display_Menu();
    });
}

// ---- pages

QWidget* FrmTelModemLirnu::Pagina_Combinatore()
{
    // Most choices on this page have no handler: Mostra_Dati sets them from the bits of `Abil` and
    // Leggi_Controlli rebuilds the bits at saving. The repeat time and the number of rings are
    // different and go into `c_` as soon as they are picked.
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    Label35 = Crea<QLabel>(p, QStringLiteral("Label35"), T(329));
    // A plain label and not a clickable one: the network is shown and cannot be changed here.
    // Mostra_Dati hides it on the newer firmware.
    LblReteT = Crea<QLabel>(p, QStringLiteral("LblReteT"));
    LblReteT->setFrameShape(QFrame::Panel);
    LblReteT->setFrameShadow(QFrame::Sunken);
    g->addWidget(Label35, 0, 0);
    g->addWidget(LblReteT, 0, 1);
    g->addWidget(Crea<QLabel>(p, QStringLiteral("Label36"), T(334)), 1, 0);
    LblTempoR = Valore(p, QStringLiteral("LblTempoR"));
    LstTempoR = Lista(p, QStringLiteral("LstTempoR"));
    g->addWidget(LblTempoR, 1, 1);
    g->addWidget(LstTempoR, 2, 1);
    g->addWidget(FraSelezione = Coppia(p, QStringLiteral("FraSelezione"), T(331), OptDTMF, QStringLiteral("OptDTMF"),
                                       OptDecadica, QStringLiteral("OptDecadica"), 333, 332), 3, 0);
    g->addWidget(FraControlloT = Coppia(p, QStringLiteral("FraControlloT"), T(330), OptCoAttivo, QStringLiteral("OptCoAttivo"),
                                        OptCoDisattivo, QStringLiteral("OptCoDisattivo")), 3, 1);
    g->addWidget(FraVocale = Coppia(p, QStringLiteral("FraVocale"), T(798), OptAttBlV[0], QStringLiteral("OptAttBlV_0"),
                                    OptAttBlV[1], QStringLiteral("OptAttBlV_1")), 4, 0);
    g->addWidget(FraNum = Coppia(p, QStringLiteral("FraNum"), T(799), OptAttBlN[0], QStringLiteral("OptAttBlN_0"),
                                 OptAttBlN[1], QStringLiteral("OptAttBlN_1")), 4, 1);
    g->addWidget(FraModem = Coppia(p, QStringLiteral("FraModem"), T(800), OptAttBlM[0], QStringLiteral("OptAttBlM_0"),
                                   OptAttBlM[1], QStringLiteral("OptAttBlM_1")), 5, 0);
    // Shares cell (5, 0) with FraModem, because both stand for bit 64 of `Abil`. Mostra_Dati shows
    // one or the other by firmware, so the two never overlap on screen.
    g->addWidget(fraSaltoSegr = Coppia(p, QStringLiteral("fraSaltoSegr"), T(118) + QLatin1Char(' ') + T(109), optSaltosegr[0],
                                       QStringLiteral("optSaltosegr_0"), optSaltosegr[1], QStringLiteral("optSaltosegr_1")), 5, 0);
    fraCommunicator = Crea<QGroupBox>(p, QStringLiteral("fraCommunicator"), QStringLiteral("Communicator"));
    auto* lc = new QHBoxLayout(fraCommunicator);
    lc->addWidget(optCommAND = Crea<QRadioButton>(fraCommunicator, QStringLiteral("optCommAND"), Andor(272)));
    lc->addWidget(optCommOR = Crea<QRadioButton>(fraCommunicator, QStringLiteral("optCommOR"), Andor(288)));
    g->addWidget(fraCommunicator, 5, 1);
    FraRisponditore = Coppia(p, QStringLiteral("FraRisponditore"), T(547), OptRingAt, QStringLiteral("OptRingAt"), OptRingDis,
                             QStringLiteral("OptRingDis"));
    // The cast holds because Coppia gives its frame a QHBoxLayout; changing the layout type there
    // would break this line.
    auto* lr = static_cast<QHBoxLayout*>(FraRisponditore->layout());
    lr->addWidget(Crea<QLabel>(FraRisponditore, QStringLiteral("Label6"), T(777)));
    lr->addWidget(LblSquilli = Valore(FraRisponditore, QStringLiteral("LblSquilli")));
    LstRisponditore = Lista(p, QStringLiteral("LstRisponditore"));
    g->addWidget(FraRisponditore, 6, 0, 1, 2);
    g->addWidget(LstRisponditore, 7, 1);
    // Shown only: what the panel's configuration said at connection; never saved.
    auto* tipi = new QGridLayout;
    const QString testi[] = {T(792), T(27), QStringLiteral("OFF ") + T(326) + QLatin1Char(' ') + T(1002)};
    for (int i = 0; i < 3; ++i) {
        chkTipoX[size_t(i)] = Crea<QCheckBox>(p, QStringLiteral("chkTipoX_%1").arg(i));
        chkTipoX[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        // A click flips a check box before this signal arrives, so Mostra_TipoX puts the stored
        // state back at once. The boxes thus look normal, not greyed, and still cannot be altered.
        connect(chkTipoX[size_t(i)], &QCheckBox::clicked, this, &FrmTelModemLirnu::Mostra_TipoX);
        lblTipoX[size_t(i)] = Crea<QLabel>(p, QStringLiteral("lblTipoX_%1").arg(i), testi[i]);
        lblTipoX[size_t(i)]->setBuddy(chkTipoX[size_t(i)]);
        tipi->addWidget(chkTipoX[size_t(i)], i, 0);
        tipi->addWidget(lblTipoX[size_t(i)], i, 1);
        const bool visibile = Tuvio() && StatoArchivi().intVersione12 == 1;
        chkTipoX[size_t(i)]->setVisible(visibile);
        lblTipoX[size_t(i)]->setVisible(visibile);
    }
    tipi->setColumnStretch(1, 1);
    g->addLayout(tipi, 0, 2, 3, 1);
    g->setRowStretch(8, 1);
    g->setColumnStretch(2, 1);

    // The list is filled anew at each click, from 0 to 90. The picked figure goes directly into
    // `TRit`, which Leggi_Controlli does not touch.
    connect(LblTempoR, &EtichettaCliccabile::clic, this, [this] {
        QStringList v;
        for (int i = 0; i <= 90; ++i) v << QString::number(i);
        Apri_Lista(LstTempoR, v);
    });
    connect(LblTempoR, &EtichettaCliccabile::doppioClic, LstTempoR, &QWidget::hide);
    connect(LstTempoR, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        c_.modem.TRit = i->text().toInt();
        LblTempoR->setText(i->text());
        LstTempoR->hide();
    });
    // With the responder off the click does nothing, so the ring count can be changed only while
    // it has a meaning. The choices run from 1 to 15; a 0 on the label comes from the responder
    // being off.
    connect(LblSquilli, &EtichettaCliccabile::clic, this, [this] {
        if (!OptRingAt->isChecked()) return;
        QStringList v;
        for (int i = 1; i <= 15; ++i) v << QString::number(i);
        Apri_Lista(LstRisponditore, v);
    });
    connect(LblSquilli, &EtichettaCliccabile::doppioClic, LstRisponditore, &QWidget::hide);
    connect(LstRisponditore, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        c_.modem.NumRing = i->text().toInt();
        LblSquilli->setText(i->text());
        LstRisponditore->hide();
    });
    // Switching off shows "0" but leaves `NumRing` alone, so switching on again brings the earlier
    // count back: 5 rings read "5", then "0", then "5". During a fill the handler stays out, as
    // Mostra_Dati writes the label itself.
    connect(OptRingDis, &QRadioButton::toggled, this, [this](bool si) {
        if (riempimento_) return;
        LblSquilli->setText(si ? QStringLiteral("0") : QString::number(c_.modem.NumRing));
        if (si) LstRisponditore->hide();
    });
    return p;
}

// The left frame lists six numbers and the right side edits the one picked, found through
// `intNumSel`. All the handlers on the right write to `c_.aNumTel[intNumSel]`, so the selection
// has to change through Seleziona_Numero, which refills them together.
QWidget* FrmTelModemLirnu::Pagina_Telefoni()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    FraTeleG = Crea<QGroupBox>(p, QStringLiteral("FraTeleG"), T(42));
    auto* lt = new QGridLayout(FraTeleG);
    for (int i = 0; i < 6; ++i) {
        lt->addWidget(Crea<QLabel>(FraTeleG, QStringLiteral("LblNumTel_%1").arg(i), QString::number(i + 1)), i, 0);
        LblTelSG[size_t(i)] = Valore(FraTeleG, QStringLiteral("LblTelSG_%1").arg(i));
        LblTelSG[size_t(i)]->setMinimumWidth(220);
        lt->addWidget(LblTelSG[size_t(i)], i, 1);
        // The index is captured by value; by reference it would be dead by the time a click
        // arrives.
        connect(LblTelSG[size_t(i)], &EtichettaCliccabile::clic, this, [this, i] { Seleziona_Numero(i); });
    }
    g->addWidget(FraTeleG, 0, 0, 3, 1);
    P3DNum_telef = Crea<QGroupBox>(p, QStringLiteral("P3DNum_telef"), T(463));
    auto* ln = new QVBoxLayout(P3DNum_telef);
    TxtNum_tel = Crea<QLineEdit>(P3DNum_telef, QStringLiteral("TxtNum_tel"));
    ln->addWidget(TxtNum_tel);
    g->addWidget(P3DNum_telef, 0, 1);
    FraTrasmis = Crea<QGroupBox>(p, QStringLiteral("FraTrasmis"), T(346));
    auto* lk = new QHBoxLayout(FraTrasmis);
    lk->addWidget(OptVocale = Crea<QRadioButton>(FraTrasmis, QStringLiteral("OptVocale"), T(195)));
    lk->addWidget(OptNumerico = Crea<QRadioButton>(FraTrasmis, QStringLiteral("OptNumerico"), T(349)));
    lk->addWidget(OptModem = Crea<QRadioButton>(FraTrasmis, QStringLiteral("OptModem"), T(350)));
    g->addWidget(FraTrasmis, 1, 1);
    FraSegnala = Crea<QGroupBox>(p, QStringLiteral("FraSegnala"), T(567));
    auto* ls = new QGridLayout(FraSegnala);
    static const char* const kNomi[] = {"ChkSabotaggio", "ChkFurto", "ChkIncendio", "ChkTecnologico", "ChkPanico",
                                        "ChkTelesoccorso", "ChkOnOff", "ChkGuasto", "ChkRapina"};
    static const int kTesti[] = {352, 353, 354, 355, 356, 357, 358, 359, 464};
    // `posto` counts the boxes placed, not the classes, so skipping class 5 leaves no hole in the
    // three columns. Class 6 gets place 5 (row 1, column 2) and class 8 gets place 7 (row 2,
    // column 1).
    for (int i = 0, posto = 0; i < kClassi; ++i) {
        ChkClasse[size_t(i)] = Crea<QCheckBox>(FraSegnala, QLatin1String(kNomi[i]), T(kTesti[i]));
        if (i != 5) {
            ls->addWidget(ChkClasse[size_t(i)], posto / 3, posto % 3);
            ++posto;
        }
        // The guard is what keeps a selection from becoming an edit: Seleziona_Numero sets these
        // boxes for the new number and each change fires this signal.
        connect(ChkClasse[size_t(i)], &QCheckBox::toggled, this, [this, i](bool si) {
            if (!riempimento_) c_.aNumTel[size_t(intNumSel)].Classi[size_t(i)] = si ? 1 : 0;
        });
    }
    // On the other models the box is merely hidden. The class value stays in the record and is
    // still loaded into the box.
    ChkClasse[kRapina]->setVisible(Tuvio());
    // Tele-assistance is no class the panel dials for: kept as stored, never shown.
    ChkClasse[5]->setVisible(false);
    ChkClasse[5]->setEnabled(false);
    g->addWidget(FraSegnala, 2, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);

    // Only the characters a panel dials; a number longer than the firmware's field is refused, not cut.
    const bool virgola = Tuvio() && StatoArchivi().intVersione12 == 1;
    TxtNum_tel->setValidator(new QRegularExpressionValidator(
        QRegularExpression(virgola ? QStringLiteral("[0-9,]*") : QStringLiteral("[0-9*#A-Ca-c]*")), TxtNum_tel));
    // textEdited fires for typing and not for setText, so neither the correction below nor the
    // refill in Seleziona_Numero comes back into this handler.
    connect(TxtNum_tel, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() > Massimo_CifreNumero(Nuovo())) {
            Suona_Beep(0);
            PMessaggi->setText(Leggi_Dizionario(413).trimmed() + QStringLiteral(" (%1)").arg(Massimo_CifreNumero(Nuovo())));
            // The label in the left frame holds the last accepted text, because each accepted
            // keystroke is copied to it. That makes it the value to fall back on when one
            // character too many is typed.
            TxtNum_tel->setText(LblTelSG[size_t(intNumSel)]->text());
            return;
        }
        LblTelSG[size_t(intNumSel)]->setText(t.toUpper());
        // An emptied box is stored as "FF" and not as an empty string. Letters are raised to
        // capitals here, since the validator lets "a" to "c" through.
        c_.aNumTel[size_t(intNumSel)].Numero = t.isEmpty() ? QStringLiteral("FF") : t.toUpper();
    });
    const auto tipo = [this](QRadioButton* o, int v) {
        // Changing the kind fires twice, once for the button going off and once for the one going
        // on. Acting on the latter alone writes the new kind once; the values 0, 1 and 2 match the
        // order of the `tipi` array in Seleziona_Numero.
        connect(o, &QRadioButton::toggled, this, [this, v](bool si) {
            if (si && !riempimento_) c_.aNumTel[size_t(intNumSel)].Protocollo = v;
        });
    };
    tipo(OptVocale, 0);
    tipo(OptNumerico, 1);
    tipo(OptModem, 2);
    return p;
}

// Holds two plain pairs without handlers, kept in bits 4 and 8 of `Abil`. Mostra_Dati sets them
// and Leggi_Controlli reads them back at saving.
QWidget* FrmTelModemLirnu::Pagina_Risponditore()
{
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    l->addWidget(FraCtrRisp = Coppia(p, QStringLiteral("FraCtrRisp"), T(365), OptAttControllo, QStringLiteral("OptAttControllo"),
                                     OptDisControllo, QStringLiteral("OptDisControllo")));
    l->addWidget(FraInst = Coppia(p, QStringLiteral("FraInst"), T(762), OptAtInst, QStringLiteral("OptAtInst"), OptDisInst,
                                  QStringLiteral("OptDisInst")));
    l->addStretch(1);
    return p;
}

// Carries the tests of both firmware generations at once. The older one has separate on/off and
// 24-hour pairs; the newer one has a single choice of four for the line and another for the call.
// Mostra_Dati hides the set that does not apply.
QWidget* FrmTelModemLirnu::Pagina_Test()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    FraTestLinea = Crea<QGroupBox>(p, QStringLiteral("FraTestLinea"), T(369));
    auto* l1 = new QGridLayout(FraTestLinea);
    // Several independent choices live inside one frame here. Without explicit groups Qt would
    // treat all the radio buttons of the frame as one choice, and picking the interval type would
    // switch off the on/off button.
    const auto gruppo = [](QWidget* padre, std::initializer_list<QRadioButton*> o) {
        auto* b = new QButtonGroup(padre);
        for (QRadioButton* r : o) b->addButton(r);
    };
    l1->addWidget(OptAttLinea = Crea<QRadioButton>(FraTestLinea, QStringLiteral("OptAttLinea"), T(317)), 0, 0);
    l1->addWidget(OptDisLinea = Crea<QRadioButton>(FraTestLinea, QStringLiteral("OptDisLinea"), T(318)), 0, 1);
    l1->addWidget(Opt24HLinea = Crea<QRadioButton>(FraTestLinea, QStringLiteral("Opt24HLinea"), T(371)), 1, 0);
    l1->addWidget(OptOnLinea = Crea<QRadioButton>(FraTestLinea, QStringLiteral("OptOnLinea"), T(372)), 1, 1);
    gruppo(FraTestLinea, {OptAttLinea, OptDisLinea});
    gruppo(FraTestLinea, {Opt24HLinea, OptOnLinea});
    fraNewCentrali = Crea<QGroupBox>(p, QStringLiteral("fraNewCentrali"), T(369));
    auto* l2 = new QGridLayout(fraNewCentrali);
    l2->addWidget(optDisattiva = Crea<QRadioButton>(fraNewCentrali, QStringLiteral("optDisattiva"), T(318)), 0, 0);
    l2->addWidget(opt24H = Crea<QRadioButton>(fraNewCentrali, QStringLiteral("opt24H"), T(371)), 0, 1);
    l2->addWidget(optORSett = Crea<QRadioButton>(fraNewCentrali, QStringLiteral("optORSett"), Andor(288)), 1, 0);
    l2->addWidget(optANDSett = Crea<QRadioButton>(fraNewCentrali, QStringLiteral("optANDSett"), Andor(272)), 1, 1);
    l2->addWidget(chkManomissione = Crea<QCheckBox>(fraNewCentrali, QStringLiteral("chkManomissione"),
                                                   T(401) + QLatin1Char(' ') + T(480)), 2, 0, 1, 2);
    FraTestChiamata = Crea<QGroupBox>(p, QStringLiteral("FraTestChiamata"), T(373));
    auto* l3 = new QGridLayout(FraTestChiamata);
    l3->addWidget(OptAttCiclico = Crea<QRadioButton>(FraTestChiamata, QStringLiteral("OptAttCiclico"), T(317)), 0, 0);
    l3->addWidget(OptDisCiclico = Crea<QRadioButton>(FraTestChiamata, QStringLiteral("OptDisCiclico"), T(318)), 0, 1);
    l3->addWidget(Opt24HCiclico = Crea<QRadioButton>(FraTestChiamata, QStringLiteral("Opt24HCiclico"), T(371)), 1, 0);
    l3->addWidget(OptOnCiclico = Crea<QRadioButton>(FraTestChiamata, QStringLiteral("OptOnCiclico"), T(372)), 1, 1);
    l3->addWidget(optDisattivaC = Crea<QRadioButton>(FraTestChiamata, QStringLiteral("optDisattivaC"), T(318)), 2, 0);
    l3->addWidget(opt24HC = Crea<QRadioButton>(FraTestChiamata, QStringLiteral("opt24HC"), T(371)), 2, 1);
    l3->addWidget(optORSettC = Crea<QRadioButton>(FraTestChiamata, QStringLiteral("optORSettC"), Andor(288)), 3, 0);
    l3->addWidget(optANDSettC = Crea<QRadioButton>(FraTestChiamata, QStringLiteral("optANDSettC"), Andor(272)), 3, 1);
    gruppo(FraTestChiamata, {OptAttCiclico, OptDisCiclico});
    gruppo(FraTestChiamata, {Opt24HCiclico, OptOnCiclico});
    gruppo(FraTestChiamata, {optDisattivaC, opt24HC, optORSettC, optANDSettC});
    l3->addWidget(Crea<QLabel>(FraTestChiamata, QStringLiteral("Label44"), T(374)), 4, 0);
    l3->addWidget(LblChiamata = Valore(FraTestChiamata, QStringLiteral("LblChiamata")), 4, 1);
    l3->addWidget(LstIntervallo = Lista(FraTestChiamata, QStringLiteral("LstIntervallo")), 5, 1);
    l3->addWidget(Crea<QLabel>(FraTestChiamata, QStringLiteral("Label4"), T(782)), 6, 0);
    l3->addWidget(LblOraSinc = Valore(FraTestChiamata, QStringLiteral("LblOraSinc")), 6, 1);
    l3->addWidget(LstOraSinc = Lista(FraTestChiamata, QStringLiteral("LstOraSinc")), 7, 1);
    g->addWidget(FraTestLinea, 0, 0);
    // Occupies the same cell as FraTestLinea; the firmware decides which of the two is visible.
    g->addWidget(fraNewCentrali, 0, 0);
    g->addWidget(FraTestChiamata, 1, 0);
    g->setRowStretch(2, 1);
    g->setColumnStretch(1, 1);

    // The interval is offered while the test call is on; choosing "off" clears it.
    const auto chiamataAttiva = [this] { return Nuovo() ? !optDisattivaC->isChecked() : OptAttCiclico->isChecked(); };
    // Each generation has its own way to say that the call is off, hence the helper. With the call
    // off the click is ignored and the list stays closed.
    connect(LblChiamata, &EtichettaCliccabile::clic, this, [this, chiamataAttiva] {
        if (!chiamataAttiva()) return;
        QStringList v;
        for (int i = 1; i <= 9; ++i) v << Testo_Intervallo(i);
        Apri_Lista(LstIntervallo, v);
    });
    connect(LblChiamata, &EtichettaCliccabile::doppioClic, LstIntervallo, &QWidget::hide);
    connect(LstIntervallo, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        // The list starts at interval 1, so the row needs one added: the first row stores 1 and
        // the ninth stores 9. The value 0 is not on offer and comes from switching the call off.
        c_.modem.RipChCicl = LstIntervallo->row(i) + 1;
        LblChiamata->setText(i->text());
        LstIntervallo->hide();
    });
    // Covers the "off" button of both generations, of which one is on show. The guard matters
    // during a fill, when setting "off" would otherwise wipe the interval just loaded into `c_`.
    for (QRadioButton* spento : {optDisattivaC, OptDisCiclico})
        connect(spento, &QRadioButton::toggled, this, [this](bool si) {
            if (!si || riempimento_) return;
            c_.modem.RipChCicl = 0;
            LblChiamata->setText(Testo_Intervallo(0));
        });
    connect(LblOraSinc, &EtichettaCliccabile::clic, this, [this] {
        QStringList v;
        // Hours are listed with two digits, "00" to "23", and read back as decimal, so "08" gives
        // 8. Mostra_Dati pads the stored hour in the same way.
        for (int h = 0; h < 24; ++h) v << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        Apri_Lista(LstOraSinc, v);
    });
    connect(LblOraSinc, &EtichettaCliccabile::doppioClic, LstOraSinc, &QWidget::hide);
    connect(LstOraSinc, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        c_.modem.OraChCicl = i->text().toInt();
        LblOraSinc->setText(i->text());
        LstOraSinc->hide();
    });
    return p;
}

// Combines the protocol choice with two code views opened by CmdTabelle: the general codes in
// Grid2 and the per-zone codes in SSTab2. Which views, columns and flags apply follows from the
// protocol, so a change of protocol goes through Regole_Protocollo.
QWidget* FrmTelModemLirnu::Pagina_Protocollo()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    g->addWidget(Crea<QLabel>(p, QStringLiteral("Label46"), T(378)), 0, 0);
    g->addWidget(LblProto = Valore(p, QStringLiteral("LblProto")), 0, 1);
    g->addWidget(LstProto = Lista(p, QStringLiteral("LstProto")), 1, 1);
    g->addWidget(chkParita = Crea<QCheckBox>(p, QStringLiteral("chkParita"), T(928)), 2, 0);
    g->addWidget(chkEsteso = Crea<QCheckBox>(p, QStringLiteral("chkEsteso"), T(929)), 2, 1);
    g->addWidget(CmdTabelle = Crea<QPushButton>(p, QStringLiteral("CmdTabelle"), T(375)), 3, 0);

    // The choice of the code view, then the general codes with their entry box.
    FraProto = Crea<QGroupBox>(p, QStringLiteral("FraProto"), T(381));
    auto* lf = new QHBoxLayout(FraProto);
    auto* vista = new QButtonGroup(FraProto);
    for (int i = 0; i < 2; ++i) {
        OptProto[size_t(i)] = Crea<QRadioButton>(FraProto, QStringLiteral("OptProto_%1").arg(i), T(i == 0 ? 761 : 82));
        vista->addButton(OptProto[size_t(i)], i);
        lf->addWidget(OptProto[size_t(i)]);
        // Listens to clicked and not toggled: CmdTabelle_Click clears these buttons by program,
        // and that must not open a view.
        connect(OptProto[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptProto_Click(i); });
    }
    FraProto->setVisible(false);
    g->addWidget(FraProto, 4, 0, 1, 2);
    // Made with three columns; the third, for the second bank, is hidden by
    // Imposta_GrigliaCodiciGenerali when the protocol has one bank.
    Grid2 = Griglia(p, QStringLiteral("Grid2"), {T(269), T(25), QString()});
    Grid2->horizontalHeader()->setStretchLastSection(false);
    Grid2->setVisible(false);
    g->addWidget(Grid2, 5, 0, 1, 2);
    FraSelCodice = Crea<QGroupBox>(p, QStringLiteral("FraSelCodice"));
    auto* ls = new QHBoxLayout(FraSelCodice);
    ls->addWidget(TxtSelCodice = Crea<QLineEdit>(FraSelCodice, QStringLiteral("TxtSelCodice")));
    ls->addWidget(CmdConferma = Crea<QPushButton>(FraSelCodice, QStringLiteral("CmdConferma"), Leggi_Dizionario(435)));
    FraSelCodice->setVisible(false);
    g->addWidget(FraSelCodice, 6, 0, 1, 2);

    // The per-zone codes: a tab for each zone class, their entry box and the closing button.
    SSTab2 = Crea<QTabWidget>(p, QStringLiteral("SSTab2"));
    // The position in this array is also the tab index, the index into GridProto and the value of
    // `intSchedaZone` given to Classe_DellaScheda. Reordering the captions alone would put zones
    // under the wrong heading; hiding tab 1 does not shift the others.
    static const int kSchede[kSchedeZone] = {353, 464, 356, 355, 354, 320};
    for (int t = 0; t < kSchedeZone; ++t) {
        GridProto[size_t(t)] = Griglia(SSTab2, QStringLiteral("GridProto_%1").arg(t), {});
        GridProto[size_t(t)]->horizontalHeader()->setStretchLastSection(false);
        SSTab2->addTab(GridProto[size_t(t)], T(kSchede[t]));
        connect(GridProto[size_t(t)], &QTableWidget::cellClicked, this, [this, t](int r, int c) { GridProto_Click(t, r, c); });
        connect(GridProto[size_t(t)], &QTableWidget::cellDoubleClicked, this, [this] { FraSelProto->setVisible(false); });
    }
    // The class only a Tuvio has.
    SSTab2->setTabVisible(1, Tuvio());
    SSTab2->setVisible(false);
    g->addWidget(SSTab2, 0, 2, 6, 1);
    auto* sotto = new QHBoxLayout;
    FraSelProto = Crea<QGroupBox>(p, QStringLiteral("FraSelProto"), T(25));
    auto* lp = new QHBoxLayout(FraSelProto);
    lp->addWidget(TxtProto = Crea<QLineEdit>(FraSelProto, QStringLiteral("TxtProto")));
    lp->addWidget(CmdProto = Crea<QPushButton>(FraSelProto, QStringLiteral("CmdProto"), Leggi_Dizionario(435)));
    FraSelProto->setVisible(false);
    sotto->addWidget(FraSelProto);
    sotto->addStretch(1);
    sotto->addWidget(CmdChiudi = Crea<QPushButton>(p, QStringLiteral("CmdChiudi"), T(9).toLower()));
    CmdChiudi->setVisible(false);
    g->addLayout(sotto, 6, 2);
    g->setRowStretch(5, 1);
    g->setColumnStretch(2, 1);
    // Two characters at most, and both boxes pass their keys through eventFilter, which knows the
    // characters the current protocol accepts.
    for (QLineEdit* box : {TxtSelCodice, TxtProto}) {
        box->setMaxLength(2);
        box->setMaximumWidth(60);
        box->installEventFilter(this);
    }

    connect(LblProto, &EtichettaCliccabile::clic, this, [this] {
        // While the general codes are on show the protocol cannot be changed, because the columns
        // and the texts of that grid were built for the present one.
        if (Grid2->isVisible()) return;
        // A Lirna has no C200B nor DGF; the newer protocols need the newer firmware.
        const bool lirna = Selezione().strTipoCentrale == QLatin1String("Lirna");
        QStringList v;
        // Older firmware offers protocols 0 to 3, newer 0 to 9. Since Lirna entries are left out
        // of the list, a row is not the protocol number; the pick handler has to convert it.
        for (int i = 0; i <= (Nuovo() ? 9 : 3); ++i)
            if (!lirna || (i != 3 && i != 9)) v << Nome_Protocollo(i, Nuovo());
        LblProto->setStyleSheet(QStringLiteral("background: yellow"));
        Apri_Lista(LstProto, v);
    });
    connect(LblProto, &EtichettaCliccabile::doppioClic, this, [this] {
        LblProto->setStyleSheet(QString());
        LstProto->hide();
    });
    connect(LstProto, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        const int riga = LstProto->row(i);
        const bool lirna = Selezione().strTipoCentrale == QLatin1String("Lirna");
        // Turns a list row back into a protocol number. On a Lirna protocol 3 is missing from the
        // list, so row 2 is still 2 but row 3 is 4 and row 7 is 8. Protocol 9 is left out at the
        // end and needs no further shift.
        c_.modem.Protocollo = riga + (lirna && riga >= 3 ? 1 : 0);
        LblProto->setText(i->text());
        // Runs before the flags are cleared because it decides whether they are visible for the
        // new protocol, and the clearing depends on that visibility.
        Regole_Protocollo();
        // A newly picked protocol starts without the flags of the one stored.
        if (chkParita->isVisibleTo(this)) {
            chkParita->setChecked(false);
            chkEsteso->setChecked(false);
        }
        LstProto->hide();
    });
    connect(CmdTabelle, &QPushButton::clicked, this, &FrmTelModemLirnu::CmdTabelle_Click);
    connect(CmdChiudi, &QPushButton::clicked, this, &FrmTelModemLirnu::CmdTabelle_Click);
    connect(Grid2, &QTableWidget::cellClicked, this, &FrmTelModemLirnu::Grid2_Click);
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this] { FraSelCodice->setVisible(false); });
    connect(CmdConferma, &QPushButton::clicked, this, &FrmTelModemLirnu::CmdConferma_Click);
    connect(TxtSelCodice, &QLineEdit::returnPressed, this, &FrmTelModemLirnu::CmdConferma_Click);
    connect(CmdProto, &QPushButton::clicked, this, &FrmTelModemLirnu::CmdProto_Click);
    connect(TxtProto, &QLineEdit::returnPressed, this, &FrmTelModemLirnu::CmdProto_Click);
    // The entry box belongs to a cell of the tab being left, so it is closed first. The new tab's
    // number must be stored before the two calls, which read it to find their grid.
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int t) {
        FraSelProto->setVisible(false);
        intSchedaZone = t;
        Imposta_GrigliaCodiciZona();
        Riempi_GrigliaCodiciZona();
    });
    return p;
}

// Two grids with different meanings for a row: in Grid1 a row is a channel and its cell picks an
// event class, in GrdPriori a row is a class and its cell picks a priority. Choices go straight
// into `c_`; Salva checks for a repeated class.
QWidget* FrmTelModemLirnu::Pagina_Canali()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    Grid1 = Griglia(p, QStringLiteral("Grid1"), {T(379), T(117)});
    GrdPriori = Griglia(p, QStringLiteral("GrdPriori"), {T(117), T(764)});
    LstEvento = Lista(p, QStringLiteral("LstEvento"));
    LstPriorita = Lista(p, QStringLiteral("LstPriorita"));
    g->addWidget(Grid1, 0, 0);
    g->addWidget(LstEvento, 1, 0);
    g->addWidget(GrdPriori, 0, 1);
    g->addWidget(LstPriorita, 1, 1);
    g->setRowStretch(0, 1);

    // Column 0 is a caption, so a click there opens nothing. The list keeps the order of
    // Testi_ClassiCanale, which lets the pick handler store the list row as the class code.
    connect(Grid1, &QTableWidget::cellClicked, this, [this](int, int colonna) {
        if (colonna != 1) return;
        QStringList v;
        for (int id : Testi_ClassiCanale(c_.tuvio)) v << T(id);
        Apri_Lista(LstEvento, v);
    });
    connect(Grid1, &QTableWidget::cellDoubleClicked, LstEvento, &QWidget::hide);
    connect(LstEvento, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        // The target is the grid's current row when the list is clicked, not a row remembered from
        // opening it. The bound check covers the case in which no cell is current.
        const int r = Grid1->currentRow();
        if (r < 0 || r >= c_.canali()) return;
        c_.modem.Canale[size_t(r)] = LstEvento->row(i);
        Cella(Grid1, r, 1, i->text());
        LstEvento->hide();
    });
    connect(GrdPriori, &QTableWidget::cellClicked, this, [this](int, int colonna) {
        if (colonna != 1) return;
        Apri_Lista(LstPriorita, {"0", "1", "2", "3", "4", "5", "6", "7"});
    });
    connect(GrdPriori, &QTableWidget::cellDoubleClicked, LstPriorita, &QWidget::hide);
    connect(LstPriorita, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        const int r = GrdPriori->currentRow();
        if (r < 0 || r >= c_.canali()) return;
        // The entries are "0" to "7" in order, so the row number is the priority itself.
        c_.modem.Priorita[size_t(r)] = LstPriorita->row(i);
        Cella(GrdPriori, r, 1, i->text());
    });
    return p;
}

// ---- showing

void FrmTelModemLirnu::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    const auto& s = Sessione();
    // Checked at each activation, since the line may have come or gone while another window was in
    // front.
    MnuTrasferimento->menuAction()->setEnabled(s.booInLinea && Sessione_Selezione());
    // The remembered page counts from 1 and may be out of range: 0 becomes the first tab and 9
    // becomes the last.
    const int tab = qBound(0, intPagina() - 1, SSTab1->count() - 1);
    if (tab != SSTab1->currentIndex() && SSTab1->isTabEnabled(tab)) {
        SSTab1->setCurrentIndex(tab);
        // Changing the tab fires currentChanged, whose handler stores the page and calls
        // Display_Menu, so going on here would do that work twice.
        return;
    }
    // Reached when the wanted tab is already current or is disabled. In the second case the
    // remembered page is brought into line with the tab really on show.
    intPagina() = qint16(SSTab1->currentIndex() + 1);
    Display_Menu();
}

// A menu entry for one of this window's own pages switches the tab without leaving the window; an
// entry whose tab is disabled is ignored. Everything else goes to the base class.
void FrmTelModemLirnu::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (matrice == QLatin1String("MnuProgModem") && indice >= 1 && indice <= SSTab1->count()) {
        if (SSTab1->currentIndex() != indice - 1 && SSTab1->isTabEnabled(indice - 1)) {
            intPagina() = qint16(indice);
            SSTab1->setCurrentIndex(indice - 1);
        }
        return;
    }
    FinestraProgrammazione::MenuImpianto_Click(matrice, indice);
}

void FrmTelModemLirnu::Image1_Click()
{
    // Resets the remembered page before the base class acts, so the next activation starts from
    // the first tab.
    intPagina() = 1;
    FinestraProgrammazione::Image1_Click();
}

// Brings the surroundings of the current tab up to date: the selected number or configuration
// boxes, the tick in the menu and the two transfer dates. It runs after tab changes, activations
// and uploads, and changes nothing in `c_`.
void FrmTelModemLirnu::Display_Menu()
{
    const int tab = SSTab1->currentIndex();
    if (tab == kTabTelefoni) Seleziona_Numero(intNumSel);
    if (tab == kTabCombinatore) Mostra_TipoX();
    // The menu entries are looked up by object name, from MnuProgModem_1 upwards; one that does
    // not exist is skipped. The ticks follow the tab, with entry number equal to tab index plus
    // one.
    for (int i = 1; i <= SSTab1->count(); ++i)
        if (QAction* v = findChild<QAction*>(QStringLiteral("MnuProgModem_%1").arg(i))) {
            v->setCheckable(true);
            v->setChecked(i == tab + 1);
        }
    // Telephone numbers and code tables have upload stamps of their own. The other four tabs share
    // `UpModem`, because they travel together in one communicator block.
    const QString su = tab == kTabTelefoni ? QStringLiteral("UpNumTel") : tab == kTabProtocollo ? QStringLiteral("UpCodici200B") : QStringLiteral("UpModem");
    const QString giu = Colonna_DataDown(objectName(), tab);
    try {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Impianti WHERE CodiceImp = ?"), {Selezione().strCodiceImp});
        // Gives an empty text both when the plant has no row and when the date was never set, so
        // the label is cleared and does not keep the stamp of another tab.
        const auto testo = [&](const QString& colonna) {
            if (rs.eof()) return QString();
            const QDateTime quando = rs.dateTime(colonna);
            return quando.isValid() ? Testo_Etichetta_Data(quando) : QString();
        };
        LblUCD->setText(testo(su));
        LblUSD->setText(testo(giu));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmTelModemLirnu.Display_Menu"), e);
    }
}

void FrmTelModemLirnu::DB_Modem()
{
    // Replaces the working copy with what is stored, so edits not yet saved are lost. Callers use
    // it after a successful save or upload, when storage is the newer side. On failure `c_` is
    // left as it was and the tabs are disabled.
    QString errore;
    const auto letto = Carica_ComunicatoreLirnu(Selezione().strCodiceImp, Tuvio(), Nuovo(), &errore);
    caricato_ = bool(letto);
    // A half-read programming is never shown, nor saved or sent over the stored one.
    Esito_Caricamento(caricato_);
    CmdSalva->setEnabled(caricato_ && Permesso(Diritto::Salva));
    if (!letto) {
        Scrivi_LogErrore(QStringLiteral("FrmTelModemLirnu.DB_Modem"), 0, errore);
        PMessaggi->setText(Leggi_Dizionario(393));
        SSTab1->setEnabled(false);
        return;
    }
    SSTab1->setEnabled(true);
    // Copied only after the whole programming has been read, which is what allows `caricato_` to
    // vouch for it when Salva asks.
    c_ = *letto;
    Mostra_Dati();
}

void FrmTelModemLirnu::Mostra_Dati()
{
    // Stays set for the whole fill. Setting a button or a box fires the same signals as an
    // operator's click, and the handlers would take the values half shown as edits.
    riempimento_ = true;
    const ModemRec& m = c_.modem;
    const bool nuovo = c_.nuovo;
    for (int k = 0; k < 6; ++k) {
        const NumTelRec& n = c_.aNumTel[size_t(k)];
        LblTelSG[size_t(k)]->setText(n.vuoto() ? QString() : n.Numero);
    }
    Label35->setVisible(!nuovo);
    LblReteT->setVisible(!nuovo);
    // Codes 0 to 3 index the table of names, which is not in numeric order of its text numbers:
    // code 1 shows text 214. Any other code leaves the label as it is.
    if (!nuovo && m.Rete >= 0 && m.Rete <= 3) {
        static const int kReti[] = {211, 214, 212, 213};
        LblReteT->setText(T(kReti[m.Rete]));
    }
    LblTempoR->setText(QString::number(m.TRit));
    // Checks the right button of a pair and lets exclusivity clear the other; unchecking alone
    // would not work, as Qt keeps one button of an exclusive set on. With `Abil` 5, bits 1 and 4
    // give DTMF dialling and active control, and the remaining pairs show their second button.
    const auto bit = [&](int b, QRadioButton* si, QRadioButton* no) { (m.Abil & b ? si : no)->setChecked(true); };
    bit(1, OptDTMF, OptDecadica);
    bit(2, OptCoAttivo, OptCoDisattivo);
    bit(4, OptAttControllo, OptDisControllo);
    bit(8, OptAtInst, OptDisInst);
    bit(16, OptAttBlV[0], OptAttBlV[1]);
    bit(32, OptAttBlN[0], OptAttBlN[1]);
    bit(64, OptAttBlM[0], OptAttBlM[1]);
    // Bit 64 is put on both pairs that share it. One of them is hidden just below, and
    // Leggi_Controlli later reads the one that matches the firmware.
    bit(64, optSaltosegr[0], optSaltosegr[1]);
    bit(128, optCommAND, optCommOR);
    FraModem->setVisible(!nuovo);
    fraSaltoSegr->setVisible(nuovo);
    fraCommunicator->setVisible(nuovo);
    (m.AbilRing ? OptRingAt : OptRingDis)->setChecked(true);
    LblSquilli->setText(m.AbilRing ? QString::number(m.NumRing) : QStringLiteral("0"));

    FraTestLinea->setVisible(!nuovo);
    fraNewCentrali->setVisible(nuovo);
    for (QRadioButton* o : {OptAttCiclico, OptDisCiclico, Opt24HCiclico, OptOnCiclico}) o->setVisible(!nuovo);
    for (QRadioButton* o : {optDisattivaC, opt24HC, optORSettC, optANDSettC}) o->setVisible(nuovo);
    if (nuovo) {
        // The newer firmware packs both tests in one number: bits 0 and 1 hold the line mode, bit
        // 2 the tamper check and bits 4 and 5 the call mode. With 38 the line mode is 2 (OR), the
        // tamper box is on and the call mode is 2 (OR). Masking with 3 keeps the index inside the
        // four entries.
        QRadioButton* linea[] = {optDisattiva, opt24H, optORSett, optANDSett};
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
    // A value without a text leaves the label unchanged; 0 is shown through the same function as
    // the intervals 1 to 9.
    if (!Testo_Intervallo(m.RipChCicl).isEmpty()) LblChiamata->setText(Testo_Intervallo(m.RipChCicl));
    LblOraSinc->setText(QStringLiteral("%1").arg(m.OraChCicl, 2, 10, QLatin1Char('0')));

    const QString nome = Nome_Protocollo(m.Protocollo, nuovo);
    if (!nome.isEmpty()) LblProto->setText(nome);
    // Besides enabling the button, this closes an open code view when the protocol just loaded has
    // no tables.
    Regole_Protocollo();
    // The loader shows the flags only where the firmware stores them.
    const bool bitProto = nuovo && m.Protocollo >= 4 && m.Protocollo <= 7;
    chkParita->setVisible(bitProto);
    chkEsteso->setVisible(bitProto);
    if (bitProto) {
        chkParita->setChecked(m.Parita);
        chkEsteso->setChecked(m.Esteso);
    }
    Riempi_Canali();
    // Repeats the selection with the freshly loaded record. That method restores `riempimento_` to
    // the value it found, so the flag is still set on return and is cleared just after.
    Seleziona_Numero(intNumSel);
    riempimento_ = false;
}

// The option buttons into the record, before a save.
void FrmTelModemLirnu::Leggi_Controlli()
{
    // Turns the option buttons into the packed fields, the reverse of Mostra_Dati. It must run
    // before storing, because most of these buttons have no handler that writes to `c_`.
    ModemRec& m = c_.modem;
    const bool nuovo = c_.nuovo;
    // Built from zero, so unticked options are dropped without extra work. DTMF (1), voice on (16)
    // and Communicator AND (128) on new firmware give 145.
    int abil = 0;
    // Asks whether pulse dialling is off instead of whether DTMF is on, so a pair with neither
    // button set counts as DTMF. `AbilRing` is decided in the same way.
    if (!OptDecadica->isChecked()) abil |= 1;
    if (OptCoAttivo->isChecked()) abil |= 2;
    if (OptAttControllo->isChecked()) abil |= 4;
    if (OptAtInst->isChecked()) abil |= 8;
    if (OptAttBlV[0]->isChecked()) abil |= 16;
    if (OptAttBlN[0]->isChecked()) abil |= 32;
    // Reads bit 64 from the pair that is on show for this firmware; the hidden pair may hold an
    // outdated choice, since the operator cannot reach it.
    if ((nuovo ? optSaltosegr[0] : OptAttBlM[0])->isChecked()) abil |= 64;
    if (nuovo && optCommAND->isChecked()) abil |= 128;
    m.Abil = abil;
    m.AbilRing = !OptRingDis->isChecked();
    if (nuovo) {
        // Numbers the modes as Mostra_Dati indexes its arrays, with 0 for off and also for no
        // button set. The call modes are the same numbers moved up four bits, so 2 becomes 32.
        const int linea = opt24H->isChecked() ? 1 : optORSett->isChecked() ? 2 : optANDSett->isChecked() ? 3 : 0;
        const int chiamata = opt24HC->isChecked() ? 16 : optORSettC->isChecked() ? 32 : optANDSettC->isChecked() ? 48 : 0;
        // The three parts use separate bits, so adding is the same as combining them: line OR (2),
        // tamper (4) and call OR (32) give 38.
        m.TestTelLin = linea + (chkManomissione->isChecked() ? 4 : 0) + chiamata;
    } else {
        m.AbiTest = OptAttLinea->isChecked();
        m.TipoTest = OptOnLinea->isChecked();
        m.TipoChCicl = OptOnCiclico->isChecked();
    }
    m.Parita = chkParita->isChecked();
    m.Esteso = chkEsteso->isChecked();
}

// Makes one number current and loads its text, kind and classes into the editing side. Nothing is
// lost by moving away, because edits reach the record as they are made.
void FrmTelModemLirnu::Seleziona_Numero(int i)
{
    // The index is limited to the numbers this operator may use, so clicking beyond them or a
    // remembered index that is too high lands on the last permitted one.
    intNumSel = qBound(0, i, intTotTelefoni - 1);
    // The old flag is kept and restored because the method is also called from inside Mostra_Dati.
    // Clearing it outright would let the handlers act during the rest of that fill.
    const bool prima = riempimento_;
    riempimento_ = true;
    for (int k = 0; k < 6; ++k) LblTelSG[size_t(k)]->setStyleSheet(k == intNumSel ? QStringLiteral("background: yellow") : QString());
    const NumTelRec& n = c_.aNumTel[size_t(intNumSel)];
    TxtNum_tel->setText(n.vuoto() ? QString() : n.Numero.trimmed());
    QRadioButton* tipi[] = {OptVocale, OptNumerico, OptModem};
    if (n.Protocollo >= 0 && n.Protocollo <= 2) tipi[n.Protocollo]->setChecked(true);
    for (int k = 0; k < kClassi; ++k) ChkClasse[size_t(k)]->setChecked(n.Classi[size_t(k)] != 0);
    P3DNum_telef->setTitle(T(463) + QLatin1Char(' ') + QString::number(intNumSel + 1));
    riempimento_ = prima;
}

// Emptied before filling, so the rows correspond exactly to `voci`. The pick handlers depend on
// that, as several of them store the row number and not the text.
void FrmTelModemLirnu::Apri_Lista(QListWidget* lista, const QStringList& voci)
{
    lista->clear();
    lista->addItems(voci);
    lista->setVisible(true);
}

void FrmTelModemLirnu::Nascondi_Liste()
{
    for (QListWidget* l : {LstEvento, LstPriorita, LstIntervallo, LstOraSinc, LstProto, LstTempoR, LstRisponditore}) l->hide();
}

// ---- code tables

void FrmTelModemLirnu::CmdTabelle_Click()
{
    // One handler opens and closes the tables, using the button's own caption as state: T(375)
    // means closed, T(9) in lower case means open. The button inside the zone view calls it too
    // and so ends in the closing branch.
    if (CmdTabelle->text() == T(375)) {
        CmdTabelle->setText(T(9).toLower());
        for (QRadioButton* o : OptProto) {
            // An exclusive group refuses to leave its checked button unchecked, so exclusivity is
            // lifted for a moment. The operator then starts with no view chosen.
            o->group()->setExclusive(false);
            o->setChecked(false);
            o->group()->setExclusive(true);
        }
        FraProto->setVisible(true);
    } else if (CmdTabelle->text() == T(9).toLower()) {
        CmdTabelle->setText(T(375));
        for (QWidget* w : std::initializer_list<QWidget*>{Grid2, FraSelCodice, FraProto, SSTab2, CmdChiudi, FraSelProto})
            w->setVisible(false);
        // No code view is chosen any more. The value is 1 for the general codes and 2 for the zone
        // codes; printing and Riempi_VistaCodici depend on it.
        intVistaCodici = 0;
    }
    // Common to opening and closing: the protocol list and its yellow marking go away, so a pick
    // cannot change the protocol under the tables.
    LstProto->clear();
    LstProto->hide();
    LblProto->setStyleSheet(QString());
}

// What follows from the protocol: the code tables and the flags of 141910..231840.
void FrmTelModemLirnu::Regole_Protocollo()
{
    // Expects the new protocol to be in `c_` already. It adjusts the widgets and leaves the stored
    // values alone.
    const int p = c_.modem.Protocollo;
    CmdTabelle->setEnabled(Tabelle_Applicabili(c_.tuvio, p));
    const bool bit = (c_.tuvio || c_.nuovo) && p >= 4 && p <= 7;
    chkParita->setVisible(bit);
    chkEsteso->setVisible(bit);
    // At this point the caption says the tables are open, so the call takes the closing branch.
    // Without it, grids would stay on screen for a protocol that does not use them.
    if (CmdTabelle->text() != T(375) && !CmdTabelle->isEnabled()) CmdTabelle_Click();
}

// Opens the view chosen: index 0 the general codes, any other the zone codes. Each branch sets up
// the columns before filling, because the fill writes as many cells as the protocol has banks.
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
    // If another tab was current, going back to tab 0 would fire currentChanged and fill the grid;
    // if tab 0 was current already, nothing would fire. Blocking the signal and filling by hand
    // gives one fill in both cases.
    const QSignalBlocker fermo(SSTab2);
    SSTab2->setCurrentIndex(0);
    Imposta_GrigliaCodiciZona();
    Riempi_GrigliaCodiciZona();
}

namespace {

// Widths in twips as the layouts give them; a width of 1 hides the column.
void Colonne(QTableWidget* g, const QStringList& titoli, std::initializer_list<int> twips)
{
    g->setColumnCount(int(titoli.size()));
    g->setHorizontalHeaderLabels(titoli);
    int c = 0, larghezza = 0;
    for (int w : twips) {
        g->setColumnHidden(c, w <= 1);
        // Fifteen twips make one pixel at 96 dots per inch, so 2750 becomes 183 pixels. The
        // header's own width wins when the caption needs more room.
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
    // One row stays even when there is nothing to list. That blank row is harmless to edit
    // handling because GridProto_Click refuses a row with an empty first cell.
    g->setRowCount(1);
    for (int c = 0; c < g->columnCount(); ++c) Cella(g, 0, c, QString());
    for (int r = 0; r < righe.size(); ++r) {
        // Row 0 exists already and is reused, so the table grows by one from the second text on.
        if (r > 0) g->setRowCount(r + 1);
        const QStringList celle = righe[r].split(QLatin1Char('\t'));
        for (int c = 0; c < celle.size(); ++c) Cella(g, r, c, celle[c]);
    }
}

// The leading space lets the name be appended directly to a title. Bank 1 uses text 124 and any
// other value the text of the second bank.
QString Banco(int banco) { return QLatin1Char(' ') + T(banco == 1 ? 124 : 179); }

}  // namespace

void FrmTelModemLirnu::Imposta_GrigliaCodiciGenerali()
{
    // With a single bank the second column is headed simply as the code and the third gets width
    // 1, which Colonne takes as hidden.
    const bool due = Due_Banchi(c_.tuvio, c_.modem.Protocollo);
    Colonne(Grid2, {T(269), due ? Banco(1) : T(25), Banco(2)}, {2750, 650, due ? 650 : 1});
    for (int c = 1; c <= 2; ++c) Grid2->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
}

void FrmTelModemLirnu::Riempi_GrigliaCodiciGenerali()
{
    // Rows follow the index of the general code without gaps, so a row number can be used directly
    // on `Cesa` and `CesaF`, as CmdConferma_Click does.
    const bool due = Due_Banchi(c_.tuvio, c_.modem.Protocollo);
    const int p = c_.modem.Protocollo;
    QStringList righe;
    for (int i = 0; i < kCodiciGenerali; ++i) {
        QString riga = Nome_CodiceGenerale(i, c_.tuvio) + QLatin1Char('\t') + Testo_CodiceTabella(c_.modem.Cesa[size_t(i)], c_.tuvio, p);
        if (due) riga += QLatin1Char('\t') + Testo_CodiceTabella(c_.modem.CesaF[size_t(i)], c_.tuvio, p);
        righe << riga;
    }
    Righe(Grid2, righe);
    // Alignment belongs to the items, so it is set after the rows exist. With one bank, cells of
    // the hidden column may have no item, hence the test.
    for (int r = 0; r < Grid2->rowCount(); ++r)
        for (int c = 1; c < Grid2->columnCount(); ++c)
            if (Grid2->item(r, c)) Grid2->item(r, c)->setTextAlignment(Qt::AlignCenter);
}

void FrmTelModemLirnu::Imposta_GrigliaCodiciZona()
{
    const bool due = Due_Banchi(c_.tuvio, c_.modem.Protocollo);
    QTableWidget* g = GridProto[size_t(intSchedaZone)];
    const QString codice = due ? Banco(1) : T(25);
    // The page of all zones has an extra column for the class, which moves the codes one place to
    // the right. The class pages keep the code in column 2 and the second bank in column 3, the
    // numbers GridProto_Click counts on.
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
    // Zones that are absent or of another class are skipped, so a grid row is not an index into
    // `aZoneCodici`. The label in the first cell is the link back to the zone.
    for (const ZonaCodiceRec& z : c_.aZoneCodici) {
        if (!z.Presente || !Classe_DellaScheda(intSchedaZone, z.TipoIngresso, c_.tuvio)) continue;
        QString riga = Etichetta_ZonaLirnu(z.Indirizzo, qint16(z.Zona.toInt()));
        if (intSchedaZone == kSchedaTutte) riga += QLatin1Char('\t') + Nome_ClasseZona(z.TipoIngresso, c_.tuvio);
        // Padded or cut to exactly 16 characters, so a longer description is shown shortened while
        // the record keeps it whole.
        riga += QLatin1Char('\t') + z.Descrizione.leftJustified(16, QLatin1Char(' '), true);
        riga += QLatin1Char('\t') + Testo_CodiceTabella(z.Codici, c_.tuvio, p);
        if (due) riga += QLatin1Char('\t') + Testo_CodiceTabella(z.Codici1, c_.tuvio, p);
        righe << riga;
    }
    Righe(GridProto[size_t(intSchedaZone)], righe);
}

// Refills the view last chosen after the working copy has been reloaded; with no view chosen it
// does nothing.
void FrmTelModemLirnu::Riempi_VistaCodici()
{
    if (intVistaCodici == 1) Riempi_GrigliaCodiciGenerali();
    if (intVistaCodici == 2) Riempi_GrigliaCodiciZona();
}

void FrmTelModemLirnu::Grid2_Click(int riga, int colonna)
{
    // The bank number is also the column number in this grid. A click on the name in column 0
    // therefore edits the first bank, and a model other than Tuvio stays on column 1.
    bancoSel_ = c_.tuvio && colonna == 2 ? 2 : 1;
    intRigaSel = riga;
    QString titolo = Grid2->item(riga, 0)->text().trimmed();
    if (c_.tuvio && c_.modem.Protocollo != 3) titolo += Banco(bancoSel_);
    FraSelCodice->setTitle(titolo);
    FraSelCodice->setVisible(true);
    // Moves the current cell to the code that will be edited, so the highlight is right even when
    // the name was clicked.
    Grid2->setCurrentCell(riga, bancoSel_);
    TxtSelCodice->setText(Grid2->item(riga, bancoSel_)->text());
    TxtSelCodice->setFocus();
}

void FrmTelModemLirnu::CmdConferma_Click()
{
    // Confirming is refused unless a row and a bank have been chosen. The bound also keeps the row
    // inside the arrays of general codes.
    if (intRigaSel < 0 || intRigaSel >= kCodiciGenerali || bancoSel_ < 1) return;
    const int p = c_.modem.Protocollo;
    const QString testo = TxtSelCodice->text();
    const int valore = Valore_CodiceDigitato(testo, c_.tuvio, p);
    (bancoSel_ == 2 ? c_.modem.CesaF : c_.modem.Cesa)[size_t(intRigaSel)] = valore;
    // The text put in the grid is the one worked out from the typed text and its value, which need
    // not be what the operator typed.
    const QString mostrato = Testo_CodiceConfermato(testo, valore, c_.tuvio, p, true);
    Cella(Grid2, intRigaSel, bancoSel_, mostrato);
    // Typed while the general codes are the view chosen, a code passes on to the zones of its classes.
    if (!OptProto[0]->isChecked()) return;
    const std::vector<int> classi = Classi_Seminate(intRigaSel, c_.tuvio);
    // The value passed to the zones is read again from the text now shown, so they receive what
    // the grid displays.
    const int seme = Valore_CodiceDigitato(mostrato, c_.tuvio, p);
    // Overwrites the code of the same bank in all present zones of those classes, including codes
    // typed for single zones before. The change is made in `c_` and reaches storage with Salva.
    for (ZonaCodiceRec& z : c_.aZoneCodici)
        if (z.Presente && std::find(classi.begin(), classi.end(), z.TipoIngresso) != classi.end())
            (bancoSel_ == 2 ? z.Codici1 : z.Codici) = seme;
}

void FrmTelModemLirnu::GridProto_Click(int indice, int riga, int colonna)
{
    if (indice == kSchedaTutte) return;  // the page of every zone only shows
    QTableWidget* g = GridProto[size_t(indice)];
    // Chooses the column to edit wherever in the row the click falls: column 3 for the second bank
    // on a Tuvio, otherwise column 2. A click on the zone label thus edits the first code.
    colonnaSel_ = c_.tuvio && colonna == 3 ? 3 : 2;
    // Refuses the blank row that Righe leaves in an empty grid, which has no zone behind it.
    if (!g->item(riga, 0) || g->item(riga, 0)->text().isEmpty()) return;
    // Holds the tab number here and not a row; CmdProto_Click uses it to find the grid and takes
    // the row from that grid's current cell, set just below.
    intRigaSel = indice;
    FraSelProto->setVisible(true);
    g->setCurrentCell(riga, colonnaSel_);
    TxtProto->setText(g->item(riga, colonnaSel_)->text());
    TxtProto->setFocus();
}

void FrmTelModemLirnu::CmdProto_Click()
{
    // The limit is the page of all zones, which is for reading only, so the tab numbers below it
    // are accepted.
    if (intRigaSel < 0 || intRigaSel >= kSchedaTutte || colonnaSel_ < 2) return;
    QTableWidget* g = GridProto[size_t(intRigaSel)];
    const int riga = g->currentRow();
    if (riga < 0 || !g->item(riga, 0)) return;
    const int p = c_.modem.Protocollo;
    const QString testo = TxtProto->text().toUpper();
    const int valore = Valore_CodiceDigitato(testo, c_.tuvio, p);
    // Goes from the label back to the record, because the grid lists a selection of the zones and
    // its row number says nothing about their position.
    const int zona = Zona_DellaEtichetta(c_.aZoneCodici, g->item(riga, 0)->text());
    // If the label matches no zone, the text appears in the cell but nothing enters `c_`, so a
    // later refill removes it.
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
        // Only printable single characters are judged. Enter, Tab and the arrow keys pass, which
        // keeps returnPressed working for both boxes. Returning true swallows a refused key before
        // the box sees it.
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
    // The same count sizes both grids, since there are as many priorities on show as channels.
    const int n = c_.canali();
    Grid1->setRowCount(n);
    GrdPriori->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const int codice = c_.modem.Canale[size_t(r)];
        Cella(Grid1, r, 0, QString::number(r + 1));
        // A code outside the known classes is shown as its number, so an unusual stored value
        // stays visible and causes no access beyond the list.
        Cella(Grid1, r, 1, codice >= 0 && codice < int(classi.size()) ? T(classi[size_t(codice)]) : QString::number(codice));
        Cella(GrdPriori, r, 0, T(classi[size_t(r)]));
        Cella(GrdPriori, r, 1, QString::number(c_.modem.Priorita[size_t(r)]));
    }
}

// Writes the three configuration figures to their boxes, ticking those equal to 1. It serves both
// to show them and to undo a click on them.
void FrmTelModemLirnu::Mostra_TipoX()
{
    const auto& c = StatoConfigLirnu();
    const qint16 tipi[] = {c.intTipoX0, c.intTipoX1, c.intTipoX2};
    for (int i = 0; i < 3; ++i) chkTipoX[size_t(i)]->setChecked(tipi[i] == 1);
}

// ---- printouts

// The section of page `pagina` (1..6), read from the saved programming.
void FrmTelModemLirnu::Stampa_Pagina(platform::printer::PrintDocument& doc, int pagina) const
{
    using Sezione = void (*)(stampe::Documento&, stampe::Database&);
    // The protocol entry is null because its function takes two further arguments, the code view
    // and the zone tab. Page 5 is therefore branched off below and must never be called through
    // this table.
    static const Sezione kSezioni[] = {stampe::StampaModemLirnu, stampe::StampaTel, stampe::StampaVocaleLirnu, stampe::StampaTest,
                                       nullptr, stampe::StampaCanaliLirnu};
    static const char* const kNomi[] = {"StampaModemLirnu", "StampaTel", "StampaVocaleLirnu", "StampaTest", "StampaProtoLirnu",
                                        "StampaCanaliLirnu"};
    if (pagina < 1 || pagina > 6) return;
    const int vista = intVistaCodici, scheda = intSchedaZone;
    stampe::Con_Impianto(doc, QLatin1String(kNomi[pagina - 1]), [&](stampe::Database& db) {
        if (pagina == 5) stampe::StampaProtoLirnu(doc, db, vista, scheda);
        else kSezioni[pagina - 1](doc, db);
    });
}

void FrmTelModemLirnu::MnuStampaP_Click()
{
    // Fixed before printing starts, so the title and the section belong to the same page even if
    // the remembered page changes meanwhile.
    const int pagina = intPagina();
    registro::Esegui_Stampa(this, QStringLiteral("FrmTelModemLirnu.MnuStampaP_Click"), [this, pagina] {
        std::vector<platform::printer::PrintDocument> documenti;
        documenti.push_back(stampe::Nuovo_Report(SSTab1->tabText(pagina - 1), windowTitle()));
        Stampa_Pagina(documenti.front(), pagina);
        return documenti;
    });
}

void FrmTelModemLirnu::MnuStampaPG_Click()
{
    registro::Esegui_Stampa(this, QStringLiteral("FrmTelModemLirnu.MnuStampaPG_Click"), [this] {
        std::vector<platform::printer::PrintDocument> documenti;
        documenti.push_back(stampe::Nuovo_Report(SSTab1->tabText(0), windowTitle()));
        auto& doc = documenti.front();
        // The responder page is only on the models that have one to print.
        const QString& modello = Selezione().strTipoCentrale;
        const bool vocale = modello == QLatin1String("Lirni") || modello == QLatin1String("Tuvio");
        for (int pagina = 1; pagina <= 6; ++pagina) {
            if (pagina == 3 && !vocale) continue;
            // The first page already has its heading from Nuovo_Report; the later sections add
            // theirs to the same document.
            if (pagina > 1) stampe::StampaTitolo(doc, SSTab1->tabText(pagina - 1));
            Stampa_Pagina(doc, pagina);
        }
        return documenti;
    });
}

// ---- saving

void FrmTelModemLirnu::Salva()
{
    // Without a complete load there is nothing sound to store, and saving could overwrite good
    // data with an empty record. The order below is check, collect, store and reload; each refusal
    // leaves the edits on screen.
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
        // The page is set as well as the tab, and the operator is taken to the channels, where the
        // repeated class can be corrected.
        intPagina() = 6;
        SSTab1->setCurrentIndex(kTabCanali);
        return;
    }
    // Checks only the numbers this operator can edit, the same count that is passed to the save.
    // An empty number is allowed.
    for (int k = 0; k < intTotTelefoni; ++k) {
        const NumTelRec& n = c_.aNumTel[size_t(k)];
        if (!n.vuoto() && !Numero_Valido(n.Numero, c_.nuovo, Tuvio() && StatoArchivi().intVersione12 == 1)) {
            Suona_Beep(2);
            PMessaggi->setText(Leggi_Dizionario(413).trimmed() + QStringLiteral(" (%1)").arg(Massimo_CifreNumero(c_.nuovo)));
            intPagina() = 2;
            SSTab1->setCurrentIndex(kTabTelefoni);
            Seleziona_Numero(k);
            return;
        }
    }
    Leggi_Controlli();
    QString errore;
    bool salvato = false;
    {
        // The guard lives in its own block, so it is released before the result is handled and
        // messages appear.
        const TrasferimentoFinestra occupato(this);
        salvato = Salva_ComunicatoreLirnu(Selezione().strCodiceImp, c_, intTotTelefoni, &errore);
    }
    if (!salvato) {
        // Nothing is stored: the window keeps the operator's edits.
        Scrivi_LogErrore(QStringLiteral("FrmTelModemLirnu.CmdSalva_Click"), 0, errore);
        Suona_Beep(2);
        PMessaggi->setText(Leggi_Dizionario(862));
        return;
    }
    MemOperazione(74, 350, 1, Selezione().strIdCliente);
    Suona_Beep(0);
    // Reads back what was stored, so the window continues from the saved state and not from its
    // own copy. The success message comes afterwards, as the reload may write to the same label.
    DB_Modem();
    PMessaggi->setText(Leggi_Dizionario(430));
}

// ---- transfers

bool FrmTelModemLirnu::Telefoni() const { return SSTab1->currentIndex() == kTabTelefoni; }

// The numbers are the same dictionary entries that caption the pages: 197 protocol, 193
// telephones, 350 communicator. A page transfer counts as telephones when that tab is on show.
int FrmTelModemLirnu::Oggetto_Log() const
{
    if (blocco_ == Blocco::Codici) return 197;
    return blocco_ == Blocco::Telefono || Telefoni() ? 193 : 350;
}

// The results are tab indexes: 4 protocol, 1 telephones, 0 dialler. Responder, test and channel
// pages also answer 0, as their settings travel in the communicator block.
int FrmTelModemLirnu::Pagina_Trasferimento() const
{
    if (blocco_ == Blocco::Codici) return 4;
    return blocco_ == Blocco::Telefono || Telefoni() ? 1 : 0;
}

void FrmTelModemLirnu::Trasferisci(Blocco b, bool scarico)
{
    // Set before the common click handler runs, because the steps, the log entry, the question and
    // the progress count read it. It goes back to the page value afterwards, so the page's
    // ordinary transfer entries find the default.
    blocco_ = b;
    if (scarico) MnuScarica_Click();
    else MnuCarica_Click();
    blocco_ = Blocco::Pagina;
}

void FrmTelModemLirnu::Inizio_Carico()
{
    ProgressBar1->setVisible(true);
    Passo_Progress();
    if (blocco_ != Blocco::Codici) Nascondi_Liste();
}

void FrmTelModemLirnu::Inizio_Scarico()
{
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // A download takes half of the bar and the read-back that follows takes the other half, so the
    // steps are scaled down from the start.
    dblCoeffProgress = 0.5;
    Passo_Progress();
    if (blocco_ != Blocco::Telefono) Nascondi_Liste();
}

void FrmTelModemLirnu::Fine_Carico()
{
    // A failed upload keeps the edits on screen, whatever its earlier blocks stored.
    if (!Carico_Fallito()) {
        // The parsers have written to storage, so the working copy is taken from there; the code
        // grids are then refilled because Mostra_Dati does not touch them.
        DB_Modem();
        Passo_Progress();
        if (blocco_ == Blocco::Codici) Riempi_VistaCodici();
    }
    // Done after failures too, since blocks received before the error may have changed the stamps.
    Display_Menu();
    Attendi_Secondi(1);
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    // Back to full steps, otherwise an upload after a download would fill half of the bar.
    dblCoeffProgress = 1.0;
}

void FrmTelModemLirnu::Fine_Scarico(bool fallito)
{
    if (!fallito) {
        Passo_Progress();  // the stamp; the read-back fills the other half
        return;
    }
    // After a failure no read-back follows to tidy up, so the bar and the scale are reset here. On
    // success they are left for Fine_Carico.
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    dblCoeffProgress = 1.0;
}

// ---- progress

void FrmTelModemLirnu::Imposta_ProgressBar(double frazione, double coefficiente)
{
    Avanza_ProgressBar(ProgressBar1, frazione, coefficiente);
}

// Any value but exactly one half counts as a full step. The comparison is exact because 0.5 is
// assigned as a literal and has an exact binary form.
static double Coefficiente(double d) { return d == 0.5 ? 0.5 : 1.0; }

// Telephones: six numbers with two steps each, plus start and end, make 14. The communicator block
// has one request with two steps, plus start and end, hence 4.
void FrmTelModemLirnu::controllo_progress() { Imposta_ProgressBar(Telefoni() ? 1.0 / 14 : 1.0 / 4, Coefficiente(dblCoeffProgress)); }

// A single number takes the start, the request, its handling and the end.
void FrmTelModemLirnu::controllo_progressTel() { Imposta_ProgressBar(1.0 / 4, Coefficiente(dblCoeffProgress)); }

// A step of the code tables: a request and its reply for each board and keypad line, with the general
// codes, the start and the end.
void FrmTelModemLirnu::controllo_progressP()
{
    const auto& a = StatoArchivi();
    // Boards run from 0 to the number of expansions, hence the added one. With 3 expansions and
    // keypad line A the sum is 8 + 4 + 2 = 14, so a step is one fourteenth of the bar.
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

// One upload request; true when it failed (strDescrTrasf names it).
bool Richiesta(const QString& comando, const QByteArray& parametro, const QString& descrizione, QByteArray& risposta,
               const std::function<void()>& passo)
{
    // The description is stored before the request goes out, so a failure can be named. The same
    // result convention holds for Esito, Invio and the Passi methods: true means stop.
    auto& s = Sessione();
    s.strDescrTrasf = descrizione;
    risposta = Carica_Comando(Selezione().strCodiceImp, comando, kSecondi, descrizione, parametro);
    s.strRispCarico = risposta;
    // Moves the bar whatever the outcome, to keep the count of steps regular.
    passo();
    return !Carico_Riuscito(risposta);
}

// Takes the parser's result. Its date replaces the session's only when there is one, so a block
// without a date keeps that of an earlier block in the same transfer.
bool Esito(const RisultatoCarico& r, const std::function<void()>& passo)
{
    passo();
    if (!r.ok) return true;
    if (!r.strDataCarico.isEmpty()) Sessione().strDataCarico = r.strDataCarico;
    return false;
}

bool Invio(const QString& comando, const QByteArray& parametro, const RisultatoScarico& dati, const QString& descrizione,
           const std::function<void()>& passo)
{
    // The payload arrives already built, since callers create it in the argument list; the first
    // step stands for that work and the second for the sending.
    auto& s = Sessione();
    s.strDescrTrasf = descrizione;
    passo();  // the payload is built
    if (!dati.ok) {
        // A payload that could not be built whole is not sent.
        Scrivi_LogErrore(QStringLiteral("FrmTelModemLirnu.MnuScarica_Click"), 0, dati.errore);
        return true;
    }
    s.strDatiScarico = dati.dati;
    s.strEsitoScarico =
        Scarica_Comando(Selezione().strCodiceImp, comando, s.strDatiScarico, kSecondi, descrizione, parametro);
    passo();
    // Success is this exact answer; anything else, an empty one included, counts as a failure.
    return s.strEsitoScarico != QByteArrayLiteral("OK_MATE");
}

ContestoComm Contesto_Numero(int n)
{
    ContestoComm c = Contesto_Comm();
    c.intNumTelefono = n;
    // The number, counted from 0, is set both in the context passed to the codec and in the shared
    // state, so the two agree during the transfer.
    StatoComm().intNumTelefono = qint16(n);
    return c;
}

ContestoComm Contesto_Scheda(const QString& scheda)
{
    ContestoComm c = Contesto_Comm();
    c.strIndirizzoScheda = scheda;
    return c;
}

// One target of the zone codes in the two forms it needs: the address as text for the codec and as
// a byte for the request, with the words shown to the operator.
struct SchedaCodici {
    QString indirizzo;
    int byte;
    QString descrizione;
};

std::vector<SchedaCodici> Schede_Codici(const QString& prefisso)
{
    std::vector<SchedaCodici> out;
    const auto& a = StatoArchivi();
    // Includes board 0, so two expansions give the boards 0, 1 and 2. The keypad lines follow when
    // present, with address "A" as byte 10 and "B" as byte 11.
    for (int b = 0; b <= a.intNumEspansioni; ++b)
        out.push_back({QString::number(b), b, prefisso + T(82) + QLatin1Char(' ') + T(735) + QLatin1Char(' ') + QString::number(b)});
    if (a.booPresenzaA) out.push_back({QStringLiteral("A"), 10, prefisso + T(82) + QLatin1Char(' ') + T(190)});
    if (a.booPresenzaB) out.push_back({QStringLiteral("B"), 11, prefisso + T(82) + QLatin1Char(' ') + T(554)});
    return out;
}

}  // namespace

bool FrmTelModemLirnu::Passi_Carico()
{
    const auto passo = [this] { Passo_Progress(); };
    auto& s = Sessione();
    // Cleared at the start because Esito leaves the date alone when a parser gives none; otherwise
    // the date of an earlier transfer could survive.
    s.strDataCarico.clear();
    const int lunghezza = Lunghezza_NumeroLirnu(StatoArchivi().intVersioneNota);
    QByteArray r;
    switch (blocco_) {
    case Blocco::Codici: return Carica_Codici();
    case Blocco::Telefono: {
        const QString d = SSTab1->tabText(SSTab1->currentIndex()) + QLatin1Char(' ') + QString::number(intNumSel + 1);
        if (Richiesta(QStringLiteral("UP_NUM_TELLIRNU"), Byte1(intNumSel), d, r, passo)) return true;
        // The first byte of the reply is cut off for the number parser, while the communicator
        // parser below receives the reply whole.
        return Esito(UpTelefLirnu(Contesto_Numero(intNumSel), r.mid(1), lunghezza), passo);
    }
    case Blocco::Pagina: break;
    }
    if (Telefoni()) {
        // Reads all six numbers, whatever count the operator may edit. It stops at the first
        // failure, and the numbers handled before that have already gone through the parser.
        for (int n = 0; n < 6; ++n) {
            if (Richiesta(QStringLiteral("UP_NUM_TELLIRNU"), Byte1(n), T(193) + QLatin1Char(' ') + QString::number(n + 1), r, passo)) return true;
            if (Esito(UpTelefLirnu(Contesto_Numero(n), r.mid(1), lunghezza), passo)) return true;
                    }
        return false;
    }
    // Serves the remaining tabs together: dialler, responder, test, protocol and channels come
    // back in this one block.
    if (Richiesta(QStringLiteral("UP_MODEM"), QByteArray(), T(350), r, passo)) return true;
    return Esito(UpModemLirnu(Contesto_Comm(), r), passo);
}

bool FrmTelModemLirnu::Carica_Codici()
{
    const auto passo = [this] { Passo_Progress(); };
    const bool tuvio = Tuvio();
    // Two banks exist on a Tuvio unless its protocol is 3. The protocol is the one in the working
    // copy, so it decides how many requests go out.
    const bool due = tuvio && c_.modem.Protocollo != 3;
    const QString prefisso = tuvio ? T(381) + QLatin1Char(' ') : QStringLiteral("C200B ");
    const QString banco2 = QLatin1Char(' ') + T(179);
    const QString banco1 = due ? QLatin1Char(' ') + T(124) : QString();
    QByteArray r;
    if (tuvio) {
        // The bank is chosen by the parameter byte: 0 for the first and 128 for the second, which
        // is the top bit. The other models send no parameter at all.
        for (int banco : due ? std::vector<int>{0, 128} : std::vector<int>{0}) {
            const QString d = prefisso + T(761) + (banco ? QLatin1Char(' ') + banco2 : due ? QLatin1Char(' ') + banco1 : QString());
            if (Richiesta(QStringLiteral("UP_CODICI_CESA"), Byte1(banco), d, r, passo)) return true;
            if (Esito(UpProtoCCLirnu(Contesto_Comm(), r), passo)) return true;
        }
    } else {
        if (Richiesta(QStringLiteral("UP_CODICI_CESA"), QByteArray(), prefisso + T(761), r, passo)) return true;
        if (Esito(UpProtoCCLirnu(Contesto_Comm(), r), passo)) return true;
    }
    for (const SchedaCodici& b : Schede_Codici(prefisso)) {
        const ContestoComm c = Contesto_Scheda(b.indirizzo);
        // The address is also put in the shared codec state, beside the context, before the
        // request and the parser run.
        StatoCodec().strIndirizzoScheda = b.indirizzo;
        if (Richiesta(QStringLiteral("UP_CODICI_CESA_ZONA"), Byte1(b.byte), b.descrizione + (due ? QLatin1Char(' ') + banco1 : QString()), r, passo))
            return true;
        // On a Tuvio the parser takes the reply whole; for the other models its first byte is
        // removed beforehand.
        if (Esito(UpProtoCZLirnu(c, tuvio ? r : r.mid(1)), passo)) return true;
        if (!due) continue;
        // The second bank of a board is its byte plus 128: board 3 becomes 131 and keypad line A
        // becomes 138. This point is reached on a Tuvio alone, so the reply goes to the parser
        // uncut.
        if (Richiesta(QStringLiteral("UP_CODICI_CESA_ZONA"), Byte1(b.byte + 128), b.descrizione + QLatin1Char(' ') + banco2, r, passo)) return true;
        if (Esito(UpProtoCZLirnu(c, r), passo)) return true;
    }
    return false;
}

// What a download sends is what is saved and what the panel last gave: the download question says so.
QString FrmTelModemLirnu::Avviso_Scarico() const
{
    // The code tables add no warning. A number has a text of its own, distinct from the one for
    // the communicator block.
    if (blocco_ == Blocco::Codici) return {};
    return Leggi_Dizionario(blocco_ == Blocco::Telefono || Telefoni() ? 397 : 392);
}

bool FrmTelModemLirnu::Passi_Scarico()
{
    const auto passo = [this] { Passo_Progress(); };
    const int lunghezza = Lunghezza_NumeroLirnu(StatoArchivi().intVersioneNota);
    bool fallito = false;
    switch (blocco_) {
    case Blocco::Codici: fallito = Scarica_Codici(); break;
    case Blocco::Telefono: {
        // The number goes as saved; its event classes as the panel last gave them.
        const QString d = SSTab1->tabText(SSTab1->currentIndex()) + QLatin1Char(' ') + QString::number(intNumSel + 1);
        fallito = Invio(QStringLiteral("DN_NUM_TELLIRNU"), Byte1(intNumSel), DownTelLirnu(Contesto_Numero(intNumSel), lunghezza), d, passo);
        break;
    }
    case Blocco::Pagina:
        if (Telefoni()) {
            // The loop condition carries the failure, so the first number refused ends the sending
            // and the rest are not attempted.
            for (int n = 0; n < 6 && !fallito; ++n)
                fallito = Invio(QStringLiteral("DN_NUM_TELLIRNU"), Byte1(n), DownTelLirnu(Contesto_Numero(n), lunghezza),
                                T(193) + QLatin1Char(' ') + QString::number(n + 1), passo);
        } else {
            // The communicator block travels as the panel last gave it, not as the window shows it.
            fallito = Invio(QStringLiteral("DN_MODEM"), QByteArray(), DownModemLirnu(Contesto_Comm()), T(350), passo);
        }
        break;
    }
    if (fallito) return true;
    // The first message stays for about a second before the next replaces it. Both are skipped
    // after a failure.
    PMessaggi->setText(Leggi_Dizionario(121));
    Attendi_Secondi(1);
    PMessaggi->setText(Leggi_Dizionario(502));
    return false;
}

bool FrmTelModemLirnu::Scarica_Codici()
{
    const auto passo = [this] { Passo_Progress(); };
    const bool tuvio = Tuvio();
    const bool due = tuvio && c_.modem.Protocollo != 3;
    const QString prefisso = tuvio ? T(381) + QLatin1Char(' ') : QStringLiteral("C200B ");
    const QString banco1 = due ? QLatin1Char(' ') + T(124) : QString(), banco2 = QLatin1Char(' ') + T(179);
    // The board and the bank travel in the payload's first byte: no parameter byte.
    if (Invio(QStringLiteral("DN_CODICI_CESA"), QByteArray(), DownProtoCCLirnu(Contesto_Comm(), true), prefisso + T(761) + banco1, passo))
        return true;
    // The flag of the builder selects the bank: true builds the first and false the second, which
    // is sent only when the protocol has two.
    if (due && Invio(QStringLiteral("DN_CODICI_CESA"), QByteArray(), DownProtoCCLirnu(Contesto_Comm(), false), prefisso + T(761) + banco2, passo))
        return true;
    for (const SchedaCodici& b : Schede_Codici(prefisso)) {
        const ContestoComm c = Contesto_Scheda(b.indirizzo);
        // Set before the payload is built for this address, as in Carica_Codici. Both directions
        // take their boards from Schede_Codici, so they cover the same list in the same order.
        StatoCodec().strIndirizzoScheda = b.indirizzo;
        if (Invio(QStringLiteral("DN_CODICI_CESA_ZONA"), QByteArray(), DownProtoCZLirnu(c, true), b.descrizione + banco1, passo)) return true;
        if (due && Invio(QStringLiteral("DN_CODICI_CESA_ZONA"), QByteArray(), DownProtoCZLirnu(c, false), b.descrizione + banco2, passo))
            return true;
    }
    return false;
}
