// The add-object dialog opened from the configuration list's New and Delete buttons, driven through its
// controls, with the installation database checked after.

#include "common/Dizionario.h"
#include "families/pask/windows/FrmConfPask.h"
#include "families/pask/windows/FrmProgOggPask.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/AmbienteApp.h"
#include "support/Preparati.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using platform::db::Database;

namespace {

// The eight-digit form of the number 78 that Apri registers. The two must stay the same
// installation: database paths are built from this string, while the operations log shows the
// number without its zeros.
const QString kCodiceOggetti = QStringLiteral("00000078");
// The values index OptOggetto directly, so they must keep the order of the dialog's radio buttons.
// The enum is unscoped so that a value passes as the plain int the helpers take.
enum Opzione { Ingresso = 0, Uscita = 1, Tastiera = 2, Telecomando = 3 };

// Drives the real windows rather than the stores. A test opens the list with Apri, hands Dialogo a
// set of steps to run inside the dialog, and then reads the outcome with colonna and contatori
// straight from the installation database. Inside the steps, Scegli must come before Digita,
// because the identifier box stays disabled until a type is chosen; Conferma does both in that
// order and then clicks.
class OggettiPask : public testsupport::AmbienteApp {
protected:
    // Prepares installation 78, then reaches the list through the menu action. The result is null
    // when the action is missing or another window is in front, so a test must assert it before
    // use. The operator level is set before the windows open because the buttons of the list are
    // enabled by it.
    FrmConfPask* Apri(int livello = 1)
    {
        Archivi_PrimoAvvio();
        AggiungiImpianto(78, QStringLiteral("Pask"), 1);
        EXPECT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceOggetti), QStringLiteral("Pask")));
        // Customer "1" is the one the installation was just registered with, and it comes back as
        // ID_Cliente in the log rows checked later.
        EXPECT_TRUE(Seleziona_Impianto(kCodiceOggetti, QStringLiteral("Pask"), "Rossi", "1"));
        objParamOper().intLivello = qint16(livello);
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Elabora();
        QAction* voce = Voce(Finestra_Attiva(), QStringLiteral("MnuProg_10"));
        EXPECT_TRUE(voce);
        // A function that returns a value cannot use ASSERT_TRUE, so the failure is recorded above
        // and the null pointer is returned by hand.
        if (!voce) return nullptr;
        voce->trigger();
        Elabora();
        return qobject_cast<FrmConfPask*>(Finestra_Attiva());
    }
    // Opens the dialog with `pulsante`, runs `passi` on it, then closes it with Cancel.
    void Dialogo(QPushButton* pulsante, const std::function<void(FrmProgOggPask&)>& passi)
    {
        // The answer has to be queued before the click, since the click is what opens the dialog
        // that consumes it. Cancel only closes the dialog: what the steps confirmed before it is
        // already in the database.
        RispostaDialogo r;
        r.dialogo = QStringLiteral("FrmProgOggPask");
        r.pulsante = QStringLiteral("CmdAnnulla");
        // The steps may capture the test's locals by reference, because they run before Dialogo
        // returns. An ASSERT that fails in here leaves this lambda only, not the test.
        r.prima = [passi](QDialog& d) {
            auto* f = qobject_cast<FrmProgOggPask*>(&d);
            ASSERT_TRUE(f);
            passi(*f);
        };
        Accoda_Risposta(std::move(r));
        pulsante->click();
        Elabora();
        // Without this check a dialog that never opened would go unnoticed: the steps, with their
        // expectations, would simply not run.
        EXPECT_EQ(Risposte_InAttesa(), 0);
    }
    // The click on the kind comes first because it fills the type list, which is empty while no
    // kind is chosen. `tipo` is a zero-based position in that list, not the DevType stored:
    // position 0 is stored as type 1 for an input but as type 2 for a keypad.
    static void Scegli(FrmProgOggPask& d, int opzione, int tipo)
    {
        d.OptOggetto[size_t(opzione)]->click();
        d.CmbDevTypeLabel->setCurrentIndex(tipo);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit d.CmbDevTypeLabel->activated(tipo);
    }
    // Sends real key events, so the box checks each character as it arrives and the beeps can be
    // counted. The text adds to what the box holds; it starts empty here because choosing a kind
    // or a type clears it.
    static void Digita(FrmProgOggPask& d, const QString& idn)
    {
        QTest::keyClicks(d.TxtDevIdn, idn);
    }
    // For identifiers within the range of the kind only, as Confirm must be enabled before the
    // click. The dialog stays open afterwards and the outcome, success or refusal, is read with
    // Stato. A failed ASSERT ends this helper but not the steps that called it.
    static void Conferma(FrmProgOggPask& d, int opzione, int tipo, const QString& idn)
    {
        Scegli(d, opzione, tipo);
        Digita(d, idn);
        ASSERT_TRUE(d.CmdConferma->isEnabled()) << idn.toStdString();
        d.CmdConferma->click();
    }
    // The next operation replaces this text, and so does closing the dialog, so it has to be read
    // right after the step it belongs to.
    static QString Stato() { return Leggi_Messaggio(); }
    // Returns the first field of each row joined by '|', so a query that wants several columns
    // must concatenate them in SQL. One Null operand of || makes that whole row empty, and no rows
    // at all give an empty string. The connection is opened anew for each call and so sees what
    // the dialog has just committed.
    QString colonna(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceOggetti), platform::db::OpenMode::ReadOnly);
        QStringList out;
        for (auto rs = db.openRecordset(sql); !rs.eof(); rs.moveNext()) out << rs.field(rs.fieldNames().first()).toString();
        return out.join('|');
    }
    // The connection is closed again on return, which lets a test change the data or the schema
    // while the dialog is open and have its next operation meet the change.
    void esegui(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceOggetti));
        db.execute(sql);
    }
    // The four counters of line 0 and of line 1.
    QString contatori()
    {
        return colonna("SELECT Seriale || ':' || ClsIngressi || ClsUscite || Tastiere || Telecomandi FROM Configurazione "
                       "ORDER BY Seriale");
    }
};

// One device or more of each kind is added in a single opening of the dialog, then its node row,
// its dependent rows, the counters, the log and the grid are compared.
TEST_F(OggettiPask, NewAddsEachKindWithItsRowsAndCounters)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->CmdNuovo->isVisible() && f->CmdNuovo->isEnabled());
    EXPECT_TRUE(f->CmdElimina->isEnabled());
    // The messages are collected while the dialog is open, because Cancel puts its own text in the
    // status afterwards.
    QStringList messaggi;
    Dialogo(f->CmdNuovo, [&](FrmProgOggPask& d) {
        EXPECT_EQ(d.windowTitle(), "Bus objects");
        for (QRadioButton* o : d.OptOggetto) EXPECT_FALSE(o->text().isEmpty());
        EXPECT_EQ(d.FraSelOgg->title(), "Object type");
        EXPECT_EQ(Chiamante_Dialogo(), "FrmConfPask");
        EXPECT_FALSE(d.TxtDevIdn->isEnabled());
        EXPECT_FALSE(d.CmdConferma->isEnabled());
        EXPECT_FALSE(d.TxtDevVers->isEnabled());
        Conferma(d, Ingresso, 1, "05");  // "MM"
        messaggi << Stato();
        // Back to no kind chosen.
        EXPECT_FALSE(d.OptOggetto[0]->isChecked());
        // An add empties the type list as well, so the next device has to start from its kind
        // again, even when the kind is the same.
        EXPECT_EQ(d.CmbDevTypeLabel->count(), 0);
        EXPECT_FALSE(d.CmdConferma->isEnabled());
        EXPECT_TRUE(d.TxtDevIdn->text().isEmpty());
        Conferma(d, Ingresso, 0, "07");  // "IR"
        Conferma(d, Uscita, 0, "02");
        Conferma(d, Tastiera, 0, "03");
        Conferma(d, Telecomando, 1, "01");
        messaggi << Stato();
    });
    EXPECT_EQ(messaggi, (QStringList{Leggi_Dizionario(692), Leggi_Dizionario(692)}));
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(455)) << "Cancel after the adds";
    EXPECT_TRUE(Chiamante_Dialogo().isEmpty());

    // Nodes follow from kind and identifier: an input keeps its number, an output adds 99, a
    // keypad 119 and a remote control 149. So output 02 is node 101, keypad 03 is 122 and remote
    // 01 is 150. "5:522:30" reads as node 5, slot 5, class 2, type 2, three inputs and no outputs.
    EXPECT_EQ(colonna("SELECT Nodo || ':' || DevSlot || DevClass || DevType || ':' || InpNum || OutNum FROM Nodo_IO "
                      "WHERE Seriale = 1 ORDER BY Nodo"),
              "5:522:30|7:721:10|101:10131:01|122:12242:00|150:15052:00");
    // Input 05 has three inputs and so three rows, with the suffixes A and B on the second and
    // third code. "MM05A:2411011" reads as index 2, InpType 4, AuxType 1, NOC 1, Pulse 0, InpProg
    // 1, WorkSwitch 1. The single row of 07 differs in InpType 2 and Pulse 1.
    EXPECT_EQ(colonna("SELECT InpCode || ':' || InpIndex || InpType || AuxType || NOC || Pulse || InpProg || WorkSwitch "
                      "|| ':' || Settori FROM Zone WHERE Seriale = 1 ORDER BY Nodo, InpIndex"),
              "MM05:1300011:000000000|MM05A:2411011:000000000|MM05B:3411011:000000000|IR07:1200111:000000000");
    // A new output starts with no program: OutProgOne is -1 and HoldTime 1, after OutType 3 and
    // OutIndex 1.
    EXPECT_EQ(colonna("SELECT OutCode || ':' || Nodo || ':' || OutType || OutIndex || ':' || OutProgOne || ':' || HoldTime "
                      "FROM Uscite WHERE Seriale = 1"),
              "SirExt02:101:31:-1:1");
    EXPECT_EQ(colonna("SELECT DevCode || ':' || Nodo || DevType || ':' || Settori FROM Tastiere"), "TAST03:1222:000000000");
    EXPECT_EQ(colonna("SELECT DevCode || ':' || Nodo || DevType FROM Telecomandi"), "TELC01:1502");
    EXPECT_EQ(contatori(), "0:2111|1:2111");
    // One entry for each confirmed add, five in all. The pair 73/575 marks an add here, and 72/575
    // a removal in the delete test.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("73/575"), 5);
    // The list shows the new counts at once.
    EXPECT_EQ(f->GridConf->item(1, 1)->text(), "2");
    EXPECT_EQ(f->GridConf->item(3, 1)->text(), "1");
}

// Another installation chosen while the list is open (the installations of a customer, a list behind an
// alarm): the object, its counters and its log entry are the list's installation's; the other is untouched.
TEST_F(OggettiPask, NewAddsToTheInstallationTheListWasOpenedFor)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    const QString altro = QStringLiteral("00000079");
    AggiungiImpianto(79, QStringLiteral("Pask"), 2);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(altro), QStringLiteral("Pask")));
    // group_concat over no rows gives Null, which reads as an empty string, so a line without
    // devices compares cleanly.
    const auto nodi = [](const QString& codice) {
        Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT group_concat(Nodo) FROM Nodo_IO WHERE Seriale = 1").toString();
    };
    // The nodes of the other installation are taken before the add instead of being assumed empty,
    // so the comparison holds whatever its prepared database contains.
    const QString altroPrima = nodi(altro);
    // The global selection moves to installation 79 while the list `f` is still open on 78; from
    // here on the two disagree.
    ASSERT_TRUE(Seleziona_Impianto(altro, QStringLiteral("Pask"), "Bianchi", "2"));
    Dialogo(f->CmdNuovo, [&](FrmProgOggPask& d) { Conferma(d, Ingresso, 0, "07"); });
    EXPECT_EQ(nodi(kCodiceOggetti), "7");
    EXPECT_EQ(contatori(), "0:1000|1:1000");
    EXPECT_EQ(nodi(altro), altroPrima);
    // The log row must carry customer 1 and installation 78, not the 2 and 79 selected at the
    // moment of the add.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione", "ID_Cliente", "CodiceImpianto"}).filter("/575/"),
              (QStringList{"73/575/1/78"}));
}

TEST_F(OggettiPask, IdentifierIsTwoDigitsInTheRangeOfTheKind)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    Dialogo(f->CmdNuovo, [&](FrmProgOggPask& d) {
        struct Caso {
            int opzione;
            const char* idn;
            bool valido;
        };
        // Both edges of the ranges: inputs run from 01 to 32, outputs end at 04, keypads at 08,
        // and 09 is refused for a remote control. The last case must stay a valid "01", because
        // the steps after the loop delete its second digit and go on from "0".
        for (const Caso& c : {Caso{Ingresso, "00", false}, Caso{Ingresso, "33", false}, Caso{Ingresso, "32", true},
                              Caso{Uscita, "05", false}, Caso{Uscita, "04", true}, Caso{Tastiera, "09", false},
                              Caso{Tastiera, "08", true}, Caso{Telecomando, "09", false}, Caso{Telecomando, "01", true}}) {
            Scegli(d, c.opzione, 0);
            EXPECT_TRUE(d.TxtDevIdn->isEnabled());
            // The counter keeps running, so only the difference counts. An identifier out of range
            // gives four beeps when its second digit arrives, while a refused letter gives one.
            const int beep = platform::sys::beepCount();
            Digita(d, c.idn);
            EXPECT_EQ(d.CmdConferma->isEnabled(), c.valido) << c.opzione << " " << c.idn;
            EXPECT_EQ(platform::sys::beepCount() - beep, c.valido ? 0 : 4) << c.idn;
            EXPECT_EQ(Stato(), c.valido ? QString() : Leggi_Dizionario(976)) << c.idn;
        }
        // One digit: Confirm off and the status emptied, silently.
        QTest::keyClick(d.TxtDevIdn, Qt::Key_Backspace);
        EXPECT_EQ(d.TxtDevIdn->text(), "0");
        EXPECT_FALSE(d.CmdConferma->isEnabled());
        EXPECT_EQ(Stato(), QString());
        // Letters never reach the box: one beep each.
        const int beep = platform::sys::beepCount();
        QTest::keyClicks(d.TxtDevIdn, "a-");
        EXPECT_EQ(d.TxtDevIdn->text(), "0");
        EXPECT_EQ(platform::sys::beepCount() - beep, 2);
        QTest::keyClicks(d.TxtDevIdn, "1");
        EXPECT_TRUE(d.CmdConferma->isEnabled());
        // Another type, or another kind, empties the identifier and turns Confirm off again.
        d.CmbDevTypeLabel->setCurrentIndex(1);
        emit d.CmbDevTypeLabel->activated(1);
        EXPECT_TRUE(d.TxtDevIdn->text().isEmpty());
        EXPECT_FALSE(d.CmdConferma->isEnabled());
        Digita(d, "01");
        d.OptOggetto[Ingresso]->click();
        EXPECT_TRUE(d.TxtDevIdn->text().isEmpty());
        // A new kind also locks the box until a type is chosen, whereas a new type alone empties
        // it and leaves it open.
        EXPECT_FALSE(d.TxtDevIdn->isEnabled());
        EXPECT_FALSE(d.CmdConferma->isEnabled());
    });
    // Confirm was enabled several times but never clicked, and typing alone must not write
    // anything.
    EXPECT_EQ(colonna("SELECT count(*) FROM Nodo_IO WHERE Seriale = 1"), "0");
}

TEST_F(OggettiPask, AFullLineOrATakenNodeIsRefusedAndTheChoicesStay)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    // Rows 1 to 32 go in directly and fill the line without touching the counters. That is why the
    // counters are still zero at the end, and it shows that the limit is counted from the node
    // rows.
    for (int n = 1; n <= 32; ++n)
        esegui(QStringLiteral("INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, "
                              "InpNum, OutNum, ContAcc, StatoIO, StatoIO1, StatoIO2) VALUES (1, %1, %1, 2, 1, '', '', '', 1, "
                              "0, 0, 0, 0, 0)")
                   .arg(n));
    Dialogo(f->CmdNuovo, [&](FrmProgOggPask& d) {
        // The limit is asked before the node: 05 exists too.
        const int beep = platform::sys::beepCount();
        Conferma(d, Ingresso, 0, "05");
        EXPECT_EQ(Stato(), Leggi_Dizionario(654) + " 1");
        EXPECT_EQ(platform::sys::beepCount() - beep, 4);
        // A refusal keeps kind, identifier and Confirm as they were, unlike a successful add,
        // which clears them.
        EXPECT_TRUE(d.OptOggetto[Ingresso]->isChecked());
        EXPECT_EQ(d.TxtDevIdn->text(), "05");
        EXPECT_TRUE(d.CmdConferma->isEnabled());
    });
    // With node 32 gone the line has 31 devices and room for one more, so the next refusal of 05
    // can only come from the node being taken.
    esegui("DELETE FROM Nodo_IO WHERE Seriale = 1 AND Nodo = 32");
    Dialogo(f->CmdNuovo, [&](FrmProgOggPask& d) {
        Conferma(d, Ingresso, 0, "05");
        EXPECT_EQ(Stato(), Leggi_Dizionario(975));
        EXPECT_EQ(d.TxtDevIdn->text(), "05");
    });
    EXPECT_EQ(colonna("SELECT count(*) FROM Nodo_IO WHERE Seriale = 1"), "31");
    EXPECT_EQ(colonna("SELECT count(*) FROM Zone WHERE Seriale = 1"), "0");
    EXPECT_EQ(contatori(), "0:0000|1:0000");
    EXPECT_TRUE(RigheOperaz({"Parametro", "Operazione"}).filter("/575").isEmpty());
    // A count that cannot be read is no room on the line: refused with the failure's text, nothing tried.
    esegui("ALTER TABLE Nodo_IO RENAME COLUMN DevClass TO ClasseVia");
    Dialogo(f->CmdNuovo, [&](FrmProgOggPask& d) {
        const int beep = platform::sys::beepCount();
        // Identifier 32 is free and there is room, so the only thing that can stop this add is the
        // renamed column, which makes the device count fail.
        Conferma(d, Ingresso, 0, "32");
        EXPECT_EQ(Stato(), Leggi_Dizionario(862));
        EXPECT_GT(platform::sys::beepCount(), beep);
        EXPECT_EQ(d.TxtDevIdn->text(), "32") << "the choices stay";
    });
    EXPECT_NE(LogErrori().indexOf("PaskDbConfGetDeviceSize"), -1);
    EXPECT_EQ(LogErrori().indexOf("PaskDbObjectAdd"), -1) << "no add was tried";
}

TEST_F(OggettiPask, DeleteRemovesTheDeviceWithItsRowsButNeverKeypad01)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    // Input 05 brings three Zone rows with it, and keypads 01 and 02 become nodes 120 and 121. The
    // counters then read one input and two keypads.
    Dialogo(f->CmdNuovo, [&](FrmProgOggPask& d) {
        Conferma(d, Ingresso, 1, "05");
        Conferma(d, Tastiera, 0, "01");
        Conferma(d, Tastiera, 1, "02");
    });
    ASSERT_EQ(contatori(), "0:1020|1:1020");
    // The same dialog class serves both buttons; opened from Delete it has another title, and
    // Confirm removes instead of adding.
    Dialogo(f->CmdElimina, [&](FrmProgOggPask& d) {
        EXPECT_EQ(d.windowTitle(), Leggi_Dizionario(656).trimmed());
        Conferma(d, Tastiera, 0, "01");
        EXPECT_EQ(Stato(), Leggi_Dizionario(1030));
        // Remote control 04 was never added: a missing device is reported with its own message and
        // leaves everything in place.
        Conferma(d, Telecomando, 0, "04");
        EXPECT_EQ(Stato(), Leggi_Dizionario(431));
        // The kind decides; the type chosen plays no part.
        Conferma(d, Ingresso, 0, "05");
        EXPECT_EQ(Stato(), Leggi_Dizionario(429));
        EXPECT_FALSE(d.OptOggetto[Ingresso]->isChecked());
        Conferma(d, Tastiera, 1, "02");
    });
    EXPECT_EQ(colonna("SELECT Nodo FROM Nodo_IO WHERE Seriale = 1"), "120");
    EXPECT_EQ(colonna("SELECT count(*) FROM Zone WHERE Seriale = 1"), "0");
    EXPECT_EQ(colonna("SELECT DevCode FROM Tastiere"), "TAST01");
    EXPECT_EQ(contatori(), "0:0010|1:0010");
    // Two removals succeeded, input 05 and keypad 02. The refused keypad 01 and the missing remote
    // control leave no entry.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("72/575"), 2);
    EXPECT_EQ(f->GridConf->item(3, 1)->text(), "1");
}

TEST_F(OggettiPask, AFailedAddWritesNothingSaysSoAndCanBeConfirmedAgain)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    // Keypad 04 needs a node row and a Tastiere row. With that table renamed the second cannot be
    // written, so the whole add has to be undone.
    Dialogo(f->CmdNuovo, [&](FrmProgOggPask& d) {
        esegui("ALTER TABLE Tastiere RENAME TO TastiereVia");
        Conferma(d, Tastiera, 0, "04");
        EXPECT_EQ(Stato(), Leggi_Dizionario(862));
        EXPECT_TRUE(d.CmdConferma->isEnabled()) << "the choices stay";
        EXPECT_EQ(colonna("SELECT count(*) FROM Nodo_IO WHERE Seriale = 1"), "0") << "the node row went back too";
        EXPECT_EQ(contatori(), "0:0000|1:0000");
        esegui("ALTER TABLE TastiereVia RENAME TO Tastiere");
        // Nothing is chosen or typed again: the choices kept after the failure are enough for a
        // second attempt once the table is back.
        d.CmdConferma->click();
        EXPECT_EQ(Stato(), Leggi_Dizionario(692));
    });
    // Keypad 04 is node 119 + 4 = 123. The failed attempt left no row, so the node is free for the
    // retry, and one log entry stands for the one add that succeeded.
    EXPECT_EQ(colonna("SELECT Nodo FROM Nodo_IO WHERE Seriale = 1"), "123");
    EXPECT_EQ(contatori(), "0:0010|1:0010");
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("73/575"), 1);
    EXPECT_NE(LogErrori().indexOf("PaskDbObjectAdd"), -1);
    // A removal that fails part way keeps the device whole.
    Dialogo(f->CmdElimina, [&](FrmProgOggPask& d) {
        // Taking away the counters' table makes the removal fail at the counters, so the node row
        // and the keypad row must both still be there afterwards.
        esegui("ALTER TABLE Configurazione RENAME TO ConfVia");
        Conferma(d, Tastiera, 0, "04");
        EXPECT_EQ(Stato(), Leggi_Dizionario(861));
        esegui("ALTER TABLE ConfVia RENAME TO Configurazione");
    });
    EXPECT_EQ(colonna("SELECT Nodo FROM Nodo_IO WHERE Seriale = 1"), "123");
    EXPECT_EQ(colonna("SELECT count(*) FROM Tastiere"), "1");
    EXPECT_TRUE(RigheOperaz({"Parametro", "Operazione"}).filter("72/").isEmpty());
}

// Level 3 may add but not delete, and level 4 may do neither. The buttons are worked out when the
// list opens and again in Form_Activate, so a change in between is caught only by the check behind
// Confirm.
TEST_F(OggettiPask, LevelsAndTheSessionGateTheButtonsAndTheDialogAsksAgain)
{
    auto* f = Apri(3);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->CmdNuovo->isEnabled());
    EXPECT_FALSE(f->CmdElimina->isEnabled());
    // The level drops while the dialog is open: Confirm refuses.
    Dialogo(f->CmdNuovo, [&](FrmProgOggPask& d) {
        Scegli(d, Uscita, 0);
        Digita(d, "01");
        objParamOper().intLivello = 4;
        d.CmdConferma->click();
        EXPECT_EQ(Stato(), Leggi_Dizionario(456));
    });
    EXPECT_EQ(colonna("SELECT count(*) FROM Nodo_IO WHERE Seriale = 1"), "0");
    f->Form_Activate();
    EXPECT_FALSE(f->CmdNuovo->isEnabled());
    objParamOper().intLivello = 1;
    // Even at level 1, a session connected to this installation turns both buttons off.
    Sessione_Scrittura().booInLinea = true;
    Sessione_Scrittura().strCodiceImpConn = kCodiceOggetti;
    f->Form_Activate();
    EXPECT_FALSE(f->CmdNuovo->isEnabled());
    EXPECT_FALSE(f->CmdElimina->isEnabled());
    // The session state lives outside the window, so it is put back by hand for whatever runs
    // next.
    Sessione_Scrittura().booInLinea = false;
    Sessione_Scrittura().strCodiceImpConn.clear();
}

}  // namespace
