#pragma once
// The communicator programming of a Dorvo installation between its database and the working records: the six
// numbers (`NumTel`), the dialler settings, protocol, channels and general report codes (the `Modem` row) and
// the per-zone report codes (`Zone`.`Codici` of the reporting zones). No window: FrmTelModemDorvo shows and
// edits what this loads, and hands its edits back to Salva_ModemDorvo.

#include "families/RecordComunicatore.h"

#include <QString>
#include <QVector>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>

// The zone types whose zones carry a per-zone report code.
inline constexpr const char* kTipiZoneCodici = "1, 2, 3, 4, 7, 11, 12, 14, 16";

// The columns of the `Modem` row the window reads, as loaded (a Null column is a null QVariant).
QStringList Colonne_ModemDorvo();

struct CaricoModemDorvo {
    QVariantMap modem;                 // the `Modem` columns of Colonne_ModemDorvo()
    int righeNumeri = 0;               // NumTel rows loaded (at most 6)
    std::array<qint64, 6> chiaviNumeri{};
    QVector<qint64> chiaviZone;        // the rows behind aZoneCodici, in the same order
    RecordComunicatore record;         // the records as loaded, to tell the edits apart
};

// Resets the working records and fills them from installation `codice`. The numbers: a Null or "FF"
// number is no number; a Null flag is off. The channels and codes: a Null code is 255 (no code), a Null
// channel 0 (no class). The event-class names are dictionary texts 352 to 359. Throws on a database error
// (no file, no `Modem` row, no `NumTel` row, a missing column); the records then stay reset.
CaricoModemDorvo Carica_ModemDorvo(const QString& codice);

// The numbers of the first `righe` `NumTel` rows as the table holds them (untrimmed), in key order. Throws on a
// database error.
QStringList Numeri_ModemDorvo(const QString& codice, int righe);

// What the window hands to the save besides the working records.
struct ModificheModemDorvo {
    std::array<QString, 6> numeri;     // the number labels ("" = no number)
    int intMaxTelefoni = 6;            // numbers 1..n are saved
    QVariantMap modem;                 // the `Modem` columns the operator changed, with their new values
};

// The channel (1..8) whose event class an earlier channel already has; nullopt when every class stands on
// one channel at most (channels without a class do not count).
std::optional<int> Canale_Doppio(const RecordComunicatore& r);

// Writes what differs from `caricato` in one transaction: the numbers 1..intMaxTelefoni (number, kind,
// flags; an empty label stores "FF"), the changed `Modem` columns, the channels, the secondary and general
// report codes and the per-zone codes. Columns the operator did not change keep what is stored. Throws on a
// database error; nothing is then written.
void Salva_ModemDorvo(const QString& codice, const CaricoModemDorvo& caricato, const RecordComunicatore& r,
                      const ModificheModemDorvo& m);

// One table of labels for the window's code tables and the printout (which names entry 42 by a text of its own).
struct RigaCodice {
    int voce;           // entry of aCodiciCesa (0..48)
    QString etichetta;
};
// The rows of the general "C200B" table for `settori` sectors in use: entries 0..16, one row per sector
// (17..16+settori), then 41..44; `stampa` for the printout's labels.
QVector<RigaCodice> Righe_CodiciCesa(int settori, bool stampa = false);
// The label of secondary code k (0..7): dictionary text 352 + k.
QString Etichetta_SurCesa(int k);
// A code as the tables show it: "FF" for 255 (`ff`), else the decimal text.
QString Testo_Codice(int codice, bool ff = true);
// A typed code: "", "F", " F" and "FF" are 255, a decimal 0..99 itself; anything else nothing.
std::optional<qint16> Leggi_Codice(const QString& testo);
// The address of a zone in the tables: "UC" on line 0, else "UR", the line, the node in two digits, "-", the zone.
QString Indirizzo_ZonaCodice(int seriale, int nodo, const QString& zona);
// The zone-code tab (0..4) of a zone type, -1 for none; the class text of the type (trimmed).
int Scheda_ZonaCodice(int tipo);
QString Classe_ZonaCodice(int tipo);
// The receiver protocol's name by its number ("" for a number without one).
QString Nome_Protocollo(int numero);

// What the printout of the protocol page shows, as stored: the class bits of the channels, the receiver and
// the protocol, and the one code table the window has open (`tabella`: 1 general, 2 per zone; the zones of
// the class tab `schedaZone`, 5 all of them), or the secondary codes of protocol 6.
struct StampaProtoDorvo {
    std::array<qint64, 8> canali{};          // Canale1..8
    QString ttf;
    int proto = 0;                           // the receiver protocol, Proto's low five bits
    QVector<std::pair<RigaCodice, qint64>> generali;  // protocol 3, general table: the rows and their codes
    struct Zona {
        int seriale = 0, nodo = 0, tipo = 0, codice = 255;
        QString zona, descrizione;
    };
    QVector<Zona> zone;                      // protocol 3, per-zone table, in key order
    std::array<qint64, 8> surCesa{};         // protocol 6
};
// Reads what the printout shows of installation `codice`; `settori` sectors in use. Throws on a database error
// (no file, no `Modem` row, a missing column).
StampaProtoDorvo Leggi_StampaProtoDorvo(const QString& codice, int tabella, int schedaZone, int settori);
