#include "families/lirnu/codecs/BuzzerLirnu.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"
#include "families/lirnu/codecs/SchedeLirnu.h"

using namespace codec::frame;
using codec::lirnu::Tuvio;

namespace t = codec::tracciato;

namespace {

// The options byte. `TipoChiave` is a number 0 or 1; the others are yes/no values (a stored -1 is yes). The
// Tuvio adds four options and a reserved byte that it does not send back.
const t::Bit kOpzioniLirnu[] = {t::SiNo("Buzzer", 7), t::SiNo("Masking", 4), {"TipoChiave", 6}};
const t::Bit kOpzioniTuvio[] = {t::SiNo("Buzzer", 7),     t::SiNo("Masking", 4), {"TipoChiave", 6},
                                t::SiNo("ProgOrario", 5), t::SiNo("Esclusione", 3), t::SiNo("Blocco", 2),
                                t::SiNo("AbilBuzzer", 1)};
const t::Campo kCampiLirnu[] = {t::Bits(kOpzioniLirnu)};
const t::Campo kCampiTuvioGiu[] = {t::Bits(kOpzioniTuvio), t::Riservato()};
const t::Campo kCampiTuvioSu[] = {t::Bits(kOpzioniTuvio)};
const t::Tracciato kLirnu{"Centrale", kCampiLirnu};
const t::Tracciato kTuvioGiu{"Centrale", kCampiTuvioGiu};
const t::Tracciato kTuvioSu{"Centrale", kCampiTuvioSu};

}  // namespace

RisultatoScarico DownBuzzer(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownBuzzer", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        t::Scrivi_Record(Tuvio(c.strTipoCentrale) ? kTuvioGiu : kLirnu, Prima_Riga(db, "Centrale"), out);
    });
}

RisultatoCarico UpBuzzer(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpBuzzer", c.strCodiceImp, [&](Database& db) {
        const t::Tracciato& tr = Tuvio(c.strTipoCentrale) ? kTuvioSu : kLirnu;
        Richiedi_Lunghezza(r, tr.dimensione);
        Recordset rs = Prima_Riga(db, "Centrale");
        rs.edit();
        t::Leggi_Record(tr, r, 1, rs);
        rs.update();
        return QStringLiteral("UpCentrale");
    });
}
