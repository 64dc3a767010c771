// One entry of the operations log (MemOperazione) on a log of 10^6 rows whose limit is not reached: the
// median of twenty entries (goal 5 ms).
#include "AmbienteBench.h"
#include "common/Impostazioni.h"
#include "platform/db/Database.h"
#include "storage/Aggiorna.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kRighe = 1000000;
constexpr int kVoci = 20;
constexpr double kObiettivoMs = 5;
}  // namespace

// Seeds the log, times the entries one by one, then reopens the log read-only to count its rows;
// the exit code is 0 only if both speed and count hold.
int main(int argc, char** argv)
{
    AmbienteBench ambiente(argc, argv);
    Aggiorna_Database();
    {
        platform::db::Database log(Percorso_Dati(kDbOperaz));
        // One statement, so SQLite commits the rows together; they lie a minute apart, from
        // 2015-01-01 00:01 on.
        log.execute(QStringLiteral("INSERT INTO Sistema (DataeOra, Parametro, Operazione, ID_Operatore) "
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "SELECT datetime('2015-01-01', '+' || i || ' minutes'), 240, 32, 1 FROM n")
                        .arg(kRighe));
    }
    // Twice the seeded rows, so the timed entries stay far below it.
    Setup().intEventi = 2 * kRighe;
    std::vector<double> t;
    // Runs 21 times: entry 0 is written but not timed, so first-call costs stay out of the median.
    for (int i = 0; i <= kVoci; ++i) {
        QElapsedTimer c;
        c.start();
        MemOperazione(240, 32, 0, QString());
        if (i > 0) t.push_back(double(c.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    // With 20 samples this is index 10, the upper of the two middle values.
    const double m = t[t.size() / 2];
    platform::db::Database log(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    const int righe = log.scalar("SELECT count(*) FROM Sistema").toInt();
    // Expects 1,000,021 rows, so an entry that was fast because it wrote nothing fails.
    const bool ok = m <= kObiettivoMs && righe == kRighe + kVoci + 1;
    std::printf("operations_log: one entry at %d rows: %.2f ms median of %d (goal %.0f ms, ratio %.2f): %s\n",
                righe, m, kVoci, kObiettivoMs, m / kObiettivoMs, ok ? "pass" : "FAIL");
    return ok ? 0 : 1;
}
