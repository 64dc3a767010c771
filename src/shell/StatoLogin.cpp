/*
 * Keeps one log-in record, changed by the transitions below and read through a const reference. A
 * transition leaves the fields it does not write as they were.
 */
#include "shell/StatoLogin.h"

#include "common/StatiCondivisi.h"

namespace {
LoginStato& statoLogin()
{
    static LoginStato login;
    return login;
}
const RegistraStato registraLogin(Login_Avvio);
}  // namespace

const LoginStato& Login() { return statoLogin(); }

void Login_Avvio() { statoLogin() = LoginStato(); }

void Login_Richiesto()
{
    LoginStato& s = statoLogin();
    s.booLogout = false;
    s.booOperatoreAttivo = false;
    s.booRichiediLogin = true;
}

void Login_CodiceChiesto() { statoLogin().booRichiediLogin = false; }

// The count starts at 1, so five wrong codes bring it to 6; no limit is applied here.
void Login_TentativoFallito() { ++statoLogin().intTentativi; }

void Login_Sbloccato() { statoLogin().intTentativi = 1; }

void Login_OperatoreDisabilitato()
{
    LoginStato& s = statoLogin();
    s.intOperAbilitato = 0;
    s.booRichiediLogin = false;
}

// booRichiediLogin is not touched here: Login_CodiceChiesto is what clears it.
void Login_Accettato()
{
    LoginStato& s = statoLogin();
    s.intOperAbilitato = 1;
    s.booOperatoreAttivo = true;
    s.intTentativi = 1;
}

void Login_Uscito()
{
    LoginStato& s = statoLogin();
    s.booLogout = true;
    s.booOperatoreAttivo = false;
    s.booRichiediLogin = true;
    s.intTentativi = 1;
}

std::function<void()>& Aggancio_DopoAccesso()
{
    static std::function<void()> aggancio;
    return aggancio;
}
