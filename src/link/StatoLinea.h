#pragma once
// The session state of the panel link and the transfer in progress: one instance. Only src/link/ writes it,
// through its own accessor (link/ScritturaLinea.h); every other folder reads it through Sessione() and changes
// it only through the named operations at the end of this header.
// Panel bytes are QByteArray (one char is one byte 0..255); texts for people are QString.

#include "common/ImpiantoScelto.h"

#include <QByteArray>
#include <QString>

// The texts of the transfer engine's results (EsitoTrasferimento::testo), for what stores or shows them.
inline const QByteArray kOK_MATE = QByteArrayLiteral("OK_MATE");
inline const QByteArray kKO_MATES = QByteArrayLiteral("KO_MATES");

// Framing in use (intTipoTrama).
enum TipoTrama : qint16 { tramaNessuna = 0, tramaBlocchi = 1, tramaLunghezza = 2 };

inline const QString kFormatoKest = QStringLiteral(",E,7,1");   // Kest and the idle line
inline const QString kFormatoPanel = QStringLiteral(",N,8,1");  // the other families

struct SessioneLinea {
    // Session
    bool booInLinea = false;        // a panel session is up
    QString strCodiceImpConn;       // installation of the panel in session, eight digits or empty
    QString strFamigliaConn;        // the family text of the call (RegoleLinea::famigliaChiamata)
    QString strNomeClienteConn;     // customer name of the installation in session
    QString strIdClienteConn;       // customer of the call
    // The installation in session as the window or the call that opened the session took it (code, model,
    // family, customer, log code): the link's rules are its family's, and what the link builds, sends, stores
    // and logs in the session is for it. Its code is strCodiceImpConn's; one a step set alone (a code with no
    // model) has family 0, the empty rules.
    ImpiantoScelto impianto;
    QString strFormatoCom = kFormatoKest;  // framing part of the port settings
    qint16 intTipoTrama = tramaNessuna;
    QByteArray strStatoComando;     // empty while pending, then "OK_MATE", "KO_MATES" or the reply data
    bool booAnnullaChiamata = false;  // abort the dial-up wait
    bool booInitModem = false;      // the modem's answer to its initialisation is awaited
    QByteArray strComandoModem;     // the modem command line to send next
    bool booGestAllarme = false;    // an incoming alarm call is being handled
    bool booAllarmiRicevuti = false;  // alarms were stored in this session
    bool booStoriciDaCopiare = false; // alarms were stored since the last copy into the histories
    QByteArray vntTipoMessaggio;    // two characters: type of the last panel message
    bool booAccessoNegato = false;  // the panel refused the log-in of this session: no transfer passes
    QString strCausaAccesso;        // why the last log-in failed, as the operator reads it ("" when it did not)
    // Status poll
    qint16 intTickPoll = 1;         // ticks of the poll timer since it was armed or last polled
    QString strCodiceImpPoll;       // installation whose status the poll stamps

    // Transfer in progress
    QString strDescrTrasf;          // progress caption
    QByteArray strRispCarico;       // upload reply
    QByteArray strDatiScarico;      // download payload
    QByteArray strEsitoScarico;     // download result
    QString strDataCarico;          // date stamp returned by a reply parser
    bool booErroreTrasf = false;
    bool booOccupato = false;       // a transfer (or a print) runs
    bool booRilettura = false;      // the read-back after a download runs

    void reset() { *this = SessioneLinea(); }
};

const SessioneLinea& Sessione();
// The installation in session (SessioneLinea::impianto); for a code in session set without its installation,
// that code's as the registry holds it. Empty without a session code.
ImpiantoScelto Impianto_Sessione();

// The operations by which the other folders change the session.
void Imposta_InLinea(bool inLinea);
// The panel of `impianto` is in session (its code, customer name and ID are the session's).
void Apri_Sessione(const ImpiantoScelto& impianto);
// No panel is in session any more: its code and the on-line flag are cleared (the line is the caller's).
void Chiudi_Sessione();
// The panel in session changed its installation code from `vecchio` to `nuovo`.
void Rinomina_ImpiantoConnesso(const QString& vecchio, const QString& nuovo);
// The port settings of the family about to be called.
void Imposta_FamigliaConn(const QString& famiglia, const QString& formato, qint16 tipoTrama);
void Imposta_FormatoCom(const QString& formato);
void Imposta_AnnullaChiamata(bool annulla);   // true ends the dial-up wait
void Imposta_InitModem(bool attesa);          // the next modem answer is the one to its initialisation
void Imposta_ComandoModem(const QByteArray& comando);
void Imposta_GestAllarme(bool gestione);
void Imposta_AllarmiRicevuti(bool ricevuti);
// The transfer in progress.
void Imposta_Occupato(bool occupato);         // a transfer or print starts (true) or ends (false)
void Imposta_DescrTrasf(const QString& descrizione);  // the running step's caption
void Imposta_RispCarico(const QByteArray& risposta);
void Imposta_DatiScarico(const QByteArray& dati);
void Imposta_EsitoScarico(const QByteArray& esito);
void Imposta_DataCarico(const QString& data);
void Imposta_ErroreTrasf(bool errore);
void Imposta_Rilettura(bool rilettura);       // the read-back after a download starts or ends

// Marks the line busy for its lifetime and puts back what it found.
class LineaOccupata {
public:
    LineaOccupata();
    ~LineaOccupata();
    LineaOccupata(const LineaOccupata&) = delete;
    LineaOccupata& operator=(const LineaOccupata&) = delete;

private:
    bool eraOccupato_;
};
