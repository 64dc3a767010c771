#pragma once
// The time programmer of a Dorvo installation as the window `FrmProgOr` holds it while the operator edits it:
// entities and guard rounds (named sector masks), technological groups (ten bus outputs each), access-control
// groups (ten readers each), the five day types, the week type and the 25 exception days of every entity,
// the command schedule of every entity and day type, the current day of one entity and the temporary days.
//
// The model is a plain value. It is loaded from the installation database whole or not at all, saved in one
// transaction, and sized by the panel-memory budget, which fixes from the entity count how many commands a
// schedule holds and how many temporary days the panel keeps. The packed layouts of the `Dati` columns are
// decoded and encoded here, once, for the load, the save and the window.

#include "common/ImpiantoScelto.h"
#include "common/StatoImpianto.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

inline constexpr qint16 kComandoVuoto = 255;   // Tipo of an empty command slot
inline constexpr qint16 kGiornoLibero = 255;   // IndiceEnte of a temporary day not in use
inline constexpr int kMaxComandi = 68;         // command slots of a schedule, at most
inline constexpr int kNumTipologie = 5;        // day types 0..4
inline constexpr int kSlotEccezioni = 25;
inline constexpr int kSlotGruppo = 10;         // outputs of a technological group, readers of an access group
inline constexpr int kLungNome = 16;           // names of groups and day types
inline constexpr int kLungMese = 12;           // month texts of the clock changes
inline constexpr int kLungTecno = 40, kLungCoAccessi = 20, kLungSettimana = 8, kLungEccezioni = 50;
inline constexpr int kOggettoProgOr = 629;     // the time programmer in the operations log

// Entity or guard round.
struct EnteRec {
    qint16 Numero = 0;
    QString Nomina;          // 16 characters
    qint32 Settori = 0;      // bit i: sector i + 1; 24 sectors
    bool Presenza = false;
    bool operator==(const EnteRec&) const = default;
};
// Technological group: `Dati` 40 bytes, slot k (0..9) in bytes 2k, 2k + 1: bit 7 of the first set = free,
// else bits 1-0 the bus line; the second byte node (bits 7-4) and output (bits 3-0). The rest blank.
struct TecnoRec {
    qint16 Numero = 0;
    QString Nomina;
    QByteArray Dati;
    bool Presenza = false;
    bool operator==(const TecnoRec&) const = default;
};
// Access-control group: `Dati` 20 bytes, slot k (0..9) in byte k: bit 7 set = free, else line in bits 5-4,
// node in bits 3-0. The rest blank.
struct CoAccessiRec {
    qint16 Numero = 0;
    QString Nomina;
    QByteArray Dati;
    bool Presenza = false;
    bool operator==(const CoAccessiRec&) const = default;
};
// Week type of an entity: `Dati` 8 bytes, byte k (0..3) day type of weekday 2k in bits 6-4 and of weekday
// 2k + 1 in bits 2-0 (weekday 7 does not exist: 0); the rest blank.
struct SettimanaTipoRec {
    qint16 NumeroEnte = 0;
    QString Nomina;          // the entity's name
    QByteArray Dati;
    bool Presenza = false;
    bool operator==(const SettimanaTipoRec&) const = default;
};
// Exception days of an entity: `Dati` 50 bytes, slot j in bytes 2j, 2j + 1: kind (bits 6-5) and day (4-0),
// then month (7-4) and day type (3-0); a first byte of 64 is a free slot.
struct EccezioniRec {
    qint16 NumeroEnte = 0;
    QString Nomina;
    QByteArray Dati;
    bool Presenza = false;
    bool operator==(const EccezioniRec&) const = default;
};
struct TipologiaRec {
    QString Tipologia;       // 16 characters
    qint16 NumTipologia = 0;
    bool operator==(const TipologiaRec&) const = default;
};
// One command slot. Tipo 1..8 the command kinds (255 empty), Param the target byte, Attributo 0..3, Ora the
// time "hh.mm".
struct ComandoRec {
    qint16 Tipo = 0;
    qint16 Param = 0;
    qint16 Attributo = 0;
    QString Ora;
    bool operator==(const ComandoRec&) const = default;
};
// Date and entity of a temporary day; IndiceEnte 255 = not in use.
struct DataTempRec {
    qint16 Giorno = 0;       // 1..31
    qint16 Mese = 0;         // 1..12
    qint16 IndiceEnte = 0;   // entity number - 1
    bool operator==(const DataTempRec&) const = default;
};

using ComandiGiorno = std::vector<ComandoRec>;  // slots 0..intNumMaxComando - 1

struct ProgrammaOrario {
    QString strTipoCentrale;
    qint16 intMaxEnti = 0;   // entities, rounds, technological groups of the model: 12 or 24
    qint16 intMaxCA = 0;     // access-control groups: 8 or 32

    // The counts kept in GenPO, and the window's working copies (equal after a load).
    qint16 intNumTotEnti = 0, intNumTotTecno = 0, intNumTotRonde = 0, intNumCA = 0;
    qint16 intNumEnti = 0, intNumTecno = 0, intNumRonde = 0, intNumCoAccessi = 0;
    qint16 intNumMaxComando = 0;  // command slots of one schedule
    qint16 intNumMaxGiorni = 0;   // temporary days
    qint16 intExpCom = 0;         // attribute bytes at the head of a packed schedule

    // General values: element 0 the change to standard time, 1 the change to summer time.
    std::array<qint16, 3> aNumMeseOra{};   // months 1..12, 0 none; element 2 unused
    std::array<QString, 2> aMesiOra;       // month texts, 12 characters
    qint16 intSettimanaS = 0, intSettimanaL = 0;  // 0 first, 1 last week of the month
    qint16 intAbilOraL = 0;                // the daylight-saving change is on
    qint16 intAbilPasqua = 0;              // Easter option

    std::array<TipologiaRec, kNumTipologie> aTipologie;
    std::array<EnteRec, 25> aEnti, aRonde;           // group n at index n - 1
    std::array<TecnoRec, 25> aTecno;
    std::array<CoAccessiRec, 33> aCoAccessi;
    std::array<SettimanaTipoRec, 25> aSettimanaTipo;
    std::array<EccezioniRec, 25> aEccezioni;

    // aComandi[e][t]: the schedule of entity e (1..intNumEnti; 0 unused) and day type t.
    std::vector<std::array<ComandiGiorno, kNumTipologie>> aComandi;
    ComandiGiorno aGiornoCorrente;                 // the current day of the entity shown
    std::vector<ComandiGiorno> aTemporanei;        // temporary day d (1..intNumMaxGiorni; 0 unused)
    std::vector<DataTempRec> aDateTemporanei;

    // Command slot i of entity e and day type t (no bounds forgiven: the caller keeps to the counts).
    ComandoRec& Comando(int e, int t, int i) { return aComandi.at(e).at(t).at(i); }
    const ComandoRec& Comando(int e, int t, int i) const { return aComandi.at(e).at(t).at(i); }
    // Bytes of a packed schedule, and of a packed temporary day.
    int Lunghezza_Schedule() const { return intExpCom + 3 * intNumMaxComando; }
    bool operator==(const ProgrammaOrario&) const = default;
};

// The model the window of an installation edits: a part of the installation's own object, so that a window
// of another installation, or a pick while this one waits, never touches it.
inline ProgrammaOrario& ProgOr(StatoImpianto& stato) { return stato.Parte<ProgrammaOrario>(); }

// The model limits of a model text: 12 and 8 on "Dorvmini", 24 and 32 on "Dorvmaxim", 0 otherwise.
int Max_Gruppi(const QString& strTipoCentrale);
int Max_CoAccessi(const QString& strTipoCentrale);

// The panel-memory budget for `n` entities on a model: the commands of a schedule and the temporary days.
// Nothing for a count of 0 or less (there is no budget for it). On a model other than Dorvmini and
// Dorvmaxim only the cap of 68 commands is applied to the limits `attuali`.
struct LimitiProgOr {
    int intNumMaxComando = 0;
    int intNumMaxGiorni = 0;
    bool operator==(const LimitiProgOr&) const = default;
};
std::optional<LimitiProgOr> Calcola_Limiti(const QString& strTipoCentrale, int n, LimitiProgOr attuali = {});
// The budget applied to a model; false, and nothing changed, when there is none.
bool Calcola_Limiti(ProgrammaOrario& m, int n);
// intExpCom from intNumMaxComando: the commands divided by 4, rounded up.
void Calcola_ExpCom(ProgrammaOrario& m);
// The empty markers: every group up to the model limits blank, free output, reader and exception slots,
// the initial week, every schedule slot empty, every temporary day not in use.
void Inizializza_Gruppi(ProgrammaOrario& m);
// A new entity count from intNumEnti: the budget, the schedule arrays made anew, the reset. False, and
// nothing changed, for a count outside 1..intMaxEnti.
bool Imposta_NumEnti(ProgrammaOrario& m);
// Empty schedule arrays for the counts of `m` (every slot Tipo 0, every text empty).
void Dimensiona_Comandi(ProgrammaOrario& m);

// A fixed-length field: cut to `n` or filled with blanks.
QByteArray Campo_Fisso(const QByteArray& b, int n);
QString Nome_Fisso16(const QString& s, int n = kLungNome);

// The hours and minutes of a command time: one or two digits, a point, one or two digits, 0..23 and
// 0..59. Nothing for any other text.
std::optional<std::pair<int, int>> Ora_Comando(const QString& ora);
// A command time as the load writes it: "07.05".
QString Testo_Ora(int ore, int minuti);

// A packed command list (attribute bytes, then three bytes a command) from byte `inizio` (0-based) of
// `dati`, `n` slots with `e` attribute bytes. A text shorter than e + 3n makes every slot empty. A time reads
// as the panel sent it (hours up to 31, minutes up to 63).
ComandiGiorno Decodifica_Comandi(const QByteArray& dati, int inizio, int n, int e);
// The first used slot of a packed command list whose time is no time of day (Ora_Comando refuses it), as a
// text naming the slot (its number, from 1, in `slot`); "" when every time is one. The downloads refuse such a list.
QString Errore_Comandi(const QByteArray& dati, int inizio, int n, int e, int* slot = nullptr);
// Encodes `comandi` into the packed text `dati` from byte `inizio`, which must hold e + 3n bytes there:
// an empty slot only sets its first byte to 255, a used one its three bytes and its two attribute bits.
// False (dati unchanged) when a used slot has a kind above 31, a target above 255, an attribute above 3 or
// a time beyond what the bytes hold (hours above 31, minutes above 63): a time as the panel sent it is kept.
bool Codifica_Comandi(QByteArray& dati, int inizio, const ComandiGiorno& comandi, int n, int e);

// The day bytes of a temporary day and back (255, 255 for a day not in use).
std::pair<int, int> Byte_GiornoTemp(const DataTempRec& d);
DataTempRec Data_GiornoTemp(int b1, int b2);

// Field decoders the window and the printouts share.
int Tipologia_Settimana(const QByteArray& dati, int giorno);   // weekday 0..6: its day type (0..7)
void Imposta_TipologiaSettimana(QByteArray& dati, int giorno, int tipologia);
struct Eccezione {
    bool libera = true;
    int tipo = 0, giorno = 0, mese = 0, tipologia = 0;  // kind 0 single, 1 first, 2 last day of a period
};
// Slot `slot` of an exceptions field as the panel sent it (a slot beyond the field reads as free); kind 3 is
// none of the three, kept and shown as it came.
Eccezione Leggi_Eccezione(const QByteArray& dati, int slot);
// The first slot of an exceptions field of kind 3, as a text naming it ("" when there is none): the download
// refuses it. `slot` takes its number, from 1.
QString Errore_Eccezioni(const QByteArray& dati, int* slot = nullptr);
void Scrivi_Eccezione(QByteArray& dati, int slot, const Eccezione& e);  // a free one writes 64, 0
struct UscitaTecno {
    bool libera = true;
    int linea = 0, nodo = 0, uscita = 0;
};
UscitaTecno Leggi_UscitaTecno(const QByteArray& dati, int slot);
void Scrivi_UscitaTecno(QByteArray& dati, int slot, const UscitaTecno& u);  // a free one writes 128, 0
struct LettoreAccesso {
    bool libero = true;
    int linea = 0, nodo = 0;
};
LettoreAccesso Leggi_LettoreAccesso(const QByteArray& dati, int slot);
void Scrivi_LettoreAccesso(QByteArray& dati, int slot, const LettoreAccesso& l);  // a free one writes 128

// Loads the whole time programmer of installation `codice` (model `modello`) into `m`. On failure (logged
// "FrmProgOr.Db_Generale") `m` is an empty model of that installation's limits, so nothing of an earlier load
// is left in it, and false comes back.
bool Db_Generale(ProgrammaOrario& m, const QString& codice, const QString& modello);
// The same load into a value, for callers that keep their own copy.
std::optional<ProgrammaOrario> Leggi_ProgOr(const QString& codice, const QString& modello);

// Decodes the current day of entity `ente` from the database into m.aGiornoCorrente (made anew with
// intNumMaxComando empty slots first). False (logged "FrmProgOr.DB_GiornoCorrente") when it cannot be read.
bool DB_GiornoCorrente(ProgrammaOrario& m, const QString& codice, int ente);

// The save of the Save button into the database of `impianto`. `tab` 0..5 writes the whole plan, 6 only the
// current day of `enteSel`. One transaction: it lands whole or not at all. On success the operations-log
// entry (74, 629, with the installation's customer) is written. False (logged "FrmProgOr.CmdSalva_Click";
// nothing written) on any failure: a row the template should hold missing, a command that cannot be packed,
// an entity 0 on tab 6.
[[nodiscard]] bool Salva_ProgOr(const ProgrammaOrario& m, const ImpiantoScelto& impianto, int tab, int enteSel);
