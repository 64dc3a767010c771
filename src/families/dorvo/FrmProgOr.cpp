/*
 * Builds and runs the window that edits a panel's time programme: seven tabs over one shared
 * model, ProgOr(). Edits enter the model at once or on a confirm button, and grids are refilled
 * from it; Salva stores it and transfers exchange it with the panel. PannelloComando edits one
 * command for the three schedule tabs: a grid click finds the record through a Slot_ method,
 * Mostra displays it, Componi builds the new one and Conferma_Comando stores it. Row and column
 * selections are members shared by several tabs, so clicks set them anew and handlers check their
 * range.
 */
#include "families/dorvo/FrmProgOr.h"

#include "families/dorvo/StampeProgOr.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/Griglie.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Attese.h"
#include "shell/Dizionario.h"
#include "shell/Impostazioni.h"
#include "shell/FrmMsgBox.h"
#include "shell/LogErrore.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <QSet>
#include <QMap>
#include <QStyle>

#include <cmath>
#include <functional>
#include <tuple>

TRAVINEL_REGISTRA_FINESTRA(FrmProgOr);

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::RowReader;

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
// N("CmdSel", 2) gives "CmdSel_2". The caption tables and findChild look widgets up by these
// names, so a renamed base or a shifted index breaks the lookup elsewhere in this window.
QString N(const char* base, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i); }
// Names a widget and hands the same pointer back, so that creation, naming and assignment fit in
// one expression.
template <typename W>
W* Nome(W* w, const QString& nome)
{
    w->setObjectName(nome);
    return w;
}
template <typename W>
W* Nome(W* w, const char* nome)
{
    return Nome(w, QString::fromLatin1(nome));
}
// Two digits with a leading zero: 7 becomes "07". The fixed width is what lets Leggi_CodiceUscita
// cut an output code at set positions.
QString Due(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The kind texts, in kind order: 1 activate sectors ... 8 stop a round.
constexpr int kTestiTipo[8][2] = {{118, 0}, {720, 0}, {118, 721}, {118, 613}, {720, 721}, {720, 613}, {118, 542}, {720, 542}};
QString Testo_TipoComando(int tipo)
{
    // Kinds outside 1 to 8 have no text. A second dictionary number of 0 in the table means a
    // one-part text; kind 4 joins texts 118 and 613.
    if (tipo < 1 || tipo > 8) return {};
    const auto& k = kTestiTipo[tipo - 1];
    return k[1] ? T(k[0]) + QLatin1Char(' ') + T(k[1]) : T(k[0]);
}
// These three tests split the kinds by their target: 1 and 2 act on sectors, 3 and 5 on a group, 4
// and 6 on a single output. Kinds 7 and 8 match none of them and carry no target.
bool Settori_(int t) { return t == 1 || t == 2; }
bool Gruppo_(int t) { return t == 3 || t == 5; }
bool Uscita_(int t) { return t == 4 || t == 6; }

QString Codice_Uscita(int linea, int nodo, int uscita)
{
    return QStringLiteral("%1%2-%3").arg(linea).arg(Due(nodo), Due(uscita));
}
// The output code at the head of a list item ("105-03 Gate"): line, node, output; nothing when the item has
// another form (a sector item left in the list).
std::optional<UscitaTecno> Leggi_CodiceUscita(const QString& voce)
{
    // Cuts by position: character 0 is the line, 1 and 2 the node, 3 the dash, 4 and 5 the output.
    // A sector item such as "12 Hall" has no dash at position 3 and is turned away. The numbers
    // are not range-checked here; Entra_Uscita does that.
    const QString c = voce.left(6);
    if (c.size() < 6 || c.at(3) != QLatin1Char('-')) return std::nullopt;
    bool a = false, b = false, d = false;
    const int linea = c.left(1).toInt(&a), nodo = c.mid(1, 2).toInt(&b), uscita = c.mid(4, 2).toInt(&d);
    if (!a || !b || !d) return std::nullopt;
    return UscitaTecno{false, linea, nodo, uscita};
}
// The limits of the packed form: Param holds 16 * node + output, four bits each, so node 15 and
// output 15 give 255. A larger output would run into the node's bits.
bool Entra_Uscita(const UscitaTecno& u) { return u.linea >= 0 && u.linea <= 3 && u.nodo >= 0 && u.nodo <= 15 && u.uscita >= 0 && u.uscita <= 15; }

// The sector of a one-sector command: the bit of Param within the bank that Attributo names.
int Numero_Settore(int param, int attributo)
{
    // Param 4 with Attributo 2 is bit 2, so n becomes 3, and the bank adds 8: sector 11. A value
    // that is not a single bit is kept as the plain number. CmbOutCom_Click and Componi do the
    // reverse.
    int n = param & 0xFF;
    for (int b = 0; b < 8; ++b)
        if (n == (1 << b)) {
            n = b + 1;
            break;
        }
    // Bank 2 starts at sector 9 and bank 3 at sector 17; other values of Attributo add nothing.
    return n + (attributo == 2 ? 8 : attributo == 3 ? 16 : 0);
}

// The time of a command as it is stored and shown ("6.5" is 06.05), by the validator the save packs with:
// nothing for a text the save could not pack.
std::optional<QString> Controlla_Ora(const QString& testo)
{
    // Using the same validator as the save means that a time accepted here can be packed later.
    // Componi turns an empty result into its own refusal.
    const auto ora = Ora_Comando(testo.trimmed());
    if (!ora) return std::nullopt;
    return Testo_Ora(ora->first, ora->second);
}

// The upper bound of 24 matches the 24 check boxes and keeps the shifts by this value within an
// int; the lower bound turns a negative stored value into no sectors.
int Max_Settori() { return qBound(0, int(StatoArchivi().intMaxSettori), 24); }

// The names the rows and lists show, read once from the installation database for a fill.
struct NomiImpianto {
    // The map gives a name for a number but sorts by number. The separate list keeps the table
    // order, which Scrivi_lista needs to pair sectors with mask bits.
    QMap<int, QString> settori;  // Num_Settore -> Nomina, in table order
    QList<int> ordineSettori;
    QStringList uscite;          // the outputs of type 22 as list items
    QSet<int> nodi;              // line * 16 + node of every bus node
    bool letto = false;

    // Reads everything in one pass and does not throw: an error is logged and letto stays false,
    // possibly with part of the names already filled in. Callers that would act on missing names
    // must test letto first.
    explicit NomiImpianto(const QString& procedura)
    {
        try {
            Database db(Percorso_Impianto(Selezione().strCodiceImp), OpenMode::ReadOnly);
            // The order by rowid matters: bit i of an entity's mask is paired with the i-th row
            // read here.
            db.forEachRow(QStringLiteral("SELECT Num_Settore, Nomina FROM Settori ORDER BY rowid"), {},
                          [this](const RowReader& r) {
                              settori.insert(int(r.integer(0)), r.text(1));
                              ordineSettori << int(r.integer(0));
                          });
            // Only outputs of type 22 are offered as targets of commands and groups.
            db.forEachRow(QStringLiteral("SELECT Seriale, Nodo, Num_Uscita, Descrizione FROM Uscite WHERE Tipo = ? ORDER BY rowid"),
                          {22}, [this](const RowReader& r) {
                              uscite << Codice_Uscita(int(r.integer(0)), int(r.integer(1)), int(r.integer(2))) +
                                            QLatin1Char(' ') + r.text(3);
                          });
            db.forEachRow(QStringLiteral("SELECT Seriale, Nodo FROM Nodo_IO"), {},
                          [this](const RowReader& r) { nodi.insert(int(r.integer(0)) * 16 + int(r.integer(1))); });
            letto = true;
        } catch (const std::exception& e) {
            Scrivi_LogErrore(procedura, e);
        }
    }
    // Gives "3 Hall" for a known sector and an empty text for an unknown one, by which Mostra
    // recognises a sector that has no row.
    QString Settore(int n) const { return settori.contains(n) ? QString::number(n) + QLatin1Char(' ') + settori.value(n) : QString(); }
};

// Runs `azione` on the events of a widget it picks; an event is consumed when `azione` returns true.
class SuEvento : public QObject {
public:
    // The filter is a child of the widget it watches, so Qt deletes it with the widget. That is
    // why the callers create it with new and keep no pointer.
    SuEvento(QObject* w, std::function<bool(QEvent*)> azione) : QObject(w), azione_(std::move(azione)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return azione_(e); }

private:
    std::function<bool(QEvent*)> azione_;
};

bool Invio(int tasto) { return tasto == Qt::Key_Return || tasto == Qt::Key_Enter; }
// The type is tested before the cast: for another kind of event the pointer would not be a
// QKeyEvent.
bool Tasto_Invio(QEvent* e) { return e->type() == QEvent::KeyPress && Invio(static_cast<QKeyEvent*>(e)->key()); }
// Enter on a grid acts as a click on its current cell.
void Invio_Griglia(QTableWidget* g, std::function<void(int, int)> clic)
{
    new SuEvento(g, [g, clic](QEvent* e) {
        // A disabled grid lets the key pass on. On an enabled one Enter is consumed even when no
        // row is current, and a missing column counts as column 0.
        if (!Tasto_Invio(e) || !g->isEnabled()) return false;
        if (g->currentRow() >= 0) clic(g->currentRow(), qMax(0, g->currentColumn()));
        return true;
    });
}
void Doppio_Clic(QWidget* w, std::function<void()> azione)
{
    // A double click on a disabled widget is passed on without running the action.
    new SuEvento(w, [w, azione](QEvent* e) {
        if (e->type() != QEvent::MouseButtonDblClick || !w->isEnabled()) return false;
        azione();
        return true;
    });
}
// A list chosen with the mouse or the arrow keys only: no typed character picks an item.
void Tasti_Ignorati(QComboBox* c)
{
    // The closed box and its drop-down view receive keys separately, so both need a filter.
    for (QObject* o : {static_cast<QObject*>(c), static_cast<QObject*>(c->view())})
        new SuEvento(o, [](QEvent* e) {
            if (e->type() != QEvent::KeyPress) return false;
            const QString t = static_cast<QKeyEvent*>(e)->text();
            // Swallows keys whose text starts at the blank or above. Arrow keys carry no text, and
            // Enter or Escape give control characters, so moving, accepting and closing still
            // work.
            return !t.isEmpty() && t.at(0) >= QLatin1Char(' ');
        });
}

// The key rules of the boxes: digits only (a beep for any other key, Enter too), day and month (digits and
// the blank; a beep for any other key), time (every other printable key a point), temporary date (every
// other printable key but the blank a "-"), names (letters, digits, blank, "-", "."). `dopo`, when given,
// hears of every typed key whether the box took it.
class FiltroTasti : public QObject {
public:
    // The modes differ in what happens to a key they do not take: Cifre, GiornoMese and NomeBeep
    // beep, NomeMuto drops it silently, and Ora and DataTemp put a separator in its place.
    enum Modo { Cifre, GiornoMese, Ora, DataTemp, NomeBeep, NomeMuto };
    FiltroTasti(QLineEdit* box, Modo m, std::function<void(bool)> dopo = {}) : QObject(box), modo_(m), dopo_(std::move(dopo))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        auto* box = static_cast<QLineEdit*>(o);
        // Arrow, Home and End keys have no text and go straight to the box, without a call to
        // dopo_. The t.at(0) below needs this test too, since an empty text has no first
        // character.
        if (t.isEmpty() || !box->isEnabled()) return false;  // moves and editing keys; a closed box takes nothing
        // Prendi answers whether the box should get the key, while an event filter returns true to
        // stop it: hence the negation below. dopo_ runs before the box itself has handled the key,
        // so a callback still sees the old text.
        const bool preso = Prendi(box, k, t.at(0));
        if (dopo_) dopo_(preso);
        return !preso;
    }

private:
    // Whether the box takes the key as typed; a key turned into another character is inserted here.
    bool Prendi(QLineEdit* box, const QKeyEvent* k, QChar c) const
    {
        // isDigit alone also accepts the digits of other scripts; the limit of 128 leaves 0 to 9.
        const bool cifra = c.isDigit() && c.unicode() < 128;
        switch (modo_) {
        case Cifre:
            if (cifra || k->key() == Qt::Key_Backspace) return true;
            // Printable characters and Enter are refused with a beep. Remaining control
            // characters, such as Tab, fall through and are taken.
            if (c >= QLatin1Char(' ') || Invio(k->key())) {
                Suona_Beep(0);
                return false;
            }
            return true;
        case GiornoMese:
            if (cifra || c <= QLatin1Char(' ')) return true;
            Suona_Beep(0);
            return false;
        case Ora:
        case DataTemp:
            if (cifra || c < QLatin1Char(' ') || (modo_ == DataTemp && c == QLatin1Char(' '))) return true;
            // Typing "6,5" yields "6.5", since the comma is replaced as it is typed. The result is
            // false because the separator is already in the box; letting the key through would add
            // the typed character as well.
            box->insert(modo_ == Ora ? QStringLiteral(".") : QStringLiteral("-"));
            return false;
        case NomeBeep:
        case NomeMuto: {
            // Letters are limited to ASCII, so an accented letter is refused. Control characters
            // pass, which keeps Backspace working.
            const bool ok = cifra || (c.unicode() < 128 && c.isLetter()) || c == QLatin1Char(' ') || c == QLatin1Char('-') ||
                            c == QLatin1Char('.') || c < QLatin1Char(' ');
            if (!ok && modo_ == NomeBeep) Suona_Beep(0);
            return ok;
        }
        }
        return true;
    }
    Modo modo_;
    std::function<void(bool)> dopo_;
};

QTableWidget* Crea_Griglia(QWidget* parent, const char* nome, const QStringList& intestazioni, const QList<int>& larghezze)
{
    auto* g = Nome(new QTableWidget(parent), nome);
    Imposta_Griglia(g, intestazioni, larghezze);
    return g;
}

// The colours of choice: yellow for what is chosen or open to editing, the menus' colour for a closed entry
// panel and the day types not chosen, the colour of a window's ground for the slots and weekdays not chosen.
enum class Colore { Giallo, Menu, Finestra };
QColor Colore_Di(Colore c)
{
    switch (c) {
    case Colore::Giallo: return QColor(255, 255, 0);
    case Colore::Menu: return QApplication::palette("QMenu").color(QPalette::Window);
    case Colore::Finestra: break;
    }
    return QApplication::palette().color(QPalette::Base);
}
void Colora(QWidget* w, Colore c)
{
    // Without this flag an ordinary widget may leave its background unpainted, and the palette
    // colour set below would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), Colore_Di(c));  // a button fills with its button colour
    w->setPalette(p);
}
// One of a row of controls chosen: it yellow, the others in `altri`.
template <typename Lista>
void Colora_Scelto(const Lista& controlli, int scelto, Colore altri)
{
    // A value of scelto outside the row, such as -1, gives the whole row the colour altri.
    for (int i = 0; i < int(controlli.size()); ++i) Colora(controlli[size_t(i)], i == scelto ? Colore::Giallo : altri);
}

// A wide grid scrolls beside its editing panel rather than widening the whole window past the screen.
void Larghezza_Contenuta(QTableWidget* g) { g->setMinimumWidth(qMin(g->minimumWidth(), 560)); }

void Deseleziona(QRadioButton* o)
{
    // Qt keeps the checked button of an exclusive group checked, and setChecked(false) on it has
    // no effect. Exclusivity is lifted for the moment of the change and then put back.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

}  // namespace

// ---- The entry panel of a command --------------------------------------------------------------------------

PannelloComando::PannelloComando(QWidget* parent, const Nomi& n) : QGroupBox(parent)
{
    setObjectName(QLatin1String(n.pannello));
    auto* g = new QGridLayout(this);
    // These two labels must remain the first QLabel children created: Etichette finds them by
    // their position among the panel's direct children, and an earlier label would take the time
    // caption.
    auto* lblOra = Nome(new QLabel(this), n.etichettaOra);
    auto* lblTipo = Nome(new QLabel(this), n.etichettaTipo);
    TxtOraC = Nome(new QLineEdit(this), n.ora);
    TxtOraC->setMaxLength(5);
    new FiltroTasti(TxtOraC, FiltroTasti::Ora);
    CmbComandi = Nome(new QComboBox(this), n.tipi);
    CmbComandi->setMinimumContentsLength(22);
    LblDest = Nome(new QLabel(this), n.etichettaDest);
    CmbOutCom = Nome(new QComboBox(this), n.destinazioni);
    CmbOutCom->setMinimumContentsLength(22);
    LblGruppo = Nome(new QLabel(this), n.etichettaGruppo);
    TxtNumGruppo = Nome(new QLineEdit(this), n.gruppo);
    TxtNumGruppo->setMaxLength(2);
    new FiltroTasti(TxtNumGruppo, FiltroTasti::Cifre);
    PctAtt = Nome(new QGroupBox(this), n.att);
    auto* ha = new QHBoxLayout(PctAtt);
    // Both buttons are children of PctAtt, so they exclude each other and no radio button outside
    // that box.
    for (int i = 0; i < 2; ++i) {
        OptAtt[size_t(i)] = Nome(new QRadioButton(PctAtt), N(n.opzioni, i));
        ha->addWidget(OptAtt[size_t(i)]);
        connect(OptAtt[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptAtt_Click(i); });
    }
    for (int i = 0; i < 2; ++i) CmdComando[size_t(i)] = Nome(new QPushButton(this), N(n.pulsanti, i));
    g->addWidget(lblOra, 0, 0);
    g->addWidget(TxtOraC, 0, 1);
    g->addWidget(lblTipo, 1, 0);
    g->addWidget(CmbComandi, 1, 1);
    g->addWidget(PctAtt, 2, 0, 1, 2);
    g->addWidget(LblDest, 3, 0);
    g->addWidget(CmbOutCom, 3, 1);
    g->addWidget(LblGruppo, 4, 0);
    g->addWidget(TxtNumGruppo, 4, 1);
    auto* hp = new QHBoxLayout;
    hp->addStretch(1);
    hp->addWidget(CmdComando[0]);
    hp->addWidget(CmdComando[1]);
    g->addLayout(hp, 5, 0, 1, 2);
    g->setRowStretch(6, 1);
    // Picture6 and Picture8 ask for this; Picture9 leaves the field out, so its lists keep their
    // keyboard search.
    if (n.listeMute) {
        Tasti_Ignorati(CmbComandi);
        Tasti_Ignorati(CmbOutCom);
    }
    // The activated signal comes from the operator's choice, not from setCurrentIndex. Riempi_Tipi
    // and Slot_Vuoto can therefore reset the list without side effects, and Mostra has to call the
    // handler itself.
    connect(CmbComandi, &QComboBox::activated, this, [this] { CmbComandi_Click(); });
    connect(CmbOutCom, &QComboBox::activated, this, [this] { CmbOutCom_Click(); });
    // textChanged also reacts to setText and clear. An empty text is skipped, so clearing the box
    // does not turn the remembered parameter into 0.
    connect(TxtNumGruppo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) intParamCom = t.toInt();
    });
    // The panel starts closed and without a target; a click in the schedule grid opens it through
    // Abilita and Riempi_Tipi.
    Nascondi_Destinazioni();
    setEnabled(false);
}

void PannelloComando::Etichette()
{
    const auto labels = findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // The time caption and the kind caption are the first two labels made.
    if (labels.size() >= 2) {
        labels[0]->setText(T(116));
        labels[1]->setText(T(716));
    }
    LblGruppo->setText(T(319));
    PctAtt->setTitle(T(326));
    OptAtt[0]->setText(T(320));
    OptAtt[1]->setText(T(685));
    CmdComando[0]->setText(Leggi_Dizionario(435).trimmed());
    CmdComando[1]->setText(Leggi_Dizionario(72).trimmed());
}

void PannelloComando::Riempi_Tipi()
{
    CmbComandi->clear();
    // Kind t sits at index t - 1, and the other methods compute the kind as index + 1, so the
    // items must stay in this order. The final -1 undoes the automatic selection of the first item
    // that Qt makes when an empty list is filled.
    for (int t = 1; t <= 8; ++t) CmbComandi->addItem(Testo_TipoComando(t));
    CmbComandi->setCurrentIndex(-1);
}

void PannelloComando::Nascondi_Destinazioni()
{
    // Hides the target controls and keeps their contents. Each kind first calls this and then
    // shows what it needs, so that no control of the previous kind is left on screen.
    LblDest->setVisible(false);
    CmbOutCom->setVisible(false);
    LblGruppo->setVisible(false);
    TxtNumGruppo->setVisible(false);
    PctAtt->setVisible(false);
}

void PannelloComando::Scrivi_lista()
{
    // Fills the target list for the current kind; a group or a round has none. It relies on
    // intTipoCom, and for sectors on intEnte as well, both of which must be set before the call.
    if (!Settori_(intTipoCom) && !Uscita_(intTipoCom)) return;
    const QString procedura = QStringLiteral("FrmProgOr.") + objectName() + QStringLiteral(".Scrivi_lista");
    // The names are read afresh for each fill, so the list follows the present contents of the
    // database.
    const NomiImpianto nomi(procedura);
    CmbOutCom->clear();  // a failed read offers nothing rather than the items of another kind
    if (!nomi.letto) return;
    if (Uscita_(intTipoCom)) {
        CmbOutCom->addItems(nomi.uscite);
    } else {
        // intEnte counts from 1 and aEnti from 0; this range keeps intEnte - 1 inside its 25
        // entries. With no entity chosen there is no mask to offer sectors from.
        if (intEnte < 1 || intEnte > 25) {
            Scrivi_LogErrore(procedura, 0, QStringLiteral("No entity chosen"));
            return;
        }
        const qint32 maschera = ProgOr().aEnti[size_t(intEnte - 1)].Settori;
        // Bit i stands for the i-th row of the sector table, whatever its number: a mask of 5,
        // bits 0 and 2, offers the first and the third sector.
        for (int i = 0; i < nomi.ordineSettori.size() && i < Max_Settori(); ++i)
            if (maschera & (1 << i)) CmbOutCom->addItem(nomi.Settore(nomi.ordineSettori[i]));
    }
    // Leaves no target selected: Componi refuses an index below 0, so the operator has to choose
    // one.
    CmbOutCom->setCurrentIndex(-1);
}

void PannelloComando::CmbComandi_Click()
{
    CmdComando[0]->setEnabled(true);
    // An empty selection, index -1, gives kind 0, for which no branch below does anything.
    intTipoCom = CmbComandi->currentIndex() + 1;
    if (Settori_(intTipoCom)) {
        // Both options are released, because a choice left from an earlier command would otherwise
        // count as the answer for this one. The target list appears once OptAtt_Click(1) has run.
        Deseleziona(OptAtt[0]);
        Deseleziona(OptAtt[1]);
        Nascondi_Destinazioni();
        PctAtt->setVisible(true);
    } else if (Gruppo_(intTipoCom)) {
        Nascondi_Destinazioni();
        LblGruppo->setVisible(true);
        TxtNumGruppo->setVisible(true);
    } else if (Uscita_(intTipoCom)) {
        Nascondi_Destinazioni();
        LblDest->setText(T(87));
        LblDest->setVisible(true);
        CmbOutCom->setVisible(true);
        Scrivi_lista();
        // The panel stays open on an empty list; the message says why, and Componi refuses to
        // confirm without a target.
        if (CmbOutCom->count() == 0) Scrivi_Messaggio(T(521));
    } else if (intTipoCom == 7 || intTipoCom == 8) {
        Nascondi_Destinazioni();
        // The round kinds have no target, so both values are zero.
        intParamCom = intAttrCom = 0;
    }
}

void PannelloComando::CmbOutCom_Click()
{
    const QString voce = CmbOutCom->currentText();
    if (CmbOutCom->currentIndex() < 0 || voce.isEmpty()) return;
    if (Settori_(intTipoCom)) {
        bool ok = false;
        // The sector number is the text before the first blank. Sector 11 gives bank (11 - 1) / 8
        // + 1 = 2, then n = 11 - 8 = 3 and the parameter 1 << 2 = 4; Numero_Settore turns 4 and 2
        // back into 11.
        int n = voce.section(QLatin1Char(' '), 0, 0).toInt(&ok);
        if (!ok || n < 1 || n > 24) return;  // an output item left in the list
        intAttrCom = (n - 1) / 8 + 1;
        n -= 8 * (intAttrCom - 1);
        intParamCom = 1 << (n - 1);
    } else if (Uscita_(intTipoCom)) {
        // "105-03" gives attribute 1 and parameter 16 * 5 + 3 = 83.
        const auto u = Leggi_CodiceUscita(voce);
        if (!u) return;
        intAttrCom = u->linea;
        intParamCom = 16 * u->nodo + u->uscita;
    }
}

void PannelloComando::OptAtt_Click(int indice)
{
    // Mostra calls this method directly, so it must check the button itself. setChecked does not
    // send clicked, so the call does not come back here.
    OptAtt[size_t(indice)]->setChecked(true);
    if (indice == 1) {
        LblDest->setText(T(326));
        LblDest->setVisible(true);
        CmbOutCom->setVisible(true);
        TxtNumGruppo->setVisible(false);
        // The list depends on the entity's mask, so it is filled when the option for single
        // sectors is taken.
        Scrivi_lista();
    } else {
        LblDest->setVisible(false);
        CmbOutCom->setVisible(false);
        TxtNumGruppo->setVisible(false);
        // Attribute 0 is the stored form for all the entity's sectors; Mostra and Riempi_Schedule
        // recognise it by that value.
        intAttrCom = intParamCom = 0;
    }
}

void PannelloComando::Mostra(const ComandoRec& c)
{
    CmdComando[0]->setEnabled(true);
    CmdComando[1]->setEnabled(true);
    // Emptied first, so that a group number of the command shown before is not left in the box.
    // The change handler ignores an empty text.
    TxtNumGruppo->clear();
    intTipoCom = c.Tipo;
    // An empty or unknown kind has nothing to display; the lists stay as Riempi_Tipi left them.
    if (c.Tipo < 1 || c.Tipo > 8) return;
    CmbComandi->setCurrentIndex(c.Tipo - 1);
    // Runs the handler for its effects: it shows the controls of the kind, fills the output list
    // and may reset the parameters. The stored parameters must therefore be set after it, not
    // before.
    CmbComandi_Click();
    // The stored values stay whatever the lists offer: a display never changes the command.
    intParamCom = c.Param;
    intAttrCom = c.Attributo;
    if (Settori_(c.Tipo)) {
        // Attribute 0 means all sectors, so no target needs to be looked up.
        if (c.Attributo == 0) {
            OptAtt_Click(0);
            return;
        }
        OptAtt_Click(1);
        // The stored bank and bit become a sector number, which is compared with the number at the
        // start of each item. Comparing the number and not the position matters, as the list holds
        // only the entity's sectors.
        const int n = Numero_Settore(c.Param, c.Attributo);
        int trovato = -1;
        for (int i = 0; i < CmbOutCom->count(); ++i)
            if (CmbOutCom->itemText(i).section(QLatin1Char(' '), 0, 0).toInt() == n) trovato = i;
        if (trovato < 0) {  // a sector the entity no longer holds: shown by its name all the same
            const QString voce = NomiImpianto(QStringLiteral("FrmProgOr.") + objectName() + QStringLiteral(".Mostra")).Settore(n);
            // Without a name the item is the number and a blank, so the part before the blank can
            // still be read back by Componi.
            CmbOutCom->addItem(voce.isEmpty() ? QString::number(n) + QLatin1Char(' ') : voce);
            trovato = CmbOutCom->count() - 1;
        }
        CmbOutCom->setCurrentIndex(trovato);
        intParamCom = c.Param;
        intAttrCom = c.Attributo;
    } else if (Gruppo_(c.Tipo)) {
        // The change handler of the box sets intParamCom to the same value again.
        TxtNumGruppo->setText(QString::number(c.Param));
    } else if (Uscita_(c.Tipo)) {
        // Parameter 83 splits into node 5 and output 3. The item is matched by its first
        // characters, since the description that follows is free text.
        const QString codice = Codice_Uscita(c.Attributo, c.Param / 16, c.Param % 16);
        int trovato = -1;
        for (int i = 0; i < CmbOutCom->count() && trovato < 0; ++i)
            if (CmbOutCom->itemText(i).startsWith(codice)) trovato = i;
        if (trovato < 0) {
            // An output that is gone or no longer of type 22 is added by its code alone.
            // Leggi_CodiceUscita can parse that item, so the command can be confirmed again
            // unchanged.
            CmbOutCom->addItem(codice + QLatin1Char(' '));
            trovato = CmbOutCom->count() - 1;
        }
        CmbOutCom->setCurrentIndex(trovato);
    }
}

void PannelloComando::Slot_Vuoto()
{
    // State for a slot without a command: everything is blank and both buttons are off. Choosing a
    // kind turns the confirm button on again through CmbComandi_Click.
    Nascondi_Destinazioni();
    TxtOraC->clear();
    TxtNumGruppo->clear();
    CmdComando[0]->setEnabled(false);
    CmdComando[1]->setEnabled(false);
    CmbComandi->setCurrentIndex(-1);
    intTipoCom = intParamCom = -1;
}

void PannelloComando::Svuota()
{
    // Prepares the deletion of a command but stores nothing. The kind kComandoVuoto is noted, and
    // the slot changes when the operator confirms: Componi then returns an empty record.
    CmbComandi->setCurrentIndex(-1);
    Deseleziona(OptAtt[0]);
    Deseleziona(OptAtt[1]);
    Nascondi_Destinazioni();
    CmbOutCom->setCurrentIndex(-1);
    TxtOraC->clear();
    TxtNumGruppo->clear();
    intParamCom = intAttrCom = 0;
    // Choosing a kind afterwards overwrites this mark, so the panel goes back to composing a real
    // command.
    intTipoCom = kComandoVuoto;
    CmdComando[0]->setEnabled(true);
}

void PannelloComando::Abilita(bool si)
{
    // The enabled state is more than appearance: Conferma_Comando takes a disabled panel as a sign
    // that no slot is chosen.
    setEnabled(si);
    Colora(this, si ? Colore::Giallo : Colore::Menu);
    if (!si) Nascondi_Destinazioni();
}

QString PannelloComando::Testo_Tipo() const { return Testo_TipoComando(intTipoCom); }

std::optional<ComandoRec> PannelloComando::Componi(int numTecno, int& rifiuto)
{
    // rifiuto carries the dictionary number of the message for the operator. It starts with the
    // general text and is replaced where a more precise one applies; the caller uses it only when
    // no command is returned.
    rifiuto = 23;
    if (intTipoCom == kComandoVuoto) {
        // After a clearing, a time typed in the box contradicts the deletion and is refused. A
        // blank box or "0" passes, and the empty record itself stores "0" as its time.
        if (!TxtOraC->text().trimmed().isEmpty() && TxtOraC->text().trimmed() != QLatin1String("0")) return std::nullopt;
        return ComandoRec{kComandoVuoto, 0, 0, QStringLiteral("0")};
    }
    // Everything is read again from what the panel shows: a kind, a target and a time chosen now.
    const int tipo = CmbComandi->currentIndex() + 1;
    // No kind selected gives 0 and fails the range test. An empty time is refused here, before the
    // validator.
    if (tipo < 1 || tipo > 8 || TxtOraC->text().isEmpty()) return std::nullopt;
    intTipoCom = tipo;
    const auto ora = Controlla_Ora(TxtOraC->text());
    if (!ora) {
        rifiuto = 753;
        // The box is emptied and focused, ready for the time to be typed again.
        TxtOraC->clear();
        TxtOraC->setFocus();
        return std::nullopt;
    }
    ComandoRec c{qint16(tipo), 0, 0, *ora};
    if (Settori_(tipo)) {
        // With the first option the record keeps parameter and attribute at 0, meaning all
        // sectors.
        if (OptAtt[0]->isChecked()) return c;
        if (!OptAtt[1]->isChecked() || CmbOutCom->currentIndex() < 0) return std::nullopt;
        bool ok = false;
        // Taken from the visible item, by the same rule as CmbOutCom_Click: sector 11 gives
        // attribute 10 / 8 + 1 = 2 and parameter 1 << (10 % 8) = 4. An item that does not start
        // with a number from 1 to 24 is refused.
        const int n = CmbOutCom->currentText().section(QLatin1Char(' '), 0, 0).toInt(&ok);
        if (!ok || n < 1 || n > 24) return std::nullopt;
        c.Attributo = qint16((n - 1) / 8 + 1);
        c.Param = qint16(1 << ((n - 1) % 8));
    } else if (Gruppo_(tipo)) {
        if (TxtNumGruppo->text().isEmpty()) {
            TxtNumGruppo->setFocus();
            return std::nullopt;
        }
        const int g = TxtNumGruppo->text().toInt();
        // The number of groups is passed in by the caller, so the panel does not depend on the
        // model for this limit. With no groups defined, each number is refused.
        if (g < 1 || g > numTecno) {
            rifiuto = 724;
            TxtNumGruppo->clear();
            TxtNumGruppo->setFocus();
            return std::nullopt;
        }
        c.Param = qint16(g);
        c.Attributo = qint16(qBound(0, intAttrCom, 3));  // carries no meaning for a group; kept packable
    } else if (Uscita_(tipo)) {
        if (CmbOutCom->currentIndex() < 0) return std::nullopt;
        const auto u = Leggi_CodiceUscita(CmbOutCom->currentText());
        if (!u) return std::nullopt;
        // Needed although the list came from the database: a line, node or output beyond the
        // limits would not fit the two packed values.
        if (!Entra_Uscita(*u)) {
            rifiuto = 515;
            return std::nullopt;
        }
        c.Attributo = qint16(u->linea);
        c.Param = qint16(16 * u->nodo + u->uscita);
    }
    // The remembered values follow only an accepted command; the refusals above leave them as they
    // were.
    intParamCom = c.Param;
    intAttrCom = c.Attributo;
    return c;
}

// ---- The window --------------------------------------------------------------------------------------------

FrmProgOr::FrmProgOr() : FinestraDorvo(QStringLiteral("FrmProgOr"), 629, "Label19", "Label21")
{
    auto& m = ProgOr();
    intTipoGruppo = 0;
    barra_ = nullptr;
    SSTab1 = Nome(new QTabWidget(this), "SSTab1");
    QWidget* tab[7];
    // The pages exist before they are filled and are added to the tab widget afterwards. Their
    // order is the tab number used by the switches in this window and by the transfer functions.
    for (int i = 0; i < 7; ++i) tab[i] = new QWidget(SSTab1);
    Crea_Generale(tab[0]);
    Crea_Gruppi(tab[1]);
    Crea_SetTipo(tab[2]);
    Crea_Eccezioni(tab[3]);
    Crea_Comandi(tab[4]);
    Crea_Temporaneo(tab[5]);
    Crea_Corrente(tab[6]);
    const QString captions[7] = {T(348), T(111) + QLatin1Char('/') + T(151), T(323) + QLatin1Char(' ') + T(274), T(337),
                                 T(368), T(428), T(400)};
    for (int i = 0; i < 7; ++i) SSTab1->addTab(tab[i], captions[i]);
    Contenuto()->addWidget(SSTab1, 1);
    // The transfer dates under their captions: a bare date would not say which transfer it was.
    for (int i = 0; i < Contenuto()->count(); ++i)
        if (auto* riga = qobject_cast<QHBoxLayout*>(Contenuto()->itemAt(i)->layout()); riga && riga->indexOf(LblUCD) >= 0)
            for (const auto& [data, nome, testo] : {std::tuple{LblUCD, "Label4", 180}, std::tuple{LblUSD, "Label7", 181}})
                riga->insertWidget(riga->indexOf(data), Nome(new QLabel(T(testo), this), nome));

    CmdSalva = Nome(new QPushButton(T(74), this), "CmdSalva");
    CmdEnti = Nome(new QPushButton(T(749), this), "CmdEnti");
    ProgressBar1 = Nome(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
    // The progress object wraps the bar made just above. The transfer steps fetch their
    // presentation from it, so it has to exist before a transfer starts.
    barra_ = std::make_unique<BarraProgOr>(ProgressBar1);
    RigaPulsanti()->insertWidget(0, ProgressBar1, 1);
    RigaPulsanti()->insertWidget(1, CmdEnti);
    RigaPulsanti()->insertWidget(2, CmdSalva);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdEnti, &QPushButton::clicked, this, &FrmProgOr::CmdEnti_Click);
    // Connected after the pages were added: adding the first page already changes the current tab,
    // and the handler would run on a window still being built.
    connect(SSTab1, &QTabWidget::currentChanged, this, &FrmProgOr::SSTab1_Click);
    Imposta_Menu();
    // MnuProg_9 is the menu entry that leads to this window; it is ticked to show where the
    // operator is.
    if (QAction* v = Voce(this, QStringLiteral("MnuProg_9"))) {
        v->setCheckable(true);
        v->setChecked(true);
    }

    // The entry panels open with the schedule they edit.
    for (PannelloComando* p : {Picture6, Picture8, Picture9}) p->setVisible(false);
    // The guard rounds and the access-control groups are kept, loaded and saved, never edited here.
    CmdSel[1]->setEnabled(false);
    CmdSel[3]->setEnabled(false);
    (void)m;
    // The model is loaded first, since Visualizza_Tab and the dates work from what has been
    // selected and read.
    Carica_Generale();
    Visualizza_Tab();
    Visual_Date_UpDown(0);
}

// Defined here, where BarraProgOr is a complete type, which the destruction of the owning pointer
// barra_ requires.
FrmProgOr::~FrmProgOr() = default;

void FrmProgOr::Crea_Generale(QWidget* tab)
{
    auto* g = new QGridLayout(tab);
    // Each row holds the address of the member pointer to fill, so that one loop can build the
    // four counters. tipo is the number Conta_Click and CmdConferma_Click switch on.
    const struct { EtichettaCliccabile** lbl; const char *didascalia, *nome; int tipo; } conte[] = {
        {&LblNEnti, "Label13", "LblNEnti", 1}, {&LblNTecno, "Label14", "LblNTecno", 2},
        {&LblNRonde, "Label15", "LblNRonde", 3}, {&LblNCA, "Label16", "LblNCA", 4}};
    int r = 0;
    for (const auto& c : conte) {
        g->addWidget(Nome(new QLabel(tab), c.didascalia), r, 0);
        *c.lbl = Nome(new EtichettaCliccabile(tab), c.nome);
        (*c.lbl)->setFrameShape(QFrame::Panel);
        (*c.lbl)->setMinimumWidth(40);
        g->addWidget(*c.lbl, r, 1);
        // Copied out of the loop so that the lambda captures a plain number.
        const int tipo = c.tipo;
        connect(*c.lbl, &EtichettaCliccabile::clic, this, [this, tipo] { Conta_Click(tipo); });
        // The first click of a double click has already opened Picture2; the double click closes
        // it again.
        connect(*c.lbl, &EtichettaCliccabile::doppioClic, this, [this] { Picture2->setVisible(false); });
        ++r;
    }
    Picture2 = Nome(new QGroupBox(tab), "Picture2");
    auto* h2 = new QHBoxLayout(Picture2);
    h2->addWidget(Nome(new QLabel(Picture2), "Label8"));
    TxtNumG = Nome(new QLineEdit(Picture2), "TxtNumG");
    TxtNumG->setMaxLength(2);
    new FiltroTasti(TxtNumG, FiltroTasti::Cifre);
    h2->addWidget(TxtNumG);
    CmdConferma = Nome(new QPushButton(Picture2), "CmdConferma");
    h2->addWidget(CmdConferma);
    Picture2->setVisible(false);
    g->addWidget(Picture2, r++, 0, 1, 2);
    connect(CmdConferma, &QPushButton::clicked, this, &FrmProgOr::CmdConferma_Click);

    auto* opzioni = new QHBoxLayout;
    ChkAbilOraL = Nome(new QCheckBox(tab), "ChkAbilOraL");
    ChkAbilPasqua = Nome(new QCheckBox(tab), "ChkAbilPasqua");
    opzioni->addWidget(ChkAbilOraL);
    opzioni->addWidget(ChkAbilPasqua);
    opzioni->addStretch(1);
    g->addLayout(opzioni, r++, 0, 1, 3);
    // clicked comes from the operator and not from setChecked, so Visual_Generale can set both
    // boxes from the model without writing back to it.
    connect(ChkAbilOraL, &QCheckBox::clicked, this, &FrmProgOr::ChkAbilOraL_Click);
    connect(ChkAbilPasqua, &QCheckBox::clicked, this, [this] { ProgOr().intAbilPasqua = ChkAbilPasqua->isChecked() ? 1 : 0; });

    FraOra = Nome(new QGroupBox(tab), "FraOra");
    auto* go = new QGridLayout(FraOra);
    go->addWidget(Nome(new QLabel(FraOra), "Label11"), 0, 1);
    go->addWidget(Nome(new QLabel(FraOra), "Label12"), 0, 2);
    for (int i = 0; i < 2; ++i) {
        go->addWidget(Nome(new QLabel(FraOra), i == 0 ? "Label5" : "Label6"), i + 1, 0);
        LblMese[size_t(i)] = Nome(new EtichettaCliccabile(FraOra), N("LblMese", i));
        LblMese[size_t(i)]->setFrameShape(QFrame::Panel);
        LblMese[size_t(i)]->setMinimumWidth(110);
        go->addWidget(LblMese[size_t(i)], i + 1, 1);
        // Each row of options has a parent widget of its own. Under a common parent the four
        // buttons would form one exclusive group, and the choice for one change of time would
        // cancel the other.
        auto* settimana = Nome(new QWidget(FraOra), N("Picture7", i));
        auto* vs = new QVBoxLayout(settimana);
        OptInit[size_t(i)] = Nome(new QRadioButton(settimana), N("OptInit", i));
        OptFine[size_t(i)] = Nome(new QRadioButton(settimana), N("OptFine", i));
        vs->addWidget(OptInit[size_t(i)]);
        vs->addWidget(OptFine[size_t(i)]);
        go->addWidget(settimana, i + 1, 2);
        connect(LblMese[size_t(i)], &EtichettaCliccabile::clic, this, [this, i] { LblMese_Click(i); });
        connect(LblMese[size_t(i)], &EtichettaCliccabile::doppioClic, this, [this] { FraMese->setVisible(false); });
        // Row 0 is the change to standard time (intSettimanaS), row 1 the change to summer time.
        connect(OptInit[size_t(i)], &QRadioButton::clicked, this, [i] { (i == 0 ? ProgOr().intSettimanaS : ProgOr().intSettimanaL) = 0; });
        connect(OptFine[size_t(i)], &QRadioButton::clicked, this, [i] { (i == 0 ? ProgOr().intSettimanaS : ProgOr().intSettimanaL) = 1; });
    }
    g->addWidget(FraOra, r++, 0, 1, 3);
    FraMese = Nome(new QGroupBox(tab), "FraMese");
    auto* vm = new QVBoxLayout(FraMese);
    LstMese = Nome(new QListWidget(FraMese), "LstMese");
    vm->addWidget(LstMese);
    FraMese->setVisible(false);
    g->addWidget(FraMese, r++, 0, 1, 3);
    connect(LstMese, &QListWidget::itemClicked, this, [this] { Lstmese_Click(); });

    auto* tipi = new QGridLayout;
    tipi->addWidget(Nome(new QLabel(tab), "Label18"), 0, 0, 1, 2);
    tipi->addWidget(Nome(new QLabel(tab), "Label20"), 1, 0, 1, 2);
    for (int k = 0; k < kNumTipologie; ++k) {
        tipi->addWidget(Nome(new QLabel(tab), N("LblNumTipo", k)), k + 2, 0);
        TxtTipologia[size_t(k)] = Nome(new QLineEdit(tab), N("TxtTipologia", k));
        TxtTipologia[size_t(k)]->setMaxLength(kLungNome);
        new FiltroTasti(TxtTipologia[size_t(k)], FiltroTasti::NomeMuto);
        tipi->addWidget(TxtTipologia[size_t(k)], k + 2, 1);
        // textEdited is sent for typing, not for setText, so correcting the text inside the
        // handler does not call it again. The model takes the name at each keystroke, in fixed
        // width.
        connect(TxtTipologia[size_t(k)], &QLineEdit::textEdited, this, [this, k](const QString& t) {
            const QString s = QString(t).remove(QRegularExpression(QStringLiteral("^ +")));
            if (s != t) TxtTipologia[size_t(k)]->setText(s);
            ProgOr().aTipologie[size_t(k)].Tipologia = Nome_Fisso16(s);
        });
    }
    tipi->setRowStretch(kNumTipologie + 2, 1);
    // Added last because r + 1 must cover the rows used on the left side.
    g->addLayout(tipi, 0, 3, r + 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(r, 1);
}

void FrmProgOr::Crea_Gruppi(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* sel = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        CmdSel[size_t(i)] = Nome(new QPushButton(tab), N("CmdSel", i));
        sel->addWidget(CmdSel[size_t(i)]);
        connect(CmdSel[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdSel_Click(i); });
    }
    sel->addStretch(1);
    v->addLayout(sel);
    Label23 = Nome(new QLabel(tab), "Label23");
    v->addWidget(Label23);
    auto* h = new QHBoxLayout;
    auto* pila = new QVBoxLayout;
    // Four grids, one for each kind of group, share the place; Evidenzia_Selezione shows the one
    // that belongs to intTipoGruppo.
    for (int k = 0; k < 4; ++k) {
        Grid1[size_t(k)] = Nome(new QTableWidget(tab), N("Grid1", k));
        pila->addWidget(Grid1[size_t(k)]);
        connect(Grid1[size_t(k)], &QTableWidget::cellClicked, this, [this, k](int riga, int) { Grid1_Click(k, riga); });
        Invio_Griglia(Grid1[size_t(k)], [this, k](int riga, int) { Grid1_Click(k, riga); });
        connect(Grid1[size_t(k)], &QTableWidget::cellDoubleClicked, this, [this, k] {
            Picture1->setVisible(false);
            Picture3->setVisible(false);
            // The column counts as an output slot for kinds 2 and 3; its highlight is removed with
            // the closing panel.
            if (k >= 2 && intColonnaSel >= 0 && intColonnaSel < kSlotGruppo) Colora(LblOut[size_t(intColonnaSel)], Colore::Finestra);
        });
    }
    h->addLayout(pila, 1);

    Picture1 = Nome(new QGroupBox(tab), "Picture1");
    auto* g1 = new QGridLayout(Picture1);
    g1->addWidget(Nome(new QLabel(Picture1), "Label9"), 0, 0, 1, 2);
    g1->addWidget(Nome(new QLabel(Picture1), "Label33"), 1, 0);
    TxtNomeGruppo = Nome(new QLineEdit(Picture1), "TxtNomeGruppo");
    TxtNomeGruppo->setMaxLength(kLungNome);
    new FiltroTasti(TxtNomeGruppo, FiltroTasti::NomeBeep);
    Doppio_Clic(TxtNomeGruppo, [this] {
        // clear does not send textEdited, so the handler is called by hand to carry the empty name
        // into the model and the grid.
        TxtNomeGruppo->clear();
        TxtNomeGruppo_Change();
    });
    g1->addWidget(TxtNomeGruppo, 1, 1);
    auto* fra = Nome(new QGroupBox(Picture1), "FraSettori");
    auto* gs = new QGridLayout(fra);
    for (int i = 0; i < 24; ++i) {
        ChkSettore[size_t(i)] = Nome(new QCheckBox(QString::number(i + 1), fra), N("ChkSettore", i));
        // Four rows of six: sector 8, index 7, lands in row 1, column 1.
        gs->addWidget(ChkSettore[size_t(i)], i / 6, i % 6);
        connect(ChkSettore[size_t(i)], &QCheckBox::clicked, this, &FrmProgOr::ChkSettore_Click);
    }
    g1->addWidget(fra, 2, 0, 1, 2);
    CmdAss = Nome(new QPushButton(Picture1), "CmdAss");
    CmdNoAss = Nome(new QPushButton(Picture1), "CmdNoAss");
    g1->addWidget(CmdAss, 3, 0);
    g1->addWidget(CmdNoAss, 3, 1);
    g1->setRowStretch(4, 1);
    Picture1->setVisible(false);
    h->addWidget(Picture1);
    connect(TxtNomeGruppo, &QLineEdit::textEdited, this, &FrmProgOr::TxtNomeGruppo_Change);
    // With false the first sector stays checked, so this button does not leave an entity without
    // sectors. setChecked sends no clicked signal, hence the explicit call that writes the mask.
    const auto tutti = [this](bool tutti) {
        for (int i = 0; i < Max_Settori(); ++i) ChkSettore[size_t(i)]->setChecked(tutti || i == 0);
        ChkSettore_Click();
    };
    connect(CmdAss, &QPushButton::clicked, this, [tutti] { tutti(true); });
    connect(CmdNoAss, &QPushButton::clicked, this, [tutti] { tutti(false); });

    Picture3 = Nome(new QGroupBox(tab), "Picture3");
    auto* g3 = new QGridLayout(Picture3);
    g3->addWidget(Nome(new QLabel(Picture3), "Label22"), 0, 0, 1, 5);
    g3->addWidget(Nome(new QLabel(Picture3), "Label24"), 1, 0);
    TxtNomeTec = Nome(new QLineEdit(Picture3), "TxtNomeTec");
    TxtNomeTec->setMaxLength(kLungNome);
    // While an output slot is chosen a typed key opens the confirmation, one the box refuses closes it.
    new FiltroTasti(TxtNomeTec, FiltroTasti::NomeMuto, [this](bool preso) {
        // The callback runs for keys that carry text. Refused keys close the confirmation even
        // when a slot is chosen.
        if (intColonnaSel >= 0 && intColonnaSel < kSlotGruppo) CmdConfOut->setEnabled(true);
        if (!preso) CmdConfOut->setEnabled(false);
    });
    Doppio_Clic(TxtNomeTec, [this] { TxtNomeTec->clear(); });
    g3->addWidget(TxtNomeTec, 1, 1, 1, 4);
    for (int s = 0; s < kSlotGruppo; ++s) {
        // The suffix s + 2 equals the slot's column in the grid, where columns 0 and 1 hold number
        // and name.
        LblOut[size_t(s)] = Nome(new EtichettaCliccabile(Picture3), N("LblOut", s + 2));
        LblOut[size_t(s)]->setFrameShape(QFrame::Panel);
        LblOut[size_t(s)]->setMinimumWidth(150);
        g3->addWidget(new QLabel(QStringLiteral("%1 %2").arg(T(613)).arg(s + 1), Picture3), 2 + s / 2, (s % 2) * 2);
        g3->addWidget(LblOut[size_t(s)], 2 + s / 2, (s % 2) * 2 + 1);
        connect(LblOut[size_t(s)], &EtichettaCliccabile::clic, this, [this, s] { LblOut_Click(s); });
    }
    g3->addWidget(Nome(new QLabel(Picture3), "Label10"), 7, 0, 1, 4);
    LstOut = Nome(new QListWidget(Picture3), "LstOut");
    g3->addWidget(LstOut, 8, 0, 1, 4);
    CmdConfOut = Nome(new QPushButton(Picture3), "CmdConfOut");
    CmdCancella = Nome(new QPushButton(Picture3), "CmdCancella");
    g3->addWidget(CmdConfOut, 9, 2);
    g3->addWidget(CmdCancella, 9, 3);
    Picture3->setVisible(false);
    h->addWidget(Picture3);
    connect(LstOut, &QListWidget::itemClicked, this, [this] { LstOut_Click(); });
    connect(CmdConfOut, &QPushButton::clicked, this, &FrmProgOr::CmdConfOut_Click);
    connect(CmdCancella, &QPushButton::clicked, this, [this] {
        // Clears the slot in the pending copy and on screen. The stored group changes when
        // CmdConfOut_Click runs, which reads an empty label as a free slot.
        if (intColonnaSel < 0 || intColonnaSel >= kSlotGruppo) return;
        LblOut[size_t(intColonnaSel)]->clear();
        aUsciteTecno[size_t(intColonnaSel)] = UscitaTecno{};
        CmdCancella->setEnabled(false);
    });
    connect(TxtNomeTec, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Leading blanks are dropped while typing; the name reaches the model with the
        // confirmation.
        const QString s = QString(t).remove(QRegularExpression(QStringLiteral("^ +")));
        if (s != t) TxtNomeTec->setText(s);
    });
    v->addLayout(h, 1);
}

void FrmProgOr::Crea_SetTipo(QWidget* tab)
{
    auto* h = new QHBoxLayout(tab);
    QStringList intestazioni{T(111), T(24)};
    // Texts 694 to 700 are the seven weekdays, in the order of the day index used by
    // Tipologia_Settimana.
    for (int d = 0; d < 7; ++d) intestazioni << T(694 + d);
    Grid2 = Crea_Griglia(tab, "Grid2", intestazioni, {700, 1700, 1500, 1500, 1500, 1500, 1500, 1500, 1500});
    h->addWidget(Grid2, 1);
    connect(Grid2, &QTableWidget::cellClicked, this, [this](int riga, int) { Grid2_Click(riga); });
    Invio_Griglia(Grid2, [this](int riga, int) { Grid2_Click(riga); });
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this] {
        // A double click closes the panel that its first click opened and takes the highlight off
        // the chosen weekday.
        Picture4->setVisible(false);
        if (intColonnaSel >= 0 && intColonnaSel < 7) Colora(LblSet[size_t(intColonnaSel)], Colore::Finestra);
    });
    Picture4 = Nome(new QGroupBox(tab), "Picture4");
    auto* g = new QGridLayout(Picture4);
    g->addWidget(Nome(new QLabel(Picture4), "Label26"), 0, 0, 1, 2);
    for (int d = 0; d < 7; ++d) {
        g->addWidget(Nome(new QLabel(T(694 + d), Picture4), N("Label25", d + 2)), d + 1, 0);
        // As with the output slots, the suffix is the weekday's grid column: day 0 is column 2.
        LblSet[size_t(d)] = Nome(new EtichettaCliccabile(Picture4), N("LblSet", d + 2));
        LblSet[size_t(d)]->setFrameShape(QFrame::Panel);
        LblSet[size_t(d)]->setMinimumWidth(130);
        g->addWidget(LblSet[size_t(d)], d + 1, 1);
        connect(LblSet[size_t(d)], &EtichettaCliccabile::clic, this, [this, d] { LblSet_Click(d); });
    }
    g->addWidget(Nome(new QLabel(Picture4), "Label27"), 8, 0, 1, 2);
    LstSet = Nome(new QListWidget(Picture4), "LstSet");
    g->addWidget(LstSet, 9, 0, 1, 2);
    CmdConfSet = Nome(new QPushButton(Picture4), "CmdConfSet");
    g->addWidget(CmdConfSet, 10, 1);
    Picture4->setVisible(false);
    h->addWidget(Picture4);
    connect(LstSet, &QListWidget::itemClicked, this, [this] {
        if (intColonnaSel < 0 || intColonnaSel > 6 || LstSet->currentRow() < 0) return;
        // The row in the list is the index of the day type, because Grid2_Click fills the list in
        // the order of aTipologie. This changes the pending week; CmdConfSet_Click stores it.
        aTipologiaGiorno[size_t(intColonnaSel)] = LstSet->currentRow();
        LblSet[size_t(intColonnaSel)]->setText(LstSet->currentItem()->text());
    });
    connect(CmdConfSet, &QPushButton::clicked, this, &FrmProgOr::CmdConfSet_Click);
}

void FrmProgOr::Crea_Eccezioni(QWidget* tab)
{
    auto* h = new QHBoxLayout(tab);
    QStringList intestazioni{T(111), T(24)};
    QList<int> larghezze{700, 1700};
    for (int s = 0; s < kSlotEccezioni; ++s) {
        intestazioni << QStringLiteral("%1 %2: %3").arg(T(67), T(36)).arg(s + 1);
        larghezze << 2800;
    }
    Grid3 = Crea_Griglia(tab, "Grid3", intestazioni, larghezze);
    // Cells and not whole rows are selected, because the column decides which exception slot is
    // edited.
    Grid3->setSelectionBehavior(QAbstractItemView::SelectItems);
    h->addWidget(Grid3, 1);
    connect(Grid3, &QTableWidget::cellClicked, this, &FrmProgOr::Grid3_Click);
    Invio_Griglia(Grid3, [this](int riga, int colonna) { Grid3_Click(riga, colonna); });
    connect(Grid3, &QTableWidget::cellDoubleClicked, this, [this] { Picture5->setVisible(false); });
    Picture5 = Nome(new QGroupBox(tab), "Picture5");
    auto* g = new QGridLayout(Picture5);
    g->addWidget(Nome(new QLabel(Picture5), "Label29"), 0, 0, 1, 3);
    g->addWidget(Nome(new QLabel(Picture5), "Label35"), 1, 0, 1, 3);
    auto* fra = Nome(new QGroupBox(Picture5), "FraTipoEcc");
    auto* hf = new QHBoxLayout(fra);
    for (int i = 0; i < 2; ++i) {
        OptTipo[size_t(i)] = Nome(new QRadioButton(fra), N("OptTipo", i));
        hf->addWidget(OptTipo[size_t(i)]);
        connect(OptTipo[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            // 0 is a single day, 1 a period. The boxes for the last day are open and labelled for
            // a period only.
            intTipoEcc = i;
            TxtDataF[0]->setEnabled(i == 1);
            TxtDataF[1]->setEnabled(i == 1);
            findChild<QLabel*>(QStringLiteral("Label36"))->setVisible(i == 1);
        });
    }
    g->addWidget(fra, 2, 0, 1, 3);
    // The day and month columns under their headings; the first day on the first row, the last below it.
    g->addWidget(Nome(new QLabel(Picture5), "Label31"), 3, 1);
    g->addWidget(Nome(new QLabel(Picture5), "Label32"), 3, 2);
    g->addWidget(Nome(new QLabel(Picture5), "Label30"), 4, 0);
    g->addWidget(Nome(new QLabel(Picture5), "Label36"), 5, 0);
    for (int i = 0; i < 2; ++i) {
        TxtData[size_t(i)] = Nome(new QLineEdit(Picture5), N("TxtData", i));
        TxtDataF[size_t(i)] = Nome(new QLineEdit(Picture5), N("TxtDataF", i));
        for (QLineEdit* b : {TxtData[size_t(i)], TxtDataF[size_t(i)]}) {
            b->setMaxLength(2);
            // This mode lets blanks through; Numero_Box trims them before reading the number.
            new FiltroTasti(b, FiltroTasti::GiornoMese);
        }
        g->addWidget(TxtData[size_t(i)], 4, 1 + i);
        g->addWidget(TxtDataF[size_t(i)], 5, 1 + i);
    }
    g->addWidget(Nome(new QLabel(Picture5), "Label28"), 6, 0);
    LblTipoEcc = Nome(new QLabel(Picture5), "LblTipoEcc");
    LblTipoEcc->setFrameShape(QFrame::Panel);
    g->addWidget(LblTipoEcc, 6, 1, 1, 2);
    LstEcc = Nome(new QListWidget(Picture5), "LstEcc");
    g->addWidget(LstEcc, 7, 0, 1, 3);
    CmdEcc = Nome(new QPushButton(Picture5), "CmdEcc");
    CmdCancEcc = Nome(new QPushButton(Picture5), "CmdCancEcc");
    g->addWidget(CmdEcc, 8, 1);
    g->addWidget(CmdCancEcc, 8, 2);
    Picture5->setVisible(false);
    h->addWidget(Picture5);
    connect(LstEcc, &QListWidget::itemClicked, this, [this] {
        // Row and day type index agree, since Grid3_Click fills the list from aTipologie in order.
        intTipologiaEcc = LstEcc->currentRow();
        LblTipoEcc->setText(LstEcc->currentItem()->text());
    });
    connect(CmdEcc, &QPushButton::clicked, this, &FrmProgOr::CmdEcc_Click);
    connect(CmdCancEcc, &QPushButton::clicked, this, [this] {
        Deseleziona(OptTipo[0]);
        Deseleziona(OptTipo[1]);
        for (QLineEdit* b : {TxtData[0], TxtData[1], TxtDataF[0], TxtDataF[1]}) b->clear();
        LblTipoEcc->clear();
        // Only a mark: the slot is cleared when CmdEcc_Click runs with it set. Selecting a slot
        // again through Grid3_Click withdraws it.
        booCancellaEcc = true;
    });
}

namespace {
// The head of a schedule tab: number box, show and cancel buttons.
QHBoxLayout* Testa_Schedule(QWidget* tab, const char* etichetta, QLineEdit*& box, const char* nomeBox,
                            std::array<QPushButton*, 2>& pulsanti, const char* nomePulsanti)
{
    // The box and the buttons come back through the reference parameters, so the caller's members
    // are set. The returned layout has no parent yet; the caller extends it and adds it to its
    // page.
    auto* h = new QHBoxLayout;
    h->addWidget(Nome(new QLabel(tab), etichetta));
    box = Nome(new QLineEdit(tab), nomeBox);
    box->setMaxLength(2);
    box->setMaximumWidth(50);
    new FiltroTasti(box, FiltroTasti::Cifre);
    h->addWidget(box);
    for (int i = 0; i < 2; ++i) {
        pulsanti[size_t(i)] = Nome(new QPushButton(tab), N(nomePulsanti, i));
        h->addWidget(pulsanti[size_t(i)]);
    }
    return h;
}
QTableWidget* Griglia_Schedule(QWidget* tab, const char* nome)
{
    auto* g = Crea_Griglia(tab, nome, {T(36), T(116), T(716), T(717)}, {650, 500, 2180, 1650});
    return g;
}
}  // namespace

void FrmProgOr::Crea_Comandi(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* testa = Testa_Schedule(tab, "Label34", TxtNumEnte, "TxtNumEnte", CmdVisualizza, "CmdVisualizza");
    LblNomeEnte = Nome(new QLabel(tab), "LblNomeEnte");
    testa->addWidget(LblNomeEnte, 1);
    v->addLayout(testa);
    FraTipol = Nome(new QGroupBox(tab), "FraTipol");
    auto* ht = new QHBoxLayout(FraTipol);
    for (int t = 0; t < kNumTipologie; ++t) {
        OptTipol[size_t(t)] = Nome(new QRadioButton(FraTipol), N("OptTipol", t));
        ht->addWidget(OptTipol[size_t(t)]);
        connect(OptTipol[size_t(t)], &QRadioButton::clicked, this, [this, t] { OptTipol_Click(t); });
    }
    // Day types can be chosen once CmdVisualizza_Click has accepted an entity number.
    FraTipol->setEnabled(false);
    v->addWidget(FraTipol);
    auto* h = new QHBoxLayout;
    Grid4 = Griglia_Schedule(tab, "Grid4");
    h->addWidget(Grid4, 1);
    Picture6 = new PannelloComando(tab, {"Picture6", "CmbComandi", "CmbOutCom", "Label40", "TxtNumGruppo", "Label39", "PctAtt",
                                         "OptAtt", "TxtOraC", "CmdComando", "Label37", "Label38", true});
    h->addWidget(Picture6);
    v->addLayout(h, 1);
    connect(TxtNumEnte, &QLineEdit::textChanged, this, [this](const QString& t) {
        // A change of the number, by typing or from code, drops the schedule on show, so that
        // commands of one entity are not edited under another's number. Azzera_Tab turns the show
        // button on, so the branch for an empty box must come after it.
        Azzera_Tab(4);
        if (!t.isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(727));
            CmdVisualizza[1]->setEnabled(false);
        } else {
            CmdVisualizza[0]->setEnabled(false);
        }
    });
    connect(CmdVisualizza[0], &QPushButton::clicked, this, [this] { CmdVisualizza_Click(0); });
    connect(CmdVisualizza[1], &QPushButton::clicked, this, [this] { CmdVisualizza_Click(1); });
    Collega_Griglia(Grid4, Picture6, true);
    // The method pointer tells Conferma_Comando how to find the record. It is resolved at the
    // click, with the entity and day type chosen at that moment.
    connect(Picture6->CmdComando[0], &QPushButton::clicked, this, [this] { Conferma_Comando(Grid4, Picture6, &FrmProgOr::Slot_Comandi); });
    // The second button empties the panel; the slot keeps its command until the first button
    // confirms.
    connect(Picture6->CmdComando[1], &QPushButton::clicked, Picture6, &PannelloComando::Svuota);
}

void FrmProgOr::Crea_Temporaneo(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* testa = Testa_Schedule(tab, "Label44", TxtNumTemp, "TxtNumTemp", CmdVisTemp, "CmdVisTemp");
    testa->addStretch(1);
    v->addLayout(testa);
    Picture10 = Nome(new QGroupBox(tab), "Picture10");
    auto* hd = new QHBoxLayout(Picture10);
    hd->addWidget(Nome(new QLabel(Picture10), "Label46"));
    TxtDataTemp = Nome(new QLineEdit(Picture10), "TxtDataTemp");
    TxtDataTemp->setMaxLength(5);
    new FiltroTasti(TxtDataTemp, FiltroTasti::DataTemp);
    hd->addWidget(TxtDataTemp);
    hd->addWidget(Nome(new QLabel(Picture10), "Label45"));
    TxtEnteTemp = Nome(new QLineEdit(Picture10), "TxtEnteTemp");
    TxtEnteTemp->setMaxLength(2);
    new FiltroTasti(TxtEnteTemp, FiltroTasti::Cifre);
    hd->addWidget(TxtEnteTemp);
    // CmdCopiaTemp_Click tells the three apart by index: 0 stores date and entity, 1 frees the
    // day, 2 opens the frame for copying a schedule.
    for (int i = 0; i < 3; ++i) {
        CmdCopiaTemp[size_t(i)] = Nome(new QPushButton(Picture10), N("CmdCopiaTemp", i));
        hd->addWidget(CmdCopiaTemp[size_t(i)]);
        connect(CmdCopiaTemp[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdCopiaTemp_Click(i); });
    }
    hd->addStretch(1);
    Picture10->setVisible(false);
    v->addWidget(Picture10);
    FraSelComT = Nome(new QGroupBox(tab), "FraSelComT");
    auto* hc = new QHBoxLayout(FraSelComT);
    hc->addWidget(Nome(new QLabel(FraSelComT), "Label53"));
    TxtEnteCopia = Nome(new QLineEdit(FraSelComT), "TxtEnteCopia");
    TxtEnteCopia->setMaxLength(2);
    TxtEnteCopia->setMaximumWidth(50);
    new FiltroTasti(TxtEnteCopia, FiltroTasti::Cifre);
    hc->addWidget(TxtEnteCopia);
    auto* fra = Nome(new QGroupBox(FraSelComT), "FraTipolT");
    auto* hf = new QHBoxLayout(fra);
    for (int t = 0; t < kNumTipologie; ++t) {
        OptTipolT[size_t(t)] = Nome(new QRadioButton(fra), N("OptTipolT", t));
        hf->addWidget(OptTipolT[size_t(t)]);
        // Records the source day type; the copy itself waits for CmdConfCopia_Click(0).
        connect(OptTipolT[size_t(t)], &QRadioButton::clicked, this, [this, t] { intTipologiaCopia = t; });
    }
    hc->addWidget(fra, 1);
    for (int i = 0; i < 2; ++i) {
        CmdConfCopia[size_t(i)] = Nome(new QPushButton(FraSelComT), N("CmdConfCopia", i));
        hc->addWidget(CmdConfCopia[size_t(i)]);
        connect(CmdConfCopia[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdConfCopia_Click(i); });
    }
    FraSelComT->setVisible(false);
    v->addWidget(FraSelComT);
    auto* h = new QHBoxLayout;
    Grid5 = Griglia_Schedule(tab, "Grid5");
    h->addWidget(Grid5, 1);
    // The last field is omitted and keeps its default, so the lists of this panel do not get the
    // key filter.
    Picture9 = new PannelloComando(tab, {"Picture9", "CmbComandiT", "CmbOutComT", "Label49", "TxtNGruppoT", "Label50", "PctAttT",
                                         "OptAttT", "TxtOraT", "CmdComTem", "Label52", "Label51"});
    h->addWidget(Picture9);
    v->addLayout(h, 1);
    connect(TxtNumTemp, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Same order as on the commands tab: reset first, then set the buttons. intGiornoTempSel
        // falls back to 0, so no day is open until the number is confirmed.
        Azzera_Tab(5);
        if (!t.isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(727));
            CmdVisTemp[1]->setEnabled(false);
        } else {
            CmdVisTemp[0]->setEnabled(false);
        }
    });
    connect(CmdVisTemp[0], &QPushButton::clicked, this, [this] { CmdVisTemp_Click(0); });
    connect(CmdVisTemp[1], &QPushButton::clicked, this, [this] { CmdVisTemp_Click(1); });
    // No double click handling on this grid: each click leaves the panel open.
    Collega_Griglia(Grid5, Picture9, false);
    connect(Picture9->CmdComando[0], &QPushButton::clicked, this, [this] { Conferma_Comando(Grid5, Picture9, &FrmProgOr::Slot_Temporaneo); });
    connect(Picture9->CmdComando[1], &QPushButton::clicked, Picture9, &PannelloComando::Svuota);
}

void FrmProgOr::Crea_Corrente(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* testa = Testa_Schedule(tab, "Label17", TxtNEnteG, "TxtNEnteG", CmdVisCorrente, "CmdVisCorrente");
    testa->addWidget(Nome(new QLabel(tab), "Label41"));
    LblNomeEnteG = Nome(new QLabel(tab), "LblNomeEnteG");
    testa->addWidget(LblNomeEnteG, 1);
    v->addLayout(testa);
    auto* h = new QHBoxLayout;
    Grid6 = Griglia_Schedule(tab, "Grid6");
    h->addWidget(Grid6, 1);
    Picture8 = new PannelloComando(tab, {"Picture8", "CmbComandiG", "CmbOutComG", "Label47", "TxtNGruppoG", "Label48", "PctAttG",
                                         "OptAttG", "TxtOraG", "CmdComCor", "Label42", "Label43", true});
    h->addWidget(Picture8);
    v->addLayout(h, 1);
    connect(TxtNEnteG, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Entity 0 after the reset keeps Slot_Corrente and a save from using a day read for
        // another entity.
        Azzera_Tab(6);
        if (!t.isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(727));
            CmdVisCorrente[1]->setEnabled(false);
        } else {
            CmdVisCorrente[0]->setEnabled(false);
        }
    });
    connect(CmdVisCorrente[0], &QPushButton::clicked, this, [this] { CmdVisCorrente_Click(0); });
    connect(CmdVisCorrente[1], &QPushButton::clicked, this, [this] { CmdVisCorrente_Click(1); });
    Collega_Griglia(Grid6, Picture8, true);
    connect(Picture8->CmdComando[0], &QPushButton::clicked, this, [this] { Conferma_Comando(Grid6, Picture8, &FrmProgOr::Slot_Corrente); });
    connect(Picture8->CmdComando[1], &QPushButton::clicked, Picture8, &PannelloComando::Svuota);
}

// ---- Opening, activation, tabs -----------------------------------------------------------------------------

void FrmProgOr::Form_Activate()
{
    // Activation happens again whenever the window returns to the front; size, count check and
    // first drawing belong to the first time.
    const bool prima = !attivata_;
    if (prima) resize(size().expandedTo(QSize(1200, 760)));
    attivata_ = true;
    FinestraDorvo::Form_Activate();
    auto& s = Sessione();
    if (prima && s.booInLinea) {
        if (Setup().intTipoLinea == 0) Arma_PollStato();
        // Compares the panel's entity count with the model at once when the window opens during a
        // call, since transfers depend on the result.
        CmdEnti_Click();
    }
    if (prima) Visualizza_Tab();  // the status panel of the window now on screen
    const bool collegato = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(collegato, this);
    // Transfers are open when the session belongs to the selected installation and the count check
    // was not refused. A session with another installation must not receive this programme.
    const bool nostro = collegato && s.strCodiceImpConn == Selezione().strCodiceImp && !booConfigRifiutata;
    MnuTrasferimento->menuAction()->setEnabled(nostro);
    // The current day is read from the panel, so its tab is closed without such a session.
    SSTab1->setTabEnabled(6, nostro);
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
    Esito_Caricamento(Dati_Letti());  // a model not read whole keeps Save off
}

void FrmProgOr::SSTab1_Click()
{
    const int tab = SSTab1->currentIndex();
    // intPagina() yields a reference, and pages count from 1 there while tabs count from 0.
    intPagina() = qint16(tab + 1);
    MnuStampa->menuAction()->setEnabled(tab != 6);
    MnuStampaP->setEnabled(tab != 6);
    // The editing panels use the same intRigaGriglia and intColonnaSel. A panel left open across a
    // tab change could write with a row picked on another tab.
    for (QWidget* w : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Picture4),
                       static_cast<QWidget*>(Picture5)})
        w->setVisible(false);
    Chiudi_Pannelli();
    Visual_Date_UpDown(tab);
    Visualizza_Tab();
}

void FrmProgOr::Chiudi_Pannelli()
{
    for (PannelloComando* p : {Picture6, Picture8, Picture9}) p->Abilita(false);
}

// The current day is read live from the panel: its session is not ended from that tab.
void FrmProgOr::PctConn_DblClick()
{
    if (SSTab1->currentIndex() != 6) FinestraDorvo::PctConn_DblClick();
}

void FrmProgOr::Visualizza_Tab()
{
    const int tab = SSTab1->currentIndex();
    // The schedule tabs are left out, as they write their own prompt when no number has been
    // entered.
    if (tab <= 3) Scrivi_Messaggio(Testo_Riposo());
    const auto& m = ProgOr();
    switch (tab) {
    case 0: {
        static const Didascalia k[] = {{"Label8", 319, true},  {"Label5", 398, true},  {"Label6", 399, true},
                                       {"Label11", 266, true}, {"Label12", 323, true}, {"CmdConferma", 435},
                                       {"ChkAbilOraL", 750, true}, {"ChkAbilPasqua", 751, true}, {"Label18", 24},
                                       {"Label20", 274, true}};
        // The table pairs object names with dictionary numbers, so it must follow the names given
        // in Crea_Generale.
        Imposta_Didascalie(this, k);
        findChild<QLabel*>(QStringLiteral("Label13"))->setText(T(36) + QLatin1Char(' ') + T(111));
        findChild<QLabel*>(QStringLiteral("Label14"))->setText(T(36) + QLatin1Char(' ') + T(151) + QLatin1Char(' ') + T(257));
        findChild<QLabel*>(QStringLiteral("Label15"))->setText(T(36) + QLatin1Char(' ') + T(151) + QLatin1Char(' ') + T(127));
        findChild<QLabel*>(QStringLiteral("Label16"))->setText(T(36) + QLatin1Char(' ') + T(151) + QLatin1Char(' ') + T(632));
        FraOra->setTitle(T(199) + QLatin1Char(' ') + T(398) + QLatin1Char('/') + T(399));
        FraMese->setTitle(T(328));
        for (int i = 0; i < 2; ++i) {
            OptInit[size_t(i)]->setText(T(722));
            OptFine[size_t(i)]->setText(T(723));
        }
        Visual_Generale();
        break;
    }
    case 1: {
        static const Didascalia k[] = {{"CmdSel_0", 111, true}, {"CmdSel_1", 127, true}, {"CmdSel_2", 257, true},
                                       {"CmdSel_3", 632, true}, {"Label10", 87, true},   {"Label24", 24, true},
                                       {"Label33", 24, true},   {"CmdAss", 171},         {"CmdNoAss", 224},
                                       {"CmdConfOut", 435},     {"CmdCancella", 72}};
        Imposta_Didascalie(this, k);
        findChild<QGroupBox*>(QStringLiteral("FraSettori"))->setTitle(T(326));
        // Must come before the fill: it shows the grid of the current kind and sets its columns,
        // which the rows then have to match.
        Evidenzia_Selezione();
        Riempi_GrigliaGruppi();
        break;
    }
    case 2: {
        static const Didascalia k[] = {{"Label27", 274, true}, {"CmdConfSet", 435}};
        Imposta_Didascalie(this, k);
        Riempi_GrigliaSetTipo();
        break;
    }
    case 3: {
        static const Didascalia k[] = {{"CmdEcc", 435}, {"CmdCancEcc", 72}, {"OptTipo_0", 68, true}, {"OptTipo_1", 294, true},
                                       {"Label30", 124, true}, {"Label36", 179, true}, {"Label31", 265, true},
                                       {"Label32", 266, true}, {"Label28", 274, true}};
        Imposta_Didascalie(this, k);
        findChild<QGroupBox*>(QStringLiteral("FraTipoEcc"))->setTitle(T(67));
        Riempi_GrigliaEccezioni();
        break;
    }
    case 4: {
        static const Didascalia k[] = {{"Label34", 718, true}, {"CmdVisualizza_0", 719, true}};
        Imposta_Didascalie(this, k);
        CmdVisualizza[1]->setText(T(9).toLower());
        FraTipol->setTitle(T(274));
        // The names are taken from the model at each visit, because they can be edited on the
        // first tab.
        for (int t = 0; t < kNumTipologie; ++t) OptTipol[size_t(t)]->setText(m.aTipologie[size_t(t)].Tipologia.trimmed());
        Picture6->setTitle(T(368));
        Picture6->Etichette();
        // Fills the grid if entity and day type are still chosen, and leaves it empty otherwise.
        Pulisci_GrigliaComandi();
        if (TxtNumEnte->text().isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(718));
        }
        break;
    }
    case 5: {
        static const Didascalia k[] = {{"Label44", 752, true}, {"Label45", 715, true}, {"Label46", 45, true},
                                       {"CmdVisTemp_0", 719, true}, {"CmdCopiaTemp_0", 62, true}, {"CmdCopiaTemp_1", 72},
                                       {"CmdCopiaTemp_2", 177}, {"Label53", 718, true}, {"CmdConfCopia_0", 435},
                                       {"CmdConfCopia_1", 75}};
        Imposta_Didascalie(this, k);
        // This button does without the access key marker that the dictionary text may contain.
        CmdCopiaTemp[0]->setText(CmdCopiaTemp[0]->text().remove(QLatin1Char('&')));
        CmdVisTemp[1]->setText(T(9).toLower());
        findChild<QGroupBox*>(QStringLiteral("FraTipolT"))->setTitle(T(274));
        FraSelComT->setTitle(T(177));  // the frame the copy button opens
        for (int t = 0; t < kNumTipologie; ++t) OptTipolT[size_t(t)]->setText(m.aTipologie[size_t(t)].Tipologia.trimmed());
        Picture9->setTitle(T(368));
        Picture9->Etichette();
        Riempi_GrigliaTemporaneo();
        if (TxtNumTemp->text().isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(752));
        }
        break;
    }
    case 6: {
        static const Didascalia k[] = {{"Label17", 718, true}, {"Label41", 24, true}, {"CmdVisCorrente_0", 719, true}};
        Imposta_Didascalie(this, k);
        CmdVisCorrente[1]->setText(T(9).toLower());
        Picture8->setTitle(T(368));
        Picture8->Etichette();
        Pulisci_GrigliaCorrente();
        // Prompts for an entity number only while the box is empty.
        if (TxtNEnteG->text().isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(718));
        }
        break;
    }
    default: break;
    }
}

void FrmProgOr::Azzera_Tab(int tab)
{
    if (tab == 4) {
        // Brings one schedule tab back to the state before a choice: grid and panel cleared, no
        // entity. It does not touch the number box, so the change handler of that box can call it
        // without starting over.
        Azzera_Griglia(Grid4);
        CmdVisualizza[0]->setEnabled(true);
        FraTipol->setEnabled(false);
        Picture6->setVisible(false);
        aEnteSel[4] = 0;
        LblNomeEnte->clear();
        // The old choice is released first, while its index is still known; 99 then lies outside
        // the day types, so Slot_Comandi and Pulisci_GrigliaComandi treat it as none.
        if (intTipologiaSel >= 0 && intTipologiaSel < kNumTipologie) {
            Colora(OptTipol[size_t(intTipologiaSel)], Colore::Menu);
            Deseleziona(OptTipol[size_t(intTipologiaSel)]);
        }
        intTipologiaSel = 99;
    } else if (tab == 5) {
        Azzera_Griglia(Grid5);
        CmdVisTemp[0]->setEnabled(true);
        Picture10->setVisible(false);
        Picture9->setVisible(false);
        FraSelComT->setVisible(false);
        // Temporary days count from 1; 0 means that none is open.
        intGiornoTempSel = 0;
        aEnteSel[5] = 0;
    } else if (tab == 6) {
        Azzera_Griglia(Grid6);
        CmdVisCorrente[0]->setEnabled(true);
        Picture8->setVisible(false);
        LblNomeEnteG->clear();
        aEnteSel[6] = 0;
    }
}

void FrmProgOr::Visual_Date_UpDown(int tab)
{
    static const char* const su[] = {"UpGenerale", "", "UpSetTipo", "UpEccezioni", "UpComandi", "UpGiornoTemp", "UpGiornoCor"};
    static const char* const gruppiSu[] = {"UpEnti", "UpRonda", "UpTecnologico", "UpControlloA"};
    // Outside 0 to 6 the array below would be read beyond its end.
    if (tab < 0 || tab > 6) return;
    // Tab 1 holds four kinds of groups with a date each, so its column depends on intTipoGruppo
    // and its own entry in the table stays blank. Column names cannot be bound as parameters and
    // are put into the text; the installation code is bound.
    const QString colSu = QLatin1String(tab == 1 ? gruppiSu[qBound(0, intTipoGruppo, 3)] : su[tab]);
    const QString colGiu = Colonna_DataDown(objectName(), tab, {}, intTipoGruppo);
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        QVariant vSu, vGiu;
        db.forEachRow(QStringLiteral("SELECT %1, %2 FROM Impianti WHERE CodiceImp = ?").arg(colSu, colGiu),
                      {Selezione().strCodiceImp}, [&](const RowReader& r) {
                          vSu = r.value(0);
                          vGiu = r.value(1);
                      });
        // A missing row leaves the values unset, which counts as null and gives a blank date like
        // a stored null.
        const auto testo = [](const QVariant& v) { return v.isNull() ? QString() : Testo_Etichetta_Data(v.toDateTime()); };
        LblUCD->setText(testo(vSu));
        LblUSD->setText(testo(vGiu));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmProgOr.Visual_Date_UpDown"), e);
    }
}

void FrmProgOr::Rifiuta(int testo, QLineEdit* box)
{
    // Common way to refuse an input: beep, message, and for a given box also clearing and focus.
    // Clearing one of the number boxes triggers its change handler and resets the tab, so callers
    // set their buttons after this call.
    Suona_Beep(3);
    Scrivi_Messaggio(T(testo));
    if (box) {
        box->clear();
        box->setFocus();
    }
}

SelezioneProgOr FrmProgOr::Selezione_Tab() const
{
    SelezioneProgOr s;
    s.tab = SSTab1->currentIndex();
    // On the groups tab the title comes from Label23, which names the kind on show; the tab
    // caption covers them together.
    s.strTab = s.tab == 1 ? Label23->text() : SSTab1->tabText(s.tab);
    s.intTipoGruppo = intTipoGruppo;
    // Ente_Tab gives 0 if the number box no longer matches the confirmed entity, so a transfer
    // cannot run for an entity the operator has typed over.
    s.intEnteSel = Ente_Tab(s.tab);
    s.intTipologiaSel = intTipologiaSel;
    s.intGiornoTempSel = intGiornoTempSel;
    return s;
}

// ---- Tab 0: general values ---------------------------------------------------------------------------------

void FrmProgOr::Visual_Generale()
{
    const auto& m = ProgOr();
    LblNEnti->setText(QString::number(m.intNumTotEnti));
    LblNTecno->setText(QString::number(m.intNumTotTecno));
    LblNRonde->setText(QString::number(m.intNumTotRonde));
    LblNCA->setText(QString::number(m.intNumCA));
    const bool ora = m.intAbilOraL != 0;
    ChkAbilOraL->setChecked(ora);
    FraOra->setEnabled(ora);
    for (int i = 0; i < 2; ++i) {
        // With the clock change off the months are blank on screen, while the model keeps them.
        LblMese[size_t(i)]->setText(ora ? m.aMesiOra[size_t(i)] : QString());
        const int settimana = i == 0 ? m.intSettimanaS : m.intSettimanaL;
        // Both are released first, so a week value other than 0 or 1 shows neither option.
        Deseleziona(OptInit[size_t(i)]);
        Deseleziona(OptFine[size_t(i)]);
        if (settimana == 0) OptInit[size_t(i)]->setChecked(true);
        if (settimana == 1) OptFine[size_t(i)]->setChecked(true);
    }
    ChkAbilPasqua->setChecked(m.intAbilPasqua != 0);
    for (int k = 0; k < kNumTipologie; ++k) {
        // Numbers are stored from 0 and shown from 1.
        findChild<QLabel*>(N("LblNumTipo", k))->setText(QString::number(m.aTipologie[size_t(k)].NumTipologia + 1));
        TxtTipologia[size_t(k)]->setText(m.aTipologie[size_t(k)].Tipologia);
    }
}

void FrmProgOr::Conta_Click(int tipo)
{
    // During a call the entity count cannot be changed by hand; CmdEnti_Click is the way to take
    // over the panel's count then.
    if (tipo == 1 && Sessione().booInLinea) {
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    intTipoNumero = tipo;
    // Same order as the numbers 1 to 4 given in Crea_Generale, so tipo - 1 is the index.
    const EtichettaCliccabile* l[] = {LblNEnti, LblNTecno, LblNRonde, LblNCA};
    TxtNumG->setText(l[tipo - 1]->text());
    Picture2->setVisible(true);
    TxtNumG->setFocus();
}

void FrmProgOr::CmdConferma_Click()
{
    auto& m = ProgOr();
    if (TxtNumG->text().isEmpty() || intTipoNumero < 1 || intTipoNumero > 4) return;
    const int n = TxtNumG->text().toInt();
    // The access groups have a limit of their own; the other three counts share intMaxEnti.
    const int limite = intTipoNumero == 4 ? m.intMaxCA : m.intMaxEnti;
    if (n > limite) {
        Suona_Beep(3);
        Scrivi_Messaggio(T(714) + QLatin1Char(' ') + QString::number(limite));
        return;
    }
    if (intTipoNumero == 1) {
        // The budget divides by the entity count: at least one entity.
        if (n < 1) {
            Suona_Beep(3);
            Scrivi_Messaggio(T(725));
            return;
        }
        // Anything but -1 counts as a refusal: the box closes and the old number stays.
        if (Mostra_MsgBox(2, Leggi_Dizionario(527), T(730), T(731)) != -1) {
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(455));
            Picture2->setVisible(false);
            return;
        }
        m.intNumEnti = qint16(n);
        // Called right after intNumEnti is set, because it works from the new count; the label
        // then shows the total from the model.
        Imposta_NumEnti(m);
        LblNEnti->setText(QString::number(m.intNumTotEnti));
    } else if (intTipoNumero == 2) {
        // The groups and rounds set both fields to one value; no further calculation follows,
        // unlike for the entities.
        m.intNumTecno = m.intNumTotTecno = qint16(n);
        LblNTecno->setText(TxtNumG->text());
    } else if (intTipoNumero == 3) {
        m.intNumRonde = m.intNumTotRonde = qint16(n);
        LblNRonde->setText(TxtNumG->text());
    } else {
        m.intNumCoAccessi = m.intNumCA = qint16(n);
        LblNCA->setText(TxtNumG->text());
    }
    Picture2->setVisible(false);
}

void FrmProgOr::ChkAbilOraL_Click()
{
    const bool si = ChkAbilOraL->isChecked();
    // Only the labels are emptied; the months already in the model are not erased.
    if (!si) {
        LblMese[0]->clear();
        LblMese[1]->clear();
    }
    FraOra->setEnabled(si);
    ProgOr().intAbilOraL = si ? 1 : 0;
}

void FrmProgOr::LblMese_Click(int riga)
{
    // Row 0 or 1 is kept for Lstmese_Click, which has no other way to know which change of time
    // the month is for.
    intMeseSel = riga;
    FraMese->setVisible(true);
    LstMese->clear();
    // Texts 702 to 713 are the twelve months in order, so list row 0 is month 1.
    for (int i = 702; i <= 713; ++i) LstMese->addItem(T(i));
}

void FrmProgOr::Lstmese_Click()
{
    const int r = LstMese->currentRow();
    if (r < 0 || intMeseSel < 0 || intMeseSel > 1) return;
    auto& m = ProgOr();
    const QString t = LstMese->currentItem()->text();
    LblMese[size_t(intMeseSel)]->setText(t);
    // Name and number are stored together: choosing the third row stores its text cut to the field
    // and the number 3. Changing one without the other would make them disagree.
    m.aMesiOra[size_t(intMeseSel)] = Nome_Fisso16(t, kLungMese);
    m.aNumMeseOra[size_t(intMeseSel)] = qint16(r + 1);
}

void FrmProgOr::CmdEnti_Click()
{
    // The check uses the line itself, so the status poll stops for its duration; Riarma_PollDorvo
    // starts it again below if the conditions hold.
    Ferma_PollStato();
    // A count that was not stored is not taken over: memory goes back to the database, and the check counts
    // as not agreed.
    const EsitoConfig esito = Up_PO_Config(this, ProgOr(), booConfigRifiutata, [this] {
        // The panel's count is written only with the right to save.
        if (!Permesso(Diritto::Salva)) {
            // The callback runs when the panel's count is to be taken over. Its false paths reload
            // the model, which removes the new count from memory again.
            Suona_Beep(3);
            Carica_Generale();
            Scrivi_Messaggio(Leggi_Dizionario(850));
            return false;
        }
        // A model that was not read whole is no programme to write under the panel's count.
        if (!Verifica_DatiLetti()) {
            Carica_Generale();
            return false;
        }
        // Tab 0 and entity 0: the general values are stored, not one schedule.
        const bool salvato = Salva_ProgOr(ProgOr(), Selezione().strCodiceImp, 0, 0);
        if (!salvato) Rifiuta(851);
        Carica_Generale();
        return salvato;
    });
    Riarma_PollDorvo();
    // The results named here leave the button on, so that the check can be repeated after a
    // difference or a refusal.
    CmdEnti->setEnabled(CmdEnti_Abilitato(esito) || esito == EsitoConfig::AltroImpianto || esito == EsitoConfig::Concorde ||
                        esito == EsitoConfig::Rifiutata || esito == EsitoConfig::NonAdottata);
    // The transfers follow this check alone: open while it agrees, closed after one that did not.
    const bool nostro = !booConfigRifiutata && Sessione_Selezione();
    MnuTrasferimento->menuAction()->setEnabled(nostro);
    // The current day tab follows the same condition as the transfer menu, as in Form_Activate.
    SSTab1->setTabEnabled(6, nostro);
    if (esito == EsitoConfig::Adottata) Visualizza_Tab();
}

// ---- Tab 1: groups -----------------------------------------------------------------------------------------

void FrmProgOr::CmdSel_Click(int i)
{
    // The open panel belongs to the old kind and its row, so it closes before intTipoGruppo
    // changes.
    Picture1->setVisible(false);
    Picture3->setVisible(false);
    intTipoGruppo = i;
    Visual_Date_UpDown(1);
    // Headings first, then rows: the number of columns differs between sector groups and output
    // groups.
    Evidenzia_Selezione();
    Riempi_GrigliaGruppi();
}

void FrmProgOr::Evidenzia_Selezione()
{
    static const int testi[] = {111, 127, 257, 632};
    for (int a = 0; a < 4; ++a) {
        const QString c = T(testi[a]);
        if (a == intTipoGruppo) {
            // Selezione_Tab passes this label on as the title of the groups tab.
            Label23->setText(a == 0 ? c : T(151) + QLatin1Char(' ') + c);
            CmdSel[size_t(a)]->setText(c.toUpper());
        } else {
            CmdSel[size_t(a)]->setText(c.toLower());
        }
        // Exactly one of the four grids remains visible.
        Grid1[size_t(a)]->setVisible(a == intTipoGruppo);
    }
    QStringList intestazioni{T(36), T(24)};
    QList<int> larghezze{700, 1700};
    // Kinds 0 and 1 show one column of sectors, kinds 2 and 3 one column for each slot.
    // Riga_Gruppo must produce the same number of cells.
    if (intTipoGruppo <= 1) {
        intestazioni << T(326);
        larghezze << 4650;
    } else {
        for (int s = 1; s <= kSlotGruppo; ++s) {
            intestazioni << T(613) + QLatin1Char(' ') + QString::number(s);
            larghezze << 800;
        }
    }
    Imposta_Griglia(Grid1[size_t(intTipoGruppo)], intestazioni, larghezze);
}

QString FrmProgOr::Riga_Gruppo(int slot) const
{
    // Builds one grid row as text with cells separated by tabs. slot counts from 0; an entity with
    // no stored number is shown as slot + 1.
    const auto& m = ProgOr();
    switch (intTipoGruppo) {
    case 0:
    case 1: {
        const EnteRec& e = intTipoGruppo == 0 ? m.aEnti[size_t(slot)] : m.aRonde[size_t(slot)];
        return QStringLiteral("%1\t%2\t%3").arg(e.Numero ? e.Numero : slot + 1).arg(e.Nomina, Testo_Settori(e.Settori));
    }
    case 2:
    case 3: {
        const bool tecno = intTipoGruppo == 2;
        const QString nome = tecno ? m.aTecno[size_t(slot)].Nomina : m.aCoAccessi[size_t(slot)].Nomina;
        QString r = QStringLiteral("%1\t%2\t").arg(slot + 1).arg(nome);
        for (int s = 0; s < kSlotGruppo; ++s) {
            if (tecno) {
                // A free slot adds no text, but the tab is added in both cases; without it the
                // slots after a free one would move one column to the left.
                const UscitaTecno u = Leggi_UscitaTecno(m.aTecno[size_t(slot)].Dati, s);
                if (!u.libera) r += Codice_Uscita(u.linea, u.nodo, u.uscita);
            } else {
                const LettoreAccesso l = Leggi_LettoreAccesso(m.aCoAccessi[size_t(slot)].Dati, s);
                if (!l.libero) r += QStringLiteral("%1%2").arg(l.linea).arg(Due(l.nodo));
            }
            r += QLatin1Char('\t');
        }
        return r;
    }
    default: return {};
    }
}

void FrmProgOr::Riempi_GrigliaGruppi()
{
    const auto& m = ProgOr();
    const int righe[] = {m.intNumEnti, m.intNumRonde, m.intNumTecno, m.intNumCoAccessi};
    // Caps the stored counts, so that a larger value in the model does not lead Riga_Gruppo beyond
    // these entries.
    const int limite[] = {25, 25, 25, 33};
    QStringList testi;
    for (int s = 0; s < qMin(righe[intTipoGruppo], limite[intTipoGruppo]); ++s) testi << Riga_Gruppo(s);
    Riempi_Griglia(Grid1[size_t(intTipoGruppo)], testi, {}, {0});
    Larghezza_Contenuta(Grid1[size_t(intTipoGruppo)]);
    // The rows are new, so no group is selected. ChkSettore_Click and CmdConfOut_Click do nothing
    // while this is -1.
    intRigaGriglia = -1;
}

void FrmProgOr::Grid1_Click(int k, int riga)
{
    QTableWidget* g = Grid1[size_t(k)];
    // The slot is taken from the number shown in the row; a row without a number is no group.
    const QString numero = Testo_Cella(g, riga, 0);
    if (numero.isEmpty()) return;
    const int slot = numero.toInt() - 1;
    // Only entities and technical groups open a panel; a click on the other two kinds has no
    // effect.
    if (k == 0) {
        Scrivi_Messaggio(Leggi_Dizionario(592));
        findChild<QLabel*>(QStringLiteral("Label9"))->setText(T(715) + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + numero);
        intRigaGriglia = slot;
        Picture3->setVisible(false);
        Picture1->setVisible(true);
        // Reads intRigaGriglia, which therefore has to be set above.
        Visual_Settori();
    } else if (k == 2) {
        const NomiImpianto nomi(QStringLiteral("FrmProgOr.grid1_Click"));
        // Opening the panel without the output list would offer nothing to choose, so the click
        // ends here; the read error is already logged.
        if (!nomi.letto) return;
        if (nomi.uscite.isEmpty()) {
            Scrivi_Messaggio(T(521));
            return;
        }
        Scrivi_Messaggio(Leggi_Dizionario(592));
        findChild<QLabel*>(QStringLiteral("Label22"))->setText(T(150) + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + numero);
        intRigaGriglia = slot;
        LstOut->clear();
        LstOut->addItems(nomi.uscite);
        // Locked until a slot is chosen, as a picked output needs a place to go.
        LstOut->setEnabled(false);
        // The slots are taken from the stored group: a pick not confirmed on another group is gone.
        const QByteArray& dati = ProgOr().aTecno[size_t(slot)].Dati;
        for (int s = 0; s < kSlotGruppo; ++s) {
            aUsciteTecno[size_t(s)] = Leggi_UscitaTecno(dati, s);
            LblOut[size_t(s)]->setText(Testo_Cella(g, riga, s + 2));
            Colora(LblOut[size_t(s)], Colore::Finestra);
        }
        // No slot is chosen yet. The handlers of the list and the delete button test for this
        // before using it as an index.
        intColonnaSel = -1;
        TxtNomeTec->setText(ProgOr().aTecno[size_t(slot)].Nomina.trimmed());
        CmdConfOut->setEnabled(false);
        CmdCancella->setEnabled(false);
        Picture1->setVisible(false);
        Picture3->setVisible(true);
    }
}

void FrmProgOr::Visual_Settori()
{
    const EnteRec& e = ProgOr().aEnti[size_t(intRigaGriglia)];
    for (int i = 0; i < 24; ++i) {
        // Sectors beyond the installation's maximum are shown unchecked and locked, even if their
        // bit is set in the mask.
        ChkSettore[size_t(i)]->setChecked(i < Max_Settori() && (e.Settori & (1 << i)));
        ChkSettore[size_t(i)]->setEnabled(i < Max_Settori());
    }
    // setText does not send textEdited, so showing the name does not write it back.
    TxtNomeGruppo->setText(e.Nomina.trimmed());
}

void FrmProgOr::ChkSettore_Click()
{
    // Kind 0 is required because the same row number is used for the other groups.
    if (intRigaGriglia < 0 || intTipoGruppo != 0) return;
    EnteRec& e = ProgOr().aEnti[size_t(intRigaGriglia)];
    // With a maximum of 12, the lower mask is 0xFFF, and bits 12 and up are carried over. Their
    // boxes are locked and unchecked, so rebuilding the mask from the boxes alone would lose them.
    qint32 maschera = e.Settori & ~((1 << Max_Settori()) - 1);  // sectors beyond the installation's stay
    for (int i = 0; i < Max_Settori(); ++i)
        if (ChkSettore[size_t(i)]->isChecked()) maschera |= 1 << i;
    e.Settori = maschera;
    // The single cell is updated; a full refill would drop the selection and with it the open row.
    if (QTableWidgetItem* c = Grid1[0]->item(intRigaGriglia, 2)) c->setText(Testo_Settori(maschera));
}

void FrmProgOr::TxtNomeGruppo_Change()
{
    const QString t = TxtNomeGruppo->text();
    // A name cannot start with blanks. The corrected text goes back into the box without another
    // textEdited signal.
    const QString s = QString(t).remove(QRegularExpression(QStringLiteral("^ +")));
    if (s != t) TxtNomeGruppo->setText(s);
    if (intRigaGriglia < 0 || intTipoGruppo != 0) return;
    // Stored at each keystroke, without a confirm button; the grid shows the same fixed-width
    // text.
    ProgOr().aEnti[size_t(intRigaGriglia)].Nomina = Nome_Fisso16(s);
    if (QTableWidgetItem* c = Grid1[0]->item(intRigaGriglia, 1)) c->setText(Nome_Fisso16(s));
}

void FrmProgOr::LblOut_Click(int j)
{
    intColonnaSel = j;
    LstOut->setEnabled(true);
    CmdConfOut->setEnabled(true);
    // Deleting makes sense for a filled slot only, so an empty label keeps the button off.
    CmdCancella->setEnabled(!LblOut[size_t(j)]->text().isEmpty());
    Colora_Scelto(LblOut, j, Colore::Finestra);
}

void FrmProgOr::LstOut_Click()
{
    // A click on the list without a chosen slot has no target and is ignored.
    if (intColonnaSel < 0 || intColonnaSel >= kSlotGruppo || !LstOut->currentItem()) return;
    const QString voce = LstOut->currentItem()->text();
    const auto u = Leggi_CodiceUscita(voce);
    if (!u || !Entra_Uscita(*u)) {
        Rifiuta(515);
        return;
    }
    // The pick goes into the pending array; ProgOr() is unchanged until CmdConfOut_Click.
    aUsciteTecno[size_t(intColonnaSel)] = *u;
    LblOut[size_t(intColonnaSel)]->setText(voce);
}

void FrmProgOr::CmdConfOut_Click()
{
    // Writes the whole group in one go. The kind is tested because Riga_Gruppo below builds its
    // text for intTipoGruppo.
    if (intRigaGriglia < 0 || intTipoGruppo != 2) return;
    if (intColonnaSel >= 0 && intColonnaSel < kSlotGruppo) Colora(LblOut[size_t(intColonnaSel)], Colore::Finestra);
    LstOut->setEnabled(false);
    TecnoRec& t = ProgOr().aTecno[size_t(intRigaGriglia)];
    // The label decides whether a slot is free, the pending array supplies the packed output. All
    // slots are written, so a deleted one is cleared in the stored bytes too.
    for (int s = 0; s < kSlotGruppo; ++s)
        Scrivi_UscitaTecno(t.Dati, s, LblOut[size_t(s)]->text().isEmpty() ? UscitaTecno{} : aUsciteTecno[size_t(s)]);
    t.Nomina = Nome_Fisso16(TxtNomeTec->text());
    QTableWidget* g = Grid1[2];
    // The cells are rebuilt from the stored bytes and not from the labels, so the row shows what
    // was really packed. Column 0, the number, does not change.
    const QStringList celle = Riga_Gruppo(intRigaGriglia).split(QLatin1Char('\t'));
    for (int c = 1; c < g->columnCount() && c < celle.size(); ++c)
        if (QTableWidgetItem* i = g->item(intRigaGriglia, c)) i->setText(celle[c]);
}

// ---- Tab 2: week types -------------------------------------------------------------------------------------

void FrmProgOr::Riempi_GrigliaSetTipo()
{
    const auto& m = ProgOr();
    QStringList righe;
    for (int e = 0; e < m.intNumEnti && e < 25; ++e) {
        const auto& s = m.aSettimanaTipo[size_t(e)];
        QString r = QStringLiteral("%1\t%2\t").arg(s.NumeroEnte ? s.NumeroEnte : e + 1).arg(s.Nomina);
        for (int d = 0; d < 7; ++d) {
            // Reads one weekday from the packed field. A value outside the known day types gives a
            // blank cell, while the tab keeps the later days in their columns.
            const int t = Tipologia_Settimana(s.Dati, d);
            r += (t >= 0 && t < kNumTipologie ? m.aTipologie[size_t(t)].Tipologia : QString()) + QLatin1Char('\t');
        }
        righe << r;
    }
    Riempi_Griglia(Grid2, righe, {}, {0});
    Larghezza_Contenuta(Grid2);
}

void FrmProgOr::Grid2_Click(int riga)
{
    const QString numero = Testo_Cella(Grid2, riga, 0);
    if (numero.isEmpty()) return;
    const auto& m = ProgOr();
    Scrivi_Messaggio(Leggi_Dizionario(592));
    findChild<QLabel*>(QStringLiteral("Label26"))->setText(T(715) + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + numero);
    // Set before the stored week is read below, which uses it as an index.
    intRigaGriglia = numero.toInt() - 1;
    LstSet->clear();
    // Filled in the order of the model, so that the row chosen equals the day type number.
    for (const auto& t : m.aTipologie) LstSet->addItem(t.Tipologia.trimmed());
    // A weekday has to be clicked first; LblSet_Click opens the list.
    LstSet->setEnabled(false);
    // The week shown is the stored one: a day type chosen on another row and not confirmed is dropped.
    for (int d = 0; d < 7; ++d) {
        aTipologiaGiorno[size_t(d)] = Tipologia_Settimana(m.aSettimanaTipo[size_t(intRigaGriglia)].Dati, d);
        LblSet[size_t(d)]->setText(Testo_Cella(Grid2, riga, d + 2));
        Colora(LblSet[size_t(d)], Colore::Finestra);
    }
    intColonnaSel = -1;
    Picture4->setVisible(true);
}

void FrmProgOr::LblSet_Click(int i)
{
    // The list then writes into this weekday until another is clicked.
    intColonnaSel = i;
    LstSet->setEnabled(true);
    Colora_Scelto(LblSet, i, Colore::Finestra);
}

void FrmProgOr::CmdConfSet_Click()
{
    // Nothing to confirm until a weekday of the entity shown is chosen.
    if (intRigaGriglia < 0 || intRigaGriglia >= 25 || intColonnaSel < 0 || intColonnaSel > 6) return;
    // The seven days are packed together, so one unknown day type refuses the whole week and the
    // stored one stays as it was.
    for (int d = 0; d < 7; ++d)
        if (aTipologiaGiorno[size_t(d)] < 0 || aTipologiaGiorno[size_t(d)] >= kNumTipologie) {
            Rifiuta(23);
            return;
        }
    Colora(LblSet[size_t(intColonnaSel)], Colore::Finestra);
    LstSet->setEnabled(false);
    // The week packs into the first four characters; the rest of the field is blank.
    QByteArray dati(kLungSettimana, ' ');
    // Each call puts one weekday into the prepared field; the result replaces the stored field
    // after the loop.
    for (int d = 0; d < 7; ++d) Imposta_TipologiaSettimana(dati, d, aTipologiaGiorno[size_t(d)]);
    ProgOr().aSettimanaTipo[size_t(intRigaGriglia)].Dati = dati;
    // The row shows the week stored; the panel stays open for the next weekday.
    const auto& m = ProgOr();
    for (int d = 0; d < 7; ++d)
        if (QTableWidgetItem* c = Grid2->item(intRigaGriglia, d + 2)) c->setText(m.aTipologie[size_t(aTipologiaGiorno[size_t(d)])].Tipologia);
}

// ---- Tab 3: exceptions -------------------------------------------------------------------------------------

namespace {
// Day and month of a date without a year. 29 February is always a valid day: the exceptions and the
// temporary days come back every year, so no year of the clock decides.
bool Controlla_Data(int giorno, int mese)
{
    static const int giorni[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested first, so that mese - 1 is a valid index when the table is read. 29-02
    // passes, 31-04 does not.
    return mese >= 1 && mese <= 12 && giorno >= 1 && giorno <= giorni[mese - 1];
}
int Numero_Box(const QLineEdit* b)
{
    // An empty or unreadable box gives -1, which Controlla_Data refuses as day and as month. No
    // separate test for empty boxes is needed.
    bool ok = false;
    const int n = b->text().trimmed().toInt(&ok);
    return ok ? n : -1;
}
}  // namespace

QString FrmProgOr::Testo_Eccezione(const Eccezione& e) const
{
    // By type: 0 a single day, 1 the first day of a period, 2 its last day. Another type gets no
    // prefix.
    static const int prefissi[] = {68, 70, 71};
    const QString tipologia = e.tipologia >= 0 && e.tipologia < kNumTipologie ? ProgOr().aTipologie[size_t(e.tipologia)].Tipologia : QString();
    const QString prefisso = e.tipo >= 0 && e.tipo <= 2 ? T(prefissi[e.tipo]) + QLatin1Char('/') : QString();
    // Day 5, month 8 appear as "05-08" between the prefix and the name of the day type.
    return prefisso + Due(e.giorno) + QLatin1Char('-') + Due(e.mese) + QLatin1Char('/') + tipologia;
}

void FrmProgOr::Riempi_GrigliaEccezioni()
{
    const auto& m = ProgOr();
    QStringList righe;
    for (int e = 0; e < m.intNumEnti && e < 25; ++e) {
        const auto& r = m.aEccezioni[size_t(e)];
        QString t = QStringLiteral("%1\t%2\t").arg(r.NumeroEnte ? r.NumeroEnte : e + 1).arg(r.Nomina);
        // One cell for each slot, so a period fills two neighbouring cells, one for its first and
        // one for its last day.
        for (int s = 0; s < kSlotEccezioni; ++s) {
            const Eccezione x = Leggi_Eccezione(r.Dati, s);
            if (!x.libera) t += Testo_Eccezione(x);
            t += QLatin1Char('\t');
        }
        righe << t;
    }
    Riempi_Griglia(Grid3, righe, {}, {0});
    Larghezza_Contenuta(Grid3);
}

void FrmProgOr::Grid3_Click(int riga, int colonna)
{
    const QString numero = Testo_Cella(Grid3, riga, 0);
    // Columns 0 and 1 are number and name; the slots start at column 2, which is slot 0.
    if (colonna < 2 || numero.isEmpty()) return;
    const auto& m = ProgOr();
    // Withdraws a deletion that was prepared on the slot shown before but not confirmed.
    booCancellaEcc = false;
    intColonnaSel = colonna - 2;
    intRigaGriglia = numero.toInt() - 1;
    LstEcc->clear();
    for (const auto& t : m.aTipologie) LstEcc->addItem(t.Tipologia.trimmed());
    findChild<QLabel*>(QStringLiteral("Label29"))->setText(T(715) + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + numero);
    auto* label35 = findChild<QLabel*>(QStringLiteral("Label35"));
    auto* fra = findChild<QGroupBox*>(QStringLiteral("FraTipoEcc"));
    const QByteArray& dati = m.aEccezioni[size_t(intRigaGriglia)].Dati;
    const Eccezione x = Leggi_Eccezione(dati, intColonnaSel);
    // Cleared first, as the branches below fill only the boxes their case needs.
    for (QLineEdit* b : {TxtData[0], TxtData[1], TxtDataF[0], TxtDataF[1]}) b->clear();
    Deseleziona(OptTipo[0]);
    Deseleziona(OptTipo[1]);
    if (!x.libera) {
        Scrivi_Messaggio(Leggi_Dizionario(592));
        // The kind of an existing exception is fixed: turning a single day into a period would
        // need a second slot. To change it, the operator deletes it and enters a new one.
        fra->setEnabled(false);
        CmdCancEcc->setEnabled(true);
        intTipologiaEcc = x.tipologia;
        intTipoEcc = x.tipo;
        LblTipoEcc->setText(x.tipologia >= 0 && x.tipologia < kNumTipologie ? m.aTipologie[size_t(x.tipologia)].Tipologia.trimmed() : QString());
        // A period lies in two adjacent slots, type 1 on the left and type 2 on the right.
        // Whichever half was clicked, the other is fetched here, so both dates are shown; the
        // limits keep the neighbour inside the field.
        Eccezione primo = x, ultimo = x;
        if (x.tipo == 1 && intColonnaSel + 1 < kSlotEccezioni) ultimo = Leggi_Eccezione(dati, intColonnaSel + 1);
        if (x.tipo == 2 && intColonnaSel > 0) primo = Leggi_Eccezione(dati, intColonnaSel - 1);
        OptTipo[x.tipo == 0 ? 0 : 1]->setChecked(true);
        TxtDataF[0]->setEnabled(x.tipo != 0);
        TxtDataF[1]->setEnabled(x.tipo != 0);
        findChild<QLabel*>(QStringLiteral("Label36"))->setVisible(x.tipo != 0);
        intTipoEcc = x.tipo;
        // For a period the label names both slots, counted from 1. Slots with index 2 and 3 give
        // "3-4" from either half: 2 + 1 and 2 + 2 for the first, 3 + 0 and 3 + 1 for the last.
        label35->setText(x.tipo == 0 ? T(67) + QLatin1Char(' ') + QString::number(intColonnaSel + 1)
                                     : T(337) + QLatin1Char(' ') + QString::number(intColonnaSel + (x.tipo == 1 ? 1 : 0)) +
                                           QLatin1Char('-') + QString::number(intColonnaSel + (x.tipo == 1 ? 2 : 1)));
        TxtData[0]->setText(Due(primo.giorno));
        TxtData[1]->setText(Due(primo.mese));
        if (x.tipo != 0) {
            TxtDataF[0]->setText(Due(ultimo.giorno));
            TxtDataF[1]->setText(Due(ultimo.mese));
        }
    } else {
        label35->setText(T(67) + QLatin1Char(' ') + QString::number(intColonnaSel + 1));
        CmdCancEcc->setEnabled(false);
        fra->setEnabled(true);
        // A new period needs this slot and the next one, so the option is offered only if the next
        // exists and is free. From the last slot only a single day can be entered.
        const bool destraLibera = intColonnaSel + 1 < kSlotEccezioni && Leggi_Eccezione(dati, intColonnaSel + 1).libera;
        OptTipo[1]->setEnabled(destraLibera);
        TxtDataF[0]->setEnabled(false);
        TxtDataF[1]->setEnabled(false);
        LblTipoEcc->clear();
        // Neither kind nor day type is chosen, and CmdEcc_Click refuses until both are.
        intTipoEcc = intTipologiaEcc = -1;
    }
    Picture5->setVisible(true);
}

void FrmProgOr::CmdEcc_Click()
{
    if (intRigaGriglia < 0 || intRigaGriglia >= 25 || intColonnaSel < 0 || intColonnaSel >= kSlotEccezioni) return;
    QByteArray& dati = ProgOr().aEccezioni[size_t(intRigaGriglia)].Dati;
    const int s = intColonnaSel;
    // The deletion was prepared by CmdCancEcc. intTipoEcc still holds the type of the stored slot
    // and tells which neighbour is the other half: the next for type 1, the previous for type 2.
    // Leaving it would keep half a period.
    if (booCancellaEcc) {
        Scrivi_Eccezione(dati, s, Eccezione{});
        if (intTipoEcc == 1 && s + 1 < kSlotEccezioni) Scrivi_Eccezione(dati, s + 1, Eccezione{});
        if (intTipoEcc == 2 && s > 0) Scrivi_Eccezione(dati, s - 1, Eccezione{});
    } else {
        const bool periodo = OptTipo[1]->isChecked();
        // Needs one of the two options and a day type; checked before a byte is written.
        if ((!periodo && !OptTipo[0]->isChecked()) || intTipologiaEcc < 0) {
            Rifiuta(23);
            return;
        }
        const int g = Numero_Box(TxtData[0]), me = Numero_Box(TxtData[1]);
        const int gf = Numero_Box(TxtDataF[0]), mf = Numero_Box(TxtDataF[1]);
        // The second date counts for a period only; for a single day its boxes are empty and would
        // fail the test.
        if (!Controlla_Data(g, me) || (periodo && !Controlla_Data(gf, mf))) {
            Rifiuta(701);
            return;
        }
        if (!periodo) {
            Scrivi_Eccezione(dati, s, {false, 0, g, me, intTipologiaEcc});
        } else {
            // A new range, or one chosen by its first slot, takes this slot and the next; one chosen by its
            // last slot, this and the one before.
            const int primo = intTipoEcc == 2 ? s - 1 : s;
            // Both slots must lie in the field before the first is written, or half a period could
            // be stored.
            if (primo < 0 || primo + 1 >= kSlotEccezioni) {
                Rifiuta(23);
                return;
            }
            // The two halves carry the same day type, so either of them shows the right name in
            // the grid.
            Scrivi_Eccezione(dati, primo, {false, 1, g, me, intTipologiaEcc});
            Scrivi_Eccezione(dati, primo + 1, {false, 2, gf, mf, intTipologiaEcc});
        }
    }
    Picture5->setVisible(false);
    // The whole grid is refilled, because a period changes two cells.
    Riempi_GrigliaEccezioni();
}

// ---- Tabs 4 to 6: schedules --------------------------------------------------------------------------------

void FrmProgOr::Riempi_Schedule(QTableWidget* g, const ComandiGiorno* lista, bool verificaNodi)
{
    Azzera_Griglia(g);
    Larghezza_Contenuta(g);
    // A null list means that nothing is chosen: the grid stays empty.
    if (!lista) return;
    // Sector names and bus nodes are read once for this fill and serve all its rows.
    const NomiImpianto nomi(QStringLiteral("FrmProgOr.") + g->objectName());
    QStringList righe;
    // Rows are limited by the list's real size and by the number of commands the model currently
    // allows, the same two limits as in the Slot_ methods.
    const int n = qMin(int(lista->size()), int(ProgOr().intNumMaxComando));
    for (int i = 0; i < n; ++i) {
        const ComandoRec& c = (*lista)[size_t(i)];
        QString ora, tipo, dest;
        if (c.Tipo != kComandoVuoto) {
            ora = c.Ora;
            tipo = Testo_TipoComando(c.Tipo);
            if (Settori_(c.Tipo)) {
                // Attribute 0 shows the text for all sectors; otherwise the packed bit is turned
                // into a number and then into its name, blank if the sector has no row.
                dest = c.Attributo == 0 ? T(320) : nomi.settori.value(Numero_Settore(c.Param, c.Attributo));
            } else if (Gruppo_(c.Tipo)) {
                dest = QString::number(c.Param);
            } else if (Uscita_(c.Tipo)) {
                // With attribute 1 and parameter 83 the node key tested below is 1 * 16 + 5 = 21.
                // The test needs nomi.letto: after a failed read the set could be empty, and each
                // output would be marked as gone.
                dest = Codice_Uscita(c.Attributo, c.Param / 16, c.Param % 16);
                // A command whose bus node is gone is marked, never emptied: the operator decides.
                if (verificaNodi && nomi.letto && !nomi.nodi.contains(c.Attributo * 16 + c.Param / 16))
                    dest += QLatin1Char(' ') + T(512);
            }
        }
        // Empty slots get a row with their number too. Rows and slots therefore correspond, which
        // Griglia_Click and Conferma_Comando rely on.
        righe << QStringList{QString::number(i + 1), ora, tipo, dest}.join(QLatin1Char('\t'));
    }
    Riempi_Griglia(g, righe, {}, {0});
    Larghezza_Contenuta(g);
}

void FrmProgOr::Pulisci_GrigliaComandi()
{
    const auto& m = ProgOr();
    const int ente = aEnteSel[4];
    // aComandi is indexed by the entity number itself, starting at 1, unlike aEnti, which is
    // indexed from 0. An unfinished choice passes a null list and empties the grid.
    const bool scelto = !TxtNumEnte->text().isEmpty() && ente >= 1 && ente < int(m.aComandi.size()) &&
                        intTipologiaSel >= 0 && intTipologiaSel < kNumTipologie;
    Riempi_Schedule(Grid4, scelto ? &m.aComandi[size_t(ente)][size_t(intTipologiaSel)] : nullptr, true);
}

void FrmProgOr::Pulisci_GrigliaCorrente()
{
    // aGiornoCorrente holds one day for one entity, so it is shown only while an entity is
    // confirmed for it.
    const bool scelto = !TxtNEnteG->text().isEmpty() && aEnteSel[6] >= 1;
    Riempi_Schedule(Grid6, scelto ? &ProgOr().aGiornoCorrente : nullptr, false);
}

void FrmProgOr::Riempi_GrigliaTemporaneo()
{
    const auto& m = ProgOr();
    const int d = intGiornoTempSel;
    const bool scelto = !TxtNumTemp->text().isEmpty() && d >= 1 && d < int(m.aTemporanei.size());
    if (scelto) {
        const DataTempRec& data = m.aDateTemporanei[size_t(d)];
        // The entity is stored from 0, with kGiornoLibero marking an unused day; screen and panel
        // count from 1.
        const bool libero = data.IndiceEnte == kGiornoLibero;
        CmdCopiaTemp[1]->setEnabled(!libero);
        CmdCopiaTemp[2]->setEnabled(!libero);
        // An unused day has no entity to take sectors from, so its commands stay locked until
        // CmdCopiaTemp_Click(0) has stored date and entity.
        Grid5->setEnabled(!libero);
        TxtEnteTemp->setText(libero ? QString() : QString::number(data.IndiceEnte + 1));
        TxtDataTemp->setText(libero ? QString() : Due(data.Giorno) + QLatin1Char('-') + Due(data.Mese));
        Picture9->intEnte = libero ? 0 : data.IndiceEnte + 1;
    }
    Riempi_Schedule(Grid5, scelto ? &m.aTemporanei[size_t(d)] : nullptr, false);
}

void FrmProgOr::CmdVisualizza_Click(int i)
{
    if (i == 0) {
        const int n = TxtNumEnte->text().toInt();
        // 0, an empty box or a number above the entities in use is refused. The button is turned
        // off after Rifiuta, whose clearing of the box resets the tab first.
        if (n < 1 || n > ProgOr().intNumEnti) {
            aEnteSel[4] = 0;
            Rifiuta(725, TxtNumEnte);
            CmdVisualizza[0]->setEnabled(false);
            return;
        }
        LblNomeEnte->setText(ProgOr().aEccezioni[size_t(n - 1)].Nomina.trimmed());
        aEnteSel[4] = n;
        // The panel needs the entity for its sector list.
        Picture6->intEnte = n;
        Scrivi_Messaggio(T(726));
        FraTipol->setEnabled(true);
        // The schedule appears only after a day type is picked, so no old choice may remain
        // visible.
        for (QRadioButton* o : OptTipol) Deseleziona(o);
        return;
    }
    TxtNumEnte->clear();
    // Called explicitly as well, because clearing a box that is already empty sends no change
    // signal. The buttons follow, since Azzera_Tab turns the first one on.
    Azzera_Tab(4);
    CmdVisualizza[0]->setEnabled(false);
    CmdVisualizza[1]->setEnabled(false);
    for (QRadioButton* o : OptTipol) Deseleziona(o);
}

void FrmProgOr::OptTipol_Click(int i)
{
    Picture6->setVisible(true);
    Picture6->CmbComandi->setCurrentIndex(-1);
    Picture6->TxtOraC->clear();
    // The panel becomes visible but stays closed: a slot has to be clicked first.
    Picture6->Abilita(false);
    Colora_Scelto(OptTipol, i, Colore::Menu);
    CmdVisualizza[1]->setEnabled(true);
    // Set before the refill, which uses it to pick the schedule.
    intTipologiaSel = i;
    Pulisci_GrigliaComandi();
}

void FrmProgOr::CmdVisTemp_Click(int i)
{
    if (i == 0) {
        const int n = TxtNumTemp->text().toInt();
        // The limit is the number of temporary days the model allows at present.
        if (n < 1 || n > ProgOr().intNumMaxGiorni) {
            intGiornoTempSel = 0;
            Rifiuta(744, TxtNumTemp);
            CmdVisTemp[0]->setEnabled(false);
            return;
        }
        Picture10->setVisible(true);
        Picture9->setVisible(true);
        Picture9->Abilita(false);
        CmdVisTemp[1]->setEnabled(true);
        Picture9->CmbComandi->setCurrentIndex(-1);
        Picture9->TxtOraC->clear();
        // Must precede the refill, which takes the day from this member.
        intGiornoTempSel = n;
        Riempi_GrigliaTemporaneo();
        return;
    }
    TxtNumTemp->clear();
    intGiornoTempSel = 0;
    // Resets the tab even if the box was already empty, and runs before the buttons are turned
    // off.
    Azzera_Tab(5);
    CmdVisTemp[0]->setEnabled(false);
    CmdVisTemp[1]->setEnabled(false);
    Scrivi_Messaggio(T(752));
}

void FrmProgOr::CmdCopiaTemp_Click(int i)
{
    auto& m = ProgOr();
    const int d = intGiornoTempSel;
    // Without an open day there is nothing to date, free or copy into.
    if (d < 1 || d >= int(m.aTemporanei.size())) return;
    if (i == 0) {
        if (TxtDataTemp->text().isEmpty() || TxtEnteTemp->text().isEmpty()) {
            Rifiuta(23);
            return;
        }
        const QString t = TxtDataTemp->text();
        // "5-8" splits into day 5 and month 8. Without a dash both flags stay false and the date
        // is refused.
        const int trattino = t.indexOf(QLatin1Char('-'));
        bool okG = false, okM = false;
        const int giorno = trattino < 0 ? 0 : t.left(trattino).trimmed().toInt(&okG);
        const int mese = trattino < 0 ? 0 : t.mid(trattino + 1).trimmed().toInt(&okM);
        if (!okG || !okM || !Controlla_Data(giorno, mese)) {
            Rifiuta(701);
            return;
        }
        const int ente = TxtEnteTemp->text().toInt();
        if (ente < 1 || ente > m.intNumEnti) {
            Rifiuta(725);
            return;
        }
        // The entity is stored from 0: entity 3 is written as 2.
        m.aDateTemporanei[size_t(d)] = {qint16(giorno), qint16(mese), qint16(ente - 1)};
        Grid5->setEnabled(true);
        aEnteSel[5] = ente;
        // From here on the command panel offers the sectors of the new entity, and the grid is
        // open for editing.
        Picture9->intEnte = ente;
        Scrivi_Messaggio(T(139));
        CmdCopiaTemp[2]->setEnabled(true);
    } else if (i == 1) {
        m.aDateTemporanei[size_t(d)] = {kGiornoLibero, kGiornoLibero, kGiornoLibero};
        // Setting the kind is enough to empty a slot, since the grid and the other code test Tipo
        // first; time and parameters of the old command stay in the record without being shown.
        for (auto& c : m.aTemporanei[size_t(d)]) c.Tipo = kComandoVuoto;
        Scrivi_Messaggio(T(486));
        TxtDataTemp->clear();
        TxtEnteTemp->clear();
        Riempi_Schedule(Grid5, &m.aTemporanei[size_t(d)], false);
    } else {
        FraSelComT->setVisible(true);
        TxtEnteCopia->clear();
        for (QRadioButton* o : OptTipolT) Deseleziona(o);
        // No day type is chosen yet, so CmdConfCopia_Click refuses until one is.
        intTipologiaCopia = -1;
    }
}

void FrmProgOr::CmdConfCopia_Click(int i)
{
    auto& m = ProgOr();
    if (i == 1) {
        // Cancelling closes the frame and copies nothing; the frame resets the choice when it is
        // opened again.
        intTipologiaCopia = 0;
        FraSelComT->setVisible(false);
        return;
    }
    if (TxtEnteCopia->text().isEmpty() || intTipologiaCopia < 0 || intTipologiaCopia >= kNumTipologie) {
        Rifiuta(23);
        return;
    }
    const int e = TxtEnteCopia->text().toInt();
    // Tested against the count in use and the size of the array, as e is a direct index.
    if (e < 1 || e > m.intNumEnti || e >= int(m.aComandi.size())) {
        Rifiuta(725);
        return;
    }
    const int d = intGiornoTempSel;
    if (d < 1 || d >= int(m.aTemporanei.size())) return;
    // Replaces the whole command list of the day; its date and entity are not touched.
    m.aTemporanei[size_t(d)] = m.aComandi[size_t(e)][size_t(intTipologiaCopia)];
    Riempi_GrigliaTemporaneo();
    FraSelComT->setVisible(false);
    Picture9->Abilita(false);  // no slot is chosen after the copy: the panel waits for one
}

void FrmProgOr::CmdVisCorrente_Click(int i)
{
    if (i == 0) {
        const int n = TxtNEnteG->text().toInt();
        // The result tells whether the day was read. After a failure with a valid number the box
        // keeps it, so the operator can try again; an invalid number is cleared.
        if (!Leggi_GiornoCorrente(this, ProgOr(), n, booConfigRifiutata, SSTab1->tabText(6))) {
            if (n < 1 || n > ProgOr().intNumEnti) {
                TxtNEnteG->clear();
                CmdVisCorrente[0]->setEnabled(false);
            }
            return;
        }
        // Set only after a successful reading, so the entity and the day in memory belong
        // together.
        aEnteSel[6] = n;
        Picture8->intEnte = n;
        LblNomeEnteG->setText(ProgOr().aEccezioni[size_t(n - 1)].Nomina.trimmed());
        Picture8->setVisible(true);
        Picture8->Abilita(false);
        CmdVisCorrente[1]->setEnabled(true);
        Pulisci_GrigliaCorrente();
        return;
    }
    TxtNEnteG->clear();
    // Needed besides the clearing, which sends no signal for an empty box.
    Azzera_Tab(6);
    CmdVisCorrente[0]->setEnabled(false);
    CmdVisCorrente[1]->setEnabled(false);
}

void FrmProgOr::Collega_Griglia(QTableWidget* g, PannelloComando* p, bool doppioClic)
{
    // Mouse and Enter lead to the same method, so both ways of choosing a slot behave alike.
    connect(g, &QTableWidget::cellClicked, this, [this, g, p](int r) { Griglia_Click(g, p, r); });
    Invio_Griglia(g, [this, g, p](int r, int) { Griglia_Click(g, p, r); });
    // A double click chooses the slot and leaves its panel closed.
    if (doppioClic)
        connect(g, &QTableWidget::cellDoubleClicked, this, [this, g, p](int r) {
            Griglia_Click(g, p, r);
            p->Abilita(false);
        });
}

void FrmProgOr::Griglia_Click(QTableWidget* g, PannelloComando* p, int riga)
{
    const QString numero = Testo_Cella(g, riga, 0);
    if (numero.isEmpty()) return;
    // The number shown counts from 1, the slot from 0.
    intComandoSel = numero.toInt() - 1;
    // Opened and refilled before the slot is shown: Mostra selects a kind in the list that
    // Riempi_Tipi builds.
    p->Abilita(true);
    p->Riempi_Tipi();
    const QString ora = Testo_Cella(g, riga, 1);
    // Riempi_Schedule writes a time for real commands only, so an empty cell marks a free slot.
    if (!ora.isEmpty()) {
        p->TxtOraC->setText(ora);
        // The grid tells which of the three schedules is meant. The pointer refers into the model
        // and is used at once, not kept.
        ComandoRec* c = g == Grid4 ? Slot_Comandi(intComandoSel) : g == Grid5 ? Slot_Temporaneo(intComandoSel) : Slot_Corrente(intComandoSel);
        if (c) p->Mostra(*c);
        return;
    }
    p->Slot_Vuoto();
}

ComandoRec* FrmProgOr::Slot_Comandi(int i)
{
    // Finds the record in the model for a slot, or null if entity, day type or slot is not valid
    // now. The checks run at each call, because the selection can change between a grid click and
    // the confirmation.
    auto& m = ProgOr();
    const int ente = aEnteSel[4];
    if (ente < 1 || ente >= int(m.aComandi.size()) || intTipologiaSel < 0 || intTipologiaSel >= kNumTipologie) return nullptr;
    auto& l = m.aComandi[size_t(ente)][size_t(intTipologiaSel)];
    return i >= 0 && i < int(l.size()) && i < m.intNumMaxComando ? &l[size_t(i)] : nullptr;
}

ComandoRec* FrmProgOr::Slot_Temporaneo(int i)
{
    auto& m = ProgOr();
    // Day 0 means none open, which also covers a number box that was changed.
    if (intGiornoTempSel < 1 || intGiornoTempSel >= int(m.aTemporanei.size())) return nullptr;
    auto& l = m.aTemporanei[size_t(intGiornoTempSel)];
    return i >= 0 && i < int(l.size()) && i < m.intNumMaxComando ? &l[size_t(i)] : nullptr;
}

ComandoRec* FrmProgOr::Slot_Corrente(int i)
{
    auto& m = ProgOr();
    // Without a confirmed entity the day in memory belongs to nobody and is not offered for
    // editing.
    if (aEnteSel[6] < 1) return nullptr;
    auto& l = m.aGiornoCorrente;
    return i >= 0 && i < int(l.size()) && i < m.intNumMaxComando ? &l[size_t(i)] : nullptr;
}

void FrmProgOr::Conferma_Comando(QTableWidget* g, PannelloComando* p, ComandoRec* (FrmProgOr::*slot)(int))
{
    // A closed panel counts as no slot chosen. The row test below also catches a current row that
    // moved, for example with the arrow keys, after the click that filled the panel; storing then
    // would change a slot the operator is not looking at.
    ComandoRec* c = p->isEnabled() ? (this->*slot)(intComandoSel) : nullptr;
    if (!c || g->currentRow() != intComandoSel) {
        Rifiuta(516);
        return;
    }
    int rifiuto = 23;
    // The model is untouched until Componi accepts: a refusal leaves the old command in place and
    // shows the reason it chose.
    const auto nuovo = p->Componi(ProgOr().intNumTecno, rifiuto);
    if (!nuovo) {
        Rifiuta(rifiuto);
        return;
    }
    *c = *nuovo;
    // The row shows what was stored: the grid is built again from the model.
    const int riga = intComandoSel;
    // Each schedule has its own refill, which checks the selection again and reads the record just
    // stored.
    if (g == Grid4) Pulisci_GrigliaComandi();
    else if (g == Grid5) Riempi_GrigliaTemporaneo();
    else Pulisci_GrigliaCorrente();
    // The refill loses the current row. setCurrentCell does not send cellClicked, so the panel
    // keeps its contents and the same slot can be confirmed again.
    g->setCurrentCell(riga, 0);
    intComandoSel = riga;
    // Shows the time in its stored form: "6.5" comes back as 06.05.
    if (nuovo->Tipo != kComandoVuoto) p->TxtOraC->setText(nuovo->Ora);
}

// ---- Save, transfers, printing -----------------------------------------------------------------------------

void FrmProgOr::Salva()
{
    // A model that was not read whole must not be written over the stored one.
    if (!Verifica_DatiLetti()) return;
    const int tab = SSTab1->currentIndex();
    const auto& sel = Selezione();
    const int ente = Ente_Tab(tab);
    // The current day is stored under an entity; without a confirmed one there is no row to write
    // it to.
    if (tab == 6 && ente < 1) {
        Rifiuta(741);
        return;
    }
    if (!Salva_ProgOr(ProgOr(), sel.strCodiceImp, tab, ente)) {
        Rifiuta(851);
        return;
    }
    // Reads the stored data back, so the window goes on with what the database really holds.
    Carica_Generale();
    Visualizza_Tab();
    Suona_Beep(0);
    // Written last, because Visualizza_Tab puts its own message on some tabs.
    Scrivi_Messaggio(Leggi_Dizionario(430));
}

int FrmProgOr::Pagina_Trasferimento() const { return SSTab1->currentIndex(); }

// The load leaves the current day unread: tab 6's entity has it read again, or a Save there would write an
// unread day over that entity's row. An entity no longer in use, or a day that cannot be read, leaves tab 6
// with none.
bool FrmProgOr::Carica_Generale()
{
    // The return value speaks of the general data alone; a current day that could not be read
    // shows itself in tab 6 being emptied.
    const bool letto = Esito_Caricamento(Db_Generale());
    const int ente = aEnteSel[6];
    if (ente > 0 && (ente > ProgOr().intNumEnti || !DB_GiornoCorrente(ProgOr(), Selezione().strCodiceImp, ente))) {
        TxtNEnteG->clear();  // its change handler clears the tab
        // Set explicitly too, since an already empty box would not run its handler.
        aEnteSel[6] = 0;
    }
    return letto;
}

// The tab's entity while its box still names it; 0 when the box was changed or emptied since.
int FrmProgOr::Ente_Tab(int tab) const
{
    if (tab < 4 || tab > 6) return 0;
    const int ente = aEnteSel[size_t(tab)];
    // On tab 5 the box compared is the entity's, not the day number.
    const QLineEdit* casella = tab == 4 ? TxtNumEnte : tab == 5 ? TxtEnteTemp : TxtNEnteG;
    // Entity 7 confirmed and "7" in the box give 7; once the text is "8", the result is 0 until
    // the number is confirmed.
    return ente >= 1 && casella->text().trimmed().toInt() == ente ? ente : 0;
}

bool FrmProgOr::Passi_Carico()
{
    const EsitoProgOr e = Carica_ProgOr(Selezione_Tab(), ProgOr(), barra_->Presentazione());
    // Kept in a member because Fine_Carico has to know the outcome. The return value is reversed:
    // true means that the step failed.
    caricoRiuscito_ = e == EsitoProgOr::Riuscito;
    // With no entity chosen, the session text states the reason of the failed transfer.
    if (e == EsitoProgOr::SenzaEnte) Sessione().strDescrTrasf = T(741);
    return !caricoRiuscito_;
}

bool FrmProgOr::Passi_Scarico()
{
    const EsitoProgOr e = Scarica_ProgOr(Selezione_Tab(), ProgOr(), barra_->Presentazione());
    // Same convention as for the upload: true is failure, and a missing entity explains itself in
    // the session text.
    if (e == EsitoProgOr::SenzaEnte) Sessione().strDescrTrasf = T(741);
    return e != EsitoProgOr::Riuscito;
}

void FrmProgOr::Inizio_Carico()
{
    // Assumes failure until Passi_Carico reports success, so an upload that breaks off earlier
    // does not refresh the window.
    caricoRiuscito_ = false;
    // The status poll uses the same line and must not run during the transfer; Fine_Carico starts
    // it again.
    Ferma_PollStato();
    // While dblCoeffProgress is 0.5 the bar is left as it is.
    if (StatoSequenza().dblCoeffProgress != 0.5) barra_->Mostra(imposta_parametro(Selezione_Tab(), ProgOr()));
}

void FrmProgOr::Fine_Carico()
{
    // Poll and bar are put right whatever the outcome; only then is the outcome tested.
    Riarma_PollDorvo();
    barra_->Nascondi();
    if (!caricoRiuscito_) return;
    // Loads what the upload stored, before the tab is drawn from it.
    Carica_Generale();
    // Saved here because redrawing the tab may overwrite the transfer's final message, which is
    // put back at the end.
    const QString messaggio = Leggi_Messaggio();
    Visualizza_Tab();
    // The grids are built again from the panel's data: no slot is chosen until one is clicked.
    Chiudi_Pannelli();
    Scrivi_Messaggio(messaggio);
}

void FrmProgOr::Inizio_Scarico()
{
    Ferma_PollStato();
    // The bar's range depends on what the current tab transfers, so the selection is taken at the
    // start.
    barra_->Mostra(imposta_parametro(Selezione_Tab(), ProgOr()));
}

void FrmProgOr::Fine_Scarico(bool fallito)
{
    Riarma_PollDorvo();
    // The bar is hidden here after a failure only; after a success this method leaves it alone.
    if (fallito) barra_->Nascondi();
}

void FrmProgOr::Carico_Rifiutato() { barra_->Nascondi(); }

void FrmProgOr::MnuStampaP_Click()
{
    // The menu entry is off on this tab as well; the test covers a call by another route.
    if (SSTab1->currentIndex() == 6) return;
    Stampa_ProgOr(this, Selezione_Tab(), ProgOr());
}
