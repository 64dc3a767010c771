// Backup sets: what they hold, that they restore what was backed up, and that a damaged set changes nothing.
#include "Ambiente.h"

#include "archive/Backup.h"
#include "archive/ChiaveInsieme.h"
#include "archive/FrmSistema.h"
#include "archive/InsiemeBackup.h"
#include "archive/Ripristino.h"
#include "archive/SfogliaCartelle.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"
#include "registry/CodiciAccesso.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <sys/mount.h>

namespace {
QString leggiElenco(const QString& cartella)
{
    QFile f(cartella + "/" + kFileElenco);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray r = f.readAll();
    EXPECT_TRUE(r.endsWith("\r\n"));
    r.chop(2);
    return Decodifica_Testo(platform::text::fromCp1252(r));
}
}  // namespace

TEST(InsiemeBackup, ListTokensNameOnlyTheProgramsOwnFiles)
{
    const struct { const char* voce; const char* file; } casi[] = {
        {"ANAGRAF", "Anagraf.mdb"}, {"sistema", "Sistema.mdb"}, {"DORVMAXI", "Dorvmaxi.mdb"},
        {"00000012", "00000012.mdb"}, {"ALL00000012", "ALL00000012.mdb"}, {"all00000012", "ALL00000012.mdb"},
        {"LIRNA", "Lirna.mdb"}, {"tuvio", "Tuvio.mdb"}, {"PASK", "Pask.mdb"}, {"PASQ", "Pasq.mdb"},
        {"0000012", ""}, {"ALL0000001a", ""}, {"../Anagraf", ""}, {"ALL../../x", ""}, {"LIRNO", ""}, {"", ""},
        {"00000012/../x", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(File_DiVoce(c.voce), QString(c.file)) << c.voce;
}

TEST(InsiemeBackup, TickingOffACodeTakesItsOwnTokenNotTheOneInsideTheHistoryName)
{
    QString elenco = kTestaBackup + Voce_Impianto("00000012") + Voce_Impianto("00000345");
    EXPECT_EQ(elenco.size(), 95 + 2 * 21) << "the fourteen names of the head, then 21 characters an installation";
    EXPECT_EQ(Testa_Elenco(elenco), 95);
    EXPECT_TRUE(Spunta_Voce(elenco, "00000012", false));
    EXPECT_EQ(elenco.mid(95, 12), "ALL00000012|");
    EXPECT_TRUE(Spunta_Voce(elenco, "ALL00000012", false));
    EXPECT_EQ(elenco, kTestaBackup + Voce_Impianto("00000345"));
    EXPECT_FALSE(Spunta_Voce(elenco, "all00000345", false)) << "the merge compares exactly";
    EXPECT_TRUE(Spunta_Voce(elenco, "all00000345", true));
    EXPECT_EQ(Decodifica_Testo(Codifica_Testo(elenco)), elenco);
}

class BackupSet : public AmbienteArchivio {
protected:
    void SetUp() override
    {
        AmbienteArchivio::SetUp();
        Popola();
        destinazione = folder.root() + "/chiavetta";
        QDir().mkpath(destinazione);
    }
    // Restores `da` through the window, replacing everything (the two questions answered Yes).
    void Sostituisci_Tutto(FrmSistema* f, const QString& da)
    {
        f->MnuRestoreS->trigger();
        f->Dir1->Imposta_Percorso(da);
        Accoda_Pulsante("FrmMsgBox", "Command1");
        Accoda_Pulsante("FrmMsgBox", "Command1");
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
    }
    QString destinazione;
};

TEST_F(BackupSet, TwoChosenInstallationsGiveAPrunedVerifiedSetInANewFolder)
{
    QFile::copy(Percorso_Dati(kDbAnagraf), destinazione + "/Anagraf.mdb");  // someone else's file stays
    const QString set = Salva(destinazione, {"00000012", "00000345"});
    ASSERT_FALSE(set.isEmpty()) << LogErrori().toStdString();
    EXPECT_TRUE(Leggi_Messaggio().startsWith(Leggi_Dizionario(256).trimmed())) << Leggi_Messaggio().toStdString();
    EXPECT_TRUE(QFile::exists(destinazione + "/Anagraf.mdb"));
    EXPECT_TRUE(QDir(destinazione).entryList({".Backup-*"}, QDir::Dirs | QDir::Hidden).isEmpty()) << "no temporary folder left";

    EXPECT_EQ(leggiElenco(set), kTestaBackup + Voce_Impianto("00000012") + Voce_Impianto("00000345"));
    EXPECT_TRUE(Leggi_Insieme(set).valido) << Leggi_Insieme(set).errore.toStdString();
    EXPECT_FALSE(QFile::exists(set + "/00000007.mdb"));
    const QString a = set + "/Anagraf.mdb";
    EXPECT_EQ(Valore(a, "SELECT group_concat(CodiceImp) FROM (SELECT CodiceImp FROM Impianti ORDER BY CodiceImp)").toString(), "12,345");
    EXPECT_EQ(Valore(a, "SELECT group_concat(ID) FROM Clienti").toString(), "5");
    EXPECT_EQ(Valore(a, "SELECT count(*) FROM Interventi WHERE CodiceImp = 7").toInt(), 0);
    EXPECT_EQ(Valore(a, "SELECT ListaCentrali || '/' || ListaSettori FROM Operator WHERE ID = 0").toString(),
              "00000012|/16777215|") << "one slot per chosen Dorvo installation, its sectors kept";
    EXPECT_EQ(Valore(a, "SELECT ListaCentrali || '/' || ListaSettori FROM Operator WHERE ID = 1").toString(),
              "00000012|/00004095|");
    EXPECT_EQ(Valore(a, "SELECT Login FROM Operator WHERE ID = 0").toString(),
              Valore(kDbAnagraf, "SELECT Login FROM Operator WHERE ID = 0").toString()) << "codes stay hashed";
    for (const char* f : {"Allarmi.mdb", "Eventi.mdb"})
        EXPECT_EQ(Valore(set + "/" + f, QString("SELECT count(*) FROM %1 WHERE CodiceImpianto = 7").arg(QString(f).section('.', 0, 0))).toInt(), 0);
    EXPECT_EQ(Valore(set + "/Operaz.mdb", "SELECT count(*) FROM Sistema").toInt(), 2)
        << "the entries of 12 and 345 only; one without installation is not kept";
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).last(), "255/252");
}

// A backup taken right after entries holds them, in a log file that is the whole log by itself, as older
// sets hold it; a restore under the running program gives the log back as the set holds it, and the entries
// after it go into the restored file.
TEST_F(BackupSet, ABackupRightAfterEntriesHoldsThemAndARestoreLogsOnIntoTheRestoredFile)
{
    MemOperazione(7, 1);
    MemOperazione(240, 32);
    const QStringList prima = RigheOperaz({"Parametro", "Operazione"});
    const QString set = Salva(destinazione);
    ASSERT_FALSE(set.isEmpty()) << LogErrori().toStdString();
    QFile copia(set + "/" + kDbOperaz);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.read(20).mid(18, 2), QByteArray("\x01\x01", 2)) << "a rollback journal's header";
    copia.close();
    EXPECT_EQ(QDir(set).entryList({"Operaz*"}, QDir::Files), QStringList{kDbOperaz});
    ASSERT_TRUE(Leggi_Insieme(set).valido);
    QStringList nelSet;
    {
        platform::db::Database db(set + "/" + kDbOperaz, platform::db::OpenMode::ReadOnly);
        for (auto rs = db.openTable("Sistema"); !rs.eof(); rs.moveNext())
            nelSet << rs.text("Parametro") + "/" + rs.text("Operazione");
    }
    EXPECT_EQ(nelSet, prima);

    MemOperazione(8, 1);  // after the backup: the restore drops it
    FrmSistema* f = Apri();
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(set);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    // An alarm call logged while the last question is open, after the safety copy: the restore drops it too.
    Accoda_Risposta({"FrmMsgBox", "Command1", {}, {}, [](QDialog&) { MemOperazione(216, 221); }});
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
    MemOperazione(9, 1);
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}), prima + QStringList({"418/252", "9/1"}));
}

// A choice that holds no installation writes nothing: one beep, the reason, and the dialog stays open.
TEST_F(BackupSet, AChoiceWithoutInstallationsIsRefusedAndWritesNoSet)
{
    AggiungiCliente(9, "Verdi");
    const struct { const char* caso; const char* cliente; int testo; } casi[] = {
        {"no entry selected", nullptr, testiArchivio::kNessunImpianto},
        {"unknown customer", "Bianchi", testiArchivio::kClienteIgnoto},
        {"customer without installations", "Verdi", testiArchivio::kClienteSenzaImpianti},
    };
    const int voci = RigheOperaz({"Parametro"}).size();
    for (const auto& c : casi) {
        FrmSistema* f = Apri();
        f->MnuDisco->trigger();
        if (c.cliente) {
            f->optCliente->click();
            f->cboClienti->setEditText(c.cliente);
        } else {
            f->lstImpianti->clearSelection();
        }
        f->Dir1->Imposta_Percorso(destinazione);
        const int beep = platform::sys::beepCount();
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(platform::sys::beepCount() - beep, 1) << c.caso;
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(c.testo).trimmed()) << c.caso;
        EXPECT_TRUE(f->fraArchivi->isVisible()) << c.caso;
        EXPECT_TRUE(QDir(destinazione).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty()) << c.caso;
    }
    EXPECT_EQ(RigheOperaz({"Parametro"}).size(), voci) << "no backup logged";
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

TEST_F(BackupSet, AMissingSourceStopsTheBackupAndLeavesNoSet)
{
    QFile::remove(Percorso_Storico("00000345"));
    Accoda_Pulsante("FrmMsgBox", "Command3");
    EXPECT_TRUE(Salva(destinazione).isEmpty());
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455));
    EXPECT_TRUE(QDir(destinazione).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(RigheOperaz({"Parametro"}).contains("255"));
}

// Back up, damage the live data, restore: every table is as it was backed up.
TEST_F(BackupSet, RestoringAfterDamageGivesBackEveryTable)
{
    const Istantanea prima = Fotografa(Dati());
    const QString set = Salva(destinazione);
    ASSERT_FALSE(set.isEmpty());
    QFile::remove(Percorso_Impianto("00000012"));
    {
        QFile f(Percorso_Dati(kDbEventi));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(0);
        f.write(QByteArray(100, 'x'));
    }
    Esegui(kDbAllarmi, "INSERT INTO Allarmi (CodiceImpianto, Allarme) VALUES (345, 9)");
    Esegui(kDbAnagraf, "UPDATE Clienti SET Nome = 'Changed' WHERE ID = 5");
    for (const char* modello : {"Kest.mdb", "Lirna.mdb", "Tuvio.mdb", "Pask.mdb", "Pasq.mdb"})
        Esegui(modello, "DELETE FROM Settori");  // every model's template comes back

    Sostituisci_Tutto(Apri(), set);
    EXPECT_EQ(Aperti_AdAltri(Dati()), QStringList()) << "a restored database keeps the data folder's mode, not the set's";

    Istantanea dopo = Fotografa(Dati());
    QStringList& log = dopo["operaz.mdb"]["Sistema"];
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains("|418|252|")) << log.last().toStdString();
    log.removeLast();
    EXPECT_EQ(dopo, prima);
    EXPECT_TRUE(QFile::exists(Cartella_Sicurezza() + "/" + kFileManifesto)) << "the safety copy is itself a set";
    EXPECT_EQ(Valore(Cartella_Sicurezza() + "/Anagraf.mdb", "SELECT Nome FROM Clienti WHERE ID = 5").toString(), "Changed");
}

// Each damage refuses the whole set before anything changes: no safety copy, no file of the data folder.
TEST_F(BackupSet, ADamagedMissingExtraOrEscapingFileRefusesTheSet)
{
    const QString set = Salva(destinazione);
    ASSERT_FALSE(set.isEmpty());
    auto copia = [&](const QString& nome) {
        const QString c = folder.root() + "/" + nome;
        QDir().mkpath(c);
        for (const QString& f : QDir(set).entryList(QDir::Files)) QFile::copy(set + "/" + f, c + "/" + f);
        return c;
    };
    const struct { const char* nome; std::function<void(const QString&)> danno; } casi[] = {
        {"damaged", [](const QString& c) {
             QFile f(c + "/Eventi.mdb");
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(f.size() - 10);
             f.write("0123456789");
         }},
        {"missing", [](const QString& c) { QFile::remove(c + "/ALL00000345.mdb"); }},
        {"extra", [](const QString& c) { QFile::copy(c + "/00000345.mdb", c + "/00000999.mdb"); }},
        {"escaping", [](const QString& c) {
             // A list and a manifest that agree with each other, naming a file outside the set's folder.
             Scrivi_ElencoEManifesto(c, kTestaBackup + "../../Dati/Anagraf|");
         }},
        {"nomanifest", [](const QString& c) { QFile::remove(c + "/" + kFileManifesto); }},
    };
    const Istantanea prima = Fotografa(Dati());
    for (const auto& caso : casi) {
        const QString c = copia(caso.nome);
        caso.danno(c);
        EXPECT_FALSE(Leggi_Insieme(c).valido) << caso.nome;
        FrmSistema* f = Apri();
        f->MnuRestoreS->trigger();
        f->Dir1->Imposta_Percorso(c);
        Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) {
                             EXPECT_EQ(d.findChild<QLabel*>("Label2")->text(), Leggi_Dizionario(865).trimmed()) << caso.nome;
                         }});
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455)) << caso.nome;
        EXPECT_FALSE(QFileInfo::exists(Cartella_Sicurezza())) << caso.nome;
        EXPECT_EQ(Fotografa(Dati()), prima) << caso.nome;
    }
}

// The safety copy undoes a restore: restoring from it takes no new safety copy and gives back the data.
TEST_F(BackupSet, TheSafetyFolderBringsBackTheDataAsTheyWereBeforeARestore)
{
    const QString set = Salva(destinazione, {"00000012"});
    ASSERT_FALSE(set.isEmpty());
    Esegui(kDbAnagraf, "UPDATE Clienti SET Nome = 'Before the restore' WHERE ID = 6");
    const Istantanea prima = Fotografa(Dati());
    FrmSistema* f = Apri();
    Sostituisci_Tutto(f, set);
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT count(*) FROM Impianti").toInt(), 1);
    EXPECT_FALSE(QFile::exists(Percorso_Impianto("00000345"))) << "a replace-all drops the previous installations";
    const QByteArray manifesto = [&] {
        QFile m(Cartella_Sicurezza() + "/" + kFileManifesto);
        return m.open(QIODevice::ReadOnly) ? m.readAll() : QByteArray();
    }();
    Sostituisci_Tutto(f, Cartella_Sicurezza());
    QFile m(Cartella_Sicurezza() + "/" + kFileManifesto);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    EXPECT_EQ(m.readAll(), manifesto) << "no new safety copy over the one being restored";
    Istantanea dopo = Fotografa(Dati());
    for (Istantanea* i : {&dopo}) (*i)["operaz.mdb"]["Sistema"] = prima.value("operaz.mdb").value("Sistema");
    EXPECT_EQ(dopo, prima);
}

// An installation whose alarm history is not in the data folder: the safety copy lists what it took, so that
// it restores whole, and a merge from it asks about each installation it holds.
TEST_F(BackupSet, ASafetyCopyOfAnInstallationWithoutAlarmHistoryRestoresAndMerges)
{
    ASSERT_TRUE(QFile::remove(Percorso_Storico("00000007")));
    const QString set = Salva(destinazione, {"00000012"});
    ASSERT_FALSE(set.isEmpty());
    const Istantanea prima = Fotografa(Dati());
    FrmSistema* f = Apri();
    Sostituisci_Tutto(f, set);
    ASSERT_FALSE(QFile::exists(Percorso_Impianto("00000007")));
    EXPECT_EQ(leggiElenco(Cartella_Sicurezza()),
              kTestaSicurezza + "00000007|" + Voce_Impianto("00000012") + Voce_Impianto("00000345"));

    // Merged: only 12 is in the registry now, and it is the one asked about (kept as it is here).
    Esegui(kDbAnagraf, "UPDATE Impianti SET IndirizzoImp = 'Changed' WHERE CodiceImp = 12");
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(Cartella_Sicurezza());
    QStringList domande;
    Accoda_Pulsante("FrmMsgBox", "Command3");  // merge
    Accoda_Risposta({"FrmMsgBox", "Command2", {}, {}, [&](QDialog& d) { domande << d.findChild<QLabel*>("Label1")->text(); }});
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
    EXPECT_EQ(domande, QStringList{Leggi_Dizionario(40).trimmed() + " 00000012 " + Leggi_Dizionario(906).trimmed()});
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT IndirizzoImp FROM Impianti WHERE CodiceImp = 12").toString(), "Changed");
    EXPECT_TRUE(QFile::exists(Percorso_Impianto("00000007")));
    EXPECT_TRUE(QFile::exists(Percorso_Storico("00000345")));

    // Replaced: the data as they were before the first restore (but the history of 7, which the work after
    // every restore makes again).
    Sostituisci_Tutto(f, Cartella_Sicurezza());
    Istantanea dopo = Fotografa(Dati());
    dopo["operaz.mdb"]["Sistema"] = prima.value("operaz.mdb").value("Sistema");
    dopo.remove("all00000007.mdb");
    EXPECT_EQ(dopo, prima);
}

// Without a safety copy there is no way back: the restore stops before it replaces anything and says why.
TEST_F(BackupSet, ASafetyCopyThatCannotBeMadeStopsTheRestore)
{
    const QString set = Salva(destinazione, {"00000012"});
    ASSERT_FALSE(set.isEmpty());
    FrmSistema* f = Apri();
    // A file where the safety folder goes.
    {
        QFile bak(Cartella_Sicurezza());
        ASSERT_TRUE(bak.open(QIODevice::WriteOnly));
        bak.write("not a folder");
    }
    // The log's file may leave WAL mode meanwhile, which rewrites it with the same rows: its rows are compared.
    const auto file = [](const QString& cartella) {
        QMap<QString, QByteArray> f;
        for (const QString& n : QDir(cartella).entryList(QDir::Files)) {
            QFile in(cartella + "/" + n);
            if (!n.startsWith(kDbOperaz) && in.open(QIODevice::ReadOnly)) f[n] = in.readAll();
        }
        return f;
    };
    const auto dati = file(Dati());
    const QStringList log = Fotografa(Dati())["operaz.mdb"]["Sistema"];
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(set);
    QStringList righe;
    Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) {
                         for (const char* n : {"Label1", "Label2", "Label3"}) righe << d.findChild<QLabel*>(n)->text();
                     }});
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455));
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe.mid(0, 2), (QStringList{Leggi_Dizionario(527), Leggi_Dizionario(436)}));
    EXPECT_TRUE(righe[2].contains("Bak")) << righe[2].toStdString();
    EXPECT_EQ(file(Dati()), dati) << "nothing replaced";
    EXPECT_EQ(Fotografa(Dati())["operaz.mdb"]["Sistema"], log);
    EXPECT_TRUE(QFileInfo(Cartella_Sicurezza()).isFile());
    EXPECT_TRUE(QDir(platform::sys::programFolder()).entryList({".Bak-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
}

// A full target is said as a full disk, whatever runs out first: room for the set, for its folder or for its
// first file. Nothing is left in the target.
TEST_F(BackupSet, AFullTargetIsSaidAsAFullDisk)
{
    const char* casi[] = {"size=1000k", "size=1000k,nr_inodes=1", "size=1000k,nr_inodes=2"};
    for (const char* opzioni : casi) {
        SCOPED_TRACE(opzioni);
        const QString disco = folder.root() + "/disco";
        QDir().mkpath(disco);
        if (::mount("tmpfs", QFile::encodeName(disco).constData(), "tmpfs", 0, opzioni) != 0)
            GTEST_SKIP() << "no small disk of its own can be mounted here";
        const auto smonta = qScopeGuard([&] { ::umount2(QFile::encodeName(disco).constData(), MNT_DETACH); });
        const qsizetype logPrima = LogErrori().size();
        QStringList righe;
        Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) {
                             for (const char* n : {"Label1", "Label2", "Label3"}) righe << d.findChild<QLabel*>(n)->text();
                         }});
        EXPECT_TRUE(Salva(disco).isEmpty());
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455));
        EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(527), Leggi_Dizionario(513), ""}));
        const QString log = LogErrori().mid(logPrima);
        EXPECT_TRUE(log.contains("No space left on device")) << log.toStdString();
        EXPECT_FALSE(log.contains("Unknown error")) << log.toStdString();
        EXPECT_TRUE(QDir(disco).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

// An older set without list file: the operator is told, may go on, and the list comes from its registry.
TEST_F(BackupSet, ASetWithoutListFileIsReadFromItsRegistryAfterAQuestion)
{
    const QString set = Salva(destinazione);
    ASSERT_FALSE(set.isEmpty());
    QFile::remove(set + "/" + kFileElenco);
    QFile::remove(set + "/" + kFileManifesto);
    const InsiemeLetto letto = Leggi_Insieme(set);
    ASSERT_TRUE(letto.valido) << letto.errore.toStdString();
    EXPECT_EQ(letto.elenco, kTestaSenzaElenco + "00000007|00000012|00000345|");
    EXPECT_EQ(letto.formato.primo, 39);
    EXPECT_NE(letto.Nel_Set("ALL00000012.mdb"), QString()) << "the history comes along although the list does not name it";

    FrmSistema* f = Apri();
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(set);
    Accoda_Pulsante("FrmMsgBox", "Command3");  // no list file
    Accoda_Pulsante("FrmMsgBox", "Command2");  // stop
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455));
    EXPECT_FALSE(Sessione().booOccupato);

    Esegui(kDbAnagraf, "UPDATE Clienti SET Nome = 'Changed' WHERE ID = 5");
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(set);
    for (const char* p : {"Command3", "Command1", "Command1", "Command1"}) Accoda_Pulsante("FrmMsgBox", p);
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420));
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT Nome FROM Clienti WHERE ID = 5").toString(), "Neri");
}

// The folder browser opens where a set may go: past the data and safety folders of the program folder.
TEST_F(BackupSet, TheFolderBrowserOpensOutsideTheDataAndSafetyFolders)
{
    QDir().mkpath(Cartella_Sicurezza());
    QDir().mkpath(platform::sys::programFolder() + "/Salvataggi");
    FrmSistema* f = Apri();
    for (QAction* voce : {f->MnuDisco, f->MnuRestoreS}) {
        voce->trigger();
        EXPECT_EQ(QFileInfo(f->Dir1->Percorso()).fileName(), "Salvataggi") << voce->objectName().toStdString();
    }
}

// A set of an older version carries the key of its codes in the clear, and still restores anywhere without
// a passphrase: on a machine without a key the set's becomes its own; on one with another key the codes
// come under that one. An older set without a key whose codes another key wrote is reported, and the code
// is unknown rather than garbage.
TEST_F(BackupSet, AnOlderSetsKeyInTheClearStillBringsItsCodesUnderTheKeyOfTheMachineRestoring)
{
    {
        platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
        ASSERT_TRUE(Scrivi_CodiceAccesso(anagraf, "00000012", "CodInstalla", "123456"));
        ASSERT_TRUE(Scrivi_CodiceAccesso(anagraf, "00000345", "TeleSorvegl", "777"));
    }
    QFile mia(Percorso_ChiaveCodici());
    ASSERT_TRUE(mia.open(QIODevice::ReadOnly));
    const QByteArray chiaveOrigine = mia.readAll();
    mia.close();
    Accoda_Frase("correct horse", "correct horse");
    const QString set = Salva(destinazione);
    ASSERT_FALSE(set.isEmpty());
    for (const QString& f : QDir(set).entryList(QDir::Files)) {
        QFile file(set + "/" + f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("123456")) << f.toStdString() << ": the code travels encrypted";
    }
    // The set as an older version wrote it.
    ASSERT_TRUE(QFile::remove(set + "/" + kFileChiaveAvvolta));
    ASSERT_TRUE(QFile::copy(Percorso_ChiaveCodici(), set + "/" + kFileChiaveInsieme));
    Scrivi_ElencoEManifesto(set, leggiElenco(set));
    const auto leggi = [](const char* codice, const char* colonna) {
        const QString memorizzato =
            Valore(kDbAnagraf, QString("SELECT %1 FROM Impianti WHERE CodiceImp = ?").arg(colonna), {QString(codice).toInt()}).toString();
        return Decifra_CodiceAccesso(memorizzato, codice, colonna);
    };
    const auto niente = [] {
        Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [](QDialog& d) {
                             ADD_FAILURE() << d.findChild<QLabel*>("Label3")->text().toStdString();
                         }});
    };

    struct Caso {
        const char* nome;
        std::optional<QByteArray> chiaveQui;  // the key file of the machine restoring (none: a fresh settings folder)
    };
    const Caso casi[] = {{"a machine without a key", std::nullopt}, {"a machine with another key", QByteArray(32, 'k')}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(Percorso_ChiaveCodici());
        if (c.chiaveQui) {
            QFile chiave(Percorso_ChiaveCodici());
            ASSERT_TRUE(chiave.open(QIODevice::WriteOnly));
            chiave.write(*c.chiaveQui);
            chiave.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        FrmSistema* f = Apri();
        f->MnuRestoreS->trigger();
        f->Dir1->Imposta_Percorso(set);
        Accoda_Pulsante("FrmMsgBox", "Command1");
        Accoda_Pulsante("FrmMsgBox", "Command1");
        niente();  // no word of codes to type again
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
        Svuota_Risposte();
        EXPECT_EQ(leggi("00000012", "CodInstalla"), std::optional<QString>("123456"));
        EXPECT_EQ(leggi("00000345", "TeleSorvegl"), std::optional<QString>("777"));
        EXPECT_EQ(Verifica_ChiaveCodici(), QString());
        QFile qui(Percorso_ChiaveCodici());
        ASSERT_TRUE(qui.open(QIODevice::ReadOnly));
        EXPECT_EQ(qui.readAll(), c.chiaveQui.value_or(chiaveOrigine)) << "the machine keeps a key it has";
        EXPECT_FALSE(QFileInfo::exists(Percorso_Dati(kFileChiaveInsieme))) << "no key in the data folder";
    }

    // An older set without the key, under a key this machine lacks.
    QFile::remove(set + "/" + kFileChiaveInsieme);
    Scrivi_ElencoEManifesto(set, leggiElenco(set));
    QFile::remove(Percorso_ChiaveCodici());
    {
        QFile chiave(Percorso_ChiaveCodici());
        ASSERT_TRUE(chiave.open(QIODevice::WriteOnly));
        chiave.write(QByteArray(32, 'z'));
    }
    FrmSistema* f = Apri();
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(set);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    QString riga3;
    Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) { riga3 = d.findChild<QLabel*>("Label3")->text(); }});
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(riga3, Leggi_Dizionario(868).trimmed());
    EXPECT_EQ(leggi("00000012", "CodInstalla"), std::nullopt);
}

// A set kept inside the data folder or the safety folder survives the restores that replace those folders.
TEST_F(BackupSet, FoldersKeptInTheDataAndSafetyFoldersSurviveARestore)
{
    const QString set = Salva(Dati());
    ASSERT_FALSE(set.isEmpty());
    QDir().mkpath(Cartella_Sicurezza() + "/kept");
    FrmSistema* f = Apri();
    for (int volta = 0; volta < 2; ++volta) {
        Sostituisci_Tutto(f, set);
        EXPECT_TRUE(Leggi_Insieme(set).valido) << volta;
        EXPECT_TRUE(QFileInfo(Cartella_Sicurezza() + "/kept").isDir()) << volta;
    }
}

// Nothing a backup, a restore or a merge writes is open to another local user, whatever mode the session
// gives new files: neither the set (its list, manifest and databases) nor the program folder with its data,
// safety copy and error log, nor the settings folder; nor the window's export and printout.
TEST_F(BackupSet, NoFileABackupARestoreOrAMergeWritesIsOpenToOtherUsers)
{
    Scrivi_LogErrore(QStringLiteral("Test.Backup"), 0, QStringLiteral("a line of the error log"));
    Scrivi_Setup();
    const QString set = Salva(destinazione);
    ASSERT_FALSE(set.isEmpty()) << LogErrori().toStdString();
    ASSERT_TRUE(QFile::exists(set + "/" + kFileElenco));
    Sostituisci_Tutto(Apri(), set);
    const InsiemeLetto insieme = Leggi_Insieme(set);
    ASSERT_TRUE(insieme.valido) << insieme.errore.toStdString();
    QString lista = insieme.elenco;
    ASSERT_TRUE(Applica_Ripristino(set, insieme, ModoRipristino::Unisci, lista, true).riuscito);
    FrmSistema* f = Apri();
    Accoda_Testo("FrmSalvaFile", destinazione + "/log.txt", "CmdOK");
    f->MnuSalva->trigger();
    ASSERT_TRUE(QFile::exists(destinazione + "/log.txt")) << Leggi_Messaggio().toStdString();
    ASSERT_FALSE(Testo_StampaPdf("sistema.pdf", [&] { f->MnuStampaE->trigger(); }).isEmpty());
    EXPECT_EQ((QFile::permissions(folder.root() + "/sistema.pdf") & (QFile::ReadGroup | QFile::ReadOther)).toInt(), 0);
    EXPECT_EQ(Aperti_AdAltri_Sotto({platform::sys::programFolder(), platform::sys::settingsFolder(), destinazione}),
              QStringList());
}
