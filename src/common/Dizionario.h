#pragma once
// The language dictionary: texts by number, loaded from a file of 52-byte records in the program folder.

#include <QString>
#include <QStringList>

constexpr int kDizionarioUltimoId = 1082;

// Loads the named file of the program folder into memory. Entries the file does not reach keep what they
// held (the table is not cleared between loads). False, with the reason in *errore, when the file cannot be
// read; a short last record is ignored.
bool Carica_Dizionario_File(const QString& nomeFile, QString* errore = nullptr);
// The text of a number: 0..1073 from the loaded language, 2001..2008 fixed texts, every other number "".
QString Leggi_Dizionario(int numero);
// Loads the dictionary the settings name (strDizionario). A file that cannot be read is written to the error
// log and the English dictionary is loaded in its place, so that the windows keep their words; nothing is
// created in the program folder. Gives the files found but refused on the way (damaged).
QStringList Carica_Dizionario();
// Copies the dictionaries shipped beside the executable (or in `origine`) into the program folder where they
// are missing.
void Copia_Dizionari(const QString& origine = {});
void Azzera_Dizionario();  // back to empty texts (tests)
// Advanced by every load and every clearing of the texts: what is built from them stands while it is unchanged.
quint64 Generazione_Dizionario();
