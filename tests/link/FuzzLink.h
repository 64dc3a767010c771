#pragma once
// Shared by the fuzz test and the libFuzzer target: feeds chunks to the receivers without a port.

#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "registry/Selezione.h"

#include <QByteArray>

inline void Fuzz_Azzera()
{
    Trama().reset();
    Sessione_Scrittura().reset();
    Selezione().reset();
}

inline void Fuzz_Ricevi(const QByteArray& chunk, int trama)
{
    Sessione_Scrittura().intTipoTrama = qint16(trama);
    Sessione_Scrittura().booInLinea = true;
    Ricevi_Dati(chunk);
}

// After a silence, a good poll with a text pending is answered with that text as the frame in hand.
inline bool Fuzz_PollRisposto(const QByteArray& poll, int trama, const QByteArray& atteso)
{
    Sessione_Scrittura().intTipoTrama = qint16(trama);
    Trama().msUltimaRicezione -= 2 * kSilenzioTramaMs;
    Trama().strIngresso.clear();
    Trama().strComandoTx = "ok";
    Trama().strTramaTx.clear();
    Ricevi_Dati(poll);
    const bool ok = Trama().strTramaTx == atteso;
    Trama().strComandoTx.clear();
    return ok;
}
