// The installation list of a registry with 5,000 installations and 2,000 customers, measured after the first
// showing of the window (as an operator meets it the second time): loading the window with its list and the
// watchdog's lists (goal 50 ms), reordering by customer and back (goal 20 ms each), and the last-call check of
// the whole registry and of 5,000 watched installations (goal 50 ms each). Each figure is the median of five.
#include "AmbienteBench.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/ControlloChiamate.h"
#include "registry/FrmArcImp.h"
#include "storage/Aggiorna.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kClienti = 2000;
constexpr int kImpianti = 5000;
constexpr int kGiri = 5;

bool tutto_ok = true;

int righe(const QWidget* f, const char* griglia)
{
    const auto* v = f->findChild<const QAbstractItemView*>(griglia);
    return v ? v->model()->rowCount() : -1;
}

// The median of kGiri runs of `misura` (each returns its own ms), printed with its goal.
void riporta(const char* cosa, double obiettivoMs, const std::function<double()>& misura)
{
    std::vector<double> t;
    for (int i = 0; i < kGiri; ++i) t.push_back(misura());
    std::sort(t.begin(), t.end());
    const double m = t[t.size() / 2];
    const bool ok = m <= obiettivoMs;
    tutto_ok = tutto_ok && ok;
    std::printf("registry_list: %-48s %8.1f ms (goal %.0f ms, ratio %.2f) %s\n", cosa, m, obiettivoMs,
                m / obiettivoMs, ok ? "pass" : "FAIL");
}

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

std::unique_ptr<FrmArcImp> mostra()
{
    auto f = std::make_unique<FrmArcImp>();
    f->show();
    QApplication::processEvents();
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    AmbienteBench ambiente(argc, argv);

    const QStringList modelli = schema::Modelli();
    QStringList codici;
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        platform::db::Transaction tr(db);
        for (int c = 1; c <= kClienti; ++c)
            db.execute("INSERT INTO Clienti (ID, Nome, Telefono1) VALUES (?, ?, ?)",
                       {c, QStringLiteral("Cliente %1").arg((c * 7919) % kClienti, 4, 10, QChar('0')), "0432 000000"});
        const QDateTime adesso = QDateTime::currentDateTime();
        for (int i = 1; i <= kImpianti; ++i) {
            db.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente, TelefonoImp1, DateLastCall, TypeLastCall) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       {i * 3, modelli[i % modelli.size()], 1 + (i % kClienti), "0432 111111",
                        adesso.addSecs(-60 * (i % 900)), i % 3});
            codici << QStringLiteral("%1").arg(i * 3, 8, 10, QChar('0'));
        }
        tr.commit();
    }
    Aggiorna_Database();  // as a start leaves the registry

    // Every installation visible: a level-1 operator assigned every installation of the bus family.
    objParamOper().intLivello = 1;
    objParamOper().Dimensiona(kImpianti + 1);
    {
        int k = 0;
        for (int i = 1; i <= kImpianti; ++i)
            if (modelli[i % modelli.size()].startsWith("Dorv")) objParamOper().strCentAss(k++, codici[i - 1]);
    }
    mostra();  // the first showing

    int caricate = 0;
    riporta("load of the window (list and watchdog lists)", 50, [&] {
        QElapsedTimer t;
        t.start();
        auto f = mostra();
        const double v = ms(t);
        caricate = righe(f.get(), "GridImp");
        return v;
    });
    std::printf("registry_list: %d rows listed\n", caricate);
    {
        auto f = mostra();
        riporta("reorder by customer", 20, [&] {
            f->MnuOrdImp->trigger();
            QApplication::processEvents();
            QElapsedTimer t;
            t.start();
            f->MnuOrdCli->trigger();
            QApplication::processEvents();
            return ms(t);
        });
        riporta("reorder by code", 20, [&] {
            f->MnuOrdCli->trigger();
            QApplication::processEvents();
            QElapsedTimer t;
            t.start();
            f->MnuOrdImp->trigger();
            QApplication::processEvents();
            return ms(t);
        });
    }
    auto controllo = [](const char* cosa) {
        riporta(cosa, 50, [] {
            auto f = mostra();
            QElapsedTimer t;
            t.start();
            f->CmdConferma->click();
            QApplication::processEvents();
            const double v = ms(t);
            if (righe(f.get(), "grdMaggiore") + righe(f.get(), "grdMinore") < kImpianti - 1) tutto_ok = false;
            return v;
        });
    };
    controllo("last-call check of the whole registry");
    Salva_PlantSelect(Percorso_PlantSelect(), codici);
    controllo("last-call check of 5,000 watched installations");
    return tutto_ok ? 0 : 1;
}
