#include "storage/Formati.h"

#include "storage/Percorsi.h"

QString Codice_Da_Valore(const QVariant& valore)
{
    if (!valore.isValid() || valore.isNull()) return {};
    bool ok = false;
    const qlonglong n = valore.toLongLong(&ok);
    return ok ? Codice_Da_Numero(n) : QString();
}

QString Codice_Da_Numero(qint64 n)
{
    if (n < 0 || n > 99999999) return {};
    // Written digit by digit: lists of thousands of installations call this for every row.
    QString otto(8, QLatin1Char('0'));
    for (int i = 7; i >= 0 && n > 0; --i, n /= 10) otto[i] = QLatin1Char(char('0' + n % 10));
    return otto;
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

namespace {
// The number written by `n` digits from `da`, or -1.
int cifre(QStringView s, int da, int n)
{
    int v = 0;
    for (int i = da; i < da + n; ++i) {
        const QChar c = s[i];
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}
}  // namespace

QDateTime Ora_Da_Testo(const QVariant& valore)
{
    if (valore.metaType().id() != QMetaType::QString) return {};
    const QString testo = valore.toString().trimmed();
    const QStringView s(testo);
    // yyyy-MM-dd, then optionally " hh:mm" (or "T") and ":ss"
    if (!(s.size() == 10 || s.size() == 16 || s.size() == 19) || s[4] != '-' || s[7] != '-') return {};
    const QDate giorno(cifre(s, 0, 4), cifre(s, 5, 2), cifre(s, 8, 2));
    if (!giorno.isValid()) return {};
    QTime ora(0, 0);
    if (s.size() > 10) {
        if ((s[10] != ' ' && s[10] != 'T') || s[13] != ':' || (s.size() == 19 && s[16] != ':')) return {};
        ora = QTime(cifre(s, 11, 2), cifre(s, 14, 2), s.size() == 19 ? cifre(s, 17, 2) : 0);
        if (!ora.isValid()) return {};
    }
    return QDateTime(giorno, ora, Qt::UTC);
}

QDateTime Ora_Muro(const QDateTime& quando) { return QDateTime(quando.date(), quando.time(), Qt::UTC); }
