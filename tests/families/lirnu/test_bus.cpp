// The bus-node presence list and the bus-node window, opened as the programming menu opens them and driven
// through their controls: the presence saved decides what the bus page loads, edits and saves.

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/lirnu/ConfigLirnu.h"
#include "families/lirnu/windows/FrmConfLirnu.h"
#include "families/lirnu/windows/FrmSeriaLirnu.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/AmbienteApp.h"
#include "support/Preparati.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using platform::db::Database;

namespace {

// The padded form names the plant's database and the selection, while AggiungiImpianto takes the
// number, 3437. Both come from this constant so that they cannot drift apart.
const QString kCodice = QStringLiteral("00003437");

using testo_dizionario::T;

// In Qt setCurrentIndex emits no activated signal, which is kept for the user's own choice.
// Emitting it here makes the window's handler run as it would after a click.
void Scegli(QComboBox* c, int voce)
{
    c->setCurrentIndex(voce);
    emit c->activated(voce);
}

// The usual order is Prepara, then Presenti, then Vai to the bus window, because that window shows
// what the saved presence allows. SQL changes meant for the window are made before it opens.
class BusLirnuFinestre : public testsupport::AmbienteApp {
protected:
    // The steps depend on one another: archives before the plant, the plant's database before SQL
    // on it, and a selected plant before a window. FrmAnImpianto is shown last so that Vai has an
    // active window to leave.
    void Prepara(const QString& modello, const QString& versione = "2.01", int livello = 1)
    {
        Archivi_PrimoAvvio();
        AggiungiImpianto(kCodice.toInt(), modello, 1);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodice), modello));
        // The firmware version sits in the node table under address 'V', a row that is not a node
        // and that the presence list leaves out.
        Esegui(QStringLiteral("UPDATE Nodo_IO SET Versione = '%1' WHERE Indirizzo = 'V'").arg(versione));
        ASSERT_TRUE(Seleziona_Impianto(kCodice, modello, "Rossi", "1"));
        objParamOper().intLivello = qint16(livello);
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
    }
    // Works like a menu entry: it leaves the active window for the named one and processes the
    // pending events. A null result means that a window of another type is active, hence the
    // assertion after each call.
    template <class F>
    F* Vai(const QString& finestra, int pagina = 1)
    {
        // The page has to be set before the change of window, since the new one opens on it. Pages
        // count from 1 and tabs from 0, so page 2 opens tab index 1.
        intPagina() = qint16(pagina);
        Cambia_Form(Finestra_Attiva(), finestra);
        Elabora();
        return qobject_cast<F*>(Finestra_Attiva());
    }
    // The presence list road: the nodes ticked (by position from 1), saved.
    void Presenti(std::initializer_list<int> nodi)
    {
        auto* c = Vai<FrmConfLirnu>(QStringLiteral("FrmConfLirnu"));
        ASSERT_TRUE(c);
        for (int r = 0; r < c->Grid1->rowCount(); ++r) {
            const bool voluto = std::find(nodi.begin(), nodi.end(), r + 1) != nodi.end();
            // A click toggles, so a row already in the wanted state must be left alone or it would
            // be reversed. With {1, 9}, rows 0 and 8 end with an X and the rest are emptied.
            if ((c->Grid1->item(r, 1)->text() == "X") != voluto) emit c->Grid1->cellClicked(r, 1);
        }
        c->CmdSalva->click();
        // The message confirms that the save went through. Without this check a failed save would
        // surface later as a puzzling row count in the bus window.
        ASSERT_EQ(c->PMessaggi->text(), Leggi_Dizionario(430));
    }
    void Esegui(const QString& sql)
    {
        // Each statement has its own connection, closed on return, so nothing stays open on the
        // file while the windows read and write it.
        Database db(Percorso_Impianto(kCodice));
        db.execute(sql);
    }
    QVariant Valore(const QString& sql)
    {
        // Opened read-only, so that checking a value cannot alter the database under test.
        Database db(Percorso_Impianto(kCodice), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql);
    }
};

TEST_F(BusLirnuFinestre, ThePresenceListLabelsTheNodesOfTheModelAndSavesThemWithTheirZones)
{
    Prepara("Lirna");
    auto* c = Vai<FrmConfLirnu>(QStringLiteral("FrmConfLirnu"));
    ASSERT_TRUE(c);
    // Nine rows for a Lirna: the ninth, index 8, is its one remote unit. The same list has twelve
    // rows on a Lirni.
    ASSERT_EQ(c->Grid1->rowCount(), 9);
    EXPECT_EQ(c->Grid1->item(0, 0)->text(), T(190) + " 1");
    EXPECT_EQ(c->Grid1->item(7, 0)->text(), T(554) + " 4");
    EXPECT_EQ(c->Grid1->item(8, 0)->text(), T(735) + " 1");
    EXPECT_EQ(c->windowTitle(), Leggi_Dizionario(565).toUpper());
    EXPECT_TRUE(Voce(c, "MnuProg_6")->isChecked());

    const QString prima = c->Grid1->item(1, 1)->text();
    emit c->Grid1->cellClicked(1, 0);  // the label column toggles nothing
    EXPECT_EQ(c->Grid1->item(1, 1)->text(), prima);
    emit c->Grid1->cellClicked(1, 1);
    emit c->Grid1->cellClicked(1, 1);  // twice: back as it was
    EXPECT_EQ(c->Grid1->item(1, 1)->text(), prima);
    // The starting presence is not assumed. These two lines click where needed, so that row 1 ends
    // empty and row 8 ends ticked.
    if (prima == "X") emit c->Grid1->cellClicked(1, 1);
    if (c->Grid1->item(8, 1)->text().isEmpty()) emit c->Grid1->cellClicked(8, 1);
    c->CmdSalva->click();
    EXPECT_EQ(c->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(Valore("SELECT Presenza FROM Nodo_IO WHERE Indirizzo = '01'").toInt(), 0);
    // Saving a node also updates what hangs on it. Inserter 2 owns zones 3 and 4 of address 'A',
    // so removing it clears both.
    EXPECT_EQ(Valore("SELECT count(*) FROM Zone WHERE Indirizzo = 'A' AND Zona IN (3, 4) AND Presente <> 0").toInt(), 0);
    // The ticked remote unit is node '20' in Nodo_IO but address '1' in Zone and Uscite. Its eight
    // zones and four outputs become present with it.
    EXPECT_EQ(Valore("SELECT count(*) FROM Zone WHERE Indirizzo = '1' AND Presente <> 0").toInt(), 8);
    EXPECT_EQ(Valore("SELECT count(*) FROM Uscite WHERE Indirizzo = '1' AND Presente <> 0").toInt(), 4);
    EXPECT_TRUE(StatoArchivi(Stato_Selezione()).booPresenzaEsp);
    // The operator log gets one entry for the one save; the clicks before it leave no entry of
    // their own.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/565"), 1);

    // Printed from the database, the nine nodes listed: a toggle not yet saved is not on the page, nor a row
    // past the model's nodes.
    emit c->Grid1->cellClicked(0, 1);
    // Node '23' is a later remote unit which a Lirna does not list. Marking it present checks that
    // the printout stops at nine rows and does not take everything the table holds.
    Esegui("UPDATE Nodo_IO SET Presenza = 1 WHERE Indirizzo = '23'");
    const QString testo = Testo_StampaPdf("conf.pdf", [&] { c->MnuStampaP->trigger(); });
    EXPECT_TRUE(testo.contains(T(736))) << testo.toStdString();
    // The expected number of X marks is computed with the list's own rules: skip '-1' and 'V',
    // order by address, take nine. Hence neither the unsaved click on row 0 nor node '23' may add
    // one.
    EXPECT_EQ(testo.count(QLatin1Char('X')),
              Valore("SELECT count(*) FROM (SELECT Presenza FROM Nodo_IO WHERE Indirizzo NOT IN ('-1', 'V') "
                     "ORDER BY Indirizzo LIMIT 9) WHERE Presenza <> 0").toInt())
        << testo.toStdString();
    EXPECT_EQ(testo.count(T(735)), 1) << "one remote unit listed" << testo.toStdString();
}

TEST_F(BusLirnuFinestre, ThePresenceStoreReadsInAddressOrderAndSavesWholeOrNothing)
{
    Prepara("Lirna");
    Esegui("UPDATE Nodo_IO SET Presenza = 0");
    // Four rows are set, and this number is checked again after the failed saves. Two of them,
    // '-1' and '23', must not reach the list that is read.
    Esegui("UPDATE Nodo_IO SET Presenza = 1 WHERE Indirizzo IN ('-1', '01', '20', '23')");
    Esegui("UPDATE Nodo_IO SET Presenza = NULL WHERE Indirizzo = '02'");
    // The result is positional, not keyed: index 1 is address '01' and index 8 is '20', because
    // rows are taken in address order. A caller must save the list in that same order.
    const auto letti = Leggi_PresenzeNodiLirnu(kCodice, 9, "P");
    ASSERT_TRUE(letti);
    EXPECT_EQ(*letti, (std::vector<bool>{false, true, false, false, false, false, false, false, true}))
        << "the central unit is no node; a Null is not fitted; rows past the ones asked are not read";

    // A write that fails part-way leaves every row as it was.
    Esegui("CREATE TRIGGER guasto BEFORE UPDATE OF Presenza ON Nodo_IO WHEN NEW.Indirizzo = '20' "
           "BEGIN SELECT RAISE(ABORT, 'disco guasto'); END");
    QString errore;
    // The trigger fails on the ninth row, after eight rows have been written in the same save. A
    // count still at four shows that those eight were rolled back.
    EXPECT_FALSE(Salva_PresenzeNodiLirnu(kCodice, std::vector<bool>(9, true), &errore));
    EXPECT_TRUE(errore.contains("disco guasto")) << errore.toStdString();
    EXPECT_EQ(Valore("SELECT count(*) FROM Nodo_IO WHERE Presenza <> 0").toInt(), 4);
    // The error is logged under the name of the window's save handler, even though the store
    // function was called directly here.
    EXPECT_TRUE(LogErrori().contains("FrmConfLirnu.CmdSalva_Click"));
    Esegui("DROP TRIGGER guasto");

    // More rows asked than the table holds: the list was read from another table.
    EXPECT_FALSE(Salva_PresenzeNodiLirnu(kCodice, std::vector<bool>(40, true), &errore));
    EXPECT_EQ(Valore("SELECT count(*) FROM Nodo_IO WHERE Presenza <> 0").toInt(), 4);
    // A list shorter than the table is accepted and touches just the first rows. One longer than
    // the table, like the 40 above, is refused before anything stays changed.
    ASSERT_TRUE(Salva_PresenzeNodiLirnu(kCodice, {true, false}));
    EXPECT_EQ(Valore("SELECT Presenza FROM Nodo_IO WHERE Indirizzo = '00'").toInt(), 1);
    EXPECT_EQ(Valore("SELECT Presenza FROM Nodo_IO WHERE Indirizzo = '01'").toInt(), 0);
    EXPECT_EQ(Valore("SELECT Presenza FROM Nodo_IO WHERE Indirizzo = '20'").toInt(), 1) << "rows past the list stay";
}

TEST_F(BusLirnuFinestre, APanelInSessionOrAHighLevelKeepsThePresenceListReadOnly)
{
    Prepara("Lirni");
    Sessione_Scrittura().booInLinea = true;
    // The open session belongs to another plant, 00000099, not the one being edited. A session
    // with any panel is enough to lock the list.
    Sessione_Scrittura().strCodiceImpConn = QStringLiteral("00000099");
    auto* c = Vai<FrmConfLirnu>(QStringLiteral("FrmConfLirnu"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Grid1->rowCount(), 12);
    EXPECT_FALSE(c->Grid1->isEnabled());
    EXPECT_FALSE(c->CmdSalva->isEnabled());
    const QString prima = c->Grid1->item(0, 1)->text();
    // Emitting the signal directly reaches the handler even though the grid is disabled. The
    // unchanged cell shows that the handler checks the lock itself.
    emit c->Grid1->cellClicked(0, 1);
    EXPECT_EQ(c->Grid1->item(0, 1)->text(), prima);
    // The session is ended first, so that level 4 is the one remaining reason for the lock.
    // Form_Activate must run again because the controls are enabled or disabled there.
    Sessione_Scrittura().reset();
    objParamOper().intLivello = 4;
    c->Form_Activate();
    EXPECT_FALSE(c->CmdSalva->isEnabled());
}

TEST_F(BusLirnuFinestre, InsertersShowTheirSectorsAndAnAbsentOneIsGreyed)
{
    Prepara("Lirne");
    // Position 2 is left out, so inserter 2 is the absent one, frame index 1. Position 9 is the
    // remote unit.
    Presenti({1, 3, 4, 9});
    Esegui("UPDATE Inseritori SET Settori = 5");
    auto* f = Vai<FrmSeriaLirnu>(QStringLiteral("FrmSeriaLirnu"));
    ASSERT_TRUE(f);
    // The title and LineaBus both carry the bus line, "1" here. The central unit's pages use "0".
    EXPECT_TRUE(f->windowTitle().endsWith(" : 1"));
    EXPECT_EQ(LineaBus(), "1");
    EXPECT_EQ(f->SSTab1->tabText(1), T(82) + " " + T(735));
    EXPECT_FALSE(f->FraInse[1]->isEnabled());
    EXPECT_TRUE(f->FraInse[0]->isEnabled());
    EXPECT_EQ(f->FraInse[0]->objectName(), "FraInse_0");
    EXPECT_TRUE(f->ChkInse[1][0][0]->isChecked());  // absent, still showing its mask
    // ChkInse is indexed by inserter, area and sector, all from 0. Mask 5 is 1 + 4, so sectors 1
    // and 3 are ticked and sector 2 is not.
    EXPECT_FALSE(f->ChkInse[0][0][1]->isChecked());
    EXPECT_TRUE(f->ChkInse[0][0][2]->isChecked());
    EXPECT_EQ(f->ChkInse[0][0][2]->text(), T(271) + " 3");

    // Ticking sector 2 and clearing sector 1 turns 5 into 5 + 2 - 1 = 6. The second inserter was
    // not touched and must be saved back as 5.
    f->ChkInse[0][0][1]->click();
    f->ChkInse[0][0][0]->click();
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(Valore("SELECT Settori FROM Inseritori ORDER BY rowid LIMIT 1").toInt(), 6);
    EXPECT_EQ(Valore("SELECT Settori FROM Inseritori ORDER BY rowid LIMIT 1 OFFSET 1").toInt(), 5);
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/574"), 1);
}

TEST_F(BusLirnuFinestre, ATuvioHasThreeAreasOfEightSectorsPerInserter)
{
    Prepara("Tuvio", "1.20");
    Presenti({1, 2, 3, 4});
    Esegui("UPDATE Inseritori SET Settori1 = 0");
    // The inner query finds the fourth inserter by row order, which is how the window pairs rows
    // with frames. 129 is 128 + 1, sectors 8 and 1, the two ends of an area.
    Esegui("UPDATE Inseritori SET Settori2 = 129 WHERE rowid = (SELECT max(rowid) FROM (SELECT rowid FROM Inseritori ORDER BY rowid LIMIT 4))");
    auto* f = Vai<FrmSeriaLirnu>(QStringLiteral("FrmSeriaLirnu"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FraInse[3]->objectName(), "BoxInse4");
    // The title joins the inserter and area numbers: inserter 4, area 2. Both indexes are one
    // lower.
    EXPECT_EQ(f->BoxArea[3][1]->title(), "A 42");
    EXPECT_EQ(f->ChkInse[3][1][7]->text(), "S8");
    EXPECT_TRUE(f->ChkInse[3][1][0]->isChecked());
    EXPECT_TRUE(f->ChkInse[3][1][7]->isChecked());
    EXPECT_FALSE(f->ChkInse[3][1][1]->isChecked());
    // Starting from 0, sectors 1 and 8 of inserter 2 give 1 + 128 = 129 in Settori1. OFFSET 1
    // below reads that second row.
    f->ChkInse[1][0][0]->click();
    f->ChkInse[1][0][7]->click();
    f->CmdSalva->click();
    EXPECT_EQ(Valore("SELECT Settori1 FROM Inseritori ORDER BY rowid LIMIT 1 OFFSET 1").toInt(), 129);
}

TEST_F(BusLirnuFinestre, TheZonePageListsPresentZonesAndTheAuxiliaryZonesWithTheirPanels)
{
    // Version "00.00" stands for firmware not yet known, which affects the zone types on offer.
    Prepara("Lirne", "00.00");
    Presenti({1, 9});
    auto* f = Vai<FrmSeriaLirnu>(QStringLiteral("FrmSeriaLirnu"), 2);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->SSTab1->currentIndex(), 1);
    ASSERT_EQ(f->GridIng->rowCount(), 10);  // eight of the remote unit, two of inserter 1
    EXPECT_EQ(f->GridIng->item(0, 0)->text(), "UR1-01");
    EXPECT_EQ(f->GridIng->item(8, 0)->text(), "DK1-A1");
    ASSERT_EQ(f->GridAus->rowCount(), 1);
    // The unit prefix is added for display; the record keeps the zone name without it.
    EXPECT_EQ(f->GridAus->item(0, 0)->text(), "UR1-" + f->Dati().aZoneAus[0].Zona);
    EXPECT_TRUE(Voce(f, "MnuSeriale1_2")->isChecked());

    // Zone 8 of a board offers the sixth type while the firmware is unknown.
    emit f->GridIng->cellClicked(7, 0);
    ASSERT_TRUE(f->Picture4->isVisible());
    EXPECT_EQ(f->Picture4->CmbIngressi->count(), 6);
    // A choice goes to the record in memory at once. The database changes at CmdSalva, which
    // writes the ordinary and the auxiliary zones together.
    Scegli(f->Picture4->CmbIngressi, 5);
    EXPECT_EQ(f->Dati().aZone[7].TipoIngresso, 5);
    // The bus takes any character in a name; a lone blank empties the field.
    QTest::keyClicks(f->Picture4->TxtNomeIng, " ");
    EXPECT_TRUE(f->Picture4->TxtNomeIng->text().isEmpty());
    f->Picture4->TxtNomeIng->clear();
    QTest::keyClicks(f->Picture4->TxtNomeIng, "Door_1");
    EXPECT_EQ(f->GridIng->item(7, 3)->text(), "Door_1");

    // The auxiliary zone's panel closes the zone's: an edit reaches only the record the open panel names.
    emit f->GridAus->cellClicked(0, 0);
    EXPECT_TRUE(f->Picture1->isVisible());
    EXPECT_FALSE(f->Picture4->isVisible());
    Scegli(f->Picture1->CmbAusil, 1);
    f->Picture1->TxtAusil->clear();
    QTest::keyClicks(f->Picture1->TxtAusil, "A ");
    EXPECT_EQ(f->GridAus->item(0, 1)->text(), T(359));
    emit f->GridIng->cellClicked(0, 0);
    EXPECT_FALSE(f->Picture1->isVisible());

    f->CmdSalva->click();
    // Names are stored at a fixed width of 16, padded with blanks: Door_1 gets ten more. A
    // comparison with the bare name would fail.
    EXPECT_EQ(Valore("SELECT TipoIngresso || ',' || Descrizione FROM Zone WHERE Indirizzo = '1' AND Zona = 8").toString(),
              "5,Door_1          ");
    EXPECT_EQ(Valore("SELECT TipoIngresso || ',' || Descrizione FROM ZoAusil WHERE Indirizzo = '1'").toString(),
              "1,A               ");
    // A tab change closes the panels.
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(intPagina(), 1);
    EXPECT_FALSE(f->Picture4->isVisible());
}

// On the bus an auxiliary zone's name empties at a double click; an output's empties at a lone blank only.
TEST_F(BusLirnuFinestre, OnTheBusADoubleClickEmptiesAnAuxiliaryNameAndABlankAnOutputName)
{
    Prepara("Lirne", "00.00");
    Presenti({1, 9});
    auto* f = Vai<FrmSeriaLirnu>(QStringLiteral("FrmSeriaLirnu"), 2);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->GridAus->rowCount(), 1);
    emit f->GridAus->cellClicked(0, 0);
    ASSERT_TRUE(f->Picture1->isVisible());
    QTest::keyClicks(f->Picture1->TxtAusil, "Ab");
    QTest::mouseDClick(f->Picture1->TxtAusil, Qt::LeftButton);
    EXPECT_TRUE(f->Picture1->TxtAusil->text().isEmpty());
    // An emptied name is kept as 16 blanks, not as an empty string, whereas the grid shows it
    // trimmed.
    EXPECT_EQ(f->Dati().aZoneAus[0].Descrizione, QString(16, ' '));
    EXPECT_EQ(f->GridAus->item(0, 2)->text(), "");

    f->SSTab1->setCurrentIndex(2);
    emit f->GridOut->cellClicked(0, 0);
    ASSERT_TRUE(f->Picture5->isVisible());
    auto* nome = f->Picture5->TxtNomeLirnu;
    nome->clear();
    QTest::keyClicks(nome, "Ab");
    // An output's name has no double-click handling of its own, so the text stays as typed. This
    // is the opposite of the auxiliary field above.
    QTest::mouseDClick(nome, Qt::LeftButton);
    EXPECT_EQ(nome->text(), "Ab");
    EXPECT_EQ(f->GridOut->item(0, 2)->text(), "Ab");
    // The field is emptied first because the blank has to be the sole character for the rule to
    // apply.
    nome->clear();
    QTest::keyClicks(nome, " ");
    EXPECT_TRUE(nome->text().isEmpty());
    EXPECT_EQ(f->Dati().aUscite[0].Descrizione, QString(16, ' '));
}

TEST_F(BusLirnuFinestre, ABusWithNothingFittedShowsOneEmptyRowThatOpensNothing)
{
    Prepara("Lirne");
    Presenti({});
    auto* f = Vai<FrmSeriaLirnu>(QStringLiteral("FrmSeriaLirnu"), 2);
    ASSERT_TRUE(f);
    // One row is kept in an empty grid as a placeholder. It has no record behind it, so the click
    // and key handlers must not look one up.
    ASSERT_EQ(f->GridIng->rowCount(), 1);
    EXPECT_TRUE(f->GridIng->item(0, 0)->text().isEmpty());
    emit f->GridIng->cellClicked(0, 0);
    emit f->GridAus->cellClicked(0, 0);
    EXPECT_FALSE(f->Picture4->isVisible());
    EXPECT_FALSE(f->Picture1->isVisible());
    // Enter in a bus grid selects nothing either.
    f->GridIng->setCurrentCell(0, 0);
    QTest::keyClick(f->GridIng, Qt::Key_Return);
    EXPECT_FALSE(f->Picture4->isVisible());
    f->SSTab1->setCurrentIndex(2);
    ASSERT_EQ(f->GridOut->rowCount(), 1);
    emit f->GridOut->cellClicked(0, 0);
    EXPECT_FALSE(f->Picture5->isVisible());
    EXPECT_FALSE(StatoArchivi(Stato_Selezione()).booPresenzaAEsp);
}

TEST_F(BusLirnuFinestre, TheFirstOutputOfARemoteUnitIsSectorDrivenOnTheBus)
{
    Prepara("Lirni");
    // Position 10 in the twelve-row list of a Lirni is the second remote unit, after eight other
    // nodes and unit 1. The four rows below are thus UR2's outputs.
    Presenti({10});
    auto* f = Vai<FrmSeriaLirnu>(QStringLiteral("FrmSeriaLirnu"), 3);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->GridOut->rowCount(), 4);
    EXPECT_EQ(f->GridOut->item(0, 0)->text(), "UR2-1");
    emit f->GridOut->cellClicked(0, 0);
    ASSERT_TRUE(f->Picture5->isVisible());
    EXPECT_FALSE(f->Picture5->ChkSabOff->isEnabled());
    Scegli(f->Picture5->CmbAllarme, 0);
    // The position in the list is not the stored code: choosing entry 0 for this output writes
    // 112.
    EXPECT_EQ(f->Dati().aUscite[0].Tipo, 112);
    // isVisibleTo asks whether the frame would show if its panel does, so the result does not
    // depend on the state of outer windows.
    EXPECT_TRUE(f->Picture5->fraTC->isVisibleTo(f->Picture5));
    f->CmdSalva->click();
    EXPECT_EQ(Valore("SELECT Tipo FROM Uscite WHERE Indirizzo = '2' AND Num_Uscita = 1").toInt(), 112);

    // The page's printout: the outputs under the tab's caption as subtitle, no section title.
    Esegui("UPDATE Uscite SET Descrizione = 'Siren' WHERE Indirizzo = '2' AND Num_Uscita = 2");
    const QString pagina = Testo_StampaPdf("uscite.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(pagina.contains(T(188))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains("UR2-2") && pagina.contains("Siren")) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(T(569)) && pagina.contains(T(327))) << "the report's output block" << pagina.toStdString();
    EXPECT_FALSE(pagina.contains("UR1-1"));
    const QString tutto = Testo_StampaPdf("bus.pdf", [&] { f->MnuStampaPG->trigger(); });
    EXPECT_TRUE(tutto.contains(T(190)) && tutto.contains(T(82) + " " + T(735))) << tutto.toStdString();
    // The inserters as the configuration report lists them: the heading and each one fitted or not.
    EXPECT_TRUE(tutto.contains(T(439)) && (tutto.contains(T(578)) || tutto.contains(T(579)))) << tutto.toStdString();

    // A database that no longer reads leaves the section marked incomplete on the page, not silently empty.
    {
        // The file object lives in its own block so that it is closed, and its text flushed,
        // before the print tries to open the database.
        QFile db(Percorso_Impianto(kCodice));
        ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
        db.write("not a database");
    }
    const QString guasta = Testo_StampaPdf("guasta.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(guasta.contains(Leggi_Dizionario(142).trimmed())) << guasta.toStdString();
}

TEST_F(BusLirnuFinestre, PageEntriesMoveInPlaceAndThePresenceListLeadsBackToTheSamePage)
{
    Prepara("Lirni");
    auto* f = Vai<FrmSeriaLirnu>(QStringLiteral("FrmSeriaLirnu"));
    ASSERT_TRUE(f);
    Voce(f, "MnuSeriale1_2")->trigger();
    Elabora();
    // The page entry must keep the same window object and move its tab; only the tab index and the
    // shared page number change.
    ASSERT_EQ(Finestra_Attiva(), f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_EQ(intPagina(), 2);
    Voce(f, "MnuProg_6")->trigger();
    Elabora();
    auto* c = qobject_cast<FrmConfLirnu*>(Finestra_Attiva());
    ASSERT_TRUE(c);
    // The way back uses the page number remembered from before the presence list opened. The
    // window is fetched again because the earlier pointer need not be the one now active.
    emit c->Image1->clic();
    Elabora();
    auto* g = qobject_cast<FrmSeriaLirnu*>(Finestra_Attiva());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->SSTab1->currentIndex(), 1);
    // From the bus window the central unit's third page.
    Voce(g, "MnuProgCentrale_3")->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmUnitaCLirnu");
    EXPECT_EQ(LineaBus(), "0");
    EXPECT_EQ(intPagina(), 3);
}

}  // namespace
