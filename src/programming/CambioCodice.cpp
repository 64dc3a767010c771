// The installation-code change (see CambioCodice.h).

#include "programming/CambioCodice.h"

#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "shell/Descrittore.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

using platform::db::Database;
using platform::db::OpenMode;

namespace {

[[noreturn]] void Errore(const QString& testo) { throw platform::PlatformError(platform::db::errors::kFailure, testo); }

// A file renamed for the change, put back unless the change went through.
class Rinomina {
public:
    Rinomina(const QString& da, const QString& a) : da_(da), a_(a)
    {
        if (!QFile::rename(da_, a_)) Errore(QStringLiteral("%1 cannot be renamed").arg(QFileInfo(da_).fileName()));
    }
    ~Rinomina()
    {
        if (!conferma_ && !QFile::rename(a_, da_))
            Scrivi_LogErrore(QStringLiteral("CambioCodice.Rinomina"), 0,
                             QStringLiteral("%1 could not be renamed back").arg(QFileInfo(a_).fileName()));
    }
    void conferma() { conferma_ = true; }

private:
    QString da_, a_;
    bool conferma_ = false;
};

// Every column naming an installation code in the tables of the attached database `schema`.
void Riscrivi_Codici(Database& db, const QString& schema, qint64 vecchio, qint64 nuovo, bool tutteLeRighe)
{
    std::vector<std::pair<QString, QString>> colonne;
    for (auto rs = db.openRecordset(QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table'").arg(schema));
         !rs.eof(); rs.moveNext()) {
        const QString tabella = rs.text(QStringLiteral("name"));
        if (tabella.startsWith(QLatin1String("sqlite_"))) continue;
        for (auto c = db.openRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {tabella, schema});
             !c.eof(); c.moveNext()) {
            const QString colonna = c.text(QStringLiteral("name"));
            if (colonna == QLatin1String("CodiceImp") || colonna == QLatin1String("CodiceImpianto")) colonne.emplace_back(tabella, colonna);
        }
    }
    for (const auto& [tabella, colonna] : colonne) {
        const QString sql = QStringLiteral("UPDATE \"%1\".\"%2\" SET \"%3\" = ?").arg(schema, tabella, colonna);
        if (tutteLeRighe) db.execute(sql, {nuovo});
        else db.execute(sql + QStringLiteral(" WHERE \"%1\" = ?").arg(colonna), {nuovo, vecchio});
    }
}

QString Cifra(const QString& chiaro, const QString& codice, const QString& colonna)
{
    const auto c = Cifra_CodiceAccesso(chiaro, codice, colonna);
    if (!c) Errore(QStringLiteral("The access code cannot be encrypted"));
    return *c;
}

// What the change starts from, read and checked before anything moves (throws on the first precondition
// that fails): both codes of eight digits, the registry row with the codes it keeps (both are encrypted anew,
// bound to the code the row ends with), the new code held by no other installation, the installation
// database present and neither target file name taken.
struct Partenza {
    QString vecchio, nuovo, altraColonna, altroCodice, accesso;
    bool cambio = false;
};
Partenza Prepara_Cambio(const CambioRegistro& r)
{
    Partenza p;
    p.vecchio = Codice_Normalizzato(r.vecchio);
    p.nuovo = Codice_Normalizzato(r.nuovo);
    if (p.vecchio.isEmpty() || p.nuovo.isEmpty()) Errore(QStringLiteral("An installation code is not eight digits"));
    if (r.colonna != QLatin1String("CodInstalla") && r.colonna != QLatin1String("TeleSorvegl"))
        Errore(QStringLiteral("No access-code column %1").arg(r.colonna));
    p.cambio = p.nuovo != p.vecchio;
    p.altraColonna = r.colonna == QLatin1String("CodInstalla") ? QStringLiteral("TeleSorvegl") : QStringLiteral("CodInstalla");
    {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        auto rs = db.openRecordset(QStringLiteral("SELECT \"%1\" AS Questo, \"%2\" AS Altro FROM Impianti WHERE CodiceImp = ?")
                                       .arg(r.colonna, p.altraColonna),
                                   {p.vecchio.toLongLong()});
        if (rs.eof()) Errore(QStringLiteral("No registry row for installation %1").arg(p.vecchio));
        const auto chiaro = Decifra_CodiceAccesso(rs.text(QStringLiteral("Altro")), p.vecchio, p.altraColonna);
        if (!chiaro) Errore(QStringLiteral("The stored %1 cannot be decrypted").arg(p.altraColonna));
        p.altroCodice = *chiaro;
        if (r.accesso) {
            p.accesso = *r.accesso;
        } else {
            const auto questo = Decifra_CodiceAccesso(rs.text(QStringLiteral("Questo")), p.vecchio, r.colonna);
            if (!questo) Errore(QStringLiteral("The stored %1 cannot be decrypted").arg(r.colonna));
            p.accesso = *questo;
        }
        if (p.cambio && db.scalar(QStringLiteral("SELECT COUNT(*) FROM Impianti WHERE CodiceImp = ?"), {p.nuovo.toLongLong()}).toInt() > 0)
            Errore(QStringLiteral("Installation code %1 is already in the registry").arg(p.nuovo));
    }
    if (p.cambio) {
        if (!QFileInfo::exists(Percorso_Impianto(p.vecchio)))
            Errore(QStringLiteral("The installation database %1 is missing").arg(p.vecchio));
        if (QFileInfo::exists(Percorso_Impianto(p.nuovo)) || QFileInfo::exists(Percorso_Storico(p.nuovo)))
            Errore(QStringLiteral("A file of installation %1 is already in the data folder").arg(p.nuovo));
    }
    return p;
}

}  // namespace

QString Nome_CambioCodice(int famiglia)
{
    const FormaCodici forma = Attivatori_Di(famiglia, {}).formaCodici;
    switch (forma) {
    case FormaCodici::Cifre: return QStringLiteral("FrmDnCodici.UpCodParz");
    case FormaCodici::Impacca: return QStringLiteral("FrmDnCodici.UpCodiciLirnu");
    case FormaCodici::Testo: break;
    }
    return QStringLiteral("FrmDnCodici.UpCodiciDorvo");
}

EsitoCambio Cambia_CodiceImpianto(const ContestoCodici& c, const QByteArray& risposta, const QString& nome,
                                  ImpiantoScelto& impianto)
{
    const std::optional<CodiciLetti> letti = Decodifica_Codici(c, risposta, nome);
    if (!letti || letti->codiceImpianto != c.codiceInviato) return EsitoCambio::Rifiutato;
    CambioRegistro r;
    r.vecchio = c.codice;
    r.nuovo = letti->codiceImpianto;
    r.famiglia = c.famiglia;
    r.colonna = letti->colonna;
    r.accesso = letti->accesso;
    if (Attivatori_Di(c.famiglia, c.modello).utente2AlCambio) r.utente2 = letti->utente2;
    return Esegui_CambioCodice(r, nome, impianto);
}

bool Verifica_CambioCodice(const CambioRegistro& r, const QString& nome)
{
    try {
        Prepara_Cambio(r);  // throws at the first precondition that fails
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(nome, e);
        return false;
    }
}

EsitoCambio Esegui_CambioCodice(const CambioRegistro& r, const QString& nome, ImpiantoScelto& impianto)
{
    try {
        const Partenza p = Prepara_Cambio(r);
        const QString& vecchio = p.vecchio;
        const QString& nuovo = p.nuovo;
        const QString& altraColonna = p.altraColonna;
        const bool cambio = p.cambio;
        const QString anagrafe = Percorso_Dati(kDbAnagraf);
        std::optional<Rinomina> database, storico;
        if (cambio) {
            database.emplace(Percorso_Impianto(vecchio), Percorso_Impianto(nuovo));
            if (QFileInfo::exists(Percorso_Storico(vecchio))) storico.emplace(Percorso_Storico(vecchio), Percorso_Storico(nuovo));
        }

        QString memorizzato, altroMemorizzato;  // the stored forms the row ends with
        {
            // One transaction over every file: the log's in rollback mode, as that needs.
            std::optional<Sospensione_Operazioni> logIntero;
            if (cambio) logIntero.emplace();
            Database db(anagrafe);
            struct Archivio { QString file, schema; bool tutte; };
            std::vector<Archivio> archivi{{Percorso_Dati(kDbOperaz), "operaz", false},
                                          {Percorso_Dati(kDbAllarmi), "allarmi", false},
                                          {Percorso_Dati(kDbEventi), "eventi", false}};
            if (storico) archivi.push_back({Percorso_Storico(nuovo), "storico", true});
            if (cambio)
                for (const Archivio& a : archivi)
                    if (QFileInfo::exists(a.file)) db.execute(QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(a.schema), {a.file});
            platform::db::Transaction t(db);
            QString sql = QStringLiteral("UPDATE Impianti SET \"%1\" = ?, \"%2\" = ?").arg(r.colonna, altraColonna);
            memorizzato = Cifra(p.accesso, nuovo, r.colonna);
            altroMemorizzato = Cifra(p.altroCodice, nuovo, altraColonna);
            QVariantList p{memorizzato, altroMemorizzato};
            if (r.utente2) {
                sql += QStringLiteral(", Utente2 = ?");
                p << int(*r.utente2);
            }
            db.execute(sql + QStringLiteral(" WHERE CodiceImp = ?"), p << vecchio.toLongLong());
            if (cambio) {
                Riscrivi_Codici(db, QStringLiteral("main"), vecchio.toLongLong(), nuovo.toLongLong(), false);
                for (const Archivio& a : archivi)
                    if (QFileInfo::exists(a.file)) Riscrivi_Codici(db, a.schema, vecchio.toLongLong(), nuovo.toLongLong(), a.tutte);
            }
            t.commit();
        }
        if (database) database->conferma();
        if (storico) storico->conferma();

        if (cambio && Attivatori_Di(r.famiglia, {}).listeOperatoriAlCambio) objParamOper().Gestisci_CambioCodice(nuovo, vecchio);
        // The panel in session now answers to the new code: the session's own entries follow it.
        if (cambio) {
            Rinomina_StatoImpianto(vecchio, nuovo);
            Rinomina_ImpiantoConnesso(vecchio, nuovo);
        }
        // The installation keeps the stored form of the operator's grade: the old one is bound to the old
        // code. The selection follows only while it names this installation: one chosen meanwhile is another.
        impianto.strCodiceImp = nuovo;
        impianto.strCodiceImpLog = nuovo;
        impianto.strCodAccesso = Colonna_CodiceAccesso(objParamOper().intLivello) == r.colonna ? memorizzato : altroMemorizzato;
        Rinomina_Selezione(vecchio, impianto);
        return cambio ? EsitoCambio::Cambiato : EsitoCambio::Registrato;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(nome, e);
        return EsitoCambio::Fallito;
    }
}
