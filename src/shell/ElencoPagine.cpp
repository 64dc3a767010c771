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
    : procedura_(std::move(procedura)), lettore_(lettore), rovescio_(lettore.Rovesciato())
{
}

void ListaDueCapi::Apri()
{
    const LettorePagine::Stima stima = lettore_.Conta(tetto);
    Apri(stima, std::nullopt);
}

void ListaDueCapi::Apri(const LettorePagine::Stima& stima, const PaginaLetta& prima) { Apri(stima, std::optional<PaginaLetta>(prima)); }

PaginaLetta ListaDueCapi::Prima_Pagina(const LettorePagine& lettore) { return lettore.Leggi(std::nullopt, kRighePagina); }

void ListaDueCapi::Apri(const LettorePagine::Stima& stima, const std::optional<PaginaLetta>& prima)
{
    righe_ = stima.righe;
    esatta_ = stima.esatta;
    Tratto cima, fondo;
    cima.id = ++ultimoId_;
    cima.indietro.finito = true;
    fondo.id = ++ultimoId_;
    fondo.posto = righe_;
    fondo.avanti.finito = true;
    tratti_ = {cima, fondo};
    // The first page read where it was read is the one the top's stretch would read first.
    if (prima && !aggiungi(0, false, *prima)) return;
    estendi(0, false, 0);
}

void ListaDueCapi::ricorda(qint64 id, bool indietro, std::size_t pagina, std::vector<QVariantList> righe) const
{
    fai_posto();
    contenuti_[{id, indietro, pagina}] = {std::move(righe), ++orologio_};
}

void ListaDueCapi::fai_posto() const
{
    // The page used longest ago goes: what is kept does not grow with the list.
    if (contenuti_.size() < kPagineTenute) return;
    auto vecchia = std::min_element(contenuti_.begin(), contenuti_.end(),
                                    [](const auto& a, const auto& b) { return a.second.second < b.second.second; });
    contenuti_.erase(vecchia);
}

bool ListaDueCapi::aggiungi(std::size_t i, bool indietro, const PaginaLetta& p)
{
    const std::size_t a = indietro ? i - 1 : i, b = a + 1;  // the stretches either side of the rows between
    const int colonne = lettore_.Colonne();
    // The neighbour's row nearest this one: a row read that is not short of it is where the two meet.
    const std::optional<SegnoPagina> limite = indietro ? tratti_[a].avanti.segno : tratti_[b].indietro.segno;
    std::vector<QVariantList> righe;
    bool incontro = false;
    // Rows that would lie past the neighbour's place wait for the room the list makes for them.
    const qint64 posto = indietro ? tratti_[i].primo() - tratti_[a].fine() : tratti_[b].primo() - tratti_[i].fine();
    const bool stretta = !esatta_ && posto < qint64(p.righe.size());
    for (const QVariantList& r : p.righe) {
        if (limite) {
            const QVariantList v = r.mid(colonne);
            if (indietro ? !lettore_.Precede(limite->valori, v) : !lettore_.Precede(v, limite->valori)) {
                incontro = true;
                break;
            }
        }
        righe.push_back(r);
    }
    qint64 oltre = 0;
    if (stretta && qint64(righe.size()) > posto) {
        oltre = qint64(righe.size()) - posto;
        righe.resize(std::size_t(posto));
    }
    Tratto& t = tratti_[i];
    Capo& c = indietro ? t.indietro : t.avanti;
    t.letto = ++orologio_;
    if (!righe.empty()) {
        // The first row read either way is where the other way starts from.
        Capo& altro = indietro ? t.avanti : t.indietro;
        if (c.lette == 0 && !altro.finito && altro.lette == 0) altro.segno = SegnoPagina{righe.front().mid(colonne)};
        const int n = int(righe.size());
        c.pagine.push_back({c.lette, n, c.segno});
        c.segno = SegnoPagina{righe.back().mid(colonne)};
        c.lette += n;
        ricorda(t.id, indietro, c.pagine.size() - 1, std::move(righe));
    }
    if (oltre > 0 || (!esatta_ && !incontro && !p.ultima && tratti_[a].fine() >= tratti_[b].primo())) {
        // As many rows read as the list had up to the neighbour, without meeting it: the list is longer
        // there. It grows by the rows read past the neighbour's place and a stretch more, between the two,
        // where the reading goes on (still an estimate, until they meet).
        correggi(a, oltre + kVicino, !indietro);
        return false;
    }
    if (incontro || p.ultima) {
        unisci(a, !indietro);
        return false;
    }
    return true;
}

void ListaDueCapi::estendi(std::size_t i, bool indietro, qint64 fino)
{
    for (;;) {
        const Tratto& t = tratti_[i];
        const Capo& c = indietro ? t.indietro : t.avanti;
        if (correzione_ || c.finito) return;
        // Where the length is an estimate, a stretch of its own and a neighbour come near read on until they
        // meet (or the list makes room), before the view reaches the rows between: a correction then finds the
        // view still on the rows read, which it keeps in place.
        const qint64 resto = indietro ? t.primo() - tratti_[i - 1].fine() : tratti_[i + 1].primo() - t.fine();
        if ((indietro ? t.primo() <= fino : t.fine() > fino) && (esatta_ || tratti_.size() == 2 || resto >= kVicino))
            return;
        if (!aggiungi(i, indietro, (indietro ? rovescio_ : lettore_).Leggi(c.segno, kRighePagina))) return;
    }
}

void ListaDueCapi::unisci(std::size_t a, bool dallaTesta)
{
    // The rows of both stretches and none between: the rows there are as many as the two hold.
    tratti_[a].avanti.finito = true;
    tratti_[a + 1].indietro.finito = true;
    if (std::all_of(tratti_.begin(), tratti_.end() - 1, [](const Tratto& t) { return t.avanti.finito; })) esatta_ = true;
    const qint64 differenza = tratti_[a].fine() - tratti_[a + 1].primo();
    if (differenza != 0) correggi(a, differenza, dallaTesta);
}

void ListaDueCapi::correggi(std::size_t a, qint64 differenza, bool dallaTesta)
{
    // Where the rows of the first stretch end: the rows after it are those of the next, at their distance from
    // its first row, however far the two ran past each other's places.
    correzione_ = Correzione{std::min(tratti_[a].fine(), righe_), differenza, dallaTesta};
    spostaDa_ = tratti_[a + 1].id;
}

void ListaDueCapi::Applica_Correzione()
{
    if (!correzione_) return;
    bool sposta = false;
    for (Tratto& t : tratti_) {
        sposta = sposta || t.id == spostaDa_;
        if (sposta) t.posto += correzione_->differenza;
    }
    righe_ += correzione_->differenza;
    correzione_.reset();
}

const QVariantList* ListaDueCapi::daCapo(Tratto& t, bool indietro, qint64 distanza)
{
    const Capo& c = indietro ? t.indietro : t.avanti;
    const auto it = std::upper_bound(c.pagine.begin(), c.pagine.end(), distanza,
                                     [](qint64 d, const Pagina& p) { return d < p.inizio; });
    if (it == c.pagine.begin()) return nullptr;
    const std::size_t indice = std::size_t(it - c.pagine.begin()) - 1;
    const Pagina& pg = c.pagine[indice];
    auto trovata = contenuti_.find({t.id, indietro, indice});
    if (trovata == contenuti_.end()) {
        // Read again from where it started: the same rows, whatever page it is.
        ricorda(t.id, indietro, indice, (indietro ? rovescio_ : lettore_).Leggi(pg.dopo, pg.righe).righe);
        trovata = contenuti_.find({t.id, indietro, indice});
    }
    trovata->second.second = ++orologio_;
    const std::size_t pos = std::size_t(distanza - pg.inizio);
    return pos < trovata->second.first.size() ? &trovata->second.first[pos] : nullptr;
}

std::optional<std::size_t> ListaDueCapi::lacuna(qint64 r) const
{
    for (std::size_t a = 0; a + 1 < tratti_.size(); ++a)
        if (r >= tratti_[a].fine() && r < tratti_[a + 1].primo()) return a;
    return std::nullopt;
}

void ListaDueCapi::scarta_Isola()
{
    // The stretch of its own used longest ago goes, with its pages; its neighbours read on into its rows again.
    if (tratti_.size() < kIsoleTenute + 2) return;
    const auto i = std::min_element(tratti_.begin() + 1, tratti_.end() - 1,
                                    [](const Tratto& a, const Tratto& b) { return a.uso < b.uso; });
    (i - 1)->avanti.finito = false;
    (i + 1)->indietro.finito = false;
    std::erase_if(contenuti_, [id = i->id](const auto& c) { return std::get<0>(c.first) == id; });
    tratti_.erase(i);
}

void ListaDueCapi::daIsola(qint64 r)
{
    // A stretch of its own from row r: at the key of its place when the length is estimated, else (or when
    // that key's row does not lie between the two neighbours) past the rows between it and the nearer
    // neighbour in the index, unless they are many in a list whose length is itself estimated: then past as
    // many as a few milliseconds allow. A place found not to lie between the neighbours has the nearer one
    // read on to it instead.
    scarta_Isola();
    std::optional<std::size_t> lacunaA = lacuna(r);
    std::optional<SegnoPagina> stimato;
    if (lacunaA && !esatta_) {
        stimato = segnoStimato(*lacunaA, r);  // may read the end's first page, or correct the length
        if (correzione_) return;
        lacunaA = lacuna(r);
    }
    if (!lacunaA) return;
    const std::size_t a = *lacunaA, b = a + 1;
    const std::optional<SegnoPagina> dopoA = tratti_[a].avanti.segno, primaB = tratti_[b].indietro.segno;
    const auto tra = [&](const QVariantList& v) {
        return (!dopoA || !lettore_.Precede(v, dopoA->valori)) && (!primaB || lettore_.Precede(v, primaB->valori));
    };
    const qint64 daA = r - tratti_[a].fine(), daB = tratti_[b].primo() - 1 - r;
    Tratto nuovo;
    nuovo.id = ++ultimoId_;
    bool indietro = false;
    PaginaLetta pagina;
    if (stimato && tra(stimato->valori)) {
        // The rows after the key's row; the first of them begins the stretch at row r.
        pagina = lettore_.Leggi(stimato, kRighePagina);
        nuovo.posto = r;
        nuovo.avanti.segno = stimato;
    } else {
        indietro = daB < daA;
        // The row before the first of the stretch, passed over to from the nearer neighbour: forward from
        // it the page at row r, or back from it the page that ends at row r + a page.
        const qint64 distanza = indietro ? std::max<qint64>(0, daB - (kRighePagina - 1)) : daA;
        const qint64 passa = esatta_ ? distanza : std::min(distanza, salto);
        const LettorePagine& l = indietro ? rovescio_ : lettore_;
        std::optional<SegnoPagina> da = indietro ? primaB : dopoA;
        bool oltre = false;
        if (passa > 0) {
            const PaginaLetta prima = l.Leggi(da, 1, passa - 1);
            oltre = prima.righe.empty() || !tra(prima.righe.front().mid(lettore_.Colonne()));
            if (!oltre) da = prima.fine;
        }
        if (oltre) {
            // Fewer rows lie between the two than are passed over: the nearer reads on until they meet.
            if (indietro) estendi(b, true, r);
            else estendi(a, false, r);
            return;
        }
        pagina = l.Leggi(da, kRighePagina);
        nuovo.posto = indietro ? r + kRighePagina : r;
        (indietro ? nuovo.indietro : nuovo.avanti).segno = da;
    }
    // Its first row must lie between the two (back from a row, past the first stretch's last).
    const QVariantList primo = pagina.righe.empty() ? QVariantList() : pagina.righe.front().mid(lettore_.Colonne());
    if (pagina.righe.empty() || !tra(primo) || (indietro && dopoA && !lettore_.Precede(dopoA->valori, primo))) {
        // Nothing between the two there: the nearer reads on until they meet.
        if (daB < daA) estendi(b, true, r);
        else estendi(a, false, r);
        return;
    }
    nuovo.uso = ++orologio_;
    tratti_.insert(tratti_.begin() + std::ptrdiff_t(b), std::move(nuovo));
    aggiungi(b, indietro, pagina);
}

std::optional<SegnoPagina> ListaDueCapi::segnoStimato(std::size_t a, qint64 r)
{
    // The rows read on either side hold their keys at known places: the key of the row before the stretch
    // is put between them in proportion (the end's first page read for it when it has none).
    if (!tratti_[a + 1].indietro.segno && tratti_[a + 1].indietro.lette == 0 && !tratti_[a + 1].indietro.finito)
        estendi(a + 1, true, tratti_[a + 1].primo() - 1);
    if (correzione_ || !lacuna(r) || *lacuna(r) != a) return std::nullopt;
    const Tratto& ta = tratti_[a];
    const Tratto& tb = tratti_[a + 1];
    if (!ta.avanti.segno || !tb.indietro.segno) return std::nullopt;
    const double daA = double(ta.fine() - 1), daB = double(tb.primo());
    const double chiaveA = double(chiaveDi(ta.avanti.segno->valori)), chiaveB = double(chiaveDi(tb.indietro.segno->valori));
    const double quota = std::clamp((double(r - 1) - daA) / std::max(1.0, daB - daA), 0.0, 1.0);
    return lettore_.Segno_Chiave(qint64(std::llround(chiaveA + quota * (chiaveB - chiaveA))));
}

const QVariantList* ListaDueCapi::Riga(qint64 r)
{
    if (r < 0 || r >= righe_) return nullptr;
    try {
        for (int giro = 0; giro < 2; ++giro) {
            // While the length is being corrected, the rows on the side that moves: read going down, those after
            // where the rows read end (they come once the list grows); read going up, the rows before the
            // correction's place in the stretch there (they stay, the view moving down from them).
            if (correzione_ && (correzione_->dallaTesta ? r >= correzione_->dove
                                                        : r < correzione_->dove && r >= correzione_->dove - kVicino))
                return nullptr;
            // The stretch that holds it (the first, while a correction puts two there).
            for (Tratto& t : tratti_) {
                if (r < t.primo() || r >= t.fine()) continue;
                t.uso = ++orologio_;
                return r >= t.posto ? daCapo(t, false, r - t.posto) : daCapo(t, true, t.posto - 1 - r);
            }
            // Between two stretches: rows that are not there while the length is being corrected.
            const std::optional<std::size_t> a = lacuna(r);
            if (correzione_ || !a || giro > 0) return nullptr;
            // A stretch near it reads on to it, if both are near the one that read on last when one of them is
            // a stretch of its own (the way the view goes: the rows on screen go on into those read, wherever an
            // estimate put the two), else the nearer; far from both, the row begins a stretch of its own.
            const qint64 daA = r - tratti_[*a].fine(), daB = tratti_[*a + 1].primo() - 1 - r;
            const bool vicinoA = daA < kVicino, vicinoB = daB < kVicino;
            if (!vicinoA && !vicinoB) daIsola(r);
            else if (vicinoB && (!vicinoA || (tratti_.size() > 2 ? tratti_[*a + 1].letto > tratti_[*a].letto : daB < daA)))
                estendi(*a + 1, true, r);
            else estendi(*a, false, r);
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
    // The true length, learnt while reading: the rows between two stretches read go or come.
    const auto c = lista.Correzione_Attesa();
    if (!c) return;
    const qint64 prima = lista.Righe();
    const qint64 dopo = prima + c->differenza;
    const qint64 tenuta = ancora_ ? ancora_() : -1;
    // Read by a view going down, rows that go, go after the row it keeps in place if it is among them, and
    // rows that come, come after it: the view stays where it was (the rows on screen are the list's rows at
    // their places either way), not sent on. Read going up, they go or come before the rows read there, and
    // the view moves with them.
    qint64 dove = c->dove;
    if (c->dallaTesta && tenuta >= dove) {
        if (c->differenza > 0) dove = std::min(tenuta + 1, prima);
        else if (tenuta < dove - c->differenza) dove = std::min(tenuta + 1, prima + c->differenza);
    }
    // Whether the kept row moves with the rows after the correction's place: read going up, the view is on
    // them, even from a row among those that go.
    const bool segue = tenuta >= (c->dallaTesta || c->differenza > 0 ? dove - std::min<qint64>(c->differenza, 0) : dove);
    if (prima > finestra && dopo > finestra) {
        // The window stays as many rows, within the shorter or longer list, moving with the row the view
        // keeps in place when rows go or come before it.
        // A window that the list's end pushes back has the view's rows move down within it; the current row and
        // the selection follow their list rows.
        const qint64 prima_base = base_;
        const qint64 voluta = base_ + (segue ? c->differenza : 0);
        const qint64 nuova = std::clamp<qint64>(voluta, 0, dopo - finestra);
        const qint64 via = std::max<qint64>(0, -c->differenza);
        const auto riga = [&](qint64 l) {
            if (l >= dove + via) return l + c->differenza;
            return l >= dove && via > 0 && !c->dallaTesta ? dove : l;
        };
        emit layoutAboutToBeChanged();
        const QModelIndexList vecchi = persistentIndexList();
        QModelIndexList nuovi;
        for (const QModelIndex& i : vecchi) {
            const qint64 r = riga(prima_base + i.row()) - nuova;
            nuovi << (r >= 0 && r < finestra ? index(int(r), i.column()) : QModelIndex());
        }
        lista.Applica_Correzione();
        base_ = nuova;
        changePersistentIndexList(vecchi, nuovi);
        emit layoutChanged();
        if (inserite_) inserite_(dove, c->differenza, int(voluta - base_));
    } else if ((rigaVuota && (prima == 0 || dopo == 0)) || prima > finestra || dopo > finestra) {
        beginResetModel();
        lista.Applica_Correzione();
        base_ = 0;
        endResetModel();
    } else if (c->differenza < 0) {
        beginRemoveRows({}, int(dove), int(dove - c->differenza - 1));
        lista.Applica_Correzione();
        endRemoveRows();
        // Rows gone above the kept row: the view scrolls up with it (it would not by itself).
        if (inserite_) inserite_(dove, c->differenza, segue ? int(c->differenza) : 0);
    } else {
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
    if (righeVista != 0) {
        // Rows inserted (or removed) above the kept row: the view scrolls with them (it would not by itself).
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

void VistaDueCapi::currentChanged(const QModelIndex& corrente, const QModelIndex& prima)
{
    QTableView::currentChanged(corrente, prima);
    if (corrente.isValid()) lasciata_.reset();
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
