#pragma once
// The family of the selection: its descriptor and its model's codes and keys part. The descriptor sits in the
// shell, below the selection it is asked for; these two read the selection here, above it.

#include "registry/Selezione.h"
#include "shell/Descrittore.h"

// The same for an installation a window or a step took.
inline const DescrittoreFamiglia& Famiglia_Di(const ImpiantoScelto& impianto)
{
    return Descrittore_Famiglia(impianto.intFamiglia);
}
inline const AttivatoriModello& Attivatori_Impianto(const ImpiantoScelto& impianto)
{
    return Attivatori_Di(impianto.intFamiglia, impianto.strTipoCentrale);
}

inline const DescrittoreFamiglia& Famiglia_Corrente() { return Descrittore_Famiglia(Selezione().intFamiglia); }

inline const AttivatoriModello& Attivatori_Selezione()
{
    return Attivatori_Di(Selezione().intFamiglia, Selezione().strTipoCentrale);
}
