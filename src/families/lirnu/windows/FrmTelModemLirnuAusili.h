#pragma once
// What the parts of the Lirnu communicator window share: the family tests, the control maker.

#include "families/FinestraComunicatore.h"
#include "storage/StatoArchivi.h"
#include <QGroupBox>
#include <QTableWidget>

namespace finestra_telmodem_lirnu {

using comunicatore::Cella;
using comunicatore::T;

inline bool Nuovo() { return StatoArchivi().intVersioneNota != 0; }
template <typename W>
W* Crea(QWidget* padre, const QString& nome, const QString& testo = {})
{
    auto* w = new W(padre);
    w->setObjectName(nome);
    if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_base_of_v<QLabel, W>) w->setText(testo);
    if constexpr (std::is_same_v<W, QGroupBox>) w->setTitle(testo);
    return w;
}

}  // namespace finestra_telmodem_lirnu
