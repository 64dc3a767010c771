#pragma once
// The alarm lists of the alarm archive window: a table model that reads its rows from SQLite a page at a
// time as the view shows them, each page by its place in the date index, so that an archive of ten million
// alarms opens and scrolls as fast as one of ten. The
// rows come from one or more sources (the recent-alarm archive under a filter, or the histories of chosen
// installations, one after the other), each newest first. Every row carries the key of its alarm, which the
// details and the sector view use. A list without alarms shows one empty row.

#include "alarms/ListaAllarmi.h"
#include "shell/ElencoPagine.h"
#include "storage/PagineChiave.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// One database the list reads: its table `Allarmi`, under conditions with `?` parameters.
struct SorgenteAllarmi {
    QString percorso;
    QString dove;             // conditions without "WHERE"; empty: every row
    QVariantList parametri;
    bool archivio = true;     // the recent-alarm archive (it has `Flag`); false: a history
    QString chiave;           // its key column; empty: the list learns it from the file
};

// Which alarm a row shows.
struct ChiaveAllarme {
    QString percorso;  // its database
    qint64 chiave = 0; // its row key there
};

// The six texts of one stored alarm as the list shows it: date, time, code, customer, description, info.
// `clienti` holds the customer names by ID.
QStringList Riga_Allarme(ContestoAllarmi& contesto, const QHash<qint64, QString>& clienti, const QVariant& dataOra,
                         const QVariant& codice, const QVariant& allarme, const QVariant& info,
                         const QVariant& idCliente, const QVariant& tipo);
// The customer names by ID from the registry (the first row of an ID in key order). Throws.
QHash<qint64, QString> Leggi_NomiClienti();

class ModelloAllarmi : public ModelloDueCapi {
public:
    explicit ModelloAllarmi(QObject* padre = nullptr);
    ~ModelloAllarmi() override;

    void Imposta_Intestazioni(const QStringList& intestazioni);
    // Lists the sources in this order. Only the first page is read now. One source is shown whole at
    // once, its length counted or estimated and its end read back from the end (ListaDueCapi); several
    // grow a page at a time as the view scrolls towards their end (canFetchMore/fetchMore), each page read
    // from where the one before it ended, so that neither the first screen nor any later one costs more in
    // a longer archive.
    // A source that cannot be read is written to the error log under `procedura` and lists nothing; false
    // when that happened to a source before the first page. The decoded texts of a previous filling are
    // dropped.
    bool Carica(std::vector<SorgenteAllarmi> sorgenti, const QString& procedura);
    // Back to the one empty row.
    void Svuota();
    // Newest first (the default) or oldest first, within each source: the list starts again from its top.
    void Imposta_Decrescente(bool decrescente);
    bool Decrescente() const { return decrescente_; }

    // The alarms listed (of several sources: so far, more may follow: canFetchMore).
    qint64 Numero_Allarmi() const { return lista_ ? lista_->Righe() : caricate_; }
    // Only the one source's list is shown through a window; several grow as the view scrolls.
    qint64 Righe_Lista() const override { return lista_ ? lista_->Righe() : 0; }
    const std::vector<SorgenteAllarmi>& Sorgenti() const { return sorgenti_; }
    // The sources (their paths, each once) found unreadable since the last filling, by the list, an export
    // or a printout: each is logged once, skipped from then on, and `Al_Illeggibile` hears of it.
    const QStringList& Illeggibili() const { return illeggibili_; }
    void Al_Illeggibile(std::function<void(const QStringList&)> avviso) { avviso_ = std::move(avviso); }
    // The six texts of view row r (empty texts for the empty row or a row that could not be read).
    QStringList Riga(int r) const;
    QString Testo(int r, int c) const { return Riga(r).value(c); }
    // The alarm of row r; nothing for the empty row.
    std::optional<ChiaveAllarme> Chiave(int r) const;
    // Every row of the whole list in order, listed or not yet, read page by page and handed one by one to
    // `riga` (the one empty row when the list has none); false when `riga` returns false (stop).
    bool Per_Ogni_Riga(const std::function<bool(const QStringList&)>& riga) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

protected:
    void Al_Correggere() override
    {
        if (lista_) Correggi(*lista_, true);  // no alarm: the one empty row
    }

private:
    // A page holds its rows as read; each is decoded when it is first shown (a screen of rows, not a page).
    struct Grezza {
        QVariant dataOra, codice, allarme, info, cliente, tipo;
        qint64 chiave = 0;
        std::optional<QStringList> testi;
    };
    struct Contenuto {
        std::vector<Grezza> righe;
        qint64 uso = 0;
    };
    // Every page listed so far: where it starts in its source, so that it can be read again alone.
    struct Pagina {
        int sorgente = 0;
        qint64 inizio = 0;  // first list row
        int righe = 0;
        std::optional<SegnoPagina> dopo;
    };
    void ricomincia();
    // One source: the list read from both ends; its length corrected when they meet.
    // Reads the first page: of the one source's list, else of the first sources.
    void leggiPrima(bool* guasto);
    const QStringList& testiLista(const QVariantList& v) const;

    // Reads the next page of the list into pagine_; rows added, 0 at the end. Logs a source it cannot read
    // and goes on with the next; `*guasto` set then.
    int leggiAvanti(bool* guasto);
    Contenuto& contenuto(int r, int* posizione) const;
    static Contenuto converti(const PaginaLetta& p);
    bool pronto() const;
    void fai_posto() const;
    void ripulisci();

    QStringList intestazioni_;
    QString procedura_;
    std::vector<SorgenteAllarmi> sorgenti_;
    std::vector<LettorePagine> lettori_;
    std::vector<Pagina> pagine_;
    qint64 caricate_ = 0;
    std::size_t prossima_ = 0;                   // source of the next page; sorgenti_.size(): none left
    std::optional<SegnoPagina> segnoProssimo_;   // where the next page starts in that source
    bool decrescente_ = true;

    mutable std::unordered_map<std::size_t, Contenuto> contenuti_;  // by page
    mutable qint64 orologio_ = 0;
    mutable std::unique_ptr<ContestoAllarmi> contesto_;
    mutable std::optional<QHash<qint64, QString>> clienti_;
    mutable bool erroreScritto_ = false;  // one error-log line per filling, not one per page
    mutable QStringList illeggibili_;
    std::function<void(const QStringList&)> avviso_;
    void segna_Illeggibile(std::size_t sorgente) const;

    mutable std::optional<ListaDueCapi> lista_;
    mutable QHash<qint64, QStringList> testi_;  // decoded rows of the one source, by key
};

// A list view over its own alarm model, named `nome`: whole rows, one at a time, nothing edited. A click,
// or Enter on the current cell, reaches the window's handler with the row and column; a click on the
// heading of the date or time column reverses the order.
class GrigliaAllarmi : public VistaDueCapi {
public:
    GrigliaAllarmi(QWidget* padre, const char* nome);
    ModelloAllarmi* Modello() const { return modello_; }
    void Alla_Scelta(std::function<void(int riga, int colonna)> azione) { scelta_ = std::move(azione); }
    void Al_Riordino(std::function<void()> azione) { riordino_ = std::move(azione); }
    int Riga_Corrente() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    int Colonna_Corrente() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
    // The first row made current and shown, as the list's reset does.
    void In_Cima();
    // Wide enough for every column (up to a screen's width), tall enough for a page of rows.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ModelloAllarmi* modello_;
    std::function<void(int, int)> scelta_;
    std::function<void()> riordino_;
};

// The six columns of an alarm grid: headings (dictionary texts 45, 116, 40, 54, 391, 63, trimmed), widths
// (at least those of the original layout, and wide enough for a date, a time and a code), the first three
// centred.
void Imposta_GrigliaAllarmi(GrigliaAllarmi* griglia);
