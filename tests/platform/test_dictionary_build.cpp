// The build step that turns lang/*.txt into the dictionaries of 52-byte records.
#include "platform/text/Cp1252.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A crash comes back as -1, so callers can't mistake it for exit code 0. The error text is read
// only when a caller passes err.
int runMkdic(const QString& source, const QString& target, QString* err = nullptr)
{
    QProcess p;
    p.start(testsupport::buildDir() + "/mkdic", {source, target});
    p.waitForFinished(30000);
    if (err) *err = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The first two bytes hold the text's length, low byte first, and the text follows. The quint8
// casts keep a byte of 128 or more from turning negative.
QString recordText(const QByteArray& dic, int id)
{
    const QByteArray rec = dic.mid(id * 52, 52);
    const int len = quint8(rec[0]) | (quint8(rec[1]) << 8);
    return platform::text::fromCp1252(rec.mid(2, len));
}
}  // namespace

TEST(DictionaryBuild, WritesOneRecordPerIdInIdOrder)
{
    testsupport::TestFolder folder;
    // Ids come out of order and with gaps; the 50 x's fill a record exactly (52 less the 2 length
    // bytes).
    const QString src = folder.writeFile("d.txt", QByteArray("# c\n3\tTre città\n0\tZero\n\n5\t") + QByteArray(50, 'x') + "\n");
    const QString dic = folder.programFolder() + "/d.dic";
    ASSERT_EQ(runMkdic(src, dic), 0);
    QFile f(dic);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The highest id is 5, so ids 0 to 5 need six records; the unused 1, 2 and 4 are present too.
    ASSERT_EQ(bytes.size(), 6 * 52);
    EXPECT_EQ(recordText(bytes, 0), "Zero");
    EXPECT_EQ(recordText(bytes, 1), "");
    EXPECT_EQ(recordText(bytes, 3), QString::fromUtf8("Tre città"));
    // "à" is two bytes in the source but one in the record, hence 9 and not 10.
    EXPECT_EQ(bytes.mid(3 * 52, 2), QByteArray("\x09\x00", 2));
    EXPECT_EQ(recordText(bytes, 5), QString(50, 'x'));
}

TEST(DictionaryBuild, RefusesBadSources)
{
    testsupport::TestFolder folder;
    // In order: a repeated id, an id that is no number, a text one byte too long, a character
    // Windows-1252 lacks.
    const QByteArray bad[] = {"1\ta\n1\tb\n", "x\ttext\n", "2\t" + QByteArray(51, 'y') + "\n", "4\t\xE2\x9C\x93\n"};
    for (const QByteArray& text : bad) {
        const QString src = folder.writeFile("bad.txt", text);
        const QString dic = folder.programFolder() + "/bad.dic";
        QString err;
        EXPECT_NE(runMkdic(src, dic, &err), 0) << text.constData();
        EXPECT_FALSE(err.isEmpty());
        EXPECT_FALSE(QFile::exists(dic));
    }
}

TEST(DictionaryBuild, ShippedDictionariesAreBuilt)
{
    for (const char* name : {"English.dic", "Italian.dic"}) {
        QFile f(testsupport::buildDir() + "/" + name);
        ASSERT_TRUE(f.exists()) << name;
        EXPECT_EQ(f.size() % 52, 0) << name;
    }
}
