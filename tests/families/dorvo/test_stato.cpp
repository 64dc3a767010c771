// The live status of a Dorvo panel: the reply decoder and the command payloads by table, then the window end
// to end, through the link with the panel simulator on the in-process line.

#include "FixtureDorvo.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/StatoImpianto.h"
#include "families/dorvo/stores/StatoDorvo.h"
#include "families/dorvo/windows/FrmStatoDorvo.h"
#include "link/FrmPass.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Dialoghi.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "support/PanelSimulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace dorvotest;

namespace {

QByteArray HStato(const char* esa) { return QByteArray::fromHex(esa); }
using testo_dizionario::T;

struct CasoDecodifica {
    const char* risposta;
    bool uscite;
    const char* atteso;  // per node "line.node:points/status", joined by " "; "-" refused
};

QString Descrivi(const std::vector<StatoNodoRec>& nodi)
{
    QStringList out;
    for (const StatoNodoRec& n : nodi) {
        QString punti;
        for (int k = 0; k < 12; ++k) punti += k < n.NumPunti ? (n.Punti[size_t(k)] ? '1' : '0') : (n.Punti[size_t(k)] ? '!' : '\0');
        punti.remove(QChar('\0'));
        out << QStringLiteral("%1.%2:%3/%4").arg(n.Seriale).arg(n.Nodo).arg(punti).arg(n.StatoNodo);
    }
    return out.join(' ');
}

}  // namespace

TEST(StatoDorvoProtocollo, NodeRecordListsDecodeOrAreRefusedWhole)
{
    const CasoDecodifica casi[] = {
        {"000510", false, "0.0:10100000/0"},
        {"000510", true, "-"},                                  // a kind-0 output record is four bytes
        {"c0aabb", false, "-"},                                 // and so is a kind-3 record
        {"00ff0500", true, "0.0:11111111101/16"},
        {"95ff00", false, "1.5:11111111/16"},                   // kind 2: eight inputs
        {"95ff00", true, "1.5:111111/16"},                      // six outputs, bits 6 and 7 ignored
        {"c0aabbcc950110", false, "0.0:/0 1.5:10000000/0"},     // kind 3 skips four bytes
        {"0000100000", false, "0.0:00000000/0"},                // a rest of two bytes is left
        {"00001000", false, "0.0:00000000/0"},                  // and so is one of one byte
        {"0000", true, ""},
        // The heads travel as the panel sent them, whatever line, node and kind they name.
        {"430110", false, "0.3:1000/0"},
        {"b00000", false, "3.0:00000000/16"},
        {"050000", false, "0.5:00000000/16"},
        {"430110", true, "0.3:100/0"},
        {"250100ff", true, "2.5:10000000000/239"},              // kind 0 on a bus line
        {"", false, ""},
    };
    for (const CasoDecodifica& c : casi) {
        QString errore;
        const auto nodi = Decodifica_StatoNodi(HStato(c.risposta), c.uscite, &errore);
        const QString atteso = QLatin1String(c.atteso);
        if (atteso == "-") {
            EXPECT_FALSE(nodi) << c.risposta;
            EXPECT_FALSE(errore.isEmpty());
        } else {
            ASSERT_TRUE(nodi) << c.risposta << " " << errore.toStdString();
            EXPECT_EQ(Descrivi(*nodi), atteso) << c.risposta;
        }
    }
}

TEST(StatoDorvoProtocollo, SectorMasksAreUnsignedAndPayloadsKeepTheSectorsInUse)
{
    EXPECT_EQ(Maschera_StatoSettori(HStato("80000005")), 0x80000005u) << "a first byte of 128 or more is a mask, not an error";
    EXPECT_EQ(Maschera_StatoSettori(HStato("0000000512")), 5u) << "bytes after the fourth are ignored";
    EXPECT_FALSE(Maschera_StatoSettori(HStato("000005")));
    EXPECT_EQ(Payload_Settori(0x5, 24), HStato("00000005"));
    EXPECT_EQ(Payload_Settori((1u << 8) | (1u << 23), 24), HStato("00800100"));
    EXPECT_EQ(Payload_Settori(0, 24), HStato("00000000")) << "no sector ticked is still a payload";
    EXPECT_EQ(Payload_Settori(0x1001, 12), HStato("00000001")) << "sector 13 of a twelve-sector panel is left out";
}

TEST(StatoDorvoProtocollo, NodeMaskPayloadsGroupPointsByNodeInOrderOfFirstPoint)
{
    QString errore;
    EXPECT_EQ(Payload_MascheraNodi({{1, 5, 2}, {0, 0, 1}, {1, 5, 4}}, 3, &errore), HStato("150a00000100"));
    EXPECT_EQ(Payload_MascheraNodi({}, 3), QByteArray()) << "no point: nothing to send";
    EXPECT_FALSE(Payload_MascheraNodi({{0, 0, 9}}, 3, &errore)) << "output 9 of the central unit cannot travel";
    EXPECT_EQ(errore, T(849));
    EXPECT_FALSE(Payload_MascheraNodi({{3, 1, 1}}, 2)) << "line 3 of a Dorvmini";
    EXPECT_FALSE(Payload_MascheraNodi({{0, 4, 1}}, 3)) << "line 0 holds the central unit alone";
    EXPECT_EQ(Etichetta_NodoStato(0, 0), "UC000");
    EXPECT_EQ(Etichetta_NodoStato(1, 5), "UR105");
    EXPECT_EQ(Nodo_DaEtichetta("UR203"), (std::pair{2, 3}));
    EXPECT_FALSE(Nodo_DaEtichetta(""));
}

using StatoDorvoTesti = testsupport::AmbienteApp;

// A point the bus does not have is refused in the language loaded.
TEST_F(StatoDorvoTesti, ANodeOutsideTheBusIsRefusedInTheLanguageLoaded)
{
    ASSERT_TRUE(Carica_Dizionario_File(QStringLiteral("Italian.dic")));
    QString errore;
    EXPECT_FALSE(Payload_MascheraNodi({{3, 1, 1}}, 2, &errore));
    EXPECT_EQ(errore, "Linea 3, nodo 1 fuori dal bus");
}

namespace {

class StatoDorvoFinestra : public FixtureDorvo {
protected:
    // At the PC's first data frame the operator picks installation 43 (the alarm list, a customer's list);
    // `scelto` says the pick went through. Disconnect the result when done.
    QMetaObject::Connection Sceglie_AlPrimoDato(bool& scelto)
    {
        return QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, sim.get(),
                                [&scelto](const testsupport::PanelSimulator::PcFrame& t) {
                                    if (t.control || t.data.isEmpty() || scelto) return;
                                    scelto = Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Dorvmini"),
                                                                QStringLiteral("Bianchi"), QStringLiteral("9"));
                                });
    }
    // The panel as the window finds it: sectors 1 and 3 armed, zone 1 of the central unit in alarm, zone 8
    // of UR100 tampered, zone 2 of UR203 open, output 1 of UR100 and output 11 of the central unit on.
    void SetUp() override
    {
        FixtureDorvo::SetUp();
        pannello.settori = 0x5;
        pannello.allarmi[0] = 0x01;
        pannello.manomissioni[0x10] = 0x80;
        pannello.aperte[0x23] = 0x02;
        pannello.uscite[0x10] = 0x01;
        pannello.uscite[0] = 0x400;
    }
    FrmStatoDorvo* Stato()
    {
        auto* f = qobject_cast<FrmStatoDorvo*>(Apri(QStringLiteral("FrmStatoDorvo")));
        EXPECT_TRUE(f);
        return f;
    }
    static void Clic(QTableWidget* g, int riga, int colonna)
    {
        QTableWidgetItem* cella = g->item(riga, colonna);
        ASSERT_TRUE(cella);
        g->scrollToItem(cella);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(cella).center());
    }
    static int Riga(QTableWidget* g, const QString& nodo, int punto)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (Testo_Cella(g, r, 0) == nodo && Testo_Cella(g, r, 1) == QString::number(punto)) return r;
        return -1;
    }
    QString Log() const
    {
        QStringList righe = RigheOperaz({"Parametro", "Operazione", "Descrizione"});
        return righe.join('\n');
    }
};

}  // namespace

TEST_F(StatoDorvoFinestra, OpeningOnAConnectedPanelStoresAndShowsTheWholeStatus)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0 ORDER BY Num_Settore"), "1|3");
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Zona FROM Zone WHERE InAllarme <> 0"), "001");
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Zona FROM Zone WHERE InManomiss <> 0"), "108");
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Zona FROM Zone WHERE Aperto <> 0"), "232");
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Zona FROM Zone WHERE Incluso <> 0"), "");
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Num_Uscita FROM Uscite WHERE Stato_Uscita <> 0 ORDER BY Seriale"), "0011|101");
    EXPECT_EQ(Colonna("SELECT Stato_IO FROM Nodo_IO WHERE Nodo <= 15 ORDER BY Seriale"), "16|16|16")
        << "the outputs reply's status bytes, bit 4 inverted";
    // Each request went once as its code byte alone, sectors first.
    QList<int> codici;
    for (const QByteArray& r : sim->requests)
        if (r.size() == 1 && quint8(r.at(0)) >= 112 && quint8(r.at(0)) <= 116 && (codici.isEmpty() || codici.last() != quint8(r.at(0))))
            codici << quint8(r.at(0));
    EXPECT_EQ(codici, (QList<int>{112, 115, 113, 114, 116}));
    EXPECT_FALSE(Anagrafe("SELECT UpStatoImp FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(f->LblUCD->text().isEmpty());
    EXPECT_TRUE(Log().contains("240/580/"));
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(144));
    EXPECT_TRUE(f->AttivaSettore[0]->isChecked());
    EXPECT_FALSE(f->AttivaSettore[1]->isChecked());
    EXPECT_TRUE(f->AttivaSettore[2]->isChecked());
    EXPECT_EQ(f->NomeSettore[2]->text(), "S3");
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(Testo_Cella(f->Grid1, 0, 0), "UC000");
    EXPECT_EQ(Testo_Cella(f->Grid1, 0, 3), "X");
    EXPECT_EQ(Testo_Cella(f->Grid1, Riga(f->Grid1, "UR100", 8), 4), "X");
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(PollStato_Attivo());

    // The connection picture enables the transfer menu for this installation's session only.
    EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
    Sessione_Scrittura().strCodiceImpConn = QStringLiteral("00000043");
    QTest::mouseClick(f->PctConn, Qt::LeftButton);
    EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled()) << "another installation's session";
    Sessione_Scrittura().strCodiceImpConn = kCodice;
    QTest::mouseClick(f->PctConn, Qt::LeftButton);
    EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
}

TEST_F(StatoDorvoFinestra, ButtonsAreCaptionedBeforeTheirPageIsShownAndMarkColumnsAreNotCut)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    for (QPushButton* b : {f->Escludi, f->Commuta, f->TestBattery})
        EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
    const std::pair<int, QTableWidget*> pagine[] = {{2, f->Grid2}, {3, f->Grid3}};
    for (const auto& [pagina, g] : pagine) {
        f->SSTab1->setCurrentIndex(pagina);
        Elabora();
        const int c = g->columnCount() - 1;
        EXPECT_EQ(g->horizontalHeaderItem(c)->text(), T(648)) << pagina;
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c)) << pagina;
    }
}

// The window keeps its size and place across its pages: its tabs stay under the mouse.
// Sectors without names (a new installation's) leave the first page as it was built, so that only the pages
// behind it grow as the window fills them: it still opens at the size it keeps.
TEST_F(StatoDorvoFinestra, TheWindowKeepsItsSizeAcrossItsPages)
{
    Collega();
    for (const char* nomi : {"'S' || Num_Settore", "''"}) {
        Esegui(QStringLiteral("UPDATE Settori SET Nomina = %1").arg(QLatin1String(nomi)));
        FrmStatoDorvo* f = Stato();
        ASSERT_TRUE(f);
        Elabora();
        const QRect aperta = f->geometry();
        for (int pagina : {1, 2, 3, 4, 0, 1}) {
            f->SSTab1->setCurrentIndex(pagina);
            Elabora();
            EXPECT_EQ(f->geometry(), aperta) << nomi << ", page " << pagina;
        }
        Apri(QStringLiteral("FrmAnImpianto"));
    }
}

TEST_F(StatoDorvoFinestra, ArmingSendsTheTickedMaskAndDisarmingAsksFirst)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    f->AttivaSettore[1]->click();
    f->Attiva->click();
    EXPECT_EQ(Richieste(128).value(0), B(128) + HStato("00000007"));
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0 ORDER BY Num_Settore"), "1|2|3") << "read back";
    EXPECT_TRUE(Log().contains("//" + T(118) + " " + T(326) + ". ON: 2- OFF: ")) << Log().toStdString();
    EXPECT_EQ(f->PMessaggi->text(), T(178).arg(T(118) + " " + T(326))) << "taken and read back: said so";

    // Unticking an armed sector disarms it: the operator is asked, and a "no" sends nothing and shows the
    // panel's state again.
    f->AttivaSettore[0]->click();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    f->Attiva->click();
    EXPECT_EQ(Richieste(128).size(), 1);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(455));
    EXPECT_TRUE(f->AttivaSettore[0]->isChecked());
    f->AttivaSettore[0]->click();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->Attiva->click();
    EXPECT_EQ(Richieste(128).value(1), B(128) + HStato("00000006"));
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0 ORDER BY Num_Settore"), "2|3");
    EXPECT_TRUE(Log().contains(". ON:  OFF: 1-")) << Log().toStdString();
    // Nothing changed: the payload goes all the same, and nothing is on record.
    const int comandi = image.count(128), righe = RigheLog().size();
    f->Attiva->click();
    EXPECT_EQ(image.count(128), comandi + 1);
    EXPECT_EQ(RigheLog().size(), righe) << Log().toStdString();

    // Sector 5 armed at a keypad since the last read: arming sector 1 again would disarm it, so the click
    // reads the panel first and asks; a "no" sends nothing and the fresh state is stored.
    pannello.settori = 0x16;
    Aggiorna_Risposte();
    f->AttivaSettore[0]->click();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    f->Attiva->click();
    EXPECT_EQ(Risposte_InAttesa(), 0) << "the disarming of sector 5 was asked";
    EXPECT_EQ(Richieste(128).size(), 2);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(455));
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0 ORDER BY Num_Settore"), "2|3|5");
    EXPECT_TRUE(f->AttivaSettore[4]->isChecked()) << "the page shows the state just read";
    EXPECT_FALSE(f->AttivaSettore[0]->isChecked());
    EXPECT_TRUE(PollStato_Attivo());
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(StatoDorvoFinestra, MarkedOutputsAndZonesTravelAsNodeMasksAndAreReadBack)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(3);
    const int u2 = Riga(f->Grid3, "UR100", 2), u1 = Riga(f->Grid3, "UR203", 1);
    ASSERT_GE(u2, 0);
    ASSERT_GE(u1, 0);
    Clic(f->Grid3, u2, 4);
    Clic(f->Grid3, u1, 4);
    Clic(f->Grid3, u1, 2);  // outside the mark column: nothing
    EXPECT_EQ(Testo_Cella(f->Grid3, u2, 4), "*");
    f->Commuta->click();
    EXPECT_EQ(Richieste(131).value(0), B(131) + HStato("100200230100"));
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Num_Uscita FROM Uscite WHERE Stato_Uscita <> 0 ORDER BY Seriale, Num_Uscita"),
              "0011|101|102|231");
    EXPECT_TRUE(Log().contains("UR100/2 UR203/1")) << Log().toStdString();
    EXPECT_EQ(Testo_Cella(f->Grid3, u2, 4), "") << "the page is drawn again without marks";

    f->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(Testo_Cella(f->Grid2, 0, 5), "-") << "a zone of the central unit without the attribute";
    Clic(f->Grid2, 0, 5);
    EXPECT_EQ(Testo_Cella(f->Grid2, 0, 5), "-");
    const int z3 = Riga(f->Grid2, "UR100", 3);
    Clic(f->Grid2, z3, 5);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // excluding is asked first
    f->Escludi->click();
    EXPECT_EQ(Richieste(130).value(0), B(130) + HStato("100400"));
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Zona FROM Zone WHERE Incluso <> 0"), "103");
    EXPECT_EQ(Testo_Cella(f->Grid2, z3, 4), "X");
    EXPECT_TRUE(Log().contains(T(693) + " " + T(520) + ". UR100/3"));

    f->SSTab1->setCurrentIndex(4);
    f->TestBattery->click();
    EXPECT_EQ(Richieste(132).value(0), B(132));
    EXPECT_TRUE(Log().contains("//" + T(396)));
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(144));
    EXPECT_FALSE(Sessione().booOccupato);
}

// The battery test waits for the panel; meanwhile another Dorvo installation is chosen and the window goes.
// The poll the command stopped runs again for the installation in session, never for the one chosen since.
TEST_F(StatoDorvoFinestra, ACommandLeftWhileItWaitsPutsThePollBackForTheInstallationInSession)
{
    Collega();
    QPointer<FrmStatoDorvo> f = Stato();
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(4);
    Arma_PollStato(Sessione().strCodiceImpConn);
    ASSERT_TRUE(PollStato_Attivo());
    bool lasciata = false;
    const auto ascolto = QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, sim.get(),
                                          [&](const testsupport::PanelSimulator::PcFrame& t) {
                                              if (t.control || t.data.isEmpty() || std::exchange(lasciata, true)) return;
                                              sim->ignoreRequests = 1000;  // the panel holds the command
                                              EXPECT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Dorvmini"),
                                                                             QStringLiteral("Bianchi"), QStringLiteral("9")));
                                              Voce(f, QStringLiteral("MnuDatiC"))->trigger();
                                          });
    f->TestBattery->click();
    QObject::disconnect(ascolto);
    Elabora();
    ASSERT_TRUE(lasciata);
    EXPECT_FALSE(f);
    EXPECT_TRUE(PollStato_Attivo());
    EXPECT_EQ(Sessione().strCodiceImpPoll, kCodice);
    EXPECT_FALSE(Sessione().booOccupato);
}

// An arming the panel took while another installation is chosen (the alarm list, a customer's installations):
// its entry names the window's installation and customer, and at its end the poll watches the panel in
// session again, not the one chosen.
TEST_F(StatoDorvoFinestra, AnArmingTakenWhileAnotherIsChosenIsLoggedAndPolledForItsOwnInstallation)
{
    AggiungiImpianto(43, QStringLiteral("Dorvmini"), 9);
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    bool scelto = false;
    const auto ascolto = Sceglie_AlPrimoDato(scelto);
    const qsizetype prima = RigheOperaz({"CodiceImpianto", "ID_Cliente", "Descrizione"}).size();
    f->AttivaSettore[1]->click();
    f->Attiva->click();
    QObject::disconnect(ascolto);
    ASSERT_TRUE(scelto);
    EXPECT_EQ(Richieste(128).value(0), B(128) + HStato("00000007"));
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0 ORDER BY Num_Settore"), "1|2|3") << "read back";
    const QStringList voci = RigheOperaz({"CodiceImpianto", "ID_Cliente", "Descrizione"}).mid(prima).filter("ON: 2-");
    ASSERT_EQ(voci.size(), 1);
    EXPECT_TRUE(voci.first().startsWith("42/7/")) << voci.first().toStdString();
    EXPECT_TRUE(PollStato_Attivo());
    EXPECT_EQ(Sessione().strCodiceImpPoll, kCodice);
}

// The call's capture of the central unit's identity (its inputs, its firmware class) fills the object of the
// installation called and of the session; an installation chosen at the PC's first data frame keeps its own.
TEST_F(StatoDorvoFinestra, TheCallsCaptureFillsTheCalledInstallationWhateverIsChosenMeanwhile)
{
    AggiungiImpianto(43, QStringLiteral("Dorvmini"), 9);
    ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Dorvmini"), QStringLiteral("Bianchi"),
                                   QStringLiteral("9")));
    const ArchiviStato altro = StatoArchivi(Stato_Selezione());
    ASSERT_TRUE(Seleziona_Impianto(kCodice, QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi"), QStringLiteral("7")));
    bool scelto = false;
    QMetaObject::Connection ascolto;
    primaDellaChiamata = [&] { ascolto = Sceglie_AlPrimoDato(scelto); };
    Collega();
    QObject::disconnect(ascolto);
    ASSERT_TRUE(scelto);
    const ArchiviStato& suo = StatoArchivi(Sessione().impianto);
    EXPECT_EQ(Sessione().impianto.strCodiceImp, kCodice);
    EXPECT_EQ(suo.intNumIngressi, 8);
    EXPECT_EQ(suo.intVersioneCentrale, 3);
    EXPECT_EQ(&suo, &StatoArchivi(*Stato_Impianto(kCodice)));
    const ArchiviStato& scelta = StatoArchivi(Stato_Selezione());
    EXPECT_EQ(Selezione().strCodiceImp, QStringLiteral("00000043"));
    EXPECT_EQ(scelta.intNumIngressi, altro.intNumIngressi) << "the identity landed in the installation chosen";
    EXPECT_EQ(scelta.intVersioneCentrale, altro.intVersioneCentrale);
}

// The whole status the window reads when it opens waits for the panel; an installation chosen meanwhile (the
// alarm list, a customer's installations) takes neither its stamp nor its log entry.
TEST_F(StatoDorvoFinestra, TheStatusReadAtOpeningStampsAndLogsItsOwnInstallationWhateverIsChosenMeanwhile)
{
    AggiungiImpianto(43, QStringLiteral("Dorvmini"), 7);
    Collega();
    bool scelto = false;
    const auto ascolto = Sceglie_AlPrimoDato(scelto);
    const qsizetype prima = RigheOperaz({"Parametro"}).size();
    FrmStatoDorvo* f = Stato();
    QObject::disconnect(ascolto);
    ASSERT_TRUE(f);
    ASSERT_TRUE(scelto);
    EXPECT_FALSE(Anagrafe("SELECT UpStatoImp FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_TRUE(Anagrafe("SELECT UpStatoImp FROM Impianti WHERE CodiceImp = 43").isNull());
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione", "CodiceImpianto", "ID_Cliente"}).mid(prima).join(' ').toStdString(),
              "240/580/42/7");
}

// On the direct line in session the zones page shows the sector boxes beside the grid, never over it, and the
// grid shows every column whole.
TEST_F(StatoDorvoFinestra, TheSectorBoxesStandBesideTheZonesGridWithEveryColumnWhole)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(2);
    for (int i = 0; i < 3; ++i) Elabora();
    ASSERT_TRUE(f->FraSectIng->isVisible());
    const QRect griglia(f->Grid2->mapTo(f, QPoint()), f->Grid2->size());
    const QRect settori(f->FraSectIng->mapTo(f, QPoint()), f->FraSectIng->size());
    EXPECT_FALSE(griglia.intersects(settori));
    const QHeaderView* h = f->Grid2->horizontalHeader();
    for (int c = 0; c < f->Grid2->columnCount(); ++c)
        EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), f->Grid2->viewport()->width()) << c;
    for (QCheckBox* c : f->ChkSetIng) EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->objectName().toStdString();
}

// Send with no row marked sends nothing and says what to do; a page with nothing to list shows no blank line,
// and the outputs page says which outputs it lists.
TEST_F(StatoDorvoFinestra, SendWithNothingMarkedSaysSoAndEmptyPagesShowNoBlankLine)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    const std::pair<int, QPushButton*> comandi[] = {{3, f->Commuta}, {2, f->Escludi}};
    for (const auto& [pagina, invia] : comandi) {
        f->SSTab1->setCurrentIndex(pagina);
        const qsizetype prima = sim->requests.size();
        invia->click();
        EXPECT_EQ(f->PMessaggi->text(), T(812)) << pagina;
        EXPECT_EQ(sim->requests.size(), prima) << pagina;
    }
    auto* nessuna = f->findChild<QLabel*>(QStringLiteral("LblNessunaUscita"));
    ASSERT_TRUE(nessuna);
    EXPECT_FALSE(nessuna->isVisible());
    Esegui("UPDATE Uscite SET Tipo = 1");
    f->SSTab1->setCurrentIndex(4);
    for (int i = 0; i < 3; ++i) Elabora();
    EXPECT_EQ(f->Grid4->rowCount(), 0);
    const QHeaderView* nodi = f->Grid4->horizontalHeader();
    for (int c = 0; c < f->Grid4->columnCount(); ++c) {
        const QString titolo = f->Grid4->horizontalHeaderItem(c)->text();
        EXPECT_LE(nodi->sectionViewportPosition(c) + nodi->sectionSize(c), f->Grid4->viewport()->width()) << titolo.toStdString();
        EXPECT_GE(nodi->sectionSize(c), nodi->fontMetrics().horizontalAdvance(titolo)) << titolo.toStdString() << " whole";
    }
    f->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(f->Grid3->rowCount(), 0);
    EXPECT_TRUE(nessuna->isVisible());
    EXPECT_EQ(nessuna->text(), T(814) + " " + T(545));
}

// Once the panel took a command the window says so at once, then that it waits to read its state back.
TEST_F(StatoDorvoFinestra, ATakenCommandIsSaidBeforeTheWaitForItsReadBack)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(3);
    Clic(f->Grid3, Riga(f->Grid3, "UR100", 2), 4);
    // The status texts from the panel's taking of the command to the read-back's request, each once in turn.
    QStringList testi;
    bool letto = false;
    std::function<void()> guarda = [&] {
        if (letto) return;
        if (testi.isEmpty() || testi.last() != f->PMessaggi->text()) testi << f->PMessaggi->text();
        platform::clock::after(100, f, guarda);
    };
    const auto preso = image.downloads[131];
    image.downloads[131] = [&, preso](testsupport::PanelImage& i, const QByteArray& r) {
        preso(i, r);
        guarda();
    };
    const auto risposta = sim->reply;
    sim->reply = [&, risposta](const QByteArray& r) {
        if (r == B(116)) letto = true;
        return risposta(r);
    };
    f->Commuta->click();
    ASSERT_TRUE(letto);
    const auto dove = [&](int id) {
        for (int i = 0; i < testi.size(); ++i)
            if (testi[i].trimmed() == T(id)) return i;
        return -1;
    };
    EXPECT_GE(dove(121), 0) << testi.join(" | ").toStdString();
    EXPECT_GT(dove(502), dove(121)) << testi.join(" | ").toStdString();
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(178).arg(QString()))) << "and, read back, that it was taken";
}

// The panel took the command but its state cannot be read back: the command is on record with its points,
// the window says it went without its state, and the stored state stays as it was.
TEST_F(StatoDorvoFinestra, APointCommandThePanelTookIsLoggedWhenItsReadBackFails)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    const struct {
        int pagina;
        QTableWidget* griglia;
        int marca;
        int punto;
        quint8 comando, lettura;  // the command, and the request of its read-back
        QPushButton* pulsante;
        QString azione;
        const char* stato;  // the stored state of the point
    } casi[] = {
        {3, f->Grid3, 4, 2, 131, 116, f->Commuta, f->Commuta->text().trimmed() + ' ' + T(87),
         "SELECT Stato_Uscita FROM Uscite WHERE Seriale = 1 AND Nodo = 0 AND Num_Uscita = 2"},
        {2, f->Grid2, 5, 3, 130, 113, f->Escludi, T(693) + ' ' + T(520),
         "SELECT Incluso FROM Zone WHERE Seriale = 1 AND Nodo = 0 AND Zona = 3"},
    };
    for (const auto& c : casi) {
        // The panel takes the command, then its status reply holds a record cut short.
        const auto preso = image.downloads[c.comando];
        image.downloads[c.comando] = [&, preso](testsupport::PanelImage& i, const QByteArray& r) {
            preso(i, r);
            image.set(B(c.lettura), HStato("c00000"));
        };
        f->SSTab1->setCurrentIndex(c.pagina);
        Clic(c.griglia, Riga(c.griglia, "UR100", c.punto), c.marca);
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // excluding is asked first
        c.pulsante->click();
        Svuota_Risposte();
        EXPECT_EQ(Richieste(c.comando).size(), 1) << c.comando;
        EXPECT_TRUE(f->PMessaggi->text().startsWith(T(887) + ' ')) << f->PMessaggi->text().toStdString();
        EXPECT_TRUE(Log().contains(c.azione + ". UR100/" + QString::number(c.punto))) << Log().toStdString();
        EXPECT_EQ(Valore(QLatin1String(c.stato)).toInt(), 0) << "nothing read back is stored";
        image.downloads[c.comando] = preso;
        Aggiorna_Risposte();
    }
    EXPECT_TRUE(Sessione().booInLinea);
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(StatoDorvoFinestra, ARestrictedOperatorCommandsOnlyWithinHisSectors)
{
    Accedi(4, QStringLiteral("1"));  // sector 1 only
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->AttivaSettore[0]->isEnabled());
    EXPECT_FALSE(f->AttivaSettore[1]->isEnabled());
    EXPECT_FALSE(f->CmdTotale->isEnabled());
    // Sector 3 is armed and outside the slice: unticking it is refused before anything is sent.
    f->AttivaSettore[2]->setChecked(false);
    f->Attiva->click();
    EXPECT_TRUE(Richieste(128).isEmpty());
    EXPECT_EQ(f->PMessaggi->text(), T(847));
    // Output 2 of UR100 belongs to sector 2 only.
    f->SSTab1->setCurrentIndex(3);
    Clic(f->Grid3, Riga(f->Grid3, "UR100", 2), 4);
    f->Commuta->click();
    EXPECT_TRUE(Richieste(131).isEmpty());
    EXPECT_EQ(f->PMessaggi->text(), T(847));
    Clic(f->Grid3, Riga(f->Grid3, "UR100", 1), 4);
    Clic(f->Grid3, Riga(f->Grid3, "UR100", 2), 4);
    f->Commuta->click();
    EXPECT_EQ(Richieste(131).value(0), B(131) + HStato("100100"));
}

TEST_F(StatoDorvoFinestra, AnUnreadableSliceIsNoSectorAndLevelSixCannotExclude)
{
    Accedi(5, QStringLiteral("1x"));
    EXPECT_EQ(Settori_Operatore(kCodice), 0u);
    Accedi(5, QStringLiteral("........"));
    EXPECT_EQ(Settori_Operatore(kCodice), 0u);
    Accedi(5, QStringLiteral("5"));
    EXPECT_EQ(Settori_Operatore(kCodice), 5u);
    EXPECT_EQ(Settori_Operatore(QStringLiteral("00000043")), 0u) << "another installation";

    Accedi(1);
    Collega();
    Accedi(6, QStringLiteral("1x"));
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    for (int i = 0; i < 24; ++i) EXPECT_FALSE(f->AttivaSettore[size_t(i)]->isEnabled()) << i;
    EXPECT_FALSE(f->Escludi->isEnabled());
    EXPECT_FALSE(f->CmdEsci->isEnabled());
    for (const char* m : {"MnuProgrammazione", "MnuDatiI", "MnuStampa"})
        EXPECT_FALSE(f->findChild<QMenu*>(m)->menuAction()->isEnabled()) << m << " stays disabled after the status upload";
    EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled()) << "the status upload follows the session";
    f->SSTab1->setCurrentIndex(2);
    Clic(f->Grid2, Riga(f->Grid2, "UR100", 3), 5);
    f->Escludi->click();  // disabled: the click does nothing, and the handler would refuse it
    EXPECT_TRUE(Richieste(130).isEmpty());
}

TEST_F(StatoDorvoFinestra, ABadReplyStoresNothingAndTheSessionGoesOn)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    // The tamper reply ends inside a record: the alarms upload keeps both columns as they were.
    pannello.allarmi[0] = 0x02;
    Aggiorna_Risposte();
    image.set(B(115), HStato("c00000"));
    f->SSTab1->setCurrentIndex(1);
    f->MnuCaricaD->trigger();
    EXPECT_EQ(f->PMessaggi->text(), T(848));
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Zona FROM Zone WHERE InAllarme <> 0"), "001");
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Zona FROM Zone WHERE InManomiss <> 0"), "108");
    EXPECT_TRUE(LogErrori().contains("FrmStatoDorvo.UploadAllarmi"));
    // A record of a node the installation does not hold (line 0, node 5) is read, and its points, which have
    // no rows, are skipped: no zone is in alarm.
    Aggiorna_Risposte();
    image.set(B(112), HStato("050210"));
    f->MnuCaricaD->trigger();
    EXPECT_EQ(f->PMessaggi->text(), "Upload completed: Status");
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Zona FROM Zone WHERE InAllarme <> 0"), "");
    // The session is still up and the next good upload lands.
    Aggiorna_Risposte();
    f->MnuCaricaD->trigger();
    EXPECT_EQ(f->PMessaggi->text(), "Upload completed: Status");
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Zona FROM Zone WHERE InAllarme <> 0"), "002");
    // Output 9 of the central unit cannot travel in a node mask: refused with a message, nothing sent.
    Esegui("UPDATE Uscite SET Tipo = 22 WHERE Seriale = 0 AND Num_Uscita = 9");
    f->SSTab1->setCurrentIndex(3);
    Clic(f->Grid3, Riga(f->Grid3, "UC000", 9), 4);
    f->Commuta->click();
    EXPECT_EQ(f->PMessaggi->text(), T(849));
    EXPECT_TRUE(Richieste(131).isEmpty());
    EXPECT_TRUE(Sessione().booInLinea);
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(StatoDorvoFinestra, AnEmptyReplyIsNamedAtOnceAndEachUploadRunsItsOwnBar)
{
    Collega();
    // Whenever the panel takes a request, the bar of the window on screen shows how far the upload got.
    QList<int> barre;
    const auto risposta = sim->reply;
    sim->reply = [&barre, risposta](const QByteArray& r) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FrmStatoDorvo*>(w))
                barre << (f->ProgressBar1->isVisible() ? f->ProgressBar1->value() * 100 / f->ProgressBar1->maximum() : -1);
        return risposta(r);
    };
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    ASSERT_EQ(barre.size(), 6) << "the opening upload makes six requests";
    for (int b : barre) EXPECT_TRUE(b >= 0 && b < 100) << "a request waited under a full bar: " << b;

    // The alarms reply carries its code byte alone: that is said, with the request, before the time limit.
    image.set(B(112), QByteArray());
    f->SSTab1->setCurrentIndex(1);
    const qint64 prima = platform::clock::nowMs();
    f->MnuCaricaD->trigger();
    EXPECT_LT(platform::clock::nowMs() - prima, 35000);
    EXPECT_EQ(f->PMessaggi->text(), T(203) + ' ' + T(327) + ' ' + T(82));
    EXPECT_NE(f->PMessaggi->text(), Leggi_Dizionario(162));
    EXPECT_TRUE(LogErrori().contains("UP_STATO_INPUT"));
    EXPECT_EQ(Colonna("SELECT Seriale || Nodo || Zona FROM Zone WHERE InAllarme <> 0"), "001") << "nothing stored";
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(Sessione().booInLinea);
    // The next good reply lands as usual.
    Aggiorna_Risposte();
    f->MnuCaricaD->trigger();
    EXPECT_EQ(f->PMessaggi->text(), "Upload completed: Status");
}

TEST_F(StatoDorvoFinestra, ThePollReadsTheSectorsOfThePolledInstallationAndRedrawsTheWindow)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    EXPECT_EQ(Sessione().strCodiceImpPoll, kCodice);
    pannello.settori = 0x10;
    Aggiorna_Risposte();
    const auto sezioni = [&] { return sim->requests.count(B(117)); };
    const auto prima = sezioni();
    Sessione_Scrittura().intTickPoll = 5;
    ASSERT_TRUE(pty->waitFor([&] { return f->AttivaSettore[4]->isChecked(); }, 1000000)) << LogErrori().toStdString();
    EXPECT_GT(sezioni(), prima);
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0"), "5");
    EXPECT_FALSE(f->AttivaSettore[0]->isChecked());
    EXPECT_EQ(f->PMessaggi->text(), T(144));
    EXPECT_TRUE(StatoCodec().booImpInserito);
    // The upload names its installation: another one's sends nothing while this session is up.
    EXPECT_FALSE(UploadSettori(QStringLiteral("00000043")));
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0"), "5");

    // The operator has selected another installation meanwhile: the poll still reads and stores the polled
    // panel, and its armed sectors still gate the downloads to it, the panel in session.
    Selezione().strCodiceImp = QStringLiteral("00000043");
    StatoCodec().booImpInserito = false;
    pannello.settori = 0x1;
    Aggiorna_Risposte();
    Sessione_Scrittura().intTickPoll = 5;
    ASSERT_TRUE(pty->waitFor([&] { return Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0") == "1"; }, 1000000));
    EXPECT_TRUE(StatoCodec().booImpInserito);
    Selezione().strCodiceImp = kCodice;
}

// The Dorvo panel in session is called from its card; then another installation's card is opened (the
// archive, a customer's list). The poll reads the panel in session into the session's sectors for the count
// of sectors in use of the installation in session, whatever the card opened since counts: none (a card whose
// database cannot be read) or more than the session's installation has (its sector upload went past the
// session's rows, failed and ended the session with a call back).
TEST_F(StatoDorvoFinestra, ThePollStoresTheSessionsSectorsWhateverCardIsOpenedMeanwhile)
{
    Esegui("DELETE FROM Settori WHERE Num_Settore > 8");
    Esegui("UPDATE Centrale SET Max_Settori = 8");
    Collega();
    const auto sondaggio = [&](quint32 settori) {
        pannello.settori = settori;
        Aggiorna_Risposte();
        const auto prima = sim->requests.count(B(117));
        Sessione_Scrittura().intTickPoll = 5;
        EXPECT_TRUE(pty->waitFor([&] { return sim->requests.count(B(117)) > prima && !Sessione().booOccupato; }, 1000000));
        Elabora();
    };
    AggiungiImpianto(43, QStringLiteral("Dorvmaxim"), 7);
    ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi"),
                                   QStringLiteral("7")));
    ASSERT_TRUE(Apri(QStringLiteral("FrmAnImpianto")));  // its database is missing: no count of its own
    sondaggio(0x82);
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0 ORDER BY Num_Settore"), "2|8");
    EXPECT_TRUE(StatoCodec().booImpInserito);

    ASSERT_TRUE(QFile::copy(Percorso_Impianto(kCodice), Percorso_Impianto(QStringLiteral("00000043"))));
    {
        platform::db::Database db(Percorso_Impianto(QStringLiteral("00000043")));
        db.execute("UPDATE Centrale SET Max_Settori = 24");
        db.execute("INSERT INTO Settori (Num_Settore, Nomina, Stato) SELECT Num_Settore + 8, 'T', 0 FROM Settori");
    }
    ASSERT_TRUE(Apri(QStringLiteral("FrmClienti")));
    ASSERT_TRUE(Apri(QStringLiteral("FrmAnImpianto")));  // 24 sectors in use
    sondaggio(0x10004);
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0 ORDER BY Num_Settore"), "3");
    EXPECT_TRUE(Sessione().booInLinea);
    EXPECT_EQ(Sessione().strCodiceImpConn, kCodice);
    EXPECT_FALSE(LogErrori().contains("3021")) << LogErrori().toStdString();
}

// While the panel of one installation is in session the status window of another is opened: it reads nothing
// of the panel, and the poll goes on polling the panel in session.
TEST_F(StatoDorvoFinestra, AnotherInstallationsStatusWindowLeavesThePollWithTheSession)
{
    Collega();
    ASSERT_EQ(Sessione().strCodiceImpPoll, kCodice);
    AggiungiImpianto(43, QStringLiteral("Dorvmaxim"), 7);
    ASSERT_TRUE(QFile::copy(Percorso_Impianto(kCodice), Percorso_Impianto(QStringLiteral("00000043"))));
    ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi"),
                                   QStringLiteral("7")));
    ASSERT_TRUE(Apri(QStringLiteral("FrmAnImpianto")));
    const auto richieste = sim->requests.size();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Impianto().strCodiceImp, "00000043");
    EXPECT_EQ(sim->requests.size(), richieste) << "another installation's status is not the panel's";
    EXPECT_TRUE(PollStato_Attivo());
    EXPECT_EQ(Sessione().strCodiceImpPoll, kCodice);
    pannello.settori = 0x10;
    Aggiorna_Risposte();
    Sessione_Scrittura().intTickPoll = 5;
    ASSERT_TRUE(pty->waitFor([&] { return Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0") == "5"; }, 1000000))
        << LogErrori().toStdString();
    EXPECT_TRUE(Sessione().booInLinea);
}

// A poll that gets no answer, and a callback that cannot connect again, end the session: the window on screen
// says the connection was lost and why, the error log what the callback met.
TEST_F(StatoDorvoFinestra, APollWithoutAnswerThatEndsTheSessionSaysWhy)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    sim->reply = [](const QByteArray&) { return std::optional<QByteArray>(); };  // the panel takes requests, answers none
    Sessione_Scrittura().intTickPoll = 5;
    ASSERT_TRUE(pty->waitFor([] { return !Sessione().booInLinea && !Sessione().booOccupato; }, 2000000)) << LogErrori().toStdString();
    Elabora();
    EXPECT_EQ(f->PMessaggi->text(), T(760).arg(T(162)));
    // Said where it stays until seen, whatever window the operator goes to, and by the connection picture.
    EXPECT_FALSE(f->PctConn->property("connesso").toBool());
    QPointer<QMessageBox> avviso = qobject_cast<QMessageBox*>(Avviso_Libero("AvvisoConnessione"));
    ASSERT_TRUE(avviso);
    EXPECT_TRUE(avviso->text().endsWith(QString(kCodice) + " - " + T(760).arg(T(162)))) << avviso->text().toStdString();
    Foto(f, QStringLiteral("dorvo-connessione-persa"));
    Foto(avviso, QStringLiteral("dorvo-connessione-persa-avviso"));
    EXPECT_TRUE(LogErrori().contains("the status poll failed")) << LogErrori().toStdString();
}

// The menus stay usable while the poll waits for the panel: the operator leaves the window in that wait,
// and the reply then lands with the window gone.
TEST_F(StatoDorvoFinestra, ThePollOutlivesTheWindowTheOperatorLeftInItsWait)
{
    Collega();
    QPointer<FrmStatoDorvo> f = Stato();
    ASSERT_TRUE(f);
    pannello.settori = 0x10;
    Aggiorna_Risposte();
    const auto risposta = sim->reply;
    bool lasciata = false;
    sim->reply = [&, risposta](const QByteArray& r) {
        if (r == B(117) && f && !lasciata) {
            lasciata = true;
            f->MnuClienti->trigger();
        }
        return risposta(r);
    };
    Sessione_Scrittura().intTickPoll = 5;
    ASSERT_TRUE(pty->waitFor([&] { return Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0") == "5"; }, 1000000))
        << LogErrori().toStdString();
    Elabora();
    EXPECT_TRUE(lasciata);
    EXPECT_FALSE(f) << "the window went in the wait";
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmClienti");
    EXPECT_EQ(Leggi_Messaggio(), T(144)) << "the poll's end shows on the window now on screen";
    EXPECT_TRUE(Sessione().booInLinea);
    EXPECT_EQ(Sessione().intTickPoll, 1);
}

TEST_F(StatoDorvoFinestra, WithoutASessionNothingIsSentAndTheStoredStateShows)
{
    Esegui("UPDATE Settori SET Stato = 1 WHERE Num_Settore = 7");
    Esegui("UPDATE Zone SET Aperto = 1 WHERE Seriale = 2 AND Nodo = 3 AND Zona = 4");
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->AttivaSettore[6]->isChecked());
    EXPECT_FALSE(Anagrafe("SELECT UpStatoImp FROM Impianti WHERE CodiceImp = 42").toString().size() > 0);
    EXPECT_FALSE(Log().contains("240/580/"));
    EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled());
    f->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(Testo_Cella(f->Grid2, Riga(f->Grid2, "UR203", 4), 3), "X");
    EXPECT_FALSE(f->FraSectIng->isVisible()) << "the sector boxes need a session on the direct line";
    f->Attiva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(508));
}

TEST_F(StatoDorvoFinestra, ThePrintoutHoldsThePageShown)
{
    Collega();
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    const QString settori = Testo_StampaPdf("settori.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(settori.contains(T(580).toUpper()));
    EXPECT_TRUE(settori.contains(T(646)));
    EXPECT_TRUE(settori.contains("Via Roma 1"));
    EXPECT_TRUE(settori.contains(QRegularExpression("1\\s+S1\\s+" + T(317))));
    EXPECT_TRUE(settori.contains(QRegularExpression("2\\s+S2\\s+O"))) << settori.toStdString();  // "Off" may come back as a ligature
    EXPECT_FALSE(settori.contains(QRegularExpression("2\\s+S2\\s+" + T(317))));
    f->SSTab1->setCurrentIndex(2);
    Clic(f->Grid2, Riga(f->Grid2, "UR100", 3), 5);
    const QString zone = Testo_StampaPdf("zone.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(zone.contains(QRegularExpression("UR203\\s+2\\s+Z3\\.2\\s+X")));
    EXPECT_FALSE(zone.contains('*')) << "the mark column is not printed";
    // Nine columns: the even headings on one line, the odd ones on the next.
    f->SSTab1->setCurrentIndex(4);
    const QString nodi = Testo_StampaPdf("nodi.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(nodi.contains(QRegularExpression(T(682) + "\\s+" + T(594) + "\\s+" + T(596)))) << nodi.toStdString();
    EXPECT_TRUE(nodi.contains(QRegularExpression(T(402) + "\\s+" + T(595) + "\\s+" + T(597))));
    EXPECT_FALSE(Sessione().booOccupato);

    // A sector table that cannot be read leaves the sectors printed so far and says the list is incomplete.
    Esegui("UPDATE Settori SET Nomina = NULL WHERE Num_Settore > 1");
    Esegui("ALTER TABLE Settori DROP COLUMN Stato");
    f->SSTab1->setCurrentIndex(0);
    const QString rotta = Testo_StampaPdf("rotta.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(rotta.simplified().contains(T(142))) << rotta.toStdString();
    EXPECT_TRUE(LogErrori().contains("FrmStatoDorvo.StampaStatoDorvo"));
}

TEST_F(StatoDorvoFinestra, OpenAndExcludedZonesOfTickedSectorsBecomeViewerFiles)
{
    pannello.escluse[0x23] = 0x02;  // zone 2 of UR203, in sector 2, is open and excluded
    Collega();
    booVisore3D = true;  // as the port window found the viewer while it loaded
    FrmStatoDorvo* f = Stato();
    ASSERT_TRUE(f);
    const QDir dati(QFileInfo(Percorso_Dati(kDbAnagraf)).absolutePath());
    EXPECT_TRUE(dati.entryList({"*.ALM"}).isEmpty()) << "no sector is ticked when the window opens";
    f->SSTab1->setCurrentIndex(2);
    ASSERT_FALSE(f->FraSectIng->isHidden());
    EXPECT_EQ(f->ChkSetIng[1]->text(), "2-S2");
    EXPECT_FALSE(f->ChkSetIng[1]->isChecked());
    f->ChkSetIng[0]->click();
    f->MnuCaricaD->trigger();
    EXPECT_TRUE(dati.entryList({"*.ALM"}).isEmpty()) << "sector 1 holds no open zone";
    f->ChkSetIng[1]->click();
    f->MnuCaricaD->trigger();
    booVisore3D = false;
    const QStringList file = dati.entryList({"*.ALM"}, QDir::Files, QDir::Name);
    ASSERT_EQ(file.size(), 2) << LogErrori().toStdString();
    QStringList righe;
    for (const QString& n : file) {
        EXPECT_EQ(n.size(), 20) << n.toStdString();
        QFile fi(dati.filePath(n));
        ASSERT_TRUE(fi.open(QIODevice::ReadOnly));
        righe << QString::fromLatin1(fi.readAll());
    }
    EXPECT_TRUE(righe[0].endsWith("\"00000042\",\"0007\",\"Dorvo \",\"9997\",\"020302" + QString(16, '0') + "\"\r\n"))
        << righe[0].toStdString();
    EXPECT_TRUE(righe[1].contains("\"9999\",\"020302"));
}

// The stored status as the window reads it, without the window: its rows, its order and its failures.
class StatoDorvoArchivio : public FixtureDorvo {};

TEST_F(StatoDorvoArchivio, StoredPointsAndSectorsReadInTheWindowsOrder)
{
    Esegui("UPDATE Zone SET Descrizione = 'Porta' || char(0) || 'resto', InAllarme = 1 WHERE Seriale = 2 AND Nodo = 3 AND Zona = 4");
    Esegui("UPDATE Zone SET Stato_Compl = NULL WHERE Seriale = 1 AND Nodo = 0 AND Zona = 1");
    Esegui("UPDATE Settori SET Stato = 1 WHERE Num_Settore = 2");
    Esegui("INSERT INTO Uscite (Seriale, Nodo, Num_Uscita, Tipo, Settori, Prog, Descrizione) VALUES (1, 0, 9, 21, 1, 0, 'X')");
    Esegui("UPDATE Uscite SET Prog = 8, Stato_Uscita = 1 WHERE Seriale = 2 AND Nodo = 3 AND Num_Uscita = 3");

    const auto zone = Leggi_ZoneStatoDorvo(kCodice, "P");
    ASSERT_TRUE(zone);
    QStringList chiavi;
    for (const PuntoStatoDorvo& z : *zone)
        if (z.linea > 0) chiavi << QStringLiteral("%1.%2.%3").arg(*z.linea).arg(*z.nodo).arg(*z.numero);
    EXPECT_EQ(chiavi.join(' '), "1.0.1 1.0.2 1.0.3 1.0.4 1.0.5 1.0.6 1.0.7 1.0.8 2.3.1 2.3.2 2.3.3 2.3.4");
    EXPECT_EQ(zone->back().descrizione, "Porta") << "the description ends at its NUL";
    EXPECT_TRUE(zone->back().allarme);
    EXPECT_FALSE(zone->back().manomissione);
    const auto primo = std::find_if(zone->begin(), zone->end(), [](const PuntoStatoDorvo& z) { return z.linea == 1; });
    EXPECT_TRUE(primo->statoCompl.isNull()) << "a Null complement stays Null, so the grid shows no mark";

    const auto uscite = Leggi_UsciteStatoDorvo(kCodice, "P");
    ASSERT_TRUE(uscite);
    EXPECT_EQ(uscite->size(), 9u) << "the bus outputs only (type 22)";
    EXPECT_EQ(uscite->back().prog, 8);
    EXPECT_TRUE(uscite->back().attiva);

    const auto settori = Leggi_SettoriStatoDorvo(kCodice, "P");
    ASSERT_TRUE(settori);
    ASSERT_GE(settori->size(), 2u);
    EXPECT_EQ((*settori)[1].numero, 2);
    EXPECT_EQ((*settori)[1].nomina, "S2");
    EXPECT_TRUE((*settori)[1].inserito);
    EXPECT_FALSE((*settori)[0].inserito);

    const std::vector<PuntoStato> punti{{1, 0, 2}, {2, 3, 1}, {3, 9, 9}};
    EXPECT_EQ(Settori_PuntiDorvo(kCodice, false, punti, "P"), (std::vector<quint32>{2, 1, 0})) << "no row is no sector";
    EXPECT_EQ(Settori_PuntiDorvo(kCodice, true, {{2, 3, 2}}, "P"), (std::vector<quint32>{2}));
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

TEST_F(StatoDorvoArchivio, AReadThatFailsGivesNothingAndIsLoggedUnderItsCaller)
{
    const QString sano = Percorso_Impianto(kCodice) + ".sano";
    ASSERT_TRUE(QFile::rename(Percorso_Impianto(kCodice), sano));
    EXPECT_FALSE(Leggi_SettoriStatoDorvo(kCodice, "Uno.Settori"));
    EXPECT_FALSE(Leggi_ZoneStatoDorvo(kCodice, "Uno.Zone"));
    EXPECT_FALSE(Leggi_UsciteStatoDorvo(kCodice, "Uno.Uscite"));
    EXPECT_FALSE(Settori_PuntiDorvo(kCodice, false, {}, "Uno.Punti")) << "the database is opened even for no points";
    for (const char* nome : {"Uno.Settori", "Uno.Zone", "Uno.Uscite", "Uno.Punti"}) EXPECT_TRUE(LogErrori().contains(nome)) << nome;

    // A missing column fails the read whole: no row stands for a table that could not be read.
    ASSERT_TRUE(QFile::rename(sano, Percorso_Impianto(kCodice)));
    Esegui("ALTER TABLE Zone DROP COLUMN Aperto");
    EXPECT_FALSE(Leggi_ZoneStatoDorvo(kCodice, "Due.Zone"));
    EXPECT_TRUE(LogErrori().contains("Due.Zone"));
}
