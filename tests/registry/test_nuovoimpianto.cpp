// A new installation: its database from the model's template or another installation's, prepared; its
// registry row with the alarm history, the operators' slots and the log entry; nothing half-made on failure.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "operators/Operatori.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmCodici.h"
#include "registry/NuovoImpianto.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using platform::db::Database;

namespace {
// Stands for the installation card behind the wizard: the window on screen, whose status panel gets the
// wizard's refusals.
class FrmSchedaProva : public Finestra {
public:
    // The name given here is the one SetUp passes to Apri, so the two strings must stay the same.
    FrmSchedaProva() : Finestra("FrmSchedaProva") {}
};
TRAVINEL_REGISTRA_FINESTRA(FrmSchedaProva);

// Database files are found by the code padded to eight digits: db(4001) gives the path of
// "00004001".
QString db(int codice) { return Percorso_Impianto(QString::number(codice).rightJustified(8, '0')); }

// Files of the data folder that a failed creation could leave behind.
QStringList avanzi()
{
    // Two patterns: the ".nuovo-" working files of a creation, and the "-journal" files SQLite
    // keeps beside a database while a transaction is open. QDir::Files leaves folders out of the
    // list.
    return QDir(Percorso_Dati("")).entryList({"*.nuovo-*", "*-journal"}, QDir::Files);
}
}  // namespace

// Fixture for the creation tests: some drive the real wizard through Wizard(), the others call the
// creation and registration functions directly. Customers 7 and 8 share a name on purpose, so a
// lookup by name instead of by number would show up as the wrong customer.
class NewInstallation : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        Apri("FrmSchedaProva");
        AggiungiCliente(7, "Rossi");
        AggiungiCliente(8, "Rossi");  // another customer of the same name
    }

    // Runs the wizard: customer row `cliente` of the list, code, model position, version entry (-1: leave),
    // then Continue.
    int Wizard(int cliente, const QString& codice, int modello, int versione = 0, bool copia = false, int rigaCopia = 0)
    {
        // The answer is queued before Esegui runs, because the call returns only when the dialog
        // has ended. `prima` fills in the controls while the dialog is up, then the named button
        // is pressed.
        FrmCodici w;
        RispostaDialogo r;
        r.dialogo = "FrmCodici";
        r.pulsante = "CmdContinua";
        r.prima = [=](QDialog& d) {
            auto& f = static_cast<FrmCodici&>(d);
            f.CmbClienti->setCurrentIndex(cliente);
            f.TxtCodiceimp->setText(codice);
            if (copia) {
                f.CmdCopia->click();
                // The row is chosen by emitting the grid's signal, as a mouse click would. Model
                // and version are left alone in copy mode, hence the early return.
                emit f.Grid1->cellClicked(rigaCopia, 0);
                return;
            }
            f.CmbCentrale->setCurrentIndex(modello);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so it is emitted by hand. The version is set only afterwards, so that whatever
            // the window does on a change of model has already happened.
            emit f.CmbCentrale->activated(modello);
            if (versione >= 0) f.cmbVersione->setCurrentIndex(versione);
        };
        Accoda_Risposta(r);
        // Taken only when Continue refused: in copy mode the first leaves copy mode, then Yes drops the typing.
        Accoda_Pulsante("FrmCodici", "CmdAnnulla");
        if (copia) Accoda_Pulsante("FrmCodici", "CmdAnnulla");
        Accoda_Pulsante("FrmMsgBox", "Command1");
        const int esito = w.Esegui();
        // Answers that were not used must go, or they would be taken by a dialog of the next run.
        Svuota_Risposte();
        return esito;
    }
};

TEST_F(NewInstallation, EveryModelGetsItsPreparedDatabaseItsRowItsSlotsAndItsLogEntry)
{
    const QStringList modelli = Modelli_Wizard();
    // The expectations below rest on nine models: codes run from 00001001 to 00001009, and a model
    // added to the wizard has to be considered here.
    ASSERT_EQ(modelli.size(), 9);
    for (int i = 0; i < modelli.size(); ++i) {
        const QString codice = QString::number(1001 + i).rightJustified(8, '0');
        ASSERT_EQ(Wizard(1, codice, i), QDialog::Accepted) << modelli[i].toStdString() << " " << Messaggio().toStdString();
        EXPECT_EQ(Selezione().strCodiceImp, codice);
        EXPECT_EQ(Selezione().strTipoCentrale, modelli[i]);
        EXPECT_EQ(Selezione().intFamiglia, Famiglia_Modello(modelli[i]));
        EXPECT_EQ(Selezione().strIdCliente, "8") << "the customer chosen, by number, not the first of the name";
        EXPECT_FALSE(NuovoImpianto().booImpSalvato);
        ASSERT_TRUE(QFileInfo::exists(Percorso_Impianto(codice)));
        // Earlier rounds registered one row each, so before this round's registration the count
        // equals i: 0 on the first pass, 8 on the last. A row written by the wizard itself would
        // make it i + 1.
        EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Impianti"), i) << "the wizard writes no row";

        ASSERT_TRUE(Registra_NuovoImpianto(codice, modelli[i], Selezione().strIdCliente,
                                           {{"TelefonoImp1", "0432123"}, {"CodInstalla", "123456"}}));
        const QString anagraf = Percorso_Dati(kDbAnagraf);
        // The code is bound as a number, without its leading zeros. One query checks the customer,
        // the model, the call fields and the extra column together, so a count of 1 means they sit
        // on the same row.
        EXPECT_EQ(Conta(anagraf, "SELECT COUNT(*) FROM Impianti WHERE CodiceImp = ? AND ID_Cliente = 8 AND Centrale = ? "
                                 "AND TypeLastCall = 0 AND DateLastCall IS NOT NULL AND TelefonoImp1 = '0432123'",
                        {codice.toInt(), modelli[i]}),
                  1);
        // The installer's code goes in as plain "123456" but must be stored encrypted. Decryption
        // needs the installation code and the column name as well as the stored text.
        const QString codInstalla = Valore(anagraf, "SELECT CodInstalla FROM Impianti WHERE CodiceImp = ?", {codice.toInt()}).toString();
        EXPECT_TRUE(CodiceAccesso_Cifrato(codInstalla));
        EXPECT_EQ(Decifra_CodiceAccesso(codInstalla, codice, "CodInstalla"), QString("123456"));
        EXPECT_TRUE(QFileInfo::exists(Percorso_Storico(codice)));
        const QString lista = Valore(anagraf, "SELECT ListaCentrali FROM Operator WHERE ID = 0").toString();
        // Only a Dorvo model takes a slot in the operators' list; for the other families the code
        // must be absent from it.
        EXPECT_EQ(lista.contains(codice), Famiglia_Modello(modelli[i]) == famDorvo) << lista.toStdString();
        // The third field is the customer and the last the code as a number, so the first round
        // expects "74/32/8/1001". value(i) gives an empty string when the entry is missing, which
        // fails the comparison instead of stopping the program.
        EXPECT_EQ(RigheLog().value(i), "74/32/8/" + QString::number(codice.toInt()));
    }
    // Sector masks, one per Dorvo installation, padded to eight digits and closed by a bar: 4095
    // is twelve bits set (2^12 - 1), 16777215 is twenty-four (2^24 - 1).
    EXPECT_EQ(Valore(Percorso_Dati(kDbAnagraf), "SELECT ListaSettori FROM Operator WHERE ID = 0").toString(),
              "00004095|16777215|") << "Dorvmini gets its twelve sectors, Dorvmaxim all";
    EXPECT_TRUE(avanzi().isEmpty());
}

// What the template preparation writes, by model and version entry.
TEST_F(NewInstallation, TemplatePreparationByModelAndVersion)
{
    // The version entries contain dictionary words, so they are built from the same dictionary
    // rather than written out here.
    const QString t941 = Leggi_Dizionario(941).trimmed(), t942 = Leggi_Dizionario(942).trimmed(),
                  t943 = Leggi_Dizionario(943).trimmed();
    // `versione` is the entry as the list offers it, `versioneScritta` the text expected in the
    // database; `banda` and `nota` are the expected intVersioneCentrale and intVersioneNota.
    struct Caso {
        QString modello, versione, versioneScritta;
        int banda, nota;
        QString sqlVersione;
    };
    const QString dorvo = "SELECT Versione FROM Nodo_IO WHERE Seriale = 0 AND Nodo = 0";
    const QString lirnu = "SELECT Versione FROM Nodo_IO WHERE Indirizzo = 'V'";
    // The stored version is not always the one in the entry: "1.5" with word 941 before it stores
    // "1.4", the range from 1.5 to 1.6 stores its lower end "1.5", and Pasq's "1.0" stores "2.0".
    // The order of the rows matters, since the checks after the loop find databases by position.
    const Caso casi[] = {
        {"Dorvmini", t941 + " 1.5", "1.4", 0, -1, dorvo},
        {"Dorvmini", "1.5 " + t943 + " 1.6", "1.5", 1, -1, dorvo},
        {"Dorvmaxim", "1.7 ", "1.7", 2, -1, dorvo},
        {"Dorvmaxim", "2.0 " + t943 + " " + t942, "2.0", 3, -1, dorvo},
        {"Lirne", "3.0 " + t943 + " " + t942, "3.0", -1, 1, lirnu},
        {"Lirni", t941 + " 3.0", "00.00", -1, 0, lirnu},
        {"Lirna", "1.0", "1.0", -1, 1, lirnu},
        {"Tuvio", "1.2", "1.2", -1, 1, lirnu},
        {"Pask", "2.0 & " + t941, "2.0", -1, -1, dorvo},
        {"Pasq", "1.0", "2.0", -1, -1, dorvo},
    };
    // Incremented before use, so the first row gets 2001, the fifth (Lirne) 2005, the sixth
    // (Lirni) 2006 and the eighth (Tuvio) 2008. A row inserted higher up shifts these numbers.
    int codice = 2000;
    for (const Caso& c : casi) {
        ++codice;
        const QString otto = QString::number(codice).rightJustified(8, '0');
        // The match is exact, blanks included: "1.7 " keeps its trailing space.
        ASSERT_TRUE(Versioni_Modello(c.modello).contains(c.versione)) << c.modello.toStdString();
        const EsitoNuovoImpianto e = Crea_DatabaseNuovoImpianto(otto, c.modello, c.versione);
        ASSERT_TRUE(e.riuscito()) << c.modello.toStdString() << e.descrizione.toStdString();
        EXPECT_EQ(Valore(db(codice), c.sqlVersione).toString(), c.versioneScritta) << c.modello.toStdString();
        EXPECT_EQ(e.versione.intVersioneCentrale, c.banda) << c.modello.toStdString();
        EXPECT_EQ(e.versione.intVersioneNota, c.nota) << c.modello.toStdString();
    }
    EXPECT_TRUE(Versioni_Modello("Kest").isEmpty());

    // The Lirnu defaults of a newer firmware: Lirne (2005), and what Tuvio (2008) and the older Lirni (2006) get.
    const QString lirne = db(2005), lirni = db(2006), tuvio = db(2008);
    EXPECT_EQ(Valore(lirne, "SELECT Abil FROM Modem").toInt(), 65);
    EXPECT_EQ(Valore(lirne, "SELECT ProgLPA FROM Centrale").toInt(), 227);
    EXPECT_EQ(Conta(lirne, "SELECT COUNT(*) FROM Uscite WHERE Prog <> 1"), 0);
    // The inner query sorts by output number before group_concat joins the types, so the text can
    // be compared as a sequence.
    EXPECT_EQ(Valore(lirne, "SELECT group_concat(Tipo) FROM (SELECT Tipo FROM Uscite WHERE Indirizzo = '0' ORDER BY Num_Uscita)").toString(),
              "0,1,24,40,72");
    EXPECT_EQ(Valore(lirne, "SELECT group_concat(Tipo) FROM (SELECT Tipo FROM Uscite WHERE Indirizzo = '3' ORDER BY Num_Uscita)").toString(),
              "7,24,40,72");
    EXPECT_EQ(Conta(lirne, "SELECT COUNT(*) FROM Inseritori WHERE Settori <> 7"), 0);
    // Read with the next check: exactly one output has Prog 1, and it is output 4 at address 2.
    EXPECT_EQ(Conta(lirni, "SELECT COUNT(*) FROM Uscite WHERE Prog = 1"), 1);
    EXPECT_EQ(Conta(lirni, "SELECT COUNT(*) FROM Uscite WHERE Prog = 1 AND Indirizzo = '2' AND Num_Uscita = 4"), 1);
    EXPECT_EQ(Valore(tuvio, "SELECT ProgLPA FROM Centrale").toInt(), 255);
    // Compared with the template instead of a fixed number: the point is that Tuvio's value was
    // left alone, while Lirne's was set to 65.
    EXPECT_EQ(Valore(tuvio, "SELECT Abil FROM Modem").toInt(), Valore(schema::Percorso_Modello("Tuvio"), "SELECT Abil FROM Modem").toInt());
    EXPECT_EQ(Conta(tuvio, "SELECT COUNT(*) FROM Uscite WHERE Prog <> 1"), 0);
    EXPECT_EQ(Conta(tuvio, "SELECT COUNT(*) FROM Inseritori WHERE Settori1 <> 255 OR Settori2 <> 255 OR Settori3 <> 255"), 0);
}

TEST_F(NewInstallation, ACopyKeepsTheProgrammingAndLosesTheOtherSitesNumbersKeysAndContactSheet)
{
    // `chiavi` lists the source's keys as index:sector:holder, separated by commas; an empty
    // holder is allowed.
    struct Caso { QString modello; int famiglia; QString chiavi; };
    // Keys as (index, sector, holder) and what the copy keeps of them.
    const Caso casi[] = {
        {"Kest", famKest, "1:0:Anna,2:3:Bruno,3:0:,4:1:Carlo"},
        {"Dorvmini", famDorvo, "0:1:A,1:0:B,2:2:C,3:1:D,7:0:E"},
        {"Lirne", famLirnu, "4:1:A,5:1:B,8:2:C,9:3:D,10:1:E"},
    };
    int codice = 3000;
    for (const Caso& c : casi) {
        const int origine = ++codice;
        // Source and copy stay apart by 500: 3001 is copied to 3501.
        const int copia = codice + 500;
        AggiungiImpianto(origine, c.modello, 7);
        CreaDatabase(origine, c.modello);
        {
            // The block closes the database before it is copied, so the source file is complete by
            // then.
            Database d(db(origine));
            d.execute("DELETE FROM Chiavi");
            for (const QString& k : c.chiavi.split(',')) {
                // split keeps empty parts, so "3:0:" still yields three and p[2] is an empty
                // holder.
                const QStringList p = k.split(':');
                d.execute("INSERT INTO Chiavi (Indice, Settore, Portatore, Abilitato) VALUES (?, ?, ?, 1)",
                          {p[0].toInt(), p[1].toInt(), p[2]});
            }
            // These values are the opposite of what the copy must hold, so a number left as it was
            // cannot pass for a reset one.
            d.execute("UPDATE NumTel SET Numero = '0432555', Protocollo = 4, Incendio = 1, Furto = 0");
            d.execute("INSERT INTO Annotaz (Nome, Note) VALUES ('Verdi', 'key under the mat')");
            d.execute("UPDATE Zone SET Descrizione = 'Front door'");
            if (c.famiglia == famDorvo) d.execute("UPDATE Nodo_IO SET Versione = '1.7' WHERE Seriale = 0 AND Nodo = 0");
        }
        const EsitoNuovoImpianto e =
            Crea_DatabaseNuovoImpianto(QString::number(copia).rightJustified(8, '0'), c.modello, {}, QString::number(origine));
        ASSERT_TRUE(e.riuscito()) << e.descrizione.toStdString();
        const QString nuovo = db(copia);
        EXPECT_EQ(Conta(nuovo, "SELECT COUNT(*) FROM NumTel WHERE Numero = 'FF' AND Protocollo = 1 AND Furto = 1 AND "
                               "Incendio = 0 AND Manomissione = 0 AND Panico = 0"),
                  Conta(nuovo, "SELECT COUNT(*) FROM NumTel"));
        EXPECT_EQ(Conta(nuovo, "SELECT COUNT(*) FROM Annotaz"), 0);
        EXPECT_EQ(Conta(nuovo, "SELECT COUNT(*) FROM Zone WHERE Descrizione = 'Front door'"),
                  Conta(nuovo, "SELECT COUNT(*) FROM Zone")) << "the programming stays as copied";
        const QString chiavi = Valore(nuovo, "SELECT group_concat(Indice || ':' || Settore || ':' || Portatore || ':' || Abilitato) "
                                             "FROM (SELECT * FROM Chiavi ORDER BY IdRiga)").toString();
        // Kest keeps keys of sector 0 and blanks the rest: 2:3:Bruno becomes sector 0, no holder,
        // disabled. Dorvmini keeps indexes 0 to 2 and drops 3 and 7. Lirne keeps the holders, but
        // only keys 4 and 9 keep their sector; 5, 8 and 10 go to 0.
        const char* attese[] = {"1:0:Anna:1,2:0::0,3:0::1,4:0::0", "0:1:A:1,1:0:B:1,2:2:C:1", "4:1:A:1,5:0:B:1,8:0:C:1,9:3:D:1,10:0:E:1"};
        const int k = c.famiglia == famKest ? 0 : c.famiglia == famDorvo ? 1 : 2;
        EXPECT_EQ(chiavi, QString::fromLatin1(attese[k])) << c.modello.toStdString();
        if (c.famiglia == famDorvo) {
            // The source was set to "1.7", which falls in band 2, as in the version table of the
            // previous test.
            EXPECT_EQ(e.versione.intVersioneCentrale, 2) << "the copy keeps the source's firmware";
        }
        EXPECT_EQ(Conta(db(origine), "SELECT COUNT(*) FROM Annotaz"), 1) << "the source is untouched";
    }
}

TEST_F(NewInstallation, FailuresLeaveTheDataFolderAsItWas)
{
    // A missing template.
    QFile::remove(schema::Percorso_Modello("Dorvmaxim"));
    EXPECT_EQ(Crea_DatabaseNuovoImpianto("00004001", "Dorvmaxim", "1.7 ").errore, ErroreNuovoImpianto::ModelloMancante);
    EXPECT_FALSE(QFileInfo::exists(db(4001)));

    // A template that fails half way through its preparation (no inserter table), over an older file of the
    // same name: the older file stays as it was.
    {
        // The fault is put in the template, so the copy succeeds and the preparation fails later,
        // when it needs the table.
        Database t(schema::Percorso_Modello("Lirni"));
        t.execute("DROP TABLE Inseritori");
    }
    {
        QFile vecchio(db(4002));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("older file");
    }
    // A file with this name exists but no registry row does, so the code counts as free and the
    // creation gets as far as the preparation.
    const EsitoNuovoImpianto e = Crea_DatabaseNuovoImpianto("00004002", "Lirni", Versioni_Modello("Lirni").first());
    EXPECT_EQ(e.errore, ErroreNuovoImpianto::Preparazione);
    QFile vecchio(db(4002));
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), "older file");
    vecchio.close();
    EXPECT_EQ(Valore(schema::Percorso_Modello("Lirni"), "SELECT Versione FROM Nodo_IO WHERE Indirizzo = 'V'").toString(), "00.00")
        << "the template itself is never prepared";

    // A copy whose cleaning fails (no contact-sheet table in the source).
    AggiungiImpianto(4003, "Kest", 7);
    CreaDatabase(4003, "Kest");
    {
        Database s(db(4003));
        s.execute("DROP TABLE Annotaz");
    }
    EXPECT_EQ(Crea_DatabaseNuovoImpianto("00004004", "Kest", {}, "4003").errore, ErroreNuovoImpianto::Preparazione);
    EXPECT_FALSE(QFileInfo::exists(db(4004)));
    // The remaining refusals differ by cause: no source 4999, a code that has its row and
    // database, a code of four digits instead of eight, and a family name given where a model is
    // expected.
    EXPECT_EQ(Crea_DatabaseNuovoImpianto("00004005", "Kest", {}, "4999").errore, ErroreNuovoImpianto::OrigineMancante);
    EXPECT_EQ(Crea_DatabaseNuovoImpianto("00004003", "Kest", {}).errore, ErroreNuovoImpianto::CodiceInUso);
    EXPECT_EQ(Crea_DatabaseNuovoImpianto("4006", "Kest", {}).errore, ErroreNuovoImpianto::CodiceNonValido);
    EXPECT_EQ(Crea_DatabaseNuovoImpianto("00004006", "Dorvo", {}).errore, ErroreNuovoImpianto::ModelloSconosciuto);
    EXPECT_TRUE(avanzi().isEmpty()) << avanzi().join(", ").toStdString();
    EXPECT_TRUE(LogErrori().contains("FrmCodici.CmdContinua_Click"));
}

TEST_F(NewInstallation, NeitherARowWithoutADatabaseNorADatabaseDiscardedUnderARow)
{
    EXPECT_FALSE(Registra_NuovoImpianto("00005001", "Kest", "7")) << "no database yet";
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Impianti"), 0);

    ASSERT_TRUE(Crea_DatabaseNuovoImpianto("00005001", "Kest", {}).riuscito());
    // Refused in turn: an unknown model, an empty customer, a column the table does not have. The
    // database exists by now, so the cause is the argument.
    EXPECT_FALSE(Registra_NuovoImpianto("00005001", "Dorvo", "7"));
    EXPECT_FALSE(Registra_NuovoImpianto("00005001", "Kest", ""));
    EXPECT_FALSE(Registra_NuovoImpianto("00005001", "Kest", "7", {{"NoSuchColumn", 1}}));
    // The alarm history cannot be made (a folder in its place): the row is not kept either.
    QDir().mkpath(Percorso_Storico("00005001"));
    EXPECT_FALSE(Registra_NuovoImpianto("00005001", "Kest", "7"));
    // Checked after five refusals together: none left a row or a log entry behind.
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Impianti"), 0);
    EXPECT_TRUE(RigheLog().isEmpty());
    QDir().rmdir(Percorso_Storico("00005001"));

    // The same call that failed above now succeeds, so the refusals left nothing that blocks a
    // later attempt.
    ASSERT_TRUE(Registra_NuovoImpianto("00005001", "Kest", "7"));
    EXPECT_FALSE(Registra_NuovoImpianto("00005001", "Kest", "7")) << "one row per code";
    EXPECT_FALSE(Scarta_NuovoImpianto("00005001")) << "a saved installation keeps its database";
    EXPECT_TRUE(QFileInfo::exists(db(5001)));

    ASSERT_TRUE(Crea_DatabaseNuovoImpianto("00005002", "Pask", Versioni_Modello("Pask").first()).riuscito());
    // Without a registry row the database can be discarded; the count below shows that the row of
    // 5001 stays.
    EXPECT_TRUE(Scarta_NuovoImpianto("00005002"));
    EXPECT_FALSE(QFileInfo::exists(db(5002)));
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Impianti"), 1);
}

// The operators' slots of a Dorvo installation land with its row or not at all, and the code list in memory
// changes only with them: a failure in between would shift every later slot.
TEST_F(NewInstallation, ADorvoRowAndTheOperatorsSlotsLandTogether)
{
    const QString anagraf = Percorso_Dati(kDbAnagraf);
    ASSERT_TRUE(Crea_DatabaseNuovoImpianto("00006001", "Dorvmaxim", Versioni_Modello("Dorvmaxim").first()).riuscito());
    // Opens and closes a connection for a single statement, so no lock is held while the
    // registration runs.
    const auto esegui = [&](const char* sql) { Database(anagraf).execute(QLatin1String(sql)); };
    // The trigger makes any update of an Operator row fail, which stops the registration at the
    // slots, while an insert into Impianti is not affected.
    esegui("CREATE TRIGGER guasto BEFORE UPDATE ON Operator BEGIN SELECT RAISE(ABORT, 'disk'); END");
    // A copy taken before the failed attempt, to show that the list in memory did not run ahead of
    // the database.
    const QStringList prima = Operatori().aCentraliDorvo;
    EXPECT_FALSE(Registra_NuovoImpianto("00006001", "Dorvmaxim", "7"));
    EXPECT_EQ(Conta(anagraf, "SELECT COUNT(*) FROM Impianti"), 0) << "no row without its slots";
    EXPECT_FALSE(QFileInfo::exists(Percorso_Storico("00006001")));
    EXPECT_EQ(Operatori().aCentraliDorvo, prima);
    EXPECT_TRUE(RigheLog().isEmpty());

    esegui("DROP TRIGGER guasto");
    ASSERT_TRUE(Registra_NuovoImpianto("00006001", "Dorvmaxim", "7"));
    // The stored text "00006001|" ends with its separator, and the list in memory mirrors that
    // with an empty last element.
    EXPECT_EQ(Operatori().aCentraliDorvo, (QStringList{"00006001", QString()}));
    EXPECT_EQ(Valore(anagraf, "SELECT ListaCentrali FROM Operator WHERE ID = 0").toString(), "00006001|");
}
