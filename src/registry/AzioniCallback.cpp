#include "registry/AzioniCallback.h"

#include "common/StatiCondivisi.h"

AzioniCallback& Azioni_Callback()
{
    static AzioniCallback a;
    return a;
}

namespace {
const RegistraStato registraAzioni([] { Azioni_Callback().reset(); });
}  // namespace
