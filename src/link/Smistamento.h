#pragma once
// The dispatch of complete panel messages by their code (the first byte): replies become the command status,
// calls and announcements go to their handlers, the rest is acknowledged, dropped or rejected.

#include <QByteArray>

// What a message of a code and length asks for.
enum class AzioneMessaggio {
    Vuoto,               // empty message: the empty frame goes out
    ChiamataAllarme,     // an alarm call
    MessaggioPannello,   // a panel message (length framing)
    Identificazione,     // the panel's identification
    CommutaLirnu,        // switch to the length framing of a Lirnu panel
    ChiamataProgrammazione,
    CodiceBCD,           // the panel's installation code in BCD
    Risposta,            // the reply to an upload: becomes the command status
    RispostaErrata,      // a block-framing reply of the wrong length: "KO_MATES"
    Ignora,              // taken in silence
    Rifiuta,             // NAK
};

AzioneMessaggio Classifica_MessaggioBlocchi(const QByteArray& messaggio);
AzioneMessaggio Classifica_MessaggioLunghezza(const QByteArray& messaggio);
// The exact length (code included) of a block-framing reply code 32..39, else 0.
int Lunghezza_RispostaBlocchi(int codice);

// Take strMessaggioRx and empty it. `ultima`: the data of the block-framing message's last frame (what a
// refused alarm message's resend brings again).
void Smista_MessaggioBlocchi(QByteArray ultima);
void Smista_MessaggioLunghezza();
// Message 9: "_" as its second byte switches the line to the Lirnu length framing; anything else ends the call.
void Commuta_Lirnu(const QByteArray& messaggio);
