// The event window over an event archive of 10^6 and then 10^7 events (half of them of one Kest
// installation, listed by time; most of the rest of one Dorvo installation, listed by storing order; a few
// of ten others): opening the window to its first screen of decoded rows, the date filter (one month), the
// other order (the Dorvo installation, last stored first), the jump to the end of the list (Ctrl+End),
// which must reach the oldest event, and the scrollbar dragged to the middle. Goal 200 ms each, the median
// of five runs on a window opened afresh.
// EVENT_ARCHIVE_N names one size instead of both. Each archive is made once into the benchmarks' cache
// folder (CacheBench.h).
#include "AmbienteBench.h"
#include "CacheBench.h"
#include "ImpiantoBench.h"
#include "MisuraBench.h"
#include "common/Dizionario.h"
#include "events/FrmEventi.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/ElencoPagine.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using platform::db::Database;

namespace {

MisuraBench misure{"event_archive"};

void prepara(int eventi)
{
    Crea_Archivi_Mancanti();
    {
        Database anagraf(Percorso_Dati(kDbAnagraf));
        anagraf.execute("INSERT INTO Clienti (ID, Nome) VALUES (1, 'Rossi')");
        for (int i = 1; i <= 12; ++i) {
            const QString modello = i == 1 ? QStringLiteral("Kest") : QStringLiteral("Dorvmaxim");
            anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, 1)", {i, modello});
            Crea_ImpiantoBench(Percorso_Impianto(QString::number(i).rightJustified(8, '0')), modello);
        }
    }
    // An event every half minute, made by SQLite itself; the indexes are made once over the whole table.
    Database db(Percorso_Dati(kDbEventi));
    db.execute("PRAGMA journal_mode = OFF");
    db.execute("PRAGMA synchronous = OFF");
    QStringList indici;
    for (auto rs = db.openRecordset("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Eventi' "
                                    "AND sql IS NOT NULL");
         !rs.eof(); rs.moveNext()) {
        indici << rs.text("sql");
        db.execute(QStringLiteral("DROP INDEX \"%1\"").arg(rs.text("name")));
    }
    platform::db::Transaction tr(db);
    db.execute(QStringLiteral("INSERT INTO Eventi (CodiceImpianto, DataeOra, Tipo, Fase, Zona, NumEvento, InAllarme, "
                              "Sequenza, Identita) "
                              "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < %1 - 1) "
                              "SELECT CASE WHEN k % 20 < 10 THEN 1 WHEN k % 20 < 18 THEN 2 ELSE 3 + k % 10 END, "
                              "datetime('2017-01-01', '+' || (k * 31) || ' seconds'), 10, 0, k % 64 + 1, k % 1000, "
                              "k % 2, k + 1, k FROM n")
                   .arg(eventi));
    for (const QString& sql : indici) db.execute(sql);
    tr.commit();
}

std::unique_ptr<FrmEventi> apri(int codice)
{
    const QString otto = QString::number(codice).rightJustified(8, '0');
    Seleziona_Impianto(otto, codice == 1 ? QStringLiteral("Kest") : QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi"),
                       QStringLiteral("1"));
    auto f = std::make_unique<FrmEventi>();
    f->resize(1280, 1024);
    f->show();
    return f;
}

double aperta(int codice)
{
    QElapsedTimer t;
    t.start();
    auto f = apri(codice);
    Schermata_Bench(f->Grid1);
    const double d = MisuraBench::ms(t);
    misure.fatto(Righe_Mostrate(f->Grid1), QStringLiteral("the window opened showing no event"));
    return d;
}

void misura(int eventi)
{
    Registro().reset();
    StatoArchivi(Stato_Selezione()).reset();
    QElapsedTimer preparazione;
    preparazione.start();
    const bool fatto = Dati_DaCache(QStringLiteral("event_archive-%1").arg(eventi), [eventi] { prepara(eventi); });
    std::printf("event_archive: %d events %s in %.1f s (archive of %.1f MB)\n", eventi,
                fatto ? "made" : "copied from the cache", MisuraBench::ms(preparazione) / 1000.0,
                double(QFileInfo(Percorso_Dati(kDbEventi)).size()) / 1e6);
    std::printf("event_archive: %-44s %8.1f ms\n", "first open of the size", aperta(1));
    misure.riporta("open to the first screen", [] { return aperta(1); });
    misure.riporta("filter: one month", [] {
        auto f = apri(1);
        Schermata_Bench(f->Grid1);
        f->CmdSelezione->click();
        f->ChkSel->click();
        f->TxtDataInit->setText(QStringLiteral("01-03-2017"));
        f->TxtDataEnd->setText(QStringLiteral("31-03-2017"));
        QElapsedTimer t;
        t.start();
        f->CmdConferma->click();
        Schermata_Bench(f->Grid1);
        const double d = MisuraBench::ms(t);
        misure.fatto(f->Grid1->Modello()->Righe() > 0 && Righe_Mostrate(f->Grid1) &&
                         f->Grid1->model()->index(0, 0).data().toString().endsWith(QStringLiteral("-03-2017")),
                     QStringLiteral("the filter showed no event of March 2017"));
        return d;
    });
    misure.riporta("storing order (a Dorvo installation)", [] { return aperta(2); });
    misure.riporta("jump to the end of the list", [] {
        auto f = apri(1);
        Schermata_Bench(f->Grid1);
        QElapsedTimer t;
        t.start();
        FineLista_Bench(f->Grid1);
        Schermata_Bench(f->Grid1);
        const double d = MisuraBench::ms(t);
        Fine_Raggiunta(misure, f->Grid1);
        return d;
    });
    misure.riporta("scrollbar to the middle of the list", [] {
        auto f = apri(1);
        Schermata_Bench(f->Grid1);
        QElapsedTimer t;
        t.start();
        Meta_Bench(f->Grid1);
        Schermata_Bench(f->Grid1);
        const double d = MisuraBench::ms(t);
        Meta_Raggiunta(misure, f->Grid1);
        return d;
    });
}

}  // namespace

int main(int argc, char** argv)
{
    AmbienteBench ambiente(argc, argv);
    Copia_Dizionari(QCoreApplication::applicationDirPath() + "/..");
    Carica_Dizionario_File(QStringLiteral("English.dic"));
    const int scelta = qEnvironmentVariableIntValue("EVENT_ARCHIVE_N");
    for (int n : scelta > 0 ? std::vector<int>{scelta} : std::vector<int>{1000000, 10000000}) misura(n);
    return misure.ok() ? 0 : 1;
}
