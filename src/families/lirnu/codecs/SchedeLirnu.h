#pragma once
// The boards of a Lirnu or Tuvio panel as the zone, output and description codecs address them.

#include <QString>

namespace codec::lirnu {

// "Lirna", "Lirne", "Lirni" or "Tuvio".
bool Modello_Lirnu(const QString& strTipoCentrale);
inline bool Tuvio(const QString& strTipoCentrale) { return strTipoCentrale == QLatin1String("Tuvio"); }
// Zone boards: "0" the central unit, "1".."4" the expansion boards, "A" and "B" the keypad lines.
bool Scheda_Zone(const QString& indirizzo);
inline bool Espansione(const QString& indirizzo)
{
    return indirizzo.size() == 1 && indirizzo.at(0) >= QLatin1Char('1') && indirizzo.at(0) <= QLatin1Char('4');
}

}  // namespace codec::lirnu
