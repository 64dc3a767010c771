#pragma once
// The current selection: the installation chosen last. Set by the installation list, the new-installation
// wizard, the installations of a customer, the pending-visits list and the alarm list.

#include "common/Famiglia.h"
#include "common/ImpiantoScelto.h"

#include <QString>
#include <functional>
#include <optional>

// Read where an installation is chosen (the lists, the wizard, the alarm list) and where a window opens: a
// window works on the installation it was given then (Finestra::Impianto), a step on the one it took.
struct SelezioneCorrente : ImpiantoScelto {
    void reset() { *this = SelezioneCorrente(); }
};

SelezioneCorrente& Selezione();

// Makes an installation of the registry the current one: code (one to eight digits, kept with eight) also as
// the installation of the operations log, model and its family, customer name and ID, and the stored access
// code of the logged-in operator's grade read from the registry row. Refused (false, the selection left as
// it was) when the code is not an installation code or the model text is not a known model. The selection
// then holds that installation's object (the one a window, the session or a step holds, or a new one): what
// the installation selected before holds stays in its own object.
bool Seleziona_Impianto(const QString& codice, const QString& modello, const QString& nomeCliente,
                        const QString& idCliente);

// The stored access code a window read for its installation goes to the selection while the selection names
// that installation (the link logs in with the selection's); one chosen meanwhile keeps its own.
void Segui_CodiceAccesso(const ImpiantoScelto& impianto);
// The selection names no installation (its customer stays chosen, and its name too unless `nomeCliente`).
void Lascia_Impianto(bool nomeCliente);
// The same when the selection names installation `codice` (one that is gone); another chosen stays.
void Lascia_Impianto(const QString& codice);
// The customer's field `campo` of the selection is `valore` (a customer window naming its customer).
void Scegli_Cliente(QString ImpiantoScelto::*campo, const QString& valore);
// Installation `vecchio` now has the code of `impianto` (its log code and stored access code with it): the
// selection follows while it names that installation; one chosen meanwhile is another and stays.
void Rinomina_Selezione(const QString& vecchio, const ImpiantoScelto& impianto);

// A window waits behind the alarm archive on the installation of `comeEra` (the selection when the call's
// message came): the selection keeps that installation's object (common/StatoImpianto.h) with it, and the
// function returned puts that selection back when the window comes back; the window's data is in the
// installation's object, which choosing another installation there never touched. It does nothing once a later
// custody began.
std::function<void()> Custodisci_Selezione(const SelezioneCorrente& comeEra);

// The access code of an installation in clear, for the log-in password only; nothing when no code can be had
// (none stored, or it cannot be decrypted). The code was read from the column of the operator's grade.
std::optional<QString> CodiceAccesso_Di(const ImpiantoScelto& impianto);
// The same for the selection.
std::optional<QString> CodiceAccesso_Selezione();
