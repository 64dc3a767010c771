#pragma once
// Fills a panel image with what a Dorvo installation database holds: every block built by its download
// builder and turned into the reply of its upload, and the node identities of `Nodo_IO`. Header only: it
// needs the codecs, which only the subsystem tests and the benchmarks link.

#include "codecs/structure/Codec.h"
#include "families/dorvo/codecs/IngressiDorvo.h"
#include "families/dorvo/codecs/InseritoriDorvo.h"
#include "families/dorvo/codecs/ParzializzatoriDorvo.h"
#include "families/dorvo/codecs/SettoriDorvo.h"
#include "families/dorvo/codecs/TastiereDorvo.h"
#include "families/dorvo/codecs/TempiCicliDorvo.h"
#include "families/dorvo/codecs/UsciteDorvo.h"
#include "families/dorvo/codecs/ZoneAndDorvo.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "support/PanelImage.h"

namespace testsupport {

// `c` names the installation and model; the version byte of every bus node is `versione`.
inline void Riempi_ImmagineDorvo(PanelImage& image, ContestoCodec c, int versione = 0x20)
{
    image.addDorvoDownloads();
    const auto b = [](int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); };
    const auto carica = [&](int dn, const QByteArray& parametri, const RisultatoScarico& r) {
        if (r.ok) image.downloads[quint8(dn)](image, b(dn) + parametri + r.dati);
    };
    carica(84, {}, DownSettori(c));
    c.intPrimoSettore = 13;
    carica(85, {}, DownSettori(c));
    carica(86, {}, DownTempiCicli(c));
    carica(88, {}, DownZoneAnd(c));
    c.intPrimoGruppo = 33;
    carica(89, {}, DownZoneAnd(c));
    platform::db::Database db(Percorso_Impianto(c.strCodiceImp), platform::db::OpenMode::ReadOnly);
    for (auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Nodo_IO ORDER BY Seriale, Nodo")); !rs.eof(); rs.moveNext()) {
        ContestoCodec n = c;
        const int linea = int(rs.integer(QStringLiteral("Seriale"))), nodo = int(rs.integer(QStringLiteral("Nodo")));
        n.strSeriale = QString::number(linea);
        n.intNodo = nodo;
        n.intNumIngressi = int(rs.integer(QStringLiteral("Num_Ingressi")));
        n.intNumUscite = int(rs.integer(QStringLiteral("Num_Uscite")));
        if (nodo <= 15) {
            const int a = linea * 16 + nodo;
            image.set(b(49) + b(a), b(a) + b(linea == 0 ? 0x23 : versione) + b(n.intNumIngressi) + b(n.intNumUscite));
            carica(97, b(a), DownIngressi(n));
            carica(82, b(a), DownOutput(n));
        } else if (nodo <= 23) {
            carica(90, {}, DownTastiere(n));
        } else if (nodo <= 31) {
            carica(91, {}, DownInseritori(n));
        } else if (nodo <= 35) {
            carica(92, {}, DownParzializzatori(n));
        }
    }
}

}  // namespace testsupport
