// The copy of a session's new alarms into the installation histories and the trim of the archive
// (Trasf_Allarmi, at the end of every session) on an archive that holds 10^6 alarms: rows with an empty flag,
// which an older release left and the trim never removes. Each round stores ten new alarms of one
// installation and ends the session; the figure is the median of ten rounds (goal 50 ms). Every new alarm
// must have been copied into its installation's history and left the archive's new ones.
#include "AmbienteBench.h"
#include "link/StoriciAllarmi.h"
#include "platform/db/Database.h"
#include "storage/Aggiorna.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kAllarmi = 1000000;
constexpr int kImpianti = 50;
constexpr int kGiri = 10;
constexpr double kObiettivoMs = 50;
}  // namespace

int main(int argc, char** argv)
{
    AmbienteBench ambiente(argc, argv);
    {
        platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
        for (int i = 1; i <= kImpianti; ++i)
            anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, 'Pask', 1)", {i});
    }
    Aggiorna_Database();  // the histories, empty
    {
        platform::db::Database allarmi(Percorso_Dati(kDbAllarmi));
        allarmi.execute(QStringLiteral(
                            "INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo, Flag) "
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "SELECT datetime('2015-01-01', '+' || i || ' minutes'), 1 + i % %2, 19, 1, 'Pask', NULL FROM n")
                            .arg(kAllarmi)
                            .arg(kImpianti));
    }
    std::vector<double> t;
    for (int giro = 0; giro <= kGiri; ++giro) {
        {
            platform::db::Database allarmi(Percorso_Dati(kDbAllarmi));
            platform::db::Transaction tr(allarmi);
            for (int i = 0; i < 10; ++i)
                allarmi.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo, Flag) "
                                "VALUES (?, ?, 19, 1, 'Pask', 0)",
                                {QDateTime::currentDateTime().addSecs(giro * 10 + i), 1 + giro % kImpianti});
            tr.commit();
        }
        QElapsedTimer c;
        c.start();
        Trasf_Allarmi();
        if (giro > 0) t.push_back(double(c.nsecsElapsed()) / 1e6);  // the first round warms the caches
    }
    platform::db::Database allarmi(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
    const int restano = allarmi.scalar("SELECT count(*) FROM Allarmi WHERE Flag = 0").toInt();
    // The histories of the installations the rounds stored for hold their new alarms.
    int copiati = 0;
    for (int giro = 0; giro <= kGiri; ++giro) {
        const QString codice = QStringLiteral("%1").arg(1 + giro % kImpianti, 8, 10, QChar('0'));
        platform::db::Database storico(Percorso_Storico(codice), platform::db::OpenMode::ReadOnly);
        copiati += storico.scalar("SELECT count(*) FROM Allarmi").toInt();
    }
    std::sort(t.begin(), t.end());
    const double m = t[t.size() / 2];
    const bool fatto = restano == 0 && copiati == 10 * (kGiri + 1);
    const bool ok = m <= kObiettivoMs && fatto;
    std::printf("alarm_archive_trim: Trasf_Allarmi of 10 new alarms on an archive of %d: %.1f ms median of %d "
                "(goal %.0f ms, ratio %.2f); %d left uncopied, %d of %d in their histories: %s\n",
                allarmi.scalar("SELECT count(*) FROM Allarmi").toInt(), m, kGiri, kObiettivoMs, m / kObiettivoMs,
                restano, copiati, 10 * (kGiri + 1), ok ? "pass" : fatto ? "FAIL" : "FAIL (the work was not done)");
    return ok ? 0 : 1;
}
