/*
 * Converts one telephone number at a time between its `NumTel` row and a packed field of 10 or 12
 * bytes. The context's intNumTelefono picks the row, counted from 0, and the caller supplies the
 * field width. Campo_NumeroLirnu builds the number field alone, whereas DownTelLirnu, which would
 * need the event-class byte too, ends in a failure.
 */
#include "codecs/comm/lirnu/TelefoniLirnu.h"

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
    // Rows up to the wanted one are enough: number 2 needs three rows, not six.
    Richiedi_Righe(rs, n + 1, "NumTel");
    for (int i = 0; i < n; ++i) rs.moveNext();
    return rs;
}

}  // namespace

// Any non-zero value counts as known firmware and selects the wider field.
int Lunghezza_NumeroLirnu(int intVersioneNota) { return intVersioneNota ? 12 : 10; }

bool Virgola_Lirnu(const ContestoComm& c) { return c.strTipoCentrale == QLatin1String("Tuvio") && c.intVersione12 == 1; }

RisultatoScarico Campo_NumeroLirnu(const ContestoComm& c, int lunghezza)
{
    return Esegui_Scarico("Scarico.DownTelLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        richiediLunghezza(lunghezza);
        const Recordset rs = rigaNumero(db, c.intNumTelefono);
        const QVariant numero = rs.field(QStringLiteral("Numero"));
        if (numero.isNull()) Fallisci(errori::kNullo, QStringLiteral("Numero is empty"));
        out += CodificaNumero(numero.toString(), lunghezza, int(Intero(rs, "Protocollo")), Virgola_Lirnu(c));
    });
}

RisultatoScarico DownTelLirnu(const ContestoComm& c, int lunghezza)
{
    return Esegui_Scarico("Scarico.DownTelLirnu", c.strCodiceImp, [&](Database&, QByteArray&) {
        // A wrong width is reported ahead of the missing layout.
        richiediLunghezza(lunghezza);
        Fallisci(errori::kValore, QStringLiteral("The layout of the event-class byte of a number is not known"));
    });
}

RisultatoScarico DownTelLirnu(int lunghezza) { return DownTelLirnu(Contesto_Comm(), lunghezza); }

RisultatoCarico UpTelefLirnu(const ContestoComm& c, const QByteArray& r, int lunghezza)
{
    return Esegui_Carico("Carico.UpTelefLirnu", c.strCodiceImp, [&](Database& db) {
        richiediLunghezza(lunghezza);
        // One byte beyond the number field must be present, although its value is not stored.
        Richiedi_Lunghezza(r, lunghezza + 1);
        // The limit is one less than the field's count of half-bytes, 19 for 10 bytes and 23 for
        // 12, because the last half-byte holds the protocol.
        const QString numero = DecodificaNumero(r.left(lunghezza), 2 * lunghezza - 1, Virgola_Lirnu(c));
        Recordset rs = rigaNumero(db, c.intNumTelefono);
        rs.edit();
        rs.setField(QStringLiteral("Numero"), numero.isEmpty() ? QStringLiteral("FF") : numero);
        // At() counts from 1, so this is the last byte of the number field, not the extra one
        // after it. A value of 0x35 gives protocol 5.
        rs.setField(QStringLiteral("Protocollo"), At(r, lunghezza) & 15);
        rs.update();
        return QStringLiteral("UpNumTel");
    });
}

RisultatoCarico UpTelefLirnu(const QByteArray& risposta, int lunghezza)
{
    return UpTelefLirnu(Contesto_Comm(), risposta, lunghezza);
}
