/*
 * Turns the alarm list's filter into SQL conditions with bound values, and runs what is done on
 * the alarms those conditions select: emptying the archive, deleting from the installations'
 * histories, exporting as text or as a database, printing. A `SorgenteAllarmi` carries the file,
 * the conditions and their values, so the list, a deletion and an export made from the same one
 * select by the same conditions. Deletions in the recent-alarm archive take only rows whose `Flag`
 * says they are in a history. Deletions and exports catch their errors here, log them and report
 * the failure in their result; the query builders and the print let them through.
 */
#include "alarms/ArchivioAllarmi.h"

#include "common/LogErrore.h"
#include "link/StoriciAllarmi.h"
#include "operators/ListeCentrali.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"
#include "shell/TitoliStampa.h"
#include "storage/Compatta.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/TipiAllarme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <filesystem>
#include <utility>
#include <vector>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Transaction;
using platform::printer::PrintDocument;

namespace {

// An alarm in its history: `Flag` set (a copy marks it; a Null flag was never waiting for one).
const QString kInStorico = QStringLiteral("(Flag IS NULL OR Flag <> 0)");
const QString kStorici = QStringLiteral("Storici.mdb");

// The codes as one JSON array of numbers, so that a single bound value carries a list of any
// length into `json_each`. Leading zeros go, as the column is compared by number: "00000012" and
// "00000345" give [12,345].
QString jsonCodici(const QStringList& codici)
{
    QStringList numeri;
    for (const QString& c : codici) numeri << QString::number(c.toLongLong());
    return QLatin1Char('[') + numeri.join(QLatin1Char(',')) + QLatin1Char(']');
}

}  // namespace

// Goes by the current operator's rule; the other overload takes the rule as an argument, which
// lets a worker thread use its own copy.
QStringList Impianti_NonVisibili(qint64* righe) { return Impianti_NonVisibili(objParamOper(), righe); }

QStringList Impianti_NonVisibili(const c_ParamOper& regola, qint64* righe)
{
    QStringList fuori;
    qint64 lette = 0;
    // Only a model that operators' lists cover can hide an installation: whether a model is one is kept for the
    // few models a registry names, and the code is written out only for a row of such a model.
    constexpr std::size_t kModelliTenuti = 16;
    // Searched in order, with the model's text as the registry has it, untrimmed, as the key. Past
    // 16 models the answer is still worked out, just not kept, so the search stays short.
    std::vector<std::pair<QString, bool>> modelli;
    const auto inListe = [&modelli](const QString& modello) {
        for (const auto& [testo, si] : modelli)
            if (testo == modello) return si;
        const bool si = Centrale_Dorvo(modello.trimmed());
        if (modelli.size() < kModelliTenuti) modelli.emplace_back(modello, si);
        return si;
    };
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    // Every installation is read as the window opens: by column place, without a record of each row.
    db.forEachRow(QStringLiteral("SELECT CodiceImp, Centrale FROM Impianti ORDER BY CodiceImp"), {},
                  [&](const platform::db::RowReader& riga) {
                      // Counted before any row is skipped: the total is that of the whole
                      // registry, not of the hidden installations.
                      ++lette;
                      const QString modello = riga.text(1);
                      if (!inListe(modello)) return;
                      const QString codice = Codice_Da_Valore(riga.value(0));
                      // A row without a usable code is never listed as hidden. The others come out
                      // in code order, from the query's ORDER BY.
                      if (!codice.isEmpty() && !regola.booConfronta_Centrali(modello.trimmed(), codice)) fuori << codice;
                  });
    // Written only once the read has ended; when it throws, the caller's count keeps its value.
    if (righe) *righe = lette;
    return fuori;
}

bool Impianto_Visibile(const QString& codice, const QString& modello)
{
    return objParamOper().booConfronta_Centrali(modello, codice);
}

// `vntModoFiltro` is a sum of bits: 1 installation, 2 customer, 4 period, 8 type. Each condition
// is added together with its values, because the question marks are filled by position. With 5 and
// no hidden installations, `dove` is "CodiceImpianto = ? AND DataOra BETWEEN ? AND ?" and
// `parametri` holds the code, the start and the end.
SorgenteAllarmi Componi_Query(const FiltroAllarmi& f, const QStringList& nonVisibili)
{
    SorgenteAllarmi s;
    s.percorso = Percorso_Dati(kDbAllarmi);
    QStringList c;
    if (f.vntModoFiltro & 8) {
        // The type each row reads as, every family's (a wireless record keeps its panel's event code), in the
        // terms of the archive's index on it: one seek, the rows in date order.
        c << Sql_TipoAllarme() + QStringLiteral(" = ?");
        s.parametri << f.intAllarmeFiltro;
    }
    if (f.vntModoFiltro & 1) {
        // A text that is no installation code matches no alarm (a Null never equals).
        const QString otto = Codice_Normalizzato(f.impianto.trimmed());
        c << QStringLiteral("CodiceImpianto = ?");
        s.parametri << (otto.isEmpty() ? QVariant() : QVariant(otto.toLongLong()));
    }
    if (f.vntModoFiltro & 2) {
        c << QStringLiteral("ID_Cliente = ?");
        s.parametri << f.intClienteFiltro;
    }
    if (f.vntModoFiltro & 4) {
        c << QStringLiteral("DataOra BETWEEN ? AND ?");
        s.parametri << f.vntDataInizio << f.vntDataFine;
    }
    if (!nonVisibili.isEmpty()) {
        // Alone, it keeps the alarms of every installation but a few, each row looked at.
        s.larghe = c.isEmpty();
        // The Null test is needed: in SQL a Null code compared with NOT IN gives Null, and alarms
        // without an installation would drop out of the list. This is added after `larghe` is set,
        // which must see the conditions still empty.
        c << QStringLiteral("(CodiceImpianto IS NULL OR CodiceImpianto NOT IN (SELECT value FROM json_each(?)))");
        s.parametri << jsonCodici(nonVisibili);
    }
    // Stays empty when nothing is filtered; whoever uses it adds " WHERE " only when there is
    // text.
    s.dove = c.join(QStringLiteral(" AND "));
    return s;
}

// One source for each code, in the order given, with the same period. Whether the history file
// exists is not looked at here; that shows when the source is opened.
std::vector<SorgenteAllarmi> Sorgenti_Storici(const QStringList& codici, const QDateTime& inizio,
                                              const QDateTime& fine)
{
    std::vector<SorgenteAllarmi> out;
    for (const QString& codice : codici) {
        SorgenteAllarmi s;
        s.percorso = Percorso_Storico(codice);
        s.dove = QStringLiteral("DataOra BETWEEN ? AND ?");
        s.parametri = {inizio, fine};
        s.archivio = false;
        // The row id: the key of every history's table, whatever the file names it.
        s.chiave = QStringLiteral("rowid");
        out.push_back(std::move(s));
    }
    return out;
}

// Day, month, year in that order, parted by any run of characters other than digits. Nothing is
// returned unless there are exactly three numbers, a year of two or four digits and a day that
// exists, so 31/2/2024 is refused.
std::optional<QDate> Leggi_Data(const QString& testo)
{
    static const QRegularExpression kSeparatori(QStringLiteral("[^0-9]+"));
    const QStringList p = testo.trimmed().split(kSeparatori, Qt::SkipEmptyParts);
    if (p.size() != 3 || (p[2].size() != 2 && p[2].size() != 4)) return std::nullopt;
    int anno = p[2].toInt();
    // Two-digit years split at 30: 29 becomes 2029, 30 becomes 1930.
    if (p[2].size() == 2) anno += anno < 30 ? 2000 : 1900;
    const QDate d(anno, p[1].toInt(), p[0].toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<QTime> Leggi_Ora(const QString& testo)
{
    static const QRegularExpression kSeparatori(QStringLiteral("[^0-9]+"));
    const QString t = testo.trimmed();
    if (t.isEmpty() || !t.at(0).isDigit()) return std::nullopt;
    const QStringList p = t.split(kSeparatori, Qt::SkipEmptyParts);
    if (p.size() > 3) return std::nullopt;
    // Missing minutes or seconds count as 0, since `value` gives an empty text past the end: "8"
    // reads as 08:00:00 and "8.30" as 08:30:00.
    const QTime ora(p[0].toInt(), p.value(1).toInt(), p.value(2).toInt());
    if (!ora.isValid()) return std::nullopt;
    return ora;
}

// Each limit is judged by itself: one whose date or time cannot be read comes back as an invalid
// QDateTime, which the caller has to test for. An empty start date gives no valid start, while an
// empty end date means today.
void Limiti_Filtro(const QString& dataInizio, const QString& oraInizio, const QString& dataFine,
                   const QString& oraFine, QDateTime* inizio, QDateTime* fine)
{
    const QString vntOraInizio = oraInizio.isEmpty() ? QStringLiteral("00.00") : oraInizio;
    // The end takes in the whole of its last minute: "18.30" becomes "18.30.59", and alarms at
    // 18:30:40 are still within the period.
    const QString vntOraFine = oraFine.isEmpty() ? QStringLiteral("23.59.59") : oraFine + QStringLiteral(".59");
    const auto data1 = Leggi_Data(dataInizio);
    const auto data2 = dataFine.isEmpty() ? std::optional<QDate>(QDate::currentDate()) : Leggi_Data(dataFine);
    const auto ora1 = Leggi_Ora(vntOraInizio);
    const auto ora2 = Leggi_Ora(vntOraFine);
    *inizio = data1 && ora1 ? QDateTime(*data1, *ora1) : QDateTime();
    *fine = data2 && ora2 ? QDateTime(*data2, *ora2) : QDateTime();
}

bool Livello_Cancella(int livello) { return livello == 1 || livello == 2; }

// Deletes the alarms the query selects, except those not yet in a history. With 120 selected and
// 115 of them flagged, `cancellati` is 115 and `trattenuti` 5. An error after the commit still
// sets `riuscito` to false, though the rows are gone.
EsitoSvuota Svuota_Archivio(const SorgenteAllarmi& query)
{
    EsitoSvuota esito;
    try {
        // Whatever is not yet in its history goes there first; a history that cannot take its alarms
        // holds back only its own installation's, and those stay below.
        Trasf_Allarmi();
        Database archivio(Percorso_Dati(kDbAllarmi), OpenMode::Existing);
        const QString dove = query.dove.isEmpty() ? QString() : QStringLiteral(" WHERE ") + query.dove;
        {
            Transaction tr(archivio);
            esito.selezionati = archivio.scalar(QStringLiteral("SELECT COUNT(*) FROM Allarmi") + dove, query.parametri).toInt();
            // Nothing selected: leaves without recording an operation or compacting the file.
            if (esito.selezionati == 0) return esito;
            // The flag test carries its own brackets, so the AND applies to both of its halves;
            // without them the OR would let in rows outside the filter.
            esito.cancellati = archivio.execute(QStringLiteral("DELETE FROM Allarmi") +
                                                    (dove.isEmpty() ? QStringLiteral(" WHERE ") : dove + QStringLiteral(" AND ")) +
                                                    kInStorico,
                                                query.parametri);
            tr.commit();
        }
        esito.trattenuti = esito.selezionati - esito.cancellati;
        // Ends this connection's hold on the file before `Compatta_Archivio` is given it by path.
        archivio.close();
        if (esito.cancellati > 0) {
            MemOperazione(72, 530);
            Compatta_Archivio(Percorso_Dati(kDbAllarmi), Percorso_Dati(kStorici));
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.MnuCancella_Click"), e);
        esito.riuscito = false;
    }
    return esito;
}

// Works in two stages: first the histories, each in its own transaction, then the recent archive
// for the installations whose history lost rows. If the third history fails, the first two stay
// deleted, and the second stage still runs for them, so the two places agree.
EsitoElimina Elimina_Storici(const QStringList& codici, const QDateTime& inizio, const QDateTime& fine)
{
    const QString procedura = QStringLiteral("FrmAllarmi.CmdElimina_Click");
    EsitoElimina esito;
    QStringList svuotati;  // the installations whose history lost rows
    try {
        for (const QString& codice : codici) {
            const QString storico = Percorso_Storico(codice);
            // A missing history ends the loop: the codes after it are left untouched.
            if (!QFileInfo::exists(storico))
                throw PlatformError(platform::db::errors::kFileNotFound,
                                    QStringLiteral("The alarm history %1 is missing").arg(storico));
            int n = 0;
            {
                Database db(storico, OpenMode::Existing);
                Transaction tr(db);
                n = db.execute(QStringLiteral("DELETE FROM Allarmi WHERE DataOra BETWEEN ? AND ?"), {inizio, fine});
                tr.commit();
            }
            if (n == 0) continue;
            esito.storici += n;
            // Noted before compacting, so that an error there does not keep the second stage from
            // clearing this installation's alarms in the archive.
            svuotati << codice;
            Compatta_Archivio(storico, Percorso_Dati(QStringLiteral("ALL") + codice + QStringLiteral("_2.mdb")));
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        esito.riuscito = false;
    }
    try {
        if (!svuotati.isEmpty()) {
            Database archivio(Percorso_Dati(kDbAllarmi), OpenMode::Existing);
            Transaction tr(archivio);
            for (const QString& codice : svuotati)
                esito.archivio += archivio.execute(QStringLiteral("DELETE FROM Allarmi WHERE CodiceImpianto = ? AND "
                                                                  "DataOra BETWEEN ? AND ? AND ") + kInStorico,
                                                   {codice.toLongLong(), inizio, fine});
            tr.commit();
        }
        // A deletion confirmed and done is on record even when the period held nothing; one that stopped on a
        // failure is on record when it deleted something before it.
        if (esito.riuscito || esito.storici + esito.archivio > 0) MemOperazione(72, 530);
        if (esito.riuscito && esito.archivio > 0)
            Compatta_Archivio(Percorso_Dati(kDbAllarmi), Percorso_Dati(kStorici));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        esito.riuscito = false;
    }
    return esito;
}

// True for the data folder itself and for whatever lies below it at any depth.
bool Percorso_InDati(const QString& percorso)
{
    const QString dati = QFileInfo(platform::sys::dataFolder()).canonicalFilePath();
    // The folder the file would go into, with its links resolved (the file itself may not exist yet).
    const QFileInfo fi(percorso);
    QString cartella = QFileInfo(fi.absolutePath()).canonicalFilePath();
    // A folder that does not exist has no canonical path; its absolute path, with "." and ".."
    // worked out as text, is compared instead.
    if (cartella.isEmpty()) cartella = QDir::cleanPath(fi.absolutePath());
    const QString pieno = fi.isDir() ? QFileInfo(percorso).canonicalFilePath() : cartella;
    // The added slash keeps a neighbour with a longer name out: "/dati2" does not lie in "/dati".
    return pieno == dati || pieno.startsWith(dati + QLatin1Char('/'));
}

// QSaveFile writes beside the target and takes its place only at `commit`, so a failed save leaves
// an earlier file of that name as it was.
bool Salva_Testo(const QString& percorso, const ModelloAllarmi& lista)
{
    QSaveFile file(percorso);
    bool riuscito = file.open(QIODevice::WriteOnly);
    try {
        // The whole list, also what the view has not reached yet.
        if (riuscito) lista.Per_Ogni_Riga([&](const QStringList& celle) {
            QString riga;
            for (const QString& cella : celle) {
                QString testo = cella;
                // Each row becomes one quoted text, with two spaces before every cell and inner
                // quotes doubled: the cells 10.15 and Zona "A" give "  10.15  Zona ""A""".
                riga += QStringLiteral("  ") + testo.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            }
            riuscito = file.write(platform::text::toCp1252(QLatin1Char('"') + riga + QLatin1Char('"')) + "\r\n") >= 0;
            return riuscito;
        });
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.MnuSalva_Click"), e);
        file.cancelWriting();
        return false;
    }
    if (riuscito && file.commit()) return true;
    Scrivi_LogErrore(QStringLiteral("FrmAllarmi.MnuSalva_Click"), 0,
                     QStringLiteral("%1 cannot be written: %2").arg(percorso, file.errorString()));
    file.cancelWriting();
    return false;
}

// Copies the sources one after another into a new archive; `decrescente` orders the rows within
// each source, not across them. The target is replaced only when all of them are in.
bool SaveFile_mdb(const QString& percorso, const std::vector<SorgenteAllarmi>& sorgenti, bool decrescente)
{
    const QFileInfo fi(percorso);
    // In the target's own folder, so that the final rename does not have to cross file systems.
    // "/x/copia.mdb" is built as "/x/.copia.mdb.part".
    const QString provvisorio = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".part");
    try {
        QFile::remove(provvisorio);
        schema::Crea_Archivio(provvisorio, schema::Archivio::Allarmi);
        {
            Database copia(provvisorio, OpenMode::Existing);
            const char* verso = decrescente ? "DESC" : "ASC";
            for (const SorgenteAllarmi& s : sorgenti) {
                QString chiave;
                {
                    Database sorgente(s.percorso, OpenMode::ReadOnly);  // a database with its table, or a clear error
                    // The key column's name can differ from file to file; it settles the order of
                    // alarms with the same `DataOra`.
                    chiave = sorgente.keyColumn(QStringLiteral("Allarmi"));
                }
                // Attached outside the transaction and detached after it, as SQLite refuses to
                // detach inside one. The name `sorgente` must be free again for the next source.
                copia.execute(QStringLiteral("ATTACH DATABASE ? AS sorgente"), {s.percorso});
                try {
                    Transaction tr(copia);
                    // Rows are inserted in the order asked for, without their old keys, which
                    // could collide between sources. Those from a history get `Flag` 1, as they
                    // are already in one; those from the archive keep theirs.
                    copia.execute(QStringLiteral("INSERT INTO main.Allarmi (DataOra, CodiceImpianto, Allarme, Info, "
                                                 "ID_Cliente, Tipo, Flag) SELECT DataOra, CodiceImpianto, Allarme, Info, "
                                                 "ID_Cliente, Tipo, %1 FROM sorgente.Allarmi%2 ORDER BY DataOra %3, \"%4\" %3")
                                      .arg(s.archivio ? QStringLiteral("Flag") : QStringLiteral("1"),
                                           s.dove.isEmpty() ? QString() : QStringLiteral(" WHERE ") + s.dove,
                                           QLatin1String(verso), chiave),
                                  s.parametri);
                    tr.commit();
                } catch (...) {
                    // By now `tr` has been destroyed by the unwinding, so no transaction stands in
                    // the way of the detach.
                    copia.execute(QStringLiteral("DETACH DATABASE sorgente"));
                    throw;
                }
                copia.execute(QStringLiteral("DETACH DATABASE sorgente"));
            }
        }
        std::error_code errore;
        // The copy was closed at the end of the block above. An existing file of that name is
        // replaced; a failure is thrown so that the handler below removes the partial file.
        std::filesystem::rename(provvisorio.toStdString(), percorso.toStdString(), errore);
        if (errore)
            throw PlatformError(platform::db::errors::kCannotOpen,
                                QStringLiteral("%1 cannot take the export's place: %2")
                                    .arg(percorso, QString::fromStdString(errore.message())));
        return true;
    } catch (const std::exception& e) {
        QFile::remove(provvisorio);
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.SaveFile_mdb"), e);
        return false;
    }
}

PrintDocument Stampa_Tabella(const ModelloAllarmi& lista, const QString& titolo, const QString& periodo,
                             bool codici)
{
    PrintDocument doc;
    Stampa_TitoloSezione(doc, titolo);
    if (!periodo.isEmpty()) {
        doc.tab(2);
        doc.text(periodo);
        doc.endLine();
        doc.endLine();
    }
    QHash<qint64, std::optional<QString>> indirizzi;  // first registry row of each code
    {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        auto rs = db.openRecordset(QStringLiteral("SELECT CodiceImp, IndirizzoImp FROM Impianti ORDER BY %1")
                                       .arg(db.keyColumn(QStringLiteral("Impianti"))));
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 codice = rs.integer(QStringLiteral("CodiceImp"));
            // The first row of a code counts even when its address is Null: the empty entry keeps
            // a later duplicate from supplying one.
            if (indirizzi.contains(codice)) continue;
            const QVariant v = rs.field(QStringLiteral("IndirizzoImp"));
            indirizzi.insert(codice, v.isNull() ? std::nullopt : std::optional<QString>(v.toString()));
        }
    }
    lista.Per_Ogni_Riga([&](const QStringList& c) {
        doc.tab(2);
        if (!c[0].isEmpty()) doc.text(c[0]);
        doc.tab(18);
        if (!c[1].isEmpty()) doc.text(c[1]);
        doc.tab(30);
        // The address is looked up by the code in cell 2 whether or not `codici` has that code
        // printed; a cell that is no number gets no address.
        QString riga = (codici ? c[2] + QLatin1Char(' ') : QString()) + c[3] + QLatin1Char(' ');
        bool numero = false;
        const qint64 codice = c[2].toLongLong(&numero);
        if (numero) {
            const auto it = indirizzi.constFind(codice);
            if (it != indirizzi.cend() && it->has_value()) riga += **it;
        }
        doc.text(riga);
        doc.endLine();
        doc.tab(2);
        doc.text(c[4] + QLatin1Char(' ') + c[5]);
        doc.endLine();
        doc.endLine();
        return true;
    });
    return doc;
}
