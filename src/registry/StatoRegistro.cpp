#include "registry/StatoRegistro.h"

#include "common/StatiCondivisi.h"
#include "operators/ParamOper.h"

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
    case DirittoRegistro::SalvaImpianto: return (livello >= 1 && livello <= 3) || livello == 5;
    }
    return false;
}

bool Registro_Consente(DirittoRegistro diritto) { return Registro_Consente(diritto, objParamOper().intLivello); }

namespace {
NuovoImpiantoStato& statoNuovoImpianto()
{
    static NuovoImpiantoStato s;
    return s;
}
const RegistraStato registraStatoRegistro([] { Registro().reset(); });
const RegistraStato registraNuovoImpianto(NuovoImpianto_Azzera);
}  // namespace

const NuovoImpiantoStato& NuovoImpianto() { return statoNuovoImpianto(); }
void NuovoImpianto_Azzera() { statoNuovoImpianto() = NuovoImpiantoStato(); }
void NuovoImpianto_Inizia() { statoNuovoImpianto().booNuovoImp = true; }
void NuovoImpianto_Creato() { statoNuovoImpianto().booImpSalvato = false; }
void NuovoImpianto_Salvato() { statoNuovoImpianto().booImpSalvato = true; }
void NuovoImpianto_ClienteDaCreare() { statoNuovoImpianto().booClienteScelto = false; }
void NuovoImpianto_ClienteScelto() { statoNuovoImpianto().booClienteScelto = true; }
void NuovoImpianto_Annullato()
{
    statoNuovoImpianto().booNuovoImp = false;
    statoNuovoImpianto().booContinuaNuovoImp = false;
}
void NuovoImpianto_AnnullamentoVisto() { statoNuovoImpianto().booContinuaNuovoImp = true; }
void NuovoImpianto_Concluso() { statoNuovoImpianto().booNuovoImp = false; }
