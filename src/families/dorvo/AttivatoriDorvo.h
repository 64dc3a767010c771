#pragma once
// The Dorvo part of the codes and keys window and its stores (families/PartiAttivatori.h).

#include "families/PartiAttivatori.h"

const PartiAttivatori& Attivatori_Dorvo();
