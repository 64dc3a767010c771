#include "codecs/structure/dorvo/ZoneAndDorvo.h"

#include "codecs/structure/CodecFrame.h"

using namespace codec::frame;

namespace {

constexpr int kRecord = 7;
constexpr int kPerFrame = 32;
const char* const kColonne[kRecord] = {"Num_Gruppo", "Num_SerialeA", "Num_NodoA", "Num_ZonaA",
                                       "Num_SerialeB", "Num_NodoB", "Num_ZonaB"};

}  // namespace

RisultatoScarico DownZoneAnd(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownZoneAnd", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        Recordset rs = Righe(db, "Gruppi_And", {}, {}, QStringLiteral("Num_Gruppo"));
        if (c.intPrimoGruppo != 1 && !rs.findFirst(QStringLiteral("Num_Gruppo = ?"), {c.intPrimoGruppo}))
            Fallisci(errori::kRiga, QStringLiteral("No AND group %1").arg(c.intPrimoGruppo));
        const int inizio = rs.eof() ? rs.recordCount() : rs.absolutePosition();
        if (rs.recordCount() - inizio < kPerFrame)
            Fallisci(errori::kRiga, QStringLiteral("%1 AND groups from group %2 are needed, %3 found")
                                        .arg(kPerFrame)
                                        .arg(c.intPrimoGruppo)
                                        .arg(rs.recordCount() - inizio));
        for (int g = 0; g < kPerFrame; ++g, rs.moveNext())
            for (const char* colonna : kColonne) out += Car(Byte(rs, colonna));
    });
}

RisultatoScarico DownZoneAnd() { return DownZoneAnd(Contesto_Corrente()); }

RisultatoCarico UpZoneAnd(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpZoneAnd", c.strCodiceImp, [&](Database& db) {
        if (r.size() != kRecord * kPerFrame && r.size() != 2 * kRecord * kPerFrame)
            Fallisci(errori::kRisposta, QStringLiteral("The reply has %1 bytes, not %2 or %3")
                                            .arg(r.size())
                                            .arg(kRecord * kPerFrame)
                                            .arg(2 * kRecord * kPerFrame));
        const int gruppi = r.size() / kRecord;
        const int linee = Numero_Seriali(c.strTipoCentrale);
        Recordset rs = Righe(db, "Gruppi_And", {}, {}, QStringLiteral("Num_Gruppo"));
        Richiedi_Righe(rs, gruppi, "Gruppi_And");
        for (int g = 0; g < gruppi; ++g, rs.moveNext()) {
            const int p = 1 + kRecord * g;
            const int lineaA = At(r, p + 1);
            rs.edit();
            rs.setField(QStringLiteral("Num_SerialeA"), lineaA <= linee ? lineaA : 0);
            rs.setField(QStringLiteral("Num_NodoA"), At(r, p + 2));
            rs.setField(QStringLiteral("Num_ZonaA"), At(r, p + 3));
            rs.setField(QStringLiteral("Num_SerialeB"), At(r, p + 4));
            rs.setField(QStringLiteral("Num_NodoB"), At(r, p + 5));
            rs.setField(QStringLiteral("Num_ZonaB"), At(r, p + 6));
            rs.update();
        }
        return QStringLiteral("UpZoneAnd");
    });
}

RisultatoCarico UpZoneAnd(const QByteArray& risposta) { return UpZoneAnd(Contesto_Corrente(), risposta); }
