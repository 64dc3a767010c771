#pragma once
// The armed-sector poll of a call: the connected panel's armed state, which gates the downloads.

// "UP_STATO_SETTORI" of the session's installation; sets StatoCodec().booImpInserito from the 32-bit mask,
// or from the family's own reading of the reply where its link rules have one (`statoSettori`). False
// (armed state cleared) without a session of the selected installation, without an answer (text 162 shown)
// or on a refusal or a short reply (text 218 and the step shown).
bool UpSettoriAttivi();
