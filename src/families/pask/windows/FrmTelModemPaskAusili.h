#pragma once
// What the parts of the wireless communicator window share: the texts, the control maker, the event captions
// and names, the yellow mark of a choice.

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "families/FinestraComunicatore.h"
#include "shell/Vocabolario.h"

namespace finestra_telmodem_pask {

using comunicatore::nome;
using comunicatore::T;

// A caption of two texts joined by a blank, with an optional suffix (" 1" ...).
inline QString Due(int a, int b, const QString& coda = {}) { return T(a) + QLatin1Char(' ') + T(b) + coda; }

// Caption of event box j, and its name in the code grid (rows 0 to 18).
inline QString Didascalia_Evento(int j)
{
    static constexpr int kSemplici[] = {376, 480, 355, 354, 356, 357};
    if (j >= 0 && j <= 5) return T(kSemplici[j]);
    if (j == 6) return Due(118, kTestoImpiantoIntero);
    if (j >= 7 && j <= 10) return Due(118, 271, QStringLiteral(" %1").arg(j - 6));
    switch (j) {
    case 11: return T(1033);
    case 12: return T(520);
    case 13: return T(468);
    case 14: return T(780);
    case 15: return T(1035);
    case 16: return Leggi_Dizionario(1036);
    case 17: return T(470);
    case 18: return T(112);
    case 19: return T(452);
    case 20: return T(416);
    case 21: return Due(179, 376);
    case 22: return Due(179, 452);
    case 23: return T(1037);
    case 24: return Due(720, kTestoImpiantoIntero);
    default: break;
    }
    if (j >= 25 && j <= 28) return Due(720, 271, QStringLiteral(" %1").arg(j - 24));
    return {};
}

inline QString Nome_Evento(int j)
{
    if (j == 16) return T(1036);
    if (j == 18) return T(1038);
    return Didascalia_Evento(j);
}

inline void Marca(QWidget* l, bool si) { comunicatore::Marca(l, si, QPalette::Window); }

}  // namespace finestra_telmodem_pask
