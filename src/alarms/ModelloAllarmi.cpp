#include "alarms/ModelloAllarmi.h"

#include "alarms/ListaAllarmi.h"
#include "alarms/Testi.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/db/Database.h"
#include "shell/Elenco.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSet>
#include <QTextLayout>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <system_error>
#include <thread>
#include <array>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

using platform::db::Database;
using platform::db::OpenMode;

namespace {

constexpr int kRighePagina = 64;
constexpr int kRigheChieste = 20;  // the rows a list asks room for
constexpr std::size_t kPagineTenute = 64;  // about 4,000 decoded rows in memory, whatever the list's length
constexpr std::size_t kContateSubito = 16;  // sources counted before the first screen whatever the time
constexpr qint64 kTempoConteggio = 20;      // milliseconds of counting at a time, before the first screen and after
// Ctrl+End: the last sources counted back past this many empty ones whatever the time, then up to the bound
// (milliseconds).
std::size_t contateFine = 64;
qint64 tempoFine = 100;

QString colonnaChiave(Database& db) { return db.keyColumn(QStringLiteral("Allarmi")); }

const QStringList kColonne{QStringLiteral("DataOra"), QStringLiteral("CodiceImpianto"), QStringLiteral("Allarme"),
                           QStringLiteral("Info"), QStringLiteral("ID_Cliente"), QStringLiteral("Tipo")};

}  // namespace

QHash<qint64, QString> Leggi_NomiClienti()
{
    QHash<qint64, QString> nomi;
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    db.forEachRow(QStringLiteral("SELECT ID, Nome FROM Clienti ORDER BY %1").arg(db.keyColumn(QStringLiteral("Clienti"))),
                  {}, [&nomi](const platform::db::RowReader& riga) {
                      if (riga.isNull(0)) return;
                      const qint64 id = riga.integer(0);
                      if (!nomi.contains(id)) nomi.insert(id, riga.text(1));
                  });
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

void ModelloAllarmi::Imposta_Conteggio_Fine(std::size_t contate, qint64 millisecondi)
{
    contateFine = contate;
    tempoFine = millisecondi;
}
std::size_t ModelloAllarmi::Contate_Fine() { return contateFine; }
qint64 ModelloAllarmi::Tempo_Fine() { return tempoFine; }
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
    fonti_.clear();
    contate_ = 0;
    fondo_ = 0;
    righeFondo_ = 0;
    attesa_ = 0;
    ++giro_;
    contenuti_.clear();
    totale_ = 0;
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

namespace {

LettorePagine lettoreSorgente(const SorgenteAllarmi& s, bool decrescente)
{
    LettorePagine l(s.percorso, QStringLiteral("Allarmi"), kColonne, s.dove, s.parametri,
                    QStringList{QStringLiteral("DataOra"), s.chiave}, decrescente);
    l.Imposta_Larghe(s.larghe);
    return l;
}

// A row as read (its columns, then its order values): the installation it decodes with, if it reads one.
void codiceRiga(const QVariantList& v, QStringList* codici)
{
    if (Legge_Impianto(v.at(5).toString(), v.at(3))) *codici << Codice_Da_Valore(v.at(1));
}

}  // namespace

void ModelloAllarmi::ricomincia()
{
    lettori_.clear();
    for (const SorgenteAllarmi& s : sorgenti_) lettori_.push_back(lettoreSorgente(s, decrescente_));
}

QString ModelloAllarmi::Colonna_Chiave(const QString& percorso)
{
    Database db(percorso, OpenMode::ReadOnly);
    return colonnaChiave(db);
}

ListaAperta ModelloAllarmi::Apri_Sorgente(SorgenteAllarmi sorgente, const QString& procedura, int righe)
{
    ListaAperta a;
    a.sorgente = std::move(sorgente);
    try {
        if (a.sorgente.chiave.isEmpty()) a.sorgente.chiave = Colonna_Chiave(a.sorgente.percorso);
    } catch (const std::exception&) {
        a.guastoChiave = std::current_exception();
        return a;
    }
    const LettorePagine lettore = lettoreSorgente(a.sorgente, true);
    // The length is counted beside the first page and the reads its rows begin: the count looks at thousands
    // of rows, and neither needs the other.
    std::optional<LettorePagine::Stima> stima;
    std::exception_ptr guastoConteggio;
    const auto conta = [&] {
        try {
            stima = lettore.Conta(ListaDueCapi::Tetto());
        } catch (const std::exception&) {
            guastoConteggio = std::current_exception();
        }
    };
    std::thread conteggio;
    try {
        conteggio = std::thread(conta);
    } catch (const std::system_error&) {
        // counted below, on this thread
    }
    try {
        const PaginaLetta prima = ListaDueCapi::Prima_Pagina(lettore);
        QStringList codici;
        for (std::size_t r = 0; r < prima.righe.size() && int(r) < righe; ++r) codiceRiga(prima.righe[r], &codici);
        a.impianti = Anticipa_DatiImpianti(codici, kPartiAllarmi);
        if (conteggio.joinable()) conteggio.join();
        else conta();
        if (guastoConteggio) std::rethrow_exception(guastoConteggio);
        a.lista.emplace(lettore, procedura);
        a.lista->Apri(*stima, prima);
    } catch (const std::exception&) {
        if (conteggio.joinable()) conteggio.join();
        a.lista.reset();
        a.guastoLista = std::current_exception();
    }
    return a;
}

bool ModelloAllarmi::Carica(ListaAperta aperta, const QString& procedura)
{
    beginResetModel();
    ripulisci();
    procedura_ = procedura;
    sorgenti_.clear();
    bool riuscito = true;
    if (aperta.guastoChiave) {
        try {
            std::rethrow_exception(aperta.guastoChiave);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(procedura, e);
        }
        riuscito = false;
    } else {
        sorgenti_.push_back(aperta.sorgente);
    }
    ricomincia();
    if (!sorgenti_.empty()) {
        if (aperta.lista) {
            lista_ = std::move(aperta.lista);
        } else {
            try {
                std::rethrow_exception(aperta.guastoLista);
            } catch (const std::exception& e) {
                Scrivi_LogErrore(procedura_, e);
            }
            riuscito = false;
            segna_Illeggibile(0);
        }
    }
    // What could not be read ahead is read again where it is needed, and logged there if it fails again.
    contesto_ = std::make_unique<ContestoAllarmi>();
    if (aperta.descrizioni) contesto_->Prendi_Descrizioni(std::move(*aperta.descrizioni));
    contesto_->Prendi_Impianti(std::move(aperta.impianti));
    if (aperta.clienti) clienti_ = std::move(aperta.clienti);
    endResetModel();
    return riuscito;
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
        // The sources counted already (the order reversed) keep their counts, at either end; the others are
        // counted now, the first screen's worth at once and the rest from the event loop (thousands of
        // histories are as many files), the last ones first when the view asks for the end.
        if (fonti_.size() != lettori_.size()) {
            fonti_.assign(lettori_.size(), Fonte{});
            fondo_ = lettori_.size();
        }
        attesa_ = 0;
        totale_ = 0;
        for (std::size_t i = 0; i < contate_; ++i) {
            fonti_[i].segni.clear();
            fonti_[i].inizio = totale_;
            totale_ += fonti_[i].righe;
        }
        for (std::size_t i = fondo_; i < fonti_.size(); ++i) fonti_[i].segni.clear();
        totale_ += righeFondo_;
        QElapsedTimer tempo;
        tempo.start();
        while (contate_ < fondo_ &&
               (contate_ < kContateSubito || (totale_ < kRighePagina && tempo.elapsed() < kTempoConteggio)))
            conta(guasto, true);
        if (totale_ > 0) {
            int pos = 0;
            contenuto(0, &pos);
        }
        if (contate_ < fondo_) chiediConteggio();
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
    contenuti_.clear();
    testi_.clear();
    ricomincia();
    bool guasto = false;
    leggiPrima(&guasto);
    endResetModel();
}

qint64 ModelloAllarmi::righeDi(std::size_t i, bool* guasto, std::optional<PaginaLetta>* pagina)
{
    fonti_[i].segni.clear();
    try {
        if (pagina) {
            qint64 righe = 0;
            pagina->emplace(lettori_[i].Conta_E_Leggi(kRighePagina, &righe));
            return righe;
        }
        return lettori_[i].Conta_Tutte();
    } catch (const std::exception& e) {
        // What the others list stays; each source that cannot be read is named once, and lists nothing.
        Scrivi_LogErrore(procedura_, e);
        erroreScritto_ = true;
        if (guasto) *guasto = true;
        segna_Illeggibile(i);
        return 0;
    }
}

void ModelloAllarmi::conta(bool* guasto, bool primaSchermata)
{
    const std::size_t i = contate_;
    Fonte& f = fonti_[i];
    f.inizio = totale_ - righeFondo_;
    std::optional<PaginaLetta> pagina;
    f.righe = righeDi(i, guasto, primaSchermata && f.inizio < kRighePagina ? &pagina : nullptr);
    totale_ += f.righe;
    ++contate_;
    if (!pagina || pagina->righe.empty()) return;
    // Kept as contenuto() keeps a page it reads: the mark of the next page after a whole one.
    fai_posto();
    f.segni[0] = std::nullopt;
    if (qint64(pagina->righe.size()) == kRighePagina)
        f.segni[1] = SegnoPagina{pagina->righe.back().mid(kColonne.size())};
    Contenuto& c = contenuti_[{i, 0}];
    c = converti(pagina->righe);
    c.uso = ++orologio_;
}

void ModelloAllarmi::contaCoda()
{
    Fonte& f = fonti_[fondo_ - 1];
    f.dopo = righeFondo_;
    f.righe = righeDi(fondo_ - 1, nullptr);
    righeFondo_ += f.righe;
    totale_ += f.righe;
    --fondo_;
}

namespace {
// The counting of the next sources, for the filling it was asked by.
struct EventoConteggio : QEvent {
    static QEvent::Type tipo()
    {
        static const auto t = QEvent::Type(QEvent::registerEventType());
        return t;
    }
    explicit EventoConteggio(quint64 giro) : QEvent(tipo()), giro(giro) {}
    quint64 giro;
};
}  // namespace

void ModelloAllarmi::chiediConteggio()
{
    // Below the priority of the paint the view asks for: the screen it owes is painted first, and only then
    // does the counting take its turns.
    QCoreApplication::postEvent(this, new EventoConteggio(giro_), Qt::LowEventPriority - 1);
}

void ModelloAllarmi::customEvent(QEvent* evento)
{
    if (evento->type() != EventoConteggio::tipo()) return ModelloDueCapi::customEvent(evento);
    if (static_cast<EventoConteggio*>(evento)->giro != giro_ || contate_ >= fondo_) return;  // another filling since, or the list whole
    QElapsedTimer tempo;
    tempo.start();
    const qint64 prima = totale_, dove = totale_ - righeFondo_;
    const bool vuotaFine = righeFondo_ == 0;
    while (contate_ < fondo_ && tempo.elapsed() < kTempoConteggio) {
        if (righeFondo_ < attesa_) contaCoda();
        else conta(nullptr);
    }
    if (righeFondo_ >= attesa_ || contate_ >= fondo_) attesa_ = 0;
    annuncia(prima, dove, vuotaFine);
    if (contate_ < fondo_) chiediConteggio();
}

void ModelloAllarmi::annuncia(qint64 prima, qint64 dove, bool vuotaFine)
{
    const qint64 dopo = totale_;
    if (dopo == prima) return;
    if (prima == 0) {
        beginResetModel();  // the one empty row becomes the first alarms
        endResetModel();
    } else {
        // The view learns of the rows here, where they come: until then it counts those it had.
        totale_ = prima;
        Inserisci_Righe(dove, dopo - prima, [this, dopo] { totale_ = dopo; });
    }
    // The end asked for, found only now: past the rows that were the last.
    if (vuotaFine && righeFondo_ > 0 && fineTrovata_) fineTrovata_(dove);
}

void ModelloAllarmi::Conta_Fine(int righe)
{
    if (Tutte_Contate()) return;
    const qint64 volute = std::max<qint64>(righe, kRighePagina);
    const qint64 prima = totale_, dove = totale_ - righeFondo_;
    QElapsedTimer tempo;
    tempo.start();
    for (std::size_t contate = 0; contate_ < fondo_ && righeFondo_ < volute; ++contate) {
        if (contate >= contateFine && tempo.elapsed() >= tempoFine) break;
        contaCoda();
    }
    // Not there yet (many sources without rows): the event loop counts on from the end first.
    attesa_ = contate_ < fondo_ && righeFondo_ < volute ? volute : 0;
    annuncia(prima, dove, false);  // the view goes to the end now
}

ModelloAllarmi::Contenuto ModelloAllarmi::converti(const std::vector<QVariantList>& righe)
{
    Contenuto c;
    c.righe.reserve(righe.size());
    for (const QVariantList& v : righe)
        c.righe.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[7].toLongLong(), std::nullopt});
    return c;
}

std::vector<QVariantList> ModelloAllarmi::leggiPagina(std::size_t i, qint64 pagina) const
{
    Fonte& f = fonti_[i];
    const qint64 primo = pagina * kRighePagina;
    const qint64 n = std::min<qint64>(kRighePagina, f.righe - primo);
    if (n <= 0) return {};
    // Forward from the nearest page read before it (passing over the pages between in the index), or back
    // from the source's end, whichever passes over fewer rows.
    auto segno = f.segni.upper_bound(pagina);
    --segno;  // page 0 is always there: it starts at the source's start
    const qint64 avanti = (pagina - segno->first) * kRighePagina;
    const qint64 indietro = f.righe - primo - n;
    std::vector<QVariantList> righe;
    if (indietro < avanti) {
        righe = lettori_[i].Rovesciato().Leggi(std::nullopt, int(n), indietro).righe;
        std::reverse(righe.begin(), righe.end());
    } else {
        PaginaLetta p = lettori_[i].Leggi(segno->second, int(n), avanti);
        righe = std::move(p.righe);
    }
    if (qint64(righe.size()) == n && n == kRighePagina)
        f.segni[pagina + 1] = SegnoPagina{righe.back().mid(kColonne.size())};
    return righe;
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

std::size_t ModelloAllarmi::fonteDi(qint64 r) const
{
    if (r >= totale_ - righeFondo_) {
        // Among those counted from the last: the first whose rows after it are no more than the row's.
        const qint64 dopo = totale_ - 1 - r;
        const auto it = std::partition_point(fonti_.begin() + std::ptrdiff_t(fondo_), fonti_.end(),
                                             [dopo](const Fonte& f) { return f.dopo > dopo; });
        return std::size_t(it - fonti_.begin());
    }
    // The last source counted from the first that starts at or before the row and holds rows (those not yet
    // counted have no place yet).
    const auto fine = fonti_.begin() + std::ptrdiff_t(contate_);
    const auto it = std::upper_bound(fonti_.begin(), fine, r, [](qint64 riga, const Fonte& f) { return riga < f.inizio; });
    std::size_t i = std::size_t(it - fonti_.begin()) - 1;
    while (i > 0 && fonti_[i].righe == 0) --i;
    return i;
}

qint64 ModelloAllarmi::inizioDi(std::size_t i) const
{
    return i < contate_ ? fonti_[i].inizio : totale_ - fonti_[i].dopo - fonti_[i].righe;
}

ModelloAllarmi::Contenuto& ModelloAllarmi::contenuto(qint64 r, int* posizione) const
{
    const std::size_t i = fonteDi(r);
    const qint64 dentro = r - inizioDi(i);
    const qint64 pagina = dentro / kRighePagina;
    *posizione = int(dentro - pagina * kRighePagina);
    auto trovata = contenuti_.find({i, pagina});
    if (trovata == contenuti_.end()) {
        fai_posto();
        trovata = contenuti_.emplace(std::make_pair(i, pagina), Contenuto{}).first;
        if (fonti_[i].segni.empty()) fonti_[i].segni[0] = std::nullopt;
        try {
            trovata->second = converti(leggiPagina(i, pagina));
        } catch (const std::exception& e) {
            if (!erroreScritto_) Scrivi_LogErrore(procedura_, e);
            erroreScritto_ = true;
            segna_Illeggibile(i);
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
    const qint64 riga = Base() + r;
    if (r < 0 || riga >= totale_) return kVuota;
    int pos = 0;
    Contenuto& c = contenuto(riga, &pos);
    if (pos >= int(c.righe.size())) return kVuota;
    Grezza& g = c.righe[std::size_t(pos)];
    pronto();
    if (!g.testi) g.testi = Riga_Allarme(*contesto_, *clienti_, g.dataOra, g.codice, g.allarme, g.info, g.cliente, g.tipo);
    return *g.testi;
}

void ModelloAllarmi::Leggi_Impianti_Righe(int da, int a) const
{
    pronto();
    contesto_->Leggi_Impianti(codiciRighe(da, a));
}

void ModelloAllarmi::Anticipa_Impianti(int righe) const
{
    pronto();
    contesto_->Anticipa_Impianti(codiciRighe(0, righe - 1));
}

QStringList ModelloAllarmi::codiciRighe(int da, int a) const
{
    QStringList codici;
    const auto serve = [&codici](const QVariant& tipo, const QVariant& codice, const QVariant& info) {
        if (Legge_Impianto(tipo.toString(), info)) codici << Codice_Da_Valore(codice);
    };
    for (int r = std::max(da, 0); r <= a; ++r) {
        if (lista_) {
            const QVariantList* v = Leggi_Riga(*lista_, Base() + r);
            if (v && !testi_.contains(v->at(7).toLongLong())) codiceRiga(*v, &codici);
            continue;
        }
        const qint64 riga = Base() + r;
        if (riga >= totale_) break;
        int pos = 0;
        const Contenuto& c = contenuto(riga, &pos);
        if (pos >= int(c.righe.size())) continue;
        const Grezza& g = c.righe[std::size_t(pos)];
        if (!g.testi) serve(g.tipo, g.codice, g.info);
    }
    return codici;
}

std::optional<ChiaveAllarme> ModelloAllarmi::Chiave(int r) const
{
    if (lista_) {
        const QVariantList* v = Leggi_Riga(*lista_, Base() + r);
        if (!v) return std::nullopt;
        return ChiaveAllarme{sorgenti_.front().percorso, v->at(7).toLongLong()};
    }
    const qint64 riga = Base() + r;
    if (r < 0 || riga >= totale_) return std::nullopt;
    int pos = 0;
    const Contenuto& c = contenuto(riga, &pos);
    if (pos >= int(c.righe.size())) return std::nullopt;
    return ChiaveAllarme{sorgenti_[fonteDi(riga)].percorso, c.righe[std::size_t(pos)].chiave};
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
    const qint64 n = Righe_Vista(Numero_Allarmi());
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

namespace {

// The cells of the alarm lists drawn as the style draws a view's cell, each text laid out once: the style lays a
// cell's text out three times (for its size, for its elision, to draw it), and that is most of a screen's paint.
// The style draws the cell without its text (background, selection), then the text is drawn as the style would
// draw it. A cell the style may draw otherwise (another style, the focus frame drawn over the text, an icon or a
// check, elision, wrapping, several lines, an editor) is the style's alone.
class DelegatoAllarmi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem opt = opzione;
        initStyleOption(&opt, indice);
        const QWidget* w = opt.widget;
        const QStyle* stile = w ? w->style() : QApplication::style();
        if (!diretta(stile, opt)) {
            stile->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
            return;
        }
        const QString testo = std::exchange(opt.text, QString());
        opt.features &= ~QStyleOptionViewItem::HasDisplay;
        stile->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        if (testo.isEmpty()) return;
        // Where and how the style draws it: the cell less the focus frame's margin each side, the pen of the
        // cell's state, one line aligned in it, clipped to the cell.
        const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect area = stile->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(margine, 0, -margine, 0);
        QPalette::ColorGroup gruppo = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (gruppo == QPalette::Normal && !(opt.state & QStyle::State_Active)) gruppo = QPalette::Inactive;
        QTextOption modo;
        modo.setWrapMode(QTextOption::ManualWrap);
        modo.setTextDirection(opt.direction);
        modo.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        QTextLayout riga(testo, opt.font);
        riga.setTextOption(modo);
        riga.beginLayout();
        QTextLine linea = riga.createLine();
        if (linea.isValid()) {
            linea.setLineWidth(area.width());
            linea.setPosition(QPointF(0, 0));
        }
        riga.endLayout();
        const QRect posto =
            QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, riga.boundingRect().size().toSize(), area);
        p->save();
        p->setClipRegion(p->hasClipping() ? p->clipRegion() & opt.rect : QRegion(opt.rect));
        p->setPen(opt.palette.color(gruppo, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        riga.draw(p, QPointF(area.x(), posto.top()));
        p->restore();
    }

private:
    static bool diretta(const QStyle* stile, const QStyleOptionViewItem& opt)
    {
        constexpr auto kAltro = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator |
                                QStyleOptionViewItem::HasDecoration;
        return stile && qstrcmp(stile->metaObject()->className(), "QFusionStyle") == 0 && opt.showDecorationSelected &&
               !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) && !(opt.features & kAltro) &&
               opt.textElideMode == Qt::ElideNone && !opt.text.contains(QChar::LineSeparator) &&
               !opt.text.contains(QLatin1Char('\n'));
    }
};

}  // namespace

GrigliaAllarmi::GrigliaAllarmi(QWidget* padre, const char* nome) : VistaDueCapi(padre), modello_(new ModelloAllarmi(this))
{
    Imposta_VistaElenco(this, nome, modello_);
    setItemDelegate(new DelegatoAllarmi(this));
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
    modello_->Alla_Fine_Trovata([this](qint64 dove) {
        // Still on what was the last row (or on none, the list having had no alarm): on to the true last.
        const QModelIndex c = currentIndex();
        if ((c.isValid() ? modello_->Base() + c.row() : -1) != dove - 1) return;
        QKeyEvent fine(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        VistaDueCapi::keyPressEvent(&fine);
    });
}

void GrigliaAllarmi::In_Cima()
{
    setCurrentIndex(modello_->index(0, 0));
    scrollToTop();
}

int GrigliaAllarmi::Righe_Chieste() { return kRigheChieste; }

void GrigliaAllarmi::Anticipa_Schermata()
{
    const int altezza = std::max(1, verticalHeader()->defaultSectionSize());
    anticipa_ = !isVisible();
    if (anticipa_) {
        // A hidden list has no size of its own yet (it takes it as it is shown): the rows it asks room for
        // (within the screen) now, the rest of those its viewport shows when it is shown.
        int righe = kRigheChieste;
        if (const QScreen* schermo = screen()) righe = std::min(righe, schermo->availableGeometry().height() / altezza);
        if (righe > 0) modello_->Anticipa_Impianti(righe);
        return;
    }
    const int alta = viewport()->height();
    if (alta > 0) modello_->Anticipa_Impianti((alta + altezza - 1) / altezza);
}

void GrigliaAllarmi::showEvent(QShowEvent* e)
{
    VistaDueCapi::showEvent(e);
    // Laid out and placed by now, before its first paint.
    if (anticipa_) Anticipa_Schermata();
}

QSize GrigliaAllarmi::sizeHint() const
{
    constexpr int kRighe = kRigheChieste, kLarghezzaMassima = 1180;
    int larghezza = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < modello_->columnCount(); ++c) larghezza += columnWidth(c);
    const int altezza = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                        kRighe * verticalHeader()->defaultSectionSize() + horizontalScrollBar()->sizeHint().height();
    return {std::min(larghezza, kLarghezzaMassima), altezza};
}

void GrigliaAllarmi::keyPressEvent(QKeyEvent* e)
{
    // The end of several histories is their last row: the last ones are counted first, a screen's worth.
    if (e->key() == Qt::Key_End && (e->modifiers() & Qt::ControlModifier))
        modello_->Conta_Fine(viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Riprendi_Corrente();
        if (scelta_) scelta_(Riga_Corrente(), Colonna_Corrente());
        return;
    }
    VistaDueCapi::keyPressEvent(e);
}

bool GrigliaAllarmi::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::Paint) {
        const int prima = rowAt(0);
        if (prima >= 0) {
            const int ultima = rowAt(viewport()->height() - 1);
            modello_->Leggi_Impianti_Righe(prima, ultima >= 0 ? ultima : modello_->rowCount() - 1);
        }
    }
    return VistaDueCapi::viewportEvent(e);
}

namespace {

// The widest text of the description column: an alarm type's description, or a text a family's decoder puts
// there (the wireless events' words), both in capitals, each decoder's texts taken once. The longest texts are
// measured first, and none shorter than the widest so far could pass it at the font's widest character.
int Larghezza_Descrizioni(const QFont& carattere)
{
    // The texts are the dictionary's and the registered decoders': in the same font (the window's two lists,
    // each opening) they are measured again only once the dictionary has changed or a decoder has come.
    static QString fontUltimo;
    static quint64 generazioneUltima = 0;
    static std::size_t decoderUltimi = 0;
    static int larghezzaUltima = -1;
    const quint64 generazione = Generazione_Dizionario();
    const std::vector<DecoderAllarmi>& decoder = Decoder_Registrati();
    if (larghezzaUltima >= 0 && carattere.key() == fontUltimo && generazione == generazioneUltima &&
        decoder.size() == decoderUltimi)
        return larghezzaUltima;
    // Each text once: a decoder's words repeat by the thousand (one event's for every phase and device).
    QStringList testi;
    QSet<QString> visti;
    const auto aggiungi = [&testi, &visti](const QString& testo) {
        const qsizetype prima = visti.size();
        visti.insert(testo);
        if (visti.size() != prima) testi << testo.toUpper();
    };
    for (const schema::DescrizioneAllarme& d : schema::Descrizioni_Allarmi()) aggiungi(decod::T(d.descr));
    std::vector<QStringList (*)()> letti;
    for (const DecoderAllarmi& f : decoder) {
        if (!f.descrizioni || std::find(letti.begin(), letti.end(), f.descrizioni) != letti.end()) continue;
        letti.push_back(f.descrizioni);
        for (const QString& testo : f.descrizioni()) aggiungi(testo);
    }
    const QFontMetrics fm(carattere);
    std::sort(testi.begin(), testi.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // The widest of the characters these texts use, not of the whole font (whose widest glyph may be twice
    // a capital's): a text of n characters is no wider than n of them.
    // Each character marked once in a table of every UTF-16 unit.
    std::vector<bool> misurati(0x10000, false);
    qint64 piuLargo = 1;
    for (const QString& testo : testi)
        for (const QChar c : testo) {
            if (misurati[c.unicode()]) continue;
            misurati[c.unicode()] = true;
            piuLargo = std::max<qint64>(piuLargo, c.isSurrogate() ? fm.maxWidth() : fm.horizontalAdvance(c));
        }
    int larghezza = 0;
    for (const QString& testo : testi) {
        if (qint64(testo.size()) * piuLargo <= larghezza) break;
        larghezza = std::max(larghezza, fm.horizontalAdvance(testo));
    }
    fontUltimo = carattere.key();
    generazioneUltima = generazione;
    decoderUltimi = decoder.size();
    larghezzaUltima = larghezza;
    return larghezza;
}

}  // namespace

void Imposta_GrigliaAllarmi(std::initializer_list<GrigliaAllarmi*> griglie)
{
    // The last column holds the decoded information (63 is the operator card's "Assign" button).
    static const int kTesti[6] = {45, 116, 40, 54, 391, 206};
    static const int kTwip[6] = {900, 550, 800, 2200, 1900, 6800};
    static const char* kCampione[6] = {"00-00-0000", "00:00", "00000000", "", "", ""};
    QStringList intestazioni;
    for (int id : kTesti) intestazioni << Leggi_Dizionario(id).trimmed();
    // A window's grids share their font and headings: measured once, on the first of that font.
    const GrigliaAllarmi* misurata = nullptr;
    std::array<int, 6> larghezze{};
    int altezza = 0;
    for (GrigliaAllarmi* griglia : griglie) {
        griglia->Modello()->Imposta_Intestazioni(intestazioni);
        if (!misurata || griglia->font() != misurata->font()) {
            misurata = griglia;
            const QFontMetrics fm(griglia->font());
            for (int c = 0; c < 6; ++c) {
                const int testo =
                    (c == 4 ? Larghezza_Descrizioni(griglia->font()) : fm.horizontalAdvance(QLatin1String(kCampione[c]))) + 16;
                larghezze[std::size_t(c)] = std::max({kTwip[c] / 15, testo, griglia->horizontalHeader()->sectionSizeHint(c)});
            }
            altezza = fm.height() + 6;
        }
        for (int c = 0; c < 6; ++c) griglia->setColumnWidth(c, larghezze[std::size_t(c)]);
        griglia->verticalHeader()->setDefaultSectionSize(altezza);
    }
}
