#include "registry/FrmArcImp.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/ControlloChiamate.h"
#include "registry/ElenchiImpianti.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "registry/StatoRegistro.h"
#include "shell/Controlli.h"
#include "shell/Elenco.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QHash>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>
#include <numeric>
#include <tuple>

using platform::db::Database;
using platform::db::OpenMode;
using platform::printer::PrintDocument;

TRAVINEL_REGISTRA_FINESTRA(FrmArcImp);

namespace {
// The list's order for the whole run: by installation code, or by customer. Only this window writes it.
bool gOrdinaPerCodice = true;
const RegistraStato registraOrdine([] { gOrdinaPerCodice = true; });

QString tArcImp(int id) { return Leggi_Dizionario(id).trimmed(); }
// The last-call check's arrow buttons as read: one puts the installation chosen into the list checked, one takes
// it out.
constexpr int kTestoAggiungi = 1081;
constexpr int kTestoTogli = 1082;

// A list's rows as print lines, cell j at tab stop j (a stop of 0 is the first column).
void Stampa_Griglia(PrintDocument& doc, const VistaElenco* g, int colonne, const QList<int>& stop)
{
    const ModelloElenco* m = g->Modello();
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < colonne; ++c) {
            doc.tab(qMax(1, stop.value(c)));
            const QString testo = m->Testo(r, c);
            if (!testo.isEmpty()) doc.text(testo);
        }
        doc.endLine();
    }
}

void Intestazione(PrintDocument& doc, const QList<QPair<int, int>>& voci)
{
    for (const auto& [testo, colonna] : voci) {
        doc.tab(colonna);
        doc.text(tArcImp(testo));
    }
    doc.endLine();
    doc.endLine();
}
}  // namespace

FrmArcImp::FrmArcImp() : FinestraArchivi(QStringLiteral("FrmArcImp"))
{
    MnuVisualizza = Crea_Menu(this, nullptr, "MnuVisualizza");
    MnuOrdImp = Crea_Voce(MnuVisualizza, "MnuOrdImp");
    MnuOrdCli = Crea_Voce(MnuVisualizza, "MnuOrdCli");
    MnuOrdImp->setCheckable(true);
    MnuOrdCli->setCheckable(true);
    MnuStampaE = Crea_Voce(MnuStampa, "MnuStampaE");

    SSTab1 = Crea<QTabWidget>(this, "SSTab1");
    auto* pagina0 = new QWidget(SSTab1);
    auto* pagina1 = new QWidget(SSTab1);
    SSTab1->addTab(pagina0, QString());
    SSTab1->addTab(pagina1, QString());
    Contenuto()->addWidget(SSTab1, 1);

    // Tab 0: the list
    Label5 = Crea<QLabel>(this, "Label5");
    Label6 = Crea<QLabel>(this, "Label6");
    LblDataAt = Crea<QLabel>(this, "LblDataAt");
    GridImp = new VistaElenco(pagina0, "GridImp");
    CmdNuovo = Crea<QPushButton>(pagina0, "CmdNuovo");
    // The list's own header names its columns: no row of labels above it.
    auto* c0 = new QVBoxLayout(pagina0);
    c0->addWidget(GridImp, 1);
    c0->addWidget(CmdNuovo, 0, Qt::AlignRight);
    RigaAlta()->addWidget(Label5);
    RigaAlta()->addWidget(LblDataAt);
    RigaAlta()->addWidget(Label6);

    // Tab 1: the watchdog
    Frame1 = Crea<QGroupBox>(pagina1, "Frame1");
    lstPlantAllLabel = Crea<QListWidget>(Frame1, "lstPlantAllLabel");
    lstPlantAllCode = Crea<QListWidget>(Frame1, "lstPlantAllCode");
    lstPlantSelLabel = Crea<QListWidget>(Frame1, "lstPlantSelLabel");
    lstPlantSelCode = Crea<QListWidget>(Frame1, "lstPlantSelCode");
    lstPlantAllCode->hide();
    lstPlantSelCode->hide();
    cmdPlantInsert = Crea<QPushButton>(Frame1, "cmdPlantInsert");
    cmdPlantRemove = Crea<QPushButton>(Frame1, "cmdPlantRemove");
    cmbIntervallo = Crea<QComboBox>(Frame1, "cmbIntervallo");
    cmbIntervallo->setEditable(true);
    Label7 = Crea<QLabel>(Frame1, "Label7");
    CmdConferma = Crea<QPushButton>(Frame1, "CmdConferma");
    auto* disponibili = new QLabel(QStringLiteral("Impianti disponibili"), Frame1);
    auto* selezionati = new QLabel(QStringLiteral("Impianti selezionati"), Frame1);
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(disponibili, 0, 0);
    g1->addWidget(selezionati, 0, 2);
    g1->addWidget(lstPlantAllLabel, 1, 0, 2, 1);
    g1->addWidget(cmdPlantInsert, 1, 1, Qt::AlignBottom);
    g1->addWidget(cmdPlantRemove, 2, 1, Qt::AlignTop);
    g1->addWidget(lstPlantSelLabel, 1, 2, 2, 1);
    // The lists take the room of the frame; their titles stay on top of them.
    g1->setRowStretch(1, 1);
    g1->setRowStretch(2, 1);
    g1->setColumnStretch(0, 1);
    g1->setColumnStretch(2, 1);
    auto* intervallo = new QHBoxLayout;
    intervallo->addWidget(Label7);
    intervallo->addWidget(cmbIntervallo);
    intervallo->addStretch(1);
    intervallo->addWidget(CmdConferma);
    g1->addLayout(intervallo, 3, 0, 1, 3);
    grdMaggiore = new VistaElenco(pagina1, "grdMaggiore");
    grdMinore = new VistaElenco(pagina1, "grdMinore");
    Label8 = Crea<QLabel>(pagina1, "Label8");
    Label9 = Crea<QLabel>(pagina1, "Label9");
    cmdOK = Crea<QPushButton>(pagina1, "cmdOK");
    auto* risultati = new QGridLayout;
    risultati->addWidget(Label8, 0, 0);
    risultati->addWidget(Label9, 0, 1);
    risultati->addWidget(grdMaggiore, 1, 0);
    risultati->addWidget(grdMinore, 1, 1);
    risultati->addWidget(cmdOK, 2, 1, Qt::AlignRight);
    auto* c1 = new QVBoxLayout(pagina1);
    c1->addWidget(Frame1, 1);
    c1->addLayout(risultati, 1);

    GridImp->Alla_Scelta([this](int r, int) { GridImp_Click(r); });
    PctConn->installEventFilter(this);  // the link redraws the picture whenever its state changes
    connect(CmdNuovo, &QPushButton::clicked, this, [this] { CmdNuovo_Click(); });
    connect(MnuOrdImp, &QAction::triggered, this, [this] { MnuOrd_Click(true); });
    connect(MnuOrdCli, &QAction::triggered, this, [this] { MnuOrd_Click(false); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int s) { SSTab1_Click(s); });
    connect(MnuStampaE, &QAction::triggered, this, [this] { MnuStampaE_Click(); });
    connect(cmdPlantInsert, &QPushButton::clicked, this, [this] { cmdPlantInsert_Click(); });
    connect(cmdPlantRemove, &QPushButton::clicked, this, [this] { cmdPlantRemove_Click(); });
    connect(CmdConferma, &QPushButton::clicked, this, [this] { CmdConferma_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    Form_Load();
}

void FrmArcImp::Form_Load()
{
    Etichette_MenuArchivi(this);
    SSTab1->setTabText(0, tArcImp(93));
    SSTab1->setTabText(1, tArcImp(944));
    Frame1->setTitle(tArcImp(944));
    cmdPlantInsert->setText(QStringLiteral(">>"));
    cmdPlantRemove->setText(QStringLiteral("<<"));
    // Their arrows read as what they do.
    cmdPlantInsert->setAccessibleName(tArcImp(kTestoAggiungi));
    cmdPlantRemove->setAccessibleName(tArcImp(kTestoTogli));
    Label7->setText(tArcImp(719) + " " + tArcImp(374) + ":");
    CmdConferma->setText(tArcImp(435));
    cmdOK->setText(tArcImp(441));
    cmdOK_Click();
    Abilita_Menu(MnuStampa, true);
    for (int ore = 6; ore <= 168; ore += 6) cmbIntervallo->addItem(QString::number(ore));
    cmbIntervallo->setCurrentText(QStringLiteral("6"));

    MnuStampaE->setText(Leggi_Dizionario(29));
    MnuVisualizza->setTitle(Leggi_Dizionario(128).toUpper());
    MnuOrdImp->setText(tArcImp(924));
    MnuOrdCli->setText(tArcImp(925));
    MnuOrdImp->setChecked(gOrdinaPerCodice);
    MnuOrdCli->setChecked(!gOrdinaPerCodice);

    Label5->setText(Leggi_Dizionario(45));
    Label6->setText(Leggi_Dizionario(116));
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    setWindowTitle(Leggi_Dizionario(93).toUpper());
    PMessaggi->setText(Leggi_Dizionario(139));
    CmdNuovo->setText(Leggi_Dizionario(73));
    Aggiorna_CmdNuovo();

    Imposta_GrigliaImp();
    DipVarImp();
    LoadPlantList(0);
}

void FrmArcImp::Form_Activate()
{
    Imposta_PctConn(Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(), this);
    Aggiorna_CmdNuovo();
}

bool FrmArcImp::eventFilter(QObject* o, QEvent* e)
{
    if (o == PctConn && e->type() == QEvent::DynamicPropertyChange) Aggiorna_CmdNuovo();
    return FinestraArchivi::eventFilter(o, e);
}

void FrmArcImp::Aggiorna_CmdNuovo()
{
    CmdNuovo->setEnabled(Registro_Consente(DirittoRegistro::NuovoImpianto) && !Sessione().booInLinea);
}

void FrmArcImp::Imposta_GrigliaImp()
{
    GridImp->Modello()->Imposta_Colonne({tArcImp(96), tArcImp(100), tArcImp(94), tArcImp(99), tArcImp(99)}, {0}, {0});
}

QStringList FrmArcImp::GetRecordImp(const QString& codice, const QString& modello, const QString& cliente,
                                    const QString& tel1, const QString& tel2)
{
    return {codice, modello, cliente, tel1, tel2};
}

void FrmArcImp::DipVarImp()
{
    std::vector<QStringList> righe;
    QVariantList clienti;
    chiaviImp.clear();
    vociImp.clear();
    try {
        const c_ParamOper& oper = objParamOper();
        Leggi_ImpiantiClienti([&](const ImpiantoCliente& i) {
            if (!oper.booConfronta_Centrali(i.modello, i.codice)) return;
            righe.push_back(GetRecordImp(i.codice, i.modello, i.nome, i.tel1, i.tel2));
            clienti << QString::number(i.idCliente);
            chiaviImp.push_back({i.nome, i.idCliente, i.codiceNumero, i.riga});
            vociImp.emplace_back(i.codice, i.codice + ' ' + i.modello + ' ' + i.nome);
        });
    } catch (const std::exception& e) {
        // A read that failed half-way lists nothing rather than a part that looks whole.
        righe.clear();
        clienti.clear();
        chiaviImp.clear();
        vociImp.clear();
        Scrivi_LogErrore(QStringLiteral("FrmArcImp.DipVarImp"), e);
    }
    GridImp->Riempi(std::move(righe), std::move(clienti));
    if (!gOrdinaPerCodice) Ordina_Impianti();
}

// By code, or by customer name, customer number and code; rows equal in all of these keep the order read.
void FrmArcImp::Ordina_Impianti()
{
    const std::vector<ChiaveImp>& k = chiaviImp;
    if (gOrdinaPerCodice) {
        GridImp->Ordina([&k](int a, int b) { return std::tie(k[a].codice, k[a].riga) < std::tie(k[b].codice, k[b].riga); });
        return;
    }
    GridImp->Ordina([&k](int a, int b) {
        const int nomi = k[a].nome.compare(k[b].nome);
        if (nomi != 0) return nomi < 0;
        return std::tie(k[a].cliente, k[a].codice, k[a].riga) < std::tie(k[b].cliente, k[b].codice, k[b].riga);
    });
}

void FrmArcImp::GridImp_Click(int riga)
{
    const ModelloElenco* m = GridImp->Modello();
    const QString codice = m->Testo(riga, 0);
    if (codice.isEmpty()) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    GridImp->setCurrentIndex(m->index(riga, 0));
    const QString modello = m->Testo(riga, 1);
    // The customer is the row's own (by number): a second customer of the same name is another customer.
    if (!Seleziona_Impianto(codice, modello, m->Testo(riga, 2), m->Dato(riga).toString())) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kModelloSconosciuto), kColoreErrore);
        return;
    }
    Cambia_Form(this, QStringLiteral("FrmAnImpianto"));
}

void FrmArcImp::CmdNuovo_Click()
{
    if (!Registro_Consente(DirittoRegistro::NuovoImpianto) || Sessione().booInLinea) {
        Aggiorna_CmdNuovo();
        return;
    }
    NuovoImpianto_Inizia();
    Registro().strIdInstallatore.clear();
    Registro().strIdCollaudatore.clear();
    SelezioneCorrente& s = Selezione();
    s.intFamiglia = famNessuna;
    s.strCodiceImp.clear();
    s.strCodiceImpLog.clear();
    s.strCodAccesso.clear();
    Cambia_Form(this, QStringLiteral("FrmAnImpianto"));
}

void FrmArcImp::MnuOrd_Click(bool perCodice)
{
    gOrdinaPerCodice = perCodice;
    MnuOrdImp->setChecked(perCodice);
    MnuOrdCli->setChecked(!perCodice);
    Ordina_Impianti();
}

void FrmArcImp::SSTab1_Click(int scheda)
{
    if (scheda == 1) {
        Abilita_Menu(MnuVisualizza, false);
        CmdNuovo->hide();
        Abilita_Menu(MnuStampa, Frame1->isHidden());
    } else {
        Abilita_Menu(MnuVisualizza, true);
        CmdNuovo->show();
        Abilita_Menu(MnuStampa, true);
    }
}

// --- the watchdog

void FrmArcImp::LoadPlantList(int ordine)
{
    for (QListWidget* l : {lstPlantAllLabel, lstPlantAllCode, lstPlantSelLabel, lstPlantSelCode}) l->clear();
    strCodiciNascosti.clear();
    try {
        const QSet<QString> esistenti = Codici_Impianti();
        // The visible installations as the list read them (by code), or by customer name, customer and code.
        std::vector<int> ordineVoci(vociImp.size());
        std::iota(ordineVoci.begin(), ordineVoci.end(), 0);
        if (ordine != 0) {
            const std::vector<ChiaveImp>& k = chiaviImp;
            std::stable_sort(ordineVoci.begin(), ordineVoci.end(), [&k](int a, int b) {
                return std::tie(k[a].nome, k[a].cliente, k[a].codice, k[a].riga) <
                       std::tie(k[b].nome, k[b].cliente, k[b].codice, k[b].riga);
            });
        }
        QStringList codici, etichette;
        QHash<QString, QList<int>> posizioni;  // code -> its places in the available list
        for (int v : ordineVoci) {
            posizioni[vociImp[v].first] << int(codici.size());
            codici << vociImp[v].first;
            etichette << vociImp[v].second;
        }
        // Each line of the file takes the first available entry of its code into the watched list.
        QStringList codiciSel, etichetteSel;
        std::vector<bool> preso(codici.size(), false);
        for (const QString& riga : Leggi_PlantSelect(Percorso_PlantSelect())) {
            QList<int>& libere = posizioni[riga];
            if (!libere.isEmpty()) {
                const int i = libere.takeFirst();
                preso[i] = true;
                codiciSel << codici[i];
                etichetteSel << etichette[i];
            } else if (esistenti.contains(riga) && !strCodiciNascosti.contains(riga)) {
                // Another operator's watch on an installation this one cannot see stays in the shared file.
                strCodiciNascosti << riga;
            }
        }
        QStringList codiciLiberi, etichetteLibere;
        for (int i = 0; i < codici.size(); ++i)
            if (!preso[i]) {
                codiciLiberi << codici[i];
                etichetteLibere << etichette[i];
            }
        lstPlantAllCode->addItems(codiciLiberi);
        lstPlantAllLabel->addItems(etichetteLibere);
        lstPlantSelCode->addItems(codiciSel);
        lstPlantSelLabel->addItems(etichetteSel);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmArcImp.LoadPlantList"), e);
    }
}

void FrmArcImp::cmdPlantInsert_Click()
{
    const int i = lstPlantAllLabel->currentRow();
    if (i < 0 || !lstPlantAllLabel->currentItem()) return;
    lstPlantSelCode->addItem(lstPlantAllCode->takeItem(i));
    lstPlantSelLabel->addItem(lstPlantAllLabel->takeItem(i));
}

void FrmArcImp::cmdPlantRemove_Click()
{
    const int i = lstPlantSelLabel->currentRow();
    if (i < 0 || !lstPlantSelLabel->currentItem()) return;
    lstPlantAllCode->addItem(lstPlantSelCode->takeItem(i));
    lstPlantAllLabel->addItem(lstPlantSelLabel->takeItem(i));
}

void FrmArcImp::CmdConferma_Click()
{
    Frame1->hide();
    for (QWidget* w : {static_cast<QWidget*>(Label8), static_cast<QWidget*>(Label9),
                       static_cast<QWidget*>(grdMaggiore), static_cast<QWidget*>(grdMinore), static_cast<QWidget*>(cmdOK)})
        w->show();
    Abilita_Menu(MnuStampa, true);
    Imposta_GrigliaChiamate(grdMaggiore);
    Imposta_GrigliaChiamate(grdMinore);
    if (!Salva_PlantSelect()) Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kPlantSelectNonSalvato), kColoreErrore);
    DipVarGrd();
}

void FrmArcImp::cmdOK_Click()
{
    for (QWidget* w : {static_cast<QWidget*>(Label8), static_cast<QWidget*>(Label9),
                       static_cast<QWidget*>(grdMaggiore), static_cast<QWidget*>(grdMinore), static_cast<QWidget*>(cmdOK)})
        w->hide();
    Frame1->show();
    Abilita_Menu(MnuStampa, false);
}

void FrmArcImp::Imposta_GrigliaChiamate(VistaElenco* griglia)
{
    // Laid out once: the rows of the last check stay until the next check that runs.
    if (griglia->Modello()->columnCount() == 0)
        griglia->Modello()->Imposta_Colonne({tArcImp(96), tArcImp(657), tArcImp(269)}, {0, 1, 2}, {0, 1, 2});
}

bool FrmArcImp::Salva_PlantSelect()
{
    QStringList codici;
    for (int i = 0; i < lstPlantSelCode->count(); ++i) codici << lstPlantSelCode->item(i)->text();
    codici << strCodiciNascosti;
    const bool ok = ::Salva_PlantSelect(Percorso_PlantSelect(), codici);
    if (!ok) Scrivi_LogErrore(QStringLiteral("FrmArcImp.Salva_PlantSelect"), 0,
                              QStringLiteral("Cannot write %1").arg(Percorso_PlantSelect()));
    return ok;
}

void FrmArcImp::DipVarGrd()
{
    bool numero = false;
    const int ore = cmbIntervallo->currentText().trimmed().toInt(&numero);
    if (!numero) {
        Scrivi_LogErrore(QStringLiteral("FrmArcImp.DipVarGrd"), 13,
                         QStringLiteral("The interval '%1' is not a number of hours").arg(cmbIntervallo->currentText()));
        return;
    }
    Label8->setText(tArcImp(947) + " " + QString::number(ore) + " " + tArcImp(948));
    Label9->setText(tArcImp(949) + " " + QString::number(ore) + " " + tArcImp(948));
    grdMaggiore->Riempi({});
    grdMinore->Riempi({});
    QStringList osservati;
    for (int i = 0; i < lstPlantSelCode->count(); ++i) osservati << lstPlantSelCode->item(i)->text();
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        const c_ParamOper& oper = objParamOper();
        const EsitoControllo esito =
            Controlla_Chiamate(db, osservati, ore, QDateTime::currentDateTime(),
                               [&oper](const QString& m, const QString& c) { return oper.booConfronta_Centrali(m, c); });
        // Written as the window's own date is.
        auto righe = [](const std::vector<RigaChiamata>& v) {
            std::vector<QStringList> out;
            out.reserve(v.size());
            for (const RigaChiamata& r : v)
                out.push_back({r.codice,
                               r.ultima.isValid() ? Data_Schermo(r.ultima.date()) + QLatin1Char(' ') +
                                                        r.ultima.time().toString(QStringLiteral("hh:mm"))
                                                  : QString(),
                               Testo_TipoChiamata(r.tipo)});
            return out;
        };
        grdMaggiore->Riempi(righe(esito.scadute));
        grdMinore->Riempi(righe(esito.inRegola));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmArcImp.DipVarGrd"), e);
    }
}

// --- printing

std::vector<PrintDocument> FrmArcImp::Componi_Stampa() const
{
    std::vector<PrintDocument> documenti;
    if (SSTab1->currentIndex() == 0) {
        PrintDocument doc;
        registro::StampaTitolo(doc, SSTab1->tabText(0));
        Intestazione(doc, {{25, 2}, {100, 15}, {54, 35}, {157, 77}, {158, 102}});
        Stampa_Griglia(doc, GridImp, 5, {0, 15, 30, 75, 100});
        documenti.push_back(std::move(doc));
        return documenti;
    }
    if (!Frame1->isHidden()) return documenti;  // the watchdog prints its results only
    for (auto [griglia, didascalia] : {std::pair{grdMaggiore, Label8}, std::pair{grdMinore, Label9}}) {
        PrintDocument doc;
        registro::StampaTitolo(doc, SSTab1->tabText(1) + " / " + didascalia->text());
        Intestazione(doc, {{25, 2}, {945, 20}, {946, 55}});
        Stampa_Griglia(doc, griglia, 3, {0, 25, 60});
        documenti.push_back(std::move(doc));
    }
    return documenti;
}

void FrmArcImp::MnuStampaE_Click()
{
    if (SSTab1->currentIndex() == 1 && !Frame1->isHidden()) return;
    registro::Esegui_Stampa(this, QStringLiteral("FrmArcImp.MnuStampaE_Click"), [this] { return Componi_Stampa(); });
}

void FrmArcImp::Stato_Sessione(bool inLinea, bool)
{
    Abilita_Controllo(this, QStringLiteral("CmdNuovo"), !inLinea && Registro_Consente(DirittoRegistro::NuovoImpianto));
}
