#pragma once
// The wireless part of the codes and keys window and its stores (families/PartiAttivatori.h).

#include "families/PartiAttivatori.h"

const PartiAttivatori& Attivatori_Pask();
