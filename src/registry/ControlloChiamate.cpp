#include "registry/ControlloChiamate.h"

#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "shell/Dizionario.h"
#include "shell/StatoShell.h"
#include "storage/Formati.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using platform::PlatformError;
using platform::db::Database;
using platform::db::Recordset;

QString Percorso_PlantSelect()
{
    const QString p = Shell().strFilePlantSelect;
    return p.isEmpty() ? platform::sys::programFolder() + "/PlantSelect.txt" : p;
}

QStringList Leggi_PlantSelect(const QString& percorso)
{
    if (!QFileInfo::exists(percorso)) return {};
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        throw PlatformError(platform::db::errors::kCannotOpen, QStringLiteral("Cannot read %1").arg(percorso));
    QStringList righe;
    const QList<QByteArray> parti = f.readAll().split('\n');
    for (int i = 0; i < parti.size(); ++i) {
        QByteArray r = parti[i];
        if (r.endsWith('\r')) r.chop(1);
        if (i == parti.size() - 1 && r.isEmpty()) break;  // the end of the last line
        righe << QString::fromLatin1(r);
    }
    return righe;
}

bool Salva_PlantSelect(const QString& percorso, const QStringList& codici)
{
    if (codici.isEmpty()) return !QFileInfo::exists(percorso) || QFile::remove(percorso);
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (const QString& c : codici) f.write(c.toLatin1() + "\r\n");
    return f.commit();
}

bool Chiamata_Scaduta(const QDateTime& ultima, int tipo, int ore, const QDateTime& adesso)
{
    if (tipo == 0) return true;
    return ultima.secsTo(adesso) > qint64(ore) * 3600;
}

EsitoControllo Controlla_Chiamate(Database& anagraf, const QStringList& osservati, int ore, const QDateTime& adesso,
                                  const std::function<bool(const QString&, const QString&)>& visibile)
{
    EsitoControllo esito;
    auto passata = [&](Recordset rs) {
        for (; !rs.eof(); rs.moveNext()) {
            const QString codice = Codice_Da_Valore(rs.field("CodiceImp"));
            if (!visibile(rs.text("Centrale"), codice)) continue;
            RigaChiamata r;
            r.codice = codice;
            r.ultima = rs.dateTime("DateLastCall");
            if (!rs.field("TypeLastCall").isNull()) r.tipo = int(rs.integer("TypeLastCall"));
            if (rs.field("DateLastCall").isNull()) {
                // Never stamped: the check starts its watch from now, as a row without a call.
                rs.edit();
                rs.setField("DateLastCall", adesso);
                rs.setField("TypeLastCall", 0);
                rs.update();
                r.ultima = rs.dateTime("DateLastCall");
                r.tipo = 0;
            }
            // An empty kind is not 0: only the interval counts then.
            const bool scaduta = Chiamata_Scaduta(r.ultima, r.tipo.value_or(-1), ore, adesso);
            (scaduta ? esito.scadute : esito.inRegola).push_back(r);
        }
    };
    auto numero = [](const QString& c) {
        bool ok = false;
        const qlonglong n = c.toLongLong(&ok);
        return ok ? n : 0;
    };
    if (osservati.isEmpty() || numero(osservati.first()) < 1) {
        passata(anagraf.openTable(QStringLiteral("Impianti"), {}, {}, QStringLiteral("DateLastCall, CodiceImp")));
        return esito;
    }
    for (const QString& c : osservati) {
        const qlonglong n = numero(c);
        if (n < 1) break;
        passata(anagraf.openTable(QStringLiteral("Impianti"), QStringLiteral("CodiceImp = ?"), {n}));
    }
    return esito;
}

QString Testo_TipoChiamata(const std::optional<int>& tipo)
{
    if (!tipo) return {};
    switch (*tipo) {
    case 0: return QStringLiteral(" - ");
    case 1: return Leggi_Dizionario(950).trimmed();
    case 2: return Leggi_Dizionario(951).trimmed();
    }
    return {};
}
