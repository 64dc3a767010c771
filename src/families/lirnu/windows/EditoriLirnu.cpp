/*
 * Implements three panels that edit a zone, an output or an auxiliary zone beside its grid, with
 * the helpers that build and fill the grid rows. Apri attaches a panel to one record in the
 * caller's vector and to one grid row, then loads the controls from both. From then on each user
 * action changes the record directly, redraws its row through Aggiorna_Riga and emits modificato.
 * The handlers listen to signals that Qt sends for user actions only, so loading the controls from
 * code does not run them. Stessi_Record lets a caller compare two sets of records.
 */
#include "families/lirnu/windows/EditoriLirnu.h"

#include "common/Dizionario.h"
#include "programming/TestoDizionario.h"
#include "shell/Controlli.h"
#include "shell/Finestra.h"
#include "shell/Vocabolario.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

using testo_dizionario::T;

QLabel* etichetta(QWidget* padre, const char* nome, const QString& testo)
{
    auto* l = Crea<QLabel>(padre, QLatin1String(nome));
    l->setText(testo);
    return l;
}

// A drop-down list whose edit part shows any text (a type no entry offers) and takes no typing.
QComboBox* lista(QWidget* padre, const char* nome)
{
    auto* c = Crea<QComboBox>(padre, QLatin1String(nome));
    c->setEditable(true);
    // Text shown in the edit part must not become a new entry, since the item's index is
    // translated into a type code.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Read-only stops typing but still lets setEditText show a text that is not in the list.
    c->lineEdit()->setReadOnly(true);
    return c;
}

// The central unit's name fields take letters, digits, blanks, "-" and ".".
QString cella(QTableWidget* g, int r, int c)
{
    // A missing grid and a cell without an item both read as empty text, which aggancia takes as a
    // row that cannot be edited.
    const QTableWidgetItem* i = g ? g->item(r, c) : nullptr;
    return i ? i->text() : QString();
}

// Empties its name box at a double click and tells the panel.
class SvuotaAlDoppioClic : public QObject {
public:
    // The box is the filter's parent, so Qt deletes the filter together with it and nobody else
    // has to keep a pointer.
    SvuotaAlDoppioClic(QLineEdit* box, std::function<void()> svuotato)
        : QObject(box), box_(box), svuotato_(std::move(svuotato))
    {
    }
    // clear() does not send textEdited, so the record would keep the old name without the
    // callback. Returning true ends the event here, and the box does not go on to select a word.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != box_ || e->type() != QEvent::MouseButtonDblClick) return false;
        box_->clear();
        svuotato_();
        return true;
    }

private:
    QLineEdit* box_;
    std::function<void()> svuotato_;
};

// A panel's name box: what the operator types goes to `scrivi`; a lone blank (where `spazio` holds) and a double
// click (where `doppio` holds) empty the box.
void Collega_Nome(QWidget* pannello, QLineEdit* box, bool spazio, bool doppio,
                  const std::function<void(const QString&)>& scrivi)
{
    // textEdited reports only the operator's edits, so the setText calls in Apri write nothing to
    // the record. For the same reason the clear() inside does not call this handler again.
    QObject::connect(box, &QLineEdit::textEdited, pannello, [box, spazio, scrivi](const QString& testo) {
        QString t = testo;
        if (spazio && t == QLatin1String(" ")) {
            box->clear();
            t.clear();
        }
        scrivi(t);
    });
    if (doppio) box->installEventFilter(new SvuotaAlDoppioClic(box, [scrivi] { scrivi(QString()); }));
}

}  // namespace

// Attaches the panel to record `s` of the vector and row `rg` of the grid. All checks come before
// the first assignment, so a refusal leaves the panel on its previous record. `etichetta` is
// filled in either case. The vector is held by pointer, so edits reach the caller's records and
// the vector must outlive its use by the panel.
template <class Rec>
bool RecordPannello<Rec>::aggancia(std::vector<Rec>* r, QTableWidget* g, int rg, int s, QString& etichetta)
{
    etichetta = cella(g, rg, 0);
    if (!r || s < 0 || size_t(s) >= r->size() || etichetta.isEmpty()) return false;
    righe = r;
    griglia = g;
    riga = rg;
    slot = s;
    return true;
}
// The member template is defined in this source file, so each record type it serves has to be
// instantiated here; another type used elsewhere would fail at link time.
template struct RecordPannello<ZonaRec>;
template struct RecordPannello<UscitaRec>;
template struct RecordPannello<ZonaAusRec>;

// Builds the three cells label, type and name; a type other than 0 or 1 leaves its cell blank.
// Address "2" and zone "3" give the label "UR2-3".
QStringList Riga_AusLirnu(const ZonaAusRec& a)
{
    const QString tipo = a.TipoIngresso == 0 ? T(779) : a.TipoIngresso == 1 ? T(359) : QString();
    return {QStringLiteral("UR%1-%2").arg(a.Indirizzo, a.Zona), tipo, a.Descrizione.trimmed()};
}

// The cell order matters beyond display: PannelloUscitaLirnu::Apri reads the label from column 0,
// the type from column 1 and the name from column 2.
QStringList Riga_UscitaLirnu(const UscitaRec& u, bool bus, VarianteLirnu v)
{
    const QString etichetta = bus ? QStringLiteral("UR%1-%2").arg(u.Indirizzo, u.Num_Uscita) : u.Num_Uscita;
    return {etichetta, Testo_TipoUscita(u, !bus, v), u.Descrizione.trimmed(), Testo_AttributiUscitaLirnu(u)};
}

void Scrivi_RigaLirnu(QTableWidget* griglia, int riga, const QStringList& celle)
{
    if (!griglia || riga < 0) return;
    // The table grows when needed and never shrinks here, so rows can be written one after another
    // from an empty grid.
    if (riga >= griglia->rowCount()) griglia->setRowCount(riga + 1);
    for (int k = 0; k < griglia->columnCount(); ++k) {
        QTableWidgetItem* i = griglia->item(riga, k);
        // Existing items are reused, so their alignment survives an update. A new item belongs to
        // the table after setItem.
        if (!i) {
            i = new QTableWidgetItem;
            if (k == 0) i->setTextAlignment(Qt::AlignCenter);
            griglia->setItem(riga, k, i);
        }
        // Columns beyond the given cells are blanked, so no text of an earlier record stays
        // behind.
        i->setText(k < celle.size() ? celle[k] : QString());
    }
}

// Sets the leading columns' widths and makes the grid wide enough to show them without horizontal
// scrolling. A value of 0 or less keeps the column's current width, which still counts in the
// total. The width is read back after being set because the header may enforce a minimum.
void Larghezze_GrigliaLirnu(QTableWidget* griglia, std::initializer_list<int> pixel)
{
    int c = 0, totale = 0;
    for (int px : pixel) {
        if (px > 0) griglia->setColumnWidth(c, px);
        totale += griglia->columnWidth(c++);
    }
    griglia->setMinimumWidth(totale + griglia->verticalScrollBar()->sizeHint().width() + 2 * griglia->frameWidth() + 4);
}

// Compares only the fields the panel can edit, pairing records by position, so both vectors must
// hold the same zones in the same order. Vectors of different length are unequal.
bool Stessi_Record(const std::vector<ZonaRec>& a, const std::vector<ZonaRec>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ZonaRec& x, const ZonaRec& y) {
        return x.TipoIngresso == y.TipoIngresso && x.Settori == y.Settori && x.Prog == y.Prog &&
               x.Descrizione == y.Descrizione;
    });
}

// Tipo1 is part of the comparison because on Tuvio the sector mask is kept there and not in Tipo.
bool Stessi_Record(const std::vector<UscitaRec>& a, const std::vector<UscitaRec>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const UscitaRec& x, const UscitaRec& y) {
        return x.Tipo == y.Tipo && x.Tipo1 == y.Tipo1 && x.Prog == y.Prog && x.Descrizione == y.Descrizione;
    });
}

bool Stessi_Record(const std::vector<ZonaAusRec>& a, const std::vector<ZonaAusRec>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ZonaAusRec& x, const ZonaAusRec& y) {
        return x.TipoIngresso == y.TipoIngresso && x.Descrizione == y.Descrizione;
    });
}

// Cells cannot be edited in place and one whole row is selected at a time, because changes go
// through a panel that is attached to a single row.
QTableWidget* Crea_GrigliaLirnu(QWidget* padre, const char* nome, int colonne)
{
    auto* g = new QTableWidget(0, colonne, padre);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

namespace {
// An editing panel opens beside its grid in a window that keeps the size it first shows with: its room is
// kept while it is hidden, or it would open drawn over the grid.
void Riserva_Posto(QWidget* pannello)
{
    // sizePolicy() returns a copy, so the changed policy has to be set again to take effect.
    QSizePolicy sp = pannello->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    pannello->setSizePolicy(sp);
}

// The frame of an editing panel and its grid.
QGridLayout* Apri_Pannello(QFrame* pannello, const char* nome)
{
    pannello->setObjectName(QLatin1String(nome));
    pannello->setFrameShape(QFrame::StyledPanel);
    Dichiara_Modifica({pannello});
    Riserva_Posto(pannello);
    // Creating the layout with the frame as parent installs it there, so the constructors only add
    // widgets to it.
    return new QGridLayout(pannello);
}

// The head of a zone panel (the zone's and the auxiliary zone's): the title over the type list and the name box.
struct TestaZona {
    // Plain pointers for handing the widgets back; their parent frame owns them.
    QLabel* titolo;
    QComboBox* tipo;
    QLineEdit* nome;
};
// Fills rows 0 to 2 of the layout, so the zone panel continues at row 3. The title stays empty
// until Apri knows the label.
TestaZona Crea_TestaZona(QFrame* pannello, QGridLayout* l, const char* titolo, const char* etichettaTipo,
                         const char* tipo, const char* etichettaNome, const char* nome)
{
    TestaZona t;
    t.titolo = etichetta(pannello, titolo, QString());
    l->addWidget(t.titolo, 0, 0, 1, 2);
    l->addWidget(etichetta(pannello, etichettaTipo, T(544)), 1, 0);
    t.tipo = lista(pannello, tipo);
    l->addWidget(t.tipo, 2, 0);
    l->addWidget(etichetta(pannello, etichettaNome, T(24)), 1, 1);
    t.nome = Crea<QLineEdit>(pannello, QLatin1String(nome));
    l->addWidget(t.nome, 2, 1);
    return t;
}
}  // namespace

// --- zone panel

PannelloZonaLirnu::PannelloZonaLirnu(QWidget* padre, const NomiPannello& nomi, const AmbitoLirnu& ambito)
    : QFrame(padre)
    , ambito_(ambito)
{
    auto* l = Apri_Pannello(this, nomi.pannello);
    const TestaZona testa =
        Crea_TestaZona(this, l, nomi.titolo, nomi.etichettaTipo, "CmbIngressi", nomi.etichettaNome, "TxtNomeIng");
    Titolo = testa.titolo;
    CmbIngressi = testa.tipo;
    TxtNomeIng = testa.nome;
    // The limit passed is 8 on Tuvio and 16 otherwise, while Descrizione_16 pads the record to 16
    // in both cases.
    Limita_Nome(TxtNomeIng, ambito.tuvio() ? 8 : 16, !ambito.bus);

    FraStatoIng = Crea<QGroupBox>(this, QStringLiteral("FraStatoIng"));
    FraStatoIng->setTitle(T(327));
    auto* ls = new QVBoxLayout(FraStatoIng);
    OptIstantaneo = Crea<QRadioButton>(FraStatoIng, QStringLiteral("OptIstantaneo"));
    OptIstantaneo->setText(T(447));
    OptRitardato = Crea<QRadioButton>(FraStatoIng, QStringLiteral("OptRitardato"));
    OptRitardato->setText(T(448));
    ChkUltOut = Crea<QCheckBox>(FraStatoIng, QStringLiteral("ChkUltOut"));
    ChkUltOut->setText(T(449));
    ChkChime = Crea<QCheckBox>(FraStatoIng, QStringLiteral("ChkChime"));
    ChkChime->setText(T(270));
    for (QWidget* w : std::initializer_list<QWidget*>{OptIstantaneo, OptRitardato, ChkUltOut, ChkChime}) ls->addWidget(w);
    l->addWidget(FraStatoIng, 3, 0);

    FraSectIng = Crea<QGroupBox>(this, QStringLiteral("FraSectIng"));
    FraSectIng->setTitle(T(271));
    auto* lt = new QGridLayout(FraSectIng);
    // All eight boxes are created and the surplus ones hidden, so Abilita_Settori can go through
    // the whole array without null checks.
    for (int i = 0; i < 8; ++i) {
        auto* b = Crea<QCheckBox>(FraSectIng, QStringLiteral("ChkSetIng_%1").arg(i));
        b->setText(QString::number(i + 1));
        b->setVisible(i < ambito.settori());
        lt->addWidget(b, i / 4, i % 4);
        ChkSetIng[size_t(i)] = b;
        // Rebuilds the mask from all the model's boxes instead of switching one bit: with 1 and 3
        // checked it is 1 + 4 = 5. Bits above the model's sector count are dropped.
        connect(b, &QCheckBox::clicked, this, [this, i] {
            ZonaRec* z = record();
            if (!z || i >= ambito_.settori()) return;
            qint32 m = 0;
            for (int k = 0; k < ambito_.settori(); ++k)
                if (ChkSetIng[size_t(k)]->isChecked()) m |= qint32(1) << k;
            z->Settori = m;
            Aggiorna_Riga();
        });
    }
    CmdAssIng = Crea<QPushButton>(FraSectIng, QStringLiteral("CmdAssIng"));
    CmdAssIng->setText(T(171));
    CmdNoAssIng = Crea<QPushButton>(FraSectIng, QStringLiteral("CmdNoAssIng"));
    CmdNoAssIng->setText(T(224));
    lt->addWidget(CmdAssIng, 2, 0, 1, 2);
    lt->addWidget(CmdNoAssIng, 2, 2, 1, 2);
    l->addWidget(FraSectIng, 3, 1);
    l->setRowStretch(4, 1);

    // `activated` is sent for the operator's choice only, so clearing and refilling the list in
    // Apri does not change the zone's type.
    connect(CmbIngressi, qOverload<int>(&QComboBox::activated), this, [this](int voce) { Scegli_Tipo(voce); });
    // The chime bit is kept. The state is refreshed because the last-exit box becomes available
    // only with a delayed zone.
    connect(OptRitardato, &QRadioButton::clicked, this, [this] {
        if (ZonaRec* z = record()) z->Prog = quint8(z->Prog | ATTR_RITARDATA);
        Aggiorna_StatoIngLirnu();
        Aggiorna_Riga();
    });
    // Last exit is cleared along with the delay, since it has a meaning only for a delayed zone:
    // Prog 7 becomes 4, leaving the chime.
    connect(OptIstantaneo, &QRadioButton::clicked, this, [this] {
        if (ZonaRec* z = record()) z->Prog = quint8(z->Prog & ~(ATTR_RITARDATA | ATTR_ULTIMA_USCITA));
        Aggiorna_StatoIngLirnu();
        Aggiorna_Riga();
    });
    // `valore` is captured by value because the inner handler runs long after this helper has
    // returned.
    const auto bit = [this](QCheckBox* b, quint8 valore) {
        connect(b, &QCheckBox::clicked, this, [this, valore](bool on) {
            if (ZonaRec* z = record()) z->Prog = quint8(on ? z->Prog | valore : z->Prog & ~valore);
            Aggiorna_Riga();
        });
    };
    bit(ChkUltOut, ATTR_ULTIMA_USCITA);
    bit(ChkChime, ATTR_CHIME);
    connect(CmdAssIng, &QPushButton::clicked, this, [this] {
        if (ZonaRec* z = record()) z->Settori = ambito_.tuvio() ? 255 : 7;
        // The boxes are redrawn from the record, since the button changes the mask without
        // touching them.
        Mostra_Settori();
        Aggiorna_Riga();
    });
    connect(CmdNoAssIng, &QPushButton::clicked, this, [this] {
        if (ZonaRec* z = record()) z->Settori = 0;
        Mostra_Settori();
        Aggiorna_Riga();
    });
    Collega_Nome(this, TxtNomeIng, true, true, [this](const QString& t) {
        if (ZonaRec* z = record()) z->Descrizione = Descrizione_16(t);
        Aggiorna_Riga();
    });
    hide();
}


// Opens the panel on one zone, or returns false and leaves things as they were when the row cannot
// be attached. The type list is rebuilt each time because its last entry depends on the zone and
// the model.
bool PannelloZonaLirnu::Apri(std::vector<ZonaRec>* zone, QTableWidget* griglia, int riga, int slot)
{
    QString etichetta;
    if (!r_.aggancia(zone, griglia, riga, slot, etichetta)) return false;
    ZonaRec& z = *record();
    Titolo->setText(T(267) + QLatin1Char(' ') + etichetta);
    CmbIngressi->clear();
    if (ambito_.tuvio()) {
        // The order must match kVociZonaTuvio, as Scegli_Tipo passes the item index to
        // Codice_VoceZona: 464 is item 1, code 2, and the optional 537 is item 5, code 7.
        for (int id : {376, 464, 356, 355, 354}) CmbIngressi->addItem(T(id));
        if (!ambito_.bus && ambito_.intVersione12 == 1) CmbIngressi->addItem(T(537));
    } else {
        for (int id : {376, 355, 354, 450, 451}) CmbIngressi->addItem(T(id));
        // On the bus the zone digit is character 5 of the label, counted from 0: "UR1-08" and
        // "DK4-A8" both have "8" there. On the central unit the label is the bare number.
        const bool ottava = ambito_.bus ? etichetta.mid(5, 1) == QLatin1String("8") : etichetta.toInt() == 8;
        if (ambito_.intVersioneNota == 0 && ottava) CmbIngressi->addItem(T(734));
    }
    // This may change the record: for a type other than 0 it sets Prog to zero.
    Aggiorna_StatoIngLirnu();
    // The text comes from the grid cell and not from an item, so a type that has no entry is still
    // shown, such as Tuvio codes 1 and 6.
    CmbIngressi->setEditText(cella(griglia, riga, 1));
    TxtNomeIng->setText(cella(griglia, riga, 3));
    // The grid shows the name trimmed, so the record gets its padded form again here.
    z.Descrizione = Descrizione_16(TxtNomeIng->text());
    Mostra_Settori();
    Abilita_Settori(Zona_ConSettori(z.TipoIngresso, ambito_.variante, !ambito_.bus));
    show();
    return true;
}

// Without a record the boxes end up unchecked. setChecked does not send `clicked`, so the mask is
// not written back while it is being shown.
void PannelloZonaLirnu::Mostra_Settori()
{
    const ZonaRec* z = record();
    for (int i = 0; i < ambito_.settori(); ++i) ChkSetIng[size_t(i)]->setChecked(z && (z->Settori >> i) & 1);
}

// Covers the hidden boxes too, which does no harm to the display as enabling does not show them.
void PannelloZonaLirnu::Abilita_Settori(bool si)
{
    FraSectIng->setEnabled(si);
    for (QCheckBox* b : ChkSetIng) b->setEnabled(si);
    CmdAssIng->setEnabled(si);
    CmdNoAssIng->setEnabled(si);
}

// Brings the attribute controls in line with the zone's type and Prog. It first disables them all,
// and each branch then enables only what applies, so the early returns leave the group locked.
// Callers refresh the row afterwards because Prog may have been cleared.
void PannelloZonaLirnu::Aggiorna_StatoIngLirnu()
{
    for (QWidget* w : std::initializer_list<QWidget*>{FraStatoIng, OptIstantaneo, OptRitardato, ChkUltOut, ChkChime})
        w->setEnabled(false);
    ZonaRec* z = record();
    if (!z) return;
    if (z->TipoIngresso != 0) {
        // Attributes belong to type 0 alone.
        z->Prog = 0;
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{OptIstantaneo, OptRitardato}) {
            // Qt does not let the checked button of an exclusive pair be switched off, so
            // exclusivity is lifted for the moment in which both are cleared.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        ChkUltOut->setChecked(false);
        ChkChime->setChecked(false);
        return;
    }
    FraStatoIng->setEnabled(true);
    OptIstantaneo->setEnabled(true);
    OptRitardato->setEnabled(true);
    ChkChime->setEnabled(true);
    if (z->Prog & ATTR_RITARDATA) {
        OptRitardato->setChecked(true);
        ChkUltOut->setEnabled(true);
        ChkUltOut->setChecked(z->Prog & ATTR_ULTIMA_USCITA);
    } else {
        // The last-exit box is only unchecked here; it is already disabled from the top of the
        // method.
        OptIstantaneo->setChecked(true);
        ChkUltOut->setChecked(false);
    }
    ChkChime->setChecked(z->Prog & ATTR_CHIME);
}

// Applies the type picked in the list. The type has to be stored first, because the sector and
// attribute steps below read it from the record. A type without a sector choice gets the full
// mask, 255 or 7, while one with a choice keeps the mask it had.
void PannelloZonaLirnu::Scegli_Tipo(int voce)
{
    ZonaRec* z = record();
    if (!z || voce < 0) return;
    z->TipoIngresso = Codice_VoceZona(voce, ambito_.variante);
    const bool settori = Zona_ConSettori(z->TipoIngresso, ambito_.variante, !ambito_.bus);
    if (!settori) z->Settori = ambito_.tuvio() ? 255 : 7;
    Mostra_Settori();
    Abilita_Settori(settori);
    Aggiorna_StatoIngLirnu();
    Aggiorna_Riga();
    // The list and the grid may word a type differently: outside Tuvio code 3 is text 450 here but
    // 606 in the row, so the edit part is set from the item.
    CmbIngressi->setEditText(CmbIngressi->itemText(voce));
}

// Last step of each edit, after the record is up to date. The signal is sent even if no record is
// attached.
void PannelloZonaLirnu::Aggiorna_Riga()
{
    if (const ZonaRec* z = record()) Scrivi_RigaLirnu(r_.griglia, r_.riga, Riga_ZonaLirnu(*z, ambito_.variante, ambito_.bus));
    emit modificato();
}

// --- output panel

PannelloUscitaLirnu::PannelloUscitaLirnu(QWidget* padre, const NomiPannello& nomi, const AmbitoLirnu& ambito)
    : QFrame(padre)
    , ambito_(ambito)
{
    auto* l = Apri_Pannello(this, nomi.pannello);
    Titolo = etichetta(this, nomi.titolo, QString());
    l->addWidget(Titolo, 0, 0);
    l->addWidget(etichetta(this, nomi.etichettaNome, T(24)), 0, 1);
    TxtNomeLirnu = Crea<QLineEdit>(this, QStringLiteral("TxtNomeLirnu"));
    Limita_Nome(TxtNomeLirnu, 16, !ambito.bus);
    l->addWidget(TxtNomeLirnu, 1, 1);
    l->addWidget(etichetta(this, nomi.etichettaTipo, Leggi_Dizionario(544)), 2, 1);
    CmbAllarme = lista(this, "CmbAllarme");
    l->addWidget(CmbAllarme, 3, 1);

    FraStato = Crea<QGroupBox>(this, QStringLiteral("FraStato"));
    FraStato->setTitle(Leggi_Dizionario(327));
    auto* ls = new QVBoxLayout(FraStato);
    ChkSabOff = Crea<QCheckBox>(FraStato, QStringLiteral("ChkSabOff"));
    ChkSabOff->setText(T(280));
    ChkIncendio = Crea<QCheckBox>(FraStato, QStringLiteral("ChkIncendio"));
    ChkIncendio->setText(T(354));
    ChkNH = Crea<QCheckBox>(FraStato, QStringLiteral("ChkNH"));
    ChkNH->setText(Leggi_Dizionario(546));
    for (QWidget* w : std::initializer_list<QWidget*>{ChkSabOff, ChkIncendio, ChkNH}) ls->addWidget(w);
    l->addWidget(FraStato, 1, 0, 3, 1);

    fraTC = Crea<QGroupBox>(this, QStringLiteral("fraTC"));
    fraTC->setTitle(T(326));
    auto* lt = new QGridLayout(fraTC);
    // The boxes are named from 1 but stored from index 0, so chkTC[0] is sector 1.
    for (int i = 0; i < 8; ++i) {
        auto* b = Crea<QCheckBox>(fraTC, QStringLiteral("chkTC%1").arg(i + 1));
        b->setText(QString::number(i + 1));
        b->setVisible(i < ambito.settori());
        lt->addWidget(b, 0, i);
        chkTC[size_t(i)] = b;
        connect(b, &QCheckBox::clicked, this, [this] { Memo_SettoriUscita(); });
    }
    // Both radio buttons have fraTC as parent, which is what makes Qt treat them as one exclusive
    // pair.
    optOR = Crea<QRadioButton>(fraTC, QStringLiteral("optOR"));
    optOR->setText(T(288).toUpper());
    optAND = Crea<QRadioButton>(fraTC, QStringLiteral("optAND"));
    optAND->setText(T(272).toUpper());
    lt->addWidget(optOR, 1, 0, 1, 4);
    lt->addWidget(optAND, 1, 4, 1, 4);
    connect(optOR, &QRadioButton::clicked, this, [this] { Memo_SettoriUscita(); });
    connect(optAND, &QRadioButton::clicked, this, [this] { Memo_SettoriUscita(); });
    l->addWidget(fraTC, 4, 0, 1, 2);
    l->setRowStretch(5, 1);
    // Stays hidden until Aggiorna_StatoUscitaLirnu finds a type that follows sectors.
    fraTC->hide();

    connect(CmbAllarme, qOverload<int>(&QComboBox::activated), this, [this](int k) {
        UscitaRec* u = record();
        if (!u || k < 0) return;
        // The item's index is used directly as the type code, unlike the zone list, where Tuvio
        // needs a table. Scegli_TipoUscita must run before the refreshes, which read the new Tipo
        // and Tipo1.
        Scegli_TipoUscita(*u, qint16(k), ambito_.variante, !ambito_.bus);
        Aggiorna_StatoUscitaLirnu();
        Aggiorna_Riga();
        CmbAllarme->setEditText(CmbAllarme->itemText(k));
    });
    const auto bit = [this](QCheckBox* b, quint8 valore) {
        connect(b, &QCheckBox::clicked, this, [this, valore](bool on) {
            if (UscitaRec* u = record()) u->Prog = quint8(on ? u->Prog | valore : u->Prog & ~valore);
            Aggiorna_Riga();
        });
    };
    bit(ChkNH, ATTR_NH);
    bit(ChkSabOff, ATTR_SABOFF);
    bit(ChkIncendio, ATTR_INCENDIO);
    // On a bus a lone blank empties the name; on the central unit a double click does.
    Collega_Nome(this, TxtNomeLirnu, ambito_.bus, !ambito_.bus, [this](const QString& t) {
        if (UscitaRec* u = record()) u->Descrizione = Descrizione_16(t);
        Aggiorna_Riga();
    });
    hide();
}


// Tells whether the open record is output 1 of the central unit. A number that cannot be read
// converts to 0, and a bus output or a missing record also gives false.
bool PannelloUscitaLirnu::primaCentrale() const
{
    const UscitaRec* u = record();
    return !ambito_.bus && u && u->Num_Uscita.trimmed().toInt() == 1;
}

// Loads the controls from the record and the grid row without changing the record, unlike the zone
// panel's opening.
bool PannelloUscitaLirnu::Apri(std::vector<UscitaRec>* uscite, QTableWidget* griglia, int riga, int slot)
{
    QString etichetta;
    if (!r_.aggancia(uscite, griglia, riga, slot, etichetta)) return false;
    const UscitaRec& u = *record();
    Titolo->setText(T(613) + QLatin1Char(' ') + etichetta);
    Riempi_ComboOutLirnu(CmbAllarme, ambito_.tuvio() ? QStringLiteral("Tuvio") : QString(),
                         ambito_.variante == VarianteLirnu::VersioneNota);
    Aggiorna_StatoUscitaLirnu();
    TxtNomeLirnu->setText(cella(griglia, riga, 2));
    // A sector-decorated type reads as its entry in the list.
    const int codice = Codice_Uscita(u.Tipo, ambito_.variante);
    // The type word 248 with a known version has code 8, so item 8 is shown instead of the grid's
    // longer wording. The count check covers a code beyond the list, which falls back to the
    // cell's text like the types that do not follow sectors.
    const bool voce = Uscita_ConSettori(u, ambito_.variante, !ambito_.bus) && codice < CmbAllarme->count();
    CmbAllarme->setEditText(voce ? CmbAllarme->itemText(codice) : cella(griglia, riga, 1));
    show();
    return true;
}

// Shows the record's state and writes nothing to it. The sector frame is filled only when it is
// visible, so its boxes may hold old values while hidden.
void PannelloUscitaLirnu::Aggiorna_StatoUscitaLirnu()
{
    const UscitaRec* u = record();
    if (!u) return;
    const bool settori = Uscita_ConSettori(*u, ambito_.variante, !ambito_.bus);
    fraTC->setVisible(settori);
    if (settori) {
        (u->Tipo & TIPO_AND ? optAND : optOR)->setChecked(true);
        // Tuvio keeps the sectors in bits 0 to 7 of Tipo1; the other variants keep them in bits 4
        // to 6 of Tipo, the values 16, 32 and 64.
        for (int i = 0; i < ambito_.settori(); ++i)
            chkTC[size_t(i)]->setChecked(ambito_.tuvio() ? (u->Tipo1 >> i) & 1 : (u->Tipo >> (4 + i)) & 1);
    }
    const bool prima = primaCentrale();
    // Output 1 of the central unit has a fixed type, so its list is locked, and in exchange it is
    // the only one offering ChkSabOff and ChkIncendio.
    CmbAllarme->setEnabled(!prima);
    ChkNH->setEnabled(true);
    ChkSabOff->setEnabled(prima);
    ChkIncendio->setEnabled(prima);
    ChkNH->setChecked(u->Prog & ATTR_NH);
    // On other outputs the box is shown empty whatever the bit says, and the bit itself stays in
    // the record.
    ChkSabOff->setChecked(prima && (u->Prog & ATTR_SABOFF));
    ChkIncendio->setChecked(prima && (u->Prog & ATTR_INCENDIO));
}

// Rebuilds the sector and AND/OR part of the record from the controls, keeping only the type code.
// The mask removes the old bits first, so the additions cannot count a bit twice. Outside Tuvio
// code 8 with sectors 1 and 3 and AND gives 8 + 16 + 64 + 128 = 216; on Tuvio code 13 gives Tipo
// 141 and Tipo1 5.
void PannelloUscitaLirnu::Memo_SettoriUscita()
{
    UscitaRec* u = record();
    if (!u) return;
    const qint16 e = optOR->isChecked() ? 0 : TIPO_AND;
    if (ambito_.tuvio()) {
        u->Tipo = qint16((u->Tipo & TIPO_CODICE_T) + e);
        qint16 m = 0;
        for (int i = 0; i < 8; ++i)
            if (chkTC[size_t(i)]->isChecked()) m = qint16(m | (1 << i));
        u->Tipo1 = m;
    } else {
        qint16 t = qint16(u->Tipo & TIPO_CODICE_L);
        for (int i = 0; i < 3; ++i)
            if (chkTC[size_t(i)]->isChecked()) t = qint16(t + (TIPO_SETTORE_1 << i));
        u->Tipo = qint16(t + e);
    }
    Aggiorna_Riga();
}

void PannelloUscitaLirnu::Aggiorna_Riga()
{
    if (const UscitaRec* u = record()) Scrivi_RigaLirnu(r_.griglia, r_.riga, Riga_UscitaLirnu(*u, ambito_.bus, ambito_.variante));
    emit modificato();
}

// --- auxiliary-zone panel

PannelloAusLirnu::PannelloAusLirnu(QWidget* padre)
    : QFrame(padre)
{
    auto* l = Apri_Pannello(this, "Picture1");
    const TestaZona testa = Crea_TestaZona(this, l, "Label15", "Label17", "CmbAusil", "Label16", "TxtAusil");
    Label15 = testa.titolo;
    CmbAusil = testa.tipo;
    TxtAusil = testa.nome;
    Limita_Nome(TxtAusil, 16, false);
    // The list has two entries whose indexes are the stored types, 0 and 1, so no translation is
    // needed.
    connect(CmbAusil, qOverload<int>(&QComboBox::activated), this, [this](int k) {
        if (ZonaAusRec* a = record(); a && k >= 0) a->TipoIngresso = qint16(k);
        Aggiorna_Riga();
        CmbAusil->setEditText(CmbAusil->itemText(k));
    });
    Collega_Nome(this, TxtAusil, true, true, [this](const QString& t) {
        if (ZonaAusRec* a = record()) a->Descrizione = Descrizione_16(t);
        Aggiorna_Riga();
    });
    hide();
}


// The two entries are added in the order of their codes, the same texts that Riga_AusLirnu uses.
// The current type is then shown from the cell, which is blank for a type outside these two.
bool PannelloAusLirnu::Apri(std::vector<ZonaAusRec>* aus, QTableWidget* griglia, int riga, int slot)
{
    QString etichetta;
    if (!r_.aggancia(aus, griglia, riga, slot, etichetta)) return false;
    Label15->setText(T(267) + QLatin1Char(' ') + etichetta);
    CmbAusil->clear();
    CmbAusil->addItem(T(779));
    CmbAusil->addItem(T(359));
    CmbAusil->setEditText(cella(griglia, riga, 1));
    TxtAusil->setText(cella(griglia, riga, 2));
    show();
    return true;
}

// The row is built from the record and not from the controls, so the grid shows what is really
// stored.
void PannelloAusLirnu::Aggiorna_Riga()
{
    if (const ZonaAusRec* a = record()) Scrivi_RigaLirnu(r_.griglia, r_.riga, Riga_AusLirnu(*a));
    emit modificato();
}

