// Kest: the whole-panel block and the status reply.

#include "support/CodecTest.h"

#include "codecs/StatoCodec.h"
#include "families/kest/codecs/CentraleKest.h"
#include "families/kest/codecs/StatoKest.h"
#include "registry/Selezione.h"

using namespace codectest;

namespace {

// The block of the worked example: inserters 1 2 0 3, buzzer 2, delay 30, the ten outputs, zone types,
// flag bytes 96, 208, 65 and seven clear, AND pairs 18 and 0, alarm time 56, masking 1.
const QByteArray kBlocco = "01" "02" "00" "03"                       // inserters
                           "02" "1>"                                  // buzzer, delay
                           "01" "02" "25" "03" "00" "05" "01" "00" "02" "00"  // outputs SI .. RELEB
                           "01" "01" "02" "00" "00" "00" "00" "00" "00" "08"  // zone types
                           "60" "=0" "41" "00" "00" "00" "00" "00" "00" "00"  // zone flags
                           "12" "00" "38" "01";                       // AND pairs, alarm time, masking

class CentraleKestTest : public CodecTest {
protected:
    ContestoCodec c;
    void SetUp() override
    {
        CodecTest::SetUp();
        c = impianto("Kest");
    }
    void esempio()
    {
        const int ins[] = {1, 2, 0, 3};
        const QVariantList chiavi = colonna("SELECT IdRiga FROM Inseritori ORDER BY IdRiga");
        for (int i = 0; i < 4; ++i) esegui("UPDATE Inseritori SET Tipo = ? WHERE IdRiga = ?", {ins[i], chiavi[i]});
        esegui("UPDATE Centrale SET Buzzer = 2, Ritardo = 30, AND1 = 18, AND2 = 0, TempoDiAlla = 56, Masking = 1");
        const QStringList sigle{"SI", "SE", "RELE", "TC1", "TC2", "TCS", "US1", "US2", "RELEA", "RELEB"};
        const int prog[] = {1, 2, 37, 3, 0, 5, 1, 0, 2, 0};
        for (int i = 0; i < sigle.size(); ++i) esegui("UPDATE Uscite SET Prog = ? WHERE Sigla = ?", {prog[i], sigle[i]});
        const int tipi[] = {1, 1, 2, 0, 0, 0, 0, 0, 0, 8};
        for (int z = 1; z <= 10; ++z) esegui("UPDATE Zone SET TipoIngresso = ? WHERE Zona = ?", {tipi[z - 1], z});
        esegui("UPDATE Zone SET Incluso = 1, Gong = 1 WHERE Zona = 1");
        esegui("UPDATE Zone SET Settore = 1, Incluso = 1, NC_NO = 1 WHERE Zona = 2");
        esegui("UPDATE Zone SET Incluso = 1, TempEscluso = 1 WHERE Zona = 3");
    }
    QString flag(int zona) const
    {
        return valore("SELECT Settore || Incluso || Gong || NC_NO || LuceCortesia || InAllarme || TempEscluso || StEscluso "
                      "FROM Zone WHERE Zona = ?",
                      {zona})
            .toString();
    }
};

TEST_F(CentraleKestTest, TheWorkedExample)
{
    ASSERT_EQ(kBlocco.size(), 80);
    esempio();
    const RisultatoScarico giu = DownCentrale(c);
    ASSERT_TRUE(giu.ok) << giu.errore.toStdString();
    EXPECT_EQ(giu.dati, kBlocco);
}

TEST_F(CentraleKestTest, UploadingTheBlockWritesTheSameValues)
{
    esempio();
    const QStringList prima = righe({"Inseritori", "Centrale", "Uscite"});
    esegui("UPDATE Zone SET InAllarme = 1 WHERE Zona = 5");  // a state the block does not write back
    const RisultatoCarico su = UpCentrale(c, kBlocco);
    ASSERT_TRUE(su.ok) << su.errore.toStdString();
    EXPECT_EQ(su.strDataCarico, timbro("UpCentrale"));
    EXPECT_EQ(righe({"Inseritori", "Centrale", "Uscite"}), prima);
    EXPECT_EQ(flag(1), "01100001");
    EXPECT_EQ(flag(2), "11010001");
    EXPECT_EQ(flag(3), "01000011");
    EXPECT_EQ(flag(5), "00000100");
    EXPECT_EQ(colonna("SELECT TipoIngresso FROM Zone ORDER BY Zona"), (QVariantList{1, 1, 2, 0, 0, 0, 0, 0, 0, 8}));
}

TEST_F(CentraleKestTest, FieldsAtTheirLimits)
{
    esegui("UPDATE Centrale SET Ritardo = 200");
    EXPECT_EQ(DownCentrale(c).dati.mid(10, 2), "<8");
    esegui("UPDATE Centrale SET Ritardo = 255, TempoDiAlla = 0");
    EXPECT_EQ(DownCentrale(c).dati.mid(10, 2), "??");
    EXPECT_EQ(DownCentrale(c).dati.mid(76, 2), "00");
    esegui("UPDATE Zone SET Settore = 1, Incluso = -1, Gong = 1, NC_NO = 1, LuceCortesia = 1, InAllarme = 1, TempEscluso = 1 "
           "WHERE Zona = 10");
    EXPECT_EQ(DownCentrale(c).dati.mid(70, 2), "?;");  // 251: bit 2 is never sent

    QByteArray r = DownCentrale(c).dati;
    r.replace(52, 2, "01");   // zone 1: only bit 0
    r.replace(70, 2, "??");   // zone 10: every bit
    r.replace(8, 2, "92");    // only the second character of a decimal pair is read
    r.replace(78, 2, "07");
    r.replace(33, 1, ":");    // zone 1 type: the low four bits of the character
    esegui("UPDATE Zone SET InAllarme = 0 WHERE Zona = 10");
    ASSERT_TRUE(UpCentrale(c, r).ok);
    EXPECT_EQ(flag(1), "00000011");
    EXPECT_EQ(flag(10), "11111011");
    EXPECT_EQ(valore("SELECT Buzzer || '/' || Masking FROM Centrale").toString(), "2/1");
    EXPECT_EQ(valore("SELECT TipoIngresso FROM Zone WHERE Zona = 1").toInt(), 10);
}

TEST_F(CentraleKestTest, OutputsAreFoundByTheirWord)
{
    esempio();
    // The outputs stored in another order, with a status-only row among them.
    esegui("UPDATE Uscite SET Sigla = CASE Sigla WHEN 'SI' THEN 'RELEB' WHEN 'RELEB' THEN 'SI' ELSE Sigla END, "
           "Prog = CASE Sigla WHEN 'SI' THEN 0 WHEN 'RELEB' THEN 1 ELSE Prog END");
    esegui("UPDATE Uscite SET Prog = 9 WHERE Sigla = 'GUASTO'");
    EXPECT_EQ(DownCentrale(c).dati, kBlocco);
    QByteArray r = kBlocco;
    r.replace(12, 2, "03");
    ASSERT_TRUE(UpCentrale(c, r).ok);
    EXPECT_EQ(valore("SELECT Prog FROM Uscite WHERE Sigla = 'SI'").toInt(), 3);
    EXPECT_EQ(valore("SELECT Prog FROM Uscite WHERE Sigla = 'GUASTO'").toInt(), 9);
}

TEST_F(CentraleKestTest, BuildsThatWouldShiftTheBlockAreRefused)
{
    struct Caso {
        const char* nome;
        const char* guasto;
        const char* rimedio;
    } casi[] = {
        {"three inserters", "DELETE FROM Inseritori WHERE IdRiga = (SELECT max(IdRiga) FROM Inseritori)",
         "INSERT INTO Inseritori (Tipo) VALUES (6)"},
        {"eleven zones", "INSERT INTO Zone (Zona, TipoIngresso, Settore) VALUES (11, 0, 0)", "DELETE FROM Zone WHERE Zona = 11"},
        {"no RELEA output", "UPDATE Uscite SET Sigla = 'X' WHERE Sigla = 'RELEA'", "UPDATE Uscite SET Sigla = 'RELEA' WHERE Sigla = 'X'"},
        {"three digits", "UPDATE Inseritori SET Tipo = 100", "UPDATE Inseritori SET Tipo = 6"},
        {"negative", "UPDATE Uscite SET Prog = -1 WHERE Sigla = 'TC1'", "UPDATE Uscite SET Prog = 0"},
        {"nibble above 255", "UPDATE Centrale SET AND2 = 256", "UPDATE Centrale SET AND2 = 0"},
        {"sector 3", "UPDATE Zone SET Settore = 2 WHERE Zona = 4", "UPDATE Zone SET Settore = 0"},
        {"empty flag", "UPDATE Zone SET Gong = NULL WHERE Zona = 4", "UPDATE Zone SET Gong = 0"},
    };
    ASSERT_TRUE(DownCentrale(c).ok);
    for (const Caso& k : casi) {
        esegui(k.guasto);
        const RisultatoScarico r = DownCentrale(c);
        EXPECT_FALSE(r.ok) << k.nome;
        EXPECT_TRUE(r.dati.isEmpty()) << k.nome;
        esegui(k.rimedio);
        EXPECT_TRUE(DownCentrale(c).ok) << k.nome;
    }
    EXPECT_EQ(righeLog("Scarico.DownCentrale"), int(std::size(casi)));
}

TEST_F(CentraleKestTest, BadBlocksWriteNothing)
{
    esempio();
    const QByteArray prima = file(), primaRegistro = registro();
    auto con = [](int pos, const char* testo) {
        QByteArray r = kBlocco;
        r.replace(pos - 1, int(qstrlen(testo)), testo);
        return r;
    };
    const QByteArray casi[] = {
        con(10, ":"),     // the buzzer digit
        con(80, "A"),     // the masking digit
        con(14, " "),     // an output digit
        con(11, "@0"),    // the delay: not a nibble pair
        con(54, "/"),     // a zone flag
        kBlocco.left(79),
        kBlocco + "0",
        QByteArray(),
    };
    for (const QByteArray& r : casi) EXPECT_FALSE(UpCentrale(c, r).ok) << r.toStdString();
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(registro(), primaRegistro);
    EXPECT_EQ(righeLog("Carico.UpCentrale"), int(std::size(casi)));
}

TEST_F(CentraleKestTest, InstallationMissingFromTheRegistry)
{
    const ContestoCodec altro = impianto("Kest", "00000077", false);
    const QByteArray prima = file("00000077");
    const RisultatoCarico su = UpCentrale(altro, kBlocco);
    ASSERT_TRUE(su.ok);
    EXPECT_TRUE(su.strDataCarico.isEmpty());
    EXPECT_NE(file("00000077"), prima);
    EXPECT_EQ(valore("SELECT TempoDiAlla FROM Centrale", {}, "00000077").toInt(), 56);
}

// --- status

class StatoKestTest : public CodecTest {
protected:
    ContestoCodec c;
    void SetUp() override
    {
        CodecTest::SetUp();
        c = impianto("Kest");
    }
    static QByteArray stato(std::initializer_list<std::pair<int, const char*>> coppie)
    {
        QByteArray r(98, '0');
        for (const auto& [pos, testo] : coppie) r.replace(pos - 1, int(qstrlen(testo)), testo);
        return r;
    }
    QString zona(int z) const
    {
        return valore("SELECT InAllarme || InManomiss || Aperto || TempEscluso || Incluso || StEscluso FROM Zone WHERE Zona = ?", {z})
            .toString();
    }
    // The outputs at work, in stored order.
    QString attive() const
    {
        QStringList s;
        for (const QVariant& v : colonna("SELECT Sigla FROM Uscite WHERE Stato = 1 ORDER BY IdRiga")) s << v.toString();
        return s.join(' ');
    }
};

TEST_F(StatoKestTest, ArmingState)
{
    struct Caso {
        const char* coppia;
        int stato;
        bool inserito;
    } casi[] = {{"02", 2, false}, {"03", 3, true}, {"15", 5, true}, {"00", 0, false}, {"0?", 15, true}};
    for (const Caso& k : casi) {
        const RisultatoStatoKest r = UpStImpianto(c, stato({{1, k.coppia}}));
        ASSERT_TRUE(r.ok) << k.coppia;
        EXPECT_EQ(r.booImpInserito, k.inserito) << k.coppia;
        EXPECT_EQ(valore("SELECT Stato FROM Centrale").toInt(), k.stato) << k.coppia;
        EXPECT_EQ(r.strDataCarico, timbro("UpStatoImp"));
    }
}

TEST_F(StatoKestTest, ZoneStates)
{
    ASSERT_TRUE(UpStImpianto(c, stato({{3, "03"}, {5, "01"}, {23, "80"}, {25, "08"}, {63, "40"}, {65, "01"}, {67, "00"},
                                        {21, "02"}, {41, "80"}, {81, "45"}}))
                    .ok);
    EXPECT_EQ(zona(1), "111011");   // alarm, tamper; open (pair 80); included
    EXPECT_EQ(zona(2), "100101");   // alarm; pair 08 is not open; temporarily excluded
    EXPECT_EQ(zona(3), "000000");
    EXPECT_EQ(zona(10), "011111");  // tamper; open; both exclusion bits
    // Flags are stored as 0 and 1.
    EXPECT_EQ(valore("SELECT max(InAllarme) + max(Aperto) + max(StEscluso) FROM Zone").toInt(), 3);
}

TEST_F(StatoKestTest, OutputsAndFaults)
{
    ASSERT_TRUE(UpStImpianto(c, stato({{83, "01"}, {85, "10"}, {87, "09"}, {93, "05"}, {95, "5:"}, {97, "8?"}})).ok);
    EXPECT_EQ(attive(), "SI RELE TC1 US1 RELEA TECNOL. PANICO");
    EXPECT_EQ(valore("SELECT ErrEeprom || ErrBus || ErrBatt || ErrFuse || ErrPower FROM Centrale").toString(), "11111");
    ASSERT_TRUE(UpStImpianto(c, stato({{97, "7?"}})).ok);
    EXPECT_EQ(valore("SELECT ErrEeprom || ErrBus || ErrBatt || ErrFuse || ErrPower FROM Centrale").toString(), "11110");
    EXPECT_EQ(attive(), "");
}

TEST_F(StatoKestTest, BadStatusWritesNothing)
{
    ASSERT_TRUE(UpStImpianto(c, stato({{1, "03"}, {3, "03"}})).ok);
    const QByteArray prima = file(), primaRegistro = registro();
    const QByteArray casi[] = {
        stato({{1, "05"}, {3, "01"}, {84, ":"}}),  // an output is not a digit: Centrale and Zone stay too
        stato({{2, "@"}}),                          // the arming state is not a nibble
        stato({}).left(97),
        stato({}) + "0",
        QByteArray(),
    };
    for (const QByteArray& r : casi) {
        const RisultatoStatoKest s = UpStImpianto(c, r);
        EXPECT_FALSE(s.ok);
        EXPECT_FALSE(s.booImpInserito);
    }
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(registro(), primaRegistro);
    EXPECT_EQ(righeLog("Carico.UpStImpianto"), int(std::size(casi)));

    c.strCodiceImp = "../00001234";
    EXPECT_FALSE(UpStImpianto(c, stato({})).ok);
    esegui("INSERT INTO Zone (Zona) VALUES (12)");  // the last zone has a number the status does not carry
    c.strCodiceImp = kCodice;
    EXPECT_FALSE(UpStImpianto(c, stato({})).ok);
}

TEST_F(StatoKestTest, AnotherInstallationsStatusStaysWithIt)
{
    impianto("Kest", "00000002");
    StatoCodec().booImpInserito = false;
    const QByteArray primaA = file();
    const QString timbroA = timbro("UpStatoImp");
    const RisultatoStatoKest r = UpStImpianto(stato({{1, "07"}}), "00000002", kCodice);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.booImpInserito);
    EXPECT_EQ(valore("SELECT Stato FROM Centrale", {}, "00000002").toInt(), 7);
    EXPECT_FALSE(timbro("UpStatoImp", "00000002").isEmpty());
    EXPECT_EQ(file(), primaA);
    EXPECT_EQ(timbro("UpStatoImp"), timbroA);
    EXPECT_FALSE(StatoCodec().booImpInserito);  // the selected installation's flag is its own

    ASSERT_TRUE(UpStImpianto(stato({{1, "04"}}), kCodice, kCodice).ok);
    EXPECT_TRUE(StatoCodec().booImpInserito);
    ASSERT_TRUE(UpStImpianto(stato({{1, "02"}}), kCodice, kCodice).ok);
    EXPECT_FALSE(StatoCodec().booImpInserito);
}

}  // namespace
