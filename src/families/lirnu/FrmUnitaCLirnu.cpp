/*
 * Shows and edits the central unit of the selected installation on three tabs: zones, outputs and
 * options. Carica reads the database into the working copy `c_`, Mostra_Opzioni puts its options
 * on the buttons and Leggi_Opzioni brings them back, while the LPA boxes write into `c_` as they
 * are toggled. Modificato compares `c_` with the state kept at the last load or save.
 * Visual_PaginaLirnu redraws the tab on show, the transfer steps work on that same tab, and
 * Fine_Carico then loads everything again.
 */
#include "families/lirnu/FrmUnitaCLirnu.h"

#include "codecs/structure/lirnu/BuzzerLirnu.h"
#include "codecs/structure/lirnu/DescrizioniTuvio.h"
#include "codecs/structure/lirnu/IngressiLirnu.h"
#include "codecs/structure/lirnu/UsciteLirnu.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "shell/Attese.h"
#include "shell/Dizionario.h"
#include "shell/FrmMsgBox.h"
#include "shell/LogErrore.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmUnitaCLirnu);

namespace {

QString T(int n) { return Leggi_Dizionario(n).trimmed(); }

// Captions of `ChkLPA_0` to `ChkLPA_7`. The position is also the index given to Imposta_LPA and
// Box_LPA, so the order matters.
constexpr int kLpaTesti[] = {376, 352, 356, 355, 354, 270, 359, 464};

QLabel* etichetta(QWidget* padre, const char* nome, const QString& testo = {})
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// Needs a frame made by `cornice`, which gives it the layout used here. Radio buttons with the
// same parent exclude each other, so each frame holds one choice.
QRadioButton* opzione(QGroupBox* g, const QString& nome, int testo)
{
    auto* o = new QRadioButton(T(testo), g);
    o->setObjectName(nome);
    g->layout()->addWidget(o);
    return o;
}

QGroupBox* cornice(QWidget* padre, const char* nome, int testo)
{
    auto* g = new QGroupBox(T(testo), padre);
    g->setObjectName(QLatin1String(nome));
    new QVBoxLayout(g);
    return g;
}

QTableWidget* griglia(QWidget* padre, const char* nome, int colonne)
{
    auto* g = new QTableWidget(0, colonne, padre);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Row `r` must exist already, as `setItem` adds no rows. Cells beyond the grid's columns are
// dropped.
void riga(QTableWidget* g, int r, const QStringList& celle)
{
    for (int k = 0; k < celle.size() && k < g->columnCount(); ++k) {
        auto* cella = new QTableWidgetItem(celle[k]);
        if (k == 0) cella->setTextAlignment(Qt::AlignCenter);
        g->setItem(r, k, cella);
    }
}

}  // namespace

// Builds the widgets, hides what the model and firmware do not use, ties the options together and
// loads the data last, because Carica and Visual_PaginaLirnu work on widgets of all the tabs.
FrmUnitaCLirnu::FrmUnitaCLirnu()
    : FinestraProgrammazione(QStringLiteral("FrmUnitaCLirnu"))
{
    const auto& sel = Selezione();
    const bool tuvio = sel.strTipoCentrale == QLatin1String("Tuvio");
    const bool lirna = sel.strTipoCentrale == QLatin1String("Lirna");
    setWindowTitle(Leggi_Dizionario(100).toUpper());

    // Header: code, model, customer, firmware, transfer dates.
    auto* testata = new QGridLayout;
    testata->addWidget(etichetta(this, "Label1", T(96)), 0, 0);
    testata->addWidget(LblCodice, 0, 1);
    LblCodice->setText(sel.strCodiceImp);
    testata->addWidget(etichetta(this, "Label2", T(100)), 0, 2);
    testata->addWidget(LblCentrale = etichetta(this, "LblCentrale", sel.strTipoCentrale), 0, 3);
    testata->addWidget(etichetta(this, "Label3", T(94)), 1, 0);
    testata->addWidget(LblNome = etichetta(this, "LblNome", sel.strNomeCliente), 1, 1);
    testata->addWidget(Label10 = etichetta(this, "Label10", T(5)), 1, 2);
    testata->addWidget(lblVers = etichetta(this, "lblVers"), 1, 3);
    testata->addWidget(etichetta(this, "Label17", T(180)), 2, 0);
    testata->addWidget(LblUCD, 2, 1);
    testata->addWidget(etichetta(this, "Label18", T(181)), 2, 2);
    testata->addWidget(LblUSD, 2, 3);
    Contenuto()->addLayout(testata);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Contenuto()->addWidget(SSTab1, 1);

    // Zones.
    auto* zone = new QWidget(SSTab1);
    auto* lz = new QVBoxLayout(zone);
    GridIng = griglia(zone, "GridIng", 5);
    GridIng->setHorizontalHeaderLabels({T(36), T(269), T(567), T(24), T(327)});
    lz->addWidget(GridIng, 1);
    frmTipol = cornice(zone, "frmTipol", 966);
    const int kTipol[] = {522, 967, 968};
    for (int k = 0; k < 3; ++k) optTipol[size_t(k)] = opzione(frmTipol, QStringLiteral("optTipol_%1").arg(k), kTipol[k]);
    // The connection type shows for `Lirna` alone; for the other models the buttons stay hidden,
    // yet Leggi_Opzioni still reads them.
    frmTipol->setVisible(lirna);
    lz->addWidget(frmTipol);
    SSTab1->addTab(zone, T(186));

    // Outputs and the LPA boxes.
    auto* uscite = new QWidget(SSTab1);
    auto* lu = new QVBoxLayout(uscite);
    GridOut = griglia(uscite, "GridOut", 4);
    Imposta_GrigliaOutLirnu(GridOut);
    lu->addWidget(GridOut, 1);
    FraLPA = new QGroupBox(uscite);
    FraLPA->setObjectName(QStringLiteral("FraLPA"));
    auto* llpa = new QHBoxLayout(FraLPA);
    for (int k = 0; k < 8; ++k) {
        auto* b = new QCheckBox(T(kLpaTesti[k]), FraLPA);
        b->setObjectName(QStringLiteral("ChkLPA_%1").arg(k));
        llpa->addWidget(b);
        ChkLPA[size_t(k)] = b;
        // The boxes write straight into `c_`, except while Riempi_GrigliaOutLirnu is setting them
        // from it.
        connect(b, &QCheckBox::toggled, this, [this, k](bool on) {
            if (!riempimento_) Imposta_LPA(c_, k, on);
        });
    }
    ChkLPA[7]->setVisible(tuvio);
    lu->addWidget(FraLPA);
    SSTab1->addTab(uscite, T(187));

    // Options.
    auto* opzioni = new QWidget(SSTab1);
    auto* lo = new QGridLayout(opzioni);
    FraBuzzer = cornice(opzioni, "FraBuzzer", tuvio ? 452 : 311);
    OptBuzzer1 = opzione(FraBuzzer, "OptBuzzer1", 312);
    OptBuzzer2 = opzione(FraBuzzer, "OptBuzzer2", 313);
    FraMask = cornice(opzioni, "FraMask", 316);
    OptMasking1 = opzione(FraMask, "OptMasking1", 317);
    OptMasking2 = opzione(FraMask, "OptMasking2", 318);
    FraTipDK = cornice(opzioni, "FraTipDK", 796);
    OptTipDk1 = opzione(FraTipDK, "OptTipDk1", 306);
    OptTipDk2 = opzione(FraTipDK, "OptTipDk2", 307);
    FraBlocco = cornice(opzioni, "FraBlocco", 932);
    OptBlocco1 = opzione(FraBlocco, "OptBlocco1", 317);
    OptBlocco2 = opzione(FraBlocco, "OptBlocco2", 318);
    FraEsclusione = cornice(opzioni, "FraEsclusione", 254);
    OptEsclusione1 = opzione(FraEsclusione, "OptEsclusione1", 317);
    OptEsclusione2 = opzione(FraEsclusione, "OptEsclusione2", 318);
    FraActive = cornice(opzioni, "FraActive", 118);
    const int kActive[] = {609, 932, 254};
    for (int k = 0; k < 3; ++k) OptActive[size_t(k)] = opzione(FraActive, QStringLiteral("OptActive_%1").arg(k), kActive[k]);
    FraAbilBuzzer = cornice(opzioni, "FraAbilBuzzer", 311);
    OptAbilBuzzer1 = opzione(FraAbilBuzzer, "OptAbilBuzzer1", 317);
    OptAbilBuzzer2 = opzione(FraAbilBuzzer, "OptAbilBuzzer2", 318);
    FraProgOrario = cornice(opzioni, "FraProgOrario", 629);
    OptProgOrario1 = opzione(FraProgOrario, "OptProgOrario1", 317);
    OptProgOrario2 = opzione(FraProgOrario, "OptProgOrario2", 318);
    SSTab1->addTab(opzioni, tuvio ? T(963) + QLatin1Char(' ') + T(784) : T(189));

    // Which frames the model and the firmware show.
    Leggi_VersioneLirnu(sel.strCodiceImp);
    const bool v12 = StatoArchivi().intVersione12 == 1;
    OptMasking1->setVisible(!lirna);
    OptMasking2->setVisible(!lirna);
    // A `Tuvio` with the flag set shows six frames: FraBuzzer, FraMask, FraTipDK, FraActive,
    // FraAbilBuzzer and FraProgOrario. Without the flag, FraBlocco and FraEsclusione take the
    // place of FraMask, FraActive and FraAbilBuzzer, which makes five. Other models show the first
    // three.
    FraMask->setVisible(!tuvio || v12);
    FraActive->setVisible(tuvio && v12);
    FraAbilBuzzer->setVisible(tuvio && v12);
    FraBlocco->setVisible(tuvio && !v12);
    FraEsclusione->setVisible(tuvio && !v12);
    FraProgOrario->setVisible(tuvio);
    // The frames the model shows, side by side without gaps.
    int n = 0;
    for (QGroupBox* g : {FraBuzzer, FraMask, FraTipDK, FraBlocco, FraEsclusione, FraActive, FraAbilBuzzer, FraProgOrario}) {
        // `isHidden` tells what was hidden on purpose. `isVisible` would be false for all the
        // frames here, because the window itself is not on show yet.
        if (g->isHidden()) continue;
        // Next free cell in rows of three: the fifth frame has n = 4 and goes to row 1, column 1.
        lo->addWidget(g, n / 3, n % 3, Qt::AlignTop);
        ++n;
    }
    lo->setRowStretch(3, 1);

    // The reactions that tie the options together; selecting from code runs them as a click does.
    connect(OptAbilBuzzer1, &QRadioButton::toggled, this, [this](bool on) { FraBuzzer->setEnabled(on); });
    // Runs in both directions: a change of Blocco puts Esclusione back on its second button, and
    // the pair can be chosen only while OptBlocco1 is on.
    connect(OptBlocco1, &QRadioButton::toggled, this, [this](bool on) {
        OptEsclusione2->setChecked(true);
        OptEsclusione1->setEnabled(on);
        OptEsclusione2->setEnabled(on);
    });

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    CmdSalva = new QPushButton(T(74), this);
    CmdSalva->setObjectName(QStringLiteral("CmdSalva"));
    CmdEsci = new QPushButton(T(61), this);
    CmdEsci->setObjectName(QStringLiteral("CmdEsci"));
    pulsanti->addWidget(CmdSalva);
    pulsanti->addWidget(CmdEsci);
    Contenuto()->addLayout(pulsanti);
    CmdSalva->setEnabled(objParamOper().intLivello < 4);
    connect(CmdSalva, &QPushButton::clicked, this, [this] { CmdSalva_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    // Connected after the tabs are in place, because QTabWidget emits this signal when the first
    // tab is added, and `c_` is not loaded at that point. Page numbers start at 1, tab indexes at
    // 0.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        intPagina() = qint16(tab + 1);
        Visual_PaginaLirnu();
    });

    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    PMessaggi->setText(Leggi_Dizionario(144));
    Carica();
    Visual_PaginaLirnu();
}

// Replaces the working copy, unsaved edits included, and takes the new reference state for
// Modificato from it.
void FrmUnitaCLirnu::Carica()
{
    const auto& sel = Selezione();
    DB_CentLirnu(c_, sel.strCodiceImp, sel.strTipoCentrale, StatoArchivi().intVersioneNota, StatoArchivi().intVersione12);
    // Without a loaded record there is nothing to write back, so Save stays off whatever the
    // operator's level.
    CmdSalva->setEnabled(c_.caricato && objParamOper().intLivello < 4);
    Label10->setVisible(c_.versioneVisibile);
    lblVers->setVisible(c_.versioneVisibile);
    lblVers->setText(c_.versione);
    Mostra_Opzioni();
    caricate_ = c_.opzioni;
    lpaCaricato_ = c_.intProgLPA;
}

// Selects the wanted button instead of clearing the other, since an exclusive group does not let
// its checked button be cleared. Blocco has to come before Esclusione: its reaction selects
// OptEsclusione2 and would otherwise overwrite the loaded choice.
void FrmUnitaCLirnu::Mostra_Opzioni()
{
    const auto& o = c_.opzioni;
    (o.buzzer1 ? OptBuzzer1 : OptBuzzer2)->setChecked(true);
    (o.masking1 ? OptMasking1 : OptMasking2)->setChecked(true);
    if (c_.tuvio()) {
        (o.blocco1 ? OptBlocco1 : OptBlocco2)->setChecked(true);
        // A Blocco already selected runs no reaction: the Esclusione buttons still follow it.
        OptEsclusione1->setEnabled(o.blocco1);
        OptEsclusione2->setEnabled(o.blocco1);
        (o.esclusione1 ? OptEsclusione1 : OptEsclusione2)->setChecked(true);
        // Clamped to the three buttons: a stored 5 selects the last one, a -1 the first.
        OptActive[size_t(qBound(0, o.active, 2))]->setChecked(true);
        (o.progOrario1 ? OptProgOrario1 : OptProgOrario2)->setChecked(true);
        (o.abilBuzzer1 ? OptAbilBuzzer1 : OptAbilBuzzer2)->setChecked(true);
        // Set by hand because the reaction does not run when the button above was already in the
        // wanted state.
        FraBuzzer->setEnabled(o.abilBuzzer1);
    }
    (o.tipoDk1 ? OptTipDk1 : OptTipDk2)->setChecked(true);
    optTipol[size_t(qBound(0, o.tipoCollegamento, 2))]->setChecked(true);
}

// The options of `Tuvio` are read for that model alone. Elsewhere they keep their loaded values
// and do not count as changed.
void FrmUnitaCLirnu::Leggi_Opzioni()
{
    auto& o = c_.opzioni;
    o.buzzer1 = OptBuzzer1->isChecked();
    o.masking1 = OptMasking1->isChecked();
    o.tipoDk1 = OptTipDk1->isChecked();
    if (c_.tuvio()) {
        o.blocco1 = OptBlocco1->isChecked();
        o.esclusione1 = OptEsclusione1->isChecked();
        o.active = OptActive[2]->isChecked() ? 2 : OptActive[1]->isChecked() ? 1 : 0;
        o.progOrario1 = OptProgOrario1->isChecked();
        o.abilBuzzer1 = OptAbilBuzzer1->isChecked();
    }
    o.tipoCollegamento = optTipol[1]->isChecked() ? 1 : optTipol[2]->isChecked() ? 2 : 0;
}

// With three tabs, page 5 becomes tab 2 and page 0 becomes tab 0.
void FrmUnitaCLirnu::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    // A page number brought from another window may name a tab this one has not.
    const int tab = qBound(0, intPagina() - 1, SSTab1->count() - 1);
    // A change of tab fires `currentChanged`, which stores the page number. With the right tab
    // already on show no signal comes, so the number is written here.
    if (tab != SSTab1->currentIndex())
        SSTab1->setCurrentIndex(tab);
    else
        intPagina() = qint16(tab + 1);
    Visual_PaginaLirnu();
}

// The entries of this window's own pages switch the tab without a question, as the window stays
// open. The others may lead away, so changed data are asked about first.
void FrmUnitaCLirnu::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (matrice == QLatin1String("MnuProgCentrale") && indice >= 1 && indice <= SSTab1->count()) {
        if (SSTab1->currentIndex() != indice - 1) SSTab1->setCurrentIndex(indice - 1);
        return;
    }
    if (Modificato()) {
        const int r = Mostra_MsgBox(2, T(100), Leggi_Dizionario(1054).trimmed());
        // The box returns -1 when the operator agrees to go on; after another answer the window
        // stays and keeps its changes.
        if (r != -1) return;
    }
    FinestraProgrammazione::MenuImpianto_Click(matrice, indice);
}

// Ticks the tab's menu entry, shows its two transfer dates and refills its grid. The options tab
// has no grid; Mostra_Opzioni sets its buttons.
void FrmUnitaCLirnu::Visual_PaginaLirnu()
{
    for (int i = 1; i <= 3; ++i)
        if (QAction* v = Voce(this, QStringLiteral("MnuProgCentrale_%1").arg(i))) {
            v->setCheckable(true);
            v->setChecked(i == SSTab1->currentIndex() + 1);
        }
    // Upload and download date columns, one pair for each tab. Column names cannot be bound as
    // parameters, so they go into the SQL text from this fixed table, while the installation code
    // is bound.
    static const char* const kColonne[][2] = {{"UpZone", "DownZone"}, {"UpUscite", "DownUscite"}, {"UpCentrale", "DownCentrale"}};
    const int tab = qBound(0, SSTab1->currentIndex(), 2);
    try {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        auto rs = db.openRecordset(QStringLiteral("SELECT %1, %2 FROM Impianti WHERE CodiceImp = ?")
                                       .arg(QLatin1String(kColonne[tab][0]), QLatin1String(kColonne[tab][1])),
                                   {Selezione().strCodiceImp.toLongLong()});
        if (!rs.eof()) {
            const auto data = [&](const char* col) {
                const QVariant v = rs.field(QLatin1String(col));
                return v.isNull() || v.toString().isEmpty() ? QString() : Testo_Etichetta_Data(v.toDateTime());
            };
            LblUCD->setText(data(kColonne[tab][0]));
            LblUSD->setText(data(kColonne[tab][1]));
        }
    } catch (const std::exception& e) {
        // A failed read costs the dates alone; the grid is still filled below.
        Scrivi_LogErrore(QStringLiteral("FrmUnitaCLirnu.Vis_Date"), e);
    }
    if (tab == 0) {
        if (Selezione().strTipoCentrale == QLatin1String("Lirna"))
            if (const auto t = Leggi_TipoCollegamento(Selezione().strCodiceImp)) {
                // The stored type goes to the button and to `c_` together, so that the two agree.
                // When no value comes back, both stay as they are.
                optTipol[size_t(*t)]->setChecked(true);
                c_.opzioni.tipoCollegamento = *t;
            }
        Riempi_GrigliaIngLirnu();
    } else if (tab == 1) {
        Riempi_GrigliaOutLirnu();
    }
}

// Shows 4 zones for `Lirna` and 8 for the other models, or fewer when `aZone` is shorter.
void FrmUnitaCLirnu::Riempi_GrigliaIngLirnu()
{
    const int n = Selezione().strTipoCentrale == QLatin1String("Lirna") ? 4 : 8;
    GridIng->setRowCount(0);
    for (int i = 0; i < n && size_t(i) < c_.aZone.size(); ++i) {
        GridIng->insertRow(i);
        riga(GridIng, i, Riga_ZonaLirnu(c_.aZone[size_t(i)], c_.variante, false));
    }
    if (GridIng->rowCount() > 0) GridIng->selectRow(0);
}

void FrmUnitaCLirnu::Riempi_GrigliaOutLirnu()
{
    GridOut->setRowCount(0);
    for (int i = 0; i < c_.intNumUscCentrale && size_t(i) < c_.aUscite.size(); ++i) {
        const UscitaRec& u = c_.aUscite[size_t(i)];
        GridOut->insertRow(i);
        riga(GridOut, i, {u.Num_Uscita, Testo_TipoUscita(u, true), u.Descrizione.trimmed(), Testo_AttributiUscitaLirnu(u)});
    }
    // Without this flag, a box changed here would fire its `toggled` handler and write into `c_`
    // while `c_` is being shown.
    riempimento_ = true;
    for (int k = 0; k < 8; ++k) ChkLPA[size_t(k)]->setChecked(Box_LPA(c_, k));
    riempimento_ = false;
}

// More than a test: it first copies the buttons into `c_.opzioni`, because the radio buttons do
// not write there themselves. Without a loaded record it reports no change, so leaving raises no
// question.
bool FrmUnitaCLirnu::Modificato()
{
    if (!c_.caricato) return false;
    Leggi_Opzioni();
    const auto& a = c_.opzioni;
    const auto& b = caricate_;
    return c_.intProgLPA != lpaCaricato_ || a.buzzer1 != b.buzzer1 || a.masking1 != b.masking1 || a.tipoDk1 != b.tipoDk1 ||
           a.blocco1 != b.blocco1 || a.esclusione1 != b.esclusione1 || a.active != b.active ||
           a.progOrario1 != b.progOrario1 || a.abilBuzzer1 != b.abilBuzzer1 || a.tipoCollegamento != b.tipoCollegamento;
}

void FrmUnitaCLirnu::CmdSalva_Click()
{
    if (objParamOper().intLivello >= 4 || !c_.caricato || Sessione().booOccupato) return;
    Sessione().booOccupato = true;
    setEnabled(false);
    // Has to come before the save, which is given `c_` and not the buttons.
    Leggi_Opzioni();
    QString errore;
    const bool ok = Salva_CentraleLirnu(c_, Selezione().strCodiceImp, Selezione().strIdCliente, &errore);
    setEnabled(true);
    Sessione().booOccupato = false;
    if (!ok) {
        Mostra_MsgBox(1, T(862), errore);
        return;
    }
    // Reached after a success only. After a failure the old reference stays, so Modificato still
    // reports the edits and leaving still asks.
    caricate_ = c_.opzioni;
    lpaCaricato_ = c_.intProgLPA;
    if (SSTab1->currentIndex() == 1) Riempi_GrigliaOutLirnu();
    Suona_Beep(0);
    PMessaggi->setText(Leggi_Dizionario(430));
}

void FrmUnitaCLirnu::CmdEsci_Click()
{
    if (Modificato() && Mostra_MsgBox(2, T(100), Leggi_Dizionario(1054).trimmed()) != -1) return;
    Cambia_Form(this, QStringLiteral("FrmAnImpianto"));
}

// --- transfers of the page on show

namespace {

constexpr int kSecondi = 35;

// The board address is set to `0` in a local copy of the current context, which the parsers and
// builders below receive.
ContestoCodec Contesto_Centrale()
{
    ContestoCodec c = Contesto_Corrente();
    c.strIndirizzoScheda = QStringLiteral("0");
    return c;
}

// One upload request and its parser; true when it failed (strDescrTrasf names the step).
bool Carica_Blocco(const char* comando, RisultatoCarico (*parser)(const ContestoCodec&, const QByteArray&),
                   bool senzaTesta, const QString& descrizione)
{
    auto& s = Sessione();
    s.strParComando1 = QByteArray(1, '\0');
    s.strDescrTrasf = descrizione;
    const QByteArray risposta = Carica_Comando(Selezione().strCodiceImp, QLatin1String(comando), kSecondi, descrizione);
    s.strRispCarico = risposta;
    if (!Carico_Riuscito(risposta)) return true;
    // With `senzaTesta` the first byte of the answer is dropped before parsing. The zone and
    // output requests ask for this, the buzzer request does not.
    const RisultatoCarico r = parser(Contesto_Centrale(), senzaTesta ? risposta.mid(1) : risposta);
    if (!r.ok) return true;
    // A block without a date leaves the one found by an earlier block of the same upload.
    if (!r.strDataCarico.isEmpty()) s.strDataCarico = r.strDataCarico;
    return false;
}

// Returns true on failure, like Carica_Blocco. The data are built before the command goes out, so
// a failing builder sends nothing.
bool Scarica_Blocco(const char* comando, RisultatoScarico (*builder)(const ContestoCodec&), const QString& descrizione)
{
    auto& s = Sessione();
    s.strParComando1 = QByteArray(1, '\0');
    s.strDescrTrasf = descrizione;
    const RisultatoScarico dati = builder(Contesto_Centrale());
    if (!dati.ok) return true;
    s.strDatiScarico = dati.dati;
    s.strEsitoScarico = Scarica_Comando(Selezione().strCodiceImp, QLatin1String(comando), s.strDatiScarico, kSecondi,
                                        descrizione);
    // Success is exactly this answer; an empty or longer one counts as failed.
    return s.strEsitoScarico != QByteArrayLiteral("OK_MATE");
}

}  // namespace

int FrmUnitaCLirnu::Oggetto_Log() const
{
    // Dictionary numbers of the tabs in order. For `Tuvio` the third caption is put together from
    // two other texts, but the log still gets 189.
    static const int kOggetti[] = {186, 187, 189};
    return kOggetti[qBound(0, SSTab1->currentIndex(), 2)];
}

int FrmUnitaCLirnu::Pagina_Trasferimento() const { return qBound(0, SSTab1->currentIndex(), 2); }

// Uploads the blocks of the tab on show and returns true at the first failure. The zones of a
// `Tuvio` take two requests; when the second fails, the answer to the first has already been
// parsed.
bool FrmUnitaCLirnu::Passi_Carico()
{
    const QString descrizione = SSTab1->tabText(SSTab1->currentIndex());
    // Emptied first, so that a date left by an earlier transfer is not taken for this one's.
    Sessione().strDataCarico.clear();
    switch (Pagina_Trasferimento()) {
    case 0:
        if (Carica_Blocco("UP_ZONEGLO", UpIngrLirnu, true, descrizione)) return true;
        if (c_.tuvio() && Carica_Blocco("UP_ZONEDESC", UpIngrDescLirnu, true, descrizione)) return true;
        return false;
    case 1: return Carica_Blocco("UP_USCITEDORVO", UpOutLirnu, true, descrizione);
    default: return Carica_Blocco("UP_BUZZER", UpBuzzer, false, descrizione);
    }
}

// Sends the blocks of the tab on show, with true for failure again. The builders receive the
// context and not `c_`, so edits still held in the window are not passed to them.
bool FrmUnitaCLirnu::Passi_Scarico()
{
    const QString descrizione = SSTab1->tabText(SSTab1->currentIndex());
    switch (Pagina_Trasferimento()) {
    case 0:
        if (Scarica_Blocco("DN_ZONEGLO", DownIngrLirnu, descrizione)) return true;
        // For models other than `Tuvio` this ends at false, a success after one block.
        return c_.tuvio() && Scarica_Blocco("DN_ZONEDESC", DownIngrDescLirnu, descrizione);
    case 1: return Scarica_Blocco("DN_USCITEDORVO", DownOutLirnu, descrizione);
    default: return Scarica_Blocco("DN_BUZZER", DownBuzzer, descrizione);
    }
}

// After an upload, successful or not, the page shows what the database now holds.
void FrmUnitaCLirnu::Fine_Carico()
{
    // Carica must come first, because the page is drawn from `c_`. It also renews the reference
    // state, so the uploaded values do not count as unsaved changes.
    Carica();
    Visual_PaginaLirnu();
}
