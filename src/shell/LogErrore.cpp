#include "shell/LogErrore.h"

#include "platform/PlatformError.h"
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

LogErroreStato& StatoLogErrore()
{
    static LogErroreStato s;
    return s;
}

void Apri_LogErrore()
{
    LogErroreStato& s = StatoLogErrore();
    s.lngRigheLog = 0;
    s.strFileLog.clear();
    const QString folder = platform::sys::programFolder();
    for (int n = 1; n <= 9; ++n) {
        const QString name = folder + QStringLiteral("/LogError%1.txt").arg(n, 2, 10, QLatin1Char('0'));
        if (!QFile::exists(name)) {
            s.strFileLog = name;
            break;
        }
    }
    if (s.strFileLog.isEmpty()) {
        s.strFileLog = folder + "/LogError00.txt";
        QFile::remove(s.strFileLog);
    }
    platform::setWarningSink([](const QString& object, const QString& procedure, int number,
                                const QString& description) {
        Scrivi_LogErrore(object + "." + procedure, number, description);
    });
}

void Scrivi_LogErrore(const QString& procedura, int numero, const QString& descrizione)
{
    LogErroreStato& s = StatoLogErrore();
    if (s.strFileLog.isEmpty()) return;  // no run log chosen (a test or a tool): nothing to write to
    ++s.lngRigheLog;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    // The system's time form, without the time zone that the long form of this platform carries.
    QString formatoOra = locale.timeFormat(QLocale::LongFormat);
    formatoOra.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")));
    const QString line = QString::number(s.lngRigheLog) + '\t' + locale.toString(now.date(), QLocale::ShortFormat) +
                         ',' + locale.toString(now.time(), formatoOra.trimmed()) + '\t' + procedura + '\t' +
                         QString::number(numero) + ' ' + descrizione + "\r\n";
    // Opened for one line only, so the file can be read or copied while the program runs. A failure to write
    // is swallowed: the caller is in its error handler and must reach its clean-up.
    QFile f(s.strFileLog);
    if (f.open(QIODevice::Append)) f.write(platform::text::toCp1252(line));
}

void Scrivi_LogErrore(const QString& procedura, const std::exception& errore)
{
    if (const auto* p = dynamic_cast<const platform::PlatformError*>(&errore))
        Scrivi_LogErrore(procedura, p->number(), p->description());
    else
        Scrivi_LogErrore(procedura, 0, QString::fromLocal8Bit(errore.what()));
}
