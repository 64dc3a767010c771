// The alarm records of every family, their storage in the alarm archive with the viewer's alarm files, and
// the copy into the installation histories.
#include "AllarmiFixture.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/FileVisore.h"
#include "link/MemoriaAllarmi.h"
#include "link/RecordAllarmi.h"
#include "link/RegoleLinea.h"
#include "link/StoriciAllarmi.h"
#include "families/dorvo/AllarmiChiamataDorvo.h"
#include "families/kest/AllarmiChiamataKest.h"
#include "families/lirnu/AllarmiChiamataLirnu.h"
#include "families/pask/AllarmiChiamataPask.h"
#include "link/FrmPass.h"
#include "link/PannelloStato.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/PlatformError.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "storage/Percorsi.h"
#include "alarms/ReazioneAllarmi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>

using platform::db::Database;

namespace linktest {
namespace {

constexpr const char* kImpAllarmi = "00000042";

// A Dorvo record of 22 bytes with event type t, qualifier q and byte 15.
QByteArray RecordDorvoB15(int t, int q, int b15 = 0)
{
    QByteArray r(22, '\0');
    r[0] = char(0x07);
    r[1] = char(0xE9);
    r[8] = char(t);
    r[9] = char(q);
    r[14] = char(b15);
    return r;
}

TEST(RecordAllarme, CountRoundsHalvesToEven)
{
    const struct { int n, r, atteso; } casi[] = {
        {0, 3, 0}, {1, 3, 0}, {2, 3, 1}, {3, 3, 1}, {5, 3, 2}, {7, 2, 4}, {5, 2, 2}, {1, 2, 0}, {3, 2, 2},
        {33, 22, 2}, {11, 22, 0}, {44, 22, 2}, {55, 22, 2}, {77, 22, 4},
    };
    for (const auto& c : casi) EXPECT_EQ(Conta_Record(c.n, c.r), c.atteso) << c.n << "/" << c.r;
}

TEST(RecordAllarme, DorvoEventTypes)
{
    const struct { int t, q, b15, atteso; } casi[] = {
        {0, 1, 0, 19},  {0, 0, 0, 21},  {8, 5, 0, 19},  {50, 0, 0, 21}, {2, 1, 0, 26},  {2, 0, 0, 27},
        {3, 1, 0, 29},  {3, 0, 0, 33},  {21, 0, 0, 18}, {28, 9, 0, 18}, {30, 0, 0, 20}, {31, 1, 0, 20},
        {32, 1, 0, 22}, {32, 0, 0, 23}, {34, 0, 0, 30}, {34, 1, 0, 31}, {36, 0, 0, 24}, {37, 1, 0, 16},
        {61, 0, 0, 17}, {39, 0, 0, 25}, {55, 1, 0, 25}, {60, 0, 1, 18}, {60, 0, 8, 18}, {60, 0, 12, 22},
        {60, 0, 14, 31}, {60, 0, 5, 0}, {62, 0, 0, 17}, {63, 0, 0, 34}, {77, 0, 0, 41}, {79, 0, 0, 79},
        {40, 1, 0, 0},  {255, 0, 0, 0},
    };
    for (const auto& c : casi) EXPECT_EQ(Codice_AllarmeDorvo(RecordDorvoB15(c.t, c.q, c.b15)), c.atteso) << c.t << "," << c.q;
}

TEST(RecordAllarme, LirnuAndTuvioKinds)
{
    const struct { int b1, b2; bool tuvio; int atteso; } casi[] = {
        {1, 0, false, 18},    {129, 0, false, 28}, {3, 0, false, 20},   {131, 0, false, 32}, {4, 0, false, 31},
        {132, 0, false, 30},  {7, 0, false, 16},   {135, 0, false, 16}, {9, 0, false, 41},   {10, 0, false, 0},
        {14, 0, false, 0},    {0x70 | 2, 0, false, 19},  // bits 4 to 6 are not read
        {6, 10, false, 29},   {134, 10, false, 33}, {6, 0x1B, false, 26}, {134, 11, false, 27}, {6, 3, false, 25},
        {3, 0, true, 19},     {131, 0, true, 21},  {5, 0, true, 35},    {133, 0, true, 36},  {9, 0, true, 17},
        {137, 0, true, 16},   {14, 0, true, 63},   {142, 0, true, 62},  {11, 0, true, 41},   {12, 0, true, 0},
        {136, 10, true, 33},  {136, 11, true, 27}, {136, 2, true, 25},  {8, 10, true, 29},   {8, 11, true, 26},
        {8, 2, true, 25},     {6, 10, true, 31},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Codice_AllarmeLirnu(B({c.b1, c.b2, 0}).left(c.tuvio ? 3 : 2), c.tuvio), c.atteso)
            << c.b1 << "," << c.b2 << (c.tuvio ? " Tuvio" : "");
}

// A record cut short decodes from the bytes it has; a byte the mapping needs and lacks is an error.
TEST(RecordAllarme, ShortRecords)
{
    EXPECT_EQ(Codice_AllarmeDorvo(RecordDorvoB15(21, 0).left(9)), 18);
    EXPECT_THROW(Codice_AllarmeDorvo(RecordDorvoB15(60, 0, 1).left(14)), platform::PlatformError);
    EXPECT_THROW(Codice_AllarmeDorvo(RecordDorvoB15(2, 0).left(9)), platform::PlatformError);
    EXPECT_EQ(Codice_AllarmeLirnu(B({1}), false), 18);
    EXPECT_THROW(Codice_AllarmeLirnu(B({6}), false), platform::PlatformError);
}

TEST(RecordAllarme, ViewerLineLayout)
{
    const QDateTime quando(QDate(2026, 3, 4), QTime(5, 6));
    const QByteArray riga = Riga_FileAlm(quando, "42", "7", "Dorvo", 19, B({31, 160}));
    const QString mese = QLocale::system().monthName(3, QLocale::ShortFormat);
    EXPECT_EQ(riga, QString("\"04-%1-2026 05:06\",\"00000042\",\"0007\",\"Dorvo \",\"0019\",\"49706548\"\r\n")
                        .arg(mese).toLatin1());
}

class Decoders : public AllarmiTest {
protected:
    void SetUp() override
    {
        AllarmiTest::SetUp();
        impianto(kImpAllarmi, 7, true, "Dorvmini");
        FrmPass::Istanza();
    }
    // A message of installation kImpAllarmi (customer 7) of the family `famiglia`.
    static MessaggioAllarme Messaggio(const QString& famiglia, const QByteArray& dati = {})
    {
        return {kImpAllarmi, famiglia, "7", dati};
    }
    static QList<int> Codici(const AllarmiMessaggio& letti)
    {
        QList<int> codici;
        for (const AllarmeRicevuto& a : letti.allarmi) codici << a.codice;
        return codici;
    }
    static void Esegui_Passi(const AllarmiMessaggio& letti)
    {
        for (const auto& passo : letti.passi) passo();
    }
    // The message decoded by its family's rules and stored, as the alarm-call handler does.
    static AllarmiMemorizzati Memorizza(const MessaggioAllarme& m)
    {
        return Memorizza_Allarmi(m, Regole_Chiamata(m.famiglia).decodificaAllarmi(m).allarmi);
    }
};

// Each family's message: the alarm codes in record order, what each keeps, the boxes its steps show. A decoder
// stores nothing and waits for nothing: its pauses and boxes are steps for after the store.
TEST_F(Decoders, MessagesOfEveryFamily)
{
    struct Caso {
        const char* nome;
        const char* famiglia;
        QByteArray messaggio;
        bool tuvio;
        QList<int> codici;
        int scatole;   // message boxes with text 832
        int lunghezzaUltimo;  // Info bytes of the last alarm (-1: not checked)
    };
    QByteArray dorvo2 = B({18}) + RecordDorvoB15(34, 0) + RecordDorvoB15(60, 0, 5);
    const Caso casi[] = {
        {"Kest 25 with 0 and 3", "Kest", "\x19" "03", false, {26, 27}, 0, -1},
        {"Kest 25 all bits", "Kest", "\x19" "1?", false, {26, 27, 29, 33, 41}, 0, -1},
        {"Kest 16 then 99", "Kest", "\x10xx" "cxx", false, {16}, 1, -1},
        {"Kest fragment of two", "Kest", "\x12xx" "\x13x", false, {18, 19}, 0, -1},
        {"Kest fragment of one", "Kest", "\x12xx" "\x13", false, {18}, 0, -1},
        {"Kest unknown records: one notice", "Kest", "cxx" "\x12xx" "dxx", false, {18}, 1, -1},
        {"Lirnu longer than a message", "Lirnu", B({18}) + QByteArray(kMaxMessaggio, char(1)), false, {}, 0, -1},
        {"Dorvo two records", "Dorvo", dorvo2, false, {30, 0}, 0, 22},
        {"Dorvo half a record more", "Dorvo", dorvo2 + RecordDorvoB15(21, 0).left(11), false, {30, 0}, 0, 22},
        {"Dorvo not an alarm message", "Dorvo", B({19}) + RecordDorvoB15(21, 0), false, {}, 1, -1},
        {"Lirnu 1+7: four records", "Lirnu", B({18, 1, 0, 2, 0, 3, 0, 129}), false, {18, 19, 20, 28}, 0, 1},
        {"Lirnu 1+5: two records", "Lirnu", B({18, 1, 0, 2, 0, 3}), false, {18, 19}, 0, 2},
        {"Tuvio records of three", "Tuvio", B({18, 136, 10, 0, 136, 11, 0, 8, 2, 9}), true, {33, 27, 25}, 0, 3},
        {"Lirnu not an alarm message", "Lirnu", B({17, 1, 0}), false, {}, 1, -1},
        {"Pask 1+30: two records", "Pask", B({18}) + QByteArray(14, char(70)) + QByteArray(14, char(200)) + "xy",
         false, {70, 200}, 0, 14},
        {"Pasq 1+27: one record", "Pasq", B({18}) + QByteArray(27, char(5)), false, {5}, 0, 14},
        {"Pask code alone", "Pask", B({18}), false, {}, 0, -1},
        {"Pask not an alarm message", "Pask", B({1}) + QByteArray(14, char(5)), false, {}, 1, -1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Dialoghi_Mostrati().clear();
        const QString famiglia = QString(c.famiglia) == "Tuvio" ? "Lirnu" : c.famiglia;
        AllarmiMessaggio letti;
        if (famiglia == "Kest") letti = Decodifica_AllarmiKest(Messaggio(famiglia, c.messaggio));
        else if (famiglia == "Dorvo") letti = Decodifica_AllarmiDorvo(c.messaggio);
        else if (famiglia == "Lirnu") letti = Decodifica_AllarmiLirnu(c.messaggio, c.tuvio);
        else letti = Decodifica_AllarmiPask(c.messaggio);
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << "no box before the store";
        EXPECT_TRUE(allarmi().isEmpty());
        EXPECT_FALSE(letti.errore);
        EXPECT_EQ(Codici(letti), c.codici);
        EXPECT_EQ(letti.ricevuti.value_or(false), !c.codici.isEmpty());
        if (c.lunghezzaUltimo >= 0 && !letti.allarmi.empty()) {
            EXPECT_EQ(letti.allarmi.back().info.size(), c.lunghezzaUltimo);
        }
        Esegui_Passi(letti);
        EXPECT_EQ(Dialoghi_Mostrati().count("FrmMsgBox"), c.scatole);
    }
}

// The rows of a message keep its installation, family and customer, whatever the session says meanwhile.
TEST_F(Decoders, RowsTakeTheMessagesInstallationFamilyAndCustomer)
{
    chiamata("00000099", "Pask");  // the session says another call
    const QByteArray r1 = RecordDorvoB15(2, 1), r2 = RecordDorvoB15(3, 0);
    const AllarmiMemorizzati m = Memorizza(Messaggio("Dorvo", B({18}) + r1 + r2));
    EXPECT_TRUE(m.riuscito);
    EXPECT_EQ(m.righe.size(), 2u);
    const auto righe = allarmi();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].info, r1);
    EXPECT_EQ(righe[1].info, r2);
    for (const auto& r : righe) {
        EXPECT_EQ(r.codice, kImpAllarmi);
        EXPECT_EQ(r.tipo, "Dorvo");
        EXPECT_EQ(r.cliente, "7");
        EXPECT_EQ(r.flag.toInt(), 0);
    }
}

TEST_F(Decoders, RecordsOfABusPanelRestASecondEachOnceStored)
{
    const AllarmiMessaggio letti = Decodifica_AllarmiDorvo(B({18}) + RecordDorvoB15(2, 1) + RecordDorvoB15(3, 0));
    const qint64 t0 = platform::clock::nowMs();
    Esegui_Passi(letti);
    EXPECT_GE(trascorsi(t0), 2000);  // a second after each record, the last included
}

TEST_F(Decoders, ManualHandlingFromTheDescriptionOfTheTypeTheAlarmReadsAs)
{
    descrizione(31, 355, true);   // Technical
    descrizione(34, 539, false);  // Duress
    descrizione(16, 460, true);   // Armed
    descrizione(17, 461, false);  // Disarmed
    descrizione(19, 1072, true);  // a description id out of range marks nothing
    // Wireless records keep their panel's event code (byte 1, phase byte 2).
    const auto manuali = [](std::initializer_list<std::pair<int, int>> eventi) {
        QByteArray m = B({18});
        for (const auto& [evento, fase] : eventi) m += B({evento, fase}) + QByteArray(12, '\0');
        return Memorizza(Messaggio("Pask", m)).manuali;
    };
    EXPECT_EQ(manuali({{70, 0}}), 0);
    EXPECT_EQ(manuali({{70, 0}, {34, 0}}), 1);   // reads "Technical", not the duress of code 34
    EXPECT_EQ(manuali({{29, 1}, {99, 0}}), 0);  // tamper out of range; 99 reads as no type: stored all the same
    EXPECT_EQ(manuali({{61, 1}}), 1);            // arming activated
    EXPECT_EQ(manuali({{61, 0}}), 0);            // arming deactivated
    EXPECT_EQ(codiciAllarme(), (QList<int>{70, 70, 34, 29, 99, 61, 61}));
    EXPECT_TRUE(Decodifica_AllarmiPask({}).allarmi.empty());

    // A bus panel's code is its type: the Dorvo duress follows the Duress box. The window names the latest.
    EXPECT_EQ(Memorizza(Messaggio("Dorvo", B({18}) + RecordDorvoB15(63, 0))).manuali, 0);
    descrizione(34, 539, true);
    const AllarmiMemorizzati m = Memorizza(Messaggio("Dorvo", B({18}) + RecordDorvoB15(63, 0) + RecordDorvoB15(63, 1)));
    EXPECT_EQ(m.manuali, 2);
    EXPECT_EQ(m.testoManuale, Leggi_Dizionario(539).trimmed());
    EXPECT_EQ(m.infoManuale.toByteArray(), RecordDorvoB15(63, 1));
}

TEST_F(Decoders, KestCode57ReportedAndNotCountedAsAlarm)
{
    Selezione().strIdCliente = "3";
    const AllarmiMessaggio letti = Decodifica_AllarmiKest(Messaggio("Kest", "\x19" "20"));
    EXPECT_EQ(Codici(letti), QList<int>{57});
    EXPECT_EQ(letti.ricevuti, std::optional<bool>(false));
    const qint64 t0 = platform::clock::nowMs();
    Esegui_Passi(letti);
    EXPECT_GE(trascorsi(t0), 3000);
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(475));
    EXPECT_EQ(operazioni(), QStringList{"475/32"});
    Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalar("SELECT ID_Cliente FROM Sistema").toInt(), 7) << "the caller's customer";
}

TEST_F(Decoders, KestPanelMessageShowsItsWindow)
{
    Accoda_Pulsante("FrmGestMess", "CmdOk");
    const AllarmiMessaggio letti = Decodifica_AllarmiKest(Messaggio("Kest", "\x1a" "30" "\x10xx"));
    EXPECT_EQ(Codici(letti), QList<int>{16});
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
    Esegui_Passi(letti);
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"FrmGestMess"});
    EXPECT_EQ(Sessione().vntTipoMessaggio, "30");
}

// The Kest row carries the installation's status: the zones in alarm or tamper in stored order, or for the
// arming alarms the arming state.
TEST_F(Decoders, KestStatusText)
{
    const QString kest = "00000043";
    impianto(kest, 8, true, "Kest");
    {
        Database db(Percorso_Impianto(kest));
        db.execute("DELETE FROM Zone");
        db.execute("INSERT INTO Zone (Zona, InAllarme, InManomiss) VALUES (3, 1, 0), (12, -1, 0), (1, 0, 0), (5, 0, 1)");
        db.execute("UPDATE Centrale SET Stato = 7");
    }
    const MessaggioAllarme m{kest, "Kest", "8", "\x12xx\x10xx"};
    const AllarmiMessaggio letti = Decodifica_AllarmiKest(m);
    AllarmiMemorizzati memorizzati = Memorizza_Allarmi(m, letti.allarmi);
    {
        Database(Percorso_Impianto(kest)).execute("UPDATE Centrale SET Stato = 2");
    }
    EXPECT_TRUE(Memorizza(MessaggioAllarme{kest, "Kest", "8", "\x11xx"}).riuscito);
    const auto righe = allarmi();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(QString::fromLatin1(righe[0].info), "Z3-Z12-Z5-");
    EXPECT_EQ(QString::fromLatin1(righe[1].info), Leggi_Dizionario(505));
    EXPECT_TRUE(righe[2].info.isEmpty());
    // Once the status is uploaded, the rows of a message take it.
    {
        Database(Percorso_Impianto(kest)).execute("UPDATE Zone SET InAllarme = 0, InManomiss = 0 WHERE Zona <> 12");
    }
    Completa_Allarmi(m, letti.allarmi, memorizzati);
    EXPECT_EQ(QString::fromLatin1(allarmi()[0].info), "Z12-");
    EXPECT_TRUE(allarmi()[1].info.isEmpty()) << "Stato 2 now";
    EXPECT_TRUE(allarmi()[2].info.isEmpty()) << "another message's row stays";
}

// A Kest installation whose database is missing: its alarms are stored without the status it would give, and
// the error log says what was missing.
TEST_F(Decoders, AKestInstallationWithoutItsDatabaseStoresItsAlarmsWithoutStatus)
{
    const AllarmiMemorizzati m = Memorizza(MessaggioAllarme{"00000044", "Kest", "", "\x12xx\x10xx"});
    EXPECT_TRUE(m.riuscito);
    const auto righe = allarmi();
    ASSERT_EQ(righe.size(), 2);
    for (const auto& r : righe) {
        EXPECT_EQ(r.codice, "00000044");
        EXPECT_EQ(r.tipo, "Kest");
        EXPECT_TRUE(r.info.isEmpty());
    }
    EXPECT_EQ(Avviso_AllarmeAperto(), nullptr) << "nothing was lost";
    EXPECT_EQ(LogErrori().count("stored without its status"), 1) << LogErrori().toStdString();
    EXPECT_TRUE(LogErrori().contains("00000044")) << LogErrori().toStdString();
    EXPECT_TRUE(LogErrori().contains(Percorso_Impianto("00000044"))) << "what was missing";
}

// A message is one unit: when the archive refuses one of its records none is kept, the failure is shown and
// the acknowledgement is taken back so that the panel sends the whole message again.
TEST_F(Decoders, AMessageIsStoredWholeOrNotAtAll)
{
    Database(Percorso_Dati(kDbAllarmi))
        .execute("CREATE TRIGGER pieno BEFORE INSERT ON Allarmi WHEN (SELECT COUNT(*) FROM Allarmi) >= 2 "
                 "BEGIN SELECT RAISE(ABORT, 'full'); END");
    const MessaggioAllarme m = Messaggio("Lirnu", B({18, 1, 0, 2, 0, 3, 0}));
    const std::vector<AllarmeRicevuto> tre = Decodifica_AllarmiLirnu(m.dati, false).allarmi;
    EXPECT_FALSE(Memorizza_Allarmi(m, tre).riuscito);
    EXPECT_TRUE(allarmi().isEmpty());
    EXPECT_TRUE(pannelloStato().startsWith("ATTENZIONE! NO MEMORIZZAZIONE ALLARME. Cod:00000042-")) << pannelloStato().toStdString();
    EXPECT_NE(Avviso_AllarmeAperto(), nullptr) << "the failure stays on screen until seen";
    EXPECT_TRUE(LogErrori().contains("Kest.Memorizza_Allarme")) << LogErrori().toStdString();
    Database(Percorso_Dati(kDbAllarmi)).execute("DROP TRIGGER pieno");
    EXPECT_TRUE(Memorizza_Allarmi(m, tre).riuscito);
    EXPECT_EQ(codiciAllarme(), (QList<int>{18, 19, 20}));
}

TEST_F(Decoders, CustomerOfTheCallAndArchivesWithoutFlag)
{
    EXPECT_TRUE(Memorizza_Allarmi({"00000099", "Lirnu", "", {}}, {{18, B({1, 2})}}).riuscito);  // not in the registry
    EXPECT_EQ(allarmi().value(0).cliente, "");
    {
        Database db(Percorso_Dati(kDbAllarmi));
        db.execute("DROP TABLE Allarmi");
        db.execute("CREATE TABLE Allarmi (IdRiga INTEGER PRIMARY KEY, DataOra TEXT, CodiceImpianto INTEGER, "
                   "Allarme INTEGER, Info, ID_Cliente INTEGER, Tipo TEXT)");
    }
    EXPECT_TRUE(Memorizza_Allarmi(Messaggio("Lirnu"), {{19, B({2, 0})}}).riuscito);
    ASSERT_EQ(allarmi().size(), 1);
    EXPECT_EQ(allarmi().first().cliente, "7");
}

TEST_F(Decoders, ViewerFilesForDorvoAlarmsOnly)
{
    const auto fileAlm = [this] { return QDir(folder.dataFolder()).entryList({"*.ALM"}, QDir::Files, QDir::Name); };
    const auto memorizza = [](const QString& famiglia, int codice, const QByteArray& info) {
        return Memorizza_Allarmi(Messaggio(famiglia), {{codice, info}}).riuscito;
    };
    EXPECT_TRUE(memorizza("Dorvo", 19, RecordDorvoB15(0, 1)));  // no viewer: no file
    EXPECT_TRUE(fileAlm().isEmpty());
    booVisore3D = true;
    Imposta_NumeroFileAlm(9999);
    EXPECT_TRUE(memorizza("Dorvo", 19, RecordDorvoB15(0, 1)));
    EXPECT_TRUE(memorizza("Dorvo", 21, RecordDorvoB15(0, 0)));
    EXPECT_TRUE(memorizza("Pask", 5, QByteArray(14, '\1')));
    const QStringList files = fileAlm();
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].endsWith("9999.ALM") || files[0].endsWith("0000.ALM")) << files[0].toStdString();
    QStringList numeri;
    for (const auto& f : files) {
        EXPECT_EQ(f.size(), 20);
        numeri << f.mid(12, 4);
    }
    numeri.sort();
    EXPECT_EQ(numeri, (QStringList{"0000", "9999"}));
    EXPECT_EQ(Numero_FileAlm(), 1);
    QFile f(folder.dataFolder() + "/" + files[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> campi = f.readAll().trimmed().split(',');
    ASSERT_EQ(campi.size(), 6);
    EXPECT_EQ(campi[1], "\"00000042\"");
    EXPECT_EQ(campi[2], "\"0007\"") << "the message's customer";
    EXPECT_EQ(campi[5].size(), 88 + 2);
}

class Storici : public AllarmiTest {
protected:
    void SetUp() override
    {
        AllarmiTest::SetUp();
        impianto("00000003", 1, true, "Pask");
        impianto("00000007", 2, true, "Pask");
        FrmPass::Istanza();
    }
};

TEST_F(Storici, RowsCopiedByInstallationAndFlagged)
{
    aggiungiAllarme("00000007", 70, 0);
    aggiungiAllarme("00000003", 30, 0);
    aggiungiAllarme("00000007", 71, 0);
    aggiungiAllarme("00000003", 31, 1);        // copied before
    aggiungiAllarme("00000003", 32, QVariant());  // empty flag: left alone
    Trasf_Allarmi();
    EXPECT_EQ(codiciAllarme(Percorso_Storico("00000003").section('/', -1)), QList<int>{30});
    EXPECT_EQ(codiciAllarme(Percorso_Storico("00000007").section('/', -1)), (QList<int>{70, 71}));
    for (const auto& r : allarmi()) EXPECT_EQ(r.flag.isNull() ? -1 : r.flag.toInt(), r.allarme == 32 ? -1 : 1) << r.allarme;
    Trasf_Allarmi();  // nothing new: nothing copied twice
    EXPECT_EQ(righeStorico("00000007"), 2);
}

// A missing history holds back only its own installation's rows: the others are copied and the archive is
// trimmed all the same, keeping the rows held back.
TEST_F(Storici, MissingHistoryDoesNotStopTheOthers)
{
    QFile::remove(Percorso_Storico("00000003"));
    for (int i = 0; i < 120; ++i) aggiungiAllarme("00000009", 1, 1, "2020-01-01 00:00:00");
    aggiungiAllarme("00000003", 30, 0);
    aggiungiAllarme("00000007", 70, 0);
    Apri_LogErrore();
    Trasf_Allarmi();
    EXPECT_EQ(righeStorico("00000007"), 1);
    const auto righe = allarmi();
    EXPECT_EQ(righe.size(), 100);  // trimmed to the newest, 3's and 7's among them
    int trattenute = 0;
    for (const auto& r : righe)
        if (r.codice == "00000003") {
            EXPECT_EQ(r.flag.toInt(), 0);
            ++trattenute;
        }
    EXPECT_EQ(trattenute, 1);
    QFile::copy(Percorso_Dati("ALL00000007.mdb"), Percorso_Storico("00000003"));
    Database(Percorso_Storico("00000003")).execute("DELETE FROM Allarmi");
    Trasf_Allarmi();  // the history is back: its rows follow
    EXPECT_EQ(righeStorico("00000003"), 1);
    QFile f(StatoLogErrore().strFileLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("General.Trasf_Allarmi"));
}

// The copy and the flag land together: a failure (or a kill) between them leaves neither, and the next run
// copies the rows once.
TEST_F(Storici, ACopyThatFailsHalfWayLeavesNeitherCopyNorFlag)
{
    aggiungiAllarme("00000003", 30, 0);
    aggiungiAllarme("00000007", 70, 0);
    Database(Percorso_Dati(kDbAllarmi))
        .execute("CREATE TRIGGER ferma BEFORE UPDATE OF Flag ON Allarmi WHEN NEW.CodiceImpianto = 3 "
                 "BEGIN SELECT RAISE(ABORT, 'stopped'); END");
    Trasf_Allarmi();
    EXPECT_EQ(righeStorico("00000003"), 0);
    EXPECT_EQ(righeStorico("00000007"), 1);
    Database(Percorso_Dati(kDbAllarmi)).execute("DROP TRIGGER ferma");
    Trasf_Allarmi();
    EXPECT_EQ(righeStorico("00000003"), 1);
    EXPECT_EQ(righeStorico("00000007"), 1);
    for (const auto& r : allarmi()) EXPECT_EQ(r.flag.toInt(), 1) << r.allarme;
}

TEST_F(Storici, TrimKeepsTheNewestAndTheUncopied)
{
    for (int i = 0; i < 110; ++i) aggiungiAllarme("00000003", 1, 1, "2020-01-01 00:00:00");
    aggiungiAllarme("00000003", 2, 0, "2019-01-01 00:00:00");           // old, not copied before this run
    aggiungiAllarme("00000003", 3, QVariant(), "2019-01-01 00:00:00");  // old, empty flag
    for (int i = 0; i < 100; ++i) aggiungiAllarme("00000007", 4, 1, "2025-01-01 00:00:00");
    Trasf_Allarmi();
    // The copy of this run flags the old row 2, which the trim then removes with the other old copied rows.
    const auto righe = allarmi();
    EXPECT_EQ(righe.size(), 101);
    EXPECT_EQ(codiciAllarme().count(4), 100);
    EXPECT_EQ(codiciAllarme().count(3), 1);
    EXPECT_EQ(codiciAllarme(Percorso_Storico("00000003").section('/', -1)), QList<int>{2});
}

TEST_F(Storici, WarningsForFullHistories)
{
    for (const char* c : {"00000003", "00000007"}) {
        Database db(Percorso_Storico(c));
        for (int i = 0; i < 300; ++i) db.execute("INSERT INTO Allarmi (Allarme) VALUES (1)");
    }
    aggiungiAllarme("00000003", 30, 0);
    aggiungiAllarme("00000007", 70, 0);
    QString riga2;
    RispostaDialogo r;
    r.dialogo = "FrmMsgBox";
    r.pulsante = "Command3";
    r.prima = [&](QDialog& d) { riga2 = d.findChild<QLabel*>("Label2")->text(); };
    Accoda_Risposta(r);
    Trasf_Allarmi();
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"FrmMsgBox"});
    EXPECT_TRUE(riga2.contains("00000003 ")) << riga2.toStdString();
    EXPECT_TRUE(riga2.contains(" 300 "));
    EXPECT_TRUE(pannelloStato().contains("00000007")) << pannelloStato().toStdString();

    // 300 rows after the copy: no warning.
    Dialoghi_Mostrati().clear();
    Pannello_Testo("before");
    Database(Percorso_Storico("00000007")).execute("DELETE FROM Allarmi WHERE rowid > 299");
    aggiungiAllarme("00000007", 71, 0);
    Trasf_Allarmi();
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
    EXPECT_EQ(pannelloStato(), "before");
}

}  // namespace
}  // namespace linktest
