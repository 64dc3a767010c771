#include "families/dorvo/codecs/DispositiviDorvo.h"

namespace codec::dorvo {

using namespace frame;

void Scarica_Linea(Database& db, const Dispositivo& d, int linea, QByteArray& out)
{
    Recordset rs = Righe(db, d.scarico.tabella, QStringLiteral("Seriale = ?"), {linea}, QStringLiteral("Nodo"));
    if (rs.eof()) {
        out += Car(Campo(linea, 8, "the bus line"));
        out += Car(0);
        return;
    }
    out += Car(Byte(rs, "Seriale"));
    out += Car(Campo(rs.recordCount(), 8, "the number of devices"));
    for (; !rs.eof(); rs.moveNext()) tracciato::Scrivi_Record(d.scarico, rs, out);
}

void Carica_Linea(Database& db, const Dispositivo& d, int linea, const QByteArray& r)
{
    const int record = d.carico.dimensione;
    Richiedi_Lunghezza(r, 2);
    if (At(r, 1) != linea)
        Fallisci(errori::kRifiutata, QStringLiteral("The reply is for line %1, not line %2").arg(At(r, 1)).arg(linea));
    const int n = At(r, 2);
    const int massimo = d.ultimoNodo - d.primoNodo + 1;
    if (n > massimo)
        Fallisci(errori::kRisposta, QStringLiteral("The reply counts %1 devices, a line has at most %2").arg(n).arg(massimo));
    Richiedi_Lunghezza(r, 2 + qint64(record) * n);
    for (int k = 0; k < n; ++k) {
        const int nodo = At(r, 3 + record * k);
        if (nodo < d.primoNodo || nodo > d.ultimoNodo)
            Fallisci(errori::kRisposta, QStringLiteral("Node %1 of the reply is not a node %2 to %3")
                                            .arg(nodo)
                                            .arg(d.primoNodo)
                                            .arg(d.ultimoNodo));
    }
    Recordset rs = Righe(db, d.carico.tabella, QStringLiteral("Seriale = ?"), {linea});
    for (int k = 0; k < n; ++k) {
        const int p = 3 + record * k;
        const int nodo = At(r, p);
        if (rs.findFirst(QStringLiteral("Nodo = ?"), {nodo})) rs.edit();
        else rs.addNew();
        rs.setField(QStringLiteral("Seriale"), linea);
        rs.setField(QStringLiteral("Nodo"), nodo);
        tracciato::Leggi_Record(d.carico, r, p, rs);
        rs.update();
    }
}

}  // namespace codec::dorvo
