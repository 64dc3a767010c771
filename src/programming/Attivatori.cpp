// The records of the codes and keys editor (see Attivatori.h).

#include "programming/Attivatori.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "programming/RigheChiavi.h"
#include "shell/Descrittore.h"
#include "storage/Percorsi.h"

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;

namespace righe_chiavi {

void Errore(const QString& testo) { throw platform::PlatformError(platform::db::errors::kFailure, testo); }

qint64 Richiesto(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    if (v.isNull()) Errore(QStringLiteral("Chiavi.%1 is empty").arg(QLatin1String(colonna)));
    return v.toLongLong();
}
qint64 Facoltativo(const Recordset& rs, const char* colonna, qint64 vuoto)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    return v.isNull() ? vuoto : v.toLongLong();
}

QString Portatore(const Recordset& rs, bool pulito)
{
    const QString t = rs.text(QStringLiteral("Portatore"));
    return Portatore_Campo(pulito ? t.trimmed() : t);
}

QString Nome_Corto(const QString& portatore) { return portatore.left(16).trimmed(); }

void Base(const Recordset& rs, ChiaveRec& r)
{
    r.Settore = qint32(Richiesto(rs, "Settore"));
    r.Portatore = Portatore(rs, true);
    r.Indice = qint16(Richiesto(rs, "Indice"));
}

void Carica(Database& db, const QString& sql, const QVariantList& p, int limite, std::vector<ChiaveRec>& out,
            qint16& conteggio, const std::function<void(const Recordset&, ChiaveRec&)>& leggi)
{
    out.clear();
    conteggio = 0;
    for (Recordset rs = db.openRecordset(sql, p); !rs.eof() && (limite < 0 || int(out.size()) < limite); rs.moveNext()) {
        out.emplace_back();
        out.back().IdRiga = rs.integer(QStringLiteral("IdRiga"));
        leggi(rs, out.back());
        conteggio = qint16(out.size());
    }
    out.emplace_back();  // the spare record
}

}  // namespace righe_chiavi

QString Portatore_Campo(const QString& nome) { return nome.left(20).leftJustified(20, QLatin1Char(' ')); }

bool Carica_Chiavi(StatoImpianto& stato, const QString& codice, int famiglia, const QString& modello, std::optional<bool>& abilitaKC)
{
    const auto& parte = Attivatori_Di(famiglia, modello);
    if (!parte.caricaChiavi) return true;
    auto& s = StatoAttivatori(stato);
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        s.reset();
        parte.caricaChiavi(db, s, abilitaKC);
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAttivatori.DB_Attivatori"), e);
        return false;
    }
}

bool Salva_Chiavi(StatoImpianto& stato, const QString& codice, int famiglia, const QString& modello, bool abilitaKC, const QString& procedura)
{
    const auto& parte = Attivatori_Di(famiglia, modello);
    if (!parte.salvaChiavi) return true;
    try {
        Database db(Percorso_Impianto(codice));
        platform::db::Transaction t(db);
        parte.salvaChiavi(db, StatoAttivatori(stato), abilitaKC);
        t.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        return false;
    }
}
