// The registry's part of the shell's hooks, installed while the registry loads.
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Agganci.h"

namespace {

const bool gAgganciShellRegistro = [] {
    AgganciShell& a = Agganci_Shell();
    a.decifraCodiceAccesso = Decifra_CodiceAccesso;
    a.codiceImpiantoLog = [] { return Selezione().strCodiceImpLog; };
    a.impiantoSelezionato = [] { return ImpiantoScelto(Selezione()); };
    // A log-out ends a new-installation wizard under way.
    Registra_Uscita(NuovoImpianto_Azzera);
    return true;
}();

}  // namespace
