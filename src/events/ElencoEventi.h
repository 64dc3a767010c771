#pragma once
// What the event window does with an installation's archived events, by family: the rows of the list, the
// lines of the text export, the printed list and the upload of the panel's memory. Each family registers its
// entry from its own file, under the name its descriptor gives; a family without an entry (no family) lists,
// exports and prints nothing.

#include "common/ImpiantoScelto.h"
#include "events/ArchivioEventi.h"
#include "events/EventoRec.h"
#include "storage/PagineChiave.h"

#include <QStringList>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

struct DatiImpianto;
namespace platform::printer { class PrintDocument; }

namespace eventi {

struct EsitoEventi;

// How the event window uploads a family's memory and what it does around the upload and the export.
struct ProfiloEventi {
    // One reply; blocks until a one-byte reply; a selector for every two records, until one is old.
    enum class Memoria { Una, Blocchi, Coppie } memoria;
    // The parser of what the upload collected, for the installation the window works on.
    EsitoEventi (*leggi)(const ImpiantoScelto& impianto, const QByteArray& risposte);
    bool avanzamentoFisso;  // the progress bar moves a quarter a step
    // On a direct line the status poll is armed again after a failed upload, and after one that was read.
    bool pollDopoErrore, pollDopoCarico;
    bool selezione;  // a date and time range can be chosen
    void (*apertura)(const QString& codice);  // run as the window opens (nothing: none)
    bool esportaVuoto;  // an empty selection writes an empty file (else the operator is told, no file)
    const char* esportazione;  // the name the export logs its failures under
};
// The event window's road for a family; none for no family.
const ProfiloEventi* Profilo_Eventi(int famiglia);

// A family's entry, under the name its descriptor gives (`storici.eventi`).
struct VoceEventi {
    const char* nome;
    // A grid row (the five texts joined by tabs) and a line of the export of the `numero`-th event.
    QString (*riga)(const DatiImpianto&, const EventoRec&, int numero);
    QString (*esporta)(const DatiImpianto&, const EventoRec&, int numero);
    // The printed list under its heading (`dispositivo`: the device column's); empty: the family prints none.
    void (*stampa)(platform::printer::PrintDocument&, const DatiImpianto&, const QString& dispositivo,
                   const std::vector<EventoRec>&);
    const char* procedura;  // of the printout
    int (*dispositivo)(const QString& modello);  // the heading of the device column
    // Newest first by time (the events carry no sequence of their own), and the printout has its heading
    // even without events.
    bool perData;
    ProfiloEventi finestra;
};
// Registers a family's entry, from a static object of the family's own file.
struct RegistraVoceEventi {
    explicit RegistraVoceEventi(const VoceEventi& voce);
};

// ---- the pieces the families' entries list, export and print with
// A number as text; `senza` for none.
QString Testo_Numero(const ::Numero& n, const QString& senza = {});
// The fields of an export line, joined by commas.
QString Unisci(std::initializer_list<QString> campi);
// The device column of the families that name zones: "Zone", or "Zone/Output" for a model whose events
// name outputs too; of those that name nodes: "Node".
int Testo_Zona(const QString& modello);
int Testo_Nodo(const QString& modello);
// A printed heading: each text at its column, then an empty line.
void Intestazione(platform::printer::PrintDocument& doc, std::initializer_list<std::pair<int, QString>> voci);
// A text cut into the lines of its column (Righe_Testo), each at `colonna` and ended.
void Testo_Colonna(platform::printer::PrintDocument& doc, int colonna, const QString& testo, int larghezza, int pezzi);
// A number at `colonna`, nothing for none.
void Numero_Stampa(platform::printer::PrintDocument& doc, int colonna, const ::Numero& n);
// The date at column 10 and the time at `colonnaOra`, nothing for an event without a time.
void Data_Stampa(platform::printer::PrintDocument& doc, const EventoRec& ev, int colonnaOra);
// The start of a bus family's event line: the running number, date and time, then the device column.
void Inizio_Riga(platform::printer::PrintDocument& doc, int numero, const EventoRec& ev, int colonnaOra,
                 int colonnaDispositivo);

// The installation's events under the filter, in the family's order (Kest newest first by time, the
// others last stored first). Throws platform::PlatformError.
std::vector<EventoRec> Leggi_Eventi(const QString& codice, int famiglia, const FiltroEventi& filtro);

// The installation's events under the filter as the list reads them, a page at a time in the family's
// order; nothing for no family. `*colonne` takes the columns each row holds first. Throws.
std::optional<LettorePagine> Lettore_Eventi(const QString& codice, int famiglia, const FiltroEventi& filtro,
                                            QStringList* colonne);
// One grid row: the five texts of event `ev`, the `numero`-th of the list (0 the first).
QStringList Riga_Elenco(int famiglia, const DatiImpianto& dati, const EventoRec& ev, int numero);

// The grid rows: five texts each (date, time, number, device, event).
std::vector<QStringList> Righe_Elenco(int famiglia, const DatiImpianto& dati, const std::vector<EventoRec>& eventi);

// The lines of the export file (without their line ends): numbers plain, texts between double quotes with
// a quote inside a text doubled. The running number has no upper bound.
QStringList Righe_Esportazione(int famiglia, const DatiImpianto& dati, const std::vector<EventoRec>& eventi);
// A text field of the export.
QString Campo_Testo(const QString& testo);

// The printed list below the page header: the family's heading line and one or more lines per event.
// Whether the family prints at all (Pask and Pasq do not).
bool Stampa_Prevista(int famiglia);
// The heading of the device column, in the grid and the printout: "Node" for the bus and wireless panels,
// "Zone" for Kest and Lirnu, "Zone/Output" for a model whose events name outputs (`tipoCentrale`).
int Testo_Dispositivo(int famiglia, const QString& tipoCentrale);
// Throws on a failure; what was printed so far stays in `doc`.
void Stampa_Eventi(platform::printer::PrintDocument& doc, int famiglia, const DatiImpianto& dati,
                   const QString& tipoCentrale, const std::vector<EventoRec>& eventi);
// The name under which a family's printout logs its failures ("FrmEventi.StampaKest" ...).
QString Procedura_Stampa(int famiglia);
// Cuts an event text into the lines of its column: pieces of `larghezza` characters, at most three for the
// bus families (the third keeps the rest), at most two for Kest.
QStringList Righe_Testo(const QString& testo, int larghezza, int pezzi);

}  // namespace eventi
