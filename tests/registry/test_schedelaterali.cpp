// The side records of an installation (service agenda, sold articles, contact sheet), driven through their
// controls: rows found again by their key where they tie in date or name, the technician kept by operator
// number, the levels, the printouts and the frame's menus.

#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/FrmAnImpianto.h"
#include "registry/FrmInstColl.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Elenco.h"
#include "shell/FrmMsgBox.h"
#include "registry/MenuImpianto.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "support/Elenchi.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using platform::db::Database;
using testsupport::Clicca;
using testsupport::Colonna;
using testsupport::Riga;

namespace {

// The zero-padded, eight-digit form of installation 42. The selection, the window's code label and
// the path of the installation's database use it, while the registry rows and the log hold the
// plain number 42.
const QString kCodiceSchede = QStringLiteral("00000042");
// Shown in place of a technician for a visit stored with operator -1. It differs from the empty
// text, which stands for an operator number that no longer exists.
const QString kSegnaposto(25, QLatin1Char('?'));

// Every test starts with installation 42 of customer 7 selected and three operators on file. The
// static helpers write and read the databases directly, and the others work on the window in `f`,
// so a test can compare what a control shows with what was stored.
class SchedeLaterali : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        Imposta_SoloRisposte(true);
        AggiungiCliente(7, QStringLiteral("Rossi"));
        AggiungiImpianto(42, QStringLiteral("Dorvmaxim"), 7,
                         {{"DataInst", QDate(2019, 4, 2)}, {"IndirizzoImp", QStringLiteral("Via Verdi 3")}});
        CreaDatabase(42, QStringLiteral("Dorvmaxim"));
        ASSERT_TRUE(Seleziona_Impianto(kCodiceSchede, QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi"), QStringLiteral("7")));
        AggiungiOperatore(5, QStringLiteral("Bruno"));
        AggiungiOperatore(6, QStringLiteral("Bruno"));  // two operators of one name
        AggiungiOperatore(8, QStringLiteral("O'Hara"));
    }
    void TearDown() override
    {
        // A dialog that no queued answer met leaves its name in this list and fails the test. A
        // test that expects such a dialog has to take the name out itself before it ends. The list
        // is emptied here so that one failure does not carry over into the next test.
        EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty()) << Dialoghi_SenzaRisposta().join(',').toStdString();
        Dialoghi_SenzaRisposta().clear();
        AmbienteRegistro::TearDown();
    }

    // Visits lie in the registry, shared by all installations and told apart by CodiceImp.
    // Articles and contacts lie in the installation's own file, so their queries need no code.
    static QString Anagraf() { return Percorso_Dati(kDbAnagraf); }
    static QString Impianto() { return Percorso_Impianto(kCodiceSchede); }
    // The connection object lives for this one statement, so the test holds none of its own while
    // the window works on the same file.
    static void Esegui(const QString& db, const QString& sql, const QVariantList& p)
    {
        Database d(db);
        d.execute(sql, p);
    }
    // An empty date is stored as NULL, any other gets a midnight time: "2024-03-01" becomes
    // "2024-03-01 00:00:00". `tecnico` is -1 for a planned visit. The price is fixed at 10, which
    // is the last part of the strings Visite() returns.
    static void Visita(const QString& data, int tecnico, const QString& anomalia, qlonglong codice = 42)
    {
        Esegui(Anagraf(), "INSERT INTO Interventi (CodiceImp, DataIntervento, ID_Operatore, Anomalia, Ricambio, Prezzo) "
                          "VALUES (?, ?, ?, ?, 'R', '10')",
               {codice, data.isEmpty() ? QVariant() : QVariant(data + " 00:00:00"), tecnico, anomalia});
    }
    // Quantity 1 and price 5 are fixed, and the expected rows and the printed column line count on
    // them.
    static void Articolo(const QString& data, const QString& articolo)
    {
        Esegui(Impianto(), "INSERT INTO Descriz (DataVendita, Articolo, Quantita, Prezzo) VALUES (?, ?, '1', '5')",
               {data.isEmpty() ? QVariant() : QVariant(data + " 00:00:00"), articolo});
    }
    // The telephone is the same for every contact, so rows of one name differ only in note or
    // address.
    static void Contatto(const QString& nome, const QString& note, const QString& indirizzo = {})
    {
        Esegui(Impianto(), "INSERT INTO Annotaz (Nome, Indirizzo, Telefono, Note) VALUES (?, ?, '0432', ?)",
               {nome, indirizzo, note});
    }

    // The window under test, not owned here. The helpers below go through it unchecked, so
    // Apri_Scheda comes first, and after a menu entry has opened another window it must be set
    // again before they are used.
    QWidget* f = nullptr;
    // Stores the window instead of returning it, because an ASSERT macro can only stand in a
    // function that returns void.
    void Apri_Scheda(const char* nome) { f = Apri(QLatin1String(nome)); ASSERT_TRUE(f); }
    QPushButton* B(const char* nome) const { return f->findChild<QPushButton*>(QLatin1String(nome)); }
    QLineEdit* E(const char* nome) const { return f->findChild<QLineEdit*>(QLatin1String(nome)); }
    QLabel* L(const char* nome) const { return f->findChild<QLabel*>(QLatin1String(nome)); }
    VistaElenco* Grid() const { return f->findChild<VistaElenco*>(QStringLiteral("Grid1")); }
    void Clic(const char* nome) { QTest::mouseClick(B(nome), Qt::LeftButton); }
    // Works by key events rather than setText, so that whatever the box does while being typed in
    // takes place, such as the date box replacing separators. An empty `testo` just clears the
    // box.
    void Scrivi(const char* campo, const QString& testo)
    {
        E(campo)->selectAll();
        QTest::keyClick(E(campo), Qt::Key_Delete);
        QTest::keyClicks(E(campo), testo);
    }
    // Picks the operator `id` in the technician picker (none for an empty id), then clicks `pulsante`.
    static void Scegli_Tecnico(const QString& id, const char* pulsante = "CmdConferma")
    {
        // The answer is only queued here: a test calls this before the click on the technician
        // label that brings up the picker.
        Accoda_Risposta({"FrmInstColl", pulsante, {}, {}, [id](QDialog& dlg) {
            auto& p = static_cast<FrmInstColl&>(dlg);
            // Rows are matched by the number kept in the item's data. The shown name would not do,
            // since operators 5 and 6 are both "Bruno".
            for (int r = 0; r < p.LstInstColl->count(); ++r)
                if (p.LstInstColl->item(r)->data(Qt::UserRole).toString() == id) {
                    p.LstInstColl->setCurrentRow(r);
                    // setCurrentRow does not emit itemClicked, which Qt sends only for a real
                    // click, so it is emitted by hand.
                    emit p.LstInstColl->itemClicked(p.LstInstColl->item(r));
                }
        }});
    }
    // One string for each visit of installation 42, as "2024-03-01/5/First/10": date without time,
    // operator, anomaly, price. The order is that of IdRiga, the order of storing, so an index
    // here need not be the row's index in the grid, which sorts by date.
    QStringList Visite() const
    {
        QStringList out;
        Database d(Anagraf(), platform::db::OpenMode::ReadOnly);
        auto rs = d.openRecordset("SELECT DataIntervento, ID_Operatore, Anomalia, Prezzo FROM Interventi "
                                  "WHERE CodiceImp = 42 ORDER BY IdRiga");
        for (; !rs.eof(); rs.moveNext())
            out << QStringList{rs.text("DataIntervento").left(10), rs.text("ID_Operatore"), rs.text("Anomalia"),
                               rs.text("Prezzo")}.join('/');
        return out;
    }
    // The parts follow the columns of the SELECT. A column whose name begins with "Data" is cut to
    // its ten date characters, and a NULL comes out empty, so an undated article reads "/Cable/1".
    static QStringList Righe_Db(const QString& sql)
    {
        QStringList out;
        Database d(Impianto(), platform::db::OpenMode::ReadOnly);
        auto rs = d.openRecordset(sql);
        const QStringList campi = rs.fieldNames();
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (const QString& c : campi) r << rs.text(c).left(c.startsWith("Data") ? 10 : 200);
            out << r.join('/');
        }
        return out;
    }
};

// ---- service agenda

TEST_F(SchedeLaterali, AgendaShowsTheVisitsOfItsInstallationInDateOrderWithTheirTechnician)
{
    // Stored out of date order, so the sorted column below cannot come from the order of storing.
    // The fourth visit belongs to installation 43 and must not appear.
    Visita("2024-05-02", 5, "Second");
    Visita("2024-01-10", -1, "Planned");
    Visita("2024-03-01", 99, "Operator gone");
    Visita("2024-02-01", 5, "Other installation", 43);
    Apri_Scheda("FrmAgenda");
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(39).toUpper());
    EXPECT_EQ(L("LblCodice")->text(), kCodiceSchede);
    EXPECT_EQ(L("LblCentrale")->text(), "Dorvmaxim");
    EXPECT_EQ(L("LblNome")->text(), "Rossi");
    EXPECT_EQ(L("LblData")->text(), "02-04-2019");
    EXPECT_EQ(Colonna(Grid(), 0), QStringList({"10-01-2024", "01-03-2024", "02-05-2024"}));
    // The three cases of the technician column: -1 gives the placeholder, 99 matches no operator
    // and stays empty, 5 gives the name.
    EXPECT_EQ(Colonna(Grid(), 1), QStringList({kSegnaposto, "", "Bruno"}));
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(139));
    EXPECT_TRUE(B("CmdNuovo")->isEnabled());
    EXPECT_FALSE(B("CmdSalva")->isEnabled());
    EXPECT_FALSE(B("CmdCancella")->isEnabled());
    EXPECT_FALSE(f->findChild<QWidget*>("Panel3D")->isEnabled());
}

// The three visits share date, technician and price, so a save or deletion that looked its row up
// by those values could hit the wrong one. Storage is read after each step to see that only the
// chosen row changed.
TEST_F(SchedeLaterali, AgendaEditsAndDeletesTheChosenOfTwoVisitsOnOneDay)
{
    Visita("2024-03-01", 5, "First");
    Visita("2024-03-01", 5, "Second");
    Visita("2024-03-01", 5, "Third");
    Apri_Scheda("FrmAgenda");
    ASSERT_EQ(Colonna(Grid(), 2), QStringList({"First", "Second", "Third"}));

    Clicca(Grid(), 1, 2);
    EXPECT_EQ(E("TxtAnomalia")->text(), "Second");
    EXPECT_TRUE(B("CmdCancella")->isEnabled());
    Scrivi("TxtAnomalia", "Second fixed");
    Clic("CmdSalva");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    EXPECT_EQ(Visite(), QStringList({"2024-03-01/5/First/10", "2024-03-01/5/Second fixed/10", "2024-03-01/5/Third/10"}));

    Clicca(Grid(), 2, 0);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Clic("CmdCancella");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(429));
    EXPECT_EQ(Visite(), QStringList({"2024-03-01/5/First/10", "2024-03-01/5/Second fixed/10"}));
    EXPECT_EQ(Colonna(Grid(), 2), QStringList({"First", "Second fixed"}));
    // An entry ends in the customer and the installation, 7 and 42. The second number, 39, is the
    // dictionary entry of the window's title. Saving wrote the 74 and deleting the 72.
    EXPECT_EQ(RigheLog(), QStringList({"74/39/7/42", "72/39/7/42"}));
}

TEST_F(SchedeLaterali, AgendaNewStoresAPlannedVisitTodayAndARowChosenAfterNewIsEdited)
{
    Visita("2024-03-01", 5, "Old");
    Apri_Scheda("FrmAgenda");
    Clic("CmdNuovo");
    EXPECT_EQ(L("LblNomeTec")->text(), kSegnaposto);
    EXPECT_EQ(E("TxtData")->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_FALSE(B("CmdNuovo")->isEnabled());
    QTest::keyClicks(E("TxtAnomalia"), "Check the siren");
    Clic("CmdSalva");
    // The new visit is second in order of storing. No technician was picked, which gives -1, and
    // the price was left blank, which leaves the string ending in a slash.
    EXPECT_EQ(Visite().value(1), QDate::currentDate().toString("yyyy-MM-dd") + "/-1/Check the siren/");

    // New, then a row: Save writes over that row, it adds nothing.
    Clic("CmdNuovo");
    Clicca(Grid(), 0, 0);
    EXPECT_EQ(E("TxtAnomalia")->text(), "Old");
    Scrivi("TxtAnomalia", "Old, done");
    Clic("CmdSalva");
    // Still two visits: the row clicked after New took the place of the new record, so the save
    // was an update.
    EXPECT_EQ(Visite().size(), 2);
    EXPECT_EQ(Visite().value(0), "2024-03-01/5/Old, done/10");
}

TEST_F(SchedeLaterali, AgendaKeepsTheTechnicianByOperatorNumber)
{
    Visita("2024-03-01", -1, "Planned");
    Visita("2024-03-02", 99, "Operator gone");
    Apri_Scheda("FrmAgenda");

    // A planned visit corrected without touching the technician stays planned.
    Clicca(Grid(), 0, 0);
    Scrivi("TxtPrezzo", "20");
    Clic("CmdSalva");
    // Storing the placeholder's text, or looking it up as a name, would have lost the -1.
    EXPECT_EQ(Visite().value(0), "2024-03-01/-1/Planned/20");

    // The second of two operators named alike is the one stored; leaving the picker keeps the pick.
    Clicca(Grid(), 0, 0);
    Scegli_Tecnico("6");
    QTest::mouseClick(L("LblNomeTec"), Qt::LeftButton);
    EXPECT_EQ(L("LblNomeTec")->text(), "Bruno");
    // O'Hara's row is clicked in the picker, but it is left through CmdEsci. The label would read
    // "O'Hara" if the click alone counted.
    Scegli_Tecnico("8", "CmdEsci");
    QTest::mouseClick(L("LblNomeTec"), Qt::LeftButton);
    EXPECT_EQ(L("LblNomeTec")->text(), "Bruno");
    Clic("CmdSalva");
    // Only the stored 6 shows which Bruno was taken, since label and grid read the same for 5 and
    // 6.
    EXPECT_EQ(Visite().value(0), "2024-03-01/6/Planned/20");
    EXPECT_EQ(Colonna(Grid(), 1).value(0), "Bruno");

    // A name with an apostrophe is an operator like any other.
    Clicca(Grid(), 0, 0);
    Scegli_Tecnico("8");
    QTest::mouseClick(L("LblNomeTec"), Qt::LeftButton);
    Clic("CmdSalva");
    EXPECT_EQ(Visite().value(0), "2024-03-01/8/Planned/20");

    // No operator: confirmed without a pick, or the visit's operator deleted. Nothing is stored.
    const QStringList prima = Visite();
    Clicca(Grid(), 0, 0);
    Scegli_Tecnico({});
    QTest::mouseClick(L("LblNomeTec"), Qt::LeftButton);
    EXPECT_EQ(L("LblNomeTec")->text(), "");
    Clic("CmdSalva");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(23)) << "no technician chosen";
    // After a refused save the window has to be usable again: Save still enabled, the window
    // enabled and the busy flag down, so that the operator can correct the entry and retry.
    EXPECT_TRUE(B("CmdSalva")->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
    Clicca(Grid(), 1, 0);
    EXPECT_EQ(L("LblNomeTec")->text(), "");
    Clic("CmdSalva");
    // The label is empty in both cases, yet the messages differ: 23 when no technician was chosen,
    // 871 when the visit still carries a number, here 99, that has no operator.
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(871)) << "the visit's technician was deleted";
    EXPECT_EQ(Visite(), prima);
    EXPECT_TRUE(LogErrori().contains("FrmAgenda.CmdSalva_Click"));
}

TEST_F(SchedeLaterali, AgendaDateBoxTurnsSeparatorsIntoDashesAndSaveChecksTheDate)
{
    Apri_Scheda("FrmAgenda");
    Clic("CmdNuovo");
    // Slash, dot and the letter x each become a dash while the blank is kept, which gives
    // "5-3-2007 -". The two Backspaces below take off the blank and the last dash. What remains is
    // read as day, month, year and stored as 2007-03-05.
    Scrivi("TxtData", "5/3.2007 x");
    EXPECT_EQ(E("TxtData")->text(), "5-3-2007 -");
    QTest::keyClick(E("TxtData"), Qt::Key_Backspace);
    QTest::keyClick(E("TxtData"), Qt::Key_Backspace);
    Clic("CmdSalva");
    EXPECT_EQ(Visite(), QStringList({"2007-03-05/-1//"}));
    EXPECT_EQ(Colonna(Grid(), 0), QStringList({"05-03-2007"}));

    Clic("CmdNuovo");
    // An empty date counts as a missing field and gives message 23. A lone dash is filled in but
    // is no date and gives 160. Neither adds a row, so the count stays at one.
    Scrivi("TxtData", "");
    Clic("CmdSalva");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(23));
    Scrivi("TxtData", "-");
    Clic("CmdSalva");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(160));
    EXPECT_EQ(Visite().size(), 1);
}

TEST_F(SchedeLaterali, AVisitWithoutDateOrAnEmptyListCannotBeChosen)
{
    Apri_Scheda("FrmAgenda");
    EXPECT_EQ(Grid()->Modello()->rowCount(), 1) << "one empty row";
    testsupport::Clicca_Vuoto(Grid());
    EXPECT_FALSE(B("CmdSalva")->isEnabled());
    // Written straight to the database while the window is open. CmdAnnulla below makes the window
    // read its list again, and only then does the row appear.
    Visita("", 5, "No date");
    Clic("CmdAnnulla");
    ASSERT_EQ(Colonna(Grid(), 2), QStringList({"No date"}));
    Clicca(Grid(), 0, 2);
    // The second way of choosing a row must be refused just as the click is.
    testsupport::Invio(Grid(), 0, 1);
    EXPECT_FALSE(B("CmdSalva")->isEnabled());
}

// ---- the three windows alike: levels, declined deletion, exit

struct Finestre {
    const char* nome;
    const char* campo;       // the field a save needs
    // Typed in after the refused save, so that leaving the window finds an unsaved change and asks
    // about it.
    const char* valore;
};
// The key field of each window, without which Save is refused: the date of a visit, the article of
// a sale, the name of a contact.
const Finestre kFinestreSchede[] = {{"FrmAgenda", "TxtData", "01-01-2024"},
                              {"FrmDescrImp", "TxtArticolo", "Sensor"},
                              {"FrmSchedaA", "TxtNome", "Verdi"}};

TEST_F(SchedeLaterali, LevelsGateNewChoiceAndDeleteOnEveryWindow)
{
    // One row for each window's list, since a list without rows offers nothing to choose and would
    // hide the effect of the level.
    Visita("2024-03-01", 5, "A");
    Articolo("2024-03-01", "A");
    Contatto("A", "");
    for (const Finestre& w : kFinestreSchede) {
        SCOPED_TRACE(w.nome);
        // Level 3 may choose and save a row but not delete it. Level 4 may do neither, nor start a
        // new one. The window is opened again after each change of level, so that it is set up
        // under the new one.
        Accedi(3);
        Apri_Scheda(w.nome);
        Clicca(Grid(), 0, 1);
        EXPECT_TRUE(B("CmdSalva")->isEnabled());
        EXPECT_FALSE(B("CmdCancella")->isEnabled());
        Accedi(4);
        Apri_Scheda(w.nome);
        EXPECT_FALSE(B("CmdNuovo")->isEnabled());
        Clicca(Grid(), 0, 1);
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(456));
        EXPECT_FALSE(B("CmdSalva")->isEnabled());
        EXPECT_FALSE(f->findChild<QWidget*>("Panel3D")->isEnabled());
    }
}

TEST_F(SchedeLaterali, AnEmptyListShowsOneEmptyRowThatCannotBeChosen)
{
    for (const Finestre& w : kFinestreSchede) {
        SCOPED_TRACE(w.nome);
        Apri_Scheda(w.nome);
        // A list with one record also has one row, so the count alone proves nothing. The empty
        // cells and the buttons that stay disabled after the click do.
        ASSERT_EQ(Grid()->Modello()->rowCount(), 1);
        for (int c = 0; c < Grid()->Modello()->columnCount(); ++c) EXPECT_EQ(Grid()->Modello()->Testo(0, c), "");
        Clicca(Grid(), 0, 1);
        EXPECT_FALSE(B("CmdSalva")->isEnabled());
        EXPECT_FALSE(B("CmdCancella")->isEnabled());
    }
}

// A row gone since the list was read (deleted elsewhere) cannot be deleted: the operator is told, nothing logged.
TEST_F(SchedeLaterali, ADeletionThatFailsSaysSo)
{
    Visita("2024-03-01", 5, "A");
    Articolo("2024-03-01", "A");
    Contatto("A", "");
    const struct { const char* nome; QString db; const char* tabella; } casi[] = {
        {"FrmAgenda", Anagraf(), "Interventi"}, {"FrmDescrImp", Impianto(), "Descriz"}, {"FrmSchedaA", Impianto(), "Annotaz"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Apri_Scheda(c.nome);
        Clicca(Grid(), 0, 1);
        // The row goes after it was clicked, so the window still holds its key and offers Delete.
        // The deletion is confirmed and then finds no row to remove.
        Esegui(c.db, QStringLiteral("DELETE FROM %1").arg(c.tabella), {});
        Accoda_Pulsante("FrmMsgBox", "Command1");
        Clic("CmdCancella");
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(861));
        EXPECT_TRUE(f->isEnabled());
        EXPECT_FALSE(Sessione().booOccupato);
    }
    // Checked after all three windows: a deletion that removed nothing must not be logged as done.
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(SchedeLaterali, ADeclinedDeletionKeepsTheRowAndAnEmptyKeyFieldRefusesSave)
{
    Visita("2024-03-01", 5, "A");
    Articolo("2024-03-01", "A");
    Contatto("A", "");
    for (const Finestre& w : kFinestreSchede) {
        SCOPED_TRACE(w.nome);
        Apri_Scheda(w.nome);
        Clicca(Grid(), 0, 1);
        QStringList testi;
        // The lambda reads the labels while the question is on the screen, and Command2 then
        // declines it. `testi` is captured by reference, so it must outlive the click on
        // CmdCancella.
        Accoda_Risposta({"FrmMsgBox", "Command2", {}, {}, [&testi](QDialog& d) {
            for (QLabel* l : d.findChildren<QLabel*>()) testi << l->text();
        }});
        Clic("CmdCancella");
        EXPECT_TRUE(testi.contains(Leggi_Dizionario(131)));
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(455));
        EXPECT_EQ(Grid()->Modello()->rowCount(), 1);
        EXPECT_FALSE(B("CmdSalva")->isEnabled());

        Clic("CmdNuovo");
        Scrivi(w.campo, "");
        Clic("CmdSalva");
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(23));
        EXPECT_TRUE(B("CmdSalva")->isEnabled());
        Scrivi(w.campo, w.valore);
        Accoda_Pulsante("FrmMsgBox", "Command1");  // leave without saving
        Clic("CmdEsci");
        // Reaching the installation's card shows that the question was answered and the typed
        // value dropped. The counts after the loop confirm that nothing was stored.
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
    }
    // Counted in the tables, because the grid shows one row both for a single record and for none.
    EXPECT_EQ(Visite().size(), 1);
    EXPECT_EQ(Righe_Db("SELECT Articolo FROM Descriz").size(), 1);
    EXPECT_EQ(Righe_Db("SELECT Nome FROM Annotaz").size(), 1);
    EXPECT_TRUE(RigheLog().isEmpty());
}

// ---- sold articles

TEST_F(SchedeLaterali, ArticlesListUndatedFirstAndEditAndDeleteTheChosenOfTwoOnOneDate)
{
    Articolo("2024-05-01", "Keypad");
    Articolo("2024-02-01", "Siren");
    Articolo("2024-02-01", "Siren");
    Articolo("", "Cable");
    Apri_Scheda("FrmDescrImp");
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(78).toUpper());
    EXPECT_EQ(Colonna(Grid(), 0), QStringList({"", "01-02-2024", "01-02-2024", "01-05-2024"}));
    EXPECT_EQ(Colonna(Grid(), 1), QStringList({"Cable", "Siren", "Siren", "Keypad"}));

    // Row 2 of the grid is the second Siren and the third row stored: the undated Cable comes
    // first although it was stored last.
    Clicca(Grid(), 2, 0);
    EXPECT_EQ(E("TxtArticolo")->text(), "Siren");
    // Seven digits are typed and the box keeps the first six.
    Scrivi("TxtQuantita", "1234567");
    EXPECT_EQ(E("TxtQuantita")->text(), "123456");
    Scrivi("TxtData", "5/3/2007");
    Clic("CmdSalva");
    // Read in order of storing, so the changed Siren still standing third shows that its row was
    // updated in place and that the other Siren kept its date and quantity.
    EXPECT_EQ(Righe_Db("SELECT DataVendita, Articolo, Quantita FROM Descriz ORDER BY IdRiga"),
              QStringList({"2024-05-01/Keypad/1", "2024-02-01/Siren/1", "2007-03-05/Siren/123456", "/Cable/1"}));
    EXPECT_EQ(Colonna(Grid(), 0).value(1), "05-03-2007");  // moved to its place in date order

    // The edit has reordered the grid to Cable, Siren of 2007, Siren of 2024, Keypad, so the same
    // index 2 now means the other Siren.
    Clicca(Grid(), 2, 1);  // the Siren still of 2024
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Clic("CmdCancella");
    EXPECT_EQ(Righe_Db("SELECT Articolo, Quantita FROM Descriz ORDER BY IdRiga"),
              QStringList({"Keypad/1", "Siren/123456", "Cable/1"}));

    // A row without article cannot be chosen; a date that is no date fails the save, storing nothing.
    Clic("CmdNuovo");
    QTest::keyClicks(E("TxtArticolo"), "Detector");
    // Well formed, but February has no 31st day: the check is on the calendar, not only on the
    // pattern.
    Scrivi("TxtData", "31-02-2024");
    Clic("CmdSalva");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(160));
    // Four articles less the one deleted. The refused Detector adds no row here and no entry to
    // the log checked below.
    EXPECT_EQ(Righe_Db("SELECT Articolo FROM Descriz").size(), 3);
    EXPECT_EQ(RigheLog(), QStringList({"74/78/7/42", "72/78/7/42"}));
}

// ---- contact sheet

TEST_F(SchedeLaterali, ContactsInNameOrderEditAndDeleteTheChosenOfTwoOfOneName)
{
    // The two Bianchi differ only in their note, which is how the test tells which one was hit.
    // Zanetti is stored first but listed last, so grid and storage order differ.
    Contatto("Zanetti", "z");
    Contatto("Bianchi", "first");
    Contatto("Bianchi", "second");
    Apri_Scheda("FrmSchedaA");
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(31).toUpper());
    EXPECT_EQ(Colonna(Grid(), 0), QStringList({"Bianchi", "Bianchi", "Zanetti"}));
    EXPECT_EQ(Colonna(Grid(), 3), QStringList({"first", "second", "z"}));

    Clicca(Grid(), 1, 0);
    EXPECT_EQ(E("TxtNote")->text(), "second");
    Scrivi("TxtNote", "second, edited");
    Clic("CmdSalva");
    EXPECT_EQ(Righe_Db("SELECT Nome, Note FROM Annotaz ORDER BY IdRiga"),
              QStringList({"Zanetti/z", "Bianchi/first", "Bianchi/second, edited"}));

    // After the edit the second Bianchi is still in row 1, as the name that orders the list did
    // not change. The click on another column chooses the same row.
    Clicca(Grid(), 1, 2);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Clic("CmdCancella");
    EXPECT_EQ(Righe_Db("SELECT Nome, Note FROM Annotaz ORDER BY IdRiga"), QStringList({"Zanetti/z", "Bianchi/first"}));

    // A name of blanks is a name; the boxes take no more than their columns hold.
    Clic("CmdNuovo");
    QTest::keyClicks(E("TxtNome"), QString(22, 'n'));
    EXPECT_EQ(E("TxtNome")->text().size(), 20);
    QTest::keyClicks(E("TxtTelefono"), QString(16, '1'));
    EXPECT_EQ(E("TxtTelefono")->text().size(), 15);
    // The two blanks are stored as they are, untrimmed. Only a box with nothing in it counts as
    // missing and refuses the save.
    Scrivi("TxtNome", "  ");
    Clic("CmdSalva");
    EXPECT_EQ(Righe_Db("SELECT Nome FROM Annotaz ORDER BY IdRiga").value(2), "  ");
    EXPECT_EQ(RigheLog(), QStringList({"74/31/7/42", "72/31/7/42", "74/31/7/42"}));
}

// ---- printouts

TEST_F(SchedeLaterali, TheVisitListRunsOnPastThePageUnderOneHeader)
{
    // i % 28 + 1 keeps the day between 01 and 28, so visits 28 and 29 fall on the 1st and 2nd
    // again. Odd visits have technician 5 and even ones are planned, so that the placeholder is
    // printed too.
    for (int i = 0; i < 30; ++i) Visita(QString("2024-01-%1").arg(i % 28 + 1, 2, 10, QChar('0')), i % 2 ? 5 : -1, QString("Visit %1").arg(i));
    Apri_Scheda("FrmAgenda");
    const QString testo = Testo_StampaPdf("agenda.pdf", [&] { f->findChild<QAction*>("MnuStampaE")->trigger(); });
    // A form feed ends a page, and the last page may or may not have one: "a\fb" and "a\fb\f" both
    // count as two pages.
    const int pagine = int(testo.count('\f')) + (testo.endsWith('\f') ? 0 : 1);
    EXPECT_GE(pagine, 2);
    EXPECT_EQ(int(testo.count("Rossi")), 1) << "the header tops the first page only";
    EXPECT_EQ(int(testo.count("Via Verdi 3")), 1);
    EXPECT_EQ(int(testo.count(Leggi_Dizionario(39).toUpper())), 1);
    // The line end after the number keeps "Visit 1" from being found inside "Visit 10".
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(testo.contains(QString("Visit %1\n").arg(i))) << i;
    EXPECT_TRUE(testo.contains(kSegnaposto));
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(SchedeLaterali, PrintoutsOfOneRowNeedTheKeyFieldAndContactsFollowTheLongTextRule)
{
    // The note is 80 characters without a blank. It has to break after the 50th, so the run of a's
    // ends its line and the b's follow on the next. The address carries blanks at both ends, which
    // must not reach the paper.
    Contatto("Verdi", QString(50, 'a') + QString(30, 'b'), "  Short address  ");
    Apri_Scheda("FrmSchedaA");
    bool chiesto = false;
    // Stands in for the printer dialog: it notes that it was asked and returns no printer, as a
    // cancelled dialog would.
    platform::printer::setChoiceForTests([&chiesto] {
        chiesto = true;
        return std::optional<platform::printer::PrintTarget>();
    });
    f->findChild<QAction*>("MnuStampaP")->trigger();
    // With no contact chosen the name is empty, and the refusal has to come before the printer is
    // asked for.
    EXPECT_FALSE(chiesto);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(521));

    const QString testo = Testo_StampaPdf("contatti.pdf", [&] { f->findChild<QAction*>("MnuStampaE")->trigger(); });
    EXPECT_TRUE(testo.contains(QString(50, 'a') + "\n")) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QString(30, 'b')));
    // Either one or two blanks after the colon pass, since the spacing in text taken from a PDF
    // may vary. The line must end right after the address.
    EXPECT_TRUE(testo.contains(": Short address\n") || testo.contains(":  Short address\n")) << testo.toStdString();

    // A cancelled dialog prints nothing and leaves nothing behind.
    platform::printer::setChoiceForTests([] { return std::optional<platform::printer::PrintTarget>(); });
    Clicca(Grid(), 0, 0);
    f->findChild<QAction*>("MnuStampaP")->trigger();
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_FALSE(LogErrori().contains("MnuStampaP"));
}

TEST_F(SchedeLaterali, TheArticleListPrintsItsColumnLineUnderTheHeading)
{
    Articolo("2024-02-01", "Siren");
    Apri_Scheda("FrmDescrImp");
    const QString testo = Testo_StampaPdf("articoli.pdf", [&] { f->findChild<QAction*>("MnuStampaE")->trigger(); });
    const QStringList righe = testo.split('\n');
    // indexOf with a regular expression matches whole lines only, hence the ".*" on both sides of
    // the heading.
    const int titolo = int(righe.indexOf(QRegularExpression(".*" + Leggi_Dizionario(34).trimmed() + ".*")));
    ASSERT_GE(titolo, 0) << testo.toStdString();
    // The article must be on the line right after the heading, its date with a two-digit year,
    // followed by quantity 1 and price 5.
    EXPECT_TRUE(righe.value(titolo + 1).contains(QRegularExpression("01-02-24 +Siren +1 +5"))) << testo.toStdString();
}

// ---- the frame

TEST_F(SchedeLaterali, TheOwnEntryIsCheckedAndDoesNothingTheOthersOpenTheirWindows)
{
    Apri_Scheda("FrmAgenda");
    QAction* propria = f->findChild<QAction*>("MnuAgendaI");
    EXPECT_TRUE(propria->isChecked());
    EXPECT_TRUE(f->findChild<QAction*>("MnuImpianti")->isChecked());
    propria->trigger();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAgenda");
    f->findChild<QAction*>("MnuSchedaA")->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmSchedaA");
    // The contact sheet is now the active window, so the menu lookups that follow must go to it
    // and no longer to the agenda.
    f = Finestra_Attiva();
    // Here the customer-data entry closes the installation menu.
    const QList<QAction*> voci = f->findChild<QMenu*>("MnuDatiI")->actions();
    EXPECT_EQ(voci.last()->objectName(), "MnuDatiC");
    f->findChild<QAction*>("MnuDescrizioneI")->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmDescrImp");
    // In the article window the same entry opens the menu instead of closing it, so its place
    // depends on the window.
    EXPECT_EQ(Finestra_Attiva()->findChild<QMenu*>("MnuDatiI")->actions().first()->objectName(), "MnuDatiC");
}

TEST_F(SchedeLaterali, ProgrammingEntriesOpenTheFamilysWindowAndBackLeavesThePreviousWindow)
{
    Apri_Scheda("FrmDescrImp");
    Apri_Scheda("FrmAgenda");
    // The window this entry leads to depends on the selected installation. It may be one that is
    // not registered, in which case the agenda stays active.
    const QString modem = FinestraImpianto::Destinazione_Voce(Selezione(), "MnuProgModem", 2);
    ASSERT_FALSE(modem.isEmpty());
    // Set to another page first, so that the 2 found afterwards can only come from the entry.
    intPagina() = 1;
    f->findChild<QAction*>("MnuProgModem_2")->trigger();
    Elabora();
    EXPECT_EQ(intPagina(), 2);
    EXPECT_EQ(Nome_FinestraAttiva(), Finestra_Registrata(modem) ? modem : QStringLiteral("FrmAgenda"));

    Apri_Scheda("FrmSchedaA");
    // Going back to the main window must leave the remembered previous window as it was, so it is
    // noted before the step.
    const QString prima = frmPrecedente();
    f->findChild<QAction*>("MnuIndietro")->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmMain");
    EXPECT_EQ(frmPrecedente(), prima);
    Dialoghi_SenzaRisposta().removeAll("FrmAcces");  // the main window asks for an operator code
}

// ---- the installation of the window

// Each window saves, logs and prints for the installation it was opened for: one chosen meanwhile (as the
// alarm list or a customer's installations choose) gets no row, no log entry and no page.
TEST_F(SchedeLaterali, EveryWindowSavesLogsAndPrintsForTheInstallationItWasOpenedFor)
{
    AggiungiCliente(8, QStringLiteral("Bianchi"));
    AggiungiImpianto(43, QStringLiteral("Kest"), 8, {{"IndirizzoImp", QStringLiteral("Via Neri 9")}});
    CreaDatabase(43, QStringLiteral("Kest"));
    const struct {
        const char* finestra;
        const char* campo;
        // The dictionary number of the window's title, which is also the second part of its log
        // entries.
        int titolo;
        const char* conta;  // the rows of an installation (the agenda's in the registry, by code)
        bool registro;
    } casi[] = {
        {"FrmAgenda", "TxtAnomalia", 39, "SELECT COUNT(*) FROM Interventi WHERE CodiceImp = ?", true},
        {"FrmDescrImp", "TxtArticolo", 78, "SELECT COUNT(*) FROM Descriz", false},
        {"FrmSchedaA", "TxtNome", 31, "SELECT COUNT(*) FROM Annotaz", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        // Counts the rows of either installation. The agenda's are filtered by code in the one
        // registry, while the others are counted whole in the installation's own file, for 43 the
        // one of "00000043".
        const auto righe = [&](int codice) {
            return c.registro ? Conta(Anagraf(), c.conta, {codice})
                              : Conta(Percorso_Impianto(QString::number(codice).rightJustified(8, '0')), c.conta);
        };
        const int primaA = righe(42), primaB = righe(43);
        // Each round ends with installation 43 selected, so 42 has to be chosen again before the
        // next window opens.
        ASSERT_TRUE(Seleziona_Impianto(kCodiceSchede, QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi"), QStringLiteral("7")));
        Apri_Scheda(c.finestra);
        // The selection changes while the window is open. From here on a window that asked for the
        // current selection, instead of keeping its own, would write to 43.
        ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Kest"), QStringLiteral("Bianchi"),
                                       QStringLiteral("8")));
        Clic("CmdNuovo");
        QTest::keyClicks(E(c.campo), "Kept");
        Clic("CmdSalva");
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
        EXPECT_EQ(righe(42), primaA + 1);
        EXPECT_EQ(righe(43), primaB);
        // Only the last entry is compared, since those of the earlier rounds are still in the log.
        EXPECT_EQ(RigheLog().value(RigheLog().size() - 1), QStringLiteral("74/%1/7/42").arg(c.titolo));
        const QString testo =
            Testo_StampaPdf(QLatin1String(c.finestra) + ".pdf", [&] { f->findChild<QAction*>("MnuStampaE")->trigger(); });
        EXPECT_TRUE(testo.contains("Rossi") && testo.contains("Via Verdi 3")) << testo.toStdString();
        EXPECT_FALSE(testo.contains("Bianchi") || testo.contains("Via Neri 9")) << testo.toStdString();
    }
}

TEST_F(SchedeLaterali, APrintoutThatCannotReadItsRowsPrintsNothing)
{
    Contatto("Verdi", "");
    Apri_Scheda("FrmSchedaA");
    // Removed once the list is on the screen: the printout reads its rows from the database again,
    // so it fails although the window still shows the contact.
    ASSERT_TRUE(QFile::remove(Impianto()));
    const QString pdf = folder.root() + "/nulla.pdf";
    QString detto;
    // The message text is copied while the box is open, before Command3 closes it.
    Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) { detto = static_cast<FrmMsgBox&>(d).Label1->text(); }});
    const QString testo = Testo_StampaPdf("nulla.pdf", [&] { f->findChild<QAction*>("MnuStampaE")->trigger(); });
    EXPECT_TRUE(testo.isEmpty());
    EXPECT_EQ(detto, Leggi_Dizionario(789)) << "the operator is told, not only the log";
    // The rows are read before any output begins, so a failed reading leaves no empty or partial
    // file behind.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(LogErrori().contains("FrmSchedaA.MnuStampaE_Click"));
    EXPECT_FALSE(Sessione().booOccupato);
}

}  // namespace
