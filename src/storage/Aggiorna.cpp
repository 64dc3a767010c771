#include "storage/Aggiorna.h"

#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "shell/LogErrore.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Transaction;

namespace {

constexpr int kAllarmiTenuti = 100;  // newest alarms the archive keeps after making histories

// Runs a step; whatever it throws ends the step with one error-log line.
template <typename F>
void passo(const char* nome, F&& corpo)
{
    try {
        corpo();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QString::fromLatin1(nome), e);
    }
}

// Adds a column when it is missing, and gives it its first value in every row that exists, both in one
// transaction: an interrupted start never leaves the column added without its values. False, and nothing
// written, when the column is there already or cannot be added (a missing table, a read-only file): that
// only means the value pass is not needed or not possible, so it is not reported.
bool aggiungiColonna(Database& db, const QString& tabella, const QString& colonna, const QString& tipo,
                     const QVariant& primoValore = QVariant())
{
    try {
        if (!db.tableExists(tabella) || db.columnExists(tabella, colonna)) return false;
        Transaction tr(db);
        db.addColumn(tabella, colonna, tipo);
        if (primoValore.isValid())
            db.execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?").arg(tabella, colonna), {primoValore});
        tr.commit();
        return true;
    } catch (const PlatformError&) {
        return false;
    }
}

struct Impianto {
    QString codice;   // eight digits
    QString modello;  // `Centrale`
};

// Every installation of the registry in table order. A row whose code is not a code of eight digits is
// reported and left out: it never names a file.
QList<Impianto> leggiImpianti(const char* procedura)
{
    // Opened writable although only read: a journal that a crash left beside the file is rolled back, which a
    // read-only connection could not do. Reading writes nothing.
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
    auto rs = db.openRecordset(QStringLiteral("SELECT CodiceImp, Centrale FROM Impianti ORDER BY %1")
                                   .arg(db.keyColumn(QStringLiteral("Impianti"))));
    QList<Impianto> out;
    for (; !rs.eof(); rs.moveNext()) {
        const QString codice = Codice_Da_Valore(rs.field("CodiceImp"));
        if (codice.isEmpty()) {
            Scrivi_LogErrore(QString::fromLatin1(procedura), platform::db::errors::kCannotOpen,
                             QStringLiteral("Registry row with installation code '%1' skipped: not eight digits")
                                 .arg(rs.text("CodiceImp")));
            continue;
        }
        out.push_back({codice, rs.text("Centrale")});
    }
    return out;
}

void scriviSuDisco(const QString& percorso)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The history of one installation: a copy of the archive holding only that installation's rows. It is made
// beside its final name and takes the name only when complete, so a history never holds other
// installations' alarms (an interrupted run leaves no history, and the next start makes it again).
void creaStorico(const QString& codice, const QString& percorso)
{
    QString provvisorio;
    {
        QTemporaryFile t(percorso + QStringLiteral(".nuovo-XXXXXX"));
        t.setAutoRemove(false);
        if (!t.open())
            throw PlatformError(platform::db::errors::kCannotOpen,
                                QStringLiteral("Cannot create a file beside %1: %2").arg(percorso, t.errorString()));
        provvisorio = t.fileName();
    }
    try {
        {
            Database archivio(Percorso_Dati(kDbAllarmi), OpenMode::Existing);
            archivio.execute(QStringLiteral("VACUUM INTO ?"), {provvisorio});
        }
        {
            Database storico(provvisorio, OpenMode::Existing);
            storico.execute(QStringLiteral("PRAGMA journal_mode = OFF"));  // a scratch file until it takes its name
            storico.execute(QStringLiteral("PRAGMA synchronous = OFF"));
            storico.execute(QStringLiteral("DELETE FROM Allarmi WHERE CodiceImpianto IS NULL OR CodiceImpianto <> ?"),
                            {codice.toLongLong()});
        }
        scriviSuDisco(provvisorio);
        if (!QFile::rename(provvisorio, percorso))
            throw PlatformError(platform::db::errors::kFailure,
                                QStringLiteral("Cannot move the new history into place as %1").arg(percorso));
    } catch (...) {
        QFile::remove(provvisorio);
        QFile::remove(provvisorio + QStringLiteral("-journal"));
        throw;
    }
}

// Keeps the newest alarms of the archive, marked as copied, and deletes the older ones that are in a history.
// A row is in a history when its `Flag` is set or its installation's history was made in this run (from a
// copy of this archive). A row not yet copied into the history its installation already had (an alarm
// stored during a session that did not end normally) is neither marked nor deleted: the transfer at the end
// of the next session copies it.
void accorciaArchivio(const QSet<QString>& registrati, const QSet<QString>& creati)
{
    Database db(Percorso_Dati(kDbAllarmi), OpenMode::Existing);
    const QString chiave = db.keyColumn(QStringLiteral("Allarmi"));
    auto rs = db.openRecordset(
        QStringLiteral("SELECT \"%1\" AS k, CodiceImpianto, Flag FROM Allarmi ORDER BY DataOra DESC, \"%1\" DESC")
            .arg(chiave));
    Transaction tr(db);
    for (int n = 0; !rs.eof(); rs.moveNext(), ++n) {
        const QString codice = Codice_Da_Valore(rs.field("CodiceImpianto"));
        const bool copiata = rs.boolean("Flag");
        const bool nelloStorico = copiata || creati.contains(codice);
        const bool daCopiare = !nelloStorico && registrati.contains(codice);
        if (daCopiare) continue;
        if (n < kAllarmiTenuti) {
            if (!copiata)
                db.execute(QStringLiteral("UPDATE Allarmi SET Flag = 1 WHERE \"%1\" = ?").arg(chiave), {rs.field("k")});
        } else {
            db.execute(QStringLiteral("DELETE FROM Allarmi WHERE \"%1\" = ?").arg(chiave), {rs.field("k")});
        }
    }
    tr.commit();
}

bool modelloLirnu(const QString& m) { return m == "Lirni" || m == "Lirne" || m == "Lirna" || m == "Tuvio"; }
bool modelloDorvo(const QString& m) { return m == "Dorvmaxim" || m == "Dorvmini"; }

// The tables and columns of the schema that the fixed archives and the templates still lack.
void completaArchivi()
{
    using schema::Archivio;
    const std::pair<QString, Archivio> archivi[] = {{kDbAnagraf, Archivio::Anagraf}, {kDbSistema, Archivio::Sistema},
                                                    {kDbAllarmi, Archivio::Allarmi}, {kDbEventi, Archivio::Eventi},
                                                    {kDbOperaz, Archivio::Operaz}};
    for (const auto& voce : archivi) {
        passo("General.Completa_Schema", [&] {
            Database db(Percorso_Dati(voce.first), OpenMode::Existing);
            schema::Completa_Schema(db, voce.second);
        });
    }
    for (const QString& modello : schema::Modelli()) {
        const QString percorso = schema::Percorso_Modello(modello);
        if (!QFileInfo::exists(percorso)) continue;
        passo("General.Completa_Schema", [&] {
            Database db(percorso, OpenMode::Existing);
            schema::Completa_Schema(db, Archivio::Impianto);
        });
    }
}

}  // namespace

void Aggiorna_Database()
{
    passo("General.Aggiorna_Database", [] { Crea_Archivi_Mancanti(); });
    Aggiorna_DESC_ALARM();
    Aggiorna_Allarmi();
    Aggiorna_DB_Impianti();
    Aggiorna_Modem();
    Aggiorna_Anagraf();
    Aggiorna_Operaz();
    passo("General.Aggiorna_Database", [] { completaArchivi(); });
}

void Aggiorna_DESC_ALARM()
{
    passo("General.Aggiorna_DESC_ALARM", [] {
        Database db(Percorso_Dati(kDbSistema), OpenMode::Existing);
        for (const schema::DescrizioneAllarme& r : schema::Descrizioni_Allarmi()) {
            // An existing row is never changed: the operator's manual-handling choice survives every start.
            if (db.scalar(QStringLiteral("SELECT 1 FROM DESC_ALARM WHERE Allarme = ?"), {r.allarme}).isValid()) continue;
            db.execute(QStringLiteral("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale, Descrittivo) VALUES (?, ?, 0, ?)"),
                       {r.allarme, r.descr, QString::fromLatin1(r.descrittivo)});
        }
    });
}

void Aggiorna_Allarmi()
{
    passo("General.Aggiorna_Allarmi", [] {
        const QList<Impianto> impianti = leggiImpianti("General.Aggiorna_Allarmi");
        QSet<QString> registrati, creati;
        for (const Impianto& imp : impianti) {
            registrati.insert(imp.codice);
            const QString percorso = Percorso_Storico(imp.codice);
            if (QFileInfo::exists(percorso)) continue;  // an existing history is not touched
            creaStorico(imp.codice, percorso);
            creati.insert(imp.codice);
        }
        {
            Database db(Percorso_Dati(kDbAllarmi), OpenMode::Existing);
            aggiungiColonna(db, QStringLiteral("Allarmi"), QStringLiteral("Flag"), QStringLiteral("INTEGER"));
        }
        if (!creati.isEmpty()) accorciaArchivio(registrati, creati);
    });
}

void Aggiorna_DB_Impianti()
{
    passo("General.Aggiorna_DB_Impianti", [] {
        for (const Impianto& imp : leggiImpianti("General.Aggiorna_DB_Impianti")) {
            const QString percorso = Percorso_Impianto(imp.codice);
            if (modelloLirnu(imp.modello)) Aggiorna_impianto_Lirni(percorso);
            else if (modelloDorvo(imp.modello)) Aggiorna_impianto_Dorvo(percorso);
            // Then whatever else of the schema the file lacks (for every model); a missing file of a model
            // without its own upgrade is left to the windows that open it.
            if (!QFileInfo::exists(percorso)) continue;
            passo("General.Aggiorna_DB_Impianti", [&] {
                Database db(percorso, OpenMode::Existing);
                schema::Completa_Schema(db, schema::Archivio::Impianto);
            });
        }
    });
}

void Aggiorna_impianto_Dorvo(const QString& strPathDB)
{
    passo("General.Aggiorna_impianto_Dorvo", [&] {
        Database db(strPathDB, OpenMode::Existing);
        aggiungiColonna(db, "Modem", "Backup", "INTEGER", 0);
        aggiungiColonna(db, "Modem", "Ciclica", "INTEGER");
    });
}

void Aggiorna_impianto_Lirni(const QString& strPathDB)
{
    passo("General.Aggiorna_impianto_Lirni", [&] {
        Database db(strPathDB, OpenMode::Existing);
        // "00.00": no firmware version stored yet.
        if (!db.scalar(QStringLiteral("SELECT 1 FROM Nodo_IO WHERE Indirizzo = 'V'")).isValid())
            db.execute(QStringLiteral("INSERT INTO Nodo_IO (Indirizzo, Versione) VALUES ('V', '00.00')"));
        aggiungiColonna(db, "Modem", "TestTelLin", "INTEGER", 0);
        aggiungiColonna(db, "Centrale", "TimeOutRete", "INTEGER", 1);
        aggiungiColonna(db, "Centrale", "AbilBuzzer", "INTEGER", 0);
    });
}

void Aggiorna_Modem()
{
    passo("General.Aggiorna_Modem", [] {
        Database db(Percorso_Dati(kDbSistema), OpenMode::Existing);
        auto manca = [&db](const char* nome) {
            return !db.scalar(QStringLiteral("SELECT 1 FROM MODEMS WHERE Modem = ?"), {QString::fromLatin1(nome)}).isValid();
        };
        auto aggiungi = [&db](const char* nome, const char* config) {
            db.execute(QStringLiteral("INSERT INTO MODEMS (Modem, Config, HangUp) VALUES (?, ?, '+++')"),
                       {QString::fromLatin1(nome), QString::fromLatin1(config)});
        };
        if (manca("US ROBOTICS FLASH"))
            aggiungi("US ROBOTICS FLASH", "ATB0E0F1X1&B1&C0&H0&K0&M0&N0&U0V0S0=2S10=255S19=1");
        const QString chiave = db.keyColumn(QStringLiteral("MODEMS"));
        const QVariant vecchio = db.scalar(
            QStringLiteral("SELECT \"%1\" FROM MODEMS WHERE Modem = 'DIGICOM SNM46' ORDER BY \"%1\" LIMIT 1").arg(chiave));
        if (vecchio.isValid())
            db.execute(QStringLiteral("UPDATE MODEMS SET Modem = 'DIGICOM SNM46-SNM46F' WHERE \"%1\" = ?").arg(chiave),
                       {vecchio});
        if (manca("TARVIK SORVALENTE"))
            aggiungi("TARVIK SORVALENTE", "AT&FE0V0X3\\N0%C0%E0&C1&K0S0=2S7=99S10=255S30=2");
    });
}

void Aggiorna_Anagraf()
{
    passo("General.Aggiorna_Anagraf", [] {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        aggiungiColonna(db, "Impianti", "Controchiamata", "INTEGER");
        aggiungiColonna(db, "Impianti", "DateLastCall", "TEXT", Testo_Data(QDateTime::currentDateTime()));
        aggiungiColonna(db, "Impianti", "TypeLastCall", "INTEGER", 0);
    });
}

void Aggiorna_Operaz()
{
    passo("General.Aggiorna_Operaz", [] {
        Database db(Percorso_Dati(kDbOperaz), OpenMode::Existing);
        aggiungiColonna(db, "Sistema", "Descrizione", "TEXT(128)");
    });
}
