/*
 * Moves one installation's dialler settings between its tables and a single ComunicatoreKest
 * value, and checks the codes and priorities typed for it. A load fills the six number records
 * first and the `Modem` record after them inside one callback, and hands the value out only if the
 * whole read succeeded. A save goes through the same columns in a transaction, but converts some
 * values on the way and skips a pause or delay the lists do not offer. The list texts also serve
 * the save, which looks the pause up in them.
 */
#include "families/kest/stores/ComunicatoreKest.h"

#include "families/RecordComunicatore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

#include <QList>
#include <QRegularExpression>

using platform::PlatformError;
using platform::db::Database;
using platform::db::Recordset;

namespace kest {

using namespace lettura_comunicatore;

QStringList Voci_Ritardo()
{
    // Each number is right-aligned in three characters and followed by one blank, so 0 gives "  0
    // " and 90 gives " 90 ", ten items in all.
    QStringList v;
    for (int i = 0; i <= 90; i += 10) v << QStringLiteral("%1 ").arg(i, 3);
    return v;
}
// The save formats TPausa to the same width of four and looks it up here, so changing the blanks
// in these texts alone would stop every pause from being stored.
QStringList Voci_Pausa() { return {"   2", "   4", "   6", "   8"}; }
QStringList Voci_Vocale() { return {"  2  ", "  3  ", "  4  ", "  5  ", "  6  ", "  7  ", "  8  "}; }
QStringList Voci_Controllo() { return {"  2  ", "  3  ", "  4  "}; }
QStringList Voci_Intervallo()
{
    return {"  1  ", "  4  ", "  8  ", "  12 ", "  24 ", "  48 ", "  72 ", "  96 ", " 120 ", " 144 ", " 168 "};
}

std::optional<ComunicatoreKest> Carica_ComunicatoreKest(const QString& codice, QString* errore)
{
    ComunicatoreKest c;
    const bool letto = Leggi_Impianto(codice, errore, [&](Database& db) {
        Leggi_Numeri(db, 6, [&](int k, const Recordset& rs) {
            NumTelRec& n = c.aNumTel[size_t(k)];
            n.Numero = Valore(rs, QStringLiteral("Numero")).toString();
            n.Protocollo = qint16(Intero(rs, QStringLiteral("Protocollo")));
            // The position in kColonneClassi is the index in Classi, for the load and the save
            // alike, so reordering the names moves the meaning of each flag.
            for (int i = 0; i < 8; ++i) n.Classi[size_t(i)] = Si(rs, kColonneClassi[i]) ? 1 : 0;
        });
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Modem ORDER BY %1 LIMIT 1").arg(db.keyColumn(QStringLiteral("Modem"))));
        if (rs.eof()) throw PlatformError(3021, QStringLiteral("Modem has no row"));
        ModemRec& m = c.modem;
        // The masks keep the low bits only: a stored 12 for Rete is held as 4 (12 And 7).
        m.Rete = Intero(rs, QStringLiteral("Rete")) & 7;
        m.TRit = Intero(rs, QStringLiteral("TRit"));
        m.TPausa = Intero(rs, QStringLiteral("TPausa")) & 15;
        m.Sel = Intero(rs, QStringLiteral("Sel")) & 3;
        // Three flags share this number: 68 is 64 + 4, so Vocale and Controllo are set and Ascolto
        // is not.
        const int abil = Intero(rs, QStringLiteral("Abil"));
        m.Controllo = abil & 4;
        m.Ascolto = abil & 32;
        m.Vocale = abil & 64;
        m.AbiRisp = Si(rs, "AbiRisp");
        m.NRisp = Intero(rs, QStringLiteral("NRisp")) & 7;
        m.NumVoc = Intero(rs, QStringLiteral("NumVoc")) & 15;
        m.AbiTest = Si(rs, "AbiTest");
        m.TipoTest = Si(rs, "TipoTest");
        m.AbiChCicl = Si(rs, "AbiChCicl");
        m.TipoChCicl = Si(rs, "TipoChCicl");
        m.RipChCicl = rs.text(QStringLiteral("RipChCicl"));
        m.TTFVers = rs.text(QStringLiteral("TTFVers"));
        m.Proto = Intero(rs, QStringLiteral("Proto")) & 7;
        for (int i = 0; i < 8; ++i) {
            m.Priorita[size_t(i)] = int(rs.integer(QStringLiteral("Priorita") + Due(i + 1)));
            m.SurCesa[size_t(i)] = int(rs.integer(QStringLiteral("SurCesa%1").arg(i + 1)));
        }
        for (int i = 0; i < 10; ++i) m.Cesa[size_t(i)] = int(rs.integer(QStringLiteral("Cesa%1").arg(i + 1)));
        // These columns count from 0, while the Cesa and SurCesa columns count from 1.
        for (int i = 0; i < 16; ++i) m.CodAll[size_t(i)] = int(rs.integer(QStringLiteral("CodAll%1").arg(i)));
        m.IDCentro = int(rs.integer(QStringLiteral("IDCentro")));
        m.IDPeriferico = int(rs.integer(QStringLiteral("IDPeriferico")));
    });
    if (!letto) return std::nullopt;
    return c;
}

// The row number k indexes the six records of aNumTel, so `numeri` must not exceed 6.
bool Salva_ComunicatoreKest(const QString& codice, const ComunicatoreKest& c, int numeri, QString* errore)
{
    return Salva_InTransazione(codice, errore, [&](Database& db) {
        Salva_Numeri(db, numeri, [&c](int k, AggiornaRiga& numero) {
            const NumTelRec& n = c.aNumTel[size_t(k)];
            // A blank number becomes "FF", the mark for none; any other text is stored as typed,
            // untrimmed.
            numero.Metti(QStringLiteral("Numero"), n.Numero.trimmed().isEmpty() ? QStringLiteral("FF") : n.Numero);
            numero.Metti(QStringLiteral("Protocollo"), n.Protocollo);
            for (int i = 0; i < 8; ++i) numero.Metti(QLatin1String(kColonneClassi[i]), n.Classi[size_t(i)] != 0);
        });
        const ModemRec& m = c.modem;
        Salva_Modem(db, [&](AggiornaRiga& modem) {
            const auto metti = [&modem](const QString& colonna, const QVariant& valore) { modem.Metti(colonna, valore); };
            metti(QStringLiteral("Rete"), m.Rete);
            // The load can give 0 to 3 here; 2 and 3 are written as 1.
            metti(QStringLiteral("Sel"), m.Sel ? 1 : 0);
            // A pause of 4 becomes "   4", is found and written; 5 is not on the list, so its
            // column is left out of the update. The delay below follows the same rule: 40 is
            // written, 35 is not.
            if (Voci_Pausa().contains(QStringLiteral("%1").arg(m.TPausa, 4))) metti(QStringLiteral("TPausa"), m.TPausa);
            if (m.TRit % 10 == 0 && m.TRit >= 0 && m.TRit <= 90) metti(QStringLiteral("TRit"), m.TRit);
            metti(QStringLiteral("Abil"), (m.Vocale ? 64 : 0) + (m.Ascolto ? 32 : 0) + (m.Controllo ? 4 : 0));
            metti(QStringLiteral("NumVoc"), m.NumVoc);
            metti(QStringLiteral("AbiRisp"), m.AbiRisp);
            metti(QStringLiteral("NRisp"), m.NRisp);
            metti(QStringLiteral("AbiTest"), m.AbiTest);
            metti(QStringLiteral("TipoTest"), m.TipoTest);
            metti(QStringLiteral("AbiChCicl"), m.AbiChCicl);
            metti(QStringLiteral("TipoChCicl"), m.TipoChCicl);
            metti(QStringLiteral("RipChCicl"), m.RipChCicl.trimmed().isEmpty() ? QVariant() : QVariant(m.RipChCicl.trimmed().toLongLong()));
            metti(QStringLiteral("TTFVers"), m.TTFVers.trimmed());
            metti(QStringLiteral("Proto"), m.Proto);
            for (int i = 0; i < 8; ++i) {
                metti(QStringLiteral("Priorita") + Due(i + 1), m.Priorita[size_t(i)]);
                metti(QStringLiteral("SurCesa%1").arg(i + 1), m.SurCesa[size_t(i)]);
            }
            for (int i = 0; i < 10; ++i) metti(QStringLiteral("Cesa%1").arg(i + 1), m.Cesa[size_t(i)]);
            for (int i = 0; i < 16; ++i) metti(QStringLiteral("CodAll%1").arg(i), m.CodAll[size_t(i)]);
        });
    });
}

// With 3, 0, 5, 3 in the first four positions the result is 1 and 4. The pair with the lowest
// first position wins.
std::optional<std::pair<int, int>> Priorita_Ripetuta(const std::array<int, 8>& p)
{
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b)
            if (p[size_t(a)] != 0 && p[size_t(a)] == p[size_t(b)]) return std::pair{a + 1, b + 1};
    return std::nullopt;
}

std::optional<int> Leggi_CodiceReport(int protocollo, const QString& testo)
{
    const QString t = testo.trimmed();
    bool ok = false;
    if (protocollo == kProtoTARVIK) {
        // The pattern comes before the conversion because toInt alone would also take a sign or a
        // 0x prefix. Two hexadecimal digits reach 255 at most, so no range check is needed here,
        // whereas three decimal digits can reach 999. The text "10" gives 16 for TARVIK and 10 for
        // any other protocol.
        static const QRegularExpression esa(QStringLiteral("^[0-9A-Fa-f]{1,2}$"));
        if (!esa.match(t).hasMatch()) return std::nullopt;
        return t.toInt(&ok, 16);
    }
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,3}$"));
    if (!cifre.match(t).hasMatch()) return std::nullopt;
    const int v = t.toInt(&ok);
    if (!ok || v > 255) return std::nullopt;
    return v;
}

// A code of 10 is shown as "A", which Leggi_CodiceReport reads back as 10.
QString Testo_Tarvik(int codice) { return QString::number(codice, 16).toUpper(); }

}  // namespace kest
