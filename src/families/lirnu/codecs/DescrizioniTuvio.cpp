#include "families/lirnu/codecs/DescrizioniTuvio.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"
#include "families/lirnu/codecs/SchedeLirnu.h"

using namespace codec::frame;

namespace t = codec::tracciato;

namespace {

constexpr int kZone = 8;
// A zone's description; characters outside the printable range are stored as received.
const t::Campo kCampiDescrizione[] = {t::Latino("Descrizione", 8)};
const t::Tracciato kDescrizione{"Zone", kCampiDescrizione};

QString senzaDescrizioni(const ContestoCodec& c)
{
    return QStringLiteral("A %1 panel has no zone descriptions").arg(c.strTipoCentrale);
}

Recordset righeScheda(Database& db, const ContestoCodec& c)
{
    if (!codec::lirnu::Scheda_Zone(c.strIndirizzoScheda))
        Fallisci(errori::kValore, QStringLiteral("No zone board '%1'").arg(c.strIndirizzoScheda));
    return Righe(db, "Zone", QStringLiteral("Indirizzo = ?"), {c.strIndirizzoScheda}, QStringLiteral("Zona"));
}

}  // namespace

RisultatoScarico DownIngrDescLirnu(const ContestoCodec& c)
{
    if (!codec::lirnu::Tuvio(c.strTipoCentrale)) return {false, senzaDescrizioni(c), {}};
    return Esegui_Scarico("Scarico.DownIngrDescLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        Recordset rs = righeScheda(db, c);
        for (int k = 0; k < kZone; ++k) {
            if (rs.eof()) {
                out += QByteArray(kDescrizione.dimensione, ' ');
                continue;
            }
            t::Scrivi_Record(kDescrizione, rs, out);
            rs.moveNext();
        }
    });
}

RisultatoCarico UpIngrDescLirnu(const ContestoCodec& c, const QByteArray& r)
{
    if (!codec::lirnu::Tuvio(c.strTipoCentrale)) return {false, false, senzaDescrizioni(c), {}};
    // A short reply is no failure: the panel sent no descriptions, and nothing is written or logged.
    if (r.size() < kZone * kDescrizione.dimensione) return {true, false, {}, {}};
    return Esegui_Carico("Carico.UpIngrDescLirnu", c.strCodiceImp, [&](Database& db) {
        Recordset rs = righeScheda(db, c);
        Richiedi_Righe(rs, kZone, "Zone");
        for (int k = 0; k < kZone; ++k, rs.moveNext()) {
            rs.edit();
            t::Leggi_Record(kDescrizione, r, 1 + k * kDescrizione.dimensione, rs);
            rs.update();
        }
        return QString();
    });
}
