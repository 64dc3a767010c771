#pragma once
// The rows of the event list of a `Pask` or `Pasq` installation: the device (central unit or wireless device
// with its number) and the event text with its input, areas, user or origin and phase word. Users and, for
// `Pasq`, input descriptions come from the event's own installation (`dati`).

#include <QString>

struct DatiImpianto;
struct EventoRec;

namespace eventi {

// The user or origin of code `codice`: 0 and 1 by words, 3 to 18 as the user number (code less 2) with the
// name of the user of code `codice` + 1, any other code as it stands.
QString Scrivi_OperPask(int codice, const DatiImpianto& dati);
// Appends the event text to `evento` and sets the device text. A failure (a Null sub-code or user where the
// type needs one; for `Pasq`, an "MM" input without its row or an unreadable installation) is logged and
// leaves what was built so far (the device text only once it is complete).
void Tipo_EventoPask(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo);
void Tipo_EventoPasq(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo);
// The five texts of one event; the fifth is always empty in this family.
void Determina_EventoPask(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo,
                          QString& data, QString& ora, QString& quinto);
void Determina_EventoPasq(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo,
                          QString& data, QString& ora, QString& quinto);
// Date, time, row number, device, and the fifth text, a blank and the trimmed event text.
QString GetRecordEventiPask(const DatiImpianto& dati, const EventoRec& ev, int intNumEvento);
QString GetRecordEventiPasq(const DatiImpianto& dati, const EventoRec& ev, int intNumEvento);

}  // namespace eventi
