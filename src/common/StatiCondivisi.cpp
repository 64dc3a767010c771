/*
 * Collects reset functions in a list built at first use, so registrations during static
 * initialisation find it ready.
 */
#include "common/StatiCondivisi.h"

#include <vector>

namespace {
std::vector<void (*)()>& Registrati()
{
    static std::vector<void (*)()> r;
    return r;
}
}  // namespace

RegistraStato::RegistraStato(void (*azzera)()) { Registrati().push_back(azzera); }
void Azzera_Stati()
{
    for (auto azzera : Registrati()) azzera();
}
