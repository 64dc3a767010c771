#include "link/Chiamate.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/Agganci.h"
#include "link/Allarmi.h"
#include "link/Comandi.h"
#include "link/FrmPass.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/Puntatore.h"
#include "link/RegoleLinea.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoChiamata.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/PlatformError.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/serial/CommPort.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"


using platform::db::Database;
using platform::db::OpenMode;

bool Linea_Diretta() { return Setup().intTipoLinea == 0; }

namespace {

// The registry row of an installation code: whether the table has rows, the row's presence, its alarm
// enable and its customer.
struct RigaRegistro {
    bool tabellaVuota = true;
    bool trovata = false;
    bool abilitata = false;
    QString idCliente;
};

RigaRegistro Leggi_Registro(const QString& codice)
{
    RigaRegistro r;
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    r.tabellaVuota = !db.scalar(QStringLiteral("SELECT 1 FROM Impianti LIMIT 1")).isValid();
    if (r.tabellaVuota) return r;
    auto rs = db.openRecordset(
        QStringLiteral("SELECT AbililMan, ID_Cliente FROM Impianti WHERE CodiceImp = ? ORDER BY rowid LIMIT 1"),
        {codice.toLongLong()});
    if (rs.eof()) return r;
    r.trovata = true;
    r.abilitata = !rs.field(QStringLiteral("AbililMan")).isNull() && rs.boolean(QStringLiteral("AbililMan"));
    r.idCliente = rs.text(QStringLiteral("ID_Cliente"));
    return r;
}

// A refused call: the reason in the status panel and told above (the calls' notice), the message dropped, the
// session ended.
void Rifiuta_Chiamata(int testo, const QString& codice)
{
    Pannello_Testo(Leggi_Dizionario(testo));
    emit Notizie_Linea().chiamataRifiutata(codice, testo);
    emit Notizie_Linea().chiamataInCorso(false);
    Chiamata_Rifiutata();
    Sconnetti();
    Imposta_Clessidra(false);
}

int Numero_Errore(const std::exception& e)
{
    const auto* p = dynamic_cast<const platform::PlatformError*>(&e);
    return p ? p->number() : 0;
}

}  // namespace

bool Famiglia_DaCodice(const QByteArray& codice, FamigliaChiamata& risultato)
{
    if (codice.isEmpty()) return false;
    for (const RegoleLinea* r : Regole_Registrate()) {
        if (r->codiceIdentificazione != codice) continue;
        risultato = {r->famigliaChiamata, r->tramaChiamata,
                     r->tramaChiamata == tramaBlocchi ? kFormatoKest : kFormatoPanel};
        return true;
    }
    return false;
}

QString TuvioDbPlantGetType(const QString& codiceImp)
{
    if (!Codice_Impianto_Valido(codiceImp)) return {};
    try {
        Database db(Percorso_Impianto(codiceImp), OpenMode::ReadOnly);
        return db.scalar(QStringLiteral("SELECT Tipo FROM Centrale ORDER BY rowid LIMIT 1")).toString();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Tuvio.TuvioDbPlantGetType"), e);
        return {};
    }
}

void Identifica_Centrale(const QByteArray& messaggio)
{
    auto& s = Sessione_Scrittura();
    s.strCodiceImpConn.clear();
    s.strFamigliaConn.clear();
    if (messaggio.size() != 20) return;
    QString codice;
    for (int i = 2; i <= 16; i += 2) codice += QLatin1Char(messaggio.at(i));
    // The code will name files and enter queries: only eight digits identify a call.
    if (!Codice_Impianto_Valido(codice)) {
        Scrivi_LogErrore(QStringLiteral("Kest.Identifica_Centrale"), 0,
                         QStringLiteral("The identification carries no installation code of eight digits"));
        return;
    }
    emit Notizie_Linea().chiamataInCorso(true);
    s.strCodiceImpConn = codice;
    FamigliaChiamata f;
    if (!Famiglia_DaCodice(messaggio.mid(17, 2), f)) return;
    s.strFamigliaConn = f.famiglia;
    s.intTipoTrama = f.tipoTrama;
    s.strFormatoCom = f.formato;
    try {
        Linea().imposta(QString::number(Setup().intBaudRate) + s.strFormatoCom);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Identifica_Centrale"), e);
    }
}

void Leggi_CodiceBCD(const QByteArray& messaggio)
{
    auto& s = Sessione_Scrittura();
    s.strCodiceImpConn.clear();
    QString codice;
    for (int i = 1; i <= 4 && i < messaggio.size(); ++i) {
        const int b = static_cast<unsigned char>(messaggio.at(i));
        codice += QString::number(b >> 4) + QString::number(b & 15);
    }
    // A nibble above 9 would lengthen the code: such a code names nothing.
    if (!Codice_Impianto_Valido(codice)) {
        Scrivi_LogErrore(QStringLiteral("Kest.Leggi_CodiceBCD"), 0,
                         QStringLiteral("The installation code message holds no code of eight digits"));
        return;
    }
    s.strCodiceImpConn = codice;
}

namespace {

// Alarm messages the panel sent while an earlier one was in hand (the family's step after acceptance and the
// decoders wait, serving the line): each is handled in turn, in the order it came, once the one before is
// stored, and the reaction comes once for them all. Handled as they came, a later message's reaction could
// end the session under an earlier one's alarms not yet stored.
struct AllarmiInMano {
    bool inMano = false;
    QList<QByteArray> coda;
};
AllarmiInMano gInMano;
const RegistraStato registraInMano([] { gInMano = AllarmiInMano(); });

class InMano {
public:
    InMano() { gInMano.inMano = true; }
    ~InMano() { gInMano = AllarmiInMano(); }
    InMano(const InMano&) = delete;
    InMano& operator=(const InMano&) = delete;
};

void Errore_ChiamataAllarme(const std::exception& e)
{
    const auto& s = Sessione();
    Imposta_Clessidra(false);
    emit Notizie_Linea().chiamataInCorso(false);
    Pannello_Testo(Leggi_Dizionario(527).trimmed() + QLatin1Char(' ') + Leggi_Dizionario(579).trimmed() +
                   QLatin1Char(' ') + Leggi_Dizionario(229).trimmed() + QStringLiteral(". ") +
                   Leggi_Dizionario(25).trimmed() + QLatin1Char(':') + s.strCodiceImpConn + QLatin1Char('-') +
                   QString::number(Numero_Errore(e)));
    Prepara_FineChiamata();
}

// One alarm message: the registry check, the family's step after acceptance, decoding and storage, the log
// entry and the last-call stamp. False when the call was refused (the session is ended).
bool Tratta_MessaggioAllarme(const QByteArray& messaggio, bool primo)
{
    auto& s = Sessione_Scrittura();
    LineaPorta& porta = Linea();
    const QString codice = s.strCodiceImpConn;
    if (codice.isEmpty()) {
        Chiamata_Rifiutata();
    } else {
        linea::Imposta_ImpiantoLog(codice);
        const RigaRegistro r = Leggi_Registro(codice);
        if (r.tabellaVuota) {
            Rifiuta_Chiamata(261, codice);
            return false;
        }
        if (!r.trovata) {
            MemOperazione(261, 527, 1, s.strIdClienteConn);
            Rifiuta_Chiamata(261, codice);
            return false;
        }
        if (!r.abilitata) {
            s.strIdClienteConn = r.idCliente;
            MemOperazione(20, 527, 1, s.strIdClienteConn);
            Rifiuta_Chiamata(20, codice);
            return false;
        }
        porta.ferma(TimerLinea::SgAll);
        Chiamata_Accettata();
        s.booGestAllarme = true;
        // A direct line has no modem to report the connection: the accepted call is the session.
        if (Linea_Diretta()) s.booInLinea = true;
        emit Notizie_Linea().chiamataAccettata(codice);
    }
    const bool valida = Chiamata().booChiamataValida && !codice.isEmpty();

    const RegoleLinea& regole = Regole_Chiamata(s.strFamigliaConn);
    if (valida && regole.dopoAccettazione) regole.dopoAccettazione(codice);

    porta.ferma(TimerLinea::Poll);
    // The messages handled together are told together: what needs manual handling in any of them.
    if (primo) {
        s.booAllarmeManuale = false;
        s.strAllarmeManuale.clear();
        s.vntInfoManuale = QVariant();
    }
    // A family text no family registered decodes nothing: the call stays in hand until the link reset.
    if (valida && regole.decodificaAllarmi) {
        if (regole.decodificaAllarmi(messaggio, codice)) s.booAllarmeManuale = true;
        s.booGestAllarme = false;
    }

    if (s.booAllarmiRicevuti) MemOperazione(216, 221, 1, linea::Selezione().idCliente);
    if (!codice.isEmpty()) Aggiorna_Data_Ora(codice, tcDaCentrale);
    return true;
}

}  // namespace

void Gestisci_ChiamataAllarme(const QByteArray& messaggio)
{
    if (messaggio.isEmpty()) return;
    if (gInMano.inMano) {
        gInMano.coda.append(messaggio);
        return;
    }
    auto& s = Sessione_Scrittura();
    LineaPorta& porta = Linea();
    NotizieLinea& notizie = Notizie_Linea();
    // Told before the call names its own installation and customer in the selection.
    emit notizie.messaggioAllarme(s.strCodiceImpConn);
    s.intAllarmiMessaggio = 0;
    s.intManualiMessaggio = 0;
    const QString codice = s.strCodiceImpConn;
    bool trattato = false;  // a message went through to its stamp
    {
        const InMano inMano;
        QByteArray corrente = messaggio;
        for (bool primo = true;; primo = false) {
            try {
                if (!Tratta_MessaggioAllarme(corrente, primo)) break;  // refused: the session is ended
                trattato = true;
            } catch (const std::exception& e) {
                Errore_ChiamataAllarme(e);
            }
            if (gInMano.coda.isEmpty()) break;
            corrente = gInMano.coda.takeFirst();
        }
    }
    if (!trattato) return;
    try {
        emit notizie.chiamataInCorso(false);
        const bool modem = !Linea_Diretta();
        // The operator's reaction is the alarm subsystem's (the archive, the alarm window, the notice, the
        // session's end).
        if (s.booAllarmiRicevuti || (!codice.isEmpty() && s.booAllarmeManuale))
            emit notizie.allarmiMemorizzati(codice, s.intAllarmiMessaggio, s.booAllarmeManuale);
        Imposta_Clessidra(false);
        // The chunks that came while the call was in hand did not restart the hang-up timer: a panel that falls
        // silent now still ends the session.
        if (modem && s.booInLinea && !porta.attivo(TimerLinea::Sgancio) && !porta.attivo(TimerLinea::Sicur))
            porta.avvia(TimerLinea::Sgancio, 12000);

        if (!modem && Regole_Selezione().pollDopoChiamata) Arma_StatoPoll();
    } catch (const std::exception& e) {
        Errore_ChiamataAllarme(e);
    }
}

void Arma_FineAllarme()
{
    if (!Linea_Diretta()) Linea().avvia(TimerLinea::SgAll, 60000);
}

void Ferma_FineAllarme()
{
    if (Linea_Pronta()) Linea().ferma(TimerLinea::SgAll);
}

void Imposta_NomeClienteConn(const QString& nome) { Sessione_Scrittura().strNomeClienteConn = nome; }

std::function<void(const QString&)>& Aggancio_ChiamataProgrammazione()
{
    static std::function<void(const QString&)> aggancio;
    return aggancio;
}

void Gestisci_ChiamataProgrammazione(const QByteArray& messaggio)
{
    Q_UNUSED(messaggio);
    auto& s = Sessione_Scrittura();
    try {
        const QString codice = s.strCodiceImpConn;
        if (codice.isEmpty()) {
            Rifiuta_Chiamata(261, codice);
            return;
        }
        const RigaRegistro r = Leggi_Registro(codice);
        if (r.tabellaVuota) {
            Rifiuta_Chiamata(261, codice);
            return;
        }
        if (!r.trovata) {
            MemOperazione(261, 527, 1, linea::Selezione().idCliente);
            Rifiuta_Chiamata(261, codice);
            return;
        }
        Linea().ferma(TimerLinea::SgAll);
        MemOperazione(938, 216, 1, linea::Selezione().idCliente);
        Aggiorna_Data_Ora(codice, tcDaCentrale);
        // A direct line has no modem to report the connection: the accepted call is the session.
        if (Linea_Diretta()) s.booInLinea = true;
        emit Notizie_Linea().chiamataInCorso(false);
        if (const auto& card = Aggancio_ChiamataProgrammazione()) card(codice);
        Pannello_Testo(Leggi_Dizionario(940).trimmed() + QStringLiteral("    ") + Leggi_Dizionario(40).trimmed().toUpper() +
                       QStringLiteral("  ") + codice);
        Imposta_Clessidra(false);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Gestisci_ChiamataProgrammazione"), e);
        Imposta_Clessidra(false);
        emit Notizie_Linea().chiamataInCorso(false);
        Pannello_Testo(Leggi_Dizionario(935).trimmed());
        Prepara_FineChiamata();
    }
}
