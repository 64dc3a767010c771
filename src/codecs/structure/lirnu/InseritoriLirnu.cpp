#include "codecs/structure/lirnu/InseritoriLirnu.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/lirnu/SchedeLirnu.h"

using namespace codec::frame;
using codec::lirnu::Tuvio;

namespace {

constexpr int kInseritoriLirnu = 4;
const char* const kAreeTuvio[] = {"Settori1", "Settori2", "Settori3"};

}  // namespace

RisultatoScarico DownInsLirnu(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownInsLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        Recordset rs = Righe(db, "Inseritori");
        if (Tuvio(c.strTipoCentrale)) {
            for (; !rs.eof(); rs.moveNext())
                for (const char* colonna : kAreeTuvio) out += Car(Byte(rs, colonna));
            return;
        }
        Richiedi_Righe(rs, kInseritoriLirnu, "Inseritori");
        int settori[kInseritoriLirnu];
        for (int k = 0; k < kInseritoriLirnu; ++k, rs.moveNext()) settori[k] = Campo(rs, "Settori", 3);
        out += Car(settori[0] + 16 * settori[1]);
        out += Car(settori[2] + 16 * settori[3]);
    });
}

RisultatoScarico DownInsLirnu() { return DownInsLirnu(Contesto_Corrente()); }

RisultatoCarico UpInsLirnu(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpInsLirnu", c.strCodiceImp, [&](Database& db) {
        Recordset rs = Righe(db, "Inseritori");
        if (Tuvio(c.strTipoCentrale)) {
            Richiedi_Lunghezza(r, 3 * qint64(rs.recordCount()));
            for (int p = 1; !rs.eof(); rs.moveNext(), p += 3) {
                rs.edit();
                for (int i = 0; i < 3; ++i) rs.setField(QString::fromLatin1(kAreeTuvio[i]), At(r, p + i));
                rs.update();
            }
        } else {
            Richiedi_Lunghezza(r, kInseritoriLirnu / 2);
            Richiedi_Righe(rs, kInseritoriLirnu, "Inseritori");
            for (int k = 0; k < kInseritoriLirnu; ++k, rs.moveNext()) {
                const int b = At(r, 1 + k / 2);
                rs.edit();
                rs.setField(QStringLiteral("Settori"), (k % 2) ? (b & 112) / 16 : b & 7);
                rs.update();
            }
        }
        return QStringLiteral("UpInse1");
    });
}

RisultatoCarico UpInsLirnu(const QByteArray& risposta) { return UpInsLirnu(Contesto_Corrente(), risposta); }
