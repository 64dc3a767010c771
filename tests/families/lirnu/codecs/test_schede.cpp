// Lirnu and Tuvio board blocks: outputs, zones and the Tuvio zone descriptions.

#include "support/CodecTest.h"

#include "codecs/StatoCodec.h"
#include "families/lirnu/codecs/DescrizioniTuvio.h"
#include "families/lirnu/codecs/IngressiLirnu.h"
#include "families/lirnu/codecs/UsciteLirnu.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"

using namespace codectest;

namespace {

// Each test prepares a model and a board address, sets rows, and compares exact bytes or exact
// columns. Round trips compare whole tables, so a write to a wrong row is noticed as well.
class SchedeLirnuTest : public CodecTest {
protected:
    ContestoCodec c;
    // versioneNota picks the layout of the output block: 0 for the old one, with two types to a
    // byte, and 1 for the new one, with a byte for each type.
    void prepara(const char* modello, const char* indirizzo, int versioneNota = 0)
    {
        c = impianto(modello);
        c.strIndirizzoScheda = indirizzo;
        c.intVersioneNota = versioneNota;
    }
    void uscita(const char* indirizzo, int numero, int tipo, int prog, int tipo1 = 0)
    {
        // tipo1 goes into both Tipo1 and Settori, because a Tuvio upload stores its one received
        // byte in both columns.
        esegui("UPDATE Uscite SET Tipo = ?, Prog = ?, Tipo1 = ?, Settori = ? WHERE Indirizzo = ? AND Num_Uscita = ?",
               {tipo, prog, tipo1, tipo1, indirizzo, numero});
    }
    // The values are variants so that a test can store a null, which the codec has to tell from a
    // number.
    void zona(const char* indirizzo, int numero, const QVariant& tipo, const QVariant& prog, const QVariant& settori)
    {
        esegui("UPDATE Zone SET TipoIngresso = ?, Prog = ?, Settori = ? WHERE Indirizzo = ? AND Zona = ?",
               {tipo, prog, settori, indirizzo, numero});
    }
};

// --- outputs

TEST_F(SchedeLirnuTest, LirnaCentralUnitOldAndNewFirmware)
{
    prepara("Lirna", "0");
    uscita("0", 1, 0, 3);
    uscita("0", 2, 5, 1);
    esegui("UPDATE Centrale SET ProgLPA = 9");
    // 19 is 3 for the three option bits of output 1 plus 16 for the flag of output 2. The type of
    // output 1 is not sent: 80 is 0x50, with output 2's type 5 in the high half and output 3 in
    // the low half. ProgLPA closes the block.
    EXPECT_EQ(DownOutLirnu(c).dati, B({19, 80, 0, 9}));
    c.intVersioneNota = 1;
    // The new layout gives outputs 2 to 5 a byte each, so the 5 stands alone and the block grows
    // from four bytes to six.
    EXPECT_EQ(DownOutLirnu(c).dati, B({19, 5, 0, 0, 0, 9}));
}

TEST_F(SchedeLirnuTest, LirniCentralUnitRoundTrip)
{
    prepara("Lirni", "0", 1);
    uscita("0", 1, 0, 5);
    uscita("0", 2, 200, 1);
    uscita("0", 5, 17, 1);
    const QStringList prima = righe({"Uscite", "Centrale"});
    const RisultatoScarico giu = DownOutLirnu(c);
    ASSERT_TRUE(giu.ok) << giu.errore.toStdString();
    // Output 1 has its options in bits 0 to 2, and outputs 2 to 5 have their flags in bits 4 to 7:
    // 5 + 16 + 128. The types that follow are those of outputs 2 to 5, and 227 is ProgLPA.
    EXPECT_EQ(giu.dati, B({5 + 16 + 128, 200, 24, 40, 17, 227}));
    const RisultatoCarico su = UpOutLirnu(c, giu.dati);
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(righe({"Uscite", "Centrale"}), prima);
    EXPECT_EQ(su.strDataCarico, timbro("UpUscite"));

    // Only the bits of the first byte that belong to outputs are read back.
    ASSERT_TRUE(UpOutLirnu(c, B({24, 1, 2, 3, 4, 7})).ok);
    // The first byte, 24, is 8 + 16. Bit 3 belongs to no output and is dropped, and bit 4 sets
    // output 2.
    EXPECT_EQ(colonna("SELECT Prog FROM Uscite WHERE Indirizzo = '0' ORDER BY Num_Uscita"), (QVariantList{0, 1, 0, 0, 0}));
    EXPECT_EQ(valore("SELECT ProgLPA FROM Centrale").toInt(), 7);
}

TEST_F(SchedeLirnuTest, OldFirmwareRefusesTypesThatOverflowTheirNibble)
{
    prepara("Lirni", "0");
    // The template's types 24, 40 and 72 need the new layout.
    EXPECT_FALSE(DownOutLirnu(c).ok);
    // 15 is the largest type a half byte holds, so four of them fill two bytes with FF.
    esegui("UPDATE Uscite SET Tipo = 15 WHERE Indirizzo = '0'");
    const RisultatoScarico giu = DownOutLirnu(c);
    ASSERT_TRUE(giu.ok);
    EXPECT_EQ(giu.dati, B({0, 0xFF, 0xFF, 227}));
    uscita("0", 1, 0, 8);  // three option bits for the first output
    EXPECT_FALSE(DownOutLirnu(c).ok);
    // Output 1 goes back to its highest legal value, which leaves output 3 as the only reason for
    // the next refusal.
    uscita("0", 1, 0, 7);
    uscita("0", 3, 0, 2);  // one flag bit for the others
    EXPECT_FALSE(DownOutLirnu(c).ok);
    EXPECT_EQ(righeLog("Scarico.DownOutLirnu"), 3);
}

TEST_F(SchedeLirnuTest, LirnuExpansionBlock)
{
    // Address 1 stands for the whole expansion block: one payload carries the sixteen outputs of
    // boards 1 to 4.
    prepara("Lirne", "1");
    // Outputs 1 to 16 of boards 1 to 4 with types 0 to 15, flags on odd outputs.
    esegui("UPDATE Uscite SET Tipo = (CAST(Indirizzo AS INTEGER) - 1) * 4 + Num_Uscita - 1, Prog = Num_Uscita % 2 "
           "WHERE Indirizzo <> '0'");
    esegui("UPDATE Centrale SET ProgLPA = 33");
    const RisultatoScarico vecchio = DownOutLirnu(c);
    ASSERT_TRUE(vecchio.ok) << vecchio.errore.toStdString();
    // Eight bytes hold the sixteen types, the first output of each pair in the high half. Flags
    // start at the lowest bit, so outputs 1 and 3 of a board make 5 and two boards make 55. The
    // last byte, 0x21, is the 33 set above.
    EXPECT_EQ(vecchio.dati, H("01 23 45 67 89 AB CD EF 55 55 21"));
    const QStringList prima = righe({"Uscite", "Centrale"});
    ASSERT_TRUE(UpOutLirnu(c, vecchio.dati).ok);
    EXPECT_EQ(righe({"Uscite", "Centrale"}), prima);
    // Expansion outputs have their own upload stamp; the one for the central unit must stay empty.
    EXPECT_FALSE(timbro("UpConc2").isEmpty());
    EXPECT_TRUE(timbro("UpUscite").isEmpty());

    c.intVersioneNota = 1;
    const RisultatoScarico nuovo = DownOutLirnu(c);
    // Sixteen type bytes, two flag bytes and ProgLPA make 19.
    ASSERT_EQ(nuovo.dati.size(), 19);
    EXPECT_EQ(nuovo.dati.mid(14), H("0E 0F 55 55 21"));
    ASSERT_TRUE(UpOutLirnu(c, nuovo.dati).ok);
    EXPECT_EQ(righe({"Uscite", "Centrale"}), prima);

    // The very last type is the one that overflows, so the check has to cover the block to its
    // end.
    esegui("UPDATE Uscite SET Tipo = 16 WHERE Indirizzo = '4' AND Num_Uscita = 4");
    c.intVersioneNota = 0;
    EXPECT_FALSE(DownOutLirnu(c).ok);  // type 16 does not fit a nibble
}

TEST_F(SchedeLirnuTest, LirnaNewFirmwareTakesFourExpansionOutputs)
{
    prepara("Lirna", "1", 1);
    // The reply fills all sixteen places with type 9 and a set flag, but only the four outputs of
    // board 1 may change. Each of them then reads 9 * 10 + 1 = 91.
    QByteArray risposta = QByteArray(16, '\x09') + H("FF FF 10");
    ASSERT_TRUE(UpOutLirnu(c, risposta).ok);
    EXPECT_EQ(colonna("SELECT Tipo * 10 + Prog FROM Uscite WHERE Indirizzo <> '0' ORDER BY Indirizzo, Num_Uscita"),
              (QVariantList{91, 91, 91, 91, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SchedeLirnuTest, TuvioCentralUnitAndBoards)
{
    prepara("Tuvio", "0");
    uscita("0", 1, 9, 7, 11);
    uscita("0", 2, 255, 1, 12);
    uscita("0", 3, 0x20, 0, 13);
    esegui("UPDATE Centrale SET ProgLPA = 200");
    const RisultatoScarico giu = DownOutLirnu(c);
    ASSERT_TRUE(giu.ok);
    // Bits 5 and 6 of a type do not travel (bit 6 carries the first option).
    EXPECT_EQ(giu.dati, B({67, 159 + 64, 0, 40 & 159, 72 & 159, 11, 12, 13, 0, 0, 200}));
    ASSERT_TRUE(UpOutLirnu(c, giu.dati).ok);
    // Output 1 returns with type 0 because its type was never in the block, and the 255 of output
    // 2 returns as 159.
    EXPECT_EQ(colonna("SELECT Tipo || '/' || Prog || '/' || Tipo1 || '/' || Settori FROM Uscite WHERE Indirizzo = '0' "
                      "ORDER BY Num_Uscita"),
              (QVariantList{"0/7/11/11", "159/1/12/12", "0/0/13/13", "8/0/0/0", "8/0/0/0"}));

    // A board: four outputs; its upload leaves ProgLPA alone although the payload carries it.
    c.strIndirizzoScheda = "3";
    uscita("3", 4, 7, 1, 99);
    const RisultatoScarico scheda = DownOutLirnu(c);
    // Four type bytes, four Tipo1 bytes and ProgLPA make nine. The flag of output 4 again sits at
    // bit 6: 7 + 64.
    EXPECT_EQ(scheda.dati, B({7, 24, 40 & 159, 7 + 64, 0, 0, 0, 99, 200}));
    const QByteArray risposta = B({1, 2, 3, 4, 5, 6, 7, 8, 50});
    const RisultatoCarico su = UpOutLirnu(c, risposta);
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(valore("SELECT ProgLPA FROM Centrale").toInt(), 200);
    EXPECT_EQ(colonna("SELECT Settori FROM Uscite WHERE Indirizzo = '3' ORDER BY Num_Uscita"), (QVariantList{5, 6, 7, 8}));
    EXPECT_EQ(su.strDataCarico, timbro("UpConc2"));
}

TEST_F(SchedeLirnuTest, OutputStampFollowsTheBoardNotAStaleLine)
{
    prepara("Tuvio", "0");
    Selezione().strCodiceImp = kCodice;
    Selezione().strTipoCentrale = "Tuvio";
    Imposta_LineaBus("1");  // left over from the bus page
    // The context is now built from shared selection state instead of c. The board address set
    // here must win over the bus line set just before, or the upload would be stamped as an
    // expansion.
    StatoCodec().strIndirizzoScheda = "0";
    const RisultatoScarico giu = DownOutLirnu(FinestraProgrammazione::Contesto(Selezione()));
    ASSERT_TRUE(giu.ok);
    const RisultatoCarico su = UpOutLirnu(FinestraProgrammazione::Contesto(Selezione()), giu.dati);
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(su.strDataCarico, timbro("UpUscite"));
    EXPECT_TRUE(timbro("UpConc2").isEmpty());
}

TEST_F(SchedeLirnuTest, OutputRefusals)
{
    prepara("Lirne", "0", 1);
    const QByteArray prima = file(), primaRegistro = registro();
    EXPECT_FALSE(UpOutLirnu(c, B({1, 2, 3, 4, 5})).ok);      // one byte short
    EXPECT_FALSE(UpOutLirnu(c, QByteArray(256, '\0')).ok);  // longer than 255
    EXPECT_FALSE(UpOutLirnu(c, QByteArray()).ok);
    // Expansion outputs are reached through address 1 alone, so even the existing board 2 is
    // refused here, as are a keypad line and an empty address.
    for (const char* indirizzo : {"A", "2", "5", ""}) {
        c.strIndirizzoScheda = indirizzo;
        EXPECT_FALSE(UpOutLirnu(c, QByteArray(19, '\0')).ok) << indirizzo;
        EXPECT_FALSE(DownOutLirnu(c).ok) << indirizzo;
    }
    EXPECT_EQ(file(), prima);
    c.strIndirizzoScheda = "0";
    // Outputs 1 to 3 remain, so both directions meet missing rows. The upload must find this out
    // before it writes anything.
    esegui("DELETE FROM Uscite WHERE Indirizzo = '0' AND Num_Uscita >= 4");  // three rows for four outputs
    const QByteArray senzaRiga = file();
    EXPECT_FALSE(UpOutLirnu(c, QByteArray(6, '\0')).ok);
    EXPECT_FALSE(DownOutLirnu(c).ok);
    EXPECT_EQ(file(), senzaRiga);
    EXPECT_EQ(registro(), primaRegistro);
    // Three bad lengths, four bad addresses and one missing row make eight refused uploads;
    // downloads are logged under another name.
    EXPECT_EQ(righeLog("Carico.UpOutLirnu"), 8);
}

// --- zones

TEST_F(SchedeLirnuTest, LirnuExpansionZonesAsBitPlanes)
{
    prepara("Lirne", "1");
    zona("1", 1, 0, 5, 1);
    for (int z = 2; z <= 8; ++z) zona("1", z, 2, z, 6);
    esegui("UPDATE ZoAusil SET TipoIngresso = CASE Indirizzo WHEN '1' THEN 1 WHEN '4' THEN 1 ELSE 0 END");
    const RisultatoScarico giu = DownIngrLirnu(c);
    ASSERT_TRUE(giu.ok) << giu.errore.toStdString();
    // Each byte is a plane with one bit per zone, zone 1 lowest. Type 2 of zones 2 to 8 sets 254
    // in the second plane. Zone 1 has type 0, marked in the fourth plane, and so its options 5 use
    // the first and third planes. Sectors 1 and 6 give 1, 254, 254, and auxiliary zones 1 and 4
    // give 1 + 8 = 9.
    EXPECT_EQ(giu.dati, B({1, 254, 1, 1, 1, 254, 254, 9}));

    // Cleared so that the values checked later can only have come from the reply.
    esegui("UPDATE ZoAusil SET TipoIngresso = 0");
    const RisultatoCarico su = UpIngrLirnu(c, giu.dati);
    ASSERT_TRUE(su.ok);
    // Zones of another type keep their option bits.
    EXPECT_EQ(colonna("SELECT TipoIngresso || '/' || Prog || '/' || Settori FROM Zone WHERE Indirizzo = '1' ORDER BY Zona"),
              (QVariantList{"0/5/1", "2/2/6", "2/3/6", "2/4/6", "2/5/6", "2/6/6", "2/7/6", "2/8/6"}));
    EXPECT_EQ(colonna("SELECT TipoIngresso FROM ZoAusil ORDER BY Indirizzo"), (QVariantList{1, 0, 0, 1}));
    EXPECT_EQ(su.strDataCarico, timbro("UpConc1"));
}

TEST_F(SchedeLirnuTest, LirnuZoneValuesAtTheirLimits)
{
    prepara("Lirni", "B");
    zona("B", 1, 7, 0, 7);
    zona("B", 2, QVariant(), 3, QVariant());  // empty columns set no bit
    zona("B", 3, 0, 7, 8);                    // sector 4 does not exist on Lirnu
    for (int z = 4; z <= 8; ++z) zona("B", z, 1, 0, 0);
    const RisultatoScarico giu = DownIngrLirnu(c);
    ASSERT_TRUE(giu.ok);
    // Type 7 of zone 1 sets the first three planes. Zone 3, of type 0 with options 7, sets those
    // and the fourth. Zone 2 has a null type and sets none, so its options stay at home and remain
    // 3 after the upload.
    EXPECT_EQ(giu.dati, B({0xFD, 0x05, 0x05, 0x04, 0x01, 0x01, 0x01, 0x00}));
    const QStringList ausiliarie = righe({"ZoAusil"});
    ASSERT_TRUE(UpIngrLirnu(c, giu.dati).ok);
    EXPECT_EQ(colonna("SELECT TipoIngresso || '/' || Prog || '/' || Settori FROM Zone WHERE Indirizzo = 'B' AND Zona <= 3 "
                      "ORDER BY Zona"),
              (QVariantList{"7/0/7", "0/3/0", "0/7/0"}));
    EXPECT_EQ(righe({"ZoAusil"}), ausiliarie);  // a keypad line leaves the auxiliary zones alone
    EXPECT_FALSE(timbro("UpConc1").isEmpty());

    // The type has three planes, so 7 is the limit and 8 must be refused rather than sent as 0.
    zona("B", 4, 8, 0, 0);  // a type the planes cannot carry
    EXPECT_FALSE(DownIngrLirnu(c).ok);
    zona("B", 4, 1, 0, 0);
    // Zone 4 is valid again, so the refusal comes from the auxiliary type alone. It is checked
    // even for a keypad line, whose upload does not write those zones.
    esegui("UPDATE ZoAusil SET TipoIngresso = 2 WHERE Indirizzo = '3'");
    EXPECT_FALSE(DownIngrLirnu(c).ok);
}

TEST_F(SchedeLirnuTest, LirnaCentralUnitCarriesTheConnectionType)
{
    prepara("Lirna", "0");
    for (int z = 1; z <= 8; ++z) zona("0", z, 1, 0, 1);  // zones 5 to 8 are not the Lirna's
    esegui("UPDATE Centrale SET TipoCollegamento = 5");
    esegui("UPDATE ZoAusil SET TipoIngresso = 1");
    const RisultatoScarico giu = DownIngrLirnu(c);
    ASSERT_EQ(giu.dati.size(), 9);
    // Only zones 1 to 4 appear, as 0x0F, although eight rows are set. The central unit of this
    // model adds a ninth byte for TipoCollegamento.
    EXPECT_EQ(giu.dati, B({0x0F, 0, 0, 0, 0x0F, 0, 0, 0x0F, 5}));
    esegui("UPDATE ZoAusil SET TipoIngresso = 0");
    // Of the last byte only the low three bits count: 0xFE & 7 = 6. The auxiliary plane is full
    // here, yet the sum below stays 0, because a central unit's reply does not write those zones.
    ASSERT_TRUE(UpIngrLirnu(c, B({0, 0, 0, 0x0F, 0, 0, 0, 0x0F, 0xFE})).ok);
    EXPECT_EQ(valore("SELECT TipoCollegamento FROM Centrale").toInt(), 6);
    EXPECT_EQ(valore("SELECT sum(TipoIngresso) FROM ZoAusil").toInt(), 0);
    EXPECT_EQ(colonna("SELECT TipoIngresso FROM Zone WHERE Indirizzo = '0' ORDER BY Zona"),
              (QVariantList{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_FALSE(timbro("UpZone").isEmpty());
}

TEST_F(SchedeLirnuTest, TuvioZonesRoundTrip)
{
    prepara("Tuvio", "4");
    zona("4", 1, 3, 1, 255);
    zona("4", 2, 0, 7, 0x81);
    zona("4", 3, 15, 0, 0);
    const RisultatoScarico giu = DownIngrLirnu(c);
    ASSERT_TRUE(giu.ok);
    ASSERT_EQ(giu.dati.size(), 17);
    // The type fills the low bits and the options start at bit 5: 3 + 32 = 35, and 7 * 32 = 0xE0.
    // Eight of these bytes, eight sector bytes and one auxiliary byte make 17.
    EXPECT_EQ(giu.dati.left(3), B({35, 0xE0, 15}));
    EXPECT_EQ(giu.dati.mid(8, 3), B({255, 0x81, 0}));
    ASSERT_TRUE(UpIngrLirnu(c, giu.dati).ok);
    // The option bits of a zone of another type are not read back.
    EXPECT_EQ(colonna("SELECT TipoIngresso || '/' || Prog || '/' || Settori FROM Zone WHERE Indirizzo = '4' AND Zona <= 3 "
                      "ORDER BY Zona"),
              (QVariantList{"3/0/255", "0/7/129", "15/0/0"}));
    const QStringList prima = righe({"Zone", "ZoAusil"});
    // The first upload has already cleared what cannot be read back, so from here on a round trip
    // changes nothing.
    ASSERT_TRUE(UpIngrLirnu(c, DownIngrLirnu(c).dati).ok);
    EXPECT_EQ(righe({"Zone", "ZoAusil"}), prima);

    const QByteArray primaFile = file();
    EXPECT_FALSE(UpIngrLirnu(c, giu.dati.left(16)).ok);
    c.strIndirizzoScheda = "C";
    EXPECT_FALSE(UpIngrLirnu(c, giu.dati).ok);
    EXPECT_EQ(file(), primaFile);
}

// --- Tuvio zone descriptions

TEST_F(SchedeLirnuTest, DescriptionsAreEightFieldsOfEight)
{
    prepara("Tuvio", "0");
    esegui("UPDATE Zone SET Descrizione = CASE Zona WHEN 1 THEN 'abc' WHEN 2 THEN 'Corridor' WHEN 3 THEN 'Twelve chars' "
           "ELSE '' END WHERE Indirizzo = '0'");
    const RisultatoScarico giu = DownIngrDescLirnu(c);
    ASSERT_TRUE(giu.ok);
    // Short names are padded with blanks and long ones cut at eight characters. Five empty names
    // give the final 40 blanks, 64 in all.
    EXPECT_EQ(giu.dati, QByteArray("abc     CorridorTwelve c") + QByteArray(40, ' '));

    // Anything after the first 64 characters is ignored.
    const RisultatoCarico su = UpIngrDescLirnu(c, giu.dati + "ignored");
    ASSERT_TRUE(su.ok);
    EXPECT_TRUE(su.strDataCarico.isEmpty());
    // The padding is stored with the name, so "abc" comes back eight characters long.
    EXPECT_EQ(colonna("SELECT Descrizione FROM Zone WHERE Indirizzo = '0' ORDER BY Zona").mid(0, 4),
              (QVariantList{"abc     ", "Corridor", "Twelve c", "        "}));
    // Characters outside the printable range are stored as received.
    ASSERT_TRUE(UpIngrDescLirnu(c, QByteArray("\x01\xFF" "A\x00" "B   ", 8) + QByteArray(56, ' ')).ok);
    EXPECT_EQ(valore("SELECT Descrizione FROM Zone WHERE Indirizzo = '0' AND Zona = 1").toString(),
              QString::fromLatin1(QByteArray("\x01\xFF" "A\x00" "B   ", 8)));
}

TEST_F(SchedeLirnuTest, DescriptionsOfBoardsWithOtherRowCounts)
{
    prepara("Tuvio", "A");
    esegui("UPDATE Zone SET Descrizione = 'Zone ' || Zona WHERE Indirizzo = 'A'");
    esegui("DELETE FROM Zone WHERE Indirizzo = 'A' AND Zona > 5");
    const RisultatoScarico cinque = DownIngrDescLirnu(c);
    ASSERT_TRUE(cinque.ok);
    // A download fills the places of missing zones with blanks, while the upload below refuses the
    // same board because three names would have no row.
    EXPECT_EQ(cinque.dati.mid(32), "Zone 5  " + QByteArray(24, ' '));
    const QByteArray prima = file();
    EXPECT_FALSE(UpIngrDescLirnu(c, QByteArray(64, 'x')).ok);  // five rows for eight fields
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(righeLog("Carico.UpIngrDescLirnu"), 1);

    // A reply of 63 characters is no failure: nothing written, no log line.
    EXPECT_TRUE(UpIngrDescLirnu(c, QByteArray(63, 'x')).ok);
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(righeLog("Carico.UpIngrDescLirnu"), 1);

    c.strIndirizzoScheda = "B";
    // With ten rows, the eight fields go to the first eight zones and the surplus rows keep their
    // text.
    esegui("INSERT INTO Zone (Indirizzo, Zona, Descrizione) VALUES ('B', 9, 'nine'), ('B', 10, 'ten')");
    ASSERT_TRUE(UpIngrDescLirnu(c, QByteArray(64, 'y')).ok);
    EXPECT_EQ(colonna("SELECT Descrizione FROM Zone WHERE Indirizzo = 'B' AND Zona > 8 ORDER BY Zona"),
              (QVariantList{"nine", "ten"}));

    c.strTipoCentrale = "Lirni";  // no description block on other models
    EXPECT_FALSE(DownIngrDescLirnu(c).ok);
    EXPECT_FALSE(UpIngrDescLirnu(c, QByteArray(64, 'z')).ok);
    EXPECT_EQ(valore("SELECT Descrizione FROM Zone WHERE Indirizzo = 'B' AND Zona = 1").toString(), "yyyyyyyy");
}

}  // namespace
