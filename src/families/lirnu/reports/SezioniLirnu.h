#pragma once
// The sections of the Lirnu and Tuvio printouts (reports/Stampe.h says how a section prints and fails).

#include "reports/Stampe.h"

namespace stampe {

// --- Lirnu and Tuvio: central-unit buzzer and options, dialler, channels and priorities, inserters; the
// zones and outputs of the central unit (strSeriale "0") or of every fitted remote board and keypad line
// (any other strSeriale), the central unit's outputs followed by its LPA options; `impianto` the installation
// printed, whose model, firmware flags and sectors they follow.
void StampaBuzzerLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto);
void StampaModemLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto);
void StampaCanaliLirnu(Documento& doc, Database& db);
void StampaInserLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto);
// The reporting protocol (with the parity and extension flags of 141910..231840) and, for C200B, the first
// bank of the code table the communicator window has open: `vista` 1 the general codes, 2 the per-zone
// codes of the class tab `scheda`, 0 none.
void StampaProtoLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto, int vista, int scheda);
void StampaIngressiLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto);
void StampaOutPutLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto);
void Stampa_Prog_InLirnu(Documento& doc, const Recordset& zona);
void Stampa_Prog_OutLirnu(Documento& doc, const Recordset& uscita);
// The attribute words of a Lirnu/Tuvio zone (of type 0 only) and output, each word followed (zones) or
// joined (outputs) by "/".
QString Attributi_ZonaLirnu(const QVariant& tipo, const QVariant& prog);
QString Attributi_UscitaLirnu(const QVariant& indirizzo, const QVariant& numero, const QVariant& prog);

}  // namespace stampe
