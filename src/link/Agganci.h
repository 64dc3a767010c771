#pragma once
// What the link asks of the layers above it: the selected installation, the installation of the operations
// log, the access codes, whether the 3D viewer is there. Each layer installs its part while it loads: the
// shell in shell/AgganciLinea.cpp, the registry in registry/AgganciLinea.cpp. The link calls them through the
// functions of namespace `linea` below: a part nobody installed answers the empty value (no selection, no
// code), and the steps that would be lost are written to the error log. What the link tells, and what the
// screen does about it, is link/Notizie.h.

#include <QString>
#include <functional>
#include <optional>

// The installation the windows work on, as the link reads it.
struct ImpiantoSelezionato {
    QString codice;     // eight digits, or empty
    QString modello;    // model text as stored
    int famiglia = 0;   // family index (0 before any selection)
    QString idCliente;
};

struct AgganciLinea {
    // Shell: the 3D viewer's program file is there.
    std::function<bool()> visore3DPresente;

    // Registry: the selection and the access codes.
    std::function<ImpiantoSelezionato()> selezione;
    std::function<void(const QString& idCliente)> impostaClienteSelezione;
    std::function<QString()> impiantoLog;                      // installation of the operations log
    std::function<void(const QString& codice)> impostaImpiantoLog;
    // The stored (encrypted) access code of installation `codice` for the operator's grade; none when
    // there is no such row.
    std::function<std::optional<QString>(const QString& codice)> leggiCodiceAccesso;
    // A stored access code in clear for the operator's grade; none when it cannot be decrypted.
    std::function<std::optional<QString>(const QString& memorizzato, const QString& codice)> decifraCodiceAccesso;
};

AgganciLinea& Agganci_Linea();

// The link's calls through the hooks, with their safe defaults.
namespace linea {
bool Visore3D_Presente();
ImpiantoSelezionato Selezione();
void Imposta_ClienteSelezione(const QString& idCliente);
QString Impianto_Log();
void Imposta_ImpiantoLog(const QString& codice);
std::optional<QString> Leggi_CodiceAccesso(const QString& codice);
std::optional<QString> Decifra_CodiceAccesso(const QString& memorizzato, const QString& codice);
}  // namespace linea
