#pragma once
// The line helpers the report sections share (not for the windows).

#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "reports/Stampe.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <utility>

namespace stampe::righe {

// A dictionary text as stored, and without its blanks.
QString D(int id);
QString T(int id);

// The item at column `colonna`.
void Al(Documento& doc, int colonna, const QString& testo);
// A value as stored: nothing for an empty (Null) one, a number with its sign blank and trailing blank, a
// text as it stands.
void Valore(Documento& doc, const QVariant& v);
// The value as a text without blanks ("" for Null).
QString Testo(const QVariant& v);
// The whole number a value holds; nothing when it is Null or no number.
std::optional<qint64> Intero(const QVariant& v);
// The number a value must hold: a Null or a text that is no number is an error of the section.
qint64 Numero(const QVariant& v, const char* campo);
// Tests as the layouts take them: an empty value equals no number and is neither true nor false.
bool Zero(const QVariant& v);         // holds 0
bool NonZero(const QVariant& v);      // holds a number other than 0 ("true")
bool Falso(const QVariant& v);        // holds 0 ("false")
// The sector numbers of a mask joined by "-" (only between numbers), for the installation's sector count.
QString Settori(const QVariant& maschera, int settori);
// The field of the current row; a missing field or no current row is an error of the section.
QVariant Campo(const Recordset& rs, const QString& nome);
// The bus line of the selection as a number; a text that is no number is an error of the section.
int Linea_Corrente();

// The rows of a table in stored order; the first row, where a table without rows is an error of the section.
Recordset Tabella(Database& db, const QString& tabella);
Recordset Prima_Riga(Database& db, const QString& tabella);
// Label at the print position and ":" at `colonna`.
void Etichetta(Documento& doc, const QString& etichetta, int colonna);
// The value at `colonna` and the end of the line. A value without a text ends the line all the same: the
// next label never runs on after a bare colon.
void Fine(Documento& doc, int colonna, const std::optional<QString>& valore);
// The text listed for a value; nothing for an empty value or one not listed.
std::optional<QString> Scelta(const std::optional<qint64>& v, std::initializer_list<std::pair<qint64, QString>> voci);
// The bits of `maschera` in a value; nothing for an empty value.
std::optional<qint64> Bits(const QVariant& v, qint64 maschera);

// A value as Valore prints it, as a text.
QString Testo_Valore(const QVariant& v);
// The answering option of a dialler row: text 317, three blanks and the ring count when on, else text 318.
QString Testo_Risposta(const Recordset& modem);
// The heading of a channel or priority list (texts 379 and 117), and one of its lines: the slot number,
// " -" and the class text at column 6.
void Intestazione_Canali(Documento& doc);
void Riga_Canale(Documento& doc, int numero, const QString& classe);

// The lines printed in its lifetime are one record (a zone, an output, a key...), kept on one page.
class Record {
public:
    explicit Record(Documento& doc) : doc_(doc) { doc_.beginRecord(); }
    ~Record() { doc_.endRecord(); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

private:
    Documento& doc_;
};

// Runs the body of section `nome`: on a failure the error-log line "Stampe.<nome>", the open line ended and
// the incomplete-section line.
void Sezione(Documento& doc, const char* nome, const std::function<void()>& corpo);

}  // namespace stampe::righe
