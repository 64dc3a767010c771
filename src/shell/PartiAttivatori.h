#pragma once
// What the models differ in on the codes and keys window, its stores and the windows around it: the keys and
// readers pages' panels and their rules, the access codes' form and limits, the keys and readers pages' transfer
// steps, the code change, the printed key rows and the communicator's printed rows, the sectors window's
// count. Each family folder fills one `AttivatoriModello` for each of its models (kest/AttivatoriKest.cpp,
// ...) and names the lookup in its descriptor; the shared code asks `Attivatori_Di` and never the family
// index. Included by shell/Descrittore.h, so every layer that asks the descriptor sees it.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class Corsa;  // link/Corsa.h
class StatoImpianto;  // common/StatoImpianto.h
struct ContestoCodec;     // codecs/structure/Codec.h
struct RisultatoCarico;   // codecs/structure/Codec.h
struct RisultatoScarico;  // codecs/structure/Codec.h
namespace platform::db { class Database; }
namespace platform::printer { class PrintDocument; }
struct AttivatoriStato;  // programming/Attivatori.h
class PannelloAttivatori;  // programming/AttivatoriPannello.h
class QWidget;

// The form of the codes block ("UP_CODICI", "DN_CODICI"), and so of its builder and parser.
enum class FormaCodici {
    Testo,    // the six characters of the code and the eight digits (14 characters)
    Cifre,    // 62 digits carrying both codes' lengths: a download first reads the panel's block
    Impacca,  // packed digits: 8 bytes, or 11 with `codiciEstesi`
};

// What a keys or readers page's transfer steps get from the window: the page's upload and download of one
// command (the caption says what the status line and a failure name; nothing, false: the step failed and
// the session says why) and the progress tick.
struct PassiAttivatori {
    QString codice, modello, didascalia;
    std::function<std::optional<QByteArray>(const QString& comando, const QString& didascalia, const QByteArray& parametro)>
        carica;
    std::function<bool(const QString& comando, const QByteArray& dati, const QString& didascalia)> scarica;
    std::function<void()> progresso;
};

// A user of the wireless image as the users page shows and edits it: its values as the image holds them.
struct UtenteAttivatori {
    qint16 numero = -1;  // `UsrCode` (-1: a free place)
    qint16 attivo = 0;   // `UsrOn`: 1 enabled
    QString nome;        // `UsrNoun`
    QString aree;        // `UsrArea`: character 1 all areas, then areas 1, 2, ...
};

// The users page's store: the user image of the window's installation (its object `stato`), its places edited
// in memory until Save.
struct UtentiAttivatori {
    int posti = 0;  // the places the page lists at most
    // Loads the installation's users into the image: how many; nothing when the table could not be read
    // (logged). Writes the loaded places back (false: nothing written, logged).
    std::function<std::optional<int>(StatoImpianto& stato, const QString& codice)> carica;
    std::function<bool(StatoImpianto& stato, const QString& codice)> salva;
    std::function<UtenteAttivatori(StatoImpianto& stato, int posto)> utente;
    std::function<void(StatoImpianto& stato, int posto, const UtenteAttivatori& u)> modifica;
    // An area string as the grid shows it, of `aree` areas; the names of the areas the installation's store
    // holds, in order (none when it cannot be read).
    std::function<QString(const QString& testo, int aree)> testoAree;
    std::function<QStringList(const QString& codice)> nomiAree;
};

struct AttivatoriModello {
    // ---- the keys page
    // The keys page's panel and the readers page's (the grid, the editor it opens on a row, their rules),
    // made on the window's page from the family's folder; the readers page is shown where `lettori`.
    std::function<PannelloAttivatori*(QWidget* pagina)> pannelloChiavi, pannelloLettori;
    bool senzaFili = false;   // users and areas of the wireless image (also the sectors window's areas)
    const UtentiAttivatori* utenti = nullptr;  // the users page's store (none: the page holds `Chiavi` records)
    int testoChiavi = 548;    // the keys page's caption, the object of its log entries
    bool lettori = false;     // the key readers page (3)
    int settoriChiavi = 0;    // the sectors the keys take (0: as the installation counts them)
    int righeChiavi = 0;      // the key rows a model of rows numbered up to 8 holds
    // The registry's second-user switch: loaded into and saved from the codes page; its option shown;
    // shown but fixed.
    bool utente2 = false, utente2Mostrato = false, utente2Fisso = false;
    // The status poll is armed again after a transfer on a direct line.
    bool pollDopoTrasferimento = false;
    // After a download: the seconds the panel takes to store the block, then before the read-back.
    int attesaMemoria = 3, attesaRilettura = 3;
    // The store of the keys and readers records: the load (`abilitaKC` takes the keys-enable switch where
    // the model has one; throws) and the write-back inside the caller's transaction (throws). Empty: the
    // model keeps no `Chiavi` records (the wireless users are the user image's).
    std::function<void(platform::db::Database& db, AttivatoriStato& s, std::optional<bool>& abilitaKC)> caricaChiavi;
    std::function<void(platform::db::Database& db, const AttivatoriStato& s, bool abilitaKC)> salvaChiavi;
    // A keys download that would send nothing (false; the panel keeps what it holds), none when the store
    // cannot be read. Empty: the page always sends.
    std::function<std::optional<bool>(const QString& codice)> chiaviDaInviare;
    // The keys and the readers pages' steps: true when a step failed. Empty readers: no readers page.
    std::function<bool(const PassiAttivatori& p)> passiCaricoChiavi, passiScaricoChiavi, passiCaricoLettori,
        passiScaricoLettori;
    // The key section of the printout, under its name (`settori`: the installation's sector count).
    QString sezioneChiavi;
    std::function<void(platform::printer::PrintDocument& doc, platform::db::Database& db, int settori)> stampaChiavi;

    // ---- the access codes (`formaCodici` and `listeOperatoriAlCambio` are the same on every model of a
    // family: the code change asks them by the family alone)
    FormaCodici formaCodici = FormaCodici::Testo;
    bool codiciEstesi = false;           // Impacca: 11 bytes, a code of 3 to 6 digits filled with F, no user byte
    bool soloCodiceInstallatore = false; // the block carries the installer's code whatever the grade
    // The code box: its characters, the first digit each grade's code must start with (none: any), the
    // shortest code and the text that refuses a shorter one (`minimoNelTesto`: its "6" says the minimum).
    int casellaCodice = 6;
    QChar primaInstallatore, primaTelesorveglianza;
    int minimoCodice = 6, testoCorto = 226;
    bool minimoNelTesto = false;
    bool prefissoCodice = false;  // the box's first digit is the rule's, not the code's
    // A code change: the panel's second-user switch goes to the registry; the operators' lists follow the
    // new code.
    bool utente2AlCambio = false, listeOperatoriAlCambio = false;

    // ---- the printouts
    bool utente2InStampa = true;       // the codes section prints the second-user line

    // ---- the sectors window
    int settoriBus = 12;  // the bus panels' sectors (more than 12: a fourth transfer step)
    // The areas' own road (empty: the bus panels' sector blocks and devices): the page's upload and download
    // steps, and the device that keeps the count from being lowered to `n`, named as the refusal shows it
    // (nothing: none does; throws on a database error).
    std::function<void(const Corsa& k, const QString& codice)> caricoSettori, scaricoSettori;
    std::function<std::optional<QString>(const QString& codice, int n)> settoreInUso;
    // The bus panels' sector blocks, for the road without `caricoSettori`: the parser of the reply of both
    // frames (it stores the sectors and shares their count), and the builder of the frame that starts at
    // `c.intPrimoSettore`, which gives in `settori` the count it sends.
    std::function<RisultatoCarico(const ContestoCodec& c, const QByteArray& risposta)> caricaSettoriBus;
    std::function<RisultatoScarico(const ContestoCodec& c, int& settori)> scaricaSettoriBus;
};

// A family's part: the model's entry (an empty one for a model the family does not know).
struct PartiAttivatori {
    std::function<const AttivatoriModello&(const QString& modello)> modello;
};

// The entry of a family index and a model; an empty one where the family names none (the selection's:
// Attivatori_Selezione, registry/FamigliaCorrente.h).
const AttivatoriModello& Attivatori_Di(int famiglia, const QString& modello);
