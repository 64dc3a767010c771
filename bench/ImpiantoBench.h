#pragma once
// An installation database of the alarm benchmarks: made from its model's definition, with 64 zones and
// 64 keys and users for the decoders to look up.

#include "platform/db/Database.h"
#include "storage/Schema.h"

#include <QString>

inline void Crea_ImpiantoBench(const QString& percorso, const QString& modello)
{
    Crea_Database_Impianto(percorso, modello);
    platform::db::Database db(percorso);
    platform::db::Transaction tr(db);
    for (int z = 1; z <= 64; ++z) {
        db.execute("INSERT INTO Zone (Seriale, Nodo, Zona, Indirizzo, Descrizione) VALUES (?, ?, ?, ?, ?)",
                   {z / 16, z % 16, 5, QString::number(z % 5), QStringLiteral("Zona %1").arg(z)});
        db.execute("INSERT INTO Chiavi (Indice, Codice, Portatore, UsrCode, UsrNoun) VALUES (?, ?, ?, ?, ?)",
                   {z, z, QStringLiteral("Portatore %1").arg(z), z, QStringLiteral("Utente %1").arg(z)});
    }
    tr.commit();
}
