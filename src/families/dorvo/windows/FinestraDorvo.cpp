/*
 * Arms the status poll again, provided the installation is Dorvo and the line type is 0.
 */
#include "families/dorvo/windows/FinestraDorvo.h"

#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "registry/TrasferimentoFinestra.h"

void Riarma_PollDorvo(const ImpiantoScelto& impianto)
{
    if (impianto.intFamiglia == famDorvo && Setup().intTipoLinea == 0) Arma_PollStato(impianto.strCodiceImp);
}
