/*
 * Builds the grid row of one Kest event: date, time, event number and zone, then a text put
 * together from the event's flags, all joined with tabs by Riga_Griglia.
 */
#include "events/EventiKest.h"

#include "alarms/Testi.h"
#include "common/LogErrore.h"
#include "events/EventoRec.h"
#include "shell/Vocabolario.h"

namespace eventi {

QString GetRecordEventi(const EventoRec& ev)
{
    const auto testo = [](const Numero& n) { return n ? QString::number(*n) : QString(); };
    QString evento;
    if (ev.inManomiss) evento = decod::T(480);
    if (ev.evAttivazione) evento = decod::T(118) + QLatin1Char('-');
    // A tipo of 0 to 4 picks entries 481 to 485; another value adds nothing.
    if (ev.evModem && ev.tipo && *ev.tipo >= 0 && *ev.tipo <= 4) evento += decod::T(481 + int(*ev.tipo));
    if (ev.inAllarme) {
        if (!ev.tipo) {
            Scrivi_LogErrore(QStringLiteral("FrmEventi.GetRecordEventi"), 94,
                             QStringLiteral("A zone alarm event without the zone's input type"));
            return {};
        }
        evento += Testo_ZonaKest(qint16(*ev.tipo));
    }
    return Riga_Griglia(Data_Evento(ev), Ora_Evento(ev), testo(ev.numEvento), testo(ev.zona), evento);
}

}  // namespace eventi
