#include "platform/PlatformError.h"

#include <QDebug>

namespace platform {

namespace {
WarningSink& sink()
{
    static WarningSink s;
    return s;
}
}  // namespace

void setWarningSink(WarningSink s) { sink() = std::move(s); }

void reportWarning(const QString& object, const QString& procedure, int number, const QString& description)
{
    if (sink())
        sink()(object, procedure, number, description);
    else
        qWarning().noquote() << object + "." + procedure << number << description;
}

}  // namespace platform
