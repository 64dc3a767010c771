#pragma once
// The communicator block of a Kest panel ("DN_MODEM" / "UP_MODEM", 114 ASCII characters, table `Modem`)
// and its six telephone-number slots of 24 characters ("DN_NUM_TEL" / "UP_NUM_TEL", 144 characters, table
// `NumTel`). Their fields are not decoded: the block and the slots are kept as the panel sent them and sent
// back unchanged (Carico_Blocco, Carico_Slot); a download before any upload is refused.

#include "codecs/comm/CodecComm.h"

RisultatoScarico DownModem(const ContestoComm& c);
RisultatoCarico UpModem(const ContestoComm& c, const QByteArray& risposta);
// The re-read before a download by an operator of level 5 or 6: the panel's block replaces the kept one
// whole, as the places of its nine dialler settings are not known (no stamp).
RisultatoCarico UpModem1(const ContestoComm& c, const QByteArray& risposta);

RisultatoScarico DownTel(const ContestoComm& c);
RisultatoCarico UpTelefoni(const ContestoComm& c, const QByteArray& risposta);
// The re-read: the panel's six slots replace the kept ones (no stamp). Slots 1 and 2 go back as the panel
// holds them too: no layout of a slot is known, so the numbers an operator saves cannot be written into one,
// and the kept slots of an older upload may be stale.
RisultatoCarico UpTelef1(const ContestoComm& c, const QByteArray& risposta);
