#pragma once
// The list grids of the registry windows: a header row, then one row per record, with one empty row when
// there is none (shown unselected; a click on it selects nothing). A row is handed over as one text, its cells
// joined by TAB. Columns are as wide as their heading and their contents, never narrower than designed, so
// no heading and no code is cut.

#include <QString>
#include <QStringList>
#include <QVariant>

class QTableWidget;

// Columns: header texts and widths in twips (1/1440 inch; 15 to a pixel here), the narrowest each may be.
void Imposta_Griglia(QTableWidget* griglia, const QStringList& intestazioni, const QList<int>& larghezze);
// Widens every column to its heading and its contents (the designed width is the least); Riempi_Griglia and
// Azzera_Griglia call it.
void Adatta_Colonne(QTableWidget* griglia);
// Back to one empty data row.
void Azzera_Griglia(QTableWidget* griglia);
// Fills the grid with the rows given (each TAB-joined); none keeps the one empty row. `dati`, when given,
// is stored with column 0 of each row (Qt::UserRole), `centrate` lists the centred columns.
void Riempi_Griglia(QTableWidget* griglia, const QStringList& righe, const QVariantList& dati = {},
                    const QList<int>& centrate = {});
// The text of a cell ("" past the grid).
QString Testo_Cella(const QTableWidget* griglia, int riga, int colonna);
// The data stored with column 0 of a row.
QVariant Dato_Riga(const QTableWidget* griglia, int riga);
