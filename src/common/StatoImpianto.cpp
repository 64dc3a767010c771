#include "common/StatoImpianto.h"

#include "common/StatiCondivisi.h"

#include <map>

namespace {
// The living objects by code; an entry whose object is gone is made again when next asked for.
std::map<QString, std::weak_ptr<StatoImpianto>>& Viventi()
{
    static std::map<QString, std::weak_ptr<StatoImpianto>> v;
    return v;
}
}  // namespace

std::shared_ptr<StatoImpianto> Stato_Impianto(const QString& codice)
{
    if (codice.isEmpty()) return std::make_shared<StatoImpianto>(QString());
    auto& v = Viventi();
    for (auto i = v.begin(); i != v.end();) i = i->second.expired() ? v.erase(i) : std::next(i);
    if (auto vivo = v[codice].lock()) return vivo;
    auto nuovo = std::make_shared<StatoImpianto>(codice);
    v[codice] = nuovo;
    return nuovo;
}

void Rinomina_StatoImpianto(const QString& vecchio, const QString& nuovo)
{
    auto& v = Viventi();
    const auto i = v.find(vecchio);
    if (i == v.end()) return;
    const auto vivo = i->second.lock();
    v.erase(i);
    if (!vivo) return;
    vivo->codice_ = nuovo;
    v[nuovo] = vivo;
}

namespace {
StatoImpianto& (*statoSelezione)() = nullptr;
}  // namespace

StatoImpianto& Stato_Selezione()
{
    if (statoSelezione) return statoSelezione();
    static StatoImpianto nessuno{QString()};
    return nessuno;
}

void Installa_StatoSelezione(StatoImpianto& (*stato)()) { statoSelezione = stato; }

namespace {
// A test starts with no installation's object to be found again: whatever a case before still holds stays its.
const RegistraStato registraViventi([] { Viventi().clear(); });
}  // namespace
