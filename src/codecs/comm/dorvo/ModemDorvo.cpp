/*
 * Hands the Dorvo communicator block and telephone slots to the shared block and slot routines,
 * adding the log name, the size and, for uploads, the column to stamp. An overload without a
 * context takes the current one from Contesto_Comm() and forwards to its explicit twin, so both
 * follow one path.
 */
#include "codecs/comm/dorvo/ModemDorvo.h"

namespace {
constexpr int kBlocco = 58;
// Both widths are listed whatever the firmware; matching the width to the panel is left to the
// caller, through Larghezza_SlotDorvo.
constexpr std::initializer_list<int> kLarghezze{22, 30};
}  // namespace

// Any value but 0, negative ones included, gives 30: six slots then take 180 bytes instead of 132.
int Larghezza_SlotDorvo(int intVersioneCentrale) { return intVersioneCentrale == 0 ? 22 : 30; }

RisultatoScarico DownModemDorvo(const ContestoComm& c) { return Scarico_Blocco("Scarico.DownModemDorvo", c, kBlocco); }
RisultatoScarico DownModemDorvo() { return DownModemDorvo(Contesto_Comm()); }

RisultatoCarico UpModemDorvo(const ContestoComm& c, const QByteArray& r)
{
    return Carico_Blocco("Carico.UpModemDorvo", c, r, kBlocco, QStringLiteral("UpModem"));
}
RisultatoCarico UpModemDorvo(const QByteArray& risposta) { return UpModemDorvo(Contesto_Comm(), risposta); }

RisultatoCarico UpModem1_Dorvo(const ContestoComm& c, const QByteArray& r)
{
    // Bytes 1 to 6 and 8 to 10 carry the dialler and answering settings.
    return Carico_Blocco("Carico.UpModem1_Dorvo", c, r, kBlocco, {}, {{1, 6}, {8, 10}});
}
RisultatoCarico UpModem1_Dorvo(const QByteArray& risposta) { return UpModem1_Dorvo(Contesto_Comm(), risposta); }

RisultatoScarico DownTelDorvo(const ContestoComm& c, int larghezza)
{
    return Scarico_Slot("Scarico.DownTelDorvo", c, larghezza, kLarghezze);
}
RisultatoScarico DownTelDorvo(int larghezza) { return DownTelDorvo(Contesto_Comm(), larghezza); }

RisultatoCarico UpTelefDorvo(const ContestoComm& c, const QByteArray& r, int larghezza)
{
    return Carico_Slot("Carico.UpTelefDorvo", c, r, larghezza, kLarghezze, 1, QStringLiteral("UpNumTel"));
}
RisultatoCarico UpTelefDorvo(const QByteArray& risposta, int larghezza)
{
    return UpTelefDorvo(Contesto_Comm(), risposta, larghezza);
}

RisultatoCarico UpTelef1_Dorvo(const ContestoComm& c, const QByteArray& r, int larghezza)
{
    // Starts at number 3 where UpTelefDorvo starts at 1, and the empty column name leaves the
    // earlier upload stamp alone.
    return Carico_Slot("Carico.UpTelef1_Dorvo", c, r, larghezza, kLarghezze, 3, {});
}
RisultatoCarico UpTelef1_Dorvo(const QByteArray& risposta, int larghezza)
{
    return UpTelef1_Dorvo(Contesto_Comm(), risposta, larghezza);
}
