#include "families/lirnu/AllarmiChiamataLirnu.h"

#include "link/RecordAllarmi.h"

int Codice_AllarmeLirnu(const QByteArray& record, bool tuvio)
{
    const int primo = Byte_Allarme(record, 1);
    const int k = primo & 15;
    const bool b = (primo & 128) != 0;
    const auto secondo = [&] {
        const int s = Byte_Allarme(record, 2) & 15;
        if (s == 10) return b ? 33 : 29;
        if (s == 11) return b ? 27 : 26;
        return 25;
    };
    if (!tuvio) {
        switch (k) {
        case 1: return b ? 28 : 18;
        case 2: return b ? 21 : 19;
        case 3: return b ? 32 : 20;
        case 4: return b ? 30 : 31;
        case 5: return b ? 23 : 22;
        case 6: return secondo();
        case 7: return 16;
        case 8: return 17;
        case 9: return 41;
        default: return 0;
        }
    }
    switch (k) {
    case 1: return b ? 28 : 18;
    case 2: return b ? 21 : 19;
    case 3: return b ? 21 : 19;
    case 4: return b ? 32 : 20;
    case 5: return b ? 36 : 35;
    case 6: return b ? 30 : 31;
    case 7: return b ? 23 : 22;
    case 8: return secondo();
    case 9: return b ? 16 : 17;
    case 10: return b ? 32 : 20;
    case 11: return 41;
    case 14: return b ? 62 : 63;
    default: return 0;
    }
}

AllarmiMessaggio Decodifica_AllarmiLirnu(const QByteArray& messaggio, bool tuvio)
{
    return Decodifica_Record(messaggio, tuvio ? 3 : 2, true, 1,
                             [tuvio](const QByteArray& r) { return Codice_AllarmeLirnu(r, tuvio); });
}

AllarmiMessaggio Decodifica_AllarmiChiamataLirnu(const MessaggioAllarme& m)
{
    // The registry's model, not the installation's database: the database may be missing, and its record
    // length would then be taken for the other models'.
    return Decodifica_AllarmiLirnu(m.dati, m.modello.trimmed() == QLatin1String("Tuvio"));
}
