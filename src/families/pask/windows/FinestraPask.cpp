#include "families/pask/windows/FinestraPask.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "families/pask/stores/RecordPask.h"
#include "link/Corsa.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/Operazioni.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

FinestraPask::FinestraPask(const QString& nome, int titolo, const char* etichettaCarico)
    : FinestraProgrammazione(nome)
{
    setWindowTitle(Leggi_Dizionario(titolo).trimmed().toUpper());
    Crea_Intestazione("Label19", "Label21", etichettaCarico);
    MnuStampaPG = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaPG"));
    MnuStampaPG->setText(Leggi_Dizionario(55));
    MnuStampaP = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaP"));
    MnuStampaP->setText(Leggi_Dizionario(30));
    // Nothing of these windows is printed.
    MnuStampaPG->setEnabled(false);
    MnuStampaP->setEnabled(false);
    CmdEsci = new QPushButton(Leggi_Dizionario(61).trimmed(), this);
    CmdEsci->setObjectName(QStringLiteral("CmdEsci"));
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);
    pulsanti_ = new QHBoxLayout;
    pulsanti_->addWidget(ProgressBar1, 1);
    pulsanti_->addStretch(1);
    pulsanti_->addWidget(CmdEsci);
}

void FinestraPask::Imposta_Menu(bool gating)
{
    Contenuto()->addLayout(pulsanti_);
    if (Con_VoceStato() && !MnuStatoI) {
        MnuStatoI = Crea_VoceStato();
        MnuStatoI->setText(Leggi_Dizionario(242).trimmed());
    }
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    if (gating) Abilita_MenuImpianto(this);
    Abilita_VociFinestre();
}

void FinestraPask::Regola_Attivazione()
{
    const auto& s = Sessione();
    const bool connesso = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(connesso, this);
    const bool mia = Sessione_Mia();
    Abilita_Menu(MnuTrasferimento, mia);
}

void FinestraPask::CmdEsci_Click()
{
    if (Consenti_Stato()) Cambia_Form(this, QStringLiteral("FrmAnImpianto"));
}

void FinestraPask::Passo_Progress(double frazione)
{
    const double peso = Coefficiente_Progress(StatoSequenza().dblCoeffProgress);
    ProgressBar1->setValue(Imposta_ProgressBar(ProgressBar1->value(), ProgressBar1->maximum(), frazione, peso));
}

void FinestraPask::Azzera_Progress()
{
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    StatoSequenza().dblCoeffProgress = 1.0;
}

bool FinestraPask::Pasq() const { return Impianto().intFamiglia == famPasq; }

int FinestraPask::Programmi_InUso() const
{
    return aNumOutProg[size_t(qBound(0, Impianto().intFamiglia, int(aNumOutProg.size()) - 1))];
}

bool FinestraPask::Sessione_Mia() const
{
    const auto& s = Sessione();
    return s.booInLinea && !s.strCodiceImpConn.isEmpty() && s.strCodiceImpConn == Impianto().strCodiceImp;
}

void FinestraPask::Riarma_PollPask() const
{
    if (Impianto().intFamiglia >= famPask && Setup().intTipoLinea == 0) Arma_PollStato(Impianto().strCodiceImp);
}

QTableWidget* Griglia_Pask(QWidget* padre, const char* nome, std::initializer_list<int> larghezze)
{
    auto* g = new QTableWidget(0, 5, padre);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    int k = 0;
    for (int l : larghezze) g->setColumnWidth(k++, l / 15);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void Riempi_GrigliaPask(QTableWidget* g, const QStringList& righe)
{
    g->setRowCount(0);
    const QStringList testi = righe.isEmpty() ? QStringList{QString(4, QLatin1Char('\t'))} : righe;
    for (const QString& t : testi) {
        const int r = g->rowCount();
        g->insertRow(r);
        const QStringList celle = t.split(QLatin1Char('\t'));
        for (int k = 0; k < 5; ++k) g->setItem(r, k, new QTableWidgetItem(celle.value(k)));
    }
    // Each text on one line ("Relay U1" whole): a column widens to what it holds, the last one takes the rest.
    g->setWordWrap(false);
    for (int k = 0; k + 1 < g->columnCount(); ++k) {
        const int prima = g->columnWidth(k);
        g->resizeColumnToContents(k);
        g->setColumnWidth(k, qMax(prima, g->columnWidth(k)));
    }
    g->setCurrentCell(0, 0);
}

bool Salva_ImmaginePask(FinestraPask* w, bool& cambiato, int oggetto, const std::function<bool()>& scrivi)
{
    if (!cambiato) return true;
    if (!w->Permesso(Diritto::Salva)) return false;
    bool ok = false;
    {
        TrasferimentoFinestra occupato(w);
        ok = scrivi();
    }
    if (!ok) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(862));
        return false;
    }
    MemOperazione_Impianto(74, oggetto, w->Impianto().strIdCliente, w->Impianto().strCodiceImpLog);
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(430));
    cambiato = false;
    return true;
}

QString FinestraPask::Controllo_Uscita() const { return CmdEsci->objectName(); }
