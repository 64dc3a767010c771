#pragma once
// The bus nodes of a Dorvo installation: the card's node lists (registry/NodiScheda.h), which the
// whole-panel transfers and the bus-line windows visit, and the bus configuration its window shows and prints.

#include "registry/NodiScheda.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

using NodiDorvoStato = NodiSchedaStato;
inline NodiDorvoStato& NodiDorvo(StatoImpianto& stato) { return NodiScheda(stato); }

// One node of a whole-line transfer: its number and, for a concentrator, the counts of its own row.
struct NodoLinea {
    int nodo = 0;
    int ingressi = 0;
    int uscite = 0;
};
// The keypads or the concentrators of bus line `linea` in the lists as the database of installation `codice`
// holds them now (CatturaNodiDb), each concentrator with the counts of its own `Nodo_IO` row. Throws
// platform::PlatformError when the lists cannot be rebuilt or a concentrator has no row.
std::vector<NodoLinea> Nodi_LineaDorvo(const QString& codice, bool tastiere, int linea);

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
