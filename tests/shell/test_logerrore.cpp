// The error log: the file of the run and its lines.
#include "Ambiente.h"

#include "common/LimitiLog.h"
#include "common/LogErrore.h"
#include "platform/PlatformError.h"

#include <QFile>
#include <QFileInfo>

using ErrorLog = AmbienteShell;

// Opening only chooses a name, and the file appears with the first line. The numbering begins at
// 01; 00 is kept for when the other nine are taken.
TEST_F(ErrorLog, CleanFolderTakesTheFirstNameAndCreatesItWithTheFirstLine)
{
    Apri_LogErrore();
    const QString file = folder.programFolder() + "/LogError01.txt";
    EXPECT_EQ(StatoLogErrore().strFileLog, file);
    EXPECT_FALSE(QFile::exists(file)) << "a run that logs nothing leaves no file";
    // No file was made by the first opening, so the second must choose the same name again.
    Apri_LogErrore();
    EXPECT_EQ(StatoLogErrore().strFileLog, file);

    Scrivi_LogErrore("Kest.AbilMain", 3021, "No current record");
    // This form takes the number and the text from the exception, and the line reads the same as
    // with separate arguments.
    Scrivi_LogErrore("c_ParamOper.Class_Initialize", platform::PlatformError(3024, "not found"));
    Scrivi_LogErrore("Obj.Proc", 5, "");
    // Each line ends in "\r\n", so three lines split into four parts, the last one empty.
    const QStringList righe = LogErrori().split("\r\n");
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe[3], "");
    // Four fields parted by tabs: line number, date and time, procedure, then error number and
    // description in one.
    const QStringList a = righe[0].split('\t');
    ASSERT_EQ(a.size(), 4);
    EXPECT_EQ(a[0], "1");
    EXPECT_EQ(a[1].count(','), 1) << "date,time: " << a[1].toStdString();
    EXPECT_TRUE(QRegularExpression("\\d:\\d\\d:\\d\\d").match(a[1]).hasMatch()) << a[1].toStdString();
    EXPECT_FALSE(a[1].contains("UTC")) << "the time carries no zone: " << a[1].toStdString();
    EXPECT_EQ(a[2], "Kest.AbilMain");
    EXPECT_EQ(a[3], "3021 No current record");
    EXPECT_TRUE(righe[1].startsWith("2\t"));
    EXPECT_TRUE(righe[1].endsWith("\tc_ParamOper.Class_Initialize\t3024 not found"));
    EXPECT_TRUE(righe[2].endsWith("\tObj.Proc\t5 ")) << "an empty description keeps its blank";
}

// With 01 to 09 present the run falls back to 00. Its old file is already gone after the opening,
// and the line numbers start at 1 again.
TEST_F(ErrorLog, WithNineLogsTheTenthRunEmptiesLogError00)
{
    for (int n = 1; n <= 9; ++n) folder.writeFile(QStringLiteral("LogError%1.txt").arg(n, 2, 10, QLatin1Char('0')), "old");
    folder.writeFile("LogError00.txt", "1\tprevious run\r\n");
    Apri_LogErrore();
    EXPECT_EQ(QFileInfo(StatoLogErrore().strFileLog).fileName(), "LogError00.txt");
    EXPECT_FALSE(QFile::exists(StatoLogErrore().strFileLog));
    Scrivi_LogErrore("A.B", 1, "x");
    EXPECT_TRUE(LogErrori().startsWith("1\t"));
    EXPECT_FALSE(LogErrori().contains("previous run"));

    // Makes a gap among the nine: a free name is preferred to emptying 00 once more.
    folder.writeFile("LogError04.txt", QByteArray());
    QFile::remove(folder.programFolder() + "/LogError04.txt");
    Apri_LogErrore();
    EXPECT_EQ(QFileInfo(StatoLogErrore().strFileLog).fileName(), "LogError04.txt");
}

TEST_F(ErrorLog, AnUnwritableLogIsSwallowed)
{
    Apri_LogErrore();
    // A folder standing where the file should be: the line cannot be written and nothing fails.
    QDir().mkpath(StatoLogErrore().strFileLog);
    Scrivi_LogErrore("A.B", 1, "lost");
    // The line is counted although it could not be written.
    EXPECT_EQ(StatoLogErrore().lngRigheLog, 1);
    QDir().rmdir(StatoLogErrore().strFileLog);
}

TEST_F(ErrorLog, RepeatedLinesAndTheFileSizeAreBounded)
{
    Apri_LogErrore();
    // Three times the limit from one procedure. The file must hold the permitted lines, one notice
    // and the line of the other procedure, which makes the limit plus 2.
    for (int i = 0; i < 3 * kMaxRigheProcedura; ++i)
        Scrivi_LogErrore("Kest.Identifica_Centrale", 0, "The identification carries no installation code");
    Scrivi_LogErrore("Other.Proc", 7, "still written");
    QStringList righe = LogErrori().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), kMaxRigheProcedura + 2);
    EXPECT_TRUE(righe[kMaxRigheProcedura].contains("no more of them are written")) << righe[kMaxRigheProcedura].toStdString();
    EXPECT_TRUE(righe.last().endsWith("\tOther.Proc\t7 still written"));

    // Many procedures, long texts: the file stops at its bound with one line that says so.
    const QString lungo(1500, 'x');
    // Each line has a procedure name of its own, so the limit on repeats does not come in. 4000
    // texts of 1500 characters are 6 million, meant to go past the size bound.
    for (int i = 0; i < 4000; ++i) Scrivi_LogErrore(QStringLiteral("P.N%1").arg(i), 1, lungo);
    const qint64 dimensione = QFileInfo(StatoLogErrore().strFileLog).size();
    EXPECT_LE(dimensione, kMaxByteLog);
    // The file must also come close to the bound, or a log that stopped far too early would pass.
    EXPECT_GT(dimensione, kMaxByteLog - 4000);
    righe = LogErrori().split("\r\n", Qt::SkipEmptyParts);
    EXPECT_TRUE(righe.last().contains("nothing more is written in this run")) << righe.last().left(200).toStdString();
    Scrivi_LogErrore("Late.Proc", 1, "after the bound");
    EXPECT_FALSE(LogErrori().contains("after the bound"));
}
