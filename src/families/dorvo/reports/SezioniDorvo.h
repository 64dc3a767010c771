#pragma once
// The sections of the Dorvo printouts (reports/Stampe.h says how a section prints and fails).

#include "reports/Stampe.h"

namespace stampe {

// --- Dorvo bus: the device counts of line strSeriale; the node heading and line of strSeriale/intNodo;
// the zones and the outputs of that node, with their sectors among the installation's `settori`. The
// attribute lines finish the line their caller left open at the row the recordset stands on (zones: ":" at
// 10, words at 12; outputs: ":" at 12, words at 14).
void Conf_Seriale(Documento& doc, Database& db);
void Nodo_IO(Documento& doc, Database& db);
void StampaIngressi(Documento& doc, Database& db, int settori);
void StampaOutPut(Documento& doc, Database& db, int settori);
void Stampa_Prog_In(Documento& doc, const Recordset& zona);
void Stampa_Prog_Out(Documento& doc, const Recordset& uscita);
// The attribute words of a Dorvo zone (type, `Stato_Compl`, `Stato_Aus`) and output (type, `Prog`,
// `Num_Uscita`) joined by "/"; an empty value tests as a clear bit, an empty type gives no words.
QString Attributi_ZonaDorvo(const QVariant& tipo, const QVariant& statoCompl, const QVariant& statoAus);
QString Attributi_UscitaDorvo(const QVariant& tipo, const QVariant& prog, const QVariant& numero);

}  // namespace stampe
