/*
 * Transfers the zone pairs of the AND groups between `Gruppi_And` and the panel, 32 groups to a
 * frame. Rows and records are matched by their place in `Num_Gruppo` order. The download sends one
 * frame from a chosen group, while the upload takes one or two joined frames and rewrites as many
 * rows from the first.
 */
#include "families/dorvo/codecs/ZoneAndDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"

using namespace codec::frame;
namespace t = codec::tracciato;

namespace {

constexpr int kPerFrame = 32;
// The group byte is the row's own number: sent, never stored from a reply.
const t::Campo kCampiGruppo[] = {t::Solo_Scarico(t::Byte("Num_Gruppo")),
                                 t::Byte("Num_SerialeA"), t::Byte("Num_NodoA"), t::Byte("Num_ZonaA"),
                                 t::Byte("Num_SerialeB"), t::Byte("Num_NodoB"), t::Byte("Num_ZonaB")};
const t::Tracciato kGruppo{"Gruppi_And", kCampiGruppo};

}  // namespace

RisultatoScarico DownZoneAnd(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownZoneAnd", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        Recordset rs = Righe(db, "Gruppi_And", {}, {}, QStringLiteral("Num_Gruppo"));
        if (c.intPrimoGruppo != 1 && !rs.findFirst(QStringLiteral("Num_Gruppo = ?"), {c.intPrimoGruppo}))
            Fallisci(errori::kRiga, QStringLiteral("No AND group %1").arg(c.intPrimoGruppo));
        // No current row means that nothing is left to send, so the start is put at the end and
        // the check below fails. With 64 rows, group 33 starts at position 32 and leaves exactly
        // 32.
        const int inizio = rs.eof() ? rs.recordCount() : rs.absolutePosition();
        if (rs.recordCount() - inizio < kPerFrame)
            Fallisci(errori::kRiga, QStringLiteral("%1 AND groups from group %2 are needed, %3 found")
                                        .arg(kPerFrame)
                                        .arg(c.intPrimoGruppo)
                                        .arg(rs.recordCount() - inizio));
        for (int g = 0; g < kPerFrame; ++g, rs.moveNext()) t::Scrivi_Record(kGruppo, rs, out);
    });
}

RisultatoCarico UpZoneAnd(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpZoneAnd", c.strCodiceImp, [&](Database& db) {
        const int trama = kGruppo.dimensione * kPerFrame;
        if (r.size() != trama && r.size() != 2 * trama)
            Fallisci(errori::kRisposta,
                     QStringLiteral("The reply has %1 bytes, not %2 or %3").arg(r.size()).arg(trama).arg(2 * trama));
        // The length test above admits two sizes, so this is 32 or 64.
        const int gruppi = r.size() / kGruppo.dimensione;
        const int linee = Numero_Seriali(c.strTipoCentrale);
        Recordset rs = Righe(db, "Gruppi_And", {}, {}, QStringLiteral("Num_Gruppo"));
        Richiedi_Righe(rs, gruppi, "Gruppi_And");
        for (int g = 0; g < gruppi; ++g, rs.moveNext()) {
            // Records start at 1, 8, 15 and so on; group 33, first of the second frame, starts at
            // 225. The group byte is at p, which puts the line of zone A at p + 1.
            const int p = 1 + kGruppo.dimensione * g;
            rs.edit();
            t::Leggi_Record(kGruppo, r, p, rs);
            // A zone-A line the model does not have is stored as no line.
            if (At(r, p + 1) > linee) rs.setField(QStringLiteral("Num_SerialeA"), 0);
            rs.update();
        }
        return QStringLiteral("UpZoneAnd");
    });
}
