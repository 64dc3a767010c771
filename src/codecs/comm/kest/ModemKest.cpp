/*
 * Hands the Kest communicator block and telephone slots to the shared block and slot routines with
 * fixed sizes, so callers pass no width. The short overloads add the context from Contesto_Comm()
 * and forward to the explicit ones.
 */
#include "codecs/comm/kest/ModemKest.h"

namespace {
constexpr int kBlocco = 114;
// Serves both as the width asked for and as the sole permitted one, so changing it moves the two
// together.
constexpr int kSlot = 24;
}  // namespace

RisultatoScarico DownModem(const ContestoComm& c) { return Scarico_Blocco("Scarico.DownModem", c, kBlocco); }
RisultatoScarico DownModem() { return DownModem(Contesto_Comm()); }
RisultatoCarico UpModem(const ContestoComm& c, const QByteArray& r)
{
    return Carico_Blocco("Carico.UpModem", c, r, kBlocco, QStringLiteral("UpModem"));
}
RisultatoCarico UpModem(const QByteArray& risposta) { return UpModem(Contesto_Comm(), risposta); }
RisultatoCarico UpModem1(const ContestoComm& c, const QByteArray& r)
{
    // Where the dialler settings lie in the block is not known: the panel's block is taken whole.
    return Carico_Blocco("Carico.UpModem1", c, r, kBlocco, {});
}
RisultatoCarico UpModem1(const QByteArray& risposta) { return UpModem1(Contesto_Comm(), risposta); }

RisultatoScarico DownTel(const ContestoComm& c) { return Scarico_Slot("Scarico.DownTel", c, kSlot, {kSlot}); }
RisultatoScarico DownTel() { return DownTel(Contesto_Comm()); }
RisultatoCarico UpTelefoni(const ContestoComm& c, const QByteArray& r)
{
    return Carico_Slot("Carico.UpTelefoni", c, r, kSlot, {kSlot}, 1, QStringLiteral("UpNumTel"));
}
RisultatoCarico UpTelefoni(const QByteArray& risposta) { return UpTelefoni(Contesto_Comm(), risposta); }
RisultatoCarico UpTelef1(const ContestoComm& c, const QByteArray& r)
{
    // The 3 skips the first two numbers, which UpTelefoni includes by passing 1; the empty name
    // means no stamp.
    return Carico_Slot("Carico.UpTelef1", c, r, kSlot, {kSlot}, 3, {});
}
RisultatoCarico UpTelef1(const QByteArray& risposta) { return UpTelef1(Contesto_Comm(), risposta); }
