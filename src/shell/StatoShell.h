#pragma once
// Shared state of the workstation that the start-up sets and several subsystems read: the start values of the
// run, the log-in state of the main window, and the constants of the wireless family. One instance; tests
// call reset().

#include <QDate>
#include <QString>
#include <array>

struct ShellStato {
    QDate vntDataAvvio;               // date of program start
    QString strFormChiamante;         // window that opened the modal dialog now shown
    qint16 intMinutiPromemoria = 60;  // minutes to the next maintenance-visit check
    bool booChiamataInCorso = false;  // a RING or CONNECT was seen since the last modem reply
    bool booImpSalvato = true;        // the selected installation has been saved
    bool booClienteScelto = true;     // a customer was chosen for a new installation
    bool booRichiediLogin = true;     // the main window must ask for an operator code when activated
    bool booContinuaNuovoImp = true;  // the new-installation wizard was not cancelled
    bool booPromemoria = true;        // the maintenance reminder is active
    bool booChiamataValida = true;    // the installation of an incoming call is known and enabled for alarms
    bool booAllarmeAperto = false;    // the alarm pop-up for a manual-handling alarm is open
    bool booNuovoImp = false;         // a new installation is being created
    bool booNuovo = false;            // the next dialog opens in add mode
    bool booMostraInterventi = false; // the maintenance reminder asked to show the due visits
    bool booLogout = false;           // the operator has logged out
    QString strSeriale = QStringLiteral("0");  // current bus line of the programming pages
    qint16 intNumFileAlm = 0;         // running number of the alarm files for the 3D viewer
    qint16 intTentativi = 1;          // number of the current failed log-in attempt (6 while locked)
    qint16 intNumSquilli = 1;         // ring counter of the modem
    bool booOrdinaImp = true;         // the installation list is ordered by installation code
    bool booRileggiCodiciZona = false;  // a zone upload also re-reads the per-zone report codes
    qint16 intOperAbilitato = 0;      // 1 after an accepted log-in, 0 after a refused disabled operator
    bool booOperatoreAttivo = false;  // an operator is logged in (accepted code and no log-out since)
    qint16 intCommPort = 0;           // the serial port number in use
    QString strFilePlantSelect;       // watch list of the last-call watchdog
    void reset() { *this = ShellStato(); }
};
ShellStato& Shell();

// Constants of the wireless family, by family index (0 to 4, families/Famiglia.h).
inline constexpr std::array<qint16, 5> aNumOutProg{0, 0, 0, 17, 19};      // entries of a wireless output's program list
inline constexpr std::array<qint16, 5> aNumSms{0, 0, 0, 18, 19};          // SMS texts of a wireless installation
inline constexpr std::array<qint16, 5> aNumSmsBlocco{0, 0, 0, 18, 19};    // SMS texts in the communicator block
inline constexpr std::array<qint16, 5> aLenBloccoModem{0, 0, 0, 1246, 1290};  // bytes of the communicator block
