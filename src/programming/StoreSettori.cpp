#include "programming/StoreSettori.h"

#include "common/Dizionario.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "shell/Settori.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <algorithm>

using platform::db::Database;
using platform::db::OpenMode;

namespace {

using testo_dizionario::T;
QString Due(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString Data(const QVariant& v)
{
    const QDateTime q = Ora_Da_Testo(v);
    return q.isValid() ? Testo_Etichetta_Data(q) : QString();
}

}  // namespace

ArchivioSettori Leggi_Settori(const QString& codice, bool pask)
{
    ArchivioSettori a;
    {
        Database an(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        auto rs = an.openRecordset(QStringLiteral("SELECT UpSettori, DownSettori FROM Impianti WHERE CodiceImp = ?"),
                                   {codice.toLongLong()});
        if (rs.eof()) throw platform::PlatformError(platform::db::errors::kNoCurrentRecord,
                                                    QStringLiteral("No registry row for installation %1").arg(codice));
        a.LblUCD = Data(rs.field(QStringLiteral("UpSettori")));
        a.LblUSD = Data(rs.field(QStringLiteral("DownSettori")));
    }
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    auto centrale = db.openTable(QStringLiteral("Centrale"));
    if (centrale.eof()) throw platform::PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No Centrale row"));
    a.intMaxSettori = qint16(std::clamp<qint64>(centrale.integer(QStringLiteral("Max_Settori")), 0, kMaxVociSettori));
    if (pask) a.intLimSettori = qint16(std::clamp<qint64>(centrale.integer(QStringLiteral("Lim_Settori")), 0, kMaxVociSettori));
    for (auto rs = db.openTable(QStringLiteral("Settori")); !rs.eof() && a.intRighe < kMaxVociSettori; rs.moveNext()) {
        SettoreRec& s = a.aSettori[std::size_t(a.intRighe++)];
        s.Num_Settore = qint16(rs.integer(QStringLiteral("Num_Settore")));
        s.Nomina = rs.text(QStringLiteral("Nomina"));
        s.Prog = quint8(rs.integer(QStringLiteral("Prog")));
    }
    return a;
}

std::optional<QString> Dispositivo_OltreSettori(const QString& codice, int n)
{
    const QString inUso = T(683) + QLatin1Char(' ');
    // The sectors above n; a mask outside the 24 sectors (such as -1) counts as using them all.
    const qint64 oltre = kTuttiSettori & ~((qint64(1) << n) - 1);
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    const auto primo = [&](const char* tabella) {
        const QString t = QLatin1String(tabella);
        return db.openRecordset(QStringLiteral("SELECT * FROM \"%1\" WHERE Settori IS NOT NULL AND (Settori & ?) <> 0 "
                                               "ORDER BY \"%2\" LIMIT 1")
                                    .arg(t, db.keyColumn(t)),
                                {oltre});
    };
    const QString nodo = T(682);
    if (auto rs = primo("Zone"); !rs.eof())
        return inUso + nodo + rs.text(QStringLiteral("Seriale")) + Due(rs.integer(QStringLiteral("Nodo"))) + QLatin1Char(' ') +
               T(267) + rs.text(QStringLiteral("Zona"));
    if (auto rs = primo("Uscite"); !rs.eof())
        return inUso + nodo + rs.text(QStringLiteral("Seriale")) + Due(rs.integer(QStringLiteral("Nodo"))) + QLatin1Char(' ') +
               T(613) + rs.text(QStringLiteral("Num_Uscita"));
    if (auto rs = primo("Tastiere"); !rs.eof())
        return inUso + T(554) + QLatin1Char(' ') + nodo + rs.text(QStringLiteral("Num_Seriale")) +
               Due(rs.integer(QStringLiteral("Num_Nodo")) - 16);
    if (auto rs = primo("Inseritori"); !rs.eof())
        return inUso + T(190) + QLatin1Char(' ') + nodo + QLatin1Char(' ') + rs.text(QStringLiteral("Seriale")) +
               Due(rs.integer(QStringLiteral("Nodo")) - 24);
    if (auto rs = primo("Parzializzatori"); !rs.eof())
        return inUso + T(555) + QLatin1Char(' ') + nodo + rs.text(QStringLiteral("Seriale")) +
               Due(rs.integer(QStringLiteral("Nodo")) - 32);
    return std::nullopt;
}

QString Nome_Visibile(const QString& nome)
{
    qsizetype n = nome.size();
    while (n > 0 && nome.at(n - 1) == QLatin1Char(' ')) --n;
    return nome.left(n);
}

void Salva_Settori(const QString& codice, int n, const std::array<SettoreRec, kMaxVociSettori>& settori)
{
    Database db(Percorso_Impianto(codice), OpenMode::Existing);
    platform::db::Transaction tr(db);
    auto centrale = db.openTable(QStringLiteral("Centrale"));
    if (centrale.eof()) throw platform::PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No Centrale row"));
    centrale.edit();
    centrale.setField(QStringLiteral("Max_Settori"), n);
    centrale.update();
    std::size_t i = 0;
    for (auto rs = db.openTable(QStringLiteral("Settori")); !rs.eof() && i < settori.size(); rs.moveNext(), ++i) {
        rs.edit();
        rs.setField(QStringLiteral("Nomina"), settori[i].Nomina);
        rs.setField(QStringLiteral("Prog"), settori[i].Prog);
        rs.update();
    }
    tr.commit();
}
