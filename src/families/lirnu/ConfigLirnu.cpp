#include "families/lirnu/ConfigLirnu.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/Callback.h"
#include "families/LetturaImpianto.h"
#include "families/lirnu/stores/PresenzaLirnu.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "shell/FrmMsgBox.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

using platform::PlatformError;
using platform::db::Database;

QString Testo_VersioneLirnu(int maggiore, int minore)
{
    return QString::number(maggiore, 16).toUpper() + QLatin1Char('.') +
           QStringLiteral("%1").arg(minore, 2, 16, QLatin1Char('0')).toUpper();
}

void UpConfLirnu(const QByteArray& r, const QString& codice, const QString& modello,
                 const std::function<void()>& rifiutato, const std::function<void()>& versioneNota)
{
    auto& cod = StatoCodec();
    cod.booImpInserito = false;
    // The called installation's object: the session holds it while the start-up runs.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    const bool tuvio = modello == QLatin1String("Tuvio");
    const auto at = [&](int pos) -> int {
        if (pos > r.size())
            throw PlatformError(9, QStringLiteral("UP_CONFIG reply of %1 bytes has no byte %2").arg(r.size()).arg(pos));
        return static_cast<unsigned char>(r.at(pos - 1));
    };
    try {
        const QString percorso = Percorso_Impianto(codice);
        const QString remoti = QStringLiteral("Indirizzo <> '-1' AND Indirizzo <> 'V'");
        QList<qint64> chiavi;
        QList<bool> presenze;
        {
            Database db(percorso, platform::db::OpenMode::ReadOnly);
            auto rs = db.openTable(QStringLiteral("Nodo_IO"), remoti);
            for (; !rs.eof(); rs.moveNext()) {
                chiavi << rs.key();
                presenze << rs.boolean(QStringLiteral("Presenza"));
            }
        }
        if (chiavi.size() < 9)
            throw PlatformError(platform::db::errors::kNoCurrentRecord,
                                QStringLiteral("%1 remote-node rows, 9 needed").arg(chiavi.size()));
        // One position per node row of this installation, as stored, whatever another one left.
        StatoArchivi(*stato).aNodiPresenti.assign(presenze.begin(), presenze.end());
        int atteso1 = 0, atteso2 = 0;
        for (int i = 0; i < 8; ++i)
            if (presenze.at(i)) atteso1 |= 1 << (7 - i);
        for (int i = 8; i < 12 && i < presenze.size(); ++i)
            if (presenze.at(i)) atteso2 |= 1 << (15 - i);
        const int b1 = at(1), b2 = at(2);
        if (b1 != atteso1 || b2 != atteso2) {
            if (Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(161), Leggi_Dizionario(260)) == 0) {
                if (rifiutato) rifiutato();
                return;
            }
            // The nodes and the zones and outputs that follow them change together or not at all; the memory
            // follows only what was committed.
            std::vector<bool> nuove(std::size_t(chiavi.size()));
            Database db(percorso);
            platform::db::Transaction tr(db);
            for (int k = 1; k <= chiavi.size(); ++k) {
                const int byte = k <= 8 ? b1 : b2;
                const int bit = k <= 8 ? 8 - k : 16 - k;
                const bool presente = k <= 16 && bit >= 0 && ((byte >> bit) & 1);
                nuove[std::size_t(k - 1)] = presente;
                db.execute(QStringLiteral("UPDATE Nodo_IO SET Presenza = ? WHERE \"%1\" = ?").arg(db.keyColumn(QStringLiteral("Nodo_IO"))),
                           {presente ? 1 : 0, chiavi.at(k - 1)});
            }
            const FlagPresenza flag = Scrivi_PresenzaZone(db, nuove);
            tr.commit();
            db.close();
            StatoArchivi(*stato).aNodiPresenti = std::move(nuove);
            Imposta_FlagPresenza(*stato, flag);
        }
        const int armati = tuvio ? at(4) : (at(3) & 7);
        cod.booImpInserito = armati != 0;

        QString versione = QStringLiteral("00.00");
        auto& c = StatoConfigLirnu(*stato);
        if (r.size() >= 4) {
            versione = tuvio ? Testo_VersioneLirnu(at(6), at(7)) : Testo_VersioneLirnu(at(5), at(6));
            const int opzioni = tuvio ? at(9) : at(8);
            c.reset();
            auto& cb = StatoCallback(*stato);
            cb.reset();
            if (opzioni & 3) (opzioni & 1 ? cb.intCallbackTipoA : cb.intCallbackTipoB) = 1;
            if (tuvio) {
                c.intTipoX0 = (opzioni >> 7) & 1;
                c.intTipoX1 = (opzioni >> 6) & 1;
                c.intTipoX2 = (opzioni >> 5) & 1;
            }
        }
        Database db(percorso);
        const int righe = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Nodo_IO WHERE Indirizzo = 'V'")).toInt();
        if (righe == 0)
            db.execute(QStringLiteral("INSERT INTO Nodo_IO (Indirizzo, Versione) VALUES ('V', ?)"), {versione});
        else
            db.execute(QStringLiteral("UPDATE Nodo_IO SET Versione = ? WHERE Indirizzo = 'V'"), {versione});
        db.close();
        StatoArchivi(*stato).intVersioneNota = r.size() >= 4 ? 1 : 0;
        if (r.size() >= 4 && versioneNota) versioneNota();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.UpConfLirnu"), e);
        StatoSequenza().booErroreCarico = true;
    }
}

namespace {

// The node rows in address order, with their key.
QString Sql_NodiLirnu(Database& db)
{
    return QStringLiteral("SELECT %1 AS Chiave, Presenza FROM Nodo_IO WHERE Indirizzo <> '-1' AND Indirizzo <> 'V' "
                          "ORDER BY Indirizzo, %1")
        .arg(db.keyColumn(QStringLiteral("Nodo_IO")));
}

}  // namespace

std::optional<std::vector<bool>> Leggi_PresenzeNodiLirnu(const QString& codice, int massimo, const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        std::vector<bool> presenze;
        for (auto rs = db.openRecordset(Sql_NodiLirnu(db)); !rs.eof() && int(presenze.size()) < massimo; rs.moveNext()) {
            const QVariant v = rs.field(QStringLiteral("Presenza"));
            presenze.push_back(!v.isNull() && v.toLongLong() != 0);
        }
        return presenze;
    });
}

bool Salva_PresenzeNodiLirnu(const QString& codice, const std::vector<bool>& presenze, QString* errore)
{
    try {
        Database db(Percorso_Impianto(codice));
        platform::db::Transaction tr(db);
        // Rows past the ones given (a table longer than the model's nodes) are left as they are.
        std::vector<QVariant> chiavi;
        for (auto rs = db.openRecordset(Sql_NodiLirnu(db)); !rs.eof() && chiavi.size() < presenze.size(); rs.moveNext())
            chiavi.push_back(rs.field(QStringLiteral("Chiave")));
        if (chiavi.size() != presenze.size()) throw std::runtime_error("The node rows changed since the list was read");
        for (size_t k = 0; k < chiavi.size(); ++k)
            db.execute(QStringLiteral("UPDATE Nodo_IO SET Presenza = ? WHERE %1 = ?").arg(db.keyColumn(QStringLiteral("Nodo_IO"))),
                       {presenze[k] ? 1 : 0, chiavi[k]});
        Memo_PresenzaZone(*Stato_Impianto(codice), db);
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmConfLirnu.CmdSalva_Click"), e);
        if (errore) *errore = QString::fromUtf8(e.what());
        return false;
    }
}
