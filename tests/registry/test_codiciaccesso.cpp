// Panel access codes at rest: encrypted with a key outside the data folder, never readable from Dati/ alone.
#include "Ambiente.h"

#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "registry/CodiciAccesso.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::db::Database;

// Checks how access codes are encrypted, stored, verified and converted. Encryption creates the
// key file on first use, and decryption works only with the same key, installation and column. The
// key file is the state these tests disturb: they remove it, shorten it, replace it or move it
// aside, then look at what encryption, decryption and verification return. Failures come back as
// an empty optional, an error text or -1, and the log is searched to confirm that it does not
// contain the code.
class AccessCodes : public AmbienteRegistro {};

namespace {
const QString kInst = QStringLiteral("CodInstalla");
const QString kTele = QStringLiteral("TeleSorvegl");

// A key of known bytes, and two codes stored under it in the first encrypted form (bound to their kind only),
// as an older version of the program stored them.
void ChiaveNota()
{
    // Starts from no file, so the key is exactly the bytes written below, whatever an earlier step
    // had created.
    QFile::remove(Percorso_ChiaveCodici());
    QFile f(Percorso_ChiaveCodici());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray k;
    // The bytes are 0 to 31, a full-length key. The two stored values below decrypt only under
    // these bytes, so changing one of them makes both unreadable.
    for (int i = 0; i < 32; ++i) k += char(i);
    f.write(k);
}
const QString kVecchio123456 = QStringLiteral("$gcm1$AQEBAQEBAQEBAQEBRvHWAV2zSUU6okUVhhrxmlXpQzL0VQ==");
const QString kVecchio000111 = QStringLiteral("$gcm1$AgICAgICAgICAgICqxgpiojoj3iEQmVyS9Bzf3qJnFX4SQ==");
}  // namespace

TEST_F(AccessCodes, RoundTripWithAPrivateKeyBesideTheSettingsNotInTheDataFolder)
{
    EXPECT_FALSE(QFileInfo::exists(Percorso_ChiaveCodici()));
    // The first encryption creates the key file, which the line above showed to be absent.
    const auto a = Cifra_CodiceAccesso("246810", "10", kInst);
    const auto b = Cifra_CodiceAccesso("246810", "10", kInst);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b) << "a fresh nonce every time";
    EXPECT_FALSE(a->contains("246810"));
    EXPECT_TRUE(a->startsWith("$gcm2$"));
    // "10" and "00000010" name the same installation: the code is brought to one form before it is
    // bound to the value.
    EXPECT_EQ(Decifra_CodiceAccesso(*a, "00000010", kInst), QString("246810"));
    EXPECT_EQ(Decifra_CodiceAccesso(*b, "10", kInst), QString("246810"));

    const QFileInfo chiave(Percorso_ChiaveCodici());
    ASSERT_TRUE(chiave.exists());
    EXPECT_EQ(chiave.absolutePath(), QFileInfo(platform::sys::settingsFile()).absolutePath());
    // A copy of the data folder alone therefore does not include what is needed to read the codes.
    EXPECT_FALSE(chiave.absoluteFilePath().startsWith(QDir(platform::sys::dataFolder()).absolutePath()));
    EXPECT_EQ(chiave.size(), 32);
    EXPECT_EQ(int(chiave.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)), 0);

    // An empty code gives an empty string, not an empty optional. The latter is kept for failures,
    // and callers have to tell the two apart.
    EXPECT_EQ(Cifra_CodiceAccesso("", "10", kInst), QString()) << "no code is no code";
    EXPECT_EQ(Decifra_CodiceAccesso("", "10", kInst), QString());
    EXPECT_EQ(Maschera_CodiceAccesso(*a), "******");
    EXPECT_EQ(Maschera_CodiceAccesso(""), "");
    EXPECT_EQ(Colonna_CodiceAccesso(4), "CodInstalla");
    EXPECT_EQ(Colonna_CodiceAccesso(5), "TeleSorvegl");
}

TEST_F(AccessCodes, ACiphertextIsBoundToItsRowAndColumn)
{
    // The result is dereferenced unchecked, so this line relies on the key being created and the
    // encryption succeeding.
    const QString memorizzato = *Cifra_CodiceAccesso("135790", "00000010", kInst);
    EXPECT_EQ(Decifra_CodiceAccesso(memorizzato, "00000010", kInst), QString("135790"));
    EXPECT_EQ(Decifra_CodiceAccesso(memorizzato, "00000011", kInst), std::nullopt) << "copied into another row";
    EXPECT_EQ(Decifra_CodiceAccesso(memorizzato, "00000010", kTele), std::nullopt) << "moved to the other column";
    EXPECT_EQ(Cifra_CodiceAccesso("1", "10", "Utente2"), std::nullopt) << "only the two access-code columns";
    EXPECT_EQ(Cifra_CodiceAccesso("1", "x", kInst), std::nullopt) << "no installation code";
    EXPECT_FALSE(LogErrori().contains("135790"));
}

TEST_F(AccessCodes, AlteredValuesAndAnotherKeyAreRefusedAndTheCodeNeverReachesTheLog)
{
    const QString memorizzato = *Cifra_CodiceAccesso("975310", "10", kInst);
    // The prefix "$gcm2$" is six characters long. What follows is base64, which has to be decoded
    // before a single bit can be changed.
    QByteArray grezzi = QByteArray::fromBase64(memorizzato.mid(6).toLatin1());
    // One flipped bit in the middle is enough: GCM authenticates the whole value, so decryption
    // fails instead of giving a slightly different code.
    grezzi[grezzi.size() / 2] = char(grezzi[grezzi.size() / 2] ^ 0x01);
    const QString alterato = memorizzato.left(6) + QString::fromLatin1(grezzi.toBase64());
    EXPECT_EQ(Decifra_CodiceAccesso(alterato, "10", kInst), std::nullopt);
    EXPECT_EQ(Decifra_CodiceAccesso("$gcm2$corto", "10", kInst), std::nullopt);

    // A key file of the wrong size is neither used nor replaced.
    QFile::remove(Percorso_ChiaveCodici());
    {
        QFile f(Percorso_ChiaveCodici());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("short");
    }
    EXPECT_EQ(Decifra_CodiceAccesso(memorizzato, "10", kInst), std::nullopt);
    EXPECT_EQ(Cifra_CodiceAccesso("111111", "10", kInst), std::nullopt);
    // Still the five bytes of "short": a damaged key file is left for someone to restore and is
    // not overwritten.
    EXPECT_EQ(QFileInfo(Percorso_ChiaveCodici()).size(), 5);

    // Another key reads nothing; reading never makes a key. (The registry holds no code: a new key may be made.)
    QFile::remove(Percorso_ChiaveCodici());
    EXPECT_EQ(Decifra_CodiceAccesso(memorizzato, "10", kInst), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(Percorso_ChiaveCodici())) << "reading never creates a key";
    // Encryption may create a key again here because no stored code depends on the old one. The
    // value made earlier stays unreadable under it.
    ASSERT_TRUE(Cifra_CodiceAccesso("111111", "10", kInst));
    EXPECT_EQ(Decifra_CodiceAccesso(memorizzato, "10", kInst), std::nullopt);

    const QString log = LogErrori();
    EXPECT_TRUE(log.contains("Registro.Decifra_CodiceAccesso"));
    EXPECT_FALSE(log.contains("975310"));
    EXPECT_FALSE(log.contains("111111"));
}

TEST_F(AccessCodes, WithCodesStoredAMissingOrWrongKeyIsAnErrorNamingTheFileNeverANewKey)
{
    AggiungiCliente(1, "Rossi");
    AggiungiImpianto(10, "Kest", 1);
    EXPECT_EQ(Verifica_ChiaveCodici(), "") << "no code stored: nothing to match";
    {
        Database db(Percorso_Dati(kDbAnagraf));
        // The inner block closes this connection before the functions below read the registry.
        ASSERT_TRUE(Scrivi_CodiceAccesso(db, "10", kInst, "123456"));
    }
    EXPECT_EQ(Conta_CodiciCifrati(), 1);
    EXPECT_EQ(Verifica_ChiaveCodici(), "");

    const QString percorso = Percorso_ChiaveCodici();
    // The key is moved aside rather than deleted, so the end of the test can put it back and show
    // that the stored code becomes readable again.
    QFile::rename(percorso, percorso + ".saved");
    const QString mancante = Verifica_ChiaveCodici();
    EXPECT_TRUE(mancante.contains(percorso) && mancante.contains("restore")) << mancante.toStdString();
    // This targets the other column, which is still empty. The one code stored in CodInstalla is
    // enough to block a new key.
    EXPECT_EQ(Cifra_CodiceAccesso("654321", "10", kTele), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(percorso)) << "no new key over codes stored under the old one";
    EXPECT_TRUE(LogErrori().contains("restore")) << LogErrori().toStdString();

    // This key has the right size, so its length gives nothing away. The mismatch shows only when
    // it is tried against the stored code.
    ChiaveNota();  // another key
    const QString sbagliata = Verifica_ChiaveCodici();
    EXPECT_TRUE(sbagliata.contains(percorso) && sbagliata.contains("restore") && sbagliata.contains("do not match"))
        << sbagliata.toStdString();

    // QFile::rename does not overwrite an existing file, so the wrong key has to be removed first.
    QFile::remove(percorso);
    QFile::rename(percorso + ".saved", percorso);
    EXPECT_EQ(Verifica_ChiaveCodici(), "");
    EXPECT_EQ(Decifra_CodiceAccesso(*Leggi_CodiceAccesso("10", 1), "10", kInst), QString("123456"));
}

TEST_F(AccessCodes, OlderValuesReadAsTheyStandAndAreConvertedOnceAllOrNothing)
{
    // The known key must be in place before the old values are read, since they were encrypted
    // under it.
    ChiaveNota();
    AggiungiCliente(1, "Rossi");
    // Three values are due for conversion: both of installation 10, one encrypted and one clear,
    // and the encrypted one of 11. The empty value of 11 and the unset ones of 12 do not count,
    // hence the 3 below.
    AggiungiImpianto(10, "Kest", 1, {{"CodInstalla", kVecchio123456}, {"TeleSorvegl", "000111"}});
    AggiungiImpianto(11, "Kest", 1, {{"CodInstalla", ""}, {"TeleSorvegl", kVecchio000111}});
    AggiungiImpianto(12, "Kest", 1);
    EXPECT_EQ(Decifra_CodiceAccesso(*Leggi_CodiceAccesso("10", 1), "10", kInst), QString("123456"))
        << "the first encrypted form stays readable";
    // Without a recognised prefix the stored text is taken as the code itself.
    EXPECT_EQ(Decifra_CodiceAccesso("000111", "10", kTele), QString("000111"));
    EXPECT_EQ(Verifica_ChiaveCodici(), "");

    Database db(Percorso_Dati(kDbAnagraf));
    EXPECT_EQ(Aggiorna_CodiciAccesso(db), 3);
    EXPECT_EQ(Aggiorna_CodiciAccesso(db), 0) << "converted values stay as they are";
    const QString inst = *Leggi_CodiceAccesso("00000010", 1);
    // Index 6 reads TeleSorvegl, as 5 does further down, while 1 reads CodInstalla.
    const QString tele = *Leggi_CodiceAccesso("00000010", 6);
    const QString tele11 = *Leggi_CodiceAccesso("00000011", 6);
    for (const QString& v : {inst, tele, tele11}) EXPECT_TRUE(v.startsWith("$gcm2$")) << v.toStdString();
    EXPECT_EQ(Decifra_CodiceAccesso(inst, "10", kInst), QString("123456"));
    EXPECT_EQ(Decifra_CodiceAccesso(tele, "10", kTele), QString("000111"));
    EXPECT_EQ(Decifra_CodiceAccesso(tele11, "11", kTele), QString("000111"));
    EXPECT_EQ(Decifra_CodiceAccesso(tele11, "10", kTele), std::nullopt) << "now bound to its row";
    // An existing row without a code gives an empty string; a missing row gives an empty optional.
    EXPECT_EQ(Leggi_CodiceAccesso("11", 1), QString());
    EXPECT_EQ(Leggi_CodiceAccesso("99", 1), std::nullopt) << "no row";

    EXPECT_FALSE(Scrivi_CodiceAccesso(db, "10", "Utente2", "123")) << "only the two access-code columns";
    EXPECT_FALSE(Scrivi_CodiceAccesso(db, "99", "CodInstalla", "123")) << "no row for the code";
    EXPECT_TRUE(Scrivi_CodiceAccesso(db, "11", "TeleSorvegl", "9"));
    EXPECT_EQ(Decifra_CodiceAccesso(*Leggi_CodiceAccesso("11", 5), "11", kTele), QString("9"));

    // A value that does not decrypt converts nothing: the clear value and the old form stay as they were.
    db.execute("UPDATE Impianti SET CodInstalla = '777777' WHERE CodiceImp = 12");
    // The old value is cut to its prefix and fourteen characters, with "AAAA" added, so it still
    // looks like the first encrypted form but cannot be decrypted.
    db.execute("UPDATE Impianti SET TeleSorvegl = ? WHERE CodiceImp = 11", {kVecchio000111.left(20) + "AAAA"});
    EXPECT_EQ(Aggiorna_CodiciAccesso(db), -1);
    // The clear value of 12 could have been converted by itself. Finding it unchanged shows that
    // one failure holds back the whole conversion.
    EXPECT_EQ(Valore(Percorso_Dati(kDbAnagraf), "SELECT CodInstalla FROM Impianti WHERE CodiceImp = 12").toString(), "777777");
    EXPECT_FALSE(LogErrori().contains("777777"));
}
