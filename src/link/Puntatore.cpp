/*
 * Puts a wait cursor on Qt's override stack only if that is empty.
 */
#include "link/Puntatore.h"

#include <QApplication>
#include <QCursor>

void Imposta_Clessidra(bool clessidra)
{
    // Without a QApplication there is no pointer.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (clessidra) {
        if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
}
