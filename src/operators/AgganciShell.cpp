// The operators' part of the shell's hooks, installed while the operators load (the code dialog is
// FrmAcces's own).
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "shell/Agganci.h"
#include "shell/Livelli.h"

namespace {

const bool gAgganciShellOperatori = [] {
    Operatore_Attivo() = [] { return OperatoreAttivo{objParamOper().intLivello, objParamOper().strNome}; };
    AgganciShell& a = Agganci_Shell();
    a.verificaCodice = [](const QString& codice) {
        Operatori().strCodiceLogin = codice;
        return codice.isEmpty() ? 0 : AbilMain();
    };
    a.preparaElencoInterventi = [] { Operatori().strTipoElenco = QStringLiteral("4"); };
    Registra_Uscita([] {
        Operatori().strCodiceLogin.clear();
        Operatori().booInstallatore = true;
    });
    return true;
}();

}  // namespace
