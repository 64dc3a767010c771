#pragma once
// The syncs SQLite asks of the disk, counted: while it lives, every connection opened meanwhile goes through
// a layer over the default file system that counts, for each file, the syncs and the writes not yet synced.
// A write is on the disk for good (a power cut keeps it) only once a sync of its file followed it.

#include <QHash>
#include <QString>
#include <QStringList>

namespace testsupport {

class ContaSync {
public:
    ContaSync();
    ~ContaSync();
    ContaSync(const ContaSync&) = delete;
    ContaSync& operator=(const ContaSync&) = delete;

    // Syncs of every file (by file name, "Operaz.mdb-wal") since the start or the last azzera().
    QHash<QString, int> sync() const;
    int totale() const;
    // Files written (by file name), since the start or the last azzera().
    QStringList scritti() const;
    // The files written since their last sync, and "<name> (deleted)" for a file deleted without a sync of its
    // folder: what a power cut now could lose or bring back.
    QStringList nonSincronizzati() const;
    void azzera();
};

}  // namespace testsupport
