/*
 * Base behaviour for a programming window: it builds the print and state entries, the save and
 * exit buttons and the progress bar, then drives page choice, menu routing, transfer dates and
 * printing. The constructor only prepares the button row; Imposta_Menu later places it in the
 * content area and sets the captions. A load runs through Inizio_Carico, Mostra_Carico and
 * Fine_Carico. A download starts at half step size and, when it succeeds, leaves the bar running
 * for the read-back that follows. Both share ProgressBar1 and dblCoeffProgress.
 */
#include "families/lirnu/windows/FinestraLirnu.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Anagrafica.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

QString Tl(int id) { return Leggi_Dizionario(id).trimmed(); }

namespace {

// Takes a widget out of whatever layout under `radice` holds it.
bool Togli(QLayout* radice, QWidget* w)
{
    // An item that holds a widget or a spacer gives a null layout, so this test also ends the
    // recursion.
    if (!radice) return false;
    if (radice->indexOf(w) >= 0) {
        radice->removeWidget(w);
        return true;
    }
    // Depth first, stopping at the first layout that held the widget.
    for (int i = 0; i < radice->count(); ++i)
        if (Togli(radice->itemAt(i)->layout(), w)) return true;
    return false;
}

}  // namespace

FinestraLirnu::FinestraLirnu(const QString& nome, const QString& titolo)
    : FinestraProgrammazione(nome)
{
    setWindowTitle(titolo);
    MnuStatoI = Crea_VoceStato();
    MnuStampaPG = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaPG"));
    MnuStampaP = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaP"));
    connect(MnuStampaP, &QAction::triggered, this, [this] { MnuStampaP_Click(); });
    connect(MnuStampaPG, &QAction::triggered, this, [this] { MnuStampaPG_Click(); });
    CmdSalva = new QPushButton(Tl(74), this);
    CmdSalva->setObjectName(QStringLiteral("CmdSalva"));
    CmdEsci = new QPushButton(Tl(61), this);
    CmdEsci->setObjectName(QStringLiteral("CmdEsci"));
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdEsci, &QPushButton::clicked, this, [this] {
        if (Consenti_Stato()) Cambia_Form(this, QStringLiteral("FrmAnImpianto"));
    });
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 10000);  // fine enough that the steps add up without rounding
    ProgressBar1->setVisible(false);
    // The row has no parent layout until Imposta_Menu adds it to the content.
    pulsanti_ = new QHBoxLayout;
    pulsanti_->addWidget(ProgressBar1, 1);
    pulsanti_->addStretch(1);
    pulsanti_->addWidget(CmdSalva);
    pulsanti_->addWidget(CmdEsci);
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
}

QGridLayout* FinestraLirnu::Crea_Testata(const char* etichettaData, const char* etichettaOra,
                                         const char* etichettaCarico, const char* etichettaScarico)
{
    Crea_Intestazione(etichettaData, etichettaOra, etichettaCarico);
    // Without a name for the upload label, both date labels are hidden; the block below may show
    // LblUSD again.
    if (!etichettaCarico) {
        LblUCD->setVisible(false);
        LblUSD->setVisible(false);
    }
    LblCentrale = findChild<QLabel*>(QStringLiteral("LblCentrale"));
    LblNome = findChild<QLabel*>(QStringLiteral("LblNome"));
    LblDataAt = findChild<QLabel*>(QStringLiteral("LblDataAt"));
    QGridLayout* g = nullptr;
    // Takes the first grid found in the top row; it stays null when there is none, and the caller
    // then receives null.
    for (int i = 0; i < RigaAlta()->count() && !g; ++i) g = qobject_cast<QGridLayout*>(RigaAlta()->itemAt(i)->layout());
    // The last download beside the last upload.
    if (g && etichettaScarico && Togli(centralWidget()->layout(), LblUSD)) {
        auto* l = new QLabel(Tl(181), this);
        l->setObjectName(QLatin1String(etichettaScarico));
        g->addWidget(l, 3, 2);
        g->addWidget(LblUSD, 3, 3);
        LblUSD->setVisible(true);
    }
    return g;
}

void FinestraLirnu::Imposta_Menu()
{
    Contenuto()->addLayout(pulsanti_);
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_MenuImpianto(this);
    Abilita_VociFinestre();
    static const Didascalia kVoci[] = {{"MnuStampaPG", 55}, {"MnuStampaP", 30}, {"MnuStatoI", 242}};
    Imposta_Didascalie(this, kVoci);
    PMessaggi->setText(Testo_Riposo());
}

void FinestraLirnu::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    const auto& s = Sessione();
    const bool inLinea = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(inLinea, this);
    // Transfers need the connected installation to be the one open here, not just any live
    // connection.
    Abilita_Menu(MnuTrasferimento, inLinea && s.strCodiceImpConn == Impianto().strCodiceImp);
}

void FinestraLirnu::Mostra_Date(const char* carico, const char* scarico, const QString& procedura)
{
    // Cleared first, so a failed or empty lookup leaves blanks rather than the dates of an earlier
    // one.
    LblUCD->clear();
    LblUSD->clear();
    const auto timbri = Timbri_Pagina(Impianto().strCodiceImp, QLatin1String(carico), QLatin1String(scarico), procedura);
    if (!timbri || !timbri->trovato) return;
    const auto data = [](const QVariant& v) {
        return v.isNull() || v.toString().isEmpty() ? QString() : Testo_Etichetta_Data(v.toDateTime());
    };
    LblUCD->setText(data(timbri->carico));
    LblUSD->setText(data(timbri->scarico));
}

void FinestraLirnu::controllo_progress() { Imposta_ProgressBar(1.0 / Passi_Progress(), dblCoeffProgress == 0.5 ? 0.5 : 1.0); }

void Avanza_ProgressBar(QProgressBar* barra, double frazione, double coefficiente)
{
    barra->setValue(Imposta_ProgressBar(barra->value(), barra->maximum(), frazione, coefficiente));
}

void FinestraLirnu::Imposta_ProgressBar(double frazione, double coefficiente)
{
    Avanza_ProgressBar(ProgressBar1, frazione, coefficiente);
}

void FinestraLirnu::Inizio_Carico()
{
    // The value is not reset here, so a read-back after a download continues from where the bar
    // stands.
    ProgressBar1->setVisible(true);
    controllo_progress();
}

void FinestraLirnu::Mostra_Carico()
{
    controllo_progress();
    FinestraProgrammazione::Mostra_Carico();
}

void FinestraLirnu::Fine_Carico()
{
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    // Back to full steps, otherwise the next plain load would still advance at the download's half
    // rate.
    dblCoeffProgress = 1.0;
}

void FinestraLirnu::Inizio_Scarico()
{
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // Must be set before the first step, which reads it.
    dblCoeffProgress = 0.5;
    controllo_progress();
}

void FinestraLirnu::Fine_Scarico(bool fallito)
{
    if (!fallito) {
        controllo_progress();  // the read-back goes on from here
        return;
    }
    // No read-back follows a failure, so the bar is hidden and the coefficient restored at once.
    Fine_Carico();
}

int FinestraLirnu::Attiva_Scheda(QTabWidget* schede)
{
    // Pages count from 1 and tabs from 0. With 3 tabs, page 0 gives tab 0 and page 5 gives tab 2.
    const int tab = qBound(0, intPagina() - 1, schede->count() - 1);
    if (tab != schede->currentIndex())
        schede->setCurrentIndex(tab);
    else
        intPagina() = qint16(tab + 1);
    return tab;
}

void FinestraLirnu::Segna_Pagina(const QString& matrice, int pagina)
{
    // Entries that don't exist are skipped; a page outside 1 to 3 leaves the existing ones
    // unchecked.
    for (int i = 1; i <= 3; ++i)
        if (QAction* v = Voce(this, matrice + QLatin1Char('_') + QString::number(i))) {
            v->setCheckable(true);
            v->setChecked(i == pagina);
        }
}

void FinestraLirnu::MenuImpianto_Click(const QString& matrice, int indice)
{
    // Index 2 gives the matrix name followed by "_2"; index 0 means an entry without a suffix.
    const QString nome = indice > 0 ? matrice + '_' + QString::number(indice) : matrice;
    if (!Voce_Impianto_Consentita(nome) || matrice == QLatin1String("MnuPiantine")) {
        FinestraProgrammazione::MenuImpianto_Click(matrice, indice);
        return;
    }
    // An entry that leads to this same window is handled in place instead of being opened.
    if (Destinazione_Voce(matrice, indice) == objectName()) {
        Voce_Propria(matrice, indice);
        return;
    }
    Apri_Voce(matrice, indice);
}

void FinestraLirnu::Image1_Click()
{
    // Asked before the page of the window it goes back to is set: staying changes nothing.
    if (!Consenti_Uscita()) return;
    if (Image1_PrimaPagina()) intPagina() = 1;
    Torna_Precedente(this);
}

void FinestraLirnu::Stampa_Report(const QString& procedura, const QString& sottotitolo,
                                  const std::function<void(platform::printer::PrintDocument&)>& corpo)
{
    registro::Esegui_Stampa(this, procedura, [&] {
        std::vector<platform::printer::PrintDocument> documenti(1);
        // A reference into the vector, so what the header and `corpo` write is in the returned
        // document.
        auto& doc = documenti.front();
        StampaIntestazione(doc, windowTitle(), Impianto().strNomeCliente, Indirizzo_Impianto(Impianto().strCodiceImp),
                           sottotitolo);
        corpo(doc);
        return documenti;
    });
}

QString FinestraLirnu::Controllo_Uscita() const { return CmdEsci->objectName(); }
