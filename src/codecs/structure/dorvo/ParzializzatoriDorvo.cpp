#include "codecs/structure/dorvo/ParzializzatoriDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/dorvo/DispositiviDorvo.h"

using namespace codec::frame;

namespace {

const codec::dorvo::Dispositivo kParzializzatore{"Parzializzatori", 32, 35, 9};

}  // namespace

RisultatoScarico DownParzializzatori(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownParzializzatori", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        codec::dorvo::Scarica_Linea(db, kParzializzatore, Linea(c.strSeriale), out, [](const Recordset& rs, QByteArray& o) {
            o += Car(Byte(rs, "Nodo"));
            o += Car(Byte(rs, "AssIns"));
            o += Car(Byte(rs, "Stato1"));
            o += Car(0);
            o += Car(0);
            Aggiungi_Maschera(o, rs, "Settori");
        });
    });
}

RisultatoScarico DownParzializzatori() { return DownParzializzatori(Contesto_Corrente()); }

RisultatoCarico UpParzializzatori(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpParzializzatori", c.strCodiceImp, [&](Database& db) {
        const int linea = Linea(c.strSeriale);
        codec::dorvo::Carica_Linea(db, kParzializzatore, linea, r, [](Recordset& rs, const QByteArray& risp, int p) {
            rs.setField(QStringLiteral("Versione"), Testo_Versione(At(risp, p + 1)));
            rs.setField(QStringLiteral("AssIns"), At(risp, p + 2));
            rs.setField(QStringLiteral("Stato1"), At(risp, p + 3));
            rs.setField(QStringLiteral("Settori"), Maschera(risp, p + 6));
        });
        return Colonna_Linea("UpParz", linea);
    });
}

RisultatoCarico UpParzializzatori(const QByteArray& risposta) { return UpParzializzatori(Contesto_Corrente(), risposta); }
