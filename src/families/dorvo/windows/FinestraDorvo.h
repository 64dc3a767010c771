#pragma once
// The frame of the full-size Dorvo windows (bus overview, live status, central unit, time programmer,
// communicator) is the shared full-size frame; what the family adds is the status poll around a transfer.

#include "common/ImpiantoScelto.h"
#include "programming/FinestraIntera.h"

using FinestraDorvo = FinestraIntera;

// The status poll stops around a transfer of a Dorvo window and is armed again afterwards on the direct line,
// session or not, for a window of a Dorvo installation (`impianto`, the window's).
void Riarma_PollDorvo(const ImpiantoScelto& impianto);
