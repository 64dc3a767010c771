#pragma once
// The sections of the `Lirnu`/`Tuvio` printouts: zones and outputs of the central unit (`strSeriale` "0") or
// of the bus ("1": every present row), the buzzer and options, the inserters: the configuration report's
// sections, each reading the installation database itself.

#include <QString>
#include <functional>

namespace platform::printer { class PrintDocument; }

struct SezioniStampaLirnu {
    std::function<void(platform::printer::PrintDocument&, const QString& strSeriale)> ingressi;
    std::function<void(platform::printer::PrintDocument&, const QString& strSeriale)> uscite;
    std::function<void(platform::printer::PrintDocument&)> buzzer;
    std::function<void(platform::printer::PrintDocument&)> inseritori;
};
SezioniStampaLirnu& Sezioni_StampaLirnu();

// The section title of a report: an empty line, the title in 14 points bold at column 17, an empty line.
void Titolo_StampaLirnu(platform::printer::PrintDocument& doc, const QString& titolo);
