#pragma once
// The descriptor that each family folder registers from its own .cpp (src/families/README.md). The card, the
// call start-up and the installation menus reach what differs between families through it, so a family
// window or step is added in its family's folder without a switch elsewhere. It sits in the shell, below
// every layer that asks it, and names no type above the shell but by a forward declaration; the descriptor
// of the selection is the registry's (registry/FamigliaCorrente.h).

#include "common/Famiglia.h"
#include "common/ImpiantoScelto.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "shell/PartiAttivatori.h"
#include "shell/RegistroFamiglia.h"
#include "shell/Storici.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform::db { class Database; }
namespace platform::printer { class PrintDocument; }
struct VersioneImpianto;  // registry/NuovoImpianto.h
struct PartiDescrizioni;  // programming/PartiDescrizioni.h
struct ParteProgOrCatene;  // families/progor/ParteProgOrCatene.h
struct ContestoCodec;     // codecs/structure/Codec.h

// The port settings of a call to the family's panels.
struct PortaFamiglia {
    int velocita = 9600;       // speed on the direct line (a modem line keeps the configured speed)
    QString formato = kFormatoPanel;  // framing text
    qint16 trama = tramaLunghezza;    // intTipoTrama
    QString famiglia;          // strFamigliaConn
    bool pausa = true;         // 1 s after the settings
};

// What the installation card lends to a family's start-up uploads of a call.
struct AvvioChiamata {
    ImpiantoScelto impianto;  // the installation called, the card's: the session's
    ContestoCodec contesto;  // the card's codec context of the installation called
    // Requests an upload with its request parameter and the caption of text `testo`; nothing when it failed
    // (`messaggio` then says why).
    std::function<std::optional<QByteArray>(const QString& comando, int testo, const QByteArray& parametro)> richiedi;
    // A reply was refused, `motivo` says why: `messaggio` names the step and the reason.
    std::function<void(const QString& motivo)> passoFallito;
    std::function<void()> caricaTotale;   // the card's whole upload, asked for by the configuration capture
    std::function<void()> rifiutato;      // the operator declined the panel's configuration: the call ends
    std::function<void()> versioneNota;   // the panel reported its firmware: the callback option shows
    bool callbackSpuntato = false;        // the card's callback option is ticked
    QString messaggio;                    // the text the card shows when the start-up failed
    // A step failed and the call is made all the same: the card ends on this text, not on its ready text.
    QString avviso;
};

// A window an installation-menu entry opens, and the page it opens on (-1: the page is left as it is).
struct VoceFinestra {
    QString finestra;
    int pagina = -1;
};

// The installation menus as a family shapes them (registry/MenuImpianto.cpp lends these after setting what every
// family shares): an entry's caption, whether it shows, whether it can be chosen, and an entry added at the
// end of a menu.
struct VociMenu {
    std::function<void(const QString& voce, const QString& testo)> didascalia;
    std::function<void(const QString& voce, bool si)> mostra, abilita;
    std::function<void(const QString& menu, const QString& voce, const QString& testo)> aggiungi;
};

struct DescrittoreFamiglia {
    int famiglia = famNessuna;
    // The family's model texts, in the order the new-installation wizard offers them (common/Famiglia.h).
    QStringList modelli;
    PortaFamiglia porta;
    int tick = 22;  // progress ticks of a whole transfer
    // Whole-panel upload and download in the codec context of the window that starts them (its installation):
    // true when a step failed. Empty where this build has none.
    std::function<bool(const PresentazioneSequenza&, const ContestoCodec&)> caricaTotale, scaricaTotale;
    // The card shows its registry data again after a whole upload, done or not (the upload writes it).
    bool schedaDopoCarico = false;
    // The start-up uploads of a call; false when one failed. Empty: the family has none in this build.
    std::function<bool(AvvioChiamata&)> avvioChiamata;
    // The card rebuilds its bus-node lists from its installation's database (CatturaNodiDb,
    // registry/NodiScheda.h): when it first shows the installation, and when it shows a new one without a
    // session.
    bool catturaNodi = false, catturaNodiNuovo = false;
    // Reads the firmware class of installation `codice` before the card decides on the callback option.
    std::function<void(const QString& codice)> leggiVersione;
    // Whether the panel of the installation of `stato` takes a callback request (empty: the card never offers
    // the option).
    std::function<bool(StatoImpianto& stato)> callbackOfferto;
    // The family's sections of the printed installation configuration, read from the installation the card
    // prints.
    std::function<void(platform::printer::PrintDocument&, const ImpiantoScelto&)> stampaConfigurazione;
    // The programming windows of the installation menus: status, central unit, communicator, the added
    // programming entries (MnuProg(5..10), by model) and the bus-line entries (MnuSeriale, by index).
    QString finestraStato, finestraCentrale, finestraModem;
    std::function<QString(const QString& modello, int indice)> finestraProg;
    std::function<VoceFinestra(int indice)> finestraSeriale;
    // The family's part of the installation menus, by model: captions, entries shown and added (after the
    // common ones); and the entries an operator's grade enables (installer) or disables, over the common ones.
    std::function<void(const VociMenu& menu, const QString& modello)> menuImpianto;
    std::function<void(QMap<QString, bool>& stati, bool installatore, const QString& modello)> gradoMenu;

    // A new installation. The versions the wizard offers for a model (the first preset); the preparation of
    // a copied template (the database at `percorso`, closed; throws), which sets the firmware flags it
    // knows; the cleaning of a database copied from another installation, inside the caller's transaction
    // (throws); the firmware flags such a copy records. Empty preparation or cleaning: none in this build.
    std::function<QStringList(const QString& modello)> versioniModello;
    std::function<void(const QString& percorso, const QString& modello, const QString& versione, VersioneImpianto& esito)>
        preparaModello;
    std::function<void(platform::db::Database& db)> pulisciCopia;
    std::function<void(const QString& percorso, VersioneImpianto& esito)> versioneCopia;

    // The card. Sets the limits (registry/Anagrafica.h) and the sector count in `stato`, installation `codice`'s object, from its
    // database; throws. Empty: no limits to read.
    std::function<void(StatoImpianto& stato, const QString& codice, const QString& modello)> limitiScheda;
    // Runs after the card saved the registry row of installation `codice`.
    std::function<void(const QString& codice)> salvato;
    // The operators' installation lists hold this family's installations: a deleted one leaves them.
    bool nelleListeOperatori = false;
    // The printed card gives the panel's firmware when one is known (`intVersioneNota` of its StatoArchivi).
    bool versioneInScheda = false;
    // The description tables and the times-and-cycles rows (programming/PartiDescrizioni.h).
    const PartiDescrizioni* descrizioni = nullptr;
    // What the time programming of week and job chains takes from the family, for the families whose entry 9
    // opens it (families/progor/ParteProgOrCatene.h).
    const ParteProgOrCatene* progOr = nullptr;

    // Archived events and alarms: the parsers and lists the family's panels speak.
    StoriciFamiglia storici;
    // What the registry's windows, the call start-up and the operators' lists ask of the family.
    RegistroFamiglia registro;

    // The codes and keys window, its stores, the code and sectors windows, their printed rows
    // (shell/PartiAttivatori.h).
    const PartiAttivatori* attivatori = nullptr;
};

// Registers a family's descriptor under its index (a second registration replaces the first).
void Registra_Famiglia(const DescrittoreFamiglia& descrittore);
// The descriptor of a family index; an empty one (no sequences, no windows) for famNessuna or an index no
// family registered.
const DescrittoreFamiglia& Descrittore_Famiglia(int famiglia);

// In the family's .cpp: const RegistraFamiglia registra(Descrittore());
struct RegistraFamiglia {
    explicit RegistraFamiglia(const DescrittoreFamiglia& d) { Registra_Famiglia(d); }
};
