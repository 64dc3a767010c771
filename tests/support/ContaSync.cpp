/*
 * Puts a layer between SQLite and the real file system that notes which files are written,
 * truncated, synced and deleted. Constructing a `ContaSync` makes the layer the default, so
 * databases opened from then on pass through `apri`, which wraps the real file in a `File`.
 * `scrivi`, `tronca`, `sincronizza` and `cancella` update the shared `Conti` under its mutex; the
 * other functions only forward. Files are known by bare name without folder, so two files of the
 * same name in different folders share their entries.
 */
#include "support/ContaSync.h"

#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <sqlite3.h>

#include <cstring>

namespace testsupport {

namespace {

struct Conti {
    QMutex blocco;
    // Counts sync calls, failed ones included.
    QHash<QString, int> sync;
    QHash<QString, bool> sospesi;  // written since the last sync
    // Used as a set: only the keys matter. A truncation alone does not enter a file here.
    QHash<QString, bool> scritti;
};
Conti& conti()
{
    // Built on first use, which C++ makes safe against several threads arriving together.
    static Conti c;
    return c;
}

sqlite3_vfs* sotto = nullptr;  // the file system counted
// SQLite keeps a pointer to this structure, so it has to live as long as the process, not as long
// as a `ContaSync`.
sqlite3_vfs strato;

// `base` must stay first: SQLite passes a pointer to it, and the casts below turn that into a
// `File`. SQLite supplies this memory as raw bytes and runs no constructor, so the name is held
// through a pointer and created in `apri`.
struct File {
    sqlite3_file base;
    sqlite3_file* vero;
    QString* nome;
};
sqlite3_file* vero(sqlite3_file* f) { return reinterpret_cast<File*>(f)->vero; }
const QString& nome(sqlite3_file* f) { return *reinterpret_cast<File*>(f)->nome; }

// Releases what `apri` allocated, after the real close, which still needs `vero`.
int chiudi(sqlite3_file* f)
{
    File* p = reinterpret_cast<File*>(f);
    const int rc = p->vero->pMethods ? p->vero->pMethods->xClose(p->vero) : SQLITE_OK;
    delete p->nome;
    sqlite3_free(p->vero);
    return rc;
}
int leggi(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return vero(f)->pMethods->xRead(vero(f), b, n, o); }
// The file is marked before the write, so one that fails halfway still counts as waiting for a
// sync. The lock is dropped before the disk is touched, so slow writes do not hold up other
// threads.
int scrivi(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    {
        QMutexLocker l(&conti().blocco);
        conti().sospesi[nome(f)] = true;
        conti().scritti[nome(f)] = true;
    }
    return vero(f)->pMethods->xWrite(vero(f), b, n, o);
}
// A changed length has to reach the disk too, so the file waits for a sync as after a write.
int tronca(sqlite3_file* f, sqlite3_int64 s)
{
    {
        QMutexLocker l(&conti().blocco);
        conti().sospesi[nome(f)] = true;
    }
    return vero(f)->pMethods->xTruncate(vero(f), s);
}
// Here the real call comes first, because only its success clears the waiting mark. After a
// failure the sync is counted and the file stays listed.
int sincronizza(sqlite3_file* f, int flags)
{
    const int rc = vero(f)->pMethods->xSync(vero(f), flags);
    QMutexLocker l(&conti().blocco);
    ++conti().sync[nome(f)];
    if (rc == SQLITE_OK) conti().sospesi.remove(nome(f));
    return rc;
}
int dimensione(sqlite3_file* f, sqlite3_int64* s) { return vero(f)->pMethods->xFileSize(vero(f), s); }
int blocca(sqlite3_file* f, int l) { return vero(f)->pMethods->xLock(vero(f), l); }
int sblocca(sqlite3_file* f, int l) { return vero(f)->pMethods->xUnlock(vero(f), l); }
int bloccato(sqlite3_file* f, int* r) { return vero(f)->pMethods->xCheckReservedLock(vero(f), r); }
int controllo(sqlite3_file* f, int op, void* a) { return vero(f)->pMethods->xFileControl(vero(f), op, a); }
int settore(sqlite3_file* f) { return vero(f)->pMethods->xSectorSize(vero(f)); }
int caratteri(sqlite3_file* f) { return vero(f)->pMethods->xDeviceCharacteristics(vero(f)); }
int mappa(sqlite3_file* f, int r, int s, int e, void volatile** p) { return vero(f)->pMethods->xShmMap(vero(f), r, s, e, p); }
int bloccoShm(sqlite3_file* f, int o, int n, int fl) { return vero(f)->pMethods->xShmLock(vero(f), o, n, fl); }
void barriera(sqlite3_file* f) { vero(f)->pMethods->xShmBarrier(vero(f)); }
int smappa(sqlite3_file* f, int d) { return vero(f)->pMethods->xShmUnmap(vero(f), d); }
int prendi(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return vero(f)->pMethods->xFetch(vero(f), o, n, p); }
int rendi(sqlite3_file* f, sqlite3_int64 o, void* p) { return vero(f)->pMethods->xUnfetch(vero(f), o, p); }

// Version 3 methods; the shared-memory and mapping ones are used only when the file's own are there.
const sqlite3_io_methods kMetodi = {3,        chiudi,   leggi,    scrivi,     tronca,    sincronizza, dimensione,
                                    blocca,   sblocca,  bloccato, controllo,  settore,   caratteri,   mappa,
                                    bloccoShm, barriera, smappa,  prendi,     rendi};

int apri(sqlite3_vfs*, sqlite3_filename zName, sqlite3_file* f, int flags, int* outFlags)
{
    File* p = reinterpret_cast<File*>(f);
    // SQLite calls `xClose` only on a file whose `pMethods` is set, so the early returns below
    // leave it nothing to close.
    p->base.pMethods = nullptr;
    p->vero = static_cast<sqlite3_file*>(sqlite3_malloc(sotto->szOsFile));
    if (!p->vero) return SQLITE_NOMEM;
    // Zeroed so that the test of `pMethods` after `xOpen` has a defined value even if the call did
    // not set it.
    std::memset(p->vero, 0, size_t(sotto->szOsFile));
    const int rc = sotto->xOpen(sotto, zName, p->vero, flags, outFlags);
    if (rc != SQLITE_OK || !p->vero->pMethods) {
        // A failed `xOpen` may still have set the methods, and then the file must be closed before
        // its memory goes.
        if (p->vero->pMethods) p->vero->pMethods->xClose(p->vero);
        sqlite3_free(p->vero);
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    // SQLite passes a null name for temporary files; they all share the entry with the empty name.
    p->nome = new QString(zName ? QFileInfo(QString::fromUtf8(zName)).fileName() : QString());
    p->base.pMethods = &kMetodi;
    return SQLITE_OK;
}

// A deletion is on the disk for good only once its folder is synced (SQLite asks it with `dirSync`): until
// then a power cut can bring the file back (a rollback journal back would undo the commit it ended).
int cancella(sqlite3_vfs*, const char* z, int dirSync)
{
    // Deleting "Eventi.mdb-journal" with `dirSync` 0 leaves "Eventi.mdb-journal (deleted)"
    // waiting. The file's own mark goes in either case, as its content no longer matters. A later
    // deletion of the same name with `dirSync` set clears the entry.
    const int rc = sotto->xDelete(sotto, z, dirSync);
    if (rc == SQLITE_OK && z) {
        QMutexLocker l(&conti().blocco);
        const QString n = QFileInfo(QString::fromUtf8(z)).fileName();
        conti().sospesi.remove(n);
        if (dirSync) conti().sospesi.remove(n + QStringLiteral(" (deleted)"));
        else conti().sospesi[n + QStringLiteral(" (deleted)")] = true;
    }
    return rc;
}
int accesso(sqlite3_vfs*, const char* z, int f, int* r) { return sotto->xAccess(sotto, z, f, r); }
int percorso(sqlite3_vfs*, const char* z, int n, char* o) { return sotto->xFullPathname(sotto, z, n, o); }
void* apriLib(sqlite3_vfs*, const char* z) { return sotto->xDlOpen(sotto, z); }
void erroreLib(sqlite3_vfs*, int n, char* z) { sotto->xDlError(sotto, n, z); }
void (*simbolo(sqlite3_vfs*, void* p, const char* z))(void) { return sotto->xDlSym(sotto, p, z); }
void chiudiLib(sqlite3_vfs*, void* p) { sotto->xDlClose(sotto, p); }
int caso(sqlite3_vfs*, int n, char* z) { return sotto->xRandomness(sotto, n, z); }
int dormi(sqlite3_vfs*, int us) { return sotto->xSleep(sotto, us); }
int ora(sqlite3_vfs*, double* t) { return sotto->xCurrentTime(sotto, t); }
int ultimoErrore(sqlite3_vfs*, int n, char* z) { return sotto->xGetLastError(sotto, n, z); }
int ora64(sqlite3_vfs*, sqlite3_int64* t) { return sotto->xCurrentTimeInt64(sotto, t); }

}  // namespace

ContaSync::ContaSync()
{
    sqlite3_initialize();
    // Done once per process. Looking up the default again while the layer is registered would
    // return the layer itself, and each call would then forward to itself without end.
    if (!sotto) {
        sotto = sqlite3_vfs_find(nullptr);
        strato = sqlite3_vfs{};
        // Version 2 includes `xCurrentTimeInt64`, the last entry filled in below; the system-call
        // entries of version 3 are not offered.
        strato.iVersion = 2;
        // Room for the wrapper only: the real file, whose size depends on the system below, is
        // allocated in `apri`.
        strato.szOsFile = int(sizeof(File));
        strato.mxPathname = sotto->mxPathname;
        strato.zName = "conta-sync";
        strato.xOpen = apri;
        strato.xDelete = cancella;
        strato.xAccess = accesso;
        strato.xFullPathname = percorso;
        strato.xDlOpen = apriLib;
        strato.xDlError = erroreLib;
        strato.xDlSym = simbolo;
        strato.xDlClose = chiudiLib;
        strato.xRandomness = caso;
        strato.xSleep = dormi;
        strato.xCurrentTime = ora;
        strato.xGetLastError = ultimoErrore;
        strato.xCurrentTimeInt64 = ora64;
    }
    azzera();
    // The 1 makes the layer the default; connections opened earlier keep the file system they
    // started with.
    sqlite3_vfs_register(&strato, 1);
}

ContaSync::~ContaSync()
{
    // Connections still open keep their files on the layer; only new ones go straight to the disk again.
    sqlite3_vfs_register(sotto, 1);
}

QHash<QString, int> ContaSync::sync() const
{
    QMutexLocker l(&conti().blocco);
    return conti().sync;
}

// Takes no lock itself, since `sync` does and the mutex is not recursive: holding it here would
// block forever.
int ContaSync::totale() const
{
    int n = 0;
    for (int v : sync()) n += v;
    return n;
}

QStringList ContaSync::scritti() const
{
    QMutexLocker l(&conti().blocco);
    QStringList s = conti().scritti.keys();
    // A hash returns its keys in no fixed order; sorting lets tests compare with a literal list.
    s.sort();
    return s;
}

// An empty list means that each recorded write or truncation was followed by a successful sync or
// by the file's deletion, and that no deletion still waits for its folder.
QStringList ContaSync::nonSincronizzati() const
{
    QMutexLocker l(&conti().blocco);
    QStringList s = conti().sospesi.keys();
    s.sort();
    return s;
}

// Also forgets the waiting marks of files still open, so call it when earlier writes are of no
// interest.
void ContaSync::azzera()
{
    QMutexLocker l(&conti().blocco);
    conti().sync.clear();
    conti().sospesi.clear();
    conti().scritti.clear();
}

}  // namespace testsupport
