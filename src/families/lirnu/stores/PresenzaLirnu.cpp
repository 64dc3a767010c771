#include "families/lirnu/stores/PresenzaLirnu.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace {

QString percorsoImpianto(const QString& codice)
{
    const QString otto = Codice_Normalizzato(codice);
    return Percorso_Impianto(otto.isEmpty() ? codice : otto);
}

const QLatin1String kNodiRemoti("Indirizzo <> '-1' AND Indirizzo <> 'V'");

bool esiste(Database& db, const QString& sql)
{
    return db.scalar(sql).isValid();
}

// Sets `Presente` of the first row of `tabella` that matches; a missing row fails the whole store.
void scriviPresente(Database& db, const QString& tabella, const QString& colonnaNumero, const QString& indirizzo,
                    int numero, bool presente)
{
    const QString chiave = db.keyColumn(tabella);
    const QString filtro = colonnaNumero.isEmpty() ? QStringLiteral("Indirizzo = ?")
                                                   : QStringLiteral("Indirizzo = ? AND \"%1\" = ?").arg(colonnaNumero);
    QVariantList parametri{indirizzo};
    if (!colonnaNumero.isEmpty()) parametri << numero;
    const QVariant riga = db.scalar(
        QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE %3 ORDER BY \"%1\" LIMIT 1").arg(chiave, tabella, filtro), parametri);
    if (!riga.isValid())
        throw PlatformError(platform::db::errors::kNoCurrentRecord,
                            QStringLiteral("No %1 row for address '%2'%3").arg(tabella, indirizzo,
                                colonnaNumero.isEmpty() ? QString() : QStringLiteral(" number %1").arg(numero)));
    db.execute(QStringLiteral("UPDATE \"%1\" SET Presente = ? WHERE \"%2\" = ?").arg(tabella, chiave),
               {presente ? 1 : 0, riga});
}

QString senzaSpazi(const QString& t)
{
    int a = 0, b = int(t.size());
    while (a < b && t[a] == ' ') ++a;
    while (b > a && t[b - 1] == ' ') --b;
    return t.mid(a, b - a);
}

}  // namespace

bool Leggi_ConfigLirnu(const QString& strCodiceImp, const QString& strTipoCentrale, QString* errore)
{
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(strCodiceImp);
    ArchiviStato& s = StatoArchivi(*stato);
    s.aNodiPresenti.clear();  // nothing of another installation, nor of a failed read, is stored as this one's
    try {
        {
            Database db(percorsoImpianto(strCodiceImp), OpenMode::Existing);
            std::vector<bool> presenti;
            auto rs = db.openRecordset(QStringLiteral("SELECT Presenza FROM Nodo_IO WHERE %1 ORDER BY \"%2\"")
                                           .arg(kNodiRemoti, db.keyColumn(QStringLiteral("Nodo_IO"))));
            for (; !rs.eof(); rs.moveNext()) presenti.push_back(rs.boolean(QStringLiteral("Presenza")));
            if (presenti.empty())
                throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("Nodo_IO has no node row"));
            s.aNodiPresenti = std::move(presenti);
            s.booPresenzaEsp = s.booPresenzaAEsp = false;
            if (esiste(db, QStringLiteral("SELECT 1 FROM Zone WHERE Indirizzo BETWEEN '1' AND '4' AND Presente <> 0")))
                s.booPresenzaEsp = s.booPresenzaAEsp = true;
            s.booPresenzaA = esiste(db, QStringLiteral("SELECT 1 FROM Zone WHERE Indirizzo = 'A' AND Presente <> 0"));
            s.booPresenzaB = esiste(db, QStringLiteral("SELECT 1 FROM Zone WHERE Indirizzo = 'B' AND Presente <> 0"));
        }
        s.intMaxSettori = strTipoCentrale == "Tuvio" ? 8 : 3;
        s.intNumIngressi = 8;
        s.intNumZoneBus = 48;
        s.intNumUsciteBus = 16;
        s.intNumZoneAus = 4;
        s.intNumEspansioni = (strTipoCentrale == "Lirna" || strTipoCentrale == "Lirne") ? 1 : 4;
        return true;
    } catch (const std::exception& e) {
        if (errore) {
            const auto* p = dynamic_cast<const PlatformError*>(&e);
            *errore = p ? p->description() : QString::fromLocal8Bit(e.what());
        }
        return false;
    }
}

FlagPresenza Scrivi_PresenzaZone(Database& db, const std::vector<bool>& presenti)
{
    FlagPresenza f;
    Scrivi_PresenzaZone(db, presenti, f);
    return f;
}

void Scrivi_PresenzaZone(Database& db, const std::vector<bool>& presenti, FlagPresenza& f)
{
    if (presenti.empty())
        throw PlatformError(platform::db::errors::kFailure, QStringLiteral("The node presence list was never sized"));
    const int nodi = db.scalar(QStringLiteral("SELECT count(*) FROM Nodo_IO WHERE %1").arg(kNodiRemoti)).toInt();
    if (nodi != int(presenti.size()))
        throw PlatformError(platform::db::errors::kFailure,
                            QStringLiteral("The node presence list holds %1 positions, the database %2 nodes")
                                .arg(presenti.size()).arg(nodi));
    for (int k = 1; k <= int(presenti.size()); ++k) {
        const bool p = presenti[size_t(k - 1)];
        if (k <= 4) {
            if (p) f.a = true;
            scriviPresente(db, "Zone", "Zona", "A", 2 * k - 1, p);
            scriviPresente(db, "Zone", "Zona", "A", 2 * k, p);
        } else if (k <= 8) {
            if (p) f.b = true;
            scriviPresente(db, "Zone", "Zona", "B", 2 * k - 9, p);
            scriviPresente(db, "Zone", "Zona", "B", 2 * k - 8, p);
        } else {
            const QString scheda = QString::number(k - 8);
            if (p) f.esp = f.aEsp = true;
            for (int z = 1; z <= 8; ++z) scriviPresente(db, "Zone", "Zona", scheda, z, p);
            scriviPresente(db, "ZoAusil", QString(), scheda, 0, p);
            for (int u = 1; u <= 4; ++u) scriviPresente(db, "Uscite", "Num_Uscita", scheda, u, p);
        }
    }
}

void Imposta_FlagPresenza(StatoImpianto& stato, const FlagPresenza& f)
{
    ArchiviStato& s = StatoArchivi(stato);
    s.booPresenzaA = f.a;
    s.booPresenzaB = f.b;
    s.booPresenzaEsp = f.esp;
    s.booPresenzaAEsp = f.aEsp;
}

void Memo_PresenzaZone(StatoImpianto& stato, Database& db)
{
    // The flags follow the positions written, also those written before a failure.
    FlagPresenza f;
    try {
        Scrivi_PresenzaZone(db, StatoArchivi(stato).aNodiPresenti, f);
    } catch (...) {
        Imposta_FlagPresenza(stato, f);
        throw;
    }
    Imposta_FlagPresenza(stato, f);
}

void Memo_PresenzaZone(const QString& strCodiceImp)
{
    try {
        const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(strCodiceImp);
        Database db(percorsoImpianto(strCodiceImp), OpenMode::Existing);
        Memo_PresenzaZone(*stato, db);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Memo_PresenzaZone"), e);
    }
}

QString Scrivi_Zona(Database& db, int seriale, int nodo, int zona)
{
    try {
        auto rs = db.openRecordset(
            QStringLiteral("SELECT Descrizione FROM Zone WHERE Seriale = ? AND Nodo = ? AND Zona = ? ORDER BY %1 LIMIT 1")
                .arg(db.keyColumn(QStringLiteral("Zone"))),
            {seriale, nodo, zona});
        return rs.eof() ? QString() : senzaSpazi(rs.text("Descrizione"));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Scrivi_Zona"), e);
        return {};
    }
}
