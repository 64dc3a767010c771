#include "families/pask/windows/FrmStatoPask.h"

#include "codecs/StatoCodec.h"
#include "codecs/structure/Codec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/CaricoStato.h"
#include "families/pask/SequenzePask.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/codecs/BloccoPask.h"
#include "families/pask/stores/StatoPask.h"
#include "families/pask/stores/StorePask.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <QAction>
#include <utility>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmStatoPask);

namespace {

using testo_dizionario::T;
int Livello() { return objParamOper().intLivello; }
qint16 Aree_InUsoStato(StatoImpianto& s) { return StatoArchivi(s).intMaxSettori; }
int Limite_AreeStato(StatoImpianto& s) { return qBound(0, int(LimitiImpianto(s).intLimSettori), 8); }
// Level 4 and above command only the areas of their slice of this installation.
bool Limitato() { return Livello() >= 4; }
constexpr int kColonnaMarca = 5;
// Changes the inclusion of the marked inputs: the command carries no direction.
constexpr int kTestoDomandaEsclusione = 59;
// The uploads' captions say what is read; an answer without data has its own text, not the time-out's.
constexpr int kTestoStatoSettori = 673, kTestoStatoIngressi = 560, kTestoRispostaVuota = 540;
// The input description column: text 35 reads "Node data".
constexpr int kTestoNomeIngresso = 24;
constexpr int kTestoSistema = 14;

QTableWidget* grigliaStato(QWidget* padre, const char* nome, const QStringList& titoli, const QList<int>& larghezze)
{
    auto* g = new QTableWidget(0, int(titoli.size()), padre);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setHorizontalHeaderLabels(titoli);
    for (int k = 0; k < larghezze.size(); ++k)
        if (larghezze[k] > 0) g->setColumnWidth(k, qMax(larghezze[k] / 15, g->horizontalHeader()->sectionSizeHint(k)));  // never cut the heading
    g->horizontalHeader()->setStretchLastSection(false);
    return g;
}

void RiempiStato(QTableWidget* g, const QStringList& righe, const QList<int>& centrate = {})
{
    g->setRowCount(0);
    const QStringList testi = righe.isEmpty() ? QStringList{QString()} : righe;
    for (const QString& t : testi) {
        const int r = g->rowCount();
        g->insertRow(r);
        const QStringList celle = t.split(QLatin1Char('\t'));
        for (int k = 0; k < g->columnCount(); ++k) {
            auto* i = new QTableWidgetItem(celle.value(k));
            if (centrate.contains(k)) i->setTextAlignment(Qt::AlignCenter);
            g->setItem(r, k, i);
        }
    }
}

QString Numeri_Aree(quint32 maschera, int n)
{
    QString t;
    for (int i = 0; i < n; ++i)
        if (maschera & (1u << i)) t += QString::number(i + 1) + QLatin1Char('-');
    return t;
}

// The areas of an area text (character 1 all areas, then one per area) as a mask of `n` areas.
quint32 Maschera_Aree(const QString& aree, int n)
{
    if (aree.startsWith(QLatin1Char('1'))) return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1;
    quint32 m = 0;
    for (int i = 0; i < n; ++i)
        if (aree.mid(i + 1, 1) == QLatin1String("1")) m |= 1u << i;
    return m;
}

}  // namespace

FrmStatoPask::FrmStatoPask()
    : FinestraPask(QStringLiteral("FrmStatoPask"), 580, "Label33")
{
    Nascondi_Trasferimento(false);
    MnuTrasferimento->setTitle(Leggi_Dizionario(239));
    MnuCaricaD = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuCaricaD"));
    MnuCaricaD->setText(Leggi_Dizionario(240).trimmed());
    connect(MnuCaricaD, &QAction::triggered, this, [this] { MnuCaricaD_Click(); });

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Contenuto()->addWidget(SSTab1, 1);
    // Areas.
    {
        auto* pagina = new QWidget(SSTab1);
        auto* l = new QGridLayout(pagina);
        for (int k = 0; k < 8; ++k) {
            auto* c = new QCheckBox(QString::number(k + 1), pagina);
            c->setObjectName(QStringLiteral("ChkAreaSel_%1").arg(k));
            c->setAccessibleName(Leggi_Dizionario(testiShell::kSettoreN).arg(k + 1));
            c->setAutoFillBackground(true);
            auto* n = new QLabel(pagina);
            n->setObjectName(QStringLiteral("LblAreaSel_%1").arg(k));
            l->addWidget(c, k, 0);
            l->addWidget(n, k, 1);
            ChkAreaSel[size_t(k)] = c;
            LblAreaSel[size_t(k)] = n;
        }
        ChkAreaAll = new QCheckBox(T(kTestoSistema), pagina);
        ChkAreaAll->setObjectName(QStringLiteral("ChkAreaAll"));
        l->addWidget(ChkAreaAll, 8, 0, 1, 2);
        CmdSendArea = new QPushButton(T(118), pagina);
        CmdSendArea->setObjectName(QStringLiteral("CmdSendArea"));
        CmdRecvArea = new QPushButton(T(720), pagina);
        CmdRecvArea->setObjectName(QStringLiteral("CmdRecvArea"));
        l->addWidget(CmdSendArea, 0, 2);
        l->addWidget(CmdRecvArea, 1, 2);
        l->setColumnStretch(1, 1);
        l->setRowStretch(9, 1);
        connect(CmdSendArea, &QPushButton::clicked, this, [this] { CmdSendArea_Click(); });
        connect(CmdRecvArea, &QPushButton::clicked, this, [this] { CmdRecvArea_Click(); });
        SSTab1->addTab(pagina, T(646));
    }
    // Alarm memory.
    Grid1 = grigliaStato(SSTab1, "Grid1", {T(682), Leggi_Dizionario(267).toUpper(), T(kTestoNomeIngresso), T(401), T(402)}, {800, 800, 3100, 900, 900});
    Grid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    SSTab1->addTab(Grid1, Leggi_Dizionario(645));
    // Inputs with the exclusion marks.
    {
        auto* pagina = new QWidget(SSTab1);
        auto* l = new QVBoxLayout(pagina);
        Grid2 = grigliaStato(pagina, "Grid2",
                        {T(682), Leggi_Dizionario(267), T(kTestoNomeIngresso), T(403), T(417), T(648), {}, {}, {}},
                        {800, 900, 1600, 1000, 1000, 400, 0, 0, 0});
        for (int k = 6; k <= 8; ++k) Grid2->setColumnHidden(k, true);
        l->addWidget(Grid2, 1);
        Escludi = new QPushButton(T(648), pagina);
        Escludi->setObjectName(QStringLiteral("Escludi"));
        auto* riga = new QHBoxLayout;
        riga->addWidget(Escludi);
        riga->addStretch(1);
        l->addLayout(riga);
        connect(Escludi, &QPushButton::clicked, this, [this] { Escludi_Click(); });
        connect(Grid2, &QTableWidget::cellClicked, this, [this](int r, int c) { Segna(Grid2, r, c); });
        Grid2->installEventFilter(this);
        SSTab1->addTab(pagina, Leggi_Dizionario(644));
    }
    // Service outputs and the fifth page: never shown.
    {
        auto* pagina = new QWidget(SSTab1);
        auto* l = new QVBoxLayout(pagina);
        Grid3 = grigliaStato(pagina, "Grid3", {T(682), T(613), T(35), {}, {}}, {800, 800, 2000, 600, 400});
        Commuta = new QPushButton(pagina);
        Commuta->setObjectName(QStringLiteral("Commuta"));
        Commuta->setVisible(false);
        l->addWidget(Grid3);
        l->addWidget(Commuta);
        connect(Grid3, &QTableWidget::cellClicked, this, [this](int r, int c) {
            if (c == 4) Segna(Grid3, r, c);
        });
        SSTab1->addTab(pagina, Leggi_Dizionario(1004));
        auto* quinta = new QWidget(SSTab1);
        auto* q = new QVBoxLayout(quinta);
        TestBattery = new QPushButton(quinta);
        TestBattery->setObjectName(QStringLiteral("TestBattery"));
        q->addWidget(TestBattery);
        SSTab1->addTab(quinta, QString());
        SSTab1->setTabVisible(3, false);
        SSTab1->setTabVisible(4, false);
        SSTab1->setTabEnabled(3, PaskDbOutputLoadListServizio(Codice()).righe.size() > 0);
    }

    Imposta_Menu(true);
    // Level 6 reads the status only.
    Applica_RegolaStato(CmdEsci);
    if (Livello() >= 6) Escludi->setEnabled(false);
    if (!Permesso(Diritto::ComandoStato)) Escludi->setEnabled(false);
    PMessaggi->setText(Leggi_Dizionario(508));
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { DisplayStatoPask(); });
    SSTab1->setCurrentIndex(0);
    DisplayStatoPask();
}

void FrmStatoPask::Form_Activate()
{
    FinestraPask::Form_Activate();
    Abilita_Menu(MnuTrasferimento, Sessione_Mia());
    MnuCaricaD->setEnabled(Livello_Consente(Diritto::Carica));  // nobody's before a log-in
    if (booActivated) return;
    booActivated = true;
    setEnabled(false);
    Ferma_PollStato();
    UploadStatoImpiantoPask();
    Riarma_PollPask();
    setEnabled(true);
    DisplayStatoPask();
}

void FrmStatoPask::PctConn_Click()
{
    FinestraPask::PctConn_Click();
    // Only this installation's session: another one's link is no road to this panel.
    Abilita_Menu(MnuTrasferimento, Sessione_Mia());
}

bool FrmStatoPask::eventFilter(QObject* o, QEvent* e)
{
    if (o == Grid2 && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            Segna(Grid2, Grid2->currentRow(), Grid2->currentColumn());
            return true;
        }
    }
    return FinestraPask::eventFilter(o, e);
}

// ---- display

void FrmStatoPask::DisplayStatoPask()
{
    switch (SSTab1->currentIndex()) {
    case 0:
        Azzera_Aree();
        Visualizza_Aree();
        break;
    case 1: Riempi_GrigliaMemoria(); break;
    case 2: Riempi_GrigliaIngressi(); break;
    case 3: Riempi_GrigliaServizio(); break;
    default: break;
    }
    const EtichetteDatePask d = PaskPlantShowDate(Codice(), QStringLiteral("StatoImp"), 0);
    LblUCD->setText(d.LblUCD);
    LblUSD->clear();
}

void FrmStatoPask::Azzera_Aree()
{
    ChkAreaAll->setChecked(false);
    ChkAreaAll->setEnabled(false);
    for (int k = 0; k < 8; ++k) {
        QCheckBox* c = ChkAreaSel[size_t(k)];
        c->setChecked(false);
        c->setEnabled(false);
        c->setVisible(k < Limite_AreeStato(Stato()));
        c->setPalette(QPalette());
        LblAreaSel[size_t(k)]->setVisible(k < Limite_AreeStato(Stato()));
    }
    if (Aree_InUsoStato(Stato()) == 0) ChkAreaAll->setEnabled(true);
    for (int k = 0; k < qMin<int>(Aree_InUsoStato(Stato()), 8); ++k) ChkAreaSel[size_t(k)]->setEnabled(true);
}

void FrmStatoPask::Visualizza_Aree()
{
    const int n = PaskDbAreaGetImage(Codice(), ImmaginiPask(Stato())).value_or(0);  // unreadable: the boxes stay as they are
    const auto& img = ImmaginiPask(Stato()).aPaskArea;
    for (int i = 0; i < qMin(n, int(Aree_InUsoStato(Stato()))) && i < 8; ++i) {
        const PaskAreaRec& a = img[size_t(i)];
        if (a.Num_Settore <= 0 || a.Num_Settore > 8) continue;
        QCheckBox* c = ChkAreaSel[size_t(a.Num_Settore - 1)];
        QPalette p;
        c->setTristate(a.Stato == kStatoAreaIgnoto);
        if (a.Stato == kStatoAreaIgnoto) {
            // The panel's reply does not carry this area: no command is offered on a state not known.
            c->setCheckState(Qt::PartiallyChecked);
            c->setEnabled(false);
        } else if (a.Stato != 0) {
            c->setEnabled(true);
            c->setChecked(true);
            p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
        } else {
            c->setChecked(false);
        }
        c->setPalette(p);
        LblAreaSel[size_t(a.Num_Settore - 1)]->setText(a.Nomina);
    }
}

void FrmStatoPask::Riempi_GrigliaMemoria() { RiempiStato(Grid1, PaskDbInputLoadListStato(Codice(), true).righe, {3, 4}); }
void FrmStatoPask::Riempi_GrigliaIngressi() { RiempiStato(Grid2, PaskDbInputLoadListStato(Codice(), false).righe, {3, 4}); }
void FrmStatoPask::Riempi_GrigliaServizio() { RiempiStato(Grid3, PaskDbOutputLoadListServizio(Codice()).righe); }

void FrmStatoPask::Segna(QTableWidget* g, int riga, int colonna)
{
    QTableWidgetItem* i = g->item(riga, colonna);
    const int marca = g == Grid2 ? kColonnaMarca : 4;
    if (colonna != marca || !i || i->text() == QLatin1String("-")) {
        if (g == Grid2) Suona_Beep(0);
        return;
    }
    i->setText(i->text() == QLatin1String("*") ? QString() : QStringLiteral("*"));
}

// ---- uploads

void FrmStatoPask::controllo_progress(int k)
{
    const int n = (k == 1 || k == 4) ? 7 : k == 2 ? 5 : 3;
    Passo_Progress(1.0 / n);
}

bool FrmStatoPask::UploadSettori()
{
    const auto& s = Sessione();
    bool ok = false;
    // Also the read-back of a command: the busy flag is put back as it was.
    const bool eraOccupato = s.booOccupato;
    Imposta_Occupato(true);
    if (Sessione_Mia()) {
        ProgressBar1->setVisible(true);
        controllo_progress(3);
        Imposta_DescrTrasf(T(kTestoStatoSettori));
        const EsitoTrasferimento esito = Carica_Comando(Codice(), QStringLiteral("UP_STATO_SETTORI"), 15, s.strDescrTrasf);
        Imposta_RispCarico(esito.testo());
        controllo_progress(3);
        if (esito.scaduto()) {
            PMessaggi->setText(Leggi_Dizionario(162));
        } else if (esito.fatto() && esito.risposta().isEmpty()) {
            PMessaggi->setText(T(kTestoRispostaVuota) + QLatin1Char(' ') + s.strDescrTrasf);
        } else if (const std::optional<bool> armato =
                       esito.fatto() ? PaskUpStatoSettori(Codice(), esito.risposta(), true) : std::nullopt) {
            StatoCodec().booImpInserito = *armato;
            ok = true;
        } else {
            // Refused or unreadable: the armed state stays what it was.
            PMessaggi->setText(T(218) + QLatin1Char(' ') + s.strDescrTrasf);
        }
        controllo_progress(3);
    }
    Attendi_Secondi(1);
    Azzera_Progress();
    Imposta_Occupato(eraOccupato);
    return ok;
}

bool FrmStatoPask::UploadZone()
{
    const auto& s = Sessione();
    const bool eraOccupato = s.booOccupato;
    Imposta_Occupato(true);
    bool ok = Sessione_Mia();
    // Every node is read even after a failure, so that what can be shown is fresh; the status names the first
    // (and so does strDescrTrasf once the upload ends, for the command whose read-back this is).
    QString errore, passo;
    const auto fallito = [&](const QString& testo) {
        if (ok) {
            errore = testo;
            passo = s.strDescrTrasf;
        }
        ok = false;
    };
    if (ok) {
        bool letti = false;
        const QList<qint16> nodi = PaskDbNodoLoadList(Codice(), 1, 2, &letti);
        ProgressBar1->setVisible(true);
        // One step at the start and one per reply, two requests a node: full only once the last reply is in.
        const double passo = 1.0 / double(1 + 2 * (nodi.size() + 1));
        Passo_Progress(passo);
        const QString base = T(kTestoStatoIngressi);
        // Without the device list the devices' states cannot all be read: the central unit's still are.
        if (!letti) fallito(T(218) + QLatin1Char(' ') + base);
        const auto richiedi = [&](const QString& comando, int nodo) {
            const EsitoTrasferimento esito = Carica_Comando(Codice(), comando, 35, s.strDescrTrasf,
                                                            QByteArray(1, char(static_cast<unsigned char>(nodo))));
            Imposta_RispCarico(esito.testo());
            Passo_Progress(passo);
            if (esito.scaduto()) fallito(Leggi_Dizionario(162));
            else if (!esito.fatto()) fallito(T(218) + QLatin1Char(' ') + s.strDescrTrasf);
            else if (esito.risposta().isEmpty()) fallito(T(kTestoRispostaVuota) + QLatin1Char(' ') + s.strDescrTrasf);
            else return true;
            return false;
        };
        const auto nodo = [&](int n) {
            const qint16 linea = n > 0 ? 1 : 0;
            if (richiedi(QStringLiteral("UP_ZONEGLO"), n) &&
                !Blocchi_Pask().UpZoneGlo(Codice(), linea, qint16(n), s.strRispCarico, true, false).ok)
                fallito(T(218) + QLatin1Char(' ') + s.strDescrTrasf);
            if (richiedi(QStringLiteral("UP_STATO_INPUT"), n) && !PaskUpStatoInput(Codice(), ImmaginiPask(Stato()), s.strRispCarico, qint16(n)))
                fallito(T(218) + QLatin1Char(' ') + s.strDescrTrasf);
        };
        Imposta_DescrTrasf(base + QStringLiteral(" 0"));
        nodo(0);
        for (const qint16 n : nodi) {
            Imposta_DescrTrasf(base + QLatin1Char(' ') + QString::number(n));
            nodo(n);
        }
    }
    if (!errore.isEmpty()) {
        PMessaggi->setText(errore);
        Imposta_DescrTrasf(passo);
    }
    Attendi_Secondi(1);
    Azzera_Progress();
    Imposta_Occupato(eraOccupato);
    return ok;
}

void FrmStatoPask::Timbra_Stato(const QString& testo)
{
    PaskDateRec d = PaskDateNew();
    d.DateUp = Adesso_Pask();
    if (PaskDbPlantSaveDate(Codice(), QStringLiteral("StatoImp"), d))
        LblUCD->setText(PaskPlantShowDate(Codice(), QStringLiteral("StatoImp"), 0).LblUCD);
    PMessaggi->setText(testo);
    MemOperazione_Impianto(240, 580, Impianto().strIdCliente, Impianto().strCodiceImpLog);
}

void FrmStatoPask::UploadStatoImpiantoPask()
{
    if (UploadSettori() && UploadZone()) Timbra_Stato(Leggi_Dizionario(144));
    Attendi_Secondi(1);
    Azzera_Progress();
}

void FrmStatoPask::MnuCaricaD_Click()
{
    if (Sessione().booOccupato) return;
    // Every level uploads its installation's status in session (level 6 too: its activation gives the menu
    // back); nobody before a log-in.
    if (!Consenti(Diritto::Carica)) return;
    bool ok = false;
    {
        TrasferimentoFinestra occupato(this);
        Ferma_PollStato();
        ok = SSTab1->currentIndex() == 0 ? UploadSettori() : UploadZone();
        Riarma_PollPask();
    }
    if (ok) Timbra_Stato(Testo_Riuscito(false, T(580)));
    DisplayStatoPask();
    Attendi_Secondi(1);
    Azzera_Progress();
}

// ---- commands

void FrmStatoPask::Gestisci_ComandoAree(bool arma)
{
    if (Sessione().booOccupato) return;
    DownloadAree(arma);
    Riarma_PollPask();
    Visualizza_Aree();
}

void FrmStatoPask::DownloadAree(bool arma)
{
    if (!Consenti(Diritto::ComandoStato)) return;
    const int n = Aree_InUsoStato(Stato());
    // The mask is built on the stored states: nothing is sent when they cannot be read.
    if (PaskDbAreaGetImage(Codice(), ImmaginiPask(Stato())).value_or(0) <= 0 || n > 8) return;
    const auto& img = ImmaginiPask(Stato()).aPaskArea;
    quint32 maschera = 0;
    for (int i = 0; i < n; ++i) {
        if (img[size_t(i)].Stato == kStatoAreaIgnoto) continue;
        const bool spuntata = ChkAreaSel[size_t(i)]->isChecked();
        const bool inserita = img[size_t(i)].Stato != 0;
        if (arma ? (spuntata && !inserita) : (!spuntata && inserita)) maschera |= 1u << i;
    }
    // No area to change: nothing is sent, nothing reported done.
    if (!maschera) {
        Suona_Beep(0);
        return;
    }
    // A restricted operator commands only the areas of his slice.
    if (Limitato() && (maschera & ~Settori_Operatore(Codice()))) {
        Suona_Beep(3);
        PMessaggi->setText(T(847));
        return;
    }
    if (!arma && maschera && Mostra_MsgBox(2, T(527), T(845), Numeri_Aree(maschera, n)) == 0) {
        PMessaggi->setText(Leggi_Dizionario(455));
        return;
    }
    ProgressBar1->setVisible(true);
    StatoSequenza().dblCoeffProgress = 0.5;
    controllo_progress(3);
    ComandoRemoto c;
    c.didascalia = T(arma ? 118 : 720) + QLatin1Char(' ') + T(326);
    c.comando = arma ? QStringLiteral("DN_ATTIVA_SETTORI") : QStringLiteral("DN_DISATTIVA_SETTORI");
    c.dati = QByteArray(1, char(maschera & 0xFF));
    c.attesa = 1;
    c.passo = [this] { controllo_progress(3); };
    c.rilettura = [this] { return UploadSettori(); };
    // Logged once the panel took it, read back or not: the entry names arming or disarming, and the areas.
    c.preso = [impianto = Impianto(), didascalia = c.didascalia, maschera, n] {
        Memo_ComandoStato(impianto, didascalia, QStringLiteral("ON: ") + Numeri_Aree(maschera, n));
    };
    const bool riuscito = Esegui_Comando(c);
    Azzera_Progress();
    if (!riuscito) return;
    PMessaggi->setText(Leggi_Dizionario(144));
    ConfermaPask();
}

void FrmStatoPask::Escludi_Click()
{
    if (Sessione().booOccupato) return;
    DownloadEsclusioni();
    Riarma_PollPask();
    Riempi_GrigliaIngressi();
}

void FrmStatoPask::DownloadEsclusioni()
{
    if (!Consenti(Diritto::ComandoStato)) return;
    struct Marcato {
        int nodo, indice;
        QString codice;
    };
    QList<Marcato> marcati;
    const quint32 fetta = Limitato() ? Settori_Operatore(Codice()) : 0xFFFFFFFFu;
    for (int r = 0; r < Grid2->rowCount(); ++r) {
        const auto testo = [&](int c) { return Grid2->item(r, c) ? Grid2->item(r, c)->text() : QString(); };
        if (testo(kColonnaMarca) != QLatin1String("*")) continue;
        bool okNodo = false, okIndice = false;
        const int nodo = testo(6).toInt(&okNodo);
        const int indice = testo(7).toInt(&okIndice);
        if (!okNodo || !okIndice) continue;
        // A restricted operator changes only the inputs of his areas.
        if (Maschera_Aree(testo(8), qMax<int>(Aree_InUsoStato(Stato()), 1)) & ~fetta) {
            Suona_Beep(3);
            PMessaggi->setText(T(847));
            return;
        }
        marcati.push_back({nodo, indice > 0 ? indice - 1 : 0, testo(1)});
    }
    if (marcati.isEmpty()) return;
    if (Mostra_MsgBox(2, T(527), Leggi_Dizionario(kTestoDomandaEsclusione)) == 0) {
        PMessaggi->setText(Leggi_Dizionario(455));
        return;
    }
    ProgressBar1->setVisible(true);
    StatoSequenza().dblCoeffProgress = 0.5;
    // The commands fill the first half of the bar, whatever their number (a step at the start, before each
    // command, after its send and after its read-back); the read-back of the inputs fills the second.
    const double passo = 1.0 / double(1 + 3 * marcati.size());
    Passo_Progress(passo);
    const QString didascalia = T(693) + QLatin1Char(' ') + Leggi_Dizionario(520);
    for (int k = 0; k < marcati.size(); ++k) {
        const Marcato& m = marcati[k];
        const bool ultimo = k == marcati.size() - 1;
        Passo_Progress(passo);
        ComandoRemoto c;
        c.didascalia = didascalia + QLatin1Char(' ') + m.codice;
        c.comando = QStringLiteral("DN_INCLUDI_ESCLUDI_ZONE");
        c.dati = QByteArray(1, char(m.nodo & 0xFF)) + char(m.indice & 0xFF);
        c.passo = [this, passo] { Passo_Progress(passo); };
        // One command an input, the panel given a second after each; the inputs are read back after the last.
        // Their inclusion is held in the node block, which this build cannot read: that read-back fails, and
        // the status says the command went through.
        c.attesa = ultimo ? 5 : 1;
        c.rilettura = ultimo ? std::function<bool()>([this] { return UploadZone(); }) : [] { return true; };
        // Each input the panel took is logged at once: the command toggles, so what went through is on record
        // whatever follows.
        c.preso = [impianto = Impianto(), didascalia, codice = m.codice] { Memo_ComandoStato(impianto, didascalia, codice); };
        // The first refusal stops the marks, and the status names the input refused.
        if (!Esegui_Comando(c)) {
            Azzera_Progress();
            return;
        }
    }
    Azzera_Progress();
    ConfermaPask();
    PMessaggi->setText(Leggi_Dizionario(144));
}
