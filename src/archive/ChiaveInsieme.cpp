/*
 * Turns the 32-byte access-code key into one line of text that only its passphrase opens, and
 * back. The line has nine fields parted by single spaces: head, derivation name, log2N, r, p,
 * salt, print, nonce, and the encrypted key with its tag. scrypt makes an AES-256-GCM key from the
 * passphrase, and the first seven fields are authenticated along with the ciphertext. Wrapping
 * throws on failure, while reading a wrapped text answers with an empty value, because it may come
 * from anywhere.
 */
#include "archive/ChiaveInsieme.h"

#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"

#include <QList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

using platform::PlatformError;

namespace {

const QByteArray kTesta = QByteArrayLiteral("travinel-chiave/1");
const QByteArray kKdf = QByteArrayLiteral("scrypt");
// The fixed message of the print. Changing it changes the print of every key, and files already
// written would no longer unwrap.
const QByteArray kTestoImpronta = QByteArrayLiteral("travinel/chiave-codici/impronta");
constexpr int kLunghezzaChiave = 32;
constexpr int kLunghezzaSale = 16;
constexpr int kLunghezzaNonce = 12;
constexpr int kLunghezzaTag = 16;
// The r and p written into new files; they must stay within the maxima below, or leggi would
// refuse the program's own files.
constexpr int kR = 8;
constexpr int kP = 1;
// What a file may ask of scrypt: a set is outside input, and its cost must stay bounded (256 MiB at most).
constexpr int kLog2NMinimo = 10, kLog2NMassimo = 18, kRMassimo = 8, kPMassimo = 4;

// One cost for the whole process, used only for wrapping: each file records its own, so a change
// leaves older files readable.
int& costo()
{
    static int c = kCostoAvvolgimento;
    return c;
}

PlatformError errore_Chiave(const QString& testo) { return PlatformError(platform::db::errors::kFailure, testo); }

const unsigned char* u(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* u(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

// Bytes wiped when they go out of scope.
struct Segreto {
    QByteArray byte;
    Segreto() = default;
    explicit Segreto(QByteArray b) : byte(std::move(b)) {}
    ~Segreto()
    {
        // data() detaches a shared array and would then wipe only the copy, so the bytes held here
        // should have no other holder.
        if (!byte.isEmpty()) OPENSSL_cleanse(byte.data(), size_t(byte.size()));
    }
};

struct LiberaContesto {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Contesto = std::unique_ptr<EVP_CIPHER_CTX, LiberaContesto>;

// The wrapping key of a passphrase; empty when scrypt refuses the parameters.
QByteArray deriva(const QString& frase, const QByteArray& sale, int log2N, int r, int p)
{
    Segreto testo(frase.toUtf8());
    QByteArray k(kLunghezzaChiave, '\0');
    const uint64_t n = uint64_t(1) << log2N;
    // The memory scrypt needs for these parameters plus 1 MiB of room, passed explicitly because
    // OpenSSL's default limit is lower than the larger costs need. With log2N 18 and r 8, 128 * 8
    // * 262144 is 256 MiB.
    const uint64_t memoria = 128 * uint64_t(r) * (n + uint64_t(p) + 2) + (1 << 20);
    if (EVP_PBE_scrypt(testo.byte.constData(), size_t(testo.byte.size()), u(sale), size_t(sale.size()), n, uint64_t(r),
                       uint64_t(p), memoria, u(k), size_t(k.size())) != 1) {
        OPENSSL_cleanse(k.data(), size_t(k.size()));
        return {};
    }
    return k;
}

// `cifrato` holds the 32 encrypted bytes followed by the 16-byte tag; `associati` is the text of
// the first seven fields.
struct Campi {
    int log2N = 0, r = 0, p = 0;
    QByteArray sale, impronta, nonce, cifrato, associati;
};

// The fields of a wrapped file; nothing when the text is not one or asks for more than the bounds.
std::optional<Campi> leggi(const QByteArray& avvolta)
{
    QByteArray riga = avvolta;
    if (riga.endsWith('\n')) riga.chop(1);
    const QList<QByteArray> parti = riga.split(' ');
    // Splitting keeps empty parts, so a doubled space gives a tenth field and the text is refused.
    if (parti.size() != 9 || parti[0] != kTesta || parti[1] != kKdf) return std::nullopt;
    Campi c;
    bool ok[3] = {};
    c.log2N = parti[2].toInt(&ok[0]);
    c.r = parti[3].toInt(&ok[1]);
    c.p = parti[4].toInt(&ok[2]);
    // Checked before any derivation, since these numbers decide how much memory and time scrypt
    // takes.
    if (!ok[0] || !ok[1] || !ok[2] || c.log2N < kLog2NMinimo || c.log2N > kLog2NMassimo || c.r < 1 || c.r > kRMassimo ||
        c.p < 1 || c.p > kPMassimo)
        return std::nullopt;
    const auto b64 = [](const QByteArray& t) {
        // A bad character makes the decoding return an empty array, which the length checks below
        // refuse.
        return QByteArray::fromBase64(t, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    };
    c.sale = b64(parti[5]);
    c.impronta = QByteArray::fromHex(parti[6]);
    c.nonce = b64(parti[7]);
    c.cifrato = b64(parti[8]);
    // fromHex skips characters that are not hex digits, so the text length is checked too: 66
    // characters, two of them foreign, would still decode to 32 bytes.
    if (c.sale.size() != kLunghezzaSale || c.impronta.size() != 32 || parti[6].size() != 64 ||
        c.nonce.size() != kLunghezzaNonce || c.cifrato.size() != kLunghezzaChiave + kLunghezzaTag)
        return std::nullopt;
    // Joined from the fields as received, not encoded again, because authentication needs the very
    // bytes that were wrapped.
    c.associati = parti.mid(0, 7).join(' ');
    return c;
}

}  // namespace

// Kept within what leggi accepts, so that a file written here can be read back: 9 becomes 10, 20
// becomes 18.
void Imposta_CostoAvvolgimento(int log2N) { costo() = qBound(kLog2NMinimo, log2N, kLog2NMassimo); }
int Costo_Avvolgimento() { return costo(); }

QByteArray Impronta_Chiave(const QByteArray& chiave)
{
    // An HMAC-SHA256 of the fixed text with the key as its secret: equal keys give equal prints,
    // and the print does not reveal the key.
    QByteArray h(32, '\0');
    unsigned int n = 0;
    if (!HMAC(EVP_sha256(), chiave.constData(), int(chiave.size()), u(kTestoImpronta), size_t(kTestoImpronta.size()), u(h), &n) ||
        n != 32)
        throw errore_Chiave(QStringLiteral("The print of the access-code key could not be made"));
    return h;
}

QByteArray Avvolgi_Chiave(const QByteArray& chiave, const QString& frase)
{
    if (chiave.size() != kLunghezzaChiave) throw errore_Chiave(QStringLiteral("The access-code key is not a key of 32 bytes"));
    QByteArray sale(kLunghezzaSale, '\0'), nonce(kLunghezzaNonce, '\0');
    // Fresh for each wrapping, so the same key and passphrase give a different line every time;
    // GCM must not meet the same nonce twice under one key.
    if (RAND_bytes(u(sale), kLunghezzaSale) != 1 || RAND_bytes(u(nonce), kLunghezzaNonce) != 1)
        throw errore_Chiave(QStringLiteral("No random bytes to wrap the access-code key"));
    const int log2N = costo();
    // The order and single spaces must match what leggi splits and joins, or the tag check fails
    // on reading.
    const QByteArray associati = kTesta + ' ' + kKdf + ' ' + QByteArray::number(log2N) + ' ' + QByteArray::number(kR) + ' ' +
                                 QByteArray::number(kP) + ' ' + sale.toBase64() + ' ' + Impronta_Chiave(chiave).toHex();
    Segreto k(deriva(frase, sale, log2N, kR, kP));
    if (k.byte.isEmpty()) throw errore_Chiave(QStringLiteral("The passphrase could not be turned into a key"));
    // GCM adds no padding: 32 bytes of ciphertext, then the tag at offset 32, 48 in all.
    QByteArray cifrato(kLunghezzaChiave + kLunghezzaTag, '\0');
    Contesto c(EVP_CIPHER_CTX_new());
    int n = 0, fine = 0;
    // The order matters: the nonce length is set before the key and nonce, the associated data (no
    // output buffer) goes in before the key bytes, and the tag exists only after the final call.
    // The second update overwrites `n`, which then counts ciphertext alone. The chain stops at the
    // first failure.
    const bool ok = c && EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_IVLEN, kLunghezzaNonce, nullptr) == 1 &&
                    EVP_EncryptInit_ex(c.get(), nullptr, nullptr, u(k.byte), u(nonce)) == 1 &&
                    EVP_EncryptUpdate(c.get(), nullptr, &n, u(associati), int(associati.size())) == 1 &&
                    EVP_EncryptUpdate(c.get(), u(cifrato), &n, u(chiave), int(chiave.size())) == 1 &&
                    EVP_EncryptFinal_ex(c.get(), u(cifrato) + n, &fine) == 1 &&
                    EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, kLunghezzaTag, u(cifrato) + n + fine) == 1;
    if (!ok) throw errore_Chiave(QStringLiteral("The access-code key could not be wrapped"));
    return associati + ' ' + nonce.toBase64() + ' ' + cifrato.toBase64() + '\n';
}

QByteArray Impronta_DiAvvolta(const QByteArray& avvolta)
{
    const std::optional<Campi> c = leggi(avvolta);
    // Needs no passphrase, so the print is only what the text claims until Svolgi_Chiave has
    // verified it.
    return c ? c->impronta : QByteArray();
}

std::optional<QByteArray> Svolgi_Chiave(const QByteArray& avvolta, const QString& frase)
{
    const std::optional<Campi> c = leggi(avvolta);
    // A malformed text, a wrong passphrase and an altered field all give the same empty answer.
    if (!c) return std::nullopt;
    // The cost comes from the file, not from costo(), which may have changed since it was written.
    Segreto k(deriva(frase, c->sale, c->log2N, c->r, c->p));
    if (k.byte.isEmpty()) return std::nullopt;
    const QByteArray dati = c->cifrato.left(kLunghezzaChiave);
    QByteArray tag = c->cifrato.right(kLunghezzaTag);
    Segreto chiaro(QByteArray(kLunghezzaChiave, '\0'));
    Contesto x(EVP_CIPHER_CTX_new());
    int n = 0, fine = 0;
    // The tag is compared only in the final call, so the bytes in `chiaro` must not be used before
    // it succeeds. On failure they are wiped with `chiaro`.
    const bool ok = x && EVP_DecryptInit_ex(x.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    EVP_CIPHER_CTX_ctrl(x.get(), EVP_CTRL_GCM_SET_IVLEN, kLunghezzaNonce, nullptr) == 1 &&
                    EVP_DecryptInit_ex(x.get(), nullptr, nullptr, u(k.byte), u(c->nonce)) == 1 &&
                    EVP_DecryptUpdate(x.get(), nullptr, &n, u(c->associati), int(c->associati.size())) == 1 &&
                    EVP_DecryptUpdate(x.get(), u(chiaro.byte), &n, u(dati), int(dati.size())) == 1 &&
                    EVP_CIPHER_CTX_ctrl(x.get(), EVP_CTRL_GCM_SET_TAG, kLunghezzaTag, u(tag)) == 1 &&
                    EVP_DecryptFinal_ex(x.get(), u(chiaro.byte) + n, &fine) == 1;
    if (!ok || n + fine != kLunghezzaChiave) return std::nullopt;
    // The print is authenticated with the key: one that does not name the key is a file made to mislead.
    try {
        if (Impronta_Chiave(chiaro.byte) != c->impronta) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    QByteArray risultato = chiaro.byte;
    // Gives the result its own bytes, so that the wipe of `chiaro` works on a buffer nobody else
    // holds. The caller must wipe the returned key.
    risultato.detach();
    return risultato;
}

bool Avvolta_E_Propria(const QByteArray& avvolta)
{
    const QByteArray impronta = Impronta_DiAvvolta(avvolta);
    if (impronta.isEmpty()) return false;
    try {
        Segreto propria(Leggi_ChiaveCodici());
        // A machine without a key owns no wrapped file, and a key that cannot be read counts as
        // not matching.
        return !propria.byte.isEmpty() && Impronta_Chiave(propria.byte) == impronta;
    } catch (const std::exception&) {
        return false;
    }
}
