/*
 * Moves receiver codes between the installation database and the panel: general codes live in the
 * `Modem` row, zone codes in eight `Zone` rows of one board. The model decides the framing. A
 * Tuvio has two banks, told apart by bit 128 of a leading byte and kept in separate columns; the
 * other two models have one bank. Builders run inside Esegui_Scarico and parsers inside
 * Esegui_Carico, which turn a thrown refusal into a failed result.
 */
#include "codecs/comm/lirnu/CodiciLirnu.h"

#include "codecs/structure/CodecFrame.h"

using namespace codec::frame;

namespace {

constexpr int kGeneraliLirnu = 18;
constexpr int kGeneraliTuvio = 14;
constexpr int kCodiciScheda = 8;
constexpr int kSecondoBanco = 128;
const char* const kTimbro = "UpCodici200B";

bool tuvio(const ContestoComm& c) { return c.strTipoCentrale == QLatin1String("Tuvio"); }

void richiediTabelle(const ContestoComm& c)
{
    // The model is checked before any table is read or changed, so another model fails without
    // side effects.
    if (c.strTipoCentrale != QLatin1String("Lirne") && c.strTipoCentrale != QLatin1String("Lirni") && !tuvio(c))
        Fallisci(errori::kRifiutata, QStringLiteral("The model '%1' has no receiver code tables").arg(c.strTipoCentrale));
}

QString colonna(const char* radice, int i) { return QString::fromLatin1(radice) + QString::number(i); }

// A code read back from a Lirne or Lirni: above 99 means no code.
int codiceLetto(int b) { return b > 99 ? 255 : b; }

// The first eight zone rows of the board.
Recordset zoneScheda(Database& db, const QString& scheda)
{
    if (Byte_Scheda(scheda) < 0) Fallisci(errori::kValore, QStringLiteral("'%1' is not a board address").arg(scheda));
    Recordset rs = Righe(db, "Zone", QStringLiteral("Indirizzo = ?"), {scheda});
    // With eight rows assured, the callers' loops can step with moveNext() without testing for the
    // end.
    Richiedi_Righe(rs, kCodiciScheda, "Zone");
    return rs;
}

}  // namespace

// Gives the address as the number sent on the wire, or -1 for text that is no board: "3" gives 3,
// "B" gives 11, while "5" and a lower-case "a" give -1.
int Byte_Scheda(const QString& s)
{
    if (s == QLatin1String("A")) return 10;
    if (s == QLatin1String("B")) return 11;
    if (s.size() == 1 && s.at(0) >= QLatin1Char('0') && s.at(0) <= QLatin1Char('4')) return s.at(0).unicode() - '0';
    return -1;
}

RisultatoScarico DownProtoCCLirnu(const ContestoComm& c, bool primoBanco)
{
    return Esegui_Scarico("Scarico.DownProtoCCLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        richiediTabelle(c);
        const Recordset modem = Prima_Riga(db, "Modem");
        const bool t = tuvio(c);
        // The bank matters for a Tuvio alone. Its second bank goes out as 128 followed by CesaF1
        // to CesaF14, 15 bytes; a Lirne sends Cesa1 to Cesa18 with no leading byte, whatever
        // primoBanco says.
        if (t) out += Car(primoBanco ? 0 : kSecondoBanco);
        const char* radice = t && !primoBanco ? "CesaF" : "Cesa";
        for (int i = 1; i <= (t ? kGeneraliTuvio : kGeneraliLirnu); ++i)
            out += Car(Byte(modem, colonna(radice, i).toLatin1().constData()));
    });
}

RisultatoScarico DownProtoCCLirnu(bool primoBanco) { return DownProtoCCLirnu(Contesto_Comm(), primoBanco); }

RisultatoScarico DownProtoCZLirnu(const ContestoComm& c, bool primoBanco)
{
    return Esegui_Scarico("Scarico.DownProtoCZLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        richiediTabelle(c);
        const bool secondo = tuvio(c) && !primoBanco;
        Recordset zone = zoneScheda(db, c.strIndirizzoScheda);
        // Must follow zoneScheda(), which refuses an address that Byte_Scheda() maps to -1. Board
        // "B" in the second bank gives 11 + 128 = 139.
        out += Car(Byte_Scheda(c.strIndirizzoScheda) + (secondo ? kSecondoBanco : 0));
        for (int k = 0; k < kCodiciScheda; ++k, zone.moveNext()) out += Car(Byte(zone, secondo ? "Codici1" : "Codici"));
    });
}

RisultatoScarico DownProtoCZLirnu(bool primoBanco) { return DownProtoCZLirnu(Contesto_Comm(), primoBanco); }

RisultatoCarico UpProtoCCLirnu(const ContestoComm& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpProtoCCLirnu", c.strCodiceImp, [&](Database& db) {
        richiediTabelle(c);
        Recordset modem = Prima_Riga(db, "Modem");
        modem.edit();
        if (tuvio(c)) {
            Richiedi_Lunghezza(r, 2);
            // At() counts from 1, so this is the bank byte and the codes start at position 2.
            const char* radice = (At(r, 1) & kSecondoBanco) ? "CesaF" : "Cesa";
            const int n = qMin<int>(r.size() - 1, kGeneraliLirnu);
            for (int i = 1; i <= n; ++i) modem.setField(colonna(radice, i), At(r, i + 1));
        } else {
            Richiedi_Lunghezza(r, kGeneraliLirnu);
            for (int i = 1; i <= kGeneraliLirnu; ++i) modem.setField(colonna("Cesa", i), codiceLetto(At(r, i)));
        }
        modem.update();
        return QString::fromLatin1(kTimbro);
    });
}

RisultatoCarico UpProtoCCLirnu(const QByteArray& risposta) { return UpProtoCCLirnu(Contesto_Comm(), risposta); }

RisultatoCarico UpProtoCZLirnu(const ContestoComm& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpProtoCZLirnu", c.strCodiceImp, [&](Database& db) {
        richiediTabelle(c);
        const bool t = tuvio(c);
        // A Tuvio reply needs nine bytes, one for board and bank and eight codes; the other models
        // send just the eight codes.
        Richiedi_Lunghezza(r, t ? kCodiciScheda + 1 : kCodiciScheda);
        const QString campo = t && (At(r, 1) & kSecondoBanco) ? QStringLiteral("Codici1") : QStringLiteral("Codici");
        Recordset zone = zoneScheda(db, c.strIndirizzoScheda);
        for (int k = 1; k <= kCodiciScheda; ++k, zone.moveNext()) {
            const int b = At(r, t ? k + 1 : k);
            zone.edit();
            // Tuvio codes are stored as received, while for the others 100 to 254 become 255. The
            // rows share one transaction, so a failure at the fifth also undoes the first four.
            zone.setField(campo, t ? b : codiceLetto(b));
            zone.update();
        }
        // Names the `Impianti` column that Esegui_Carico stamps after the commit.
        return QString::fromLatin1(kTimbro);
    });
}

RisultatoCarico UpProtoCZLirnu(const QByteArray& risposta) { return UpProtoCZLirnu(Contesto_Comm(), risposta); }
