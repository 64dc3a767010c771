#pragma once
// Databases prepared once for this build of the tests and copied into each test's folder, so that a test
// process does not build its schema again: the first test that needs one makes it, beside the test
// executable under the stamp of the executable and of the libraries it loads (a rebuild of any names a new
// folder and the old ones go). Tests running side by side may both make it: the first rename wins.

#include "storage/Schema.h"

#include <QString>
#include <functional>

namespace testsupport {

// Copies the prepared database `nome` to `destinazione`, first making it with `crea` (which builds one at
// the path it is given). False, and nothing copied, when `destinazione` exists or it could not be made.
bool Copia_Preparato(const QString& nome, const QString& destinazione, const std::function<bool(const QString&)>& crea);

// Crea_Database_Impianto(percorso, modello) from the model's prepared database: the same file, made once.
// A path that exists or a model that is not known goes to Crea_Database_Impianto itself (its errors and log).
bool Impianto_Preparato(const QString& percorso, const QString& modello);

// schema::Crea_Archivio(percorso, archivio) for an archive but an installation's, from its prepared database.
void Archivio_Preparato(const QString& percorso, schema::Archivio archivio);

// What Crea_Archivi_Mancanti() makes at the program's first start (the data archives and every model's
// template), each missing one copied from its prepared database.
void Crea_Archivi_Preparati();

}  // namespace testsupport
