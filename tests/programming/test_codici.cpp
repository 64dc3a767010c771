// The codes and keys blocks of every family, built from and stored into the registry and the installation
// database.

#include "Ambiente.h"

#include "common/Famiglia.h"
#include "families/pask/stores/UtentiPask.h"
#include "link/StatoLinea.h"
#include "programming/CodiciChiavi.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"

namespace {

// Checks how each family's codes and keys turn into the bytes sent to the panel, and how a reply
// is stored back. A test creates installation 42 with Impianto, adjusts rows with Esegui, then
// compares a Down function's block byte for byte or gives a reply to an Up function and reads back
// the registry or the Chiavi table. Refused replies are followed by a second look at the stored
// values, since a refusal has to leave them as they were. The grade set by Accedi decides which of
// the two codes most families handle, so the order of Accedi and C() matters within a test.
class Codici : public AmbienteCodici {
protected:
    // The context is built anew on each call, so an Accedi between two calls shows in the second
    // one. The argument replaces the installation code to send; left out, it is the installation's
    // own.
    ContestoCodici C(const QString& inviato = kCodice) { return Contesto_Codici(Selezione(), inviato); }
    // The column text is pasted into the SELECT, so an expression such as COUNT(*) works as well
    // as a column name.
    QVariant Registro(const char* colonna)
    {
        return Valore(Percorso_Dati(kDbAnagraf), QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = 42").arg(colonna));
    }
    // Gives one string per row with the fields joined by '|', in the order of the query. Tests
    // that compare several rows therefore need an ORDER BY.
    QStringList Righe(const QString& sql)
    {
        QStringList out;
        platform::db::Database db(Db(), platform::db::OpenMode::ReadOnly);
        for (auto rs = db.openRecordset(sql); !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (const QString& f : rs.fieldNames()) r << rs.text(f);
            out << r.join('|');
        }
        return out;
    }
};

TEST_F(Codici, DorvoCodesCarryTheCodeOfTheGradeAndTheCodeToSend)
{
    // The second argument is the installer's code and the third the one used at grade 5. The block
    // is the grade's code followed by eight digits: 123456 and 00000042 give 14 characters.
    Impianto(QStringLiteral("Dorvmaxim"), QStringLiteral("123456"), QStringLiteral("65432"));
    EXPECT_EQ(DownCodiciDorvo(C()), QByteArray("12345600000042"));
    EXPECT_EQ(DownCodiciDorvo(C(QStringLiteral("00000077"))), QByteArray("12345600000077"));
    Accedi(5);
    // 65432 has five digits and is not padded, so the block is 13 characters long.
    EXPECT_EQ(DownCodiciDorvo(C()), QByteArray("6543200000042"));  // a shorter code moves the installation code up
    EXPECT_FALSE(DownCodiciDorvo(C(QStringLiteral("77")))) << "a code to send of other than eight digits";
}

TEST_F(Codici, DorvoCodesUploadStoresTheGradesCodeEncryptedAndRefusesAnotherInstallationCode)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    // The first six digits are the new code and the last eight must name this installation. Only
    // the code of the current grade changes; TeleSorvegl keeps 654321.
    ASSERT_TRUE(UpCodici_Famiglia(C(), "99887700000042"));
    EXPECT_EQ(Codice("CodInstalla"), "998877");
    EXPECT_EQ(Codice("TeleSorvegl"), "654321");
    EXPECT_FALSE(Registro("UpCodici").toString().isEmpty());
    EXPECT_EQ(Sessione().strDataCarico, Registro("UpCodici").toString());

    // One reply names installation 43, one stops after the code, one ends in a letter. All carry
    // 111111 instead of the stored 998877, so a partial store would show at once, and so would a
    // code copied into the error log.
    for (const QByteArray& r : {QByteArray("11111100000043"), QByteArray("111111"), QByteArray("1111110000004x")}) {
        EXPECT_FALSE(UpCodici_Famiglia(C(), r)) << r.constData();
        EXPECT_EQ(Codice("CodInstalla"), "998877");
        EXPECT_EQ(Registro("COUNT(*)").toInt(), 1) << "the registry is never re-keyed by an upload";
    }
    EXPECT_FALSE(LogErrori().contains("111111")) << "no code in the error log";
}

TEST_F(Codici, KestCodesBlockByGrade)
{
    // Each code digit takes two characters, and a code fills six places: 1234 becomes 01020304 and
    // then 0000. With the flag, two lengths, two codes and two installation codes the block has 62
    // characters.
    Impianto(QStringLiteral("Kest"), QStringLiteral("1234"), QStringLiteral("98765"), true);
    // Installer grade: the other grade's length as the panel reported it, zeros for its code.
    EXPECT_EQ(DownCodici(C(), {6, 5}),
              QByteArray("01" "04" "01020304" "0000" "05" "000000000000" "0000000000000402" "0000000000000000"));
    Accedi(5);
    // At grade 5 the roles swap: the installer's length is the reported 4 with zeros for its code,
    // and the installation code moves to the second field.
    EXPECT_EQ(DownCodici(C(), {4, 5}),
              QByteArray("01" "04" "000000000000" "05" "0908070605" "00" "0000000000000000" "0000000000000402"));
    Accedi(1);
    Esegui("SELECT 1");  // (the installation database is not used by the codes)
    // Reads the lengths back out of a block just built. The pair says 6, but the answer is 4
    // because the own length follows the code 1234.
    EXPECT_EQ(Leggi_LunghezzeCodici(*DownCodici(C(), {6, 5})), (std::pair<int, int>{4, 5}));
    // Text that is not a codes block gives no lengths at all, instead of a pair of zeros.
    EXPECT_FALSE(Leggi_LunghezzeCodici("KO_MATES"));
}

TEST_F(Codici, KestCodesUploadChecksLengthAndCode)
{
    Impianto(QStringLiteral("Kest"), QStringLiteral("1234"), QStringLiteral("98765"));
    const QByteArray installatore = "01" "05" "0506070809" "00" "05" "000000000000" "0000000000000402" "0000000000000000";
    ASSERT_EQ(installatore.size(), 62);
    ASSERT_TRUE(UpCodici_Famiglia(C(), installatore));
    EXPECT_EQ(Codice("CodInstalla"), "56789");
    EXPECT_EQ(Codice("TeleSorvegl"), "98765");
    EXPECT_TRUE(Registro("Utente2").toBool());

    QByteArray lungo = installatore;
    lungo[3] = '7';  // a length digit above 6
    EXPECT_FALSE(UpCodici_Famiglia(C(), lungo));
    QByteArray altro = installatore;
    // Characters 30 to 45 hold the first installation code, so index 45 is its last digit: 42
    // becomes 43 and the reply belongs to another installation.
    altro[45] = '3';
    EXPECT_FALSE(UpCodici_Famiglia(C(), altro));
    EXPECT_FALSE(UpCodici_Famiglia(C(), installatore.left(61)));
    EXPECT_EQ(Codice("CodInstalla"), "56789");

    Accedi(5);
    // At grade 5 the installation code is checked in the second field, and an installer length of
    // 00 is accepted. The installer's code stays 56789.
    const QByteArray tele = "00" "00" "000000000000" "04" "0102030400" "00" "0000000000000000" "0000000000000402";
    ASSERT_TRUE(UpCodici_Famiglia(C(), tele));
    EXPECT_EQ(Codice("TeleSorvegl"), "1234");
    EXPECT_EQ(Codice("CodInstalla"), "56789");
}

TEST_F(Codici, LirnuAndTuvioPackedCodes)
{
    Impianto(QStringLiteral("Lirne"), QStringLiteral("123456"), QStringLiteral("654321"), true);
    // Two decimal digits share a byte, so 123456 is 0x12 0x34 0x56 and installation 42 ends in
    // 0x42. The last byte carries the Utente2 flag, sent as 7 when set.
    EXPECT_EQ(DownCodiciLirnu(C()), B({0x12, 0x34, 0x56, 0x00, 0x00, 0x00, 0x42, 7}));
    ASSERT_TRUE(UpCodici_Famiglia(C(), B({0x98, 0x76, 0x54, 0x00, 0x00, 0x00, 0x42, 16})));
    EXPECT_EQ(Codice("CodInstalla"), "987654");
    EXPECT_FALSE(Registro("Utente2").toBool()) << "16 has a clear low nibble";
    EXPECT_FALSE(UpCodici_Famiglia(C(), B({0x9F, 0x76, 0x54, 0x00, 0x00, 0x00, 0x42, 0}))) << "a nibble above 9";
    // The same reply without its last byte is refused, although both codes are complete.
    EXPECT_FALSE(UpCodici_Famiglia(C(), B({0x98, 0x76, 0x54, 0x00, 0x00, 0x00, 0x42})));
}

TEST_F(Codici, TuvioCodesPadWithFillerAndAlwaysCarryTheInstallerCode)
{
    Impianto(QStringLiteral("Tuvio"), QStringLiteral("1234"), QStringLiteral("654321"));
    Accedi(5);
    // The code has three bytes, so 1234 is filled up with 0xFF. Grade 5 is logged in, yet the
    // installer's code is sent and, below, stored.
    EXPECT_EQ(DownCodiciLirnu(C()), B({0x12, 0x34, 0xFF, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x42}));
    ASSERT_TRUE(UpCodici_Famiglia(C(), B({0x56, 0x78, 0xFF, 9, 9, 9, 9, 0x00, 0x00, 0x00, 0x42})));
    // The filler is stored as part of the code. That is what lets the next download repeat the
    // three bytes exactly; the four bytes of 9 are not kept and go out as 0.
    EXPECT_EQ(Codice("CodInstalla"), "5678FF");
    EXPECT_EQ(Codice("TeleSorvegl"), "654321");
    EXPECT_EQ(DownCodiciLirnu(C()), B({0x56, 0x78, 0xFF, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x42})) << "sent back unchanged";
}

TEST_F(Codici, KestKeysBothWays)
{
    Impianto(QStringLiteral("Kest"));
    Esegui("UPDATE Chiavi SET Settore = 3, Abilitato = 1 WHERE Indice = 1");
    Esegui("UPDATE Chiavi SET Settore = NULL, Abilitato = 1 WHERE Indice = 2");
    Esegui("UPDATE Chiavi SET Settore = 0, Abilitato = 1 WHERE Indice = 3");
    const auto blocco = DownChiavi(kCodice);
    ASSERT_TRUE(blocco);
    // A key takes two characters, an enable digit and a sector digit, and 20 keys make 40. Sector
    // 3 enabled gives 83, a Null sector gives 00 even when enabled, and sector 0 enabled gives 80.
    EXPECT_EQ(blocco->left(6), QByteArray("830080"));
    EXPECT_EQ(blocco->size(), 40);
    QByteArray r = *blocco;
    r.replace(6, 2, "15");  // enable digit 1: disabled
    ASSERT_TRUE(UpChiavi(kCodice, r));
    // Key 3 went out as 80 but is stored as 0|0: with sector 0 the enable digit does not count.
    // Key 4 takes sector 5 from 15 and stays disabled.
    EXPECT_EQ(Righe("SELECT Settore, Abilitato FROM Chiavi ORDER BY IdRiga LIMIT 4"),
              (QStringList{"3|1", "0|0", "0|0", "5|0"}));
    EXPECT_FALSE(UpChiavi(kCodice, r.left(39)));
    // The length is right at 40, so it is the sector digit A of the last key that is refused.
    EXPECT_FALSE(UpChiavi(kCodice, QByteArray(38, '0') + "8A"));
}

TEST_F(Codici, DorvoKeyRecordsAndFrames)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Esegui("INSERT INTO Chiavi (Indice, Presenza, Abilitato, \"C\\K\", Livello, Settore, Portatore) "
           "VALUES (3, 1, 1, 1, 2, 5, 'GATE 1')");
    auto trame = DownChiaviDorvo(kCodice);
    ASSERT_TRUE(trame);
    ASSERT_EQ(trame->size(), 1);
    // A record has 22 bytes: index, flags, a zero, three bytes of sector and 16 of holder, padded
    // with spaces. The flags are 128 + 64 + 16 for the three set columns plus level 2, which is
    // 210. The rows below index 3 are not sent.
    EXPECT_EQ(trame->first(), B({3, 210, 0, 0, 0, 5}) + "GATE 1          ");

    for (int i = 4; i < 4 + 24; ++i)
        Esegui("INSERT INTO Chiavi (Indice, Presenza, Abilitato, Livello, Settore, Portatore) VALUES (?, 1, 0, 0, 16777215, "
               "'A HOLDER LONGER THAN SIXTEEN')",
               {i});
    trame = DownChiaviDorvo(kCodice);
    ASSERT_TRUE(trame);
    // 25 records go out ten to a frame: 220 bytes, 220 bytes and the last five.
    ASSERT_EQ(trame->size(), 3);
    EXPECT_EQ(trame->at(0).size(), 220);
    EXPECT_EQ(trame->at(2).size(), 5 * 22);
    // Skips four records and three bytes to reach the sector of the fifth. 16777215 fills all
    // three bytes, and the holder is cut at 16 characters.
    EXPECT_EQ(trame->at(2).mid(22 * 4 + 3, 19), B({255, 255, 255}) + "A HOLDER LONGER ");
    Esegui("DELETE FROM Chiavi WHERE Indice > 22");
    EXPECT_EQ(DownChiaviDorvo(kCodice)->size(), 2) << "20 records: no third, empty frame";
    Esegui("UPDATE Chiavi SET Livello = 8 WHERE Indice = 4");
    EXPECT_FALSE(DownChiaviDorvo(kCodice)) << "a level outside the three bits";
}

TEST_F(Codici, DorvoKeysUploadReplacesTheRowsOnlyWhenTheReplyIsWhole)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Esegui("INSERT INTO Chiavi (Indice, Livello, Settore, Portatore) VALUES (9, 1, 1, 'OLD')");
    // Two whole records of 22 bytes. The first holder contains the bytes 7 and 200, which do not
    // reach the stored text; the second record has neither of the two top flag bits.
    const QByteArray r = B({4, 213, 0, 1, 2, 3}) + QByteArray("AB") + B({7, 200}) + QByteArray(12, ' ') +
                         B({5, 0x30, 0, 0, 0, 0}) + QByteArray(16, 'x');
    // Four extra bytes make the length no multiple of 22. The refusal comes before the old rows
    // are removed, so row 9 is still there.
    EXPECT_FALSE(UpChiaviDorvo(kCodice, r + "tail"));
    EXPECT_EQ(Righe("SELECT Indice, Portatore FROM Chiavi WHERE Indice >= 3"), QStringList{"9|OLD"});
    ASSERT_TRUE(UpChiaviDorvo(kCodice, r));
    EXPECT_EQ(Righe("SELECT Indice, Presenza, Abilitato, \"C\\K\", Antirapina, Livello, Settore, Portatore FROM Chiavi "
                    "WHERE Indice >= 3 ORDER BY IdRiga"),
              (QStringList{"4|1|1|1|0|5|66051|AB            ", "5|0|0|0|0|0|0|xxxxxxxxxxxxxxxx"}));
    EXPECT_EQ(Righe("SELECT COUNT(*) FROM Chiavi WHERE Indice < 3"), QStringList{"3"});
}

TEST_F(Codici, LirnuKeysByModel)
{
    Impianto(QStringLiteral("Lirna"));
    const int masks[] = {1, 2, 4, 0, 3, 5, 7};
    for (int i = 2; i <= 8; ++i) Esegui("UPDATE Chiavi SET Settore = ? WHERE Indice = ?", {masks[i - 2], i});
    Esegui("UPDATE Chiavi SET Abilitato = 1 WHERE Indice = 10");
    // Lirna sends the sector masks of keys 2 to 8 and then one byte for key 10, 7 when enabled.
    // Lirne sends only keys 5 to 8 and key 10.
    EXPECT_EQ(DownChiaviLirnu(kCodice, "Lirna"), B({1, 2, 4, 0, 3, 5, 7, 7}));
    EXPECT_EQ(DownChiaviLirnu(kCodice, "Lirne"), B({0, 3, 5, 7, 7}));
    EXPECT_FALSE(UpChiaviLirnu(kCodice, "Lirna", B({7, 7, 7})));
    EXPECT_EQ(DownChiaviLirnu(kCodice, "Lirna"), B({1, 2, 4, 0, 3, 5, 7, 7})) << "a short reply changes nothing";
    // Only the low three bits count: 15 becomes 7 and 8 becomes 0, which also disables key 10. The
    // sixth byte is ignored, so a longer reply passes where a short one does not.
    ASSERT_TRUE(UpChiaviLirnu(kCodice, "Lirne", B({15, 8, 1, 2, 8, 99})));
    EXPECT_EQ(DownChiaviLirnu(kCodice, "Lirna"), B({1, 2, 4, 7, 0, 1, 2, 0}));
}

TEST_F(Codici, TuvioKeyAndReaderBlocks)
{
    Impianto(QStringLiteral("Tuvio"));
    for (int k = 1; k <= 7; ++k) Esegui("UPDATE Chiavi SET Settore = ?, Stato = 15, Portatore = ? WHERE Tipo = 5 AND Indice = ?",
                                        {k, QStringLiteral("KEY%1").arg(k), k});
    Esegui("UPDATE Chiavi SET Settore = 6, Stato = 15 WHERE Tipo = 12 AND Indice = 3");
    const auto stati = DownChiaviTuvio(kCodice, 0);
    ASSERT_TRUE(stati);
    EXPECT_EQ(stati->size(), 23);
    // After the block number come groups of three: 0, sector, state. Here the state goes out as 0
    // although 15 is stored, while the reader block below sends it.
    EXPECT_EQ(stati->left(7), B({0, 0, 1, 0, 0, 2, 0}));
    EXPECT_EQ(DownChiaviTuvio(kCodice, 128)->size(), 65);
    EXPECT_EQ(DownChiaviTuvio(kCodice, 64)->mid(7, 3), B({0, 6, 15}));
    // A block number with no content yields only its own byte.
    EXPECT_EQ(DownChiaviTuvio(kCodice, 7), B({7}));

    // Uploaded groups come without the leading block number. Seven groups make 21 bytes.
    QByteArray gruppi = B({9, 5, 255, 0, 5, 15});
    gruppi += QByteArray(15, '\0');
    ASSERT_TRUE(UpChiaviTuvio(kCodice, 0, gruppi));
    ASSERT_TRUE(UpChiaviTuvio(kCodice, 128, "NEWNAME1NEWNAME2"));
    // Key 1, with state 255, gets sector 0 instead of 5 and keeps its name when the names arrive.
    // Key 3, with state 0, ends without a name.
    EXPECT_EQ(Righe("SELECT Stato, Settore, Portatore FROM Chiavi WHERE Tipo = 5 ORDER BY Indice LIMIT 3"),
              (QStringList{"255|0|KEY1", "15|5|NEWNAME2", "0|0|"}));
    EXPECT_FALSE(UpChiaviTuvio(kCodice, 64, B({0, 1})));
}

TEST_F(Codici, PaskUsersBlocksAndUpload)
{
    Impianto(QStringLiteral("Pask"));
    PaskUtenti img;
    PaskUserClearImage(img);
    img.aPaskUser[0] = PaskUserRec{5, 1, 0, 0, 0, 0, QStringLiteral("A NAME OF TWELVE"), QStringLiteral("01010")};
    // A user is 13 bytes: number, ten of name, the on flag and the areas. The first character of
    // the area text is the all mark, so 01010 means areas 1 and 3, or 1 + 4 = 5.
    EXPECT_EQ(DownChiaviPask(img, 5, 4), B({5}) + "A NAME OF " + B({1, 5}));
    EXPECT_EQ(DownChiaviPask(img, 5, 8), B({5}) + "A NAME OF " + B({1, 5})) << "an area text shorter than the areas";
    img.aPaskUser[0].UsrArea = QStringLiteral("1111111111");
    EXPECT_EQ(DownChiaviPask(img, 5, 6), B({5}) + "A NAME OF " + B({1, 63})) << "no area beyond the panel's";
    img.aPaskUser[0].UsrArea = QStringLiteral("01010");
    EXPECT_EQ(DownChiaviPask(img, 6, 4), QByteArray());

    // 133 is 128 + 5 and is stored as user 5. The byte 31 inside the name is dropped, which leaves
    // nine characters.
    const QByteArray r = B({133}) + "ANNA" + B({31}) + "     " + B({1, 15}) + B({6}) + "BRUNO     " + B({0, 5});
    EXPECT_FALSE(UpChiaviPask(kCodice, img, r + "x", 4));
    ASSERT_TRUE(UpChiaviPask(kCodice, img, r, 4));
    EXPECT_EQ(Righe("SELECT UsrCode, UsrNoun, UsrOn, UsrArea FROM Chiavi ORDER BY IdRiga"),
              (QStringList{"0||0|000000000", "1||0|000000000", "2||0|000000000", "3||0|000000000", "5|ANNA     |1|11111",
                           "6|BRUNO     |0|01010"}));
    EXPECT_FALSE(UpChiaviPask(kCodice, img, B({3}) + QByteArray(12, ' '), 4)) << "user numbers run from 4 to 19";
    EXPECT_EQ(PaskDbUserGetImage(kCodice, img, 4), 2);
}

// The area byte of an uploaded user, bit i - 1 for area i, as far as the panel's areas go; the all mark when
// every one of them is set. The download gives the same byte back.
TEST_F(Codici, PaskUserAreasFollowThePanelsAreaCount)
{
    Impianto(QStringLiteral("Pask"));
    struct Caso { int aree, byte; const char* testo; int indietro; };
    PaskUtenti img;
    // 0xA1 has bits 0, 5 and 7, so areas 1, 6 and 8 follow a clear all mark. With 4 areas 0xF0
    // leaves nothing, and with none the all mark stays 0 although no area is missing.
    for (const Caso& c : {Caso{8, 0xFF, "111111111", 0xFF}, Caso{8, 0xA1, "010000101", 0xA1}, Caso{8, 0x7F, "011111110", 0x7F},
                          Caso{6, 0xFF, "1111111", 0x3F}, Caso{5, 0x1F, "111111", 0x1F}, Caso{4, 0xF0, "00000", 0},
                          Caso{0, 0xFF, "0", 0}}) {
        const QByteArray r = B({4}) + "ANNA      " + B({1, c.byte});
        ASSERT_TRUE(UpChiaviPask(kCodice, img, r, c.aree)) << c.aree;
        EXPECT_EQ(Righe("SELECT UsrArea FROM Chiavi WHERE UsrCode = 4"), QStringList{c.testo}) << c.aree << "/" << c.byte;
        // The image is read again from the table, so the byte sent back has passed through the
        // stored text.
        ASSERT_EQ(PaskDbUserGetImage(kCodice, img, 4), 1);
        EXPECT_EQ(DownChiaviPask(img, 4, c.aree), B({4}) + "ANNA      " + B({1, c.indietro})) << c.aree << "/" << c.byte;
    }
}

// The user store writes every used place of the image: a free place between two users drops neither.
TEST_F(Codici, PaskUserStoreWritesUsersAfterAFreePlace)
{
    Impianto(QStringLiteral("Pask"));
    PaskUtenti img;
    PaskUserClearImage(img);
    img.aPaskUser[0] = PaskUserRec{4, 1, 0, 0, 0, 0, QStringLiteral("ANNA"), QStringLiteral("01000")};
    img.aPaskUser[2] = PaskUserRec{9, 0, 0, 0, 0, 0, QStringLiteral("BRUNO"), QStringLiteral("00100")};
    ASSERT_TRUE(PaskDbUserReplaceImage(kCodice, img, 4));
    EXPECT_EQ(Righe("SELECT UsrCode, UsrNoun FROM Chiavi WHERE UsrCode >= 4 ORDER BY UsrCode"), (QStringList{"4|ANNA", "9|BRUNO"}));
    // Empties the user places so that the rows found afterwards can only come from
    // PaskDbUserAddImage.
    Esegui("DELETE FROM Chiavi WHERE UsrCode >= 4");
    ASSERT_TRUE(PaskDbUserAddImage(kCodice, img));
    EXPECT_EQ(Righe("SELECT UsrCode FROM Chiavi WHERE UsrCode >= 4 ORDER BY UsrCode"), (QStringList{"4", "9"}));
}

}  // namespace
