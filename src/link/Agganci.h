#pragma once
// What the link asks of the layers above it: the access codes of an installation, whether the 3D viewer is
// there. It asks nothing of the selection: a session works on the installation it was opened for
// (SessioneLinea::impianto). Each layer installs its part while it loads: the
// shell in shell/AgganciLinea.cpp, the registry in registry/AgganciLinea.cpp. The link calls them through the
// functions of namespace `linea` below: a part nobody installed answers the empty value (no selection, no
// code), and the steps that would be lost are written to the error log. What the link tells, and what the
// screen does about it, is link/Notizie.h.

#include <QString>
#include <functional>
#include <optional>

struct AgganciLinea {
    // Shell: the 3D viewer's program file is there.
    std::function<bool()> visore3DPresente;

    // Registry: the access codes.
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
std::optional<QString> Leggi_CodiceAccesso(const QString& codice);
std::optional<QString> Decifra_CodiceAccesso(const QString& memorizzato, const QString& codice);
}  // namespace linea
