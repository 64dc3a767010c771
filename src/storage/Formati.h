#pragma once
// Small conversions shared by the database helpers.

#include <QDateTime>
#include <QString>
#include <QVariant>

// An installation code written with eight digits ("00001234"); empty when the value is not a code of at
// most eight digits (negative, too large, not a number).
QString Codice_Da_Valore(const QVariant& valore);
// The same of a number: empty for one that is no code of eight digits.
QString Codice_Da_Numero(qint64 n);
// The code in eight digits when the text is such a number, else the text as it stands (for messages).
QString Codice_PerTesto(const QString& codice);
// The eight-digit form of a code typed or passed as text: one to eight decimal digits are padded with leading
// zeros; anything else (blanks, signs, letters, more digits) gives the empty text.
QString Codice_Normalizzato(const QString& codice);
// A date and time as the databases store it: "yyyy-MM-dd hh:mm:ss".
QString Testo_Data(const QDateTime& quando);
// A date and time as the databases store it ("yyyy-MM-dd hh:mm:ss", also without seconds, with a "T", or a
// date alone), read with that fixed format as the wall-clock time it names, held as Qt::UTC: thousands of
// values are read with no time-zone look-up each. Invalid when the value is no such text.
QDateTime Ora_Da_Testo(const QVariant& valore);
// The wall-clock time of a date and time in the same form as Ora_Da_Testo gives, for comparing the two.
QDateTime Ora_Muro(const QDateTime& quando);
