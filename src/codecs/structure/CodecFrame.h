#pragma once
// The frame of the structure codecs, for their own sources: running a builder or a parser with its database,
// transaction, error-log line and stamp, and the encodings the families share (bytes, three-byte sector masks,
// names of fixed width, version bytes). Positions in replies are 1-based, as the layouts count them.

#include "codecs/structure/Codec.h"

#include "platform/db/Database.h"

#include <functional>

// Packed BCD of 0..99 (255 from 100 on) and back (255 above 153; the nibbles are not checked).
int DecToBcd(int n);
int BcdToDec(int n);
// A report code as one packed-BCD byte: 0..99 as tens and units nibbles, 100 and more 255 (no code).
// A negative code fails.
int Bcd_Codice(qint64 codice, const char* cosa);

namespace codec::frame {

using platform::db::Database;
using platform::db::Recordset;

// Error numbers of the codecs' own failures (the database layer brings its own).
namespace errori {
constexpr int kValore = 5;          // a value that does not fit its place in the block
constexpr int kTipo = 13;           // a column that does not hold a number
constexpr int kRisposta = 9;        // a reply too short, too long or out of range
constexpr int kRifiutata = 3;       // a reply for another line, node or installation
constexpr int kNullo = 94;          // an empty column where a value is needed
constexpr int kRiga = platform::db::errors::kNoCurrentRecord;  // a row the block needs is missing
}  // namespace errori

// Throws the failure that the codec's boundary traps.
[[noreturn]] void Fallisci(int numero, const QString& descrizione);
// The same with what the operator can do about it, in the dictionary's language (`RisultatoScarico::motivo`).
[[noreturn]] void Fallisci_ConMotivo(int numero, const QString& descrizione, const QString& motivo);
// A block the panel has not sent yet, kept to send back: an upload comes first.
[[noreturn]] void Fallisci_DaCaricare(const QString& descrizione);
// Nothing of the panel is kept to send: upload it first.
QString Motivo_DaCaricare();
// A slot whose value, kept as the panel sent it, the panel does not take back.
QString Motivo_ValoreRifiutato(int slot);

// Runs a builder: opens the installation database read-only, lets `costruisci` append the payload, and
// returns it; any failure is logged under `nomeLog` and gives an empty, failed result.
RisultatoScarico Esegui_Scarico(const char* nomeLog, const QString& strCodiceImp,
                                const std::function<void(Database&, QByteArray&)>& costruisci);
// Runs a parser: `scrivi` writes the installation database inside one transaction and returns the stamp
// column of `Impianti` (empty: the block has none). Only after the commit is the stamp written. Any failure
// rolls the transaction back, is logged under `nomeLog` and gives a failed result.
RisultatoCarico Esegui_Carico(const char* nomeLog, const QString& strCodiceImp,
                              const std::function<QString(Database&)>& scrivi);
// Sets `colonna` of the installation's `Impianti` row to now and returns it as stored; empty when the
// registry has no row for the code. Throws on failure.
QString Timbra_Carico(const QString& strCodiceImp, const QString& colonna);

// Rows of a table with `?` parameters in `where`, in the order `ordine` names (the key breaks ties).
Recordset Righe(Database& db, const char* tabella, const QString& where = {}, const QVariantList& parametri = {},
                const QString& ordine = {});
// The first row of a one-row table (`Centrale`), positioned; a table without rows fails.
Recordset Prima_Riga(Database& db, const char* tabella);
// Fails unless the recordset holds at least `n` rows.
void Richiedi_Righe(const Recordset& rs, int n, const char* tabella);

// A column as a whole number: an empty column, or one that does not hold a whole number, fails.
qint64 Intero(const Recordset& rs, const char* colonna);
qint64 Intero(const QVariant& v, const char* colonna);
// A column that travels as one byte: it must hold 0..255.
int Byte(const Recordset& rs, const char* colonna);
// A value that travels in `bit` bits: it must hold 0..2^bit-1.
int Campo(qint64 valore, int bit, const char* cosa);
int Campo(const Recordset& rs, const char* colonna, int bit);
// A yes/no column as 0 or 1 (a stored -1 counts as yes); anything but 0, 1 and -1 fails.
int SiNo(const Recordset& rs, const char* colonna);
int SiNo(qint64 valore, const char* colonna);

// The character of a byte 0..255.
inline char Car(int valore) { return static_cast<char>(static_cast<unsigned char>(valore)); }
// A value as a decimal pair ("07", 0..99) and as a nibble pair (48 + high nibble, 48 + low nibble; 0..255), as
// ASCII-coded blocks carry them; out of range values give the empty text.
QByteArray Coppia_Decimale(int valore);
QByteArray Coppia_Nibble(int valore);
// The byte at 1-based position `pos`; the reply must be long enough (checked by the callers beforehand).
inline int At(const QByteArray& r, int pos) { return static_cast<unsigned char>(r.at(pos - 1)); }
// Fails unless the reply has at least `minimo` bytes.
void Richiedi_Lunghezza(const QByteArray& r, qint64 minimo);

// A 24-sector mask as three bytes, bits 23-16 first; bits above 23 are not sent. A negative mask fails.
void Aggiungi_Maschera(QByteArray& out, const Recordset& rs, const char* colonna);
void Aggiungi_Maschera(QByteArray& out, qint64 maschera, const char* colonna);
// The mask of the three bytes from `pos`.
qint64 Maschera(const QByteArray& r, int pos);

// A name of fixed width: the stored text (Latin-1), cut to `larghezza` and filled with blanks.
QByteArray Nome_Fisso(const QString& testo, int larghezza);
// A name read back: the bytes coded 32 to 127 of the field, in order; the others are dropped.
QString Nome_Letto(const QByteArray& r, int pos, int larghezza);
// A name of fixed width in Windows-1252, blank-filled; a character the code page lacks fails.
QByteArray Testo_Fisso(const QString& testo, int larghezza);
// Such a name read back: the bytes coded 32 to 255 of the field, in order; the others are dropped.
QString Testo_Letto(const QByteArray& r, int pos, int larghezza);
// A device version byte: the decimal major (high nibble), ".", the decimal minor (low nibble).
QString Testo_Versione(int v);

// The bus line of the text `strSeriale`; a text that is not a whole number fails.
int Linea(const QString& strSeriale);
// Refuses a Dorvo node reply whose first byte (bits 5-4 the line, bits 3-0 the node; bits 7-6 are not
// examined) does not name `linea` and `nodo`, or that is empty.
void Verifica_Nodo(const QByteArray& r, int linea, int nodo);
// The upload stamp column of a bus line 1..3: `radice` followed by the line; empty for any other line.
QString Colonna_Linea(const char* radice, int linea);

}  // namespace codec::frame
