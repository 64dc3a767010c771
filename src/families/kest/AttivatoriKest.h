#pragma once
// The Kest part of the codes and keys window and its stores (shell/PartiAttivatori.h).

#include "shell/PartiAttivatori.h"

const PartiAttivatori& Attivatori_Kest();
