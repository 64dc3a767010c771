/*
 * Builds the condition and its values for the operations log from the viewer's filter, and reads
 * the dates typed for it. Componi_QuerySistema makes a QuerySistema, whose two methods give the
 * full query or the bare conditions for the same `parametri`.
 */
#include "archive/QuerySistema.h"

#include "storage/Percorsi.h"

#include <QRegularExpression>
#include <QStringList>

QString QuerySistema::Interrogazione() const
{
    return QStringLiteral(" SELECT  * FROM Sistema") + condizioni + QStringLiteral(" ORDER BY DataeOra Desc");
}

QString QuerySistema::Dove() const
{
    static const QString kWhere = QStringLiteral(" WHERE ");
    return condizioni.startsWith(kWhere) ? condizioni.mid(kWhere.size()) : condizioni;
}

std::optional<QuerySistema> Componi_QuerySistema(const FiltroSistema& f)
{
    QuerySistema q;
    QStringList c;
    // Each condition adds its values in the same step, so they follow the order of the `?` marks.
    // Mask 9 with "00000012" gives the code 12, then the start and the end.
    if (f.intMascheraSel & 1) {
        if (!Codice_Impianto_Valido(f.strImpianto)) return std::nullopt;
        c << QStringLiteral("CodiceImpianto = ?");
        q.parametri << f.strImpianto.toLongLong();
    }
    if (f.intMascheraSel & 2) {
        c << QStringLiteral("ID_Cliente = ?");
        q.parametri << f.intIdClienteSel;
    }
    if (f.intMascheraSel & 4) {
        c << QStringLiteral("ID_Operatore = ?");
        q.parametri << f.intIdOperatoreSel;
    }
    if (f.intMascheraSel & 8) {
        if (!f.vntInizioSel.isValid() || !f.vntFineSel.isValid()) return std::nullopt;
        c << QStringLiteral("DataeOra >= ? AND DataeOra <= ?");
        q.parametri << f.vntInizioSel << f.vntFineSel;
    }
    // With mask 0 `condizioni` stays empty and every entry matches.
    if (!c.isEmpty()) q.condizioni = QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
    return q;
}

QDateTime Leggi_DataOra(const QString& data, const QString& ora)
{
    static const QRegularExpression separatori(QStringLiteral("[^0-9]+"));
    const QStringList d = data.trimmed().split(separatori, Qt::SkipEmptyParts);
    static const QRegularExpression separatoriOra(QStringLiteral("[.:]"));
    // The box turns a typed separator into ".", a pasted time may keep its ":".
    const QStringList t = ora.trimmed().split(separatoriOra, Qt::KeepEmptyParts);
    // Empty time parts were kept, so "8..30" has three parts and fails at the number check;
    // "5/3/24" with "8.30" gives 5 March 2024, 08:30:00.
    if (d.size() != 3 || t.size() < 1 || t.size() > 3) return {};
    int anno = d[2].toInt();
    if (d[2].size() <= 2) anno += 2000;
    const QDate giorno(anno, d[1].toInt(), d[0].toInt());
    QList<int> hms{0, 0, 0};
    for (int i = 0; i < t.size(); ++i) {
        bool ok = false;
        hms[i] = t[i].trimmed().toInt(&ok);
        if (!ok) return {};
    }
    const QTime tempo(hms[0], hms[1], hms[2]);
    if (!giorno.isValid() || !tempo.isValid()) return {};
    return QDateTime(giorno, tempo);
}
