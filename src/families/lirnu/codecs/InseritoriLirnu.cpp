#include "families/lirnu/codecs/InseritoriLirnu.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"
#include "families/lirnu/codecs/SchedeLirnu.h"

using namespace codec::frame;
using codec::lirnu::Tuvio;

namespace t = codec::tracciato;

namespace {

constexpr int kInseritoriLirnu = 4;
// A Tuvio inserter: its three area masks. The Lirnu packs two inserters' three-sector masks in one byte,
// one in each nibble, so its block stays written out below.
const t::Campo kCampiTuvio[] = {t::Byte("Settori1"), t::Byte("Settori2"), t::Byte("Settori3")};
const t::Tracciato kTuvio{"Inseritori", kCampiTuvio};

}  // namespace

RisultatoScarico DownInsLirnu(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownInsLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        Recordset rs = Righe(db, "Inseritori");
        if (Tuvio(c.strTipoCentrale)) {
            for (; !rs.eof(); rs.moveNext()) t::Scrivi_Record(kTuvio, rs, out);
            return;
        }
        Richiedi_Righe(rs, kInseritoriLirnu, "Inseritori");
        int settori[kInseritoriLirnu];
        for (int k = 0; k < kInseritoriLirnu; ++k, rs.moveNext()) settori[k] = Campo(rs, "Settori", 3);
        out += Car(settori[0] + 16 * settori[1]);
        out += Car(settori[2] + 16 * settori[3]);
    });
}

RisultatoCarico UpInsLirnu(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpInsLirnu", c.strCodiceImp, [&](Database& db) {
        Recordset rs = Righe(db, "Inseritori");
        if (Tuvio(c.strTipoCentrale)) {
            Richiedi_Lunghezza(r, kTuvio.dimensione * qint64(rs.recordCount()));
            for (int p = 1; !rs.eof(); rs.moveNext(), p += kTuvio.dimensione) {
                rs.edit();
                t::Leggi_Record(kTuvio, r, p, rs);
                rs.update();
            }
        } else {
            Richiedi_Lunghezza(r, kInseritoriLirnu / 2);
            Richiedi_Righe(rs, kInseritoriLirnu, "Inseritori");
            for (int k = 0; k < kInseritoriLirnu; ++k, rs.moveNext()) {
                const int b = At(r, 1 + k / 2);
                rs.edit();
                rs.setField(QStringLiteral("Settori"), (k % 2) ? (b & 112) / 16 : b & 7);
                rs.update();
            }
        }
        return QStringLiteral("UpInse1");
    });
}
