// The AND-groups window (see FrmZoneAnd.h).

#include "families/dorvo/windows/FrmZoneAnd.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "families/dorvo/codecs/ZoneAndDorvo.h"
#include "families/dorvo/stores/StoreZoneAnd.h"
#include "families/dorvo/windows/FinestraDorvo.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/Livelli.h"
#include "storage/Operazioni.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Edits AND groups directly in the label texts: loading fills the labels from the database, a
// click on a zone label opens a group, a click in the zone list writes into the selected label,
// and Save turns the label pairs back into records. Unsaved work is found by comparing the labels
// with the snapshot taken at the last load or save, so no edit has to set a flag. Clicks share the
// open group, the selected label, the marked set and the incomplete panel, and one painting
// routine derives every colour from these. Transfers and the printout work from stored data and
// not from the labels.
TRAVINEL_REGISTRA_FINESTRA(FrmZoneAnd);

namespace {

using testo_dizionario::T;
// Only this type moves its groups in two blocks, 1 to 32 and 33 to 64, so upload, download and
// progress step all ask here.
bool MaximZoneAnd(const ImpiantoScelto& impianto) { return impianto.strTipoCentrale == QLatin1String("Dorvmaxim"); }
// Dictionary ids of the class names. The position is the class number: the row clicked in the
// class list goes unchanged to Zone_Classe, so reordering the ids would show one class and list
// another.
constexpr int kTestiClassi[kClassiZona] = {353, 628, 452, 602, 354, 355};

// The values index the backgrounds in Tinta, so both lists must keep the same order: Segnato is 2
// and picks palegreen.
enum class Colore { Normale, Modifica, Segnato, Incompleto };

void Tinta(QLabel* l, Colore c)
{
    static const char* const kFondo[] = {"", "background-color: yellow;", "background-color: palegreen;",
                                         "background-color: salmon;"};
    // A new style sheet replaces the old one whole, so the border has to be given again with each
    // background.
    l->setStyleSheet(QStringLiteral("QLabel { border: 1px solid gray; %1 }").arg(QLatin1String(kFondo[int(c)])));
}

}  // namespace

// Builds all 64 panels whatever the type, so loops over kPannelli never meet a missing label; with
// 32 groups the second tab is only disabled. The database is read at the end, once the labels it
// fills exist.
FrmZoneAnd::FrmZoneAnd() : FinestraStrutture(QStringLiteral("FrmZoneAnd"), 617, "Label6", "Label7")
{
    Imposta_ControlliSessione({.menuTrasferimento = true});
    MnuStampaP->setObjectName(QStringLiteral("MnuStampaPG"));
    MnuStampaP->setText(Leggi_Dizionario(55));
    intNumGruppi = Impianto().strTipoCentrale == QLatin1String("Dorvmini") ? 32 : 64;

    auto* corpo = new QHBoxLayout;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    for (int tab = 0; tab < 2; ++tab) {
        auto* pagina = new QWidget;
        auto* g = new QGridLayout(pagina);
        g->setSpacing(4);
        for (int i = 0; i < 32; ++i) {
            // Panels are numbered on across the tabs: i = 9 on the second tab is panel 41, whose
            // zone labels are 82 and 83.
            const int k = tab * 32 + i;
            auto* pannello = new QFrame(pagina);
            pannello->setObjectName(QStringLiteral("PGruppo_%1").arg(k));
            pannello->setFrameShape(QFrame::StyledPanel);
            auto* h = new QHBoxLayout(pannello);
            h->setContentsMargins(4, 2, 4, 2);
            Label8[k] = new EtichettaCliccabile(pannello);
            Label8[k]->setObjectName(QStringLiteral("Label8_%1").arg(k));
            Label8[k]->setMinimumWidth(Label8[k]->fontMetrics().horizontalAdvance(QStringLiteral("000")));
            Label8[k]->setCursor(Qt::PointingHandCursor);
            h->addWidget(Label8[k]);
            for (int lato = 0; lato < 2; ++lato) {
                const int indice = 2 * k + lato;
                auto* l = new EtichettaCliccabile(pannello);
                l->setObjectName(QStringLiteral("LblAnd_%1").arg(indice));
                l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000-0")) + 12);
                l->setAlignment(Qt::AlignCenter);
                Tinta(l, Colore::Normale);
                LblAnd[indice] = l;
                h->addWidget(l);
                connect(l, &EtichettaCliccabile::clic, this, [this, indice] { LblAnd_Click(indice); });
                connect(l, &EtichettaCliccabile::doppioClic, this, &FrmZoneAnd::LblAnd_DblClick);
            }
            connect(Label8[k], &EtichettaCliccabile::clic, this, [this, k] { Label8_Click(k); });
            // Fills the grid column by column, eight panels high: i = 9 lands in row 1, column 1.
            g->addWidget(pannello, i % 8, i / 8);
        }
        SSTab1->addTab(pagina, T(607) + (tab == 0 ? QStringLiteral(" 1-32") : QStringLiteral(" 33-64")));
    }
    SSTab1->setTabEnabled(1, intNumGruppi == 64);
    corpo->addWidget(SSTab1, 1);

    FraAnd = new QGroupBox(this);
    FraAnd->setObjectName(QStringLiteral("FraAnd"));
    auto* v = new QVBoxLayout(FraAnd);
    auto* label9 = new QLabel(Leggi_Dizionario(544), FraAnd);
    label9->setObjectName(QStringLiteral("Label9"));
    LstAllarme = new QListWidget(FraAnd);
    LstAllarme->setObjectName(QStringLiteral("LstAllarme"));
    auto* label10 = new QLabel(Leggi_Dizionario(267), FraAnd);
    label10->setObjectName(QStringLiteral("Label10"));
    LstAnd = new QListWidget(FraAnd);
    LstAnd->setObjectName(QStringLiteral("LstAnd"));
    for (QWidget* w : std::initializer_list<QWidget*>{label9, LstAllarme, label10, LstAnd}) v->addWidget(w);
    int largo = 0;
    for (int id : kTestiClassi) largo = std::max(largo, LstAllarme->fontMetrics().horizontalAdvance(T(id)));
    LstAllarme->setMinimumWidth(largo + 32);
    LstAllarme->setMinimumHeight(LstAllarme->fontMetrics().height() * kClassiZona + 16);
    // Stays hidden until a click on a zone label opens a group.
    FraAnd->setVisible(false);
    corpo->addWidget(FraAnd);
    Contenuto()->addLayout(corpo, 1);
    Completa_Layout();
    Riempi_Classi();

    CmdSalva = new QPushButton(T(74), this);
    CmdSalva->setObjectName(QStringLiteral("CmdSalva"));
    CmdElimina = new QPushButton(T(72), this);
    CmdElimina->setObjectName(QStringLiteral("CmdElimina"));
    RigaPulsanti()->insertWidget(0, CmdElimina);
    // Also inserted at position 0, so Save ends up to the left of Delete.
    RigaPulsanti()->insertWidget(0, CmdSalva);
    Imposta_Menu();
    if (QAction* proprio = Voce(this, QStringLiteral("MnuProg_8"))) {
        // Must come before setChecked, since Qt only checks an action that is checkable.
        proprio->setCheckable(true);
        proprio->setChecked(true);
    }
    CmdElimina->setEnabled(Livello_Entro(2));
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
    PMessaggi->setText(Testo_Riposo());

    // itemClicked fires on user clicks alone, so refilling the class list or resetting its row
    // from code does not start a zone search.
    connect(LstAllarme, &QListWidget::itemClicked, this, [this] { Selezione_Zona(LstAllarme->currentRow()); });
    connect(LstAnd, &QListWidget::itemClicked, this, &FrmZoneAnd::LstAnd_Click);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdElimina, &QPushButton::clicked, this, &FrmZoneAnd::CmdElimina_Click);

    Db_GruppiAnd();
    intPagina() = 1;
    SSTab1->setCurrentIndex(0);
}

FrmZoneAnd::~FrmZoneAnd() = default;

QString FrmZoneAnd::Didascalia_Tab() const { return SSTab1->tabText(SSTab1->currentIndex()); }

QStringList FrmZoneAnd::Etichette() const
{
    QStringList t;
    for (const EtichettaCliccabile* l : LblAnd) t << l->text();
    return t;
}

// Compares texts, so an edit put back by hand no longer counts as pending, and marks for deletion
// never count.
bool FrmZoneAnd::Dati_Digitati() const { return Etichette() != memorizzate_; }

// Returns 0 for a panel without a number, because toInt fails on empty text; callers take 0 as no
// group.
int FrmZoneAnd::Gruppo_Pannello(int k) const
{
    bool ok = false;
    const int g = Label8[k]->text().toInt(&ok);
    return ok ? g : 0;
}

void FrmZoneAnd::Riempi_Classi()
{
    LstAllarme->clear();
    for (int id : kTestiClassi) LstAllarme->addItem(T(id));
    LstAllarme->setCurrentRow(-1);
}

// Later tests win: the selected label of the open group beats the incomplete panel, which beats
// the deletion mark. With group 5 marked and label 9 being edited, label 9 is yellow while its
// partner 8 stays green.
void FrmZoneAnd::Colora()
{
    for (int k = 0; k < kPannelli; ++k) {
        const bool segnato = aGruppiSel.contains(Gruppo_Pannello(k)) && Gruppo_Pannello(k) > 0;
        for (int lato = 0; lato < 2; ++lato) {
            const int i = 2 * k + lato;
            Colore c = segnato ? Colore::Segnato : Colore::Normale;
            if (k == rossoPannello_) c = Colore::Incompleto;
            if (i == intRigaSel && intGruppoAnd != 0) c = Colore::Modifica;
            Tinta(LblAnd[i], c);
        }
    }
}

// Empties every label first, so rows missing from the database leave blank panels. Row k goes to
// panel k, and the methods that turn a group number into label positions need group n to sit in
// panel n - 1.
bool FrmZoneAnd::Db_GruppiAnd()
{
    for (int k = 0; k < kPannelli; ++k) {
        Label8[k]->clear();
        LblAnd[2 * k]->clear();
        LblAnd[2 * k + 1]->clear();
    }
    try {
        const ArchivioZoneAnd a = Leggi_ZoneAnd(Impianto().strCodiceImp);
        LblUCD->setText(a.LblUCD);
        LblUSD->setText(a.LblUSD);
        for (int k = 0; k < a.gruppi.size(); ++k) {
            if (k >= kPannelli)
                throw platform::PlatformError(platform::db::errors::kFailure,
                                              QStringLiteral("Gruppi_And has more rows than the window shows"));
            const GruppoAndRec& g = a.gruppi[k];
            Label8[k]->setText(QString::number(g.Num_Gruppo));
            // An empty group still shows its number, which is what makes its panel clickable and
            // lets a pair be entered.
            if (!g.Vuoto()) {
                LblAnd[2 * k]->setText(Riferimento_Zona(g.Num_SerialeA, g.Num_NodoA, g.Num_ZonaA));
                LblAnd[2 * k + 1]->setText(Riferimento_Zona(g.Num_SerialeB, g.Num_NodoB, g.Num_ZonaB));
            }
        }
        memorizzate_ = Etichette();
        return Esito_Caricamento(true);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmZoneAnd.Db_GruppiAnd"), e);
        memorizzate_ = Etichette();  // nothing of it can be saved: nothing to ask about
        return Esito_Caricamento(false);
    }
}

// Lists the zones of a class. A pair needs two different zones, so a single one is shown but the
// list is disabled, with a beep and a message; with none the list stays empty.
void FrmZoneAnd::Selezione_Zona(int classe)
{
    LstAnd->clear();
    try {
        const QStringList zone = Zone_Classe(Impianto().strCodiceImp, classe);
        if (zone.isEmpty()) {
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(132));
            return;
        }
        if (zone.size() > 1) {
            LstAnd->setEnabled(true);
        } else {
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(113));
            LstAnd->setEnabled(false);
        }
        LstAnd->addItems(zone);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmZoneAnd.Selezione_Zona"), e);
    }
}

// Selects the label that the next zone pick will fill. Label 9 belongs to panel 9 / 2 = 4 and is
// its B side.
void FrmZoneAnd::LblAnd_Click(int indice)
{
    const int g = Gruppo_Pannello(indice / 2);
    if (g == 0) {
        Scrivi_LogErrore(QStringLiteral("FrmZoneAnd.LblAnd_Click"), 13, QStringLiteral("The panel holds no group"));
        return;
    }
    intRigaSel = indice;
    rossoPannello_ = -1;
    FraAnd->setVisible(true);
    // Only a change of group resets the lists. Clicking the other side of the same group just
    // moves the selection, so the class and its zones stay for picking the second zone.
    if (g != intGruppoAnd) {
        LstAllarme->setEnabled(true);
        intGruppoAnd = g;
        LstAnd->setEnabled(false);
        FraAnd->setTitle(T(150) + QLatin1Char(' ') + QString::number(g));
        LstAnd->clear();
        const int k = indice / 2;
        // A complete pair already fixes the class: it is taken from zone A, its zones are listed
        // at once and the class list is locked. Otherwise the user chooses the class first.
        if (!LblAnd[2 * k]->text().isEmpty() && !LblAnd[2 * k + 1]->text().isEmpty()) {
            LstAllarme->setEnabled(false);
            try {
                const auto tipo = Tipo_Zona(Impianto().strCodiceImp, LblAnd[2 * k]->text());
                if (!tipo)
                    throw platform::PlatformError(platform::db::errors::kNoCurrentRecord,
                                                  QStringLiteral("No zone %1 in Zone").arg(LblAnd[2 * k]->text()));
                if (const auto c = Classe_Tipo(*tipo)) intClasseZona = *c;
                Selezione_Zona(intClasseZona);
            } catch (const std::exception& e) {
                Scrivi_LogErrore(QStringLiteral("FrmZoneAnd.LblAnd_Click"), e);
                Colora();
                return;
            }
        }
        // Rebuilt to drop the previous group's selected row.
        Riempi_Classi();
    }
    Colora();
}

// Ends the editing of the open group. If either side is empty, both are cleared, so no half pair
// is left behind; a complete pair stays in the labels until Save.
void FrmZoneAnd::LblAnd_DblClick()
{
    if (intGruppoAnd != 0) {
        // Group numbers start at 1 and labels at 0: group 5 uses labels 8 and 9.
        const int a = 2 * intGruppoAnd - 2, b = a + 1;
        if (a >= 0 && b < 2 * kPannelli && (LblAnd[a]->text().isEmpty() || LblAnd[b]->text().isEmpty())) {
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(455));
            LblAnd[a]->clear();
            LblAnd[b]->clear();
        }
    }
    FraAnd->setVisible(false);
    intGruppoAnd = 0;
    Colora();
}

void FrmZoneAnd::LstAnd_Click()
{
    if (!LstAnd->currentItem() || intGruppoAnd == 0 || intRigaSel < 0) return;
    const QString z = LstAnd->currentItem()->text();
    const int a = 2 * intGruppoAnd - 2, b = a + 1;
    if (a < 0 || b >= 2 * kPannelli) return;
    // Refuses a zone already on either side of this group, so a group cannot pair a zone with
    // itself. Other groups are not checked.
    if (z != LblAnd[a]->text() && z != LblAnd[b]->text()) {
        LstAllarme->setEnabled(false);  // the class is fixed for the rest of this group's editing
        LblAnd[intRigaSel]->setText(z);
    } else {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(453));
    }
}

// Toggles the deletion mark. A group with at least one zone can be marked, an empty one gets a
// beep and a message; nothing is deleted here.
void FrmZoneAnd::Label8_Click(int k)
{
    const int n = Gruppo_Pannello(k);
    if (n == 0) return;
    if (aGruppiSel.contains(n)) {
        aGruppiSel.remove(n);  // a second click takes the mark off
    } else if (!LblAnd[2 * k]->text().isEmpty() || !LblAnd[2 * k + 1]->text().isEmpty()) {
        aGruppiSel.insert(n);
    } else {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    Colora();
}

// Checks every pair before writing any: the first group with just one side filled stops the save
// and is brought into view. Two empty sides are valid and mean an empty group.
void FrmZoneAnd::Salva()
{
    if (!Verifica_DatiLetti()) return;
    for (int p = 0; p < intNumGruppi; ++p) {
        if (LblAnd[2 * p]->text().isEmpty() != LblAnd[2 * p + 1]->text().isEmpty()) {
            Suona_Beep(3);
            // Closes the open group before painting, as its yellow label would otherwise cover the
            // incomplete colour.
            intGruppoAnd = 0;
            rossoPannello_ = p;
            Colora();
            Scrivi_Messaggio(T(165));
            // The page counts from 1 and the tab index from 0: panel 40 gives page 2 and tab 1.
            intPagina() = p >= 32 ? 2 : 1;
            SSTab1->setCurrentIndex(p >= 32 ? 1 : 0);
            return;
        }
    }
    rossoPannello_ = -1;
    FraAnd->setVisible(false);
    intGruppoAnd = 0;
    Colora();
    TrasferimentoFinestra occupato(this);
    QList<QPair<QString, QString>> coppie;
    // Passes all 64 pairs, empty ones included, so the position in the list tells the group: entry
    // 0 is the first panel.
    for (int p = 0; p < kPannelli; ++p) coppie << qMakePair(LblAnd[2 * p]->text(), LblAnd[2 * p + 1]->text());
    try {
        Salva_ZoneAnd(Impianto().strCodiceImp, coppie);
        // Taken only after the write has succeeded; after an exception the edits still count as
        // unsaved.
        memorizzate_ = Etichette();
        MemOperazione_Impianto(74, 617, Impianto().strIdCliente, Impianto().strCodiceImpLog);
        Scrivi_Messaggio(Leggi_Dizionario(430));
        Suona_Beep(0);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmZoneAnd.CmdSalva_Click"), e);
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
    }
}

void FrmZoneAnd::CmdElimina_Click()
{
    // Repeats the level test that enables the button, so the method holds the rule however it is
    // called.
    if (!Livello_Entro(2)) {
        Suona_Beep(3);
        return;
    }
    if (aGruppiSel.isEmpty()) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(140));
        return;
    }
    if (Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(794)) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    try {
        TrasferimentoFinestra occupato(this);
        // Works on the stored groups named in the set, not on the labels. On failure the method
        // returns with the marks kept, so the delete can be tried again.
        Elimina_ZoneAnd(Impianto().strCodiceImp, aGruppiSel);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmZoneAnd.CmdElimina_Click"), e);
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    MemOperazione_Impianto(72, 617, Impianto().strIdCliente, Impianto().strCodiceImpLog);
    aGruppiSel.clear();
    intGruppoAnd = 0;
    rossoPannello_ = -1;
    FraAnd->setVisible(false);
    // Reloads all labels from the database, so edits not yet saved in other groups are replaced
    // too.
    Db_GruppiAnd();
    Colora();
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(429));
}

// ---- transfers

double FrmZoneAnd::Frazione_Passo() const { return MaximZoneAnd(Impianto()) ? 1.0 / 5 : 1.0 / 3; }

// A successful upload reloads the labels from the database and drops the marks, which referred to
// the former contents. After a failure labels and marks stay as they were. Polling is rearmed
// either way.
void FrmZoneAnd::Fine_Carico()
{
    controllo_progress();
    if (!caricoFallito_) {
        Db_GruppiAnd();
        aGruppiSel.clear();
        Colora();
        Attendi_Secondi(1);
    }
    Chiudi_Progresso(false);
    Riarma_PollDorvo(Impianto());
}

void FrmZoneAnd::Fine_Scarico(bool fallito)
{
    Riarma_PollDorvo(Impianto());
    // Only a failure closes the progress here; after a success it is left open.
    if (fallito) {
        Chiudi_Progresso(false);
        return;
    }
    Scrivi_Messaggio(Leggi_Dizionario(121));
    Attendi_Secondi(2);
}

bool FrmZoneAnd::Passi_Carico()
{
    return Esegui_Carico([&](const Corsa& k) {
        k.caption(Didascalia_Tab());
        QByteArray r = k.richiedi_o_fallisci(QStringLiteral("UP_GRUPPO_32"));
        k.tick();
        if (MaximZoneAnd(Impianto())) {
            k.caption(Didascalia_Tab());
            StatoSequenza().strRispCarico2 = k.richiedi_o_fallisci(QStringLiteral("UP_GRUPPO_64"));
            k.tick();
            // The second reply is appended to the first, so the decoder gets groups 1 to 64 in
            // order and runs once, after both requests have succeeded.
            r += StatoSequenza().strRispCarico2;
        }
        k.verifica(UpZoneAnd(Contesto(), r));
    });
}

bool FrmZoneAnd::Passi_Scarico()
{
    return Esegui_Scarico([&](const Corsa& k) {
        ContestoCodec c = Contesto();
        // First group of the block to encode; the second block starts at 33. Each payload is set
        // before the command that sends it.
        c.intPrimoGruppo = 1;
        k.payload(DownZoneAnd(c));
        k.tick();
        k.caption(Didascalia_Tab());
        k.invia(QStringLiteral("DN_GRUPPO_32"));
        k.tick();
        if (MaximZoneAnd(Impianto())) {
            c.intPrimoGruppo = 33;
            k.payload(DownZoneAnd(c));
            k.tick();
            k.caption(Didascalia_Tab());
            k.invia(QStringLiteral("DN_GRUPPO_64"));
            k.tick();
        }
    });
}

// ---- printout

void FrmZoneAnd::MnuStampaP_Click()
{
    const QString titolo = windowTitle();
    // The installation and title are captured by value, so the print job does not depend on the
    // window's later state.
    registro::Esegui_Stampa(this, QStringLiteral("FrmZoneAnd.MnuStampaPG_Click"), [sel = Impianto(), titolo] {
        platform::printer::PrintDocument doc;
        StampaIntestazione(doc, titolo, sel.strNomeCliente, Indirizzo_Impianto(sel.strCodiceImp), QString());
        try {
            // Reads the database again, so the list shows the saved groups and not pending edits.
            const ArchivioZoneAnd a = Leggi_ZoneAnd(sel.strCodiceImp);
            doc.text(Leggi_Dizionario(150));
            doc.tab(13);
            doc.text(QStringLiteral("A"));
            doc.tab(20);
            doc.text(QStringLiteral("B"));
            doc.endLine();
            for (const GruppoAndRec& g : a.gruppi) {
                if (g.Num_ZonaA == 0 || g.Num_ZonaB == 0) continue;  // groups with fewer than two zones
                doc.tab(4);
                doc.text(QString::number(g.Num_Gruppo));
                doc.tab(11);
                doc.text(Riferimento_Zona(g.Num_SerialeA, g.Num_NodoA, g.Num_ZonaA));
                doc.tab(18);
                doc.text(Riferimento_Zona(g.Num_SerialeB, g.Num_NodoB, g.Num_ZonaB));
                doc.endLine();
            }
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmZoneAnd.Stampa_ZoneAnd"), e);
            // The heading and any rows already written are kept, and the document is still
            // returned with the section marked incomplete.
            stampe::Stampa_SezioneIncompleta(doc);
        }
        return std::vector<platform::printer::PrintDocument>{std::move(doc)};
    });
}
