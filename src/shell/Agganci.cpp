#include "shell/Agganci.h"

#include "platform/db/Database.h"
#include "shell/LogErrore.h"

#include <vector>

namespace {
// A hook left empty: the wiring of the program is wrong, which the log must show.
bool Installato(bool presente, const char* procedura)
{
    if (!presente)
        Scrivi_LogErrore(QLatin1String(procedura), platform::db::errors::kFailure,
                         QStringLiteral("not installed by the layer above the shell"));
    return presente;
}

std::vector<std::function<void()>>& uscite()
{
    static std::vector<std::function<void()>> u;
    return u;
}
}  // namespace

AgganciShell& Agganci_Shell()
{
    static AgganciShell a;
    return a;
}

QString Chiedi_CodiceOperatore()
{
    const auto& f = Agganci_Shell().chiediCodice;
    return Installato(bool(f), "Kest.Chiedi_CodiceOperatore") ? f() : QString();
}

int Verifica_CodiceOperatore(const QString& codice)
{
    const auto& f = Agganci_Shell().verificaCodice;
    return Installato(bool(f), "Kest.Verifica_CodiceOperatore") ? f(codice) : 0;
}

bool Prepara_ElencoInterventi()
{
    const auto& f = Agganci_Shell().preparaElencoInterventi;
    if (!Installato(bool(f), "Kest.Prepara_ElencoInterventi")) return false;
    f();
    return true;
}

void Registra_Uscita(std::function<void()> azzera) { uscite().push_back(std::move(azzera)); }

void Esegui_Uscita()
{
    for (const auto& azzera : uscite()) azzera();
}
