#pragma once
// The communicator block of a Lirnu or Tuvio panel ("DN_MODEM" / "UP_MODEM", table `Modem`). Its fields
// are not decoded: the whole reply (any non-empty length) is kept as the panel sent it and sent back
// unchanged (Carico_Blocco); a download before any upload is refused.

#include "codecs/comm/CodecComm.h"

RisultatoScarico DownModemLirnu(const ContestoComm& c);
RisultatoCarico UpModemLirnu(const ContestoComm& c, const QByteArray& risposta);
