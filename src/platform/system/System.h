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
// programFolder()/Dati: made, readable by its owner alone, the first time it is asked for (and by
// prepareDataFolder); later calls only give the path.
QString dataFolder();
// The data folder's path alone: the folder is not made, nor checked.
QString dataFolderPath();
// Makes the data folder when it is missing (mode 0700) and takes the rights of other users off one that has
// them. False when it is not a folder this program can write in (read-only, or not a folder).
bool prepareDataFolder();
// Takes the rights of group and others off a file or folder (an owner-only file keeps its own); nothing for a
// missing one. False when they could not be taken off.
bool restrictToOwner(const QString& path);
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

// The processors this process may run on (its affinity mask), at least 1: a machine's count overstates what
// a program confined to a few of them can use.
int processorsAllowed();

// The beep; tests read how many were sounded.
void beep();
int beepCount();

// The version of this executable, "major.minor.patch".
QString executableVersion();

void resetForTests();

}  // namespace platform::sys
