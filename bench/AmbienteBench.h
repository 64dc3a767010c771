#pragma once
// What a benchmark with windows or the alarm store starts from: the offscreen platform, a temporary program
// folder with its settings, error log and the databases a first start makes.

#include "common/LogErrore.h"
#include "platform/system/System.h"
#include "storage/Schema.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

struct AmbienteBench {
    QTemporaryDir home;
    std::unique_ptr<QApplication> app;

    AmbienteBench(int& argc, char** argv)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
        app = std::make_unique<QApplication>(argc, argv);
        platform::sys::setHomeArgument(home.path());
        Apri_LogErrore();
        Crea_Archivi_Mancanti();
    }
};
