// The Kest codes and keys: one key a sector choice (6, 7 or 8) with its enable held inverted, the 62-digit
// codes block, the communicator's network from the low bits.

#include "families/kest/AttivatoriKest.h"

#include "platform/db/Database.h"
#include "programming/CodiciChiavi.h"
#include "programming/RigheChiavi.h"
#include "reports/Stampe.h"

using platform::db::Database;
using platform::db::Recordset;

namespace {

void Carica_ChiaviKest(Database& db, AttivatoriStato& s, std::optional<bool>&)
{
    righe_chiavi::Carica(db, QStringLiteral("SELECT * FROM Chiavi WHERE Settore <> 0 ORDER BY IdRiga"), {}, -1, s.aChiavi,
                         s.intNumChiavi, [](const Recordset& rs, ChiaveRec& r) {
                             r.Settore = qint32(righe_chiavi::Richiesto(rs, "Settore"));
                             r.Portatore = righe_chiavi::Portatore(rs, false);
                             r.Abilitato = righe_chiavi::Richiesto(rs, "Abilitato") != 0;
                             r.Indice = qint16(righe_chiavi::Richiesto(rs, "Indice"));
                         });
}

void Salva_ChiaviKest(Database& db, const AttivatoriStato& s, bool)
{
    for (int i = 0; i < s.intNumChiavi && i < int(s.aChiavi.size()); ++i) {
        const ChiaveRec& r = s.aChiavi[size_t(i)];
        db.execute(QStringLiteral("UPDATE Chiavi SET Settore = ?, Portatore = ?, Abilitato = ? WHERE IdRiga = ?"),
                   {r.Settore, r.Portatore.trimmed(), int(r.Abilitato), r.IdRiga});
    }
}

AttivatoriModello Parte_Kest()
{
    AttivatoriModello m;
    m.pannelloChiavi = Pannello_ChiaviKest;
    m.testoChiavi = 191;
    m.utente2 = m.utente2Mostrato = true;
    m.caricaChiavi = Carica_ChiaviKest;
    m.salvaChiavi = Salva_ChiaviKest;
    m.passiCaricoChiavi = [](const PassiAttivatori& p) {
        const auto r = p.carica(QStringLiteral("UP_CHIAVI"), p.didascalia, {});
        if (!r) return true;
        p.progresso();
        return !UpChiavi(p.codice, *r);
    };
    m.passiScaricoChiavi = [](const PassiAttivatori& p) {
        const auto dati = DownChiavi(p.codice);
        p.progresso();
        return !dati || !p.scarica(QStringLiteral("DN_CHIAVI"), *dati, p.didascalia);
    };
    m.sezioneChiavi = QStringLiteral("StampaKey");
    m.stampaChiavi = [](stampe::Documento& doc, stampe::Database& db, int) { stampe::StampaKey(doc, db); };
    m.formaCodici = FormaCodici::Cifre;
    m.minimoCodice = 4;
    m.testoCorto = 388;
    m.utente2AlCambio = true;
    return m;
}

}  // namespace

const PartiAttivatori& Attivatori_Kest()
{
    static const AttivatoriModello m = Parte_Kest();
    static const PartiAttivatori p{[](const QString&) -> const AttivatoriModello& { return m; }};
    return p;
}
