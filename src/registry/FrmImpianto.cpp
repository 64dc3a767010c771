/*
 * Lists the current customer's installations, opens the card of the one picked and prints the
 * list. Form_Load, run at the end of the constructor, sets the columns and then fills the rows.
 * Grid and printout both take their rows from impiantiCliente, so the operator's view limits them
 * alike. The shared selection Impianto() supplies the customer and the row to start on, and a
 * picked row goes through Seleziona_Impianto before the window changes.
 */
#include "registry/FrmImpianto.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "registry/ElenchiImpianti.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "registry/StatoRegistro.h"
#include "shell/Griglie.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>

using platform::printer::PrintDocument;

TRAVINEL_REGISTRA_FINESTRA(FrmImpianto);

namespace {
QString tImpianto(int id) { return Leggi_Dizionario(id).trimmed(); }

// The customer's installations the operator may see.
std::vector<ImpiantoCliente> impiantiCliente(const QString& idCliente)
{
    std::vector<ImpiantoCliente> out;
    const c_ParamOper& oper = objParamOper();
    // Rows the operator may not see are dropped here, in one place for both uses, and the rest
    // keep the order they were read in. Exceptions pass through: DipVarImp logs them,
    // Componi_ElencoImpianti lets them go on to its caller.
    for (const ImpiantoCliente& i : Impianti_Cliente(idCliente))
        if (oper.booConfronta_Centrali(i.modello, i.codice)) out.push_back(i);
    return out;
}
}  // namespace

FrmImpianto::FrmImpianto() : FinestraArchivi(QStringLiteral("FrmImpianto"))
{
    MnuDatiImpianto = Crea_Menu(this, nullptr, "MnuDatiImpianto");
    MnuElencoIC = Crea_Voce(MnuDatiImpianto, "MnuElencoIC");
    MnuDatiC = Crea_Voce(MnuDatiImpianto, "MnuDatiC");
    MnuStampaE = Crea_Voce(MnuStampa, "MnuStampaE");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    LblNome = new QLabel(this);
    LblNome->setObjectName("LblNome");
    Label5 = new QLabel(this);
    Label5->setObjectName("Label5");
    Label6 = new QLabel(this);
    Label6->setObjectName("Label6");
    LblDataAt = new QLabel(this);
    LblDataAt->setObjectName("LblDataAt");
    GridClienti = new QTableWidget(this);
    GridClienti->setObjectName("GridClienti");
    auto* nome = new QHBoxLayout;
    nome->addWidget(Label1);
    nome->addWidget(LblNome, 1);
    Contenuto()->addLayout(nome);
    Contenuto()->addWidget(GridClienti, 1);
    auto* data = new QHBoxLayout;
    data->addWidget(Label5);
    data->addWidget(LblDataAt);
    data->addWidget(Label6);
    data->addWidget(LblOraAt);  // the clock beside its caption
    data->addStretch(1);
    Contenuto()->addLayout(data);

    connect(GridClienti, &QTableWidget::cellClicked, this, [this](int r, int) { GridClienti_Click(r); });
    // Two filters are needed because a table receives key presses itself, while mouse events
    // arrive at its viewport.
    GridClienti->installEventFilter(this);
    GridClienti->viewport()->installEventFilter(this);
    connect(MnuDatiC, &QAction::triggered, this, [this] { Cambia_Form(this, QStringLiteral("FrmdatiC")); });
    connect(MnuStampaE, &QAction::triggered, this, [this] { MnuStampaE_Click(); });
    // Must stay last: it fills the labels, menus and grid created above.
    Form_Load();
}

void FrmImpianto::Form_Load()
{
    Etichette_MenuArchivi(this);
    MnuStampaE->setText(Leggi_Dizionario(29));
    MnuDatiImpianto->setTitle(Leggi_Dizionario(182));
    MnuElencoIC->setText(Leggi_Dizionario(207));
    MnuDatiC->setText(Leggi_Dizionario(205));
    PMessaggi->setText(Leggi_Dizionario(139));
    Label1->setText(Leggi_Dizionario(94));
    Label5->setText(Leggi_Dizionario(45));
    Label6->setText(Leggi_Dizionario(116));
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    LblNome->setText(Impianto().strNomeCliente);
    setWindowTitle(Leggi_Dizionario(93).toUpper());
    Imposta_GrigliaImp();
    DipVarImp();
}

// The indicator is switched on only when the line is up and the code of the connected installation
// is known.
void FrmImpianto::Form_Activate() { Imposta_PctConn(Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(), this); }

bool FrmImpianto::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridClienti && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            GridClienti_Click(GridClienti->currentRow());
            return true;
        }
    }
    // An empty list has no row to click: the click still says that there is nothing to take.
    if (o == GridClienti->viewport() && e->type() == QEvent::MouseButtonRelease && GridClienti->rowCount() == 0 &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        GridClienti_Click(-1);
    // Only Enter is consumed. The mouse release goes on to the base class, and the test for zero
    // rows keeps it from repeating what cellClicked does when there are rows.
    return FinestraArchivi::eventFilter(o, e);
}

void FrmImpianto::Imposta_GrigliaImp()
{
    Imposta_Griglia(GridClienti, {tImpianto(96), tImpianto(100), tImpianto(99), tImpianto(99)}, {1000, 1800, 2300, 2300});
}

QString FrmImpianto::GetRecordImp(const QString& codice, const QString& modello, const QString& tel1, const QString& tel2)
{
    // The order matters to GridClienti_Click, which reads the code from column 0 and the model
    // from column 1. An empty value keeps its tab: with no first telephone, two tabs follow each
    // other and the second telephone is still the fourth field.
    return QStringList{codice, modello, tel1, tel2}.join('\t');
}

void FrmImpianto::DipVarImp()
{
    QStringList righe;
    try {
        // The whole list is read before the first row is added, so a failed read leaves no rows at
        // all and the grid ends up empty.
        for (const ImpiantoCliente& r : impiantiCliente(Impianto().strIdCliente))
            righe << GetRecordImp(r.codice, r.modello, r.tel1, r.tel2);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmImpianto.DipVarImp"), e);
    }
    Riempi_Griglia(GridClienti, righe, {}, {0});
    // Zero rows is also the condition eventFilter tests to answer a click on an empty list.
    if (righe.isEmpty()) GridClienti->setRowCount(0);  // no blank row for a customer without installations
    // The installation the operator came from stays the current row (the first when it is not listed).
    for (int r = 0; r < GridClienti->rowCount(); ++r)
        if (!Impianto().strCodiceImp.isEmpty() && Testo_Cella(GridClienti, r, 0) == Impianto().strCodiceImp) {
            // An empty current code is ruled out first, so it cannot match a blank cell. Setting
            // the current cell does not send cellClicked, so the installation is marked and
            // scrolled into view without being opened.
            GridClienti->setCurrentCell(r, 0);
            GridClienti->scrollToItem(GridClienti->item(r, 0));
            break;
        }
}

void FrmImpianto::GridClienti_Click(int riga)
{
    GridClienti->setCurrentCell(riga, 0);
    const QString codice = Testo_Cella(GridClienti, riga, 0);
    // Also the end of the road for a click on an empty list, which arrives with row -1: there is
    // no code to take, so the selection stays as it is.
    if (codice.isEmpty()) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    // Customer name and id are not in the grid: the rows all belong to one customer, so the label
    // and the current selection supply them. The card opens only if the selection is accepted.
    if (!Seleziona_Impianto(codice, Testo_Cella(GridClienti, riga, 1), LblNome->text(), Impianto().strIdCliente)) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kModelloSconosciuto), kColoreErrore);
        return;
    }
    Cambia_Form(this, QStringLiteral("FrmAnImpianto"));
}

void FrmImpianto::Componi_ElencoImpianti(PrintDocument& doc, const QString& idCliente, const QString& nomeCliente)
{
    doc.text(Leggi_Dizionario(54));
    doc.tab(15);
    doc.text(QStringLiteral("="));
    doc.tab(18);
    doc.text(nomeCliente);
    doc.endLine();
    doc.endLine();
    // The code heading starts at column 1 but its values at 5; an eight-digit code then ends at
    // 12, well short of the model at 21. The other headings stand directly over their values.
    const QPair<int, int> intestazione[] = {{96, 1}, {100, 21}, {157, 37}, {158, 55}};
    for (const auto& [testo, colonna] : intestazione) {
        doc.tab(colonna);
        doc.text(tImpianto(testo));
    }
    doc.endLine();
    // Nothing is caught here: if the read fails, the exception leaves the function and the print
    // lambda returns no document, even though the headings were already composed.
    for (const ImpiantoCliente& r : impiantiCliente(idCliente)) {
        const QPair<QString, int> celle[] = {{r.codice, 5}, {r.modello, 21}, {r.tel1, 37}, {r.tel2, 55}};
        for (const auto& [testo, colonna] : celle) {
            doc.tab(colonna);
            // The tab is made even for an empty value, so a missing first telephone leaves the
            // second at column 55.
            if (!testo.isEmpty()) doc.text(testo);
        }
        doc.endLine();
    }
}

void FrmImpianto::MnuStampaE_Click()
{
    // Customer id and name are copied into the lambda, so a later change of the selection does not
    // alter the list being printed. The rows themselves are read again when it runs, not taken
    // from the grid.
    const QString id = Impianto().strIdCliente;
    const QString nome = Impianto().strNomeCliente;
    registro::Esegui_Stampa(this, QStringLiteral("FrmImpianto.MnuStampaE_Click"), [id, nome] {
        std::vector<PrintDocument> documenti(1);
        Componi_ElencoImpianti(documenti.front(), id, nome);
        return documenti;
    });
}
