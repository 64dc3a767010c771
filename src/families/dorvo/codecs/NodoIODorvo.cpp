#include "families/dorvo/codecs/NodoIODorvo.h"

#include "codecs/StatoCodec.h"
#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"
#include "storage/StatoArchivi.h"

using namespace codec::frame;
namespace t = codec::tracciato;

namespace {

// The node's entry after its node byte: the version, the inputs and the outputs.
const t::Campo kCampiNodo[] = {t::Versione("Versione"), t::Byte("Num_Ingressi"), t::Byte("Num_Uscite")};
const t::Tracciato kNodo{"Nodo_IO", kCampiNodo};

}  // namespace

int Classe_VersioneCentrale(int v)
{
    if (v >= 21 && v <= 22) return 1;
    if (v == 23) return 2;
    if (v >= 32 && v <= 80) return 3;
    return 0;
}

RisultatoNodoIO UpNodoIO(const ContestoCodec& c, const QByteArray& r)
{
    RisultatoNodoIO out;
    int linea = -1;
    static_cast<RisultatoCarico&>(out) = Esegui_Carico("Carico.UpNodoIO", c.strCodiceImp, [&](Database& db) {
        linea = Linea(c.strSeriale);
        Verifica_Nodo(r, linea, c.intNodo);
        Richiedi_Lunghezza(r, 1 + kNodo.dimensione);
        Recordset rs = Righe(db, "Nodo_IO", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, c.intNodo});
        if (rs.eof())
            Fallisci(errori::kRiga, QStringLiteral("No Nodo_IO row for line %1 node %2").arg(linea).arg(c.intNodo));
        rs.edit();
        t::Leggi_Record(kNodo, r, 2, rs);
        rs.update();
        return QString();
    });
    if (out.ok) {
        out.intNumIngressi = At(r, 3);
        out.intNumUscite = At(r, 4);
        if (linea == 0) out.intVersioneCentrale = Classe_VersioneCentrale(At(r, 2));
    }
    return out;
}

void Condividi_NodoIO(StatoImpianto& stato, const RisultatoNodoIO& r)
{
    if (!r.ok) return;
    ArchiviStato& archivi = StatoArchivi(stato);
    archivi.intNumIngressi = static_cast<qint16>(r.intNumIngressi);
    StatoCodec().intNumUscite = static_cast<qint16>(r.intNumUscite);
    if (r.intVersioneCentrale) archivi.intVersioneCentrale = static_cast<qint16>(*r.intVersioneCentrale);
}
