#pragma once
// What the parts of the Lirnu communicator window share: the family tests, the control maker.

#include "families/FinestraComunicatore.h"
#include "shell/Controlli.h"
#include "storage/StatoArchivi.h"
#include <QGroupBox>
#include <QTableWidget>

namespace finestra_telmodem_lirnu {

using comunicatore::Cella;
using comunicatore::T;

inline bool Nuovo() { return StatoArchivi().intVersioneNota != 0; }
}  // namespace finestra_telmodem_lirnu
