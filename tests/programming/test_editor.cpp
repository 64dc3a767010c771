// The codes and keys editor through its controls: each family's page, the access codes and the code-entry
// dialogs, Save with and without an installation-code change, the printouts.

#include "Ambiente.h"

#include "common/Dizionario.h"
#include "families/pask/stores/UtentiPask.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/printer/PrintDocument.h"
#include "programming/Attivatori.h"
#include "programming/FrmAttivatori.h"
#include "programming/FrmLogin.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Trimmed, because the cells, labels and printed text compared with it show the dictionary entry
// without its surrounding spaces. Tests that expect the raw entry call Leggi_Dizionario directly.
QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

// Shared fixture of the editor tests. A test prepares the database with Installa and Esegui, then
// calls Apri, which fills `f`. C, Casella, Scrivi and Salva all work on `f`, so they are valid
// only after Apri, and rows inserted after Apri are not in the grids already loaded.
class Editor : public AmbienteCodici {
protected:
    void TearDown() override
    {
        // The windows go first, while what the base class set up still exists. `f` must not be
        // used after this call.
        Chiudi_Finestre();
        AmbienteCodici::TearDown();
    }
    // The installation with its sector counts in `Centrale` (the card sets the limits when it shows it).
    void Installa(const QString& modello, int settori = 0, int limite = 0)
    {
        // The installation must exist before the two updates, which change its `Centrale` row. A
        // count of 0 means that the value it was created with stays.
        Impianto(modello);
        if (settori) Esegui("UPDATE Centrale SET Max_Settori = ?", {settori});
        if (limite) Esegui("UPDATE Centrale SET Lim_Settori = ?", {limite});
        // Runs after the updates so that it sees the new counts. A fatal assertion inside a helper
        // leaves only the helper: the calling test goes on with its next line.
        ASSERT_TRUE(Imposta_Limiti(Selezione()));
    }
    // Opens a fresh window on a page numbered from 1, while the tabs count from 0: Apri(2) ends on
    // tab index 1. Any earlier window is closed, so widget pointers taken from it must be fetched
    // again. The result is null when the active window is of another type, which is why callers
    // wrap the call in ASSERT_TRUE.
    FrmAttivatori* Apri(int pagina)
    {
        // The page goes into the shared variable before the window is shown, as the window picks
        // its first tab from it.
        intPagina() = qint16(pagina);
        Chiudi_Finestre();
        Elabora();
        Mostra_Form(QStringLiteral("FrmAttivatori"));
        Elabora();
        f = qobject_cast<FrmAttivatori*>(Finestra_Attiva());
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Finds a child by type and object name together, so a right name with a wrong type gives null
    // too. The failure is recorded with the name, but the test is not stopped here.
    template <class W>
    W* C(const QString& nome)
    {
        W* w = f->findChild<W*>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    QCheckBox* Casella(const QString& nome) { return C<QCheckBox>(nome); }
    // The event goes to the viewport, since that is the widget of a table that receives the mouse.
    // The position comes from the item in column 0, so that item must exist.
    void Clic(QTableWidget* g, int riga)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(riga, 0)).center());
    }
    // Replaces the text by key events instead of setText, so that length limits, validators and
    // the handlers of user edits take part as they do for an operator.
    void Scrivi(const QString& casella, const QString& testo)
    {
        auto* e = C<QLineEdit>(casella);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, testo);
    }
    // A cell without an item gives a marker of its own, so a test can tell it from a cell whose
    // text is empty.
    QString Cella(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QStringLiteral("<none>"); }
    // One value as text. Tests join several columns with || to check a whole row at once; in
    // SQLite a NULL in any of them makes the whole joined string NULL.
    QString Col(const char* sql, const QVariantList& p = {}) { return Valore(Db(), QString::fromLatin1(sql), p).toString(); }
    void Salva() { f->CmdSalva->click(); }
    // Queues the button for a message box that has not opened yet. It must come before the action
    // that opens the box, because a modal dialog would hold the test at that action.
    static void Si() { Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1")); }
    static void No() { Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2")); }
    // Set by Apri, null before it. The window is not owned here.
    FrmAttivatori* f = nullptr;
};

// ---- the key pages

TEST_F(Editor, KestKeysEditInTheGridAndSaveOverTheirOwnRows)
{
    // The page is filled from `Chiavi` when it opens, so the rows are prepared between Installa
    // and Apri.
    Installa(QStringLiteral("Kest"));
    // Settore is a choice on this model, not a set of sectors: 6, 7 and 8 have a text, and any
    // other value except 0 still gives a row. Key 3 covers the first choice, key 7 a value outside
    // the range.
    Esegui("UPDATE Chiavi SET Settore = 6, Abilitato = 0, Portatore = 'ANNA' WHERE Indice = 3");
    Esegui("UPDATE Chiavi SET Settore = 9, Abilitato = 1 WHERE Indice = 7");
    ASSERT_TRUE(Apri(2));
    auto* g = C<QTableWidget>("GridKeyKest");
    ASSERT_TRUE(g->isVisibleTo(f));
    ASSERT_EQ(g->rowCount(), 2) << "the rows holding a sector choice only";
    EXPECT_EQ(Cella(g, 0, 0), "3");
    EXPECT_EQ(Cella(g, 0, 2), Testo_ImpiantoIntero()) << "the whole system, not the word for installations";
    EXPECT_EQ(Cella(g, 0, 3), "X") << "Abilitato false shows the mark";
    EXPECT_EQ(Cella(g, 1, 2), "") << "a choice other than 6 to 8 shows nothing";

    Clic(g, 1);
    ASSERT_TRUE(C<QFrame>("PctSceltaKey")->isVisibleTo(f));
    // The box means "disabled", the inverse of the column: key 7 has Abilitato = 1 and opens
    // unticked. Ticking it shows the X and stores 0.
    EXPECT_FALSE(C<QCheckBox>("ChkAbilKey")->isChecked());
    C<QCheckBox>("ChkAbilKey")->click();
    EXPECT_EQ(Cella(g, 1, 3), "X");
    auto* lista = C<QListWidget>("LstChiavi");
    ASSERT_EQ(lista->count(), 3);
    // The list holds the choices 6, 7 and 8 in order, so the item at index 2 is stored as 6 + 2 =
    // 8.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(2)).center());
    EXPECT_EQ(Cella(g, 1, 2), Leggi_Dizionario(322));
    // The leading spaces stay in the box and in the grid while typing; they are dropped only when
    // the row is saved, as the stored BRUNO shows.
    Scrivi("TxtNomeU", "  BRUNO");
    EXPECT_EQ(Cella(g, 1, 1), "  BRUNO");

    Salva();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430)) << LogErrori().toStdString();
    EXPECT_EQ(Col("SELECT Settore || '/' || Abilitato || '/' || Portatore FROM Chiavi WHERE Indice = 7"), "8/0/BRUNO");
    EXPECT_EQ(Col("SELECT Settore || '/' || Abilitato || '/' || Portatore FROM Chiavi WHERE Indice = 3"), "6/0/ANNA");
    EXPECT_EQ(Col("SELECT COUNT(*) FROM Chiavi WHERE Settore = 0"), "18") << "rows outside the page untouched";
    // One save gives one row in the operations log, with the installation code as a number:
    // 00000042 is logged as 42.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione", "CodiceImpianto"}), QStringList{"74/381/42"});
}

TEST_F(Editor, LirneSectorsAndTheKeysEnableSwitch)
{
    Installa(QStringLiteral("Lirne"));
    // 13 is 8 + 4 + 1, the bits of sectors 4, 3 and 1. The bit of sector 4 lies outside a
    // three-sector model, and the long name is there to be cut at saving.
    Esegui("UPDATE Chiavi SET Settore = 13, Portatore = 'A VERY LONG HOLDER NAME' WHERE Indice = 5");
    // Key 10 is not listed in the grid, which shows keys 5 to 8. Its Abilitato column holds the
    // switch of the FraAbilKC group: 1 opens with option 0 chosen, and choosing option 1 stores 0.
    Esegui("UPDATE Chiavi SET Abilitato = 1 WHERE Indice = 10");
    ASSERT_TRUE(Apri(2));
    auto* g = C<QTableWidget>("GridKeyKest");
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(Cella(g, 0, 0), "5");
    EXPECT_EQ(Cella(g, 3, 0), "8");
    EXPECT_EQ(Cella(g, 0, 2), "1-3") << "sector 4 is beyond the three of the model";
    EXPECT_TRUE(C<QGroupBox>("FraAbilKC")->isVisibleTo(f));
    EXPECT_TRUE(C<QRadioButton>("OptCKAbil_0")->isChecked());

    Clic(g, 0);
    ASSERT_TRUE(C<QFrame>("PctKeyLirnu")->isVisibleTo(f));
    EXPECT_FALSE(C<QGroupBox>("FraAbilKC")->isEnabled()) << "no switch while a row panel is open";
    EXPECT_FALSE(C<QCheckBox>("ChkSetLirnu_3")->isVisibleTo(f));
    C<QCheckBox>("ChkSetLirnu_1")->click();
    EXPECT_EQ(Cella(g, 0, 2), "1-2-3");
    // A double click on the row closes its panel, which gives the enable switch back. Without this
    // step the option below would be clicked in a disabled group and nothing would change.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 0)).center());
    EXPECT_FALSE(C<QFrame>("PctKeyLirnu")->isVisibleTo(f));
    EXPECT_TRUE(C<QGroupBox>("FraAbilKC")->isEnabled());
    C<QRadioButton>("OptCKAbil_1")->click();

    Salva();
    // Adding sector 2 to the visible 1 and 3 stores 1 + 2 + 4 = 7. The bit worth 8 that was in the
    // stored 13 is gone, since the value is made from the sectors of the model.
    EXPECT_EQ(Col("SELECT Settore || '/' || Portatore FROM Chiavi WHERE Indice = 5"), "7/A VERY LONG HOLD") << "16 characters of the full name";
    EXPECT_EQ(Col("SELECT Abilitato FROM Chiavi WHERE Indice = 10"), "0");
}

TEST_F(Editor, DorvoLevelRuleAntiRobberyAndSectorButtons)
{
    Installa(QStringLiteral("Dorvmaxim"), 24);
    // A code at level 0, a key at level 5, neither at level 0, a code of level 3 with the flag set.
    Esegui("INSERT INTO Chiavi (Indice, Presenza, Abilitato, \"C\\K\", Livello, Settore, Portatore, Antirapina, Lettore) VALUES "
           "(3, 1, 1, 0, 0, 1, 'C3', 0, 5), (4, 1, 0, 1, 5, 2, 'K4', 0, NULL), (5, 1, 1, NULL, 0, 0, 'N5', 0, NULL), "
           "(6, 1, 1, 0, 3, 0, 'C6', -1, NULL)");
    ASSERT_TRUE(Apri(2));
    auto* g = C<QTableWidget>("GridKeyDorvo");
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(Cella(g, 0, 4), T(25)) << "a code";
    EXPECT_EQ(Cella(g, 1, 4), T(537)) << "a key";
    EXPECT_EQ(Cella(g, 2, 4), "");
    // Column 6 shows the readers, held as bits like the sectors: Lettore 5 is 4 + 1, so readers 3
    // and 1.
    EXPECT_EQ(Cella(g, 0, 6), "1-3");
    EXPECT_EQ(Cella(g, 3, 8), "X");

    // Opening a row is enough to bring its level into line with its kind, before any option is
    // clicked. The corrected levels are stored as 5 for the code (R1), 0 for the key (M) and 6 for
    // the row that is neither (R2).
    struct Caso { int riga; const char* livello; };
    for (const Caso c : {Caso{0, "R1"}, Caso{1, "M"}, Caso{2, "R2"}}) {
        Clic(g, c.riga);
        EXPECT_EQ(Cella(g, c.riga, 5), c.livello) << c.riga;
    }
    EXPECT_FALSE(C<QRadioButton>("OptLivello_5")->isVisibleTo(f)) << "no R2 option for what is not a code";
    Clic(g, 3);
    EXPECT_EQ(Cella(g, 3, 8), "") << "a code of level 3 loses the anti-robbery flag";
    EXPECT_FALSE(C<QCheckBox>("ChkSceltaAR")->isEnabled());
    // The options count from 0 and the stored levels from 1, so this one stores level 1. Choosing
    // it unlocks the flag, which level 3 had cleared and locked.
    C<QRadioButton>("OptLivello_0")->click();
    EXPECT_TRUE(C<QCheckBox>("ChkSceltaAR")->isEnabled());
    C<QCheckBox>("ChkSceltaAR")->click();
    EXPECT_EQ(Cella(g, 3, 8), "X");
    C<QPushButton>("CmdAssKey")->click();
    // With a limit of 24 sectors the full list has 24 numbers and 23 dashes. It is stored as 2^24
    // - 1 = 16777215.
    EXPECT_EQ(Cella(g, 3, 2).count('-'), 23);
    Clic(g, 0);
    // Removing the sectors does not empty the field: sector 1 stays assigned, stored as 1.
    C<QPushButton>("CmdNoAssKey")->click();
    EXPECT_EQ(Cella(g, 0, 2), "1");
    // This box drops leading spaces as they are typed, unlike the one of the Kest page, which
    // keeps them until Save.
    Scrivi("TxtNomeUDorvo", "  NEW");
    EXPECT_EQ(C<QLineEdit>("TxtNomeUDorvo")->text(), "NEW");
    EXPECT_EQ(Cella(g, 0, 1), "NEW");

    Salva();
    // Each group reads Indice:Livello:Settore:Antirapina:Portatore. The inner query sorts the rows
    // first, so that the joined text has a fixed order.
    EXPECT_EQ(Col("SELECT group_concat(Indice || ':' || Livello || ':' || Settore || ':' || Antirapina || ':' || Portatore, ',') "
                  "FROM (SELECT * FROM Chiavi WHERE Indice >= 3 ORDER BY Indice)"),
              "3:5:1:0:NEW,4:0:2:0:K4,5:6:0:0:N5,6:1:16777215:-1:C6")
        << LogErrori().toStdString();
    EXPECT_EQ(Col("SELECT Lettore FROM Chiavi WHERE Indice = 3"), "5") << "readers pass through";
}

// A code of level 1 with the anti-robbery flag opens with the flag shown and locked: the level is chosen first.
TEST_F(Editor, DorvoAntiRobberyWaitsForTheLevelChoice)
{
    Installa(QStringLiteral("Dorvmaxim"), 24);
    // Level 1 may carry the flag, so opening the row keeps it, where a code of level 3 loses it at
    // once.
    Esegui("INSERT INTO Chiavi (Indice, Presenza, Abilitato, \"C\\K\", Livello, Settore, Portatore, Antirapina) VALUES "
           "(3, 1, 1, 0, 1, 1, 'C3', -1)");
    ASSERT_TRUE(Apri(2));
    Clic(C<QTableWidget>("GridKeyDorvo"), 0);
    EXPECT_TRUE(C<QCheckBox>("ChkSceltaAR")->isChecked());
    EXPECT_FALSE(C<QCheckBox>("ChkSceltaAR")->isEnabled());
    // Picking any option that allows the flag unlocks the box; this one is level 2, so the
    // unlocking does not depend on confirming the level already stored.
    C<QRadioButton>("OptLivello_1")->click();
    EXPECT_TRUE(C<QCheckBox>("ChkSceltaAR")->isEnabled());
    EXPECT_TRUE(C<QCheckBox>("ChkSceltaAR")->isChecked()) << "a level that keeps the flag leaves it set";
}

TEST_F(Editor, ARefillClosesThePanelSoNoStaleRowIsEdited)
{
    Installa(QStringLiteral("Lirne"));
    ASSERT_TRUE(Apri(2));
    Clic(C<QTableWidget>("GridKeyKest"), 2);
    ASSERT_TRUE(C<QFrame>("PctKeyLirnu")->isVisibleTo(f));
    // Leaving the keys tab and coming back fills the grid again. A row number remembered from
    // before could then point at another key, so the open panel has to close and forget it.
    f->SSTab1->setCurrentIndex(0);
    f->SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(C<QFrame>("PctKeyLirnu")->isVisibleTo(f));
    // The hidden panel's box belongs to no row any more.
    Scrivi("TxtNomeULirnu", "GHOST");
    // click() on a hidden but enabled box still toggles it and runs its handler, so the handler
    // itself must notice that no row is open.
    C<QCheckBox>("ChkSetLirnu_0")->click();
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Cella(C<QTableWidget>("GridKeyKest"), r, 1).trimmed(), "") << r;
    Salva();
    // The name and the sector box are both checked: had either edit reached a row, Save would have
    // stored GHOST or a Settore other than 0.
    EXPECT_EQ(Col("SELECT COUNT(*) FROM Chiavi WHERE Portatore = 'GHOST' OR Settore <> 0"), "0");
}

// Enter on a row of a keys or readers grid opens its editor as a click does; the users grid opens by a click
// alone.
struct CasoInvio {
    const char* modello;
    int pagina;
    const char* griglia;
    const char* editore;
    bool apre;
    const char* sql;  // gives the grid a first row to open

    // Gives the test output a readable case such as Kest/2; googletest finds this function through
    // the type of its argument.
    friend void PrintTo(const CasoInvio& c, std::ostream* os) { *os << c.modello << '/' << c.pagina; }
};
class Invio : public Editor, public ::testing::WithParamInterface<CasoInvio> {};

TEST_P(Invio, OnARowOpensItsEditorAsAClickDoes)
{
    const CasoInvio c = GetParam();
    Installa(QString::fromLatin1(c.modello));
    if (*c.sql) Esegui(QString::fromLatin1(c.sql));
    ASSERT_TRUE(Apri(c.pagina));
    auto* g = C<QTableWidget>(QLatin1String(c.griglia));
    // A precondition for both outcomes: with an empty grid the case that expects no panel would
    // pass without testing anything.
    ASSERT_TRUE(g && g->item(0, 0) && !g->item(0, 0)->text().isEmpty());
    g->setFocus();
    // Enter acts on the current row, so the cell is made current without a mouse click, which
    // would open the panel by itself.
    g->setCurrentCell(0, 0);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(C<QWidget>(QLatin1String(c.editore))->isVisibleTo(f), c.apre);
}

// The Pask case has a user in its grid and expects the panel to stay hidden; in the other cases
// Enter opens it.
INSTANTIATE_TEST_SUITE_P(
    Griglie, Invio,
    ::testing::Values(CasoInvio{"Kest", 2, "GridKeyKest", "PctSceltaKey", true, "UPDATE Chiavi SET Settore = 6 WHERE Indice = 3"},
                      CasoInvio{"Lirne", 2, "GridKeyKest", "PctKeyLirnu", true, ""},
                      CasoInvio{"Dorvmini", 2, "GridKeyDorvo", "PctKeyDorvo", true,
                                "INSERT INTO Chiavi (Indice, Presenza, Abilitato, Livello, Settore) VALUES (3, 1, 1, 1, 1)"},
                      CasoInvio{"Tuvio", 3, "GridKeyDK", "PctKeyDKLirnu", true, ""},
                      CasoInvio{"Pask", 2, "GridKeyPask", "PctKeyPask", false,
                                "INSERT INTO Chiavi (UsrCode, UsrOn, UsrNoun, UsrArea, UsrLevel, UsrPar1, UsrPar2, UsrPar3) "
                                "VALUES (4, 1, 'ANNA', '011', 0, 0, 0, 0)"}));

// ---- Pask users

TEST_F(Editor, PaskUsersPageEditsAreasAndSavesByUserCode)
{
    Installa(QStringLiteral("Pask"), 2, 2);
    // UsrArea is a string of flags in which area n is at position n counted from 0: '011' is areas
    // 1 and 2, and area 2 alone is '001'. The character at position 0 names no area in the grid.
    // Codes below 4 are not listed, so UsrCode 4 is shown as user 1.
    Esegui("INSERT INTO Chiavi (UsrCode, UsrOn, UsrNoun, UsrArea, UsrLevel, UsrPar1, UsrPar2, UsrPar3) VALUES "
           "(4, 1, 'ANNA', '011', 3, 0, 0, 0), (5, 0, 'BRUNO', '000', 0, 0, 0, 0)");
    ASSERT_TRUE(Apri(2));
    auto* g = C<QTableWidget>("GridKeyPask");
    ASSERT_TRUE(g->isVisibleTo(f));
    ASSERT_EQ(g->rowCount(), 2);
    // Here the X means that the user is on, the opposite of the mark on the Kest page.
    EXPECT_EQ((QStringList{Cella(g, 0, 0), Cella(g, 0, 1), Cella(g, 0, 2), Cella(g, 0, 3)}), (QStringList{"1", "ANNA", "1-2", "X"}));
    EXPECT_FALSE(f->MnuStampaP->isEnabled());

    Clic(g, 1);
    ASSERT_TRUE(C<QFrame>("PctKeyPask")->isVisibleTo(f));
    EXPECT_TRUE(C<QCheckBox>("ChkUsrAreaSel_1")->isVisibleTo(f));
    EXPECT_FALSE(C<QCheckBox>("ChkUsrAreaSel_2")->isVisibleTo(f)) << "a limit of two areas";
    // The "all" box and the single boxes follow each other: ticking it selects the areas within
    // the limit, and clearing one of them clears it again.
    C<QCheckBox>("ChkUsrAreaAll")->click();
    EXPECT_TRUE(C<QCheckBox>("ChkUsrAreaSel_0")->isChecked() && C<QCheckBox>("ChkUsrAreaSel_1")->isChecked());
    EXPECT_EQ(Cella(g, 1, 2), "1-2");
    C<QCheckBox>("ChkUsrAreaSel_0")->click();
    EXPECT_FALSE(C<QCheckBox>("ChkUsrAreaAll")->isChecked());
    EXPECT_EQ(Cella(g, 1, 2), "2");
    C<QCheckBox>("ChkUsrOn")->click();
    EXPECT_EQ(Cella(g, 1, 3), "X");
    // The keys are added after the existing name instead of replacing it: BRUNO has 5 characters,
    // so only NOTTO fits in the limit of 10.
    QTest::keyClicks(C<QLineEdit>("txtUsrNoun"), "NOTTOOLONGATALL");
    EXPECT_EQ(C<QLineEdit>("txtUsrNoun")->text().size(), 10);

    // Another user is removed from the table meanwhile: the write-back goes by code, not by position.
    Esegui("DELETE FROM Chiavi WHERE UsrCode = 4");
    Salva();
    // Only BRUNO is left: the save updates the user it finds by code 5 and does not insert the
    // deleted ANNA again.
    EXPECT_EQ(Col("SELECT group_concat(UsrCode || ':' || UsrOn || ':' || UsrNoun || ':' || UsrArea, ',') FROM Chiavi WHERE UsrCode >= 4"),
              "5:1:BRUNONOTTO:001")
        << LogErrori().toStdString();
    EXPECT_EQ(Col("SELECT COUNT(*) FROM Chiavi WHERE UsrCode < 4"), "4");
}

TEST_F(Editor, PaskWriteBackIsRefusedAfterALoadThatFailed)
{
    Installa(QStringLiteral("Pask"), 2, 2);
    // One row with a NULL UsrOn makes the whole load fail, including the valid row of ANNA. An
    // image in that state must not be written, or it would replace good users with empty ones.
    Esegui("INSERT INTO Chiavi (UsrCode, UsrOn, UsrNoun, UsrArea, UsrLevel, UsrPar1, UsrPar2, UsrPar3) VALUES "
           "(4, 1, 'ANNA', '011', 0, 0, 0, 0), (5, NULL, 'BRUNO', '000', 0, 0, 0, 0)");
    PaskUtenti img;
    EXPECT_EQ(PaskDbUserGetImage(kCodice, img, 4), 0) << "an empty UsrOn fails the load";
    EXPECT_FALSE(PaskDbUserEditImage(kCodice, img, 4));
    EXPECT_EQ(Col("SELECT UsrNoun FROM Chiavi WHERE UsrCode = 5"), "BRUNO");
    EXPECT_EQ(Col("SELECT UsrOn FROM Chiavi WHERE UsrCode = 4"), "1");

    // The window that loaded nothing lists no user and its Save writes none.
    ASSERT_TRUE(Apri(2));
    // The failed load leaves a single blank row, not a grid without rows, hence the check on the
    // empty name below.
    EXPECT_EQ(C<QTableWidget>("GridKeyPask")->rowCount(), 1);
    EXPECT_EQ(Cella(C<QTableWidget>("GridKeyPask"), 0, 1), "");
    Salva();
    EXPECT_EQ(Col("SELECT group_concat(UsrCode || ':' || UsrNoun, ',') FROM Chiavi WHERE UsrCode >= 4"), "4:ANNA,5:BRUNO");
}

TEST_F(Editor, PaskAreaBoxesTakeTheNamesOfTheStoredAreas)
{
    Installa(QStringLiteral("Pask"), 3, 3);
    // The three names cover the three cases of a box caption: a name that fits, an empty name and
    // a name too long for the box.
    Esegui("UPDATE Settori SET Nomina = 'CUCINA' WHERE Num_Settore = 1");
    Esegui("UPDATE Settori SET Nomina = '' WHERE Num_Settore = 2");
    Esegui("UPDATE Settori SET Nomina = 'SOGGIORNO GRANDE E CUCINA APERTA' WHERE Num_Settore = 3");
    ASSERT_TRUE(Apri(2));
    EXPECT_EQ(C<QCheckBox>("ChkUsrAreaSel_0")->text(), "CUCINA");
    EXPECT_EQ(C<QCheckBox>("ChkUsrAreaSel_1")->text(), "2") << "a nameless area keeps its number";
    const QString lungo = C<QCheckBox>("ChkUsrAreaSel_2")->text();
    EXPECT_FALSE(lungo.isEmpty());
    EXPECT_TRUE(QStringLiteral("SOGGIORNO GRANDE E CUCINA APERTA").startsWith(lungo)) << lungo.toStdString();
    // The number of characters kept depends on the font of the machine, so the test asks for a
    // beginning of the name that fits in the width, qRound(1550 / 15.0) = 103 pixels, and not for
    // an exact text.
    EXPECT_LE(C<QCheckBox>("ChkUsrAreaSel_2")->fontMetrics().horizontalAdvance(lungo), qRound(1550 / 15.0));
}

// ---- Tuvio readers

TEST_F(Editor, TuvioReadersPage)
{
    Installa(QStringLiteral("Tuvio"));
    // Tipo 12 marks the rows of the readers. Stato 255 is a reader not in use, which shows its own
    // text and does not open; Stato 1 counts as in use.
    Esegui("UPDATE Chiavi SET Stato = 255 WHERE Tipo = 12 AND Indice = 2");
    Esegui("UPDATE Chiavi SET Stato = 1 WHERE Tipo = 12 AND Indice = 3");
    ASSERT_TRUE(Apri(3));
    auto* g = C<QTableWidget>("GridKeyDK");
    ASSERT_EQ(g->rowCount(), 16);
    EXPECT_EQ(Cella(g, 1, 3), T(446));
    EXPECT_EQ(Cella(g, 2, 3), T(4));
    Clic(g, 1);
    EXPECT_FALSE(C<QFrame>("PctKeyDKLirnu")->isVisibleTo(f)) << "a reader not in use is not edited";
    Clic(g, 0);
    ASSERT_TRUE(C<QFrame>("PctKeyDKLirnu")->isVisibleTo(f));
    EXPECT_EQ(C<QLabel>("LblNomeDKLirnu")->text(), T(537) + " 1");
    C<QCheckBox>("ChkStatoDK")->click();
    EXPECT_EQ(Cella(g, 0, 3), T(4));
    // Boxes 0 and 2 are sectors 1 and 3, stored as 1 + 4 = 5.
    C<QCheckBox>("ChkSetDKLirnu_0")->click();
    C<QCheckBox>("ChkSetDKLirnu_2")->click();
    EXPECT_EQ(Cella(g, 0, 2), "1-3");
    // The box takes 8 characters, so the last two digits are refused while typing.
    QTest::keyClicks(C<QLineEdit>("TxtNomeDKLirnu"), "DOOR123456");
    EXPECT_EQ(C<QLineEdit>("TxtNomeDKLirnu")->text(), "DOOR1234");
    Salva();
    // Clicking the status box stores 15. Reader 3 shows the same text with Stato 1 and keeps that
    // value, so the save does not bring every reader in use to 15.
    EXPECT_EQ(Col("SELECT Stato || '/' || Settore || '/' || Portatore FROM Chiavi WHERE Tipo = 12 AND Indice = 1"), "15/5/DOOR1234");
    EXPECT_EQ(Col("SELECT Stato FROM Chiavi WHERE Tipo = 12 AND Indice = 3"), "1") << "kept until its box is clicked";
}

// ---- access codes and the code-entry dialogs

struct CasoCodice {
    // One entry tried on one model by one level. `rifiuto` is the dictionary number of the refusal
    // expected, and `memorizzato` is the code found after Save, which for a refused entry is the
    // one stored before.
    const char* modello;
    int livello;
    const char* entrata;
    int rifiuto;  // 0: accepted
    const char* memorizzato;
    char prima = 0;  // the first digit the rule asks for, named by the empty box and by its refusal
};
class CodiceAccesso : public Editor, public ::testing::WithParamInterface<CasoCodice> {};

// Tuvio shows the order of the checks: "12" is refused for its length (226), "123" is long enough
// but lacks the leading 0 (816), and "0123" is accepted.
TEST_P(CodiceAccesso, RulesOfTheFamilyAndModel)
{
    const CasoCodice c = GetParam();
    Installa(QString::fromLatin1(c.modello));
    Accedi(c.livello);
    ASSERT_TRUE(Apri(1));
    // The grade of the operator decides which of the two codes is edited; level 5 works on the
    // monitoring code, the levels below it on the installer's.
    const bool inst = c.livello < 5;
    QStringList testi;
    QString suggerimento;
    const QString regola = c.prima ? Leggi_Dizionario(835).trimmed() + ' ' + QLatin1Char(c.prima) : QString();
    if (c.rifiuto) {
        // Three answers are queued in the order the dialogs appear: the entry, its refusal, and
        // the entry again, which comes back after a refusal and has to be cancelled.
        Accoda_Risposta({QStringLiteral("FrmCoUtenti"), QStringLiteral("cmdOK"), QString::fromLatin1(c.entrata), {},
                         [&](QDialog& d) { suggerimento = d.findChild<QLineEdit*>("Txtcodice")->placeholderText(); }});
        Accoda_Risposta({QStringLiteral("FrmMsgBox"), QStringLiteral("Command3"), {}, {}, [&](QDialog& d) {
                             testi << d.findChild<QLabel*>(QStringLiteral("Label2"))->text();
                             if (c.rifiuto == 816) testi << d.findChild<QLabel*>(QStringLiteral("Label3"))->text();
                         }});
        Accoda_Pulsante(QStringLiteral("FrmCoUtenti"), QStringLiteral("CmdAnnulla"));
    } else {
        Accoda_Testo(QStringLiteral("FrmCoUtenti"), QString::fromLatin1(c.entrata), QStringLiteral("cmdOK"));
    }
    (inst ? f->LblTeleGest : f->LblTeleS)->clic();
    // Shows that each queued dialog really opened. Without it a missing refusal would leave
    // `testi` empty with no hint of the cause.
    EXPECT_EQ(Risposte_InAttesa(), 0);
    if (c.rifiuto) {
        QString atteso = Leggi_Dizionario(c.rifiuto);
        // The shared text speaks of a length with the digit 6; on Tuvio that digit is replaced by
        // ">=3", since shorter codes are valid there.
        if (QString::fromLatin1(c.modello) == "Tuvio" && c.rifiuto == 226) atteso.replace(atteso.indexOf('6'), 1, ">=3");
        QStringList attesi{atteso};
        if (c.rifiuto == 816) attesi << regola;
        EXPECT_EQ(testi, attesi);
        EXPECT_EQ(suggerimento, regola) << "the empty box tells the rule";
    }
    Salva();
    // A refused entry leaves the earlier code, 123456 or 654321. On Tuvio the 0 that must be typed
    // first is not stored: 0123 becomes 123.
    EXPECT_EQ(Codice(inst ? "CodInstalla" : "TeleSorvegl"), QString::fromLatin1(c.memorizzato)) << LogErrori().toStdString();
    EXPECT_EQ(Codice(inst ? "TeleSorvegl" : "CodInstalla"), inst ? "654321" : "123456") << "the other grade's code kept";
}

// A level-5 operator enters and saves the monitoring code.
INSTANTIATE_TEST_SUITE_P(
    Casi, CodiceAccesso,
    ::testing::Values(CasoCodice{"Kest", 1, "123", 388, "123456"}, CasoCodice{"Kest", 1, "1234", 0, "1234"},
                      CasoCodice{"Dorvmini", 1, "12345", 226, "123456"}, CasoCodice{"Lirne", 1, "412345", 816, "123456", '3'},
                      CasoCodice{"Lirne", 1, "312345", 0, "312345"}, CasoCodice{"Lirni", 5, "312345", 816, "654321", '4'},
                      CasoCodice{"Lirni", 5, "412345", 0, "412345"}, CasoCodice{"Lirna", 1, "912345", 0, "912345"},
                      CasoCodice{"Tuvio", 1, "12", 226, "123456", '0'}, CasoCodice{"Tuvio", 1, "123", 816, "123456", '0'},
                      CasoCodice{"Tuvio", 1, "0123", 0, "123"}));

TEST_F(Editor, AccessCodesAreMaskedAndGatedByLevel)
{
    Installa(QStringLiteral("Kest"));
    Accedi(2);
    ASSERT_TRUE(Apri(1));
    // The mask is the same whatever it is given, so the label does not reveal even the length of
    // the code.
    EXPECT_EQ(f->LblTeleGest->text(), Maschera_CodiceAccesso(QStringLiteral("x")));
    EXPECT_FALSE(f->LblTeleGest->text().contains("123456"));
    f->LblTeleGest->clic();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(456));
    EXPECT_FALSE(Dialoghi_Mostrati().contains("FrmCoUtenti"));

    // The entry shows stars only and starts empty; a paste that is not all digits does not enter.
    Accedi(1);
    QString eco;
    Accoda_Risposta({QStringLiteral("FrmCoUtenti"), QStringLiteral("CmdAnnulla"), {}, {}, [&](QDialog& d) {
                         auto* e = d.findChild<QLineEdit*>(QStringLiteral("Txtcodice"));
                         eco = e->text() + "|" + QString::number(int(e->echoMode()));
                         e->insert(QStringLiteral("12a4"));
                         eco += "|" + e->text();
                     }});
    // The window is still the one opened at level 2. The entry opens now because the level is
    // checked at the click, not when the window is built.
    f->LblTeleGest->clic();
    // The expected text has an empty part on both sides of the echo mode: nothing was in the box
    // at the start, and "12a4" was refused as a whole instead of leaving its digits.
    EXPECT_EQ(eco, QStringLiteral("|%1|").arg(int(QLineEdit::Password)));
}

TEST_F(Editor, LevelsGateThePagesAndSave)
{
    Installa(QStringLiteral("Lirne"));
    struct Caso { int livello; bool pagina2, salva, abilKC; };
    // Save is the installer's up to level 3 and the monitoring operator's at level 5.
    for (const Caso c : {Caso{1, true, true, true}, Caso{2, true, true, false}, Caso{3, true, true, false},
                         Caso{4, true, false, false}, Caso{5, false, true, false}, Caso{6, false, false, false}}) {
        // The level is set before the window is opened again, because the tabs and buttons are
        // enabled according to it at opening.
        Accedi(c.livello);
        ASSERT_TRUE(Apri(2));
        EXPECT_EQ(f->SSTab1->isTabEnabled(1), c.pagina2) << c.livello;
        // An operator who may not see the keys lands on the first tab, although page 2 was asked
        // for.
        EXPECT_EQ(f->SSTab1->currentIndex(), c.pagina2 ? 1 : 0) << c.livello;
        EXPECT_EQ(f->CmdSalva->isEnabled(), c.salva) << c.livello;
        EXPECT_EQ(C<QGroupBox>("FraAbilKC")->isEnabled(), c.abilKC) << c.livello;
    }
}

// ---- the installation-code change through Save

TEST_F(Editor, ANewCodeWithoutThePanelWaitsForSaveAndGoesEverywhere)
{
    Installa(QStringLiteral("Dorvmaxim"), 24);
    // A second installation that must stay as it is, and that gives the operator below two
    // assignments to keep apart.
    AggiungiImpianto(7, QStringLiteral("Dorvmini"), 7);
    Esegui("INSERT INTO Chiavi (Indice, Presenza, Abilitato, \"C\\K\", Livello, Settore, Portatore) VALUES (3, 1, 1, 1, 2, 1, 'K3')");
    // The two lists run in parallel: installation 7 goes with sectors 3, and 42 with sectors 5.
    // The larger code comes last here, so that renaming 42 to 1 forces both lists to be reordered
    // together.
    AggiungiOperatore(5, QStringLiteral("Bea"), QStringLiteral("111111"), 3, true, QStringLiteral("00000007|00000042|"),
                      QStringLiteral("00000003|00000005|"));
    {
        platform::db::Database al(Percorso_Dati(kDbAllarmi));
        // The alarm of 43 belongs to another installation; the count of 1 after the change shows
        // that only the row of 42 moved.
        al.execute("INSERT INTO Allarmi (CodiceImpianto) VALUES (42), (43)");
    }
    ASSERT_TRUE(Apri(1));
    Accoda_Testo(QStringLiteral("FrmLogin"), QStringLiteral("00000001"), QStringLiteral("cmdOK"));
    f->LblCodiceImp->clic();
    EXPECT_EQ(f->LblCodiceImp->text(), "00000001");
    EXPECT_FALSE(Dialoghi_Mostrati().contains("FrmDnCodici")) << "no panel connected: nothing sent";
    // Entering the code changes the label alone. The selection and the files keep the old code
    // until Save is confirmed.
    EXPECT_EQ(Selezione().strCodiceImp, kCodice);

    No();  // the confirmation refused: nothing moves
    Salva();
    EXPECT_TRUE(QFile::exists(Percorso_Impianto(kCodice)));
    EXPECT_TRUE(RigheOperaz({"Parametro"}).isEmpty());

    // The new code survived the refusal, so it is not entered again: the next Save asks the same
    // confirmation and finds this answer waiting.
    Si();
    f->SSTab1->setCurrentIndex(1);
    Clic(C<QTableWidget>("GridKeyDorvo"), 0);
    // A key is edited in the same Save, to show that the change is written to the file under its
    // new name and not lost with the old one.
    Scrivi("TxtNomeUDorvo", "RENAMED");
    Salva();
    EXPECT_EQ(Selezione().strCodiceImp, "00000001") << LogErrori().toStdString();
    EXPECT_TRUE(QFile::exists(Percorso_Impianto("00000001")));
    EXPECT_FALSE(QFile::exists(Percorso_Impianto(kCodice)));
    EXPECT_EQ(Valore(Percorso_Impianto("00000001"), "SELECT Portatore FROM Chiavi WHERE Indice = 3").toString(), "RENAMED");
    EXPECT_EQ(Codice("CodInstalla", "00000001"), "123456");
    EXPECT_EQ(Valore(Percorso_Dati(kDbAllarmi), "SELECT COUNT(*) FROM Allarmi WHERE CodiceImpianto = 1").toInt(), 1);
    EXPECT_EQ(f->LblCodice->text(), "00000001");
    // The log row carries the new code, 1, and it is the only one: the refused Save wrote none.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione", "CodiceImpianto"}), QStringList{"74/381/1"});
    // The operator assigned to 42 is assigned to the new code, first in the order now, with its sectors.
    EXPECT_EQ(Valore(Percorso_Dati(kDbAnagraf), "SELECT ListaCentrali || ListaSettori FROM Operator WHERE ID = 5").toString(),
              "00000001|00000007|00000005|00000003|");
    // The stored form of an access code depends on the installation code it was made for. It has
    // to be encoded again when that code changes, and the copy in the selection must be replaced
    // along with it.
    EXPECT_TRUE(Decifra_CodiceAccesso(Selezione().strCodAccesso, "00000001", "CodInstalla").has_value())
        << "the selection's stored code is the one bound to the new code";
}

// A new code waiting for Save can be taken back: the installation's own code is the current one, not taken.
TEST_F(Editor, TheInstallationsOwnCodeIsTakenBackAfterANewOne)
{
    Installa(QStringLiteral("Kest"));
    ASSERT_TRUE(Apri(1));
    Accoda_Testo(QStringLiteral("FrmLogin"), QStringLiteral("00000001"), QStringLiteral("cmdOK"));
    f->LblCodiceImp->clic();
    ASSERT_EQ(f->LblCodiceImp->text(), "00000001");
    Accoda_Testo(QStringLiteral("FrmLogin"), kCodice, QStringLiteral("cmdOK"));
    f->LblCodiceImp->clic();
    EXPECT_EQ(f->LblCodiceImp->text(), kCodice);
    // The file of this installation exists under this code, so a plain check for a code in use
    // would refuse it with this message.
    EXPECT_NE(f->PMessaggi->text(), Leggi_Dizionario(227));
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty()) << Dialoghi_SenzaRisposta().join(',').toStdString();
    Salva();  // no code change: no confirmation asked, the files keep their names
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430)) << LogErrori().toStdString();
    EXPECT_TRUE(QFile::exists(Percorso_Impianto(kCodice)));
}

// The codes are committed before the keys: a keys failure after them says what was stored.
TEST_F(Editor, AKeysFailureAfterTheCodesSaysTheCodesWereSaved)
{
    Installa(QStringLiteral("Dorvmaxim"), 24);
    // Gives the keys part of the save a row to update, so that the trigger below has something to
    // stop.
    Esegui("INSERT INTO Chiavi (Indice, Presenza, Abilitato, \"C\\K\", Livello, Settore, Portatore) VALUES (3, 1, 1, 1, 2, 1, 'K3')");
    ASSERT_TRUE(Apri(1));
    Accoda_Testo(QStringLiteral("FrmCoUtenti"), QStringLiteral("112233"), QStringLiteral("cmdOK"));
    f->LblTeleGest->clic();
    // Created after the window has loaded its data: reading works, and only the later write of the
    // keys fails.
    Esegui("CREATE TRIGGER bloccato BEFORE UPDATE ON Chiavi BEGIN SELECT RAISE(ABORT, 'locked'); END");  // keys refused
    Salva();
    EXPECT_EQ(Codice("CodInstalla"), "112233");
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(testiAttivatori::kSoloCodici));
    EXPECT_TRUE(LogErrori().contains("FrmAttivatori.CmdSalva_Click"));
    // The operation is still logged, since the access codes were changed even though the keys were
    // not.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione", "CodiceImpianto"}), QStringList{"74/381/42"});
}

// ---- printouts

TEST_F(Editor, PrintAllGivesCodesThenKeysAndLowersTheBusyFlag)
{
    Installa(QStringLiteral("Lirna"));
    Esegui("UPDATE Chiavi SET Settore = 1, Portatore = 'HOLDER2' WHERE Indice = 2");
    ASSERT_TRUE(Apri(1));
    const QString testo = Testo_StampaPdf(QStringLiteral("codici.pdf"), [&] { f->MnuStampaPG->trigger(); });
    const auto pos = [&](const QString& t) { return testo.indexOf(t); };
    // Checked first and fatal: indexOf gives -1 for a missing text, and -1 would satisfy the order
    // check on the headings below.
    ASSERT_GE(pos(T(383)), 0) << testo.toStdString();
    EXPECT_GE(pos("00000042"), 0);
    EXPECT_EQ(pos("123456"), -1) << "never in the clear";
    EXPECT_LT(pos(T(383)), pos(T(548)));
    EXPECT_GE(pos("HOLDER2"), 0) << "Lirna's keys 2 to 4 are printed too";
    EXPECT_GE(pos(T(25) + " " + T(537)), 0);
    EXPECT_FALSE(Sessione().booOccupato);

    // An empty choice stands for a print dialog closed without a printer. The busy flag has to be
    // lowered on this way out too, not just after a finished print.
    platform::printer::setChoiceForTests([] { return std::optional<platform::printer::PrintTarget>(); });
    f->MnuStampaP->trigger();
    EXPECT_FALSE(Sessione().booOccupato) << "a cancelled print dialog";
}

TEST_F(Editor, PrintPageGivesTheSectionOfThePageShown)
{
    Installa(QStringLiteral("Tuvio"));
    Esegui("UPDATE Chiavi SET Portatore = 'KEYONE' WHERE Tipo = 5 AND Indice = 1");
    // Stato 255 makes the printout carry the text for a reader not in use, looked for below.
    Esegui("UPDATE Chiavi SET Portatore = 'READERONE', Stato = 255 WHERE Tipo = 12 AND Indice = 1");
    ASSERT_TRUE(Apri(3));
    const QString testo = Testo_StampaPdf(QStringLiteral("lettori.pdf"), [&] { f->MnuStampaP->trigger(); });
    EXPECT_LT(testo.indexOf("KEYONE"), testo.indexOf("READERONE")) << testo.toStdString();
    // Needed beside the order check, which a missing KEYONE at -1 would pass.
    EXPECT_GE(testo.indexOf("KEYONE"), 0);
    EXPECT_GE(testo.indexOf(T(446)), 0);
    EXPECT_EQ(testo.indexOf(T(383)), -1) << "no codes section on the readers page";
}

TEST_F(Editor, PageItemsOfTheMenuSwitchTabs)
{
    Installa(QStringLiteral("Tuvio"));
    ASSERT_TRUE(Apri(1));
    QAction* tre = Voce(f, QStringLiteral("MnuProgAttivatori_3"));
    ASSERT_TRUE(tre);
    // Keys and readers are told apart, in the tabs and in the menu that names them.
    const QStringList tab{f->SSTab1->tabText(0), f->SSTab1->tabText(1), f->SSTab1->tabText(2)};
    // A set drops duplicates, so the size is 3 only when the three captions differ.
    EXPECT_EQ(QSet<QString>(tab.begin(), tab.end()).size(), 3) << tab.join('|').toStdString();
    // The menu items are numbered from 1 and the tabs from 0, so item i + 1 belongs to tab i.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Voce(f, QStringLiteral("MnuProgAttivatori_%1").arg(i + 1))->text(), tab[i]) << i;
    tre->trigger();
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_TRUE(tre->isChecked());
    // The check mark moves with the page: the item of the page left behind must lose it.
    EXPECT_FALSE(Voce(f, QStringLiteral("MnuProgAttivatori_1"))->isChecked());
}

}  // namespace
