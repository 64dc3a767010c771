#pragma once
// The settings file (platform::sys::settingsFile()): read once at start-up into these variables, written back
// whole by every window that changes one (assign the variable, then call Scrivi_Setup()). What the layers above
// add to a read (the language chooser, the modem model, the link's idle framing) they install below.

#include <QString>
#include <QStringList>
#include <functional>

struct SetupStato {
    QString strDizionario;             // [linguaggio] dizionario: file of the language dictionary
    QString strModemIni = QStringLiteral("Not Used");     // [setup] ModemIni
    QString strModemHangUp = QStringLiteral("Not Used");  // [setup] ModemHangUp
    qint32 intBaudRate = 4800;         // [setup] BaudRate
    qint32 intComm = 1;                // [setup] Comm: serial port number (N is /dev/ttyS<N-1>)
    qint32 intTipoLinea = 1;           // [setup] Tel_232: 0 direct line, 1 or 2 telephone number 1 or 2
    QString strSquillo = QStringLiteral("DP");            // [setup] Squillo: dial mode
    qint32 intEventi = 300;            // [setup] Eventi: row limit of the operations log
    qint32 intCancellaEventi = 0;      // [setup] CancellaEventi
    qint32 intBkpSistema = 0;          // [setup] BkpSistema
    QString strFileBackup;             // [setup] FileBackup; default Dati/Sistema.txt of the program folder
    QString strCommDevice;             // [setup] CommDevice: serial device that replaces port number Comm
    QString strVisore3D;               // [setup] Visore3D: program file of the 3D site-map viewer
    QString strTipoModem;              // derived: modem model whose initialisation string is strModemIni
    qint16 intHandshaking = 0;         // set to 0 (none) at every read: flow control of the port
    void reset();                      // the start values (every default of the file)
};
SetupStato& Impostazioni();
// The default program file of the 3D site-map viewer, relative to the program folder.
QString Visore3D_Predefinito();
// The same instance. Inside a GoogleTest fixture the name Setup() means testing::Test::Setup: tests write
// Impostazioni() (or ::Setup()).
inline SetupStato& Setup() { return Impostazioni(); }

// The default of FileBackup: the program folder's Dati/Sistema.txt.
QString FileBackup_Predefinito();

// Reads every key into its variable and, when no dictionary is named, runs the language chooser: false when
// the operator left it (the program must end; nothing was written). Every number key whose value was refused
// (its default is used) goes into `scartate` as key=value.
bool Leggi_Setup(QStringList* scartate = nullptr);
// Whether the settings file exists with text but holds none of the program's sections (a damaged or foreign
// file): logged. Leggi_Setup then takes the defaults and runs the language chooser.
bool Impostazioni_Illeggibili();
// Writes every key (but Livello) from its variable.
void Scrivi_Setup();
// The level of the operator who logged in, key Livello of section setup (written only, never read).
void Scrivi_Livello(int livello);

// Installed once, each by its owner when its library loads. Uninstalled, a read without a dictionary ends as if
// the chooser were left and the modem model stays empty.
// The first-run language chooser (shell/FrmLingua): the chosen dictionary file, "" when it was left.
void Installa_SceltaLingua(std::function<QString()> scegli);
// The modem model of an initialisation string (storage/TipoModem), "" when none: strTipoModem after every read
// and write.
void Installa_TipoModem(std::function<QString(const QString& ini)> tipo);
// What follows every successful read (link/StatoLinea: the idle framing ",E,7,1" of the session).
void Installa_DopoLetturaSetup(std::function<void()> dopo);
