#pragma once
// The detail text of a stored `Lirnu` or `Tuvio` alarm (2 or 3 bytes in `Allarmi`.`Info`, `Tipo` `Lirnu`):
// device and zone with its description, sector or area states, the key holder or user, or a fixed text. The
// layout follows the model of the alarm's own installation (`dati`): `Tuvio` or any other.

#include <QByteArray>
#include <QString>

struct DatiImpianto;

namespace allarmi {

// Device part, a blank, extra part, each trimmed. Never fails: what a short record lacks is left out.
QString Ela_StrLirnu(const QByteArray& info, const DatiImpianto& dati);
// The key (`Lirnu` models: by `Indice`) or user (`Tuvio`: by `Codice`) of number `indice`, by the model's
// table; empty when the installation's keys could not be read.
QString Scrivi_OperLirnu(qint64 indice, const DatiImpianto& dati);

}  // namespace allarmi
