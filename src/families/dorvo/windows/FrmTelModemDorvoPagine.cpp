// The pages of the Dorvo communicator window, each built with its controls and their connections: dialler,
// telephones, voice messages, test call, protocols, channels.

#include "families/dorvo/windows/FrmTelModemDorvo.h"

#include "families/dorvo/windows/FrmTelModemDorvoAusili.h"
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

using namespace finestra_telmodem_dorvo;

namespace {

EtichettaCliccabile* valore(const char* n) { return comunicatore::Valore(nullptr, n, 80); }
QListWidget* lista(const char* n) { return comunicatore::Lista(nullptr, n, 160, 120); }

QRadioButton* opzione(const char* n, const QString& t) { return nome(new QRadioButton(t), n); }

// Two options in one frame, exclusive between themselves only.
QGroupBox* coppia(const char* n, const QString& titolo, QRadioButton* a, QRadioButton* b)
{
    auto* g = nome(new QGroupBox(titolo), n);
    auto* l = new QHBoxLayout(g);
    auto* gruppo = new QButtonGroup(g);
    gruppo->addButton(a);
    gruppo->addButton(b);
    l->addWidget(a);
    l->addWidget(b);
    l->addStretch(1);
    return g;
}

}  // namespace

// --- pages ---------------------------------------------------------------------------------------------

QWidget* FrmTelModemDorvo::Pagina_Combinatore()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    LblReteT = valore("LblReteT");
    LblTempoR = valore("LblTempoR");
    LblPausa = valore("LblPausa");
    LstReteT = lista("LstReteT");
    LstTempoR = lista("LstTempoR");
    LstPausa = lista("LstPausa");
    g->addWidget(etichetta("Label35", T(329)), 0, 0);
    g->addWidget(LblReteT, 0, 1);
    g->addWidget(LstReteT, 0, 2);
    g->addWidget(etichetta("Label36", T(334)), 1, 0);
    g->addWidget(LblTempoR, 1, 1);
    g->addWidget(LstTempoR, 1, 2);
    g->addWidget(etichetta("Label37", T(335)), 2, 0);
    g->addWidget(LblPausa, 2, 1);
    g->addWidget(LstPausa, 2, 2);
    OptDecadica = opzione("OptDecadica", T(332));
    OptDTMF = opzione("OptDTMF", T(333));
    g->addWidget(coppia("FraSelezione", T(331), OptDecadica, OptDTMF), 3, 0, 1, 2);
    OptCoAttivo = opzione("OptCoAttivo", T(317));
    OptCoDisattivo = opzione("OptCoDisattivo", T(318));
    g->addWidget(coppia("FraControlloT", T(330), OptCoAttivo, OptCoDisattivo), 4, 0, 1, 2);
    OptRingAt = opzione("OptRingAt", T(317));
    OptRingDis = opzione("OptRingDis", T(318));
    auto* ris = coppia("FraRisponditore", T(547), OptRingAt, OptRingDis);
    LblSquilli = valore("LblSquilli");
    LstRisponditore = lista("LstRisponditore");
    auto* lr = static_cast<QHBoxLayout*>(ris->layout());
    lr->insertWidget(2, LblSquilli);
    lr->insertWidget(3, LstRisponditore);
    g->addWidget(ris, 5, 0, 1, 3);
    g->setRowStretch(6, 1);
    g->setColumnStretch(3, 1);

    const auto apri = [this](EtichettaCliccabile* l, QListWidget* lst, QStringList voci) {
        connect(l, &EtichettaCliccabile::clic, this, [l, lst, voci] {
            if (l->isEnabled()) Apri_Lista(lst, voci);
        });
        connect(l, &EtichettaCliccabile::doppioClic, lst, &QWidget::hide);
    };
    connect(LblReteT, &EtichettaCliccabile::clic, LstReteT, &QWidget::show);
    connect(LblReteT, &EtichettaCliccabile::doppioClic, LstReteT, &QWidget::hide);
    connect(LstReteT, &QListWidget::itemClicked, this, [this] {
        const int r = LstReteT->currentRow();
        if (r < 0) intRete = 0;
        else {
            LblReteT->setText(LstReteT->item(r)->text());
            intRete = qint16(r + 1);
        }
        LstReteT->hide();
    });
    apri(LblTempoR, LstTempoR, {"  0 ", " 10 ", " 20 ", " 30 ", " 40 ", " 50 ", " 60 ", " 70 ", " 80 ", " 90 "});
    apri(LblPausa, LstPausa, {"   2", "   4", "   6", "   8"});
    apri(LblSquilli, LstRisponditore, {" 2", " 3", " 5", " 7", " 9", "15"});
    for (const auto& coppia : {std::pair{LblTempoR, LstTempoR}, {LblPausa, LstPausa}, {LblSquilli, LstRisponditore}})
        connect(coppia.second, &QListWidget::itemClicked, this, [l = coppia.first, lst = coppia.second](QListWidgetItem* it) {
            l->setText(it->text());
            lst->hide();
        });
    connect(OptRingAt, &QRadioButton::toggled, this, [this](bool on) {
        LblSquilli->setEnabled(on);
        if (!on) LstRisponditore->hide();
    });
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemDorvo::Pagina_Telefoni()
{
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    auto* sinistra = new QVBoxLayout;
    static constexpr const char* kTitoli[] = {"Label21", "Label23", "Label24", "Label26", "Label25", "Label28"};
    static constexpr int kTesti[] = {339, 340, 341, 342, 343, 344};
    FraTeleS = nome(new QGroupBox(T(338)), "FraTeleS");
    FraTeleG = nome(new QGroupBox(T(42)), "FraTeleG");
    comunicatore::Righe_Numeri(
        this, LblTelSG, FraTeleS, 2, FraTeleG, 240, true, [](QGroupBox*, int i) { return etichetta(kTitoli[i], T(kTesti[i])); },
        [this](int i) { LblTelSG_Click(i); });
    sinistra->addWidget(FraTeleS);
    sinistra->addWidget(FraTeleG);
    sinistra->addStretch(1);
    h->addLayout(sinistra);

    P3DNum_telef = nome(new QFrame, "P3DNum_telef");
    static_cast<QFrame*>(P3DNum_telef)->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(P3DNum_telef);
    Label30 = etichetta("Label30");
    TxtNum_tel = nome(new QLineEdit, "TxtNum_tel");
    TxtNum_tel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9*]*")), TxtNum_tel));
    v->addWidget(Label30);
    v->addWidget(TxtNum_tel);
    FraTrasmis = nome(new QGroupBox(T(346)), "FraTrasmis");
    auto* vt = new QHBoxLayout(FraTrasmis);
    OptVocale = opzione("OptVocale", T(195));
    OptNumerico = opzione("OptNumerico", T(349));
    OptModem = opzione("OptModem", T(350));
    for (QRadioButton* o : {OptVocale, OptNumerico, OptModem}) vt->addWidget(o);
    v->addWidget(FraTrasmis);
    FraSegnala = nome(new QGroupBox(T(815)), "FraSegnala");  // the events it reports (567 names sectors)
    auto* gc = new QGridLayout(FraSegnala);
    static constexpr const char* kClassi[] = {"ChkSabotaggio", "ChkFurto",        "ChkIncendio", "ChkTecnologico",
                                             "ChkPanico",     "ChkTelesoccorso", "ChkOnOff",    "ChkGuasto"};
    for (int k = 0; k < kClassiEvento; ++k) {
        ChkClasse[size_t(k)] = nome(new QCheckBox(T(352 + k)), kClassi[k]);
        gc->addWidget(ChkClasse[size_t(k)], k / 2, k % 2);
        connect(ChkClasse[size_t(k)], &QCheckBox::toggled, this, [this, k](bool on) {
            Flag_Classe(Comunicazione(Stato()).aNumTel[size_t(intRigaSel)], k) = on ? 1 : 0;
        });
    }
    v->addWidget(FraSegnala);
    v->addStretch(1);
    h->addWidget(P3DNum_telef, 1);

    connect(TxtNum_tel, &QLineEdit::textChanged, this,
            [this](const QString& t) { LblTelSG[size_t(intRigaSel)]->setText(t); });
    const auto tipo = [this](QRadioButton* o, qint16 p) {
        connect(o, &QRadioButton::toggled, this, [this, p](bool on) {
            if (on) Comunicazione(Stato()).aNumTel[size_t(intRigaSel)].Protocollo = p;
        });
    };
    tipo(OptVocale, 1);
    tipo(OptNumerico, 2);
    tipo(OptModem, 3);
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemDorvo::Pagina_Vocale()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    OptAttVocale = opzione("OptAttVocale", T(317));
    OptDisVocale = opzione("OptDisVocale", T(318));
    auto* voc = coppia("FraVocale", T(364), OptAttVocale, OptDisVocale);
    LblMesVocali = valore("LblMesVocali");
    LstVocale = lista("LstVocale");
    auto* lv = static_cast<QHBoxLayout*>(voc->layout());
    lv->insertWidget(2, etichetta("Label42", T(367)));
    lv->insertWidget(3, LblMesVocali);
    lv->insertWidget(4, LstVocale);
    OptAttControllo = opzione("OptAttControllo", T(317));
    OptDisControllo = opzione("OptDisControllo", T(318));
    auto* ctr = coppia("FraCtrRisp", T(365), OptAttControllo, OptDisControllo);
    LblCicli = valore("LblCicli");
    LstControllo = lista("LstControllo");
    auto* lc = static_cast<QHBoxLayout*>(ctr->layout());
    lc->insertWidget(2, etichetta("Label43", T(366)));
    lc->insertWidget(3, LblCicli);
    lc->insertWidget(4, LstControllo);
    v->addWidget(voc);
    v->addWidget(ctr);
    v->addStretch(1);
    for (auto [l, lst, voci] :
         {std::tuple{LblMesVocali, LstVocale, QStringList{"  2  ", "  3  ", "  4  ", "  5  ", "  6  ", "  7  ", "  8  "}},
          std::tuple{LblCicli, LstControllo, QStringList{"  2  ", "  3  ", "  4  "}}}) {
        connect(l, &EtichettaCliccabile::clic, this, [l = l, lst = lst, voci = voci] {
            if (l->isEnabled()) Apri_Lista(lst, voci);
        });
        connect(l, &EtichettaCliccabile::doppioClic, lst, &QWidget::hide);
        connect(lst, &QListWidget::itemClicked, this, [l = l, lst = lst](QListWidgetItem* it) {
            l->setText(it->text());
            lst->hide();
        });
    }
    connect(OptAttVocale, &QRadioButton::toggled, this, [this](bool on) {
        LblMesVocali->setEnabled(on);
        if (!on) LstVocale->hide();
    });
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemDorvo::Pagina_Test()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    OptAttLinea = opzione("OptAttLinea", T(317));
    OptDisLinea = opzione("OptDisLinea", T(318));
    OptOnLinea = opzione("OptOnLinea", T(372));
    Opt24HLinea = opzione("Opt24HLinea", T(371));
    auto* linea = coppia("FraTestLinea", T(369), OptAttLinea, OptDisLinea);
    auto* gl = new QButtonGroup(linea);
    gl->setObjectName(QStringLiteral("Picture7"));
    gl->addButton(OptOnLinea);
    gl->addButton(Opt24HLinea);
    static_cast<QHBoxLayout*>(linea->layout())->insertWidget(2, OptOnLinea);
    static_cast<QHBoxLayout*>(linea->layout())->insertWidget(3, Opt24HLinea);
    v->addWidget(linea);

    OptAttCiclico = opzione("OptAttCiclico", T(317));
    OptDisCiclico = opzione("OptDisCiclico", T(318));
    OptOnCiclico = opzione("OptOnCiclico", T(372));
    Opt24HCiclico = opzione("Opt24HCiclico", T(371));
    auto* chiamata = nome(new QGroupBox(T(373)), "FraTestChiamata");
    auto* g = new QGridLayout(chiamata);
    auto* g1 = new QButtonGroup(chiamata);
    g1->addButton(OptAttCiclico);
    g1->addButton(OptDisCiclico);
    auto* g2 = new QButtonGroup(chiamata);
    g2->setObjectName(QStringLiteral("Picture8"));
    g2->addButton(OptOnCiclico);
    g2->addButton(Opt24HCiclico);
    g->addWidget(OptAttCiclico, 0, 0);
    g->addWidget(OptDisCiclico, 0, 1);
    g->addWidget(OptOnCiclico, 1, 0);
    g->addWidget(Opt24HCiclico, 1, 1);
    LblChiamata = valore("LblChiamata");
    LstIntervallo = lista("LstIntervallo");
    g->addWidget(etichetta("Label44", T(374)), 2, 0);
    g->addWidget(LblChiamata, 2, 1);
    g->addWidget(LstIntervallo, 2, 2);
    fraCiclica = nome(new QGroupBox(T(964)), "fraCiclica");
    auto* gc = new QGridLayout(fraCiclica);
    static constexpr const char* kCiclica[] = {"chkCiclica_0", "chkCiclica_1", "chkCiclica_2",
                                              "chkCiclica_3", "chkCiclica_4", "chkCiclica_5"};
    for (int i = 0; i < 6; ++i) {
        chkCiclica[size_t(i)] = nome(new QCheckBox(T(960) + QStringLiteral("  ") + QString::number(i + 1)), kCiclica[i]);
        gc->addWidget(chkCiclica[size_t(i)], i / 3, i % 3);
        connect(chkCiclica[size_t(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { Comunicazione(Stato()).aCiclica[size_t(i)] = on ? 1 : 0; });
    }
    fraCiclica->setVisible(false);
    g->addWidget(fraCiclica, 3, 0, 1, 4);
    g->setColumnStretch(3, 1);
    v->addWidget(chiamata);
    v->addStretch(1);

    connect(LblChiamata, &EtichettaCliccabile::clic, this, [this] {
        if (OptAttCiclico->isChecked())
            Apri_Lista(LstIntervallo, {"  1  ", "  4  ", "  8  ", "  12 ", "  24 ", "  48 ", "  72 ", "  96 ",
                                       " 120 ", " 144 ", " 168 "});
    });
    connect(LblChiamata, &EtichettaCliccabile::doppioClic, LstIntervallo, &QWidget::hide);
    connect(LstIntervallo, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        LblChiamata->setText(it->text());
        LstIntervallo->hide();
    });
    connect(OptAttCiclico, &QRadioButton::toggled, this, [this](bool on) {
        if (banda(Stato()) <= 2) return;
        if (!on) {
            fraCiclica->setVisible(false);
            return;
        }
        Aggiorna_Ciclica(true);
    });
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModemDorvo::Pagina_Protocollo()
{
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    auto* v = new QVBoxLayout;
    auto* g = new QGridLayout;
    LblTTF = etichetta("LblTTF");
    LblTTF->setFrameShape(QFrame::Panel);
    LblTTF->setFrameShadow(QFrame::Sunken);
    LblProto = valore("LblProto");
    LstProto = lista("LstProto");
    g->addWidget(etichetta("Label45", T(377)), 0, 0);
    g->addWidget(LblTTF, 0, 1);
    g->addWidget(etichetta("Label46", T(378)), 1, 0);
    g->addWidget(LblProto, 1, 1);
    g->addWidget(LstProto, 1, 2);
    v->addLayout(g);
    CmdTabelle = nome(new QPushButton(T(375)), "CmdTabelle");
    v->addWidget(CmdTabelle);
    FraProto = nome(new QGroupBox(T(381)), "FraProto");
    auto* vp = new QVBoxLayout(FraProto);
    OptProto[0] = opzione("OptProto_0", T(761));
    OptProto[1] = opzione("OptProto_1", T(82));
    vp->addWidget(OptProto[0]);
    vp->addWidget(OptProto[1]);
    FraProto->setVisible(false);
    v->addWidget(FraProto);
    optBackup = opzione("optBackup", T(958));
    optNoBackup = opzione("optNoBackup", T(959));
    fraBackup = coppia("fraBackup", T(958), optBackup, optNoBackup);
    fraBackup->setVisible(false);
    v->addWidget(fraBackup);
    FraSelCodice = nome(new QGroupBox, "FraSelCodice");
    auto* hs = new QHBoxLayout(FraSelCodice);
    TxtSelCodice = nome(new QLineEdit, "TxtSelCodice");
    TxtSelCodice->setMaxLength(2);
    CmdConferma = nome(new QPushButton(T(435)), "CmdConferma");
    hs->addWidget(TxtSelCodice);
    hs->addWidget(CmdConferma);
    FraSelCodice->setVisible(false);
    v->addWidget(FraSelCodice);
    v->addStretch(1);
    h->addLayout(v);

    Grid2 = comunicatore::Griglia(nullptr, QStringLiteral("Grid2"));
    Grid2->setVisible(false);
    h->addWidget(Grid2, 1);

    auto* vz = new QVBoxLayout;
    SSTab2 = nome(new QTabWidget, "SSTab2");
    static constexpr int kSchede[] = {353, 354, 355, 356, 357};
    static constexpr const char* kGriglie[] = {"GridProto_0", "GridProto_1", "GridProto_2",
                                              "GridProto_3", "GridProto_4", "GridProto_5"};
    for (int s = 0; s < 6; ++s) {
        GridProto[size_t(s)] = comunicatore::Griglia(nullptr, QLatin1String(kGriglie[s]));
        SSTab2->addTab(GridProto[size_t(s)], s < 5 ? T(kSchede[s]) : T(897) + QLatin1Char(' ') + T(274));  // "All types"
        connect(GridProto[size_t(s)], &QTableWidget::cellClicked, this, [this, s](int r, int) { GridProto_Click(s, r); });
        connect(GridProto[size_t(s)], &QTableWidget::cellDoubleClicked, this, [this] { FraSelProto->hide(); });
    }
    SSTab2->setVisible(false);
    vz->addWidget(SSTab2, 1);
    FraSelProto = nome(new QGroupBox(T(25)), "FraSelProto");
    auto* hp = new QHBoxLayout(FraSelProto);
    TxtProto = nome(new QLineEdit, "TxtProto");
    TxtProto->setMaxLength(2);
    TxtProto->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9BFbf ]*")), TxtProto));
    CmdProto = nome(new QPushButton(T(435)), "CmdProto");
    hp->addWidget(TxtProto);
    hp->addWidget(CmdProto);
    FraSelProto->setVisible(false);
    vz->addWidget(FraSelProto);
    CmdChiudi = nome(new QPushButton(T(9).toLower()), "CmdChiudi");
    CmdChiudi->setVisible(false);
    vz->addWidget(CmdChiudi);
    h->addLayout(vz, 1);

    connect(LblProto, &EtichettaCliccabile::clic, this, &FrmTelModemDorvo::LblProto_Click);
    connect(LblProto, &EtichettaCliccabile::doppioClic, this, [this] {
        evidenzia(LblProto, false);
        LstProto->hide();
    });
    connect(LstProto, &QListWidget::itemClicked, this, &FrmTelModemDorvo::LstProto_Click);
    connect(CmdTabelle, &QPushButton::clicked, this, &FrmTelModemDorvo::CmdTabelle_Click);
    connect(CmdChiudi, &QPushButton::clicked, this, &FrmTelModemDorvo::CmdTabelle_Click);
    for (int i = 0; i < 2; ++i)
        connect(OptProto[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptProto_Click(i); });
    connect(Grid2, &QTableWidget::cellClicked, this, [this](int r, int) { Grid2_Click(r); });
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this] { FraSelCodice->hide(); });
    connect(CmdConferma, &QPushButton::clicked, this, &FrmTelModemDorvo::CmdConferma_Click);
    connect(CmdProto, &QPushButton::clicked, this, &FrmTelModemDorvo::CmdProto_Click);
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int s) {
        FraSelProto->hide();
        intTabZone = qint16(s);
        Riempi_GrigliaCodiciZona();
    });
    Dichiara_Modifica({LstProto, fraBackup, FraSelCodice, FraSelProto});  // the code views' button, their close button and choice only show
    return p;
}

QWidget* FrmTelModemDorvo::Pagina_Canali()
{
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    Grid1 = comunicatore::GrigliaClassi(nullptr, 800 / 15 + 20, 2200 / 15 + 40);
    Grid1->setHorizontalHeaderLabels({T(379), T(117)});
    Grid1->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    Grid1->setMinimumWidth(Grid1->columnWidth(0) + Grid1->columnWidth(1) + 8);
    comunicatore::Riempi_Classi(Grid1, 8, [](int) { return std::nullopt; });
    LstEvento = lista("LstEvento");
    LstEvento->setMaximumWidth(220);
    LstEvento->setMaximumHeight(220);
    h->addWidget(Grid1);
    h->addWidget(LstEvento, 0, Qt::AlignTop);
    h->addStretch(1);
    connect(Grid1, &QTableWidget::cellClicked, this, &FrmTelModemDorvo::Grid1_Click);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this] {
        Grid1->clearSelection();
        LstEvento->hide();
    });
    connect(LstEvento, &QListWidget::itemClicked, this, &FrmTelModemDorvo::LstEvento_Click);
    Dichiara_Modifica({p});
    return p;
}

