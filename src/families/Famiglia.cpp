/*
 * Turns a model text into a family index and keeps the descriptors registered under those indexes.
 */
#include "families/Famiglia.h"

#include "families/Descrittore.h"

#include <map>

int Famiglia_Modello(const QString& modello)
{
    struct Voce { const char* modello; int famiglia; };
    static constexpr Voce tabella[] = {
        {"Kest", famKest},  {"Dorvmini", famDorvo}, {"Dorvmaxim", famDorvo}, {"Lirna", famLirnu}, {"Lirne", famLirnu},
        {"Lirni", famLirnu}, {"Tuvio", famLirnu},   {"Pask", famPask},       {"Pasq", famPasq},
    };
    // The match is exact and case-sensitive: "Tuvio" gives famLirnu (2), "tuvio" gives famNessuna.
    for (const Voce& v : tabella)
        if (modello == QLatin1String(v.modello)) return v.famiglia;
    return famNessuna;
}

namespace {

std::map<int, DescrittoreFamiglia>& registro()
{
    // Built on first use, so registrations made during static initialisation find it ready.
    static std::map<int, DescrittoreFamiglia> famiglie;
    return famiglie;
}

}  // namespace

void Registra_Famiglia(const DescrittoreFamiglia& d) { registro()[d.famiglia] = d; }

const DescrittoreFamiglia& Descrittore_Famiglia(int famiglia)
{
    static const DescrittoreFamiglia nessuna;
    // A lookup with find adds no entry for an unknown index.
    const auto it = registro().find(famiglia);
    return it == registro().end() ? nessuna : it->second;
}
