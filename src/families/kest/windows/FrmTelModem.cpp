#include "families/kest/windows/FrmTelModem.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/kest/codecs/ModemKest.h"
#include "families/kest/reports/SezioniKest.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "reports/Stampe.h"
#include "shell/Navigazione.h"
#include "storage/Operazioni.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmTelModem);

using namespace kest;

namespace {

QString Nome(const char* base, int i) { return QLatin1String(base) + QLatin1Char('_') + QString::number(i); }
bool Installatore() { return Operatori().booInstallatore; }

void Marca(QWidget* l, bool si) { comunicatore::Marca(l, si, QPalette::Base); }

EtichettaCliccabile* Valore(QWidget* padre, const QString& nome) { return comunicatore::Valore(padre, nome, 90); }
QListWidget* Lista(QWidget* padre, const QString& nome) { return comunicatore::Lista(padre, nome, 140); }

// Two options of one choice, in a group of their own so that two choices can share a frame.
void Coppia(QWidget* padre, QGridLayout* g, int riga, QRadioButton*& a, const char* na, QRadioButton*& b, const char* nb)
{
    a = Crea<QRadioButton>(padre, QLatin1String(na));
    b = Crea<QRadioButton>(padre, QLatin1String(nb));
    auto* gruppo = new QButtonGroup(padre);
    gruppo->addButton(a);
    gruppo->addButton(b);
    g->addWidget(a, riga, 0);
    g->addWidget(b, riga, 1);
}

}  // namespace

FrmTelModem::FrmTelModem() : FinestraComunicatore(QStringLiteral("FrmTelModem"), 350, true)
{
    Imposta_ControlliSessione({.menuTrasferimento = true, .telefono = true});
    SSTab1 = Crea<QTabWidget>(this, QStringLiteral("SSTab1"));
    SSTab1->addTab(Pagina_Linea(), QString());
    SSTab1->addTab(Pagina_Telefoni(), QString());
    SSTab1->addTab(Pagina_Vocale(), QString());
    SSTab1->addTab(Pagina_Test(), QString());
    SSTab1->addTab(Pagina_Protocollo(), QString());
    Contenuto()->addWidget(SSTab1, 1);
    CmdSalva = Crea<QPushButton>(this, QStringLiteral("CmdSalva"));
    CmdAnnulla = Crea<QPushButton>(this, QStringLiteral("CmdAnnulla"));
    CmdSalva->setText(Kt(74));
    CmdAnnulla->setText(Kt(61));
    RigaPulsanti()->addWidget(CmdSalva);
    RigaPulsanti()->addWidget(CmdAnnulla);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); });
    Imposta_Menu();
    PMessaggi->setText(Testo_Riposo());
    // Without installer rights: two numbers, their transmission and classes shown but fixed.
    intNumTelefoni = Limita_Numeri(FraTeleG, {FraTrasmis, FraSegnala});
    if (!Permesso(Diritto_Salva())) CmdSalva->setEnabled(false);
    DB_Modem();
    Chiudi_PagineInstallatore();
    static constexpr int kSchede[] = {192, 193, 195, 196, 197};
    for (int i = 0; i < 5; ++i) SSTab1->setTabText(i, Kt(kSchede[i]));
    Segui_Pagine();
    resize(std::max(width(), 1040), std::max(height(), 620));
}

// ---- pages

QWidget* FrmTelModem::Pagina_Linea()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    const auto riga = [&](int r, const char* titolo, EtichettaCliccabile*& l, const char* nl, QListWidget*& lst, const char* nlst) {
        g->addWidget(Crea<QLabel>(p, QLatin1String(titolo)), r, 0);
        l = Valore(p, QLatin1String(nl));
        lst = Lista(p, QLatin1String(nlst));
        g->addWidget(l, r, 1);
        g->addWidget(lst, r, 2);
    };
    riga(0, "Label35", LblReteT, "LblReteT", LstReteT, "LstReteT");
    riga(1, "Label36", LblTempoR, "LblTempoR", LstTempoR, "LstTempoR");
    riga(2, "Label37", LblPausa, "LblPausa", LstPausa, "LstPausa");
    const auto fra = [&](QGroupBox*& f, const char* nome, QRadioButton*& a, const char* na, QRadioButton*& b, const char* nb, int r) {
        f = Crea<QGroupBox>(p, QLatin1String(nome));
        auto* gf = new QGridLayout(f);
        Coppia(f, gf, 0, a, na, b, nb);
        g->addWidget(f, r, 0, 1, 3);
    };
    fra(FraSelezione, "FraSelezione", OptDecadica, "OptDecadica", OptDTMF, "OptDTMF", 3);
    fra(FraControlloT, "FraControlloT", OptCoAttivo, "OptCoAttivo", OptCoDisattivo, "OptCoDisattivo", 4);
    fra(FraAscoltoA, "FraAscoltoA", OptAsAttivo, "OptAsAttivo", OptAsDisattivo, "OptAsDisattivo", 5);
    g->setRowStretch(6, 1);
    g->setColumnStretch(3, 1);
    connect(LblReteT, &EtichettaCliccabile::clic, this, [this] {
        QStringList v;
        for (int id = 211; id <= 214; ++id) v << Leggi_Dizionario(id);
        Apri_Lista(LblReteT, LstReteT, v, [this](int r) { c_.modem.Rete = r + 1; });
    });
    connect(LblTempoR, &EtichettaCliccabile::clic, this, [this] {
        Apri_Lista(LblTempoR, LstTempoR, Voci_Ritardo(), [this](int r) { c_.modem.TRit = 10 * r; });
    });
    connect(LblPausa, &EtichettaCliccabile::clic, this, [this] {
        Apri_Lista(LblPausa, LstPausa, Voci_Pausa(), [this](int r) { c_.modem.TPausa = 2 * (r + 1); });
    });
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModem::Pagina_Telefoni()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    FraTeleS = Crea<QGroupBox>(p, QStringLiteral("FraTeleS"));
    FraTeleG = Crea<QGroupBox>(p, QStringLiteral("FraTeleG"));
    static const char* const kTitoli[] = {"Label21", "Label23", "Label24", "Label26", "Label25", "Label28"};
    comunicatore::Righe_Numeri(
        this, LblTelSG, FraTeleS, 2, FraTeleG, 200, true,
        [this](QGroupBox* f, int i) { return LblTitoloTel[size_t(i)] = Crea<QLabel>(f, QLatin1String(kTitoli[i])); },
        [this](int i) { Seleziona_Numero(i, true); });
    P3DNum_telef = Crea<QGroupBox>(p, QStringLiteral("P3DNum_telef"));
    auto* gn = new QGridLayout(P3DNum_telef);
    Label30 = Crea<QLabel>(P3DNum_telef, QStringLiteral("Label30"));
    TxtNum_tel = Crea<QLineEdit>(P3DNum_telef, QStringLiteral("TxtNum_tel"));
    TxtNum_tel->setMaxLength(19);
    TxtNum_tel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9*]*")), TxtNum_tel));
    gn->addWidget(Label30, 0, 0);
    gn->addWidget(TxtNum_tel, 0, 1);
    FraTrasmis = Crea<QGroupBox>(P3DNum_telef, QStringLiteral("FraTrasmis"));
    auto* gt = new QVBoxLayout(FraTrasmis);
    OptVocale = Crea<QRadioButton>(FraTrasmis, QStringLiteral("OptVocale"));
    OptNumerico = Crea<QRadioButton>(FraTrasmis, QStringLiteral("OptNumerico"));
    OptModem = Crea<QRadioButton>(FraTrasmis, QStringLiteral("OptModem"));
    for (QRadioButton* o : {OptVocale, OptNumerico, OptModem}) gt->addWidget(o);
    FraSegnala = Crea<QGroupBox>(P3DNum_telef, QStringLiteral("FraSegnala"));
    auto* gc = new QGridLayout(FraSegnala);
    static const char* const kChk[] = {"ChkSabotaggio", "ChkFurto", "ChkIncendio", "ChkTecnologico",
                                       "ChkPanico", "ChkTelesoccorso", "ChkOnOff", "ChkGuasto"};
    for (int i = 0; i < 8; ++i) {
        ChkClasse[size_t(i)] = Crea<QCheckBox>(FraSegnala, QLatin1String(kChk[i]));
        gc->addWidget(ChkClasse[size_t(i)], i % 4, i / 4);
        connect(ChkClasse[size_t(i)], &QCheckBox::toggled, this, [this, i](bool si) {
            if (!riempimento_) c_.aNumTel[size_t(intRigaSel)].Classi[size_t(i)] = si ? 1 : 0;
        });
    }
    gn->addWidget(FraTrasmis, 1, 0);
    gn->addWidget(FraSegnala, 1, 1);
    P3DNum_telef->setVisible(false);
    g->addWidget(FraTeleS, 0, 0);
    g->addWidget(FraTeleG, 1, 0);
    g->addWidget(P3DNum_telef, 0, 1, 2, 1);
    g->setRowStretch(2, 1);
    g->setColumnStretch(2, 1);
    connect(TxtNum_tel, &QLineEdit::textEdited, this, [this](const QString& t) {
        LblTelSG[size_t(intRigaSel)]->setText(t);
        c_.aNumTel[size_t(intRigaSel)].Numero = t;
    });
    const std::pair<QRadioButton*, int> trasmissioni[] = {{OptVocale, 1}, {OptNumerico, 2}, {OptModem, 3}};
    for (const auto& [o, v] : trasmissioni)
        connect(o, &QRadioButton::toggled, this, [this, v = v](bool si) {
            if (si && !riempimento_) c_.aNumTel[size_t(intRigaSel)].Protocollo = qint16(v);
        });
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModem::Pagina_Vocale()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    const auto fra = [&](QGroupBox*& f, const char* nome, QRadioButton*& a, const char* na, QRadioButton*& b,
                         const char* nb, const char* titolo, EtichettaCliccabile*& l, const char* nl, QListWidget*& lst,
                         const char* nlst, int colonna) {
        f = Crea<QGroupBox>(p, QLatin1String(nome));
        auto* gf = new QGridLayout(f);
        Coppia(f, gf, 0, a, na, b, nb);
        gf->addWidget(Crea<QLabel>(f, QLatin1String(titolo)), 1, 0);
        l = Valore(f, QLatin1String(nl));
        lst = Lista(f, QLatin1String(nlst));
        gf->addWidget(l, 1, 1);
        gf->addWidget(lst, 2, 1);
        g->addWidget(f, 0, colonna);
    };
    fra(FraVocale, "FraVocale", OptAttVocale, "OptAttVocale", OptDisVocale, "OptDisVocale", "Label42", LblMesVocali,
        "LblMesVocali", LstVocale, "LstVocale", 0);
    fra(FraCtrRisp, "FraCtrRisp", OptAttControllo, "OptAttControllo", OptDisControllo, "OptDisControllo", "Label43",
        LblCicli, "LblCicli", LstControllo, "LstControllo", 1);
    g->setRowStretch(1, 1);
    g->setColumnStretch(2, 1);
    for (QRadioButton* o : {OptAttVocale, OptDisVocale, OptAttControllo, OptDisControllo})
        connect(o, &QRadioButton::toggled, this, [this] {
            if (!riempimento_) {
                c_.modem.Vocale = OptAttVocale->isChecked();
                c_.modem.AbiRisp = OptAttControllo->isChecked();
            }
            Abilita_Vocale();
        });
    connect(LblMesVocali, &EtichettaCliccabile::clic, this, [this] {
        if (LblMesVocali->isEnabled())
            Apri_Lista(LblMesVocali, LstVocale, Voci_Vocale(), [this](int r) { c_.modem.NumVoc = r + 2; });
    });
    connect(LblCicli, &EtichettaCliccabile::clic, this, [this] {
        if (LblCicli->isEnabled())
            Apri_Lista(LblCicli, LstControllo, Voci_Controllo(), [this](int r) { c_.modem.NRisp = r + 2; });
    });
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModem::Pagina_Test()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    FraTestLinea = Crea<QGroupBox>(p, QStringLiteral("FraTestLinea"));
    auto* gl = new QGridLayout(FraTestLinea);
    Coppia(FraTestLinea, gl, 0, OptAttLinea, "OptAttLinea", OptDisLinea, "OptDisLinea");
    Coppia(FraTestLinea, gl, 1, Opt24HLinea, "Opt24HLinea", OptOnLinea, "OptOnLinea");
    FraTestChiamata = Crea<QGroupBox>(p, QStringLiteral("FraTestChiamata"));
    auto* gc = new QGridLayout(FraTestChiamata);
    Coppia(FraTestChiamata, gc, 0, OptAttCiclico, "OptAttCiclico", OptDisCiclico, "OptDisCiclico");
    Coppia(FraTestChiamata, gc, 1, Opt24HCiclico, "Opt24HCiclico", OptOnCiclico, "OptOnCiclico");
    gc->addWidget(Crea<QLabel>(FraTestChiamata, QStringLiteral("Label44")), 2, 0);
    LblChiamata = Valore(FraTestChiamata, QStringLiteral("LblChiamata"));
    LstIntervallo = Lista(FraTestChiamata, QStringLiteral("LstIntervallo"));
    gc->addWidget(LblChiamata, 2, 1);
    gc->addWidget(LstIntervallo, 3, 1);
    g->addWidget(FraTestLinea, 0, 0);
    g->addWidget(FraTestChiamata, 0, 1);
    g->setRowStretch(1, 1);
    g->setColumnStretch(2, 1);
    for (QRadioButton* o : {OptAttLinea, OptDisLinea, Opt24HLinea, OptOnLinea, OptAttCiclico, OptDisCiclico, Opt24HCiclico, OptOnCiclico})
        connect(o, &QRadioButton::toggled, this, [this] {
            if (riempimento_) return;
            ModemRec& m = c_.modem;
            m.AbiTest = OptAttLinea->isChecked();
            m.TipoTest = OptOnLinea->isChecked();
            m.AbiChCicl = OptAttCiclico->isChecked();
            m.TipoChCicl = OptOnCiclico->isChecked();
        });
    // The interval of the periodic call is chosen only while that call is on.
    connect(LblChiamata, &EtichettaCliccabile::clic, this, [this] {
        if (OptAttCiclico->isChecked())
            Apri_Lista(LblChiamata, LstIntervallo, Voci_Intervallo(),
                       [this](int r) { c_.modem.RipChCicl = LstIntervallo->item(r)->text().trimmed(); });
    });
    Dichiara_Modifica({p});
    return p;
}

QWidget* FrmTelModem::Pagina_Protocollo()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    g->addWidget(Crea<QLabel>(p, QStringLiteral("Label46")), 0, 0);
    LblProto = Valore(p, QStringLiteral("LblProto"));
    LstProto = Lista(p, QStringLiteral("LstProto"));
    g->addWidget(LblProto, 0, 1);
    g->addWidget(Crea<QLabel>(p, QStringLiteral("Label45")), 1, 0);
    LblTTF = Valore(p, QStringLiteral("LblTTF"));
    LstTTF = Lista(p, QStringLiteral("LstTTF"));
    g->addWidget(LblTTF, 1, 1);
    g->addWidget(LstProto, 2, 1);
    g->addWidget(LstTTF, 3, 1);
    CmdTabelle = Crea<QPushButton>(p, QStringLiteral("CmdTabelle"));
    g->addWidget(CmdTabelle, 4, 0, 1, 2);
    FraSelCodice = Crea<QGroupBox>(p, QStringLiteral("FraSelCodice"));
    auto* gs = new QHBoxLayout(FraSelCodice);
    TxtSelCodice = Crea<QLineEdit>(FraSelCodice, QStringLiteral("TxtSelCodice"));
    TxtSelCodice->setMaxLength(3);
    CmdConferma = Crea<QPushButton>(FraSelCodice, QStringLiteral("CmdConferma"));
    gs->addWidget(TxtSelCodice);
    gs->addWidget(CmdConferma);
    FraSelCodice->setVisible(false);
    g->addWidget(FraSelCodice, 5, 0, 1, 2);
    g->setRowStretch(6, 1);

    FraCodici = Crea<QGroupBox>(p, QStringLiteral("FraCodici"));
    auto* gk = new QGridLayout(FraCodici);
    for (int i = 0; i < 10; ++i) {
        LblCodici[size_t(i)] = Crea<QLabel>(FraCodici, Nome("LblCodici", i));
        LblNCodici[size_t(i)] = Valore(FraCodici, Nome("LblNCodici", i));
        gk->addWidget(LblCodici[size_t(i)], i, 0);
        gk->addWidget(LblNCodici[size_t(i)], i, 1);
        connect(LblNCodici[size_t(i)], &EtichettaCliccabile::clic, this, [this, i] { Codice_Click(i, false); });
    }
    FraCodici->setVisible(false);
    FraTarvik = Crea<QGroupBox>(p, QStringLiteral("FraTarvik"));
    auto* gv = new QGridLayout(FraTarvik);
    gv->addWidget(Crea<QLabel>(FraTarvik, QStringLiteral("Label6")), 0, 0);
    LblIdCentro = Crea<QLabel>(FraTarvik, QStringLiteral("LblIdCentro"));
    gv->addWidget(LblIdCentro, 0, 1);
    gv->addWidget(Crea<QLabel>(FraTarvik, QStringLiteral("Label5")), 0, 2);
    LblIdPer = Crea<QLabel>(FraTarvik, QStringLiteral("LblIdPer"));
    gv->addWidget(LblIdPer, 0, 3);
    for (int i = 0; i < 16; ++i) {
        auto* nome = Crea<QLabel>(FraTarvik, Nome("Label4", i));
        nome->setText(QString::number(i % 8 + 1) + (i < 8 ? QLatin1Char('A') : QLatin1Char('B')));
        LblCoTarvik[size_t(i)] = Valore(FraTarvik, Nome("LblCoTarvik", i));
        LblCoTarvik[size_t(i)]->setMinimumWidth(40);
        gv->addWidget(nome, 1 + i % 8, (i / 8) * 2);
        gv->addWidget(LblCoTarvik[size_t(i)], 1 + i % 8, (i / 8) * 2 + 1);
        connect(LblCoTarvik[size_t(i)], &EtichettaCliccabile::clic, this, [this, i] { Codice_Click(i, true); });
    }
    FraTarvik->setVisible(false);
    g->addWidget(FraCodici, 0, 2, 7, 1);
    g->addWidget(FraTarvik, 0, 3, 7, 1);

    Grid1 = comunicatore::GrigliaClassi(p, 800 / 15, 2200 / 15);
    Grid1->setMinimumWidth(3000 / 15 + 40);
    Grid1->setMinimumHeight(Grid1->verticalHeader()->defaultSectionSize() * 9 + 8);
    LstEvento = Lista(p, QStringLiteral("LstEvento"));
    g->addWidget(Grid1, 0, 4, 6, 1);
    g->addWidget(LstEvento, 6, 4);
    g->setColumnStretch(5, 1);

    connect(LblProto, &EtichettaCliccabile::clic, this, [this] {
        // The protocol stays while one of its code tables is open.
        if (FraTarvik->isVisible() || FraCodici->isVisible()) return;
        Marca(LblProto, true);
        QStringList v;
        for (const char* n : kProtocolli) v << QLatin1String(n);
        Apri_Lista(LblProto, LstProto, v, [this](int r) { c_.modem.Proto = r + 1; });
    });
    connect(LblProto, &EtichettaCliccabile::doppioClic, this, [this] { Marca(LblProto, false); });
    connect(LblTTF, &EtichettaCliccabile::clic, this, [this] {
        Marca(LblTTF, true);
        Apri_Lista(LblTTF, LstTTF, {QStringLiteral("QRV480")}, [this](int r) { c_.modem.TTFVers = LstTTF->item(r)->text(); });
    });
    connect(LblTTF, &EtichettaCliccabile::doppioClic, this, [this] { Marca(LblTTF, false); });
    connect(CmdTabelle, &QPushButton::clicked, this, &FrmTelModem::CmdTabelle_Click);
    connect(CmdConferma, &QPushButton::clicked, this, &FrmTelModem::CmdConferma_Click);
    connect(TxtSelCodice, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (codiceSel_ < 0) return;
        (tarvikSel_ ? static_cast<QLabel*>(LblCoTarvik[size_t(codiceSel_)]) : LblNCodici[size_t(codiceSel_)])->setText(t);
    });
    connect(Grid1, &QTableWidget::cellClicked, this, &FrmTelModem::Grid1_Click);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this] { LstEvento->setVisible(false); });
    connect(LstEvento, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { LstEvento_Click(LstEvento->row(i)); });
    Dichiara_Modifica({LstProto, LstTTF, FraSelCodice, LstEvento});  // the code tables' button only shows
    return p;
}

// ---- frame

QString FrmTelModem::Colonna_Carico() const { return Telefoni() ? QStringLiteral("UpNumTel") : QStringLiteral("UpModem"); }
QString FrmTelModem::Colonna_Scarico() const { return Telefoni() ? QStringLiteral("DownNumTel") : QStringLiteral("DownModem"); }
int FrmTelModem::Oggetto_Log() const { return Telefoni() ? 193 : 350; }

void FrmTelModem::Form_Activate()
{
    Apri_Pagina(comunicatore::AperturaPagina::Silenziosa);
    FinestraKest::Form_Activate();
}

void FrmTelModem::Voce_Propria(const QString& matrice, int indice)
{
    if (matrice != QLatin1String("MnuProgModem") || indice < 1 || indice > 5) return;
    if (SSTab1->currentIndex() == indice - 1 || !SSTab1->isTabEnabled(indice - 1)) {
        if (QAction* v = Voce(this, Nome("MnuProgModem", SSTab1->currentIndex() + 1))) v->setChecked(true);
        return;
    }
    intPagina() = qint16(indice);
    SSTab1->setCurrentIndex(indice - 1);
}

void FrmTelModem::Display_Menu()
{
    // Also called inside a Save or a transfer: the busy flag is put back as it was.
    const auto& s = Sessione();
    const bool eraOccupato = s.booOccupato;
    Imposta_Occupato(true);
    if (Mostra_Date()) {
        Testi_Pagina();
        Spunta_Pagine(SSTab1->currentIndex() + 1);
    }
    Imposta_Occupato(eraOccupato);
}

void FrmTelModem::Testi_Pagina()
{
    const auto d = [this](const QString& nome, int id) {
        QWidget* w = findChild<QWidget*>(nome);
        const QString t = Leggi_Dizionario(id);
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
        else if (auto* f = qobject_cast<QGroupBox*>(w)) f->setTitle(t);
    };
    using C = std::pair<const char*, int>;
    switch (SSTab1->currentIndex()) {
    case 0:
        for (auto [n, id] : {C{"Label35", 329}, {"Label36", 334}, {"Label37", 335}, {"FraSelezione", 331}, {"OptDecadica", 332},
                             {"OptDTMF", 333}, {"FraControlloT", 330}, {"OptCoAttivo", 317}, {"OptCoDisattivo", 318},
                             {"FraAscoltoA", 336}, {"OptAsAttivo", 317}, {"OptAsDisattivo", 318}})
            d(QLatin1String(n), id);
        break;
    case 1:
        for (int i = 0; i < 6; ++i) LblTitoloTel[size_t(i)]->setText(Leggi_Dizionario(339 + i));
        for (auto [n, id] : {C{"FraTeleS", 338}, {"FraTeleG", 42}, {"FraTrasmis", 346}, {"OptVocale", 195},
                             {"OptNumerico", 349}, {"OptModem", 350}, {"FraSegnala", 815}})  // 815: the events reported
            d(QLatin1String(n), id);
        for (int i = 0; i < 8; ++i) ChkClasse[size_t(i)]->setText(Leggi_Dizionario(352 + i));
        Seleziona_Numero(0, false);
        break;
    case 2:
        for (auto [n, id] : {C{"FraVocale", 364}, {"Label42", 367}, {"OptAttVocale", 317}, {"OptDisVocale", 318},
                             {"FraCtrRisp", 365}, {"Label43", 366}, {"OptAttControllo", 317}, {"OptDisControllo", 318}})
            d(QLatin1String(n), id);
        Abilita_Vocale();
        break;
    case 3:
        for (auto [n, id] : {C{"FraTestLinea", 369}, {"OptAttLinea", 317}, {"OptDisLinea", 318}, {"Opt24HLinea", 371},
                             {"OptOnLinea", 372}, {"FraTestChiamata", 373}, {"OptAttCiclico", 317}, {"OptDisCiclico", 318},
                             {"Opt24HCiclico", 371}, {"OptOnCiclico", 372}, {"Label44", 374}})
            d(QLatin1String(n), id);
        break;
    case 4:
        for (auto [n, id] : {C{"Label46", 378}, {"Label45", 377}, {"Label5", 360}, {"Label6", 361}, {"FraTarvik", 381},
                             {"FraCodici", 381}, {"CmdTabelle", 375}, {"CmdConferma", 435}})
            d(QLatin1String(n), id);
        for (int i = 0; i < 8; ++i) LblCodici[size_t(i)]->setText(Leggi_Dizionario(352 + i));
        Grid1->setHorizontalHeaderLabels({Kt(379), Kt(117)});
        Grid1->setColumnWidth(0, std::max(800 / 15, Grid1->horizontalHeader()->sectionSizeHint(0)));
        break;
    }
}

// ---- loading and showing

void FrmTelModem::DB_Modem()
{
    QString errore;
    const auto letto = Carica_ComunicatoreKest(Impianto().strCodiceImp, &errore);
    if (!Esito_Lettura(bool(letto), errore)) return;
    c_ = *letto;
    Mostra_Dati();
    letto_ = c_;
}

bool FrmTelModem::Dati_Digitati() const { return FinestraComunicatore::Dati_Digitati() || c_ != letto_; }

void FrmTelModem::Mostra_Dati()
{
    riempimento_ = true;
    const ModemRec& m = c_.modem;
    for (int k = 0; k < 6; ++k) {
        const QString n = c_.aNumTel[size_t(k)].Numero;
        LblTelSG[size_t(k)]->setText(n.trimmed() == QLatin1String("FF") ? QString() : n);
    }
    if (m.Rete >= 1 && m.Rete <= 4) LblReteT->setText(Leggi_Dizionario(210 + m.Rete));
    LblTempoR->setText(QString::number(m.TRit));
    LblPausa->setText(QString::number(m.TPausa));
    (m.Sel ? OptDTMF : OptDecadica)->setChecked(true);
    (m.Controllo ? OptCoAttivo : OptCoDisattivo)->setChecked(true);
    (m.Ascolto ? OptAsAttivo : OptAsDisattivo)->setChecked(true);
    (m.Vocale ? OptAttVocale : OptDisVocale)->setChecked(true);
    (m.AbiRisp ? OptAttControllo : OptDisControllo)->setChecked(true);
    LblCicli->setText(QString::number(m.NRisp));
    LblMesVocali->setText(QString::number(m.NumVoc));
    (m.AbiTest ? OptAttLinea : OptDisLinea)->setChecked(true);
    (m.TipoTest ? OptOnLinea : Opt24HLinea)->setChecked(true);
    (m.AbiChCicl ? OptAttCiclico : OptDisCiclico)->setChecked(true);
    (m.TipoChCicl ? OptOnCiclico : Opt24HCiclico)->setChecked(true);
    LblChiamata->setText(m.RipChCicl);
    LblTTF->setText(m.TTFVers);
    if (m.Proto >= 1) LblProto->setText(QLatin1String(kProtocolli[m.Proto - 1]));
    for (int i = 0; i < 16; ++i) LblCoTarvik[size_t(i)]->setText(Testo_Tarvik(m.CodAll[size_t(i)]));
    LblIdCentro->setText(QStringLiteral("%1").arg(m.IDCentro, 4, 10, QLatin1Char('0')));
    LblIdPer->setText(QStringLiteral("%1").arg(m.IDPeriferico, 4, 10, QLatin1Char('0')));
    Riempi_GrigliaPriorita();
    riempimento_ = false;
    Abilita_Vocale();
}

void FrmTelModem::Riempi_GrigliaPriorita()
{
    // The first position without a class ends the list.
    int fine = 0;
    while (fine < 8 && c_.modem.Priorita[size_t(fine)] != 0) ++fine;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 2; ++c) comunicatore::Cella(Grid1, r, c, QString());
    comunicatore::Riempi_Classi(Grid1, fine, [this](int i) -> std::optional<QString> {
        const int classe = c_.modem.Priorita[size_t(i)];
        return classe >= 1 && classe <= 8 ? Leggi_Dizionario(351 + classe) : QString();
    });
}

void FrmTelModem::Seleziona_Numero(int i, bool pannello)
{
    if (i >= intNumTelefoni) return;
    intRigaSel = i;
    for (int k = 0; k < 6; ++k) Marca(LblTelSG[size_t(k)], k == i);
    riempimento_ = true;
    TxtNum_tel->setText(LblTelSG[size_t(i)]->text());
    Label30->setText(LblTitoloTel[size_t(i)]->text());
    const NumTelRec& n = c_.aNumTel[size_t(i)];
    for (int k = 0; k < 8; ++k) ChkClasse[size_t(k)]->setChecked(n.Classi[size_t(k)] != 0);
    if (n.Protocollo >= 1 && n.Protocollo <= 3) (n.Protocollo == 1 ? OptVocale : n.Protocollo == 2 ? OptNumerico : OptModem)->setChecked(true);
    riempimento_ = false;
    if (pannello) {
        P3DNum_telef->setVisible(true);
        TxtNum_tel->setFocus();
    }
}

void FrmTelModem::Abilita_Vocale()
{
    LblMesVocali->setEnabled(OptAttVocale->isChecked());
    LblCicli->setEnabled(!OptAttControllo->isChecked());
    if (!OptAttVocale->isChecked()) LstVocale->setVisible(false);
    if (OptAttControllo->isChecked()) LstControllo->setVisible(false);
}

// ---- editors

void FrmTelModem::Apri_Lista(EtichettaCliccabile* etichetta, QListWidget* lista, const QStringList& voci,
                             const std::function<void(int)>& scegli)
{
    lista->setVisible(false);
    lista->clear();
    lista->addItems(voci);
    lista->setVisible(true);
    // A choice (a click, or Enter on the row the focus and the arrows moved to) copies the item as listed into the
    // label, writes its value and closes the list: what is stored is what the label shows.
    const auto scelta = [etichetta, lista, scegli](QListWidgetItem* i) {
        if (!i || !lista->isVisible()) return;
        etichetta->setText(i->text());
        scegli(lista->row(i));
        lista->setVisible(false);
    };
    disconnect(lista, &QListWidget::itemClicked, nullptr, nullptr);
    disconnect(lista, &QListWidget::itemActivated, nullptr, nullptr);
    connect(lista, &QListWidget::itemClicked, this, scelta);
    connect(lista, &QListWidget::itemActivated, this, scelta);
    disconnect(etichetta, &EtichettaCliccabile::doppioClic, lista, nullptr);
    connect(etichetta, &EtichettaCliccabile::doppioClic, lista, [lista] { lista->setVisible(false); });
}

void FrmTelModem::Nascondi_Liste()
{
    for (auto* l : LblCoTarvik) Marca(l, false);
    for (auto* l : LblTelSG) Marca(l, false);
    FraTarvik->setVisible(false);
    FraCodici->setVisible(false);
    for (QListWidget* l : {LstControllo, LstEvento, LstIntervallo, LstPausa, LstProto, LstReteT, LstTempoR, LstTTF, LstVocale})
        l->setVisible(false);
    // A code typed and not confirmed is dropped where it shows too.
    if (codiceSel_ >= 0) {
        FraSelCodice->setVisible(false);
        codiceSel_ = -1;
        Mostra_Dati();
    }
}

void FrmTelModem::CmdTabelle_Click()
{
    LstProto->setVisible(false);
    Marca(LblProto, false);
    const int p = c_.modem.Proto;
    if (p == kProtoTARVIK) {
        FraTarvik->setVisible(!FraTarvik->isVisible());
        return;
    }
    if (FraCodici->isVisible()) {
        FraCodici->setVisible(false);
        return;
    }
    if (p != kProtoSRTC && p != kProtoC200B) return;
    const bool c200b = p == kProtoC200B;
    for (int i = 0; i < 10; ++i) {
        const bool riga = c200b || i < 8;
        LblNCodici[size_t(i)]->setText(riga ? QString::number(c200b ? c_.modem.Cesa[size_t(i)] : c_.modem.SurCesa[size_t(i)]) : QString());
        LblNCodici[size_t(i)]->setEnabled(riga);
        Marca(LblNCodici[size_t(i)], false);
    }
    LblCodici[8]->setText(c200b ? Leggi_Dizionario(362) : QString());
    LblCodici[9]->setText(c200b ? Leggi_Dizionario(363) : QString());
    FraCodici->setVisible(true);
}

void FrmTelModem::Codice_Click(int i, bool tarvik)
{
    if (!tarvik && !LblNCodici[size_t(i)]->isEnabled()) return;
    codiceSel_ = i;
    tarvikSel_ = tarvik;
    for (int k = 0; k < 10; ++k) Marca(LblNCodici[size_t(k)], !tarvik && k == i);
    for (int k = 0; k < 16; ++k) Marca(LblCoTarvik[size_t(k)], tarvik && k == i);
    FraSelCodice->setTitle(tarvik ? Leggi_Dizionario(381) : LblCodici[size_t(i)]->text());
    TxtSelCodice->setMaxLength(tarvik ? 2 : 3);
    TxtSelCodice->setText((tarvik ? static_cast<QLabel*>(LblCoTarvik[size_t(i)]) : LblNCodici[size_t(i)])->text());
    FraSelCodice->setVisible(true);
    TxtSelCodice->setFocus();
}

void FrmTelModem::CmdConferma_Click()
{
    if (codiceSel_ < 0) return;
    const int i = codiceSel_;
    const int p = tarvikSel_ ? kProtoTARVIK : c_.modem.Proto;
    const auto codice = Leggi_CodiceReport(p, TxtSelCodice->text());
    ModemRec& m = c_.modem;
    if (!codice) {
        // Refused where it shows: the label goes back to the code kept.
        Suona_Beep(2);
        PMessaggi->setText(Leggi_Dizionario(370));
    } else if (tarvikSel_) {
        m.CodAll[size_t(i)] = *codice;
    } else if (p == kProtoC200B) {
        m.Cesa[size_t(i)] = *codice;
    } else if (p == kProtoSRTC) {
        m.SurCesa[size_t(i)] = *codice;
    }
    if (tarvikSel_) LblCoTarvik[size_t(i)]->setText(Testo_Tarvik(m.CodAll[size_t(i)]));
    else LblNCodici[size_t(i)]->setText(QString::number(p == kProtoC200B ? m.Cesa[size_t(i)] : m.SurCesa[size_t(i)]));
    Marca(tarvikSel_ ? static_cast<QWidget*>(LblCoTarvik[size_t(i)]) : LblNCodici[size_t(i)], false);
    codiceSel_ = -1;
    FraSelCodice->setVisible(false);
}

void FrmTelModem::Grid1_Click(int riga, int colonna) { Apri_ClassiEvento(Grid1, LstEvento, riga, colonna); }

void FrmTelModem::LstEvento_Click(int voce)
{
    Scegli_ClasseEvento(Grid1, LstEvento, voce, [this](int riga, int v) { c_.modem.Priorita[size_t(riga)] = v + 1; });
}

// ---- saving

void FrmTelModem::Salva()
{
    if (!Dati_Letti()) {
        Suona_Beep(2);
        return;
    }
    Nascondi_Liste();
    if (Priorita_Ripetuta(c_.modem.Priorita)) {
        Attendi_Secondi(1);
        Suona_Beep(2);
        PMessaggi->setText(Leggi_Dizionario(380));
        intPagina() = 5;
        SSTab1->setCurrentIndex(4);
        return;
    }
    Imposta_Occupato(true);
    setEnabled(false);
    QString errore;
    const bool salvato = Salva_ComunicatoreKest(Impianto().strCodiceImp, c_, intNumTelefoni, &errore);
    setEnabled(true);
    Imposta_Occupato(false);
    if (!comunicatore::Esito_Salvataggio(PMessaggi, Impianto(), salvato, QStringLiteral("FrmTelModem.CmdSalva_Click"), errore)) return;
    Dati_Salvati();
    PMessaggi->setText(Leggi_Dizionario(430));
    DB_Modem();
    Display_Menu();
}

// ---- transfers of the block on show

// What travels is the block the panel last gave, not the window's fields: the download question says so.
QString FrmTelModem::Avviso_Scarico() const { return Leggi_Dizionario(392); }

void FrmTelModem::Inizio_Trasferimento(bool scarico)
{
    if (scarico) numeriInviati_ = false;
    Nascondi_Liste();
    controllo_progress();
}

bool FrmTelModem::Passi_Carico()
{
    const auto& s = Sessione();
    const bool telefoni = Telefoni();
    Imposta_DescrTrasf(telefoni ? SSTab1->tabText(1) : Titolo());
    const EsitoTrasferimento carico = Carica_Comando(
        Impianto().strCodiceImp, telefoni ? QStringLiteral("UP_NUM_TEL") : QStringLiteral("UP_MODEM"), 35, s.strDescrTrasf);
    Imposta_RispCarico(carico.testo());
    controllo_progress();
    tempoScaduto_ = carico.scaduto();
    if (!carico.fatto()) return true;
    const ContestoComm c = Contesto_Comunicatore();
    const RisultatoCarico esito = telefoni ? UpTelefoni(c, s.strRispCarico) : UpModem(c, s.strRispCarico);
    controllo_progress();
    Imposta_DataCarico(esito.strDataCarico);
    if (!esito.ok) return true;  // a reply the parser refused is a failed upload
    // So is a block stored that the window cannot read back from the database (Esito_CaricoBlocco says so).
    if (!Rileggi_Blocco(telefoni)) return true;
    Display_Menu();
    return false;
}

// The block an upload stored, read back into its own pages: the others keep their edits, still asked for.
bool FrmTelModem::Rileggi_Blocco(bool telefoni)
{
    QString errore;
    const auto letto = Carica_ComunicatoreKest(Impianto().strCodiceImp, &errore);
    if (!Esito_Lettura(bool(letto), errore)) return false;
    if (telefoni) c_.aNumTel = letto_.aNumTel = letto->aNumTel;
    else c_.modem = letto_.modem = letto->modem;
    Mostra_Dati();
    return true;
}

void FrmTelModem::Fine_Trasferimento(bool scarico, bool)
{
    if (scarico) return;
    Esito_CaricoBlocco();
    numeriInviati_ = false;  // its read-back, if it was one, has said so
}

// After a numbers download the page still shows the numbers typed here, which did not go: its read-back says so.
int FrmTelModem::Testo_CaricoRiuscito() const { return numeriInviati_ ? 473 : 0; }

bool FrmTelModem::Passi_Scarico()
{
    const auto& s = Sessione();
    const QString codice = Impianto().strCodiceImp;
    const bool telefoni = Telefoni();
    const ContestoComm c = Contesto_Comunicatore();
    Imposta_DescrTrasf(telefoni ? SSTab1->tabText(1) : Titolo());
    // Below the installer grade the panel's own numbers (all six: the saved ones have no slot to be written
    // into, and the kept ones may be older than the panel's), or its block, go back as the panel holds them
    // now: nothing is sent unless they were read.
    if (!Installatore()) {
        const EsitoTrasferimento carico =
            Carica_Comando(codice, telefoni ? QStringLiteral("UP_NUM_TEL") : QStringLiteral("UP_MODEM"), 35, s.strDescrTrasf);
        Imposta_RispCarico(carico.testo());
        if (!carico.fatto()) return true;
        const RisultatoCarico r = telefoni ? UpTelef1(c, s.strRispCarico) : UpModem1(c, s.strRispCarico);
        if (!r.ok) return true;
        Attendi_Secondi(3);
    }
    const RisultatoScarico blocco = telefoni ? DownTel(c) : DownModem(c);
    controllo_progress();
    if (!blocco.ok) {
        // No block kept from the panel yet: nothing is sent half-made.
        Scrivi_LogErrore(QStringLiteral("FrmTelModem.MnuScarica_Click"), 0, blocco.errore);
        return true;
    }
    Imposta_DatiScarico(blocco.dati);
    const EsitoTrasferimento scarico = Scarica_Comando(
        codice, telefoni ? QStringLiteral("DN_NUM_TEL") : QStringLiteral("DN_MODEM"), s.strDatiScarico, 35, s.strDescrTrasf);
    Imposta_EsitoScarico(scarico.testo());
    controllo_progress();
    if (!scarico.fatto()) return true;
    // The panel stores the block before it can be read back.
    Attendi_Secondi(6);
    PMessaggi->setText(Leggi_Dizionario(121));
    Attendi_Secondi(1);
    PMessaggi->setText(Leggi_Dizionario(502));
    Attendi_Secondi(1);
    numeriInviati_ = telefoni;
    return false;
}

// ---- printouts

namespace {

// The sections of the five pages in tab order.
constexpr void (*kSezioniModem[])(stampe::Documento&, stampe::Database&) = {
    stampe::StampaModemKest, stampe::StampaTel, stampe::StampaVocale, stampe::StampaTest, stampe::StampaProto};
const char* const kNomiModem[] = {"StampaModem", "StampaTel", "StampaVocale", "StampaTest", "StampaProto"};

}  // namespace

void FrmTelModem::MnuStampaP_Click()
{
    const int pagina = SSTab1->currentIndex();
    Stampa_Report(QStringLiteral("FrmTelModem.MnuStampaP_Click"), SSTab1->tabText(pagina), [pagina, impianto = Impianto()](platform::printer::PrintDocument& doc) {
        if (pagina < 0 || pagina > 4) return;
        stampe::Con_Impianto(doc, impianto, QLatin1String(kNomiModem[pagina]), [&](stampe::Database& db) { kSezioniModem[pagina](doc, db); });
    });
}

void FrmTelModem::MnuStampaPG_Click()
{
    QStringList titoli;
    for (int i = 0; i < SSTab1->count(); ++i) titoli << SSTab1->tabText(i);
    Stampa_Report(QStringLiteral("FrmTelModem.MnuStampaPG_Click"), titoli.value(0), [titoli, impianto = Impianto()](platform::printer::PrintDocument& doc) {
        stampe::Con_Impianto(doc, impianto, QStringLiteral("StampaModem"), [&](stampe::Database& db) {
            for (int p = 0; p < 5; ++p) {
                if (p > 0) stampe::StampaTitolo(doc, titoli.value(p));
                kSezioniModem[p](doc, db);
            }
        });
    });
}
