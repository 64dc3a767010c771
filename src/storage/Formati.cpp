#include "storage/Formati.h"

#include "storage/Percorsi.h"

QString Codice_Da_Valore(const QVariant& valore)
{
    if (!valore.isValid() || valore.isNull()) return {};
    bool ok = false;
    const qlonglong n = valore.toLongLong(&ok);
    if (!ok || n < 0 || n > 99999999) return {};
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

QString Codice_PerTesto(const QString& codice)
{
    const QString otto = Codice_Da_Valore(codice.trimmed());
    return otto.isEmpty() ? codice : otto;
}

QString Codice_Normalizzato(const QString& codice)
{
    if (codice.isEmpty() || codice.size() > 8) return {};
    for (QChar c : codice)
        if (c < '0' || c > '9') return {};
    const QString otto = codice.rightJustified(8, '0');
    return Codice_Impianto_Valido(otto) ? otto : QString();
}

QString Testo_Data(const QDateTime& quando) { return quando.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }
