// The zone and output type words of every family, their drop-down lists, the zone position labels, the
// outputs grid header, the grid writer and the sector-mask helpers.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"
#include "registry/Selezione.h"
#include "shell/Settori.h"
#include "shell/Vocabolario.h"
#include "storage/StatoArchivi.h"

#include <QComboBox>
#include <QFile>
#include <QTableWidget>

namespace {
// Expected texts come from the same dictionary the code under test reads, so the comparisons hold
// in whichever language is loaded. Trimming drops any padding around an entry.
QString TVocabolario(int id) { return Leggi_Dizionario(id).trimmed(); }
// Read again at each call, so the joining words follow the dictionary loaded at that moment.
QString AND() { return TVocabolario(272).toUpper(); }
QString OR() { return TVocabolario(288).toUpper(); }
// The gap between the type word and the sector or area part. It stays even when no sector or area
// follows, as the tables below expect for word 0x00.
const QString k3 = QStringLiteral("   ");

// Keeps the entries in list order, so an index into the result can be compared with a type code.
QStringList Voci(const QComboBox& c)
{
    QStringList v;
    for (int i = 0; i < c.count(); ++i) v << c.itemText(i);
    return v;
}

}  // namespace

// Fixture for the tests that compare words, grids and masks.
class Vocabolario : public AmbienteShell {
protected:
    void TearDown() override
    {
        // The archive state is reached through free functions, not through a fixture member, so it
        // is cleared here by hand, before the base class takes its own environment down.
        StatoArchivi(Stato_Selezione()).reset();
        AmbienteShell::TearDown();
    }
};

// Every word the tables use has a text of its own in both shipped languages, so no list entry is blank.
TEST_F(Vocabolario, EveryWordIsInBothDictionaries)
{
    // The other tests compare a function's result with the same dictionary entry, so an entry that
    // is blank on both sides would pass there unnoticed. This list closes that gap and has to grow
    // when a table uses a new word.
    const int ids[] = {24,  36,  100, 126, 267, 269, 270, 272, 288, 289, 311, 327, 352, 353, 354, 355, 356, 357,
                       358, 359, 376, 382, 446, 447, 448, 449, 450, 451, 452, 464, 490, 491, 542, 545, 580, 581,
                       582, 583, 584, 585, 586, 587, 588, 589, 590, 595, 596, 601, 602, 603, 604, 605, 606, 613,
                       614, 619, 629, 638, 658, 659, 660, 661, 662, 663, 664, 665, 732, 733, 763, 930};
    for (const char* lingua : {"English.dic", "Italian.dic"}) {
        ASSERT_TRUE(Carica_Dizionario_File(QLatin1String(lingua)));
        for (int id : ids) EXPECT_FALSE(TVocabolario(id).isEmpty()) << lingua << " " << id;
    }
}

TEST_F(Vocabolario, KestZones)
{
    // Pairs of zone code and dictionary entry. The codes run from 0 to 9 and then jump to 99: code
    // 6 gives entry 354, code 99 gives entry 100.
    const std::pair<int, int> casi[] = {{0, 446}, {1, 447}, {2, 448}, {3, 449}, {4, 450}, {5, 451},
                                        {6, 354}, {7, 355}, {8, 452}, {9, 357}, {99, 100}};
    for (auto [codice, id] : casi) EXPECT_EQ(Testo_ZonaKest(qint16(codice)), TVocabolario(id)) << codice;
    // Codes in the gap, just past 99 and below zero have no word and give an empty text.
    for (int codice : {10, 50, 98, 100, -1}) EXPECT_EQ(Testo_ZonaKest(qint16(codice)), "") << codice;
}

TEST_F(Vocabolario, DorvoZonesAndTheirList)
{
    // The position in the array is the zone code, so the order matters: code 3 is entry 601.
    const int ids[] = {446, 447, 448, 601, 449, 452, 602, 603, 604, 352, 605, 606,
                       354, 582, 355, 583, 357, 614, 638, 359, 584, 545, 590};
    for (int codice = 0; codice <= 22; ++codice) EXPECT_EQ(Testo_IngDorvo(qint16(codice)), TVocabolario(ids[codice])) << codice;
    // 23 is the first code past the table. 255 stays positive in a qint16, so it tests the upper
    // end and -1 the lower one.
    for (int codice : {23, -1, 255}) EXPECT_EQ(Testo_IngDorvo(qint16(codice)), "") << codice;

    QComboBox lista;
    // A stale entry, which filling must remove: if it stayed, the list would hold 23 entries and
    // every position would be off by one.
    lista.addItem("old");
    Riempi_ComboIngDorvo(&lista);
    const QStringList voci = Voci(lista);
    ASSERT_EQ(voci.size(), 22) << "code 22 is shown but cannot be picked";
    // Position equals code throughout, but code 18 is listed under another word (542) than the one
    // its text shows (638).
    for (int codice = 0; codice < 22; ++codice)
        EXPECT_EQ(voci[codice], codice == 18 ? TVocabolario(542) : TVocabolario(ids[codice])) << codice;
    // Without this difference the exception for code 18 above would prove nothing.
    EXPECT_NE(TVocabolario(542), TVocabolario(638));
}

TEST_F(Vocabolario, DorvoOutputsAndTheirList)
{
    // Indexed by output type, 0 to 24. Type 25 has no entry here because its word depends on the
    // attribute.
    const int ids[] = {446, 353, 452, 352, 356, 354, 355, 357, 359, 584, 580, 585, 586,
                       581, 582, 583, 289, 590, 589, 270, 587, 126, 545, 588, 658};
    for (int codice = 0; codice <= 24; ++codice)
        EXPECT_EQ(Testo_OutDorvo(qint16(codice), 5), TVocabolario(ids[codice])) << "only type 25 reads the attribute";
    // Type 25 takes its word from the attribute: 0 gives entry 659, 6 gives entry 665.
    for (int a = 0; a <= 6; ++a) EXPECT_EQ(Testo_OutDorvo(25, quint8(a)), TVocabolario(659 + a)) << a;
    // 9 is binary 1001; its low three bits are 1, hence entry 659 + 1.
    EXPECT_EQ(Testo_OutDorvo(25, 9), TVocabolario(660)) << "bits 0 to 2 only";
    EXPECT_EQ(Testo_OutDorvo(25, 0xF8), TVocabolario(659));
    // 7 fits in the three bits but has no word, unlike 0 to 6.
    EXPECT_EQ(Testo_OutDorvo(25, 7), "");
    EXPECT_EQ(Testo_OutDorvo(26, 0), "");
    EXPECT_EQ(Testo_OutDorvo(-1, 0), "");

    QComboBox lista;
    Riempi_ComboOutDorvo(&lista);
    const QStringList voci = Voci(lista);
    // 25 plain types plus the seven attributes of type 25. From position 25 on, the position is no
    // longer the type: position 27 stands for type 25 with attribute 2, entry 661.
    ASSERT_EQ(voci.size(), 32);
    for (int p = 0; p < 25; ++p) EXPECT_EQ(voci[p], TVocabolario(ids[p])) << p;
    for (int p = 25; p < 32; ++p) EXPECT_EQ(voci[p], TVocabolario(659 + p - 25)) << "type 25, attribute " << p - 25;
}

TEST_F(Vocabolario, LirnuOutputsWithFirmwareVersion)
{
    // The Lirnu output variant: Tuvio by model text, else by whether a firmware version is stored.
    const QString modello = QStringLiteral("Lirni");
    // The low four bits are the code, bits 4 to 6 are sectors 1 to 3, and bit 7 picks AND instead
    // of OR once two or more sectors are set. 0x68 is code 8 with sectors 2 and 3 joined by OR.
    // Sectors 1 and 2 carry a dash after them even when nothing follows, so 0x30 ends in "2 -".
    const struct {
        quint16 parola;
        QString atteso;
    } casi[] = {
        {0x00, TVocabolario(376) + k3},
        {0x10, TVocabolario(376) + k3 + " 1 -"},
        {0x20, TVocabolario(376) + k3 + " 2 -"},
        {0x40, TVocabolario(376) + k3 + " 3"},
        {0x30, TVocabolario(376) + k3 + OR() + " 1 - 2 -"},
        {0xF0, TVocabolario(376) + k3 + AND() + " 1 - 2 - 3"},
        {0x90, TVocabolario(376) + k3 + " 1 -"},  // one sector: no joining word, whatever bit 7
        {0x08, TVocabolario(613) + " " + TVocabolario(584) + k3},
        {0x68, TVocabolario(613) + " " + TVocabolario(584) + k3 + OR() + " 2 - 3"},
        {0x01, TVocabolario(352)}, {0x02, TVocabolario(356)}, {0x03, TVocabolario(355)}, {0x04, TVocabolario(354)}, {0x05, TVocabolario(270)}, {0x06, TVocabolario(359)},
        {0x07, TVocabolario(382)}, {0x09, TVocabolario(582)}, {0x0A, TVocabolario(311)}, {0x0B, TVocabolario(358)}, {0x0C, "Open Input"}, {0x0D, TVocabolario(930)},
        {0x71, TVocabolario(352)},  // sector bits count only for codes 0 and 8
        {0x0E, ""}, {0x0F, ""},
    };
    for (const auto& c : casi) EXPECT_EQ(Testo_OutLirnu(modello, true, c.parola), c.atteso) << std::hex << c.parola;
}

TEST_F(Vocabolario, LirnuOutputsWithoutFirmwareVersion)
{
    // Here nothing is masked off: 0x12 is code 18, which has no word, and not code 2 with a
    // sector. The same code can also mean another word than with a firmware version, as code 8
    // shows.
    const struct {
        quint16 parola;
        QString atteso;
    } casi[] = {
        {0, TVocabolario(376)},  {1, TVocabolario(352)}, {2, TVocabolario(356)}, {3, TVocabolario(355)}, {4, TVocabolario(354)}, {5, TVocabolario(270)}, {6, TVocabolario(359)}, {7, TVocabolario(382)},
        {8, TVocabolario(327) + " " + TVocabolario(490)}, {9, TVocabolario(327) + " " + TVocabolario(491)}, {10, TVocabolario(327) + " " + TVocabolario(732)}, {11, TVocabolario(733)},
        {12, TVocabolario(763)}, {13, TVocabolario(582)}, {14, TVocabolario(311)}, {15, TVocabolario(358)},
        {0x12, ""},  // the whole word is the code
        {16, ""}, {0x10, ""}, {0xFFFF, ""},
    };
    for (const auto& c : casi) EXPECT_EQ(Testo_OutLirnu(QStringLiteral("Lirna"), false, c.parola), c.atteso) << c.parola;
}

TEST_F(Vocabolario, TuvioOutputsWithAreas)
{
    // Areas come in a byte of their own, bit 0 being area 1: 5 gives "1 3" and 0x82 gives "2 8".
    // Bit 7 of the word picks AND or OR, so 0x8D is code 13 joined by AND. With no area the
    // joining word is left out too.
    const struct {
        quint16 parola, aree;
        QString atteso;
    } casi[] = {
        {0x00, 5, TVocabolario(376) + k3 + OR() + " 1 3"},
        {0x80, 1, TVocabolario(376) + k3 + AND() + " 1"},  // the word even for one area
        {0x00, 0, TVocabolario(376) + k3},
        {0x00, 0xFF, TVocabolario(376) + k3 + OR() + " 1 2 3 4 5 6 7 8"},
        {0x8D, 0x82, TVocabolario(613) + " " + TVocabolario(584) + k3 + AND() + " 2 8"},
        {0x0D, 0, TVocabolario(613) + " " + TVocabolario(584) + k3},
        {0x10, 5, TVocabolario(267) + "-" + TVocabolario(613)},
        {0x0F, 0, "Open Input"}, {0x02, 0, TVocabolario(464)}, {0x08, 0, TVocabolario(595)}, {0x09, 0, TVocabolario(596)}, {0x0A, 0, TVocabolario(930)},
        {0x12, 0, TVocabolario(629)}, {0x13, 0, TVocabolario(619)}, {0x11, 0, TVocabolario(382)}, {0x0E, 0, TVocabolario(358)},
        {0x81, 3, TVocabolario(352)},  // bit 7 and areas only for codes 0 and 13
        {0x14, 0, ""}, {0x1F, 0, ""},
    };
    for (const auto& c : casi) EXPECT_EQ(Testo_OutLirnu(QStringLiteral("Tuvio"), true, c.parola, c.aree), c.atteso) << std::hex << c.parola;
}

TEST_F(Vocabolario, LirnuListPerVariant)
{
    QComboBox lista;
    // The model text alone selects this variant, since the firmware flag is false. One combo box
    // serves all three fills, so the sizes below are right only if each fill replaces the previous
    // entries.
    Riempi_ComboOutLirnu(&lista, QStringLiteral("Tuvio"), false);
    QStringList voci = Voci(lista);
    ASSERT_EQ(voci.size(), 20);
    EXPECT_EQ(voci[0], TVocabolario(376)) << "no area part in the list";
    EXPECT_EQ(voci[13], TVocabolario(613) + " " + TVocabolario(584));
    EXPECT_EQ(voci[16], TVocabolario(267) + "-" + TVocabolario(613));
    EXPECT_EQ(voci[19], TVocabolario(619));

    Riempi_ComboOutLirnu(&lista, QStringLiteral("Lirne"), true);
    voci = Voci(lista);
    // Codes 0 to 13, the ones that have a word when a firmware version is stored.
    ASSERT_EQ(voci.size(), 14);
    EXPECT_EQ(voci[0], TVocabolario(376));
    EXPECT_EQ(voci[8], TVocabolario(613) + " " + TVocabolario(584));
    EXPECT_EQ(voci[12], "Open Input");

    Riempi_ComboOutLirnu(&lista, QStringLiteral("Lirne"), false);
    voci = Voci(lista);
    // Codes 0 to 15 of the variant without a firmware version.
    ASSERT_EQ(voci.size(), 16);
    EXPECT_EQ(voci[10], TVocabolario(327) + " " + TVocabolario(732));
    EXPECT_EQ(voci[15], TVocabolario(358));
}

TEST_F(Vocabolario, LirnuZoneLabels)
{
    // The zone number gets a literal 0 in front and is not padded to two digits, so 12 becomes
    // "012". On lines A and B two zones share one device: zones 1 and 2 are on DK1, 4 on DK2, 8 on
    // DK4. There, a number outside 1 to 8 comes back bare, as does any number on an unknown line;
    // the line letter is case-sensitive.
    const struct {
        const char* linea;
        int numero;
        const char* atteso;
    } casi[] = {
        {"0", 4, "UC0-04"}, {"0", 12, "UC0-012"}, {"2", 4, "UR2-04"}, {"1", 1, "UR1-01"}, {"4", 8, "UR4-08"},
        {"A", 1, "DK1-A1"}, {"A", 2, "DK1-A2"}, {"A", 4, "DK2-A4"}, {"A", 8, "DK4-A8"}, {"A", 9, "9"},
        {"A", 0, "0"},      {"B", 4, "KP2-B4"}, {"B", 5, "KP3-B5"}, {"B", 9, "9"},      {"5", 4, "4"},
        {"", 3, "3"},       {"a", 1, "1"},
    };
    for (const auto& c : casi) EXPECT_EQ(Etichetta_ZonaLirnu(c.linea, qint16(c.numero)), c.atteso) << c.linea << c.numero;
}

TEST_F(Vocabolario, LirnuOutputsGridHeader)
{
    // One column more than there are titles, to show that a wider grid is accepted and keeps its
    // size.
    QTableWidget griglia(3, 5);
    Imposta_GrigliaOutLirnu(&griglia);
    const int titoli[] = {36, 269, 24, 327};
    // At 15 twips to the pixel with the fraction dropped: 2350 / 15 = 156.67 gives 156.
    const int larghezze[] = {50, 156, 113, 233};  // 750, 2350, 1700 and 3500 twips
    for (int c = 0; c < 4; ++c) {
        ASSERT_NE(griglia.horizontalHeaderItem(c), nullptr);
        EXPECT_EQ(griglia.horizontalHeaderItem(c)->text(), TVocabolario(titoli[c]));
        EXPECT_EQ(griglia.columnWidth(c), larghezze[c]);
    }
    EXPECT_EQ(griglia.horizontalHeaderItem(0)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(griglia.rowCount(), 3) << "the counts are the caller's";
    EXPECT_EQ(griglia.columnCount(), 5);

    // Three columns cannot take the four titles, so the grid is left untouched and no header item
    // is created.
    QTableWidget stretta(1, 3);
    Imposta_GrigliaOutLirnu(&stretta);
    EXPECT_EQ(stretta.horizontalHeaderItem(0), nullptr);
}

TEST_F(Vocabolario, GridWriter)
{
    const QString percorso = folder.programFolder() + "/griglia.txt";
    QTableWidget griglia(3, 6);
    // Header texts that must not turn up in the file.
    griglia.setHorizontalHeaderLabels({"not", "written", "", "", "", ""});
    // Cell (1, 2) gets no item at all, the case where the writer has no text to read.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            if (!(r == 1 && c == 2)) griglia.setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    griglia.setItem(2, 5, new QTableWidgetItem(QString::fromUtf8("Perché \"x\"")));
    ASSERT_TRUE(Salva_Griglia(percorso, &griglia));
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each row is one quoted string ended by CR LF, with two spaces before every cell. The cell
    // without an item leaves just its two spaces, hence four in a row. The accented letter is a
    // single Cp1252 byte, and quotes inside a cell are not doubled.
    const QByteArray atteso = "\"  r0c0  r0c1  r0c2  r0c3  r0c4  r0c5\"\r\n"
                              "\"  r1c0  r1c1    r1c3  r1c4  r1c5\"\r\n"
                              "\"  r2c0  r2c1  r2c2  r2c3  r2c4  Perch\xE9 \"x\"\"\r\n";
    EXPECT_EQ(f.readAll(), atteso);
    f.close();

    // The path still holds the three rows written above, so size 0 also shows that the old content
    // is replaced.
    QTableWidget vuota(0, 6);
    ASSERT_TRUE(Salva_Griglia(percorso, &vuota));
    EXPECT_EQ(QFileInfo(percorso).size(), 0) << "only the title row: an empty file";
}

TEST_F(Vocabolario, GridWriterFailureLeavesTheOldFile)
{
    const QString percorso = folder.writeFile("griglia.txt", "old");
    // The counter keeps running across calls, so only the difference counts.
    const int beep = platform::sys::beepCount();
    // Five columns instead of six: the writer refuses the grid, beeps four times and must do so
    // before it touches the file.
    QTableWidget cinque(2, 5);
    EXPECT_FALSE(Salva_Griglia(percorso, &cinque));
    EXPECT_EQ(platform::sys::beepCount() - beep, 4);
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");

    // The column count is right this time, so the failure comes from the folder that does not
    // exist, and it is logged under the procedure's name.
    QTableWidget sei(2, 6);
    EXPECT_FALSE(Salva_Griglia(folder.programFolder() + "/no/such/folder/g.txt", &sei));
    EXPECT_TRUE(LogErrori().contains("General.Salva_Griglia"));
}

// ---------------------------------------------------------------------------------------------------------
// Sector masks

TEST_F(Vocabolario, SectorText)
{
    // Bit 0 is sector 1, so 133 = 128 + 4 + 1 gives sectors 1, 3 and 8. A dash follows each chosen
    // sector except the installation's last one; that is why mask 5 of 8 sectors ends in a dash
    // and 133 does not.
    const struct {
        int settori;
        qint32 maschera;
        const char* atteso;
    } casi[] = {
        {8, 5, "1-3-"},
        {8, 133, "1-3-8"},
        {8, 128, "8"},
        {8, 1, "1-"},
        {24, kTuttiSettori, "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24"},
        {24, 0, ""},
        {0, kTuttiSettori, ""},
        {12, 1 << 12, ""},  // sector 13 of a 12-sector installation
        {12, (1 << 12) | (1 << 11), "12"},
        {3, -1, "1-2-3"},
        {30, kTuttiSettori, "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24"},  // at most 24
    };
    for (const auto& c : casi) EXPECT_EQ(Testo_Settori(c.maschera, c.settori), c.atteso) << c.settori << " " << c.maschera;
}

TEST_F(Vocabolario, SectorFlags)
{
    FlagSettori flag{};
    Vettore_Settori(flag, kTuttiSettori, 24);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(flag[i], 1) << i;
    // The flag just past the last sector stays as it was.
    EXPECT_EQ(flag[24], 0);
    EXPECT_EQ(Maschera_Settori(flag, 24), kTuttiSettori);

    // Sectors beyond the installation's count are neither read nor written.
    flag.fill(0);
    // A marker at sector 13, outside the 12 used next; it must survive the call.
    flag[12] = 7;
    // Sectors 1 and 3 plus all of 13 to 24; only the first two lie within the count.
    Vettore_Settori(flag, 0xFFF000 | 5, 12);
    EXPECT_EQ(flag[0], 1);
    EXPECT_EQ(flag[1], 0);
    EXPECT_EQ(flag[2], 1);
    EXPECT_EQ(flag[12], 7);
    // Would add bit 13 to the mask if flags past the count were read.
    flag[13] = 1;
    EXPECT_EQ(Maschera_Settori(flag, 12), 5);

    flag.fill(0);
    flag[0] = 1;
    flag[2] = 1;
    EXPECT_EQ(Maschera_Settori(flag, 3), 5);
    flag[1] = 2;  // only 1 means chosen
    EXPECT_EQ(Maschera_Settori(flag, 3), 5);

    flag.fill(1);
    Vettore_Settori(flag, 0, 0);
    EXPECT_EQ(flag[0], 1) << "no sector: nothing changes";
    EXPECT_EQ(Maschera_Settori(flag, 0), 0);
    EXPECT_EQ(Maschera_Settori(flag, 30), kTuttiSettori) << "at most 24";
}

TEST_F(Vocabolario, SectorMaskRoundTrip)
{
    // The same flags serve every round without clearing, so the result is right only if unchosen
    // sectors are written as 0, not just skipped.
    FlagSettori flag{};
    for (int n : {1, 3, 8, 16, 24}) {
        const qint32 limite = qint32(1) << n;
        // No sector, the first, all, the last, and every other one. For 8 sectors these are 0, 1,
        // 255, 128 and 85.
        for (qint32 m : {qint32(0), qint32(1), limite - 1, limite / 2, qint32(0x555555) & (limite - 1)}) {
            Vettore_Settori(flag, m, n);
            EXPECT_EQ(Maschera_Settori(flag, n), m) << n << " " << m;
        }
    }
}
