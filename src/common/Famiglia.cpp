#include "common/Famiglia.h"

namespace {
struct VoceModello { const char* modello; int famiglia; };
// In the wizard's order.
constexpr VoceModello kModelli[] = {
    {"Kest", famKest},   {"Dorvmini", famDorvo}, {"Dorvmaxim", famDorvo}, {"Lirne", famLirnu}, {"Lirni", famLirnu},
    {"Lirna", famLirnu}, {"Tuvio", famLirnu},    {"Pask", famPask},       {"Pasq", famPasq},
};
}  // namespace

int Famiglia_Modello(const QString& modello)
{
    for (const VoceModello& v : kModelli)
        if (modello == QLatin1String(v.modello)) return v.famiglia;
    return famNessuna;
}

QStringList Modelli_Famiglie()
{
    QStringList modelli;
    for (const VoceModello& v : kModelli) modelli << QString::fromLatin1(v.modello);
    return modelli;
}
