#include "shell/ElencoPagine.h"

#include "common/LogErrore.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QStyle>
#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kRighePagina = 64;
constexpr std::size_t kPagineTenute = 256;
constexpr std::size_t kIsoleTenute = 16;
constexpr qint64 kVicino = 4 * kRighePagina;  // a row this near an end is reached by reading on from it
constexpr int kTestiTenuti = 8192;
qint64 tetto = 50000;
// Rows passed over in the index for a page far from both ends, a few milliseconds' worth; farther, in a list
// of an estimated length, the page is found by its key.
qint64 salto = 20000;
int finestra = 100000;

qint64 chiaveDi(const QVariantList& riga) { return riga.isEmpty() ? 0 : riga.last().toLongLong(); }
}  // namespace

void ListaDueCapi::Imposta_Tetto(qint64 t) { tetto = t; }
qint64 ListaDueCapi::Tetto() { return tetto; }
void ListaDueCapi::Imposta_Salto(qint64 s) { salto = s; }
qint64 ListaDueCapi::Salto() { return salto; }

ListaDueCapi::ListaDueCapi(LettorePagine lettore, QString procedura)
    : procedura_(std::move(procedura)), testa_{lettore}, coda_{lettore.Rovesciato()}
{
}

void ListaDueCapi::Apri()
{
    const LettorePagine::Stima stima = testa_.lettore.Conta(tetto);
    righe_ = stima.righe;
    esatta_ = stima.esatta;
    estendi(testa_, coda_, false, 0);
}

void ListaDueCapi::ricorda(bool coda, std::size_t pagina, std::vector<QVariantList> righe) const
{
    fai_posto();
    contenuti_[{coda, pagina}] = {std::move(righe), ++orologio_};
}

void ListaDueCapi::fai_posto() const
{
    // The page used longest ago goes: what is kept does not grow with the list.
    if (contenuti_.size() < kPagineTenute) return;
    auto vecchia = std::min_element(contenuti_.begin(), contenuti_.end(),
                                    [](const auto& a, const auto& b) { return a.second.second < b.second.second; });
    contenuti_.erase(vecchia);
}

void ListaDueCapi::estendi(Capo& c, Capo& altro, bool coda, qint64 fino)
{
    while (!unite_ && !correzione_ && !c.finito && c.lette <= fino) {
        const PaginaLetta p = c.lettore.Leggi(c.segno, kRighePagina);
        std::vector<QVariantList> righe;
        bool incontro = false;
        for (const QVariantList& r : p.righe) {
            // The rows the other end read already: the two ends meet here.
            if (altro.chiavi.contains(chiaveDi(r))) {
                incontro = true;
                break;
            }
            righe.push_back(r);
        }
        if (!righe.empty()) {
            const int n = int(righe.size());
            c.pagine.push_back({c.lette, n, c.segno});
            for (const QVariantList& r : righe) c.chiavi.insert(chiaveDi(r));
            c.segno = SegnoPagina{righe.back().mid(c.lettore.Colonne())};
            c.lette += n;
            ricorda(coda, c.pagine.size() - 1, std::move(righe));
        }
        if (incontro || p.ultima) {
            c.finito = true;
            unisci(!coda);
        } else if (!esatta_ && testa_.lette + coda_.lette >= righe_) {
            // The two ends hold as many rows as the estimate without meeting: the list is longer. It grows
            // by the rows read past the estimate and a stretch more, between the two ends, where the end
            // that reads on goes on (still an estimate, until the ends meet).
            const qint64 crescita = testa_.lette + coda_.lette - righe_ + kVicino;
            correzione_ = Correzione{std::min(testa_.lette, righe_), crescita, !coda};
            return;
        }
    }
}

void ListaDueCapi::unisci(bool dallaTesta)
{
    // The rows of both ends are the whole list: its true length.
    unite_ = true;
    const qint64 vere = testa_.lette + coda_.lette;
    esatta_ = true;
    if (vere == righe_) return;
    // Where the rows read from the top end: the rows after it are those read back from the end, at their
    // distance from it, however far the ends ran past each other's places in the estimate.
    correzione_ = Correzione{std::min(testa_.lette, righe_), vere - righe_, dallaTesta};
}

void ListaDueCapi::Applica_Correzione()
{
    if (!correzione_) return;
    righe_ += correzione_->differenza;
    correzione_.reset();
}

const QVariantList* ListaDueCapi::daCapo(Capo& c, bool coda, qint64 distanza)
{
    const auto it = std::upper_bound(c.pagine.begin(), c.pagine.end(), distanza,
                                     [](qint64 d, const Pagina& p) { return d < p.inizio; });
    if (it == c.pagine.begin()) return nullptr;
    const std::size_t indice = std::size_t(it - c.pagine.begin()) - 1;
    const Pagina& pg = c.pagine[indice];
    auto trovata = contenuti_.find({coda, indice});
    if (trovata == contenuti_.end()) {
        // Read again from where it started: the same rows, whatever page it is.
        ricorda(coda, indice, c.lettore.Leggi(pg.dopo, pg.righe).righe);
        trovata = contenuti_.find({coda, indice});
    }
    trovata->second.second = ++orologio_;
    const std::size_t pos = std::size_t(distanza - pg.inizio);
    return pos < trovata->second.first.size() ? &trovata->second.first[pos] : nullptr;
}

const QVariantList* ListaDueCapi::daIsola(qint64 r)
{
    for (Isola& i : isole_) {
        const qint64 d = i.dallaCoda ? righe_ - 1 - r : r;
        if (d >= i.inizio && d < i.inizio + kRighePagina) {
            // A page cut short by the list's end holds nothing further.
            i.uso = ++orologio_;
            return d - i.inizio < qint64(i.righe.size()) ? &i.righe[std::size_t(d - i.inizio)] : nullptr;
        }
    }
    // A page of its own, read on from what is nearest before it, from either end: that end, or a page read
    // there already, either way from it (the next screen down or up costs no more than any page); the rows
    // between are passed over in the index, unless they are many in a list whose length is itself estimated:
    // then the page starts at the key of its place.
    struct Partenza {
        bool dallaCoda;
        qint64 da;  // distance from its end of the list
        std::optional<SegnoPagina> segno;
        qint64 distanza;
    };
    const qint64 d = righe_ - 1 - r;
    std::vector<Partenza> partenze{{false, testa_.lette, testa_.segno, r - testa_.lette},
                                   {true, coda_.lette, coda_.segno, d - coda_.lette}};
    const int colonne = testa_.lettore.Colonne();
    for (const Isola& i : isole_) {
        if (i.righe.size() != std::size_t(kRighePagina)) continue;
        // On past its last row, and back from its first row the other way.
        const qint64 fine = i.inizio + kRighePagina;
        if ((i.dallaCoda ? d : r) >= fine)
            partenze.push_back({i.dallaCoda, fine, SegnoPagina{i.righe.back().mid(colonne)}, (i.dallaCoda ? d : r) - fine});
        const qint64 prima = righe_ - i.inizio;  // the first row's neighbour, from the other end
        if ((i.dallaCoda ? r : d) >= prima)
            partenze.push_back({!i.dallaCoda, prima, SegnoPagina{i.righe.front().mid(colonne)}, (i.dallaCoda ? r : d) - prima});
    }
    const Partenza& p = *std::min_element(partenze.begin(), partenze.end(),
                                          [](const Partenza& a, const Partenza& b) { return a.distanza < b.distanza; });
    Isola nuova;
    if (esatta_ || p.distanza <= salto) {
        const Capo& c = p.dallaCoda ? coda_ : testa_;
        const qint64 inizio = p.da + p.distanza / kRighePagina * kRighePagina;
        nuova = {p.dallaCoda, inizio, c.lettore.Leggi(p.segno, kRighePagina, inizio - p.da).righe, ++orologio_};
    } else {
        const bool dallaCoda = d < r;
        const qint64 inizio = (dallaCoda ? d : r) / kRighePagina * kRighePagina;
        const std::optional<SegnoPagina> segno = segnoStimato(dallaCoda, inizio);
        if (!segno) return nullptr;
        nuova = {dallaCoda, inizio, (dallaCoda ? coda_ : testa_).lettore.Leggi(segno, kRighePagina).righe, ++orologio_};
    }
    if (isole_.size() >= kIsoleTenute)
        isole_.erase(std::min_element(isole_.begin(), isole_.end(), [](const Isola& a, const Isola& b) { return a.uso < b.uso; }));
    isole_.push_back(std::move(nuova));
    const Isola& i = isole_.back();
    const qint64 pos = (i.dallaCoda ? d : r) - i.inizio;
    return pos >= 0 && pos < qint64(i.righe.size()) ? &i.righe[std::size_t(pos)] : nullptr;
}

std::optional<SegnoPagina> ListaDueCapi::segnoStimato(bool dallaCoda, qint64 distanza)
{
    // The last rows read at the two ends hold their keys at known places: the key of the row before the
    // page is put between them in proportion (each end's first page read for it when it has none).
    if (testa_.lette == 0) estendi(testa_, coda_, false, 0);
    if (coda_.lette == 0) estendi(coda_, testa_, true, 0);
    if (unite_ || !testa_.segno || !coda_.segno) return std::nullopt;  // the length is being corrected
    const double daTesta = double(testa_.lette - 1), daCoda = double(righe_ - coda_.lette);
    const double chiaveTesta = double(chiaveDi(testa_.segno->valori)), chiaveCoda = double(chiaveDi(coda_.segno->valori));
    const double posizione = double(dallaCoda ? righe_ - distanza : distanza - 1);
    const double quota = std::clamp((posizione - daTesta) / std::max(1.0, daCoda - daTesta), 0.0, 1.0);
    return (dallaCoda ? coda_ : testa_).lettore.Segno_Chiave(qint64(std::llround(chiaveTesta + quota * (chiaveCoda - chiaveTesta))));
}

const QVariantList* ListaDueCapi::Riga(qint64 r)
{
    if (r < 0 || r >= righe_) return nullptr;
    try {
        for (int giro = 0; giro < 2; ++giro) {
            if (r < testa_.lette) return daCapo(testa_, false, r);
            // The top read past the rows read back from the end: the rows after it come once the list grows.
            if (correzione_ && correzione_->dallaTesta && r >= correzione_->dove) return nullptr;
            const qint64 d = righe_ - 1 - r;
            if (d < coda_.lette) return daCapo(coda_, true, d);
            // Between the two ends.
            if (unite_ || giro > 0) return nullptr;  // rows that are not there: the length is being corrected
            // The nearer end reads on to it, unless it is far: then the row's page is read alone.
            const qint64 daTesta = r - testa_.lette, daCoda = d - coda_.lette;
            if (std::min(daTesta, daCoda) >= kVicino) return daIsola(r);
            if (daCoda < daTesta) estendi(coda_, testa_, true, d);
            else estendi(testa_, coda_, false, r);
        }
    } catch (const std::exception& e) {
        if (!erroreScritto_) Scrivi_LogErrore(procedura_, e);
        erroreScritto_ = true;
    }
    return nullptr;
}

void ModelloPagine::Imposta_Colonne(const QStringList& intestazioni, const QList<int>& centrate,
                                    const QList<int>& intestazioniCentrate)
{
    beginResetModel();
    intestazioni_ = intestazioni;
    centrate_ = centrate;
    intestazioniCentrate_ = intestazioniCentrate;
    endResetModel();
}

void ModelloPagine::Svuota()
{
    beginResetModel();
    Azzera_Finestra();
    lista_.reset();
    testi_.clear();
    endResetModel();
}

void ModelloPagine::Carica(LettorePagine lettore, Celle celle)
{
    beginResetModel();
    Azzera_Finestra();
    lista_.reset();
    testi_.clear();
    celle_ = std::move(celle);
    try {
        lista_.emplace(std::move(lettore), QStringLiteral("ModelloPagine.data"));
        lista_->Apri();
    } catch (...) {
        lista_.reset();
        endResetModel();
        throw;
    }
    endResetModel();
}

const QVariantList* ModelloDueCapi::Leggi_Riga(ListaDueCapi& lista, qint64 r) const
{
    const QVariantList* valori = lista.Riga(r);
    if (lista.Correzione_Attesa() && !chiesta_) {
        chiesta_ = true;
        auto* modello = const_cast<ModelloDueCapi*>(this);
        QMetaObject::invokeMethod(
            modello,
            [modello] {
                modello->chiesta_ = false;
                modello->Al_Correggere();
            },
            Qt::QueuedConnection);
    }
    return valori;
}

void ModelloDueCapi::Imposta_Finestra(int righe) { finestra = righe; }
int ModelloDueCapi::Finestra() { return finestra; }
int ModelloDueCapi::Righe_Vista(qint64 righe) { return int(std::min<qint64>(righe, finestra)); }

void ModelloDueCapi::Sposta_Finestra(qint64 base)
{
    const qint64 nuova = std::clamp<qint64>(base, 0, std::max<qint64>(0, Righe_Lista() - finestra));
    if (nuova == base_) return;
    base_ = nuova;
    // The view's rows stay as many: what they show changes (the view carries its current row).
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ModelloDueCapi::Inserisci_Righe(qint64 dove, qint64 quante, const std::function<void()>& applica)
{
    const qint64 prima = Righe_Lista(), dopo = prima + quante;
    // The rows from `dove` on move down: so does the view's kept row, if it is one of them.
    const bool segue = ancora_ && ancora_() >= dove;
    int righeVista = 0;
    if (dopo <= finestra) {
        beginInsertRows({}, int(dove), int(dove + quante - 1));
        applica();
        endInsertRows();
        righeVista = segue ? int(quante) : 0;
    } else {
        // The view's rows grow up to the window (told as inserted at the place), the rest of the rows are a move
        // of the window: the rows kept stay the view's rows they were, the others follow the list.
        qint64 nuove = 0;
        if (prima < finestra) {
            nuove = finestra - prima;
            beginInsertRows({}, int(dove), int(dove + nuove - 1));
            applica();
            endInsertRows();
            righeVista = segue ? int(nuove) : 0;
        } else {
            applica();
        }
        emit layoutAboutToBeChanged();
        const qint64 base = base_;
        const qint64 nuova = std::clamp<qint64>(segue ? base + quante - nuove : base, 0, dopo - finestra);
        const auto riga = [&](int r) {
            const qint64 l = base + r;  // the list row the view's row showed, the rows told inserted among them
            return l < dove + nuove ? l : l - nuove + quante;
        };
        const QModelIndexList vecchi = persistentIndexList();
        QModelIndexList nuovi;
        for (const QModelIndex& i : vecchi) {
            const qint64 r = riga(i.row()) - nuova;
            nuovi << (r >= 0 && r < finestra ? index(int(r), i.column()) : QModelIndex());
        }
        base_ = nuova;
        changePersistentIndexList(vecchi, nuovi);
        emit layoutChanged();
    }
    if (inserite_) inserite_(dove, quante, righeVista);
}

void ModelloDueCapi::Correggi(ListaDueCapi& lista, bool rigaVuota)
{
    // The true length, learnt while reading: the rows between the two ends go or come.
    const auto c = lista.Correzione_Attesa();
    if (!c) return;
    const qint64 prima = lista.Righe();
    const qint64 dopo = prima + c->differenza;
    if (prima > finestra && dopo > finestra) {
        // The window stays as many rows, within the shorter or longer list.
        lista.Applica_Correzione();
        base_ = std::clamp<qint64>(base_, 0, dopo - finestra);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    } else if ((rigaVuota && (prima == 0 || dopo == 0)) || prima > finestra || dopo > finestra) {
        beginResetModel();
        lista.Applica_Correzione();
        base_ = 0;
        endResetModel();
    } else if (c->differenza < 0) {
        // The rows go after the row the view keeps in place if it is among them: the view stays where it was
        // (the rows on screen are the list's rows at their places either way), not sent to the row after them.
        const qint64 quante = -c->differenza;
        qint64 dove = c->dove;
        const qint64 tenuta = ancora_ ? ancora_() : -1;
        if (tenuta >= dove && tenuta < dove + quante) dove = std::min(tenuta + 1, prima - quante);
        beginRemoveRows({}, int(dove), int(dove + quante - 1));
        lista.Applica_Correzione();
        endRemoveRows();
    } else {
        // Read by a view going down: the rows come after the row it keeps in place, which stays where it is.
        // Read back from the end: they come before the rows read there, and the view moves down with them.
        qint64 dove = c->dove;
        const qint64 tenuta = ancora_ ? ancora_() : -1;
        if (c->dallaTesta && tenuta >= dove) dove = std::min(tenuta + 1, prima);
        Inserisci_Righe(dove, c->differenza, [&lista] { lista.Applica_Correzione(); });
    }
}

void ModelloPagine::Al_Correggere()
{
    if (!lista_) return;
    testi_.clear();
    Correggi(*lista_, rigaVuota_);
}

QString ModelloPagine::Testo(int riga, int colonna) const
{
    if (!lista_) return {};
    const qint64 r = Base() + riga;
    const auto trovato = testi_.constFind(r);
    if (trovato != testi_.cend()) return trovato->value(colonna);
    const QVariantList* valori = Leggi_Riga(*lista_, r);
    if (!valori) return {};
    if (testi_.size() >= kTestiTenuti) testi_.clear();
    return testi_.insert(r, celle_(*valori, r))->value(colonna);
}

void ModelloPagine::Per_Ogni_Riga(const std::function<bool(const QStringList&)>& riga) const
{
    if (!lista_) return;
    constexpr int kBlocco = 1000;
    std::optional<SegnoPagina> dopo;
    qint64 posizione = 0;
    for (;;) {
        const PaginaLetta p = lista_->Lettore().Leggi(dopo, kBlocco);
        for (const QVariantList& v : p.righe)
            if (!riga(celle_(v, posizione++))) return;
        if (p.ultima || !p.fine) return;
        dopo = p.fine;
    }
}

int ModelloPagine::rowCount(const QModelIndex& padre) const
{
    if (padre.isValid()) return 0;
    const int n = Righe_Vista(Righe());
    return n == 0 && rigaVuota_ ? 1 : n;
}

int ModelloPagine::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(intestazioni_.size()); }

QVariant ModelloPagine::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid()) return {};
    if (ruolo == Qt::DisplayRole) return Testo(indice.row(), indice.column());
    if (ruolo == Qt::TextAlignmentRole && centrate_.contains(indice.column()))
        return int(Qt::AlignCenter);
    return {};
}

QVariant ModelloPagine::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    if (verso != Qt::Horizontal) return {};
    if (ruolo == Qt::DisplayRole) return intestazioni_.value(sezione);
    if (ruolo == Qt::TextAlignmentRole && intestazioniCentrate_.contains(sezione)) return int(Qt::AlignCenter);
    return {};
}

VistaPagine::VistaPagine(QWidget* padre, const char* nome) : VistaDueCapi(padre), modello_(new ModelloPagine(this))
{
    // The manner of the other list views: whole rows one at a time, nothing edited, no row numbers, no text
    // cut short, the last column taking the spare width.
    setObjectName(QLatin1String(nome));
    Usa_Modello(modello_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    // Fixed, equal rows: the view never asks every row for its height.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void VistaPagine::dimensiona()
{
    // The first page stands for the list: the widest of its cells and the heading.
    const QFontMetrics fm(font());
    const int margine = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    const int righe = std::min(modello_->rowCount(), kRighePagina);
    for (int c = 0; c < modello_->columnCount(); ++c) {
        int larghezza = horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < righe; ++r) larghezza = std::max(larghezza, fm.horizontalAdvance(modello_->Testo(r, c)) + margine);
        setColumnWidth(c, larghezza);
    }
}

void VistaPagine::inCima()
{
    if (modello_->rowCount() > 0) setCurrentIndex(modello_->index(0, 0));
    scrollToTop();
}

void VistaPagine::Carica(LettorePagine lettore, ModelloPagine::Celle celle)
{
    try {
        modello_->Carica(std::move(lettore), std::move(celle));
    } catch (...) {
        dimensiona();
        inCima();
        throw;
    }
    dimensiona();
    inCima();
}

void VistaPagine::Svuota()
{
    modello_->Svuota();
    dimensiona();
    inCima();
}

QSize VistaPagine::sizeHint() const
{
    constexpr int kRighe = 15, kLarghezzaMassima = 1100;
    int larghezza = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < modello_->columnCount(); ++c) larghezza += columnWidth(c);
    const int altezza = 2 * frameWidth() + horizontalHeader()->sizeHint().height() + kRighe * verticalHeader()->defaultSectionSize();
    return {std::min(larghezza, kLarghezzaMassima), altezza};
}

QSize VistaPagine::minimumSizeHint() const
{
    return {300, 2 * frameWidth() + horizontalHeader()->sizeHint().height() + 4 * verticalHeader()->defaultSectionSize()};
}

VistaDueCapi::VistaDueCapi(QWidget* padre) : QTableView(padre), barra_(new QScrollBar(Qt::Vertical, this))
{
    barra_->setObjectName(QStringLiteral("BarraLista"));
    barra_->hide();
    connect(barra_, &QScrollBar::valueChanged, this, [this](int v) { daBarra(v); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { daVista(v); });
}

void VistaDueCapi::Usa_Modello(ModelloDueCapi* modello)
{
    finestra_ = modello;
    setModel(modello);
    connect(modello, &QAbstractItemModel::modelReset, this, [this] {
        lasciata_.reset();
        allinea();
    });
    modello->Segui_Inserimenti([this] { return ancora(); },
                               [this](qint64 dove, qint64 quante, int righeVista) { inserite(dove, quante, righeVista); });
}

qint64 VistaDueCapi::ancora()
{
    valorePrima_ = verticalScrollBar()->value();
    const QModelIndex c = currentIndex();
    const qint64 base = finestra_->Base();
    correntePrima_.reset();
    if (c.isValid()) correntePrima_ = std::pair{base + c.row(), c.column()};
    // The current row where the operator sees it, else the first row on screen.
    const int cima = rowAt(0), fondo = rowAt(viewport()->height() - 1);
    if (c.isValid() && cima >= 0 && c.row() >= cima && (fondo < 0 || c.row() <= fondo)) return base + c.row();
    return cima >= 0 ? base + cima : -1;
}

void VistaDueCapi::inserite(qint64 dove, qint64 quante, int righeVista)
{
    if (righeVista > 0) {
        // Rows inserted above the kept row: the view scrolls with them (it would not by itself).
        updateGeometries();
        const int passo = verticalScrollMode() == QAbstractItemView::ScrollPerPixel ? verticalHeader()->defaultSectionSize() : 1;
        verticalScrollBar()->setValue(valorePrima_ + righeVista * passo);
    }
    const auto sposta = [dove, quante](qint64 r) { return r >= dove ? r + quante : r; };
    if (lasciata_) lasciata_->first = sposta(lasciata_->first);
    // A current row the window moved away from is left behind, at its list row.
    if (correntePrima_ && !currentIndex().isValid()) lasciata_ = std::pair{sposta(correntePrima_->first), correntePrima_->second};
    correntePrima_.reset();
    allinea();
}

int VistaDueCapi::visibili() const { return std::max(1, verticalScrollBar()->pageStep()); }

void VistaDueCapi::updateGeometries()
{
    QTableView::updateGeometries();
    allinea();
}

void VistaDueCapi::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    allinea();
}

void VistaDueCapi::allinea()
{
    if (!finestra_ || inMoto_) return;
    const bool lunga = finestra_->In_Finestra();
    const Qt::ScrollBarPolicy politica = lunga ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    if (verticalScrollBarPolicy() != politica) setVerticalScrollBarPolicy(politica);
    if (!lunga) {
        lasciata_.reset();
        barra_->hide();
        return;
    }
    // The whole list's bar takes the place of the view's, beside the rows.
    const QMargins m = viewportMargins();
    const int larghezza = barra_->sizeHint().width();
    if (m.right() != larghezza) setViewportMargins(m.left(), m.top(), larghezza, m.bottom());
    const QRect vg = viewport()->geometry();
    barra_->setGeometry(vg.right() + 1, vg.top(), larghezza, vg.height());
    barra_->show();
    const QScrollBar* v = verticalScrollBar();
    const QSignalBlocker blocco(barra_);
    const qint64 massimo = finestra_->Righe_Lista() - finestra_->rowCount() + v->maximum();
    barra_->setRange(0, int(std::min<qint64>(massimo, std::numeric_limits<int>::max())));
    barra_->setPageStep(v->pageStep());
    barra_->setSingleStep(v->singleStep());
    barra_->setValue(int(finestra_->Base() + v->value()));
}

void VistaDueCapi::sposta(qint64 base)
{
    // The current row and its selection follow the list row they are on, wherever the window goes.
    const qint64 prima = finestra_->Base();
    const QModelIndex c = currentIndex();
    std::optional<std::pair<qint64, int>> corrente = lasciata_;
    if (c.isValid()) corrente = std::pair{prima + c.row(), c.column()};
    finestra_->Sposta_Finestra(base);
    const qint64 dopo = finestra_->Base();
    if (dopo == prima || !corrente) return;
    const qint64 r = corrente->first - dopo;
    const bool scroll = hasAutoScroll();
    setAutoScroll(false);
    if (r >= 0 && r < model()->rowCount()) {
        lasciata_.reset();
        selectionModel()->setCurrentIndex(model()->index(int(r), corrente->second),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        lasciata_ = corrente;
        selectionModel()->clear();
    }
    setAutoScroll(scroll);
}

void VistaDueCapi::daBarra(int valore)
{
    // The first list row to show: the view shows it if the window holds it well inside, else the window
    // moves to have it in its middle.
    if (inMoto_ || !finestra_ || !finestra_->In_Finestra()) return;
    QScrollBar* v = verticalScrollBar();
    const qint64 margine = ModelloDueCapi::Finestra() / 4;
    const qint64 r = valore - finestra_->Base();
    const bool sopra = r < margine && finestra_->Base() > 0;
    const bool sotto = r > v->maximum() - margine && finestra_->Base() + finestra_->rowCount() < finestra_->Righe_Lista();
    inMoto_ = true;
    if (sopra || sotto || r < 0 || r > v->maximum()) sposta(valore + visibili() / 2 - ModelloDueCapi::Finestra() / 2);
    v->setValue(int(valore - finestra_->Base()));
    inMoto_ = false;
}

void VistaDueCapi::daVista(int valore)
{
    if (inMoto_ || !finestra_ || !finestra_->In_Finestra()) return;
    {
        const QSignalBlocker blocco(barra_);
        barra_->setValue(int(finestra_->Base() + valore));
    }
    // Scrolled near an edge of the window by keys or the wheel: once the view is done, the window moves
    // on, the same rows staying on screen.
    const qint64 margine = ModelloDueCapi::Finestra() / 4;
    const QScrollBar* v = verticalScrollBar();
    const bool sopra = valore < margine && finestra_->Base() > 0;
    const bool sotto = valore > v->maximum() - margine && finestra_->Base() + finestra_->rowCount() < finestra_->Righe_Lista();
    if (!sopra && !sotto) return;
    QMetaObject::invokeMethod(this, [this] { daBarra(barra_->value()); }, Qt::QueuedConnection);
}

void VistaDueCapi::Riprendi_Corrente()
{
    if (!lasciata_ || !finestra_) return;
    sposta(lasciata_->first - ModelloDueCapi::Finestra() / 2);
    if (currentIndex().isValid()) scrollTo(currentIndex());
    allinea();
}

void VistaDueCapi::keyPressEvent(QKeyEvent* e)
{
    if (finestra_ && finestra_->In_Finestra()) {
        const bool salto = (e->modifiers() & Qt::ControlModifier) && (e->key() == Qt::Key_End || e->key() == Qt::Key_Home);
        inMoto_ = true;
        if (salto) sposta(e->key() == Qt::Key_End ? finestra_->Righe_Lista() : 0);
        else if (lasciata_) sposta(lasciata_->first - ModelloDueCapi::Finestra() / 2);  // the key scrolls to it
        if (lasciata_) {
            // Left behind by a jump: the key moves from a row of the window, to the list's end or top.
            const bool scroll = hasAutoScroll();
            setAutoScroll(false);
            selectionModel()->setCurrentIndex(model()->index(0, lasciata_->second), QItemSelectionModel::NoUpdate);
            setAutoScroll(scroll);
            lasciata_.reset();
        }
        inMoto_ = false;
    }
    QTableView::keyPressEvent(e);
    allinea();  // the whole list's bar where the key left the view, had it not scrolled
}
