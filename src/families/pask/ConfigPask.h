#pragma once
// The configuration check of a wireless panel at connection: the device counts and the 16-bit configuration
// check word of its "UP_CONFIG" reply against the store, and on a difference (with the operator's consent) the
// capture: every stored device cleared, the panel's counts and check word stored, the whole panel uploaded.

#include <QByteArray>
#include <QString>
#include <functional>

// The counts and check word of an "UP_CONFIG" reply: `Pask` bytes 1..8 (check word in 7 and 8), `Pasq` bytes
// 1..9 (a third input count in 7, the check word in 8 and 9), the check word's high byte first.
struct ConfigPask {
    qint16 ClsIngressi = 0, ClsUscite = 0, Tastiere = 0, Telecomandi = 0;
    qint32 CRC = 0;
};
// Nothing when the reply is too short for the model.
bool Leggi_ConfigPask(const QByteArray& risposta, bool pasq, ConfigPask& config);

enum class EsitoConfigPask {
    Ignorata,   // a reply of fewer than 8 bytes: nothing done
    Uguale,     // the stored check word is the panel's
    Rifiutata,  // the operator declined the capture: nothing changed
    Fallita,    // the check or the capture failed (logged); the store holds no device of the panel
    Catturata,  // the capture upload ran: the store holds the panel's configuration
};

// `caricaCattura` runs the whole upload in capture mode and returns true when it failed; without one (the
// whole upload of the family is not in this build) a difference is refused before anything is asked or
// changed. After a failed capture the devices are cleared again and the previous check words put back, so
// that the next connection offers the capture again. Failures are logged as "FrmAnImpianto.UpConfigPask".
EsitoConfigPask UpConfigPask(const QString& codice, bool pasq, const QByteArray& risposta,
                             const std::function<bool()>& caricaCattura);
