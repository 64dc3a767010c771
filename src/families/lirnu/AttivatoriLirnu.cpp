// The Lirnu and Tuvio codes and keys. Lirna, Lirne, Lirni: the key rows up to 8 (7 on the Lirna, 4 on the
// others) with the keys-enable switch in row 10, three sectors, packed codes with the second-user byte.
// Tuvio: keys (type 5) and readers (type 12) in blocks by selector, eight sectors, a code of 3 to 6 digits
// after the digit 0, always the installer's.

#include "families/lirnu/AttivatoriLirnu.h"

#include "platform/db/Database.h"
#include "programming/CodiciChiavi.h"
#include "programming/RigheChiavi.h"
#include "reports/Stampe.h"

#include <initializer_list>

using platform::db::Database;
using platform::db::Recordset;

namespace {

void Salva_RigheLirnu(Database& db, const AttivatoriStato& s)
{
    for (int i = 0; i < s.intNumChiavi && i < int(s.aChiavi.size()); ++i) {
        const ChiaveRec& r = s.aChiavi[size_t(i)];
        db.execute(QStringLiteral("UPDATE Chiavi SET Settore = ?, Portatore = ? WHERE IdRiga = ?"),
                   {r.Settore, righe_chiavi::Nome_Corto(r.Portatore), r.IdRiga});
    }
}

AttivatoriModello Lirnu_Comune()
{
    AttivatoriModello m;
    m.utente2 = true;
    // The panel stores the block at once.
    m.attesaMemoria = 1;
    m.attesaRilettura = 0;
    m.sezioneChiavi = QStringLiteral("StampaKeyLirnu");
    m.formaCodici = FormaCodici::Impacca;
    return m;
}

// `lirna`: seven keys, the second-user option fixed, the keys-enable row kept but not shown, any first
// digit; else four keys, the installer's code starting with 3 and the telesurveillance one with 4.
AttivatoriModello Lirnu_Classico(bool lirna)
{
    AttivatoriModello m = Lirnu_Comune();
    const int righe = lirna ? 7 : 4;
    m.settoriChiavi = 3;
    m.righeChiavi = righe;
    m.stampaChiavi = [righe](stampe::Documento& doc, stampe::Database& db, int settori) {
        stampe::StampaKeyLirnu(doc, db, righe, settori);
    };
    // Name boxes of 13 characters; the keys-enable switch shown but on the Lirna.
    m.pannelloChiavi = [lirna](QWidget* pagina) { return Pannello_ChiaviLirnu(pagina, 3, 13, !lirna); };
    m.utente2Mostrato = true;
    m.utente2Fisso = lirna;
    if (!lirna) {
        m.primaInstallatore = QLatin1Char('3');
        m.primaTelesorveglianza = QLatin1Char('4');
    }
    m.caricaChiavi = [righe](Database& db, AttivatoriStato& s, std::optional<bool>& abilitaKC) {
        righe_chiavi::Carica(db, QStringLiteral("SELECT * FROM Chiavi WHERE Indice BETWEEN ? AND 8 ORDER BY Indice, IdRiga"),
                             {9 - righe}, righe, s.aChiavi, s.intNumChiavi, righe_chiavi::Base);
        Recordset dieci = db.openRecordset(QStringLiteral("SELECT Abilitato FROM Chiavi WHERE Indice = 10 ORDER BY IdRiga"));
        if (dieci.eof()) righe_chiavi::Errore(QStringLiteral("The keys-enable row is missing"));
        abilitaKC = dieci.field(QStringLiteral("Abilitato")).isNull() || dieci.boolean(QStringLiteral("Abilitato"));
    };
    m.salvaChiavi = [](Database& db, const AttivatoriStato& s, bool abilitaKC) {
        Salva_RigheLirnu(db, s);
        if (db.execute(QStringLiteral("UPDATE Chiavi SET Abilitato = ? WHERE IdRiga = (SELECT IdRiga FROM Chiavi WHERE "
                                      "Indice = 10 ORDER BY IdRiga LIMIT 1)"),
                       {int(abilitaKC)}) == 0)
            righe_chiavi::Errore(QStringLiteral("The keys-enable row is missing"));
    };
    m.passiCaricoChiavi = [](const PassiAttivatori& p) {
        const auto r = p.carica(QStringLiteral("UP_CHIAVI"), p.didascalia, {});
        if (!r) return true;
        p.progresso();
        return !UpChiaviLirnu(p.codice, p.modello, *r);
    };
    m.passiScaricoChiavi = [](const PassiAttivatori& p) {
        const auto dati = DownChiaviLirnu(p.codice, p.modello);
        p.progresso();
        return !dati || !p.scarica(QStringLiteral("DN_CHIAVI"), *dati, p.didascalia);
    };
    return m;
}

// The blocks of the selectors, each sent or read in turn: true when one failed.
bool Carica_SelettoriTuvio(const PassiAttivatori& p, std::initializer_list<int> selettori)
{
    for (int selettore : selettori) {
        const auto r = p.carica(QStringLiteral("UP_CHIAVI"), p.didascalia, QByteArray(1, char(selettore)));
        if (!r || !UpChiaviTuvio(p.codice, selettore, r->mid(1))) return true;
    }
    return false;
}
bool Scarica_SelettoriTuvio(const PassiAttivatori& p, std::initializer_list<int> selettori)
{
    for (int selettore : selettori) {
        const auto dati = DownChiaviTuvio(p.codice, selettore);
        if (!dati || !p.scarica(QStringLiteral("DN_CHIAVI"), *dati, p.didascalia)) return true;
    }
    return false;
}

AttivatoriModello Lirnu_Tuvio()
{
    AttivatoriModello m = Lirnu_Comune();
    m.lettori = true;
    m.stampaChiavi = stampe::StampaKeyTuvio;
    m.settoriChiavi = 8;
    // Names of 8 characters, no keys-enable switch.
    m.pannelloChiavi = [](QWidget* pagina) { return Pannello_ChiaviLirnu(pagina, 8, 8, false); };
    m.pannelloLettori = [](QWidget* pagina) { return Pannello_LettoriLirnu(pagina, 8); };
    m.caricaChiavi = [](Database& db, AttivatoriStato& s, std::optional<bool>&) {
        righe_chiavi::Carica(db, QStringLiteral("SELECT * FROM Chiavi WHERE Tipo = 5 ORDER BY Indice, IdRiga"), {}, 7, s.aChiavi,
                             s.intNumChiavi, righe_chiavi::Base);
        righe_chiavi::Carica(db, QStringLiteral("SELECT * FROM Chiavi WHERE Tipo = 12 ORDER BY Indice, IdRiga"), {}, -1, s.aChiaviDK,
                             s.intNumChiaviDK, [](const Recordset& rs, ChiaveRec& r) {
                                 righe_chiavi::Base(rs, r);
                                 r.Stato = qint16(righe_chiavi::Richiesto(rs, "Stato"));
                             });
    };
    m.salvaChiavi = [](Database& db, const AttivatoriStato& s, bool) {
        Salva_RigheLirnu(db, s);
        for (int i = 0; i < s.intNumChiaviDK && i < int(s.aChiaviDK.size()); ++i) {
            const ChiaveRec& r = s.aChiaviDK[size_t(i)];
            db.execute(QStringLiteral("UPDATE Chiavi SET Settore = ?, Stato = ?, Portatore = ? WHERE IdRiga = ?"),
                       {r.Settore, r.Stato, righe_chiavi::Nome_Corto(r.Portatore), r.IdRiga});
        }
    };
    m.passiCaricoChiavi = [](const PassiAttivatori& p) { return Carica_SelettoriTuvio(p, {0, 128}); };
    m.passiScaricoChiavi = [](const PassiAttivatori& p) { return Scarica_SelettoriTuvio(p, {0, 128}); };
    m.passiCaricoLettori = [](const PassiAttivatori& p) { return Carica_SelettoriTuvio(p, {64, 192, 65, 193}); };
    m.passiScaricoLettori = [](const PassiAttivatori& p) { return Scarica_SelettoriTuvio(p, {64, 192, 65, 193}); };
    m.codiciEstesi = true;
    m.soloCodiceInstallatore = true;
    m.casellaCodice = 7;
    m.primaInstallatore = m.primaTelesorveglianza = QLatin1Char('0');
    m.minimoCodice = 3;
    m.minimoNelTesto = true;
    m.prefissoCodice = true;
    m.utente2InStampa = false;
    return m;
}

}  // namespace

const PartiAttivatori& Attivatori_Lirnu()
{
    static const AttivatoriModello lirna = Lirnu_Classico(true), lirne = Lirnu_Classico(false);
    static const AttivatoriModello tuvio = Lirnu_Tuvio();
    static const PartiAttivatori p{[](const QString& modello) -> const AttivatoriModello& {
        if (modello == QLatin1String("Tuvio")) return tuvio;
        return modello == QLatin1String("Lirna") ? lirna : lirne;
    }};
    return p;
}
