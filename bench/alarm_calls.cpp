// Fifty alarm calls back to back on the direct line against the panel simulator at time scale 1: a Dorvo
// panel identifies itself and sends one alarm message, the PC stores it, tells it (no manual handling) and ends
// the session with its link reset, and the panel's next call follows at its next poll. The figure is the wall
// time a call takes, from the panel's first poll to the end of the fiftieth session. Checked: every call's
// alarm is stored once, under its installation, and every session ended.
#if __has_include("support/PanelSimulator.h")
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/MessaggiPannello.h"
#include "support/PanelSimulator.h"
#include "support/PtyPair.h"
#include "LineaBench.h"
#include "VerificaBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

using testsupport::PanelSimulator;

constexpr int kChiamate = 50;
constexpr qint64 kPollMs = 1000;  // the panel's poll interval
const QString kCodice = QStringLiteral("00000042");

int Righe_Archivio()
{
    platform::db::Database db(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Allarmi WHERE CodiceImpianto = ?"), {kCodice.toLongLong()})
        .toInt();
}

// Serves the event loop until `fatto` or `ms` of wall time.
bool Attendi(const std::function<bool()>& fatto, qint64 ms)
{
    QElapsedTimer t;
    t.start();
    while (!fatto()) {
        if (t.elapsed() > ms) return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LineaBench ambiente("alarm_calls");
    if (!ambiente.pronta) return 1;
    testsupport::PtyPair& pty = ambiente.pty;
    {
        if (!Crea_Database_Impianto(Percorso_Impianto(kCodice), QStringLiteral("Dorvmini"))) return 1;
        schema::Crea_Archivio(Percorso_Storico(kCodice), schema::Archivio::Storico);
        platform::db::Database anagrafe(Percorso_Dati(kDbAnagraf));
        anagrafe.execute("INSERT INTO Clienti (ID, Nome) VALUES (7, 'Rossi')");
        anagrafe.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente, AbililMan) VALUES (?, 'Dorvmini', 7, 1)",
                         {kCodice.toLongLong()});
    }
    FrmPass::saltaAggiornamentoPerTest(true);
    Setup().strCommDevice = pty.slavePath();
    Setup().intTipoLinea = 0;
    Apri_Porta();
    Imposta_Porta();

    PanelSimulator panel(pty, PanelSimulator::Framing::Blocks);
    panel.pollIntervalMs = kPollMs;
    panel.ownAckTimeoutMs = 100000;
    const QByteArray allarme = QByteArray(1, char(18)) + testsupport::RecordDorvo(21, 0);
    for (int i = 0; i < kChiamate; ++i) {
        panel.queueMessage(testsupport::Identificazione(kCodice.toLatin1(), "53"), PanelSimulator::Framing::Blocks);
        panel.queueMessage(allarme, PanelSimulator::Framing::Length);
    }
    VerificaBench verifica{"alarm_calls"};
    QElapsedTimer wall;
    wall.start();
    panel.start();
    const bool finite = Attendi(
        [&] {
            return panel.pendingMessages() == 0 && panel.sentMessages.size() == 2 * kChiamate &&
                   !Sessione().booInLinea && Sessione().strCodiceImpConn.isEmpty() && !Ripristino_InCorso();
        },
        kChiamate * 20000);
    // The first poll comes one interval after the start: the calls begin there.
    const double perChiamata = (double(wall.elapsed()) - double(kPollMs)) / kChiamate;
    panel.stop();
    const int righe = Righe_Archivio();
    verifica(finite, QStringLiteral("%1 of %2 messages taken, the last session %3")
                         .arg(panel.sentMessages.size())
                         .arg(2 * kChiamate)
                         .arg(Sessione().booInLinea ? "still up" : "ended"));
    verifica(righe == kChiamate, QStringLiteral("%1 alarms stored for %2 calls").arg(righe).arg(kChiamate));
    std::printf("alarm_calls: %d calls back to back, %.2f s a call%s\n", kChiamate, perChiamata / 1000,
                verifica.ok() ? "" : ": FAIL (the work was not done)");
    FrmPass::Scarica();
    return verifica.ok() ? 0 : 1;
}
#else
#include <cstdio>
int main()
{
    std::printf("alarm_calls: FAIL: nothing measured, it needs the test support (configure with TRAVINEL_TESTS on)\n");
    return 1;
}
#endif
