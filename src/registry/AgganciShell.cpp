// The registry's part of the shell's hooks, installed while the registry loads.
#include "registry/StatoRegistro.h"
#include "shell/Agganci.h"

namespace {

const bool gAgganciShellRegistro = [] {
    // A log-out ends a new-installation wizard under way.
    Registra_Uscita(NuovoImpianto_Azzera);
    return true;
}();

}  // namespace
