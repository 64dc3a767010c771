// The operators' part of the link's hooks, installed while the operators load.
#include "link/Agganci.h"

#include "operators/ParamOper.h"
#include "shell/StatoLogin.h"

namespace {

const bool gAgganciLineaOperatori = [] {
    AgganciLinea& a = Agganci_Linea();
    a.livelloOperatore = [] { return int(objParamOper().intLivello); };
    a.operatoreInServizio = [] {
        const LoginStato& login = Login();
        return login.booOperatoreAttivo && !login.booLogout && !login.booRichiediLogin;
    };
    return true;
}();

}  // namespace
