// Lirnu and Tuvio central-unit blocks: inserters, options byte, times and counters.

#include "support/CodecTest.h"

#include "families/lirnu/codecs/BuzzerLirnu.h"
#include "families/lirnu/codecs/InseritoriLirnu.h"
#include "families/lirnu/codecs/TempiLirnu.h"

using namespace codectest;

namespace {

// Holds the codec context for one installation at a time; the helpers write the settings that a
// download reads and read back what an upload stored.
class BlocchiCentraleLirnu : public CodecTest {
protected:
    ContestoCodec c;
    // The context is replaced as a whole, so the version note has to be set after that, or it
    // would be lost.
    void prepara(const char* modello, int versioneNota = 0)
    {
        c = impianto(modello);
        c.intVersioneNota = versioneNota;
    }
    void inseritori(const QVariantList& settori)
    {
        // The values go to the rows in IdRiga order, whatever the ids are. There must be at least
        // as many rows as values, because the list of ids is indexed without a check.
        const QVariantList chiavi = colonna("SELECT IdRiga FROM Inseritori ORDER BY IdRiga");
        for (int i = 0; i < settori.size(); ++i) esegui("UPDATE Inseritori SET Settori = ? WHERE IdRiga = ?", {settori[i], chiavi[i]});
    }
    QVariantList settoriInseritori() const { return colonna("SELECT Settori FROM Inseritori ORDER BY IdRiga"); }
};

// --- inserters

TEST_F(BlocchiCentraleLirnu, LirnuInsertersTwoToAByte)
{
    prepara("Lirne");
    inseritori({1, 2, 4, 7});
    const RisultatoScarico giu = DownInsLirnu(c);
    ASSERT_TRUE(giu.ok);
    // The first inserter of a pair takes the low half of the byte: 1 and 2 give 21, 4 and 7 give
    // 74.
    EXPECT_EQ(giu.dati, H("21 74"));
    // Each half keeps only its three sector bits, so FF stores 7 and 7. The third byte is past the
    // four inserters and is ignored.
    const RisultatoCarico su = UpInsLirnu(c, H("FF 00 33"));
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(settoriInseritori(), (QVariantList{7, 7, 0, 0}));
    EXPECT_EQ(su.strDataCarico, timbro("UpInse1"));
    ASSERT_TRUE(UpInsLirnu(c, giu.dati).ok);
    EXPECT_EQ(settoriInseritori(), (QVariantList{1, 2, 4, 7}));
}

TEST_F(BlocchiCentraleLirnu, LirnuInserterMasksAboveThreeSectorsAreRefused)
{
    prepara("Lirni");
    // 9 would fit in half a byte but sets a fourth bit; 16 would spill into the neighbour's half.
    // The bad value also sits second and last, so every inserter has to be checked, not just the
    // first.
    for (const QVariantList& settori : {QVariantList{9, 0, 0, 0}, QVariantList{16, 0, 0, 0}, QVariantList{0, 0, 0, -1},
                                        QVariantList{0, QVariant(), 0, 0}}) {
        inseritori(settori);
        EXPECT_FALSE(DownInsLirnu(c).ok);
    }
    EXPECT_EQ(righeLog("Scarico.DownInsLirnu"), 4);
}

TEST_F(BlocchiCentraleLirnu, LirnuAlwaysHasFourInserters)
{
    prepara("Lirna");
    inseritori({1, 2, 3, 4});
    esegui("INSERT INTO Inseritori (Settori) VALUES (5)");
    EXPECT_EQ(DownInsLirnu(c).dati, H("21 43"));
    // A fifth row is neither sent nor written, and does not stop the upload.
    ASSERT_TRUE(UpInsLirnu(c, H("12 34 56")).ok);
    EXPECT_EQ(settoriInseritori(), (QVariantList{2, 1, 4, 3, 5}));

    // The upload above left 2, 1, 4, 3, 5, so this removes two rows and leaves three, one short of
    // the four that both directions need.
    esegui("DELETE FROM Inseritori WHERE Settori >= 4");
    EXPECT_FALSE(DownInsLirnu(c).ok);
    // The whole database file is compared, so a partial write to any table would show.
    const QByteArray prima = file();
    EXPECT_FALSE(UpInsLirnu(c, H("12 34")).ok);
    EXPECT_FALSE(UpInsLirnu(c, H("12")).ok);
    EXPECT_EQ(file(), prima);
}

TEST_F(BlocchiCentraleLirnu, TuvioInsertersThreeAreasEach)
{
    prepara("Tuvio");
    // The three columns of a row are sent one after the other: row 2 gives 02, then 16 * 2 = 32 as
    // 20, then FF.
    esegui("UPDATE Inseritori SET Settori1 = IdRiga, Settori2 = 16 * IdRiga, Settori3 = 255");
    const RisultatoScarico giu = DownInsLirnu(c);
    ASSERT_TRUE(giu.ok);
    EXPECT_EQ(giu.dati, H("01 10 FF 02 20 FF 03 30 FF 04 40 FF"));
    const QStringList prima = righe({"Inseritori"});
    ASSERT_TRUE(UpInsLirnu(c, giu.dati).ok);
    EXPECT_EQ(righe({"Inseritori"}), prima);

    // Eleven bytes hold three complete inserters, yet none of them may be written: the length has
    // to be checked before the first update.
    const QByteArray primaFile = file(), primaRegistro = registro();
    EXPECT_FALSE(UpInsLirnu(c, giu.dati.left(11)).ok);  // the fourth inserter one byte short
    EXPECT_EQ(file(), primaFile);
    EXPECT_EQ(registro(), primaRegistro);

    esegui("UPDATE Inseritori SET Settori2 = NULL WHERE IdRiga = 3");
    EXPECT_FALSE(DownInsLirnu(c).ok);
    // Without rows Tuvio sends an empty block and succeeds, whereas the other models refuse when
    // they have fewer than four.
    esegui("DELETE FROM Inseritori");
    const RisultatoScarico vuota = DownInsLirnu(c);
    ASSERT_TRUE(vuota.ok);
    EXPECT_TRUE(vuota.dati.isEmpty());
}

// --- options byte

TEST_F(BlocchiCentraleLirnu, OptionByte)
{
    // On the Lirne layout Buzzer is bit 7, TipoChiave bit 6 and Masking bit 4, so all three give
    // D0; ProgOrario and Blocco are not sent. Tuvio packs seven options into bits 7 to 1, which
    // gives FE, with AbilBuzzer at 02, and adds a second byte of 00.
    struct Caso {
        const char* modello;
        const char* impostazioni;
        QByteArray dati;
    } casi[] = {
        {"Lirne", "Buzzer = 1, TipoChiave = 1, Masking = 1", H("D0")},
        {"Lirne", "Buzzer = -1, TipoChiave = 0, Masking = 0, ProgOrario = 1, Blocco = 1", H("80")},
        {"Lirni", "Buzzer = 0, TipoChiave = 0, Masking = 0", H("00")},
        {"Tuvio", "Buzzer = 1, TipoChiave = 1, ProgOrario = 1, Masking = 1, Esclusione = 1, Blocco = 1, AbilBuzzer = 1",
         H("FE 00")},
        {"Tuvio", "Buzzer = 0, TipoChiave = 0, ProgOrario = 0, Masking = 0, Esclusione = 0, Blocco = 0, AbilBuzzer = 1",
         H("02 00")},
    };
    for (const Caso& k : casi) {
        // Removes the previous model's database, so that each case starts from newly made
        // settings.
        QFile::remove(percorso());
        prepara(k.modello);
        esegui(QStringLiteral("UPDATE Centrale SET %1").arg(k.impostazioni));
        const RisultatoScarico giu = DownBuzzer(c);
        ASSERT_TRUE(giu.ok) << k.impostazioni;
        EXPECT_EQ(giu.dati, k.dati) << k.impostazioni;
        // Read back, the same options (a stored -1 comes back as 1).
        ASSERT_TRUE(UpBuzzer(c, giu.dati).ok);
        EXPECT_EQ(DownBuzzer(c).dati, k.dati);
    }
}

TEST_F(BlocchiCentraleLirnu, OptionRepliesByModel)
{
    prepara("Lirne");
    // The four options that this model does not carry are set to 1, 0, 1, 0, a pattern that would
    // show if the upload touched them.
    esegui("UPDATE Centrale SET ProgOrario = 1, Esclusione = 0, Blocco = 1, AbilBuzzer = 0");
    const RisultatoCarico su = UpBuzzer(c, H("FF"));
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(su.strDataCarico, timbro("UpCentrale"));
    // The first three digits come from the reply, the last four are the pattern set above.
    EXPECT_EQ(valore("SELECT Buzzer || TipoChiave || Masking || ProgOrario || Esclusione || Blocco || AbilBuzzer FROM Centrale")
                  .toString(),
              "1111010");
    // Only the model in the context changes; the database stays the same. Bit 0 and the second
    // byte carry no option, so 01 55 clears all seven.
    c.strTipoCentrale = "Tuvio";
    ASSERT_TRUE(UpBuzzer(c, H("01 55")).ok);
    EXPECT_EQ(valore("SELECT Buzzer || TipoChiave || Masking || ProgOrario || Esclusione || Blocco || AbilBuzzer FROM Centrale")
                  .toString(),
              "0000000");

    const QByteArray prima = file();
    EXPECT_FALSE(UpBuzzer(c, QByteArray()).ok);
    EXPECT_EQ(file(), prima);
    esegui("UPDATE Centrale SET TipoChiave = 2");  // would set the buzzer bit
    EXPECT_FALSE(DownBuzzer(c).ok);
    // Blocco matters here because the context is still Tuvio, which sends it.
    esegui("UPDATE Centrale SET TipoChiave = 0, Blocco = NULL");
    EXPECT_FALSE(DownBuzzer(c).ok);
}

// --- times and counters

class TempiLirnuTest : public BlocchiCentraleLirnu {
protected:
    // The entry time goes only to the lowest-numbered sector, and that alone decides the entry
    // time in the payloads expected below.
    void valori(int allarme, int entrata, int contatore, int timeOut)
    {
        esegui("UPDATE Centrale SET TempoAllarme = ?, ContAllarmi = ?, TimeOutRete = ?", {allarme, contatore, timeOut});
        esegui("UPDATE Settori SET Tempo_E = ? WHERE Num_Settore = (SELECT min(Num_Settore) FROM Settori)", {entrata});
    }
    QString centrale() const
    {
        return valore("SELECT TempoAllarme || '/' || ContAllarmi || '/' || TimeOutRete FROM Centrale").toString();
    }
};

TEST_F(TempiLirnuTest, PayloadsOfTheThreeVariants)
{
    // First byte: alarm time in the high half, entry time in the low half, in tens of seconds or
    // as a Tuvio code. Second byte: the counter. With version note 1, or on Tuvio, a third byte
    // holds the time-out in seconds. TimeOutRete 10 is 8 + 2: the 8 becomes bit 80 beside counter
    // 5, giving 85, and 2 * 60 = 120 gives 78. Likewise 16 becomes bit 40. On Tuvio a time-out of
    // 0 is sent as 01.
    struct Caso {
        const char* modello;
        int versioneNota, allarme, entrata, contatore, timeOut;
        QByteArray dati;
    } casi[] = {
        {"Lirne", 0, 3, 30, 5, 10, H("33 05")},
        {"Lirne", 1, 3, 30, 5, 10, H("33 85 78")},
        {"Lirni", 1, 15, 150, 15, 16 + 4, H("FF 4F F0")},
        {"Lirna", 0, 0, 15, 0, 0, H("02 00")},   // 15 s rounds to 20 s
        {"Lirna", 0, 0, 25, 0, 0, H("02 00")},   // and so does 25 s
        {"Lirna", 0, 0, 35, 0, 0, H("04 00")},
        {"Tuvio", 0, 0, 15, 0, 0, H("03 00 01")},
        {"Tuvio", 0, 1, 90, 2, 1, H("19 02 3C")},
        {"Tuvio", 0, 0, 25, 0, 26, H("00 00 78")},  // 25 s is no entry-time code; no option bits on Tuvio
    };
    for (const Caso& k : casi) {
        QFile::remove(percorso());
        prepara(k.modello, k.versioneNota);
        valori(k.allarme, k.entrata, k.contatore, k.timeOut);
        const RisultatoScarico giu = DownTempiContegLirnu(c);
        ASSERT_TRUE(giu.ok) << k.modello << " " << k.entrata << " " << giu.errore.toStdString();
        EXPECT_EQ(giu.dati, k.dati) << k.modello << " " << k.entrata;
    }
}

TEST_F(TempiLirnuTest, ValuesThatDoNotFitAreRefused)
{
    prepara("Lirne", 1);
    struct Caso {
        int allarme, entrata, contatore, timeOut;
    } casi[] = {
        {16, 0, 0, 0},   // alarm time above its nibble
        {0, 155, 0, 0},  // 155 s rounds to 16 tens and would carry into the alarm time
        {0, -10, 0, 0},
        {0, 0, 16, 0},   // counter above its nibble (would reach the option bits)
        {0, 0, 0, 6},    // 360 s does not fit a byte
        {0, 0, 0, -1},
    };
    for (const Caso& k : casi) {
        valori(k.allarme, k.entrata, k.contatore, k.timeOut);
        EXPECT_FALSE(DownTempiContegLirnu(c).ok) << k.allarme << " " << k.entrata << " " << k.contatore << " " << k.timeOut;
    }
    // One log line for each refused case.
    EXPECT_EQ(righeLog("Scarico.DownTempiContegLirnu"), int(std::size(casi)));
    // Values inside the limits still pass: 140 s is 14 tens, or 0E, and a time-out of 4 is 240 s,
    // or F0, the last whole minute that fits in a byte.
    valori(0, 140, 0, 4);
    EXPECT_EQ(DownTempiContegLirnu(c).dati, H("0E 00 F0"));
}

TEST_F(TempiLirnuTest, RepliesWriteTheSectorsOfTheModel)
{
    prepara("Tuvio");
    // A marker that neither reply below would store, so a sector that was not written still shows
    // 1.
    esegui("UPDATE Settori SET Tempo_E = 1");
    // 59 is alarm time 5 and code 9, or 90 s, which goes to all eight sectors. The final 01 reads
    // back as time-out 0, the reverse of the download.
    ASSERT_TRUE(UpTempiContegLirnu(c, H("59 07 01")).ok);
    EXPECT_EQ(colonna("SELECT Tempo_E FROM Settori ORDER BY Num_Settore"), (QVariantList{90, 90, 90, 90, 90, 90, 90, 90}));
    EXPECT_EQ(centrale(), "5/7/0");
    ASSERT_TRUE(UpTempiContegLirnu(c, H("0A F0 78")).ok);  // code 10 gives 0 s; options are not Tuvio's
    EXPECT_EQ(valore("SELECT max(Tempo_E) FROM Settori").toInt(), 0);
    EXPECT_EQ(centrale(), "0/0/2");

    QFile::remove(percorso());
    prepara("Lirni", 1);
    esegui("UPDATE Settori SET Tempo_E = 1");
    // 12 is alarm time 1 and 2 tens, so 20 s goes to the first three sectors and the others keep
    // the marker. C3 holds counter 3 and both option bits, 8 + 16; 3C is 60 s, one minute, so
    // TimeOutRete becomes 24 + 1 = 25.
    const RisultatoCarico su = UpTempiContegLirnu(c, H("12 C3 3C"));
    ASSERT_TRUE(su.ok);
    EXPECT_EQ(su.strDataCarico, timbro("UpTempCicl"));
    EXPECT_EQ(colonna("SELECT Tempo_E FROM Settori ORDER BY Num_Settore"), (QVariantList{20, 20, 20, 1, 1, 1, 1, 1}));
    EXPECT_EQ(centrale(), "1/3/25");

    // Without the version note TimeOutRete is left alone: it stays 25 although F0 would mean 4
    // minutes.
    c.intVersioneNota = 0;
    ASSERT_TRUE(UpTempiContegLirnu(c, H("12 C4 F0")).ok);  // byte 3 not read
    EXPECT_EQ(centrale(), "1/4/25");

    // The length needed depends on the version note: two bytes without it, three with it. A
    // shorter reply must leave the file as it was.
    const QByteArray prima = file();
    EXPECT_FALSE(UpTempiContegLirnu(c, H("12")).ok);
    c.intVersioneNota = 1;
    EXPECT_FALSE(UpTempiContegLirnu(c, H("12 C3")).ok);
    EXPECT_FALSE(UpTempiContegLirnu(c, QByteArray()).ok);
    EXPECT_EQ(file(), prima);
    esegui("DELETE FROM Settori WHERE Num_Settore >= 3");  // two rows for three sectors
    const QByteArray senzaSettori = file();
    EXPECT_FALSE(UpTempiContegLirnu(c, H("12 C3 3C")).ok);
    EXPECT_EQ(file(), senzaSettori);
    // Three short replies and one with a sector row missing.
    EXPECT_EQ(righeLog("Carico.UpTempiContegLirnu"), 4);
}

TEST_F(TempiLirnuTest, RoundTripKeepsEveryValue)
{
    for (const char* modello : {"Lirne", "Tuvio"}) {
        QFile::remove(percorso());
        prepara(modello, 1);
        // 28 is both option bits plus 4 minutes, so the trip covers every part of TimeOutRete.
        valori(9, 60, 9, 8 + 16 + 4);
        // The upload writes one entry time to several sectors, so they must already hold the same
        // value for the rows to come back unchanged.
        esegui("UPDATE Settori SET Tempo_E = 60");
        // Tuvio does not carry the option bits, so 28 would come back as 4 and the comparison
        // would fail.
        if (QString(modello) == "Tuvio") esegui("UPDATE Centrale SET TimeOutRete = 4");
        const QStringList prima = righe({"Settori", "Centrale"});
        ASSERT_TRUE(UpTempiContegLirnu(c, DownTempiContegLirnu(c).dati).ok) << modello;
        EXPECT_EQ(righe({"Settori", "Centrale"}), prima) << modello;
    }
}

}  // namespace
