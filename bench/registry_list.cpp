// The installation list of a registry with 5,000 installations and 2,000 customers: the time the window
// takes to load (the list in code order and the watchdog's lists), to reorder by customer, to filter for an
// operator who sees only half of the bus-family installations, and the watchdog's check of the whole registry.
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "registry/ControlloChiamate.h"
#include "registry/FrmArcImp.h"
#include "shell/LogErrore.h"
#include "shell/StatoShell.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int kClienti = 2000;
constexpr int kImpianti = 5000;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    platform::sys::setHomeArgument(home.path());
    Apri_LogErrore();
    Crea_Archivi_Mancanti();
    Shell().strFilePlantSelect = home.path() + "/PlantSelect.txt";

    const QStringList modelli = schema::Modelli();
    QStringList assegnate;
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        platform::db::Transaction tr(db);
        for (int c = 1; c <= kClienti; ++c)
            db.execute("INSERT INTO Clienti (ID, Nome, Telefono1) VALUES (?, ?, ?)",
                       {c, QStringLiteral("Cliente %1").arg((c * 7919) % kClienti, 4, 10, QChar('0')), "0432 000000"});
        const QDateTime adesso = QDateTime::currentDateTime();
        int dorvo = 0;
        for (int i = 1; i <= kImpianti; ++i) {
            const QString modello = modelli[i % modelli.size()];
            db.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente, TelefonoImp1, DateLastCall, TypeLastCall) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       {i * 3, modello, 1 + (i % kClienti), "0432 111111", adesso.addSecs(-60 * (i % 900)), i % 3});
            if (modello.startsWith("Dorv") && dorvo++ % 2 == 0) assegnate << QStringLiteral("%1").arg(i * 3, 8, 10, QChar('0'));
        }
        tr.commit();
    }

    auto apri = [](const char* chi) {
        QElapsedTimer t;
        t.start();
        auto f = std::make_unique<FrmArcImp>();
        std::printf("%-52s %8.1f ms  (%d rows)\n", chi, ms(t), f->GridImp->rowCount());
        return f;
    };

    objParamOper().intLivello = 1;
    objParamOper().Dimensiona(1);
    {
        // Every installation (an operator of the bus family sees none of it unassigned: this one is assigned all).
        objParamOper().Dimensiona(kImpianti + 1);
        int k = 0;
        for (int i = 1; i <= kImpianti; ++i)
            if (modelli[i % modelli.size()].startsWith("Dorv"))
                objParamOper().strCentAss(k++, QStringLiteral("%1").arg(i * 3, 8, 10, QChar('0')));
        auto f = apri("load, every installation visible");
        QElapsedTimer t;
        t.start();
        f->MnuOrdCli->trigger();
        std::printf("%-52s %8.1f ms\n", "reorder by customer", ms(t));
        t.restart();
        f->MnuOrdImp->trigger();
        std::printf("%-52s %8.1f ms\n", "reorder by code", ms(t));
    }
    {
        objParamOper().Dimensiona(int(assegnate.size()) + 1);
        for (int i = 0; i < objParamOper().Elementi(); ++i) objParamOper().strCentAss(i, assegnate.value(i));
        auto f = apri("load, half of the bus family hidden");

        QElapsedTimer t;
        t.start();
        f->CmdConferma->click();
        std::printf("%-52s %8.1f ms  (%d overdue, %d in order)\n", "last-call check of the whole registry", ms(t),
                    f->grdMaggiore->rowCount(), f->grdMinore->rowCount());
    }
    return 0;
}
