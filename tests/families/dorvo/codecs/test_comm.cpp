// Dorvo report codes of the "C200B" protocol: the general table and the per-zone codes of a bus line.

#include "support/CodecTest.h"

#include "codecs/structure/CodecFrame.h"
#include "families/dorvo/codecs/CodiciDorvo.h"

using namespace codectest;

namespace {

class CodiciDorvo : public CodecTest {
protected:
    ContestoComm c;
    void SetUp() override
    {
        CodecTest::SetUp();
        static_cast<ContestoCodec&>(c) = impianto("Dorvmaxim");
        QStringList tutti;
        for (int i = 1; i <= 49; ++i) tutti << QStringLiteral("Cesa%1 = 255").arg(i);
        esegui("UPDATE Modem SET " + tutti.join(", "));
    }
    void cesa(int i, const QVariant& v) { esegui(QStringLiteral("UPDATE Modem SET Cesa%1 = ?").arg(i), {v}); }
    // A concentrator of `ingressi` inputs with `righe` zone rows, codes 10 + zone.
    void nodo(int linea, int n, int ingressi, int righe)
    {
        esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (?, ?, ?, 0, '1.0')",
               {linea, n, ingressi});
        for (int z = righe; z >= 1; --z)  // stored backwards: the codes go in zone order
            esegui("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Codici) VALUES (?, ?, ?, 1, ?)",
                   {linea, n, z, 10 + z});
    }
    QVariantList codici(int linea, int n) const
    {
        return colonna("SELECT Codici FROM Zone WHERE Seriale = ? AND Nodo = ? ORDER BY Zona", {linea, n});
    }
};

TEST(Bcd, CodesAndBytes)
{
    struct {
        qint64 codice;
        int byte;
    } casi[] = {{0, 0x00}, {7, 0x07}, {10, 0x10}, {42, 0x42}, {99, 0x99}, {100, 0xFF}, {255, 0xFF}, {1000, 0xFF}};
    for (const auto& k : casi) EXPECT_EQ(Bcd_Codice(k.codice, "x"), k.byte) << k.codice;
    EXPECT_ANY_THROW(Bcd_Codice(-1, "x"));
}

TEST_F(CodiciDorvo, GeneralTableIs49PackedBcdBytes)
{
    cesa(1, 0);
    cesa(2, 42);
    cesa(3, 99);
    cesa(4, 100);
    cesa(5, 150);
    cesa(49, 7);
    const RisultatoScarico r = DownProtoCC(c);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    ASSERT_EQ(r.dati.size(), 49);
    EXPECT_EQ(r.dati.left(6), H("00 42 99 FF FF FF"));
    EXPECT_EQ(r.dati.right(1), H("07"));
}

TEST_F(CodiciDorvo, GeneralTableBuilderRefusesEmptyOrNegativeCodes)
{
    for (const QVariant& v : {QVariant(), QVariant(-3), QVariant("x")}) {
        cesa(17, v);
        const RisultatoScarico r = DownProtoCC(c);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.dati.isEmpty());
    }
    EXPECT_EQ(righeLog("Scarico.DownProtoCC"), 3);
}

TEST_F(CodiciDorvo, GeneralTableReplyDecodedAndStamped)
{
    QByteArray risposta(49, char(0x11));
    risposta.replace(0, 6, H("42 99 9A FF 1A 00"));
    const RisultatoCarico r = UpProtoCC(c, risposta + H("55"));  // a byte past the table is not read
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    const QVariantList atteso{42, 99, 255, 255, 20, 0, 11};
    for (int i = 0; i < atteso.size(); ++i)
        EXPECT_EQ(valore(QStringLiteral("SELECT Cesa%1 FROM Modem").arg(i + 1)), atteso[i]) << i + 1;
    EXPECT_EQ(valore("SELECT Cesa49 FROM Modem").toInt(), 11);
    EXPECT_FALSE(r.strDataCarico.isEmpty());
    EXPECT_EQ(r.strDataCarico, timbro("UpCodici200B"));
}

TEST_F(CodiciDorvo, GeneralTableRoundTrip)
{
    for (int i = 1; i <= 49; ++i) cesa(i, i % 7 == 0 ? 255 : (i * 13) % 100);
    const QStringList prima = righe({"Modem"});
    const RisultatoScarico giu = DownProtoCC(c);
    ASSERT_TRUE(giu.ok);
    esegui("UPDATE Modem SET Cesa1 = 0, Cesa30 = 0");
    ASSERT_TRUE(UpProtoCC(c, giu.dati).ok);
    EXPECT_EQ(righe({"Modem"}), prima);
}

TEST_F(CodiciDorvo, ShortGeneralReplyWritesNothing)
{
    const QByteArray primaFile = file(), primaRegistro = registro();
    for (const QByteArray& r : {QByteArray(), QByteArray(48, char(0x12))}) {
        const RisultatoCarico su = UpProtoCC(c, r);
        EXPECT_FALSE(su.ok);
        EXPECT_TRUE(su.strDataCarico.isEmpty());
    }
    EXPECT_EQ(file(), primaFile);
    EXPECT_EQ(registro(), primaRegistro);
    EXPECT_EQ(righeLog("Carico.UpProtoCC"), 2);
}

TEST_F(CodiciDorvo, ZoneCodesOfALine)
{
    nodo(1, 3, 4, 4);
    nodo(1, 0, 8, 6);   // two zone rows fewer than inputs
    nodo(1, 17, 0, 0);  // a keypad: no zone codes
    nodo(2, 1, 8, 8);   // another line
    esegui("UPDATE Zone SET Codici = 100 WHERE Seriale = 1 AND Nodo = 3 AND Zona = 2");
    c.intSerialeCodici = 1;
    const RisultatoScarico r = DownProtoCZ(c);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(r.dati, H("01 02") + H("00 11 12 13 14 15 16 FF FF") + H("03 11 FF 13 14 FF FF FF FF"));

    c.intSerialeCodici = 3;  // no node on the line
    EXPECT_EQ(DownProtoCZ(c).dati, H("03 00"));
    c.intSerialeCodici = 0;  // the central unit: node 0, eight zones of the template
    EXPECT_EQ(DownProtoCZ(c).dati, H("00 01 00 FF FF FF FF FF FF FF FF"));
}

TEST_F(CodiciDorvo, ZoneCodeBuilderRefusesABadLineOrCode)
{
    nodo(1, 2, 4, 4);
    c.intSerialeCodici = 4;
    EXPECT_FALSE(DownProtoCZ(c).ok);
    c.intSerialeCodici = 1;
    esegui("UPDATE Zone SET Codici = NULL WHERE Seriale = 1 AND Zona = 3");
    const RisultatoScarico r = DownProtoCZ(c);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.dati.isEmpty());
    EXPECT_EQ(righeLog("Scarico.DownProtoCZ"), 2);
}

TEST_F(CodiciDorvo, ZoneCodeReplyWritesTheNodesInputs)
{
    nodo(2, 4, 4, 5);   // a fifth zone row past the node's inputs keeps its code
    nodo(2, 9, 8, 8);
    c.intSerialeCodici = 2;
    const QByteArray risposta = H("02 02") + H("09 01 02 03 04 05 06 07 99") + H("04 42 9A FF 00 77 77 77 77");
    const RisultatoCarico r = UpProtoCZ(c, risposta);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(codici(2, 9), (QVariantList{1, 2, 3, 4, 5, 6, 7, 99}));
    EXPECT_EQ(codici(2, 4), (QVariantList{42, 255, 255, 0, 15}));
    EXPECT_EQ(r.strDataCarico, timbro("UpCodici200B"));
}

TEST_F(CodiciDorvo, ZoneCodesRoundTrip)
{
    nodo(1, 0, 8, 8);
    nodo(1, 5, 4, 4);
    esegui("UPDATE Zone SET Codici = (Zona * 17 + Nodo) % 100 WHERE Seriale = 1");
    esegui("UPDATE Zone SET Codici = 255 WHERE Seriale = 1 AND Nodo = 5 AND Zona = 4");
    c.intSerialeCodici = 1;
    const QVariantList nodo0 = codici(1, 0), nodo5 = codici(1, 5);
    const RisultatoScarico giu = DownProtoCZ(c);
    ASSERT_TRUE(giu.ok);
    esegui("UPDATE Zone SET Codici = 0 WHERE Seriale = 1");
    ASSERT_TRUE(UpProtoCZ(c, giu.dati).ok);
    EXPECT_EQ(codici(1, 0), nodo0);
    EXPECT_EQ(codici(1, 5), nodo5);
}

TEST_F(CodiciDorvo, ZoneCodeReplyWithoutNodesStoresAndStampsNothing)
{
    c.intSerialeCodici = 1;
    const QByteArray primaFile = file(), primaRegistro = registro();
    const RisultatoCarico r = UpProtoCZ(c, H("01 00"));
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.strDataCarico.isEmpty());
    EXPECT_EQ(file(), primaFile);
    EXPECT_EQ(registro(), primaRegistro);
}

TEST_F(CodiciDorvo, BadZoneCodeRepliesWriteNothingAtAll)
{
    nodo(1, 2, 4, 4);
    nodo(1, 6, 8, 3);  // fewer zone rows than inputs
    c.intSerialeCodici = 1;
    const QByteArray buono = H("02 01 02 03 04 05 06 07 08");
    const QByteArray primaFile = file(), primaRegistro = registro();
    const QByteArray casi[] = {
        QByteArray(),
        H("01"),
        H("01 01") + buono.left(8),              // one code short
        H("01 02") + buono + H("0B 01 01 01 01 01 01 01 01"),  // node 11 is not on the line
        H("01 02") + buono + H("06 01 01 01 01 01 01 01 01"),  // node 6 lacks zone rows
    };
    for (const QByteArray& r : casi) {
        const RisultatoCarico su = UpProtoCZ(c, r);
        EXPECT_FALSE(su.ok) << r.toHex().toStdString();
        EXPECT_TRUE(su.strDataCarico.isEmpty());
    }
    // The good record before the bad one is not kept either.
    EXPECT_EQ(file(), primaFile);
    EXPECT_EQ(registro(), primaRegistro);
    EXPECT_EQ(righeLog("Carico.UpProtoCZ"), int(std::size(casi)));
}

}  // namespace
