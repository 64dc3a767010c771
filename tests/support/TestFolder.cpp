#include "support/TestFolder.h"

#include "platform/clock/Clock.h"
#include "platform/system/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString buildDir() { return QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath(); }

TestFolder::TestFolder()
{
    hadHome_ = qEnvironmentVariableIsSet("TRAVINEL_HOME");
    oldHome_ = qgetenv("TRAVINEL_HOME");
    hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    QDir(root()).mkpath("home/Dati");
    QDir(root()).mkpath("config");
    qputenv("TRAVINEL_HOME", programFolder().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root() + "/config").toLocal8Bit());
    // The desktop's documents folder (where the save dialogs open) inside the test's folder, not yet made.
    QFile dirs(root() + "/config/user-dirs.dirs");
    if (dirs.open(QIODevice::WriteOnly)) dirs.write("XDG_DOCUMENTS_DIR=\"" + (root() + "/documenti").toUtf8() + "\"\n");
    platform::sys::resetForTests();
    platform::clock::setTimeScale(kTestTimeScale);
}

TestFolder::~TestFolder()
{
    if (hadHome_) qputenv("TRAVINEL_HOME", oldHome_); else qunsetenv("TRAVINEL_HOME");
    if (hadConfig_) qputenv("XDG_CONFIG_HOME", oldConfig_); else qunsetenv("XDG_CONFIG_HOME");
    platform::sys::resetForTests();
    platform::clock::setTimeScale(1.0);
}

QString TestFolder::programFolder() const { return root() + "/home"; }
QString TestFolder::dataFolder() const { return programFolder() + "/Dati"; }
QString TestFolder::settingsFile() const { return root() + "/config/travinel.INI"; }

void TestFolder::installDictionaries() const
{
    for (const char* name : {"English.dic", "Italian.dic"}) {
        const QString target = programFolder() + "/" + name;
        QFile::remove(target);
        QFile::copy(buildDir() + "/" + name, target);
    }
}

QString TestFolder::writeFile(const QString& relativePath, const QByteArray& content) const
{
    const QString path = programFolder() + "/" + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
    return path;
}

}  // namespace testsupport
