#include "common/LogErrore.h"

#include "common/LimitiLog.h"

#include "platform/PlatformError.h"
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

LogErroreStato& StatoLogErrore()
{
    static LogErroreStato s;
    return s;
}

namespace {
// What the bounds of LimitiLog.h count in this run.
struct Limiti {
    QHash<QString, int> righeProcedura;  // lines each procedure asked for
    qint64 byte = 0;                     // bytes written
    bool pieno = false;                  // the size bound was reached
};
Limiti& limiti()
{
    static Limiti l;
    return l;
}
}  // namespace

void Apri_LogErrore()
{
    LogErroreStato& s = StatoLogErrore();
    s.lngRigheLog = 0;
    s.strFileLog.clear();
    limiti() = Limiti();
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

namespace {
void scriviRiga(const QString& procedura, int numero, const QString& descrizione)
{
    LogErroreStato& s = StatoLogErrore();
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
    const QByteArray byte = platform::text::toCp1252(line);
    if (f.open(QIODevice::Append) && f.write(byte) > 0) limiti().byte += byte.size();
}
}  // namespace

void Scrivi_LogErrore(const QString& procedura, int numero, const QString& descrizione)
{
    Limiti& l = limiti();
    if (StatoLogErrore().strFileLog.isEmpty() || l.pieno) return;  // no run log chosen (a test or a tool), or full
    const int volte = ++l.righeProcedura[procedura.left(200)];
    if (volte > kMaxRigheProcedura + 1) return;
    // The line that would pass the size bound is the last one, and says so.
    const QString testo = descrizione.left(2000);
    if (l.byte + procedura.size() + testo.size() + 64 > kMaxByteLog) {
        l.pieno = true;
        scriviRiga(QStringLiteral("LogErrore.Scrivi_LogErrore"), 0,
                   QStringLiteral("The error log reached %1 bytes: nothing more is written in this run").arg(kMaxByteLog));
        return;
    }
    if (volte == kMaxRigheProcedura + 1) {
        scriviRiga(procedura, numero,
                   QStringLiteral("%1 errors of this procedure: no more of them are written in this run")
                       .arg(kMaxRigheProcedura));
        return;
    }
    scriviRiga(procedura, numero, testo);
}

void Scrivi_LogErrore(const QString& procedura, const std::exception& errore)
{
    if (const auto* p = dynamic_cast<const platform::PlatformError*>(&errore))
        Scrivi_LogErrore(procedura, p->number(), p->description());
    else
        Scrivi_LogErrore(procedura, 0, QString::fromLocal8Bit(errore.what()));
}
