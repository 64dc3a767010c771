/*
 * Builds and parses two report-code payloads, one BCD byte a code: the general codes, held in
 * numbered columns of the `Modem` row, and the zone codes of one bus line, grouped by node.
 * Builder and parser of the zone payload share the record layout and the `Zona` order of the rows,
 * so slot k of a node means its k-th zone row both ways.
 */
#include "codecs/comm/dorvo/CodiciDorvo.h"

#include "codecs/structure/CodecFrame.h"

#include <algorithm>

using namespace codec::frame;

namespace {

constexpr int kCodiciGenerali = 49;
constexpr int kCodiciNodo = 8;
// Node numbers from 16 up belong to keypads and other devices, so the builder's node query stops
// here.
constexpr int kNodoMassimo = 15;
const char* const kTimbro = "UpCodici200B";

QByteArray colonna(const char* radice, int i) { return QByteArray(radice) + QByteArray::number(i); }

// The nodes with zones of a line, in ascending order.
Recordset nodiLinea(Database& db, int linea)
{
    return Righe(db, "Nodo_IO", QStringLiteral("Seriale = ? AND Nodo <= ?"), {linea, kNodoMassimo},
                 QStringLiteral("Nodo"));
}

Recordset zoneNodo(Database& db, int linea, int nodo)
{
    return Righe(db, "Zone", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, nodo}, QStringLiteral("Zona"));
}

void richiediLinea(int linea)
{
    if (linea < 0 || linea > 3) Fallisci(errori::kValore, QStringLiteral("%1 is not a bus line (0 to 3)").arg(linea));
}

}  // namespace

RisultatoScarico DownProtoCC(const ContestoComm& c)
{
    return Esegui_Scarico("Scarico.DownProtoCC", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const Recordset modem = Prima_Riga(db, "Modem");
        for (int i = 1; i <= kCodiciGenerali; ++i) {
            const QByteArray nome = colonna("Cesa", i);
            out += Car(Bcd_Codice(Intero(modem, nome.constData()), nome.constData()));
        }
    });
}

RisultatoScarico DownProtoCC() { return DownProtoCC(Contesto_Comm()); }

RisultatoCarico UpProtoCC(const ContestoComm& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpProtoCC", c.strCodiceImp, [&](Database& db) {
        // Checked before the row is edited, so a reply of the wrong length changes no column.
        Richiedi_Lunghezza(r, kCodiciGenerali);
        Recordset modem = Prima_Riga(db, "Modem");
        modem.edit();
        for (int i = 1; i <= kCodiciGenerali; ++i)
            modem.setField(QString::fromLatin1(colonna("Cesa", i)), BcdToDec(At(r, i)));
        modem.update();
        return QString::fromLatin1(kTimbro);
    });
}

RisultatoCarico UpProtoCC(const QByteArray& risposta) { return UpProtoCC(Contesto_Comm(), risposta); }

RisultatoScarico DownProtoCZ(const ContestoComm& c)
{
    return Esegui_Scarico("Scarico.DownProtoCZ", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const int linea = c.intSerialeCodici;
        richiediLinea(linea);
        Recordset nodi = nodiLinea(db, linea);
        // Two leading bytes, line and node count, then nine for each node: its number and eight
        // codes. Two nodes make 2 + 18 = 20 bytes.
        out += Car(linea);
        out += Car(Campo(nodi.recordCount(), 8, "the number of nodes"));
        for (; !nodi.eof(); nodi.moveNext()) {
            const int nodo = Campo(nodi, "Nodo", 8);
            const qint64 ingressi = Intero(nodi, "Num_Ingressi");
            out += Car(nodo);
            Recordset zone = zoneNodo(db, linea, nodo);
            for (int k = 1; k <= kCodiciNodo; ++k) {
                // A slot past the node's inputs or past its last zone row is filled with 255,
                // which keeps every record nine bytes long. With 5 inputs but 3 rows, three codes
                // are followed by five fillers.
                if (k > ingressi || zone.eof()) {
                    out += Car(255);
                    continue;
                }
                out += Car(Bcd_Codice(Intero(zone, "Codici"), "Codici"));
                zone.moveNext();
            }
        }
    });
}

RisultatoScarico DownProtoCZ() { return DownProtoCZ(Contesto_Comm()); }

RisultatoCarico UpProtoCZ(const ContestoComm& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpProtoCZ", c.strCodiceImp, [&](Database& db) {
        const int linea = c.intSerialeCodici;
        richiediLinea(linea);
        // The count is in byte 2, so these two bytes must be there before it can be read and the
        // full length worked out.
        Richiedi_Lunghezza(r, 2);
        const int n = At(r, 2);
        // With no nodes nothing is stored, and the empty text means no stamp.
        if (n == 0) return QString();
        Richiedi_Lunghezza(r, 2 + qint64(9) * n);
        for (int j = 0; j < n; ++j) {
            // Positions count from 1: the first record starts at 3, the second at 12. The node
            // number stands at `pos`, its codes at `pos` + 1 to `pos` + 8.
            const int pos = 9 * j + 3;
            const int nodo = At(r, pos);
            const Recordset nodoIO =
                Righe(db, "Nodo_IO", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, nodo});
            if (nodoIO.eof())
                Fallisci(errori::kRiga, QStringLiteral("Line %1 has no node %2 in Nodo_IO").arg(linea).arg(nodo));
            // Keeps the loop inside the record's eight slots: 12 inputs count as 8, a negative
            // number as 0. Slots beyond the inputs are not read, so their filler never reaches
            // `Codici`.
            const int ingressi = int(std::clamp<qint64>(Intero(nodoIO, "Num_Ingressi"), 0, kCodiciNodo));
            Recordset zone = zoneNodo(db, linea, nodo);
            // Stricter than the builder, which fills in for missing rows: here each input needs a
            // zone row to take its code.
            Richiedi_Righe(zone, ingressi, "Zone");
            for (int k = 1; k <= ingressi; ++k, zone.moveNext()) {
                zone.edit();
                zone.setField(QStringLiteral("Codici"), BcdToDec(At(r, pos + k)));
                zone.update();
            }
        }
        return QString::fromLatin1(kTimbro);
    });
}

RisultatoCarico UpProtoCZ(const QByteArray& risposta) { return UpProtoCZ(Contesto_Comm(), risposta); }
