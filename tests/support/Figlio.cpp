/*
 * Starts the test executable as a child process, gathers its standard output until the awaited
 * line is complete, then kills it and hands that line back. Failures are recorded in the calling
 * test, which still gets control back with an empty result.
 */
#include "support/Figlio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace testsupport {

QByteArray Uccidi_AlSegno(const QString& filtro, const QString& variabile, const QString& valore, const QByteArray& segno)
{
    QProcess figlio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variabile, valore);
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    figlio.setProcessEnvironment(env);
    figlio.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    if (!figlio.waitForStarted(30000)) {
        ADD_FAILURE() << "the child did not start: " << figlio.errorString().toStdString();
        return {};
    }
    QByteArray uscita;
    QElapsedTimer tempo;
    tempo.start();
    // Output arrives in arbitrary pieces, so finding the mark isn't enough: the loop goes on until
    // a newline follows it, or the line could come back cut short.
    while (!uscita.contains(segno) || !uscita.mid(uscita.indexOf(segno)).contains('\n')) {
        if (tempo.elapsed() >= 300000 || figlio.state() == QProcess::NotRunning) {
            ADD_FAILURE() << "the child did not get to " << segno.toStdString() << ": " << uscita.toStdString()
                          << figlio.readAllStandardError().toStdString();
            figlio.kill();
            figlio.waitForFinished(30000);
            return {};
        }
        // Waiting at most a second per round keeps the time limit and the child's state checked
        // even when it prints nothing.
        figlio.waitForReadyRead(1000);
        uscita += figlio.readAllStandardOutput();
    }
    figlio.kill();
    // Waiting for the end ensures that the child is gone before the caller looks at what it left
    // behind.
    EXPECT_TRUE(figlio.waitForFinished(30000));
    return uscita.mid(uscita.indexOf(segno)).split('\n').first();
}

}  // namespace testsupport
