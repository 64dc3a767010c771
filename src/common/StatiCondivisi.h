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

// Every registered struct at its start values (the settings included: callers set what they need after),
// those of the installation too.
void Azzera_Stati();

// A struct that holds what belongs to the selected installation registers its reset here instead: the list
// runs whenever another installation becomes the selection, so nothing of the previous one is read as this
// one's.
class RegistraStatoImpianto {
public:
    explicit RegistraStatoImpianto(void (*azzera)());
};
void Azzera_StatiImpianto();
