#pragma once
// What the log window's parts share: its texts and its messages.

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "link/Puntatore.h"
#include "shell/FrmMsgBox.h"

#include <QString>

namespace sistema {

inline QString t(int id) { return Leggi_Dizionario(id).trimmed(); }

// A message of the archive operations: modal, then one second for the window to be redrawn.
inline int messaggio(int tipo, const QString& r1, const QString& r2 = {}, const QString& r3 = {}, const QString& b1 = {},
                     const QString& b2 = {}, const QString& b3 = {})
{
    Imposta_Clessidra(false);
    const int risposta = Mostra_MsgBox(tipo, r1, r2, r3, b1, b2, b3);
    Attendi_Secondi(1);
    return risposta;
}

}  // namespace sistema
