#include "registry/Anagrafica.h"

#include "common/Dizionario.h"
#include "common/LocaleLingua.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/CodiciAccesso.h"
#include "registry/FamigliaCorrente.h"
#include "registry/StampeRegistro.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Impianti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"
#include "shell/Livelli.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace {
QString data(const QDateTime& d, const char* formato) { return d.isValid() ? d.toString(QLatin1String(formato)) : QString(); }

std::pair<std::optional<QString>, std::optional<QString>> operatore(Database& db, const QVariant& id)
{
    if (id.isNull()) return {};
    auto rs = db.openTable(QStringLiteral("Operator"), QStringLiteral("ID = ?"), {id});
    if (rs.eof()) return {};
    return {rs.text(QStringLiteral("Nome")), QString::number(rs.integer(QStringLiteral("ID")))};
}
}  // namespace

std::optional<AnagraficaImpianto> Leggi_Anagrafica(const QString& codice, bool installatore)
{
    try {
        if (!Codice_Impianto_Valido(codice)) throw PlatformError(3044, QStringLiteral("'%1' is not an installation code").arg(codice));
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        auto rs = db.openTable(QStringLiteral("Impianti"), QStringLiteral("CodiceImp = ?"), {codice.toLongLong()});
        if (rs.eof()) throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No registry row for %1").arg(codice));
        AnagraficaImpianto a;
        a.centrale = rs.text(QStringLiteral("Centrale"));
        // The whole-panel stamps as every transfer stamp; the installation and test dates as their fields take them.
        a.upTotale = data(rs.dateTime(QStringLiteral("UpTotale")), "dd/MM/yyyy     hh:mm");
        a.downTotale = data(rs.dateTime(QStringLiteral("DownTotale")), "dd/MM/yyyy     hh:mm");
        a.dataColl = data(rs.dateTime(QStringLiteral("DataColl")), "dd-MM-yyyy");
        a.dataInst = data(rs.dateTime(QStringLiteral("DataInst")), "dd-MM-yyyy");
        a.tel1 = rs.text(QStringLiteral("TelefonoImp1"));
        a.tel2 = rs.text(QStringLiteral("TelefonoImp2"));
        a.indirizzo = rs.text(QStringLiteral("IndirizzoImp"));
        a.codAccesso = rs.text(installatore ? QStringLiteral("CodInstalla") : QStringLiteral("TeleSorvegl"));
        const QVariant abil = rs.field(QStringLiteral("AbililMan"));
        a.abilitato = abil.isNull() || abil.toLongLong() != 0;
        const QVariant salto = rs.field(QStringLiteral("SaltoSegreteria"));
        a.saltoSegreteria = salto.isNull() || salto.toLongLong() != 0;
        a.squilli = int(rs.integer(QStringLiteral("Squilli")));
        a.controchiamata = rs.integer(QStringLiteral("Controchiamata")) == 1;
        std::tie(a.installatore, a.idInstallatore) = operatore(db, rs.field(QStringLiteral("ID_Installatore")));
        std::tie(a.collaudatore, a.idCollaudatore) = operatore(db, rs.field(QStringLiteral("ID_Collaudatore")));
        return a;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.Visual_Anagraf"), e);
        return std::nullopt;
    }
}

bool Imposta_Limiti(const ImpiantoScelto& impianto)
{
    const auto& limiti = Famiglia_Di(impianto).limitiScheda;
    if (!limiti) return true;
    try {
        limiti(Stato_Di(impianto), impianto.strCodiceImp, impianto.strTipoCentrale);
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.Visual_Anagraf"), e);
        return false;
    }
}

std::optional<QDate> Data_Casella(const QString& testo)
{
    const QStringList parti = testo.trimmed().split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
    if (parti.size() != 3) return std::nullopt;
    const QDate d(parti[2].toInt(), parti[1].toInt(), parti[0].toInt());
    if (!d.isValid() || parti[2].size() != 4) return std::nullopt;
    return d;
}

bool Salva_Impianto(const ImpiantoScelto& impianto, const QVariantMap& campi)
{
    const QString& codice = impianto.strCodiceImp;
    const QString& idCliente = impianto.strIdCliente;
    try {
        if (!Codice_Impianto_Valido(codice)) throw PlatformError(3044, QStringLiteral("'%1' is not an installation code").arg(codice));
        bool numero = false;
        const qlonglong cliente = idCliente.toLongLong(&numero);
        if (!numero) throw PlatformError(3021, QStringLiteral("No customer for installation %1").arg(codice));
        {
            Database db(Percorso_Dati(kDbAnagraf));
            platform::db::Transaction tr(db);
            auto rs = db.openTable(QStringLiteral("Impianti"), QStringLiteral("CodiceImp = ?"), {codice.toLongLong()});
            if (rs.eof()) throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No registry row for %1").arg(codice));
            rs.edit();
            rs.setField(QStringLiteral("ID_Cliente"), cliente);
            for (auto it = campi.constBegin(); it != campi.constEnd(); ++it) rs.setField(it.key(), it.value());
            rs.update();
            tr.commit();
        }
        const QString storico = Percorso_Storico(codice);
        if (!QFileInfo::exists(storico)) schema::Crea_Archivio(storico, schema::Archivio::Storico);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.CmdSalva_Click"), e);
        return false;
    }
    if (const auto& salvato = Famiglia_Di(impianto).salvato) salvato(codice);
    MemOperazione_Impianto(74, 32, idCliente, impianto.strCodiceImpLog);
    return true;
}

EsitoEliminaImpianto Elimina_Impianto(const ImpiantoScelto& impianto)
{
    const QString& codice = impianto.strCodiceImp;
    const QString procedura = QStringLiteral("FrmAnImpianto.CmdElimina_Click");
    EsitoEliminaImpianto esito;
    try {
        if (!Codice_Impianto_Valido(codice)) throw PlatformError(3044, QStringLiteral("'%1' is not an installation code").arg(codice));
        Database anagraf(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        const EsitoCancellazione righe = CancellaImpianto(anagraf, codice, true);
        anagraf.close();
        // A failure among the rows left them all: the installation stays as it was.
        if (!righe.riuscita && righe.passo != 1) {
            Scrivi_LogErrore(procedura, 0, righe.errore);
            return esito;
        }
        esito.eliminato = true;
        esito.completo = righe.riuscita;
        // The rows are gone: then its own files, the database and the side files the engine leaves.
        const QString db = Percorso_Impianto(codice);
        for (const QString& f : {db, db + QStringLiteral("-journal"), db + QStringLiteral("-wal"), db + QStringLiteral("-shm")})
            if (QFileInfo::exists(f) && !QFile::remove(f)) {
                esito.completo = false;
                Scrivi_LogErrore(procedura, platform::db::errors::kInUse, QStringLiteral("Cannot delete %1").arg(f));
            }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        if (!esito.eliminato) return esito;
    }
    if (Famiglia_Di(impianto).nelleListeOperatori) objParamOper().Elimina_CentraleAssociata(codice);
    MemOperazione_Impianto(72, 32, impianto.strIdCliente, impianto.strCodiceImpLog);
    return esito;
}

void StampaIntestazione(platform::printer::PrintDocument& doc, const QString& titolo, const QString& cliente,
                        const QString& indirizzo, const QString& sottotitolo)
{
    const auto T = [](int id) { return Leggi_Dizionario(id).trimmed(); };
    doc.endLine();
    doc.setFontSize(14);
    doc.setBold(true);
    doc.text(T(54) + QStringLiteral(": ") + cliente);
    doc.endLine();
    // "Installation address" as one text: the two words joined read in the wrong order in English.
    doc.text(T(66) + QStringLiteral(": ") + indirizzo);
    doc.endLine();
    doc.text(T(45) + QStringLiteral(": ") + Locale_Dizionario().toString(QDate::currentDate(), QStringLiteral("dd MMMM yyyy")));
    doc.endLine();
    doc.endLine();
    doc.setFontSize(16);
    doc.tab(17);
    doc.text(titolo.trimmed().toUpper());
    doc.endLine();
    doc.endLine();
    // Only the empty text leaves the subtitle out: one of blanks still prints its two empty-looking lines.
    if (!sottotitolo.isEmpty()) {
        doc.setFontSize(14);
        doc.tab(17);
        doc.text(sottotitolo.trimmed());
        doc.endLine();
        doc.endLine();
    }
    doc.setFontSize(10);
    doc.setBold(false);
}

QString Indirizzo_Impianto(const QString& codice)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    return db.scalar(QStringLiteral("SELECT IndirizzoImp FROM Impianti WHERE CodiceImp = ?"), {codice.toLongLong()}).toString();
}

QVariant Data_Installazione(const QString& codice)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    return db.scalar(QStringLiteral("SELECT DataInst FROM Impianti WHERE CodiceImp = ?"), {codice.toLongLong()});
}

bool Controchiamata_Impianto(const QString& codice)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    return db.scalar(QStringLiteral("SELECT Controchiamata FROM Impianti WHERE CodiceImp = ?"), {codice.toLongLong()})
               .toLongLong() == 1;
}

bool Segna_CaricoTotale(const QString& codice, const QDateTime& quando)
{
    Database db(Percorso_Dati(kDbAnagraf));
    return db.execute(QStringLiteral("UPDATE Impianti SET UpTotale = ? WHERE CodiceImp = ?"), {quando, codice.toLongLong()}) > 0;
}

void StampaAnagImpianto(platform::printer::PrintDocument& doc, const ImpiantoScelto& impianto)
{
    const QString& codice = impianto.strCodiceImp;
    const auto T = [](int id) { return Leggi_Dizionario(id).trimmed(); };
    const auto riga = [&](int id, const QString& valore) { registro::Riga_Etichetta(doc, T(id), 30, 31, valore); };
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        auto rs = db.openTable(QStringLiteral("Impianti"), QStringLiteral("CodiceImp = ?"), {codice.toLongLong()});
        if (rs.eof()) throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No registry row for %1").arg(codice));
        const bool versioneNota = Famiglia_Di(impianto).versioneInScheda && StatoArchivi(impianto).intVersioneNota > 0;
        const auto siNo = [&](const char* colonna) {
            const QVariant v = rs.field(QLatin1String(colonna));
            return v.isNull() || v.toLongLong() != 0 ? QStringLiteral("X") : QString();
        };
        const auto giorno = [&](const char* colonna) { return data(rs.dateTime(QLatin1String(colonna)), "dd-MM-yyyy"); };
        riga(96, codice);
        riga(100, rs.text(QStringLiteral("Centrale")));
        if (versioneNota) {
            Database imp(Percorso_Impianto(codice), OpenMode::ReadOnly);
            auto v = imp.openTable(QStringLiteral("Nodo_IO"), QStringLiteral("Indirizzo = 'V'"));
            if (v.eof()) throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No version row"));
            riga(5, v.text(QStringLiteral("Versione")));
        }
        riga(4, siNo("AbililMan"));
        riga(42, operatore(db, rs.field(QStringLiteral("ID_Installatore"))).first.value_or(QString()));
        riga(41, giorno("DataInst"));
        riga(44, operatore(db, rs.field(QStringLiteral("ID_Collaudatore"))).first.value_or(QString()));
        riga(43, giorno("DataColl"));
        riga(339, rs.text(QStringLiteral("TelefonoImp1")));
        riga(340, rs.text(QStringLiteral("TelefonoImp2")));
        if (Livello_Entro(4)) {
            riga(97, Maschera_CodiceAccesso(rs.text(QStringLiteral("CodInstalla"))));
            doc.text(T(109));
            doc.tab(30);
            doc.text(QStringLiteral(":"));
            if (siNo("SaltoSegreteria") == QLatin1String("X")) {
                doc.tab(31);
                doc.text(QStringLiteral("X"));
                doc.tab(60);
                doc.text(T(83) + QLatin1Char(' ') + T(290));
                doc.tab(86);
                doc.text(QStringLiteral(":"));
                doc.tab(87);
                doc.text(QString::number(rs.integer(QStringLiteral("Squilli"))));
            }
            doc.endLine();
        } else {
            riga(98, Maschera_CodiceAccesso(rs.text(QStringLiteral("TeleSorvegl"))));
        }
        if (versioneNota) riga(937, siNo("Controchiamata"));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.StampaAnagImpianto"), e);
    }
}

