// The times and cycles window as the navigation opens it: load and display per family, editing through its
// controls, Save, the transfers end to end on the in-process line against the panel simulator, and the printout.

#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Famiglia.h"
#include "families/dorvo/PartiDescrizioniDorvo.h"
#include "families/lirnu/PartiDescrizioniLirnu.h"
#include "families/pask/PartiDescrizioniPask.h"
#include "link/StatoLinea.h"
#include "platform/printer/PrintDocument.h"
#include "programming/FrmTempCicl.h"
#include "programming/PartiDescrizioni.h"
#include "registry/Selezione.h"
#include "shell/Descrittore.h"
#include "shell/Dialoghi.h"
#include "registry/MenuImpianto.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Fixture for the times and cycles window. Its helpers act on the controls as the operator would,
// and read the results back from the installation's database, the registry and the log, so a test
// can compare the screen, the window's data and the store.
class TempiCicli : public AmbienteCodici {
protected:
    void TearDown() override
    {
        // The windows are closed while the environment they work on still exists; the base class
        // takes it down next.
        Chiudi_Finestre();
        AmbienteCodici::TearDown();
    }
    // Closes what is open and goes through the navigation again, so the window is loaded afresh
    // from the store. A pointer from an earlier call is no longer valid afterwards, which is why
    // the tests assign f again.
    FrmTempCicl* Apri()
    {
        Chiudi_Finestre();
        Elabora();
        Mostra_Form(QStringLiteral("FrmTempCicl"));
        Elabora();
        // The cast gives null when another window came up. The check here can't stop the test,
        // since the function returns a value, so callers assert on the pointer before using it.
        auto* f = qobject_cast<FrmTempCicl*>(Finestra_Attiva());
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Queues the confirming button for the next message box; it must be called before the action
    // that opens the box.
    static void Si() { Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1")); }
    static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void Scegli(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand to reach the window's handler.
        emit c->activated(i);
    }
    // Chooses a list item by its exact text, leading blanks included: " 40" is found where "40"
    // would not be. This name hides the global Voce for menu entries, which the tests therefore
    // call as ::Voce.
    static void Voce(QListWidget* l, const QString& testo)
    {
        const auto it = l->findItems(testo, Qt::MatchExactly);
        // In a helper a failed ASSERT leaves only the helper. It keeps it.first() from being used
        // on an empty result, but the test itself goes on.
        ASSERT_EQ(it.size(), 1) << testo.toStdString();
        l->setCurrentItem(it.first());
        // setCurrentItem doesn't count as a click, so itemClicked is emitted by hand.
        emit l->itemClicked(it.first());
    }
    // Reads the registry of installations, not the installation's own database. The column is put
    // into the text because SQL can't bind a name; only the code is bound.
    QString Registro(const QString& colonna)
    {
        return Valore(Percorso_Dati(kDbAnagraf), QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = ?").arg(colonna),
                      {kCodice.toLongLong()})
            .toString();
    }
    static bool Giallo(QLabel* l) { return l->palette().color(QPalette::Window) == QColor(Qt::yellow); }
    // One entry per logged operation, such as 74/626/42: the action, the window's dictionary text
    // and the installation.
    QStringList Log() { return RigheOperaz({"Parametro", "Operazione", "CodiceImpianto"}); }
    QVariant Centrale(const char* colonna) { return Valore(Db(), QStringLiteral("SELECT %1 FROM Centrale").arg(colonna)); }
    QVariant Settore(int n, const char* colonna)
    {
        return Valore(Db(), QStringLiteral("SELECT %1 FROM Settori WHERE Num_Settore = ?").arg(colonna), {n});
    }
    // Writes the stored firmware version. The window chooses its time kinds and options from it on
    // opening, so it has to be set before Apri.
    void VersioneLirnu(const char* v) { Esegui("UPDATE Nodo_IO SET Versione = ? WHERE Indirizzo = 'V'", {QString(v)}); }
};

TEST_F(TempiCicli, DorvoShowsItsSectorsAndTheResetFrameOnlyWithACounterSet)
{
    Impianto(QStringLiteral("Dorvmini"));  // 12 sectors
    // Reset = 3 has bits 0 and 1 set: bit 0 is the mode the window shows, bit 1 is there to see
    // that a save keeps it.
    Esegui("UPDATE Centrale SET Max_Settori = 8, CicliFurto = 0, CicliSabotaggio = 0, CicliPanico = 0, CicliIncendio = 0, "
           "CicliTecno = 0, CicliTeleS = 0, Reset = 3");
    // Ten times the sector number gives each sector its own value, so sector 3 must show 30.
    Esegui("UPDATE Settori SET Tempo_E = 10 * Num_Settore, Tempo_O = 35");  // the alarm times stay empty, as new
    FrmTempCicl* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(626).trimmed().toUpper());
    EXPECT_TRUE(f->LblUCD->text().isEmpty());
    EXPECT_TRUE(f->LblUSD->text().isEmpty());
    EXPECT_EQ(f->CmbTempi->count(), 5);
    EXPECT_EQ(f->LblSettori[7]->text(), "8");
    EXPECT_EQ(f->LblTempoSet[2]->text(), "30");
    // The boxes go up to the model's 12 sectors, while only the 8 of this installation are
    // enabled.
    EXPECT_TRUE(f->LblTempoSet[8]->isVisible());
    EXPECT_FALSE(f->LblTempoSet[8]->isEnabled()) << "sectors past the installation's are greyed";
    EXPECT_FALSE(f->FraTipo->isVisible()) << "every counter is 0";
    EXPECT_TRUE(f->OptAutomatico->isChecked());
    EXPECT_EQ(f->LstTempi->count(), 19);

    Scegli(f->CmbTempi, 1);  // exit time: a stored value no item shows is shown as it is
    EXPECT_EQ(f->LblTempoSet[0]->text(), "35");

    Esegui("UPDATE Centrale SET CicliTeleS = 3");
    // The counter was changed behind the window, so it is opened again to load it. One counter
    // above 0 is enough to bring the reset frame back.
    f = Apri();
    EXPECT_TRUE(f->FraTipo->isVisible());
    // Saving keeps the other bits of Reset: only bit 0 is the mode.
    f->OptManuale->click();
    f->Salva_Click();
    // Manual clears bit 0 alone: 3 becomes 2.
    EXPECT_EQ(Centrale("Reset").toInt(), 2);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(Log(), QStringList{"74/626/42"});
}

TEST_F(TempiCicli, DorvoEditingGoesToTheChosenSectorOrToEverySector)
{
    Impianto(QStringLiteral("Dorvmini"));
    Esegui("UPDATE Centrale SET Max_Settori = 4");
    FrmTempCicl* f = Apri();
    ASSERT_TRUE(f);
    // Nothing chosen: four beeps and text 421, nothing changes.
    Voce(f->LstTempi, " 40");
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(421));
    EXPECT_EQ(f->Dati().aSettori[0].Tempo_E, 0);

    // Index 2 is sector 3; the following choices in the list go to it until something else is
    // chosen.
    Clic(f->LblTempoSet[2]);
    EXPECT_TRUE(Giallo(f->LblTempoSet[2]));
    Voce(f->LstTempi, " 40");
    // A second choice without a new click: the sector stays selected and the last value wins.
    Voce(f->LstTempi, " 60");
    EXPECT_EQ(f->Dati().aSettori[2].Tempo_E, 60);
    EXPECT_EQ(f->LblTempoSet[2]->text(), "60");
    EXPECT_TRUE(Giallo(f->LblTempoSet[2])) << "an entry time keeps its sector highlighted";
    // The neighbouring sector must not be touched.
    EXPECT_EQ(f->Dati().aSettori[1].Tempo_E, 0);

    // A counter chosen in between is a selection of its own: the next time still goes to sector 3.
    Clic(f->LblNCicli[1]);
    EXPECT_TRUE(f->FraProCicli->isVisible());
    Voce(f->LstTempi, " 20");
    EXPECT_EQ(f->Dati().aSettori[2].Tempo_E, 20);
    // The two lists keep separate targets: this one writes the selected counter, while LstTempi
    // wrote sector 3 just above.
    Voce(f->LstCicli, " 4");
    EXPECT_EQ(f->Dati().cicli[1], 4);
    EXPECT_EQ(f->LblNCicli[1]->text(), " 4");

    // Every sector.
    Clic(f->CmdTotale);
    EXPECT_EQ(f->CmdTotale->text(), Leggi_Dizionario(442));
    Voce(f->LstTempi, " 30");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f->Dati().aSettori[size_t(i)].Tempo_E, 30) << i;
    Clic(f->CmdTotale);
    EXPECT_EQ(f->CmdTotale->text(), Leggi_Dizionario(625));

    // General alarm: the first item stores 30 in every sector and the sector frame takes no clicks.
    Scegli(f->CmbTempi, 2);
    // A general alarm time is shared by all sectors, so there is no sector to pick and the choice
    // is copied to each of them.
    EXPECT_FALSE(f->FraSettori->isEnabled());
    Voce(f->LstTempi, " 30");
    EXPECT_EQ(f->Dati().aSettori[3].AllGenerale, 30);

    // The counters: all to 0 hides the reset mode, one set shows it again.
    for (int k = 0; k < 6; ++k) {
        Clic(f->LblNCicli[size_t(k)]);
        Voce(f->LstCicli, " 0");
    }
    EXPECT_FALSE(f->FraTipo->isVisible());
    Clic(f->LblNCicli[1]);
    Voce(f->LstCicli, " 3");
    EXPECT_TRUE(f->FraTipo->isVisible());

    // Until here the edits were in the window's data only; the save carries them to Settori and
    // Centrale.
    f->Salva_Click();
    EXPECT_EQ(Settore(3, "Tempo_E").toInt(), 30);
    EXPECT_EQ(Settore(4, "AllGenerale").toInt(), 30);
    EXPECT_EQ(Centrale("CicliSabotaggio").toInt(), 3);
    EXPECT_EQ(Centrale("CicliFurto").toInt(), 0);
}

TEST_F(TempiCicli, LirnuKeepsOneAlarmTimeAndTheTimeOutBits)
{
    Impianto(QStringLiteral("Lirne"));
    VersioneLirnu("1.3");
    // 29 is 16 + 8 + 5: the time-out is 5, and the two upper bits are the options shown by the
    // check boxes.
    Esegui("UPDATE Centrale SET TimeOutRete = 29, TempoAllarme = 0, ContAllarmi = 0");
    FrmTempCicl* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->CmbTempi->count(), 3);
    EXPECT_FALSE(f->FraCicli->isVisible());
    EXPECT_TRUE(f->Frame2->isVisible());
    EXPECT_TRUE(f->chkBlocco->isChecked());
    EXPECT_TRUE(f->chkEsclusione->isChecked());
    // A stored 0 alarm count is shown as a text, not as a number.
    EXPECT_EQ(f->cmbCicli->currentText(), Leggi_Dizionario(739).trimmed());
    // The 5 agrees with what is left of 29 without its two option bits, and all three entries hold
    // the same value.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f->Dati().aSettori[size_t(i)].Tempo_O, 5);
    EXPECT_FALSE(f->LblTempoSet[3]->isVisible());
    EXPECT_FALSE(f->LblTempoSet[0]->isEnabled());

    Scegli(f->CmbTempi, 1);
    // A stored alarm time of 0 stands for half a unit, and the printout shows it the same way.
    EXPECT_EQ(f->LblTempoSet[1]->text(), "0.5");
    Voce(f->LstTempi, "  4");
    Scegli(f->CmbTempi, 2);
    EXPECT_EQ(f->intTipoTempo(), int(ttTimeOutLirnu));
    Voce(f->LstTempi, " 2");
    f->cmbCicli->setCurrentText("7");
    f->Salva_Click();
    EXPECT_EQ(Centrale("TempoAllarme").toInt(), 4);
    // The new time-out of 2 replaces the 5 while both option bits stay: 29 becomes 26.
    EXPECT_EQ(Centrale("TimeOutRete").toInt(), 16 + 8 + 2);
    EXPECT_EQ(Centrale("ContAllarmi").toInt(), 7);

    // Clearing the block clears and disables the exclusion.
    Clic(f->chkBlocco);
    EXPECT_FALSE(f->chkEsclusione->isEnabled());
    EXPECT_FALSE(f->chkEsclusione->isChecked());

    // Without a known firmware: two kinds, no options, TimeOutRete left alone.
    VersioneLirnu("00.00");
    // The version noted in StatoArchivi is reset as well as the stored one, because the first half
    // of this test has already worked with 1.3.
    StatoArchivi(Stato_Selezione()).intVersioneNota = 0;
    // The first half left 26 here, so the value is put back to check that this save doesn't touch
    // it.
    Esegui("UPDATE Centrale SET TimeOutRete = 29");
    f = Apri();
    EXPECT_EQ(f->CmbTempi->count(), 2);
    EXPECT_FALSE(f->Frame2->isVisible());
    f->Salva_Click();
    EXPECT_EQ(Centrale("TimeOutRete").toInt(), 29);
}

TEST_F(TempiCicli, PasqTimeOutAndAPanelWithoutAreas)
{
    Impianto(QStringLiteral("Pasq"));
    // With no areas the times belong to the whole panel, and the window keeps them in the first
    // entry: aSettori[0] on the screen side, row 1 of Settori in the store.
    Esegui("UPDATE Centrale SET Max_Settori = 0, TimeOut = 2");
    FrmTempCicl* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->LbTimeOutdb->text(), "2");
    EXPECT_FALSE(f->CmdTotale->isVisible());
    EXPECT_FALSE(f->MnuStampaPG->isEnabled());
    // One box for the whole panel takes the place of the sectors' own boxes.
    EXPECT_TRUE(f->LblTempoAll->isVisible());
    EXPECT_FALSE(f->FraTipo->isVisible());
    EXPECT_FALSE(f->LblNCicli[1]->isVisible());

    Scegli(f->CmbTempi, 4);  // rescue alarm of the whole panel
    Voce(f->LstTempi, " 180");
    EXPECT_EQ(f->Dati().aSettori[0].AllSoccorso, 180);
    EXPECT_EQ(f->LblTempoAll->text(), "180");

    Scegli(f->CmbTempi, 5);
    EXPECT_TRUE(f->FrTimeOut->isVisible());
    // The store holds a code, not the time: code 2 shows as 120 and code 3 as 240. LbTimeOut
    // carries the time and LbTimeOutdb the code.
    EXPECT_EQ(f->LbTimeOut->text(), " 120");
    Voce(f->LstTempi, " 240");
    EXPECT_EQ(f->LbTimeOut->text(), " 240");
    EXPECT_EQ(f->LbTimeOutdb->text(), "3");
    f->Salva_Click();
    EXPECT_EQ(Centrale("TimeOut").toInt(), 3);
    EXPECT_EQ(Settore(1, "AllSoccorso").toInt(), 180);
}

TEST_F(TempiCicli, AFailedSaveWritesNothingAndGivesTheWindowBack)
{
    Impianto(QStringLiteral("Dorvmini"));
    // Four sectors are loaded into the window, so the save will need four rows.
    Esegui("UPDATE Centrale SET Max_Settori = 4, CicliFurto = 2");
    FrmTempCicl* f = Apri();
    ASSERT_TRUE(f);
    Clic(f->LblNCicli[0]);
    Voce(f->LstCicli, " 9");
    // Removed after the window has loaded: the save finds rows for sectors 1 and 2 and fails at
    // the third. The counter, already 9 on the screen, must then stay 2 in the store.
    Esegui("DELETE FROM Settori WHERE Num_Settore > 2");  // the third sector row is gone
    f->Salva_Click();
    EXPECT_EQ(Centrale("CicliFurto").toInt(), 2) << "the central unit is not saved without its sectors";
    // A failed save has to free both the window and the session's busy flag, or the operator could
    // do nothing more.
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(228));
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_TRUE(LogErrori().contains("FrmTempCicl.CmdSalva_Click"));
}

TEST_F(TempiCicli, DorvoDownloadSendsWhatIsStoredAndTheReadBackShowsThePanel)
{
    Impianto(QStringLiteral("Dorvmini"));
    // The counters go from 3 to 8, all different, so a swapped pair would show in the frame.
    Esegui("UPDATE Centrale SET Max_Settori = 2, OffRonda = 1, Ronda1 = 2, CicliFurto = 3, CicliSabotaggio = 4, "
           "CicliPanico = 5, CicliIncendio = 6, CicliTecno = 7, CicliTeleS = 8, Reset = 1");
    Esegui("UPDATE Settori SET Tempo_E = 20, Tempo_O = 30, AllGenerale = 60, AllIncendio = 2, AllTecno = 3");
    // The panel answers with sector 1's entry time at 40.
    risposte[B({64})] = {B({2, 6, 2, 3, 40, 30, 6, 2, 3, 20, 30, 1, 2, 3, 4, 5, 6, 7, 8, 1})};
    Collega();
    FrmTempCicl* f = Apri();
    ASSERT_TRUE(f);
    f->Abilita_Trasferimento();
    EXPECT_TRUE(f->MnuScarica->isEnabled());
    Si();
    f->MnuScarica_Click();
    const auto inviati = Richieste(86);
    ASSERT_EQ(inviati.size(), 1) << LogErrori().toStdString();
    // After the code 86 comes the count 2, then five bytes per sector: general alarm 60 sent as 6,
    // fire 2, technical 3, entry 20, exit 30. The tail is OffRonda 1, Ronda1 2, the six counters
    // from 3 to 8 and Reset 1.
    EXPECT_EQ(inviati[0], B({86, 2, 6, 2, 3, 20, 30, 6, 2, 3, 20, 30, 1, 2, 3, 4, 5, 6, 7, 8, 1}));
    EXPECT_EQ(Richieste(64).size(), 1);
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Times and cycles");
    EXPECT_EQ(Log(), (QStringList{"241/626/42", "240/626/42"}));
    EXPECT_FALSE(f->LblUSD->text().isEmpty());
    EXPECT_FALSE(f->LblUCD->text().isEmpty());
    // The read back also rewrites the store, not only the screen.
    EXPECT_EQ(Settore(1, "Tempo_E").toInt(), 40);
    EXPECT_EQ(f->LblTempoSet[0]->text(), "40") << "the window shows what the panel holds";
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);

    // Reopened, the download stamp is still there.
    const QString giu = f->LblUSD->text();
    f = Apri();
    EXPECT_EQ(f->LblUSD->text(), giu);

    // An operator of level 3 may not download.
    Accedi(3);
    f = Apri();
    f->Abilita_Trasferimento();
    EXPECT_FALSE(f->MnuScarica->isEnabled());
    EXPECT_TRUE(f->MnuCarica->isEnabled());
}

TEST_F(TempiCicli, UploadRefusedByTheOperatorOrNotAnsweredChangesNothing)
{
    Impianto(QStringLiteral("Lirne"));
    Esegui("UPDATE Settori SET Tempo_E = 30");
    Collega();
    FrmTempCicl* f = Apri();
    ASSERT_TRUE(f);
    // Command2 is the refusing button: no request may leave and the progress bar stays hidden.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(455));
    EXPECT_TRUE(Richieste(64).isEmpty());
    EXPECT_FALSE(f->ProgressBar1->isVisible());

    // The panel's reply: entry time 50, alarm time 2, counter 3.
    risposte[B({64})] = {B({0x25, 3})};
    Si();
    f->MnuCarica_Click();
    ASSERT_EQ(Richieste(64).size(), 1) << LogErrori().toStdString();
    EXPECT_EQ(Settore(1, "Tempo_E").toInt(), 50);
    EXPECT_EQ(f->LblTempoSet[0]->text(), "50");
    EXPECT_EQ(f->cmbCicli->currentText(), "3");
    EXPECT_EQ(Log(), QStringList{"240/626/42"});

    // A reply too short for its layout fails the upload: nothing stored, no entry.
    risposte[B({64})] = {B({1})};
    Si();
    f->MnuCarica_Click();
    EXPECT_TRUE(f->PMessaggi->text().startsWith(Leggi_Dizionario(218).trimmed())) << f->PMessaggi->text().toStdString();
    EXPECT_EQ(Log(), QStringList{"240/626/42"});
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(TempiCicli, PaskTransfersStopAtTheNodeBlockThisBuildCannotCode)
{
    Impianto(QStringLiteral("Pask"));
    Esegui("UPDATE Centrale SET Max_Settori = 2");
    // Starts from 0, so any other value later can come only from the uploaded areas block.
    Esegui("UPDATE Settori SET Tempo_E = 0");
    risposte[B({53})] = {B({3, 2, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0})};
    risposte[B({54})] = {QByteArray(40, 'A')};
    risposte[B({96, 0})] = {QByteArray(19, '\x01')};
    Collega();
    FrmTempCicl* f = Apri();
    ASSERT_TRUE(f);
    Si();
    f->MnuCarica_Click();
    EXPECT_EQ(Richieste(53).size(), 1) << LogErrori().toStdString();
    EXPECT_EQ(Richieste(54).size(), 1);
    EXPECT_NE(Settore(1, "Tempo_E").toInt(), 0) << "the areas block before the failure stays stored";
    EXPECT_TRUE(f->PMessaggi->text().startsWith(Leggi_Dizionario(218).trimmed())) << f->PMessaggi->text().toStdString();
    // The store has changed but the screen data has not: the reload comes only after a complete
    // upload.
    EXPECT_EQ(f->Dati().aSettori[0].Tempo_E, 0) << "a failed upload does not reload the window";
    EXPECT_TRUE(Log().isEmpty());

    // The node block cannot be built, so nothing goes down: not even the area block before it.
    ASSERT_TRUE(Registro("DownSettori").isEmpty());
    Si();
    f->MnuScarica_Click();
    EXPECT_TRUE(Richieste(84).isEmpty()) << "every block is built before the first is sent";
    EXPECT_TRUE(Richieste(97).isEmpty()) << "no node block is sent that could not be built";
    EXPECT_TRUE(Registro("DownSettori").isEmpty());
    EXPECT_TRUE(f->PMessaggi->text().startsWith(Leggi_Dizionario(219).trimmed()));
    EXPECT_TRUE(f->LblUSD->text().isEmpty());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(TempiCicli, PasqTimeOutFromThePanelIsACodeFrom0To3)
{
    Impianto(QStringLiteral("Pasq"));
    Esegui("UPDATE Centrale SET TimeOut = 1");
    QByteArray r(19, '\0');
    // The time-out code is the byte at offset 8 of the reply, so at least 9 bytes are needed.
    r[8] = 2;
    EXPECT_TRUE(UpTimeOutPasq(kCodice, r).ok);
    EXPECT_EQ(Centrale("TimeOut").toInt(), 2);
    // Two codes outside 0 to 3 (26 and 4) and a reply of 8 bytes, which ends just before the code.
    // Each is logged and leaves the stored 2 alone, yet the result is ok so that one bad code
    // doesn't stop the whole upload.
    for (const QByteArray& rifiutata : {QByteArray(19, '\x1a'), QByteArray(19, '\x04'), QByteArray(8, '\x01')}) {
        EXPECT_TRUE(UpTimeOutPasq(kCodice, rifiutata).ok) << "the upload goes on";
        EXPECT_EQ(Centrale("TimeOut").toInt(), 2) << rifiutata.toHex().toStdString();
    }
    EXPECT_EQ(LogErrori().count("Pasq time-out"), 3);
    // Without a row in Centrale the update changes nothing, and this must count as a failure even
    // though the code is valid.
    Esegui("DELETE FROM Centrale");
    EXPECT_FALSE(UpTimeOutPasq(kCodice, r).ok) << "a code the store did not take is no stored code";
}

TEST_F(TempiCicli, DorvoReportPrintsTheStoredSectorsAndCounters)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Esegui("UPDATE Settori SET Tempo_E = 10, Tempo_O = 20, AllGenerale = 60, AllIncendio = 1, AllTecno = 2");
    Esegui("UPDATE Centrale SET Reset = 2, CicliFurto = 4");
    platform::printer::PrintDocument doc;
    // The report is called without a window; the last argument is the number of sectors to print.
    Stampa_TempCicl(doc, kCodice, 8);
    const QStringList righe = doc.plainLines();
    ASSERT_GE(righe.size(), 2 + 8 + 1 + 2 + 2 + 6 + 1) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe[0].startsWith(Leggi_Dizionario(326).trimmed()));
    EXPECT_EQ(righe[2].mid(2, 3), " 1 ");
    EXPECT_EQ(righe[9].mid(2, 3), " 8 ");
    EXPECT_EQ(righe[10].trimmed(), "") << "eight sectors, whatever further rows Settori holds";
    EXPECT_EQ(righe[2].mid(12, 4), " 10 ");
    const QString furto = righe[15];
    EXPECT_EQ(furto.mid(23, 1), ":");
    EXPECT_EQ(furto.mid(25, 3), " 4 ");
    EXPECT_EQ(righe[21].mid(25).trimmed(), Leggi_Dizionario(640).trimmed()) << "bit 0 clear: manual";

    Esegui("UPDATE Centrale SET Reset = NULL");
    platform::printer::PrintDocument nullo;
    // A new document, since the first one still holds its own lines. An unset Reset prints text
    // 199 instead of passing for manual.
    Stampa_TempCicl(nullo, kCodice, 8);
    EXPECT_EQ(nullo.plainLines().last().trimmed(), Leggi_Dizionario(199).trimmed());
}

TEST_F(TempiCicli, LirnuReportPrintsTheTimeOutAndOptionsByModel)
{
    Impianto(QStringLiteral("Lirne"));
    Esegui("UPDATE Centrale SET TimeOutRete = 29, TempoAllarme = 0, ContAllarmi = 4");
    platform::printer::PrintDocument doc;
    Stampa_TempCiclLirnu(doc, kCodice, false, 1);
    const QStringList r = doc.plainLines();
    const QString t = r.join('\n');
    // 0 prints as 0.5, and 29 splits as in the window: time-out 5 and both options set.
    EXPECT_TRUE(t.contains(Leggi_Dizionario(634).trimmed() + "=  0.5 " + Leggi_Dizionario(291).trimmed())) << t.toStdString();
    EXPECT_TRUE(t.contains("TimeOut " + Leggi_Dizionario(596).trimmed() + "=  5 "));
    EXPECT_TRUE(t.contains(Leggi_Dizionario(932).trimmed() + "= " + Leggi_Dizionario(578).trimmed()));
    EXPECT_TRUE(t.contains(Leggi_Dizionario(933).trimmed() + "= " + Leggi_Dizionario(578).trimmed()));
    EXPECT_TRUE(t.contains(Leggi_Dizionario(740).trimmed() + "=  4 "));

    platform::printer::PrintDocument tuvio;
    // With the third argument true the options are left out although their bits are set in the
    // store.
    Stampa_TempCiclLirnu(tuvio, kCodice, true, 1);
    EXPECT_FALSE(tuvio.plainLines().join('\n').contains(Leggi_Dizionario(932).trimmed()));
    platform::printer::PrintDocument ignota;
    // A last argument of 0 drops the time-out lines, as the window does without a known firmware.
    Stampa_TempCiclLirnu(ignota, kCodice, false, 0);
    EXPECT_FALSE(ignota.plainLines().join('\n').contains("TimeOut"));
}

TEST_F(TempiCicli, MenusLeadToTheFamilysWindowsAndTheOwnEntryToNothing)
{
    Impianto(QStringLiteral("Dorvmini"));
    FrmTempCicl* f = Apri();
    ASSERT_TRUE(f);
    QAction* proprio = ::Voce(f, QStringLiteral("MnuProg_6"));
    ASSERT_TRUE(proprio);
    EXPECT_TRUE(proprio->isChecked());
    // The window's own entry is checked and must do nothing when chosen, so the same window stays
    // active.
    proprio->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmTempCicl");
    ::Voce(f, QStringLiteral("MnuDescrizioneZ"))->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmDescZone");
    // The back arrow returns, and the next one goes back again.
    auto* z = qobject_cast<Finestra*>(Finestra_Attiva());
    emit z->Image1->clic();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmTempCicl");
}

// A family's part is named by its descriptor alone: a model whose menus lead to these windows and whose
// family names no part would open them empty.
class PartiFamiglia : public TempiCicli, public testing::WithParamInterface<const char*> {};

TEST_P(PartiFamiglia, AModelWhoseMenusLeadHereGetsItsFamilysTablesAndRows)
{
    const QString modello = QLatin1String(GetParam());
    const int famiglia = Famiglia_Modello(modello);
    // The descriptor must name the family it was asked for; a descriptor of another family would
    // make all the checks below meaningless.
    ASSERT_EQ(Descrittore_Famiglia(famiglia).famiglia, famiglia);
    const DescrizioniFamiglia* tabelle = Tabelle_Descrizioni(famiglia);
    ASSERT_TRUE(tabelle);
    // Outputs and zones are both checked, because either table can be opened from the menus.
    for (const TabellaDescrizioniFamiglia* t : {&tabelle->uscite, &tabelle->zone}) {
        // The window edits the last column as the note and the one before it as the description.
        ASSERT_GE(t->colonne.size(), 2u);
        EXPECT_EQ(t->colonne.back().testo, 28);
        EXPECT_EQ(t->colonne[t->colonne.size() - 2].testo, kTestoDescrizione);
        EXPECT_TRUE(t->celle && t->stampa && !t->filtro.isEmpty());
    }
    const auto& prog = Descrittore_Famiglia(famiglia).finestraProg;
    int voce = 0;
    // Looks for the menu entry, from 5 to 10, that leads to the times window for this model. The
    // function may be unset, in which case the loop doesn't run and voce stays 0.
    for (int k = 5; k <= 10 && prog; ++k)
        if (prog(modello, k) == QLatin1String("FrmTempCicl")) voce = k;
    // A model whose menus don't lead to the times window passes here, after its description tables
    // have been checked.
    if (voce == 0) return;
    ASSERT_TRUE(Tempi_Cicli(famiglia));
    Impianto(modello);
    FrmTempCicl* f = Apri();
    ASSERT_TRUE(f);
    // An empty window would have no kinds and no values, so the lower limits are enough for every
    // family.
    EXPECT_GE(f->CmbTempi->count(), 2);
    EXPECT_GT(f->LstTempi->count(), 0);
    QAction* proprio = ::Voce(f, QStringLiteral("MnuProg_%1").arg(voce));
    ASSERT_TRUE(proprio);
    EXPECT_TRUE(proprio->isChecked());
}

// Runs the checks once for each model name; a model left out of this list is not covered by them.
INSTANTIATE_TEST_SUITE_P(Modelli, PartiFamiglia,
                         testing::Values("Kest", "Dorvmini", "Dorvmaxim", "Lirna", "Lirne", "Lirni", "Tuvio", "Pask", "Pasq"));

}  // namespace
