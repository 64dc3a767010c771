#include "platform/system/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::sys {

namespace {
QString& homeArgument()
{
    static QString s;
    return s;
}
QString& resolvedHome()
{
    static QString s;
    return s;
}
std::atomic<int> beeps{0};
// Every file and folder the program makes is its owner's alone, whatever the session's mask: the customers'
// data and their backup sets, the logs, the settings, the lock, the printouts and the exports. Set as this
// library loads, before anything is written; a copy takes the mode of what it copies.
[[maybe_unused]] const mode_t maskAtLoad = ::umask(S_IRWXG | S_IRWXO);
bool dataReady = false;  // the data folder was made (or found) for the resolved program folder

QString xdgFolder(const char* variable, const QString& fallbackUnderHome)
{
    const QString v = qEnvironmentVariable(variable);
    if (!v.isEmpty() && QDir::isAbsolutePath(v)) return QDir::cleanPath(v);
    return QDir::homePath() + "/" + fallbackUnderHome;
}

bool writableFolder(const QString& dir)
{
    const QFileInfo fi(dir);
    return fi.isDir() && fi.isWritable();
}

// The file name of the executable a /proc/<pid> runs, or empty when it cannot be read.
QString exeOfProcess(const QString& pidDir)
{
    const QString target = QFileInfo(pidDir + "/exe").symLinkTarget();
    if (!target.isEmpty()) {
        QString name = QFileInfo(target).fileName();
        name.remove(QStringLiteral(" (deleted)"));
        return name;
    }
    // Processes of other users hide their exe link: fall back to the command line's first word.
    QFile cmd(pidDir + "/cmdline");
    if (!cmd.open(QIODevice::ReadOnly)) return {};
    const QByteArray first = cmd.readAll().split('\0').value(0);
    return QFileInfo(QString::fromLocal8Bit(first)).fileName();
}
}  // namespace

void setHomeArgument(const QString& dir)
{
    homeArgument() = dir;
    resolvedHome().clear();
    dataReady = false;
}

QString programFolder()
{
    if (!resolvedHome().isEmpty()) return resolvedHome();
    QString dir;
    if (!homeArgument().isEmpty())
        dir = homeArgument();
    else if (!qEnvironmentVariable("TRAVINEL_HOME").isEmpty())
        dir = qEnvironmentVariable("TRAVINEL_HOME");
    else if (writableFolder(executableFolder()))
        dir = executableFolder();
    else
        dir = xdgFolder("XDG_DATA_HOME", ".local/share") + "/travinel";
    dir = QDir(dir).absolutePath();
    QDir().mkpath(dir);
    resolvedHome() = dir;
    return dir;
}

QString dataFolder()
{
    // Every path of a database goes through here: thousands of calls at a start must not each make the folder.
    if (!dataReady) prepareDataFolder();
    return dataFolderPath();
}

QString dataFolderPath() { return programFolder() + "/Dati"; }

bool prepareDataFolder()
{
    const QByteArray dir = QFile::encodeName(dataFolderPath());
    // Customers' programming and alarm histories: no other local user lists or reads them.
    if (::mkdir(dir.constData(), S_IRWXU) != 0 && errno != EEXIST) return dataReady = false;
    struct stat st {};
    if (::stat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return dataReady = false;
    dataReady = true;
    restrictToOwner(QFile::decodeName(dir));
    return ::access(dir.constData(), W_OK) == 0;
}

bool restrictToOwner(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (::stat(p.constData(), &st) != 0) return true;
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) == 0) return true;
    return ::chmod(p.constData(), st.st_mode & S_IRWXU) == 0;
}

QString executableFolder()
{
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath();
}

QString settingsFolder() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

QString settingsFile()
{
    QDir().mkpath(settingsFolder());
    return settingsFolder() + "/travinel.INI";
}

int processorsAllowed()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
    return std::max(1, CPU_COUNT(&allowed));
}

int countProcesses(const QString& exeName)
{
    if (exeName.isEmpty()) return 0;
    int n = 0;
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        bool numeric = false;
        e.toInt(&numeric);
        if (numeric && exeOfProcess("/proc/" + e) == exeName) ++n;
    }
    return n;
}

bool isProcessRunning(const QString& exeName) { return countProcesses(exeName) > 0; }

QString executableName() { return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName(); }

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                  QString* error)
{
    const QFileInfo fi(program);
    if (!fi.exists() || !fi.isFile() || !fi.isExecutable()) {
        if (error) *error = QStringLiteral("program not found or not executable: %1").arg(program);
        return false;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(fi.absoluteFilePath(), arguments, workingFolder, &pid)) {
        if (error) *error = QStringLiteral("the program could not be started: %1").arg(program);
        return false;
    }
    return true;
}

void beep()
{
    ++beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

int beepCount() { return beeps.load(); }

QString executableVersion() { return QStringLiteral(TRAVINEL_VERSION); }

void resetForTests()
{
    homeArgument().clear();
    resolvedHome().clear();
    dataReady = false;
    beeps = 0;
}

}  // namespace platform::sys
