#include "families/pask/windows/FrmBoardPask.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/pask/SequenzePask.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/codecs/BloccoPask.h"
#include "families/pask/stores/StorePask.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "programming/TestoDizionario.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Navigazione.h"
#include "storage/StatoArchivi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmBoardPask);

namespace {

using testo_dizionario::T;
constexpr int kSecondiBoard = 35;

// Pages 2 and 3: the class, its caption and the commands of its block.
struct PaginaBoard {
    qint16 classe;
    int testo;
    const char* carico;
    const char* scarico;
};
constexpr PaginaBoard kPagine[] = {{cdTastiera, 554, "UP_TASTIERA", "DN_TASTIERA"},
                                   {cdTelecomando, 989, "UP_NODO_INSE_S", "DN_NODO_INSE_S"}};

QTableWidget* grigliaBoard(QWidget* padre, const char* nome, const QList<int>& testi)
{
    auto* g = new QTableWidget(0, int(testi.size()), padre);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    QStringList titoli;
    for (int t : testi) titoli << T(t);
    g->setHorizontalHeaderLabels(titoli);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void riga(QTableWidget* g, const QStringList& celle)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int k = 0; k < celle.size(); ++k) g->setItem(r, k, new QTableWidgetItem(celle.at(k)));
}

// A device's row of its own table: the code, name, areas and version the lists show.
struct DatiBoard {
    QString DevCode, DevDesc, Settori, Versione;
};
template <class Rec>
std::optional<DatiBoard> dati(const std::optional<Rec>& r)
{
    if (!r) return std::nullopt;
    return DatiBoard{r->DevCode.trimmed(), r->DevDesc.trimmed(), r->Settori, r->Versione.trimmed()};
}

}  // namespace

FrmBoardPask::FrmBoardPask()
    : FinestraPask(QStringLiteral("FrmBoardPask"), 554)
{
    setWindowTitle((T(554) + QStringLiteral(" - ") + T(989)).toUpper());
    const int linea = LineaBus().toInt();
    intLinea = qint16(linea > 0 ? linea : 1);
    Imposta_LineaBus(QString::number(intLinea));

    auto* date = new QHBoxLayout;
    auto* l4 = new QLabel(T(180), this);
    l4->setObjectName(QStringLiteral("Label4"));
    auto* l5 = new QLabel(T(181), this);
    l5->setObjectName(QStringLiteral("Label5"));
    date->addStretch(1);
    date->addWidget(l4);
    date->addWidget(LblUCD);
    date->addWidget(l5);
    date->addWidget(LblUSD);
    Contenuto()->addLayout(date);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    GridConf = grigliaBoard(SSTab1, "GridConf", {327, 79});
    GridConf->horizontalHeader()->setStretchLastSection(false);
    GridConf->setColumnWidth(0, 3500 / 15);
    GridConf->setColumnWidth(1, 1200 / 15);
    GridTast = grigliaBoard(SSTab1, "GridTast", {79, 327, 25, 24, 326, 5});
    GridTelc = grigliaBoard(SSTab1, "GridTelc", {79, 327, 25, 24, 326, 5});
    for (QTableWidget* g : {GridTast, GridTelc}) {
        g->setColumnWidth(0, 70);
        g->setColumnWidth(1, 190);
        g->setColumnWidth(2, 90);
        g->setColumnWidth(3, 150);
        g->setColumnWidth(4, 110);
        g->setColumnWidth(5, 70);
        // Every column in sight at the window's own size.
        g->setMinimumWidth(g->horizontalHeader()->length() + 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width());
    }
    SSTab1->addTab(GridConf, T(565));
    SSTab1->addTab(GridTast, T(554));
    SSTab1->addTab(GridTelc, T(989));
    Contenuto()->addWidget(SSTab1, 1);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!booEventsOn) return;
        intPagina() = qint16(tab + 1);
        Mostra_Pagina();
    });

    Imposta_Menu();
    SSTab1->setCurrentIndex(qBound(0, intPagina() - 1, 2));
    Mostra_Pagina();
    booEventsOn = true;
}

void FrmBoardPask::Form_Activate()
{
    booEventsOn = false;
    FinestraPask::Form_Activate();
    Mostra_Pagina();
    booEventsOn = true;
}

int FrmBoardPask::Pagina() const { return SSTab1->currentIndex() + 1; }

qint16 FrmBoardPask::Classe() const { return Pagina() >= 2 ? kPagine[Pagina() - 2].classe : qint16(0); }

std::optional<QList<qint16>> FrmBoardPask::Nodi() const
{
    if (!Classe()) return QList<qint16>{};
    return PaskDbConfGetDeviceList(Impianto().strCodiceImp, intLinea, Classe(), 0);
}

// The line-menu entry of the page on show carries the check mark; the dates are those of the page's class.
void FrmBoardPask::Mostra_Pagina()
{
    for (int i = 3; i <= 4; ++i)
        if (QAction* v = Voce(this, QStringLiteral("MnuSeriale1_%1").arg(i))) {
            v->setCheckable(true);
            v->setChecked(i - 1 == Pagina());
        }
    const EtichetteDatePask d = PaskPlantShowDate(Impianto().strCodiceImp, QStringLiteral("Device"), Classe());
    LblUCD->setText(d.LblUCD);
    LblUSD->setText(d.LblUSD);
    // A device page that could not be read keeps its download off: the lists show what the panel would get.
    switch (Pagina()) {
    case 2: Esito_Caricamento(Riempi_Dispositivi(GridTast, cdTastiera)); break;
    case 3: Esito_Caricamento(Riempi_Dispositivi(GridTelc, cdTelecomando)); break;
    default: Riempi_GrigliaConf(); break;
    }
}

void FrmBoardPask::Riempi_GrigliaConf()
{
    GridConf->setRowCount(0);
    for (const PaginaBoard& p : kPagine) {
        // A count that cannot be read shows blank, never as 0.
        const std::optional<qint16> n = PaskDbConfGetDeviceSize(Impianto().strCodiceImp, intLinea, p.classe, 0);
        riga(GridConf, {T(p.testo), n ? QString::number(*n) : QString()});
        GridConf->item(GridConf->rowCount() - 1, 1)->setTextAlignment(Qt::AlignCenter);
    }
}

bool FrmBoardPask::Riempi_Dispositivi(QTableWidget* g, qint16 classe)
{
    const QString& codice = Impianto().strCodiceImp;
    const int base = Gamma_NodiPask(classe).base;
    const qint16 aree = StatoArchivi(Stato()).intMaxSettori;
    g->setRowCount(0);
    // Devices that cannot be listed are not "none": the page's load failed.
    const std::optional<QList<qint16>> nodi = PaskDbConfGetDeviceList(codice, intLinea, classe, 0);
    if (!nodi) return false;
    bool letti = true;
    for (const qint16 n : *nodi) {
        const std::optional<PaskNodoRec> nodo = PaskDbNodoGet(codice, intLinea, n);
        const std::optional<DatiBoard> d = classe == cdTastiera ? dati(PaskDbTastieraGet(codice, intLinea, n))
                                                                : dati(PaskDbTelecomandoGet(codice, intLinea, n));
        // A device whose rows cannot be read shows its number only.
        if (!nodo || !d) {
            letti = false;
            riga(g, {Due_Cifre_Pask(n - base)});
            continue;
        }
        riga(g, {Due_Cifre_Pask(n - base), PaskDevTypeText(classe, nodo->DevType), d->DevCode, d->DevDesc,
                 PaskAreaText(d->Settori, aree), d->Versione.isEmpty() ? nodo->Versione.trimmed() : d->Versione});
    }
    return letti;
}

void FrmBoardPask::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (matrice == QLatin1String("MnuSeriale1") && (indice == 3 || indice == 4)) {
        if (indice - 1 != Pagina()) SSTab1->setCurrentIndex(indice - 2);
        return;
    }
    FinestraPask::MenuImpianto_Click(matrice, indice);
}

// ---- transfers of the page's devices, one block and one name each

int FrmBoardPask::Oggetto_Log() const { return Pagina() >= 2 ? kPagine[Pagina() - 2].testo : 0; }

int FrmBoardPask::Niente_DaTrasferire(bool) const
{
    if (Pagina() < 2) return 107;
    const std::optional<QList<qint16>> nodi = Nodi();
    return nodi && nodi->isEmpty() ? 223 : 0;  // devices that cannot be listed fail in the steps
}

void FrmBoardPask::Inizio_Carico()
{
    ProgressBar1->setVisible(true);
    Ferma_PollStato();
}

void FrmBoardPask::Inizio_Scarico()
{
    ProgressBar1->setVisible(true);
    StatoSequenza().dblCoeffProgress = 0.5;
    Ferma_PollStato();
}

namespace {

// Runs `passo` (true when it failed) on each device of the page in node order, its caption first in the
// transfer description; true when one failed.
template <class F>
bool per_dispositivo(int pagina, const std::optional<QList<qint16>>& nodi, F&& passo)
{
    const PaginaBoard& p = kPagine[pagina - 2];
    if (!nodi) {  // the devices cannot be listed: the page fails, nothing moves
        Imposta_DescrTrasf(T(p.testo));
        return true;
    }
    const int base = Gamma_NodiPask(p.classe).base;
    for (const qint16 n : *nodi) {
        const QString didascalia = T(p.testo) + QLatin1Char(' ') + Due_Cifre_Pask(n - base);
        Imposta_DescrTrasf(didascalia);
        if (passo(p, n, didascalia)) return true;
    }
    return false;
}

}  // namespace

bool FrmBoardPask::Passi_Carico()
{
    const auto& s = Sessione();
    const QString& codice = Impianto().strCodiceImp;
    const std::optional<QList<qint16>> nodi = Nodi();
    return per_dispositivo(Pagina(), nodi, [&](const PaginaBoard& p, qint16 n, const QString& didascalia) {
        const EsitoTrasferimento blocco =
            Carica_Comando(codice, QString::fromLatin1(p.carico), kSecondiBoard, didascalia, {}, QByteArray(1, char(n)));
        Imposta_RispCarico(blocco.testo());
        if (!blocco.fatto()) return true;
        const QByteArray& r = blocco.risposta();
        const auto& b = Blocchi_Pask();
        const RisultatoCarico esito = p.classe == cdTastiera ? b.UpTastiera(codice, intLinea, n, r)
                                                             : b.UpTelecomando(codice, intLinea, n, r);
        if (!esito.ok) return true;  // the codec logged why
        Imposta_DescrTrasf(T(35) + QLatin1Char(' ') + didascalia);
        const EsitoTrasferimento nome = Carica_Comando(codice, QStringLiteral("UP_DEV_NAME"), kSecondiBoard, s.strDescrTrasf,
                                                       QByteArray(1, char(n)), QByteArray(1, '\0'));
        if (!nome.fatto() || !PaskUpDevName(codice, n, 0, nome.risposta()).ok) return true;
        Passo_Progress(1.0 / double(nodi->size()));
        return false;
    });
}

// Stops at the first block that cannot be built or that the panel refuses.
bool FrmBoardPask::Passi_Scarico()
{
    const auto& s = Sessione();
    const QString& codice = Impianto().strCodiceImp;
    const std::optional<QList<qint16>> nodi = Nodi();
    const auto invia = [&](const QString& comando, const RisultatoScarico& dati, const QByteArray& p1) {
        Imposta_DatiScarico(dati.dati);
        const EsitoTrasferimento esito = Scarica_Comando(codice, comando, s.strDatiScarico, kSecondiBoard, s.strDescrTrasf, p1);
        Imposta_EsitoScarico(esito.testo());
        return esito.fatto();
    };
    return per_dispositivo(Pagina(), nodi, [&](const PaginaBoard& p, qint16 n, const QString& didascalia) {
        const auto& b = Blocchi_Pask();
        const RisultatoScarico blocco = p.classe == cdTastiera ? b.DownTastiera(codice, intLinea, n)
                                                               : b.DownTelecomando(codice, intLinea, n);
        if (!blocco.ok) return true;  // nothing is sent; the codec logged why
        if (!invia(QString::fromLatin1(p.scarico), blocco, QByteArray(1, char(n)))) return true;
        const RisultatoScarico nome = PaskDownDevName(codice, intLinea, n, 0);
        Imposta_DescrTrasf(T(35) + QLatin1Char(' ') + didascalia);
        if (!nome.ok || !invia(QStringLiteral("DN_DEV_NAME"), nome, {})) return true;
        Passo_Progress(1.0 / double(nodi->size()));
        return false;
    });
}

void FrmBoardPask::Fine_Carico()
{
    Riarma_PollPask();
    booEventsOn = false;
    Mostra_Pagina();
    booEventsOn = true;
    Azzera_Progress();
}

void FrmBoardPask::Fine_Scarico(bool fallito)
{
    Riarma_PollPask();
    if (fallito) Azzera_Progress();
}
