#include "storage/Operazioni.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "platform/db/Database.h"
#include "platform/text/Cp1252.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <mutex>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Fonti {
    std::function<int()> operatore;
    std::function<QString()> impianto;
    std::function<void(const QString&, const QString&)> avviso;
};
Fonti& fonti()
{
    static Fonti f;
    return f;
}

QString otto(const QVariant& v)
{
    if (v.isNull() || v.toString().isEmpty()) return {};
    bool numero = false;
    const qlonglong n = v.toLongLong(&numero);
    return numero ? QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) : v.toString();
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The operation of an entry: the object in capitals with the action, the object alone, or the free text.
// `campo(name, &value)` is false when the row lacks the column.
template <typename Campo>
QString testoVoce(const Campo& campo)
{
    QVariant oggetto, azione, descrizione;
    campo("Operazione", &oggetto);
    campo("Parametro", &azione);
    if (!oggetto.isNull() && !azione.isNull())
        return Leggi_Dizionario(int(oggetto.toLongLong())).trimmed().toUpper() + " " +
               Leggi_Dizionario(int(azione.toLongLong())).trimmed();
    if (!oggetto.isNull()) return Leggi_Dizionario(int(oggetto.toLongLong())).toUpper();
    if (azione.isNull() && campo("Descrizione", &descrizione)) return testo(descrizione);
    return {};
}

template <typename Campo>
QString rigaSistema(const QDateTime& quando, const Campo& campo, const QHash<qlonglong, QString>& clienti,
                    const QHash<qlonglong, QString>& operatori)
{
    QVariant op, cl, imp;
    campo("ID_Operatore", &op);
    campo("ID_Cliente", &cl);
    campo("CodiceImpianto", &imp);
    const QString data = quando.isValid() ? quando.toString("dd-MM-yyyy") : QString();
    const QString ora = quando.isValid() ? quando.toString("hh:mm") : QString();
    const QString impianto = otto(imp);
    const QString cliente = cl.isNull() || cl.toString().isEmpty() ? QString() : clienti.value(cl.toLongLong());
    const QString operatore = op.isNull() ? QString() : operatori.value(op.toLongLong());
    return data + '\t' + ora + '\t' + testoVoce(campo) + '\t' + operatore + '\t' + cliente + '\t' + impianto;
}

// An entry that cannot be written is told once, in a notice that waits for no one (an entry may be written
// in the middle of a transfer); the next entry written ends the spell, so that a new one is told again.
bool& segnalato()
{
    static bool s = false;
    return s;
}

const RegistraStato registraSegnalato([] { segnalato() = false; });

void Segnala_Mancato(const std::exception& e)
{
    if (segnalato()) return;
    segnalato() = true;
    QString riga = Leggi_Dizionario(833).trimmed();
    if (platform::db::diskFull(e)) riga += QLatin1Char('\n') + Leggi_Dizionario(513).trimmed();
    if (fonti().avviso) fonti().avviso(Leggi_Dizionario(527).trimmed(), riga);
}

// Trims the log to make room for one entry: the `quante` oldest entries are copied into the backup file (one
// quoted line each, oldest first) unless CancellaEventi says not to, then deleted in one transaction. The
// rows go only once their lines are written and flushed; when the copy or the deletion fails the file is cut
// back to its former end and every row stays in the log.
void Svuota_Operaz(platform::db::Database& db, qint64 quante)
{
    SetupStato& setup = Setup();
    try {
        const QString chiave = db.keyColumn("Sistema");
        platform::db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT \"%1\" AS chiave_riga, * FROM Sistema ORDER BY DataeOra, \"%1\" LIMIT ?").arg(chiave),
            {quante});
        QVariantList chiavi;
        for (; !rs.eof(); rs.moveNext()) chiavi << rs.field("chiave_riga");
        auto elimina = [&] {
            platform::db::Transaction t(db);
            for (const QVariant& k : chiavi)
                db.execute(QStringLiteral("DELETE FROM Sistema WHERE \"%1\" = ?").arg(chiave), {k});
            t.commit();
        };
        if (setup.intCancellaEventi != 0) {
            elimina();
        } else {
            QFile file(setup.strFileBackup);
            if (!file.open(QIODevice::Append))
                throw platform::PlatformError(75, QStringLiteral("%1 cannot be opened: %2").arg(setup.strFileBackup, file.errorString()));
            platform::db::Database anagraf(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
            const QHash<qlonglong, QString> clienti = Nomi_PerID(anagraf, "Clienti");
            const QHash<qlonglong, QString> operatori = Nomi_PerID(anagraf, "Operator");
            anagraf.close();
            QByteArray copia;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                copia += platform::text::toCp1252('"' + GetRecordSistema(rs, clienti, operatori) + "\"\r\n");
            const qint64 fine = file.size();
            const bool scritto = file.write(copia) == copia.size() && file.flush() && ::fsync(file.handle()) == 0;
            if (!scritto) {
                const QString motivo = file.errorString();
                if (!file.isSequential()) file.resize(fine);
                throw platform::PlatformError(61, QStringLiteral("%1 cannot be written: %2").arg(setup.strFileBackup, motivo));
            }
            try {
                elimina();
            } catch (...) {
                file.resize(fine);  // the rows stay, so their copy must go
                throw;
            }
        }
        if (setup.intBkpSistema != 1) {
            setup.intBkpSistema = 1;
            Scrivi_Setup();
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Kest.Svuota_Operaz", e);
    }
}
}  // namespace

QHash<qlonglong, QString> Nomi_PerID(platform::db::Database& db, const QString& tabella)
{
    QHash<qlonglong, QString> h;
    platform::db::Recordset rs = db.openTable(tabella);
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant id = rs.field("ID");
        if (!id.isNull() && !h.contains(id.toLongLong())) h.insert(id.toLongLong(), rs.text("Nome"));
    }
    return h;
}

QString GetRecordSistema(const platform::db::Recordset& rs, const QHash<qlonglong, QString>& clienti,
                         const QHash<qlonglong, QString>& operatori)
{
    const auto campo = [&rs](const char* c, QVariant* v) {
        const QString nome = QLatin1String(c);
        if (!rs.hasField(nome)) return false;
        *v = rs.field(nome);
        return true;
    };
    return rigaSistema(rs.dateTime("DataeOra"), campo, clienti, operatori);
}

QString GetRecordSistema(const QStringList& colonne, const QVariantList& valori, const QHash<qlonglong, QString>& clienti,
                         const QHash<qlonglong, QString>& operatori)
{
    const auto campo = [&](const char* c, QVariant* v) {
        const qsizetype i = colonne.indexOf(QLatin1String(c));
        if (i < 0 || i >= valori.size()) return false;
        *v = valori[i];
        return true;
    };
    QVariant quando;
    campo("DataeOra", &quando);
    return rigaSistema(Ora_Da_Testo(quando), campo, clienti, operatori);
}

void Installa_OperatoreOperazioni(std::function<int()> operatore) { fonti().operatore = std::move(operatore); }
void Installa_ImpiantoOperazioni(std::function<QString()> impianto) { fonti().impianto = std::move(impianto); }
void Installa_AvvisoOperazioni(std::function<void(const QString&, const QString&)> avviso)
{
    fonti().avviso = std::move(avviso);
}

namespace {
// The log's own connection, kept from one entry to the next in WAL mode, so that an entry costs one sync.
// It follows the file: a log replaced or removed meanwhile (a restore, another data folder) is opened anew.
// While a suspension lives there is none, and each entry opens the file as every other database is opened.
struct Tenuta {
    std::recursive_mutex blocco;
    std::optional<platform::db::Database> db;
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    int sospensioni = 0;
};

Tenuta& tenuta()
{
    static Tenuta* t = new Tenuta;  // never destroyed: the end of the program closes it first
    return *t;
}

bool identita(const QString& percorso, dev_t& dispositivo, ino_t& nodo)
{
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0) return false;
    dispositivo = st.st_dev;
    nodo = st.st_ino;
    return true;
}

platform::db::Database& logTenuto(Tenuta& t, const QString& percorso)
{
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    const bool esiste = identita(percorso, dispositivo, nodo);
    if (t.db && (t.db->path() != percorso || !esiste || dispositivo != t.dispositivo || nodo != t.nodo)) t.db.reset();
    if (!t.db) {
        t.db.emplace(percorso, platform::db::OpenMode::Existing, platform::db::Journal::Wal);
        identita(percorso, t.dispositivo, t.nodo);
    }
    return *t.db;
}

// `codiceImp`: the entry's installation; none: the one the registry names now.
void scriviOperazione(int azione, int oggetto, int datiCliente, const QString& idCliente, const QString& testo,
                      const std::optional<QString>& codiceImp = std::nullopt)
{
    Tenuta& t = tenuta();
    std::lock_guard<std::recursive_mutex> blocco(t.blocco);
    try {
        const QString percorso = Percorso_Dati(kDbOperaz);
        std::optional<platform::db::Database> proprio;
        if (t.sospensioni > 0) proprio.emplace(percorso);
        platform::db::Database& db = proprio ? *proprio : logTenuto(t, percorso);
        // The rows are counted, not read, and only when the span of their keys (at least their number) reaches
        // the limit: a log far from full costs two index look-ups (SQLite takes min and max from the index only
        // when each stands alone in its query). Only the entries beyond the limit are read.
        const QString chiave = db.keyColumn("Sistema");
        platform::db::Recordset estremi =
            db.openRecordset(QStringLiteral("SELECT (SELECT min(\"%1\") FROM Sistema) AS primo, "
                                            "(SELECT max(\"%1\") FROM Sistema) AS ultimo")
                                 .arg(chiave));
        const bool vuoto = estremi.field("primo").isNull();
        const qint64 arco = vuoto ? 0 : estremi.integer("ultimo") - estremi.integer("primo") + 1;
        const int limite = Setup().intEventi;
        if (limite > 0 && !vuoto && arco >= limite) {
            const qint64 righe = db.scalar("SELECT count(*) FROM Sistema").toLongLong();
            if (righe >= limite) Svuota_Operaz(db, righe - limite + 1);
        }
        {
            QVariant descrizione, operazione, parametro, cliente, impianto;
            if (oggetto < 0) {
                descrizione = testo;
            } else {
                operazione = oggetto;
                parametro = azione;
            }
            if (datiCliente != 0) {
                if (!idCliente.isEmpty()) cliente = idCliente;
                const QString codice = codiceImp ? *codiceImp : fonti().impianto ? fonti().impianto() : QString();
                if (!codice.isEmpty()) impianto = codice;
            }
            db.execute("INSERT INTO Sistema (DataeOra, Descrizione, Operazione, Parametro, ID_Operatore, ID_Cliente, "
                       "CodiceImpianto) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {QDateTime::currentDateTime(), descrizione, operazione, parametro,
                        fonti().operatore ? fonti().operatore() : 0,
                        cliente, impianto});
        }
        segnalato() = false;
    } catch (const std::exception& e) {
        t.db.reset();  // opened anew at the next entry, as whatever failed may have changed meanwhile
        Scrivi_LogErrore("Kest.MemOperazione", e);
        Segnala_Mancato(e);
    }
}
}  // namespace

Sospensione_Operazioni::Sospensione_Operazioni()
{
    Tenuta& t = tenuta();
    std::lock_guard<std::recursive_mutex> blocco(t.blocco);
    ++t.sospensioni;
    t.db.reset();
    try {
        platform::db::Database::leaveWal(Percorso_Dati(kDbOperaz));
    } catch (...) {
        --t.sospensioni;
        throw;
    }
}

Sospensione_Operazioni::~Sospensione_Operazioni()
{
    Tenuta& t = tenuta();
    std::lock_guard<std::recursive_mutex> blocco(t.blocco);
    --t.sospensioni;
}

void Chiudi_Operazioni()
{
    Tenuta& t = tenuta();
    std::lock_guard<std::recursive_mutex> blocco(t.blocco);
    t.db.reset();
    try {
        platform::db::Database::leaveWal(Percorso_Dati(kDbOperaz));
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Kest.Chiudi_Operazioni", e);
    }
}

void MemOperazione(int azione, int oggetto, int datiCliente, const QString& idCliente)
{
    scriviOperazione(azione, oggetto, datiCliente, idCliente, {});
}

void MemOperazione_Impianto(int azione, int oggetto, const QString& idCliente, const QString& codiceImp)
{
    scriviOperazione(azione, oggetto, 1, idCliente, {}, codiceImp);
}

void MemOperazione_Testo(const QString& testo, int datiCliente, const QString& idCliente)
{
    scriviOperazione(-1, -1, datiCliente, idCliente, testo);
}

void MemOperazione_TestoImpianto(const QString& testo, const QString& idCliente, const QString& codiceImp)
{
    scriviOperazione(-1, -1, 1, idCliente, testo, codiceImp);
}
