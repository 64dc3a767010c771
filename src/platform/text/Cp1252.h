#pragma once
// Windows-1252, the 8-bit code page of the dictionaries and the settings file.

#include <QByteArray>
#include <QString>

namespace platform::text {

QString fromCp1252(const QByteArray& bytes);
// Characters the code page lacks become '?'; `ok`, when given, says whether every character fitted.
QByteArray toCp1252(const QString& text, bool* ok = nullptr);

}  // namespace platform::text
