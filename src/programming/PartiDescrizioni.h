#pragma once
// What the description windows (FrmDescOut, FrmDescZone) and the times and cycles window (FrmTempCicl) take
// from a family, named by its descriptor (`DescrittoreFamiglia::descrizioni`): the description tables (the
// records listed, their order, columns, cells and printed blocks) and the times-and-cycles rows (their store,
// value lists, transfer steps, printout and what the shared window shows of them). The windows, their stores
// and the frame's road stay in programming/; a family's part lives in its own folder.

#include "codecs/structure/Codec.h"
#include "link/Corsa.h"
#include "programming/Descrizioni.h"
#include "programming/TempiCicli.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class StatoImpianto;
namespace platform::db { class Recordset; }
namespace platform::printer { class PrintDocument; }

// One description table of a family.
struct TabellaDescrizioniFamiglia {
    // What follows "SELECT rowid AS Chiave_, * FROM <table>": the records listed, in their order.
    QString filtro;
    // The grid's columns; the last is the note, the one before it the description.
    std::vector<ColonnaDescrizione> colonne;
    bool codiceASinistra = false;  // the code column shows its whole caption, left-aligned
    // The cells of a record, one at a time: a failure (thrown) keeps the cells built before it.
    std::function<void(const platform::db::Recordset& rs, const AmbitoDescrizioni& ambito, RigaDescrizione& r)> celle;
    // The printed block of a record (throws).
    std::function<void(platform::printer::PrintDocument& doc, const platform::db::Recordset& rs, const AmbitoDescrizioni& ambito)>
        stampa;
};

struct DescrizioniFamiglia {
    TabellaDescrizioniFamiglia uscite, zone;
    bool descrizioneModificabile = false;  // the operator edits the description too (saved with the note)
    // The ends of the log names of a record's cells (`GetRecordOut<x>`) and of its printout (`Stampa_Out<x>`).
    QString nomeCelle, nomeListato;
};

// The times-and-cycles rows of a family.
struct TempiCicliFamiglia {
    // Reads the firmware class of the installation of `stato` and sets its sectors in use, after the card's
    // limits; the firmware flag. Empty: the limits stand, flag 0.
    std::function<int(StatoImpianto& stato, const QString& modello)> versione;
    // The store: fills the holders (`settori` in use; false on a failure, logged) and writes them back.
    std::function<bool(const QString& codice, int settori, int versioneNota, TempiCicliDati& d)> leggi;
    std::function<bool(const QString& codice, int versioneNota, const TempiCicliDati& d)> salva;

    // The time kinds listed (by firmware flag), the caption of each, its value list (items as shown) and unit.
    std::function<QList<int>(bool versioneNota)> tipi;
    std::function<QString(int tipo)> testoTipo;
    std::function<QStringList(const QString& modello, int tipo)> lista;
    std::function<QString(int tipo)> unita;
    // The field of a kind in a sector (nullptr: none) and a stored value as a sector label shows it.
    std::function<qint16*(TempiSettore& s, int tipo)> campo;
    std::function<QString(int tipo, qint16 valore)> testoTempo;
    int ultimoTipoSettore = ttUscita;  // a later kind is set for every sector at once
    QStringList cicli;                 // the counter values

    // The page's transfer steps on the window's context (`didascalia` the caption of each).
    std::function<std::vector<PassoCarico>(const ContestoCodec& c, const QString& didascalia)> carico;
    std::function<std::vector<PassoScarico>(const ContestoCodec& c, const QString& didascalia)> scarico;
    // The body of the printout (the header not included); empty: the page does not print.
    std::function<void(platform::printer::PrintDocument& doc, const ContestoCodec& c, int settori)> stampa;

    // One entry and one alarm time for the panel, an alarm counter and (when `opzioni`) the options in
    // place of the cycles; the counter is fixed where `contatoreFisso` says so.
    bool tempoUnico = false;
    std::function<bool(const QString& modello, int versioneNota)> opzioni;
    std::function<bool(const QString& modello)> contatoreFisso;
    // The sectors not in use are hidden and a panel without any shows one value for the whole panel; one
    // counter; no all-sectors button.
    bool settoriFacoltativi = false;
    bool settoriOltre = false;  // the sectors past the installation's stay in view, greyed, under their numbers
    bool tipoReset = false;     // the reset mode shows once a counter is set
    // The status poll stops for a download and runs again after a transfer on the direct line.
    bool pollRiarmato = true;
    bool timbroCarico = false;  // the upload's codecs stamp their sections: the label shows the upload's time
};

struct PartiDescrizioni {
    const DescrizioniFamiglia* tabelle = nullptr;  // the description tables
    const TempiCicliFamiglia* tempi = nullptr;     // the times-and-cycles rows; none: the family has no such page
};

// The parts of a family index (none for an index with no descriptor or no such part).
const DescrizioniFamiglia* Tabelle_Descrizioni(int famiglia);
const TempiCicliFamiglia* Tempi_Cicli(int famiglia);

// What the family parts of the description tables share (Descrizioni.cpp).
namespace descrizioni {
// A numeric column (a Null throws) and a text column.
qint64 Numero(const platform::db::Recordset& rs, const char* colonna);
QString Testo(const platform::db::Recordset& rs, const char* colonna);
// The sector numbers of the record's `Settori` mask among the installation's `settori`, joined by "-", none
// after the last.
QString Settori_Maschera(const platform::db::Recordset& rs, int settori);
// A printed label line: the label from column 1, ":" at `colonnaDue`, the value at `colonnaValore`.
void Riga(platform::printer::PrintDocument& doc, const QString& etichetta, const QString& valore, int colonnaValore = 23,
          int colonnaDue = 21);
// The last two lines of a printed block: the description of column `descrizione` and the note, trimmed.
void Righe_Descrizione(platform::printer::PrintDocument& doc, const platform::db::Recordset& rs, const char* descrizione);
// What a family shows of a zone or an output in its grid row and printed block: its number, its sectors, its
// type; the description is read from the family's column `descrizione`.
struct VoceDescritta {
    QString numero, settori, tipo;
    const char* descrizione;
};
// The grid row: number, sectors, type, description, note.
void Celle_Voce(const platform::db::Recordset& rs, const VoceDescritta& v, RigaDescrizione& r);
// The printed block: the number under `etichetta` (its value at `colonnaNumero`), sectors, type, description and
// note, then a blank line.
void Blocco_Voce(platform::printer::PrintDocument& doc, const platform::db::Recordset& rs, const QString& etichetta,
                 const VoceDescritta& v, int colonnaNumero = 23);
// The zone grid's columns (the sector column `larghezzaSettori` twips wide).
std::vector<ColonnaDescrizione> Colonne_Zone(int larghezzaSettori);
// The output grid's columns where an output has sectors (the bus and the wireless panels).
std::vector<ColonnaDescrizione> Colonne_UsciteSettori();
}  // namespace descrizioni
