#pragma once
// The wireless part of the codes and keys window and its stores (shell/PartiAttivatori.h).

#include "shell/PartiAttivatori.h"

const PartiAttivatori& Attivatori_Pask();

class PannelloAttivatori;
class QWidget;
// The users page over the store `utenti`: a user's enable box, name and areas (AttivatoriPaskPannello.cpp).
PannelloAttivatori* Pannello_UtentiPask(QWidget* pagina, const UtentiAttivatori& utenti);
