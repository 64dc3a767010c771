#include "families/lirnu/codecs/TempiLirnu.h"

#include "codecs/structure/CodecFrame.h"
#include "families/lirnu/codecs/SchedeLirnu.h"

using namespace codec::frame;
using codec::lirnu::Tuvio;

namespace {

constexpr int kEntrataTuvio[] = {0, 5, 10, 15, 20, 30, 40, 50, 60, 90};

// a / b rounded to the nearest whole number, halves to the even neighbour (a >= 0, b > 0).
qint64 arrotonda(qint64 a, qint64 b)
{
    qint64 q = a / b;
    const qint64 resto2 = 2 * (a % b);
    if (resto2 > b || (resto2 == b && (q % 2) != 0)) ++q;
    return q;
}

// The time-out byte: 1 for a time-out of 0, else 60 seconds a unit.
int byteTimeOut(const Recordset& centrale)
{
    const qint64 t = Intero(centrale, "TimeOutRete");
    if (t < 0) Fallisci(errori::kValore, QStringLiteral("TimeOutRete = %1").arg(t));
    const qint64 tempo = t & 7;
    return Campo(tempo == 0 ? 1 : 60 * tempo, 8, "the time-out in seconds");
}

int timeOutLetto(int byte) { return byte == 1 ? 0 : int(arrotonda(byte, 60)); }

}  // namespace

int Codice_Entrata_Tuvio(qint64 secondi)
{
    for (int k = 0; k < 10; ++k)
        if (kEntrataTuvio[k] == secondi) return k;
    return 0;
}

int Secondi_Entrata_Tuvio(int codice) { return codice >= 0 && codice <= 9 ? kEntrataTuvio[codice] : 0; }

RisultatoScarico DownTempiContegLirnu(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownTempiContegLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const bool tuvio = Tuvio(c.strTipoCentrale);
        Recordset settori = Righe(db, "Settori", {}, {}, QStringLiteral("Num_Settore"));
        Richiedi_Righe(settori, 1, "Settori");
        const qint64 entrata = Intero(settori, "Tempo_E");
        Recordset centrale = Prima_Riga(db, "Centrale");
        const int allarme = Campo(centrale, "TempoAllarme", 4);
        int codice = 0;
        if (tuvio) {
            codice = Codice_Entrata_Tuvio(entrata);
        } else {
            // Tens of seconds in the low nibble: a longer time would carry into the alarm time.
            if (entrata < 0) Fallisci(errori::kValore, QStringLiteral("Tempo_E = %1").arg(entrata));
            codice = Campo(arrotonda(entrata, 10), 4, "Tempo_E / 10");
        }
        out += Car(16 * allarme + codice);
        const int contatore = Campo(centrale, "ContAllarmi", 4);
        if (tuvio) {
            out += Car(contatore);
            out += Car(byteTimeOut(centrale));
        } else if (c.intVersioneNota != 0) {
            const qint64 opzioni = Intero(centrale, "TimeOutRete");
            out += Car(contatore + ((opzioni & 8) ? 128 : 0) + ((opzioni & 16) ? 64 : 0));
            out += Car(byteTimeOut(centrale));
        } else {
            out += Car(contatore);
        }
    });
}

RisultatoCarico UpTempiContegLirnu(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpTempiContegLirnu", c.strCodiceImp, [&](Database& db) {
        const bool tuvio = Tuvio(c.strTipoCentrale);
        const bool timeOut = tuvio || c.intVersioneNota != 0;
        Richiedi_Lunghezza(r, timeOut ? 3 : 2);
        const int codice = At(r, 1) & 15;
        const int entrata = tuvio ? Secondi_Entrata_Tuvio(codice) : 10 * codice;
        // The sector count that the configuration of the family sets: 3, or 8 on Tuvio.
        const int settori = tuvio ? 8 : 3;
        Recordset rs = Righe(db, "Settori", {}, {}, QStringLiteral("Num_Settore"));
        Richiedi_Righe(rs, settori, "Settori");
        for (int i = 0; i < settori; ++i, rs.moveNext()) {
            rs.edit();
            rs.setField(QStringLiteral("Tempo_E"), entrata);
            rs.update();
        }
        Recordset centrale = Prima_Riga(db, "Centrale");
        centrale.edit();
        centrale.setField(QStringLiteral("TempoAllarme"), (At(r, 1) & 240) / 16);
        centrale.setField(QStringLiteral("ContAllarmi"), At(r, 2) & 15);
        if (timeOut) {
            int valore = timeOutLetto(At(r, 3));
            if (!tuvio) valore += ((At(r, 2) & 64) ? 16 : 0) + ((At(r, 2) & 128) ? 8 : 0);
            centrale.setField(QStringLiteral("TimeOutRete"), valore);
        }
        centrale.update();
        return QStringLiteral("UpTempCicl");
    });
}
