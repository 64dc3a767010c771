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

class AccessCodes : public AmbienteRegistro {};

TEST_F(AccessCodes, RoundTripWithAPrivateKeyBesideTheSettingsNotInTheDataFolder)
{
    EXPECT_FALSE(QFileInfo::exists(Percorso_ChiaveCodici()));
    const auto a = Cifra_CodiceAccesso("246810");
    const auto b = Cifra_CodiceAccesso("246810");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b) << "a fresh nonce every time";
    EXPECT_FALSE(a->contains("246810"));
    EXPECT_EQ(Decifra_CodiceAccesso(*a), QString("246810"));
    EXPECT_EQ(Decifra_CodiceAccesso(*b), QString("246810"));

    const QFileInfo chiave(Percorso_ChiaveCodici());
    ASSERT_TRUE(chiave.exists());
    EXPECT_EQ(chiave.absolutePath(), QFileInfo(platform::sys::settingsFile()).absolutePath());
    EXPECT_FALSE(chiave.absoluteFilePath().startsWith(QDir(platform::sys::dataFolder()).absolutePath()));
    EXPECT_EQ(chiave.size(), 32);
    EXPECT_EQ(int(chiave.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)), 0);

    EXPECT_EQ(Cifra_CodiceAccesso(""), QString()) << "no code is no code";
    EXPECT_EQ(Decifra_CodiceAccesso(""), QString());
    EXPECT_EQ(Maschera_CodiceAccesso(*a), "******");
    EXPECT_EQ(Maschera_CodiceAccesso(""), "");
    EXPECT_EQ(Colonna_CodiceAccesso(4), "CodInstalla");
    EXPECT_EQ(Colonna_CodiceAccesso(5), "TeleSorvegl");
}

TEST_F(AccessCodes, AlteredValuesAndAnotherKeyAreRefusedAndTheCodeNeverReachesTheLog)
{
    const QString memorizzato = *Cifra_CodiceAccesso("975310");
    QByteArray grezzi = QByteArray::fromBase64(memorizzato.mid(6).toLatin1());
    grezzi[grezzi.size() / 2] = char(grezzi[grezzi.size() / 2] ^ 0x01);
    const QString alterato = memorizzato.left(6) + QString::fromLatin1(grezzi.toBase64());
    EXPECT_EQ(Decifra_CodiceAccesso(alterato), std::nullopt);
    EXPECT_EQ(Decifra_CodiceAccesso("$gcm1$corto"), std::nullopt);

    // A key file of the wrong size is neither used nor replaced.
    QFile::remove(Percorso_ChiaveCodici());
    {
        QFile f(Percorso_ChiaveCodici());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("short");
    }
    EXPECT_EQ(Decifra_CodiceAccesso(memorizzato), std::nullopt);
    EXPECT_EQ(Cifra_CodiceAccesso("111111"), std::nullopt);
    EXPECT_EQ(QFileInfo(Percorso_ChiaveCodici()).size(), 5);

    // Another key (the registry carried to another machine) reads nothing; without a key nothing is made up.
    QFile::remove(Percorso_ChiaveCodici());
    EXPECT_EQ(Decifra_CodiceAccesso(memorizzato), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(Percorso_ChiaveCodici())) << "reading never creates a key";
    ASSERT_TRUE(Cifra_CodiceAccesso("111111"));
    EXPECT_EQ(Decifra_CodiceAccesso(memorizzato), std::nullopt);

    const QString log = LogErrori();
    EXPECT_TRUE(log.contains("Registro.Decifra_CodiceAccesso"));
    EXPECT_FALSE(log.contains("975310"));
    EXPECT_FALSE(log.contains("111111"));
}

TEST_F(AccessCodes, OlderClearValuesReadAsTheyStandAndAreConvertedOnceAllOrNothing)
{
    AggiungiCliente(1, "Rossi");
    AggiungiImpianto(10, "Kest", 1, {{"CodInstalla", "123456"}, {"TeleSorvegl", "000111"}});
    AggiungiImpianto(11, "Kest", 1, {{"CodInstalla", ""}});
    AggiungiImpianto(12, "Kest", 1);
    EXPECT_EQ(Leggi_CodiceAccesso("10", 1), QString("123456"));
    EXPECT_EQ(Decifra_CodiceAccesso("123456"), QString("123456"));

    Database db(Percorso_Dati(kDbAnagraf));
    EXPECT_EQ(Cifra_CodiciInChiaro(db), 2);
    EXPECT_EQ(Cifra_CodiciInChiaro(db), 0) << "converted values stay as they are";
    const QString inst = *Leggi_CodiceAccesso("00000010", 1);
    const QString tele = *Leggi_CodiceAccesso("00000010", 6);
    EXPECT_TRUE(CodiceAccesso_Cifrato(inst) && CodiceAccesso_Cifrato(tele));
    EXPECT_EQ(Decifra_CodiceAccesso(inst), QString("123456"));
    EXPECT_EQ(Decifra_CodiceAccesso(tele), QString("000111"));
    EXPECT_EQ(Leggi_CodiceAccesso("11", 1), QString());
    EXPECT_EQ(Leggi_CodiceAccesso("99", 1), std::nullopt) << "no row";

    EXPECT_FALSE(Scrivi_CodiceAccesso(db, "10", "Utente2", "123")) << "only the two access-code columns";
    EXPECT_FALSE(Scrivi_CodiceAccesso(db, "99", "CodInstalla", "123")) << "no row for the code";
    EXPECT_TRUE(Scrivi_CodiceAccesso(db, "11", "TeleSorvegl", "9"));
    EXPECT_EQ(Decifra_CodiceAccesso(*Leggi_CodiceAccesso("11", 5)), QString("9"));

    // A failure half way converts nothing: without a usable key the clear values stay (and the call says so).
    db.execute("UPDATE Impianti SET CodInstalla = '777777' WHERE CodiceImp = 12");
    db.execute("UPDATE Impianti SET TeleSorvegl = '888888' WHERE CodiceImp = 11");
    QFile::remove(Percorso_ChiaveCodici());
    QDir().mkpath(Percorso_ChiaveCodici());  // a folder where the key should be: no key can be had
    EXPECT_EQ(Cifra_CodiciInChiaro(db), -1);
    EXPECT_EQ(Valore(Percorso_Dati(kDbAnagraf), "SELECT CodInstalla FROM Impianti WHERE CodiceImp = 12").toString(), "777777");
    EXPECT_FALSE(LogErrori().contains("777777"));
}
