/*
 * Builds paths inside the data folder; both installation paths pass their code through validato
 * first, so a malformed one throws before a file name is formed.
 */
#include "storage/Percorsi.h"

#include "platform/PlatformError.h"
#include "platform/system/System.h"

namespace {
QString validato(const QString& codice)
{
    if (!Codice_Impianto_Valido(codice))
        throw platform::PlatformError(3044, QStringLiteral("'%1' is not an installation code of eight digits").arg(codice));
    return codice;
}
}  // namespace

QString Percorso_Dati(const QString& nomeFile) { return platform::sys::dataFolder() + "/" + nomeFile; }

bool Codice_Impianto_Valido(const QString& codice)
{
    if (codice.size() != 8) return false;
    // The ASCII bounds also refuse digits of other scripts, which QChar::isDigit would accept.
    for (QChar c : codice)
        if (c < '0' || c > '9') return false;
    return true;
}

QString Percorso_Impianto(const QString& codice) { return Percorso_Dati(validato(codice) + ".mdb"); }

// Code 00001234 gives ALL00001234.mdb, beside the installation's own 00001234.mdb.
QString Percorso_Storico(const QString& codice) { return Percorso_Dati("ALL" + validato(codice) + ".mdb"); }
