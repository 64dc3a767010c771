#pragma once
// A list over an archive that grows without bound: a table model that shows the whole list at once, its
// length counted or estimated, and reads a page of rows at a time by its place in an index (LettorePagine)
// from whichever end is nearer, so that opening, scrolling and jumping to the end cost the same whatever
// the archive's length. Each row is turned into cell texts when it is shown; a few hundred pages are kept,
// the others read again from where they start when they are shown again.

#include "storage/PagineChiave.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QScrollBar>
#include <QTableView>
#include <functional>
#include <map>
#include <tuple>
#include <optional>
#include <unordered_map>
#include <vector>

// The rows of one list read from both its ends, so that the list knows its length at once and its end is
// one step away: the length is counted up to a bound, beyond it estimated from the key range
// (LettorePagine::Conta) and corrected where reading proves it wrong. The rows are read in stretches: the
// first rows forward a page at a time by their place in the index, the last ones backward the same way, and a
// row far from every stretch starts one of its own, read on from it both ways; two stretches that read into
// each other join. A stretch begins at the row found by passing over the rows between it and its nearer
// neighbour in the index or, in a list whose length is estimated, at the key that the neighbours' keys put at
// its place (its place an estimate then, as the length is). Where two stretches join, the rows between them
// are counted: when they are not as many as the list had there, the list takes the difference there (rows
// removed, or added); a stretch that reads as far as its neighbour's place without meeting it makes room
// (rows added, still an estimate). Pages that were read are kept up to a bound and read again from where
// they start.
class ListaDueCapi {
public:
    // Rows counted exactly up to this many (tests make it small to reach the estimate).
    static void Imposta_Tetto(qint64 tetto);
    static qint64 Tetto();
    // Rows passed over in the index up to this many; a row farther from every row read of a list whose
    // length is estimated is found by its key.
    static void Imposta_Salto(qint64 salto);
    static qint64 Salto();

    // `procedura`: the name under which a page that cannot be read is logged (once per list).
    ListaDueCapi(LettorePagine lettore, QString procedura);
    // The length and the first page. Throws platform::PlatformError.
    void Apri();
    // The same from a length and a first page read elsewhere, each as Apri reads it (LettorePagine::Conta with
    // Tetto(), Prima_Pagina): on another thread, the first page before the count, so that what its rows name
    // is read meanwhile. Throws as Apri.
    void Apri(const LettorePagine::Stima& stima, const PaginaLetta& prima);
    static PaginaLetta Prima_Pagina(const LettorePagine& lettore);

    // The rows the list shows: exact, or the estimate until every stretch has met its neighbours.
    qint64 Righe() const { return righe_; }
    bool Esatta() const { return esatta_; }
    // Row r as read (its columns, then its order values, the key last); nullptr when it lies outside the list
    // or cannot be read. Reading may learn the true length: Correzione_Attesa() then says where rows go or
    // come, and Applica_Correzione() makes it the length.
    const QVariantList* Riga(qint64 r);
    struct Correzione {
        qint64 dove = 0;
        qint64 differenza = 0;  // rows added at `dove` (negative: removed from it on)
        // Read going down, past the rows of the stretch before `dove`: a view reading down keeps its rows where
        // they are (read going up, the rows after `dove` move down with the rows added).
        bool dallaTesta = false;
    };
    std::optional<Correzione> Correzione_Attesa() const { return correzione_; }
    void Applica_Correzione();
    const LettorePagine& Lettore() const { return lettore_; }

private:
    struct Pagina {
        qint64 inizio = 0;  // distance of its first row from where its stretch began reading this way
        int righe = 0;
        std::optional<SegnoPagina> dopo;
    };
    struct Capo {
        std::vector<Pagina> pagine;
        qint64 lette = 0;
        std::optional<SegnoPagina> segno;  // the last row read this way (or the row before the first)
        bool finito = false;               // met its neighbour, or the list's end
    };
    // Rows read in order on both sides of a place: forward from list row `posto`, back from the row before
    // it. The top's stretch reads only forward from the list's first row, the end's only back from its last
    // (its `posto` the list's length).
    struct Tratto {
        qint64 id = 0;
        qint64 posto = 0;
        Capo avanti, indietro;
        qint64 uso = 0;    // when a row of it was last asked for
        qint64 letto = 0;  // when it last read on
        qint64 primo() const { return posto - indietro.lette; }
        qint64 fine() const { return posto + avanti.lette; }
    };
    void Apri(const LettorePagine::Stima& stima, const std::optional<PaginaLetta>& prima);
    const QVariantList* daCapo(Tratto& t, bool indietro, qint64 distanza);
    // The stretches either side of row r when it lies between two (the index of the first), else nothing.
    std::optional<std::size_t> lacuna(qint64 r) const;
    // Stretch i reads on forward (or back) until it holds row `fino` or meets its neighbour.
    void estendi(std::size_t i, bool indietro, qint64 fino);
    // A page read on by stretch i: kept up to where the neighbour begins; false when the reading stops.
    bool aggiungi(std::size_t i, bool indietro, const PaginaLetta& pagina);
    // Stretch a and the next one met: the rows between them are known.
    void unisci(std::size_t a, bool dallaTesta);
    void correggi(std::size_t a, qint64 differenza, bool dallaTesta);
    // Row r, far from every stretch, begins a stretch of its own (or has its nearer neighbour read on to it).
    void daIsola(qint64 r);
    // Where a stretch at row r between stretch a and the next starts, by the key of its place.
    std::optional<SegnoPagina> segnoStimato(std::size_t a, qint64 r);
    void scarta_Isola();
    void ricorda(qint64 id, bool indietro, std::size_t pagina, std::vector<QVariantList> righe) const;
    void fai_posto() const;

    QString procedura_;
    LettorePagine lettore_, rovescio_;
    std::vector<Tratto> tratti_;  // in list order: the top's first, the end's last
    qint64 ultimoId_ = 0;
    qint64 righe_ = 0;
    bool esatta_ = true;
    std::optional<Correzione> correzione_;
    qint64 spostaDa_ = 0;  // the first stretch that the correction moves
    mutable std::map<std::tuple<qint64, bool, std::size_t>, std::pair<std::vector<QVariantList>, qint64>> contenuti_;
    mutable qint64 orologio_ = 0;
    bool erroreScritto_ = false;
};

// A table model over a ListaDueCapi: the true length that reading learns is applied once the view is
// done asking (a queued call), as rows removed or inserted where two stretches met (or made room), the
// view keeping the row it shows in place. A list longer than a
// bound is shown through a window of that many rows that moves along it (VistaDueCapi moves it): a view
// keeps a record for each row it is told of, which at ten million rows costs more than the first screen.
// Rows are the view's, the window's first row being list row Base().
class ModelloDueCapi : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Rows the view is shown at most (tests make it small to reach the window).
    static void Imposta_Finestra(int righe);
    static int Finestra();
    // The rows of the whole list, of which the view sees a window when they are more than Finestra().
    virtual qint64 Righe_Lista() const = 0;
    qint64 Base() const { return base_; }
    bool In_Finestra() const { return Righe_Lista() > Finestra(); }
    // The window made to start at list row `base` (kept within the list); the current row and the
    // selection stay on the rows they were on, or go when those fall outside.
    void Sposta_Finestra(qint64 base);
    // Set by the view, for rows that come into or go from the middle of the list: `ancora` gives the
    // list row it keeps in place (-1: none), `inserite` hears where they went, how many, and by how many of
    // the view's rows that kept row moved down (negative: up, rows gone).
    void Segui_Inserimenti(std::function<qint64()> ancora, std::function<void(qint64, qint64, int)> inserite)
    {
        ancora_ = std::move(ancora);
        inserite_ = std::move(inserite);
    }

protected:
    // Row r of `lista`, asking for the correction that reading it learnt.
    const QVariantList* Leggi_Riga(ListaDueCapi& lista, qint64 r) const;
    // Applies the correction of `lista`; with `rigaVuota` a list without rows shows one empty row.
    void Correggi(ListaDueCapi& lista, bool rigaVuota);
    // Calls Correggi with the model's own list (if it still has one).
    virtual void Al_Correggere() = 0;
    // The rows the view is told of for a list of `righe`.
    static int Righe_Vista(qint64 righe);
    // Back to the list's top (a new filling).
    void Azzera_Finestra() { base_ = 0; }
    // `quante` rows come into the list at list row `dove` (`applica` makes Righe_Lista() count them): the
    // rows from `dove` on move down, and what the view keeps in place (its current row on screen, else its
    // first row shown) stays where it is on screen, the window moving along the list with it.
    void Inserisci_Righe(qint64 dove, qint64 quante, const std::function<void()>& applica);

private:
    mutable bool chiesta_ = false;
    qint64 base_ = 0;
    std::function<qint64()> ancora_;
    std::function<void(qint64, qint64, int)> inserite_;
};

class ModelloPagine : public ModelloDueCapi {
public:
    // The cell texts of a row from its columns as read, and its place in the list (0 the first).
    using Celle = std::function<QStringList(const QVariantList& valori, qint64 posizione)>;

    explicit ModelloPagine(QObject* padre = nullptr) : ModelloDueCapi(padre) {}

    void Imposta_Colonne(const QStringList& intestazioni, const QList<int>& centrate = {},
                         const QList<int>& intestazioniCentrate = {});
    // Whether a list without rows shows one empty row (some windows show one).
    void Riga_Vuota(bool si) { rigaVuota_ = si; }
    // Lists what `lettore` reads, its first page now. Throws platform::PlatformError (the list is empty then).
    void Carica(LettorePagine lettore, Celle celle);
    void Svuota();

    // The rows the list shows: all of them, exact or estimated until its two ends meet.
    qint64 Righe() const { return lista_ ? lista_->Righe() : 0; }
    qint64 Righe_Lista() const override { return Righe(); }
    // The text of a view row's cell.
    QString Testo(int riga, int colonna) const;
    // Every row of the whole list in order, listed or not yet, handed to `riga` (false stops). Throws.
    void Per_Ogni_Riga(const std::function<bool(const QStringList&)>& riga) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo = Qt::DisplayRole) const override;

protected:
    void Al_Correggere() override;

private:
    QStringList intestazioni_;
    QList<int> centrate_, intestazioniCentrate_;
    bool rigaVuota_ = false;
    mutable std::optional<ListaDueCapi> lista_;
    Celle celle_;
    mutable QHash<qint64, QStringList> testi_;  // cell texts by list row, a screen's worth and more
};

// A list view over a ModelloDueCapi. When the list is longer than the model's window, the view's own
// scrollbar (which spans the window) gives way to one over the whole list, and the window follows what is
// shown: dragged there, scrolled near its edges, or Ctrl+Home / Ctrl+End; a current row the window left
// behind is brought back by the next key that moves from it.
class VistaDueCapi : public QTableView {
public:
    explicit VistaDueCapi(QWidget* padre);
    // The scrollbar over the whole list; shown only while the list is longer than the window.
    QScrollBar* Barra_Lista() const { return barra_; }

protected:
    void Usa_Modello(ModelloDueCapi* modello);
    // A current row the window left behind made current again and shown, the window moved back to it.
    void Riprendi_Corrente();
    void keyPressEvent(QKeyEvent* e) override;
    // A row made current (a click) takes the place of one the window left behind.
    void currentChanged(const QModelIndex& corrente, const QModelIndex& prima) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The model's rows inserted in the middle (ModelloDueCapi::Inserisci_Righe): the row kept in place, then
    // the view moved with it.
    qint64 ancora();
    void inserite(qint64 dove, qint64 quante, int righeVista);
    void allinea();
    void daBarra(int valore);
    void daVista(int valore);
    void sposta(qint64 base);
    int visibili() const;
    ModelloDueCapi* finestra_ = nullptr;
    QScrollBar* barra_;
    bool inMoto_ = false;
    // The list row and column of a current row that the window left behind.
    std::optional<std::pair<qint64, int>> lasciata_;
    // Before an insertion: the scrollbar's value and the current row's list row and column.
    int valorePrima_ = 0;
    std::optional<std::pair<qint64, int>> correntePrima_;
};

// A list view over its own paged model, in the manner of every list view.
class VistaPagine : public VistaDueCapi {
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
