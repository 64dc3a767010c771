#include "families/dorvo/codecs/CodiciDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"

#include <algorithm>
#include <array>

using namespace codec::frame;
namespace t = codec::tracciato;

namespace {

constexpr int kCodiciGenerali = 49;
constexpr int kCodiciNodo = 8;
constexpr int kNodoMassimo = 15;
constexpr char kNessunCodice = char(0xFF);  // the slot of a zone the node does not have
const char* const kTimbro = "UpCodici200B";

// The general codes: one record of the Modem row's Cesa1 to Cesa49.
const std::array<QByteArray, kCodiciGenerali> kColonneCesa = [] {
    std::array<QByteArray, kCodiciGenerali> a;
    for (int i = 0; i < kCodiciGenerali; ++i) a[i] = "Cesa" + QByteArray::number(i + 1);
    return a;
}();
const std::array<t::Campo, kCodiciGenerali> kCampiGenerali = [] {
    std::array<t::Campo, kCodiciGenerali> a;
    for (int i = 0; i < kCodiciGenerali; ++i) a[i] = t::CodiceBcd(kColonneCesa[i].constData());
    return a;
}();
const t::Tracciato kGenerali{"Modem", kCampiGenerali};

// A node's record: its node byte (the key of its zones, not stored), then a code for each of its first
// eight zones, in zone order.
const t::Campo kCampiNodoCodici[] = {t::Solo_Scarico(t::Byte("Nodo"))};
const t::Tracciato kNodoCodici{"Nodo_IO", kCampiNodoCodici};
const t::Campo kCampiZonaCodici[] = {t::CodiceBcd("Codici")};
const t::Tracciato kZonaCodici{"Zone", kCampiZonaCodici};
const int kRecordNodo = kNodoCodici.dimensione + kCodiciNodo * kZonaCodici.dimensione;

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
        t::Scrivi_Record(kGenerali, Prima_Riga(db, "Modem"), out);
    });
}

RisultatoCarico UpProtoCC(const ContestoComm& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpProtoCC", c.strCodiceImp, [&](Database& db) {
        Richiedi_Lunghezza(r, kGenerali.dimensione);
        Recordset modem = Prima_Riga(db, "Modem");
        modem.edit();
        t::Leggi_Record(kGenerali, r, 1, modem);
        modem.update();
        return QString::fromLatin1(kTimbro);
    });
}

RisultatoScarico DownProtoCZ(const ContestoComm& c)
{
    return Esegui_Scarico("Scarico.DownProtoCZ", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const int linea = c.intSerialeCodici;
        richiediLinea(linea);
        Recordset nodi = nodiLinea(db, linea);
        out += Car(linea);
        out += Car(Campo(nodi.recordCount(), 8, "the number of nodes"));
        for (; !nodi.eof(); nodi.moveNext()) {
            const qint64 ingressi = Intero(nodi, "Num_Ingressi");
            t::Scrivi_Record(kNodoCodici, nodi, out);
            Recordset zone = zoneNodo(db, linea, Campo(nodi, "Nodo", 8));
            for (int k = 1; k <= kCodiciNodo; ++k) {
                if (k > ingressi || zone.eof()) {
                    out += kNessunCodice;
                    continue;
                }
                t::Scrivi_Record(kZonaCodici, zone, out);
                zone.moveNext();
            }
        }
    });
}

RisultatoCarico UpProtoCZ(const ContestoComm& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpProtoCZ", c.strCodiceImp, [&](Database& db) {
        const int linea = c.intSerialeCodici;
        richiediLinea(linea);
        Richiedi_Lunghezza(r, 2);
        const int n = At(r, 2);
        if (n == 0) return QString();
        Richiedi_Lunghezza(r, 2 + qint64(kRecordNodo) * n);
        for (int j = 0; j < n; ++j) {
            const int pos = 3 + kRecordNodo * j;
            const int nodo = At(r, pos);
            const Recordset nodoIO =
                Righe(db, "Nodo_IO", QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, nodo});
            if (nodoIO.eof())
                Fallisci(errori::kRiga, QStringLiteral("Line %1 has no node %2 in Nodo_IO").arg(linea).arg(nodo));
            const int ingressi = int(std::clamp<qint64>(Intero(nodoIO, "Num_Ingressi"), 0, kCodiciNodo));
            Recordset zone = zoneNodo(db, linea, nodo);
            Richiedi_Righe(zone, ingressi, "Zone");
            for (int k = 0; k < ingressi; ++k, zone.moveNext()) {
                zone.edit();
                t::Leggi_Record(kZonaCodici, r, pos + kNodoCodici.dimensione + kZonaCodici.dimensione * k, zone);
                zone.update();
            }
        }
        return QString::fromLatin1(kTimbro);
    });
}
