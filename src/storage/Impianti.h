#pragma once
// Removal of an installation's traces from the archives, the pick lists of installations and customers, and
// the registry reads of the test-call window, the message box and the check for any installation.

#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QListWidget;
namespace platform::db { class Database; }

struct EsitoCancellazione {
    bool riuscita = true;
    int passo = 0;    // the step that failed: 0 the code itself, 1 history file, 2 visits (and the row), 3 log,
                      // 4 alarms, 5 events
    QString errore;   // what failed (also written to the error log as "Kest.CancellaImpianto")
};

// Removes what the archives keep of installation `codice` (one to eight digits, written with eight): with
// `registro` also its `Impianti` row, then its service visits from the open registry `anagraf` (the
// caller's, left open, no transaction under way), its operations-log entries, its alarms and its events, all
// in one transaction over the four files; only once they are gone, its alarm history file. A code that is not
// digits names no file and touches nothing; a failure among the rows leaves every row as it was; a history
// file that does not exist is already removed. The first failure is reported in the result (`passo` 1 is the
// history file alone: the rows are gone).
EsitoCancellazione CancellaImpianto(platform::db::Database& anagraf, const QString& codice, bool registro = false);

// Fills the two pick lists of the alarm-history page and the operations-log viewer: the installation codes
// in ascending order (eight digits) after the "all" entry (dictionary text 897), when there is at least one
// installation; and every customer name, in name order. A failure is logged as "General.Carica_Imp_Cli" and
// ends the filling; the entries added so far stay.
void Carica_Imp_Cli(QListWidget* lista, QComboBox* clienti);

// Whether the registry holds no installation. Throws platform::PlatformError.
bool Nessun_Impianto();
// The registry's installation rows. Each read throws platform::PlatformError on a failure (a paged read after
// the rows handed over so far).
int Numero_Impianti();
// Up to `quante` rows from position `inizio` (from 0) in the order they were stored: code and telephones.
void Leggi_TelefoniImpianti(int inizio, int quante,
                            const std::function<void(qint64 codice, const QString& tel1, const QString& tel2)>& riga);
// The installer code and the supervision telephone of the first row of `codice`; nothing without one.
struct CodiciChiamata {
    QString codInstalla, teleSorvegl;
};
std::optional<CodiciChiamata> Codici_Chiamata(const QString& codice);
// The name of the customer of the first row of installation `codice` ("" for none).
QString Nome_ClienteImpianto(const QString& codice);
