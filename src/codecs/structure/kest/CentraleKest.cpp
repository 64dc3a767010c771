#include "codecs/structure/kest/CentraleKest.h"

#include "codecs/structure/CodecFrame.h"

using namespace codec::frame;

namespace {

constexpr int kBlocco = 80;
constexpr int kInseritori = 4;
constexpr int kZone = 10;

// The outputs in block order, with where they travel, their encoding and the bits read back.
struct Uscita {
    const char* sigla;
    int posizione;
    bool nibble;
    int maschera;
};
const Uscita kUscite[] = {{"SI", 13, false, 3},  {"SE", 15, false, 3},    {"RELE", 17, true, 255},
                          {"TC1", 19, false, 7}, {"TC2", 21, false, 7},   {"TCS", 23, false, 7},
                          {"US1", 25, false, 1}, {"US2", 27, false, 1},   {"RELEA", 29, false, 3},
                          {"RELEB", 31, false, 3}};

// The zone flag byte: bit 7 the sector, then the options; bit 2 is always 0, bit 1 (`InAllarme`) is a
// state that is sent but never read back.
const struct {
    const char* colonna;
    int bit;
} kFlag[] = {{"Incluso", 6}, {"Gong", 5}, {"NC_NO", 4}, {"LuceCortesia", 3}, {"InAllarme", 1}, {"TempEscluso", 0}};

QByteArray decimale(qint64 valore, const char* cosa)
{
    if (valore < 0 || valore > 99)
        Fallisci(errori::kValore, QStringLiteral("%1 = %2 does not fit in two digits").arg(QLatin1String(cosa)).arg(valore));
    return Coppia_Decimale(int(valore));
}

QByteArray nibble(qint64 valore, const char* cosa) { return Coppia_Nibble(Campo(valore, 8, cosa)); }

QByteArray decimale(const Recordset& rs, const char* colonna) { return decimale(Intero(rs, colonna), colonna); }
QByteArray nibble(const Recordset& rs, const char* colonna) { return nibble(Intero(rs, colonna), colonna); }

// The digit of a decimal pair: only its second character is read, and it must be a digit.
int cifra(const QByteArray& r, int pos)
{
    const int c = At(r, pos + 1);
    if (c < '0' || c > '9')
        Fallisci(errori::kRisposta, QStringLiteral("Character %1 of the reply is not a digit").arg(pos + 1));
    return c - '0';
}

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

QByteArray Coppia_Decimale(int valore)
{
    if (valore < 0 || valore > 99) return {};
    return QByteArray::number(valore).rightJustified(2, '0');
}

QByteArray Coppia_Nibble(int valore)
{
    if (valore < 0 || valore > 255) return {};
    return QByteArray(1, Car(48 + valore / 16)) + Car(48 + valore % 16);
}

RisultatoScarico DownCentrale(const ContestoCodec& c)
{
    return Esegui_Scarico("Scarico.DownCentrale", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        Recordset ins = Righe(db, "Inseritori");
        Richiedi_Righe(ins, kInseritori, "Inseritori");
        for (int i = 0; i < kInseritori; ++i, ins.moveNext()) out += decimale(ins, "Tipo");

        Recordset centrale = Prima_Riga(db, "Centrale");
        out += decimale(centrale, "Buzzer");
        out += nibble(centrale, "Ritardo");

        for (const Uscita& u : kUscite) {
            const Recordset rs = uscita(db, u.sigla);
            out += u.nibble ? nibble(rs, "Prog") : decimale(rs, "Prog");
        }

        Recordset z = zone(db);
        for (; !z.eof(); z.moveNext()) out += decimale(z, "TipoIngresso");
        for (z.moveFirst(); !z.eof(); z.moveNext()) {
            int flag = Campo(z, "Settore", 1) << 7;
            for (const auto& f : kFlag) flag |= SiNo(z, f.colonna) << f.bit;
            out += Coppia_Nibble(flag);
        }

        out += nibble(centrale, "AND1");
        out += nibble(centrale, "AND2");
        out += nibble(centrale, "TempoDiAlla");
        out += decimale(centrale, "Masking");
    });
}

RisultatoScarico DownCentrale() { return DownCentrale(Contesto_Corrente()); }

RisultatoCarico UpCentrale(const ContestoCodec& c, const QByteArray& r)
{
    return Esegui_Carico("Carico.UpCentrale", c.strCodiceImp, [&](Database& db) {
        if (r.size() != kBlocco)
            Fallisci(errori::kRisposta, QStringLiteral("The block has %1 characters, not %2").arg(r.size()).arg(kBlocco));

        Recordset ins = Righe(db, "Inseritori");
        Richiedi_Righe(ins, kInseritori, "Inseritori");
        for (int i = 0; i < kInseritori; ++i, ins.moveNext()) {
            ins.edit();
            ins.setField(QStringLiteral("Tipo"), cifra(r, 2 * i + 1) & 15);
            ins.update();
        }

        Recordset centrale = Prima_Riga(db, "Centrale");
        centrale.edit();
        centrale.setField(QStringLiteral("Buzzer"), cifra(r, 9) & 3);
        centrale.setField(QStringLiteral("Masking"), cifra(r, 79) & 1);
        centrale.setField(QStringLiteral("TempoDiAlla"), coppiaNibble(r, 77));
        centrale.setField(QStringLiteral("Ritardo"), coppiaNibble(r, 11));
        centrale.setField(QStringLiteral("AND1"), coppiaNibble(r, 73));
        centrale.setField(QStringLiteral("AND2"), coppiaNibble(r, 75));
        centrale.update();

        for (const Uscita& u : kUscite) {
            const int valore = u.nibble ? coppiaNibble(r, u.posizione) : cifra(r, u.posizione) & u.maschera;
            Recordset rs = uscita(db, u.sigla);
            for (; !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs.setField(QStringLiteral("Prog"), valore);
                rs.update();
            }
        }

        Recordset z = zone(db);
        for (int k = 1; k <= kZone; ++k, z.moveNext()) {
            const int flag = coppiaNibble(r, 51 + 2 * k);
            z.edit();
            z.setField(QStringLiteral("TipoIngresso"), At(r, 32 + 2 * k) & 15);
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

RisultatoCarico UpCentrale(const QByteArray& risposta) { return UpCentrale(Contesto_Corrente(), risposta); }
