#pragma once
// The whole-panel sequences of a Dorvo panel ("Dorvmini", "Dorvmaxim"): sectors, communicator, telephone
// numbers, the central unit, the bus nodes with their per-zone report codes, keypads, inserters,
// partialisers, times and AND groups, uploaded into the installation database or built from it and
// downloaded, in this order, on the shared runner (link/Corsa.h). True when a step failed.

#include "families/Descrittore.h"

[[nodiscard]] bool Proc_CaricaTotDorvo(const PresentazioneSequenza& p);
[[nodiscard]] bool Proc_ScaricaTotDorvo(const PresentazioneSequenza& p);
