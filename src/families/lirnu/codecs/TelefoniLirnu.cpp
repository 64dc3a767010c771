#include "families/lirnu/codecs/TelefoniLirnu.h"

#include "codecs/structure/CodecFrame.h"

using namespace codec::frame;

namespace {

constexpr int kNumeri = 6;

void richiediLunghezza(int lunghezza)
{
    if (lunghezza != 10 && lunghezza != 12)
        Fallisci(errori::kValore, QStringLiteral("A number field has 10 or 12 bytes, not %1").arg(lunghezza));
}

// The `NumTel` row of number `n` (0..5) in table order.
Recordset rigaNumero(Database& db, int n)
{
    if (n < 0 || n >= kNumeri) Fallisci(errori::kValore, QStringLiteral("%1 is not a telephone number (0 to 5)").arg(n));
    Recordset rs = Righe(db, "NumTel");
    Richiedi_Righe(rs, n + 1, "NumTel");
    for (int i = 0; i < n; ++i) rs.moveNext();
    return rs;
}

}  // namespace

int Lunghezza_NumeroLirnu(int intVersioneNota) { return intVersioneNota ? 12 : 10; }

bool Virgola_Lirnu(const ContestoComm& c) { return c.strTipoCentrale == QLatin1String("Tuvio") && c.intVersione12 == 1; }

ContestoComm Contesto_NumeroLirnu(const ContestoComm& c, int numero)
{
    ContestoComm out = c;
    out.intNumTelefono = numero;
    return out;
}

namespace {
QByteArray campoNumero(const ContestoComm& c, const Recordset& rs, int lunghezza)
{
    const QVariant numero = rs.field(QStringLiteral("Numero"));
    if (numero.isNull()) Fallisci(errori::kNullo, QStringLiteral("Numero is empty"));
    return CodificaNumero(numero.toString(), lunghezza, int(Intero(rs, "Protocollo")), Virgola_Lirnu(c));
}
}  // namespace

RisultatoScarico Campo_NumeroLirnu(const ContestoComm& c, int lunghezza)
{
    return Esegui_Scarico("Scarico.DownTelLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        richiediLunghezza(lunghezza);
        out += campoNumero(c, rigaNumero(db, c.intNumTelefono), lunghezza);
    });
}

RisultatoScarico DownTelLirnu(const ContestoComm& c, int lunghezza)
{
    return Esegui_Scarico("Scarico.DownTelLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        richiediLunghezza(lunghezza);
        const Recordset rs = rigaNumero(db, c.intNumTelefono);
        const QByteArray flag = rs.field(QStringLiteral("Flag_Classi")).toByteArray();
        if (flag.size() != 1)
            Fallisci_DaCaricare(QStringLiteral("No event-class byte of number %1 was received from the panel: "
                                               "upload it first").arg(c.intNumTelefono + 1));
        out += campoNumero(c, rs, lunghezza) + flag;
    });
}

RisultatoCarico UpTelefLirnu(const ContestoComm& c, const QByteArray& r, int lunghezza)
{
    return Esegui_Carico("Carico.UpTelefLirnu", c.strCodiceImp, [&](Database& db) {
        richiediLunghezza(lunghezza);
        Richiedi_Lunghezza(r, lunghezza + 1);
        const QString numero = DecodificaNumero(r.left(lunghezza), 2 * lunghezza - 1, Virgola_Lirnu(c));
        Recordset rs = rigaNumero(db, c.intNumTelefono);
        rs.edit();
        rs.setField(QStringLiteral("Numero"), numero.isEmpty() ? QStringLiteral("FF") : numero);
        rs.setField(QStringLiteral("Protocollo"), At(r, lunghezza) & 15);
        rs.setField(QStringLiteral("Flag_Classi"), r.mid(lunghezza, 1));
        rs.update();
        return QStringLiteral("UpNumTel");
    });
}
