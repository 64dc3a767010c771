#include "families/dorvo/codecs/ParzializzatoriDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "families/dorvo/codecs/DispositiviDorvo.h"

using namespace codec::frame;

namespace {

namespace t = codec::tracciato;

const t::Campo kCampiScaricoParzializzatori[] = {t::Byte("Nodo"), t::Byte("AssIns"), t::Byte("Stato1"), t::Costante(0), t::Costante(0),
                                  t::Maschera("Settori")};
const t::Campo kCampiCaricoParzializzatori[] = {t::Byte("Nodo"), t::Versione("Versione"), t::Byte("AssIns"), t::Byte("Stato1"),
                                 t::Riservato(),  t::Riservato(),          t::Maschera("Settori")};
const t::Tracciato kScaricoParzializzatori{"Parzializzatori", kCampiScaricoParzializzatori};
const t::Tracciato kCaricoParzializzatori{"Parzializzatori", kCampiCaricoParzializzatori};
const codec::dorvo::Dispositivo kParzializzatore{32, 35, kScaricoParzializzatori, kCaricoParzializzatori};

}  // namespace

RisultatoScarico DownParzializzatori(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownParzializzatori", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        codec::dorvo::Scarica_Linea(db, kParzializzatore, Linea(c.strSeriale), out);
    });
}

RisultatoCarico UpParzializzatori(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpParzializzatori", c.strCodiceImp, [&](Database& db) {
        const int linea = Linea(c.strSeriale);
        codec::dorvo::Carica_Linea(db, kParzializzatore, linea, r);
        return Colonna_Linea("UpParz", linea);
    });
}
