#include "link/ChiamataAllarme.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/AvvisoSistema.h"
#include "link/Chiamate.h"
#include "link/Comandi.h"
#include "link/FrmPass.h"
#include "link/MemoriaAllarmi.h"
#include "link/MessaggioAllarme.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/Puntatore.h"
#include "link/RegistroChiamate.h"
#include "link/RegoleLinea.h"
#include "link/ScritturaLinea.h"
#include "link/StatoChiamata.h"
#include "link/StatoLinea.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"

#include <deque>
#include <optional>
#include <utility>

namespace {

// A message from its arrival: what the registry said of its installation, what its decoder read and what its
// store did.
struct MessaggioInMano {
    MessaggioAllarme messaggio;
    RigaRegistro registro;
    AllarmiMessaggio letti;
    AllarmiMemorizzati memorizzati;
    std::exception_ptr errore;  // the decoding failed outright
    bool voceRicevuti = false;  // the operations log holds its "alarms received" entry
};

// The alarm messages in hand: the one being handled and those that came meanwhile (a message's steps wait,
// serving the line). Each is handled in its turn, in the order it came, and the link tells once for them all:
// handled as they came, a later message's reaction could end the session under an earlier one's steps.
class AllarmiInMano {
public:
    bool occupato() const { return occupato_; }
    bool inAttesa() const { return !coda_.empty(); }
    // A message arrived: in hand, or refused (nothing).
    void arrivato(std::optional<MessaggioInMano> m)
    {
        ultimoRifiutato_ = !m;
        if (m) coda_.push_back(std::move(*m));
    }
    // The latest message that arrived was refused: its repeat is still to come.
    bool ultimoRifiutato() const { return ultimoRifiutato_; }
    std::optional<MessaggioInMano> prossimo()
    {
        if (coda_.empty()) return std::nullopt;
        MessaggioInMano m = std::move(coda_.front());
        coda_.pop_front();
        return m;
    }
    void azzera()
    {
        occupato_ = false;
        ultimoRifiutato_ = false;
        coda_.clear();
    }

    // The messages are in hand while it lives, however their handling ends.
    class Turno {
    public:
        explicit Turno(AllarmiInMano& a) : a_(a) { a_.occupato_ = true; }
        ~Turno() { a_.azzera(); }
        Turno(const Turno&) = delete;
        Turno& operator=(const Turno&) = delete;

    private:
        AllarmiInMano& a_;
    };

private:
    bool occupato_ = false;
    bool ultimoRifiutato_ = false;
    std::deque<MessaggioInMano> coda_;
};
AllarmiInMano gInMano;
const RegistraStato registraInMano([] { gInMano.azzera(); });

int Numero_ErroreChiamata(const std::exception& e)
{
    const auto* p = dynamic_cast<const platform::PlatformError*>(&e);
    return p ? p->number() : 0;
}

// What the session learns of a message whose alarms are stored: alarms came (the programming windows'
// downloads wait), the histories have rows to take, the customer of the call. The selection learns nothing:
// it names what the operator chose, whatever calls.
void Segna_Memorizzati(const MessaggioInMano& x)
{
    auto& s = Sessione_Scrittura();
    if (x.letti.ricevuti) s.booAllarmiRicevuti = *x.letti.ricevuti;
    if (x.letti.allarmi.empty()) return;
    s.booStoriciDaCopiare = true;
    const MessaggioAllarme& m = x.messaggio;
    if (m.idCliente.isEmpty()) return;
    if (s.strCodiceImpConn == m.codiceImp) s.strIdClienteConn = m.idCliente;
}

// The status panel's text of a message whose handling failed: the installation and the error's number.
QString Testo_ErroreChiamata(const std::exception& e, const QString& codice)
{
    return Leggi_Dizionario(527).trimmed() + QLatin1Char(' ') + Leggi_Dizionario(579).trimmed() + QLatin1Char(' ') +
           Leggi_Dizionario(229).trimmed() + QStringLiteral(". ") + Leggi_Dizionario(25).trimmed() +
           QLatin1Char(':') + codice + QLatin1Char('-') + QString::number(Numero_ErroreChiamata(e));
}

// The message holds whole records of its family's panels (the code byte, then the records), or its family
// does not say how long they are.
bool Record_Interi(const RegoleLinea& regole, const QString& modello, const QByteArray& dati)
{
    const int record = regole.lunghezzaRecord ? regole.lunghezzaRecord(modello) : 0;
    return record <= 0 || (!dati.isEmpty() && (dati.size() - 1) % record == 0);
}

// A message as it arrives, under the installation and family of the session at that moment: the registry's
// check, the decoding and the store. Nothing here waits. Nothing when the message is refused: no call named
// its installation (a session that ended: the panel identifies itself and sends it again), the registry could
// not be read (the call can be neither accepted nor refused), it holds no whole records, or its alarms could
// not be stored. `alternativa` is the message read otherwise by the frame layer, taken when it alone holds
// whole records.
std::optional<MessaggioInMano> Accogli(const QByteArray& dati, const QByteArray& alternativa)
{
    const SessioneLinea& s = Sessione();
    MessaggioInMano x;
    x.messaggio = {s.strCodiceImpConn, s.strFamigliaConn, {}, dati};
    if (x.messaggio.codiceImp.isEmpty()) {
        Scrivi_LogErrore(QStringLiteral("Kest.Gestisci_ChiamataAllarme"), 0,
                         QStringLiteral("An alarm message came with no call naming its installation (code %1, %2 "
                                        "bytes): refused, so that the panel identifies itself and sends it again")
                             .arg(static_cast<unsigned char>(dati.at(0)))
                             .arg(dati.size()));
        return std::nullopt;
    }
    try {
        x.registro = Leggi_Registro(x.messaggio.codiceImp);
    } catch (const std::exception& e) {
        Imposta_Clessidra(false);
        emit Notizie_Linea().chiamataInCorso(false);
        Pannello_Testo(Testo_ErroreChiamata(e, x.messaggio.codiceImp));
        Segnala_AllarmeNonMemorizzato(x.messaggio.codiceImp, Numero_ErroreChiamata(e), Testo_Errore(e));
        return std::nullopt;
    }
    if (!x.registro.ammessa()) return x;
    // An archive that cannot take alarms (it cannot be opened, a column is missing) refuses the message as a
    // store would.
    if (QString motivo; !Archivio_AllarmiPronto(&motivo)) {
        Segnala_AllarmeNonMemorizzato(x.messaggio.codiceImp, platform::db::errors::kNoSuchTable, motivo);
        return std::nullopt;
    }
    x.messaggio.idCliente = x.registro.idCliente;
    x.messaggio.modello = x.registro.modello;
    try {
        const RegoleLinea& regole = Regole_Chiamata(x.messaggio.famiglia);
        if (!regole.decodificaAllarmi) return x;
        if (!Record_Interi(regole, x.messaggio.modello, dati)) {
            if (alternativa.isEmpty() || !Record_Interi(regole, x.messaggio.modello, alternativa)) {
                Scrivi_LogErrore(QStringLiteral("Kest.Gestisci_ChiamataAllarme"), 0,
                                 QStringLiteral("An alarm message of installation %1 of %2 bytes holds no whole "
                                                "records: refused, so that the panel sends it again")
                                     .arg(x.messaggio.codiceImp)
                                     .arg(dati.size()));
                return std::nullopt;
            }
            x.messaggio.dati = alternativa;
        }
        x.letti = regole.decodificaAllarmi(x.messaggio);
        x.memorizzati = Memorizza_Allarmi(x.messaggio, x.letti.allarmi);
        if (!x.memorizzati.riuscito) return std::nullopt;
        Segna_Memorizzati(x);
        // On disk with the rows, before the panel is answered: a program stopped after the ACK leaves no
        // acknowledged alarm without its entry.
        if (Sessione().booAllarmiRicevuti) {
            MemOperazione_Impianto(216, 221, x.messaggio.idCliente, x.messaggio.codiceImp);
            x.voceRicevuti = true;
        }
    } catch (...) {
        x.errore = std::current_exception();
    }
    return x;
}

void Errore_ChiamataAllarme(const std::exception& e, const QString& codice)
{
    Imposta_Clessidra(false);
    emit Notizie_Linea().chiamataInCorso(false);
    Pannello_Testo(Testo_ErroreChiamata(e, codice));
    Prepara_FineChiamata();
}

// What a handled message adds to what the call brought.
void Aggiungi_Esito(AllarmiChiamata& esito, const MessaggioInMano& x)
{
    if (x.letti.ricevuti) esito.ricevuti = *x.letti.ricevuti;
    esito.memorizzati += int(x.letti.allarmi.size());
    const AllarmiMemorizzati& m = x.memorizzati;
    Mancanze_Aggiungi(esito.mancanze, m.mancanze);
    if (m.manuali == 0) return;
    esito.manuali += m.manuali;
    esito.testoManuale = m.testoManuale;
    esito.codiceManuale = m.codiceManuale;
    esito.infoManuale = m.infoManuale;
}

// One message in its turn: the acceptance or the refusal of its call, the steps after its store (the
// family's, then its own), the log entry and the last-call stamp. False when the call was refused.
bool Tratta_MessaggioAllarme(MessaggioInMano& x, AllarmiChiamata& esito)
{
    if (x.errore) std::rethrow_exception(x.errore);
    const MessaggioAllarme& m = x.messaggio;
    auto& s = Sessione_Scrittura();
    LineaPorta& porta = Linea();
    // The session of a message handled after others may have ended meanwhile: nothing of the message then
    // touches the line, nor the session that may have followed.
    const bool inSessione = s.strCodiceImpConn == m.codiceImp;
    const RigaRegistro& r = x.registro;
    if (r.tabellaVuota) {
        Rifiuta_Chiamata(261, m.codiceImp, inSessione);
        return false;
    }
    if (!r.trovata) {
        MemOperazione_Impianto(261, 527, s.strIdClienteConn, m.codiceImp);
        Rifiuta_Chiamata(261, m.codiceImp, inSessione);
        return false;
    }
    if (!r.abilitata) {
        if (inSessione) s.strIdClienteConn = r.idCliente;
        MemOperazione_Impianto(20, 527, r.idCliente, m.codiceImp);
        Rifiuta_Chiamata(20, m.codiceImp, inSessione);
        return false;
    }
    if (inSessione) {
        porta.ferma(TimerLinea::SgAll);
        s.booGestAllarme = true;
        // A direct line has no modem to report the connection: the accepted call is the session.
        if (Linea_Diretta()) s.booInLinea = true;
    }
    Chiamata_Accettata();
    emit Notizie_Linea().chiamataAccettata(m.codiceImp);
    esito.codiceImp = m.codiceImp;
    esito.famiglia = m.famiglia;
    esito.idCliente = m.idCliente;

    const RegoleLinea& regole = Regole_Chiamata(m.famiglia);
    // A family text no family registered decodes nothing: the call stays in hand until the link reset.
    if (regole.decodificaAllarmi) {
        if (regole.dopoMemorizzazione && regole.dopoMemorizzazione(m, inSessione, x.memorizzati.mancanze))
            Completa_Allarmi(m, x.letti.allarmi, x.memorizzati);
        porta.ferma(TimerLinea::Poll);
        for (const auto& passo : x.letti.passi) passo();
        s.booGestAllarme = false;
        Aggiungi_Esito(esito, x);
        if (x.letti.errore) std::rethrow_exception(x.letti.errore);
    } else {
        porta.ferma(TimerLinea::Poll);
    }
    if (esito.ricevuti && !x.voceRicevuti) MemOperazione_Impianto(216, 221, m.idCliente, m.codiceImp);
    Aggiorna_Data_Ora(m.codiceImp, tcDaCentrale);
    return true;
}

}  // namespace

ArrivoAllarme Accogli_ChiamataAllarme(const QByteArray& dati, const QByteArray& alternativa, QByteArray* preso)
{
    if (dati.isEmpty()) return ArrivoAllarme::Accolto;  // nothing to handle
    // Told before the call names its own installation and customer in the selection.
    if (!gInMano.occupato()) emit Notizie_Linea().messaggioAllarme(Sessione().strCodiceImpConn);
    std::optional<MessaggioInMano> x = Accogli(dati, alternativa);
    if (x && preso) *preso = x->messaggio.dati;
    const ArrivoAllarme arrivo = x ? ArrivoAllarme::Accolto : ArrivoAllarme::Rifiutato;
    gInMano.arrivato(std::move(x));
    return arrivo;
}

void Tratta_ChiamateAllarme()
{
    if (gInMano.occupato() || !gInMano.inAttesa()) return;
    NotizieLinea& notizie = Notizie_Linea();
    AllarmiChiamata esito;
    esito.ricevuti = Sessione().booAllarmiRicevuti;
    const QString codice = Sessione().strCodiceImpConn;
    bool trattato = false;  // a message went through to its stamp
    {
        const AllarmiInMano::Turno turno(gInMano);
        for (std::optional<MessaggioInMano> x = gInMano.prossimo(); x; x = gInMano.prossimo()) {
            try {
                trattato = Tratta_MessaggioAllarme(*x, esito) || trattato;
            } catch (const std::exception& e) {
                Errore_ChiamataAllarme(e, x->messaggio.codiceImp);
            }
        }
        // A message refused while the others were handled: the call goes on for its repeat.
        esito.ripetizioneAttesa = gInMano.ultimoRifiutato();
    }
    if (!trattato) return;
    try {
        auto& s = Sessione_Scrittura();
        LineaPorta& porta = Linea();
        emit notizie.chiamataInCorso(false);
        const bool modem = !Linea_Diretta();
        // The operator's reaction is the alarm subsystem's (the archive, the alarm window, the notice, the
        // session's end).
        if (esito.ricevuti || (!codice.isEmpty() && esito.manuali > 0)) emit notizie.allarmiMemorizzati(esito);
        Imposta_Clessidra(false);
        // The chunks that came while the call was in hand did not restart the hang-up timer: a panel that falls
        // silent now still ends the session.
        if (modem && s.booInLinea && !porta.attivo(TimerLinea::Sgancio) && !porta.attivo(TimerLinea::Sicur))
            porta.avvia(TimerLinea::Sgancio, 12000);

        // The poll watches the panel of the call handled, by its family's rules.
        if (!modem && !esito.codiceImp.isEmpty() && Regole_Chiamata(esito.famiglia).pollDopoChiamata)
            Arma_StatoPoll(esito.codiceImp);
    } catch (const std::exception& e) {
        Errore_ChiamataAllarme(e, codice);
    }
}

void Gestisci_ChiamataAllarme(const QByteArray& dati)
{
    if (Accogli_ChiamataAllarme(dati) == ArrivoAllarme::Accolto) Tratta_ChiamateAllarme();
}
