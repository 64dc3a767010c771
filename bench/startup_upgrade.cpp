// The start-up pass of the database upgrade, the part of the start-up that grows with the registry: on an
// empty registry and on one of 5,000 installations whose databases and histories are current (goal: the
// 5,000 add at most 1 s), with the check that the current files are not rewritten. Also the first start of
// those 5,000, which makes their alarm histories from an archive of 100,000 alarms (no goal, for the record).
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "shell/LogErrore.h"
#include "storage/Aggiorna.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kImpianti = 5000;
constexpr int kAllarmi = 100000;
constexpr double kObiettivoMs = 1000;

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

// The median of `giri` runs of the upgrade, in ms.
double mediana(int giri)
{
    std::vector<double> t;
    for (int i = 0; i < giri; ++i) {
        QElapsedTimer c;
        c.start();
        Aggiorna_Database();
        t.push_back(double(c.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void nuovaCartella(QTemporaryDir& home)
{
    platform::sys::setHomeArgument(home.path());
    Apri_LogErrore();
    Crea_Archivi_Mancanti();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    QTemporaryDir vuota;
    nuovaCartella(vuota);
    Aggiorna_Database();
    const double msVuoto = mediana(5);

    QTemporaryDir home;
    nuovaCartella(home);
    const QStringList modelli = schema::Modelli();
    {
        platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
        platform::db::Transaction tr(anagraf);
        for (int i = 1; i <= kImpianti; ++i) {
            const QString modello = modelli[i % modelli.size()];
            anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, 1)", {i, modello});
            QFile::copy(schema::Percorso_Modello(modello), Percorso_Impianto(QStringLiteral("%1").arg(i, 8, 10, QChar('0'))));
        }
        tr.commit();
        platform::db::Database allarmi(Percorso_Dati(kDbAllarmi));
        allarmi.execute(QStringLiteral(
                            "INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo, Flag) "
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "SELECT datetime('2020-01-01', '+' || i || ' minutes'), 1 + i % %2, 19, 1, 'Dorvo', 0 FROM n")
                            .arg(kAllarmi)
                            .arg(kImpianti));
    }
    QElapsedTimer primo;
    primo.start();
    Aggiorna_Database();  // the first start: every history is made
    const double msPrimo = double(primo.nsecsElapsed()) / 1e6;
    Aggiorna_Database();

    const QMap<QString, Impronta> prima = impronte(platform::sys::dataFolder());
    const double msPieno = mediana(5);
    const QMap<QString, Impronta> dopo = impronte(platform::sys::dataFolder());
    int riscritti = 0;
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        if (!(dopo.value(it.key()) == it.value())) {
            if (++riscritti <= 5) std::printf("rewritten: %s\n", qPrintable(it.key()));
        }
    riscritti += int(dopo.size()) - int(prima.size());

    const double aggiunti = msPieno - msVuoto;
    std::printf("startup_upgrade: first start of %d installations (histories made from %d alarms) %.0f ms\n",
                kImpianti, kAllarmi, msPrimo);
    std::printf("startup_upgrade: empty registry %.1f ms, %d current installation databases %.1f ms: the %d add "
                "%.1f ms (goal %.0f ms, ratio %.2f); %d files rewritten: %s\n",
                msVuoto, kImpianti, msPieno, kImpianti, aggiunti, kObiettivoMs, aggiunti / kObiettivoMs, riscritti,
                riscritti == 0 && aggiunti <= kObiettivoMs ? "pass" : "FAIL");
    return riscritti == 0 && aggiunti <= kObiettivoMs ? 0 : 1;
}
