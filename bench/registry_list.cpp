// The installation list of a registry with 5,000 installations and 2,000 customers, measured after the first
// showing of the window (as an operator meets it the second time): loading the window with its list and the
// watchdog's lists (goal 50 ms), reordering by customer and back (goal 20 ms each), and the last-call check of
// the whole registry and of 5,000 watched installations (goal 50 ms each). Each figure is the median of five,
// each run checked: every installation listed, the list's first row another after each reorder, the
// installations of the check sorted into its two lists.
#include "AmbienteBench.h"
#include "MisuraBench.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/ControlloChiamate.h"
#include "registry/FrmArcImp.h"
#include "shell/Elenco.h"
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

MisuraBench misure{"registry_list", 50, kGiri};

int righe(const QWidget* f, const char* griglia)
{
    const auto* v = f->findChild<const QAbstractItemView*>(griglia);
    return v ? v->model()->rowCount() : -1;
}

// The first row of the installation list, its cells joined.
QString prima_riga(const FrmArcImp* f)
{
    const QAbstractItemModel* m = f->GridImp->model();
    QStringList celle;
    for (int c = 0; c < m->columnCount(); ++c) celle << m->index(0, c).data().toString();
    return celle.join(QLatin1Char('|'));
}

void riporta(const char* cosa, double obiettivoMs, const std::function<double()>& misura)
{
    misure.riporta(cosa, misura, obiettivoMs);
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
        misure.fatto(caricate == kImpianti, QStringLiteral("the list holds %1 installations of %2").arg(caricate).arg(kImpianti));
        return v;
    });
    std::printf("registry_list: %d rows listed\n", caricate);
    {
        auto f = mostra();
        riporta("reorder by customer", 20, [&] {
            f->MnuOrdImp->trigger();
            QApplication::processEvents();
            const QString prima = prima_riga(f.get());
            QElapsedTimer t;
            t.start();
            f->MnuOrdCli->trigger();
            QApplication::processEvents();
            const double v = ms(t);
            misure.fatto(prima_riga(f.get()) != prima && righe(f.get(), "GridImp") == kImpianti,
                         QStringLiteral("the order by customer left the list as it was"));
            return v;
        });
        riporta("reorder by code", 20, [&] {
            f->MnuOrdCli->trigger();
            QApplication::processEvents();
            const QString prima = prima_riga(f.get());
            QElapsedTimer t;
            t.start();
            f->MnuOrdImp->trigger();
            QApplication::processEvents();
            const double v = ms(t);
            misure.fatto(prima_riga(f.get()) != prima && prima_riga(f.get()).contains(QStringLiteral("00000003")),
                         QStringLiteral("the order by code does not begin with the least code"));
            return v;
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
            const int smistati = righe(f.get(), "grdMaggiore") + righe(f.get(), "grdMinore");
            misure.fatto(smistati >= kImpianti - 1,
                         QStringLiteral("the check sorted %1 installations of %2").arg(smistati).arg(kImpianti));
            return v;
        });
    };
    controllo("last-call check of the whole registry");
    Salva_PlantSelect(Percorso_PlantSelect(), codici);
    controllo("last-call check of 5,000 watched installations");
    return misure.ok() ? 0 : 1;
}
