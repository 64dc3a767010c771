// Time programming of the wireless panels and of the Tuvio: the store, the panel blocks, and the transfers end
// to end through the real serial layer with the panel simulator holding the panel's programme.

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "families/Famiglia.h"
#include "families/progor/TrasferimentoProgOrCatene.h"
#include "families/progor/ProgOrCatene.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/AmbienteApp.h"
#include "support/LineaInterna.h"
#include "support/PanelSimulator.h"
#include "support/Preparati.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using platform::db::Database;
using testsupport::PanelSimulator;

namespace {

// Eight digits with leading zeros: the text form names the database file, while impianto registers
// the installation by its number, here 4321.
const QString kCodiceStore = QStringLiteral("00004321");

// An installation database of the model and helpers to set and read its rows.
class OrarioCateneBase : public testsupport::AmbienteApp {
protected:
    // Registers the installation and lays down a prepared database for the model. Both come before
    // any helper below, since each of them opens the file at Percorso_Impianto.
    void impianto(const QString& codice, const QString& modello)
    {
        AggiungiImpianto(codice.toInt(), modello, 1);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(codice), modello));
    }
    // Opens a connection of its own and closes it on return, so a row set here is already in the
    // file when the code under test opens it.
    void esegui(const QString& sql, const QVariantList& parametri = {}, const QString& codice = kCodiceStore)
    {
        Database db(Percorso_Impianto(codice));
        db.execute(sql, parametri);
    }
    QVariant valore(const QString& sql, const QVariantList& parametri = {}, const QString& codice = kCodiceStore)
    {
        Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql, parametri);
    }
    // The first column of a query, joined by "|".
    QString colonna(const QString& sql, const QVariantList& parametri = {}, const QString& codice = kCodiceStore)
    {
        Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        QStringList v;
        for (auto rs = db.openRecordset(sql, parametri); !rs.eof(); rs.moveNext()) v << rs.field(rs.fieldNames().first()).toString();
        return v.join(QLatin1Char('|'));
    }
    // Counts how often the procedure's name occurs in the log text. The count runs from the start
    // of the log, so a test reads it before later calls can add entries of the same name.
    int righeLog(const QString& procedura) { return int(LogErrori().count(procedura)); }
    // The time programme's state and images of installation `codice`'s object, held for the case as a window
    // holds its own.
    StatoImpianto& oggetto(const QString& codice)
    {
        // A reference into the map, so filling it on the first call also stores the pointer; later
        // calls for the same code get the same object, and what a test set in it is still there.
        std::shared_ptr<StatoImpianto>& o = tenuti[codice];
        if (!o) o = Stato_Impianto(codice);
        return *o;
    }
    StatoProgOrPask& st(const QString& codice = kCodiceStore) { return StatoProgOr(oggetto(codice)); }
    ImmaginiProgOrPask& img(const QString& codice = kCodiceStore) { return ImmaginiProgOr(oggetto(codice)); }
    // Shared ownership keeps the objects alive for the whole test: the references handed out by
    // st() and img() point into them and would dangle if the pointer were dropped between calls.
    std::map<QString, std::shared_ptr<StatoImpianto>> tenuti;
};

// Store tests on a wireless installation whose state is sized before the test body runs: three
// chains of eight jobs, 24 in all.
class OrarioCateneStore : public OrarioCateneBase {
protected:
    void SetUp() override
    {
        OrarioCateneBase::SetUp();
        Archivi_PrimoAvvio();
        impianto(kCodiceStore, QStringLiteral("Pask"));
        ProgOrPaskSetParam(st(), 3, 8, 24);
        // Seven weekdays, Monday at index 0 and Sunday at index 6, plus a spare eighth element
        // that stays 0.
        st().WwWeek = QList<qint16>(8, 0);
    }
    // Rows come in storage order and not by weekday, so the text also shows whether a write reused
    // a row or added one at the end.
    QString settimana() { return colonna("SELECT DayIdn || ':' || DayType FROM WeekJob ORDER BY IdRiga"); }
    // "task/param1/hour/minute" of one job.
    QString job(int catena, int j)
    {
        return colonna("SELECT JobTask || '/' || JobParam1 || '/' || JobHour || '/' || JobMinute FROM ChainJob "
                       "WHERE JobChain = ? AND JobIdn = ?",
                       {catena, j});
    }
    // Changes an existing row only; on a job whose row is missing the UPDATE matches nothing and
    // raises no error.
    void metti(int catena, int j, int task, int p1, int ora, int minuto)
    {
        esegui("UPDATE ChainJob SET JobTask = ?, JobParam1 = ?, JobHour = ?, JobMinute = ? WHERE JobChain = ? AND JobIdn = ?",
               {task, p1, ora, minuto, catena, j});
    }
};

TEST_F(OrarioCateneStore, JobImageLoadsOneChainOrAllInOrderAndSavesBackOnlyItsRows)
{
    // Gives each row a different JobParam2, so a save that loses the spare fields or mixes up rows
    // shows in the last count.
    esegui("UPDATE ChainJob SET JobParam2 = IdRiga, JobParam3 = 7");
    EXPECT_EQ(PaskDbJobGetImage(kCodiceStore, img(), 1, 8), 8);
    const auto& a = img().aPaskJob;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a[i].JobChain, 1);
        EXPECT_EQ(a[i].JobIdn, i + 1);
    }
    // Entries after the loaded ones are marked with -1 as chain and job, which tells them from a
    // real chain 0.
    EXPECT_EQ(a[8].JobChain, -1);
    EXPECT_EQ(a[8].JobIdn, -1);
    // Chain -1 asks for all chains. They follow one another, so chain 2 job 8 lands at index 2 * 8
    // + 7 = 23.
    EXPECT_EQ(PaskDbJobGetImage(kCodiceStore, img(), -1, 100), 24) << "three chains of eight on a wireless panel";
    EXPECT_EQ(a[23].JobChain, 2);
    EXPECT_EQ(a[23].JobIdn, 8);

    ASSERT_EQ(PaskDbJobGetImage(kCodiceStore, img(), 2, 8), 8);
    for (int i = 0; i < 8; ++i) img().aPaskJob[i].JobTask = 4;
    ASSERT_TRUE(PaskDbJobSaveImage(kCodiceStore, img(), 2, 8));
    EXPECT_EQ(valore("SELECT count(*) FROM ChainJob WHERE JobTask = 4").toInt(), 8);
    EXPECT_EQ(valore("SELECT count(*) FROM ChainJob WHERE JobTask = 4 AND JobChain = 2").toInt(), 8);
    EXPECT_EQ(valore("SELECT count(*) FROM ChainJob WHERE JobParam2 = IdRiga AND JobParam3 = 7").toInt(), 24)
        << "the spare parameters travel unchanged";
}

TEST_F(OrarioCateneStore, WeekIsWrittenByDayAndReadWithinTheArray)
{
    // Turns the rows round: the first becomes day 7 and the last day 1. The next statement makes
    // that first row day 0, so no row is left for Sunday. A reader going by row position instead
    // of DayIdn would fail here.
    esegui("UPDATE WeekJob SET DayIdn = 8 - DayIdn, DayType = 2");
    esegui("UPDATE WeekJob SET DayIdn = 0 WHERE DayIdn = 7");
    // Filled with 5, a value no row holds, so an element the read leaves untouched would show.
    QList<qint16> w(8, 5);
    ASSERT_TRUE(PaskDbWeekGet(kCodiceStore, w));
    EXPECT_EQ(w, (QList<qint16>{2, 2, 2, 2, 2, 2, 0, 0})) << "a row of weekday 0 is skipped; its day stays on chain 0";
    // Day n is taken from index n - 1: the 2 at index 2 goes to the row of day 3, wherever that
    // row stands.
    w = {1, 0, 2, 0, 0, 0, 1, 0};
    ASSERT_TRUE(PaskDbWeekEdit(kCodiceStore, w));
    EXPECT_EQ(settimana(), "0:2|6:0|5:0|4:0|3:2|2:0|1:1|7:1") << "each day to its own row; the missing Sunday is added";
    ASSERT_TRUE(PaskDbWeekGet(kCodiceStore, w));
    EXPECT_EQ(w, (QList<qint16>{1, 0, 2, 0, 0, 0, 1, 0}));
    // A list too short for the seven days is refused instead of being read past its end.
    QList<qint16> vuota(1, 0);
    EXPECT_FALSE(PaskDbWeekEdit(kCodiceStore, vuota));
}

TEST_F(OrarioCateneStore, JobsAreWrittenByChainAndJobAddingAMissingRow)
{
    esegui("DELETE FROM ChainJob WHERE JobChain = 1 AND JobIdn = 3");
    ASSERT_EQ(PaskDbJobGetImage(kCodiceStore, img(), 1, 8), 7);
    auto& a = img().aPaskJob;
    // The deleted job was not loaded, so it is put in by hand as chain 1, job 3. Saving it has to
    // insert a row, as there is none to update.
    a[7] = {1, 3, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) a[i].JobTask = 4;
    a[8] = {0, 1, 4, 0, 0, 0, 0, 0};  // beyond the limit
    // The count of 9 takes in the chain 0 entry at index 8. With task 4 in all nine entries, a
    // total of eight rows shows that this one was left out.
    ASSERT_TRUE(PaskDbJobSaveImage(kCodiceStore, img(), 1, 9));
    EXPECT_EQ(colonna("SELECT JobIdn FROM ChainJob WHERE JobChain = 1 AND JobTask = 4 ORDER BY JobIdn"), "1|2|3|4|5|6|7|8");
    EXPECT_EQ(valore("SELECT count(*) FROM ChainJob WHERE JobTask = 4").toInt(), 8) << "another chain's entry is not written";
    EXPECT_EQ(valore("SELECT count(*) FROM ChainJob WHERE JobChain < 0 OR JobIdn < 0").toInt(), 0);
}

TEST_F(OrarioCateneStore, SwitchesOfAnEmptyCentraleAreNoRecordAndFailToBeWritten)
{
    // The pair is ProgOrario, then Preavviso in minutes.
    ASSERT_TRUE(PaskDbSelfingEdit(kCodiceStore, {1, 10}));
    EXPECT_EQ(PaskDbSelfingGet(kCodiceStore)->Preavviso, 10);
    // With the table empty an UPDATE still runs without an SQL error and changes no row, so the
    // write must notice that nothing was stored.
    esegui("DELETE FROM Centrale");
    EXPECT_FALSE(PaskDbSelfingEdit(kCodiceStore, {1, 20})) << "switches stored nowhere are no success";
    EXPECT_FALSE(PaskDbSelfingGet(kCodiceStore)) << "no row is a failed read, not switches off";
    EXPECT_EQ(righeLog("PaskDbSelfingEdit"), 1);
}

TEST_F(OrarioCateneStore, ChainNamesAreTheFamilysAndAChainBeyondThemHasNone)
{
    // Five names for four places: index 4 exists in the image but stays without a name.
    PaskDbChainGetImage(img(), {"A", "B", "C", "D", "E"});
    EXPECT_EQ(img().aPaskChain[3].ChainName, "D");
    EXPECT_EQ(img().aPaskChain[3].ChainIdn, 3);
    EXPECT_EQ(img().aPaskChain[4].ChainName, "") << "at most four chains";
    // A shorter list after a longer one: index 3 held "D" and must be cleared, not merely left out
    // of the new names.
    PaskDbChainGetImage(img(), {"X", "Y", "Z"});
    EXPECT_EQ(img().aPaskChain[2].ChainName, "Z");
    EXPECT_EQ(img().aPaskChain[3].ChainName, "") << "a chain of the last family is not kept";
}

TEST_F(OrarioCateneStore, MissingTablesAreLoggedAndGiveTheFailureValue)
{
    esegui("DROP TABLE ChainJob");
    EXPECT_FALSE(PaskDbJobGetImage(kCodiceStore, img(), 0, 8));
    EXPECT_FALSE(PaskDbJobSaveImage(kCodiceStore, img(), 0, 8));
    // Counted before the block builders below run, because they need the jobs from the same
    // dropped table.
    EXPECT_EQ(righeLog("PaskDbJobGetImage"), 1);
    EXPECT_EQ(righeLog("PaskDbJobSaveImage"), 1);
    EXPECT_TRUE(DownChain(kCodiceStore, st()).isEmpty()) << "a chain that fails to load is not sent as empty groups";
    EXPECT_TRUE(DownJobTuvio(kCodiceStore, st(), 0).isEmpty()) << "nor as a Tuvio chain of empty jobs";
    esegui("DROP TABLE WeekJob");
    EXPECT_TRUE(DownWeekTuvio(kCodiceStore).isEmpty()) << "a week that fails to load is not sent as chain 0";
}

TEST_F(OrarioCateneStore, TuvioHelpers)
{
    // Address, then output number from 1. The results fit five outputs at address 0 and four at
    // each later one: address 2, output 1 gives 5 + 4 + 0 = 9, and address 4, output 4 gives 5 +
    // 12 + 3 = 20. Output 5 at address 1 does not exist, hence -1.
    EXPECT_EQ(TuvioOutIndex(0, 5), 4);
    EXPECT_EQ(TuvioOutIndex(1, 5), -1);
    EXPECT_EQ(TuvioOutIndex(4, 4), 20);
    EXPECT_EQ(TuvioOutIndex(2, 1), 9);
    // One bit for each area, the lowest for area 1: 5 is bits 0 and 2, so areas 1 and 3. Values
    // outside 0 to 255 give an empty text.
    EXPECT_EQ(TuvioAreaText(5), " 1 3");
    EXPECT_EQ(TuvioAreaText(128), " 8");
    EXPECT_EQ(TuvioAreaText(256), "");
    EXPECT_EQ(TuvioAreaText(-1), "");
    impianto("00000777", "Tuvio");
    Database db(Percorso_Impianto("00000777"));
    db.execute("DELETE FROM Uscite");
    db.execute("INSERT INTO Uscite (Tipo, Indirizzo, Num_Uscita, Descrizione) VALUES (18, '0', 5, ' Luci '), "
               "(18, '1', 5, NULL), (3, '2', 1, 'Sirena')");
    UsciteTuvio u = TuvioDbOutputGetListDesc("00000777", 18);
    // The two lists run in parallel, so an output without a valid index keeps its place with "-1"
    // and its description stays aligned. The spaces around "Luci" are trimmed and a NULL
    // description becomes empty.
    EXPECT_EQ(u.codici, (QStringList{"4", "-1"}));
    EXPECT_EQ(u.descrizioni, (QStringList{"Luci", ""}));
    // Type -1 lifts the filter and lists outputs of every type.
    EXPECT_EQ(TuvioDbOutputGetListDesc("00000777", -1).codici.size(), 3);
    db.execute("DELETE FROM Settori");
    EXPECT_TRUE(TuvioDbAreaGetListDesc("00000777").isEmpty());
}

// ---- the wireless block

TEST_F(OrarioCateneStore, WirelessBlockCarriesWeekSwitchesAndJobs)
{
    st().WwWeek = {1, 1, 0, 0, 0, 2, 7, 0};
    // The block is built from the database, so the week has to be stored before DownChain is
    // called.
    PaskDbWeekEdit(kCodiceStore, st().WwWeek);
    PaskDbSelfingEdit(kCodiceStore, {1, 15});
    metti(0, 1, 3, 3, 7, 30);   // output 3
    metti(0, 2, 1, 3, 8, 0);    // areas "3": no selector -> empty group
    metti(1, 8, 2, 15, 23, 59);
    metti(2, 1, 4, 2, 6, 5);
    const QByteArray b = DownChain(kCodiceStore, st());
    // Four header bytes, then 3 chains * 8 jobs * 4 bytes = 96.
    ASSERT_EQ(b.size(), 100);
    // The first two bytes are day masks for chains 1 and 2, Monday in bit 0. Monday and Tuesday on
    // chain 1 give 0x03; Saturday on chain 2 gives 0x20.
    EXPECT_EQ(quint8(b[0]), 0x03);
    EXPECT_EQ(quint8(b[1]), 0x20) << "a week value other than 1 and 2 goes out as chain 0";
    EXPECT_EQ(quint8(b[2]), 0) << "15 minutes is no pre-warning code";
    EXPECT_EQ(quint8(b[3]), 1);
    // A group is action, selector, hour, minute. Tasks 1 and 3 go out as action 2, tasks 2 and 4
    // as action 1. For an output, bit 4 of the selector tells output 3 from output 2, so task 3 on
    // output 3 at 7:30 is 02 10 07 1e.
    EXPECT_EQ(b.mid(4, 4), QByteArray::fromHex("0210071e"));
    EXPECT_EQ(b.mid(8, 4), QByteArray(4, '\0'));
    // Chain 1 starts at 4 + 32 and its job 8 is 28 bytes further on. Areas travel in the low four
    // bits: 15 gives 0f.
    EXPECT_EQ(b.mid(4 + 32 + 28, 4), QByteArray::fromHex("010f173b"));
    EXPECT_EQ(b.mid(4 + 64, 4), QByteArray::fromHex("01000605"));
    const QList<QByteArray> pezzi = Pezzi_ProgOrPask(b);
    // Each piece is its number, counted from 1, and up to 40 bytes of the block: 100 bytes split
    // into 40, 40 and 20.
    ASSERT_EQ(pezzi.size(), 3);
    EXPECT_EQ(pezzi[0].size(), 41);
    EXPECT_EQ(pezzi[2].size(), 21);
    EXPECT_EQ(pezzi[2].at(0), char(3));
}

TEST_F(OrarioCateneStore, WirelessBlockUploadDecodesEveryGroupKind)
{
    // Longer than the 100 bytes in use and filled with 0x55, so a decoder reading beyond the last
    // group would pick up visible rubbish.
    QByteArray b(140, '\x55');
    b.replace(0, 4, QByteArray::fromHex("05060407"));  // Monday and Wednesday on chain 1, Tuesday and Wednesday on chain 2
    auto gruppo = [&](int c, int j, const char* hex) { b.replace(4 + 32 * c + 4 * (j - 1), 4, QByteArray::fromHex(hex)); };
    for (int c = 0; c < 3; ++c)
        for (int j = 1; j <= 8; ++j) gruppo(c, j, "00000000");
    // Action 2 with a non-zero low half of the selector is an area job, task 1. The next group, 01
    // 90, has a zero low half and bit 4 set, so it is an output job: task 4 on output 3.
    gruppo(0, 1, "02030a0b");
    gruppo(0, 2, "01900c0d");
    gruppo(0, 3, "01800000");
    gruppo(1, 4, "02e01112");  // bits 5 to 7 are not read: output 2
    gruppo(2, 8, "09011718");  // an unknown action is an empty job
    ASSERT_EQ(UpChain(kCodiceStore, st(), b), "");
    EXPECT_EQ(settimana(), "1:1|2:2|3:1|4:0|5:0|6:0|7:0") << "chain 1 wins a day of both masks";
    const PaskSelfingRec s = PaskDbSelfingGet(kCodiceStore).value();
    EXPECT_EQ(s.ProgOrario, 1);
    EXPECT_EQ(s.Preavviso, 0) << "code 4 is no pre-warning";
    EXPECT_EQ(job(0, 1), "1/3/10/11");
    EXPECT_EQ(job(0, 2), "4/3/12/13");
    EXPECT_EQ(job(0, 3), "4/2/0/0");
    EXPECT_EQ(job(1, 4), "3/2/17/18");
    EXPECT_EQ(job(2, 8), "0/0/23/24");
    EXPECT_EQ(UpChain(kCodiceStore, st(), b.left(99)), "KO_MATES");
    EXPECT_FALSE(PaskUpChain(kCodiceStore, b.left(99)).ok);
    // The refused block is one byte short; the job stored by the earlier upload must still be
    // there.
    EXPECT_EQ(job(0, 1), "1/3/10/11");
    EXPECT_EQ(PaskDownChain(kCodiceStore).dati.mid(4 + 32 + 12, 4), QByteArray::fromHex("02001112")) << "the sequences' entry sends it back";
}

// Switches, week and jobs land together: a job row that cannot be written leaves the whole programme as it was.
TEST_F(OrarioCateneStore, AWirelessBlockThatCannotBeStoredWholeStoresNothing)
{
    QByteArray b(100, '\0');
    // All seven days on chain 1 and the programme switched on, so any part of this block that got
    // stored would differ from the initial rows checked below.
    b.replace(0, 4, QByteArray::fromHex("7f000201"));
    // Rejects the row of the block's last group, when the other parts may already have been
    // written. The trigger looks at chain and job only, so it fires even though the new job is
    // empty.
    esegui("CREATE TRIGGER rifiuta BEFORE UPDATE ON ChainJob WHEN NEW.JobChain = 2 AND NEW.JobIdn = 8 "
           "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_EQ(UpChain(kCodiceStore, st(), b), "KO_MATES");
    EXPECT_EQ(settimana(), "1:0|2:0|3:0|4:0|5:0|6:0|7:0");
    EXPECT_EQ(PaskDbSelfingGet(kCodiceStore)->ProgOrario, 0);
    EXPECT_EQ(righeLog("PaskDbProgOrSaveBlocco"), 1);
}

// ---- the Tuvio blocks

class OrarioCateneTuvio : public OrarioCateneStore {
protected:
    void SetUp() override
    {
        OrarioCateneStore::SetUp();
        impianto(kTuvio, "Tuvio");
        // Four chains of eight jobs, 32 in all, set on this installation's own state; the wireless
        // one keeps its 24.
        ProgOrPaskSetParam(st(kTuvio), 4, 8, 32);
    }
    const QString kTuvio = QStringLiteral("00000555");
};

TEST_F(OrarioCateneTuvio, WeekAndJobBlocks)
{
    // In each byte the low half is the day from 0 and the high half its chain: 0x25 puts day 5 on
    // chain 2. Day 4 has no byte here and keeps chain 0.
    ASSERT_TRUE(UpWeekTuvio(kTuvio, st(kTuvio), QByteArray::fromHex("00112233") + QByteArray::fromHex("27") + QByteArray::fromHex("2516")));
    EXPECT_EQ(colonna("SELECT DayType FROM WeekJob ORDER BY IdRiga", {}, kTuvio), "0|1|2|3|0|2|1")
        << "day 7 changes nothing; the day index comes from each byte";
    EXPECT_FALSE(UpWeekTuvio(kTuvio, st(kTuvio), QByteArray(6, '\0')));
    EXPECT_EQ(DownWeekTuvio(kTuvio), QByteArray::fromHex("00112233042516"));

    QByteArray r(1, char(3));
    // Six bytes a job: task, hour, minute, parameter and two more. With the leading chain number
    // the reply is 1 + 8 * 6 = 49 bytes.
    for (int j = 1; j <= 8; ++j) r += QByteArray::fromHex("02") + char(j) + char(10 + j) + char(20 + j) + QByteArray::fromHex("aabb");
    st(kTuvio).WwJobSel = 8;
    // A reply of another chain than the one asked would overwrite that chain: refused, nothing stored.
    for (const qint16 chiesta : {2, 7}) {
        EXPECT_FALSE(UpJobTuvio(kTuvio, r, chiesta)) << chiesta;
        EXPECT_EQ(valore("SELECT count(*) FROM ChainJob WHERE JobTask <> 0", {}, kTuvio).toInt(), 0);
    }
    ASSERT_TRUE(UpJobTuvio(kTuvio, r, 3));
    EXPECT_EQ(colonna("SELECT JobTask || '/' || JobHour || '/' || JobMinute || '/' || JobParam1 FROM ChainJob "
                      "WHERE JobChain = 3 AND JobIdn IN (1, 8) ORDER BY JobIdn", {}, kTuvio),
              "2/1/11/21|2/8/18/28");
    EXPECT_EQ(valore("SELECT count(*) FROM ChainJob WHERE JobTask <> 0", {}, kTuvio).toInt(), 8);
    const QByteArray giu = DownJobTuvio(kTuvio, st(kTuvio), 3);
    // The built block holds the jobs alone, 8 * 6 bytes, without the chain number. The last two
    // bytes of a job go out as ff ff, whatever the upload carried there.
    ASSERT_EQ(giu.size(), 48);
    EXPECT_EQ(giu.left(6), QByteArray::fromHex("02010b15ffff"));
    EXPECT_FALSE(UpJobTuvio(kTuvio, r.left(48), 3));
    Database(Percorso_Impianto(kTuvio)).execute("DELETE FROM ChainJob WHERE JobChain = 1 AND JobIdn = 2");
    EXPECT_EQ(DownJobTuvio(kTuvio, st(kTuvio), 1).mid(6, 6), QByteArray::fromHex("00000000ffff")) << "a missing job goes out empty";
}

// ---- transfers through the line

constexpr int kUpWeekStore = 144, kDnWeekStore = 145, kUpJobStore = 146, kDnJobStore = 147;

// Runs whole transfers against a simulated panel. The fixture's own members are the panel's
// memory: uploads are answered from them and downloads overwrite them, so a test can compare both
// ends.
class OrarioCateneLinea : public OrarioCateneBase {
protected:
    void SetUp() override
    {
        OrarioCateneBase::SetUp();
        FrmPass::saltaAggiornamentoPerTest(true);
        Trama().reset();
        Archivi_PrimoAvvio();
        Impostazioni().intTipoLinea = 0;
        // The line is in place before the port is set up, and the simulator is attached once the
        // port is open.
        linea = std::make_unique<testsupport::LineaInterna>();
        Imposta_Porta();
        ASSERT_TRUE(Porta_Aperta());
        sim = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Length);
        sim->pollIntervalMs = 500;
        // The handler captures this and works on the fixture's members, so the simulator must be
        // stopped before they go away.
        sim->reply = [this](const QByteArray& req) -> std::optional<QByteArray> { return risposta(req); };
        for (int i = 0; i < 100; ++i) blocco[i] = char(i % 7 == 0 ? 1 : i % 23);
        blocco.replace(0, 4, QByteArray::fromHex("03200201"));
        // Day d on chain d % 4, so day 5 is 0x15. The jobs below also depend on their position:
        // chain 2, job 5 is task 3 at 3:05 with parameter 10.
        for (int d = 0; d < 7; ++d) settimana[d] = char(d + 16 * (d % 4));
        for (int c = 0; c < 4; ++c) {
            jobs[c] = QByteArray();
            for (int j = 1; j <= 8; ++j) jobs[c] += QByteArray::fromHex("03") + char(c + 1) + char(j) + char(c * 5) + QByteArray::fromHex("ffff");
        }
    }
    void TearDown() override
    {
        // Stop first, then let pending events run, and destroy the simulator before the line it
        // refers to.
        if (sim) sim->stop();
        Elabora();
        sim.reset();
        linea.reset();
        // The write session and the skip flag outlive the fixture; left set, they would carry over
        // into the next test.
        Sessione_Scrittura().reset();
        OrarioCateneBase::TearDown();
        FrmPass::saltaAggiornamentoPerTest(false);
    }
    void Collega(const QString& modello)
    {
        impianto(kCodiceLinea, modello);
        // The panel's answers depend on the selected family, so the selection is made before the
        // simulator starts.
        ASSERT_TRUE(Seleziona_Impianto(kCodiceLinea, modello, "Rossi", "1"));
        objParamOper().intLivello = 1;
        auto& s = Sessione_Scrittura();
        s.booInLinea = true;
        s.strCodiceImpConn = kCodiceLinea;
        // Must match the length framing the simulator was built with.
        s.intTipoTrama = tramaLunghezza;
        sim->start();
    }
    // The panel: the wireless block in pieces of 40 bytes, the Tuvio week and chains; downloads change them.
    std::optional<QByteArray> risposta(const QByteArray& req)
    {
        const int codice = quint8(req.at(0));
        richieste << codice;
        // The size is given explicitly because the reply contains a zero byte, at which a plain C
        // string would end.
        if (rifiuta == codice) return QByteArray("\x22\x00", 2);
        const QByteArray c(1, char(codice));
        if (codice == kUpWeekStore && Selezione().intFamiglia != famLirnu) {
            const int n = quint8(req.at(1));
            // Whether more pieces follow: with 100 bytes, pieces 1 and 2 say yes (40 and 80 are
            // below 100) and piece 3 says no (120).
            const bool altri = sempreAltri || n * 40 < blocco.size();
            return c + char(altri ? 0x80 : 0) + blocco.mid((n - 1) * 40, 40);
        }
        if (codice == kUpWeekStore) return c + settimana;
        if (codice == kUpJobStore) {
            if (rifiutaCatena == quint8(req.at(1))) return std::nullopt;  // no answer: the request times out
            return c + char(req.at(1)) + jobs[quint8(req.at(1))];
        }
        if (codice == kDnWeekStore && Selezione().intFamiglia != famLirnu) {
            pezzi << req.mid(1);
            // Piece n lands at (n - 1) * 40. Two bytes of the request, code and piece number, are
            // not data.
            blocco.replace((quint8(req.at(1)) - 1) * 40, req.size() - 2, req.mid(2));
        }
        if (codice == kDnWeekStore && Selezione().intFamiglia == famLirnu) settimana = req.mid(1);
        if (codice == kDnJobStore) jobs[quint8(req.at(1))] = req.mid(2);
        return std::nullopt;
    }
    QVariant Valore(const QString& sql) { return valore(sql, {}, kCodiceLinea); }
    void Esegui(const QString& sql) { esegui(sql, {}, kCodiceLinea); }

    const QString kCodiceLinea = QStringLiteral("00006060");
    // The panel on the in-process line: virtual time, so no poll can cross the PC's answer on a busy machine.
    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<PanelSimulator> sim;
    QByteArray blocco = QByteArray(100, '\0'), settimana = QByteArray(7, '\0');
    std::array<QByteArray, 4> jobs;
    QList<QByteArray> pezzi;
    QList<int> richieste;
    // -1 equals no code or chain, as both are compared with byte values from 0 to 255.
    int rifiuta = -1, rifiutaCatena = -1;
    bool sempreAltri = false;
};

TEST_F(OrarioCateneLinea, WirelessBlockGoesDownInThreePiecesAndIsReadBack)
{
    if (!Modello_Conosciuto(QStringLiteral("Pask"))) GTEST_SKIP() << "a build without the wireless family has no Pask";
    Collega("Pask");
    Esegui("UPDATE WeekJob SET DayType = 2 WHERE DayIdn = 7");
    Esegui("UPDATE ChainJob SET JobTask = 1, JobParam1 = 15, JobHour = 6, JobMinute = 45 WHERE JobChain = 1 AND JobIdn = 3");
    const EsitoProgOrPask giu = Scarica_BloccoProgOrPask(kCodiceLinea);
    ASSERT_TRUE(giu.ok) << Sessione().strDescrTrasf.toStdString() << LogErrori().toStdString();
    ASSERT_EQ(pezzi.size(), 3);
    EXPECT_EQ(pezzi[0].size(), 41);
    EXPECT_EQ(pezzi[1].size(), 41);
    EXPECT_EQ(pezzi[2].size(), 21);
    EXPECT_EQ(pezzi[1].at(0), char(2));
    // Sunday on chain 2 is bit 6 of the second mask, 0x40.
    EXPECT_EQ(blocco.left(4), QByteArray::fromHex("00400000"));
    EXPECT_EQ(blocco.mid(4 + 32 + 8, 4), QByteArray::fromHex("020f062d"));

    // Clears the stored programme, so the values found after the upload can only have come from
    // the panel.
    Esegui("UPDATE ChainJob SET JobTask = 0, JobHour = 0, JobMinute = 0, JobParam1 = 0");
    Esegui("UPDATE WeekJob SET DayType = 0");
    const EsitoProgOrPask su = Carica_BloccoProgOrPask(kCodiceLinea);
    ASSERT_TRUE(su.ok) << Sessione().strDescrTrasf.toStdString();
    EXPECT_EQ(Valore("SELECT JobTask || '/' || JobParam1 || '/' || JobHour || '/' || JobMinute FROM ChainJob "
                     "WHERE JobChain = 1 AND JobIdn = 3").toString(), "1/15/6/45");
    EXPECT_EQ(Valore("SELECT DayType FROM WeekJob WHERE DayIdn = 7").toInt(), 2);
    EXPECT_EQ(richieste.count(kUpWeekStore), 3);
}

TEST_F(OrarioCateneLinea, WirelessUploadStopsAtFivePiecesAndRefusesAShortBlock)
{
    if (!Modello_Conosciuto(QStringLiteral("Pask"))) GTEST_SKIP() << "a build without the wireless family has no Pask";
    Collega("Pask");
    sempreAltri = true;
    // Five full pieces of 40 bytes, each announcing another; the upload has to end by its own
    // limit, and the programme is taken from the first 100 bytes.
    blocco = QByteArray(100, '\0') + QByteArray(100, '\x01');
    blocco.replace(0, 4, QByteArray::fromHex("01000301"));
    EsitoProgOrPask r = Passi_CaricoProgOrPask(kCodiceLinea, false, {});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(richieste.count(kUpWeekStore), 5);
    // Pre-warning code 3 in the third byte stands for 20 minutes.
    EXPECT_EQ(Valore("SELECT Preavviso FROM Centrale").toInt(), 20);
    EXPECT_EQ(Valore("SELECT DayType FROM WeekJob WHERE DayIdn = 1").toInt(), 1);

    sempreAltri = false;
    // A single piece that announces no other, so the transfer itself ends normally and it is the
    // length of the block that is refused.
    blocco = QByteArray(40, '\x07');
    r = Passi_CaricoProgOrPask(kCodiceLinea, false, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.esito, "KO_MATES");
    EXPECT_EQ(Sessione().strDescrTrasf, Leggi_Dizionario(629).trimmed() + " 1");
    EXPECT_EQ(Valore("SELECT Preavviso FROM Centrale").toInt(), 20) << "nothing stored";

    rifiuta = kDnWeekStore;
    r = Passi_ScaricoProgOrPask(kCodiceLinea, false, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(Sessione().strDescrTrasf, Leggi_Dizionario(629).trimmed() + " 1") << "a refused piece fails the download";
}

TEST_F(OrarioCateneLinea, TuvioWeekAndChainsGoDownAndComeBack)
{
    if (!Modello_Conosciuto(QStringLiteral("Tuvio"))) GTEST_SKIP() << "a build without the Lirnu family has no Tuvio";
    Collega("Tuvio");
    ProgOrPaskSetParam(st(kCodiceLinea), 4, 8, 32);
    int passi = 0;
    EsitoProgOrPask r = Passi_CaricoProgOrPask(kCodiceLinea, true, [&] { ++passi; });
    ASSERT_TRUE(r.ok) << Sessione().strDescrTrasf.toStdString() << LogErrori().toStdString();
    // Two steps for the week and two for each of the four chains, 10 in all.
    EXPECT_EQ(passi, 2 + 2 * 4);
    EXPECT_EQ(Valore("SELECT group_concat(DayType) FROM (SELECT DayType FROM WeekJob ORDER BY IdRiga)").toString(), "0,1,2,3,0,1,2");
    EXPECT_EQ(Valore("SELECT JobTask || '/' || JobHour || '/' || JobMinute || '/' || JobParam1 FROM ChainJob "
                     "WHERE JobChain = 2 AND JobIdn = 5").toString(), "3/3/5/10");

    Esegui("UPDATE WeekJob SET DayType = 3 WHERE DayIdn = 1");
    Esegui("UPDATE ChainJob SET JobTask = 1, JobParam1 = 5, JobHour = 22 WHERE JobChain = 0 AND JobIdn = 1");
    r = Passi_ScaricoProgOrPask(kCodiceLinea, true, {});
    ASSERT_TRUE(r.ok) << Sessione().strDescrTrasf.toStdString();
    EXPECT_EQ(quint8(settimana.at(0)), 0x30);
    // 16 hex is hour 22. The minute 01 was not set by the test: it is what the first upload stored
    // for this job.
    EXPECT_EQ(jobs[0].left(6), QByteArray::fromHex("011601") + char(5) + QByteArray::fromHex("ffff"));
    EXPECT_EQ(richieste.count(kDnJobStore), 4);

    Esegui("UPDATE ChainJob SET JobTask = 0");
    ASSERT_TRUE(Passi_CaricoProgOrPask(kCodiceLinea, true, {}).ok);
    EXPECT_EQ(Valore("SELECT JobTask || '/' || JobHour FROM ChainJob WHERE JobChain = 0 AND JobIdn = 1").toString(), "1/22")
        << "the read-back gives what went down";
}

TEST_F(OrarioCateneLinea, TuvioFailuresStopAtTheirStep)
{
    if (!Modello_Conosciuto(QStringLiteral("Tuvio"))) GTEST_SKIP() << "a build without the Lirnu family has no Tuvio";
    Collega("Tuvio");
    ProgOrPaskSetParam(st(kCodiceLinea), 4, 8, 32);
    // Chain 2 gets no answer. The message numbers chains from 1, so it reports 3.
    rifiutaCatena = 2;
    EsitoProgOrPask r = Passi_CaricoProgOrPask(kCodiceLinea, true, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(Sessione().strDescrTrasf, Leggi_Dizionario(368).trimmed() + " 3");
    // Each Tuvio block is stored as it arrives, unlike the wireless block, which is stored whole
    // or not at all: 2 chains * 8 jobs = 16.
    EXPECT_EQ(Valore("SELECT count(*) FROM ChainJob WHERE JobTask = 3").toInt(), 16) << "chains 0 and 1 stay written";
    EXPECT_EQ(Valore("SELECT DayType FROM WeekJob WHERE DayIdn = 2").toInt(), 1) << "the week stays written";

    rifiuta = kDnWeekStore;
    r = Passi_ScaricoProgOrPask(kCodiceLinea, true, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(Sessione().strDescrTrasf, Leggi_Dizionario(348).trimmed());
    EXPECT_EQ(richieste.count(kDnJobStore), 0) << "no job block after a refused week";
}

}  // namespace
