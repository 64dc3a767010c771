/*
 * Shows one serial line of a Dorvo installation on three tabs: the line's configuration, its
 * keypads and its concentrators. Picking an address sets the selected node, whose data is read
 * from the database into nodo_ or the keypad controls, edited there and written back by Salva. An
 * upload or download takes the selected node, or the whole line when none is selected, and a
 * finished upload reads the selected node again. The line number, the page number and the node in
 * StatoCodec().intNodo are shared state that lives outside the window, so they have to be set
 * before the calls that read them. The modified and read flags decide whether a save is offered,
 * allowed or skipped.
 */
#include "families/Famiglia.h"
#include "families/dorvo/windows/FrmSeriale.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/PassiComunicatore.h"
#include "families/dorvo/SequenzeCodiciDorvo.h"
#include "families/dorvo/codecs/IngressiDorvo.h"
#include "families/dorvo/codecs/NodoIODorvo.h"
#include "families/dorvo/codecs/TastiereDorvo.h"
#include "families/dorvo/codecs/UsciteDorvo.h"
#include "families/dorvo/reports/SezioniDorvo.h"
#include "families/dorvo/reports/StampeDorvo.h"
#include "families/dorvo/stores/BusDorvo.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/StampeRegistro.h"
#include "reports/Stampe.h"
#include "shell/Controlli.h"
#include "shell/FrmMsgBox.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "shell/Livelli.h"
#include "shell/Settori.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QScopeGuard>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmSeriale);


namespace {

using testo_dizionario::T;
// Pads to at least two digits: 7 gives "07" and 16 stays "16". A longer number is not cut.
QString NN(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
// One raw byte holding the low eight bits of `v`; 37 becomes the single byte 0x25, not the text
// "37".
QByteArray Byte1Seriale(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }

// The list starts hidden; the click handlers of the kind buttons show it once it has addresses to
// offer.
QListWidget* Lista(QWidget* padre, const char* nome)
{
    auto* l = new QListWidget(padre);
    l->setObjectName(QLatin1String(nome));
    l->setMaximumWidth(120);
    l->setVisible(false);
    return l;
}

// A clickable label: the selected node, whose click clears the selection.
QLabel* Etichetta_Nodo(QWidget* padre, const char* nome, QObject* filtro)
{
    auto* l = Crea<QLabel>(padre, nome);
    l->setMinimumWidth(60);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->installEventFilter(filtro);
    return l;
}

// The page of a kind of node and its chooser column: the kind's button (`tipo`) over the selected node (`nodo`)
// and the list of addresses (`indirizzi`); what the page shows of a node goes beside the column.
struct PaginaNodi {
    // The page is not yet a tab and `scelta` is not yet inside `riga`: the caller adds both, after
    // putting its own widgets under the list.
    QWidget* pagina;
    QHBoxLayout* riga;
    QVBoxLayout* scelta;
};
// The pointer fields are references to the window's own members, so filling them in
// Crea_PaginaNodi sets those members directly. The struct is meant to live only for that call.
struct SceltaNodi {
    QPushButton*& tipo;
    const char* nomeTipo;
    int testo;
    QLabel*& nodo;
    const char* nomeNodo;
    QListWidget*& indirizzi;
    const char* nomeIndirizzi;
};
// Builds the page with its row and chooser column, and stores the three created widgets in the
// window through the references in `s`. `filtro` receives the events of the node label, so it has
// to be an object whose eventFilter knows that label.
PaginaNodi Crea_PaginaNodi(QTabWidget* schede, QObject* filtro, const SceltaNodi& s)
{
    PaginaNodi p;
    p.pagina = new QWidget(schede);
    p.riga = new QHBoxLayout(p.pagina);
    p.scelta = new QVBoxLayout;
    s.tipo = Crea<QPushButton>(p.pagina, s.nomeTipo, T(s.testo));
    s.nodo = Etichetta_Nodo(p.pagina, s.nomeNodo, filtro);
    s.indirizzi = Lista(p.pagina, s.nomeIndirizzi);
    for (QWidget* w : std::initializer_list<QWidget*>{s.tipo, s.nodo}) w->setMaximumWidth(140);
    p.scelta->addWidget(s.tipo);
    p.scelta->addWidget(s.nodo);
    // The list has the only stretch among these three, so it takes the spare height while the
    // button and the label keep theirs.
    p.scelta->addWidget(s.indirizzi, 1);
    return p;
}

}  // namespace

FrmSeriale::FrmSeriale() : FinestraNodiDorvo(QStringLiteral("FrmSeriale"), 574)
{
    Imposta_ControlliSessione({.menuTrasferimento = true, .telefono = true});
    if (LineaBus().toInt() == 0) {
        Imposta_LineaBus(QString::number(qBound(1, int(intSerialeSel(Stato())), 3)));
    }
    // Written back in either case, so the stored line and the bus line agree from here on, also
    // when the stored value was out of range.
    intSerialeSel(Stato()) = qint16(LineaBus().toInt());
    setWindowTitle(T(574).toUpper() + QLatin1Char(' ') + T(566) + QStringLiteral(" : ") + LineaBus());

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Contenuto()->addWidget(SSTab1, 1);

    // Page 0: the line's configuration.
    auto* conf = new QWidget(SSTab1);
    auto* lc = new QVBoxLayout(conf);
    GridConf = new QTableWidget(7, 5, conf);
    GridConf->setObjectName(QStringLiteral("GridConf"));
    GridConf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridConf->horizontalHeader()->setVisible(false);
    GridConf->verticalHeader()->setVisible(false);
    const int larghezze[] = {3500, 600, 3, 3500, 600};
    // Integer division makes 3500 into 233 and 600 into 40. The middle column's 3 would become 0,
    // and the maximum with 1 keeps it as a thin divider.
    for (int c = 0; c < 5; ++c) GridConf->setColumnWidth(c, std::max(1, larghezze[c] / 15));
    const QString conteggio = T(79).left(1);
    // One pair per row: the first text goes to column 0, the second to column 3. Columns 1 and 4
    // are left for the counts that Db_Config writes, and the last row stays blank.
    const QString kEtichette[7][2] = {{T(682), T(682)},   {T(554), T(190)}, {T(555), T(556)},
                                      {T(557), T(558) + QLatin1Char('\\') + T(559)},
                                      {T(562), T(561)},   {T(563), {}},     {{}, {}}};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) {
            QString t = c == 0 ? kEtichette[r][0] : c == 3 ? kEtichette[r][1] : QString();
            if (r == 0 && (c == 1 || c == 4)) t = conteggio;
            // Every cell gets an item, the empty ones too: Db_Config calls setText on what item()
            // returns without testing for null.
            GridConf->setItem(r, c, new QTableWidgetItem(t));
        }
    lc->addWidget(GridConf, 1);
    SSTab1->addTab(conf, T(572));

    // Page 1: keypads.
    const auto [tast, lt, scelta] =
        Crea_PaginaNodi(SSTab1, this, {PctTastiera, "PctTastiera", 554, LblIndK, "LblIndK", LstIndK, "LstIndK"});
    // Added before the column joins the row, so the button, label and list stay at the top while
    // the list is hidden.
    scelta->addStretch(1);
    lt->addLayout(scelta);
    FraTastiere = new QGroupBox(tast);
    FraTastiere->setObjectName(QStringLiteral("FraTastiere"));
    auto* lf = new QVBoxLayout(FraTastiere);
    auto* rv = new QHBoxLayout;
    rv->addWidget(Crea<QLabel>(FraTastiere, "Label38", T(5)));
    LblVersK = Crea<QLabel>(FraTastiere, "LblVersK");
    rv->addWidget(LblVersK);
    rv->addStretch(1);
    lf->addLayout(rv);
    FraSettori = new PannelloSettori(FraTastiere, "FraSettori", 326, "ChkSectK", "CmdAssTas", "CmdNoAssTas");
    // The panel hands over the whole sector mask at a change. It is kept in lngSettoriTastiera,
    // which is the value Salva stores, and the keypad counts as modified from then on.
    FraSettori->cambiato = [this](qint32 m) {
        lngSettoriTastiera = m;
        booModificatoTast = true;
    };
    lf->addWidget(FraSettori);
    FraBuzzer = new QGroupBox(T(311), FraTastiere);
    FraBuzzer->setObjectName(QStringLiteral("FraBuzzer"));
    auto* lb = new QGridLayout(FraBuzzer);
    // Each entry pairs the "yes" button with its "no" button. Pointers to the members are stored
    // because the buttons do not exist yet; the loop creates them and fills the members.
    const struct { QRadioButton** si; const char* nomeSi; int testoSi; QRadioButton** no; const char* nomeNo; int testoNo; } kCoppie[] = {
        {&OptGong, "OptGong", 314, &OptNoGong, "OptNoGong", 315},
        {&OptEnt, "OptEnt", 312, &OptNoEnt, "OptNoEnt", 313},
        {&OptAuto, "OptAuto", 619, &OptNoAuto, "OptNoAuto", 620}};
    int r = 0;
    for (const auto& c : kCoppie) {
        *c.si = Crea<QRadioButton>(FraBuzzer, c.nomeSi, T(c.testoSi));
        *c.no = Crea<QRadioButton>(FraBuzzer, c.nomeNo, T(c.testoNo));
        // Radio buttons with the same parent exclude one another by default. Without a group for
        // each pair, choosing one option would clear the choices of the other two pairs.
        auto* g = new QButtonGroup(FraBuzzer);
        g->addButton(*c.si);
        g->addButton(*c.no);
        (*c.no)->setChecked(true);
        lb->addWidget(*c.si, r, 0);
        lb->addWidget(*c.no, r, 1);
        ++r;
        // Qt emits `clicked` for a user's click but not for setChecked, so loading a keypad in
        // Db_Tastiere does not mark it as modified.
        for (QRadioButton* o : {*c.si, *c.no}) connect(o, &QRadioButton::clicked, this, [this] { booModificatoTast = true; });
    }
    // The option of bit 4 is the panel's own on a Dorvo keypad: shown, never changed here.
    OptAuto->setEnabled(false);
    // Disabled buttons still hold their checked state, so Salva reads back the value Db_Tastiere
    // loaded and the option survives a save.
    OptNoAuto->setEnabled(false);
    lf->addWidget(FraBuzzer);
    lf->addStretch(1);
    // Stays hidden until a keypad is picked in LstIndK_Click.
    FraTastiere->setVisible(false);
    lt->addWidget(FraTastiere, 1);
    SSTab1->addTab(tast, T(554));

    // Page 2: concentrators.
    const auto [conc, lk, sceltaC] =
        Crea_PaginaNodi(SSTab1, this, {PctConc, "PctConc", 556, LblIndC, "LblIndC", LstIndConc, "LstIndConc"});
    FraProprieta = new QGroupBox(Leggi_Dizionario(681), conc);
    FraProprieta->setObjectName(QStringLiteral("FraProprieta"));
    auto* lp = new QGridLayout(FraProprieta);
    LblVers = Crea<QLabel>(FraProprieta, "LblVers");
    LblTotIng = Crea<QLabel>(FraProprieta, "LblTotIng");
    LblTotOut = Crea<QLabel>(FraProprieta, "LblTotOut");
    lp->addWidget(Crea<QLabel>(FraProprieta, "Label35", Leggi_Dizionario(5)), 0, 0);
    lp->addWidget(LblVers, 0, 1);
    lp->addWidget(Crea<QLabel>(FraProprieta, "Label36", Leggi_Dizionario(82)), 1, 0);
    lp->addWidget(LblTotIng, 1, 1);
    lp->addWidget(Crea<QLabel>(FraProprieta, "Label37", Leggi_Dizionario(87)), 2, 0);
    lp->addWidget(LblTotOut, 2, 1);
    FraProprieta->setVisible(false);
    ChkContAccessi = Crea<QCheckBox>(conc, "ChkContAccessi", Leggi_Dizionario(632));
    ChkContAccessi->setVisible(false);
    sceltaC->addWidget(FraProprieta);
    sceltaC->addWidget(ChkContAccessi);
    sceltaC->addStretch(1);
    lk->addLayout(sceltaC);
    auto* griglie = new QVBoxLayout;
    Label7 = Crea<QLabel>(conc, "Label7", Leggi_Dizionario(82));
    GridIng = Crea_GrigliaNodo(conc, "GridIng", true);
    Label8 = Crea<QLabel>(conc, "Label8", Leggi_Dizionario(87));
    GridOut = Crea_GrigliaNodo(conc, "GridOut", false);
    // The grids share the free height and the labels take only what they need. All four stay
    // hidden until a concentrator is picked.
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, GridIng, Label8, GridOut}) {
        griglie->addWidget(w, w == GridIng || w == GridOut ? 1 : 0);
        w->setVisible(false);
    }
    lk->addLayout(griglie, 1);
    Picture4 = new EditorZonaDorvo(conc, RegoleDorvo::Seriale, {"Picture4", "Label9", "CmbIngressi", "FraSectIng"});
    Picture5 = new EditorUscitaDorvo(conc, RegoleDorvo::Seriale, {"Picture5", "Label10", "CmbUscite", "FraSectOut"},
                                     Impianto().intFamiglia == famDorvo);
    lk->addWidget(Picture4);
    lk->addWidget(Picture5);
    SSTab1->addTab(conc, T(556));

    // After an edit, only the row of the changed record is written again, from the record in
    // nodo_.
    Picture4->rigaCambiata = [this](int i) { Riga_Griglia(GridIng, i); };
    Picture5->rigaCambiata = [this](int i) { Riga_Griglia(GridOut, i); };
    // One flag serves zones and outputs together, since Salva writes both lists of the node in one
    // go.
    Picture4->toccato = Picture5->toccato = [this] { booModificatoConc = true; };
    Picture5->messaggio = [](int id) { Scrivi_Messaggio(Leggi_Dizionario(id)); };
    // A row opens its grid's panel on its record and closes the other panel beside it; a double click closes it.
    const auto collega = [this](QTableWidget* griglia, auto* pannello, auto righe, auto* altro) {
        Collega_GrigliaNodo(
            griglia,
            [this, pannello, righe, altro](int riga) {
                altro->Chiudi();
                pannello->Mostra(nodo_.*righe, riga);
                if (pannello->Indice() >= 0) Scrivi_Messaggio(Leggi_Dizionario(592));
            },
            [pannello] { pannello->Chiudi(); });
    };
    collega(GridIng, Picture4, &NodoDorvo::aZone, Picture5);
    collega(GridOut, Picture5, &NodoDorvo::aUscite, Picture4);
    connect(PctConc, &QPushButton::clicked, this, &FrmSeriale::PctConc_Click);
    connect(PctTastiera, &QPushButton::clicked, this, &FrmSeriale::PctTastiera_Click);
    connect(LstIndConc, &QListWidget::itemClicked, this, [this](QListWidgetItem* v) { LstIndConc_Click(v->text()); });
    connect(LstIndK, &QListWidget::itemClicked, this, [this](QListWidgetItem* v) { LstIndK_Click(v->text()); });
    // Tabs count from 0 and the stored page from 1: tab 2 is kept as page 3. Visual_Pagina runs
    // after the page number is set, whether the user or setCurrentIndex changed the tab.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        intPagina() = qint16(tab + 1);
        Visual_Pagina();
    });
    // The configuration page has nothing to transfer.
    connect(MnuTrasferimento, &QMenu::aboutToShow, this, [this] {
        if (SSTab1->currentIndex() == 0) {
            MnuCarica->setEnabled(false);
            MnuScarica->setEnabled(false);
        } else {
            MnuCarica->setEnabled(true);
        }
    });

    // The menu has to be set up before the loop below looks for its items by name; a name that
    // finds no item is skipped.
    Imposta_Menu();
    // Only the item of the page on show is marked, in the line's own submenu.
    for (int n = 1; n <= 3; ++n)
        for (int i = 1; i <= 4; ++i)
            if (QAction* v = Voce(this, QStringLiteral("MnuSeriale%1_%2").arg(n).arg(i))) {
                v->setCheckable(true);
                v->setChecked(n == Linea() && i == intPagina());
            }
    Scrivi_Messaggio(Testo_Riposo());
}

// Gives 0 when the bus text is not a number, which is why callers test or clamp the range before
// using it.
int FrmSeriale::Linea() const { return LineaBus().toInt(); }

// Opens the tab of the stored page, clamped to the three tabs: page 0 gives tab 0 and page 4 gives
// tab 2. Changing the tab already runs Visual_Pagina through currentChanged, so it is called
// directly only when the tab stays the same; the page is refreshed once either way.
void FrmSeriale::Form_Activate()
{
    FinestraNodiDorvo::Form_Activate();
    const int tab = qBound(0, intPagina() - 1, 2);
    if (tab != SSTab1->currentIndex())
        SSTab1->setCurrentIndex(tab);
    else
        Visual_Pagina();
}

void FrmSeriale::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (matrice.startsWith(QLatin1String("MnuSeriale"))) {
        // The prefix is ten characters long, so "MnuSeriale2" leaves "2". Text that is not a
        // number gives 0 and fails the range test, and the click then goes to the base class, as
        // does an index above 3.
        const int linea = matrice.mid(10).toInt();
        if (linea >= 1 && linea <= 3 && indice >= 1 && indice <= 3) {
            // Asked before the page and the line are set: staying changes nothing.
            if (linea != Linea() && !Consenti_Uscita()) return;
            // Set before the line is changed, because the window opened by Cambia_Form reads the
            // page and the line from the shared state.
            intPagina() = qint16(indice);
            if (linea != Linea()) {
                Imposta_LineaBus(QString::number(linea));
                Cambia_Form(this, QStringLiteral("FrmSeriale"));  // the other line starts afresh
                return;
            }
            // The tab's own change signal refreshes the page; clicking the item of the page
            // already on show does nothing.
            if (SSTab1->currentIndex() != indice - 1) SSTab1->setCurrentIndex(indice - 1);
            return;
        }
    }
    FinestraNodiDorvo::MenuImpianto_Click(matrice, indice);
}

void FrmSeriale::Image1_Click()
{
    if (!Consenti_Uscita()) return;  // asked before the page is set: staying changes nothing
    intPagina() = 1;
    FinestraNodiDorvo::Image1_Click();
}

// QLabel has no click signal, so a press on either node label is caught here. Returning true
// consumes the event; all other events go on to the base class.
bool FrmSeriale::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && (o == LblIndC || o == LblIndK)) {
        if (o == LblIndC) LblIndC_Click();
        else LblIndK_Click();
        return true;
    }
    return FinestraNodiDorvo::eventFilter(o, e);
}

// --- pages

void FrmSeriale::Visual_Pagina()
{
    // Refreshes what depends on the tab. The configuration is read at each visit, the concentrator
    // grids and panels are hidden while no node is selected, and the transfer dates are renewed in
    // every case.
    const int tab = SSTab1->currentIndex();
    if (tab == 0) Db_Config();
    if (tab == 2 && strConcSel.isEmpty())
        for (QWidget* w : std::initializer_list<QWidget*>{GridIng, GridOut, Picture4, Picture5}) w->setVisible(false);
    VisDate();
}

void FrmSeriale::Db_Config()
{
    // Maps each count's column in the database to its cell, right beside its label: "Duplicatori"
    // goes to row 3, column 4, next to the label in column 3. The same table drives the query and
    // the filling.
    const struct { int riga, colonna; const char* campo; } kCelle[] = {
        {1, 1, "Tastiere"}, {1, 4, "Lettori"},     {2, 1, "Parzializzatori"}, {2, 4, "Concentratori"},
        {3, 1, "Sinottici"}, {3, 4, "Duplicatori"}, {4, 1, "RS232"},           {4, 4, "Bus"},
        {5, 1, "InterfS/I"}};
    QStringList colonne;
    for (const auto& c : kCelle) colonne << QLatin1String(c.campo);
    const auto conf = Leggi_ConfigurazioneDorvo(Impianto().strCodiceImp, Linea(), colonne, QStringLiteral("FrmSeriale.Db_Config"));
    // If the read fails or there is no row, the cells keep the texts they had.
    if (!conf || !conf->trovata) return;
    // The texts come back in the order the columns were asked for, so one counter walks them in
    // step with the table. Reordering one side alone would put counts beside the wrong labels.
    int k = 0;
    for (const auto& c : kCelle) GridConf->item(c.riga, c.colonna)->setText(conf->testi[k++]);
}

// Shows when the page was last uploaded and downloaded. Both labels are cleared first, so any
// early return leaves them blank instead of showing another page's dates.
void FrmSeriale::VisDate()
{
    LblUCD->clear();
    LblUSD->clear();
    Scrivi_Messaggio(Testo_Riposo());
    const int tab = SSTab1->currentIndex();
    if (tab == 0 || Linea() < 1 || Linea() > 3) return;
    const QString su = (tab == 1 ? QStringLiteral("UpTastiere") : QStringLiteral("UpConc")) + QString::number(Linea());
    const QString giu = (tab == 1 ? QStringLiteral("DownTastiere") : QStringLiteral("DownConc")) + QString::number(Linea());
    const auto timbri = Timbri_Pagina(Impianto().strCodiceImp, su, giu, QStringLiteral("FrmSeriale.VisDate"));
    if (!timbri || !timbri->trovato) return;
    // A transfer that never took place has a null or empty date and gives an empty label.
    const auto data = [](const QVariant& v) {
        return v.isNull() || v.toString().isEmpty() ? QString() : Testo_Etichetta_Data(v.toDateTime());
    };
    LblUCD->setText(data(timbri->carico));
    LblUSD->setText(data(timbri->scarico));
}

// --- node pickers

namespace {

// An empty list when the nodes of installation `codice` could not be read (logged).
QStringList Nodi_Linea(const QString& codice, const QString& procedura, int linea, int da, int a)
{
    // A failed read and a line without nodes look the same to the callers: the list stays hidden
    // in both cases.
    return Indirizzi_LineaDorvo(codice, linea, da, a, procedura).value_or(QStringList());
}

}  // namespace

// Concentrators have node numbers 0 to 15 on a line. The list is refilled at each click, so it
// follows changes in the database.
void FrmSeriale::PctConc_Click()
{
    LstIndConc->clear();
    const QStringList voci = Nodi_Linea(Impianto().strCodiceImp, QStringLiteral("FrmSeriale.PctConc_Click"), Linea(), 0, 15);
    LstIndConc->addItems(voci);
    LstIndConc->setVisible(!voci.isEmpty());
    if (!voci.isEmpty()) LstIndConc->raise();
}

// Keypads have node numbers 16 to 23, above the concentrators. LstIndK_Click adds the 16 back to
// the number read from the list.
void FrmSeriale::PctTastiera_Click()
{
    LstIndK->clear();
    const QStringList voci = Nodi_Linea(Impianto().strCodiceImp, QStringLiteral("FrmSeriale.PctTastiera_Click"), Linea(), 16, 23);
    LstIndK->addItems(voci);
    LstIndK->setVisible(!voci.isEmpty());
}

// Asks whether to save before the node changes. The flag carries the result back: it is cleared
// when the edits are dropped or stored, and still set after a save that failed. Any answer other
// than -1 drops the edits.
void FrmSeriale::SalvaDati(bool& modificato)
{
    if (Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(198)) == -1 && modificato)
        Salva_Click();
    else
        modificato = false;
}

// A save asked for at a node change that failed: the node and its edits stay on view with the failure text.
bool FrmSeriale::Resta_SulNodo(QListWidget* elenco, bool modificato)
{
    // The caller has to return at once on true, before it touches the selection. Hiding the list
    // shows that the old node is still the current one.
    if (!modificato) return false;
    elenco->setVisible(false);
    return true;
}

void FrmSeriale::LstIndConc_Click(const QString& voce)
{
    // The question comes before anything of the new node is set, because a save at this point must
    // still write the old node number and the records in nodo_.
    if (!strConcSel.isEmpty() && booModificatoConc) {
        SalvaDati(booModificatoConc);
        if (Resta_SulNodo(LstIndConc, booModificatoConc)) return;
    }
    GridIng->setVisible(true);
    GridOut->setVisible(true);
    LblIndC->setText(voce);
    // The first character of the entry is skipped and the next two are the address: "205" gives
    // node 5.
    StatoCodec().intNodo = qint16(voce.mid(1, 2).toInt());
    // Kept as text because an empty string means that no node is selected; node 0 is a valid
    // concentrator and could not serve as that mark.
    strConcSel = QString::number(StatoCodec().intNodo);
    Label7->setVisible(true);
    Label8->setVisible(true);
    LstIndConc->setVisible(false);
    FraProprieta->setVisible(true);
    // The order matters: the grids are filled from nodo_, which this call replaces.
    Db_Concentratori();
    Riempi_Griglie();
    // An operator outside this level still sees the records in the grids; only the editing panels
    // are disabled.
    const bool modifica = Livello_Entro(3);
    Picture4->setEnabled(modifica);
    Picture5->setEnabled(modifica);
}

void FrmSeriale::LstIndK_Click(const QString& voce)
{
    if (!strTastieraSel.isEmpty() && booModificatoTast) {
        SalvaDati(booModificatoTast);
        if (Resta_SulNodo(LstIndK, booModificatoTast)) return;
    }
    // Hidden while the keypad changes, and shown again once the title names the new one.
    FraTastiere->setVisible(false);
    LblIndK->setText(voce);
    // The entry shows keypads from 0, while the bus node starts at 16: "203" is keypad 3 and node
    // 19. The full node number is what the database and the transfers use.
    StatoCodec().intNodo = qint16(voce.mid(1, 2).toInt() + 16);
    strTastieraSel = QString::number(StatoCodec().intNodo);
    FraTastiere->setTitle(T(199) + QLatin1Char(' ') + T(554) + QLatin1Char(' ') + voce.mid(1, 2));
    FraTastiere->setVisible(true);
    LstIndK->setVisible(false);
    Db_Tastiere();
    FraTastiere->setEnabled(Livello_Entro(3));
}

// Clears the selection, after which the page's transfers address all concentrators of the line.
// nodo_ keeps its old records, but Salva leaves them out while strConcSel is empty.
void FrmSeriale::LblIndC_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, Label8, GridIng, GridOut, FraProprieta, ChkContAccessi, LstIndConc})
        w->setVisible(false);
    Picture4->Chiudi();
    Picture5->Chiudi();
    LblIndC->clear();
    strConcSel.clear();
    booModificatoConc = false;
    // With no node selected there is nothing left unread on this page, so an earlier failure stops
    // counting. The overall result then depends on the keypad alone.
    concLetto_ = true;
    Esito_Caricamento(tastieraLetta_);
}

// The same reset for the keypad page: no node, no sectors, no pending edits and no failed read
// held against it, so the concentrator's read result alone decides.
void FrmSeriale::LblIndK_Click()
{
    LblIndK->clear();
    LstIndK->setVisible(false);
    FraTastiere->setVisible(false);
    lngSettoriTastiera = 0;
    strTastieraSel.clear();
    booModificatoTast = false;
    tastieraLetta_ = true;
    Esito_Caricamento(concLetto_);
}

// Loads the selected concentrator into nodo_ and records whether that worked. After a failure the
// version is blank and the counts come from a default node, so the page does not show figures of
// the node before.
void FrmSeriale::Db_Concentratori()
{
    try {
        nodo_ = Carica_NodoDorvo(Impianto().strCodiceImp, Linea(), strConcSel.toInt());
        concLetto_ = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSeriale.Db_Concentratori"), e);
        nodo_ = NodoDorvo{};  // none of the previous node's zones and outputs stands for this one
        concLetto_ = false;
        PMessaggi->setText(Leggi_Dizionario(393));
    }
    // Both pages count: a good read here does not hide a failed read of the selected keypad.
    Esito_Caricamento(concLetto_ && tastieraLetta_);
    LblVers->setText(nodo_.versione);
    LblTotIng->setText(QString::number(nodo_.intNumIngressi));
    LblTotOut->setText(QString::number(nodo_.intNumUscite));
    // The counts are also published in the shared archive and codec states, so they follow the
    // node on view.
    StatoArchivi(Stato()).intNumIngressi = nodo_.intNumIngressi;
    StatoCodec().intNumUscite = nodo_.intNumUscite;
}

// Both grids from the records in memory; the panels close, so no edit reaches a record no row shows.
void FrmSeriale::Riempi_Griglie()
{
    // Closed before the rows go, since an open panel works on one record by its index, and that
    // index may not exist in the new node.
    Picture4->Chiudi();
    Picture5->Chiudi();
    // Starting from zero rows leaves nothing behind from a previous node that had more records.
    // Row i then stands for record i, which the panels and Riga_Griglia rely on.
    GridIng->setRowCount(0);
    for (int i = 0; size_t(i) < nodo_.aZone.size(); ++i) Riga_Griglia(GridIng, i);
    GridOut->setRowCount(0);
    for (int i = 0; size_t(i) < nodo_.aUscite.size(); ++i) Riga_Griglia(GridOut, i);
    Adatta_GrigliaNodo(GridIng);
    Adatta_GrigliaNodo(GridOut);
    if (GridIng->rowCount() > 0) GridIng->setCurrentCell(0, 0);
    if (GridOut->rowCount() > 0) GridOut->setCurrentCell(0, 0);
}

// Writes record `i` into row `i` of its grid. An index outside the records, or some other grid, is
// ignored. `i` is tested for negative values before the cast, because size_t would turn -1 into a
// huge number.
void FrmSeriale::Riga_Griglia(QTableWidget* g, int i)
{
    if (g == GridIng && i >= 0 && size_t(i) < nodo_.aZone.size())
        Scrivi_RigaNodo(g, i, Riga_Zona(nodo_.aZone[size_t(i)], RegoleDorvo::Seriale, Numero_Settori(Stato())));
    else if (g == GridOut && i >= 0 && size_t(i) < nodo_.aUscite.size())
        Scrivi_RigaNodo(g, i, Riga_Uscita(nodo_.aUscite[size_t(i)], Numero_Settori(Stato())));
}

void FrmSeriale::Db_Tastiere()
{
    // Nothing of the previous keypad stays on the page.
    for (QRadioButton* o : {OptNoGong, OptNoEnt, OptNoAuto}) o->setChecked(true);
    LblVersK->clear();
    lngSettoriTastiera = 0;
    FraSettori->Imposta(0);
    // Assumed failed until the last step of the read is done: an exception at any point below
    // leaves the flag false.
    tastieraLetta_ = false;
    try {
        const auto t = Carica_TastieraDorvo(Impianto().strCodiceImp, Linea(), strTastieraSel.toInt());
        // A missing row is raised as an error, so it takes the same path as a failed query:
        // logged, defaults on view and the keypad marked as not read.
        if (!t)
            throw platform::PlatformError(platform::db::errors::kNoCurrentRecord,
                                          QStringLiteral("No Tastiere row for line %1 node %2").arg(Linea()).arg(strTastieraSel));
        (t->buzzer & 1 ? OptGong : OptNoGong)->setChecked(true);
        (t->buzzer & 2 ? OptEnt : OptNoEnt)->setChecked(true);
        (t->buzzer & 4 ? OptAuto : OptNoAuto)->setChecked(true);
        LblVersK->setText(t->versione);
        lngSettoriTastiera = t->settori;
        // The panel and lngSettoriTastiera are set to the same mask; Salva stores the variable,
        // not what the panel shows.
        FraSettori->Imposta(t->settori);
        tastieraLetta_ = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSeriale.Db_Tastiere"), e);
    }
    Esito_Caricamento(concLetto_ && tastieraLetta_);
}

// --- save

void FrmSeriale::Salva()
{
    const auto& s = Sessione();
    if (s.booOccupato) return;
    // Values that were not read from the database must not overwrite it. The flags are cleared
    // too, so a node change that led here goes on instead of holding the user on an unread node.
    if (!Verifica_DatiLetti()) {
        booModificatoTast = booModificatoConc = false;
        return;
    }
    // Busy and disabled for the whole write, so that no edit or second save changes the records
    // meanwhile. Both are undone before the result is examined, on success and on failure alike.
    Imposta_Occupato(true);
    setEnabled(false);
    SalvataggioDorvo dati;
    dati.linea = Linea();
    // Only a selected node is filled in. The two pointers refer to the lists in nodo_ itself, so
    // nodo_ must not be replaced until Salva_Dorvo returns.
    if (!strConcSel.isEmpty()) {
        dati.nodo = strConcSel.toInt();
        dati.aZone = &nodo_.aZone;
        dati.aUscite = &nodo_.aUscite;
    }
    if (!strTastieraSel.isEmpty()) {
        dati.tastiera = strTastieraSel.toInt();
        // The reverse of the tests in Db_Tastiere: 1 for OptGong, 2 for OptEnt, 4 for OptAuto.
        // OptAuto and OptGong together give 5.
        dati.buzzer = (OptAuto->isChecked() ? 4 : 0) + (OptEnt->isChecked() ? 2 : 0) + (OptGong->isChecked() ? 1 : 0);
        dati.settoriTastiera = lngSettoriTastiera;
    }
    const bool ok = Salva_Dorvo(Impianto().strCodiceImp, dati, QStringLiteral("FrmSeriale.CmdSalva_Click"));
    setEnabled(true);
    Imposta_Occupato(false);
    // The flags stay set here, so the edits are still pending and Resta_SulNodo keeps the node on
    // view.
    if (!ok) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(785));
        return;
    }
    MemOperazione_Impianto(74, 574, Impianto().strIdCliente, Impianto().strCodiceImpLog);
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(430));
    booModificatoTast = booModificatoConc = false;
}

// --- transfers

int FrmSeriale::Oggetto_Log() const
{
    const int tab = SSTab1->currentIndex();
    // The same dictionary numbers that title the two tabs; the configuration page has no object of
    // its own and gives 0.
    return tab == 1 ? 554 : tab == 2 ? 556 : 0;
}

int FrmSeriale::Pagina_Trasferimento() const { return SSTab1->currentIndex(); }

// Judged by the node label, which the click handlers set and clear together with strConcSel and
// strTastieraSel. If the two fell out of step, the progress bar would be sized for a different set
// of nodes than the transfer visits.
bool FrmSeriale::Tutti_INodi() const
{
    const int tab = SSTab1->currentIndex();
    return (tab == 1 && LblIndK->text().isEmpty()) || (tab == 2 && LblIndC->text().isEmpty());
}

// The bar's length has to match the ticks in the transfer loops: two for each keypad, five for
// each concentrator, plus two. Three keypads give 8 and two concentrators 12, while a single node
// gives 4 or 7. A tick added to or removed from those loops needs the same change here.
int FrmSeriale::Passi_Progress() const
{
    const size_t linea = size_t(qBound(0, Linea(), 4));
    switch (SSTab1->currentIndex()) {
    case 1: return Tutti_INodi() ? 2 * NodiDorvo(Stato()).aNumTast[linea] + 2 : 4;
    case 2: return Tutti_INodi() ? 5 * NodiDorvo(Stato()).aNumConc[linea] + 2 : 7;
    default: return 2;
    }
}

// The bar of a whole page is sized by the node lists: they are read again from the database before its first
// step. A failure is logged, and the transfer, which reads them again, fails on it.
void FrmSeriale::Inizio_Carico()
{
    if (Tutti_INodi()) CatturaNodiDb(Impianto().strCodiceImp);
    FinestraNodiDorvo::Inizio_Carico();
}

void FrmSeriale::Inizio_Scarico()
{
    if (Tutti_INodi()) CatturaNodiDb(Impianto().strCodiceImp);
    FinestraNodiDorvo::Inizio_Scarico();
}

namespace {

// The nodes a transfer of the page takes: the selected one, or every node of the line in the node lists.
std::vector<NodoLinea> Nodi_Trasferimento(const QString& codice, bool tastiere, int linea, const QString& selezionato,
                                          const NodoDorvo& caricato)
{
    std::vector<NodoLinea> nodi;
    if (!selezionato.isEmpty()) {
        // The record counts come from the node loaded in the window, so they are those of the last
        // database read.
        nodi.push_back({selezionato.toInt(), caricato.intNumIngressi, caricato.intNumUscite});
        return nodi;
    }
    return Nodi_LineaDorvo(codice, tastiere, linea);
}

// The window's codec context `c` addressed to node `n` of `linea`.
ContestoCodec Contesto_NodoSeriale(ContestoCodec c, int linea, const NodoLinea& n)
{
    c.strSeriale = QString::number(linea);
    c.intNodo = n.nodo;
    c.intNumIngressi = n.ingressi;
    c.intNumUscite = n.uscite;
    StatoCodec().intNodo = qint16(n.nodo);
    return c;
}

}  // namespace

// Uploads the page's nodes one after another: request, check of the decoded answer, then a pause
// before the next node of a whole line. The work runs inside Corsa's esegui, which gives this
// method its result.
bool FrmSeriale::Passi_CaricoNodi()
{
    const int tab = SSTab1->currentIndex(), linea = Linea();
    const QString riga = QString::number(linea);
    bool fallito = false;
    const PresentazioneSequenza p{[this](int) { Avanza_Progress(); }, [](const QString& t) { Scrivi_Messaggio(t); }};
    const Corsa k(Impianto().strCodiceImp, p, Passi_Progress(), fallito);
    return k.esegui(QStringLiteral("FrmSeriale.MnuCarica_Click"), [&] {
        const auto& s = Sessione();
        const bool tastiere = tab == 1;
        const bool uno = tastiere ? !strTastieraSel.isEmpty() : !strConcSel.isEmpty();
        const std::vector<NodoLinea> nodi =
            tab == 0 ? std::vector<NodoLinea>{} : Nodi_Trasferimento(Impianto().strCodiceImp, tastiere, linea, tastiere ? strTastieraSel : strConcSel, nodo_);
        // The configuration page, or a line without nodes of this kind: there is nothing to ask
        // the panel for, so the run is marked as failed with a text.
        if (nodi.empty()) {
            k.caption(T(223));
            k.fallisci();
        }
        for (const NodoLinea& n : nodi) {
            ContestoCodec c = Contesto_NodoSeriale(Contesto(), linea, n);
            if (tastiere) {
                k.caption(SSTab1->tabText(1) + QLatin1Char(' ') + (uno ? QString() : T(566) + QLatin1Char(' ')) + riga + NN(n.nodo - 16));
                const QByteArray r = k.richiedi_o_fallisci(QStringLiteral("UP_TASTIERA"), Byte1Seriale(linea), Byte1Seriale(n.nodo));
                k.tick();
                k.verifica(UpTastiere(c, r));
                k.tick();
                if (!uno) Attendi_Secondi(2);
                continue;
            }
            const double pausa = uno ? 1 : 2;
            const QString nodoTesto = riga + NN(n.nodo);
            const QByteArray indirizzo = Byte1Seriale(linea * 16 + n.nodo);  // for the node's three requests
            k.caption(T(35) + QLatin1Char(' ') + T(566) + QLatin1Char(' ') + riga + (uno ? NN(n.nodo) : QString::number(n.nodo)));
            QByteArray r = k.richiedi_o_fallisci(QStringLiteral("UP_NODO_IO"), indirizzo);
            // The single-node run makes up for this tick further down, after the zones are
            // decoded, so both kinds of run count five for each concentrator.
            if (!uno) k.tick();
            const RisultatoNodoIO io = UpNodoIO(c, r);
            k.verifica(io);
            // Set before UpIngressi and UpOutput, which decode with this context; the counts it
            // started with came from the database and may differ from the panel's.
            c.intNumIngressi = io.intNumIngressi;  // the zone and output records the node itself reports
            c.intNumUscite = io.intNumUscite;
            k.tick();
            Attendi_Secondi(pausa);
            const QString zoneTesto = uno ? T(267) + nodoTesto : T(82) + QLatin1Char(' ') + T(566) + nodoTesto;
            k.caption(zoneTesto);
            const EsitoTrasferimento zone = k.richiedi(QStringLiteral("UP_ZONEGLO"), indirizzo);
            k.tick();
            Attendi_Secondi(pausa);
            k.tick();
            k.caption(uno ? zoneTesto : T(87) + QLatin1Char(' ') + T(566) + nodoTesto);
            // Asked for even when the zone request failed; both results are examined afterwards.
            // Neither answer is decoded unless both requests succeeded, so a lost answer does not
            // leave one half updated from it.
            const EsitoTrasferimento uscite = k.richiedi(QStringLiteral("UP_USCITEDORVO"), indirizzo);
            if (!zone.fatto()) {
                k.caption(zoneTesto);
                k.fallisci();
            }
            if (!uscite.fatto()) k.fallisci();
            k.verifica(UpIngressi(c, zone.risposta()));
            if (uno) k.tick();
            k.verifica(UpOutput(c, uscite.risposta()));
            k.tick();
            if (!uno) Attendi_Secondi(2);
        }
        // The zone codes are a separate transfer, made once after all the nodes and only on the
        // concentrator page.
        if (!tastiere && Rileggi_CodiciZona()) {
            // The upload date is saved around the code transfer and put back after it, so the page
            // keeps the date of its own upload. `codici` comes back true when that transfer
            // failed.
            const QString stamp = s.strDataCarico;
            bool codici = false;
            Comunicatore().Carica_Codici_CESA(Contesto_Comunicatore(Contesto()), codici);
            if (codici) k.fallisci();
            Imposta_DataCarico(stamp);
        }
    });
}

// Downloads the page's nodes, then, for concentrators, the codes. The first refused block ends the
// whole run; `fallito`, which Corsa was given, is the result.
bool FrmSeriale::Passi_Scarico()
{
    const int tab = SSTab1->currentIndex(), linea = Linea();
    const QString riga = QString::number(linea);
    // The installation the download started for: the blocks' waits may see another one chosen.
    const QString codice = Impianto().strCodiceImp;
    bool fallito = false;
    const PresentazioneSequenza p{[this](int) { Avanza_Progress(); }, [](const QString& t) { Scrivi_Messaggio(t); }};
    const Corsa k(Impianto().strCodiceImp, p, Passi_Progress(), fallito);
    k.esegui(QStringLiteral("FrmSeriale.MnuScarica_Click"), [&] {
        const auto& s = Sessione();
        const bool tastiere = tab == 1;
        const bool uno = tastiere ? !strTastieraSel.isEmpty() : !strConcSel.isEmpty();
        const std::vector<NodoLinea> nodi =
            tab == 0 ? std::vector<NodoLinea>{} : Nodi_Trasferimento(Impianto().strCodiceImp, tastiere, linea, tastiere ? strTastieraSel : strConcSel, nodo_);
        if (nodi.empty()) {
            k.caption(T(223));
            k.fallisci();
        }
        // One of a central node's two blocks, to the node's address: false when the panel refused it.
        const auto blocco = [&](const QByteArray& indirizzo, const auto& dati, const QString& testo, const QString& comando) {
            k.payload(dati);
            k.tick();
            k.caption(testo);
            const EsitoTrasferimento esito = Scarica_Comando(codice, comando, s.strDatiScarico, 35, s.strDescrTrasf, indirizzo);
            Imposta_EsitoScarico(esito.testo());
            k.tick();
            if (!esito.fatto()) return false;
            if (!uno) Attendi_Secondi(2);
            return true;
        };
        bool rifiutato = false;
        for (const NodoLinea& n : nodi) {
            const ContestoCodec c = Contesto_NodoSeriale(Contesto(), linea, n);
            if (tastiere) {
                // The keypad's data is encoded into the payload before the command goes out; no
                // address is passed beside it, unlike the concentrator blocks.
                k.payload(DownTastiere(c));
                k.tick();
                k.caption(SSTab1->tabText(1) + riga + NN(n.nodo - 16));
                k.invia(QStringLiteral("DN_TASTIERA"));
                k.tick();
                if (!uno) Attendi_Secondi(2);
                continue;
            }
            const QByteArray indirizzo = Byte1Seriale(linea * 16 + n.nodo);  // for the node's two downloads
            // With two ticks from each block this makes the five that Passi_Progress allows for a
            // concentrator.
            k.tick();
            // The || stops at the first refusal: outputs are not sent after refused zones, and the
            // break leaves the remaining nodes untouched.
            if (!blocco(indirizzo, DownIngressi(c), T(82) + riga + NN(n.nodo), QStringLiteral("DN_ZONEGLO")) ||
                !blocco(indirizzo, DownOutput(c), T(87) + riga + NN(n.nodo), QStringLiteral("DN_USCITEDORVO"))) {
                rifiutato = true;
                break;
            }
        }
        // After a refusal nothing more goes to the panel: the report codes belong to the zones just refused.
        if (rifiutato) k.fallisci();
        // The codes go with the zones, so a keypad download ends here.
        if (tastiere) return;
        bool codici = false;
        Comunicatore().Scarica_Codici_CESA(Contesto_Comunicatore(Contesto()), codici);
        if (codici) k.fallisci();
    });
    return fallito;
}

// The base class finishes first, and nothing is read again unless the upload succeeded. With no
// node selected there is nothing on view to renew.
void FrmSeriale::Fine_Carico()
{
    FinestraNodiDorvo::Fine_Carico();
    if (!Carico_Riuscito_()) return;
    // The node of the page is read again from what the panel sent: its edits are gone with it; the other
    // page's node keeps its own, asked for on the way out.
    if (SSTab1->currentIndex() == 1 && !strTastieraSel.isEmpty()) {
        // Points the shared node back at the one on view before it is read again.
        StatoCodec().intNodo = qint16(strTastieraSel.toInt());
        Db_Tastiere();
        booModificatoTast = false;
    }
    if (SSTab1->currentIndex() == 2 && !strConcSel.isEmpty()) {
        StatoCodec().intNodo = qint16(strConcSel.toInt());
        Db_Concentratori();
        // Needed after Db_Concentratori because nodo_ has been replaced: the rows and panels still
        // show the old records.
        Riempi_Griglie();
        booModificatoConc = false;
    }
}

// --- printouts

void FrmSeriale::Stampa(bool tutta)
{
    const QString titolo = windowTitle(), pagina0 = SSTab1->tabText(0), pagina1 = SSTab1->tabText(1);
    const QString proprieta = FraProprieta->title();
    const int tab = SSTab1->currentIndex(), linea = Linea(), nodo = StatoCodec().intNodo;
    const ImpiantoScelto impianto = Impianto();
    const QString codice = impianto.strCodiceImp;
    registro::Esegui_Stampa(this, tutta ? QStringLiteral("FrmSeriale.MnuStampaPG_Click") : QStringLiteral("FrmSeriale.MnuStampaP_Click"), [=] {
        // The node sections print the current bus position: each node in turn, the window's own afterwards.
        const auto ripristina = qScopeGuard([nodo] { StatoCodec().intNodo = qint16(nodo); });
        stampe::Documento doc = stampe::Nuovo_Report(impianto, !tutta && tab != 0 ? proprieta : pagina0, titolo);
        stampe::Con_Impianto(doc, impianto, QStringLiteral("Conf_Seriale"), [&](stampe::Database& db) {
            const auto tastiera = [&](int n) {
                // Set before Nodo_IO, which gets no node argument and takes it from this shared
                // state.
                StatoCodec().intNodo = qint16(n);
                stampe::Nodo_IO(doc, db);
                stampe::StampaTitolo(doc, pagina1);
                Stampa_Tastiera(doc, codice, linea, n, Numero_Settori(Stato_Di(impianto)));
            };
            const auto concentratore = [&](int n) {
                StatoCodec().intNodo = qint16(n);
                stampe::Nodo_IO(doc, db);
                stampe::StampaTitolo(doc, Leggi_Dizionario(82));
                stampe::StampaIngressi(doc, db, Numero_Settori(Stato_Di(impianto)));
                stampe::StampaTitolo(doc, Leggi_Dizionario(87));
                stampe::StampaOutPut(doc, db, Numero_Settori(Stato_Di(impianto)));
            };
            // A single page prints the node that was current when the command was given, or the
            // line's settings on tab 0.
            if (!tutta) {
                if (tab == 0) stampe::Conf_Seriale(doc, db);
                else if (tab == 1) tastiera(nodo);
                else concentratore(nodo);
                return;
            }
            stampe::Conf_Seriale(doc, db);
            // The shared pointer keeps the installation's state alive while `elenco` refers into
            // it, even if another installation is chosen during the printout.
            const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
            if (!CatturaNodiDb(codice)) {  // logged; the page ends with the line's settings
                stampe::Stampa_SezioneIncompleta(doc);
                return;
            }
            const auto& elenco = NodiDorvo(*stato);
            // Clamped before it is used as an index, as a negative line would become a huge
            // size_t.
            const size_t l = size_t(qBound(0, linea, 3));
            // Keypads first, then concentrators, each under its own title. The count bounds the
            // loop, so only the filled entries of the node list are read.
            for (int k = 0; k < elenco.aNumTast[l]; ++k) {
                stampe::StampaTitolo(doc, proprieta);
                tastiera(elenco.aTastSer[l][size_t(k)]);
            }
            for (int k = 0; k < elenco.aNumConc[l]; ++k) {
                stampe::StampaTitolo(doc, proprieta);
                concentratore(elenco.aConcSer[l][size_t(k)]);
            }
        });
        return std::vector<platform::printer::PrintDocument>{std::move(doc)};
    });
}

void FrmSeriale::MnuStampaP_Click() { Stampa(false); }
void FrmSeriale::MnuStampaPG_Click() { Stampa(true); }
