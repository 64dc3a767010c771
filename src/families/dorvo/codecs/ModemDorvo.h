#pragma once
// The communicator block of a Dorvo panel ("DN_MODEM" / "UP_MODEM", 58 bytes, table `Modem`) and its six
// telephone-number slots ("DN_NUM_TEL" / "UP_NUM_TEL", slots of 22 or 30 bytes, table `NumTel`). Their
// fields are not decoded: the block and the slots are kept as the panel sent them and sent back unchanged
// (Carico_Blocco, Carico_Slot); a download before any upload is refused.

#include "codecs/comm/CodecComm.h"

// The slot width of the telephone numbers: 22 bytes for firmware class 0, else 30.
int Larghezza_SlotDorvo(int intVersioneCentrale);

RisultatoScarico DownModemDorvo(const ContestoComm& c);
RisultatoCarico UpModemDorvo(const ContestoComm& c, const QByteArray& risposta);
// The re-read before a download by an operator of level 5 or 6: bytes 1 to 6 and 8 to 10 of the panel's
// block (its dialler and answering settings) replace the kept block's (no stamp).
RisultatoCarico UpModem1_Dorvo(const ContestoComm& c, const QByteArray& risposta);

RisultatoScarico DownTelDorvo(const ContestoComm& c, int larghezza);
RisultatoCarico UpTelefDorvo(const ContestoComm& c, const QByteArray& risposta, int larghezza);
// The re-read: the panel's six slots replace the kept ones (no stamp). Slots 1 and 2 go back as the panel
// holds them too: no layout of a slot is known, so the numbers an operator saves cannot be written into one,
// and the kept slots of an older upload may be stale.
RisultatoCarico UpTelef1_Dorvo(const ContestoComm& c, const QByteArray& risposta, int larghezza);
