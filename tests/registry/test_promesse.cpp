// The promises every programming, status and communicator window keeps, held for each one from a table of
// its rights and commands: the window opened from the card through the installation menu, its controls used
// as the operator would (or forced, as a control reached some other way), the panel simulator behind the
// in-process line. Below each right nothing reaches the panel and no database file changes; with the panel
// refusing each step of a command in turn, the failure text shows and nothing is recorded or read back.

#include "Ambiente.h"

#include "families/CaricoStato.h"
#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "codecs/StatoCodec.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Dizionario.h"
#include "shell/Livelli.h"
#include "shell/MenuImpianto.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/Percorsi.h"
#include "support/LineaInterna.h"
#include "support/PanelImage.h"
#include "support/PanelSimulator.h"

#include <QAbstractButton>
#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

namespace {

// One installation a family, each with its own code.
int Numero_Impianto(const QString& modello)
{
    static const QStringList kModelli{"Kest", "Dorvmaxim", "Lirni", "Pask"};
    return 42 + int(kModelli.indexOf(modello));
}
QString Codice_Impianto(const QString& modello) { return QString::number(Numero_Impianto(modello)).rightJustified(8, '0'); }

// A control of a window that acts on the panel or the database, and the right it needs.
struct Controllo {
    const char* nome;  // objectName of the button or the menu entry
    Diritto diritto;
};

// A row of the table: a registered window, the model it is opened for, the installation-menu entry that
// opens it from the card, and its controls.
struct Riga {
    const char* finestra;
    const char* modello;
    const char* voce;
    std::vector<Controllo> controlli;
};

const Riga kFinestre[] = {
    {"FrmCentrale", "Kest", "MnuProgCentrale_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmTelModem", "Kest", "MnuProgModem_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmStatoIm", "Kest", "MnuStatoI",
     {{"CmdApplica", Diritto::ComandoStato}, {"CmdReset", Diritto::ComandoStato}, {"CmdTestB", Diritto::ComandoStato}}},
    {"FrmAttivatori", "Kest", "MnuProgAttivatori_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmTelModemDorvo", "Dorvmaxim", "MnuProgModem_1",
     {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}, {"MnuScaricaP", Diritto::Scarica}}},
    {"FrmStatoDorvo", "Dorvmaxim", "MnuStatoI", {{"Attiva", Diritto::ComandoStato}, {"TestBattery", Diritto::ComandoStato}}},
    {"FrmAttivatori", "Dorvmaxim", "MnuProgAttivatori_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmTelModemLirnu", "Lirni", "MnuProgModem_1",
     {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}, {"MnuScaricaP", Diritto::Scarica},
      {"MnuScaricaTel", Diritto::Scarica}}},
    {"FrmStatoLirnu", "Lirni", "MnuStatoI",
     {{"Attiva", Diritto::ComandoStato}, {"Escludi", Diritto::ComandoStato}, {"cmdClockDownLoad", Diritto::Scarica}}},
    {"FrmTelModemPask", "Pask", "MnuProgModem_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmStatoPask", "Pask", "MnuStatoI",
     {{"CmdSendArea", Diritto::ComandoStato}, {"CmdRecvArea", Diritto::ComandoStato}, {"Escludi", Diritto::ComandoStato}}},
    // The programming windows of each family.
    {"FrmUnitaC", "Dorvmaxim", "MnuProgCentrale_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmSeriale", "Dorvmaxim", "MnuSeriale1_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmParzInse", "Dorvmaxim", "MnuProg_5", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmTempCicl", "Dorvmaxim", "MnuProg_6", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmSettori", "Dorvmaxim", "MnuProg_7", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmZoneAnd", "Dorvmaxim", "MnuProg_8", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmProgOr", "Dorvmaxim", "MnuProg_9", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmDescZone", "Dorvmaxim", "MnuDescrizioneZ", {{"CmdSalva", Diritto::Salva}}},
    {"FrmDescOut", "Kest", "MnuDescrizioneU", {{"CmdSalva", Diritto::Salva}}},
    {"FrmUnitaCLirnu", "Lirni", "MnuProgCentrale_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmSeriaLirnu", "Lirni", "MnuSeriale1_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmConfLirnu", "Lirni", "MnuProg_6", {{"CmdSalva", Diritto::Salva}}},
    {"FrmTempCicl", "Lirni", "MnuProg_5", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmUnitaCPask", "Pask", "MnuProgCentrale_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmClusterPask", "Pask", "MnuSeriale1_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmBoardPask", "Pask", "MnuSeriale1_3", {{"MnuScarica", Diritto::Scarica}}},
    {"FrmSicurezzaPask", "Pask", "MnuProg_5", {{"CmdSave", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmProgOrPask", "Pask", "MnuProg_9", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
};

// A remote command that goes through with the window as it opens, whether it reads its result back, and the
// requests the window makes before it (a fresh reading of the state the command changes), answered.
struct Comando {
    const char* finestra;
    const char* modello;
    const char* voce;
    const char* controllo;
    bool rilettura;
    int prima = 0;
};

constexpr quint8 kStatoSettoriDorvo = 117;  // "UP_STATO_SETTORI"

const Comando kComandi[] = {
    {"FrmStatoIm", "Kest", "MnuStatoI", "CmdTestB", false},
    {"FrmStatoIm", "Kest", "MnuStatoI", "CmdReset", true},
    {"FrmStatoIm", "Kest", "MnuStatoI", "CmdApplica", true},
    {"FrmStatoDorvo", "Dorvmaxim", "MnuStatoI", "TestBattery", false},
    {"FrmStatoDorvo", "Dorvmaxim", "MnuStatoI", "Attiva", true, 1},
    {"FrmStatoLirnu", "Lirni", "MnuStatoI", "Attiva", true},
    {"FrmStatoLirnu", "Lirni", "MnuStatoI", "Escludi", true},
};

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

class Promesse : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        FrmPass::saltaAggiornamentoPerTest(true);
        Imposta_SoloRisposte(true);
        AggiungiCliente(7, QStringLiteral("Rossi"));
    }
    void TearDown() override
    {
        Chiudi();
        FrmPass::saltaAggiornamentoPerTest(false);
        AmbienteRegistro::TearDown();
    }
    void Chiudi()
    {
        if (sim) sim->stop();
        Chiudi_Finestre();
        Elabora();
        // A window that was left may ask whether to save what it holds: not the question here.
        Dialoghi_SenzaRisposta().clear();
        sim.reset();
        linea.reset();
        Sessione().reset();
    }

    // The installation of `modello` (its database made afresh), selected, with its session on the in-process line; the operator of
    // `livello`; the window opened from the card by its menu entry (or, where the grade hides the entry, as a
    // window reached some other way). Its opening uploads are done: the panel's requests start here.
    // `prima` runs on the installation's database path before the window opens (a fault to load, a state).
    QWidget* Apri_Finestra(const char* finestra, const char* modello, const char* voce, int livello,
                           const std::function<void(const QString& database)>& prima = {})
    {
        const QString m = QLatin1String(modello);
        codice_ = Codice_Impianto(m);
        if (!fatti_.contains(m)) {
            AggiungiImpianto(Numero_Impianto(m), m, 7);
            fatti_ << m;
        }
        // Each case starts from the model's fresh database.
        QFile::remove(Percorso_Impianto(codice_));
        CreaDatabase(Numero_Impianto(m), m);
        if (prima) prima(Percorso_Impianto(codice_));
        Accedi(livello);
        EXPECT_TRUE(Seleziona_Impianto(codice_, m, QStringLiteral("Rossi"), QStringLiteral("7")));
        const bool kest = m == QLatin1String("Kest");
        linea = std::make_unique<testsupport::LineaInterna>();
        sim = std::make_unique<testsupport::PanelSimulator>(
            *linea, kest ? testsupport::PanelSimulator::Framing::Blocks : testsupport::PanelSimulator::Framing::Length);
        sim->reply = image.reply();
        image.simulator = sim.get();
        auto& s = Sessione();
        s.booInLinea = true;
        s.strCodiceImpConn = codice_;
        s.intTipoTrama = kest ? tramaBlocchi : tramaLunghezza;
        StatoCodec().booImpInserito = false;
        sim->start();
        QWidget* card = Apri(QStringLiteral("FrmAnImpianto"));
        if (!card) return nullptr;
        if (QAction* a = Voce(card, QLatin1String(voce)); a && a->isEnabled()) a->trigger();
        Elabora();
        if (!Finestra_Attiva() || Finestra_Attiva()->objectName() != QLatin1String(finestra))
            Cambia_Form(Finestra_Attiva(), QLatin1String(finestra));
        Elabora();
        QWidget* f = Finestra_Attiva();
        if (!f || f->objectName() != QLatin1String(finestra)) return nullptr;
        // The opening uploads found no answer; the session stays, as it would with a panel that answers.
        FrmPass::Istanza().ferma(TimerLinea::Sicur);
        FrmPass::Istanza().ferma(TimerLinea::Sgancio);
        s.booInLinea = true;
        s.strCodiceImpConn = codice_;
        image.codes.clear();
        Dialoghi_Mostrati().clear();
        return f;
    }

    // What the databases hold, byte for byte: the installation's, the registry (stamps) and the operations log.
    QByteArray Impronta() const
    {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const QString& p : {Percorso_Impianto(codice_), Percorso_Dati(kDbAnagraf), Percorso_Dati(kDbOperaz)}) {
            QFile file(p);
            if (file.open(QIODevice::ReadOnly)) h.addData(file.readAll());
            h.addData(QByteArrayLiteral("|"));
        }
        return h.result();
    }

    // The control used, as the operator would: a button clicked, a menu entry chosen. A control the window
    // disabled is enabled first (with what holds it), as one reached some other way.
    static bool Usa(QWidget* f, const QString& nome)
    {
        if (auto* b = f->findChild<QAbstractButton*>(nome)) {
            for (QWidget* w = b; w && w != f; w = w->parentWidget()) w->setEnabled(true);
            if (auto* tab = f->findChild<QTabWidget*>())
                for (QWidget* w = b->parentWidget(); w; w = w->parentWidget())
                    if (const int i = tab->indexOf(w); i >= 0) tab->setCurrentIndex(i);
            b->click();
            return true;
        }
        if (QAction* a = Voce(f, nome)) {
            a->setEnabled(true);
            a->trigger();
            return true;
        }
        return false;
    }

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<testsupport::PanelSimulator> sim;
    testsupport::PanelImage image;

private:
    QStringList fatti_;
    QString codice_;
};

// Below each right: no dialog, no request to the panel, no database byte changed, and the refusal said.
TEST_F(Promesse, BelowEachRightNothingReachesThePanelOrTheDatabase)
{
    for (const Riga& r : kFinestre) {
        for (int livello = 1; livello <= 6; ++livello) {
            for (const Controllo& c : r.controlli) {
                if (Livello_Consente(c.diritto, livello)) continue;
                const std::string caso = std::string(r.finestra) + "/" + r.modello + " " + c.nome + " at level " +
                                         std::to_string(livello);
                QWidget* f = Apri_Finestra(r.finestra, r.modello, r.voce, livello);
                ASSERT_TRUE(f) << caso;
                const QByteArray prima = Impronta();
                ASSERT_TRUE(Usa(f, QLatin1String(c.nome))) << caso << ": no such control";
                Elabora();
                EXPECT_TRUE(image.codes.isEmpty()) << caso << ": " << image.codes.size() << " requests";
                EXPECT_EQ(Impronta(), prima) << caso << ": a database changed";
                EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << caso << ": asked " << Dialoghi_Mostrati().join(' ').toStdString();
                EXPECT_EQ(Messaggio(), Leggi_Dizionario(testiFrame::kLivello)) << caso;
                EXPECT_FALSE(Sessione().booOccupato) << caso;
                Chiudi();
            }
        }
    }
}

// No window of the table offers a close box, and a close request (the window manager's) leaves it up and
// active: it is left through its own exit.
TEST_F(Promesse, NoWindowClosesFromItsTitleBar)
{
    for (const Riga& r : kFinestre) {
        const std::string caso = std::string(r.finestra) + "/" + r.modello;
        QWidget* f = Apri_Finestra(r.finestra, r.modello, r.voce, 1);
        ASSERT_TRUE(f) << caso;
        EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint) << caso;
        ASSERT_NE(f->windowHandle(), nullptr) << caso;
        f->windowHandle()->close();
        Elabora();
        EXPECT_TRUE(f->isVisible()) << caso;
        EXPECT_EQ(Finestra_Attiva(), f) << caso;
        Chiudi();
    }
}

// The panel refuses the command, then (where there is one) its read-back: the failure text names the step,
// nothing is read back after a refused send, and no stamp or log entry is written either way.
TEST_F(Promesse, ACommandThatFailsRecordsNothing)
{
    for (const Comando& c : kComandi) {
        for (int limite = 0; limite <= (c.rilettura ? 1 : 0); ++limite) {
            const std::string caso = std::string(c.finestra) + " " + c.controllo + (limite ? ", read-back refused" : ", send refused");
            QWidget* f = Apri_Finestra(c.finestra, c.modello, c.voce, 1);
            ASSERT_TRUE(f) << caso;
            const QByteArray prima = Impronta();
            image.set(QByteArray(1, char(kStatoSettoriDorvo)), QByteArray(4, '\0'));  // no sector armed
            if (limite == 0) {
                // The command never gets through: every frame of the program is refused from it on.
                const auto risposta = image.reply();
                sim->reply = [this, risposta, c](const QByteArray& r) {
                    const auto out = risposta(r);
                    if (image.codes.size() >= c.prima) sim->naksPerFrame = 1000;
                    return out;
                };
                if (c.prima == 0) sim->naksPerFrame = 1000;
            } else {
                image.answerLimit = c.prima + limite;  // the command is taken, its read-back answered by nothing
            }
            Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
            ASSERT_TRUE(Usa(f, QLatin1String(c.controllo))) << caso;
            Elabora();
            EXPECT_EQ(image.codes.size(), c.prima + (limite ? 2 : 0)) << caso << ": nothing is asked after the refusal";
            EXPECT_TRUE(Messaggio().startsWith(T(limite ? 218 : 219) + ' ')) << caso << ": " << Messaggio().toStdString();
            EXPECT_GT(Messaggio().size(), T(219).size() + 1) << caso << ": the step is named";
            EXPECT_EQ(Impronta(), prima) << caso << ": a stamp or a log entry was written";
            EXPECT_TRUE(f->isEnabled()) << caso;
            EXPECT_FALSE(Sessione().booOccupato) << caso;
            image.answerLimit = -1;
            Svuota_Risposte();
            Chiudi();
        }
    }
}

// While a command waits for its read-back the window is busy and disabled: a second click in that wait
// sends nothing.
TEST_F(Promesse, ACommandRunsAloneUntilItsReadBackEnds)
{
    QWidget* f = Apri_Finestra("FrmStatoDorvo", "Dorvmaxim", "MnuStatoI", 1);
    ASSERT_TRUE(f);
    auto* attiva = f->findChild<QAbstractButton*>(QStringLiteral("Attiva"));
    ASSERT_TRUE(attiva);
    constexpr quint8 kAttivaSettori = 128;
    image.set(QByteArray(1, char(kStatoSettoriDorvo)), QByteArray(4, '\0'));  // the state read before the command
    bool preso = false, cliccato = false, occupato = false;
    image.downloads[kAttivaSettori] = [&](testsupport::PanelImage&, const QByteArray&) { preso = true; };
    // The first thing the program writes after the panel took the command falls in the wait before the
    // read-back: a second click then.
    QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, f, [&](const testsupport::PanelSimulator::PcFrame&) {
        if (!preso || cliccato) return;
        cliccato = true;
        occupato = Sessione().booOccupato && !f->isEnabled();
        attiva->click();
    });
    attiva->click();
    Elabora();
    EXPECT_TRUE(cliccato);
    EXPECT_TRUE(occupato);
    EXPECT_EQ(image.count(kAttivaSettori), 1);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}

// A status upload inside a command (its read-back) leaves the command's busy flag as it found it.
TEST_F(Promesse, AStatusUploadPutsTheBusyFlagBack)
{
    linea = std::make_unique<testsupport::LineaInterna>();  // its clock: the closing pause takes no time
    for (const bool prima : {true, false}) {
        Sessione().booOccupato = prima;
        {
            const CaricoStato carico(Codice_Impianto(QStringLiteral("Dorvmaxim")), {}, "Prova");
            EXPECT_TRUE(Sessione().booOccupato);
        }
        EXPECT_EQ(Sessione().booOccupato, prima);
    }
}

}  // namespace
