#pragma once
// The whole-panel sequences of a Lirnu or Tuvio panel: zones of the central unit and of every board present
// (with their descriptions on a Tuvio), outputs, the six telephone numbers, communicator, inserters, buzzer
// and times, on the shared runner (link/Corsa.h). True when a step failed.

#include "families/Descrittore.h"

bool Proc_CaricaTotLirnu(const PresentazioneSequenza& p);
bool Proc_ScaricaTotLirnu(const PresentazioneSequenza& p);
