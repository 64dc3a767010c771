// Connecting to a wireless panel from the installation card, through the real serial layer with the panel
// simulator on the other end: the node entry and the configuration check at log-in, the armed areas, a
// configuration that differs from the store, and the callback pre-check that skips the uploads.

#include "FixturePask.h"
#include "support/AmbienteApp.h"
#include "support/LineaInterna.h"
#include "support/PanelSimulator.h"
#include "support/PannelloPask.h"
#include "support/Preparati.h"
#include "support/PtyPair.h"
#include "support/VerificaTrattenuta.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/StatiCondivisi.h"
#include "families/Famiglia.h"
#include "families/pask/ConfigPask.h"
#include "families/pask/SequenzePask.h"
#include "families/pask/TrasferimentoModemPask.h"
#include "families/pask/codecs/BloccoModemPask.h"
#include "families/pask/stores/ModemPask.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/windows/FrmClusterPask.h"
#include "families/pask/windows/FrmSicurezzaPask.h"
#include "families/pask/windows/FrmStatoPask.h"
#include "families/pask/windows/FrmTelModemPask.h"
#include "families/pask/windows/FrmUnitaCPask.h"
#include "link/Corsa.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmAnImpianto.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QTest>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QTabWidget>

using testsupport::PanelSimulator;
using pasktest::kDnModem;
using pasktest::kUpConfig;
using pasktest::kUpModem;
using pasktest::kUpNodoIO;
using pasktest::kUpStatoSettori;

namespace {

constexpr int kPassword = 73, kDnCallback = 137;
const QString kCodice = QStringLiteral("00000042");

// A call from the installation card, the panel on the in-process line; TotalePaskPty puts a whole download
// and its read-back on the real serial layer.
class ConnessionePask : public testsupport::AmbienteApp {
protected:
    virtual bool SuPty() const { return false; }

    void SetUp() override
    {
        AmbienteApp::SetUp();
        if (SuPty()) {
            ASSERT_TRUE(pty.isOpen()) << pty.errorString().toStdString();
            // A whole call runs here: a slower scale keeps the link's safety timer quiet on a loaded machine.
            platform::clock::setTimeScale(10 * testsupport::kTestTimeScale);
        }
        pasktest::Prepara_FinestrePask();
    }
    void TearDown() override
    {
        if (sim) sim->stop();
        sim.reset();
        interna.reset();
        AmbienteApp::TearDown();
        Azzera_Stati();
        FrmPass::saltaAggiornamentoPerTest(false);
    }
    // The Pask installation 42 with the installer code 123456, on the direct line or a modem line.
    void impianto(bool modem, const QVariantMap& altri = {})
    {
        QVariantMap v = altri;
        v["CodInstalla"] = *Cifra_CodiceAccesso(QStringLiteral("123456"), QStringLiteral("42"), QStringLiteral("CodInstalla"));
        v["TelefonoImp1"] = QStringLiteral("555");
        AggiungiCliente(7, QStringLiteral("Rossi"));
        AggiungiImpianto(42, modello, 7, v);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodice), modello));
        ASSERT_TRUE(Seleziona_Impianto(kCodice, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
        Impostazioni().intTipoLinea = modem ? 1 : 0;
        Impostazioni().strModemHangUp = QStringLiteral("+++");
        Impostazioni().strSquillo = QStringLiteral("DT");
        if (SuPty()) {
            Impostazioni().strCommDevice = pty.slavePath();
            Apri_Porta();
            Imposta_Porta();
        } else {
            interna = std::make_unique<testsupport::LineaInterna>();
        }
        ASSERT_TRUE(Porta_Aperta());
        sim = interna ? std::make_unique<PanelSimulator>(*interna, PanelSimulator::Framing::Length)
                      : std::make_unique<PanelSimulator>(pty, PanelSimulator::Framing::Length);
        sim->modem = modem;
        sim->pollIntervalMs = 300;
        sim->ownAckTimeoutMs = 100000;
        // On the serial line the clock is the wall's: the panel waits for the PC's answer as long as a step
        // may take, so that a busy machine's late answer never meets the panel's next poll.
        if (SuPty()) sim->answerTimeoutMs = 30000;
        sim->reply = [this](const QByteArray& req) -> std::optional<QByteArray> {
            const int codice = quint8(req.at(0));
            if (altro)
                if (auto r = altro(req)) return r;
            if (codice == kUpNodoIO && (req.size() < 2 || req.at(1) == 0)) return QByteArray(1, char(codice)) + nodo;
            if (codice == kUpConfig) return QByteArray(1, char(codice)) + config;
            if (codice == kUpStatoSettori) return QByteArray(1, char(codice)) + stati;
            return std::nullopt;
        };
        sim->start();
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Elabora();
        card = qobject_cast<FrmAnImpianto*>(Finestra_Attiva());
        ASSERT_TRUE(card);
    }
    QList<int> codici() const
    {
        QList<int> out;
        for (const QByteArray& r : sim->requests)
            if (!r.isEmpty() && (out.isEmpty() || out.last() != quint8(r.at(0)))) out << quint8(r.at(0));
        return out;
    }
    QVariant anagrafe(const QString& colonna)
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar(QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = 42").arg(colonna));
    }
    QVariant valore(const QString& sql)
    {
        platform::db::Database db(Percorso_Impianto(kCodice), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql);
    }
    // The card's programming entries on show, each with " off" when it cannot be chosen.
    std::vector<std::string> voci() const
    {
        std::vector<std::string> out;
        std::function<void(QMenu*)> scorri = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator() || !a->isVisible()) continue;
                const bool spenta = !a->isEnabled() || (a->menu() && !a->menu()->isEnabled());
                out.push_back((a->objectName() + (spenta ? " off" : "")).toStdString());
                if (a->menu()) scorri(a->menu());
            }
        };
        scorri(card->findChild<QMenu*>(QStringLiteral("MnuProgrammazione")));
        return out;
    }

    QString modello = QStringLiteral("Pask");
    testsupport::PtyPair pty;
    std::unique_ptr<testsupport::LineaInterna> interna;
    std::unique_ptr<PanelSimulator> sim;
    FrmAnImpianto* card = nullptr;
    // Replies to the requests the fixture does not answer itself.
    PanelSimulator::ReplyFn altro;
    // The panel's replies (without their code byte): central unit 2.5 with two inputs and three outputs, no
    // devices and check word 0, area 1 armed.
    QByteArray nodo = QByteArray::fromHex("001202050203");
    QByteArray config = QByteArray::fromHex("0000000000000000");
    QByteArray stati = QByteArray::fromHex("01000000") + QByteArray(17, '\0');
};

TEST_F(ConnessionePask, LogInReadsTheCentralUnitTheConfigurationAndTheArmedAreas)
{
    impianto(false);
    ASSERT_TRUE(PaskDbAreaSaveSize(kCodice, 2));
    card->CmdChiama->click();
    EXPECT_EQ(card->CmdChiama->text(), Leggi_Dizionario(9)) << LogErrori().toStdString();
    EXPECT_EQ(Sessione().strCodiceImpConn, kCodice);
    EXPECT_EQ(codici(), (QList<int>{kPassword, kUpNodoIO, kUpConfig, kUpStatoSettori}));
    EXPECT_EQ(sim->requests.value(1), QByteArray("\x31\x00", 2)) << "the central unit is addressed as node 0";
    EXPECT_EQ(PaskDbPlantGetRelease(kCodice), "2.5");
    EXPECT_TRUE(StatoCodec().booImpInserito);
    EXPECT_EQ(valore("SELECT group_concat(Stato) FROM (SELECT Stato FROM Settori ORDER BY IdRiga LIMIT 3)").toString(), "1,0,0");
    EXPECT_FALSE(StatoSequenza().booErroreCarico);
}

// The card's programming entries after a call whose start-up the panel answers slowly, made while the start's
// check of the stored codes still runs (the call's password waits for it): the call gives back every entry
// as the card offered it, among them the time programmer and the codes-and-keys entries.
TEST_F(ConnessionePask, ASlowStartUpGivesTheProgrammingEntriesBack)
{
    impianto(false);
    ASSERT_TRUE(PaskDbAreaSaveSize(kCodice, 2));
    const std::vector<std::string> prima = voci();
    for (const char* n : {"MnuProg_2", "MnuProgAttivatori_1", "MnuProgAttivatori_2", "MnuProg_9"})
        ASSERT_TRUE(std::find(prima.begin(), prima.end(), n) != prima.end()) << n << " offered before the call";
    {
        // The check is held until the call waits for it.
        testsupport::VerificaTrattenuta trattenuta;
        Avvia_VerificaCodici();
        sim->pollIntervalMs = 6000;  // every step of the start-up answered six seconds late
        card->CmdChiama->click();
        EXPECT_TRUE(trattenuta.atteso()) << "the call waited for the check";
    }
    ASSERT_EQ(card->CmdChiama->text(), Leggi_Dizionario(9)) << LogErrori().toStdString();
    EXPECT_EQ(codici(), (QList<int>{kPassword, kUpNodoIO, kUpConfig, kUpStatoSettori}));
    Elabora();
    EXPECT_EQ(voci(), prima);
}

TEST_F(ConnessionePask, CallbackPreCheckSkipsTheUploads)
{
    impianto(true, {{"Controchiamata", 1}});
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("UPDATE Modem SET CallBack = 1");
    }
    ASSERT_TRUE(card->chkCallback->isChecked());
    card->CmdChiama->click();
    EXPECT_EQ(codici(), (QList<int>{kPassword, kDnCallback})) << LogErrori().toStdString();
    EXPECT_EQ(sim->requests.last(), QByteArray(1, char(kDnCallback))) << "type A carries no number";
    const qint64 inizio = platform::clock::nowMs();
    while (Sessione().booInLinea && platform::clock::nowMs() - inizio < 60000) platform::clock::waitMs(100);
    EXPECT_FALSE(Sessione().booInLinea) << "the session ends: the panel calls back";
}

// A call that fails gives the callback box back to the card's rules: enabled on a telephone line for the
// installer's levels, disabled on the direct line.
class FailedCallPask : public ConnessionePask, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedCallPask, LeavesTheCallbackBoxToTheCardsRules)
{
    const bool modem = GetParam();
    impianto(modem);
    ASSERT_TRUE(card->chkCallback->isVisible());
    EXPECT_EQ(card->chkCallback->isEnabled(), modem);
    sim->ignoreRequests = 1000;  // the line opens; the panel never takes the password
    card->CmdChiama->click();
    ASSERT_FALSE(Sessione().booInLinea);
    ASSERT_EQ(card->CmdChiama->text(), Leggi_Dizionario(89));
    EXPECT_TRUE(card->chkCallback->isVisible());
    EXPECT_EQ(card->chkCallback->isEnabled(), modem);
    (modem ? card->OptSerialeG : card->OptTel1G)->click();
    EXPECT_EQ(card->chkCallback->isEnabled(), !modem) << "the line option moves it";
}

INSTANTIATE_TEST_SUITE_P(ConnessionePask, FailedCallPask, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "modem" : "direct"; });

// The communicator block over the line: the panel hands it out in pieces of 40 bytes (bit 7 of the first
// byte while more follow) and takes it back in numbered pieces; the read-back gives what went down.
TEST_F(ConnessionePask, CommunicatorBlockGoesUpAndDownInPieces)
{
    impianto(false);
    card->CmdChiama->click();
    ASSERT_EQ(Sessione().strCodiceImpConn, kCodice) << LogErrori().toStdString();
    QByteArray pannello(1246, '\0');
    for (int p = 0; p < pannello.size(); ++p) pannello[p] = char(p % 251);
    pannello.replace(526, 18 * 40, QByteArray(18 * 40, '\0'));  // the texts end at their first NUL
    pannello.replace(526, 5, "Furto");
    QList<QByteArray> ricevuti;
    altro = [&](const QByteArray& req) -> std::optional<QByteArray> {
        const int codice = quint8(req.at(0));
        if (codice == kUpModem) {
            const int n = quint8(req.at(1));
            const QByteArray pezzo = pannello.mid((n - 1) * 40, 40);
            const bool altri = n * 40 < pannello.size();
            return QByteArray(1, char(codice)) + char(altri ? 0x80 : 0) + pezzo;
        }
        if (codice == kDnModem) ricevuti << req.mid(1);
        return std::nullopt;
    };
    int passi = 0;
    ASSERT_FALSE(Passi_CaricoModemPask(kCodice, famPask, [&] { ++passi; })) << Sessione().strDescrTrasf.toStdString() << LogErrori().toStdString();
    EXPECT_EQ(passi, 2);
    EXPECT_EQ(valore("SELECT Testo FROM MsgSms WHERE Codice = 1").toString(), "Furto");
    EXPECT_FALSE(Sessione().strDataCarico.isEmpty());

    // The operator changes a text; the download carries it and the default per-event values.
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("UPDATE MsgSms SET Testo = 'Incendio' WHERE Codice = 2");
    }
    ASSERT_FALSE(Passi_ScaricoModemPask(kCodice, famPask, {})) << Sessione().strDescrTrasf.toStdString();
    ASSERT_EQ(ricevuti.size(), 32);
    EXPECT_EQ(ricevuti.first().at(0), char(1));
    EXPECT_EQ(ricevuti.last().size(), 1 + 6);
    QByteArray giu;
    for (const QByteArray& r : ricevuti) giu += r.mid(1);
    QByteArray atteso = pasktest::Con_TabellePredefinite(pannello);
    atteso.replace(566, 40, QByteArray("Incendio") + QByteArray(32, '\0'));
    EXPECT_EQ(giu, atteso);
    EXPECT_FALSE(anagrafe("DownModem").isNull());

    // A panel that announces more pieces for ever is asked for 40 at most, and the short block stores nothing.
    pannello = QByteArray(1246 * 2, 'z');
    const int prima = sim->requests.size();
    EXPECT_FALSE(Passi_CaricoModemPask(kCodice, famPask, {})) << "80 pieces of 40 bytes: longer than the block, still taken";
    EXPECT_EQ(sim->requests.size() - prima, 40);
    pannello = QByteArray(100, 'y');
    EXPECT_TRUE(Passi_CaricoModemPask(kCodice, famPask, {}));
    EXPECT_EQ(valore("SELECT Testo FROM MsgSms WHERE Codice = 2").toString(), QString(40, 'z'));

    // A panel that refuses piece 5 of a download: the status names it and the four pieces it took.
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Impianti SET DownModem = NULL");
    }
    ricevuti.clear();
    altro = [&](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) != kDnModem) return std::nullopt;
        ricevuti << req.mid(1);
        if (quint8(req.at(1)) == 5) return QByteArray("\x22\x00", 2);  // an answer that is no acknowledgement
        return std::nullopt;
    };
    ASSERT_TRUE(Passi_ScaricoModemPask(kCodice, famPask, {}));
    EXPECT_EQ(ricevuti.size(), 5);
    EXPECT_EQ(Sessione().strDescrTrasf, Leggi_Dizionario(350).trimmed() + " 5 - " + Leggi_Dizionario(1031).trimmed() + " 4/32");
    EXPECT_TRUE(anagrafe("DownModem").isNull());
}


// The communicator window sends the block only once the panel's own was uploaded: its other pages' edits do
// not travel, and the window and its download question say so.
TEST_F(ConnessionePask, CommunicatorWindowDownloadsOnlyAnUploadedBlockAndSaysWhatTravels)
{
    stati = QByteArray(21, '\0');
    impianto(false);
    card->CmdChiama->click();
    ASSERT_EQ(Sessione().strCodiceImpConn, kCodice) << LogErrori().toStdString();
    QByteArray pannello(1246, '\0');
    pannello.replace(526, 5, "Furto");
    int pezzi = 0;
    altro = [&](const QByteArray& req) -> std::optional<QByteArray> {
        const int codice = quint8(req.at(0));
        if (codice == kUpModem) {
            const int n = quint8(req.at(1));
            return QByteArray(1, char(codice)) + char(n * 40 < pannello.size() ? 0x80 : 0) + pannello.mid((n - 1) * 40, 40);
        }
        if (codice == kDnModem) ++pezzi;
        return std::nullopt;
    };
    intPagina() = 1;
    Cambia_Form(card, QStringLiteral("FrmTelModemPask"));
    Elabora();
    auto* f = qobject_cast<FrmTelModemPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    for (int pagina = 0; pagina < 6; ++pagina) {
        f->SSTab1->setCurrentIndex(pagina);
        EXPECT_EQ(f->LblNonInviato->isHidden(), pagina == 5) << pagina;
    }
    EXPECT_EQ(f->LblNonInviato->text(), Leggi_Dizionario(824).trimmed());

    QString domanda;
    Accoda_Risposta({QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"), {}, {}, [&](QDialog& d) {
                         for (const QLabel* l : d.findChildren<QLabel*>()) domanda += l->text() + QLatin1Char('|');
                     }});
    f->MnuScarica->trigger();
    EXPECT_TRUE(domanda.contains(Leggi_Dizionario(823).trimmed())) << domanda.toStdString();
    EXPECT_EQ(pezzi, 0) << "no block of zeros goes down";
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + Leggi_Dizionario(350).trimmed() + " - " +
                                        Leggi_Dizionario(819).trimmed());
    EXPECT_TRUE(anagrafe("DownModem").isNull());

    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    ASSERT_EQ(f->PMessaggi->text(), "Upload completed: Communicator") << LogErrori().toStdString();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica->trigger();
    EXPECT_EQ(pezzi, 32) << f->PMessaggi->text().toStdString();
    EXPECT_FALSE(anagrafe("DownModem").isNull());
}

// The whole-panel transfers of the card, with the panel's memory (support/PannelloPask.h). The node, keypad and remote-control
// blocks go through a codec of the test, which sends "blocco" and the node and keeps what comes back; the
// twins with this build's codec are below.
class TotalePask : public ConnessionePask {
protected:
    void prepara()
    {
        impianto(false);
        stati = QByteArray(21, '\0');
        ASSERT_TRUE(testsupport::Prepara_PannelloPask(kCodice, modello, panel));
        altro = [this](const QByteArray& req) { return panel(req); };
        card->CmdChiama->click();
        ASSERT_EQ(Sessione().strCodiceImpConn, kCodice) << LogErrori().toStdString();
        ASSERT_FALSE(StatoCodec().booImpInserito);
    }
    void codecDiProva()
    {
        auto& bl = Blocchi_Pask();
        const auto su = [this](const QString& c, qint16, qint16 nodo, const QByteArray& r) {
            ricevuti[nodo] << r;
            impiantiBlocchi << c;
            return RisultatoCarico{true, true, {}, {}};
        };
        const auto giu = [this](const QString& c, qint16, qint16 nodo) {
            impiantiBlocchi << c;
            return RisultatoScarico{true, {}, QByteArray("blocco") + char(nodo)};
        };
        // Like a node block, the inputs' block gives a new device its input rows, which its names then find.
        bl.UpZoneGlo = [su](const QString& c, qint16 l, qint16 n, const QByteArray& r, bool ingressi, bool) {
            if (ingressi && l > 0) {
                platform::db::Database db(Percorso_Impianto(c));
                const int ingressi = db.scalar("SELECT InpNum FROM Nodo_IO WHERE Seriale = ? AND Nodo = ?", {l, n}).toInt();
                if (db.scalar("SELECT COUNT(*) FROM Zone WHERE Seriale = ? AND Nodo = ?", {l, n}).toInt() == 0)
                    for (int i = 1; i <= ingressi; ++i)
                        db.execute("INSERT INTO Zone (Seriale, Nodo, InpIndex) VALUES (?, ?, ?)", {l, n, i});
            }
            return su(c, l, n, r);
        };
        bl.UpUscite = [su](const QString& c, qint16 l, qint16 n, const QByteArray& r, bool) { return su(c, l, n, r); };
        bl.UpTastiera = su;
        bl.UpTelecomando = su;
        bl.DownZoneGlo = giu;
        // The keypad's block carries its node first.
        bl.DownTastiera = [](const QString&, qint16, qint16 nodo) {
            return RisultatoScarico{true, {}, QByteArray(1, char(nodo)) + "tastiera"};
        };
        bl.DownTelecomando = giu;
    }
    QString nomi()
    {
        return QStringLiteral("%1|%2|%3|%4").arg(PaskDbNodoGetDesc(kCodice, 0, 0).trimmed(), PaskDbInputGetDesc(kCodice, 1, 3, 1).trimmed(),
                                                  PaskDbInputGetDesc(kCodice, 1, 3, 2).trimmed(), PaskDbNodoGetDesc(kCodice, 1, 120).trimmed());
    }
    QString utenti()
    {
        platform::db::Database db(Percorso_Impianto(kCodice), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT group_concat(UsrCode || ':' || trim(UsrNoun) || ':' || UsrOn, ',') FROM "
                         "(SELECT * FROM Chiavi WHERE UsrCode >= 4 ORDER BY UsrCode)").toString();
    }
    QList<int> richieste(int codice) const
    {
        QList<int> out;
        for (const QByteArray& r : sim->requests)
            if (!r.isEmpty() && quint8(r.at(0)) == codice) out << (r.size() > 1 ? quint8(r.at(1)) : -1);
        return out;
    }
    static QByteArray b(int v) { return QByteArray(1, char(quint8(v))); }

    testsupport::PannelloPask panel;
    QMap<int, QList<QByteArray>> ricevuti;
    QStringList impiantiBlocchi;  // the installation of each block the test's codec stored or built
};

TEST_F(TotalePask, DownloadThenReadBackBringsTheProgrammingBack)
{
    prepara();
    codecDiProva();
    const QString primaNomi = nomi(), primaUtenti = utenti();
    ASSERT_EQ(primaNomi, "Centrale|Porta1|Porta2|Ingresso");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuScarica_Click();
    EXPECT_EQ(card->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    EXPECT_FALSE(anagrafe("DownTotale").isNull());
    EXPECT_FALSE(anagrafe("DownSettori").isNull()) << "the areas' block is stamped once the panel took it";
    EXPECT_FALSE(anagrafe("UpTotale").isNull()) << "the read-back ran";

    // What went down, in the panel's order: areas, central unit with its six names, the input device with its
    // two names, the keypad with its name, the communicator in 32 pieces, codes and the two users.
    EXPECT_EQ(richieste(97), (QList<int>{0, 3})) << "the central unit's and the input device's node blocks";
    EXPECT_EQ(richieste(82), (QList<int>{0})) << "the same block again as the central unit's outputs";
    EXPECT_EQ(richieste(90).size(), 1);
    EXPECT_EQ(panel.blocchi.value(b(150) + b(3) + b(1)), b(3) + b(1) + "Porta2    ");
    EXPECT_EQ(panel.blocchi.value(b(150) + b(120) + b(0)), b(120) + b(0) + "Ingresso  ");
    EXPECT_EQ(panel.modem.size(), 32);
    EXPECT_EQ(panel.utenti.size(), 2);
    EXPECT_FALSE(richieste(145).isEmpty()) << "the week programme goes down in its pieces";
    // ... and what the read-back asked for: every device the database lists, by its node.
    EXPECT_EQ(richieste(49), (QList<int>{0, 0, 3, 120})) << "the call's entry, then the read-back's";
    EXPECT_EQ(richieste(59), (QList<int>{120})) << "the keypad is asked with its node alone, as second parameter";
    EXPECT_EQ(richieste(144), (QList<int>{1, 2, 3}));
    EXPECT_EQ(ricevuti.value(3).value(0), b(3) + "blocco" + b(3));
    EXPECT_EQ(nomi(), primaNomi);
    EXPECT_EQ(utenti(), primaUtenti);
    EXPECT_EQ(utenti(), "4:ANNA:1,6:BRUNO:0");
    EXPECT_FALSE(LogErrori().contains("Proc_ScaricaTotPask")) << LogErrori().toStdString();
}

TEST_F(TotalePask, UploadStoresWhatThePanelHoldsAndDropsEmptySlots)
{
    prepara();
    codecDiProva();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuScarica_Click();
    ASSERT_EQ(card->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    // The panel renames its devices, loses the keypad and a user; the database had other names meanwhile.
    panel.blocchi[b(150) + b(3) + b(0)] = b(3) + b(0) + "Finestra  ";
    panel.blocchi[b(150) + b(0) + b(0)] = b(0) + b(0) + "Villa     ";
    panel.nodi.remove(120);
    panel.utenti.removeLast();
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("UPDATE Settori SET Nomina = 'x'");
        platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
        anagraf.execute("UPDATE Impianti SET TelefonoImp1 = '0555' WHERE CodiceImp = ?", {kCodice.toLongLong()});
    }
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuCarica_Click();
    EXPECT_EQ(card->PMessaggi->text(), "Upload completed: Whole panel") << LogErrori().toStdString();
    EXPECT_EQ(card->TxtTel1->text(), "0555") << "the card shows its registry row again after the whole upload";
    EXPECT_EQ(nomi(), "Villa|Finestra|Porta2|");
    EXPECT_EQ(PaskDbNodoGet(kCodice, 1, 120)->Seriale, -1) << "the empty slot was removed";
    EXPECT_EQ(utenti(), "4:ANNA:1");
    EXPECT_EQ(valore("SELECT group_concat(trim(Nomina)) FROM (SELECT Nomina FROM Settori ORDER BY Num_Settore LIMIT 2)").toString(),
              "Casa,Box");
}

TEST_F(TotalePask, ShortWeekBlockFailsTheUploadAndNamesTheStep)
{
    prepara();
    codecDiProva();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuScarica_Click();
    ASSERT_EQ(card->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Impianti SET UpTotale = NULL");
    }
    panel.settimana = {b(0x80) + QByteArray(40, 'a'), b(0) + QByteArray(59, 'b')};  // 99 characters
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuCarica_Click();
    EXPECT_EQ(card->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(629).trimmed() + " 2");
    EXPECT_TRUE(anagrafe("UpTotale").isNull());
}

// Devices that cannot be listed are no devices none: the whole download fails at the first class, before
// anything is sent, and the whole upload fails there too.
TEST_F(TotalePask, ADeviceListThatCannotBeReadFailsTheWholeTransfer)
{
    prepara();
    codecDiProva();
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("ALTER TABLE Nodo_IO RENAME COLUMN DevClass TO DevClassX");
    }
    const int prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuScarica_Click();
    EXPECT_EQ(card->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + Leggi_Dizionario(982)) << LogErrori().toStdString();
    EXPECT_EQ(sim->requests.size(), prima) << "nothing reached the panel";
    EXPECT_TRUE(anagrafe("DownTotale").isNull());
    EXPECT_TRUE(LogErrori().contains("PaskDbConfGetDeviceList"));

    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuCarica_Click();
    EXPECT_TRUE(card->PMessaggi->text().startsWith(Leggi_Dizionario(218).trimmed() + " ")) << card->PMessaggi->text().toStdString();
    EXPECT_TRUE(anagrafe("UpTotale").isNull());
    EXPECT_TRUE(richieste(49).size() <= 2) << "no device of the list was asked for";
}

// Every block is built before the first is sent: the twin with this build's node-block codec (the central
// unit's block cannot be built) and a communicator block never uploaded both leave the panel untouched.
TEST_F(TotalePask, ABlockThatCannotBeBuiltStopsTheDownloadBeforeAnythingIsSent)
{
    prepara();
    const int prima = sim->requests.size();
    const QString fallito = Leggi_Dizionario(219).trimmed() + " ";
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuScarica_Click();
    EXPECT_TRUE(card->PMessaggi->text().startsWith(fallito + Leggi_Dizionario(186) + " - ")) << card->PMessaggi->text().toStdString();
    EXPECT_TRUE(LogErrori().contains("PaskDownZoneGlo"));

    codecDiProva();
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("UPDATE Modem SET Blocco_Modem = NULL");
    }
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuScarica_Click();
    EXPECT_EQ(card->PMessaggi->text(), fallito + Leggi_Dizionario(350).trimmed() + " - " + Leggi_Dizionario(819).trimmed());

    EXPECT_EQ(sim->requests.size(), prima) << "nothing reached the panel";
    EXPECT_TRUE(anagrafe("DownTotale").isNull());
    EXPECT_TRUE(anagrafe("DownSettori").isNull()) << "nothing was sent";
    EXPECT_TRUE(anagrafe("UpTotale").isNull()) << "no read-back";
}

// The upload's twin with this build's block codec: the node, keypad and remote-control blocks are refused;
// every other block is stored and stamped, and the upload fails naming the refused ones, stamps nothing whole
// and logs no upload.
TEST_F(TotalePask, UploadStoresWhatItCanReadAndNamesTheBlocksItCannot)
{
    prepara();
    panel.blocchi[b(53)] = QByteArray::fromHex("0302" "00" "00" "00000000" "00000000");
    panel.blocchi[b(54)] = "Ingresso  Notte     " + QByteArray(20, ' ');
    panel.blocchi[b(150) + b(0) + b(0)] = b(0) + b(0) + "Villa     ";
    panel.blocchi[b(150) + b(3) + b(0)] = b(3) + b(0) + "Finestra  ";
    panel.utenti = {b(4) + "CARLA     " + b(1) + b(1)};
    panel.modem = {QByteArray(1246, '\0')};
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuCarica_Click();

    const QStringList nonLetti{Leggi_Dizionario(186), Leggi_Dizionario(187).trimmed(),
                               Leggi_Dizionario(82) + " " + Leggi_Dizionario(982) + " 3", Leggi_Dizionario(554).trimmed() + " 1"};
    EXPECT_EQ(card->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + nonLetti.join(", ")) << LogErrori().toStdString();
    EXPECT_TRUE(StatoSequenza().booErroreCarico);
    EXPECT_TRUE(anagrafe("UpTotale").isNull());
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("240/32"), 0);
    // ... after storing what it could read: areas, names, the keypad's and the input device's nodes, users.
    EXPECT_FALSE(anagrafe("UpSettori").isNull());
    EXPECT_EQ(valore("SELECT group_concat(trim(Nomina)) FROM (SELECT Nomina FROM Settori ORDER BY Num_Settore LIMIT 2)").toString(),
              "Ingresso,Notte");
    EXPECT_EQ(nomi(), "Villa|Finestra|Nome|Nome");
    EXPECT_EQ(utenti(), "4:CARLA:1");
    EXPECT_EQ(richieste(144), (QList<int>{1, 2, 3})) << "the steps after the refused blocks ran";
    EXPECT_TRUE(LogErrori().contains("PaskUpZoneGlo"));
}

TEST_F(TotalePask, CaptureScansTheNodeRangesUpToThePanelsCounts)
{
    impianto(false);
    stati = QByteArray(21, '\0');
    codecDiProva();
    // Two input devices (nodes 2 and 5) and one keypad (node 121); check word 0x0102.
    config = QByteArray::fromHex("0101" "00" "01" "0000" "0102");
    panel.nodi[2] = QByteArray::fromHex("022101000100");
    panel.nodi[5] = QByteArray::fromHex("052201000300");
    panel.nodi[121] = QByteArray::fromHex("794101000000");
    panel.nodi[9] = QByteArray::fromHex("092101000100");  // beyond the count: never asked
    panel.utenti = {b(4) + "ANNA      " + b(1) + b(1)};
    panel.modem = {QByteArray(1246, '\0')};
    panel.settimana = {b(0) + QByteArray(100, 'w')};
    QStringList didascalie;
    altro = [&](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 49 && quint8(req.at(1)) == 2) didascalie << Sessione().strDescrTrasf;
        if (quint8(req.at(0)) == 37) didascalie << Sessione().strDescrTrasf;
        if (quint8(req.at(0)) == 34) return b(34) + b(0) + QByteArray(1246, '\0');
        return panel(req);
    };
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->CmdChiama->click();
    EXPECT_EQ(card->CmdChiama->text(), Leggi_Dizionario(9)) << LogErrori().toStdString();
    EXPECT_EQ(Dialoghi_Mostrati().size(), 1) << "the capture is offered once, and the upload asks nothing" << card->PMessaggi->text().toStdString() << LogErrori().toStdString();
    EXPECT_EQ(richieste(49), (QList<int>{0, 0, 1, 2, 3, 4, 5, 120, 121}));
    EXPECT_TRUE(richieste(51).size() == 1) << "no output device is asked for";
    EXPECT_EQ(richieste(62).size(), 0);
    EXPECT_EQ(PaskDbConfGetDeviceList(kCodice, 1, 0, 0), (QList<qint16>{2, 5, 121}));
    EXPECT_EQ(PaskDbConfGet(kCodice, 0)->CRC, 0x0102);
    EXPECT_EQ(PaskDbConfGet(kCodice, 1)->CRC, 0x0102);
    EXPECT_FALSE(StatoSequenza().booErroreCarico);
    EXPECT_FALSE(StatoCatturaPask().booCatturaConfig);
    EXPECT_FALSE(card->chkCallback->isHidden());
    EXPECT_FALSE(anagrafe("UpTotale").isNull());
    EXPECT_EQ(didascalie, (QStringList{Leggi_Dizionario(982) + " 2 *", Leggi_Dizionario(548).trimmed() + " 1"}))
        << "the mark ends the captions of the devices, not those of the users";
    EXPECT_TRUE(StatoCatturaPask().strMarcaCattura.isEmpty());
}

// A slow call whose start-up captures the panel's configuration: the capture's upload gives the card back when
// it ends, but the card's menus stay off while the call still waits for the armed areas. After the call every
// programming entry is offered as before it, and again once the session is ended from the connection picture
// (the card's activation runs again on the living card).
TEST_F(TotalePask, ACapturingCallKeepsTheCardsMenusOffUntilItEnds)
{
    impianto(false);
    stati = QByteArray(21, '\0');
    codecDiProva();
    config = QByteArray::fromHex("0100" "00" "00" "0000" "0102");  // one input device, check word 0x0102
    panel.nodi[2] = QByteArray::fromHex("022101000100");
    panel.utenti = {b(4) + "ANNA      " + b(1) + b(1)};
    panel.modem = {QByteArray(1246, '\0')};
    panel.settimana = {b(0) + QByteArray(100, 'w')};
    const std::vector<std::string> prima = voci();
    QStringList offerti;  // the card's menus that could be opened while the call read the armed areas
    altro = [&](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == kUpStatoSettori)
            for (const char* nome : {"MnuArchivi", "MnuDatiI", "MnuProgrammazione", "MnuStampa", "MnuTrasferimento"}) {
                const auto* m = card->findChild<QMenu*>(QLatin1String(nome));
                if (m->isEnabled() || m->menuAction()->isEnabled()) offerti << QLatin1String(nome);
            }
        if (quint8(req.at(0)) == 34) return b(34) + b(0) + QByteArray(1246, '\0');
        return panel(req);
    };
    sim->pollIntervalMs = 6000;  // every step answered six seconds late
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->CmdChiama->click();
    ASSERT_EQ(card->CmdChiama->text(), Leggi_Dizionario(9)) << LogErrori().toStdString();
    ASSERT_EQ(PaskDbConfGet(kCodice, 0)->CRC, 0x0102) << "the configuration was captured";
    ASSERT_EQ(richieste(kUpStatoSettori).size(), 1);
    EXPECT_EQ(offerti, QStringList());
    Elabora();
    EXPECT_EQ(voci(), prima);

    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // end the session: Yes
    QTest::mouseDClick(card->PctConn, Qt::LeftButton);
    ASSERT_FALSE(Sessione().booInLinea);
    EXPECT_EQ(voci(), prima);
}

// The capture's twin with this build's block codec: the input device's block cannot be read, so the capture
// fails naming it and the store keeps its devices and its check word, for the next connection to offer again.
TEST_F(TotalePask, CaptureThatCannotReadTheBlocksKeepsTheStore)
{
    impianto(false);
    stati = QByteArray(21, '\0');
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, InpNum, "
                   "OutNum, ContAcc, StatoIO, StatoIO1, StatoIO2) VALUES (1, 7, 7, 2, 1, '1.0', '', 'Vecchio', 1, 0, 0, 0, 0, 0)");
    }
    config = QByteArray::fromHex("0100" "00" "00" "0000" "0102");  // one input device, check word 0x0102
    panel.nodi[2] = QByteArray::fromHex("022101000100");
    panel.utenti = {b(4) + "ANNA      " + b(1) + b(1)};
    panel.modem = {QByteArray(1246, '\0')};
    panel.settimana = {b(0) + QByteArray(100, 'w')};
    altro = [this](const QByteArray& req) { return panel(req); };
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->CmdChiama->click();
    EXPECT_EQ(Dialoghi_Mostrati().size(), 1);
    EXPECT_TRUE(StatoSequenza().booErroreCarico);
    EXPECT_EQ(PaskDbConfGetDeviceList(kCodice, 1, 0, 0), (QList<qint16>{7})) << "the stored device stays, the scanned one goes";
    EXPECT_EQ(PaskDbNodoGetDesc(kCodice, 1, 7).trimmed(), "Vecchio");
    EXPECT_EQ(valore("SELECT group_concat(CRC) FROM (SELECT CRC FROM Configurazione ORDER BY IdRiga)").toString(), "0,0");
    EXPECT_TRUE(anagrafe("UpTotale").isNull());
    EXPECT_TRUE(LogErrori().contains("PaskUpZoneGlo")) << LogErrori().toStdString();
    EXPECT_EQ(card->CmdChiama->text(), Leggi_Dizionario(9)) << "the call is made, the areas read after the capture";
    EXPECT_EQ(card->PMessaggi->text(),
              Leggi_Dizionario(218).trimmed() + " " +
                  (QStringList{Leggi_Dizionario(186) + " *", Leggi_Dizionario(187).trimmed() + " *",
                               Leggi_Dizionario(82) + " " + Leggi_Dizionario(982) + " 2 *"})
                      .join(", "))
        << "the call ends naming the blocks the capture could not read";
    EXPECT_FALSE(QFile::exists(Percorso_Dati(kCodice + ".ricostruzione")));
}

// A declined capture leaves the store alone, and the armed areas are still read: the download gate follows
// this link's poll, and a poll that cannot be read leaves the panel armed, whatever an earlier link said.
TEST_F(TotalePask, DeclinedCaptureLeavesTheStoreAloneAndTheAreasAreStillRead)
{
    impianto(false);
    config = QByteArray::fromHex("0100000000" "00A13C");  // one input device, check word 41276
    struct Caso { QByteArray stati; bool inserito; };
    for (const Caso& c : {Caso{QByteArray::fromHex("01000000") + QByteArray(17, '\0'), true},
                          Caso{QByteArray(21, '\0'), false}, Caso{QByteArray::fromHex("0000"), true}}) {
        SCOPED_TRACE(c.stati.toHex().toStdString());
        stati = c.stati;
        StatoCodec().booImpInserito = !c.inserito;  // an earlier link's state
        sim->requests.clear();
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
        card->CmdChiama->click();
        EXPECT_EQ(card->CmdChiama->text(), Leggi_Dizionario(9)) << "the call still counts as made";
        EXPECT_EQ(codici(), (QList<int>{kPassword, kUpNodoIO, kUpConfig, kUpStatoSettori}));
        EXPECT_EQ(StatoCodec().booImpInserito, c.inserito);
        EXPECT_TRUE(StatoSequenza().booErroreCarico);
        EXPECT_EQ(valore("SELECT CRC FROM Configurazione ORDER BY IdRiga LIMIT 1").toInt(), 0);
        EXPECT_EQ(valore("SELECT ClsIngressi FROM Configurazione ORDER BY IdRiga LIMIT 1").toInt(), 0);
        card->CmdChiama->click();  // ends the session
        ASSERT_TRUE(Sessione().strCodiceImpConn.isEmpty());
    }
}

// The central-unit window's page transfers, on the session the fixture's call opened.
TEST_F(TotalePask, CentralUnitPageGoesDownAndComesBackWithItsNames)
{
    prepara();
    codecDiProva();
    intPagina() = 1;
    Cambia_Form(card, QStringLiteral("FrmUnitaCPask"));
    Elabora();
    auto* f = qobject_cast<FrmUnitaCPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("UPDATE Zone SET InpDesc = 'Cucina' WHERE Seriale = 0 AND InpIndex = 2");
    }
    const int prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Zones") << LogErrori().toStdString();
    QList<QByteArray> inviate = sim->requests.mid(prima);
    ASSERT_GE(inviate.size(), 6);
    EXPECT_EQ(inviate[0], b(97) + b(0) + "blocco" + b(0));
    EXPECT_EQ(inviate[1], b(151) + b(0) + b(4) + "          ");
    EXPECT_EQ(inviate[2], b(151) + b(0) + b(5) + "Cucina    ");
    EXPECT_EQ(inviate[3], b(96) + b(0)) << "the read-back";
    EXPECT_EQ(inviate[5], b(150) + b(0) + b(5));
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).filter("/186"), (QStringList{"241/186", "240/186"}));
    EXPECT_EQ(ricevuti.value(0).value(0), b(0) + "blocco" + b(0));
    // The panel renames the input; the upload of the page brings the name into the grid.
    panel.blocchi[b(150) + b(0) + b(5)] = b(0) + b(5) + "Salotto   ";
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->GridIng->item(1, 3)->text().trimmed(), "Salotto");
    EXPECT_TRUE(f->ProgressBar1->isHidden());
}

// An upload of the inputs page reads the inputs alone: an output edited and not yet saved (its save failed)
// stays in its image, and the exit's question saves it, not what was stored before.
TEST_F(TotalePask, AnInputsUploadKeepsTheOutputsEditsForTheirSave)
{
    prepara();
    codecDiProva();
    intPagina() = 2;
    Cambia_Form(card, QStringLiteral("FrmUnitaCPask"));
    Elabora();
    auto* f = qobject_cast<FrmUnitaCPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    f->GridOut->setCurrentCell(0, 0);
    emit f->GridOut->cellClicked(0, 0);
    f->TxtOutDesc->selectAll();
    QTest::keyClicks(f->TxtOutDesc, "Sirena");
    // The page change asks; its save fails, so the edit stays pending.
    platform::db::Database(Percorso_Impianto(kCodice)).execute("ALTER TABLE Uscite RENAME TO UsciteVia");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->SSTab1->setCurrentIndex(0);
    platform::db::Database(Percorso_Impianto(kCodice)).execute("ALTER TABLE UsciteVia RENAME TO Uscite");
    ASSERT_NE(valore("SELECT trim(OutDesc) FROM Uscite WHERE Seriale = 0 AND Nodo = 0 AND OutIndex = 1").toString(), "Sirena");

    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).filter("240/186").size(), 1) << f->PMessaggi->text().toStdString();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // save, at the exit
    f->CmdEsci->click();
    Elabora();
    EXPECT_EQ(Risposte_InAttesa(), 0);
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
    EXPECT_EQ(valore("SELECT trim(OutDesc) FROM Uscite WHERE Seriale = 0 AND Nodo = 0 AND OutIndex = 1").toString(), "Sirena");
}

TEST_F(TotalePask, CentralUnitDownloadStopsAtTheBlockItCannotBuild)
{
    prepara();
    intPagina() = 2;
    Cambia_Form(card, QStringLiteral("FrmUnitaCPask"));
    Elabora();
    auto* f = qobject_cast<FrmUnitaCPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    const int prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + Leggi_Dizionario(187).trimmed());
    EXPECT_EQ(sim->requests.size(), prima) << "nothing is sent";
    EXPECT_TRUE(RigheOperaz({"Parametro", "Operazione"}).filter("/187").isEmpty());
    EXPECT_TRUE(f->isEnabled());
}

// The twin of the page upload with this build's codec, which cannot read the node block: nothing is stored and
// the upload says it failed, naming the page.
TEST_F(TotalePask, CentralUnitUploadFailsAtTheBlockItCannotRead)
{
    prepara();
    intPagina() = 1;
    Cambia_Form(card, QStringLiteral("FrmUnitaCPask"));
    Elabora();
    auto* f = qobject_cast<FrmUnitaCPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + f->SSTab1->tabText(0).trimmed());
    EXPECT_TRUE(RigheOperaz({"Parametro", "Operazione"}).filter("240/186").isEmpty()) << "no upload logged";
    EXPECT_TRUE(f->isEnabled());
}

// A name the panel sends that cannot be stored fails the page upload, named by the name's caption; nothing is
// logged as uploaded.
TEST_F(TotalePask, CentralUnitUploadFailsAtANameItCannotStore)
{
    prepara();
    codecDiProva();
    panel.blocchi[b(150) + b(0) + b(5)] = b(0);  // too short for a name
    intPagina() = 1;
    Cambia_Form(card, QStringLiteral("FrmUnitaCPask"));
    Elabora();
    auto* f = qobject_cast<FrmUnitaCPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(35).trimmed() + " 5");
    EXPECT_TRUE(RigheOperaz({"Parametro", "Operazione"}).filter("240/").isEmpty());
    EXPECT_TRUE(LogErrori().contains("PaskUpDevName"));
}

// The security page's upload reads the central unit's node block: stored with a codec that reads it, a failure
// with this build's, which cannot (no upload stamp shown, none logged).
TEST_F(TotalePask, SecurityUploadSucceedsOnlyWhenTheNodeBlockIsStored)
{
    prepara();
    for (const bool leggibile : {true, false}) {
        SCOPED_TRACE(leggibile);
        if (leggibile) codecDiProva();
        else Blocchi_Pask().reset();
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmUnitaCPask"));
        Elabora();
        QAction* voce = Voce(Finestra_Attiva(), QStringLiteral("MnuProg_5"));
        ASSERT_TRUE(voce);
        voce->trigger();
        Elabora();
        auto* f = qobject_cast<FrmSicurezzaPask*>(Finestra_Attiva());
        ASSERT_TRUE(f);
        f->ChkMonitorEnable->click();  // an edit the upload's reload replaces
        ASSERT_TRUE(f->booSafeChanged);
        const int registrati = RigheOperaz({"Parametro", "Operazione"}).filter(QRegularExpression("^240/")).size();
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
        f->MnuCarica->trigger();
        const int dopo = RigheOperaz({"Parametro", "Operazione"}).filter(QRegularExpression("^240/")).size();
        if (leggibile) {
            EXPECT_FALSE(f->PMessaggi->text().startsWith(Leggi_Dizionario(218).trimmed())) << f->PMessaggi->text().toStdString();
        } else {
            EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(1024));
            EXPECT_EQ(dopo, registrati) << "no upload logged";
            EXPECT_TRUE(LogErrori().contains("PaskUpZoneGlo"));
        }
        // The window shows the stored record again: leaving asks nothing.
        Dialoghi_Mostrati().clear();
        QTest::mouseClick(f->Image1, Qt::LeftButton);
        Elabora();
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
    }
}

// The keypad page of the keypads and remote-controls window: each keypad's block and name go down, then come
// back as the read-back; the twin below runs this build's codec, which knows no keypad block.
class BoardTotalePask : public TotalePask {
protected:
    // The keypad page, as the line menu opens it.
    FinestraProgrammazione* apri()
    {
        intPagina() = 2;
        Imposta_LineaBus(QStringLiteral("1"));
        Cambia_Form(card, QStringLiteral("FrmBoardPask"));
        Elabora();
        return qobject_cast<FinestraProgrammazione*>(Finestra_Attiva());
    }
};

TEST_F(BoardTotalePask, KeypadPageGoesDownAndComesBackThroughTheBlockCodec)
{
    prepara();
    codecDiProva();
    auto* f = apri();
    ASSERT_TRUE(f);
    const int prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Keypads") << LogErrori().toStdString();
    const QList<QByteArray> inviate = sim->requests.mid(prima);
    ASSERT_EQ(inviate.size(), 4);
    EXPECT_EQ(inviate[0], b(90) + b(120) + "tastiera");
    EXPECT_EQ(inviate[1], b(151) + b(120) + b(0) + "Ingresso  ");
    EXPECT_EQ(inviate[2], b(59) + b(120)) << "the read-back asks with the node alone";
    EXPECT_EQ(inviate[3], b(150) + b(120) + b(0));
    EXPECT_EQ(ricevuti.value(120).value(0), b(120) + "tastiera");
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).filter("/554"), (QStringList{"241/554", "240/554"}));
    // The remote-control page has nothing to move.
    f->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(223));
}

TEST_F(BoardTotalePask, KeypadPageTransfersFailCleanlyWithoutTheBlockLayout)
{
    prepara();
    auto* f = apri();
    ASSERT_TRUE(f);
    const QString passo = Leggi_Dizionario(554).trimmed() + " 01";
    int prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + passo);
    EXPECT_EQ(sim->requests.size(), prima) << "nothing is sent";
    prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + passo);
    EXPECT_EQ(sim->requests.mid(prima), (QList<QByteArray>{b(59) + b(120)}));
    EXPECT_TRUE(RigheOperaz({"Parametro", "Operazione"}).filter("/554").isEmpty());
    EXPECT_TRUE(anagrafe("UpTastiere1").isNull());
    EXPECT_EQ(valore("SELECT count(*) FROM Tastiere").toInt(), 0);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(LogErrori().contains("PaskDownTastiera") && LogErrori().contains("PaskUpTastiera"));
}

// A keypad page whose devices cannot be listed says its load failed and moves nothing: no download, and an
// upload that fails naming the page.
TEST_F(BoardTotalePask, KeypadPageWhoseDevicesCannotBeListedMovesNothing)
{
    prepara();
    codecDiProva();
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("ALTER TABLE Nodo_IO RENAME COLUMN DevClass TO DevClassX");
    }
    auto* f = apri();
    ASSERT_TRUE(f);
    const int prima = sim->requests.size();
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(433).trimmed());
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(554).trimmed());
    EXPECT_EQ(sim->requests.size(), prima) << "nothing is sent or asked for";
    EXPECT_TRUE(RigheOperaz({"Parametro", "Operazione"}).filter("/554").isEmpty());
    EXPECT_TRUE(f->isEnabled());
}

// The security settings' transfers are logged under the window's caption, the download then its read-back.
TEST_F(TotalePask, SecuritySettingsTransfersAreLogged)
{
    prepara();
    codecDiProva();
    Cambia_Form(card, QStringLiteral("FrmSicurezzaPask"));
    Elabora();
    auto* f = qobject_cast<FinestraProgrammazione*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica->trigger();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Security") << LogErrori().toStdString();
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).filter("/1024"), (QStringList{"241/1024", "240/1024"}));
}

// The live-status window: its first activation uploads the areas and the inputs, its buttons command them.
// The node block goes through the test's codec (`reale`: this build's, which cannot read it).
class StatoPask : public TotalePask {
protected:
    FrmStatoPask* apri(bool reale = false)
    {
        prepara();
        if (!reale) codecDiProva();
        stati = QByteArray::fromHex("00010000") + QByteArray(17, '\0');  // area 2 armed
        panel.blocchi[b(112) + b(0)] = b(0) + b(3) + b(0) + b(0) + b(0);  // input 1: alarm and memory
        panel.blocchi[b(112) + b(3)] = b(3) + b(0) + b(0) + b(2) + b(0);  // input 2 of node 3: memory
        Cambia_Form(card, QStringLiteral("FrmStatoPask"));
        Elabora();
        return qobject_cast<FrmStatoPask*>(Finestra_Attiva());
    }
    void caricoFallito(const std::function<void()>& rompi, const QString& passo);
    // The free-text entries of the operations log.
    QStringList liberi()
    {
        QStringList out;
        for (const QString& r : RigheOperaz({"Operazione", "Descrizione"}))
            if (r.startsWith(QLatin1Char('/'))) out << r.mid(1);
        return out;
    }
};

TEST_F(StatoPask, FirstActivationUploadsAreasAndInputsAndStampsTheStatus)
{
    FrmStatoPask* f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(richieste(117).size(), 2) << "the call's reading and the window's";
    EXPECT_EQ(richieste(112), (QList<int>{0, 3}));
    EXPECT_TRUE(StatoCodec().booImpInserito);
    EXPECT_TRUE(f->ChkAreaSel[1]->isChecked());
    EXPECT_FALSE(f->ChkAreaSel[0]->isChecked());
    EXPECT_EQ(f->LblAreaSel[1]->text().trimmed(), "Box");
    EXPECT_TRUE(f->ChkAreaSel[2]->isEnabled() == false) << "two areas in use";
    EXPECT_FALSE(anagrafe("UpStatoImp").isNull());
    EXPECT_FALSE(f->LblUCD->text().isEmpty());
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("240/580"), 1);
    EXPECT_EQ(valore("SELECT group_concat(AlarmIsOn || AlarmWasOn) FROM (SELECT * FROM Zone ORDER BY Seriale, Nodo, InpIndex)").toString(),
              "11,00,00,01");
    // The memory page shows the alarm memory; a second activation uploads nothing.
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f->Grid1->item(0, 3)->text(), "X");
    EXPECT_EQ(f->Grid1->item(3, 3)->text(), "X");
    const int prima = sim->requests.size();
    f->Form_Activate();
    EXPECT_EQ(sim->requests.size(), prima);
}

// Level 6 watches the panel: its loading takes the installation, programming, print and transfer menus and the
// exit, and the activation gives the transfer menu back for this installation's session, whose status it reloads.
TEST_F(StatoPask, LevelSixReloadsTheStatusInItsInstallationsSession)
{
    prepara();
    codecDiProva();
    objParamOper().intLivello = 6;  // the operator who watches, in the session the card's call opened
    Cambia_Form(card, QStringLiteral("FrmStatoPask"));
    Elabora();
    auto* f = qobject_cast<FrmStatoPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->MnuTrasferimento->isEnabled());
    EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
    EXPECT_FALSE(f->CmdEsci->isEnabled());
    EXPECT_FALSE(f->findChild<QMenu*>(QStringLiteral("MnuProgrammazione"))->isEnabled());
    const int prima = richieste(117).size();
    f->MnuCaricaD->trigger();
    Elabora();
    EXPECT_EQ(richieste(117).size(), prima + 1) << "the areas read again";
}

TEST_F(StatoPask, TheExclusionMarkColumnShowsItsWholeHeading)
{
    FrmStatoPask* f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Grid2->horizontalHeaderItem(5)->text(), Leggi_Dizionario(648).trimmed());
    EXPECT_GE(f->Grid2->columnWidth(5), f->Grid2->horizontalHeader()->sectionSizeHint(5));
}

// The twin with this build's node-block codec: the inputs' states are still read, but the upload fails,
// naming the block, and stamps and logs nothing.
TEST_F(StatoPask, AnInputBlockThatCannotBeReadFailsTheStatusUpload)
{
    FrmStatoPask* f = apri(true);
    ASSERT_TRUE(f);
    EXPECT_EQ(richieste(112), (QList<int>{0, 3})) << "every node is still asked for its states";
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(560) + " 0");
    EXPECT_TRUE(anagrafe("UpStatoImp").isNull());
    EXPECT_TRUE(RigheOperaz({"Parametro", "Operazione"}).filter("240/580").isEmpty());
    EXPECT_EQ(valore("SELECT group_concat(AlarmIsOn || AlarmWasOn) FROM (SELECT * FROM Zone ORDER BY Seriale, Nodo, InpIndex)").toString(),
              "11,00,00,01");
}

// A device list that cannot be read, or a device's reply that names another device, fails the upload: what
// was read is shown, nothing is stamped or logged.
void StatoPask::caricoFallito(const std::function<void()>& rompi, const QString& passo)
{
    FrmStatoPask* f = apri();
    ASSERT_TRUE(f);
    const QVariant timbro = anagrafe("UpStatoImp");
    const int voci = int(RigheOperaz({"Parametro", "Operazione"}).count("240/580"));
    rompi();
    f->SSTab1->setCurrentIndex(1);  // the inputs' page uploads the inputs
    f->MnuCaricaD->trigger();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(560) + passo);
    EXPECT_EQ(anagrafe("UpStatoImp"), timbro);
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("240/580"), voci);
}
TEST_F(StatoPask, AnUnreadableDeviceListFailsTheStatusUpload)
{
    caricoFallito([] {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("ALTER TABLE Nodo_IO RENAME COLUMN DevClass TO DevClassX");
    }, QString());
}
TEST_F(StatoPask, AReplyNamingAnotherDeviceFailsTheStatusUpload)
{
    caricoFallito([this] { panel.blocchi[b(112) + b(3)] = b(0) + b(0) + b(0) + b(0) + b(0); }, " 3");
}

// A reply of the area states too short to read fails the upload and keeps the armed state it had.
TEST_F(StatoPask, AShortAreaReplyFailsAndKeepsTheArmedState)
{
    FrmStatoPask* f = apri();
    ASSERT_TRUE(f);
    ASSERT_TRUE(StatoCodec().booImpInserito);
    const QVariant timbro = anagrafe("UpStatoImp");
    stati = QByteArray::fromHex("0000");
    f->MnuCaricaD->trigger();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(673));
    EXPECT_TRUE(StatoCodec().booImpInserito) << "the download gate stays closed";
    EXPECT_TRUE(f->ChkAreaSel[1]->isChecked());
    EXPECT_EQ(anagrafe("UpStatoImp"), timbro);
}

// While the first activation's uploads wait for the panel, the status names what is read, and the bar is
// full only once the last reply is in, however many input devices there are.
TEST_F(StatoPask, TheStatusUploadNamesWhatItReadsAndIsFullOnlyAfterTheLastReply)
{
    prepara();
    codecDiProva();
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        for (int n : {4, 5, 6}) {
            db.execute("INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, InpNum, "
                       "OutNum, ContAcc, StatoIO, StatoIO1, StatoIO2) VALUES (1, ?, ?, 2, 1, '1.0', '', 'Sensore', 1, 0, 0, 0, 0, 0)",
                       {n, n});
            db.execute("INSERT INTO Zone (Seriale, Nodo, DevSlot, DevClass, DevType, InpIndex, InpType, InpCode, InpDesc, "
                       "Settori, InpProg, AuxType, AuxParam, Gong, Pulse, NOC, WorkSwitch, Working, InpIsOn, AlarmIsOn, "
                       "AlarmWasOn, TamperIsOn, TamperWasOn, Codici, Note) VALUES (1, ?, ?, 2, 1, 1, 1, 'IR', 'Finestra', "
                       "'010000000', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 255, '')",
                       {n, n});
        }
    }
    for (int n : {0, 3, 4, 5, 6}) panel.blocchi[b(112) + b(n)] = b(n) + QByteArray(4, '\0');
    struct Attesa { int codice, nodo; QString stato; int valore, massimo; };
    QList<Attesa> attese;
    altro = [this, &attese](const QByteArray& req) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<FrmStatoPask*>(w); s && s->isVisible())
                attese.push_back({quint8(req.at(0)), req.size() > 1 ? quint8(req.at(1)) : -1, s->PMessaggi->text(),
                                  s->ProgressBar1->value(), s->ProgressBar1->maximum()});
        return panel(req);
    };
    Cambia_Form(card, QStringLiteral("FrmStatoPask"));
    Elabora();
    auto* f = qobject_cast<FrmStatoPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    ASSERT_EQ(f->PMessaggi->text(), Leggi_Dizionario(144)) << LogErrori().toStdString();
    QStringList stati;
    for (const Attesa& a : attese) {
        if (a.codice == 117 || a.codice == 112) stati << a.stato;
        EXPECT_LT(a.valore, a.massimo) << "request " << a.codice << " of node " << a.nodo << " waits at a full bar";
    }
    const QString su = Leggi_Dizionario(240), ingressi = Leggi_Dizionario(560) + " ";
    EXPECT_EQ(stati, (QStringList{su + Leggi_Dizionario(673), su + ingressi + "0", su + ingressi + "3", su + ingressi + "4",
                                  su + ingressi + "5", su + ingressi + "6"}));

    // Seven inputs included or excluded, then read back: the bar is not full while a command or the read-back
    // waits.
    platform::db::Database(Percorso_Impianto(kCodice)).execute("UPDATE Zone SET WorkSwitch = 1");
    f->SSTab1->setCurrentIndex(2);
    ASSERT_EQ(f->Grid2->rowCount(), 7);
    for (int r = 0; r < 7; ++r) {
        f->Grid2->setCurrentCell(r, 5);
        emit f->Grid2->cellClicked(r, 5);
    }
    attese.clear();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->Escludi->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(144)) << LogErrori().toStdString();
    ASSERT_EQ(attese.size(), 7 + 2 * 5);
    for (const Attesa& a : attese)
        EXPECT_LT(a.valore, a.massimo) << "request " << a.codice << " of node " << a.nodo << " waits at a full bar";
}

// The box of the whole system and the input name columns are captioned in the language chosen.
TEST_F(StatoPask, CaptionsComeFromTheDictionary)
{
    FrmStatoPask* f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ChkAreaAll->text(), Leggi_Dizionario(14).trimmed());
    for (const QTableWidget* g : {f->Grid1, f->Grid2}) EXPECT_EQ(g->horizontalHeaderItem(2)->text(), Leggi_Dizionario(24).trimmed());
}

// A reply without data is no silence: the status says the panel answered empty, naming the step.
TEST_F(StatoPask, AnEmptyReplyIsToldApartFromNoAnswer)
{
    prepara();
    codecDiProva();
    stati = QByteArray();  // the areas' reply: the code byte alone
    Cambia_Form(card, QStringLiteral("FrmStatoPask"));
    Elabora();
    auto* f = qobject_cast<FrmStatoPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(540) + " " + Leggi_Dizionario(673));
    EXPECT_TRUE(anagrafe("UpStatoImp").isNull());

    stati = QByteArray::fromHex("00010000") + QByteArray(17, '\0');
    panel.blocchi[b(112) + b(0)] = QByteArray();
    panel.blocchi[b(112) + b(3)] = b(3) + QByteArray(4, '\0');
    f->SSTab1->setCurrentIndex(2);
    f->MnuCaricaD->trigger();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(540) + " " + Leggi_Dizionario(560) + " 0");
    EXPECT_EQ(richieste(112), (QList<int>{0, 3})) << "asked once each, the other node still read";
    EXPECT_TRUE(anagrafe("UpStatoImp").isNull());
}

// Areas 5 to 8 are not in the panel's reply: shown unknown, and no command is built on them.
TEST_F(StatoPask, AreasBeyondTheFourthAreUnknownAndNeverCommanded)
{
    prepara();
    codecDiProva();
    ASSERT_TRUE(PaskDbAreaSaveSize(kCodice, 6));
    StatoArchivi(Stato_Selezione()).intMaxSettori = 6;
    LimitiImpianto(Stato_Selezione()).intLimSettori = 8;
    stati = QByteArray::fromHex("00010000") + QByteArray(17, '\0');
    Cambia_Form(card, QStringLiteral("FrmStatoPask"));
    Elabora();
    auto* f = qobject_cast<FrmStatoPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    EXPECT_EQ(valore("SELECT group_concat(Stato) FROM (SELECT Stato FROM Settori ORDER BY IdRiga LIMIT 6)").toString(),
              "0,1,0,0,-1,-1");
    for (int k : {4, 5}) {
        EXPECT_EQ(f->ChkAreaSel[size_t(k)]->checkState(), Qt::PartiallyChecked) << k;
        EXPECT_FALSE(f->ChkAreaSel[size_t(k)]->isEnabled()) << k;
    }
    f->ChkAreaSel[0]->setChecked(true);
    f->CmdSendArea->click();
    EXPECT_EQ(richieste(128), (QList<int>{0x01})) << "area 1 only";
    // Disarming with every known box unticked: areas 5 and 6 are left out of the mask.
    stati = QByteArray::fromHex("01010000") + QByteArray(17, '\0');
    f->MnuCaricaD->trigger();
    EXPECT_EQ(f->PMessaggi->text(), "Upload completed: Status");
    f->ChkAreaSel[0]->setChecked(false);
    f->ChkAreaSel[1]->setChecked(false);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->CmdRecvArea->click();
    EXPECT_EQ(richieste(129), (QList<int>{0x03}));
}

// The transfer menu follows this installation's session, not any link that is up.
TEST_F(StatoPask, TheTransferMenuNeedsThisInstallationsSession)
{
    FrmStatoPask* f = apri();
    ASSERT_TRUE(f);
    QTest::mouseClick(f->PctConn, Qt::LeftButton);
    EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
    Sessione_Scrittura().strCodiceImpConn = QStringLiteral("00000099");  // another installation's link
    QTest::mouseClick(f->PctConn, Qt::LeftButton);
    EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled());
    Sessione_Scrittura().strCodiceImpConn = kCodice;
}

TEST_F(StatoPask, DisarmingAsksAndSendsTheMaskOfTheUntickedArmedAreas)
{
    FrmStatoPask* f = apri();
    ASSERT_TRUE(f);
    f->ChkAreaSel[1]->click();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    f->CmdRecvArea->click();
    EXPECT_TRUE(richieste(129).isEmpty()) << "declined";
    f->ChkAreaSel[1]->setChecked(false);
    stati = QByteArray(21, '\0');
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->CmdRecvArea->click();
    EXPECT_EQ(richieste(129), (QList<int>{0x02}));
    EXPECT_FALSE(f->ChkAreaSel[1]->isChecked()) << "the areas were read again";
    EXPECT_FALSE(StatoCodec().booImpInserito);
    ASSERT_EQ(liberi().size(), 1);
    EXPECT_TRUE(liberi().first().contains(Leggi_Dizionario(720).trimmed())) << liberi().first().toStdString();
    EXPECT_TRUE(liberi().first().endsWith("ON: 2-"));
    // Arming with every box as stored has nothing to send, and reports nothing done.
    const QString prima = f->PMessaggi->text();
    f->CmdSendArea->click();
    EXPECT_TRUE(richieste(128).isEmpty());
    EXPECT_EQ(f->PMessaggi->text(), prima);
    EXPECT_EQ(liberi().size(), 1);
}

// An arming the panel took while another installation is chosen: its entry names the window's installation
// and customer.
TEST_F(StatoPask, AnArmingTakenWhileAnotherIsChosenIsLoggedForTheWindowsInstallation)
{
    FrmStatoPask* f = apri();
    ASSERT_TRUE(f);
    AggiungiCliente(9, QStringLiteral("Bianchi"));
    AggiungiImpianto(43, modello, 9);
    bool scelto = false;
    const auto ascolto = QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, sim.get(),
                                          [&](const testsupport::PanelSimulator::PcFrame& t) {
                                              if (t.control || t.data.isEmpty() || scelto) return;
                                              scelto = Seleziona_Impianto(QStringLiteral("00000043"), modello,
                                                                          QStringLiteral("Bianchi"), QStringLiteral("9"));
                                          });
    const qsizetype prima = RigheOperaz({"CodiceImpianto", "ID_Cliente", "Descrizione"}).size();
    f->ChkAreaSel[0]->setChecked(true);
    f->CmdSendArea->click();
    QObject::disconnect(ascolto);
    ASSERT_TRUE(scelto);
    EXPECT_FALSE(richieste(128).isEmpty());
    const QStringList voci = RigheOperaz({"CodiceImpianto", "ID_Cliente", "Descrizione"}).mid(prima).filter("ON: ");
    ASSERT_EQ(voci.size(), 1);
    EXPECT_TRUE(voci.first().startsWith("42/7/")) << voci.first().toStdString();
}

TEST_F(StatoPask, ARestrictedOperatorCommandsOnlyTheAreasOfHisSlice)
{
    FrmStatoPask* f = apri();
    ASSERT_TRUE(f);
    objParamOper().intLivello = 4;
    objParamOper().strCentAss(0, kCodice);
    objParamOper().strSectAss(0, QStringLiteral("1"));  // area 1 only
    f->ChkAreaSel[1]->setChecked(false);
    f->CmdRecvArea->click();
    EXPECT_TRUE(richieste(129).isEmpty());
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(847).trimmed());
    f->ChkAreaSel[0]->setChecked(true);
    f->ChkAreaSel[1]->setChecked(true);
    f->CmdSendArea->click();
    EXPECT_EQ(richieste(128), (QList<int>{0x01}));
}

// The inclusion state lies in the node block, which this build's codec cannot read: every input the panel
// takes is logged with its input when taken, and the window says the command went through but could not be
// read back. A refusal stops the marks and names the input refused.
TEST_F(StatoPask, ExclusionLogsEachInputThePanelTookAndSaysItCouldNotBeReadBack)
{
    FrmStatoPask* f = apri(true);
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(2);
    ASSERT_EQ(f->Grid2->rowCount(), 4);
    const auto clic = [&](int r, int c) {
        f->Grid2->setCurrentCell(r, c);
        emit f->Grid2->cellClicked(r, c);
    };
    clic(0, 5);
    EXPECT_EQ(f->Grid2->item(0, 5)->text(), "-") << "an input that cannot be excluded keeps its dash";
    clic(2, 5);
    clic(3, 5);
    clic(3, 5);
    clic(3, 5);
    EXPECT_EQ(f->Grid2->item(2, 5)->text(), "*");
    EXPECT_EQ(f->Grid2->item(3, 5)->text(), "*");
    const QString primo = f->Grid2->item(2, 1)->text(), secondo = f->Grid2->item(3, 1)->text();
    const QString comando = Leggi_Dizionario(693).trimmed() + " " + Leggi_Dizionario(520);
    const auto inviati = [this] {
        QList<QByteArray> out;
        for (const QByteArray& r : sim->requests)
            if (quint8(r.at(0)) == 130) out << r.mid(1);
        return out;
    };
    // The panel refuses the first: the second is not sent, nothing is logged.
    altro = [this](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 130) return QByteArray("\x22\x00", 2);
        return panel(req);
    };
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->Escludi->click();
    EXPECT_EQ(inviati(), QList<QByteArray>{b(3) + b(0)});
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + comando + " " + primo + " - " +
                                        Leggi_Dizionario(1075).trimmed().arg("22 00"));
    EXPECT_TRUE(liberi().isEmpty());
    EXPECT_EQ(f->Grid2->item(2, 5)->text(), "") << "the grid is read again, the marks go";

    // Taken: both go in grid order, each logged with its input; the read-back runs and cannot read the state.
    altro = [this](const QByteArray& req) { return panel(req); };
    clic(2, 5);
    clic(3, 5);
    const int zone = richieste(96).size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->Escludi->click();
    EXPECT_EQ(inviati(), (QList<QByteArray>{b(3) + b(0), b(3) + b(0), b(3) + b(1)}));
    EXPECT_EQ(liberi(), (QStringList{comando + ". " + primo, comando + ". " + secondo}));
    EXPECT_GT(richieste(96).size(), zone) << "the inputs are read back";
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(testiFrame::kNonRiletto).trimmed() + " " + Leggi_Dizionario(560) + " 0");
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);

    // The panel takes the first and refuses the second: the first is logged, the second told, nothing read back.
    int presi = 0;
    altro = [this, &presi](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 130 && ++presi > 1) return QByteArray("\x22\x00", 2);
        return panel(req);
    };
    clic(2, 5);
    clic(3, 5);
    const int letti = richieste(96).size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->Escludi->click();
    EXPECT_EQ(presi, 2);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + comando + " " + secondo + " - " +
                                        Leggi_Dizionario(1075).trimmed().arg("22 00"));
    EXPECT_EQ(liberi().size(), 3);
    EXPECT_EQ(liberi().value(2), comando + ". " + primo);
    EXPECT_EQ(richieste(96).size(), letti) << "nothing read back after the refusal";
}

// A Pasq: its configuration reply has a third input count, its communicator block 1290 characters.
TEST_F(TotalePask, PasqGoesDownAndComesBackWithItsLongerCommunicatorBlock)
{
    modello = QStringLiteral("Pasq");
    config = QByteArray::fromHex("000000000000" "00" "0000");
    prepara();
    codecDiProva();
    // The link puts the Pasq's time-out code into byte 8 of the node block: a block of the panel's length.
    Blocchi_Pask().DownZoneGlo = [](const QString&, qint16, qint16 nodo) {
        return RisultatoScarico{true, {}, QByteArray("blocco") + char(nodo) + QByteArray(33, '\0')};
    };
    EXPECT_FALSE(StatoSequenza().booErroreCarico) << "the nine-byte configuration matches the store";
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuScarica_Click();
    EXPECT_EQ(card->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    ASSERT_EQ(panel.modem.size(), 33);
    EXPECT_EQ(panel.modem.last().size(), 10);
    EXPECT_EQ(richieste(34).size(), 33) << "the read-back asks every piece";
    EXPECT_EQ(utenti(), "4:ANNA:1,6:BRUNO:0");
}

class TotalePaskPty : public TotalePask {
protected:
    bool SuPty() const override { return true; }
};

TEST_F(TotalePaskPty, DownloadAndReadBackOverTheSerialLine)
{
    prepara();
    codecDiProva();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    card->MnuScarica_Click();
    EXPECT_EQ(card->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    EXPECT_EQ(utenti(), "4:ANNA:1,6:BRUNO:0");
    EXPECT_EQ(nomi(), "Centrale|Porta1|Porta2|Ingresso");
    EXPECT_EQ(panel.modem.size(), 32);
}

// The expansion-device window on a page, as the line menu opens it, on the in-process line.
class ClusterPaskLinea : public TotalePask {
protected:
    FrmClusterPask* cluster(int pagina)
    {
        intPagina() = qint16(pagina);
        Cambia_Form(card, QStringLiteral("FrmClusterPask"));
        Elabora();
        return qobject_cast<FrmClusterPask*>(Finestra_Attiva());
    }
    static QStringList righe() { return RigheOperaz({"Parametro", "Operazione"}); }
};

// An upload of a chosen device replaces its edits: the window is left with nothing asked.
TEST_F(ClusterPaskLinea, AnUploadReplacesTheEditsOfItsDevice)
{
    prepara();
    codecDiProva();
    auto* f = cluster(2);
    ASSERT_TRUE(f);
    f->Inp.PctClsIdn->click();
    ASSERT_GE(f->Inp.LstClsIdn->count(), 1);
    f->Inp.LstClsIdn->setCurrentRow(0);
    emit f->Inp.LstClsIdn->itemClicked(f->Inp.LstClsIdn->item(0));
    ASSERT_EQ(f->intInpNodo, 3);
    f->Inp.Grid->setCurrentCell(0, 0);
    emit f->Inp.Grid->cellClicked(0, 0);
    f->TxtInpDesc->selectAll();
    QTest::keyClicks(f->TxtInpDesc, "Cucina");
    ASSERT_EQ(f->Inp.Grid->item(0, 3)->text(), "Cucina");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    EXPECT_EQ(righe().filter("240/982").size(), 1) << f->PMessaggi->text().toStdString();
    EXPECT_EQ(f->Inp.Grid->item(0, 3)->text().trimmed(),
              valore("SELECT trim(InpDesc) FROM Zone WHERE Seriale = 1 AND Nodo = 3 AND InpIndex = 1").toString())
        << "the device as the panel sent it";
    EXPECT_NE(f->Inp.Grid->item(0, 3)->text().trimmed(), "Cucina");
    Dialoghi_Mostrati().clear();
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    Elabora();
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
    EXPECT_NE(Finestra_Attiva(), f);
}

// The expansion-device window on the line. Without the node block's layout its transfers stop at that
// block and say so; the node entries, the names and the summary of the line still work.
TEST_F(ClusterPaskLinea, ExpansionDevicesStopAtTheNodeBlockAndSaySo)
{
    prepara();
    auto* f = cluster(3);
    ASSERT_TRUE(f);
    // No output device on the line: the download has nothing to send, the upload nothing to ask.
    int prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(223));
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(223)) << "nothing was uploaded";
    EXPECT_EQ(sim->requests.size(), prima);
    EXPECT_TRUE(righe().filter("/556").isEmpty());

    // The inputs of the line: the node entry is stored, the node block refused, nothing more is asked.
    f->SSTab1->setCurrentIndex(1);
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("UPDATE Nodo_IO SET Versione = '0.9' WHERE Seriale = 1 AND Nodo = 3");
    }
    prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    const QString dispositivo = Leggi_Dizionario(82).trimmed() + " " + Leggi_Dizionario(982).trimmed() + " 03";
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + dispositivo);
    const QList<QByteArray> chieste = sim->requests.mid(prima);
    ASSERT_EQ(chieste.size(), 2) << "no name is asked after the refused block";
    EXPECT_EQ(chieste[0], b(49) + b(3));
    EXPECT_EQ(chieste[1], b(96) + b(3));
    EXPECT_EQ(valore("SELECT Versione FROM Nodo_IO WHERE Seriale = 1 AND Nodo = 3").toString(), "1.0");
    EXPECT_TRUE(righe().filter("/982").isEmpty());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->ProgressBar1->isHidden());
    // The download builds no block: nothing goes out, nothing is stamped.
    prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + dispositivo);
    EXPECT_EQ(sim->requests.size(), prima);
    EXPECT_TRUE(righe().filter("/982").isEmpty());
    EXPECT_TRUE(anagrafe("DownConc1").isNull());
    EXPECT_TRUE(f->LblUSD->text().isEmpty());
    EXPECT_TRUE(f->isEnabled());
}

// Devices that cannot be listed when a page's transfer starts are not "nothing to move": both transfers fail
// naming the page, and nothing is asked or sent.
TEST_F(ClusterPaskLinea, ExpansionDevicesThatCannotBeListedFailTheTransfer)
{
    prepara();
    codecDiProva();
    auto* f = cluster(3);
    ASSERT_TRUE(f);
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("ALTER TABLE Nodo_IO RENAME COLUMN DevClass TO DevClassX");
    }
    const int prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(556).trimmed());
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + Leggi_Dizionario(556).trimmed());
    EXPECT_EQ(sim->requests.size(), prima);
    EXPECT_TRUE(righe().filter("/556").isEmpty());
    EXPECT_TRUE(f->isEnabled());
}

// The same road with a node-block codec of the test: the device's block and names go down, the read-back
// brings them back, and the first command the panel refuses ends the download.
TEST_F(ClusterPaskLinea, ExpansionDevicesGoDownAndComeBackWithTheirNames)
{
    prepara();
    codecDiProva();
    PaskNodoRec hp = PaskNodoNew();
    hp.Seriale = 1, hp.Nodo = hp.DevSlot = 100, hp.DevClass = 3, hp.DevType = 1, hp.OutNum = 1;
    ASSERT_TRUE(PaskDbNodoAdd(kCodice, hp));
    PaskOutputRec o = PaskOutputNew();
    o.Seriale = 1, o.Nodo = o.DevSlot = 100, o.DevClass = 3, o.DevType = 1, o.OutIndex = 1, o.OutDesc = QStringLiteral("Sirena");
    PaskImmagini img;
    img.aPaskOutput[0] = o;
    ASSERT_TRUE(PaskDbOutputAddImage(kCodice, img, 1, 100));
    panel.nodi[100] = QByteArray::fromHex("643101000001");
    auto* f = cluster(2);
    ASSERT_TRUE(f);

    // Every input device of the line, with one name per input.
    int prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Input device") << LogErrori().toStdString();
    QList<QByteArray> inviate = sim->requests.mid(prima);
    ASSERT_EQ(inviate.size(), 7);
    EXPECT_EQ(inviate[0], b(97) + b(3) + "blocco" + b(3));
    EXPECT_EQ(inviate[1], b(151) + b(3) + b(0) + "Porta1    ");
    EXPECT_EQ(inviate[2], b(151) + b(3) + b(1) + "Porta2    ");
    EXPECT_EQ(inviate[3], b(49) + b(3)) << "the read-back";
    EXPECT_EQ(inviate[4], b(96) + b(3));
    EXPECT_EQ(inviate[6], b(150) + b(3) + b(1));
    EXPECT_EQ(ricevuti.value(3).value(0), b(3) + "blocco" + b(3));
    EXPECT_EQ(righe().filter("/982"), (QStringList{"241/982", "240/982"})) << "under the input devices' caption";
    EXPECT_TRUE(righe().filter("/554").isEmpty()) << "554 is the keypads'";
    EXPECT_FALSE(anagrafe("DownConc1").isNull());
    EXPECT_FALSE(f->LblUSD->text().isEmpty());
    EXPECT_FALSE(f->LblUCD->text().isEmpty());

    // One chosen output device; the panel renames it and the upload shows the name.
    f->SSTab1->setCurrentIndex(2);
    f->Out.PctClsIdn->click();
    ASSERT_EQ(f->Out.LstClsIdn->count(), 1);
    f->Out.LstClsIdn->setCurrentRow(0);
    emit f->Out.LstClsIdn->itemClicked(f->Out.LstClsIdn->item(0));
    ASSERT_EQ(f->intOutNodo, 100);
    prima = sim->requests.size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    inviate = sim->requests.mid(prima);
    ASSERT_EQ(inviate.size(), 5) << LogErrori().toStdString();
    EXPECT_EQ(inviate[0], b(82) + b(100) + "blocco" + b(100));
    EXPECT_EQ(inviate[1], b(151) + b(100) + b(0) + "Sirena    ");
    EXPECT_EQ(inviate[4], b(150) + b(100) + b(0));
    EXPECT_EQ(righe().filter("/556"), (QStringList{"241/556", "240/556"}));
    panel.blocchi[b(150) + b(100) + b(0)] = b(100) + b(0) + "Campanello";
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->Out.Grid->item(0, 3)->text(), "Campanello");

    // A panel that refuses the block: no name follows, the status names the block, no entry is logged.
    altro = [this](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 82) return QByteArray("\x22\x00", 2);
        return panel(req);
    };
    prima = sim->requests.size();
    const int voci = righe().size();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + Leggi_Dizionario(87).trimmed() + " " +
                                        Leggi_Dizionario(983).trimmed() + " 01 - " +
                                        Leggi_Dizionario(1075).trimmed().arg("22 00"));
    for (const QByteArray& r : sim->requests.mid(prima)) EXPECT_EQ(quint8(r.at(0)), 82) << r.toHex().toStdString();
    EXPECT_EQ(righe().size(), voci);
    EXPECT_TRUE(f->isEnabled());
}
}  // namespace

namespace {

// The configuration check on its own, with the capture's whole upload played by the test.
class CatturaPask : public testsupport::AmbienteApp {
protected:
    void SetUp() override
    {
        AmbienteApp::SetUp();
        testsupport::Crea_Archivi_Preparati();
        AggiungiImpianto(42, QStringLiteral("Pask"), 0, {{"UpTotale", "2026-03-02 10:00:00"}});
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodice), QStringLiteral("Pask")));
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("UPDATE Configurazione SET CRC = 5");
        db.execute("INSERT INTO Nodo_IO (Seriale, Nodo, DevClass) VALUES (1, 3, 2)");
    }
    QString conf()
    {
        platform::db::Database db(Percorso_Impianto(kCodice), platform::db::OpenMode::ReadOnly);
        QStringList out;
        for (auto rs = db.openTable("Configurazione"); !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2/%3/%4").arg(rs.text("ClsIngressi"), rs.text("ClsUscite"), rs.text("Telecomandi"), rs.text("CRC"));
        return out.join('|');
    }
    int dispositivi() { return valore("SELECT COUNT(*) FROM Nodo_IO WHERE Seriale > 0").toInt(); }
    QString timbri()
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COALESCE(UpTotale, '-') || '|' || COALESCE(UpConc1, '-') FROM Impianti WHERE CodiceImp = 42")
            .toString();
    }
    QVariant valore(const QString& sql)
    {
        platform::db::Database db(Percorso_Impianto(kCodice), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql);
    }
};

TEST_F(CatturaPask, RepliesOfBothModels)
{
    ConfigPask c;
    ASSERT_TRUE(Leggi_ConfigPask(QByteArray::fromHex("0102030405060A1B3C"), false, c));
    EXPECT_EQ(c.ClsIngressi, 3);
    EXPECT_EQ(c.ClsUscite, 3);
    EXPECT_EQ(c.Tastiere, 4);
    EXPECT_EQ(c.Telecomandi, 11);
    EXPECT_EQ(c.CRC, 0x0A1B) << "bytes beyond the eighth are ignored";
    ASSERT_TRUE(Leggi_ConfigPask(QByteArray::fromHex("010203040506" "07A13C"), true, c));
    EXPECT_EQ(c.ClsIngressi, 10);
    EXPECT_EQ(c.CRC, 41276);
    EXPECT_FALSE(Leggi_ConfigPask(QByteArray::fromHex("0102030405060708"), true, c));
    EXPECT_EQ(UpConfigPask(kCodice, false, QByteArray(7, '\0'), {}), EsitoConfigPask::Ignorata);
    EXPECT_EQ(UpConfigPask(kCodice, true, QByteArray(8, '\0'), {}), EsitoConfigPask::Fallita);
    EXPECT_EQ(UpConfigPask(kCodice, false, QByteArray::fromHex("0000000000000005"), {}), EsitoConfigPask::Uguale);
}

// Nothing stored goes before the panel's configuration is read: the upload runs over the stored devices, and a
// failed one leaves devices, counts and check word as they were, so the next connection offers it again.
TEST_F(CatturaPask, CaptureReplacesTheStoreOnlyAfterAWholeUpload)
{
    const QByteArray risposta = QByteArray::fromHex("0201000001010009");  // 3 inputs, 2 remote controls, word 9
    const QString prima = conf();
    ASSERT_EQ(prima, "0/0/0/5|0/0/0/5");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    EXPECT_EQ(UpConfigPask(kCodice, false, risposta, [] { return false; }), EsitoConfigPask::Rifiutata);
    EXPECT_EQ(dispositivi(), 1);

    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    int caricamenti = 0;
    EXPECT_EQ(UpConfigPask(kCodice, false, risposta, [&] {
                  ++caricamenti;
                  EXPECT_EQ(dispositivi(), 1) << "the stored devices are there while the panel is read";
                  EXPECT_EQ(conf(), prima);
                  EXPECT_EQ(StatoCatturaPask().attesi.ClsIngressi, 3) << "the scan runs up to the panel's counts";
                  EXPECT_EQ(StatoCatturaPask().attesi.Telecomandi, 2);
                  // What the upload stored and stamped before it failed goes too.
                  PaskDateRec d = PaskDateNew();
                  d.DateUp = Adesso_Pask();
                  EXPECT_TRUE(PaskDbPlantSaveDate(kCodice, QStringLiteral("Conc1"), d));
                  EXPECT_NE(timbri(), "2026-03-02 10:00:00|-");
                  platform::db::Database db(Percorso_Impianto(kCodice));
                  db.execute("INSERT INTO Nodo_IO (Seriale, Nodo, DevClass) VALUES (1, 7, 2)");
                  db.execute("UPDATE Nodo_IO SET DevDesc = 'nuovo' WHERE Nodo = 3");
                  return true;  // the upload failed
              }),
              EsitoConfigPask::Fallita);
    EXPECT_EQ(caricamenti, 1);
    EXPECT_EQ(conf(), prima) << "counts and check word as they were";
    EXPECT_EQ(timbri(), "2026-03-02 10:00:00|-") << "the upload dates as they were";
    EXPECT_EQ(dispositivi(), 1);
    EXPECT_TRUE(valore("SELECT DevDesc FROM Nodo_IO WHERE Nodo = 3").toString().isEmpty());
    EXPECT_FALSE(QFile::exists(Percorso_Dati(kCodice + ".ricostruzione")));

    // A whole upload that found nodes 3 and 152: the devices it did not report go, the counts follow.
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("INSERT INTO Nodo_IO (Seriale, Nodo, DevClass) VALUES (1, 9, 2)");
        db.execute("INSERT INTO Zone (Seriale, Nodo, InpIndex) VALUES (1, 9, 1)");
    }
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    EXPECT_EQ(UpConfigPask(kCodice, false, risposta, [&] {
                  platform::db::Database db(Percorso_Impianto(kCodice));
                  db.execute("INSERT INTO Nodo_IO (Seriale, Nodo, DevClass) VALUES (1, 152, 5)");
                  StatoCatturaPask().trovati = {3, 152};
                  return false;
              }),
              EsitoConfigPask::Catturata);
    EXPECT_EQ(conf(), "3/0/2/9|3/0/2/9");
    EXPECT_EQ(PaskDbConfGetDeviceList(kCodice, 1, 0, 0), (QList<qint16>{3, 152}));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Zone WHERE Seriale = 1 AND Nodo = 9").toInt(), 0);
    EXPECT_EQ(UpConfigPask(kCodice, false, risposta, {}), EsitoConfigPask::Uguale);
}

// A window of installation 42 whose transfer waits for the panel while installation 43 is chosen (as the alarm
// list behind which it waits would choose it): what it stores, stamps and logs is 42's, and 43 is untouched.
class ImpiantoApertoPask : public TotalePask {
protected:
    static inline const QString kAltro = QStringLiteral("00000043");

    void prepara()
    {
        TotalePask::prepara();
        codecDiProva();
        AggiungiCliente(8, QStringLiteral("Bianchi"));
        AggiungiImpianto(43, modello, 8);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kAltro), modello));
        panel.blocchi[b(112) + b(0)] = b(0) + b(3) + b(0) + b(0) + b(0);
        panel.blocchi[b(112) + b(3)] = b(3) + b(0) + b(0) + b(2) + b(0);
        // The first request of a window's transfer (the window busy) chooses the other installation.
        altro = [this](const QByteArray& req) {
            if (Sessione().booOccupato && !scelto) {
                scelto = true;
                voci = int(RigheOperaz({"Operazione"}).size());
                EXPECT_TRUE(Seleziona_Impianto(kAltro, modello, QStringLiteral("Bianchi"), QStringLiteral("8")));
            }
            return panel(req);
        };
    }
    static QString rigaAnagrafe(const QString& codice)
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        QStringList out;
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Impianti WHERE CodiceImp = ?"), {codice.toInt()});
        for (const QString& c : rs.fieldNames()) out << c + '=' + rs.field(c).toString();
        return out.join('|');
    }
    static QByteArray archivio(const QString& codice)
    {
        QFile f(Percorso_Impianto(codice));
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    }

    bool scelto = false;
    int voci = 0;  // entries of the operations log when the other installation was chosen
};

TEST_F(ImpiantoApertoPask, ATransferStoresStampsAndLogsForTheWindowsInstallation)
{
    struct Caso {
        const char* finestra;
        int pagina;
        bool menu;  // the upload is the transfer menu's (else the window's activation runs it)
    };
    const Caso casi[] = {{"FrmStatoPask", 0, false}, {"FrmSicurezzaPask", 0, true}, {"FrmUnitaCPask", 1, true},
                         {"FrmBoardPask", 2, true}};
    prepara();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        ASSERT_TRUE(Seleziona_Impianto(kCodice, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
        scelto = false;
        impiantiBlocchi.clear();
        const QString altroPrima = rigaAnagrafe(kAltro);
        const QByteArray altroArchivio = archivio(kAltro);
        intPagina() = qint16(c.pagina);
        Imposta_LineaBus(QStringLiteral("1"));
        Cambia_Form(Finestra_Attiva(), QString::fromLatin1(c.finestra));
        Elabora();
        auto* f = qobject_cast<FinestraProgrammazione*>(Finestra_Attiva());
        ASSERT_TRUE(f);
        ASSERT_EQ(f->objectName(), c.finestra);
        if (c.menu) {
            Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
            f->MnuCarica->trigger();
        }
        ASSERT_TRUE(scelto) << "the upload asked the panel";
        EXPECT_EQ(Selezione().strCodiceImp, kAltro);
        if (c.menu) EXPECT_TRUE(f->PMessaggi->text().startsWith("Upload completed")) << f->PMessaggi->text().toStdString();
        EXPECT_FALSE(impiantiBlocchi.isEmpty());
        EXPECT_EQ(impiantiBlocchi.filter(kCodice).size(), impiantiBlocchi.size()) << impiantiBlocchi.join(' ').toStdString();
        EXPECT_EQ(rigaAnagrafe(kAltro).toStdString(), altroPrima.toStdString());
        EXPECT_EQ(archivio(kAltro), altroArchivio);
        const QStringList dopo = RigheOperaz({"Parametro", "ID_Cliente", "CodiceImpianto"}).mid(voci);
        EXPECT_EQ(dopo.filter("240/").size(), dopo.filter("240/7/42").size()) << dopo.join(' ').toStdString();
        EXPECT_FALSE(dopo.filter("240/7/42").isEmpty());
    }
}

// The central unit's inputs uploaded from the transfer menu while another installation is chosen at the PC's
// first data frame: what the panel sent lands in the installation in session and in the window's rows, an
// upload that fails part way leaves the window the rows it showed; either way Save then stores those rows, with
// the name typed, into the window's installation.
TEST_F(ImpiantoApertoPask, TheCentralUnitsRowsStayTheWindowsThroughAnUploadWhileAnotherIsChosen)
{
    prepara();
    const auto righe = [this] {
        return valore("SELECT group_concat(InpIndex || ':' || InpCode || ':' || Settori || ':' || InpProg, ';') FROM "
                      "(SELECT * FROM Zone WHERE Seriale = 0 AND Nodo = 0 ORDER BY InpIndex)").toString();
    };
    const auto nome = [this] { return valore("SELECT InpDesc FROM Zone WHERE Seriale = 0 AND InpIndex = 2").toString().trimmed(); };
    const QString codici = righe();
    ASSERT_EQ(codici.count(';'), 1) << "two inputs";
    for (const bool preso : {true, false}) {
        SCOPED_TRACE(preso ? "the upload taken" : "the upload failed at a name");
        ASSERT_TRUE(Seleziona_Impianto(kCodice, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
        scelto = false;
        const QByteArray altroArchivio = archivio(kAltro);
        const QString nomePrima = nome();
        panel.blocchi[b(150) + b(0) + b(5)] = preso ? b(0) + b(5) + "Salotto   " : b(0);  // short: not a name
        intPagina() = 1;
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmUnitaCPask"));
        Elabora();
        auto* f = qobject_cast<FrmUnitaCPask*>(Finestra_Attiva());
        ASSERT_TRUE(f);
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
        f->MnuCarica->trigger();
        ASSERT_TRUE(scelto) << "the upload asked the panel";
        EXPECT_EQ(f->PMessaggi->text().startsWith("Upload completed"), preso) << f->PMessaggi->text().toStdString();
        EXPECT_EQ(nome().toStdString(), (preso ? QStringLiteral("Salotto") : nomePrima).toStdString());
        ASSERT_EQ(f->GridIng->rowCount(), 2);
        EXPECT_EQ(f->GridIng->item(1, 0)->text().toStdString(), codici.section(';', 1, 1).section(':', 1, 1).toStdString());
        EXPECT_EQ(f->GridIng->item(1, 3)->text().trimmed().toStdString(), nome().toStdString());

        f->GridIng->setCurrentCell(1, 0);
        emit f->GridIng->cellClicked(1, 0);
        f->TxtInpDesc->clear();
        QTest::keyClicks(f->TxtInpDesc, "Cucina");
        ASSERT_TRUE(Premi_Controllo(f, QStringLiteral("CmdSalva")));
        Elabora();
        EXPECT_EQ(righe().toStdString(), codici.toStdString()) << "the rows were written from an image that is not the window's";
        EXPECT_EQ(nome().toStdString(), "Cucina");
        EXPECT_EQ(archivio(kAltro), altroArchivio);
    }
}

// A stored check word that cannot be read is neither equal nor different: logged, nothing offered or changed.
TEST_F(CatturaPask, UnreadableCheckWordOffersNothing)
{
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("UPDATE Configurazione SET CRC = NULL");
    }
    EXPECT_EQ(PaskDbConfCheck(kCodice, 9, false), ConfrontoConfPask::Illeggibile);
    bool caricato = false;
    EXPECT_EQ(UpConfigPask(kCodice, false, QByteArray::fromHex("0201000001010009"), [&] { return caricato = true, false; }),
              EsitoConfigPask::Fallita);
    EXPECT_FALSE(caricato);
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << "no capture is offered";
    EXPECT_TRUE(LogErrori().contains("no capture is offered")) << LogErrori().toStdString();
    EXPECT_EQ(dispositivi(), 1);
}

}  // namespace
