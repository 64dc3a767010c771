#pragma once
// Start-up and shut-down of the workstation.

#include <QString>
#include <QStringList>
#include <functional>

// Brings the workstation from nothing to the main window waiting for an operator code. Returns with the
// program still to run (the caller enters the event loop) unless Programma_Terminato(): the language chooser
// or the first operator's dialog was left, or another copy of the program runs.
void Main();

// What Main runs as soon as it holds the single-instance lock, before any database opens: the app installs
// the mending of a restore or a guard copy cut short (the archive's work), which a copy refused by the lock
// must never run since the work may be the running copy's.
std::function<void()>& Ripara_Interrotti();

// The exit command: refused while a panel session is open; otherwise compacts the databases, logs the exit,
// closes the port and ends the program.
void Chiudi_Programma();

// Ends the program at once: the event loops stop and main returns. Tests put a handler of their own.
void Termina_Programma();
bool Programma_Terminato();
std::function<void()>& Gestore_Termina();

// Running processes whose executable file name, in upper case, contains `testo` (given in upper case).
int Conta_Processi(const QString& testo);
// The executable names of the running processes (tests replace it).
std::function<QStringList()>& Elenco_Processi();

// Only one copy runs on a program folder: a lock in it, taken before anything is read or written. Tests
// release it.
enum class BloccoIstanza {
    Preso,          // this copy runs
    AltraCopia,     // another running copy holds it
    NonScrivibile,  // the program folder cannot be written: no lock can be made there
};
BloccoIstanza Blocca_Istanza();
void Rilascia_Istanza();
