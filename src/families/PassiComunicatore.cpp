#include "families/PassiComunicatore.h"

#include "codecs/comm/CodecComm.h"
#include "codecs/comm/dorvo/ModemDorvo.h"
#include "codecs/comm/kest/ModemKest.h"
#include "codecs/comm/lirnu/ModemLirnu.h"
#include "codecs/comm/lirnu/TelefoniLirnu.h"
#include "common/StatiCondivisi.h"
#include "families/Callback.h"
#include "families/dorvo/SequenzeCodiciDorvo.h"

void CodecComunicatore::reset()
{
    UpModemDorvo = [](const QByteArray& r) { return ::UpModemDorvo(r); };
    DownModemDorvo = [] { return ::DownModemDorvo(); };
    UpTelefDorvo = [](const QByteArray& r, int larghezza) { return ::UpTelefDorvo(r, larghezza); };
    DownTelDorvo = [](int larghezza) { return ::DownTelDorvo(larghezza); };
    Carica_Codici_CESA = [](bool& fallito) { ::Carica_Codici_CESA(fallito); };
    Scarica_Codici_CESA = [](bool& fallito) { ::Scarica_Codici_CESA(fallito); };
    UpModem = [](const QByteArray& r) { return ::UpModem(r); };
    DownModem = [] { return ::DownModem(); };
    UpTelefoni = [](const QByteArray& r) { return ::UpTelefoni(r); };
    DownTel = [] { return ::DownTel(); };
    UpModemLirnu = [](const QByteArray& r) { return ::UpModemLirnu(r); };
    DownModemLirnu = [] { return ::DownModemLirnu(); };
    UpTelefLirnu = [](const QByteArray& r, int numero, int lunghezza) {
        StatoComm().intNumTelefono = qint16(numero);
        return ::UpTelefLirnu(r, lunghezza);
    };
    DownTelLirnu = [](int numero, int lunghezza) {
        StatoComm().intNumTelefono = qint16(numero);
        return ::DownTelLirnu(lunghezza);
    };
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
