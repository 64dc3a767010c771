/*
 * Turns a stored event record into the texts of a grid row, an export line and a printed list. The
 * grid, the export and the print go through Determina_Evento, which resets its outputs, has
 * Seriale_Zona or Seriale_Uscita build the device label, looks up the zone's description and lets
 * Tipo_Evento append the wording. The layout comes from the installation's model and the firmware
 * flag picks among wordings; both are read from `dati`, so no state passes from one event to the
 * next. The registration object at the end hands these functions to the shared event list.
 */
#include "families/lirnu/events/EventiLirnu.h"

#include "alarms/DatiImpianto.h"
#include "alarms/Testi.h"
#include "common/LogErrore.h"
#include "events/CaricoEventi.h"
#include "events/ElencoEventi.h"
#include "events/EventoRec.h"
#include "platform/printer/PrintDocument.h"
#include "shell/Storici.h"
#include "storage/Versione.h"

#include <initializer_list>

using namespace decod;

namespace eventi {

namespace {

// The layout by the event's own installation's model, as the family's descriptor gives it (Base for
// `Lirne`, `Lirni` and any other model text).
using Modello = TracciatoStorico;

Modello modello(const DatiImpianto& dati) { return Tracciato_Modello(dati.modello); }

// The value of the leading number of a text; 0 when it has none.
qint64 valoreIniziale(const QString& testo)
{
    // An optional sign and the digits after it are kept: "12A" gives 12 and "-3" gives -3. A lone
    // sign, a text starting with a letter or a number too large for qint64 fails to convert and
    // gives 0.
    const QString t = Trim(testo);
    qsizetype fine = 0;
    // The size test comes first so that at(0) is not reached on an empty text.
    if (fine < t.size() && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'))) ++fine;
    while (fine < t.size() && t.at(fine).isDigit()) ++fine;
    return t.left(fine).toLongLong();
}

QString conNumero(int id, qint64 n) { return T(id) + QStringLiteral(" n.") + QString::number(n); }
QString con(int id, const QString& x) { return T(id) + QLatin1Char(' ') + x; }

// Picks the holder's text by layout. Lirna and Base go by the key's position, Tuvio by its code,
// and the same position means different texts: 0 is text 42 for Lirna but 784 for Base.
QString tabellaModello(Modello m, const ChiaveImpianto& c)
{
    const qint64 i = c.indice;
    const QString indice = QString::number(i);
    switch (m) {
    case Modello::Lirna:
        if (i == 0) return T(42);
        if (i == 1) return T(424);
        if (i >= 2 && i <= 8) return con(969, indice);
        if (i == 9) return T(622);
        if (i == 10) return T(784);
        // Positions up to 10 have their own texts, so numbering starts again after them: position
        // 11 prints "n.1".
        return conNumero(537, i - 10);
    case Modello::Base:
        if (i == 0) return T(784);
        if (i == 1) return T(424);
        if (i == 2) return T(386);
        if (i == 3) return T(42);
        if (i == 4) return T(91);
        if (i >= 5 && i <= 8) return con(25, indice);
        if (i == 9) return T(622);
        // The named positions end one earlier than for Lirna, so here position 10 is "n.1".
        // Scrivi_OperLirnu repeats the same 9 and 10 offsets and must change together with these.
        return conNumero(537, i - 9);
    case Modello::Tuvio: {
        // A missing code becomes -1, which matches no branch and ends in the numbered text by
        // position.
        const qint64 k = c.codice.value_or(-1);
        if (k == 0) return T(784);
        if (k == 1) return T(42);
        if (k == 2) return T(424);
        // portatore is dereferenced without a test; Scrivi_OperLirnu calls this function only
        // after Nome_Stampabile has accepted it.
        if (k >= 3 && k <= 9) return con(969, *c.portatore);
        if (k >= 32 && k <= 47) return con(537, *c.portatore);
        if (k == 64) return T(622);
        if (k >= 65 && k <= 127) return con(537, indice);
        if (k == 144) return T(92);
        if (k == 154) return T(629);
        // Codes in the gaps between the ranges, such as 20 or 130, also end here and are numbered
        // by position, not by code.
        return conNumero(537, i - 10);
    }
    }
    // The switch returns for each of its three cases; this covers a value outside them.
    return {};
}

// Holds a reference to the caller's string, so each call appends to it at once and the object must
// not outlive that string. w puts a blank before each word; s and n add no blank, so callers
// supply their own.
struct Testo {
    QString& t;
    void w(std::initializer_list<int> ids)
    {
        for (int id : ids) t += QLatin1Char(' ') + T(id);
    }
    void s(const QString& x) { t += x; }
    void n(qint64 v) { t += QString::number(v); }
};

// Text 62 without its first character; mid(1) on an empty text stays empty.
QString t62() { return T(62).mid(1); }

// Sub-types 0, 5 and 11 add nothing in any layout, 7, 8 and those from 16 up speak only for Tuvio,
// and 10 needs the firmware flag at 1. An unlisted sub-type such as 30 prints its number for Tuvio
// and nothing for the others.
void tipologia0(Testo& x, qint64 sub, bool tuvio, bool versione)
{
    switch (sub) {
    case 1: x.w({770}); break;
    case 2: tuvio ? x.w({358}) : x.w({358, 350}); break;
    case 3: x.w({647, 267}); break;
    case 4: x.w({254}); break;
    case 6: x.w({657}); break;
    case 7: if (tuvio) { x.s(QStringLiteral(" ") + t62()); x.w({45}); } break;
    case 8: if (tuvio) { x.s(QStringLiteral(" ") + t62()); x.w({116}); } break;
    case 9: x.w({802}); break;
    case 10: if (versione) x.w({938}); break;
    case 0: case 5: case 11: break;
    case 12: x.w({124, 766}); break;
    case 13: x.w({179, 766}); break;
    case 14: x.w({124, 92}); break;
    case 15: x.w({179, 92}); break;
    default:
        if (!tuvio) break;
        switch (sub) {
        case 16: x.w({619}); break;
        case 17: x.w({629, 4}); break;
        case 18: x.w({629, 739}); break;
        case 19: x.w({92, 4}); break;
        case 20: x.w({92, 739}); break;
        case 21: x.w({4, 1, 245, 27}); break;
        case 22: x.w({739, 1, 245, 27}); break;
        case 23: x.w({4}); x.s(QStringLiteral(" OFF")); x.w({326, 245, 1002}); break;
        case 24: x.w({739}); x.s(QStringLiteral(" OFF")); x.w({326, 245, 1002}); break;
        default: x.s(QStringLiteral(" ")); x.n(sub); break;
        }
    }
}

// The words of a tamper code; every layout of type 3 picks one by its own codes.
enum class Voce { UC, Nodo, Codice, Chiave, Dispositivo, Esterno, Nodo2, Espansione, NodoEsp, Inseritore, Parzializzatore,
                  BusInseritore, BusParzializzatore, BusEspansione, UR1Z };

// Appends the words of `v` and then `numero` exactly as passed, so the caller decides on the
// blanks around the number; an empty text means no number.
void parole(Testo& x, Voce v, const QString& numero)
{
    switch (v) {
    case Voce::UC: x.w({480, 100}); break;
    case Voce::Nodo: x.w({594, 100}); break;
    case Voce::Codice: x.w({780}); break;
    case Voce::Chiave: x.w({387, 537}); break;
    case Voce::Dispositivo: x.w({480, 639}); break;
    case Voce::Esterno: x.w({480, 783, 930}); break;
    case Voce::Nodo2: x.w({594}); x.s(QStringLiteral(" 2")); x.w({100}); break;
    case Voce::Espansione: x.w({480, 735}); break;
    case Voce::NodoEsp: x.w({594, 735}); break;
    case Voce::Inseritore: x.w({480, 439}); break;
    case Voce::Parzializzatore: x.w({480, 554}); break;
    case Voce::BusInseritore: x.w({480}); x.s(QStringLiteral(" BUS")); x.w({439}); break;
    case Voce::BusParzializzatore: x.w({480}); x.s(QStringLiteral(" BUS")); x.w({554}); break;
    case Voce::BusEspansione: x.w({480}); x.s(QStringLiteral(" BUS")); x.w({735}); break;
    case Voce::UR1Z: x.w({480}); x.s(QStringLiteral(" UR1Z")); x.w({735}); break;
    }
    x.s(numero);
}

// A range of codes with the same words; the number shown is the code plus `scarto`, with a blank each side.
struct Gamma {
    // Both ends belong to the range, so a single code is written with `da` equal to `a`.
    qint64 da, a;
    Voce voce;
    qint64 scarto;
};

// The first row holding `z` wins. Without a match `x` stays untouched and false is returned, which
// lets a caller try other rules.
bool gamma(Testo& x, qint64 z, std::initializer_list<Gamma> tabella)
{
    for (const Gamma& g : tabella)
        if (z >= g.da && z <= g.a) {
            // Relies on the order of Voce: entries from Espansione onwards carry a number, those
            // before do not. A new entry must go in the right half. The local flag hides the
            // function of the same name inside this loop.
            const bool conNumero = g.voce >= Voce::Espansione;
            parole(x, g.voce, conNumero ? QLatin1Char(' ') + QString::number(z + g.scarto) + QLatin1Char(' ') : QString());
            return true;
        }
    return false;
}

// The codes that the central unit's own tampers share in layouts 3b and 3c.
bool centrale(Testo& x, qint64 z)
{
    // These words come before Espansione in Voce, so no number is shown and the offsets play no
    // part.
    return gamma(x, z, {{0, 0, Voce::UC, 0}, {9, 9, Voce::Nodo, 0}, {10, 10, Voce::Codice, 0}, {11, 11, Voce::Chiave, 0},
                        {12, 12, Voce::Dispositivo, 0}, {14, 14, Voce::Esterno, 0}});
}

// Type 3 of `Tuvio` (3a) and of `Lirna` with a known firmware (3b), by `Zona`.
void tipo3Zona(Testo& x, qint64 z, bool tuvio)
{
    if (tuvio) {
        // Code 13 falls in 12 to 15 and gives 13 - 11, so NodoEsp with " 2 ". Codes 4 and 5 have
        // no row and add no words.
        gamma(x, z, {{0, 0, Voce::UC, 0}, {1, 1, Voce::Nodo, 0}, {2, 2, Voce::Codice, 0}, {3, 3, Voce::Chiave, 0},
                     {6, 6, Voce::Esterno, 0}, {7, 7, Voce::Nodo2, 0}, {8, 11, Voce::Espansione, -7},
                     {12, 15, Voce::NodoEsp, -11}, {16, 19, Voce::Inseritore, -15}, {20, 23, Voce::Parzializzatore, -19},
                     {24, 27, Voce::BusInseritore, -23}, {28, 31, Voce::BusParzializzatore, -27},
                     {32, 35, Voce::BusEspansione, -31}, {36, 39, Voce::UR1Z, -35}});
        return;
    }
    // The shared codes are tried first; a match ends the function so that nothing is appended
    // twice.
    if (centrale(x, z)) return;
    // Past 15, the board number comes from a division by 16: 32 gives Espansione 2, and 41 gives
    // (41 - 9) / 16 = 2 for NodoEsp. The codes are compared one by one because the division drops
    // the remainder, and 33 would otherwise pass as board 2 as well.
    if (z == 15) parole(x, Voce::Nodo2, {});
    else if (z == 16 || z == 32 || z == 48 || z == 64) gamma(x, z / 16, {{1, 4, Voce::Espansione, 0}});
    else if (z == 25 || z == 41 || z == 57 || z == 73) gamma(x, (z - 9) / 16, {{1, 4, Voce::NodoEsp, 0}});
    else
        gamma(x, z, {{170, 173, Voce::Inseritore, -169}, {186, 189, Voce::Parzializzatore, -185},
                     {224, 227, Voce::BusInseritore, -223}, {228, 231, Voce::BusParzializzatore, -227},
                     {232, 235, Voce::BusEspansione, -231}});
}

// Type 3 of `Lirne` and `Lirni` with a known firmware (3c), by `Seriale` and `Zona`: the numbers carry no
// trailing blank, and on the bus line (14) none before either.
void tipo3Seriale(Testo& x, const Numero& seriale, const Numero& zona)
{
    // Missing values become -1. A missing serial matches no branch and adds nothing.
    const qint64 s = seriale.value_or(-1), z = zona.value_or(-1);
    // Zone 10 gives " 1"; a missing zone leaves just the blank, with no number after the words.
    const QString zonaMeno9 = zona ? QLatin1Char(' ') + QString::number(z - 9) : QStringLiteral(" ");
    if (s == 0) centrale(x, z);
    else if (s >= 1 && s <= 4 && (z == 0 || z == 9))
        parole(x, z == 0 ? Voce::Espansione : Voce::NodoEsp, QLatin1Char(' ') + QString::number(s));
    else if (s == 10) parole(x, Voce::Inseritore, zonaMeno9);
    else if (s == 11) parole(x, Voce::Parzializzatore, zonaMeno9);
    else if (s == 14) {
        // Three groups of four share the bus line, each numbered from 1: zone 6 is
        // BusParzializzatore 3 and zone 8 is BusEspansione 1.
        if (z >= 0 && z <= 3) parole(x, Voce::BusInseritore, QString::number(z + 1));
        else if (z >= 4 && z <= 7) parole(x, Voce::BusParzializzatore, QString::number(z - 3));
        else if (z >= 8 && z <= 11) parole(x, Voce::BusEspansione, QString::number(z - 7));
        else {
            // Any other zone, a missing one included, gets only the words common to the three
            // groups.
            x.w({480});
            x.s(QStringLiteral(" BUS"));
        }
    }
}

// Returns false with `x` untouched for an unknown sub-type, so that Tipo_Evento can write its
// replacement. From 8 to 15 even and odd codes alternate between two wordings of one board: 10
// gives (10 - 6) / 2 = 2 and 11 gives (11 - 7) / 2 = 2. The even test must stay before the odd
// branch, which does not check parity itself.
bool tipo8(Testo& x, qint64 t)
{
    if (t == 0) x.w({598, 100});
    else if (t == 1) x.w({599, 100});
    else if (t == 2) x.w({600, 100});
    else if (t == 3) x.w({595, 100});
    else if (t == 4) x.w({596, 100});
    else if (t == 5) x.w({772});
    else if (t == 6) x.w({596, 773});
    else if (t == 7) x.w({416, 773});
    else if (t >= 8 && t <= 15 && t % 2 == 0) { x.w({595, 735}); x.s(QStringLiteral(" ")); x.n((t - 6) / 2); }
    else if (t >= 9 && t <= 15) { x.w({774, 735}); x.s(QStringLiteral(" ")); x.n((t - 7) / 2); }
    else if (t >= 16 && t <= 19) { x.w({596, 735}); x.s(QStringLiteral(" ")); x.n(t - 15); }
    else if (t >= 20 && t <= 23) { x.w({416, 735}); x.s(QStringLiteral(" ")); x.n(t - 19); }
    else if (t == 24) x.w({776, 359});
    else if (t == 25) x.w({776, 441});
    else if (t == 26) x.w({482});
    else if (t == 27) x.w({775});
    else if (t == 28) x.w({416});
    else if (t == 29) x.w({469, 100});
    else if (t >= 30 && t <= 33) { x.w({401, 778}); x.s(QStringLiteral(" EXP")); x.n(t - 29); }
    else return false;
    return true;
}

}  // namespace

QString Scrivi_OperLirnu(const DatiImpianto& dati, const QString& operando)
{
    if (!dati.chiaviLette) return {};
    const Modello m = modello(dati);
    const qint64 valore = valoreIniziale(operando);
    // Tuvio keys are found by code, the others by position. Only the leading number counts, so
    // "007" looks up 7.
    const ChiaveImpianto* c = m == Modello::Tuvio ? dati.Chiave_Codice(valore) : dati.Chiave_Indice(valore);
    if (c) {
        // The key exists but its holder cannot be printed: its position stands in for the text.
        if (!Nome_Stampabile(c->portatore)) return QString::number(c->indice);
        return tabellaModello(m, *c);
    }
    // No key was found. A value above 60 or an unknown firmware returns the operand as it came,
    // except for the Tuvio inputs handled below.
    if (valore > 60 || dati.intVersioneNota < 1) {
        if (m != Modello::Tuvio) return operando;
        bool ok = false;
        const int codice = operando.toInt(&ok);
        // Comparing with the number written back accepts only the plain spelling: "130" passes,
        // while "0130" and "+130" are returned unchanged.
        if (!ok || codice < 129 || codice > 136 || operando != QString::number(codice)) return operando;
        const QString etichetta = QStringLiteral("UC0-0") + QString::number(codice - 128);
        // 130 becomes label "UC0-02" and looks for zone 2 at address "0"; without a description
        // the label stands alone.
        const auto descrizione = dati.Zona_Indirizzo(QStringLiteral("0"), codice - 128);
        return descrizione ? etichetta + QLatin1Char(' ') + *descrizione : etichetta;
    }
    // Numbers a missing key as tabellaModello would: value 12 is "n.3" for Base and "n.2" for the
    // others.
    return conNumero(537, valore - (m == Modello::Base ? 9 : 10));
}

void Tipo_Evento(const DatiImpianto& dati, const EventoRec& ev, QString& testo)
{
    const Modello m = modello(dati);
    const bool tuvio = m == Modello::Tuvio, versione = dati.intVersioneNota == 1;
    Testo x{testo};
    // An event without a type adds nothing at all, not even the sector tail.
    if (!ev.tipo) return;
    const qint64 tipo = *ev.tipo;
    bool portatore = false;
    switch (tipo) {
    case 0:
        if (ev.tipologia) tipologia0(x, *ev.tipologia, tuvio, versione);
        else if (tuvio) x.s(QStringLiteral(" "));
        // Type 0 names a holder only when its sub-type is present and not 0.
        portatore = ev.tipologia && *ev.tipologia != 0;
        break;
    case 1: x.w({376}); break;
    case 2: x.w({480, 267}); break;
    case 3:
        // The order of these tests matters: Tuvio ignores the firmware flag, and for the other
        // models a flag of 0 gives the generic words before the layouts by `Zona` or `Seriale` are
        // tried.
        if (tuvio) { if (ev.zona) tipo3Zona(x, *ev.zona, true); }
        else if (dati.intVersioneNota == 0) x.w({480, 784});
        else if (m == Modello::Lirna) { if (ev.zona) tipo3Zona(x, *ev.zona, false); }
        else if (versione) tipo3Seriale(x, ev.seriale, ev.zona);
        break;
    case 4: x.w({tuvio ? 464 : 606}); break;
    case 5: x.w({tuvio ? 356 : 605}); break;
    case 6: x.w({355}); break;
    case 7: x.w({354}); break;
    case 8:
        // The assignment drops whatever `testo` held. A missing sub-type leaves nothing after the
        // colon.
        if (!ev.tipologia || !tipo8(x, *ev.tipologia))
            testo = T(117) + QLatin1Char(' ') + T(269) + QStringLiteral(": ") +
                    (ev.tipologia ? QString::number(*ev.tipologia) : QString());
        break;
    case 12: x.w({647, 267}); portatore = true; break;
    case 13: x.w({693, 267}); portatore = true; break;
    case 15: if (tuvio) x.w({118, 613}); break;
    case 16: if (tuvio) x.w({720, 613}); break;
    default: break;
    }
    if (portatore) {
        // For type 0 this return also skips the tail below; types 12 and 13 have none.
        if (!ev.opMaster) {
            Scrivi_LogErrore(QStringLiteral("FrmEventi.Tipo_Evento"), 94, QStringLiteral("The event has no OpMaster"));
            return;
        }
        x.s(QStringLiteral(" ") + Scrivi_OperLirnu(dati, QString::number(*ev.opMaster)));
    }
    // A missing sector value counts as 0, so all show as off. With 5, bits 1 and 3 are set: Tuvio
    // prints " 1 _ 3 _ _ _ _ _", the others "  S1 ON S2 OFF  S3 ON". The second blank before ON
    // makes up for the shorter word and keeps the columns equal.
    if (tipo < 8) {
        const qint64 settori = ev.settori.value_or(0);
        if (tuvio) {
            x.w({326});
            for (int n = 1; n <= 8; ++n)
                x.s((settori & (qint64(1) << (n - 1))) ? QLatin1Char(' ') + QString::number(n) : QStringLiteral(" _"));
        } else {
            for (int n = 1; n <= 3; ++n)
                x.s((settori & (qint64(1) << (n - 1))) ? QStringLiteral("  S%1 ON").arg(n)
                                                       : QStringLiteral(" S%1 OFF").arg(n));
        }
    }
}

void Seriale_Zona(const DatiImpianto& dati, const EventoRec& ev, QString& dispositivo, QString& indirizzo)
{
    const Modello m = modello(dati);
    // Two zones share one device: 1 and 2 give number 1, 7 and 8 give 4. Outside 1 to 8 the label
    // is empty.
    const auto coppia = [](qint64 zona, const char* prefisso, const char* linea) {
        if (zona < 1 || zona > 8) return QString();
        return QLatin1String(prefisso) + QString::number((zona + 1) / 2) + QLatin1String(linea);
    };
    // Keeps the caller's text when coppia found no device.
    const auto seNome = [&dispositivo](const QString& nome) { if (!nome.isEmpty()) dispositivo = nome; };
    if (m == Modello::Base) {
        const qint64 s = ev.seriale.value_or(-1), z = ev.zona.value_or(-1);
        if (s >= 0 && s <= 4) {
            // Serial 0 gives "UC0-0" and 2 gives "UR2-0". Determina_Evento then adds the zone in
            // hexadecimal, so zone 10 on serial 2 reads "UR2-0A".
            dispositivo = (s == 0 ? QStringLiteral("UC") : QStringLiteral("UR")) + QString::number(s) + QStringLiteral("-0");
            indirizzo = QString::number(s);
        } else if (s == 10) {
            seNome(coppia(z, "DK", "-A"));
            indirizzo = QStringLiteral("A");
        } else if (s == 11) {
            seNome(coppia(z, "KP", "-B"));
            indirizzo = QStringLiteral("B");
        }
        return;
    }
    const qint64 t = ev.tipo.value_or(-1);
    // Other types, or an event without a zone, leave both outputs as they came.
    if (!ev.zona || !(t == 1 || t == 2 || (t >= 4 && t <= 7) || t == 12 || t == 13)) return;
    // Outside Base one byte packs the address in its upper four bits and the zone in the lower
    // four. 163 is A3: address 10 and zone 3, so "DK2-", completed to "DK2-A3" by
    // Determina_Evento.
    const qint64 h = (*ev.zona & 240) / 16, l = *ev.zona & 15;
    if (h == 0) dispositivo = QStringLiteral("UC-0");
    else if (h <= 4) dispositivo = QStringLiteral("UR") + QString::number(h) + QLatin1Char('-');
    else if (h == 10) seNome(coppia(l, "DK", "-"));
    else if (h == 11) seNome(coppia(l, "KP", "-"));
    // Addresses 5 to 9 are returned although no label was set for them; 12 and above become a
    // blank.
    indirizzo = h <= 9 ? QString::number(h) : h == 10 ? QStringLiteral("A") : h == 11 ? QStringLiteral("B") : QStringLiteral(" ");
}

void Seriale_Uscita(const DatiImpianto& dati, const EventoRec& ev, QString& dispositivo, QString& numero)
{
    if (modello(dati) != Modello::Tuvio) return;
    const qint64 n = ev.zona.value_or(-1);
    if (n >= 0 && n <= 4) {
        dispositivo = QStringLiteral("UC-");
        numero = QString::number(n + 1);
    } else if (n >= 5 && n <= 20) {
        // After the five outputs of the central unit come boards of four. Output 9 gives (9 - 5) /
        // 4 + 1 = 2 and number 9 - 8 = 1; output 20 gives board 4, number 4.
        const qint64 espansione = (n - 5) / 4 + 1;
        dispositivo = QStringLiteral("EXP") + QString::number(espansione) + QLatin1Char('-');
        numero = QString::number(n - 4 * espansione);
    } else {
        // An output missing or outside 0 to 20 clears both texts.
        dispositivo.clear();
        numero.clear();
    }
}

void Determina_Evento(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo,
                      QString& data, QString& ora, QString& descrizione)
{
    // Needed because Tipo_Evento appends and Seriale_Zona may leave its outputs alone; a caller
    // reusing its strings would otherwise carry over the previous event's text.
    evento.clear();
    dispositivo.clear();
    descrizione.clear();
    data = Data_Evento(ev);
    ora = Ora_Evento(ev);
    const Modello m = modello(dati);
    const qint64 t = ev.tipo.value_or(-1);
    // In types 3 and 15 `Zona` holds a tamper code or an output number, not a zone, so no zone
    // label may be built from it; types 0 and 8 get none either.
    if (ev.tipo && t != 0 && t != 3 && t != 8 && t != 15) {
        QString indirizzo;
        Seriale_Zona(dati, ev, dispositivo, indirizzo);
        if (ev.zona) {
            dispositivo += QString::number(*ev.zona, 16).toUpper();
            // Base keeps the plain zone number here, the others pack the address above it, so only
            // the low four bits are looked up.
            const qint64 zona = m == Modello::Base ? *ev.zona : (*ev.zona & 15);
            descrizione = dati.Zona_Indirizzo(indirizzo, zona).value_or(QString());
        }
    }
    if (m == Modello::Tuvio && (t == 15 || t == 16)) {
        QString etichetta, numero;
        Seriale_Uscita(dati, ev, etichetta, numero);
        // Replaces the label, including the hexadecimal number the zone block appends for type 16.
        dispositivo = etichetta + numero;
    }
    Tipo_Evento(dati, ev, evento);
}

QString GetRecordEventiLirnu(const DatiImpianto& dati, const EventoRec& ev, int intNumEvento)
{
    QString evento, dispositivo, data, ora, descrizione;
    Determina_Evento(dati, ev, evento, dispositivo, data, ora, descrizione);
    return Riga_Griglia(data, ora, QString::number(intNumEvento), dispositivo,
                        descrizione + QLatin1Char(' ') + Trim(evento));
}

}  // namespace eventi

namespace {

using platform::printer::PrintDocument;

void StampaLirnu(PrintDocument& doc, const DatiImpianto& dati, const QString& dispositivo,
                 const std::vector<EventoRec>& eventi)
{
    using namespace eventi;
    using decod::T;
    doc.endLine();
    // The heading uses the `dispositivo` passed in; inside the loop a local of the same name hides
    // it.
    Intestazione(doc, {{1, T(117)}, {12, T(45)}, {23, T(116)}, {30, dispositivo}, {45, T(269)}});
    int n = 0;
    for (const EventoRec& ev : eventi) {
        // The counter advances before the test below, so rows without text still take a number.
        Inizio_Riga(doc, n++, ev, 23, 30);
        const qint64 tipo = ev.tipo.value_or(-1);
        // With unknown firmware these two types print only the start of the row. The line must be
        // closed here because the rest of the loop is skipped; the list and the export still word
        // them.
        if ((tipo == 12 || tipo == 13) && dati.intVersioneNota == 0) {
            doc.endLine();
            continue;
        }
        // The device, its zone description and the text as the list on screen and the export write them.
        QString evento, dispositivo, data, ora, descrizione;
        Determina_Evento(dati, ev, evento, dispositivo, data, ora, descrizione);
        if (!dispositivo.isEmpty()) doc.text(dispositivo);
        Testo_Colonna(doc, 40, descrizione + ' ' + evento, 70, 3);
    }
}

// Unlike the grid row, description and event text stay separate fields, and the event text keeps
// its leading blank.
QString EsportaLirnu(const DatiImpianto& dati, const EventoRec& ev, int numero)
{
    using namespace eventi;
    QString evento, dispositivo, data, ora, descrizione;
    Determina_Evento(dati, ev, evento, dispositivo, data, ora, descrizione);
    return Unisci({QString::number(numero), Campo_Testo(data), Campo_Testo(ora), Campo_Testo(dispositivo),
                   Campo_Testo(descrizione), Campo_Testo(evento)});
}

using eventi::ProfiloEventi;
// Constructed at program start, which is what makes the family known to the event list. The flags
// are positional, so a changed order would compile and alter behaviour unnoticed.
const eventi::RegistraVoceEventi registraEventiLirnu({
    "EventiLirnu", eventi::GetRecordEventiLirnu, EsportaLirnu, StampaLirnu, "FrmEventi.StampaLirnu", eventi::Testo_Zona,
    false,
    // The texts follow the firmware flag; the memory holds no range to choose.
    {ProfiloEventi::Memoria::Blocchi, eventi::UpEventiLirnu, false, false, false, false, Leggi_VersioneLirnu, false,
     "FrmEventi.SalvaFileLirnu"}});

}  // namespace
