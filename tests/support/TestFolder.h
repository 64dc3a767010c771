#pragma once
// Gives a test its own program folder and settings file in a temporary directory: TRAVINEL_HOME and
// XDG_CONFIG_HOME point into it while the test runs, and the time scale is turned down.

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    QString root() const { return dir_.path(); }
    QString programFolder() const;   // where the program's files go
    QString dataFolder() const;      // programFolder()/Dati
    QString settingsFile() const;    // the settings file the program reads
    // Copies the dictionaries built from lang/ into the program folder.
    void installDictionaries() const;
    // Writes a file under the program folder (folders created), returns its path.
    QString writeFile(const QString& relativePath, const QByteArray& content) const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_;
    bool hadHome_ = false, hadConfig_ = false;
};

// A GoogleTest fixture holding a TestFolder.
class FolderTest : public ::testing::Test {
protected:
    TestFolder folder;
};

// The build folder (the dictionaries, mkdic): the test executables sit one folder below it.
QString buildDir();

// The time scale tests of the link run at.
constexpr double kTestTimeScale = 0.01;

}  // namespace testsupport
