/*
 * Refuses both transfers of the communicator block through shared routines that get just a log
 * name, the installation code and the block's description; the reply's bytes are not looked at.
 */
#include "codecs/comm/lirnu/ModemLirnu.h"

namespace {
const char* const kModem = "Lirnu communicator block";
}  // namespace

RisultatoScarico DownModemLirnu(const ContestoComm& c)
{
    return Scarico_Senza_Tracciato("Scarico.DownModemLirnu", c.strCodiceImp, kModem);
}
RisultatoScarico DownModemLirnu() { return DownModemLirnu(Contesto_Comm()); }
RisultatoCarico UpModemLirnu(const ContestoComm& c, const QByteArray&)
{
    return Carico_Senza_Tracciato("Carico.UpModemLirnu", c.strCodiceImp, kModem);
}
RisultatoCarico UpModemLirnu(const QByteArray& risposta) { return UpModemLirnu(Contesto_Comm(), risposta); }
