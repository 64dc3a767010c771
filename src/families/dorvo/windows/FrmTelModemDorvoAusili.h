#pragma once
// What the parts of the Dorvo communicator window share: the texts, the control makers, the yellow mark of a
// choice, the panel's band.

#include "families/FinestraComunicatore.h"
#include "storage/StatoArchivi.h"
#include <QLabel>
#include <QTableWidget>

namespace finestra_telmodem_dorvo {

using comunicatore::Cella;
using comunicatore::nome;
using comunicatore::T;

inline QLabel* etichetta(const char* n, const QString& t = {}) { return nome(new QLabel(t), n); }

inline void evidenzia(QWidget* w, bool giallo)
{
    w->setStyleSheet(giallo ? QStringLiteral("background-color: rgb(255,255,0);") : QString());
}

// The firmware band of the window's installation.
inline int banda(StatoImpianto& stato) { return StatoArchivi(stato).intVersioneCentrale; }

}  // namespace finestra_telmodem_dorvo
