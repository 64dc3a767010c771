#include "storage/TipoModem.h"

#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "storage/Percorsi.h"

#include <QFile>

QString Tipo_Modem(const QString& ini)
{
    // The first start reads the settings before the databases exist: nothing is created to look.
    const QString percorso = platform::sys::programFolder() + "/Dati/" + kDbSistema;
    if (!QFile::exists(percorso)) return {};
    try {
        platform::db::Database db(percorso, platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT Modem FROM MODEMS WHERE Config = ? ORDER BY rowid", {ini}).toString();
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Setup.Tipo_Modem", e);
        return {};
    }
}

namespace {
// The settings derive their modem model from this table.
const bool installato = (Installa_TipoModem(Tipo_Modem), true);
}  // namespace
