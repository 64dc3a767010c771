#pragma once
// The callback request ("DN_CALLBACK") that asks a panel to hang up and call the workstation back, and the
// end of the session that follows it. No window: the installation card lends its controls through
// Azioni_Callback(), which it fills when it loads and empties when it unloads (an empty action is skipped).

#include "codecs/comm/CodecComm.h"

#include <functional>

struct AzioniCallback {
    std::function<void(bool)> abilitaScheda;        // enable (true) or disable the card
    std::function<void(const QString&)> stato;      // a text in the card's status panel
    std::function<void()> disabChiama;              // Disab_Chiama: the call controls off
    std::function<void()> abilChiama;               // Abil_Chiama: the call controls on
    std::function<void()> abilitaCallback;          // Abilita_callback: the callback option's display rule
    std::function<void(const QString&)> didascaliaChiama;  // the caption of the call button
    std::function<void(bool)> abilitaChkCallback;   // chkCallback enabled or not

    void reset() { *this = AzioniCallback(); }
};
AzioniCallback& Azioni_Callback();

// The payload of "DN_CALLBACK": empty for a type-A request; for type B `strNumCallback` packed as a
// telephone number (CodificaNumero, no kind) into 12 bytes for the families below Pask. The packing of a
// Pask/Pasq number (14 bytes) is not known: that payload is refused.
RisultatoScarico DatiCallback(int intFamiglia, bool booTipoB, const QString& strNumCallback);

// Busy state on and the card disabled; builds the payload (type B: `strNumCallback` of StatoComm()) and
// sends "DN_CALLBACK" (35 s, caption text 934 in upper case); a payload that could not be built is not
// sent. Anything but "OK_MATE" shows text 935 in upper case on the card, "OK_MATE" writes the
// operations-log entry (934, 32) with the customer. Busy state off, the card enabled, then FineCallback.
void ScaricaCallback(bool booTipoB);

// Ends the session after a callback request (or without one): busy state on, `booAllarmiRicevuti` off, the
// call controls off, the session ended, `strEsitoScarico` = text 217, the call button captioned text 89,
// chkCallback enabled for levels 1 and 2, the call controls on, the callback display rule, status text
// 437, busy state off and the normal pointer.
void FineCallback();
