#pragma once
// Failures of the platform services. A service throws PlatformError; the procedure that called it traps it
// at its own boundary, writes one error-log line and reports failure the way its caller expects.

#include <QString>
#include <QByteArray>
#include <exception>
#include <functional>

namespace platform {

class PlatformError : public std::exception {
public:
    PlatformError(int number, QString description)
        : number_(number), description_(std::move(description)), what_(description_.toUtf8()) {}
    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    int number_;
    QString description_;
    QByteArray what_;
};

// A service that works around a problem without failing the call (a serial setting a pseudo-terminal refuses)
// reports it here; the shell routes it to the error log.
using WarningSink = std::function<void(const QString& object, const QString& procedure, int number,
                                       const QString& description)>;
void setWarningSink(WarningSink sink);
void reportWarning(const QString& object, const QString& procedure, int number, const QString& description);

}  // namespace platform
