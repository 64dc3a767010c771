#pragma once
// The large archives of the window benchmarks take minutes to make: each is made once into a cache folder
// and copied into the data folder of later runs. The folder is $TRAVINEL_BENCH_CACHE, else "cache" beside
// the benchmark programs; a set is complete only once its mark is written, so an interrupted making is
// made again.

#include "platform/system/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <functional>

inline QString Cartella_CacheBench()
{
    const QString scelta = qEnvironmentVariable("TRAVINEL_BENCH_CACHE");
    return scelta.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/cache") : scelta;
}

// Empties the data folder, then fills it with set `nome` from the cache, made there first with `prepara`
// (which fills the emptied data folder) when the cache lacks it. True when the set was made now.
inline bool Dati_DaCache(const QString& nome, const std::function<void()>& prepara)
{
    const QString dati = platform::sys::dataFolder();
    const QString cache = Cartella_CacheBench() + QLatin1Char('/') + nome;
    const QString segno = cache + QStringLiteral("/.completo");
    auto svuota = [](const QString& cartella) {
        QDir d(cartella);
        for (const QString& f : d.entryList(QDir::Files | QDir::Hidden)) d.remove(f);
    };
    auto copia = [&svuota](const QString& da, const QString& a) {
        QDir().mkpath(a);
        svuota(a);
        for (const QString& f : QDir(da).entryList(QDir::Files))
            if (!QFile::copy(da + QLatin1Char('/') + f, a + QLatin1Char('/') + f))
                std::fprintf(stderr, "bench cache: cannot copy %s\n", qPrintable(f));
    };
    svuota(dati);
    if (QFile::exists(segno)) {
        copia(cache, dati);
        return false;
    }
    prepara();
    copia(dati, cache);
    QFile f(segno);
    if (f.open(QIODevice::WriteOnly)) f.write("1\n");
    return true;
}
