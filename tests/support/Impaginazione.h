#pragma once
// What a layout that does not fit shows: a control squeezed below the size its text needs, or drawn over a
// sibling. The buttons and labels on show inside `w`, each named by objectName (or text) in the list.

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace testsupport {

inline QStringList Difetti_Impaginazione(QWidget* w)
{
    QList<QWidget*> controlli;
    for (QWidget* c : w->findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c)) && c->isVisibleTo(w->window()) &&
            !c->window()->isHidden() && c->window() == w->window())
            controlli << c;
    const auto nome = [](QWidget* c) {
        if (!c->objectName().isEmpty()) return c->objectName();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
        return static_cast<QLabel*>(c)->text();
    };
    QStringList difetti;
    for (QWidget* c : controlli) {
        const QSize minimo = c->minimumSizeHint();
        if (c->width() < minimo.width() || c->height() < minimo.height()) difetti << nome(c) + QStringLiteral(" squeezed");
        for (QWidget* d : controlli)
            if (d != c && d->parentWidget() == c->parentWidget() && nome(c) < nome(d) && c->geometry().intersects(d->geometry()))
                difetti << nome(c) + QStringLiteral(" over ") + nome(d);
    }
    return difetti;
}

}  // namespace testsupport
