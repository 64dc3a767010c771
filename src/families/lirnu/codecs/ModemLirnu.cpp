#include "families/lirnu/codecs/ModemLirnu.h"

// The block has no fixed length: whatever the panel sends is kept and sent back.
RisultatoScarico DownModemLirnu(const ContestoComm& c) { return Scarico_Blocco("Scarico.DownModemLirnu", c, 0); }
RisultatoCarico UpModemLirnu(const ContestoComm& c, const QByteArray& r)
{
    return Carico_Blocco("Carico.UpModemLirnu", c, r, 0, QStringLiteral("UpModem"));
}
