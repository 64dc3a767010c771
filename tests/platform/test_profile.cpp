/*
 * Checks platform::profile both through its return values and through the raw bytes it leaves on
 * disk. A test lays down a file with writeIni, or starts without one, calls getString, getInt or
 * writeString, and compares the result or the whole file from readIni. The byte comparisons pin
 * line endings, key spelling and blank lines, which a lookup alone would not show.
 */
#include "platform/profile/Profile.h"
#include "support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace profile = platform::profile;

namespace {
class ProfileTest : public testsupport::FolderTest {
protected:
    QString ini;
    void SetUp() override { ini = folder.root() + "/t.INI"; }
    void writeIni(const QByteArray& text)
    {
        QFile f(ini);
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray readIni()
    {
        QFile f(ini);
        // A file that cannot be opened reads as empty, so comparing it with expected text fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
}  // namespace

TEST_F(ProfileTest, ReadsSectionsAndKeysWithoutRegardToCase)
{
    writeIni("; comment\r\n[Setup]\r\nBaudRate = 4800 \r\nModemIni=\"AT&F\"\r\n[linguaggio]\r\ndizionario=English.dic\r\n");
    EXPECT_EQ(profile::getString(ini, "SETUP", "baudrate"), "4800");
    EXPECT_EQ(profile::getString(ini, "setup", "ModemIni"), "AT&F");  // enclosing quotes dropped
    EXPECT_EQ(profile::getString(ini, "LINGUAGGIO", "Dizionario"), "English.dic");
    EXPECT_EQ(profile::getString(ini, "setup", "dizionario", "none"), "none");  // key of another section
    EXPECT_EQ(profile::getString(ini, "missing", "x", "def"), "def");
    EXPECT_EQ(profile::getString(folder.root() + "/absent.INI", "setup", "x", "def"), "def");
}

TEST_F(ProfileTest, IntegerReads)
{
    writeIni("[s]\nplain=300\ntrailing=12ab\nword=abc\nneg=-5\nempty=\n");
    // The default 77 comes back only for an absent key. A present key gives its leading digits, so
    // 12ab is 12, and 0 when it starts with none, as for -5 or an empty value.
    struct Case { const char* key; int expected; } cases[] = {
        {"plain", 300}, {"trailing", 12}, {"word", 0}, {"neg", 0}, {"empty", 0}, {"missing", 77},
    };
    for (const auto& c : cases) EXPECT_EQ(profile::getInt(ini, "s", c.key, 77), c.expected) << c.key;
}

TEST_F(ProfileTest, WriteReplacesKeyInPlaceAndKeepsOtherLines)
{
    writeIni("; keep me\r\n[setup]\r\nComm=1\r\n\r\n[other]\r\nx=y\r\n");
    // The section header keeps the spelling of the file, while the key line takes the caller's:
    // Comm=1 becomes comm=3.
    ASSERT_TRUE(profile::writeString(ini, "SETUP", "comm", "3"));
    EXPECT_EQ(readIni(), QByteArray("; keep me\r\n[setup]\r\ncomm=3\r\n\r\n[other]\r\nx=y\r\n"));
}

TEST_F(ProfileTest, WriteOfTheValueAlreadyThereLeavesTheFileUntouched)
{
    // Bare line feeds: a rewrite would end every line with a carriage return too.
    const QByteArray text("[setup]\nComm= 1\nModemIni=AT&F\n");
    writeIni(text);
    ASSERT_TRUE(profile::writeString(ini, "setup", "Comm", " 1"));
    ASSERT_TRUE(profile::writeString(ini, "SETUP", "ModemIni", "AT&F"));
    EXPECT_EQ(readIni(), text);
    // Another value, or the same key written in another case, is written.
    ASSERT_TRUE(profile::writeString(ini, "setup", "comm", " 1"));
    EXPECT_EQ(readIni(), QByteArray("[setup]\r\ncomm= 1\r\nModemIni=AT&F\r\n"));
}

TEST_F(ProfileTest, WriteAddsKeyAtEndOfItsSectionAndNewSectionsAtEnd)
{
    writeIni("[setup]\r\nComm=1\r\n\r\n[other]\r\nx=y\r\n");
    // The new key goes above the blank line that ends the section, not below it.
    ASSERT_TRUE(profile::writeString(ini, "setup", "BaudRate", "4800"));
    ASSERT_TRUE(profile::writeString(ini, "linguaggio", "dizionario", "Italian.dic"));
    EXPECT_EQ(readIni(), QByteArray("[setup]\r\nComm=1\r\nBaudRate=4800\r\n\r\n[other]\r\nx=y\r\n\r\n"
                                    "[linguaggio]\r\ndizionario=Italian.dic\r\n"));
    EXPECT_EQ(profile::getInt(ini, "setup", "baudrate", 0), 4800);
}

TEST_F(ProfileTest, WriteCreatesTheFileAndKeepsEightBitText)
{
    ASSERT_TRUE(profile::writeString(ini, "setup", "FileBackup", QString::fromUtf8("C:\\Città\\Sistema.txt")));
    // The accented letter is the single byte E0 of code page 1252, not two bytes of UTF-8.
    EXPECT_EQ(readIni(), QByteArray("[setup]\r\nFileBackup=C:\\Citt\xE0\\Sistema.txt\r\n"));
    EXPECT_EQ(profile::getString(ini, "setup", "FileBackup"), QString::fromUtf8("C:\\Città\\Sistema.txt"));
}

TEST_F(ProfileTest, WriteToAnUnwritablePlaceFails)
{
    EXPECT_FALSE(profile::writeString(folder.root() + "/no/such/dir/t.INI", "s", "k", "v"));
}
