// The pages of the Lirnu communicator window, each built with its controls and their connections: dialler,
// telephones, answering machine, test call, protocols, channels.

#include "families/lirnu/windows/FrmTelModemLirnu.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/lirnu/windows/FrmTelModemLirnuAusili.h"
#include "shell/Vocabolario.h"
#include "storage/StatoArchivi.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace lirnu;
using namespace finestra_telmodem_lirnu;

namespace {

EtichettaCliccabile* Valore(QWidget* padre, const QString& nome) { return comunicatore::Valore(padre, nome, 90, false); }
QListWidget* Lista(QWidget* padre, const QString& nome) { return comunicatore::Lista(padre, nome, 150); }

// A frame of two options, the first the "on" one (text 317), the second "off" (318) unless given.
QGroupBox* Coppia(QWidget* padre, const QString& nome, const QString& titolo, QRadioButton*& si, const QString& nsi,
                  QRadioButton*& no, const QString& nno, int tsi = 317, int tno = 318)
{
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
    auto* g = comunicatore::Griglia(padre, nome, false);
    g->setColumnCount(int(titoli.size()));
    g->setHorizontalHeaderLabels(titoli);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QString Andor(int testo) { return T(testo).toUpper() + QLatin1Char(' ') + T(326); }

}  // namespace

// ---- pages

QWidget* FrmTelModemLirnu::Pagina_Combinatore()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    Label35 = Crea<QLabel>(p, QStringLiteral("Label35"), T(329));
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
    g->addWidget(fraSaltoSegr = Coppia(p, QStringLiteral("fraSaltoSegr"), T(118) + QLatin1Char(' ') + T(109), optSaltosegr[0],
                                       QStringLiteral("optSaltosegr_0"), optSaltosegr[1], QStringLiteral("optSaltosegr_1")), 5, 0);
    fraCommunicator = Crea<QGroupBox>(p, QStringLiteral("fraCommunicator"), QStringLiteral("Communicator"));
    auto* lc = new QHBoxLayout(fraCommunicator);
    lc->addWidget(optCommAND = Crea<QRadioButton>(fraCommunicator, QStringLiteral("optCommAND"), Andor(272)));
    lc->addWidget(optCommOR = Crea<QRadioButton>(fraCommunicator, QStringLiteral("optCommOR"), Andor(288)));
    g->addWidget(fraCommunicator, 5, 1);
    FraRisponditore = Coppia(p, QStringLiteral("FraRisponditore"), T(547), OptRingAt, QStringLiteral("OptRingAt"), OptRingDis,
                             QStringLiteral("OptRingDis"));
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
        connect(chkTipoX[size_t(i)], &QCheckBox::clicked, this, &FrmTelModemLirnu::Mostra_TipoX);
        lblTipoX[size_t(i)] = Crea<QLabel>(p, QStringLiteral("lblTipoX_%1").arg(i), testi[i]);
        lblTipoX[size_t(i)]->setBuddy(chkTipoX[size_t(i)]);
        tipi->addWidget(chkTipoX[size_t(i)], i, 0);
        tipi->addWidget(lblTipoX[size_t(i)], i, 1);
        const bool visibile = Tuvio() && StatoArchivi(Stato()).intVersione12 == 1;
        chkTipoX[size_t(i)]->setVisible(visibile);
        lblTipoX[size_t(i)]->setVisible(visibile);
    }
    tipi->setColumnStretch(1, 1);
    g->addLayout(tipi, 0, 2, 3, 1);
    g->setRowStretch(8, 1);
    g->setColumnStretch(2, 1);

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
    connect(OptRingDis, &QRadioButton::toggled, this, [this](bool si) {
        if (riempimento_) return;
        LblSquilli->setText(si ? QStringLiteral("0") : QString::number(c_.modem.NumRing));
        if (si) LstRisponditore->hide();
    });
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemLirnu::Pagina_Telefoni()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    FraTeleG = Crea<QGroupBox>(p, QStringLiteral("FraTeleG"), T(42));
    comunicatore::Righe_Numeri(
        this, LblTelSG, FraTeleG, 6, nullptr, 220, false,
        [](QGroupBox* f, int i) { return Crea<QLabel>(f, QStringLiteral("LblNumTel_%1").arg(i), QString::number(i + 1)); },
        [this](int i) { Seleziona_Numero(i); });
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
    FraSegnala = Crea<QGroupBox>(p, QStringLiteral("FraSegnala"), T(815));  // the events it reports (567 names sectors)
    auto* ls = new QGridLayout(FraSegnala);
    static const char* const kNomi[] = {"ChkSabotaggio", "ChkFurto", "ChkIncendio", "ChkTecnologico", "ChkPanico",
                                        "ChkTelesoccorso", "ChkOnOff", "ChkGuasto", "ChkRapina"};
    static const int kTesti[] = {352, 353, 354, 355, 356, 357, 358, 359, 464};
    for (int i = 0, posto = 0; i < kClassi; ++i) {
        ChkClasse[size_t(i)] = Crea<QCheckBox>(FraSegnala, QLatin1String(kNomi[i]), T(kTesti[i]));
        if (i != 5) {
            ls->addWidget(ChkClasse[size_t(i)], posto / 3, posto % 3);
            ++posto;
        }
        connect(ChkClasse[size_t(i)], &QCheckBox::toggled, this, [this, i](bool si) {
            if (!riempimento_) c_.aNumTel[size_t(intNumSel)].Classi[size_t(i)] = si ? 1 : 0;
        });
    }
    ChkClasse[kRapina]->setVisible(Tuvio());
    // Tele-assistance is no class the panel dials for: kept as stored, never shown.
    ChkClasse[5]->setVisible(false);
    ChkClasse[5]->setEnabled(false);
    g->addWidget(FraSegnala, 2, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);

    // Only the characters a panel dials; a number longer than the firmware's field is refused, not cut.
    const bool virgola = Tuvio() && StatoArchivi(Stato()).intVersione12 == 1;
    TxtNum_tel->setValidator(new QRegularExpressionValidator(
        QRegularExpression(virgola ? QStringLiteral("[0-9,]*") : QStringLiteral("[0-9*#A-Ca-c]*")), TxtNum_tel));
    connect(TxtNum_tel, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() > Massimo_CifreNumero(Nuovo(Stato()))) {
            Suona_Beep(0);
            PMessaggi->setText(Leggi_Dizionario(413).trimmed() + QStringLiteral(" (%1)").arg(Massimo_CifreNumero(Nuovo(Stato()))));
            TxtNum_tel->setText(LblTelSG[size_t(intNumSel)]->text());
            return;
        }
        LblTelSG[size_t(intNumSel)]->setText(t.toUpper());
        c_.aNumTel[size_t(intNumSel)].Numero = t.isEmpty() ? QStringLiteral("FF") : t.toUpper();
    });
    const auto tipo = [this](QRadioButton* o, int v) {
        connect(o, &QRadioButton::toggled, this, [this, v](bool si) {
            if (si && !riempimento_) c_.aNumTel[size_t(intNumSel)].Protocollo = v;
        });
    };
    tipo(OptVocale, 0);
    tipo(OptNumerico, 1);
    tipo(OptModem, 2);
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemLirnu::Pagina_Risponditore()
{
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    l->addWidget(FraCtrRisp = Coppia(p, QStringLiteral("FraCtrRisp"), T(365), OptAttControllo, QStringLiteral("OptAttControllo"),
                                     OptDisControllo, QStringLiteral("OptDisControllo")));
    l->addWidget(FraInst = Coppia(p, QStringLiteral("FraInst"), T(762), OptAtInst, QStringLiteral("OptAtInst"), OptDisInst,
                                  QStringLiteral("OptDisInst")));
    l->addStretch(1);
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemLirnu::Pagina_Test()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    FraTestLinea = Crea<QGroupBox>(p, QStringLiteral("FraTestLinea"), T(369));
    auto* l1 = new QGridLayout(FraTestLinea);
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
    g->addWidget(fraNewCentrali, 0, 0);
    g->addWidget(FraTestChiamata, 1, 0);
    g->setRowStretch(2, 1);
    g->setColumnStretch(1, 1);

    // The interval is offered while the test call is on; choosing "off" clears it.
    const auto chiamataAttiva = [this] { return Nuovo(Stato()) ? !optDisattivaC->isChecked() : OptAttCiclico->isChecked(); };
    connect(LblChiamata, &EtichettaCliccabile::clic, this, [this, chiamataAttiva] {
        if (!chiamataAttiva()) return;
        QStringList v;
        for (int i = 1; i <= 9; ++i) v << Testo_Intervallo(i);
        Apri_Lista(LstIntervallo, v);
    });
    connect(LblChiamata, &EtichettaCliccabile::doppioClic, LstIntervallo, &QWidget::hide);
    connect(LstIntervallo, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        c_.modem.RipChCicl = LstIntervallo->row(i) + 1;
        LblChiamata->setText(i->text());
        LstIntervallo->hide();
    });
    for (QRadioButton* spento : {optDisattivaC, OptDisCiclico})
        connect(spento, &QRadioButton::toggled, this, [this](bool si) {
            if (!si || riempimento_) return;
            c_.modem.RipChCicl = 0;
            LblChiamata->setText(Testo_Intervallo(0));
        });
    connect(LblOraSinc, &EtichettaCliccabile::clic, this, [this] {
        QStringList v;
        for (int h = 0; h < 24; ++h) v << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        Apri_Lista(LstOraSinc, v);
    });
    connect(LblOraSinc, &EtichettaCliccabile::doppioClic, LstOraSinc, &QWidget::hide);
    connect(LstOraSinc, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        c_.modem.OraChCicl = i->text().toInt();
        LblOraSinc->setText(i->text());
        LstOraSinc->hide();
    });
    Dichiara_Modifica({p});
    return p;
}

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
        connect(OptProto[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptProto_Click(i); });
    }
    FraProto->setVisible(false);
    g->addWidget(FraProto, 4, 0, 1, 2);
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
    static const int kSchede[kSchedeZone] = {353, 464, 356, 355, 354, 0};
    for (int t = 0; t < kSchedeZone; ++t) {
        GridProto[size_t(t)] = Griglia(SSTab2, QStringLiteral("GridProto_%1").arg(t), {});
        GridProto[size_t(t)]->horizontalHeader()->setStretchLastSection(false);
        SSTab2->addTab(GridProto[size_t(t)], kSchede[t] ? T(kSchede[t]) : Testo_ImpiantoIntero());  // the last: the whole system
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
    for (QLineEdit* box : {TxtSelCodice, TxtProto}) {
        box->setMaxLength(2);
        box->setMaximumWidth(60);
        box->installEventFilter(this);
    }

    connect(LblProto, &EtichettaCliccabile::clic, this, [this] {
        if (Grid2->isVisible()) return;
        // A Lirna has no C200B nor DGF; the newer protocols need the newer firmware.
        const bool lirna = Impianto().strTipoCentrale == QLatin1String("Lirna");
        QStringList v;
        for (int i = 0; i <= (Nuovo(Stato()) ? 9 : 3); ++i)
            if (!lirna || (i != 3 && i != 9)) v << Nome_Protocollo(i, Nuovo(Stato()));
        LblProto->setStyleSheet(QStringLiteral("background: yellow"));
        Apri_Lista(LstProto, v);
    });
    connect(LblProto, &EtichettaCliccabile::doppioClic, this, [this] {
        LblProto->setStyleSheet(QString());
        LstProto->hide();
    });
    connect(LstProto, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        const int riga = LstProto->row(i);
        const bool lirna = Impianto().strTipoCentrale == QLatin1String("Lirna");
        c_.modem.Protocollo = riga + (lirna && riga >= 3 ? 1 : 0);
        LblProto->setText(i->text());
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
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int t) {
        FraSelProto->setVisible(false);
        intSchedaZone = t;
        Imposta_GrigliaCodiciZona();
        Riempi_GrigliaCodiciZona();
    });
    Dichiara_Modifica({LstProto, chkParita, chkEsteso, FraSelCodice, FraSelProto});  // the code views' button, their close button and choice only show
    return p;
}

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

    connect(Grid1, &QTableWidget::cellClicked, this, [this](int, int colonna) {
        if (colonna != 1) return;
        QStringList v;
        for (int id : Testi_ClassiCanale(c_.tuvio)) v << T(id);
        Apri_Lista(LstEvento, v);
    });
    connect(Grid1, &QTableWidget::cellDoubleClicked, LstEvento, &QWidget::hide);
    connect(LstEvento, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        if (comunicatore::Scegli_Voce(Grid1, LstEvento, LstEvento->row(i), [this](int r, int v) { c_.modem.Canale[size_t(r)] = v; }))
            LstEvento->hide();
    });
    connect(GrdPriori, &QTableWidget::cellClicked, this, [this](int, int colonna) {
        if (colonna != 1) return;
        Apri_Lista(LstPriorita, {"0", "1", "2", "3", "4", "5", "6", "7"});
    });
    connect(GrdPriori, &QTableWidget::cellDoubleClicked, LstPriorita, &QWidget::hide);
    connect(LstPriorita, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        comunicatore::Scegli_Voce(GrdPriori, LstPriorita, LstPriorita->row(i), [this](int r, int v) { c_.modem.Priorita[size_t(r)] = v; });
    });
    Dichiara_Modifica({p});
    return p;
}

