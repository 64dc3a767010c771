#include "storage/DataTrasferimenti.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"


using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Transaction;

namespace {

// The registry key of the installation's row, or a null value when it has none. Throws for a code that is
// not a number of at most eight digits.
QVariant rigaImpianto(Database& db, const QString& codice)
{
    const QString otto = Codice_Normalizzato(codice);
    if (otto.isEmpty())
        throw PlatformError(platform::db::errors::kTypeMismatch,
                            QStringLiteral("'%1' is not an installation code of eight digits").arg(codice));
    const QString chiave = db.keyColumn(QStringLiteral("Impianti"));
    return db.scalar(QStringLiteral("SELECT \"%1\" FROM Impianti WHERE CodiceImp = ? ORDER BY \"%1\" LIMIT 1").arg(chiave),
                     {otto.toLongLong()});
}

QString perLinea(const QString& radice, const QString& strSeriale)
{
    if (strSeriale == "1" || strSeriale == "2" || strSeriale == "3") return radice + strSeriale;
    return {};
}

}  // namespace

QString Testo_Etichetta_Data(const QDateTime& quando) { return quando.toString(QStringLiteral("dd/MM/yyyy     hh:mm")); }

QString Data_Schermo(const QDate& data) { return data.toString(QStringLiteral("dd-MM-yyyy")); }

QString Colonna_DataDown(const QString& finestra, int sezione, const QString& strSeriale, int intTipoGruppo)
{
    const QString& f = finestra;
    if (f == "FrmCentrale") return "DownCentrale";
    if (f == "FrmAttivatori") return sezione == 0 ? "DownCodici" : sezione == 1 ? "DownChiavi" : QString();
    if (f == "FrmTelModem") return sezione == 1 ? "DownNumTel" : "DownModem";
    if (f == "FrmTelModemLirnu" || f == "FrmTelModemDorvo")
        return sezione == 1 ? "DownNumTel" : sezione == 4 ? "DownCodici200B" : "DownModem";
    if (f == "FrmAnImpianto") return "DownTotale";
    if (f == "FrmUnitaC" || f == "FrmUnitaCLirnu") {
        static const char* const col[] = {"DownZone", "DownUscite", "DownCentrale"};
        return sezione >= 0 && sezione <= 2 ? col[sezione] : QString();
    }
    if (f == "FrmSettori") return "DownSettori";
    if (f == "FrmZoneAnd") return "DownZoneAnd";
    if (f == "FrmTempCicl") return "DownTempCicl";
    if (f == "FrmParzInse") return sezione == 0 ? perLinea("DownInse", strSeriale)
                                   : sezione == 1 ? perLinea("DownParz", strSeriale) : QString();
    if (f == "FrmSeriale") return sezione == 1 ? perLinea("DownTastiere", strSeriale)
                                  : sezione == 2 ? perLinea("DownConc", strSeriale) : QString();
    if (f == "FrmProgOr" || f == "FrmProgOrCatene") {
        static const char* const gruppi[] = {"DownEnti", "DownRonda", "DownTecnologico", "DownControlloA"};
        static const char* const pagine[] = {"DownSetTipo", "DownEccezioni", "DownComandi", "DownGiornoTemp", "DownGiornoCor"};
        if (sezione == 0) return "DownGenerale";
        if (sezione == 1) return intTipoGruppo >= 0 && intTipoGruppo <= 3 ? gruppi[intTipoGruppo] : QString();
        return sezione >= 2 && sezione <= 6 ? pagine[sezione - 2] : QString();
    }
    if (f == "FrmSeriaLirnu") {
        static const char* const col[] = {"DownInse1", "DownConc1", "DownConc2"};
        return sezione >= 0 && sezione <= 2 ? col[sezione] : QString();
    }
    return {};
}

std::optional<QString> DataDown(const QString& finestra, int sezione, const QString& strCodiceImp,
                                const QString& strSeriale, int intTipoGruppo)
{
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        const QVariant chiave = rigaImpianto(db, strCodiceImp);
        if (!chiave.isValid()) return std::nullopt;
        const QString colonna = Colonna_DataDown(finestra, sezione, strSeriale, intTipoGruppo);
        if (colonna.isEmpty()) return QString();
        const QString k = db.keyColumn(QStringLiteral("Impianti"));
        db.execute(QStringLiteral("UPDATE Impianti SET \"%1\" = ? WHERE \"%2\" = ?").arg(colonna, k),
                   {Testo_Data(QDateTime::currentDateTime()), chiave});
        const QString salvato =
            db.scalar(QStringLiteral("SELECT \"%1\" FROM Impianti WHERE \"%2\" = ?").arg(colonna, k), {chiave}).toString();
        return Testo_Etichetta_Data(QDateTime::fromString(salvato, QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.DataDown"), e);
        return std::nullopt;
    }
}

std::optional<QVariant> Timbro_Impianto(const QString& strCodiceImp, const QString& colonna)
{
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        const QVariant chiave = rigaImpianto(db, strCodiceImp);
        if (!chiave.isValid()) return std::nullopt;
        return db.scalar(QStringLiteral("SELECT \"%1\" FROM Impianti WHERE \"%2\" = ?")
                             .arg(colonna, db.keyColumn(QStringLiteral("Impianti"))),
                         {chiave});
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("General.Timbro_Impianto"), e);
        return std::nullopt;
    }
}

bool Riporta_Timbro(const QString& strCodiceImp, const QString& colonna, const QVariant& valore)
{
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        const QVariant chiave = rigaImpianto(db, strCodiceImp);
        if (!chiave.isValid()) return false;
        db.execute(QStringLiteral("UPDATE Impianti SET \"%1\" = ? WHERE \"%2\" = ?")
                       .arg(colonna, db.keyColumn(QStringLiteral("Impianti"))),
                   {valore, chiave});
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("General.Timbro_Impianto"), e);
        return false;
    }
}

std::optional<TimbriPagina> Timbri_Pagina(const QString& strCodiceImp, const QString& colCarico, const QString& colScarico,
                                          const QString& procedura)
{
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        QStringList colonne{QStringLiteral("CodiceImp")};
        for (const QString& c : {colCarico, colScarico})
            if (!c.isEmpty()) colonne << c;
        auto rs = db.openRecordset(QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = ? LIMIT 1").arg(colonne.join(", ")),
                                   {strCodiceImp.toLongLong()});
        TimbriPagina t;
        if (rs.eof()) return t;
        t.trovato = true;
        if (!colCarico.isEmpty()) {
            t.carico = rs.field(colCarico);
            t.dataCarico = rs.dateTime(colCarico);
        }
        if (!colScarico.isEmpty()) {
            t.scarico = rs.field(colScarico);
            t.dataScarico = rs.dateTime(colScarico);
        }
        return t;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        return std::nullopt;
    }
}

std::optional<QVariantMap> Timbri_Carico(const QString& strCodiceImp)
{
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        const QVariant chiave = rigaImpianto(db, strCodiceImp);
        if (!chiave.isValid()) return std::nullopt;
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Impianti WHERE \"%1\" = ?")
                                       .arg(db.keyColumn(QStringLiteral("Impianti"))),
                                   {chiave});
        QVariantMap timbri;
        for (const QString& c : rs.fieldNames())
            if (c.startsWith(QLatin1String("Up"))) timbri.insert(c, rs.field(c));
        return timbri;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("General.Timbro_Impianto"), e);
        return std::nullopt;
    }
}

bool Riporta_Timbri(const QString& strCodiceImp, const QVariantMap& timbri)
{
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        const QVariant chiave = rigaImpianto(db, strCodiceImp);
        if (!chiave.isValid()) return false;
        const QString k = db.keyColumn(QStringLiteral("Impianti"));
        Transaction tr(db);
        for (auto it = timbri.cbegin(); it != timbri.cend(); ++it)
            db.execute(QStringLiteral("UPDATE Impianti SET \"%1\" = ? WHERE \"%2\" = ?").arg(it.key(), k),
                       {it.value(), chiave});
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("General.Timbro_Impianto"), e);
        return false;
    }
}

void Aggiorna_Data_Ora(const QString& codice, int tipoChiamata)
{
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        const QVariant chiave = rigaImpianto(db, codice);
        if (!chiave.isValid()) return;
        db.execute(QStringLiteral("UPDATE Impianti SET DateLastCall = ?, TypeLastCall = ? WHERE \"%1\" = ?")
                       .arg(db.keyColumn(QStringLiteral("Impianti"))),
                   {Testo_Data(QDateTime::currentDateTime()), tipoChiamata, chiave});
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("General.Aggiorna_Data_Ora"), e);
    }
}
