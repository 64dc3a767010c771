#pragma once
// The registry data of one installation as the installation card shows, saves, deletes and prints it, and
// the size limits of the installation that the card sets for the programming windows.

#include "common/ImpiantoScelto.h"

#include <QDate>
#include <QDateTime>
#include <QVariantMap>
#include <functional>
#include <QString>
#include <optional>

namespace platform::printer { class PrintDocument; }

// Limits of an installation, set when its card loads it: a part of the installation's object.
struct LimitiImpiantoStato {
    qint16 intNumZone = 0;     // rows of `Zone` (Kest, Dorvo, Pask, Pasq)
    qint16 intLimSettori = 0;  // sector limit of a Pask panel
    qint16 intNumSeriali = 0;  // bus lines: 2 small Dorvo, 3 other Dorvo, 1 Pask and Pasq
    qint16 intMaxZone = 0;     // zone capacity: 64 small Dorvo, 256 other Dorvo, 64 Pask and Pasq
    void reset() { *this = LimitiImpiantoStato(); }
};
inline LimitiImpiantoStato& LimitiImpianto(StatoImpianto& stato) { return stato.Parte<LimitiImpiantoStato>(); }
// The limits of installation `codice` as its object holds them (the start values when nothing holds it): a
// step that carries the code alone reads its own installation's.
inline LimitiImpiantoStato LimitiImpianto_Di(const QString& codice) { return LimitiImpianto(*Stato_Impianto(codice)); }

// What the card shows of an installation's `Impianti` row (texts as shown; the access code only in its
// stored, encrypted form).
struct AnagraficaImpianto {
    QString upTotale, downTotale;          // "dd/mm/yyyy     hh:mm"
    QString dataColl, dataInst;            // "dd-mm-yyyy"
    QString tel1, tel2, indirizzo;
    QString codAccesso;                    // stored form of the code of the operator's grade
    bool abilitato = true, saltoSegreteria = true;
    int squilli = 0;
    bool controchiamata = false;
    std::optional<QString> installatore, idInstallatore;  // nothing: no operator row matches
    std::optional<QString> collaudatore, idCollaudatore;
    QString centrale;
};

// Reads the row of `codice`; nothing when there is none or it cannot be read (logged as
// "FrmAnImpianto.Visual_Anagraf").
std::optional<AnagraficaImpianto> Leggi_Anagrafica(const QString& codice, bool installatore);
// Sets the limits (and the sector count) in `impianto`'s object; false (logged) on a failure.
bool Imposta_Limiti(const ImpiantoScelto& impianto);

// A date box's text ("dd-mm-yyyy", any non-digit as separator): the date, or nothing when it is no date.
std::optional<QDate> Data_Casella(const QString& testo);

// The card's save of `impianto`, which has its registry row: its customer and the columns the card owns
// (`campi`: column -> value, dates as QDate), the alarm history made when missing, the Dorvo checksum, the
// operations-log entry (74, 32). One transaction for the row. False, logged as
// "FrmAnImpianto.CmdSalva_Click", when nothing was stored.
bool Salva_Impianto(const ImpiantoScelto& impianto, const QVariantMap& campi);
// Deletes an installation: its registry row with its visits, alarms, events and operations-log entries in one
// transaction; once they are gone, its alarm history, its database (with its side files), the operators'
// slots, the operations-log entry (72, 32). A missing file is no error. Not `eliminato` (logged
// "FrmAnImpianto.CmdElimina_Click") when the rows could not go: nothing was touched. Not `completo` when a
// file could not be removed after the rows went (logged the same way).
struct EsitoEliminaImpianto {
    bool eliminato = false;
    bool completo = false;
};
EsitoEliminaImpianto Elimina_Impianto(const ImpiantoScelto& impianto);

// The printed page header: customer, address and date lines in 14 points bold, the title in capitals at
// column 17 in 16 points and, when there is one, the subtitle at column 17 in 14 points; then 10 points
// regular.
void StampaIntestazione(platform::printer::PrintDocument& doc, const QString& titolo, const QString& cliente,
                        const QString& indirizzo, const QString& sottotitolo = {});
// The address of installation `codice` in the registry ("" when the row is missing or has none).
QString Indirizzo_Impianto(const QString& codice);
// Its installation date as stored (null when the row is missing or has none). Throws.
QVariant Data_Installazione(const QString& codice);
// Whether its callback flag is set (stored as 1). Throws.
bool Controchiamata_Impianto(const QString& codice);
// Stamps its `UpTotale` with `quando`: false when there is no row to stamp. Throws.
bool Segna_CaricoTotale(const QString& codice, const QDateTime& quando);
// The registry block of the printout of `impianto`: one labelled line per item (":" at column 30, value at
// 31); the access code printed as a mask only.
void StampaAnagImpianto(platform::printer::PrintDocument& doc, const ImpiantoScelto& impianto);
