#include "shell/Descrittore.h"

#include <map>

namespace {

std::map<int, DescrittoreFamiglia>& descrittori()
{
    static std::map<int, DescrittoreFamiglia> famiglie;
    return famiglie;
}

}  // namespace

void Registra_Famiglia(const DescrittoreFamiglia& d)
{
    descrittori()[d.famiglia] = d;
    Registra_ModelliFamiglia(d.famiglia, d.modelli);
}

const DescrittoreFamiglia& Descrittore_Famiglia(int famiglia)
{
    static const DescrittoreFamiglia nessuna;
    const auto it = descrittori().find(famiglia);
    return it == descrittori().end() ? nessuna : it->second;
}

// Declared with the archives' part (shell/Storici.h); a look-up of the registered descriptors, in index order.
const DescrittoreFamiglia& Famiglia_Tipo(const QString& tipo)
{
    if (!tipo.isEmpty())
        for (const auto& [famiglia, d] : descrittori())
            if (d.porta.famiglia == tipo) return d;
    return Descrittore_Famiglia(famNessuna);
}
