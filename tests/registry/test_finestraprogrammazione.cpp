// A programming window that gives its steps as lists: the frame runs them on the shared runner, through
// its transfer menu, against the panel simulator on the in-process line.

#include "Ambiente.h"

#include "common/Dizionario.h"
#include "families/dorvo/codecs/TempiCicliDorvo.h"
#include "link/Corsa.h"
#include "link/FrmPass.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "registry/CodiciAccesso.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/Percorsi.h"
#include "support/ImmagineDorvo.h"
#include "support/LineaInterna.h"
#include "support/PanelImage.h"
#include "support/PanelSimulator.h"

#include <QAction>
#include <QLabel>

namespace {

// The eight-character form, as the session state and Percorso_Impianto take it. The setup adds the
// same installation under the number 42, and 42 is also what ends its log rows.
const QString kCodiceProgrammazione = QStringLiteral("00000042");
constexpr int kUpTempiCicli = 64, kDnTempiCicli = 86;

// The times and cycles of a Dorvo panel as a one-step page.
class FrmProvaPassi : public FinestraProgrammazione {
public:
    FrmProvaPassi() : FinestraProgrammazione(QStringLiteral("FrmProvaPassi")) {}

protected:
    // One upload step is a label, a message name and a parser. The parser is a lambda, so
    // Contesto() is asked when the reply r arrives and not when the list is built.
    std::vector<PassoCarico> Elenco_Carico() override
    {
        return {{Leggi_Dizionario(626), QStringLiteral("UP_TEMPICICLI"),
                 [this](const QByteArray& r) { return RisultatoCarico(UpTempiCicli(Contesto(), r)); }}};
    }
    // The download step builds its message inside a lambda, so the data is taken when the step
    // runs, not when the list is made.
    std::vector<PassoScarico> Elenco_Scarico() override
    {
        return {{Leggi_Dizionario(626), QStringLiteral("DN_TEMPICICLI"), [this] { return DownTempiCicli(Contesto()); }}};
    }
    // The same number as the step label. It comes back as the second field of the log rows, as in
    // 241/626/7/42.
    int Oggetto_Log() const override { return 626; }
};

// Puts FrmProvaPassi in front of a simulated panel that is already in session. No call is made:
// the session state is written by hand and the simulator answers from a PanelImage, which also
// counts the messages that the tests check.
class ListaPassi : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        // SetUp runs again for every test in the same process, so the guard keeps the name from
        // being registered twice.
        if (!Finestra_Registrata(QStringLiteral("FrmProvaPassi")))
            Registra_Finestra(QStringLiteral("FrmProvaPassi"), [] { return static_cast<QWidget*>(new FrmProvaPassi); });
        FrmPass::saltaAggiornamentoPerTest(true);
        AggiungiCliente(7, QStringLiteral("Rossi"));
        AggiungiImpianto(42, QStringLiteral("Dorvmaxim"), 7);
        CreaDatabase(42, QStringLiteral("Dorvmaxim"));
        {
            // The block ends the life of this Database before the installation is chosen and its
            // window opened.
            platform::db::Database db(Percorso_Impianto(kCodiceProgrammazione));
            db.execute("UPDATE Settori SET AllIncendio = 1, AllTecno = 2, AllSoccorso = 3, AllRete = 4, Tempo_E = Num_Settore, "
                       "Tempo_O = 30, AllGenerale = 120");
        }
        ASSERT_TRUE(Seleziona_Impianto(kCodiceProgrammazione, QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi"), QStringLiteral("7")));
        linea = std::make_unique<testsupport::LineaInterna>();
        sim = std::make_unique<testsupport::PanelSimulator>(*linea, testsupport::PanelSimulator::Framing::Length);
        // Image and simulator are tied both ways: the simulator takes its replies from the image,
        // and the image holds a plain pointer back to the simulator.
        sim->reply = image.reply();
        image.simulator = sim.get();
        image.addDorvoDownloads();
        auto& s = Sessione_Scrittura();
        // Stands in for a completed call. The code must be the window's own installation, or the
        // transfer is refused, and the framing must match the Framing::Length given to the
        // simulator.
        s.booInLinea = true;
        s.strCodiceImpConn = kCodiceProgrammazione;
        s.intTipoTrama = tramaLunghezza;
        sim->start();
        // The window opens last, with installation 42 chosen and in session. The cast gives null
        // for a window of another type, and the failed assertion then keeps the test body from
        // running.
        f = dynamic_cast<FrmProvaPassi*>(Apri(QStringLiteral("FrmProvaPassi")));
        ASSERT_TRUE(f);
    }
    void TearDown() override
    {
        // SetUp can stop at an assertion before the simulator exists, hence the test for null. The
        // windows close while line and simulator still stand, and the simulator goes before the
        // line it was built on.
        if (sim) sim->stop();
        Chiudi_Finestre();
        Elabora();
        sim.reset();
        linea.reset();
        Sessione_Scrittura().reset();
        AmbienteRegistro::TearDown();
    }

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<testsupport::PanelSimulator> sim;
    testsupport::PanelImage image;
    // Not owned here: TearDown closes the window through Chiudi_Finestre.
    FrmProvaPassi* f = nullptr;
};

// A single trigger of the download entry must send the data, ask for it back and store what the
// panel returns.
TEST_F(ListaPassi, DownloadThenReadBackRunTheWindowsSteps)
{
    const QVariant prima = Valore(Percorso_Impianto(kCodiceProgrammazione), "SELECT CicliFurto FROM Centrale");
    // The answer has to be queued first, because question, download and read-back all run inside
    // trigger(); the checks follow it without any wait.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica->trigger();
    EXPECT_EQ(Messaggio(), "Download completed and read back: Times and cycles") << LogErrori().toStdString();
    EXPECT_EQ(image.count(kDnTempiCicli), 1);
    EXPECT_EQ(image.count(kUpTempiCicli), 1) << "the read-back follows without a question";
    EXPECT_EQ(Valore(Percorso_Impianto(kCodiceProgrammazione), "SELECT CicliFurto FROM Centrale"), prima);
    EXPECT_FALSE(f->LblUCD->text().isEmpty()) << "the parser's stamp is shown";
    const QStringList log = RigheLog();
    // indexOf gives -1 for a missing row. Without this assertion the next comparison would pass
    // with no download row in the log.
    ASSERT_GE(log.indexOf("241/626/7/42"), 0);
    EXPECT_GT(log.indexOf("240/626/7/42"), log.indexOf("241/626/7/42"));
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}

// Another installation picked while the page's download waits (the alarm list's road): every step still asks
// for this window's session, and the download completes and is read back from its panel.
TEST_F(ListaPassi, ADownloadDuringWhichAnotherIsPickedCompletes)
{
    AggiungiImpianto(43, QStringLiteral("Dorvmaxim"), 7);
    bool scelto = false;
    const auto ascolto = QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, sim.get(),
                                          [&](const testsupport::PanelSimulator::PcFrame& t) {
                                              // Control frames and empty ones are passed over, so
                                              // the other installation is picked at the first data
                                              // frame, in the middle of the transfer, and just
                                              // once.
                                              if (t.control || t.data.isEmpty() || scelto) return;
                                              scelto = Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Dorvmaxim"),
                                                                          QStringLiteral("Bianchi"), QStringLiteral("8"));
                                          });
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica->trigger();
    // The lambda holds scelto by reference while the simulator lives on until TearDown, so the
    // connection must end before this function does.
    QObject::disconnect(ascolto);
    ASSERT_TRUE(scelto);
    EXPECT_EQ(Messaggio(), "Download completed and read back: Times and cycles") << LogErrori().toStdString();
    EXPECT_EQ(image.count(kDnTempiCicli), 1);
    EXPECT_EQ(image.count(kUpTempiCicli), 1);
    const QStringList log = RigheLog();
    // The rows still carry 7 and 42, although 43 was the selection when the transfer ended.
    EXPECT_GE(log.indexOf("241/626/7/42"), 0);
    EXPECT_GE(log.indexOf("240/626/7/42"), 0);
}

// The frame asks the session of the window's own installation: another one chosen meanwhile (as an alarm
// list or a customer's installations choose) takes neither the transfer entries nor the rights from it.
TEST_F(ListaPassi, TheTransferRightsFollowTheWindowsInstallation)
{
    AggiungiCliente(8, QStringLiteral("Bianchi"));
    AggiungiImpianto(43, QStringLiteral("Dorvmaxim"), 8);
    CreaDatabase(43, QStringLiteral("Dorvmaxim"));
    ASSERT_TRUE(Seleziona_Impianto("00000043", QStringLiteral("Dorvmaxim"), QStringLiteral("Bianchi"), QStringLiteral("8")));
    // Stands in for the user opening the menu, the moment at which the entries are enabled or
    // greyed.
    emit f->MnuTrasferimento->aboutToShow();
    EXPECT_TRUE(f->MnuScarica->isEnabled());
    EXPECT_TRUE(f->MnuCarica->isEnabled());
    // Zero means no refusal. The member form judges the window's own installation 42, which is in
    // session; the static form judges the selection passed to it, here 43, and refuses.
    EXPECT_EQ(f->Rifiuto_Diritto(Diritto::Scarica), 0);
    EXPECT_EQ(FinestraProgrammazione::Rifiuto_Diritto(Diritto::Scarica, Selezione()), testiFrame::kSenzaSessione)
        << "the installation chosen is not in session";
}

// A step without an answer must end the upload with a message that carries the step's label, leave
// no 240 row and no stamp, and give the window back to the user.
TEST_F(ListaPassi, UnansweredStepFailsTheUploadAndNamesIt)
{
    image.answerLimit = 0;  // the panel falls silent at the first request
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(626) + " - " +
                               Leggi_Dizionario(534).trimmed()) << "the silence ended the session";
    EXPECT_FALSE(RigheLog().contains("240/626/7/42"));
    EXPECT_TRUE(f->LblUCD->text().isEmpty());
    EXPECT_TRUE(f->isEnabled());
}

// Upload without this installation's session does nothing to the panel and says why: another installation
// is in session, or none is.
TEST_F(ListaPassi, UploadWithoutThisInstallationsSessionSaysWhy)
{
    const struct {
        const char* caso;
        bool inLinea;
        const char* connessa;
        int testo;
    } casi[] = {{"another installation", true, "00000043", 237}, {"no session", false, "", 217}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Just these two fields change from case to case. First the line is up for 43, then it is
        // down with no code, and each gives its own refusal text.
        Sessione_Scrittura().booInLinea = c.inLinea;
        Sessione_Scrittura().strCodiceImpConn = c.connessa;
        f->MnuCarica->trigger();
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(c.testo).trimmed());
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << "no question before the refusal";
        EXPECT_EQ(image.count(kUpTempiCicli), 0);
    }
}

}  // namespace
