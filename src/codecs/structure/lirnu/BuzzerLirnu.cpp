#include "codecs/structure/lirnu/BuzzerLirnu.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/lirnu/SchedeLirnu.h"

using namespace codec::frame;
using codec::lirnu::Tuvio;

namespace {

struct Opzione {
    const char* colonna;
    int bit;
    bool soloTuvio;
};
// Each travels as one bit. `TipoChiave` is a number 0 or 1; the others are yes/no values (a stored -1 is yes).
const Opzione kOpzioni[] = {{"Buzzer", 7, false},    {"Masking", 4, false}, {"TipoChiave", 6, false},
                            {"ProgOrario", 5, true}, {"Esclusione", 3, true}, {"Blocco", 2, true},
                            {"AbilBuzzer", 1, true}};

}  // namespace

RisultatoScarico DownBuzzer(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownBuzzer", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const bool tuvio = Tuvio(c.strTipoCentrale);
        Recordset rs = Prima_Riga(db, "Centrale");
        int b = 0;
        for (const Opzione& o : kOpzioni)
            if (tuvio || !o.soloTuvio)
                b |= (o.bit == 6 ? Campo(rs, o.colonna, 1) : SiNo(rs, o.colonna)) << o.bit;
        out += Car(b);
        if (tuvio) out += Car(0);
    });
}

RisultatoScarico DownBuzzer() { return DownBuzzer(Contesto_Corrente()); }

RisultatoCarico UpBuzzer(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpBuzzer", c.strCodiceImp, [&](Database& db) {
        const bool tuvio = Tuvio(c.strTipoCentrale);
        Richiedi_Lunghezza(r, 1);
        const int b = At(r, 1);
        Recordset rs = Prima_Riga(db, "Centrale");
        rs.edit();
        for (const Opzione& o : kOpzioni)
            if (tuvio || !o.soloTuvio) rs.setField(QString::fromLatin1(o.colonna), (b >> o.bit) & 1);
        rs.update();
        return QStringLiteral("UpCentrale");
    });
}

RisultatoCarico UpBuzzer(const QByteArray& risposta) { return UpBuzzer(Contesto_Corrente(), risposta); }
