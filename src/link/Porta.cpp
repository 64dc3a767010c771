#include "link/Porta.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/AvvisoSistema.h"
#include "link/Linea.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/serial/CommPort.h"

#include <QFileInfo>

using platform::serial::CommPort;
using platform::serial::Handshaking;

namespace {
QString Procedura(const char* nome) { return QStringLiteral("FrmPass.%1").arg(QLatin1String(nome)); }
}  // namespace

bool Porta_Aperta() { return Linea_Pronta() && Linea().aperta(); }

void Imposta_Porta()
{
    LineaPorta& linea = Linea();
    const auto passo = [](const char* nome, auto&& azione) {
        try {
            azione();
        } catch (const std::exception& e) {
            Scrivi_LogErrore(Procedura(nome), e);  // a refused setting keeps the previous one
        }
    };
    passo("Imposta_Porta", [&] { linea.imposta(QString::number(Setup().intBaudRate) + Sessione().strFormatoCom); });
    CommPort* seriale = linea.porta();
    if (!seriale) return;  // a line without modem lines or handshaking
    CommPort& porta = *seriale;
    passo("Imposta_Porta", [&] { porta.setDTREnable(true); });
    passo("Imposta_Porta", [&] { porta.setRTSEnable(true); });
    passo("Imposta_Porta", [&] {
        const int h = Setup().intHandshaking;
        porta.setHandshaking(h >= 0 && h <= 3 ? Handshaking(h) : Handshaking::None);
    });
}

void Apri_Porta()
{
    CommPort* seriale = Linea().porta();
    if (!seriale) return;  // a line that is no serial port is always open
    CommPort& porta = *seriale;
    try {
        if (porta.portOpen()) porta.setPortOpen(false);
        const int numero = Setup().intComm;
        if (porta.commPort() != numero) porta.setCommPort(numero);
        if (porta.device() != CommPort::deviceForPort(numero, Setup().strCommDevice))
            porta.setDevice(Setup().strCommDevice);
        // A port that is not there is a wrong choice, told as such, not merely a port that failed to open.
        if (!QFileInfo::exists(porta.device()))
            throw platform::PlatformError(platform::serial::commerr::InvalidPort,
                                          QStringLiteral("The port %1 does not exist").arg(porta.device()));
    } catch (const std::exception& e) {
        Mostra_AvvisoSistema(Testo_Errore(e));
        try {
            porta.setPortOpen(false);
        } catch (...) {
        }
        return;
    }
    try {
        porta.setPortOpen(true);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(Procedura("Apri_Porta"), e);
    }
}

void Chiudi_Porta()
{
    if (!Linea_Pronta()) return;
    CommPort* porta = Linea().porta();
    if (!porta) return;
    try {
        if (porta->portOpen()) porta->setPortOpen(false);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(Procedura("Chiudi_Porta"), e);
    }
}

bool Scrivi_Porta(const QByteArray& dati, const char* procedura)
{
    try {
        Linea().scrivi(dati);
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(Procedura(procedura), e);
        return false;
    }
}

void Invia_Sgancio()
{
    const QString stringa = Setup().strModemHangUp;
    if (stringa == kNonUsato) return;
    Linea().scrivi(stringa.toLatin1());
}

void Invia_ComandoModem()
{
    QByteArray riga = Sessione().strComandoModem;
    riga += '\r';
    if (!Scrivi_Porta(riga, "Invia_ComandoModem")) Mostra_AvvisoSistema(Leggi_Dizionario(0));
}

void Inizializza_Modem()
{
    if (!Porta_Aperta()) return;
    Sessione_Scrittura().booInitModem = true;
    Scrivi_Porta(Setup().strModemIni.toLatin1() + '\r', "Inizializza_Modem");
}
