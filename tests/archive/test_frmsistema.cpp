// The operations-log window: the query of its filter, the grid, delete, save, print and the log-size panel.
#include "Ambiente.h"

#include "archive/FrmSalvaFile.h"
#include "archive/FrmSistema.h"
#include "archive/QuerySistema.h"
#include "archive/SfogliaCartelle.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/StatoLinea.h"
#include "platform/printer/PrintDocument.h"
#include "platform/profile/Profile.h"
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"
#include "shell/Dialoghi.h"
#include "shell/ElencoPagine.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "support/DiscoPieno.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QTest>
#include <optional>

// Exercises the operations-log window and the two functions behind its filter, the query builder
// and the date reader. Two plain tests call those functions directly. The others run on a fixture
// that seeds log rows, opens the window and drives it with clicks, key strokes and menu triggers.
// Results are read back from the grid's model, the last message shown, the settings and the
// database itself. Dialogs are answered from a queue, so a reply has to be queued before the click
// or trigger that opens its dialog.
TEST(QuerySistemaTest, EachSetBitAddsItsBoundConditionAndAMissingValueGivesNoQuery)
{
    const QDateTime da(QDate(2007, 3, 1), QTime(10, 0)), a(QDate(2007, 3, 2), QTime(18, 30, 59));
    // The mask's bits are 1 for the installation, 2 for the customer, 4 for the operator and 8 for
    // the dates. So 6 = 2 + 4 gives two conditions, and 15 sets four bits but binds five values,
    // because the date bit adds both a lower and an upper bound.
    const struct { int maschera; const char* condizioni; int parametri; } casi[] = {
        {0, "", 0},
        {1, " WHERE CodiceImpianto = ?", 1},
        {6, " WHERE ID_Cliente = ? AND ID_Operatore = ?", 2},
        {15, " WHERE CodiceImpianto = ? AND ID_Cliente = ? AND ID_Operatore = ? AND DataeOra >= ? AND DataeOra <= ?", 5},
    };
    for (const auto& c : casi) {
        // Every case passes the same full set of values, so mask 0 also shows that a value whose
        // bit is clear leaves no trace in the query.
        const auto q = Componi_QuerySistema({c.maschera, "00000123", 5, 2, da, a});
        ASSERT_TRUE(q) << c.maschera;
        EXPECT_EQ(q->condizioni, QString(c.condizioni));
        EXPECT_EQ(q->parametri.size(), c.parametri);
        EXPECT_EQ(q->Interrogazione(), " SELECT  * FROM Sistema" + q->condizioni + " ORDER BY DataeOra Desc");
    }
    EXPECT_FALSE(Componi_QuerySistema({1, "12'; DROP TABLE Sistema; --"})) << "no eight digits, no query";
    // A set bit without a usable value gives no query at all. Dropping the condition instead would
    // silently widen the selection to every entry, and the deletion works on that selection.
    EXPECT_FALSE(Componi_QuerySistema({1, ""}));
    EXPECT_FALSE(Componi_QuerySistema({8, {}, 0, 0, {}, {}}));
    // The code is bound as a number, so "00000123" becomes 123 and matches the integer stored in
    // CodiceImpianto; bound as text it would keep its zeros.
    EXPECT_EQ(Componi_QuerySistema({1, "00000123"})->parametri, QVariantList{123LL});
}

TEST(QuerySistemaTest, DatesReadDayMonthYearAndTimesWithDots)
{
    // Day and month may have one digit, and a time without seconds reads as second 0.
    EXPECT_EQ(Leggi_DataOra("1-3-2007", "10.00"), QDateTime(QDate(2007, 3, 1), QTime(10, 0)));
    // A two-digit year falls in this century: 07 is 2007.
    EXPECT_EQ(Leggi_DataOra("02-03-07", "18.30.59"), QDateTime(QDate(2007, 3, 2), QTime(18, 30, 59)));
    // In turn: a day the month lacks, a date without a year, an hour past 23 and minutes that are
    // not a number. An invalid QDateTime is how the reader reports each of them.
    for (const auto& [d, o] : {std::pair{"31-02-2007", "10.00"}, std::pair{"1-3", "10.00"}, std::pair{"1-3-2007", "25.00"},
                               std::pair{"1-3-2007", "1.x"}})
        EXPECT_FALSE(Leggi_DataOra(d, o).isValid()) << d << " " << o;
}

// Four entries: an object and action, another with a customer and an installation, a free text, an action
// alone by an operator who no longer exists.
class Finestra_Sistema : public AmbienteArchivio {
protected:
    void SetUp() override
    {
        AmbienteArchivio::SetUp();
        AggiungiCliente(5, "Neri");
        AggiungiCliente(6, "Gialli");
        AggiungiImpianto(123, "Kest", 5);
        AggiungiOperatore(2, "Carlo", "2222", 2);
        // The times straddle the range 10:00 to 18:30 used below: the first entry is one second
        // too early and the last one second too late. Operator 9 is never added, so its name cell
        // stays blank. Parametro and Operazione are dictionary numbers, and {} leaves a column
        // without a value.
        struct { const char* quando; QVariant parametro, operazione, descrizione, operatore, cliente, impianto; } righe[] = {
            {"2007-03-01 09:59:59", 240, 32, {}, 0, 5, 123},
            {"2007-03-01 10:00:00", 72, 252, {}, 2, 5, 123},
            {"2007-03-02 18:30:59", {}, {}, "Sectors 1-3 armed", 0, {}, {}},
            {"2007-03-02 18:31:00", 241, {}, {}, 9, 6, {}},
        };
        for (const auto& r : righe)
            Esegui(kDbOperaz, "INSERT INTO Sistema (DataeOra, Parametro, Operazione, Descrizione, ID_Operatore, ID_Cliente, "
                              "CodiceImpianto) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {r.quando, r.parametro, r.operazione, r.descrizione, r.operatore, r.cliente, r.impianto});
    }
    // Returns each row as date|time|description|operator|customer|installation. It sees only the
    // rows the model has loaded so far, so a long log must be fetched to its end before the result
    // is compared with the whole table.
    static QStringList Griglia(FrmSistema* f)
    {
        QStringList righe;
        const ModelloPagine* m = f->GridSis->Modello();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList celle;
            for (int c = 0; c < 6; ++c) celle << m->Testo(r, c);
            righe << celle.join('|');
        }
        return righe;
    }
    // Clicks five pixels from the left edge, on the box itself: the middle of a wide check box may
    // lie beyond its text, where Qt ignores the click.
    static void Spunta(FrmSistema* f, int i) { QTest::mouseClick(f->ChkSel[i], Qt::LeftButton, {}, QPoint(5, f->ChkSel[i]->height() / 2)); }
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand for the slots that listen to it.
    static void Scegli(QComboBox* c, const QString& testo)
    {
        c->setCurrentIndex(c->findText(testo));
        emit c->activated(c->currentIndex());
    }
};

// The window keeps the size it first shows with: the backup and restore panels shown later take their room
// from the grid, which keeps some rows, and nothing in them is squeezed.
TEST_F(Finestra_Sistema, APanelShownLaterTakesItsRoomFromTheGrid)
{
    FrmSistema* f = Apri();
    const QSize finestra = f->size();
    for (QAction* voce : {f->MnuDisco, f->MnuRestoreS}) {
        SCOPED_TRACE(voce->objectName().toStdString());
        voce->trigger();
        ASSERT_TRUE(f->fraArchivi->isVisible());
        for (QWidget* w : f->fraArchivi->findChildren<QWidget*>()) {
            // Unnamed children are mostly the inner parts of compound widgets, and a widget with
            // an empty size hint has no minimum to be held to.
            if (!w->isVisible() || w->objectName().isEmpty() || w->minimumSizeHint().isEmpty()) continue;
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        }
        EXPECT_GE(f->GridSis->height(), f->GridSis->minimumHeight());
        // Without a minimum above zero the check before this one would pass even for a grid
        // squeezed to nothing.
        EXPECT_GT(f->GridSis->minimumHeight(), 0);
        EXPECT_EQ(f->size(), finestra);
        // Cancelling closes the panel, so the second menu entry also starts from the window
        // without it.
        f->cmdAnnulla->click();
    }
}

TEST_F(Finestra_Sistema, TheGridRendersEveryKindOfEntryNewestFirst)
{
    FrmSistema* f = Apri();
    // The title and the descriptions come from the dictionary. In a description the Operazione
    // text comes first, in capitals, and the Parametro text follows; the entry that has a
    // Parametro but no Operazione shows none. Seconds are not displayed, and installation 123 is
    // padded to 00000123.
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(252).toUpper());
    EXPECT_EQ(Griglia(f), (QStringList{
                              "02-03-2007|18:31|||Gialli|",
                              "02-03-2007|18:30|Sectors 1-3 armed|Anna||",
                              "01-03-2007|10:00|" + Leggi_Dizionario(252).trimmed().toUpper() + " " + Leggi_Dizionario(72).trimmed() +
                                  "|Carlo|Neri|00000123",
                              "01-03-2007|09:59|" + Leggi_Dizionario(32).trimmed().toUpper() + " " + Leggi_Dizionario(240).trimmed() +
                                  "|Anna|Neri|00000123",
                          }));
}

TEST_F(Finestra_Sistema, RestoreAndDeleteFollowTheLevel)
{
    // Restoring belongs to level 1 alone and deleting to levels 1 and 2, while the backup stays
    // open to every level tried here. The rights do not simply grow with the number: 0 has as few
    // as 3 and 6.
    const struct { int livello; bool ripristino, cancella; } casi[] = {{0, false, false}, {1, true, true}, {2, false, true}, {3, false, false}, {6, false, false}};
    for (const auto& c : casi) {
        Accedi(c.livello);
        FrmSistema* f = Apri();
        EXPECT_EQ(f->MnuRestoreS->isEnabled(), c.ripristino) << c.livello;
        EXPECT_EQ(f->MnuCancella->isEnabled(), c.cancella) << c.livello;
        EXPECT_TRUE(f->MnuDisco->isEnabled());
        // Leaving the window ends the turn, so the next one opens it again under the new level.
        Cambia_Form(f, "FrmMain");
    }
}

TEST_F(Finestra_Sistema, TheDateRangeIncludesBothEndsToTheSecond)
{
    FrmSistema* f = Apri();
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    // Confirming with no box ticked, and then with the date box ticked but its fields empty, gives
    // the same message, 23.
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(23)) << "no criterion";
    // The boxes are indexed like the mask's bits: 1 is the customer, 2 the operator and 3 the
    // dates.
    Spunta(f, 3);
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(23)) << "no start date";
    QTest::keyClicks(f->TxtDataInit, "1/3/2007");
    QTest::keyClicks(f->TxtOraInit, "10:00");
    // The fields rewrite separators while typing. In a date both the slash and the stray letter
    // become a hyphen, so "2a3-2007" reads 2-3-2007; in a time the colon becomes a dot.
    QTest::keyClicks(f->TxtDataEnd, "2a3-2007");
    QTest::keyClicks(f->TxtOraEnd, "18:30");
    EXPECT_EQ(f->TxtDataInit->text(), "1-3-2007");
    EXPECT_EQ(f->TxtDataEnd->text(), "2-3-2007");
    EXPECT_EQ(f->TxtOraInit->text(), "10.00");
    // Deleting and retyping the last digit leaves 18.30 again, which shows that the rewriting does
    // not get in the way of Backspace.
    QTest::keyClick(f->TxtOraEnd, Qt::Key_Backspace);
    QTest::keyClicks(f->TxtOraEnd, "0");
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(144));
    // PctSelezione is visible while a filter is applied, as here, and stays hidden after a refused
    // one.
    EXPECT_TRUE(f->PctSelezione->isVisibleTo(f));
    const QStringList righe = Griglia(f);
    // The end time is given without seconds yet covers its whole minute: 18:30 reaches 18:30:59,
    // which is listed, and not 18:31:00. At the other end 10:00:00 is in and 09:59:59 is out.
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe[0].startsWith("02-03-2007|18:30|"));
    EXPECT_TRUE(righe[1].startsWith("01-03-2007|10:00|"));
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    EXPECT_EQ(Griglia(f).size(), 4) << "cancelling shows every entry again";
}

TEST_F(Finestra_Sistema, ARefusedDateSaysTheFormItExpectsAndAPastedTimeWithColonsReads)
{
    FrmSistema* f = Apri();
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    Spunta(f, 3);
    // The field accepts the keys of a day that does not exist; only the confirmation finds that
    // February has no 31st.
    QTest::keyClicks(f->TxtDataInit, "31/2/2007");
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(813));
    EXPECT_TRUE(Leggi_Messaggio().contains("dd-mm-yyyy hh:mm"));
    EXPECT_FALSE(f->PctSelezione->isVisibleTo(f));
    f->TxtDataInit->clear();
    QTest::keyClicks(f->TxtDataInit, "1/3/2007");
    // setText goes around the key handling, as a paste does, so the colon is still in the field
    // when the filter is confirmed and the reader itself has to accept it.
    f->TxtOraInit->setText("10:00");
    QTest::keyClicks(f->TxtDataEnd, "2-3-2007");
    f->TxtOraEnd->setText("18:30");
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(144));
    EXPECT_EQ(Griglia(f).size(), 2);
}

TEST_F(Finestra_Sistema, DeleteTakesWhatTheGridShowsNotAFilterBeingEdited)
{
    FrmSistema* f = Apri();
    // Applies a filter the way a user does: open the selection, tick the box, choose the name,
    // confirm.
    auto filtra = [&](int i, const QString& nome) {
        QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
        Spunta(f, i);
        Scegli(f->CmbSel[i], nome);
        QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    };
    filtra(1, "Neri");
    ASSERT_EQ(Griglia(f).size(), 2);
    QString domanda;
    // The callback runs while the question is open and collects its labels, each closed by a bar.
    // The bar after the count is what tells 2 from 20.
    Accoda_Risposta({"FrmMsgBox", "Command2", {}, {}, [&](QDialog& d) {
                         for (const QLabel* l : d.findChildren<QLabel*>()) domanda += l->text() + '|';
                     }});
    f->MnuCancella->trigger();
    EXPECT_TRUE(domanda.contains(Leggi_Dizionario(testiArchivio::kVociDaCancellare).trimmed() + " 2|")) << domanda.toStdString();
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455));
    EXPECT_EQ(Griglia(f).size(), 2) << "No keeps the filter";
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCancella->trigger();
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(429));
    EXPECT_EQ(Valore(kDbOperaz, "SELECT count(*) FROM Sistema WHERE ID_Cliente = 5").toInt(), 0);
    // Four entries less Neri's two, plus the one the deletion writes about itself, make three.
    EXPECT_EQ(Valore(kDbOperaz, "SELECT count(*) FROM Sistema").toInt(), 3) << "two kept and the deletion's own entry";
    EXPECT_TRUE(Griglia(f).first().contains(Leggi_Dizionario(252).trimmed().toUpper())) << "the selection is reset";

    // Carlo's only entry belonged to customer Neri and went with the first deletion, so this
    // filter matches nothing.
    filtra(2, "Carlo");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCancella->trigger();
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(104));
    EXPECT_EQ(Valore(kDbOperaz, "SELECT count(*) FROM Sistema").toInt(), 3) << "nothing deleted, nothing logged";

    // A filter being edited, not confirmed: the grid still lists every entry, and so does the deletion.
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    Spunta(f, 1);
    Scegli(f->CmbSel[1], "Gialli");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCancella->trigger();
    // The deletion's own entry is the only one left. Had the unconfirmed choice of Gialli been
    // used, the entries of other customers would still be there.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}), QStringList{"72/252"});
    // The busy flag and the disabled window must both be undone at the end, or the operator could
    // not go on working.
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(f->isEnabled());
}

// A deletion that fails is told with four beeps, a full disk as such; every entry stays.
TEST_F(Finestra_Sistema, ADeletionThatFailsSaysSoAndAFullDiskSaysWhy)
{
    for (const bool pieno : {false, true}) {
        SCOPED_TRACE(pieno ? "disk full" : "refused");
        FrmSistema* f = Apri();
        // An optional lets the simulated full disk begin after the window has opened and end
        // before the table is counted, within one turn of the loop.
        std::optional<testsupport::DiscoPieno> disco;
        if (pieno) disco.emplace(Percorso_Dati(kDbOperaz), "Sistema");
        else Esegui(kDbOperaz, "CREATE TRIGGER rifiuta BEFORE DELETE ON Sistema BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // Counted just before the attempt, so the check covers both the entries and the absence of
        // a log line for a deletion that did not happen.
        const int prima = Valore(kDbOperaz, "SELECT count(*) FROM Sistema").toInt();
        const int beep = platform::sys::beepCount();
        Accoda_Pulsante("FrmMsgBox", "Command1");
        f->MnuCancella->trigger();
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(pieno ? 513 : 861));
        EXPECT_EQ(platform::sys::beepCount() - beep, 4);
        disco.reset();
        EXPECT_EQ(Valore(kDbOperaz, "SELECT count(*) FROM Sistema").toInt(), prima);
        EXPECT_TRUE(f->isEnabled());
        EXPECT_FALSE(Sessione().booOccupato);
        // Only the first turn creates the trigger, hence IF EXISTS. It must be gone before the
        // second turn, where the full disk has to be the cause of the failure.
        Esegui(kDbOperaz, "DROP TRIGGER IF EXISTS rifiuta");
    }
}

// A fill that fails lists nothing, so a deletion after it removes nothing, not the entries of its filter.
TEST_F(Finestra_Sistema, AGridThatCouldNotBeReadGivesNothingToDelete)
{
    FrmSistema* f = Apri();
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    // The range covers the whole of 1 March, which holds two of the four entries; those are the
    // ones a deletion by filter would take.
    Spunta(f, 3);
    QTest::keyClicks(f->TxtDataInit, "1-3-2007");
    QTest::keyClicks(f->TxtOraInit, "00:00");
    QTest::keyClicks(f->TxtDataEnd, "1-3-2007");
    QTest::keyClicks(f->TxtOraEnd, "23:59");
    const QString anagrafe = Percorso_Dati(kDbAnagraf);
    // With the registry moved away the fill fails, while the log itself stays readable.
    ASSERT_TRUE(QFile::rename(anagrafe, anagrafe + ".via"));
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    // The registry returns before the deletion, so nothing but the empty grid can hold the
    // deletion back.
    ASSERT_TRUE(QFile::rename(anagrafe + ".via", anagrafe));
    EXPECT_TRUE(LogErrori().contains("FrmSistema.DipVarSistema"));
    // One row is allowed, because an empty grid may show a single blank line.
    EXPECT_LE(Griglia(f).size(), 1);
    EXPECT_FALSE(Griglia(f).join("").contains("2007")) << "no entry listed";

    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCancella->trigger();
    EXPECT_EQ(Valore(kDbOperaz, "SELECT count(*) FROM Sistema").toInt(), 4);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(104));
    // The reply queued above is still waiting, which proves that no question was opened. It is
    // then cleared, so that no later dialog can take it.
    EXPECT_EQ(Risposte_InAttesa(), 1) << "nothing listed, nothing asked";
    Svuota_Risposte();
}

TEST_F(Finestra_Sistema, SavingAnEmptyViewWritesOneBlankLineAndNoKeepsAnExistingFile)
{
    Esegui(kDbOperaz, "DELETE FROM Sistema");
    FrmSistema* f = Apri();
    EXPECT_EQ(Griglia(f), QStringList{"|||||"});  // the empty log's one empty row
    const QString file = folder.root() + "/log.txt";
    Accoda_Testo("FrmSalvaFile", folder.root() + "/log", "CmdOK");  // the name gets its extension
    f->MnuSalva->trigger();
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(430));
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    // The blank row is saved as a quoted run of spaces ended by CR LF, so even an empty log gives
    // a file of one line.
    EXPECT_EQ(letto.readAll(), "\"            \"\r\n");
    letto.close();
    Accoda_Testo("FrmSalvaFile", file, "CmdOK");
    // The file now exists, so the save asks before replacing it; Command2 is the No, and message
    // 455 reports the cancelled operation.
    Accoda_Pulsante("FrmMsgBox", "Command2");
    f->MnuSalva->trigger();
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455));
    // The dialog proposes the folder saved into last.
    QString proposto;
    RispostaDialogo r;
    r.dialogo = "FrmSalvaFile";
    r.pulsante = "CmdAnnulla";
    // Reads the proposed path while the dialog is open, before the queued Cancel closes it.
    r.prima = [&proposto](QDialog& d) { proposto = d.findChild<QLineEdit*>("TxtFile")->text(); };
    Accoda_Risposta(r);
    f->MnuSalva->trigger();
    EXPECT_EQ(proposto, folder.root() + "/Sistema.txt");
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(Finestra_Sistema, TheGridReachesItsEndAtOnceAndShowsAndSavesEveryEntryOnceNewestFirst)
{
    // 150 free-text entries, three to a minute, so that page edges fall inside runs of equal times.
    Esegui(kDbOperaz, "DELETE FROM Sistema");
    std::vector<std::pair<QString, int>> fatti;  // time, entry number (its order of entry)
    for (int k = 0; k < 150; ++k) {
        // 37 and 150 share no factor, so k * 37 % 150 takes each value from 0 to 149 once, and
        // dividing by 3 puts exactly three entries in each of 50 minutes. Entries 0, 73 and 146,
        // for example, all get 08:00. The scattering keeps the order of entry from matching the
        // order of time.
        const QString quando = QDateTime(QDate(2007, 3, 1), QTime(8, 0)).addSecs(60 * ((k * 37) % 150 / 3)).toString("yyyy-MM-dd hh:mm:ss");
        Esegui(kDbOperaz, "INSERT INTO Sistema (DataeOra, Descrizione, ID_Operatore) VALUES (?, ?, 0)",
               {quando, QStringLiteral("E%1").arg(k)});
        fatti.emplace_back(quando, k);
    }
    // Among equal times the later entry comes first, so 08:00 lists 146, 73, 0 and the last
    // expected text is E0.
    std::sort(fatti.begin(), fatti.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    QStringList attese;
    for (const auto& x : fatti) attese << QStringLiteral("E%1").arg(x.second);
    FrmSistema* f = Apri();
    // The full row count is known as soon as the window opens, which is what lets one Ctrl+End
    // reach row 149.
    EXPECT_EQ(f->GridSis->Modello()->rowCount(), 150);
    QTest::keyClick(f->GridSis, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(f->GridSis->currentIndex().row(), 149);
    EXPECT_EQ(f->GridSis->Modello()->Testo(149, 2), attese.last());

    // The save, before the grid reached the end, holds every entry.
    const QString file = folder.root() + "/log.txt";
    Accoda_Testo("FrmSalvaFile", file, "CmdOK");
    f->MnuSalva->trigger();
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_EQ(letto.readAll().count("\r\n"), 150);

    // The limit of 100 turns makes a model that never finishes fetching fail the comparison below
    // instead of hanging the test.
    for (int giri = 0; giri < 100 && f->GridSis->Modello()->canFetchMore({}); ++giri) {
        QTest::keyClick(f->GridSis, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QStringList voci;
    for (const QString& r : Griglia(f)) voci << r.section('|', 2, 2);
    // Comparing the whole list in order catches an entry skipped or repeated at a page edge, which
    // a count could miss if both happened.
    EXPECT_EQ(voci, attese);
}

TEST_F(Finestra_Sistema, ThePrintoutListsSixLinesPerEntry)
{
    FrmSistema* f = Apri();
    platform::printer::PrintDocument doc;
    FrmSistema::Componi_StampaSistema(doc, f->Filtro_Applicato());
    QStringList righe;
    for (QString r : doc.plainLines()) righe << r.trimmed();
    ASSERT_GE(righe.size(), 3 + 4 * 6);
    EXPECT_EQ(righe[1], Leggi_Dizionario(252).trimmed().toUpper());
    EXPECT_TRUE(righe[3].startsWith(Leggi_Dizionario(45).trimmed())) << righe[3].toStdString();
    EXPECT_TRUE(righe[10].endsWith("Sectors 1-3 armed")) << righe[10].toStdString();
    EXPECT_TRUE(righe[16].endsWith(Leggi_Dizionario(252).trimmed() + " " + Leggi_Dizionario(72).trimmed()))
        << "the object is not in capitals on paper: " << righe[16].toStdString();
}

TEST_F(Finestra_Sistema, ThePrintedDatesNameTheMonthInTheLanguageChosen)
{
    // The time of the newest seeded entry. Its month's short name is the part of the format that
    // depends on the language.
    const QDateTime quando(QDate(2007, 3, 2), QTime(18, 31));
    for (const auto& [lingua, locale] : {std::pair{"English.dic", QLocale::English}, {"Italian.dic", QLocale::Italian}}) {
        ASSERT_TRUE(Carica_Dizionario_File(QLatin1String(lingua)));
        FrmSistema* f = Apri();
        platform::printer::PrintDocument doc;
        FrmSistema::Componi_StampaSistema(doc, f->Filtro_Applicato());
        const QString data = QLocale(locale).toString(quando, QStringLiteral("dd-MMM-yyyy  hh:mm"));
        EXPECT_TRUE(doc.plainLines().join('\n').contains(data)) << lingua << ": " << data.toStdString();
        Cambia_Form(f, "FrmMain");
    }
}

TEST_F(Finestra_Sistema, TheLogSizePanelStoresAValidatedLimitAndATextFileName)
{
    Impostazioni().intEventi = 250;
    FrmSistema* f = Apri();
    f->MnuBackup->trigger();
    EXPECT_EQ(f->cmbMassimo->currentText(), "250");
    EXPECT_EQ(f->cmbMassimo->count(), 11);
    EXPECT_TRUE(f->optSalva->isChecked());
    EXPECT_EQ(f->txtBackup->text(), "Sistema.txt");

    // Each wrong value is refused by the same message and leaves the stored limit as it was. The
    // list's text can be edited, so such values can really be typed.
    for (const char* sbagliato : {"abc", "-1", "40000", ""}) {
        f->cmbMassimo->setEditText(sbagliato);
        QTest::mouseClick(f->CmdApplica, Qt::LeftButton);
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(869).trimmed()) << sbagliato;
        EXPECT_EQ(Impostazioni().intEventi, 250);
    }
    const QString cartella = folder.root();
    f->cmbMassimo->setEditText("500");
    f->dirBackup->Imposta_Percorso(cartella);
    f->txtBackup->clear();
    QTest::mouseClick(f->CmdApplica, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(testiArchivio::kNomeFileMancante).trimmed()) << "saving without a file name";
    EXPECT_TRUE(f->frmBackup->isVisibleTo(f));
    // The limit 500 was valid, but the missing file name holds back the whole change: both
    // settings are stored together or not at all.
    EXPECT_EQ(Impostazioni().intEventi, 250);
    EXPECT_EQ(Valore(kDbOperaz, "SELECT count(*) FROM Sistema").toInt(), 4);

    // The name is cut at its first dot and given the text extension, so log.2007.txt is stored as
    // log.txt.
    f->txtBackup->setText("log.2007.txt");
    QTest::mouseClick(f->CmdApplica, Qt::LeftButton);
    EXPECT_FALSE(f->frmBackup->isVisibleTo(f));
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).last(), "74/953") << "the change is logged";
    EXPECT_EQ(Impostazioni().intEventi, 500);
    EXPECT_EQ(Impostazioni().strFileBackup, cartella + "/log.txt");
    EXPECT_EQ(platform::profile::getString(folder.settingsFile(), "setup", "FileBackup", ""), cartella + "/log.txt");

    f->MnuBackup->trigger();
    // With a limit of 0 the saving option is switched off, and applying it keeps the file name
    // stored before.
    Scegli(f->cmbMassimo, "0");
    EXPECT_FALSE(f->optSalva->isEnabled());
    QTest::mouseClick(f->CmdApplica, Qt::LeftButton);
    EXPECT_EQ(Impostazioni().intEventi, 0);
    EXPECT_EQ(Impostazioni().strFileBackup, cartella + "/log.txt");
    MemOperazione(7, 1);
    // Four seeded entries, one for each of the two changes applied and the one just written make
    // seven.
    EXPECT_EQ(Valore(kDbOperaz, "SELECT count(*) FROM Sistema").toInt(), 7) << "a limit of 0 keeps logging: both changes and this";

    Accedi(2);
    // The window has to be left and opened again for the new level to count.
    Cambia_Form(f, "FrmMain");
    f = Apri();
    f->MnuBackup->trigger();
    EXPECT_FALSE(f->CmdApplica->isEnabled()) << "only level 1 changes the limit";
}

TEST_F(Finestra_Sistema, TheArchiveMenuOfAnotherWindowLeadsHereAndAnEmptiedLogIsToldOnce)
{
    // The flag announces that the log was emptied. The window tells it with message 965 and writes
    // 0 to the settings, so the second opening below shows the usual 144.
    Impostazioni().intBkpSistema = 1;
    Mostra_Form("FrmClienti");
    Elabora();
    QAction* voce = Voce(Finestra_Attiva(), "MnuSistema");
    ASSERT_TRUE(voce && voce->isEnabled());
    voce->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmSistema");
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(965).trimmed());
    EXPECT_EQ(platform::profile::getInt(folder.settingsFile(), "setup", "BkpSistema", 1), 0);
    Voce(Finestra_Attiva(), "MnuSistema")->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmSistema") << "its own entry does nothing";
    Cambia_Form(Finestra_Attiva(), "FrmMain");
    Apri();
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(144));
}
