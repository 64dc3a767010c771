// The wireless vocabulary: device codes, area and bit strings, code texts, the allowed input programs, the
// option and row texts of the images, the event words, the two list reads and the caption fitting.

#include "FixturePask.h"

#include "registry/Selezione.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "families/pask/VocabolarioPask.h"
#include "programming/Didascalie.h"

#include <cstring>

using namespace pasktest;

namespace {

// Adds nothing to FixturePask and gives these tests a suite name of their own. The plain functions
// are tested under CodiciPask with TEST, since one suite cannot mix TEST and TEST_F.
class VocabolarioPask : public FixturePask {};

// An input and an output number together give no code on the central unit, while the keypad row
// ignores both. Node numbers turn into places within the class: node 103 gives SirExt04, counting
// from 100, and node 161 gives TELC12, counting from 150. A combination outside the table gives an
// empty text.
TEST(CodiciPask, DeviceCodes)
{
    struct Caso { qint16 classe, tipo, nodo, ingresso, uscita; const char* codice; };
    const Caso casi[] = {
        {1, 1, 0, 0, 0, "UC"},        {1, 2, 0, 1, 0, "Z1-UC"},     {1, 1, 0, 2, 0, "Z2-UC"},     {1, 1, 0, 3, 0, ""},
        {1, 2, 0, 0, 1, "Sirena"},    {1, 1, 0, 0, 2, "Relè U1"},   {1, 1, 0, 0, 3, "Relè U2"},   {1, 1, 0, 0, 4, ""},
        {1, 1, 0, 1, 1, ""},          {1, 3, 0, 0, 0, ""},          {2, 1, 7, 0, 0, "IR07"},      {2, 1, 7, 1, 0, "IR07"},
        {2, 1, 7, 0, 1, ""},          {2, 3, 12, 1, 0, "FO12"},     {2, 2, 3, 0, 0, "MM03"},      {2, 2, 3, 1, 0, "MM03"},
        {2, 2, 3, 2, 0, "MM03A"},     {2, 2, 3, 3, 0, "MM03B"},     {2, 2, 3, 4, 0, ""},          {2, 4, 3, 0, 0, ""},
        {3, 1, 100, 0, 0, "HP01"},    {3, 1, 103, 0, 1, "SirExt04"}, {3, 1, 100, 1, 0, ""},       {3, 2, 100, 0, 0, ""},
        {4, 3, 120, 5, 5, "TAST01"},  {5, 1, 161, 0, 0, "TELC12"},  {6, 1, 1, 0, 0, ""},          {0, 0, 0, 0, 0, ""},
    };
    // The texts are read as UTF-8 because of the accented letter in the relay names.
    for (const Caso& c : casi)
        EXPECT_EQ(PaskGetDevCode(c.classe, c.tipo, c.nodo, c.ingresso, c.uscita), QString::fromUtf8(c.codice))
            << c.classe << "/" << c.tipo << "/" << c.nodo << "/" << c.ingresso << "/" << c.uscita;
}

// The first character is the all mark and area n stands at position n. A count of zero or less
// asks about the mark alone, shown as "*"; a positive count ignores the mark. The string must be
// longer than the count: "01100" with 4 gives "1-2", but with 5 there is no sixth character and
// the text is empty.
TEST(CodiciPask, AreaTextsListEveryArea)
{
    struct Caso { const char* aree; qint16 conteggio; const char* testo; };
    const Caso casi[] = {
        {"100000000", 0, "*"}, {"010000000", 0, ""},  {"", 0, ""},             {"101000000", -1, "*"},
        {"010100000", 4, "1-3"}, {"110000000", 4, "1"}, {"111110000", 4, "1-2-3-4"}, {"000000000", 4, ""},
        {"01100", 4, "1-2"},  {"01100", 5, ""},       {"1", 3, ""},            {"000000000", 8, ""},
        {"011111111", 8, "1-2-3-4-5-6-7-8"},          {"0101", 3, "1-3"},      {"0111111111", 9, "1-2-3-4-5-6-7-8-9"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(PaskAreaText(QString::fromLatin1(c.aree), c.conteggio), QString::fromLatin1(c.testo)) << c.aree << " " << c.conteggio;
        // With a positive count and a long enough string, the text names exactly the areas whose position is "1".
        if (c.conteggio > 0 && int(strlen(c.aree)) > c.conteggio) {
            const QString t = PaskAreaText(QString::fromLatin1(c.aree), c.conteggio);
            // Splitting an empty text yields one empty piece, so the empty case is counted as 0 by
            // hand. The expected number comes from the string itself, a second way to the result
            // besides the table.
            EXPECT_EQ(t.isEmpty() ? 0 : int(t.split('-').size()), PaskStrCount(QString::fromLatin1(c.aree).mid(1, c.conteggio), "1"));
        }
    }
}

// Bits are written lowest first, after the leading zeros asked for: 0b1010 over six places gives
// "010100", and 1 over four places with one zero gives "01000". The mask has 16 bits, so a
// seventeenth place is "0" even for -1. With a length of zero or less the leading zeros are left
// out as well.
TEST(CodiciPask, BitStringsAndCounts)
{
    struct Caso { qint16 maschera, lunghezza, zeri; const char* testo; };
    for (const Caso& c : {Caso{0b1010, 6, 0, "010100"}, Caso{0b1, 4, 1, "01000"}, Caso{-1, 17, 0, "11111111111111110"},
                          Caso{5, 0, 2, ""}, Caso{5, -1, 0, ""}, Caso{0, 3, 2, "00000"}}) {
        const QString t = PaskBitToStr(c.maschera, c.lunghezza, c.zeri);
        EXPECT_EQ(t, QString::fromLatin1(c.testo)) << c.maschera;
        if (c.lunghezza > 0 && c.lunghezza <= 16) {  // and back
            // The way back recovers just the bits that were written, so the mask is cut to the
            // length: for six places it is compared with 63.
            EXPECT_EQ(PaskStrToBit(t, c.lunghezza, c.zeri), qint16(c.maschera & ((1 << c.lunghezza) - 1))) << c.maschera;
        }
    }
    EXPECT_EQ(PaskStrToBit("", 2, 0), 0);
    EXPECT_EQ(PaskStrToBit("011", 3, 3), 0) << "nothing follows the skipped characters";
    EXPECT_EQ(PaskStrToBit("0111", 4, 1), 0) << "fewer than the count follow";
    // One character is skipped and two are read, giving 1 + 2 = 3; the character left over is
    // ignored.
    EXPECT_EQ(PaskStrToBit("0111", 2, 1), 3);
    EXPECT_EQ(PaskStrCount("01011", "1"), 3);
    EXPECT_EQ(PaskStrCount("", "1"), 0);
    // The count is of single characters: a search text of two characters, or an empty one, gives 0
    // even where it would match.
    EXPECT_EQ(PaskStrCount("11", "11"), 0);
    EXPECT_EQ(PaskStrCount("11", ""), 0);
    EXPECT_EQ(Due_Cifre_Pask(5), "05");
    EXPECT_EQ(Due_Cifre_Pask(123), "123");
    // The filling applies to the digits and the sign comes on top, so the result is three
    // characters long.
    EXPECT_EQ(Due_Cifre_Pask(-5), "-05");
}

// Input and output programs are separate tables over the same numbers: code 9 reads differently on
// each side, and code 3 has a text for outputs only. Codes without a text, negative ones included,
// give an empty string and not an error.
TEST_F(VocabolarioPask, CodeTexts)
{
    struct Caso { qint16 codice; QString ingresso, uscita; };
    const Caso casi[] = {
        {-1, "", ""},
        {0, Leggi_Dizionario(446), ""},
        {1, Leggi_Dizionario(447), T(376)},
        {2, Leggi_Dizionario(448), T(480) + " 24H"},
        {3, "", T(480) + " On"},
        {4, "", T(376) + " " + T(480) + " 24H"},
        {5, "", T(376) + " " + T(480) + " On"},
        {6, "", ""},
        {9, Leggi_Dizionario(480), T(451)},
        {12, Leggi_Dizionario(354), T(359)},
        {13, "", T(1003)},
        {16, Leggi_Dizionario(357), T(480) + " " + T(972)},
        {17, Leggi_Dizionario(537), ""},
        {19, "", T(359) + " " + T(46)},
        {20, "", ""},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(PaskInpProgText(c.codice), c.ingresso) << c.codice;
        EXPECT_EQ(PaskOutProgText(c.codice), c.uscita) << c.codice;
    }
    EXPECT_FALSE(PaskOutProgText(4).isEmpty()) << "the dictionary holds the texts the tables name";
    struct Tipo { qint16 classe, tipo; QString testo; };
    for (const Tipo& t : {Tipo{1, 1, "Pask"}, Tipo{1, 2, "Pasq"}, Tipo{1, 3, ""}, Tipo{2, 2, "MM"}, Tipo{2, 3, "FO"},
                          Tipo{3, 1, "HP"}, Tipo{3, 2, ""}, Tipo{4, 3, T(987)}, Tipo{5, 2, T(991)}, Tipo{5, 3, ""}, Tipo{6, 1, ""}})
        EXPECT_EQ(PaskDevTypeText(t.classe, t.tipo), t.testo) << t.classe << "/" << t.tipo;
    EXPECT_EQ(PaskDevClassText(2), T(982));
    EXPECT_EQ(PaskDevClassText(0), "");
    EXPECT_EQ(PaskAuxTypeText(0), "?");
    EXPECT_EQ(PaskAuxTypeText(3.0), Leggi_Dizionario(998));
    // A value between two codes has no text: it is not rounded to a neighbour, while 3.0 counts as
    // 3.
    EXPECT_EQ(PaskAuxTypeText(1.5), "");
    EXPECT_EQ(PaskOutputAuxText(1), "");
    // A missing dictionary text would be empty on both sides of the comparisons above and they
    // would still pass, so the entries are checked to exist.
    for (int id : {446, 376, 480, 972, 1003, 982, 985, 991, 996, 999, 576, 631, 306, 307})
        EXPECT_FALSE(Leggi_Dizionario(id).isEmpty()) << id;

    const CodiciTestiPask tipi = PaskLoadListDevType(cdTastiera);
    // Codes and texts are parallel lists: the text at an index belongs to the code at the same
    // index.
    EXPECT_EQ(tipi.codici, (QList<qint16>{2, 3}));
    EXPECT_EQ(tipi.testi, (QStringList{T(986), T(987)}));
    EXPECT_TRUE(PaskLoadListDevType(cdCentrale).codici.isEmpty());
}

TEST_F(VocabolarioPask, AllowedInputPrograms)
{
    struct Caso { qint16 classe, tipo, tipoIngresso, tipoAus; int famiglia; QList<qint16> codici; };
    // The order is part of the expectation, since comparing lists compares positions too; sorting
    // the codes would break the test.
    const QList<qint16> pieni{0, 1, 2, 14, 11, 10, 16, 9, 12};
    // The input type decides first. For type 4 the auxiliary type then chooses: 1 gives the full
    // list, 2 gives three programs and 0 gives none. The Pasq adds code 17 after the Pask's list.
    const Caso casi[] = {
        {1, 1, 1, 0, famPask, pieni},
        {1, 1, 1, 0, famPasq, pieni + QList<qint16>{17}},
        {2, 1, 2, 0, famPask, {1, 2}},
        {2, 2, 4, 1, famPask, pieni},
        {2, 2, 4, 2, famPask, {0, 1, 2}},
        {2, 2, 4, 0, famPask, {}},
        {1, 1, 5, 0, famPask, {12}},
        {3, 1, 1, 0, famPask, {}},
        {2, 1, 6, 0, famPask, {}},
    };
    for (const Caso& c : casi) {
        const CodiciTestiPask l = PaskLoadListInpProg(c.classe, c.tipo, c.tipoIngresso, c.tipoAus, c.famiglia);
        EXPECT_EQ(l.codici, c.codici) << c.classe << "/" << c.tipo << "/" << c.tipoIngresso << "/" << c.tipoAus;
        // An ASSERT, because the loop below uses one index for both lists.
        ASSERT_EQ(l.testi.size(), l.codici.size());
        for (int i = 0; i < l.codici.size(); ++i) EXPECT_EQ(l.testi[i], PaskInpProgText(l.codici[i]));
    }
}

TEST_F(VocabolarioPask, OptionAndRowTextsOfTheImages)
{
    auto& in = immagini.aPaskInput;
    // The image is cleared before the fields are set, so whatever a test leaves unset is at its
    // cleared value and cannot add to the texts.
    PaskInputClearImage(immagini);
    in[0].DevClass = 2, in[0].DevType = 1, in[0].WorkSwitch = 1, in[0].Gong = 1, in[0].Pulse = 3;
    in[0].InpCode = "IR05", in[0].InpProg = 9, in[0].Settori = "010100000", in[0].InpDesc = "Porta";
    in[1].DevClass = 2, in[1].DevType = 2, in[1].InpType = 4, in[1].AuxType = 1;
    in[2].DevClass = 2, in[2].DevType = 3, in[2].WorkSwitch = 1;
    EXPECT_EQ(PaskInputOptionText(immagini, 0), T(576) + "/" + T(270) + "/" + Leggi_Dizionario(999) + " x 3");
    EXPECT_EQ(PaskInputOptionText(immagini, 1), T(631) + "/" + Leggi_Dizionario(996));
    // The third input has its switch on, like the first, but its device type is 3, for which no
    // option text is expected.
    EXPECT_EQ(PaskInputOptionText(immagini, 2), "");
    EXPECT_EQ(PaskInputOptionText(immagini, 4), "");
    // Five fields divided by tabs: code, program, areas, name and options. With an area count of
    // 4, "010100000" reads "1-3".
    EXPECT_EQ(PaskInputRowText(immagini, 0, 4), "IR05\t" + Leggi_Dizionario(480) + "\t1-3\tPorta\t" + PaskInputOptionText(immagini, 0));
    EXPECT_EQ(PaskInputLoadListImage(immagini, 6, 4).size(), 4);
    EXPECT_TRUE(PaskInputLoadListImage(immagini, 0, 4).isEmpty());

    auto& out = immagini.aPaskOutput;
    PaskOutputClearImage(immagini);
    out[0].DevClass = 1, out[0].DevType = 1, out[0].OutProgOne = 13, out[0].ServiceMode = 2, out[0].TeleSwitch = 1;
    // The used entries need not be next to each other or start at the first. Code 3 is in the
    // later entry and is still the one the row names, so the row does not simply take the first
    // entry found.
    out[1].OutProgMany[4] = 7, out[1].OutProgMany[9] = 3;
    out[2].OutProgMany[0] = 4;
    EXPECT_EQ(PaskOutputOptionText(immagini, 0), T(307) + "/" + T(826));
    EXPECT_EQ(PaskOutputOptionText(immagini, 1), "");
    EXPECT_EQ(PaskOutputRowText(immagini, 0, 4).split('\t').value(1), T(446)) << "the dictionary's, not a fixed text";
    // T(825) follows the name when more than one program is set; the next row, with a single one,
    // goes without it.
    EXPECT_EQ(PaskOutputRowText(immagini, 1, 4).split('\t').value(1), PaskOutProgText(3) + " " + T(825));
    EXPECT_EQ(PaskOutputRowText(immagini, 2, 4).split('\t').value(1), PaskOutProgText(4));
    EXPECT_EQ(PaskOutputRowText(immagini, 0, 4).split('\t').size(), 5);
    EXPECT_EQ(PaskOutputLoadListImage(immagini, 2, 0).size(), 2);
}

// The third number picks the variant of an event, as for 15 and 77, and the second matters for
// event 55 with variant 9. A variant not known keeps the event's words and adds a question mark,
// while an event not known gives an empty text.
TEST_F(VocabolarioPask, EventWords)
{
    struct Caso { qint16 evento, fase, sotto; QString testo; };
    const Caso casi[] = {
        {0, 0, 0, T(480)},
        {15, 0, 0, T(480) + " " + T(972) + " " + T(1035)},
        {15, 0, 1, T(480) + " " + T(972) + " " + T(1036)},
        {15, 0, 2, T(480) + " " + T(972)},
        {33, 0, 0, "Reset " + T(354)},
        {55, 0, 5, T(359) + " " + T(784) + " PSTN"},
        {55, 0, 7, T(359) + " " + T(1050) + " IR"},
        {55, 0, 9, T(359) + " " + T(596)},
        {55, 1, 9, T(359) + " " + T(416)},
        {55, 2, 9, T(359) + " ? "},
        {55, 0, 12, T(359) + "  ? "},
        {62, 0, 0, T(1051) + " " + T(646)},
        {77, 0, 0, T(1038) + " " + T(640)},
        {77, 0, 1, T(802)},
        {77, 0, 2, T(1038)},
        {87, 0, 0, T(1036) + " KO"},
        {91, 0, 0, T(597) + " " + T(100)},
        {1, 0, 0, ""},
    };
    for (const Caso& c : casi) EXPECT_EQ(PaskGetEventText(c.evento, c.fase, c.sotto), c.testo) << c.evento << "/" << c.fase << "/" << c.sotto;
}

TEST_F(VocabolarioPask, StatusListAndProgramSearch)
{
    nodo(5, cdIngresso, 2, 3, 0);
    // The name and the tamper state are NULL here and must read as blank columns, not stop the
    // list.
    esegui("INSERT INTO Zone (Seriale, Nodo, DevClass, DevType, InpIndex, InpCode, InpDesc, Settori, InpProg, AlarmIsOn, "
           "Working, WorkSwitch, AlarmWasOn, TamperIsOn) VALUES (1, 5, 2, 2, 2, 'MM05A', NULL, '010000000', 2, 1, 1, 0, 1, NULL)");
    // Gives the central unit's two inputs the opposite states, so a column read from the wrong
    // field shows up.
    esegui("UPDATE Zone SET AlarmIsOn = 0, Working = 0, WorkSwitch = 1, AlarmWasOn = 0, TamperIsOn = 1 WHERE Seriale = 0");
    const ListaPask lunga = PaskDbInputLoadListStato(kCodice, false);
    ASSERT_TRUE(lunga.ok);
    // The long list has nine columns. Alarm and working states show "X" when set, whereas
    // WorkSwitch is marked when it is off: 0 gives "-" and 1 gives a blank.
    EXPECT_EQ(lunga.righe, (QStringList{"UC\tZ1-UC\t\t\t\t\t0\t1\t000000000", "UC\tZ2-UC\t\t\t\t\t0\t2\t000000000",
                                        "MM05\tMM05A\t\tX\tX\t-\t5\t2\t010000000"}));
    const ListaPask corta = PaskDbInputLoadListStato(kCodice, true);
    // The short form shows the past alarm and the tamper instead: the central unit's input has the
    // "X" in the fifth column, the MM input in the fourth.
    EXPECT_EQ(corta.righe.value(0), "UC\tZ1-UC\t\t\tX");
    EXPECT_EQ(corta.righe.value(2), "MM05\tMM05A\t\tX\t");

    const InputProgPask p = PaskDbInputFindProg(kCodice, 2);
    ASSERT_TRUE(p.ok);
    // The position is Seriale, node and input index, two digits each: 1, 5 and 2 give "01-05-02".
    EXPECT_EQ(p.posizioni, QStringList{"01-05-02"});
    EXPECT_EQ(p.codici, QStringList{"MM05A"});

    // Unlike the name, the input code may not be NULL: reading the third row fails, which the
    // result tells through ok and the log through one line.
    esegui("UPDATE Zone SET InpCode = NULL WHERE Seriale = 1");
    const ListaPask rotta = PaskDbInputLoadListStato(kCodice, true);
    EXPECT_FALSE(rotta.ok);
    EXPECT_EQ(rotta.righe.size(), 2) << "the rows before the failure stay";
    EXPECT_EQ(righeLog("PaskDbInputLoadListStato"), 1);
    esegui("DELETE FROM Zone");
    // A table without rows gives an empty list, read here after the failure to show that it leaves
    // nothing behind.
    EXPECT_TRUE(PaskDbInputLoadListStato(kCodice, false).righe.isEmpty());
}

TEST(CodiciPask, CaptionFitting)
{
    // A made-up measure of 100 units a character makes the results independent of fonts: 1550
    // holds 15 whole characters, "Soggiorno e cuc", and 50 does not hold even one, so the text is
    // empty.
    const auto larghezza = [](const QString& t) { return 100.0 * t.size(); };
    EXPECT_EQ(Adatta_Didascalia("x", 1550, "Soggiorno e cucina", larghezza), "Soggiorno e cuc");
    EXPECT_EQ(Adatta_Didascalia("x", 1550, "Notte", larghezza), "Notte");
    EXPECT_EQ(Adatta_Didascalia("", 1550, "Notte", larghezza), "");
    EXPECT_EQ(Adatta_Didascalia("x", 0, "Notte", larghezza), "");
    EXPECT_EQ(Adatta_Didascalia("x", 50, "Notte", larghezza), "");
}

}  // namespace
