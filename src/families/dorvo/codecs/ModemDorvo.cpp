#include "families/dorvo/codecs/ModemDorvo.h"

namespace {
constexpr int kBlocco = 58;
constexpr std::initializer_list<int> kLarghezze{22, 30};
}  // namespace

int Larghezza_SlotDorvo(int intVersioneCentrale) { return intVersioneCentrale == 0 ? 22 : 30; }

RisultatoScarico DownModemDorvo(const ContestoComm& c) { return Scarico_Blocco("Scarico.DownModemDorvo", c, kBlocco); }

RisultatoCarico UpModemDorvo(const ContestoComm& c, const QByteArray& r)
{
    return Carico_Blocco("Carico.UpModemDorvo", c, r, kBlocco, QStringLiteral("UpModem"));
}

RisultatoCarico UpModem1_Dorvo(const ContestoComm& c, const QByteArray& r)
{
    // Bytes 1 to 6 and 8 to 10 carry the dialler and answering settings.
    return Carico_Blocco("Carico.UpModem1_Dorvo", c, r, kBlocco, {}, {{1, 6}, {8, 10}});
}

RisultatoScarico DownTelDorvo(const ContestoComm& c, int larghezza)
{
    return Scarico_Slot("Scarico.DownTelDorvo", c, larghezza, kLarghezze);
}

RisultatoCarico UpTelefDorvo(const ContestoComm& c, const QByteArray& r, int larghezza)
{
    return Carico_Slot("Carico.UpTelefDorvo", c, r, larghezza, kLarghezze, 1, QStringLiteral("UpNumTel"));
}

RisultatoCarico UpTelef1_Dorvo(const ContestoComm& c, const QByteArray& r, int larghezza)
{
    return Carico_Slot("Carico.UpTelef1_Dorvo", c, r, larghezza, kLarghezze, 1, {});
}
