#pragma once
// The whole-panel sequences of a Kest panel: the central unit (the installer's block), the communicator and
// the telephone numbers, on the shared runner (link/Corsa.h). True when a step failed.

#include "shell/Descrittore.h"

// Seconds the whole upload waits after each of its blocks.
inline constexpr double kPausaCaricoKest = 2;

[[nodiscard]] bool Proc_CaricaTotKest(const PresentazioneSequenza& p, const ContestoCodec& contesto);
[[nodiscard]] bool Proc_ScaricaTotKest(const PresentazioneSequenza& p, const ContestoCodec& contesto);
