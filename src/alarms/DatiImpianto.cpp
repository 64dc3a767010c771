#include "alarms/DatiImpianto.h"

#include "alarms/Testi.h"
#include "common/LogErrore.h"
#include "platform/system/System.h"
#include "platform/db/Database.h"
#include "shell/Storici.h"
#include "storage/Percorsi.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <functional>
#include <atomic>
#include <mutex>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::RowReader;

namespace {

constexpr int kMaxUtentiPask = 32;
constexpr int kPrioritaAnticipo = 10;  // the niceness of a reader begun ahead: slower, never starved
constexpr int kPrimoUtentePask = 4;

quint64 chiave3(qint64 a, qint64 b, qint64 c)
{
    return (quint64(quint16(a)) << 32) | (quint64(quint16(b)) << 16) | quint64(quint16(c));
}

// A value as a number: nothing for Null or a text that is not one.
std::optional<qint64> numero(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The same read in place from a row: an integer as it is stored, anything else as a recordset's field gives it.
std::optional<qint64> numero(const RowReader& r, int c)
{
    if (r.isInteger(c)) return r.integer(c);
    return numero(r.value(c));
}

std::optional<QString> testo(const RowReader& r, int c)
{
    if (r.isNull(c)) return std::nullopt;
    return r.text(c);
}

// Every row of a table in table order (its row id, which its key is), with the columns named, each handed to
// `riga` to read by place: a listing reads the tables of dozens of installations before its first paint, and a
// recordset (or a copy of each row's values) would copy every row and find every column by its name. Null texts
// read as "" (RowReader::text), as a recordset's field gives them.
void perRiga(Database& db, const char* tabella, const char* colonne, const std::function<void(const RowReader&)>& riga,
             const QString& dove = {}, const QVariantList& parametri = {})
{
    db.forEachRow(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid")
                      .arg(QLatin1String(colonne), QLatin1String(tabella), dove.isEmpty() ? QString() : " WHERE " + dove),
                  parametri, riga);
}

void leggiCentrale(Database& db, DatiImpianto& d)
{
    bool primo = true;
    QString modello;
    std::optional<qint16> settori;
    perRiga(db, "Centrale", "Tipo, Max_Settori", [&](const RowReader& r) {
        if (!primo) return;
        primo = false;
        modello = decod::Trim(r.text(0));
        if (const auto n = numero(r, 1)) settori = qint16(qBound(qint64(0), *n, qint64(24)));
    });
    d.modello = modello;
    d.intMaxSettori = settori;
}

void leggiVersione(Database& db, DatiImpianto& d)
{
    bool primo = true;
    qint16 nota = d.intVersioneNota;
    perRiga(db, "Nodo_IO", "Versione", [&](const RowReader& r) {
        if (!primo) return;
        primo = false;
        if (!r.isNull(0)) nota = r.text(0) != QLatin1String("00.00") ? 1 : 0;
    }, QStringLiteral("Indirizzo = ?"), {QStringLiteral("V")});
    d.intVersioneNota = nota;
}

// Each table's lookups are made apart and taken only when the whole table was read: a table that fails half
// way leaves its lookups empty.
void leggiChiavi(Database& db, DatiImpianto& d)
{
    std::vector<ChiaveImpianto> chiavi;
    std::vector<UtentePask> utenti;
    QHash<quint64, qsizetype> primaIndice, primoCodice;
    perRiga(db, "Chiavi", "Indice, Codice, Portatore, UsrCode, UsrNoun", [&](const RowReader& r) {
        ChiaveImpianto c;
        const auto indice = numero(r, 0);
        c.indice = indice.value_or(0);
        c.codice = numero(r, 1);
        c.portatore = testo(r, 2);
        const qsizetype pos = qsizetype(chiavi.size());
        if (indice && !primaIndice.contains(quint64(*indice))) primaIndice.insert(quint64(*indice), pos);
        if (c.codice && !primoCodice.contains(quint64(*c.codice))) primoCodice.insert(quint64(*c.codice), pos);
        chiavi.push_back(std::move(c));
        const auto usr = numero(r, 3);
        if (usr && *usr >= kPrimoUtentePask && utenti.size() < kMaxUtentiPask)
            utenti.push_back({*usr, testo(r, 4).value_or(QString())});
    });
    d.chiavi = std::move(chiavi);
    d.utenti = std::move(utenti);
    d.primaIndice = std::move(primaIndice);
    d.primoCodice = std::move(primoCodice);
    d.chiaviLette = true;
}

void leggiZone(Database& db, DatiImpianto& d)
{
    QHash<quint64, QString> zoneBus;
    QHash<std::pair<QString, qint64>, QString> zoneIndirizzo;
    QHash<quint64, std::optional<QString>> ingressi;
    perRiga(db, "Zone", "Seriale, Nodo, Zona, Indirizzo, Descrizione, InpIndex, InpDesc", [&](const RowReader& r) {
        const auto seriale = numero(r, 0), nodo = numero(r, 1), zona = numero(r, 2);
        // The description only for a row that is the first of its address.
        std::optional<QString> descrizione;
        const auto descritta = [&r, &descrizione]() -> const QString& {
            if (!descrizione) descrizione = decod::Trim(r.text(4));
            return *descrizione;
        };
        if (seriale && nodo && zona) {
            const quint64 k = chiave3(*seriale, *nodo, *zona);
            if (!zoneBus.contains(k)) zoneBus.insert(k, descritta());
        }
        if (zona && !r.isNull(3)) {
            const std::pair<QString, qint64> k{r.text(3), *zona};
            if (!zoneIndirizzo.contains(k)) zoneIndirizzo.insert(k, descritta());
        }
        const auto inp = numero(r, 5);
        if (nodo && inp) {
            const quint64 k = chiave3(0, *nodo, *inp);
            if (!ingressi.contains(k)) ingressi.insert(k, testo(r, 6));
        }
    });
    d.zoneBus = std::move(zoneBus);
    d.zoneIndirizzo = std::move(zoneIndirizzo);
    d.ingressi = std::move(ingressi);
}

void leggiSettori(Database& db, DatiImpianto& d)
{
    std::vector<std::optional<QString>> settori;
    perRiga(db, "Settori", "Nomina", [&](const RowReader& r) { settori.push_back(testo(r, 0)); });
    d.settori = std::move(settori);
    d.settoriLetti = true;
}

}  // namespace

int DatiImpianto::Max_Settori() const { return Settori_Modello(modello); }

int DatiImpianto::Settori_InUso() const { return intMaxSettori ? *intMaxSettori : Max_Settori(); }

const ChiaveImpianto* DatiImpianto::Chiave_Indice(qint64 indice) const
{
    const auto it = primaIndice.constFind(quint64(indice));
    return it == primaIndice.cend() ? nullptr : &chiavi[size_t(*it)];
}

const ChiaveImpianto* DatiImpianto::Chiave_Codice(qint64 codice) const
{
    const auto it = primoCodice.constFind(quint64(codice));
    return it == primoCodice.cend() ? nullptr : &chiavi[size_t(*it)];
}

std::optional<QString> DatiImpianto::Zona_Bus(qint64 seriale, qint64 nodo, qint64 zona) const
{
    const auto it = zoneBus.constFind(chiave3(seriale, nodo, zona));
    return it == zoneBus.cend() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> DatiImpianto::Zona_Indirizzo(const QString& indirizzo, qint64 zona) const
{
    const auto it = zoneIndirizzo.constFind(std::pair<QString, qint64>(indirizzo, zona));
    return it == zoneIndirizzo.cend() ? std::nullopt : std::optional<QString>(*it);
}

bool DatiImpianto::Ingresso(qint64 nodo, qint64 inpIndex, std::optional<QString>* descrizione) const
{
    const auto it = ingressi.constFind(chiave3(0, nodo, inpIndex));
    if (it == ingressi.cend()) return false;
    if (descrizione) *descrizione = *it;
    return true;
}

namespace {

// Reads `parti` of the database at `percorso` in one opening, the failures kept in `guasti` in the order they
// came: no shared state is touched, so that databases are read on worker threads each with its own
// connection, and the failures are logged afterwards by the thread that owns the error log.
DatiImpianto leggiImpianto(const QString& codice, const QString& percorso, unsigned parti,
                           std::vector<std::exception_ptr>* guasti)
{
    DatiImpianto d;
    d.codice = codice;
    try {
        Database db(percorso, OpenMode::ReadOnly);
        d.aperto = true;
        // Each table on its own: a table that cannot be read leaves only its own lookups empty.
        using Lettura = void (*)(Database&, DatiImpianto&);
        const std::pair<unsigned, Lettura> letture[] = {{kParteCentrale, leggiCentrale}, {kParteVersione, leggiVersione},
                                                        {kParteChiavi, leggiChiavi},     {kParteZone, leggiZone},
                                                        {kParteSettori, leggiSettori}};
        for (const auto& [parte, leggi] : letture) {
            if (!(parti & parte)) continue;
            try {
                leggi(db, d);
                d.parti |= parte;
            } catch (const std::exception&) {
                guasti->push_back(std::current_exception());
            }
        }
    } catch (const std::exception&) {
        guasti->push_back(std::current_exception());
    }
    return d;
}

void scriviGuasti(const QString& procedura, const std::vector<std::exception_ptr>& guasti)
{
    for (const std::exception_ptr& g : guasti) {
        try {
            std::rethrow_exception(g);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(procedura, e);
        }
    }
}

}  // namespace

DatiImpianto Carica_DatiImpianto(const QString& codice, const QString& procedura, unsigned parti)
{
    std::vector<std::exception_ptr> guasti;
    QString percorso;
    try {
        percorso = Percorso_Impianto(codice);  // a code of other than eight digits names no file
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        DatiImpianto d;
        d.codice = codice;
        return d;
    }
    DatiImpianto d = leggiImpianto(codice, percorso, parti, &guasti);
    scriviGuasti(procedura, guasti);
    return d;
}

// What tells one state of an installation database from another, taken from the file's metadata alone (no
// opening): the file it is (device, inode), its status-change and modification times to the nanosecond, and
// its size. Every commit writes the file and moves both times; a file put in its place is another inode.
// (Named, not file-local: the readings a CacheImpianti holds carry it.)
namespace impronte_impianti {
struct Impronta {
    quint64 dispositivo = 0, nodo = 0, dimensione = 0;
    qint64 cambioS = 0, modificaS = 0;
    quint32 cambioNs = 0, modificaNs = 0;
    bool certa = true;  // false: written too recently to tell from a state written after it
    bool operator==(const Impronta&) const = default;
};
}  // namespace impronte_impianti

namespace {

using impronte_impianti::Impronta;

// A file written this close to now may be written again within the same tick of its file system's clock (two
// seconds where the file system keeps times that coarsely) without a change of its times: its state is unknown.
// A file that is missing or no file gives nothing.
constexpr qint64 kTickIncertoNs = 2'000'000'000;

std::optional<Impronta> impronta(const QString& percorso)
{
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(percorso).constData(), 0, STATX_BASIC_STATS, &st) != 0 ||
        !S_ISREG(st.stx_mode))
        return std::nullopt;
    timespec ora {};
    ::clock_gettime(CLOCK_REALTIME, &ora);
    const qint64 eta = (qint64(ora.tv_sec) - st.stx_mtime.tv_sec) * 1'000'000'000 + (qint64(ora.tv_nsec) - st.stx_mtime.tv_nsec);
    return Impronta{(quint64(st.stx_dev_major) << 32) | st.stx_dev_minor,
                    st.stx_ino,
                    st.stx_size,
                    st.stx_ctime.tv_sec,
                    st.stx_mtime.tv_sec,
                    st.stx_ctime.tv_nsec,
                    st.stx_mtime.tv_nsec,
                    eta >= kTickIncertoNs};
}

// The lookups read whole, kept for the run while their database stays as it was: a list refilled after
// every alarm call, filter or sort does not read a thousand databases again. Looked up by the reads begun ahead
// on worker threads too, hence the lock.
struct Letti {
    Impronta impronta;
    std::shared_ptr<const DatiImpianto> dati;
};
constexpr std::size_t kLettiTenuti = 4096;

CacheImpianti::AvvioLettore& avvioLettore()
{
    static CacheImpianti::AvvioLettore a;
    return a;
}
std::mutex& lettiMutex()
{
    static std::mutex m;
    return m;
}
std::unordered_map<QString, Letti>& letti()
{
    static std::unordered_map<QString, Letti> m;
    return m;
}

// The lookups of `percorso` kept by an earlier listing, while its database is still in state `stato`.
std::shared_ptr<const DatiImpianto> tenuti(const QString& percorso, const std::optional<Impronta>& stato, unsigned parti)
{
    const std::lock_guard<std::mutex> lock(lettiMutex());
    const auto trovato = letti().find(percorso);
    if (trovato == letti().end()) return {};
    if (!stato || !stato->certa || trovato->second.impronta != *stato) {
        letti().erase(trovato);  // the database has changed, or may have
        return {};
    }
    return (trovato->second.dati->parti & parti) == parti ? trovato->second.dati : nullptr;
}

// Lookups just read kept for later listings; only what was read without a failure is kept: a failure is
// logged again by the next listing.
void tieni(const QString& percorso, const std::optional<Impronta>& stato, unsigned parti,
           const std::shared_ptr<const DatiImpianto>& dati)
{
    if (!stato || !stato->certa || !dati->aperto || (dati->parti & parti) != parti) return;
    const std::lock_guard<std::mutex> lock(lettiMutex());
    if (letti().size() >= kLettiTenuti) letti().clear();
    letti()[percorso] = {*stato, dati};
}

}  // namespace

// The databases of one reading together: what each thread reads is its own until all are joined.
class LettureImpianti {
public:
    struct Lettura {
        QString codice, percorso;
        std::optional<Impronta> stato;
        DatiImpianto dati;
        std::vector<std::exception_ptr> guasti;
        bool letta = false;  // taken and read (by the thread that took it)
    };
    std::vector<Lettura> letture;
    // Found kept by an earlier listing, unchanged: nothing to read.
    std::vector<std::pair<QString, std::shared_ptr<const DatiImpianto>>> tenute;
    std::atomic<std::size_t> prossima{0};
    // The readings [0, limite) are taken; one begun ahead for rows that are not painted is left untaken.
    std::atomic<std::size_t> limite{0};
    std::vector<std::thread> aiuti;
    std::atomic<std::size_t> attivi{0};  // of its workers, those still reading
    unsigned parti = 0;
    bool avanti = false;  // begun ahead of the paint that uses them
    QStringList nonAvviati;  // why a reader could not be started, for the thread that logs

    ~LettureImpianti()
    {
        limite = 0;  // nobody will ask for them
        for (std::thread& t : aiuti)
            if (t.joinable()) t.join();
    }

    // Each thread takes the next database and reads it through a connection of its own.
    void lavoro()
    {
        for (std::size_t i; (i = prossima.fetch_add(1)) < limite.load();) {
            Lettura& l = letture[i];
            l.dati = leggiImpianto(l.codice, l.percorso, parti, &l.guasti);
            l.letta = true;
        }
    }

    bool contiene(const QString& codice) const
    {
        const auto stesso = [&codice](const auto& x) { return x.codice == codice; };
        return std::any_of(letture.begin(), letture.end(), stesso) ||
               std::any_of(tenute.begin(), tenute.end(), [&codice](const auto& t) { return t.first == codice; });
    }
};

void FineLettureImpianti::operator()(LettureImpianti* l) const { delete l; }

namespace {

// The readings of `codici` not `presi` already: those kept by an earlier listing unchanged are taken as they
// are; a database that is missing or cannot be read is left to Dati, which logs it as it always did.
LettureAnticipate preparaLetture(const QStringList& codici, unsigned parti, const std::function<bool(const QString&)>& presi)
{
    LettureAnticipate l(new LettureImpianti);
    l->parti = parti;
    for (const QString& codice : codici) {
        if (!Codice_Impianto_Valido(codice) || l->contiene(codice) || presi(codice)) continue;
        const QString percorso = Percorso_Impianto(codice);
        const auto stato = impronta(percorso);
        if (auto dati = tenuti(percorso, stato, parti)) {
            l->tenute.emplace_back(codice, std::move(dati));
            continue;
        }
        if (stato) l->letture.push_back({codice, percorso, stato, {}, {}});
    }
    l->limite = l->letture.size();
    return l;
}

// Up to a thread a processor (at most 8), the calling one among them when it waits for them (`ancheQui`), and
// `altri` readers still reading elsewhere among them too (one at least). A reader that cannot be started
// leaves its share to the thread that waits for them; why is kept in `nonAvviati`.
void avviaLettori(LettureImpianti& l, bool ancheQui, std::size_t altri)
{
    const std::size_t processori = std::size_t(platform::sys::processorsAllowed());
    const std::size_t fili = std::min<std::size_t>(
        {l.letture.size(), altri < processori ? processori - altri : std::size_t(1), 8});
    for (std::size_t i = ancheQui ? 1 : 0; i < fili; ++i) {
        try {
            auto lavoro = [&l] {
                // Read ahead, below the threads that build and lay out the window (and read its list): on two
                // processors these would otherwise take both from the work the paint waits for first.
                if (l.avanti) ::setpriority(PRIO_PROCESS, pid_t(::gettid()), kPrioritaAnticipo);
                l.lavoro();
                --l.attivi;
            };
            ++l.attivi;
            try {
                l.aiuti.push_back(avvioLettore() ? avvioLettore()(lavoro) : std::thread(lavoro));
            } catch (...) {
                --l.attivi;
                throw;
            }
        } catch (const std::system_error& e) {
            l.nonAvviati << QString::fromLocal8Bit(e.what());
            break;
        }
    }
}

void scriviNonAvviati(const QString& procedura, LettureImpianti& l)
{
    for (const QString& perche : l.nonAvviati)
        Scrivi_LogErrore(procedura, 0, QStringLiteral("A reader thread cannot be started: %1").arg(perche));
    l.nonAvviati.clear();
}

}  // namespace

LettureAnticipate Anticipa_DatiImpianti(const QStringList& codici, unsigned parti)
{
    if (!platform::db::readsOnThreads()) return {};
    LettureAnticipate l = preparaLetture(codici, parti, [](const QString&) { return false; });
    if (l->letture.empty() && l->tenute.empty()) return {};
    l->avanti = true;
    if (!l->letture.empty()) avviaLettori(*l, false, 0);
    return l;
}

CacheImpianti::CacheImpianti(QString procedura, unsigned parti) : procedura_(std::move(procedura)), parti_(parti) {}

CacheImpianti::~CacheImpianti() = default;  // each reading begun ahead joins its readers

const DatiImpianto& CacheImpianti::Dati(const QString& codice)
{
    concludi();
    auto it = impianti_.find(codice);
    if (it != impianti_.end()) return *it->second;
    const QString percorso = Codice_Impianto_Valido(codice) ? Percorso_Impianto(codice) : QString();
    const auto stato = percorso.isEmpty() ? std::nullopt : impronta(percorso);
    std::shared_ptr<const DatiImpianto> dati = tenuti(percorso, stato, parti_);
    if (!dati) {
        dati = std::make_shared<DatiImpianto>(Carica_DatiImpianto(codice, procedura_, parti_));
        tieni(percorso, stato, parti_, dati);
    }
    return *impianti_.emplace(codice, std::move(dati)).first->second;
}

void CacheImpianti::Imposta_AvvioLettore(AvvioLettore avvio) { avvioLettore() = std::move(avvio); }

LettureAnticipate CacheImpianti::prepara(const QStringList& codici)
{
    LettureAnticipate l = preparaLetture(codici, parti_, [this](const QString& codice) {
        if (impianti_.count(codice)) return true;
        // Being read by a reading begun ahead.
        return std::any_of(inCorso_.begin(), inCorso_.end(), [&codice](const LettureAnticipate& altra) {
            return std::any_of(altra->letture.begin(), altra->letture.begin() + std::ptrdiff_t(altra->limite.load()),
                               [&codice](const LettureImpianti::Lettura& x) { return x.codice == codice; });
        });
    });
    for (auto& [codice, dati] : l->tenute) impianti_.emplace(codice, std::move(dati));
    l->tenute.clear();
    return l;
}

void CacheImpianti::concludi()
{
    const std::vector<LettureAnticipate> tutte = std::move(inCorso_);
    inCorso_.clear();
    for (const LettureAnticipate& l : tutte) concludi(*l);
}

void CacheImpianti::concludi(LettureImpianti& l)
{
    l.lavoro();  // what no worker has taken yet
    for (std::thread& t : l.aiuti) t.join();
    l.aiuti.clear();
    for (LettureImpianti::Lettura& x : l.letture) {
        if (!x.letta) continue;  // left untaken
        // Read ahead, used now: a database written since is read again when it is asked for, not shown as it
        // was read.
        if (l.avanti) {
            const auto ora = impronta(x.percorso);
            if (!ora || *ora != *x.stato) continue;
        }
        scriviGuasti(procedura_, x.guasti);
        auto dati = std::make_shared<const DatiImpianto>(std::move(x.dati));
        tieni(x.percorso, x.stato, parti_, dati);
        impianti_.emplace(x.codice, std::move(dati));
    }
}

void CacheImpianti::Leggi_Insieme(const QStringList& codici)
{
    for (const LettureAnticipate& l : inCorso_) {
        // Of the reads begun ahead (in the order of the rows) only those up to the last these rows need are
        // waited for: those not yet taken are left for the rows that need them, when they are shown.
        std::size_t servono = 0;
        for (std::size_t i = 0; i < l->letture.size(); ++i)
            if (codici.contains(l->letture[i].codice)) servono = i + 1;
        if (servono < l->limite.load()) l->limite = servono;
    }
    concludi();
    LettureAnticipate l = prepara(codici);
    // One database is read as fast where it is asked for.
    if (l->letture.size() < 2 || !platform::db::readsOnThreads()) return;
    avviaLettori(*l, true, 0);
    scriviNonAvviati(procedura_, *l);
    concludi(*l);
}

void CacheImpianti::Anticipa(const QStringList& codici)
{
    // Those begun ahead before go on: these join them.
    if (!platform::db::readsOnThreads()) return;
    LettureAnticipate l = prepara(codici);
    if (l->letture.empty()) return;
    l->avanti = true;
    std::size_t altri = 0;
    for (const LettureAnticipate& x : inCorso_) altri += x->attivi.load();
    avviaLettori(*l, false, altri);
    scriviNonAvviati(procedura_, *l);
    inCorso_.push_back(std::move(l));
}

void CacheImpianti::Prendi(LettureAnticipate letture)
{
    if (!letture || letture->parti != parti_) return;  // other parts: dropped, its readers joined
    scriviNonAvviati(procedura_, *letture);
    for (auto& [codice, dati] : letture->tenute) impianti_.emplace(codice, std::move(dati));
    letture->tenute.clear();
    inCorso_.push_back(std::move(letture));
}
