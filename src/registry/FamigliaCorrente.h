#pragma once
// The family of the selection: its descriptor and its model's codes and keys part. The descriptor sits in the
// shell, below the selection it is asked for; these two read the selection here, above it.

#include "registry/Selezione.h"
#include "shell/Descrittore.h"

inline const DescrittoreFamiglia& Famiglia_Corrente() { return Descrittore_Famiglia(Selezione().intFamiglia); }

inline const AttivatoriModello& Attivatori_Selezione()
{
    return Attivatori_Di(Selezione().intFamiglia, Selezione().strTipoCentrale);
}
