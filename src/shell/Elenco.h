#pragma once
// The lists of the registry that can grow to thousands of rows (installations, customers, operators): a
// QTableView over a model that holds the rows' texts once, read in one query. Reordering sorts the model; an
// empty list has no row (a click on it, or Enter, reaches the window's handler with row -1). Columns are
// sized to their headings and contents, so that a code is never cut.

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <vector>

class ModelloElenco : public QAbstractTableModel {
public:
    explicit ModelloElenco(QObject* padre = nullptr) : QAbstractTableModel(padre) {}

    void Imposta_Colonne(const QStringList& intestazioni, const QList<int>& centrate = {},
                         const QList<int>& intestazioniCentrate = {});
    // Columns whose cells stand on the right (amounts), set after Imposta_Colonne.
    void Allinea_Destra(const QList<int>& colonne) { destra_ = colonne; }
    // The rows, each a list of cell texts, with one value kept beside each row (Qt::UserRole of column 0).
    void Riempi(std::vector<QStringList> righe, QVariantList dati = {});
    // Reorders the rows by `prima(a, b)`, where a and b are positions in the order of the filling (so that a
    // window compares them by keys it read with the rows); rows that compare equal keep that order.
    void Ordina(const std::function<bool(int a, int b)>& prima);

    QString Testo(int riga, int colonna) const;
    QVariant Dato(int riga) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo = Qt::DisplayRole) const override;

private:
    QStringList intestazioni_;
    QList<int> centrate_, intestazioniCentrate_, destra_;
    std::vector<QStringList> righe_;  // in the order of the filling
    QVariantList dati_;
    std::vector<int> ordine_;  // shown position -> position in the filling
};

// The manner of every list view: named `nome`, over `modello`, whole rows selected one at a time, nothing
// edited, no row numbers, no text cut short with an ellipsis, the last column taking the spare width.
void Imposta_VistaElenco(QTableView* vista, const char* nome, QAbstractItemModel* modello);

// A list view over its own model, in that manner.
class VistaElenco : public QTableView {
public:
    VistaElenco(QWidget* padre, const char* nome);
    ModelloElenco* Modello() const { return modello_; }
    // Fills or reorders the model, sizes the columns and makes the first row (if any) the current one.
    void Riempi(std::vector<QStringList> righe, QVariantList dati = {});
    void Ordina(const std::function<bool(int a, int b)>& prima);
    // Fits every column to its heading and its widest cell (the last one also fills the view).
    void Dimensiona_Colonne();
    // Called with the row (-1 on an empty list) and column of a click, or of Enter on the current cell.
    void Alla_Scelta(std::function<void(int riga, int colonna)> azione) { scelta_ = std::move(azione); }
    // The current row and column, -1 when there is none.
    int Riga_Corrente() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    int Colonna_Corrente() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

    // Wide enough for every column (up to a screen's width), tall enough for a page of rows; it can be made
    // smaller down to a few rows and columns, and scrolls then.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void scegli(int riga, int colonna);
    void inCima();
    ModelloElenco* modello_;
    std::function<void(int, int)> scelta_;
};
