// The operations-log window over a log of 10^6 and then 10^7 entries (20 operators, 2,000 installations, an
// entry every half minute): opening the window to its first screen, the filters by operator, by
// installation and by a month, the jump to the end of the list (Ctrl+End), which must reach the oldest
// entry, and the scrollbar dragged to the middle. The
// window has one order, newest first, which the filters keep. Goal 200 ms each, the median of five runs
// on a window opened afresh. OPERATIONS_LOG_N names one size instead of both. Each log is made once into
// the benchmarks' cache folder (CacheBench.h).
#include "AmbienteBench.h"
#include "CacheBench.h"
#include "MisuraBench.h"
#include "archive/FrmSistema.h"
#include "common/Dizionario.h"
#include "platform/db/Database.h"
#include "registry/StatoRegistro.h"
#include "shell/ElencoPagine.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using platform::db::Database;

namespace {

MisuraBench misure{"operations_log_viewer"};
constexpr int kOperatori = 20;
constexpr int kImpianti = 2000;

void prepara(int voci)
{
    Crea_Archivi_Mancanti();
    {
        Database anagraf(Percorso_Dati(kDbAnagraf));
        platform::db::Transaction tr(anagraf);
        for (int o = 1; o <= kOperatori; ++o)
            anagraf.execute("INSERT INTO Operator (ID, Nome, Livello, Abilitato) VALUES (?, ?, 1, 1)",
                            {o, QStringLiteral("Operatore %1").arg(o, 2, 10, QLatin1Char('0'))});
        for (int i = 1; i <= kImpianti; ++i)
            anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, 'Kest', 1)", {i});
        tr.commit();
    }
    Database db(Percorso_Dati(kDbOperaz));
    db.execute("PRAGMA journal_mode = OFF");
    db.execute("PRAGMA synchronous = OFF");
    QStringList indici;
    for (auto rs = db.openRecordset("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Sistema' "
                                    "AND sql IS NOT NULL");
         !rs.eof(); rs.moveNext()) {
        indici << rs.text("sql");
        db.execute(QStringLiteral("DROP INDEX \"%1\"").arg(rs.text("name")));
    }
    platform::db::Transaction tr(db);
    db.execute(QStringLiteral("INSERT INTO Sistema (DataeOra, Parametro, Operazione, ID_Operatore, ID_Cliente, CodiceImpianto) "
                              "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < %1 - 1) "
                              "SELECT datetime('2017-01-01', '+' || (k * 31) || ' seconds'), 240, 32, k % %2 + 1, 1, "
                              "(k * 7919) % %3 + 1 FROM n")
                   .arg(voci)
                   .arg(kOperatori)
                   .arg(kImpianti));
    for (const QString& sql : indici) db.execute(sql);
    tr.commit();
}

std::unique_ptr<FrmSistema> apri()
{
    auto f = std::make_unique<FrmSistema>();
    f->resize(1280, 1024);
    f->show();
    return f;
}

void scegli(QComboBox* c, int pos)
{
    c->setCurrentIndex(pos);
    emit c->activated(pos);
}

// Opens the window, sets the filter with `imposta` through its controls, then times the confirmation to
// the first screen.
double filtro(const std::function<void(FrmSistema*)>& imposta)
{
    auto f = apri();
    Schermata_Bench(f->GridSis);
    f->CmdSelezione->click();
    imposta(f.get());
    QElapsedTimer t;
    t.start();
    f->CmdConferma->click();
    Schermata_Bench(f->GridSis);
    const double d = MisuraBench::ms(t);
    misure.fatto(f->GridSis->Modello()->Righe() > 0 && Righe_Mostrate(f->GridSis), QStringLiteral("the filter found nothing"));
    return d;
}

void misura(int voci)
{
    Registro().reset();
    StatoArchivi(Stato_Selezione()).reset();
    QElapsedTimer preparazione;
    preparazione.start();
    const bool fatto = Dati_DaCache(QStringLiteral("operations_log-%1").arg(voci), [voci] { prepara(voci); });
    std::printf("operations_log_viewer: %d entries %s in %.1f s (log of %.1f MB)\n", voci,
                fatto ? "made" : "copied from the cache", MisuraBench::ms(preparazione) / 1000.0,
                double(QFileInfo(Percorso_Dati(kDbOperaz)).size()) / 1e6);
    auto aperta = [] {
        QElapsedTimer t;
        t.start();
        auto f = apri();
        Schermata_Bench(f->GridSis);
        const double d = MisuraBench::ms(t);
        misure.fatto(Righe_Mostrate(f->GridSis), QStringLiteral("the window opened showing no entry"));
        return d;
    };
    std::printf("operations_log_viewer: %-44s %8.1f ms\n", "first open of the size", aperta());
    misure.riporta("open to the first screen", aperta);
    misure.riporta("filter: one operator", [] {
        return filtro([](FrmSistema* f) {
            f->ChkSel[2]->click();
            scegli(f->CmbSel[2], 7);
        });
    });
    misure.riporta("filter: one installation", [] {
        return filtro([](FrmSistema* f) {
            f->ChkSel[0]->click();
            scegli(f->CmbSel[0], 1234);
        });
    });
    misure.riporta("filter: one month", [] {
        return filtro([](FrmSistema* f) {
            f->ChkSel[3]->click();
            f->TxtDataInit->setText(QStringLiteral("01-03-2017"));
            f->TxtDataEnd->setText(QStringLiteral("31-03-2017"));
        });
    });
    std::printf("operations_log_viewer: %-44s (the window has one order, newest first, kept by every filter)\n",
                "sort");
    misure.riporta("jump to the end of the list", [] {
        auto f = apri();
        Schermata_Bench(f->GridSis);
        QElapsedTimer t;
        t.start();
        FineLista_Bench(f->GridSis);
        Schermata_Bench(f->GridSis);
        const double d = MisuraBench::ms(t);
        Fine_Raggiunta(misure, f->GridSis);
        return d;
    });
    misure.riporta("scrollbar to the middle of the list", [] {
        auto f = apri();
        Schermata_Bench(f->GridSis);
        QElapsedTimer t;
        t.start();
        Meta_Bench(f->GridSis);
        Schermata_Bench(f->GridSis);
        const double d = MisuraBench::ms(t);
        Meta_Raggiunta(misure, f->GridSis);
        return d;
    });
}

}  // namespace

int main(int argc, char** argv)
{
    AmbienteBench ambiente(argc, argv);
    Copia_Dizionari(QCoreApplication::applicationDirPath() + "/..");
    Carica_Dizionario_File(QStringLiteral("English.dic"));
    const int scelta = qEnvironmentVariableIntValue("OPERATIONS_LOG_N");
    for (int n : scelta > 0 ? std::vector<int>{scelta} : std::vector<int>{1000000, 10000000}) misura(n);
    return misure.ok() ? 0 : 1;
}
