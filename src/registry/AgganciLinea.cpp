// The registry's part of the link's hooks, installed while the registry loads.
#include "link/Agganci.h"

#include "operators/ParamOper.h"
#include "registry/CodiciAccesso.h"

namespace {

const bool gAgganciLineaRegistro = [] {
    AgganciLinea& a = Agganci_Linea();
    a.leggiCodiceAccesso = [](const QString& codice) { return Leggi_CodiceAccesso(codice, objParamOper().intLivello); };
    a.decifraCodiceAccesso = [](const QString& memorizzato, const QString& codice) {
        return Decifra_CodiceAccesso(memorizzato, codice, Colonna_CodiceAccesso(objParamOper().intLivello));
    };
    return true;
}();

}  // namespace
