#pragma once
// The launcher of the 3D site-map viewer, a separate program that the system only starts. Its program file
// is the setting `Visore3D` of section `setup` (default: the folder DUVOD3I of the program folder, file
// PERLOMANDRA3D.EXE). It is started directly, without a shell, and it counts as running when a process's
// executable file bears exactly its file name.

#include <QString>

// The program file in use: the setting, a relative path taken from the program folder; the default when the
// setting is empty.
QString Percorso_Visore3D();
// Whether the viewer's program file is there (the port window sets booVisore3D from it while it loads).
bool Visore3D_Presente();

// The site-map item and the alarm list's viewer button: starts the viewer unless it already runs. A start
// that fails shows its message in the plain system box; nothing else changes.
void Apri_Piantine();

// Results of a start, numbered as the start errors of the platform's program launcher are: 2 file not found,
// 3 path not found, 5 access denied, 11 not a program the system can run; above 32 the start succeeded.
int Avvia_Visore3D(const QString& programma);
// The message of a start result of 32 or less ("File not found", ..., "Unknown error").
QString Messaggio_AvvioVisore(int risultato);
