#pragma once
// The whole-panel sequences of a Kest panel: the central unit (the installer's block), the communicator and
// the telephone numbers, on the shared runner (link/Corsa.h). True when a step failed.

#include "families/Descrittore.h"

[[nodiscard]] bool Proc_CaricaTotKest(const PresentazioneSequenza& p);
[[nodiscard]] bool Proc_ScaricaTotKest(const PresentazioneSequenza& p);
