#include "families/dorvo/codecs/IngressiDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"

using namespace codec::frame;
namespace t = codec::tracciato;

namespace {

const t::Campo kCampiZona[] = {t::Byte("Zona"),        t::Byte("TipoIngresso"), t::Byte("Stato_Compl"),
                               t::Byte("Stato_Aus"),   t::Costante(0xFF),       t::Costante(0x00),
                               t::Maschera("Settori"), t::Nome("Descrizione", 16)};
const t::Tracciato kZona{"Zone", kCampiZona};

QString colonnaStamp(int linea) { return linea == 0 ? QStringLiteral("UpZone") : Colonna_Linea("UpConc", linea); }

}  // namespace

RisultatoScarico DownIngressi(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownIngressi", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const int linea = Linea(c.strSeriale);
        Recordset rs = Righe(db, "Zone", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, c.intNodo},
                             QStringLiteral("Zona"));
        Richiedi_Righe(rs, c.intNumIngressi, "Zone");
        for (int k = 0; k < c.intNumIngressi; ++k, rs.moveNext()) t::Scrivi_Record(kZona, rs, out);
    });
}

RisultatoCarico UpIngressi(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpIngressi", c.strCodiceImp, [&](Database& db) {
        const int linea = Linea(c.strSeriale);
        Verifica_Nodo(r, linea, c.intNodo);
        const int n = c.intNumIngressi;
        if (n < 0) Fallisci(errori::kValore, QStringLiteral("%1 zone records").arg(n));
        Richiedi_Lunghezza(r, 1 + qint64(kZona.dimensione) * n);
        Recordset rs = Righe(db, "Zone", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, c.intNodo},
                             QStringLiteral("Zona"));
        const bool nuove = rs.eof();
        if (!nuove) Richiedi_Righe(rs, n, "Zone");
        for (int k = 0; k < n; ++k) {
            nuove ? rs.addNew() : rs.edit();
            rs.setField(QStringLiteral("Seriale"), linea);
            rs.setField(QStringLiteral("Nodo"), c.intNodo);
            t::Leggi_Record(kZona, r, 2 + kZona.dimensione * k, rs);
            rs.update();
            if (!nuove) rs.moveNext();
        }
        return colonnaStamp(linea);
    });
}
