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

// The alarm type (`DESC_ALARM`.`Allarme`) a wireless record reads as in the list. The record keeps the
// panel's own event code, whose numbers mean other types there: the type filter and the manual-handling
// choice go by this. `fase` -1: any phase.
struct TipoEventoPask {
    int evento;
    int fase;
    int tipo;
};
extern const TipoEventoPask kTipiEventoPask[16];
// The type of a stored record (event code byte 1, phase byte 2); 0 when it reads as none of the types.
int Tipo_AllarmePask(const QByteArray& record);

}  // namespace allarmi
