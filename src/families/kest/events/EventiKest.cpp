#include "families/kest/events/EventiKest.h"

#include "alarms/Testi.h"
#include "common/LogErrore.h"
#include "events/CaricoEventi.h"
#include "events/ElencoEventi.h"
#include "events/EventoRec.h"
#include "platform/printer/PrintDocument.h"
#include "shell/Vocabolario.h"

#include <QLocale>

namespace {

// The text of a Kest event, the same on screen and on paper: the text of each of its flags in the panel's
// order (tamper, activation, the communicator's event, the alarmed zone's type), one from the other by " - ".
// An alarm without its zone's input type has no type text.
QString Testo_EventoKest(const EventoRec& ev)
{
    using decod::T;
    QStringList parti;
    if (ev.inManomiss) parti << T(480);
    if (ev.evAttivazione) parti << T(118);
    if (ev.evModem && ev.tipo && *ev.tipo >= 0 && *ev.tipo <= 4) parti << T(481 + int(*ev.tipo));
    if (ev.inAllarme && ev.tipo) parti << Testo_ZonaKest(qint16(*ev.tipo));
    parti.removeAll(QString());
    return parti.join(QStringLiteral(" - "));
}

}  // namespace

namespace eventi {

QString GetRecordEventi(const EventoRec& ev)
{
    const auto testo = [](const Numero& n) { return n ? QString::number(*n) : QString(); };
    if (ev.inAllarme && !ev.tipo) {
        Scrivi_LogErrore(QStringLiteral("FrmEventi.GetRecordEventi"), 94,
                         QStringLiteral("A zone alarm event without the zone's input type"));
        return {};
    }
    return Riga_Griglia(Data_Evento(ev), Ora_Evento(ev), testo(ev.numEvento), testo(ev.zona), Testo_EventoKest(ev));
}

}  // namespace eventi

namespace {

using platform::printer::PrintDocument;

QString TestoKest_Esportazione(const EventoRec& ev)
{
    using decod::T;
    QString t;
    if (ev.inManomiss) t = T(480);
    if (ev.evModem && ev.tipo && *ev.tipo >= 0 && *ev.tipo <= 4) t = T(481 + int(*ev.tipo));
    if (ev.inAllarme) t = ev.tipo ? Testo_ZonaKest(qint16(*ev.tipo)) : QString();
    return t.isEmpty() ? QStringLiteral("----") : t;
}

void StampaKest(PrintDocument& doc, const DatiImpianto&, const QString& dispositivo, const std::vector<EventoRec>& eventi)
{
    using namespace eventi;
    using decod::T;
    Intestazione(doc, {{1, T(117)}, {12, T(45)}, {22, T(116)}, {29, decod::D(118).left(5)}, {37, dispositivo}, {45, T(269)}});
    for (const EventoRec& ev : eventi) {
        Numero_Stampa(doc, 4, ev.numEvento);
        Data_Stampa(doc, ev, 22);
        doc.tab(31);
        if (ev.evAttivazione || ev.evAttivazioneNull) doc.text(QStringLiteral("X"));
        Numero_Stampa(doc, 38, ev.zona);
        Testo_Colonna(doc, 45, Testo_EventoKest(ev), 64, 2);
    }
}

QString EsportaKest(const DatiImpianto&, const EventoRec& ev, int)
{
    using namespace eventi;
    return Unisci({Testo_Numero(ev.numEvento, QStringLiteral("0")),
                   Campo_Testo(ev.dataeOra.isValid() ? QLocale().toString(ev.dataeOra, QStringLiteral("dd-MMM-yyyy h:mm")) : QString()),
                   Campo_Testo(Testo_Numero(ev.zona, QStringLiteral("-"))), ev.evAttivazione || ev.evAttivazioneNull ? QStringLiteral("1") : QStringLiteral("0"),
                   Campo_Testo(TestoKest_Esportazione(ev))});
}

using eventi::ProfiloEventi;
const eventi::RegistraVoceEventi registraEventiKest({
    "EventiKest", [](const DatiImpianto&, const EventoRec& ev, int) { return eventi::GetRecordEventi(ev); }, EsportaKest,
    StampaKest, "FrmEventi.StampaKest", eventi::Testo_Zona, true,
    {ProfiloEventi::Memoria::Una, eventi::UpEventi, true, false, false, true, nullptr, true, "FrmEventi.SalvaFile"}});

}  // namespace
