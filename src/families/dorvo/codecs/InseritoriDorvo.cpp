#include "families/dorvo/codecs/InseritoriDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "families/dorvo/codecs/DispositiviDorvo.h"

using namespace codec::frame;

namespace {

namespace t = codec::tracciato;

const t::Campo kCampiScarico[] = {t::Byte("Nodo"), t::Costante(0), t::Maschera("Settori")};
const t::Campo kCampiCarico[] = {t::Byte("Nodo"), t::Versione("Versione"), t::Riservato(), t::Maschera("Settori")};
const t::Tracciato kScarico{"Inseritori", kCampiScarico};
const t::Tracciato kCarico{"Inseritori", kCampiCarico};
const codec::dorvo::Dispositivo kInseritore{24, 31, kScarico, kCarico};

}  // namespace

RisultatoScarico DownInseritori(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownInseritori", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        codec::dorvo::Scarica_Linea(db, kInseritore, Linea(c.strSeriale), out);
    });
}

RisultatoCarico UpInseritori(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpInseritori", c.strCodiceImp, [&](Database& db) {
        const int linea = Linea(c.strSeriale);
        codec::dorvo::Carica_Linea(db, kInseritore, linea, r);
        return Colonna_Linea("UpInse", linea);
    });
}
