#include "shell/Griglie.h"

#include <QHeaderView>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

namespace {
const char* const kLarghezze = "larghezzeMinime";

// The one row of an empty grid: blank, and nothing to select.
void Riga_Vuota(QTableWidget* g)
{
    g->setRowCount(1);
    for (int c = 0; c < g->columnCount(); ++c) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        g->setItem(0, c, item);
    }
    g->clearSelection();
    g->setCurrentItem(nullptr);
}
}  // namespace

void Imposta_Griglia(QTableWidget* g, const QStringList& intestazioni, const QList<int>& larghezze)
{
    g->setColumnCount(int(intestazioni.size()));
    g->setHorizontalHeaderLabels(intestazioni);
    QVariantList minime;
    for (int c = 0; c < larghezze.size() && c < g->columnCount(); ++c) minime << larghezze[c] / 15;
    g->setProperty(kLarghezze, minime);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setTextElideMode(Qt::ElideNone);
    g->setWordWrap(false);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    Azzera_Griglia(g);
}

void Adatta_Colonne(QTableWidget* g)
{
    const QVariantList minime = g->property(kLarghezze).toList();
    int totale = 0;
    // Every row measured, not only those in view: a grid on a page not yet shown gets the width it will need
    // there, so that showing the page does not widen the window.
    const QFontMetrics fm(g->font());
    const int margini = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + (g->showGrid() ? 1 : 0);
    const QHeaderView* testata = g->horizontalHeader();
    for (int c = 0; c < g->columnCount(); ++c) {
        int celle = 0;
        for (int r = 0; r < g->rowCount(); ++r)
            if (const QTableWidgetItem* i = g->item(r, c)) celle = qMax(celle, fm.horizontalAdvance(i->text()) + margini);
        // A column that stretches over the room left is as wide as the grid lets it be: what it needs is its
        // heading and its cells, never the width it was stretched to (that would widen the grid at each fill).
        const bool stirata = testata->sectionResizeMode(c) == QHeaderView::Stretch ||
                             (testata->stretchLastSection() && c == g->columnCount() - 1);
        if (stirata) {
            totale += qMax(qMax(minime.value(c).toInt(), testata->sectionSizeHint(c)), celle);
            continue;
        }
        g->resizeColumnToContents(c);  // the wider of the heading and the cells in view
        const int larghezza = qMax(qMax(minime.value(c).toInt(), g->columnWidth(c)), celle);
        g->setColumnWidth(c, larghezza);
        totale += larghezza;
    }
    // The window opens wide enough for every column, up to a width that still fits a small screen.
    const int bordi = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
    g->setMinimumWidth(qMin(totale + bordi, 1000));
}

void Azzera_Griglia(QTableWidget* g)
{
    g->clearContents();
    Riga_Vuota(g);
    Adatta_Colonne(g);
}

void Riempi_Griglia(QTableWidget* g, const QStringList& righe, const QVariantList& dati, const QList<int>& centrate)
{
    const bool aggiorna = g->updatesEnabled();
    g->setUpdatesEnabled(false);
    g->clearContents();
    if (righe.isEmpty()) {
        Riga_Vuota(g);
    } else {
        g->setRowCount(int(righe.size()));
        const int colonne = g->columnCount();
        for (int r = 0; r < g->rowCount(); ++r) {
            const QStringList celle = righe[r].split('\t');
            for (int c = 0; c < colonne; ++c) {
                auto* item = new QTableWidgetItem(c < celle.size() ? celle[c] : QString());
                if (centrate.contains(c)) item->setTextAlignment(Qt::AlignCenter);
                if (c == 0 && r < dati.size()) item->setData(Qt::UserRole, dati[r]);
                g->setItem(r, c, item);
            }
        }
        g->setCurrentCell(0, 0);
    }
    Adatta_Colonne(g);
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
