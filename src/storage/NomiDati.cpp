#include "storage/NomiDati.h"

#include "platform/system/System.h"
#include "storage/Percorsi.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

// How a folder's names are sorted into a NomiDati.
class ElencoDati {
public:
    enum class Forma : quint8 { Impianto, Storico, Altro };
    static Forma forma(const char* nome, qsizetype n, qint32* codice);
    static NomiDati leggi(DIR* d);
};

namespace {

// The data folder as a listing finds it: which folder the path names (a folder put in its place is another)
// and its modification time (a name added, removed or renamed changes it). Not `letto` when it cannot be read.
struct StatoCartella {
    bool letto = false;
    quint64 dispositivo = 0, inode = 0;
    qint64 secondi = -1;
    quint32 nanosecondi = 0;
    bool operator==(const StatoCartella&) const = default;
};
StatoCartella statoCartella(const QString& cartella)
{
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(cartella).constData(), 0, STATX_INO | STATX_MTIME, &st) != 0) return {};
    return {true, (quint64(st.stx_dev_major) << 32) | st.stx_dev_minor, st.stx_ino, st.stx_mtime.tv_sec,
            st.stx_mtime.tv_nsec};
}

// The names of a data folder as listed, and the folder as it was before the listing.
struct Elenco {
    QString cartella;
    NomiDati nomi;
    StatoCartella stato;
    // Kept for later: the folder's time has the grain of the system's clock tick, so a listing made within a
    // tick of its last change might miss a change in that same tick.
    bool valido = false;
};
Elenco elenca(const QString& cartella)
{
    Elenco e;
    e.cartella = cartella;
    e.stato = statoCartella(cartella);
    DIR* d = ::opendir(QFile::encodeName(cartella).constData());
    if (!d) return e;
    e.nomi = ElencoDati::leggi(d);
    ::closedir(d);
    const qint64 adesso = QDateTime::currentMSecsSinceEpoch();
    e.valido = e.stato.letto && adesso - (e.stato.secondi * 1000 + e.stato.nanosecondi / 1000000) > 100;
    return e;
}

// The listing the steps share, and one started ahead on a thread of its own (Avvia_ElencoDati).
struct Elenchi {
    Elenco ultimo;
    std::thread anticipo;
    Elenco anticipato;
    ~Elenchi()
    {
        if (anticipo.joinable()) anticipo.join();
    }
};
Elenchi& elenchi()
{
    static Elenchi e;
    return e;
}

}  // namespace

bool NomiDati::cerca(const std::vector<qint32>& codici, qint64 codice)
{
    return std::binary_search(codici.cbegin(), codici.cend(), codice);
}

bool NomiDati::contains(const QString& nome) const
{
    const QByteArray latino = nome.toLatin1();
    qint32 codice = -1;
    switch (ElencoDati::forma(latino.constData(), latino.size(), &codice)) {
    case ElencoDati::Forma::Impianto: return impianto(codice);
    case ElencoDati::Forma::Storico: return storico(codice);
    case ElencoDati::Forma::Altro: break;
    }
    return altri_.contains(nome);
}

// The names read from an open folder, put where NomiDati keeps them.
NomiDati ElencoDati::leggi(DIR* d)
{
    NomiDati out;
    while (const dirent* voce = ::readdir(d)) {
        const char* nome = voce->d_name;
        if (nome[0] == '.' && (nome[1] == 0 || (nome[1] == '.' && nome[2] == 0))) continue;
        // The program's own names are plain ASCII, which every encoding reads alike and Latin-1 reads fastest.
        qsizetype n = 0;
        bool ascii = true;
        for (; nome[n]; ++n) ascii = ascii && static_cast<unsigned char>(nome[n]) < 0x80;
        qint32 codice = -1;
        switch (forma(nome, n, &codice)) {
        case Forma::Impianto: out.impianti_.push_back(codice); continue;
        case Forma::Storico: out.storici_.push_back(codice); continue;
        case Forma::Altro: break;
        }
        out.altri_.insert(ascii ? QString::fromLatin1(nome, n) : QFile::decodeName(nome));
    }
    std::sort(out.impianti_.begin(), out.impianti_.end());
    std::sort(out.storici_.begin(), out.storici_.end());
    return out;
}

ElencoDati::Forma ElencoDati::forma(const char* nome, qsizetype n, qint32* codice)
{
    const auto cifre = [&](qsizetype da) {
        if (std::memcmp(nome + da + 8, ".mdb", 4) != 0) return false;
        qint32 c = 0;
        for (qsizetype i = da; i < da + 8; ++i) {
            if (nome[i] < '0' || nome[i] > '9') return false;
            c = c * 10 + (nome[i] - '0');
        }
        *codice = c;
        return true;
    };
    if (n == 12 && cifre(0)) return Forma::Impianto;
    if (n == 15 && std::memcmp(nome, "ALL", 3) == 0 && cifre(3)) return Forma::Storico;
    return Forma::Altro;
}

void Avvia_ElencoDati()
{
    Elenchi& e = elenchi();
    if (e.anticipo.joinable()) e.anticipo.join();
    try {
        // The path alone: the folder is made by the step that first needs it, not here.
        e.anticipo = std::thread([&e, cartella = platform::sys::dataFolderPath() + QLatin1Char('/')] {
            e.anticipato = elenca(cartella);
        });
    } catch (const std::system_error&) {
        // no thread to be had: the folder is listed when first needed
    }
}

const NomiDati& Nomi_Dati()
{
    Elenchi& e = elenchi();
    const QString cartella = Percorso_Dati(QString());
    const StatoCartella ora = statoCartella(cartella);
    const auto vale = [&](const Elenco& l) { return l.valido && ora.letto && l.cartella == cartella && l.stato == ora; };
    if (e.anticipo.joinable()) {
        e.anticipo.join();
        // Taken only when the folder is still the one it listed, as it was then.
        if (vale(e.anticipato)) e.ultimo = std::move(e.anticipato);
        e.anticipato = Elenco{};
    }
    if (!vale(e.ultimo)) e.ultimo = elenca(cartella);
    return e.ultimo.nomi;
}

