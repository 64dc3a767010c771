#pragma once
// The communicator block of the wireless family ("UP_MODEM" in pieces, "DN_MODEM" in pieces of 40 bytes):
// 1246 bytes on a `Pask`, 1290 on a `Pasq`. Known here: the per-event tables at positions 22 to 71 (A) and
// 72 to 121 (B), counted from 1, and the SMS texts, 40 bytes each from position 527. The rest of the block
// (telephones, network, dialling and test-call settings, receiver codes) is kept as the panel last sent it
// (`Modem`.`Blocco_Modem`) and goes back unchanged: the edits of the communicator window's other pages
// (`NumTel`, `Modem`) do not travel. A download always carries the default per-event tables. No block is
// built before one was uploaded.

#include "codecs/structure/Codec.h"
#include "families/pask/stores/ModemPask.h"

#include <QByteArray>
#include <QString>

// The block length of an installation of `famiglia` (0 outside the wireless family).
int Lunghezza_BloccoModemPask(int famiglia);

// Stores an uploaded block (at least the family's length): the whole block, its per-event tables into the
// installation's images `img` and its SMS texts into `MsgSms`, each to the row of its position's kind; then
// stamps "Modem" up.
RisultatoCarico UpModemPask(const QString& codice, PaskImmaginiModem& img, int famiglia, const QByteArray& blocco);
// The block to download: the last uploaded one with the default per-event tables and the stored SMS texts
// (built through `img`). Fails while no block of the family's length is kept (`mancante` then true: an upload
// must come first). Stamps nothing: the caller stamps the download once the panel took every piece.
RisultatoScarico DownModemPask(const QString& codice, PaskImmaginiModem& img, int famiglia, bool* mancante = nullptr);

// Pieces of a download: piece n (1 on) is the byte n followed by the next 40 bytes of the block.
QList<QByteArray> Pezzi_BloccoModemPask(const QByteArray& blocco);
