#pragma once
// The access-code key as a backup set carries it: wrapped under a passphrase the operator types at the
// backup, so that whoever holds the set (a stick, a shared folder) cannot read the codes without it. The
// file "CodiciAccesso.avvolta" is one line of text:
//
//   "travinel-chiave/1 scrypt <log2 N> <r> <p> <salt> <impronta> <nonce> <cifrato>"
//
// (salt, nonce and ciphertext with its tag in base64, the print in hex). The wrapping key comes from the
// passphrase through scrypt with a random salt; the key is sealed with AES-256-GCM, the text before the
// nonce as associated data, so a wrong passphrase or an altered file fails authentication instead of giving
// a wrong key. The print (an HMAC of a fixed text under the key) names the key without revealing it: a
// restore onto the machine whose key it is needs no passphrase.

#include <QByteArray>
#include <QString>
#include <optional>

inline const QString kFileChiaveAvvolta = QStringLiteral("CodiciAccesso.avvolta");

// Fewest characters of a passphrase.
inline constexpr int kMinimoFrase = 8;

// The print of a key (32 bytes).
QByteArray Impronta_Chiave(const QByteArray& chiave);

// The file text of `chiave` wrapped under `frase`. Throws platform::PlatformError.
QByteArray Avvolgi_Chiave(const QByteArray& chiave, const QString& frase);

// The key print a wrapped file names; empty when the text is not a wrapped key.
QByteArray Impronta_DiAvvolta(const QByteArray& avvolta);

// The key inside a wrapped file: nothing when the passphrase is wrong or the text was altered or is not a
// wrapped key. Never throws.
std::optional<QByteArray> Svolgi_Chiave(const QByteArray& avvolta, const QString& frase);

// Whether the wrapped key is this machine's own (no passphrase needed). False without a key here.
bool Avvolta_E_Propria(const QByteArray& avvolta);

// The cost of new wraps as log2 of scrypt's N (the tests lower it; reading follows what a file says).
void Imposta_CostoAvvolgimento(int log2N);
int Costo_Avvolgimento();
inline constexpr int kCostoAvvolgimento = 17;
