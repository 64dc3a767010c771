/*
 * Turns Dorvo event records into the text of the event list, the printout and the export. Each of
 * the three first asks Seriale_ZonaDorvo for the device and zone, if the event has a line, and
 * then Tipo_EventoDorvo for the event text, which for type 56 also supplies device texts. The text
 * grows piece by piece in a Costruttore, and an exception on a missing operand leaves what was
 * built so far. The object at the end registers the three functions under the family's event
 * profile.
 */
#include "families/dorvo/events/EventiDorvo.h"

#include "alarms/DatiImpianto.h"
#include "alarms/Testi.h"
#include "common/LogErrore.h"
#include "events/CaricoEventi.h"
#include "events/ElencoEventi.h"
#include "events/EventoRec.h"
#include "families/dorvo/alarms/AllarmiDorvo.h"
#include "platform/printer/PrintDocument.h"

#include <stdexcept>

using namespace decod;

namespace eventi {

namespace {

// A Null operand where the text needs a number: the text ends there.
struct Mancante : std::runtime_error {
    // Carries the column name into the log entry that Tipo_EventoDorvo writes.
    explicit Mancante(const char* colonna) : std::runtime_error(std::string("The event has no ") + colonna) {}
};

// For operands the text cannot go on without; col below is the lenient counterpart, which turns a
// Null into an empty text.
qint64 serve(const Numero& n, const char* colonna)
{
    if (!n) throw Mancante(colonna);
    return *n;
}

QString col(const Numero& n) { return n ? QString::number(*n) : QString(); }

// The code is in bits 2 to 4 of the flags: 20 gives 5 and so "R1", 24 gives 6 and so "R2", 4 gives
// "1".
QString codiceDispositivo(qint64 flags)
{
    switch ((flags & 28) / 4) {
    case 0: return QStringLiteral("M");
    case 5: return QStringLiteral("R1");
    case 6: return QStringLiteral("R2");
    default: return QString::number((flags & 28) / 4);
    }
}

// Blanks around the number are accepted; an empty text is no number.
std::optional<qint64> intero(const QString& testo)
{
    bool ok = false;
    const qint64 n = Trim(testo).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Shared by Scrivi_Operatore and Scrivi_Slave; a null `tipologia` switches the operator type test
// off. Exceptions end here, logged under `procedura`, so an unreadable holder leaves a gap in the
// event text and the rest is still built.
QString operatore(const DatiImpianto& dati, const QString& indice, const QString* tipologia, const QString& flags,
                  const QString& procedura)
{
    try {
        if (!dati.chiaviLette) throw std::runtime_error("The keys of the installation cannot be read");
        const auto n = intero(indice);
        if (!n) throw std::runtime_error("The key index is no number");
        const QString portatore = Portatore_Chiave(dati, *n, indice);
        // Tested before the flags are read, so an operator of another type gives an empty text
        // with no log entry for its flags.
        if (tipologia && !tipologia->isEmpty() && *tipologia != QLatin1String("1") && *tipologia != QLatin1String("2"))
            return {};
        const auto f = intero(flags);
        if (!f) throw std::runtime_error("The key flags are no number");
        return Ruolo_Chiave(*f) + QLatin1Char(' ') + Trim(portatore) + QLatin1Char('-') + T(3).left(3) +
               QLatin1Char(' ') + codiceDispositivo(*f);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        return {};
    }
}

// The text of a zone event type with phase 1, for the zone states of types 60 (value + 20) and 65.
QString statoZona(qint64 tipo)
{
    switch (tipo) {
    case 21: return T(447);
    case 22: return T(448);
    case 23: return T(601);
    case 24: return T(449);
    case 27: return T(603);
    case 28: return T(604);
    case 29: return T(352);
    case 31: return T(606);
    case 32: return T(354);
    case 34: return T(355);
    case 36: return T(357);
    default: return {};
    }
}

// The values listed are those with a text in this event type: 1 leads to 21 and T(447), 8 to 28
// and T(604). Value 9 gives nothing, although statoZona knows 29.
QString statoZona60(const Numero& v)
{
    if (!v) return {};
    switch (*v) {
    case 1: case 2: case 3: case 4: case 7: case 8: case 12: case 14: return statoZona(*v + 20);
    default: return {};
    }
}

// Takes the event type number unshifted and accepts a different set from statoZona60: 29, 31 and
// 36 have a text here, 28 has none.
QString statoZona65(const Numero& v)
{
    if (!v) return {};
    switch (*v) {
    case 21: case 22: case 23: case 24: case 27: case 29: case 31: case 32: case 34: case 36: return statoZona(*v);
    default: return {};
    }
}

// Works on one event. The text is a member and not a return value, so that the caller can still
// read it after costruisci has thrown.
struct Costruttore {
    const DatiImpianto& dati;
    const EventoRec& ev;
    QString t;

    // The blank is added even when `x` is empty, which is why callers test the optional zone
    // states before passing them.
    void piu(const QString& x) { t += QLatin1Char(' ') + x; }
    // Any phase other than 1 selects `b`; f3 below tells 0 from the rest and gives an empty text
    // for a phase that is neither.
    QString f2(int a, int b) const { return T(ev.fase == 1 ? a : b); }
    QString f3(int a, int b) const { return ev.fase == 1 ? T(a) : ev.fase == 0 ? T(b) : QString(); }
    QString settori() const { return allarmi::LabelSetAll(qint32(serve(ev.settori, "Settori")), dati.Settori_InUso()); }
    // A missing operator index ends the event text, whereas missing flags become an empty text,
    // which operatore logs and answers with an empty holder.
    QString holder(const Numero& op, const QString& sub, const Numero& flags) const
    {
        return Scrivi_Operatore(dati, QString::number(serve(op, "OpMaster/OpSlave")), sub, col(flags));
    }
    void zona(const Numero& s, const Numero& n, const Numero& z)
    {
        // All three operands are read before anything is appended, so a Null leaves no
        // half-written zone in the text.
        const qint64 l = serve(s, "NSerNodo"), nd = serve(n, "NNodo"), zn = serve(z, "NZona");
        piu(Nome_NodoDorvo(l, nd) + QLatin1Char('-') + QString::number(zn));
        piu(dati.Zona_Bus(l, nd, zn).value_or(QString()));
    }
    void tipo55();
    void costruisci(QString& dispositivoZona, QString& dispositivo);
};

void Costruttore::tipo55()
{
    t = f3(593, 670);
    // Joined without a blank, unlike the parts that go through piu.
    t += Guasto_Dorvo(ev.tipologia, ev.progGuasto);
}

// Picks the text by event type and adds its operands in reading order. Parts are appended as they
// are computed, so a Null operand cuts the text at that point: type 62 without sectors keeps
// T(611) and T(326).
void Costruttore::costruisci(QString& dispositivoZona, QString& dispositivo)
{
    if (!ev.tipo) {
        t = QStringLiteral("EVENTO TIPO: ");
        return;
    }
    const qint64 tipo = *ev.tipo;
    // -1 stands for a missing value and matches none of the subtypes tested below.
    const qint64 sub = ev.tipologia.value_or(-1);
    switch (tipo) {
    case 0: t = f2(402, 543); break;
    case 1: t = T(594); break;
    case 2: t = ev.fase == 1 ? T(595) : ev.fase == 0 ? T(469).toUpper() : QString(); break;
    case 3: t = f3(596, 416); break;
    case 4: t = T(597); break;
    case 8: t = f2(668, 653); break;
    case 9: t = f3(596, 416); piu(T(447)); break;
    case 21: case 22: case 23: case 24: case 27: case 28: case 31: case 36: t = statoZona(tipo); break;
    case 25: t = T(452); break;
    case 26: t = T(602); break;
    case 29: t = f3(352, 652); break;
    case 30: t = T(605); break;
    case 32: t = f3(354, 651); break;
    case 33: t = T(582); break;
    case 34: t = f3(355, 672); break;
    case 35: t = T(583); break;
    case 37: t = T(537); break;
    case 38: t = T(542); break;
    case 39: t = f3(359, 671); break;
    case 40: t = T(584); break;
    case 41: t = T(545); break;
    case 42: t = T(589); break;
    case 50: t = T(480); piu(T(267)); break;
    case 51: t = T(270); piu(T(363)); break;
    case 52: t = T(289); break;
    case 53: t = f3(590, 650); break;
    case 55: tipo55(); break;
    case 56:
        t = f3(317, 318);
        piu(T(536));
        // A nonzero `Stato4` is printed as a number and the device texts stay as they are. With 0
        // the first three states are line, node and zone; line and node are checked before either
        // device text is replaced.
        if (ev.stato4 != 0) {
            piu(T(150));
            piu(col(ev.stato4));
        } else {
            const QString nodo = Nome_NodoDorvo(serve(ev.stato1, "Stato1"), serve(ev.stato2, "Stato2"));
            dispositivo = nodo;
            dispositivoZona = nodo + QLatin1Char('-') + col(ev.stato3);
        }
        break;
    case 60:
        t = T(617);
        piu(T(150));
        piu(col(ev.numGruppo));
        // A missing operand of zone A also drops zone B, as the exception leaves the whole
        // construction.
        zona(ev.nSerNodoA, ev.nNodoA, ev.nZonaA);
        if (const QString s = statoZona60(ev.tipologia); !s.isEmpty()) piu(s);
        zona(ev.nSerNodoB, ev.nNodoB, ev.nZonaB);
        if (const QString s = statoZona60(ev.tipologiaB); !s.isEmpty()) piu(s);
        break;
    case 61:
        t = f3(317, 318);
        piu(T(326));
        piu(settori());
        // Subtypes 1 and 2 name the holder, passing the subtype on as operator type; a subtype not
        // listed ends the text after the sectors.
        if (sub == 0) piu(T(614));
        else if (sub == 1 || sub == 2) piu(holder(ev.opMaster, col(ev.tipologia), ev.stato1));
        else if (sub == 3) piu(T(622));
        else if (sub == 4) piu(T(350));
        else if (sub == 6) piu(T(629));
        break;
    case 62: t = T(611); piu(T(326)); piu(settori()); break;
    case 63: t = T(539); break;
    case 65:
        t = T(621);
        if (const QString s = statoZona65(ev.tipologia); !s.isEmpty()) piu(s);
        break;
    case 69: t = f2(647, 693); piu(T(352)); break;
    case 70:
        t = f3(647, 693);
        piu(T(267));
        if (sub == 2) piu(holder(ev.opMaster, col(ev.tipologia), ev.stato1));
        else if (sub == 4) piu(T(350));
        else if (sub == 5) piu(T(254));
        break;
    case 71: case 72: case 73: case 78:
        t = tipo == 71 ? T(176) : tipo == 72 ? T(657) : T(175);
        if (tipo == 78) piu(T(629));
        piu(holder(ev.opMaster, col(ev.tipologia), ev.stato1));
        break;
    case 74: case 75:
        if (tipo == 74) {
            t = T(25);
            piu(T(4));
        } else {
            t = T(389);
        }
        piu(T(245));
        piu(holder(ev.opMaster, col(ev.tipologia), ev.stato1));
        piu(T(246).toLower());
        // The second holder has no operator type in the event; the empty one passes the type test.
        piu(holder(ev.opSlave, QString(), ev.stato2));
        break;
    case 77: t = T(474).toUpper(); break;
    case 79: t = f2(124, 179); piu(T(1033)); break;
    case 80: case 82:
        t = f3(124, 179);
        piu(T(363));
        piu(T(326));
        piu(T(tipo == 80 ? 267 : 613));
        piu(holder(ev.opMaster, QString(), ev.stato1));
        break;
    case 81: t = T(507).toLower(); break;
    default: t = QStringLiteral("EVENTO TIPO: ") + QString::number(tipo); break;
    }
}

}  // namespace

QString Scrivi_Operatore(const DatiImpianto& dati, const QString& indice, const QString& tipologia, const QString& flags)
{
    return operatore(dati, indice, &tipologia, flags, QStringLiteral("FrmEventi.Scrivi_Operatore"));
}

QString Scrivi_Slave(const DatiImpianto& dati, const QString& indice, const QString& flags)
{
    return operatore(dati, indice, nullptr, flags, QStringLiteral("FrmEventi.Scrivi_Slave"));
}

QString Tipo_EventoDorvo(const DatiImpianto& dati, const EventoRec& ev, QString& dispositivoZona, QString& dispositivo)
{
    Costruttore c{dati, ev, {}};
    try {
        c.costruisci(dispositivoZona, dispositivo);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmEventi.Tipo_EventoDorvo"), e);
    }
    return c.t;
}

void Seriale_ZonaDorvo(const DatiImpianto& dati, const EventoRec& ev, QString& dispositivo, QString& dispositivoZona,
                       QString& descrizione)
{
    // Without a line, a node or a known name, `dispositivo` keeps the caller's value, and the zone
    // text below is built on that.
    if (ev.seriale && ev.nodo)
        if (const auto nome = Nome_DispositivoDorvo(*ev.seriale, *ev.nodo)) dispositivo = *nome;
    // Zone 0 counts as no zone: the device text serves for both and `descrizione` is left
    // untouched.
    if (!ev.zona || *ev.zona == 0) {
        dispositivoZona = dispositivo;
        return;
    }
    dispositivoZona = dispositivo + QLatin1Char('-') + QString::number(*ev.zona);
    descrizione = ev.seriale && ev.nodo ? dati.Zona_Bus(*ev.seriale, *ev.nodo, *ev.zona).value_or(QString()) : QString();
}

QString GetRecordEventiDorvo(const DatiImpianto& dati, const EventoRec& ev, int intNumEvento)
{
    QString dispositivo, dispositivoZona, descrizione;
    if (ev.seriale) Seriale_ZonaDorvo(dati, ev, dispositivo, dispositivoZona, descrizione);
    // Has to follow Seriale_ZonaDorvo, which would otherwise overwrite the zone text that a type
    // 56 event supplies.
    const QString evento = Tipo_EventoDorvo(dati, ev, dispositivoZona, dispositivo);
    return Riga_Griglia(Data_Evento(ev), Ora_Evento(ev), QString::number(intNumEvento), dispositivoZona,
                        descrizione + QLatin1Char(' ') + evento);
}

}  // namespace eventi

namespace {

using platform::printer::PrintDocument;

void StampaDorvo(PrintDocument& doc, const DatiImpianto& dati, const QString& dispositivo,
                 const std::vector<EventoRec>& eventi)
{
    using namespace eventi;
    using decod::T;
    Intestazione(doc, {{1, T(117)}, {12, T(45)}, {22, T(116)}, {29, dispositivo}, {37, T(269)}});
    int n = 0;
    for (const EventoRec& ev : eventi) {
        Inizio_Riga(doc, n++, ev, 22, 29);
        // Hides the parameter of the same name, the device text of the heading, and starts empty
        // for each event.
        QString dispositivo, dispositivoZona, descrizione;
        if (ev.seriale) Seriale_ZonaDorvo(dati, ev, dispositivo, dispositivoZona, descrizione);
        // Separate variables keep the text of type 56 apart: the printout puts it after the
        // device-zone text, where list and export let it replace that text. For other types it is
        // empty.
        QString zona56, dispositivo56;
        const QString evento = Tipo_EventoDorvo(dati, ev, zona56, dispositivo56);
        doc.text(dispositivoZona + zona56);
        Testo_Colonna(doc, 39, descrizione + ' ' + evento, 85, 3);
    }
}

QString EsportaDorvo(const DatiImpianto& dati, const EventoRec& ev, int numero)
{
    using namespace eventi;
    QString dispositivo, dispositivoZona, descrizione;
    if (ev.seriale) Seriale_ZonaDorvo(dati, ev, dispositivo, dispositivoZona, descrizione);
    const QString evento = Tipo_EventoDorvo(dati, ev, dispositivoZona, dispositivo);
    // Dashes appear when neither a line nor a type 56 event has given a device text. An invalid
    // date likewise becomes 16 dashes, the length of "dd-MM-yyyy hh:mm".
    if (!ev.seriale && dispositivoZona.isEmpty()) dispositivoZona = QStringLiteral("-----");
    return Unisci({QString::number(numero),
                   Campo_Testo(ev.dataeOra.isValid() ? ev.dataeOra.toString(QStringLiteral("dd-MM-yyyy hh:mm"))
                                                     : QString(16, QLatin1Char('-'))),
                   Campo_Testo(dispositivoZona), Campo_Testo(descrizione), Campo_Testo(evento)});
}

using eventi::ProfiloEventi;
// Its construction during static initialisation ties the Dorvo functions for list, export and
// print to the name "EventiDorvo"; nothing in this file calls it. The values are positional, so
// their order matters.
const eventi::RegistraVoceEventi registraEventiDorvo({
    "EventiDorvo", eventi::GetRecordEventiDorvo, EsportaDorvo, StampaDorvo, "FrmEventi.StampaDorvo", eventi::Testo_Nodo,
    false,
    {ProfiloEventi::Memoria::Blocchi, eventi::UpEventiDorvo, false, true, true, true, nullptr, false, "FrmEventi.SalvaFileDorvo"}});

}  // namespace
