#pragma once
// The armed-sector poll of a call: the connected panel's armed state, which gates the downloads.

#include "common/ImpiantoScelto.h"

// "UP_STATO_SETTORI" of `impianto`, the installation a call or a step started for; sets
// StatoCodec().booImpInserito from the 32-bit mask, or from the reading of its family's link rules where they
// have one (`statoSettori`, which stores the reply for that installation). False (armed state cleared) without
// a session of that installation, without an answer (text 162 shown) or on a refusal or a short reply (text 218
// and the step shown).
bool UpSettoriAttivi(const ImpiantoScelto& impianto);
