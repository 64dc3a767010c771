#include "link/Agganci.h"

#include "common/LogErrore.h"

AgganciLinea& Agganci_Linea()
{
    static AgganciLinea agganci;
    return agganci;
}

namespace {

// A hook nobody installed: its step is lost, which the error log says where the operator would miss it.
void Manca(const char* aggancio)
{
    Scrivi_LogErrore(QStringLiteral("Linea.Agganci"), 0,
                     QStringLiteral("No layer installed the link's hook %1").arg(QLatin1String(aggancio)));
}

template <typename R, typename F, typename... A>
R Chiama(const F& f, R predefinito, A&&... a)
{
    return f ? f(std::forward<A>(a)...) : predefinito;
}

template <typename R, typename F, typename... A>
R Chiama_Segnalato(const F& f, const char* nome, R predefinito, A&&... a)
{
    if (f) return f(std::forward<A>(a)...);
    Manca(nome);
    return predefinito;
}

const AgganciLinea& A() { return Agganci_Linea(); }

}  // namespace

namespace linea {
bool Visore3D_Presente() { return Chiama(A().visore3DPresente, false); }
std::optional<QString> Leggi_CodiceAccesso(const QString& codice)
{
    return Chiama_Segnalato(A().leggiCodiceAccesso, "leggiCodiceAccesso", std::optional<QString>(), codice);
}
std::optional<QString> Decifra_CodiceAccesso(const QString& memorizzato, const QString& codice)
{
    return Chiama_Segnalato(A().decifraCodiceAccesso, "decifraCodiceAccesso", std::optional<QString>(), memorizzato,
                            codice);
}
}  // namespace linea
