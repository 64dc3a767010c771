#include "families/dorvo/windows/FrmStatoDorvo.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/Notizie.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/FrmMsgBox.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "shell/TestiShell.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

TRAVINEL_REGISTRA_FINESTRA(FrmStatoDorvo);


namespace {

enum Pagina { pgSettori, pgAllarmi, pgZone, pgUscite, pgNodi };

using testo_dizionario::T;
// The outputs page lists the outputs the panel lets this window switch, and says so when there is none; a
// command with no row marked says what to do.
constexpr int kTestoNienteMarcato = 812, kTestoNessunaUscita = 814;
int Livello() { return objParamOper().intLivello; }
// The sectors in use of the window's installation.
int MaxSettoriStato(const Finestra& f) { return qBound(0, int(StatoArchivi(f.Stato()).intMaxSettori), 24); }
bool LineaDiretta() { return Setup().intTipoLinea == 0; }
QString Flag(bool si) { return si ? QStringLiteral("X") : QString(); }
QString Numero(const std::optional<int>& n) { return n ? QString::number(*n) : QString(); }

QString Etichetta(const PuntoStatoDorvo& p)
{
    if (!p.linea || !p.nodo) return {};
    return Etichetta_NodoStato(*p.linea, *p.nodo);
}

QString GetRecordAlarm(const PuntoStatoDorvo& z)
{
    return QStringList{Etichetta(z), Numero(z.numero), z.descrizione, Flag(z.allarme), Flag(z.manomissione)}.join('\t');
}

QString GetRecordZone(const PuntoStatoDorvo& z)
{
    const QString marca = z.statoCompl.isNull() || (z.statoCompl.toLongLong() & 0x01) ? QString() : QStringLiteral("-");
    return QStringList{Etichetta(z), Numero(z.numero), z.descrizione, Flag(z.aperto), Flag(z.incluso), marca}.join('\t');
}

QString GetRecordUscite(const PuntoStatoDorvo& u)
{
    const QString modo = T((u.prog & 0x08) ? 306 : 307);
    return QStringList{Etichetta(u), Numero(u.numero), u.descrizione.trimmed() + QStringLiteral("  ") + modo, Flag(u.attiva)}
        .join('\t');
}

// The sectors of a mask as "2-5-".
QString Numeri(quint32 maschera, int n)
{
    QString t;
    for (int k = 1; k <= n; ++k)
        if ((maschera >> (k - 1)) & 1) t += QString::number(k) + QLatin1Char('-');
    return t;
}

quint32 Bit(int i) { return quint32(1) << i; }

}  // namespace

FrmStatoDorvo::FrmStatoDorvo() : FinestraDorvo(QStringLiteral("FrmStatoDorvo"), 580, "Label18", "Label19", "Label33")
{
    // The status poll read the armed sectors again: the window on screen shows them.
    connect(&Notizie_Linea(), &NotizieLinea::settoriAggiornati, this, [this] {
        if (Finestra_Attiva() == this) DisplayStatoDorvo();
    });
    const auto crea = [](auto* w, const QString& nome) {
        w->setObjectName(nome);
        return w;
    };
    SSTab1 = crea(new QTabWidget(this), QStringLiteral("SSTab1"));

    // 0 sectors
    auto* settori = new QWidget;
    auto* gs = new QGridLayout(settori);
    for (int i = 0; i < 24; ++i) {
        AttivaSettore[size_t(i)] = crea(new QCheckBox(QString::number(i + 1)), QStringLiteral("AttivaSettore_%1").arg(i));
        AttivaSettore[size_t(i)]->setAutoFillBackground(true);
        AttivaSettore[size_t(i)]->setAccessibleName(Leggi_Dizionario(testiShell::kSettoreN).arg(i + 1));
        NomeSettore[size_t(i)] = crea(new QLabel, QStringLiteral("NomeSettore_%1").arg(i));
        gs->addWidget(AttivaSettore[size_t(i)], i % 12, (i / 12) * 2);
        gs->addWidget(NomeSettore[size_t(i)], i % 12, (i / 12) * 2 + 1);
    }
    gs->setColumnStretch(1, 1);
    gs->setColumnStretch(3, 1);
    CmdTotale = crea(new QPushButton(T(897)), QStringLiteral("CmdTotale"));  // "All"
    Attiva = crea(new QPushButton(T(118)), QStringLiteral("Attiva"));
    auto* ps = new QHBoxLayout;
    ps->addStretch(1);
    ps->addWidget(CmdTotale);
    ps->addWidget(Attiva);
    gs->addLayout(ps, 12, 0, 1, 4);

    const auto griglia = [&](const char* nome) {
        auto* g = crea(new QTableWidget, QLatin1String(nome));
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->setVisible(false);
        g->installEventFilter(this);
        return g;
    };
    // 1 alarms
    auto* allarmi = new QWidget;
    Grid1 = griglia("Grid1");
    (new QVBoxLayout(allarmi))->addWidget(Grid1);
    // 2 zones
    auto* zone = new QWidget;
    auto* gz = new QGridLayout(zone);
    Grid2 = griglia("Grid2");
    FraSectIng = crea(new QGroupBox, QStringLiteral("FraSectIng"));
    auto* gf = new QGridLayout(FraSectIng);
    for (int i = 0; i < 24; ++i) {
        ChkSetIng[size_t(i)] = crea(new QCheckBox, QStringLiteral("ChkSetIng_%1").arg(i));
        gf->addWidget(ChkSetIng[size_t(i)], i % 12, i / 12);
        connect(ChkSetIng[size_t(i)], &QCheckBox::clicked, this, [this] { ChkSetIng_Click(); });
    }
    Escludi = crea(new QPushButton(T(648)), QStringLiteral("Escludi"));
    gz->addWidget(Grid2, 0, 0);
    gz->addWidget(FraSectIng, 0, 1);
    gz->addWidget(Escludi, 1, 0, Qt::AlignLeft);
    gz->setColumnStretch(0, 1);
    // 3 outputs
    auto* uscite = new QWidget;
    auto* gu = new QVBoxLayout(uscite);
    Grid3 = griglia("Grid3");
    Commuta = crea(new QPushButton(T(648)), QStringLiteral("Commuta"));
    LblNessunaUscita = crea(new QLabel(T(kTestoNessunaUscita) + QLatin1Char(' ') + T(545)), QStringLiteral("LblNessunaUscita"));
    LblNessunaUscita->setVisible(false);
    gu->addWidget(Grid3);
    gu->addWidget(LblNessunaUscita);
    gu->addWidget(Commuta, 0, Qt::AlignLeft);
    // 4 nodes
    auto* nodi = new QWidget;
    auto* gn = new QVBoxLayout(nodi);
    Grid4 = griglia("Grid4");
    TestBattery = crea(new QPushButton(T(396)), QStringLiteral("TestBattery"));
    gn->addWidget(Grid4);
    gn->addWidget(TestBattery, 0, Qt::AlignLeft);

    const std::pair<QWidget*, int> pagine[] = {{settori, 646}, {allarmi, 645}, {zone, 644}, {uscite, 643}, {nodi, 642}};
    for (const auto& [w, testo] : pagine) SSTab1->addTab(w, T(testo));
    Contenuto()->addWidget(SSTab1, 1);
    ProgressBar1 = crea(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setVisible(false);
    Contenuto()->addWidget(ProgressBar1);

    // Menus: the status entry (this window), the status upload in place of the page transfers.
    MnuStatoI = Crea_VoceStato();
    MnuStatoI->setText(Leggi_Dizionario(242));
    Nascondi_Trasferimento(false);
    MnuCaricaD = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuCaricaD"));
    MnuCaricaD->setText(Leggi_Dizionario(240).trimmed());
    Imposta_Menu();
    // Level 6 keeps the archives and the way back only (the transfer menu follows the session at activation).
    Applica_RegolaStato(CmdEsci);
    CmdTotale->setEnabled(Livello() != 4 && Livello() != 5);
    for (QPushButton* comando : {Attiva, Escludi, Commuta, TestBattery}) comando->setEnabled(Permesso(Diritto::ComandoStato));
    PMessaggi->setText(Leggi_Dizionario(508));

    connect(CmdTotale, &QPushButton::clicked, this, &FrmStatoDorvo::CmdTotale_Click);
    connect(Attiva, &QPushButton::clicked, this, &FrmStatoDorvo::Attiva_Click);
    connect(Escludi, &QPushButton::clicked, this, &FrmStatoDorvo::Escludi_Click);
    connect(Commuta, &QPushButton::clicked, this, &FrmStatoDorvo::Commuta_Click);
    connect(TestBattery, &QPushButton::clicked, this, &FrmStatoDorvo::TestBattery_Click);
    connect(MnuCaricaD, &QAction::triggered, this, &FrmStatoDorvo::MnuCaricaD_Click);
    connect(Grid2, &QTableWidget::cellClicked, this, [this](int r, int c) { Griglia_Click(Grid2, r, c); });
    connect(Grid3, &QTableWidget::cellClicked, this, [this](int r, int c) { Griglia_Click(Grid3, r, c); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == pgZone) {
            for (QCheckBox* c : ChkSetIng) c->setChecked(false);
            lngSettoriIng = 0;
        }
        DisplayStatoDorvo();
    });
}

PresentazioneStato FrmStatoDorvo::Presentazione()
{
    // A copy may outlive the window (the operator leaves it while the poll waits for the panel): each step
    // reaches the window only while it exists.
    const QPointer<FrmStatoDorvo> w(this);
    return {[w] {
                if (w) w->controllo_progress(w->intProgresso);
            },
            [w](const QString& t) {
                if (w) w->PMessaggi->setText(t);
            },
            [w] {
                if (w) w->Fine_Progress();
            }};
}

bool FrmStatoDorvo::Limitato() const { return Livello() >= 4; }

void FrmStatoDorvo::controllo_progress(int n)
{
    static constexpr int kPassi[] = {7, 5, 3, 7};
    const int passi = kPassi[qBound(1, n, 4) - 1];
    ProgressBar1->setVisible(true);
    if (ProgressBar1->maximum() < ProgressBar1->value()) return;
    const double incremento = ProgressBar1->maximum() * (1.0 / passi) * (dblCoeffProgress == 0.5 ? 0.5 : 1.0);
    ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + int(incremento)));
}

void FrmStatoDorvo::Fine_Progress()
{
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    dblCoeffProgress = 1.0;
}

// ---- activation, uploads and display

void FrmStatoDorvo::Form_Activate()
{
    const auto& s = Sessione();
    const bool collegato = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(collegato, this);
    MnuTrasferimento->setEnabled(Sessione_Di(Impianto()));
    MnuCaricaD->setEnabled(Livello_Consente(Diritto::Carica));  // nobody's before a log-in
    if (booStatoCaricato) return;
    Attiva->setText(T(LineaDiretta() && s.booInLinea ? 435 : 118));
    booStatoCaricato = true;
    {
        TrasferimentoFinestra occupato(this);
        Ferma_PollStato();
        UploadStatoImpiantoDorvo();
    }
    Riarma_PollDorvo(Impianto());
    // Every page laid out once with what was read, so that the window takes the room of its widest page now
    // and keeps it as the operator goes from page to page.
    for (int pagina = 0; pagina < SSTab1->count(); ++pagina) {
        if (pagina == SSTab1->currentIndex()) continue;
        try {
            if (Imposta_Pagina(pagina)) Riempi_Pagina(pagina);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmStatoDorvo.DisplayStatoDorvo"), e);
        }
    }
    DisplayStatoDorvo();
}

void FrmStatoDorvo::UploadStatoImpiantoDorvo()
{
    const QString codice = Impianto().strCodiceImp;
    intProgresso = 3;
    bool ok = UploadSettori(codice, Presentazione());
    intProgresso = 4;
    ok = ok && UploadAllarmi(codice, Presentazione());
    intProgresso = 1;
    ok = ok && UploadZone(codice, Impianto().strIdCliente, lngSettoriIng, Presentazione());
    intProgresso = 2;
    ok = ok && UploadUscite(codice, Presentazione());
    if (ok) Timbra_Stato(Leggi_Dizionario(144));
    Attendi_Secondi(1);
    Fine_Progress();
}

bool FrmStatoDorvo::Upload_Pagina(int pagina)
{
    const QString codice = Impianto().strCodiceImp;
    switch (pagina) {
    case pgSettori: intProgresso = 3; return UploadSettori(codice, Presentazione());
    case pgAllarmi: intProgresso = 4; return UploadAllarmi(codice, Presentazione());
    case pgZone: intProgresso = 1; return UploadZone(codice, Impianto().strIdCliente, lngSettoriIng, Presentazione());
    case pgUscite: intProgresso = 2; return UploadUscite(codice, Presentazione());
    default: return false;
    }
}

void FrmStatoDorvo::Timbra_Stato(const QString& testo)
{
    try {
        if (Timbra_StatoImpianto(Impianto().strCodiceImp)) Stampa_DataStato();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmStatoDorvo.UploadStatoImpiantoDorvo"), e);
        return;
    }
    PMessaggi->setText(testo);
    MemOperazione_Impianto(240, 580, Impianto().strIdCliente, Impianto().strCodiceImpLog);
}

void FrmStatoDorvo::Stampa_DataStato() { LblUCD->setText(Testo_StatoImpianto(Impianto().strCodiceImp)); }

void FrmStatoDorvo::MnuCaricaD_Click()
{
    if (!Consenti(Diritto::Carica)) return;
    if (!Sessione_Di(Impianto())) {  // the menu is there only with this installation's session
        Suona_Beep(3);
        return;
    }
    const int pagina = SSTab1->currentIndex();
    bool ok = false;
    {
        TrasferimentoFinestra occupato(this);
        Ferma_PollStato();
        ok = Upload_Pagina(pagina);
    }
    Riarma_PollDorvo(Impianto());
    if (ok) Timbra_Stato(Testo_Riuscito(false, T(580)));
    DisplayStatoDorvo();
    Attendi_Secondi(1);
    Fine_Progress();
}

void FrmStatoDorvo::DisplayStatoDorvo()
{
    const int pagina = SSTab1->currentIndex();
    try {
        if (!Imposta_Pagina(pagina)) return;
        Riempi_Pagina(pagina);
        Stampa_DataStato();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmStatoDorvo.DisplayStatoDorvo"), e);
    }
}

namespace {
// The description takes the room the grid has, so the flag and mark columns keep their widths.
void Descrizione_Larga(QTableWidget* g)
{
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}
}  // namespace

bool FrmStatoDorvo::Imposta_Pagina(int pagina)
{
    const QString marca = T(648);
    switch (pagina) {
    case pgSettori:
        for (int i = 0; i < 24; ++i) AttivaSettore[size_t(i)]->setEnabled(i < MaxSettoriStato(*this));
        break;
    case pgAllarmi:
        Imposta_Griglia(Grid1, {T(682), T(267).toUpper(), T(35), T(401), T(402)}, {800, 800, 4000, 900, 900});
        Descrizione_Larga(Grid1);
        break;
    case pgZone: {
        FraSectIng->setTitle(Leggi_Dizionario(271));
        const bool settori = LineaDiretta() && Sessione().booInLinea;
        FraSectIng->setVisible(settori);
        Imposta_Griglia(Grid2, {T(682), T(267), T(35), T(403), T(417), marca},
                        settori ? QList<int>{550, 500, 1620, 600, 600, 200} : QList<int>{800, 900, 4500, 1000, 1000, 400});
        Descrizione_Larga(Grid2);
        Escludi->setText(T(648));
        // The sector boxes: names of the installation's sectors, those in use enabled.
        for (int i = 0; i < 24; ++i) ChkSetIng[size_t(i)]->setEnabled(i < MaxSettoriStato(*this));
        const auto nomi = Leggi_SettoriStatoDorvo(Impianto().strCodiceImp, QStringLiteral("FrmStatoDorvo.DisplayStatoDorvo"));
        if (!nomi) return false;
        for (int r = 0; r < int(nomi->size()) && r < 24; ++r)
            ChkSetIng[size_t(r)]->setText(QString::number(r + 1) + QLatin1Char('-') + (*nomi)[size_t(r)].nomina);
        break;
    }
    case pgUscite:
        Imposta_Griglia(Grid3, {T(682), T(613), T(35), T(327), marca}, {800, 800, 4900, 800, 200});
        Descrizione_Larga(Grid3);
        Commuta->setText(T(648));
        break;
    case pgNodi:
        Imposta_Griglia(Grid4, {T(682), T(402), T(594), T(595), T(596), T(597), T(598), T(599), T(600)},
                        QList<int>(9, 1000));
        Grid4->setRowCount(0);  // the page holds the column titles and the battery test, no node lines
        TestBattery->setText(T(396));
        break;
    default: break;
    }
    return true;
}

void FrmStatoDorvo::Riempi_Pagina(int pagina)
{
    switch (pagina) {
    case pgSettori: DispVarSettori(); break;
    case pgAllarmi: DispVarAllarmi(); break;
    case pgZone: DispVarZone(); break;
    case pgUscite: DispVarUscite(); break;
    default: break;
    }
}

void FrmStatoDorvo::DispVarSettori()
{
    const int n = MaxSettoriStato(*this);
    const bool limitato = Limitato();
    const quint32 fetta = Settori_Operatore(Impianto().strCodiceImp);
    if (limitato)
        for (int i = 0; i < n; ++i) AttivaSettore[size_t(i)]->setEnabled(fetta & Bit(i));
    const auto settori = Leggi_SettoriStatoDorvo(Impianto().strCodiceImp, QStringLiteral("FrmStatoDorvo.DispVarSettori"));
    if (!settori) return;
    intSettoriInseriti = 0;
    for (const SettoreStatoDorvo& s : *settori) {
        if (!s.numero) continue;
        const int i = *s.numero - 1;
        if (i < 0 || i >= n) continue;
        QCheckBox* box = AttivaSettore[size_t(i)];
        QPalette colori = box->palette();
        if (s.inserito) {
            if (!LineaDiretta()) box->setEnabled(false);
            else if (!limitato) box->setEnabled(true);
            box->setChecked(true);
            colori.setColor(QPalette::Window, Qt::yellow);
            ++intSettoriInseriti;
        } else {
            box->setChecked(false);
            colori.setColor(QPalette::Window, palette().color(QPalette::Button));
        }
        box->setPalette(colori);
        NomeSettore[size_t(i)]->setText(s.nomina);
    }
}

namespace {
// A grid filled from the stored points, one line each by `riga`; a failed read (logged) leaves it as it was.
void Riempi(QTableWidget* g, const std::optional<std::vector<PuntoStatoDorvo>>& punti, QString (*riga)(const PuntoStatoDorvo&),
            const QList<int>& centrate)
{
    if (!punti) return;
    QStringList righe;
    for (const PuntoStatoDorvo& p : *punti) righe << riga(p);
    Riempi_Griglia(g, righe, {}, centrate);
    if (righe.isEmpty()) g->setRowCount(0);  // nothing to show is no blank line
}

// The outputs page adds the empty mark cell.
QString Riga_Uscita(const PuntoStatoDorvo& u) { return GetRecordUscite(u) + QLatin1Char('\t'); }
}  // namespace

void FrmStatoDorvo::DispVarAllarmi()
{
    Riempi(Grid1, Leggi_ZoneStatoDorvo(Impianto().strCodiceImp, QStringLiteral("FrmStatoDorvo.DispVarAllarmi")), GetRecordAlarm, {3, 4});
}
void FrmStatoDorvo::DispVarZone()
{
    Riempi(Grid2, Leggi_ZoneStatoDorvo(Impianto().strCodiceImp, QStringLiteral("FrmStatoDorvo.DispVarZone")), GetRecordZone, {3, 4, 5});
}
void FrmStatoDorvo::DispVarUscite()
{
    const auto uscite = Leggi_UsciteStatoDorvo(Impianto().strCodiceImp, QStringLiteral("FrmStatoDorvo.DispVarUscite"));
    Riempi(Grid3, uscite, Riga_Uscita, {3, 4});
    LblNessunaUscita->setVisible(uscite && uscite->empty());
}

// ---- marking

void FrmStatoDorvo::Griglia_Click(QTableWidget* griglia, int riga, int colonna)
{
    const int marca = griglia == Grid2 ? 5 : 4;
    QTableWidgetItem* cella = griglia->item(riga, colonna);
    if (colonna != marca || !cella || cella->text() == QLatin1String("-")) {
        if (griglia == Grid2) Suona_Beep(0);
        return;
    }
    cella->setText(cella->text() == QLatin1String("*") ? QString() : QStringLiteral("*"));
}

bool FrmStatoDorvo::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Grid2 || o == Grid3) && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            auto* g = static_cast<QTableWidget*>(o);
            Griglia_Click(g, g->currentRow(), g->currentColumn());
            return true;
        }
    }
    return FinestraDorvo::eventFilter(o, e);
}

void FrmStatoDorvo::CmdTotale_Click()
{
    if (Livello() == 4 || Livello() == 5) return;
    for (int i = 0; i < MaxSettoriStato(*this); ++i) AttivaSettore[size_t(i)]->setChecked(true);
}

void FrmStatoDorvo::ChkSetIng_Click()
{
    lngSettoriIng = 0;
    for (int i = 0; i < MaxSettoriStato(*this); ++i)
        if (ChkSetIng[size_t(i)]->isChecked()) lngSettoriIng |= Bit(i);
}

// ---- commands

void FrmStatoDorvo::Attiva_Click()
{
    if (!Consenti(Diritto::ComandoStato)) return;
    const int n = MaxSettoriStato(*this);
    quint32 voluti = 0, inseriti = 0;
    for (int i = 0; i < n; ++i)
        if (AttivaSettore[size_t(i)]->isChecked()) voluti |= Bit(i);
    // A sector may have been armed or disarmed at a keypad since the last read: the comparison, the question
    // and the payload go by the panel's state of now. The poll stays stopped to the command's end; a road that
    // leaves the window puts it back as it was.
    const PollSospeso poll;
    intProgresso = 3;
    bool letto = false;
    {
        TrasferimentoFinestra occupato(this);
        letto = UploadSettori(Impianto().strCodiceImp, Presentazione());
    }
    if (Finestra_Scaricata(this)) return;  // left while it read: nothing more is shown or sent
    Fine_Progress();
    if (!letto) {
        Riarma_PollDorvo(Impianto());
        return;
    }
    // From here the page shows the panel's state just read, whether or not the command goes.
    const auto esci = [this](int testo) {
        PMessaggi->setText(Leggi_Dizionario(testo));
        Riarma_PollDorvo(Impianto());
        DispVarSettori();
    };
    const QString procedura = QStringLiteral("FrmStatoDorvo.DownloadSettori");
    auto settori = Leggi_SettoriStatoDorvo(Impianto().strCodiceImp, procedura);
    if (settori && int(settori->size()) < n) {
        Scrivi_LogErrore(procedura, 3021, QStringLiteral("Settori has fewer rows than the %1 sectors in use").arg(n));
        settori.reset();
    }
    if (!settori) {
        Riarma_PollDorvo(Impianto());
        DispVarSettori();
        return;
    }
    for (int i = 0; i < n; ++i)
        if ((*settori)[size_t(i)].inserito) inseriti |= Bit(i);
    // A restricted operator changes only the sectors of his slice.
    if (Limitato() && ((voluti ^ inseriti) & ~Settori_Operatore(Impianto().strCodiceImp))) {
        Suona_Beep(3);
        esci(847);
        return;
    }
    const quint32 disinseriti = inseriti & ~voluti;
    if (disinseriti && Mostra_MsgBox(2, T(527), T(845), Numeri(disinseriti, n)) == 0) {
        esci(455);
        return;
    }
    const quint32 nuovi = voluti & ~inseriti;
    ComandoRemoto c;
    c.didascalia = T(118) + QLatin1Char(' ') + T(326);
    c.comando = QStringLiteral("DN_ATTIVA_SETTORI");
    c.dati = Payload_Settori(voluti, n);
    c.passo = [this] { controllo_progress(3); };
    c.rilettura = [this] { return UploadSettori(Impianto().strCodiceImp, Presentazione()); };
    // The panel took the sectors: on record, read back or not; a payload that changes nothing is not.
    c.preso = [impianto = Impianto(), didascalia = c.didascalia, nuovi, disinseriti, n] {
        if (nuovi || disinseriti)
            Memo_ComandoStato(impianto, didascalia, QStringLiteral("ON: ") + Numeri(nuovi, n) + QStringLiteral(" OFF: ") + Numeri(disinseriti, n));
    };
    c.fine = [this] {
        Fine_Progress();
        Riarma_PollDorvo(Impianto());
        DispVarSettori();
    };
    dblCoeffProgress = 0.5;
    intProgresso = 3;
    controllo_progress(3);
    Esegui_Comando(c);  // its end says what came of it
}

std::optional<bool> FrmStatoDorvo::Punti_Marcati(QTableWidget* griglia, int colonnaMarca, std::vector<PuntoStato>& punti,
                                                 QStringList& bersagli)
{
    const bool limitato = Limitato();
    const quint32 fetta = limitato ? Settori_Operatore(Impianto().strCodiceImp) : 0;
    // The lines up to the first that names no point; the refusals then come in the order of the lines.
    bool illeggibile = false;
    for (int r = 0; r < griglia->rowCount(); ++r) {
        if (Testo_Cella(griglia, r, colonnaMarca) != QLatin1String("*")) continue;
        const QString etichetta = Testo_Cella(griglia, r, 0);
        if (etichetta.isEmpty()) continue;  // the empty line of a grid without rows
        const auto nodo = Nodo_DaEtichetta(etichetta);
        bool ok = false;
        const int punto = Testo_Cella(griglia, r, 1).toInt(&ok);
        if (!nodo || !ok) {
            illeggibile = true;
            break;
        }
        punti.push_back({nodo->first, nodo->second, punto});
        bersagli << etichetta + QLatin1Char('/') + QString::number(punto);
    }
    const bool uscite = griglia != Grid2;
    const auto settori = Settori_PuntiDorvo(Impianto().strCodiceImp, uscite, limitato ? punti : std::vector<PuntoStato>{},
                                            QStringLiteral("FrmStatoDorvo.") + (uscite ? "DownloadUscite" : "DownloadEsclusioni"));
    if (!settori) return std::nullopt;
    for (const quint32 s : *settori)
        if ((s & fetta) == 0) {
            PMessaggi->setText(T(847));
            return false;
        }
    if (illeggibile) {
        PMessaggi->setText(T(431));
        return false;
    }
    return true;
}

void FrmStatoDorvo::Comando_Nodi(QTableWidget* griglia, int colonnaMarca, const QString& comando, const QString& didascalia,
                                 int progresso)
{
    if (!Consenti(Diritto::ComandoStato)) return;
    std::vector<PuntoStato> punti;
    QStringList bersagli;
    QString errore;
    std::optional<QByteArray> payload;
    const auto marcati = Punti_Marcati(griglia, colonnaMarca, punti, bersagli);
    if (!marcati) return;
    if (!*marcati) {
        Suona_Beep(3);
        return;
    }
    if (punti.empty()) {
        Suona_Beep(3);
        PMessaggi->setText(T(kTestoNienteMarcato));
        return;
    }
    payload = Payload_MascheraNodi(punti, Linee_ModelloDorvo(Impianto().strTipoCentrale), &errore);
    if (!payload) {
        Suona_Beep(3);
        PMessaggi->setText(errore);
        return;
    }
    if (payload->isEmpty()) return;
    // Excluding a zone leaves it unwatched: asked first.
    if (griglia == Grid2) {
        bool esclude = false;
        for (int r = 0; r < griglia->rowCount(); ++r)
            esclude |= Testo_Cella(griglia, r, colonnaMarca) == QLatin1String("*") && Testo_Cella(griglia, r, 4).isEmpty();
        if (esclude && Mostra_MsgBox(2, T(527), T(846)) == 0) {
            PMessaggi->setText(Leggi_Dizionario(455));
            return;
        }
    }
    ComandoRemoto c;
    c.didascalia = didascalia;
    c.comando = comando;
    c.dati = *payload;
    c.passo = [this, progresso] { controllo_progress(progresso); };
    c.rilettura = [this, zone = griglia == Grid2] {
        const ImpiantoScelto& i = Impianto();
        return zone ? UploadZone(i.strCodiceImp, i.strIdCliente, lngSettoriIng, Presentazione())
                    : UploadUscite(i.strCodiceImp, Presentazione());
    };
    // The panel took the points: on record, read back or not.
    c.preso = [impianto = Impianto(), didascalia, bersagli] { Memo_ComandoStato(impianto, didascalia, bersagli.join(' ')); };
    c.fine = [this, zone = griglia == Grid2] {
        Fine_Progress();
        Riarma_PollDorvo(Impianto());
        if (zone) DispVarZone();
        else DispVarUscite();
    };
    dblCoeffProgress = 0.5;
    intProgresso = progresso;
    controllo_progress(progresso);
    Esegui_Comando(c);  // its end says what came of it
}

void FrmStatoDorvo::Commuta_Click()
{
    Comando_Nodi(Grid3, 4, QStringLiteral("DN_SET_OUTPUT"),
                 Commuta->text().trimmed() + QLatin1Char(' ') + T(87), 2);
}

void FrmStatoDorvo::Escludi_Click()
{
    Comando_Nodi(Grid2, 5, QStringLiteral("DN_INCLUDI_ESCLUDI_ZONE"),
                 T(693) + QLatin1Char(' ') + T(520), 1);
}

void FrmStatoDorvo::TestBattery_Click()
{
    ComandoRemoto c;
    c.didascalia = TestBattery->text().trimmed();
    c.comando = QStringLiteral("DN_TEST_BATTERY");
    c.preso = [impianto = Impianto(), didascalia = c.didascalia] { Memo_ComandoStato(impianto, didascalia, {}); };
    c.fine = [impianto = Impianto()] { Riarma_PollDorvo(impianto); };
    if (!Esegui_Comando(c)) return;
    Attendi_Secondi(1);
    PMessaggi->setText(Leggi_Dizionario(144));
}

// ---- frame

void FrmStatoDorvo::PctConn_Click()
{
    FinestraDorvo::PctConn_Click();
    // Only this installation's session: another one's link is no road to this panel.
    MnuTrasferimento->setEnabled(Sessione_Di(Impianto()));
}

// ---- printout

namespace {

// The first `colonne` columns of a grid, its heading included: a column every 15 characters (10 beyond five
// columns), the cells after the description one step further on with `salto`.
void Stampa_Griglia(platform::printer::PrintDocument& doc, const QTableWidget* g, int colonne, bool salto)
{
    const int d = colonne <= 5 ? 15 : 10;
    const auto colonna = [&](int j) { return std::max(1, (salto && j > 2 ? d * (j + 1) : d * j) + 1); };
    const auto intestazione = [&](int j) { return g->horizontalHeaderItem(j) ? g->horizontalHeaderItem(j)->text() : QString(); };
    if (d == 15) {
        for (int j = 0; j < colonne; ++j) {
            doc.tab(colonna(j));
            doc.text(intestazione(j));
        }
        doc.endLine();
    } else {
        for (int pari : {0, 1}) {
            for (int j = pari; j < colonne; j += 2) {
                doc.tab(d * j + 1);
                doc.text(intestazione(j));
            }
            doc.endLine();
        }
    }
    doc.endLine();
    for (int r = 0; r < g->rowCount(); ++r) {
        for (int j = 0; j < colonne; ++j) {
            doc.tab(colonna(j));
            doc.text(Testo_Cella(g, r, j));
        }
        doc.endLine();
    }
}

}  // namespace

void FrmStatoDorvo::MnuStampaP_Click()
{
    if (!Consenti_Stato()) return;
    const int pagina = SSTab1->currentIndex();
    registro::Esegui_Stampa(this, QStringLiteral("FrmStatoDorvo.MnuStampaP_Click"), [this, pagina] {
        platform::printer::PrintDocument doc;
        const auto& sel = Impianto();
        StampaIntestazione(doc, windowTitle(), sel.strNomeCliente, Indirizzo_Impianto(sel.strCodiceImp),
                           SSTab1->tabText(pagina));
        try {
            switch (pagina) {
            case pgSettori: {
                const auto settori = Leggi_SettoriStatoDorvo(sel.strCodiceImp, QStringLiteral("FrmStatoDorvo.StampaStatoDorvo"));
                if (!settori) {
                    stampe::Stampa_SezioneIncompleta(doc);
                    break;
                }
                for (int i = 0; i < MaxSettoriStato(*this) && i < int(settori->size()); ++i) {
                    const SettoreStatoDorvo& s = (*settori)[size_t(i)];
                    doc.number(double(s.numero.value_or(0)));
                    if (!s.nomina.isEmpty()) {
                        doc.tab(8);
                        doc.text(s.nomina);
                    }
                    doc.tab(30);
                    doc.text(T(s.inserito ? 317 : 318));
                    doc.endLine();
                }
                break;
            }
            case pgAllarmi: Stampa_Griglia(doc, Grid1, 5, true); break;
            case pgZone: Stampa_Griglia(doc, Grid2, 5, true); break;
            case pgUscite: Stampa_Griglia(doc, Grid3, 4, true); break;
            default: Stampa_Griglia(doc, Grid4, 9, false); break;
            }
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmStatoDorvo.StampaStatoDorvo"), e);
            stampe::Stampa_SezioneIncompleta(doc);
        }
        return std::vector<platform::printer::PrintDocument>{std::move(doc)};
    });
}
