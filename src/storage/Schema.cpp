#include "storage/Schema.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "storage/Percorsi.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace schema {
namespace {

// Names come from the definitions above (program constants), never from outside; a name such as "C\K"
// is not a plain identifier, so they are quoted here rather than through the identifier checks of the layer.
QString quotaSchema(const char* nome) { return '"' + QString::fromLatin1(nome).replace('"', "\"\"") + '"'; }

QString definizioneColonna(const Colonna& c)
{
    const QString tipo = QString::fromLatin1(c.tipo);
    return tipo.isEmpty() ? quotaSchema(c.nome) : quotaSchema(c.nome) + ' ' + tipo;
}

QString creaTabella(const Tabella& t)
{
    QStringList colonne{quotaSchema(kChiave) + " INTEGER PRIMARY KEY"};
    for (const Colonna& c : t.colonne) colonne << definizioneColonna(c);
    return "CREATE TABLE " + quotaSchema(t.nome) + " (" + colonne.join(", ") + ")";
}

QString nomeIndice(const Indice& i)
{
    QString nome = QStringLiteral("%1_%2_%3").arg(QLatin1String(i.unico ? "ux" : "ix"), QLatin1String(i.tabella),
                                                  QLatin1String(i.colonna));
    if (i.colonna2) nome += '_' + QLatin1String(i.colonna2);
    if (i.colonna3) nome += '_' + QLatin1String(i.colonna3);
    return nome;
}

QString creaIndice(const Indice& i)
{
    const auto termine = [&i](const char* nome) {
        return i.espressione && QLatin1String(nome) == QLatin1String(kEspressione) ? *i.espressione : quotaSchema(nome);
    };
    QString colonne = termine(i.colonna);
    if (i.colonna2) colonne += ", " + termine(i.colonna2);
    if (i.colonna3) colonne += ", " + termine(i.colonna3);
    return QLatin1String(i.unico ? "CREATE UNIQUE INDEX IF NOT EXISTS " : "CREATE INDEX IF NOT EXISTS ") +
           quotaSchema(nomeIndice(i).toLatin1().constData()) + " ON " + quotaSchema(i.tabella) + " (" + colonne + ")";
}

// The names of the tables (type 'table') or indexes (type 'index') the file has, in lower case.
QSet<QString> presenti(Database& db, const char* tipo)
{
    QSet<QString> nomi;
    auto rs = db.openRecordset("SELECT name FROM sqlite_master WHERE type = ?", {QString::fromLatin1(tipo)});
    for (; !rs.eof(); rs.moveNext()) nomi.insert(rs.text("name").toLower());
    return nomi;
}

QStringList colonnePresenti(Database& db, const char* tabella)
{
    auto rs = db.openRecordset("SELECT name FROM pragma_table_info(?)", {QString::fromLatin1(tabella)});
    QStringList nomi;
    for (; !rs.eof(); rs.moveNext()) nomi << rs.text("name");
    return nomi;
}

void inserisci(Database& db, const Righe& r)
{
    QStringList nomi, segni;
    for (const QString& c : r.colonne) {
        nomi << quotaSchema(c.toLatin1().constData());
        segni << "?";
    }
    const QString sql = "INSERT INTO " + quotaSchema(r.tabella.toLatin1().constData()) + " (" + nomi.join(", ") +
                        ") VALUES (" + segni.join(", ") + ")";
    for (const QVariantList& valori : r.valori) db.execute(sql, valori);
}

void scriviSuDiscoSchema(const QString& percorso)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

QString nomeArchivio(Archivio a)
{
    switch (a) {
    case Archivio::Anagraf: return "Anagraf";
    case Archivio::Sistema: return "Sistema";
    case Archivio::Allarmi: return "Allarmi";
    case Archivio::Storico: return "Storico";
    case Archivio::Eventi: return "Eventi";
    case Archivio::Operaz: return "Operaz";
    case Archivio::Impianto: return "Impianto";
    }
    return {};
}

// A new archive's bytes depend on its kind and model alone (its tables, indexes, first rows and version are
// program constants, and a database file holds no path or time): the first of each that a process makes runs
// its statements, the next are written as copies of those bytes.
struct ImmaginiNuovi {
    QMutex mutex;
    QHash<QString, QByteArray> perChiave;
};

ImmaginiNuovi& immaginiNuovi()
{
    static ImmaginiNuovi immagini;
    return immagini;
}

QString chiaveNuovo(Archivio a, const QString& modello) { return nomeArchivio(a) + '/' + modello; }

}  // namespace

int Versione_Schema(Archivio archivio)
{
    // FNV-1a over the names and types: the same definitions give the same stamp in every build.
    quint32 h = 2166136261u;
    auto mescola = [&h](const QByteArray& b) {
        for (char c : b) {
            h ^= quint8(c);
            h *= 16777619u;
        }
        h ^= 0xff;
        h *= 16777619u;
    };
    mescola(nomeArchivio(archivio).toLatin1());
    for (const Tabella& t : Tabelle(archivio)) {
        mescola(t.nome);
        for (const Colonna& c : t.colonne) {
            mescola(QByteArray(c.nome).toLower());
            mescola(c.tipo);
        }
    }
    for (const Indice& i : Indici(archivio)) {
        mescola(i.tabella);
        mescola(i.colonna);
        if (i.colonna2) mescola(i.colonna2);
        if (i.colonna3) mescola(i.colonna3);
        if (i.unico) mescola("UNIQUE");
        if (i.espressione) mescola(i.espressione->toLatin1());
    }
    return int(h & 0x7fffffffu) | 1;  // never 0, the stamp of a database this schema did not make
}

bool Schema_Corrente(Database& db, Archivio archivio)
{
    if (db.scalar("PRAGMA user_version").toInt() != Versione_Schema(archivio)) return false;
    // A stamped file that lost a table (dropped by hand, a tool) is not current: the table is made again.
    const QSet<QString> tabelle = presenti(db, "table");
    for (const Tabella& t : Tabelle(archivio))
        if (!tabelle.contains(QString::fromLatin1(t.nome).toLower())) return false;
    return true;
}

QStringList Colonne_Mancanti(Database& db, Archivio archivio)
{
    // Added after the first release, by the upgrade steps or by a later feature.
    static const QSet<QString> tardive{"Impianti.Controchiamata", "Impianti.DateLastCall", "Impianti.TypeLastCall",
                                       "Operator.CentraleAss",    "Operator.ListaCentrali", "Operator.ListaSettori",
                                       "Allarmi.Flag",            "Sistema.Descrizione",   "Eventi.Sequenza",
                                       "Eventi.Identita"};
    QStringList mancanti;
    const QSet<QString> tabelle = presenti(db, "table");
    for (const Tabella& t : Tabelle(archivio)) {
        if (!tabelle.contains(QString::fromLatin1(t.nome).toLower())) continue;
        const QStringList colonne = colonnePresenti(db, t.nome);
        for (const Colonna& c : t.colonne) {
            const QString nome = QString::fromLatin1(t.nome) + '.' + QString::fromLatin1(c.nome);
            if (!colonne.contains(QString::fromLatin1(c.nome), Qt::CaseInsensitive) && !tardive.contains(nome))
                mancanti << nome;
        }
    }
    return mancanti;
}

bool Completa_Schema(Database& db, Archivio archivio)
{
    if (Schema_Corrente(db, archivio)) return false;

    // What is missing is found by reading only; the changes and the stamp then go in one transaction.
    QStringList modifiche;
    const QSet<QString> tabelle = presenti(db, "table");
    for (const Tabella& t : Tabelle(archivio)) {
        if (!tabelle.contains(QString::fromLatin1(t.nome).toLower())) {
            modifiche << creaTabella(t);
            continue;
        }
        const QStringList colonne = colonnePresenti(db, t.nome);
        for (const Colonna& c : t.colonne)
            if (!colonne.contains(QString::fromLatin1(c.nome), Qt::CaseInsensitive))
                modifiche << "ALTER TABLE " + quotaSchema(t.nome) + " ADD COLUMN " + definizioneColonna(c);
    }
    const QSet<QString> indici = presenti(db, "index");
    for (const Indice& i : Indici(archivio))
        if (!indici.contains(nomeIndice(i).toLower())) modifiche << creaIndice(i);
    platform::db::Transaction tr(db);
    for (const QString& sql : modifiche) db.execute(sql);
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(Versione_Schema(archivio)));
    tr.commit();
    return !modifiche.isEmpty();
}

void Crea_Archivio(const QString& percorso, Archivio archivio, const QString& modello)
{
    if (QFileInfo::exists(percorso))
        throw PlatformError(platform::db::errors::kFailure,
                            QStringLiteral("%1 exists already: it is not replaced").arg(percorso));
    const QFileInfo fi(percorso);
    const QString chiave = chiaveNuovo(archivio, modello);
    QByteArray immagine;
    {
        QMutexLocker lock(&immaginiNuovi().mutex);
        immagine = immaginiNuovi().perChiave.value(chiave);
    }
    QString provvisorio;
    {
        QTemporaryFile t(fi.absolutePath() + '/' + fi.fileName() + ".nuovo-XXXXXX");
        t.setAutoRemove(false);
        if (!t.open())
            throw PlatformError(platform::db::errors::kCannotOpen,
                                QStringLiteral("Cannot create a file beside %1: %2").arg(percorso, t.errorString()));
        provvisorio = t.fileName();
        if (!immagine.isEmpty() && (t.write(immagine) != immagine.size() || !t.flush())) {
            const QString motivo = t.errorString();
            t.close();
            QFile::remove(provvisorio);
            throw PlatformError(platform::db::errors::kFailure,
                                QStringLiteral("Cannot write the new database %1: %2").arg(percorso, motivo));
        }
    }
    try {
        if (immagine.isEmpty()) {
            {
                Database db(provvisorio, OpenMode::CreateIfMissing);
                // A scratch file until it takes its name: no journal, written to disk once before the rename.
                db.execute(QStringLiteral("PRAGMA journal_mode = OFF"));
                db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
                platform::db::Transaction tr(db);
                for (const Tabella& t : Tabelle(archivio)) db.execute(creaTabella(t));
                for (const Indice& i : Indici(archivio)) db.execute(creaIndice(i));
                for (const Righe& r : Righe_Iniziali(archivio, modello)) inserisci(db, r);
                db.execute(QStringLiteral("PRAGMA user_version = %1").arg(Versione_Schema(archivio)));
                tr.commit();
            }
            QFile fatto(provvisorio);
            if (fatto.open(QIODevice::ReadOnly)) {
                const QByteArray letto = fatto.readAll();
                QMutexLocker lock(&immaginiNuovi().mutex);
                if (!letto.isEmpty()) immaginiNuovi().perChiave.insert(chiave, letto);
            }
        }
        scriviSuDiscoSchema(provvisorio);
        // rename refuses an existing target: a file that appeared meanwhile is not overwritten.
        if (!QFile::rename(provvisorio, percorso))
            throw PlatformError(platform::db::errors::kFailure,
                                QStringLiteral("Cannot move the new database into place as %1").arg(percorso));
    } catch (...) {
        QFile::remove(provvisorio);
        QFile::remove(provvisorio + "-journal");
        throw;
    }
}

const QStringList& Modelli()
{
    static const QStringList modelli{"Kest", "Dorvmini", "Dorvmaxim", "Lirne", "Lirni",
                                     "Lirna", "Tuvio", "Pask", "Pasq"};
    return modelli;
}

bool Modello_Valido(const QString& modello) { return Modelli().contains(modello); }

QString Percorso_Modello(const QString& modello)
{
    if (!Modello_Valido(modello)) return {};
    return Percorso_Dati((modello == "Dorvmaxim" ? QStringLiteral("Dorvmaxi") : modello) + ".mdb");
}

}  // namespace schema

namespace {

// An existing file is left as it is; one that cannot be opened as a database is reported, for repair. An
// empty file is made anew, but never the registry's: an empty registry is a damaged one (its operators are
// gone), and a fresh one would let whoever is at the keyboard make himself the first operator.
void creaSeManca(const QString& percorso, schema::Archivio archivio, const QString& modello = {})
{
    const QFileInfo fi(percorso);
    if (fi.exists() && (fi.size() > 0 || archivio == schema::Archivio::Anagraf)) {
        platform::sys::restrictToOwner(percorso);  // an older release made them readable by every local user
        try {
            Database db(percorso, OpenMode::Existing);
        } catch (const PlatformError& e) {
            Scrivi_LogErrore("General.Crea_Archivi_Mancanti", e);
            Archivi_Illeggibili() << percorso;
        }
        return;
    }
    try {
        if (fi.exists()) QFile::remove(percorso);  // an empty file holds nothing to lose
        schema::Crea_Archivio(percorso, archivio, modello);
    } catch (const PlatformError& e) {
        Scrivi_LogErrore("General.Crea_Archivi_Mancanti", e);
    }
}

}  // namespace

QStringList& Archivi_Illeggibili()
{
    static QStringList a;
    return a;
}

void Crea_Archivi_Mancanti()
{
    using schema::Archivio;
    platform::sys::prepareDataFolder();
    creaSeManca(Percorso_Dati(kDbAnagraf), Archivio::Anagraf);
    creaSeManca(Percorso_Dati(kDbSistema), Archivio::Sistema);
    creaSeManca(Percorso_Dati(kDbAllarmi), Archivio::Allarmi);
    creaSeManca(Percorso_Dati(kDbEventi), Archivio::Eventi);
    creaSeManca(Percorso_Dati(kDbOperaz), Archivio::Operaz);
    for (const QString& modello : schema::Modelli())
        creaSeManca(schema::Percorso_Modello(modello), Archivio::Impianto, modello);
}

bool Crea_Database_Impianto(const QString& percorso, const QString& modello)
{
    try {
        if (!schema::Modello_Valido(modello))
            throw PlatformError(platform::db::errors::kFailure, QStringLiteral("Unknown panel model '%1'").arg(modello));
        schema::Crea_Archivio(percorso, schema::Archivio::Impianto, modello);
        return true;
    } catch (const PlatformError& e) {
        Scrivi_LogErrore("General.Crea_Database_Impianto", e);
        return false;
    }
}
