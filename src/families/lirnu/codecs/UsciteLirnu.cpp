#include "families/lirnu/codecs/UsciteLirnu.h"

#include "codecs/structure/CodecFrame.h"
#include "families/lirnu/codecs/SchedeLirnu.h"

#include <array>

using namespace codec::frame;
using codec::lirnu::Tuvio;

namespace {

constexpr int kEspansioni = 16;  // outputs of the Lirnu expansion block: boards 1 to 4, four each

enum class Schema { CentraleLirnu, EspansioniLirnu, CentraleTuvio, SchedaTuvio };

struct Scheda {
    Schema schema;
    int n;  // outputs
};

Scheda scheda(const ContestoCodec& c)
{
    const int n = Uscite_Scheda_Lirnu(c.strTipoCentrale, c.strIndirizzoScheda);
    if (n < 0)
        Fallisci(errori::kValore, QStringLiteral("A %1 panel has no output board '%2'")
                                      .arg(c.strTipoCentrale, c.strIndirizzoScheda));
    const bool centrale = c.strIndirizzoScheda == QLatin1String("0");
    if (Tuvio(c.strTipoCentrale)) return {centrale ? Schema::CentraleTuvio : Schema::SchedaTuvio, n};
    return {centrale ? Schema::CentraleLirnu : Schema::EspansioniLirnu, n};
}

Recordset righeSchedaUscite(Database& db, const ContestoCodec& c, const Scheda& s)
{
    if (s.schema == Schema::EspansioniLirnu)
        return Righe(db, "Uscite", QStringLiteral("Indirizzo IN ('1', '2', '3', '4')"), {},
                     QStringLiteral("Indirizzo, Num_Uscita"));
    return Righe(db, "Uscite", QStringLiteral("Indirizzo = ?"), {c.strIndirizzoScheda}, QStringLiteral("Num_Uscita"));
}

int lunghezza(const Scheda& s, bool nuovo)
{
    switch (s.schema) {
    case Schema::CentraleLirnu: return nuovo ? 6 : 4;
    case Schema::EspansioniLirnu: return nuovo ? 19 : 11;
    case Schema::CentraleTuvio: return 11;
    case Schema::SchedaTuvio: return 9;
    }
    return 0;
}

// Output k of a Tuvio board on the wire: its type without bits 5 and 6, and bit 6 for the first option.
int tipoTuvio(const Recordset& rs)
{
    return int(Intero(rs, "Tipo") & 159) + ((Intero(rs, "Prog") & 1) ? 64 : 0);
}

QString colonnaStampUscite(const ContestoCodec& c)
{
    return c.strIndirizzoScheda == QLatin1String("0") ? QStringLiteral("UpUscite") : QStringLiteral("UpConc2");
}

int alto(int b) { return b / 16; }
int basso(int b) { return b % 16; }
int bitUscite(int b, int i) { return (b >> i) & 1; }

}  // namespace

int Uscite_Scheda_Lirnu(const QString& m, const QString& indirizzo)
{
    if (!codec::lirnu::Modello_Lirnu(m)) return -1;
    if (indirizzo == QLatin1String("0"))
        return m == QLatin1String("Lirna") ? 2 : m == QLatin1String("Lirne") ? 4 : 5;
    if (Tuvio(m)) return codec::lirnu::Espansione(indirizzo) ? 4 : -1;
    return indirizzo == QLatin1String("1") ? kEspansioni : -1;
}

RisultatoScarico DownOutLirnu(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownOutLirnu", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const Scheda s = scheda(c);
        const bool nuovo = c.intVersioneNota != 0;
        Recordset rs = righeSchedaUscite(db, c, s);
        Richiedi_Righe(rs, s.n, "Uscite");
        switch (s.schema) {
        case Schema::CentraleLirnu: {
            // Tipo and Prog of outputs 1..5; outputs the model lacks count 0.
            std::array<int, 6> tipo{}, prog{};
            for (int k = 1; k <= s.n; ++k, rs.moveNext()) {
                prog[k] = Campo(rs, "Prog", k == 1 ? 3 : 1);
                if (k > 1) tipo[k] = Campo(rs, "Tipo", nuovo ? 8 : 4);
            }
            out += Car(prog[1] + 16 * prog[2] + 32 * prog[3] + 64 * prog[4] + 128 * prog[5]);
            if (nuovo) {
                for (int k = 2; k <= 5; ++k) out += Car(tipo[k]);
            } else {
                out += Car(16 * tipo[2] + tipo[3]);
                out += Car(16 * tipo[4] + tipo[5]);
            }
            break;
        }
        case Schema::EspansioniLirnu: {
            std::array<int, kEspansioni + 1> tipo{}, prog{};
            for (int k = 1; k <= kEspansioni; ++k, rs.moveNext()) {
                tipo[k] = Campo(rs, "Tipo", nuovo ? 8 : 4);
                prog[k] = Campo(rs, "Prog", 1);
            }
            if (nuovo) {
                for (int k = 1; k <= kEspansioni; ++k) out += Car(tipo[k]);
            } else {
                for (int j = 1; j <= 8; ++j) out += Car(16 * tipo[2 * j - 1] + tipo[2 * j]);
            }
            int flag1 = 0, flag2 = 0;
            for (int k = 1; k <= 8; ++k) flag1 |= prog[k] << (k - 1);
            for (int k = 9; k <= 16; ++k) flag2 |= prog[k] << (k - 9);
            out += Car(flag1);
            out += Car(flag2);
            break;
        }
        case Schema::CentraleTuvio:
        case Schema::SchedaTuvio: {
            for (int k = 1; k <= s.n; ++k, rs.moveNext()) {
                if (s.schema == Schema::CentraleTuvio && k == 1) {
                    const qint64 p = Intero(rs, "Prog");
                    out += Car(((p & 1) ? 64 : 0) + ((p & 2) ? 1 : 0) + ((p & 4) ? 2 : 0));
                } else {
                    out += Car(tipoTuvio(rs));
                }
            }
            rs.moveFirst();
            for (int k = 1; k <= s.n; ++k, rs.moveNext()) out += Car(Byte(rs, "Tipo1"));
            break;
        }
        }
        out += Car(Byte(Prima_Riga(db, "Centrale"), "ProgLPA"));
    });
}

RisultatoCarico UpOutLirnu(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpOutLirnu", c.strCodiceImp, [&](Database& db) {
        const Scheda s = scheda(c);
        const bool nuovo = c.intVersioneNota != 0;
        if (r.size() > 255) Fallisci(errori::kRisposta, QStringLiteral("The reply has %1 bytes, at most 255").arg(r.size()));
        Richiedi_Lunghezza(r, lunghezza(s, nuovo));
        const int ultimo = At(r, r.size());
        Recordset rs = righeSchedaUscite(db, c, s);
        Richiedi_Righe(rs, s.n, "Uscite");
        for (int k = 1; k <= s.n; ++k, rs.moveNext()) {
            rs.edit();
            switch (s.schema) {
            case Schema::CentraleLirnu: {
                const int b1 = At(r, 1);
                if (k == 1) {
                    rs.setField(QStringLiteral("Tipo"), 0);
                    rs.setField(QStringLiteral("Prog"), b1 & 7);
                    break;
                }
                rs.setField(QStringLiteral("Prog"), bitUscite(b1, k + 2));
                int tipo = 0;
                if (nuovo) tipo = At(r, k);
                else if (k == 2) tipo = alto(At(r, 2));
                else if (k == 3) tipo = basso(At(r, 2));
                else if (k == 4) tipo = alto(At(r, 3));
                else tipo = basso(At(r, 3));
                rs.setField(QStringLiteral("Tipo"), tipo);
                break;
            }
            case Schema::EspansioniLirnu: {
                int tipo = 0, prog = 0;
                if (!nuovo) {
                    const int b = At(r, (k + 1) / 2);
                    tipo = (k % 2) ? alto(b) : basso(b);
                    prog = k <= 8 ? bitUscite(At(r, 9), k - 1) : bitUscite(At(r, 10), k - 9);
                } else if (c.strTipoCentrale != QLatin1String("Lirna") || k <= 4) {
                    tipo = At(r, k);
                    prog = k <= 8 ? bitUscite(At(r, 17), k - 1) : bitUscite(At(r, 18), k - 9);
                }
                rs.setField(QStringLiteral("Tipo"), tipo);
                rs.setField(QStringLiteral("Prog"), prog);
                break;
            }
            case Schema::CentraleTuvio:
            case Schema::SchedaTuvio: {
                const int b = At(r, k);
                int prog = (b & 64) ? 1 : 0;
                if (s.schema == Schema::CentraleTuvio && k == 1) {
                    prog += ((b & 2) ? 4 : 0) + ((b & 1) ? 2 : 0);
                    rs.setField(QStringLiteral("Tipo"), 0);
                } else {
                    rs.setField(QStringLiteral("Tipo"), b & 159);
                }
                rs.setField(QStringLiteral("Prog"), prog);
                const int secondo = At(r, k + s.n);
                rs.setField(QStringLiteral("Tipo1"), secondo);
                rs.setField(QStringLiteral("Settori"), secondo);
                break;
            }
            }
            rs.update();
        }
        if (s.schema != Schema::SchedaTuvio) {
            Recordset centrale = Prima_Riga(db, "Centrale");
            centrale.edit();
            centrale.setField(QStringLiteral("ProgLPA"), ultimo);
            centrale.update();
        }
        return colonnaStampUscite(c);
    });
}
