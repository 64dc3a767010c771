#include "link/FrmPass.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/Agganci.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/Puntatore.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/clock/Clock.h"
#include "platform/serial/CommPort.h"
#include "storage/Aggiorna.h"
#include "storage/Operazioni.h"

#include <QApplication>
#include <QPalette>
#include <QMetaObject>
#include <QTimer>

bool booVisore3D = false;

StatoModem& Modem()
{
    static StatoModem modem;
    return modem;
}

namespace {
FrmPass* gIstanza = nullptr;
LineaPorta* gLinea = nullptr;  // a test's own line
bool gSaltaAggiornamento = false;

bool Linea_Modem() { return Setup().intTipoLinea != 0; }
}  // namespace

FrmPass& FrmPass::Istanza()
{
    if (!gIstanza) {
        gIstanza = new FrmPass();
        gIstanza->Form_Load();
    }
    return *gIstanza;
}

bool FrmPass::Caricata() { return gIstanza != nullptr; }

LineaPorta& Linea() { return gLinea ? *gLinea : FrmPass::Istanza(); }
bool Linea_Pronta() { return gLinea || FrmPass::Caricata(); }
void Installa_Linea(LineaPorta* linea) { gLinea = linea; }

bool FrmPass::aperta() const { return MSComm1_->portOpen(); }
bool FrmPass::inArrivo() const { return MSComm1_->inBufferCount() > 0; }
void FrmPass::scrivi(const QByteArray& dati) { MSComm1_->output(dati); }
void FrmPass::imposta(const QString& impostazioni) { MSComm1_->setSettings(impostazioni); }

QTimer* FrmPass::Timer(TimerLinea t) const
{
    switch (t) {
    case TimerLinea::Dati: return TmrDati;
    case TimerLinea::ACK: return TmrACK;
    case TimerLinea::NACK: return TmrNACK;
    case TimerLinea::Sicur: return TmrSicur;
    case TimerLinea::Sgancio: return TmrSgancio;
    case TimerLinea::Ring: return TmrRing;
    case TimerLinea::SgAll: return TmrSgAll;
    case TimerLinea::Poll: return tmr232;
    case TimerLinea::Quiete: return TmrQuiete;
    }
    return TmrDati;
}

void FrmPass::avvia(TimerLinea t, qint64 nominaleMs) { platform::clock::start(*Timer(t), nominaleMs); }
void FrmPass::ferma(TimerLinea t) { Timer(t)->stop(); }
bool FrmPass::attivo(TimerLinea t) const { return Timer(t)->isActive(); }

void FrmPass::saltaAggiornamentoPerTest(bool salta) { gSaltaAggiornamento = salta; }

void FrmPass::Scarica()
{
    FrmPass* f = gIstanza;
    gIstanza = nullptr;
    delete f;
}

FrmPass::FrmPass()
{
    setObjectName(QStringLiteral("PortaLinea"));
    MSComm1_ = new platform::serial::CommPort(this);
    const auto timer = [this](const char* nome, TimerLinea quale) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->setTimerType(Qt::PreciseTimer);  // the protocol's delays are minimums the panel relies on
        connect(t, &QTimer::timeout, this, [quale] { Scadenza_Linea(quale); });
        return t;
    };
    TmrDati = timer("TmrDati", TimerLinea::Dati);
    TmrACK = timer("TmrACK", TimerLinea::ACK);
    TmrNACK = timer("TmrNACK", TimerLinea::NACK);
    TmrSicur = timer("TmrSicur", TimerLinea::Sicur);
    TmrSgancio = timer("TmrSgancio", TimerLinea::Sgancio);
    TmrRing = timer("TmrRing", TimerLinea::Ring);
    TmrSgAll = timer("TmrSgAll", TimerLinea::SgAll);
    tmr232 = timer("tmr232", TimerLinea::Poll);
    TmrQuiete = timer("TmrQuiete", TimerLinea::Quiete);
    TmrInterv = new QTimer(this);
    TmrInterv->setObjectName(QStringLiteral("TmrInterv"));
    connect(TmrInterv, &QTimer::timeout, this, [] { emit Notizie_Linea().minuto(); });
    // Queued: the handlers of what arrives may wait (serving the event loop), and the port's notice of new
    // bytes is not given again while a handler connected to it still runs.
    connect(MSComm1_, &platform::serial::CommPort::received, this, &FrmPass::MSComm1_OnComm, Qt::QueuedConnection);
    connect(MSComm1_, &platform::serial::CommPort::ctsChanged, this, &FrmPass::MSComm1_OnCTS);
}

FrmPass::~FrmPass()
{
    try {
        if (MSComm1_->portOpen()) MSComm1_->setPortOpen(false);
    } catch (...) {
    }
}

void FrmPass::Form_Load()
{
    booVisore3D = linea::Visore3D_Presente();
    platform::clock::start(*TmrInterv, 60000);
    if (gSaltaAggiornamento) return;
    try {
        Aggiorna_Database();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmPass.Form_Load"), e);
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------------------------
// Receive event

void FrmPass::Riprendi_Ricezione()
{
    if (MSComm1_->inBufferCount() > 0)
        QMetaObject::invokeMethod(this, &FrmPass::MSComm1_OnComm, Qt::QueuedConnection);
}

void FrmPass::MSComm1_OnComm()
{
    // A link reset runs: the bytes wait in the port until it has ended (Riprendi_Ricezione).
    if (Ripristino_InCorso()) return;
    QByteArray chunk;
    try {
        chunk = MSComm1_->input();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmPass.MSComm1_OnComm"), e);
        return;
    }
    Ricevi_Porta(chunk);
}

namespace {
// The modem's NO CARRIER ("3") in a session: a chunk of that result alone, between the panel's frames (inside
// a frame the same bytes are the panel's data).
bool Portante_Persa(const QByteArray& chunk)
{
    auto& t = Trama();
    if (!t.strTramaRx.isEmpty() || t.booTramaIniziata || !t.strIngresso.isEmpty()) {
        t.strRisultatoInSessione.clear();
        return false;
    }
    // A port may hand the result over a byte at a time: what came of it so far waits for the rest.
    QByteArray risultato = t.strRisultatoInSessione + chunk;
    while (!risultato.isEmpty() && (risultato.front() == '\r' || risultato.front() == '\n')) risultato.remove(0, 1);
    if (risultato.endsWith('\n')) risultato.chop(1);
    t.strRisultatoInSessione = risultato == "3" ? risultato : QByteArray();
    return risultato == "3\r";
}
}  // namespace

void Ricevi_Porta(const QByteArray& chunk)
{
    if (chunk.isEmpty()) return;
    auto& s = Sessione_Scrittura();
    LineaPorta& l = Linea();
    if (Linea_Modem() && !s.booInLinea) {
        Ricevi_RisultatiModem(chunk);
        return;
    }
    // The carrier is gone: the session ends now, whatever it waits for (an alarm call's status upload keeps
    // the hang-up timer away, and its rows are stored already), and the line is free for the next call.
    if (Linea_Modem() && Portante_Persa(chunk)) {
        FrmPass::Istanza().ProcessaConnessione("3\r");
        return;
    }
    if (Linea_Modem() && !s.booGestAllarme) l.avvia(TimerLinea::Sgancio, 12000);
    l.ferma(TimerLinea::Sicur);
    // Length framing: while a status waits for its transfer, or an alarm call is in hand, chunks are dropped.
    if (s.intTipoTrama == tramaLunghezza && (!s.strStatoComando.isEmpty() || s.booGestAllarme)) return;
    Ricevi_Dati(chunk);
}

void FrmPass::MSComm1_OnCTS(bool cts)
{
    const int porta = MSComm1_->commPort();
    if (porta != 1 && porta != 2) return;
    Imposta_Clessidra(false);
    Suona_Beep(3);
    if (cts) {
        Pannello_Sfondo(QApplication::palette().color(QPalette::Button));
        Pannello_Colore(kTestoBlu);
        Pannello_Testo(Leggi_Dizionario(755).trimmed());
    } else {
        Pannello_Sfondo(kTestoRosso);
        Pannello_Colore(QApplication::palette().color(QPalette::Base));
        Pannello_Testo(Leggi_Dizionario(527).trimmed() + QLatin1Char(' ') + Leggi_Dizionario(754).trimmed());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Output timers: each writes its bytes once, however often it was scheduled

namespace {
void Scrivi_Controllo(TimerLinea timer, const QByteArray& byte, const char* procedura)
{
    LineaPorta& l = Linea();
    l.ferma(timer);
    Scrivi_Porta(byte, procedura);
    l.ferma(TimerLinea::Sgancio);
    l.avvia(TimerLinea::Sicur, 10000);
}

void TmrDati_Timer()
{
    LineaPorta& l = Linea();
    l.ferma(TimerLinea::Dati);
    auto& t = Trama();
    if (!t.strTramaTx.isEmpty() && Scrivi_Porta(t.strTramaTx, "TmrDati_Timer")) t.booTramaScritta = true;
    l.ferma(TimerLinea::Sgancio);
    l.avvia(TimerLinea::Sicur, 10000);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Modem dialogue and the end of a session

void FrmPass::ProcessaConnessione(const QByteArray& riga)
{
    if ((riga.size() != 2 && riga.size() != 3) || !riga.endsWith('\r')) return;
    const QByteArray codice = riga.left(riga.size() - 1);
    auto& s = Sessione_Scrittura();
    auto& m = Modem();
    if (codice == "0") {
        if (s.booInitModem) {
            s.booInitModem = false;
            if (Setup().strTipoModem.toUpper() == QLatin1String("TARVIK SORVALENTE"))
                Scrivi_Porta("AT+MS=9,1,300,9600\r", "ProcessaConnessione");
        }
        if (!m.booChiamataInCorso) return;
        m.booModemOK = true;
        if (!m.booATH0Inviato) {
            Scrivi_Porta("ATH0\r", "ProcessaConnessione");
            m.booATH0Inviato = true;
            Attendi_Secondi(1);
            return;
        }
        m.booATH0Inviato = false;
        s.booInLinea = false;
        m.booChiamataInCorso = false;
        m.intNumSquilli = 1;
        Termina_Sessione();
        Attendi_Secondi(1);
    } else if (codice == "1" || codice == "5" || codice == "10" || codice == "11" || codice == "12" ||
               codice == "32" || codice == "64") {
        m.booChiamataInCorso = true;
        s.booInLinea = true;
        m.booModemOK = false;
        Imposta_Clessidra(true);
        Pannello_Testo(Leggi_Dizionario(216).trimmed());
        emit Notizie_Linea().sessioneAperta(s.strCodiceImpConn, Setup().intTipoLinea);
        Linea().avvia(TimerLinea::Sicur, 20000);
        Linea().ferma(TimerLinea::Ring);
    } else if (codice == "2") {
        m.booModemOK = false;
        m.booChiamataInCorso = true;
        Pannello_Testo(Leggi_Dizionario(777).trimmed() + QLatin1Char(' ') + QString::number(m.intNumSquilli));
        ++m.intNumSquilli;
        Linea().avvia(TimerLinea::Ring, 60000);
    } else if (codice == "3") {
        // The carrier is gone and the modem is back in command mode: the hang-up ("ATH0") and the session-end
        // entry come at once, not through the two "0" results of a hang-up, which with no initialisation
        // string in use would never come and would otherwise hang up whatever call a later "0" finds.
        m.booChiamataInCorso = false;
        m.booATH0Inviato = false;
        m.booModemOK = false;
        s.booInLinea = false;
        Sveglia_Trasferimento();
        m.intNumSquilli = 1;
        Pannello_Testo(Leggi_Dizionario(217));
        emit Notizie_Linea().sessioneChiusa(s.strCodiceImpConn, Setup().intTipoLinea);
        Scrivi_Porta("ATH0\r", "ProcessaConnessione");
        Termina_Sessione();
    } else if (codice == "7") {
        Ripristina_Linea();
        s.booAnnullaChiamata = true;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The end of a session by the clock

namespace {
void TmrSicur_Timer() { Linea().avvia(TimerLinea::Sgancio, 2000); }

void TmrSgancio_Timer()
{
    auto& s = Sessione_Scrittura();
    LineaPorta& l = Linea();
    if (!s.booInLinea) {
        l.ferma(TimerLinea::Sgancio);
        l.ferma(TimerLinea::Sicur);
        l.ferma(TimerLinea::Ring);
        return;
    }
    s.booInLinea = false;
    Sveglia_Trasferimento();
    // A session of an installation that ends here is logged and its alarms copied, as any other end.
    const auto fine = [&s] {
        if (s.strCodiceImpConn.isEmpty()) Ripristina_Linea();
        else Termina_Sessione();
    };
    if (!Linea_Modem()) {  // a direct line has no modem to hang up
        fine();
        return;
    }
    int volte = 0;
    while (!Modem().booModemOK && volte < 4) {
        try {
            Invia_Sgancio();
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmPass.TmrSgancio_Timer"), e);
        }
        Attendi_Secondi(2);
        ++volte;
    }
    if (volte == 4) {
        try {
            // Dropping DTR hangs up a modem that answers no command; a line without modem lines has none.
            if (auto* porta = l.porta()) {
                porta->setDTREnable(false);
                Attendi_Secondi(3);
                porta->setDTREnable(true);
            }
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmPass.TmrSgancio_Timer"), e);
        }
        fine();
    }
}

void TmrRing_Timer()
{
    Sessione_Scrittura().booInLinea = false;
    Sveglia_Trasferimento();
    for (int volte = 0; volte < 8 && !Modem().booModemOK; ++volte) {
        try {
            Invia_Sgancio();
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmPass.TmrRing_Timer"), e);
        }
        Attendi_Secondi(2);
    }
}

void TmrSgAll_Timer()
{
    Linea().ferma(TimerLinea::SgAll);
    Sconnetti();
}
}  // namespace

void Scadenza_Linea(TimerLinea t)
{
    switch (t) {
    case TimerLinea::Dati: TmrDati_Timer(); return;
    case TimerLinea::ACK:
        Scrivi_Controllo(TimerLinea::ACK, QByteArray(1, ctl::ACK), "TmrACK_Timer");
        ACK_Scritto();
        return;
    case TimerLinea::NACK: Scrivi_Controllo(TimerLinea::NACK, QByteArray(1, ctl::NAK), "TmrNACK_Timer"); return;
    case TimerLinea::Sicur: TmrSicur_Timer(); return;
    case TimerLinea::Sgancio: TmrSgancio_Timer(); return;
    case TimerLinea::Ring: TmrRing_Timer(); return;
    case TimerLinea::SgAll: TmrSgAll_Timer(); return;
    case TimerLinea::Poll: FrmPass::Istanza().tmr232_Timer(); return;
    case TimerLinea::Quiete: Quiete_Linea(); return;
    }
}

namespace {
const RegistraStato registraModem([] { Modem().reset(); });
}  // namespace
