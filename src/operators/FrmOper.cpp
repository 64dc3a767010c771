/*
 * Shows the operators in a grid and leads from there to the operator's card, to a new card, to a
 * side panel of assigned installations or to the printed list. The constructor builds the
 * controls, connects them, sets the texts and fills the grid, in that order. The chosen operator
 * travels to the card in Operatori().strIdOperatore, where an empty text goes with a new one.
 * Managing operators needs the right GestioneOperatori, which the handlers test themselves.
 */
#include "operators/FrmOper.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/FrmDatiO.h"
#include "operators/ListeCentrali.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "operators/StampeOperatori.h"
#include "platform/printer/PrintDocument.h"
#include "shell/Elenco.h"
#include "shell/FrmMsgBox.h"
#include "shell/Livelli.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/SceltaStampa.h"
#include "storage/DataTrasferimenti.h"

#include <QDate>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmOper);

namespace {
// Index of the last of the seven headings set in Imposta_GrigliaOper; a click there opens the side
// panel instead of the card. Moving that column means changing this too.
constexpr int kColonnaCentrali = 6;

QString siNo(bool si) { return Leggi_Dizionario(si ? 578 : 579).trimmed().toUpper(); }
}  // namespace

FrmOper::FrmOper() : FinestraArchivi("FrmOper")
{
    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName("Panel3D1");
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* pannello = new QHBoxLayout(Panel3D1);
    GridOper = new VistaElenco(Panel3D1, "GridOper");
    pannello->addWidget(GridOper, 1);

    Picture1 = new QFrame(Panel3D1);
    Picture1->setObjectName("Picture1");
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* p1 = new QVBoxLayout(Picture1);
    LblIntestazione = new QLabel(Picture1);
    LblIntestazione->setObjectName("LblIntestazione");
    auto* rigaNome = new QHBoxLayout;
    Label3 = new QLabel(Picture1);
    Label3->setObjectName("Label3");
    Label4 = new QLabel(Picture1);
    Label4->setObjectName("Label4");
    rigaNome->addWidget(Label3);
    rigaNome->addWidget(Label4, 1);
    lstCentrali = new QListWidget(Picture1);
    lstCentrali->setObjectName("lstCentrali");
    cmdEsci = new QPushButton(Picture1);
    cmdEsci->setObjectName("cmdEsci");
    cmdEsci->setAutoDefault(false);
    p1->addWidget(LblIntestazione);
    p1->addLayout(rigaNome);
    p1->addWidget(lstCentrali, 1);
    p1->addWidget(cmdEsci);
    pannello->addWidget(Picture1);
    // The panel stays out of the layout until a click on the installations column shows it;
    // cmdEsci hides it again.
    Picture1->hide();
    Contenuto()->addWidget(Panel3D1, 1);

    auto* riga = new QHBoxLayout;
    CmdNuovo = new QPushButton(this);
    CmdNuovo->setObjectName("CmdNuovo");
    CmdNuovo->setAutoDefault(false);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    LblDataAt = new QLabel(this);
    LblDataAt->setObjectName("LblDataAt");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    riga->addWidget(CmdNuovo);
    riga->addStretch(1);
    Contenuto()->addLayout(riga);
    // The date and the time caption stand in the header, before the clock they name.
    RigaAlta()->addWidget(Label1);
    RigaAlta()->addWidget(LblDataAt);
    RigaAlta()->addWidget(Label2);

    MnuDatiO = Crea_Menu(this, nullptr, "MnuDatiO");
    MnuImpiantiI = Crea_Voce(MnuDatiO, "MnuImpiantiI");
    MnuImpiantiC = Crea_Voce(MnuDatiO, "MnuImpiantiC");
    MnuInterventiE = Crea_Voce(MnuDatiO, "MnuInterventiE");
    MnuInterventiI = Crea_Voce(MnuDatiO, "MnuInterventiI");
    MnuStampaE = Crea_Voce(MnuStampa, "MnuStampaE");
    // The lists of one operator are reached from the operator's card; here they stay inert.
    for (QAction* a : {MnuImpiantiI, MnuImpiantiC, MnuInterventiE}) a->setEnabled(false);

    GridOper->Alla_Scelta([this](int r, int c) { GridOper_Click(r, c); });
    connect(CmdNuovo, &QPushButton::clicked, this, [this] { CmdNuovo_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    // The list type goes into the shared state before the window changes, so it is already there
    // when FrmImpOper opens.
    connect(MnuInterventiI, &QAction::triggered, this, [this] {
        Operatori().strTipoElenco = QStringLiteral("4");
        Cambia_Form(this, QStringLiteral("FrmImpOper"));
    });
    connect(MnuStampaE, &QAction::triggered, this, [this] { MnuStampaE_Click(); });

    // Form_Load
    PMessaggi->setText(Leggi_Dizionario(139));
    Etichette_MenuArchivi(this);
    MnuStampaE->setText(Leggi_Dizionario(29));
    MnuDatiO->setTitle(Leggi_Dizionario(230));
    MnuImpiantiI->setText(Leggi_Dizionario(231));
    MnuImpiantiC->setText(Leggi_Dizionario(232));
    MnuInterventiE->setText(Leggi_Dizionario(233));
    MnuInterventiI->setText(Leggi_Dizionario(234));
    Label1->setText(Leggi_Dizionario(45));
    Label2->setText(Leggi_Dizionario(116));
    LblIntestazione->setText(Leggi_Dizionario(76).trimmed().toLower());
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    setWindowTitle(Leggi_Dizionario(129).toUpper());
    CmdNuovo->setText(Leggi_Dizionario(73));
    cmdEsci->setText(Leggi_Dizionario(8).trimmed().toLower());
    // The button is only greyed here; CmdNuovo_Click tests the right again for itself.
    if (!Livello_Consente(Diritto::GestioneOperatori)) CmdNuovo->setEnabled(false);
    Imposta_GrigliaOper();
    DipVarOper();
}

void FrmOper::Form_Activate()
{
    // A connection counts only when the line is up and the code of the connected installation is
    // known; either one alone is not enough.
    Imposta_PctConn(Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(), this);
}

// The order of the headings is relied on elsewhere: GridOper_Click takes the operator's number
// from column 0 and compares the clicked column with kColonnaCentrali. Several headings are cut to
// three characters to keep their columns narrow, and the last joins two such cuts, each followed
// by a full stop.
void FrmOper::Imposta_GrigliaOper()
{
    const QStringList intestazioni{
        Leggi_Dizionario(36).trimmed().left(3),
        Leggi_Dizionario(24).trimmed(),
        Leggi_Dizionario(26).trimmed(),
        Leggi_Dizionario(27).trimmed(),
        Leggi_Dizionario(3).trimmed().left(3),
        Leggi_Dizionario(4).left(3),
        Leggi_Dizionario(719).trimmed().left(3) + ". " + Leggi_Dizionario(320).trimmed().left(3) + ". ",
    };
    GridOper->Modello()->Imposta_Colonne(intestazioni, {0, 5, 6}, {0, 5, 6});
}

void FrmOper::DipVarOper()
{
    std::vector<QStringList> righe;
    try {
        righe = Righe_ElencoOperatori(siNo(true), siNo(false));
    } catch (const std::exception& e) {
        Scrivi_LogErrore("FrmOper.DipVarOper", e);
    }
    // Outside the try on purpose of the failure case: when the read throws, the error is logged
    // and the grid is filled with no rows, so the window still opens.
    GridOper->Riempi(std::move(righe));
}

// The text is positional: slot i belongs to entry i of aCentraliDorvo, and a slot takes nine
// characters, eight of code and a bar. If entry 1 is 345, it becomes 00000345 and is listed only
// when slot 1, from character 9 on, holds that same text; the code standing in another slot is not
// listed.
void FrmOper::Mostra_CentraliOper(QListWidget* lista, const QString& listaCentrali)
{
    lista->clear();
    for (int i = 0; i < Numero_CentraliDorvo(); ++i) {
        const QString codice = Codice_Otto(Operatori().aCentraliDorvo[i]);
        if (Slot_Lista(listaCentrali, i) == codice) lista->addItem(codice);
    }
}

void FrmOper::GridOper_Click(int riga, int colonna)
{
    // The number comes from column 0 of the row, whichever column was clicked.
    const QString numero = GridOper->Modello()->Testo(riga, 0);
    // An empty list has no operator: there is no card to open.
    if (numero.isEmpty()) return;
    GridOper->setCurrentIndex(GridOper->Modello()->index(riga, 0));
    // This branch comes before the test of the right, so a click outside the installations column
    // opens the card at any level; only the panel is restricted.
    if (colonna != kColonnaCentrali) {
        Operatori().strIdOperatore = numero;
        Cambia_Form(this, QStringLiteral("FrmDatiO"));
        return;
    }
    if (!Livello_Consente(Diritto::GestioneOperatori)) {
        Mostra_MsgBox(1, Leggi_Dizionario(888).trimmed(), Leggi_Dizionario(889).trimmed(),
                      Leggi_Dizionario(890).trimmed());
        return;
    }
    Picture1->show();
    Label3->setText(Leggi_Dizionario(248).trimmed() + ": ");
    try {
        const std::optional<CentraliOperatore> operatore = Leggi_CentraliOperatore(numero);
        // The operator may no longer be in the table although the grid still lists the row. Name
        // and list are emptied so that those of the operator shown before do not stay under this
        // click.
        if (!operatore) {
            Label4->clear();
            lstCentrali->clear();
            return;
        }
        Label4->setText(operatore->nome.trimmed());
        Mostra_CentraliOper(lstCentrali, operatore->listaCentrali);
    } catch (const std::exception& e) {
        Scrivi_LogErrore("FrmOper.GridOper_Click", e);
    }
}

void FrmOper::CmdNuovo_Click()
{
    // Without the right nothing in the shared state changes: three beeps, a message, and the
    // window stays.
    if (!Livello_Consente(Diritto::GestioneOperatori)) {
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(456));
        return;
    }
    // Drops the number left by an earlier click on the grid, so the new card does not start from
    // that operator.
    Operatori().strIdOperatore.clear();
    // Apri_Nuovo has to reach the card before its activation, which is when a number is proposed
    // and the code asked, so it is passed along with the window change instead of being called
    // afterwards. The cast gives null for a window of another type, and then nothing is done.
    Cambia_Form(this, QStringLiteral("FrmDatiO"), [](QWidget& w) {
        if (auto* scheda = qobject_cast<FrmDatiO*>(&w)) scheda->Apri_Nuovo();
    });
}

void FrmOper::CmdEsci_Click() { Picture1->hide(); }

void FrmOper::MnuStampaE_Click()
{
    // The document is composed inside the function handed to Esegui_Stampa, so the right is read
    // when that function runs and not when the menu entry is clicked. The vector is created with
    // one document, which makes front() valid.
    Esegui_Stampa(this, QStringLiteral("FrmOper.MnuStampaE_Click"), [] {
        std::vector<platform::printer::PrintDocument> doc(1);
        Componi_ElencoOperatori(doc.front(), Livello_Consente(Diritto::GestioneOperatori));
        return doc;
    });
}
