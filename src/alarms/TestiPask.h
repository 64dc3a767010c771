#pragma once
// The words of the wireless family: the code of a central-unit or "MM" input or output, and the text of a
// wireless event. Both never fail; what they do not know gives the empty text.

#include <QString>

// Class 1 (central unit), type 1 or 2: "UC", "Z1-UC", "Z2-UC", "Sirena", "Relè U1", "Relè U2". Class 2,
// type 2 ("MM" device `nodo`): "MM" and the node in two digits, followed by "A" or "B" for inputs 2 and 3.
QString PaskGetDevCode(int classe, int tipo, int nodo, int ingresso, int uscita);
// The event's dictionary words, each trimmed; the phase matters only for event 55 with sub-code 9.
QString PaskGetEventText(int evento, int fase, int sottocodice);
