#pragma once
// The communicator sections of the printed configuration reports, shared by the communicator windows of the
// families with a `Modem` row and a `NumTel` table. Each reads installation `codice`, prints onto the open
// document in its 10-point font and never ends it; a failure is written to the error log ("Stampe.<name>")
// and stops that section only.

#include <QString>

namespace platform::printer { class PrintDocument; }

// Network, delay, pause, dialling mode, line check and (Kest) listening or (other families) answering.
void StampaModem(platform::printer::PrintDocument& doc, const QString& codice, int famiglia);
// Every number that is not "FF": the number, its transmission kind and the event classes it is called for.
void StampaTel(platform::printer::PrintDocument& doc, const QString& codice);
// Voice messages and answer check.
void StampaVocale(platform::printer::PrintDocument& doc, const QString& codice);
// Line test and periodic test call.
void StampaTest(platform::printer::PrintDocument& doc, const QString& codice);
