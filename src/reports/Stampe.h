#pragma once
// The printed configuration reports: the page header, the section titles and the sections several families
// print; each family's own sections are its family's (families/<family>/reports/).
//
// A print command (a window's print menu) builds one document: Nuovo_Report (the page header, on the first
// page only: later pages carry on with the text), then sections, each after a StampaTitolo where the window
// wants one. The
// window that prints gives the installation it works on: the header names it, Con_Impianto opens its
// database, and a section reads the database it is given (or the registry for StampaCod, which is given
// the installation), the bus position (LineaBus(), StatoCodec().intNodo), and the firmware flags and sector
// count of the installation, which the window gives.
// A section writes nothing.
//
// A section never throws: a failure (a missing table or field, a value that must be a number and is empty, a
// bus position that is not a number) is written to the error log as "Stampe.<section>", the open line is
// ended and a line tells the reader the section is incomplete; the lines printed before stay. The caller goes
// on with its next section.
//
// The print rules are the printer layer's: a column counts average character widths from 1, a tab to a
// column already passed goes to that column of the next line, a number prints with a sign blank and a
// trailing blank. A section starts and ends at the start of a line; a value without a text leaves its
// line empty after the colon, so no label runs on into the next one.

#include "common/ImpiantoScelto.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace platform::db {
class Database;
class Recordset;
}  // namespace platform::db
namespace platform::printer {
class PrintDocument;
}

namespace stampe {

using Documento = platform::printer::PrintDocument;
using Database = platform::db::Database;
using Recordset = platform::db::Recordset;

// --- the report frame
// The page header of an installation: customer, address (from the registry, "" when it cannot be read),
// date, the title in capitals and, when not empty, the subtitle. Printed once, where the report starts.
// Leaves 10 points regular.
void StampaIntestazione(Documento& doc, const ImpiantoScelto& impianto, const QString& sottotitolo, const QString& titolo);
// A document that begins with that header.
Documento Nuovo_Report(const ImpiantoScelto& impianto, const QString& sottotitolo, const QString& titolo);
// A section title: an empty line, the trimmed title at column 17 in 14 points bold, an empty line.
void StampaTitolo(Documento& doc, const QString& titolo);
// Opens the installation's database (read-only) for `sezioni`, or the registry; when it cannot be opened,
// the failure is logged under `nome` and the document says the section is incomplete.
void Con_Impianto(Documento& doc, const ImpiantoScelto& impianto, const QString& nome,
                  const std::function<void(Database&)>& sezioni);
void Con_Anagrafica(Documento& doc, const QString& nome, const std::function<void(Database&)>& sezioni);
// The line a failed section leaves in the document (after ending the open line).
void Stampa_SezioneIncompleta(Documento& doc);

// --- communicator of Kest and Dorvo: dialler settings (Kest's network and options by bits)
void StampaModem(Documento& doc, Database& db);      // Dorvo
void StampaModemKest(Documento& doc, Database& db);  // Kest

// --- communicator of every family but the wireless one: numbers, voice dialler, test calls (Lirnu and
// Tuvio keep the numbers' protocol, the telesurveillance class and the test call as codes)
void StampaTel(Documento& doc, Database& db);          // Kest, Dorvo
void StampaTelLirnu(Documento& doc, Database& db);     // Lirnu, Tuvio
void StampaVocale(Documento& doc, Database& db);       // Kest, Dorvo
void StampaVocaleLirnu(Documento& doc, Database& db);  // Lirnu, Tuvio
void StampaTest(Documento& doc, Database& db);         // Kest, Dorvo
void StampaTestLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto);  // Lirnu, Tuvio: its firmware

// --- the codes of an installation, from the registry (`anagraf`): code, masked access codes, second user
void StampaCod(Documento& doc, Database& anagraf, const ImpiantoScelto& impianto);

// --- keys: Kest, Lirnu (its key rows up to 8, `righe` of them), Tuvio (keys and readers), Dorvo; the sectors
// of a key are those of the installation's `settori`
void StampaKey(Documento& doc, Database& db);
void StampaKeyLirnu(Documento& doc, Database& db, int righe, int settori);
void StampaKeyTuvio(Documento& doc, Database& db, int settori);
void StampaKeyDorvo(Documento& doc, Database& db, int settori);

}  // namespace stampe
