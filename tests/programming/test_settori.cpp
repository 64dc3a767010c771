// The sectors window as the operator drives it: count, names and modes, the save with its reduction test,
// the transfers end to end against the panel on the in-process line, and the printout.

#include "Strutture.h"

#include "common/Dizionario.h"
#include "programming/FrmSettori.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/FrmMsgBox.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/PanelSimulator.h"
#include "support/Preparati.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Fixture for the sectors window. It adds to Strutture the typed opener, shortcuts that write
// straight to the database, and the text caught from the last message box. Sector numbers start at
// 1 and the window's arrays at 0, so sector 10 is TxtNomina[9].
class Settori : public Strutture {
protected:
    FrmSettori* Apri() { return Strutture::Apri<FrmSettori>(QStringLiteral("FrmSettori")); }
    // Takes a database path instead of using the selected installation, so a test can also name
    // the sectors of another one. It is a plain UPDATE: a sector without a row is skipped
    // silently.
    void Nomi(const QString& db, const QMap<int, QString>& nomi)
    {
        platform::db::Database d(db);
        for (auto it = nomi.begin(); it != nomi.end(); ++it)
            d.execute("UPDATE Settori SET Nomina = ? WHERE Num_Settore = ?", {it.value(), it.key()});
    }
    // Changes the store only, so the tests call it before Apri for the window to load the new
    // count.
    void Conteggio(int n) { Esegui("UPDATE Centrale SET Max_Settori = ?", {n}); }
    // The one button of a message box; its second line is kept in `riga2`.
    void Ok()
    {
        // The reply is queued and consumed when the box opens, so Ok must be called before the
        // click that raises it. The hook captures `this` and fills a member, which is still there
        // when the box appears later.
        RispostaDialogo r;
        r.dialogo = QStringLiteral("FrmMsgBox");
        r.pulsante = QStringLiteral("Command3");
        r.prima = [this](QDialog& d) {
            // If the box has no such label, riga2 keeps its old text; a test that loops has to
            // clear it between rounds.
            if (auto* l = d.findChild<QLabel*>(QStringLiteral("Label2"))) riga2 = l->text();
        };
        Accoda_Risposta(r);
    }
    QString riga2;
    QString Nome(int settore) { return Valore(Db(), "SELECT Nomina FROM Settori WHERE Num_Settore = ?", {settore}).toString(); }
    // Types through key events, not setText, so that the key filter and the edit handlers run as
    // they do for the operator. The handlers see each step: typing 13 passes through an empty box,
    // then 1, then 13.
    static void Digita(QLineEdit* t, const QString& testo)
    {
        t->setFocus();
        t->selectAll();
        // With all the text selected, one Backspace empties the box.
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, testo);
    }
};

TEST_F(Settori, ARaisedCountShowsThisInstallationsOwnNamesNeverAnotherOnes)
{
    // Another installation shown first leaves names of sectors 9 and 10 behind.
    AggiungiImpianto(43, QStringLiteral("Dorvmini"), 7);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(QStringLiteral("00000043")), QStringLiteral("Dorvmini")));
    Nomi(Percorso_Impianto(QStringLiteral("00000043")), {{9, "ALTRO NOVE"}, {10, "ALTRO DIECI"}});
    Impianto(QStringLiteral("Dorvmini"));
    ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Dorvmini"), QStringLiteral("Rossi"), QStringLiteral("7")));
    // This opening only serves to load the other installation's names, so its pointer is not kept.
    ASSERT_TRUE(Apri());
    ASSERT_TRUE(Seleziona_Impianto(kCodice, QStringLiteral("Dorvmini"), QStringLiteral("Rossi"), QStringLiteral("7")));
    Conteggio(8);
    // Sector 10 is named although the count is 8: the name must stay out of use until the count is
    // raised.
    Nomi(Db(), {{1, "INGRESSO"}, {10, "MAGAZZINO"}});
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->TxtNSect->text(), "8");
    EXPECT_EQ(f->TxtNomina[0]->text(), "INGRESSO");
    // Index 8 is sector 9, the first one past the count of 8.
    EXPECT_FALSE(f->TxtNomina[8]->isEnabled());
    Digita(f->TxtNSect, "10");
    EXPECT_EQ(f->LblSettore[9]->text(), "10");
    // Sector 9 has no name in this installation. An empty box here shows that "ALTRO NOVE" did not
    // survive the change of installation.
    EXPECT_EQ(f->TxtNomina[8]->text(), "");
    EXPECT_EQ(f->TxtNomina[9]->text(), "MAGAZZINO");
    EXPECT_EQ(f->VsbSettori->value(), 0);
}

TEST_F(Settori, CountAboveTheModelIsRefusedAndTheKeyFilterTakesDigitsOnly)
{
    Impianto(QStringLiteral("Dorvmini"));
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    // The 1 is accepted on the way; the 3 makes it 13, which is refused, and the box goes back to
    // 12.
    Digita(f->TxtNSect, "13");
    EXPECT_EQ(f->TxtNSect->text(), "12");
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(669).trimmed() + " 12");
    // The key filter drops the x before it reaches the box, so only the 5 counts.
    Digita(f->TxtNSect, "x5");
    EXPECT_EQ(f->TxtNSect->text(), "5");
    EXPECT_EQ(f->intNumSettori, 5);
    f->TxtNSect->setText(QStringLiteral("ab"));  // pasted: ignored, the count and page stay
    EXPECT_EQ(f->intNumSettori, 5);
    // With 5 sectors in use the last enabled box is index 4, and index 5 is the first one
    // disabled.
    EXPECT_TRUE(f->TxtNomina[4]->isEnabled());
    EXPECT_FALSE(f->TxtNomina[5]->isEnabled());
}

TEST_F(Settori, SaveWritesEveryEntryAndKeepsTheNamesOfSectorsNoLongerInUse)
{
    Impianto(QStringLiteral("Dorvmini"));
    // Sectors 10 and 12 will be above the new count of 8; their names have to outlive the save.
    Nomi(Db(), {{2, "UFFICI"}, {10, "MAGAZZINO"}, {12, "TETTO"}});
    Esegui("UPDATE Settori SET Prog = 3 WHERE Num_Settore = 11");  // a mode only an upload brings
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    // Mode 3 has no button of its own, so sector 11 shows none of the three checked. The save must
    // then leave the stored 3 as it is instead of writing a default.
    EXPECT_FALSE(f->OptAttivazione[10]->isChecked() || f->OptAutoescludi[10]->isChecked() || f->OptNoOn[10]->isChecked());
    Digita(f->TxtNomina[0], "PIANO TERRA");
    // Index 1 is sector 2, and this button stands for mode 2, as the stored Prog shows after the
    // save.
    QTest::mouseClick(f->OptNoOn[1], Qt::LeftButton);
    EXPECT_FALSE(f->VsbSettori->isEnabled()) << "the page is locked from the first edit";
    Digita(f->TxtNSect, "8");
    QTest::mouseClick(f->CmdSalva, Qt::LeftButton);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(Valore(Db(), "SELECT Max_Settori FROM Centrale").toInt(), 8);
    // The count is also held in StatoArchivi, which has to move together with the table or its
    // readers would go on with 12.
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intMaxSettori, 8);
    EXPECT_EQ(Nome(1), "PIANO TERRA");
    EXPECT_EQ(Nome(2), "UFFICI");
    EXPECT_EQ(Valore(Db(), "SELECT Prog FROM Settori WHERE Num_Settore = 2").toInt(), 2);
    EXPECT_EQ(Nome(10), "MAGAZZINO");
    EXPECT_EQ(Nome(12), "TETTO");
    EXPECT_EQ(Valore(Db(), "SELECT Prog FROM Settori WHERE Num_Settore = 11").toInt(), 3);
    EXPECT_TRUE(f->VsbSettori->isEnabled());
    // The first number tells the action (74 for a save, 241 for a download, 240 for an upload),
    // the second is the dictionary text of the window, 552 for sectors.
    EXPECT_EQ(Log(), QStringList{"74/552"});

    // This model lets 0 be typed and refuses it only at the save, which puts the stored 8 back in
    // the box.
    Digita(f->TxtNSect, "0");
    QTest::mouseClick(f->CmdSalva, Qt::LeftButton);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(615));
    EXPECT_EQ(f->TxtNSect->text(), "8");
}

TEST_F(Settori, AReductionIsRefusedWhileAnyDeviceUsesASectorAboveTheNewCount)
{
    struct Caso {
        const char* sql;
        int nuovo;
        const char* nomina;  // what the refusal names; nullptr: saved
    };
    // In these tables Settori is a bit mask where sector n is bit n-1. So 513 is 512 + 1, sectors
    // 10 and 1; 128 is sector 8, still allowed with a count of 8; 2048 is sector 12; 1024 is
    // sector 11; and -1 has every bit set. The 4096 row is sector 13, but its new count equals the
    // 12 in force, so nothing is reduced and the save goes through.
    const Caso casi[] = {
        // sectors 1 and 10: the highest is not the count in force (12), and the first is in range
        {"UPDATE Zone SET Settori = 513 WHERE Zona = 3", 8, "Node000 Zone3"},
        {"UPDATE Zone SET Settori = 128 WHERE Zona = 3", 8, nullptr},
        {"UPDATE Uscite SET Settori = 2048 WHERE Num_Uscita = 4", 11, "Node000 Output4"},
        {"INSERT INTO Tastiere (Num_Seriale, Num_Nodo, Settori) VALUES (2, 19, 1024)", 9, "Keypads Node203"},
        {"INSERT INTO Inseritori (Seriale, Nodo, Settori) VALUES (1, 27, 4096)", 12, nullptr},
        {"INSERT INTO Inseritori (Seriale, Nodo, Settori) VALUES (1, 27, 2049)", 11, "Inserters Node 103"},
        {"INSERT INTO Parzializzatori (Seriale, Nodo, Settori) VALUES (3, 33, -1)", 11, "Partialisers Node301"},
    };
    Impianto(QStringLiteral("Dorvmaxim"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sql);
        // The previous round's window goes first, so that the next one loads the count and devices
        // set below.
        Chiudi_Finestre();
        Conteggio(12);
        // Every zone and output goes back to sector 1 and the other devices are removed, so the
        // row's own statement is the only possible cause of a refusal.
        Esegui("UPDATE Zone SET Settori = 1");
        Esegui("UPDATE Uscite SET Settori = 1");
        for (const char* t : {"Tastiere", "Inseritori", "Parzializzatori"}) Esegui(QStringLiteral("DELETE FROM %1").arg(t));
        Esegui(QString::fromLatin1(c.sql));
        FrmSettori* f = Apri();
        ASSERT_TRUE(f);
        Digita(f->TxtNSect, QString::number(c.nuovo));
        riga2.clear();
        // A reply is queued only where a refusal is expected, as a successful save opens no box.
        if (c.nomina) Ok();
        QTest::mouseClick(f->CmdSalva, Qt::LeftButton);
        // Nothing left in the queue proves that the refusal box really appeared and took its
        // answer.
        EXPECT_EQ(Risposte_InAttesa(), 0);
        if (c.nomina) {
            EXPECT_EQ(Valore(Db(), "SELECT Max_Settori FROM Centrale").toInt(), 12);
            EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(107));
            // A refusal also restores the count on the screen, so the window and the store agree
            // again.
            EXPECT_EQ(f->TxtNSect->text(), "12");
            EXPECT_EQ(riga2, Leggi_Dizionario(683).trimmed() + " " + c.nomina);
        } else {
            EXPECT_EQ(Valore(Db(), "SELECT Max_Settori FROM Centrale").toInt(), c.nuovo);
        }
    }
}

TEST_F(Settori, PaskAreasAreRefusedByAnyAreaAboveTheCountOfAnyDevice)
{
    Impianto(QStringLiteral("Pask"));
    Conteggio(4);
    // Input 2 of the central unit: areas 1 and 4 (the first character stands for all areas).
    Esegui("UPDATE Zone SET Settori = '010010000' WHERE InpIndex = 2");
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    // Pask differs in layout too: there is no page scrolling, and names are limited to 10
    // characters, the width of a name slot in its transfers.
    EXPECT_FALSE(f->VsbSettori->isVisible());
    EXPECT_EQ(f->TxtNomina[0]->maxLength(), 10);
    Digita(f->TxtNSect, "0");
    EXPECT_EQ(f->TxtNSect->text(), "") << "a wireless count never takes 0";
    Digita(f->TxtNSect, "9");
    EXPECT_EQ(f->TxtNSect->text(), "4") << "above Lim_Settori";
    // Area 4 is used by input 2, so going from 4 areas to 3 must be refused.
    Digita(f->TxtNSect, "3");
    Ok();
    QTest::mouseClick(f->CmdSalva, Qt::LeftButton);
    EXPECT_EQ(riga2, Leggi_Dizionario(683).trimmed() + " " + Leggi_Dizionario(982) + " 0");
    EXPECT_EQ(Valore(Db(), "SELECT Max_Settori FROM Centrale").toInt(), 4);
    // Now areas 1, 2 and 3, all within the new count. The window stays open over this change, so
    // the second save can pass only if the check reads the store at the click.
    Esegui("UPDATE Zone SET Settori = '011100000' WHERE InpIndex = 2");
    Digita(f->TxtNSect, "3");
    QTest::mouseClick(f->CmdSalva, Qt::LeftButton);
    EXPECT_EQ(Valore(Db(), "SELECT Max_Settori FROM Centrale").toInt(), 3);
}

TEST_F(Settori, AboveLevelThreeTheSaveIsRefusedByTheButtonAndByItsHandler)
{
    Impianto(QStringLiteral("Dorvmini"));
    // The level is set before the window opens, and the disabled button is checked on that window.
    Accedi(4);
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    Digita(f->TxtNSect, "5");
    // Calls the handler directly, past the disabled button: the handler has to check the level by
    // itself, and must neither write nor log.
    f->Salva_Click();
    EXPECT_EQ(Valore(Db(), "SELECT Max_Settori FROM Centrale").toInt(), 12);
    EXPECT_TRUE(Log().isEmpty());
}

// ---- transfers, end to end

TEST_F(Settori, DorvmaximDownloadSendsBothFramesAndTheReadBackStoresThePanelsSectors)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    // Thirteen sectors are one more than the first frame holds: frame 84 takes 1 to 12 and frame
    // 85 takes the last one.
    Conteggio(13);
    Nomi(Db(), {{1, "UNO"}, {13, "TREDICI"}});
    // The simulated panel answers the read back with what it was just sent: request 53 returns
    // frame 84, request 54 returns frame 85.
    Pannello({84, 85}, [this](const QByteArray& req) -> std::optional<QByteArray> {
        const int cod = quint8(req.at(0));
        const int dn = cod == 53 ? 84 : cod == 54 ? 85 : 0;
        // No answer until the matching frame has arrived; last() may not be called on an empty
        // list.
        if (!dn || ricevuti[dn].isEmpty()) return std::nullopt;
        QByteArray d = ricevuti[dn].last();
        // The name sent was UNO, so finding PAN afterwards proves that the reply was stored. Both
        // have three characters, which keeps the frame's length.
        if (cod == 53) d.replace(4, 3, "PAN");  // the panel's own name of sector 1
        return d;
    });
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    Digita(f->TxtNomina[0], "NON SALVATO");  // the download sends the store, not the screen
    Si();
    f->MnuScarica_Click();
    ASSERT_EQ(ricevuti[84].size(), 1) << LogErrori().toStdString();
    ASSERT_EQ(ricevuti[85].size(), 1);
    // One leading byte, then 19 bytes for each sector: number, mode, a zero byte and 16 characters
    // of name. The first name therefore starts at offset 4, and the full frame has 229 bytes.
    EXPECT_EQ(ricevuti[84][0].size(), 1 + 12 * 19);
    EXPECT_EQ(ricevuti[84][0].mid(4, 3), "UNO");
    EXPECT_EQ(ricevuti[85][0].size(), 1 + 19);
    EXPECT_EQ(ricevuti[85][0].mid(4, 7), "TREDICI");
    EXPECT_EQ(Richieste(53).size(), 1);
    EXPECT_EQ(Richieste(54).size(), 1);
    // The read back after a download is logged as an upload of its own, after the download's
    // entry.
    EXPECT_EQ(Log(), (QStringList{"241/552", "240/552"}));
    EXPECT_FALSE(Registro("DownSettori").isEmpty());
    EXPECT_FALSE(Registro("UpSettori").isEmpty());
    EXPECT_EQ(Nome(1).trimmed(), "PAN");
    EXPECT_EQ(f->TxtNomina[0]->text().trimmed(), "PAN");
    EXPECT_EQ(f->LblUCD->text().size(), 20);
    EXPECT_FALSE(f->findChild<QProgressBar*>("ProgressBar1")->isVisible());
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(Settori, DorvminiUploadAsksOneFrameWhateverCountThePanelReports)
{
    Impianto(QStringLiteral("Dorvmini"));
    QByteArray panel(1, char(12));
    // Sector s gets mode s % 3, so sector 5 must end up with mode 2.
    for (int s = 1; s <= 12; ++s)
        panel += QByteArray(1, char(s)) + QByteArray(1, char(s % 3)) + QByteArray(1, 0) +
                 QStringLiteral("SETT%1").arg(s).leftJustified(16).toLatin1();
    Pannello({}, [&](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 53) return panel;
        return std::nullopt;
    });
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    Si();
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Upload completed: Sectors") << LogErrori().toStdString();
    EXPECT_EQ(Nome(5).trimmed(), "SETT5");
    EXPECT_EQ(Valore(Db(), "SELECT Prog FROM Settori WHERE Num_Settore = 5").toInt(), 2);
    EXPECT_EQ(Log(), QStringList{"240/552"});
    // The reply lambda holds `panel` by reference, so the next upload reports 14 sectors. Even
    // then this 12 sector model must not ask for the second frame.
    panel[0] = char(14);
    Si();
    f->MnuCarica_Click();
    EXPECT_TRUE(Richieste(54).isEmpty());
}

TEST_F(Settori, PaskUploadTakesTheAreaBlockThenTheNames)
{
    Impianto(QStringLiteral("Pask"));
    // Captured by reference: while it is false the names request gets no answer, and turning it on
    // lets the same panel complete the upload.
    bool nomi = false;
    Pannello({84, 85}, [&nomi](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 53) return QByteArray::fromHex("0f0302000000000000000000");
        // Names sit in fixed slots of 10 characters: CUCINA at offset 0, SALA at 10, BOX at 20.
        if (quint8(req.at(0)) == 54 && nomi) return QByteArray("CUCINA    SALA      BOX                 ");
        return std::nullopt;
    });
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    // The names never come: the area block that did is not stored either.
    const QVariant conteggio = Valore(Db(), "SELECT Max_Settori FROM Centrale");
    Si();
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(162));
    EXPECT_EQ(Valore(Db(), "SELECT Max_Settori FROM Centrale"), conteggio);
    EXPECT_TRUE(Registro("UpSettori").isEmpty());
    EXPECT_TRUE(Log().isEmpty());

    nomi = true;
    // Each upload asks for confirmation again, so it needs its own queued answer.
    Si();
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Upload completed: Sectors") << LogErrori().toStdString();
    EXPECT_EQ(Valore(Db(), "SELECT Max_Settori FROM Centrale").toInt(), 3);
    EXPECT_EQ(Nome(2).trimmed(), "SALA");
    EXPECT_EQ(Valore(Db(), "SELECT Prog FROM Settori WHERE Num_Settore = 2").toInt(), 1);
    EXPECT_EQ(f->TxtNSect->text(), "3");
    EXPECT_EQ(f->TxtNomina[2]->text().trimmed(), "BOX");
    EXPECT_EQ(Log(), QStringList{"240/552"});
    // The printout lists the areas the panel reported, with no count set by hand.
    const QString stampa = Testo_StampaPdf(QStringLiteral("aree"), [&] { Voce(f, QStringLiteral("MnuStampaP"))->trigger(); });
    EXPECT_TRUE(stampa.contains(Leggi_Dizionario(326) + ":3")) << stampa.toStdString();
    for (const char* nome : {"CUCINA", "SALA", "BOX"}) EXPECT_TRUE(stampa.contains(nome)) << nome;

    // The names came padded to their 10 characters: the boxes show them without the blanks, so that typing at
    // the end of one adds to it; the download pads them again.
    EXPECT_EQ(f->TxtNomina[1]->text(), "SALA");
    f->TxtNomina[2]->setFocus();
    QTest::keyClick(f->TxtNomina[2], Qt::Key_End);
    QTest::keyClicks(f->TxtNomina[2], "ES");
    EXPECT_EQ(f->TxtNomina[2]->text(), "BOXES");
    // The download reads the store, so the longer name has to be saved before it can be sent.
    QTest::mouseClick(f->CmdSalva, Qt::LeftButton);
    Si();
    f->MnuScarica_Click();
    ASSERT_EQ(ricevuti[85].size(), 1) << LogErrori().toStdString();
    // BOXES is padded to 10 characters again and followed by the empty fourth slot. Only the end
    // is compared, as the names close the frame.
    EXPECT_TRUE(ricevuti[85][0].endsWith("CUCINA    SALA      BOXES               ")) << ricevuti[85][0].toStdString();
}

TEST_F(Settori, DeclinedOrFailedUploadStoresNothing)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Pannello({}, [](const QByteArray&) { return std::nullopt; });
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    No();
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(455));
    // After a refusal nothing may go out on the line.
    EXPECT_TRUE(Richieste(53).isEmpty());
    Si();
    f->MnuCarica_Click();  // the panel never answers
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(162));
    EXPECT_TRUE(Registro("UpSettori").isEmpty());
    EXPECT_TRUE(Log().isEmpty());
    // The window is locked during a transfer and must be released on the failure path as well.
    EXPECT_TRUE(f->isEnabled());
}

// The window goes while the panel holds its upload (a menu press behind the wait): its end hooks do not run,
// and the status poll the upload stopped runs again for the installation in session.
TEST_F(Settori, AWindowLeftWhileThePanelHoldsItsUploadLeavesThePollRunningAgain)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Pannello({}, [](const QByteArray&) { return std::nullopt; });
    // A QPointer turns null when the window is destroyed, so the test can look at it afterwards
    // without touching freed memory.
    QPointer<FrmSettori> f = Apri();
    ASSERT_TRUE(f);
    Arma_PollStato(Sessione().strCodiceImpConn);
    // The poll must be seen running first, otherwise finding it stopped later would prove nothing.
    ASSERT_TRUE(PollStato_Attivo());
    bool lasciata = false, fermo = false;
    const auto ascolto = QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, sim.get(),
                                          [&](const testsupport::PanelSimulator::PcFrame& t) {
                                              // Acts on the first data frame only. Control and
                                              // empty frames leave before the exchange, so they
                                              // don't use up the flag.
                                              if (t.control || t.data.isEmpty() || std::exchange(lasciata, true)) return;
                                              fermo = !PollStato_Attivo();
                                              // Runs inside the upload's own wait, so the window
                                              // is left while its handler is still on the stack.
                                              Voce(f, QStringLiteral("MnuDatiC"))->trigger();
                                          });
    Si();
    f->MnuCarica->trigger();
    // The listener refers to locals of this test and the simulator may outlive them, so the
    // connection is cut here.
    QObject::disconnect(ascolto);
    // Lets the pending events run before the test looks at what is left of the window.
    Elabora();
    ASSERT_TRUE(lasciata);
    EXPECT_TRUE(fermo) << "stopped for the upload";
    EXPECT_FALSE(f);
    EXPECT_TRUE(PollStato_Attivo());
    EXPECT_EQ(Sessione().strCodiceImpPoll, kCodice);
    // The busy flag must be cleared even though the window's end hooks were skipped; left set, it
    // would mark the session as occupied.
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(Settori, APaskPrintoutListsTheAreasItHas)
{
    Impianto(QStringLiteral("Pask"));
    Conteggio(3);
    // Area 2 stays without a name, yet the printout still has to count 3 areas.
    Nomi(Db(), {{1, "CUCINA"}, {3, "BOX"}});
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    const QString testo = Testo_StampaPdf(QStringLiteral("aree"), [&] { Voce(f, QStringLiteral("MnuStampaP"))->trigger(); });
    EXPECT_TRUE(testo.contains(Leggi_Dizionario(326) + ":3")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("CUCINA"));
    EXPECT_TRUE(testo.contains("BOX"));
}

TEST_F(Settori, PrintoutListsTheStoredSectorsWithTheirModes)
{
    Impianto(QStringLiteral("Dorvmini"));
    Conteggio(3);
    Nomi(Db(), {{1, "INGRESSO"}, {3, "NASCOSTO"}});
    Esegui("UPDATE Settori SET Prog = 1 WHERE Num_Settore = 1");
    // A mode without a button and a NULL name together: the printout has to cope with both and log
    // no error.
    Esegui("UPDATE Settori SET Prog = 3, Nomina = NULL WHERE Num_Settore = 2");
    FrmSettori* f = Apri();
    ASSERT_TRUE(f);
    // Typed but not saved, so it must not be printed: the list comes from the store.
    Digita(f->TxtNomina[0], "SOLO A SCHERMO");
    const QString testo = Testo_StampaPdf(QStringLiteral("settori"), [&] { Voce(f, QStringLiteral("MnuStampaP"))->trigger(); });
    EXPECT_TRUE(testo.contains("INGRESSO")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("SOLO A SCHERMO"));
    EXPECT_TRUE(testo.contains(Leggi_Dizionario(610).trimmed()));
    EXPECT_TRUE(testo.contains(Leggi_Dizionario(552).trimmed().toUpper()));
    EXPECT_EQ(LogErrori(), "");
}

// A list that could not be read whole, from a table that fails or from fewer rows than sectors, ends with
// the line that says the section is incomplete.
TEST_F(Settori, APrintoutThatCannotReadEverySectorSaysSo)
{
    Impianto(QStringLiteral("Dorvmini"));
    Conteggio(3);
    // Both faults hit the same database, so their order matters: the rows are deleted while the
    // table still has its name. The first leaves fewer rows than the count of 3, the second makes
    // the query itself fail.
    for (const char* guasto : {"DELETE FROM Settori WHERE Num_Settore >= 3", "ALTER TABLE Settori RENAME TO SettoriX"}) {
        SCOPED_TRACE(guasto);
        FrmSettori* f = Apri();
        ASSERT_TRUE(f);
        // Done after the window has opened, so the table is still there while it loads and the
        // rename is met by the printout.
        Esegui(QLatin1String(guasto));
        const QString testo = Testo_StampaPdf(QStringLiteral("settori"), [&] { Voce(f, QStringLiteral("MnuStampaP"))->trigger(); });
        EXPECT_TRUE(testo.contains(Leggi_Dizionario(142).trimmed())) << testo.toStdString();
        EXPECT_NE(LogErrori(), "");
    }
}

}  // namespace
