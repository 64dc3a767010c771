#include "registry/StatoRegistro.h"

#include "operators/ParamOper.h"
#include "shell/StatiCondivisi.h"

RegistroStato& Registro()
{
    static RegistroStato s;
    return s;
}

bool Registro_Consente(DirittoRegistro diritto, int livello)
{
    switch (diritto) {
    case DirittoRegistro::NuovoImpianto: return livello >= 1 && livello <= 3;
    case DirittoRegistro::EliminaCliente: return livello >= 1 && livello <= 2;
    }
    return false;
}

bool Registro_Consente(DirittoRegistro diritto) { return Registro_Consente(diritto, objParamOper().intLivello); }

namespace {
const RegistraStato registraStato([] { Registro().reset(); });
}  // namespace
