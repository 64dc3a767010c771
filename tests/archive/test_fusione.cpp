// The merge: the listed installations take what the set holds for them, every other keeps its data.
#include "Ambiente.h"

#include "archive/Backup.h"
#include "archive/FrmSistema.h"
#include "archive/Fusione.h"
#include "archive/InsiemeBackup.h"
#include "archive/Ripristino.h"
#include "archive/SfogliaCartelle.h"
#include "common/Dizionario.h"
#include "operators/CodiceOperatore.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/Preparati.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::db::Database;

// Checks that merging a backup set into the live archives changes only what was listed and can be
// repeated without effect. The fixture takes a set first and then alters the live data, so each
// value read afterwards tells which side it came from. Tests reach the merge in three ways: Unisci
// calls the restore directly, Ripristina and others go through the window with queued answers, and
// some run the registry steps on two databases of their own. Those steps have an order:
// Aggiorna_Impianti fills the context that Aggiorna_Operatori then reads. Whole-folder snapshots
// show that a failed or repeated merge leaves no difference.
class Fusione : public AmbienteArchivio {
protected:
    void SetUp() override
    {
        AmbienteArchivio::SetUp();
        Popola();
        QDir().mkpath(folder.root() + "/set");
        // The set must be taken before any of the changes below, since the tests rely on it
        // holding the earlier values.
        const EsitoBackup b = Esegui_Backup(folder.root() + "/set", {"00000007", "00000012", "00000345"}, true);
        ASSERT_TRUE(b.riuscito) << b.errore.toStdString();
        set = b.cartella;
        // Work after the backup, on installations 12 (to be restored) and 345 (kept).
        for (int c : {12, 345}) {
            Esegui(kDbOperaz, "INSERT INTO Sistema (DataeOra, Parametro, Operazione, CodiceImpianto) VALUES ('2024-02-01 09:00:00', 241, 32, ?)", {c});
            Esegui(kDbAnagraf, "INSERT INTO Interventi (CodiceImp, ID_Operatore, Anomalia) VALUES (?, 0, 'siren')", {c});
            Esegui(kDbAnagraf, "UPDATE Impianti SET IndirizzoImp = 'moved' WHERE CodiceImp = ?", {c});
            // The live zones are emptied, so zones found in an installation's database after a
            // merge can only have come from the set.
            Esegui(Percorso_Impianto(QString::number(c).rightJustified(8, '0')), "DELETE FROM Zone");
        }
        // An entry that belongs to no installation; a merge has no code by which to replace it and
        // must leave it alone.
        Esegui(kDbOperaz, "INSERT INTO Sistema (DataeOra, Parametro, Operazione) VALUES ('2024-02-01 10:00:00', 7, 1)");
        // The set still knows customers 5 and 6 by their earlier names, so the same number now
        // stands for two different names.
        Esegui(kDbAnagraf, "UPDATE Clienti SET Nome = 'Neri renamed' WHERE ID = 5");
        Esegui(kDbAnagraf, "UPDATE Clienti SET Nome = 'Gialli renamed' WHERE ID = 6");
    }
    // Merges the set with only installation 12 left in the list.
    void Unisci()
    {
        const InsiemeLetto insieme = Leggi_Insieme(set);
        ASSERT_TRUE(insieme.valido) << insieme.errore.toStdString();
        QString lista = insieme.elenco;
        // Taking the other two entries out of the list is what keeps them: an installation missing
        // from the list is not touched, though the set holds its data.
        for (const char* c : {"00000007", "00000345"}) lista.remove(Voce_Impianto(QLatin1String(c)));
        // The list is passed as a variable because the restore strikes off each archive it finds;
        // what is left at the end would be the archives that were missing.
        const EsitoRipristino e = Applica_Ripristino(set, insieme, ModoRipristino::Unisci, lista, true);
        ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
        EXPECT_EQ(lista, QString()) << "every listed archive was found";
        // Before the start's upgrade runs again: the restore itself writes no file others can read.
        EXPECT_EQ(Aperti_AdAltri(Dati()), QStringList()) << "a merged database keeps the data folder's mode, not the set's";
    }
    // Restores `set` through the window, its questions answered by `pulsanti` and then by what `dopo`
    // queues; returns the first line of each question answered by `pulsanti`.
    QStringList Ripristina(const QStringList& pulsanti, const std::function<void()>& dopo = {})
    {
        FrmSistema* f = Apri();
        f->MnuRestoreS->trigger();
        f->Dir1->Imposta_Percorso(set);
        QStringList chieste;
        // Replies are used in the order they are queued, so the buttons must follow the order of
        // the questions: the kind of restore, then one question per common installation.
        for (const QString& p : pulsanti)
            Accoda_Risposta({"FrmMsgBox", p, {}, {}, [&](QDialog& d) { chieste << d.findChild<QLabel*>("Label1")->text(); }});
        // Queued last, these replies meet the dialogs that come after the installations'
        // questions, such as the passphrase.
        if (dopo) dopo();
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
        return chieste;
    }
    // The folder of the set being restored. Some tests point it at a set of their own, and both
    // Unisci and Ripristina then use that one.
    QString set;
};

TEST_F(Fusione, OnlyTheListedInstallationTakesTheSetsRowsAndTwiceIsOnce)
{
    // The live templates are emptied, so the eight sectors counted after the merge can only be
    // those of the set.
    for (const char* modello : {"Lirne.mdb", "Lirna.mdb", "Tuvio.mdb", "Pask.mdb", "Pasq.mdb"}) Esegui(modello, "DELETE FROM Settori");
    Unisci();
    for (const char* modello : {"Lirne.mdb", "Lirna.mdb", "Tuvio.mdb", "Pask.mdb", "Pasq.mdb"})
        EXPECT_EQ(Valore(modello, "SELECT count(*) FROM Settori").toInt(), 8) << modello << ": the set's template replaces the live one";
    // Taken after the first merge, for comparison with the second.
    const Istantanea una = Fotografa(Dati());
    auto conta = [](const QString& db, const QString& sql) { return Valore(db, sql).toInt(); };
    // Installation 12 had two live entries, the one in the set and the one added later. The merge
    // replaces them all with the set's, so one is left.
    EXPECT_EQ(conta(kDbOperaz, "SELECT count(*) FROM Sistema WHERE CodiceImpianto = 12"), 1) << "the set's entry alone";
    EXPECT_EQ(conta(kDbOperaz, "SELECT count(*) FROM Sistema WHERE CodiceImpianto = 345"), 2) << "kept whole";
    // The set also holds an entry without a code, but it is not added again: the two here are the
    // live ones.
    EXPECT_EQ(conta(kDbOperaz, "SELECT count(*) FROM Sistema WHERE CodiceImpianto IS NULL"), 2) << "rows without a code stay";
    EXPECT_EQ(conta(kDbOperaz, "SELECT count(*) FROM Sistema WHERE CodiceImpianto = 7"), 1) << "the set's rows of 7 are not taken twice";
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT IndirizzoImp FROM Impianti WHERE CodiceImp = 12").toString(), "Via Roma 1");
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT IndirizzoImp FROM Impianti WHERE CodiceImp = 345").toString(), "moved");
    EXPECT_EQ(conta(kDbAnagraf, "SELECT count(*) FROM Impianti WHERE CodiceImp = 12"), 1);
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT group_concat(Anomalia) FROM Interventi WHERE CodiceImp = 12").toString(), "battery");
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT group_concat(Anomalia) FROM Interventi WHERE CodiceImp = 345").toString(), "battery,siren");
    // The live customer 5 has another name by now, so the set's Neri is brought in under a new
    // number and installation 12 points to it. Writing over customer 5 would have renamed the
    // owner of other installations too.
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT c.Nome FROM Clienti c JOIN Impianti i ON i.ID_Cliente = c.ID WHERE i.CodiceImp = 12").toString(),
              "Neri") << "the owner of 12 comes from the set";
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT Nome FROM Clienti WHERE ID = 5").toString(), "Neri renamed") << "under a number of its own";
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT Nome FROM Clienti WHERE ID = 6").toString(), "Gialli renamed");
    EXPECT_GT(conta(Percorso_Impianto("00000012"), "SELECT count(*) FROM Zone"), 0) << "the database of 12 came back";
    EXPECT_EQ(conta(Percorso_Impianto("00000345"), "SELECT count(*) FROM Zone"), 0) << "that of 345 is the operator's own";

    Unisci();
    // The second merge has to recognise the customer it added the first time; adding Neri once
    // more would show up here as a difference.
    EXPECT_EQ(Fotografa(Dati()), una);
}

TEST_F(Fusione, AFailingMergeChangesNothing)
{
    const Istantanea prima = Fotografa(Dati());
    Esegui(set + "/Eventi.mdb", "DROP TABLE Eventi");  // the set no longer reads back; force it past the check
    InsiemeLetto insieme = Leggi_Insieme(set);
    EXPECT_FALSE(insieme.valido);
    // Marking the set as valid by hand lets the restore start and fail on its way, which the check
    // made when reading the set would otherwise prevent.
    insieme.valido = true;
    insieme.formato = kFormatoConElenco;
    insieme.elenco = kTestaBackup + Voce_Impianto("00000012");
    // The failed reading cannot be relied on for the files, so the ones the list calls for are
    // named here.
    for (const char* f : {"Anagraf.mdb", "Operaz.mdb", "Eventi.mdb", "00000012.mdb"}) insieme.file.push_back({f, f, {}});
    QString lista = insieme.elenco;
    EXPECT_FALSE(Applica_Ripristino(set, insieme, ModoRipristino::Unisci, lista, true).riuscito);
    // A failure gives the list back unchanged, so the entries struck off on the way do not look
    // restored.
    EXPECT_EQ(lista, insieme.elenco);
    // The merge is all or nothing: databases already merged when the error came must not differ
    // from before either.
    EXPECT_EQ(Fotografa(Dati()), prima);
}

// The operators' merge on two registries of its own: current Dorvo installations A and C, the set's B and C,
// B and C restored.
TEST_F(Fusione, OperatorSlicesFollowTheMergedDorvoInstallations)
{
    const QString pa = folder.root() + "/attuale.mdb", pb = folder.root() + "/backup.mdb";
    testsupport::Archivio_Preparato(pa, schema::Archivio::Anagraf);
    testsupport::Archivio_Preparato(pb, schema::Archivio::Anagraf);
    Database a(pa), b(pb);
    // Installation 3 is in both registries, 1 only in the current one and 2 only in the set, which
    // covers the three cases a merged list has to handle.
    for (const auto& [db, codici] : {std::pair{&a, QList<int>{1, 3}}, std::pair{&b, QList<int>{2, 3}}})
        for (int c : codici) db->execute("INSERT INTO Impianti (CodiceImp, Centrale) VALUES (?, 'Dorvmini')", {c});
    // The two lists run in parallel: each installation has an eight-character code in one and an
    // eight-character slice in the other, at the same position and closed by a bar. Eight dots
    // stand for an installation not assigned to the operator, and its slice is blank.
    a.execute("INSERT INTO Operator (ID, Nome, Livello, ListaCentrali, ListaSettori) VALUES "
              "(4, 'Carla', 2, '00000001|00000003|', 'cur1    |cur3    |'), (5, 'Dario', 3, '00000001|........|', 'cur1    |        |')");
    b.execute("INSERT INTO Operator (ID, Nome, Livello, Login, ListaCentrali, ListaSettori) VALUES "
              "(4, 'Carla B', 1, 'x', '00000002|00000003|', 'bak2    |bak3    |'), (6, 'Elio', 4, 'y', '........|00000003|', '        |bak3    |')");
    // The row with ID -1 is changed in the set to show, further down, that the merge does not take
    // it over.
    b.execute("UPDATE Operator SET Nome = 'changed' WHERE ID = -1");
    ContestoFusione c;
    c.strListaCompleta = kTestaBackup + Voce_Impianto("00000002") + Voce_Impianto("00000003");
    Aggiorna_Impianti(a, b, c);
    // These are the current Dorvo codes from before the merge, eight digits each with nothing
    // between them. The operators' step needs them to know which installation each slice of the
    // old lists belongs to.
    EXPECT_EQ(c.strCodiciDorvo, "0000000100000003");
    Aggiorna_Operatori(a, b, c);
    auto liste = [&](int id) {
        return a.scalar("SELECT Nome || '/' || ListaCentrali || '/' || ListaSettori FROM Operator WHERE ID = ?", {id}).toString();
    };
    // Installation 1 is not being restored, so cur1 stays; 2 and 3 come from the set with bak2 and
    // bak3, and cur3 is replaced. The name comes from the set as well.
    EXPECT_EQ(liste(4), "Carla B/00000001|00000002|00000003|/cur1    |bak2    |bak3    |") << "A current, B and C from the set";
    // Elio exists only in the set, which says nothing of installation 1, so its place is filled
    // with dots and a blank slice to keep the positions in step.
    EXPECT_EQ(liste(6), "Elio/........|........|00000003|/        |        |bak3    |") << "a new operator: A unassigned";
    // Dario exists only here. A place for the new installation 2 is opened between 1 and 3;
    // without it his later slices would be read as those of another installation.
    EXPECT_EQ(liste(5), "Dario/00000001|........|........|/cur1    |        |        |") << "realigned: B added unassigned";
    EXPECT_EQ(a.scalar("SELECT Nome FROM Operator WHERE ID = -1").toString(), QString(25, '?'));
    EXPECT_EQ(a.scalar("SELECT Livello FROM Operator WHERE ID = 4").toInt(), 1) << "the rights were confirmed by the caller";
}

// Installation 1 is a Dorvo here but another family in the set: the merged lists hold the Dorvo
// installations 2 and 3 alone, each with its own slice.
TEST_F(Fusione, AnInstallationWhoseFamilyChangedShiftsNoSlice)
{
    const QString pa = folder.root() + "/attuale.mdb", pb = folder.root() + "/backup.mdb";
    testsupport::Archivio_Preparato(pa, schema::Archivio::Anagraf);
    testsupport::Archivio_Preparato(pb, schema::Archivio::Anagraf);
    Database a(pa), b(pb);
    a.execute("INSERT INTO Impianti (CodiceImp, Centrale) VALUES (1, 'Dorvmini'), (3, 'Dorvmini')");
    // In the set installation 1 is a Kest, so after the merge it has no place in the Dorvo lists,
    // while Dorvmaxim and Dorvmini both count as Dorvo.
    b.execute("INSERT INTO Impianti (CodiceImp, Centrale) VALUES (1, 'Kest'), (2, 'Dorvmaxim'), (3, 'Dorvmini')");
    a.execute("INSERT INTO Operator (ID, Nome, Livello, ListaCentrali, ListaSettori) VALUES "
              "(4, 'Carla', 2, '00000001|00000003|', 'cur1    |cur3    |'), (5, 'Dario', 3, '00000001|00000003|', 'cur1    |cur3    |')");
    b.execute("INSERT INTO Operator (ID, Nome, Livello, ListaCentrali, ListaSettori) VALUES "
              "(4, 'Carla', 2, '00000002|00000003|', 'bak2    |bak3    |')");
    ContestoFusione c;
    c.strListaCompleta = kTestaBackup + Voce_Impianto("00000001") + Voce_Impianto("00000002") + Voce_Impianto("00000003");
    Aggiorna_Impianti(a, b, c);
    Aggiorna_Operatori(a, b, c);
    auto liste = [&](int id) {
        return a.scalar("SELECT ListaCentrali || '/' || ListaSettori FROM Operator WHERE ID = ?", {id}).toString();
    };
    EXPECT_EQ(liste(4), "00000002|00000003|/bak2    |bak3    |");
    // Dario is not in the set: his place for 1 disappears, 2 comes in unassigned and cur3 stays
    // with 3. Copying by position instead of by code would have given cur1 to installation 2.
    EXPECT_EQ(liste(5), "........|00000003|/        |cur3    |");
}

// A set older than a last-call column: that column alone takes its default, the others keep the set's values.
TEST_F(Fusione, ASetWithoutALastCallColumnDefaultsThatColumnAlone)
{
    // The column removed from the set, then what the merged row must hold: the two call values,
    // and whether the date is expected to be the present moment.
    struct Caso { const char* manca; QVariant controchiamata; QVariant tipo; bool dataOra; };
    // The defaults are no value for Controchiamata, the current time for DateLastCall and 0 for
    // TypeLastCall. In each row the other columns expect the set's 3, 2 and 1 January 2020.
    const Caso casi[] = {
        {"Controchiamata", QVariant(), 2, false},
        {"DateLastCall", 3, 2, true},
        {"TypeLastCall", 3, 0, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.manca);
        // Each turn uses two files named after its column, so no turn starts from a table another
        // has already altered.
        const QString pa = folder.root() + "/attuale-" + k.manca + ".mdb", pb = folder.root() + "/backup-" + k.manca + ".mdb";
        testsupport::Archivio_Preparato(pa, schema::Archivio::Anagraf);
        testsupport::Archivio_Preparato(pb, schema::Archivio::Anagraf);
        Database a(pa), b(pb);
        b.execute("INSERT INTO Impianti (CodiceImp, Centrale, Controchiamata, TypeLastCall, DateLastCall) VALUES (12, 'Kest', 3, 2, '2020-01-01 00:00:00')");
        // SQLite refuses to drop a column that an index still uses, so the index goes first.
        b.execute(QString("DROP INDEX IF EXISTS ix_Impianti_%1").arg(k.manca));
        b.execute(QString("ALTER TABLE Impianti DROP COLUMN %1").arg(k.manca));
        ContestoFusione c;
        c.strListaCompleta = kTestaBackup + Voce_Impianto("00000012");
        Aggiorna_Impianti(a, b, c);
        const QVariant contro = a.scalar("SELECT Controchiamata FROM Impianti WHERE CodiceImp = 12");
        // An empty value would turn into 0 through toInt, so it is kept apart: for Controchiamata
        // the default is no value, not zero.
        EXPECT_EQ(contro.isNull() ? QVariant() : QVariant(contro.toInt()), k.controchiamata);
        EXPECT_EQ(a.scalar("SELECT TypeLastCall FROM Impianti WHERE CodiceImp = 12").toInt(), k.tipo.toInt());
        const QDateTime quando = QDateTime::fromString(a.scalar("SELECT DateLastCall FROM Impianti WHERE CodiceImp = 12").toString(), "yyyy-MM-dd hh:mm:ss");
        // The default is the time of the merge, which the test cannot know exactly, so a minute
        // either way is accepted.
        if (k.dataOra) EXPECT_LE(qAbs(quando.secsTo(QDateTime::currentDateTime())), 60);
        else EXPECT_EQ(quando, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    }
}

// Through the window: merge, keep 7 and 345, restore 12; the set would raise an operator's level and replace
// a code, and the level-1 operator says No.
TEST_F(Fusione, TheWindowsMergeAsksPerInstallationAndGrantsNoRightsUnconfirmed)
{
    // Lowers the live operator and changes the code after the set was taken, so restoring the
    // set's row would bring back the earlier level and code.
    Esegui(kDbAnagraf, "UPDATE Operator SET Livello = 5, Login = ? WHERE ID = 1", {Hash_Codice("9999")});
    const QString loginAttuale = Valore(kDbAnagraf, "SELECT Login FROM Operator WHERE ID = 1").toString();
    FrmSistema* f = Apri();
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(set);
    QStringList chieste;
    // Each reply also records the first line of its question, so the test can check what was asked
    // as well as what was answered.
    auto chiedi = [&](const char* pulsante) {
        Accoda_Risposta({"FrmMsgBox", pulsante, {}, {}, [&](QDialog& d) { chieste << d.findChild<QLabel*>("Label1")->text(); }});
    };
    chiedi("Command3");  // merge
    chiedi("Command2");  // 00000007: keep
    chiedi("Command1");  // 00000012: restore
    chiedi("Command2");  // 00000345: keep
    // This question comes only after the installations have been chosen, and its No refuses the
    // rights alone: the checks below find installation 12 restored all the same.
    chiedi("Command2");  // the operators' rights: No
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
    ASSERT_EQ(chieste.size(), 5);
    EXPECT_TRUE(chieste[2].contains("00000012"));
    // The fifth question has to be the one about rights; a No given to some other question would
    // also leave the level at 5.
    EXPECT_EQ(chieste[4], Leggi_Dizionario(866).trimmed());
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT Livello FROM Operator WHERE ID = 1").toInt(), 5);
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT Login FROM Operator WHERE ID = 1").toString(), loginAttuale);
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT IndirizzoImp FROM Impianti WHERE CodiceImp = 12").toString(), "Via Roma 1");
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT IndirizzoImp FROM Impianti WHERE CodiceImp = 345").toString(), "moved");
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).last(), "418/252");
}

// A set made on another machine: the merge asks its passphrase, and the merged installation's code comes
// under this machine's key while the code this machine kept still reads; without the passphrase the merged
// installation's code alone is emptied, to be typed again.
TEST_F(Fusione, AMergedCodeFromAnotherMachinesSetNeedsThePassphraseOfItsKey)
{
    {
        // The block closes the database before the set is made from it.
        Database anagraf(Percorso_Dati(kDbAnagraf));
        ASSERT_TRUE(Scrivi_CodiceAccesso(anagraf, "00000012", "CodInstalla", "4321"));
    }
    QDir().mkpath(folder.root() + "/altrove");
    // A new passphrase is typed twice when a set is saved, but only once when the set is restored.
    Accoda_Frase("correct horse", "correct horse");
    set = Salva(folder.root() + "/altrove");
    ASSERT_FALSE(set.isEmpty()) << LogErrori().toStdString();
    // This machine: another key, and a code of its own under it.
    QFile::remove(Percorso_ChiaveCodici());
    // The code stored under the removed key could no longer be read here, so it is emptied before
    // the new key comes into use.
    Esegui(kDbAnagraf, "UPDATE Impianti SET CodInstalla = '' WHERE CodiceImp = 12");
    {
        Database anagraf(Percorso_Dati(kDbAnagraf));
        ASSERT_TRUE(Scrivi_CodiceAccesso(anagraf, "00000345", "CodInstalla", "55"));
    }
    const auto leggi = [](int codice) {
        // Reading a code takes the installation and the field name as well as the stored text. An
        // empty optional would mean an unreadable code, which is why the checks below compare with
        // a value even when that value is the empty string.
        return Decifra_CodiceAccesso(Valore(kDbAnagraf, "SELECT CodInstalla FROM Impianti WHERE CodiceImp = ?", {codice}).toString(),
                                     QString::number(codice).rightJustified(8, '0'), "CodInstalla");
    };
    // The order matters: after the first turn installation 12 holds 4321, so the empty code in the
    // second shows that the cancelled merge cleared it and did not keep what was there.
    for (const bool aperta : {true, false}) {
        SCOPED_TRACE(aperta ? "right passphrase" : "cancelled");
        QString detto;
        Ripristina({"Command3", "Command2", "Command1", "Command2"}, [&] {  // merge 12
            if (aperta) return Accoda_Frase("correct horse");
            Accoda_Pulsante("FrmFraseChiave", "CmdOkNo_1");
            // Only the cancelled turn queues a reply for the notice about codes not restored; the
            // other expects none, and so leaves the text empty.
            Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) { detto = d.findChild<QLabel*>("Label2")->text(); }});
        });
        EXPECT_EQ(leggi(12), std::optional<QString>(aperta ? "4321" : ""));
        EXPECT_EQ(leggi(345), std::optional<QString>("55"));
        // An empty text means that the key and the stored codes agree, so the merge left no code
        // under the other machine's key.
        EXPECT_EQ(Verifica_ChiaveCodici(), QString());
        EXPECT_EQ(detto, aperta ? QString() : Leggi_Dizionario(testiArchivio::kCodiciNonRipristinati).trimmed());
    }
}

// A set of an older version, whose list head names ten archives, is walked from the end of its own head: the
// merge asks for each common installation by its code.
TEST_F(Fusione, AnOlderListHeadIsWalkedFromItsOwnEnd)
{
    const QString entrate = Voce_Impianto("00000007") + Voce_Impianto("00000012") + Voce_Impianto("00000345");
    // The position counts from 1, so the first installation stands right after the head, at its
    // length plus one.
    EXPECT_EQ(Leggi_Insieme(set).formato.primo, kTestaBackup.size() + 1);
    // The manifest is written again together with the list, so that the altered set still reads as
    // valid.
    Scrivi_ElencoEManifesto(set, "ANAGRAF|SISTEMA|KEST|LIRNE|LIRNI|DORVMAXI|DORVMINI|ALLARMI|EVENTI|OPERAZ|" + entrate);
    // The ten names with their bars take 73 characters, so the first installation starts at 74.
    // Starting from the length of the present head instead would cut the codes in the wrong
    // places.
    ASSERT_EQ(Leggi_Insieme(set).formato.primo, 74);
    const QStringList chieste = Ripristina({"Command3", "Command2", "Command1", "Command2"});  // merge, restore 12 only
    ASSERT_EQ(chieste.size(), 4);
    // Question 0 is the choice between merging and replacing, so question i speaks of installation
    // i - 1.
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(chieste[i].contains(QStringList{"00000007", "00000012", "00000345"}[i - 1])) << chieste[i].toStdString();
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT IndirizzoImp FROM Impianti WHERE CodiceImp = 12").toString(), "Via Roma 1");
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT IndirizzoImp FROM Impianti WHERE CodiceImp = 345").toString(), "moved");
}

// An operator disabled since the set was taken is one the set would enable again: that is asked, and No
// keeps them disabled.
TEST_F(Fusione, AnOperatorDisabledSinceTheSetStaysDisabledUnconfirmed)
{
    // Level and code stay as they are in the set, so the disabled account is the only reason for
    // the question about rights.
    Esegui(kDbAnagraf, "UPDATE Operator SET Abilitato = 0 WHERE ID = 1");
    FrmSistema* f = Apri();
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(set);
    QStringList chieste;
    auto chiedi = [&](const char* pulsante) {
        Accoda_Risposta({"FrmMsgBox", pulsante, {}, {}, [&](QDialog& d) { chieste << d.findChild<QLabel*>("Label1")->text(); }});
    };
    for (const char* p : {"Command3", "Command2", "Command1", "Command2", "Command2"}) chiedi(p);  // merge, restore 12 only, No
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
    ASSERT_EQ(chieste.size(), 5);
    EXPECT_EQ(chieste[4], Leggi_Dizionario(866).trimmed());
    EXPECT_FALSE(Valore(kDbAnagraf, "SELECT Abilitato FROM Operator WHERE ID = 1").toBool());
}

// A replace-all deletes the current installations the set lacks: the confirmation names them, and only
// when there are none does it speak of the archives in general.
TEST_F(Fusione, TheReplaceAllQuestionNamesTheInstallationsItDeletesWithoutTheSet)
{
    // Installation 999 is added after the set was taken, in the registry and with a database of
    // its own, so a replace-all has something to delete that it cannot bring back.
    AggiungiImpianto(999, "Kest", 6);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto("00000999"), "Kest"));
    FrmSistema* f = Apri();
    // The first restore deletes 999, so the second, made from the same set, finds nothing to name
    // and falls back on the general text.
    for (const QString& attesa : {Leggi_Dizionario(834).trimmed() + " 1 (00000999)", Leggi_Dizionario(927)}) {
        SCOPED_TRACE(attesa.toStdString());
        f->MnuRestoreS->trigger();
        f->Dir1->Imposta_Percorso(set);
        QStringList righe;
        Accoda_Pulsante("FrmMsgBox", "Command1");  // replace all
        // The names are read from the second label of the confirmation, which opens after the
        // choice to replace all.
        Accoda_Risposta({"FrmMsgBox", "Command1", {}, {}, [&](QDialog& d) { righe << d.findChild<QLabel*>("Label2")->text(); }});
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
        ASSERT_EQ(righe.size(), 1);
        EXPECT_EQ(righe[0], attesa);
        // The file has to go along with the registry row, and the second turn must not bring it
        // back.
        EXPECT_FALSE(QFile::exists(Percorso_Impianto("00000999")));
    }
}

// A set from another machine, whose customer 5 and operator 1 are other people here: they come in under
// new numbers, and the restored rows follow them; the current customer and operator keep their data.
TEST_F(Fusione, ANumberNamingAnotherIdentityHereTakesANewOneInEveryRestoredRow)
{
    // The registry, the log and the history each get a row of installation 12 that refers to
    // operator 1 or customer 5, so renumbering has to be followed in three databases.
    Esegui(kDbAnagraf, "INSERT INTO Interventi (CodiceImp, ID_Operatore, Anomalia) VALUES (12, 1, 'wiring')");
    Esegui(kDbOperaz, "INSERT INTO Sistema (DataeOra, Parametro, Operazione, ID_Operatore, ID_Cliente, CodiceImpianto) "
                      "VALUES ('2024-01-06 09:00:00', 241, 32, 1, 5, 12)");
    Esegui(Percorso_Storico("00000012"), "INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, ID_Cliente) VALUES ('2024-01-07 10:00:00', 12, 5, 5)");
    QDir().mkpath(folder.root() + "/altro");
    const EsitoBackup b = Esegui_Backup(folder.root() + "/altro", {"00000007", "00000012", "00000345"}, true);
    ASSERT_TRUE(b.riuscito) << b.errore.toStdString();
    // This set is made after the fixture's changes, so its customer 5 is called Neri renamed.
    set = b.cartella;
    Esegui(kDbAnagraf, "UPDATE Clienti SET Nome = 'Verdi' WHERE ID = 5");
    Esegui(kDbAnagraf, "UPDATE Operator SET Nome = 'Marta' WHERE ID = 1");
    // Only the name was changed, so the live row keeps the very code that the set holds for Bruno.
    const QString codiceMarta = Valore(kDbAnagraf, "SELECT Login FROM Operator WHERE ID = 1").toString();

    FrmSistema* f = Apri();
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(set);
    // The last answer accepts the rights, so it is not a refusal that keeps Bruno's code out.
    for (const char* p : {"Command3", "Command2", "Command1", "Command2", "Command1"}) Accoda_Pulsante("FrmMsgBox", p);  // merge 12, rights Yes
    // Bruno's stored code is Marta's here (the row was hers): he comes in without it, and the operator is told.
    QStringList detto;
    Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) {
                         for (const char* l : {"Label1", "Label2", "Label3"}) detto << d.findChild<QLabel*>(l)->text();
                     }});
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ASSERT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
    EXPECT_EQ(detto, (QStringList{Leggi_Dizionario(791).trimmed(), "Bruno", Leggi_Dizionario(793).trimmed()}));
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT count(*) FROM Operator WHERE Login = ?", {codiceMarta}).toInt(), 1)
        << "the code opens one account only";
    // On a clash the current account keeps the code and the incoming one is left without, so Bruno
    // needs a new code before he can log in with one.
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT Login FROM Operator WHERE ID = 1").toString(), codiceMarta);
    EXPECT_TRUE(Valore(kDbAnagraf, "SELECT Login FROM Operator WHERE Nome = 'Bruno'").isNull());

    EXPECT_EQ(Valore(kDbAnagraf, "SELECT Nome FROM Clienti WHERE ID = 5").toString(), "Verdi");
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT Nome FROM Operator WHERE ID = 1").toString(), "Marta");
    // The new numbers are read from the data and not fixed here; what matters is that they differ
    // from 5 and 1 and are the same in every table.
    const int cliente = Valore(kDbAnagraf, "SELECT ID_Cliente FROM Impianti WHERE CodiceImp = 12").toInt();
    const int operatore = Valore(kDbAnagraf, "SELECT ID FROM Operator WHERE Nome = 'Bruno'").toInt();
    EXPECT_NE(cliente, 5);
    EXPECT_NE(operatore, 1);
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT Nome FROM Clienti WHERE ID = ?", {cliente}).toString(), "Neri renamed");
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT ID_Operatore FROM Interventi WHERE Anomalia = 'wiring'").toInt(), operatore);
    // Asking for a customer picks out the entry written at the start of this test, since the
    // fixture's own entry for 12 has none.
    EXPECT_EQ(Valore(kDbOperaz, "SELECT ID_Operatore || '/' || ID_Cliente FROM Sistema WHERE Parametro = 241 AND CodiceImpianto = 12 AND ID_Cliente IS NOT NULL").toString(),
              QString("%1/%2").arg(operatore).arg(cliente));
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT count(*) FROM Impianti WHERE ID_Cliente = 5").toInt(), 1) << "345 stays Verdi's";
    // The history is a database of its own for each installation, and its customer numbers have to
    // be changed too.
    EXPECT_EQ(Valore(Percorso_Storico("00000012"), "SELECT ID_Cliente FROM Allarmi WHERE ID_Cliente IS NOT NULL").toInt(), cliente);

    Unisci();  // the set again: its customer and operator find the numbers they took
    const Istantanea una = Fotografa(Dati());
    // Bruno is recognised under the number he was given, though it differs from his number in the
    // set, so he is not added a second time.
    EXPECT_EQ(Valore(kDbAnagraf, "SELECT count(*) FROM Operator WHERE Nome = 'Bruno'").toInt(), 1);
    Unisci();
    EXPECT_EQ(Fotografa(Dati()), una) << "a second merge finds the same numbers";
}
