#include "storage/Compatta.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/db/FileOps.h"
#include "storage/Aggiorna.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
namespace errors = platform::db::errors;

namespace {

// A missing file whose interrupted compaction left a complete copy gets the copy back.
bool recuperaCopia(const QString& file, const QString& temp)
{
    if (QFileInfo::exists(file)) return true;
    if (temp.isEmpty() || !QFileInfo::exists(temp)) return false;
    if (!Database::integrityCheck(temp).isEmpty()) return false;
    if (!QFile::rename(temp, file))
        throw PlatformError(errors::kFailure, QStringLiteral("Cannot give %1 its name %2 back").arg(temp, file));
    return true;
}

// Runs `azione`; on a damaged file repairs it once and runs it again (a file the repair does not cure
// fails the second time).
template <typename F>
void conRiparazione(const QString& file, F&& azione, const QStringList& tabelleIntere = {})
{
    try {
        azione();
    } catch (const PlatformError& e) {
        if (e.number() != errors::kNotADatabase) throw;
        platform::db::repairKeeping(file, tabelleIntere);
        azione();
    }
}

}  // namespace

void Compatta_Archivio(const QString& file, const QString& temp, const QStringList& tabelleIntere)
{
    if (!recuperaCopia(file, temp)) return;
    conRiparazione(file, [&] { Database::compact(file); }, tabelleIntere);
}

void Verifica_Archivio(const QString& file, const QString& temp)
{
    if (!recuperaCopia(file, temp)) return;
    conRiparazione(file, [&] {
        Database db(file, OpenMode::Existing);
        // Opening reads only the header and the schema: a damaged data page shows only in a check of every
        // page. It is reported, and the file is left for a repair that the operator decides on.
        QStringList danni;
        for (auto rs = db.openRecordset(QStringLiteral("PRAGMA quick_check")); !rs.eof(); rs.moveNext())
            if (rs.field(QStringLiteral("quick_check")).toString() != QLatin1String("ok"))
                danni << rs.field(QStringLiteral("quick_check")).toString();
        if (!danni.isEmpty())
            throw PlatformError(errors::kFailure,
                                QStringLiteral("%1 is damaged: %2").arg(file, danni.first()));
    });
}

bool CompattaDB(bool* registroDanneggiato)
{
    if (registroDanneggiato) *registroDanneggiato = false;
    bool riuscito = true;
    auto esegui = [&riuscito](auto&& azione) {
        try {
            azione();
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmMain.CompattaDB"), e);
            riuscito = false;
        }
    };

    QStringList codici;
    esegui([&] {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        auto rs = db.openRecordset(QStringLiteral("SELECT CodiceImp FROM Impianti ORDER BY %1")
                                       .arg(db.keyColumn(QStringLiteral("Impianti"))));
        for (; !rs.eof(); rs.moveNext()) {
            const QString codice = Codice_Da_Valore(rs.field("CodiceImp"));
            if (!codice.isEmpty()) codici << codice;  // a code that is not eight digits names no file
        }
    });
    // One file's failure is logged and the list goes on: the other files still get compacted.
    QStringList sani;
    for (const QString& codice : codici) {
        esegui([&] { Compatta_Archivio(Percorso_Storico(codice), Percorso_Dati("ALL" + codice + "_1.mdb")); });
        esegui([&] {
            Verifica_Archivio(Percorso_Impianto(codice), Percorso_Dati(codice + "_1.mdb"));
            sani << codice;
        });
    }
    const std::pair<QString, QString> sempre[] = {{kDbAnagraf, "Anagraf1.mdb"}, {kDbAllarmi, "Storici.mdb"},
                                                  {kDbEventi, "Eventi1.mdb"}, {kDbOperaz, "Operaz1.mdb"}};
    bool registroSano = false;
    for (const auto& voce : sempre) {
        const bool registro = voce.first == kDbAnagraf;
        esegui([&] {
            // A file the log holds open is not compacted: it lets it go while this runs.
            std::optional<Sospensione_Operazioni> logIntero;
            if (voce.first == kDbOperaz) logIntero.emplace();
            try {
                Compatta_Archivio(Percorso_Dati(voce.first), Percorso_Dati(voce.second),
                                  registro ? QStringList{QStringLiteral("Operator")} : QStringList());
                registroSano = registroSano || registro;
            } catch (const PlatformError& e) {
                if (registro && e.number() == errors::kNotADatabase && registroDanneggiato) *registroDanneggiato = true;
                throw;
            }
        });
    }
    // What was found sound and current needs no reading at the next start unless it changes meanwhile; a
    // registry that failed its own check is not written.
    if (registroSano) esegui([&] { Registra_Impianti_Correnti(sani); });
    esegui([&] { Verifica_Archivio(Percorso_Dati(kDbSistema), Percorso_Dati("Sistema1.mdb")); });
    for (const char* modello : {"Kest", "Lirne", "Lirni", "Dorvmaxim", "Dorvmini"}) {
        const QString file = schema::Percorso_Modello(QString::fromLatin1(modello));
        const QString temp = file.left(file.size() - 4) + "_1.mdb";
        esegui([&] { Verifica_Archivio(file, temp); });
    }
    return riuscito;
}
