#pragma once
// The alarm type a stored alarm reads as in the list (`DESC_ALARM`.`Allarme`). The bus families and `Kest`
// store the type itself in `Allarme`; a wireless record keeps its panel's event code there, whose numbers
// mean other types: its type comes from the event code and, for some events, the phase (the record's second
// byte). The archive indexes that type (schema), so that the list's type filter is one seek whatever the
// families.

#include <QString>

// The wireless events that read as a type; `fase` -1: any phase.
struct TipoEventoPask {
    int evento;
    int fase;
    int tipo;
};
extern const TipoEventoPask kTipiEventoPask[16];

// The SQL expression of the type a row of `Allarmi` reads as: `Allarme` for every family but the wireless
// ones ("Pask", "Pasq" in `Tipo`), for those the type of their event, NULL when it reads as none. A query
// that writes exactly this expression is served by the archive's index on it.
const QString& Sql_TipoAllarme();
