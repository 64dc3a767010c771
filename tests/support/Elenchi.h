#pragma once
// Reading and driving the registry's list views as a user does: by clicks on their cells and by Enter.

#include "shell/Elenco.h"

#include <QStringList>
#include <QTest>

namespace testsupport {

inline QString Cella(const QAbstractItemView* v, int riga, int colonna)
{
    return v->model()->index(riga, colonna).data().toString();
}

inline QStringList Colonna(const QAbstractItemView* v, int colonna)
{
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r) out << Cella(v, r, colonna);
    return out;
}

inline QStringList Riga(const QAbstractItemView* v, int riga)
{
    QStringList out;
    for (int c = 0; c < v->model()->columnCount(); ++c) out << Cella(v, riga, c);
    return out;
}

// A click with the mouse on a cell (scrolled into view first).
inline void Clicca(QAbstractItemView* v, int riga, int colonna)
{
    const QModelIndex i = v->model()->index(riga, colonna);
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
}

// A click on the list where it shows no row.
inline void Clicca_Vuoto(QAbstractItemView* v)
{
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(v->viewport()->width() / 2, v->viewport()->height() - 3));
}

// Enter on a cell made current.
inline void Invio(QAbstractItemView* v, int riga, int colonna)
{
    v->setCurrentIndex(v->model()->index(riga, colonna));
    QTest::keyClick(v, Qt::Key_Return);
}

}  // namespace testsupport
