/*
 * Sets up, empties and fills read-only table grids, and reads their cells back. Emptying and
 * filling leave at least one row, an item in each cell and the first cell current. A row's data is
 * kept on its first cell, where Riempi_Griglia puts it and Dato_Riga finds it.
 */
#include "registry/Griglie.h"

#include <QHeaderView>
#include <QTableWidget>

void Imposta_Griglia(QTableWidget* g, const QStringList& intestazioni, const QList<int>& larghezze)
{
    g->setColumnCount(int(intestazioni.size()));
    g->setHorizontalHeaderLabels(intestazioni);
    // Integer division: a width of 1500 gives 100 pixels. Surplus widths are ignored.
    for (int c = 0; c < larghezze.size() && c < g->columnCount(); ++c) g->setColumnWidth(c, larghezze[c] / 15);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    Azzera_Griglia(g);
}

void Azzera_Griglia(QTableWidget* g)
{
    g->clearContents();
    g->setRowCount(1);
    for (int c = 0; c < g->columnCount(); ++c) g->setItem(0, c, new QTableWidgetItem);
    g->setCurrentCell(0, 0);
}

void Riempi_Griglia(QTableWidget* g, const QStringList& righe, const QVariantList& dati, const QList<int>& centrate)
{
    // Restoring the earlier value keeps updates off for a caller that had already stopped them.
    const bool aggiorna = g->updatesEnabled();
    g->setUpdatesEnabled(false);
    g->clearContents();
    g->setRowCount(qMax<int>(1, int(righe.size())));
    const int colonne = g->columnCount();
    for (int r = 0; r < g->rowCount(); ++r) {
        const QStringList celle = r < righe.size() ? righe[r].split('\t') : QStringList();
        for (int c = 0; c < colonne; ++c) {
            // Short rows are padded and surplus cells dropped: "A\tB" in three columns gives "A",
            // "B" and an empty cell.
            auto* item = new QTableWidgetItem(c < celle.size() ? celle[c] : QString());
            if (centrate.contains(c)) item->setTextAlignment(Qt::AlignCenter);
            if (c == 0 && r < dati.size()) item->setData(Qt::UserRole, dati[r]);
            g->setItem(r, c, item);
        }
    }
    g->setCurrentCell(0, 0);
    g->setUpdatesEnabled(aggiorna);
}

QString Testo_Cella(const QTableWidget* g, int riga, int colonna)
{
    const QTableWidgetItem* i = g->item(riga, colonna);
    return i ? i->text() : QString();
}

QVariant Dato_Riga(const QTableWidget* g, int riga)
{
    const QTableWidgetItem* i = g->item(riga, 0);
    return i ? i->data(Qt::UserRole) : QVariant();
}
