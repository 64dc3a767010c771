#include "codecs/structure/Tracciato.h"

namespace codec::tracciato {

using namespace frame;

namespace {

std::vector<const Tracciato*>& registro()
{
    static std::vector<const Tracciato*> tracciati;
    return tracciati;
}

QString nome(const char* colonna) { return QString::fromLatin1(colonna); }

// Seconds to tens of seconds, rounded to the nearest with halves to the even neighbour (25 -> 2, 35 -> 4).
qint64 decine(qint64 secondi)
{
    qint64 q = secondi / 10;
    const qint64 resto = secondi % 10;
    if (resto > 5 || (resto == 5 && (q % 2) != 0)) ++q;
    return q;
}

// The units digit of a decimal pair; a character that is not a digit is no value.
int cifra(const QByteArray& r, int pos)
{
    const int c = At(r, pos);
    if (c < '0' || c > '9') Fallisci(errori::kRisposta, QStringLiteral("Character %1 of the reply is not a digit").arg(pos));
    return c - '0';
}

int coppiaNibble(const QByteArray& r, int pos)
{
    const int alto = At(r, pos), basso = At(r, pos + 1);
    if (alto < 48 || alto > 63 || basso < 48 || basso > 63)
        Fallisci(errori::kRisposta, QStringLiteral("Characters %1-%2 of the reply are not a nibble pair").arg(pos).arg(pos + 1));
    return (alto - 48) * 16 + (basso - 48);
}

qint64 intero(const Riga& riga, const char* colonna) { return Intero(riga.valore(nome(colonna)), colonna); }

// A column of 0..99, as two decimal digits take it.
int dueCifre(const Riga& riga, const char* colonna)
{
    const qint64 v = intero(riga, colonna);
    if (v < 0 || v > 99) Fallisci(errori::kValore, QStringLiteral("%1 = %2 does not fit in two digits").arg(nome(colonna)).arg(v));
    return int(v);
}

// The current row of a recordset.
class RigaRecordset final : public Riga {
public:
    explicit RigaRecordset(const Recordset& rs) : rs_(const_cast<Recordset&>(rs)) {}
    QVariant valore(const QString& colonna) const override { return rs_.field(colonna); }
    QString testo(const QString& colonna) const override { return rs_.text(colonna); }
    QByteArray grezzo(const QString& colonna) const override { return rs_.bytes(colonna); }
    void imposta(const QString& colonna, const QVariant& v) override { rs_.setField(colonna, v); }

private:
    Recordset& rs_;  // written only through Leggi_Record, which takes it mutable
};

}  // namespace

int Dimensione(const Campo& c)
{
    switch (c.tipo) {
    case Tipo::Maschera: return 3;
    case Tipo::Nome:
    case Tipo::Testo:
    case Tipo::Grezzo:
    case Tipo::Latino:
    case Tipo::LatinoZeri: return c.n;
    case Tipo::Decimale:
    case Tipo::Nibble:
    case Tipo::VersioneDoppia: return 2;
    default: return 1;
    }
}

Tracciato::Tracciato(const char* t, std::span<const Campo> c, std::span<const char* const> m)
    : tabella(t), campi(c), dimensione(0), modelli(m)
{
    for (const Campo& campo : campi) dimensione += Dimensione(campo);
    registro().push_back(this);
}

const std::vector<const Tracciato*>& Tracciati() { return registro(); }

void Scrivi_Record(const Tracciato& t, const Recordset& rs, QByteArray& out) { Scrivi_Record(t, RigaRecordset(rs), out); }

void Leggi_Record(const Tracciato& t, const QByteArray& r, int pos, Recordset& rs)
{
    RigaRecordset riga(rs);
    Leggi_Record(t, r, pos, riga);
}

void Scrivi_Record(const Tracciato& t, const Riga& rs, QByteArray& out)
{
    for (const Campo& c : t.campi) {
        switch (c.tipo) {
        case Tipo::Byte:
        case Tipo::Codice: out += Car(frame::Campo(intero(rs, c.colonna), 8, c.colonna)); break;
        case Tipo::Costante: out += Car(c.n); break;
        case Tipo::Ottetto: {
            const qint64 v = intero(rs, c.colonna);
            out += Car(v >= 0 && v <= 255 ? int(v) : 0);
            break;
        }
        case Tipo::Maschera: Aggiungi_Maschera(out, intero(rs, c.colonna), c.colonna); break;
        case Tipo::Bcd: out += Car(DecToBcd(dueCifre(rs, c.colonna))); break;
        case Tipo::CodiceBcd: out += Car(Bcd_Codice(intero(rs, c.colonna), c.colonna)); break;
        case Tipo::Bit: {
            int b = 0;
            for (const Bit& f : c.bit) b |= (f.siNo ? frame::SiNo(intero(rs, f.colonna), f.colonna) : frame::Campo(intero(rs, f.colonna), f.larghezza, f.colonna)) << f.primo;
            out += Car(b);
            break;
        }
        case Tipo::Nome: out += Nome_Fisso(rs.testo(nome(c.colonna)), c.n); break;
        case Tipo::Testo: out += Testo_Fisso(rs.testo(nome(c.colonna)), c.n); break;
        case Tipo::Latino: out += Nome_Fisso(rs.testo(nome(c.colonna)), c.n); break;
        case Tipo::LatinoZeri: {
            QByteArray b = rs.testo(nome(c.colonna)).left(c.n).toLatin1();
            out += b.append(c.n - b.size(), '\0');
            break;
        }
        case Tipo::Decimale: out += Coppia_Decimale(dueCifre(rs, c.colonna)); break;
        case Tipo::Nibble: out += Coppia_Nibble(frame::Campo(intero(rs, c.colonna), 8, c.colonna)); break;
        case Tipo::Grezzo: {
            const QByteArray b = rs.grezzo(nome(c.colonna));
            if (b.size() < c.n)
                Fallisci(errori::kValore, QStringLiteral("%1 holds %2 bytes, %3 are sent").arg(nome(c.colonna)).arg(b.size()).arg(c.n));
            out += b.left(c.n);
            break;
        }
        case Tipo::Versione:
        case Tipo::VersioneDoppia:
            Fallisci(errori::kValore, QStringLiteral("%1 is read from the panel, never sent").arg(nome(c.colonna)));
        case Tipo::Decine: {
            const qint64 secondi = intero(rs, c.colonna);
            const QByteArray cosa = QByteArray(c.colonna) + " / 10";
            out += Car(frame::Campo(secondi < 0 ? secondi : decine(secondi), 8, cosa.constData()));
            break;
        }
        }
    }
}

void Leggi_Record(const Tracciato& t, const QByteArray& r, int pos, Riga& rs)
{
    for (const Campo& c : t.campi) {
        if (c.letto) {
            const int b = At(r, pos);
            switch (c.tipo) {
            case Tipo::Byte:
            case Tipo::Ottetto: rs.imposta(nome(c.colonna), b); break;
            case Tipo::Costante: break;
            case Tipo::Maschera: rs.imposta(nome(c.colonna), frame::Maschera(r, pos)); break;
            case Tipo::Bcd:
            case Tipo::CodiceBcd: rs.imposta(nome(c.colonna), BcdToDec(b)); break;
            case Tipo::Bit:
                for (const Bit& f : c.bit) rs.imposta(nome(f.colonna), (b >> f.primo) & ((1 << f.larghezza) - 1));
                break;
            case Tipo::Nome: rs.imposta(nome(c.colonna), Nome_Letto(r, pos, c.n)); break;
            case Tipo::Testo: rs.imposta(nome(c.colonna), Testo_Letto(r, pos, c.n)); break;
            case Tipo::Grezzo: rs.imposta(nome(c.colonna), r.mid(pos - 1, c.n)); break;
            case Tipo::Latino: rs.imposta(nome(c.colonna), QString::fromLatin1(r.mid(pos - 1, c.n))); break;
            case Tipo::LatinoZeri: {
                QByteArray b = r.mid(pos - 1, c.n);
                if (const int fine = b.indexOf('\0'); fine >= 0) b.truncate(fine);
                rs.imposta(nome(c.colonna), QString::fromLatin1(b));
                break;
            }
            case Tipo::Decimale: rs.imposta(nome(c.colonna), cifra(r, pos + 1) & c.n); break;
            case Tipo::Nibble: rs.imposta(nome(c.colonna), coppiaNibble(r, pos)); break;
            case Tipo::Codice: rs.imposta(nome(c.colonna), b > 99 ? 255 : b); break;
            case Tipo::VersioneDoppia: rs.imposta(nome(c.colonna), QStringLiteral("%1.%2").arg(b).arg(At(r, pos + 1))); break;
            case Tipo::Versione: rs.imposta(nome(c.colonna), Testo_Versione(b)); break;
            case Tipo::Decine: rs.imposta(nome(c.colonna), b * 10); break;
            }
        }
        pos += Dimensione(c);
    }
}

}  // namespace codec::tracciato
