/*
 * Turns an operator code into a storable text and checks a typed code against one. Both directions
 * run the same derivation: hashing feeds it a new salt and the current iteration count, checking
 * feeds it the salt and count parsed from the stored text. Changing the count therefore leaves
 * codes already stored verifiable.
 */
#include "operators/CodiceOperatore.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QString kSchema = QStringLiteral("pbkdf2-sha256");
constexpr int kSale = 16;
// Stored hashes of another length are refused, so changing this invalidates the codes already
// saved; the salt length can change freely.
constexpr int kLunghezza = 32;
constexpr int kMaxIterazioni = 10'000'000;  // a stored form asking for more is refused, not run
int& iterazioni()
{
    static int n = kIterazioniCodice;
    return n;
}

bool ugualiTempoCostante(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences are gathered over all bytes with no early exit, so the time doesn't tell where
    // the first mismatch is.
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
}  // namespace

QByteArray Pbkdf2_Sha256(const QByteArray& password, const QByteArray& salt, int iterazioni, int lunghezza)
{
    QByteArray risultato;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Blocks count from 1, and each adds 32 bytes: 40 bytes wanted means two blocks, 64 bytes, cut
    // to 40 at the end.
    for (quint32 blocco = 1; risultato.size() < lunghezza; ++blocco) {
        QByteArray indice(4, '\0');
        indice[0] = char(blocco >> 24);
        indice[1] = char(blocco >> 16);
        indice[2] = char(blocco >> 8);
        indice[3] = char(blocco);
        mac.reset();
        mac.addData(salt);
        mac.addData(indice);
        QByteArray u = mac.result();
        QByteArray t = u;
        // Starts at 1 because the first HMAC round, over salt and block index, is already in `u`.
        for (int j = 1; j < iterazioni; ++j) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
        }
        risultato += t;
    }
    return risultato.left(lunghezza);
}

QString Hash_Codice(const QString& codice)
{
    QByteArray sale(kSale, '\0');
    QRandomGenerator::system()->generate(sale.begin(), sale.end());
    const int n = iterazioni();
    const QByteArray hash = Pbkdf2_Sha256(codice.toUtf8(), sale, n, kLunghezza);
    return kSchema + '$' + QString::number(n) + '$' + QString::fromLatin1(sale.toBase64()) + '$' +
           QString::fromLatin1(hash.toBase64());
}

bool Verifica_Codice(const QString& codice, const QString& memorizzato)
{
    const QStringList parti = memorizzato.split('$');
    // Base64 has no '$', so a well-formed text splits into exactly four parts.
    if (parti.size() != 4 || parti[0] != kSchema) return false;
    bool ok = false;
    const int n = parti[1].toInt(&ok);
    if (!ok || n < 1 || n > kMaxIterazioni) return false;
    const QByteArray sale = QByteArray::fromBase64(parti[2].toLatin1());
    const QByteArray atteso = QByteArray::fromBase64(parti[3].toLatin1());
    if (sale.isEmpty() || atteso.size() != kLunghezza) return false;
    return ugualiTempoCostante(Pbkdf2_Sha256(codice.toUtf8(), sale, n, kLunghezza), atteso);
}

int Iterazioni_Codice() { return iterazioni(); }
// Zero or less becomes 1, the lowest count that verification accepts.
void Imposta_IterazioniCodice(int n) { iterazioni() = n < 1 ? 1 : n; }
