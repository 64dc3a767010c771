#pragma once
// The receiver code tables of a Lirnu or Tuvio panel as the installer reads and types them: the protocol
// names, how a code is written (decimal for C200B, else hexadecimal), the names of the general codes, the
// zone classes they pass on to, and the zone classes of each tab of the per-zone tables.

#include <QChar>
#include <QString>
#include <vector>

namespace lirnu {

// Protocol names by code: 0..3 every firmware, 4..9 the firmware that reports its version.
QString Nome_Protocollo(int codice, bool nuovo);
// The greatest receiver code of a protocol: 255 on a Tuvio for a protocol other than C200B, else 99.
int Massimo_CodiceProto(bool tuvio, int codice);
// The general codes shown, and the tabs of the per-zone tables.
constexpr int kCodiciGenerali = 14, kSchedeZone = 6, kSchedaTutte = 5;
// A Tuvio keeps a second bank of codes for 141910..231840.
bool Due_Banchi(bool tuvio, int protocollo);
// C200B: a code above 99 "FF", else decimal; any other protocol two hexadecimal capitals; one character
// gets a leading "0".
QString Testo_CodiceProto(int codice, int protocollo);
// C200B: the decimal value of the leading digits (0 without); otherwise two hexadecimal digits, the first
// the high one (a single character is the low one), a character that is no capital digit counting 0.
int Valore_CodiceHex(const QString& testo, int protocollo);
// A code as the tables show it: 255 "FF", a Lirnu code in decimal with two digits at least, a Tuvio code as
// Testo_CodiceProto.
QString Testo_CodiceTabella(int codice, bool tuvio, int protocollo);
// The code a typed text stands for: on a Lirnu one or two decimal digits, anything else 255; on a Tuvio
// "FF" or nothing 255, anything else Valore_CodiceHex.
int Valore_CodiceDigitato(const QString& testo, bool tuvio, int protocollo);
// What the cell shows once a typed code is stored: "FF" above the protocol's greatest code, else the text
// typed (a single character after a "0" when `zero`).
QString Testo_CodiceConfermato(const QString& testo, int valore, bool tuvio, int protocollo, bool zero);
// The key may be typed into a code box: digits and "F", "A".."E" too on a Tuvio with hexadecimal codes.
bool Tasto_Codice(QChar c, bool tuvio, int protocollo);
// The event name of general code `elemento` (0..13) as the grid shows it, or as the printout words it.
QString Nome_CodiceGenerale(int elemento, bool tuvio, bool stampa = false);
// The zone classes a general code passes on to the zones when it is typed.
std::vector<int> Classi_Seminate(int elemento, bool tuvio);
// A zone of `classe` is listed on tab `scheda` of the per-zone tables.
bool Classe_DellaScheda(int scheda, int classe, bool tuvio);
// The class name of the all-zones tab ("" for a class without one).
QString Nome_ClasseZona(int classe, bool tuvio);
}  // namespace lirnu
