#include "link/Sessione.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/StoriciAllarmi.h"
#include "link/AvvisoSistema.h"
#include "link/Chiamate.h"
#include "link/Comandi.h"
#include "link/FrmPass.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/Puntatore.h"
#include "link/RegoleLinea.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/clock/Clock.h"
#include "platform/serial/CommPort.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"

#include <QTimer>

namespace {
constexpr int kSecondiAccesso = 35;  // the log-in's time limit

// The routine as the error log names it, under the family of the call; before one is named, under the family
// whose framing the idle line speaks.
QString Procedura_Connetti()
{
    QString famiglia = Sessione().strFamigliaConn;
    for (const RegoleLinea* r : Regole_Registrate())
        if (famiglia.isEmpty() && r->tramaChiamata == tramaBlocchi) famiglia = r->famigliaChiamata;
    return famiglia + QStringLiteral(".Connetti");
}

// Why a log-in failed, as the operator reads it: the log-in's own words for a refusal and an unreadable reply.
QString Causa_Accesso(CausaTrasferimento causa)
{
    switch (causa) {
    case CausaTrasferimento::Rifiutato: return Leggi_Dizionario(testiSessione::kAccessoRifiutato).trimmed();
    case CausaTrasferimento::Illeggibile: return Leggi_Dizionario(testiSessione::kRispostaIlleggibile).trimmed();
    default: return Testo_Causa(causa);
    }
}

const char* Perche_Accesso(CausaTrasferimento causa)
{
    switch (causa) {
    case CausaTrasferimento::LineaMuta: return "nothing came from the line during the log-in";
    case CausaTrasferimento::SenzaRisposta: return "the panel did not answer the log-in";
    case CausaTrasferimento::Rifiutato: return "the panel refused the log-in password";
    case CausaTrasferimento::Illeggibile: return "the panel's reply to the log-in could not be read";
    case CausaTrasferimento::Caduta: return "the session dropped during the log-in";
    case CausaTrasferimento::Annullato: return "the operator ended the log-in";
    default: return "the log-in could not be sent";
    }
}
}  // namespace


void Connetti_Diretta(const ImpiantoScelto& impianto)
{
    Imposta_Clessidra(true);
    auto& s = Sessione_Scrittura();
    s.booInLinea = true;
    s.booAccessoNegato = false;
    emit Notizie_Linea().sessioneAperta(impianto.strCodiceImp, Setup().intTipoLinea);
    Imposta_ImpiantoConn(impianto);
    Imposta_Clessidra(false);
}

QString Connetti(const ImpiantoScelto& impianto, const QString& telefono, const QByteArray& password, int secondi)
{
    const QString& codice = impianto.strCodiceImp;
    auto& s = Sessione_Scrittura();
    QString esito;
    s.strCausaAccesso.clear();
    const QString procedura = Procedura_Connetti();  // the family of the call, which a link reset would clear
    try {
        s.booAnnullaChiamata = false;
        if (Linea_Diretta()) {
            Connetti_Diretta(impianto);
        } else {
            Imposta_Clessidra(true);
            Imposta_ImpiantoConn(impianto);
            s.booAccessoNegato = false;
            s.strComandoModem = "AT" + Setup().strSquillo.toLatin1() + telefono.toLatin1();
            Invia_ComandoModem();
            Pannello_Colore(kTestoRosso);
            int resto = secondi;
            const auto finito = [&s] { return s.booAnnullaChiamata || s.booInLinea; };
            while (resto > 0 && !finito()) {
                --resto;
                Pannello_Testo(Leggi_Dizionario(137) + Leggi_Dizionario(138));
                Segnala_Attesa(resto + 1, secondi);
                Attendi_Secondo(finito);
            }
            Segnala_Attesa(0, secondi);
            Pannello_Colore(kTestoBlu);
            Pannello_Testo(QString());
            if (s.booAnnullaChiamata) {
                s.strComandoModem = Setup().strModemHangUp.toLatin1();
                Invia_Sgancio();
                Attendi_Secondi(2);
                Scrivi_Porta("ATH0\r", "Connetti");
                Lascia_ImpiantoConn();
                s.booInLinea = false;
                Azzera_Linea();
                esito = Leggi_Dizionario(238);
                Imposta_Clessidra(false);
                s.booAnnullaChiamata = false;
                return esito;
            }
            if (!s.booInLinea) {
                esito = Leggi_Dizionario(236);
                Lascia_ImpiantoConn();
                Imposta_Clessidra(false);
                return esito;
            }
            Imposta_Clessidra(false);
        }
        // Log-in; Esc ends its wait as it ends the dial-up's.
        bool accesso = false;
        {
            const AttesaAnnullabile annullabile;
            accesso = Scarica_Comando(codice, QStringLiteral("C_CALLBACK_PSW"), password, kSecondiAccesso,
                                       Leggi_Dizionario(7).trimmed() + QStringLiteral(", ") +
                                           Leggi_Dizionario(138).trimmed())
                          .fatto();
        }
        s.booAnnullaChiamata = false;
        // Only the panel's taking of the password lets us in: a message in its place is a refusal.
        if (accesso) {
            esito = Leggi_Dizionario(216);
        } else {
            // The line stays up for the caller to end, but nothing is transferred to a panel that refused us.
            s.booAccessoNegato = s.booInLinea;
            esito = Leggi_Dizionario(236);
            // A line that never spoke was not dropped: it never carried a session.
            CausaTrasferimento causa = Causa_Trasferimento();
            if (causa == CausaTrasferimento::Caduta && !Trasferimento_Sentito()) causa = CausaTrasferimento::LineaMuta;
            s.strCausaAccesso = Causa_Accesso(causa);
            Scrivi_LogErrore(procedura, 0,
                             QStringLiteral("Installation %1: %2 (time limit %3 s)")
                                 .arg(codice, QLatin1String(Perche_Accesso(causa)))
                                 .arg(kSecondiAccesso));
            Pannello_Testo(s.strCausaAccesso);
            Imposta_Clessidra(false);
        }
        return esito;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        Imposta_Clessidra(false);
        Mostra_AvvisoSistema(Testo_Errore(e));
        return esito;
    }
}

std::optional<QByteArray> Codifica_Cifre(const QString& cifre, int n)
{
    QByteArray risultato;
    for (QChar c : cifre) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        risultato += '0';
        risultato += char(c.unicode());
    }
    while (risultato.size() < 2 * n) risultato += "00";
    return risultato;
}

std::optional<QByteArray> Impacca_Cifre(const QString& testo14)
{
    if (testo14.size() != 14) return std::nullopt;
    const auto nibble = [&](int i) -> int {
        const QChar c = testo14.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
        if (i < 6 && c == QLatin1Char('F')) return 15;
        return -1;
    };
    QByteArray risultato;
    for (int i = 0; i < 14; i += 2) {
        const int alto = nibble(i), basso = nibble(i + 1);
        if (alto < 0 || basso < 0) return std::nullopt;
        risultato += char(alto * 16 + basso);
    }
    return risultato;
}

void Squilla_Impianto(const QString& codice, const QString& telefono)
{
    auto& s = Sessione_Scrittura();
    if (s.strCodiceImpConn == codice) return;
    try {
        Imposta_Clessidra(true);
        Pannello_Testo(Leggi_Dizionario(149).trimmed() + QStringLiteral("  ") + Leggi_Dizionario(138).trimmed());
        ImpiantoScelto squillato;
        squillato.strCodiceImp = codice;
        Imposta_ImpiantoConn(squillato);
        // The dial line follows the initialisation string; with no string in use it needs its own "AT".
        const QString ini = Setup().strModemIni == kNonUsato ? QStringLiteral("AT") : Setup().strModemIni;
        s.strComandoModem = (ini + Setup().strSquillo + telefono).toLatin1();
        Invia_ComandoModem();
        int contatore = 0;
        if (Setup().strSquillo != QLatin1String("DT")) {
            for (; contatore <= telefono.size(); ++contatore) Attendi_Secondi(1);
        }
        while (contatore <= 15 && !s.booAnnullaChiamata) {
            Attendi_Secondo([&s] { return s.booAnnullaChiamata; });
            ++contatore;
        }
        s.strComandoModem = Setup().strModemHangUp.toLatin1();
        Invia_Sgancio();
        Attendi_Secondi(2);
        Scrivi_Porta("ATH0\r", "Squilla_Impianto");
        s.booInLinea = false;
        Ripristina_Linea();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Squilla_Impianto"), e);
        s.booInLinea = false;
        Ripristina_Linea();
    }
    Imposta_Clessidra(false);
}

bool Verifica_Connessione(const QString& codice)
{
    const auto& s = Sessione_Scrittura();
    if (!s.booInLinea) return false;
    if (s.strCodiceImpConn != codice) {
        Pannello_Testo(Leggi_Dizionario(237));
        return false;
    }
    if (s.booAccessoNegato) {
        Pannello_Testo(Leggi_Dizionario(236));
        return false;
    }
    return true;
}

void Scrivi_FineSessione()
{
    const auto& s = Sessione_Scrittura();
    // The entry names the installation in session and its customer, whichever is selected now.
    const QString cliente = !s.strIdClienteConn.isEmpty() ? s.strIdClienteConn : s.impianto.strIdCliente;
    const QString codice = !s.impianto.strCodiceImpLog.isEmpty() ? s.impianto.strCodiceImpLog : s.strCodiceImpConn;
    MemOperazione_Impianto(217, 32, cliente, codice);
}

void Termina_Sessione()
{
    const bool conImpianto = !Sessione().strCodiceImpConn.isEmpty();
    Scrivi_FineSessione();
    Ripristina_Linea();
    if (conImpianto || Sessione().booStoriciDaCopiare) Trasf_Allarmi();
}

void Sconnetti()
{
    auto& s = Sessione_Scrittura();
    Imposta_Clessidra(true);
    if (!Linea_Diretta()) {
        if (!s.strCodiceImpConn.isEmpty()) {
            Prepara_FineChiamata();
            Trasf_Allarmi();
        } else {
            s.strStatoComando.clear();
        }
    } else {
        s.booInLinea = false;
        Sveglia_Trasferimento();
        Scrivi_FineSessione();
        Ripristina_Linea();
        Trasf_Allarmi();
    }
    Imposta_Clessidra(false);
}

void Mostra_MessaggioPannello(const QByteArray& tipo)
{
    Sessione_Scrittura().vntTipoMessaggio = tipo;
    emit Notizie_Linea().chiamataInCorso(false);
    Pannello_Testo(Leggi_Dizionario(217));
    Imposta_Clessidra(false);
    emit Notizie_Linea().messaggioPannello(tipo);
}

void Gestisci_MessaggioPannello(const QByteArray& messaggio)
{
    auto& s = Sessione_Scrittura();
    if (s.strCodiceImpConn.isEmpty() || !s.booInLinea) return;
    if (messaggio.isEmpty() || static_cast<unsigned char>(messaggio.at(0)) != 26) return;
    Mostra_MessaggioPannello(messaggio.mid(1, 2));
    if (Linea_Diretta()) {
        s.booInLinea = false;
        Sveglia_Trasferimento();
    }
}

namespace {
int gRipristini = 0;  // resets running (a timer may start one inside another's waits)

struct Ripristino {
    Ripristino() { ++gRipristini; }
    ~Ripristino()
    {
        if (--gRipristini == 0 && Linea_Pronta()) Linea().riprendi();
    }
};
}  // namespace

bool Ripristino_InCorso() { return gRipristini > 0; }

void Ripristina_Linea()
{
    auto& s = Sessione_Scrittura();
    if (!s.booInLinea && Linea_Pronta()) {
        const Ripristino ripristino;
        const auto passo = [](auto&& azione) {
            try {
                azione();
            } catch (const std::exception& e) {
                Scrivi_LogErrore(QStringLiteral("Kest.Ripristina_Linea"), e);
            }
        };
        LineaPorta& l = Linea();
        l.ferma(TimerLinea::Sgancio);
        l.ferma(TimerLinea::Sicur);
        l.ferma(TimerLinea::Ring);
        l.ferma(TimerLinea::Poll);
        s.intTickPoll = 1;
        s.booGestAllarme = false;
        s.strStatoComando.clear();
        Trama().strComandoTx.clear();
        Azzera_Linea();
        s.strFormatoCom = kFormatoKest;
        s.booAllarmiRicevuti = false;
        s.booAccessoNegato = false;
        emit Notizie_Linea().chiamataInCorso(false);
        emit Notizie_Linea().sessioneChiusa(s.strCodiceImpConn, Setup().intTipoLinea);
        Pannello_Testo(Leggi_Dizionario(217));
        Setup().intBaudRate = 4800;
        Attendi_Secondi(1);
        passo([] { Imposta_Porta(); });
        Attendi_Secondi(1);
        if (Setup().strModemIni != kNonUsato) passo([] { Inizializza_Modem(); });
        Lascia_ImpiantoConn();
        s.strFamigliaConn.clear();
        Imposta_Clessidra(false);
        s.strIdClienteConn.clear();
    }
    Aggiorna_StatoLinea();
}

void Aggiorna_StatoLinea() { emit Notizie_Linea().statoLinea(Sessione().booInLinea); }
