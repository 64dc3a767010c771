#pragma once
// What the call of an installation needs before it dials: the log-in password built from the panel access
// code and the installation code, and the check of the number dialled. The port settings are the family's
// (DescrittoreFamiglia::porta).

#include <QByteArray>
#include <QString>
#include <optional>

// The access code of Tuvio panels completed with "F" to six characters.
QString TuvioCodePad(const QString& codice);

// The log-in password; nothing when the access code is not of the family's form: Kest, Dorvo, Pask and Pasq
// take one to six digits, Lirnu six characters of digits and "F", Tuvio up to six (padded with "F").
std::optional<QByteArray> Password_Accesso(int famiglia, const QString& modello, const QString& codiceAccesso,
                                           const QString& codiceImp);

// A number the modem may dial: dial characters only (digits, "*", "#", ",", "W", "P", "T", "+"), at least one
// digit.
bool Numero_Componibile(const QString& numero);
