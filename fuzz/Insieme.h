#pragma once
// The backup-set reader and the restore under the fuzzer: a set folder built from the input.

#include <QByteArray>
#include <QString>

// Prepares the program folder the restores of the run go to (beside `casa`, the run's own program folder).
void Prepara_Insieme(const QString& casa);
// Reads the set the input describes and, when it is taken, merges it and then restores it whole; aborts when
// a refused set changed the data, a taken one names a file the set does not hold, or a merge or a restore that
// failed left the data changed.
void Prova_Insieme(const QByteArray& dati);
// A whole, valid set: the list, a wrapped key of the lowest cost, a sound registry.
QByteArray Seme_Insieme();
