#include "link/RegoleLinea.h"

#include <map>

namespace {

// Filled by static objects of the family folders before main() runs; read only afterwards.
std::map<int, RegoleLinea>& Tabella()
{
    static std::map<int, RegoleLinea> tabella;
    return tabella;
}

}  // namespace

void Registra_RegoleLinea(const RegoleLinea& regole) { Tabella()[regole.famiglia] = regole; }

const RegoleLinea& Regole_Linea(int famiglia)
{
    static const RegoleLinea vuote;
    const auto it = Tabella().find(famiglia);
    return it == Tabella().end() ? vuote : it->second;
}

const RegoleLinea& Regole_Chiamata(const QString& famigliaChiamata)
{
    static const RegoleLinea vuote;
    if (famigliaChiamata.isEmpty()) return vuote;
    for (const auto& [indice, regole] : Tabella())
        if (regole.famigliaChiamata == famigliaChiamata) return regole;
    return vuote;
}

std::vector<const RegoleLinea*> Regole_Registrate()
{
    std::vector<const RegoleLinea*> tutte;
    for (const auto& [indice, regole] : Tabella()) tutte.push_back(&regole);
    return tutte;
}
