/*
 * Shows one of four lists, chosen by the text in Operatori().strTipoElenco, and prints the same
 * list as a report. The constructor builds the widgets and ends in Form_Load, which sets the
 * captions, then the columns and menu state, then the rows. Changing mode does not refill the
 * grid: Cambia_Modo stores the new mode and switches to the window of the same name. Mode "4"
 * differs from the others: its rows are filtered by what the operator may see, due visits are
 * coloured, and a click selects an installation and goes on to its agenda.
 */
#include "registry/FrmImpOper.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "registry/StatoRegistro.h"
#include "shell/Griglie.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QTableWidget>

using platform::printer::PrintDocument;

TRAVINEL_REGISTRA_FINESTRA(FrmImpOper);

namespace {
QString tImpOper(int id) { return Leggi_Dizionario(id).trimmed(); }

// The texts are dictionary ids. A zero in etichetta does more than drop a caption: it sends
// Imposta_GrigliaImpOper down the branch that hides the operator's name and locks the menu, so
// another mode given 0 there would get that too.
struct Modo {
    const char* modo;
    int testo;       // menu and window caption
    int etichetta;   // Label6 (0: hidden)
    int intestazione;  // report header (0: none)
    int etichettaCodice;  // report line 2
    // Nothing is called by this name. It only completes the log entry: a failure in mode "2" is
    // logged as FrmImpOper.StampaImpInst.
    const char* procedura;  // report body
};
constexpr Modo kModi[] = {
    {"1", 232, 44, 65, 96, "StampaImpColl"},
    {"2", 231, 42, 53, 96, "StampaImpInst"},
    {"3", 233, 46, 80, 96, "StampaIntEs"},
    {"4", 234, 0, 0, 40, "StampaIntInc"},
};
// Returns a pointer into the constant table, valid for the whole run, or null for a text that is
// not listed, the empty one included. Callers test for null before using it.
const Modo* modo(const QString& m)
{
    for (const Modo& x : kModi)
        if (m == QLatin1String(x.modo)) return &x;
    return nullptr;
}

}  // namespace

// With today 10 March, a visit of 11 March is due and one of 12 March is not. There is no lower
// limit, so a visit of last year is still due.
bool Visita_Dovuta(const QDate& data, const QDate& oggi)
{
    if (!data.isValid()) return false;
    // This test decides only at the end of a month: on 31 January a visit of 1 February is one day
    // away, yet its month has not come, so it is not due.
    const bool meseGiunto = data.year() < oggi.year() || (data.year() == oggi.year() && data.month() <= oggi.month());
    // daysTo is negative for a past date, which is why overdue visits pass this limit.
    return meseGiunto && oggi.daysTo(data) <= 1;
}

FrmImpOper::FrmImpOper() : FinestraArchivi(QStringLiteral("FrmImpOper"))
{
    MnuDatiO = Crea_Menu(this, nullptr, "MnuDatiO");
    MnuImpiantiC = Crea_Voce(MnuDatiO, "MnuImpiantiC");
    MnuImpiantiI = Crea_Voce(MnuDatiO, "MnuImpiantiI");
    MnuInterventiE = Crea_Voce(MnuDatiO, "MnuInterventiE");
    MnuInterventiI = Crea_Voce(MnuDatiO, "MnuInterventiI");
    // A checkable action flips its own mark on a click, before triggered is sent. Choosing the
    // entry of the current mode would therefore clear it, and Cambia_Modo sets the marks again for
    // that case.
    for (QAction* a : {MnuImpiantiC, MnuImpiantiI, MnuInterventiE, MnuInterventiI}) a->setCheckable(true);
    MnuStampaE = Crea_Voce(MnuStampa, "MnuStampaE");

    Label6 = new QLabel(this);
    Label6->setObjectName("Label6");
    LblTecnico = new QLabel(this);
    LblTecnico->setObjectName("LblTecnico");
    Label7 = new QLabel(this);
    Label7->setObjectName("Label7");
    Label8 = new QLabel(this);
    Label8->setObjectName("Label8");
    LblDataAt = new QLabel(this);
    LblDataAt->setObjectName("LblDataAt");
    GridOper = new QTableWidget(this);
    GridOper->setObjectName("GridOper");
    auto* alto = new QHBoxLayout;
    alto->addWidget(Label6);
    alto->addWidget(LblTecnico, 1);
    Contenuto()->addLayout(alto);
    Contenuto()->addWidget(GridOper, 1);
    auto* data = new QHBoxLayout;
    data->addWidget(Label7);
    data->addWidget(LblDataAt);
    data->addWidget(Label8);
    data->addStretch(1);
    Contenuto()->addLayout(data);

    connect(GridOper, &QTableWidget::cellClicked, this, [this](int r, int) { GridOper_Click(r); });
    // cellClicked comes from the mouse only; the filter gives the Enter keys the same effect.
    GridOper->installEventFilter(this);
    connect(MnuImpiantiC, &QAction::triggered, this, [this] { Cambia_Modo("1"); });
    connect(MnuImpiantiI, &QAction::triggered, this, [this] { Cambia_Modo("2"); });
    connect(MnuInterventiE, &QAction::triggered, this, [this] { Cambia_Modo("3"); });
    connect(MnuInterventiI, &QAction::triggered, this, [this] { Cambia_Modo("4"); });
    connect(MnuStampaE, &QAction::triggered, this, [this] { MnuStampaE_Click(); });
    // Must stay last: it writes to the menus, the labels and the grid created above.
    Form_Load();
}

void FrmImpOper::Form_Load()
{
    Etichette_MenuArchivi(this);
    MnuStampaE->setText(Leggi_Dizionario(29));
    MnuDatiO->setTitle(Leggi_Dizionario(230));
    MnuImpiantiI->setText(Leggi_Dizionario(231));
    MnuImpiantiC->setText(Leggi_Dizionario(232));
    MnuInterventiE->setText(Leggi_Dizionario(233));
    MnuInterventiI->setText(Leggi_Dizionario(234));
    Label7->setText(Leggi_Dizionario(45));
    Label8->setText(Leggi_Dizionario(116));
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    PMessaggi->setText(Leggi_Dizionario(139));
    // The columns come before the rows, because DipVarOper colours a due row across the column
    // count set here.
    Imposta_GrigliaImpOper();
    DipVarOper();
}

void FrmImpOper::Form_Activate() { Imposta_PctConn(Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(), this); }

bool FrmImpOper::eventFilter(QObject* o, QEvent* e)
{
    // Enter is consumed in every mode, although GridOper_Click does something only in mode "4".
    if (o == GridOper && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            GridOper_Click(GridOper->currentRow());
            return true;
        }
    }
    return FinestraArchivi::eventFilter(o, e);
}

void FrmImpOper::Imposta_GrigliaImpOper()
{
    Imposta_Griglia(GridOper, {tImpOper(45), tImpOper(40), tImpOper(54), tImpOper(100), tImpOper(66)}, {950, 800, 2700, 1100, 6000});
    // The starting state suits the operator's own lists: those three can be swapped among
    // themselves and the pending list is closed. Mode "4" reverses this further down, so this menu
    // never leads from one group to the other. An unlisted mode keeps this state with no entry
    // checked.
    for (QAction* a : {MnuImpiantiC, MnuImpiantiI, MnuInterventiE}) a->setEnabled(true);
    MnuInterventiI->setEnabled(false);
    Label6->show();
    LblTecnico->show();
    LblTecnico->setText(objParamOper().strNome);
    const QString m = Operatori().strTipoElenco;
    MnuImpiantiC->setChecked(m == QLatin1String("1"));
    MnuImpiantiI->setChecked(m == QLatin1String("2"));
    MnuInterventiE->setChecked(m == QLatin1String("3"));
    MnuInterventiI->setChecked(m == QLatin1String("4"));
    const Modo* x = modo(m);
    if (!x) return;
    if (x->etichetta) {
        Label6->setText(Leggi_Dizionario(x->etichetta));
        return;
    }
    // The pending visits belong to no operator: that list cannot be left for an operator's one.
    for (QAction* a : {MnuImpiantiC, MnuImpiantiI, MnuInterventiE}) a->setEnabled(false);
    MnuInterventiI->setEnabled(true);
    Label6->hide();
    LblTecnico->hide();
}

void FrmImpOper::Evidenzia(bool si)
{
    // The selection itself is untouched either way: without highlighting it is merely painted
    // transparent, and an empty style sheet brings the normal colours back.
    booEvidenziata = si;
    GridOper->setStyleSheet(si ? QString()
                               : QStringLiteral("QTableWidget { selection-background-color: transparent; "
                                                "selection-color: palette(text); }"));
}

void FrmImpOper::DipVarOper()
{
    Azzera_Griglia(GridOper);
    Evidenzia(false);
    const QString m = Operatori().strTipoElenco;
    const Modo* x = modo(m);
    if (x) setWindowTitle(Leggi_Dizionario(x->testo).toUpper());
    QStringList righe;
    QVariantList clienti;
    std::vector<bool> dovute;
    // An exception inside the loop is logged, and the rows gathered before it still go into the
    // grid. The three lists grow together, one entry per row shown, so a skipped row must be left
    // out before the first of them is touched.
    try {
        const QDate oggi = QDate::currentDate();
        const c_ParamOper& oper = objParamOper();
        for (const RigaImpOper& r : Righe_ImpOper(m, Operatori().strIdOperatore)) {
            // The pending list selects: only installations this operator may see take part.
            if (m == QLatin1String("4") && !oper.booConfronta_Centrali(r.modello, r.codice)) continue;
            const QString data = r.data.isValid() ? r.data.toString(QStringLiteral("dd-MM-yyyy")) : QString();
            // GridOper_Click reads code, customer and model back from columns 1, 2 and 3, so a
            // change of this order must be made there as well. The customer id has no column: it
            // goes along as the row's data.
            righe << QStringList{data, r.codice, r.cliente, r.modello, r.indirizzo}.join('\t');
            clienti << r.idCliente;
            // In the other modes the flag is false for each row, so nothing is coloured and the
            // selection stays invisible.
            dovute.push_back(m == QLatin1String("4") && Visita_Dovuta(r.data.date(), oggi));
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmImpOper.DipVarOper"), e);
    }
    Riempi_Griglia(GridOper, righe, clienti, {0});
    bool qualcuna = false;
    // Flags and grid rows are matched by position, so the grid has to keep the order in which the
    // rows were gathered.
    for (int r = 0; r < int(dovute.size()); ++r) {
        if (!dovute[size_t(r)]) continue;
        qualcuna = true;
        // Each due visit is marked itself, not only the first row of the list.
        for (int c = 0; c < GridOper->columnCount(); ++c)
            if (auto* i = GridOper->item(r, c)) i->setBackground(QBrush(QColor(0xFF, 0xD8, 0xD8)));
    }
    // One due visit is enough to turn the highlighting on. The selection goes to the first row,
    // while the background colour tells which rows are due.
    if (qualcuna) {
        Evidenzia(true);
        GridOper->selectRow(0);
    }
}

void FrmImpOper::GridOper_Click(int riga)
{
    if (Operatori().strTipoElenco != QLatin1String("4")) return;
    GridOper->setCurrentCell(riga, 1);
    const QString codice = Testo_Cella(GridOper, riga, 1);
    // A row without a code selects nothing: the operator hears the beep and reads the message, and
    // the current installation is unchanged.
    if (codice.isEmpty()) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    // The window is left only after the selection succeeded, because the agenda opens on the
    // current installation. On a refusal the list stays up with the error message.
    if (!Seleziona_Impianto(codice, Testo_Cella(GridOper, riga, 3), Testo_Cella(GridOper, riga, 2),
                            Dato_Riga(GridOper, riga).toString())) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kModelloSconosciuto), kColoreErrore);
        return;
    }
    Cambia_Form(this, QStringLiteral("FrmAgenda"));
}

void FrmImpOper::Cambia_Modo(const QString& nuovo)
{
    if (Operatori().strTipoElenco == nuovo) {
        Imposta_GrigliaImpOper();  // the menu's own check mark stays where it was
        return;
    }
    // Stored before the switch, since Form_Load takes captions, menu state and rows from it.
    Operatori().strTipoElenco = nuovo;
    Cambia_Form(this, QStringLiteral("FrmImpOper"));
}

void FrmImpOper::Componi_Rapporto(PrintDocument& doc, const QString& m, const QString& idOperatore,
                                  const QString& nomeOperatore, const QString& titolo)
{
    // The title is printed before the mode is looked up, so an unlisted mode still gives a
    // document with its title.
    registro::StampaTitolo(doc, titolo);
    const Modo* x = modo(m);
    if (!x) return;  // no body for another mode
    try {
        if (x->intestazione) {
            doc.text(Leggi_Dizionario(x->intestazione));
            doc.tab(23);
            doc.text(nomeOperatore);
            doc.endLine();
            doc.endLine();
        }
        for (const RigaImpOper& r : Righe_ImpOper(m, idOperatore)) {
            // The operator's view limits the pending report just as it limits the grid. This check
            // reads the current operator's rights, not the idOperatore argument.
            if (m == QLatin1String("4") && !objParamOper().booConfronta_Centrali(r.modello, r.codice)) continue;
            QString data;
            // A time of exactly midnight counts as no time: 5 March 00:00 prints the date alone, 5
            // March 14:30 prints date and time. An invalid date leaves the label with an empty
            // value.
            if (r.data.isValid())
                data = r.data.time() == QTime(0, 0) ? QLocale::system().toString(r.data.date(), QLocale::ShortFormat)
                                                    : QLocale::system().toString(r.data, QLocale::ShortFormat);
            registro::Riga_Etichetta(doc, Leggi_Dizionario(45), 25, 26, data);
            registro::Riga_Etichetta(doc, Leggi_Dizionario(x->etichettaCodice), 25, 26, r.codice);
            registro::Riga_Etichetta(doc, Leggi_Dizionario(54), 25, 26, r.cliente);
            registro::Riga_Etichetta(doc, Leggi_Dizionario(100), 25, 26, r.modello);
            // A 60-character address prints 48 characters beside the label and the other 12 on the
            // next line, under the value column. The cut is by count and may fall inside a word;
            // exactly 48 characters stay on one line.
            if (r.indirizzo.size() > 48) {
                registro::Riga_Etichetta(doc, tImpOper(66), 25, 26, r.indirizzo.left(48));
                doc.tab(26);
                doc.text(r.indirizzo.mid(48));
                doc.endLine();
            } else {
                registro::Riga_Etichetta(doc, tImpOper(66), 25, 26, r.indirizzo.trimmed());
            }
            doc.endLine();
        }
    } catch (const std::exception& e) {
        // What was printed before the failure still comes out.
        Scrivi_LogErrore(QStringLiteral("FrmImpOper.") + QLatin1String(x->procedura), e);
    }
}

void FrmImpOper::MnuStampaE_Click()
{
    const QString m = Operatori().strTipoElenco;
    const QString titolo = windowTitle();
    const QString idOperatore = Operatori().strIdOperatore;
    const QString nomeOperatore = objParamOper().strNome;
    // Mode, title and operator are copied into the lambda, so the report matches what was on
    // screen when the menu entry was chosen, whenever the lambda runs.
    registro::Esegui_Stampa(this, QStringLiteral("FrmImpOper.MnuStampaE_Click"), [=] {
        std::vector<PrintDocument> documenti(1);
        Componi_Rapporto(documenti.front(), m, idOperatore, nomeOperatore, titolo);
        return documenti;
    });
}
