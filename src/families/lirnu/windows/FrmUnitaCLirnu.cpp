/*
 * Builds a three-tab window for zones, outputs and options, and moves its data between the
 * database, the widgets, the printer and the panel transfers. Carica reads the programming into c_
 * and copies it to caricato_, and Modificato later compares against that copy. The panels and the
 * LPA boxes work on c_ directly, while the options live in the radio buttons until Leggi_Opzioni
 * collects them. Salva writes c_ out and renews the copy. The current tab index selects the date
 * columns, the printed section, the log caption and the transfer steps, so the tab order must stay
 * 0 zones, 1 outputs, 2 options.
 */
#include "families/lirnu/windows/FrmUnitaCLirnu.h"

#include "codecs/StatoCodec.h"
#include "families/lirnu/SequenzeLirnu.h"
#include "families/lirnu/reports/StampeLirnu.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/lirnu/codecs/BuzzerLirnu.h"
#include "families/lirnu/codecs/DescrizioniTuvio.h"
#include "families/lirnu/codecs/IngressiLirnu.h"
#include "families/lirnu/codecs/UsciteLirnu.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "registry/Selezione.h"
#include "shell/FrmMsgBox.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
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

using testo_dizionario::T;

// Dictionary numbers of the eight box captions. The position is also the index k passed to
// Imposta_LPA and Box_LPA, so reordering the captions would tie them to other settings.
constexpr int kLpaTesti[] = {376, 352, 356, 355, 354, 270, 359, 464};
// One row per tab, in tab order: the upload column first, the download column second. Passi_Carico
// also takes the zone upload column from here when it saves and restores the stamp.
const char* const kColonneDateUnitaC[][2] = {{"UpZone", "DownZone"}, {"UpUscite", "DownUscite"}, {"UpCentrale", "DownCentrale"}};

QLabel* etichettaUnitaC(QWidget* padre, const char* nome, const QString& testo = {})
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// The button goes into the layout of its group, which must already exist, so g has to come from
// cornice. Having the group as parent also makes the buttons of one frame exclude each other.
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
    // The layout installs itself on the group box; without it g->layout() would be null in
    // opzione.
    new QVBoxLayout(g);
    return g;
}

}  // namespace

FrmUnitaCLirnu::FrmUnitaCLirnu()
    : FinestraLirnu(QStringLiteral("FrmUnitaCLirnu"), Leggi_Dizionario(100).toUpper())
{
    Imposta_ControlliSessione({.menuTrasferimento = true, .telefono = true});
    const auto& sel = Impianto();
    const bool tuvio = sel.strTipoCentrale == QLatin1String("Tuvio");
    const bool lirna = sel.strTipoCentrale == QLatin1String("Lirna");
    Imposta_LineaBus(QStringLiteral("0"));
    Leggi_VersioneLirnu(sel.strCodiceImp);
    // Filled right after the version is read and before the panels are built, because both panels
    // take ambito_ in their constructors.
    ambito_ = {Variante_Lirnu(sel.strTipoCentrale, StatoArchivi(Stato()).intVersioneNota), StatoArchivi(Stato()).intVersioneNota,
               StatoArchivi(Stato()).intVersione12, false};

    // Header: code, model, customer, date and clock, transfer dates, firmware.
    QGridLayout* testata = Crea_Testata("Label19", "Label21", "Label17", "Label18");
    testata->addWidget(Label10 = etichettaUnitaC(this, "Label10", T(5)), 3, 0);
    testata->addWidget(lblVers = etichettaUnitaC(this, "lblVers"), 3, 1);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Contenuto()->addWidget(SSTab1, 1);

    // Zones.
    auto* zone = new QWidget(SSTab1);
    auto* hz = new QHBoxLayout(zone);
    auto* lz = new QVBoxLayout;
    hz->addLayout(lz, 3);
    GridIng = Crea_GrigliaLirnu(zone, "GridIng", 5);
    GridIng->setHorizontalHeaderLabels({T(36), T(269), T(567), T(24), T(327)});
    Larghezze_GrigliaLirnu(GridIng, {50, 120, 70, 130, 180});
    GridIng->installEventFilter(this);
    lz->addWidget(GridIng, 1);
    Picture5 = new PannelloZonaLirnu(zone, {"Picture5", "Label5", "Label33", "Label35"}, ambito_);
    hz->addWidget(Picture5, 2);
    frmTipol = cornice(zone, "frmTipol", 966);
    const int kTipol[] = {522, 967, 968};
    for (int k = 0; k < 3; ++k) optTipol[size_t(k)] = opzione(frmTipol, QStringLiteral("optTipol_%1").arg(k), kTipol[k]);
    // Only hidden, not left out: on the other models Mostra_Opzioni and Leggi_Opzioni still set
    // and read these buttons, so the stored connection type passes through a save unchanged.
    frmTipol->setVisible(lirna);
    lz->addWidget(frmTipol);
    SSTab1->addTab(zone, T(186));

    // Outputs and the LPA boxes.
    auto* uscite = new QWidget(SSTab1);
    auto* hu = new QHBoxLayout(uscite);
    auto* lu = new QVBoxLayout;
    hu->addLayout(lu, 3);
    GridOut = Crea_GrigliaLirnu(uscite, "GridOut", 4);
    Imposta_GrigliaOutLirnu(GridOut);
    Larghezze_GrigliaLirnu(GridOut, {0, 0, 0, 0});
    GridOut->installEventFilter(this);
    lu->addWidget(GridOut, 1);
    Picture4 = new PannelloUscitaLirnu(uscite, {"Picture4", "Label4", "Label6", "Label8"}, ambito_);
    hu->addWidget(Picture4, 2);
    FraLPA = new QGroupBox(T(199) + QLatin1Char(' ') + T(382), uscite);
    FraLPA->setObjectName(QStringLiteral("FraLPA"));
    auto* llpa = new QHBoxLayout(FraLPA);
    for (int k = 0; k < 8; ++k) {
        auto* b = new QCheckBox(T(kLpaTesti[k]), FraLPA);
        b->setObjectName(QStringLiteral("ChkLPA_%1").arg(k));
        llpa->addWidget(b);
        ChkLPA[size_t(k)] = b;
        connect(b, &QCheckBox::toggled, this, [this, k](bool on) {
            // Riempi_GrigliaOutLirnu also fires this signal when it ticks the boxes from c_; the
            // flag keeps that filling from being written back as if it were an edit.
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
    SSTab1->addTab(opzioni, T(189));

    // Which frames the model and the firmware show.
    const bool v12 = StatoArchivi(Stato()).intVersione12 == 1;
    OptMasking1->setVisible(!lirna);
    OptMasking2->setVisible(!lirna);
    // A Tuvio with intVersione12 at 1 shows FraMask, FraActive and FraAbilBuzzer in place of
    // FraBlocco and FraEsclusione. The other models show just FraBuzzer, FraMask and FraTipDK.
    FraMask->setVisible(!tuvio || v12);
    FraActive->setVisible(tuvio && v12);
    FraAbilBuzzer->setVisible(tuvio && v12);
    FraBlocco->setVisible(tuvio && !v12);
    FraEsclusione->setVisible(tuvio && !v12);
    FraProgOrario->setVisible(tuvio);
    // The frames the model shows, side by side without gaps.
    int n = 0;
    for (QGroupBox* g : {FraBuzzer, FraMask, FraTipDK, FraBlocco, FraEsclusione, FraActive, FraAbilBuzzer, FraProgOrario}) {
        // The window is not on screen yet, so isVisible would be false for every frame; isHidden
        // reports only those switched off above.
        if (g->isHidden()) continue;
        // n counts the placed frames, three to a row: the fifth has n = 4 and lands in row 1,
        // column 1. A Tuvio shows five or six frames, so at most rows 0 and 1 are used.
        lo->addWidget(g, n / 3, n % 3, Qt::AlignTop);
        ++n;
    }
    // Row 3 stays empty and takes the spare height, which keeps the frames at the top.
    lo->setRowStretch(3, 1);

    // The reactions that tie the options together; selecting from code runs them as a click does.
    connect(OptAbilBuzzer1, &QRadioButton::toggled, this, [this](bool on) { FraBuzzer->setEnabled(on); });
    // Any change of Blocco first falls back to OptEsclusione2, then leaves the Esclusione pair
    // usable only while OptBlocco1 is on. Code that sets both must therefore set Blocco first, or
    // its Esclusione choice is overwritten.
    connect(OptBlocco1, &QRadioButton::toggled, this, [this](bool on) {
        OptEsclusione2->setChecked(true);
        OptEsclusione1->setEnabled(on);
        OptEsclusione2->setEnabled(on);
    });

    // The edit panels: a row click opens the panel on it, a double click closes it.
    connect(GridIng, &QTableWidget::cellClicked, this, [this](int r) {
        if (Picture5->Apri(&c_.aZone, GridIng, r, r)) PMessaggi->setText(Leggi_Dizionario(592));
    });
    connect(GridIng, &QTableWidget::cellDoubleClicked, this, [this] { Picture5->hide(); });
    connect(GridOut, &QTableWidget::cellClicked, this, [this](int r) {
        if (Picture4->Apri(&c_.aUscite, GridOut, r, r)) PMessaggi->setText(Leggi_Dizionario(592));
    });
    connect(GridOut, &QTableWidget::cellDoubleClicked, this, [this] { Picture4->hide(); });
    // Typing on a row goes through the same signal as a click, so both open the panel in one way.
    // The name field is returned only if the panel did open; otherwise there is no editor to
    // receive the keys.
    Digitazione_Editor(GridIng, [this](int r) -> QWidget* {
        emit GridIng->cellClicked(r, 0);
        return Picture5->isVisible() ? Picture5->TxtNomeIng : nullptr;
    });

    // Connected only after the tabs are added: adding the first one already emits currentChanged,
    // which would run Visual_PaginaLirnu before c_ is loaded.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        // Pages count from 1 here and in the menu, tabs from 0.
        intPagina() = qint16(tab + 1);
        Visual_PaginaLirnu();
    });

    Imposta_Menu();
    // Carica must come first, since the page is filled from c_. The page is then shown by an
    // explicit call, because tab 0 is already current and no signal will follow.
    Carica();
    Visual_PaginaLirnu();
}

bool FrmUnitaCLirnu::eventFilter(QObject* o, QEvent* e)
{
    // Enter in a grid selects its current row.
    if ((o == GridIng || o == GridOut) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        auto* g = static_cast<QTableWidget*>(o);
        // currentRow is -1 when the grid has no current cell; Enter then passes on to the base
        // class.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && g->currentRow() >= 0) {
            emit g->cellClicked(g->currentRow(), 0);
            return true;
        }
    }
    return FinestraLirnu::eventFilter(o, e);
}

void FrmUnitaCLirnu::Carica()
{
    const auto& sel = Impianto();
    DB_CentLirnu(c_, sel.strCodiceImp, sel.strTipoCentrale, StatoArchivi(Stato()).intVersioneNota, StatoArchivi(Stato()).intVersione12);
    // A half-read programming is neither saved nor sent over the stored one.
    Esito_Caricamento(c_.caricato);
    // Save needs both a complete load and the user's right to save.
    CmdSalva->setEnabled(c_.caricato && Permesso(Diritto::Salva));
    Label10->setVisible(c_.versioneVisibile);
    lblVers->setVisible(c_.versioneVisibile);
    lblVers->setText(c_.versione);
    Mostra_Opzioni();
    // Taken once c_ is complete. From here on, a difference between the two, or between the
    // buttons and this copy, counts as an unsaved change.
    caricato_ = c_;
    // A panel left open would still show a record from before the reload.
    Picture5->hide();
    Picture4->hide();
}

void FrmUnitaCLirnu::Mostra_Opzioni()
{
    // The order matters: selecting Blocco can run the reaction that resets Esclusione, so
    // Esclusione is set after it.
    const auto& o = c_.opzioni;
    (o.buzzer1 ? OptBuzzer1 : OptBuzzer2)->setChecked(true);
    (o.masking1 ? OptMasking1 : OptMasking2)->setChecked(true);
    if (c_.tuvio()) {
        (o.blocco1 ? OptBlocco1 : OptBlocco2)->setChecked(true);
        // A Blocco already selected runs no reaction: the Esclusione buttons still follow it.
        OptEsclusione1->setEnabled(o.blocco1);
        OptEsclusione2->setEnabled(o.blocco1);
        (o.esclusione1 ? OptEsclusione1 : OptEsclusione2)->setChecked(true);
        // The stored number is clamped to a valid button: 5 selects button 2, -1 selects button 0.
        OptActive[size_t(qBound(0, o.active, 2))]->setChecked(true);
        (o.progOrario1 ? OptProgOrario1 : OptProgOrario2)->setChecked(true);
        (o.abilBuzzer1 ? OptAbilBuzzer1 : OptAbilBuzzer2)->setChecked(true);
        // Set directly for the same reason as the Esclusione buttons: if OptAbilBuzzer1 already
        // has this state, toggled is not emitted.
        FraBuzzer->setEnabled(o.abilBuzzer1);
    }
    (o.tipoDk1 ? OptTipDk1 : OptTipDk2)->setChecked(true);
    optTipol[size_t(qBound(0, o.tipoCollegamento, 2))]->setChecked(true);
}

void FrmUnitaCLirnu::Leggi_Opzioni(OpzioniCentraleLirnu& o) const
{
    // The Tuvio-only fields are left untouched on other models. Salva passes c_.opzioni, which
    // then keeps the values as read; Modificato passes a fresh record and skips those fields in
    // its comparison.
    o.buzzer1 = OptBuzzer1->isChecked();
    o.masking1 = OptMasking1->isChecked();
    o.tipoDk1 = OptTipDk1->isChecked();
    if (c_.tuvio()) {
        o.blocco1 = OptBlocco1->isChecked();
        o.esclusione1 = OptEsclusione1->isChecked();
        // The index of the selected button; 0 also when neither of the other two is checked.
        o.active = OptActive[2]->isChecked() ? 2 : OptActive[1]->isChecked() ? 1 : 0;
        o.progOrario1 = OptProgOrario1->isChecked();
        o.abilBuzzer1 = OptAbilBuzzer1->isChecked();
    }
    o.tipoCollegamento = optTipol[1]->isChecked() ? 1 : optTipol[2]->isChecked() ? 2 : 0;
}

void FrmUnitaCLirnu::Form_Activate()
{
    FinestraLirnu::Form_Activate();
    // The returned tab indexes the date columns, so it has to be 0, 1 or 2.
    const int tab = Attiva_Scheda(SSTab1);
    Mostra_Date(kColonneDateUnitaC[tab][0], kColonneDateUnitaC[tab][1], QStringLiteral("FrmUnitaCLirnu.Vis_Date"));
}

void FrmUnitaCLirnu::Voce_Propria(const QString& matrice, int indice)
{
    // The menu index counts from 1: item 2 opens tab 1. Other menus, indexes beyond the tabs and
    // the page already on show are ignored. Changing the tab fires currentChanged, which refreshes
    // the page.
    if (matrice == QLatin1String("MnuProgCentrale") && indice >= 1 && indice <= SSTab1->count() &&
        SSTab1->currentIndex() != indice - 1)
        SSTab1->setCurrentIndex(indice - 1);
}

void FrmUnitaCLirnu::Visual_PaginaLirnu()
{
    // The options tab has nothing to fill here, since Mostra_Opzioni has already set its buttons
    // in Carica.
    const int tab = qBound(0, SSTab1->currentIndex(), 2);
    Segna_Pagina(QStringLiteral("MnuProgCentrale"), tab + 1);
    Mostra_Date(kColonneDateUnitaC[tab][0], kColonneDateUnitaC[tab][1], QStringLiteral("FrmUnitaCLirnu.Vis_Date"));
    if (tab == 0) {
        Picture5->hide();
        if (Impianto().strTipoCentrale == QLatin1String("Lirna"))
            if (const auto t = Leggi_TipoCollegamento(Impianto().strCodiceImp)) {
                // The value indexes the buttons without a clamp, so it must be 0, 1 or 2. Button
                // and c_ are set together to stay in step; when nothing is returned, both keep
                // what they had.
                optTipol[size_t(*t)]->setChecked(true);
                c_.opzioni.tipoCollegamento = *t;
            }
        Riempi_GrigliaIngLirnu();
    } else if (tab == 1) {
        Picture4->hide();
        Riempi_GrigliaOutLirnu();
    }
}

void FrmUnitaCLirnu::Riempi_GrigliaIngLirnu()
{
    const int n = Impianto().strTipoCentrale == QLatin1String("Lirna") ? 4 : 8;
    GridIng->setRowCount(0);
    // The second limit covers a shorter zone list: with 8 expected and 6 in c_, six rows are
    // written.
    for (int i = 0; i < n && size_t(i) < c_.aZone.size(); ++i) Scrivi_RigaLirnu(GridIng, i, Riga_ZonaLirnu(c_.aZone[size_t(i)], c_.variante, false));
    // Selecting a row does not emit cellClicked, so the panel stays closed.
    if (GridIng->rowCount() > 0) GridIng->selectRow(0);
}

void FrmUnitaCLirnu::Riempi_GrigliaOutLirnu()
{
    GridOut->setRowCount(0);
    for (int i = 0; i < c_.intNumUscCentrale && size_t(i) < c_.aUscite.size(); ++i)
        Scrivi_RigaLirnu(GridOut, i, Riga_UscitaLirnu(c_.aUscite[size_t(i)], false, c_.variante));
    // Raised around the ticking alone, so that the toggled handlers leave c_ as it is.
    riempimento_ = true;
    for (int k = 0; k < 8; ++k) ChkLPA[size_t(k)]->setChecked(Box_LPA(c_, k));
    riempimento_ = false;
}

bool FrmUnitaCLirnu::Modificato() const
{
    // Without a complete load there is nothing valid to compare, so no change is reported.
    if (!c_.caricato) return false;
    // The options are read from the buttons, because c_.opzioni does not follow them until Salva.
    OpzioniCentraleLirnu a;
    Leggi_Opzioni(a);
    const auto& b = caricato_.opzioni;
    const bool opzioni = a.buzzer1 != b.buzzer1 || a.masking1 != b.masking1 || a.tipoDk1 != b.tipoDk1 ||
                         (c_.tuvio() && (a.blocco1 != b.blocco1 || a.esclusione1 != b.esclusione1 || a.active != b.active ||
                                         a.progOrario1 != b.progOrario1 || a.abilBuzzer1 != b.abilBuzzer1)) ||
                         a.tipoCollegamento != b.tipoCollegamento;
    return opzioni || c_.intProgLPA != caricato_.intProgLPA || !Stessi_Record(c_.aZone, caricato_.aZone) ||
           !Stessi_Record(c_.aUscite, caricato_.aUscite);
}

void FrmUnitaCLirnu::Salva()
{
    // Refuses an incomplete load, and a second start while the session is busy with another
    // operation.
    if (!c_.caricato || Sessione().booOccupato) return;
    Imposta_Occupato(true);
    setEnabled(false);
    // The buttons are collected before the save, as Salva_CentraleLirnu works from c_ alone.
    Leggi_Opzioni(c_.opzioni);
    QString errore;
    const bool ok = Salva_CentraleLirnu(c_, Impianto(), &errore);
    // The window and the session are released before the outcome is tested, so a failed save
    // leaves neither blocked.
    setEnabled(true);
    Imposta_Occupato(false);
    if (!ok) {
        // caricato_ is not renewed on this path, so the edits still count as unsaved.
        Mostra_MsgBox(1, T(862), errore);
        return;
    }
    caricato_ = c_;
    // The save completes sector-less output words: their rows, and the panel open on one, show them.
    for (int i = 0; i < GridOut->rowCount() && size_t(i) < c_.aUscite.size(); ++i)
        Scrivi_RigaLirnu(GridOut, i, Riga_UscitaLirnu(c_.aUscite[size_t(i)], false, c_.variante));
    // Reopened on its own slot, so the panel takes the completed record without moving to another
    // row.
    if (Picture4->isVisible()) Picture4->Apri(&c_.aUscite, GridOut, Picture4->Slot(), Picture4->Slot());
    Suona_Beep(0);
    PMessaggi->setText(Leggi_Dizionario(430));
}

// --- printouts

void FrmUnitaCLirnu::Stampa_Pagina(platform::printer::PrintDocument& doc, int tab)
{
    const auto& s = Sezioni_StampaLirnu();
    Titolo_StampaLirnu(doc, SSTab1->tabText(tab));
    // Each section is called only if it has been set; otherwise the page carries just its title.
    // The sections receive the installation rather than c_, so edits not yet saved are not handed
    // to them.
    if (tab == 0 && s.ingressi) s.ingressi(doc, Impianto(), QStringLiteral("0"));
    if (tab == 1 && s.uscite) s.uscite(doc, Impianto(), QStringLiteral("0"));
    if (tab == 2 && s.buzzer) s.buzzer(doc, Impianto());
}

void FrmUnitaCLirnu::MnuStampaP_Click()
{
    const int tab = qBound(0, SSTab1->currentIndex(), 2);
    Stampa_Report(QStringLiteral("FrmUnitaCLirnu.MnuStampaP_Click"), QString(),
                  [&](platform::printer::PrintDocument& doc) { Stampa_Pagina(doc, tab); });
}

void FrmUnitaCLirnu::MnuStampaPG_Click()
{
    Stampa_Report(QStringLiteral("FrmUnitaCLirnu.MnuStampaPG_Click"), Leggi_Dizionario(681),
                  [&](platform::printer::PrintDocument& doc) {
                      // Prints the three pages in tab order, whichever one is on show.
                      for (int tab = 0; tab < 3; ++tab) Stampa_Pagina(doc, tab);
                  });
}

// --- transfers of the page on show

namespace {

SchedaLirnu Centrale(const QString& descrizione) { return {QStringLiteral("0"), 0, descrizione}; }

}  // namespace

int FrmUnitaCLirnu::Oggetto_Log() const
{
    // The same dictionary numbers as the tab captions, in tab order.
    static const int kOggetti[] = {186, 187, 189};
    return kOggetti[qBound(0, SSTab1->currentIndex(), 2)];
}

int FrmUnitaCLirnu::Pagina_Trasferimento() const { return qBound(0, SSTab1->currentIndex(), 2); }

bool FrmUnitaCLirnu::Passi_Carico()
{
    // In these steps true means failure. The caption of the current tab goes along as the
    // description of the transfer.
    const SchedaLirnu cu = Centrale(SSTab1->tabText(SSTab1->currentIndex()));
    const std::function<void()> avanza = [this] { controllo_progress(); };
    const ContestoCodec contesto = Contesto();
    Imposta_DataCarico(QString());
    switch (Pagina_Trasferimento()) {
    case 0: {
        // A Tuvio's zones are two blocks, the first of which stamps the page: an upload that fails at the
        // names puts the stamp back, so that the page does not read as uploaded.
        const QString codice = Impianto().strCodiceImp, colonna = QLatin1String(kColonneDateUnitaC[0][0]);
        // Read before the first block, which overwrites it. It stays empty on other models, which
        // have no second block to fail.
        const std::optional<QVariant> prima = c_.tuvio() ? Timbro_Impianto(codice, colonna) : std::nullopt;
        if (Carica_SchedaLirnu(contesto, QStringLiteral("UP_ZONEGLO"), UpIngrLirnu, true, cu, avanza)) return true;
        // Reached only when the first block succeeded. Other models are done at this point; a
        // Tuvio is done if the names arrive too. Going past this return means the names failed.
        if (!c_.tuvio() || !Carica_SchedaLirnu(contesto, QStringLiteral("UP_ZONEDESC"), UpIngrDescLirnu, true, cu))
            return false;
        // Even if the stamp cannot be restored, the result is still the failed upload; the second
        // problem only goes to the log.
        if (prima && !Riporta_Timbro(codice, colonna, *prima))
            Scrivi_LogErrore(QStringLiteral("FrmUnitaCLirnu.MnuCarica_Click"), 0, QStringLiteral("The page stamp was not put back"));
        return true;
    }
    case 1: return Carica_SchedaLirnu(contesto, QStringLiteral("UP_USCITEDORVO"), UpOutLirnu, true, cu, avanza);
    default: return Carica_SchedaLirnu(contesto, QStringLiteral("UP_BUZZER"), UpBuzzer, false, cu, avanza);
    }
}

bool FrmUnitaCLirnu::Passi_Scarico()
{
    const SchedaLirnu cu = Centrale(SSTab1->tabText(SSTab1->currentIndex()));
    const std::function<void()> avanza = [this] { controllo_progress(); };
    const ContestoCodec contesto = Contesto();
    switch (Pagina_Trasferimento()) {
    case 0:
        if (Scarica_SchedaLirnu(contesto, QStringLiteral("DN_ZONEGLO"), DownIngrLirnu, cu, avanza)) return true;
        // True is failure here as well: other models end with false after the first block, while a
        // Tuvio returns the outcome of sending the names.
        return c_.tuvio() && Scarica_SchedaLirnu(contesto, QStringLiteral("DN_ZONEDESC"), DownIngrDescLirnu, cu);
    case 1: return Scarica_SchedaLirnu(contesto, QStringLiteral("DN_USCITEDORVO"), DownOutLirnu, cu, avanza);
    default: return Scarica_SchedaLirnu(contesto, QStringLiteral("DN_BUZZER"), DownBuzzer, cu, avanza);
    }
}

// After a successful upload the page shows what the database now holds; a failed one keeps the edits.
void FrmUnitaCLirnu::Fine_Carico()
{
    FinestraLirnu::Fine_Carico();
    if (Carico_Fallito()) return;
    // Replaces c_ and caricato_ together, so the uploaded data does not count as an unsaved
    // change. It does not refill the grids, hence the call that follows.
    Carica();
    Visual_PaginaLirnu();
}
