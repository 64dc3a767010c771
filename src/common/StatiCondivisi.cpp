#include "common/StatiCondivisi.h"

#include <vector>

namespace {
std::vector<void (*)()>& Registrati()
{
    static std::vector<void (*)()> r;
    return r;
}
struct RegistratoImpianto {
    void (*azzera)();
    std::function<std::function<void()>()> fotografa;
};
std::vector<RegistratoImpianto>& Registrati_Impianto()
{
    static std::vector<RegistratoImpianto> r;
    return r;
}
}  // namespace

RegistraStato::RegistraStato(void (*azzera)()) { Registrati().push_back(azzera); }
RegistraStatoImpianto::RegistraStatoImpianto(void (*azzera)(), std::function<std::function<void()>()> fotografa)
{
    Registrati_Impianto().push_back({azzera, std::move(fotografa)});
}

void Azzera_Stati()
{
    for (auto azzera : Registrati()) azzera();
    Azzera_StatiImpianto();
}

void Azzera_StatiImpianto()
{
    for (const auto& s : Registrati_Impianto()) s.azzera();
}

std::function<void()> Fotografa_StatiImpianto()
{
    std::vector<std::function<void()>> rimetti;
    for (const auto& s : Registrati_Impianto()) rimetti.push_back(s.fotografa());
    return [rimetti = std::move(rimetti)] {
        for (const auto& r : rimetti) r();
    };
}
