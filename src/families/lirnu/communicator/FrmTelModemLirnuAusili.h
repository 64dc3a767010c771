#pragma once
// What the parts of the Lirnu communicator window share: the family tests, the control maker, a grid cell.

#include "registry/Selezione.h"
#include "shell/Dizionario.h"
#include "storage/StatoArchivi.h"
#include <QGroupBox>
#include <QTableWidget>

namespace finestra_telmodem_lirnu {

inline QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
inline bool Tuvio() { return Selezione().strTipoCentrale == QLatin1String("Tuvio"); }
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

inline void Cella(QTableWidget* g, int r, int c, const QString& t)
{
    if (!g->item(r, c)) g->setItem(r, c, new QTableWidgetItem);
    g->item(r, c)->setText(t);
}

}  // namespace finestra_telmodem_lirnu
