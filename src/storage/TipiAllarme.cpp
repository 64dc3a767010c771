#include "storage/TipiAllarme.h"

// By the words of the event: "Instant" and "Delayed" are burglary zones, hold-up and "24 hours" are
// 24-hour zones (as the bus panels number them), "Arming" is armed or disarmed by its phase; an event whose
// words name no type (service mode, memory, access...) is of none.
const TipoEventoPask kTipiEventoPask[16] = {
    {0, -1, 19},  {15, -1, 19}, {21, -1, 18}, {22, -1, 18}, {29, -1, 19}, {30, -1, 20},
    {31, -1, 20}, {32, -1, 22}, {34, -1, 31}, {36, -1, 24}, {55, -1, 25}, {61, 1, 16},
    {61, 0, 17},  {67, 1, 16},  {67, 0, 17},  {79, -1, 79},
};

const QString& Sql_TipoAllarme()
{
    // Constants only: an index's expression takes no parameters. The phase is compared as a byte, whether
    // the record is stored as a blob or as text.
    static const QString espressione = [] {
        QString casi;
        for (const TipoEventoPask& e : kTipiEventoPask) {
            casi += QStringLiteral(" WHEN Allarme = %1").arg(e.evento);
            if (e.fase >= 0)
                casi += QStringLiteral(" AND substr(CAST(Info AS BLOB), 2, 1) = x'%1'").arg(e.fase, 2, 16, QLatin1Char('0'));
            casi += QStringLiteral(" THEN %1").arg(e.tipo);
        }
        return QStringLiteral("(CASE WHEN trim(Tipo) IN ('Pask', 'Pasq') THEN CASE%1 END ELSE Allarme END)").arg(casi);
    }();
    return espressione;
}
