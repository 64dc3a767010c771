#pragma once
// What is left of the shell's shared state: the add mode of the next dialog, written by the windows that
// open one (`booNuovo`). The log-in state is operators/StatoLogin.h, the wizard's registry/StatoRegistro.h,
// the call's link/StatoChiamata.h, the bus line codecs/StatoCodec.h, the maintenance reminder's
// shell/Manutenzione.h; the opener of the dialog now running is Chiamante_Dialogo (shell/Dialoghi.h). One
// instance; tests call reset().

#include <QString>

struct ShellStato {
    bool booNuovo = false;            // the next dialog opens in add mode
    void reset() { *this = ShellStato(); }
};
ShellStato& Shell();

