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

// The firmware version of the window's installation is known: the new layouts.
inline bool Nuovo(StatoImpianto& stato) { return StatoArchivi(stato).intVersioneNota != 0; }
}  // namespace finestra_telmodem_lirnu
