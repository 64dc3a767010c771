#include "families/kest/codecs/CentraleKest.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"

using namespace codec::frame;

namespace t = codec::tracciato;

namespace {

constexpr int kBlocco = 80;
constexpr int kInseritori = 4;
constexpr int kZone = 10;

// The block in order: the four inserters, the head of `Centrale`, the ten outputs, the zone types and flag
// bytes (written out below: two planes of the ten zones, the types read back as the low four bits of their
// second character unchecked, the flags deriving `StEscluso`), the tail of `Centrale`.
const t::Campo kCampiInseritore[] = {t::Decimale("Tipo", 15)};
const t::Tracciato kInseritore{"Inseritori", kCampiInseritore};
const t::Campo kCampiTesta[] = {t::Decimale("Buzzer", 3), t::Nibble("Ritardo")};
const t::Tracciato kTesta{"Centrale", kCampiTesta};
const t::Campo kCampiCoda[] = {t::Nibble("AND1"), t::Nibble("AND2"), t::Nibble("TempoDiAlla"), t::Decimale("Masking", 1)};
const t::Tracciato kCoda{"Centrale", kCampiCoda};

// An output's programming, by the bits read back of its digit, or as a nibble pair.
const t::Campo kCampiProg1[] = {t::Decimale("Prog", 1)};
const t::Campo kCampiProg3[] = {t::Decimale("Prog", 3)};
const t::Campo kCampiProg7[] = {t::Decimale("Prog", 7)};
const t::Campo kCampiProgNibble[] = {t::Nibble("Prog")};
const t::Tracciato kProg1{"Uscite", kCampiProg1};
const t::Tracciato kProg3{"Uscite", kCampiProg3};
const t::Tracciato kProg7{"Uscite", kCampiProg7};
const t::Tracciato kProgNibble{"Uscite", kCampiProgNibble};

// The outputs in block order, by the word that finds their row.
const struct {
    const char* sigla;
    const t::Tracciato& tracciato;
} kUscite[] = {{"SI", kProg3},  {"SE", kProg3},  {"RELE", kProgNibble}, {"TC1", kProg7},   {"TC2", kProg7},
               {"TCS", kProg7}, {"US1", kProg1}, {"US2", kProg1},       {"RELEA", kProg3}, {"RELEB", kProg3}};

constexpr int kPrimaZona = 33;  // the zone types' first character

// The zone flag byte: bit 7 the sector, then the options; bit 2 is always 0, bit 1 (`InAllarme`) is a
// state that is sent but never read back.
const struct {
    const char* colonna;
    int bit;
} kFlag[] = {{"Incluso", 6}, {"Gong", 5}, {"NC_NO", 4}, {"LuceCortesia", 3}, {"InAllarme", 1}, {"TempEscluso", 0}};

int coppiaNibble(const QByteArray& r, int pos)
{
    const int alto = At(r, pos), basso = At(r, pos + 1);
    if (alto < 48 || alto > 63 || basso < 48 || basso > 63)
        Fallisci(errori::kRisposta, QStringLiteral("Characters %1-%2 of the reply are not a nibble pair").arg(pos).arg(pos + 1));
    return (alto - 48) * 16 + (basso - 48);
}

Recordset uscita(Database& db, const char* sigla)
{
    Recordset rs = Righe(db, "Uscite", QStringLiteral("Sigla = ?"), {QString::fromLatin1(sigla)});
    if (rs.eof()) Fallisci(errori::kRiga, QStringLiteral("No output '%1' in Uscite").arg(QLatin1String(sigla)));
    return rs;
}

Recordset zone(Database& db)
{
    Recordset rs = Righe(db, "Zone", {}, {}, QStringLiteral("Zona"));
    if (rs.recordCount() != kZone)
        Fallisci(errori::kRiga, QStringLiteral("The block carries %1 zones, Zone has %2 rows").arg(kZone).arg(rs.recordCount()));
    return rs;
}

}  // namespace

RisultatoScarico DownCentrale(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownCentrale", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        Recordset ins = Righe(db, "Inseritori");
        Richiedi_Righe(ins, kInseritori, "Inseritori");
        for (int i = 0; i < kInseritori; ++i, ins.moveNext()) t::Scrivi_Record(kInseritore, ins, out);

        const Recordset centrale = Prima_Riga(db, "Centrale");
        t::Scrivi_Record(kTesta, centrale, out);
        for (const auto& u : kUscite) t::Scrivi_Record(u.tracciato, uscita(db, u.sigla), out);

        Recordset z = zone(db);
        for (; !z.eof(); z.moveNext()) {
            const qint64 tipo = Intero(z, "TipoIngresso");
            if (tipo < 0 || tipo > 99)
                Fallisci(errori::kValore, QStringLiteral("TipoIngresso = %1 does not fit in two digits").arg(tipo));
            out += Coppia_Decimale(int(tipo));
        }
        for (z.moveFirst(); !z.eof(); z.moveNext()) {
            int flag = Campo(z, "Settore", 1) << 7;
            for (const auto& f : kFlag) flag |= SiNo(z, f.colonna) << f.bit;
            out += Coppia_Nibble(flag);
        }

        t::Scrivi_Record(kCoda, centrale, out);
    });
}

RisultatoCarico UpCentrale(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpCentrale", c.strCodiceImp, [&](Database& db) {
        if (r.size() != kBlocco)
            Fallisci(errori::kRisposta, QStringLiteral("The block has %1 characters, not %2").arg(r.size()).arg(kBlocco));

        int pos = 1;
        Recordset ins = Righe(db, "Inseritori");
        Richiedi_Righe(ins, kInseritori, "Inseritori");
        for (int i = 0; i < kInseritori; ++i, ins.moveNext(), pos += kInseritore.dimensione) {
            ins.edit();
            t::Leggi_Record(kInseritore, r, pos, ins);
            ins.update();
        }

        Recordset centrale = Prima_Riga(db, "Centrale");
        centrale.edit();
        t::Leggi_Record(kTesta, r, pos, centrale);
        t::Leggi_Record(kCoda, r, kBlocco + 1 - kCoda.dimensione, centrale);
        centrale.update();
        pos += kTesta.dimensione;

        for (const auto& u : kUscite) {
            for (Recordset rs = uscita(db, u.sigla); !rs.eof(); rs.moveNext()) {
                rs.edit();
                t::Leggi_Record(u.tracciato, r, pos, rs);
                rs.update();
            }
            pos += u.tracciato.dimensione;
        }

        Recordset z = zone(db);
        for (int k = 1; k <= kZone; ++k, z.moveNext()) {
            const int flag = coppiaNibble(r, kPrimaZona + 2 * (kZone + k - 1));
            z.edit();
            z.setField(QStringLiteral("TipoIngresso"), At(r, kPrimaZona + 2 * k - 1) & 15);
            z.setField(QStringLiteral("TempEscluso"), flag & 1);
            z.setField(QStringLiteral("LuceCortesia"), (flag >> 3) & 1);
            z.setField(QStringLiteral("NC_NO"), (flag >> 4) & 1);
            z.setField(QStringLiteral("Gong"), (flag >> 5) & 1);
            z.setField(QStringLiteral("Incluso"), (flag >> 6) & 1);
            z.setField(QStringLiteral("Settore"), (flag >> 7) & 1);
            z.setField(QStringLiteral("StEscluso"), (flag & 0x41) ? 1 : 0);
            z.update();
        }
        return QStringLiteral("UpCentrale");
    });
}
