#pragma once
// The Dorvo part of the codes and keys window and its stores (shell/PartiAttivatori.h).

#include "shell/PartiAttivatori.h"

const PartiAttivatori& Attivatori_Dorvo();

class PannelloAttivatori;
class QWidget;
// The keys page: the whole key record, with `unita` reader units shown (AttivatoriDorvoPannello.cpp).
PannelloAttivatori* Pannello_ChiaviDorvo(QWidget* pagina, int unita);
