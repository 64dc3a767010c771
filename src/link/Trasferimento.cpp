#include "link/Trasferimento.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/Comandi.h"
#include "link/PannelloStato.h"
#include "link/Protocollo.h"
#include "link/Puntatore.h"
#include "link/RegoleLinea.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/PlatformError.h"
#include "platform/clock/Clock.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

bool gInCorso = false;
bool gStatoAtteso = false;
bool gRispostaVuota = false;  // the awaited reply came with no data
QEventLoop* gAttesa = nullptr;
CausaTrasferimento gCausa = CausaTrasferimento::Nessuna;
MotivoPasso gMotivo = MotivoPasso::Nessuno;  // why a step failed after its transfer went through
QString gDettaglio;  // and the codec's words for it
QString gPerOperatore;  // what the operator can do about it, when the codec said
QByteArray gRisposta;  // the reply message the panel answered the transfer with (Risposta_Pannello)
bool gSentito = false;
bool gAnnullabile = false;
AvanzamentoAttesa gAvanzamento;
// What the transfers run for, and whether it went (TrasferimentoPer).
QString gPerNome;
std::function<bool()> gPerAndato;
bool gPerDetto = false;

// Texts of the causes that have none of their own in the dictionary's transfer texts.
constexpr int kTestoLineaMuta = 526;
constexpr int kTestoRifiutato = 528;
constexpr int kTestoIlleggibile = 533;
constexpr int kTestoCaduta = 534;
constexpr int kTestoRisposta = 1075;  // "The panel answered: %1"
// Bytes of the panel's answer shown to the operator; the error log has them all.
constexpr int kByteRispostaMostrati = 8;
// Texts of a step's reason: the reply could not be taken, the payload not built.
constexpr int kTestoRispostaNonPresa = 419;
constexpr int kTestoDatiNonPronti = 797;

// What the line and the panel did from the start of a transfer: the cause of an end without the result.
struct Osservazione {
    int ricezioni = Trama().intRicezioni;
    int rifiuti = Trama().intRifiuti;
    int scartate = Trama().intTrameScartate;
    int errate = Trama().intRisposteErrate;
    int rinunce = Trama().intRinunce;
    bool annullato = false;
    bool interrotto = false;  // the session dropped or the wait was ended

    CausaTrasferimento causa() const
    {
        const auto& t = Trama();
        gSentito = t.intRicezioni != ricezioni;
        if (annullato) return CausaTrasferimento::Annullato;
        if (!Sessione().booInLinea) return CausaTrasferimento::Caduta;
        if (t.intRisposteErrate != errate) return CausaTrasferimento::Illeggibile;
        if (t.intRinunce != rinunce || t.intRifiuti != rifiuti) return CausaTrasferimento::Rifiutato;
        if (t.intTrameScartate != scartate) return CausaTrasferimento::Illeggibile;
        if (t.intRicezioni == ricezioni) return CausaTrasferimento::LineaMuta;
        return CausaTrasferimento::SenzaRisposta;
    }
};

void Azzera_Motivo()
{
    gMotivo = MotivoPasso::Nessuno;
    gDettaglio.clear();
    gPerOperatore.clear();
}

// What the transfers run for went.
bool Andato() { return gPerAndato && gPerAndato(); }

// The transfer of `comando` ends because what it ran for went: said once in the error log.
void Di_Andato(const QString& comando)
{
    if (!gPerDetto)
        Scrivi_LogErrore(QStringLiteral("Trasferimento.%1").arg(comando), 0,
                         QStringLiteral("%1 closed while its transfer waited: the transfer stopped").arg(gPerNome));
    gPerDetto = true;
}

bool Annullato()
{
    return (gAnnullabile && Sessione().booAnnullaChiamata) || Andato();
}

// Marks the one transfer that runs, on every path out.
struct InCorso {
    InCorso() { gInCorso = true; }
    ~InCorso() { gInCorso = false; }
};

// Marks the wait for the command status, on every path out of it.
struct StatoAtteso {
    StatoAtteso() { gStatoAtteso = true; }
    ~StatoAtteso() { gStatoAtteso = false; }
};

bool Momento_DiPostare(int resto, int limite) { return resto == limite || resto == 15 || resto == 10 || resto == 5; }

// Posts a download or command for `impianto`; throws when it cannot be posted as a frame of the session's
// framing.
void Posta_Scarico(const ImpiantoScelto& impianto, const VoceComando& voce, QByteArray& dati, const QByteArray& p1,
                   const QByteArray& p2)
{
    if (!Prepara_Comando(impianto, voce, dati, p1, p2))
        throw platform::PlatformError(5, QStringLiteral("%1 could not be composed").arg(QLatin1String(voce.nome)));
    auto& t = Trama();
    if (Sessione().intTipoTrama == tramaLunghezza && t.strComandoTx.size() > kMaxDatiLunghezza) {
        const auto lunghezza = t.strComandoTx.size();
        t.strComandoTx.clear();
        t.strCodiceInCorso.clear();
        throw platform::PlatformError(
            6, QStringLiteral("%1: %2 bytes do not fit a frame").arg(QLatin1String(voce.nome)).arg(lunghezza));
    }
}

// Seconds of the family's pause still to wait after a download: counted from the panel's ACK that completed it
// when the completion waited for the line to stay quiet behind that ACK, so that the quiet costs nothing where
// the family pauses anyway.
double Pausa_DopoScarico(int pausa, const QByteArray& esito)
{
    const qint64 ack = Trama().msACKTrattenuto;
    if (esito != kOK_MATE || ack < 0) return pausa;
    const qint64 trascorsi = std::clamp<qint64>(platform::clock::nowMs() - ack, 0, qint64(pausa) * 1000);
    return pausa - double(trascorsi) / 1000.0;
}

bool Fine_Scarico()
{
    const auto& s = Sessione_Scrittura();
    return s.strStatoComando == kOK_MATE || s.strStatoComando == kKO_MATES || !s.booInLinea || Annullato();
}

bool Fine_Carico()
{
    const auto& s = Sessione_Scrittura();
    return !s.strStatoComando.isEmpty() || gRispostaVuota || !s.booInLinea || Annullato();
}

}  // namespace

bool Trasferimento_InCorso() { return gInCorso; }

CausaTrasferimento Causa_Trasferimento() { return gCausa; }

bool Trasferimento_Sentito() { return gSentito; }

void Azzera_CausaTrasferimento()
{
    gCausa = CausaTrasferimento::Nessuna;
    Azzera_Motivo();
    gSentito = false;
    gRisposta.clear();
}

QByteArray Risposta_Pannello() { return gRisposta; }

namespace {
// A message as its bytes in hex ("22 00"), at most `massimo` of them (then "...").
QString Esadecimale(const QByteArray& messaggio, qsizetype massimo)
{
    QString testo = QString::fromLatin1(messaggio.left(massimo).toHex(' ').toUpper());
    if (messaggio.size() > massimo) testo += QStringLiteral(" ...");
    return testo;
}
}  // namespace

void Imposta_MotivoPasso(MotivoPasso motivo, const QString& dettaglio, const QString& perOperatore)
{
    gMotivo = motivo;
    gDettaglio = dettaglio.trimmed();
    gPerOperatore = perOperatore.trimmed();
}

QString Motivo_Passo() { return gDettaglio; }

QString Testo_Causa(CausaTrasferimento causa)
{
    switch (causa) {
    case CausaTrasferimento::Nessuna: return QString();
    case CausaTrasferimento::FuoriSessione: return Leggi_Dizionario(237).trimmed();
    case CausaTrasferimento::LineaMuta: return Leggi_Dizionario(kTestoLineaMuta).trimmed();
    case CausaTrasferimento::SenzaRisposta: return Leggi_Dizionario(162).trimmed();
    case CausaTrasferimento::Rifiutato: return Leggi_Dizionario(kTestoRifiutato).trimmed();
    case CausaTrasferimento::Illeggibile: return Leggi_Dizionario(kTestoIlleggibile).trimmed();
    case CausaTrasferimento::Risposta:
        return Leggi_Dizionario(kTestoRisposta).trimmed().arg(Esadecimale(gRisposta, kByteRispostaMostrati));
    case CausaTrasferimento::Caduta: return Leggi_Dizionario(kTestoCaduta).trimmed();
    case CausaTrasferimento::Annullato: return Leggi_Dizionario(238).trimmed();
    case CausaTrasferimento::Errore: return Leggi_Dizionario(90).trimmed();
    }
    return QString();
}

namespace {
// Why the step failed, in the operator's words.
QString causa_Passo()
{
    if (!gPerOperatore.isEmpty()) return gPerOperatore;
    switch (gMotivo) {
    case MotivoPasso::Nessuno: return Testo_Causa(gCausa);
    case MotivoPasso::RispostaNonPresa: return Leggi_Dizionario(kTestoRispostaNonPresa).trimmed();
    case MotivoPasso::DatiNonPronti: return Leggi_Dizionario(kTestoDatiNonPronti).trimmed();
    }
    return {};
}
}  // namespace

void Aggiungi_MotivoPasso(const QString& seguito)
{
    const QString causa = causa_Passo();
    gPerOperatore = causa.isEmpty() ? seguito : causa + QStringLiteral(". ") + seguito;
}

QString Con_Causa(const QString& esito)
{
    const QString causa = causa_Passo();
    if (causa.isEmpty() || esito.contains(causa)) return esito;
    return esito.trimmed() + QStringLiteral(" - ") + causa;
}

AttesaAnnullabile::AttesaAnnullabile() : precedente_(gAnnullabile) { gAnnullabile = true; }
AttesaAnnullabile::~AttesaAnnullabile() { gAnnullabile = precedente_; }

TrasferimentoPer::TrasferimentoPer(QString nome, std::function<bool()> andato)
    : nomePrecedente_(std::exchange(gPerNome, std::move(nome))), precedente_(std::exchange(gPerAndato, std::move(andato)))
{
    gPerDetto = false;
}
TrasferimentoPer::~TrasferimentoPer()
{
    gPerNome = std::move(nomePrecedente_);
    gPerAndato = std::move(precedente_);
}

OsservaAttesa::OsservaAttesa(AvanzamentoAttesa f) : precedente_(std::move(gAvanzamento)) { gAvanzamento = std::move(f); }
OsservaAttesa::~OsservaAttesa() { gAvanzamento = std::move(precedente_); }

void Segnala_Attesa(int resto, int limite)
{
    if (gAvanzamento) gAvanzamento(resto, limite);
}

bool Stato_Atteso() { return gStatoAtteso; }

void Segna_RispostaVuota()
{
    if (!gStatoAtteso) return;
    gRispostaVuota = true;
    Sveglia_Trasferimento();
}

void Annota_Risposta(const QByteArray& messaggio)
{
    if (gStatoAtteso) gRisposta = messaggio;
}

void Sveglia_Trasferimento()
{
    if (gAttesa) gAttesa->quit();
}

void Attendi_Secondo(const std::function<bool()>& fatto)
{
    const AttesaAnnidata annidata;
    const qint64 fine = platform::clock::nowMs() + 1000;
    while (!fatto()) {
        const qint64 resto = fine - platform::clock::nowMs();
        if (resto <= 0) break;
        QEventLoop attesa;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &attesa, &QEventLoop::quit);
        platform::clock::start(timer, resto);
        QEventLoop* precedente = gAttesa;
        gAttesa = &attesa;
        attesa.exec();
        gAttesa = precedente;
    }
}

QByteArray Testo_TempoScaduto() { return Leggi_Dizionario(162).toLatin1(); }

QString Testo_RispostaVuota(const QString& didascalia)
{
    return (Leggi_Dizionario(203).trimmed() + QLatin1Char(' ') + didascalia.trimmed()).trimmed();
}

namespace {

// A transfer starts with its cause, reason and heard flag afresh; one asked for while another runs is refused
// and logged under `dove`.
bool Rifiutato_InCorso(const char* dove, const QString& comando)
{
    gCausa = CausaTrasferimento::FuoriSessione;
    Azzera_Motivo();
    gSentito = false;
    gRisposta.clear();
    if (!gInCorso) return false;
    Scrivi_LogErrore(QLatin1String(dove), 0, QStringLiteral("%1 refused: another transfer runs").arg(comando));
    return true;
}

// Whether the transfer may go on to its wait: not when the operator left the link while it was asked for, nor
// without a connection to the installation.
bool Avviabile(const QString& codiceImp, const QString& comando)
{
    Sessione_Scrittura().strStatoComando.clear();
    Trama().booCompletamentoInSospeso = false;  // an earlier command's, come after its wait ended
    Trama().msACKTrattenuto = -1;
    if (Andato()) {
        Di_Andato(comando);
        gCausa = CausaTrasferimento::Annullato;
        return false;
    }
    return Verifica_Connessione(codiceImp);
}

// A wait ends early when the line drops or the operator cancels: the command stands failed.
bool Interrotto(const QString& comando, Osservazione& osservata)
{
    auto& s = Sessione_Scrittura();
    if (s.booInLinea && !Annullato()) return false;
    if (Andato()) Di_Andato(comando);
    osservata.annullato = s.booInLinea;
    osservata.interrotto = true;
    s.strStatoComando = kKO_MATES;
    return true;
}

using Tipo = EsitoTrasferimento::Tipo;

EsitoTrasferimento Non_Inviato() { return {Tipo::NonInviato, kKO_MATES}; }

// What a download came to, from the command status its wait ended with (before it is cleared).
// A name that selects no command posts nothing and runs into its time limit as one the panel did not answer.
Tipo Tipo_Scarico(const QByteArray& stato, const Osservazione& osservata)
{
    if (stato == kOK_MATE) return Tipo::Fatto;
    if (osservata.interrotto) return Tipo::Interrotto;
    return stato.isEmpty() ? Tipo::SenzaRisposta : Tipo::Rifiutato;
}

// What an upload came to, from the command status its wait ended with (before it is cleared).
Tipo Tipo_Carico(const QByteArray& stato, const Osservazione& osservata)
{
    if (stato == kKO_MATES) return osservata.interrotto ? Tipo::Interrotto : Tipo::Rifiutato;
    return !stato.isEmpty() || gRispostaVuota ? Tipo::Fatto : Tipo::SenzaRisposta;
}

// What a transfer that threw leaves behind: the error logged, the wait shown over, no command for the panel to
// fetch at a later poll.
void Chiudi_ConErrore(const char* dove, const std::exception& e, int secondi)
{
    Scrivi_LogErrore(QLatin1String(dove), e);
    gCausa = CausaTrasferimento::Errore;
    Segnala_Attesa(0, secondi);
    Sessione_Scrittura().strStatoComando.clear();
    Trama().strComandoTx.clear();
}

}  // namespace

EsitoTrasferimento Scarica_Comando(const QString& codiceImp, const QString& comando, const QByteArray& dati,
                                   int secondi, const QString& descrizione, const QByteArray& p1,
                                   const QByteArray& p2)
{
    QByteArray copia = dati;
    return Scarica_Comando(codiceImp, comando, copia, secondi, descrizione, p1, p2);
}

EsitoTrasferimento Scarica_Comando(const QString& codiceImp, const QString& comando, QByteArray& dati, int secondi,
                                   const QString& descrizione, const QByteArray& p1, const QByteArray& p2)
{
    auto& s = Sessione_Scrittura();
    if (Rifiutato_InCorso("Kest.Scarica_Comando", comando)) return Non_Inviato();
    InCorso inCorso;
    if (!Avviabile(codiceImp, comando)) return Non_Inviato();
    // The session is this installation's: its every posting and its pause are built for it, whatever the
    // session holds by the time they come.
    const ImpiantoScelto impianto = Impianto_Sessione();
    const VoceComando* voce = Cerca_ComandoScarico(comando);
    Osservazione osservata;
    try {
        Imposta_Clessidra(true);
        Pannello_Colore(kTestoRosso);
        const QString caption = comando == QLatin1String("DN_CALLBACK")
                                    ? descrizione.trimmed()
                                    : Leggi_Dizionario(241) + descrizione.trimmed();
        int i = secondi;
        {
            const StatoAtteso atteso;
            // A command the frame layer gave up after its resends is posted again at the next moment: the
            // panel may take it then.
            while (s.strStatoComando != kOK_MATE && s.strStatoComando != kKO_MATES && i > 0) {
                if (Momento_DiPostare(i, secondi) && voce) Posta_Scarico(impianto, *voce, dati, p1, p2);
                if (Interrotto(comando, osservata)) {
                    i = 0;
                    continue;
                }
                Pannello_Testo(caption);
                Segnala_Attesa(i, secondi);
                --i;
                Attendi_Secondo(Fine_Scarico);
            }
            Segnala_Attesa(0, secondi);
        }
        const QByteArray esito = s.strStatoComando.isEmpty() ? kKO_MATES : s.strStatoComando;
        const Tipo tipo = Tipo_Scarico(s.strStatoComando, osservata);
        gCausa = esito == kOK_MATE ? CausaTrasferimento::Nessuna
                 : voce         ? osservata.causa()
                                : CausaTrasferimento::Errore;
        // The panel answered with a message in place of the completion: that answer is the cause, told as
        // it came.
        if (voce && esito != kOK_MATE && esito != kKO_MATES && !gRisposta.isEmpty()) {
            gCausa = CausaTrasferimento::Risposta;
            Scrivi_LogErrore(QStringLiteral("Kest.Scarica_Comando"), 0,
                             QStringLiteral("%1 not completed: the panel answered with the message %2")
                                 .arg(comando, Esadecimale(gRisposta, gRisposta.size())));
        }
        s.strStatoComando.clear();
        // An empty frame on its way answers a poll that came with the acknowledgement: the panel waits for it,
        // however early the acknowledgement woke the engine.
        if (!Trama_InUscita() || Trama().intLunghezzaInviata > 0) Trama().strTramaTx.clear();
        if (esito != kOK_MATE) {
            // Not done: the panel must not still fetch and run it at a later poll.
            Trama().strComandoTx.clear();
            Trama().strCodiceInCorso.clear();
        }
        if (const int pausa = Regole_Linea(impianto.intFamiglia).pausaDopoScarico; pausa > 0)
            Attendi_Secondi(Pausa_DopoScarico(pausa, esito));
        Pannello_Colore(kTestoBlu);
        Imposta_Clessidra(false);
        return {tipo, esito, tipo == Tipo::Rifiutato && esito != kKO_MATES ? esito : QByteArray()};
    } catch (const std::exception& e) {
        Chiudi_ConErrore("Kest.Scarica_Comando", e, secondi);
        Trama().strCodiceInCorso.clear();
        Pannello_Testo(Leggi_Dizionario(90));
        Attendi_Secondi(1);
        Pannello_Colore(kTestoBlu);
        Imposta_Clessidra(false);
        return Non_Inviato();
    }
}

EsitoTrasferimento Carica_Comando(const QString& codiceImp, const QString& comando, int secondi,
                                  const QString& descrizione, const QByteArray& p1, const QByteArray& p2)
{
    auto& s = Sessione_Scrittura();
    if (Rifiutato_InCorso("Kest.Carica_Comando", comando)) return Non_Inviato();
    InCorso inCorso;
    if (!Avviabile(codiceImp, comando)) return Non_Inviato();
    const ImpiantoScelto impianto = Impianto_Sessione();
    const VoceComando* voce = Cerca_ComandoCarico(comando);
    Osservazione osservata;
    try {
        Imposta_Clessidra(true);
        Pannello_Colore(kTestoRosso);
        s.strStatoComando.clear();
        gRispostaVuota = false;
        const QString caption = Leggi_Dizionario(240) + descrizione;
        QByteArray nessuno;
        int b = secondi;
        {
            const StatoAtteso atteso;
            while (s.strStatoComando.isEmpty() && !gRispostaVuota && b >= 1) {
                // A request that cannot be composed fails at once, not after the wait.
                if (Momento_DiPostare(b, secondi) && voce && !Prepara_Comando(impianto, *voce, nessuno, p1, p2))
                    throw platform::PlatformError(5, QStringLiteral("%1 could not be composed").arg(comando));
                if (Interrotto(comando, osservata)) {
                    b = 0;
                    continue;
                }
                Pannello_Testo(caption);
                Segnala_Attesa(b, secondi);
                --b;
                Attendi_Secondo(Fine_Carico);
            }
            Segnala_Attesa(0, secondi);
        }
        Pannello_Colore(kTestoBlu);
        const Tipo tipo = Tipo_Carico(s.strStatoComando, osservata);
        QByteArray esito;
        if (s.strStatoComando == kKO_MATES) {
            Trama().strComandoTx.clear();
            esito = kKO_MATES;
        } else if (!s.strStatoComando.isEmpty()) {
            esito = s.strStatoComando;
        } else if (gRispostaVuota) {
            esito = QByteArray();  // the panel answered, with nothing: no time-out
        } else {
            Trama().strComandoTx.clear();
            esito = Testo_TempoScaduto();
        }
        gCausa = tipo == Tipo::Fatto ? CausaTrasferimento::Nessuna
                 : voce              ? osservata.causa()
                                     : CausaTrasferimento::Errore;
        s.strStatoComando.clear();
        Imposta_Clessidra(false);
        return {tipo, esito, tipo == Tipo::Fatto ? esito : QByteArray()};
    } catch (const std::exception& e) {
        Chiudi_ConErrore("Kest.Carica_Comando", e, secondi);
        Attendi_Secondi(1);
        Pannello_Colore(kTestoBlu);
        Imposta_Clessidra(false);
        return Non_Inviato();
    }
}

namespace {
const RegistraStato registraCausa([] { Azzera_CausaTrasferimento(); });
}  // namespace
