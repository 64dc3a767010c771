#pragma once
// The operator's log-in state of the run. Written only through the operations below, by the main window's
// log-in (shell/FrmMain) and by test setups; the call handling, the reminder and the main window read it.
// One instance; reset with every shared state.

#include <QtGlobal>
#include <functional>

struct LoginStato {
    bool booRichiediLogin = true;     // the main window must ask for an operator code when activated
    bool booOperatoreAttivo = false;  // an operator is logged in (accepted code and no log-out since)
    bool booLogout = false;           // the operator has logged out
    qint16 intTentativi = 1;          // number of the current failed log-in attempt (6 while locked)
    qint16 intOperAbilitato = 0;      // 1 after an accepted log-in, 0 after a refused disabled operator
};
const LoginStato& Login();

// The run starts: nobody logged in, a code asked at the first activation.
void Login_Avvio();
// The operator asked to log in: the next activation asks for a code.
void Login_Richiesto();
// The code was asked (whatever came of it): the next activation does not ask again.
void Login_CodiceChiesto();
// A wrong code: one more failed attempt.
void Login_TentativoFallito();
// The lock after the failed attempts is over.
void Login_Sbloccato();
// A disabled operator's code: refused, and no further code is asked.
void Login_OperatoreDisabilitato();
// An accepted code: the operator is logged in.
void Login_Accettato();
// The operator logged out: the next activation asks for a code.
void Login_Uscito();

// What runs once an operator is logged in, from the message loop (the alarm subsystem installs it: an alarm
// that waited for an operator); nothing when nobody installed it.
std::function<void()>& Aggancio_DopoAccesso();
