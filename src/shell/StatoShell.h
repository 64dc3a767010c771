#pragma once
// What is left of the shell's shared state: the start values of the run and the dialog hand-over, and the
// constants of the wireless family. The start-up (shell/Avvio) writes the start date, the watch file and the
// port; the port configuration the port; the maintenance reminder (shell/Manutenzione, FrmDataConf) its own
// three fields; the windows that open a modal dialog `strFormChiamante` and `booNuovo`. The log-in state is
// operators/StatoLogin.h, the wizard's registry/StatoRegistro.h, the call's link/StatoChiamata.h, the bus
// line codecs/StatoCodec.h. One instance; tests call reset().

#include <QDate>
#include <QString>
#include <array>

struct ShellStato {
    QDate vntDataAvvio;               // date of program start
    QString strFormChiamante;         // window that opened the modal dialog now shown
    qint16 intMinutiPromemoria = 60;  // minutes to the next maintenance-visit check
    bool booPromemoria = true;        // the maintenance reminder is active
    bool booNuovo = false;            // the next dialog opens in add mode
    bool booMostraInterventi = false; // the maintenance reminder asked to show the due visits
    qint16 intCommPort = 0;           // the serial port number in use
    QString strFilePlantSelect;       // watch list of the last-call watchdog
    void reset() { *this = ShellStato(); }
};
ShellStato& Shell();

// Constants of the wireless family, by family index (0 to 4, common/Famiglia.h).
inline constexpr std::array<qint16, 5> aNumOutProg{0, 0, 0, 17, 19};      // entries of a wireless output's program list
inline constexpr std::array<qint16, 5> aNumSms{0, 0, 0, 18, 19};          // SMS texts of a wireless installation
inline constexpr std::array<qint16, 5> aNumSmsBlocco{0, 0, 0, 18, 19};    // SMS texts in the communicator block
inline constexpr std::array<qint16, 5> aLenBloccoModem{0, 0, 0, 1246, 1290};  // bytes of the communicator block
