// The serial-line window of a Dorvo installation, driven through its controls: the pages, the node pickers,
// the concentrator editors and the keypad page, saving, the whole-line and one-node transfers end to end over
// the in-process line with the panel simulator, and the printouts.

#include "FixtureDorvo.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "families/dorvo/windows/FrmSeriale.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "programming/TestoDizionario.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Dialoghi.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "storage/StatoArchivi.h"
#include "support/ImmagineDorvo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

using namespace dorvotest;

namespace {

using testo_dizionario::T;

// Tests drive the window as a user would and then look at three places: the public members of the
// window, the rows in the database and the requests the simulator received. Answers to message
// boxes are queued before the action that opens the box.
class SerialeDorvo : public FixtureDorvo {
protected:
    // Keypads 17 and 19 on line 1, keypad 16 on line 2 without a sector mask.
    void Tastiere()
    {
        const struct { int linea, nodo; QVariant buzzer, settori, versione; } kTastiere[] = {
            {1, 17, 5, 3, "1.0"}, {1, 19, 13, 5, "1.2"}, {2, 16, 2, QVariant(), QVariant()}};
        for (const auto& t : kTastiere) {
            Esegui("INSERT INTO Nodo_IO (Seriale, Nodo) VALUES (?, ?)", {t.linea, t.nodo});
            Esegui("INSERT INTO Tastiere (Num_Seriale, Num_Nodo, Buzzer, Settori, Versione) VALUES (?,?,?,?,?)",
                   {t.linea, t.nodo, t.buzzer, t.settori, t.versione});
        }
        // The node lists are captured after the inserts. Tests that add or remove nodes later,
        // without another capture, work with lists that differ from the database.
        ASSERT_TRUE(CatturaNodiDb(kCodice));
    }
    // Line and page are shared state, so both are set before the window is opened. Pages count
    // from 1 here and tabs from 0: page 3 opens tab 2. The check is an EXPECT because a function
    // that returns a value cannot use ASSERT, so callers test the pointer themselves.
    FrmSeriale* Linea(int linea, int pagina)
    {
        Imposta_LineaBus(QString::number(linea));
        intPagina() = qint16(pagina);
        auto* f = qobject_cast<FrmSeriale*>(Apri(QStringLiteral("FrmSeriale")));
        EXPECT_TRUE(f);
        return f;
    }
    // The mouse event goes to the viewport, where a table receives its clicks, at the centre of
    // the row's first cell. That cell must exist and be in view.
    static void Clic(QTableWidget* g, int riga)
    {
        QTableWidgetItem* cella = g->item(riga, 0);
        ASSERT_TRUE(cella);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(cella).center());
    }
    // The signal is emitted directly, so the list need not be scrolled to the entry. The text must
    // match exactly one entry, or the helper stops without picking anything.
    static void Scegli(QListWidget* l, const QString& voce)
    {
        const auto trovate = l->findItems(voce, Qt::MatchExactly);
        ASSERT_EQ(trovate.size(), 1) << voce.toStdString();
        emit l->itemClicked(trovate[0]);
    }
    // A missing child is reported by its name. Callers use the pointer at once, so the name has to
    // belong to a child of the given panel with exactly this widget type.
    template <typename W>
    static W* Figlio(QWidget* f, const char* nome)
    {
        W* w = f->findChild<W*>(QLatin1String(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    // Command1 is the Yes button; tests that want No queue Command2. This must be called before
    // the action, because the box opens and is answered while the action is still running.
    void Conferma() { Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1")); }
    QString Log() const { return RigheOperaz({"Parametro", "Operazione", "Descrizione"}).join('\n'); }
    // One row becomes one text with its fields split by colons, and the rows are joined with a
    // bar. "1:1:5:5:0:Z3.1" reads as zone 1, type 1, sectors 5, Stato_Compl 5, Stato_Aus 0 and the
    // trimmed description. A Null in one field makes the whole row Null in SQL.
    QString Zone(int linea, int nodo)
    {
        return Colonna("SELECT Zona || ':' || TipoIngresso || ':' || Settori || ':' || Stato_Compl || ':' || Stato_Aus || ':' || "
                       "TRIM(Descrizione) FROM Zone WHERE Seriale = ? AND Nodo = ? ORDER BY Zona",
                       {linea, nodo});
    }
    // The telephone codes and the associated zone are part of the text, so comparing it before and
    // after a transfer also covers the values that the read-back has to leave alone.
    QString Uscite(int linea, int nodo)
    {
        return Colonna("SELECT Num_Uscita || ':' || Tipo || ':' || Settori || ':' || Prog || ':' || DTMF_On || ':' || DTMF_Off || "
                       "':' || ZonaAssociata FROM Uscite WHERE Seriale = ? AND Nodo = ? ORDER BY Num_Uscita",
                       {linea, nodo});
    }
};

}  // namespace

TEST_F(SerialeDorvo, AConcentratorIsPickedEditedAndSavedByKey)
{
    FrmSeriale* f = Linea(2, 3);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().endsWith(T(566) + " : 2"));
    // The window was asked for page 3, which is the tab with index 2.
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_TRUE(Voce(f, QStringLiteral("MnuSeriale2_3"))->isChecked());
    EXPECT_FALSE(Voce(f, QStringLiteral("MnuSeriale1_3"))->isChecked());
    EXPECT_FALSE(f->GridIng->isVisible()) << "nothing shown before a concentrator is picked";

    f->PctConc->click();
    EXPECT_TRUE(f->LstIndConc->isVisible());
    Scegli(f->LstIndConc, "203");
    EXPECT_EQ(f->strConcSel, "3");
    EXPECT_EQ(f->GridIng->rowCount(), 4);
    EXPECT_EQ(f->GridOut->rowCount(), 3);
    EXPECT_EQ(f->LblTotIng->text(), "4");
    EXPECT_EQ(Testo_Cella(f->GridIng, 0, 3), QStringLiteral("Z3.1").leftJustified(16));

    // Zone 1 (type 1): DS, then the sectors of a 12-sector installation.
    StatoArchivi(Stato_Selezione()).intMaxSettori = 12;
    // The click opens the panel of the zone, so the sector count is changed before it.
    Clic(f->GridIng, 0);
    EXPECT_TRUE(f->Picture4->isVisible());
    EXPECT_FALSE(f->Picture5->isVisible());
    Figlio<QRadioButton>(f->Picture4, "OptDS")->click();
    // The suffix is the bit number: ChkSetIng_2 adds 0x04 to the 0x01 already there, giving the
    // 0x05 expected below.
    Figlio<QCheckBox>(f->Picture4, "ChkSetIng_2")->click();
    // A click changes the record in memory at once, and the grid text with it. The database still
    // holds the old values until CmdSalva.
    EXPECT_EQ(f->Dati().aZone[0].Stato_Compl, 0x05);
    EXPECT_EQ(f->Dati().aZone[0].Settori, 0x05);
    EXPECT_EQ(Testo_Cella(f->GridIng, 0, 4), T(576) + "/" + T(577));
    EXPECT_TRUE(f->booModificatoConc);

    // Output 1 (type 22, remote controlled): its name and codes; a code above 999 cannot be typed.
    Clic(f->GridOut, 0);
    EXPECT_FALSE(f->Picture4->isVisible());
    EXPECT_TRUE(f->Picture5->FraControllo->isVisible());
    f->Picture5->TxtDTMFon->clear();
    // The fourth digit is refused while typing, so the field stops at 123 and the record never
    // sees 1234.
    QTest::keyClicks(f->Picture5->TxtDTMFon, "1234");
    EXPECT_EQ(f->Picture5->TxtDTMFon->text(), "123");
    f->Picture5->TxtDTMFOff->clear();
    QTest::keyClicks(f->Picture5->TxtDTMFOff, "7");
    f->Picture5->TxtNome->clear();
    // The leading spaces and the asterisk are dropped as they are typed.
    QTest::keyClicks(f->Picture5->TxtNome, "  Porta*A");
    EXPECT_EQ(f->Picture5->TxtNome->text(), "PortaA");
    EXPECT_EQ(f->Dati().aUscite[0].DTMF_On, 123);

    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_FALSE(f->booModificatoConc);
    // The row shows both edits, sectors 5 and Stato_Compl 5, and the name that was not touched.
    EXPECT_EQ(Zone(2, 3).split('|').value(0), "1:1:5:5:0:Z3.1");
    EXPECT_EQ(Colonna("SELECT DTMF_On || '/' || DTMF_Off || '/' || Descrizione FROM Uscite WHERE Seriale = 2 AND Nodo = 3 "
                      "AND Num_Uscita = 1"),
              "123/7/PortaA          ");
    EXPECT_EQ(Colonna("SELECT Descrizione FROM Uscite WHERE Seriale = 2 AND Nodo = 3 AND Num_Uscita = 2"),
              QStringLiteral("U3.2").leftJustified(16)) << "names not retyped are written back unchanged";
    EXPECT_EQ(Zone(1, 0).split('|').value(0), "1:1:1:1:0:Z0.1") << "another node untouched";
    EXPECT_TRUE(Log().contains("74/574/"));

    // Another line's menu item reloads the window on that line: the selection is gone.
    Voce(f, QStringLiteral("MnuSeriale1_3"))->trigger();
    // Changing line replaces the window, so the events are processed first and the new window is
    // fetched; the old pointer is not used after this.
    Elabora();
    auto* g = qobject_cast<FrmSeriale*>(Finestra_Attiva());
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->windowTitle().endsWith(" : 1"));
    EXPECT_TRUE(g->strConcSel.isEmpty());
}

TEST_F(SerialeDorvo, PickingAnotherNodeAsksToSaveAndAFailedSaveKeepsTheEdits)
{
    FrmSeriale* f = Linea(1, 3);
    ASSERT_TRUE(f);
    f->PctConc->click();
    Scegli(f->LstIndConc, "100");
    // Row 1 of the grid is the second zone, the aZone[1] checked after the edits are dropped.
    Clic(f->GridIng, 1);
    Figlio<QRadioButton>(f->Picture4, "OptDS")->click();
    // The question: the second button drops the edits.
    f->PctConc->click();
    // Picking the node already shown asks as well. An empty queue after the pick proves that the
    // box did open and took the answer.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    Scegli(f->LstIndConc, "100");
    EXPECT_EQ(Risposte_InAttesa(), 0);
    EXPECT_FALSE(f->booModificatoConc);
    // The edit had added 0x04. The node was read again from the database, so the value is back to
    // 0x01.
    EXPECT_EQ(f->Dati().aZone[1].Stato_Compl, 0x01);
    // A row gone from the database: nothing of the save is written, the edits stay pending.
    Clic(f->GridIng, 0);
    // The edit comes first and the row is deleted after it, so the window still holds a zone 8 for
    // which the save finds no row.
    Figlio<QRadioButton>(f->Picture4, "OptDS")->click();
    Esegui("DELETE FROM Zone WHERE Seriale = 1 AND Nodo = 0 AND Zona = 8");
    // This snapshot is taken before the output is edited, so an equal text after the save means
    // that no output change was left behind.
    const QString uscite = Uscite(1, 0);
    Clic(f->GridOut, 1);
    Figlio<QComboBox>(f->Picture5, "CmbUscite")->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt sends for a choice made by the user, so
    // the test sends it to run the window's handler.
    emit Figlio<QComboBox>(f->Picture5, "CmbUscite")->activated(3);
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(785));
    EXPECT_EQ(Uscite(1, 0), uscite) << "outputs written before the failing zone are undone";
    EXPECT_TRUE(f->booModificatoConc);
    // The window must be usable again after the failure, since the edits are still there to be
    // saved or dropped.
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Log().contains("74/574/"));
    // The same failure after Yes to the node-change question: the node stays, with its edits and the text.
    f->PctConc->click();
    // Yes leads to a save that fails for the same missing zone. The reload of the node must not
    // follow, or the pending edits would be lost.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    Scegli(f->LstIndConc, "100");
    EXPECT_EQ(Risposte_InAttesa(), 0);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(785));
    EXPECT_TRUE(f->booModificatoConc);
    EXPECT_EQ(f->Dati().aZone[0].Stato_Compl, 0x05) << "the edit is still on view";
    EXPECT_FALSE(f->LstIndConc->isVisible());

    // A keypad whose row went: the same on the keypad page (the window left without its pending edits).
    Tastiere();
    // Opening the window again leaves the one with pending edits, which asks first. The answer has
    // to be waiting before Linea is called.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    FrmSeriale* g = Linea(1, 2);
    ASSERT_TRUE(g);
    g->PctTastiera->click();
    Scegli(g->LstIndK, "101");
    // All 24 sectors give 2^24 - 1 = 16777215, the mask that must survive the failed save below.
    g->FraSettori->CmdTutti->click();
    Esegui("DELETE FROM Tastiere WHERE Num_Seriale = 1 AND Num_Nodo = 17");
    g->PctTastiera->click();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    Scegli(g->LstIndK, "103");
    EXPECT_EQ(Risposte_InAttesa(), 0);
    EXPECT_EQ(g->PMessaggi->text(), Leggi_Dizionario(785));
    // The pick of 103 was not carried out: the window still stands on node 17 with its edited
    // mask.
    EXPECT_EQ(g->strTastieraSel, "17");
    EXPECT_EQ(g->lngSettoriTastiera, 16777215);
}

TEST_F(SerialeDorvo, TheKeypadPageShowsAndSavesItsOptionsAndSectors)
{
    Tastiere();
    FrmSeriale* f = Linea(2, 2);
    ASSERT_TRUE(f);
    f->PctTastiera->click();
    Scegli(f->LstIndK, "200");
    EXPECT_EQ(f->strTastieraSel, "16");
    EXPECT_EQ(f->lngSettoriTastiera, 0) << "a Null mask loads as no sector";
    // The stored options are 2: bit 1 is clear, so no gong, and bit 2 is set, so OptEnt.
    EXPECT_TRUE(f->OptNoGong->isChecked());
    EXPECT_TRUE(f->OptEnt->isChecked());
    EXPECT_FALSE(f->OptAuto->isEnabled());
    f->CmdSalva->click();
    EXPECT_EQ(Valore("SELECT Settori FROM Tastiere WHERE Num_Seriale = 2 AND Num_Nodo = 16").toInt(), 0);

    FrmSeriale* g = Linea(1, 2);
    ASSERT_TRUE(g);
    g->PctTastiera->click();
    EXPECT_EQ(g->LstIndK->count(), 2);
    Scegli(g->LstIndK, "103");
    // The stored 13 is 8 + 4 + 1: bit 1 shows the gong, bit 2 is clear and shows OptNoEnt, and bit
    // 4 shows OptAuto.
    EXPECT_TRUE(g->OptGong->isChecked());
    EXPECT_TRUE(g->OptNoEnt->isChecked());
    EXPECT_TRUE(g->OptAuto->isChecked()) << "bit 4 shown, not editable";
    EXPECT_EQ(g->LblVersK->text(), "1.2");
    EXPECT_EQ(g->lngSettoriTastiera, 5);
    g->OptEnt->click();
    g->FraSettori->CmdTutti->click();
    EXPECT_EQ(g->lngSettoriTastiera, 16777215);
    g->CmdSalva->click();
    // The value is built from the three shown options, 1 + 2 + 4 = 7, with OptEnt now chosen. Bit
    // 8 has no control on the page and is not carried over.
    EXPECT_EQ(Valore("SELECT Buzzer FROM Tastiere WHERE Num_Seriale = 1 AND Num_Nodo = 19").toInt(), 7)
        << "the options as shown; bit 8 of the stored 13 is gone";
    EXPECT_EQ(Valore("SELECT Settori FROM Tastiere WHERE Num_Seriale = 1 AND Num_Nodo = 19").toInt(), 16777215);

    const QString stampa = Testo_StampaPdf("tastiera.pdf", [&] { g->MnuStampaP->trigger(); });
    EXPECT_TRUE(stampa.contains("KP103"));
    EXPECT_TRUE(stampa.contains(T(314)));
    EXPECT_TRUE(stampa.contains(T(312)));
    EXPECT_TRUE(stampa.contains(T(619)));
}

TEST_F(SerialeDorvo, AWholeLineGoesDownAndComesBackUnchanged)
{
    Collega();
    Tastiere();
    // The simulated panel is filled from the database, so a download followed by its read-back
    // should leave the rows as they were.
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    // Telephone-control codes are the PC's own: the read-back keeps them.
    Esegui("UPDATE Uscite SET DTMF_On = 123, DTMF_Off = 45, ZonaAssociata = 6 WHERE Seriale = 1 AND Nodo = 0 AND Num_Uscita = 2");
    // The snapshots are taken after the telephone codes were set, so they hold 123, 45 and 6, and
    // the read-back would be caught if it cleared them.
    const QString zone = Zone(1, 0), uscite = Uscite(1, 0);
    FrmSeriale* f = Linea(1, 3);
    ASSERT_TRUE(f);
    f->Abilita_Trasferimento();
    ASSERT_TRUE(f->MnuScarica->isEnabled());
    // The transfer asks before it starts. The answer is queued first because trigger() returns
    // when the whole transfer is over.
    Conferma();
    f->MnuScarica->trigger();
    EXPECT_EQ(Richieste(97).value(0).mid(0, 2), B(97) + B(16)) << "line 1 node 0";
    EXPECT_EQ(Richieste(82).value(0).mid(0, 2), B(82) + B(16));
    EXPECT_EQ(Richieste(49).last(), B(49) + B(16)) << "the read-back asks the node first";
    EXPECT_EQ(Richieste(96).size(), 1);
    EXPECT_EQ(Richieste(51).size(), 1);
    EXPECT_EQ(Zone(1, 0), zone);
    EXPECT_EQ(Uscite(1, 0), uscite);
    // The read-back counts as an upload of its own: both dates are set, and both operations, 241
    // down and 240 up, are in the log.
    EXPECT_FALSE(Anagrafe("SELECT DownConc1 FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(Anagrafe("SELECT UpConc1 FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_TRUE(Log().contains("241/556/"));
    EXPECT_TRUE(Log().contains("240/556/"));
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Concentrators");
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->isEnabled());
    // The status polling must be running again once the transfer has ended.
    EXPECT_TRUE(PollStato_Attivo());

    // The keypads of the line, one after the other, each from its own row.
    f->SSTab1->setCurrentIndex(1);
    Conferma();
    f->MnuScarica->trigger();
    const auto tastiere = Richieste(90);
    ASSERT_EQ(tastiere.size(), 2);
    // A keypad's request carries line and node in two separate bytes, unlike a concentrator's, and
    // then the options of its own row: 5 for node 17 and 13 for node 19.
    EXPECT_EQ(tastiere[0].mid(1, 3), B(1) + B(17) + B(5));
    EXPECT_EQ(tastiere[1].mid(1, 3), B(1) + B(19) + B(13));
    EXPECT_EQ(Richieste(59).size(), 2);
    // The read-back has written both rows again with the values they were sent with.
    EXPECT_EQ(Colonna("SELECT Buzzer || '/' || Settori FROM Tastiere WHERE Num_Seriale = 1 ORDER BY Num_Nodo"), "5/3|13/5");
    EXPECT_FALSE(Anagrafe("SELECT DownTastiere1 FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_TRUE(Log().contains("241/554/"));
}

TEST_F(SerialeDorvo, ARefusalOrAReplyForAnotherNodeStopsTheLineAsAFailure)
{
    Collega();
    Tastiere();
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    FrmSeriale* f = Linea(1, 2);
    ASSERT_TRUE(f);
    // The second keypad's reply names keypad 18: the first is stored, the upload fails.
    image.set(B(59) + B(1) + B(19), B(1) + B(18) + B(0x11) + B(1) + B(0) + B(0) + B(0) + B(1));
    // The image was filled before this, so the panel still holds 3 and 5 while the rows hold 0. A
    // mask that is not 0 afterwards can have come from the upload alone.
    Esegui("UPDATE Tastiere SET Settori = 0");
    Conferma();
    f->MnuCarica->trigger();
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(218))) << f->PMessaggi->text().toStdString();
    // Node 17 received its 3 before the failure and keeps it. Node 19 stays at 0, because the
    // reply named node 18.
    EXPECT_EQ(Colonna("SELECT Settori FROM Tastiere WHERE Num_Seriale = 1 ORDER BY Num_Nodo"), "3|0");
    EXPECT_FALSE(Log().contains("240/554/"));

    // A refused keypad download ends the line there: the second is not sent.
    sim->naksPerFrame = 1000;
    Conferma();
    f->MnuScarica->trigger();
    // A refused request is not in this list; the message below shows that the download got as far
    // as the first keypad.
    EXPECT_TRUE(Richieste(90).isEmpty());
    EXPECT_EQ(f->PMessaggi->text(), T(219) + " " + T(554) + "101 - " + T(528)) << "the first keypad failed, the second never went";
    EXPECT_TRUE(Anagrafe("SELECT DownTastiere1 FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->isEnabled());
    // The session must be released after a failure too, or it would still count as busy for the
    // next operation.
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(SerialeDorvo, AfterARefusedBlockNoReportCodeGoes)
{
    // These two updates give the zone a report code to send. They come before the image is filled,
    // so the panel and the database start out equal.
    Esegui("UPDATE Modem SET Proto = 3");
    Esegui("UPDATE Zone SET Codici = 9 WHERE Seriale = 2 AND Nodo = 3 AND Zona = 1");
    Collega();
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    FrmSeriale* f = Linea(2, 3);
    ASSERT_TRUE(f);
    // Table: the block the panel refuses from (zones, outputs) and the caption of that step.
    const struct { int codice; int testo; } kCasi[] = {{97, 82}, {82, 87}};
    // In this table 82 has two uses: a text number in the first row and a block code in the
    // second.
    for (const auto& c : kCasi) {
        sim->naksPerFrame = 0;
        // The simulator keeps the frames of both rounds, so counting starts from what it had
        // received before this one.
        const int prima = int(sim->received.size());
        // The refusal is chosen again at each frame that carries data and turned off for other
        // blocks. A report code would therefore be accepted if it were sent, so its absence shows
        // that the window stopped by itself.
        const auto rifiuta = QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, sim.get(),
                                              [this, c](const auto& t) {
                                                  if (!t.data.isEmpty()) sim->naksPerFrame = t.data.startsWith(B(c.codice)) ? 1000 : 0;
                                              });
        Conferma();
        f->MnuScarica->trigger();
        // The handler of this round must go before the next one starts, otherwise two would set
        // the same counter for different codes.
        QObject::disconnect(rifiuta);
        // Refused frames are counted here too, since received holds whatever arrived.
        const auto inviati = [&](int codice) {
            return std::count_if(sim->received.begin() + prima, sim->received.end(), [&](const auto& t) { return t.data.startsWith(B(codice)); });
        };
        EXPECT_GT(inviati(c.codice), 0) << c.codice;
        EXPECT_EQ(inviati(121), 0) << c.codice << ": no report code after the refusal";
        // The message names the step that failed and the node, 203, not the later steps that never
        // went.
        EXPECT_EQ(f->PMessaggi->text(), T(219) + " " + T(c.testo) + "203 - " + T(528)) << c.codice;
        EXPECT_TRUE(Anagrafe("SELECT DownConc2 FROM Impianti WHERE CodiceImp = 42").isNull()) << c.codice;
        EXPECT_TRUE(f->isEnabled());
    }
    sim->naksPerFrame = 0;
}

// Keypads added since the node lists were captured: the bar of the whole page counts them from its first step.
TEST_F(SerialeDorvo, TheBarOfAWholePageIsSizedByTheNodesTheDatabaseHoldsNow)
{
    Collega();
    Tastiere();  // lists captured with keypads 101 and 103
    // Nodes 18 and 20 are added without a new capture: the lists know two keypads and the database
    // holds four.
    for (int nodo : {18, 20}) {
        Esegui("INSERT INTO Nodo_IO (Seriale, Nodo) VALUES (1, ?)", {nodo});
        Esegui("INSERT INTO Tastiere (Num_Seriale, Num_Nodo, Buzzer, Settori) VALUES (1, ?, 0, 1)", {nodo});
    }
    FrmSeriale* f = Linea(1, 2);
    ASSERT_TRUE(f);
    QList<int> valori;
    // Zeros are left out, so the first value kept is the first step and not a reset of the bar.
    QObject::connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&](int v) {
        if (v > 0) valori << v;
    });
    for (QAction* voce : {f->MnuCarica, f->MnuScarica}) {
        valori.clear();
        f->Abilita_Trasferimento();
        Conferma();
        voce->trigger();
        ASSERT_FALSE(valori.isEmpty()) << voce->objectName().toStdString();
        // The upload has 2 x 4 + 2 = 10 steps, so its first one moves the bar to 10. The download
        // counts its read-back as well, 20 steps, and starts at 5. Later values are not checked,
        // so the outcome of the transfer does not matter here.
        EXPECT_EQ(valori.first(), voce == f->MnuCarica ? 10 : 5) << "one step of 2 x 4 keypads + 2";
    }
}

// The bus changes while the window is open (a keypad gone, two new ones): the whole page sends the keypads
// the database holds now, each once, and its bar counts them, full at the read-back's last step and not before.
TEST_F(SerialeDorvo, AWholePageAfterTheBusChangedSendsAndCountsTheNodesOfNow)
{
    Collega();
    Tastiere();  // keypads 101 and 103 on line 1
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    FrmSeriale* f = Linea(1, 2);
    ASSERT_TRUE(f);
    // The window is already open when the rows change, so a node list read at opening would still
    // name 19 and miss 18 and 20.
    Esegui("DELETE FROM Tastiere WHERE Num_Seriale = 1 AND Num_Nodo = 19");
    Esegui("DELETE FROM Nodo_IO WHERE Seriale = 1 AND Nodo = 19");
    for (int nodo : {18, 20}) {
        Esegui("INSERT INTO Nodo_IO (Seriale, Nodo) VALUES (1, ?)", {nodo});
        Esegui("INSERT INTO Tastiere (Num_Seriale, Num_Nodo, Buzzer, Settori) VALUES (1, ?, 0, 1)", {nodo});
    }
    QList<int> valori;
    QObject::connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&](int v) {
        if (v > 0) valori << v;
    });
    f->Abilita_Trasferimento();
    Conferma();
    f->MnuScarica->trigger();
    QList<int> nodi;
    // Byte 0 is the code, byte 1 the line and byte 2 the node. The cast to quint8 keeps the value
    // unsigned.
    for (const QByteArray& r : Richieste(90)) nodi << int(quint8(r.at(2)));
    EXPECT_EQ(nodi, (QList<int>{17, 18, 20})) << f->PMessaggi->text().toStdString();
    // One read for each keypad sent, the two new ones included.
    EXPECT_EQ(Richieste(59).size(), 3) << "the read-back";
    // Two steps a keypad and two more, each way: 16 steps, every one moving the bar (none lost against a full
    // bar sized for fewer nodes), the last near the end.
    ASSERT_EQ(valori.size(), 16) << testing::PrintToString(valori);
    // Sorted and without equal neighbours means that each value is greater than the one before. A
    // bar that filled too early would repeat its maximum and lose steps.
    EXPECT_TRUE(std::is_sorted(valori.begin(), valori.end()) && std::adjacent_find(valori.begin(), valori.end()) == valori.end())
        << testing::PrintToString(valori);
    EXPECT_GT(valori.last(), f->ProgressBar1->maximum() * 9 / 10);
}

TEST_F(SerialeDorvo, TheWholeLinePrintoutHoldsTheConfigurationKeypadsAndConcentrators)
{
    Tastiere();
    FrmSeriale* f = Linea(1, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(Testo_Cella(f->GridConf, 2, 4), "1") << "the line's concentrators";
    const QString testo = Testo_StampaPdf("linea.pdf", [&] { f->MnuStampaPG->trigger(); });
    // Text taken from the PDF may be split by extra spaces, so it is simplified before the caption
    // is looked for.
    EXPECT_TRUE(testo.simplified().contains(T(618) + " : 1"));
    EXPECT_TRUE(testo.contains("KP101"));
    EXPECT_TRUE(testo.contains("KP103"));
    EXPECT_TRUE(testo.contains("UR100"));
    EXPECT_TRUE(testo.contains("Z0.8"));
    EXPECT_LT(testo.indexOf("KP103"), testo.indexOf("UR100")) << "keypads before concentrators";
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(SerialeDorvo, OneConcentratorTravelsWithItsAddressAndTheReportCodesFollow)
{
    // Codes are set on the zone and in the modem before the image is filled, so that report codes
    // are part of this transfer.
    Esegui("UPDATE Modem SET Proto = 3");
    Esegui("UPDATE Zone SET Codici = 9 WHERE Seriale = 2 AND Nodo = 3 AND Zona = 1");
    Collega();
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    FrmSeriale* f = Linea(2, 3);
    ASSERT_TRUE(f);
    f->PctConc->click();
    // With a node picked, the transfer is for that node alone; the tests that pick none send the
    // whole line.
    Scegli(f->LstIndConc, "203");
    // Opens the zone's panel, so that the check at the end can see it closed by the reload.
    Clic(f->GridIng, 0);
    Conferma();
    f->MnuScarica->trigger();
    ASSERT_EQ(Richieste(97).size(), 1);
    EXPECT_EQ(Richieste(97)[0].mid(1, 1), B(2 * 16 + 3));
    EXPECT_EQ(Richieste(82).value(0).mid(1, 1), B(2 * 16 + 3));
    EXPECT_EQ(Richieste(121).size(), 4) << "the report codes of every line";
    EXPECT_EQ(Richieste(49).last(), B(49) + B(2 * 16 + 3));
    EXPECT_EQ(Richieste(119).size(), 4) << "read back with the concentrator";
    EXPECT_FALSE(Anagrafe("SELECT DownConc2 FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_TRUE(Anagrafe("SELECT DownConc1 FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_TRUE(Log().contains("241/556/"));
    EXPECT_EQ(f->GridIng->rowCount(), 4);
    EXPECT_FALSE(f->Picture4->isVisible()) << "the reloaded grids close the panel";
    EXPECT_FALSE(f->ProgressBar1->isVisible());
}

// Each page keeps its own pending edits: an upload replaces the node of its page, and its edits with it,
// while the node of the other page keeps its edits, asked for on the way out.
TEST_F(SerialeDorvo, AnUploadReplacesTheEditsOfItsPageAloneAndTheOthersAreAskedFor)
{
    Collega();
    Tastiere();
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    FrmSeriale* f = Linea(1, 2);
    ASSERT_TRUE(f);
    f->PctTastiera->click();
    Scegli(f->LstIndK, "103");
    // Leaves an edit pending on the keypad page, and the test then moves to the other tab without
    // saving it. The concentrator gets its own edit next, so both pages are pending before the
    // first upload.
    f->OptEnt->click();
    f->SSTab1->setCurrentIndex(2);
    f->PctConc->click();
    Scegli(f->LstIndConc, "100");
    Clic(f->GridIng, 0);
    Figlio<QRadioButton>(f->Picture4, "OptDS")->click();
    ASSERT_EQ(f->Dati().aZone[0].Stato_Compl, 0x05);

    // The keypads' upload: the keypad as the panel holds it, the concentrator's edit still on view and asked for.
    f->SSTab1->setCurrentIndex(1);
    Conferma();
    f->MnuCarica->trigger();
    EXPECT_TRUE(Log().contains("240/554/")) << f->PMessaggi->text().toStdString();
    // The panel still holds the stored options 13, where bit 2 is clear, so the unsaved click on
    // OptEnt is gone.
    EXPECT_TRUE(f->OptNoEnt->isChecked()) << "the keypad as the panel sent it";
    EXPECT_EQ(f->Dati().aZone[0].Stato_Compl, 0x05);
    // The record of shown boxes also holds the confirmations of the transfers. It is emptied so
    // that the count below covers just the way out.
    Dialoghi_Mostrati().clear();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));  // No: stay
    // Image1 is the way out of the window. One box is expected, for the concentrator, since the
    // keypad has nothing pending any more.
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    Elabora();
    EXPECT_EQ(Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox")), 1);
    ASSERT_EQ(Finestra_Attiva(), f) << "the concentrator's edit kept the window";

    // The concentrators' upload replaces that edit too: nothing is left to ask about.
    f->SSTab1->setCurrentIndex(2);
    Conferma();
    f->MnuCarica->trigger();
    EXPECT_TRUE(Log().contains("240/556/")) << f->PMessaggi->text().toStdString();
    // 0x05 was the edit; the panel's 0x01 has replaced it on view.
    EXPECT_EQ(f->Dati().aZone[0].Stato_Compl, 0x01) << "the zone as the panel sent it";
    Dialoghi_Mostrati().clear();
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    Elabora();
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
    // With nothing pending on either page, the same click leaves the window without a question.
    EXPECT_NE(Finestra_Attiva(), f);
}

TEST_F(SerialeDorvo, AKeypadThatCannotBeReadShowsNothingOfThePreviousOneAndIsNotSaved)
{
    Tastiere();
    FrmSeriale* f = Linea(1, 2);
    ASSERT_TRUE(f);
    f->PctTastiera->click();
    // Keypad 103 is loaded first because its mask, 5, differs from the 3 of keypad 101, so a value
    // left over would be seen.
    Scegli(f->LstIndK, "103");
    ASSERT_EQ(f->lngSettoriTastiera, 5);
    Esegui("ALTER TABLE Tastiere DROP COLUMN Versione");  // keypad 101's row can be written, not read
    f->PctTastiera->click();
    Scegli(f->LstIndK, "101");
    EXPECT_EQ(f->lngSettoriTastiera, 0) << "keypad 103's sectors do not stand for 101's";
    // Both keypads have bit 1 set in their options, so a cleared button means that neither of them
    // is being shown.
    EXPECT_FALSE(f->OptGong->isChecked());
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    // A disabled button ignores click(), so the signal is sent by hand: the handler itself must
    // also refuse to save a keypad that was not read.
    emit f->CmdSalva->clicked(false);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(433).trimmed());
    EXPECT_EQ(Colonna("SELECT Buzzer || '/' || Settori FROM Tastiere WHERE Num_Seriale = 1 AND Num_Nodo = 17"), "5/3");
    EXPECT_FALSE(Log().contains("74/574/"));

    // Read whole again, the keypad can be saved.
    Esegui("ALTER TABLE Tastiere ADD COLUMN Versione TEXT");
    // The column is back, with Null for the old rows, and picking the keypad again is enough to
    // bring the Save button back.
    f->PctTastiera->click();
    Scegli(f->LstIndK, "101");
    EXPECT_EQ(f->lngSettoriTastiera, 3);
    EXPECT_TRUE(f->CmdSalva->isEnabled());
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
}

// A concentrator whose node row went since the list was shown: nothing of the one shown before stands for it,
// and its load says it failed, so nothing is saved or sent from it.
TEST_F(SerialeDorvo, AConcentratorWithoutItsNodeRowShowsNothingOfThePreviousOneAndIsNotSaved)
{
    // The node is added before the window opens, so that 205 is in the list and can still be
    // picked after its row is gone.
    Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (2, 5, 2, 1, '2.0')");
    FrmSeriale* f = Linea(2, 3);
    ASSERT_TRUE(f);
    f->PctConc->click();
    Scegli(f->LstIndConc, "203");
    ASSERT_EQ(f->GridIng->rowCount(), 4);
    ASSERT_TRUE(f->CmdSalva->isEnabled());
    f->PctConc->click();
    // The row goes between showing the list and picking from it, so the entry is there but its
    // node is not.
    Esegui("DELETE FROM Nodo_IO WHERE Seriale = 2 AND Nodo = 5");
    Scegli(f->LstIndConc, "205");
    EXPECT_EQ(f->LblVers->text(), "");
    EXPECT_EQ(f->LblTotIng->text(), "0");
    EXPECT_EQ(f->LblTotOut->text(), "0");
    // Node 203 had 4 zones on view. Its rows must go, since anything left would look like the
    // zones of 205.
    EXPECT_EQ(f->GridIng->rowCount(), 0);
    EXPECT_EQ(f->GridOut->rowCount(), 0);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(393));
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    EXPECT_TRUE(LogErrori().contains("FrmSeriale.Db_Concentratori")) << LogErrori().toStdString();
}

TEST_F(SerialeDorvo, TheWholeLinePrintoutTakesTheNodesTheDatabaseHoldsNow)
{
    Tastiere();  // the node lists captured with keypads 101 and 103
    Esegui("INSERT INTO Nodo_IO (Seriale, Nodo) VALUES (1, 18)");
    Esegui("INSERT INTO Tastiere (Num_Seriale, Num_Nodo, Buzzer, Settori, Versione) VALUES (1, 18, 0, 1, '1.1')");
    // The Tastiere row of node 19 stays, so its absence from the printout shows that the keypads
    // are taken from Nodo_IO.
    Esegui("DELETE FROM Nodo_IO WHERE Seriale = 1 AND Nodo = 19");
    FrmSeriale* f = Linea(1, 1);
    ASSERT_TRUE(f);
    const QString testo = Testo_StampaPdf("linea.pdf", [&] { f->MnuStampaPG->trigger(); });
    // Node 18 prints as KP102, by 100 + 18 - 16.
    EXPECT_TRUE(testo.contains("KP102")) << "a keypad added since the capture";
    EXPECT_FALSE(testo.contains("KP103")) << "a keypad removed since";

    // Keypad rows that cannot be read, then a bus that cannot be listed: each failed section says so.
    Esegui("ALTER TABLE Tastiere DROP COLUMN Buzzer");
    const QString tastiere = Testo_StampaPdf("tastiere.pdf", [&] { f->MnuStampaPG->trigger(); });
    // Two keypads are left on the line, 101 and 102, and the failure text stands twice. The
    // printout goes on to the concentrators after them.
    EXPECT_EQ(tastiere.simplified().count(T(142)), 2) << tastiere.toStdString();
    EXPECT_TRUE(tastiere.contains("UR100")) << "the sections after them are printed";
    Esegui("ALTER TABLE Nodo_IO RENAME TO Nodi");
    // With the table renamed the nodes cannot be listed at all. The printout is still produced and
    // carries the failure text.
    const QString linea = Testo_StampaPdf("linea2.pdf", [&] { f->MnuStampaPG->trigger(); });
    EXPECT_TRUE(linea.simplified().contains(T(142))) << linea.toStdString();
}
