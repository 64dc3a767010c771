#pragma once
// The communicator block of a Kest panel ("DN_MODEM" / "UP_MODEM", 114 ASCII characters, table `Modem`)
// and its six telephone-number slots of 24 characters ("DN_NUM_TEL" / "UP_NUM_TEL", 144 characters, table
// `NumTel`). Their character layouts are not known: every builder and parser here refuses, so nothing is
// sent and nothing is written (the failure is logged and returned).

#include "codecs/comm/CodecComm.h"

RisultatoScarico DownModem(const ContestoComm& c);
RisultatoScarico DownModem();
RisultatoCarico UpModem(const ContestoComm& c, const QByteArray& risposta);
RisultatoCarico UpModem(const QByteArray& risposta);
// The re-read before a download by an operator of level 5 or 6: nine dialler settings (no stamp).
RisultatoCarico UpModem1(const ContestoComm& c, const QByteArray& risposta);
RisultatoCarico UpModem1(const QByteArray& risposta);

RisultatoScarico DownTel(const ContestoComm& c);
RisultatoScarico DownTel();
RisultatoCarico UpTelefoni(const ContestoComm& c, const QByteArray& risposta);
RisultatoCarico UpTelefoni(const QByteArray& risposta);
// The re-read of numbers 3 to 6 (no stamp).
RisultatoCarico UpTelef1(const ContestoComm& c, const QByteArray& risposta);
RisultatoCarico UpTelef1(const QByteArray& risposta);
