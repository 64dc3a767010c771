#pragma once
// The communicator block of a Dorvo panel ("DN_MODEM" / "UP_MODEM", 58 bytes, table `Modem`) and its six
// telephone-number slots ("DN_NUM_TEL" / "UP_NUM_TEL", slots of 22 or 30 bytes, table `NumTel`). Their
// byte layouts are not known: every builder and parser here refuses, so nothing is sent and nothing is
// written (the failure is logged and returned).

#include "codecs/comm/CodecComm.h"

// The slot width of the telephone numbers: 22 bytes for firmware class 0, else 30.
int Larghezza_SlotDorvo(int intVersioneCentrale);

RisultatoScarico DownModemDorvo(const ContestoComm& c);
RisultatoScarico DownModemDorvo();
RisultatoCarico UpModemDorvo(const ContestoComm& c, const QByteArray& risposta);
RisultatoCarico UpModemDorvo(const QByteArray& risposta);
// The re-read before a download by an operator of level 5 or 6: eleven dialler settings (no stamp).
RisultatoCarico UpModem1_Dorvo(const ContestoComm& c, const QByteArray& risposta);
RisultatoCarico UpModem1_Dorvo(const QByteArray& risposta);

RisultatoScarico DownTelDorvo(const ContestoComm& c, int larghezza);
RisultatoScarico DownTelDorvo(int larghezza);
RisultatoCarico UpTelefDorvo(const ContestoComm& c, const QByteArray& risposta, int larghezza);
RisultatoCarico UpTelefDorvo(const QByteArray& risposta, int larghezza);
// The re-read of numbers 3 to 6 (no stamp).
RisultatoCarico UpTelef1_Dorvo(const ContestoComm& c, const QByteArray& risposta, int larghezza);
RisultatoCarico UpTelef1_Dorvo(const QByteArray& risposta, int larghezza);
