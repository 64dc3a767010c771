#pragma once
// The whole-panel sequences of a Dorvo panel ("Dorvmini", "Dorvmaxim"): sectors, communicator, telephone
// numbers, the central unit, the bus nodes with their per-zone report codes, keypads, inserters,
// partialisers, times and AND groups, uploaded into the installation database or built from it and
// downloaded, in this order, on the shared runner (link/Corsa.h). True when a step failed.

#include "shell/Descrittore.h"

// Seconds the whole upload waits: after each of its steps, between the central unit's requests, between a bus
// node's requests and after them, after each keypad, after each line of inserters or partialisers.
inline constexpr double kPausaPassoDorvo = 2, kPausaCentraleDorvo = 1, kPausaNodoDorvo = 2, kPausaTastieraDorvo = 1,
                        kPausaLineaDorvo = 1;
[[nodiscard]] bool Proc_CaricaTotDorvo(const PresentazioneSequenza& p, const ContestoCodec& contesto);
[[nodiscard]] bool Proc_ScaricaTotDorvo(const PresentazioneSequenza& p, const ContestoCodec& contesto);
