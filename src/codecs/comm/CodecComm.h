#pragma once
// What the communicator codecs add to the frame of the structure codecs (codecs/structure/Codec.h): the
// selectors of the number and report-code transfers, passed in the context, the one-byte encodings of report
// codes and telephone numbers, and the blocks kept as the panel sent them.
// Builders and parsers keep the structure codecs' rules: nothing is returned to send when a payload could not
// be built whole, a parser writes in one transaction and stamps `Impianti` only after its rows were stored.

#include "codecs/structure/Codec.h"

#include <QByteArray>
#include <initializer_list>
#include <QString>

// Shared state of the communicator transfers.
struct CommStato {
    QString strNumCallback;  // the number a type-B callback request sends, as typed, set by its dialog

    void reset() { *this = CommStato(); }
};
CommStato& StatoComm();

// The context of a communicator codec, made by the window or sequence that runs it.
struct ContestoComm : ContestoCodec {
    int intSerialeCodici = 0;  // Dorvo bus line (0..3) of a per-zone report-code payload or reply
    int intNumTelefono = 0;    // Lirnu/Tuvio telephone number (0..5) of a number payload or reply
    int intVersione12 = 0;     // Tuvio firmware 1.2: "," is a dial character
};

// A telephone number packed into a field of `lunghezza` bytes, as the Lirnu family carries it: two
// characters a byte, high half first; "1".."9" as themselves, "0" as 10, "*" 11, "#" 12, "A".."C" 13..15 (a
// lower-case letter counts as its capital) and, when `virgola`, also "," as 11; then zero halves up to the
// end. With a `tipo` of 0..15 the last half of the field holds it (the number then has at most
// 2 x `lunghezza` - 1 characters); with a negative `tipo` the whole field is the number's. The stored "FF"
// (no number) packs to nothing; blanks around the number are not part of it. A character outside the set, or
// a number too long for the field, fails.
QByteArray CodificaNumero(const QString& numero, int lunghezza, int tipo, bool virgola);
// The first `cifre` halves of a packed field back as text, up to the first zero half ("" for none).
QString DecodificaNumero(const QByteArray& campo, int cifre, bool virgola);

// Blocks whose fields are not decoded travel as the panel sent them. The parser keeps the block in a BLOB
// column (the communicator block in `Blocco_Modem` of the `Modem` row, number slot n in `Blocco_Numero` of
// the n-th `NumTel` row) and leaves the decoded columns as they are; the builder sends the kept block back and
// refuses while none was received. `nomeLog` names the codec in the error log.

// A byte range of a block, 1-based and inclusive.
struct Tratto {
    int da, a;
};

// The communicator block of `lunghezza` bytes (0: any non-empty length).
RisultatoScarico Scarico_Blocco(const char* nomeLog, const ContestoComm& c, int lunghezza);
// Keeps the reply, which must have `lunghezza` bytes (0: any non-empty length), and stamps `timbro` (empty: no
// stamp). With `tratti` only those ranges of the reply replace the kept block's; while no whole block is kept
// the reply is kept whole.
RisultatoCarico Carico_Blocco(const char* nomeLog, const ContestoComm& c, const QByteArray& risposta, int lunghezza,
                              const QString& timbro, std::initializer_list<Tratto> tratti = {});

// The six number slots of `larghezza` bytes (one of `ammesse`), one a `NumTel` row, one after the other.
RisultatoScarico Scarico_Slot(const char* nomeLog, const ContestoComm& c, int larghezza,
                              std::initializer_list<int> ammesse);
// Keeps slots `primo` to 6 of the reply (six slots of `larghezza` bytes, one of `ammesse`) in their rows; the
// rows before stay as they are. Stamps `timbro` (empty: no stamp).
RisultatoCarico Carico_Slot(const char* nomeLog, const ContestoComm& c, const QByteArray& risposta, int larghezza,
                            std::initializer_list<int> ammesse, int primo, const QString& timbro);
