// The central-unit window of a Dorvo installation, driven through its controls: showing, editing and saving
// the zones and outputs, the page transfers end to end on the in-process line with the panel simulator, and
// the printouts.

#include "FixtureDorvo.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/dorvo/windows/FrmConfDorvo.h"
#include "families/dorvo/windows/FrmUnitaC.h"
#include "link/Corsa.h"
#include "link/ScritturaLinea.h"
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
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QLabel>
#include <QTest>

using namespace dorvotest;

namespace {

using testo_dizionario::T;

// Adds four seeded records to the Dorvo fixture and the helpers that act on the window as an
// operator would. Tests compare three places after each action: the record in memory (Dati()), the
// grid row on view and the database row, because an edit reaches the first two at once and the
// third only on a save or transfer.
class UnitaCDorvo : public FixtureDorvo {
protected:
    // The base fixture goes first because the statements here are UPDATEs: on a row that does not
    // exist yet they would succeed and change nothing, and the tests would start from the wrong
    // records.
    void SetUp() override
    {
        FixtureDorvo::SetUp();
        // Zone 1 a key with the maintained bit the central unit cannot show, zone 3 a type-3 zone; output 1 a
        // type-19 with gong and test, output 2 a type-12 with stray bits.
        Esegui("UPDATE Zone SET TipoIngresso = 17, Stato_Compl = 16, Descrizione = '  KEY' WHERE Seriale = 0 AND Zona = 1");
        // Bit 0x01 alone is set here, so choosing DS later must give 0x01 + 0x04 = 0x05. Any other
        // result means the edit lost the old bit or touched a third one.
        Esegui("UPDATE Zone SET TipoIngresso = 3, Stato_Compl = 1, Descrizione = 'HALL' WHERE Seriale = 0 AND Zona = 3");
        // 96 is 0x60, two bits set together. They have a meaning only for this type, which is why
        // the later change to type 20 is expected to bring Prog to 0.
        Esegui("UPDATE Uscite SET Tipo = 19, Prog = 96 WHERE Seriale = 0 AND Num_Uscita = 1");
        Esegui("UPDATE Uscite SET Tipo = 12, Prog = 5 WHERE Seriale = 0 AND Num_Uscita = 2");
    }
    // Opens the window on a page counted from 1. The page is stored before the window opens
    // because the window takes its starting tab from it: page 2 gives tab index 1. A window of
    // another class yields null; EXPECT lets the helper return it, so callers ASSERT the pointer
    // before using it.
    FrmUnitaC* Unita(int pagina = 1)
    {
        intPagina() = qint16(pagina);
        auto* f = qobject_cast<FrmUnitaC*>(Apri(QStringLiteral("FrmUnitaC")));
        EXPECT_TRUE(f);
        return f;
    }
    // Rows count from 0, so row 2 is zone 3 or output 3. The click goes to the viewport, which is
    // where a table receives its mouse events and whose coordinates visualItemRect uses. The
    // ASSERT leaves this helper only, not the test that called it.
    static void Clic(QTableWidget* g, int riga)
    {
        QTableWidgetItem* cella = g->item(riga, 0);
        ASSERT_TRUE(cella);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(cella).center());
    }
    // Searches the whole tree of children by object name and type. A wrong name or a control of
    // another class gives null and a failure that prints the name.
    template <typename W>
    static W* Figlio(QWidget* f, const char* nome)
    {
        W* w = f->findChild<W*>(QLatin1String(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex. The signal
    // is therefore emitted by hand, after the index has changed, so that a handler reading the
    // combo box finds the new entry.
    static void Scegli(QComboBox* c, int voce)
    {
        c->setCurrentIndex(voce);
        emit c->activated(voce);
    }
    // One line per logged operation with its fields parted by "/". Tests search for the leading
    // pair, for example "74/100/" for a save of this window.
    QString Log() const { return RigheOperaz({"Parametro", "Operazione", "Descrizione"}).join('\n'); }
};

}  // namespace

// Follows the zones, then the outputs, and ends with one save, so the database checks at the end
// cover the edits made on both pages. The order matters: later expectations build on the records
// changed earlier.
TEST_F(UnitaCDorvo, ShowingARowChangesNothingAndEveryEditReachesItsRecordAndRow)
{
    FrmUnitaC* f = Unita();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), T(100).toUpper());
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    EXPECT_EQ(f->GridIng->rowCount(), 8);
    EXPECT_FALSE(f->Picture5->isVisible()) << "no panel before a row is chosen";
    EXPECT_EQ(f->LblVers->text(), "1.4");

    // The key zone: shown pulse and disabled, its maintained bit kept; its description moves left.
    Clic(f->GridIng, 0);
    EXPECT_TRUE(f->Picture5->isVisible());
    EXPECT_EQ(Figlio<QLabel>(f, "Label5")->text(), T(267) + " 1");
    auto* imp = Figlio<QRadioButton>(f, "OptImp");
    EXPECT_TRUE(imp->isChecked());
    EXPECT_FALSE(imp->isEnabled());
    // 0x10 is the seeded 16: the option on view differs from the stored bit, and merely showing
    // the row must not write the option back.
    EXPECT_EQ(f->Dati().aZone[0].Stato_Compl, 0x10);
    // The seed has two leading blanks. They go, and the text is filled up again to the fixed
    // width: 3 letters and 13 blanks make 16.
    EXPECT_EQ(f->Dati().aZone[0].Descrizione, QStringLiteral("KEY").leftJustified(16));
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(592));

    // Enter on a row opens it like a click; DS on the type-3 zone sets bit 0x04 and rewrites the row.
    f->GridIng->setCurrentCell(2, 0);
    QTest::keyClick(f->GridIng, Qt::Key_Return);
    EXPECT_EQ(Figlio<QLabel>(f, "Label5")->text(), T(267) + " 3");
    Figlio<QRadioButton>(f, "OptDS")->click();
    // DS adds its bit to the one already there: 0x01 | 0x04 = 0x05.
    EXPECT_EQ(f->Dati().aZone[2].Stato_Compl, 0x05);
    EXPECT_EQ(Testo_Cella(f->GridIng, 2, 4), T(576) + "/" + T(577));
    // The description takes letters, digits, blank, "-" and "." only, 16 at most.
    auto* nome = Figlio<QLineEdit>(f, "TxtNomeIng");
    nome->clear();
    // "*" and "_" are dropped as they are typed and do not count towards the limit. "Sala-1" is 6
    // characters, the blank makes 7, and "ABCDEFGHI" fills the last 9, so J to P find no room.
    QTest::keyClicks(nome, "Sala-1*_ ABCDEFGHIJKLMNOP");
    EXPECT_EQ(nome->text(), "Sala-1 ABCDEFGHI");
    EXPECT_EQ(Testo_Cella(f->GridIng, 2, 3), "Sala-1 ABCDEFGHI");
    // A sector box keeps only the installation's sectors.
    StatoArchivi(Stato_Selezione()).intMaxSettori = 12;
    // The row is opened again after the limit changed, so that the sector boxes are set up for 12
    // sectors.
    Clic(f->GridIng, 2);
    Figlio<QPushButton>(f, "CmdAssIng")->click();
    // 4095 is 2^12 - 1: bits 0 to 11, one for each of the 12 sectors. Box 12, checked next, is the
    // first beyond them.
    EXPECT_EQ(f->Dati().aZone[2].Settori, 4095);
    EXPECT_FALSE(Figlio<QCheckBox>(f, "ChkSetIng_12")->isEnabled());

    // Outputs: showing the type-12 output keeps its bits; a type change is the only normalisation.
    f->SSTab1->setCurrentIndex(1);
    // Changing the tab also updates the shared page number, which stays one above the tab index.
    EXPECT_EQ(intPagina(), 2);
    EXPECT_EQ(f->GridOut->rowCount(), 11);
    Clic(f->GridOut, 1);
    // Compare with the type change below: a save after mere browsing must leave these bits as they
    // were.
    EXPECT_EQ(f->Dati().aUscite[1].Prog, 5);
    Clic(f->GridOut, 0);
    auto* tipo = Figlio<QComboBox>(f, "CmbAllarme");
    // The combo index equals the output type. A refused choice must be undone in both places, so
    // the record and the combo box are each expected back at 19.
    Scegli(tipo, 17);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(324)) << "type 17 is refused";
    EXPECT_EQ(f->Dati().aUscite[0].Tipo, 19);
    EXPECT_EQ(tipo->currentIndex(), 19);
    Scegli(tipo, 20);
    EXPECT_EQ(f->Dati().aUscite[0].Tipo, 20);
    EXPECT_EQ(f->Dati().aUscite[0].Prog, 0) << "gong and test do not carry over as delay and activation";
    EXPECT_FALSE(Figlio<QCheckBox>(f, "ChkAttivazione")->isChecked());
    EXPECT_FALSE(Figlio<QWidget>(f, "FraControllo")->isVisible());

    // Save: every record to its row, one log entry.
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(Valore("SELECT Stato_Compl FROM Zone WHERE Seriale = 0 AND Zona = 3").toInt(), 5);
    EXPECT_EQ(Valore("SELECT Descrizione FROM Zone WHERE Seriale = 0 AND Zona = 3").toString(), "Sala-1 ABCDEFGHI");
    // The zone was only clicked, never edited, yet its realigned description is stored at full
    // width, while its Stato_Compl below still holds 16.
    EXPECT_EQ(Valore("SELECT Descrizione FROM Zone WHERE Seriale = 0 AND Zona = 1").toString(), "KEY" + QString(13, ' '));
    EXPECT_EQ(Valore("SELECT Stato_Compl FROM Zone WHERE Seriale = 0 AND Zona = 1").toInt(), 16);
    EXPECT_EQ(Valore("SELECT Tipo || '/' || Prog FROM Uscite WHERE Seriale = 0 AND Num_Uscita = 1").toString(), "20/0");
    EXPECT_EQ(Valore("SELECT Prog FROM Uscite WHERE Seriale = 0 AND Num_Uscita = 2").toInt(), 5);
    EXPECT_EQ(Valore("SELECT Settori FROM Zone WHERE Seriale = 1 AND Nodo = 0 AND Zona = 1").toInt(), 1) << "other nodes untouched";
    EXPECT_TRUE(Log().contains("74/100/"));
}

// An emptied name is held and stored as 16 blanks, not as an empty string, so the record keeps its
// fixed width. The edit box alone shows it as empty.
TEST_F(UnitaCDorvo, ADoubleClickOnTheZoneNameEmptiesItsRecordAndRowAndTheSaveStoresIt)
{
    FrmUnitaC* f = Unita();
    ASSERT_TRUE(f);
    Clic(f->GridIng, 2);
    auto* nome = Figlio<QLineEdit>(f, "TxtNomeIng");
    ASSERT_EQ(nome->text(), "HALL");
    QTest::mouseDClick(nome, Qt::LeftButton);
    EXPECT_TRUE(nome->text().isEmpty());
    EXPECT_EQ(f->Dati().aZone[2].Descrizione, QString(16, ' '));
    EXPECT_EQ(Testo_Cella(f->GridIng, 2, 3).trimmed(), "");
    f->CmdSalva->click();
    EXPECT_EQ(Valore("SELECT Descrizione FROM Zone WHERE Seriale = 0 AND Zona = 3").toString(), QString(16, ' '));
}

// Checks that a save is all or nothing, and that the window can be used again after the failure.
TEST_F(UnitaCDorvo, AFailedSaveWritesNothingAndSaysSo)
{
    FrmUnitaC* f = Unita();
    ASSERT_TRUE(f);
    Clic(f->GridIng, 2);
    Figlio<QRadioButton>(f, "OptDS")->click();
    // The window has already loaded this output, so the save still has a record for it but finds
    // no row to update. The zone edit made just before is the part that must not survive.
    Esegui("DELETE FROM Uscite WHERE Seriale = 0 AND Num_Uscita = 11");
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(785));
    EXPECT_EQ(Valore("SELECT Stato_Compl FROM Zone WHERE Seriale = 0 AND Zona = 3").toInt(), 1) << "nothing of the save stays";
    EXPECT_FALSE(Log().contains("74/100/"));
    EXPECT_TRUE(LogErrori().contains("FrmUnitaC.CmdSalva_Click"));
    EXPECT_TRUE(f->isEnabled());
    // The busy flag has to be released on the failure path as well as after a good save.
    EXPECT_FALSE(Sessione().booOccupato);

    // With an operator of level 4 the window still opens, but saving is not offered.
    Accedi(4);
    FrmUnitaC* g = Unita();
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->CmdSalva->isEnabled());
}

// A central unit without its node row shows no zones or outputs and says its load failed: nothing is saved.
TEST_F(UnitaCDorvo, WithoutItsNodeRowTheCentralUnitShowsNothingAndIsNotSaved)
{
    // The row goes before the window opens, because it is the load that has to fail.
    Esegui("DELETE FROM Nodo_IO WHERE Seriale = 0 AND Nodo = 0");
    FrmUnitaC* f = Unita();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->LblVers->text(), "");
    // The grid may keep its rows, but none may show a zone number, which would pass for loaded
    // data.
    for (int r = 0; r < f->GridIng->rowCount(); ++r) EXPECT_EQ(Testo_Cella(f->GridIng, r, 0), "") << r;
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(393));
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    EXPECT_TRUE(LogErrori().contains("FrmUnitaC.DB_Centrale")) << LogErrori().toStdString();
}

// Enters page 2 from the configuration window's menu, then page 1 from the window's own menu. The
// first changes window; the second only changes the tab of the window already open.
TEST_F(UnitaCDorvo, TheMenuOpensEitherPageAndTheWindowMarksItsOwnEntry)
{
    auto* conf = qobject_cast<FrmConfDorvo*>(Apri(QStringLiteral("FrmConfDorvo")));
    ASSERT_TRUE(conf);
    QAction* voce = Voce(conf, QStringLiteral("MnuProgCentrale_2"));
    ASSERT_TRUE(voce);
    EXPECT_TRUE(voce->isEnabled());
    voce->trigger();
    Elabora();
    auto* f = qobject_cast<FrmUnitaC*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(Voce(f, QStringLiteral("MnuProgCentrale_2"))->isChecked());
    // Each stamp has its caption, so a page never uploaded still says what the empty stamps are.
    for (auto [nome, id] : {std::pair{"Label17", 180}, std::pair{"Label18", 181}}) {
        auto* l = f->findChild<QLabel*>(QLatin1String(nome));
        ASSERT_TRUE(l) << nome;
        EXPECT_TRUE(l->isVisibleTo(f)) << nome;
        EXPECT_EQ(l->text(), T(id)) << nome;
    }
    Voce(f, QStringLiteral("MnuProgCentrale_1"))->trigger();
    // No event processing is needed here: the tab changes within the trigger, and the active
    // window is still the same object.
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    EXPECT_EQ(Finestra_Attiva(), f);
}

TEST_F(UnitaCDorvo, ADownloadSendsTheSavedZonesWithTheirReportCodesAndReadsThemBack)
{
    // The receiver protocol with per-zone codes and a reporting zone: the codes go and are read back.
    Esegui("UPDATE Modem SET Proto = 3");
    // Gives zone 2 report codes to send; without them the transfer would have no per-zone codes to
    // check.
    Esegui("UPDATE Zone SET TipoIngresso = 1, Codici = 7 WHERE Seriale = 0 AND Zona = 2");
    Collega();
    // The panel image is filled from the installation's data, so the simulator can answer the
    // requests that follow.
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    FrmUnitaC* f = Unita();
    ASSERT_TRUE(f);
    Clic(f->GridIng, 2);
    Figlio<QRadioButton>(f, "OptDS")->click();
    f->CmdSalva->click();
    Clic(f->GridIng, 0);
    Figlio<QRadioButton>(f, "OptEsc")->click();  // not saved: the download sends what the database holds
    // 0x10 | 0x01 = 0x11, in memory only. The difference from the stored 0x10 shows later which of
    // the two was sent.
    ASSERT_EQ(f->Dati().aZone[0].Stato_Compl, 0x11);
    // Taken after the save and before the download, so it holds the saved DS of zone 3 but not the
    // pending edit of zone 1. The same query after the read-back must give the same text, which
    // proves the round trip loses nothing.
    const QString prima = Colonna("SELECT Zona || ':' || TipoIngresso || ':' || Settori || ':' || Stato_Compl || ':' || "
                                  "Stato_Aus || ':' || TRIM(Descrizione) FROM Zone WHERE Seriale = 0 ORDER BY Zona");

    f->Abilita_Trasferimento();
    ASSERT_TRUE(f->MnuScarica->isEnabled());
    // The answer is queued before the trigger because the question is asked inside it, and the
    // whole transfer also runs before trigger returns.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica->trigger();

    // Exactly one block is required before its bytes are read: byte 0 is the code 97, byte 1 the
    // node address.
    ASSERT_EQ(Richieste(97).size(), 1);
    EXPECT_EQ(Richieste(97)[0].mid(1, 1), B(0)) << "the central unit's address";
    EXPECT_EQ(Richieste(121).size(), 4) << "report codes of lines 3 down to 0";
    EXPECT_EQ(Richieste(96).size(), 1) << "the read-back";
    EXPECT_EQ(Richieste(119).size(), 4) << "the report codes read back";
    EXPECT_EQ(Colonna("SELECT Zona || ':' || TipoIngresso || ':' || Settori || ':' || Stato_Compl || ':' || Stato_Aus || ':' || "
                      "TRIM(Descrizione) FROM Zone WHERE Seriale = 0 ORDER BY Zona"),
              prima);
    EXPECT_EQ(f->Dati().aZone[0].Stato_Compl, 0x10) << "the unsaved edit is replaced by the panel's data";
    EXPECT_FALSE(Anagrafe("SELECT DownZone FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(f->LblUSD->text().isEmpty());
    EXPECT_FALSE(f->LblUCD->text().isEmpty());
    const QString log = Log();
    // 241 marks the download and 240 the upload that reads it back; 186 stands for the zones page,
    // as 187 does for the outputs.
    EXPECT_TRUE(log.contains("241/186/"));
    EXPECT_TRUE(log.contains("240/186/"));
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Zones");
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_EQ(f->ProgressBar1->value(), 0);
    // The progress scale is shared by the transfers, so it must return to 1.0 for the next one.
    EXPECT_EQ(StatoSequenza().dblCoeffProgress, 1.0);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(PollStato_Attivo()) << "armed again on the direct line";
}

// A page's upload replaces that page's records and their edits; the other page's edits stay in memory and
// are asked for on the way out.
TEST_F(UnitaCDorvo, AnUploadReplacesTheEditsOfItsPageAloneAndTheOthersAreAskedFor)
{
    Collega();
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    FrmUnitaC* f = Unita(2);
    ASSERT_TRUE(f);
    Clic(f->GridOut, 2);
    f->Picture4->TxtNome->selectAll();
    QTest::keyClicks(f->Picture4->TxtNome, "Sirena");
    // Kept as the record holds it, so that later comparisons cover the whole field and not just
    // the typed letters.
    const QString nome = f->Dati().aUscite[2].Descrizione;
    ASSERT_TRUE(nome.startsWith("Sirena"));
    f->SSTab1->setCurrentIndex(0);
    Clic(f->GridIng, 2);
    Figlio<QRadioButton>(f, "OptDS")->click();
    ASSERT_EQ(f->Dati().aZone[2].Stato_Compl, 0x05);

    // The zones' upload: the zones as the panel holds them, the output's name still on view and asked for.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_TRUE(Log().contains("240/186/")) << f->PMessaggi->text().toStdString();
    EXPECT_EQ(f->Dati().aZone[2].Stato_Compl, 0x01) << "the zone as the panel sent it";
    EXPECT_EQ(f->Dati().aUscite[2].Descrizione, nome);
    // Emptied here so that the count below covers only the question asked on leaving, not the one
    // that confirmed the upload.
    Dialoghi_Mostrati().clear();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));  // No: stay
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    Elabora();
    EXPECT_EQ(Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox")), 1);
    ASSERT_EQ(Finestra_Attiva(), f) << "the output's edit kept the window";

    // The outputs' upload replaces that edit too: nothing is left to ask about.
    f->SSTab1->setCurrentIndex(1);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_TRUE(Log().contains("240/187/")) << f->PMessaggi->text().toStdString();
    EXPECT_NE(f->Dati().aUscite[2].Descrizione, nome);
    Dialoghi_Mostrati().clear();
    // No answer is queued this time: with both pages replaced by uploads the window must close
    // without a question.
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    Elabora();
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
    EXPECT_NE(Finestra_Attiva(), f);
}

// Covers both directions. In the altered reply only the first byte, the node, changes from 0 to
// 0x10 while the data stays valid, so the address alone causes the refusal.
TEST_F(UnitaCDorvo, AReplyForAnotherNodeOrARefusalFailsTheTransfer)
{
    Collega();
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    FrmUnitaC* f = Unita(2);
    ASSERT_TRUE(f);
    // The outputs reply names node 16 (concentrator 0 of line 1): refused, nothing stored or logged.
    image.set(B(51) + B(0), B(0x10) + image.get(B(51) + B(0)).mid(1));
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(218))) << f->PMessaggi->text().toStdString();
    EXPECT_FALSE(Log().contains("240/187/"));
    EXPECT_TRUE(Anagrafe("SELECT UpUscite FROM Impianti WHERE CodiceImp = 42").isNull());

    // The panel refuses the download: a failure, no stamp, no log, no read-back.
    sim->naksPerFrame = 1000;
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    // 1000 refusals for each frame outlast the retries, so the transfer has to give up.
    f->MnuScarica->trigger();
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(219))) << f->PMessaggi->text().toStdString();
    EXPECT_TRUE(Anagrafe("SELECT DownUscite FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(Log().contains("241/187/"));
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(UnitaCDorvo, AfterARefusedZoneBlockNoReportCodeGoes)
{
    Esegui("UPDATE Modem SET Proto = 3");
    Esegui("UPDATE Zone SET TipoIngresso = 1, Codici = 7 WHERE Seriale = 0 AND Zona = 2");
    Collega();
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    FrmUnitaC* f = Unita();
    ASSERT_TRUE(f);
    // The panel refuses the zone block alone.
    QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, sim.get(), [this](const auto& t) {
        // The refusal count is set frame by frame: 1000 when the data starts with code 97, 0 for
        // other codes. Frames without data leave it as it is, so they do not lift the refusal
        // between two attempts.
        if (!t.data.isEmpty()) sim->naksPerFrame = t.data.startsWith(B(97)) ? 1000 : 0;
    });
    // Counts the frames that reached the simulator, refused ones and repeats included. For code 97
    // the test therefore asks only for more than none.
    const auto inviati = [this](int codice) {
        return std::count_if(sim->received.begin(), sim->received.end(), [&](const auto& t) { return t.data.startsWith(B(codice)); });
    };
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica->trigger();
    EXPECT_GT(inviati(97), 0);
    EXPECT_EQ(inviati(121), 0) << "no report code after the refusal";
    EXPECT_EQ(f->PMessaggi->text(), T(219) + " " + f->SSTab1->tabText(0) + " - " + T(528));
    EXPECT_TRUE(Anagrafe("SELECT DownZone FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(Log().contains("241/186/"));
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(UnitaCDorvo, DownloadRightsAreCheckedInTheHandler)
{
    Collega();
    FrmUnitaC* f = Unita();
    ASSERT_TRUE(f);
    // Each case has a single obstacle: operator level 3, then level 1 with one of the two state
    // flags raised.
    const struct { int livello; bool inserito, allarmi; } casi[] = {{3, false, false}, {1, true, false}, {1, false, true}};
    for (const auto& c : casi) {
        Accedi(c.livello);
        StatoCodec().booImpInserito = c.inserito;
        Sessione_Scrittura().booAllarmiRicevuti = c.allarmi;
        f->Abilita_Trasferimento();
        EXPECT_FALSE(f->MnuScarica->isEnabled());
        // The handler is called directly because a disabled action cannot be triggered; the rights
        // must hold there too.
        f->MnuScarica_Click();  // reached without the menu: still refused
        EXPECT_TRUE(Richieste(97).isEmpty());
        EXPECT_EQ(Risposte_InAttesa(), 0) << "not even asked";
    }
}

// The printout reads the database, not the window's records: output 1 is changed to type 3 on
// screen and must still be printed as type 19.
TEST_F(UnitaCDorvo, ThePagePrintoutHoldsTheStoredOutputsOnly)
{
    FrmUnitaC* f = Unita(2);
    ASSERT_TRUE(f);
    Clic(f->GridOut, 0);
    Scegli(Figlio<QComboBox>(f, "CmbAllarme"), 3);  // not saved: not printed
    const QString pagina = Testo_StampaPdf("uc.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(pagina.contains(T(100).toUpper()));
    EXPECT_TRUE(pagina.contains("UC000"));
    EXPECT_TRUE(pagina.contains(T(187)));
    // The zones' heading must be missing from the single page; the general printout below has it,
    // along with the seeded "HALL".
    EXPECT_FALSE(pagina.contains(T(186)));
    EXPECT_TRUE(pagina.contains(T(314))) << "output 1 as stored, type 19 with gong";
    const QString tutte = Testo_StampaPdf("uc2.pdf", [&] { f->MnuStampaPG->trigger(); });
    EXPECT_TRUE(tutte.contains(T(186)));
    EXPECT_TRUE(tutte.contains("HALL"));
    EXPECT_FALSE(Sessione().booOccupato);
}
