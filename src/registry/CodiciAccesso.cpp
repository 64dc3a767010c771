#include "registry/CodiciAccesso.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "shell/Livelli.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::PlatformError;

namespace {

constexpr int kLunghezzaChiave = 32;
constexpr int kLunghezzaNonce = 12;
constexpr int kLunghezzaTag = 16;
const QString kPrefisso = QStringLiteral("$gcm2$");
// The first form, bound to its kind only: still read, and turned into the bound form at start-up.
const QString kPrefissoVecchio = QStringLiteral("$gcm1$");
// The two prefixes as bytes, for the codes read straight from the registry's rows.
const QByteArray kPrefissoByte = kPrefisso.toLatin1();
const QByteArray kPrefissoVecchioByte = kPrefissoVecchio.toLatin1();
const QByteArray kDatiAssociatiVecchi = QByteArrayLiteral("travinel/codice-accesso/1");
// The associated data of the bound form begins so; the installation's eight digits, '/' and the column follow.
const QByteArray kAssociati = QByteArrayLiteral("travinel/codice-accesso/2/");
const char* const kColonne[2] = {"CodInstalla", "TeleSorvegl"};

const QString kMaschera = QStringLiteral("******");

PlatformError errore(const QString& testo) { return PlatformError(platform::db::errors::kFailure, testo); }

// Binds a ciphertext to its row and column: a value copied into another installation's row, or from one
// column into the other, fails authentication.
QByteArray datiAssociati(const QString& codice, const QString& colonna)
{
    const QString otto = Codice_Normalizzato(codice);
    if (otto.isEmpty()) throw PlatformError(platform::db::errors::kFailure,
                                            QStringLiteral("'%1' is not an installation code").arg(codice.left(20)));
    return kAssociati + otto.toLatin1() + '/' + colonna.toLatin1();
}

// The eight digits of an installation code read as its bytes from the registry, as Codice_Normalizzato reads it
// (up to eight digits, zeros before them); false when it names no installation.
bool codiceOtto(QByteArrayView codice, std::array<char, 8>& otto)
{
    if (codice.isEmpty() || codice.size() > 8) return false;
    otto.fill('0');
    for (qsizetype i = 0; i < codice.size(); ++i) {
        if (codice[i] < '0' || codice[i] > '9') return false;
        otto[size_t(8 - codice.size() + i)] = codice[i];
    }
    return true;
}

bool colonnaValida(const QString& colonna)
{
    return colonna == QLatin1String("CodInstalla") || colonna == QLatin1String("TeleSorvegl");
}

struct LiberaContesto {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Contesto = std::unique_ptr<EVP_CIPHER_CTX, LiberaContesto>;

// Wipes the key from memory when it goes out of scope.
struct Chiave {
    QByteArray byte;
    ~Chiave()
    {
        if (!byte.isEmpty()) OPENSSL_cleanse(byte.data(), size_t(byte.size()));
    }
};

void avvisaResoPrivato(const QString& percorso)
{
    platform::reportWarning("Registro", "Chiave_Codici", 0,
                            QStringLiteral("The key file %1 was readable by others: made private").arg(percorso));
}

// Reads the key file; a file others may read is made private, and said (the warning goes to the error log,
// so that a reader on a worker thread gets `resoPrivato` set instead and the caller says it).
QByteArray leggiFile(const QString& percorso, bool* resoPrivato = nullptr)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) throw errore(QStringLiteral("Cannot read the key file %1").arg(percorso));
    QByteArray b = f.read(kLunghezzaChiave + 1);
    if (b.size() != kLunghezzaChiave)
        throw errore(QStringLiteral("The key file %1 is not a key of %2 bytes: it is left as it is")
                         .arg(percorso).arg(kLunghezzaChiave));
    // The key is the user's alone: a file others may read is closed again.
    const QByteArray nativo = QFile::encodeName(percorso);
    struct stat st {};
    if (::stat(nativo.constData(), &st) == 0 && (st.st_mode & 077) != 0) {
        ::chmod(nativo.constData(), S_IRUSR | S_IWUSR);
        if (resoPrivato) *resoPrivato = true;
        else avvisaResoPrivato(percorso);
    }
    return b;
}

// Makes the key file with fresh random bytes; it is created with mode 0600 from the start, never widened.
// A file that appears meanwhile (another instance) is read instead.
QByteArray creaChiave(const QString& percorso)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    Chiave nuova;
    nuova.byte.resize(kLunghezzaChiave);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nuova.byte.data()), kLunghezzaChiave) != 1)
        throw errore(QStringLiteral("No random bytes for a new key"));
    const QByteArray nativo = QFile::encodeName(percorso);
    const int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST) return leggiFile(percorso);
        throw errore(QStringLiteral("Cannot create the key file %1: %2").arg(percorso, QString::fromLocal8Bit(std::strerror(errno))));
    }
    const ssize_t scritti = ::write(fd, nuova.byte.constData(), size_t(kLunghezzaChiave));
    const bool ok = scritti == kLunghezzaChiave && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(nativo.constData());
        throw errore(QStringLiteral("Cannot write the key file %1").arg(percorso));
    }
    return nuova.byte;
}

QString testoChiaveMancante(const QString& percorso)
{
    return QStringLiteral("The key file %1 is missing and the registry holds encrypted access codes: restore that "
                          "file, or the archives from a backup set that holds it (a new key cannot read them)").arg(percorso);
}

QByteArray chiave(bool crea)
{
    const QString percorso = Percorso_ChiaveCodici();
    if (QFileInfo::exists(percorso)) return leggiFile(percorso);
    if (!crea) throw errore(QStringLiteral("The key file %1 is missing: the stored access codes cannot be read").arg(percorso));
    // A new key only for a registry without codes under the old one: else those codes would be lost for good.
    if (Conta_CodiciCifrati() != 0) throw errore(testoChiaveMancante(percorso));
    return creaChiave(percorso);
}

const unsigned char* u(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* u(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

QString cifraCon(const QString& chiaro, const QByteArray& associati, const QByteArray& chiaveUsata)
{
    QByteArray nonce(kLunghezzaNonce, '\0');
    if (RAND_bytes(u(nonce), kLunghezzaNonce) != 1) throw errore(QStringLiteral("No random bytes for a nonce"));
    QByteArray testo = chiaro.toUtf8();
    QByteArray cifrato(testo.size() + kLunghezzaTag, '\0');
    Contesto c(EVP_CIPHER_CTX_new());
    int n = 0, fine = 0;
    const bool ok = c && EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_IVLEN, kLunghezzaNonce, nullptr) == 1 &&
                    EVP_EncryptInit_ex(c.get(), nullptr, nullptr, u(chiaveUsata), u(nonce)) == 1 &&
                    EVP_EncryptUpdate(c.get(), nullptr, &n, u(associati), int(associati.size())) == 1 &&
                    EVP_EncryptUpdate(c.get(), u(cifrato), &n, u(testo), int(testo.size())) == 1 &&
                    EVP_EncryptFinal_ex(c.get(), u(cifrato) + n, &fine) == 1 &&
                    EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, kLunghezzaTag, u(cifrato) + n + fine) == 1;
    OPENSSL_cleanse(testo.data(), size_t(testo.size()));
    if (!ok) throw errore(QStringLiteral("The access code could not be encrypted"));
    return kPrefisso + QString::fromLatin1((nonce + cifrato).toBase64());
}

QString cifra(const QString& chiaro, const QByteArray& associati)
{
    Chiave k;
    k.byte = chiave(true);
    return cifraCon(chiaro, associati, k.byte);
}

// Standard base64 with its padding, the form toBase64 writes, into `out` (room for `capacita` bytes): the
// number of bytes, or -1 for anything else (which QByteArray::fromBase64 then judges, as it always has).
int daBase64(QByteArrayView testo, unsigned char* out, int capacita)
{
    static const std::array<signed char, 256> valori = [] {
        std::array<signed char, 256> v{};
        v.fill(-1);
        const char* alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(alfabeto[i])] = static_cast<signed char>(i);
        return v;
    }();
    const qsizetype n = testo.size();
    if (n == 0 || n % 4 != 0) return -1;
    const int riempimento = testo[n - 1] != '=' ? 0 : testo[n - 2] != '=' ? 1 : 2;
    const qsizetype lunghezza = n / 4 * 3 - riempimento;
    if (lunghezza > capacita) return -1;
    int scritti = 0;
    for (qsizetype i = 0; i < n; i += 4) {
        quint32 gruppo = 0;
        int cifre = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned char c = static_cast<unsigned char>(testo[i + k]);
            if (c == '=' && i + 4 == n && k >= 4 - riempimento) {
                gruppo <<= 6;
                continue;
            }
            const int v = valori[c];
            if (v < 0) return -1;
            gruppo = (gruppo << 6) | quint32(v);
            ++cifre;
        }
        const int byte = cifre - 1;  // 4 digits: 3 bytes, 3: 2, 2: 1
        for (int b = 0; b < byte; ++b) out[scritti++] = static_cast<unsigned char>(gruppo >> (16 - 8 * b));
    }
    return scritti;
}

// Opens stored codes under one key with one cipher context: the key is set once, each code then sets its
// nonce alone. Either form is read; the old one with its fixed associated data.
class Decifratore {
public:
    explicit Decifratore(const QByteArray& chiaveUsata) : c_(EVP_CIPHER_CTX_new())
    {
        if (chiaveUsata.size() != kLunghezzaChiave || !c_ ||
            EVP_DecryptInit_ex(c_.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
            EVP_CIPHER_CTX_ctrl(c_.get(), EVP_CTRL_GCM_SET_IVLEN, kLunghezzaNonce, nullptr) != 1 ||
            EVP_DecryptInit_ex(c_.get(), nullptr, nullptr, u(chiaveUsata), nullptr) != 1)
            throw errore(QStringLiteral("No cipher to read the access codes"));
    }

    // Whether `memorizzato` authenticates under the key; the clear bytes are wiped at once. Throws when the
    // stored text is damaged.
    bool autentica(QByteArrayView memorizzato, const QByteArray& associatiRiga)
    {
        QByteArray testo;
        const int n = apri(memorizzato, associatiRiga, testo);
        OPENSSL_cleanse(testo.data(), size_t(testo.size()));
        return n >= 0;
    }

    // The code behind `memorizzato`; nothing when it does not authenticate. Throws when it is damaged.
    std::optional<QString> decifra(QByteArrayView memorizzato, const QByteArray& associatiRiga)
    {
        QByteArray testo;
        const int n = apri(memorizzato, associatiRiga, testo);
        std::optional<QString> risultato;
        if (n >= 0) risultato = QString::fromUtf8(testo.constData(), n);
        OPENSSL_cleanse(testo.data(), size_t(testo.size()));
        return risultato;
    }

private:
    // Decrypts into `testo` (which the caller wipes): the length of the code, -1 when it does not authenticate.
    int apri(QByteArrayView memorizzato, const QByteArray& associatiRiga, QByteArray& testo)
    {
        const bool vecchio = memorizzato.startsWith(kPrefissoVecchioByte);
        const QByteArray& associati = vecchio ? kDatiAssociatiVecchi : associatiRiga;
        const qsizetype prefisso = std::min(memorizzato.size(), qsizetype(kPrefissoByte.size()));
        const QByteArrayView base64 = memorizzato.sliced(prefisso);
        // Decoded on the stack as the program writes it; any other text as QByteArray reads it.
        std::array<unsigned char, 192> breve;
        QByteArray lungo;
        int letti = daBase64(base64, breve.data(), int(breve.size()));
        const unsigned char* nonce = breve.data();
        if (letti < 0) {
            lungo = QByteArray::fromBase64(base64.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
            letti = int(lungo.size());
            nonce = u(lungo);
        }
        if (letti < kLunghezzaNonce + kLunghezzaTag) throw errore(QStringLiteral("A stored access code is damaged"));
        const int lunghezza = letti - kLunghezzaNonce - kLunghezzaTag;
        testo = QByteArray(lunghezza + 1, '\0');
        int n = 0, fine = 0;
        const bool ok = EVP_DecryptInit_ex(c_.get(), nullptr, nullptr, nullptr, nonce) == 1 &&
                        EVP_DecryptUpdate(c_.get(), nullptr, &n, u(associati), int(associati.size())) == 1 &&
                        EVP_DecryptUpdate(c_.get(), u(testo), &n, nonce + kLunghezzaNonce, lunghezza) == 1 &&
                        EVP_CIPHER_CTX_ctrl(c_.get(), EVP_CTRL_GCM_SET_TAG, kLunghezzaTag,
                                            const_cast<unsigned char*>(nonce + kLunghezzaNonce + lunghezza)) == 1 &&
                        EVP_DecryptFinal_ex(c_.get(), u(testo) + n, &fine) == 1;
        return ok ? n + fine : -1;
    }

    Contesto c_;
};

QString decifra(const QString& memorizzato, const QByteArray& associatiRiga)
{
    Chiave k;
    k.byte = chiave(false);
    std::optional<QString> chiaro = Decifratore(k.byte).decifra(memorizzato.toLatin1(), associatiRiga);
    if (!chiaro)
        throw errore(QStringLiteral("A stored access code does not match the key file %1 (altered, moved to another "
                                    "row, or another key)").arg(Percorso_ChiaveCodici()));
    return *chiaro;
}

// Writes `byte` into a new file `percorso`, readable by its owner alone from the start; an existing file
// is never overwritten (false then).
bool scriviPrivato(const QString& percorso, const QByteArray& byte)
{
    const QByteArray nativo = QFile::encodeName(percorso);
    const int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        throw errore(QStringLiteral("Cannot create the key file %1: %2").arg(percorso, QString::fromLocal8Bit(std::strerror(errno))));
    }
    const ssize_t scritti = ::write(fd, byte.constData(), size_t(byte.size()));
    const bool ok = scritti == byte.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(nativo.constData());
        throw errore(QStringLiteral("Cannot write the key file %1").arg(percorso));
    }
    return true;
}

}  // namespace

QString Percorso_ChiaveCodici() { return platform::sys::settingsFolder() + "/CodiciAccesso.key"; }

bool CodiceAccesso_Cifrato(const QString& memorizzato)
{
    return memorizzato.startsWith(kPrefisso) || memorizzato.startsWith(kPrefissoVecchio);
}

std::optional<QString> Cifra_CodiceAccesso(const QString& chiaro, const QString& codice, const QString& colonna)
{
    if (chiaro.isEmpty()) return QString();
    try {
        if (!colonnaValida(colonna)) throw errore(QStringLiteral("No access-code column '%1'").arg(colonna.left(40)));
        return cifra(chiaro, datiAssociati(codice, colonna));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Registro.Cifra_CodiceAccesso"), e);
        return std::nullopt;
    }
}

std::optional<QString> Decifra_CodiceAccesso(const QString& memorizzato, const QString& codice, const QString& colonna)
{
    // No stored code leaves before the start's check of the codes has ended (a call taken while a notice of
    // the start waits).
    Attendi_VerificaCodici();
    if (memorizzato.isEmpty()) return QString();
    if (!CodiceAccesso_Cifrato(memorizzato)) return memorizzato;
    try {
        return decifra(memorizzato, datiAssociati(codice, colonna));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Registro.Decifra_CodiceAccesso"), e);
        return std::nullopt;
    }
}

QString Maschera_CodiceAccesso(const QString& memorizzato) { return memorizzato.isEmpty() ? QString() : kMaschera; }

QString Colonna_CodiceAccesso(int livello)
{
    // Before the first log-in the monitoring code, the lesser one: what the card then shows, and what the
    // station's own call-back after a failed poll logs in with.
    return Livello_Consente(Diritto::Installatore, livello) ? QStringLiteral("CodInstalla") : QStringLiteral("TeleSorvegl");
}

std::optional<QString> Leggi_CodiceAccesso(const QString& codice, int livello)
{
    try {
        const QString otto = Codice_Normalizzato(codice);
        if (otto.isEmpty()) throw errore(QStringLiteral("'%1' is not an installation code").arg(codice));
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        auto rs = db.openRecordset(QStringLiteral("SELECT CodInstalla, TeleSorvegl FROM Impianti WHERE CodiceImp = ? "
                                                  "ORDER BY IdRiga LIMIT 1"),
                                   {otto.toLongLong()});
        if (rs.eof()) return std::nullopt;
        const QString colonna = Colonna_CodiceAccesso(livello);
        return colonna.isEmpty() ? QString() : rs.text(colonna);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Registro.Leggi_CodiceAccesso"), e);
        return std::nullopt;
    }
}

bool Scrivi_CodiceAccesso(platform::db::Database& anagraf, const QString& codice, const QString& colonna,
                          const QString& chiaro)
{
    try {
        const QString otto = Codice_Normalizzato(codice);
        if (otto.isEmpty() || !colonnaValida(colonna))
            throw errore(QStringLiteral("No access-code column '%1' for installation '%2'").arg(colonna, codice));
        const std::optional<QString> memorizzato = Cifra_CodiceAccesso(chiaro, otto, colonna);
        if (!memorizzato) return false;
        const int n = anagraf.execute(QStringLiteral("UPDATE Impianti SET \"%1\" = ? WHERE CodiceImp = ?").arg(colonna),
                                      {*memorizzato, otto.toLongLong()});
        if (n == 0) throw errore(QStringLiteral("No registry row for installation %1").arg(otto));
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Registro.Scrivi_CodiceAccesso"), e);
        return false;
    }
}

int Conta_CodiciCifrati()
{
    const QString percorso = Percorso_Dati(kDbAnagraf);
    if (!QFileInfo::exists(percorso)) return 0;
    platform::db::Database anagraf(percorso, platform::db::OpenMode::ReadOnly);
    if (!anagraf.tableExists(QStringLiteral("Impianti"))) return 0;
    return anagraf
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Impianti WHERE substr(CodInstalla, 1, 4) = '$gcm' "
                               "OR substr(TeleSorvegl, 1, 4) = '$gcm'"))
        .toInt();
}

namespace {

// What one scan of the registry's codes found: what is wrong with the key (empty: nothing), whether a code of
// an older form waits for its conversion, and whether the key file had to be made private.
struct EsitoCodici {
    QString problema;
    bool vecchi = false;
    bool resoPrivato = false;
};

// The check of every stored code against the key and the look for codes of older forms, in one scan of the
// registry `registro`. It touches nothing shared (the paths are given, the warning is returned), so that it
// runs on a worker thread through a connection of its own.
EsitoCodici scandisciCodici(const QString& registro, const QString& percorso)
{
    EsitoCodici esito;
    try {
        if (!QFileInfo::exists(registro)) return esito;
        platform::db::Database anagraf(registro, platform::db::OpenMode::ReadOnly);
        if (!anagraf.tableExists(QStringLiteral("Impianti"))) return esito;
        // The key is read once, when the first code needs it, and every code is opened under it; each row's
        // columns are read by place and its associated data written into one buffer.
        Chiave k;
        std::optional<Decifratore> decifratore;
        QByteArray associati;
        associati.reserve(kAssociati.size() + 8 + 1 + 16);
        bool mancante = false;
        int illeggibili = 0;
        anagraf.forEachRow(QStringLiteral("SELECT CodiceImp, CodInstalla, TeleSorvegl FROM Impianti "
                                          "WHERE COALESCE(CodInstalla, '') <> '' OR COALESCE(TeleSorvegl, '') <> '' "
                                          "ORDER BY %1").arg(anagraf.keyColumn(QStringLiteral("Impianti"))),
                           {}, [&](const platform::db::RowReader& riga) {
            if (mancante) return;
            const QByteArrayView valori[2] = {riga.utf8(1), riga.utf8(2)};
            bool cifrata = false;
            for (const QByteArrayView& v : valori) {
                // A clear value or one of the first encrypted form: the conversion's pass runs after the check.
                if (!v.isEmpty() && !v.startsWith(kPrefissoByte)) esito.vecchi = true;
                if (v.startsWith(QByteArrayView("$gcm"))) cifrata = true;
            }
            if (!cifrata) return;
            if (!decifratore) {
                // A row holding an encrypted code, as Conta_CodiciCifrati counts them: the key must be there.
                if (!QFileInfo::exists(percorso)) {
                    mancante = true;
                    return;
                }
                k.byte = leggiFile(percorso, &esito.resoPrivato);
                decifratore.emplace(k.byte);
            }
            std::array<char, 8> otto;
            if (!codiceOtto(riga.utf8(0), otto)) return;  // names no installation
            for (int i = 0; i < 2; ++i) {
                const QByteArrayView valore = valori[i];
                if (!valore.startsWith(kPrefissoByte) && !valore.startsWith(kPrefissoVecchioByte)) continue;
                associati.truncate(0);
                associati.append(kAssociati).append(otto.data(), 8).append('/').append(kColonne[i]);
                try {
                    if (!decifratore->autentica(valore, associati)) ++illeggibili;
                } catch (const PlatformError&) {
                    ++illeggibili;  // damaged
                }
            }
        });
        if (mancante) esito.problema = testoChiaveMancante(percorso);
        else if (illeggibili != 0)
            esito.problema = QStringLiteral("%1 stored access codes do not match the key file %2: restore the key file "
                                            "that was in use when they were stored").arg(illeggibili).arg(percorso);
    } catch (const std::exception& e) {
        esito.problema = QStringLiteral("The stored access codes cannot be checked against the key file %1: %2")
                             .arg(percorso, QString::fromLocal8Bit(e.what()));
    }
    return esito;
}

constexpr int kPrioritaVerifica = 10;  // the niceness of the check's thread: slower, never starved

// The start's check, on a worker thread from its start until the thread that started it joins it; the answer
// is kept until the start takes it.
struct VerificaAvviata {
    std::thread filo;
    EsitoCodici esito;
    bool daPrendere = false;
    ~VerificaAvviata()
    {
        if (filo.joinable()) filo.join();
    }
};
VerificaAvviata& verificaAvviata()
{
    static VerificaAvviata v;
    return v;
}

}  // namespace

QString Verifica_ChiaveCodici()
{
    const QString percorso = Percorso_ChiaveCodici();
    const EsitoCodici esito = scandisciCodici(Percorso_Dati(kDbAnagraf), percorso);
    if (esito.resoPrivato) avvisaResoPrivato(percorso);
    return esito.problema;
}

std::function<void()>& Prima_VerificaCodici()
{
    static std::function<void()> f;
    return f;
}

std::function<void()>& Attesa_VerificaCodici()
{
    static std::function<void()> f;
    return f;
}

void Avvia_VerificaCodici()
{
    VerificaAvviata& v = verificaAvviata();
    if (v.filo.joinable()) v.filo.join();  // an earlier start's check
    v.esito = {};
    v.daPrendere = true;
    v.filo = std::thread([registro = Percorso_Dati(kDbAnagraf), percorso = Percorso_ChiaveCodici(),
                          prima = Prima_VerificaCodici(), &v] {
        // Below the start's own threads: on a machine of two processors the check would otherwise take one of
        // them from the start up to its first paint, which does not wait for it.
        ::setpriority(PRIO_PROCESS, ::gettid(), kPrioritaVerifica);
        if (prima) prima();
        v.esito = scandisciCodici(registro, percorso);
    });
}

bool VerificaCodici_InCorso() { return verificaAvviata().filo.joinable(); }

void Attendi_VerificaCodici()
{
    VerificaAvviata& v = verificaAvviata();
    if (!v.filo.joinable()) return;
    if (Attesa_VerificaCodici()) Attesa_VerificaCodici()();
    v.filo.join();
    if (v.esito.resoPrivato) avvisaResoPrivato(Percorso_ChiaveCodici());
}

EsitoVerificaCodici Prendi_VerificaCodici()
{
    Attendi_VerificaCodici();
    VerificaAvviata& v = verificaAvviata();
    if (!v.daPrendere) return {};
    v.daPrendere = false;
    return {v.esito.problema, v.esito.vecchi};
}

int Aggiorna_CodiciAccesso(platform::db::Database& anagraf)
{
    try {
        int convertiti = 0;
        platform::db::Transaction t(anagraf);
        auto rs = anagraf.openTable(QStringLiteral("Impianti"));
        for (; !rs.eof(); rs.moveNext()) {
            if (Codice_Normalizzato(rs.text(QStringLiteral("CodiceImp"))).isEmpty()) continue;  // names no installation
            bool cambia = false;
            QString valori[2];
            for (int i = 0; i < 2; ++i) {
                const QString colonna = QLatin1String(kColonne[i]);
                valori[i] = rs.text(colonna);
                if (valori[i].isEmpty() || valori[i].startsWith(kPrefisso)) continue;
                const QByteArray associati = datiAssociati(rs.text(QStringLiteral("CodiceImp")), colonna);
                QString chiaro = CodiceAccesso_Cifrato(valori[i]) ? decifra(valori[i], associati) : valori[i];
                valori[i] = cifra(chiaro, associati);
                chiaro.fill(QLatin1Char(' '));
                cambia = true;
                ++convertiti;
            }
            if (!cambia) continue;
            rs.edit();
            for (int i = 0; i < 2; ++i) rs.setField(QLatin1String(kColonne[i]), valori[i]);
            rs.update();
        }
        t.commit();
        return convertiti;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Registro.Aggiorna_CodiciAccesso"), e);
        return -1;
    }
}

bool Copia_ChiaveCodici(const QString& destinazione)
{
    const QString percorso = Percorso_ChiaveCodici();
    if (!QFileInfo::exists(percorso)) return false;
    Chiave k;
    k.byte = leggiFile(percorso);
    QFile::remove(destinazione);
    if (!scriviPrivato(destinazione, k.byte))
        throw errore(QStringLiteral("Cannot replace the key file %1").arg(destinazione));
    return true;
}

QByteArray Leggi_ChiaveCodici()
{
    const QString percorso = Percorso_ChiaveCodici();
    if (!QFileInfo::exists(percorso)) return {};
    return leggiFile(percorso);
}

int Porta_CodiciSottoChiave(platform::db::Database& anagraf, const QString& chiaveAltrui)
{
    Chiave altrui;
    altrui.byte = leggiFile(chiaveAltrui);
    return Porta_CodiciSottoChiave(anagraf, altrui.byte);
}

int Porta_CodiciSottoChiave(platform::db::Database& anagraf, const QByteArray& chiaveAltrui)
{
    if (chiaveAltrui.size() != kLunghezzaChiave)
        throw errore(QStringLiteral("The key of the set is not a key of %1 bytes").arg(kLunghezzaChiave));
    Chiave altrui;
    altrui.byte = chiaveAltrui;
    const QString percorso = Percorso_ChiaveCodici();
    if (!QFileInfo::exists(percorso)) {
        // No key here: the set's becomes this machine's, and every code it brought reads as it stands.
        QDir().mkpath(QFileInfo(percorso).absolutePath());
        if (scriviPrivato(percorso, altrui.byte)) return 0;
    }
    Chiave propria;
    propria.byte = leggiFile(percorso);
    if (propria.byte == altrui.byte) return 0;
    int ricifrati = 0;
    Decifratore conPropria(propria.byte), conAltrui(altrui.byte);
    platform::db::Transaction t(anagraf);
    auto rs = anagraf.openTable(QStringLiteral("Impianti"));
    for (; !rs.eof(); rs.moveNext()) {
        if (Codice_Normalizzato(rs.text(QStringLiteral("CodiceImp"))).isEmpty()) continue;  // names no installation
        bool cambia = false;
        QString valori[2];
        for (int i = 0; i < 2; ++i) {
            const QString colonna = QLatin1String(kColonne[i]);
            valori[i] = rs.text(colonna);
            if (!CodiceAccesso_Cifrato(valori[i])) continue;
            const QByteArray associati = datiAssociati(rs.text(QStringLiteral("CodiceImp")), colonna);
            const auto prova = [&](Decifratore& d) -> std::optional<QString> {
                try {
                    return d.decifra(valori[i].toLatin1(), associati);
                } catch (const PlatformError&) {
                    return std::nullopt;  // damaged
                }
            };
            if (prova(conPropria)) continue;  // already this machine's
            std::optional<QString> chiaro = prova(conAltrui);
            if (!chiaro) continue;  // under neither key: left as it is, and the start-up check names it
            valori[i] = cifraCon(*chiaro, associati, propria.byte);
            chiaro->fill(QLatin1Char(' '));
            cambia = true;
            ++ricifrati;
        }
        if (!cambia) continue;
        rs.edit();
        for (int i = 0; i < 2; ++i) rs.setField(QLatin1String(kColonne[i]), valori[i]);
        rs.update();
    }
    t.commit();
    return ricifrati;
}
