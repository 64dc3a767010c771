#pragma once
// Bus-node presence of a `Lirnu`/`Tuvio` installation, kept in the installation's own StatoArchivi(stato), and the zone-description
// lookup of the event and alarm decoders.

#include <QString>
#include <vector>

namespace platform::db { class Database; }
class StatoImpianto;  // common/StatoImpianto.h

// Prepares the picture of the installation `strCodiceImp` of model `strTipoCentrale`: `aNodiPresenti` from
// the `Presenza` of its node rows in key order, the four presence flags from the zones stored and the
// family's fixed limits. It traps nothing itself: on a failure it returns false with the reason in *errore,
// for the caller's error-log line; the presence list is then empty, the rest set before the failure stays.
bool Leggi_ConfigLirnu(const QString& strCodiceImp, const QString& strTipoCentrale, QString* errore = nullptr);

// Writes `aNodiPresenti` into the `Presente` columns of the zones, auxiliary zones and outputs of each
// position and recomputes the four flags. A failure (a row a position needs is missing, the array was never
// sized, or it does not hold one position per node row of this database) writes one error-log line "Kest.Memo_PresenzaZone" and stops: the rows written so far stay.
void Memo_PresenzaZone(const QString& strCodiceImp);
// The same on an open database, inside the caller's transaction, with the list and flags of `stato`; a
// failure throws.
void Memo_PresenzaZone(StatoImpianto& stato, platform::db::Database& db);

// The four presence flags of StatoArchivi(stato) that a presence list gives.
struct FlagPresenza {
    bool a = false, b = false, esp = false, aEsp = false;
};
// Writes the presence list `presenti` (one position per node row) into the zones, auxiliary zones and outputs
// of the open database, inside the caller's transaction, and returns its flags; the memory is left alone, for
// the caller to set after its commit. A failure throws.
FlagPresenza Scrivi_PresenzaZone(platform::db::Database& db, const std::vector<bool>& presenti);
// The same, the flags filled as the positions are written (a failure leaves those of the positions before it).
void Scrivi_PresenzaZone(platform::db::Database& db, const std::vector<bool>& presenti, FlagPresenza& flag);
void Imposta_FlagPresenza(StatoImpianto& stato, const FlagPresenza& f);

// The description of a `Dorvo` zone of the open database, without leading and trailing blanks; empty when
// there is no such zone or it has no description (a failure is logged as "Kest.Scrivi_Zona").
QString Scrivi_Zona(platform::db::Database& db, int seriale, int nodo, int zona);
