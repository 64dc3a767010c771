#include "shell/Agganci.h"

#include "platform/db/Database.h"
#include "common/LogErrore.h"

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

QString Chiedi_CodiceOperatore(const QString& chiamante)
{
    const auto& f = Agganci_Shell().chiediCodice;
    return Installato(bool(f), "Agganci.Chiedi_CodiceOperatore") ? f(chiamante) : QString();
}

int Verifica_CodiceOperatore(const QString& codice)
{
    const auto& f = Agganci_Shell().verificaCodice;
    return Installato(bool(f), "Agganci.Verifica_CodiceOperatore") ? f(codice) : 0;
}

bool Prepara_ElencoInterventi()
{
    const auto& f = Agganci_Shell().preparaElencoInterventi;
    if (!Installato(bool(f), "Agganci.Prepara_ElencoInterventi")) return false;
    f();
    return true;
}

std::optional<QString> Decifra_CodiceChiamata(const QString& memorizzato, const QString& codice, const QString& colonna)
{
    const auto& f = Agganci_Shell().decifraCodiceAccesso;
    if (!Installato(bool(f), "Agganci.Decifra_CodiceChiamata")) return std::nullopt;
    return f(memorizzato, codice, colonna);
}

QString Codice_ImpiantoLog()
{
    const auto& f = Agganci_Shell().codiceImpiantoLog;
    return Installato(bool(f), "Agganci.Codice_ImpiantoLog") ? f() : QString();
}

ImpiantoScelto Impianto_Apertura()
{
    // A shell without the registry above it (its own tests) has no selection to give: not a fault.
    const auto& f = Agganci_Shell().impiantoSelezionato;
    return f ? f() : ImpiantoScelto();
}

void Registra_Uscita(std::function<void()> azzera) { uscite().push_back(std::move(azzera)); }

void Esegui_Uscita()
{
    for (const auto& azzera : uscite()) azzera();
}
