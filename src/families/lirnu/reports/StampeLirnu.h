#pragma once
// The sections of the `Lirnu`/`Tuvio` printouts: zones and outputs of the central unit (`strSeriale` "0") or
// of the bus ("1": every present row), the buzzer and options, the inserters: the configuration report's
// sections, each reading the installation database itself.

#include "common/ImpiantoScelto.h"

#include <QString>
#include <functional>

namespace platform::printer { class PrintDocument; }

// Each reads the installation `impianto` (the window's that prints).
struct SezioniStampaLirnu {
    using Documento = platform::printer::PrintDocument;
    std::function<void(Documento&, const ImpiantoScelto& impianto, const QString& strSeriale)> ingressi;
    std::function<void(Documento&, const ImpiantoScelto& impianto, const QString& strSeriale)> uscite;
    std::function<void(Documento&, const ImpiantoScelto& impianto)> buzzer;
    std::function<void(Documento&, const ImpiantoScelto& impianto)> inseritori;
};
SezioniStampaLirnu& Sezioni_StampaLirnu();

// The section title of a report: an empty line, the title in 14 points bold at column 17, an empty line.
void Titolo_StampaLirnu(platform::printer::PrintDocument& doc, const QString& titolo);
