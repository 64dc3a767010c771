#include "codecs/comm/kest/ModemKest.h"

namespace {
const char* const kModem = "Kest communicator block";
const char* const kTelefoni = "Kest telephone-number slots";
}  // namespace

RisultatoScarico DownModem(const ContestoComm& c) { return Scarico_Senza_Tracciato("Scarico.DownModem", c.strCodiceImp, kModem); }
RisultatoScarico DownModem() { return DownModem(Contesto_Comm()); }
RisultatoCarico UpModem(const ContestoComm& c, const QByteArray&)
{
    return Carico_Senza_Tracciato("Carico.UpModem", c.strCodiceImp, kModem);
}
RisultatoCarico UpModem(const QByteArray& risposta) { return UpModem(Contesto_Comm(), risposta); }
RisultatoCarico UpModem1(const ContestoComm& c, const QByteArray&)
{
    return Carico_Senza_Tracciato("Carico.UpModem1", c.strCodiceImp, kModem);
}
RisultatoCarico UpModem1(const QByteArray& risposta) { return UpModem1(Contesto_Comm(), risposta); }

RisultatoScarico DownTel(const ContestoComm& c) { return Scarico_Senza_Tracciato("Scarico.DownTel", c.strCodiceImp, kTelefoni); }
RisultatoScarico DownTel() { return DownTel(Contesto_Comm()); }
RisultatoCarico UpTelefoni(const ContestoComm& c, const QByteArray&)
{
    return Carico_Senza_Tracciato("Carico.UpTelefoni", c.strCodiceImp, kTelefoni);
}
RisultatoCarico UpTelefoni(const QByteArray& risposta) { return UpTelefoni(Contesto_Comm(), risposta); }
RisultatoCarico UpTelef1(const ContestoComm& c, const QByteArray&)
{
    return Carico_Senza_Tracciato("Carico.UpTelef1", c.strCodiceImp, kTelefoni);
}
RisultatoCarico UpTelef1(const QByteArray& risposta) { return UpTelef1(Contesto_Comm(), risposta); }
