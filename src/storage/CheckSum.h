#pragma once
// The checksum of a `Dorvo` installation's bus configuration, as the panel computes it at the end of its
// "UP_CONFIG" reply: a 16-bit value, kept in `CRC` of the first `Configurazione` row as 0..65535.

#include <QString>
#include <QVariant>
#include <optional>

namespace platform::db {
class Database;
}

// The checksum of the configuration stored in the installation database `strCodiceImp`; nothing when it
// cannot be computed (the reason in *errore).
std::optional<quint16> Somma_Configurazione(const QString& strCodiceImp, QString* errore = nullptr);
// Computes the checksum and writes it into `CRC`. A failure (no database, no `Configurazione` row, an empty
// count or node number) writes one error-log line "Mirtal.Calcola_CheckSum" and leaves `CRC` as it was.
void Calcola_CheckSum(const QString& strCodiceImp);
// The same inside a change of the bus already open on `db`: a failure throws, so the change is undone with it.
void Scrivi_CheckSum(platform::db::Database& db);
// Whether a stored `CRC` equals the checksum a panel reported (high byte * 256 + low byte, 0..65535). A value
// stored as a signed 16-bit number by an older release (-1 for 65535) compares equal too.
bool CheckSum_Uguale(const QVariant& memorizzato, int ricevuto);
