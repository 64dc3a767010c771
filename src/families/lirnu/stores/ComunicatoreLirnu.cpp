#include "families/lirnu/stores/ComunicatoreLirnu.h"

#include "families/RecordComunicatore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

#include <QRegularExpression>
#include <algorithm>

using platform::PlatformError;
using platform::db::Database;
using platform::db::Recordset;

namespace lirnu {

using namespace lettura_comunicatore;

namespace {

// The zones of the code tables, in key order: the load and the save take the same rows.
QString Query_Zone(Database& db, bool tuvio)
{
    return QStringLiteral("SELECT * FROM Zone WHERE TipoIngresso BETWEEN 0 AND %1 ORDER BY %2")
        .arg(tuvio ? 5 : 4)
        .arg(db.keyColumn(QStringLiteral("Zone")));
}

}  // namespace

bool Tabelle_Applicabili(bool tuvio, int codice) { return tuvio ? codice >= 3 && codice <= 7 : codice == 3; }

QString Testo_Intervallo(int r)
{
    static const int kOre[] = {0, 1, 2, 4, 8, 12, 24, 48, 72, 168};
    return r >= 0 && r <= 9 ? QString::number(kOre[r]) : QString();
}

std::vector<int> Testi_ClassiCanale(bool tuvio)
{
    if (tuvio) return {353, 352, 464, 356, 355, 354, 359, 358};
    return {353, 352, 356, 355, 354, 359, 358};
}

int Massimo_CifreNumero(bool nuovo) { return nuovo ? 23 : 19; }

bool Numero_Valido(const QString& numero, bool nuovo, bool virgola)
{
    const QString n = numero.trimmed();
    if (n.size() > Massimo_CifreNumero(nuovo)) return false;
    static const QRegularExpression senza(QStringLiteral("^[0-9*#A-Ca-c]*$"));
    // A Tuvio of firmware 1.2 dials digits and pauses only: its block has no code for the other keys.
    static const QRegularExpression con(QStringLiteral("^[0-9,]*$"));
    return (virgola ? con : senza).match(n).hasMatch();
}

int Zona_DellaEtichetta(const std::vector<ZonaCodiceRec>& zone, const QString& etichetta)
{
    if (etichetta.size() < 6) return -1;
    const bool tastiera = etichetta.startsWith(QLatin1String("DK")) || etichetta.startsWith(QLatin1String("KP"));
    const QString scheda = etichetta.mid(tastiera ? 4 : 2, 1), zona = etichetta.mid(5, 1);
    for (size_t i = 0; i < zone.size(); ++i)
        if (zone[i].Indirizzo == scheda && zone[i].Zona == zona) return int(i);
    return -1;
}

std::optional<ComunicatoreLirnu> Carica_ComunicatoreLirnu(const QString& codice, bool tuvio, bool nuovo, QString* errore)
{
    ComunicatoreLirnu c;
    c.tuvio = tuvio;
    c.nuovo = nuovo;
    const bool letto = Leggi_Impianto(codice, errore, [&](Database& db) {
        Leggi_Numeri(db, 6, [&](int k, const Recordset& rs) {
            NumTelRec& n = c.aNumTel[size_t(k)];
            const QString numero = Valore(rs, QStringLiteral("Numero")).toString();
            n.Numero = numero.trimmed() == QLatin1String("FF") ? QStringLiteral("FF") : numero;
            n.Protocollo = Intero(rs, "Protocollo");
            for (int i = 0; i < kClassi; ++i)
                if (i != kRapina || tuvio) n.Classi[size_t(i)] = std::abs(Intero(rs, kColonneClassi[i])) ? 1 : 0;
        });
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Modem ORDER BY %1 LIMIT 1").arg(db.keyColumn(QStringLiteral("Modem"))));
        if (rs.eof()) throw PlatformError(3021, QStringLiteral("Modem has no row"));
        ModemRec& m = c.modem;
        m.Rete = nuovo ? -1 : Intero(rs, "Rete");
        m.TRit = Intero(rs, "TRit");
        m.Abil = Intero(rs, "Abil") & (nuovo ? 0xFF : 0x7F);
        m.AbilRing = Si(rs, "AbilRing");
        m.NumRing = Intero(rs, "NumRing");
        if (nuovo) {
            m.TestTelLin = Intero(rs, "TestTelLin") & 0x37;
        } else {
            m.AbiTest = Si(rs, "AbiTest");
            m.TipoTest = Si(rs, "TipoTest");
            m.TipoChCicl = Si(rs, "TipoChCicl");
            m.AbiChCicl = Si(rs, "AbiChCicl");
        }
        m.RipChCicl = Intero(rs, "RipChCicl");
        m.OraChCicl = Intero(rs, "OraChCicl");
        const int proto = Intero(rs, "Proto");
        m.Protocollo = nuovo ? proto & 15 : proto;
        m.Parita = nuovo && (proto & 64);
        m.Esteso = nuovo && (proto & 128);
        // A new installation has set no channel yet: each reports the class of its own position, so that
        // the table can be saved; priorities and codes not set read as 0.
        for (int i = 0; i < c.canali(); ++i) {
            const QVariant canale = rs.field(QStringLiteral("Canale%1").arg(i + 1));
            m.Canale[size_t(i)] = canale.isNull() ? i : int(canale.toLongLong());
            m.Priorita[size_t(i)] = int(rs.integer(QStringLiteral("Priorita") + Due(i + 1)));
        }
        for (int i = 0; i < 18; ++i) {
            m.Cesa[size_t(i)] = int(rs.integer(QStringLiteral("Cesa%1").arg(i + 1)));
            if (tuvio) m.CesaF[size_t(i)] = int(rs.integer(QStringLiteral("CesaF%1").arg(i + 1)));
        }
        const QString chiaveZ = db.keyColumn(QStringLiteral("Zone"));
        for (auto z = db.openRecordset(Query_Zone(db, tuvio)); !z.eof(); z.moveNext()) {
            ZonaCodiceRec r;
            r.chiave = z.integer(chiaveZ);
            r.Zona = Valore(z, QStringLiteral("Zona")).toString();
            r.Indirizzo = Valore(z, QStringLiteral("Indirizzo")).toString();
            r.Descrizione = z.text(QStringLiteral("Descrizione")).left(16);
            r.TipoIngresso = Intero(z, "TipoIngresso");
            r.Codici = int(z.integer(QStringLiteral("Codici")));
            r.Codici1 = tuvio ? int(z.integer(QStringLiteral("Codici1"))) : 255;
            r.Presente = z.field(QStringLiteral("Presente")).toLongLong() != 0;
            c.aZoneCodici.push_back(r);
        }
    });
    if (!letto) return std::nullopt;
    return c;
}

bool Salva_ComunicatoreLirnu(const QString& codice, const ComunicatoreLirnu& c, int numeri, QString* errore)
{
    return Salva_InTransazione(codice, errore, [&](Database& db) {
        Salva_Numeri(db, numeri, [&c](int k, AggiornaRiga& numero) {
            const NumTelRec& n = c.aNumTel[size_t(k)];
            numero.Metti(QStringLiteral("Numero"), n.vuoto() ? QStringLiteral("FF") : n.Numero.trimmed());
            numero.Metti(QStringLiteral("Protocollo"), n.Protocollo);
            for (int i = 0; i < kClassi; ++i)
                if (i != kRapina || c.tuvio) numero.Metti(QLatin1String(kColonneClassi[i]), n.Classi[size_t(i)] ? 1 : 0);
        });

        const ModemRec& m = c.modem;
        Salva_Modem(db, [&](AggiornaRiga& modem) {
            const auto metti = [&modem](const QString& colonna, const QVariant& valore) { modem.Metti(colonna, valore); };
            metti(QStringLiteral("TRit"), m.TRit);
            metti(QStringLiteral("Abil"), m.Abil & (c.nuovo ? 0xFF : 0x7F));
            metti(QStringLiteral("AbilRing"), m.AbilRing ? 1 : 0);
            metti(QStringLiteral("NumRing"), m.AbilRing ? m.NumRing : 0);
            if (c.nuovo) {
                metti(QStringLiteral("TestTelLin"), m.TestTelLin & 0x37);
            } else {
                metti(QStringLiteral("AbiTest"), m.AbiTest ? 1 : 0);
                metti(QStringLiteral("TipoTest"), m.TipoTest ? 1 : 0);
                metti(QStringLiteral("TipoChCicl"), m.TipoChCicl ? 1 : 0);
            }
            metti(QStringLiteral("AbiChCicl"), m.RipChCicl != 0 ? 1 : 0);
            metti(QStringLiteral("RipChCicl"), m.RipChCicl);
            metti(QStringLiteral("OraChCicl"), m.OraChCicl);
            const bool bit = c.nuovo && m.Protocollo >= 4 && m.Protocollo <= 7;
            metti(QStringLiteral("Proto"), m.Protocollo + (bit && m.Parita ? 64 : 0) + (bit && m.Esteso ? 128 : 0));
            for (int i = 0; i < c.canali(); ++i) {
                metti(QStringLiteral("Canale%1").arg(i + 1), m.Canale[size_t(i)]);
                metti(QStringLiteral("Priorita") + Due(i + 1), m.Priorita[size_t(i)]);
            }
            for (int i = 0; i < 18; ++i) {
                metti(QStringLiteral("Cesa%1").arg(i + 1), m.Cesa[size_t(i)]);
                if (c.tuvio) metti(QStringLiteral("CesaF%1").arg(i + 1), m.CesaF[size_t(i)]);
            }
        });

        // Only the zones the panel has: the others keep their stored codes.
        const QString chiaveZ = db.keyColumn(QStringLiteral("Zone"));
        for (const ZonaCodiceRec& z : c.aZoneCodici) {
            if (!z.Presente) continue;
            if (c.tuvio)
                db.execute(QStringLiteral("UPDATE Zone SET Codici = ?, Codici1 = ? WHERE %1 = ? AND Presente <> 0").arg(chiaveZ),
                           {z.Codici, z.Codici1, z.chiave});
            else
                db.execute(QStringLiteral("UPDATE Zone SET Codici = ? WHERE %1 = ? AND Presente <> 0").arg(chiaveZ), {z.Codici, z.chiave});
        }
    });
}

std::optional<std::pair<int, int>> Canale_Ripetuto(const ComunicatoreLirnu& c)
{
    const int n = c.canali();
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (c.modem.Canale[size_t(a)] == c.modem.Canale[size_t(b)]) return std::pair{a + 1, b + 1};
    return std::nullopt;
}

}  // namespace lirnu
