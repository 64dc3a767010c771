#include "families/lirnu/codecs/IngressiLirnu.h"

#include "codecs/structure/CodecFrame.h"
#include "families/lirnu/codecs/SchedeLirnu.h"

#include <optional>

using namespace codec::frame;
using codec::lirnu::Tuvio;

namespace {

constexpr int kAusiliarie = 4;

bool lirna(const ContestoCodec& c) { return c.strTipoCentrale == QLatin1String("Lirna"); }

int zone(const ContestoCodec& c)
{
    const int n = Ingressi_Scheda_Lirnu(c.strTipoCentrale, c.strIndirizzoScheda);
    if (n < 0)
        Fallisci(errori::kValore, QStringLiteral("A %1 panel has no zone board '%2'").arg(c.strTipoCentrale, c.strIndirizzoScheda));
    return n;
}

Recordset righeSchedaIngressi(Database& db, const ContestoCodec& c)
{
    return Righe(db, "Zone", QStringLiteral("Indirizzo = ?"), {c.strIndirizzoScheda}, QStringLiteral("Zona"));
}

Recordset righeAusiliarie(Database& db)
{
    Recordset rs = Righe(db, "ZoAusil", {}, {}, QStringLiteral("Indirizzo"));
    Richiedi_Righe(rs, kAusiliarie, "ZoAusil");
    return rs;
}

// A column of a Lirnu zone as its plane bits take it: an empty column sets no bit.
std::optional<qint64> facoltativo(const Recordset& rs, const char* colonna)
{
    if (rs.field(QString::fromLatin1(colonna)).isNull()) return std::nullopt;
    return Intero(rs, colonna);
}

int bit(int b, int i) { return (b >> i) & 1; }

QString colonnaStamp(const ContestoCodec& c)
{
    return c.strIndirizzoScheda == QLatin1String("0") ? QStringLiteral("UpZone") : QStringLiteral("UpConc1");
}

}  // namespace

int Ingressi_Scheda_Lirnu(const QString& m, const QString& indirizzo)
{
    if (!codec::lirnu::Modello_Lirnu(m) || !codec::lirnu::Scheda_Zone(indirizzo)) return -1;
    return (m == QLatin1String("Lirna") && indirizzo == QLatin1String("0")) ? 4 : 8;
}

RisultatoScarico DownIngrLirnu(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownIngrLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const int n = zone(c);
        Recordset rs = righeSchedaIngressi(db, c);
        Richiedi_Righe(rs, n, "Zone");
        if (Tuvio(c.strTipoCentrale)) {
            for (int k = 0; k < n; ++k, rs.moveNext()) {
                const qint64 prog = Intero(rs, "Prog");
                out += Car(int(Intero(rs, "TipoIngresso") & 15) + ((prog & 1) ? 32 : 0) + ((prog & 2) ? 64 : 0) +
                           ((prog & 4) ? 128 : 0));
            }
            rs.moveFirst();
            for (int k = 0; k < n; ++k, rs.moveNext()) out += Car(Byte(rs, "Settori"));
        } else {
            int piani[7] = {};
            for (int k = 0; k < n; ++k, rs.moveNext()) {
                const auto tipo = facoltativo(rs, "TipoIngresso");
                // Types 0..7 fit the three planes; a larger one would reach the panel as another type.
                if (tipo) Campo(*tipo, 3, "TipoIngresso");
                const auto prog = facoltativo(rs, "Prog");
                const auto settori = facoltativo(rs, "Settori");
                const qint64 tre = (tipo && *tipo == 0) ? prog.value_or(0) : tipo.value_or(0);
                for (int i = 0; i < 3; ++i)
                    if ((tre >> i) & 1) piani[i] |= 1 << k;
                if (tipo && *tipo == 0) piani[3] |= 1 << k;
                for (int i = 0; i < 3; ++i)
                    if ((settori.value_or(0) >> i) & 1) piani[4 + i] |= 1 << k;
            }
            for (int piano : piani) out += Car(piano);
        }
        Recordset aus = righeAusiliarie(db);
        int ausiliario = 0;
        for (int i = 0; i < kAusiliarie; ++i, aus.moveNext()) ausiliario |= Campo(aus, "TipoIngresso", 1) << (3 - i);
        out += Car(ausiliario);
        if (lirna(c)) out += Car(Byte(Prima_Riga(db, "Centrale"), "TipoCollegamento"));
    });
}

RisultatoCarico UpIngrLirnu(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpIngrLirnu", c.strCodiceImp, [&](Database& db) {
        const int n = zone(c);
        const bool tuvio = Tuvio(c.strTipoCentrale);
        Richiedi_Lunghezza(r, tuvio ? 17 : lirna(c) ? 9 : 8);
        const int p = lirna(c) ? r.size() - 1 : r.size();  // the auxiliary byte
        Recordset rs = righeSchedaIngressi(db, c);
        Richiedi_Righe(rs, n, "Zone");
        for (int k = 0; k < n; ++k, rs.moveNext()) {
            rs.edit();
            if (tuvio) {
                const int b = At(r, k + 1);
                const int tipo = b & 15;
                rs.setField(QStringLiteral("TipoIngresso"), tipo);
                rs.setField(QStringLiteral("Prog"), tipo != 0 ? 0 : ((b & 32) ? 1 : 0) + ((b & 64) ? 2 : 0) + ((b & 128) ? 4 : 0));
                rs.setField(QStringLiteral("Settori"), At(r, k + 9));
            } else {
                const int v = bit(At(r, 1), k) + 2 * bit(At(r, 2), k) + 4 * bit(At(r, 3), k);
                if (bit(At(r, 4), k)) {
                    rs.setField(QStringLiteral("TipoIngresso"), 0);
                    rs.setField(QStringLiteral("Prog"), v);
                } else {
                    rs.setField(QStringLiteral("TipoIngresso"), v);
                }
                rs.setField(QStringLiteral("Settori"), bit(At(r, 5), k) + 2 * bit(At(r, 6), k) + 4 * bit(At(r, 7), k));
            }
            rs.update();
        }
        if (codec::lirnu::Espansione(c.strIndirizzoScheda)) {
            Recordset aus = righeAusiliarie(db);
            for (int i = 0; i < kAusiliarie; ++i, aus.moveNext()) {
                aus.edit();
                aus.setField(QStringLiteral("TipoIngresso"), bit(At(r, p), 3 - i));
                aus.update();
            }
        }
        if (lirna(c)) {
            Recordset centrale = Prima_Riga(db, "Centrale");
            centrale.edit();
            centrale.setField(QStringLiteral("TipoCollegamento"), At(r, p + 1) & 7);
            centrale.update();
        }
        return colonnaStamp(c);
    });
}
