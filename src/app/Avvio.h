#pragma once
// Start-up of the workstation: it wires the subsystems and shows the first windows.

#include "shell/Programma.h"

#include <functional>

// Brings the workstation from nothing to the main window waiting for an operator code. Returns with the
// program still to run (the caller enters the event loop) unless Programma_Terminato(): the language chooser
// or the first operator's dialog was left, or another copy of the program runs. The check of the stored access
// codes may still run then: its answer (a notice, the conversion of older forms) comes from the event loop
// after the main window's first paint.
void Main();

// What Main runs as soon as it holds the single-instance lock, before any database opens: the app installs
// the mending of a restore or a guard copy cut short (the archive's work), which a copy refused by the lock
// must never run since the work may be the running copy's.
std::function<void()>& Ripara_Interrotti();
