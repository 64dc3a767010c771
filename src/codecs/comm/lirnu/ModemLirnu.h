#pragma once
// The communicator block of a Lirnu or Tuvio panel ("DN_MODEM" / "UP_MODEM", table `Modem`). Its byte
// layout is not known: the builder and the parser refuse, so nothing is sent and nothing is written (the
// failure is logged and returned).

#include "codecs/comm/CodecComm.h"

RisultatoScarico DownModemLirnu(const ContestoComm& c);
RisultatoScarico DownModemLirnu();
RisultatoCarico UpModemLirnu(const ContestoComm& c, const QByteArray& risposta);
RisultatoCarico UpModemLirnu(const QByteArray& risposta);
