#pragma once
// The configuration check of a wireless panel at connection: the device counts and the 16-bit configuration
// check word of its "UP_CONFIG" reply against the store, and on a difference (with the operator's consent) the
// capture: the whole panel uploaded, then the devices it did not report removed and its counts and check word
// stored.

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
[[nodiscard]] bool Leggi_ConfigPask(const QByteArray& risposta, bool pasq, ConfigPask& config);

enum class EsitoConfigPask {
    Ignorata,   // a reply of fewer than 8 bytes: nothing done
    Uguale,     // the stored check word is the panel's
    Rifiutata,  // the operator declined the capture: nothing changed
    Fallita,    // the check or the capture failed, or the stored check word could not be read (logged): the
                // store is as it was, so the next connection offers the capture again
    Catturata,  // the capture upload ran whole: the store holds the panel's configuration
};

// `caricaCattura` runs the whole upload in capture mode (StatoCatturaPask: the panel's counts in, the nodes
// found out) and returns true when it failed; without one (the whole upload of the family is not in this
// build) a difference is refused before anything is asked or changed. The capture runs under a Salvaguardia:
// when the upload fails (a block it could not read among them) or the configuration cannot be stored, the
// installation database is put back as it was, devices and check word included. Failures are logged as
// "FrmAnImpianto.UpConfigPask".
[[nodiscard]] EsitoConfigPask UpConfigPask(const QString& codice, bool pasq, const QByteArray& risposta,
                                           const std::function<bool()>& caricaCattura);
