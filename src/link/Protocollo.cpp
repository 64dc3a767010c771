#include "link/Protocollo.h"

#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/Chiamate.h"
#include "link/FrmPass.h"
#include "link/Linea.h"
#include "link/Porta.h"
#include "link/ScritturaLinea.h"
#include "link/Smistamento.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/clock/Clock.h"

#include <algorithm>
#include <cmath>

StatoTrama& Trama()
{
    static StatoTrama trama;
    return trama;
}

qint64 Ritardo_Linea() { return Linea_Diretta() ? kRitardoDirettaMs : kRitardoModemMs; }

namespace {
// The panel sent something else than what it sent last: what comes next is no resend of it. A resend of the
// last message from its first frame ends there: the panel took a late ACK for it.
void Dimentica_Prese()
{
    auto& t = Trama();
    t.intRipresa = 0;
    t.strUltimaPresa.clear();
    t.lstUltimoPreso.clear();
    t.lstTrameMessaggio.clear();
}

// One NAK 300 ms later. What was kept for a resend stays: the frame refused may be that resend.
void Rifiuta_Trama()
{
    if (Porta_Aperta()) Linea().avvia(TimerLinea::NACK, 300);
}

// The kept first frames of a refused message are dropped: what came is not the resend they wait for.
void Scarta_TestaRifiutata(const char* perche)
{
    auto& t = Trama();
    if (t.strTestaRifiutata.isEmpty()) return;
    Scrivi_LogErrore(QStringLiteral("Kest.Smista_MessaggioBlocchi"), 0,
                     QStringLiteral("The first %1 bytes of a refused alarm message were dropped: %2")
                         .arg(t.strTestaRifiutata.size())
                         .arg(QLatin1String(perche)));
    t.strTestaRifiutata.clear();
    t.strUltimaRifiutata.clear();
}
}  // namespace

void Azzera_Linea()
{
    auto& t = Trama();
    Scarta_TestaRifiutata("the link was cleared before the panel sent the message again");
    t.strTramaTx.clear();
    t.strTramaRx.clear();
    Dimentica_Prese();
    t.strMessaggioRx.clear();
    t.strTestaLasciata.clear();
    t.msACKScritto = -1;
    t.booAttesaAllACK = false;
    t.booTramaPrimaACK = false;
    t.booMessaggioPrimaACK = false;
    t.booRifiutataPrimaACK = false;
    t.booACKRipresa = false;
    t.strRigaModem.clear();
    t.strRisultatoInSessione.clear();
    t.strIngresso.clear();
    // The pending text goes too: a command left from an earlier session must never reach the next panel.
    t.strComandoTx.clear();
    t.strCodiceInCorso.clear();
    t.booUltimoInviato = false;
    t.intLunghezzaInviata = 0;
    t.booTramaScritta = false;
    t.booUltimoBlocco = false;
    t.booAltriBlocchi = false;
    t.booTramaIniziata = false;
    t.booRipetizione = false;
    t.booCompletamentoInSospeso = false;
    t.booTramaValida = false;
    t.intFineBlocco = 0;
    t.intRitrasmissioni = 0;
    Sessione_Scrittura().booInitModem = false;
    Sessione_Scrittura().intTipoTrama = tramaNessuna;
}

char Carattere_Controllo(const QByteArray& dati)
{
    quint32 somma = 0;
    for (char c : dati) somma += static_cast<unsigned char>(c);
    return static_cast<char>((somma & 79u) | 48u);
}

void Imposta_StatoComando(const QByteArray& stato)
{
    if (!Stato_Atteso()) return;
    Sessione_Scrittura().strStatoComando = stato;
    Sveglia_Trasferimento();
}

void Imposta_Risposta(const QByteArray& dati)
{
    if (!dati.isEmpty()) {
        Imposta_StatoComando(dati);
        return;
    }
    // The reply right behind the panel's ACK of a command is its answer, over the completion that ACK set: with
    // no data the command is still not done.
    if (Sessione().strStatoComando == kOK_MATE) Imposta_StatoComando(QByteArray());
    // An empty status means "still waiting": a reply without data is told apart, or it would read as silence.
    Segna_RispostaVuota();
}

// ---------------------------------------------------------------------------------------------------------
// Sending

void Programma_Trama()
{
    if (!Porta_Aperta() || Trama().strTramaTx.isEmpty()) return;
    Linea().avvia(TimerLinea::Dati, kRitardoTramaMs);
}

bool Trama_InUscita() { return Linea_Pronta() && Linea().attivo(TimerLinea::Dati); }

void Programma_ACK(int ritardoMs)
{
    if (!Porta_Aperta()) return;
    Linea().avvia(TimerLinea::ACK, ritardoMs);
}

void ACK_Scritto()
{
    auto& t = Trama();
    t.msACKScritto = platform::clock::nowMs();
    t.booACKRipresa = false;
    const bool inCorso = !t.strTramaRx.isEmpty() || t.booTramaIniziata;
    if (inCorso) t.booTramaPrimaACK = true;
    t.booAttesaAllACK = !inCorso && (!t.strIngresso.isEmpty() || (Linea_Pronta() && Linea().inArrivo()));
}

void Programma_NAK()
{
    Dimentica_Prese();
    Rifiuta_Trama();
}

void Ritira_ACK()
{
    Dimentica_Prese();  // not taken: its resend is
    if (!Linea_Pronta() || !Linea().attivo(TimerLinea::ACK)) return;
    Linea().ferma(TimerLinea::ACK);
    Programma_NAK();
}

bool ACK_InSospeso() { return Linea_Pronta() && Linea().attivo(TimerLinea::ACK); }

void Conferma_MessaggioLunghezza(const QByteArray& messaggio)
{
    Programma_ACK();
    Trama().strUltimaPresa = messaggio;
}

void Conserva_TestaRifiutata(const QByteArray& messaggio, const QByteArray& ultima)
{
    auto& t = Trama();
    Scarta_TestaRifiutata("another message was refused");
    if (ultima.size() >= messaggio.size()) return;  // one frame: the resend brings it whole
    t.strTestaRifiutata = messaggio.left(messaggio.size() - ultima.size());
    t.strUltimaRifiutata = ultima;
}

void Inizia_Blocchi(int n)
{
    Trama().intContaBlocchi = qint16(n);
    Componi_Blocco();
}

void Inizia_TramaLunghezza(int n)
{
    Trama().intContaBlocchi = qint16(n);
    Componi_TramaLunghezza();
}

void Componi_Blocco()
{
    auto& t = Trama();
    ++t.intContaBlocchi;
    const QByteArray dati = t.strComandoTx.left(kMaxDatiBlocco);
    t.strComandoTx.remove(0, dati.size());
    QByteArray trama(1, ctl::SOH);
    trama += QByteArray::number(t.intContaBlocchi);
    trama += dati;
    if (!t.strComandoTx.isEmpty()) {
        trama += ctl::ETB;
        t.booUltimoInviato = false;
    } else {
        trama += ctl::ETX;
        t.booUltimoInviato = true;
    }
    trama += Carattere_Controllo(dati);
    t.intLunghezzaInviata = int(dati.size());
    t.strTramaTx = trama;
    t.booTramaScritta = false;
    Programma_Trama();
}

void Componi_TramaLunghezza()
{
    auto& t = Trama();
    ++t.intContaBlocchi;
    QByteArray testo = t.strComandoTx;
    if (testo.size() > kMaxDatiLunghezza) {
        // The engine refuses such texts when it posts them; anything else cannot be framed: send nothing of it.
        Scrivi_LogErrore(QStringLiteral("Kest.Componi_TramaLunghezza"), 6,
                         QStringLiteral("command text of %1 bytes does not fit a frame").arg(testo.size()));
        testo.clear();
        t.strCodiceInCorso.clear();
    }
    QByteArray trama(1, ctl::SOH);
    trama += QByteArray::number(t.intContaBlocchi);
    trama += char(testo.size());
    trama += testo;
    trama += ctl::ETX;
    trama += Carattere_Controllo(testo);
    t.intLunghezzaInviata = int(testo.size());
    t.booUltimoInviato = true;
    t.strComandoTx.clear();
    t.strTramaTx = trama;
    t.booTramaScritta = false;
    Programma_Trama();
}

void Invia_VuotoBlocchi()
{
    Trama().strComandoTx.clear();
    Inizia_Blocchi(0);
}

void Invia_VuotoLunghezza()
{
    Trama().strComandoTx.clear();
    Inizia_TramaLunghezza(0);
}

// ---------------------------------------------------------------------------------------------------------
// Control bytes from the panel

namespace {

bool Completa_SuACKBlocchi(int codice)
{
    switch (codice) {
    case 64: case 65: case 66: case 67: case 68: case 69: case 73: case 74: case 79: case 80: case 81:
    case 82: case 83: case 84: case 85: case 86: case 88: case 89:
        return true;
    default:
        return false;
    }
}

bool Completa_SuACKLunghezza(int codice)
{
    switch (codice) {
    case 65: case 66: case 67: case 69: case 70: case 71: case 72: case 73: case 74: case 75: case 76:
    case 77: case 78: case 79: case 80: case 82: case 84: case 85: case 86: case 88: case 89: case 90:
    case 91: case 92: case 93: case 94: case 97: case 99: case 100: case 101: case 120: case 121: case 123:
    case 125: case 128: case 129: case 130: case 131: case 132: case 136: case 137: case 140: case 145:
    case 147: case 151:
        return true;
    default:
        return false;
    }
}

int Codice_InCorso()
{
    const QByteArray& c = Trama().strCodiceInCorso;
    return c.isEmpty() ? -1 : static_cast<unsigned char>(c.at(0));
}

void Riavvia_SganciodopoFineChiamata()
{
    if (!Linea_Pronta()) return;
    Linea().ferma(TimerLinea::Sgancio);
    Linea().avvia(TimerLinea::Sgancio, 2000);
}

// Nominal ms of the quiet that completes a command behind its ACK (kQuieteACKMs, kQuieteACKRealeMs).
qint64 Quiete_ACKMs()
{
    if (platform::clock::isVirtual()) return kQuieteACKMs;
    return std::max<qint64>(kQuieteACKMs, qint64(std::ceil(kQuieteACKRealeMs / platform::clock::timeScale())));
}

// The command the panel's ACK completes waits for what follows the ACK (booCompletamentoInSospeso).
void Trattieni_Completamento()
{
    if (!Porta_Aperta()) {
        Imposta_StatoComando(kOK_MATE);
        return;
    }
    Trama().booCompletamentoInSospeso = true;
    Trama().msACKTrattenuto = platform::clock::nowMs();
    Linea().avvia(TimerLinea::Quiete, Quiete_ACKMs());
}

// The held completion is taken: the line stayed quiet, or what followed the ACK was no answer to the
// command, or it was and sets the status after this.
void Completa_InSospeso()
{
    auto& t = Trama();
    if (!t.booCompletamentoInSospeso) return;
    t.booCompletamentoInSospeso = false;
    if (Linea_Pronta()) Linea().ferma(TimerLinea::Quiete);
    Imposta_StatoComando(kOK_MATE);
}

// The panel acknowledged the PC's last frame: completion by the code in flight. An acknowledgement of a
// frame that carried no data (the empty frame) or that has not left the port yet completes nothing.
bool Ultima_TramaConfermata()
{
    const auto& t = Trama();
    return t.booUltimoInviato && t.booTramaScritta && t.intLunghezzaInviata > 0;
}

}  // namespace

void ENQ_Blocchi()
{
    Trama().intRitrasmissioni = 0;
    if (!Trama().strTramaTx.isEmpty())
        Componi_Blocco();
    else
        Invia_VuotoBlocchi();
}

void STX_Blocchi()
{
    Trama().intRitrasmissioni = 0;
    Componi_Blocco();
}

void ACK_Blocchi()
{
    auto& t = Trama();
    if (Ultima_TramaConfermata()) {
        t.strTramaTx.clear();
        t.strTramaRx.clear();
        t.booUltimoInviato = false;
        const int codice = Codice_InCorso();
        if (Completa_SuACKBlocchi(codice)) {
            Imposta_StatoComando(kOK_MATE);
        } else if (codice == 127) {
            Imposta_StatoComando(kOK_MATE);
            Riavvia_SganciodopoFineChiamata();
        }
        t.strCodiceInCorso.clear();
    }
    t.intRitrasmissioni = 0;
}

void ACK_Lunghezza()
{
    auto& t = Trama();
    if (Ultima_TramaConfermata()) {
        t.strTramaTx.clear();
        t.booUltimoInviato = false;
        const int codice = Codice_InCorso();
        if (Completa_SuACKLunghezza(codice)) {
            Trattieni_Completamento();
        } else if (codice == 127) {
            Imposta_StatoComando(kOK_MATE);
            Riavvia_SganciodopoFineChiamata();
        } else {
            Imposta_StatoComando(QByteArray());
        }
        t.strCodiceInCorso.clear();
    }
    t.intRitrasmissioni = 0;
}

namespace {
// A NAK of the frame in hand: sent again up to kMaxRitrasmissioni times, then given up for the empty frame.
// A command's frame given up is counted as the panel's refusal, the cause of a transfer that then does not
// complete; the engine posts the command again at its next moment.
void NAK_Trama(void (*vuoto)())
{
    auto& t = Trama();
    const bool comando = t.intLunghezzaInviata > 0 && !t.strTramaTx.isEmpty();
    if (comando) ++t.intRifiuti;
    if (t.intRitrasmissioni < kMaxRitrasmissioni) {
        Programma_Trama();
        ++t.intRitrasmissioni;
        return;
    }
    t.intRitrasmissioni = 0;
    vuoto();
    if (comando) ++t.intRinunce;
}
}  // namespace

void NAK_Blocchi() { NAK_Trama(Invia_VuotoBlocchi); }

void NAK_Lunghezza() { NAK_Trama(Invia_VuotoLunghezza); }

// ---------------------------------------------------------------------------------------------------------
// Frames from the panel

void Verifica_Controllo(const QByteArray& dati)
{
    auto& t = Trama();
    const char atteso = Carattere_Controllo(dati);
    const bool uguale = !t.strTramaRx.isEmpty() && t.strTramaRx.back() == atteso;
    t.strTramaRx.clear();
    if (uguale) {
        t.booTramaValida = true;
    } else {
        t.booUltimoBlocco = false;
        t.booAltriBlocchi = false;
        t.booTramaValida = false;
        ++t.intTrameScartate;
        // Spoilt on the line, it may be the panel's resend of what it sent last: the intact copy that answers
        // the NAK began as early, and is still that resend.
        t.booRifiutataPrimaACK = t.booTramaPrimaACK;
        Rifiuta_Trama();
    }
}

namespace {

void Accoda_Messaggio(const QByteArray& dati)
{
    auto& t = Trama();
    if (t.strMessaggioRx.size() + dati.size() > kMaxMessaggio) {
        Scrivi_LogErrore(QStringLiteral("Kest.Accoda_Messaggio"), 7,
                         QStringLiteral("a panel message beyond %1 bytes was dropped").arg(kMaxMessaggio));
        t.strMessaggioRx.clear();
        t.lstTrameMessaggio.clear();
    }
    t.strMessaggioRx += dati;
}

// The panel polled again while the PC's answer to its last poll, a command in one frame, is in hand and
// not acknowledged: before that frame left (a slow PC, a short answer wait of the panel) or after the panel
// failed to take it. The frame answers this poll: on its way it goes as scheduled, once written it goes
// again. Composing anew would put the empty frame in its place and lose the command. A text posted again
// meanwhile (strComandoTx) supersedes it and is composed as usual.
bool Risposta_InSospeso()
{
    const auto& t = Trama();
    return !t.strTramaTx.isEmpty() && t.intLunghezzaInviata > 0 && t.intContaBlocchi == 1 && t.booUltimoInviato &&
           t.strComandoTx.isEmpty();
}

void Rispondi_Interrogazione(void (*inizia)(int))
{
    if (!Risposta_InSospeso())
        inizia(0);
    else if (!Trama_InUscita())
        Programma_Trama();
}

// The first frame of a message, while the first frames of a refused one are kept: the resend of its last
// frame gets them back in front of it, anything else drops them.
void Riprendi_TestaRifiutata(const QByteArray& dati)
{
    auto& t = Trama();
    if (t.strTestaRifiutata.isEmpty() || !t.strMessaggioRx.isEmpty()) return;
    if (!t.booUltimoBlocco || dati != t.strUltimaRifiutata) {
        Scarta_TestaRifiutata("the panel sent another frame in place of the refused one");
        return;
    }
    t.strMessaggioRx = std::exchange(t.strTestaRifiutata, QByteArray());
    t.strUltimaRifiutata.clear();
}

void Accoda_Blocco(const QByteArray& dati)
{
    auto& t = Trama();
    Riprendi_TestaRifiutata(dati);
    Accoda_Messaggio(dati);
    t.strTramaRx.clear();
    if (t.booUltimoBlocco)
        Smista_MessaggioBlocchi(dati);
    else
        t.booAltriBlocchi = false;
}

// A data frame while the ACK of the last one is still to be written: that frame again, neither acknowledged
// twice nor taken twice. Unless the ACK to be written answers a resend, the frame's first ACK gone late: the
// panel took that one for its resend and sends its next frame, which the one ACK to come answers; only the
// frame again, begun before that ACK could reach the panel, is a repeat.
bool Trama_Ripetuta(const QByteArray& presa)
{
    if (!ACK_InSospeso()) return false;
    auto& t = Trama();
    if (t.booACKRipresa && !(t.booTramaPrimaACK && presa == t.strRipresaInSospeso)) {
        t.booACKRipresa = false;
        return false;
    }
    t.booTramaPrimaACK = false;
    t.booUltimoBlocco = t.booAltriBlocchi = false;
    return true;
}

void Interrogazione_Blocchi(int fine)
{
    auto& t = Trama();
    if (t.strTramaRx.at(2) != '1' || !t.booUltimoBlocco) {
        t.strTramaRx.clear();
        Programma_NAK();
        return;
    }
    const QByteArray dati = t.strTramaRx.mid(3, fine - 4);
    Verifica_Controllo(dati);
    if (!t.booTramaValida) return;
    Scarta_TestaRifiutata("the panel polled in place of sending the refused frame again");
    Dimentica_Prese();
    if (dati.isEmpty())
        Rispondi_Interrogazione(Inizia_Blocchi);
    else
        Programma_NAK();
}

// A frame begins: whether it began before the panel could have the last ACK (still to be written, or within
// the line's own delay of its writing, or its bytes waiting when it was written).
void Segna_InizioTrama()
{
    auto& t = Trama();
    const bool attesa = std::exchange(t.booAttesaAllACK, false);
    const bool rifiutata = std::exchange(t.booRifiutataPrimaACK, false);
    const qint64 dopoACK = t.msACKScritto < 0 ? -1 : platform::clock::nowMs() - t.msACKScritto;
    t.booTramaPrimaACK = (ACK_InSospeso() && !t.booACKRipresa) || attesa || rifiutata ||
                         (dopoACK >= 0 && dopoACK < Ritardo_Linea());
}

// The frame (its data and end byte) is the panel's resend of what it sent last: begun before the ACK of it
// could reach the panel, the middle frame just taken, or the last message taken, its last frame alone or from
// its first; or the next frame of such a resend. It gets its ACK and is not taken again.
bool Presa_Ripetuta(const QByteArray& presa)
{
    auto& t = Trama();
    const bool prima = std::exchange(t.booTramaPrimaACK, false);
    if (t.intRipresa > 0) {
        // The resend's frame just answered, again, or the resend's next frame.
        if ((prima && presa == t.lstUltimoPreso.at(t.intRipresa - 1)) || presa == t.lstUltimoPreso.value(t.intRipresa)) {
            if (presa == t.lstUltimoPreso.value(t.intRipresa)) ++t.intRipresa;
            if (t.intRipresa >= t.lstUltimoPreso.size()) t.intRipresa = 0;
            return true;
        }
        t.intRipresa = 0;  // the panel took a late ACK for its resend: this frame is not of it
    }
    if (!prima) return false;
    if (!t.strMessaggioRx.isEmpty()) return !t.lstTrameMessaggio.isEmpty() && presa == t.lstTrameMessaggio.last();
    if (t.lstUltimoPreso.isEmpty()) return false;
    if (presa == t.lstUltimoPreso.last()) return true;
    if (presa != t.lstUltimoPreso.first()) return false;
    t.intRipresa = 1;
    return true;
}

void Dati_Blocco(int fine, int ritardoACK)
{
    auto& t = Trama();
    const QByteArray dati = t.strTramaRx.mid(3, fine - 4);
    Verifica_Controllo(dati);
    const QByteArray presa = dati + (t.booUltimoBlocco ? ctl::ETX : ctl::ETB);
    if (!t.booTramaValida || Trama_Ripetuta(presa)) return;
    if (Presa_Ripetuta(presa)) {
        t.booUltimoBlocco = t.booAltriBlocchi = false;
        Programma_ACK(ritardoACK);
        t.booACKRipresa = true;
        t.strRipresaInSospeso = presa;
        return;
    }
    Programma_ACK(ritardoACK);
    // Kept before the message is handled: its handling waits, and the panel's resend may come meanwhile. A
    // refusal (a NAK) forgets it.
    if (t.strMessaggioRx.isEmpty()) t.lstTrameMessaggio.clear();
    t.lstTrameMessaggio.append(presa);
    if (t.booUltimoBlocco) t.lstUltimoPreso = std::exchange(t.lstTrameMessaggio, QList<QByteArray>());
    Accoda_Blocco(dati);
}

void Esamina_Blocco(int ritardoACK = kRitardoACKMs)
{
    // The buffer is emptied before anything is dispatched, so the handlers (which may wait and take further
    // bytes) find the receiver ready for the next frame.
    auto& t = Trama();
    const int fine = t.intFineBlocco;
    t.intFineBlocco = 0;
    t.booTramaValida = false;
    if (fine < 4) {  // no room for the header: not a frame
        t.strTramaRx.clear();
        t.booUltimoBlocco = t.booAltriBlocchi = false;
        return;
    }
    if (t.strTramaRx.at(1) == ctl::BEL)
        Interrogazione_Blocchi(fine);
    else
        Dati_Blocco(fine, ritardoACK);
}

// The frame gathered ends with an ETB and the byte behind it, and no ETX came: it ends there unless more follows.
bool Blocco_InSospeso()
{
    const auto& t = Trama();
    const qsizetype n = t.strTramaRx.size();
    return t.intFineBlocco == 0 && n >= 3 && t.strTramaRx.at(n - 2) == ctl::ETB;
}

// The frame gathered ends at its ETB and the check character behind it: a middle frame, acknowledged at once.
void Chiudi_BloccoInSospeso()
{
    auto& t = Trama();
    if (Linea_Pronta()) Linea().ferma(TimerLinea::Quiete);
    t.intFineBlocco = int(t.strTramaRx.size()) - 1;
    t.booAltriBlocchi = true;
    t.booUltimoBlocco = false;
    Esamina_Blocco(0);
}

// One byte of a block frame that has begun (the buffer holds its SOH). What has arrived is searched for ETX
// first: an ETB ends the frame only when the line stays quiet behind the byte after it (Quiete_Blocco), so a
// data byte 23 does not cut its frame.
void Assembla_Blocco(char b)
{
    auto& t = Trama();
    if (b == ctl::SOH) {  // a new frame begins: what was gathered can no longer be a frame
        // Unless it ended with its ETB and check character: a middle frame whose ACK went late, and the panel,
        // which took that ACK for its resend of the frame, sends the next one without the quiet behind it.
        if (Blocco_InSospeso()) Chiudi_BloccoInSospeso();
        t.strTramaRx = QByteArray(1, ctl::SOH);
        t.intFineBlocco = 0;
        Segna_InizioTrama();
        t.booUltimoBlocco = t.booAltriBlocchi = false;
        return;
    }
    t.strTramaRx += b;
    const int lunghezza = int(t.strTramaRx.size());
    if (lunghezza > kMaxTramaBlocco) {
        t.strTramaRx.clear();
        t.intFineBlocco = 0;
        t.booUltimoBlocco = t.booAltriBlocchi = false;
        return;
    }
    if (t.intFineBlocco == 0) {
        if (b == ctl::ETX) {
            t.intFineBlocco = lunghezza;
            t.booUltimoBlocco = true;
            t.booAltriBlocchi = false;
        } else if (Blocco_InSospeso() && Porta_Aperta()) {
            Linea().avvia(TimerLinea::Quiete, kQuieteBloccoMs);  // restarted by every such byte
        }
        return;
    }
    if (lunghezza == t.intFineBlocco + 1) Esamina_Blocco();  // the check character has arrived
}

}  // namespace

void Quiete_Linea()
{
    if (Linea_Pronta()) Linea().ferma(TimerLinea::Quiete);
    auto& t = Trama();
    // Bytes not taken yet: the line was not quiet.
    if (!t.strIngresso.isEmpty()) return;
    if (Sessione().intTipoTrama == tramaLunghezza) {
        Completa_InSospeso();
        return;
    }
    if (Blocco_InSospeso()) Chiudi_BloccoInSospeso();
}

namespace {

void Interrogazione_Lunghezza(int n)
{
    auto& t = Trama();
    if (t.strTramaRx.at(2) != '1' && !t.booUltimoBlocco) {
        t.strTramaRx.clear();
        Programma_NAK();
        return;
    }
    const QByteArray dati = t.strTramaRx.mid(4, n);
    Verifica_Controllo(dati);
    if (!t.booTramaValida) return;
    t.booRipetizione = false;  // the panel polls: no message is being sent again
    t.strUltimaPresa.clear();
    if (n == 0)
        Rispondi_Interrogazione(Inizia_TramaLunghezza);
    else
        Programma_NAK();
}

void Accoda_TramaLunghezza(const QByteArray& dati)
{
    auto& t = Trama();
    Accoda_Messaggio(dati);
    if (t.booUltimoBlocco)
        Smista_MessaggioLunghezza();
    else
        t.booAltriBlocchi = false;
}

// A data frame that begins an alarm message while one is gathered: its counter goes back, or its data begin
// with the message's code byte. The panel sends its message again whole when a frame of it was lost (an ETB
// frame gets no ACK, so the panel cannot know which arrived).
bool Inizia_Messaggio(char contatore, const QByteArray& dati)
{
    const auto& t = Trama();
    if (t.strMessaggioRx.isEmpty() || Classifica_MessaggioLunghezza(t.strMessaggioRx) != AzioneMessaggio::ChiamataAllarme)
        return false;
    return contatore < t.chrContatoreRx || (!dati.isEmpty() && dati.at(0) == t.strMessaggioRx.at(0));
}

void Dati_TramaLunghezza(int n)
{
    auto& t = Trama();
    const bool ultima = t.booUltimoBlocco;
    const char contatore = t.strTramaRx.at(2);
    const QByteArray dati = t.strTramaRx.mid(4, n);
    const bool prima = t.booTramaPrimaACK;
    Verifica_Controllo(dati);
    if (!t.booTramaValida) {
        // The panel answers the NAK with the whole message again: its frames taken so far go, and those still
        // to come of this copy are dropped up to its last.
        t.strMessaggioRx.clear();
        t.strTestaLasciata.clear();
        t.booRipetizione = !ultima;
        return;
    }
    t.booTramaPrimaACK = false;
    // A message sent again comes whole, in all its frames: they are dropped up to its last. Unless the ACK to
    // be written answers a resend of the last message, whose first ACK went late (Trama_Ripetuta): what comes
    // is compared with the message taken as it ends.
    if (t.booRipetizione || (ACK_InSospeso() && !t.booACKRipresa)) {
        t.booRipetizione = !t.booUltimoBlocco;
        t.booUltimoBlocco = t.booAltriBlocchi = false;
        return;
    }
    if (Inizia_Messaggio(contatore, dati)) t.strTestaLasciata = std::exchange(t.strMessaggioRx, QByteArray());
    if (t.strMessaggioRx.isEmpty()) t.booMessaggioPrimaACK = prima;
    t.chrContatoreRx = contatore;
    // The last message again, begun before its ACK could reach the panel: the panel did not have it.
    if (t.booUltimoBlocco && !t.strUltimaPresa.isEmpty()) {
        if (t.booMessaggioPrimaACK && t.strMessaggioRx + dati == t.strUltimaPresa) {
            t.strMessaggioRx.clear();
            t.strTestaLasciata.clear();
            t.booUltimoBlocco = t.booAltriBlocchi = false;
            Programma_ACK();
            t.booACKRipresa = true;
            return;
        }
        t.strUltimaPresa.clear();
    }
    if (t.booUltimoBlocco) t.booACKRipresa = false;
    Accoda_TramaLunghezza(dati);
}

void Esamina_TramaLunghezza()
{
    auto& t = Trama();
    const int n = t.intLunghezzaTrama;
    t.booTramaValida = false;
    // A poll, or the last frame of a message: what followed the ACK has come whole. A reply message then sets
    // the status over the completion, as it would in the ACK's own chunk.
    if (t.booUltimoBlocco || t.strTramaRx.at(1) == ctl::BEL) Completa_InSospeso();
    if (t.strTramaRx.at(1) == ctl::BEL)
        Interrogazione_Lunghezza(n);
    else
        Dati_TramaLunghezza(n);
}

// One byte of a length frame that has begun.
void Assembla_TramaLunghezza(char b)
{
    auto& t = Trama();
    if (t.strTramaRx.isEmpty() && b != ctl::SOH) return;  // the next frame of a message begins with its SOH
    t.strTramaRx += b;
    const int lunghezza = int(t.strTramaRx.size());
    if (lunghezza < 4) return;
    t.intLunghezzaTrama = static_cast<unsigned char>(t.strTramaRx.at(3));
    if (lunghezza < t.intLunghezzaTrama + 6) return;
    const char fine = t.strTramaRx.at(t.intLunghezzaTrama + 4);
    if (fine == ctl::ETX) {
        t.booUltimoBlocco = true;
        t.booAltriBlocchi = false;
        t.booTramaIniziata = false;
    } else if (fine == ctl::ETB) {
        t.booAltriBlocchi = true;
        t.booUltimoBlocco = false;
    } else {
        t.booUltimoBlocco = t.booAltriBlocchi = false;
        t.booTramaIniziata = false;
        t.strTramaRx.clear();
        return;
    }
    Esamina_TramaLunghezza();
}

// Drops the frame being assembled.
void Scarta_Parziale()
{
    auto& t = Trama();
    if (!t.strTramaRx.isEmpty() || t.booTramaIniziata) ++t.intTrameScartate;
    t.strTramaRx.clear();
    t.intFineBlocco = 0;
    t.booTramaIniziata = false;
    t.booUltimoBlocco = t.booAltriBlocchi = false;
}

// Drops a partial frame that silence has left behind.
void Controlla_Silenzio()
{
    auto& t = Trama();
    const qint64 adesso = platform::clock::nowMs();
    ++t.intRicezioni;
    const bool parziale = !t.strTramaRx.isEmpty() || t.booTramaIniziata;
    // Also a quarter of a second of real time: under a small time scale a busy machine must not cut frames.
    const qint64 silenzio = adesso - t.msUltimaRicezione;
    if (parziale && silenzio > kSilenzioTramaMs && double(silenzio) * platform::clock::timeScale() > 250.0)
        Scarta_Parziale();
    t.msUltimaRicezione = adesso;
}

void Byte_Blocchi(char b)
{
    auto& t = Trama();
    if (!t.strTramaRx.isEmpty()) {
        Assembla_Blocco(b);
        return;
    }
    // The panel sent something else than its last frame again (line noise is nothing the panel sent).
    if (b == ctl::ENQ || b == ctl::NAK || b == ctl::ACK || b == ctl::STX) {
        Dimentica_Prese();
        t.booAttesaAllACK = false;
    }
    switch (b) {
    case ctl::ENQ: ENQ_Blocchi(); break;
    case ctl::NAK: NAK_Blocchi(); break;
    case ctl::ACK: ACK_Blocchi(); break;
    case ctl::STX: STX_Blocchi(); break;
    case ctl::SOH:
        t.strTramaRx = QByteArray(1, ctl::SOH);
        t.intFineBlocco = 0;
        Segna_InizioTrama();
        break;
    default: break;  // line noise between frames
    }
}

void Byte_Lunghezza(char b)
{
    auto& t = Trama();
    if (t.booCompletamentoInSospeso) {
        // A control byte is no answer to the command; any other byte keeps the line from being quiet.
        if (!t.booTramaIniziata && (b == ctl::NAK || b == ctl::ACK))
            Completa_InSospeso();
        else if (Linea_Pronta())
            Linea().avvia(TimerLinea::Quiete, Quiete_ACKMs());
    }
    if (t.booTramaIniziata) {
        Assembla_TramaLunghezza(b);
        return;
    }
    if (b == ctl::NAK || b == ctl::ACK) {
        t.strUltimaPresa.clear();
        t.booAttesaAllACK = false;
    }
    switch (b) {
    case ctl::NAK: NAK_Lunghezza(); break;
    case ctl::ACK: ACK_Lunghezza(); break;
    case ctl::SOH:
        t.strTramaRx.clear();
        t.booTramaIniziata = true;
        Segna_InizioTrama();
        Assembla_TramaLunghezza(b);
        break;
    default: break;
    }
}

void Svuota_Ingresso()
{
    // A handler may wait (and so take further chunks) in the middle of a chunk: the bytes stay in one queue,
    // so whoever runs takes them in the order they came.
    auto& t = Trama();
    while (!t.strIngresso.isEmpty()) {
        const char b = t.strIngresso.front();
        t.strIngresso.remove(0, 1);
        if (Sessione().intTipoTrama == tramaLunghezza)
            Byte_Lunghezza(b);
        else
            Byte_Blocchi(b);
    }
}

}  // namespace

void Ricevi_RisultatiModem(const QByteArray& chunk)
{
    // Each result ends with its CR; results that arrive in one chunk are handed one by one. The bytes
    // before the chunk hold no CR, so only the new ones are searched. A line leaves the buffer before it is
    // handled: the handler may wait, and chunks that come meanwhile are added behind it.
    QByteArray& riga = Trama().strRigaModem;
    qsizetype da = riga.size();
    riga += chunk;
    qsizetype cr;
    while ((cr = riga.indexOf('\r', da)) >= 0) {
        const QByteArray linea = riga.left(cr + 1);
        riga.remove(0, cr + 1);
        da = 0;
        if (linea.size() >= 2) FrmPass::Istanza().ProcessaConnessione(linea);
        if (Sessione().booInLinea) break;  // after a connection the rest is the panel's
    }
    if (Sessione().booInLinea && !riga.isEmpty()) {
        const QByteArray resto = riga;
        riga.clear();
        Ricevi_Dati(resto);
        return;
    }
    // A line longer than any result is no result whatever follows: its start alone is kept, so that
    // it stays one (ignored) line, and bytes that never see a CR do not pile up.
    if (riga.size() > kMaxRigaModem) riga.truncate(kMaxRigaModem);
}

void Ricevi_Dati(const QByteArray& chunk)
{
    Controlla_Silenzio();
    Trama().strIngresso += chunk;
    Svuota_Ingresso();
}

namespace {
const RegistraStato registraTrama([] { Trama().reset(); });
}  // namespace
