/*
 * Runs a list of panel transfers as one sequence that stops at its first failure. The steps run
 * inside esegui(); a failing one sets the caller's flag and throws PassoFallito, which unwinds
 * straight to esegui(). carica() requests data and hands each reply to a parser, while scarica()
 * builds each payload and sends it. Payloads, captions and result texts pass through the shared
 * line session, so payload() must come before invia(). The free functions work out the next value
 * of a progress bar.
 */
#include "link/Corsa.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/PannelloStato.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"

#include <algorithm>
#include <cmath>

SequenzaStato& StatoSequenza()
{
    static SequenzaStato stato;
    return stato;
}

PresentazioneSequenza Presentazione_Predefinita()
{
    return {[](int) {}, [](const QString& t) { Pannello_Messaggio(t); }};
}

// 0.5 is exact in binary, so the equality holds for a weight set to 0.5; the initial 0 gives 1.0.
double Coefficiente_Progress(double dblCoeffProgress) { return dblCoeffProgress == 0.5 ? 0.5 : 1.0; }

int Imposta_ProgressBar(int valore, int massimo, double frazione, double coefficiente)
{
    if (massimo < valore) return valore;
    // From 10 of 100 with n = 8, a tick gives 22.5 and lround makes it 23; at weight 0.5 it gives
    // 16.25, so 16.
    const float somma = float(double(massimo) * frazione * coefficiente + double(valore));
    const int nuovo = int(std::lround(somma));
    return nuovo <= massimo ? nuovo : massimo;
}

int Avanza_Progress(int valore, int massimo, int n, double dblCoeffProgress)
{
    if (n <= 0) return valore;
    return Imposta_ProgressBar(valore, massimo, 1.0 / double(float(n)), Coefficiente_Progress(dblCoeffProgress));
}

// Holds `p` and `fallito` by reference, so both must outlive the object. `fallito` is not cleared
// here: one that comes in true makes esegui() report failure even when the steps succeed.
Corsa::Corsa(const QString& codiceImp, const PresentazioneSequenza& p, int ticks, bool& fallito)
    : codiceImp_(codiceImp), p_(p), ticks_(ticks), fallito_(fallito)
{
    Sessione_Scrittura().booErroreTrasf = false;
}

void Corsa::tick() const
{
    ++fatti_;
    if (p_.controllo_progress) p_.controllo_progress(ticks_);
}

void Corsa::messaggio(const QString& t) const
{
    if (p_.messaggio) p_.messaggio(t);
}

void Corsa::caption(const QString& t) const
{
    Sessione_Scrittura().strDescrTrasf = t;
    if (!p_.blocco || ticks_ < 2) return;
    const int m = (ticks_ + 1) / 2;
    // Two ticks make a block: with 5 ticks m is 3, and after 2 ticks block 2 starts. The min keeps
    // extra ticks from passing m.
    p_.blocco(std::min(fatti_ / 2 + 1, m), m);
}

void Corsa::fallisci() const
{
    fallito_ = true;
    throw PassoFallito{};
}

EsitoTrasferimento Corsa::richiedi(const QString& comando, const QByteArray& p1, const QByteArray& p2) const
{
    EsitoTrasferimento r = Carica_Comando(codiceImp_, comando, 35, Sessione().strDescrTrasf, p1, p2);
    Sessione_Scrittura().strRispCarico = r.testo();
    return r;
}

QByteArray Corsa::richiedi_o_fallisci(const QString& comando, const QByteArray& p1, const QByteArray& p2) const
{
    const EsitoTrasferimento r = richiedi(comando, p1, p2);
    if (!r.fatto()) fallisci();
    return r.risposta();
}

void Corsa::verifica(const RisultatoCarico& r) const
{
    Sessione_Scrittura().strDataCarico = r.strDataCarico;
    if (!r.ok) {
        Sessione_Scrittura().booErroreTrasf = true;
        Imposta_MotivoPasso(MotivoPasso::RispostaNonPresa, r.errore);  // the parser logged its words
        fallisci();
    }
}

void Corsa::verifica(bool ok) const
{
    if (!ok) {
        Sessione_Scrittura().booErroreTrasf = true;
        fallisci();
    }
}

QByteArray Corsa::payload(const RisultatoScarico& r) const
{
    if (!r.ok) {
        // Leaves no earlier payload in the session for a later invia() to send.
        Sessione_Scrittura().strDatiScarico.clear();
        Azzera_CausaTrasferimento();  // nothing was sent: no earlier transfer's cause
        Imposta_MotivoPasso(MotivoPasso::DatiNonPronti, r.errore, r.motivo);
        fallisci();
    }
    Sessione_Scrittura().strDatiScarico = r.dati;
    return r.dati;
}

void Corsa::invia(const QString& comando, const QByteArray& p1, const QByteArray& p2) const
{
    auto& s = Sessione_Scrittura();
    const EsitoTrasferimento esito = Scarica_Comando(codiceImp_, comando, s.strDatiScarico, 35, s.strDescrTrasf, p1, p2);
    s.strEsitoScarico = esito.testo();
    if (!esito.fatto()) fallisci();
}

void Corsa::fine_passo(double attesa) const
{
    messaggio(Leggi_Dizionario(502));
    Attendi_Secondi(attesa);
}

void Corsa::carica(std::span<const PassoCarico> passi, double attesa) const
{
    for (const PassoCarico& p : passi) {
        // A skipped step sets no caption, so strDescrTrasf keeps the text it had before.
        if (p.salta) {
            tick();
            tick();
        } else {
            caption(p.didascalia);
            const EsitoTrasferimento r = richiedi(p.comando, p.parametro);
            tick();
            if (!r.fatto()) fallisci();
            const RisultatoCarico rc = p.parser(r.risposta());
            tick();
            verifica(rc);
        }
        fine_passo(attesa);
    }
}

void Corsa::scarica(std::span<const PassoScarico> passi, double attesa) const
{
    for (const PassoScarico& p : passi) {
        caption(p.didascalia);
        // The returned copy is not needed: invia() reads the payload from the session.
        payload(p.builder());
        tick();
        invia(p.comando, p.parametro);
        // Calling an empty std::function would throw, hence the test. A false result ends the step
        // before its second tick.
        if (p.accettato) verifica(p.accettato());
        tick();
        fine_passo(attesa);
    }
}

bool Corsa::esegui(const QString& procedura, const std::function<void()>& passi) const
{
    try {
        passi();
    } catch (const PassoFallito&) {
        // A codec that refused logged its own line; a transfer that failed is logged here, with its cause.
        if (Motivo_Passo().isEmpty()) {
            const QString causa = Testo_Causa(Causa_Trasferimento());
            Scrivi_LogErrore(procedura, 0,
                             QStringLiteral("Step %1 failed%2").arg(Sessione().strDescrTrasf.trimmed(),
                                                                    causa.isEmpty() ? QString() : QStringLiteral(": ") + causa));
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        // This exception did not come through fallisci(), so the flag has to be set here.
        fallito_ = true;
    }
    return fallito_;
}

namespace {
const RegistraStato registraSequenza([] { StatoSequenza().reset(); });
}  // namespace
