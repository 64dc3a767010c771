#include "codecs/structure/dorvo/IngressiDorvo.h"

#include "codecs/StatoCodec.h"
#include "codecs/structure/CodecFrame.h"

using namespace codec::frame;

namespace {

constexpr int kRecord = 25;
constexpr int kNome = 16;

QString colonnaStamp(int linea) { return linea == 0 ? QStringLiteral("UpZone") : Colonna_Linea("UpConc", linea); }

}  // namespace

RisultatoScarico DownIngressi(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownIngressi", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const int linea = Linea(c.strSeriale);
        Recordset rs = Righe(db, "Zone", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, c.intNodo},
                             QStringLiteral("Zona"));
        Richiedi_Righe(rs, c.intNumIngressi, "Zone");
        for (int k = 0; k < c.intNumIngressi; ++k, rs.moveNext()) {
            out += Car(Byte(rs, "Zona"));
            out += Car(Byte(rs, "TipoIngresso"));
            out += Car(Byte(rs, "Stato_Compl"));
            out += Car(Byte(rs, "Stato_Aus"));
            out += Car(0xFF);
            out += Car(0x00);
            Aggiungi_Maschera(out, rs, "Settori");
            out += Nome_Fisso(rs.text(QStringLiteral("Descrizione")), kNome);
        }
    });
}

RisultatoScarico DownIngressi()
{
    const ContestoCodec c = Contesto_Corrente();
    bool numero = false;
    const int linea = c.strSeriale.trimmed().toInt(&numero);
    if (numero) StatoCodec().intSeriale = static_cast<qint16>(linea);
    return DownIngressi(c);
}

RisultatoCarico UpIngressi(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpIngressi", c.strCodiceImp, [&](Database& db) {
        const int linea = Linea(c.strSeriale);
        Verifica_Nodo(r, linea, c.intNodo);
        const int n = c.intNumIngressi;
        if (n < 0) Fallisci(errori::kValore, QStringLiteral("%1 zone records").arg(n));
        Richiedi_Lunghezza(r, 1 + qint64(kRecord) * n);
        Recordset rs = Righe(db, "Zone", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, c.intNodo},
                             QStringLiteral("Zona"));
        const bool nuove = rs.eof();
        if (!nuove) Richiedi_Righe(rs, n, "Zone");
        for (int k = 0; k < n; ++k) {
            const int p = 2 + kRecord * k;
            nuove ? rs.addNew() : rs.edit();
            rs.setField(QStringLiteral("Seriale"), linea);
            rs.setField(QStringLiteral("Nodo"), c.intNodo);
            rs.setField(QStringLiteral("Zona"), At(r, p));
            rs.setField(QStringLiteral("TipoIngresso"), At(r, p + 1));
            rs.setField(QStringLiteral("Stato_Compl"), At(r, p + 2));
            rs.setField(QStringLiteral("Stato_Aus"), At(r, p + 3));
            rs.setField(QStringLiteral("Settori"), Maschera(r, p + 6));
            rs.setField(QStringLiteral("Descrizione"), Nome_Letto(r, p + 9, kNome));
            rs.update();
            if (!nuove) rs.moveNext();
        }
        return colonnaStamp(linea);
    });
}

RisultatoCarico UpIngressi(const QByteArray& risposta) { return UpIngressi(Contesto_Corrente(), risposta); }
