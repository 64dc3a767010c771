/*
 * Translates zone and output records between their stored bits, the controls a panel shows and the
 * texts a grid shows, and moves them to and from the database. Two bit tables tie each control to
 * a mask; showing a record reads the bits through the type's rules, and operating a control writes
 * them back through the same tables. A type change joins the two: it sets the type, works out the
 * panel, applies the outcome to the bits and works out the panel again. Records loaded for a node
 * are edited in memory and reach the database only through the transactional save.
 */
#include "families/dorvo/stores/RecordDorvo.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "shell/Settori.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"

using platform::db::Database;

namespace {

using testo_dizionario::T;
QString Scelta(bool acceso, int si, int no) { return T(acceso ? si : no); }

// Indexed by ControlloZona, so the rows must keep the order of the enum. The two options of a pair
// share one mask and differ in `imposta`: OptEsc sets 0x01, OptNoEsc clears it.
constexpr BitControllo kBitZona[kControlliZona] = {
    {false, ZONA_ESCLUDIBILE, true, false},  // OptEsc
    {false, ZONA_ESCLUDIBILE, false, false}, // OptNoEsc
    {false, ZONA_DS, true, false},           // OptDS
    {false, ZONA_DS, false, false},          // OptSS
    {false, ZONA_MANTENUTA, true, false},    // OptMant
    {false, ZONA_MANTENUTA, false, false},   // OptImp
    {true, AUS_GOIN, true, true},            // ChkGoIn
    {true, AUS_LUIN, true, true},            // ChkLuIn
    {false, ZONA_PO, true, true},            // ChkPO
};

// Indexed by ControlloUscita, in the same order. ChkGong and ChkRitardo edit the same bit 0x20,
// ChkTest and ChkAttivazione the same bit 0x40; the output type decides which of the two is shown.
constexpr BitControllo kBitUscita[kControlliUscita] = {
    {false, USC_NH, true, true},             // ChkNH
    {false, USC_TEMPORIZZATA, true, false},  // OptTemporizzata
    {false, USC_TEMPORIZZATA, false, false}, // OptNoTemp
    {false, USC_OR, true, false},            // OptOr
    {false, USC_OR, false, false},           // OptAnd
    {false, USC_IMPULSIVA, true, false},     // OptImpulsiva
    {false, USC_IMPULSIVA, false, false},    // OptMantenuta
    {false, USC_MASKING, true, true},        // ChkMasking
    {false, USC_GONG, true, true},           // ChkGong
    {false, USC_GONG, true, true},           // ChkRitardo (type 20)
    {false, USC_TEST, true, true},           // ChkTest
    {false, USC_TEST, true, true},           // ChkAttivazione (type 20)
};

// The check boxes alone: their marks can outlive a type change, whereas options are worked out
// afresh from the type and the bits each time.
constexpr ControlloUscita kCaselle[] = {ChkNH, ChkMasking, ChkGong, ChkRitardo, ChkTest, ChkAttivazione};
constexpr ControlloZona kCaselleZona[] = {ChkGoIn, ChkLuIn, ChkPO};

// A check box writes its bit both ways; an option acts only when selected, since its partner makes
// the opposite change. With byte 0x05, selecting OptSS (mask 0x04, clearing) gives 0x01, while
// deselecting OptDS leaves 0x05.
void Applica(quint8& byte, const BitControllo& b, bool valore)
{
    if (!b.casella && !valore) return;  // deselecting an option does nothing by itself
    const bool imposta = b.casella ? valore : b.imposta;
    if (imposta) byte |= b.maschera;
    else byte &= quint8(~b.maschera);
}

// The mask 0x16 also takes in ZONA_DS and ZONA_BLOCCO, so either of them hides the attribute: 0x11
// counts as maintained, 0x14 and 0x12 do not.
bool Mantenuta(quint8 c) { return (c & 0x16) == ZONA_MANTENUTA; }
// Needs ZONA_MANTENUTA and ZONA_BLOCCO clear as well: 0x20 counts as PO, 0x30 does not.
bool PO(quint8 c) { return (c & 0x32) == ZONA_PO; }

// Types whose outputs carry attribute bits; every other type holds the byte 0.
bool Con_Attributi(int t) { return (t >= 1 && t <= 10) || t == 16 || t == 19 || t == 20 || (t >= 22 && t <= 25); }
// Overlaps Con_Attributi on 16, 19 and 23 only; types 13 to 15 hold no other bit than the timed
// one.
bool Solo_Temporizzata(int t) { return (t >= 13 && t <= 16) || t == 19 || t == 23; }

}  // namespace

const BitControllo& Bit_ControlloZona(ControlloZona c) { return kBitZona[c]; }
const BitControllo& Bit_ControlloUscita(ControlloUscita c) { return kBitUscita[c]; }

// A text that is no number gives 0, which the NH rules below treat as an ordinary output, neither
// 9 and up nor 1 or 4.
int Numero_Uscita(const UscitaRec& u) { return u.Num_Uscita.trimmed().toInt(); }

// Starts with everything disabled and unselected, then lets the type switch on what it offers. The
// record is only read, so calling this to refresh a panel cannot alter a bit.
StatoZona Controlli_Zona(const ZonaRec& z, RegoleDorvo r, const StatoZona& prima, bool dopoTipo)
{
    StatoZona s{};
    for (ControlloZona k : kCaselleZona) s[k].valore = prima[k].valore;  // a mark the type leaves alone stays
    const int t = z.TipoIngresso;
    const quint8 c = z.Stato_Compl, a = z.Stato_Aus;
    const bool centrale = r == RegoleDorvo::Centrale;
    const auto coppia = [&](ControlloZona si, ControlloZona no, bool acceso, bool abilitato) {
        s[si] = {abilitato, acceso};
        s[no] = {abilitato, !acceso};
    };
    // Unlike a box the type leaves alone, these lose the mark carried over from `prima`;
    // Cambia_TipoZona sees that difference and clears the bit.
    const auto spente = [&](std::initializer_list<ControlloZona> caselle) {
        for (ControlloZona k : caselle) s[k] = {false, false};
    };
    if (t == 0) {
        if (centrale) spente({ChkGoIn, ChkLuIn});
    } else {
        coppia(OptEsc, OptNoEsc, c & ZONA_ESCLUDIBILE, true);
        if (t >= 1 && t <= 9) {
            coppia(OptDS, OptSS, c & ZONA_DS, true);
            if (t <= 5) {
                s[ChkGoIn] = {true, bool(a & AUS_GOIN)};
                s[ChkLuIn] = {true, bool(a & AUS_LUIN)};
            } else {
                spente({ChkGoIn, ChkLuIn});
            }
        } else if (t == 17 || t == 18) {
            spente({ChkGoIn, ChkLuIn});
            // The central unit shows the pair and PO without letting them change.
            if (t == 18) coppia(OptMant, OptImp, Mantenuta(c), !centrale);
            else if (centrale) s[OptImp] = {false, true};
            if (t == 17) s[ChkPO] = {!centrale, PO(c)};
        } else if (centrale) {
            spente({ChkGoIn, ChkLuIn, ChkPO});
        }
    }
    // Enables the pair without selecting either option: after picking type 3 both can be clicked,
    // but neither is applied to the bits until the operator chooses.
    if (!centrale && dopoTipo) s[OptMant].abilitato = s[OptImp].abilitato = t != 17;
    return s;
}

// Fills the slots of check boxes only; option slots stay false. Controlli_Uscita uses the result
// to drop old marks, Cambia_TipoUscita to drop the bits behind them, so both follow one rule.
std::array<bool, kControlliUscita> Caselle_Azzerate(const UscitaRec& u, RegoleDorvo r)
{
    std::array<bool, kControlliUscita> az{};
    const auto azzera = [&](std::initializer_list<ControlloUscita> caselle) {
        for (ControlloUscita k : caselle) az[k] = true;
    };
    const int t = u.Tipo, n = Numero_Uscita(u);
    const bool centrale = r == RegoleDorvo::Centrale;
    // Outputs where NH is not freely offered: 9 and up on the central unit, 1 and 4 on a serial
    // line. How far this counts depends on the type; for types 1 to 8 the central unit ignores it.
    const bool nhEscluso = centrale ? n >= 9 : (n == 1 || n == 4);
    if ((t >= 1 && t <= 8) || t == 16 || t == 23 || t == 24) {
        azzera({ChkTest, ChkGong, ChkAttivazione, ChkRitardo, ChkMasking});
        if (!centrale && nhEscluso) az[ChkNH] = true;
    } else if (t == 10) {
        azzera({ChkNH, ChkTest, ChkGong, ChkAttivazione, ChkRitardo});
    } else if (t == 22) {
        azzera({ChkNH, ChkTest, ChkGong, ChkAttivazione, ChkRitardo, ChkMasking});
    } else if (t == 19) {
        azzera({ChkAttivazione, ChkRitardo, ChkMasking});
        if (nhEscluso) az[ChkNH] = true;
    } else if (t == 20) {
        azzera({ChkTest, ChkGong, ChkMasking});
    } else if (t == 25) {
        azzera({ChkNH, ChkTest, ChkGong, ChkAttivazione, ChkRitardo});
    } else {
        azzera({ChkNH, ChkTest, ChkGong, ChkAttivazione, ChkRitardo, ChkMasking});
    }
    return az;
}

// Builds the panel in layers, and the order matters: old marks, then the ones the type clears,
// then what the type reads from `Prog`, and last the central unit's timed-only override.
StatoUscita Controlli_Uscita(const UscitaRec& u, RegoleDorvo r, const StatoUscita& prima, bool dorvo)
{
    StatoUscita s{};
    for (ControlloUscita k : kCaselle) s[k].valore = prima[k].valore;
    const auto az = Caselle_Azzerate(u, r);
    for (ControlloUscita k : kCaselle)
        if (az[k]) s[k].valore = false;
    const int t = u.Tipo, n = Numero_Uscita(u);
    const quint8 p = u.Prog;
    const bool centrale = r == RegoleDorvo::Centrale;
    const bool nhEscluso = centrale ? n >= 9 : (n == 1 || n == 4);
    const auto coppia = [&](ControlloUscita si, ControlloUscita no, bool acceso) {
        s[si] = {true, acceso};
        s[no] = {true, !acceso};
    };
    const auto mostra = [&](ControlloUscita k, bool abilitato, quint8 bit) { s[k] = {abilitato, bool(p & bit)}; };
    if ((t >= 1 && t <= 8) || t == 16 || t == 23 || t == 24) {
        // The serial line shows NH on outputs 1 and 4 without letting it change.
        mostra(ChkNH, centrale || !nhEscluso, USC_NH);
        if (t != 23) coppia(OptTemporizzata, OptNoTemp, p & USC_TEMPORIZZATA);
    } else if (t == 10 || t == 22) {
        coppia(OptImpulsiva, OptMantenuta, p & USC_IMPULSIVA);
        // On the central unit masking can be changed only while the output is not impulsive and
        // the installation is of another family; otherwise the box still shows the stored bit,
        // disabled.
        if (t == 10) mostra(ChkMasking, centrale ? !(p & USC_IMPULSIVA) && !dorvo : true, USC_MASKING);
    } else if (t == 9) {
        coppia(OptOr, OptAnd, p & USC_OR);
    } else if (t == 19) {
        if (!nhEscluso) mostra(ChkNH, true, USC_NH);
        mostra(ChkTest, true, USC_TEST);
        mostra(ChkGong, true, USC_GONG);
    } else if (t == 20) {
        if (!nhEscluso) mostra(ChkNH, true, USC_NH);
        mostra(ChkAttivazione, true, USC_TEST);
        mostra(ChkRitardo, true, USC_GONG);
    } else if (t == 25) {
        mostra(ChkMasking, centrale ? !dorvo : true, USC_MASKING);
    }
    // Comes after the type branches because it overrides them: type 16 has just been given an
    // enabled timed pair, which here becomes fixed on timed, whatever the bit says.
    if (centrale && Solo_Temporizzata(t)) {
        s[OptTemporizzata] = {false, true};
        s[OptNoTemp] = {false, false};
    }
    return s;
}

// The conditional picks the byte itself, not a copy, so the change lands in the record. Checking
// ChkLuIn with `Stato_Aus` 0x01 gives 0x03 and leaves `Stato_Compl` as it was.
void Applica_ControlloZona(ZonaRec& z, ControlloZona c, bool valore)
{
    const BitControllo& b = kBitZona[c];
    Applica(b.ausiliario ? z.Stato_Aus : z.Stato_Compl, b, valore);
}

void Applica_ControlloUscita(UscitaRec& u, ControlloUscita c, bool valore) { Applica(u.Prog, kBitUscita[c], valore); }

// `prima` must be the panel as shown before the change, since box bits are edited by comparing
// with it. Going from type 3 with ChkGoIn checked to type 7 unmarks the box, so AUS_GOIN is
// cleared.
StatoZona Cambia_TipoZona(ZonaRec& z, qint16 tipo, RegoleDorvo r, const StatoZona& prima)
{
    const bool dopoTipo = r == RegoleDorvo::Seriale;
    z.TipoIngresso = tipo;
    const StatoZona dopo = Controlli_Zona(z, r, prima, dopoTipo);
    // Relies on the six options standing first and together in the enum. Writing the selected ones
    // settles mixed bits: type 18 with `Stato_Compl` 0x14 shows OptImp, which clears 0x10 and
    // leaves 0x04.
    for (int k = OptEsc; k <= OptImp; ++k)
        if (dopo[size_t(k)].valore) Applica_ControlloZona(z, ControlloZona(k), true);
    for (ControlloZona k : kCaselleZona)
        if (dopo[k].valore != prima[k].valore) Applica_ControlloZona(z, k, dopo[k].valore);
    // Worked out again because the options may have changed what the bits show. On the central
    // unit, type 17 with 0x30 first shows PO unchecked; OptImp clears 0x10, and the remaining 0x20
    // now shows it checked.
    return Controlli_Zona(z, r, dopo, dopoTipo);
}

// Type 25 is spread over seven entries by the low three bits of `Prog`; higher bits such as
// masking are ignored, so 0x13 gives 25 + 3 = 28. Sub-kind 7 has no entry.
int Voce_TipoUscita(const UscitaRec& u)
{
    if (u.Tipo >= 0 && u.Tipo <= 24) return u.Tipo;
    if (u.Tipo == 25 && (u.Prog & USC_SOTTOTIPO) < 7) return 25 + (u.Prog & USC_SOTTOTIPO);
    return -1;
}

bool Cambia_TipoUscita(UscitaRec& u, int voce, RegoleDorvo r, StatoUscita& mostrato, bool dorvo)
{
    if (voce < 0 || voce > 31 || voce == 17 || voce == 18) return false;
    // `Prog` is replaced whole: entry 27 stores 2, and an earlier masking bit goes. The clearing
    // of boxes below is skipped, as NH shares bit 0x01 with the sub-kind and clearing it could
    // turn sub-kind 1 into 0.
    if (voce >= 25) {
        u.Tipo = 25;
        u.Prog = quint8(voce - 25);
        mostrato = Controlli_Uscita(u, r, mostrato, dorvo);
        return true;
    }
    u.Tipo = qint16(voce);
    // Asked after `Tipo` is set, since the answer depends on the new type. Going from type 20 with
    // ChkRitardo checked to type 19 clears bit 0x20, which would otherwise reappear as gong. A box
    // that was not marked leaves its bit alone.
    const auto az = Caselle_Azzerate(u, r);
    for (ControlloUscita k : kCaselle)
        if (az[k] && mostrato[k].valore) {
            Applica_ControlloUscita(u, k, false);
            mostrato[k].valore = false;
        }
    // The zeroing must precede the timed bit: on the central unit type 13 ends with exactly 0x02,
    // and the reverse order would lose it.
    if (!Con_Attributi(voce)) u.Prog = 0;
    if (r == RegoleDorvo::Centrale && Solo_Temporizzata(voce)) u.Prog |= USC_TEMPORIZZATA;
    mostrato = Controlli_Uscita(u, r, mostrato, dorvo);
    return true;
}

// The parts follow a fixed order with the exclusion text first, so each later part brings its own
// slash. Type 3 with `Stato_Compl` 0x05 and `Stato_Aus` 0x01 gives entries 576, 577 and 270; types
// without further attributes stop after the first.
QString Testo_AttributiZona(const ZonaRec& z)
{
    const int t = z.TipoIngresso;
    const quint8 c = z.Stato_Compl, a = z.Stato_Aus;
    if (t == 0) return {};
    QString s = Scelta(c & ZONA_ESCLUDIBILE, 576, 631);
    const QString sep = QStringLiteral("/");
    if (t >= 1 && t <= 9) {
        s += sep + Scelta(c & ZONA_DS, 577, 630);
        if (t <= 5) {
            if (a & AUS_GOIN) s += sep + T(270);
            if (a & AUS_LUIN) s += sep + T(289);
        }
    } else if (t == 17 || t == 18) {
        s += sep + Scelta(Mantenuta(c), 307, 306);
        if (t == 17) s += sep + (PO(c) ? T(680) : T(579) + T(680));
    }
    return s;
}

QString Testo_AttributiUscita(const UscitaRec& u)
{
    const int t = u.Tipo;
    const quint8 p = u.Prog;
    const QString sep = QStringLiteral("/");
    // Carries its own slash, so from output 9 up the text starts directly with the next part. For
    // type 23 it is the whole text, empty from 9 up.
    const QString nh = Numero_Uscita(u) < 9 ? Scelta(p & USC_NH, 546, 633) + sep : QString();
    if ((t >= 1 && t <= 8) || t == 16 || t == 24) return nh + Scelta(p & USC_TEMPORIZZATA, 568, 624);
    switch (t) {
    case 23: return nh;
    case 9: return Scelta(p & USC_OR, 288, 272);
    case 10:
        return Scelta(p & USC_IMPULSIVA, 306, 307) + sep +
               (p & USC_MASKING ? T(316) : T(579) + QLatin1Char(' ') + T(316));
    case 22: return Scelta(p & USC_IMPULSIVA, 306, 307) + sep;
    case 19: return nh + Scelta(p & USC_GONG, 314, 315) + sep + Scelta(p & USC_TEST, 676, 677);
    // Reads the same two bits as type 19 but in the opposite order, activation before delay.
    // Output 2 with `Prog` 0x41 gives entries 546, 619 and 679.
    case 20: return nh + Scelta(p & USC_TEST, 619, 620) + sep + Scelta(p & USC_GONG, 678, 679);
    case 25:
        return p & USC_MASKING ? T(316) + QLatin1Char(' ') + T(317) : T(579) + QLatin1Char(' ') + T(316);
    default: return {};
    }
}

QStringList Riga_Zona(const ZonaRec& z, RegoleDorvo r, int settori)
{
    return {z.Zona, Testo_IngDorvo(z.TipoIngresso), Testo_Settori(z.Settori, settori),
            r == RegoleDorvo::Centrale ? z.Descrizione.trimmed() : z.Descrizione, Testo_AttributiZona(z)};
}

// The type text is given `Prog` too, because for type 25 the sub-kind is held there.
QStringList Riga_Uscita(const UscitaRec& u, int settori)
{
    return {u.Num_Uscita, Testo_OutDorvo(u.Tipo, u.Prog), Testo_Settori(u.Settori, settori), Testo_AttributiUscita(u)};
}

// Both steps are needed, as leftJustified pads but does not cut. An empty text gives 16 blanks, an
// 8-character one gets 8 more.
QString Descrizione16(const QString& testo)
{
    return testo.left(16).leftJustified(16, QLatin1Char(' '));
}

NodoDorvo Carica_NodoDorvo(const QString& strCodiceImp, int linea, int nodo)
{
    NodoDorvo n;
    Database db(Percorso_Impianto(strCodiceImp), platform::db::OpenMode::ReadOnly);
    const QVariantList chiave{linea, nodo};
    {
        auto rs = db.openTable(QStringLiteral("Nodo_IO"), QStringLiteral("Seriale = ? AND Nodo = ?"), chiave);
        // Without its row the node's version and counts are unknown: another node's do not stand for them.
        if (rs.eof())
            throw platform::PlatformError(platform::db::errors::kNoCurrentRecord,
                                          QStringLiteral("No Nodo_IO row for line %1 node %2").arg(linea).arg(nodo));
        n.versione = rs.text(QStringLiteral("Versione")).trimmed();
        n.intNumIngressi = qint16(rs.integer(QStringLiteral("Num_Ingressi")));
        n.intNumUscite = qint16(rs.integer(QStringLiteral("Num_Uscite")));
    }
    // The node's own count fixes the size, a negative one counting as 0. Slots beyond the stored
    // rows keep an empty number and a blank description: a count of 8 with 5 rows leaves three
    // such slots.
    n.aZone.assign(size_t(std::max<int>(0, n.intNumIngressi)), ZonaRec{});
    for (ZonaRec& z : n.aZone) z.Descrizione = Descrizione16({});
    size_t i = 0;
    // Rows fill the slots by position, not by number: if zone 3 has no row, zone 4 lands in slot
    // 2. Rows beyond the count are not read.
    for (auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Zone WHERE Seriale = ? AND Nodo = ? ORDER BY Zona"), chiave);
         !rs.eof() && i < n.aZone.size(); rs.moveNext(), ++i) {
        ZonaRec& z = n.aZone[i];
        z.Zona = rs.text(QStringLiteral("Zona"));
        z.TipoIngresso = qint16(rs.integer(QStringLiteral("TipoIngresso")));
        z.Settori = qint32(rs.integer(QStringLiteral("Settori")));
        z.Stato_Compl = quint8(rs.integer(QStringLiteral("Stato_Compl")));
        z.Stato_Aus = quint8(rs.integer(QStringLiteral("Stato_Aus")));
        z.Descrizione = Descrizione16(rs.text(QStringLiteral("Descrizione")));
    }
    n.aUscite.assign(size_t(std::max<int>(0, n.intNumUscite)), UscitaRec{});
    for (UscitaRec& u : n.aUscite) u.Descrizione = Descrizione16({});
    i = 0;
    for (auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Uscite WHERE Seriale = ? AND Nodo = ? ORDER BY Num_Uscita"), chiave);
         !rs.eof() && i < n.aUscite.size(); rs.moveNext(), ++i) {
        UscitaRec& u = n.aUscite[i];
        u.Num_Uscita = rs.text(QStringLiteral("Num_Uscita"));
        u.Tipo = qint16(rs.integer(QStringLiteral("Tipo")));
        u.Settori = qint32(rs.integer(QStringLiteral("Settori")));
        u.Prog = quint8(rs.integer(QStringLiteral("Prog")));
        u.DTMF_On = qint16(rs.integer(QStringLiteral("DTMF_On")));
        u.DTMF_Off = qint16(rs.integer(QStringLiteral("DTMF_Off")));
        // Loaded with the output but not among the columns Salva_Dorvo writes.
        u.ZonaAssociata = qint16(rs.integer(QStringLiteral("ZonaAssociata")));
        u.Descrizione = Descrizione16(rs.text(QStringLiteral("Descrizione")));
    }
    return n;
}

// A keypad without a row is an ordinary answer here, an empty optional, whereas Carica_NodoDorvo
// throws for a node without one. Database errors still leave as exceptions.
std::optional<TastieraDorvo> Carica_TastieraDorvo(const QString& strCodiceImp, int linea, int nodo)
{
    Database db(Percorso_Impianto(strCodiceImp), platform::db::OpenMode::ReadOnly);
    auto rs = db.openTable(QStringLiteral("Tastiere"), QStringLiteral("Num_Seriale = ? AND Num_Nodo = ?"), {linea, nodo});
    if (rs.eof()) return std::nullopt;
    TastieraDorvo t;
    t.versione = rs.text(QStringLiteral("Versione"));
    t.buzzer = int(rs.integer(QStringLiteral("Buzzer")));
    t.settori = qint32(rs.integer(QStringLiteral("Settori")));
    return t;
}

bool Salva_Dorvo(const QString& strCodiceImp, const SalvataggioDorvo& s, const QString& procedura, QString* errore)
{
    // Opening the database is inside the try as well, so that failure is logged and reported like
    // a failed update.
    try {
        Database db(Percorso_Impianto(strCodiceImp));
        // Declared after `db`, so it is destroyed first, while the database is still open. An
        // exception leaves this scope before the commit, and none of the updates is kept.
        platform::db::Transaction t(db);
        const auto manca = [](const QString& cosa) {
            throw platform::PlatformError(platform::db::errors::kNoCurrentRecord, cosa);
        };
        if (s.nodo) {
            // A null list is skipped, so a caller can save outputs without zones or the reverse;
            // without `nodo` both are ignored.
            if (s.aUscite)
                for (const UscitaRec& u : *s.aUscite)
                    if (u.Num_Uscita.isEmpty() ||
                        db.execute(QStringLiteral("UPDATE Uscite SET Tipo = ?, Settori = ?, Prog = ?, Descrizione = ?, DTMF_On = ?, "
                                                  "DTMF_Off = ? WHERE Seriale = ? AND Nodo = ? AND Num_Uscita = ?"),
                                   {u.Tipo, u.Settori, u.Prog, Descrizione16(u.Descrizione), u.DTMF_On, u.DTMF_Off, s.linea,
                                    *s.nodo, u.Num_Uscita.toInt()}) < 1)
                        manca(QStringLiteral("No Uscite row for line %1 node %2 output %3").arg(s.linea).arg(*s.nodo).arg(u.Num_Uscita));
            if (s.aZone)
                for (const ZonaRec& z : *s.aZone)
                    if (z.Zona.isEmpty() ||
                        db.execute(QStringLiteral("UPDATE Zone SET TipoIngresso = ?, Settori = ?, Stato_Compl = ?, Stato_Aus = ?, "
                                                  "Descrizione = ? WHERE Seriale = ? AND Nodo = ? AND Zona = ?"),
                                   {z.TipoIngresso, z.Settori, z.Stato_Compl, z.Stato_Aus, Descrizione16(z.Descrizione), s.linea,
                                    *s.nodo, z.Zona.toInt()}) < 1)
                        manca(QStringLiteral("No Zone row for line %1 node %2 zone %3").arg(s.linea).arg(*s.nodo).arg(z.Zona));
        }
        // Runs in the same transaction as the node: a missing keypad row also undoes the outputs
        // and zones updated above.
        if (s.tastiera &&
            db.execute(QStringLiteral("UPDATE Tastiere SET Buzzer = ?, Settori = ? WHERE Num_Seriale = ? AND Num_Nodo = ?"),
                       {s.buzzer, s.settoriTastiera, s.linea, *s.tastiera}) < 1)
            manca(QStringLiteral("No Tastiere row for line %1 node %2").arg(s.linea).arg(*s.tastiera));
        // Also reached when neither a node nor a keypad is set: nothing is written and the save
        // counts as done.
        t.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        // `errore` may be null, and it is written only on failure, so after a success it keeps
        // whatever the caller had in it.
        if (errore) *errore = QString::fromUtf8(e.what());
        return false;
    }
}
