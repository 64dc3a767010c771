#include "alarms/ImpiantiAllarmi.h"

#include "alarms/ArchivioAllarmi.h"
#include "platform/db/Database.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QSet>

using platform::db::Database;
using platform::db::OpenMode;

QStringList Impianti_Scelta(bool unici, const QVariant& cliente)
{
    QStringList codici;
    QSet<QString> visti;
    Database anagraf(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    auto rs = cliente.isNull()
                  ? anagraf.openRecordset(QStringLiteral("SELECT CodiceImp, Centrale FROM Impianti ORDER BY CodiceImp"))
                  : anagraf.openRecordset(QStringLiteral("SELECT CodiceImp, Centrale FROM Impianti WHERE ID_Cliente = ? "
                                                         "ORDER BY CodiceImp"),
                                          {cliente});
    for (; !rs.eof(); rs.moveNext()) {
        const QString codice = Codice_Da_Valore(rs.field(QStringLiteral("CodiceImp")));
        if (codice.isEmpty() || (unici && visti.contains(codice)) ||
            !Impianto_Visibile(codice, rs.text(QStringLiteral("Centrale")).trimmed()))
            continue;
        visti.insert(codice);
        codici << codice;
    }
    return codici;
}

std::vector<std::pair<QString, QVariant>> Clienti_Scelta()
{
    std::vector<std::pair<QString, QVariant>> clienti;
    Database anagraf(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    for (auto rs = anagraf.openRecordset(QStringLiteral("SELECT ID, Nome FROM Clienti ORDER BY Nome, ID"));
         !rs.eof(); rs.moveNext())
        clienti.emplace_back(rs.text(QStringLiteral("Nome")), rs.field(QStringLiteral("ID")));
    return clienti;
}

std::optional<RigaImpianto> Riga_Impianto(const QString& codice)
{
    Database anagraf(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    auto rs = anagraf.openRecordset(
        QStringLiteral("SELECT Centrale, ID_Cliente FROM Impianti WHERE CodiceImp = ? ORDER BY %1 LIMIT 1")
            .arg(anagraf.keyColumn(QStringLiteral("Impianti"))),
        {codice.toLongLong()});
    if (rs.eof()) return std::nullopt;
    return RigaImpianto{rs.text(QStringLiteral("Centrale")).trimmed(), rs.text(QStringLiteral("ID_Cliente"))};
}

QByteArray Info_Allarme(const QString& percorso, qint64 chiave)
{
    Database db(percorso, OpenMode::ReadOnly);
    const QVariant v = db.scalar(QStringLiteral("SELECT Info FROM Allarmi WHERE \"%1\" = ?")
                                     .arg(db.keyColumn(QStringLiteral("Allarmi"))),
                                 {chiave});
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toLatin1();
}
