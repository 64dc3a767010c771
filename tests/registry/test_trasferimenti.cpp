// Calls and whole-panel transfers of the installation card, driven through its menus: the panel simulator
// with a panel image on the other side of the in-process line (virtual time), and, for one run of every
// family and for the modem, of the real serial layer on a pseudo-terminal.

#include "Ambiente.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/PassiComunicatore.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "link/Comandi.h"
#include "link/Corsa.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmAnImpianto.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "shell/TempoAttesa.h"
#include "storage/CheckSum.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "support/ImmagineDorvo.h"
#include "support/LineaInterna.h"
#include "support/PanelSimulator.h"
#include "support/PtyPair.h"

#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

using platform::db::Database;
using testsupport::PanelImage;
using testsupport::PanelSimulator;

namespace {

const QString kCodiceTrasferimenti = QStringLiteral("00000042");
QByteArray B(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }

// A Dorvo bus on three lines: concentrators (line, node, inputs, outputs), one keypad, inserter and
// partialiser.
struct NodoBus { int linea, nodo, ingressi, uscite; };
const NodoBus kNodi[] = {{1, 0, 8, 6}, {1, 1, 4, 3}, {2, 3, 8, 6}, {3, 5, 4, 3}};

class Trasferimenti : public AmbienteRegistro {
protected:
    // The end-to-end fixtures put the serial layer on a pseudo-terminal in place of the in-process line.
    virtual bool SuPty() const { return false; }

    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        Senza_Disegno();
        FrmPass::saltaAggiornamentoPerTest(true);
        AggiungiCliente(7, QStringLiteral("Rossi"));
        Impostazioni().intTipoLinea = 0;
        if (SuPty()) {
            ASSERT_TRUE(pty.isOpen());
            // A whole transfer is long: at this scale a loaded machine still answers inside each 35 s limit.
            platform::clock::setTimeScale(4 * testsupport::kTestTimeScale);
            Impostazioni().strCommDevice = pty.slavePath();
            Apri_Porta();
            Imposta_Porta();
        } else {
            interna = std::make_unique<testsupport::LineaInterna>();
        }
        ASSERT_TRUE(Porta_Aperta());
        sim = std::make_unique<PanelSimulator>(Lato(), PanelSimulator::Framing::Length);
        sim->pollIntervalMs = 500;
        // On the serial line the clock is the wall's: the panel waits for the PC's answer as long as a step
        // may take, so that a busy machine's late answer never meets the panel's next poll.
        if (SuPty()) sim->answerTimeoutMs = 30000;
        sim->reply = image.reply();
        image.simulator = sim.get();
        // The communicator blocks travel as they are: the image keeps them, the stubs record them.
        auto& c = Comunicatore();
        c.DownModemDorvo = [](const ContestoComm&) { return RisultatoScarico{true, {}, QByteArray(58, '\x05')}; };
        c.DownTelDorvo = [](const ContestoComm&, int larghezza) { return RisultatoScarico{true, {}, QByteArray(6 * larghezza, '7')}; };
        c.UpModemDorvo = [this](const ContestoComm&, const QByteArray& r) { modem = r; return RisultatoCarico{true, true, {}, {}}; };
        c.UpTelefDorvo = [this](const ContestoComm&, const QByteArray& r, int) { telefoni = r; return RisultatoCarico{true, true, {}, {}}; };
        c.Carica_Codici_CESA = [](const ContestoComm&, bool&) {};
        c.Scarica_Codici_CESA = [](const ContestoComm&, bool&) {};
    }
    void TearDown() override
    {
        if (sim) sim->stop();
        Chiudi_Finestre();
        Elabora();
        sim.reset();
        interna.reset();
        Comunicatore().reset();
        Sessione_Scrittura().reset();
        AmbienteRegistro::TearDown();
    }
    void Esegui(const QString& sql, const QVariantList& p = {})
    {
        Database db(Percorso_Impianto(kCodiceTrasferimenti));
        db.execute(sql, p);
    }
    QString Db() const { return Percorso_Impianto(kCodiceTrasferimenti); }

    // A Dorvmaxim installation with the bus above, its registry row, and a panel image that matches it.
    void ImpiantoDorvo(const QString& modello = QStringLiteral("Dorvmaxim"))
    {
        AggiungiImpianto(42, modello, 7, {{"CodInstalla", *Cifra_CodiceAccesso("123456", "42", "CodInstalla")}});
        CreaDatabase(42, modello);
        ASSERT_TRUE(Seleziona_Impianto(kCodiceTrasferimenti, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
        QByteArray config;
        for (const NodoBus& n : kNodi) {
            Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (?,?,?,?,'1.0')",
                   {n.linea, n.nodo, n.ingressi, n.uscite});
            for (int z = 1; z <= n.ingressi; ++z)
                Esegui("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori, Stato_Compl, Stato_Aus, Codici, "
                       "Descrizione) VALUES (?,?,?,?,?,?,?,255,?)",
                       {n.linea, n.nodo, z, (z + n.nodo) % 9, 1 << (z % 24), z % 4, 0, QStringLiteral("Z%1-%2").arg(n.nodo).arg(z)});
            for (int u = 1; u <= n.uscite; ++u)
                Esegui("INSERT INTO Uscite (Seriale, Nodo, Num_Uscita, Tipo, Settori, Prog, DTMF_On, DTMF_Off, ZonaAssociata) "
                       "VALUES (?,?,?,?,?,?,0,0,0)",
                       {n.linea, n.nodo, u, u % 5, 3 << u, u});
            config += B((n.ingressi == 8 ? 0x80 : 0x40) | (n.linea << 4) | n.nodo) + B(0x20);
        }
        Esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Versione) VALUES (1, 16, '1.1'), (2, 24, '1.2'), (3, 32, '1.3')");
        Esegui("INSERT INTO Tastiere (Num_Seriale, Num_Nodo, Buzzer, Settori) VALUES (1, 16, 3, 4097)");
        Esegui("INSERT INTO Inseritori (Seriale, Nodo, Settori) VALUES (2, 24, 65535)");
        Esegui("INSERT INTO Parzializzatori (Seriale, Nodo, Settori, Stato1, AssIns) VALUES (3, 32, 255, 2, 24)");
        Esegui("UPDATE Settori SET Nomina = 'S' || Num_Settore, AllIncendio = 1, AllTecno = 2, AllSoccorso = 3, AllRete = 4, "
               "Tempo_E = Num_Settore, Tempo_O = 30, AllGenerale = 120");
        Esegui("UPDATE Configurazione SET Concentratori = 4, Tastiere = 1, Lettori = 1, Parzializzatori = 1 WHERE Seriale = 0");
        Calcola_CheckSum(kCodiceTrasferimenti);
        const int crc = Conta(Db(), "SELECT CRC FROM Configurazione WHERE Seriale = 0");
        config = B(4) + config + B(1) + B(1) + B(16) + B(0x11) + B(1) + B(2) + B(24) + B(0x12) + B(1) + B(3) + B(32) +
                 B(0x13) + B(crc >> 8) + B(crc & 0xFF);
        image.set(B(98), config);
        image.set(B(117), QByteArray(4, '\0'));
        image.set(B(34), QByteArray(58, '\x05'));
        image.set(B(35), QByteArray(6 * 30, '7'));
        testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    }

    // What the whole transfers carry, as rows.
    QStringList Contenuto()
    {
        QStringList out;
        Database db(Db(), platform::db::OpenMode::ReadOnly);
        const auto righe = [&](const char* sql, const QStringList& colonne) {
            for (auto rs = db.openRecordset(QLatin1String(sql)); !rs.eof(); rs.moveNext()) {
                QStringList r;
                for (const QString& c : colonne) r << rs.text(c).trimmed();  // names travel padded
                out << r.join('|');
            }
        };
        righe("SELECT * FROM Zone ORDER BY Seriale, Nodo, Zona",
              {"Seriale", "Nodo", "Zona", "TipoIngresso", "Settori", "Stato_Compl", "Descrizione"});
        righe("SELECT * FROM Uscite ORDER BY Seriale, Nodo, Num_Uscita", {"Seriale", "Nodo", "Num_Uscita", "Tipo", "Settori", "Prog"});
        righe("SELECT * FROM Tastiere ORDER BY Num_Seriale, Num_Nodo", {"Num_Seriale", "Num_Nodo", "Buzzer", "Settori"});
        righe("SELECT * FROM Inseritori ORDER BY Seriale, Nodo", {"Seriale", "Nodo", "Settori"});
        righe("SELECT * FROM Parzializzatori ORDER BY Seriale, Nodo", {"Seriale", "Nodo", "Settori", "Stato1", "AssIns"});
        righe("SELECT * FROM Settori ORDER BY Num_Settore", {"Num_Settore", "Nomina", "Prog", "Tempo_E"});
        righe("SELECT * FROM Gruppi_And ORDER BY Num_Gruppo", {"Num_Gruppo", "Num_SerialeA", "Num_NodoA", "Num_ZonaA"});
        return out;
    }

    FrmAnImpianto* Scheda()
    {
        auto* f = qobject_cast<FrmAnImpianto*>(Apri(QStringLiteral("FrmAnImpianto")));
        EXPECT_NE(f, nullptr);
        return f;
    }
    FrmAnImpianto* Connesso()
    {
        FrmAnImpianto* f = Scheda();
        if (!f) return nullptr;
        sim->start();
        f->CmdChiama_Click();
        EXPECT_TRUE(Sessione().booInLinea) << Messaggio().toStdString() << LogErrori().toStdString();
        EXPECT_EQ(Sessione().strCodiceImpConn, kCodiceTrasferimenti);
        return f;
    }
    // Transfers of windows opened as the operator opens them, each from the menus of the window on screen
    // (`voce`; none: that window's own), the transfer chosen from its menu: the window opens at rest, and the
    // transfer ends with `testo`.
    struct Esito {
        const char* voce;
        const char* comando;  // "MnuCarica", "MnuScarica" (asks once, then reads back), "MnuCaricaD" (asks nothing)
        const char* testo;
    };
    void Esiti(std::initializer_list<Esito> casi)
    {
        for (const Esito& c : casi) {
            SCOPED_TRACE(std::string(c.voce ? c.voce : "") + " " + c.comando);
            if (c.voce) {
                ASSERT_TRUE(Premi_Controllo(Finestra_Attiva(), QLatin1String(c.voce)));
                Elabora();
                EXPECT_EQ(Messaggio(), Leggi_Dizionario(144)) << "opened in its session, at rest";
            }
            QWidget* f = Finestra_Attiva();
            emit f->findChild<QMenu*>(QStringLiteral("MnuTrasferimento"))->aboutToShow();
            if (QLatin1String(c.comando) != QLatin1String("MnuCaricaD"))
                Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
            ASSERT_TRUE(Premi_Controllo(f, QLatin1String(c.comando)));
            Elabora();
            EXPECT_EQ(Finestra_Attiva(), f);
            EXPECT_EQ(Messaggio(), QString::fromLatin1(c.testo)) << LogErrori().toStdString();
            EXPECT_EQ(Risposte_InAttesa(), 0) << "the question was asked";
        }
    }
    testsupport::LatoPannello& Lato() { return interna ? static_cast<testsupport::LatoPannello&>(*interna) : pty; }
    // Distinct requests of a code (the engine posts a request again when its answer is slow to come).
    int Distinte(quint8 codice) const
    {
        QSet<QByteArray> viste;
        for (const QByteArray& r : sim->requests)
            if (!r.isEmpty() && quint8(r.at(0)) == codice) viste.insert(codice == 125 || codice == 124 || codice == 97 ? r.left(2) : r);
        return int(viste.size());
    }

    testsupport::PtyPair pty;
    std::unique_ptr<testsupport::LineaInterna> interna;
    std::unique_ptr<PanelSimulator> sim;
    PanelImage image;
    QByteArray modem, telefoni;
};

TEST_F(Trasferimenti, DorvoCallLogsInAndRunsTheStartUpUploads)
{
    ImpiantoDorvo();
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    // The password: the access code then the installation code, each digit as "0" and the digit.
    ASSERT_FALSE(sim->requests.isEmpty());
    EXPECT_EQ(sim->requests.first(), B(73) + QByteArray("010203040506" "0000000000000402"));
    EXPECT_GE(image.count(49), 1);
    EXPECT_GE(image.count(98), 1);
    EXPECT_GE(image.count(117), 1);
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << "the configuration matches: no question";
    EXPECT_EQ(f->CmdChiama->text(), Leggi_Dizionario(9));
    EXPECT_TRUE(Voce(f, "MnuTrasferimento")->isEnabled());
    EXPECT_TRUE(PollStato_Attivo()) << "a Dorvo call on the direct line arms the status poll";
    EXPECT_TRUE(RigheLog().contains("216/32/7/42"));
    EXPECT_FALSE(LogErrori().contains("123456"));
    EXPECT_FALSE(Sessione().booOccupato);
}

// A log-in that fails says what the panel did: a panel that keeps polling but never takes the password, one
// that rejects its frames, a line where nothing comes; each with its error-log line under the family's routine,
// and no session left.
TEST_F(Trasferimenti, AFailedLogInShowsItsCause)
{
    ImpiantoDorvo();
    const struct {
        const char* caso;
        bool silenzioso;
        int ignorate, rifiuti;
        int testo;
        const char* log;
    } casi[] = {{"never takes it", false, 1000, 0, 162, "did not answer the log-in"},
                {"rejects it", false, 0, 1000, testiSessione::kAccessoRifiutato, "refused the log-in password"},
                {"silent", true, 0, 0, 526, "nothing came from the line"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        FrmAnImpianto* f = Scheda();
        ASSERT_TRUE(f);
        sim->silent = c.silenzioso;
        sim->ignoreRequests = c.ignorate;
        sim->naksPerFrame = c.rifiuti;
        sim->start();
        QTest::mouseClick(f->CmdChiama, Qt::LeftButton);
        EXPECT_FALSE(Sessione().booInLinea);
        EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(217).trimmed() + ": " + Leggi_Dizionario(c.testo).trimmed());
        const QStringList righe = LogErrori().split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(righe.isEmpty());
        EXPECT_TRUE(righe.last().contains("\tDorvo.Connetti\t") && righe.last().contains(c.log)) << LogErrori().toStdString();
        EXPECT_FALSE(LogErrori().contains("123456"));
        EXPECT_EQ(f->CmdChiama->text(), Leggi_Dizionario(89));
        sim->stop();
    }
}

// A start-up upload of the call that fails ends the session and says why: the link's reset of the line does
// not leave a bare "Not connected" over it.
TEST_F(Trasferimenti, AFailedStartUpUploadSaysWhyOnceTheSessionEnded)
{
    ImpiantoDorvo();
    const QByteArray identita = B(Cerca_ComandoCarico(QStringLiteral("UP_NODO_IO"))->codice) + B(0);
    const QByteArray risposta = image.replies.value(identita);
    ASSERT_FALSE(risposta.isEmpty());
    // The failure names the step and that the call ended.
    const QString passo = Leggi_Dizionario(51).trimmed() + ": " + Leggi_Dizionario(35).trimmed() + " - ";
    const struct {
        const char* caso;
        QByteArray nodo;  // the central unit's answer to its node identity (none: no answer)
        QString testo;
    } casi[] = {{"no answer", {}, passo + Leggi_Dizionario(162).trimmed()}, {"refused", risposta.left(3), passo}};
    const QString attesa = Leggi_Dizionario(829).trimmed();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.nodo.isEmpty()) image.replies.remove(identita);
        else image.set(identita, c.nodo);
        FrmAnImpianto* f = Scheda();
        ASSERT_TRUE(f);
        QStringList pannello;
        QTimer guarda;
        guarda.setInterval(0);
        QObject::connect(&guarda, &QTimer::timeout, [&] {
            if (pannello.isEmpty() || pannello.last() != f->PMessaggi->text()) pannello << f->PMessaggi->text();
            if (pannello.size() > 1 && pannello.last().endsWith(attesa.arg(20))) Foto(f, QStringLiteral("scheda-avvio-attesa"));
        });
        guarda.start();
        sim->start();
        QTest::mouseClick(f->CmdChiama, Qt::LeftButton);
        guarda.stop();
        EXPECT_FALSE(Sessione().booInLinea);
        EXPECT_TRUE(f->PMessaggi->text().startsWith(c.testo)) << f->PMessaggi->text().toStdString();
        if (c.nodo.isEmpty()) {
            // The unanswered wait counts down its seconds after its step, as every transfer's does.
            const QString conta = Leggi_Dizionario(35).trimmed() + " - " + attesa.arg(30);
            EXPECT_TRUE(std::any_of(pannello.begin(), pannello.end(), [&](const QString& t) { return t.endsWith(conta); }))
                << pannello.join('|').toStdString();
        }
        EXPECT_EQ(f->CmdChiama->text(), Leggi_Dizionario(89));
        Foto(f, QStringLiteral("scheda-avvio-fallito-") + QLatin1String(c.caso).left(2));
        sim->stop();
    }
}

// The session's end is logged against the installation in session, also when another one is selected by then.
TEST_F(Trasferimenti, TheEndOfASessionIsLoggedAgainstTheInstallationInSession)
{
    ImpiantoDorvo();
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    AggiungiCliente(8, QStringLiteral("Bianchi"));
    AggiungiImpianto(43, QStringLiteral("Kest"), 8);
    ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Kest"), QStringLiteral("Bianchi"), QStringLiteral("8")));
    Accoda_Pulsante("FrmMsgBox", "Command1");
    QTest::mouseDClick(f->PctConn, Qt::LeftButton);
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_TRUE(RigheLog().contains("217/32/7/42")) << RigheLog().join(' ').toStdString();
    EXPECT_EQ(Selezione().strCodiceImpLog, QStringLiteral("00000043")) << "the selection's own entries go on as before";
}

TEST_F(Trasferimenti, DorvoWholeDownloadThenReadBackReturnsWhatWasSent)
{
    ImpiantoDorvo();
    const QStringList prima = Contenuto();
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    int massimo = 0;
    QObject::connect(f->ProgressBar1, &QProgressBar::valueChanged, [&](int v) { massimo = std::max(massimo, v); });
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    // The image now holds what was downloaded; the read-back wrote it back.
    EXPECT_EQ(Contenuto(), prima);
    EXPECT_EQ(Distinte(97), 5) << "the central unit and four concentrators";
    EXPECT_GE(image.count(90), 1);
    EXPECT_GE(image.count(85), 1) << "24 sectors: both sector frames";
    EXPECT_GE(image.count(89), 1) << "Dorvmaxim: both group frames";
    EXPECT_TRUE(image.replies.contains(B(96) + B(3 * 16 + 5))) << "line 3 node 5 at address 53";
    EXPECT_EQ(modem, QByteArray(58, '\x05'));
    EXPECT_EQ(telefoni, QByteArray(6 * 30, '7')) << "firmware band 2: 30-byte slots";
    EXPECT_FALSE(Valore(Percorso_Dati(kDbAnagraf), "SELECT DownTotale FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(Valore(Percorso_Dati(kDbAnagraf), "SELECT UpTotale FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(f->LblUSD->text().isEmpty());
    EXPECT_FALSE(f->LblUCD->text().isEmpty());
    const QStringList log = RigheLog();
    EXPECT_GE(log.indexOf("240/32/7/42"), log.indexOf("241/32/7/42"));
    EXPECT_GE(log.indexOf("241/32/7/42"), 0);
    EXPECT_GT(massimo, 9000) << "download and read-back fill the bar";
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_EQ(Sessione().strCodiceImpConn, kCodiceTrasferimenti);
}

// A transfer that went through says what it moved, and a download says so once its read-back is over: the
// card's whole panel, and windows of the installation menus (a family's own and a shared one, the events).
TEST_F(Trasferimenti, ATransferThatWentThroughSaysWhatItMoved)
{
    ImpiantoDorvo();
    image.setEventBlocks({});  // an event memory with nothing new
    ASSERT_TRUE(Connesso());
    Esiti({{nullptr, "MnuCarica", "Upload completed: Whole panel"},
           {nullptr, "MnuScarica", "Download completed and read back: Whole panel"},
           {"MnuProgCentrale_1", "MnuCarica", "Upload completed: Zones"},
           {nullptr, "MnuScarica", "Download completed and read back: Zones"},
           {"MnuProg_7", "MnuCarica", "Upload completed: Sectors"},
           {"MnuMemoriaE", "MnuCaricaD", "Upload completed: Event memory"}});
    EXPECT_TRUE(RigheLog().contains("241/186/7/42")) << RigheLog().join(' ').toStdString();
}

TEST_F(Trasferimenti, DorvminiSendsOneSectorAndOneGroupFrame)
{
    ImpiantoDorvo(QStringLiteral("Dorvmini"));
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    EXPECT_GE(image.count(84), 1);
    EXPECT_EQ(image.count(85), 0);
    EXPECT_GE(image.count(88), 1);
    EXPECT_EQ(image.count(89), 0);
    EXPECT_GE(image.count(53), 1);
    EXPECT_EQ(image.count(54), 0);
    EXPECT_EQ(image.count(58), 0);
    EXPECT_EQ(telefoni, QByteArray(6 * 30, '7'));
}

TEST_F(Trasferimenti, PanelFallingSilentStopsTheUploadAndKeepsTheBlocksNotReplaced)
{
    ImpiantoDorvo();
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    // Give the panel different zones for node 1 of line 1, then let it fall silent after a few requests.
    image.set(B(96) + B(17), B(17) + QByteArray(4 * 25, '\x01'));
    const QStringList prima = Contenuto();
    image.answerLimit = image.codes.size() + 3;  // sectors, communicator, telephone numbers
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_TRUE(StatoSequenza().booErroreCarico);
    EXPECT_TRUE(f->PMessaggi->text().startsWith(Leggi_Dizionario(218).trimmed())) << f->PMessaggi->text().toStdString();
    const QStringList dopo = Contenuto();
    for (int i = 0; i < std::min(dopo.size(), prima.size()); ++i)
        EXPECT_EQ(dopo[i], prima[i]) << "nothing past the last answered block is written";
    EXPECT_EQ(dopo.size(), prima.size());
    EXPECT_TRUE(Valore(Percorso_Dati(kDbAnagraf), "SELECT UpTotale FROM Impianti WHERE CodiceImp = 42").isNull());
    EXPECT_FALSE(RigheLog().contains("240/32/7/42"));
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
    // The link is idle again: no transfer runs and nothing waits to be sent.
    EXPECT_FALSE(Trasferimento_InCorso());
    EXPECT_TRUE(Trama().strComandoTx.isEmpty());
    EXPECT_TRUE(Sessione().strStatoComando.isEmpty());
}

// A whole upload shows where it is: the bar names the block in hand, n of m, from the first block on, and
// while the panel keeps a block waiting the status panel counts down the seconds the wait still may last;
// the failure that ends the wait is shown alone.
TEST_F(Trasferimenti, AWholeUploadShowsTheBlockInHandAndTheTimeLeftOfItsWait)
{
    ImpiantoDorvo();
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    image.answerLimit = image.codes.size() + 3;  // a few blocks in, the panel falls silent
    QStringList barra, pannello;
    QTimer guarda;
    guarda.setInterval(0);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        if (f->ProgressBar1->isVisible() && (barra.isEmpty() || barra.last() != f->ProgressBar1->text()))
            barra << f->ProgressBar1->text();
        if (pannello.isEmpty() || pannello.last() != f->PMessaggi->text()) pannello << f->PMessaggi->text();
    });
    guarda.start();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    ASSERT_TRUE(Premi_Controllo(f, QStringLiteral("MnuCarica")));
    guarda.stop();
    ASSERT_TRUE(StatoSequenza().booErroreCarico);

    const QString blocco = Leggi_Dizionario(831).trimmed();
    ASSERT_FALSE(barra.isEmpty());
    const QRegularExpression n_di_m(
        QRegularExpression::escape(blocco).replace("\\%1", "(\\d+)").replace("\\%2", "(\\d+)"));
    QList<int> numeri;
    int totale = 0;
    for (const QString& t : barra) {
        const auto m = n_di_m.match(t);
        if (!m.hasMatch()) continue;
        numeri << m.captured(1).toInt();
        totale = m.captured(2).toInt();
    }
    ASSERT_FALSE(numeri.isEmpty()) << barra.join('|').toStdString();
    EXPECT_EQ(numeri.first(), 1) << "the first block shows before its answer comes";
    EXPECT_GT(numeri.last(), 1) << barra.join('|').toStdString();
    EXPECT_LT(numeri.last(), totale) << "the run stopped at the block that got no answer";
    EXPECT_TRUE(std::is_sorted(numeri.begin(), numeri.end()));

    const QString attesa = Leggi_Dizionario(829).trimmed();
    QList<int> secondi;
    for (const QString& t : pannello) {
        const int i = t.indexOf(QStringLiteral(" - ") + attesa.left(attesa.indexOf("%1")));
        if (i < 0) continue;
        EXPECT_TRUE(t.startsWith(Leggi_Dizionario(240).trimmed())) << t.toStdString();
        secondi << QString(t.mid(i + 3)).remove(QRegularExpression("\\D")).toInt();
    }
    ASSERT_FALSE(secondi.isEmpty()) << pannello.join('|').toStdString();
    EXPECT_TRUE(secondi.contains(35));
    EXPECT_TRUE(secondi.contains(1)) << "the unanswered block is waited for to its last second";
    EXPECT_TRUE(f->PMessaggi->text().startsWith(Leggi_Dizionario(218).trimmed())) << f->PMessaggi->text().toStdString();
    EXPECT_FALSE(f->PMessaggi->text().contains(attesa.left(4))) << "no time left once the wait is over";
    EXPECT_FALSE(f->ProgressBar1->isVisible());
}

TEST_F(Trasferimenti, ReplyOfTheWrongLengthFailsItsStep)
{
    ImpiantoDorvo();
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    const QVariant prima = Valore(Db(), "SELECT CicliFurto FROM Centrale");
    image.set(B(64), QByteArray(7, '\x02'));  // times and cycles: far too short
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_TRUE(StatoSequenza().booErroreCarico);
    EXPECT_TRUE(f->PMessaggi->text().startsWith(Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(626) + " - "))
        << "the step, then why: " << f->PMessaggi->text().toStdString();
    EXPECT_EQ(Valore(Db(), "SELECT CicliFurto FROM Centrale"), prima);
    EXPECT_EQ(image.count(57), 0) << "the run stops at the failed step";
    // The failed upload leaves nothing that stops the next whole download after its first step.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    EXPECT_GE(image.count(64), 2) << "the read-back after the download reached the times and cycles";
}

// A whole download step the panel refuses: each posting of it (at the start and at 15, 10 and 5 seconds left)
// goes until the frame layer gives it up, the status line tells the time left meanwhile, and the run stops at
// the step's time limit and says why, on screen and in the error log.
TEST_F(Trasferimenti, AWholeDownloadThatStopsSaysWhy)
{
    ImpiantoDorvo();
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    const QString log = LogErrori();
    sim->naksPerFrame = 1000;
    const int rinunce = Trama().intRinunce;
    QStringList dopoRinuncia;  // the status line after the first give-up
    QTimer sorveglia;          // on the virtual clock
    QObject::connect(&sorveglia, &QTimer::timeout, [&] {
        if (Trama().intRinunce > rinunce && !dopoRinuncia.contains(f->PMessaggi->text())) dopoRinuncia << f->PMessaggi->text();
    });
    platform::clock::start(sorveglia, 100);
    const qint64 inizio = platform::clock::nowMs();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    sorveglia.stop();
    sim->naksPerFrame = 0;
    EXPECT_GE(platform::clock::nowMs() - inizio, 35000);
    EXPECT_EQ(Trama().intRinunce - rinunce, 4) << "posted four times, refused each time";
    const QString passo = Leggi_Dizionario(552).trimmed() + " 1-12";
    const QString attesa = Leggi_Dizionario(241) + passo + " - " + Testo_TempoAttesa(16, false);
    EXPECT_TRUE(dopoRinuncia.contains(attesa)) << dopoRinuncia.join('|').toStdString();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(219).trimmed() + " " + passo + " - " + Leggi_Dizionario(528).trimmed());
    Foto(f, QStringLiteral("scheda-scarico-rifiutato"));
    const QString nuovo = LogErrori().mid(log.size());
    EXPECT_TRUE(nuovo.contains(passo) && nuovo.contains(Leggi_Dizionario(528).trimmed())) << nuovo.toStdString();
    EXPECT_EQ(image.count(85), 0) << "nothing after the refused step";
    EXPECT_TRUE(Sessione().booInLinea);
}

// A whole download that stops after its first blocks says which the panel took: it now holds those and no more.
TEST_F(Trasferimenti, AWholeDownloadThatStopsOnItsWayNamesWhatThePanelTook)
{
    ImpiantoDorvo();
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    image.answerLimit = image.codes.size() + 3;  // the sectors, the communicator and the numbers go; then silence
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    const QString presi = Leggi_Dizionario(310).trimmed().arg(
        QStringList{Leggi_Dizionario(552).trimmed(), Leggi_Dizionario(350).trimmed(), Leggi_Dizionario(193).trimmed()}.join(", "));
    const QString testo = f->PMessaggi->text();
    EXPECT_TRUE(testo.startsWith(Leggi_Dizionario(219).trimmed() + " " + Leggi_Dizionario(186).trimmed() + " - ")) << testo.toStdString();
    EXPECT_TRUE(testo.endsWith(presi)) << testo.toStdString();
    EXPECT_TRUE(LogErrori().contains(presi)) << LogErrori().toStdString();
    Foto(f, QStringLiteral("scheda-scarico-interrotto"));
}

TEST_F(Trasferimenti, DorvoConfigurationChangeRebuildsFromThePanel)
{
    ImpiantoDorvo();
    Esegui("DELETE FROM Nodo_IO WHERE Seriale = 3 AND Nodo = 5");  // one concentrator the database does not know
    image.set(B(96) + B(53), B(53) + QByteArray(4 * 25, '\x01'));
    image.set(B(51) + B(53), B(53) + QByteArray(3 * 7, '\x01'));
    for (const auto& [linea, nodo] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 3}}) {
        const NodoBus& n = *std::find_if(std::begin(kNodi), std::end(kNodi), [linea = linea, nodo = nodo](const NodoBus& k) { return k.linea == linea && k.nodo == nodo; });
        const int a = linea * 16 + nodo;
        image.set(B(96) + B(a), B(a) + QByteArray(n.ingressi * 25, '\x01'));
        image.set(B(51) + B(a), B(a) + QByteArray(n.uscite * 7, '\x01'));
    }
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    EXPECT_EQ(Conta(Db(), "SELECT COUNT(*) FROM Nodo_IO WHERE Seriale = 3 AND Nodo = 5"), 1);
    EXPECT_EQ(Conta(Db(), "SELECT COUNT(*) FROM Zone WHERE Seriale = 3 AND Nodo = 5"), 4);
    EXPECT_EQ(Conta(Db(), "SELECT Concentratori FROM Configurazione WHERE Seriale = 3"), 1);
    EXPECT_FALSE(StatoSequenza().booErroreCarico);
}

TEST_F(Trasferimenti, AFailedConfigurationCapturePutsTheDatabaseAndTheUploadDatesBack)
{
    ImpiantoDorvo();
    Esegui("DELETE FROM Nodo_IO WHERE Seriale = 3 AND Nodo = 5");  // the panel reports a bus the database lacks
    // Every upload date of the installation, set to a day long past.
    QStringList colonne;
    {
        Database db(Percorso_Dati(kDbAnagraf));
        for (auto rs = db.openRecordset("PRAGMA table_info(Impianti)"); !rs.eof(); rs.moveNext())
            if (rs.text("name").startsWith("Up")) colonne << rs.text("name");
        for (const QString& c : colonne)
            db.execute(QStringLiteral("UPDATE Impianti SET \"%1\" = '2001-02-03 04:05:06' WHERE CodiceImp = 42").arg(c));
    }
    ASSERT_TRUE(colonne.contains("UpZone"));
    const auto date = [&] {
        QStringList d;
        for (const QString& c : colonne)
            d << c + "=" + Valore(Percorso_Dati(kDbAnagraf), QStringLiteral("SELECT \"%1\" FROM Impianti WHERE CodiceImp = 42").arg(c)).toString();
        return d;
    };
    const QStringList datePrima = date();
    const QStringList prima = Contenuto();
    image.set(B(64), QByteArray(7, '\x02'));  // the capture's whole upload fails at the times and cycles
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    FrmAnImpianto* f = Scheda();
    ASSERT_TRUE(f);
    sim->start();
    f->CmdChiama_Click();
    EXPECT_TRUE(StatoSequenza().booErroreCarico);
    EXPECT_GT(image.count(96), 0) << "the zones were uploaded and stamped before the failure";
    EXPECT_EQ(Contenuto(), prima);
    EXPECT_EQ(Conta(Db(), "SELECT COUNT(*) FROM Nodo_IO WHERE Seriale = 3 AND Nodo = 5"), 0);
    EXPECT_EQ(date(), datePrima);
}

// The same fixtures on the real serial layer.
template <class Base>
class SuPseudoTerminale : public Base {
protected:
    bool SuPty() const override { return true; }
};
class TrasferimentiPty : public SuPseudoTerminale<Trasferimenti> {};

TEST_F(Trasferimenti, DorvoCallOverTheModemDialsAndLeavesThePollStopped)
{
    ImpiantoDorvo();
    Esegui("SELECT 1");
    {
        Database reg(Percorso_Dati(kDbAnagraf));
        reg.execute("UPDATE Impianti SET TelefonoImp1 = '0123', SaltoSegreteria = 0 WHERE CodiceImp = 42");
    }
    Impostazioni().intTipoLinea = 1;
    sim->modem = true;
    sim->connectDelayMs = 500;
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    EXPECT_TRUE(sim->modemLines.contains("ATDP0123")) << sim->modemLines.join(",").toStdString();
    EXPECT_GE(image.count(98), 1);
    EXPECT_FALSE(PollStato_Attivo()) << "no status poll over a modem";
    EXPECT_EQ(Sessione().strFormatoCom, kFormatoPanel);
    EXPECT_EQ(Impostazioni().intBaudRate, 4800) << "a modem line keeps the configured speed";
}

class TrasferimentiKest : public Trasferimenti {
protected:
    void ImpiantoKest()
    {
        AggiungiImpianto(42, QStringLiteral("Kest"), 7, {{"CodInstalla", *Cifra_CodiceAccesso("1234", "42", "CodInstalla")}});
        CreaDatabase(42, QStringLiteral("Kest"));
        ASSERT_TRUE(Seleziona_Impianto(kCodiceTrasferimenti, QStringLiteral("Kest"), QStringLiteral("Rossi"), QStringLiteral("7")));
        sim = std::make_unique<PanelSimulator>(Lato(), PanelSimulator::Framing::Blocks);
        sim->pollIntervalMs = 500;
        // On the serial line the clock is the wall's: the panel waits for the PC's answer as long as a step
        // may take, so that a busy machine's late answer never meets the panel's next poll.
        if (SuPty()) sim->answerTimeoutMs = 30000;
        sim->reply = image.reply();
        image.simulator = sim.get();
        image.addKestDownloads();
        image.set(B(38), QByteArray(98, '0'));
        auto& c = Comunicatore();
        c.DownModem = [](const ContestoComm&) { return RisultatoScarico{true, {}, QByteArray(114, '1')}; };
        c.DownTel = [](const ContestoComm&) { return RisultatoScarico{true, {}, QByteArray(144, '2')}; };
        c.UpModem = [this](const ContestoComm&, const QByteArray& r) { modem = r; return RisultatoCarico{true, true, {}, {}}; };
        c.UpTelefoni = [this](const ContestoComm&, const QByteArray& r) { telefoni = r; return RisultatoCarico{true, true, {}, {}}; };
    }
};

TEST_F(TrasferimentiKest, WholeDownloadAndReadBack)
{
    ImpiantoKest();
    Esegui("UPDATE Zone SET TipoIngresso = Zona % 4");
    const QVariant tipi = Valore(Db(), "SELECT group_concat(TipoIngresso) FROM (SELECT TipoIngresso FROM Zone ORDER BY Zona)");
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    EXPECT_EQ(sim->requests.first(), B(73) + QByteArray("010203040000" "0000000000000402"));
    EXPECT_GE(image.count(38), 1) << "the status first";
    Esegui("UPDATE Zone SET TipoIngresso = 0");
    // The panel's own block before the download is the database's.
    image.set(B(32), QByteArray());
    Esegui("UPDATE Zone SET TipoIngresso = Zona % 4");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    EXPECT_EQ(image.get(B(32)).size(), 80);
    EXPECT_EQ(Valore(Db(), "SELECT group_concat(TipoIngresso) FROM (SELECT TipoIngresso FROM Zone ORDER BY Zona)"), tipi);
    EXPECT_EQ(modem, QByteArray(114, '1'));
    EXPECT_EQ(telefoni, QByteArray(144, '2'));
    EXPECT_GE(RigheLog().indexOf("240/32/7/42"), 0);
    // An operator below installer grade uploads only the communicator and the numbers.
    Accedi(5);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    const int prima = image.count(32);
    f->MnuCarica_Click();
    EXPECT_EQ(image.count(32), prima);
    EXPECT_FALSE(StatoSequenza().booErroreCarico);
    EXPECT_FALSE(f->ProgressBar1->isVisible());
}

TEST_F(TrasferimentiKest, ATransferThatWentThroughSaysWhatItMoved)
{
    ImpiantoKest();
    ASSERT_TRUE(Connesso());
    // The panel holds the central unit's block once it was downloaded.
    Esiti({{"MnuProgCentrale_1", "MnuScarica", "Download completed and read back: Central unit"},
           {nullptr, "MnuCarica", "Upload completed: Central unit"}});
}

class TrasferimentiLirnu : public Trasferimenti {
protected:
    void ImpiantoLirnu(const QString& modello)
    {
        AggiungiImpianto(42, modello, 7, {{"CodInstalla", *Cifra_CodiceAccesso("123456", "42", "CodInstalla")}});
        CreaDatabase(42, modello);
        ASSERT_TRUE(Seleziona_Impianto(kCodiceTrasferimenti, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
        image.addLirnuDownloads();
        // No remote nodes, nothing armed, firmware 1.21, no callback.
        image.set(B(98), modello == "Tuvio" ? QByteArray::fromHex("000000000001210000") : QByteArray::fromHex("0000000001210000"));
        auto& c = Comunicatore();
        c.DownModemLirnu = [](const ContestoComm&) { return RisultatoScarico{true, {}, QByteArray(20, '\x03')}; };
        // A number field and its event-class byte, as the real builder makes them.
        c.DownTelLirnu = [](const ContestoComm& numero, int n) { return RisultatoScarico{true, {}, QByteArray(n, char(numero.intNumTelefono)) + char(7)}; };
        c.UpModemLirnu = [this](const ContestoComm&, const QByteArray& r) { modem = r; return RisultatoCarico{true, true, {}, {}}; };
        c.UpTelefLirnu = [this](const ContestoComm&, const QByteArray& r, int) { telefoni += r; return RisultatoCarico{true, true, {}, {}}; };
    }
};

TEST_F(TrasferimentiLirnu, LirniUploadVisitsItsBoardsWithoutDescriptions)
{
    ImpiantoLirnu(QStringLiteral("Lirni"));
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    // The panel's blocks come from a download of the database (the whole download fills the image).
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    ASSERT_EQ(f->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    EXPECT_EQ(image.count(140), 0);
    EXPECT_EQ(image.count(139), 0);
    EXPECT_EQ(Distinte(124), 6);
    EXPECT_EQ(telefoni.size(), 6 * 13);
    EXPECT_FALSE(f->chkCallback->isHidden()) << "a known firmware offers the callback option";
}

TEST_F(TrasferimentiLirnu, ATransferThatWentThroughSaysWhatItMoved)
{
    ImpiantoLirnu(QStringLiteral("Lirni"));
    ASSERT_TRUE(Connesso());
    Esiti({{nullptr, "MnuScarica", "Download completed and read back: Whole panel"},
           {"MnuProgCentrale_2", "MnuCarica", "Upload completed: Outputs"},
           {nullptr, "MnuScarica", "Download completed and read back: Outputs"}});
}

// A Lirnu call the panel does not answer is logged under the family's own routine.
TEST_F(TrasferimentiLirnu, AFailedLogInIsLoggedUnderTheLirnuRoutine)
{
    ImpiantoLirnu(QStringLiteral("Lirni"));
    FrmAnImpianto* f = Scheda();
    ASSERT_TRUE(f);
    sim->ignoreRequests = 1000;
    sim->start();
    QTest::mouseClick(f->CmdChiama, Qt::LeftButton);
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(217).trimmed() + ": " + Leggi_Dizionario(162).trimmed());
    EXPECT_TRUE(LogErrori().contains("\tLirnu.Connetti\t0 Installation 00000042: the panel did not answer the log-in"))
        << LogErrori().toStdString();
    EXPECT_FALSE(LogErrori().contains("Kest.Connetti"));
}

TEST_F(TrasferimentiLirnu, APresenceCaptureThatCannotFollowTheZonesChangesNothing)
{
    ImpiantoLirnu(QStringLiteral("Lirni"));
    // The panel reports node 1 fitted; the database lacks a zone row that node 4 needs.
    image.set(B(98), QByteArray::fromHex("8000000001210000"));
    Esegui("DELETE FROM Zone WHERE Indirizzo = 'A' AND Zona = 8");
    const QString nodi = Valore(Db(), "SELECT group_concat(Presenza) FROM (SELECT Presenza FROM Nodo_IO ORDER BY Indirizzo)").toString();
    const QString zone = Valore(Db(), "SELECT group_concat(Presente) FROM (SELECT Presente FROM Zone ORDER BY Indirizzo, Zona)").toString();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    FrmAnImpianto* f = Scheda();
    ASSERT_TRUE(f);
    sim->start();
    f->CmdChiama_Click();
    EXPECT_TRUE(StatoSequenza().booErroreCarico);
    EXPECT_TRUE(LogErrori().contains("FrmAnImpianto.UpConfLirnu")) << LogErrori().toStdString();
    EXPECT_EQ(Valore(Db(), "SELECT group_concat(Presenza) FROM (SELECT Presenza FROM Nodo_IO ORDER BY Indirizzo)").toString(), nodi);
    EXPECT_EQ(Valore(Db(), "SELECT group_concat(Presente) FROM (SELECT Presente FROM Zone ORDER BY Indirizzo, Zona)").toString(), zone);
    ASSERT_FALSE(StatoArchivi(Stato_Selezione()).aNodiPresenti.empty());
    EXPECT_FALSE(StatoArchivi(Stato_Selezione()).aNodiPresenti.front()) << "the memory keeps what the database holds";
    EXPECT_FALSE(StatoArchivi(Stato_Selezione()).booPresenzaA);
}

TEST_F(TrasferimentiLirnu, WholeDownloadAndReadBackOfATuvio)
{
    ImpiantoLirnu(QStringLiteral("Tuvio"));
    Esegui("UPDATE Zone SET Descrizione = 'Zona ' || Zona");
    const QVariant descrizioni = Valore(Db(), "SELECT group_concat(trim(Descrizione)) FROM (SELECT Descrizione FROM Zone WHERE Indirizzo = '0' ORDER BY Zona)");
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    EXPECT_EQ(sim->requests.first(), B(73) + QByteArray::fromHex("123456" "00000042"));
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intVersioneNota, 1);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    EXPECT_GE(image.count(140), 1) << "the zone descriptions follow the zones on Tuvio";
    EXPECT_GE(image.count(139), 1);
    EXPECT_EQ(Distinte(125), 6);
    EXPECT_EQ(telefoni.size(), 6 * 13) << "known firmware: numbers of 12 bytes and the class byte";
    EXPECT_EQ(Valore(Db(), "SELECT group_concat(trim(Descrizione)) FROM (SELECT Descrizione FROM Zone WHERE Indirizzo = '0' ORDER BY Zona)").toString(),
              descrizioni.toString());
    EXPECT_GE(RigheLog().indexOf("241/32/7/42"), 0);
    EXPECT_GE(RigheLog().indexOf("240/32/7/42"), 0);
}

// ---- the real communicator codecs and report-code runs, end to end

// A whole download of an installation whose communicator block was never uploaded cannot send that block:
// it fails there and says so. After one whole upload the download and its read-back go through.
TEST_F(TrasferimentiPty, DorvoWithTheRealCodecsUploadsThenDownloads)
{
    ImpiantoDorvo();
    Comunicatore().reset();
    Esegui("UPDATE Modem SET Proto = 35");  // reports with C200B: the per-zone codes travel too
    Esegui("UPDATE Zone SET Codici = 42 WHERE Seriale = 1 AND Nodo = 1 AND Zona = 2");
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    // Never uploaded: the step and why, on screen in the operator's words, in the error log in the codec's.
    const QString perche = QStringLiteral("No communicator block was received from the panel: upload it first");
    EXPECT_EQ(f->PMessaggi->text(),
              Leggi_Dizionario(219).trimmed() + " " + Leggi_Dizionario(350) + " - " + Leggi_Dizionario(818).trimmed());
    EXPECT_TRUE(LogErrori().contains(perche));
    EXPECT_EQ(image.count(84), 0) << "known before the first step: nothing was sent";
    EXPECT_TRUE(Valore(Percorso_Dati(kDbAnagraf), "SELECT DownTotale FROM Impianti WHERE CodiceImp = 42").isNull());

    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    ASSERT_EQ(f->PMessaggi->text(), "Upload completed: Whole panel") << LogErrori().toStdString();
    EXPECT_EQ(Valore(Db(), "SELECT Blocco_Modem FROM Modem").toByteArray(), QByteArray(58, '\x05'));

    image.set(B(34), QByteArray());  // what the panel holds now comes from the download only
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    EXPECT_EQ(image.get(B(34)), QByteArray(58, '\x05'));
    EXPECT_EQ(image.get(B(35)), QByteArray(6 * 30, '7'));
    EXPECT_EQ(Distinte(121), 4) << "the per-zone codes of lines 3 down to 0";
    EXPECT_EQ(Distinte(119), 4) << "and read back";
    EXPECT_EQ(Conta(Db(), "SELECT Codici FROM Zone WHERE Seriale = 1 AND Nodo = 1 AND Zona = 2"), 42);
    EXPECT_FALSE(Valore(Percorso_Dati(kDbAnagraf), "SELECT DownTotale FROM Impianti WHERE CodiceImp = 42").isNull());
}

class TrasferimentiKestPty : public SuPseudoTerminale<TrasferimentiKest> {};

TEST_F(TrasferimentiKestPty, WithTheRealCodecsUploadsThenDownloads)
{
    ImpiantoKest();
    Comunicatore().reset();
    FrmAnImpianto* f = Connesso();
    ASSERT_TRUE(f);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_TRUE(f->PMessaggi->text().startsWith(Leggi_Dizionario(219).trimmed() + " " + Leggi_Dizionario(350) + " - "))
        << "never uploaded: " << f->PMessaggi->text().toStdString();

    const QByteArray modem(114, '\x21'), numeri = QByteArray::fromHex("0432123456") + QByteArray(19, '\0');
    image.set(B(34), modem);
    image.set(B(35), numeri.repeated(6));
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    ASSERT_EQ(f->PMessaggi->text(), "Upload completed: Whole panel") << LogErrori().toStdString();
    image.set(B(34), QByteArray());
    image.set(B(35), QByteArray());
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
    EXPECT_EQ(image.get(B(34)), modem);
    EXPECT_EQ(image.get(B(35)), numeri.repeated(6));
}

// The panel's programming first comes from a download through stand-ins for the communicator codecs (the
// panel holds blocks this build does not decode); then the real codecs upload it and download it again.
class TrasferimentiLirnuVeri : public TrasferimentiLirnu {
protected:
    void Corsa_Reale(const QString& modello)
    {
        ImpiantoLirnu(modello);
        FrmAnImpianto* f = Connesso();
        ASSERT_TRUE(f);
        const CodecComunicatore stand_in = Comunicatore();
        Comunicatore().reset();
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
        f->MnuScarica_Click();
        EXPECT_TRUE(f->PMessaggi->text().startsWith(Leggi_Dizionario(219).trimmed())) << "never uploaded";
        Comunicatore() = stand_in;
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
        f->MnuScarica_Click();
        ASSERT_EQ(f->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();

        Comunicatore().reset();
        if (modello == QLatin1String("Tuvio")) image.set(B(139) + B(0), B(0) + QByteArray("short"));  // no descriptions
        Esegui("UPDATE Zone SET Descrizione = 'Kept' WHERE Indirizzo = '0'");
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
        f->MnuCarica_Click();
        ASSERT_EQ(f->PMessaggi->text(), "Upload completed: Whole panel") << LogErrori().toStdString();
        EXPECT_EQ(Valore(Db(), "SELECT Blocco_Modem FROM Modem").toByteArray(), QByteArray(20, '\x03'));
        EXPECT_EQ(Conta(Db(), "SELECT COUNT(*) FROM Zone WHERE Indirizzo = '0' AND Descrizione = 'Kept'"),
                  Conta(Db(), "SELECT COUNT(*) FROM Zone WHERE Indirizzo = '0'"))
            << "a short description reply writes nothing and fails nothing";
        for (int i = 0; i < 6; ++i) image.set(B(124) + B(i), QByteArray());
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
        f->MnuScarica_Click();
        EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Whole panel") << LogErrori().toStdString();
        EXPECT_EQ(image.get(B(124) + B(5)).size(), 1 + 13) << "the number field and its class byte";
        EXPECT_EQ(image.get(B(34)), QByteArray(20, '\x03'));
    }
};

class TrasferimentiLirnuVeriPty : public SuPseudoTerminale<TrasferimentiLirnuVeri> {};

TEST_F(TrasferimentiLirnuVeriPty, Lirni) { Corsa_Reale(QStringLiteral("Lirni")); }
TEST_F(TrasferimentiLirnuVeri, Tuvio) { Corsa_Reale(QStringLiteral("Tuvio")); }

}  // namespace
