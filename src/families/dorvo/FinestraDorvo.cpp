/*
 * Starts the status poll again for a Dorvo selection on a direct line.
 */
#include "families/dorvo/FinestraDorvo.h"

#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Impostazioni.h"

void Riarma_PollDorvo()
{
    if (Selezione().intFamiglia == famDorvo && Setup().intTipoLinea == 0) Arma_PollStato();
}
