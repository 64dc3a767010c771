/*
 * Turns one event record into the device and event texts of a grid row or export line. The public
 * functions come in pairs that differ in the `pasq` flag they pass down, and they meet in
 * `tipoEventoProtetto`, where a decoding failure is logged and stops. `tipoEvento` writes straight
 * into the caller's strings, so what was built before a failure still reaches the row. The two
 * objects at the end register both variants with the event list during static initialization.
 */
#include "families/pask/events/EventiPask.h"

#include "alarms/DatiImpianto.h"
#include "alarms/Testi.h"
#include "common/LogErrore.h"
#include "events/CaricoEventi.h"
#include "events/ElencoEventi.h"
#include "events/EventoRec.h"
#include "families/pask/VocabolarioPask.h"

#include <stdexcept>

using namespace decod;

namespace eventi {

namespace {

// Carries a missing value or row out of the nested decoding steps; `tipoEventoProtetto` catches it
// through its base class, so the event list itself goes on.
struct Fallito : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Used where the text makes no sense without the value: Null throws, with the column named for the
// log. The value is narrowed to a signed 16-bit number, so a stored 65535 comes back as -1.
int intero(const Numero& n, const char* colonna)
{
    if (!n) throw Fallito(std::string("The event has no ") + colonna);
    return int(qint16(*n));
}

// Works in a fixed order: input name, device text, phase words, event text. A throw before the
// device text is assigned leaves both output strings as they came in; a later one keeps the device
// text.
void tipoEvento(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo, bool pasq)
{
    const QString modello = pasq ? QStringLiteral("Pasq") : QStringLiteral("Pask");
    const int tipoModello = pasq ? 2 : 1;
    // Null serial, node and zone count as 0, but a Null phase becomes -1, because 0 is a real
    // phase with words of its own.
    const int seriale = int(qint16(ev.seriale.value_or(0))), nodo = int(qint16(ev.nodo.value_or(0)));
    const int zona = int(qint16(ev.zona.value_or(0))), fase = int(qint16(ev.fase.value_or(-1)));
    if (pasq && !dati.aperto) throw Fallito("The installation database cannot be read");

    // Zones are stored from 0 and named from 1: zone 0 asks for input 1 or output 1 of the central
    // unit.
    const QString nomeIngresso = PaskGetDevCode(1, tipoModello, 0, zona + 1, 0);
    const QString nomeUscita = PaskGetDevCode(1, tipoModello, 0, 0, zona + 1);
    QString parola, ingresso;
    bool conNumero = true;
    switch (seriale) {
    case 1: parola = modello; conNumero = false; ingresso = nomeIngresso; break;
    case 2:
        parola = QStringLiteral("MM");
        if (!pasq) {
            ingresso = QString::number(zona + 1);
        } else {
            // Two cases differ here: a missing row throws, while a row without a description
            // leaves `ingresso` empty, so the event is shown without its input.
            std::optional<QString> descrizione;
            if (!dati.Ingresso(nodo + 1, zona + 1, &descrizione))
                throw Fallito("The input of the MM device has no row in Zone");
            if (descrizione)
                ingresso = PaskGetDevCode(2, 2, nodo + 1, zona + 1, 0) + QLatin1Char(' ') + *descrizione;
        }
        break;
    case 3: parola = QStringLiteral("IR"); ingresso = QString::number(zona + 1); break;
    case 4: parola = QStringLiteral("HP"); ingresso = QString::number(zona + 1); break;
    case 5: parola = QStringLiteral("TX3"); break;
    case 6: parola = QStringLiteral("TX5"); break;
    case 7: parola = QStringLiteral("KP"); break;
    case 8: parola = QStringLiteral("FO"); ingresso = QString::number(zona + 1); break;
    default: break;
    }
    const QChar sp = QLatin1Char(' ');
    QString testoDispositivo;
    // Nodes are also stored from 0: serial 2 with node 4 gives "MM-" and the digits of 5. The
    // central unit has no number, and an unlisted serial leaves the device text empty.
    if (!parola.isEmpty()) testoDispositivo = conNumero ? parola + QLatin1Char('-') + Due_Cifre(nodo + 1) : parola;
    const QString testoIngresso = ingresso.isEmpty() ? QString() : sp + T(267) + sp + ingresso;
    QString aree;
    // One place per area, so the columns line up: a mask of 5 (bits 0 and 2) gives " 1 _ 3 _"
    // after the heading. Bits above the fourth are ignored, and a Null mask drops the heading too.
    if (ev.settori) {
        aree = sp + T(326);
        for (int a = 1; a <= 4; ++a)
            aree += (*ev.settori & (qint64(1) << (a - 1))) ? sp + QString::number(a) : QStringLiteral(" _");
    }
    dispositivo = testoDispositivo;

    // The same phase is worded in three ways, and the event type picks the pair that fits. Another
    // phase leaves all three empty; the separator blank then left at the end is trimmed by the row
    // and export functions.
    QString fase1, fase2, fase3;
    if (fase == 0 || fase == 1) {
        fase1 = T(fase ? 124 : 179);
        fase2 = T(fase ? 1008 : 1009);
        fase3 = T(fase ? 1042 : 1041);
    }
    // An event without a type keeps its device text and gets no event text.
    if (!ev.tipo) return;
    const int tipo = int(*ev.tipo);
    // Called only inside the chosen case, so a Null sub-code fails just the types that use it. The
    // right-hand side is built before `evento` grows, so a throw there leaves that piece out
    // whole.
    const auto E = [&](int sotto) { return PaskGetEventText(tipo, fase, sotto); };
    switch (tipo) {
    case 0: case 29: case 79: evento += sp + E(0) + sp + fase1; break;
    case 14:
        evento += sp + E(0);
        if (!nomeUscita.isEmpty()) evento += sp + nomeUscita;
        evento += sp + fase2;
        break;
    case 15: case 55: evento += sp + E(intero(ev.tipologia, "Tipologia")) + sp + fase1; break;
    case 21: case 34: evento += sp + E(0) + testoIngresso; break;
    case 22: case 30: case 31: case 32: case 36: evento += sp + E(0) + testoIngresso + sp + fase1; break;
    case 61: evento += sp + E(0) + aree + sp + fase2; break;
    case 62: evento += sp + E(0) + aree; break;
    case 67: {
        evento += sp + E(0) + sp + aree;
        // Read after the event name and areas were appended, so these survive a Null user. Codes
        // outside 0 to 18 other than 25 add no origin.
        const int op = intero(ev.opMaster, "OpMaster");
        if (op >= 0 && op <= 18) evento += sp + T(969) + sp + Scrivi_OperPask(op, dati);
        else if (op == 25) evento += sp + T(629);
        evento += sp + fase2;
        break;
    }
    case 70: {
        evento += sp + E(0) + testoIngresso;
        // `Tipologia` tells what kind of origin acted; Null is mapped to -1 and shown as " ? ".
        // Only kind 7 insists on `OpMaster`, while kind 8 accepts Null and shows the word without
        // a number.
        switch (ev.tipologia.value_or(-1)) {
        case 4: evento += sp + T(350); break;
        case 6: evento += sp + T(629); break;
        case 7: evento += sp + T(969) + sp + Scrivi_OperPask(intero(ev.opMaster, "OpMaster"), dati); break;
        case 8:
            evento += QStringLiteral(" Telecomando ") + (ev.opMaster ? QString::number(*ev.opMaster) : QString());
            break;
        case 9: evento += QStringLiteral(" Azione Centrale"); break;
        default: evento += QStringLiteral(" ? "); break;
        }
        evento += sp + fase3;
        break;
    }
    case 76:
        evento += sp + E(0) + sp + parola + sp + T(969) + sp + Scrivi_OperPask(intero(ev.opMaster, "OpMaster"), dati);
        break;
    // Here the serial selects the wording, so Null throws, although it counted as 0 for the device
    // text.
    case 77: evento += sp + E(intero(ev.seriale, "Seriale")); break;
    case 83: case 84: case 85: case 88: case 91: evento += sp + E(0); break;
    // This type, like 37, 86 and 87 below, has a text only for `Pasq`; a `Pask` event keeps an
    // empty one.
    case 33: if (pasq) evento += sp + E(0) + testoIngresso + sp + fase1; break;
    case 37: if (pasq) evento += sp + E(0) + testoIngresso; break;
    case 86: case 87: if (pasq) evento += sp + E(intero(ev.tipologia, "Tipologia")) + sp + fase1; break;
    default: break;
    }
}

// Catches every standard exception, not just `Fallito`, and logs it under the name of the variant.
void tipoEventoProtetto(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo, bool pasq)
{
    try {
        tipoEvento(dati, ev, evento, dispositivo, pasq);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(pasq ? QStringLiteral("FrmEventi.Tipo_EventoPasq") : QStringLiteral("FrmEventi.Tipo_EventoPask"), e);
    }
}

// Clears the texts first because `tipoEvento` appends. Date and time are set before decoding, so a
// failed event still shows when it happened.
void determina(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo, QString& data,
               QString& ora, QString& quinto, bool pasq)
{
    evento.clear();
    dispositivo.clear();
    quinto.clear();
    data = Data_Evento(ev);
    ora = Ora_Evento(ev);
    tipoEventoProtetto(dati, ev, evento, dispositivo, pasq);
}

QString riga(const DatiImpianto& dati, const EventoRec& ev, int intNumEvento, bool pasq)
{
    QString evento, dispositivo, data, ora, quinto;
    determina(dati, ev, evento, dispositivo, data, ora, quinto, pasq);
    // Trimming removes the blank that each event piece starts with.
    return Riga_Griglia(data, ora, QString::number(intNumEvento), dispositivo, quinto + QLatin1Char(' ') + Trim(evento));
}

}  // namespace

QString Scrivi_OperPask(int codice, const DatiImpianto& dati)
{
    if (codice == 0) return T(424) + QLatin1Char(' ') + T(46);
    if (codice == 1) return T(424) + QLatin1Char(' ') + T(969);
    if (codice < 3 || codice > 18) return QString::number(codice);
    const QString numero = QString::number(codice - 2);
    // Code 5 is shown as user 3, with the name of the user whose `usrCode` is 6. Without such a
    // user the number stands alone.
    for (const UtentePask& u : dati.utenti)
        if (u.usrCode == codice + 1) return numero + QLatin1Char(' ') + u.usrNoun;
    return numero;
}

// Does not clear `evento`, so text the caller already put there stays in front.
void Tipo_EventoPask(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo)
{
    tipoEventoProtetto(dati, ev, evento, dispositivo, false);
}

void Tipo_EventoPasq(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo)
{
    tipoEventoProtetto(dati, ev, evento, dispositivo, true);
}

void Determina_EventoPask(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo,
                          QString& data, QString& ora, QString& quinto)
{
    determina(dati, ev, evento, dispositivo, data, ora, quinto, false);
}

void Determina_EventoPasq(const DatiImpianto& dati, const EventoRec& ev, QString& evento, QString& dispositivo,
                          QString& data, QString& ora, QString& quinto)
{
    determina(dati, ev, evento, dispositivo, data, ora, quinto, true);
}

QString GetRecordEventiPask(const DatiImpianto& dati, const EventoRec& ev, int intNumEvento)
{
    return riga(dati, ev, intNumEvento, false);
}

QString GetRecordEventiPasq(const DatiImpianto& dati, const EventoRec& ev, int intNumEvento)
{
    return riga(dati, ev, intNumEvento, true);
}

}  // namespace eventi

namespace {

using Determina = void (*)(const DatiImpianto&, const EventoRec&, QString&, QString&, QString&, QString&, QString&);

// The wireless families' line: the same for both but for the decoder; the fifth field stays empty.
template <Determina determina>
QString EsportaPask(const DatiImpianto& dati, const EventoRec& ev, int numero)
{
    using namespace eventi;
    QString evento, dispositivo, data, ora, quinto;
    // `determina` is the template parameter here, which hides the helper of the same name in
    // `eventi`.
    determina(dati, ev, evento, dispositivo, data, ora, quinto);
    return Unisci({QString::number(numero), Campo_Testo(data), Campo_Testo(ora), Campo_Testo(dispositivo),
                   Campo_Testo(QString()), Campo_Testo(decod::Trim(evento))});
}

using eventi::ProfiloEventi;
// Both entries share the upload function `UpEventiPask`; they differ in name, decoders and log
// name.
const eventi::RegistraVoceEventi registraEventiPask({
    "EventiPask", eventi::GetRecordEventiPask, EsportaPask<eventi::Determina_EventoPask>, nullptr, "FrmEventi.SalvaFilePask",
    eventi::Testo_Nodo, false,
    {ProfiloEventi::Memoria::Coppie, eventi::UpEventiPask, false, false, true, true, nullptr, false, "FrmEventi.SalvaFilePask"}});
const eventi::RegistraVoceEventi registraEventiPasq({
    "EventiPasq", eventi::GetRecordEventiPasq, EsportaPask<eventi::Determina_EventoPasq>, nullptr, "FrmEventi.SalvaFilePasq",
    eventi::Testo_Nodo, false,
    {ProfiloEventi::Memoria::Coppie, eventi::UpEventiPask, false, false, true, true, nullptr, false, "FrmEventi.SalvaFilePasq"}});

}  // namespace
