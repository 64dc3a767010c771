#pragma once
// The session state of the panel link and the transfer in progress: one instance, written by the link (and,
// for the transfer fields, by the window that runs a transfer), read everywhere.
// Panel bytes are QByteArray (one char is one byte 0..255); texts for people are QString.

#include <QByteArray>
#include <QString>

// Results of the transfer engines and of Verifica_Connessione.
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
    QString strFamigliaConn;        // "Kest", "Dorvo", "Lirnu", "Pask" or "Pasq"
    QString strNomeClienteConn;     // customer name of the installation in session
    QString strIdClienteConn;       // customer of the call
    QString strFormatoCom = kFormatoKest;  // framing part of the port settings
    qint16 intTipoTrama = tramaNessuna;
    QByteArray strStatoComando;     // empty while pending, then "OK_MATE", "KO_MATES" or the reply data
    bool booAnnullaChiamata = false;  // abort the dial-up wait
    bool booInitModem = false;      // the modem's answer to its initialisation is awaited
    QByteArray strComandoModem;     // the modem command line to send next
    bool booGestAllarme = false;    // an incoming alarm call is being handled
    bool booAllarmiRicevuti = false;  // alarms were stored in this session
    bool booStoriciDaCopiare = false; // alarms were stored since the last copy into the histories
    QString strAllarmeInAttesa;       // the alarm window's text of an alarm no logged-in operator has seen
    int intAllarmiMessaggio = 0;      // alarms stored from the alarm message in hand
    bool booAllarmeManuale = false;   // an alarm of this call needs manual handling
    QString strAllarmeManuale;        // the text of the last such alarm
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

SessioneLinea& Sessione();
