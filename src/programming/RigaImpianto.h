#pragma once
// What the programming windows read of an installation's registry row (`Impianti`) besides its transfer
// stamps (storage/DataTrasferimenti.h): the stored access code of a grade with the second-user switch,
// whether a code is taken. Each throws on a database error (the window logs it under its own procedure).

#include <QString>
#include <QVariant>
#include <optional>

struct CodiciRegistro {
    QString accesso;   // the stored (encrypted) form, never decrypted to be shown
    QVariant utente2;  // the second-user switch as stored (null: never set)
};
// The access code of registry column `colonna` ("CodInstalla" or "TeleSorvegl"); nothing without a row.
std::optional<CodiciRegistro> Codici_Registro(const QString& codice, const QString& colonna);

// Whether installation code `codice` has a registry row.
bool Codice_Registrato(const QString& codice);
