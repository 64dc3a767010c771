// The communicator window of a Dorvo installation: loading, editing through its controls, the save, the code
// tables, the printout, and every transfer end to end through the link with the panel simulator.

#include "FixtureDorvo.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/RecordComunicatore.h"
#include "families/dorvo/stores/DatiTelModemDorvo.h"
#include "families/dorvo/windows/FrmTelModemDorvo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/TestoDizionario.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace dorvotest;

namespace {

using testo_dizionario::T;
QByteArray HTelmodem(const char* esa) { return QByteArray::fromHex(esa); }

class TelModemDorvo : public FixtureDorvo {
protected:
    void SetUp() override
    {
        FixtureDorvo::SetUp();
        // Stored values the window's lists do not offer, a voice and two numeric numbers (one connection, one
        // commit: a connection and a commit each would cost more than most of the cases).
        const QStringList righe = Colonna("SELECT rowid FROM NumTel ORDER BY rowid").split('|');
        {
            platform::db::Database db(Percorso_Impianto(kCodice));
            platform::db::Transaction tr(db);
            db.execute("UPDATE Modem SET Rete = 2, TRit = 30, TPausa = 22, Sel = 2, Abil = 69, AbilRing = 1, "
                       "NumRing = 5, AbiRisp = 1, NRisp = 13, NumVoc = 31, AbiTest = 0, TipoTest = 0, AbiChCicl = 1, "
                       "TipoChCicl = 1, RipChCicl = 24, Ciclica = 5, TTFVers = '2.1', Backup = 0, Proto = 35");
            for (int k = 1; k <= 8; ++k)
                db.execute(QStringLiteral("UPDATE Modem SET Canale%1 = ?, SurCesa%1 = ?").arg(k), {1 << (k - 1), k});
            for (int k = 1; k <= 49; ++k) db.execute(QStringLiteral("UPDATE Modem SET Cesa%1 = ?").arg(k), {k % 100});
            const QStringList numeri{"0123456", "  FF ", "0456*7", "", "", ""};
            const QList<int> tipi{2, 1, 3, 1, 1, 1};
            for (int i = 0; i < 6; ++i)
                db.execute("UPDATE NumTel SET Numero = ?, Protocollo = ?, Furto = ? WHERE rowid = ?",
                           {numeri[i].isEmpty() ? QVariant() : numeri[i], tipi[i], i == 0 ? 1 : 0, righe.value(i)});
            db.execute("UPDATE NumTel SET Incendio = NULL");
            tr.commit();
        }
        Versione("3.2");  // firmware band 3
    }
    void Versione(const QString& v)
    {
        if (Valore("SELECT COUNT(*) FROM Nodo_IO WHERE Seriale = 0 AND Nodo = 0").toInt() == 0)
            Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (0, 0, 8, 11, ?)", {v});
        else Esegui("UPDATE Nodo_IO SET Versione = ? WHERE Seriale = 0 AND Nodo = 0", {v});
    }
    FrmTelModemDorvo* Finestra(int pagina = 1)
    {
        intPagina() = qint16(pagina);
        return qobject_cast<FrmTelModemDorvo*>(Apri(QStringLiteral("FrmTelModemDorvo")));
    }
    static void Scegli(QListWidget* l, const QString& voce)
    {
        const auto trovati = l->findItems(voce, Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << voce.toStdString();
        l->setCurrentItem(trovati.first());
        emit l->itemClicked(trovati.first());
    }
    static void Clic(QWidget* w)
    {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
        else QTest::mouseClick(w, Qt::LeftButton);
    }
    static void Cella(QTableWidget* g, int r, int c)
    {
        g->setCurrentCell(r, c);
        emit g->cellClicked(r, c);
    }
    QString Messaggio(FrmTelModemDorvo* f) const { return f->PMessaggi->text().trimmed(); }
};

// The window stays open on installation 42 while another installation is chosen (the alarm list, a customer's
// list): its Save stores the numbers' kinds and event classes as it loaded them, with what was typed since.
TEST_F(TelModemDorvo, ASaveAfterAnotherIsChosenStoresWhatTheWindowLoadedWithWhatWasTyped)
{
    auto* f = Finestra(2);
    ASSERT_TRUE(f);
    AggiungiImpianto(43, QStringLiteral("Dorvmini"), 9);
    ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Dorvmini"), QStringLiteral("Bianchi"),
                                   QStringLiteral("9")));
    f->SSTab1->setCurrentIndex(1);
    Clic(f->LblTelSG[3]);
    QTest::keyClicks(f->TxtNum_tel, "555");
    Clic(f->CmdSalva);
    EXPECT_EQ(Messaggio(f), T(430));
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid"), "0123456|FF|0456*7|555|FF|FF");
    EXPECT_EQ(Colonna("SELECT Protocollo FROM NumTel ORDER BY rowid"), "2|1|3|1|1|1");
    EXPECT_EQ(Colonna("SELECT Furto FROM NumTel ORDER BY rowid"), "1|0|0|0|0|0");
}

TEST_F(TelModemDorvo, LoadShowsTheStoredProgrammingAsStored)
{
    auto* f = Finestra(2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), T(350).toUpper());
    EXPECT_EQ(f->LblTelSG[0]->text(), "0123456");
    EXPECT_EQ(f->LblTelSG[1]->text(), "");  // " FF " is no number
    EXPECT_EQ(f->LblTelSG[3]->text(), "");  // Null
    EXPECT_EQ(Comunicazione(f->Stato()).aNumTel[1].Numero, "FF");
    EXPECT_EQ(f->Label30->text(), T(339));
    EXPECT_TRUE(f->OptNumerico->isChecked());
    EXPECT_TRUE(f->ChkClasse[1]->isChecked());
    EXPECT_FALSE(f->ChkClasse[2]->isChecked());  // a Null flag is off
    EXPECT_EQ(f->TxtNum_tel->maxLength(), 28);
    EXPECT_EQ(f->LblReteT->text(), "F");
    EXPECT_EQ(f->LblPausa->text(), "6");
    EXPECT_EQ(f->LblCicli->text(), "5");
    EXPECT_EQ(f->LblMesVocali->text(), "15");
    EXPECT_TRUE(f->OptDTMF->isChecked());
    EXPECT_TRUE(f->OptCoAttivo->isChecked());
    EXPECT_TRUE(f->OptAttVocale->isChecked());
    EXPECT_EQ(f->LblProto->text(), "C200B");
    EXPECT_TRUE(f->CmdTabelle->isEnabled());
    EXPECT_EQ(f->LblTTF->text(), "2.1");
    // Band 3: numbers 1 (numeric) and 3 (modem) take part in the periodic test as stored; number 2 (voice)
    // cannot.
    EXPECT_TRUE(f->chkCiclica[0]->isChecked());
    EXPECT_TRUE(f->chkCiclica[0]->isEnabled());
    EXPECT_FALSE(f->chkCiclica[1]->isEnabled());
    EXPECT_TRUE(f->chkCiclica[2]->isChecked());
    EXPECT_EQ(f->LstReteT->count(), 10);
    // The channel page names each channel's class; the menu marks the page shown.
    Clic(f->LblTelSG[2]);
    EXPECT_EQ(f->Label30->text(), T(341));
    EXPECT_TRUE(f->OptModem->isChecked());
    f->SSTab1->setCurrentIndex(5);
    EXPECT_EQ(Testo_Cella(f->Grid1, 2, 1), Leggi_Dizionario(354));
    EXPECT_TRUE(Voce(f, "MnuProgModem_6")->isChecked());
    EXPECT_FALSE(Voce(f, "MnuProgModem_2")->isChecked());
    Voce(f, "MnuProgModem_4")->trigger();
    EXPECT_EQ(f->SSTab1->currentIndex(), 3);
    EXPECT_EQ(intPagina(), 4);
}

TEST_F(FixtureDorvo, ANewInstallationLoadsAndSavesWithoutTouchingWhatItLeftEmpty)
{
    intPagina() = 1;
    auto* f = qobject_cast<FrmTelModemDorvo*>(Apri(QStringLiteral("FrmTelModemDorvo")));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->CmdSalva->isEnabled());
    EXPECT_EQ(f->LblPausa->text(), "");
    QTest::mouseClick(f->CmdSalva, Qt::LeftButton);
    EXPECT_EQ(f->PMessaggi->text().trimmed(), Leggi_Dizionario(430).trimmed());
    EXPECT_TRUE(Valore("SELECT TPausa FROM Modem").isNull());
    EXPECT_TRUE(Valore("SELECT Cesa1 FROM Modem").isNull());
    EXPECT_EQ(LogErrori(), "");
}

TEST_F(TelModemDorvo, AnOldFirmwareShowsFourNetworksAndKeepsAStoredSeven)
{
    Versione("1.0");  // band 0: 22-byte fessure, 19-digit numbers, four networks
    Esegui("UPDATE Modem SET Rete = 7, TPausa = 5");
    auto* f = Finestra(1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->LstReteT->count(), 4);
    EXPECT_EQ(f->LblReteT->text(), "");
    EXPECT_FALSE(f->chkCiclica[0]->isEnabled());
    Clic(f->CmdSalva);
    EXPECT_EQ(Messaggio(f), T(430));
    // Values the window could not show are kept, not rewritten.
    EXPECT_EQ(Valore("SELECT Rete FROM Modem").toInt(), 7);
    EXPECT_EQ(Valore("SELECT TPausa FROM Modem").toInt(), 5);
    EXPECT_EQ(Valore("SELECT NRisp FROM Modem").toInt(), 13);
    EXPECT_EQ(Valore("SELECT Proto FROM Modem").toInt(), 35);
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f->TxtNum_tel->maxLength(), 19);
}

TEST_F(TelModemDorvo, EditsThroughTheControlsAreSavedInOneGo)
{
    auto* f = Finestra(1);
    ASSERT_TRUE(f);
    Clic(f->LblPausa);
    ASSERT_TRUE(f->LstPausa->isVisible());
    Scegli(f->LstPausa, "   8");
    EXPECT_FALSE(f->LstPausa->isVisible());
    EXPECT_EQ(f->LblPausa->text(), "   8");
    Clic(f->LblReteT);
    Scegli(f->LstReteT, "CZ");
    f->OptCoDisattivo->setChecked(true);
    f->OptDecadica->setChecked(true);
    f->SSTab1->setCurrentIndex(1);
    Clic(f->LblTelSG[2]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "12#A 3*4");  // only digits and "*" pass
    EXPECT_EQ(f->LblTelSG[2]->text(), "123*4");
    f->ChkClasse[7]->setChecked(true);
    Clic(f->LblTelSG[0]);
    f->TxtNum_tel->clear();  // an emptied number saves "FF"
    f->SSTab1->setCurrentIndex(3);
    Clic(f->LblChiamata);
    Scegli(f->LstIntervallo, "  48 ");
    Clic(f->CmdSalva);
    EXPECT_EQ(Messaggio(f), T(430));
    EXPECT_EQ(Valore("SELECT TPausa FROM Modem").toInt(), 8);
    EXPECT_EQ(Valore("SELECT Rete FROM Modem").toInt(), 9);
    EXPECT_EQ(Valore("SELECT Abil FROM Modem").toInt(), 65);  // voice on, line check off, bit 0 kept
    EXPECT_EQ(Valore("SELECT Sel FROM Modem").toInt(), 0);
    EXPECT_EQ(Valore("SELECT RipChCicl FROM Modem").toInt(), 48);
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid"), "FF|FF|123*4|FF|FF|FF");
    EXPECT_EQ(Colonna("SELECT Guasto FROM NumTel ORDER BY rowid"), "0|0|1|0|0|0");
    EXPECT_EQ(Colonna("SELECT Incendio FROM NumTel ORDER BY rowid"), "0|0|0|0|0|0");
    // Number 1 lost its number: it leaves the periodic test, number 3 stays.
    EXPECT_EQ(Valore("SELECT Ciclica FROM Modem").toInt(), 4);
    EXPECT_NE(Valore("SELECT AbiChCicl FROM Modem").toInt(), 0);
    EXPECT_EQ(RigheLog().count("74/350/"), 1);
    // The window shows the database again.
    EXPECT_EQ(f->LblTelSG[0]->text(), "");
    EXPECT_EQ(f->LblPausa->text(), "8");
}

TEST_F(TelModemDorvo, TwoChannelsWithOneClassAreRefusedOnEverySave)
{
    auto* f = Finestra(6);
    ASSERT_TRUE(f);
    Cella(f->Grid1, 4, 0);  // column 0 only moves the cursor
    EXPECT_FALSE(f->LstEvento->isVisible());
    EXPECT_EQ(f->Grid1->currentColumn(), 1);
    Cella(f->Grid1, 4, 1);
    ASSERT_TRUE(f->LstEvento->isVisible());
    f->LstEvento->setCurrentRow(1);  // burglary, which channel 2 has
    emit f->LstEvento->itemClicked(f->LstEvento->item(1));
    EXPECT_EQ(Testo_Cella(f->Grid1, 4, 1), Leggi_Dizionario(353));
    f->SSTab1->setCurrentIndex(0);
    for (int volta = 0; volta < 2; ++volta) {
        Clic(f->CmdSalva);
        EXPECT_EQ(Messaggio(f), T(380));
        EXPECT_EQ(f->SSTab1->currentIndex(), 5);
        EXPECT_EQ(f->Grid1->currentRow(), 4);
    }
    EXPECT_EQ(Valore("SELECT Canale5 FROM Modem").toInt(), 16);
    EXPECT_TRUE(RigheLog().isEmpty());
    // Another class for channel 5 and the channel 2 of before: saved.
    Cella(f->Grid1, 4, 1);
    f->LstEvento->setCurrentRow(7);
    emit f->LstEvento->itemClicked(f->LstEvento->item(7));
    Cella(f->Grid1, 7, 1);
    f->LstEvento->setCurrentRow(4);
    emit f->LstEvento->itemClicked(f->LstEvento->item(4));
    Clic(f->CmdSalva);
    EXPECT_EQ(Messaggio(f), T(430));
    EXPECT_EQ(Colonna("SELECT Canale5 || ',' || Canale8 FROM Modem"), "128,16");
}

TEST_F(TelModemDorvo, AFailedLoadBlocksTheSaveAndAFailedSaveWritesNothing)
{
    Esegui("UPDATE Modem SET Canale2 = NULL, Canale3 = NULL");  // channels without a class are no duplicates
    Esegui("CREATE TRIGGER Rifiuta BEFORE UPDATE ON Zone BEGIN SELECT RAISE(ABORT, 'locked'); END");
    auto* f = Finestra(5);
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(1);
    Clic(f->LblTelSG[3]);
    QTest::keyClicks(f->TxtNum_tel, "555");
    f->SSTab1->setCurrentIndex(4);
    Clic(f->CmdTabelle);
    Clic(f->OptProto[1]);
    ASSERT_TRUE(f->SSTab2->isVisible());
    Cella(f->GridProto[0], 0, 0);
    ASSERT_TRUE(f->FraSelProto->isVisible());
    f->TxtProto->setText("42");
    Clic(f->CmdProto);
    Clic(f->CmdSalva);
    EXPECT_EQ(Messaggio(f), T(809));
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(Colonna("SELECT COALESCE(Numero, '') FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 3"), "");  // rolled back
    EXPECT_TRUE(RigheLog().isEmpty());
    EXPECT_TRUE(LogErrori().contains("FrmTelModemDorvo.CmdSalva_Click"));

    // A database the window cannot read: nothing to save (the window left without what it could not save).
    Esegui("DROP TRIGGER Rifiuta");
    Esegui("DELETE FROM NumTel");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f = Finestra(2);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    EXPECT_EQ(Messaggio(f), T(810));
    EXPECT_EQ(Comunicazione(f->Stato()).aNumTel[0].Numero, "FF");  // nothing of the last load stays
    EXPECT_EQ(f->LblTelSG[0]->text(), "");
    EXPECT_TRUE(LogErrori().contains("FrmTelModemDorvo.DB_Modem"));
}

TEST_F(TelModemDorvo, AnOperatorOfLevelFiveSeesNumbersOneAndTwoAndSavesThemAlone)
{
    Accedi(5);
    intPagina() = 1;
    auto* f = Finestra(1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_FALSE(f->SSTab1->isTabEnabled(0));
    EXPECT_FALSE(f->SSTab1->isTabEnabled(2));
    EXPECT_FALSE(f->FraTeleG->isVisible());
    EXPECT_FALSE(f->FraTrasmis->isEnabled());
    f->SSTab1->setCurrentIndex(3);
    EXPECT_FALSE(f->chkCiclica[2]->isEnabled()) << "number 3 is out of reach";
    // Level 5 saves the two numbers it reaches; the other four stay as stored.
    ASSERT_TRUE(f->CmdSalva->isEnabled());
    QStringList numeri = Colonna("SELECT COALESCE(Numero, '') FROM NumTel ORDER BY rowid").split('|');
    f->SSTab1->setCurrentIndex(1);
    Clic(f->LblTelSG[1]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "777");
    Clic(f->CmdSalva);
    EXPECT_EQ(Messaggio(f), T(430));
    numeri[1] = "777";
    EXPECT_EQ(Colonna("SELECT COALESCE(Numero, '') FROM NumTel ORDER BY rowid").split('|'), numeri);
    // Level 6 does not save: disabled, and refused when reached anyhow.
    Accedi(6);
    f = Finestra(2);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    const QString prima = Colonna("SELECT COALESCE(Numero, '') FROM NumTel ORDER BY rowid");
    Clic(f->LblTelSG[0]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "888");
    f->CmdSalva->setEnabled(true);
    Clic(f->CmdSalva);
    EXPECT_EQ(Colonna("SELECT COALESCE(Numero, '') FROM NumTel ORDER BY rowid"), prima);
    EXPECT_EQ(Messaggio(f), T(850));
}

TEST_F(TelModemDorvo, TheCodeTablesEditTheGeneralAndTheZoneCodes)
{
    StatoArchivi(Stato_Selezione()).intMaxSettori = 12;
    Esegui("UPDATE Zone SET TipoIngresso = 12 WHERE Seriale = 2 AND Nodo = 3 AND Zona = 1");
    auto* f = Finestra(5);
    ASSERT_TRUE(f);
    Clic(f->CmdTabelle);
    EXPECT_EQ(f->CmdTabelle->text(), T(9).toLower());
    Clic(f->OptProto[0]);
    ASSERT_TRUE(f->Grid2->isVisible());
    EXPECT_EQ(f->Grid2->rowCount(), 33);
    Clic(f->LblProto);  // no protocol list while a table is open
    EXPECT_FALSE(f->LstProto->isVisible());
    Cella(f->Grid2, 29, 0);  // the row after the last sector: entry 41
    EXPECT_EQ(f->FraSelCodice->title(), T(611));
    EXPECT_EQ(Testo_Cella(f->Grid2, 30, 0), T(647)) << "entry 42";
    f->TxtSelCodice->setText("07");
    Clic(f->CmdConferma);
    EXPECT_EQ(Testo_Cella(f->Grid2, 29, 1), "07");
    Cella(f->Grid2, 0, 0);
    f->TxtSelCodice->setText("F");
    Clic(f->CmdConferma);
    EXPECT_EQ(f->TxtSelCodice->text(), "FF");
    Clic(f->CmdTabelle);
    EXPECT_FALSE(f->Grid2->isVisible());
    Clic(f->CmdTabelle);
    Clic(f->OptProto[1]);
    EXPECT_EQ(Testo_Cella(f->GridProto[0], 0, 0), "UR100-1");
    f->SSTab2->setCurrentIndex(1);
    EXPECT_EQ(f->GridProto[1]->rowCount(), 1);
    EXPECT_EQ(Testo_Cella(f->GridProto[1], 0, 0), "UR203-1");
    Cella(f->GridProto[1], 0, 1);
    f->TxtProto->setText("33");
    Clic(f->CmdProto);
    f->SSTab2->setCurrentIndex(5);
    EXPECT_EQ(f->GridProto[5]->rowCount(), 12);
    EXPECT_EQ(Testo_Cella(f->GridProto[5], 8, 1), T(354));
    Cella(f->GridProto[5], 0, 0);  // read-only
    EXPECT_FALSE(f->FraSelProto->isVisible());
    Clic(f->CmdSalva);
    EXPECT_EQ(Valore("SELECT Cesa42 FROM Modem").toInt(), 7);
    EXPECT_EQ(Valore("SELECT Cesa1 FROM Modem").toInt(), 255);
    EXPECT_EQ(Valore("SELECT Codici FROM Zone WHERE Seriale = 2 AND Nodo = 3 AND Zona = 1").toInt(), 33);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM Zone WHERE Codici <> 255").toInt(), 1);
    // Picking another protocol closes the way to the tables.
    Clic(f->CmdTabelle);
    Clic(f->LblProto);
    Scegli(f->LstProto, "IDP");
    EXPECT_FALSE(f->CmdTabelle->isEnabled());
    Clic(f->CmdSalva);
    EXPECT_EQ(Valore("SELECT Proto FROM Modem").toInt(), 9);
}

TEST_F(TelModemDorvo, ThePrintoutReadsTheDatabaseAndFollowsTheOpenTable)
{
    StatoArchivi(Stato_Selezione()).intMaxSettori = 2;
    Esegui("UPDATE Modem SET Canale4 = 3, Cesa1 = 255");
    auto* f = Finestra(5);
    ASSERT_TRUE(f);
    const auto righe = [&](QAction* voce, const char* nome) {
        QStringList r = Testo_StampaPdf(QLatin1String(nome), [&] { voce->trigger(); }).split('\n');
        for (QString& l : r) l = l.simplified();
        return r;
    };
    QStringList stampa = righe(f->MnuStampaP, "pagina5.pdf");
    EXPECT_TRUE(stampa.join('\n').contains("Via Roma 1"));
    EXPECT_TRUE(stampa.contains(QStringLiteral("1 - ") + T(352)));
    EXPECT_FALSE(stampa.join('\n').contains(QStringLiteral("4 -")));  // two class bits: no line
    EXPECT_TRUE(stampa.contains(T(378) + ": C200B"));
    EXPECT_FALSE(stampa.join('\n').contains(T(761)));  // no table open
    Clic(f->CmdTabelle);
    Clic(f->OptProto[0]);
    Esegui("UPDATE Modem SET Cesa43 = 12");
    stampa = righe(f->MnuStampaP, "generale.pdf");
    EXPECT_TRUE(stampa.contains(QStringLiteral("FF -") + T(353))) << stampa.join('\n').toStdString();
    // Entry 42 goes by text 757 on paper, by 647 in the window's table.
    EXPECT_TRUE(stampa.contains(QStringLiteral("12 -") + T(757))) << stampa.join('\n').toStdString();
    EXPECT_TRUE(stampa.contains(QStringLiteral("19 -") + T(118) + " " + T(271) + " 2"));
    EXPECT_FALSE(stampa.join('\n').contains(T(271) + " 3"));
    // The per-zone table prints the zones of the class tab on show, each with its code.
    Esegui("UPDATE Zone SET TipoIngresso = 12, Codici = 33, Descrizione = 'Cassaforte' WHERE Seriale = 2 AND Nodo = 3 AND Zona = 1");
    Clic(f->CmdTabelle);
    Clic(f->CmdTabelle);
    Clic(f->OptProto[1]);
    f->SSTab2->setCurrentIndex(1);
    stampa = righe(f->MnuStampaP, "zone.pdf");
    EXPECT_TRUE(stampa.contains(QStringLiteral("UR203-1 ") + Classe_ZonaCodice(12) + " Cassaforte 33")) << stampa.join('\n').toStdString();
    EXPECT_FALSE(stampa.join('\n').contains("UR100-1"));
    EXPECT_FALSE(Sessione().booOccupato);
    // The whole print: every section under its title; the channel page alone prints the header only.
    const QString tutto = righe(f->MnuStampaPG, "tutto.pdf").join('\n');
    for (int t : {193, 195, 196, 197}) EXPECT_TRUE(tutto.contains(T(t))) << t;
    EXPECT_TRUE(tutto.contains("0456*7"));
    EXPECT_TRUE(tutto.contains(T(329)));
    f->SSTab1->setCurrentIndex(5);
    EXPECT_FALSE(righe(f->MnuStampaP, "canali.pdf").join('\n').contains(T(329)));
    // The secondary codes of protocol 6, as stored.
    Esegui("UPDATE Modem SET Proto = 6");
    f = Finestra(5);
    stampa = righe(f->MnuStampaP, "secondari.pdf");
    EXPECT_TRUE(stampa.contains(QStringLiteral("3 -") + Etichetta_SurCesa(2))) << stampa.join('\n').toStdString();
    EXPECT_EQ(LogErrori(), "");
}

// --- transfers ----------------------------------------------------------------------------------------------

class TelModemDorvoLinea : public TelModemDorvo {
protected:
    void SetUp() override
    {
        TelModemDorvo::SetUp();
        image.addDorvoDownloads();
        image.downloads[120] = [](testsupport::PanelImage& im, const QByteArray& r) { im.set(B(118), r.mid(1)); };
        Collega();
    }
    void Conferma() { Accoda_Pulsante("FrmMsgBox", "Command1"); }
};

TEST_F(TelModemDorvoLinea, TheCodeTablesGoDownAsSavedAndComeBack)
{
    Esegui("UPDATE Zone SET Codici = 12 WHERE Seriale = 1 AND Nodo = 0 AND Zona = 3");
    auto* f = Finestra(5);
    ASSERT_TRUE(f);
    Conferma();
    emit f->MnuTrasferimento->aboutToShow();
    ASSERT_TRUE(f->MnuScaricaP->isEnabled());
    f->MnuScaricaP->trigger();
    Elabora();
    EXPECT_EQ(Messaggio(f), "Download completed and read back: Receiver protocol") << LogErrori().toStdString();
    const QList<QByteArray> generale = Richieste(120);
    ASSERT_EQ(generale.size(), 1);
    EXPECT_EQ(generale.first().mid(1, 3), HTelmodem("010203"));
    EXPECT_EQ(quint8(generale.first().at(1 + 48)), 0x49);  // Cesa49 = 49 in packed BCD
    const QList<QByteArray> zone = Richieste(121);
    ASSERT_EQ(zone.size(), 4);  // lines 0 to 3 of a Dorvmaxim
    EXPECT_EQ(zone[1].mid(1, 3), HTelmodem("010100"));
    EXPECT_EQ(quint8(zone[1].at(6)), 0x12);
    EXPECT_EQ(Richieste(118).size(), 1);
    EXPECT_EQ(Richieste(119).size(), 4);
    const QStringList log = RigheLog();
    EXPECT_EQ(log.indexOf("241/197/") >= 0 && log.indexOf("241/197/") < log.indexOf("240/197/"), true) << log.join(',').toStdString();
    EXPECT_FALSE(Anagrafe("SELECT DownCodici200B FROM Impianti WHERE CodiceImp = ?", {kCodice}).isNull());
    EXPECT_TRUE(Anagrafe("SELECT DownModem FROM Impianti WHERE CodiceImp = ?", {kCodice}).isNull());
    EXPECT_FALSE(f->ProgressBar1->isVisible());

    // The panel changes a code: the upload brings it into the database and the window.
    QByteArray g = image.get(B(118));
    g[0] = char(0x55);
    image.set(B(118), g);
    Conferma();
    f->MnuCaricaP->trigger();
    Elabora();
    EXPECT_EQ(Valore("SELECT Cesa1 FROM Modem").toInt(), 55);
    EXPECT_EQ(Comunicazione(f->Stato()).aCodiciCesa[0], 55);
}

// A reply that cannot be stored fails the upload, and the status line says why as the error log does.
TEST_F(TelModemDorvoLinea, AReplyThatCannotBeStoredFailsTheUploadAndSaysWhy)
{
    auto* f = Finestra(5);
    ASSERT_TRUE(f);
    image.set(B(118), HTelmodem("0102"));  // 2 of 49 codes
    Conferma();
    f->MnuCaricaP->trigger();
    Elabora();
    EXPECT_TRUE(Messaggio(f).startsWith(T(218))) << Messaggio(f).toStdString();
    EXPECT_TRUE(Messaggio(f).contains(" - ")) << Messaggio(f).toStdString();
    EXPECT_TRUE(Richieste(119).isEmpty());
    EXPECT_EQ(Valore("SELECT Cesa1 FROM Modem").toInt(), 1);
    EXPECT_EQ(RigheLog().count("240/197/"), 0);

    // The numbers block of the wrong length: the step, then the reason in the operator's language, in Italian
    // as in English; the codec's own words go to the error log.
    image.set(B(35), QByteArray(132, '\x11'));
    struct Inglese {
        ~Inglese() { Carica_Dizionario_File(QStringLiteral("English.dic")); }
    } inglese;
    for (const char* lingua : {"English.dic", "Italian.dic"}) {
        SCOPED_TRACE(lingua);
        ASSERT_TRUE(Carica_Dizionario_File(QString::fromLatin1(lingua)));
        f = Finestra(2);
        ASSERT_TRUE(f);
        Conferma();
        f->MnuCarica->trigger();
        Elabora();
        EXPECT_EQ(Messaggio(f), T(218) + ' ' + T(193) + " - " + T(419));
        Foto(f, QStringLiteral("dorvo-numeri-lunghezza-") + QString::fromLatin1(lingua).section('.', 0, 0));
        EXPECT_TRUE(LogErrori().contains("132 bytes, not 180"));
        EXPECT_EQ(RigheLog().count("240/193/"), 0);
    }
}

TEST_F(TelModemDorvoLinea, TheNumbersAndTheBlockTravelAsThePanelSentThemAndTheQuestionSaysSo)
{
    QByteArray fessure;
    for (int i = 0; i < 6; ++i) fessure += QByteArray(30, char(0x10 + i));
    image.set(B(35), fessure);
    image.set(B(34), QByteArray(58, '\x07'));
    auto* f = Finestra(2);
    ASSERT_TRUE(f);
    Conferma();
    f->MnuCarica->trigger();
    Elabora();
    EXPECT_EQ(Messaggio(f), Leggi_Dizionario(790)) << "the slots are kept, not shown: the text says so";
    EXPECT_EQ(RigheLog().count("240/193/"), 1);
    EXPECT_FALSE(Anagrafe("SELECT UpNumTel FROM Impianti WHERE CodiceImp = ?", {kCodice}).isNull());

    QString avviso;
    Accoda_Risposta({"FrmMsgBox", "Command1", {}, {}, [&](QDialog& d) { avviso = d.findChild<QLabel*>("Label1")->text(); }});
    f->MnuScarica->trigger();
    Elabora();
    EXPECT_EQ(avviso.trimmed(), T(808));
    ASSERT_EQ(Richieste(67).size(), 1);
    EXPECT_EQ(Richieste(67).first().mid(1), fessure);
    EXPECT_EQ(RigheLog().count("241/193/"), 1);
    EXPECT_FALSE(Anagrafe("SELECT DownNumTel FROM Impianti WHERE CodiceImp = ?", {kCodice}).isNull());
    EXPECT_EQ(Messaggio(f), T(473)) << "the numbers the page shows did not go";

    // The block from page 4: the communicator block, stamped as such.
    f->SSTab1->setCurrentIndex(3);
    Conferma();
    f->MnuCarica->trigger();
    Elabora();
    EXPECT_EQ(Messaggio(f), Leggi_Dizionario(790));
    Conferma();
    f->MnuScarica->trigger();
    Elabora();
    EXPECT_EQ(Messaggio(f), Leggi_Dizionario(790)) << "the read-back says the same";
    EXPECT_EQ(Richieste(66).size(), 1);
    EXPECT_EQ(RigheLog().count("241/350/"), 1);
    EXPECT_FALSE(Anagrafe("SELECT DownModem FROM Impianti WHERE CodiceImp = ?", {kCodice}).isNull());
    EXPECT_TRUE(Anagrafe("SELECT DownCodici200B FROM Impianti WHERE CodiceImp = ?", {kCodice}).isNull());
}

// An upload replaces the edits of its own block's pages alone: after the numbers' upload the pause picked on
// the first page stays, after the dialler block's a number typed stays; each is asked for on the way out and
// stored by Save.
TEST_F(TelModemDorvoLinea, AnUploadOfOneBlockKeepsTheOtherBlocksEditsForTheirSave)
{
    QByteArray fessure;
    for (int i = 0; i < 6; ++i) fessure += QByteArray(30, char(0x10 + i));
    image.set(B(35), fessure);
    image.set(B(34), QByteArray(58, '\x07'));
    const auto esci = [&](FrmTelModemDorvo* f, const char* risposta) {
        Dialoghi_Mostrati().clear();
        if (risposta) Accoda_Pulsante("FrmMsgBox", risposta);
        QTest::mouseClick(f->Image1, Qt::LeftButton);
        Elabora();
        return Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox"));
    };
    auto* f = Finestra(1);
    ASSERT_TRUE(f);
    const QString pausa = f->LblPausa->text();
    Clic(f->LblPausa);
    Scegli(f->LstPausa, "   8");
    f->SSTab1->setCurrentIndex(1);
    Clic(f->LblTelSG[2]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "999");
    ASSERT_EQ(f->LblTelSG[2]->text(), "999");
    Conferma();
    f->MnuCarica->trigger();
    Elabora();
    ASSERT_EQ(RigheLog().count("240/193/"), 1) << Messaggio(f).toStdString();
    EXPECT_EQ(f->LblTelSG[2]->text(), "0456*7") << "the stored number replaced the one typed";
    EXPECT_EQ(f->LblPausa->text(), "   8") << "the pause picked on view";
    EXPECT_EQ(esci(f, "Command2"), 1);
    ASSERT_EQ(Finestra_Attiva(), f);

    // The dialler block's upload from page 4 replaces the pause and keeps a number typed again.
    Clic(f->LblTelSG[2]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "999");
    f->SSTab1->setCurrentIndex(3);
    Conferma();
    f->MnuCarica->trigger();
    Elabora();
    ASSERT_EQ(RigheLog().count("240/350/"), 1) << Messaggio(f).toStdString();
    EXPECT_EQ(f->LblPausa->text(), pausa);
    EXPECT_EQ(f->LblTelSG[2]->text(), "999") << "the number typed on view";
    EXPECT_EQ(esci(f, "Command2"), 1);
    ASSERT_EQ(Finestra_Attiva(), f);
    Clic(f->CmdSalva);
    EXPECT_EQ(Messaggio(f), T(430));
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 2").trimmed(), "999");
    EXPECT_EQ(Valore("SELECT TPausa FROM Modem").toInt(), 22);
    EXPECT_EQ(esci(f, nullptr), 0) << Dialoghi_Mostrati().join(' ').toStdString();
    EXPECT_NE(Finestra_Attiva(), f);
}

// Below the installer grade a download first reads the panel again, and the numbers page sends its six
// slots as the panel holds them now: the number saved here has no slot to go in, and the kept slots of the
// last upload are older than the panel's. The page then says that the typed number stayed here. A re-read that
// fails sends nothing.
TEST_F(TelModemDorvoLinea, ALevelFiveDownloadSendsTheNumbersAsThePanelHoldsThemAndSaysTheTypedOnesStayed)
{
    QByteArray fessure;
    for (int i = 0; i < 6; ++i) fessure += QByteArray(30, char(0x10 + i));
    image.set(B(35), fessure);
    auto* f = Finestra(2);
    ASSERT_TRUE(f);
    Conferma();
    f->MnuCarica->trigger();
    Elabora();
    ASSERT_EQ(Messaggio(f), Leggi_Dizionario(790));
    // The panel's six slots change since.
    QByteArray pannello;
    for (int i = 0; i < 6; ++i) pannello += QByteArray(30, char(0x40 + i));
    image.set(B(35), pannello);

    Accedi(5);
    f = Finestra(2);
    ASSERT_TRUE(f);
    // Number 1 edited and saved first.
    Clic(f->LblTelSG[0]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "0299");
    Clic(f->CmdSalva);
    ASSERT_EQ(Messaggio(f), T(430));
    emit f->MnuTrasferimento->aboutToShow();
    ASSERT_TRUE(f->MnuScarica->isEnabled());
    QString avviso;
    Accoda_Risposta({"FrmMsgBox", "Command1", {}, {}, [&](QDialog& d) { avviso = d.findChild<QLabel*>("Label1")->text(); }});
    f->MnuScarica->trigger();
    Elabora();
    EXPECT_EQ(avviso.trimmed(), T(808)) << "the question says what goes";
    ASSERT_EQ(Richieste(67).size(), 1) << Messaggio(f).toStdString();
    EXPECT_EQ(Richieste(67).first().mid(1), pannello);
    EXPECT_EQ(RigheLog().count("241/193/"), 1);
    EXPECT_EQ(Messaggio(f), T(473)) << "the typed number stayed on this workstation";
    EXPECT_EQ(f->LblTelSG[0]->text(), "0299");
    EXPECT_EQ(Valore("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1").toString(), "0299");
    // An upload afterwards says what an upload says.
    Conferma();
    f->MnuCarica->trigger();
    Elabora();
    EXPECT_EQ(Messaggio(f), Leggi_Dizionario(790));

    // The panel refuses the re-read: nothing goes down.
    sim->naksPerFrame = 1000;
    Conferma();
    f->MnuScarica->trigger();
    Elabora();
    sim->naksPerFrame = 0;
    EXPECT_EQ(Richieste(67).size(), 1);
    EXPECT_TRUE(Messaggio(f).startsWith(T(219) + " " + f->SSTab1->tabText(1))) << Messaggio(f).toStdString();
    EXPECT_EQ(RigheLog().count("241/193/"), 1);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(TelModemDorvoLinea, DownloadsAreRefusedAtLevelsThreeAndFourAnArmedSectorOrAnAlarm)
{
    struct Caso {
        int livello;
        bool inserito, allarmi, consentito;
    };
    for (const Caso c : {Caso{1, false, false, true}, Caso{2, false, false, true}, Caso{3, false, false, false},
                         Caso{4, false, false, false}, Caso{5, false, false, true}, Caso{6, false, false, true},
                         Caso{5, true, false, false}, Caso{1, true, false, false}, Caso{6, false, true, false},
                         Caso{1, false, true, false}}) {
        Accedi(c.livello);
        StatoCodec().booImpInserito = c.inserito;
        Sessione_Scrittura().booAllarmiRicevuti = c.allarmi;
        auto* f = Finestra(2);
        ASSERT_TRUE(f);
        emit f->MnuTrasferimento->aboutToShow();
        EXPECT_EQ(f->MnuScarica->isEnabled(), c.consentito) << c.livello;
        EXPECT_EQ(f->MnuScaricaP->isEnabled(), c.consentito) << c.livello;
        EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
        if (c.consentito) continue;
        f->MnuScaricaP->trigger();  // refused in the handler too: no question, nothing sent
        Elabora();
        EXPECT_TRUE(Richieste(120).isEmpty());
    }
    StatoCodec().booImpInserito = false;
    Sessione_Scrittura().booAllarmiRicevuti = false;
}

}  // namespace
