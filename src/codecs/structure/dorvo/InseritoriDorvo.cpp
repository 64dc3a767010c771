#include "codecs/structure/dorvo/InseritoriDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/dorvo/DispositiviDorvo.h"

using namespace codec::frame;

namespace {

const codec::dorvo::Dispositivo kInseritore{"Inseritori", 24, 31, 6};

}  // namespace

RisultatoScarico DownInseritori(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownInseritori", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        codec::dorvo::Scarica_Linea(db, kInseritore, Linea(c.strSeriale), out, [](const Recordset& rs, QByteArray& o) {
            o += Car(Byte(rs, "Nodo"));
            o += Car(0);
            Aggiungi_Maschera(o, rs, "Settori");
        });
    });
}

RisultatoScarico DownInseritori() { return DownInseritori(Contesto_Corrente()); }

RisultatoCarico UpInseritori(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpInseritori", c.strCodiceImp, [&](Database& db) {
        const int linea = Linea(c.strSeriale);
        codec::dorvo::Carica_Linea(db, kInseritore, linea, r, [](Recordset& rs, const QByteArray& risp, int p) {
            rs.setField(QStringLiteral("Versione"), Testo_Versione(At(risp, p + 1)));
            rs.setField(QStringLiteral("Settori"), Maschera(risp, p + 3));
        });
        return Colonna_Linea("UpInse", linea);
    });
}

RisultatoCarico UpInseritori(const QByteArray& risposta) { return UpInseritori(Contesto_Corrente(), risposta); }
