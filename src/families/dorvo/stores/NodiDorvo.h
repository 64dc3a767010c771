#pragma once
// The node lists of the selected Dorvo installation: per bus line 1..3 the concentrators (nodes 0..15) and
// the keypads (nodes 16..23) of table `Nodo_IO`, in ascending node order, with their counts. Built by
// CatturaNodiDb; read by the whole-panel transfers and the bus-line windows. Entries at and above a count
// are not meaningful.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

struct NodiDorvoStato {
    std::array<std::array<qint16, 17>, 4> aConcSer{};  // [line][index], lines 1..3
    std::array<std::array<qint16, 9>, 4> aTastSer{};
    std::array<qint16, 5> aNumConc{};  // index = line
    std::array<qint16, 5> aNumTast{};
    void reset() { *this = NodiDorvoStato(); }
};
NodiDorvoStato& NodiDorvo();

// Rebuilds the lists from the installation database of `codice` (the selection when empty). A failure (no
// database, more rows in a range than its list holds) writes one error-log line "FrmAnImpianto.CatturaNodiDb"
// and leaves what was stored up to it. Returns false then.
bool CatturaNodiDb(const QString& codice = {});

// One node of a whole-line transfer: its number and, for a concentrator, the counts of its own row.
struct NodoLinea {
    int nodo = 0;
    int ingressi = 0;
    int uscite = 0;
};
// The keypads or the concentrators of bus line `linea` in the lists as the selected installation's database
// holds them now (CatturaNodiDb), each concentrator with the counts of its own `Nodo_IO` row. Throws
// platform::PlatformError when the lists cannot be rebuilt or a concentrator has no row.
std::vector<NodoLinea> Nodi_LineaDorvo(bool tastiere, int linea);

// ---- the bus configuration as its window shows and prints it
// Each read opens the database of installation `codice` read-only and gives nothing after a failure, written
// to the error log under `procedura`, the caller's name.

// The row of `Configurazione` of line `seriale` (the first by key): the texts of `colonne` in their order;
// `trovata` false without one.
struct ConfigurazioneDorvo {
    bool trovata = false;
    QStringList testi;
};
std::optional<ConfigurazioneDorvo> Leggi_ConfigurazioneDorvo(const QString& codice, int seriale, const QStringList& colonne,
                                                             const QString& procedura);
// The addresses ("105") of the nodes of bus kind `tipo` on lines 1 to 3, by line and node when `ordinati`,
// else in table order.
std::optional<QStringList> Indirizzi_TipoBusDorvo(const QString& codice, int tipo, bool ordinati, const QString& procedura);
// The addresses of the nodes `da` to `a` of bus line `linea`, in node order.
std::optional<QStringList> Indirizzi_LineaDorvo(const QString& codice, int linea, int da, int a, const QString& procedura);
// The input and output counts of a node as stored (texts, trimmed); a node without a row is a failure.
std::optional<std::pair<QString, QString>> Punti_NodoDorvo(const QString& codice, int linea, int nodo, const QString& procedura);
