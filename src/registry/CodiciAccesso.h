#pragma once
// Panel access codes at rest. The registry keeps an installation's codes (`Impianti`.`CodInstalla` and
// `TeleSorvegl`) encrypted with AES-256-GCM under a key that lives outside the data folder, in a file beside
// the settings file readable by the user alone, so that a copy of Dati/ (a backup set, a mailed registry)
// does not give the codes away. A code must still reach the panel, hence encryption and not a hash: it is
// decrypted only to build the log-in password, and is never shown, printed or logged.
//
// Stored form: "$gcm2$" + base64(nonce 12 bytes | ciphertext | tag 16 bytes); the empty text means no code.
// The associated data names the installation (its eight-digit code) and the column, so a ciphertext copied
// into another row or column does not decrypt. Older forms still read: "$gcm1$" (bound to nothing but its
// kind) and a text without prefix (a clear value); Aggiorna_CodiciAccesso() converts both once.
//
// The key is never made anew while the registry holds encrypted codes: a missing or wrong key is an error
// that names the file to restore (Verifica_ChiaveCodici). A backup set carries the key wrapped under a
// passphrase, and a restore or merge brings the set's codes under this machine's key (Porta_CodiciSottoChiave).

#include <QString>
#include <functional>
#include <optional>

namespace platform::db { class Database; }

// The key file: the settings folder followed by "CodiciAccesso.key" (32 random bytes, mode 0600).
QString Percorso_ChiaveCodici();

// The stored form of a code typed by the operator for column `colonna` of installation `codice`: "" for ""
// (no code). Creates the key file on first use, unless the registry holds encrypted codes already. Nothing
// when no key can be had (the reason goes to the error log, never the code).
std::optional<QString> Cifra_CodiceAccesso(const QString& chiaro, const QString& codice, const QString& colonna);
// The code behind a stored form read from column `colonna` of installation `codice` ("" for ""; an older
// clear value as it stands). Nothing when the key is missing or wrong, or the stored text was altered or
// belongs to another row or column (authentication fails): the code is then unknown.
std::optional<QString> Decifra_CodiceAccesso(const QString& memorizzato, const QString& codice, const QString& colonna);
bool CodiceAccesso_Cifrato(const QString& memorizzato);

// What a window or a printout shows for a stored code: a fixed mask when a code is set, "" when not (the
// length of the code is not given away either).
QString Maschera_CodiceAccesso(const QString& memorizzato);

// The registry column of the access code an operator of this level uses: `CodInstalla` below level 5
// (installer grade), `TeleSorvegl` at 5 and 6; none ("") for level 0, nobody's, who reads no code.
QString Colonna_CodiceAccesso(int livello);
// The stored form of that code on the registry row of installation `codice` (eight digits); nothing when
// there is no such row or it cannot be read (logged as "Registro.Leggi_CodiceAccesso").
std::optional<QString> Leggi_CodiceAccesso(const QString& codice, int livello);
// Writes a code typed by the operator into a column (`CodInstalla` or `TeleSorvegl`) of the registry row of
// installation `codice`, encrypted. False (logged) when the column is not one of the two, the row is missing,
// or the code cannot be encrypted; nothing is written then.
bool Scrivi_CodiceAccesso(platform::db::Database& anagraf, const QString& codice, const QString& colonna,
                          const QString& chiaro);

// Start-up conversion of older registries: every clear value and every value of the first encrypted form
// of the two columns gets the bound form, in one transaction (all or nothing: a value that does not decrypt
// leaves everything as it was). Returns the number of values converted, -1 on failure (logged).
int Aggiorna_CodiciAccesso(platform::db::Database& anagraf);

// Registry rows holding an encrypted access code (0 without a registry). Throws when it cannot be read.
int Conta_CodiciCifrati();
// The name the key file has in a backup set.
inline const QString kFileChiaveInsieme = QStringLiteral("CodiciAccesso.key");
// Copies this machine's key file to `destinazione`, created readable by its owner alone (a file there is
// replaced). False when there is no key file. Throws platform::PlatformError.
bool Copia_ChiaveCodici(const QString& destinazione);
// Brings the codes of the registry `anagraf` (a restored or merged copy) under this machine's key: without a
// key file here, the key file `chiaveAltrui` (a set's) becomes this machine's; else every code that does not
// read under this machine's key but does under `chiaveAltrui` is encrypted anew under this machine's key, in
// one transaction. A code under neither stays as it is. Returns the number of codes encrypted anew. Throws
// platform::PlatformError (nothing changed then).
int Porta_CodiciSottoChiave(platform::db::Database& anagraf, const QString& chiaveAltrui);
// The same with the other key's 32 bytes, which never touch the disk except as this machine's key file.
int Porta_CodiciSottoChiave(platform::db::Database& anagraf, const QByteArray& chiaveAltrui);
// This machine's key (32 bytes); empty when there is no key file. Throws platform::PlatformError when the
// file cannot be read or is not a key. The caller wipes the bytes when done.
QByteArray Leggi_ChiaveCodici();

// Start-up check of the key against the stored codes: "" when they match or there are none to match; else
// what is wrong and which file to restore (the key file missing, or codes that do not decrypt with it).
QString Verifica_ChiaveCodici();
// The same check at the start, with the look for codes of older forms in the same scan of the registry, on a
// worker thread (its own connection, nothing shared touched) while the start goes on. Attendi_VerificaCodici
// waits for it on the thread that started it (Decifra_CodiceAccesso does: no stored code is sent before the
// check has ended); Prendi_VerificaCodici waits and gives its answer once (nothing when none was started).
void Avvia_VerificaCodici();
void Attendi_VerificaCodici();
bool VerificaCodici_InCorso();
struct EsitoVerificaCodici {
    QString problema;     // as Verifica_ChiaveCodici
    bool vecchi = false;  // a code of an older form is stored: Aggiorna_CodiciAccesso has work
};
EsitoVerificaCodici Prendi_VerificaCodici();
// Tests: run on the check's thread before it reads, and on the waiting thread before it waits.
std::function<void()>& Prima_VerificaCodici();
std::function<void()>& Attesa_VerificaCodici();
