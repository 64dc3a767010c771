/*
 * Maps the type byte of an alarm record to an alarm code, using a second byte where the type alone
 * does not decide, and passes that mapping to the general record decoder. Types not listed give 0.
 */
#include "families/dorvo/AllarmiChiamataDorvo.h"

#include "link/RecordAllarmi.h"

int Codice_AllarmeDorvo(const QByteArray& record)
{
    const int t = Byte_Allarme(record, 9);
    // Read on demand, so a record too short for byte 10 fails only for the types that need it.
    // Type 2 gives 27 when the byte is 0 and 26 otherwise.
    const auto q = [&] { return Byte_Allarme(record, 10) != 0; };
    switch (t) {
    case 0: case 1: case 8: case 29: case 50: return q() ? 19 : 21;
    case 2: return q() ? 26 : 27;
    case 3: return q() ? 29 : 33;
    case 21: case 22: case 23: case 24: case 27: case 28: return 18;
    case 30: case 31: return 20;
    case 32: return q() ? 22 : 23;
    case 34: return q() ? 31 : 30;
    case 36: return 24;
    case 37: case 61: return q() ? 16 : 17;
    case 39: case 55: return 25;
    case 60:
        switch (Byte_Allarme(record, 15)) {
        case 1: case 2: case 3: case 4: case 7: case 8: return 18;
        case 12: return 22;
        case 14: return 31;
        default: return 0;
        }
    case 62: return 17;
    case 63: return 34;
    case 77: return 41;
    case 79: return 79;
    default: return 0;
    }
}


AllarmiMessaggio Decodifica_AllarmiDorvo(const QByteArray& messaggio)
{
    return Decodifica_Record(messaggio, 22, true, 1, [](const QByteArray& r) { return Codice_AllarmeDorvo(r); });
}
