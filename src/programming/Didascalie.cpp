#include "programming/Didascalie.h"

QString Adatta_Didascalia(const QString& captionCorrente, double limite, const QString& testo,
                          const std::function<double(const QString&)>& larghezza)
{
    if (captionCorrente.isEmpty() || limite <= 0) return {};
    QString t = testo;
    while (!t.isEmpty() && float(larghezza(t)) > float(limite)) t.chop(1);
    return t;
}
