// The command table and the builders: the text each posting leaves for the frame layer.
#include "codecs/structure/CodecFrame.h"
#include "common/LogErrore.h"
#include "families/Famiglia.h"
#include "link/Comandi.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Posts commands through the table and the builder functions, then reads back what they leave in
// the shared frame state: the text to send, the code in flight and the held frame. That state is
// global, so the fixture resets it around each test and keeps its own installation, whose family,
// model and code steer the builders. Refusals are checked by planting marker values first and
// finding them unchanged afterwards. The last tests need no fixture: they check the plain
// conversions for the check character, packed BCD and passwords.
QByteArray B(std::initializer_list<int> bytes)
{
    QByteArray out;
    // Values above 127, such as 132, may turn negative where char is signed; the byte is the same,
    // which is why the tests read codes back through quint8.
    for (int b : bytes) out += char(b);
    return out;
}

class Builders : public testsupport::FolderTest {
protected:
    void SetUp() override
    {
        Sessione_Scrittura().reset();
        Trama().reset();
        impianto = ImpiantoScelto();
        // With no source set, the Pasq time-out is read from the installation's database, so a
        // source left by another test would change the result.
        Sorgente_TimeOutPasq() = nullptr;
    }
    void TearDown() override
    {
        Sorgente_TimeOutPasq() = nullptr;
        Sessione_Scrittura().reset();
        Trama().reset();
        impianto = ImpiantoScelto();
    }
    // Posts a name as the engine does: by the download table, else the upload table.
    bool posta(const char* nome, QByteArray dati = {}, const QByteArray& p1 = {}, const QByteArray& p2 = {})
    {
        // The payload is this helper's own copy, so a change a builder makes to it is lost here.
        // Tests that look at the payload afterwards call the builder directly.
        if (const VoceComando* v = Cerca_ComandoScarico(QString::fromLatin1(nome))) return Prepara_Comando(impianto, *v, dati, p1, p2);
        if (const VoceComando* v = Cerca_ComandoCarico(QString::fromLatin1(nome))) return Prepara_Comando(impianto, *v, dati, p1, p2);
        return false;
    }
    QByteArray& testo() { return Trama().strComandoTx; }
    ImpiantoScelto impianto;  // the installation in session the commands are built for
    // Holds the one-byte code of the last download posted; uploads leave it alone, so a marker
    // planted here shows which kind ran.
    QByteArray& inVolo() { return Trama().strCodiceInCorso; }
};

TEST_F(Builders, TableHoldsEveryNameOnceWithItsKind)
{
    int n = 0;
    const VoceComando* voci = Voci_Comandi(&n);
    ASSERT_EQ(n, 105);
    QSet<QString> scarico, carico;
    for (int i = 0; i < n; ++i) {
        const QString nome = QString::fromLatin1(voci[i].nome);
        if (voci[i].tipo == TipoComando::Carico) {
            EXPECT_TRUE(nome.startsWith("UP_")) << voci[i].nome;
            EXPECT_FALSE(voci[i].conDati) << voci[i].nome;
            carico.insert(nome);
        } else {
            EXPECT_TRUE(nome.startsWith("DN_") || nome.startsWith("C_")) << voci[i].nome;
            EXPECT_FALSE(voci[i].svuotaTramaTx) << voci[i].nome;
            scarico.insert(nome);
        }
    }
    // A set drops repeats, so 55 + 50 = 105, the table's full count, proves that no name occurs
    // twice within a kind.
    EXPECT_EQ(scarico.size(), 55);
    EXPECT_EQ(carico.size(), 50);
    // Exact, case-sensitive names; each table knows only its own kind.
    EXPECT_EQ(Cerca_ComandoScarico("dn_zoneglo"), nullptr);
    EXPECT_EQ(Cerca_ComandoScarico("UP_ZONE"), nullptr);
    EXPECT_EQ(Cerca_ComandoCarico("DN_ZONE"), nullptr);
    EXPECT_EQ(Cerca_ComandoScarico("DN_ZONEGLO "), nullptr);
}

// The code values that name two commands send the same byte whatever the name.
TEST_F(Builders, SharedCodesAndTheirNames)
{
    const struct { const char* a; const char* b; int code; } pairs[] = {
        {"UP_ZONE", "UP_PO_GIORNO_CORRENTE", 36}, {"UP_ST_IMPIANTO", "UP_PO_ORARI_COMANDI", 38},
        {"DN_KEST", "UP_TEMPICICLI", 64},         {"C_ATT_TOTALE", "DN_NODO_IO", 80},
        {"C_ATT_S2", "DN_USCITEDORVO", 82},       {"C_TEST_USCITE", "DN_SETTORI_01_12", 84},
        {"C_TEST_INGRESSI", "DN_SETTORI_13_24", 85}, {"C_BATTERIA", "DN_TEMPICICLI", 86},
        {"C_INC_ZONA", "DN_GRUPPO_32", 88},       {"C_ESC_ZONA", "DN_GRUPPO_64", 89},
    };
    for (const auto& p : pairs) {
        for (const char* nome : {p.a, p.b}) {
            impianto.intFamiglia = famDorvo;
            QByteArray dati("xxxxxxxx");
            // The parameter is there for entries that need one with this family, such as
            // DN_NODO_IO's upload counterpart; without it they would post nothing and there would
            // be no first byte to read.
            ASSERT_TRUE(posta(nome, dati, B({1}))) << nome;
            EXPECT_EQ(quint8(testo().at(0)), p.code) << nome;
        }
    }
}

TEST_F(Builders, ComposeCodeParametersAndPayload)
{
    // The expected text is the code, then the first and second parameters, then the payload, each
    // present only if the entry takes it for this family and model. DN_NODO_PARZ_S with 2, 3 and
    // "d" gives 94, 2, 3, 'd', while C_BATTERIA drops its payload and leaves 86 alone.
    struct Caso {
        const char* nome;
        int famiglia;
        const char* modello;
        QByteArray p1, p2, dati;
        QByteArray atteso;
        int inVolo;  // -1: left as it was
    };
    // The same entry can differ by installation: UP_CHIAVI sends its parameter for the Tuvio model
    // but not for Lirne, both of family famLirnu. UP_CODICI for famPask is still posted with an
    // empty parameter, as the bare code 37, unlike the entries that are refused without theirs.
    const Caso casi[] = {
        {"DN_ZONEGLO", famDorvo, "", B({35}), {}, "ab", B({97, 35, 'a', 'b'}), 97},
        {"UP_CODICI", famPask, "", B({9}), {}, {}, B({37, 9}), -1},
        {"UP_CODICI", famPasq, "", B({9}), {}, {}, B({37, 9}), -1},
        {"UP_CODICI", famKest, "", B({9}), {}, {}, B({37}), -1},
        {"UP_CODICI", famDorvo, "", B({9}), {}, {}, B({37}), -1},
        {"UP_CODICI", famLirnu, "", B({9}), {}, {}, B({37}), -1},
        {"UP_CHIAVI", famLirnu, "Tuvio", B({4}), {}, {}, B({33, 4}), -1},
        {"UP_CHIAVI", famLirnu, "Lirne", B({4}), {}, {}, B({33}), -1},
        {"UP_CODICI_CESA", famLirnu, "Tuvio", B({4}), {}, {}, B({118, 4}), -1},
        {"C_BATTERIA", famKest, "", {}, {}, "whatever", B({86}), 86},
        {"DN_TEST_BATTERY", famDorvo, "", B({1}), {}, "x", B({132}), 132},
        {"UP_NODO_IO", famDorvo, "", B({0}), {}, {}, B({49, 0}), -1},
        {"UP_MODEM", famDorvo, "", B({5}), {}, {}, B({34}), -1},
        {"UP_MODEM", famPask, "", B({5}), {}, {}, B({34, 5}), -1},
        {"DN_CLOCK", famLirnu, "", B({5}), {}, "abc", B({136, 'a', 'b', 'c'}), 136},
        {"UP_TASTIERA", famPask, "", {}, B({120}), {}, B({59, 120}), -1},
        {"DN_NODO_INSE", famDorvo, "", {}, {}, "d", B({91, 'd'}), 91},
        {"UP_CODICI", famPask, "", {}, {}, {}, B({37}), -1},
        {"UP_DEV_NAME", famPask, "", B({2}), B({3}), {}, B({150, 2, 3}), -1},
        {"DN_NODO_PARZ_S", famDorvo, "", B({2}), B({3}), "d", B({94, 2, 3, 'd'}), 94},
        {"UP_TASTIERA", famDorvo, "", B({2}), B({3}), {}, B({59, 2, 3}), -1},
        {"UP_PO_WEEK", famKest, "Tuvio", B({7}), {}, {}, B({144}), -1},
        {"UP_PO_WEEK", famPask, "", B({7}), {}, {}, B({144, 7}), -1},
        {"DN_PO_JOB", famPask, "", B({7}), {}, "j", B({147, 7, 'j'}), 147},
        {"C_CALLBACK_PSW", famKest, "", B({7}), {}, "0102", B({73, '0', '1', '0', '2'}), 73},
        {"DN_NUM_TELLIRNU", famLirnu, "", B({1}), {}, "n", B({125, 1, 'n'}), 125},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Trama().reset();
        // A planted 200 tells "left as it was" apart from both "emptied" and "set to the command's
        // code".
        inVolo() = B({200});
        impianto.intFamiglia = c.famiglia;
        impianto.strTipoCentrale = QString::fromLatin1(c.modello);
        ASSERT_TRUE(posta(c.nome, c.dati, c.p1, c.p2));
        EXPECT_EQ(testo(), c.atteso);
        EXPECT_EQ(inVolo(), c.inVolo < 0 ? B({200}) : B({c.inVolo}));
    }
}

TEST_F(Builders, EveryDownloadSetsItsCodeInFlightAndNoUploadDoes)
{
    int n = 0;
    const VoceComando* voci = Voci_Comandi(&n);
    for (int i = 0; i < n; ++i) {
        Trama().reset();
        inVolo() = "z";
        QByteArray dati("12345678");
        // Both parameters and an eight-byte payload are supplied so that no entry is refused for
        // lack of input; entries that do not take them ignore them.
        ASSERT_TRUE(Prepara_Comando(impianto, voci[i], dati, B({1}), B({2}))) << voci[i].nome;
        EXPECT_EQ(quint8(testo().at(0)), voci[i].codice) << voci[i].nome;
        if (voci[i].tipo == TipoComando::Carico)
            EXPECT_EQ(inVolo(), "z") << voci[i].nome;
        else
            EXPECT_EQ(inVolo(), QByteArray(1, char(voci[i].codice))) << voci[i].nome;
    }
}

TEST_F(Builders, HeldFrameEmptiedOnlyWhereTheTableSays)
{
    Trama().strTramaTx = "held";
    ASSERT_TRUE(Prepara_UP_ZONE(impianto));
    EXPECT_EQ(Trama().strTramaTx, "held");
    ASSERT_TRUE(Prepara_UP_KEST(impianto));
    EXPECT_EQ(Trama().strTramaTx, "held");
    ASSERT_TRUE(Prepara_UP_CONFIG(impianto));
    EXPECT_TRUE(Trama().strTramaTx.isEmpty());
    // Planted again because UP_CONFIG has just emptied it; otherwise the next check would pass
    // even if UP_CLOCK did nothing.
    Trama().strTramaTx = "held";
    ASSERT_TRUE(Prepara_UP_CLOCK(impianto));
    EXPECT_TRUE(Trama().strTramaTx.isEmpty());
}

// A parameter the entry takes for the installation, left out: nothing is posted, the log says which command.
TEST_F(Builders, ACommandIsNotPostedWithoutItsParameter)
{
    Apri_LogErrore();
    const struct { const char* nome; int famiglia; const char* modello; QByteArray p1, p2; } casi[] = {
        {"DN_ZONEGLO", famDorvo, "", {}, {}},
        {"UP_NODO_IO", famDorvo, "", {}, {}},
        {"UP_TASTIERA", famDorvo, "", {}, {}},
        {"UP_MODEM", famPask, "", {}, {}},
        {"UP_CHIAVI", famLirnu, "Tuvio", {}, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        impianto.intFamiglia = c.famiglia;
        impianto.strTipoCentrale = QString::fromLatin1(c.modello);
        // All three fields get markers, since a refusal must come before any of them is touched,
        // including the held frame that some uploads empty.
        testo() = "pending";
        inVolo() = "z";
        Trama().strTramaTx = "held";
        EXPECT_FALSE(posta(c.nome, "d", c.p1, c.p2));
        EXPECT_EQ(testo(), "pending");
        EXPECT_EQ(inVolo(), "z");
        EXPECT_EQ(Trama().strTramaTx, "held");
        QFile log(StatoLogErrore().strFileLog);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The log is not cleared between cases, but the names differ, so a match cannot come from
        // an earlier refusal.
        EXPECT_TRUE(log.readAll().contains(QByteArray(c.nome) + " takes")) << c.nome;
    }
}

TEST_F(Builders, UnknownNamePostsNothing)
{
    testo() = "pending";
    EXPECT_FALSE(posta("DN_NIENTE", "x"));
    EXPECT_EQ(testo(), "pending");
}

TEST_F(Builders, EndCallReplacesAPendingCommand)
{
    QByteArray dati("abc");
    ASSERT_TRUE(Prepara_DN_CLOCK(impianto, dati));
    // The clock command had put 136 in both fields; ending the call must overwrite the text and
    // the code in flight alike with 127, dropping the payload too.
    Prepara_FineChiamata();
    EXPECT_EQ(testo(), B({127}));
    EXPECT_EQ(inVolo(), B({127}));
}

TEST_F(Builders, PasqOutputBlockTakesTheTimeOutCodeAsByteEight)
{
    impianto.intFamiglia = famPasq;
    // The source supplies decimal text, not a byte: "30" becomes the value 30, which is \x1e in
    // the payload expected below, at index 7 in place of 'H'.
    Sorgente_TimeOutPasq() = [](const QString&) { return std::optional<QString>(QStringLiteral("30")); };
    QByteArray dati("ABCDEFGHIJ");
    ASSERT_TRUE(Prepara_DN_USCITEDORVO(impianto, dati, B({4})));
    EXPECT_EQ(dati, QByteArray("ABCDEFG\x1eIJ"));  // the caller's payload keeps it
    EXPECT_EQ(testo(), B({82, 4}) + dati);

    // Other families send the payload as it is.
    impianto.intFamiglia = famPask;
    QByteArray altro("ABCDEFGHIJ");
    ASSERT_TRUE(Prepara_DN_USCITEDORVO(impianto, altro, B({4})));
    EXPECT_EQ(altro, "ABCDEFGHIJ");
}

TEST_F(Builders, PasqOutputBlockRefusedWithoutAUsableTimeOut)
{
    impianto.intFamiglia = famPasq;
    // Not a number, one above a byte, one below it, and empty text: each is refused before the
    // payload or the pending text changes.
    for (const char* valore : {"x", "256", "-1", ""}) {
        Sorgente_TimeOutPasq() = [valore](const QString&) { return std::optional<QString>(QString::fromLatin1(valore)); };
        QByteArray dati("ABCDEFGHIJ");
        testo() = "before";
        EXPECT_FALSE(Prepara_DN_USCITEDORVO(impianto, dati, B({4}))) << valore;
        EXPECT_EQ(testo(), "before");
        EXPECT_EQ(dati, "ABCDEFGHIJ");
    }
    Sorgente_TimeOutPasq() = [](const QString&) { return std::optional<QString>(QStringLiteral("3")); };
    // Seven bytes have no index 7 to hold the code. The time-out "3" is usable, so the refusal
    // comes from the length.
    QByteArray corto("ABCDEFG");
    EXPECT_FALSE(Prepara_DN_USCITEDORVO(impianto, corto, B({4})));
}

TEST_F(Builders, PasqTimeOutReadFromTheInstallationWhenTheTimesWindowIsClosed)
{
    impianto.intFamiglia = famPasq;
    impianto.strCodiceImp = "00001234";
    {
        // The inner block ends the database object's life before the builder reads the same file.
        platform::db::Database db(Percorso_Impianto("00001234"), platform::db::OpenMode::CreateIfMissing);
        db.execute("CREATE TABLE Centrale (Id INTEGER PRIMARY KEY, TimeOut TEXT)");
        db.execute("INSERT INTO Centrale (TimeOut) VALUES (?)", {QStringLiteral("2")});
    }
    QByteArray dati("ABCDEFGHIJ");
    ASSERT_TRUE(Prepara_DN_USCITEDORVO(impianto, dati, B({4})));
    EXPECT_EQ(dati.at(7), char(2));
    // No database for the installation: refused.
    impianto.strCodiceImp = "00009999";
    // No file was created for this code, so there is no time-out to be had, and the block is
    // refused rather than sent with its original byte.
    QByteArray altro("ABCDEFGHIJ");
    EXPECT_FALSE(Prepara_DN_USCITEDORVO(impianto, altro, B({4})));
}

TEST(Codici, CheckCharacter)
{
    EXPECT_EQ(Carattere_Controllo(""), '0');
    // The expected values fit a byte sum masked with 0x4F and then or-ed with 0x30: 97 + 98 + 99 =
    // 294 = 0x126, which leaves 0x06 and gives 0x36, '6'. Empty data gives 0x30, '0'.
    EXPECT_EQ(Carattere_Controllo("abc"), '6');
    EXPECT_EQ(Carattere_Controllo(B({127})), char(127));
    // Never a control character, whatever the data.
    for (int s = 0; s < 1024; ++s) {
        // One byte plus up to three bytes of 255 takes the byte sum from 0 to 1020, well past one
        // byte, so carries are covered too. For s = 515 the data is 3, 255, 255.
        const char c = Carattere_Controllo(QByteArray(1, char(s & 0xFF)) + QByteArray(s >> 8, char(255)));
        EXPECT_TRUE((quint8(c) >= 48 && quint8(c) <= 63) || (quint8(c) >= 112 && quint8(c) <= 127)) << s;
    }
}

TEST(Codici, PackedBcd)
{
    // 42 becomes 0x42, which is 66. Two digits are the limit, so from 100 on the answer is the
    // marker 255.
    const int dec[][2] = {{0, 0}, {7, 7}, {9, 9}, {10, 16}, {42, 66}, {99, 153}, {100, 255}, {250, 255}};
    for (const auto& v : dec) EXPECT_EQ(DecToBcd(v[0]), v[1]) << v[0];
    // Only a result above 99 gives 255, not a low digit above 9: 154 is 0x9A, 90 + 10 = 100, so
    // 255, while 60 is 0x3C, 30 + 12 = 42, and is accepted.
    const int bcd[][2] = {{153, 99}, {154, 255}, {16, 10}, {60, 42}, {0, 0}};
    for (const auto& v : bcd) EXPECT_EQ(BcdToDec(v[0]), v[1]) << v[0];
}

TEST(Codici, PasswordEncoders)
{
    // Each digit becomes two characters, a '0' and itself, and missing digits are filled with "00"
    // on the right. The width is a minimum number of digits, so seven digits at width 6 give 14
    // characters.
    EXPECT_EQ(Codifica_Cifre("1234", 6).value(), "010203040000");
    EXPECT_EQ(Codifica_Cifre("", 6).value(), QByteArray(12, '0'));
    EXPECT_EQ(Codifica_Cifre("", 8).value(), QByteArray(16, '0'));
    EXPECT_EQ(Codifica_Cifre("1234567", 6).value(), "01020304050607");  // nothing is cut
    EXPECT_FALSE(Codifica_Cifre("12a4", 6).has_value());
    EXPECT_FALSE(Codifica_Cifre("12 4", 6).has_value());

    // Fourteen characters pack into seven bytes, two to a byte, with the pair "FF" kept as 0xFF.
    EXPECT_EQ(Impacca_Cifre("1234FF00001234").value(), B({0x12, 0x34, 0xFF, 0x00, 0x00, 0x12, 0x34}));
    EXPECT_EQ(Impacca_Cifre("98765400000001").value(), B({0x98, 0x76, 0x54, 0, 0, 0, 1}));
    // In turn: a letter other than F, an F paired with a digit, one character too few, one too
    // many, and lower-case "ff".
    for (const char* bad : {"1234FE00001234", "1234FF0000F234", "1234FF0000123", "1234FF000012345", "1234ff00001234"})
        EXPECT_FALSE(Impacca_Cifre(QString::fromLatin1(bad)).has_value()) << bad;
}

}  // namespace
