#pragma once
// The last-call watchdog without its window: the watch file `PlantSelect.txt` and the check of the
// installations' last-call stamps against an interval of hours.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace platform::db { class Database; }

// The watch file: the program folder's PlantSelect.txt.
QString Percorso_PlantSelect();
// Test seam: another watch file (empty: the program folder's again); the shared states' reset takes it back.
void Imposta_PercorsoPlantSelect(const QString& percorso);
// Its lines, as they stand (without the line ends); none when the file does not exist. Throws
// platform::PlatformError when it exists but cannot be read.
QStringList Leggi_PlantSelect(const QString& percorso);
// Rewrites the file with one code per line ended by CR LF, or deletes it when there is none. The new text
// replaces the old one whole (or not at all). False when it could not be written or deleted.
bool Salva_PlantSelect(const QString& percorso, const QStringList& codici);

// Whether an installation whose last call was at `ultima` with kind `tipo` is overdue at `adesso`: a kind of
// 0, or more than `ore` hours passed. Both times are of one kind (local, or wall clock as Ora_Da_Testo).
bool Chiamata_Scaduta(const QDateTime& ultima, int tipo, int ore, const QDateTime& adesso);

struct RigaChiamata {
    QString codice;     // eight digits
    QDateTime ultima;   // the wall-clock time of the last call (Ora_Da_Testo); invalid when it is no date
    std::optional<int> tipo;  // empty when the column is empty
};

struct EsitoControllo {
    std::vector<RigaChiamata> scadute;   // overdue
    std::vector<RigaChiamata> inRegola;  // in order
};

// The check: with nothing watched (or a first watched code that is not above 0), every installation of the
// registry ordered by last call then code; else one pass per watched code in list order, the walk ending at
// a code that is not above 0. Only rows `visibile(modello, codice)` admits take part. A row without a date
// first gets `adesso` and kind 0, saved. Throws platform::PlatformError.
EsitoControllo Controlla_Chiamate(platform::db::Database& anagraf, const QStringList& osservati, int ore,
                                  const QDateTime& adesso,
                                  const std::function<bool(const QString& modello, const QString& codice)>& visibile);

// The kind text of the result grids: " - " for 0, text 950 for 1, text 951 for 2, else "".
QString Testo_TipoChiamata(const std::optional<int>& tipo);
