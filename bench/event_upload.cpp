// The storing of an uploaded event memory: 10^4 new Dorvo events parsed and stored by the upload's parser
// (the no-duplicate look-up of each event's identity included) into archives of 10^4, 10^5 and 10^6 events.
// Half of each archive belongs to the installation that uploads, so its look-ups search among its own rows.
// The figure is the time per stored event at each size; the look-ups are indexed, so it must not grow with
// the archive (goal: at 10^6 at most twice the time at 10^4).
#include "AmbienteBench.h"
#include "events/CaricoEventi.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"

#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace {
constexpr int kNuovi = 10000;
constexpr double kCrescitaMassima = 2.0;
const QString kCodice = QStringLiteral("00000001");

// Dorvo records of consecutive seconds from `inizio`.
QByteArray Memoria(const QDateTime& inizio, int n)
{
    QByteArray t;
    for (int k = 0; k < n; ++k) {
        const QDateTime q = inizio.addSecs(k);
        QByteArray r(22, '\0');
        r[0] = char(q.date().year() >> 8);
        r[1] = char(q.date().year() & 255);
        r[2] = char(q.time().second());
        r[3] = char(q.time().minute());
        r[4] = char(q.time().hour());
        r[5] = char(q.date().day());
        r[6] = char(q.date().month());
        r[8] = char(21 + k % 30);
        r[10] = char(1 + k % 3);
        r[11] = char(k % 16);
        r[12] = char(1 + k % 8);
        t += r;
    }
    return t;
}

// Grows the archive to `righe` rows, half of them of the uploading installation (code 1), the rest spread
// over 99 others; identities of the same form as the parser's.
void Riempi(int righe)
{
    platform::db::Database db(Percorso_Dati(kDbEventi));
    const int presenti = db.scalar("SELECT count(*) FROM Eventi").toInt();
    if (righe <= presenti) return;
    db.execute(QStringLiteral(
                   "INSERT INTO Eventi (CodiceImpianto, DataeOra, Tipo, Fase, Seriale, Nodo, Zona, Sequenza, Identita) "
                   "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                   "SELECT CASE WHEN i % 2 = 0 THEN 1 ELSE 2 + i % 99 END, datetime('2010-01-01', '+' || i || ' seconds'), "
                   "21 + i % 30, 1, 1, 2, i % 16, i, printf('%038x#0', i) FROM n")
                   .arg(presenti + 1)
                   .arg(righe));
}
}  // namespace

int main(int argc, char** argv)
{
    AmbienteBench ambiente(argc, argv);
    {
        platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
        anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (1, 'Dorvmaxim', 1)");
    }
    if (!Seleziona_Impianto(kCodice, QStringLiteral("Dorvmaxim"), QStringLiteral("Bench"), QStringLiteral("1"))) return 1;

    std::vector<std::pair<int, double>> misure;
    QDateTime inizio(QDate(2030, 1, 1), QTime(0, 0));
    for (int righe : {10000, 100000, 1000000}) {
        Riempi(righe);
        const int prima = [] {
            platform::db::Database db(Percorso_Dati(kDbEventi), platform::db::OpenMode::ReadOnly);
            return db.scalar("SELECT count(*) FROM Eventi").toInt();
        }();
        const QByteArray memoria = Memoria(inizio, kNuovi);
        inizio = inizio.addDays(1);
        QElapsedTimer c;
        c.start();
        const eventi::EsitoEventi esito = eventi::UpEventiDorvo(Selezione(), memoria);
        const double us = double(c.nsecsElapsed()) / 1e3 / kNuovi;
        const int dopo = [] {
            platform::db::Database db(Percorso_Dati(kDbEventi), platform::db::OpenMode::ReadOnly);
            return db.scalar("SELECT count(*) FROM Eventi").toInt();
        }();
        if (!esito.riuscito || esito.memorizzati != kNuovi || dopo != prima + kNuovi) {
            std::printf("event_upload: FAIL: the upload into %d events stored %d of %d (%d rows more in the archive)\n",
                        prima, esito.memorizzati, kNuovi, dopo - prima);
            return 1;
        }
        misure.emplace_back(prima, us);
        // The same memory again, with a newer event archived meanwhile that the memory does not hold (a panel
        // clock set back): no record marks where the archive ends, so every one of them is looked up by its
        // identity, and none is stored twice.
        {
            platform::db::Database db(Percorso_Dati(kDbEventi));
            db.execute("INSERT INTO Eventi (CodiceImpianto, DataeOra, Tipo, Sequenza, Identita) "
                       "SELECT 1, '2099-12-31 00:00:00', 99, MAX(Sequenza) + 1, 'clock' || MAX(Sequenza) FROM Eventi "
                       "WHERE CodiceImpianto = 1");
        }
        c.restart();
        const eventi::EsitoEventi ancora = eventi::UpEventiDorvo(Selezione(), memoria);
        const double usAncora = double(c.nsecsElapsed()) / 1e3 / kNuovi;
        std::printf("event_upload: %d new events into an archive of %d: %.1f us per event; the same memory again, "
                    "every event looked up: %d stored, %.1f us per event\n",
                    kNuovi, prima, us, ancora.memorizzati, usAncora);
        if (ancora.memorizzati != 0 || !ancora.riuscito) {
            std::printf("event_upload: FAIL: the same memory again stored %d events%s\n", ancora.memorizzati,
                        ancora.riuscito ? "" : " and failed");
            return 1;
        }
        Riempi(righe);  // the next size counts from the rows stored
    }
    const double crescita = misure.back().second / misure.front().second;
    const bool ok = crescita <= kCrescitaMassima;
    std::printf("event_upload: time per event at %d over %d: %.2f (goal at most %.1f): %s\n", misure.back().first,
                misure.front().first, crescita, kCrescitaMassima, ok ? "pass" : "FAIL");
    return ok ? 0 : 1;
}
