/*
 * Moves the programming of a whole panel, or of a single board, between the installation's archive
 * and the panel. The whole-panel sequences run their steps in the same order both ways on a Corsa
 * and report through a failure flag in the shared sequence state. The one-board functions do the
 * same work for a single request and leave its texts and data in the session. Both take their
 * boards from the lists built here and give each codec a copy of the run's context with the
 * board's address. That address also goes to shared codec state, so a board's context must be made
 * just before its codec runs and two transfers must not be interleaved.
 */
#include "families/lirnu/SequenzeLirnu.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "families/PassiComunicatore.h"
#include "families/lirnu/codecs/BuzzerLirnu.h"
#include "families/lirnu/codecs/DescrizioniTuvio.h"
#include "families/lirnu/codecs/IngressiLirnu.h"
#include "families/lirnu/codecs/InseritoriLirnu.h"
#include "families/lirnu/codecs/TelefoniLirnu.h"
#include "families/lirnu/codecs/TempiLirnu.h"
#include "families/lirnu/codecs/UsciteLirnu.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "programming/TestoDizionario.h"
#include "storage/StatoArchivi.h"

#include <vector>

namespace {

using testo_dizionario::T;
// Always gives exactly one byte, even for 0, which is not the same as the empty array passed by
// commands without a parameter. Only the low eight bits survive, so 256 would become 0.
QByteArray Byte1(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }
bool Tuvio(const ContestoCodec& c) { return c.strTipoCentrale == QLatin1String("Tuvio"); }
using Scheda = SchedaLirnu;
// The whole-panel runs ask for fitted boards only, so the list may be empty.
auto Schede_Uscite(StatoImpianto& stato, const ContestoCodec& c) { return Schede_UsciteLirnu(stato, c.strTipoCentrale, true); }

// Twelve digits only when the firmware value is exactly 1, ten for any other. Upload and download
// both take the length from here, so the two directions stay in step.
int Lunghezza_Telefono(StatoImpianto& stato) { return StatoArchivi(stato).intVersioneNota == 1 ? 12 : 10; }

}  // namespace

std::vector<SchedaLirnu> Schede_ZoneLirnu(StatoImpianto& stato)
{
    const auto& a = StatoArchivi(stato);
    std::vector<SchedaLirnu> out;
    // The presence flag rules: when it is false no expansion board is listed, whatever
    // intNumEspansioni holds.
    if (a.booPresenzaEsp)
        for (int k = 1; k <= a.intNumEspansioni; ++k)
            out.push_back({QString::number(k), k, T(82) + ' ' + T(735) + ' ' + QString::number(k)});
    // Lines A and B have letters as addresses but 10 and 11 as command parameters.
    // Proc_CaricaTotLirnu picks out the expansion boards by a parameter below 10, so their numbers
    // must stay under that.
    if (a.booPresenzaA) out.push_back({QStringLiteral("A"), 10, T(82) + ' ' + T(735) + ' ' + T(190)});
    if (a.booPresenzaB) out.push_back({QStringLiteral("B"), 11, T(82) + ' ' + T(735) + ' ' + T(554)});
    return out;
}

std::vector<SchedaLirnu> Schede_UsciteLirnu(StatoImpianto& stato, const QString& modello, bool soloPresenti)
{
    std::vector<SchedaLirnu> out;
    // One flag covers all the output boards: when it is set a Tuvio gets all four, not just those
    // fitted.
    if (soloPresenti && !StatoArchivi(stato).booPresenzaAEsp) return out;
    if (modello == QLatin1String("Tuvio"))
        for (int k = 1; k <= 4; ++k) out.push_back({QString::number(k), k, T(188) + ' ' + QString::number(k)});
    else
        out.push_back({QStringLiteral("1"), 1, T(188)});
    return out;
}

// `base` is left unchanged, but the address written to the shared codec state stays there after
// the call, until the next board's context is made.
ContestoCodec Contesto_SchedaLirnu(const ContestoCodec& base, const QString& indirizzo)
{
    ContestoCodec c = base;
    c.strIndirizzoScheda = indirizzo;
    StatoCodec().strIndirizzoScheda = indirizzo;
    return c;
}

bool Carica_SchedaLirnu(const ContestoCodec& base, const QString& comando,
                        RisultatoCarico (*parser)(const ContestoCodec&, const QByteArray&), bool senzaTesta,
                        const SchedaLirnu& scheda, const std::function<void()>& passo)
{
    Imposta_DescrTrasf(scheda.descrizione);
    const EsitoTrasferimento esito =
        Carica_Comando(base.strCodiceImp, comando, kSecondiLirnu, scheda.descrizione, Byte1(scheda.parametro));
    // The outcome's text is recorded before it is tested, so a failed request leaves its text in
    // the session too.
    Imposta_RispCarico(esito.testo());
    // This first call comes even when the request failed. The second comes only after the parser
    // succeeded, so a caller counting progress gets one call on failure and two on success.
    if (passo) passo();
    if (!esito.fatto()) return true;
    const QByteArray& risposta = esito.risposta();
    // Dropping the first byte turns a reply of five bytes into four; an empty reply stays empty
    // and is left to the parser to judge.
    const RisultatoCarico r =
        parser(Contesto_SchedaLirnu(base, scheda.indirizzo), senzaTesta ? risposta.mid(1) : risposta);
    if (!r.ok) return true;
    if (passo) passo();
    // A parser that gives no stamp leaves the one already in the session.
    if (!r.strDataCarico.isEmpty()) Imposta_DataCarico(r.strDataCarico);
    return false;
}

bool Scarica_SchedaLirnu(const ContestoCodec& base, const QString& comando,
                         RisultatoScarico (*builder)(const ContestoCodec&), const SchedaLirnu& scheda,
                         const std::function<void()>& passo)
{
    const auto& s = Sessione();
    Imposta_DescrTrasf(scheda.descrizione);
    // The payload is built before anything is sent, so a failed build returns without a command to
    // the panel and without calling `passo`.
    const RisultatoScarico dati = builder(Contesto_SchedaLirnu(base, scheda.indirizzo));
    if (!dati.ok) return true;
    if (passo) passo();
    // The command below takes its bytes from the session and not from `dati`, so they must be
    // stored there first.
    Imposta_DatiScarico(dati.dati);
    const EsitoTrasferimento esito = Scarica_Comando(base.strCodiceImp, comando, s.strDatiScarico, kSecondiLirnu,
                                                     scheda.descrizione, Byte1(scheda.parametro));
    Imposta_EsitoScarico(esito.testo());
    // Runs whether or not the panel took the command; the outcome goes into the return value only
    // afterwards.
    if (passo) passo();
    return !esito.fatto();
}

bool Proc_CaricaTotLirnu(const PresentazioneSequenza& p, const ContestoCodec& contesto)
{
    auto& st = StatoSequenza();
    const Corsa k(contesto.strCodiceImp, p, Descrittore_Famiglia(famLirnu).tick, st.booFallitoCaricoTot);
    // The boards fitted and the firmware of the run's installation, in its object held for the run.
    const std::shared_ptr<StatoImpianto> statoImp = Stato_Impianto(contesto.strCodiceImp);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_CaricaTotLirnu"), [&] {
        // The run's context, each board's addressed from it.
        const ContestoCodec& base = contesto;
        const auto Contesto_Scheda = [&](const QString& indirizzo) { return Contesto_SchedaLirnu(base, indirizzo); };
        // Shared by all boards after the central unit: sets the caption first, so that it already
        // names the board while the request is running.
        const auto richiesta = [&](const Scheda& b, const QString& comando) {
            k.caption(b.descrizione);
            return k.richiedi_o_fallisci(comando, Byte1(b.parametro));
        };
        const auto zone = [&](const Scheda& b) {
            const QByteArray r = richiesta(b, QStringLiteral("UP_ZONEGLO"));
            // The reply's first byte is not part of the data the parser reads. The zone data are
            // stored and checked before a Tuvio's descriptions are asked for.
            k.verifica(UpIngrLirnu(Contesto_Scheda(b.indirizzo), r.mid(1)));
            if (Tuvio(contesto)) {
                const QByteArray d = richiesta(b, QStringLiteral("UP_ZONEDESC"));
                k.verifica(UpIngrDescLirnu(Contesto_Scheda(b.indirizzo), d.mid(1)));
            }
        };
        // 1. zones
        {
            const Scheda cu{QStringLiteral("0"), 0, T(186)};
            k.caption(cu.descrizione);
            // The central unit does not go through `zone`, because its progress ticks twice: when
            // the answer is in and after parsing. Both ticks come before the outcome is tested, so
            // a failed request still moves the progress.
            const EsitoTrasferimento r = k.richiedi(QStringLiteral("UP_ZONEGLO"), Byte1(0));
            k.tick();
            if (!r.fatto()) k.fallisci();
            const RisultatoCarico rc = UpIngrLirnu(Contesto_Scheda(cu.indirizzo), r.risposta().mid(1));
            k.tick();
            k.verifica(rc);
            if (Tuvio(contesto)) {
                const QByteArray d = richiesta(cu, QStringLiteral("UP_ZONEDESC"));
                k.verifica(UpIngrDescLirnu(Contesto_Scheda(cu.indirizzo), d.mid(1)));
            }
            const auto schede = Schede_ZoneLirnu(*statoImp);
            // The one list is walked three times: expansion boards, line A, line B. The tick after
            // each pass comes even when the pass found no board, so these ticks do not depend on
            // what is fitted.
            for (const Scheda& b : schede)
                if (b.parametro < 10) zone(b);
            k.tick();
            for (const Scheda& b : schede)
                if (b.indirizzo == QLatin1String("A")) zone(b);
            k.tick();
            for (const Scheda& b : schede)
                if (b.indirizzo == QLatin1String("B")) zone(b);
            k.tick();
        }
        k.fine_passo(kPausaCaricoLirnu);
        // 2. outputs
        {
            k.caption(T(187));
            // Parameter 0 addresses the central unit's own outputs; the boards on the bus follow
            // with parameters from 1.
            const EsitoTrasferimento r = k.richiedi(QStringLiteral("UP_USCITEDORVO"), Byte1(0));
            k.tick();
            if (!r.fatto()) k.fallisci();
            const RisultatoCarico rc = UpOutLirnu(Contesto_Scheda(QStringLiteral("0")), r.risposta().mid(1));
            k.tick();
            k.verifica(rc);
            for (const Scheda& b : Schede_Uscite(*statoImp, contesto)) {
                const QByteArray ru = richiesta(b, QStringLiteral("UP_USCITEDORVO"));
                k.verifica(UpOutLirnu(Contesto_Scheda(b.indirizzo), ru.mid(1)));
            }
            // One tick stands for all the output boards together, and comes even when there are
            // none.
            k.tick();
        }
        k.fine_passo(kPausaCaricoLirnu);
        // 3. telephone numbers
        const ContestoComm cc = Contesto_Comunicatore(base);
        // The panel counts the numbers from 0 and the captions from 1: index 0 is requested with
        // byte 0 and shown as number 1.
        for (int i = 0; i < 6; ++i) {
            k.caption(T(193) + ' ' + QString::number(i + 1));
            const EsitoTrasferimento r = k.richiedi(QStringLiteral("UP_NUM_TELLIRNU"), Byte1(i));
            k.tick();
            if (!r.fatto()) k.fallisci();
            const RisultatoCarico rc = Comunicatore().UpTelefLirnu(Contesto_NumeroLirnu(cc, i), r.risposta().mid(1), Lunghezza_Telefono(*statoImp));
            k.tick();
            k.verifica(rc);
        }
        k.fine_passo(kPausaCaricoLirnu);
        // 4. to 7.
        const PassoCarico blocchi[] = {
            {Leggi_Dizionario(350), QStringLiteral("UP_MODEM"),
             [&cc](const QByteArray& r) { return Comunicatore().UpModemLirnu(cc, r); }, QByteArray()},
            {T(190), QStringLiteral("UP_NODO_INSE"),
             [&base](const QByteArray& r) { return RisultatoCarico(UpInsLirnu(base, r)); }, Byte1(0)},
            {T(189), QStringLiteral("UP_BUZZER"),
             [&base](const QByteArray& r) { return RisultatoCarico(UpBuzzer(base, r)); }, QByteArray()},
            {Leggi_Dizionario(626), QStringLiteral("UP_TEMPICICLI"),
             [&base](const QByteArray& r) { return RisultatoCarico(UpTempiContegLirnu(base, r)); },
             QByteArray()},
        };
        // The steps hold `cc` and `base` by reference, so they must all run before this body ends.
        // Their parsers take the reply as the runner hands it over, with no byte removed here.
        k.carica(blocchi, kPausaCaricoLirnu);
    });
    return st.booFallitoCaricoTot;
}

bool Proc_ScaricaTotLirnu(const PresentazioneSequenza& p, const ContestoCodec& contesto)
{
    auto& st = StatoSequenza();
    const Corsa k(contesto.strCodiceImp, p, Descrittore_Famiglia(famLirnu).tick, st.booFallitoScaricoTot);
    // The boards fitted and the firmware of the run's installation, in its object held for the run.
    const std::shared_ptr<StatoImpianto> statoImp = Stato_Impianto(contesto.strCodiceImp);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_ScaricaTotLirnu"), [&] {
        // The run's context, each board's addressed from it.
        const ContestoCodec& base = contesto;
        const auto Contesto_Scheda = [&](const QString& indirizzo) { return Contesto_SchedaLirnu(base, indirizzo); };
        // The payload is an argument, so the codec has already run in the board's context when the
        // caption is set. payload() comes before invia(), which is given only the command and its
        // parameter.
        const auto scarica = [&](const Scheda& b, const QString& comando, const RisultatoScarico& dati, bool ticks) {
            k.caption(b.descrizione);
            k.payload(dati);
            if (ticks) k.tick();
            k.invia(comando, Byte1(b.parametro));
            if (ticks) k.tick();
        };
        const auto zone = [&](const Scheda& b) {
            scarica(b, QStringLiteral("DN_ZONEGLO"), DownIngrLirnu(Contesto_Scheda(b.indirizzo)), true);
            // The descriptions are sent without ticks, so a zone board moves the progress by the
            // same two ticks on a Tuvio as on the other models.
            if (Tuvio(contesto)) scarica(b, QStringLiteral("DN_ZONEDESC"), DownIngrDescLirnu(Contesto_Scheda(b.indirizzo)), false);
        };
        // 1. zones
        zone({QStringLiteral("0"), 0, T(186)});
        // The list already comes as expansion boards, line A and line B, and every board ticks for
        // itself, so one pass is enough here, unlike in the upload.
        for (const Scheda& b : Schede_ZoneLirnu(*statoImp)) zone(b);
        // The download does not pause between steps, where the upload passes kPausaCaricoLirnu.
        k.fine_passo(0);
        // 2. outputs
        const Scheda cu{QStringLiteral("0"), 0, T(187)};
        scarica(cu, QStringLiteral("DN_USCITEDORVO"), DownOutLirnu(Contesto_Scheda(cu.indirizzo)), true);
        for (const Scheda& b : Schede_Uscite(*statoImp, contesto))
            scarica(b, QStringLiteral("DN_USCITEDORVO"), DownOutLirnu(Contesto_Scheda(b.indirizzo)), true);
        k.fine_passo(0);
        // 3. telephone numbers
        const ContestoComm cc = Contesto_Comunicatore(base);
        // A telephone number has no board address, so that field is left empty; `scarica` uses
        // only the parameter, 0 to 5, and the caption.
        for (int i = 0; i < 6; ++i)
            scarica({QString(), i, T(193) + ' ' + QString::number(i + 1)}, QStringLiteral("DN_NUM_TELLIRNU"),
                    Comunicatore().DownTelLirnu(Contesto_NumeroLirnu(cc, i), Lunghezza_Telefono(*statoImp)), true);
        k.fine_passo(0);
        // 4. to 7.
        const PassoScarico blocchi[] = {
            {Leggi_Dizionario(350), QStringLiteral("DN_MODEM"), [&cc] { return Comunicatore().DownModemLirnu(cc); },
             QByteArray()},
            {T(190), QStringLiteral("DN_NODO_INSE"), [&base] { return RisultatoScarico(DownInsLirnu(base)); },
             Byte1(0)},
            {T(189), QStringLiteral("DN_BUZZER"), [&base] { return RisultatoScarico(DownBuzzer(base)); },
             QByteArray()},
            {Leggi_Dizionario(626), QStringLiteral("DN_TEMPICICLI"),
             [&base] { return RisultatoScarico(DownTempiContegLirnu(base)); }, QByteArray()},
        };
        // As in the upload, the steps refer to `cc` and `base`, which live only until this body
        // returns. The payloads are built inside the steps, not when the table is filled.
        k.scarica(blocchi, 0);
    });
    // The flag handed to the runner at the start is the only result: true means that the download
    // failed.
    return st.booFallitoScaricoTot;
}
