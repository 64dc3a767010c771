// The File menu: the list saved as text (read back) and as a database (flags kept), a target in the data
// folder refused, an overwrite declined; the clearing of the recent-alarm archive, which keeps what is not
// yet in its history; the printout (read back from the PDF).
#include "Ambiente.h"

#include "alarms/FrmAllarmi.h"
#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "storage/Percorsi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using platform::db::Database;

namespace {
// The save dialog answered: the path typed, the type picked (0 text, 1 database), then Save.
void salva(const QString& percorso, int tipo)
{
    RispostaDialogo r;
    r.dialogo = "CMDialog1";
    r.pulsante = "CmdOK";
    r.testo = percorso;
    r.campo = "campo";
    r.prima = [tipo](QDialog& d) { d.findChild<QComboBox*>("cmbTipo")->setCurrentIndex(tipo); };
    Accoda_Risposta(r);
}
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}
}  // namespace

class MenuFile : public AmbienteAllarmi {
protected:
    void SetUp() override
    {
        AmbienteAllarmi::SetUp();
        AggiungiCliente(1, "Rossi \"il Grande\"");
        Impianto(1, "Kest", 1, {{"IndirizzoImp", "Via Roma 1"}});
        Impianto(2, "Kest", 1);
        fuori = folder.root() + "/esporta";
        QDir().mkpath(fuori);
    }
    QString fuori;
};

TEST_F(MenuFile, TextExportQuotesEveryLineAndDoublesTheQuotesInside)
{
    Allarme(1, 16, "2024-05-01 09:00:00", QByteArray("Z1-"), "Kest", 0, 1);
    FrmAllarmi* f = Apri();
    salva(fuori + "/lista.mdb", 0);  // the type decides, not the name
    f->MnuSalva->trigger();
    EXPECT_EQ(leggi(fuori + "/lista.mdb"),
              "\"  01-05-2024  09:00  00000001  Rossi \"\"il Grande\"\"  " + f->GridAll->Modello()->Testo(0, 4).toLatin1() +
                  "  Z1-\"\r\n");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    EXPECT_EQ(Beep(), 1);

    // An empty list gives its one empty row; an existing file is replaced only when the operator says so.
    Database(Percorso_Dati(kDbAllarmi)).execute("DELETE FROM Allarmi");
    f->DipVarAll();
    salva(fuori + "/lista.mdb", 0);
    Accoda_Pulsante("FrmMsgBox", "Command2");
    f->MnuSalva->trigger();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(455));
    EXPECT_TRUE(leggi(fuori + "/lista.mdb").startsWith("\"  01-05-2024"));
    salva(fuori + "/lista.mdb", 0);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuSalva->trigger();
    EXPECT_EQ(leggi(fuori + "/lista.mdb"), "\"            \"\r\n");
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(MenuFile, AnExportGetsItsTypesExtensionAndTheNextOpensInTheFolderUsedLast)
{
    Allarme(1, 16, "2024-05-01 09:00:00");
    FrmAllarmi* f = Apri();
    salva(fuori + "/lista", 0);
    f->MnuSalva->trigger();
    salva(fuori + "/copia", 1);
    f->MnuSalva->trigger();
    EXPECT_EQ(QDir(fuori).entryList(QDir::Files), QStringList({"copia.db", "lista.txt"}));
    EXPECT_EQ(Database(fuori + "/copia.db", platform::db::OpenMode::ReadOnly).scalar("SELECT COUNT(*) FROM Allarmi").toInt(), 1);

    // The dialog proposes the folder of the last export; the proposed name follows the type picked.
    QStringList viste;
    RispostaDialogo r;
    r.dialogo = "CMDialog1";
    r.pulsante = "CmdAnnulla";
    r.prima = [&viste](QDialog& d) {
        auto* campo = d.findChild<QLineEdit*>("campo");
        auto* tipo = d.findChild<QComboBox*>("cmbTipo");
        viste << campo->text() << tipo->itemText(1);
        tipo->setCurrentIndex(1);
        viste << campo->text();
    };
    Accoda_Risposta(r);
    f->MnuSalva->trigger();
    EXPECT_EQ(viste, QStringList({fuori + "/Storico.txt", "SQLite database (*.db)", fuori + "/Storico.db"}));
}

TEST_F(MenuFile, NoExportIntoTheDataFolderAndACancelWritesNothing)
{
    Allarme(1, 16, "2024-05-01 09:00:00");
    FrmAllarmi* f = Apri();
    const QByteArray prima = leggi(Percorso_Dati(kDbAllarmi));
    salva(Percorso_Dati(kDbAllarmi), 1);
    f->MnuSalva->trigger();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(841));
    EXPECT_EQ(leggi(Percorso_Dati(kDbAllarmi)), prima);
    salva(Percorso_Dati("../Dati/nuovo.txt"), 0);
    f->MnuSalva->trigger();
    EXPECT_FALSE(QFile::exists(Percorso_Dati("nuovo.txt")));
    Accoda_Pulsante("CMDialog1", "CmdAnnulla");
    f->MnuSalva->trigger();
    EXPECT_EQ(QDir(fuori).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(MenuFile, DatabaseExportHoldsTheListedAlarmsWithTheirFlags)
{
    Allarme(1, 16, "2024-05-01 09:00:00", QByteArray("Z1-"), "Kest", 1, 1);
    Allarme(1, 17, "2024-05-01 10:00:00", {}, "Kest", 0, 1);
    Allarme(2, 18, "2024-05-01 11:00:00", {}, "Kest", 0, 1);
    FrmAllarmi* f = Apri();
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    Clic_Opzione(f->Selettore().ChkSel[0]);
    f->Selettore().CmbSel[0]->setCurrentIndex(0);
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);
    salva(fuori + "/Storico", 1);
    f->MnuSalva->trigger();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    Database copia(fuori + "/Storico.db", platform::db::OpenMode::ReadOnly);
    QStringList righe;
    for (auto rs = copia.openTable("Allarmi"); !rs.eof(); rs.moveNext())
        righe << rs.text("DataOra") + "/" + rs.text("Allarme") + "/" + rs.text("Flag") + "/" + rs.text("Info");
    EXPECT_EQ(righe, QStringList({"2024-05-01 10:00:00/17/0/", "2024-05-01 09:00:00/16/1/Z1-"}));
    EXPECT_EQ(QDir(fuori).entryList(QDir::Files | QDir::Hidden), QStringList({"Storico.db"}));  // no part file left

    // The histories tab exports its own rows, with Flag true: they are in their histories, and a merge of the
    // export must not copy them there again.
    Storico(2, 19, "2024-05-01 12:00:00");
    f->SSTAllarmi->setCurrentIndex(1);
    Clic_Opzione(f->Storici().optImpianto);
    f->Storici().txtdadata->setText("01-05-2024");
    f->Storici().txtdaora->setText("00:00:00");
    f->Storici().txtadata->setText("01-05-2024");
    f->Storici().txtaora->setText("23:59:59");
    QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
    salva(fuori + "/storici.mdb", 1);
    f->MnuSalva->trigger();
    Database storici(fuori + "/storici.mdb", platform::db::OpenMode::ReadOnly);
    // Entering the tab copied the list's new alarms into their histories: grouped by installation, newest first.
    EXPECT_EQ(storici.scalar("SELECT group_concat(r) FROM (SELECT Allarme || '/' || Flag AS r FROM Allarmi ORDER BY IdRiga)")
                  .toString(),
              "17/1,19/1,18/1");
}

// An export or a clearing that fails says so; nothing claims success.
TEST_F(MenuFile, AFailedExportOrClearingShowsAFailureText)
{
    Allarme(1, 16, "2024-05-01 09:00:00", {}, "Kest", 1);
    FrmAllarmi* f = Apri();
    Beep();
    for (int tipo : {0, 1}) {
        salva(fuori + "/missing/Storico", tipo);  // a folder that does not exist
        f->MnuSalva->trigger();
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(862)) << tipo;
        EXPECT_EQ(Beep(), 4) << tipo;
    }
    Database(Percorso_Dati(kDbAllarmi))
        .execute("CREATE TRIGGER fermo BEFORE DELETE ON Allarmi BEGIN SELECT RAISE(ABORT, 'in use'); END");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCancella->trigger();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(861));
    EXPECT_TRUE(LogErrori().contains("FrmAllarmi.MnuCancella_Click"));
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(MenuFile, ClearingKeepsWhatIsNotInItsHistoryAndResetsTheFilter)
{
    Allarme(1, 16, "2024-05-01 09:00:00", {}, "Kest", 1);
    Allarme(1, 17, "2024-05-01 10:00:00", {}, "Kest", 0);  // copied into its history first
    Allarme(2, 18, "2024-05-01 11:00:00", {}, "Kest", 0);  // its history cannot take it
    Allarme(1, 19, "2024-05-01 11:30:00", {}, "Kest", 1);
    ASSERT_TRUE(QFile::remove(Percorso_Storico("00000002")));
    FrmAllarmi* f = Apri();

    Accoda_Pulsante("FrmMsgBox", "Command2");
    f->MnuCancella->trigger();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(455));
    EXPECT_EQ(Conta(kDbAllarmi), 4);

    // A filter on the alarm type: only those alarms go.
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    Clic_Opzione(f->Selettore().ChkSel[3]);
    f->Selettore().CmbAll->setCurrentIndex(3);
    emit f->Selettore().CmbAll->activated(3);  // code 19
    QTest::mouseClick(f->Selettore().CmdConferma, Qt::LeftButton);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCancella->trigger();
    EXPECT_EQ(Conta(kDbAllarmi, "SELECT COUNT(*) FROM Allarmi WHERE Allarme = 19"), 0);
    EXPECT_EQ(Conta(kDbAllarmi), 3);
    EXPECT_EQ(f->filtro.vntModoFiltro, 0);
    EXPECT_FALSE(f->Selettore().ChkSel[3]->isChecked());
    EXPECT_TRUE(f->Selettore().PctSelezione->isHidden());
    EXPECT_EQ(Righe(f->GridAll).size(), 3);

    // No filter: everything that is in its history goes; the alarm whose history is missing stays.
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCancella->trigger();
    EXPECT_EQ(Conta(kDbAllarmi, "SELECT group_concat(Allarme) FROM Allarmi"), 18);
    EXPECT_EQ(Conta("ALL00000001.mdb", "SELECT COUNT(*) FROM Allarmi WHERE Allarme = 17"), 1);
    EXPECT_TRUE(Messaggio().startsWith(Leggi_Dizionario(842)));
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}), QStringList({"72/530", "72/530"}));
    EXPECT_FALSE(QFile::exists(Percorso_Dati("Storici.mdb")));
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(MenuFile, ClearingAnEmptySelectionAndTheRightsOfTheLevel)
{
    FrmAllarmi* f = Apri();
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCancella->trigger();
    EXPECT_EQ(Beep(), 4);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(104));
    EXPECT_TRUE(RigheOperaz({"Parametro"}).isEmpty());
    // The handler asks for the level again, whatever the menu's state.
    Allarme(1, 16, "2024-05-01 09:00:00", {}, "Kest", 1);
    Accedi(3);
    f->MnuCancella->trigger();  // refused before its question
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(107));
    EXPECT_EQ(Conta(kDbAllarmi), 1);
    // Nobody logged in yet (level 0): the entry is off when the window opens, and the handler refuses.
    Chiudi_Finestre();
    Accedi(0);
    f = Apri();
    EXPECT_FALSE(f->MnuCancella->isEnabled());
    f->MnuCancella->trigger();  // refused before any question
    EXPECT_EQ(Conta(kDbAllarmi), 1);
}

TEST_F(MenuFile, PrintoutOfTheListWithTheAddressOfEachInstallation)
{
    Allarme(1, 16, "2024-05-01 09:00:00", QByteArray("Z1-"), "Kest", 0, 1);
    Allarme(2, 17, "2024-05-01 10:00:00", {}, "Kest", 0, 1);
    FrmAllarmi* f = Apri();
    const QString testo = Testo_StampaPdf("allarmi.pdf", [f] { f->MnuStampa->trigger(); });
    EXPECT_TRUE(testo.contains(f->windowTitle())) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression("01-05-2024 +10:00 +Rossi \"il Grande\"\\s*\n"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression("01-05-2024 +09:00 +Rossi \"il Grande\" Via Roma 1"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(f->GridAll->Modello()->Testo(1, 4) + " Z1-")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("00000001"));
    EXPECT_FALSE(Sessione().booOccupato);

    // The list is the window's own selection: a wireless installation selected elsewhere changes nothing.
    Selezione().intFamiglia = famPask;
    QFile::remove(folder.root() + "/senzafili.pdf");
    const QString ancora = Testo_StampaPdf("senzafili.pdf", [f] { f->MnuStampa->trigger(); });
    EXPECT_TRUE(ancora.contains(QRegularExpression("01-05-2024 +09:00 +Rossi \"il Grande\" Via Roma 1"))) << ancora.toStdString();
}

// With several histories chosen, one that cannot be read (missing or damaged) is left out of the list, the
// exports and the printout alike, and the status panel names it; the others are listed, saved and printed.
TEST_F(MenuFile, AnUnreadableHistoryIsLeftOutOfTheListTheExportsAndThePrintoutAlike)
{
    Storico(1, 16, "2024-05-01 09:00:00");
    const QString integro = folder.root() + "/ALL00000002.mdb";
    ASSERT_TRUE(QFile::copy(Percorso_Storico("00000002"), integro));
    for (const char* caso : {"missing", "damaged"}) {
        SCOPED_TRACE(caso);
        QFile::remove(Percorso_Storico("00000002"));
        if (QLatin1String(caso) == QLatin1String("damaged")) {
            QFile f(Percorso_Storico("00000002"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
        }
        const QString esclusi = Leggi_Dizionario(974).trimmed() + " 00000002";
        const qsizetype righeLog = LogErrori().count("ALL00000002.mdb");
        FrmAllarmi* f = Apri();
        f->SSTAllarmi->setCurrentIndex(1);
        Clic_Opzione(f->Storici().optImpianto);
        f->Storici().txtdadata->setText("01-05-2024");
        f->Storici().txtdaora->setText("00:00:00");
        f->Storici().txtadata->setText("01-05-2024");
        f->Storici().txtaora->setText("23:59:59");
        QTest::mouseClick(f->Storici().CmdVisualizza, Qt::LeftButton);
        EXPECT_EQ(f->Storici().grdAllImpianto->Modello()->Numero_Allarmi(), 1);
        EXPECT_EQ(Messaggio(), esclusi);

        salva(fuori + "/storici.txt", 0);
        f->MnuSalva->trigger();
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(430).trimmed() + ". " + esclusi);
        EXPECT_EQ(leggi(fuori + "/storici.txt").count("\r\n"), 1);
        salva(fuori + "/storici.db", 1);
        f->MnuSalva->trigger();
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(430).trimmed() + ". " + esclusi);
        EXPECT_EQ(Database(fuori + "/storici.db", platform::db::OpenMode::ReadOnly).scalar("SELECT COUNT(*) FROM Allarmi").toInt(), 1);

        const QString testo = Testo_StampaPdf("storici.pdf", [f] { f->MnuStampa->trigger(); });
        EXPECT_TRUE(testo.contains("01-05-2024")) << testo.toStdString();
        EXPECT_EQ(Messaggio(), esclusi);
        EXPECT_EQ(LogErrori().count("ALL00000002.mdb") - righeLog, 1) << "logged once, by the list";

        Chiudi_Finestre();
        ASSERT_TRUE(QFile::remove(Percorso_Storico("00000002")) || QLatin1String(caso) == QLatin1String("missing"));
        ASSERT_TRUE(QFile::copy(integro, Percorso_Storico("00000002")));
        for (const QString& e : QDir(fuori).entryList(QDir::Files)) QFile::remove(fuori + "/" + e);
    }
}
