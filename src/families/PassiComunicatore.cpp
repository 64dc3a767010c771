#include "families/PassiComunicatore.h"

#include "common/StatiCondivisi.h"
#include "families/Callback.h"
#include "families/dorvo/SequenzeCodiciDorvo.h"
#include "families/dorvo/codecs/ModemDorvo.h"
#include "families/kest/codecs/ModemKest.h"
#include "families/lirnu/codecs/ModemLirnu.h"
#include "families/lirnu/codecs/TelefoniLirnu.h"
#include "storage/StatoArchivi.h"

ContestoComm Contesto_Comunicatore(const ContestoCodec& c)
{
    ContestoComm out;
    static_cast<ContestoCodec&>(out) = c;
    out.intVersione12 = StatoArchivi().intVersione12;
    return out;
}

void CodecComunicatore::reset()
{
    UpModemDorvo = ::UpModemDorvo;
    DownModemDorvo = ::DownModemDorvo;
    UpTelefDorvo = ::UpTelefDorvo;
    DownTelDorvo = ::DownTelDorvo;
    Carica_Codici_CESA = ::Carica_Codici_CESA;
    Scarica_Codici_CESA = ::Scarica_Codici_CESA;
    UpModem = ::UpModem;
    DownModem = ::DownModem;
    UpTelefoni = ::UpTelefoni;
    DownTel = ::DownTel;
    UpModemLirnu = ::UpModemLirnu;
    DownModemLirnu = ::DownModemLirnu;
    UpTelefLirnu = ::UpTelefLirnu;
    DownTelLirnu = ::DownTelLirnu;
    ScaricaCallback = [](bool tipoB) { ::ScaricaCallback(tipoB); };
    FineCallback = [] { ::FineCallback(); };
}

CodecComunicatore& Comunicatore()
{
    static CodecComunicatore tabella = [] {
        CodecComunicatore t;
        t.reset();
        return t;
    }();
    return tabella;
}

namespace {
const RegistraStato registraStato([] { Comunicatore().reset(); });
}  // namespace
