// What the link costs beyond the protocol: a download and an upload against the panel simulator at time scale
// 1 must take no more than the protocol's own delays (the 200 ms frame timer, the family's pause after a
// download, inside which the quiet behind the panel's ACK that completes a length-framed download runs) plus
// 5%, and the processor must stay idle while the engine waits. Each figure is the median of
// ten rounds, each round checked: the command's frame reached the panel as it was composed (code, node,
// payload), the download was acknowledged and the upload's reply taken.
#if __has_include("support/PanelSimulator.h")
#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/clock/Clock.h"
#include "registry/Selezione.h"
#include "support/PanelSimulator.h"
#include "support/PtyPair.h"
#include "LineaBench.h"
#include "VerificaBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Misura {
    double wallMs = 0, cpuMs = 0;
};

constexpr int kGiri = 10;

Misura mediana(std::vector<Misura> v)
{
    auto centro = [&v](double Misura::*campo) {
        std::vector<double> x;
        for (const Misura& m : v) x.push_back(m.*campo);
        std::sort(x.begin(), x.end());
        return x[x.size() / 2];
    };
    return {centro(&Misura::wallMs), centro(&Misura::cpuMs)};
}

// Runs one transfer; the panel's first poll comes right after the engine has posted.
template <typename F>
Misura misura(testsupport::PanelSimulator& panel, F&& transfer)
{
    panel.stop();
    QTimer::singleShot(0, &panel, [&panel] { panel.start(); });
    QElapsedTimer wall;
    const double cpu0 = cpuMs();
    wall.start();
    transfer();
    Misura m{double(wall.nsecsElapsed()) / 1e6, cpuMs() - cpu0};
    panel.stop();
    return m;
}

// `svolti`: the rounds whose work was checked done, of kGiri.
bool riporta(const char* nome, const Misura& m, double protocolloMs, int svolti)
{
    const double limite = protocolloMs * 1.05;
    const double quota = 100.0 * m.cpuMs / m.wallMs;
    const bool ok = m.wallMs <= limite && quota < 3.0 && svolti == kGiri;
    std::printf("link_overhead: %-8s median %8.1f ms wall (protocol %.0f ms, limit %.0f ms, %+.1f%%), %6.1f ms processor "
                "(%.2f%% of one core, limit 3%%), %d of %d rounds done: %s\n",
                nome, m.wallMs, protocolloMs, limite, 100.0 * (m.wallMs - protocolloMs) / protocolloMs, m.cpuMs, quota,
                svolti, kGiri, ok ? "pass" : svolti == kGiri ? "FAIL" : "FAIL (the work was not done)");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LineaBench ambiente("link_overhead", false);
    if (!ambiente.pronta) return 1;
    testsupport::PtyPair& pty = ambiente.pty;
    FrmPass::saltaAggiornamentoPerTest(true);
    Setup().strCommDevice = pty.slavePath();
    Setup().intTipoLinea = 0;
    Setup().intBaudRate = 1200;
    Sessione_Scrittura().strFormatoCom = kFormatoPanel;
    Apri_Porta();
    Imposta_Porta();

    const QString codice = QStringLiteral("00000042");
    Selezione().strCodiceImp = codice;
    Selezione().intFamiglia = famDorvo;  // length framing, 1 s pause after a download
    Sessione_Scrittura().booInLinea = true;
    Imposta_ImpiantoConn(Selezione());  // the session of that installation, its family's rules with it
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;

    testsupport::PanelSimulator panel(pty, testsupport::PanelSimulator::Framing::Length);
    panel.pollIntervalMs = 1000;
    const QByteArray risposta = QByteArray(1, char(96)) + QByteArray(60, 'z');
    panel.reply = [&](const QByteArray& r) -> std::optional<QByteArray> {
        if (!r.isEmpty() && quint8(r.at(0)) == 96) return risposta;
        return std::nullopt;
    };

    // Ten rounds; each figure is the median of its ten (wall and processor taken apart). The zones of node 3
    // of line 1, as the Dorvo windows address them.
    VerificaBench verifica{"link_overhead"};
    const QByteArray nodo(1, char(1 * 16 + 3));
    std::vector<Misura> giu, su;
    int scaricati = 0, caricati = 0;
    for (int giro = 0; giro < kGiri; ++giro) {
        QByteArray dati(120, 'd');
        QByteArray esito;
        int richieste = int(panel.requests.size());
        giu.push_back(misura(panel, [&] { esito = Scarica_Comando(codice, "DN_ZONEGLO", dati, 35, "bench", nodo).testo(); }));
        if (verifica(esito == kOK_MATE && panel.requests.size() == richieste + 1 &&
                         panel.requests.last() == char(97) + nodo + dati,
                     QStringLiteral("round %1: the download ended %2 with %3 frames on the line, not the acknowledged "
                                    "command of its node and payload")
                         .arg(giro + 1).arg(QString::fromLatin1(esito)).arg(panel.requests.size() - richieste)))
            ++scaricati;
        // Let the PC's last bytes go before the next measurement.
        platform::clock::wait(0.5);
        richieste = int(panel.requests.size());
        su.push_back(misura(panel, [&] { esito = Carica_Comando(codice, "UP_ZONEGLO", 35, "bench", nodo).testo(); }));
        if (verifica(esito == risposta.mid(1) && panel.requests.size() == richieste + 1 &&
                         panel.requests.last() == char(96) + nodo,
                     QStringLiteral("round %1: the upload ended with %2 bytes (not the panel's %3) and %4 requests "
                                    "on the line")
                         .arg(giro + 1).arg(esito.size()).arg(risposta.size() - 1).arg(panel.requests.size() - richieste)))
            ++caricati;
        platform::clock::wait(0.5);
    }
    bool ok = riporta("download", mediana(giu), 200 + 1000, scaricati);
    ok = riporta("upload", mediana(su), 200, caricati) && ok;
    FrmPass::Scarica();
    return ok && verifica.ok() ? 0 : 1;
}
#else
#include <cstdio>
int main()
{
    std::printf("link_overhead: FAIL: nothing measured, it needs the test support (configure with TRAVINEL_TESTS on)\n");
    return 1;
}
#endif
