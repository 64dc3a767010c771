#include "storage/Impianti.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

EsitoCancellazione CancellaImpianto(Database& anagraf, const QString& codice, bool registro)
{
    EsitoCancellazione esito;
    const QString otto = Codice_Normalizzato(codice);
    QStringList attaccati;
    try {
        if (otto.isEmpty())
            throw PlatformError(platform::db::errors::kCannotOpen,
                                QStringLiteral("'%1' is not an installation code of eight digits: nothing removed").arg(codice));
        const qlonglong numero = otto.toLongLong();

        struct Archivio { int passo; const QString& file; const char* tabella; };
        const Archivio archivi[] = {{3, kDbOperaz, "Sistema"}, {4, kDbAllarmi, "Allarmi"}, {5, kDbEventi, "Eventi"}};
        // The archives join the registry's connection, so that their rows and the registry's go together:
        // the log's file in rollback mode, as a transaction over several files needs.
        esito.passo = archivi[0].passo;
        const Sospensione_Operazioni logIntero;
        for (const Archivio& a : archivi) {
            esito.passo = a.passo;
            const QString percorso = Percorso_Dati(a.file);
            if (!QFileInfo::exists(percorso))
                throw PlatformError(platform::db::errors::kCannotOpen, QStringLiteral("%1 is missing").arg(percorso));
            const QString nome = QStringLiteral("archivio%1").arg(a.passo);
            anagraf.execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(nome), {percorso});
            attaccati << nome;
        }
        {
            platform::db::Transaction tr(anagraf);
            esito.passo = 2;
            if (registro) anagraf.execute(QStringLiteral("DELETE FROM main.Impianti WHERE CodiceImp = ?"), {numero});
            anagraf.execute(QStringLiteral("DELETE FROM main.Interventi WHERE CodiceImp = ?"), {numero});
            for (const Archivio& a : archivi) {
                esito.passo = a.passo;
                anagraf.execute(QStringLiteral("DELETE FROM archivio%1.\"%2\" WHERE CodiceImpianto = ?")
                                    .arg(a.passo)
                                    .arg(QLatin1String(a.tabella)),
                                {numero});
            }
            tr.commit();
        }
        for (const QString& nome : attaccati) anagraf.execute(QStringLiteral("DETACH DATABASE %1").arg(nome));
        attaccati.clear();

        esito.passo = 1;
        const QString storico = Percorso_Storico(otto);
        if (QFileInfo::exists(storico) && !QFile::remove(storico))
            throw PlatformError(platform::db::errors::kInUse, QStringLiteral("Cannot delete %1").arg(storico));
        esito.passo = 0;
        return esito;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.CancellaImpianto"), e);
        for (const QString& nome : attaccati) {
            try {
                anagraf.execute(QStringLiteral("DETACH DATABASE %1").arg(nome));
            } catch (const std::exception&) {
                // the connection is closed by its owner anyway
            }
        }
        const auto* p = dynamic_cast<const PlatformError*>(&e);
        esito.riuscita = false;
        esito.errore = p ? p->description() : QString::fromLocal8Bit(e.what());
        return esito;
    }
}

void Carica_Imp_Cli(QListWidget* lista, QComboBox* clienti)
{
    if (lista) lista->clear();
    if (clienti) clienti->clear();
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        {
            auto rs = db.openRecordset(QStringLiteral("SELECT CodiceImp FROM Impianti ORDER BY CodiceImp ASC"));
            if (!rs.eof() && lista) lista->addItem(Leggi_Dizionario(897).trimmed());
            for (; !rs.eof(); rs.moveNext()) {
                const QString codice = Codice_Da_Valore(rs.field("CodiceImp"));
                if (!codice.isEmpty() && lista) lista->addItem(codice);
            }
        }
        auto rs = db.openRecordset(QStringLiteral("SELECT Nome FROM Clienti ORDER BY Nome ASC, ID ASC"));
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.field("Nome").isNull())
                throw PlatformError(platform::db::errors::kTypeMismatch, QStringLiteral("A customer has no name"));
            if (clienti) clienti->addItem(rs.text("Nome"));
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("General.Carica_Imp_Cli"), e);
    }
}

bool Nessun_Impianto()
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    return db.scalar(QStringLiteral("SELECT count(*) FROM Impianti")).toLongLong() == 0;
}

int Numero_Impianti()
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Impianti")).toInt();
}

void Leggi_TelefoniImpianti(int inizio, int quante,
                            const std::function<void(qint64 codice, const QString& tel1, const QString& tel2)>& riga)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    auto rs = db.openRecordset(
        QStringLiteral("SELECT CodiceImp, TelefonoImp1, TelefonoImp2 FROM Impianti ORDER BY IdRiga LIMIT ? OFFSET ?"), {quante, inizio});
    for (int i = 0; i < quante && !rs.eof(); ++i, rs.moveNext())
        riga(rs.integer(QStringLiteral("CodiceImp")), rs.text(QStringLiteral("TelefonoImp1")), rs.text(QStringLiteral("TelefonoImp2")));
}

std::optional<CodiciChiamata> Codici_Chiamata(const QString& codice)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT CodInstalla, TeleSorvegl FROM Impianti WHERE CodiceImp = ? ORDER BY IdRiga"),
                               {codice.toLongLong()});
    if (rs.eof()) return std::nullopt;
    return CodiciChiamata{rs.text(QStringLiteral("CodInstalla")), rs.text(QStringLiteral("TeleSorvegl"))};
}

QString Nome_ClienteImpianto(const QString& codice)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    return db.scalar("SELECT Clienti.Nome FROM Clienti INNER JOIN Impianti ON Clienti.ID = Impianti.ID_Cliente "
                     "WHERE Impianti.CodiceImp = ? ORDER BY Impianti.rowid",
                     {codice}).toString();
}
