#pragma once
// The programming store of the wireless family: every read and write of its tables in an installation database
// (`<code>.mdb`) and of its transfer stamps in the registry (`Anagraf.mdb`, table `Impianti`).
//
// Each operation is one self-contained call: it opens the database of the installation code given first,
// works, closes it and returns a flag, a count, a text or a record. A failure (no database, a missing table or
// column, a Null where a number is needed) writes one error-log line with the operation's bare name and gives
// the operation's failure value: False, 0, -1, the empty text, or nothing for a record or an image. A save that writes
// several rows runs in one transaction, so a failure leaves none of them written. A device's rows are walked in
// the order they were appended (the table's key), for loading and writing back alike.

#include "families/pask/stores/RecordPask.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// ---- nodes (`Nodo_IO`)
// The getters that read a record or an image give nothing after a failed read (logged): the default record
// stands only for a row that is not there.
[[nodiscard]] std::optional<PaskNodoRec> PaskDbNodoGet(const QString& codice, qint16 linea, qint16 nodo);
// Rows of the line, or of the one node when `nodo` is 0 or more.
qint16 PaskDbNodoIsAny(const QString& codice, qint16 linea, qint16 nodo);
[[nodiscard]] bool PaskDbNodoAdd(const QString& codice, const PaskNodoRec& nodo);
[[nodiscard]] bool PaskDbNodoEdit(const QString& codice, const PaskNodoRec& nodo);
// `tuttiDispositivi`: every row of a line above 0 (the central unit stays); else the first row of the node.
[[nodiscard]] bool PaskDbNodoDelete(const QString& codice, qint16 linea, qint16 nodo, bool tuttiDispositivi);
[[nodiscard]] bool PaskDbNodoSaveTail(const QString& codice, qint16 linea, qint16 nodo, const QString& testo);
QString PaskDbNodoGetDesc(const QString& codice, qint16 linea, qint16 nodo);
// Also names the keypad's or remote control's own row when `rigaDispositivo`.
[[nodiscard]] bool PaskDbNodoEditDesc(const QString& codice, qint16 linea, qint16 nodo, const QString& testo, bool rigaDispositivo);
QString PaskDbPlantGetRelease(const QString& codice);
// Node rows of the line, of the class when it is not 0 and then of the type when that is not 0; nothing after
// a failure, which is no count of 0.
[[nodiscard]] std::optional<qint16> PaskDbConfGetDeviceSize(const QString& codice, qint16 linea, qint16 classe, qint16 tipo);
// The nodes of the line (and of the class and type when not 0) in node order; nothing after a failure, which
// is no empty list: the devices are not known.
[[nodiscard]] std::optional<QList<qint16>> PaskDbConfGetDeviceList(const QString& codice, qint16 linea, qint16 classe, qint16 tipo);
// One entry per device of the class on the lines above 0, in line and node order: `Nodo` less `base` with two
// digits and, with `conTipo`, " - " and the type's text. `ok` false after a failure (entries so far kept).
struct ListaPask {
    bool ok = false;
    QStringList righe;
};
ListaPask PaskDbLoadListDeviceDesc(const QString& codice, qint16 classe, qint16 base, bool conTipo);

// ---- inputs (`Zone`) and the input image
[[nodiscard]] std::optional<qint16> PaskDbInputGetImage(const QString& codice, PaskImmagini& img, qint16 linea, qint16 nodo);
[[nodiscard]] bool PaskDbInputEditImage(const QString& codice, const PaskImmagini& img, qint16 linea, qint16 nodo, bool descrizioni);
[[nodiscard]] bool PaskDbInputAddImage(const QString& codice, const PaskImmagini& img, qint16 linea, qint16 nodo);
[[nodiscard]] bool PaskDbInputDelete(const QString& codice, qint16 linea, qint16 nodo, bool tuttiDispositivi);
[[nodiscard]] bool PaskDbInputReset(const QString& codice);
QString PaskDbInputGetDesc(const QString& codice, qint16 linea, qint16 nodo, qint16 indice);
[[nodiscard]] bool PaskDbInputEditDesc(const QString& codice, qint16 linea, qint16 nodo, qint16 indice, const QString& nome);

// ---- outputs (`Uscite`) and the output image
[[nodiscard]] std::optional<qint16> PaskDbOutputGetImage(const QString& codice, PaskImmagini& img, qint16 linea, qint16 nodo);
[[nodiscard]] bool PaskDbOutputEditImage(const QString& codice, const PaskImmagini& img, qint16 linea, qint16 nodo, bool descrizioni);
[[nodiscard]] bool PaskDbOutputAddImage(const QString& codice, const PaskImmagini& img, qint16 linea, qint16 nodo);
[[nodiscard]] bool PaskDbOutputDelete(const QString& codice, qint16 linea, qint16 nodo, bool tuttiDispositivi);
[[nodiscard]] bool PaskDbOutputReset(const QString& codice);
QString PaskDbOutputGetDesc(const QString& codice, qint16 linea, qint16 nodo, qint16 indice);
[[nodiscard]] bool PaskDbOutputEditDesc(const QString& codice, qint16 linea, qint16 nodo, qint16 indice, const QString& nome);

// ---- areas (`Settori`, `Centrale`.`Max_Settori`) and the area image
// The areas the image now holds: the rows of `Settori` read, up to the stored count and 8 (0 for no count);
// nothing after a failure (logged), the rows before it kept in the image.
[[nodiscard]] std::optional<qint16> PaskDbAreaGetImage(const QString& codice, PaskImmagini& img);
[[nodiscard]] std::optional<qint16> PaskDbAreaGetSize(const QString& codice);
[[nodiscard]] bool PaskDbAreaSaveSize(const QString& codice, qint16 conteggio);
[[nodiscard]] bool PaskDbAreaSaveImage(const QString& codice, const PaskImmagini& img);
// The armed states (`Stato`) of the first `Max_Settori` areas: from `stati` ("0"/"1" per area), or, when it is
// empty, from the bits of `maschera`, which carries areas 1 to 4 only: areas 5 to 8 are then stored unknown.
inline constexpr qint16 kStatoAreaIgnoto = -1;
[[nodiscard]] bool PaskDbAreaSaveStato(const QString& codice, const QString& stati, qint16 maschera);
// The first device of any line that chooses an area above `area` (any of its areas, not only the lowest), in
// the order inputs, outputs, keypads, remote controls: `tipo` 0 to 3 and its `Nodo`; `tipo` -1 when none
// does, -2 after a failure.
struct AreaInUsoPask {
    qint16 tipo = -1;
    qint16 nodo = -1;
};
AreaInUsoPask PaskDbDeviceUsaAreaOltre(const QString& codice, qint16 area);

// ---- transfer stamps and address (registry)
// Sections of the writer: "Settori", "Zone", "Uscite", "Conc1", "Conc2", "Conc3", "Tastiere", "Telecomandi",
// "StatoImp", "Modem" (the communicator block); the reader takes "Device" with a class in place of the device sections.
PaskDateRec PaskDbPlantGetDate(const QString& codice, const QString& sezione, qint16 classe);
[[nodiscard]] bool PaskDbPlantSaveDate(const QString& codice, const QString& sezione, const PaskDateRec& date);
// The two date labels of a page: "dd/mm/yyyy     hh:mm" or "".
struct EtichetteDatePask {
    QString LblUCD, LblUSD;
};
EtichetteDatePask PaskPlantShowDate(const QString& codice, const QString& sezione, qint16 classe);
QString PaskDbPlantGetAddress(const QString& codice);
// The stamp text of now, as the stamp columns hold it.
QString Adesso_Pask();

// ---- configuration counters, check and device reset (`Configurazione`)
// The row of the line; nothing without it.
[[nodiscard]] std::optional<PaskConfRec> PaskDbConfGet(const QString& codice, qint16 linea);
[[nodiscard]] bool PaskDbConfSetUp(const QString& codice, qint16 classe, qint16 linea);
[[nodiscard]] bool PaskDbConfSetDown(const QString& codice, qint16 classe, qint16 linea);
[[nodiscard]] bool PaskDbConfReset(const QString& codice, qint16 linea);
[[nodiscard]] bool PaskDbConfEdit(const QString& codice, qint16 linea, const PaskConfRec& conf);
// The check word of the first row against `crc` (with `memorizza`, `crc` is stored first). A database, row or
// column that cannot be read is neither equal nor different (logged).
enum class ConfrontoConfPask { Uguale, Diverso, Illeggibile };
[[nodiscard]] ConfrontoConfPask PaskDbConfCheck(const QString& codice, qint32 crc, bool memorizza);
// In one transaction: the devices of the lines above 0 are removed, but for the nodes `tenuti`, and the
// counters of each such line's row (found by its key) count the devices kept. The central unit and the areas
// are not touched. False, with nothing changed, on a failure.
[[nodiscard]] bool PaskDbDeviceReset(const QString& codice, const QList<qint16>& tenuti = {});

// ---- central-unit settings (`TabSafe`, `Centrale`, `Settori`)
// Nothing after a failure or without its row (logged): a default record never stands for a failed read.
std::optional<PaskSafeRec> PaskDbSafeGet(const QString& codice);
[[nodiscard]] bool PaskDbSafeSave(const QString& codice, const PaskSafeRec& sicurezza);
[[nodiscard]] std::optional<PaskAlrTimeRec> PaskDbAlrTimeGet(const QString& codice);
void PaskDbAlrTimeSave(const QString& codice, const PaskAlrTimeRec& tempi);
// False when it was not stored (no `Centrale` row, or a failure, logged).
[[nodiscard]] bool PaskDbTimeOutSave(const QString& codice, qint16 timeOut);
quint8 PaskDbPlantGetIdiom(const QString& codice);
[[nodiscard]] bool PaskDbPlantSetIdiom(const QString& codice, quint8 lingua);

// ---- keypads (`Tastiere`) and remote controls (`Telecomandi`)
// The row of the device; the default record (`Seriale` -1) when there is none.
[[nodiscard]] std::optional<PaskTastieraRec> PaskDbTastieraGet(const QString& codice, qint16 linea, qint16 nodo);
[[nodiscard]] std::optional<PaskTelecomandoRec> PaskDbTelecomandoGet(const QString& codice, qint16 linea, qint16 nodo);
[[nodiscard]] bool PaskDbTastieraAdd(const QString& codice, const PaskTastieraRec& tastiera);
[[nodiscard]] bool PaskDbTelecomandoAdd(const QString& codice, const PaskTelecomandoRec& telecomando);
// `tutti`: every row of the table; else the first row of the line and node.
[[nodiscard]] bool PaskDbTastieraDelete(const QString& codice, qint16 linea, qint16 nodo, bool tutti);
[[nodiscard]] bool PaskDbTelecomandoDelete(const QString& codice, qint16 linea, qint16 nodo, bool tutti);

// ---- communicator settings read at connection (`Modem`)
// `CallBack` of the first row: 0 off, 1 type A, 2 type B; 0 without a row or after a failure.
qint16 PaskDbModemGetCallback(const QString& codice);

// ---- device objects added to or removed from a line whole (the configuration's New and Delete)
// In one transaction: the node row; for an input or output device as many `Zone` or `Uscite` rows from the
// input or output image as the node row counts (at most 4); for a keypad or remote control its row from the
// record of its class; then the class counter of `Configurazione` up by one. False, with nothing written, when
// any of these fails.
[[nodiscard]] bool PaskDbObjectAdd(const QString& codice, const PaskImmagini& img, const PaskNodoRec& nodo,
                                   const PaskTastieraRec& tastiera, const PaskTelecomandoRec& telecomando);
// In one transaction: the rows of the device in the table of its class, its node row and the counter down by
// one. False, with nothing removed, on a failure.
[[nodiscard]] bool PaskDbObjectDelete(const QString& codice, qint16 linea, qint16 nodo, qint16 classe);
