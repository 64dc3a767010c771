// The bus of a Dorvo installation: the overview window's counts and address lists, the bus-object dialog
// that adds and removes objects (driven through its controls from the overview's buttons), and the printed
// summary read back from its PDF.

#include "FixtureDorvo.h"

#include "common/Dizionario.h"
#include "families/dorvo/stores/BusDorvo.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "families/dorvo/windows/FrmConfDorvo.h"
#include "families/dorvo/windows/FrmProgOgg.h"
#include "link/StatoLinea.h"
#include "programming/TestoDizionario.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "storage/CheckSum.h"
#include "storage/StatoArchivi.h"

#include <QGroupBox>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace dorvotest;

namespace {

using testo_dizionario::T;

// Drives the bus overview and the dialog that adds and removes bus objects through their real
// controls, then checks the database tables, the messages, the operation log and the printout. A
// test opens the overview, queues its steps for the dialog and clicks the overview's button; the
// steps run while the dialog is open, and its cancel button ends it. An address has three digits,
// the line and then a number within the kind, which is stored as a node number with a different
// base for each kind. Further tests call the functions that read the bus configuration directly,
// without a window.
class BusDorvo : public FixtureDorvo {
protected:
    // The check in here records a failure but does not stop the test, so callers assert the
    // pointer before they use it.
    FrmConfDorvo* Panoramica()
    {
        auto* f = qobject_cast<FrmConfDorvo*>(Apri(QStringLiteral("FrmConfDorvo")));
        EXPECT_TRUE(f);
        return f;
    }
    // Makes the cell current, then sends a mouse click to the middle of its rectangle. visualRect
    // gives viewport coordinates, so the click goes to the viewport and not to the table widget.
    static void Clic(QTableWidget* g, int riga, int colonna)
    {
        g->setCurrentCell(riga, colonna);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(riga, colonna)).center());
    }
    // Opens the dialog from the overview's button and runs `azioni` on it, then its cancel button closes it.
    void Dialogo(FrmConfDorvo* f, bool nuovo, const std::function<void(FrmProgOgg&)>& azioni)
    {
        // The answer is queued before the button is clicked, because the click opens the dialog
        // and returns only when it has closed. azioni is captured by copy, so the queued function
        // does not depend on the caller's reference.
        RispostaDialogo r;
        r.dialogo = QStringLiteral("FrmProgOgg");
        r.pulsante = QStringLiteral("CmdAnnulla");
        r.prima = [azioni](QDialog& d) { azioni(static_cast<FrmProgOgg&>(d)); };
        Accoda_Risposta(r);
        (nuovo ? f->CmdNuovo : f->CmdElimina)->click();
    }
    // Chooses a kind, types an address, picks the input count (4 or 8, 0 none) and confirms.
    static void Conferma(FrmProgOgg& d, int tipo, const char* indirizzo, int ingressi = 0)
    {
        // The kind comes first, since the address box is disabled until one is chosen. Kind 0 is a
        // concentrator, 1 a keypad, 2 an inserter and 3 a partialiser. With ingressi at 0 no input
        // count is clicked, as suits a removal.
        d.OptOggetto[size_t(tipo)]->click();
        QTest::keyClicks(d.TxtInd, QLatin1String(indirizzo));
        if (ingressi == 4) d.Opt4Ing->click();
        if (ingressi == 8) d.Opt8Ing->click();
        d.CmdConferma->click();
    }
    QString Contatori(int linea)
    {
        return Colonna("SELECT Concentratori || '/' || Tastiere || '/' || Lettori || '/' || Parzializzatori "
                       "FROM Configurazione WHERE Seriale = ?", {linea});
    }
};

}  // namespace

TEST_F(BusDorvo, TheOverviewShowsTheCountsAndListsTheAddressesOfAKind)
{
    // Keypads count from node 16, so nodes 16, 17 and 19 are keypads 00, 01 and 03. They are
    // stored out of order, and the expected list 100, 103, 201 shows that the window sorts them.
    Esegui("INSERT INTO Nodo_IO (Seriale, Nodo) VALUES (1, 19), (2, 17), (1, 16)");
    Esegui("UPDATE Configurazione SET Tastiere = 3 WHERE Seriale = 0");
    FrmConfDorvo* f = Panoramica();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), T(565).toUpper());
    EXPECT_EQ(Testo_Cella(f->GridConf, 1, 1), "3");
    EXPECT_EQ(Testo_Cella(f->GridConf, 3, 4), "2");
    EXPECT_EQ(Testo_Cella(f->GridConf, 2, 0), T(554));
    // Runs pending events so that the table has its final layout before column positions are
    // measured.
    Elabora();
    EXPECT_LE(f->GridConf->columnViewportPosition(4) + f->GridConf->columnWidth(4), f->GridConf->viewport()->width())
        << "the second count column shows whole at the window's size";
    EXPECT_FALSE(f->FraInd->isVisible());
    Clic(f->GridConf, 2, 1);
    ASSERT_TRUE(f->FraInd->isVisible());
    EXPECT_EQ(f->FraInd->title(), T(26) + " " + T(554));
    QStringList voci;
    for (int i = 0; i < f->LstInd->count(); ++i) voci << f->LstInd->item(i)->text();
    EXPECT_EQ(voci, (QStringList{"100", "103", "201"}));
    // The concentrators, and one of them picked: its inputs and outputs.
    Clic(f->GridConf, 3, 4);
    ASSERT_EQ(f->LstInd->count(), 2);
    EXPECT_EQ(f->LstInd->item(1)->text(), "203");
    QTest::mouseClick(f->LstInd->viewport(), Qt::LeftButton, {}, f->LstInd->visualItemRect(f->LstInd->item(1)).center());
    EXPECT_TRUE(f->LblTipoI->isVisible());
    EXPECT_EQ(f->LblTipoI->text(), "4 " + T(82));
    EXPECT_EQ(f->LblTipoU->text(), "3 " + T(87));
    // The line count hides the labels and leaves the list; a count of 0 does nothing.
    Clic(f->GridConf, 1, 1);
    EXPECT_FALSE(f->LblTipoI->isVisible());
    EXPECT_TRUE(f->FraInd->isVisible());
    Clic(f->GridConf, 3, 1);
    // The title is still that of the concentrators clicked earlier, so the click on the 0 changed
    // nothing.
    EXPECT_EQ(f->FraInd->title(), T(26) + " " + T(556));
    EXPECT_TRUE(f->findChild<QAction*>("MnuProg_10")->isChecked());
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

TEST_F(BusDorvo, TheButtonsFollowTheLevel)
{
    Accedi(3);
    FrmConfDorvo* f = Panoramica();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->CmdNuovo->isEnabled());
    EXPECT_FALSE(f->CmdElimina->isEnabled());
    // A higher number means fewer rights: level 3 may add but not remove, and level 4 may not add
    // either. The window is already open, so Form_Activate is called to make it take up the new
    // level.
    Accedi(4);
    f->Form_Activate();
    EXPECT_FALSE(f->CmdNuovo->isEnabled());
}

TEST_F(BusDorvo, AConcentratorIsAddedWithItsRowsAndTheCountersAreCountedAgain)
{
    FrmConfDorvo* f = Panoramica();
    ASSERT_TRUE(f);
    const int crc = Valore("SELECT CRC FROM Configurazione WHERE Seriale = 0").toInt();
    QString dopo;
    Dialogo(f, true, [&](FrmProgOgg& d) {
        EXPECT_FALSE(d.CmdConferma->isEnabled());
        EXPECT_FALSE(d.TxtInd->isEnabled());
        d.OptOggetto[0]->click();
        EXPECT_FALSE(d.FraIng->isHidden());
        QTest::keyClicks(d.TxtInd, "2a0");  // the letter is dropped
        EXPECT_EQ(d.TxtInd->text(), "20");
        EXPECT_FALSE(d.CmdConferma->isEnabled());
        QTest::keyClicks(d.TxtInd, "5");
        EXPECT_TRUE(d.CmdConferma->isEnabled());
        d.CmdConferma->click();
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(23)) << "no input count: nothing written";
        d.Opt8Ing->click();
        d.CmdConferma->click();
        // Read while the dialog is still open, because by the end of the test text 455 has taken
        // the place of this message.
        dopo = Leggi_Messaggio();
        EXPECT_FALSE(d.OptOggetto[0]->isChecked());
        EXPECT_TRUE(d.TxtInd->text().isEmpty());
        EXPECT_FALSE(d.TxtInd->isEnabled());
        EXPECT_FALSE(d.CmdConferma->isEnabled());
    });
    EXPECT_EQ(dopo, Leggi_Dizionario(692));
    EXPECT_EQ(Colonna("SELECT Num_Ingressi || '/' || Num_Uscite FROM Nodo_IO WHERE Seriale = 2 AND Nodo = 5"), "8/6");
    EXPECT_EQ(Colonna("SELECT Zona FROM Zone WHERE Seriale = 2 AND Nodo = 5 ORDER BY Zona"), "1|2|3|4|5|6|7|8");
    // DISTINCT folds the eight zones into one value only if they agree: TipoIngresso 1, Settori 1
    // and Codici 255 run together as 11255.
    EXPECT_EQ(Colonna("SELECT DISTINCT TipoIngresso || Settori || Codici FROM Zone WHERE Seriale = 2 AND Nodo = 5"), "11255");
    EXPECT_EQ(Colonna("SELECT COUNT(*) FROM Uscite WHERE Seriale = 2 AND Nodo = 5 AND Settori = 1"), "6");
    EXPECT_EQ(Contatori(0), "3/0/0/0");
    EXPECT_EQ(Contatori(2), "2/0/0/0");
    EXPECT_NE(Valore("SELECT CRC FROM Configurazione WHERE Seriale = 0").toInt(), crc);
    EXPECT_TRUE(RigheOperaz({"Parametro", "Operazione"}).contains("73/575"));
    EXPECT_EQ(Testo_Cella(f->GridConf, 3, 4), "3") << "the overview counts again when the dialog closes";
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455));
}

TEST_F(BusDorvo, AddressesAreCheckedByKindModelAndLine)
{
    FrmConfDorvo* f = Panoramica();
    ASSERT_TRUE(f);
    Dialogo(f, true, [&](FrmProgOgg& d) {
        // Gives "ok" once the address enables the button, otherwise the message on show, and
        // confirms nothing. Clicking the kind has to empty the address box too, since the digits
        // are typed after whatever it holds.
        const auto prova = [&](int tipo, const char* indirizzo) {
            d.OptOggetto[size_t(tipo)]->click();
            QTest::keyClicks(d.TxtInd, QLatin1String(indirizzo));
            return d.CmdConferma->isEnabled() ? QStringLiteral("ok") : Leggi_Messaggio();
        };
        // The first digit must be a line of the model and the other two must fit the kind. Here
        // lines run from 1 to 3, so 410 and 010 give text 531. Concentrators end at 10, keypads at
        // 07 and partialisers at 03; one more gives text 431.
        EXPECT_EQ(prova(0, "110"), "ok");
        EXPECT_EQ(prova(0, "111"), Leggi_Dizionario(431));
        EXPECT_EQ(prova(0, "410"), Leggi_Dizionario(531));
        EXPECT_EQ(prova(0, "010"), Leggi_Dizionario(531));
        EXPECT_EQ(prova(1, "107"), "ok");
        // A keypad is confirmed without an input count. Its number 07 is stored as node 16 + 7 =
        // 23.
        d.CmdConferma->click();
        EXPECT_EQ(prova(1, "108"), Leggi_Dizionario(431));
        EXPECT_EQ(prova(3, "303"), "ok");
        EXPECT_EQ(prova(3, "304"), Leggi_Dizionario(431));
        // A pasted text that is no address enables nothing.
        d.OptOggetto[2]->click();
        // setText does not go through the key handling that drops letters, so the content itself
        // must be checked: this text has three characters but is not a number.
        d.TxtInd->setText(QStringLiteral("1-1"));
        EXPECT_FALSE(d.CmdConferma->isEnabled());
    });
    EXPECT_EQ(Colonna("SELECT Nodo FROM Nodo_IO WHERE Seriale = 1 AND Nodo > 15"), "23") << "keypad 07 is node 23";
    EXPECT_EQ(Colonna("SELECT Num_Nodo FROM Tastiere WHERE Num_Seriale = 1"), "23");
    EXPECT_EQ(Contatori(1), "1/1/0/0");

    // A Dorvmini has two lines and seven concentrators to a line.
    Chiudi_Finestre();
    ASSERT_TRUE(Seleziona_Impianto(kCodice, QStringLiteral("Dorvmini"), QStringLiteral("Rossi"), QStringLiteral("7")));
    // Opened again after the new selection, because the limits depend on the model. Seven
    // concentrators to a line are numbered 00 to 06, which makes 107 the first one out of range.
    f = Panoramica();
    ASSERT_TRUE(f);
    Dialogo(f, true, [&](FrmProgOgg& d) {
        d.OptOggetto[0]->click();
        QTest::keyClicks(d.TxtInd, "107");
        EXPECT_FALSE(d.CmdConferma->isEnabled());
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(431));
        d.OptOggetto[0]->click();
        QTest::keyClicks(d.TxtInd, "305");
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(531));
    });
}

TEST_F(BusDorvo, AFullLineAPresentNodeAndADatabaseErrorWriteNothing)
{
    // Line 1 already holds more concentrators than it takes: the limit is reached at eleven or more.
    for (int n = 1; n <= 11; ++n) Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite) VALUES (1, ?, 4, 3)", {n});
    FrmConfDorvo* f = Panoramica();
    ASSERT_TRUE(f);
    Dialogo(f, true, [&](FrmProgOgg& d) {
        Conferma(d, 0, "110", 4);
        EXPECT_EQ(Leggi_Messaggio(), T(654) + " 1");
        Conferma(d, 0, "203", 4);
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(691));
    });
    // Eleven rows from the loop and three from the fixture, so neither attempt added one.
    EXPECT_EQ(Colonna("SELECT COUNT(*) FROM Nodo_IO"), "14");
    // A table the add needs is gone: the node row written before it goes too.
    Esegui("DROP TABLE Uscite");
    Dialogo(f, true, [&](FrmProgOgg& d) {
        Conferma(d, 0, "205", 8);
        EXPECT_EQ(Leggi_Messaggio(), T(851));
    });
    EXPECT_EQ(Colonna("SELECT COUNT(*) FROM Nodo_IO WHERE Seriale = 2 AND Nodo = 5"), "0");
    EXPECT_EQ(Colonna("SELECT COUNT(*) FROM Zone WHERE Seriale = 2 AND Nodo = 5"), "0");
    EXPECT_TRUE(LogErrori().contains("FrmProgOgg.CmdConferma_Click"));
    // Parameter 73 marks an add in the operation log, and an add that was undone must not leave it
    // there.
    EXPECT_FALSE(RigheOperaz({"Parametro"}).contains("73"));
}

TEST_F(BusDorvo, RemovingDeletesTheNodeRowsAndCountsNeverGoBelowZero)
{
    Esegui("UPDATE Configurazione SET Concentratori = 0");  // counters out of step with the nodes
    FrmConfDorvo* f = Panoramica();
    ASSERT_TRUE(f);
    Dialogo(f, false, [&](FrmProgOgg& d) {
        d.OptOggetto[0]->click();
        EXPECT_TRUE(d.FraIng->isHidden()) << "removing never asks for the inputs";
        // 104 is a well-formed address with no node behind it. A removal answers with text 431,
        // the same one an add gives for a number out of range.
        QTest::keyClicks(d.TxtInd, "104");
        d.CmdConferma->click();
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(431));
        Conferma(d, 0, "100");
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(429));
    });
    EXPECT_EQ(Colonna("SELECT COUNT(*) FROM Nodo_IO WHERE Seriale = 1 AND Nodo = 0"), "0");
    EXPECT_EQ(Colonna("SELECT COUNT(*) FROM Zone WHERE Seriale = 1 AND Nodo = 0"), "0");
    EXPECT_EQ(Colonna("SELECT COUNT(*) FROM Uscite WHERE Seriale = 1 AND Nodo = 0"), "0");
    // The counters started at 0 and a node was removed, yet the total is 1. It comes from counting
    // the nodes left, here 203, and not from taking one off the stored value.
    EXPECT_EQ(Contatori(0), "1/0/0/0");
    EXPECT_EQ(Contatori(1), "0/0/0/0");
    EXPECT_TRUE(RigheOperaz({"Parametro", "Operazione"}).contains("72/575"));
}

TEST_F(BusDorvo, RemovingANodeClearsWhatNamedItAndAChecksumThatCannotBeComputedUndoesTheRemoval)
{
    // Group 1 pairs a zone of concentrator 100 with one of 203, group 2 two zones of 203; partialiser 100 hangs
    // on inserter 100 (code 16), partialisers 101 and 102 on inserter 101 (code 17), which holds their sectors.
    Esegui("UPDATE Gruppi_And SET Num_SerialeA = 2, Num_NodoA = 3, Num_ZonaA = 1, Num_SerialeB = 1, Num_NodoB = 0, Num_ZonaB = 2 "
           "WHERE Num_Gruppo = 1");
    Esegui("UPDATE Gruppi_And SET Num_SerialeA = 2, Num_NodoA = 3, Num_ZonaA = 1, Num_SerialeB = 2, Num_NodoB = 3, Num_ZonaB = 2 "
           "WHERE Num_Gruppo = 2");
    for (int nodo : {24, 25, 32, 33, 34}) Esegui("INSERT INTO Nodo_IO (Seriale, Nodo) VALUES (1, ?)", {nodo});
    // The 12 of inserter 101 is 4 + 8, the sectors of partialisers 101 and 102. Removing 101 takes
    // out the 4 and leaves 8.
    Esegui("INSERT INTO Inseritori (Seriale, Nodo, Settori) VALUES (1, 24, 3), (1, 25, 12)");
    Esegui("INSERT INTO Parzializzatori (Seriale, Nodo, AssIns, Settori) VALUES (1, 32, 16, 3), (1, 33, 17, 4), (1, 34, 17, 8)");
    const auto inseritore = [&] { return Valore("SELECT Settori FROM Inseritori WHERE Seriale = 1 AND Nodo = 25").toInt(); };
    FrmConfDorvo* f = Panoramica();
    ASSERT_TRUE(f);
    Dialogo(f, false, [&](FrmProgOgg& d) {
        Conferma(d, 0, "100");
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(429));
        Conferma(d, 2, "100");
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(429));
        Conferma(d, 3, "101");
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(429));
    });
    const auto gruppo = [&](int g) {
        return Colonna("SELECT Num_SerialeA || Num_NodoA || Num_ZonaA || '-' || Num_SerialeB || Num_NodoB || Num_ZonaB "
                       "FROM Gruppi_And WHERE Num_Gruppo = ?", {g});
    };
    EXPECT_EQ(gruppo(1), "000-000") << "a group with a zone that is gone is emptied";
    EXPECT_EQ(gruppo(2), "231-232");
    // Partialiser 100 has lost its inserter, so its link and its sectors are both 0. The row of
    // 101 is gone, and 102 keeps link 17 and sector value 8.
    EXPECT_EQ(Colonna("SELECT AssIns || '/' || Settori FROM Parzializzatori ORDER BY Nodo"), "0/0|17/8");
    EXPECT_EQ(inseritore(), 8) << "the inserter keeps the sectors of the partialiser left";
    // The stored checksum equals one computed now, so a removal has to take the sum after it has
    // changed the groups, links and sectors, not before.
    EXPECT_EQ(Valore("SELECT CRC FROM Configurazione WHERE Seriale = 0").toInt(), int(*Somma_Configurazione(kCodice)));

    // A node row the checksum cannot read: the removal is undone whole, nothing is logged as done.
    Esegui("INSERT INTO Nodo_IO (Seriale, Nodo) VALUES (3, NULL)");
    Dialogo(f, false, [&](FrmProgOgg& d) {
        Conferma(d, 0, "203");
        EXPECT_NE(Leggi_Messaggio(), Leggi_Dizionario(429));
        Conferma(d, 3, "102");
        EXPECT_NE(Leggi_Messaggio(), Leggi_Dizionario(429));
    });
    EXPECT_EQ(Colonna("SELECT COUNT(*) FROM Nodo_IO WHERE Seriale = 2 AND Nodo = 3"), "1");
    EXPECT_EQ(Colonna("SELECT COUNT(*) FROM Zone WHERE Seriale = 2 AND Nodo = 3"), "4");
    EXPECT_EQ(gruppo(2), "231-232");
    EXPECT_EQ(inseritore(), 8);
    // Three entries from the first dialog; the two removals that were undone add none.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("72/575"), 3);

    // Its last partialiser gone, the inserter is back to its base sector.
    Esegui("DELETE FROM Nodo_IO WHERE Seriale = 3");
    // This works only because the row with the Null node was deleted just before; with it still
    // there, the checksum would fail and the removal would be undone again.
    Dialogo(f, false, [&](FrmProgOgg& d) {
        Conferma(d, 3, "102");
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(429));
    });
    EXPECT_EQ(inseritore(), 1);
}

TEST_F(BusDorvo, ThePrintedSummaryListsTheAddressesInPiecesOfFiftyTwo)
{
    // Twenty concentrators on lines 1 and 2: 80 characters of addresses, 13 on the first line, 7 on the next.
    for (int n = 1; n <= 10; ++n) Esegui("INSERT INTO Nodo_IO (Seriale, Nodo) VALUES (1, ?)", {n});
    for (int n = 0; n <= 8; ++n)
        if (n != 3) Esegui("INSERT INTO Nodo_IO (Seriale, Nodo) VALUES (2, ?)", {n});
    Esegui("UPDATE Configurazione SET Concentratori = 20, Sinottici = 2 WHERE Seriale = 0");
    FrmConfDorvo* f = Panoramica();
    ASSERT_TRUE(f);
    const QString testo = Testo_StampaPdf("bus.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(testo.contains(T(565).toUpper()));
    EXPECT_TRUE(testo.contains("Via Roma 1"));
    EXPECT_TRUE(testo.contains(QRegularExpression(T(553) + "\\s+:\\s+3")));
    // The line break right after the 0 shows that no addresses are printed for a kind without
    // nodes.
    EXPECT_TRUE(testo.contains(QRegularExpression(T(554) + "\\s+:\\s+0\\s*\\n")));
    EXPECT_TRUE(testo.contains(QRegularExpression(T(557) + "\\s+:\\s+2")));
    // Collects the lines that hold two neighbouring addresses, which here are those of the
    // concentrators. An address and its blank take 4 characters, so a piece of 52 holds 13 and the
    // other 7 go to the second line.
    QStringList righe;
    for (const QString& r : testo.split('\n'))
        if (r.contains(QRegularExpression("\\b1\\d\\d 1\\d\\d|\\b2\\d\\d 2\\d\\d"))) righe << r.trimmed();
    ASSERT_EQ(righe.size(), 2) << testo.toStdString();
    EXPECT_TRUE(righe[0].startsWith(T(556)));
    EXPECT_EQ(righe[0].count(QRegularExpression("\\b[12]\\d\\d\\b")), 13);
    EXPECT_EQ(righe[1].count(QRegularExpression("\\b[12]\\d\\d\\b")), 7);
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(BusDorvo, TheFrameLeadsToTheCardAndToTheOtherDorvoWindowsButNotToItself)
{
    FrmConfDorvo* f = Panoramica();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->findChild<QLabel*>("LblCodice")->text(), kCodice);
    EXPECT_EQ(f->findChild<QLabel*>("LblCentrale")->text(), "Dorvmaxim");
    EXPECT_EQ(f->findChild<QLabel*>("LblNome")->text(), "Rossi");
    EXPECT_EQ(f->findChild<QLabel*>("Label21")->text(), T(116));
    EXPECT_FALSE(f->findChild<QMenu*>("MnuTrasferimento")->menuAction()->isVisible());
    f->findChild<QAction*>("MnuProg_10")->trigger();
    EXPECT_EQ(Finestra_Attiva(), f) << "its own entry does nothing";
    // The status entry of the installation menu leads to the live status, and there its own entry does nothing.
    Apri(QStringLiteral("FrmStatoDorvo"));
    QWidget* stato = Finestra_Attiva();
    ASSERT_EQ(stato->objectName(), "FrmStatoDorvo");
    stato->findChild<QAction*>("MnuStatoI")->trigger();
    EXPECT_EQ(Finestra_Attiva(), stato);
    // The entry that does nothing in the bus window does lead there from the status window.
    // Pending events are run next, before the active window is read.
    stato->findChild<QAction*>("MnuProg_10")->trigger();
    Elabora();
    ASSERT_EQ(Nome_FinestraAttiva(), "FrmConfDorvo");
    static_cast<FrmConfDorvo*>(Finestra_Attiva())->CmdEsci->click();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
}

// The bus configuration as its windows read it, without a window.
class BusDorvoArchivio : public FixtureDorvo {};

TEST_F(BusDorvoArchivio, CountsAndAddressesReadAsStored)
{
    Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (1, 18, 0, 0, '1.0')");
    // Address 102 is stored after 203, so the sorted list and the one in table order differ in the
    // checks below.
    Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (1, 2, 4, 2, '1.0')");
    Esegui("UPDATE Configurazione SET Tastiere = 3, Bus = NULL WHERE Seriale = 1");

    const auto conf = Leggi_ConfigurazioneDorvo(kCodice, 1, {"Tastiere", "Concentratori", "Bus"}, "P");
    ASSERT_TRUE(conf);
    EXPECT_TRUE(conf->trovata);
    EXPECT_EQ(conf->testi, (QStringList{"3", "1", ""})) << "in the order asked; Null reads empty";
    // A line without a row is still a successful read, with trovata false. A read that fails, as
    // after the table is dropped below, returns no result at all.
    const auto nessuna = Leggi_ConfigurazioneDorvo(kCodice, 7, {"Tastiere"}, "P");
    ASSERT_TRUE(nessuna);
    EXPECT_FALSE(nessuna->trovata);

    EXPECT_EQ(Indirizzi_TipoBusDorvo(kCodice, busConcentratore, true, "P"), (QStringList{"100", "102", "203"}));
    EXPECT_EQ(Indirizzi_TipoBusDorvo(kCodice, busConcentratore, false, "P"), (QStringList{"100", "203", "102"}))
        << "the printout's table order";
    EXPECT_EQ(Indirizzi_TipoBusDorvo(kCodice, busTastiera, true, "P"), (QStringList{"102"}));
    EXPECT_EQ(Indirizzi_LineaDorvo(kCodice, 1, 0, 15, "P"), (QStringList{"100", "102"}));
    EXPECT_EQ(Punti_NodoDorvo(kCodice, 1, 2, "P"), (std::pair<QString, QString>{"4", "2"}));
    // Checked before the reads that are meant to fail, since those write to the log.
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();

    EXPECT_FALSE(Punti_NodoDorvo(kCodice, 3, 9, "Guasto.Nodo")) << "a node without a row";
    EXPECT_TRUE(LogErrori().contains("No node 309")) << LogErrori().toStdString();
    Esegui("DROP TABLE Configurazione");
    EXPECT_FALSE(Leggi_ConfigurazioneDorvo(kCodice, 1, {"Tastiere"}, "Guasto.Conf"));
    EXPECT_TRUE(LogErrori().contains("Guasto.Conf"));
}

TEST_F(BusDorvoArchivio, TheNodesOfALineComeWithTheirCountsAndAMissingTableIsAnError)
{
    Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (1, 18, 0, 0, '1.0')");
    Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (1, 2, 4, 2, '1.0')");
    const auto riga = [](const NodoLinea& n) { return QString("%1:%2:%3").arg(n.nodo).arg(n.ingressi).arg(n.uscite); };
    QStringList conc, tast;
    // The flag selects concentrators when false and keypads when true, so nodes 0 and 2 come from
    // this call and node 18 from the next.
    for (const NodoLinea& n : Nodi_LineaDorvo(kCodice, false, 1)) conc << riga(n);
    for (const NodoLinea& n : Nodi_LineaDorvo(kCodice, true, 1)) tast << riga(n);
    EXPECT_EQ(conc, (QStringList{"0:8:6", "2:4:2"}));
    EXPECT_EQ(tast, (QStringList{"18:0:0"}));
    EXPECT_TRUE(Nodi_LineaDorvo(kCodice, false, 3).empty());

    Esegui("DROP TABLE Nodo_IO");
    // The configuration reader in the test above logs a missing table and returns no result; this
    // function lets the error out, so its callers have to be ready for an exception.
    EXPECT_ANY_THROW(Nodi_LineaDorvo(kCodice, false, 1));
}

// A read that fails, of the configuration or of a kind's addresses: the printout ends with the line that says
// the section is incomplete, never as a bus without nodes.
TEST_F(BusDorvo, ThePrintedSummarySaysWhenItsSectionCouldNotBeRead)
{
    for (const char* tabella : {"Nodo_IO", "Configurazione"}) {
        SCOPED_TRACE(tabella);
        // Opened while the table still has its name, so the window loads normally and only the
        // printing meets the missing table.
        FrmConfDorvo* f = Panoramica();
        ASSERT_TRUE(f);
        Esegui(QStringLiteral("ALTER TABLE %1 RENAME TO %1X").arg(QLatin1String(tabella)));
        const QString testo = Testo_StampaPdf("bus.pdf", [&] { f->MnuStampaP->trigger(); });
        // Renamed back within the same pass, because the next pass opens the window with both
        // tables in place.
        Esegui(QStringLiteral("ALTER TABLE %1X RENAME TO %1").arg(QLatin1String(tabella)));
        EXPECT_TRUE(testo.contains(T(142))) << testo.toStdString();
        EXPECT_TRUE(LogErrori().contains("FrmConfDorvo.Stampa_Conf_Totale"));
    }
}
