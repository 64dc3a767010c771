#include "alarms/ModelloAllarmi.h"

#include "alarms/Testi.h"
#include "platform/db/Database.h"
#include "registry/Elenco.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

using platform::db::Database;
using platform::db::OpenMode;

namespace {

constexpr int kRighePagina = 64;
constexpr std::size_t kPagineTenute = 64;  // about 4,000 decoded rows in memory, whatever the list's length

QString colonnaChiave(Database& db) { return db.keyColumn(QStringLiteral("Allarmi")); }

QString condizioni(const SorgenteAllarmi& s)
{
    return s.dove.isEmpty() ? QString() : QStringLiteral(" WHERE ") + s.dove;
}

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

ModelloAllarmi::ModelloAllarmi(QObject* padre) : QAbstractTableModel(padre) {}
ModelloAllarmi::~ModelloAllarmi() = default;

void ModelloAllarmi::Imposta_Intestazioni(const QStringList& intestazioni)
{
    intestazioni_ = intestazioni;
    emit headerDataChanged(Qt::Horizontal, 0, int(intestazioni_.size()) - 1);
}

void ModelloAllarmi::ripulisci()
{
    pagine_.clear();
    contesto_.reset();
    clienti_.reset();
    erroreScritto_ = false;
}

void ModelloAllarmi::Svuota()
{
    beginResetModel();
    sorgenti_.clear();
    inizi_.clear();
    totale_ = 0;
    ripulisci();
    endResetModel();
}

bool ModelloAllarmi::Carica(std::vector<SorgenteAllarmi> sorgenti, const QString& procedura)
{
    beginResetModel();
    ripulisci();
    procedura_ = procedura;
    sorgenti_.clear();
    inizi_.clear();
    totale_ = 0;
    bool riuscito = true;
    for (SorgenteAllarmi& s : sorgenti) {
        qint64 n = 0;
        try {
            Database db(s.percorso, OpenMode::ReadOnly);
            n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Allarmi") + condizioni(s), s.parametri).toLongLong();
        } catch (const std::exception& e) {
            Scrivi_LogErrore(procedura, e);
            riuscito = false;
            continue;
        }
        if (n <= 0) continue;
        inizi_.push_back(totale_);
        totale_ += n;
        sorgenti_.push_back(std::move(s));
    }
    endResetModel();
    return riuscito;
}

void ModelloAllarmi::Imposta_Decrescente(bool decrescente)
{
    if (decrescente == decrescente_) return;
    beginResetModel();
    decrescente_ = decrescente;
    pagine_.clear();
    endResetModel();
}

void ModelloAllarmi::leggiPagina(int sorgente, qint64 inizio, Pagina& p) const
{
    const SorgenteAllarmi& s = sorgenti_[std::size_t(sorgente)];
    const qint64 daQui = inizio - inizi_[std::size_t(sorgente)];
    try {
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
        Database db(s.percorso, OpenMode::ReadOnly);
        const QString chiave = colonnaChiave(db);
        const char* verso = decrescente_ ? "DESC" : "ASC";
        QVariantList parametri = s.parametri;
        parametri << kRighePagina << daQui;
        auto rs = db.openRecordset(QStringLiteral("SELECT \"%1\" AS Chiave_, DataOra, CodiceImpianto, Allarme, Info, "
                                                  "ID_Cliente, Tipo FROM Allarmi%2 ORDER BY DataOra %3, \"%1\" %3 "
                                                  "LIMIT ? OFFSET ?")
                                       .arg(chiave, condizioni(s), QLatin1String(verso)),
                                   parametri);
        for (; !rs.eof(); rs.moveNext()) {
            p.chiavi.push_back(rs.integer(QStringLiteral("Chiave_")));
            p.righe.push_back({rs.field(QStringLiteral("DataOra")), rs.field(QStringLiteral("CodiceImpianto")),
                               rs.field(QStringLiteral("Allarme")), rs.field(QStringLiteral("Info")),
                               rs.field(QStringLiteral("ID_Cliente")), rs.field(QStringLiteral("Tipo")), std::nullopt});
        }
    } catch (const std::exception& e) {
        if (!erroreScritto_) Scrivi_LogErrore(procedura_, e);
        erroreScritto_ = true;
    }
}

ModelloAllarmi::Pagina& ModelloAllarmi::pagina(int r, int* posizione) const
{
    // The source of the row, then the page of that source that holds it.
    const auto it = std::upper_bound(inizi_.begin(), inizi_.end(), qint64(r));
    const int sorgente = int(it - inizi_.begin()) - 1;
    const qint64 base = inizi_[std::size_t(sorgente)];
    const qint64 inizio = base + (qint64(r) - base) / kRighePagina * kRighePagina;
    *posizione = int(r - inizio);
    auto trovata = pagine_.find(inizio);
    if (trovata == pagine_.end()) {
        if (pagine_.size() >= kPagineTenute) {
            auto vecchia = std::min_element(pagine_.begin(), pagine_.end(),
                                            [](const auto& a, const auto& b) { return a.second.uso < b.second.uso; });
            pagine_.erase(vecchia);
        }
        trovata = pagine_.emplace(inizio, Pagina{}).first;
        leggiPagina(sorgente, inizio, trovata->second);
    }
    trovata->second.uso = ++orologio_;
    return trovata->second;
}

QStringList ModelloAllarmi::Riga(int r) const
{
    static const QStringList kVuota(6);
    if (r < 0 || r >= totale_) return kVuota;
    int pos = 0;
    Pagina& p = pagina(r, &pos);
    if (pos >= int(p.righe.size())) return kVuota;
    Grezza& g = p.righe[std::size_t(pos)];
    if (!contesto_ || !clienti_) return kVuota;
    if (!g.testi) g.testi = Riga_Allarme(*contesto_, *clienti_, g.dataOra, g.codice, g.allarme, g.info, g.cliente, g.tipo);
    return *g.testi;
}

std::optional<ChiaveAllarme> ModelloAllarmi::Chiave(int r) const
{
    if (r < 0 || r >= totale_) return std::nullopt;
    int pos = 0;
    const Pagina& p = pagina(r, &pos);
    if (pos >= int(p.chiavi.size())) return std::nullopt;
    const auto it = std::upper_bound(inizi_.begin(), inizi_.end(), qint64(r));
    return ChiaveAllarme{sorgenti_[std::size_t(it - inizi_.begin() - 1)].percorso, p.chiavi[std::size_t(pos)]};
}

int ModelloAllarmi::rowCount(const QModelIndex& padre) const
{
    if (padre.isValid()) return 0;
    return totale_ > 0 ? int(std::min<qint64>(totale_, std::numeric_limits<int>::max())) : 1;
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

GrigliaAllarmi::GrigliaAllarmi(QWidget* padre, const char* nome) : QTableView(padre), modello_(new ModelloAllarmi(this))
{
    Imposta_VistaElenco(this, nome, modello_);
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
        if (scelta_) scelta_(Riga_Corrente(), Colonna_Corrente());
        return;
    }
    QTableView::keyPressEvent(e);
}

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
        const int testo = fm.horizontalAdvance(QLatin1String(kCampione[c])) + 16;
        const int larghezza = std::max({kTwip[c] / 15, testo, griglia->horizontalHeader()->sectionSizeHint(c)});
        griglia->setColumnWidth(c, larghezza);
    }
    griglia->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
}
