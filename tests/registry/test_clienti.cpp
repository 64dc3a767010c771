// Customers: numbering, the card's save and its deletion with every installation of the customer, the
// printed card.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/printer/PrintDocument.h"
#include "platform/system/System.h"
#include "registry/Clienti.h"
#include "registry/FrmdatiC.h"
#include "registry/NuovoImpianto.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QAction>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// Checks customer numbering, the customer card and the printed card through their visible effects:
// table rows, files, log lines, dialog texts and the shared selection. Numbering and page layout
// are called directly. The card tests put a customer id in the selection, open the window through
// the fixture, and act on its real buttons and menus. Answers to dialogs must be queued before the
// click that opens them, because the click returns only after the dialog has closed. Most
// scenarios end by confirming what must not have changed: another customer's data, the log, or the
// busy flag.
TEST(NumeroCliente, HighestFreeBelowTheHighestElseNext)
{
    // The gap nearest the top wins, not the first one: {7} gives 6 although 1 is free too, and {1,
    // 2, 3, 5, 6} gives 4. Without a gap the next number follows, so {1, 2, 3} gives 4, and an
    // empty list starts at 1. {32767} gives 32766, a gap below the highest.
    const struct { QList<int> usati; std::optional<int> atteso; } casi[] = {
        {{}, 1}, {{1, 2, 3, 5, 6}, 4}, {{2, 3}, 1}, {{1, 2, 3}, 4}, {{7}, 6}, {{1}, 2}, {{32767}, 32766},
    };
    for (const auto& c : casi) EXPECT_EQ(Prossimo_NumeroCliente(c.usati), c.atteso);
    QList<int> tutti;
    // With each number from 1 to the maximum in use there is neither a gap nor a next number, so
    // the result has to be an empty optional rather than a number past the limit.
    for (int i = 1; i <= kMassimoNumeroCliente; ++i) tutti << i;
    EXPECT_EQ(Prossimo_NumeroCliente(tutti), std::nullopt) << "no number is left";
}

class CustomerCard : public AmbienteRegistro {
protected:
    FrmdatiC* Scheda(const QString& id)
    {
        // The selection is how the card learns which customer to show, so it must be set before
        // the window opens. An empty id asks for a new customer.
        Selezione().strIdCliente = id;
        return static_cast<FrmdatiC*>(Apri("FrmdatiC"));
    }
    // A customer with a Dorvo and a Kest installation, their files and records everywhere.
    void ClienteConImpianti()
    {
        // Customer 5 is the one the tests delete. Customer 6, with installation 13, is the control
        // that has to survive.
        AggiungiCliente(5, "Neri");
        AggiungiCliente(6, "Gialli");
        AggiungiImpianto(11, "Dorvmini", 5);
        AggiungiImpianto(12, "Kest", 5);
        AggiungiImpianto(13, "Kest", 6);
        for (int c : {11, 12, 13}) {
            // Files are named by the eight-digit code, so 11 becomes "00000011", while the tables
            // below take the plain integer.
            const QString otto = QString::number(c).rightJustified(8, '0');
            CreaDatabase(c, c == 11 ? "Dorvmini" : "Kest");
            schema::Crea_Archivio(Percorso_Storico(otto), schema::Archivio::Storico);
            // One alarm and one event go in for each of the three installations, so a correct
            // deletion of customer 5 leaves exactly one row in each table.
            for (const auto& [db, sql] : {std::pair{kDbAllarmi, "INSERT INTO Allarmi (CodiceImpianto) VALUES (?)"},
                                          std::pair{kDbEventi, "INSERT INTO Eventi (CodiceImpianto) VALUES (?)"}}) {
                platform::db::Database d(Percorso_Dati(db));
                d.execute(sql, {c});
            }
            platform::db::Database a(Percorso_Dati(kDbAnagraf));
            a.execute("INSERT INTO Interventi (CodiceImp, ID_Operatore) VALUES (?, -1)", {c});
        }
        platform::db::Database a(Percorso_Dati(kDbAnagraf));
        // Operator 0 starts with installation 11 on the list, which lets the deletion test see the
        // entry being taken out.
        a.execute("UPDATE Operator SET ListaCentrali = '00000011|', ListaSettori = '00004095|' WHERE ID = 0");
    }
};

TEST_F(CustomerCard, ANewCardTakesTheNextNumberAndSavesEveryFieldAsTyped)
{
    // Numbers 1 and 3 are taken, so the gap below the highest, 2, is what the new card must show.
    AggiungiCliente(1, "Rossi");
    AggiungiCliente(3, "Bianchi");
    FrmdatiC* f = Scheda("");
    EXPECT_EQ(f->LblNumero->text(), "2");
    // The card writes the proposed number back into the selection, which was empty when it opened.
    EXPECT_EQ(Selezione().strIdCliente, "2");
    EXPECT_FALSE(f->CmdElimina->isEnabled());

    // Real key events are needed here: the apostrophe is dropped while typing, and setText would
    // not send any keys.
    QTest::keyClicks(f->TxtNomeCliente, "O'Brien");
    EXPECT_EQ(f->TxtNomeCliente->text(), "OBrien") << "the apostrophe key is discarded";
    // This replaces the typed "OBrien", and the selection's name follows the field at once, before
    // any save.
    f->TxtNomeCliente->setText("Rossi");  // a second customer of the same name is allowed
    EXPECT_EQ(Selezione().strNomeCliente, "Rossi");
    f->TxtProCliente->setText("ud");
    f->TxtNote->setPlainText("line one\nline two");
    f->CmdSalva->click();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(f->CmdElimina->isEnabled());
    const QString anagraf = Percorso_Dati(kDbAnagraf);
    // The province typed as "ud" is stored as "UD", the untouched group is stored as an empty
    // string rather than NULL, and the line break in the notes is kept.
    EXPECT_EQ(Conta(anagraf, "SELECT COUNT(*) FROM Clienti WHERE ID = 2 AND Nome = 'Rossi' AND Provincia = 'UD' AND "
                             "Gruppo = '' AND Annotazioni = 'line one\nline two'"),
              1);
    EXPECT_EQ(Conta(anagraf, "SELECT COUNT(*) FROM Clienti WHERE Nome = 'Rossi'"), 2);
    EXPECT_EQ(RigheLog(), QStringList({"74/147//"}));

    // An empty name is refused; nothing is written.
    f->TxtNomeCliente->clear();
    // The counter runs on for the whole process, so beeps are measured as a difference.
    const int beep = platform::sys::beepCount();
    f->CmdSalva->click();
    EXPECT_EQ(platform::sys::beepCount() - beep, 4);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(23));
    // The one line from the first save is still the whole log: a refused save adds none.
    EXPECT_EQ(RigheLog().size(), 1);

    // A click on the number makes it the current customer.
    Selezione().strIdCliente = "9";
    // The signal is emitted directly, after the selection was moved to "9" so that the return to
    // "2" can be seen.
    emit f->LblNumero->clic();
    EXPECT_EQ(Selezione().strIdCliente, "2");
}

// Tab goes through the fields in the order they are read: the name, the address and the numbers, the note,
// then the group, then the buttons.
TEST_F(CustomerCard, TabFollowsTheFields)
{
    FrmdatiC* f = Scheda("");
    ASSERT_TRUE(f);
    QStringList ordine;
    QWidget* w = f->TxtNomeCliente;
    do {
        // Labels, containers and whatever Tab would skip are left out. The enabled check also
        // drops CmdElimina, which is disabled on an unsaved card and so is missing from the
        // expected list.
        if (w->isVisibleTo(f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QPushButton*>(w)))
            ordine << w->objectName();
        // Qt's focus chain is a ring, so the walk ends when it is back at the name field. The
        // limit of 40 collected names is a second way out of the loop.
        w = w->nextInFocusChain();
    } while (w != f->TxtNomeCliente && ordine.size() < 40);
    EXPECT_EQ(ordine, (QStringList{"TxtNomeCliente", "TxtIndCliente", "TxtCittaCliente", "TxtProCliente", "TxtCapCliente",
                                   "TxtTel1Cliente", "TxtTel2Cliente", "TxtCFCliente", "TxtPICliente", "TxtNote",
                                   "TxtGruppoCliente", "CmdEsci", "CmdSalva"}));
}

TEST_F(CustomerCard, AnExistingCustomerLoadsAndLevelsAbove2CannotDelete)
{
    // Only the town and one telephone are filled in, so the group column stays null for the check
    // below.
    AggiungiCliente(4, "Verdi", {{"Citta", "Udine"}, {"Telefono1", "0432"}});
    Accedi(3);
    FrmdatiC* f = Scheda("4");
    EXPECT_EQ(f->TxtNomeCliente->text(), "Verdi");
    EXPECT_EQ(f->TxtCittaCliente->text(), "Udine");
    EXPECT_EQ(f->TxtGruppoCliente->text(), "") << "a null column shows empty";
    EXPECT_EQ(Selezione().strNomeCliente, "Verdi");
    EXPECT_FALSE(f->CmdElimina->isEnabled());
    f->CmdElimina->click();  // the handler asks again
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Clienti"), 1);

    // A number that names no customer shows an empty card for that number and overwrites nothing.
    Accedi(1);
    f = Scheda("77");
    EXPECT_EQ(f->LblNumero->text(), "77");
    EXPECT_EQ(f->TxtNomeCliente->text(), "");
    // The operator is at level 1 by now, so the button is disabled because no customer 77 exists,
    // not because of the level.
    EXPECT_FALSE(f->CmdElimina->isEnabled());
}

TEST_F(CustomerCard, DeleteTakesTheInstallationsWithEverythingOfThemAndOneLogEntry)
{
    ClienteConImpianti();
    FrmdatiC* f = Scheda("5");
    // The first pass answers No and must leave all three installations in place. The second pass
    // then starts from the same data.
    Accoda_Pulsante("FrmMsgBox", "Command2");  // No
    f->CmdElimina->click();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(455));
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Impianti"), 3);

    Accoda_Pulsante("FrmMsgBox", "Command1");  // Yes
    f->CmdElimina->click();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(429)) << LogErrori().toStdString();
    const QString anagraf = Percorso_Dati(kDbAnagraf);
    EXPECT_EQ(Conta(anagraf, "SELECT COUNT(*) FROM Clienti WHERE ID = 5"), 0);
    // For a single remaining row group_concat gives just its code, so this shows which
    // installation survived as well as how many.
    EXPECT_EQ(Conta(anagraf, "SELECT group_concat(CodiceImp) FROM Impianti"), 13);
    EXPECT_EQ(Conta(anagraf, "SELECT COUNT(*) FROM Interventi"), 1);
    for (const char* c : {"00000011", "00000012"}) {
        // Both files of each installation have to go, its database and its history. Those of 13
        // belong to customer 6 and stay.
        EXPECT_FALSE(QFileInfo::exists(Percorso_Impianto(c)));
        EXPECT_FALSE(QFileInfo::exists(Percorso_Storico(c)));
    }
    EXPECT_TRUE(QFileInfo::exists(Percorso_Impianto("00000013")));
    EXPECT_EQ(Conta(Percorso_Dati(kDbAllarmi), "SELECT COUNT(*) FROM Allarmi"), 1);
    EXPECT_EQ(Conta(Percorso_Dati(kDbEventi), "SELECT COUNT(*) FROM Eventi"), 1);
    // A list left without installations is stored as eight dots, not as an empty string.
    EXPECT_EQ(Valore(anagraf, "SELECT ListaCentrali FROM Operator WHERE ID = 0").toString(), "........")
        << "the Dorvo installation left the operators' lists";
    // Two installations were removed, yet the log gets one line for the customer and none for each
    // installation.
    EXPECT_EQ(RigheLog(), QStringList({"72/147//"}));
    EXPECT_EQ(f->TxtNomeCliente->text(), "");
    EXPECT_EQ(f->LblNumero->text(), "5") << "the number stays: a save would make the customer again";
    EXPECT_FALSE(f->CmdElimina->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}

// The card prints and deletes the customer it shows, whatever is chosen while its chooser or its question
// waits (an installation of another customer, as the alarm list chooses).
TEST_F(CustomerCard, PrintAndDeleteAreForTheCustomerTheCardShows)
{
    ClienteConImpianti();
    FrmdatiC* f = Scheda("5");
    // Moves the shared selection to customer 6 while the card still shows customer 5. The ASSERT
    // inside leaves only this lambda, so a failure here does not stop the test itself.
    const auto altro = [] {
        ASSERT_TRUE(Seleziona_Impianto("00000013", "Kest", "Gialli", "6"));
    };
    // The last argument runs while the print chooser is open, so a card that read the selection
    // after the choice would print Gialli.
    const QString testo = Testo_StampaPdf("cliente.pdf", [&] { f->MnuStampaP->trigger(); }, altro);
    EXPECT_TRUE(testo.contains("Neri")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Gialli")) << testo.toStdString();

    // The same switch happens while the question is open, before Yes is pressed. The deletion must
    // still use the number on the card.
    Accoda_Risposta({"FrmMsgBox", "Command1", {}, {}, [&](QDialog&) { altro(); }});
    f->CmdElimina->click();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(429)) << LogErrori().toStdString();
    const QString anagraf = Percorso_Dati(kDbAnagraf);
    // Customer 5 is gone and 6 is the one left, although 6 was the selected customer when Yes was
    // answered.
    EXPECT_EQ(Conta(anagraf, "SELECT group_concat(ID) FROM Clienti WHERE ID IN (5, 6)"), 6);
    EXPECT_EQ(Conta(anagraf, "SELECT group_concat(CodiceImp) FROM Impianti"), 13);
    EXPECT_TRUE(QFileInfo::exists(Percorso_Impianto("00000013")));
    EXPECT_FALSE(QFileInfo::exists(Percorso_Impianto("00000011")));
}

TEST_F(CustomerCard, ACustomerWhosePanelIsInSessionIsNotDeletedAndAMissingDatabaseIsNoFailure)
{
    ClienteConImpianti();
    Sessione_Scrittura().booInLinea = true;
    // The panel in session is the second of the customer's two installations. The check therefore
    // has to cover both before anything is removed, or 11 would be lost before 12 is refused.
    Sessione_Scrittura().strCodiceImpConn = "00000012";
    FrmdatiC* f = Scheda("5");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->CmdElimina->click();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(859));
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Impianti WHERE ID_Cliente = 5"), 2);
    EXPECT_TRUE(QFileInfo::exists(Percorso_Impianto("00000011")));
    EXPECT_TRUE(RigheLog().isEmpty());

    Sessione_Scrittura().reset();
    // The database of 11 is missing beforehand. The deletion goes on, still succeeds and still
    // reports 11 among the installations removed.
    QFile::remove(Percorso_Impianto("00000011"));
    const EsitoEliminaCliente e = Elimina_Cliente("5");
    EXPECT_TRUE(e.riuscita);
    EXPECT_EQ(e.impianti, QStringList({"00000011", "00000012"}));
    EXPECT_FALSE(QFileInfo::exists(Percorso_Impianto("00000012")));
    // An id that is not a number is refused with a dictionary message number in the result.
    EXPECT_EQ(Elimina_Cliente("x").testo, 107);
}

TEST_F(CustomerCard, InTheNewInstallationRoadTheCardLeadsBackToTheInstallationCard)
{
    // The road has to be started, and the customer marked as still to be created, before the card
    // opens: the card then blocks the menus and the logo that would lead elsewhere.
    NuovoImpianto_Inizia();
    NuovoImpianto_ClienteDaCreare();
    FrmdatiC* f = Scheda("");
    EXPECT_FALSE(f->MnuArchivi->menuAction()->isEnabled());
    EXPECT_FALSE(f->MnuDatiC->menuAction()->isEnabled());
    EXPECT_FALSE(f->Image1->isEnabled());
    f->TxtNomeCliente->setText("Viola");
    const int beep = platform::sys::beepCount();
    f->CmdSalva->click();
    // On this road a save reports a different text from the ordinary 430 and beeps once.
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(514));
    EXPECT_EQ(platform::sys::beepCount() - beep, 1);
    // The installation card comes back with the wizard.
    QString precedente, attiva;
    // Both names are read while the wizard's dialog is open over the installation card, since
    // cancelling it may change them.
    Accoda_Risposta({QStringLiteral("FrmCodici"), QStringLiteral("CmdAnnulla"), {}, {}, [&](QDialog&) {
                         precedente = frmPrecedente();
                         attiva = Nome_FinestraAttiva();
                     }});
    f->CmdEsci->click();
    Elabora();
    EXPECT_TRUE(NuovoImpianto().booClienteScelto);
    EXPECT_EQ(precedente, "FrmdatiC");
    EXPECT_EQ(attiva, "FrmAnImpianto");
}

TEST_F(CustomerCard, PrintedLayout)
{
    DatiCliente c;
    c.Nome = "Rossi";
    c.Indirizzo = QString(50, 'a');
    // 150 characters of notes are split by 70 into rows of 70, 70 and 10, with a different letter
    // for each row to show where the breaks fall.
    c.Annotazioni = QString(70, 'n') + QString(70, 'o') + QString(10, 'p');
    platform::printer::PrintDocument doc;
    Stampa_SchedaCliente(doc, "CUSTOMER", c);
    QStringList righe;
    // Trailing spaces are stripped, so the checks do not depend on how far a row is padded.
    for (QString r : doc.plainLines()) righe << r.replace(QRegularExpression(" +$"), "");
    ASSERT_GE(righe.size(), 17);
    EXPECT_EQ(righe[1], QString(16, ' ') + "CUSTOMER");
    EXPECT_TRUE(righe[3].endsWith(QString(21 - Leggi_Dizionario(69).trimmed().size(), ' ') + "Rossi"));
    // Index 19 holds the colon, 20 a space and 21 the first character of the value, so values
    // start in column 22.
    EXPECT_EQ(righe[5].mid(19), ": Rossi");
    EXPECT_EQ(righe[6].mid(19), ":") << "an empty value ends the line at the colon";
    EXPECT_EQ(righe[7].mid(21), QString(50, 'a')) << "fifty characters stay on one line";
    EXPECT_EQ(righe[8].mid(19), ":") << "the town follows at once";
    EXPECT_EQ(righe.mid(righe.size() - 3), QStringList({QString(70, 'n'), QString(70, 'o'), QString(10, 'p')}));

    c.Indirizzo = QString(50, 'a') + QString(30, 'b');
    // 140 is exactly two rows of 70, the edge case where an empty row follows the last full one.
    c.Annotazioni = QString(140, 'n');
    platform::printer::PrintDocument lungo;
    Stampa_SchedaCliente(lungo, "CUSTOMER", c);
    QStringList l = lungo.plainLines();
    EXPECT_EQ(l[7].mid(21).trimmed(), QString(50, 'a'));
    EXPECT_EQ(l[8], QString(21, ' ') + QString(30, 'b')) << "characters 51 on go to the next line at column 22";
    EXPECT_EQ(l.last().trimmed(), "") << "a multiple of 70: a last empty line";
    EXPECT_EQ(l[l.size() - 2], QString(70, 'n'));

    c.Annotazioni.clear();
    platform::printer::PrintDocument vuoto;
    Stampa_SchedaCliente(vuoto, "CUSTOMER", c);
    EXPECT_EQ(vuoto.plainLines().last().trimmed(), "");
    // The address still takes two rows here, so the notes alone make the difference: two full rows
    // and an empty one before, a single empty row now.
    EXPECT_EQ(vuoto.plainLines().size(), l.size() - 2) << "no notes: one empty line";
}

TEST_F(CustomerCard, PrintingAnUnsavedCardPrintsNothingAndTheFlagIsClearedOnEveryPath)
{
    const QString pdf = folder.root() + "/card.pdf";
    // Replaces the print dialog with a ready answer that prints to a PDF. The path is captured by
    // value because the printer module keeps the lambda for later prints.
    platform::printer::setChoiceForTests([pdf] {
        platform::printer::PrintTarget t;
        t.pdfPath = pdf;
        return std::optional<platform::printer::PrintTarget>(t);
    });
    FrmdatiC* f = Scheda("");
    // The number is shown but no record exists yet, so there is nothing to print. The busy flag
    // has to be released on this early way out too.
    f->MnuStampaP->trigger();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(Sessione().booOccupato);

    f->TxtNomeCliente->setText("Rossi");
    f->CmdSalva->click();
    f->MnuStampaP->trigger();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(Dialoghi_Mostrati().count("FrmMsgBox"), 0) << "a good print asks nothing";
    EXPECT_TRUE(f->PMessaggi->text().endsWith(": " + QDir::toNativeSeparators(pdf)))
        << "the file it went to is named: " << f->PMessaggi->text().toStdString();

    // After the print dialog, a failure is told as well as logged: the printer refusing the job, then the
    // card not reading.
    const QString nessunaCartella = folder.root() + "/absent/card.pdf";
    const struct { const char* caso; std::function<void()> guasta; } casi[] = {
        {"printer refuses", [&] {
             platform::printer::setChoiceForTests([nessunaCartella] {
                 platform::printer::PrintTarget t;
                 t.pdfPath = nessunaCartella;
                 return std::optional<platform::printer::PrintTarget>(t);
             });
         }},
        {"card unreadable", [&] {
             // The rename is not undone, so this case has to stay last in the table.
             platform::db::Database db(Percorso_Dati(kDbAnagraf));
             db.execute("ALTER TABLE Clienti RENAME TO Altro");
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The log keeps growing across the cases, so a count taken before each failure is what
        // shows that a new entry was added.
        const int scritte = LogErrori().count("FrmDatiC.MnuStampaP_Click");
        c.guasta();
        QString detto;
        Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) { detto = static_cast<FrmMsgBox&>(d).Label1->text(); }});
        f->MnuStampaP->trigger();
        EXPECT_EQ(detto, Leggi_Dizionario(789));
        // An empty queue proves that the question really appeared and used the prepared answer.
        EXPECT_EQ(Risposte_InAttesa(), 0);
        EXPECT_GT(LogErrori().count("FrmDatiC.MnuStampaP_Click"), scritte);
        EXPECT_FALSE(Sessione().booOccupato);
    }
}
