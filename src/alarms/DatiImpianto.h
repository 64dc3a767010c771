#pragma once
// What the alarm and event decoders look up in an installation's own database (model, firmware flag, keys and
// users, zone and input descriptions, sector names), read once and kept for a whole listing: a list of
// alarms of many installations decodes every row from memory, each by its own installation.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

struct ChiaveImpianto {
    qint64 indice = 0;
    std::optional<qint64> codice;
    std::optional<QString> portatore;   // Null when no holder was entered
};

struct UtentePask {
    qint64 usrCode = 0;
    QString usrNoun;
};

// The tables of an installation database a listing reads.
enum ParteImpianto : unsigned {
    kParteCentrale = 1,   // `Centrale`: model and sectors in use
    kParteVersione = 2,   // `Nodo_IO`: the firmware flag
    kParteChiavi = 4,     // `Chiavi`: keys and users
    kParteZone = 8,       // `Zone`: zone and input descriptions
    kParteSettori = 16,   // `Settori`: sector names
    kTutteParti = 31,
};

struct DatiImpianto {
    QString codice;            // eight digits, or the code as given when it is none
    unsigned parti = 0;        // the parts read without a failure
    bool aperto = false;       // the database was read
    bool chiaviLette = false;  // its table `Chiavi` was read
    bool settoriLetti = false; // its table `Settori` was read
    QString modello;           // `Centrale`.`Tipo` of the first row, trimmed; empty when unknown
    std::optional<qint16> intMaxSettori;  // `Centrale`.`Max_Settori`: the sectors in use (0 to 24)
    qint16 intVersioneNota = 0;  // `Lirnu`/`Tuvio`: the panel reported a firmware version
    std::vector<ChiaveImpianto> chiavi;           // `Chiavi` in table order
    std::vector<UtentePask> utenti;               // `Pask`/`Pasq` users with `UsrCode` 4 or more, at most 32
    std::vector<std::optional<QString>> settori;  // `Settori`.`Nomina` in table order

    // The sectors a `Dorvo` sector list covers: 12 for a `Dorvmini`, else 24.
    int Max_Settori() const;
    // The sectors in use, where the event lists stop: `Max_Settori` of the central unit, else Max_Settori().
    int Settori_InUso() const;

    // The first key, in table order, of that `Indice` or `Codice`; null when none.
    const ChiaveImpianto* Chiave_Indice(qint64 indice) const;
    const ChiaveImpianto* Chiave_Codice(qint64 codice) const;
    // Trimmed description of the first zone row of a bus address (`Seriale`, `Nodo`, `Zona`) or of a text
    // address (`Indirizzo`, `Zona`); nothing when there is no such row, an empty text when it has none.
    std::optional<QString> Zona_Bus(qint64 seriale, qint64 nodo, qint64 zona) const;
    std::optional<QString> Zona_Indirizzo(const QString& indirizzo, qint64 zona) const;
    // The first input row of a `Pask`/`Pasq` device (`Nodo`, `InpIndex`): false when there is none, else its
    // `InpDesc` (Null when none was entered).
    bool Ingresso(qint64 nodo, qint64 inpIndex, std::optional<QString>* descrizione) const;

    // Filled by Carica_DatiImpianto.
    QHash<quint64, qsizetype> primaIndice, primoCodice;
    QHash<quint64, QString> zoneBus;
    QHash<std::pair<QString, qint64>, QString> zoneIndirizzo;  // by text address and zone
    QHash<quint64, std::optional<QString>> ingressi;
};

// Reads `parti` of the database of installation `codice` (eight digits; any other code names no file), in
// one opening. What cannot be read stays empty, with one error-log line under `procedura`; it never throws.
DatiImpianto Carica_DatiImpianto(const QString& codice, const QString& procedura, unsigned parti = kTutteParti);

// Reads of installation databases begun on worker threads (CacheImpianti::Anticipa, or Anticipa_DatiImpianti
// from any thread), until a listing's cache takes them over or they are dropped (the readers joined).
class LettureImpianti;
struct FineLettureImpianti {
    void operator()(LettureImpianti* l) const;
};
using LettureAnticipate = std::unique_ptr<LettureImpianti, FineLettureImpianti>;

// The reads of `codici` (`parti` of each) begun ahead on worker threads, from any thread: the first screen's
// installations, begun while the window is still being built; a database whose lookups an earlier listing kept
// unchanged is taken as kept. Nothing is logged here (a reader that cannot be started is logged by the cache
// that takes them over, CacheImpianti::Prendi). Empty when there is nothing to read ahead.
LettureAnticipate Anticipa_DatiImpianti(const QStringList& codici, unsigned parti);

// The installations of one listing, each read at its first use (only `parti`), or taken from an earlier
// listing when its database has not changed since.
class CacheImpianti {
public:
    explicit CacheImpianti(QString procedura, unsigned parti = kTutteParti);
    ~CacheImpianti();  // waits for the reads begun ahead
    CacheImpianti(const CacheImpianti&) = delete;
    CacheImpianti& operator=(const CacheImpianti&) = delete;
    const DatiImpianto& Dati(const QString& codice);
    // The installations of `codici` not yet read, read together before they are asked for (a screen of
    // rows): each database on a worker thread through a connection of its own, all joined before this
    // returns; failures are logged here, on the calling thread, as Dati logs them. The texts are those Dati
    // would read: a database changed since an earlier listing is read again. Of the reads begun ahead
    // (Anticipa), those after the last one `codici` needs are not begun any more.
    // A reader that cannot be started is logged and its share read on the calling thread.
    void Leggi_Insieme(const QStringList& codici);
    // The same reads begun on worker threads while the caller goes on (the first screen's installations while
    // the window is laid out and shown), beside those begun before (a code they read is not read twice): the
    // next Dati or Leggi_Insieme waits for them, reads on the calling thread what no worker has taken, and
    // logs the failures there.
    void Anticipa(const QStringList& codici);
    // Reads begun ahead elsewhere (Anticipa_DatiImpianti) taken over as those of Anticipa, when they read the
    // same parts.
    void Prendi(LettureAnticipate letture);
    unsigned Parti() const { return parti_; }

    // How a reader thread is started (tests make it fail as a system out of threads does); empty: std::thread.
    using AvvioLettore = std::function<std::thread(std::function<void()>)>;
    static void Imposta_AvvioLettore(AvvioLettore avvio);

private:
    LettureAnticipate prepara(const QStringList& codici);
    void concludi();
    void concludi(LettureImpianti& l);

    QString procedura_;
    unsigned parti_;
    std::vector<LettureAnticipate> inCorso_;  // reads begun ahead, not yet joined
    std::unordered_map<QString, std::shared_ptr<const DatiImpianto>> impianti_;
};
