#pragma once
// What the communicator codecs add to the frame of the structure codecs (codecs/structure/Codec.h): the
// selectors of the number and report-code transfers, passed explicitly or taken from the shared state, and
// the one-byte encodings of report codes and telephone numbers. Builders and parsers keep the structure
// codecs' rules: nothing is returned to send when a payload could not be built whole, a parser writes in one
// transaction and stamps `Impianti` only after its rows were stored.

#include "codecs/structure/Codec.h"

#include <QByteArray>
#include <QString>

// Shared state of the communicator transfers, set by the windows and sequences before a codec call.
struct CommStato {
    qint16 intSerialeCodici = 0;  // Dorvo bus line (0..3) of the next per-zone report-code payload or reply
    qint16 intNumTelefono = 0;    // Lirnu/Tuvio telephone number (0..5) of the next number payload or reply
    QString strNumCallback;       // the number a type-B callback request sends, as typed

    void reset() { *this = CommStato(); }
};
CommStato& StatoComm();

// The context of a communicator codec.
struct ContestoComm : ContestoCodec {
    int intSerialeCodici = 0;
    int intNumTelefono = 0;
    int intVersione12 = 0;  // Tuvio firmware 1.2: "," is a dial character
};
// The context of the shared state (Contesto_Corrente() and StatoComm(), the firmware flags of storage).
ContestoComm Contesto_Comm();

// A report code as one packed-BCD byte: 0..99 as tens and units nibbles, 100 and more 255 (no code).
// A negative code fails.
int Bcd_Codice(qint64 codice, const char* cosa);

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

// A block whose byte layout is not known: the builder and the parser refuse (logged under `nomeLog`), so
// nothing is sent and nothing is written.
RisultatoScarico Scarico_Senza_Tracciato(const char* nomeLog, const QString& strCodiceImp, const char* blocco);
RisultatoCarico Carico_Senza_Tracciato(const char* nomeLog, const QString& strCodiceImp, const char* blocco);
