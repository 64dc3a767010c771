/*
 * Edits the programming of bus line "1" on three tabs: inserters, zones with auxiliary zones, and
 * outputs. Carica reads it all into b_ and keeps a copy in caricato_ for comparison. The panels
 * change the records of b_ directly, but the inserters' check boxes reach the sector masks only
 * through Leggi_Inseritori, which Salva and Modificato therefore call first. The tab on show also
 * decides which boards a transfer handles. For an upload, Inizio_Carico notes the page stamp,
 * Passi_Carico requests the boards, and Fine_Carico either reloads the page or puts the stamp
 * back.
 */
#include "families/lirnu/windows/FrmSeriaLirnu.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/lirnu/SequenzeLirnu.h"
#include "families/lirnu/codecs/DescrizioniTuvio.h"
#include "families/lirnu/codecs/IngressiLirnu.h"
#include "families/lirnu/codecs/InseritoriLirnu.h"
#include "families/lirnu/codecs/UsciteLirnu.h"
#include "families/lirnu/reports/StampeLirnu.h"
#include "families/lirnu/stores/PresenzaLirnu.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "programming/TestoDizionario.h"
#include "registry/Selezione.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/DataTrasferimenti.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmSeriaLirnu);

namespace {

using testo_dizionario::T;

// Indexed by tab, counted from 0, with the upload column first and the download column second. The
// upload column is also the stamp that Inizio_Carico notes and Fine_Carico may restore, so the
// order of rows and columns matters beyond the dates shown.
const char* const kColonneDate[][2] = {{"UpInse1", "DownInse1"}, {"UpConc1", "DownConc1"}, {"UpConc2", "DownConc2"}};

QString Titolo_Finestra()
{
    return T(574).toUpper() + QLatin1Char(' ') + T(566) + QStringLiteral(" : 1");
}

// An absent node's controls are greyed in the menu colour.
void Grigio(QWidget* w)
{
    w->setEnabled(false);
    // A child widget does not paint its own background by default, so without this the Window
    // colour set below would not show on it.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    w->setPalette(p);
}

}  // namespace

FrmSeriaLirnu::FrmSeriaLirnu()
    : FinestraLirnu(QStringLiteral("FrmSeriaLirnu"), Titolo_Finestra())
{
    Imposta_ControlliSessione({.menuTrasferimento = true, .telefono = true});
    const auto& sel = Impianto();
    Imposta_LineaBus(QStringLiteral("1"));
    Leggi_VersioneLirnu(sel.strCodiceImp);
    QString errore;
    if (!Leggi_ConfigLirnu(sel.strCodiceImp, sel.strTipoCentrale, &errore))
        Scrivi_LogErrore(QStringLiteral("FrmSeriaLirnu.Form_Load"), 0, errore);
    // Filled before any control is built: tuvio() decides how the inserter frames are laid out,
    // and the zone and output panels receive ambito_ when they are created.
    ambito_ = {Variante_Lirnu(sel.strTipoCentrale, StatoArchivi(Stato()).intVersioneNota), StatoArchivi(Stato()).intVersioneNota,
               StatoArchivi(Stato()).intVersione12, true};
    const bool tuvio = ambito_.tuvio();

    Crea_Testata("Label6", "Label18", "Label4", "Label5");
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Contenuto()->addWidget(SSTab1, 1);

    // Inserters: four frames; on "Tuvio" three areas of eight sectors each.
    auto* inse = new QWidget(SSTab1);
    auto* li = new QGridLayout(inse);
    for (int n = 0; n < 4; ++n) {
        auto* f = new QGroupBox(T(439) + QLatin1Char(' ') + QString::number(n + 1), inse);
        f->setObjectName(tuvio ? QStringLiteral("BoxInse%1").arg(n + 1) : QStringLiteral("FraInse_%1").arg(n));
        FraInse[size_t(n)] = f;
        auto* lf = new QVBoxLayout(f);
        if (tuvio) {
            auto* l = new QLabel(T(326), f);
            l->setObjectName(QStringLiteral("LblInse%1").arg(n + 1));
            lf->addWidget(l);
        }
        auto* aree = new QHBoxLayout;
        lf->addLayout(aree);
        // Outside "Tuvio" an inserter has a single area, index 0, with three boxes placed straight
        // in its frame. The other places of ChkInse are not filled, which is why the loops over
        // all areas and boxes test the pointer.
        for (int a = 0; a < (tuvio ? 3 : 1); ++a) {
            QWidget* contenitore = f;
            QGridLayout* lb = nullptr;
            if (tuvio) {
                auto* area = new QGroupBox(QStringLiteral("A %1%2").arg(n + 1).arg(a + 1), f);
                area->setObjectName(QStringLiteral("BoxArea%1%2").arg(n + 1).arg(a + 1));
                BoxArea[size_t(n)][size_t(a)] = area;
                aree->addWidget(area);
                contenitore = area;
                lb = new QGridLayout(area);
            } else {
                lb = new QGridLayout;
                aree->addLayout(lb);
            }
            // On "Tuvio", with n = 1 and a = 2, the area reads "A 23" and its boxes are named
            // ChkInse23_0 to ChkInse23_7 with captions S1 to S8. On the others, n = 1 gives
            // ChkSetIn2_0 to ChkSetIn2_2. The frame and area numbers in these names start at 1,
            // the box index at 0.
            for (int i = 0; i < (tuvio ? 8 : 3); ++i) {
                auto* b = new QCheckBox(tuvio ? QStringLiteral("S%1").arg(i + 1) : T(271) + QLatin1Char(' ') + QString::number(i + 1),
                                        contenitore);
                b->setObjectName(tuvio ? QStringLiteral("ChkInse%1%2_%3").arg(n + 1).arg(a + 1).arg(i)
                                       : QStringLiteral("ChkSetIn%1_%2").arg(n + 1).arg(i));
                ChkInse[size_t(n)][size_t(a)][size_t(i)] = b;
                // Eight boxes make two rows of four: S6 has i = 5 and goes to row 1, column 1.
                if (tuvio)
                    lb->addWidget(b, i / 4, i % 4);
                else
                    lb->addWidget(b, i, 0);
            }
        }
        // Four "Tuvio" inserters, each three areas wide, stand one under the other.
        if (tuvio)
            li->addWidget(f, n, 0);
        else
            li->addWidget(f, n / 2, n % 2);
    }
    // Row 4 lies below the last frame in both layouts (rows 0 to 3 on "Tuvio", 0 and 1 otherwise)
    // and takes the spare height, so the frames stay together at the top.
    li->setRowStretch(4, 1);
    SSTab1->addTab(inse, T(190));

    // Zones and auxiliary zones, with their panels.
    auto* zone = new QWidget(SSTab1);
    auto* hz = new QHBoxLayout(zone);
    auto* lz = new QVBoxLayout;
    hz->addLayout(lz, 3);
    GridIng = Crea_GrigliaLirnu(zone, "GridIng", 5);
    GridIng->setHorizontalHeaderLabels({T(26), T(269), T(567), T(24), T(327)});
    Larghezze_GrigliaLirnu(GridIng, {70, 120, 70, 130, 180});
    lz->addWidget(GridIng, 3);
    GridAus = Crea_GrigliaLirnu(zone, "GridAus", 3);
    GridAus->setHorizontalHeaderLabels({T(778), T(269), T(24)});
    Larghezze_GrigliaLirnu(GridAus, {110, 120, 130});
    lz->addWidget(GridAus, 1);
    auto* pannelli = new QVBoxLayout;
    hz->addLayout(pannelli, 2);
    Picture4 = new PannelloZonaLirnu(zone, {"Picture4", "Label9", "Label14", "Label13"}, ambito_);
    Picture1 = new PannelloAusLirnu(zone);
    pannelli->addWidget(Picture4);
    pannelli->addWidget(Picture1);
    pannelli->addStretch(1);
    SSTab1->addTab(zone, T(82) + QLatin1Char(' ') + T(735));

    // Outputs.
    auto* uscite = new QWidget(SSTab1);
    auto* hu = new QHBoxLayout(uscite);
    GridOut = Crea_GrigliaLirnu(uscite, "GridOut", 4);
    Imposta_GrigliaOutLirnu(GridOut);
    Larghezze_GrigliaLirnu(GridOut, {0, 0, 0, 0});
    hu->addWidget(GridOut, 3);
    Picture5 = new PannelloUscitaLirnu(uscite, {"Picture5", "Label10", "Label12", "Label11"}, ambito_);
    hu->addWidget(Picture5, 2);
    SSTab1->addTab(uscite, T(188));

    // A row click opens its panel and closes the other one of the tab: the panel edits the record it names.
    connect(GridIng, &QTableWidget::cellClicked, this, [this](int r) {
        // Apri gets the address of the array inside b_, so what the panel edits is what Salva
        // writes. When it returns false the other panel and the message are left as they are.
        if (!Picture4->Apri(&b_.aZone, GridIng, r, r)) return;
        Picture1->hide();
        PMessaggi->setText(Leggi_Dizionario(592));
    });
    connect(GridAus, &QTableWidget::cellClicked, this, [this](int r) {
        if (!Picture1->Apri(&b_.aZoneAus, GridAus, r, r)) return;
        Picture4->hide();
        PMessaggi->setText(Leggi_Dizionario(592));
    });
    connect(GridOut, &QTableWidget::cellClicked, this, [this](int r) {
        if (Picture5->Apri(&b_.aUscite, GridOut, r, r)) PMessaggi->setText(Leggi_Dizionario(592));
    });
    // The first click of a double click has already opened the panel through cellClicked; the
    // double click closes it again.
    connect(GridIng, &QTableWidget::cellDoubleClicked, this, [this] { Picture4->hide(); });
    connect(GridAus, &QTableWidget::cellDoubleClicked, this, [this] { Picture1->hide(); });
    connect(GridOut, &QTableWidget::cellDoubleClicked, this, [this] { Picture5->hide(); });
    // Connected only after the three tabs are added: adding the first tab to an empty QTabWidget
    // already emits currentChanged, and the handler would then draw a page from a b_ not yet read.
    // Panels are hidden first because the redraw rebuilds the grid rows they were opened from.
    // intPagina counts from 1, the tabs from 0.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        Nascondi_Pannelli();
        intPagina() = qint16(tab + 1);
        Visual_PaginaLirnu();
    });

    Imposta_Menu();
    // The data must be in b_ before the page is drawn from it.
    Carica();
    Visual_PaginaLirnu();
}

void FrmSeriaLirnu::Carica()
{
    const auto& sel = Impianto();
    // Replaces the content of b_ with what is stored, so edits not yet saved in the zone and
    // output records are lost. It runs when the window is built and after a successful upload.
    Db_SerialeLirnu(b_, sel.strCodiceImp, sel.strTipoCentrale, StatoArchivi(Stato()).intVersioneNota);
    // Copied to the shared state because Niente_DaTrasferire reads the flag there, not in b_, when
    // outputs are to be downloaded.
    StatoArchivi(Stato()).booPresenzaAEsp = b_.booPresenzaAEsp;
    // A half-read programming is neither saved nor sent over the stored one.
    Esito_Caricamento(b_.caricato);
    CmdSalva->setEnabled(b_.caricato && Permesso(Diritto::Salva));
    // The presence flags are consulted only after a complete read. The boxes are greyed one by one
    // as well as their frame, since each has its own palette and background.
    if (b_.caricato)
        for (int n = 0; n < 4; ++n)
            if (!b_.inseritorePresente[size_t(n)]) {
                Grigio(FraInse[size_t(n)]);
                for (const auto& area : ChkInse[size_t(n)])
                    for (QCheckBox* c : area)
                        if (c) Grigio(c);
            }
    // The comparison copy is taken straight after the read, before any edit can enter b_. The
    // panels are then closed because the records they were opened on have just been replaced.
    caricato_ = b_;
    Nascondi_Pannelli();
}

void FrmSeriaLirnu::Nascondi_Pannelli()
{
    Picture1->hide();
    Picture4->hide();
    Picture5->hide();
}

void FrmSeriaLirnu::Form_Activate()
{
    FinestraLirnu::Form_Activate();
    const int tab = Attiva_Scheda(SSTab1);
    // Needed although Visual_PaginaLirnu shows the dates too: selecting the tab that is already
    // current emits no currentChanged, so that method would not run.
    Mostra_Date(kColonneDate[tab][0], kColonneDate[tab][1], QStringLiteral("FrmSeriaLirnu.VisDate"));
}

void FrmSeriaLirnu::Voce_Propria(const QString& matrice, int indice)
{
    // Menu entries count from 1, so entry 3 opens tab 2; an index outside the tabs is ignored. The
    // redraw is left to the currentChanged handler, which setCurrentIndex triggers when the tab
    // really changes.
    if (matrice == QLatin1String("MnuSeriale1") && indice >= 1 && indice <= SSTab1->count()) {
        intPagina() = qint16(indice);
        SSTab1->setCurrentIndex(indice - 1);
    }
}

void FrmSeriaLirnu::Visual_PaginaLirnu()
{
    // currentIndex can be -1 when no tab is selected; the bound keeps the index inside
    // kColonneDate. Only the tab on show is redrawn, the others when they are opened.
    const int tab = qBound(0, SSTab1->currentIndex(), 2);
    Segna_Pagina(QStringLiteral("MnuSeriale1"), tab + 1);
    if (tab == 0) Visual_InseritoriLirnu();
    if (tab == 1) Riempi_GrigliaIngLirnu();
    if (tab == 2) Riempi_GrigliaOutLirnu();
    Mostra_Date(kColonneDate[tab][0], kColonneDate[tab][1], QStringLiteral("FrmSeriaLirnu.VisDate"));
}

void FrmSeriaLirnu::Visual_InseritoriLirnu()
{
    // One mask array for each "Tuvio" area, in area order, so that the area index picks the array
    // and the inserter index picks the entry.
    const std::array<qint32, 5>* maschere[] = {&b_.aSettoriArea1, &b_.aSettoriArea2, &b_.aSettoriArea3};
    for (int n = 0; n < 4; ++n)
        for (int a = 0; a < 3; ++a)
            for (int i = 0; i < 8; ++i)
                if (QCheckBox* c = ChkInse[size_t(n)][size_t(a)][size_t(i)]) {
                    const qint32 m = ambito_.tuvio() ? (*maschere[a])[size_t(n)] : b_.aSettoriInse[size_t(n)];
                    // Bit i stands for box i + 1: a mask of 5 (binary 101) checks the first and
                    // third boxes and clears the others.
                    c->setChecked((m >> i) & 1);
                }
}

// Writes into the bus it is given, so Modificato can work on a scratch copy while Salva passes b_
// itself. Only the masks of the current variant are rewritten, and only for the four inserters;
// the other masks keep the values they had and compare as equal.
void FrmSeriaLirnu::Leggi_Inseritori(BusLirnu& b) const
{
    std::array<qint32, 5>* maschere[] = {&b.aSettoriArea1, &b.aSettoriArea2, &b.aSettoriArea3};
    for (int n = 0; n < 4; ++n)
        for (int a = 0; a < (ambito_.tuvio() ? 3 : 1); ++a) {
            qint32 m = 0;
            // The inverse of Visual_InseritoriLirnu: boxes 1 and 3 give 1 + 4 = 5. The pointers
            // are used here without a test, so settori() must not exceed the number of boxes
            // built, eight on "Tuvio" and three otherwise. A greyed box is still read, with the
            // state it shows.
            for (int i = 0; i < ambito_.settori(); ++i)
                if (ChkInse[size_t(n)][size_t(a)][size_t(i)]->isChecked()) m |= qint32(1) << i;
            (ambito_.tuvio() ? (*maschere[a])[size_t(n)] : b.aSettoriInse[size_t(n)]) = m;
        }
}

void FrmSeriaLirnu::Riempi_GrigliaIngLirnu()
{
    // Present zones only; a page without any keeps one empty row, which opens nothing.
    GridIng->setRowCount(0);
    int r = 0;
    // Absent records are skipped, so a grid row is not a record index: with only records 0 and 3
    // present, record 3 stands on row 1.
    for (int s = 0; s < kZoneBus; ++s)
        if (b_.aZone[size_t(s)].Presente) Scrivi_RigaLirnu(GridIng, r++, Riga_ZonaLirnu(b_.aZone[size_t(s)], b_.variante, true));
    if (r == 0) Scrivi_RigaLirnu(GridIng, 0, {});
    GridAus->setRowCount(0);
    r = 0;
    for (int s = 0; s < kZoneAus; ++s)
        if (b_.aZoneAus[size_t(s)].Presente) Scrivi_RigaLirnu(GridAus, r++, Riga_AusLirnu(b_.aZoneAus[size_t(s)]));
    if (r == 0) Scrivi_RigaLirnu(GridAus, 0, {});
}

void FrmSeriaLirnu::Riempi_GrigliaOutLirnu()
{
    // Works like the zone lists: rows are packed, and an empty row is kept when no output is
    // present.
    GridOut->setRowCount(0);
    int r = 0;
    for (int s = 0; s < kUsciteBus; ++s)
        if (b_.aUscite[size_t(s)].Presente) Scrivi_RigaLirnu(GridOut, r++, Riga_UscitaLirnu(b_.aUscite[size_t(s)], true, b_.variante));
    if (r == 0) Scrivi_RigaLirnu(GridOut, 0, {});
}

bool FrmSeriaLirnu::Modificato() const
{
    // A programming that was not read completely cannot be saved, so it never counts as changed.
    if (!b_.caricato) return false;
    // The check boxes are read into a copy because a mere question must not alter b_. Zones and
    // outputs need no such step, as the panels write into b_ at once. Values are compared, so a
    // box checked and cleared again leaves nothing to save.
    BusLirnu ora = b_;
    Leggi_Inseritori(ora);
    return ora.aSettoriInse != caricato_.aSettoriInse || ora.aSettoriArea1 != caricato_.aSettoriArea1 ||
           ora.aSettoriArea2 != caricato_.aSettoriArea2 || ora.aSettoriArea3 != caricato_.aSettoriArea3 ||
           !Stessi_Record(b_.aZone, caricato_.aZone) || !Stessi_Record(b_.aZoneAus, caricato_.aZoneAus) ||
           !Stessi_Record(b_.aUscite, caricato_.aUscite);
}

void FrmSeriaLirnu::Salva()
{
    if (!b_.caricato || Sessione().booOccupato) return;
    Imposta_Occupato(true);
    setEnabled(false);
    // The masks must be collected before the write, or the check boxes changed by the operator
    // would not be stored. If the write fails, caricato_ is left alone, so the differences are
    // still reported as unsaved.
    Leggi_Inseritori(b_);
    QString errore;
    const bool ok = Salva_BusLirnu(b_, Impianto(), &errore);
    setEnabled(true);
    Imposta_Occupato(false);
    if (!ok) {
        Mostra_MsgBox(1, T(862), errore);
        return;
    }
    // Taken from b_ after the write, so whatever the save completed in the records does not look
    // like a new edit.
    caricato_ = b_;
    // The save completes sector-less output words: the rows on show, and the panel open on one, follow.
    if (SSTab1->currentIndex() == 2) {
        int r = 0;
        // Same filter and order as Riempi_GrigliaOutLirnu, so each output falls on the row it
        // already has. The grid is not emptied first, and the open panel is then loaded again on
        // its own slot.
        for (int s = 0; s < kUsciteBus; ++s)
            if (b_.aUscite[size_t(s)].Presente) Scrivi_RigaLirnu(GridOut, r++, Riga_UscitaLirnu(b_.aUscite[size_t(s)], true, b_.variante));
        if (Picture5->isVisible()) Picture5->Apri(&b_.aUscite, GridOut, Picture5->Slot(), Picture5->Slot());
    }
    Suona_Beep(0);
    PMessaggi->setText(Leggi_Dizionario(430));
}

// --- transfers of the page on show, board by board

int FrmSeriaLirnu::Pagina_Trasferimento() const { return qBound(0, SSTab1->currentIndex(), 2); }

// Only the zone page has a different number for a download. The choice rests on scarico_, which
// Inizio_Scarico sets and the end of an upload's steps clears.
int FrmSeriaLirnu::Oggetto_Log() const
{
    switch (Pagina_Trasferimento()) {
    case 0: return 190;
    case 1: return scarico_ ? 767 : 735;
    default: return 188;
    }
}

// Returns 0 when there is something to transfer. The zone page needs at least one of its three
// presence flags in both directions; the output page is checked only for a download, and the
// inserter page is not checked at all.
int FrmSeriaLirnu::Niente_DaTrasferire(bool scarico) const
{
    const auto& a = StatoArchivi(Stato());
    if (Pagina_Trasferimento() == 1 && !a.booPresenzaEsp && !a.booPresenzaA && !a.booPresenzaB) return 107;
    if (scarico && Pagina_Trasferimento() == 2 && !a.booPresenzaAEsp) return 107;
    return 0;
}

namespace {

// The boards of the page, each under the caption of the tab on show.
std::vector<SchedaLirnu> Con_Didascalia(std::vector<SchedaLirnu> schede, const QString& didascalia)
{
    for (SchedaLirnu& s : schede) s.descrizione = didascalia;
    return schede;
}

}  // namespace

void FrmSeriaLirnu::Inizio_Scarico()
{
    scarico_ = true;
    FinestraLirnu::Inizio_Scarico();
}

int FrmSeriaLirnu::Passi_Progress() const
{
    // Start and end plus two steps for each zone board: three boards give 2 + 2 * 3 = 8. The name
    // requests of "Tuvio" are not counted, which is why they are sent without the progress
    // callback.
    return Pagina_Trasferimento() == 1 ? 2 + 2 * int(Schede_ZoneLirnu(Stato()).size()) : 4;
}

void FrmSeriaLirnu::Inizio_Carico()
{
    Nascondi_Pannelli();
    FinestraLirnu::Inizio_Carico();
    schedeLette_ = 0;
    // The stamp must be read before the steps run, because a stored board writes a new one. The
    // counter starts again from 0 so that Fine_Carico judges this upload alone.
    timbroPrima_ = Timbro_Impianto(Impianto().strCodiceImp, QLatin1String(kColonneDate[Pagina_Trasferimento()][0]));
}

// Returns true on failure, as do passo and the board functions it relies on; the first failure
// ends the page.
bool FrmSeriaLirnu::Passi_Carico()
{
    const QString didascalia = SSTab1->tabText(SSTab1->currentIndex());
    const bool tuvio = ambito_.tuvio();
    const std::function<void()> avanza = [this] { controllo_progress(); };
    const ContestoCodec contesto = Contesto();
    Imposta_DataCarico(QString());
    bool fallito = false;
    const auto passo = [&](const QString& comando, RisultatoCarico (*parser)(const ContestoCodec&, const QByteArray&),
                           bool senzaTesta, const SchedaLirnu& s) {
        // A "Tuvio" board's names are part of its two steps.
        const bool nomi = comando == QLatin1String("UP_ZONEDESC");
        if (Carica_SchedaLirnu(contesto, comando, parser, senzaTesta, s, nomi ? std::function<void()>() : avanza))
            return true;
        // Counts successful requests, not boards: a "Tuvio" zone board adds two. If its names fail
        // after its first request succeeded, the count is 1, which is enough for Fine_Carico to
        // put the stamp back.
        ++schedeLette_;
        return false;
    };
    switch (Pagina_Trasferimento()) {
    case 0: fallito = passo(QStringLiteral("UP_NODO_INSE"), UpInsLirnu, false, {QStringLiteral("0"), 0, didascalia}); break;
    case 1:
        for (const SchedaLirnu& s : Con_Didascalia(Schede_ZoneLirnu(Stato()), didascalia)) {
            // The names are requested only on "Tuvio" and only after the board's first request has
            // succeeded, because || stops at the first failure.
            if (passo(QStringLiteral("UP_ZONEGLO"), UpIngrLirnu, true, s) ||
                (tuvio && passo(QStringLiteral("UP_ZONEDESC"), UpIngrDescLirnu, true, s))) {
                fallito = true;
                break;
            }
        }
        break;
    default:
        for (const SchedaLirnu& s : Con_Didascalia(Schede_UsciteLirnu(Stato(), Impianto().strTipoCentrale, false), didascalia))
            if (passo(QStringLiteral("UP_USCITEDORVO"), UpOutLirnu, true, s)) {
                fallito = true;
                break;
            }
        break;
    }
    // Cleared after the steps and not before, so the flag stays set while the read-back of a
    // download runs.
    scarico_ = false;
    return fallito;
}

// Returns true as soon as a board fails. The output boards are listed here with true as last
// argument, where the upload passes false, so the two directions may cover different boards.
bool FrmSeriaLirnu::Passi_Scarico()
{
    const QString didascalia = SSTab1->tabText(SSTab1->currentIndex());
    const bool tuvio = ambito_.tuvio();
    const std::function<void()> avanza = [this] { controllo_progress(); };
    const ContestoCodec contesto = Contesto();
    switch (Pagina_Trasferimento()) {
    case 0:
        return Scarica_SchedaLirnu(contesto, QStringLiteral("DN_NODO_INSE"), DownInsLirnu,
                                   {QStringLiteral("0"), 0, didascalia}, avanza);
    case 1:
        // The first board the panel refuses ends the page: the boards after it are not sent.
        for (const SchedaLirnu& s : Con_Didascalia(Schede_ZoneLirnu(Stato()), didascalia))
            if (Scarica_SchedaLirnu(contesto, QStringLiteral("DN_ZONEGLO"), DownIngrLirnu, s, avanza) ||
                (tuvio && Scarica_SchedaLirnu(contesto, QStringLiteral("DN_ZONEDESC"), DownIngrDescLirnu, s)))
                return true;
        return false;
    default:
        for (const SchedaLirnu& s : Con_Didascalia(Schede_UsciteLirnu(Stato(), Impianto().strTipoCentrale, true), didascalia))
            if (Scarica_SchedaLirnu(contesto, QStringLiteral("DN_USCITEDORVO"), DownOutLirnu, s, avanza)) return true;
        return false;
    }
}

// After a successful upload the page shows what the database now holds. One that failed part-way keeps the
// operator's edits on screen, and the boards it had stored lose the page stamp they wrote: the page was not
// read whole.
void FrmSeriaLirnu::Fine_Carico()
{
    scarico_ = false;
    FinestraLirnu::Fine_Carico();
    // Asked after the base method has run. With no successful request, or no earlier stamp held,
    // nothing is put back; the log entry is written only when Riporta_Timbro was called and
    // returned false.
    if (Carico_Fallito()) {
        if (schedeLette_ > 0 && timbroPrima_ &&
            !Riporta_Timbro(Impianto().strCodiceImp, QLatin1String(kColonneDate[Pagina_Trasferimento()][0]), *timbroPrima_))
            Scrivi_LogErrore(QStringLiteral("FrmSeriaLirnu.Fine_Carico"), 0, QStringLiteral("The page stamp was not put back"));
        return;
    }
    // The reload replaces b_ and its comparison copy together, so the uploaded records do not
    // count as unsaved edits.
    Carica();
    Visual_PaginaLirnu();
}

// --- printouts

void FrmSeriaLirnu::Stampa_Pagina(platform::printer::PrintDocument& doc, int tab, bool titolo)
{
    // Each section is a callable that may be unset, and its page then has at most a title. The
    // sections receive the selected installation and not b_, so the window's unsaved edits are not
    // handed to them.
    const auto& s = Sezioni_StampaLirnu();
    if (titolo) Titolo_StampaLirnu(doc, SSTab1->tabText(tab));
    if (tab == 0 && s.inseritori) s.inseritori(doc, Impianto());
    if (tab == 1 && s.ingressi) s.ingressi(doc, Impianto(), QStringLiteral("1"));
    if (tab == 2 && s.uscite) s.uscite(doc, Impianto(), QStringLiteral("1"));
}

void FrmSeriaLirnu::MnuStampaP_Click()
{
    // The caption already appears as the report's subtitle, so the page is printed without a title
    // of its own.
    const int tab = qBound(0, SSTab1->currentIndex(), 2);
    Stampa_Report(QStringLiteral("FrmSeriaLirnu.MnuStampaP_Click"), SSTab1->tabText(tab),
                  [&](platform::printer::PrintDocument& doc) { Stampa_Pagina(doc, tab, false); });
}

void FrmSeriaLirnu::MnuStampaPG_Click()
{
    Stampa_Report(QStringLiteral("FrmSeriaLirnu.MnuStampaPG_Click"), SSTab1->tabText(SSTab1->currentIndex()),
                  [&](platform::printer::PrintDocument& doc) {
                      // The three pages go into one document in tab order, each under its own
                      // title to tell them apart.
                      for (int tab = 0; tab < 3; ++tab) Stampa_Pagina(doc, tab, true);
                  });
}
