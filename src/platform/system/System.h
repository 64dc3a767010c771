#pragma once
// The program's place on this machine and the few operating-system services it uses: the program folder,
// the settings folder, the process list, starting an external program, the beep, the executable's version.

#include <QString>
#include <QStringList>

namespace platform::sys {

// Program folder: the --home argument, else TRAVINEL_HOME, else the executable's folder when it is writable,
// else $XDG_DATA_HOME/travinel. Created when missing. Resolved once; resetForTests() resolves it again.
void setHomeArgument(const QString& dir);
QString programFolder();
QString dataFolder();         // programFolder()/Dati, created when missing
QString executableFolder();   // where the executable and the shipped dictionaries are

// The profile folder of this platform: $XDG_CONFIG_HOME, else ~/.config; and the settings file in it.
QString settingsFolder();
QString settingsFile();       // settingsFolder()/travinel.INI

// Number of running processes whose executable file name is exactly `exeName` (from /proc).
int countProcesses(const QString& exeName);
bool isProcessRunning(const QString& exeName);
QString executableName();     // this program's executable file name

// Starts a program directly (no shell), detached. False with a reason when it cannot start.
bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                  QString* error = nullptr);

// The beep; tests read how many were sounded.
void beep();
int beepCount();

// The version of this executable, "major.minor.patch".
QString executableVersion();

void resetForTests();

}  // namespace platform::sys
