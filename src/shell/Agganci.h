#pragma once
// What the shell's windows need of the layers above it, installed while those load: the operators' part in
// operators/AgganciShell.cpp (and the code dialog in FrmAcces.cpp), the registry's in registry/AgganciShell.cpp.
// Each is reached through its function below, which gives a safe value when it is not installed and says so
// in the error log: no code asked or accepted, no access code known, no installation selected.

#include "common/ImpiantoScelto.h"

#include <QString>
#include <functional>
#include <optional>

struct AgganciShell {
    // The operators.
    // The code dialog, opened by the window `chiamante`: what was typed, "" when it was left.
    std::function<QString(const QString& chiamante)> chiediCodice;
    std::function<int(const QString&)> verificaCodice;
    std::function<void()> preparaElencoInterventi;
    // The registry.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> decifraCodiceAccesso;
    std::function<QString()> codiceImpiantoLog;
    // The selection, which a window takes as its installation when it is made.
    std::function<ImpiantoScelto()> impiantoSelezionato;
};
AgganciShell& Agganci_Shell();

QString Chiedi_CodiceOperatore(const QString& chiamante);
// A typed code becomes the one of the log-in ("" too). A code that is not empty is checked: 0 no operator has
// it (or the check failed), 1 the operator is disabled or has level 0, 2 accepted (the operator is then the
// one of Operatore_Attivo, shell/Livelli.h). An empty code gives 0.
int Verifica_CodiceOperatore(const QString& codice);
// The per-operator list is told to show the pending visits, before the maintenance reminder opens it. False
// when nobody installed it.
bool Prepara_ElencoInterventi();
// The access code behind a stored form (registry/CodiciAccesso.h, Decifra_CodiceAccesso): nothing when it is
// unknown.
std::optional<QString> Decifra_CodiceChiamata(const QString& memorizzato, const QString& codice, const QString& colonna);
// The selection's installation of the operations log ("" when none).
QString Codice_ImpiantoLog();
// The installation a window is made for: the selection then (none installed: no installation). Only the
// window frame's constructor asks it.
ImpiantoScelto Impianto_Apertura();

// The log-out: what a layer above resets of its own (the typed code, the installer grade, a new-installation
// wizard under way), registered when its folder loads; Esegui_Uscita runs them all.
void Registra_Uscita(std::function<void()> azzera);
void Esegui_Uscita();
