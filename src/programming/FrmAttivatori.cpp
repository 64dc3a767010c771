// The codes and keys window (see FrmAttivatori.h).

#include "programming/FrmAttivatori.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/Attivatori.h"
#include "programming/CodiciChiavi.h"
#include "programming/Didascalie.h"
#include "programming/FrmAttivatoriAusili.h"
#include "programming/FrmDnCodici.h"
#include "programming/FrmLogin.h"
#include "programming/RigaImpianto.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "reports/Stampe.h"
#include "shell/FrmMsgBox.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

TRAVINEL_REGISTRA_FINESTRA(FrmAttivatori);

using namespace finestra_attivatori;

namespace {

// The page-3 caption: the keys caption without its "DK".
// "Keys DK" whole: without its "DK" it would read as the keys page beside it.
QString Didascalia_Lettori() { return T(191); }
QString Didascalia_Chiavi() { return T(Modello().testoChiavi); }
QString Stato_Lettore(qint16 stato) { return T(stato == 0 ? 739 : stato == 255 ? 446 : 4); }
// Column 4 of the Dorvo grid: 25 names a code, 537 a key.
QString Tipo_Chiave(qint16 ck) { return ck == 0 ? T(25) : ck == 1 ? T(537) : QString(); }

template <class W>
W* crea(QWidget* padre, const QString& nome)
{
    auto* w = new W(padre);
    w->setObjectName(nome);
    return w;
}
template <class W>
W* crea(QWidget* padre, const char* nome) { return crea<W>(padre, QLatin1String(nome)); }

QTableWidget* Griglia(QWidget* padre, const char* nome)
{
    auto* g = crea<QTableWidget>(padre, nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QFrame* Pannello(QWidget* padre, const char* nome)
{
    auto* p = crea<QFrame>(padre, nome);
    p->setFrameShape(QFrame::StyledPanel);
    p->setVisible(false);
    return p;
}

}  // namespace

FrmAttivatori::FrmAttivatori() : FinestraProgrammazione(QStringLiteral("FrmAttivatori"))
{
    Imposta_ControlliSessione({.menuTrasferimento = true, .telefono = true, .nessunTelefono = true});
    const auto& sel = Selezione();
    Crea_Intestazione("Label6", "Label19");
    SSTab1 = crea<QTabWidget>(this, "SSTab1");
    Crea_Pagina1();
    Crea_Pagina2();
    Crea_Pagina3();
    Contenuto()->addWidget(SSTab1, 1);
    ProgressBar1 = crea<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setVisible(false);
    Contenuto()->addWidget(ProgressBar1);
    // The transfer dates under their captions, beside the buttons.
    auto* pulsanti = new QHBoxLayout;
    for (int i = 0; i < Contenuto()->count(); ++i)
        if (auto* l = Contenuto()->itemAt(i)->layout(); l && l->indexOf(LblUCD) >= 0) {
            l->removeWidget(LblUCD);
            l->removeWidget(LblUSD);
        }
    auto* label4 = crea<QLabel>(this, "Label4");
    auto* label5 = crea<QLabel>(this, "Label5");
    label4->setText(T(180) + QLatin1Char(':'));
    label5->setText(T(181) + QLatin1Char(':'));
    for (QLabel* l : {LblUCD, LblUSD}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(150);
    }
    pulsanti->addWidget(label4);
    pulsanti->addWidget(LblUCD);
    pulsanti->addSpacing(16);
    pulsanti->addWidget(label5);
    pulsanti->addWidget(LblUSD);
    CmdSalva = crea<QPushButton>(this, "CmdSalva");
    CmdAnnulla = crea<QPushButton>(this, "CmdAnnulla");
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdSalva);
    pulsanti->addWidget(CmdAnnulla);
    Contenuto()->addLayout(pulsanti);
    MnuStampaPG = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaPG"));
    MnuStampaP = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaP"));

    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        intPagina() = qint16(i + 1);
        Vis_Tab();
    });
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, &FrmAttivatori::CmdAnnulla_Click);
    connect(MnuStampaP, &QAction::triggered, this, &FrmAttivatori::MnuStampaP_Click);
    connect(MnuStampaPG, &QAction::triggered, this, &FrmAttivatori::MnuStampaPG_Click);

    // Captions
    MnuStampaPG->setText(Leggi_Dizionario(55));
    MnuStampaP->setText(Leggi_Dizionario(30));
    MnuTrasferimento->setTitle(Leggi_Dizionario(239));
    MnuCarica->setText(Leggi_Dizionario(240));
    MnuScarica->setText(Leggi_Dizionario(241));
    if (auto* stato = Voce(this, QStringLiteral("MnuStatoI"))) stato->setText(Leggi_Dizionario(242));
    CmdAnnulla->setText(T(61));
    CmdSalva->setText(T(74));
    setWindowTitle(Leggi_Dizionario(381).toUpper().trimmed());
    PMessaggi->setText(Testo_Riposo());

    // The operator's level
    FraAbilKC->setEnabled(Livello() <= 1);
    CmdSalva->setEnabled(Permesso(Diritto_Salva()));

    // By model
    const AttivatoriModello& modello = Modello();
    if (modello.settoriChiavi > 0) {
        StatoArchivi().intMaxSettori = qint16(modello.settoriChiavi);
        for (int k = 0; k < 8; ++k) ChkSetLirnu[size_t(k)]->setVisible(k < modello.settoriChiavi);
    }
    if (modello.nomeChiave > 0) {
        TxtNomeULirnu->setMaxLength(modello.nomeChiave);
        TxtNomeDKLirnu->setMaxLength(modello.nomeChiave);
    }
    Picture2->setVisible(modello.utente2Mostrato);
    SSTab1->setTabVisible(2, modello.lettori);
    SSTab1->setTabText(0, T(524));
    SSTab1->setTabText(1, Didascalia_Chiavi());
    SSTab1->setTabText(2, Didascalia_Lettori());
    if (!Operatori().booInstallatore) {
        if (intPagina() == 2) intPagina() = 1;
        SSTab1->setTabEnabled(1, false);
    }
    if (const UtentiAttivatori* utenti = Utenti()) {
        // The names of the areas the store holds; the others (all, when it cannot be read) keep their numbers.
        const QStringList aree = utenti->nomiAree(sel.strCodiceImp);
        const int limite = qRound(1550 / 15.0);  // twips to pixels
        for (int i = 0; i < std::min({Max_Settori(), 8, int(aree.size())}); ++i) {
            QCheckBox* c = ChkUsrAreaSel[size_t(i)];
            const QFontMetrics fm(c->font());
            const QString t =
                Adatta_Didascalia(c->text(), limite, aree[i], [&](const QString& s) { return double(fm.horizontalAdvance(s)); });
            if (!t.isEmpty()) c->setText(t);
        }
    }
    if (Senza_Fili()) {
        MnuStampaP->setEnabled(false);
        MnuStampaPG->setEnabled(false);
    }
    resize(1240, 760);
}

void FrmAttivatori::Crea_Pagina1()
{
    auto* p = new QWidget(SSTab1);
    p->setObjectName(QStringLiteral("Pagina1"));
    auto* modulo = new QFormLayout;
    Label16 = crea<QLabel>(p, "Label16");
    Label15 = crea<QLabel>(p, "Label15");
    Label17 = crea<QLabel>(p, "Label17");
    LblCodiceImp = crea<EtichettaCliccabile>(p, "LblCodiceImp");
    LblTeleGest = crea<EtichettaCliccabile>(p, "LblTeleGest");
    LblTeleS = crea<EtichettaCliccabile>(p, "LblTeleS");
    for (QLabel* l : {static_cast<QLabel*>(LblCodiceImp), static_cast<QLabel*>(LblTeleGest), static_cast<QLabel*>(LblTeleS)}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(140);
        l->setMaximumWidth(220);
    }
    modulo->addRow(Label16, LblCodiceImp);
    modulo->addRow(Label15, LblTeleGest);
    modulo->addRow(Label17, LblTeleS);
    Picture2 = crea<QFrame>(p, "Picture2");
    auto* h = new QVBoxLayout(Picture2);
    OptUtente2 = crea<QRadioButton>(Picture2, "OptUtente2");
    OptUtente2Dis = crea<QRadioButton>(Picture2, "OptUtente2Dis");
    h->addWidget(OptUtente2);
    h->addWidget(OptUtente2Dis);
    auto* v = new QVBoxLayout(p);
    v->addLayout(modulo);
    v->addWidget(Picture2);
    v->addStretch(1);
    SSTab1->addTab(p, QString());
    connect(LblCodiceImp, &EtichettaCliccabile::clic, this, &FrmAttivatori::LblCodiceImp_Click);
    connect(LblTeleGest, &EtichettaCliccabile::clic, this, &FrmAttivatori::LblTeleGest_Click);
    connect(LblTeleS, &EtichettaCliccabile::clic, this, &FrmAttivatori::LblTeleS_Click);
}

void FrmAttivatori::Crea_Pagina2()
{
    auto* p = new QWidget(SSTab1);
    p->setObjectName(QStringLiteral("Pagina2"));
    auto* h = new QHBoxLayout(p);
    auto* sinistra = new QVBoxLayout;
    GridKeyKest = Griglia(p, "GridKeyKest");
    GridKeyDorvo = Griglia(p, "GridKeyDorvo");
    GridKeyPask = Griglia(p, "GridKeyPask");
    for (QTableWidget* g : {GridKeyKest, GridKeyDorvo, GridKeyPask}) {
        sinistra->addWidget(g, 1);
        g->installEventFilter(this);
        connect(g, &QTableWidget::cellClicked, this, [this, g](int r, int) { Griglia_Click(g, r); });
        connect(g, &QTableWidget::cellDoubleClicked, this, [this, g](int, int) {
            if (g == GridKeyKest) {
                PctSceltaKey->setVisible(false);
                PctKeyLirnu->setVisible(false);
                FraAbilKC->setEnabled(Livello() == 1);
            } else if (g == GridKeyDorvo) {
                PctKeyDorvo->setVisible(false);
            } else {
                PctKeyPask->setVisible(false);
            }
            intRigaSel = -1;
        });
    }
    FraAbilKC = crea<QGroupBox>(p, "FraAbilKC");
    auto* fa = new QHBoxLayout(FraAbilKC);
    for (int i = 0; i < 2; ++i) {
        OptCKAbil[size_t(i)] = crea<QRadioButton>(FraAbilKC, QStringLiteral("OptCKAbil_%1").arg(i));
        fa->addWidget(OptCKAbil[size_t(i)]);
    }
    connect(OptCKAbil[0], &QRadioButton::toggled, this, [this](bool on) { abilitaKC_ = on; });
    sinistra->addWidget(FraAbilKC);
    h->addLayout(sinistra, 3);
    auto* destra = new QVBoxLayout;
    h->addLayout(destra, 2);

    // Kest
    PctSceltaKey = Pannello(p, "PctSceltaKey");
    {
        auto* g = new QFormLayout(PctSceltaKey);
        auto* l21 = crea<QLabel>(PctSceltaKey, "Label21");
        TxtNomeU = crea<QLineEdit>(PctSceltaKey, "TxtNomeU");
        TxtNomeU->setMaxLength(13);
        g->addRow(l21, TxtNomeU);
        ChkAbilKey = crea<QCheckBox>(PctSceltaKey, "ChkAbilKey");
        g->addRow(ChkAbilKey);
        auto* l14 = crea<QLabel>(PctSceltaKey, "Label14");
        LstChiavi = crea<QListWidget>(PctSceltaKey, "LstChiavi");
        LstChiavi->setMaximumHeight(90);
        g->addRow(l14, LstChiavi);
        connect(ChkAbilKey, &QCheckBox::toggled, this, [this](bool on) {
            if (!Riga_Valida()) return;
            Chiavi()[size_t(intRigaSel)].Abilitato = !on;
            Scrivi_Cella(GridKeyKest, 3, on ? QStringLiteral("X") : QString());
        });
        connect(LstChiavi, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
            if (!Riga_Valida() || !it) return;
            for (int k = 0; k < 3; ++k)
                if (it->text() == Leggi_Dizionario(320 + k)) {
                    Chiavi()[size_t(intRigaSel)].Settore = 6 + k;
                    break;
                }
            Scrivi_Cella(GridKeyKest, 2, it->text());
        });
        connect(TxtNomeU, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!Riga_Valida()) return;
            if (booRiempimento) return;  // the cell and the record keep the whole name
            Chiavi()[size_t(intRigaSel)].Portatore = Portatore_Campo(t);
            Scrivi_Cella(GridKeyKest, 1, t);
        });
    }
    destra->addWidget(PctSceltaKey);

    // Lirnu and Tuvio
    PctKeyLirnu = Pannello(p, "PctKeyLirnu");
    {
        auto* v = new QVBoxLayout(PctKeyLirnu);
        auto* f = new QFormLayout;
        LblNomeULirnu = crea<QLabel>(PctKeyLirnu, "LblNomeULirnu");
        TxtNomeULirnu = crea<QLineEdit>(PctKeyLirnu, "TxtNomeULirnu");
        TxtNomeULirnu->setMaxLength(13);
        f->addRow(LblNomeULirnu, TxtNomeULirnu);
        v->addLayout(f);
        auto* fra = crea<QGroupBox>(PctKeyLirnu, "FraSetLirnu");
        auto* gl = new QGridLayout(fra);
        for (int k = 0; k < 8; ++k) {
            auto* c = crea<QCheckBox>(fra, QStringLiteral("ChkSetLirnu_%1").arg(k));
            c->setText(QString::number(k + 1));
            ChkSetLirnu[size_t(k)] = c;
            gl->addWidget(c, k / 4, k % 4);
            connect(c, &QCheckBox::toggled, this, [this, k] { Regola_Settori(k, false); });
        }
        v->addWidget(fra);
        connect(TxtNomeULirnu, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!Riga_Valida()) return;
            if (booRiempimento) return;  // the cell and the record keep the whole name
            Chiavi()[size_t(intRigaSel)].Portatore = Portatore_Campo(t);
            Scrivi_Cella(GridKeyKest, 1, t);
        });
    }
    destra->addWidget(PctKeyLirnu);

    // Dorvo
    PctKeyDorvo = Pannello(p, "PctKeyDorvo");
    {
        auto* v = new QVBoxLayout(PctKeyDorvo);
        auto* f = new QFormLayout;
        auto* l20 = crea<QLabel>(PctKeyDorvo, "Label20");
        TxtNomeUDorvo = crea<QLineEdit>(PctKeyDorvo, "TxtNomeUDorvo");
        TxtNomeUDorvo->setMaxLength(16);
        f->addRow(l20, TxtNomeUDorvo);
        auto* l22 = crea<QLabel>(PctKeyDorvo, "Label22");
        TxtZona = crea<QLineEdit>(PctKeyDorvo, "TxtZona");
        TxtZona->setEnabled(false);
        f->addRow(l22, TxtZona);
        ChkAbilDorvo = crea<QCheckBox>(PctKeyDorvo, "ChkAbilDorvo");
        f->addRow(ChkAbilDorvo);
        v->addLayout(f);
        auto* fs = crea<QGroupBox>(PctKeyDorvo, "FraSettori");
        auto* gs = new QGridLayout(fs);
        for (int k = 0; k < 24; ++k) {
            auto* c = crea<QCheckBox>(fs, QStringLiteral("ChkSettore_%1").arg(k));
            c->setText(QString::number(k + 1));
            ChkSettore[size_t(k)] = c;
            gs->addWidget(c, k / 8, k % 8);
            connect(c, &QCheckBox::toggled, this, [this, k] { Regola_Settori(k, false); });
        }
        CmdAssKey = crea<QPushButton>(fs, "CmdAssKey");
        CmdNoAssKey = crea<QPushButton>(fs, "CmdNoAssKey");
        gs->addWidget(CmdAssKey, 3, 0, 1, 4);
        gs->addWidget(CmdNoAssKey, 3, 4, 1, 4);
        v->addWidget(fs);
        auto* fl = crea<QGroupBox>(PctKeyDorvo, "FraLivelli");
        auto* gl = new QGridLayout(fl);
        auto* gruppo = new QButtonGroup(fl);
        for (int k = 0; k < 6; ++k) {
            auto* o = crea<QRadioButton>(fl, QStringLiteral("OptLivello_%1").arg(k));
            OptLivello[size_t(k)] = o;
            gruppo->addButton(o, k);
            gl->addWidget(o, k / 3, k % 3);
        }
        connect(gruppo, &QButtonGroup::idClicked, this, [this](int k) { Regola_Livello(k); });
        v->addWidget(fl);
        ChkSceltaAR = crea<QCheckBox>(PctKeyDorvo, "ChkSceltaAR");
        v->addWidget(ChkSceltaAR);
        FraIns = crea<QGroupBox>(PctKeyDorvo, "FraIns");
        auto* gi = new QGridLayout(FraIns);
        for (int k = 0; k < 24; ++k) {
            auto* c = crea<QCheckBox>(FraIns, QStringLiteral("ChkAssIns_%1").arg(k));
            ChkAssIns[size_t(k)] = c;
            gi->addWidget(c, k / 8, k % 8);
        }
        FraIns->setEnabled(false);
        v->addWidget(FraIns);
        connect(ChkAbilDorvo, &QCheckBox::toggled, this, [this](bool on) {
            if (!Riga_Valida()) return;
            Chiavi()[size_t(intRigaSel)].Abilitato = on;
            Scrivi_Cella(GridKeyDorvo, 3, on ? QStringLiteral("X") : QString());
        });
        connect(TxtNomeUDorvo, &QLineEdit::textChanged, this, [this](const QString& t) {
            qsizetype i = 0;
            while (i < t.size() && t.at(i) == QLatin1Char(' ')) ++i;
            if (i > 0) {
                TxtNomeUDorvo->setText(t.mid(i));  // its own change writes the record
                return;
            }
            if (!Riga_Valida()) return;
            if (booRiempimento) return;  // the cell and the record keep the whole name
            Chiavi()[size_t(intRigaSel)].Portatore = Portatore_Campo(t);
            Scrivi_Cella(GridKeyDorvo, 1, t);
        });
        const auto tutti = [this](bool tutti) {
            for (int k = 0; k < Max_Settori(); ++k) Spunta(ChkSettore[size_t(k)], tutti || k == 0);
            if (!Riga_Valida()) return;
            for (int k = 0; k < Max_Settori(); ++k) StatoSettori().aSettoriSel[size_t(k)] = ChkSettore[size_t(k)]->isChecked();
            Chiavi()[size_t(intRigaSel)].Settore = Maschera_Settori();
            Scrivi_Cella(GridKeyDorvo, 2, Settori(Chiavi()[size_t(intRigaSel)].Settore));
        };
        connect(CmdAssKey, &QPushButton::clicked, this, [tutti] { tutti(true); });
        connect(CmdNoAssKey, &QPushButton::clicked, this, [tutti] { tutti(false); });
        connect(ChkSceltaAR, &QCheckBox::toggled, this, [this](bool on) {
            if (!Riga_Valida()) return;
            Chiavi()[size_t(intRigaSel)].AntiRapina = on ? -1 : 0;
            Scrivi_Cella(GridKeyDorvo, 8, on ? QStringLiteral("X") : QString());
        });
    }
    destra->addWidget(PctKeyDorvo);

    // Pask and Pasq
    PctKeyPask = Pannello(p, "PctKeyPask");
    {
        auto* v = new QVBoxLayout(PctKeyPask);
        ChkUsrOn = crea<QCheckBox>(PctKeyPask, "ChkUsrOn");
        v->addWidget(ChkUsrOn);
        auto* f = new QFormLayout;
        auto* l = crea<QLabel>(PctKeyPask, "LblUsrNoun");
        txtUsrNoun = crea<QLineEdit>(PctKeyPask, "txtUsrNoun");
        txtUsrNoun->setMaxLength(10);
        f->addRow(l, txtUsrNoun);
        v->addLayout(f);
        auto* fra = crea<QGroupBox>(PctKeyPask, "FraUsrArea");
        auto* gl = new QGridLayout(fra);
        ChkUsrAreaAll = crea<QCheckBox>(fra, "ChkUsrAreaAll");
        gl->addWidget(ChkUsrAreaAll, 0, 0, 1, 2);
        for (int k = 0; k < 8; ++k) {
            auto* c = crea<QCheckBox>(fra, QStringLiteral("ChkUsrAreaSel_%1").arg(k));
            c->setText(QString::number(k + 1));
            ChkUsrAreaSel[size_t(k)] = c;
            gl->addWidget(c, 1 + k / 2, k % 2);
            connect(c, &QCheckBox::toggled, this, [this] { Aree_Cambiate(false); });
        }
        v->addWidget(fra);
        connect(ChkUsrAreaAll, &QCheckBox::toggled, this, [this] { Aree_Cambiate(true); });
        connect(ChkUsrOn, &QCheckBox::toggled, this, [this](bool on) {
            if (!Utente_Valido()) return;
            UtenteAttivatori u = Utenti()->utente(intRigaSel);
            u.attivo = on ? 1 : 0;
            Utenti()->modifica(intRigaSel, u);
            Scrivi_Cella(GridKeyPask, 3, on ? QStringLiteral("X") : QString());
        });
        connect(txtUsrNoun, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!Utente_Valido()) return;
            if (booRiempimento) return;  // the cell and the record keep the whole name
            UtenteAttivatori u = Utenti()->utente(intRigaSel);
            u.nome = t;
            Utenti()->modifica(intRigaSel, u);
            Scrivi_Cella(GridKeyPask, 1, t);
        });
    }
    destra->addWidget(PctKeyPask);
    destra->addStretch(1);
    SSTab1->addTab(p, QString());
}

void FrmAttivatori::Crea_Pagina3()
{
    auto* p = new QWidget(SSTab1);
    p->setObjectName(QStringLiteral("Pagina3"));
    auto* h = new QHBoxLayout(p);
    GridKeyDK = Griglia(p, "GridKeyDK");
    GridKeyDK->installEventFilter(this);
    connect(GridKeyDK, &QTableWidget::cellClicked, this, [this](int r, int) { Griglia_Click(GridKeyDK, r); });
    h->addWidget(GridKeyDK, 3);
    auto* destra = new QVBoxLayout;
    PctKeyDKLirnu = Pannello(p, "PctKeyDKLirnu");
    {
        auto* v = new QVBoxLayout(PctKeyDKLirnu);
        auto* f = new QFormLayout;
        LblNomeDKLirnu = crea<QLabel>(PctKeyDKLirnu, "LblNomeDKLirnu");
        TxtNomeDKLirnu = crea<QLineEdit>(PctKeyDKLirnu, "TxtNomeDKLirnu");
        TxtNomeDKLirnu->setMaxLength(13);
        f->addRow(LblNomeDKLirnu, TxtNomeDKLirnu);
        v->addLayout(f);
        auto* fra = crea<QGroupBox>(PctKeyDKLirnu, "FraSetDKLirnu");
        auto* gl = new QGridLayout(fra);
        for (int k = 0; k < 8; ++k) {
            auto* c = crea<QCheckBox>(fra, QStringLiteral("ChkSetDKLirnu_%1").arg(k));
            c->setText(QString::number(k + 1));
            ChkSetDKLirnu[size_t(k)] = c;
            gl->addWidget(c, k / 4, k % 4);
            connect(c, &QCheckBox::toggled, this, [this, k] { Regola_Settori(k, true); });
        }
        v->addWidget(fra);
        connect(TxtNomeDKLirnu, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!Lettore_Valido()) return;
            if (booRiempimento) return;  // the cell and the record keep the whole name
            Lettori()[size_t(intRigaSel)].Portatore = Portatore_Campo(t);
            Scrivi_Cella(GridKeyDK, 1, t);
        });
    }
    destra->addWidget(PctKeyDKLirnu);
    BoxStatoDK = crea<QGroupBox>(p, "BoxStatoDK");
    BoxStatoDK->setVisible(false);
    {
        auto* v = new QVBoxLayout(BoxStatoDK);
        ChkStatoDK = crea<QCheckBox>(BoxStatoDK, "ChkStatoDK");
        v->addWidget(ChkStatoDK);
        connect(ChkStatoDK, &QCheckBox::toggled, this, [this](bool on) {
            if (!booEventiAttivi || !Lettore_Valido()) return;
            Lettori()[size_t(intRigaSel)].Stato = on ? 15 : 0;
            Scrivi_Cella(GridKeyDK, 3, T(on ? 4 : 739));
        });
    }
    destra->addWidget(BoxStatoDK);
    destra->addStretch(1);
    h->addLayout(destra, 2);
    SSTab1->addTab(p, QString());
}

void FrmAttivatori::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_MenuImpianto(this);
    findChild<QLabel*>(QStringLiteral("Label3"))->setText(T(94));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblUsrNoun"))) l->setText(Leggi_Dizionario(24));
    ChkUsrOn->setText(T(4));
    findChild<QGroupBox*>(QStringLiteral("FraUsrArea"))->setTitle(T(326));
    ChkUsrAreaAll->setText(T(testiAttivatori::kTutteAree));
    BoxStatoDK->setTitle(Leggi_Dizionario(327));
    ChkStatoDK->setText(Leggi_Dizionario(440));
    MnuTrasferimento->menuAction()->setEnabled(Sessione_Selezione());
    DB_Attivatori();
    const int pagina = std::clamp(int(intPagina()), 1, Modello().lettori ? 3 : 2);
    const int tab = SSTab1->isTabEnabled(pagina - 1) ? pagina - 1 : 0;
    SSTab1->blockSignals(true);
    SSTab1->setCurrentIndex(tab);
    SSTab1->blockSignals(false);
    intPagina() = qint16(tab + 1);
    Vis_Tab();
}

QString FrmAttivatori::Didascalia_Tab() const { return SSTab1->tabText(SSTab1->currentIndex()); }

void FrmAttivatori::DB_Attivatori()
{
    const auto& sel = Selezione();
    LblCodiceImp->setText(sel.strCodiceImp);
    LblCodice->setText(sel.strCodiceImp);
    LblTeleGest->clear();
    LblTeleS->clear();
    codiceNuovo_.reset();
    const bool installatore = Operatori().booInstallatore;
    // Save and the downloads write or send what this load read: a part it could not read refuses them.
    bool letti = true;
    try {
        const QString colonna = installatore ? QStringLiteral("CodInstalla") : QStringLiteral("TeleSorvegl");
        if (const auto riga = Codici_Registro(sel.strCodiceImp, colonna)) {
            // The stored form: never decrypted to be shown, the mask does not give the length away.
            Selezione().strCodAccesso = riga->accesso;
            (installatore ? LblTeleGest : LblTeleS)->setText(Maschera_CodiceAccesso(riga->accesso));
            if (Modello().utente2) {
                const QVariant& u2 = riga->utente2;
                (u2.isNull() || u2.toLongLong() != 0 ? OptUtente2 : OptUtente2Dis)->setChecked(true);
            }
        } else {
            Selezione().strCodAccesso.clear();
            Scrivi_LogErrore(QStringLiteral("FrmAttivatori.DB_Attivatori"), 0,
                             QStringLiteral("No registry row for installation %1").arg(sel.strCodiceImp));
            letti = false;
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAttivatori.DB_Attivatori"), e);
        letti = false;
    }
    if (const UtentiAttivatori* utenti = Utenti()) {
        const std::optional<int> n = utenti->carica(sel.strCodiceImp);
        StatoAttivatori().intNumChiavi = n.value_or(0);
        Esito_Caricamento(letti && n);
        return;
    }
    abilitaKC_.reset();
    letti = Carica_Chiavi(sel.strCodiceImp, sel.intFamiglia, sel.strTipoCentrale, abilitaKC_) && letti;
    if (abilitaKC_) OptCKAbil[*abilitaKC_ ? 0 : 1]->setChecked(true);
    Esito_Caricamento(letti);
}

void FrmAttivatori::Vis_Tab()
{
    const auto& sel = Selezione();
    PctKeyLirnu->setVisible(false);
    PctKeyDKLirnu->setVisible(false);
    BoxStatoDK->setVisible(false);
    const PannelloChiavi pannello = Modello().pannello;
    Vis_Date();
    switch (SSTab1->currentIndex()) {
    case 0:
        Vis_Codici();
        break;
    case 1:
        Etichette_Chiavi();
        GridKeyKest->setVisible(pannello == PannelloChiavi::Scelta || pannello == PannelloChiavi::Caselle);
        GridKeyDorvo->setVisible(pannello == PannelloChiavi::Record);
        GridKeyPask->setVisible(Senza_Fili());
        Riempi_Griglie();
        break;
    default:
        Etichette_Chiavi();
        Imposta_Griglia(GridKeyDK, {T(36).left(1), T(24), T(326), T(327)}, {40, 180, 150, 150});
        Riempi_GridKeyDK();
    }
    for (int i = 1; i <= 3; ++i)
        if (QAction* a = Voce(this, QStringLiteral("MnuProgAttivatori_%1").arg(i))) {
            a->setCheckable(true);
            a->setChecked(i == intPagina());
        }
    if (Modello().utente2Fisso) {
        OptUtente2->setEnabled(false);
        OptUtente2Dis->setEnabled(false);
    }
    FraAbilKC->setVisible(Modello().abilitaChiavi);
}

void FrmAttivatori::Vis_Date()
{
    const int tab = SSTab1->currentIndex();
    if (tab > 1) return;
    const char* su = tab == 0 ? "UpCodici" : "UpChiavi";
    const char* giu = tab == 0 ? "DownCodici" : "DownChiavi";
    const QString procedura = QStringLiteral("FrmAttivatori.Vis_Date");
    const auto timbri = Timbri_Pagina(Selezione().strCodiceImp, QLatin1String(su), QLatin1String(giu), procedura);
    if (!timbri) return;
    if (!timbri->trovato) {
        Scrivi_LogErrore(procedura, platform::db::errors::kNoCurrentRecord, QStringLiteral("No registry row"));
        return;
    }
    const auto mostra = [](QLabel* l, const QVariant& timbro) {
        const QDateTime q = Ora_Da_Testo(timbro);
        l->setText(q.isValid() ? Testo_Etichetta_Data(q) : QString());
    };
    mostra(LblUCD, timbri->carico);
    mostra(LblUSD, timbri->scarico);
}

void FrmAttivatori::Vis_Codici()
{
    Label15->setText(T(385) + QLatin1Char(':'));
    Label16->setText(T(383) + QLatin1Char(':'));
    Label17->setText(T(384) + QLatin1Char(':'));
    OptUtente2->setText(T(386) + QLatin1Char(' ') + T(4));
    OptUtente2Dis->setText(T(386) + QLatin1Char(' ') + T(739));
    const bool inst = Operatori().booInstallatore;
    Label15->setVisible(inst);
    LblTeleGest->setVisible(inst);
    Label17->setVisible(!inst);
    LblTeleS->setVisible(!inst);
    OptUtente2->setEnabled(inst);
    OptUtente2Dis->setEnabled(inst);
}

void FrmAttivatori::Etichette_Chiavi()
{
    const auto testo = [this](const char* nome, const QString& t) {
        if (auto* l = findChild<QLabel*>(QLatin1String(nome))) l->setText(t);
        else if (auto* g = findChild<QGroupBox*>(QLatin1String(nome))) g->setTitle(t);
        else if (auto* b = findChild<QAbstractButton*>(QLatin1String(nome))) b->setText(t);
    };
    testo("Label21", T(325));
    testo("Label14", T(326));
    testo("ChkAbilKey", Leggi_Dizionario(440));
    testo("Label20", T(325));
    testo("Label22", T(82));
    testo("ChkAbilDorvo", Leggi_Dizionario(440));
    testo("ChkSceltaAR", Leggi_Dizionario(539));
    testo("FraSettori", T(326));
    testo("FraLivelli", T(3));
    testo("CmdAssKey", Leggi_Dizionario(171));
    testo("CmdNoAssKey", Leggi_Dizionario(224));
    testo("FraIns", Leggi_Dizionario(190));
    for (int n = 0; n < 24; ++n) {
        const int base = n < 8 ? 100 + n : n < 16 ? 200 + n - 8 : 300 + n - 16;
        ChkAssIns[size_t(n)]->setText(QStringLiteral("UR") + QString::number(base));
        ChkAssIns[size_t(n)]->setVisible(n < Modello().unitaLettura);
    }
    testo("FraSetLirnu", T(326));
    testo("FraSetDKLirnu", T(326));
    testo("LblNomeULirnu", T(24));
    testo("LblNomeDKLirnu", T(24));
    FraAbilKC->setTitle(T(25) + QLatin1Char(' ') + T(537));
    OptCKAbil[0]->setText(T(4));
    OptCKAbil[1]->setText(T(739));
}

void FrmAttivatori::Imposta_Griglia(QTableWidget* g, const QStringList& titoli, const QList<int>& larghezze)
{
    g->setColumnCount(int(titoli.size()));
    g->setHorizontalHeaderLabels(titoli);
    for (int c = 0; c < larghezze.size() && c < titoli.size(); ++c) g->setColumnWidth(c, larghezze[c]);
}

void FrmAttivatori::Chiudi_Pannelli()
{
    for (QFrame* p : {PctSceltaKey, PctKeyLirnu, PctKeyDorvo, PctKeyPask, PctKeyDKLirnu}) p->setVisible(false);
    BoxStatoDK->setVisible(false);
    intRigaSel = -1;
    grigliaSel_ = nullptr;
}

void FrmAttivatori::Nascondi_SceltaKey() { PctSceltaKey->setVisible(false); }

QStringList FrmAttivatori::Riga_Chiave(int i) const
{
    const ChiaveRec& r = StatoAttivatori().aChiavi[size_t(i)];
    const QString n = QString::number(r.Indice);
    switch (Modello().pannello) {
    case PannelloChiavi::Scelta:
        return {n, r.Portatore, r.Settore >= 6 && r.Settore <= 8 ? Leggi_Dizionario(320 + r.Settore - 6) : QString(),
                r.Abilitato ? QString() : QStringLiteral("X")};
    case PannelloChiavi::Record:
        return {n, r.Portatore, Settori(r.Settore), r.Abilitato ? QStringLiteral("X") : QString(), Tipo_Chiave(r.CK),
                Livello_Testo(r.Livello), Settori(r.Lettore), QString(), r.AntiRapina ? QStringLiteral("X") : QString()};
    default:
        return {n, r.Portatore, Settori(r.Settore)};
    }
}

QStringList FrmAttivatori::Riga_UtentePask(int i) const
{
    const UtenteAttivatori u = Utenti()->utente(i);
    return {QString::number(u.numero - 3), u.nome, Utenti()->testoAree(u.aree, Max_Settori()),
            u.attivo == 1 ? QStringLiteral("X") : QString()};
}

QStringList FrmAttivatori::Riga_ChiaveDK(int i) const
{
    const ChiaveRec& r = StatoAttivatori().aChiaviDK[size_t(i)];
    return {QString::number(r.Indice), r.Portatore, Settori(r.Settore), Stato_Lettore(r.Stato)};
}

namespace {
void Riempi(QTableWidget* g, int n, const std::function<QStringList(int)>& riga)
{
    g->clearContents();
    g->setRowCount(std::max(1, n));
    for (int c = 0; c < g->columnCount(); ++c) g->setItem(0, c, new QTableWidgetItem);
    for (int i = 0; i < n; ++i) {
        const QStringList celle = riga(i);
        for (int c = 0; c < g->columnCount(); ++c) {
            auto* it = new QTableWidgetItem(celle.value(c));
            if (c == 0 || (c == 3 && g->columnCount() == 4) || c == 5 || c == 8) it->setTextAlignment(Qt::AlignCenter);
            g->setItem(i, c, it);
        }
    }
    g->clearSelection();
    g->setCurrentCell(-1, -1);
}
}  // namespace

void FrmAttivatori::Riempi_Griglie()
{
    // A refill may change what every row shows: no panel goes on editing a row picked before it.
    Chiudi_Pannelli();
    const PannelloChiavi pannello = Modello().pannello;
    const int n = StatoAttivatori().intNumChiavi;
    const QString numero = T(36).left(1);
    if (pannello == PannelloChiavi::Scelta || pannello == PannelloChiavi::Caselle) {
        QStringList t{numero, T(325), T(326)};
        if (pannello == PannelloChiavi::Scelta) t << T(4).left(3);
        Imposta_Griglia(GridKeyKest, t, {40, 200, 200, 60});
        Riempi(GridKeyKest, n, [this](int i) { return Riga_Chiave(i); });
    } else if (pannello == PannelloChiavi::Record) {
        Imposta_Griglia(GridKeyDorvo, {numero, T(325), T(326), T(4).left(3), T(269), T(3).left(3), T(190), T(82), T(538)},
                        {30, 130, 90, 35, 55, 35, 80, 45, 70});
        Riempi(GridKeyDorvo, n, [this](int i) { return Riga_Chiave(i); });
    } else if (pannello == PannelloChiavi::Utenti) {
        Imposta_Griglia(GridKeyPask, {numero, T(325), T(326), T(4).left(3)}, {27, 120, 310, 27});
        if (const UtentiAttivatori* utenti = Utenti())
            Riempi(GridKeyPask, std::min<int>(n, utenti->posti), [this](int i) { return Riga_UtentePask(i); });
    }
}

void FrmAttivatori::Riempi_GridKeyDK()
{
    Chiudi_Pannelli();
    Riempi(GridKeyDK, StatoAttivatori().intNumChiaviDK, [this](int i) { return Riga_ChiaveDK(i); });
}

void FrmAttivatori::Scrivi_Cella(QTableWidget* g, int colonna, const QString& testo)
{
    if (intRigaSel < 0 || intRigaSel >= g->rowCount()) return;
    if (auto* it = g->item(intRigaSel, colonna)) it->setText(testo);
    else g->setItem(intRigaSel, colonna, new QTableWidgetItem(testo));
}

bool FrmAttivatori::Riga_Valida() const
{
    return intRigaSel >= 0 && intRigaSel < StatoAttivatori().intNumChiavi && intRigaSel < int(StatoAttivatori().aChiavi.size()) &&
           grigliaSel_ != nullptr && grigliaSel_ != GridKeyDK && grigliaSel_ != GridKeyPask;
}
bool FrmAttivatori::Utente_Valido() const
{
    return Utenti() && grigliaSel_ == GridKeyPask && intRigaSel >= 0 &&
           intRigaSel < std::min<int>(StatoAttivatori().intNumChiavi, Utenti()->posti);
}
bool FrmAttivatori::Lettore_Valido() const
{
    return grigliaSel_ == GridKeyDK && intRigaSel >= 0 && intRigaSel < StatoAttivatori().intNumChiaviDK;
}

// ---- the menus

void FrmAttivatori::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (matrice == QLatin1String("MnuSchedaA")) {
        Cambia_Form(this, QStringLiteral("FrmSchedaA"));
        return;
    }
    if (matrice == QLatin1String("MnuProgAttivatori")) {
        if (indice == intPagina()) return;
        if (indice >= 1 && indice <= 3 && SSTab1->isTabEnabled(indice - 1) && SSTab1->isTabVisible(indice - 1)) {
            intPagina() = qint16(indice);
            SSTab1->setCurrentIndex(indice - 1);
        }
        return;
    }
    FinestraProgrammazione::MenuImpianto_Click(matrice, indice);
}

// ---- the printouts

std::vector<platform::printer::PrintDocument> FrmAttivatori::Componi_Stampa(bool tutto) const
{
    const auto& sel = Selezione();
    const int pagina = tutto ? 1 : SSTab1->currentIndex() + 1;
    stampe::Documento doc = stampe::Nuovo_Report(SSTab1->tabText(pagina - 1), windowTitle());
    const auto chiavi = [&] {
        const AttivatoriModello& modello = Modello();
        if (!modello.stampaChiavi) return;
        stampe::Con_Impianto(doc, modello.sezioneChiavi, [&](stampe::Database& db) { modello.stampaChiavi(doc, db); });
    };
    if (pagina == 1) stampe::Con_Anagrafica(doc, QStringLiteral("StampaCod"), [&](stampe::Database& db) { stampe::StampaCod(doc, db); });
    else chiavi();
    if (tutto) {
        Attendi_Secondi(1);
        stampe::StampaTitolo(doc, SSTab1->tabText(1));
        chiavi();
    }
    return {std::move(doc)};
}

void FrmAttivatori::MnuStampaP_Click()
{
    if (Senza_Fili()) return;
    registro::Esegui_Stampa(this, QStringLiteral("FrmAttivatori.MnuStampaP_Click"), [this] { return Componi_Stampa(false); });
}

void FrmAttivatori::MnuStampaPG_Click()
{
    if (Senza_Fili()) return;
    registro::Esegui_Stampa(this, QStringLiteral("FrmAttivatori.MnuStampaPG"), [this] { return Componi_Stampa(true); });
}
