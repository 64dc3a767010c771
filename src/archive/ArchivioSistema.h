#pragma once
// What the operations-log viewer reads and deletes, without widgets: the entries of its filter's pick
// lists, the log's entries under a query (as pages, as names of their customers and operators, counted,
// deleted). Every function throws platform::PlatformError.

#include "archive/QuerySistema.h"
#include "storage/PagineChiave.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace platform::db { class Recordset; }

// The pick lists of the filter: installation codes (eight digits, ascending), customer names and operator
// names (by name, then key; the built-in operator left out).
enum class ListaSistema { Impianti, Clienti, Operatori };
QStringList Voci_ListaSistema(ListaSistema lista);
// The key of the customer or operator at `posizione` of its pick list; 0 beyond its end.
int Id_ListaSistema(ListaSistema lista, int posizione);

// The entries of `query` newest first (equal times by their order of entry), a page at a time; `*colonne`
// takes the columns each row holds.
LettorePagine Lettore_Sistema(const QuerySistema& query, QStringList* colonne);
// The names of the registry's customers and operators by their keys.
struct NomiSistema {
    QHash<qlonglong, QString> clienti, operatori;
};
NomiSistema Nomi_Sistema();
// Hands every entry of `query`, newest first, to `voce` (every column of the row).
void Per_Ogni_Sistema(const QuerySistema& query, const std::function<void(const platform::db::Recordset&)>& voce);

// How many entries `query` selects.
int Conta_Sistema(const QuerySistema& query);
// Deletes the entries of `query` in one transaction; how many went (none when it throws).
int Cancella_Sistema(const QuerySistema& query);
