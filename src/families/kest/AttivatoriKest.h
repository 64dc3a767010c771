#pragma once
// The Kest part of the codes and keys window and its stores (shell/PartiAttivatori.h).

#include "shell/PartiAttivatori.h"

const PartiAttivatori& Attivatori_Kest();

class PannelloAttivatori;
class QWidget;
// The keys page: a sector choice, the enable box and the name of a key (AttivatoriKestPannello.cpp).
PannelloAttivatori* Pannello_ChiaviKest(QWidget* pagina);
