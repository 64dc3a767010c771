/*
 * Covers the system layer: where the program folder is found, how processes are counted and
 * started, the beep counter, the version text and the code page 1252 conversion. The folder choice
 * and the beep count are state shared by the whole process, so tests call resetForTests where
 * earlier values would interfere.
 */
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace sys = platform::sys;

TEST(ProgramFolder, ChosenByArgumentThenEnvironmentThenExecutableFolder)
{
    testsupport::TestFolder folder;
    EXPECT_EQ(sys::programFolder(), folder.programFolder());  // TRAVINEL_HOME
    EXPECT_TRUE(QFileInfo(sys::dataFolder()).isDir());
    EXPECT_EQ(sys::dataFolder(), folder.programFolder() + "/Dati");

    const QString other = folder.root() + "/argument";
    // The argument beats the environment variable, and the folder exists after the lookup although
    // the test never made it.
    sys::setHomeArgument(other);
    EXPECT_EQ(sys::programFolder(), other);
    EXPECT_TRUE(QFileInfo(other).isDir());

    // Both the argument and the variable must be gone before the lookup falls through to the
    // executable's folder.
    sys::resetForTests();
    qunsetenv("TRAVINEL_HOME");
    EXPECT_EQ(sys::programFolder(), sys::executableFolder());  // the build folder is writable
}

TEST(ProgramFolder, SettingsFileLivesInTheConfigFolder)
{
    testsupport::TestFolder folder;
    EXPECT_EQ(sys::settingsFile(), folder.settingsFile());
}

TEST(Processes, CountedByExactExecutableName)
{
    const QString me = sys::executableName();
    // At least one, as other copies of this test program may be running.
    EXPECT_GE(sys::countProcesses(me), 1);
    EXPECT_EQ(sys::countProcesses(me.left(me.size() - 1)), 0);  // a prefix is not the name
    EXPECT_FALSE(sys::isProcessRunning("no-such-program-here"));
    EXPECT_EQ(sys::countProcesses(""), 0);
}

TEST(Processes, StartsAProgramWithoutAShell)
{
    testsupport::TestFolder folder;
    const QString marker = folder.root() + "/out;touch injected";
    QString error;
    // The name is relative to the working folder passed in. A shell would split at the semicolon
    // and create "injected".
    ASSERT_TRUE(sys::startProgram("/usr/bin/touch", {"out;touch injected"}, folder.root(), &error))
        << error.toStdString();
    // The start does not wait for the program to finish, so this polls for up to 200 times 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i) QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));  // the whole argument is one file name
    EXPECT_FALSE(QFile::exists(folder.root() + "/injected"));

    EXPECT_FALSE(sys::startProgram(folder.root() + "/missing-viewer", {}, folder.root(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Beep, IsCounted)
{
    sys::resetForTests();
    sys::beep();
    sys::beep();
    EXPECT_EQ(sys::beepCount(), 2);
}

TEST(Version, IsTheProjectVersion)
{
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(sys::executableVersion()).hasMatch());
}

TEST(Cp1252, RoundTripsTheCodePage)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    EXPECT_EQ(platform::text::toCp1252(platform::text::fromCp1252(all)), all);
    EXPECT_EQ(platform::text::fromCp1252("\x80\xE8"), QString::fromUtf8("€è"));
    bool ok = true;
    // The euro sign has the byte 80, but the check mark has none, so it becomes a question mark
    // and clears ok.
    EXPECT_EQ(platform::text::toCp1252(QString::fromUtf8("a€✓"), &ok), QByteArray("a\x80?"));
    EXPECT_FALSE(ok);
}
