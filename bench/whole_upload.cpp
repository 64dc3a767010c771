// A whole Dorvo upload of a panel with three bus lines of fifteen concentrators against the panel simulator at
// time scale 1: the time it takes against the protocol's floor, what no program could save: the sequence's own
// waits, the 200 ms frame timer of every request, and each request's wait for the poll that carries it, measured
// from the moment the request was ready to the panel's next poll (the panel polls 1 s after each exchange, so
// that phase depends on where the request falls in the cycle, never a full interval by rule).
#if __has_include("support/PanelImage.h")
#include "families/PassiComunicatore.h"
#include "families/dorvo/NodiDorvo.h"
#include "families/dorvo/SequenzeDorvo.h"
#include "link/Corsa.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "shell/Impostazioni.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/ImmagineDorvo.h"
#include "support/PanelSimulator.h"
#include "support/PtyPair.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
QByteArray B(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("TRAVINEL_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath("Dati");
    platform::clock::setTimeScale(1.0);
    testsupport::PtyPair pty;
    if (!pty.isOpen()) {
        std::printf("whole_upload: no pseudo-terminal: %s\n", qPrintable(pty.errorString()));
        return 1;
    }

    const QString codice = QStringLiteral("00000042");
    const QString db = Percorso_Impianto(codice);
    Crea_Archivi_Mancanti();
    if (!Crea_Database_Impianto(db, QStringLiteral("Dorvmaxim"))) {
        std::printf("whole_upload: the installation database could not be made\n");
        return 1;
    }
    Selezione().strCodiceImp = codice;
    Selezione().strTipoCentrale = QStringLiteral("Dorvmaxim");
    Selezione().intFamiglia = famDorvo;
    testsupport::PanelImage image;
    {
        platform::db::Database d(db);
        d.execute("UPDATE Settori SET AllIncendio = 1, AllTecno = 1, AllSoccorso = 1, AllRete = 1, Tempo_E = 10, "
                  "Tempo_O = 30, AllGenerale = 120");
        for (int linea = 1; linea <= 3; ++linea)
            for (int nodo = 0; nodo < 15; ++nodo) {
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
    // The panel holds what the database holds.
    testsupport::Riempi_ImmagineDorvo(image, Contesto_Corrente());
    image.set(B(34), QByteArray(58, '\0'));
    image.set(B(35), QByteArray(180, ' '));
    CatturaNodiDb(codice);
    // The communicator codecs are not the subject here: the replies are taken as they come.
    Comunicatore().UpModemDorvo = [](const QByteArray&) { return RisultatoCarico{true, true, {}, {}}; };
    Comunicatore().UpTelefDorvo = [](const QByteArray&, int) { return RisultatoCarico{true, true, {}, {}}; };

    FrmPass::saltaAggiornamentoPerTest(true);
    Setup().strCommDevice = pty.slavePath();
    Setup().intTipoLinea = 0;
    Setup().intBaudRate = 1200;
    Sessione().strFormatoCom = kFormatoPanel;
    Apri_Porta();
    Imposta_Porta();
    Sessione().booInLinea = true;
    Sessione().strCodiceImpConn = codice;
    Sessione().intTipoTrama = tramaLunghezza;
    testsupport::PanelSimulator panel(pty, testsupport::PanelSimulator::Framing::Length);
    panel.pollIntervalMs = 1000;
    panel.reply = image.reply();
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
    const bool fallito = Proc_CaricaTotDorvo(Presentazione_Predefinita());
    const double ms = double(wall.nsecsElapsed()) / 1e6;
    osservatore.stop();
    panel.stop();

    // Each ready request waits for the first poll at or after it.
    double fasi = 0;
    int senzaPoll = 0;
    for (const qint64 t : pronte) {
        const auto p = std::lower_bound(panel.pollsAtMs.cbegin(), panel.pollsAtMs.cend(), t);
        if (p == panel.pollsAtMs.cend()) {
            ++senzaPoll;
            continue;
        }
        fasi += double(*p - t);
    }

    const int richieste = int(image.codes.size());
    const int nodi = 45;
    // The sequence's own waits: 2 s after each of the ten steps, 1 s twice at the central unit, 6 s per node.
    const double attese = 10 * 2000 + 2 * 1000 + nodi * 6000;
    const double timer = 200.0 * double(pronte.size());
    const double protocollo = attese + timer + fasi;
    std::printf("whole_upload: %s, %d requests (%d seen ready, %d never polled), %.1f s taken; protocol floor "
                "%.1f s (waits %.1f s, frame timers %.1f s, waits for the poll %.1f s, mean %.0f ms); the program's "
                "own time %.1f s: %+.1f%%\n",
                fallito ? qPrintable(QStringLiteral("FAILED at ") + Sessione().strDescrTrasf) : "done", richieste,
                int(pronte.size()), senzaPoll, ms / 1000, protocollo / 1000, attese / 1000, timer / 1000, fasi / 1000,
                pronte.isEmpty() ? 0.0 : fasi / double(pronte.size()), (ms - protocollo) / 1000,
                100.0 * (ms - protocollo) / protocollo);
    FrmPass::Scarica();
    return fallito ? 1 : 0;
}
#else
#include <cstdio>
int main()
{
    std::printf("whole_upload: needs the test support (configure with TRAVINEL_TESTS on)\n");
    return 0;
}
#endif
