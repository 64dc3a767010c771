#pragma once
// A family store's read of an installation database: opened read-only, read by `leggi`, closed. What `leggi`
// returns, or nothing after a failure (of the database or thrown by `leggi`), written to the error log under
// `procedura`, the caller's name, so that a window never takes a table it could not read for an empty one.

#include "common/LogErrore.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

#include <optional>
#include <type_traits>

template <typename F>
auto Leggi_Impianto(const QString& codice, const QString& procedura, F&& leggi)
    -> std::optional<std::invoke_result_t<F&, platform::db::Database&>>
{
    try {
        platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        return leggi(db);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        return std::nullopt;
    }
}
