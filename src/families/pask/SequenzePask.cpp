/*
 * Runs the complete upload and download of a wireless installation as fixed chains of steps over
 * one `Corsa`, which carries captions, requests, ticks and failure. The upload stores each reply
 * as it arrives, so a run that fails late leaves the earlier blocks stored; the download queues
 * its payloads first and sends them afterwards. Both stop the status poll at the start, hold the
 * installation's state object for the run and return the failure flag. Codecs are reached through
 * a replaceable table, and a configuration capture steers the upload through shared state that
 * must be set before the call and is partly cleared after it.
 */
#include "families/pask/SequenzePask.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "common/Famiglia.h"
#include "common/StatiCondivisi.h"
#include "families/pask/TrasferimentoModemPask.h"
#include "families/pask/codecs/BloccoPask.h"
#include "families/progor/ProgOrCatene.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/stores/UtentiPask.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "programming/CodiciChiavi.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/TrasferimentoFinestra.h"

namespace {

// The upload gathers at most five pieces and wants at least 100 bytes from them; the download cuts
// its block into pieces of 40, so 100 bytes leave as 40, 40 and 20.
constexpr int kPezzoSettimana = 40, kPezziSettimana = 5, kBloccoSettimanaMinimo = 100;

using testo_dizionario::T;
// Only the low eight bits survive the cast; the nodes (0 to 169) and piece numbers used here fit.
QByteArray Byte1(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }
// The top bit of a reply's first byte announces a further piece: 0x81 gives true, 0x01 gives
// false. An empty reply counts as the last one, which ends the reading loops.
bool Altri(const QByteArray& r) { return !r.isEmpty() && (static_cast<unsigned char>(r.at(0)) & 0x80) != 0; }
QString Due(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A caption with the capture's mark.
QString Marca(const QString& t)
{
    // Outside a capture the mark is empty and the caption passes unchanged, without a trailing
    // blank.
    const QString& m = StatoCatturaPask().strMarcaCattura;
    return m.isEmpty() ? t : t + QLatin1Char(' ') + m;
}

// Counterpart of the `Ferma_PollStato` at the start of both sequences. On a line type other than 0
// the poll is not armed again here.
void Fine_Sequenza(const QString& codice)
{
    if (Impostazioni().intTipoLinea == 0) Arma_PollStato(codice);
}

// Keeps a reference to the run, so it must not outlive the `Corsa` it was made from.
struct Richiedente {
    const Corsa& k;
    // Caption, request with its parameters, reply; a refusal or no answer fails the run.
    QByteArray operator()(const QString& comando, const QString& didascalia, const QByteArray& p1 = {},
                          const QByteArray& p2 = {}) const
    {
        // The caption is set before the request, so a request that fails does so under its own
        // caption.
        k.caption(didascalia);
        return k.richiedi_o_fallisci(comando, p1, p2);
    }
};

// The counts of a capture by class.
int Attesi(const PaskConfRec& c, int classe)
{
    // Only classes 2 to 5 have a count. Any other class gives 0, which the upload takes as "probe
    // nothing".
    switch (classe) {
    case 2: return c.ClsIngressi;
    case 3: return c.ClsUscite;
    case 4: return c.Tastiere;
    case 5: return c.Telecomandi;
    default: return 0;
    }
}

// Dictionary numbers indexed by device class; the two leading zeros only fill the places of
// classes 0 and 1, which the loops from 2 to 5 do not reach.
const int kTestoProbe[] = {0, 0, 982, 983, 554, 989};

}  // namespace

// Puts the standard codecs back in the table, undoing any replacement. The sequences test only
// `UpChain` and `DownChain` before calling them, so the other entries must not be left empty.
void BlocchiPask::reset()
{
    UpZoneGlo = PaskUpZoneGlo;
    UpUscite = PaskUpUscite;
    DownZoneGlo = PaskDownZoneGlo;
    UpTastiera = PaskUpTastiera;
    DownTastiera = PaskDownTastiera;
    UpTelecomando = PaskUpTelecomando;
    DownTelecomando = PaskDownTelecomando;
    // The week programme, counts 3, 8 and 24.
    UpChain = PaskUpChain;
    DownChain = PaskDownChain;
}

// One table for the whole program, handed out by reference: an entry changed here counts for the
// calls made after it, even in a run already under way.
BlocchiPask& Blocchi_Pask()
{
    // Filled during the static's own initialisation, so no caller can get the table with empty
    // entries on first use.
    static BlocchiPask b = [] {
        BlocchiPask x;
        x.reset();
        return x;
    }();
    return b;
}

// Shared between the capture and the upload: the flag, the expected counts and the caption mark go
// in, the list of devices found comes out.
CatturaPaskStato& StatoCatturaPask()
{
    static CatturaPaskStato s;
    return s;
}

// First node, last node and the base to subtract for the number shown to the user. The ranges
// follow each other without overlap from 1 to 169, so a node belongs to one class: node 104 is in
// class 3 and shows as 104 - 99 = 5.
GammaNodiPask Gamma_NodiPask(int classe)
{
    switch (classe) {
    case 2: return {1, 99, 0};
    case 3: return {100, 119, 99};
    case 4: return {120, 149, 119};
    case 5: return {150, 169, 149};
    default: return {};
    }
}

// Returns true when the upload failed. Central unit and areas come first, then the devices class
// by class, the communicator, the users and the week programme. A reply refused by a parser passed
// through `blocco` is only noted; a missing answer or a failed `verifica` ends the run on the
// spot.
bool Proc_CaricaTotPask(const PresentazioneSequenza& p, const ContestoCodec& contesto)
{
    auto& st = StatoSequenza();
    const QString codice = contesto.strCodiceImp;
    const int famiglia = Famiglia_Modello(contesto.strTipoCentrale);
    auto& cattura = StatoCatturaPask();
    const BlocchiPask& b = Blocchi_Pask();
    const Corsa k(contesto.strCodiceImp, p, Descrittore_Famiglia(famiglia).tick, st.booFallitoCaricoTot);
    const Richiedente chiedi{k};
    // The blocks whose parser refused them: the run goes on with the others and fails at its end naming them.
    QStringList nonLetti;
    // Notes a refused block by its caption, once, and passes the outcome on so that a caller can
    // skip what depends on it.
    const auto blocco = [&](const RisultatoCarico& r, const QString& didascalia) {
        if (!r.ok && !nonLetti.contains(didascalia)) nonLetti << didascalia;
        return r.ok;
    };
    // Emptied here and not at the end, so the caller can still read the devices found after the
    // run has returned.
    cattura.trovati.clear();
    // Stopped before the first request, so that the poll does not share the line with the
    // sequence.
    Ferma_PollStato();
    // The images of the run's installation, in its object held for the run.
    const std::shared_ptr<StatoImpianto> statoImp = Stato_Impianto(codice);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_CaricaTotPask"), [&] {
        // Outside a capture the counts stay at their defaults and are not consulted: the device
        // lists then come from the database.
        const PaskConfRec attesi = cattura.booCatturaConfig ? cattura.attesi : PaskConfRec{};
        // A name of a device whose block was not read may designate rows that block would have stored: it goes
        // with that block; any other name that cannot be stored fails the run.
        const auto nome = [&](int nodo, int indice, const QString& suoBlocco = {}) {
            // The name is asked for even when its block was refused, and a missing answer still
            // fails the run; only a failure to store it can be forgiven below.
            const QByteArray r = chiedi(QStringLiteral("UP_DEV_NAME"), Marca(T(35) + QLatin1Char(' ') + QString::number(indice)),
                                        Byte1(nodo), Byte1(indice));
            const RisultatoCarico rc = PaskUpDevName(codice, static_cast<qint16>(nodo), static_cast<qint16>(indice), r);
            if (!rc.ok && !suoBlocco.isEmpty() && nonLetti.contains(suoBlocco)) return;
            k.verifica(rc);
        };
        // 1. areas
        {
            const QString d = Marca(T(552));
            const QByteArray r1 = [&] {
                k.caption(d);
                // The tick falls between the reply and its check, so progress advances for a
                // request that failed as well.
                const EsitoTrasferimento r = k.richiedi(QStringLiteral("UP_SETTORI_01_12"));
                k.tick();
                if (!r.fatto()) k.fallisci();
                return r.risposta();
            }();
            k.verifica(PaskUpSettori(codice, ImmaginiPask(*statoImp), r1));
            const QByteArray r2 = chiedi(QStringLiteral("UP_SETTORI_13_24"), d);
            k.verifica(PaskUpSettoriDesc(codice, ImmaginiPask(*statoImp), r2));
            k.tick();
        }
        k.fine_passo(kPausaCaricoPask);
        // 2. central unit
        {
            k.caption(Marca(T(35)));
            const EsitoTrasferimento n = k.richiedi(QStringLiteral("UP_NODO_IO"), Byte1(0));
            k.tick();
            if (!n.fatto()) k.fallisci();
            // The central unit's node must be stored for the run to go on, unlike its zone and
            // output blocks, which are only noted when refused.
            k.verifica(PaskUpNodoIO(codice, 0, 0, n.risposta()));
            k.tick();
            const QString dZone = Marca(Leggi_Dizionario(186));
            k.caption(dZone);
            const EsitoTrasferimento zone = k.richiedi(QStringLiteral("UP_ZONEGLO"), Byte1(0));
            k.tick();
            const QString dUscite = Marca(T(187));
            k.caption(dUscite);
            const EsitoTrasferimento uscite = k.richiedi(QStringLiteral("UP_USCITEDORVO"), Byte1(0));
            st.strRispCarico2 = uscite.testo();
            k.tick();
            // Checked after both requests, so neither block is stored unless both were answered.
            if (!zone.fatto() || !uscite.fatto()) k.fallisci();
            // The same reply is parsed twice with a different flag and without a second request.
            // The second pass runs only if the first was accepted.
            if (blocco(b.UpZoneGlo(codice, 0, 0, zone.risposta(), true, true), dZone))
                blocco(b.UpZoneGlo(codice, 0, 0, zone.risposta(), false, true), dZone);
            k.tick();
            // The load date is set only when the central unit's output block was accepted.
            if (blocco(b.UpUscite(codice, 0, 0, st.strRispCarico2, true), dUscite)) Imposta_DataCarico(Adesso_Pask());
            k.tick();
            // Names 4 and 5 go with the zone block and 1 to 3 with the output block. Name 0 has no
            // block to go with, so failing to store it always fails the run.
            for (int i = 0; i <= 5; ++i) nome(0, i, i >= 4 ? dZone : i >= 1 ? dUscite : QString());
        }
        k.fine_passo(kPausaCaricoPask);
        // 3. to 6. the devices of line 1, class by class
        for (int classe = 2; classe <= 5; ++classe) {
            const GammaNodiPask g = Gamma_NodiPask(classe);
            QList<qint16> nodi;
            const int attesa = cattura.booCatturaConfig ? Attesi(attesi, classe) : 0;
            // In a capture the stored devices are no guide, so every slot of the class's range is
            // probed; an expected count of 0 leaves the list empty and the class costs no
            // requests.
            if (cattura.booCatturaConfig) {
                if (attesa > 0)
                    for (int n = g.primo; n <= g.ultimo; ++n) nodi << static_cast<qint16>(n);
            } else {
                // Devices that cannot be listed are not "none": the class's step fails.
                const std::optional<QList<qint16>> letti = PaskDbConfGetDeviceList(codice, 1, static_cast<qint16>(classe), 0);
                if (!letti) {
                    k.caption(Marca(Leggi_Dizionario(kTestoProbe[classe])));
                    // This call must not return: the line after the block reads the optional
                    // without a further test.
                    k.fallisci();
                }
                nodi = *letti;
            }
            int trovati = 0;
            for (const qint16 n : nodi) {
                const QString numero = QString::number(n - g.base);
                const QByteArray sonda = chiedi(QStringLiteral("UP_NODO_IO"),
                                                Marca(Leggi_Dizionario(kTestoProbe[classe]) + QLatin1Char(' ') + numero), Byte1(n));
                const RisultatoNodoPask presente = PaskUpNodoIO(codice, 1, n, sonda);
                // An empty slot is a normal answer, not a failure. It is left out of the count and
                // of the devices found.
                if (presente.vuoto) {
                    k.verifica(presente.salvato);  // the slot is empty: its stored rows went
                    continue;
                }
                k.verifica(presente);
                ++trovati;
                cattura.trovati << n;
                switch (classe) {
                case 2: {
                    const QString d = Marca(Leggi_Dizionario(82) + QLatin1Char(' ') + Leggi_Dizionario(982) + QLatin1Char(' ') + numero);
                    blocco(b.UpZoneGlo(codice, 1, n, chiedi(QStringLiteral("UP_ZONEGLO"), d, Byte1(n)), true, true), d);
                    // The names follow the inputs the stored node counts: a node that cannot be read fails
                    // its block, and none of its names is asked for.
                    const std::optional<PaskNodoRec> rec = PaskDbNodoGet(codice, 1, n);
                    if (!rec && !nonLetti.contains(d)) nonLetti << d;
                    // `InpNum` is a count and the names start from 0: with 2 inputs, names 0 and 1
                    // are read. Without a record the loop does not start.
                    for (int i = 0; rec && i < rec->InpNum; ++i) nome(n, i, d);
                    break;
                }
                case 3: {
                    const QString d = Marca(T(87) + QLatin1Char(' ') + Leggi_Dizionario(983) + QLatin1Char(' ') + numero);
                    // The output reply passes through the shared sequence state, as for the
                    // central unit, and the parser reads it from there.
                    st.strRispCarico2 = chiedi(QStringLiteral("UP_USCITEDORVO"), d, Byte1(n));
                    blocco(b.UpUscite(codice, 1, n, st.strRispCarico2, true), d);
                    nome(n, 0, d);
                    break;
                }
                case 4: {
                    const QString d = Marca(T(554) + QLatin1Char(' ') + numero);
                    // Here the node travels as the second parameter with the first left empty,
                    // unlike the zone and output requests; the remote controls below do the same.
                    blocco(b.UpTastiera(codice, 1, n, chiedi(QStringLiteral("UP_TASTIERA"), d, {}, Byte1(n))), d);
                    nome(n, 0);
                    break;
                }
                default: {
                    const QString d = Marca(Leggi_Dizionario(989) + QLatin1Char(' ') + numero);
                    blocco(b.UpTelecomando(codice, 1, n, chiedi(QStringLiteral("UP_NODO_INSE_S"), d, {}, Byte1(n))), d);
                    nome(n, 0);
                    break;
                }
                }
                // Ends the probing once the expected number has answered. With 2 keypads expected,
                // at nodes 120 and 123, nodes 121 and 122 are probed and found empty and 124 to
                // 149 are not asked. If fewer answer, the range is probed to its end.
                if (cattura.booCatturaConfig && trovati >= attesa) break;
            }
            k.tick();
            k.fine_passo(kPausaCaricoPask);
        }
        // 7. communicator block
        if (Passi_CaricoModemPask(codice, famiglia, [&] { k.tick(); }, cattura.strMarcaCattura)) k.fallisci();
        k.fine_passo(kPausaCaricoPask);
        // 8. users and keys
        {
            QByteArray utenti;
            // Up to sixteen pieces, numbered 4 to 19 on the line and 1 to 16 in the caption.
            for (int u = 4; u <= 19; ++u) {
                k.caption(T(548) + QLatin1Char(' ') + QString::number(u - 3));
                const EsitoTrasferimento esito = k.richiedi(QStringLiteral("UP_CODICI"), Byte1(u));
                k.tick();
                if (!esito.fatto()) k.fallisci();
                const QByteArray& r = esito.risposta();
                // The replies are joined whole, with their leading flag byte, which the week
                // programme below strips instead.
                utenti += r;
                if (!Altri(r)) break;
            }
            // With nothing gathered the stored users are left as they are and the run goes on.
            if (!utenti.isEmpty()) {
                Imposta_RispCarico(utenti);
                k.verifica(UpChiaviPask(codice, UtentiPask(*statoImp), utenti, LimitiImpianto_Di(codice).intLimSettori));
            }
            k.tick();
        }
        k.fine_passo(kPausaCaricoPask);
        // 9. week time programme
        {
            QByteArray settimana;
            // A failed request only leaves the loop; the run fails after the tick below.
            bool altri = true, fallita = false;
            for (int i = 1; altri && i <= kPezziSettimana; ++i) {
                k.caption(T(629) + QLatin1Char(' ') + QString::number(i));
                const EsitoTrasferimento esito = k.richiedi(QStringLiteral("UP_PO_WEEK"), Byte1(i));
                if (!esito.fatto()) {
                    fallita = true;
                    break;
                }
                const QByteArray& r = esito.risposta();
                // The flag must be read before the next line drops the byte that carries it.
                altri = Altri(r);
                settimana += r.mid(1);
            }
            k.tick();
            // Checked before anything is stored, so a short programme does not replace the stored
            // one. Replies of 41 bytes give 40 each: two make 80 and fail, three make 120 and
            // pass.
            if (fallita || settimana.size() < kBloccoSettimanaMinimo) k.fallisci();
            Imposta_RispCarico(settimana);
            if (b.UpChain) {
                k.caption(T(629));
                k.verifica(b.UpChain(codice, settimana));
            } else {
                // Without a codec the programme read is logged as not stored, and the run does not
                // fail for it.
                Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.Proc_CaricaTotPask"), 0,
                                 QStringLiteral("The week time programme was read but this build cannot store it"));
            }
        }
        k.fine_passo(kPausaCaricoPask);
        // What was read is stored; the run fails naming the blocks that were not.
        if (!nonLetti.isEmpty()) {
            k.caption(nonLetti.join(QStringLiteral(", ")));
            k.fallisci();
        }
    });
    // Cleared outside the body, because a failing step leaves the body before its end. A flag left
    // set would make the next ordinary upload probe by the old counts instead of using the stored
    // devices.
    cattura.booCatturaConfig = false;
    cattura.strMarcaCattura.clear();
    Fine_Sequenza(contesto.strCodiceImp);
    return st.booFallitoCaricoTot;
}

// Returns true when the download failed. The body has two halves: the first only reads the store
// and fills `invii`, the second only sends. A new block must be prepared in the first half, or a
// failure to build it would come after the panel has already been changed.
bool Proc_ScaricaTotPask(const PresentazioneSequenza& p, const ContestoCodec& contesto)
{
    auto& st = StatoSequenza();
    const QString codice = contesto.strCodiceImp;
    const int famiglia = Famiglia_Modello(contesto.strTipoCentrale);
    const BlocchiPask& b = Blocchi_Pask();
    const Corsa k(contesto.strCodiceImp, p, Descrittore_Famiglia(famiglia).tick, st.booFallitoScaricoTot);
    Ferma_PollStato();
    const std::shared_ptr<StatoImpianto> statoImp = Stato_Impianto(codice);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_ScaricaTotPask"), [&] {
        // Every payload is built before the first is sent: a block that cannot be built stops the download
        // with the panel untouched, never half programmed.
        struct Invio {
            QString didascalia, comando;
            // `parametro` goes with the command; `dati` is the payload, set aside for the sending
            // just before it.
            QByteArray parametro, dati;
            bool fineGruppo = false;  // the last of a block of the panel's order: text 502 after it
            std::function<bool()> accettato;  // once the panel took it: the block's stamp (false fails the run)
        };
        QList<Invio> invii;
        const auto prepara = [&](const QString& comando, const QString& didascalia, const QByteArray& parametro,
                                 const RisultatoScarico& r) {
            // Set before the payload is taken, so a block that cannot be built fails under its own
            // caption.
            k.caption(didascalia);
            invii.push_back({didascalia, comando, parametro, k.payload(r)});
        };
        const auto fine_gruppo = [&] {
            // The mark goes on whatever item is last. A class without devices marks the previous
            // group's last item again, which changes nothing and adds no step of its own.
            if (!invii.isEmpty()) invii.last().fineGruppo = true;
        };
        // The request's parameter stays empty: line, node and index go to the codec that builds
        // the payload.
        const auto nome = [&](int linea, int nodo, int indice) {
            prepara(QStringLiteral("DN_DEV_NAME"), T(35) + QLatin1Char(' ') + QString::number(indice), {},
                    PaskDownDevName(codice, static_cast<qint16>(linea), static_cast<qint16>(nodo), static_cast<qint16>(indice)));
        };
        // 1. areas
        prepara(QStringLiteral("DN_SETTORI_01_12"), T(552), {}, PaskDownSettori(codice, ImmaginiPask(*statoImp)));
        prepara(QStringLiteral("DN_SETTORI_13_24"), T(552), {}, PaskDownSettoriDesc(codice, ImmaginiPask(*statoImp)));
        // Tied to the second area block, so the section is stamped only after both have been sent.
        // The reference to `codice` holds because the list is used up inside this function.
        invii.last().accettato = [&codice] { return Timbra_ScaricoSettoriPask(codice); };
        fine_gruppo();
        // 2. central unit
        prepara(QStringLiteral("DN_ZONEGLO"), Leggi_Dizionario(186), Byte1(0), b.DownZoneGlo(codice, 0, 0));
        // The output command is built by `DownZoneGlo` too; `reset` fills no separate entry for
        // outputs.
        prepara(QStringLiteral("DN_USCITEDORVO"), T(187), Byte1(0), b.DownZoneGlo(codice, 0, 0));
        for (int i = 0; i <= 5; ++i) nome(0, 0, i);
        fine_gruppo();
        // 3. to 6. the devices the database holds
        for (int classe = 2; classe <= 5; ++classe) {
            const GammaNodiPask g = Gamma_NodiPask(classe);
            // Devices that cannot be listed are not "none": nothing is sent.
            const std::optional<QList<qint16>> nodi = PaskDbConfGetDeviceList(codice, 1, static_cast<qint16>(classe), 0);
            if (!nodi) {
                k.caption(Leggi_Dizionario(kTestoProbe[classe]));
                // Must not return, since the loop below reads the optional.
                k.fallisci();
            }
            for (const qint16 n : *nodi) {
                // Two digits here, where the upload's captions show the plain number: node 104
                // gives "05".
                const QString numero = Due(n - g.base);
                switch (classe) {
                case 2: {
                    prepara(QStringLiteral("DN_ZONEGLO"),
                            Leggi_Dizionario(82) + QLatin1Char(' ') + Leggi_Dizionario(982) + QLatin1Char(' ') + numero,
                            Byte1(n), b.DownZoneGlo(codice, 1, n));
                    // The names sent follow the inputs the stored node counts: never a default's none.
                    const std::optional<PaskNodoRec> rec = PaskDbNodoGet(codice, 1, n);
                    // Must not return on false: the next line reads the record.
                    k.verifica(rec.has_value());
                    for (int i = 0; i < rec->InpNum; ++i) nome(1, n, i);
                    break;
                }
                case 3:
                    prepara(QStringLiteral("DN_USCITEDORVO"), T(87) + QLatin1Char(' ') + Leggi_Dizionario(983) + QLatin1Char(' ') + numero,
                            Byte1(n), b.DownZoneGlo(codice, 1, n));
                    nome(1, n, 0);
                    break;
                case 4:
                    prepara(QStringLiteral("DN_TASTIERA"), T(554) + QLatin1Char(' ') + numero, Byte1(n), b.DownTastiera(codice, 1, n));
                    nome(1, n, 0);
                    break;
                default:
                    prepara(QStringLiteral("DN_NODO_INSE_S"), Leggi_Dizionario(989) + QLatin1Char(' ') + numero, Byte1(n),
                            b.DownTelecomando(codice, 1, n));
                    nome(1, n, 0);
                    break;
                }
            }
            fine_gruppo();
        }
        // 7. communicator block: sent in its pieces after the blocks above
        const std::optional<QByteArray> modem = Prepara_ScaricoModemPask(codice, famiglia);
        // Built here with the rest although it is sent by its own routine; the sending half relies
        // on the optional being filled.
        if (!modem) k.fallisci();
        // The communicator block is not an item of `invii`, so its place is kept as an index: with
        // 40 items queued so far, it goes out just before item 40.
        const qsizetype primaDelModem = invii.size();
        // 8. users and keys
        {
            // Filled from the context the run was started with, not from a selection that may have
            // changed meanwhile.
            ImpiantoScelto impianto;  // the installation the sequence was started for
            impianto.strCodiceImp = codice;
            impianto.strTipoCentrale = contesto.strTipoCentrale;
            impianto.intFamiglia = famiglia;
            const auto codici = DownCodiciDorvo(Contesto_Codici(impianto, codice), QStringLiteral("FrmAttivatori.DownCodiciDorvo"));
            // A missing result is turned into an empty `RisultatoScarico`, so that `prepara`
            // handles it like any other block that could not be built.
            prepara(QStringLiteral("DN_CODICI"), Leggi_Dizionario(524), {},
                    codici ? RisultatoScarico{true, {}, *codici} : RisultatoScarico{});
            // The keys are built from the users of the image: a failed load sends none.
            PaskUtenti& utenti = UtentiPask(*statoImp);
            // A count of 0 alone is ambiguous: an installation may simply have no users. Only the
            // second test tells that from an image that was not loaded.
            if (PaskDbUserGetImage(codice, utenti, 4) == 0 && !PaskUserImageLoaded(utenti)) k.fallisci();
            for (int u = 4; u <= 19; ++u) {
                const QString d = Leggi_Dizionario(548) + QLatin1Char(' ') + QString::number(u - 3);
                const auto chiave = DownChiaviPask(utenti, u, LimitiImpianto_Di(codice).intLimSettori);
                // Three outcomes: no value is a failure and goes to `prepara` as one, an empty
                // value means this piece has nothing to send and is skipped, and anything else is
                // queued.
                if (chiave && chiave->isEmpty()) continue;
                prepara(QStringLiteral("DN_CODICI"), d, {}, chiave ? RisultatoScarico{true, {}, *chiave} : RisultatoScarico{});
            }
            fine_gruppo();
        }
        // 9. week time programme
        if (b.DownChain) {
            k.caption(T(629));
            QByteArray blocco = k.payload(b.DownChain(codice));
            // Each piece is its number followed by up to 40 bytes: a block of 100 gives 1 with 40,
            // 2 with 40 and 3 with 20. An empty block queues nothing.
            for (int n = 1; !blocco.isEmpty() && n <= kPezziSettimana; ++n) {
                invii.push_back({T(629) + QLatin1Char(' ') + QString::number(n), QStringLiteral("DN_PO_WEEK"), {},
                                 Byte1(n) + blocco.left(kPezzoSettimana)});
                blocco.remove(0, kPezzoSettimana);
            }
        } else {
            // Logged only: the rest of the download goes on.
            Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.Proc_ScaricaTotPask"), 0,
                             QStringLiteral("This build has no week time programme to send: the panel keeps its own"));
        }
        fine_gruppo();

        // The sends, in the panel's order.
        for (qsizetype i = 0; i < invii.size(); ++i) {
            // The index is compared before the item is sent, which keeps the communicator after
            // the devices and ahead of the users.
            if (i == primaDelModem) {
                // A true result means failure, the opposite of the `accettato` callbacks.
                if (Invia_ScaricoModemPask(codice, *modem, [&] { k.tick(); })) k.fallisci();
                k.fine_passo(0);
            }
            const Invio& v = invii[i];
            k.caption(v.didascalia);
            // Must come before `invia`, which is given only the command and its parameter.
            Imposta_DatiScarico(v.dati);
            k.invia(v.comando, v.parametro);
            // Run after the sending, so a block that did not go through is not stamped as
            // downloaded.
            if (v.accettato) k.verifica(v.accettato());
            if (v.fineGruppo) {
                k.tick();
                // Closes the step once per group, not after each item.
                k.fine_passo(0);
            }
        }
        if (primaDelModem == invii.size()) {
            if (Invia_ScaricoModemPask(codice, *modem, [&] { k.tick(); })) k.fallisci();
            k.fine_passo(0);
        }
    });
    Fine_Sequenza(contesto.strCodiceImp);
    return st.booFallitoScaricoTot;
}

namespace {
// Registers one reset for both shared objects, so that neither a pending capture nor a replaced
// codec outlasts it.
const RegistraStato registraStatoSequenze([] {
    StatoCatturaPask().reset();
    Blocchi_Pask().reset();
});
}  // namespace
