#include "families/pask/AllarmiChiamataPask.h"

#include "link/RecordAllarmi.h"

int Tipo_AllarmePask(const QByteArray& record)
{
    if (record.isEmpty()) return 0;
    const int evento = static_cast<unsigned char>(record.at(0));
    const int fase = record.size() > 1 ? static_cast<unsigned char>(record.at(1)) : -2;
    for (const TipoEventoPask& t : kTipiEventoPask)
        if (t.evento == evento && (t.fase < 0 || t.fase == fase)) return t.tipo;
    return 0;
}

AllarmiMessaggio Decodifica_AllarmiPask(const QByteArray& messaggio)
{
    return Decodifica_Record(messaggio, 14, false, 0, [](const QByteArray& r) { return Byte_Allarme(r, 1); });
}
