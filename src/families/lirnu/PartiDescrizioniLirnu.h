#pragma once
// The Lirnu family's part (also the Tuvio) of the description windows and of the times and cycles window
// (programming/PartiDescrizioni.h).

#include <QString>

namespace platform::printer { class PrintDocument; }
struct PartiDescrizioni;
struct TempiCicliDati;

const PartiDescrizioni* Parti_DescrizioniLirnu();

// Fills `d` for installation `codice` with `settori` sectors in use: the central unit's alarm time (every
// sector's), time-out code and options (firmware flag `versioneNota`), its counter, and the sectors' entry
// times. Stops at the first failure, logged as `FrmTempCicl.DB_TempiConteg`, keeping what it filled; false then.
bool DB_TempiConteg(const QString& codice, int settori, int versioneNota, TempiCicliDati& d);

// The printed body of the times report (header not included). A failure is logged as
// `FrmTempCicl.Stampa_TempCiclLirnu` and ends the body there.
void Stampa_TempCiclLirnu(platform::printer::PrintDocument& doc, const QString& codice, bool tuvio, int versioneNota);
