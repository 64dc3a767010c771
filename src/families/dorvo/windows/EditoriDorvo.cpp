/*
 * Builds the panels that edit one zone or one output of a node, the sector box both contain, and
 * the grid that lists a node's rows. A panel's Mostra binds it to a vector of records and an index
 * and fills the controls; from then on each accepted edit goes straight into that record and is
 * announced through Cambiato. `riempimento_` is held while a panel fills itself, and `mostrato_`
 * carries the state of the option controls from one step to the next. The grid functions know
 * nothing of the panels: clicks and the Enter key reach the owner through callbacks.
 */
#include "families/dorvo/windows/EditoriDorvo.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "programming/TestoDizionario.h"
#include "shell/Controlli.h"
#include "shell/Finestra.h"
#include "shell/Griglie.h"
#include "shell/Settori.h"
#include "shell/Vocabolario.h"
#include "storage/StatoArchivi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

using testo_dizionario::T;

QLineEdit* Casella_Testo(QWidget* padre, const char* nome, int lunghezza)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(QLatin1String(nome));
    t->setMaxLength(lunghezza);
    return t;
}

// The description keys the panel takes: letters, digits, blank, "-" and ".".
void Filtra_Nome(QLineEdit* t)
{
    // The pattern also accepts the empty text, so a description can be erased. The validator is a
    // child of the box and goes with it.
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 .\\-]*")), t));
}

// The text of a description box without its leading blanks (a text of blanks alone becomes empty).
QString Senza_Iniziali(const QString& testo)
{
    int i = 0;
    while (i < testo.size() && testo.at(i) == QLatin1Char(' ')) ++i;
    return testo.mid(i);
}

// Shows the states of a set of controls; options of one exclusive group may all show unselected. The panel's
// `riempimento` flag holds meanwhile, so that the controls' own signals edit nothing.
template <size_t N>
void Mostra_Stato(const std::array<QAbstractButton*, N>& controlli, const std::array<StatoControllo, N>& stato,
                  std::initializer_list<QButtonGroup*> gruppi, bool& riempimento)
{
    // The earlier value is put back rather than false, because Mostra calls this while it is still
    // filling the panel and needs the flag to stay up afterwards.
    const bool prima = riempimento;
    riempimento = true;
    // An exclusive group refuses to uncheck its selected button, so exclusivity is lifted while
    // the states are written. Otherwise an option selected for the previous record could stay
    // selected for this one.
    for (QButtonGroup* g : gruppi) g->setExclusive(false);
    for (size_t k = 0; k < N; ++k) {
        controlli[k]->setChecked(stato[k].valore);
        controlli[k]->setEnabled(stato[k].abilitato);
    }
    for (QButtonGroup* g : gruppi) g->setExclusive(true);
    riempimento = prima;
}

}  // namespace

// --- what the zone and output panels share

template <typename Rec>
QVBoxLayout* EditorNodoDorvo<Rec>::Apri_Pannello(const NomiEditore& nomi)
{
    setObjectName(QLatin1String(nomi.pannello));
    setFrameShape(QFrame::StyledPanel);
    Dichiara_Modifica({this});
    // The returned layout already holds the title; the derived constructors append their own parts
    // below it.
    auto* v = new QVBoxLayout(this);
    Titolo = Crea<QLabel>(this, QLatin1String(nomi.titolo));
    QFont f = Titolo->font();
    f.setBold(true);
    Titolo->setFont(f);
    v->addWidget(Titolo);
    return v;
}

// The record being edited, or null when the panel is bound to nothing or the index has fallen
// outside the vector. It is looked up afresh at each use, so the vector may reallocate between
// edits, but the vector itself must live until Chiudi or the next Aggancia. Callers must not keep
// the pointer across a change of the vector.
template <typename Rec>
Rec* EditorNodoDorvo<Rec>::Record()
{
    if (!righe_ || indice_ < 0 || size_t(indice_) >= righe_->size()) return nullptr;
    return &(*righe_)[size_t(indice_)];
}

// Binds the panel to a row. An index out of range, such as -1, hides and unbinds the panel and
// returns null, and Mostra then stops without touching the controls.
template <typename Rec>
Rec* EditorNodoDorvo<Rec>::Aggancia(std::vector<Rec>& righe, int indice)
{
    righe_ = &righe;
    indice_ = indice;
    Rec* r = Record();
    if (!r) Chiudi();
    return r;
}

// Unbinding makes Record() return null, so a late signal from a control of the hidden panel
// changes no record.
template <typename Rec>
void EditorNodoDorvo<Rec>::Chiudi()
{
    setVisible(false);
    righe_ = nullptr;
    indice_ = -1;
}

// To be called after the record is changed, since the listeners are told only the row index: first
// the row's own callback, then the general one. Either may be unset.
template <typename Rec>
void EditorNodoDorvo<Rec>::Cambiato()
{
    if (rigaCambiata) rigaCambiata(indice_);
    if (toccato) toccato();
}

// Ties the description box to the record: typing stores the text, and a double click empties it
// through eventFilter. One box per panel, as `descrizione_` holds just one.
template <typename Rec>
void EditorNodoDorvo<Rec>::Collega_Descrizione(QLineEdit* box)
{
    descrizione_ = box;
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this, box](const QString& testo) {
        Rec* r = Record();
        if (!r) return;
        const QString pulito = Senza_Iniziali(testo);
        // setText does not emit textEdited, so this cannot call the handler again. It does move
        // the cursor to the end, hence only when blanks were really removed: " Hall" becomes
        // "Hall".
        if (pulito != testo) box->setText(pulito);
        r->Descrizione = Descrizione16(pulito);
        Cambiato();
    });
}

template <typename Rec>
bool EditorNodoDorvo<Rec>::eventFilter(QObject* o, QEvent* e)
{
    if (descrizione_ && o == descrizione_ && e->type() == QEvent::MouseButtonDblClick && descrizione_->isEnabled()) {
        // clear() does not emit textEdited either, so the record has to be emptied here by hand.
        descrizione_->clear();
        if (Rec* r = Record()) {
            r->Descrizione = Descrizione16({});
            Cambiato();
        }
        // The double click ends here; passed on, it would go to the box's own word selection.
        return true;
    }
    return QFrame::eventFilter(o, e);
}

// The template's bodies are in this file alone, so each record type that has a panel must be
// instantiated here, or its users will not link.
template class EditorNodoDorvo<ZonaRec>;
template class EditorNodoDorvo<UscitaRec>;

// --- sectors

PannelloSettori::PannelloSettori(QWidget* parent, const char* nome, int titolo, const char* prefisso,
                                 const char* tutti, const char* uno)
    : QGroupBox(T(titolo), parent)
{
    setObjectName(QLatin1String(nome));
    auto* g = new QGridLayout(this);
    g->setSpacing(2);
    // Four rows of six: k = 13 is the box labelled 14, in row 2, column 1. The index k is also the
    // sector's bit in the mask.
    for (int k = 0; k < 24; ++k) {
        auto* b = Crea<QCheckBox>(this, QStringLiteral("%1_%2").arg(QLatin1String(prefisso)).arg(k), QString::number(k + 1));
        Box[size_t(k)] = b;
        g->addWidget(b, k / 6, k % 6);
        // clicked comes from the operator only, not from setChecked, so Imposta and the two
        // buttons below can set boxes without a callback for each one.
        connect(b, &QCheckBox::clicked, this, [this] {
            if (cambiato) cambiato(Maschera());
        });
    }
    CmdTutti = Crea<QPushButton>(this, QLatin1String(tutti), T(171));
    CmdUno = Crea<QPushButton>(this, QLatin1String(uno), T(224));
    g->addWidget(CmdTutti, 4, 0, 1, 3);
    g->addWidget(CmdUno, 4, 3, 1, 3);
    connect(CmdTutti, &QPushButton::clicked, this, [this] {
        // The boxes are set silently and the callback then runs once with the finished mask; with
        // 8 sectors in use that is 255.
        for (int k = 0; k < Settori_InUso(); ++k) Box[size_t(k)]->setChecked(true);
        if (cambiato) cambiato(Maschera());
    });
    connect(CmdUno, &QPushButton::clicked, this, [this] {
        // Leaves sector 1 alone, mask 1. With no sectors in use no box is touched and the mask is
        // 0.
        for (int k = 0; k < Settori_InUso(); ++k) Box[size_t(k)]->setChecked(k == 0);
        if (cambiato) cambiato(Maschera());
    });
}

// Asked at each use instead of stored, because the panel may be placed in its window after
// construction and the number may change. Outside a Finestra it is 0, which disables all the
// boxes. It must not exceed the 24 boxes.
int PannelloSettori::Settori_InUso() const
{
    const auto* finestra = qobject_cast<const Finestra*>(window());
    return finestra ? Numero_Settori(finestra->Stato()) : 0;
}

// Shows a stored mask without calling `cambiato`. Boxes beyond the sectors in use are disabled and
// keep their old mark, which does no harm because Maschera does not read them. With 8 sectors in
// use, mask 261 (256 + 4 + 1) checks boxes 1 and 3, and bit 8 is not shown.
void PannelloSettori::Imposta(qint32 maschera)
{
    const int n = Settori_InUso();
    for (int k = 0; k < 24; ++k) {
        if (k < n) Box[size_t(k)]->setChecked(maschera & (1 << k));
        Box[size_t(k)]->setEnabled(k < n);
    }
}

// Built from the sectors in use only, so a higher bit in the stored mask is gone after the first
// edit: the 261 above, with box 2 added, comes back as 7.
qint32 PannelloSettori::Maschera() const
{
    qint32 m = 0;
    for (int k = 0; k < Settori_InUso(); ++k)
        if (Box[size_t(k)]->isChecked()) m |= 1 << k;
    return m;
}

// --- zones

EditorZonaDorvo::EditorZonaDorvo(QWidget* parent, RegoleDorvo regole, const NomiEditore& nomi)
    : EditorNodoDorvo(parent), regole_(regole)
{
    auto* v = Apri_Pannello(nomi);
    auto* campi = new QGridLayout;
    campi->addWidget(Crea<QLabel>(this, QStringLiteral("LabelTipoIng"), T(544)), 0, 0);
    CmbIngressi = new QComboBox(this);
    CmbIngressi->setObjectName(QLatin1String(nomi.tipo));
    campi->addWidget(CmbIngressi, 0, 1);
    campi->addWidget(Crea<QLabel>(this, QStringLiteral("Label33"), T(24)), 1, 0);
    TxtNomeIng = Casella_Testo(this, "TxtNomeIng", 16);
    // Only under the Centrale rules are the characters limited; otherwise the length of 16 is the
    // only limit.
    if (regole_ == RegoleDorvo::Centrale) Filtra_Nome(TxtNomeIng);
    Collega_Descrizione(TxtNomeIng);
    campi->addWidget(TxtNomeIng, 1, 1);
    v->addLayout(campi);

    FraStatoIng = new QGroupBox(regole_ == RegoleDorvo::Centrale ? T(327) : QString(), this);
    FraStatoIng->setObjectName(QStringLiteral("FraStatoIng"));
    auto* g = new QGridLayout(FraStatoIng);
    // The order must follow ControlloZona, since the row number k is cast to it when a control is
    // clicked.
    static const struct { const char* nome; int testo; } kZona[kControlliZona] = {
        {"OptEsc", 576}, {"OptNoEsc", 631}, {"OptDS", 577}, {"OptSS", 630}, {"OptMant", 307},
        {"OptImp", 306}, {"ChkGoIn", 270}, {"ChkLuIn", 247}, {"ChkPO", 680}};
    for (int k = 0; k < kControlliZona; ++k) {
        QAbstractButton* b = k <= OptImp ? static_cast<QAbstractButton*>(Crea<QRadioButton>(FraStatoIng, QLatin1String(kZona[k].nome), T(kZona[k].testo)))
                                          : Crea<QCheckBox>(FraStatoIng, QLatin1String(kZona[k].nome), T(kZona[k].testo));
        Controlli[size_t(k)] = b;
        // Options fill the rows two by two, so k = 3 is at row 1, column 1; the check boxes share
        // row 3.
        g->addWidget(b, k <= OptImp ? k / 2 : 3, k <= OptImp ? k % 2 : k - ChkGoIn);
        // Each odd option closes a pair with the one before it, which already exists by then: 2
        // and 3 form gruppi_[1]. Each pair is exclusive by itself, so a zone can have one choice
        // in every pair.
        if (k <= OptImp && k % 2 == 1) {
            auto* gruppo = new QButtonGroup(this);
            gruppo->addButton(Controlli[size_t(k - 1)]);
            gruppo->addButton(b);
            gruppi_[size_t(k / 2)] = gruppo;
        }
        connect(b, &QAbstractButton::clicked, this, [this, k](bool acceso) {
            ZonaRec* z = Zona();
            if (riempimento_ || !z) return;
            // Clicking an option can only select it; a check box passes its new state.
            Applica_ControlloZona(*z, ControlloZona(k), k <= OptImp ? true : acceso);
            mostrato_ = Controlli_Zona(*z, regole_, mostrato_);
            // The controls are not redrawn after a click, so the enabled flags are taken back from
            // what is on screen. That keeps `mostrato_` true to the display for the next
            // calculation, which starts from it.
            for (int j = 0; j < kControlliZona; ++j) mostrato_[size_t(j)].abilitato = Controlli[size_t(j)]->isEnabled();
            Cambiato();
        });
    }
    v->addWidget(FraStatoIng);
    Settori = new PannelloSettori(this, nomi.settori, 271, "ChkSetIng", "CmdAssIng", "CmdNoAssIng");
    // Runs only on operator action; with no zone bound the mask is dropped.
    Settori->cambiato = [this](qint32 m) {
        if (ZonaRec* z = Zona()) {
            z->Settori = m;
            Cambiato();
        }
    };
    v->addWidget(Settori);
    v->addStretch(1);

    connect(CmbIngressi, &QComboBox::activated, this, [this](int voce) {
        ZonaRec* z = Zona();
        if (riempimento_ || !z) return;
        // The entry's position in the list is the zone type itself, which is also how Mostra
        // selects it. A new type can alter which controls are enabled, so here, unlike after a
        // click, they are redrawn.
        mostrato_ = Cambia_TipoZona(*z, qint16(voce), regole_, mostrato_);
        Mostra_Controlli();
        Cambiato();
    });
    setVisible(false);
}

void EditorZonaDorvo::Mostra(std::vector<ZonaRec>& zone, int indice)
{
    ZonaRec* z = Aggancia(zone, indice);
    if (!z) return;
    // Held until everything is filled, so that the handlers that check it ignore what happens
    // meanwhile.
    riempimento_ = true;
    Titolo->setText(T(267) + QLatin1Char(' ') + z->Zona);
    Riempi_ComboIngDorvo(CmbIngressi);
    // A type outside the list selects no entry (-1), and the placeholder then shows its text in
    // the closed box.
    CmbIngressi->setPlaceholderText(Testo_IngDorvo(z->TipoIngresso));
    CmbIngressi->setCurrentIndex(z->TipoIngresso >= 0 && z->TipoIngresso < CmbIngressi->count() ? z->TipoIngresso : -1);
    const QString descrizione = Senza_Iniziali(z->Descrizione).trimmed();
    TxtNomeIng->setText(descrizione);
    // Only a description with leading blanks is rewritten: "  Hall" does not start with "Hall" and
    // is stored anew, while "Hall  " stays as it is. A text of blanks alone gives the empty
    // string, which every text starts with, so it stays too.
    if (!z->Descrizione.startsWith(descrizione)) z->Descrizione = Descrizione16(descrizione);
    Settori->Imposta(z->Settori);
    mostrato_ = Controlli_Zona(*z, regole_, mostrato_);
    Mostra_Controlli();
    riempimento_ = false;
    // Redraws the row, as the description may just have been rewritten; `toccato` is not called
    // for merely showing a zone.
    if (rigaCambiata) rigaCambiata(Indice());
    setVisible(true);
    raise();
}

void EditorZonaDorvo::Mostra_Controlli()
{
    Mostra_Stato(Controlli, mostrato_, {gruppi_[0], gruppi_[1], gruppi_[2]}, riempimento_);
}

// --- outputs

EditorUscitaDorvo::EditorUscitaDorvo(QWidget* parent, RegoleDorvo regole, const NomiEditore& nomi, bool dorvo)
    : EditorNodoDorvo(parent), regole_(regole), dorvo_(dorvo)
{
    auto* v = Apri_Pannello(nomi);
    auto* riga = new QHBoxLayout;
    riga->addWidget(Crea<QLabel>(this, QStringLiteral("LabelTipoOut"), T(544)));
    CmbTipo = new QComboBox(this);
    CmbTipo->setObjectName(QLatin1String(nomi.tipo));
    riga->addWidget(CmbTipo, 1);
    v->addLayout(riga);

    FraStato = new QGroupBox(T(327), this);
    FraStato->setObjectName(QStringLiteral("FraStato"));
    auto* g = new QGridLayout(FraStato);
    gruppo_ = new QButtonGroup(this);
    // Listed in the order of ControlloUscita, because k is cast to it; the place in the grid is
    // therefore given apart, as row and column.
    static const struct { const char* nome; int testo; int riga, colonna; } kUscita[kControlliUscita] = {
        {"ChkNH", 546, 3, 0},        {"OptTemporizzata", 568, 0, 0}, {"OptNoTemp", 624, 0, 1},
        {"OptOr", 288, 2, 1},        {"OptAnd", 272, 2, 0},          {"OptImpulsiva", 306, 1, 0},
        {"OptMantenuta", 307, 1, 1}, {"ChkMasking", 316, 3, 1},      {"ChkGong", 270, 4, 0},
        {"ChkRitardo", 678, 5, 1},   {"ChkTest", 363, 4, 1},         {"ChkAttivazione", 619, 5, 0}};
    for (int k = 0; k < kControlliUscita; ++k) {
        const bool opzione = !Bit_ControlloUscita(ControlloUscita(k)).casella;
        QString testo = T(kUscita[k].testo);
        if (k == ChkMasking) testo += QLatin1Char(' ') + T(317);
        QAbstractButton* b = opzione ? static_cast<QAbstractButton*>(Crea<QRadioButton>(FraStato, QLatin1String(kUscita[k].nome), testo))
                                     : Crea<QCheckBox>(FraStato, QLatin1String(kUscita[k].nome), testo);
        // All the options share one group, unlike the three pairs of the zone panel.
        if (opzione) gruppo_->addButton(b);
        Controlli[size_t(k)] = b;
        g->addWidget(b, kUscita[k].riga, kUscita[k].colonna);
        connect(b, &QAbstractButton::clicked, this, [this, k, opzione](bool acceso) {
            UscitaRec* u = Uscita();
            if (riempimento_ || !u) return;
            Applica_ControlloUscita(*u, ControlloUscita(k), opzione ? true : acceso);
            mostrato_ = Controlli_Uscita(*u, regole_, mostrato_, dorvo_);
            // The click may have changed other options of the group on screen, so all the controls
            // are set again from the state computed from the record.
            Mostra_Controlli();
            Cambiato();
        });
    }
    v->addWidget(FraStato);
    Settori = new PannelloSettori(this, nomi.settori, 326, "ChkSettore", "CmdAssOut", "CmdNoAssOut");
    Settori->cambiato = [this](qint32 m) {
        if (UscitaRec* u = Uscita()) {
            u->Settori = m;
            Cambiato();
        }
    };
    v->addWidget(Settori);

    FraControllo = new QGroupBox(T(545), this);
    FraControllo->setObjectName(QStringLiteral("FraControllo"));
    auto* c = new QGridLayout(FraControllo);
    TxtDTMFon = Casella_Testo(FraControllo, "TxtDTMFon", 3);
    TxtNome = Casella_Testo(FraControllo, "TxtNome", 16);
    TxtDTMFOff = Casella_Testo(FraControllo, "TxtDTMFOff", 3);
    Filtra_Nome(TxtNome);
    Collega_Descrizione(TxtNome);
    c->addWidget(Crea<QLabel>(FraControllo, QStringLiteral("Label13"), T(674)), 0, 0);
    c->addWidget(TxtDTMFon, 0, 1);
    c->addWidget(Crea<QLabel>(FraControllo, QStringLiteral("Label24"), T(675)), 0, 2);
    c->addWidget(TxtDTMFOff, 0, 3);
    c->addWidget(Crea<QLabel>(FraControllo, QStringLiteral("Label14"), T(24)), 1, 0);
    c->addWidget(TxtNome, 1, 1, 1, 3);
    for (QLineEdit* d : {TxtDTMFon, TxtDTMFOff}) d->setValidator(new QIntValidator(0, 999, d));
    // Hidden until an output that needs it is shown; Mostra and the type handler below both decide
    // this with the same condition, which must be kept alike.
    FraControllo->setVisible(false);
    v->addWidget(FraControllo);
    v->addStretch(1);

    connect(CmbTipo, &QComboBox::activated, this, [this](int voce) {
        UscitaRec* u = Uscita();
        if (riempimento_ || !u) return;
        // The list has already moved to the new entry when the change is refused, so the entry of
        // the record's type is selected again, with a beep and a message. Cambiato is not called
        // in this case.
        if (!Cambia_TipoUscita(*u, voce, regole_, mostrato_, dorvo_)) {
            riempimento_ = true;
            CmbTipo->setCurrentIndex(Voce_TipoUscita(*u));
            riempimento_ = false;
            Suona_Beep(3);
            if (messaggio) messaggio(324);
            return;
        }
        Mostra_Controlli();
        FraControllo->setVisible(regole_ == RegoleDorvo::Seriale && u->Tipo == 22);
        Cambiato();
    });
    Codice_DTMF(TxtDTMFon, &UscitaRec::DTMF_On);
    Codice_DTMF(TxtDTMFOff, &UscitaRec::DTMF_Off);
    setVisible(false);
}

// A code the operator typed is stored when it is a number of 0 to 999; an emptied box gets the stored code
// back and says why.
void EditorUscitaDorvo::Codice_DTMF(QLineEdit* box, qint16 UscitaRec::*campo)
{
    // The field is passed as a member pointer, so one method serves both boxes. "007" is stored as
    // 7; an emptied box does not convert, so the record keeps its last valid code.
    connect(box, &QLineEdit::textEdited, this, [this, campo](const QString& testo) {
        UscitaRec* u = Uscita();
        bool ok = false;
        const int v = testo.toInt(&ok);
        if (!u || !ok || v < 0 || v > 999) return;
        u->*campo = qint16(v);
        Cambiato();
    });
    connect(box, &QLineEdit::editingFinished, this, [this, box, campo] {
        UscitaRec* u = Uscita();
        if (!u || box->hasAcceptableInput()) return;
        box->setText(QString::number(u->*campo));
        if (messaggio) messaggio(786);
    });
}

void EditorUscitaDorvo::Mostra(std::vector<UscitaRec>& uscite, int indice)
{
    UscitaRec* u = Aggancia(uscite, indice);
    if (!u) return;
    // Up before the first control is written and down after the last; Mostra_Controlli in between
    // leaves it up.
    riempimento_ = true;
    Titolo->setText(T(613) + QLatin1Char(' ') + u->Num_Uscita);
    Riempi_ComboOutDorvo(CmbTipo);
    CmbTipo->setPlaceholderText(Testo_OutDorvo(u->Tipo, u->Prog));
    CmbTipo->setCurrentIndex(Voce_TipoUscita(*u));
    Settori->Imposta(u->Settori);
    const QString nome = Senza_Iniziali(u->Descrizione).trimmed();
    TxtNome->setText(nome);
    // As for zones, the record is rewritten only when leading blanks were removed.
    if (!u->Descrizione.startsWith(nome)) u->Descrizione = Descrizione16(nome);
    TxtDTMFon->setText(QString::number(u->DTMF_On));
    TxtDTMFOff->setText(QString::number(u->DTMF_Off));
    mostrato_ = Controlli_Uscita(*u, regole_, mostrato_, dorvo_);
    Mostra_Controlli();
    FraControllo->setVisible(regole_ == RegoleDorvo::Seriale && u->Tipo == 22);
    riempimento_ = false;
    setVisible(true);
    raise();
}

void EditorUscitaDorvo::Mostra_Controlli()
{
    Mostra_Stato(Controlli, mostrato_, {gruppo_}, riempimento_);
}

// --- grids

namespace {

// Makes Return and Enter act on the current row of a grid as a click does. It is a child of the
// grid it watches, so it lives exactly as long as the grid.
class TastoInvio : public QObject {
public:
    TastoInvio(QTableWidget* g, std::function<void(int)> clic) : QObject(g), griglia_(g), clic_(std::move(clic)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
        if (griglia_->currentRow() >= 0) clic_(griglia_->currentRow());
        // The key is consumed even when there is no current row, so it never reaches the grid or
        // the window's default button.
        return true;
    }

private:
    QTableWidget* griglia_;
    std::function<void(int)> clic_;
};

}  // namespace

// Makes the empty grid of a node. Zones have one column more than outputs, the description (text
// 24), so the cells given to Scrivi_RigaNodo must follow the matching order. Titles and widths are
// paired by position and must stay equal in number to the columns.
QTableWidget* Crea_GrigliaNodo(QWidget* padre, const char* nome, bool zone)
{
    auto* g = new QTableWidget(0, zone ? 5 : 4, padre);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    if (zone)
        Imposta_Griglia(g, {T(36), T(269), T(567), T(24), T(327)}, {700, 1750, 4600, 1800, 4500});
    else
        Imposta_Griglia(g, {T(36), T(269), T(567), T(327)}, {800, 2000, 4650, 3500});
    g->horizontalHeader()->setStretchLastSection(true);
    g->setMinimumWidth(320);
    return g;
}

// Writes one row, adding rows when needed but never removing any: row 4 in an empty grid makes
// five rows, the first four still without items. Existing items are reused, so rewriting a row
// during an edit leaves the selection alone.
void Scrivi_RigaNodo(QTableWidget* griglia, int riga, const QStringList& celle)
{
    if (griglia->rowCount() <= riga) griglia->setRowCount(riga + 1);
    for (int c = 0; c < griglia->columnCount(); ++c) {
        QTableWidgetItem* cella = griglia->item(riga, c);
        if (!cella) griglia->setItem(riga, c, cella = new QTableWidgetItem);
        // value() gives an empty text for a missing cell, so a short list clears the rest of the
        // row; surplus cells are ignored.
        cella->setText(celle.value(c));
        if (c == 0) cella->setTextAlignment(Qt::AlignCenter);
    }
}

void Adatta_GrigliaNodo(QTableWidget* griglia)
{
    Adatta_Colonne(griglia);
    griglia->setMinimumWidth(320);  // the grid scrolls beside its panel rather than widening the window
}

// Call it once per grid, as a second call would add the handlers again. The first click of a
// double click has already run `clic` for that row, which is why `doppio` gets no row number.
void Collega_GrigliaNodo(QTableWidget* griglia, std::function<void(int)> clic, std::function<void()> doppio)
{
    QObject::connect(griglia, &QTableWidget::cellClicked, griglia, [clic](int riga, int) { clic(riga); });
    QObject::connect(griglia, &QTableWidget::cellDoubleClicked, griglia, [doppio](int, int) { doppio(); });
    // `clic` is moved only here, after the lambda above has taken its own copy; in the opposite
    // order mouse clicks would call an empty function.
    griglia->installEventFilter(new TastoInvio(griglia, std::move(clic)));
}
