#pragma once
// What a screen reader reads as the name of the controls a person types into or picks from.

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

namespace testsupport {

// The name a screen reader gives `w`: its own, else the label that labels it.
inline QString NomeLetto(QWidget* w)
{
    if (!w->accessibleName().trimmed().isEmpty()) return w->accessibleName().trimmed();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i) return {};
    for (const auto& r : i->relations(QAccessible::Label))
        if (r.first && !r.first->text(QAccessible::Name).trimmed().isEmpty()) return r.first->text(QAccessible::Name).trimmed();
    return {};
}

// The input controls `finestra` shows that a screen reader reads without a name.
inline QStringList SenzaNome(QWidget* finestra)
{
    QStringList senza;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(finestra)) continue;
        const bool input = (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) &&
                            !qobject_cast<QComboBox*>(w->parentWidget())) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                           qobject_cast<QPlainTextEdit*>(w);
        if (input && NomeLetto(w).isEmpty()) senza << w->objectName();
    }
    return senza;
}

}  // namespace testsupport
