#include "storage/CheckSum.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace {

struct Somma {
    quint16 valore;
    QVariant chiaveConfigurazione;
};

qint64 intero_Campo(const QVariant& v, const char* cosa)
{
    bool ok = false;
    const qint64 n = v.isNull() ? 0 : v.toLongLong(&ok);
    if (v.isNull() || !ok)
        throw PlatformError(platform::db::errors::kTypeMismatch, QStringLiteral("Empty or invalid %1").arg(QLatin1String(cosa)));
    return n;
}

// The sum runs modulo 65536, as the panel's 16-bit sum does: a bus whose sum passes 32767 compares equal
// with the panel's value instead of failing.
Somma calcola(Database& db)
{
    const QString chiave = db.keyColumn(QStringLiteral("Configurazione"));
    auto conf = db.openRecordset(
        QStringLiteral("SELECT \"%1\" AS k, Concentratori, Tastiere, Lettori, Parzializzatori FROM Configurazione "
                       "ORDER BY \"%1\" LIMIT 1").arg(chiave));
    if (conf.eof())
        throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("Configurazione has no row"));
    quint32 somma = quint32(intero_Campo(conf.field("Concentratori"), "Concentratori") + intero_Campo(conf.field("Tastiere"), "Tastiere") +
                            intero_Campo(conf.field("Lettori"), "Lettori") + intero_Campo(conf.field("Parzializzatori"), "Parzializzatori"));
    auto nodi = db.openRecordset(QStringLiteral("SELECT Seriale, Nodo, Num_Ingressi FROM Nodo_IO ORDER BY %1")
                                     .arg(db.keyColumn(QStringLiteral("Nodo_IO"))));
    for (; !nodi.eof(); nodi.moveNext()) {
        const QVariant s = nodi.field("Seriale");
        if (s.isNull() || s.toLongLong() == 0) continue;  // the central unit and rows without a line
        const qint64 seriale = intero_Campo(s, "Seriale");
        const qint64 nodo = intero_Campo(nodi.field("Nodo"), "Nodo");
        const qint64 ingressi = nodi.integer("Num_Ingressi");
        const qint64 peso = ingressi == 4 ? 64 : ingressi == 8 ? 128 : 0;
        somma += quint32(nodo <= 15 ? peso + 16 * seriale + nodo : seriale + nodo);
    }
    return {quint16(somma & 0xffff), conf.field("k")};
}

}  // namespace

std::optional<quint16> Somma_Configurazione(const QString& strCodiceImp, QString* errore)
{
    try {
        const QString otto = Codice_Normalizzato(strCodiceImp);
        Database db(Percorso_Impianto(otto.isEmpty() ? strCodiceImp : otto), OpenMode::Existing);
        return calcola(db).valore;
    } catch (const std::exception& e) {
        if (errore) {
            const auto* p = dynamic_cast<const PlatformError*>(&e);
            *errore = p ? p->description() : QString::fromLocal8Bit(e.what());
        }
        return std::nullopt;
    }
}

void Scrivi_CheckSum(Database& db)
{
    const Somma s = calcola(db);
    db.execute(QStringLiteral("UPDATE Configurazione SET CRC = ? WHERE \"%1\" = ?").arg(db.keyColumn(QStringLiteral("Configurazione"))),
               {int(s.valore), s.chiaveConfigurazione});
}

void Calcola_CheckSum(const QString& strCodiceImp)
{
    try {
        const QString otto = Codice_Normalizzato(strCodiceImp);
        Database db(Percorso_Impianto(otto.isEmpty() ? strCodiceImp : otto), OpenMode::Existing);
        Scrivi_CheckSum(db);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Mirtal.Calcola_CheckSum"), e);
    }
}

bool CheckSum_Uguale(const QVariant& memorizzato, int ricevuto)
{
    bool ok = false;
    const qint64 v = memorizzato.toLongLong(&ok);
    if (memorizzato.isNull() || !ok) return false;
    return (quint64(v) & 0xffff) == (quint64(ricevuto) & 0xffff);
}
