/*
 * Moves the output records of one bus node between `Uscite` and the panel. Rows are taken by line
 * and node in `Num_Uscita` order and paired with the records by position. The download needs the
 * rows to exist, while the upload can also create the whole set for a node that has none.
 */
#include "families/dorvo/codecs/UsciteDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"

using namespace codec::frame;
namespace t = codec::tracciato;

namespace {

const t::Campo kCampiUscita[] = {t::Byte("Num_Uscita"), t::Byte("Tipo"), t::Byte("Prog"), t::Costante(0x00),
                                 t::Maschera("Settori")};
const t::Tracciato kUscita{"Uscite", kCampiUscita};

QString colonnaStampUscite(int linea) { return linea == 0 ? QStringLiteral("UpUscite") : Colonna_Linea("UpConc", linea); }

}  // namespace

RisultatoScarico DownOutput(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownOutput", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const int linea = Linea(c.strSeriale);
        Recordset rs = Righe(db, "Uscite", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, c.intNodo},
                             QStringLiteral("Num_Uscita"));
        Richiedi_Righe(rs, c.intNumUscite, "Uscite");
        for (int k = 0; k < c.intNumUscite; ++k, rs.moveNext()) t::Scrivi_Record(kUscita, rs, out);
    });
}

RisultatoCarico UpOutput(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpOutput", c.strCodiceImp, [&](Database& db) {
        const int linea = Linea(c.strSeriale);
        Verifica_Nodo(r, linea, c.intNodo);
        const int n = c.intNumUscite;
        // A negative count would make the length check below pass for a short reply.
        if (n < 0) Fallisci(errori::kValore, QStringLiteral("%1 output records").arg(n));
        Richiedi_Lunghezza(r, 1 + qint64(kUscita.dimensione) * n);
        Recordset rs = Righe(db, "Uscite", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, c.intNodo},
                             QStringLiteral("Num_Uscita"));
        // Decided once, before the first row is added, so that one load either adds all its rows
        // or edits all of them.
        const bool nuove = rs.eof();
        if (!nuove) Richiedi_Righe(rs, n, "Uscite");
        for (int k = 0; k < n; ++k) {
            nuove ? rs.addNew() : rs.edit();
            // The record holds no address, so line and node come from the context.
            rs.setField(QStringLiteral("Seriale"), linea);
            rs.setField(QStringLiteral("Nodo"), c.intNodo);
            // Byte 1 is the node address; record k starts at 2 + 7k, the second one at 9.
            t::Leggi_Record(kUscita, r, 2 + kUscita.dimensione * k, rs);
            if (nuove) {  // the telephone-control codes are the PC's own: an existing row keeps them
                rs.setField(QStringLiteral("DTMF_On"), 0);
                rs.setField(QStringLiteral("DTMF_Off"), 0);
                rs.setField(QStringLiteral("ZonaAssociata"), 0);
            }
            rs.update();
            // Moves on to the next stored row; in the adding case each pass makes its own.
            if (!nuove) rs.moveNext();
        }
        return colonnaStampUscite(linea);
    });
}
