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
#include <exception>
#include <functional>
#include <initializer_list>
#include <map>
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
    bool larghe = false;      // the conditions keep most rows and no index serves them (LettorePagine)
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

// The one source of a list read before its model was filled (the window's first screen, read on worker
// threads while the window is built, AperturaAllarmi): the source with its key column, the list opened (its
// length and first page), the customers' names, the alarm descriptions and the installations of its first rows
// being read; the failures of the key and the list kept for the thread that fills the model, which logs them as
// its own reading would (the customers or descriptions that could not be read are read again where needed).
struct ListaAperta {
    SorgenteAllarmi sorgente;
    std::exception_ptr guastoChiave;  // the key column could not be read: the source lists nothing
    std::optional<ListaDueCapi> lista;
    std::exception_ptr guastoLista;
    std::optional<QHash<qint64, QString>> clienti;
    std::optional<QHash<qint64, qint64>> descrizioni;
    LettureAnticipate impianti;
};

class ModelloAllarmi : public ModelloDueCapi {
public:
    explicit ModelloAllarmi(QObject* padre = nullptr);
    ~ModelloAllarmi() override;

    void Imposta_Intestazioni(const QStringList& intestazioni);
    // Lists the sources in this order. Only the first page is read now. One source is shown whole at
    // once, its length counted or estimated and its end read back from the end (ListaDueCapi); several
    // are one list too: each source is counted (through its date index), from the first on, the first
    // screen's worth at once and the rest from the event loop, and a row is read with its page of its source,
    // from that source's nearer end (the last rows from the last source backwards), so that neither the first
    // screen nor the end nor any place between costs more in a longer list.
    // A source that cannot be read is written to the error log under `procedura` and lists nothing; false
    // when that happened to a source before the first page. The decoded texts of a previous filling are
    // dropped.
    bool Carica(std::vector<SorgenteAllarmi> sorgenti, const QString& procedura);
    // The same for one source read already, as Carica would have read it (ListaAperta).
    bool Carica(ListaAperta aperta, const QString& procedura);
    // What Carica reads of one source, on any thread: its key column (when the source names none), the list's
    // first page, the installations its first `righe` rows decode with begun to be read, and the list's length
    // (counted on a thread of its own meanwhile).
    // Nothing is logged: the failures are kept in the result (the customers and descriptions are the caller's).
    static ListaAperta Apri_Sorgente(SorgenteAllarmi sorgente, const QString& procedura, int righe);
    // The key column of the archive's table `Allarmi` at `percorso`, on any thread. Throws.
    static QString Colonna_Chiave(const QString& percorso);
    // Back to the one empty row.
    void Svuota();
    // Newest first (the default) or oldest first, within each source: the list starts again from its top.
    void Imposta_Decrescente(bool decrescente);
    bool Decrescente() const { return decrescente_; }

    // The view asks for the list's end, showing `righe` rows: the last sources are counted, from the last
    // backwards, until they hold that many rows or a page (or meet those counted from the first, or a bound of
    // time passes: the event loop then counts on backwards first). The sources between come later from the
    // event loop, their rows inserted at their place, the view staying on the rows it shows.
    void Conta_Fine(int righe);
    // The sources Conta_Fine counts at least whatever the time, and the milliseconds after which it counts no
    // further (tests make both small to reach the counting that goes on from the event loop).
    static void Imposta_Conteggio_Fine(std::size_t contate, qint64 millisecondi);
    static std::size_t Contate_Fine();
    static qint64 Tempo_Fine();
    // Every source counted: the list whole.
    bool Tutte_Contate() const { return lista_ || contate_ >= fondo_; }
    // Told when rows counted back from the end after Conta_Fine are the first the list's end holds, at list
    // row `dove` (the list's length before them): the view that stood on the last row goes to the new one.
    void Alla_Fine_Trovata(std::function<void(qint64 dove)> azione) { fineTrovata_ = std::move(azione); }
    // The alarms listed (of several sources: those counted so far).
    qint64 Numero_Allarmi() const { return lista_ ? lista_->Righe() : totale_; }
    qint64 Righe_Lista() const override { return Numero_Allarmi(); }
    const std::vector<SorgenteAllarmi>& Sorgenti() const { return sorgenti_; }
    // The sources (their paths, each once) found unreadable since the last filling, by the list, an export
    // or a printout: each is logged once, skipped from then on, and `Al_Illeggibile` hears of it.
    const QStringList& Illeggibili() const { return illeggibili_; }
    void Al_Illeggibile(std::function<void(const QStringList&)> avviso) { avviso_ = std::move(avviso); }
    // The six texts of view row r (empty texts for the empty row or a row that could not be read).
    QStringList Riga(int r) const;
    QString Testo(int r, int c) const { return Riga(r).value(c); }
    // The installations that view rows `da` to `a` decode with read together, before the rows are painted
    // one by one: a screen of alarms of forty installations waits for the slowest database, not for all.
    void Leggi_Impianti_Righe(int da, int a) const;
    // The same for the first `righe` rows, begun on worker threads while the view is shown: the paint that
    // needs them waits only for what its rows still need (CacheImpianti::Leggi_Insieme).
    void Anticipa_Impianti(int righe) const;
    // The alarm of row r; nothing for the empty row.
    std::optional<ChiaveAllarme> Chiave(int r) const;
    // Every row of the whole list in order, listed or not yet, read page by page and handed one by one to
    // `riga` (the one empty row when the list has none); false when `riga` returns false (stop).
    bool Per_Ogni_Riga(const std::function<bool(const QStringList&)>& riga) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo = Qt::DisplayRole) const override;

protected:
    // The counting from the event loop (chiediConteggio).
    void customEvent(QEvent* evento) override;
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
    // One of several sources: its rows' place in the list, and where pages read from its start ended
    // (page number -> the order values of the row before it), so that the next page reads on from there.
    // The sources counted from the first know their first list row; those counted from the last, the rows
    // after them, which a source counted before them does not change.
    struct Fonte {
        qint64 inizio = 0;  // counted from the first: its first list row
        qint64 dopo = 0;    // counted from the last: the rows of the sources after it
        qint64 righe = 0;
        std::map<qint64, std::optional<SegnoPagina>> segni;
    };
    void ricomincia();
    // One source: the list read from both ends; its length corrected when they meet. Several: each counted
    // (a source that cannot be read is logged, lists nothing and sets `*guasto`) and the first page read.
    void leggiPrima(bool* guasto);
    const QStringList& testiLista(const QVariantList& v) const;

    // The rows of source i (0 when it cannot be read: logged, named once, `*guasto` set); with `pagina`, its
    // first page read with them.
    qint64 righeDi(std::size_t i, bool* guasto, std::optional<PaginaLetta>* pagina = nullptr);
    // The next source counted from the first, placed after those counted so; with `primaSchermata`, a source
    // that begins on the first screen has its first page read with its count (one opening of its file, not two).
    void conta(bool* guasto, bool primaSchermata = false);
    // The source before those counted from the last counted, placed before them.
    void contaCoda();
    // The next sources counted from the event loop (the last ones first while the end is awaited), the view
    // told of their rows.
    void chiediConteggio();
    // The rows counted since the list held `prima` told to the view: they came at list row `dove`, where the
    // sources counted from the first end. `vuotaFine`: the end held no row counted from the last before.
    void annuncia(qint64 prima, qint64 dove, bool vuotaFine);
    // The source of list row r (several sources), and its first list row.
    std::size_t fonteDi(qint64 r) const;
    qint64 inizioDi(std::size_t i) const;
    // The page of list row r (several sources) and the row's place in it.
    Contenuto& contenuto(qint64 r, int* posizione) const;
    // Page `pagina` of source `f`, read from the nearer of a page read before it and the source's end.
    std::vector<QVariantList> leggiPagina(std::size_t f, qint64 pagina) const;
    static Contenuto converti(const std::vector<QVariantList>& righe);
    bool pronto() const;
    QStringList codiciRighe(int da, int a) const;  // the installations rows `da` to `a` decode with
    void fai_posto() const;
    void ripulisci();

    QStringList intestazioni_;
    QString procedura_;
    std::vector<SorgenteAllarmi> sorgenti_;
    std::vector<LettorePagine> lettori_;
    mutable std::vector<Fonte> fonti_;
    qint64 totale_ = 0;         // rows of the sources counted
    std::size_t contate_ = 0;   // sources counted from the first: [0, contate_)
    std::size_t fondo_ = 0;     // sources counted from the last: [fondo_, n)
    qint64 righeFondo_ = 0;     // their rows, the list's last
    qint64 attesa_ = 0;         // rows the end is to hold before the counting from the first goes on (0: none)
    quint64 giro_ = 0;          // fillings so far: a count asked for by an earlier one is dropped
    std::function<void(qint64)> fineTrovata_;
    bool decrescente_ = true;

    mutable std::map<std::pair<std::size_t, qint64>, Contenuto> contenuti_;  // by source and page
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
    // The installations of the first screen of rows begun to be read (Anticipa_Impianti): the rows the list's
    // viewport shows; a hidden list begins those of the rows it asks room for, and the others its viewport
    // shows as it is shown, at the size it is shown at.
    void Anticipa_Schermata();
    // The rows a hidden list asks room for: those whose installations are read before it is shown.
    static int Righe_Chieste();
    // Wide enough for every column (up to a screen's width), tall enough for a page of rows.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Before a paint: the installations of the rows on screen read together.
    bool viewportEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    ModelloAllarmi* modello_;
    bool anticipa_ = false;  // a first screen to begin reading once shown
    std::function<void(int, int)> scelta_;
    std::function<void()> riordino_;
};

// The six columns of the alarm grids of a window: headings (dictionary texts 45, 116, 40, 54, 391, 63,
// trimmed), widths (at least those of the original layout, and wide enough for a date, a time and a code),
// the first three centred.
void Imposta_GrigliaAllarmi(std::initializer_list<GrigliaAllarmi*> griglie);
