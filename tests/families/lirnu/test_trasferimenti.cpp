// Transfers of the central-unit window end to end: the link on the in-process line, the panel
// simulator with a panel image on the other side, download then read-back.

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/lirnu/windows/FrmConfLirnu.h"
#include "families/lirnu/windows/FrmSeriaLirnu.h"
#include "families/lirnu/windows/FrmUnitaCLirnu.h"
#include "link/Comandi.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/AmbienteApp.h"
#include "support/LineaInterna.h"
#include "support/PanelImage.h"
#include "support/PanelSimulator.h"
#include "support/MessaggiPannello.h"
#include "support/Preparati.h"
#include "support/Schermate.h"

#include <QAction>
#include <QProgressBar>
#include <QRadioButton>

using platform::db::Database;
using testsupport::PanelImage;
using testsupport::PanelSimulator;

namespace {

const QString kCodiceTrasferimenti = QStringLiteral("00003436");

class TrasferimentiCentraleLirnu : public testsupport::AmbienteApp {
protected:
    void SetUp() override
    {
        AmbienteApp::SetUp();
        FrmPass::saltaAggiornamentoPerTest(true);
        Trama().reset();
        StatoCodec().reset();
        Archivi_PrimoAvvio();
        Impostazioni().intTipoLinea = 0;
        linea = std::make_unique<testsupport::LineaInterna>();
        ASSERT_TRUE(Porta_Aperta());
        sim = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Length);
        sim->pollIntervalMs = 500;
        image.addLirnuDownloads();
        sim->reply = image.reply();
        image.simulator = sim.get();
    }
    void TearDown() override
    {
        if (sim) sim->stop();
        Elabora();
        sim.reset();
        linea.reset();
        Sessione_Scrittura().reset();
        AmbienteApp::TearDown();
    }
    FrmUnitaCLirnu* Apri(const QString& modello, int pagina)
    {
        AggiungiImpianto(kCodiceTrasferimenti.toInt(), modello, 1);
        EXPECT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceTrasferimenti), modello));
        Esegui("UPDATE Nodo_IO SET Versione = '2.01' WHERE Indirizzo = 'V'");
        EXPECT_TRUE(Seleziona_Impianto(kCodiceTrasferimenti, modello, "Rossi", "1"));
        objParamOper().intLivello = 1;
        auto& s = Sessione_Scrittura();
        s.booInLinea = true;
        s.strCodiceImpConn = kCodiceTrasferimenti;
        s.intTipoTrama = tramaLunghezza;
        sim->start();
        intPagina() = qint16(pagina);
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmUnitaCLirnu"));
        Elabora();
        return qobject_cast<FrmUnitaCLirnu*>(Finestra_Attiva());
    }
    void Esegui(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceTrasferimenti));
        db.execute(sql);
    }
    QVariant Valore(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceTrasferimenti), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql);
    }
    QVariant Anagrafe(const QString& sql)
    {
        Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql);
    }
    // The bus window on `pagina`, after the presence list saved `nodi` (positions from 1) without a session.
    FrmSeriaLirnu* ApriBus(const QString& modello, int pagina, std::initializer_list<int> nodi)
    {
        AggiungiImpianto(kCodiceTrasferimenti.toInt(), modello, 1);
        EXPECT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceTrasferimenti), modello));
        Esegui("UPDATE Nodo_IO SET Versione = '2.01' WHERE Indirizzo = 'V'");
        EXPECT_TRUE(Seleziona_Impianto(kCodiceTrasferimenti, modello, "Rossi", "1"));
        objParamOper().intLivello = 1;
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmConfLirnu"));
        Elabora();
        auto* c = qobject_cast<FrmConfLirnu*>(Finestra_Attiva());
        EXPECT_TRUE(c);
        if (!c) return nullptr;
        for (int r = 0; r < c->Grid1->rowCount(); ++r)
            if ((c->Grid1->item(r, 1)->text() == "X") != (std::find(nodi.begin(), nodi.end(), r + 1) != nodi.end()))
                emit c->Grid1->cellClicked(r, 1);
        c->CmdSalva->click();
        auto& s = Sessione_Scrittura();
        s.booInLinea = true;
        s.strCodiceImpConn = kCodiceTrasferimenti;
        s.intTipoTrama = tramaLunghezza;
        sim->start();
        intPagina() = qint16(pagina);
        Cambia_Form(c, QStringLiteral("FrmSeriaLirnu"));
        Elabora();
        return qobject_cast<FrmSeriaLirnu*>(Finestra_Attiva());
    }
    // The window on `pagina`, opened through the navigation once the panel of the installation called to be
    // programmed (its identification, then the programming call), its bytes written as `writes` says.
    FrmUnitaCLirnu* ApriChiamata(int pagina, PanelSimulator::Writes writes)
    {
        EXPECT_TRUE(Seleziona_Impianto(kCodiceTrasferimenti, "Tuvio", "Rossi", "1"));
        objParamOper().intLivello = 1;
        sim->writes = writes;
        sim->ownAckTimeoutMs = 100000;
        sim->queueMessage(testsupport::Identificazione(kCodiceTrasferimenti.toLatin1(), "52"),
                          PanelSimulator::Framing::Blocks);
        sim->queueMessage(QByteArray(1, char(138)), PanelSimulator::Framing::Length);
        sim->start();
        const bool chiamata = linea->attendi(
            [this] {
                return sim->sentMessages.size() == 2 && Sessione().booInLinea &&
                       Sessione().strCodiceImpConn == kCodiceTrasferimenti;
            },
            400000);
        EXPECT_TRUE(chiamata);
        if (!chiamata) return nullptr;
        intPagina() = qint16(pagina);
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmUnitaCLirnu"));
        Elabora();
        return qobject_cast<FrmUnitaCLirnu*>(Finestra_Attiva());
    }
    // Ends the session and the windows, for the next case.
    void Chiudi()
    {
        sim->stop();
        Chiudi_Finestre();
        Elabora();
        sim = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Length);
        sim->pollIntervalMs = 500;
        image = PanelImage();
        image.addLirnuDownloads();
        sim->reply = image.reply();
        image.simulator = sim.get();
        Sessione_Scrittura().reset();
        Trama().reset();
    }
    // The parameter bytes the panel was asked for with `codice`, in request order of the stored replies.
    QByteArray Parametri(quint8 codice)
    {
        QByteArray p;
        for (auto it = image.replies.cbegin(); it != image.replies.cend(); ++it)
            if (it.key().size() == 2 && quint8(it.key().at(0)) == codice) p += it.key().at(1);
        return p;
    }
    // Confirms the question, then runs the download and its read-back.
    static void Scarica(FinestraProgrammazione* f)
    {
        Accoda_Pulsante("FrmMsgBox", "Command1");
        f->Abilita_Trasferimento();
        ASSERT_TRUE(f->MnuScarica->isEnabled());
        f->MnuScarica->trigger();
        Elabora();
    }
    int Codici(const char* comando) { return image.count(quint8(Cerca_ComandoCarico(comando) ? Cerca_ComandoCarico(comando)->codice : Cerca_ComandoScarico(comando)->codice)); }

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<PanelSimulator> sim;
    PanelImage image;
};

TEST_F(TrasferimentiCentraleLirnu, AnOutputDownloadOfALirniIsReadBack)
{
    auto* f = Apri("Lirni", 2);
    ASSERT_TRUE(f);
    Esegui("UPDATE Uscite SET Tipo = 8 + 16 + 128, Prog = 1 WHERE Indirizzo = '0' AND Num_Uscita = 3");
    Scarica(f);
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Outputs");
    EXPECT_EQ(Codici("DN_USCITEDORVO"), 1);
    EXPECT_EQ(Codici("UP_USCITEDORVO"), 1);
    // What went to the panel came back into the database and the grid.
    EXPECT_EQ(Valore("SELECT Tipo FROM Uscite WHERE Indirizzo = '0' AND Num_Uscita = 3").toInt(), 152);
    EXPECT_EQ(f->Dati().aUscite[2].Tipo, 152);
    EXPECT_FALSE(Anagrafe("SELECT DownUscite FROM Impianti WHERE CodiceImp = 3436").isNull());
    EXPECT_FALSE(Anagrafe("SELECT UpUscite FROM Impianti WHERE CodiceImp = 3436").isNull());
    const QStringList log = RigheOperaz({"Parametro", "Operazione"});
    EXPECT_EQ(log.count("241/187"), 1);
    EXPECT_EQ(log.count("240/187"), 1);
}

TEST_F(TrasferimentiCentraleLirnu, ATuvioZoneDownloadSendsTheDescriptionsToo)
{
    auto* f = Apri("Tuvio", 1);
    ASSERT_TRUE(f);
    Esegui("UPDATE Zone SET Descrizione = 'Hall' WHERE Indirizzo = '0' AND Zona = 2");
    Scarica(f);
    EXPECT_EQ(Codici("DN_ZONEGLO"), 1);
    EXPECT_EQ(Codici("DN_ZONEDESC"), 1);
    EXPECT_EQ(Codici("UP_ZONEGLO"), 1);
    EXPECT_EQ(Codici("UP_ZONEDESC"), 1);
    EXPECT_EQ(f->Dati().aZone[1].Descrizione.trimmed(), "Hall");
    const QStringList log = RigheOperaz({"Parametro", "Operazione"});
    EXPECT_EQ(log.count("241/186"), 1);
    EXPECT_EQ(log.count("240/186"), 1);
}

// A Tuvio zone upload that reads the zones but not their names is a failed upload: the page's stamp stays as
// it was, and nothing is logged.
TEST_F(TrasferimentiCentraleLirnu, ATuvioZoneUploadThatFailsAtTheNamesPutsTheStampBack)
{
    auto* f = Apri("Tuvio", 1);
    ASSERT_TRUE(f);
    Scarica(f);  // the panel holds the zones and their names
    ASSERT_EQ(Codici("UP_ZONEDESC"), 1);
    const QString prima = QStringLiteral("2020-01-02 03:04:05");
    {
        Database db(Percorso_Dati(kDbAnagraf));
        db.execute(QStringLiteral("UPDATE Impianti SET UpZone = ? WHERE CodiceImp = 3436"), {prima});
    }
    const int log = int(RigheOperaz({"Parametro", "Operazione"}).count("240/186"));
    image.answerLimit = int(image.codes.size()) + 1;  // the zones are answered, their names are not
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica->trigger();
    Elabora();
    EXPECT_EQ(Codici("UP_ZONEGLO"), 2);
    EXPECT_EQ(Codici("UP_ZONEDESC"), 2);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(162));
    EXPECT_EQ(Anagrafe("SELECT UpZone FROM Impianti WHERE CodiceImp = 3436").toString(), prima);
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("240/186"), log);
}

// Another installation is chosen while a Tuvio zone upload waits for its first block (from an alarm list, a
// customer's installations): the names are asked of the same panel and stored with the zones in the window's
// installation; the one chosen is left as it was.
TEST_F(TrasferimentiCentraleLirnu, AZoneUploadGoesOnForItsInstallationWhateverIsChosenMeanwhile)
{
    auto* f = Apri("Tuvio", 1);
    ASSERT_TRUE(f);
    Esegui("UPDATE Zone SET Descrizione = 'Hall' WHERE Indirizzo = '0' AND Zona = 2");
    Scarica(f);  // the panel holds the zones and their names
    ASSERT_EQ(Codici("UP_ZONEDESC"), 1);
    Esegui("UPDATE Zone SET Descrizione = 'Old' WHERE Indirizzo = '0' AND Zona = 2");
    const QString altro = QStringLiteral("00003437");
    AggiungiImpianto(altro.toInt(), "Tuvio", 2);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(altro), "Tuvio"));
    const QByteArray prima = Contenuto_Impianto(altro);
    const quint8 zone = quint8(Cerca_ComandoCarico("UP_ZONEGLO")->codice);
    bool scelto = false;
    const auto ascolto = QObject::connect(sim.get(), &PanelSimulator::frameFromPc, sim.get(), [&](const PanelSimulator::PcFrame& t) {
        if (!scelto && !t.control && !t.data.isEmpty() && quint8(t.data[0]) == zone)
            scelto = Seleziona_Impianto(altro, "Tuvio", "Bianchi", "2");
    });
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica->trigger();
    Elabora();
    QObject::disconnect(ascolto);
    ASSERT_TRUE(scelto);
    EXPECT_EQ(Codici("UP_ZONEDESC"), 2) << f->PMessaggi->text().toStdString() << LogErrori().toStdString();
    EXPECT_EQ(Valore("SELECT Descrizione FROM Zone WHERE Indirizzo = '0' AND Zona = 2").toString().trimmed(), "Hall");
    EXPECT_TRUE(Contenuto_Impianto(altro) == prima) << "the installation chosen meanwhile is untouched";
}

TEST_F(TrasferimentiCentraleLirnu, OptionTransfersAreLoggedAndAFailedUploadReportsIt)
{
    auto* f = Apri("Lirni", 3);
    ASSERT_TRUE(f);
    Scarica(f);
    EXPECT_EQ(Codici("DN_BUZZER"), 1);
    EXPECT_FALSE(Anagrafe("SELECT DownCentrale FROM Impianti WHERE CodiceImp = 3436").isNull());
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("241/189"), 1);

    // The panel falls silent: the upload fails, says it got no answer and leaves the option the operator
    // changed on screen.
    QRadioButton* cambiata = f->OptBuzzer1->isChecked() ? f->OptBuzzer2 : f->OptBuzzer1;
    cambiata->click();
    image.answerLimit = 0;
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica->trigger();
    Elabora();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(162));
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("240/189"), 1);
    EXPECT_TRUE(cambiata->isChecked()) << "a failed upload does not reload the page over the edit";
}

TEST_F(TrasferimentiCentraleLirnu, ABusZoneDownloadGoesBoardByBoardAndIsReadBack)
{
    auto* f = ApriBus("Lirne", 2, {1, 5, 9});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->SSTab1->currentIndex(), 1);
    Esegui("UPDATE Zone SET TipoIngresso = 2 WHERE Indirizzo = 'A' AND Zona = 1");
    // n = 2 + 2 per board: eight steps of 12.5 for the download, eight for its read-back.
    QList<int> valori;
    QObject::connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&](int v) { valori << v; });
    Scarica(f);
    ASSERT_FALSE(valori.isEmpty());
    EXPECT_EQ(*std::max_element(valori.begin(), valori.end()), f->ProgressBar1->maximum());
    EXPECT_EQ(valori.count(f->ProgressBar1->maximum()), 1) << "full only when the read-back ends";
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_EQ(f->ProgressBar1->value(), 0);
    EXPECT_EQ(f->dblCoeffProgress, 1.0);
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Expansion zones") << f->PMessaggi->text().toStdString();
    // Expansion board 1, line A, line B: three commands and three read-back requests.
    EXPECT_EQ(Codici("DN_ZONEGLO"), 3);
    EXPECT_EQ(Codici("UP_ZONEGLO"), 3);
    EXPECT_EQ(Parametri(quint8(Cerca_ComandoCarico("UP_ZONEGLO")->codice)), QByteArray("\x01\x0a\x0b", 3));
    EXPECT_FALSE(Anagrafe("SELECT DownConc1 FROM Impianti WHERE CodiceImp = 3436").isNull());
    EXPECT_FALSE(Anagrafe("SELECT UpConc1 FROM Impianti WHERE CodiceImp = 3436").isNull());
    EXPECT_TRUE(Anagrafe("SELECT UpZone FROM Impianti WHERE CodiceImp = 3436").isNull());
    const QStringList log = RigheOperaz({"Parametro", "Operazione"});
    EXPECT_EQ(log.count("241/767"), 1);
    EXPECT_EQ(log.count("240/735"), 1);
    // The page was read back: the inserter's zone is the one the panel holds.
    EXPECT_EQ(f->GridIng->item(8, 0)->text(), "DK1-A1");
    EXPECT_EQ(f->Dati().aZone[8].TipoIngresso, 2);
}

TEST_F(TrasferimentiCentraleLirnu, ATuvioBusUploadThatFailsPartWayIsReportedAndKeepsWhatItRead)
{
    auto* f = ApriBus("Tuvio", 2, {1, 9});
    ASSERT_TRUE(f);
    Scarica(f);
    // A fitted remote unit moves the four boards of the model, then line A; each is followed by its names.
    ASSERT_EQ(Codici("DN_ZONEDESC"), 5);
    EXPECT_EQ(Codici("UP_ZONEDESC"), 5);
    const int richieste = int(image.codes.size());
    // The panel answers the first board (zones and names) and falls silent before line A.
    image.answerLimit = richieste + 2;
    Esegui("UPDATE Zone SET TipoIngresso = 4 WHERE Indirizzo = '1' AND Zona = 1");
    Esegui("UPDATE Zone SET TipoIngresso = 4 WHERE Indirizzo = 'A' AND Zona = 1");
    const QString prima = QStringLiteral("2020-01-02 03:04:05");
    {
        Database db(Percorso_Dati(kDbAnagraf));
        db.execute(QStringLiteral("UPDATE Impianti SET UpConc1 = ? WHERE CodiceImp = 3436"), {prima});
    }
    const auto lineaA1 = [f] {
        for (const ZonaRec& z : f->Dati().aZone)
            if (z.Indirizzo == "A" && z.Zona == "1") return int(z.TipoIngresso);
        return -1;
    };
    const int inWindow = lineaA1();
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica->trigger();
    Elabora();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(162)) << "no answer in time";
    // Board 1 came back from the panel; line A was not read and keeps what the database held.
    EXPECT_EQ(Valore("SELECT TipoIngresso FROM Zone WHERE Indirizzo = '1' AND Zona = 1").toInt(), 0);
    EXPECT_EQ(Valore("SELECT TipoIngresso FROM Zone WHERE Indirizzo = 'A' AND Zona = 1").toInt(), 4);
    // The page was not read whole: no page stamp, no log entry, and the window keeps what it showed.
    EXPECT_EQ(Anagrafe("SELECT UpConc1 FROM Impianti WHERE CodiceImp = 3436").toString(), prima);
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("240/735"), 1) << "the download's read-back only";
    EXPECT_EQ(lineaA1(), inWindow);
    EXPECT_NE(inWindow, 4);
}

// A Tuvio's panel that called to be programmed answers the zones download with a reply message right behind
// its ACK: the download waits out its time limit, posted again at its moments, and fails naming what the panel
// answered, in the status panel and the error log, never as a panel that did not answer; in every way a port
// hands the panel's bytes over.
TEST_F(TrasferimentiCentraleLirnu, AZoneDownloadAnsweredWithAReplyFailsNamingTheAnswer)
{
    using Writes = PanelSimulator::Writes;
    const struct {
        const char* caso;
        Writes writes;
    } casi[] = {{"whole", Writes::Whole}, {"bytes", Writes::ByteByByte}, {"groups", Writes::Groups}};
    AggiungiImpianto(kCodiceTrasferimenti.toInt(), "Tuvio", 1);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceTrasferimenti), "Tuvio"));
    const quint8 zone = quint8(Cerca_ComandoScarico("DN_ZONEGLO")->codice);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        auto* f = ApriChiamata(1, c.writes);
        ASSERT_TRUE(f);
        const auto immagine = image.reply();
        sim->reply = [&, immagine](const QByteArray& req) -> std::optional<QByteArray> {
            const auto r = immagine(req);
            if (!req.isEmpty() && quint8(req.at(0)) == zone) return QByteArray("\x22\x00", 2);
            return r;
        };
        const qint64 inizio = platform::clock::nowMs();
        const qsizetype righe = LogErrori().size();
        Scarica(f);
        const QString log = LogErrori().mid(righe);
        EXPECT_GE(platform::clock::nowMs() - inizio, 35000) << "the engine's wait, whole";
        EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + f->SSTab1->tabText(0) + " - " +
                                            Leggi_Dizionario(1075).trimmed().arg("22 00"));
        EXPECT_TRUE(log.contains("DN_ZONEGLO not completed: the panel answered with the message 22 00"))
            << log.toStdString();
        EXPECT_FALSE(log.contains(Leggi_Dizionario(162).trimmed()));
        if (c.writes == Writes::Whole) testsupport::Schermata(f, QStringLiteral("FrmUnitaCLirnu-risposta"));
        EXPECT_GE(Codici("DN_ZONEGLO"), 1);
        EXPECT_EQ(Codici("DN_ZONEDESC"), 0);
        EXPECT_EQ(Codici("UP_ZONEGLO"), 0) << "no read-back of a failed download";
        EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("241/186"), 0);
        Chiudi();
    }
}

TEST_F(TrasferimentiCentraleLirnu, BusInsertersAndOutputsMoveAndAnEmptyOutputPageSendsNothing)
{
    auto* f = ApriBus("Lirni", 1, {1, 2});
    ASSERT_TRUE(f);
    Esegui("UPDATE Inseritori SET Settori = 3");
    Scarica(f);
    EXPECT_EQ(Codici("DN_NODO_INSE"), 1);
    EXPECT_EQ(Codici("UP_NODO_INSE"), 1);
    EXPECT_EQ(f->Dati().aSettoriInse[0], 3);
    const QStringList log = RigheOperaz({"Parametro", "Operazione"});
    EXPECT_EQ(log.count("241/190"), 1);
    EXPECT_EQ(log.count("240/190"), 1);

    // No remote unit fitted: the output download has nothing to send.
    f->SSTab1->setCurrentIndex(2);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->Abilita_Trasferimento();
    f->MnuScarica->trigger();
    Elabora();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(107));
    EXPECT_EQ(Codici("DN_USCITEDORVO"), 0);
}

}  // namespace
