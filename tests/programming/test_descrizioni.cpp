// The zone and output descriptions windows as the navigation opens them: the rows and texts of every family,
// editing through the panel, Clear and Save by the records' keys, and the printed listings.

#include "Ambiente.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "families/pask/VocabolarioPask.h"
#include "link/StatoLinea.h"
#include "platform/printer/PrintDocument.h"
#include "programming/Descrizioni.h"
#include "programming/FrmDescrizioni.h"
#include "shell/Navigazione.h"
#include "storage/StatoArchivi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the zone and output description windows through their widgets and compares the grid, the
// message panel and the printed lines with the installation database. A test prepares rows with
// SQL before Apri, because the window shows what it reads on opening. It then picks a row, types
// in the boxes and calls Save, after which the stored texts, and in some tests the operations log,
// are read back. Typing changes the grid cell at once, while the table is checked only after Save.
class Descrizioni : public AmbienteCodici {
protected:
    // The windows are closed before the base teardown, so that none outlives the installation it
    // was opened on.
    void TearDown() override
    {
        Chiudi_Finestre();
        AmbienteCodici::TearDown();
    }
    // Opens the window by name as the menu does, after closing the previous one, so a pointer from
    // an earlier Apri must not be used again. If the active window is of another kind the result
    // is null, and the callers that go on to use it widely assert on it first.
    FinestraDescrizioni* Apri(const char* nome)
    {
        Chiudi_Finestre();
        Elabora();
        Mostra_Form(QLatin1String(nome));
        Elabora();
        auto* f = qobject_cast<FinestraDescrizioni*>(Finestra_Attiva());
        EXPECT_NE(f, nullptr);
        return f;
    }
    // A cell without an item reads as "?", which keeps it apart from a cell that is present and
    // empty.
    static QString Cella(FinestraDescrizioni* f, int r, int c) { return f->Grid1->item(r, c) ? f->Grid1->item(r, c)->text() : "?"; }
    // setCurrentCell only moves the selection and sends no click, so the click handler is called
    // by hand.
    static void Riga(FinestraDescrizioni* f, int r)
    {
        f->Grid1->setCurrentCell(r, 0);
        f->grid1_Click();
    }
    // Real key presses make the box emit textEdited and respect its maximum length, as for a user.
    // clear() alone does not emit textEdited.
    static void Scrivi(QLineEdit* e, const QString& t)
    {
        e->clear();
        QTest::keyClicks(e, t);
    }
    QStringList Log() { return RigheOperaz({"Parametro", "Operazione", "CodiceImpianto"}); }
    QVariant V(const QString& sql, const QVariantList& p = {}) { return Valore(Db(), sql, p); }
};

TEST_F(Descrizioni, DorvoOutputsListInBusOrderAndSaveTheirNotesByKey)
{
    Impianto(QStringLiteral("Dorvmini"));
    // Serial 1, node 5, output 2 is listed as UR105-U2: one digit of serial and two of node. It
    // comes after the eleven outputs the installation already has, and its note is Null on
    // purpose.
    Esegui("INSERT INTO Uscite (Seriale, Nodo, Num_Uscita, Tipo, Settori, Prog, Descrizione, Note) VALUES (1, 5, 2, 0, 5, 0, 'Porta', NULL)");
    Esegui("UPDATE Uscite SET Note = 'vecchia' WHERE Seriale = 0 AND Num_Uscita = 1");
    FinestraDescrizioni* f = Apri("FrmDescOut");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(86).trimmed().toUpper());
    ASSERT_EQ(f->Grid1->rowCount(), 12);
    EXPECT_EQ(f->Grid1->columnCount(), 5);
    EXPECT_EQ(Cella(f, 0, 0), "UC000-U1");
    EXPECT_EQ(Cella(f, 11, 0), "UR105-U2");
    EXPECT_EQ(Cella(f, 11, 3), "Porta");
    EXPECT_EQ(Cella(f, 0, 4), "vecchia");
    EXPECT_FALSE(f->P3DZone->isVisible());

    Riga(f, 11);
    // intRiga counts from 1, so grid row 11 gives 12, and 0 means that no row is chosen.
    EXPECT_EQ(f->intRiga(), 12);
    EXPECT_TRUE(f->P3DZone->isVisible());
    EXPECT_FALSE(f->TxtDescr->isVisible()) << "only Kest descriptions are edited here";
    Scrivi(f->TxtNote, "nuova nota lunga oltre venti");
    EXPECT_EQ(f->TxtNote->text(), "nuova nota lunga olt") << "notes stop at 20 characters";
    EXPECT_EQ(Cella(f, 11, 4), "nuova nota lunga olt");
    Riga(f, 0);
    Scrivi(f->TxtNote, "prima");
    // One Save writes every listed row, including the note typed on row 11 before row 0 was
    // chosen.
    f->Salva_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(f->intRiga(), 0);
    EXPECT_EQ(V("SELECT Note FROM Uscite WHERE Seriale = 1").toString(), "nuova nota lunga olt");
    EXPECT_EQ(V("SELECT Note FROM Uscite WHERE Seriale = 0 AND Num_Uscita = 1").toString(), "prima");
    // Of twelve rows two have a note, which leaves ten.
    EXPECT_EQ(V("SELECT COUNT(*) FROM Uscite WHERE Note = ''").toInt(), 10) << "a Null note is saved back empty";
    // Two notes changed, but the log has a single line for the save. 86 is also the dictionary
    // number of the window title, and 42 is the installation.
    EXPECT_EQ(Log(), QStringList{"74/86/42"});

    // After a save the boxes still show the last row chosen, and what is typed there goes to it.
    Scrivi(f->TxtNote, "dopo");
    f->Salva_Click();
    EXPECT_EQ(V("SELECT Note FROM Uscite WHERE Seriale = 0 AND Num_Uscita = 1").toString(), "dopo");
    // Makes sure that the later text reached one row only, although intRiga was already back to 0.
    EXPECT_EQ(V("SELECT COUNT(*) FROM Uscite WHERE Note = 'dopo'").toInt(), 1);
}

// The road of a user: a row clicked, a correction typed after a save without Return, Save clicked again; then
// another row clicked; the double click hides the boxes and typing there no longer reaches a row.
TEST_F(Descrizioni, KestZoneTextTypedAfterASaveIsSavedToItsRow)
{
    Impianto(QStringLiteral("Kest"));
    FinestraDescrizioni* z = Apri("FrmDescZone");
    ASSERT_TRUE(z);
    const auto clic = [&](int r) {
        const QRect q = z->Grid1->visualRect(z->Grid1->model()->index(r, 0));
        // Item views receive mouse events on their viewport, so the click is sent there, at the
        // centre of the cell. This also exercises the connection to the click handler, which Riga
        // bypasses.
        QTest::mouseClick(z->Grid1->viewport(), Qt::LeftButton, {}, q.center());
        Elabora();
    };
    const auto salva = [&] {
        QTest::mouseClick(z->CmdSalva, Qt::LeftButton);
        Elabora();
    };
    // In SQL a Null on either side of || makes the whole result Null. Finding "Ingresso/"
    // therefore also shows that the untouched note was saved as empty text.
    const QString zona = "SELECT Descrizione || '/' || Note FROM Zone WHERE Zona = ?";
    // Grid row r shows zone r + 1, so this is zone 2.
    clic(1);
    ASSERT_TRUE(z->TxtDescr->isVisible());
    Scrivi(z->TxtDescr, "Ingresso");
    salva();
    EXPECT_EQ(V(zona, {2}).toString(), "Ingresso/");
    EXPECT_EQ(z->PMessaggi->text(), Leggi_Dizionario(430));

    Scrivi(z->TxtDescr, "Ingresso retro");
    Scrivi(z->TxtNote, "vetro");
    EXPECT_EQ(Cella(z, 1, 3), "Ingresso retro");
    salva();
    EXPECT_EQ(V(zona, {2}).toString(), "Ingresso retro/vetro");
    EXPECT_EQ(z->TxtDescr->text(), "Ingresso retro");

    clic(2);
    // Choosing another row reloads the boxes; the text of zone 2 must not carry over to zone 3.
    EXPECT_EQ(z->TxtDescr->text(), "");
    Scrivi(z->TxtDescr, "Garage");
    salva();
    EXPECT_EQ(V(zona, {3}).toString(), "Garage/");
    // The second save has to leave the texts of zone 2 as the first one stored them.
    EXPECT_EQ(V(zona, {2}).toString(), "Ingresso retro/vetro");

    // Clear right after a save still chooses nothing.
    QTest::mouseClick(z->CmdAnnulla, Qt::LeftButton);
    EXPECT_EQ(z->PMessaggi->text(), Leggi_Dizionario(107));
    EXPECT_EQ(V(zona, {3}).toString(), "Garage/");
}

TEST_F(Descrizioni, LirnuListsOnlyPresentOutputsAndKestEditsDescriptionsToo)
{
    Impianto(QStringLiteral("Lirne"));
    FinestraDescrizioni* f = Apri("FrmDescOut");
    ASSERT_TRUE(f);
    // Outputs not marked present get no row, so grid row 4 is output 5 of address 0.
    ASSERT_EQ(f->Grid1->rowCount(), 5) << "the central unit's five outputs are the present ones";
    EXPECT_EQ(Cella(f, 1, 0), "UC0-2");
    Riga(f, 4);
    Scrivi(f->TxtNote, "sirena");
    f->Salva_Click();
    EXPECT_EQ(V("SELECT Note FROM Uscite WHERE Indirizzo = '0' AND Num_Uscita = 5").toString(), "sirena");
    // Save turns the Null notes of listed rows into empty text, so a note that is still Null shows
    // that this output was not written.
    EXPECT_TRUE(V("SELECT Note FROM Uscite WHERE Indirizzo = '1' AND Num_Uscita = 1").isNull()) << "absent outputs untouched";
}

TEST_F(Descrizioni, KestRowsClearAndARowReadInPartKeepsItsStoredTexts)
{
    Impianto(QStringLiteral("Kest"));
    Esegui("UPDATE Uscite SET Prog = 2 WHERE Sigla = 'SE'");
    Esegui("UPDATE Uscite SET Prog = 13 WHERE Sigla = 'RELE'");
    // The Null Prog is what makes this row only partly readable. The two texts are there to show
    // whether Save would overwrite them with what the grid holds.
    Esegui("UPDATE Uscite SET Prog = NULL, Note = 'tenere', Descrizione = 'anche' WHERE Sigla = 'TC1'");
    // A word outside the known ones keeps its row: the name cell is empty but the description is
    // still shown.
    Esegui("UPDATE Uscite SET Sigla = 'ALTRO', Descrizione = 'x' WHERE Sigla = 'PANICO'");
    FinestraDescrizioni* f = Apri("FrmDescOut");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Grid1->rowCount(), 14);
    EXPECT_EQ(f->Grid1->columnCount(), 4);
    EXPECT_EQ(Cella(f, 1, 0), Leggi_Dizionario(496));
    // Program 2 is shown as two dictionary texts joined by a space, program 13 as a single one.
    EXPECT_EQ(Cella(f, 1, 1), Leggi_Dizionario(280).trimmed() + " " + Leggi_Dizionario(293).trimmed());
    EXPECT_EQ(Cella(f, 2, 1), Leggi_Dizionario(302));
    EXPECT_EQ(Cella(f, 13, 0), "") << "an unknown word has no name";
    EXPECT_EQ(Cella(f, 13, 2), "x");
    EXPECT_TRUE(LogErrori().contains("FrmDescOut.GetRecordOut"));

    // Clear without a row: text 107, nothing else.
    f->CmdAnnulla_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(107));

    Riga(f, 0);
    EXPECT_TRUE(f->TxtDescr->isVisible());
    Scrivi(f->TxtDescr, "Sirena interna");
    Scrivi(f->TxtNote, "nota");
    EXPECT_EQ(Cella(f, 0, 2), "Sirena interna");
    Riga(f, 6);
    Scrivi(f->TxtNote, "Da svuotare");
    // With a row chosen Clear empties its cells and reports text 438 instead of 107. The Save that
    // follows stores the empty note for US1.
    f->CmdAnnulla_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(438));
    EXPECT_EQ(Cella(f, 6, 3), "");
    f->Salva_Click();
    EXPECT_EQ(V("SELECT Descrizione FROM Uscite WHERE Sigla = 'SI'").toString(), "Sirena interna");
    EXPECT_EQ(V("SELECT Note FROM Uscite WHERE Sigla = 'SI'").toString(), "nota");
    EXPECT_EQ(V("SELECT Note FROM Uscite WHERE Sigla = 'US1'").toString(), "");
    EXPECT_EQ(V("SELECT Note FROM Uscite WHERE Sigla = 'TC1'").toString(), "tenere") << "a row read in part is not saved over";
    EXPECT_EQ(V("SELECT Descrizione FROM Uscite WHERE Sigla = 'TC1'").toString(), "anche");
}

TEST_F(Descrizioni, ZonesOfEveryFamilyShowTheirLabelsAndSectors)
{
    Impianto(QStringLiteral("Kest"));
    // The stored sector is not the number shown: 6 appears as 3 and 7 as 4.
    Esegui("UPDATE Zone SET Settore = 6, Note = 'n' WHERE Zona = 1");
    Esegui("UPDATE Zone SET Settore = 7 WHERE Zona = 2");
    FinestraDescrizioni* z = Apri("FrmDescZone");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->windowTitle(), Leggi_Dizionario(81).trimmed().toUpper());
    EXPECT_EQ(Cella(z, 0, 1), "3");
    EXPECT_EQ(Cella(z, 1, 1), "4");
    EXPECT_EQ(Cella(z, 2, 1), "1");
    EXPECT_EQ(z->TxtDescr->maxLength(), 20);
    // Zone notes may have 40 characters, twice the 20 at which the output notes of the Dorvo
    // window stop.
    EXPECT_EQ(z->TxtNote->maxLength(), 40);
    // The printout agrees with the window on the sector.
    platform::printer::PrintDocument doc;
    // Prints straight from the tables without using the window, so the two ways of working out the
    // sector are compared with each other.
    Stampa_Descrizioni(doc, TabellaDescrizioni::Zone, kCodice, famKest, {0});
    ASSERT_GE(doc.plainLines().size(), 5);
    // On a printed line the label ends with a colon at column 20 and the value is read from column
    // 22.
    EXPECT_EQ(doc.plainLines()[1].mid(22).trimmed(), "3");
    EXPECT_EQ(doc.plainLines()[1].mid(20, 1), ":");
    Riga(z, 0);
    Scrivi(z->TxtNote, "porta ingresso");
    z->Salva_Click();
    EXPECT_EQ(V("SELECT Note FROM Zone WHERE Zona = 1").toString(), "porta ingresso");
    // The zones window logs 81, its own title number, where the outputs window logs 86.
    EXPECT_EQ(Log(), QStringList{"74/81/42"});
}

TEST_F(Descrizioni, DorvoAndPaskZonesAndTheirPrintout)
{
    Impianto(QStringLiteral("Dorvmini"));
    // Serial 1, node 12, zone 4 gives UR112-Z4. It is the ninth row, after the eight zones the
    // installation starts with.
    Esegui("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori, Descrizione) VALUES (1, 12, 4, 0, 1, 'Retro')");
    FinestraDescrizioni* z = Apri("FrmDescZone");
    ASSERT_TRUE(z);
    EXPECT_EQ(Cella(z, 2, 0), "UC000-Z3");
    EXPECT_EQ(Cella(z, 8, 0), "UR112-Z4");
    platform::printer::PrintDocument doc;
    Stampa_Descrizioni(doc, TabellaDescrizioni::Zone, kCodice, famDorvo, {12});
    const QStringList r = doc.plainLines();
    ASSERT_EQ(r.size(), 9 * 6 - 1 + 1) << r.join('\n').toStdString();
    EXPECT_EQ(r[8 * 6].mid(22).trimmed(), "UR112-Z4");
    EXPECT_EQ(r[8 * 6 + 3].mid(22).trimmed(), "Retro");
}

TEST_F(Descrizioni, PaskOutputsShowAreasAndProgramsAndPrintInOrder)
{
    Impianto(QStringLiteral("Pask"));
    Esegui("UPDATE Centrale SET Max_Settori = 4");
    // `OutProg` is written by nothing: a stale value there is no program.
    Esegui("UPDATE Uscite SET OutProg = 7");
    // As in the user areas, the first character is not an area: 010100000 stands for areas 1 and 3
    // and is shown as 1-3.
    Esegui("UPDATE Uscite SET Settori = '010100000', OutProgOne = 1 WHERE OutIndex = 1");
    // With OutProgOne at 0 the numbered columns count. Programs 7 and 3 are both set, so the
    // lowest, 3, is named and text 825 is added to tell that there are more.
    Esegui("UPDATE Uscite SET OutProgOne = 0, OutProgMany01 = 7, OutProgMany02 = 3 WHERE OutIndex = 2");
    // Zeros are not programs: only the 8 in the fifth column remains, so its text stands without
    // the addition.
    Esegui("UPDATE Uscite SET OutProgOne = 0, OutProgMany01 = 0, OutProgMany05 = 8 WHERE OutIndex = 3");
    FinestraDescrizioni* f = Apri("FrmDescOut");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Grid1->rowCount(), 3);
    EXPECT_EQ(Cella(f, 0, 0), "Sirena");
    EXPECT_EQ(Cella(f, 0, 1), "1-3");
    EXPECT_EQ(Cella(f, 0, 2), PaskOutProgText(1));
    EXPECT_EQ(Cella(f, 1, 2), PaskOutProgText(3) + " " + Leggi_Dizionario(825).trimmed()) << "the lowest of several";
    EXPECT_EQ(Cella(f, 2, 2), PaskOutProgText(8));
    platform::printer::PrintDocument doc;
    Stampa_Descrizioni(doc, TabellaDescrizioni::Uscite, kCodice, famPask, {4});
    const QStringList r = doc.plainLines();
    ASSERT_EQ(r.size(), 3 * 6);
    // The name is read from column 21, one earlier than the values on the lines below it.
    EXPECT_EQ(r[0].mid(21), "Sirena");
    EXPECT_EQ(r[1].mid(22), "1-3");
    EXPECT_EQ(r[6 + 2].mid(22).trimmed(), PaskOutProgText(3) + " " + Leggi_Dizionario(825).trimmed());
    // The sixth line of each output is blank and separates it from the next.
    EXPECT_EQ(r[5].trimmed(), "");
}

TEST_F(Descrizioni, PrintFromTheMenuAndAnEmptyTableSavesNothing)
{
    Impianto(QStringLiteral("Lirne"));
    Esegui("UPDATE Uscite SET Presente = 0");
    FinestraDescrizioni* f = Apri("FrmDescOut");
    ASSERT_TRUE(f);
    // With no output present the grid still has one row, but no record stands behind it. Text
    // typed there is not stored anywhere, and Save still reports text 430.
    EXPECT_EQ(f->Grid1->rowCount(), 1);
    Riga(f, 0);
    Scrivi(f->TxtNote, "nessuna");
    f->Salva_Click();
    EXPECT_EQ(V("SELECT COUNT(*) FROM Uscite WHERE Note = 'nessuna'").toInt(), 0);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));

    // The print starts from the menu entry, so this covers the path from the window to the PDF,
    // unlike the tests that call Stampa_Descrizioni directly.
    const QString testo = Testo_StampaPdf("uscite.pdf", [&] { f->MnuStampaE->trigger(); });
    EXPECT_TRUE(testo.contains(Leggi_Dizionario(86).trimmed().toUpper())) << testo.toStdString();
    // The busy flag of the session has to be down again once printing is over.
    EXPECT_FALSE(Sessione().booOccupato);

    // Levels 4 to 6 may not save.
    Accedi(4);
    // The window is opened again after the change of level, and the Save button is checked on the
    // new one.
    f = Apri("FrmDescZone");
    EXPECT_FALSE(f->CmdSalva->isEnabled());
}

}  // namespace
