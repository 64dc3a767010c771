#pragma once
// The sections of the Kest printouts (reports/Stampe.h says how a section prints and fails).

#include "reports/Stampe.h"

namespace stampe {

// --- Kest central unit: zones, central-unit outputs, expansion outputs, buzzer and masking, inserters
void StampaZone(Documento& doc, Database& db);
void StampaOutCentrale(Documento& doc, Database& db);
void StampaOutExp(Documento& doc, Database& db);
void StampaBuzzer(Documento& doc, Database& db);
void StampaInseritori(Documento& doc, Database& db);

// --- the Kest receiver protocol and its code table
void StampaProto(Documento& doc, Database& db);

// The section of the Kest report of the installation card that a title id stands for (381, 186..193,
// 195..197), read from `impianto`; nothing for another id.
void Sezione_ReportKest(Documento& doc, int titolo, const ImpiantoScelto& impianto);

}  // namespace stampe
