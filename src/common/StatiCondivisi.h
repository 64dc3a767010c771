#pragma once
// The shared-state structs of every subsystem, put back to their start values in one call: tests run it
// before each case. Each subsystem registers the reset of its struct beside the struct's accessor:
//
//     const RegistraStato registraStato([] { Sessione().reset(); });
//
// Every layer may include this header.

#include <functional>

class RegistraStato {
public:
    explicit RegistraStato(void (*azzera)());
};

// Every registered struct at its start values (the settings included: callers set what they need after),
// those of the installation too.
void Azzera_Stati();

// A struct that still holds what belongs to the selected installation registers its reset here instead, with
// its accessor: the resets run whenever another installation becomes the selection, so nothing of the previous
// one is read as this one's, and the accessor lets what it holds be kept aside whole and put back
// (Fotografa_StatiImpianto). What belongs to an installation is a part of its own object instead
// (common/StatoImpianto.h), which a selection never resets.
class RegistraStatoImpianto {
public:
    template <class T>
    RegistraStatoImpianto(void (*azzera)(), T& (*stato)())
        : RegistraStatoImpianto(azzera, std::function<std::function<void()>()>([stato] {
              return std::function<void()>([stato, copia = stato()] { stato() = copia; });
          }))
    {
    }

private:
    RegistraStatoImpianto(void (*azzera)(), std::function<std::function<void()>()> fotografa);
};
void Azzera_StatiImpianto();
// What belongs to the selected installation now, kept aside: the function returned puts all of it back as it
// was (a window that waited behind the alarm archive while another installation was chosen there).
std::function<void()> Fotografa_StatiImpianto();
