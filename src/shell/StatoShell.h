#pragma once
// What is left of the shell's shared state: the dialog hand-over, written by the windows that open a modal
// dialog (`strFormChiamante`, `booNuovo`). The log-in state is operators/StatoLogin.h, the wizard's
// registry/StatoRegistro.h, the call's link/StatoChiamata.h, the bus line codecs/StatoCodec.h, the maintenance
// reminder's shell/Manutenzione.h. One instance; tests call reset().

#include <QString>

struct ShellStato {
    QString strFormChiamante;         // window that opened the modal dialog now shown
    bool booNuovo = false;            // the next dialog opens in add mode
    void reset() { *this = ShellStato(); }
};
ShellStato& Shell();

