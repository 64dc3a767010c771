#pragma once
// The shared-state structs of every subsystem, put back to their start values in one call: tests run it
// before each case. Each subsystem registers the reset of its struct beside the struct's accessor:
//
//     const RegistraStato registraStato([] { Sessione().reset(); });
//
// Every layer may include this header.

class RegistraStato {
public:
    explicit RegistraStato(void (*azzera)());
};

// Every registered struct at its start values (the settings included: callers set what they need after).
// What belongs to an installation is no such struct: it is a part of the installation's own object
// (common/StatoImpianto.h), which neither this nor a selection resets.
void Azzera_Stati();
