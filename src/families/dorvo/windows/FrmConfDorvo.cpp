/*
 * Shows the device counts of an installation's bus in a fixed grid, and the addresses behind those
 * counts that have them. kConteggi ties each count to its cell and database column; a click on a
 * count goes through Tipo_Cella to a node kind, whose addresses fill LstInd, and a concentrator
 * address chosen there brings up its inputs and outputs. Each activation redraws labels and
 * counts, and Apri_Oggetti runs the same path after its dialog closes. The printout is composed
 * from the database, without the grid.
 */
#include "families/dorvo/windows/FrmConfDorvo.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/dorvo/stores/BusDorvo.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "families/dorvo/windows/FrmProgOgg.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/printer/PrintDocument.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/StampeRegistro.h"
#include "reports/Stampe.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmConfDorvo);


namespace {

// The grid's column widths in twips: labels, counts, a gap, labels, counts.
constexpr int kLarghezzeConf[5] = {3500, 600, 3, 3500, 600};


using testo_dizionario::T;

// The counts of the grid: row, column, column of Configurazione.
struct Conteggio {
    int riga, colonna;
    const char* campo;
};
// Display_Dati asks for the columns in this order and places the returned texts by the same order,
// so an entry can move freely as long as its cell and column name stay together.
constexpr Conteggio kConteggi[] = {{1, 1, "NumSeriali"}, {2, 1, "Tastiere"},     {2, 4, "Lettori"},
                                   {3, 1, "Parzializzatori"}, {3, 4, "Concentratori"}, {4, 1, "Sinottici"},
                                   {4, 4, "Duplicatori"}, {5, 1, "RS232"},        {5, 4, "Bus"},
                                   {6, 1, "InterfS/I"}};

// The node kind of a count cell: -1 for the others.
int Tipo_Cella(int riga, int colonna)
{
    // Only rows 2 and 3 hold counts with addresses behind them; a count such as Sinottici at (4,
    // 1) gives -1 and GridConf_Click stops there.
    if (riga == 2) return colonna == 1 ? busTastiera : colonna == 4 ? busInseritore : -1;
    if (riga == 3) return colonna == 1 ? busParzializzatore : colonna == 4 ? busConcentratore : -1;
    return -1;
}

}  // namespace

FrmConfDorvo::FrmConfDorvo() : FinestraDorvo(QStringLiteral("FrmConfDorvo"), 565, "Label19", "Label21")
{
    // Bus objects are neither added nor removed while its panel is in session (Stato_Sessione).
    Imposta_ControlliSessione({.telefono = true, .nessunTelefono = true});
    // Display_Dati reads the configuration for this line, so it has to be set before the first
    // activation.
    Imposta_LineaBus(QStringLiteral("0"));
    Nascondi_Trasferimento(true);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* pagina = new QWidget;
    auto* riga = new QHBoxLayout(pagina);
    GridConf = new QTableWidget(7, 5);
    GridConf->setObjectName(QStringLiteral("GridConf"));
    GridConf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridConf->horizontalHeader()->setVisible(false);
    GridConf->verticalHeader()->setVisible(false);
    GridConf->verticalHeader()->setDefaultSectionSize(GridConf->fontMetrics().height() + 8);
    GridConf->setMinimumHeight(7 * GridConf->verticalHeader()->defaultSectionSize() + 4);
    GridConf->setSelectionMode(QAbstractItemView::SingleSelection);
    // Wide enough for its five columns: both count columns show without scrolling.
    int largo = 2 * GridConf->frameWidth();
    // Twips become pixels at 15 to one with integer division: 233 + 40 + 0 + 233 + 40 = 546 pixels
    // plus the frame. The gap column comes out at 0.
    for (int l : kLarghezzeConf) largo += l / 15;
    GridConf->setMinimumWidth(largo);
    GridConf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FraInd = new QGroupBox;
    FraInd->setObjectName(QStringLiteral("FraInd"));
    auto* vi = new QVBoxLayout(FraInd);
    LstInd = new QListWidget;
    LstInd->setObjectName(QStringLiteral("LstInd"));
    Label4 = new QLabel;
    Label4->setObjectName(QStringLiteral("Label4"));
    LblTipoI = new QLabel;
    LblTipoI->setObjectName(QStringLiteral("LblTipoI"));
    LblTipoU = new QLabel;
    LblTipoU->setObjectName(QStringLiteral("LblTipoU"));
    for (QWidget* w : std::initializer_list<QWidget*>{LstInd, Label4, LblTipoI, LblTipoU}) vi->addWidget(w);
    for (QLabel* l : {Label4, LblTipoI, LblTipoU}) l->setVisible(false);
    FraInd->setVisible(false);
    riga->addWidget(GridConf, 1);
    riga->addWidget(FraInd);
    SSTab1->addTab(pagina, Leggi_Dizionario(565));
    Contenuto()->addWidget(SSTab1, 1);
    CmdNuovo = new QPushButton(T(73), this);
    CmdNuovo->setObjectName(QStringLiteral("CmdNuovo"));
    CmdElimina = new QPushButton(T(72), this);
    CmdElimina->setObjectName(QStringLiteral("CmdElimina"));
    RigaPulsanti()->insertWidget(0, CmdElimina);
    RigaPulsanti()->insertWidget(0, CmdNuovo);
    Imposta_Menu();
    if (QAction* proprio = Voce(this, QStringLiteral("MnuProg_10"))) {
        proprio->setCheckable(true);
        proprio->setChecked(true);
    }
    connect(GridConf, &QTableWidget::cellClicked, this, &FrmConfDorvo::GridConf_Click);
    connect(GridConf, &QTableWidget::cellDoubleClicked, this, [this] { FraInd->setVisible(false); });
    connect(LstInd, &QListWidget::itemClicked, this, &FrmConfDorvo::LstInd_Click);
    connect(CmdNuovo, &QPushButton::clicked, this, [this] { Apri_Oggetti(true); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { Apri_Oggetti(false); });
}

void FrmConfDorvo::Form_Activate()
{
    const auto& s = Sessione();
    const bool collegato = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(collegato, this);
    Abilita_Oggetti(collegato);
    Imposta_Griglia();
    Display_Dati();
}

void FrmConfDorvo::Abilita_Oggetti(bool collegato)
{
    const int livello = objParamOper().intLivello;
    // Levels 1 to 3 may add and levels 1 and 2 may remove; 0 or anything above 3 gets neither, and
    // a session turns both off.
    CmdNuovo->setEnabled(!collegato && livello >= 1 && livello <= 3);
    CmdElimina->setEnabled(!collegato && livello >= 1 && livello <= 2);
}

// A session of another installation leaves the buttons as they are; its end gives them back as far as the
// level allows.
void FrmConfDorvo::Stato_Sessione(bool inLinea, bool suaInstallazione)
{
    if (inLinea && !suaInstallazione) return;
    Abilita_Oggetti(inLinea);
}

void FrmConfDorvo::Imposta_Griglia()
{
    for (int c = 0; c < 5; ++c) GridConf->setColumnWidth(c, kLarghezzeConf[c] / 15);
    const auto cella = [this](int r, int c, const QString& t) {
        // Imposta_Griglia runs at every activation: an existing cell is rewritten rather than
        // replaced, and only a missing one is created.
        auto* item = GridConf->item(r, c);
        if (!item) GridConf->setItem(r, c, item = new QTableWidgetItem);
        item->setText(t);
    };
    const QString numero = Leggi_Dizionario(79).left(1);
    cella(0, 0, T(682));
    cella(0, 1, numero);
    cella(0, 3, T(682));
    cella(0, 4, numero);
    cella(1, 0, T(553));
    cella(2, 0, T(554));
    cella(2, 3, T(190));
    cella(3, 0, T(555));
    cella(3, 3, T(556));
    cella(4, 0, T(557));
    cella(4, 3, T(558) + QLatin1Char('\\') + T(559));
    cella(5, 0, T(562));
    cella(5, 3, T(561));
    cella(6, 0, T(563));
    // LstInd_Click looks at the current cell, so moving it here, away from the concentrator count,
    // means an address answers only after a new click on that count.
    GridConf->setCurrentCell(6, 0);
    GridConf->clearSelection();
    GridConf->scrollToTop();
}

void FrmConfDorvo::Display_Dati()
{
    QStringList colonne;
    for (const Conteggio& c : kConteggi) colonne << QLatin1String(c.campo);
    const auto conf = Leggi_ConfigurazioneDorvo(Impianto().strCodiceImp, LineaBus().toInt(), colonne,
                                                QStringLiteral("FrmConfDorvo.Display_Dati"));
    // A failed read and an installation without a configuration record both leave the cells as
    // they were.
    if (!conf || !conf->trovata) return;
    int k = 0;
    for (const Conteggio& c : kConteggi) {
        auto* item = GridConf->item(c.riga, c.colonna);
        if (!item) GridConf->setItem(c.riga, c.colonna, item = new QTableWidgetItem);
        item->setText(conf->testi[k++]);
    }
}

void FrmConfDorvo::GridConf_Click(int riga, int colonna)
{
    const QString testo = Testo_Cella(GridConf, riga, colonna);
    bool numero = false;
    // toInt gives 0 both for text that is no number and for a true zero, so headings, blanks and
    // zero counts end here; only columns 1 and 4 hold counts.
    if (testo.isEmpty() || (colonna != 1 && colonna != 4) || testo.toInt(&numero) == 0 || !numero) return;
    // They belong to the address chosen before and would be wrong beside a new list.
    for (QLabel* l : {Label4, LblTipoI, LblTipoU}) l->setVisible(false);
    const int tipo = Tipo_Cella(riga, colonna);
    if (tipo < 0) return;
    // Indexed by the node kind, so the order must follow the numeric values of the kinds
    // Tipo_Cella returns: concentrator, keyboard, inserter, partialiser.
    static constexpr int kTesti[] = {556, 554, 190, 555};
    FraInd->setTitle(T(26) + QLatin1Char(' ') + T(kTesti[tipo]));
    FraInd->setVisible(true);
    const auto indirizzi = Indirizzi_TipoBusDorvo(Impianto().strCodiceImp, tipo, true, QStringLiteral("FrmConfDorvo.GridConf_Click"));
    if (!indirizzi) return;
    LstInd->clear();
    LstInd->addItems(*indirizzi);
}

void FrmConfDorvo::LstInd_Click()
{
    // Inputs and outputs are shown for concentrators alone, whose count sits at row 3, column 4.
    if (GridConf->currentRow() != 3 || GridConf->currentColumn() != 4 || !LstInd->currentItem()) return;
    for (QLabel* l : {Label4, LblTipoI, LblTipoU}) l->setVisible(true);
    const QString indirizzo = LstInd->currentItem()->text();
    // The address is split into its first digit and the number that follows: "215" is passed as 2
    // and 15, "203" as 2 and 3.
    const auto punti = Punti_NodoDorvo(Impianto().strCodiceImp, indirizzo.left(1).toInt(), indirizzo.mid(1).toInt(),
                                       QStringLiteral("FrmConfDorvo.LstInd_Click"));
    if (!punti) return;
    LblTipoI->setText(punti->first + QLatin1Char(' ') + T(82));
    LblTipoU->setText(punti->second + QLatin1Char(' ') + T(87));
}

void FrmConfDorvo::Apri_Oggetti(bool nuovo)
{
    FraInd->setVisible(false);
    {
        // The inner scope destroys the dialog before the window is checked and redrawn.
        Dialogo<FrmProgOgg> dialogo(nuovo, Impianto(), this);
        dialogo->Esegui(nuovo ? QStringLiteral("FrmConfDorvo") : QString());
    }
    if (Finestra_Scaricata(this)) return;  // left while the dialog was up
    Form_Activate();
}

// Works from its arguments alone, with no open window needed. The heading is composed first, so
// even a failed read returns a document: what was composed up to then, closed by the mark of an
// incomplete section.
platform::printer::PrintDocument FrmConfDorvo::Componi_Stampa(const ImpiantoScelto& sel, const QString& titolo,
                                                              const QString& sottotitolo)
{
    platform::printer::PrintDocument doc;
    StampaIntestazione(doc, titolo, sel.strNomeCliente, Indirizzo_Impianto(sel.strCodiceImp), sottotitolo);
    const auto riga = [&](const QString& etichetta, const QString& valore) {
        doc.text(etichetta);
        doc.tab(26);
        doc.text(QStringLiteral(":"));
        doc.tab(28);
        doc.text(valore);
    };
    const QString procedura = QStringLiteral("FrmConfDorvo.Stampa_Conf_Totale");
    // The order of this list fixes the indexes used below: t[0] is NumSeriali, t[1] to t[4] are
    // the node counts picked through campo in kNodi, t[5] to t[9] the remaining devices.
    const auto conf = Leggi_ConfigurazioneDorvo(sel.strCodiceImp, 0,
                                                {QStringLiteral("NumSeriali"), QStringLiteral("Tastiere"), QStringLiteral("Lettori"),
                                                 QStringLiteral("Parzializzatori"), QStringLiteral("Concentratori"),
                                                 QStringLiteral("Sinottici"), QStringLiteral("Duplicatori"), QStringLiteral("RS232"),
                                                 QStringLiteral("Bus"), QStringLiteral("InterfS/I")},
                                                procedura);
    if (!conf) {
        stampe::Stampa_SezioneIncompleta(doc);  // a read that failed is not a configuration without nodes
        return doc;
    }
    if (!conf->trovata) return doc;
    const QStringList& t = conf->testi;
    riga(T(553), t[0]);
    doc.endLine();
    doc.endLine();
    doc.text(T(639));
    doc.tab(28);
    doc.text(T(36));
    doc.tab(38);
    doc.text(T(35));
    doc.endLine();
    doc.endLine();
    // The addresses of a kind in pieces of 52 characters from column 38, the last allowed line taking the rest.
    const struct { int testo; int campo; int tipo; int righe; } kNodi[] = {
        {554, 1, busTastiera, 3}, {190, 2, busInseritore, 3}, {555, 3, busParzializzatore, 2}, {556, 4, busConcentratore, 4}};
    for (const auto& k : kNodi) {
        riga(T(k.testo), t[k.campo]);
        const auto indirizzi = Indirizzi_TipoBusDorvo(sel.strCodiceImp, k.tipo, false, procedura);
        if (!indirizzi) {
            stampe::Stampa_SezioneIncompleta(doc);
            return doc;
        }
        QString testo;
        for (const QString& a : *indirizzi) testo += a + QLatin1Char(' ');
        for (int r = 1; !testo.isEmpty(); ++r) {
            // With 3 lines allowed, 200 characters come out as 52, 52 and 96: the last line is not
            // cut, so no address is lost. Taking the rest also empties the text and ends the loop.
            const QString pezzo = r < k.righe ? testo.left(52) : testo;
            testo.remove(0, pezzo.size());
            doc.tab(38);
            doc.text(pezzo);
            doc.endLine();
        }
        // A kind without addresses never enters the loop and leaves its count line open; this
        // closes it.
        if (doc.currentColumn() > 1) doc.endLine();
    }
    riga(T(557), t[5]);
    doc.endLine();
    // Two labels share one line here: 8 + 1 + 8 = 17 characters at most, short of the colon at
    // column 26.
    riga(T(558).left(8) + QLatin1Char('-') + T(559).left(8), t[6]);
    doc.endLine();
    riga(T(562), t[7]);
    doc.endLine();
    riga(T(561), t[8]);
    doc.endLine();
    riga(T(563).left(25), t[9]);
    doc.endLine();
    return doc;
}

void FrmConfDorvo::MnuStampaP_Click()
{
    const QString titolo = windowTitle(), sottotitolo = SSTab1->tabText(0);
    // The job holds its own copies of the installation and both titles and reads nothing from the
    // window.
    registro::Esegui_Stampa(this, QStringLiteral("FrmConfDorvo.MnuStampaP"), [impianto = Impianto(), titolo, sottotitolo] {
        return std::vector<platform::printer::PrintDocument>{Componi_Stampa(impianto, titolo, sottotitolo)};
    });
}
