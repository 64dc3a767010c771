#include "operators/Operazioni.h"

#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/text/Cp1252.h"
#include "registry/Selezione.h"
#include "shell/Dizionario.h"
#include "shell/Impostazioni.h"
#include "shell/LogErrore.h"
#include "storage/Percorsi.h"

#include <QDateTime>
#include <QFile>
#include <QHash>

#include <unistd.h>

QString& strDescrizioneOp() { return Operatori().strDescrizioneOp; }

namespace {
QString otto(const QVariant& v)
{
    if (v.isNull() || v.toString().isEmpty()) return {};
    bool numero = false;
    const qlonglong n = v.toLongLong(&numero);
    return numero ? QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) : v.toString();
}

QHash<qlonglong, QString> nomi(platform::db::Database& db, const QString& tabella)
{
    QHash<qlonglong, QString> h;
    platform::db::Recordset rs = db.openRecordset("SELECT ID, Nome FROM " + tabella);
    for (; !rs.eof(); rs.moveNext())
        if (!h.contains(rs.integer("ID"))) h.insert(rs.integer("ID"), rs.text("Nome"));
    return h;
}

// The text of an entry as the log viewer shows it: the object in capitals and the action, or the free text.
QString testoVoce(const platform::db::Recordset& rs)
{
    const QVariant oggetto = rs.field("Operazione");
    const QVariant azione = rs.field("Parametro");
    if (oggetto.isNull() && azione.isNull()) return rs.text("Descrizione");
    QString t = Leggi_Dizionario(int(rs.integer("Operazione"))).trimmed().toUpper();
    if (!azione.isNull()) t += " " + Leggi_Dizionario(int(rs.integer("Parametro"))).trimmed();
    return t;
}

// Empties the log: into the backup file (one quoted line per row, oldest first) or, with CancellaEventi,
// without a copy. The rows are deleted only once every line is written and flushed to the file; when the
// copy or the deletion fails the file is cut back to its former end and every row stays in the log.
void Svuota_Operaz(platform::db::Database& db, platform::db::Recordset& rs)
{
    SetupStato& setup = Setup();
    try {
        rs.moveFirst();
        if (setup.intCancellaEventi != 0) {
            platform::db::Transaction t(db);
            for (; !rs.eof(); rs.moveNext()) rs.remove();
            t.commit();
        } else {
            QFile file(setup.strFileBackup);
            if (!file.open(QIODevice::Append))
                throw platform::PlatformError(75, QStringLiteral("%1 cannot be opened: %2").arg(setup.strFileBackup, file.errorString()));
            platform::db::Database anagraf(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
            const QHash<qlonglong, QString> clienti = nomi(anagraf, "Clienti");
            const QHash<qlonglong, QString> operatori = nomi(anagraf, "Operator");
            anagraf.close();
            QByteArray copia;
            for (; !rs.eof(); rs.moveNext()) {
                const QDateTime quando = rs.dateTime("DataeOra");
                const QVariant op = rs.field("ID_Operatore");
                const QVariant cl = rs.field("ID_Cliente");
                const QString riga = '"' + (quando.isValid() ? quando.toString("dd-MM-yyyy") : QString()) + '\t' +
                                     (quando.isValid() ? quando.toString("hh:mm") : QString()) + '\t' + testoVoce(rs) +
                                     '\t' + (op.isNull() ? QString() : operatori.value(op.toLongLong())) + '\t' +
                                     (cl.isNull() || cl.toString().isEmpty() ? QString() : clienti.value(cl.toLongLong())) +
                                     '\t' + otto(rs.field("CodiceImpianto")) + "\"\r\n";
                copia += platform::text::toCp1252(riga);
            }
            const qint64 fine = file.size();
            const bool scritto = file.write(copia) == copia.size() && file.flush() && ::fsync(file.handle()) == 0;
            if (!scritto) {
                const QString motivo = file.errorString();
                if (!file.isSequential()) file.resize(fine);
                throw platform::PlatformError(61, QStringLiteral("%1 cannot be written: %2").arg(setup.strFileBackup, motivo));
            }
            try {
                platform::db::Transaction t(db);
                for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rs.remove();
                t.commit();
            } catch (...) {
                file.resize(fine);  // the rows stay, so their copy must go
                throw;
            }
        }
        setup.intBkpSistema = 1;
        Scrivi_Setup();
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Kest.Svuota_Operaz", e);
    }
}
}  // namespace

void MemOperazione(int azione, int oggetto, int datiCliente, const QString& idCliente)
{
    try {
        platform::db::Database db(Percorso_Dati(kDbOperaz));
        // The rows are counted, not read, and only when the span of their keys (at least their number) reaches
        // the limit: a log far from full costs two index look-ups (SQLite takes min and max from the index only
        // when each stands alone in its query). Only a full log is walked, to empty it.
        const QString chiave = db.keyColumn("Sistema");
        platform::db::Recordset estremi =
            db.openRecordset(QStringLiteral("SELECT (SELECT min(\"%1\") FROM Sistema) AS primo, "
                                            "(SELECT max(\"%1\") FROM Sistema) AS ultimo")
                                 .arg(chiave));
        const bool vuoto = estremi.field("primo").isNull();
        const qint64 arco = vuoto ? 0 : estremi.integer("ultimo") - estremi.integer("primo") + 1;
        const int limite = Setup().intEventi;
        if (!vuoto && arco >= limite && db.scalar("SELECT count(*) FROM Sistema").toLongLong() >= limite) {
            platform::db::Recordset rs = db.openTable("Sistema", {}, {}, "DataeOra");
            Svuota_Operaz(db, rs);
        }
        if (Setup().intEventi != 0) {
            QVariant descrizione, operazione, parametro, cliente, impianto;
            if (oggetto < 0) {
                descrizione = Operatori().strDescrizioneOp;
            } else {
                operazione = oggetto;
                parametro = azione;
            }
            if (datiCliente != 0) {
                if (!idCliente.isEmpty()) cliente = idCliente;
                if (!Selezione().strCodiceImpLog.isEmpty()) impianto = Selezione().strCodiceImpLog;
            }
            db.execute("INSERT INTO Sistema (DataeOra, Descrizione, Operazione, Parametro, ID_Operatore, ID_Cliente, "
                       "CodiceImpianto) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {QDateTime::currentDateTime(), descrizione, operazione, parametro, objParamOper().intNumOper,
                        cliente, impianto});
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Kest.MemOperazione", e);
    }
}
