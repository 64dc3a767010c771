#pragma once
// The alarm messages a panel sends in its calls, from their arrival to what the link tells of them.
//
// A message is taken as it arrives: the installation and family of its call (the session's at that moment),
// the registry's check of that installation and its customer, its family's decoding and the store of its
// alarms, all without waiting, so that what the panel saw acknowledged is committed before anything waits.
// Then, in its turn, what follows the store: the call's acceptance or refusal, the family's step (the Kest
// status upload, whose fresh status the rows then take), the message's own steps (pauses, notices, windows),
// the operations-log entry and the last-call stamp. Each step takes the message's own installation, never the
// session's, which may have ended meanwhile. A message that comes while one is in hand is taken at once and
// handled after it; the link tells what they brought once for them all (NotizieLinea::allarmiMemorizzati).
//
// The arrival and the handling are two steps, so that the dispatcher answers the panel from what the arrival
// returns before anything waits: a refused message is not acknowledged, and the panel sends it again.

#include <QByteArray>

// What became of an alarm message as it arrived.
enum class [[nodiscard]] ArrivoAllarme {
    Accolto,    // checked and stored (or refused as a call): its frame is acknowledged, and it is handled
    Rifiutato,  // the registry could not be read or the archive could not store it: nothing of it is kept,
                // nothing of it is handled, and the panel must send it again
};

// An alarm message as it arrives: the registry's check, the decoding and the store. Nothing waits. An
// accepted message joins the messages in hand. `alternativa`: the frames read as one message otherwise (a head
// the frame layer dropped as begun again, and the rest), taken should it alone hold whole records; `preso`
// receives the message taken.
ArrivoAllarme Accogli_ChiamataAllarme(const QByteArray& messaggio, const QByteArray& alternativa = {},
                                      QByteArray* preso = nullptr);
// Handles the messages in hand, in the order they came, unless a handling already runs (the messages that
// come during its waits join it). The steps wait and serve the line.
void Tratta_ChiamateAllarme();
// Both steps, for a caller that does not answer the panel.
void Gestisci_ChiamataAllarme(const QByteArray& messaggio);
