#pragma once
// What the parts of the Dorvo communicator window share: the texts, the control makers, the yellow mark of a
// choice, a grid cell, the panel's band.

#include "shell/Dizionario.h"
#include "storage/StatoArchivi.h"
#include <QLabel>
#include <QTableWidget>

namespace finestra_telmodem_dorvo {

inline QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
template <typename W>
W* nome(W* w, const char* n)
{
    w->setObjectName(QLatin1String(n));
    return w;
}

inline QLabel* etichetta(const char* n, const QString& t = {}) { return nome(new QLabel(t), n); }

inline void evidenzia(QWidget* w, bool giallo)
{
    w->setStyleSheet(giallo ? QStringLiteral("background-color: rgb(255,255,0);") : QString());
}

inline void griglia_cella(QTableWidget* g, int r, int c, const QString& t)
{
    auto* item = g->item(r, c);
    if (!item) g->setItem(r, c, item = new QTableWidgetItem);
    item->setText(t);
}

inline int banda() { return StatoArchivi().intVersioneCentrale; }

}  // namespace finestra_telmodem_dorvo
