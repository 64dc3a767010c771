#include "families/lirnu/codecs/CodiciLirnu.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"

using namespace codec::frame;

namespace t = codec::tracciato;

namespace {

constexpr int kGeneraliLirnu = 18;
constexpr int kGeneraliTuvio = 14;
constexpr int kCodiciScheda = 8;
constexpr int kSecondoBanco = 128;
const char* const kTimbro = "UpCodici200B";

// The general codes of a Lirne or Lirni. A Tuvio's block starts with its bank byte; its reply carries as many
// codes as it has bytes (up to 18), so it is read back below.
const t::Campo kCampiGeneraliLirnu[kGeneraliLirnu] = {
    t::Codice("Cesa1"),  t::Codice("Cesa2"),  t::Codice("Cesa3"),  t::Codice("Cesa4"),  t::Codice("Cesa5"),
    t::Codice("Cesa6"),  t::Codice("Cesa7"),  t::Codice("Cesa8"),  t::Codice("Cesa9"),  t::Codice("Cesa10"),
    t::Codice("Cesa11"), t::Codice("Cesa12"), t::Codice("Cesa13"), t::Codice("Cesa14"), t::Codice("Cesa15"),
    t::Codice("Cesa16"), t::Codice("Cesa17"), t::Codice("Cesa18")};
const t::Campo kCampiGeneraliTuvio[1 + kGeneraliTuvio] = {
    t::Costante(0),     t::Byte("Cesa1"),  t::Byte("Cesa2"),  t::Byte("Cesa3"),  t::Byte("Cesa4"),
    t::Byte("Cesa5"),   t::Byte("Cesa6"),  t::Byte("Cesa7"),  t::Byte("Cesa8"),  t::Byte("Cesa9"),
    t::Byte("Cesa10"),  t::Byte("Cesa11"), t::Byte("Cesa12"), t::Byte("Cesa13"), t::Byte("Cesa14")};
const t::Campo kCampiGeneraliTuvioF[1 + kGeneraliTuvio] = {
    t::Costante(kSecondoBanco), t::Byte("CesaF1"),  t::Byte("CesaF2"),  t::Byte("CesaF3"),  t::Byte("CesaF4"),
    t::Byte("CesaF5"),          t::Byte("CesaF6"),  t::Byte("CesaF7"),  t::Byte("CesaF8"),  t::Byte("CesaF9"),
    t::Byte("CesaF10"),         t::Byte("CesaF11"), t::Byte("CesaF12"), t::Byte("CesaF13"), t::Byte("CesaF14")};
const t::Tracciato kGeneraliLirnuT{"Modem", kCampiGeneraliLirnu};
const t::Tracciato kGeneraliTuvioT{"Modem", kCampiGeneraliTuvio};
const t::Tracciato kGeneraliTuvioFT{"Modem", kCampiGeneraliTuvioF};

// A zone's code, after the block's board byte: a Tuvio keeps a bank of codes of its own in `Codici1`.
const t::Campo kCampiZonaLirnu[] = {t::Codice("Codici")};
const t::Campo kCampiZonaTuvio[] = {t::Byte("Codici")};
const t::Campo kCampiZonaTuvioF[] = {t::Byte("Codici1")};
const t::Tracciato kZonaLirnu{"Zone", kCampiZonaLirnu};
const t::Tracciato kZonaTuvio{"Zone", kCampiZonaTuvio};
const t::Tracciato kZonaTuvioF{"Zone", kCampiZonaTuvioF};

bool tuvio(const ContestoComm& c) { return c.strTipoCentrale == QLatin1String("Tuvio"); }

void richiediTabelle(const ContestoComm& c)
{
    if (c.strTipoCentrale != QLatin1String("Lirne") && c.strTipoCentrale != QLatin1String("Lirni") && !tuvio(c))
        Fallisci(errori::kRifiutata, QStringLiteral("The model '%1' has no receiver code tables").arg(c.strTipoCentrale));
}

QString colonna(const char* radice, int i) { return QString::fromLatin1(radice) + QString::number(i); }

const t::Tracciato& zona(const ContestoComm& c, bool secondo)
{
    return !tuvio(c) ? kZonaLirnu : secondo ? kZonaTuvioF : kZonaTuvio;
}

// The first eight zone rows of the board, by zone number.
Recordset zoneScheda(Database& db, const QString& scheda)
{
    if (Byte_Scheda(scheda) < 0) Fallisci(errori::kValore, QStringLiteral("'%1' is not a board address").arg(scheda));
    Recordset rs = Righe(db, "Zone", QStringLiteral("Indirizzo = ?"), {scheda}, QStringLiteral("Zona"));
    Richiedi_Righe(rs, kCodiciScheda, "Zone");
    return rs;
}

}  // namespace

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
        const t::Tracciato& tr = !tuvio(c) ? kGeneraliLirnuT : primoBanco ? kGeneraliTuvioT : kGeneraliTuvioFT;
        t::Scrivi_Record(tr, Prima_Riga(db, "Modem"), out);
    });
}

RisultatoScarico DownProtoCZLirnu(const ContestoComm& c, bool primoBanco)
{
    return Esegui_Scarico("Scarico.DownProtoCZLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        richiediTabelle(c);
        const bool secondo = tuvio(c) && !primoBanco;
        Recordset zone = zoneScheda(db, c.strIndirizzoScheda);
        out += Car(Byte_Scheda(c.strIndirizzoScheda) + (secondo ? kSecondoBanco : 0));
        for (int k = 0; k < kCodiciScheda; ++k, zone.moveNext()) t::Scrivi_Record(zona(c, secondo), zone, out);
    });
}

RisultatoCarico UpProtoCCLirnu(const ContestoComm& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpProtoCCLirnu", c.strCodiceImp, [&](Database& db) {
        richiediTabelle(c);
        Recordset modem = Prima_Riga(db, "Modem");
        modem.edit();
        if (tuvio(c)) {
            Richiedi_Lunghezza(r, 2);
            const char* radice = (At(r, 1) & kSecondoBanco) ? "CesaF" : "Cesa";
            const int n = qMin<int>(r.size() - 1, kGeneraliLirnu);
            for (int i = 1; i <= n; ++i) modem.setField(colonna(radice, i), At(r, i + 1));
        } else {
            Richiedi_Lunghezza(r, kGeneraliLirnuT.dimensione);
            t::Leggi_Record(kGeneraliLirnuT, r, 1, modem);
        }
        modem.update();
        return QString::fromLatin1(kTimbro);
    });
}

RisultatoCarico UpProtoCZLirnu(const ContestoComm& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpProtoCZLirnu", c.strCodiceImp, [&](Database& db) {
        richiediTabelle(c);
        const int primo = tuvio(c) ? 2 : 1;  // a Tuvio's reply starts with the bank byte
        Richiedi_Lunghezza(r, primo - 1 + kCodiciScheda);
        const t::Tracciato& tr = zona(c, tuvio(c) && (At(r, 1) & kSecondoBanco));
        Recordset zone = zoneScheda(db, c.strIndirizzoScheda);
        for (int k = 0; k < kCodiciScheda; ++k, zone.moveNext()) {
            zone.edit();
            t::Leggi_Record(tr, r, primo + k * tr.dimensione, zone);
            zone.update();
        }
        return QString::fromLatin1(kTimbro);
    });
}
