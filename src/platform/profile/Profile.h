#pragma once
// Profile (INI) files with the semantics of the Windows profile functions: sections and keys compared without
// regard to case, a default for a missing key, integer reads, and writes that create the section and the key
// and keep every other line of the file as it was. Each call reads (and a write rewrites) the file.

#include <QString>

namespace platform::profile {

// The value of key in section, trimmed and without enclosing quotes; `def` when the key is missing.
QString getString(const QString& file, const QString& section, const QString& key, const QString& def = {});
// The leading digits of the value as an integer ("12ab" is 12); `def` when the key is missing; 0 when the value
// does not start with a number.
int getInt(const QString& file, const QString& section, const QString& key, int def);
// Writes key=value, creating the file, section and key as needed. False when the file cannot be written.
bool writeString(const QString& file, const QString& section, const QString& key, const QString& value);

}  // namespace platform::profile
