// The wireless store: nodes, inputs and outputs with their images, areas, stamps, counters and the device
// reset, central-unit settings, keypads and remote controls; every failure logged with its bare name.

#include "FixturePask.h"

#include "registry/Selezione.h"

#include "events/ArchivioEventi.h"
#include "families/Famiglia.h"
#include "families/pask/stores/StorePask.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/Preparati.h"

#include <QFile>

using namespace pasktest;
using platform::db::Database;

namespace {

// Works on the store functions with no window. The helpers write full rows by SQL, so that image
// loads can be tested against counts and orders the store itself would not produce.
class StorePask : public FixturePask {
protected:
    // Input rows of a device, appended in the order given (InpIndex as listed).
    void ingressi(int linea, int nodo, std::initializer_list<int> indici)
    {
        // The values carry the index, so a row can be recognised after a load: index 2 has code
        // "C2" and name "Ingresso 2". The ascending IdRiga records the order of the list given,
        // which the image tests rely on.
        for (int i : indici)
            esegui("INSERT INTO Zone (Seriale, Nodo, DevSlot, DevClass, DevType, InpIndex, InpType, InpCode, InpDesc, Settori, "
                   "InpProg, AuxType, AuxParam, Gong, Pulse, NOC, WorkSwitch, Working, InpIsOn, AlarmIsOn, AlarmWasOn, "
                   "TamperIsOn, TamperWasOn, Codici, Note) VALUES (?, ?, 0, 2, 2, ?, 3, ?, ?, '010000000', 1, 0, 0, 0, 0, 0, 1, "
                   "0, 0, 0, 0, 0, 0, 255, 'n')",
                   {linea, nodo, i, QStringLiteral("C%1").arg(i), QStringLiteral("Ingresso %1").arg(i)});
    }
    void uscite(int linea, int nodo, std::initializer_list<int> indici)
    {
        for (int i : indici) {
            QString colonne = "Seriale, Nodo, DevSlot, DevClass, DevType, OutType, AuxType, OutIndex, OutCode, OutDesc, Settori, "
                              "OutProgOne, AuxParam, TeleSwitch, HoldMode, HoldTime, PrealEnable, PrealLevel, PrealAlert, "
                              "StatoEnable, StatoLevel, StatoAlert, TecnoMode, ServiceMode, Flash, ZonaAssociata, OutIsOn, "
                              "AlarmIsOn, Note";
            QString segni = "?, ?, 0, 3, 1, 1, 0, ?, 'HP', ?, '001000000', 7, 1, 1, 1, 30, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'x'";
            // Adds the twenty program columns with the slot number as value: for k = 7 the column
            // is OutProgMany07 and holds 7. A slot read from the wrong column therefore shows at
            // once.
            for (int k = 1; k <= 20; ++k) colonne += QStringLiteral(", OutProgMany%1").arg(k, 2, 10, QChar('0')), segni += QStringLiteral(", %1").arg(k);
            esegui(QStringLiteral("INSERT INTO Uscite (%1) VALUES (%2)").arg(colonne, segni), {linea, nodo, i, QStringLiteral("Uscita %1").arg(i)});
        }
    }
};

TEST_F(StorePask, NodesAreAddedReadEditedNamedAndRemoved)
{
    // A node without a row is a successful read of the default record, recognised by Seriale -1.
    // An empty optional is kept for a read that failed, so callers have to tell the two apart.
    const PaskNodoRec assente = PaskDbNodoGet(kCodice, 1, 7).value();
    EXPECT_EQ(assente.Seriale, -1);
    EXPECT_EQ(assente.DevSlot, -1);
    EXPECT_EQ(assente.DevClass, 0);
    EXPECT_FALSE(PaskDbNodoEdit(kCodice, [] { PaskNodoRec r = PaskNodoNew(); r.Seriale = 1, r.Nodo = 7; return r; }()));
    EXPECT_EQ(PaskDbNodoIsAny(kCodice, 1, -1), 0);

    PaskNodoRec r = PaskNodoNew();
    r.Seriale = 1, r.Nodo = 7, r.DevSlot = 7, r.DevClass = cdIngresso, r.DevType = 2, r.InpNum = 3, r.Versione = " 1.2 ";
    ASSERT_TRUE(PaskDbNodoAdd(kCodice, r));
    // The same record is reused, so the fields not reassigned, such as the slot and the version,
    // carry over to node 120.
    r.Nodo = 120, r.DevClass = cdTastiera, r.DevType = 1, r.InpNum = 0;
    ASSERT_TRUE(PaskDbNodoAdd(kCodice, r));
    // Node -1 stands for any node of the line, so both devices are counted; a real number asks for
    // that node alone.
    EXPECT_EQ(PaskDbNodoIsAny(kCodice, 1, -1), 2);
    EXPECT_EQ(PaskDbNodoIsAny(kCodice, 0, 0), 1);
    EXPECT_EQ(PaskDbConfGetDeviceSize(kCodice, 1, 0, 2), 2) << "a type without a class is ignored";
    EXPECT_EQ(PaskDbConfGetDeviceSize(kCodice, 1, cdIngresso, 2), 1);
    EXPECT_EQ(PaskDbConfGetDeviceSize(kCodice, 1, cdIngresso, 1), 0);
    EXPECT_EQ(PaskDbConfGetDeviceList(kCodice, 1, 0, 0), (QList<qint16>{7, 120}));

    PaskNodoRec letto = PaskDbNodoGet(kCodice, 1, 7).value();
    EXPECT_EQ(letto.InpNum, 3);
    EXPECT_EQ(letto.Versione, " 1.2 ");
    // An edit writes the record as a whole, so it starts from the one just read rather than from a
    // new one.
    letto.OutNum = 2;
    EXPECT_TRUE(PaskDbNodoEdit(kCodice, letto));
    EXPECT_EQ(PaskDbNodoGet(kCodice, 1, 7)->OutNum, 2);

    // A keypad's name goes to its own row too when asked; the central unit's only to its node row.
    ASSERT_TRUE(PaskDbTastieraAdd(kCodice, [] { PaskTastieraRec t = PaskTastieraNew(); t.Seriale = 1, t.Nodo = 120; return t; }()));
    EXPECT_TRUE(PaskDbNodoEditDesc(kCodice, 1, 120, "Ingresso", true));
    EXPECT_EQ(valore("SELECT DevDesc FROM Tastiere WHERE Nodo = 120").toString(), "Ingresso");
    EXPECT_TRUE(PaskDbNodoEditDesc(kCodice, 0, 0, "Casa", true));
    EXPECT_EQ(PaskDbNodoGetDesc(kCodice, 0, 0), "Casa");
    // A name for a node that has no row is refused; no row is created for it.
    EXPECT_FALSE(PaskDbNodoSaveTail(kCodice, 1, 99, "x"));
    EXPECT_TRUE(PaskDbNodoSaveTail(kCodice, 1, 7, "Soggiorno"));
    EXPECT_EQ(PaskDbNodoGetDesc(kCodice, 1, 7), "Soggiorno");

    esegui("UPDATE Nodo_IO SET Versione = '  2.3 ' WHERE Seriale = 0");
    // The release is trimmed here, while PaskDbNodoGet returned " 1.2 " with its spaces. A Null
    // version reads as an empty string.
    EXPECT_EQ(PaskDbPlantGetRelease(kCodice), "2.3");
    esegui("UPDATE Nodo_IO SET Versione = NULL WHERE Seriale = 0");
    EXPECT_EQ(PaskDbPlantGetRelease(kCodice), "");

    const ListaPask tipi = PaskDbLoadListDeviceDesc(kCodice, cdTastiera, 119, true);
    EXPECT_TRUE(tipi.ok);
    EXPECT_EQ(tipi.righe, QStringList{"01 - " + T(985)});

    EXPECT_TRUE(PaskDbNodoDelete(kCodice, 1, 55, false)) << "nothing to delete is no failure";
    EXPECT_TRUE(PaskDbNodoDelete(kCodice, 9, 9, true));
    EXPECT_EQ(colonna("SELECT Seriale FROM Nodo_IO"), "0") << "only the central unit stays";
    EXPECT_EQ(righeLog("PaskDbNodoDelete"), 0);
}

// Installation 9999 has no database file. Calls that return an optional come back empty, the plain
// counts and kinds come back 0, and the two comparisons have a value of their own for a failure.
// The loop then looks up each function's name in the log.
TEST_F(StorePask, EveryOperationLogsItsNameWithoutADatabase)
{
    const QString nessuno = QStringLiteral("00009999");
    // A record or an image that cannot be read is nothing, never a default that a Save or a download would write.
    EXPECT_FALSE(PaskDbNodoGet(nessuno, 0, 0));
    EXPECT_FALSE(PaskDbTastieraGet(nessuno, 1, 120));
    EXPECT_FALSE(PaskDbTelecomandoGet(nessuno, 1, 150));
    EXPECT_FALSE(PaskDbConfGet(nessuno, 0));
    EXPECT_FALSE(PaskDbAlrTimeGet(nessuno));
    EXPECT_FALSE(PaskDbInputGetImage(nessuno, immagini, 0, 0));
    EXPECT_FALSE(PaskDbOutputGetImage(nessuno, immagini, 0, 0));
    EXPECT_FALSE(PaskDbAreaGetImage(nessuno, immagini));
    EXPECT_FALSE(PaskDbAreaGetSize(nessuno));
    EXPECT_FALSE(PaskDbConfGetDeviceSize(nessuno, 1, cdIngresso, 0)) << "no count of 0";
    EXPECT_EQ(PaskDbNodoIsAny(nessuno, 0, 0), 0);
    EXPECT_FALSE(PaskDbNodoAdd(nessuno, PaskNodoNew()));
    EXPECT_FALSE(PaskDbOutputDelete(nessuno, 0, 0, true));
    // Unreadable is a separate answer, so a failed read is not taken for a configuration that
    // differs.
    EXPECT_EQ(PaskDbConfCheck(nessuno, 0, false), ConfrontoConfPask::Illeggibile);
    EXPECT_EQ(PaskDbDeviceUsaAreaOltre(nessuno, 1).tipo, -2);
    EXPECT_FALSE(PaskDbSafeGet(nessuno));
    EXPECT_EQ(PaskDbPlantGetIdiom(nessuno), 0);
    EXPECT_FALSE(PaskDbTastieraDelete(nessuno, -1, -1, true));
    EXPECT_EQ(PaskDbModemGetCallback(nessuno), 0);
    EXPECT_FALSE(PaskDbNodoGet("../x", 0, 0)) << "a code that is no installation code names no file";
    for (const char* nome : {"PaskDbNodoGet", "PaskDbTastieraGet", "PaskDbTelecomandoGet", "PaskDbConfGet", "PaskDbAlrTimeGet",
                             "PaskDbOutputGetImage", "PaskDbAreaGetImage",
                             "PaskDbNodoIsAny", "PaskDbNodoAdd", "PaskDbInputGetImage", "PaskDbOutputDelete",
                             "PaskDbAreaGetSize", "PaskDbConfGetDeviceSize", "PaskDbDeviceUsaAreaOltre", "PaskDbConfCheck", "PaskDbSafeGet",
                             "PaskDbPlantGetIdiom", "PaskDbTastieraDelete", "PaskDbModemGetCallback"})
        EXPECT_GE(righeLog(nome), 1) << nome;
    // SQLite can create a missing file when it opens one, so a failed call must not leave an empty
    // database behind.
    EXPECT_FALSE(QFile::exists(Percorso_Impianto(nessuno))) << "no database is made";
}

TEST_F(StorePask, InputImageFollowsTheNodeCountAndTheAppendOrder)
{
    // The node row says three inputs while five rows exist. The count decides how many are loaded,
    // and the append order decides which: the rows with index 2, 1 and 3.
    nodo(5, cdIngresso, 2, 3, 0);
    ingressi(1, 5, {2, 1, 3, 4, 5});  // appended out of index order, more rows than inputs
    EXPECT_EQ(PaskDbInputGetImage(kCodice, immagini, 1, 5), 3);
    const auto& img = immagini.aPaskInput;
    EXPECT_EQ(img[0].InpIndex, 2) << "rows come in the order they were appended";
    EXPECT_EQ(img[1].InpIndex, 1);
    EXPECT_EQ(img[2].InpDesc, "Ingresso 3");
    EXPECT_EQ(img[3].Seriale, -1) << "entries beyond the count keep the defaults";
    EXPECT_EQ(img[3].Codici, 255);

    // Written back by position: each row takes the entry at its place; names only when asked.
    immagini.aPaskInput[0].InpIndex = 9;
    immagini.aPaskInput[0].InpDesc = "";
    immagini.aPaskInput[1].InpProg = 12;
    ASSERT_TRUE(PaskDbInputEditImage(kCodice, immagini, 1, 5, false));
    // The fourth and fifth rows lie beyond the count of three and keep their values.
    EXPECT_EQ(colonna("SELECT InpIndex FROM Zone WHERE Seriale = 1 ORDER BY IdRiga"), "9|1|3|4|5");
    EXPECT_EQ(colonna("SELECT InpDesc FROM Zone WHERE Seriale = 1 AND InpIndex = 9"), "Ingresso 2");
    EXPECT_EQ(colonna("SELECT InpProg FROM Zone WHERE Seriale = 1 ORDER BY IdRiga"), "1|12|1|1|1");
    ASSERT_TRUE(PaskDbInputEditImage(kCodice, immagini, 1, 5, true));
    EXPECT_EQ(colonna("SELECT InpDesc FROM Zone WHERE Seriale = 1 AND InpIndex = 9"), "") << "an empty name clears the stored one";

    // Six inputs: four entries, four rows appended.
    esegui("UPDATE Nodo_IO SET InpNum = 6 WHERE Nodo = 5");
    // The image holds four entries per device, so a count of 6 is cut to 4 both on loading and on
    // appending. The index 9 in the result below is the one written back earlier and loaded again
    // here.
    EXPECT_EQ(PaskDbInputGetImage(kCodice, immagini, 1, 5), 4) << "the entries loaded";
    EXPECT_EQ(immagini.aPaskInput[3].InpIndex, 4);
    ASSERT_TRUE(PaskDbInputDelete(kCodice, 1, 5, false));
    ASSERT_TRUE(PaskDbInputAddImage(kCodice, immagini, 1, 5));
    EXPECT_EQ(colonna("SELECT InpIndex FROM Zone WHERE Seriale = 1 ORDER BY IdRiga"), "9|1|3|4");

    // No node row: nothing loaded, nothing written, no failure.
    EXPECT_EQ(PaskDbInputGetImage(kCodice, immagini, 1, 44), 0);
    EXPECT_EQ(immagini.aPaskInput[0].Seriale, -1);
    EXPECT_FALSE(PaskDbInputEditImage(kCodice, immagini, 1, 44, true));
    EXPECT_FALSE(PaskDbInputAddImage(kCodice, immagini, 1, 44));
    EXPECT_EQ(righeLog("PaskDbInputEditImage") + righeLog("PaskDbInputAddImage"), 0);
}

// A device with fewer rows than its node row counts: the load says how many came, the write-back writes
// nothing rather than leave the entries beyond them (another device's) in place; the areas alike.
TEST_F(StorePask, ImagesShortOfRowsLoadWhatIsThereAndWriteNothing)
{
    // Three inputs are counted but only two rows exist. The load returns 2 and logs the shortage,
    // so a caller can compare the result with the count.
    nodo(5, cdIngresso, 1, 3, 0);
    ingressi(1, 5, {1, 2});
    EXPECT_EQ(PaskDbInputGetImage(kCodice, immagini, 1, 5), 2);
    EXPECT_EQ(righeLog("PaskDbInputGetImage"), 1);
    immagini.aPaskInput[0].InpProg = 12;
    EXPECT_FALSE(PaskDbInputEditImage(kCodice, immagini, 1, 5, true));
    EXPECT_EQ(colonna("SELECT InpProg FROM Zone WHERE Seriale = 1 ORDER BY IdRiga"), "1|1");

    // Two outputs are counted and no row exists: a load of 0 entries is still too few, and the
    // write-back is refused.
    nodo(101, cdUscita, 1, 0, 2);
    EXPECT_EQ(PaskDbOutputGetImage(kCodice, immagini, 1, 101), 0);
    EXPECT_FALSE(PaskDbOutputEditImage(kCodice, immagini, 1, 101, true));

    ASSERT_TRUE(PaskDbAreaSaveSize(kCodice, 3));
    EXPECT_EQ(PaskDbAreaGetImage(kCodice, immagini), 3);
    // Only areas 1 and 2 are left against a count of 3. The load returns 2, and the save, finding
    // fewer rows than the count, refuses before it writes the first name.
    esegui("DELETE FROM Settori WHERE Num_Settore >= 3");
    EXPECT_EQ(PaskDbAreaGetImage(kCodice, immagini), 2) << "the areas the image holds, not the count";
    immagini.aPaskArea[0].Nomina = "Casa";
    EXPECT_FALSE(PaskDbAreaSaveImage(kCodice, immagini));
    EXPECT_EQ(righeLog("PaskDbAreaSaveImage"), 1);
    EXPECT_EQ(colonna("SELECT trim(Nomina) FROM Settori ORDER BY IdRiga LIMIT 1"), "") << "nothing written";
}

TEST_F(StorePask, NullsLoadAsDefaultsOrFailTheLoad)
{
    nodo(5, cdIngresso, 1, 2, 0);
    ingressi(1, 5, {1, 2});
    // Null in a text column has a harmless default: empty for the name and the note, nine zeros
    // for Settori.
    esegui("UPDATE Zone SET InpDesc = NULL, Note = NULL, Settori = NULL WHERE Seriale = 1 AND InpIndex = 1");
    EXPECT_EQ(PaskDbInputGetImage(kCodice, immagini, 1, 5), 2);
    EXPECT_EQ(immagini.aPaskInput[0].InpDesc, "");
    EXPECT_EQ(immagini.aPaskInput[0].Settori, "000000000");
    esegui("UPDATE Zone SET InpProg = NULL WHERE Seriale = 1 AND InpIndex = 2");
    EXPECT_FALSE(PaskDbInputGetImage(kCodice, immagini, 1, 5)) << "a Null where a number is needed fails the load";
    EXPECT_EQ(righeLog("PaskDbInputGetImage"), 1);
    // The image is not rolled back on failure, so its entries are partly new. Only the returned
    // value says whether they can be used.
    EXPECT_EQ(immagini.aPaskInput[0].InpCode, "C1") << "what was read before the failure stays";
}

TEST_F(StorePask, InputResetAndNames)
{
    nodo(5, cdIngresso, 1, 1, 0);
    ingressi(1, 5, {1});
    esegui("UPDATE Zone SET InpDesc = 'Porta', Settori = '011000000', InpProg = 9, Gong = 1 WHERE Seriale = 0");
    EXPECT_TRUE(PaskDbInputEditDesc(kCodice, 0, 0, 2, "Finestra lunga  "));
    EXPECT_EQ(PaskDbInputGetDesc(kCodice, 0, 0, 2), "Finestra lunga  ") << "stored and read unchanged";
    EXPECT_FALSE(PaskDbInputEditDesc(kCodice, 0, 0, 7, "x"));
    EXPECT_EQ(PaskDbInputGetDesc(kCodice, 0, 0, 7), "");
    ASSERT_TRUE(PaskDbInputReset(kCodice));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Zone WHERE Seriale > 0").toInt(), 0);
    // Each row reads as name, Settori, InpProg with Gong, code, Codici. Name and program are
    // cleared and the codes are set to Z1-UC and Z2-UC.
    EXPECT_EQ(colonna("SELECT InpDesc || '/' || Settori || '/' || InpProg || Gong || '/' || InpCode || '/' || Codici FROM Zone"),
              "/000000000/00/Z1-UC/255|/000000000/00/Z2-UC/255");

    PaskInputRec sorgente = PaskInputNew(), bersaglio = PaskInputNew();
    sorgente.Settori = "1", sorgente.InpProg = 2, sorgente.NOC = 1, sorgente.InpDesc = "a", sorgente.Codici = 3;
    bersaglio.InpIndex = 3;
    // Without the last argument the copy takes the settings but leaves the name and Codici of the
    // target. InpIndex stays too, since it says which input the target is.
    PaskInputCopy(sorgente, bersaglio, false);
    EXPECT_EQ(bersaglio.InpProg, 2);
    EXPECT_EQ(bersaglio.NOC, 1);
    EXPECT_EQ(bersaglio.InpDesc, "");
    EXPECT_EQ(bersaglio.Codici, 255);
    EXPECT_EQ(bersaglio.InpIndex, 3);
    PaskInputCopy(sorgente, bersaglio, true);
    EXPECT_EQ(bersaglio.Codici, 3);
}

TEST_F(StorePask, OutputImageRowsAndReset)
{
    // The central unit has three outputs, so the fourth entry keeps its defaults, HoldTime -1
    // among them.
    EXPECT_EQ(PaskDbOutputGetImage(kCodice, immagini, 0, 0), 3);
    EXPECT_EQ(immagini.aPaskOutput[2].OutCode, "Relè U2");
    EXPECT_EQ(immagini.aPaskOutput[3].HoldTime, -1);

    // OutNum 6: four rows appended, from the first four entries, with all twenty program slots.
    nodo(101, cdUscita, 1, 0, 6);
    PaskOutputClearImage(immagini);
    for (int i = 0; i < 4; ++i) {
        auto& e = immagini.aPaskOutput[i];
        e.Seriale = 1, e.Nodo = 101, e.OutIndex = qint16(i + 1);
        // Fills slots 1 to 19 with their own number and leaves the twentieth at 0, so the sum
        // checked below is 19 + 0 = 19.
        for (int k = 0; k < 19; ++k) e.OutProgMany[k] = qint16(k + 1);
    }
    immagini.aPaskOutput[0].Nodo = 102;  // the entry, not the argument, names the row's node
    ASSERT_TRUE(PaskDbOutputAddImage(kCodice, immagini, 1, 101));
    EXPECT_EQ(colonna("SELECT Nodo || '/' || OutIndex FROM Uscite WHERE Seriale = 1 ORDER BY IdRiga"), "102/1|101/2|101/3|101/4");
    EXPECT_EQ(valore("SELECT OutProgMany19 + OutProgMany20 FROM Uscite WHERE Nodo = 101 AND OutIndex = 2").toInt(), 19);

    uscite(1, 103, {7, 8});
    // One output is counted although two rows exist, so only the row appended first, index 7, is
    // loaded and written back.
    nodo(103, cdUscita, 1, 0, 1);
    EXPECT_EQ(PaskDbOutputGetImage(kCodice, immagini, 1, 103), 1);
    auto& e = immagini.aPaskOutput[0];
    EXPECT_EQ(e.OutIndex, 7);
    EXPECT_EQ(e.OutProgMany[19], 20);
    EXPECT_EQ(e.HoldTime, 30);
    e.OutIndex = 1, e.OutDesc = "", e.OutProgMany[19] = 0;
    ASSERT_TRUE(PaskDbOutputEditImage(kCodice, immagini, 1, 103, false));
    EXPECT_EQ(colonna("SELECT OutIndex || '/' || OutDesc || '/' || OutProgMany20 FROM Uscite WHERE Nodo = 103 ORDER BY IdRiga"),
              "1/Uscita 7/0|8/Uscita 8/20") << "one output: the first row only, its name kept";

    EXPECT_TRUE(PaskDbOutputEditDesc(kCodice, 0, 0, 1, "Sirena esterna"));
    EXPECT_EQ(PaskDbOutputGetDesc(kCodice, 0, 0, 1), "Sirena esterna");
    EXPECT_FALSE(PaskDbOutputEditDesc(kCodice, 1, 103, 5, "x"));
    // Gives the central unit's outputs values the reset must undo. Its three rows survive with
    // their codes and indexes, OutProgOne and ServiceMode return to 0 and HoldTime to -1, while
    // the outputs of other lines are deleted.
    esegui("UPDATE Uscite SET OutProgOne = 13, ServiceMode = 2, HoldTime = 9 WHERE Seriale = 0");
    ASSERT_TRUE(PaskDbOutputReset(kCodice));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Uscite WHERE Seriale > 0").toInt(), 0);
    EXPECT_EQ(colonna("SELECT OutCode || '/' || OutDesc || '/' || Settori || '/' || OutProgOne || ServiceMode || '/' || HoldTime "
                      "|| '/' || OutIndex FROM Uscite"),
              "Sirena//000000000/00/-1/1|Relè U1//000000000/00/-1/2|Relè U2//000000000/00/-1/3");

    // The copy takes the model's program slots only.
    PaskOutputRec s = PaskOutputNew(), b = PaskOutputNew();
    s.OutProgMany.fill(5);
    s.OutType = 2, s.OutDesc = "n", s.TeleSwitch = 1;
    // famPask takes 17 program slots, so index 16 is copied and 17 is not; famPasq takes 19, so
    // index 18 is copied and 19 is not. OutType is not copied, and the name comes along only when
    // the third argument is true.
    PaskOutputCopy(s, b, false, famPask);
    EXPECT_EQ(b.OutProgMany[16], 5);
    EXPECT_EQ(b.OutProgMany[17], 0);
    EXPECT_EQ(b.TeleSwitch, 1);
    EXPECT_EQ(b.OutType, 0);
    PaskOutputCopy(s, b, true, famPasq);
    EXPECT_EQ(b.OutProgMany[18], 5);
    EXPECT_EQ(b.OutProgMany[19], 0);
    EXPECT_EQ(b.OutDesc, "n");
}

TEST_F(StorePask, AreasLoadAndStoreWithinTheCount)
{
    // The count is still 0, so the image is empty even though the eight area rows are there.
    EXPECT_EQ(PaskDbAreaGetImage(kCodice, immagini), 0);
    EXPECT_FALSE(PaskDbAreaSaveImage(kCodice, immagini)) << "no areas: nothing stored";
    // The spaces around the name are removed by the load, so the save further down stores "Casa"
    // without them. The Null note is stored back as an empty text in the same way.
    esegui("UPDATE Settori SET Nomina = '  Casa  ', AreaCode = 'A', Note = NULL, AllGenerale = 180");
    ASSERT_TRUE(PaskDbAreaSaveSize(kCodice, 10));
    EXPECT_EQ(PaskDbAreaGetImage(kCodice, immagini), 8) << "the image holds eight areas, whatever the count";
    auto& img = immagini.aPaskArea;
    EXPECT_EQ(img[7].Num_Settore, 8);
    EXPECT_EQ(img[0].Nomina, "Casa");
    EXPECT_EQ(img[0].Note, "");
    img[0].Prog = 2;
    ASSERT_TRUE(PaskDbAreaSaveImage(kCodice, immagini));
    EXPECT_EQ(colonna("SELECT Nomina || '/' || AreaCode || '/' || Prog || '/' || AllGenerale || '/' || Note FROM Settori LIMIT 2"),
              "Casa/A/2/180/|Casa/A/0/180/");

    esegui("UPDATE Settori SET Prog = NULL WHERE Num_Settore = 3");
    // The Null sits in area 3, so areas 1 and 2 are already loaded when the read fails.
    EXPECT_FALSE(PaskDbAreaGetImage(kCodice, immagini));
    EXPECT_EQ(righeLog("PaskDbAreaGetImage"), 1);
    EXPECT_EQ(img[1].Num_Settore, 2) << "the rows before the failing one stay loaded";

    // Area states from the armed mask.
    esegui("UPDATE Settori SET Prog = 0");
    ASSERT_TRUE(PaskDbAreaSaveSize(kCodice, 6));
    // The lowest bit is area 1, so 0b1010 arms areas 2 and 4. Areas 5 and 6 are within the count
    // of 6 but beyond the four areas of the mask, and get -1; areas 7 and 8 lie beyond the count
    // and read 0.
    ASSERT_TRUE(PaskDbAreaSaveStato(kCodice, QString(), 0b1010));
    EXPECT_EQ(colonna("SELECT Stato FROM Settori"), "0|1|0|1|-1|-1|0|0") << "areas 5 and 6 are not in the mask";
}

TEST_F(StorePask, StampsAreWrittenAndShownBySection)
{
    PaskDateRec d = PaskDateNew();
    d.DateUp = "2026-03-09 14:05:33";
    ASSERT_TRUE(PaskDbPlantSaveDate(kCodice, "Conc1", d));
    d = PaskDateNew();
    // The second save carries only a download date. The upload date stored before must survive, so
    // an empty date in the record means leave it alone, not clear it.
    d.DateDown = "2026-03-10 08:00:00";
    ASSERT_TRUE(PaskDbPlantSaveDate(kCodice, "Conc1", d));
    EXPECT_TRUE(PaskDbPlantSaveDate(kCodice, "", d)) << "the empty section writes nothing and succeeds";
    EXPECT_TRUE(PaskDbPlantSaveDate(kCodice, "StatoImp", d)) << "the live status has no download stamp";
    // Installation 77 is not registered, so there is no row to stamp. That is refused but is no
    // error, and nothing is logged.
    EXPECT_FALSE(PaskDbPlantSaveDate("00000077", "Zone", d));
    EXPECT_EQ(righeLog("PaskDbPlantSaveDate"), 0);

    // What was saved as section "Conc1" is read back as section "Device" with the input class:
    // writer and reader name the same stamp differently.
    const PaskDateRec letto = PaskDbPlantGetDate(kCodice, "Device", cdIngresso);
    EXPECT_EQ(letto.DateUp, "2026-03-09 14:05:33");
    EXPECT_EQ(letto.DateDown, "2026-03-10 08:00:00");
    const EtichetteDatePask e = PaskPlantShowDate(kCodice, "Device", cdIngresso);
    // The display turns the date to day first, puts five spaces before the time and drops the
    // seconds: 14:05:33 is shown as 14:05.
    EXPECT_EQ(e.LblUCD, "09/03/2026     14:05");
    EXPECT_EQ(e.LblUSD, "10/03/2026     08:00");
    for (qint16 classe : {0, 1, 6}) EXPECT_EQ(PaskPlantShowDate(kCodice, "Device", classe).LblUCD, "") << classe;
    EXPECT_EQ(PaskDbPlantGetDate(kCodice, "Conc1", 0).DateUp, "") << "the reader names the devices by class";

    EXPECT_EQ(PaskDbPlantGetAddress(kCodice), "");
    // The address belongs to the registry database, not to the installation's own file.
    Database(Percorso_Dati(kDbAnagraf)).execute("UPDATE Impianti SET IndirizzoImp = 'Via Roma 1'");
    EXPECT_EQ(PaskDbPlantGetAddress(kCodice), "Via Roma 1");
}

TEST_F(StorePask, CountersCheckWordAndDeviceReset)
{
    // The counters move once per row (line 0 is the totals row itself) and never below 0; a line without a
    // row moves nothing.
    EXPECT_TRUE(PaskDbConfSetDown(kCodice, cdTastiera, 1));
    EXPECT_EQ(colonna("SELECT Tastiere FROM Configurazione ORDER BY IdRiga"), "0|0");
    EXPECT_TRUE(PaskDbConfSetUp(kCodice, cdTastiera, 1));
    EXPECT_TRUE(PaskDbConfSetUp(kCodice, cdIngresso, 0));
    EXPECT_EQ(colonna("SELECT Tastiere || '/' || ClsIngressi FROM Configurazione ORDER BY IdRiga"), "1/1|1/0");
    EXPECT_TRUE(PaskDbConfSetUp(kCodice, cdCentrale, 1)) << "another class changes no counter";
    EXPECT_FALSE(PaskDbConfSetUp(kCodice, cdIngresso, 3));
    EXPECT_EQ(colonna("SELECT ClsIngressi FROM Configurazione ORDER BY IdRiga"), "1|0");
    EXPECT_TRUE(PaskDbConfSetDown(kCodice, cdTastiera, 1));
    EXPECT_TRUE(PaskDbConfSetDown(kCodice, cdIngresso, 0));
    PaskConfRec c = PaskConfNew();
    // A check word of 41276 does not fit a signed 16-bit value, so reading it back proves that it
    // is kept whole.
    c.ClsIngressi = 3, c.Tastiere = 1, c.CRC = 41276;
    EXPECT_TRUE(PaskDbConfEdit(kCodice, 0, c));
    EXPECT_TRUE(PaskDbConfEdit(kCodice, 1, c));
    EXPECT_FALSE(PaskDbConfEdit(kCodice, 2, c));
    EXPECT_EQ(PaskDbConfGet(kCodice, 1)->CRC, 41276);
    // Here a missing row gives an empty optional, unlike a missing node or keypad, which comes
    // back as a default record.
    EXPECT_FALSE(PaskDbConfGet(kCodice, 5)) << "a line without its row";
    EXPECT_EQ(PaskDbConfCheck(kCodice, 41276, false), ConfrontoConfPask::Uguale);
    EXPECT_EQ(PaskDbConfCheck(kCodice, 7, false), ConfrontoConfPask::Diverso);
    // With the last argument true the word is stored instead of compared, so the answer is equal
    // even though 7 differs from the 41276 held until then.
    EXPECT_EQ(PaskDbConfCheck(kCodice, 7, true), ConfrontoConfPask::Uguale);
    EXPECT_EQ(colonna("SELECT CRC FROM Configurazione ORDER BY IdRiga"), "7|41276") << "only the first row";

    // A device of every kind, then the reset keeping node 120: the central unit and the area count stay, the
    // line's counters count what is left.
    nodo(5, cdIngresso, 1, 1, 0);
    nodo(101, cdUscita, 1, 0, 1);
    nodo(120, cdTastiera, 1, 0, 0);
    nodo(150, cdTelecomando, 1, 0, 0);
    esegui("INSERT INTO Zone (Seriale, Nodo, InpIndex) VALUES (1, 5, 1)");
    esegui("INSERT INTO Uscite (Seriale, Nodo, OutIndex) VALUES (1, 101, 1)");
    esegui("INSERT INTO Tastiere (Seriale, Nodo) VALUES (1, 120)");
    esegui("INSERT INTO Telecomandi (Seriale, Nodo) VALUES (1, 150)");
    ASSERT_TRUE(PaskDbAreaSaveSize(kCodice, 4));
    // The list names the nodes to keep. Input 5, output 101 and remote control 150 go together
    // with their dependent rows, while keypad 120 keeps both its node row and its own.
    ASSERT_TRUE(PaskDbDeviceReset(kCodice, {120}));
    EXPECT_EQ(valore("SELECT (SELECT COUNT(*) FROM Telecomandi) + (SELECT COUNT(*) FROM Zone WHERE Seriale > 0) + "
                     "(SELECT COUNT(*) FROM Uscite WHERE Seriale > 0)").toInt(), 0);
    EXPECT_EQ(colonna("SELECT Nodo FROM Nodo_IO ORDER BY Nodo"), "0|120");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Tastiere").toInt(), 1);
    EXPECT_EQ(PaskDbAreaGetSize(kCodice), 4);
    EXPECT_EQ(colonna("SELECT ClsIngressi || '/' || Tastiere || '/' || CRC FROM Configurazione ORDER BY IdRiga"), "3/1/7|0/1/41276");

    // One transaction: a missing table leaves every device where it was.
    nodo(9, cdIngresso, 1, 1, 0);
    esegui("DROP TABLE Telecomandi");
    // This time no node is kept, so success would have removed both 9 and 120. Both are still
    // listed afterwards because the failure on the missing table undoes the deletions.
    EXPECT_FALSE(PaskDbDeviceReset(kCodice));
    EXPECT_EQ(righeLog("PaskDbDeviceReset"), 1);
    EXPECT_EQ(colonna("SELECT Nodo FROM Nodo_IO ORDER BY Nodo"), "0|9|120");
}

TEST_F(StorePask, CentralUnitSettings)
{
    PaskSafeRec s = PaskSafeNew();
    s.MonitorEnable = 1, s.MonitorTime = 3, s.TCArea = "010000000";
    ASSERT_TRUE(PaskDbSafeSave(kCodice, s));
    EXPECT_EQ(PaskDbSafeGet(kCodice)->MonitorTime, 3);
    // The same rule as for the inputs: a Null text falls back to nine zeros, a Null number makes
    // the whole read fail.
    esegui("UPDATE TabSafe SET TCArea = NULL");
    EXPECT_EQ(PaskDbSafeGet(kCodice)->TCArea, "000000000");
    esegui("UPDATE TabSafe SET MonitorTime = NULL");
    EXPECT_FALSE(PaskDbSafeGet(kCodice)) << "a record read in part is no record";
    EXPECT_EQ(righeLog("PaskDbSafeGet"), 1);

    PaskAlrTimeRec t = PaskAlrTimeNew();
    t.AllGenerale = 180, t.CicliFurto = 4;
    PaskDbAlrTimeSave(kCodice, t);
    // The general alarm time is stored in each area row and not once, so DISTINCT returning a
    // single value shows that the rows agree.
    EXPECT_EQ(colonna("SELECT DISTINCT AllGenerale FROM Settori"), "180");
    EXPECT_EQ(PaskDbAlrTimeGet(kCodice)->AllGenerale, 180);
    EXPECT_EQ(PaskDbAlrTimeGet(kCodice)->CicliFurto, 4);

    EXPECT_TRUE(PaskDbTimeOutSave(kCodice, 2));
    EXPECT_EQ(valore("SELECT TimeOut FROM Centrale").toInt(), 2);
    EXPECT_TRUE(PaskDbPlantSetIdiom(kCodice, 7));
    EXPECT_EQ(PaskDbPlantGetIdiom(kCodice), 7);
    // The language read depends on this column: a stored 300 makes it return 0 and log a failure.
    esegui("UPDATE Centrale SET OffRonda = 300");
    EXPECT_EQ(PaskDbPlantGetIdiom(kCodice), 0);
    EXPECT_EQ(righeLog("PaskDbPlantGetIdiom"), 1);
    // With no row to update the call returns false but logs nothing, since a missing row is not a
    // database error.
    esegui("DELETE FROM Centrale");
    EXPECT_FALSE(PaskDbPlantSetIdiom(kCodice, 1));
    EXPECT_EQ(righeLog("PaskDbPlantSetIdiom"), 0);
}

TEST_F(StorePask, KeypadAndRemoteControlRecords)
{
    const PaskTastieraRec t0 = PaskTastieraNew();
    EXPECT_EQ(t0.DevClass, 4);
    EXPECT_EQ(t0.KeySettori[5], "000000000");
    EXPECT_EQ(t0.KeyRele[0], "00");
    EXPECT_EQ(PaskTelecomandoNew().DevClass, 5);
    // An absent keypad reads as the default record with Seriale -1, as an absent node does.
    EXPECT_EQ(PaskDbTastieraGet(kCodice, 1, 120)->Seriale, -1);

    PaskTastieraRec t = t0;
    t.Seriale = 1, t.Nodo = 121, t.DevType = 2, t.KeyNum = 5, t.Masking = 1, t.RitIng = -1, t.DevDesc = "Ingresso";
    // Array positions start at 0 and the columns at F1, so position 4 goes to the F5 columns.
    t.KeyFunzione[4] = 8, t.KeySettori[4] = "001000000", t.KeyRele[4] = "10";
    t.KeyFunzione[5] = 3;  // no column
    ASSERT_TRUE(PaskDbTastieraAdd(kCodice, t));
    // The three F5 columns joined: function 8, Settori 001000000, relay 10.
    EXPECT_EQ(valore("SELECT F5Funzione || F5Settori || F5Rele FROM Tastiere").toString(), "800100000010");
    const PaskTastieraRec letta = PaskDbTastieraGet(kCodice, 1, 121).value();
    EXPECT_EQ(letta.Masking, 1);
    EXPECT_EQ(letta.RitIng, -1);
    EXPECT_EQ(letta.KeyRele[4], "10");
    // Position 5 has no column: its value is dropped without an error on saving, and reads back as
    // 0.
    EXPECT_EQ(letta.KeyFunzione[5], 0);
    EXPECT_EQ(letta.DevClass, 4);

    PaskTelecomandoRec r = PaskTelecomandoNew();
    r.Seriale = 1, r.Nodo = 150, r.DevType = 2, r.KeyFunzione[9] = 4, r.KeySettori[1] = "100000000";
    ASSERT_TRUE(PaskDbTelecomandoAdd(kCodice, r));
    // In a remote control position 9 is stored in F51 and position 1 in F11, so the joined text is
    // 4 followed by 100000000.
    EXPECT_EQ(valore("SELECT F51Funzione || F11Settori FROM Telecomandi").toString(), "4100000000");
    EXPECT_EQ(PaskDbTelecomandoGet(kCodice, 1, 150)->KeyFunzione[9], 4);
    EXPECT_EQ(PaskDbTelecomandoGet(kCodice, 1, 150)->KeySettori[10], "000000000");

    // Keypad 99 does not exist, and deleting it succeeds without touching keypad 121. The later
    // call with true ignores its line and node and empties the table.
    EXPECT_TRUE(PaskDbTastieraDelete(kCodice, 1, 99, false));
    EXPECT_TRUE(PaskDbTelecomandoDelete(kCodice, 1, 150, false));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Telecomandi").toInt(), 0);
    EXPECT_TRUE(PaskDbTastieraDelete(kCodice, 5, 5, true));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Tastiere").toInt(), 0);
}

TEST_F(StorePask, CallbackKindAndLastArchivedEvent)
{
    EXPECT_EQ(PaskDbModemGetCallback(kCodice), 0);
    esegui("UPDATE Modem SET CallBack = 2");
    EXPECT_EQ(PaskDbModemGetCallback(kCodice), 2);

    testsupport::Archivio_Preparato(Percorso_Dati(kDbEventi), schema::Archivio::Eventi);
    // An installation without events gives a record with Tipo -1; the optional is filled because
    // the archive could be read.
    EXPECT_EQ(PaskDbEventGetLast(kCodice)->Tipo, -1);
    Database ev(Percorso_Dati(kDbEventi));
    // The event stored second has the earlier date, so ordering by date and ordering by insertion
    // give different answers.
    for (const auto& [tipo, quando] : {std::pair{21, "2026-01-02 03:04:05"}, std::pair{33, "2026-01-01 10:11:12"}})
        ev.execute("INSERT INTO Eventi (CodiceImpianto, Tipo, DataeOra) VALUES (?, ?, ?)", {kCodice.toLongLong(), tipo, quando});
    // This row of another installation is both the last stored and the latest by date, so it would
    // win if the read did not filter by installation.
    ev.execute("INSERT INTO Eventi (CodiceImpianto, Tipo, DataeOra) VALUES (1, 5, '2027-01-01 00:00:00')");
    const PaskEventLastRec e = PaskDbEventGetLast(kCodice).value();
    EXPECT_EQ(e.Tipo, 33) << "the row stored last, not the latest date";
    // The stored date is turned to day first, with dashes in the date and dots in the time.
    EXPECT_EQ(e.DataeOra, "01-01-2026 10.11.12");
}

}  // namespace
