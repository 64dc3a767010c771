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

template <typename F, typename... A>
void Esegui(const F& f, A&&... a)
{
    if (f) f(std::forward<A>(a)...);
}

template <typename F, typename... A>
void Esegui_Segnalato(const F& f, const char* nome, A&&... a)
{
    if (f)
        f(std::forward<A>(a)...);
    else
        Manca(nome);
}

const AgganciLinea& A() { return Agganci_Linea(); }

}  // namespace

namespace linea {
bool Visore3D_Presente() { return Chiama(A().visore3DPresente, false); }
ImpiantoSelezionato Selezione() { return Chiama_Segnalato(A().selezione, "selezione", ImpiantoSelezionato()); }
void Imposta_ClienteSelezione(const QString& idCliente) { Esegui(A().impostaClienteSelezione, idCliente); }
QString Impianto_Log() { return Chiama_Segnalato(A().impiantoLog, "impiantoLog", QString()); }
void Imposta_ImpiantoLog(const QString& codice) { Esegui_Segnalato(A().impostaImpiantoLog, "impostaImpiantoLog", codice); }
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
