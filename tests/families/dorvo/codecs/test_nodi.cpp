// Dorvo node blocks: zones, outputs and the node identity reply.

#include "support/CodecTest.h"

#include "codecs/StatoCodec.h"
#include "common/StatoImpianto.h"
#include "families/dorvo/codecs/IngressiDorvo.h"
#include "families/dorvo/codecs/NodoIODorvo.h"
#include "families/dorvo/codecs/UsciteDorvo.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "storage/StatoArchivi.h"

using namespace codectest;

namespace {

class ZoneDorvo : public CodecTest {
protected:
    ContestoCodec c;
    void SetUp() override
    {
        CodecTest::SetUp();
        c = impianto("Dorvmini");
        c.intNumIngressi = 8;
        c.intNumUscite = 11;
    }
    void zona(int z, int tipo, int compl_, int aus, qint64 settori, const QString& descrizione)
    {
        esegui("UPDATE Zone SET TipoIngresso = ?, Stato_Compl = ?, Stato_Aus = ?, Settori = ?, Descrizione = ? "
               "WHERE Seriale = 0 AND Nodo = 0 AND Zona = ?",
               {tipo, compl_, aus, settori, descrizione, z});
    }
    // The rows of a concentrator created in zone order, as the bus editor makes them.
    void concentratore(int linea, int nodo, int zone, int uscite)
    {
        for (int z = 1; z <= zone; ++z)
            esegui("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Stato_Compl, Stato_Aus, Settori, Descrizione, Codici) "
                   "VALUES (?, ?, ?, 0, 0, 0, 1, '', 255)",
                   {linea, nodo, z});
        for (int u = 1; u <= uscite; ++u)
            esegui("INSERT INTO Uscite (Seriale, Nodo, Num_Uscita, Tipo, Prog, Settori, Descrizione, DTMF_On, DTMF_Off, ZonaAssociata) "
                   "VALUES (?, ?, ?, 0, 0, 1, 'out', 0, 0, 0)",
                   {linea, nodo, u});
    }
    QStringList zone() const { return righe({"Zone"}); }
};

TEST_F(ZoneDorvo, CentralUnitRecordsCarryEveryField)
{
    zona(1, 3, 0x81, 0x7F, 16777215, "ABCDEFGHIJKL");
    zona(2, 255, 0, 255, 257, "");
    zona(3, 0, 0, 0, 0, "SIXTEEN-CHARS-16");
    zona(4, 0, 0, 0, 4095, "TWENTY-CHARACTERS-20");
    const RisultatoScarico r = DownIngressi(c);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    ASSERT_EQ(r.dati.size(), 200);
    EXPECT_EQ(r.dati.mid(0, 25), H("01 03 81 7F FF 00 FF FF FF") + "ABCDEFGHIJKL    ");
    EXPECT_EQ(r.dati.mid(25, 25), H("02 FF 00 FF FF 00 00 01 01") + QByteArray(16, ' '));
    EXPECT_EQ(r.dati.mid(59, 16), "SIXTEEN-CHARS-16");
    EXPECT_EQ(r.dati.mid(75, 25), H("04 00 00 00 FF 00 00 0F FF") + "TWENTY-CHARACTER");
    EXPECT_EQ(r.dati.mid(175, 1), H("08"));
}

TEST_F(ZoneDorvo, RowsAreTakenInZoneOrder)
{
    // A zone row re-created later sits at the end of the table but still travels as zone 1.
    esegui("DELETE FROM Zone WHERE Zona = 1");
    esegui("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Stato_Compl, Stato_Aus, Settori, Descrizione) "
           "VALUES (0, 0, 1, 9, 0, 0, 1, 'first')");
    const RisultatoScarico r = DownIngressi(c);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.dati.mid(0, 2), H("01 09"));
    EXPECT_EQ(r.dati.mid(25, 1), H("02"));
}

TEST_F(ZoneDorvo, RoundTripLeavesTheZonesAsTheyWere)
{
    // Descriptions come back padded to 16 characters, as a database holds them after its first upload.
    esegui("UPDATE Zone SET Descrizione = '                '");
    zona(1, 3, 0x81, 0x7F, 16777215, "ABCDEFGHIJKL    ");
    zona(5, 7, 1, 2, 257, "Porta ingresso  ");
    const QStringList prima = zone();
    const RisultatoScarico giu = DownIngressi(c);
    ASSERT_TRUE(giu.ok);
    const RisultatoCarico su = UpIngressi(c, H("00") + giu.dati);
    ASSERT_TRUE(su.ok) << su.errore.toStdString();
    EXPECT_EQ(zone(), prima);
    EXPECT_FALSE(su.strDataCarico.isEmpty());
    EXPECT_EQ(su.strDataCarico, timbro("UpZone"));
    EXPECT_TRUE(timbro("UpConc1").isEmpty());
}

TEST_F(ZoneDorvo, ConcentratorAddressAndStamp)
{
    concentratore(2, 5, 4, 3);
    c.strSeriale = "2";
    c.intNodo = 5;
    c.intNumIngressi = 4;
    esegui("UPDATE Zone SET Descrizione = 'Zone of line two', Settori = 8388608 + Zona WHERE Seriale = 2");
    const RisultatoScarico giu = DownIngressi(c);
    ASSERT_TRUE(giu.ok);
    ASSERT_EQ(giu.dati.size(), 100);
    const QStringList prima = zone();
    // Bits 7-6 of the address byte are not examined.
    for (const QByteArray& indirizzo : {H("25"), H("E5")}) {
        const RisultatoCarico su = UpIngressi(c, indirizzo + giu.dati);
        ASSERT_TRUE(su.ok) << su.errore.toStdString();
        EXPECT_EQ(su.strDataCarico, timbro("UpConc2"));
    }
    EXPECT_EQ(zone(), prima);
    EXPECT_TRUE(timbro("UpZone").isEmpty());
}

TEST_F(ZoneDorvo, RepliesForAnotherNodeOrTooShortWriteNothing)
{
    const QByteArray dati = DownIngressi(c).dati;
    const QByteArray primaFile = file(), primaRegistro = registro();
    struct Caso {
        const char* nome;
        QString linea;
        QByteArray risposta;
    } casi[] = {
        {"line 1 node 0", "0", H("10") + dati},
        {"node 1", "0", H("01") + dati},
        {"empty", "0", QByteArray()},
        {"one record short", "0", H("00") + dati.left(175)},
        {"one byte short", "0", H("00") + dati.left(199)},
        {"line not a number", "x", H("00") + dati},
    };
    for (const Caso& k : casi) {
        c.strSeriale = k.linea;
        const RisultatoCarico su = UpIngressi(c, k.risposta);
        EXPECT_FALSE(su.ok) << k.nome;
        EXPECT_TRUE(su.strDataCarico.isEmpty()) << k.nome;
        EXPECT_FALSE(su.errore.isEmpty()) << k.nome;
    }
    EXPECT_EQ(file(), primaFile);
    EXPECT_EQ(registro(), primaRegistro);
    EXPECT_EQ(righeLog("Carico.UpIngressi"), int(std::size(casi)));
}

TEST_F(ZoneDorvo, DescriptionKeepsPrintableBytesOnly)
{
    QByteArray dati = DownIngressi(c).dati;
    dati.replace(9, 16, QByteArray("AB\x00" "CD\xFF" "EF\x7F" "\xE9" "      ", 16));
    ASSERT_TRUE(UpIngressi(c, H("00") + dati).ok);
    // 0, 0xFF and the Latin-1 e-acute are dropped; DEL (127) and the blanks stay.
    EXPECT_EQ(valore("SELECT Descrizione FROM Zone WHERE Zona = 1").toString(), QString("ABCDEF\x7F") + QString(6, ' '));
}

TEST_F(ZoneDorvo, UploadIntoAnEmptyNodeCreatesItsRows)
{
    c.strSeriale = "1";
    c.intNodo = 3;
    c.intNumIngressi = 4;
    QByteArray risposta = H("13");
    for (int z = 1; z <= 4; ++z) risposta += B({z, 10 + z, 1, 2, 0xFF, 0, 0, 0, z}) + QByteArray("zone ").append(char('0' + z)).leftJustified(16, ' ');
    const RisultatoCarico su = UpIngressi(c, risposta);
    ASSERT_TRUE(su.ok) << su.errore.toStdString();
    EXPECT_EQ(colonna("SELECT TipoIngresso FROM Zone WHERE Seriale = 1 AND Nodo = 3 ORDER BY Zona"),
              (QVariantList{11, 12, 13, 14}));
    EXPECT_EQ(colonna("SELECT Settori FROM Zone WHERE Seriale = 1 AND Nodo = 3 ORDER BY Zona"), (QVariantList{1, 2, 3, 4}));
    // Columns the block does not carry take the table's defaults.
    EXPECT_TRUE(valore("SELECT Codici FROM Zone WHERE Seriale = 1 AND Nodo = 3 AND Zona = 1").isNull());
    EXPECT_EQ(su.strDataCarico, timbro("UpConc1"));
}

TEST_F(ZoneDorvo, NodeWithMoreOrFewerRowsThanRecords)
{
    c.intNumIngressi = 6;
    const RisultatoScarico giu = DownIngressi(c);
    ASSERT_TRUE(giu.ok);
    EXPECT_EQ(giu.dati.size(), 150);
    zona(7, 5, 0, 0, 1, "seven");
    ASSERT_TRUE(UpIngressi(c, H("00") + QByteArray(150, '\0')).ok);
    EXPECT_EQ(valore("SELECT TipoIngresso FROM Zone WHERE Zona = 7").toInt(), 5);  // after the sixth: untouched

    c.intNumIngressi = 9;  // one more than the node has
    EXPECT_FALSE(DownIngressi(c).ok);
    const QByteArray prima = file();
    EXPECT_FALSE(UpIngressi(c, H("00") + QByteArray(225, '\0')).ok);
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(righeLog("Scarico.DownIngressi"), 1);
}

TEST_F(ZoneDorvo, BuilderRefusesValuesThatDoNotFitAByte)
{
    struct Caso {
        const char* sql;
        QVariant valore;
    } casi[] = {
        {"UPDATE Zone SET TipoIngresso = ? WHERE Zona = 3", 256},
        {"UPDATE Zone SET Stato_Compl = ? WHERE Zona = 3", -1},
        {"UPDATE Zone SET Stato_Aus = ? WHERE Zona = 3", QVariant()},
        {"UPDATE Zone SET Settori = ? WHERE Zona = 3", -5},
        {"UPDATE Zone SET Settori = ? WHERE Zona = 3", "many"},
    };
    for (const Caso& k : casi) {
        esegui("UPDATE Zone SET TipoIngresso = 0, Stato_Compl = 0, Stato_Aus = 0, Settori = 1");
        esegui(k.sql, {k.valore});
        const RisultatoScarico r = DownIngressi(c);
        EXPECT_FALSE(r.ok) << k.sql;
        EXPECT_TRUE(r.dati.isEmpty()) << k.sql;
    }
    // A mask above 24 bits loses its high bits on the wire.
    esegui("UPDATE Zone SET TipoIngresso = 0, Stato_Compl = 0, Stato_Aus = 0, Settori = 1");
    esegui("UPDATE Zone SET Settori = ? WHERE Zona = 1", {16777216 + 5});
    EXPECT_EQ(DownIngressi(c).dati.mid(6, 3), H("00 00 05"));
}

class UsciteDorvoTest : public ZoneDorvo {};

TEST_F(UsciteDorvoTest, CentralUnitPayloadAndUpload)
{
    esegui("UPDATE Uscite SET Tipo = 12, Prog = 0xA5, Settori = 4095, DTMF_On = 3, DTMF_Off = 4, ZonaAssociata = 5, "
           "Descrizione = 'Sirena' WHERE Num_Uscita = 2");
    const RisultatoScarico giu = DownOutput(c);
    ASSERT_TRUE(giu.ok);
    ASSERT_EQ(giu.dati.size(), 77);
    EXPECT_EQ(giu.dati.mid(7, 7), H("02 0C A5 00 00 0F FF"));
    QByteArray risposta = H("00") + giu.dati;
    risposta[1 + 7 + 3] = '\x55';  // byte 3 of a record is ignored
    const RisultatoCarico su = UpOutput(c, risposta);
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(su.strDataCarico, timbro("UpUscite"));
    EXPECT_EQ(colonna("SELECT Tipo FROM Uscite WHERE Num_Uscita = 2").value(0).toInt(), 12);
    EXPECT_EQ(valore("SELECT Settori FROM Uscite WHERE Num_Uscita = 2").toLongLong(), 4095);
    EXPECT_EQ(valore("SELECT Descrizione FROM Uscite WHERE Num_Uscita = 2").toString(), "Sirena");
    // The columns the block does not carry (the PC's telephone-control codes) stay as stored.
    EXPECT_EQ(valore("SELECT DTMF_On || '/' || DTMF_Off || '/' || ZonaAssociata FROM Uscite WHERE Num_Uscita = 2").toString(), "3/4/5");
}

TEST_F(UsciteDorvoTest, ConcentratorRoundTripAndRefusals)
{
    concentratore(3, 15, 8, 6);
    c.strSeriale = "3";
    c.intNodo = 15;
    c.intNumUscite = 6;
    esegui("UPDATE Uscite SET Tipo = 4, Settori = 16777215, DTMF_On = 0 WHERE Seriale = 3");
    const RisultatoScarico giu = DownOutput(c);
    ASSERT_TRUE(giu.ok);
    ASSERT_EQ(giu.dati.size(), 42);
    const QStringList prima = righe({"Uscite"});
    ASSERT_TRUE(UpOutput(c, H("FF") + giu.dati).ok);
    EXPECT_EQ(righe({"Uscite"}), prima);
    EXPECT_FALSE(timbro("UpConc3").isEmpty());

    const QByteArray primaFile = file();
    EXPECT_FALSE(UpOutput(c, H("3E") + giu.dati).ok);            // node 14
    EXPECT_FALSE(UpOutput(c, H("3F") + giu.dati.left(41)).ok);   // short
    EXPECT_EQ(file(), primaFile);
    EXPECT_EQ(righeLog("Carico.UpOutput"), 2);
}

class NodoIO : public CodecTest {};

TEST_F(NodoIO, VersionBytesGiveTextAndFirmwareClass)
{
    ContestoCodec c = impianto("Dorvmaxim");
    struct Caso {
        int byte;
        const char* testo;
        int classe;
    } casi[] = {{0x21, "2.1", 3}, {0x15, "1.5", 1}, {0x16, "1.6", 1}, {0x17, "1.7", 2}, {0x18, "1.8", 0},
                {0x1A, "1.10", 0}, {0x1F, "1.15", 0}, {0x20, "2.0", 3}, {0x50, "5.0", 3}, {0x51, "5.1", 0},
                {0x00, "0.0", 0}, {0xFF, "15.15", 0}};
    for (const Caso& k : casi) {
        const RisultatoNodoIO r = UpNodoIO(c, B({0, k.byte, 8, 11}));
        ASSERT_TRUE(r.ok) << k.testo;
        EXPECT_EQ(valore("SELECT Versione FROM Nodo_IO WHERE Seriale = 0 AND Nodo = 0").toString(), k.testo);
        ASSERT_TRUE(r.intVersioneCentrale.has_value());
        EXPECT_EQ(*r.intVersioneCentrale, k.classe) << k.testo;
        EXPECT_EQ(r.intNumIngressi, 8);
        EXPECT_EQ(r.intNumUscite, 11);
        EXPECT_TRUE(r.strDataCarico.isEmpty());
    }
    EXPECT_EQ(valore("SELECT Num_Ingressi * 100 + Num_Uscite FROM Nodo_IO").toInt(), 811);
    EXPECT_TRUE(timbro("UpZone").isEmpty());
}

TEST_F(NodoIO, SharedCountsFollowOnlyAStoredReply)
{
    impianto("Dorvmini");
    Selezione().strCodiceImp = kCodice;
    Selezione().strTipoCentrale = "Dorvmini";
    esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Versione) VALUES (1, 3, '')");
    Imposta_LineaBus("1");
    StatoCodec().intNodo = 3;
    StatoArchivi(Stato_Selezione()).intVersioneCentrale = 2;
    const auto su = [](const QByteArray& risposta) {
        const RisultatoNodoIO r = UpNodoIO(FinestraProgrammazione::Contesto(Selezione()), risposta);
        Condividi_NodoIO(Stato_Selezione(), r);
        return r;
    };
    const RisultatoNodoIO r = su(H("13 12 04 03 99"));  // a fifth byte is ignored
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(valore("SELECT Versione FROM Nodo_IO WHERE Seriale = 1 AND Nodo = 3").toString(), "1.2");
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intNumIngressi, 4);
    EXPECT_EQ(StatoCodec().intNumUscite, 3);
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intVersioneCentrale, 2);  // only the central unit sets the class
    EXPECT_FALSE(r.intVersioneCentrale.has_value());

    const QByteArray prima = file();
    for (const QByteArray& risposta : {H("14 12 08 06"), H("13 12 08"), QByteArray()}) EXPECT_FALSE(su(risposta).ok);
    Imposta_LineaBus("2");  // no Nodo_IO row for node 0 of line 2
    StatoCodec().intNodo = 0;
    EXPECT_FALSE(su(H("20 12 08 06")).ok);
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intNumIngressi, 4);
    EXPECT_EQ(StatoCodec().intNumUscite, 3);
    EXPECT_EQ(righeLog("Carico.UpNodoIO"), 4);

    // Bits 7 and 6 of the address byte are not examined: no extra byte follows, the data stay in place.
    Imposta_LineaBus("1");
    StatoCodec().intNodo = 3;
    ASSERT_TRUE(su(H("D3 15 08 06")).ok);
    EXPECT_EQ(valore("SELECT Versione || '/' || Num_Ingressi || '/' || Num_Uscite FROM Nodo_IO WHERE Seriale = 1 AND Nodo = 3")
                  .toString(),
              "1.5/8/6");
}

}  // namespace
