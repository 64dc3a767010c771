#pragma once
// The query of the operations-log viewer: one statement over table Sistema for the filter in force, used by
// the grid, the printout and the deletion alike, so that the three always cover the same entries.

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

// The viewer's filter: mask bit 1 installation, 2 customer, 4 operator, 8 date range.
struct FiltroSistema {
    int intMascheraSel = 0;
    QString strImpianto;          // the code shown by the installation list (eight digits)
    int intIdClienteSel = 0;
    int intIdOperatoreSel = 0;
    QDateTime vntInizioSel;       // invalid before the first confirmed range
    QDateTime vntFineSel;
};

struct QuerySistema {
    QString condizioni;           // " WHERE ..." or "" (values as `?`)
    QVariantList parametri;
    QString Interrogazione() const;  // every column of the matching entries, newest first
    QString Dove() const;         // the conditions without "WHERE"; empty: every entry
};

// The query of the filter; nothing when a set criterion has no value to compare with (an installation bit
// without an eight-digit code, a date bit before any range was composed).
std::optional<QuerySistema> Componi_QuerySistema(const FiltroSistema& filtro);

// Reads a date "d-m-y" (any non-digit separates; a year below 100 is of this century) followed by a time
// "h.m" or "h.m.s"; an invalid QDateTime when the text cannot be read so.
QDateTime Leggi_DataOra(const QString& data, const QString& ora);
