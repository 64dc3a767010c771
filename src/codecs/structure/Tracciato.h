#pragma once
// A payload record declared once, as the table of its fields in block order: the builder, the parser and the
// record's size all come from that table, so a field's place is written nowhere else. A record whose upload
// layout differs from its download layout (the panel adds a version byte) is declared twice.
//
//     const Campo kCampiUscita[] = {Byte("Num_Uscita"), Byte("Tipo"), Byte("Prog"), Costante(0), Maschera("Settori")};
//     const Tracciato kUscita{"Uscite", kCampiUscita};
//     ...
//     Scrivi_Record(kUscita, rs, out);          // builder: one record from the current row
//     Leggi_Record(kUscita, risposta, p, rs);   // parser: the record at p into the row being edited
//
// Every layout registers itself, so a test can hold each column it names against the installation schema
// and, for a model whose store reads every column back, against the rows the model's template presets.
// A record a store keeps in a struct travels the same way, through the struct's members named as the columns
// they mirror (`Membri`).

#include "codecs/structure/CodecFrame.h"

#include <span>
#include <vector>

namespace codec::tracciato {

using frame::Recordset;

enum class Tipo : quint8 {
    Byte,      // a column of 0..255
    Costante,  // a fixed byte, sent as declared and not read back
    Maschera,  // a 24-sector mask in three bytes, bits 23-16 first
    Bcd,       // a column of 0..99 in one byte of two decimal digits
    Bit,       // several columns packed into one byte (the `bit` table)
    Nome,      // a text of `n` bytes, blank-filled; read back as its characters 32..127
    Versione,  // a device version byte, read only: stored as "major.minor"
    Decine,    // seconds, sent in tens (halves to the even neighbour) and read back times ten
    Testo,     // a text of `n` bytes in Windows-1252, blank-filled; read back as its bytes 32..255
    Grezzo,    // the first `n` bytes of a byte column, as they are both ways
    Latino,    // a text of `n` bytes in Latin-1, blank-filled; read back byte for byte
    Decimale,  // a column of 0..99 as two ASCII digits ("07"); read back as its units digit, masked with `n`
    Nibble,    // a column of 0..255 as two characters 48 + high nibble, 48 + low nibble
    Codice,    // a report code of 0..255 in one byte; read back, a value above 99 is no code (255)
    VersioneDoppia,  // a device version in two bytes, major then minor, read only: stored as "major.minor"
    Ottetto,   // a number in one byte, 0 when it does not fit (no control offers such a value); read back as it is
    LatinoZeri,  // a text of `n` bytes in Latin-1, filled with zero bytes; read back up to its first zero byte
    CodiceBcd,   // a report code in packed BCD: 0..99, 100 and more as 255 (no code); read back 255 above 153
};

// One column in bits of a byte: `larghezza` bits from bit `primo` (0 the lowest). A yes/no bit (`siNo`) also
// takes a stored -1 as yes.
struct Bit {
    const char* colonna;
    int primo;
    int larghezza = 1;
    bool siNo = false;
};
constexpr Bit SiNo(const char* colonna, int primo) { return {colonna, primo, 1, true}; }

struct Campo {
    Tipo tipo;
    const char* colonna = nullptr;  // none for Costante and Bit
    int n = 0;                      // Costante: the byte; Nome, Testo, Latino, Grezzo: the width; Decimale: the mask
    bool letto = true;              // the parser stores it (a download-only field when false)
    std::span<const Bit> bit = {};  // Bit: the columns of the byte
};

constexpr Campo Byte(const char* colonna) { return {Tipo::Byte, colonna}; }
constexpr Campo Costante(int valore) { return {Tipo::Costante, nullptr, valore, false}; }
// A byte the panel reserves: 0 in a download, skipped in an upload.
constexpr Campo Riservato() { return Costante(0); }
constexpr Campo Maschera(const char* colonna) { return {Tipo::Maschera, colonna}; }
constexpr Campo Bcd(const char* colonna) { return {Tipo::Bcd, colonna}; }
constexpr Campo Bits(std::span<const Bit> bit) { return {Tipo::Bit, nullptr, 0, true, bit}; }
constexpr Campo Nome(const char* colonna, int larghezza) { return {Tipo::Nome, colonna, larghezza}; }
constexpr Campo Versione(const char* colonna) { return {Tipo::Versione, colonna}; }
constexpr Campo Decine(const char* colonna) { return {Tipo::Decine, colonna}; }
constexpr Campo Testo(const char* colonna, int larghezza) { return {Tipo::Testo, colonna, larghezza}; }
constexpr Campo Grezzo(const char* colonna, int n) { return {Tipo::Grezzo, colonna, n}; }
constexpr Campo Latino(const char* colonna, int larghezza) { return {Tipo::Latino, colonna, larghezza}; }
constexpr Campo Decimale(const char* colonna, int maschera) { return {Tipo::Decimale, colonna, maschera}; }
constexpr Campo Nibble(const char* colonna) { return {Tipo::Nibble, colonna}; }
constexpr Campo Codice(const char* colonna) { return {Tipo::Codice, colonna}; }
constexpr Campo VersioneDoppia(const char* colonna) { return {Tipo::VersioneDoppia, colonna}; }
constexpr Campo Ottetto(const char* colonna) { return {Tipo::Ottetto, colonna}; }
constexpr Campo LatinoZeri(const char* colonna, int larghezza) { return {Tipo::LatinoZeri, colonna, larghezza}; }
constexpr Campo CodiceBcd(const char* colonna) { return {Tipo::CodiceBcd, colonna}; }
// The field as it is sent, but never stored from a reply (a key the row already holds).
constexpr Campo Solo_Scarico(Campo c)
{
    c.letto = false;
    return c;
}

// Bytes one field takes in the block.
int Dimensione(const Campo& c);

struct Tracciato {
    // `tabella` is the table of the installation database the columns belong to; `modelli` the models whose
    // store reads back every column of the rows the record fills, so that each of them must be among the
    // columns the model's template presets (none: the rows are made or left empty as the codec goes).
    Tracciato(const char* tabella, std::span<const Campo> campi, std::span<const char* const> modelli = {});
    Tracciato(const Tracciato&) = delete;
    Tracciato& operator=(const Tracciato&) = delete;

    const char* tabella;
    std::span<const Campo> campi;
    int dimensione;  // bytes of one record
    std::span<const char* const> modelli;
};

// What a record is built from and stored into, column by column.
class Riga {
public:
    virtual ~Riga() = default;
    virtual QVariant valore(const QString& colonna) const = 0;
    virtual QString testo(const QString& colonna) const { return valore(colonna).toString(); }
    virtual QByteArray grezzo(const QString& colonna) const { return valore(colonna).toByteArray(); }
    virtual void imposta(const QString& colonna, const QVariant& v) = 0;
};

// A member of a store's struct, under the column it mirrors: a number or a text.
template <class T>
struct Membro {
    const char* colonna;
    qint16 T::*numero = nullptr;
    QString T::*testo = nullptr;
};

// The members of one struct as a row. A column no member mirrors fails.
template <class T>
class Membri final : public Riga {
public:
    Membri(T& record, std::span<const Membro<T>> membri) : r_(record), m_(membri) {}
    QVariant valore(const QString& colonna) const override
    {
        const Membro<T>& m = trova(colonna);
        return m.numero ? QVariant(int(r_.*m.numero)) : QVariant(r_.*m.testo);
    }
    void imposta(const QString& colonna, const QVariant& v) override
    {
        const Membro<T>& m = trova(colonna);
        if (m.numero) r_.*m.numero = static_cast<qint16>(v.toInt());
        else r_.*m.testo = v.toString();
    }

private:
    const Membro<T>& trova(const QString& colonna) const
    {
        for (const Membro<T>& m : m_)
            if (colonna == QLatin1String(m.colonna)) return m;
        frame::Fallisci(frame::errori::kValore, QStringLiteral("No member holds %1").arg(colonna));
    }
    T& r_;
    std::span<const Membro<T>> m_;
};

// Appends one record built from the current row of `rs`. A value that does not fit its field fails.
void Scrivi_Record(const Tracciato& t, const Recordset& rs, QByteArray& out);
void Scrivi_Record(const Tracciato& t, const Riga& riga, QByteArray& out);
// Stores the record at 1-based position `pos` of `r` into the row of `rs` under edit (edit() or addNew()
// done by the caller, update() left to it). The reply must hold the whole record (the caller checks it).
void Leggi_Record(const Tracciato& t, const QByteArray& r, int pos, Recordset& rs);
void Leggi_Record(const Tracciato& t, const QByteArray& r, int pos, Riga& riga);

// Every layout declared, in the order they were made.
const std::vector<const Tracciato*>& Tracciati();

}  // namespace codec::tracciato
