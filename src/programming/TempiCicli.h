#pragma once
// The times and cycles of an installation (entry, exit and alarm times of its sectors, the central unit's
// alarm-cycle counters, reset mode and time-outs) as the times and cycles window holds them, and the store
// of the bus and wireless panels. What differs by family (its store, the value lists per time kind, the
// transfer steps, the printed report) is the family's times-and-cycles rows (programming/PartiDescrizioni.h).
//
// Times and counters are kept as the numbers the value lists stand for; the panel's byte coding belongs to
// the transfer codecs.

#include "codecs/structure/Codec.h"

#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <optional>

namespace platform::db { class Database; class Recordset; }

// The time fields of one sector.
struct TempiSettore {
    qint16 Tempo_E = 0;
    qint16 Tempo_O = 0;      // exit time; Lirnu/Tuvio: the three-bit time-out code of the central unit
    qint16 AllGenerale = 0;  // Lirnu/Tuvio: the central unit's alarm time
    qint16 AllIncendio = 0;
    qint16 AllTecno = 0;
    qint16 AllSoccorso = 0;
    qint16 AllRete = 0;
    bool operator==(const TempiSettore&) const = default;
};

struct TempiCicliDati {
    QString strUp;    // last upload of the page, "dd/mm/yyyy     hh:mm" or ""
    QString strDown;  // last download
    std::array<TempiSettore, 25> aSettori{};
    int settori = 0;  // the sectors in use (rows read and written)
    // Dorvo, Pask, Pasq
    std::array<qint16, 6> cicli{};       // burglary, tamper, panic, fire, technical, telecare
    std::optional<bool> resetAutomatico; // bit 0 of Reset; none for a Null Reset
    qint64 resetAltriBit = 0;            // the bits of Reset above bit 0, written back unchanged
    qint16 intOffRonda = 0;
    qint16 intRonda1 = 0;
    qint16 timeOut = 0;                  // Pasq: the time-out code 0..3
    // Lirnu, Tuvio
    bool chkBlocco = false;
    bool chkEsclusione = false;
    qint16 contAllarmi = 0;              // 0: disabled (text 739)
    bool operator==(const TempiCicliDati&) const = default;
};

// The fields of the bus and wireless store: the wireless panels add the rescue and mains times and, without
// areas, the first sector row for the whole panel; `timeOut`, the central unit's time-out code.
struct CampiTempiCicli {
    bool senzaFili = false;
    bool timeOut = false;
};

// Fills `d` for installation `codice` with `settori` sectors in use. Stops at the first failure, logged as
// `FrmTempCicl.DB_TempiCicli`, keeping what it filled; false then.
bool DB_TempiCicli(const QString& codice, CampiTempiCicli campi, int settori, TempiCicliDati& d);
// Writes the holders back: the central unit's row and the sector rows, in one transaction, by key. False
// (logged as `FrmTempCicl.CmdSalva_Click`, nothing written) on a failure.
[[nodiscard]] bool Salva_TempiCicli(const QString& codice, CampiTempiCicli campi, const TempiCicliDati& d);

// Time kinds of the window (the value of `intTipoTempo`).
enum TipoTempo : int {
    ttEntrata = 0,
    ttUscita = 1,
    ttGenerale = 2,
    ttTerzo = 3,     // fire (Dorvo), technical (Pask, Pasq)
    ttQuarto = 4,    // technical (Dorvo), rescue (Pask, Pasq)
    ttTimeOutPasq = 5,
    ttTimeOutLirnu = 7,
};
// The number an item stands for ("0.5" stands for 0).
qint16 Valore_Voce(const QString& voce);
// A value list of items " <n>", one for each number.
QStringList Voci_Tempi(std::initializer_list<int> valori);

// What the families' stores and reports share.
namespace tempicicli {
// The counter columns of the central unit, in the window's order.
extern const char* const kCicli[6];
// A numeric column. A new database leaves the columns its model does not use empty: they read as 0. A
// missing column still fails (throws).
qint16 Intero(const platform::db::Recordset& rs, const char* colonna);
// The sector rows in their order, and the central unit's row (none throws).
platform::db::Recordset Settori(platform::db::Database& db);
platform::db::Recordset Centrale(platform::db::Database& db);
[[noreturn]] void Manca_Settore(int i);
// The page's transfer dates of installation `codice` from the registry (throws).
void Timbri(const QString& codice, TempiCicliDati& d);
// The part of a heading text after its first blank ("Entry time" prints "time").
QString Dopo_Spazio(int id);
}  // namespace tempicicli
