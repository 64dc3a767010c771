#include "shell/ElencoPagine.h"

#include "shell/LogErrore.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {
constexpr int kRighePagina = 64;
constexpr std::size_t kPagineTenute = 256;
}  // namespace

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
    lettore_.reset();
    pagine_.clear();
    contenuti_.clear();
    lette_ = 0;
    finita_ = true;
    segno_.reset();
    endResetModel();
}

void ModelloPagine::Carica(LettorePagine lettore, Celle celle)
{
    Svuota();
    beginResetModel();
    lettore_.emplace(std::move(lettore));
    celle_ = std::move(celle);
    finita_ = false;
    erroreScritto_ = false;
    try {
        leggiAvanti();
    } catch (...) {
        lettore_.reset();
        pagine_.clear();
        contenuti_.clear();
        lette_ = 0;
        finita_ = true;
        endResetModel();
        throw;
    }
    endResetModel();
}

ModelloPagine::Contenuto ModelloPagine::converti(const PaginaLetta& p, qint64 inizio) const
{
    Contenuto c;
    c.celle.reserve(p.righe.size());
    for (std::size_t i = 0; i < p.righe.size(); ++i) c.celle.push_back(celle_(p.righe[i], inizio + qint64(i)));
    return c;
}

int ModelloPagine::leggiAvanti()
{
    if (finita_ || !lettore_) return 0;
    const PaginaLetta p = lettore_->Leggi(segno_, kRighePagina);
    const int n = int(p.righe.size());
    if (n > 0) {
        pagine_.push_back({lette_, n, segno_});
        fai_posto();
        Contenuto& c = contenuti_[pagine_.size() - 1];
        c = converti(p, lette_);
        c.uso = ++orologio_;
        segno_ = p.fine;
        lette_ += n;
    }
    finita_ = p.ultima;
    return n;
}

bool ModelloPagine::canFetchMore(const QModelIndex& padre) const { return !padre.isValid() && !finita_; }

void ModelloPagine::fetchMore(const QModelIndex& padre)
{
    if (padre.isValid() || finita_) return;
    const qint64 prima = lette_;
    int n = 0;
    try {
        n = leggiAvanti();
    } catch (const std::exception& e) {
        // What is listed stays; the list ends here.
        Scrivi_LogErrore(QStringLiteral("ModelloPagine.fetchMore"), e);
        finita_ = true;
        return;
    }
    if (n == 0) return;
    if (prima == 0 && rigaVuota_) {
        // The one empty row becomes the first rows.
        beginResetModel();
        endResetModel();
        return;
    }
    // The rows exist already for data(): the view only learns of them here.
    lette_ = prima;
    beginInsertRows({}, int(prima), int(prima + n - 1));
    lette_ = prima + n;
    endInsertRows();
}

void ModelloPagine::fai_posto() const
{
    // The page used longest ago goes: what is kept does not grow with the list.
    if (contenuti_.size() < kPagineTenute) return;
    auto vecchia = std::min_element(contenuti_.begin(), contenuti_.end(),
                                    [](const auto& a, const auto& b) { return a.second.uso < b.second.uso; });
    contenuti_.erase(vecchia);
}

const ModelloPagine::Contenuto* ModelloPagine::contenuto(int riga, int* posizione) const
{
    const auto it = std::upper_bound(pagine_.begin(), pagine_.end(), qint64(riga),
                                     [](qint64 r, const Pagina& p) { return r < p.inizio; });
    if (it == pagine_.begin()) return nullptr;
    const std::size_t indice = std::size_t(it - pagine_.begin()) - 1;
    const Pagina& pg = pagine_[indice];
    *posizione = int(riga - pg.inizio);
    auto trovata = contenuti_.find(indice);
    if (trovata == contenuti_.end()) {
        fai_posto();
        Contenuto c;
        try {
            // Read again from where it started: the same rows, whatever page it is.
            c = converti(lettore_->Leggi(pg.dopo, pg.righe), pg.inizio);
        } catch (const std::exception& e) {
            if (!erroreScritto_) Scrivi_LogErrore(QStringLiteral("ModelloPagine.data"), e);
            erroreScritto_ = true;
        }
        trovata = contenuti_.emplace(indice, std::move(c)).first;
    }
    trovata->second.uso = ++orologio_;
    return &trovata->second;
}

QString ModelloPagine::Testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= lette_) return {};
    int pos = 0;
    const Contenuto* c = contenuto(riga, &pos);
    if (!c || pos >= int(c->celle.size())) return {};
    return c->celle[std::size_t(pos)].value(colonna);
}

void ModelloPagine::Per_Ogni_Riga(const std::function<bool(const QStringList&)>& riga) const
{
    if (!lettore_) return;
    constexpr int kBlocco = 1000;
    std::optional<SegnoPagina> dopo;
    qint64 posizione = 0;
    for (;;) {
        const PaginaLetta p = lettore_->Leggi(dopo, kBlocco);
        for (const QVariantList& v : p.righe)
            if (!riga(celle_(v, posizione++))) return;
        if (p.ultima || !p.fine) return;
        dopo = p.fine;
    }
}

int ModelloPagine::rowCount(const QModelIndex& padre) const
{
    if (padre.isValid()) return 0;
    const int n = int(std::min<qint64>(lette_, std::numeric_limits<int>::max()));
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

VistaPagine::VistaPagine(QWidget* padre, const char* nome) : QTableView(padre), modello_(new ModelloPagine(this))
{
    // The manner of the other list views: whole rows one at a time, nothing edited, no row numbers, no text
    // cut short, the last column taking the spare width.
    setObjectName(QLatin1String(nome));
    setModel(modello_);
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
