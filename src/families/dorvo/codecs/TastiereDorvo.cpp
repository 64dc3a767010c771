/*
 * Copies one keypad's settings between its `Tastiere` row and the panel's frame. Two field tables
 * give the layouts, one for each direction, and a field's place in its table is its place in the
 * frame. Both functions look the row up by the line and node of the codec context; the upload
 * first checks that the reply belongs to that keypad, then edits or adds the row.
 */
#include "families/dorvo/codecs/TastiereDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"

using namespace codec::frame;
namespace t = codec::tracciato;

namespace {

constexpr int kPrimoNodo = 16, kUltimoNodo = 23;

const t::Campo kCampiScaricoTastiere[] = {t::Byte("Num_Seriale"), t::Byte("Num_Nodo"), t::Byte("Buzzer"), t::Costante(0),
                                  t::Maschera("Settori")};
const t::Campo kCampiCaricoTastiere[] = {t::Byte("Num_Seriale"), t::Byte("Num_Nodo"), t::Versione("Versione"),
                                 t::Byte("Buzzer"),      t::Riservato(),       t::Maschera("Settori")};
const t::Tracciato kScaricoTastiere{"Tastiere", kCampiScaricoTastiere};
const t::Tracciato kCaricoTastiere{"Tastiere", kCampiCaricoTastiere};

}  // namespace

RisultatoScarico DownTastiere(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownTastiere", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const int linea = Linea(c.strSeriale);
        Recordset rs = Righe(db, "Tastiere", QStringLiteral("Num_Seriale = ? AND Num_Nodo = ?"), {linea, c.intNodo});
        if (rs.eof())
            Fallisci(errori::kRiga, QStringLiteral("No keypad at line %1 node %2").arg(linea).arg(c.intNodo));
        t::Scrivi_Record(kScaricoTastiere, rs, out);
    });
}

RisultatoCarico UpTastiere(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpTastiere", c.strCodiceImp, [&](Database& db) {
        const int linea = Linea(c.strSeriale);
        // Positions count from 1. Two bytes are enough to compare the address, so a reply from
        // another keypad is refused as such before the full length is required.
        Richiedi_Lunghezza(r, 2);
        if (At(r, 1) != linea || At(r, 2) != c.intNodo)
            Fallisci(errori::kRifiutata, QStringLiteral("The reply is for line %1 node %2, not line %3 node %4")
                                             .arg(At(r, 1))
                                             .arg(At(r, 2))
                                             .arg(linea)
                                             .arg(c.intNodo));
        if (c.intNodo < kPrimoNodo || c.intNodo > kUltimoNodo)
            Fallisci(errori::kRisposta, QStringLiteral("Node %1 is not a keypad node").arg(c.intNodo));
        Richiedi_Lunghezza(r, kCaricoTastiere.dimensione);
        Recordset rs = Righe(db, "Tastiere", QStringLiteral("Num_Seriale = ? AND Num_Nodo = ?"), {linea, c.intNodo});
        // A new row needs no separate key assignment: the record carries `Num_Seriale` and
        // `Num_Nodo`, already checked against the context.
        rs.eof() ? rs.addNew() : rs.edit();
        t::Leggi_Record(kCaricoTastiere, r, 1, rs);
        rs.update();
        return Colonna_Linea("UpTastiere", linea);
    });
}
