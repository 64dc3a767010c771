#pragma once
// What a benchmark on the line starts from: a temporary program folder with its settings and its data folder,
// the protocol's own time scale, and the pseudo-terminal the panel simulator answers on (the settings' device).
// Include it after the test support's headers (support/PtyPair.h).

#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "platform/clock/Clock.h"
#include "storage/Schema.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

struct LineaBench {
    QTemporaryDir home;
    testsupport::PtyPair pty;
    bool pronta = false;

    // `nome`: the benchmark's, for its line when no pseudo-terminal opens; `archivi`: the databases a first
    // start makes, and the error log, are made too.
    explicit LineaBench(const char* nome, bool archivi = true)
    {
        qputenv("TRAVINEL_HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        QDir(home.path()).mkpath("Dati");
        platform::clock::setTimeScale(1.0);
        if (!pty.isOpen()) {
            std::printf("%s: no pseudo-terminal: %s\n", nome, qPrintable(pty.errorString()));
            return;
        }
        if (archivi) {
            Crea_Archivi_Mancanti();
            Apri_LogErrore();
        }
        pronta = true;
    }
};
