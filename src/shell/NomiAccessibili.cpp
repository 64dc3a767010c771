/*
 * Gives input controls a name a screen reader can speak, taken from the layout around them.
 * Nomina_Controlli walks the window's descendants, passes over those Nominato accepts, and has
 * Didascalia find the neighbouring caption, which it links as a buddy or copies as text.
 * Separately, LetturaLista answers accessibility queries about combo boxes, and Lettura hands it
 * to Qt. Nominato queries those interfaces itself, so Installa_NomiAccessibili has to run before
 * Nomina_Controlli.
 */
#include "shell/NomiAccessibili.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// The layout that holds `w` as one of its own items, searched from `l` down.
QLayout* Contenitore(QLayout* l, const QWidget* w, int& indice)
{
    if (!l) return nullptr;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == w) {
            indice = i;
            return l;
        }
        if (QLayout* dentro = Contenitore(item->layout(), w, indice)) return dentro;
    }
    return nullptr;
}

// A label (a caption written only when its panel opens counts: a buddy reads it when asked), or a check box
// whose tick turns the control on.
QWidget* Etichetta(QLayoutItem* item)
{
    QWidget* w = item ? item->widget() : nullptr;
    if (auto* l = qobject_cast<QLabel*>(w)) return l->pixmap().isNull() ? l : nullptr;
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->text().trimmed().isEmpty() ? nullptr : c;
    return nullptr;
}
// The label that captions `w`: its form row's, the one before it in its row (or above it in its column), or
// the one before it in a box layout.
QWidget* Didascalia(const QWidget* w)
{
    int indice = -1;
    QLayout* l = nullptr;
    // Climbs as far as the window, the last level tried. Only a layout that holds `w` itself
    // matches: a label beside a container around `w` is not found.
    for (const QWidget* p = w->parentWidget(); p && !l; p = p->isWindow() ? nullptr : p->parentWidget())
        l = Contenitore(p->layout(), w, indice);
    if (!l) return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(l)) return qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(w)));
    if (auto* griglia = qobject_cast<QGridLayout*>(l)) {
        int riga = 0, colonna = 0, righe = 0, colonne = 0;
        // Turns the item index into a cell: a box at row 2, column 1 tries cell (2, 0) first, then
        // (1, 1).
        griglia->getItemPosition(indice, &riga, &colonna, &righe, &colonne);
        if (colonna > 0)
            if (QWidget* e = Etichetta(griglia->itemAtPosition(riga, colonna - 1))) return e;
        if (riga > 0) return Etichetta(griglia->itemAtPosition(riga - 1, colonna));
        return nullptr;
    }
    // A spacer or a nested layout just before `w` gives no caption, since such an item has no
    // widget.
    return indice > 0 ? Etichetta(l->itemAt(indice - 1)) : nullptr;
}

// A list to pick from as a screen reader meets it: its popup list and its text box (when typed into) as its
// children, opened and closed by its actions.
class LetturaLista : public QAccessibleWidget {
public:
    explicit LetturaLista(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return lista()->isEditable() ? lista()->lineEdit()->text() : lista()->currentText();
        const QString s = QAccessibleWidget::text(t);  // its own name, else its label's
        // An unnamed list gives its value as its name. The nested call asks for Value, which
        // returns above, so it goes no deeper.
        return t == QAccessible::Name && s.isEmpty() ? text(QAccessible::Value) : s;
    }
    // Child 0 is the popup's view, child 1 the text box, there only while the list is editable;
    // child and indexOfChild must keep this numbering.
    int childCount() const override { return lista()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int i) const override
    {
        if (i == 0) return QAccessible::queryAccessibleInterface(lista()->view());
        if (i == 1 && lista()->isEditable()) return QAccessible::queryAccessibleInterface(lista()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        if (!c) return -1;
        if (c->object() == lista()->view()) return 0;
        if (lista()->isEditable() && c->object() == lista()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!lista()->isEditable()) return nullptr;
        const QRect r(lista()->lineEdit()->mapToGlobal(QPoint(0, 0)), lista()->lineEdit()->size());
        return r.contains(x, y) ? child(1) : nullptr;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& azione) override
    {
        if (azione != showMenuAction() && azione != pressAction()) return;
        if (lista()->view()->isVisible()) lista()->hidePopup();
        else lista()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* lista() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* Lettura(const QString&, QObject* o)
{
    auto* c = qobject_cast<QComboBox*>(o);
    // Null for any other object lets Qt go on to its own readings.
    return c ? new LetturaLista(c) : nullptr;
}

}  // namespace

void Installa_NomiAccessibili()
{
    static bool installata = false;
    if (installata) return;
    installata = true;
    QAccessible::installFactory(Lettura);
}

// The interface's own Name text is no proof of a name: LetturaLista falls back on the shown value
// there, so an unnamed list would pass as named.
bool Nominato(QWidget* w)
{
    if (!w->accessibleName().trimmed().isEmpty()) return true;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i) return false;
    for (const auto& [etichetta, relazione] : i->relations(QAccessible::Label))
        if (etichetta && !etichetta->text(QAccessible::Name).trimmed().isEmpty()) return true;
    return false;
}

bool Controllo_DiInput(const QWidget* w)
{
    // The text box inside a number box or an editable list is part of that control; the outer
    // control is the one to name.
    if (qobject_cast<const QLineEdit*>(w)) return !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) &&
                                                 !qobject_cast<const QComboBox*>(w->parentWidget());
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

void Nomina_Controlli(QWidget* finestra)
{
    if (!finestra) return;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!Controllo_DiInput(w) || Nominato(w)) continue;
        QWidget* e = Didascalia(w);
        if (!e) continue;
        auto* etichetta = qobject_cast<QLabel*>(e);
        // A label that already has a buddy keeps it, and its text is copied to `w` instead.
        if (etichetta && !etichetta->buddy() && e->parentWidget() == w->parentWidget()) {
            etichetta->setBuddy(w);
            // A caption still empty fails this test and sets no name below either, but the buddy
            // stays, so text written later is read.
            if (Nominato(w)) continue;
        }
        QString testo = (etichetta ? etichetta->text() : static_cast<QCheckBox*>(e)->text()).remove(QLatin1Char('&')).trimmed();
        // "&Cliente :" has become "Cliente :" here; without the colon and the space left before
        // it, the name is "Cliente".
        if (testo.endsWith(QLatin1Char(':'))) testo.chop(1);
        if (!testo.trimmed().isEmpty()) w->setAccessibleName(testo.trimmed());
    }
}
