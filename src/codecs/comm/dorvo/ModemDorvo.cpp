#include "codecs/comm/dorvo/ModemDorvo.h"

namespace {
const char* const kModem = "Dorvo communicator block";
const char* const kTelefoni = "Dorvo telephone-number slots";
}  // namespace

int Larghezza_SlotDorvo(int intVersioneCentrale) { return intVersioneCentrale == 0 ? 22 : 30; }

RisultatoScarico DownModemDorvo(const ContestoComm& c)
{
    return Scarico_Senza_Tracciato("Scarico.DownModemDorvo", c.strCodiceImp, kModem);
}
RisultatoScarico DownModemDorvo() { return DownModemDorvo(Contesto_Comm()); }

RisultatoCarico UpModemDorvo(const ContestoComm& c, const QByteArray&)
{
    return Carico_Senza_Tracciato("Carico.UpModemDorvo", c.strCodiceImp, kModem);
}
RisultatoCarico UpModemDorvo(const QByteArray& risposta) { return UpModemDorvo(Contesto_Comm(), risposta); }

RisultatoCarico UpModem1_Dorvo(const ContestoComm& c, const QByteArray&)
{
    return Carico_Senza_Tracciato("Carico.UpModem1_Dorvo", c.strCodiceImp, kModem);
}
RisultatoCarico UpModem1_Dorvo(const QByteArray& risposta) { return UpModem1_Dorvo(Contesto_Comm(), risposta); }

RisultatoScarico DownTelDorvo(const ContestoComm& c, int)
{
    return Scarico_Senza_Tracciato("Scarico.DownTelDorvo", c.strCodiceImp, kTelefoni);
}
RisultatoScarico DownTelDorvo(int larghezza) { return DownTelDorvo(Contesto_Comm(), larghezza); }

RisultatoCarico UpTelefDorvo(const ContestoComm& c, const QByteArray&, int)
{
    return Carico_Senza_Tracciato("Carico.UpTelefDorvo", c.strCodiceImp, kTelefoni);
}
RisultatoCarico UpTelefDorvo(const QByteArray& risposta, int larghezza)
{
    return UpTelefDorvo(Contesto_Comm(), risposta, larghezza);
}

RisultatoCarico UpTelef1_Dorvo(const ContestoComm& c, const QByteArray&, int)
{
    return Carico_Senza_Tracciato("Carico.UpTelef1_Dorvo", c.strCodiceImp, kTelefoni);
}
RisultatoCarico UpTelef1_Dorvo(const QByteArray& risposta, int larghezza)
{
    return UpTelef1_Dorvo(Contesto_Comm(), risposta, larghezza);
}
