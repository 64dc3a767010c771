/*
 * Lists the bus nodes, one row each, and lets the operator switch the X that marks a node as
 * fitted. DipVarLirnu fills the grid from the stored presences and copies them into the shared
 * aNodiPresenti; a click then changes both the cell and that array, before anything is saved.
 * caricati_ holds the state last read or saved, and Modificato compares the array with it. Salva
 * writes the rows on show and renews that copy, while the printout reads the database again.
 */
#include "families/lirnu/windows/FrmConfLirnu.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/lirnu/ConfigLirnu.h"
#include "families/lirnu/stores/PresenzaLirnu.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/printer/PrintDocument.h"
#include "programming/TestoDizionario.h"
#include "registry/Selezione.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmConfLirnu);


namespace {

using testo_dizionario::T;

// The group changes after nodes 4 and 8: node 4 still takes text 190, node 5 takes 554 and node 9
// takes 735.
QString Gruppo(int n) { return T(n <= 4 ? 190 : n <= 8 ? 554 : 735); }
// Numbering restarts in each group: node 6 becomes 6 - 4 = 2, node 9 becomes 1 and node 12 becomes
// 4.
int NumeroConf(int n) { return n <= 4 ? n : n <= 8 ? n - 4 : n - 8; }

}  // namespace

// Takes a node number counted from 1, so a caller that counts rows from 0 must add one, as
// DipVarLirnu does.
QString Etichetta_NodoLirnu(int n) { return Gruppo(n) + QLatin1Char(' ') + QString::number(NumeroConf(n)); }

FrmConfLirnu::FrmConfLirnu()
    : FinestraLirnu(QStringLiteral("FrmConfLirnu"), Leggi_Dizionario(565).toUpper())
{
    const auto& sel = Impianto();
    Crea_Testata("Label19", "Label21", nullptr, nullptr);
    Nascondi_Trasferimento(true);
    MnuStampaPG->setVisible(false);
    // The first eight nodes are the same in both cases; the count decides whether the last group
    // has one row (node 9) or four (nodes 9 to 12).
    nodi_ = sel.strTipoCentrale == QLatin1String("Tuvio") || sel.strTipoCentrale == QLatin1String("Lirni") ? 12 : 9;

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* pagina = new QWidget(SSTab1);
    auto* l = new QVBoxLayout(pagina);
    Grid1 = new QTableWidget(0, 2, pagina);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->hide();
    Grid1->setHorizontalHeaderLabels({T(682), T(736)});
    // Integer divisions: the columns get 166 and 66 pixels, and the 3500 / 15 = 233 used for the
    // minimum width below covers both.
    Grid1->setColumnWidth(0, 2500 / 15);
    Grid1->setColumnWidth(1, 1000 / 15);
    l->addWidget(Grid1, 1, Qt::AlignLeft);
    Grid1->setMinimumWidth(3500 / 15 + 2 * Grid1->frameWidth() + 20);
    SSTab1->addTab(pagina, T(565));
    Contenuto()->addWidget(SSTab1, 1);
    connect(Grid1, &QTableWidget::cellClicked, this, [this](int r, int c) { grid1_Click(r, c); });

    Imposta_Menu();
    // The entry is looked up by name and may not be found, so the tick is set only on a result.
    if (QAction* v = Voce(this, QStringLiteral("MnuProg_6"))) {
        v->setCheckable(true);
        v->setChecked(true);
    }
    // A failure here is only logged and the window still opens; whether the list can be saved
    // depends on the separate read in DipVarLirnu.
    QString errore;
    if (!Leggi_ConfigLirnu(sel.strCodiceImp, sel.strTipoCentrale, &errore))
        Scrivi_LogErrore(QStringLiteral("FrmConfLirnu.Form_Load"), 0, errore);
    DipVarLirnu();
}

// When the read gives nothing, the grid stays empty, caricato_ stays false and caricati_ becomes
// empty, so Modificato reports no change and Salva returns at once.
void FrmConfLirnu::DipVarLirnu()
{
    auto& presenti = StatoArchivi(Stato()).aNodiPresenti;
    Grid1->setRowCount(0);
    caricato_ = false;
    if (const auto letti = Leggi_PresenzeNodiLirnu(Impianto().strCodiceImp, nodi_, QStringLiteral("FrmConfLirnu.DipVarLirnu"))) {
        for (int n = 0; n < int(letti->size()); ++n) {
            const bool p = (*letti)[size_t(n)];
            if (size_t(n) < presenti.size()) presenti[size_t(n)] = p;
            Grid1->insertRow(n);
            Grid1->setItem(n, 0, new QTableWidgetItem(Etichetta_NodoLirnu(n + 1)));
            // The item is created for absent nodes too, with an empty text, because grid1_Click
            // ignores a cell that has no item.
            auto* marca = new QTableWidgetItem(p ? QStringLiteral("X") : QString());
            marca->setTextAlignment(Qt::AlignCenter);
            Grid1->setItem(n, 1, marca);
        }
        caricato_ = true;
    }
    Esito_Caricamento(caricato_);
    // Taken after the loop has updated the shared array, and cut to the shorter of rows and array
    // so that the copy cannot run past its end.
    caricati_.assign(presenti.begin(), presenti.begin() + qMin(qsizetype(Grid1->rowCount()), qsizetype(presenti.size())));
    // Every node on show without scrolling.
    Grid1->setMinimumHeight(Grid1->horizontalHeader()->sizeHint().height() + nodi_ * Grid1->verticalHeader()->defaultSectionSize() +
                            2 * Grid1->frameWidth() + 2);
}

void FrmConfLirnu::Form_Activate()
{
    FinestraLirnu::Form_Activate();
    const auto& s = Sessione();
    Imposta_PctConn(s.booInLinea && !s.strCodiceImpConn.isEmpty(), this);
    // While a panel is in session its presence is the panel's: the list is not changed here.
    const bool libero = !(s.booInLinea && !s.strCodiceImpConn.isEmpty()) && Permesso(Diritto::Salva);
    // The grid depends only on the session and the operator's right; saving also needs a list that
    // was read.
    Grid1->setEnabled(libero);
    CmdSalva->setEnabled(libero && caricato_);
}

void FrmConfLirnu::grid1_Click(int riga, int colonna)
{
    auto& presenti = StatoArchivi(Stato()).aNodiPresenti;
    QTableWidgetItem* marca = Grid1->item(riga, 1);
    // Only the X column reacts. The grid row is also the index in the shared array, so the rows
    // must stay in node order.
    if (colonna != 1 || !marca || !Grid1->isEnabled() || size_t(riga) >= presenti.size()) return;
    if (marca->text() == QLatin1String("X")) {
        marca->setText(QString());
        presenti[size_t(riga)] = false;
    } else if (marca->text().isEmpty()) {
        marca->setText(QStringLiteral("X"));
        presenti[size_t(riga)] = true;
    }
}

bool FrmConfLirnu::Modificato() const
{
    const auto& presenti = StatoArchivi(Stato()).aNodiPresenti;
    // Compares values and not clicks: a node switched on and off again counts as unchanged.
    for (size_t k = 0; k < caricati_.size() && k < presenti.size(); ++k)
        if (presenti[k] != caricati_[k]) return true;
    return false;
}

void FrmConfLirnu::Salva()
{
    const auto& s = Sessione();
    // Tests the conditions again instead of relying on the button, whose state this class sets
    // only in Form_Activate.
    if (!caricato_ || s.booOccupato || (s.booInLinea && !s.strCodiceImpConn.isEmpty())) return;
    Imposta_Occupato(true);
    setEnabled(false);
    const auto& presenti = StatoArchivi(Stato()).aNodiPresenti;
    // The rows shown.
    std::vector<bool> presenze;
    for (size_t k = 0; k < size_t(Grid1->rowCount()); ++k) presenze.push_back(k < presenti.size() && presenti[k]);
    QString errore;
    const bool salvato = Salva_PresenzeNodiLirnu(Impianto().strCodiceImp, presenze, &errore);
    // Window and busy flag are released before the result is examined, so both outcomes leave the
    // window usable.
    setEnabled(true);
    Imposta_Occupato(false);
    if (!salvato) {
        // Nothing was written: the bus flags follow the database again.
        Leggi_ConfigLirnu(Impianto().strCodiceImp, Impianto().strTipoCentrale);
        Mostra_MsgBox(1, T(862), errore);
        return;
    }
    // Only after a successful write does the comparison copy move forward; its length stays that
    // of the rows read.
    caricati_.assign(presenti.begin(), presenti.begin() + qMin(qsizetype(caricati_.size()), qsizetype(presenti.size())));
    MemOperazione_Impianto(74, 565, Impianto().strIdCliente, Impianto().strCodiceImpLog);
    Suona_Beep(0);
    PMessaggi->setText(Leggi_Dizionario(430));
}

void FrmConfLirnu::Stampa_Conf(platform::printer::PrintDocument& doc)
{
    doc.tab(3);
    doc.text(T(682));
    doc.tab(22);
    doc.text(T(736));
    doc.endLine();
    doc.endLine();
    // What is stored, not the toggles not yet saved, for the nodes the list shows.
    const auto letti = Leggi_PresenzeNodiLirnu(Impianto().strCodiceImp, nodi_, QStringLiteral("FrmConfLirnu.Stampa_Conf"));
    if (!letti) return;
    for (int n = 1; n <= int(letti->size()); ++n) {
        doc.tab(1);
        doc.text(Gruppo(n));
        doc.tab(16);
        doc.text(QStringLiteral(" %1 ").arg(NumeroConf(n)));
        if ((*letti)[size_t(n - 1)]) {
            doc.tab(26);
            doc.text(QStringLiteral("X"));
        }
        doc.endLine();
    }
}

void FrmConfLirnu::MnuStampaP_Click()
{
    Stampa_Report(QStringLiteral("FrmConfLirnu.MnuStampaP_Click"), SSTab1->tabText(0),
                  [&](platform::printer::PrintDocument& doc) { Stampa_Conf(doc); });
}
