#include "families/kest/codecs/ModemKest.h"

namespace {
constexpr int kBlocco = 114;
constexpr int kSlot = 24;
}  // namespace

RisultatoScarico DownModem(const ContestoComm& c) { return Scarico_Blocco("Scarico.DownModem", c, kBlocco); }
RisultatoCarico UpModem(const ContestoComm& c, const QByteArray& r)
{
    return Carico_Blocco("Carico.UpModem", c, r, kBlocco, QStringLiteral("UpModem"));
}
RisultatoCarico UpModem1(const ContestoComm& c, const QByteArray& r)
{
    // Where the dialler settings lie in the block is not known: the panel's block is taken whole.
    return Carico_Blocco("Carico.UpModem1", c, r, kBlocco, {});
}

RisultatoScarico DownTel(const ContestoComm& c) { return Scarico_Slot("Scarico.DownTel", c, kSlot, {kSlot}); }
RisultatoCarico UpTelefoni(const ContestoComm& c, const QByteArray& r)
{
    return Carico_Slot("Carico.UpTelefoni", c, r, kSlot, {kSlot}, 1, QStringLiteral("UpNumTel"));
}
RisultatoCarico UpTelef1(const ContestoComm& c, const QByteArray& r)
{
    return Carico_Slot("Carico.UpTelef1", c, r, kSlot, {kSlot}, 1, {});
}
