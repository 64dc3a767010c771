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

#include <QByteArray>

void Gestisci_ChiamataAllarme(const QByteArray& messaggio);
