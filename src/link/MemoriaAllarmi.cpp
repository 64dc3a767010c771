#include "link/MemoriaAllarmi.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/AvvisoSistema.h"
#include "link/FileVisore.h"
#include "link/FrmPass.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/Puntatore.h"
#include "link/RegoleLinea.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <map>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace {

using InfoAllarme = std::function<QVariant(const AllarmeRicevuto&)>;

// What the family of the message stores for each alarm; a family that says nothing of its alarms stores them
// with no information.
InfoAllarme Info_Famiglia(const RegoleLinea& regole, const QString& codiceImp, QStringList& mancanze)
{
    if (regole.infoAllarmi) return regole.infoAllarmi(codiceImp, mancanze);
    return [](const AllarmeRicevuto&) { return QVariant(QString()); };
}

int Numero_ErroreArchivio(const std::exception& e)
{
    const auto* p = dynamic_cast<const PlatformError*>(&e);
    return p ? p->number() : 0;
}

// The rows of one message, two hundred to a statement, in record order, with the stamp and the `Info` of
// `stampo`; their keys, in the same order.
std::vector<qint64> Inserisci_Righe(Database& archivio, const MessaggioAllarme& m, const QString& codiceImp,
                                    const std::vector<AllarmeRicevuto>& allarmi, const AllarmiMemorizzati& stampo)
{
    // The columns every row of the message shares are bound once a statement; each row adds its code and its
    // information.
    QString colonne = QStringLiteral("Tipo, DataOra, CodiceImpianto");
    QString comuni = QStringLiteral("?, ?, ?");
    QVariantList valoriComuni{m.famiglia, stampo.dataOra, codiceImp};
    if (archivio.columnExists(QStringLiteral("Allarmi"), QStringLiteral("Flag"))) {
        colonne += QStringLiteral(", Flag");
        comuni += QStringLiteral(", ?");
        valoriComuni << false;
    }
    if (!m.idCliente.isEmpty()) {
        colonne += QStringLiteral(", ID_Cliente");
        comuni += QStringLiteral(", ?");
        valoriComuni << m.idCliente;
    }
    const QString chiave = archivio.keyColumn(QStringLiteral("Allarmi"));
    // The unit is the caller's transaction: nobody else writes meanwhile, so the keys above the highest one
    // before are the message's.
    const QVariant prima = archivio.scalar(QStringLiteral("SELECT MAX(\"%1\") FROM Allarmi").arg(chiave));
    constexpr size_t kRighePerInsert = 200;
    for (size_t da = 0; da < allarmi.size(); da += kRighePerInsert) {
        const size_t a = std::min(allarmi.size(), da + kRighePerInsert);
        QString righe;
        QVariantList valori = valoriComuni;
        for (size_t i = da; i < a; ++i) {
            righe += i == da ? QStringLiteral("(?, ?)") : QStringLiteral(", (?, ?)");
            valori << allarmi[i].codice << stampo.info[i];
        }
        archivio.execute(QStringLiteral("INSERT INTO Allarmi (%1, Allarme, Info) SELECT %2, column1, column2 FROM "
                                        "(VALUES %3)")
                             .arg(colonne, comuni, righe),
                         valori);
    }
    std::vector<qint64> chiavi;
    chiavi.reserve(allarmi.size());
    for (auto rs = archivio.openRecordset(
             QStringLiteral("SELECT \"%1\" AS k FROM Allarmi WHERE \"%1\" > ? ORDER BY \"%1\"").arg(chiave),
             {prima.isValid() ? prima.toLongLong() : std::numeric_limits<qint64>::min()});
         !rs.eof(); rs.moveNext())
        chiavi.push_back(rs.integer(QStringLiteral("k")));
    return chiavi;
}

// The alarms that need manual handling, from the descriptions: how many, and the latest of them.
void Cerca_Manuali(const RegoleLinea& regole, const std::vector<AllarmeRicevuto>& allarmi, const InfoAllarme& info,
                   AllarmiMemorizzati& esito)
{
    Database sistema(Percorso_Dati(kDbSistema), OpenMode::ReadOnly);
    // Code -> the text of its alarm when it needs manual handling ("" when it does not).
    // A wireless record keeps its panel's event code: its choice is that of the type it reads as.
    std::map<int, QString> manuali;
    for (size_t i = 0; i < allarmi.size(); ++i) {
        const AllarmeRicevuto& a = allarmi[i];
        const int tipo = regole.tipoAllarme ? regole.tipoAllarme(a) : a.codice;
        auto it = manuali.find(tipo);
        if (it == manuali.end()) {
            auto desc = sistema.openRecordset(
                QStringLiteral("SELECT Descr, ModoManuale FROM DESC_ALARM WHERE Allarme = ? ORDER BY rowid LIMIT 1"),
                {tipo});
            const bool manuale = !desc.eof() && desc.integer(QStringLiteral("Descr")) < 1072 &&
                                 desc.boolean(QStringLiteral("ModoManuale"));
            const QString testo = manuale ? Leggi_Dizionario(int(desc.integer(QStringLiteral("Descr")))).trimmed() : QString();
            it = manuali.emplace(tipo, testo).first;
        }
        if (it->second.isEmpty()) continue;
        // The alarm window names the latest such alarm and counts them all.
        ++esito.manuali;
        esito.testoManuale = it->second;
        esito.indiceManuale = int(i);
        esito.codiceManuale = a.codice;
        esito.infoManuale = info(a);
    }
}

// The rows of a message take their new `Info` (`nuove`, in record order) in one unit; with `storico`, the
// history attached, so do their copies in it. A row is found by what it held as stored, its key with it in the
// archive (a clearing frees keys, which the next row stored takes), the newest of equal rows first in the
// history: a row the archive no longer holds was copied there, unless it waited to be.
void Scrivi_Completamento(Database& archivio, const QString& codiceImp, const std::vector<AllarmeRicevuto>& allarmi,
                          const AllarmiMemorizzati& righe, const std::vector<QVariant>& nuove, const QString& storico)
{
    const QString chiave = archivio.keyColumn(QStringLiteral("Allarmi"));
    const bool conStorico = !storico.isEmpty();
    if (conStorico) archivio.execute(QStringLiteral("ATTACH DATABASE ? AS storico"), {storico});
    struct Stacca {
        Database& db;
        bool attaccato;
        ~Stacca()
        {
            if (!attaccato) return;
            try {
                db.execute(QStringLiteral("DETACH DATABASE storico"));
            } catch (const PlatformError&) {
            }
        }
    } stacca{archivio, conStorico};
    const bool conFlag = archivio.columnExists(QStringLiteral("Allarmi"), QStringLiteral("Flag"));
    platform::db::Transaction t(archivio);
    const QString comeMemorizzata =
        QStringLiteral("\"%1\" = ? AND DataOra = ? AND CodiceImpianto = ? AND Allarme = ? AND Info IS ?").arg(chiave);
    for (size_t i = 0; i < allarmi.size(); ++i) {
        if (nuove[i] == righe.info[i]) continue;
        const QVariantList riga{righe.righe[i], righe.dataOra, codiceImp.toLongLong(), allarmi[i].codice, righe.info[i]};
        // Still waiting for its copy (Flag False): the history has none of it.
        const bool daCopiare =
            conFlag &&
            archivio.scalar(QStringLiteral("SELECT 1 FROM main.Allarmi WHERE %1 AND Flag = 0").arg(comeMemorizzata), riga)
                .isValid();
        archivio.execute(QStringLiteral("UPDATE main.Allarmi SET Info = ? WHERE %1").arg(comeMemorizzata),
                         QVariantList{nuove[i]} + riga);
        if (!conStorico || daCopiare) continue;
        archivio.execute(QStringLiteral("UPDATE storico.Allarmi SET Info = ? WHERE rowid = (SELECT rowid FROM "
                                        "storico.Allarmi WHERE DataOra = ? AND CodiceImpianto = ? AND Allarme = ? "
                                        "AND Info IS ? ORDER BY rowid DESC LIMIT 1)"),
                         {nuove[i], righe.dataOra, codiceImp.toLongLong(), allarmi[i].codice, righe.info[i]});
    }
    t.commit();
}

}  // namespace

AllarmiMemorizzati Memorizza_Allarmi(const MessaggioAllarme& m, const std::vector<AllarmeRicevuto>& allarmi)
{
    AllarmiMemorizzati esito;
    if (allarmi.empty()) {
        esito.riuscito = true;
        return esito;
    }
    const QString codiceImp = Codice_PerTesto(m.codiceImp);
    try {
        const RegoleLinea& regole = Regole_Chiamata(m.famiglia);
        const InfoAllarme info = Info_Famiglia(regole, codiceImp, esito.mancanze);
        esito.dataOra = QDateTime::currentDateTime();
        esito.info.reserve(allarmi.size());
        for (const AllarmeRicevuto& a : allarmi) esito.info.push_back(info(a));
        {
            Database archivio(Percorso_Dati(kDbAllarmi), OpenMode::Existing);
            // One unit: a message is stored whole or, after a failure, not at all (the panel sends it again).
            platform::db::Transaction t(archivio);
            esito.righe = Inserisci_Righe(archivio, m, codiceImp, allarmi, esito);
            t.commit();
            esito.riuscito = true;
        }
        if (regole.fileVisore && booVisore3D)
            for (const AllarmeRicevuto& a : allarmi) Scrivi_FileAlm(codiceImp, m.idCliente, m.famiglia, a.codice, a.info);
        Cerca_Manuali(regole, allarmi, info, esito);
    } catch (const std::exception& e) {
        Imposta_Clessidra(false);
        emit Notizie_Linea().chiamataInCorso(false);
        Pannello_Testo(QStringLiteral("ATTENZIONE! NO MEMORIZZAZIONE ALLARME. Cod:") + m.codiceImp +
                       QLatin1Char('-') + QString::number(Numero_ErroreArchivio(e)));
        // Rows already committed stay: what failed after them (the viewer's file, the descriptions) only
        // takes away the manual handling.
        if (!esito.riuscito) Segnala_AllarmeNonMemorizzato(m.codiceImp, Numero_ErroreArchivio(e), Testo_Errore(e));
        esito.manuali = 0;
        esito.testoManuale.clear();
        esito.indiceManuale = -1;
    }
    return esito;
}

void Completa_Allarmi(const MessaggioAllarme& m, const std::vector<AllarmeRicevuto>& allarmi,
                      AllarmiMemorizzati& memorizzati)
{
    if (!memorizzati.riuscito || allarmi.empty() || memorizzati.righe.size() != allarmi.size() ||
        memorizzati.info.size() != allarmi.size())
        return;
    const QString codiceImp = Codice_PerTesto(m.codiceImp);
    try {
        QStringList mancanze;
        const InfoAllarme info = Info_Famiglia(Regole_Chiamata(m.famiglia), codiceImp, mancanze);
        std::vector<QVariant> nuove;
        nuove.reserve(allarmi.size());
        for (const AllarmeRicevuto& a : allarmi) nuove.push_back(info(a));
        Database archivio(Percorso_Dati(kDbAllarmi), OpenMode::Existing);
        // Opening the histories tab or clearing the archive may have copied rows meanwhile (a missing history
        // took none); a history that cannot take the completion keeps their text, and the archive takes it.
        const QString storico = Percorso_Storico(codiceImp);
        const bool conStorico = QFileInfo::exists(storico) && Database::isDatabaseFile(storico);
        try {
            Scrivi_Completamento(archivio, codiceImp, allarmi, memorizzati, nuove, conStorico ? storico : QString());
        } catch (const std::exception& e) {
            if (!conStorico) throw;
            Scrivi_LogErrore(QStringLiteral("Kest.Memorizza_Allarme"), Numero_ErroreArchivio(e),
                             QStringLiteral("The history of installation %1 keeps the status its alarms were copied "
                                            "with: %2")
                                 .arg(m.codiceImp, Testo_Errore(e)));
            Scrivi_Completamento(archivio, codiceImp, allarmi, memorizzati, nuove, QString());
        }
        memorizzati.info = nuove;
        Mancanze_Aggiungi(memorizzati.mancanze, mancanze);
        if (memorizzati.indiceManuale >= 0) memorizzati.infoManuale = nuove[size_t(memorizzati.indiceManuale)];
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Memorizza_Allarme"), Numero_ErroreArchivio(e),
                         QStringLiteral("The alarms of installation %1 keep the status they were stored with: %2")
                             .arg(m.codiceImp, Testo_Errore(e)));
    }
}

bool Archivio_AllarmiPronto(QString* motivo)
{
    try {
        Database archivio(Percorso_Dati(kDbAllarmi), OpenMode::ReadOnly);
        for (const char* colonna : {"Tipo", "DataOra", "CodiceImpianto", "Allarme", "Info", "ID_Cliente"})
            if (!archivio.columnExists(QStringLiteral("Allarmi"), QLatin1String(colonna)))
                throw PlatformError(platform::db::errors::kNoSuchField,
                                    QStringLiteral("%1: the table Allarmi or its column %2 is missing")
                                        .arg(archivio.path(), QLatin1String(colonna)));
        return true;
    } catch (const std::exception& e) {
        if (motivo) *motivo = Testo_Errore(e);
        return false;
    }
}

void Segnala_AllarmeNonMemorizzato(const QString& codiceImp, int numero, const QString& motivo)
{
    Scrivi_LogErrore(QStringLiteral("Kest.Memorizza_Allarme"), numero,
                     QStringLiteral("An alarm of installation %1 was not stored: %2").arg(codiceImp, motivo));
    emit Notizie_Linea().allarmeNonMemorizzato(codiceImp, numero, motivo);
}
