#pragma once
// A list over an archive that grows without bound: a table model that reads a page of rows at a time by
// its place in an index (LettorePagine) and grows as the view scrolls towards its end (canFetchMore and
// fetchMore), so that opening, scrolling and jumping to what is listed cost the same whatever the
// archive's length. Each page is turned into cell texts when it is read; a few hundred pages are kept, the
// others read again from where they start when they are shown again.

#include "storage/PagineChiave.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class ModelloPagine : public QAbstractTableModel {
public:
    // The cell texts of a row from its columns as read, and its place in the list (0 the first).
    using Celle = std::function<QStringList(const QVariantList& valori, qint64 posizione)>;

    explicit ModelloPagine(QObject* padre = nullptr) : QAbstractTableModel(padre) {}

    void Imposta_Colonne(const QStringList& intestazioni, const QList<int>& centrate = {},
                         const QList<int>& intestazioniCentrate = {});
    // Whether a list without rows shows one empty row (some windows show one).
    void Riga_Vuota(bool si) { rigaVuota_ = si; }
    // Lists what `lettore` reads, its first page now. Throws platform::PlatformError (the list is empty then).
    void Carica(LettorePagine lettore, Celle celle);
    void Svuota();

    // The rows listed so far (more may follow: canFetchMore).
    qint64 Righe_Lette() const { return lette_; }
    QString Testo(int riga, int colonna) const;
    // Every row of the whole list in order, listed or not yet, handed to `riga` (false stops). Throws.
    void Per_Ogni_Riga(const std::function<bool(const QStringList&)>& riga) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

private:
    struct Pagina {
        qint64 inizio = 0;
        int righe = 0;
        std::optional<SegnoPagina> dopo;
    };
    struct Contenuto {
        std::vector<QStringList> celle;
        qint64 uso = 0;
    };
    Contenuto converti(const PaginaLetta& p, qint64 inizio) const;
    const Contenuto* contenuto(int riga, int* posizione) const;
    // Reads the next page; its rows.
    int leggiAvanti();
    void fai_posto() const;

    QStringList intestazioni_;
    QList<int> centrate_, intestazioniCentrate_;
    bool rigaVuota_ = false;
    std::optional<LettorePagine> lettore_;
    Celle celle_;
    std::vector<Pagina> pagine_;
    qint64 lette_ = 0;
    bool finita_ = true;
    std::optional<SegnoPagina> segno_;
    mutable std::unordered_map<std::size_t, Contenuto> contenuti_;
    mutable qint64 orologio_ = 0;
    mutable bool erroreScritto_ = false;
};

// A list view over its own paged model, in the manner of every list view.
class VistaPagine : public QTableView {
public:
    VistaPagine(QWidget* padre, const char* nome);
    ModelloPagine* Modello() const { return modello_; }
    // Fills the model (ModelloPagine::Carica), sizes the columns to the first page and makes the first row
    // current. Throws as Carica.
    void Carica(LettorePagine lettore, ModelloPagine::Celle celle);
    void Svuota();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void dimensiona();
    void inCima();
    ModelloPagine* modello_;
};
