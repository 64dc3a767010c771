/*
 * Keeps one table from family index to model texts, filled by registration and searched in
 * ascending index order, so a text registered under two families resolves to the lower index.
 */
#include "common/Famiglia.h"

#include <map>

namespace {
std::map<int, QStringList>& modelliFamiglie()
{
    static std::map<int, QStringList> modelli;
    return modelli;
}
}  // namespace

void Registra_ModelliFamiglia(int famiglia, const QStringList& modelli) { modelliFamiglie()[famiglia] = modelli; }

int Famiglia_Modello(const QString& modello)
{
    for (const auto& [famiglia, modelli] : modelliFamiglie())
        if (modelli.contains(modello)) return famiglia;
    return famNessuna;
}

QStringList Modelli_Famiglie()
{
    QStringList tutti;
    for (const auto& [famiglia, modelli] : modelliFamiglie()) tutti << modelli;
    return tutti;
}
