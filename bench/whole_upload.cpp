// A whole upload of every family against the panel simulator at time scale 1: Dorvo (three bus lines of
// fifteen concentrators), Kest, Lirnu (a Lirni), Tuvio and Pask, each in a process of its own, each against
// its protocol floor, what no program could save:
// - the sequence's own waits, from the pauses the sequences use;
// - the PC's answer delay to each poll (or ENQ) that carries a frame of a request (kRitardoTramaMs);
// - each request's wait for the poll that carries it, measured from the moment the request was ready (the
//   panel polls its interval after each exchange, so that phase depends on where the request falls in the
//   cycle, never a full interval by rule);
// - in the block framing, the PC's ACK of every reply frame but the last (kRitardoACKMs): the panel sends the
//   next frame only once it has it; the last frame's ACK leaves while the program goes on, and what it holds
//   up of the next exchange is in that exchange's wait for its poll.
// The goal: the program's own time at most 5% of the floor, as for the link's single transfers.
#if __has_include("support/PanelImage.h")
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "families/Famiglia.h"
#include "families/PassiComunicatore.h"
#include "families/dorvo/SequenzeDorvo.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "families/kest/SequenzeKest.h"
#include "families/kest/codecs/CentraleKest.h"
#include "families/lirnu/SequenzeLirnu.h"
#include "families/pask/SequenzePask.h"
#include "link/Corsa.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/ImmagineDorvo.h"
#include "support/PanelSimulator.h"
#include "support/PannelloPask.h"
#include "support/PtyPair.h"
#include "LineaBench.h"
#include "VerificaBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

using testsupport::PanelSimulator;

QByteArray B(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }

constexpr double kObiettivo = 0.05;  // the program's own time, as a share of the floor
constexpr qint64 kPollMs = 1000;     // the panel's poll interval

// One family's run: what the panel holds, the upload, and the waits its sequence takes on this panel.
struct Corsa_Famiglia {
    PanelSimulator::Framing trama = PanelSimulator::Framing::Length;
    std::function<bool()> carica;
    double attese = 0;  // ms
};

const QString kCodice = QStringLiteral("00000042");

bool Impianto(const QString& modello, int famiglia)
{
    const QString db = Percorso_Impianto(kCodice);
    if (!Crea_Database_Impianto(db, modello)) return false;
    // Its registry row, as the card has it.
    platform::db::Database anagrafe(Percorso_Dati(kDbAnagraf));
    anagrafe.execute("INSERT INTO Clienti (ID, Nome) VALUES (7, 'Rossi')");
    anagrafe.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente, CodInstalla) VALUES (?, ?, 7, ?)",
                     {kCodice.toLongLong(), modello, *Cifra_CodiceAccesso(QStringLiteral("123456"), QStringLiteral("42"), QStringLiteral("CodInstalla"))});
    Selezione().strCodiceImp = kCodice;
    Selezione().strTipoCentrale = modello;
    Selezione().intFamiglia = famiglia;
    return true;
}

QString Log_Errori()
{
    QFile f(StatoLogErrore().strFileLog);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The panel holds what the database holds: the image is filled by the family's whole download.
bool Riempi_DaScarico(PanelSimulator& panel, bool (*scarica)(const PresentazioneSequenza&, const ContestoCodec&))
{
    panel.start();
    const bool fallito = scarica(Presentazione_Predefinita(), FinestraProgrammazione::Contesto(Selezione()));
    panel.stop();
    if (fallito) std::printf("whole_upload: the download that fills the panel failed at %s\n%s", qPrintable(Sessione().strDescrTrasf), qPrintable(Log_Errori()));
    return !fallito;
}

std::optional<Corsa_Famiglia> Dorvo(testsupport::PanelImage& image)
{
    if (!Impianto(QStringLiteral("Dorvmaxim"), famDorvo)) return std::nullopt;
    const int nodi = 45;
    {
        platform::db::Database d(Percorso_Impianto(kCodice));
        d.execute("UPDATE Settori SET AllIncendio = 1, AllTecno = 1, AllSoccorso = 1, AllRete = 1, Tempo_E = 10, "
                  "Tempo_O = 30, AllGenerale = 120");
        for (int linea = 1; linea <= 3; ++linea)
            for (int nodo = 0; nodo < nodi / 3; ++nodo) {
                d.execute("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (?,?,8,6,'2.0')",
                          {linea, nodo});
                for (int z = 1; z <= 8; ++z)
                    d.execute("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori, Stato_Compl, Stato_Aus, "
                              "Descrizione) VALUES (?,?,?,1,1,0,0,'')", {linea, nodo, z});
                for (int u = 1; u <= 6; ++u)
                    d.execute("INSERT INTO Uscite (Seriale, Nodo, Num_Uscita, Tipo, Settori, Prog) VALUES (?,?,?,0,1,0)",
                              {linea, nodo, u});
            }
    }
    testsupport::Riempi_ImmagineDorvo(image, FinestraProgrammazione::Contesto(Selezione()));
    image.set(B(34), QByteArray(58, '\0'));
    image.set(B(35), QByteArray(180, ' '));
    CatturaNodiDb(kCodice);
    // The communicator codecs are not the subject here: the replies are taken as they come.
    Comunicatore().UpModemDorvo = [](const ContestoComm&, const QByteArray&) { return RisultatoCarico{true, true, {}, {}}; };
    Comunicatore().UpTelefDorvo = [](const ContestoComm&, const QByteArray&, int) { return RisultatoCarico{true, true, {}, {}}; };
    // Ten steps, the central unit's two pauses, three pauses per node; this bus has no keypad, inserter or
    // partialiser.
    const double attese = 10 * kPausaPassoDorvo + 2 * kPausaCentraleDorvo + 3 * nodi * kPausaNodoDorvo;
    return Corsa_Famiglia{PanelSimulator::Framing::Length, [] { return Proc_CaricaTotDorvo(Presentazione_Predefinita(), FinestraProgrammazione::Contesto(Selezione())); },
                          1000 * attese};
}

std::optional<Corsa_Famiglia> Kest(testsupport::PanelImage& image)
{
    if (!Impianto(QStringLiteral("Kest"), famKest)) return std::nullopt;
    // The panel holds the database's central unit, as its download builds it, and a communicator block and
    // numbers of the sizes the panel keeps.
    image.addKestDownloads();
    const RisultatoScarico centrale = DownCentrale(FinestraProgrammazione::Contesto(Selezione()));
    if (!centrale.ok) return std::nullopt;
    image.downloads[64](image, B(64) + centrale.dati);
    image.set(B(34), QByteArray(114, '1'));
    image.set(B(35), QByteArray(144, '2'));
    Comunicatore().UpModem = [](const ContestoComm&, const QByteArray&) { return RisultatoCarico{true, true, {}, {}}; };
    Comunicatore().UpTelefoni = [](const ContestoComm&, const QByteArray&) { return RisultatoCarico{true, true, {}, {}}; };
    // Central unit, communicator, telephone numbers: a pause after each.
    return Corsa_Famiglia{PanelSimulator::Framing::Blocks, [] { return Proc_CaricaTotKest(Presentazione_Predefinita(), FinestraProgrammazione::Contesto(Selezione())); },
                          1000 * 3 * kPausaCaricoKest};
}

std::optional<Corsa_Famiglia> Lirnu(testsupport::PanelImage& image, PanelSimulator& panel, const QString& modello)
{
    if (!Impianto(modello, famLirnu)) return std::nullopt;
    // A firmware the program knows (1.21), as the log-in reads it; no board beside the central unit.
    StatoArchivi(Stato_Selezione()).intVersioneNota = 1;
    image.addLirnuDownloads();
    auto& c = Comunicatore();
    c.DownModemLirnu = [](const ContestoComm&) { return RisultatoScarico{true, {}, QByteArray(20, '\x03')}; };
    c.DownTelLirnu = [](const ContestoComm& numero, int n) { return RisultatoScarico{true, {}, QByteArray(n, char(numero.intNumTelefono)) + char(7)}; };
    c.UpModemLirnu = [](const ContestoComm&, const QByteArray&) { return RisultatoCarico{true, true, {}, {}}; };
    c.UpTelefLirnu = [](const ContestoComm&, const QByteArray&, int) { return RisultatoCarico{true, true, {}, {}}; };
    if (!Riempi_DaScarico(panel, Proc_ScaricaTotLirnu)) return std::nullopt;
    // Zones, outputs, numbers, then communicator, inserters, buzzer and times: a pause after each.
    return Corsa_Famiglia{PanelSimulator::Framing::Length, [] { return Proc_CaricaTotLirnu(Presentazione_Predefinita(), FinestraProgrammazione::Contesto(Selezione())); },
                          1000 * 7 * kPausaCaricoLirnu};
}

std::optional<Corsa_Famiglia> Pask(testsupport::PannelloPask& pannello, PanelSimulator& panel)
{
    if (!Impianto(QStringLiteral("Pask"), famPask)) return std::nullopt;
    // The card reads the installation's limits when it shows it, before any transfer.
    if (const auto& limiti = Descrittore_Famiglia(famPask).limitiScheda) limiti(Stato_Selezione(), kCodice, QStringLiteral("Pask"));
    if (!testsupport::Prepara_PannelloPask(kCodice, QStringLiteral("Pask"), pannello)) return std::nullopt;
    // The central unit 2.5 with two inputs and three outputs, as the log-in reads it; the rest is the panel's.
    panel.reply = [&pannello](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 49 && (req.size() < 2 || req.at(1) == 0)) return B(49) + QByteArray::fromHex("001202050203");
        return pannello(req);
    };
    // The device blocks' codec is not the subject here: each block goes as its node and comes back as taken.
    auto& b = Blocchi_Pask();
    const auto taken = [](const auto&...) { return RisultatoCarico{true, true, {}, {}}; };
    const auto block = [](const QString&, qint16, qint16 nodo) { return RisultatoScarico{true, {}, QByteArray("blocco") + char(nodo)}; };
    b.UpZoneGlo = taken;
    b.UpUscite = taken;
    b.UpTastiera = taken;
    b.UpTelecomando = taken;
    b.DownZoneGlo = block;
    b.DownTastiera = [](const QString&, qint16, qint16 nodo) { return RisultatoScarico{true, {}, QByteArray(1, char(nodo)) + "tastiera"}; };
    b.DownTelecomando = block;
    if (!Riempi_DaScarico(panel, Proc_ScaricaTotPask)) return std::nullopt;
    // Areas, central unit, the four device classes, communicator, users, week programme: a pause after each.
    return Corsa_Famiglia{PanelSimulator::Framing::Length, [] { return Proc_CaricaTotPask(Presentazione_Predefinita(), FinestraProgrammazione::Contesto(Selezione())); },
                          1000 * 9 * kPausaCaricoPask};
}

int Esegui(const QString& famiglia)
{
    LineaBench ambiente("whole_upload");
    if (!ambiente.pronta) return 1;
    testsupport::PtyPair& pty = ambiente.pty;

    const bool kest = famiglia == QLatin1String("Kest");
    FrmPass::saltaAggiornamentoPerTest(true);
    Setup().strCommDevice = pty.slavePath();
    Setup().intTipoLinea = 0;
    Setup().intBaudRate = kest ? 4800 : 1200;
    Sessione_Scrittura().strFormatoCom = kest ? kFormatoKest : kFormatoPanel;
    Apri_Porta();
    Imposta_Porta();
    Sessione_Scrittura().booInLinea = true;
    Sessione_Scrittura().strCodiceImpConn = kCodice;
    Sessione_Scrittura().intTipoTrama = kest ? tramaBlocchi : tramaLunghezza;
    PanelSimulator panel(pty, kest ? PanelSimulator::Framing::Blocks : PanelSimulator::Framing::Length);
    panel.pollIntervalMs = kPollMs;
    testsupport::PanelImage image;
    image.simulator = &panel;
    testsupport::PannelloPask pannello;
    panel.reply = image.reply();
    std::optional<Corsa_Famiglia> corsa;
    if (famiglia == QLatin1String("Dorvo")) corsa = Dorvo(image);
    else if (kest) corsa = Kest(image);
    else if (famiglia == QLatin1String("Lirnu")) corsa = Lirnu(image, panel, QStringLiteral("Lirni"));
    else if (famiglia == QLatin1String("Tuvio")) corsa = Lirnu(image, panel, QStringLiteral("Tuvio"));
    else if (famiglia == QLatin1String("Pask")) corsa = Pask(pannello, panel);
    if (!corsa) {
        std::printf("whole_upload: %s: the installation could not be prepared\n", qPrintable(famiglia));
        return 1;
    }
    // The reply frames of every request, for the block framing's ACKs.
    int trameRisposta = 0, risposte = 0;
    const PanelSimulator::ReplyFn risposta = panel.reply;
    panel.reply = [&](const QByteArray& req) {
        const std::optional<QByteArray> r = risposta(req);
        if (r) {
            ++risposte;
            trameRisposta += int(PanelSimulator::messageFrames(panel.framing, *r, panel.framing == PanelSimulator::Framing::Length ? panel.lengthFrameSize : panel.replyFrameSize).size());
        }
        return r;
    };

    trameRisposta = risposte = 0;
    panel.pollsAtMs.clear();
    panel.received.clear();
    panel.start();

    // When each request became ready to go: the pending text of the frame layer appears. The sequence's
    // waits run the event loop, so a 1 ms watcher sees it within a millisecond.
    QList<qint64> pronte;
    bool inAttesa = false;
    QTimer osservatore;
    QObject::connect(&osservatore, &QTimer::timeout, [&] {
        const bool ora = !Trama().strComandoTx.isEmpty();
        if (ora && !inAttesa) pronte.append(platform::clock::nowMs());
        inAttesa = ora;
    });
    osservatore.start(1);

    QElapsedTimer wall;
    wall.start();
    const bool fallito = corsa->carica();
    const double ms = double(wall.nsecsElapsed()) / 1e6;
    osservatore.stop();
    panel.stop();

    // Each ready request waits for the poll that carries it: the last poll the panel wrote before the
    // request's first frame reached it. (The first poll written after the request was ready would be wrong
    // when the request became ready while a poll was on its way: that poll carries it.)
    QList<qint64> trame;
    int trameRichiesta = 0;
    for (const PanelSimulator::PcFrame& f : panel.received) {
        if (f.control || f.data.isEmpty()) continue;
        ++trameRichiesta;
        if (f.counter == 1) trame.append(f.atMs);
    }
    double fasi = 0;
    int senzaPoll = 0;
    for (const qint64 t : pronte) {
        // Strictly after: the frame of the request before may have come in the very millisecond this one was
        // posted (its reply came at once), and a request leaves at least kRitardoTramaMs after it is ready.
        const auto trama = std::upper_bound(trame.cbegin(), trame.cend(), t);
        const auto poll = trama == trame.cend() ? panel.pollsAtMs.cbegin()
                                                : std::upper_bound(panel.pollsAtMs.cbegin(), panel.pollsAtMs.cend(), *trama);
        if (poll == panel.pollsAtMs.cbegin()) {
            ++senzaPoll;
            continue;
        }
        fasi += double(std::max<qint64>(0, *std::prev(poll) - t));
    }

    const int richieste = int(trame.size());
    // Every frame of a request leaves kRitardoTramaMs after the poll (or the ENQ) it answers.
    const double timer = double(kRitardoTramaMs) * double(trameRichiesta);
    const double ack = corsa->trama == PanelSimulator::Framing::Blocks ? double(kRitardoACKMs) * (trameRisposta - risposte) : 0.0;
    const double pavimento = corsa->attese + timer + fasi + ack;
    const double proprio = ms - pavimento;
    const double quota = proprio / pavimento;
    std::printf("whole_upload: %-5s %s, %d requests (%d seen ready, %d never carried), %d reply frames; %.1f s taken, "
                "floor %.1f s (waits %.1f s, answer delays %.1f s, waits for the poll %.1f s, mean %.0f ms, "
                "frame ACKs %.1f s); the program's own time %.2f s, %+.1f%% of the floor (goal %.0f%%): ratio %.2f\n",
                qPrintable(famiglia), fallito ? qPrintable(QStringLiteral("FAILED at ") + Sessione().strDescrTrasf) : "done",
                richieste, int(pronte.size()), senzaPoll, trameRisposta, ms / 1000, pavimento / 1000, corsa->attese / 1000,
                timer / 1000, fasi / 1000, pronte.isEmpty() ? 0.0 : fasi / double(pronte.size()), ack / 1000,
                proprio / 1000, 100.0 * quota, 100.0 * kObiettivo, quota / kObiettivo);
    if (fallito) std::printf("%s", qPrintable(Log_Errori()));
    std::fflush(stdout);
    // The upload went through, its requests on the line, each carried by a poll the floor counts.
    VerificaBench verifica{"whole_upload"};
    verifica(!fallito, QStringLiteral("%1: the upload failed").arg(famiglia));
    verifica(richieste > 0 && risposte >= richieste,
             QStringLiteral("%1: %2 requests on the line, %3 replies").arg(famiglia).arg(richieste).arg(risposte));
    verifica(senzaPoll == 0 && !pronte.isEmpty(),
             QStringLiteral("%1: %2 requests seen ready, %3 of them never carried: the floor is not the run's")
                 .arg(famiglia).arg(pronte.size()).arg(senzaPoll));
    FrmPass::Scarica();
    return verifica.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    if (argomenti.size() > 1) return Esegui(argomenti.at(1));
    // Every family in a process of its own: each starts from the program's state at start-up.
    int esito = 0;
    for (const char* famiglia : {"Dorvo", "Kest", "Lirnu", "Tuvio", "Pask"}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(app.applicationFilePath(), {QString::fromLatin1(famiglia)});
        p.waitForFinished(-1);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) esito = 1;
    }
    return esito;
}
#else
#include <cstdio>
int main()
{
    std::printf("whole_upload: FAIL: nothing measured, it needs the test support (configure with TRAVINEL_TESTS on)\n");
    return 1;
}
#endif
