#pragma once
// The Dorvo family's part of the description windows and of the times and cycles window
// (programming/PartiDescrizioni.h).

#include <QString>

namespace platform::printer { class PrintDocument; }
struct PartiDescrizioni;

const PartiDescrizioni* Parti_DescrizioniDorvo();

// The printed body of the times and cycles report, read from the installation database (header not
// included): the first `settori` sectors, the patrol times and the counters. A failure is logged as
// `FrmTempCicl.Stampa_TempCicl` and ends the body there.
void Stampa_TempCicl(platform::printer::PrintDocument& doc, const QString& codice, int settori);
