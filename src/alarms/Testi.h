#pragma once
// The small pieces every alarm and event decoder joins its texts from: dictionary words, numbers in the
// panels' formats, the bus names of a `Dorvo` device and the key-holder name of a key.

#include <QString>
#include <optional>

struct DatiImpianto;

namespace decod {

// Leading and trailing blanks removed (only blanks, as the dictionary pads its texts with them).
QString Trim(const QString& testo);
// Dictionary text `id` trimmed, and as stored.
QString T(int id);
QString D(int id);
// A number with at least two digits ("00"): 5 gives "05", 123 "123", -5 "-05".
QString Due_Cifre(qint64 n);

// "UC" for line 0, else "UR"; the line in decimal; the node in two digits: UC003, UR105.
QString Nome_NodoDorvo(qint64 linea, qint64 nodo);
// The name of a `Dorvo` bus device by its node range: UC000, UR103, KP201, LET302, PAR101; nothing for a
// node above 35.
std::optional<QString> Nome_DispositivoDorvo(qint64 linea, qint64 nodo);

// A holder name shows as it stands when it is there and begins with a character of code 32 to 127.
bool Nome_Stampabile(const std::optional<QString>& nome);
// What a `Dorvo` fault event of kind `tipo` and sub-code `sotto` appends after its phase word, each piece
// after a blank: the internal fault and its code, a bus fault, a node fault (three texts as stored, blanks
// and all) or a communicator fault.
QString Guasto_Dorvo(std::optional<qint64> tipo, std::optional<qint64> sotto);
// The holder of key `indice` as the key tables of the `Dorvo` windows name it: `senzaRiga` when the
// installation has no such key; the key's index when its holder name is missing, empty or begins with a
// character outside 32..127; else the name as stored.
QString Portatore_Chiave(const DatiImpianto& dati, qint64 indice, const QString& senzaRiga);
// The role of a key by its flags: text 537 for bit 128, else text 25 for bit 64, else nothing.
QString Ruolo_Chiave(qint64 flags);

}  // namespace decod
