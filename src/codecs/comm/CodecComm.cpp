/*
 * Packs telephone numbers into half bytes and unpacks them, and carries undecoded blocks between
 * panel replies and BLOB columns. Each transfer is a lambda run by Esegui_Scarico or
 * Esegui_Carico, and the checks inside it end the transfer through Fallisci. A builder has only
 * what a parser stored earlier, so a block must be received once before it can be sent.
 */
#include "codecs/comm/CodecComm.h"

#include "codecs/structure/CodecFrame.h"
#include "common/StatiCondivisi.h"

#include <QList>

#include <algorithm>

using namespace codec::frame;

CommStato& StatoComm()
{
    static CommStato s;
    return s;
}

namespace {

// The value 0 is kept free as the end mark of a number, which is why the digit "0" becomes 10. A
// character outside Latin-1 turns into 0 in toLatin1() and fails like any other unknown one.
int mezzoByte(QChar c, bool virgola)
{
    const char a = c.toUpper().toLatin1();
    if (a >= '1' && a <= '9') return a - '0';
    switch (a) {
    case '0': return 10;
    case '*': return 11;
    case '#': return 12;
    case 'A': return 13;
    case 'B': return 14;
    case 'C': return 15;
    case ',':
        if (virgola) return 11;
        break;
    default:
        break;
    }
    Fallisci(errori::kValore, QStringLiteral("'%1' is not a dial character of a telephone number").arg(c));
}

}  // namespace

QByteArray CodificaNumero(const QString& numero, int lunghezza, int tipo, bool virgola)
{
    const QString testo = numero.trimmed();
    QList<int> mezzi;
    // Tested on the whole text, since "F" is no dial character and would fail. Like an empty
    // number, it leaves only zero halves, with the type still added when there is one.
    if (testo != QLatin1String("FF"))
        for (QChar c : testo) mezzi << mezzoByte(c, virgola);
    // The type takes one half away from the number: a field of 8 bytes holds 15 characters with a
    // type and 16 without.
    const int posti = 2 * lunghezza - (tipo >= 0 ? 1 : 0);
    if (mezzi.size() > posti)
        Fallisci(errori::kValore, QStringLiteral("The number '%1' has %2 characters, the field takes %3")
                                      .arg(testo)
                                      .arg(mezzi.size())
                                      .arg(posti));
    while (mezzi.size() < posti) mezzi << 0;
    // Added after the padding so that it lands in the last half, which also makes the count even,
    // as the pairing loop needs. "105" in 3 bytes with type 2 gives the halves 1, 10, 5, 0, 0, 2,
    // hence the bytes 1A 50 02.
    if (tipo >= 0) mezzi << Campo(tipo, 4, "Protocollo");
    QByteArray out;
    for (int i = 0; i < mezzi.size(); i += 2) out += Car(mezzi[i] * 16 + mezzi[i + 1]);
    return out;
}

QString DecodificaNumero(const QByteArray& campo, int cifre, bool virgola)
{
    // Indexed by the value of the half. The "?" only fills place 0, which is never looked up
    // because the loop stops at a zero half.
    static const char kCaratteri[] = "?123456789"
                                     "0*#ABC";
    QString out;
    // For a field that ends in a type, `cifre` must leave out that last half: a number filling all
    // the other places has no zero half to stop the loop, and the type would be read as one more
    // character.
    for (int i = 0; i < cifre && i / 2 < campo.size(); ++i) {
        const int b = static_cast<unsigned char>(campo.at(i / 2));
        const int m = i % 2 == 0 ? b >> 4 : b & 15;
        if (m == 0) break;
        out += (m == 11 && virgola) ? QLatin1Char(',') : QLatin1Char(kCaratteri[m]);
    }
    return out;
}

namespace {

constexpr int kSlot = 6;
const QString kBloccoModem = QStringLiteral("Blocco_Modem");
const QString kBloccoNumero = QStringLiteral("Blocco_Numero");

void richiediRisposta(const QByteArray& r, int lunghezza, const char* cosa)
{
    if (lunghezza > 0 ? r.size() != lunghezza : r.isEmpty())
        Fallisci(errori::kRisposta, QStringLiteral("The %1 has %2 bytes, not %3")
                                        .arg(QLatin1String(cosa))
                                        .arg(r.size())
                                        .arg(lunghezza > 0 ? QString::number(lunghezza)
                                                           : QStringLiteral("at least 1")));
}

// The kept bytes of `colonna`; a block never received, or of another length, fails.
QByteArray tenuto(const Recordset& rs, const QString& colonna, int lunghezza, const char* cosa)
{
    const QByteArray b = rs.field(colonna).toByteArray();
    // Tested before the length, so that a block never received is reported as one to upload, not
    // as one of the wrong size.
    if (b.isEmpty())
        Fallisci_DaCaricare(QStringLiteral("No %1 was received from the panel: upload it first").arg(QLatin1String(cosa)));
    if (lunghezza > 0 && b.size() != lunghezza)
        Fallisci(errori::kValore, QStringLiteral("The kept %1 has %2 bytes, the panel takes %3")
                                      .arg(QLatin1String(cosa))
                                      .arg(b.size())
                                      .arg(lunghezza));
    return b;
}

void scrivi(Recordset& rs, const QString& colonna, const QByteArray& dati)
{
    rs.edit();
    rs.setField(colonna, dati);
    rs.update();
}

Recordset righeNumeri(Database& db)
{
    Recordset rs = Righe(db, "NumTel");
    // Six rows are required up front because the slot loops step through them without an end test.
    Richiedi_Righe(rs, kSlot, "NumTel");
    return rs;
}

void richiediLarghezza(int larghezza, std::initializer_list<int> ammesse)
{
    if (std::find(ammesse.begin(), ammesse.end(), larghezza) == ammesse.end())
        Fallisci(errori::kValore, QStringLiteral("The panel has no number slots of %1 bytes").arg(larghezza));
}

}  // namespace

RisultatoScarico Scarico_Blocco(const char* nomeLog, const ContestoComm& c, int lunghezza)
{
    return Esegui_Scarico(nomeLog, c.strCodiceImp, [&](Database& db, QByteArray& out) {
        out += tenuto(Prima_Riga(db, "Modem"), kBloccoModem, lunghezza, "communicator block");
    });
}

RisultatoCarico Carico_Blocco(const char* nomeLog, const ContestoComm& c, const QByteArray& r, int lunghezza,
                              const QString& timbro, std::initializer_list<Tratto> tratti)
{
    return Esegui_Carico(nomeLog, c.strCodiceImp, [&](Database& db) {
        richiediRisposta(r, lunghezza, "communicator block");
        Recordset rs = Prima_Riga(db, "Modem");
        QByteArray blocco = rs.field(kBloccoModem).toByteArray();
        // Without ranges, or when the kept block differs in size (an empty one included), the
        // whole reply is stored, as the ranges would not fit the old block. Otherwise a range of 5
        // to 8 overwrites the four bytes from offset 4 and leaves the rest as kept.
        if (tratti.size() == 0 || blocco.size() != r.size()) blocco = r;
        else
            for (const Tratto& t : tratti) blocco.replace(t.da - 1, t.a - t.da + 1, r.mid(t.da - 1, t.a - t.da + 1));
        scrivi(rs, kBloccoModem, blocco);
        return timbro;
    });
}

RisultatoScarico Scarico_Slot(const char* nomeLog, const ContestoComm& c, int larghezza,
                              std::initializer_list<int> ammesse)
{
    return Esegui_Scarico(nomeLog, c.strCodiceImp, [&](Database& db, QByteArray& out) {
        richiediLarghezza(larghezza, ammesse);
        Recordset rs = righeNumeri(db);
        // Slots follow the row order of righeNumeri, which Carico_Slot uses too, so each one goes
        // back to the place it came from.
        for (int i = 0; i < kSlot; ++i, rs.moveNext())
            out += tenuto(rs, kBloccoNumero, larghezza, "telephone-number slot");
    });
}

RisultatoCarico Carico_Slot(const char* nomeLog, const ContestoComm& c, const QByteArray& r, int larghezza,
                            std::initializer_list<int> ammesse, int primo, const QString& timbro)
{
    return Esegui_Carico(nomeLog, c.strCodiceImp, [&](Database& db) {
        richiediLarghezza(larghezza, ammesse);
        richiediRisposta(r, kSlot * larghezza, "telephone-number block");
        Recordset rs = righeNumeri(db);
        // The cursor advances for skipped rows as well, keeping row and slot aligned. With `primo`
        // 4 and a width of 8, three rows are passed over and the fourth gets the bytes from offset
        // 24.
        for (int i = 0; i < kSlot; ++i, rs.moveNext())
            if (i + 1 >= primo) scrivi(rs, kBloccoNumero, r.mid(i * larghezza, larghezza));
        return timbro;
    });
}

namespace {
const RegistraStato registraStato([] { StatoComm().reset(); });
}  // namespace
