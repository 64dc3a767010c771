#pragma once
// What the parts of the time programmer's window share: the names of controls, the kinds of a command, the
// output codes, the names read from the installation, the key rules of the boxes and the colours of choice.

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/dorvo/stores/ModelloProgOr.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "shell/Griglie.h"
#include "shell/Settori.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QSet>
#include <QMap>
#include <functional>

namespace finestra_progor {

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::RowReader;

inline QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
inline QString N(const char* base, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i); }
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
inline QString Due(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The kind texts, in kind order: 1 activate sectors ... 8 stop a round.
inline constexpr int kTestiTipo[8][2] = {{118, 0}, {720, 0}, {118, 721}, {118, 613}, {720, 721}, {720, 613}, {118, 542}, {720, 542}};
inline QString Testo_TipoComando(int tipo)
{
    if (tipo < 1 || tipo > 8) return {};
    const auto& k = kTestiTipo[tipo - 1];
    return k[1] ? T(k[0]) + QLatin1Char(' ') + T(k[1]) : T(k[0]);
}
inline bool Settori_(int t) { return t == 1 || t == 2; }
inline bool Gruppo_(int t) { return t == 3 || t == 5; }
inline bool Uscita_(int t) { return t == 4 || t == 6; }

inline QString Codice_Uscita(int linea, int nodo, int uscita)
{
    return QStringLiteral("%1%2-%3").arg(linea).arg(Due(nodo), Due(uscita));
}
// The output code at the head of a list item ("105-03 Gate"): line, node, output; nothing when the item has
// another form (a sector item left in the list).
inline std::optional<UscitaTecno> Leggi_CodiceUscita(const QString& voce)
{
    const QString c = voce.left(6);
    if (c.size() < 6 || c.at(3) != QLatin1Char('-')) return std::nullopt;
    bool a = false, b = false, d = false;
    const int linea = c.left(1).toInt(&a), nodo = c.mid(1, 2).toInt(&b), uscita = c.mid(4, 2).toInt(&d);
    if (!a || !b || !d) return std::nullopt;
    return UscitaTecno{false, linea, nodo, uscita};
}
inline bool Entra_Uscita(const UscitaTecno& u) { return u.linea >= 0 && u.linea <= 3 && u.nodo >= 0 && u.nodo <= 15 && u.uscita >= 0 && u.uscita <= 15; }

// The sector of a one-sector command: the bit of Param within the bank that Attributo names.
inline int Numero_Settore(int param, int attributo)
{
    int n = param & 0xFF;
    for (int b = 0; b < 8; ++b)
        if (n == (1 << b)) {
            n = b + 1;
            break;
        }
    return n + (attributo == 2 ? 8 : attributo == 3 ? 16 : 0);
}

// The time of a command as it is stored and shown ("6.5" is 06.05), by the validator the save packs with:
// nothing for a text the save could not pack.
inline std::optional<QString> Controlla_Ora(const QString& testo)
{
    const auto ora = Ora_Comando(testo.trimmed());
    if (!ora) return std::nullopt;
    return Testo_Ora(ora->first, ora->second);
}

// The sector count of the window's installation.
inline int Max_Settori(StatoImpianto& stato) { return Numero_Settori(stato); }

// The names the rows and lists show, read once from the installation database for a fill.
struct NomiImpianto {
    QMap<int, QString> settori;  // Num_Settore -> Nomina, in table order
    QList<int> ordineSettori;
    QStringList uscite;          // the outputs of type 22 as list items
    QSet<int> nodi;              // line * 16 + node of every bus node
    bool letto = false;

    // Of installation `codice`; a failed read logged under `procedura`.
    NomiImpianto(const QString& codice, const QString& procedura)
    {
        try {
            Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
            db.forEachRow(QStringLiteral("SELECT Num_Settore, Nomina FROM Settori ORDER BY rowid"), {},
                          [this](const RowReader& r) {
                              settori.insert(int(r.integer(0)), r.text(1));
                              ordineSettori << int(r.integer(0));
                          });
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
    QString Settore(int n) const { return settori.contains(n) ? QString::number(n) + QLatin1Char(' ') + settori.value(n) : QString(); }
};

// Runs `azione` on the events of a widget it picks; an event is consumed when `azione` returns true.
class SuEvento : public QObject {
public:
    SuEvento(QObject* w, std::function<bool(QEvent*)> azione) : QObject(w), azione_(std::move(azione)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return azione_(e); }

private:
    std::function<bool(QEvent*)> azione_;
};

inline bool Invio(int tasto) { return tasto == Qt::Key_Return || tasto == Qt::Key_Enter; }
inline bool Tasto_Invio(QEvent* e) { return e->type() == QEvent::KeyPress && Invio(static_cast<QKeyEvent*>(e)->key()); }
// Enter on a grid acts as a click on its current cell.
inline void Invio_Griglia(QTableWidget* g, std::function<void(int, int)> clic)
{
    new SuEvento(g, [g, clic](QEvent* e) {
        if (!Tasto_Invio(e) || !g->isEnabled()) return false;
        if (g->currentRow() >= 0) clic(g->currentRow(), qMax(0, g->currentColumn()));
        return true;
    });
}
inline void Doppio_Clic(QWidget* w, std::function<void()> azione)
{
    new SuEvento(w, [w, azione](QEvent* e) {
        if (e->type() != QEvent::MouseButtonDblClick || !w->isEnabled()) return false;
        azione();
        return true;
    });
}
// A list chosen with the mouse or the arrow keys only: no typed character picks an item.
inline void Tasti_Ignorati(QComboBox* c)
{
    for (QObject* o : {static_cast<QObject*>(c), static_cast<QObject*>(c->view())})
        new SuEvento(o, [](QEvent* e) {
            if (e->type() != QEvent::KeyPress) return false;
            const QString t = static_cast<QKeyEvent*>(e)->text();
            return !t.isEmpty() && t.at(0) >= QLatin1Char(' ');
        });
}

// The key rules of the boxes: digits only (a beep for any other key, Enter too), day and month (digits and
// the blank; a beep for any other key), time (every other printable key a point), temporary date (every
// other printable key but the blank a "-"), names (letters, digits, blank, "-", "."). `dopo`, when given,
// hears of every typed key whether the box took it.
class FiltroTasti : public QObject {
public:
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
        if (t.isEmpty() || !box->isEnabled()) return false;  // moves and editing keys; a closed box takes nothing
        const bool preso = Prendi(box, k, t.at(0));
        if (dopo_) dopo_(preso);
        return !preso;
    }

private:
    // Whether the box takes the key as typed; a key turned into another character is inserted here.
    bool Prendi(QLineEdit* box, const QKeyEvent* k, QChar c) const
    {
        const bool cifra = c.isDigit() && c.unicode() < 128;
        switch (modo_) {
        case Cifre:
            if (cifra || k->key() == Qt::Key_Backspace) return true;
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
            box->insert(modo_ == Ora ? QStringLiteral(".") : QStringLiteral("-"));
            return false;
        case NomeBeep:
        case NomeMuto: {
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

inline QTableWidget* Crea_Griglia(QWidget* parent, const char* nome, const QStringList& intestazioni, const QList<int>& larghezze)
{
    auto* g = Nome(new QTableWidget(parent), nome);
    Imposta_Griglia(g, intestazioni, larghezze);
    return g;
}

// The colours of choice: yellow for what is chosen or open to editing, the menus' colour for a closed entry
// panel and the day types not chosen, the colour of a window's ground for the slots and weekdays not chosen.
enum class Colore { Giallo, Menu, Finestra };
inline QColor Colore_Di(Colore c)
{
    switch (c) {
    case Colore::Giallo: return QColor(255, 255, 0);
    case Colore::Menu: return QApplication::palette("QMenu").color(QPalette::Window);
    case Colore::Finestra: break;
    }
    return QApplication::palette().color(QPalette::Base);
}
inline void Colora(QWidget* w, Colore c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), Colore_Di(c));  // a button fills with its button colour
    w->setPalette(p);
}
// One of a row of controls chosen: it yellow, the others in `altri`.
template <typename Lista>
void Colora_Scelto(const Lista& controlli, int scelto, Colore altri)
{
    for (int i = 0; i < int(controlli.size()); ++i) Colora(controlli[size_t(i)], i == scelto ? Colore::Giallo : altri);
}

// A wide grid scrolls beside its editing panel rather than widening the whole window past the screen.
inline void Larghezza_Contenuta(QTableWidget* g) { g->setMinimumWidth(qMin(g->minimumWidth(), 560)); }

inline void Deseleziona(QRadioButton* o)
{
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

// Day and month of a date without a year. 29 February is always a valid day: the exceptions and the
// temporary days come back every year, so no year of the clock decides.
inline bool Controlla_Data(int giorno, int mese)
{
    static const int giorni[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mese >= 1 && mese <= 12 && giorno >= 1 && giorno <= giorni[mese - 1];
}

}  // namespace finestra_progor
