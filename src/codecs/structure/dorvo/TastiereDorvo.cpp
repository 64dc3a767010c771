#include "codecs/structure/dorvo/TastiereDorvo.h"

#include "codecs/structure/CodecFrame.h"

using namespace codec::frame;

namespace {

constexpr int kPrimoNodo = 16, kUltimoNodo = 23;

}  // namespace

RisultatoScarico DownTastiere(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownTastiere", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const int linea = Linea(c.strSeriale);
        Recordset rs = Righe(db, "Tastiere", QStringLiteral("Num_Seriale = ? AND Num_Nodo = ?"), {linea, c.intNodo});
        if (rs.eof())
            Fallisci(errori::kRiga, QStringLiteral("No keypad at line %1 node %2").arg(linea).arg(c.intNodo));
        out += Car(Byte(rs, "Num_Seriale"));
        out += Car(Byte(rs, "Num_Nodo"));
        out += Car(Byte(rs, "Buzzer"));
        out += Car(0);
        Aggiungi_Maschera(out, rs, "Settori");
    });
}

RisultatoScarico DownTastiere() { return DownTastiere(Contesto_Corrente()); }

RisultatoCarico UpTastiere(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpTastiere", c.strCodiceImp, [&](Database& db) {
        const int linea = Linea(c.strSeriale);
        Richiedi_Lunghezza(r, 2);
        if (At(r, 1) != linea || At(r, 2) != c.intNodo)
            Fallisci(errori::kRifiutata, QStringLiteral("The reply is for line %1 node %2, not line %3 node %4")
                                             .arg(At(r, 1))
                                             .arg(At(r, 2))
                                             .arg(linea)
                                             .arg(c.intNodo));
        if (c.intNodo < kPrimoNodo || c.intNodo > kUltimoNodo)
            Fallisci(errori::kRisposta, QStringLiteral("Node %1 is not a keypad node").arg(c.intNodo));
        Richiedi_Lunghezza(r, 8);
        Recordset rs = Righe(db, "Tastiere", QStringLiteral("Num_Seriale = ? AND Num_Nodo = ?"), {linea, c.intNodo});
        rs.eof() ? rs.addNew() : rs.edit();
        rs.setField(QStringLiteral("Num_Seriale"), At(r, 1));
        rs.setField(QStringLiteral("Num_Nodo"), At(r, 2));
        rs.setField(QStringLiteral("Versione"), Testo_Versione(At(r, 3)));
        rs.setField(QStringLiteral("Buzzer"), At(r, 4));
        rs.setField(QStringLiteral("Settori"), Maschera(r, 6));
        rs.update();
        return Colonna_Linea("UpTastiere", linea);
    });
}

RisultatoCarico UpTastiere(const QByteArray& risposta) { return UpTastiere(Contesto_Corrente(), risposta); }
