/*
 * Moves the time programming between panel and store and turns each outcome into an
 * EsitoProgOrPask. Exchanges run through `carica` and `scarica`, which set the step's caption
 * before calling the engine, so a failure leaves the caption of the step that stopped. Uploads
 * hand the replies to the parsers that store them; downloads send blocks built from the store, not
 * from a window's unsaved edits. The `Passi_` functions use the installation's counts as they find
 * them, while the `_Blocco` ones set them first. The first failure ends a sequence.
 */
#include "families/progor/TrasferimentoProgOrCatene.h"

#include "families/progor/ProgOrCatene.h"

#include "common/Dizionario.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"

namespace {

constexpr int kSecondi = 35, kPezziMassimi = 5;
constexpr int kTestoSettimana = 348, kTestoCatena = 368, kTestoProgOr = 629, kTestoNonSalvato = 809;
// What a failure that is not the engine's stores as its result: the text of a refused transfer.
const QByteArray kRifiutoTrasferimentoProgOrCatene = kKO_MATES;

QString didascalia(int testo, int n) { return Leggi_Dizionario(testo).trimmed() + QLatin1Char(' ') + QString::number(n); }
// The whole-panel sequences pass an empty function, and calling an empty std::function would
// throw.
void avanza(const std::function<void()>& passo)
{
    if (passo) passo();
}

EsitoTrasferimento carica(const QString& codice, const char* comando, const QByteArray& parametro, const QString& descrizione)
{
    Imposta_DescrTrasf(descrizione);
    return Carica_Comando(codice, QString::fromLatin1(comando), kSecondi, descrizione, parametro);
}

// The data is put into the session first and sent from there, so Imposta_DatiScarico must come
// before the command. The result text is recorded for success and failure alike.
EsitoTrasferimento scarica(const QString& codice, const char* comando, const QByteArray& parametro,
                           const QByteArray& dati, const QString& descrizione)
{
    const auto& s = Sessione();
    Imposta_DescrTrasf(descrizione);
    Imposta_DatiScarico(dati);
    EsitoTrasferimento esito =
        Scarica_Comando(codice, QString::fromLatin1(comando), s.strDatiScarico, kSecondi, descrizione, parametro);
    Imposta_EsitoScarico(esito.testo());
    return esito;
}

EsitoProgOrPask carica_pask(const QString& codice, StatoProgOrPask& s, const std::function<void()>& passo)
{
    QByteArray blocco;
    bool altri = true;
    // Each request carries its piece number, from 1, as a single byte. The cap ends the loop even
    // if the panel keeps announcing more.
    for (int n = 1; altri && n <= kPezziMassimi; ++n) {
        const EsitoTrasferimento pezzo = carica(codice, "UP_PO_WEEK", QByteArray(1, char(n)), didascalia(kTestoProgOr, n));
        if (!pezzo.fatto()) return {false, pezzo.testo()};
        const QByteArray& r = pezzo.risposta();
        // The first byte is only a header: 0x81 asks for another piece, 0x03 ends the block. It is
        // cut off before appending, so it does not count towards the 100 bytes. An empty reply
        // also ends the loop.
        altri = !r.isEmpty() && (quint8(r.at(0)) & 0x80) != 0;
        blocco += r.mid(1);
    }
    avanza(passo);
    // A block shorter than 100 bytes is refused like the panel's refusal, naming the last piece asked.
    if (blocco.size() < kLunghezzaBloccoProgOrPask) return {false, kRifiutoTrasferimentoProgOrCatene};
    if (!UpChain(codice, s, blocco).isEmpty()) {
        // The whole block came: what failed is the store.
        Imposta_DescrTrasf(Leggi_Dizionario(kTestoProgOr).trimmed() + QStringLiteral(" - ") +
                           Leggi_Dizionario(kTestoNonSalvato).trimmed());
        return {false, kRifiutoTrasferimentoProgOrCatene};
    }
    return {true, {}};
}

// A block that could not be built from the store: nothing is sent, and the failure names it.
EsitoProgOrPask non_costruito(const QString& descrizione)
{
    Imposta_DescrTrasf(descrizione);
    return {false, kRifiutoTrasferimentoProgOrCatene};
}

EsitoProgOrPask scarica_pask(const QString& codice, const StatoProgOrPask& s, const std::function<void()>& passo)
{
    const QByteArray blocco = DownChain(codice, s);
    if (blocco.isEmpty()) return non_costruito(didascalia(kTestoProgOr, 1));
    // 100 bytes become three pieces carrying 40, 40 and 20 bytes. Each already starts with its
    // number, which is why the command below gets no parameter.
    const QList<QByteArray> pezzi = Pezzi_ProgOrPask(blocco);
    avanza(passo);
    QByteArray esito = kOK_MATE;  // no piece at all: nothing refused
    for (int i = 0; i < pezzi.size(); ++i) {
        const EsitoTrasferimento pezzo = scarica(codice, "DN_PO_WEEK", {}, pezzi[i], didascalia(kTestoProgOr, i + 1));
        // Taken before the check, so a refusal and a success both return the panel's latest
        // answer.
        esito = pezzo.testo();
        if (!pezzo.fatto()) return {false, esito};
    }
    avanza(passo);
    return {true, esito};
}

}  // namespace

EsitoProgOrPask Passi_CaricoProgOrPask(const QString& codice, bool tuvio, const std::function<void()>& passo)
{
    // The counts and the copy of the installation worked on, held for the step.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    StatoProgOrPask& s = StatoProgOr(*stato);
    if (!tuvio) return carica_pask(codice, s, passo);
    const EsitoTrasferimento settimana = carica(codice, "UP_PO_WEEK", {}, Leggi_Dizionario(kTestoSettimana).trimmed());
    // Steps are counted before the outcome is checked, so a failed exchange advances the bar too.
    // Each block takes two steps, one for the exchange and one for storing: four chains give 2 + 2
    // * 4 = 10.
    avanza(passo);
    if (!settimana.fatto()) return {false, settimana.testo()};
    // A reply too short for its block is refused like the panel's refusal, and stores nothing.
    if (!UpWeekTuvio(codice, s, settimana.risposta())) return {false, kRifiutoTrasferimentoProgOrCatene};
    avanza(passo);
    // Chains are numbered from 0 on the line and from 1 in the caption. Each is stored as it
    // arrives, so a failure at chain 2 leaves the week and chains 0 and 1 already stored.
    for (qint16 c = 0; c < s.WwChain; ++c) {
        const EsitoTrasferimento catena = carica(codice, "UP_PO_JOB", QByteArray(1, char(c)), didascalia(kTestoCatena, c + 1));
        avanza(passo);
        if (!catena.fatto()) return {false, catena.testo()};
        if (!UpJobTuvio(codice, catena.risposta(), c)) return {false, kRifiutoTrasferimentoProgOrCatene};
        avanza(passo);
    }
    return {true, {}};
}

EsitoProgOrPask Passi_ScaricoProgOrPask(const QString& codice, bool tuvio, const std::function<void()>& passo)
{
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    const StatoProgOrPask& s = StatoProgOr(*stato);
    if (!tuvio) return scarica_pask(codice, s, passo);
    // Every block is built before the first is sent: one the store cannot give leaves the panel untouched.
    const QString testoSettimana = Leggi_Dizionario(kTestoSettimana).trimmed();
    const QByteArray settimana = DownWeekTuvio(codice);
    if (settimana.isEmpty()) return non_costruito(testoSettimana);
    // Building takes one step per block and sending another, so four chains give 5 + 5 = 10 steps,
    // as many as the upload.
    avanza(passo);
    QList<QByteArray> catene;
    for (qint16 c = 0; c < s.WwChain; ++c) {
        catene << DownJobTuvio(codice, s, c);
        if (catene.last().isEmpty()) return non_costruito(didascalia(kTestoCatena, c + 1));
        avanza(passo);
    }
    EsitoTrasferimento esito = scarica(codice, "DN_PO_WEEK", {}, settimana, testoSettimana);
    avanza(passo);
    if (!esito.fatto()) return {false, esito.testo()};
    // Runs over the blocks built above, not over the count again, so exactly those are sent. A
    // refusal here comes after the panel has accepted the week and any earlier chains.
    for (qint16 c = 0; c < catene.size(); ++c) {
        esito = scarica(codice, "DN_PO_JOB", QByteArray(1, char(c)), catene[c], didascalia(kTestoCatena, c + 1));
        avanza(passo);
        if (!esito.fatto()) return {false, esito.testo()};
    }
    return {true, esito.testo()};
}

EsitoProgOrPask Carica_BloccoProgOrPask(const QString& codice)
{
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    StatoProgOrPask& s = StatoProgOr(*stato);
    // The counts belong to the installation's shared object and stay at these values after the
    // return.
    ProgOrPaskSetParam(s, 3, 8, 24);
    return carica_pask(codice, s, {});
}

EsitoProgOrPask Scarica_BloccoProgOrPask(const QString& codice)
{
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    StatoProgOrPask& s = StatoProgOr(*stato);
    // Must precede scarica_pask, which takes the counts as read-only and passes them on to
    // DownChain.
    ProgOrPaskSetParam(s, 3, 8, 24);
    return scarica_pask(codice, s, {});
}
