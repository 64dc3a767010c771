/*
 * Converts the times of the sectors and the cycles of the central unit to and from one frame: a
 * count byte, one record for each sector, then one `Centrale` record. Sectors have no number in
 * the frame, so the k-th record belongs to the k-th row by `Num_Settore`, and both directions must
 * keep that order.
 */
#include "families/dorvo/codecs/TempiCicliDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"

using namespace codec::frame;

namespace t = codec::tracciato;

namespace {

const t::Campo kCampiSettore[] = {t::Decine("AllGenerale"), t::Byte("AllIncendio"), t::Byte("AllTecno"),
                                  t::Byte("Tempo_E"), t::Byte("Tempo_O")};
const t::Campo kCampiCentrale[] = {t::Byte("OffRonda"),     t::Byte("Ronda1"),         t::Byte("CicliFurto"),
                                   t::Byte("CicliSabotaggio"), t::Byte("CicliPanico"), t::Byte("CicliIncendio"),
                                   t::Byte("CicliTecno"),   t::Byte("CicliTeleS"),     t::Byte("Reset")};
const t::Tracciato kSettore{"Settori", kCampiSettore};
const t::Tracciato kCentrale{"Centrale", kCampiCentrale};

}  // namespace

RisultatoScarico DownTempiCicli(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownTempiCicli", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        Recordset centrale = Prima_Riga(db, "Centrale");
        const int n = Byte(centrale, "Max_Settori");
        Recordset settori = Righe(db, "Settori", {}, {}, QStringLiteral("Num_Settore"));
        Richiedi_Righe(settori, n, "Settori");
        out += Car(n);
        for (int k = 0; k < n; ++k, settori.moveNext()) t::Scrivi_Record(kSettore, settori, out);
        t::Scrivi_Record(kCentrale, centrale, out);
    });
}

RisultatoCarico UpTempiCicli(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpTempiCicli", c.strCodiceImp, [&](Database& db) {
        Richiedi_Lunghezza(r, 1);
        const int n = At(r, 1);
        // With 5-byte sector records and a 9-byte `Centrale` record, a count of 12 needs 1 + 60 +
        // 9 = 70 bytes.
        Richiedi_Lunghezza(r, 1 + qint64(kSettore.dimensione) * n + kCentrale.dimensione);
        Recordset settori = Righe(db, "Settori", {}, {}, QStringLiteral("Num_Settore"));
        // The rows must exist beforehand, since the loop edits them and adds none.
        Richiedi_Righe(settori, n, "Settori");
        Recordset centrale = Prima_Riga(db, "Centrale");
        for (int k = 0; k < n; ++k, settori.moveNext()) {
            settori.edit();
            // Position 1 is the count, so sector record k (from 0) starts at 2 + 5k: the third one
            // at 12.
            t::Leggi_Record(kSettore, r, 2 + kSettore.dimensione * k, settori);
            settori.update();
        }
        centrale.edit();
        // The record after the last sector: position 62 for 12 sectors.
        t::Leggi_Record(kCentrale, r, 2 + kSettore.dimensione * n, centrale);
        centrale.update();
        return QStringLiteral("UpTempCicl");
    });
}
