#include "families/dorvo/codecs/SettoriDorvo.h"

#include "codecs/StatoCodec.h"
#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"
#include "storage/StatoArchivi.h"

using namespace codec::frame;

namespace t = codec::tracciato;

namespace {

const t::Campo kCampiNomeSettore[] = {t::Byte("Num_Settore"), t::Byte("Prog"), t::Costante(0), t::Nome("Nomina", 16)};
const t::Tracciato kNomeSettore{"Settori", kCampiNomeSettore};
constexpr int kPerFrameSettori = 12;
constexpr int kMassimo = 24;

// Position of sector k in the joined reply: the second frame's count byte sits before sector 13.
int posizione(int k) { return (k <= kPerFrameSettori ? 2 : 3) + kNomeSettore.dimensione * (k - 1); }

}  // namespace

ScaricoSettori DownSettori(const ContestoCodec& c)
{
    int conteggio = 0;
    ScaricoSettori out;
    static_cast<RisultatoScarico&>(out) = Esegui_Scarico("Scarico.DownSettori", c.strCodiceImp, [&](Database& db, QByteArray& dati) {
        const int n = Byte(Prima_Riga(db, "Centrale"), "Max_Settori");
        const int limite = c.strTipoCentrale == QLatin1String("Dorvmaxim") ? kMassimo : kPerFrameSettori;
        if (n > limite)
            Fallisci(errori::kValore, QStringLiteral("Max_Settori = %1: a %2 panel has at most %3 sectors")
                                          .arg(n)
                                          .arg(c.strTipoCentrale)
                                          .arg(limite));
        int primo = 0, ultimo = 0;
        if (c.intPrimoSettore == 1) {
            primo = 1, ultimo = std::min(n, kPerFrameSettori);
        } else if (c.intPrimoSettore == kPerFrameSettori + 1 && n > kPerFrameSettori) {
            primo = kPerFrameSettori + 1, ultimo = n;
        } else {
            Fallisci(errori::kValore, QStringLiteral("No sector frame starts at sector %1 of %2").arg(c.intPrimoSettore).arg(n));
        }
        Recordset rs = Righe(db, "Settori", {}, {}, QStringLiteral("Num_Settore"));
        Richiedi_Righe(rs, ultimo, "Settori");
        dati += Car(n);
        for (int k = 1; k < primo; ++k) rs.moveNext();
        for (int k = primo; k <= ultimo; ++k, rs.moveNext()) t::Scrivi_Record(kNomeSettore, rs, dati);
        conteggio = n;
    });
    if (out.ok) out.intSettoriTrasf = conteggio;
    return out;
}

RisultatoSettori UpSettori(const ContestoCodec& c, const QByteArray& r)
{
    int n = 0;
    RisultatoSettori out;
    static_cast<RisultatoCarico&>(out) = Esegui_Carico("Carico.UpSettori", c.strCodiceImp, [&](Database& db) {
        Richiedi_Lunghezza(r, 1);
        n = At(r, 1);
        if (n > kMassimo)
            Fallisci(errori::kRisposta, QStringLiteral("The reply counts %1 sectors, at most %2 exist").arg(n).arg(kMassimo));
        if (n > 0) Richiedi_Lunghezza(r, posizione(n) + kNomeSettore.dimensione - 1);
        Recordset settori = Righe(db, "Settori", {}, {}, QStringLiteral("Num_Settore"));
        Richiedi_Righe(settori, n, "Settori");
        Recordset centrale = Prima_Riga(db, "Centrale");
        centrale.edit();
        centrale.setField(QStringLiteral("Max_Settori"), n);
        centrale.update();
        for (int k = 1; k <= n; ++k, settori.moveNext()) {
            settori.edit();
            t::Leggi_Record(kNomeSettore, r, posizione(k), settori);
            settori.update();
        }
        return QStringLiteral("UpSettori");
    });
    if (out.ok) out.intSettoriTrasf = n;
    return out;
}

void Condividi_Settori(StatoImpianto& stato, const RisultatoSettori& r)
{
    if (!r.ok) return;
    StatoArchivi(stato).intMaxSettori = static_cast<qint16>(r.intSettoriTrasf);
    StatoCodec().intSettoriTrasf = static_cast<qint16>(r.intSettoriTrasf);
}
