// Lirnu and Tuvio communicator codecs: packed telephone numbers and the receiver code tables.

#include "support/CodecTest.h"

#include "families/lirnu/codecs/CodiciLirnu.h"
#include "families/lirnu/codecs/TelefoniLirnu.h"

using namespace codectest;

namespace {

// Characters are packed two to a byte, high half first. Digits 1 to 9 keep their value, 0 becomes
// A, * becomes B, # becomes C and the letters A to C become D to F, in either case. A zero half is
// therefore free to mean "nothing here", which is how the rest of the field is filled. "1230"
// gives 12 3A, and the kind takes the low half of the last byte.
TEST(NumeroLirnu, PackingTable)
{
    // A tipo of -1 means that no kind is written, so the last half byte can hold a digit: 24
    // digits then fit in 12 bytes, against 23 with a kind. The text "FF" stands for "no number"
    // and packs as an empty field, although a real number can never contain F. Outer blanks are
    // dropped before either check.
    struct Caso {
        const char* numero;
        int lunghezza;
        int tipo;
        bool virgola;
        const char* atteso;
    } casi[] = {
        {"0123", 10, 1, false, "A1 23 00 00 00 00 00 00 00 01"},
        {"98765", 10, 2, false, "98 76 50 00 00 00 00 00 00 02"},
        {"1230", 10, 2, false, "12 3A 00 00 00 00 00 00 00 02"},
        {"*#ABC", 10, 0, false, "BC DE F0 00 00 00 00 00 00 00"},
        {"abc", 12, 0, false, "DE F0 00 00 00 00 00 00 00 00 00 00"},
        {"FF", 10, 2, false, "00 00 00 00 00 00 00 00 00 02"},
        {" FF ", 12, 1, false, "00 00 00 00 00 00 00 00 00 00 00 01"},
        {" 12 ", 10, 0, false, "12 00 00 00 00 00 00 00 00 00"},
        {"1,2", 10, 0, true, "1B 20 00 00 00 00 00 00 00 00"},
        {"1*2", 10, 0, true, "1B 20 00 00 00 00 00 00 00 00"},
        {"1234567891234567891", 10, 2, false, "12 34 56 78 91 23 45 67 89 12"},
        {"12345678912345678912345", 12, 1, false, "12 34 56 78 91 23 45 67 89 12 34 51"},
        {"123456789123456789123456", 12, -1, false, "12 34 56 78 91 23 45 67 89 12 34 56"},
        {"", 12, -1, false, "00 00 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const Caso& k : casi) {
        EXPECT_EQ(CodificaNumero(k.numero, k.lunghezza, k.tipo, k.virgola), H(k.atteso)) << k.numero;
    }
}

// Each call breaks one rule and must throw rather than cut or skip characters, since a shortened
// number would still look valid in the field.
TEST(NumeroLirnu, PackingRefusals)
{
    EXPECT_ANY_THROW(CodificaNumero("12345678901234567890", 10, 0, false));  // 20 characters in 10 bytes
    // The same length passes in the table above with kind -1. Kind 0 is still a kind and keeps its
    // half byte, which leaves room for 23.
    EXPECT_ANY_THROW(CodificaNumero("123456789012345678901234", 12, 0, false));
    // The comma is accepted only under the flag, where it shares the value B with the star.
    EXPECT_ANY_THROW(CodificaNumero("1,2", 10, 0, false));
    EXPECT_ANY_THROW(CodificaNumero("12-3", 10, 0, false));
    // Only outer blanks are trimmed; one between digits is refused.
    EXPECT_ANY_THROW(CodificaNumero("1 2", 10, 0, false));
    // D is a packed value, not a character of a number: the letters stop at C.
    EXPECT_ANY_THROW(CodificaNumero("D", 10, 0, false));
    // 16 needs five bits and would spill out of the half byte kept for the kind.
    EXPECT_ANY_THROW(CodificaNumero("1", 10, 16, false));
}

// The second argument counts half bytes, not bytes. Four bytes hold eight halves, so 7 reads all
// but the kind, and a 10-byte field would need 19.
TEST(NumeroLirnu, Unpacking)
{
    EXPECT_EQ(DecodificaNumero(H("A1 23 00 01"), 7, false), "0123");
    EXPECT_EQ(DecodificaNumero(H("BC DE F0 01"), 7, false), "*#ABC");
    // With the flag set, B reads as a comma, so a star packed under the same flag does not come
    // back as a star.
    EXPECT_EQ(DecodificaNumero(H("1B 20 00 01"), 7, true), "1,2");
    // Reading ends at the first zero half. The third half here is 1 and lies within the count, yet
    // it is not returned.
    EXPECT_EQ(DecodificaNumero(H("00 12"), 3, false), "");
    EXPECT_EQ(DecodificaNumero(H("12 34"), 3, false), "123");  // the kind half is not a character
}

class TelefoniLirnu : public CodecTest {
protected:
    ContestoComm c;
    void imposta(const QString& modello)
    {
        // Only the ContestoCodec part of c is assigned, so what ContestoComm adds, such as the
        // selected number, is not taken from the installation and has to be set by each test.
        static_cast<ContestoCodec&>(c) = impianto(modello);
    }
    // riga counts from 0 in rowid order, the same way intNumTelefono selects a row in the codecs.
    // An offset past the last row makes the subquery null and updates nothing.
    void numero(int riga, const QVariant& n, int tipo)
    {
        esegui("UPDATE NumTel SET Numero = ?, Protocollo = ? WHERE rowid = (SELECT rowid FROM NumTel ORDER BY rowid "
               "LIMIT 1 OFFSET ?)",
               {n, tipo, riga});
    }
};

TEST_F(TelefoniLirnu, NumberFieldOfTheSelectedRow)
{
    imposta("Lirni");
    numero(3, "0331234567", 1);
    c.intNumTelefono = 3;
    // Both field lengths start with the same packed digits and end with the kind; only the zero
    // filling between them grows.
    for (int l : {10, 12}) {
        const RisultatoScarico r = Campo_NumeroLirnu(c, l);
        ASSERT_TRUE(r.ok) << r.errore.toStdString();
        EXPECT_EQ(r.dati.size(), l);
        EXPECT_EQ(r.dati.left(5), H("A3 31 23 45 67"));
        EXPECT_EQ(r.dati.right(1), H("01"));
    }
    EXPECT_EQ(Lunghezza_NumeroLirnu(0), 10);
    EXPECT_EQ(Lunghezza_NumeroLirnu(1), 12);
}

// The byte after the field cannot be worked out from the database columns the operator edits. It
// has to come from an earlier reply, so an upload must precede the first download of each number.
TEST_F(TelefoniLirnu, DownloadSendsTheRowsNumberAndTheEventClassByteThePanelSent)
{
    imposta("Lirne");
    c.intNumTelefono = 1;
    for (int l : {10, 12}) {
        const RisultatoScarico r = DownTelLirnu(c, l);  // no byte received yet
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.dati.isEmpty());
    }
    EXPECT_EQ(righeLog("Scarico.DownTelLirnu"), 2);
    // Ten field bytes plus the extra one make 11. The zero field also clears the row's number,
    // which is why the number is set only after this call.
    ASSERT_TRUE(UpTelefLirnu(c, QByteArray(10, '\0') + H("A7"), 10).ok);
    numero(1, "12#", 3);  // the operator's number goes with the panel's byte
    for (int l : {10, 12}) {
        const RisultatoScarico r = DownTelLirnu(c, l);
        ASSERT_TRUE(r.ok) << r.errore.toStdString();
        // "12#" packs to 12 C0, and l - 3 zeros, the kind 03 and the stored A7 follow, giving l +
        // 1 bytes. The A7 came with a 10-byte reply but also serves the 12-byte form.
        EXPECT_EQ(r.dati, H("12 C0") + QByteArray(l - 3, '\0') + H("03 A7"));
    }
    c.intNumTelefono = 2;  // another number has no byte of its own
    EXPECT_FALSE(DownTelLirnu(c, 10).ok);
}

TEST_F(TelefoniLirnu, ReplyStoresNumberAndKindAndLeavesTheFlags)
{
    imposta("Lirni");
    // Flags are set on all six rows so that a reply which rewrote whole rows would show up as lost
    // flags.
    esegui("UPDATE NumTel SET Furto = 1, Panico = 1");
    c.intNumTelefono = 4;
    const RisultatoCarico r = UpTelefLirnu(c, H("A3 31 23 45 67 00 00 00 00 02") + H("FF"), 10);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(valore("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 4").toString(), "0331234567");
    EXPECT_EQ(valore("SELECT Protocollo FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 4").toInt(), 2);
    EXPECT_EQ(colonna("SELECT Furto FROM NumTel ORDER BY rowid"), (QVariantList{1, 1, 1, 1, 1, 1}));
    // The neighbouring row is still empty, which shows that index 4 counts from 0 and that one row
    // alone was written.
    EXPECT_EQ(valore("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 3").toString(), "FF");
    EXPECT_EQ(valore("SELECT Flag_Classi FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 4").toByteArray(), H("FF"));
    EXPECT_EQ(r.strDataCarico, timbro("UpNumTel"));
    // An empty field is the stored "no number".
    numero(4, "1", 0);
    ASSERT_TRUE(UpTelefLirnu(c, QByteArray(11, '\0'), 10).ok);
    EXPECT_EQ(valore("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 4").toString(), "FF");
}

// The numbers of 23 and 19 digits exactly fill 12 and 10 bytes beside their kind. "0,0" packs as
// AB A0 and returns with its comma, and "FF" passes through an all-zero number part and is
// restored.
TEST_F(TelefoniLirnu, NumbersRoundTripThroughTheField)
{
    imposta("Tuvio");
    c.intVersione12 = 1;
    const struct {
        const char* numero;
        int tipo;
        int lunghezza;
    } casi[] = {{"12345678912345678912345", 1, 12}, {"0,0", 2, 10}, {"FF", 0, 12}, {"1234567890123456789", 0, 10}};
    for (const auto& k : casi) {
        numero(2, k.numero, k.tipo);
        c.intNumTelefono = 2;
        const RisultatoScarico giu = Campo_NumeroLirnu(c, k.lunghezza);
        ASSERT_TRUE(giu.ok) << k.numero;
        // The row is overwritten between the two halves of the trip; otherwise an upload that
        // stored nothing would pass.
        numero(2, "9", 9);
        // The download field lacks the trailing byte that a reply must have, so one is appended.
        ASSERT_TRUE(UpTelefLirnu(c, giu.dati + H("00"), k.lunghezza).ok);
        EXPECT_EQ(valore("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 2").toString(), k.numero);
        EXPECT_EQ(valore("SELECT Protocollo FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 2").toInt(), k.tipo);
    }
}

TEST_F(TelefoniLirnu, BadNumberRepliesAndRowsWriteNothing)
{
    imposta("Lirne");
    const QByteArray primaFile = file(), primaRegistro = registro();
    c.intNumTelefono = 0;
    EXPECT_FALSE(UpTelefLirnu(c, QByteArray(10, '\x11'), 10).ok);  // the event-class byte is missing
    EXPECT_FALSE(UpTelefLirnu(c, QByteArray(12, '\x11'), 12).ok);
    EXPECT_FALSE(UpTelefLirnu(c, QByteArray(13, '\x11'), 11).ok);  // no such field length
    // The six rows have indexes 0 to 5, so 6 is the first one out of range.
    c.intNumTelefono = 6;
    EXPECT_FALSE(UpTelefLirnu(c, QByteArray(11, '\x11'), 10).ok);
    EXPECT_EQ(file(), primaFile);
    // Index 5 stays a legal number but loses its row, which has to fail in both directions. The
    // deletion changes the file, hence the second snapshot.
    esegui("DELETE FROM NumTel WHERE rowid = (SELECT MAX(rowid) FROM NumTel)");
    const QByteArray senzaSesta = file();
    c.intNumTelefono = 5;
    EXPECT_FALSE(UpTelefLirnu(c, QByteArray(11, '\x11'), 10).ok);
    EXPECT_FALSE(Campo_NumeroLirnu(c, 10).ok);
    EXPECT_EQ(file(), senzaSesta);
    EXPECT_EQ(registro(), primaRegistro);
}

class BlocchiCodiciLirnu : public CodecTest {
protected:
    ContestoComm c;
    // Every source gets its own range of values: 1 to 18 and 101 to 118 for the general codes, 21
    // to 28 and 201 to 208 for zones 1 to 8. A byte in a block thus tells which column and which
    // row it came from.
    void imposta(const QString& modello)
    {
        static_cast<ContestoCodec&>(c) = impianto(modello);
        QStringList tutti;
        for (int i = 1; i <= 18; ++i) tutti << QStringLiteral("Cesa%1 = %1").arg(i) << QStringLiteral("CesaF%1 = %2").arg(i).arg(100 + i);
        esegui("UPDATE Modem SET " + tutti.join(", "));
        esegui("UPDATE Zone SET Codici = Zona + 20, Codici1 = Zona + 200");
    }
    QVariantList zone(const char* scheda, const char* campo) const
    {
        // Column names cannot be bound as parameters, so campo goes into the text while the
        // address is bound. Rows come in storage order, which need not be zone order.
        return colonna(QStringLiteral("SELECT %1 FROM Zone WHERE Indirizzo = ? ORDER BY rowid").arg(campo), {scheda});
    }
};

// Lirne sends 18 bare codes from one set of columns. Tuvio sends 15 bytes: a bank byte, 0 or 128,
// and then the first 14 codes of that bank. Lirna has no such block and is refused.
TEST_F(BlocchiCodiciLirnu, GeneralCodesByModelAndBank)
{
    imposta("Lirne");
    RisultatoScarico r = DownProtoCCLirnu(c, false);  // the bank does not matter here
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(r.dati, B({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));

    c.strTipoCentrale = "Tuvio";
    EXPECT_EQ(DownProtoCCLirnu(c, true).dati, B({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(DownProtoCCLirnu(c, false).dati,
              B({128, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114}));

    c.strTipoCentrale = "Lirna";
    EXPECT_FALSE(DownProtoCCLirnu(c, true).ok);
    c.strTipoCentrale = "Lirne";
    // 256 does not fit a byte; the download fails instead of sending its low part, 0.
    esegui("UPDATE Modem SET Cesa5 = 256");
    EXPECT_FALSE(DownProtoCCLirnu(c, true).ok);
}

// The first byte is the board's address as a number, so A is 10 and B is 11. Tuvio adds 128 for
// the second bank (10 + 128 = 138), while Lirni ignores the bank and reads the first one.
TEST_F(BlocchiCodiciLirnu, ZoneCodesOfABoard)
{
    imposta("Tuvio");
    c.strIndirizzoScheda = "A";
    EXPECT_EQ(DownProtoCZLirnu(c, true).dati, B({10, 21, 22, 23, 24, 25, 26, 27, 28}));
    EXPECT_EQ(DownProtoCZLirnu(c, false).dati, B({138, 201, 202, 203, 204, 205, 206, 207, 208}));
    c.strIndirizzoScheda = "4";
    EXPECT_EQ(DownProtoCZLirnu(c, false).dati.left(1), B({132}));
    c.strTipoCentrale = "Lirni";
    c.strIndirizzoScheda = "B";
    EXPECT_EQ(DownProtoCZLirnu(c, false).dati, B({11, 21, 22, 23, 24, 25, 26, 27, 28}));
    c.strIndirizzoScheda = "5";
    EXPECT_FALSE(DownProtoCZLirnu(c, true).ok);
    EXPECT_EQ(Byte_Scheda("0"), 0);
    EXPECT_EQ(Byte_Scheda("C"), -1);
}

// A board whose rows are not stored in zone order: codes go down and come back by zone number.
TEST_F(BlocchiCodiciLirnu, ZoneCodesFollowTheZoneNumbersNotTheRowOrder)
{
    imposta("Lirni");
    // With eight rows this turns zone 1 into 9 - 1 = 8 and so on, leaving the first stored row
    // with the highest number.
    esegui("UPDATE Zone SET Zona = (SELECT MAX(Zona) + 1 FROM Zone WHERE Indirizzo = '2') - Zona WHERE Indirizzo = '2'");
    // The codes were derived from the old numbers and must be set again, or zone 1 would carry 28
    // instead of 21.
    esegui("UPDATE Zone SET Codici = Zona + 20");
    c.strIndirizzoScheda = "2";
    EXPECT_EQ(DownProtoCZLirnu(c, true).dati, B({2, 21, 22, 23, 24, 25, 26, 27, 28}));
    ASSERT_TRUE(UpProtoCZLirnu(c, B({1, 2, 3, 4, 5, 6, 7, 8})).ok);
    EXPECT_EQ(colonna("SELECT Codici FROM Zone WHERE Indirizzo = '2' AND Zona <= 8 ORDER BY Zona"),
              (QVariantList{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(BlocchiCodiciLirnu, RepliesByModelAndBank)
{
    imposta("Lirni");
    QByteArray generali;
    // The codes run from 90 to 107, so Cesa10 gets 99, the highest kept on this model, and Cesa11
    // gets 100, the first one turned into 255.
    for (int i = 0; i < 18; ++i) generali += char(90 + i);
    RisultatoCarico r = UpProtoCCLirnu(c, generali);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(valore("SELECT Cesa10 FROM Modem").toInt(), 99);
    EXPECT_EQ(valore("SELECT Cesa11 FROM Modem").toInt(), 255);  // 100: no code
    EXPECT_EQ(r.strDataCarico, timbro("UpCodici200B"));
    c.strIndirizzoScheda = "2";
    ASSERT_TRUE(UpProtoCZLirnu(c, B({5, 6, 7, 8, 99, 100, 200, 0})).ok);
    EXPECT_EQ(zone("2", "Codici"), (QVariantList{5, 6, 7, 8, 99, 255, 255, 0}));

    c.strTipoCentrale = "Tuvio";
    // On Tuvio the first byte of the reply picks the bank, since the upload has no bank argument.
    // A short reply is accepted and writes only the codes it holds: CesaF3 keeps its 103, and the
    // first bank keeps what the Lirni reply stored.
    ASSERT_TRUE(UpProtoCCLirnu(c, B({128, 150, 151})).ok);  // second bank, codes up to 255
    EXPECT_EQ(valore("SELECT CesaF1 FROM Modem").toInt(), 150);
    EXPECT_EQ(valore("SELECT CesaF3 FROM Modem").toInt(), 103);
    EXPECT_EQ(valore("SELECT Cesa1 FROM Modem").toInt(), 90);
    // 130 is 128 + 2, the second bank of board 2. The value 250 is stored unchanged because the
    // limit of 99 does not apply to Tuvio.
    ASSERT_TRUE(UpProtoCZLirnu(c, B({130, 1, 2, 3, 4, 5, 6, 7, 250})).ok);
    EXPECT_EQ(zone("2", "Codici1"), (QVariantList{1, 2, 3, 4, 5, 6, 7, 250}));
    ASSERT_TRUE(UpProtoCZLirnu(c, B({2, 9, 9, 9, 9, 9, 9, 9, 9})).ok);
    EXPECT_EQ(zone("2", "Codici"), (QVariantList{9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST_F(BlocchiCodiciLirnu, CodeTablesRoundTrip)
{
    imposta("Tuvio");
    c.strIndirizzoScheda = "1";
    const QStringList prima = righe({"Modem", "Zone"});
    // Both banks are sent and read back before the whole tables are compared, so a bank written
    // into the other's columns would show.
    for (bool primo : {true, false}) {
        const RisultatoScarico cc = DownProtoCCLirnu(c, primo), cz = DownProtoCZLirnu(c, primo);
        ASSERT_TRUE(cc.ok && cz.ok);
        ASSERT_TRUE(UpProtoCCLirnu(c, cc.dati).ok);
        ASSERT_TRUE(UpProtoCZLirnu(c, cz.dati).ok);
    }
    EXPECT_EQ(righe({"Modem", "Zone"}), prima);
}

TEST_F(BlocchiCodiciLirnu, BadCodeRepliesWriteNothing)
{
    imposta("Lirne");
    c.strIndirizzoScheda = "0";
    const QByteArray primaFile = file(), primaRegistro = registro();
    // One byte short of the 18 codes; the next call is one short of the eight zone codes.
    EXPECT_FALSE(UpProtoCCLirnu(c, QByteArray(17, '\1')).ok);
    EXPECT_FALSE(UpProtoCZLirnu(c, QByteArray(7, '\1')).ok);
    c.strTipoCentrale = "Tuvio";
    // A bank byte with no code after it is refused, even though short Tuvio replies are otherwise
    // allowed.
    EXPECT_FALSE(UpProtoCCLirnu(c, B({0})).ok);
    // Eight bytes would be a full Lirnu reply, but Tuvio needs nine because of the leading
    // address.
    EXPECT_FALSE(UpProtoCZLirnu(c, QByteArray(8, '\1')).ok);
    c.strTipoCentrale = "Lirna";
    EXPECT_FALSE(UpProtoCCLirnu(c, QByteArray(18, '\1')).ok);
    EXPECT_EQ(file(), primaFile);
    EXPECT_EQ(registro(), primaRegistro);
}

}  // namespace
