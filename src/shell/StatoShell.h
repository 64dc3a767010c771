#pragma once
// What is left of the shell's shared state: the start values of the run and the dialog hand-over. The
// start-up (shell/Avvio) writes the start date; the maintenance reminder
// (shell/Manutenzione, FrmDataConf) its own three fields; the windows that open a modal dialog
// `strFormChiamante` and `booNuovo`. The log-in state is operators/StatoLogin.h, the wizard's
// registry/StatoRegistro.h, the call's link/StatoChiamata.h, the bus line codecs/StatoCodec.h. One instance;
// tests call reset().

#include <QDate>
#include <QString>

struct ShellStato {
    QDate vntDataAvvio;               // date of program start
    QString strFormChiamante;         // window that opened the modal dialog now shown
    qint16 intMinutiPromemoria = 60;  // minutes to the next maintenance-visit check
    bool booPromemoria = true;        // the maintenance reminder is active
    bool booNuovo = false;            // the next dialog opens in add mode
    bool booMostraInterventi = false; // the maintenance reminder asked to show the due visits
    void reset() { *this = ShellStato(); }
};
ShellStato& Shell();

