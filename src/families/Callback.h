#pragma once
// The callback request ("DN_CALLBACK") that asks a panel to hang up and call the workstation back, and the
// end of the session that follows it. No window: the installation card lends its controls through
// Azioni_Callback() (registry/AzioniCallback.h) and asks for the request through its family's descriptor
// (`registro.callback`, filled by Parte_Callback()).

#include "codecs/comm/CodecComm.h"
#include "registry/AzioniCallback.h"
#include "shell/RegistroFamiglia.h"

// The payload of "DN_CALLBACK": empty for a type-A request; for type B `strNumCallback` packed as a
// telephone number (CodificaNumero, no kind) into 12 bytes for the families below Pask. The packing of a
// Pask/Pasq number (14 bytes) is not known: that payload is refused.
RisultatoScarico DatiCallback(int intFamiglia, bool booTipoB, const QString& strNumCallback);

// Busy state on and the card disabled; builds the payload for the family of `impianto`, the card's
// installation (type B: `strNumCallback` of StatoComm()) and sends "DN_CALLBACK" to it (35 s, caption text
// 934 in upper case); a payload that could not be built is not sent. A download not done shows text 935 in
// upper case on the card, one done writes the operations-log entry (934, 32) under that installation and its
// customer. Busy state off, the card enabled, then FineCallback.
void ScaricaCallback(const ImpiantoScelto& impianto, bool booTipoB);

// Ends the session after a callback request (or without one): busy state on, `booAllarmiRicevuti` off, the
// call controls off, the session ended, `strEsitoScarico` = text 217, the call button captioned text 89,
// chkCallback enabled for levels 1 and 2, the call controls on, the callback display rule, status text
// 437, busy state off and the normal pointer.
void FineCallback();

// The callback flags of a panel as its last call found them: its family's start-up sets them (the Lirnu
// configuration reply, the wireless communicator settings), the card's callback part reads them. A part of the
// installation's object.
struct CallbackPannello {
    qint16 intCallbackTipoA = 0;
    qint16 intCallbackTipoB = 0;
    void reset() { *this = CallbackPannello(); }
};
inline CallbackPannello& StatoCallback(StatoImpianto& stato) { return stato.Parte<CallbackPannello>(); }

// The card's callback part of a family that offers the option: the kind from the connected panel's callback
// flags (StatoCallback() of the card's installation, type A first), the request and the end of the session through the communicator
// table (Comunicatore()).
CallbackFamiglia Parte_Callback();
