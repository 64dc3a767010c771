/*
 * Shows a filled set of rows in a table and reports the user's choice of a cell to one handler.
 * The model keeps rows and their side values in filling order and reaches them through a list of
 * positions, so sorting moves only integers. The view passes rows to the model, fits the columns
 * and returns to the top after each fill or sort. Clicks and Enter both end in the same call to
 * the handler.
 */
#include "shell/Elenco.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <numeric>

void ModelloElenco::Imposta_Colonne(const QStringList& intestazioni, const QList<int>& centrate,
                                    const QList<int>& intestazioniCentrate)
{
    beginResetModel();
    intestazioni_ = intestazioni;
    centrate_ = centrate;
    intestazioniCentrate_ = intestazioniCentrate;
    // Cleared because the old column numbers may not fit the new headings, so right alignment has
    // to be given again after this call.
    destra_.clear();
    endResetModel();
}

void ModelloElenco::Riempi(std::vector<QStringList> righe, QVariantList dati)
{
    beginResetModel();
    righe_ = std::move(righe);
    dati_ = std::move(dati);
    ordine_.resize(righe_.size());
    // Starts as the identity, so rows show in filling order until a sort.
    std::iota(ordine_.begin(), ordine_.end(), 0);
    endResetModel();
}

void ModelloElenco::Ordina(const std::function<bool(int a, int b)>& prima)
{
    beginResetModel();
    // Back to filling order first: the stable sort then keeps ties in that order, not in the order
    // left by an earlier sort.
    std::iota(ordine_.begin(), ordine_.end(), 0);
    std::stable_sort(ordine_.begin(), ordine_.end(), prima);
    endResetModel();
}

QString ModelloElenco::Testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= int(ordine_.size())) return {};
    // The shown row is translated to its filling position: with ordine_ {2, 0, 1}, shown row 0
    // reads righe_[2]. A row with fewer cells than columns gives an empty text.
    return righe_[ordine_[riga]].value(colonna);
}

QVariant ModelloElenco::Dato(int riga) const
{
    if (riga < 0 || riga >= int(ordine_.size())) return {};
    // The values may be fewer than the rows; a row without one gives an invalid QVariant.
    return dati_.value(ordine_[riga]);
}

// A table has no child rows, so a valid parent gets 0.
int ModelloElenco::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(ordine_.size()); }

int ModelloElenco::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(intestazioni_.size()); }

QVariant ModelloElenco::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid()) return {};
    switch (ruolo) {
    case Qt::DisplayRole: return Testo(indice.row(), indice.column());
    case Qt::TextAlignmentRole:
        // Centring wins when a column is in both lists.
        if (centrate_.contains(indice.column())) return int(Qt::AlignCenter);
        return destra_.contains(indice.column()) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::UserRole: return indice.column() == 0 ? Dato(indice.row()) : QVariant();
    }
    return {};
}

QVariant ModelloElenco::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    if (verso != Qt::Horizontal) return {};
    if (ruolo == Qt::DisplayRole) return intestazioni_.value(sezione);
    if (ruolo == Qt::TextAlignmentRole && intestazioniCentrate_.contains(sezione)) return int(Qt::AlignCenter);
    return {};
}

void Imposta_VistaElenco(QTableView* vista, const char* nome, QAbstractItemModel* modello)
{
    vista->setObjectName(QLatin1String(nome));
    vista->setModel(modello);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setTextElideMode(Qt::ElideNone);
    vista->setWordWrap(false);
    vista->verticalHeader()->hide();
    vista->horizontalHeader()->setHighlightSections(false);
    vista->horizontalHeader()->setStretchLastSection(true);
}

VistaElenco::VistaElenco(QWidget* padre, const char* nome) : QTableView(padre), modello_(new ModelloElenco(this))
{
    Imposta_VistaElenco(this, nome, modello_);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) { scegli(i.row(), i.column()); });
}

void VistaElenco::Dimensiona_Colonne()
{
    // The widest cell of a column is among its longest texts: those are measured, not all the thousands.
    constexpr int kMisurati = 40;
    const QFontMetrics fm(font());
    // Room for the cell's padding on both sides plus 8 spare pixels: a style margin of 2 gives 2 *
    // (2 + 1) + 8 = 14.
    const int margine = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    for (int c = 0; c < modello_->columnCount(); ++c) {
        std::vector<QString> testi;
        testi.reserve(modello_->rowCount());
        for (int r = 0; r < modello_->rowCount(); ++r) testi.push_back(modello_->Testo(r, c));
        const auto n = std::min<std::size_t>(kMisurati, testi.size());
        // Only the first n places need sorting, longest text first by character count. Pixel
        // widths are then measured for those alone, since a text with fewer characters can still
        // be the wider one.
        std::partial_sort(testi.begin(), testi.begin() + n, testi.end(),
                          [](const QString& a, const QString& b) { return a.size() > b.size(); });
        int larghezza = horizontalHeader()->sectionSizeHint(c);
        for (std::size_t i = 0; i < n; ++i) larghezza = std::max(larghezza, fm.horizontalAdvance(testi[i]) + margine);
        setColumnWidth(c, larghezza);
    }
}

void VistaElenco::Riempi(std::vector<QStringList> righe, QVariantList dati)
{
    modello_->Riempi(std::move(righe), std::move(dati));
    Dimensiona_Colonne();
    inCima();
}

void VistaElenco::Ordina(const std::function<bool(int a, int b)>& prima)
{
    // The model reset drops the current cell, so inCima sets it again. Column widths stay, as the
    // texts are the same.
    modello_->Ordina(prima);
    inCima();
}

void VistaElenco::inCima()
{
    if (modello_->rowCount() > 0) setCurrentIndex(modello_->index(0, 0));
    scrollToTop();
}

QSize VistaElenco::sizeHint() const
{
    // The height is for 15 rows whatever the list holds, and the width stops at 1100 pixels:
    // columns adding up to 1500 scroll sideways.
    constexpr int kRighePagina = 15, kLarghezzaMassima = 1100;
    int larghezza = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < modello_->columnCount(); ++c) larghezza += columnWidth(c);
    const int altezza = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                        kRighePagina * verticalHeader()->defaultSectionSize();
    return {std::min(larghezza, kLarghezzaMassima), altezza};
}

QSize VistaElenco::minimumSizeHint() const
{
    return {300, 2 * frameWidth() + horizontalHeader()->sizeHint().height() + 4 * verticalHeader()->defaultSectionSize()};
}

void VistaElenco::scegli(int riga, int colonna)
{
    if (scelta_) scelta_(riga, colonna);
}

void VistaElenco::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter stops here and does not reach the base class. Without a current cell the handler
        // gets -1 for both row and column.
        scegli(Riga_Corrente(), Colonna_Corrente());
        return;
    }
    QTableView::keyPressEvent(e);
}

void VistaElenco::mouseReleaseEvent(QMouseEvent* e)
{
    // A click on an empty list: there is no row to take, and the window says so.
    const bool vuoto = modello_->rowCount() == 0 && e->button() == Qt::LeftButton;
    // The emptiness was noted before this call because it can emit clicked: a handler that empties
    // the list would otherwise be called a second time, with -1.
    QTableView::mouseReleaseEvent(e);
    if (vuoto) scegli(-1, -1);
}
