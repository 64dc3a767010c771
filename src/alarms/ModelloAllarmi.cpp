#include "alarms/ModelloAllarmi.h"

#include "alarms/Testi.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/pask/VocabolarioPask.h"
#include "platform/db/Database.h"
#include "shell/Elenco.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QMetaObject>
#include <algorithm>
#include <limits>

using platform::db::Database;
using platform::db::OpenMode;

namespace {

constexpr int kRighePagina = 64;
constexpr std::size_t kPagineTenute = 64;  // about 4,000 decoded rows in memory, whatever the list's length

QString colonnaChiave(Database& db) { return db.keyColumn(QStringLiteral("Allarmi")); }

const QStringList kColonne{QStringLiteral("DataOra"), QStringLiteral("CodiceImpianto"), QStringLiteral("Allarme"),
                           QStringLiteral("Info"), QStringLiteral("ID_Cliente"), QStringLiteral("Tipo")};

}  // namespace

QHash<qint64, QString> Leggi_NomiClienti()
{
    QHash<qint64, QString> nomi;
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT ID, Nome FROM Clienti ORDER BY %1")
                                   .arg(db.keyColumn(QStringLiteral("Clienti"))));
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.field(QStringLiteral("ID")).isNull()) continue;
        const qint64 id = rs.integer(QStringLiteral("ID"));
        if (!nomi.contains(id)) nomi.insert(id, rs.text(QStringLiteral("Nome")));
    }
    return nomi;
}

QStringList Riga_Allarme(ContestoAllarmi& contesto, const QHash<qint64, QString>& clienti, const QVariant& dataOra,
                         const QVariant& codice, const QVariant& allarme, const QVariant& info,
                         const QVariant& idCliente, const QVariant& tipo)
{
    QStringList r;
    const QDateTime quando = Ora_Da_Testo(dataOra);
    r << (quando.isValid() ? quando.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    r << (quando.isValid() ? quando.toString(QStringLiteral("hh:mm")) : QString());
    const QString testoCodice = codice.isNull() ? QString() : Codice_PerTesto(codice.toString());
    r << testoCodice;
    r << (idCliente.isNull() ? QString() : clienti.value(idCliente.toLongLong()));
    const TestiAllarme t = Decodifica_Allarme(contesto, tipo.toString(), codice, allarme, info);
    r << t.descrizione << decod::Trim(t.info);
    return r;
}

ModelloAllarmi::ModelloAllarmi(QObject* padre) : ModelloDueCapi(padre) {}
ModelloAllarmi::~ModelloAllarmi() = default;

void ModelloAllarmi::Imposta_Intestazioni(const QStringList& intestazioni)
{
    intestazioni_ = intestazioni;
    emit headerDataChanged(Qt::Horizontal, 0, int(intestazioni_.size()) - 1);
}

void ModelloAllarmi::ripulisci()
{
    Azzera_Finestra();
    lista_.reset();
    testi_.clear();
    pagine_.clear();
    contenuti_.clear();
    caricate_ = 0;
    prossima_ = 0;
    segnoProssimo_.reset();
    contesto_.reset();
    clienti_.reset();
    erroreScritto_ = false;
    illeggibili_.clear();
}

void ModelloAllarmi::segna_Illeggibile(std::size_t sorgente) const
{
    if (sorgente >= sorgenti_.size() || illeggibili_.contains(sorgenti_[sorgente].percorso)) return;
    illeggibili_ << sorgenti_[sorgente].percorso;
    if (avviso_) avviso_(illeggibili_);
}

void ModelloAllarmi::Svuota()
{
    beginResetModel();
    ripulisci();
    sorgenti_.clear();
    lettori_.clear();
    endResetModel();
}

void ModelloAllarmi::ricomincia()
{
    lettori_.clear();
    for (const SorgenteAllarmi& s : sorgenti_)
        lettori_.emplace_back(s.percorso, QStringLiteral("Allarmi"), kColonne, s.dove, s.parametri,
                              QStringList{QStringLiteral("DataOra"), s.chiave}, decrescente_);
}

bool ModelloAllarmi::Carica(std::vector<SorgenteAllarmi> sorgenti, const QString& procedura)
{
    beginResetModel();
    ripulisci();
    procedura_ = procedura;
    sorgenti_.clear();
    bool riuscito = true;
    for (SorgenteAllarmi& s : sorgenti) {
        // The key column names the row in the details and breaks ties of equal times. A source that names
        // it (the histories share one schema) is not opened before its rows are read.
        if (!s.chiave.isEmpty()) {
            sorgenti_.push_back(std::move(s));
            continue;
        }
        try {
            Database db(s.percorso, OpenMode::ReadOnly);
            s.chiave = colonnaChiave(db);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(procedura, e);
            riuscito = false;
            continue;
        }
        sorgenti_.push_back(std::move(s));
    }
    ricomincia();
    bool guasto = false;
    leggiPrima(&guasto);
    endResetModel();
    return riuscito && !guasto;
}

void ModelloAllarmi::leggiPrima(bool* guasto)
{
    lista_.reset();
    if (lettori_.size() != 1) {
        leggiAvanti(guasto);
        return;
    }
    try {
        lista_.emplace(lettori_.front(), procedura_);
        lista_->Apri();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura_, e);
        lista_.reset();
        *guasto = true;
        segna_Illeggibile(0);
    }
}

const QStringList& ModelloAllarmi::testiLista(const QVariantList& v) const
{
    const qint64 chiave = v[7].toLongLong();
    auto it = testi_.find(chiave);
    if (it == testi_.end()) {
        pronto();
        if (testi_.size() >= qsizetype(kPagineTenute) * kRighePagina) testi_.clear();
        it = testi_.insert(chiave, Riga_Allarme(*contesto_, *clienti_, v[0], v[1], v[2], v[3], v[4], v[5]));
    }
    return *it;
}

void ModelloAllarmi::Imposta_Decrescente(bool decrescente)
{
    if (decrescente == decrescente_) return;
    beginResetModel();
    Azzera_Finestra();
    decrescente_ = decrescente;
    pagine_.clear();
    contenuti_.clear();
    caricate_ = 0;
    prossima_ = 0;
    segnoProssimo_.reset();
    ricomincia();
    bool guasto = false;
    leggiPrima(&guasto);
    endResetModel();
}

ModelloAllarmi::Contenuto ModelloAllarmi::converti(const PaginaLetta& p)
{
    Contenuto c;
    c.righe.reserve(p.righe.size());
    for (const QVariantList& v : p.righe)
        c.righe.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[7].toLongLong(), std::nullopt});
    return c;
}

int ModelloAllarmi::leggiAvanti(bool* guasto)
{
    // A page's worth of rows, from as many sources as it takes (histories may hold a few rows each).
    int aggiunte = 0;
    while (prossima_ < lettori_.size() && aggiunte < kRighePagina) {
        PaginaLetta p;
        try {
            p = lettori_[prossima_].Leggi(segnoProssimo_, kRighePagina - aggiunte);
        } catch (const std::exception& e) {
            // What it listed already stays; the next source follows it. Each source that cannot be read
            // is named once.
            Scrivi_LogErrore(procedura_, e);
            erroreScritto_ = true;
            *guasto = true;
            segna_Illeggibile(prossima_);
            ++prossima_;
            segnoProssimo_.reset();
            continue;
        }
        const int n = int(p.righe.size());
        if (n > 0) {
            pagine_.push_back({int(prossima_), caricate_, n, segnoProssimo_});
            fai_posto();
            Contenuto& c = contenuti_[pagine_.size() - 1];
            c = converti(p);
            c.uso = ++orologio_;
            caricate_ += n;
            segnoProssimo_ = p.fine;
        }
        aggiunte += n;
        if (p.ultima) {
            ++prossima_;
            segnoProssimo_.reset();
        }
    }
    return aggiunte;
}

bool ModelloAllarmi::canFetchMore(const QModelIndex& padre) const
{
    return !padre.isValid() && !lista_ && lettori_.size() > 1 && prossima_ < lettori_.size();
}

void ModelloAllarmi::fetchMore(const QModelIndex& padre)
{
    if (!canFetchMore(padre)) return;
    // Read before the rows are announced: a page that brings none (the end met exactly) adds nothing.
    const qint64 prima = caricate_;
    bool guasto = false;
    const int n = leggiAvanti(&guasto);
    if (n == 0) return;
    if (prima == 0) {
        // The one empty row becomes the first alarm rows.
        beginResetModel();
        endResetModel();
        return;
    }
    // The rows exist already for data(): the view only learns of them here.
    caricate_ = prima;
    beginInsertRows({}, int(prima), int(prima + n - 1));
    caricate_ = prima + n;
    endInsertRows();
}

void ModelloAllarmi::fai_posto() const
{
    // The page used longest ago goes: what is kept does not grow with the list.
    if (contenuti_.size() < kPagineTenute) return;
    auto vecchia = std::min_element(contenuti_.begin(), contenuti_.end(),
                                    [](const auto& a, const auto& b) { return a.second.uso < b.second.uso; });
    contenuti_.erase(vecchia);
}

bool ModelloAllarmi::pronto() const
{
    if (!contesto_) contesto_ = std::make_unique<ContestoAllarmi>();
    if (!clienti_) {
        try {
            clienti_ = Leggi_NomiClienti();
        } catch (const std::exception& e) {
            clienti_.emplace();  // without the registry the customer cells stay empty
            Scrivi_LogErrore(procedura_, e);
            erroreScritto_ = true;
        }
    }
    return true;
}

ModelloAllarmi::Contenuto& ModelloAllarmi::contenuto(int r, int* posizione) const
{
    const auto it = std::upper_bound(pagine_.begin(), pagine_.end(), qint64(r),
                                     [](qint64 riga, const Pagina& p) { return riga < p.inizio; });
    const std::size_t indice = std::size_t(it - pagine_.begin()) - 1;
    const Pagina& pg = pagine_[indice];
    *posizione = int(r - pg.inizio);
    auto trovata = contenuti_.find(indice);
    if (trovata == contenuti_.end()) {
        fai_posto();
        trovata = contenuti_.emplace(indice, Contenuto{}).first;
        // Read again from where it started: the same rows, whatever page it is.
        try {
            trovata->second = converti(lettori_[std::size_t(pg.sorgente)].Leggi(pg.dopo, pg.righe));
        } catch (const std::exception& e) {
            if (!erroreScritto_) Scrivi_LogErrore(procedura_, e);
            erroreScritto_ = true;
        }
    }
    trovata->second.uso = ++orologio_;
    return trovata->second;
}

QStringList ModelloAllarmi::Riga(int r) const
{
    static const QStringList kVuota(6);
    if (lista_) {
        const QVariantList* v = Leggi_Riga(*lista_, Base() + r);
        return v ? testiLista(*v) : kVuota;
    }
    if (r < 0 || r >= caricate_) return kVuota;
    int pos = 0;
    Contenuto& c = contenuto(r, &pos);
    if (pos >= int(c.righe.size())) return kVuota;
    Grezza& g = c.righe[std::size_t(pos)];
    pronto();
    if (!g.testi) g.testi = Riga_Allarme(*contesto_, *clienti_, g.dataOra, g.codice, g.allarme, g.info, g.cliente, g.tipo);
    return *g.testi;
}

std::optional<ChiaveAllarme> ModelloAllarmi::Chiave(int r) const
{
    if (lista_) {
        const QVariantList* v = Leggi_Riga(*lista_, Base() + r);
        if (!v) return std::nullopt;
        return ChiaveAllarme{sorgenti_.front().percorso, v->at(7).toLongLong()};
    }
    if (r < 0 || r >= caricate_) return std::nullopt;
    int pos = 0;
    const Contenuto& c = contenuto(r, &pos);
    if (pos >= int(c.righe.size())) return std::nullopt;
    const auto it = std::upper_bound(pagine_.begin(), pagine_.end(), qint64(r),
                                     [](qint64 riga, const Pagina& p) { return riga < p.inizio; });
    return ChiaveAllarme{sorgenti_[std::size_t((it - 1)->sorgente)].percorso, c.righe[std::size_t(pos)].chiave};
}

bool ModelloAllarmi::Per_Ogni_Riga(const std::function<bool(const QStringList&)>& riga) const
{
    constexpr int kBlocco = 1000;
    bool alcuna = false;
    for (std::size_t i = 0; i < lettori_.size(); ++i) {
        // A source found unreadable is left out, as the list leaves it out.
        if (illeggibili_.contains(sorgenti_[i].percorso)) continue;
        std::optional<SegnoPagina> dopo;
        for (;;) {
            PaginaLetta p;
            try {
                p = lettori_[i].Leggi(dopo, kBlocco);
            } catch (const std::exception& e) {
                Scrivi_LogErrore(procedura_, e);
                segna_Illeggibile(i);
                break;
            }
            pronto();
            for (const QVariantList& v : p.righe) {
                alcuna = true;
                if (!riga(Riga_Allarme(*contesto_, *clienti_, v[0], v[1], v[2], v[3], v[4], v[5]))) return false;
            }
            if (p.ultima || !p.fine) break;
            dopo = p.fine;
        }
    }
    return alcuna || riga(QStringList(6));
}

int ModelloAllarmi::rowCount(const QModelIndex& padre) const
{
    if (padre.isValid()) return 0;
    const qint64 n = lista_ ? Righe_Vista(lista_->Righe()) : Numero_Allarmi();
    return n > 0 ? int(std::min<qint64>(n, std::numeric_limits<int>::max())) : 1;
}

int ModelloAllarmi::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : 6; }

QVariant ModelloAllarmi::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid()) return {};
    if (ruolo == Qt::DisplayRole) return Testo(indice.row(), indice.column());
    if (ruolo == Qt::TextAlignmentRole && indice.column() <= 2) return int(Qt::AlignCenter);
    return {};
}

QVariant ModelloAllarmi::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    if (verso != Qt::Horizontal) return {};
    if (ruolo == Qt::DisplayRole) return intestazioni_.value(sezione);
    if (ruolo == Qt::TextAlignmentRole && sezione <= 2) return int(Qt::AlignCenter);
    return {};
}

GrigliaAllarmi::GrigliaAllarmi(QWidget* padre, const char* nome) : VistaDueCapi(padre), modello_(new ModelloAllarmi(this))
{
    Imposta_VistaElenco(this, nome, modello_);
    Usa_Modello(modello_);
    // Fixed, equal rows: the view never asks a million rows for their heights.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (scelta_) scelta_(i.row(), i.column());
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int sezione) {
        if (sezione > 1) return;
        modello_->Imposta_Decrescente(!modello_->Decrescente());
        In_Cima();
        if (riordino_) riordino_();
    });
}

void GrigliaAllarmi::In_Cima()
{
    setCurrentIndex(modello_->index(0, 0));
    scrollToTop();
}

QSize GrigliaAllarmi::sizeHint() const
{
    constexpr int kRighe = 20, kLarghezzaMassima = 1180;
    int larghezza = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < modello_->columnCount(); ++c) larghezza += columnWidth(c);
    const int altezza = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                        kRighe * verticalHeader()->defaultSectionSize() + horizontalScrollBar()->sizeHint().height();
    return {std::min(larghezza, kLarghezzaMassima), altezza};
}

void GrigliaAllarmi::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Riprendi_Corrente();
        if (scelta_) scelta_(Riga_Corrente(), Colonna_Corrente());
        return;
    }
    VistaDueCapi::keyPressEvent(e);
}

namespace {

// The widest text of the description column: an alarm type's description in capitals, or the words of a
// wireless event, which that family shows there.
int Larghezza_Descrizioni(const QFontMetrics& fm)
{
    int larghezza = 0;
    for (const schema::DescrizioneAllarme& d : schema::Descrizioni_Allarmi())
        larghezza = std::max(larghezza, fm.horizontalAdvance(decod::T(d.descr).toUpper()));
    for (int evento = 0; evento < 100; ++evento)
        for (int fase = 0; fase < 3; ++fase)
            for (int sotto = 0; sotto < 12; ++sotto)
                larghezza = std::max(larghezza, fm.horizontalAdvance(PaskGetEventText(evento, fase, sotto)));
    return larghezza;
}

}  // namespace

void Imposta_GrigliaAllarmi(GrigliaAllarmi* griglia)
{
    // The last column holds the decoded information (63 is the operator card's "Assign" button).
    static const int kTesti[6] = {45, 116, 40, 54, 391, 206};
    static const int kTwip[6] = {900, 550, 800, 2200, 1900, 6800};
    static const char* kCampione[6] = {"00-00-0000", "00:00", "00000000", "", "", ""};
    QStringList intestazioni;
    for (int id : kTesti) intestazioni << Leggi_Dizionario(id).trimmed();
    griglia->Modello()->Imposta_Intestazioni(intestazioni);
    const QFontMetrics fm(griglia->font());
    for (int c = 0; c < 6; ++c) {
        const int testo = (c == 4 ? Larghezza_Descrizioni(fm) : fm.horizontalAdvance(QLatin1String(kCampione[c]))) + 16;
        const int larghezza = std::max({kTwip[c] / 15, testo, griglia->horizontalHeader()->sectionSizeHint(c)});
        griglia->setColumnWidth(c, larghezza);
    }
    griglia->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
}
