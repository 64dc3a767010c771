#pragma once
// The Lirnu and Tuvio part of the codes and keys window and its stores (shell/PartiAttivatori.h).

#include "shell/PartiAttivatori.h"

const PartiAttivatori& Attivatori_Lirnu();

class PannelloAttivatori;
class QWidget;
// The keys page: a key's name (`nome` characters) and its sector boxes (`settori`), with the keys-enable
// switch where `abilitaChiavi`; the readers page of the Tuvio: a reader's name, sectors and state
// (AttivatoriLirnuPannelli.cpp).
PannelloAttivatori* Pannello_ChiaviLirnu(QWidget* pagina, int settori, int nome, bool abilitaChiavi);
PannelloAttivatori* Pannello_LettoriLirnu(QWidget* pagina, int nome);
