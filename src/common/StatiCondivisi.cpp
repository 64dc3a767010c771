#include "common/StatiCondivisi.h"

#include <vector>

namespace {
std::vector<void (*)()>& Registrati()
{
    static std::vector<void (*)()> r;
    return r;
}
std::vector<void (*)()>& Registrati_Impianto()
{
    static std::vector<void (*)()> r;
    return r;
}
}  // namespace

RegistraStato::RegistraStato(void (*azzera)()) { Registrati().push_back(azzera); }
RegistraStatoImpianto::RegistraStatoImpianto(void (*azzera)()) { Registrati_Impianto().push_back(azzera); }

void Azzera_Stati()
{
    for (auto azzera : Registrati()) azzera();
    Azzera_StatiImpianto();
}

void Azzera_StatiImpianto()
{
    for (auto azzera : Registrati_Impianto()) azzera();
}
