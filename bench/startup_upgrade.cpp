// The start-up pass of the database upgrade over 500 installation databases that are already current:
// the time it takes per database, and the check that it rewrote no file.
#include "platform/system/System.h"
#include "shell/LogErrore.h"
#include "storage/Aggiorna.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kImpianti = 500;

struct Impronta {
    QByteArray hash;
    QDateTime modificato;
    bool operator==(const Impronta& o) const { return hash == o.hash && modificato == o.modificato; }
};

QMap<QString, Impronta> impronte(const QString& cartella)
{
    QMap<QString, Impronta> out;
    for (const QFileInfo& fi : QDir(cartella).entryInfoList(QDir::Files)) {
        QFile f(fi.filePath());
        f.open(QIODevice::ReadOnly);
        out.insert(fi.fileName(), {QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1), fi.lastModified()});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    platform::sys::setHomeArgument(home.path());
    Apri_LogErrore();

    // The data folder of a workstation with 500 installations of every model, all current.
    Crea_Archivi_Mancanti();
    const QStringList modelli = schema::Modelli();
    {
        platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
        platform::db::Transaction tr(anagraf);
        for (int i = 1; i <= kImpianti; ++i) {
            const QString modello = modelli[i % modelli.size()];
            const QString codice = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
            anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, 1)", {i, modello});
            QFile::copy(schema::Percorso_Modello(modello), Percorso_Impianto(codice));
            QFile::copy(Percorso_Dati(kDbAllarmi), Percorso_Storico(codice));
        }
        tr.commit();
    }
    Aggiorna_Database();  // the registry was just written: one pass so that everything is as a start finds it

    const QMap<QString, Impronta> prima = impronte(platform::sys::dataFolder());
    QElapsedTimer t;
    t.start();
    Aggiorna_Database();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const QMap<QString, Impronta> dopo = impronte(platform::sys::dataFolder());

    int riscritti = 0;
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        if (!(dopo.value(it.key()) == it.value())) {
            if (++riscritti <= 5) std::printf("rewritten: %s\n", qPrintable(it.key()));
        }
    riscritti += int(dopo.size()) - int(prima.size());
    std::printf("startup_upgrade: %d installation databases, %.1f ms in all, %.3f ms per database; %d files "
                "rewritten: %s\n", kImpianti, ms, ms / kImpianti, riscritti, riscritti == 0 ? "pass" : "FAIL");
    return riscritti == 0 ? 0 : 1;
}
