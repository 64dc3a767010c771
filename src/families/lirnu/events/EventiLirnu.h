#pragma once
// The rows of the event list of a `Lirnu` (`Lirna`, `Lirne`, `Lirni`) or `Tuvio` installation: the device and
// zone label, the zone's description and the event text with the holder of the code or key and the sector
// or area states. The model and the firmware flag are those of the event's own installation (`dati`).

#include <QString>

struct DatiImpianto;
struct EventoRec;

namespace eventi {

// The holder text of code, key or input `operando` (a decimal text); empty when the keys cannot be read.
QString Scrivi_OperLirnu(const DatiImpianto& dati, const QString& operando);
// Appends the event's words, key holder and sector tail to `testo` (type 8 with an unknown sub-type
// replaces it). A Null `OpMaster` where a holder is named is logged and ends the text there.
void Tipo_Evento(const DatiImpianto& dati, const EventoRec& ev, QString& testo);
// The device label of a zone event and the zone's address (`Zone`.`Indirizzo`); a text no rule sets is left
// as it is.
void Seriale_Zona(const DatiImpianto& dati, const EventoRec& ev, QString& dispositivo, QString& indirizzo);
// `Tuvio` output events: the output label and number; other models leave both as they are.
void Seriale_Uscita(const DatiImpianto& dati, const EventoRec& ev, QString& dispositivo, QString& numero);
// The five texts of one event; every output starts empty.
void Determina_Evento(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo,
                      QString& data, QString& ora, QString& descrizione);
// Date, time, row number, device, and the description, a blank and the trimmed event text.
QString GetRecordEventiLirnu(const DatiImpianto& dati, const EventoRec& ev, int intNumEvento);

}  // namespace eventi
