/*
 * Keeps the watch file of installation codes and sorts installations into overdue and in order by
 * the age of their last call. The file functions and the check meet only in a plain list of codes.
 * The check reads the registry once, picks its rows in memory, classifies them, and writes only
 * after that. The one state held here is the path override, which the shared states' reset clears.
 */
#include "registry/ControlloChiamate.h"

#include "common/Dizionario.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "common/StatiCondivisi.h"
#include "storage/Formati.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

using platform::PlatformError;
using platform::db::Database;
using platform::db::Recordset;

namespace {
// A static inside a function exists from its first use, so other static objects may call this
// whatever the order they are built in.
QString& percorsoPlantSelect()
{
    static QString p;
    return p;
}
const RegistraStato registraPlantSelect([] { percorsoPlantSelect().clear(); });
}  // namespace

QString Percorso_PlantSelect()
{
    const QString& p = percorsoPlantSelect();
    return p.isEmpty() ? platform::sys::programFolder() + "/PlantSelect.txt" : p;
}

void Imposta_PercorsoPlantSelect(const QString& percorso) { percorsoPlantSelect() = percorso; }

QStringList Leggi_PlantSelect(const QString& percorso)
{
    // A missing file gives an empty list, which Controlla_Chiamate takes as "check every
    // installation"; an unreadable one throws, so that the two are not confused.
    if (!QFileInfo::exists(percorso)) return {};
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        throw PlatformError(platform::db::errors::kCannotOpen, QStringLiteral("Cannot read %1").arg(percorso));
    QStringList righe;
    // "00000012\r\n" splits into "00000012\r" and an empty last part, which is dropped. An empty
    // line further up is kept, and as a code it counts as 0.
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
    // With nothing to write, a file that is already absent counts as success.
    if (codici.isEmpty()) return !QFileInfo::exists(percorso) || QFile::remove(percorso);
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (const QString& c : codici) f.write(c.toLatin1() + "\r\n");
    // Write errors need no check in the loop: QSaveFile remembers them, and commit then returns
    // false and leaves the old file in place.
    return f.commit();
}

bool Chiamata_Scaduta(const QDateTime& ultima, int tipo, int ore, const QDateTime& adesso)
{
    if (tipo == 0) return true;
    // The limit itself is still in order: with `ore` 24, 86400 seconds are not overdue and 86401
    // are. The product is taken in 64 bits so that a large `ore` does not overflow.
    return ultima.secsTo(adesso) > qint64(ore) * 3600;
}

EsitoControllo Controlla_Chiamate(Database& anagraf, const QStringList& osservati, int ore, const QDateTime& adesso,
                                  const std::function<bool(const QString&, const QString&)>& visibile)
{
    // One read of the four columns the check needs: the watched codes are then looked up in memory.
    struct Riga {
        qint64 chiave;
        QString codice, modello;
        QVariant data, tipo;
    };
    const QString chiave = anagraf.keyColumn(QStringLiteral("Impianti"));
    // `scelte` and `perCodice` hold pointers into this vector, so it must not grow or be reordered
    // once the read has ended.
    std::vector<Riga> righe;
    anagraf.forEachRow(QStringLiteral("SELECT \"%1\", CodiceImp, Centrale, DateLastCall, TypeLastCall FROM Impianti "
                                      "ORDER BY DateLastCall, CodiceImp, \"%1\"").arg(chiave),
                       {}, [&righe](const platform::db::RowReader& r) {
                           righe.push_back({r.integer(0), Codice_Da_Valore(r.value(1)), r.text(2), r.value(3), r.value(4)});
                       });

    // Text that is no number becomes 0, and so acts as the end of the watch list.
    auto numero = [](const QString& c) {
        bool ok = false;
        const qlonglong n = c.toLongLong(&ok);
        return ok ? n : 0;
    };
    std::vector<const Riga*> scelte;  // in the order of the check
    if (osservati.isEmpty() || numero(osservati.first()) < 1) {
        for (const Riga& r : righe) scelte.push_back(&r);
    } else {
        // The rows of one code in key order, as a query by code returns them.
        QHash<qlonglong, std::vector<const Riga*>> perCodice;
        // Keyed by number, so "12" in the watch file finds the row "00000012".
        for (const Riga& r : righe)
            if (!r.codice.isEmpty()) perCodice[r.codice.toLongLong()].push_back(&r);
        for (auto it = perCodice.begin(); it != perCodice.end(); ++it)
            std::sort(it->begin(), it->end(), [](const Riga* a, const Riga* b) { return a->chiave < b->chiave; });
        // The list {5, 0, 7} takes the rows of 5 alone. A code listed twice brings its rows in
        // twice, and one without rows adds nothing.
        for (const QString& c : osservati) {
            const qlonglong n = numero(c);
            if (n < 1) break;
            for (const Riga* r : perCodice.value(n)) scelte.push_back(r);
        }
    }

    EsitoControllo esito;
    const QDateTime ora = Ora_Muro(adesso);
    std::vector<qint64> daTimbrare;
    for (const Riga* r : scelte) {
        // A row refused here is not stamped either.
        if (!visibile(r->modello, r->codice)) continue;
        RigaChiamata riga;
        riga.codice = r->codice;
        if (!r->tipo.isNull()) riga.tipo = int(r->tipo.toLongLong());
        if (r->data.isNull()) {
            // Never stamped: the check starts its watch from now, as a row without a call.
            daTimbrare.push_back(r->chiave);
            riga.ultima = ora;
            riga.tipo = 0;
        } else {
            riga.ultima = Ora_Da_Testo(r->data);
        }
        // An empty kind is not 0: only the interval counts then.
        const bool scaduta = Chiamata_Scaduta(riga.ultima, riga.tipo.value_or(-1), ore, ora);
        (scaduta ? esito.scadute : esito.inRegola).push_back(riga);
    }
    // The transaction is opened only when a stamp is due, so a check over dated rows writes
    // nothing. If a write throws, the caller gets no result.
    if (!daTimbrare.empty()) {
        platform::db::Transaction tr(anagraf);
        for (qint64 k : daTimbrare)
            anagraf.execute(QStringLiteral("UPDATE Impianti SET DateLastCall = ?, TypeLastCall = 0 WHERE \"%1\" = ?")
                                .arg(chiave),
                            {Testo_Data(adesso), k});
        tr.commit();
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
