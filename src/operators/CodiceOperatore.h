#pragma once
// Operator codes are stored as salted slow hashes (PBKDF2-HMAC-SHA256, a random salt per operator), never in
// a form that can be turned back. Stored form: "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".

#include <QByteArray>
#include <QString>

// The stored form of a code, with a fresh random salt.
QString Hash_Codice(const QString& codice);
// True when `codice` is the code behind the stored form (compared in constant time). A stored text that is
// not of this form never matches.
bool Verifica_Codice(const QString& codice, const QString& memorizzato);

// Iterations of the new hashes; tests lower it (verification reads the count from the stored form).
int Iterazioni_Codice();
void Imposta_IterazioniCodice(int iterazioni);
constexpr int kIterazioniCodice = 100000;

// PBKDF2 with HMAC-SHA256 (RFC 8018), for the stored form and its tests.
QByteArray Pbkdf2_Sha256(const QByteArray& password, const QByteArray& salt, int iterazioni, int lunghezza);
