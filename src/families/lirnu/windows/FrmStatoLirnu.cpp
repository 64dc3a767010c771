#include "families/lirnu/windows/FrmStatoLirnu.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/Famiglia.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "programming/TestoDizionario.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Griglie.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "shell/Vocabolario.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmStatoLirnu);


namespace {

enum Pagina { pgZone, pgAllarmi, pgDiagnostica, pgOrologio };

using testo_dizionario::T;
QString X(bool b) { return b ? QStringLiteral("X") : QString(); }

// A sector box: grayed is armed as stored; a click on it or on a ticked box unticks, on an unticked box ticks.
class CasellaSettore : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override { setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked); }
};

QString Etichetta(const lirnu::ZonaStatoLirnu& z) { return Etichetta_ZonaLirnu(z.indirizzo, z.zona); }

// The description takes the room the grid has, so the flag and mark columns keep their widths.
void Descrizione_Larga(QTableWidget* g)
{
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

// A free-text log entry for `impianto` and its customer.
void Memo_Testo(const ImpiantoScelto& impianto, const QString& testo)
{
    MemOperazione_TestoImpianto(testo, impianto.strIdCliente, impianto.strCodiceImpLog);
}

}  // namespace

FrmStatoLirnu::FrmStatoLirnu() : FinestraProgrammazione(QStringLiteral("FrmStatoLirnu"))
{
    booOrologioAttivo = false;
    const QString modello = Impianto().strTipoCentrale;
    booTuvio = lirnu::Tuvio(modello);
    intMaxSettori = lirnu::Settori_Modello(modello);
    setWindowTitle(T(580).toUpper());
    Crea_Intestazione("Label18", "Label19", "Label33");
    const auto crea = [](auto* w, const QString& nome) {
        w->setObjectName(nome);
        return w;
    };
    const auto griglia = [&](const char* nome) {
        auto* g = crea(new QTableWidget, QLatin1String(nome));
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        return g;
    };
    SSTab1 = crea(new QTabWidget(this), QStringLiteral("SSTab1"));

    // 0 zones and sectors
    auto* zone = new QWidget;
    auto* gz = new QGridLayout(zone);
    Grid2 = griglia("Grid2");
    Escludi = crea(new QPushButton(T(648)), QStringLiteral("Escludi"));
    Frame1 = crea(new QGroupBox, QStringLiteral("Frame1"));
    auto* gf = new QGridLayout(Frame1);
    for (int i = 0; i < 8; ++i) {
        AttivaSettore[size_t(i)] = crea(new CasellaSettore(QString::number(i + 1)), QStringLiteral("AttivaSettore_%1").arg(i));
        AttivaSettore[size_t(i)]->setTristate(true);
        AttivaSettore[size_t(i)]->setAutoFillBackground(true);
        AttivaSettore[size_t(i)]->setAccessibleName(Leggi_Dizionario(testiShell::kSettoreN).arg(i + 1));
        NomeSettore[size_t(i)] = crea(new QLabel, QStringLiteral("NomeSettore_%1").arg(i));
        gf->addWidget(AttivaSettore[size_t(i)], i, 0);
        gf->addWidget(NomeSettore[size_t(i)], i, 1);
        // Sectors 4 to 8 exist on "Tuvio" only.
        AttivaSettore[size_t(i)]->setVisible(i < intMaxSettori);
        NomeSettore[size_t(i)]->setVisible(i < intMaxSettori);
    }
    gf->setColumnStretch(1, 1);
    gf->setRowStretch(8, 1);
    CmdTotale = crea(new QPushButton(T(897)), QStringLiteral("CmdTotale"));  // "All"
    Attiva = crea(new QPushButton(T(648)), QStringLiteral("Attiva"));
    gf->addWidget(CmdTotale, 9, 0, 1, 2);
    gf->addWidget(Attiva, 10, 0, 1, 2);
    gz->addWidget(Grid2, 0, 0);
    gz->addWidget(Frame1, 0, 1);
    gz->addWidget(Escludi, 1, 0, Qt::AlignLeft);
    gz->setColumnStretch(0, 1);
    // 1 alarms
    auto* allarmi = new QWidget;
    Grid1 = griglia("Grid1");
    (new QVBoxLayout(allarmi))->addWidget(Grid1);
    // 2 diagnostics
    auto* diagnostica = new QWidget;
    auto* gd = new QGridLayout(diagnostica);
    Grid3 = griglia("Grid3");
    Grid4 = griglia("Grid4");
    Grid5 = griglia("Grid5");
    Grid6 = griglia("Grid6");
    gd->addWidget(Grid3, 0, 0, 1, 3);
    gd->addWidget(Grid4, 1, 0);
    gd->addWidget(Grid5, 1, 1);
    gd->addWidget(Grid6, 1, 2);
    // 3 panel clock
    auto* orologio = new QWidget;
    auto* go = new QGridLayout(orologio);
    static const char* const kCampi[] = {"AA", "MM", "GG", "hh", "mm", "ss"};
    for (int i = 0; i < 6; ++i) {
        lblClock[size_t(i)] = crea(new QLabel(QLatin1String(kCampi[i])), QStringLiteral("lblClock_%1").arg(i));
        TxtClock[size_t(i)] = crea(new QLineEdit, QStringLiteral("TxtClock_%1").arg(i));
        TxtClock[size_t(i)]->setMaxLength(2);
        TxtClock[size_t(i)]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        // Digits and "*" only; the rest of the keys is discarded.
        TxtClock[size_t(i)]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9*]{0,2}")), TxtClock[size_t(i)]));
        go->addWidget(lblClock[size_t(i)], 0, i, Qt::AlignHCenter);
        go->addWidget(TxtClock[size_t(i)], 1, i, Qt::AlignHCenter);
        connect(TxtClock[size_t(i)], &QLineEdit::textChanged, this, [this, i] { TxtClock_Change(i); });
    }
    cmdClockUpdate = crea(new QPushButton, QStringLiteral("cmdClockUpdate"));
    cmdClockDownLoad = crea(new QPushButton, QStringLiteral("cmdClockDownLoad"));
    go->addWidget(cmdClockUpdate, 2, 0, 1, 3);
    go->addWidget(cmdClockDownLoad, 2, 3, 1, 3);
    go->setColumnStretch(6, 1);
    go->setRowStretch(3, 1);

    SSTab1->addTab(zone, T(646) + QLatin1Char('-') + T(82));
    SSTab1->addTab(allarmi, T(645));
    SSTab1->addTab(diagnostica, T(642));
    SSTab1->addTab(orologio, T(210));  // text 657 reads "Last call" for the events
    SSTab1->setTabVisible(pgOrologio, booTuvio);
    SSTab1->setCurrentIndex(pgZone);
    // The diagnostics from the start: the window opens as wide as that page needs.
    Imposta_GrigliaDiagnostica();
    DispVarDiagnostica();
    Contenuto()->addWidget(SSTab1, 1);
    ProgressBar1 = crea(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setVisible(false);
    Contenuto()->addWidget(ProgressBar1);
    CmdEsci = crea(new QPushButton(T(61)), QStringLiteral("CmdEsci"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdEsci);
    Contenuto()->addLayout(pulsanti);

    // Menus: the status entry (this window), the reload of the page in front in place of the page transfers.
    MnuStatoI = Crea_VoceStato();
    MnuStatoI->setText(Leggi_Dizionario(242));
    Nascondi_Trasferimento(false);
    MnuTrasferimento->setTitle(Leggi_Dizionario(239));
    MnuCaricaD = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuCaricaD"));
    MnuCaricaD->setText(Leggi_Dizionario(240).trimmed());
    MnuStampa->menuAction()->setVisible(false);  // this window prints nothing
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_MenuImpianto(this);
    Abilita_VociFinestre();
    Applica_RegolaStato(nullptr);  // level 6 keeps its exit
    // Levels 5 and 6 watch: the commands are theirs to see, not to send.
    Escludi->setEnabled(Permesso(Diritto::ComandoStato));
    Attiva->setEnabled(Permesso(Diritto::ComandoStato));
    cmdClockUpdate->setText(T(905));
    // The download caption is the word after the first letter of text 241, when it has one.
    const QString resto = T(241).mid(1);
    cmdClockDownLoad->setText(resto.contains(QLatin1Char(' ')) ? resto.left(resto.indexOf(QLatin1Char(' ')))
                                                               : QStringLiteral("Clock DownLoad"));
    PMessaggi->setText(Leggi_Dizionario(508));
    if (Impianto().intFamiglia == famLirnu) Leggi_VersioneLirnu(Codice());

    connect(CmdEsci, &QPushButton::clicked, this, [this] { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); });
    connect(CmdTotale, &QPushButton::clicked, this, &FrmStatoLirnu::CmdTotale_Click);
    connect(Attiva, &QPushButton::clicked, this, &FrmStatoLirnu::Attiva_Click);
    connect(Escludi, &QPushButton::clicked, this, &FrmStatoLirnu::Escludi_Click);
    connect(Grid2, &QTableWidget::cellClicked, this, &FrmStatoLirnu::Grid2_Click);
    connect(cmdClockUpdate, &QPushButton::clicked, this, &FrmStatoLirnu::cmdClockUpdate_Click);
    connect(cmdClockDownLoad, &QPushButton::clicked, this, &FrmStatoLirnu::DownloadClock);
    connect(MnuCaricaD, &QAction::triggered, this, &FrmStatoLirnu::MnuCaricaD_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { DisplayStatoLirnu(); });
    booOrologioAttivo = true;
}

PresentazioneStato FrmStatoLirnu::Presentazione()
{
    return {[this] { controllo_progress(); }, [this](const QString& t) { PMessaggi->setText(t); },
            [this] { Fine_Progress(); }};
}

void FrmStatoLirnu::controllo_progress()
{
    ProgressBar1->setVisible(true);
    if (ProgressBar1->value() > ProgressBar1->maximum()) return;
    const double passo = ProgressBar1->maximum() / 3.0 * (dblCoeffProgress == 0.5 ? 0.5 : 1.0);
    ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + int(passo + 0.5)));
}

void FrmStatoLirnu::Fine_Progress()
{
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    dblCoeffProgress = 1.0;
}

// ---- activation, uploads and display

void FrmStatoLirnu::Form_Activate()
{
    const auto& s = Sessione();
    const bool collegato = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(collegato, this);
    Abilita_Trasferimento_Stato();
    if (s.booInLinea) UploadStatoImpiantoLirnu();
    DisplayStatoLirnu();
}

void FrmStatoLirnu::UploadStatoImpiantoLirnu()
{
    const QString codice = Codice();
    bool ok = false;
    {
        TrasferimentoFinestra occupato(this);
        ok = Upload_Zone() && lirnu::UploadAllarmi(codice, Presentazione()) &&
             lirnu::UpLoadSistema(codice, StatoArchivi(Stato()).intVersioneNota != 0, Presentazione());
        Fine_Progress();
    }
    if (!ok) return;
    try {
        if (Timbra_StatoImpianto(codice)) Stampa_DataStato();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmStatoLirnu.UploadStatoImpiantoLirnu"), e);
        return;
    }
    PMessaggi->setText(Leggi_Dizionario(144));
    MemOperazione_Impianto(240, 580, Impianto().strIdCliente, Impianto().strCodiceImpLog);
}

bool FrmStatoLirnu::Upload_Zone() { return lirnu::UploadZone(Codice(), Impianto().strTipoCentrale, Presentazione()); }

bool FrmStatoLirnu::Upload_Pagina(int pagina)
{
    const QString codice = Codice();
    switch (pagina) {
    case pgZone: return Upload_Zone();
    case pgAllarmi: return lirnu::UploadAllarmi(codice, Presentazione());
    case pgDiagnostica: return lirnu::UpLoadSistema(codice, StatoArchivi(Stato()).intVersioneNota != 0, Presentazione());
    case pgOrologio: {
        const auto campi = lirnu::UpLoadClock(codice, Presentazione());
        if (campi) Mostra_Orologio(*campi);
        return bool(campi);
    }
    default: return false;
    }
}

void FrmStatoLirnu::MnuCaricaD_Click()
{
    if (!Consenti(Diritto::Carica)) return;
    if (!Sessione().booInLinea) {  // the menu is there only with a session
        Suona_Beep(3);
        return;
    }
    bool riuscito = false;
    {
        TrasferimentoFinestra occupato(this);
        riuscito = Upload_Pagina(SSTab1->currentIndex());
        Fine_Progress();
    }
    // A reload that failed keeps its failure text on show.
    if (riuscito) PMessaggi->setText(Leggi_Dizionario(508));
    DisplayStatoLirnu();
}

void FrmStatoLirnu::Stampa_DataStato() { LblUCD->setText(Testo_StatoImpianto(Codice())); }

void FrmStatoLirnu::DisplayStatoLirnu()
{
    try {
        switch (SSTab1->currentIndex()) {
        case pgZone:
            Imposta_FrameSettori();
            DispVarSettori();
            Imposta_GrigliaZone();
            DispVarZone();
            break;
        case pgAllarmi:
            Imposta_GrigliaAllarmi();
            DispVarAllarmi();
            break;
        case pgDiagnostica:
            Imposta_GrigliaDiagnostica();
            DispVarDiagnostica();
            break;
        default: break;  // the clock fields are filled by the clock commands only
        }
        Stampa_DataStato();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmStatoLirnu.DisplayStatoLirnu"), e);
    }
}

// ---- sectors

void FrmStatoLirnu::Imposta_FrameSettori()
{
    CmdTotale->setText(T(897));  // "All": texts 320 and 331 read "installations Selection" here
    Attiva->setText(T(648));
    Frame1->setTitle(T(271));
    for (int i = 0; i < 8; ++i) AttivaSettore[size_t(i)]->setEnabled(i < intMaxSettori);
}

void FrmStatoLirnu::DispVarSettori()
{
    const auto settori = lirnu::Leggi_SettoriStatoLirnu(Codice(), QStringLiteral("FrmStatoLirnu.DispVarSettori"));
    if (!settori) return;
    for (const lirnu::SettoreStatoLirnu& s : *settori) {
        if (!s.numero) continue;
        const int i = *s.numero - 1;
        if (i < 0 || i >= intMaxSettori) continue;
        QCheckBox* box = AttivaSettore[size_t(i)];
        box->setCheckState(s.inserito ? Qt::PartiallyChecked : Qt::Unchecked);
        QPalette colori = box->palette();
        colori.setColor(QPalette::Window, s.inserito ? QColor(Qt::yellow) : palette().color(QPalette::Button));
        box->setPalette(colori);
        NomeSettore[size_t(i)]->setText(s.nomina);
    }
}

void FrmStatoLirnu::CmdTotale_Click()
{
    for (int i = 0; i < intMaxSettori; ++i) AttivaSettore[size_t(i)]->setCheckState(Qt::Checked);
}


void FrmStatoLirnu::Attiva_Click()
{
    DownloadSettori();
    DispVarSettori();
}

void FrmStatoLirnu::DownloadSettori()
{
    if (!Consenti(Diritto::ComandoStato)) return;
    quint8 richiesti = 0, cambiati = 0;
    const QString procedura = QStringLiteral("FrmStatoLirnu.DownloadSettori");
    const auto settori = lirnu::Leggi_SettoriStatoLirnu(Codice(), procedura);
    if (!settori) return;
    if (int(settori->size()) < intMaxSettori) {
        Scrivi_LogErrore(procedura, 3021, QStringLiteral("Settori has fewer rows than the %1 sectors").arg(intMaxSettori));
        return;
    }
    for (int i = 0; i < intMaxSettori; ++i) {
        const Qt::CheckState box = AttivaSettore[size_t(i)]->checkState();
        if (box != Qt::Unchecked) richiesti |= quint8(1 << i);
        const QVariant& stato = (*settori)[size_t(i)].stato;
        if (stato.isNull()) continue;  // an unknown state never changes
        if ((box == Qt::Unchecked && stato.toBool()) || (box == Qt::Checked && !stato.toBool())) cambiati |= quint8(1 << i);
    }
    // Disarming leaves the sectors unwatched: asked first.
    const quint8 spenti = cambiati & ~richiesti;
    if (spenti) {
        QString elenco;
        for (int i = 0; i < intMaxSettori; ++i)
            if ((spenti >> i) & 1) elenco += QString::number(i + 1) + QLatin1Char('-');
        if (Mostra_MsgBox(2, T(527), T(845), elenco) == 0) {
            PMessaggi->setText(Leggi_Dizionario(455));
            return;
        }
    }
    const QByteArray payload(1, char(lirnu::Payload_SettoriLirnu(richiesti, cambiati, booTuvio)));
    Invia_Comando(Diritto::ComandoStato, QStringLiteral("DN_ATTIVA_SETTORI"), payload, T(118) + QLatin1Char(' ') + T(326),
                  [this] { return Upload_Zone(); }, [impianto = Impianto(), cambiati, richiesti, massimo = intMaxSettori] {
                      if (cambiati) Memo_Testo(impianto, lirnu::Testo_LogSettori(cambiati, richiesti, massimo));
                  });
}

bool FrmStatoLirnu::Invia_Comando(Diritto diritto, const QString& comando, const QByteArray& payload,
                                  const QString& didascalia, const std::function<bool()>& rilettura,
                                  const std::function<void()>& registra)
{
    ComandoRemoto c;
    c.diritto = diritto;
    c.didascalia = didascalia;
    c.comando = comando;
    c.dati = payload;
    c.attesa = 1;
    c.passo = [this] { controllo_progress(); };
    c.rilettura = rilettura;
    c.preso = registra;
    dblCoeffProgress = 0.5;
    controllo_progress();
    const bool preso = Esegui_Comando(c);
    Fine_Progress();
    if (preso) PMessaggi->setText(Leggi_Dizionario(144));
    return preso;
}

// ---- zones and alarms

void FrmStatoLirnu::Imposta_GrigliaZone()
{
    // The description under "Name" and the inclusion under "Included": texts 35 and 417 read "Node data" and
    // "Excluded" over these columns.
    Imposta_Griglia(Grid2, {T(267).toUpper(), T(24), T(403), T(404), T(648)}, {800, 1700, 900, 900, 200});
    Descrizione_Larga(Grid2);
    Escludi->setText(T(648));
}

void FrmStatoLirnu::DispVarZone()
{
    std::array<int, lirnu::kZoneStato> inclusa{};
    std::array<QString, lirnu::kZoneStato> chiavi{};
    QStringList righe;
    QVariantList posizioni;
    const auto zone = lirnu::Leggi_ZoneStatoLirnu(Codice(), QStringLiteral("FrmStatoLirnu.DispVarZone"));
    if (!zone) return;
    for (int p = 0; p < int(zone->size()); ++p) {
        const lirnu::ZonaStatoLirnu& z = (*zone)[size_t(p)];
        // A zone not fitted is sent as excluded, whatever its row holds.
        if (!z.presente) continue;
        if (p < lirnu::kZoneStato) {
            inclusa[size_t(p)] = z.inclusa ? 1 : 0;
            chiavi[size_t(p)] = z.indirizzo + z.testoZona;
        }
        righe << QStringList{Etichetta(z), z.descrizione, X(z.aperta), X(z.inclusa), QString()}.join('\t');
        posizioni << p;
    }
    aInclusa = inclusa;
    aChiaveZona = chiavi;
    Riempi_Griglia(Grid2, righe, posizioni, {2, 3, 4});
}

void FrmStatoLirnu::Imposta_GrigliaAllarmi()
{
    Imposta_Griglia(Grid1, {T(267).toUpper(), T(24), T(401), T(402)}, {800, 1700, 1000, 1000});
    Descrizione_Larga(Grid1);
}

void FrmStatoLirnu::DispVarAllarmi()
{
    QStringList righe;
    if (const auto zone = lirnu::Leggi_ZoneStatoLirnu(Codice(), QStringLiteral("FrmStatoLirnu.DispVarAllarmi")))
        for (const lirnu::ZonaStatoLirnu& z : *zone)
            if (z.presente) righe << QStringList{Etichetta(z), z.descrizione, X(z.allarme), X(z.manomissione)}.join('\t');
    Riempi_Griglia(Grid1, righe, {}, {0, 2, 3});
}

void FrmStatoLirnu::Grid2_Click(int riga, int colonna)
{
    const QVariant p = Dato_Riga(Grid2, riga);
    if (colonna != 4 || !p.isValid() || p.toInt() < 0 || p.toInt() >= lirnu::kZoneStato) {
        Suona_Beep(0);
        return;
    }
    QTableWidgetItem* cella = Grid2->item(riga, 4);
    if (!cella) return;
    const bool inclusaOra = Testo_Cella(Grid2, riga, 3) == QLatin1String("X");
    const bool marcata = cella->text() == QLatin1String("*");
    cella->setText(marcata ? QString() : QStringLiteral("*"));
    // A mark asks for the opposite of the stored state; clearing it asks for the stored state again.
    aInclusa[size_t(p.toInt())] = (inclusaOra != !marcata) ? 1 : 0;
}

void FrmStatoLirnu::Escludi_Click()
{
    DownloadEsclusioni();
    DispVarZone();
}

void FrmStatoLirnu::DownloadEsclusioni()
{
    if (!Consenti(Diritto::ComandoStato)) return;
    QStringList includi, escludi;
    for (int r = 0; r < Grid2->rowCount(); ++r) {
        if (Testo_Cella(Grid2, r, 4) != QLatin1String("*")) continue;
        (Testo_Cella(Grid2, r, 3) == QLatin1String("X") ? escludi : includi) << Testo_Cella(Grid2, r, 0);
    }
    // Excluding a zone leaves it unwatched: asked first.
    if (!escludi.isEmpty() && Mostra_MsgBox(2, T(527), T(846), escludi.join(' ')) == 0) {
        PMessaggi->setText(Leggi_Dizionario(455));
        return;
    }
    const QString didascalia = T(693) + QLatin1Char(' ') + T(520);
    Invia_Comando(Diritto::ComandoStato, QStringLiteral("DN_INCLUDI_ESCLUDI_ZONE"), lirnu::Payload_Inclusioni(aInclusa),
                  didascalia, [this] { return Upload_Zone(); }, [impianto = Impianto(), didascalia, includi, escludi] {
                      Memo_Testo(impianto, didascalia + QStringLiteral(". ON: ") + includi.join('-') + QStringLiteral(" OFF: ") +
                                               escludi.join('-'));
                  });
}

// ---- diagnostics

void FrmStatoLirnu::Imposta_GrigliaDiagnostica()
{
    const bool lirna = Impianto().strTipoCentrale.trimmed() == QLatin1String("Lirna");
    Imposta_Griglia(Grid3,
                    {T(682), T(402), T(594), T(595), T(596), lirna ? QString() : T(598), lirna ? QString() : T(599),
                     lirna ? QString() : T(600), T(401) + QLatin1Char(' ') + T(778),
                     T(402) + QLatin1Char(' ') + T(783) + QStringLiteral(" QMV3H")},
                    {1100, 750, 750, 750, 850, 750, 750, 750, 1050, 1150});
    Imposta_Griglia(Grid4, {T(682), T(402)}, {1100, 750});
    Imposta_Griglia(Grid5, {T(402) + QStringLiteral(" Sistema"), T(327)}, {2100, 650});
    Imposta_Griglia(Grid6, {T(193), T(51), T(77)}, {1300, 850, 850});
    Grid6->setVisible(!lirna && !booTuvio);
}

namespace {

bool BitV(const QVariant& v, int valore) { return !v.isNull() && (v.toLongLong() & valore) != 0; }

QString RigaNodo(const lirnu::NodoStatoLirnu& n)
{
    const QString& indirizzo = n.indirizzo;
    const bool centrale = indirizzo == QLatin1String("-1");
    const QString etichetta = centrale ? T(100) : T(735) + QLatin1Char(' ') + QString::number(indirizzo.mid(1).toInt() + 1);
    const QVariant &io = n.io, &io1 = n.io1;
    QStringList c(10);
    c[0] = etichetta;
    c[1] = X(BitV(io, 1));
    c[2] = X(BitV(io, 2));
    c[3] = X(BitV(io1, 8));
    c[5] = X(BitV(io1, 1));
    if (centrale) {
        c[4] = X(BitV(io1, 16));
        c[6] = X(BitV(io1, 2));
        c[7] = X(BitV(io1, 4));
    } else {
        c[8] = X(BitV(io, 4));
        c[9] = X(BitV(io, 8));
    }
    return c.join('\t');
}

}  // namespace

void FrmStatoLirnu::DispVarDiagnostica()
{
    QStringList nodi, periferiche, sistema, esiti;
    if (const auto letti = lirnu::Leggi_NodiStatoLirnu(Codice(), QStringLiteral("FrmStatoLirnu.DispVarDiagnostica"))) {
        // The central unit first, whatever its presence; then the remote units fitted.
        for (const lirnu::NodoStatoLirnu& n : letti->centrale) nodi << RigaNodo(n);
        for (const lirnu::NodoStatoLirnu& n : letti->remote) nodi << RigaNodo(n);
        for (const lirnu::NodoStatoLirnu& n : letti->periferiche) {
            const QString& a = n.indirizzo;
            periferiche << T(a.startsWith('0') ? 439 : 554) + QLatin1Char(' ') + QString::number(a.mid(1).toInt() + 1) +
                               QLatin1Char('\t') + X(BitV(n.io, 1));
        }
        if (!letti->centrale.empty()) {
            const QVariant &io2 = letti->centrale.front().io2, &io3 = letti->centrale.front().io3;
            const std::pair<QString, int> righe[] = {
                {T(780), 4}, {T(781), 8}, {T(480) + QLatin1Char(' ') + T(688), 16}, {T(482), 64}};
            for (const auto& [testo, bit] : righe) sistema << testo + QLatin1Char('\t') + X(BitV(io2, bit));
            for (int i = 0; i < 6; ++i) {
                const bool nullo = io3.isNull();
                const qint64 v = io3.toLongLong();
                esiti << QStringList{T(339 + i), X(!nullo && ((v / 256) >> i) & 1), X(!nullo && (v >> i) & 1)}.join('\t');
            }
        }
    }
    Riempi_Griglia(Grid3, nodi, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    Riempi_Griglia(Grid4, periferiche, {}, {0, 1});
    Riempi_Griglia(Grid5, sistema, {}, {0, 1});
    Riempi_Griglia(Grid6, esiti, {}, {0, 1, 2});
}

// ---- panel clock

void FrmStatoLirnu::Mostra_Orologio(const lirnu::CampiOrologio& campi)
{
    booOrologioAttivo = false;
    for (int i = 0; i < 6; ++i) TxtClock[size_t(i)]->setText(campi[size_t(i)]);
    booOrologioAttivo = true;
}

void FrmStatoLirnu::cmdClockUpdate_Click()
{
    const QDateTime ora = QDateTime::currentDateTime();
    const auto due = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    Mostra_Orologio({due(ora.date().year() % 100), due(ora.date().month()), due(ora.date().day()), due(ora.time().hour()),
                     due(ora.time().minute()), due(ora.time().second())});
}

void FrmStatoLirnu::TxtClock_Change(int campo)
{
    if (!booOrologioAttivo) return;
    QLineEdit* t = TxtClock[size_t(campo)];
    if (!lirnu::Campo_OrologioAmmesso(campo, t->text())) t->clear();
}

void FrmStatoLirnu::DownloadClock()
{
    // Setting the panel's clock is a download: it follows the download rule.
    if (!Consenti_Scarico()) return;
    lirnu::CampiOrologio campi;
    for (int i = 0; i < 6; ++i) campi[size_t(i)] = TxtClock[size_t(i)]->text();
    QString errore;
    const auto payload = lirnu::Payload_Orologio(campi, &errore);
    if (!payload) {
        Suona_Beep(3);
        PMessaggi->setText(T(209));
        return;
    }
    const QString didascalia = T(210);
    Invia_Comando(Diritto::Scarica, QStringLiteral("DN_CLOCK"), *payload, didascalia,
                  [this] {
                      const auto letto = lirnu::UpLoadClock(Codice(), Presentazione());
                      if (letto) Mostra_Orologio(*letto);
                      return bool(letto);
                  },
                  [impianto = Impianto(), didascalia, campi] {
                      Memo_Testo(impianto, T(241) + QLatin1Char(' ') + didascalia + QStringLiteral(": ") +
                                 QStringLiteral("%1/%2/%3 %4:%5:%6").arg(campi[2], campi[1], campi[0], campi[3], campi[4], campi[5]));
                  });
}

// ---- frame

void FrmStatoLirnu::PctConn_Click()
{
    FinestraProgrammazione::PctConn_Click();
    Abilita_Trasferimento_Stato();
}

// The reload reads this installation's panel only; at every level, level 6 included, it follows the session
// (the loading's level rule took it only until then).
void FrmStatoLirnu::Abilita_Trasferimento_Stato()
{
    Abilita_Menu(MnuTrasferimento, Sessione_Di(Impianto()));
    MnuCaricaD->setEnabled(Livello_Consente(Diritto::Carica));  // nobody's before a log-in
}
