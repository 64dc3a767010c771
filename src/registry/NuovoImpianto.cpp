/*
 * Creates, registers or discards an installation's database in two separate steps.
 * Crea_DatabaseNuovoImpianto copies a model's template or another installation's database to a
 * temporary file, prepares or cleans it through the family's descriptor, and renames it to its
 * final name. Registra_NuovoImpianto then adds the registry row, and refuses while that file is
 * missing. Scarta_NuovoImpianto removes a database whose code never reached the registry. Helpers
 * throw PlatformError, and the entry points that report a result catch it, log it and return a
 * failure value.
 */
#include "registry/NuovoImpianto.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "operators/ListeCentrali.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "shell/Descrittore.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/Versione.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;
using platform::db::Transaction;

namespace {

PlatformError erroreNuovoImpianto(int numero, const QString& testo) { return PlatformError(numero, testo); }
// Without a number of its own, an error carries the general kFailure.
PlatformError erroreNuovoImpianto(const QString& testo) { return PlatformError(platform::db::errors::kFailure, testo); }


// An empty result is how the caller recognises text that is not an installation code.
QString otto(const QString& codice) { return Codice_Normalizzato(codice); }

// A file name beside the target that no other file has: the new database is built there.
QString percorsoTemporaneo(const QString& destinazione)
{
    // The random number is padded to eight hex digits, so 255 gives ".nuovo-000000ff". Staying in
    // the target's directory keeps the later rename within one file system, which it needs to be
    // atomic.
    for (;;) {
        const QString p = destinazione + QStringLiteral(".nuovo-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        if (!QFileInfo::exists(p)) return p;
    }
}

void rimuoviDatabase(const QString& percorso)
{
    // The empty suffix removes the database itself, the others its SQLite side files. Results are
    // ignored, so files that do not exist are no error.
    for (const char* coda : {"", "-journal", "-wal", "-shm"}) QFile::remove(percorso + QLatin1String(coda));
}

}  // namespace

// The returned recordset stands on a row: an empty result throws kNoCurrentRecord with the table
// and condition in the text, so callers read fields without testing eof().
Recordset Prima_RigaModello(Database& db, const QString& tabella, const QString& where, const QVariantList& params)
{
    Recordset rs = db.openTable(tabella, where, params);
    if (rs.eof())
        throw erroreNuovoImpianto(platform::db::errors::kNoCurrentRecord,
                     QStringLiteral("%1 has no row%2").arg(tabella, where.isEmpty() ? QString() : " where " + where));
    return rs;
}

// Changes one row even if the condition matches several, because the recordset is not moved past
// the first. No match throws before anything is edited.
void Scrivi_PrimaRigaModello(Database& db, const QString& tabella, const QString& colonna, const QVariant& valore,
                             const QString& where, const QVariantList& params)
{
    Recordset rs = Prima_RigaModello(db, tabella, where, params);
    rs.edit();
    rs.setField(colonna, valore);
    rs.update();
}

const QStringList& Modelli_Wizard()
{
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const QStringList m = Modelli_Famiglie();
    return m;
}

QStringList Versioni_Modello(const QString& modello)
{
    // A family may leave this function unset; the list is then empty, not an error.
    const auto& versioni = Descrittore_Famiglia(Famiglia_Modello(modello)).versioniModello;
    return versioni ? versioni(modello) : QStringList();
}

// The family's function works on the file by its path and fills the version through its last
// argument. A family without one throws, so a template is not passed on unprepared.
VersioneImpianto Prepara_DatabaseModello(const QString& percorso, int famiglia, const QString& modello,
                                         const QString& versione)
{
    const auto& prepara = Descrittore_Famiglia(famiglia).preparaModello;
    if (!prepara) throw erroreNuovoImpianto(QStringLiteral("No template preparation for model '%1'").arg(modello));
    VersioneImpianto esito;
    prepara(percorso, modello, versione, esito);
    return esito;
}

void PulisciDB(const QString& percorso, int famiglia)
{
    Database db(percorso, OpenMode::Existing);
    // All the cleaning is one transaction. A family without a cleaning function throws after the
    // first UPDATE but before the commit, so a half-cleaned copy is not committed.
    Transaction tr(db);
    // The other site's numbers are not this site's: every number reset, only the theft class kept.
    db.execute(QStringLiteral("UPDATE NumTel SET Numero = 'FF', Protocollo = 1, Furto = 1, Manomissione = 0, "
                              "Incendio = 0, Tecnologico = 0, Panico = 0, Telesoccorso = 0, On_Off = 0, Guasto = 0"));
    const auto& pulisci = Descrittore_Famiglia(famiglia).pulisciCopia;
    if (!pulisci) throw erroreNuovoImpianto(QStringLiteral("No cleaning for family %1").arg(famiglia));
    pulisci(db);
    db.execute(QStringLiteral("DELETE FROM Annotaz"));
    tr.commit();
}

int Banda_Database(const QString& percorso)
{
    try {
        Database db(percorso, OpenMode::ReadOnly);
        Recordset rs = Prima_RigaModello(db, "Nodo_IO", QStringLiteral("Seriale = 0 AND Nodo = 0"));
        return Classe_Versione(rs.text("Versione"));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmCodici.grid1_Click"), e);
        return -1;
    }
}

int VersioneNota_Database(const QString& percorso)
{
    try {
        Database db(percorso, OpenMode::ReadOnly);
        Recordset rs = Prima_RigaModello(db, "Nodo_IO", QStringLiteral("Indirizzo = 'V'"));
        const QString v = rs.text("Versione");
        // Three answers: "02.10" gives 1, an empty text or "00.00" gives 0, and a database that
        // cannot be read gives -1 below.
        return !v.isEmpty() && v != QLatin1String("00.00") ? 1 : 0;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmCodici.grid1_Click"), e);
        return -1;
    }
}

bool Codice_InUso(Database& anagraf, const QString& codice)
{
    // The code is compared as a number, so leading zeros do not count: "00012345" looks for 12345.
    // A valid scalar means that a row was found.
    return anagraf.scalar(QStringLiteral("SELECT 1 FROM Impianti WHERE CodiceImp = ? LIMIT 1"), {codice.toLongLong()})
        .isValid();
}

EsitoNuovoImpianto Crea_DatabaseNuovoImpianto(const QString& codice, const QString& modello, const QString& versione,
                                              const QString& codiceOrigine)
{
    EsitoNuovoImpianto esito;
    // Every failure leaves through here: it sets the error in the shared result, logs the text and
    // returns a copy, so no refusal goes unlogged.
    auto fallisci = [&esito](ErroreNuovoImpianto e, const QString& testo) {
        esito.errore = e;
        esito.descrizione = testo;
        Scrivi_LogErrore(QStringLiteral("FrmCodici.CmdContinua_Click"), 0, testo);
        return esito;
    };
    // The new code must already be eight digits, while the source code further down is normalised
    // first. These checks run before any file is created, so they can return without cleaning up.
    if (!Codice_Impianto_Valido(codice))
        return fallisci(ErroreNuovoImpianto::CodiceNonValido, QStringLiteral("'%1' is not eight digits").arg(codice));
    const int famiglia = Famiglia_Modello(modello);
    if (famiglia == famNessuna)
        return fallisci(ErroreNuovoImpianto::ModelloSconosciuto, QStringLiteral("Unknown panel model '%1'").arg(modello));

    QString origine;
    if (codiceOrigine.isEmpty()) {
        origine = schema::Percorso_Modello(modello);
        if (!QFileInfo(origine).isFile())
            return fallisci(ErroreNuovoImpianto::ModelloMancante,
                            QStringLiteral("The template database %1 of model %2 is missing").arg(origine, modello));
    } else {
        // Normalised before the path is built, so that the path comes from the stored form of the
        // code and not from what was typed.
        const QString o = otto(codiceOrigine);
        if (o.isEmpty())
            return fallisci(ErroreNuovoImpianto::OrigineMancante, QStringLiteral("'%1' is not an installation code").arg(codiceOrigine));
        origine = Percorso_Impianto(o);
        if (!QFileInfo(origine).isFile())
            return fallisci(ErroreNuovoImpianto::OrigineMancante, QStringLiteral("The database %1 to copy is missing").arg(origine));
    }

    const QString destinazione = Percorso_Impianto(codice);
    const QString temporaneo = percorsoTemporaneo(destinazione);
    try {
        {
            // The inner block closes the registry before the slower file work. Returning from here
            // leaves nothing behind, since the temporary file does not exist yet.
            // Registra_NuovoImpianto checks again, as the code may be taken in between.
            Database registro(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
            if (Codice_InUso(registro, codice))
                return fallisci(ErroreNuovoImpianto::CodiceInUso, QStringLiteral("Installation %1 is in the registry").arg(codice));
        }
        // QFile::copy does not overwrite: it returns false if the temporary name has been taken
        // meanwhile.
        if (!QFile::copy(origine, temporaneo))
            throw erroreNuovoImpianto(platform::db::errors::kCannotOpen, QStringLiteral("Cannot copy %1 to %2").arg(origine, temporaneo));
        // The customer's programming: readable by the owner alone, as every database.
        QFile::setPermissions(temporaneo, QFile::ReadOwner | QFile::WriteOwner);
        {
            // Refuse a source that is not a sound database before preparing anything on it.
            Database prova(temporaneo, OpenMode::Existing);
            // The surrounding block closes this connection before the preparation or the cleaning
            // opens the same file by its path.
            if (!prova.tableExists("Nodo_IO")) throw erroreNuovoImpianto(platform::db::errors::kNoSuchTable, QStringLiteral("%1 is not an installation database").arg(origine));
        }
        if (codiceOrigine.isEmpty()) {
            esito.versione = Prepara_DatabaseModello(temporaneo, famiglia, modello, versione);
        } else {
            // On this branch the requested version is not used: the `versione` declared below
            // hides the parameter and is the family's reader. A family without a reader leaves the
            // result's version as constructed.
            PulisciDB(temporaneo, famiglia);
            // The copy keeps the firmware recorded in its source.
            if (const auto& versione = Descrittore_Famiglia(famiglia).versioneCopia) versione(temporaneo, esito.versione);
        }
        // A complete file replaces whatever had the name (atomically): never a half-made one.
        if (std::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(destinazione).constData()) != 0)
            throw erroreNuovoImpianto(platform::db::errors::kCannotOpen, QStringLiteral("Cannot put %1 in place").arg(destinazione));
        // Side files under this name belong to the database just replaced; SQLite could take an
        // old journal for the new file's own and apply it.
        for (const char* coda : {"-journal", "-wal", "-shm"}) QFile::remove(destinazione + QLatin1String(coda));
        return esito;
    } catch (const std::exception& e) {
        // The final name is not touched before the rename, so up to there a failure costs only the
        // temporary file, and an earlier database under that name survives.
        rimuoviDatabase(temporaneo);
        // A PlatformError carries its text as a QString; for other exceptions the bytes of what()
        // are decoded with the local encoding.
        const auto* p = dynamic_cast<const PlatformError*>(&e);
        return fallisci(ErroreNuovoImpianto::Preparazione, p ? p->description() : QString::fromLocal8Bit(e.what()));
    }
}

bool Registra_NuovoImpianto(const QString& codice, const QString& modello, const QString& idCliente,
                            const QVariantMap& campi)
{
    const QString procedura = QStringLiteral("FrmAnImpianto.CmdSalva_Click");
    // Set only once this call has created the history file, so that the failure path never deletes
    // a history that was there before.
    bool storicoCreato = false;
    QString storico;
    try {
        if (!Codice_Impianto_Valido(codice)) throw erroreNuovoImpianto(QStringLiteral("'%1' is not eight digits").arg(codice));
        if (!Modello_Conosciuto(modello)) throw erroreNuovoImpianto(QStringLiteral("Unknown panel model '%1'").arg(modello));
        bool numero = false;
        // An empty or non-numeric customer id clears `numero` and is refused, instead of being
        // stored as customer 0.
        const qlonglong cliente = idCliente.toLongLong(&numero);
        if (!numero) throw erroreNuovoImpianto(QStringLiteral("No customer for installation %1").arg(codice));
        if (!QFileInfo(Percorso_Impianto(codice)).isFile())
            throw erroreNuovoImpianto(platform::db::errors::kFileNotFound,
                         QStringLiteral("Installation %1 has no database: no registry row without it").arg(codice));

        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        Transaction tr(db);
        // Asked again inside the transaction that adds the row, on the same connection.
        if (Codice_InUso(db, codice)) throw erroreNuovoImpianto(platform::db::errors::kDuplicateKey, QStringLiteral("Installation %1 is in the registry already").arg(codice));
        // The condition "0" matches no row: the recordset is opened only to add one, without
        // loading the registry.
        Recordset rs = db.openTable("Impianti", QStringLiteral("0"));
        rs.addNew();
        rs.setField("CodiceImp", codice.toLongLong());
        rs.setField("ID_Cliente", cliente);
        rs.setField("Centrale", modello);
        // Defaults for the last call: they are set before the loop over `campi`, so a caller's
        // value for either column replaces them.
        rs.setField("DateLastCall", QDateTime::currentDateTime());
        rs.setField("TypeLastCall", 0);
        for (auto it = campi.constBegin(); it != campi.constEnd(); ++it) {
            const QString& colonna = it.key();
            // The key columns come from the checked parameters; the same names in `campi` are
            // skipped so that they cannot replace them.
            if (colonna == QLatin1String("CodiceImp") || colonna == QLatin1String("ID_Cliente") ||
                colonna == QLatin1String("Centrale"))
                continue;
            QVariant valore = it.value();
            // These two columns are stored encrypted, with the installation code and the column
            // name as further inputs. If encryption yields nothing the registration stops, so
            // plain text is never written instead.
            if (colonna == QLatin1String("CodInstalla") || colonna == QLatin1String("TeleSorvegl")) {
                const std::optional<QString> cifrato = Cifra_CodiceAccesso(valore.toString(), codice, colonna);
                if (!cifrato) throw erroreNuovoImpianto(QStringLiteral("The access codes could not be encrypted"));
                valore = *cifrato;
            }
            rs.setField(colonna, valore);
        }
        rs.update();
        storico = Percorso_Storico(codice);
        // Something that has the history's name but is not a regular file, such as a directory,
        // stops the registration before the commit.
        if (QFileInfo::exists(storico) && !QFileInfo(storico).isFile())
            throw erroreNuovoImpianto(platform::db::errors::kCannotOpen, QStringLiteral("%1 is not an alarm history").arg(storico));
        if (!QFileInfo::exists(storico)) {  // an older history of the code is kept
            schema::Crea_Archivio(storico, schema::Archivio::Storico);
            storicoCreato = true;
        }
        // The operators' slots land with the row or not at all: slot i stays entry i of the code list.
        objParamOper().Gestisci_NuovaCentrale(db, codice, modello);
        tr.commit();
        if (Centrale_Dorvo(modello)) objParamOper().Gestisci_Ripristino(db);
    } catch (const std::exception& e) {
        if (storicoCreato) rimuoviDatabase(storico);
        Scrivi_LogErrore(procedura, e);
        return false;
    }
    // Reached only when the block above ended without an exception, so a failed registration
    // records no operation.
    MemOperazione_Impianto(74, 32, idCliente, codice);
    return true;
}

bool Scarta_NuovoImpianto(const QString& codice)
{
    try {
        if (!Codice_Impianto_Valido(codice)) throw erroreNuovoImpianto(QStringLiteral("'%1' is not eight digits").arg(codice));
        {
            Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
            // A registered code keeps its database. The check throws before any file is touched,
            // and the block closes the registry before the deletion.
            if (Codice_InUso(db, codice))
                throw erroreNuovoImpianto(QStringLiteral("Installation %1 is in the registry: its database stays").arg(codice));
        }
        const QString percorso = Percorso_Impianto(codice);
        // A database that is already gone is not an error, so discarding twice returns true both
        // times; a file that exists but cannot be removed gives false.
        if (QFileInfo::exists(percorso) && !QFile::remove(percorso))
            throw erroreNuovoImpianto(platform::db::errors::kInUse, QStringLiteral("Cannot delete %1").arg(percorso));
        // Done after the main file is gone: if that deletion fails, the journal stays with the
        // database it belongs to.
        for (const char* coda : {"-journal", "-wal", "-shm"}) QFile::remove(percorso + QLatin1String(coda));
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.Scarta_NuovoImpianto"), e);
        return false;
    }
}
