#include "codecs/structure/dorvo/UsciteDorvo.h"

#include "codecs/StatoCodec.h"
#include "codecs/structure/CodecFrame.h"

using namespace codec::frame;

namespace {

constexpr int kRecord = 7;

QString colonnaStamp(int linea) { return linea == 0 ? QStringLiteral("UpUscite") : Colonna_Linea("UpConc", linea); }

}  // namespace

RisultatoScarico DownOutput(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownOutput", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const int linea = Linea(c.strSeriale);
        Recordset rs = Righe(db, "Uscite", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, c.intNodo},
                             QStringLiteral("Num_Uscita"));
        Richiedi_Righe(rs, c.intNumUscite, "Uscite");
        for (int k = 0; k < c.intNumUscite; ++k, rs.moveNext()) {
            out += Car(Byte(rs, "Num_Uscita"));
            out += Car(Byte(rs, "Tipo"));
            out += Car(Byte(rs, "Prog"));
            out += Car(0x00);
            Aggiungi_Maschera(out, rs, "Settori");
        }
    });
}

RisultatoScarico DownOutput()
{
    const ContestoCodec c = Contesto_Corrente();
    bool numero = false;
    const int linea = c.strSeriale.trimmed().toInt(&numero);
    if (numero) StatoCodec().intSeriale = static_cast<qint16>(linea);
    return DownOutput(c);
}

RisultatoCarico UpOutput(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpOutput", c.strCodiceImp, [&](Database& db) {
        const int linea = Linea(c.strSeriale);
        Verifica_Nodo(r, linea, c.intNodo);
        const int n = c.intNumUscite;
        if (n < 0) Fallisci(errori::kValore, QStringLiteral("%1 output records").arg(n));
        Richiedi_Lunghezza(r, 1 + qint64(kRecord) * n);
        Recordset rs = Righe(db, "Uscite", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, c.intNodo},
                             QStringLiteral("Num_Uscita"));
        const bool nuove = rs.eof();
        if (!nuove) Richiedi_Righe(rs, n, "Uscite");
        for (int k = 0; k < n; ++k) {
            const int p = 2 + kRecord * k;
            nuove ? rs.addNew() : rs.edit();
            rs.setField(QStringLiteral("Seriale"), linea);
            rs.setField(QStringLiteral("Nodo"), c.intNodo);
            rs.setField(QStringLiteral("Num_Uscita"), At(r, p));
            rs.setField(QStringLiteral("Tipo"), At(r, p + 1));
            rs.setField(QStringLiteral("Prog"), At(r, p + 2));
            rs.setField(QStringLiteral("Settori"), Maschera(r, p + 4));
            rs.setField(QStringLiteral("DTMF_On"), 0);
            rs.setField(QStringLiteral("DTMF_Off"), 0);
            rs.setField(QStringLiteral("ZonaAssociata"), 0);
            rs.update();
            if (!nuove) rs.moveNext();
        }
        return colonnaStamp(linea);
    });
}

RisultatoCarico UpOutput(const QByteArray& risposta) { return UpOutput(Contesto_Corrente(), risposta); }
