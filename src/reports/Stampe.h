#pragma once
// The printed configuration reports: the page header, the section titles and the sections of every family.
//
// A print command (a window's print menu) builds one document: Nuovo_Report (the page header, on the first
// page only: later pages carry on with the text), then sections, each after a StampaTitolo where the window
// wants one. Every
// section reads the database it is given (the selection's installation database, or the registry for
// StampaCod) and the shared selection: installation, model, family, bus position (LineaBus(),
// StatoCodec().intNodo), firmware flags and sector count. A section writes nothing.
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
// The page header of the selection: customer, address (from the registry, "" when it cannot be read), date,
// the title in capitals and, when not empty, the subtitle. Printed once, where the report starts. Leaves 10
// points regular.
void StampaIntestazione(Documento& doc, const QString& sottotitolo, const QString& titolo);
// A document that begins with that header.
Documento Nuovo_Report(const QString& sottotitolo, const QString& titolo);
// A section title: an empty line, the trimmed title at column 17 in 14 points bold, an empty line.
void StampaTitolo(Documento& doc, const QString& titolo);
// Opens the selection's installation database (read-only) for `sezioni`, or the registry; when it cannot be
// opened, the failure is logged under `nome` and the document says the section is incomplete.
void Con_Impianto(Documento& doc, const QString& nome, const std::function<void(Database&)>& sezioni);
void Con_Anagrafica(Documento& doc, const QString& nome, const std::function<void(Database&)>& sezioni);
// The line a failed section leaves in the document (after ending the open line).
void Stampa_SezioneIncompleta(Documento& doc);

// --- Kest central unit: zones, central-unit outputs, expansion outputs, buzzer and masking, inserters
void StampaZone(Documento& doc, Database& db);
void StampaOutCentrale(Documento& doc, Database& db);
void StampaOutExp(Documento& doc, Database& db);
void StampaBuzzer(Documento& doc, Database& db);
void StampaInseritori(Documento& doc, Database& db);

// --- communicator of Kest and Dorvo: dialler settings; Kest receiver protocol and its code table
void StampaModem(Documento& doc, Database& db);
void StampaProto(Documento& doc, Database& db);

// --- communicator of every family but the wireless one: numbers, voice dialler, test calls
void StampaTel(Documento& doc, Database& db);
void StampaVocale(Documento& doc, Database& db);       // Kest, Dorvo
void StampaVocaleLirnu(Documento& doc, Database& db);  // Lirnu, Tuvio
void StampaTest(Documento& doc, Database& db);

// --- the installation's codes, from the registry (`anagraf`): code, masked access codes, second user
void StampaCod(Documento& doc, Database& anagraf);

// --- keys: Kest, Lirnu/Tuvio, Dorvo
void StampaKey(Documento& doc, Database& db);
void StampaKeyLirnu(Documento& doc, Database& db);
void StampaKeyDorvo(Documento& doc, Database& db);

// --- Dorvo bus: the device counts of line strSeriale; the node heading and line of strSeriale/intNodo;
// the zones and the outputs of that node. The attribute lines finish the line their caller left open at
// the row the recordset stands on (zones: ":" at 10, words at 12; outputs: ":" at 12, words at 14).
void Conf_Seriale(Documento& doc, Database& db);
void Nodo_IO(Documento& doc, Database& db);
void StampaIngressi(Documento& doc, Database& db);
void StampaOutPut(Documento& doc, Database& db);
void Stampa_Prog_In(Documento& doc, const Recordset& zona);
void Stampa_Prog_Out(Documento& doc, const Recordset& uscita);
// The attribute words of a Dorvo zone (type, `Stato_Compl`, `Stato_Aus`) and output (type, `Prog`,
// `Num_Uscita`) joined by "/"; an empty value tests as a clear bit, an empty type gives no words.
QString Attributi_ZonaDorvo(const QVariant& tipo, const QVariant& statoCompl, const QVariant& statoAus);
QString Attributi_UscitaDorvo(const QVariant& tipo, const QVariant& prog, const QVariant& numero);

// --- Lirnu and Tuvio: central-unit buzzer and options, dialler, channels and priorities, inserters; the
// zones and outputs of the central unit (strSeriale "0") or of every fitted remote board and keypad line
// (any other strSeriale), the central unit's outputs followed by its LPA options.
void StampaBuzzerLirnu(Documento& doc, Database& db);
void StampaModemLirnu(Documento& doc, Database& db);
void StampaCanaliLirnu(Documento& doc, Database& db);
void StampaInserLirnu(Documento& doc, Database& db);
// The reporting protocol (with the parity and extension flags of 141910..231840) and, for C200B, the first
// bank of the code table the communicator window has open: `vista` 1 the general codes, 2 the per-zone
// codes of the class tab `scheda`, 0 none.
void StampaProtoLirnu(Documento& doc, Database& db, int vista, int scheda);
void StampaIngressiLirnu(Documento& doc, Database& db);
void StampaOutPutLirnu(Documento& doc, Database& db);
void Stampa_Prog_InLirnu(Documento& doc, const Recordset& zona);
void Stampa_Prog_OutLirnu(Documento& doc, const Recordset& uscita);
// The attribute words of a Lirnu/Tuvio zone (of type 0 only) and output, each word followed (zones) or
// joined (outputs) by "/".
QString Attributi_ZonaLirnu(const QVariant& tipo, const QVariant& prog);
QString Attributi_UscitaLirnu(const QVariant& indirizzo, const QVariant& numero, const QVariant& prog);

// The section of the Kest report of the installation card that a title id stands for (381, 186..193,
// 195..197); nothing for another id.
void Sezione_ReportKest(Documento& doc, int titolo);

}  // namespace stampe
