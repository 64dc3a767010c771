#pragma once
// The database files of the data folder and their paths.

#include <QString>

inline const QString kDbAnagraf = QStringLiteral("Anagraf.mdb");
inline const QString kDbSistema = QStringLiteral("Sistema.mdb");
inline const QString kDbAllarmi = QStringLiteral("Allarmi.mdb");
inline const QString kDbEventi = QStringLiteral("Eventi.mdb");
inline const QString kDbOperaz = QStringLiteral("Operaz.mdb");

// The data folder followed by a file name.
QString Percorso_Dati(const QString& nomeFile);
// An installation code names files and enters queries only when it is eight decimal digits.
bool Codice_Impianto_Valido(const QString& codice);
// The installation's database and alarm history. Both throw platform::PlatformError (number 3044, invalid
// path) for a code that is not eight digits, so no caller can make it name another file.
QString Percorso_Impianto(const QString& codice);
QString Percorso_Storico(const QString& codice);
