#pragma once
// What the registry says about its operators at start-up. The placeholder row (ID -1) carries the mark of a
// registry that has had operators: it is set with the first operator, and at a start that finds operators.

#include <QString>

enum class StatoOperatori {
    Presenti,     // operators to log in
    MaiAvuti,     // a new registry: the first operator is asked for
    Persi,        // marked, and no operator left: none may be made up over it
    Illeggibile,  // the registry or its operator table cannot be read whole
};
// The state, with the reason of the two failures in *motivo. Reads every row of the operator table.
StatoOperatori Stato_Operatori(QString* motivo = nullptr);
// Sets the mark when operators exist and it is missing (an older registry). Logged on failure.
void Segna_Operatori();
