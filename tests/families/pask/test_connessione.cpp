// Connecting to a wireless panel from the installation card, through the real serial layer with the panel
// simulator on the other end: the node entry and the configuration check at log-in, the armed areas, a
// configuration that differs from the store, and the callback pre-check that skips the uploads.

#include "support/AmbienteApp.h"
#include "support/PanelSimulator.h"
#include "support/LineaInterna.h"
#include "support/Preparati.h"
#include "support/PtyPair.h"

#include "codecs/StatoCodec.h"
#include "families/pask/BloccoModemPask.h"
#include "families/pask/ConfigPask.h"
#include "families/pask/ModemPask.h"
#include "families/pask/TrasferimentoModemPask.h"
#include "families/pask/StorePask.h"
#include "link/Corsa.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmAnImpianto.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Dizionario.h"
#include "shell/Impostazioni.h"
#include "shell/Navigazione.h"
#include "shell/StatiCondivisi.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QCheckBox>
#include <QPushButton>

using testsupport::PanelSimulator;

namespace {

constexpr int kUpModem = 34, kDnModem = 66, kUpNodoIO = 49, kUpConfig = 98, kUpStatoSettori = 117, kPassword = 73, kDnCallback = 137;
const QString kCodice = QStringLiteral("00000042");

// A call from the installation card, the panel on the in-process line; ConnessionePaskPty puts it on the real
// serial layer.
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
        FrmPass::saltaAggiornamentoPerTest(true);
        testsupport::Crea_Archivi_Preparati();
        c_ParamOper& o = objParamOper();
        o.intLivello = 1;
        o.strNome = QStringLiteral("Anna");
        o.Dimensiona(1);
        o.strCentAss(0, QString());
        Operatori().booInstallatore = true;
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
        AggiungiImpianto(42, QStringLiteral("Pask"), 7, v);
        ASSERT_TRUE(Crea_Database_Impianto(Percorso_Impianto(kCodice), QStringLiteral("Pask")));
        ASSERT_TRUE(Seleziona_Impianto(kCodice, QStringLiteral("Pask"), QStringLiteral("Rossi"), QStringLiteral("7")));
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
        sim->reply = [this](const QByteArray& req) -> std::optional<QByteArray> {
            const int codice = quint8(req.at(0));
            if (codice == kUpNodoIO) return QByteArray(1, char(codice)) + nodo;
            if (codice == kUpConfig) return QByteArray(1, char(codice)) + config;
            if (codice == kUpStatoSettori) return QByteArray(1, char(codice)) + stati;
            if (altro) return altro(req);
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

class ConnessionePaskPty : public ConnessionePask {
protected:
    bool SuPty() const override { return true; }
};

TEST_F(ConnessionePaskPty, LogInReadsTheCentralUnitTheConfigurationAndTheArmedAreas)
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

TEST_F(ConnessionePask, DifferentConfigurationIsRefusedWithoutTouchingTheStore)
{
    impianto(false);
    config = QByteArray::fromHex("0100000000" "00A13C");  // one input device, check word 41276
    nodo = QByteArray::fromHex("001203040203");
    card->CmdChiama->click();
    EXPECT_EQ(card->CmdChiama->text(), Leggi_Dizionario(9)) << "the call still counts as made";
    EXPECT_EQ(codici(), (QList<int>{kPassword, kUpNodoIO, kUpConfig})) << "the armed areas are not read";
    EXPECT_TRUE(StatoSequenza().booErroreCarico);
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << "no capture is offered without the whole upload";
    EXPECT_TRUE(LogErrori().contains("FrmAnImpianto.UpConfigPask"));
    EXPECT_EQ(valore("SELECT CRC FROM Configurazione ORDER BY IdRiga LIMIT 1").toInt(), 0);
    EXPECT_EQ(valore("SELECT ClsIngressi FROM Configurazione ORDER BY IdRiga LIMIT 1").toInt(), 0);
    EXPECT_EQ(PaskDbPlantGetRelease(kCodice), "3.4") << "the node entry was stored before the check";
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
    ImmaginiModemPask().reset();
    int passi = 0;
    ASSERT_FALSE(Passi_CaricoModemPask(kCodice, [&] { ++passi; })) << Sessione().strDescrTrasf.toStdString() << LogErrori().toStdString();
    EXPECT_EQ(passi, 2);
    EXPECT_EQ(valore("SELECT Testo FROM MsgSms WHERE Codice = 1").toString(), "Furto");
    EXPECT_FALSE(Sessione().strDataCarico.isEmpty());

    // The operator changes a text; the download carries it and the panel's own per-event values.
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute("UPDATE MsgSms SET Testo = 'Incendio' WHERE Codice = 2");
    }
    ASSERT_FALSE(Passi_ScaricoModemPask(kCodice, {})) << Sessione().strDescrTrasf.toStdString();
    ASSERT_EQ(ricevuti.size(), 32);
    EXPECT_EQ(ricevuti.first().at(0), char(1));
    EXPECT_EQ(ricevuti.last().size(), 1 + 6);
    QByteArray giu;
    for (const QByteArray& r : ricevuti) giu += r.mid(1);
    QByteArray atteso = pannello;
    atteso.replace(566, 40, QByteArray("Incendio") + QByteArray(32, '\0'));
    EXPECT_EQ(giu, atteso);
    EXPECT_FALSE(anagrafe("DownModem").isNull());

    // A panel that announces more pieces for ever is asked for 40 at most, and the short block stores nothing.
    pannello = QByteArray(1246 * 2, 'z');
    const int prima = sim->requests.size();
    EXPECT_FALSE(Passi_CaricoModemPask(kCodice, {})) << "80 pieces of 40 bytes: longer than the block, still taken";
    EXPECT_EQ(sim->requests.size() - prima, 40);
    pannello = QByteArray(100, 'y');
    EXPECT_TRUE(Passi_CaricoModemPask(kCodice, {}));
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
    ASSERT_TRUE(Passi_ScaricoModemPask(kCodice, {}));
    EXPECT_EQ(ricevuti.size(), 5);
    EXPECT_EQ(Sessione().strDescrTrasf, Leggi_Dizionario(350).trimmed() + " 5 - " + Leggi_Dizionario(1031).trimmed() + " 4/32");
    EXPECT_TRUE(anagrafe("DownModem").isNull());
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
        ASSERT_TRUE(Crea_Database_Impianto(Percorso_Impianto(kCodice), QStringLiteral("Pask")));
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
    int dispositivi()
    {
        platform::db::Database db(Percorso_Impianto(kCodice), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Nodo_IO WHERE Seriale > 0").toInt();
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

TEST_F(CatturaPask, CaptureStoresThePanelOrPutsTheCheckWordBack)
{
    const QByteArray risposta = QByteArray::fromHex("0201000001010009");  // 3 inputs, 2 remote controls, word 9
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    EXPECT_EQ(UpConfigPask(kCodice, false, risposta, [] { return false; }), EsitoConfigPask::Rifiutata);
    EXPECT_EQ(dispositivi(), 1);

    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    int caricamenti = 0;
    EXPECT_EQ(UpConfigPask(kCodice, false, risposta, [&] {
                  ++caricamenti;
                  EXPECT_EQ(dispositivi(), 0) << "the devices are cleared before the capture upload";
                  EXPECT_EQ(conf(), "3/0/2/9|3/0/2/9");
                  return true;  // the upload failed
              }),
              EsitoConfigPask::Fallita);
    EXPECT_EQ(caricamenti, 1);
    EXPECT_EQ(conf(), "3/0/2/5|0/0/0/5") << "the panel's counts stay on line 0, the old check word comes back";

    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    EXPECT_EQ(UpConfigPask(kCodice, false, risposta, [] { return false; }), EsitoConfigPask::Catturata);
    EXPECT_EQ(conf(), "3/0/2/9|3/0/2/9");
    EXPECT_EQ(UpConfigPask(kCodice, false, risposta, {}), EsitoConfigPask::Uguale);
}

}  // namespace
