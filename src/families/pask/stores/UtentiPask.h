#pragma once
// The users of a wireless panel: rows of `Chiavi` of the installation database (places by `UsrCode`), held in
// memory as the installation's user image, through which the codes and keys window and the users transfers
// hand them over.

#include "common/StatoImpianto.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

struct PaskUserRec {
    qint16 UsrCode = -1;  // -1: a free place
    qint16 UsrOn = 0;
    qint16 UsrLevel = 0;
    qint16 UsrPar1 = 0;
    qint16 UsrPar2 = 0;
    qint16 UsrPar3 = 0;
    QString UsrNoun;
    QString UsrArea = QStringLiteral("000000000");  // character 1 all areas, then areas 1, 2, ...
};

constexpr int kPaskPostiUtente = 32;

// The user image of one installation.
struct PaskUtenti {
    std::array<PaskUserRec, 33> aPaskUser{};  // places 0 to 32; the store procedures use 0 to 31
    int caricati = 0;  // the places the last load filled; -1 after a load that failed
};
// The user image of an installation: a part of its own object, so that a window or a step of another
// installation never fills the places a window of this one edits.
inline PaskUtenti& UtentiPask(StatoImpianto& stato) { return stato.Parte<PaskUtenti>(); }

PaskUserRec PaskUserNew();
// Places 0 to 31 become free; place 32 is left as it was.
void PaskUserClearImage(PaskUtenti& img);
// Clears the image, then loads the installation's users with `UsrCode` >= `codiceIniziale` in table order into
// places 0 onward (at most 32). The number loaded; 0 after a failure (logged as "PaskDbUserGetImage").
[[nodiscard]] qint16 PaskDbUserGetImage(const QString& codice, PaskUtenti& img, qint16 codiceIniziale);
// The last load of `img` read the table (none loaded counts; a failure does not).
[[nodiscard]] bool PaskUserImageLoaded(const PaskUtenti& img);
// Writes the loaded places back over their rows, each by its `UsrCode` (the key of a user row, never its
// position), in one transaction; the places past the count of the last load are not written. Refused
// (false, nothing written) after a load that failed, since the image then holds defaults where the table
// holds users. False after a failure (logged as "PaskDbUserEditImage").
[[nodiscard]] bool PaskDbUserEditImage(const QString& codice, const PaskUtenti& img, qint16 codiceIniziale);
// Deletes the users with `UsrCode` >= `codiceIniziale`; false after a failure (logged as "PaskDbUserDelete").
[[nodiscard]] bool PaskDbUserDelete(const QString& codice, qint16 codiceIniziale);
// Appends every used place of the image (free places are skipped); false after a failure ("PaskDbUserAddImage").
[[nodiscard]] bool PaskDbUserAddImage(const QString& codice, const PaskUtenti& img);
// The two above as one transaction: the users from `codiceIniziale` up are replaced by the image, or nothing
// changes (logged as "PaskDbUserReplaceImage").
[[nodiscard]] bool PaskDbUserReplaceImage(const QString& codice, const PaskUtenti& img, qint16 codiceIniziale);

// The keys blocks of the users (Pask and Pasq): the 13-byte block of user `idn` as the user image holds it
// (empty: no such user; nothing: a value outside its byte); the collected user blocks of one upload replace the
// users from 4 up, through the image `img`. Both carry the areas 1 to `limSettori` (intLimSettori, at most 8),
// area i as bit i - 1. Failures are logged as the codes and keys blocks' are (programming/CodiciChiavi.h).
constexpr int kBloccoUtentePask = 13;
[[nodiscard]] std::optional<QByteArray> DownChiaviPask(const PaskUtenti& img, int idn, int limSettori);
[[nodiscard]] bool UpChiaviPask(const QString& codice, PaskUtenti& img, const QByteArray& risposta, int limSettori);
