// The zone and output descriptions windows (see FrmDescrizioni.h).

#include "programming/FrmDescrizioni.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/printer/PrintDocument.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Controlli.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmDescOut);
TRAVINEL_REGISTRA_FINESTRA(FrmDescZone);

namespace {

using testo_dizionario::T;
int Pixel(int twips) { return twips / 15; }

}  // namespace

FinestraDescrizioni::FinestraDescrizioni(const QString& nome, TabellaDescrizioni tabella)
    : FinestraProgrammazione(nome), tabella_(tabella)
{
    famiglia_ = Impianto().intFamiglia;
    forma_ = Forma_Descrizioni(tabella, famiglia_);
    const bool uscite = tabella == TabellaDescrizioni::Uscite;
    Imposta_Limiti(Impianto());  // the sectors in use, as the installation card sets them
    Nascondi_Trasferimento(true);
    Crea_Intestazione("Label9", "Label15");
    LblUCD->setVisible(false);
    LblUSD->setVisible(false);
    // The installation date beside the customer.
    for (int i = 0; i < RigaAlta()->count(); ++i)
        if (auto* g = qobject_cast<QGridLayout*>(RigaAlta()->itemAt(i)->layout())) {
            auto* l4 = Crea<QLabel>(this, "Label4");
            l4->setText(T(41));
            LblData = Crea<QLabel>(this, "LblData");
            g->addWidget(l4, 3, 0);
            g->addWidget(LblData, 3, 1);
        }
    setWindowTitle(Leggi_Dizionario(uscite ? 86 : 81).trimmed().toUpper());

    Grid1 = Crea<QTableWidget>(this, "Grid1");
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->setVisible(false);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    Grid1->setWordWrap(false);
    Grid1->installEventFilter(this);
    Contenuto()->addWidget(Grid1, 1);
    connect(Grid1, &QTableWidget::cellClicked, this, [this] { grid1_Click(); });
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this] { P3DZone->setVisible(false); });
    Digitazione_Editor(Grid1, [this](int) -> QWidget* {
        grid1_Click();
        return forma_.descrizioneModificabile ? TxtDescr : TxtNote;
    });

    P3DZone = Crea<QFrame>(this, "P3DZone");
    P3DZone->setFrameShape(QFrame::StyledPanel);
    auto* pe = new QGridLayout(P3DZone);
    Label5 = Crea<QLabel>(P3DZone, "Label5");
    TxtDescr = Crea<QLineEdit>(P3DZone, "TxtDescr");
    Label6 = Crea<QLabel>(P3DZone, "Label6");
    TxtNote = Crea<QLineEdit>(P3DZone, "TxtNote");
    TxtDescr->setMaxLength(uscite ? 40 : 20);
    TxtNote->setMaxLength(uscite ? 20 : 40);
    pe->addWidget(Label5, 0, 0);
    pe->addWidget(TxtDescr, 0, 1);
    pe->addWidget(Label6, 1, 0);
    pe->addWidget(TxtNote, 1, 1);
    pe->setColumnStretch(1, 1);
    P3DZone->setVisible(false);
    Contenuto()->addWidget(P3DZone);
    Dichiara_Modifica({P3DZone});
    connect(TxtDescr, &QLineEdit::textChanged, this, &FinestraDescrizioni::TxtDescr_Change);
    connect(TxtNote, &QLineEdit::textChanged, this, &FinestraDescrizioni::TxtNote_Change);

    auto* pulsanti = new QHBoxLayout;
    CmdSalva = Crea<QPushButton>(this, "CmdSalva");
    CmdAnnulla = Crea<QPushButton>(this, "CmdAnnulla");
    CmdEsci = Crea<QPushButton>(this, "CmdEsci");
    CmdSalva->setText(T(74));
    CmdAnnulla->setText(T(442));
    CmdEsci->setText(T(61));
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdSalva);
    pulsanti->addWidget(CmdAnnulla);
    pulsanti->addWidget(CmdEsci);
    Contenuto()->addLayout(pulsanti);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, &FinestraDescrizioni::CmdAnnulla_Click);
    connect(CmdEsci, &QPushButton::clicked, this, &FinestraDescrizioni::CmdEsci_Click);

    MnuStampaE = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaE"));
    connect(MnuStampaE, &QAction::triggered, this, &FinestraDescrizioni::MnuStampaE_Click);
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_MenuImpianto(this);
    Abilita_VociFinestre();
    MnuStampaE->setText(Leggi_Dizionario(29));
    PMessaggi->setText(Leggi_Dizionario(437));
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
    LblData->setText(Data_Installazione(Impianto().strCodiceImp, nome));

    Imposta_Griglia();
    DipVar();
    resize(1240, 760);
}

void FinestraDescrizioni::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    const auto& s = Sessione();
    Imposta_PctConn(s.booInLinea && !s.strCodiceImpConn.isEmpty(), this);
}

// The note is the last column, the description the one before it.
int FinestraDescrizioni::Colonna_Descrizione() const { return int(forma_.colonne.size()) - 2; }
int FinestraDescrizioni::Colonna_Note() const { return int(forma_.colonne.size()) - 1; }

void FinestraDescrizioni::Imposta_Griglia()
{
    const auto& colonne = forma_.colonne;
    Grid1->setColumnCount(int(colonne.size()));
    QStringList titoli;
    for (const ColonnaDescrizione& c : colonne) titoli << T(c.testo);
    // Codes the family left-aligns show under their whole caption.
    const bool aSinistra = forma_.codiceASinistra && !titoli.isEmpty();
    if (aSinistra) titoli[0] = Leggi_Dizionario(colonne.front().testo);
    Grid1->setHorizontalHeaderLabels(titoli);
    if (auto* h = Grid1->horizontalHeaderItem(0))
        h->setTextAlignment(aSinistra ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
    for (int k = 0; k < int(colonne.size()); ++k) Grid1->setColumnWidth(k, Pixel(colonne[size_t(k)].larghezza));
}

AmbitoDescrizioni FinestraDescrizioni::Ambito() const
{
    return {Numero_Settori(Stato()), Impianto().strTipoCentrale, StatoArchivi(Stato()).intVersioneNota != 0};
}

void FinestraDescrizioni::DipVar()
{
    righe_ = Leggi_Descrizioni(tabella_, Impianto().strCodiceImp, famiglia_, Ambito());
    const int colonne = Grid1->columnCount();
    Grid1->clearContents();
    Grid1->setRowCount(std::max<int>(1, int(righe_.size())));
    for (int r = 0; r < Grid1->rowCount(); ++r)
        for (int c = 0; c < colonne; ++c) {
            const QString t = r < int(righe_.size()) && c < righe_[size_t(r)].celle.size() ? righe_[size_t(r)].celle[c] : QString();
            Grid1->setItem(r, c, new QTableWidgetItem(t));
        }
    // The addresses stay on one line.
    const int larghezza = Grid1->columnWidth(0);
    Grid1->resizeColumnToContents(0);
    Grid1->setColumnWidth(0, std::max(larghezza, Grid1->columnWidth(0)));
    riga_ = 0;
    // The row the open boxes show stays current, so what is typed there next still reaches it.
    const bool mostrata = !P3DZone->isHidden() && mostrata_ > 0 && mostrata_ <= Grid1->rowCount();
    Grid1->setCurrentCell(mostrata ? mostrata_ - 1 : 0, 0);
    if (!mostrata) mostrata_ = 0;
}

bool FinestraDescrizioni::Riga_Modificata()
{
    if (riga_ == 0 && mostrata_ > 0 && !P3DZone->isHidden()) {
        // The boxes show this row (listed again after a save): a change goes back to it.
        riga_ = mostrata_;
        Grid1->setCurrentCell(riga_ - 1, 0);
    }
    return riga_ >= 1 && riga_ <= int(righe_.size());
}

void FinestraDescrizioni::grid1_Click()
{
    const int r = Grid1->currentRow();
    if (r < 0) return;
    riga_ = r + 1;
    mostrata_ = riga_;
    P3DZone->setVisible(true);
    Label5->setText(T(kTestoDescrizione));
    Label6->setText(T(28));
    const bool descrizione = forma_.descrizioneModificabile;
    Label5->setVisible(descrizione);
    TxtDescr->setVisible(descrizione);
    const auto cella = [&](int c) { return Grid1->item(r, c) ? Grid1->item(r, c)->text() : QString(); };
    // The boxes show the row; filling them writes nothing (a text longer than a box stays whole in its row).
    riempimento_ = true;
    if (descrizione) TxtDescr->setText(cella(Colonna_Descrizione()));
    TxtNote->setText(cella(Colonna_Note()));
    riempimento_ = false;
    (descrizione ? TxtDescr : TxtNote)->setFocus();
}

void FinestraDescrizioni::TxtDescr_Change(const QString& t)
{
    if (riempimento_ || !forma_.descrizioneModificabile || !Riga_Modificata()) return;
    righe_[size_t(riga_ - 1)].descrizione = t;
    if (auto* it = Grid1->item(riga_ - 1, Colonna_Descrizione())) it->setText(t);
}

void FinestraDescrizioni::TxtNote_Change(const QString& t)
{
    if (riempimento_ || !Riga_Modificata()) return;
    righe_[size_t(riga_ - 1)].note = t;
    if (auto* it = Grid1->item(riga_ - 1, Colonna_Note())) it->setText(t);
}

bool FinestraDescrizioni::eventFilter(QObject* o, QEvent* e)
{
    if (o == Grid1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            grid1_Click();
            return true;
        }
    }
    return FinestraProgrammazione::eventFilter(o, e);
}

void FinestraDescrizioni::CmdAnnulla_Click()
{
    if (riga_ == 0) {
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    TxtDescr->clear();
    TxtNote->clear();
    // A box already empty changes nothing: the row's texts are emptied all the same, and not saved yet.
    TxtDescr_Change(QString());
    TxtNote_Change(QString());
    Segna_Digitato();
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(438));
}

void FinestraDescrizioni::Salva()
{
    if (!CmdSalva->isEnabled()) return;
    bool salvato = false;
    {
        TrasferimentoFinestra occupato(this);  // disabled and busy; undone on every way out
        salvato = Salva_Descrizioni(tabella_, Impianto().strCodiceImp, famiglia_, righe_);
    }
    if (!salvato) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(228), kColoreErrore);
        return;
    }
    MemOperazione_Impianto(74, tabella_ == TabellaDescrizioni::Uscite ? 86 : 81, Impianto().strIdCliente, Impianto().strCodiceImpLog);
    Dati_Salvati();
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(430));
    DipVar();
}

void FinestraDescrizioni::CmdEsci_Click() { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); }

void FinestraDescrizioni::MnuStampaE_Click()
{
    const ImpiantoScelto sel = Impianto();
    const AmbitoDescrizioni ambito = Ambito();
    const QString titolo = windowTitle();
    const TabellaDescrizioni tabella = tabella_;
    const int famiglia = famiglia_;
    registro::Esegui_Stampa(this, objectName() + QStringLiteral(".MnuStampaE_Click"), [=] {
        std::vector<platform::printer::PrintDocument> docs(1);
        StampaIntestazione(docs.front(), titolo, sel.strNomeCliente, Indirizzo_Impianto(sel.strCodiceImp));
        Stampa_Descrizioni(docs.front(), tabella, sel.strCodiceImp, famiglia, ambito);
        return docs;
    });
}

FrmDescOut::FrmDescOut() : FinestraDescrizioni(QStringLiteral("FrmDescOut"), TabellaDescrizioni::Uscite) {}
FrmDescZone::FrmDescZone() : FinestraDescrizioni(QStringLiteral("FrmDescZone"), TabellaDescrizioni::Zone) {}
