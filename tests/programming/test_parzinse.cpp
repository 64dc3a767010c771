// The inserter and partialiser window as the operator drives it: the lists of a line, the partialiser's
// association with the union of sectors it gives its inserter, the transfers of every line end to end and
// the printout of a tab.

#include "Strutture.h"

#include "common/Dizionario.h"
#include "families/dorvo/stores/StoreParzInse.h"
#include "families/dorvo/windows/FrmParzInse.h"
#include "link/Trasferimento.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

class ParzInse : public Strutture {
protected:
    FrmParzInse* Apri() { return Strutture::Apri<FrmParzInse>(QStringLiteral("FrmParzInse")); }
    void Inseritore(int linea, int nodo, qint32 settori)
    {
        Esegui("INSERT INTO Inseritori (Seriale, Nodo, Settori, Versione) VALUES (?, ?, ?, '2.1')", {linea, nodo, settori});
    }
    void Parzializzatore(int linea, int nodo, int assIns, qint32 settori, int tipo = 0)
    {
        Esegui("INSERT INTO Parzializzatori (Seriale, Nodo, AssIns, Settori, Stato1) VALUES (?, ?, ?, ?, ?)",
               {linea, nodo, assIns, settori, tipo});
        Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite) VALUES (?, ?, 0, 0)", {linea, nodo});
    }
    qint64 Settori(const char* tabella, int linea, int nodo)
    {
        return Valore(Db(), QStringLiteral("SELECT Settori FROM %1 WHERE Seriale = ? AND Nodo = ?").arg(tabella), {linea, nodo})
            .toLongLong();
    }
    static int RigaGriglia(QTableWidget* g, const QString& codice)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0) && g->item(r, 0)->text() == codice) return r;
        return -1;
    }
    // Shows a partialiser of line 1 on its tab.
    void Mostra(FrmParzInse* f, const QString& codice)
    {
        f->SSTab1->setCurrentIndex(1);
        Clic(f->CmdSeriale[1]);
        Scegli(f->LstIndP, codice);
    }
    // Inserters 100 (sector 1) and 101 (sectors 2 and 3) on line 1 of a Dorvmini panel, 100 on view.
    FrmParzInse* Mostra_Inseritore100()
    {
        Impianto(QStringLiteral("Dorvmini"));
        Inseritore(1, 24, 1);
        Inseritore(1, 25, 6);
        FrmParzInse* f = Apri();
        if (!f) return nullptr;
        Clic(f->CmdSeriale[1]);
        Scegli(f->LstIndI, "100");
        return f;
    }
    // The panel gives back what it was sent, with the version of each device.
    void Pannello_Eco()
    {
        Pannello({91, 92}, [this](const QByteArray& req) -> std::optional<QByteArray> {
            const int cod = quint8(req.at(0));
            if (req.size() < 2 || (cod != 60 && cod != 61)) return std::nullopt;
            const int linea = quint8(req.at(1));
            for (const QByteArray& d : ricevuti[cod == 60 ? 91 : 92]) {
                if (quint8(d.at(0)) != linea) continue;
                QByteArray r = d.left(2);
                const int passo = cod == 60 ? 5 : 8;
                for (int i = 2; i + passo <= d.size(); i += passo) {
                    const QByteArray rec = d.mid(i, passo);
                    r += cod == 60 ? rec.left(1) + QByteArray(1, char(0x21)) + QByteArray(1, 0) + rec.right(3)
                                   : rec.left(1) + QByteArray(1, char(0x13)) + rec.mid(1, 2) + QByteArray(2, 0) + rec.right(3);
                }
                return r;
            }
            return std::nullopt;
        });
    }
    static void Segna(FrmParzInse* f, const QString& codice)
    {
        const int r = RigaGriglia(f->Grid1, codice);
        ASSERT_GE(r, 0) << codice.toStdString();
        emit f->Grid1->cellClicked(r, 1);
    }
};

TEST_F(ParzInse, AnInserterTakesTheUnionOfItsPartialisersAndSectorOneWhenTheLastLeaves)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Inseritore(1, 27, 0xFF);        // item 103, association code 19
    Inseritore(2, 24, 1);
    Parzializzatore(1, 32, 19, 3);  // sectors 1 and 2
    Parzializzatore(1, 33, 0, 0);
    FrmParzInse* f = Apri();
    ASSERT_TRUE(f);
    // The associated inserter leaves the inserter list of its line.
    Clic(f->CmdSeriale[1]);
    EXPECT_TRUE(f->LstIndI->findItems("103", Qt::MatchExactly).isEmpty());

    Mostra(f, "101");
    EXPECT_TRUE(f->OptTipo[0]->isChecked());
    EXPECT_FALSE(f->ChkSectP[0]->isEnabled()) << "no inserter: no sectors";
    Segna(f, "103");
    Clic(f->ChkSectP[1]);
    Clic(f->ChkSectP[2]);  // sectors 2 and 3: overlapping sector 2 of the other partialiser
    Clic(f->OptTipo[1]);
    Clic(f->CmdSalva);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430)) << LogErrori().toStdString();
    EXPECT_EQ(Settori("Parzializzatori", 1, 33), 6);
    EXPECT_EQ(Valore(Db(), "SELECT AssIns || '/' || Stato1 FROM Parzializzatori WHERE Nodo = 33").toString(), "19/1");
    EXPECT_EQ(Settori("Inseritori", 1, 27), 7) << "a union, not a sum (9)";

    Mostra(f, "100");
    EXPECT_EQ(f->Grid1->item(RigaGriglia(f->Grid1, "103"), 1)->text(), "X");
    Segna(f, "103");  // the mark comes off, and with it the sectors
    EXPECT_FALSE(f->ChkSectP[0]->isChecked());
    Clic(f->CmdSalva);
    EXPECT_EQ(Valore(Db(), "SELECT AssIns || '/' || Settori FROM Parzializzatori WHERE Nodo = 32").toString(), "0/0");
    EXPECT_EQ(Settori("Inseritori", 1, 27), 6) << "the remaining partialiser's sectors, not a difference";

    Mostra(f, "101");
    Segna(f, "103");
    Segna(f, "200");  // moved to the inserter of line 2
    Clic(f->ChkSectP[4]);
    Clic(f->CmdSalva);
    EXPECT_EQ(Settori("Inseritori", 1, 27), 1) << "no partialiser left: sector 1 alone";
    EXPECT_EQ(Settori("Inseritori", 2, 24), 16);
    EXPECT_EQ(Log(), (QStringList{"74/351", "74/351", "74/351"}));
}

TEST_F(ParzInse, APartialiserKeepsTheSectorsItWasStoredWithButTakesNoFifthFromTheOperator)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Inseritore(1, 24, 1);
    Parzializzatore(1, 32, 16, 0x1F | (1 << 20));  // sectors 1 to 5 and 21
    Esegui("UPDATE Centrale SET Max_Settori = 12");
    FrmParzInse* f = Apri();
    ASSERT_TRUE(f);
    Mostra(f, "100");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(f->ChkSectP[i]->isChecked()) << i;
    EXPECT_FALSE(f->ChkSectP[12]->isEnabled());
    Clic(f->ChkSectP[7]);
    EXPECT_FALSE(f->ChkSectP[7]->isChecked());
    Clic(f->CmdSalva);
    EXPECT_EQ(Settori("Parzializzatori", 1, 32), 0x1F | (1 << 20));
    EXPECT_EQ(Settori("Inseritori", 1, 24), 0x1F | (1 << 20));
    Clic(f->ChkSectP[0]);
    Clic(f->ChkSectP[1]);
    Clic(f->ChkSectP[7]);  // now the fourth
    Clic(f->CmdSalva);
    EXPECT_EQ(Settori("Parzializzatori", 1, 32), 0x9C | (1 << 20));
}

TEST_F(ParzInse, LeavingAnEditedInserterAsksAndSavesOnYes)
{
    Impianto(QStringLiteral("Dorvmini"));
    Inseritore(1, 24, 1);
    Inseritore(1, 25, 6);
    FrmParzInse* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->CmdSeriale[3]->isEnabled());
    Clic(f->CmdSeriale[1]);
    Scegli(f->LstIndI, "100");
    Clic(f->CmdAssIns);
    Si();
    Scegli(f->LstIndI, "101");
    EXPECT_EQ(Risposte_InAttesa(), 0);
    EXPECT_EQ(Settori("Inseritori", 1, 24), 4095);
    Clic(f->CmdNoAssIns);
    No();
    Clic(f->CmdSeriale[1]);
    EXPECT_EQ(Settori("Inseritori", 1, 25), 6) << "a No drops the edit";
    EXPECT_FALSE(f->booModificato);
}

// A save asked for on leaving an object that fails keeps the object and its edits on view, whichever way the
// operator left it; once the save goes through the pick goes on.
TEST_F(ParzInse, ASaveThatFailsOnLeavingKeepsTheObjectAndItsEdits)
{
    FrmParzInse* f = Mostra_Inseritore100();
    ASSERT_TRUE(f);
    Clic(f->CmdAssIns);
    Esegui("CREATE TRIGGER bloccato BEFORE UPDATE ON Inseritori BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const auto fermo = [&](const char* come) {
        EXPECT_EQ(Risposte_InAttesa(), 0) << come;
        EXPECT_EQ(f->LblIndI->text(), "100") << come;
        EXPECT_TRUE(f->ChkSectI[1]->isChecked()) << come;
        EXPECT_TRUE(f->booModificato) << come;
        EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(107)) << come;
        EXPECT_EQ(f->SSTab1->currentIndex(), 0) << come;
    };
    Si();
    Scegli(f->LstIndI, "101");
    fermo("another inserter");
    Si();
    f->SSTab1->setCurrentIndex(1);
    fermo("the other tab");
    Si();
    Clic(f->CmdSeriale[2]);
    fermo("another line");
    EXPECT_EQ(Settori("Inseritori", 1, 24), 1);

    Esegui("DROP TRIGGER bloccato");
    Si();
    Clic(f->CmdSeriale[1]);
    Scegli(f->LstIndI, "101");
    EXPECT_EQ(Settori("Inseritori", 1, 24), 4095);
    EXPECT_EQ(f->LblIndI->text(), "101");
    EXPECT_FALSE(f->booModificato);
}

TEST_F(ParzInse, AModeOrATabChangeAsksForTheEditsAndEachTabShowsTheDatesOfItsOwnLine)
{
    Impianto(QStringLiteral("Dorvmini"));
    Inseritore(1, 24, 1);           // item 100, association code 16
    Inseritore(1, 25, 2);
    Parzializzatore(2, 32, 16, 1);
    Parzializzatore(2, 33, 0, 0);
    {
        platform::db::Database an(Percorso_Dati(kDbAnagraf));
        an.execute("UPDATE Impianti SET UpParz2 = '2026-03-04 05:06:07' WHERE CodiceImp = ?", {kCodice.toLongLong()});
    }
    FrmParzInse* f = Apri();
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(1);
    Clic(f->CmdSeriale[2]);
    Scegli(f->LstIndP, "200");
    EXPECT_FALSE(f->LblUCD->text().isEmpty()) << "the partialiser line's upload date";

    // The mode alone is an edit: the next pick asks, and Yes stores it.
    Clic(f->OptTipo[1]);
    Si();
    Scegli(f->LstIndP, "201");
    EXPECT_EQ(Risposte_InAttesa(), 0);
    EXPECT_EQ(Valore(Db(), "SELECT Stato1 FROM Parzializzatori WHERE Seriale = 2 AND Nodo = 32").toInt(), 1);

    // An inserter edited and left by the tab change: asked while it is still on view, and Yes stores it.
    f->SSTab1->setCurrentIndex(0);
    Clic(f->CmdSeriale[1]);
    Scegli(f->LstIndI, "101");
    Clic(f->CmdAssIns);
    Si();
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(Risposte_InAttesa(), 0);
    EXPECT_EQ(Settori("Inseritori", 1, 25), 4095);
    EXPECT_FALSE(f->booModificato);
    EXPECT_EQ(Log(), (QStringList{"74/351", "74/351"}));
}

TEST_F(ParzInse, DownloadOfEveryLineStampsEveryLineAndKindThenReadsThemBack)
{
    Impianto(QStringLiteral("Dorvmini"));
    Inseritore(1, 24, 5);
    Inseritore(2, 25, 3);
    Parzializzatore(2, 33, 17, 2, 1);
    Pannello_Eco();
    FrmParzInse* f = Apri();
    ASSERT_TRUE(f);
    Si();
    f->MnuScarica_Click();
    ASSERT_EQ(ricevuti[91].size(), 2) << LogErrori().toStdString();
    ASSERT_EQ(ricevuti[92].size(), 2);
    EXPECT_EQ(ricevuti[91][0], QByteArray::fromHex("01011800000005"));
    EXPECT_EQ(ricevuti[92][1], QByteArray::fromHex("02012111010000000002"));
    EXPECT_EQ(Richieste(60).size(), 2);
    EXPECT_EQ(Richieste(61).size(), 2);
    for (const char* c : {"DownInse1", "DownInse2", "DownParz1", "DownParz2", "UpInse1", "UpInse2", "UpParz1", "UpParz2"})
        EXPECT_FALSE(Registro(c).isEmpty()) << c;
    EXPECT_EQ(Valore(Db(), "SELECT Versione FROM Inseritori WHERE Seriale = 2 AND Nodo = 25").toString(), "2.1");
    EXPECT_EQ(Log(), (QStringList{"241/190", "240/190"}));
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Inserters");
    EXPECT_TRUE(f->isEnabled());
}

// Every line and kind the download sent is stamped for the installation the window was opened for, though
// another one is chosen while it runs (the alarm list, a customer's installations).
TEST_F(ParzInse, ADownloadStampsItsOwnInstallationWhateverIsChosenWhileItRuns)
{
    Impianto(QStringLiteral("Dorvmini"));
    AggiungiImpianto(43, QStringLiteral("Dorvmaxim"));
    Inseritore(1, 24, 5);
    Pannello_Eco();
    FrmParzInse* f = Apri();
    ASSERT_TRUE(f);
    // Chosen while the panel is taking the last block (both lines' partialisers).
    bool scelto = false;
    QTimer scelta;
    QObject::connect(&scelta, &QTimer::timeout, [&] {
        if (!scelto && ricevuti[92].size() == 2)
            scelto = Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Dorvmaxim"), QStringLiteral("Bianchi"),
                                        QStringLiteral("9"));
    });
    scelta.start(0);
    Si();
    f->MnuScarica_Click();
    scelta.stop();
    ASSERT_TRUE(scelto);
    const auto altro = [this](const char* colonna) {
        return Valore(Percorso_Dati(kDbAnagraf), QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = 43").arg(colonna));
    };
    for (const char* c : {"DownInse1", "DownInse2", "DownParz1", "DownParz2"}) {
        EXPECT_FALSE(Registro(c).isEmpty()) << c;
        EXPECT_TRUE(altro(c).isNull()) << c;
    }
    EXPECT_TRUE(altro("DownInse3").isNull());
}

// A download the panel took whole, in a window left during its last wait: every line and kind it sent is
// stamped, as its entry is written.
TEST_F(ParzInse, ADownloadLeftInItsLastWaitIsStampedAsItIsLogged)
{
    Impianto(QStringLiteral("Dorvmini"));
    Inseritore(1, 24, 5);
    Pannello_Eco();
    QPointer<FrmParzInse> f = Apri();
    ASSERT_TRUE(f);
    bool lasciata = false;
    QTimer uscita;
    QObject::connect(&uscita, &QTimer::timeout, [&] {
        if (lasciata || ricevuti[92].size() < 2 || Trasferimento_InCorso()) return;
        lasciata = true;
        Voce(f, QStringLiteral("MnuDatiC"))->trigger();
    });
    uscita.start(0);
    Si();
    f->MnuScarica_Click();
    uscita.stop();
    Elabora();
    ASSERT_TRUE(lasciata);
    EXPECT_FALSE(f);
    EXPECT_TRUE(Log().contains("241/190")) << Log().join(' ').toStdString();
    for (const char* c : {"DownInse1", "DownInse2", "DownParz1", "DownParz2"}) EXPECT_FALSE(Registro(c).isEmpty()) << c;
}

TEST_F(ParzInse, AnUploadThatTimesOutOnLineTwoKeepsLineOneAndAsksNoPartialiser)
{
    Impianto(QStringLiteral("Dorvmini"));
    Pannello({}, [](const QByteArray& req) -> std::optional<QByteArray> {
        if (req == QByteArray::fromHex("3c01")) return QByteArray::fromHex("0101182100000009");
        return std::nullopt;
    });
    FrmParzInse* f = Apri();
    ASSERT_TRUE(f);
    Si();
    f->MnuCarica_Click();
    EXPECT_EQ(Settori("Inseritori", 1, 24), 9) << LogErrori().toStdString();
    EXPECT_FALSE(Registro("UpInse1").isEmpty());
    EXPECT_TRUE(Registro("UpInse2").isEmpty());
    EXPECT_TRUE(Richieste(61).isEmpty());
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(162)) << "no answer in time, told as such";
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_TRUE(f->isEnabled());
}

// An upload replaces the object shown with what the panel holds, and its edits with it: nothing is left to
// ask about on the way out.
TEST_F(ParzInse, AnUploadReplacesTheEditsOfTheObjectShown)
{
    Impianto(QStringLiteral("Dorvmini"));
    Inseritore(1, 24, 5);
    Pannello_Eco();
    FrmParzInse* f = Apri();
    ASSERT_TRUE(f);
    Si();
    f->MnuScarica_Click();  // the panel holds what is stored
    ASSERT_EQ(Log(), (QStringList{"241/190", "240/190"})) << LogErrori().toStdString();
    Clic(f->CmdSeriale[1]);
    Scegli(f->LstIndI, "100");
    Clic(f->CmdAssIns);
    ASSERT_TRUE(f->ChkSectI[1]->isChecked());
    Si();
    f->MnuCarica->trigger();
    EXPECT_EQ(Log().count("240/190"), 2) << f->PMessaggi->text().toStdString();
    EXPECT_FALSE(f->ChkSectI[1]->isChecked()) << "the inserter as the panel sent it";
    EXPECT_TRUE(f->ChkSectI[2]->isChecked());
    Dialoghi_Mostrati().clear();
    Clic(f->CmdAnnulla);
    Elabora();
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
}

TEST_F(ParzInse, PrintoutOfTheInserterTabWithoutALineListsEveryInserter)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Esegui("UPDATE Centrale SET Max_Settori = 24");
    Inseritore(1, 27, 5);
    Inseritore(3, 31, 1 << 23);
    FrmParzInse* f = Apri();
    ASSERT_TRUE(f);
    // The line buttons' label in the language chosen, not a fixed Italian text.
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label9"))->text(), QStringLiteral("Select serial line:"));
    const QString testo = Testo_StampaPdf(QStringLiteral("inse"), [&] { Voce(f, QStringLiteral("MnuStampaPG"))->trigger(); });
    EXPECT_TRUE(testo.contains("103")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("307"));
    EXPECT_TRUE(testo.contains("1-3-"));
    EXPECT_TRUE(testo.contains("2.1"));
    EXPECT_EQ(LogErrori(), "");
}

TEST_F(ParzInse, APrintoutWhoseDevicesCannotBeReadSaysTheSectionIsIncomplete)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Inseritore(1, 27, 5);
    FrmParzInse* f = Apri();
    ASSERT_TRUE(f);
    Esegui("ALTER TABLE Inseritori RENAME TO InseritoriX");
    const QString testo = Testo_StampaPdf(QStringLiteral("inse"), [&] { Voce(f, QStringLiteral("MnuStampaPG"))->trigger(); });
    EXPECT_TRUE(testo.contains(Leggi_Dizionario(142).trimmed())) << testo.toStdString();
    EXPECT_TRUE(LogErrori().contains("FrmParzInse.StampaInse"));
}

}  // namespace

TEST_F(ParzInse, AnInserterThatCannotBeReadShowsNothingOfThePreviousOneAndIsNotSaved)
{
    FrmParzInse* f = Mostra_Inseritore100();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->ChkSectI[0]->isChecked());
    Esegui("ALTER TABLE Inseritori DROP COLUMN Versione");  // inserter 101's row can be written, not read
    Clic(f->CmdSeriale[1]);
    Scegli(f->LstIndI, "101");
    EXPECT_FALSE(f->ChkSectI[0]->isChecked()) << "inserter 100's sectors do not stand for 101's";
    EXPECT_EQ(f->lngSettoriIns, 0);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    emit f->CmdSalva->clicked(false);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(433).trimmed());
    EXPECT_EQ(Settori("Inseritori", 1, 25), 6);
}

// The printout's read without the window: which devices each choice of line and node lists.
TEST_F(ParzInse, ThePrintoutReadsTheDevicesOfTheChosenLineAndNode)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Inseritore(1, 27, 5);
    Inseritore(3, 31, 1 << 23);
    Parzializzatore(1, 33, 0, 2);
    Parzializzatore(2, 34, 0, 4);
    const QString codice = Selezione().strCodiceImp;
    const auto elenco = [&](bool inseritori, int linea, const QString& nodo) {
        QStringList righe;
        Leggi_StampaParzInse(codice, inseritori, linea, nodo, [&](const InseritoreRec& r) {
            righe << QString("%1/%2/%3/%4").arg(r.Seriale).arg(r.Nodo).arg(r.Settori).arg(r.Versione.trimmed());
        });
        return righe;
    };
    struct Caso { bool inseritori; int linea; QString nodo; QStringList atteso; };
    const Caso casi[] = {
        {true, 0, "27", {"1/27/5/2.1", "3/31/8388608/2.1"}},  // no line: every inserter, whatever the node
        {true, 3, "", {"3/31/8388608/2.1"}},
        {true, 1, "31", {}},
        {false, 2, "", {"2/34/4/"}},
        {false, 1, "33", {"1/33/2/"}},
        {false, 0, "", {}},
    };
    for (const Caso& c : casi) EXPECT_EQ(elenco(c.inseritori, c.linea, c.nodo), c.atteso) << c.inseritori << c.linea;

    Esegui("DROP TABLE Parzializzatori");
    EXPECT_ANY_THROW(elenco(false, 1, ""));
}
