#include "storage/Aggiorna.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Transaction;

namespace {

constexpr int kAllarmiTenuti = 100;  // newest alarms the archive keeps after making histories

std::function<void(const QString&)>& avviso()
{
    static std::function<void(const QString&)> a;
    return a;
}
int sogliaAvviso = 1000;

// Runs `corpo` on `db`, telling on screen that it runs when it takes longer than the threshold: SQLite calls
// back every thousand steps of its statements, and the notice is shown once it is late, then kept painted.
template <typename F>
void conAvviso(Database& db, F&& corpo)
{
    struct Stato {
        QElapsedTimer tempo;
        QString nome;
        qint64 ultimo = 0;
        bool mostrato = false;
    } stato;
    stato.tempo.start();
    stato.nome = QFileInfo(db.path()).fileName();
    const auto richiamo = [](void* p) -> int {
        auto* s = static_cast<Stato*>(p);
        const qint64 ora = s->tempo.elapsed();
        if (ora < sogliaAvviso || (s->mostrato && ora - s->ultimo < 100) || !avviso()) return 0;
        s->mostrato = true;
        s->ultimo = ora;
        avviso()(s->nome);
        return 0;  // the step goes on
    };
    sqlite3_progress_handler(db.handle(), 1000, richiamo, &stato);
    struct Fine {
        Database& db;
        Stato& stato;
        ~Fine()
        {
            sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
            if (stato.mostrato && avviso()) avviso()(QString());
        }
    } fine{db, stato};
    corpo();
}

// Runs a step; whatever it throws ends the step with one error-log line.
template <typename F>
void passo(const char* nome, F&& corpo)
{
    try {
        corpo();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QString::fromLatin1(nome), e);
    }
}

// Adds a column when it is missing, and gives it its first value in every row that exists, both in one
// transaction: an interrupted start never leaves the column added without its values. False, and nothing
// written, when the column is there already or cannot be added (a missing table, a read-only file): that
// only means the value pass is not needed or not possible, so it is not reported.
bool aggiungiColonna(Database& db, const QString& tabella, const QString& colonna, const QString& tipo,
                     const QVariant& primoValore = QVariant())
{
    try {
        if (!db.tableExists(tabella) || db.columnExists(tabella, colonna)) return false;
        Transaction tr(db);
        db.addColumn(tabella, colonna, tipo);
        if (primoValore.isValid())
            db.execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?").arg(tabella, colonna), {primoValore});
        tr.commit();
        return true;
    } catch (const PlatformError&) {
        return false;
    }
}

enum class Modello : quint8 { Altro, Lirnu, Dorvo };  // which upgrade of its own a model's database has

Modello modelloDi(QLatin1StringView m)
{
    using namespace Qt::Literals::StringLiterals;
    if (m == "Lirni"_L1 || m == "Lirne"_L1 || m == "Lirna"_L1 || m == "Tuvio"_L1) return Modello::Lirnu;
    if (m == "Dorvmaxim"_L1 || m == "Dorvmini"_L1) return Modello::Dorvo;
    return Modello::Altro;
}

// An installation of the registry as the upgrade needs it, kept small and without texts of its own: thousands
// are read at every start.
struct Impianto {
    qint32 numero = 0;                 // the code, 0 to 99999999
    Modello modello = Modello::Altro;  // of `Centrale`
    QString codice() const
    {
        char cifre[8];
        scriviCifre(numero, cifre);
        return QString::fromLatin1(cifre, 8);
    }
    // The eight digits of `codice` into `cifre`.
    static void scriviCifre(qint32 codice, char* cifre)
    {
        for (int i = 7; i >= 0; --i, codice /= 10) cifre[i] = char('0' + codice % 10);
    }
};

// The code of a registry row's `CodiceImp`, read as it is where it is stored as an integer, as this program
// always stores it: -1 when it is not a code of eight digits.
qint64 codiceRiga(const platform::db::RowReader& r, int colonna)
{
    if (r.isInteger(colonna)) {
        const qint64 n = r.integer(colonna);
        return n >= 0 && n <= 99999999 ? n : -1;
    }
    const QString codice = Codice_Da_Valore(r.value(colonna));
    return codice.isEmpty() ? -1 : codice.toLongLong();
}

// Every installation of the registry in table order. A row whose code is not a code of eight digits is left
// out (it never names a file), its code given in `scartati`.
QList<Impianto> leggiImpianti(const QString& registro, QStringList* scartati)
{
    // Opened writable although only read: a journal that a crash left beside the file is rolled back, which a
    // read-only connection could not do. Reading writes nothing.
    Database db(registro, OpenMode::Existing);
    const QString chiave = db.keyColumn(QStringLiteral("Impianti"));
    QList<Impianto> out;
    db.forEachRow(QStringLiteral("SELECT CodiceImp, Centrale FROM Impianti ORDER BY \"%1\"").arg(chiave), {},
                  [&](const platform::db::RowReader& r) {
        const qint64 n = codiceRiga(r, 0);
        if (n < 0) {
            *scartati << r.text(0);
            return;
        }
        const QByteArrayView modello = r.utf8(1);
        out.push_back({qint32(n), modelloDi(QLatin1StringView(modello.data(), modello.size()))});
    });
    return out;
}


// The file a path names as it is now: device, inode, birth time (the change time where the file system keeps
// none), modification time and size. A file put in its place (a restore, a merge, a copy, a rebuild, a reused
// inode) or written since gives another value. `nome` is relative to the folder `cartella` (or AT_FDCWD);
// the text goes into `out`, and its length is the result: 0 when there is no file.
struct Impronta {
    char testo[160];
};
int improntaIn(int cartella, const char* nome, Impronta& out)
{
    struct statx st {};
    if (::statx(cartella, nome, 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0 || !S_ISREG(st.stx_mode)) return 0;
    const bool nascita = st.stx_mask & STATX_BTIME;
    const statx_timestamp& t = nascita ? st.stx_btime : st.stx_ctime;
    // "major:minor:inode:{b|c}seconds.nanoseconds:seconds.nanoseconds:size", written by hand (a formatted print
    // costs as much as the look itself).
    char* p = out.testo;
    const auto senza = [&p](unsigned long long u) {
        char cifre[20];
        int k = 0;
        do {
            cifre[k++] = char('0' + u % 10);
            u /= 10;
        } while (u);
        while (k) *p++ = cifre[--k];
    };
    const auto numero = [&p, &senza](long long n) {
        if (n < 0) *p++ = '-';
        senza(n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n));
    };
    senza(st.stx_dev_major);
    *p++ = ':';
    senza(st.stx_dev_minor);
    *p++ = ':';
    senza(st.stx_ino);
    *p++ = ':';
    *p++ = nascita ? 'b' : 'c';
    numero(t.tv_sec);
    *p++ = '.';
    senza(t.tv_nsec);
    *p++ = ':';
    numero(st.stx_mtime.tv_sec);
    *p++ = '.';
    senza(st.stx_mtime.tv_nsec);
    *p++ = ':';
    senza(st.stx_size);
    return int(p - out.testo);
}

QString improntaFile(const QString& percorso)
{
    Impronta i;
    const int n = improntaIn(AT_FDCWD, QFile::encodeName(percorso).constData(), i);
    return n ? QString::fromLatin1(i.testo, n) : QString();
}

// The data folder, open for looking up names in it for as long as it lives; -1 when it cannot be opened.
class CartellaAperta {
public:
    explicit CartellaAperta(const QString& percorso)
        : fd_(::open(QFile::encodeName(percorso).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~CartellaAperta()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    CartellaAperta(const CartellaAperta&) = delete;
    CartellaAperta& operator=(const CartellaAperta&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The registry's installations and which of their databases are the files the last exit recorded current
// (VersioniImpianti) under the current stamp, neither replaced nor written since, for the steps of one upgrade.
// Read on a thread of its own from the upgrade's start, beside the steps before those that need them: first
// the installations, then the record of their files and a look at each of those files. Each look is a system
// call whose time is the kernel's walk of the name, so where processors are to spare more threads share them,
// and the step that asks for the answer takes a share of what is left. Each writes only its own answers,
// touching nothing else. No step before those that take the answers writes an installation's database.
class ImpiantiRegistro {
public:
    ImpiantiRegistro()
        : versione_(schema::Versione_Schema(schema::Archivio::Impianto)), registro_(Percorso_Dati(kDbAnagraf)),
          dati_(Percorso_Dati(QString()))
    {
        if (!platform::db::readsOnThreads()) {
            leggi(false);  // an engine that reads on one thread alone: read here, looked at when asked
            return;
        }
        try {
            lettore_ = std::thread([this] { leggi(true); });
        } catch (const std::system_error&) {
            leggi(false);  // no thread to be had: read here, looked at when asked
        }
    }
    ~ImpiantiRegistro()
    {
        // Looks nobody asked for are not taken any more: a start that stops early waits only for those under way.
        if (!finito_) prossimo_.store(std::numeric_limits<qsizetype>::max() / 2);
        attendi();
    }
    ImpiantiRegistro(const ImpiantiRegistro&) = delete;
    ImpiantiRegistro& operator=(const ImpiantiRegistro&) = delete;

    // The installations, or the failure to read them, which each step that asks gets in its own error-log
    // line. A registry that could not be read ahead is read again here: the steps before may have made it.
    const QList<Impianto>& impianti(const char* procedura)
    {
        aspetta(Fase::Impianti);
        if (!presi_) {
            presi_ = true;
            if (errore_) {
                errore_ = nullptr;
                scartati_.clear();
                try {
                    impianti_ = leggiImpianti(registro_, &scartati_);
                } catch (...) {
                    errore_ = std::current_exception();
                }
            }
            for (const QString& codice : scartati_)
                Scrivi_LogErrore(QString::fromLatin1(procedura), platform::db::errors::kCannotOpen,
                                 QStringLiteral("Registry row with installation code '%1' skipped: not eight digits").arg(codice));
        }
        if (errore_) std::rethrow_exception(errore_);
        return impianti_;
    }

    // Whether installation `codice`'s database is unchanged since the last exit recorded it current.
    bool invariato(qint64 codice)
    {
        attendi();
        const auto r = std::lower_bound(registrati_.cbegin(), registrati_.cend(), codice,
                                        [](const Registrato& a, qint64 b) { return a.codice < b; });
        return r != registrati_.cend() && r->codice == codice && stessi_[size_t(r - registrati_.cbegin())];
    }

private:
    enum class Fase : quint8 { Inizio, Impianti, Registrati };
    struct Registrato {
        qint64 codice;
        qsizetype inizio, lunghezza;  // its fingerprint in impronte_
    };
    void segna(Fase f)
    {
        {
            const std::lock_guard<std::mutex> l(mutex_);
            fase_ = f;
        }
        pronto_.notify_all();
    }
    void aspetta(Fase f)
    {
        std::unique_lock<std::mutex> l(mutex_);
        pronto_.wait(l, [&] { return fase_ >= f; });
    }
    // The installations, the record of their files, then, on the reading thread, the looks.
    void leggi(bool suFilo)
    {
        try {
            impianti_ = leggiImpianti(registro_, &scartati_);
        } catch (...) {
            errore_ = std::current_exception();
        }
        segna(Fase::Impianti);
        try {
            // Writable, as the installations' read: a journal left by a crash is rolled back, not stumbled on.
            Database db(registro_, OpenMode::Existing);
            if (db.tableExists(QStringLiteral("VersioniImpianti")))
                // In the table's own order, sorted here: its rows in the order of the code's index cost more.
                db.forEachRow(QStringLiteral("SELECT CodiceImp, Impronta FROM VersioniImpianti WHERE Versione = ?"),
                              {versione_}, [&](const platform::db::RowReader& r) {
                                  if (r.isNull(0)) return;
                                  const QByteArrayView impronta = r.utf8(1);
                                  registrati_.push_back({r.integer(0), impronte_.size(), impronta.size()});
                                  impronte_.append(impronta);
                              });
            // Of two records of one code, the first stored counts.
            std::stable_sort(registrati_.begin(), registrati_.end(),
                             [](const Registrato& a, const Registrato& b) { return a.codice < b.codice; });
            registrati_.erase(std::unique(registrati_.begin(), registrati_.end(),
                                          [](const Registrato& a, const Registrato& b) { return a.codice == b.codice; }),
                              registrati_.end());
            stessi_.assign(registrati_.size(), 0);
            cartella_.emplace(dati_);
        } catch (...) {
            registrati_.clear();  // no record to trust: every database is judged by its header
            stessi_.clear();
        }
        segna(Fase::Registrati);
        if (!suFilo) return;
        // More threads for the looks where processors are to spare: fewer looks than kPerFilo cost less than a
        // thread's start, and more than kFili threads add their starts and hardly any speed. The one that asks
        // is one of them.
        constexpr qsizetype kPerFilo = 128;
        constexpr int kFili = 8;
        const qsizetype altri = std::clamp<qsizetype>(std::min(platform::sys::processorsAllowed(), kFili) - 2, 0,
                                                      qsizetype(registrati_.size()) / kPerFilo);
        for (qsizetype i = 0; i < altri; ++i) {
            try {
                aiuti_.emplace_back([this] { guarda(); });
            } catch (const std::system_error&) {
                break;
            }
        }
        guarda();
    }
    // Takes the next share of the looks until none is left.
    void guarda()
    {
        constexpr qsizetype kParte = 64;
        const qsizetype n = qsizetype(registrati_.size());
        for (qsizetype da = prossimo_.fetch_add(kParte); da < n; da = prossimo_.fetch_add(kParte))
            for (qsizetype i = da; i < std::min(n, da + kParte); ++i) stessi_[size_t(i)] = stesso(registrati_[size_t(i)]);
    }
    bool stesso(const Registrato& r) const
    {
        if (!cartella_ || cartella_->fd() < 0 || r.codice < 0 || r.codice > 99999999) return false;
        char nome[16];
        Impianto::scriviCifre(qint32(r.codice), nome);
        std::memcpy(nome + 8, ".mdb", 5);
        Impronta i;
        const int n = improntaIn(cartella_->fd(), nome, i);
        return n && QByteArrayView(i.testo, n) == QByteArrayView(impronte_.constData() + r.inizio, r.lunghezza);
    }
    // Everything read and every look done, this thread helping with those left.
    void attendi()
    {
        if (finito_) return;
        aspetta(Fase::Registrati);
        guarda();
        if (lettore_.joinable()) lettore_.join();
        for (std::thread& t : aiuti_) t.join();
        aiuti_.clear();
        finito_ = true;
    }

    // Taken on the thread that made it: the reading threads touch nothing shared.
    const int versione_;
    const QString registro_, dati_;
    // Written by the reading thread before it marks the phase they belong to, then only read; but for the
    // looks' answers, each written by the thread that took its share.
    QList<Impianto> impianti_;
    QStringList scartati_;
    std::exception_ptr errore_;
    std::vector<Registrato> registrati_;
    QByteArray impronte_;
    std::vector<char> stessi_;
    std::optional<CartellaAperta> cartella_;
    std::mutex mutex_;
    std::condition_variable pronto_;
    Fase fase_ = Fase::Inizio;
    std::atomic<qsizetype> prossimo_{0};
    std::thread lettore_;
    std::vector<std::thread> aiuti_;
    bool presi_ = false;
    bool finito_ = false;
};

void scriviSuDisco(const QString& percorso)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A free name beside `percorso` for a file under construction ("<name>.nuovo-XXXXXX"): what a kill leaves
// under such a name is removed at the next start.
QString nomeProvvisorio(const QString& percorso)
{
    // Only a name: creating and removing a file for it costs more than the rest of a history in a folder of
    // thousands.
    static const char kSegni[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        QString nome = percorso + QStringLiteral(".nuovo-");
        for (int i = 0; i < 6; ++i) nome += QLatin1Char(kSegni[QRandomGenerator::global()->bounded(62)]);
        if (!QFileInfo::exists(nome)) return nome;
    }
    throw PlatformError(platform::db::errors::kCannotOpen,
                        QStringLiteral("Cannot find a free name beside %1").arg(percorso));
}

void rimuoviProvvisorio(const QString& percorso)
{
    QFile::remove(percorso);
    QFile::remove(percorso + QStringLiteral("-journal"));
}

// Files that an interrupted creation or compaction left beside the databases: never the only copy of
// anything (a file takes its name only when complete), so they go.
void rimuoviAvanzi()
{
    QStringList avanzi;
    // Both marks hold a '-', which the databases' names lack.
    for (const QString& nome : Nomi_Dati().altri())
        if (nome.contains(QLatin1Char('-')) &&
            (nome.contains(QLatin1String(".nuovo-")) || nome.contains(QLatin1String(".compact-"))))
            avanzi << nome;
    QDir cartella(Percorso_Dati(QString()));
    for (const QString& nome : avanzi)
        if (QFileInfo(cartella.filePath(nome)).isFile()) cartella.remove(nome);
}

// The history of one installation: an empty history (a copy of `vuoto`) beside its final name, filled with
// every row of that installation while the archive marks them. It takes its name only when complete; a kill
// before that leaves a scratch file that the next start removes, and the history is made again from every
// row of the installation, marked or not, so no row is ever copied twice.
void creaStorico(Database& archivio, const QByteArray& vuoto, const QString& codice, const QString& percorso)
{
    const QString provvisorio = nomeProvvisorio(percorso);
    try {
        QFile copia(provvisorio);
        if (!copia.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
            copia.write(vuoto) != vuoto.size() ||
            !copia.flush())
            throw PlatformError(platform::db::errors::kFailure,
                                QStringLiteral("Cannot make the new history beside %1: %2").arg(percorso, copia.errorString()));
        copia.close();
        Copia_In_Storico(archivio, provvisorio, codice.toLongLong(), false);
        scriviSuDisco(provvisorio);
        // A history that appeared meanwhile is kept.
        if (QFileInfo::exists(percorso) || !QFile::rename(provvisorio, percorso))
            throw PlatformError(platform::db::errors::kFailure,
                                QStringLiteral("Cannot move the new history into place as %1").arg(percorso));
    } catch (...) {
        rimuoviProvvisorio(provvisorio);
        throw;
    }
}

// Keeps the newest alarms of the archive, marked as copied, and deletes the older ones that are in a history
// (their `Flag` set: the histories made in this run marked their rows). A row of a registered installation
// not yet copied into the history it already had (an alarm stored during a session that did not end
// normally) is neither marked nor deleted: the transfer at the end of the next session copies it.
void accorciaArchivio(Database& db, const QList<Impianto>& impianti)
{
    Transaction tr(db);
    db.execute(QStringLiteral("CREATE TEMP TABLE registrati (codice INTEGER PRIMARY KEY)"));
    for (const Impianto& imp : impianti)
        db.execute(QStringLiteral("INSERT OR IGNORE INTO registrati VALUES (?)"), {imp.numero});
    const QString chiave = db.keyColumn(QStringLiteral("Allarmi"));
    const QString daCopiare = QStringLiteral("((Flag IS NULL OR Flag = 0) AND CodiceImpianto IN (SELECT codice FROM registrati))");
    const QString piuNuovi = QStringLiteral("SELECT \"%1\" FROM Allarmi ORDER BY DataOra DESC, \"%1\" DESC LIMIT %2")
                                 .arg(chiave).arg(kAllarmiTenuti);
    db.execute(QStringLiteral("UPDATE Allarmi SET Flag = 1 WHERE \"%1\" IN (%2) AND NOT %3 AND (Flag IS NULL OR Flag = 0)")
                   .arg(chiave, piuNuovi, daCopiare));
    db.execute(QStringLiteral("DELETE FROM Allarmi WHERE \"%1\" NOT IN (%2) AND NOT %3").arg(chiave, piuNuovi, daCopiare));
    db.execute(QStringLiteral("DROP TABLE temp.registrati"));
    tr.commit();
}

// The tables and columns of the schema that the fixed archives and the templates still lack; not the
// registry's when it is of another layout.
void completaArchivi(bool registro)
{
    using schema::Archivio;
    const std::pair<QString, Archivio> archivi[] = {{kDbAnagraf, Archivio::Anagraf}, {kDbSistema, Archivio::Sistema},
                                                    {kDbAllarmi, Archivio::Allarmi}, {kDbEventi, Archivio::Eventi},
                                                    {kDbOperaz, Archivio::Operaz}};
    for (const auto& voce : archivi) {
        if (voce.second == Archivio::Anagraf && !registro) continue;
        passo("General.Completa_Schema", [&] {
            Database db(Percorso_Dati(voce.first), OpenMode::Existing);
            // A new index over a large archive takes a while, once.
            conAvviso(db, [&] { schema::Completa_Schema(db, voce.second); });
        });
    }
    for (const QString& modello : schema::Modelli()) {
        const QString percorso = schema::Percorso_Modello(modello);
        if (!QFileInfo::exists(percorso)) continue;
        passo("General.Completa_Schema", [&] {
            Database db(percorso, OpenMode::Existing);
            schema::Completa_Schema(db, Archivio::Impianto);
        });
    }
}

// A registry whose tables lack columns that every release had is of another layout: it is logged, and no
// step writes into it (the start-up refuses it; a repair or a restore mends it).
bool registroDiQuestoSchema()
{
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        const QStringList mancanti = schema::Colonne_Mancanti(db, schema::Archivio::Anagraf);
        if (mancanti.isEmpty()) return true;
        Scrivi_LogErrore(QStringLiteral("General.Aggiorna_Database"), platform::db::errors::kNoSuchField,
                         QStringLiteral("%1 lacks the columns %2: it is left as it is")
                             .arg(Percorso_Dati(kDbAnagraf), mancanti.join(QStringLiteral(", "))));
        return false;
    } catch (const std::exception&) {
        return true;  // an unreadable registry: every step that opens it fails and says so
    }
}

void aggiornaDorvo(Database& db)
{
    aggiungiColonna(db, "Modem", "Backup", "INTEGER", 0);
    aggiungiColonna(db, "Modem", "Ciclica", "INTEGER");
}

void aggiornaLirni(Database& db)
{
    // "00.00": no firmware version stored yet.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Nodo_IO WHERE Indirizzo = 'V'")).isValid())
        db.execute(QStringLiteral("INSERT INTO Nodo_IO (Indirizzo, Versione) VALUES ('V', '00.00')"));
    aggiungiColonna(db, "Modem", "TestTelLin", "INTEGER", 0);
    aggiungiColonna(db, "Centrale", "TimeOutRete", "INTEGER", 1);
    aggiungiColonna(db, "Centrale", "AbilBuzzer", "INTEGER", 0);
}

void aggiornaAllarmi(ImpiantiRegistro& registro);
void aggiornaImpianti(ImpiantiRegistro& registro);

}  // namespace

void Installa_AvvisoAggiornamento(std::function<void(const QString& database)> a) { avviso() = std::move(a); }
void Imposta_SogliaAvviso(int ms) { sogliaAvviso = ms; }

namespace {
// A read of the installations started ahead (Avvia_LetturaImpianti), and the data folder it reads.
struct LetturaAnticipata {
    QString cartella;
    std::unique_ptr<ImpiantiRegistro> registro;
};
LetturaAnticipata& letturaAnticipata()
{
    static LetturaAnticipata l;
    return l;
}
}  // namespace

void Avvia_LetturaImpianti()
{
    Scarta_LetturaImpianti();
    LetturaAnticipata& l = letturaAnticipata();
    l.cartella = Percorso_Dati(QString());
    l.registro = std::make_unique<ImpiantiRegistro>();
}

void Scarta_LetturaImpianti()
{
    LetturaAnticipata& l = letturaAnticipata();
    l.registro.reset();  // waits for its thread
    l.cartella.clear();
}

void Aggiorna_Database()
{
    // The registry's installations and the look at their files are read from now on, beside the steps, unless
    // the start began that already.
    LetturaAnticipata& anticipata = letturaAnticipata();
    std::unique_ptr<ImpiantiRegistro> preso;
    if (anticipata.registro && anticipata.cartella == Percorso_Dati(QString())) preso = std::move(anticipata.registro);
    Scarta_LetturaImpianti();
    if (!preso) preso = std::make_unique<ImpiantiRegistro>();
    ImpiantiRegistro& impianti = *preso;
    Archivi_Illeggibili().clear();
    passo("General.Aggiorna_Database", [] { rimuoviAvanzi(); });
    passo("General.Aggiorna_Database", [] { Crea_Archivi_Mancanti(); });
    const bool registro = registroDiQuestoSchema();
    Aggiorna_DESC_ALARM();
    aggiornaAllarmi(impianti);
    Aggiorna_Modem();
    if (registro) Aggiorna_Anagraf();
    Aggiorna_Operaz();
    passo("General.Aggiorna_Database", [registro] { completaArchivi(registro); });
    // The installations' databases last, which touch none of the others: the look at their files has had
    // the steps before to run.
    if (registro) aggiornaImpianti(impianti);
}

void Aggiorna_DESC_ALARM()
{
    passo("General.Aggiorna_DESC_ALARM", [] {
        Database db(Percorso_Dati(kDbSistema), OpenMode::Existing);
        for (const schema::DescrizioneAllarme& r : schema::Descrizioni_Allarmi()) {
            // An existing row is never changed: the operator's manual-handling choice survives every start.
            if (db.scalar(QStringLiteral("SELECT 1 FROM DESC_ALARM WHERE Allarme = ?"), {r.allarme}).isValid()) continue;
            db.execute(QStringLiteral("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale, Descrittivo) VALUES (?, ?, 0, ?)"),
                       {r.allarme, r.descr, QString::fromLatin1(r.descrittivo)});
        }
    });
}

namespace {

void aggiornaAllarmi(ImpiantiRegistro& registro)
{
    passo("General.Aggiorna_Allarmi", [&] {
        const QList<Impianto>& impianti = registro.impianti("General.Aggiorna_Allarmi");
        const NomiDati presenti = Nomi_Dati();
        QList<Impianto> senzaStorico;
        for (const Impianto& imp : impianti)  // an existing one is not touched
            if (!presenti.storico(imp.numero)) senzaStorico << imp;
        Database archivio(Percorso_Dati(kDbAllarmi), OpenMode::Existing);
        // The flag first: the copy into a new history marks its rows in the same transaction.
        aggiungiColonna(archivio, QStringLiteral("Allarmi"), QStringLiteral("Flag"), QStringLiteral("INTEGER"));
        if (senzaStorico.isEmpty()) return;
        // One empty history, made once and copied for each installation. A history holds the archive's
        // table without `Flag`.
        const QString vuoto = nomeProvvisorio(Percorso_Dati(QStringLiteral("ALL.mdb")));
        try {
            schema::Crea_Archivio(vuoto, schema::Archivio::Storico);
            QFile f(vuoto);
            if (!f.open(QIODevice::ReadOnly))
                throw PlatformError(platform::db::errors::kCannotOpen,
                                    QStringLiteral("Cannot read %1: %2").arg(vuoto, f.errorString()));
            const QByteArray byte = f.readAll();
            f.close();
            for (const Impianto& imp : senzaStorico)
                creaStorico(archivio, byte, imp.codice(), Percorso_Storico(imp.codice()));
        } catch (...) {
            rimuoviProvvisorio(vuoto);
            throw;
        }
        rimuoviProvvisorio(vuoto);
        accorciaArchivio(archivio, impianti);
    });
}

void aggiornaImpianti(ImpiantiRegistro& registro)
{
    passo("General.Aggiorna_DB_Impianti", [&] {
        const int versione = schema::Versione_Schema(schema::Archivio::Impianto);
        const QList<Impianto>& impianti = registro.impianti("General.Aggiorna_DB_Impianti");
        const NomiDati presenti = Nomi_Dati();
        const QString dati = Percorso_Dati(QString());
        for (const Impianto& imp : impianti) {
            // A file recorded current under this stamp at the last exit, and neither replaced nor written since,
            // is not read at all.
            if (registro.invariato(imp.numero)) continue;
            const QString codice = imp.codice();
            const QString percorso = dati + codice + QStringLiteral(".mdb");
            const bool lirnu = imp.modello == Modello::Lirnu, dorvo = imp.modello == Modello::Dorvo;
            const bool esiste = presenti.impianto(imp.numero);
            // A missing file of a model without its own upgrade is left to the windows that open it.
            if (!lirnu && !dorvo && !esiste) continue;
            // A file whose header carries the current stamp is not opened; any other is opened once.
            bool corrente = Database::storedUserVersion(percorso) == versione;
            if (!corrente) {
                const char* nome = lirnu ? "General.Aggiorna_impianto_Lirni"
                                   : dorvo ? "General.Aggiorna_impianto_Dorvo"
                                           : "General.Aggiorna_DB_Impianti";
                std::optional<Database> db;
                passo(nome, [&] { db.emplace(percorso, OpenMode::Existing); });
                if (!db) {
                    if (esiste) Archivi_Illeggibili() << percorso;
                    continue;
                }
                passo("General.Aggiorna_DB_Impianti", [&] {
                    if (!schema::Schema_Corrente(*db, schema::Archivio::Impianto)) {
                        if (lirnu) passo(nome, [&] { aggiornaLirni(*db); });
                        else if (dorvo) passo(nome, [&] { aggiornaDorvo(*db); });
                        // Then whatever else of the schema the file lacks (for every model), and its stamp.
                        schema::Completa_Schema(*db, schema::Archivio::Impianto);
                    }
                    corrente = true;
                });
            }
            if (!corrente) continue;
            // Files of an older release were readable by every local user: this one and its history no more.
            platform::sys::restrictToOwner(percorso);
            platform::sys::restrictToOwner(Percorso_Storico(codice));
        }
    });
}

}  // namespace

void Aggiorna_Allarmi()
{
    ImpiantiRegistro registro;
    aggiornaAllarmi(registro);
}

void Aggiorna_DB_Impianti()
{
    ImpiantiRegistro registro;
    aggiornaImpianti(registro);
}

void Aggiorna_impianto_Dorvo(const QString& strPathDB)
{
    passo("General.Aggiorna_impianto_Dorvo", [&] {
        Database db(strPathDB, OpenMode::Existing);
        aggiornaDorvo(db);
    });
}

void Aggiorna_impianto_Lirni(const QString& strPathDB)
{
    passo("General.Aggiorna_impianto_Lirni", [&] {
        Database db(strPathDB, OpenMode::Existing);
        aggiornaLirni(db);
    });
}

void Aggiorna_Modem()
{
    passo("General.Aggiorna_Modem", [] {
        Database db(Percorso_Dati(kDbSistema), OpenMode::Existing);
        auto manca = [&db](const char* nome) {
            return !db.scalar(QStringLiteral("SELECT 1 FROM MODEMS WHERE Modem = ?"), {QString::fromLatin1(nome)}).isValid();
        };
        auto aggiungi = [&db](const char* nome, const char* config) {
            db.execute(QStringLiteral("INSERT INTO MODEMS (Modem, Config, HangUp) VALUES (?, ?, '+++')"),
                       {QString::fromLatin1(nome), QString::fromLatin1(config)});
        };
        if (manca("US ROBOTICS FLASH"))
            aggiungi("US ROBOTICS FLASH", "ATB0E0F1X1&B1&C0&H0&K0&M0&N0&U0V0S0=2S10=255S19=1");
        const QString chiave = db.keyColumn(QStringLiteral("MODEMS"));
        const QVariant vecchio = db.scalar(
            QStringLiteral("SELECT \"%1\" FROM MODEMS WHERE Modem = 'DIGICOM SNM46' ORDER BY \"%1\" LIMIT 1").arg(chiave));
        if (vecchio.isValid())
            db.execute(QStringLiteral("UPDATE MODEMS SET Modem = 'DIGICOM SNM46-SNM46F' WHERE \"%1\" = ?").arg(chiave),
                       {vecchio});
        if (manca("TARVIK SORVALENTE"))
            aggiungi("TARVIK SORVALENTE", "AT&FE0V0X3\\N0%C0%E0&C1&K0S0=2S7=99S10=255S30=2");
    });
}

void Aggiorna_Anagraf()
{
    passo("General.Aggiorna_Anagraf", [] {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        aggiungiColonna(db, "Impianti", "Controchiamata", "INTEGER");
        aggiungiColonna(db, "Impianti", "DateLastCall", "TEXT", Testo_Data(QDateTime::currentDateTime()));
        aggiungiColonna(db, "Impianti", "TypeLastCall", "INTEGER", 0);
    });
}

void Aggiorna_Operaz()
{
    passo("General.Aggiorna_Operaz", [] {
        Database db(Percorso_Dati(kDbOperaz), OpenMode::Existing);
        aggiungiColonna(db, "Sistema", "Descrizione", "TEXT(128)");
    });
}

qint64 Copia_In_Storico(Database& archivio, const QString& storico, qlonglong codice, bool soloNuovi)
{
    // ATTACH would make an empty file of a missing history.
    if (!QFileInfo::exists(storico) || !Database::isDatabaseFile(storico))
        throw PlatformError(platform::db::errors::kFileNotFound,
                            QStringLiteral("The alarm history %1 is missing or is not a database").arg(storico));
    archivio.execute(QStringLiteral("ATTACH DATABASE ? AS storico"), {storico});
    struct Stacca {
        Database& db;
        ~Stacca()
        {
            try {
                db.execute(QStringLiteral("DETACH DATABASE storico"));
            } catch (const PlatformError&) {
            }
        }
    } stacca{archivio};
    if (!soloNuovi) {
        // A history under construction is a scratch file: it is written to disk and takes its name only when
        // complete, and any failure removes it, so it needs neither a journal nor its own syncs.
        archivio.execute(QStringLiteral("PRAGMA storico.journal_mode = OFF"));
        archivio.execute(QStringLiteral("PRAGMA storico.synchronous = OFF"));
    }
    const QString colonne = QStringLiteral("DataOra, CodiceImpianto, Allarme, Info, ID_Cliente, Tipo");
    const QString chiave = archivio.keyColumn(QStringLiteral("Allarmi"));
    // The new rows are few and found by the Flag index; the unary + keeps SQLite from walking every alarm of
    // the installation through the code's index instead.
    const QString quali = soloNuovi ? QStringLiteral("Flag = 0 AND +") : QString();
    {
        Transaction tr(archivio);
        archivio.execute(QStringLiteral("INSERT INTO storico.Allarmi (%1) SELECT %1 FROM main.Allarmi "
                                        "WHERE %2CodiceImpianto = ? ORDER BY \"%3\"").arg(colonne, quali, chiave),
                         {codice});
        archivio.execute(QStringLiteral("UPDATE main.Allarmi SET Flag = 1 WHERE %1CodiceImpianto = ? "
                                        "AND (Flag IS NULL OR Flag = 0)").arg(quali),
                         {codice});
        tr.commit();
    }
    return archivio.scalar(QStringLiteral("SELECT count(*) FROM storico.Allarmi")).toLongLong();
}

void Registra_Impianti_Correnti(const QStringList& codici)
{
    const int versione = schema::Versione_Schema(schema::Archivio::Impianto);
    Database anagraf(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
    if (!anagraf.tableExists(QStringLiteral("VersioniImpianti"))) return;
    Transaction tr(anagraf);
    anagraf.execute(QStringLiteral("DELETE FROM VersioniImpianti"));
    for (const QString& codice : codici) {
        const QString percorso = Percorso_Impianto(codice);
        if (Database::storedUserVersion(percorso) != versione) continue;
        anagraf.execute(QStringLiteral("INSERT OR REPLACE INTO VersioniImpianti (CodiceImp, Versione, Impronta) VALUES (?, ?, ?)"),
                        {codice.toLongLong(), versione, improntaFile(percorso)});
    }
    tr.commit();
}
