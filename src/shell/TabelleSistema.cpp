/*
 * Reads and writes setup tables of the configuration database, which each call opens for itself.
 * The alarm flags travel back without their codes, so a tick finds its row by position alone.
 * Reading and writing must therefore keep the same filter and the same table order.
 */
#include "shell/TabelleSistema.h"

#include "platform/db/Database.h"
#include "storage/Percorsi.h"

namespace {

constexpr int kUltimoTesto = 1072;  // descriptions at or past it are not the dictionary's

bool Riga_Mostrata(const platform::db::Recordset& rs)
{
    // Both conditions must hold: code 41 with description 1071 is shown, with 1072 it is not.
    return Allarme_Configurabile(rs.integer(QStringLiteral("Allarme"))) && rs.integer(QStringLiteral("Descr")) < kUltimoTesto;
}

}  // namespace

bool Allarme_Configurabile(qint64 codice) { return (codice >= 16 && codice <= 34) || codice == 41 || codice == 57 || codice == 79; }

std::vector<RigaGestioneManuale> Leggi_GestioneManuale()
{
    platform::db::Database db(Percorso_Dati(kDbSistema), platform::db::OpenMode::ReadOnly);
    std::vector<RigaGestioneManuale> righe;
    for (platform::db::Recordset rs = db.openTable(QStringLiteral("DESC_ALARM")); !rs.eof(); rs.moveNext()) {
        if (!Riga_Mostrata(rs)) continue;
        righe.push_back({rs.integer(QStringLiteral("Allarme")), int(rs.integer(QStringLiteral("Descr"))),
                         rs.boolean(QStringLiteral("ModoManuale"))});
    }
    return righe;
}

void Scrivi_GestioneManuale(const std::vector<bool>& spunte)
{
    platform::db::Database db(Percorso_Dati(kDbSistema));
    platform::db::Transaction t(db);
    platform::db::Recordset rs = db.openTable(QStringLiteral("DESC_ALARM"));
    // The index moves only on shown rows: with codes 15, 16 and 17, all with dictionary
    // descriptions, spunte[0] goes to 16 and spunte[1] to 17.
    for (std::size_t k = 0; !rs.eof() && k < spunte.size(); rs.moveNext()) {
        if (!Riga_Mostrata(rs)) continue;
        rs.edit();
        rs.setField(QStringLiteral("ModoManuale"), bool(spunte[k]));
        rs.update();
        ++k;
    }
    t.commit();
}

std::vector<RigaModem> Leggi_Modem()
{
    platform::db::Database db(Percorso_Dati(kDbSistema), platform::db::OpenMode::ReadOnly);
    std::vector<RigaModem> righe;
    for (platform::db::Recordset rs = db.openTable(QStringLiteral("MODEMS")); !rs.eof(); rs.moveNext())
        righe.push_back({rs.text(QStringLiteral("Modem")), rs.text(QStringLiteral("Config"))});
    return righe;
}
