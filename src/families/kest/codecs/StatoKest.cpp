#include "families/kest/codecs/StatoKest.h"

#include "codecs/StatoCodec.h"
#include "codecs/structure/CodecFrame.h"

using namespace codec::frame;

namespace {

constexpr int kRisposta = 98;
constexpr int kZoneStato = 10;

// Outputs read as a digit: 0 at rest, 1 to 9 active.
const struct {
    const char* sigla;
    int posizione;
} kUsciteCifra[] = {{"SI", 84}, {"SE", 86}, {"TC1", 88}, {"TC2", 90}, {"TCS", 92}, {"RELE", 94}};
// Outputs read as one bit of a character.
const struct {
    const char* sigla;
    int posizione;
    int bit;
} kUsciteBit[] = {{"RELEA", 95, 0},  {"RELEB", 95, 1},   {"US1", 95, 2},   {"US2", 95, 3},
                  {"GUASTO", 96, 0}, {"TECNOL.", 96, 1}, {"FUOCO", 96, 2}, {"PANICO", 96, 3}};

int bit(const QByteArray& r, int pos, int i) { return (At(r, pos) >> i) & 1; }

}  // namespace

RisultatoStatoKest UpStImpianto(const ContestoCodec& c, const QByteArray& r)
{
    int stato = 0;
    RisultatoStatoKest out;
    static_cast<RisultatoCarico&>(out) = Esegui_Carico("Carico.UpStImpianto", c.strCodiceImp, [&](Database& db) {
        if (r.size() != kRisposta)
            Fallisci(errori::kRisposta, QStringLiteral("The status has %1 characters, not %2").arg(r.size()).arg(kRisposta));
        // The arming state is the low nibble of its pair; a character outside the nibble range is no state.
        if (At(r, 2) < 48 || At(r, 2) > 63)
            Fallisci(errori::kRisposta, QStringLiteral("Character 2 of the status is not a nibble"));
        for (const auto& u : kUsciteCifra)
            if (At(r, u.posizione) < '0' || At(r, u.posizione) > '9')
                Fallisci(errori::kRisposta, QStringLiteral("Character %1 of the status is not a digit").arg(u.posizione));
        stato = At(r, 2) - 48;

        Recordset centrale = Prima_Riga(db, "Centrale");
        centrale.edit();
        centrale.setField(QStringLiteral("Stato"), stato);
        centrale.setField(QStringLiteral("ErrEeprom"), bit(r, 98, 0));
        centrale.setField(QStringLiteral("ErrBus"), bit(r, 98, 1));
        centrale.setField(QStringLiteral("ErrBatt"), bit(r, 98, 2));
        centrale.setField(QStringLiteral("ErrFuse"), bit(r, 98, 3));
        centrale.setField(QStringLiteral("ErrPower"), bit(r, 97, 3));
        centrale.update();

        // As many zones as the number of the last zone.
        Recordset z = Righe(db, "Zone", {}, {}, QStringLiteral("Zona"));
        if (!z.eof()) {
            z.moveLast();
            const qint64 n = Intero(z, "Zona");
            if (n < 0 || n > kZoneStato)
                Fallisci(errori::kValore, QStringLiteral("The last zone is %1; the status carries %2").arg(n).arg(kZoneStato));
            Richiedi_Righe(z, int(n), "Zone");
            z.moveFirst();
            for (int k = 1; k <= n; ++k, z.moveNext()) {
                const int escluso = bit(r, 62 + 2 * k, 0), incluso = bit(r, 61 + 2 * k, 2);
                z.edit();
                z.setField(QStringLiteral("InAllarme"), bit(r, 2 + 2 * k, 0));
                z.setField(QStringLiteral("InManomiss"), bit(r, 2 + 2 * k, 1));
                z.setField(QStringLiteral("Aperto"), bit(r, 21 + 2 * k, 3));
                z.setField(QStringLiteral("TempEscluso"), escluso);
                z.setField(QStringLiteral("Incluso"), incluso);
                z.setField(QStringLiteral("StEscluso"), escluso | incluso);
                z.update();
            }
        }

        for (const auto& u : kUsciteCifra) {
            Recordset rs = Righe(db, "Uscite", QStringLiteral("Sigla = ?"), {QString::fromLatin1(u.sigla)});
            for (; !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs.setField(QStringLiteral("Stato"), At(r, u.posizione) == '0' ? 0 : 1);
                rs.update();
            }
        }
        for (const auto& u : kUsciteBit) {
            Recordset rs = Righe(db, "Uscite", QStringLiteral("Sigla = ?"), {QString::fromLatin1(u.sigla)});
            for (; !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs.setField(QStringLiteral("Stato"), bit(r, u.posizione, u.bit));
                rs.update();
            }
        }
        return QStringLiteral("UpStatoImp");
    });
    if (out.ok) out.booImpInserito = stato > 2;
    return out;
}

RisultatoStatoKest UpStImpianto(const QByteArray& risposta, const QString& strCodiceImp, const QString& strCodiceConnesso)
{
    ContestoCodec c;
    c.strCodiceImp = strCodiceImp;
    RisultatoStatoKest r = UpStImpianto(c, risposta);
    if (r.ok && strCodiceImp == strCodiceConnesso) StatoCodec().booImpInserito = r.booImpInserito;
    return r;
}
