/*
 * Holds the single session record of the panel link and the operations that change it. Writers and
 * readers reach the same object, the readers through a const reference. The installation and its
 * code are stored and cleared together, because Impianto_Sessione compares them to decide whether
 * the stored copy still applies. The initialisers at the end register the reset and the return to
 * the idle framing.
 */
#include "link/StatoLinea.h"

#include "common/Impostazioni.h"

#include "common/StatiCondivisi.h"
#include "common/Famiglia.h"
#include "link/RegistroChiamate.h"
#include "link/ScritturaLinea.h"

SessioneLinea& Sessione_Scrittura()
{
    static SessioneLinea sessione;
    return sessione;
}

const SessioneLinea& Sessione()
{
    return Sessione_Scrittura();
}

ImpiantoScelto Impianto_Sessione()
{
    const SessioneLinea& s = Sessione();
    // Two empty codes also match and give the empty installation. If only strCodiceImpConn was
    // set, the codes differ and the registry is asked. The result is a copy, so a caller can keep
    // it after the session is cleared.
    if (s.impianto.strCodiceImp == s.strCodiceImpConn) return s.impianto;
    return Impianto_DaRegistro(s.strCodiceImpConn, famNessuna);
}

void Imposta_InLinea(bool v) { Sessione_Scrittura().booInLinea = v; }

void Apri_Sessione(const ImpiantoScelto& impianto)
{
    SessioneLinea& s = Sessione_Scrittura();
    Imposta_ImpiantoConn(impianto);
    s.strNomeClienteConn = impianto.strNomeCliente;
    s.strIdClienteConn = impianto.strIdCliente;
}

// Leaves the customer name and ID as they were; Apri_Sessione fills those in afterwards. Neither
// touches the on-line flag.
void Imposta_ImpiantoConn(const ImpiantoScelto& impianto)
{
    SessioneLinea& s = Sessione_Scrittura();
    s.impianto = impianto;
    s.impianto.strCodAccesso.clear();  // the session needs no access code: the log-in was built before it
    Stato_Di(s.impianto);  // the object of the window or the call that opened it, held while the session lasts
    s.strCodiceImpConn = impianto.strCodiceImp;
}

// The on-line flag stays as it is; Chiudi_Sessione clears it as well.
void Lascia_ImpiantoConn()
{
    SessioneLinea& s = Sessione_Scrittura();
    s.impianto = ImpiantoScelto();
    s.strCodiceImpConn.clear();
    s.strNomeClienteConn.clear();  // the next call must not be shown as this customer's
}

void Chiudi_Sessione()
{
    Lascia_ImpiantoConn();
    Sessione_Scrittura().booInLinea = false;
}

void Rinomina_ImpiantoConnesso(const QString& vecchio, const QString& nuovo)
{
    SessioneLinea& s = Sessione_Scrittura();
    // A rename of an installation that is not in session changes nothing here.
    if (s.strCodiceImpConn != vecchio) return;
    s.strCodiceImpConn = nuovo;
    // Must change with the session code, or Impianto_Sessione would drop the stored copy and go to
    // the registry.
    s.impianto.strCodiceImp = nuovo;
    // A log code that already differed from the old code is kept.
    if (s.impianto.strCodiceImpLog == vecchio) s.impianto.strCodiceImpLog = nuovo;
}

void Imposta_FamigliaConn(const QString& famiglia, const QString& formato, qint16 tipoTrama)
{
    SessioneLinea& s = Sessione_Scrittura();
    s.strFormatoCom = formato;
    s.intTipoTrama = tipoTrama;
    s.strFamigliaConn = famiglia;
}

void Imposta_FormatoCom(const QString& v) { Sessione_Scrittura().strFormatoCom = v; }
void Imposta_AnnullaChiamata(bool v) { Sessione_Scrittura().booAnnullaChiamata = v; }
void Imposta_InitModem(bool v) { Sessione_Scrittura().booInitModem = v; }
void Imposta_ComandoModem(const QByteArray& v) { Sessione_Scrittura().strComandoModem = v; }
void Imposta_GestAllarme(bool v) { Sessione_Scrittura().booGestAllarme = v; }
void Imposta_AllarmiRicevuti(bool v) { Sessione_Scrittura().booAllarmiRicevuti = v; }
void Imposta_Occupato(bool v) { Sessione_Scrittura().booOccupato = v; }
void Imposta_DescrTrasf(const QString& v) { Sessione_Scrittura().strDescrTrasf = v; }
void Imposta_RispCarico(const QByteArray& v) { Sessione_Scrittura().strRispCarico = v; }
void Imposta_DatiScarico(const QByteArray& v) { Sessione_Scrittura().strDatiScarico = v; }
void Imposta_EsitoScarico(const QByteArray& v) { Sessione_Scrittura().strEsitoScarico = v; }
void Imposta_DataCarico(const QString& v) { Sessione_Scrittura().strDataCarico = v; }
void Imposta_ErroreTrasf(bool v) { Sessione_Scrittura().booErroreTrasf = v; }
void Imposta_Rilettura(bool v) { Sessione_Scrittura().booRilettura = v; }

// The old value is taken before the flag is raised. A nested guard finds true and puts back true,
// so the line stays busy until the outermost guard ends.
LineaOccupata::LineaOccupata() : eraOccupato_(Sessione().booOccupato) { Imposta_Occupato(true); }
LineaOccupata::~LineaOccupata() { Imposta_Occupato(eraOccupato_); }

namespace {
const RegistraStato registraStato([] { Sessione_Scrittura().reset(); });
// Every read of the settings puts the idle framing back.
const bool dopoSetup = (Installa_DopoLetturaSetup([] { Imposta_FormatoCom(QStringLiteral(",E,7,1")); }), true);
}  // namespace
