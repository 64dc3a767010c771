#pragma once
// What the alarm archive window does to its databases, without widgets: the query of the alarm list for a
// filter, the histories of chosen installations over a period, the installations the operator may see,
// the clearing of the recent-alarm archive, the deletion of a period from the histories, the export as
// text and as a database, and the printout of a list.

#include "alarms/ModelloAllarmi.h"
#include "platform/printer/PrintDocument.h"

class c_ParamOper;

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The filter of the alarm list. Mode bits: 1 installation, 2 customer, 4 date-time range, 8 alarm type.
struct FiltroAllarmi {
    int vntModoFiltro = 0;
    QString impianto;              // the installation code as the list shows it (eight digits)
    qint64 intClienteFiltro = 0;   // `Clienti`.`ID`
    int intAllarmeFiltro = 0;      // `DESC_ALARM`.`Allarme`
    QDateTime vntDataInizio, vntDataFine;  // both included; invalid: no bound could be read
};

// The alarm types of the type filter, by list position (a fixed table: not ascending from position 15).
inline constexpr int kTipiAllarme[20] = {16, 17, 18, 19, 20, 22, 24, 25, 26, 27,
                                         29, 30, 31, 33, 41, 23, 21, 28, 32, 34};

// The Dorvo installations of the registry that the logged-in operator is not assigned (eight digits):
// their alarms are not listed; `righe`, when given, gets how many rows the registry holds (the same read).
// Throws.
QStringList Impianti_NonVisibili(qint64* righe = nullptr);
// The same for the operator's rule `regola` (a copy taken by a step that reads on another thread).
QStringList Impianti_NonVisibili(const c_ParamOper& regola, qint64* righe);
// Whether the operator may see installation `codice` of model `modello`.
bool Impianto_Visibile(const QString& codice, const QString& modello);

// The alarm list's query on the recent-alarm archive: one condition per mode bit (type, installation,
// customer, range, in this order, every value bound), and the operator's installations.
SorgenteAllarmi Componi_Query(const FiltroAllarmi& filtro, const QStringList& nonVisibili);
// The histories of installations `codici` (eight digits), rows from `inizio` to `fine` (both included).
std::vector<SorgenteAllarmi> Sorgenti_Storici(const QStringList& codici, const QDateTime& inizio,
                                              const QDateTime& fine);

// A date typed day first with any separators ("1-2-24", "01-02-2024"); a two-digit year is 2000 to 2029 or
// 1930 to 1999. Nothing when it is no date.
std::optional<QDate> Leggi_Data(const QString& testo);
// A time of day: hours, and optionally minutes and seconds, with any separators ("18", "18.30", "18:30:59").
std::optional<QTime> Leggi_Ora(const QString& testo);
// The bounds of the list filter from the four boxes: the start time empty is 00.00; the end time is the
// one typed followed by ".59" (so the whole minute counts), empty 23.59.59; the end date empty is today.
// Invalid date-times when the texts do not read.
void Limiti_Filtro(const QString& dataInizio, const QString& oraInizio, const QString& dataFine,
                   const QString& oraFine, QDateTime* inizio, QDateTime* fine);

// The level that may clear and delete alarms: 1 and 2.
bool Livello_Cancella(int livello);

// Clearing of the recent-alarm archive: first every alarm not yet copied is copied into its history
// (each installation on its own); then, in one transaction, the alarms of `query` that are in their
// history are deleted, and the archive is compacted through a checked copy. An alarm whose history could
// not take it stays.
struct EsitoSvuota {
    bool riuscito = true;
    int selezionati = 0;  // alarms of the query
    int cancellati = 0;
    int trattenuti = 0;   // not yet in their history: kept
};
EsitoSvuota Svuota_Archivio(const SorgenteAllarmi& query);

// Deletion of a period from the histories of `codici`: each history in one transaction, compacted when it
// lost rows; then, in one transaction, the same installations' alarms of that period that are in their
// history leave the recent-alarm archive, which is compacted when it lost rows. The first failure stops
// it (logged as "FrmAllarmi.CmdElimina_Click"); what the histories before lost leaves the archive all
// the same, so that the list shows no alarm its history no longer has.
struct EsitoElimina {
    bool riuscito = true;
    int storici = 0;   // rows deleted from the histories
    int archivio = 0;  // rows deleted from the archive
};
EsitoElimina Elimina_Storici(const QStringList& codici, const QDateTime& inizio, const QDateTime& fine);

// Whether a path lies in the data folder (or is the folder itself): exports never go there.
bool Percorso_InDati(const QString& percorso);
// The list as text: one line per row, a double quote, each of the six cells after two blanks, a double
// quote, CR LF; a double quote inside a cell is written twice. Windows-1252; the file is replaced only
// when it was written whole. False (logged) on a failure.
bool Salva_Testo(const QString& percorso, const ModelloAllarmi& lista);
// The alarms of `sorgenti` in a new database of the archive's format, in list order: `Flag` as stored for
// the recent-alarm archive's rows, true for history rows (they are in their history already, so a merge of
// the export does not copy them there again). Built beside the target and moved into place
// only when complete. False (logged as "FrmAllarmi.SaveFile_mdb") on a failure: nothing is left behind.
bool SaveFile_mdb(const QString& percorso, const std::vector<SorgenteAllarmi>& sorgenti, bool decrescente);

// The printout of a list: the title, then per row the date at column 2, the time at 18, the customer and
// its installation's address at 30; the alarm text and the details at 2; an empty line. A list of several
// installations' histories says which it lists: the period under the title, each row's installation code
// at 30 before the customer. Throws.
platform::printer::PrintDocument Stampa_Tabella(const ModelloAllarmi& lista, const QString& titolo,
                                                const QString& periodo = {}, bool codici = false);
