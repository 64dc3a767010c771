// The status poll of a Dorvo panel on the direct line and the callback that follows a failed poll.
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/Agganci.h"
#include "link/Chiamate.h"
#include "link/FrmPass.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/Puntatore.h"
#include "link/RegoleLinea.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/StatoSettori.h"
#include "link/Trasferimento.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/serial/CommPort.h"
#include "storage/Percorsi.h"

#include <QDateTime>
#include <QTimer>
#include <optional>

namespace {

constexpr int kTestoConnessionePersa = 760;  // "Connection lost: %1"
constexpr int kTestoPollIlleggibile = 533;   // the panel's reply could not be read

void Stato_Porta(const QString& testo)
{
    if (FrmPass::Caricata()) FrmPass::Istanza().strStatoPorta = testo;
}

}  // namespace

bool Carica_StatoSettori(const ImpiantoScelto& impianto)
{
    const QString& codice = impianto.strCodiceImp;
    if (const auto& carica = Regole_Linea(impianto.intFamiglia).caricaStatoSettori) return carica(codice);
    return Carica_Comando(codice, QStringLiteral("UP_STATO_SETTORI"), 15, Leggi_Dizionario(580)).fatto();
}

void Arma_StatoPoll(const QString& codice)
{
    auto& s = Sessione_Scrittura();
    s.intTickPoll = 1;
    s.strCodiceImpPoll = codice;
    Linea().avvia(TimerLinea::Poll, 60000);
}

void FrmPass::tmr232_Timer()
{
    auto& s = Sessione_Scrittura();
    // Only the family whose rules ask for it is polled, and only while its installation is in session: a
    // window's transfer arms the poll for any family, and a failed poll of another panel would end its session
    // with a callback in the polled family's framing.
    if (s.strCodiceImpConn.isEmpty() || s.strCodiceImpConn != s.strCodiceImpPoll) return;
    const ImpiantoScelto impianto = Impianto_Sessione();
    if (!Regole_Linea(impianto.intFamiglia).sorveglianzaInSessione) return;
    if (s.intTickPoll != 5) {
        ++s.intTickPoll;
        return;
    }
    // A transfer of a window holds the line: this poll waits for the next tick.
    if (Trasferimento_InCorso() || s.booOccupato) return;
    s.intTickPoll = 1;
    try {
        // The installation in session (taken before the link reset of a failed poll clears the session).
        const QString codice = impianto.strCodiceImp;
        if (Carica_StatoSettori(impianto)) {
            if (Codice_Impianto_Valido(codice)) {
                platform::db::Database db(Percorso_Dati(kDbAnagraf));
                db.execute(QStringLiteral("UPDATE Impianti SET UpStatoImp = ? WHERE CodiceImp = ?"),
                           {QDateTime::currentDateTime(), codice.toLongLong()});
            }
            emit Notizie_Linea().settoriAggiornati(codice);
        } else {
            // Why the poll failed, before the callback's transfers tell their own.
            QString perche = Testo_Causa(Causa_Trasferimento());
            if (perche.isEmpty()) perche = Leggi_Dizionario(kTestoPollIlleggibile).trimmed();
            s.booInLinea = false;
            Sveglia_Trasferimento();
            Ripristina_Linea();
            Attendi_Secondi(1);
            // Without a registry row the callback logs in with no access code (the panel then refuses it).
            strCodiceRichiamata = Codice_Impianto_Valido(codice)
                                      ? linea::Leggi_CodiceAccesso(codice).value_or(QString())
                                      : QString();
            Richiama(impianto);
            if (!s.booInLinea) {
                // The session is lost: the window on screen says so and why, the error log what the callback met.
                Scrivi_LogErrore(QStringLiteral("FrmPass.tmr232_Timer"), 0,
                                 QStringLiteral("Installation %1: the status poll failed (%2) and the call back did not "
                                                "connect again (%3): the session is ended")
                                     .arg(codice, perche, FrmPass::Istanza().strStatoPorta));
                const QString persa = Leggi_Dizionario(kTestoConnessionePersa).trimmed().arg(perche);
                Pannello_Testo(persa);
                emit Notizie_Linea().connessionePersa(codice, persa);
                return;
            }
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmPass.tmr232_Timer"), e);
    }
    Pannello_Testo(Leggi_Dizionario(144).trimmed());
}

void FrmPass::Richiama(const ImpiantoScelto& impianto)
{
    const QString& codice = impianto.strCodiceImp;
    auto& s = Sessione_Scrittura();
    s.booOccupato = true;
    s.booAllarmiRicevuti = false;
    Setup().intBaudRate = 1200;
    s.strFormatoCom = kFormatoPanel;
    try {
        Linea().imposta(QStringLiteral("1200") + s.strFormatoCom);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmPass.Richiama"), e);
    }
    s.intTipoTrama = tramaLunghezza;
    Attendi_Secondi(1);
    s.strFamigliaConn = Regole_Linea(impianto.intFamiglia).famigliaChiamata;
    const auto accesso =
        linea::Decifra_CodiceAccesso(strCodiceRichiamata, codice);
    const auto parte1 = Codifica_Cifre(accesso.value_or(QString()), 6);
    const auto parte2 = Codifica_Cifre(codice, 8);
    QString esito;
    std::optional<EsitoTrasferimento> nodo;
    s.strRispCarico.clear();
    if (accesso && parte1 && parte2) {
        esito = Connetti(impianto, QString(), *parte1 + *parte2, 99);
        if (s.booInLinea) Stato_Porta(esito);
    }
    if (!esito.isEmpty() && esito.trimmed() == Leggi_Dizionario(216).trimmed()) {
        s.strDescrTrasf = Leggi_Dizionario(35);
        nodo = Carica_Comando(codice, QStringLiteral("UP_NODO_IO"), 20, s.strDescrTrasf,
                              QByteArray(1, '\0'));  // line 0, node 0
        s.strRispCarico = nodo->testo();
        // The armed sectors are read again, so the card's armed state follows the panel after the callback.
        if (nodo->fatto() && UpSettoriAttivi(impianto)) {
            Arma_StatoPoll(codice);
            Stato_Porta(Leggi_Dizionario(437));
            s.booOccupato = false;
            Imposta_Clessidra(false);
            Aggiorna_StatoLinea();
            return;
        }
    }
    if (!s.booInLinea)
        Stato_Porta(Leggi_Dizionario(217));
    else if (nodo && nodo->scaduto())
        Stato_Porta(Leggi_Dizionario(162));
    else if (nodo && !nodo->fatto())
        Stato_Porta(Leggi_Dizionario(218).trimmed() + QLatin1Char(' ') + s.strDescrTrasf);
    else
        Stato_Porta(Leggi_Dizionario(217));
    Sconnetti();
    s.strEsitoScarico = Leggi_Dizionario(217).toLatin1();
    s.booOccupato = false;
    s.booInLinea = false;
}
