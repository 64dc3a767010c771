#include "families/dorvo/windows/FinestraDorvo.h"

#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"

void Riarma_PollDorvo()
{
    if (Selezione().intFamiglia == famDorvo && Setup().intTipoLinea == 0) Arma_PollStato();
}
