#pragma once
// A full disk for one table of a database: while it lives, a write to the table needs more room than the
// file may take, and fails as SQLite fails on a full disk. Every connection opened meanwhile (the program's
// own, the one the operations log keeps too) may not grow its file; the table's writes each add a large row
// elsewhere in the same file.

#include <QString>

namespace testsupport {

class DiscoPieno {
public:
    DiscoPieno(const QString& percorso, const QString& tabella);
    ~DiscoPieno();
    DiscoPieno(const DiscoPieno&) = delete;
    DiscoPieno& operator=(const DiscoPieno&) = delete;
};

}  // namespace testsupport
