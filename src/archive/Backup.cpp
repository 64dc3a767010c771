#include "archive/Backup.h"


#include "archive/CartelleArchivio.h"
#include "archive/ChiaveInsieme.h"
#include "archive/Fusione.h"
#include "archive/InsiemeBackup.h"
#include "common/LogErrore.h"
#include "operators/ListeCentrali.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "storage/Percorsi.h"
#include "storage/Operazioni.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <openssl/crypto.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Transaction;

namespace {

const QString kPrefissoInScrittura = QStringLiteral(".Backup-");

QByteArray nativo_Backup(const QString& p) { return QFile::encodeName(p); }

// The mark of the set being written (InsiemeBackup.h): made first and synced, locked for as long as this
// backup runs, removed before the folder takes its final name. The folder itself is locked too, until the
// backup has renamed and read back its set: a folder without mark is then still known as a live one.
class Marca {
public:
    explicit Marca(const QString& cartella) : cartella_(cartella), percorso_(cartella + QLatin1Char('/') + kFileInScrittura)
    {
        cartellaFd_ = ::open(nativo_Backup(cartella_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (cartellaFd_ >= 0 && ::flock(cartellaFd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(cartellaFd_);
            cartellaFd_ = -1;
        }
        if (cartellaFd_ < 0) {
            const int errore = errno;
            throw PlatformError(Numero_ErroreFile(errore), QStringLiteral("%1 cannot be locked: %2")
                                                               .arg(cartella_, QString::fromLocal8Bit(std::strerror(errore))));
        }
        fd_ = ::open(nativo_Backup(percorso_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::fsync(fd_) != 0) {
            const int errore = errno;
            if (fd_ >= 0) ::close(fd_);
            ::close(cartellaFd_);
            throw PlatformError(Numero_ErroreFile(errore), QStringLiteral("%1 cannot be written: %2")
                                                               .arg(percorso_, QString::fromLocal8Bit(std::strerror(errore))));
        }
        Sincronizza_Cartella(cartella_);
    }
    ~Marca()
    {
        if (fd_ >= 0) ::close(fd_);
        ::close(cartellaFd_);
    }
    Marca(const Marca&) = delete;
    Marca& operator=(const Marca&) = delete;
    void Togli()
    {
        if (::unlink(nativo_Backup(percorso_).constData()) != 0)
            throw PlatformError(75, QStringLiteral("%1 cannot be removed: %2").arg(percorso_, QString::fromLocal8Bit(std::strerror(errno))));
        Sincronizza_Cartella(cartella_);
        ::close(fd_);
        fd_ = -1;
    }

private:
    QString cartella_, percorso_;
    int fd_ = -1;
    int cartellaFd_ = -1;
};

// The name a finished set takes in `destinazione`: the moment it was written.
QString cartella_Finale(const QString& destinazione, const QDateTime& scritto)
{
    return Nome_Libero(destinazione, QStringLiteral("Backup ") + scritto.toString("yyyy-MM-dd hh.mm.ss"));
}

// Whether the lock on `percorso` (the mark, or the folder) is held by no running backup: the one that took
// it died.
bool abbandonato(const QString& percorso, int modo)
{
    const int fd = ::open(nativo_Backup(percorso).constData(), modo | O_CLOEXEC);
    if (fd < 0) return false;
    const bool libero = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return libero;
}

// The folders a backup into `destinazione` began and never finished (killed, a power loss), which no running
// backup holds: one with its mark is removed, an empty one made before its mark too; one whose mark was
// already removed holds a whole set unless it fails its reading, and takes the name its backup would have
// given it (the time its list was written), else it is removed. Another backup's live folder stays.
void togli_Residui(const QString& destinazione)
{
    QDir d(destinazione);
    for (const QString& nome : d.entryList({kPrefissoInScrittura + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString cartella = destinazione + QLatin1Char('/') + nome;
        if (In_Scrittura(cartella)) {
            if (abbandonato(cartella + QLatin1Char('/') + kFileInScrittura, O_RDONLY)) QDir(cartella).removeRecursively();
            continue;
        }
        if (d.rmdir(nome) || !abbandonato(cartella, O_RDONLY | O_DIRECTORY)) continue;  // empty, or a live one
        if (!Leggi_Insieme(cartella).valido) {
            QDir(cartella).removeRecursively();
            continue;
        }
        try {
            Rinomina_Cartella(cartella, cartella_Finale(destinazione, QFileInfo(cartella + QLatin1Char('/') + kFileElenco).lastModified()));
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmSistema.Backup"), e);  // kept under its name: nothing is lost
        }
    }
}

// The installation codes of `codici` as numbers, for the pruning statements.
QVariantList numeri(const QStringList& codici)
{
    QVariantList n;
    for (const QString& c : codici) n << c.toLongLong();
    return n;
}

// A temporary table `scelti` holding the chosen codes, so that the deletions compare with bound values only.
void carica_Scelti(Database& db, const QStringList& codici)
{
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS scelti (c INTEGER PRIMARY KEY)"));
    db.execute(QStringLiteral("DELETE FROM scelti"));
    for (const QVariant& n : numeri(codici)) db.execute(QStringLiteral("INSERT OR IGNORE INTO scelti (c) VALUES (?)"), {n});
}

}  // namespace

QStringList Impianti_DelCliente(const QString& nome)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT Impianti.CodiceImp FROM Impianti, Clienti WHERE "
                                              "Impianti.ID_Cliente = Clienti.ID AND Clienti.Nome = ? "
                                              "ORDER BY Impianti.CodiceImp ASC"),
                               {nome});
    QStringList codici;
    for (; !rs.eof(); rs.moveNext()) {
        const QString c = Codice_Otto(rs.text("CodiceImp"));
        if (Codice_Impianto_Valido(c) && !codici.contains(c)) codici << c;
    }
    return codici;
}

bool Cliente_Esiste(const QString& nome)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    return !db.openRecordset(QStringLiteral("SELECT ID FROM Clienti WHERE Nome = ?"), {nome}).eof();
}

void CancellaRecord(Database& db, const QString& tabella, const QString& colonna, const QStringList& codici)
{
    Transaction t(db);
    carica_Scelti(db, codici);
    db.execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" IS NULL OR \"%2\" NOT IN (SELECT c FROM scelti)")
                   .arg(tabella, colonna));
    db.execute(QStringLiteral("DROP TABLE scelti"));
    t.commit();
}

void Pota_Anagrafe(Database& db, const QStringList& codici)
{
    Transaction t(db);
    carica_Scelti(db, codici);
    db.execute(QStringLiteral("DELETE FROM Impianti WHERE CodiceImp IS NULL OR CodiceImp NOT IN (SELECT c FROM scelti)"));
    if (db.scalar(QStringLiteral("SELECT count(*) FROM Impianti")).toLongLong() > 0)
        db.execute(QStringLiteral("DELETE FROM Clienti WHERE ID IS NULL OR ID NOT IN "
                                  "(SELECT ID_Cliente FROM Impianti WHERE ID_Cliente IS NOT NULL)"));
    db.execute(QStringLiteral("DELETE FROM Interventi WHERE CodiceImp IS NULL OR CodiceImp NOT IN (SELECT c FROM scelti)"));
    db.execute(QStringLiteral("DROP TABLE scelti"));
    // One slot per chosen Dorvo installation, in ascending code order; an operator keeps the slice of an
    // installation his old lists hold and gets an unassigned slot for any other.
    QStringList dorvo;
    for (const QString& c : codici) {
        const QVariant modello = db.scalar(QStringLiteral("SELECT Centrale FROM Impianti WHERE CodiceImp = ?"), {c.toLongLong()});
        if (Centrale_Dorvo(modello.toString())) dorvo << c;
    }
    auto rs = db.openTable(QStringLiteral("Operator"));
    for (; !rs.eof(); rs.moveNext())
        if (rs.text("Nome") != kNomeSegnaposto) Riallinea_Liste(rs, dorvo);
    t.commit();
}

bool Backup_ChiedeFrase() { return QFileInfo::exists(Percorso_ChiaveCodici()); }

EsitoBackup Esegui_Backup(const QString& destinazione, const QStringList& codici, bool tutti, const QString& frase)
{
    EsitoBackup esito;
    QString temporanea;
    try {
        if (!QFileInfo(destinazione).isDir())
            throw PlatformError(76, QStringLiteral("Folder not found: %1").arg(destinazione));
        for (const QString& c : codici)
            if (!Codice_Impianto_Valido(c)) throw PlatformError(3044, QStringLiteral("'%1' is not an installation code").arg(c));
        togli_Residui(destinazione);
        // The log's copy is its file alone, whole, as a set has always held it.
        const Sospensione_Operazioni logIntero;
        temporanea = Crea_CartellaTemporanea(destinazione, kPrefissoInScrittura);
        Marca marca(temporanea);
        QString elenco;
        auto copia = [&](const QString& nome) {
            esito.fileInCorso = nome;
            Copia_File(Percorso_Dati(nome), temporanea + QLatin1Char('/') + nome);
        };
        // Deleted rows must not linger in free pages: a set cut down to one customer carries nobody else's data.
        auto pota = [&](const QString& nome, const std::function<void(Database&)>& passo) {
            if (tutti) return;
            {
                Database db(temporanea + QLatin1Char('/') + nome);
                passo(db);
            }
            Database::compact(temporanea + QLatin1Char('/') + nome);
        };

        copia(kDbAnagraf);
        pota(kDbAnagraf, [&](Database& db) { Pota_Anagrafe(db, codici); });
        elenco += QStringLiteral("ANAGRAF|");
        for (const char* voce : {"SISTEMA", "KEST", "LIRNE", "LIRNI", "DORVMAXI", "DORVMINI", "LIRNA", "TUVIO", "PASK", "PASQ"}) {
            copia(File_DiVoce(QLatin1String(voce)));
            elenco += QLatin1String(voce) + QLatin1Char('|');
        }
        const struct { const char* voce; const char* tabella; } archivi[] = {
            {"ALLARMI", "Allarmi"}, {"EVENTI", "Eventi"}, {"OPERAZ", "Sistema"}};
        for (const auto& a : archivi) {
            const QString nome = File_DiVoce(QLatin1String(a.voce));
            copia(nome);
            pota(nome, [&](Database& db) { CancellaRecord(db, QLatin1String(a.tabella), QStringLiteral("CodiceImpianto"), codici); });
            elenco += QLatin1String(a.voce) + QLatin1Char('|');
        }
        for (const QString& c : codici) {
            copia(c + QStringLiteral(".mdb"));
            copia(QStringLiteral("ALL") + c + QStringLiteral(".mdb"));
            elenco += Voce_Impianto(c);
        }
        // What reads the access codes goes with them, wrapped under the passphrase, so that the set
        // restores them anywhere and gives them to no one without it.
        esito.fileInCorso = kFileChiaveAvvolta;
        {
            QByteArray chiave = Leggi_ChiaveCodici();
            if (!chiave.isEmpty()) {
                const auto cancella = qScopeGuard([&] { OPENSSL_cleanse(chiave.data(), size_t(chiave.size())); });
                if (frase.size() < kMinimoFrase)
                    throw PlatformError(3000, QStringLiteral("The access-code key needs a passphrase to go into the set"));
                Scrivi_FileSincronizzato(temporanea + QLatin1Char('/') + kFileChiaveAvvolta, Avvolgi_Chiave(chiave, frase));
            }
        }
        esito.fileInCorso = kFileElenco;
        Scrivi_ElencoEManifesto(temporanea, elenco);
        marca.Togli();

        const QString finale = cartella_Finale(destinazione, QDateTime::currentDateTime());
        Rinomina_Cartella(temporanea, finale);
        temporanea.clear();
        const InsiemeLetto verifica = Leggi_Insieme(finale);
        if (!verifica.valido || verifica.elenco != elenco) {
            QDir(finale).removeRecursively();  // our own folder, and not a set one could restore
            throw PlatformError(3343, QStringLiteral("The written set does not read back: %1").arg(verifica.errore));
        }
        esito.riuscito = true;
        esito.cartella = finale;
        esito.elenco = elenco;
    } catch (const std::exception& e) {
        std::tie(esito.numero, esito.errore) = Errore_Di(e);
    }
    if (!temporanea.isEmpty()) QDir(temporanea).removeRecursively();
    return esito;
}
