#include "families/pask/AllarmiChiamataPask.h"

#include "link/Allarmi.h"

// By the words of the event: "Instant" and "Delayed" are burglary zones, hold-up and "24 hours" are
// 24-hour zones (as the bus panels number them), "Arming" is armed or disarmed by its phase; an event whose
// words name no type (service mode, memory, access...) is of none.
const TipoEventoPask kTipiEventoPask[16] = {
    {0, -1, 19},  {15, -1, 19}, {21, -1, 18}, {22, -1, 18}, {29, -1, 19}, {30, -1, 20},
    {31, -1, 20}, {32, -1, 22}, {34, -1, 31}, {36, -1, 24}, {55, -1, 25}, {61, 1, 16},
    {61, 0, 17},  {67, 1, 16},  {67, 0, 17},  {79, -1, 79},
};

int Tipo_AllarmePask(const QByteArray& record)
{
    if (record.isEmpty()) return 0;
    const int evento = static_cast<unsigned char>(record.at(0));
    const int fase = record.size() > 1 ? static_cast<unsigned char>(record.at(1)) : -2;
    for (const TipoEventoPask& t : kTipiEventoPask)
        if (t.evento == evento && (t.fase < 0 || t.fase == fase)) return t.tipo;
    return 0;
}

bool Decodifica_AllarmiPask(const QByteArray& messaggio)
{
    return Decodifica_Record(messaggio, 14, false, 0, [](const QByteArray& r) { return Byte_Allarme(r, 1); });
}
