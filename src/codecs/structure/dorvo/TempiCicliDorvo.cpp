#include "codecs/structure/dorvo/TempiCicliDorvo.h"

#include "codecs/structure/CodecFrame.h"

using namespace codec::frame;

namespace {

const char* const kCentrale[] = {"OffRonda",    "Ronda1",        "CicliFurto", "CicliSabotaggio", "CicliPanico",
                                 "CicliIncendio", "CicliTecno", "CicliTeleS", "Reset"};
const char* const kSettore[] = {"AllIncendio", "AllTecno", "Tempo_E", "Tempo_O"};

// Seconds to tens of seconds, rounded to the nearest with halves to the even neighbour (25 -> 2, 35 -> 4).
qint64 decine(qint64 secondi)
{
    qint64 q = secondi / 10;
    const qint64 resto = secondi % 10;
    if (resto > 5 || (resto == 5 && (q % 2) != 0)) ++q;
    return q;
}

}  // namespace

RisultatoScarico DownTempiCicli(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownTempiCicli", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        Recordset centrale = Prima_Riga(db, "Centrale");
        const int n = Byte(centrale, "Max_Settori");
        Recordset settori = Righe(db, "Settori", {}, {}, QStringLiteral("Num_Settore"));
        Richiedi_Righe(settori, n, "Settori");
        out += Car(n);
        for (int k = 0; k < n; ++k, settori.moveNext()) {
            const qint64 generale = Intero(settori, "AllGenerale");
            out += Car(Campo(generale < 0 ? generale : decine(generale), 8, "AllGenerale / 10"));
            for (const char* colonna : kSettore) out += Car(Byte(settori, colonna));
        }
        for (const char* colonna : kCentrale) out += Car(Byte(centrale, colonna));
    });
}

RisultatoScarico DownTempiCicli() { return DownTempiCicli(Contesto_Corrente()); }

RisultatoCarico UpTempiCicli(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpTempiCicli", c.strCodiceImp, [&](Database& db) {
        Richiedi_Lunghezza(r, 1);
        const int n = At(r, 1);
        Richiedi_Lunghezza(r, 5 * n + 10);
        Recordset settori = Righe(db, "Settori", {}, {}, QStringLiteral("Num_Settore"));
        Richiedi_Righe(settori, n, "Settori");
        Recordset centrale = Prima_Riga(db, "Centrale");
        for (int k = 0; k < n; ++k, settori.moveNext()) {
            const int p = 2 + 5 * k;
            settori.edit();
            settori.setField(QStringLiteral("AllGenerale"), At(r, p) * 10);
            for (int i = 0; i < 4; ++i) settori.setField(QString::fromLatin1(kSettore[i]), At(r, p + 1 + i));
            settori.update();
        }
        centrale.edit();
        for (int i = 0; i < 9; ++i) centrale.setField(QString::fromLatin1(kCentrale[i]), At(r, 5 * n + 2 + i));
        centrale.update();
        return QStringLiteral("UpTempCicl");
    });
}

RisultatoCarico UpTempiCicli(const QByteArray& risposta) { return UpTempiCicli(Contesto_Corrente(), risposta); }
