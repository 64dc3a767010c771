#pragma once
// The rows of the event list of a `Dorvo` installation: the device that reported an event (by its line and
// node), its zone with the description, and the event text with its operands (group and zones, sectors,
// the holders of codes and keys). Lookups come from the event's own installation (`dati`, read once per
// listing).

#include <QString>

struct DatiImpianto;
struct EventoRec;

namespace eventi {

// The holder of a code or key: the role, a blank, the holder, "-", the first three letters of text 3, a
// blank and the device code of the flags. Empty for an operator type other than "1", "2" and "", and on a
// failure (flags that are no number), which is logged.
QString Scrivi_Operatore(const DatiImpianto& dati, const QString& indice, const QString& tipologia,
                         const QString& flags);
// The same text whatever the operator type.
QString Scrivi_Slave(const DatiImpianto& dati, const QString& indice, const QString& flags);

// The event text. For type 56 of a zone (`Stato4` 0) it replaces the device texts by the zone's node. A
// failure (a Null where a number is needed) is logged and the text built so far is returned.
QString Tipo_EventoDorvo(const DatiImpianto& dati, const EventoRec& ev, QString& dispositivoZona,
                         QString& dispositivo);
// The device text (left as it is for a node above 35), the device-zone text and, for an event with a zone,
// the zone's description.
void Seriale_ZonaDorvo(const DatiImpianto& dati, const EventoRec& ev, QString& dispositivo, QString& dispositivoZona,
                       QString& descrizione);
// Date, time, row number, device-zone text, and the zone description, a blank and the event text.
QString GetRecordEventiDorvo(const DatiImpianto& dati, const EventoRec& ev, int intNumEvento);

}  // namespace eventi
