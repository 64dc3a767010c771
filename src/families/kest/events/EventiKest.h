#pragma once
// The rows of the event list of a `Kest` installation: date, time, event number, zone and the event text
// made from the event's flags.

#include <QString>

struct EventoRec;

namespace eventi {

// Date, time, `NumEvento`, `Zona` and the event text, joined by tabs.
QString GetRecordEventi(const EventoRec& ev);

}  // namespace eventi
