#pragma once
// The coding of a Dorvo zone and output as the central-unit and serial-line windows edit them: the attribute
// bits, which attribute controls a type offers and what they show, the attribute and row texts of the grids,
// what an explicit type change does to the bits, and the load and save of one bus node (its `Nodo_IO` row,
// zones and outputs) and of one keypad. No widget: the editors, the grids, the saves and the tests all go
// through these, so a record reads the same wherever it appears.

#include "families/ZoneUscite.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// Zone `Stato_Compl`.
constexpr quint8 ZONA_ESCLUDIBILE = 0x01;
constexpr quint8 ZONA_BLOCCO = 0x02;       // never edited; keeps the maintained and PO attributes from showing
constexpr quint8 ZONA_DS = 0x04;
constexpr quint8 ZONA_MANTENUTA = 0x10;
constexpr quint8 ZONA_PO = 0x20;
// Zone `Stato_Aus`.
constexpr quint8 AUS_GOIN = 0x01;
constexpr quint8 AUS_LUIN = 0x02;
// Output `Prog`; bits 0x20 and 0x40 mean gong and test for type 19, delay and activation for type 20.
constexpr quint8 USC_NH = 0x01;
constexpr quint8 USC_TEMPORIZZATA = 0x02;
constexpr quint8 USC_OR = 0x04;
constexpr quint8 USC_IMPULSIVA = 0x08;
constexpr quint8 USC_MASKING = 0x10;
constexpr quint8 USC_GONG = 0x20;
constexpr quint8 USC_TEST = 0x40;
constexpr quint8 USC_SOTTOTIPO = 0x07;     // type 25: the sub-kind 0..6

// The window whose rules apply: the central unit's (the node 0 of line 0) or a serial line's concentrators.
enum class RegoleDorvo { Centrale, Seriale };

// The attribute controls of the zone panel and of the output panel, in the order of the bit tables.
enum ControlloZona { OptEsc, OptNoEsc, OptDS, OptSS, OptMant, OptImp, ChkGoIn, ChkLuIn, ChkPO, kControlliZona };
enum ControlloUscita {
    ChkNH, OptTemporizzata, OptNoTemp, OptOr, OptAnd, OptImpulsiva, OptMantenuta, ChkMasking, ChkGong, ChkRitardo,
    ChkTest, ChkAttivazione, kControlliUscita
};

// One control as a panel shows it: enabled, and selected (option) or checked (check box).
struct StatoControllo {
    bool abilitato = false;
    bool valore = false;
    bool operator==(const StatoControllo&) const = default;
};
using StatoZona = std::array<StatoControllo, kControlliZona>;
using StatoUscita = std::array<StatoControllo, kControlliUscita>;

// Which byte and bit a control edits, and whether selecting or checking it sets (true) or clears the bit.
struct BitControllo {
    bool ausiliario;   // zones: `Stato_Aus` instead of `Stato_Compl`
    quint8 maschera;
    bool imposta;
    bool casella;      // a check box: unchecking does the opposite
};
const BitControllo& Bit_ControlloZona(ControlloZona c);
const BitControllo& Bit_ControlloUscita(ControlloUscita c);

// What the zone panel shows for a zone: which controls its type enables and their state. `prima` is the
// panel as it was (a check box the type leaves alone keeps its mark). `dopoTipo`: the serial line's panel
// after a type picked from the list, which also enables the maintained and pulse pair for every type but 17.
StatoZona Controlli_Zona(const ZonaRec& z, RegoleDorvo r, const StatoZona& prima = {}, bool dopoTipo = false);
// The same for an output; `dorvo`: the installation is of the Dorvo family (the central unit's masking box
// is offered to the other families only).
StatoUscita Controlli_Uscita(const UscitaRec& u, RegoleDorvo r, const StatoUscita& prima = {}, bool dorvo = true);
// The check boxes a type clears before it shows its own (a checked one loses its bit on a type change).
std::array<bool, kControlliUscita> Caselle_Azzerate(const UscitaRec& u, RegoleDorvo r);
// The output number as a number (0 when it is not one).
int Numero_Uscita(const UscitaRec& u);

// A control operated on the record: an option selected, a check box checked or unchecked.
void Applica_ControlloZona(ZonaRec& z, ControlloZona c, bool valore);
void Applica_ControlloUscita(UscitaRec& u, ControlloUscita c, bool valore);

// An explicit type change (the only place a record is normalised; showing a record never changes it). The
// zone takes the type, then every option the panel selects for it and every check box whose mark changes
// acts as the operator's click would. Returns what the panel shows.
StatoZona Cambia_TipoZona(ZonaRec& z, qint16 tipo, RegoleDorvo r, const StatoZona& prima);
// Entry `voce` of the output type list (0..24 the types, 25..31 type 25 with sub-kind 0..6); entries 17 and
// 18 are refused (false, nothing changes). The checked boxes the new type clears lose their bits, a type
// without attributes gets 0, the central unit's timed-only types (13..16, 19, 23) get the timed bit, and type
// 25 holds exactly its sub-kind. `mostrato` becomes what the panel then shows.
bool Cambia_TipoUscita(UscitaRec& u, int voce, RegoleDorvo r, StatoUscita& mostrato, bool dorvo = true);
// The list entry of an output's type (-1 for none).
int Voce_TipoUscita(const UscitaRec& u);

// The attribute texts of the grids ("" for a type without attributes).
QString Testo_AttributiZona(const ZonaRec& z);
QString Testo_AttributiUscita(const UscitaRec& u);
// Grid rows: zone number, type, sectors, description, attributes (the central unit shows the description
// trimmed, a serial line all 16 characters); output number, type, sectors, attributes. The sectors are those
// among the installation's `settori`.
QStringList Riga_Zona(const ZonaRec& z, RegoleDorvo r, int settori);
QStringList Riga_Uscita(const UscitaRec& u, int settori);

// A text padded with blanks into the 16-character description (a longer text is cut).
QString Descrizione16(const QString& testo);

// One bus node of the installation database: its `Nodo_IO` row and its zones and outputs, in number order.
struct NodoDorvo {
    QString versione;
    qint16 intNumIngressi = 0;
    qint16 intNumUscite = 0;
    std::vector<ZonaRec> aZone;
    std::vector<UscitaRec> aUscite;
};
// Loads node `nodo` of line `linea`. Throws on a database error and when the node has no `Nodo_IO` row (the
// caller logs it under its own name).
NodoDorvo Carica_NodoDorvo(const QString& strCodiceImp, int linea, int nodo);

// One keypad (node 16..23 of a line): a Null `Buzzer` reads as 0, a Null `Settori` as 0.
struct TastieraDorvo {
    QString versione;
    int buzzer = 0;
    qint32 settori = 0;
};
[[nodiscard]] std::optional<TastieraDorvo> Carica_TastieraDorvo(const QString& strCodiceImp, int linea, int nodo);

// What a save writes: the zones and outputs of a node (when `nodo` is set) and the buzzer and sectors of a
// keypad (when `tastiera` is set), each row found by its key, all in one transaction: a missing row or a
// database error leaves the database as it was, returns false with the reason in *errore, and writes one
// error-log line under `procedura`.
struct SalvataggioDorvo {
    int linea = 0;
    std::optional<int> nodo;
    const std::vector<ZonaRec>* aZone = nullptr;
    const std::vector<UscitaRec>* aUscite = nullptr;
    std::optional<int> tastiera;
    int buzzer = 0;
    qint32 settoriTastiera = 0;
};
[[nodiscard]] bool Salva_Dorvo(const QString& strCodiceImp, const SalvataggioDorvo& s, const QString& procedura,
                 QString* errore = nullptr);
