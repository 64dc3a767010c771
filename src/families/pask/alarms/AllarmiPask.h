#pragma once
// The texts of a stored `Pask` or `Pasq` alarm (14 bytes in `Allarmi`.`Info`): the event's words, "*",
// then the device, input or output, areas, user and phase; a few events give their words alone, without
// "*". Users are named from the alarm's own installation (`dati`).

#include <QByteArray>
#include <QString>
#include <optional>

struct DatiImpianto;

namespace allarmi {

// Nothing for a record shorter than 14 bytes (the caller logs it and keeps the alarm's description).
std::optional<QString> Ela_StrPask(const QByteArray& info, const DatiImpianto& dati);
std::optional<QString> Ela_StrPasq(const QByteArray& info, const DatiImpianto& dati);
// The user of code `codice`: 0 and 1 by words, 2 to 18 as the number less 2 with the name of the user of
// that code, any other code as it stands.
QString Scrivi_OperPask(int codice, const DatiImpianto& dati);

}  // namespace allarmi
