#pragma once
// Folder operations of the backup and the restore: a fresh temporary folder, a free name, a rename, and the
// exchange of two folders in one step, each made durable (the parent folder synced) before it returns.

#include <QString>

#include <exception>
#include <utility>

// The placeholder operator's name (25 question marks), which no merge and no pruning touches.
inline const QString kNomeSegnaposto = QString(25, QLatin1Char('?'));

// The number and description of a trapped failure (3000 for one that is not the platform's).
std::pair<int, QString> Errore_Di(const std::exception& e);

// The error number of a file operation that failed with the system error `errore`: 61 when the disk has no
// room left (for data or for one more file), else 75.
int Numero_ErroreFile(int errore);

// Makes a new, empty folder in `padre` whose name begins with `prefisso`. Throws platform::PlatformError.
QString Crea_CartellaTemporanea(const QString& padre, const QString& prefisso);
// `padre`/`nome`, or with " (2)", " (3)" ... when that name is taken.
QString Nome_Libero(const QString& padre, const QString& nome);
// Renames a folder (never over an existing one). Throws platform::PlatformError.
void Rinomina_Cartella(const QString& da, const QString& a);
// Exchanges two folders of the same parent atomically: afterwards `a` holds what `b` held and the reverse.
// Where the file system cannot exchange, `b` is moved aside first and `a` put in its place, and
// Recupera_Scambio() puts `b` back after an interruption between the two moves. Throws.
void Scambia_Cartelle(const QString& a, const QString& b);
// Start-up: a folder left moved aside by an interrupted exchange goes back to its place.
void Recupera_Scambio(const QString& cartella);
// Moves every sub-folder of `da` into `a` (one whose name `a` already has stays), so that a folder taken
// out of use by an exchange gives back what the program did not put there. Throws on a failed move.
void Riporta_Sottocartelle(const QString& da, const QString& a);
// Writes the folder's entries to disk.
void Sincronizza_Cartella(const QString& cartella);
