#pragma once
// Panel access codes at rest. The registry keeps an installation's codes (`Impianti`.`CodInstalla` and
// `TeleSorvegl`) encrypted with AES-256-GCM under a key that lives outside the data folder, in a file beside
// the settings file readable by the user alone, so that a copy of Dati/ (a backup set, a mailed registry)
// does not give the codes away. A code must still reach the panel, hence encryption and not a hash: it is
// decrypted only to build the log-in password, and is never shown, printed or logged.
//
// Stored form: "$gcm1$" + base64(nonce 12 bytes | ciphertext | tag 16 bytes); the empty text means no code.
// A stored text without the prefix is an older clear value: it reads as it stands, and
// Cifra_CodiciInChiaro() converts such values once.

#include <QString>
#include <optional>

namespace platform::db { class Database; }

// The key file: the settings folder followed by "CodiciAccesso.key" (32 random bytes, mode 0600).
QString Percorso_ChiaveCodici();

// The stored form of a code typed by the operator: "" for "" (no code). Creates the key file on first use.
// Nothing when no key can be had (the reason goes to the error log, never the code).
std::optional<QString> Cifra_CodiceAccesso(const QString& chiaro);
// The code behind a stored form ("" for ""; an older clear value as it stands). Nothing when the key is
// missing or wrong, or the stored text was altered (authentication fails): the code is then unknown.
std::optional<QString> Decifra_CodiceAccesso(const QString& memorizzato);
bool CodiceAccesso_Cifrato(const QString& memorizzato);

// What a window or a printout shows for a stored code: a fixed mask when a code is set, "" when not (the
// length of the code is not given away either).
QString Maschera_CodiceAccesso(const QString& memorizzato);

// The registry column of the access code an operator of this level uses: `CodInstalla` below level 5
// (installer grade), else `TeleSorvegl`.
QString Colonna_CodiceAccesso(int livello);
// The stored form of that code on the registry row of installation `codice` (eight digits); nothing when
// there is no such row or it cannot be read (logged as "Registro.Leggi_CodiceAccesso").
std::optional<QString> Leggi_CodiceAccesso(const QString& codice, int livello);
// Writes a code typed by the operator into a column (`CodInstalla` or `TeleSorvegl`) of the registry row of
// installation `codice`, encrypted. False (logged) when the column is not one of the two, the row is missing,
// or the code cannot be encrypted; nothing is written then.
bool Scrivi_CodiceAccesso(platform::db::Database& anagraf, const QString& codice, const QString& colonna,
                          const QString& chiaro);

// Start-up conversion of older registries: encrypts every clear value of the two columns, in one transaction
// (all or nothing). Returns the number of values converted, -1 on failure (logged).
int Cifra_CodiciInChiaro(platform::db::Database& anagraf);
