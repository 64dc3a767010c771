#pragma once
// The program's run: its single instance, its end, the exit command and the running processes. The start-up
// (app/Avvio.h) takes the lock and ends the run through these; the main window's exit and the link's watch of
// the viewer use them too.

#include <QString>
#include <QStringList>
#include <functional>

// The exit command: refused while a panel session is open; otherwise compacts the databases, logs the exit,
// closes the port and ends the program.
void Chiudi_Programma();
// The exit itself, without the refusal: also the end of a run the system ends (a log-out, a shutdown), which
// asks nothing (`senzaDomande`): what it would have asked is in the error log.
void Esci_Programma(bool senzaDomande = false);

// Ends the program at once: the event loops stop and main returns. Tests put a handler of their own.
void Termina_Programma();
bool Programma_Terminato();
std::function<void()>& Gestore_Termina();
// A new run is not ended: the start-up's first step (tests start several runs in one process).
void Azzera_Terminazione();

// Running processes whose executable file name, in upper case, contains `testo` (given in upper case); none
// for an empty text.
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
