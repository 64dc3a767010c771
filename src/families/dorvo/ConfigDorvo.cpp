/*
 * Decodes a panel's configuration reply and brings the installation database into line with it.
 * Leggi_ConfigDorvo turns the bytes into device lists and counts per line; UpConfig compares them
 * with the stored rows, asks the operator, then wipes, refills and uploads. Transactions keep
 * single database edits whole, while a Salvaguardia copy spans the rebuild and the upload that
 * follows. The outcome travels through booErroreCarico in the shared StatoSequenza(), which the
 * upload callback uses too.
 */
#include "families/dorvo/ConfigDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "shell/FrmMsgBox.h"
#include "storage/CheckSum.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"
#include "storage/Salvaguardia.h"


using platform::PlatformError;
using platform::db::Database;
using platform::db::Transaction;

std::optional<ConfigDorvo> Leggi_ConfigDorvo(const QByteArray& r, QString* errore)
{
    const auto fallisci = [&](const QString& t) -> std::optional<ConfigDorvo> {
        if (errore) *errore = t;
        return std::nullopt;
    };
    // Positions count from 1, so at(1) is the first byte. The unsigned cast keeps high bytes
    // positive: 0xC5 reads as 197, not -59.
    const auto at = [&](int pos) { return static_cast<unsigned char>(r.at(pos - 1)); };
    // Six bytes is the smallest reply: four section counts, which may be zero, and two checksum
    // bytes.
    if (r.size() < 6) return fallisci(QStringLiteral("UP_CONFIG reply of %1 bytes").arg(r.size()));
    ConfigDorvo c;
    // Last bytes 0x12 and 0x34 give 18 * 256 + 52 = 4660.
    c.checksum = quint16(at(int(r.size()) - 1) * 256 + at(int(r.size())));
    int pos = 1;
    const int fine = int(r.size()) - 2;  // the checksum bytes are no section's
    // Counting rule of the panel: a line above the highest seen so far restarts the count at 1.
    const auto sezione = [&](std::vector<DispositivoConfig>& out, int tipo, int larghezza) -> bool {
        if (pos > fine) return false;
        const int n = at(pos++);
        // Checks the whole section before reading it: three 2-byte devices from position 2 end at
        // 7, which must not pass fine. A count of 0 passes and yields an empty list.
        if (pos + n * larghezza - 1 > fine) return false;
        int contatore = 0, massima = 0;
        for (int i = 0; i < n; ++i, pos += larghezza) {
            DispositivoConfig d;
            if (tipo == 0) {
                const int a = at(pos);
                d.nodo = a & 0x0F;
                d.seriale = (a & 0x30) >> 4;
                const int taglia = (a & 0xC0) >> 6;
                if (taglia == 1) d.ingressi = 4, d.uscite = 3;
                if (taglia == 2) d.ingressi = 8, d.uscite = 6;
                d.versione = at(pos + 1);
            } else {
                d.seriale = at(pos);
                d.nodo = at(pos + 1);
                d.versione = at(pos + 2);
            }
            // Keeps the index inside the five rows of perLinea. The two packed bits reach 3 at
            // most, so the 3-byte kinds alone can fail here.
            if (d.seriale > 4) return false;
            if (d.seriale > massima) massima = d.seriale, contatore = 1;
            else ++contatore;
            c.perLinea[std::size_t(d.seriale)][std::size_t(tipo)] = contatore;
            out.push_back(d);
        }
        return true;
    };
    // The calls share pos, so they must stay in the order of the reply; tipo is also the column in
    // perLinea.
    if (!sezione(c.concentratori, 0, 2) || !sezione(c.tastiere, 1, 3) || !sezione(c.lettori, 2, 3) ||
        !sezione(c.parzializzatori, 3, 3))
        return fallisci(QStringLiteral("UP_CONFIG reply of %1 bytes does not hold its devices").arg(r.size()));
    return c;
}

namespace {

void pulisci(Database& db)
{
    db.execute(QStringLiteral("DELETE FROM Nodo_IO WHERE Seriale <> 0"));
    db.execute(QStringLiteral("UPDATE Zone SET TipoIngresso = 0, Settori = 1, Stato_Compl = 0, Stato_Aus = 0, "
                              "Descrizione = '' WHERE Seriale = 0"));
    db.execute(QStringLiteral("UPDATE Uscite SET Tipo = 0, Settori = 1, Prog = 0, DTMF_On = 0, DTMF_Off = 0, "
                              "ZonaAssociata = 0, Descrizione = '' WHERE Seriale = 0"));
    db.execute(QStringLiteral("DELETE FROM Zone WHERE Seriale <> 0"));
    db.execute(QStringLiteral("DELETE FROM Uscite WHERE Seriale <> 0"));
    for (const char* t : {"Tastiere", "Inseritori", "Parzializzatori"})
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    db.execute(QStringLiteral("UPDATE Configurazione SET CRC = 0, Tastiere = 0, Lettori = 0, Parzializzatori = 0, "
                              "Concentratori = 0"));
}

}  // namespace

bool PulisciDB(const QString& codice)
{
    try {
        Database db(Percorso_Impianto(codice));
        Transaction tr(db);
        pulisci(db);
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.PulisciDB"), e);
        return false;
    }
}

void Pulisci_Cesa(const QString& codice)
{
    try {
        Database db(Percorso_Impianto(codice));
        db.execute(QStringLiteral("UPDATE Zone SET Codici = 255 WHERE Seriale > 0 AND Seriale <= 3 AND Nodo <= 15"));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.Pulisci_Cesa"), e);
    }
}

void UpConfig(const QString& codice, const QByteArray& risposta, const std::function<void()>& caricaTotale)
{
    auto& st = StatoSequenza();
    const QString kNome = QStringLiteral("FrmAnImpianto.UpConfig");
    // The blocks of the whole upload stamp the registry one by one: a failed capture puts the stamps back
    // with the database, so that no page shows a date of data that are no longer there.
    std::optional<QVariantMap> timbri;
    // Does nothing until timbri is filled, so a failure before the rebuild leaves the dates alone.
    const auto riportaTimbri = [&] {
        if (timbri && !Riporta_Timbri(codice, *timbri))
            Scrivi_LogErrore(kNome, 0, QStringLiteral("The upload dates of the failed capture stay in the registry"));
    };
    try {
        QString errore;
        const std::optional<ConfigDorvo> cfg = Leggi_ConfigDorvo(risposta, &errore);
        // A malformed reply takes the same way out as a database error: logged below, with
        // booErroreCarico set.
        if (!cfg) throw PlatformError(9, errore);
        const QString percorso = Percorso_Impianto(codice);
        bool differisce = false;
        {
            // This block closes the read-only connection before the copy and the rebuild begin.
            Database db(percorso, platform::db::OpenMode::ReadOnly);
            const int righe = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Nodo_IO")).toInt();
            if (righe == 0) throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("Nodo_IO has no row"));
            const QString chiave = db.keyColumn(QStringLiteral("Configurazione"));
            auto conf = db.openRecordset(QStringLiteral("SELECT CRC FROM Configurazione ORDER BY \"%1\"").arg(chiave));
            if (conf.recordCount() < 4)
                throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("Configurazione has fewer than four rows"));
            // The central unit has a row in Nodo_IO but no place in the reply, hence righe - 1: 13
            // rows match 12 devices.
            const QVariant crc = conf.field(QStringLiteral("CRC"));
            // An empty stored checksum is no difference: only the device count can raise the question.
            differisce = (!crc.isNull() && !CheckSum_Uguale(crc, cfg->checksum)) || cfg->totale() != righe - 1;
        }
        if (!differisce) return;
        if (Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(161), Leggi_Dizionario(260)) == 0) {
            st.booErroreCarico = true;
            return;
        }
        // The database as it is now, put back unless the rebuilt one is uploaded and stored whole (also when
        // this procedure fails on its way).
        Salvaguardia guardia(codice, kNome);
        // Without a copy to return to, the rebuild does not start.
        if (!guardia.pronta()) {
            st.booErroreCarico = true;
            return;
        }
        timbri = Timbri_Carico(codice);
        {
            Database db(percorso);
            Transaction tr(db);
            // Wipe and refill share one transaction, so the old bus survives a failed insert.
            pulisci(db);
            const auto aggiungi = [&](const DispositivoConfig& d) {
                auto rs = db.openTable(QStringLiteral("Nodo_IO"), QStringLiteral("0"));
                rs.addNew();
                rs.setField(QStringLiteral("Seriale"), d.seriale);
                rs.setField(QStringLiteral("Nodo"), d.nodo);
                // A size the reply did not state leaves both columns unset.
                if (d.ingressi >= 0) {
                    rs.setField(QStringLiteral("Num_Ingressi"), d.ingressi);
                    rs.setField(QStringLiteral("Num_Uscite"), d.uscite);
                }
                rs.setField(QStringLiteral("Versione"), codec::frame::Testo_Versione(d.versione));
                rs.update();
            };
            for (const auto* sezione : {&cfg->concentratori, &cfg->tastiere, &cfg->lettori, &cfg->parzializzatori})
                for (const DispositivoConfig& d : *sezione) aggiungi(d);
            tr.commit();
        }
        Imposta_Rilettura(true);
        CatturaNodiDb(codice);
        caricaTotale();
        // A failed upload shows in the flag, not as an exception, so it needs its own way back.
        // The dates return only if the database did.
        if (st.booErroreCarico) {
            if (!guardia.ripristina())
                Scrivi_LogErrore(kNome, 0, QStringLiteral("The database keeps the rebuilt bus; the copy of the previous one is beside it"));
            else riportaTimbri();
            CatturaNodiDb(codice);
            return;
        }
        Pulisci_Cesa(codice);
        Database db(percorso);
        Transaction tr(db);
        const QString chiave = db.keyColumn(QStringLiteral("Configurazione"));
        auto conf = db.openTable(QStringLiteral("Configurazione"));
        // Keys are gathered and the recordset closed before the updates, which address rows by
        // key.
        QList<qint64> chiavi;
        for (; !conf.eof(); conf.moveNext()) chiavi << conf.key();
        conf.close();
        const auto scrivi = [&](qint64 k, const QVariant& crc, int c, int t, int l, int p) {
            QString sql = QStringLiteral("UPDATE Configurazione SET Concentratori = ?, Tastiere = ?, Lettori = ?, "
                                         "Parzializzatori = ?");
            QVariantList par{c, t, l, p};
            // The optional CRC goes in before the key, so that the parameters match the order of
            // the question marks. The rows of the single lines pass an invalid QVariant and are
            // written without it.
            if (crc.isValid()) sql += QStringLiteral(", CRC = ?"), par << crc;
            sql += QStringLiteral(" WHERE \"%1\" = ?").arg(chiave);
            par << k;
            db.execute(sql, par);
        };
        scrivi(chiavi.at(0), int(cfg->checksum), int(cfg->concentratori.size()), int(cfg->tastiere.size()),
               int(cfg->lettori.size()), int(cfg->parzializzatori.size()));
        for (int linea = 1; linea <= 3 && linea < chiavi.size(); ++linea) {
            const auto& n = cfg->perLinea[std::size_t(linea)];
            scrivi(chiavi.at(linea), QVariant(), n[0], n[1], n[2], n[3]);
        }
        tr.commit();
        db.close();
        // Comes last: anything thrown earlier leaves the guard unconfirmed.
        guardia.conferma();
    } catch (const std::exception& e) {
        // The guard, left unconfirmed, has put the database back.
        Scrivi_LogErrore(kNome, e);
        riportaTimbri();
        st.booErroreCarico = true;
    }
}
