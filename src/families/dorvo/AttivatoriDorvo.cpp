// The Dorvo codes and keys: whole key records from position 3 up, gathered over several replies and sent ten
// to a frame; on the Dorvmaxim 24 sectors and reader units.

#include "families/dorvo/AttivatoriDorvo.h"

#include "common/Attese.h"
#include "common/LogErrore.h"
#include "common/StatoImpianto.h"
#include "families/LetturaImpianto.h"
#include "families/dorvo/codecs/SettoriDorvo.h"
#include "platform/db/Database.h"
#include "programming/CodiciChiavi.h"
#include "programming/RigheChiavi.h"
#include "reports/Stampe.h"

using platform::db::Database;
using platform::db::Recordset;

namespace {

// Positions below 3 are left out by the query, here and in the count of keys to send, so the first
// element of aChiavi is not position 1.
void Carica_ChiaviDorvo(Database& db, AttivatoriStato& s, std::optional<bool>&)
{
    righe_chiavi::Carica(db, QStringLiteral("SELECT * FROM Chiavi WHERE Indice >= 3 ORDER BY Indice, IdRiga"), {}, -1, s.aChiavi,
                         s.intNumChiavi, [](const Recordset& rs, ChiaveRec& r) {
                             using namespace righe_chiavi;
                             Base(rs, r);
                             r.Abilitato = Richiesto(rs, "Abilitato") != 0;
                             r.Lettore = qint32(Facoltativo(rs, "Lettore"));
                             r.AntiRapina = qint16(Facoltativo(rs, "AntiRapina"));
                             r.Zona = qint16(Facoltativo(rs, "Zona"));
                             r.Livello = qint16(Richiesto(rs, "Livello"));
                             // The column's name has a single backslash, C\K. The keys page takes
                             // 0 as a code and 1 as a key, and shows a blank kind for other
                             // values, such as the 2 given here.
                             r.CK = qint16(Facoltativo(rs, "C\\K", 2));
                             r.Presenza = Richiesto(rs, "Presenza") != 0;
                         });
}

void Salva_ChiaviDorvo(Database& db, const AttivatoriStato& s, bool)
{
    // Bounded by both the count and the array's size, so a count larger than the array reads
    // nothing past its end.
    for (int i = 0; i < s.intNumChiavi && i < int(s.aChiavi.size()); ++i) {
        const ChiaveRec& r = s.aChiavi[size_t(i)];
        // Rows are matched by IdRiga, not by position. The kind and Presenza are loaded but not
        // written back.
        db.execute(QStringLiteral("UPDATE Chiavi SET Settore = ?, Portatore = ?, Abilitato = ?, Livello = ?, Lettore = ?, "
                                  "Antirapina = ?, Zona = ? WHERE IdRiga = ?"),
                   {r.Settore, righe_chiavi::Nome_Corto(r.Portatore), int(r.Abilitato), r.Livello, r.Lettore, r.AntiRapina,
                    r.Zona, r.IdRiga});
    }
}

std::optional<bool> Chiavi_DaInviareDorvo(const QString& codice)
{
    return Leggi_Impianto(codice, QStringLiteral("FrmAttivatori.MnuScarica_Click"), [](Database& db) {
        // An installation with rows at positions 1 and 2 alone has nothing to send.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Chiavi WHERE Indice >= 3")).toLongLong() > 0;
    });
}

// Gathers the key records over as many replies as the panel needs and stores them in one go at the
// end, so a transfer that breaks off stores nothing. The result is true when the step failed and
// false when it went through, as in Carica's counterpart for sending.
bool Carica_PassiDorvo(const PassiAttivatori& p)
{
    auto r = p.carica(QStringLiteral("UP_CHIAVI"), p.didascalia, {});
    if (!r) return true;
    // raccolta grows with the data, while ultima holds the latest reply alone, because a reply of
    // one byte is the end mark.
    QByteArray raccolta = *r, ultima = *r;
    // The panel holds at most 253 key records, 26 replies; a panel that never sends the end mark is a fault.
    for (int n = 0; ultima.size() != 1; ++n) {
        // Up to 31 further replies are asked for, n from 0 to 30, which leaves room above the 26 a
        // full panel needs.
        if (n > 30) {
            Scrivi_LogErrore(QStringLiteral("FrmAttivatori.MnuCarica_Click"), 0, QStringLiteral("The keys have no end mark"));
            return true;
        }
        const auto prossima = p.carica(QStringLiteral("UP_CHIAVI_NEXT"), p.didascalia, {});
        if (!prossima) return true;
        ultima = *prossima;
        // The end mark stays out of the collected records, or it would trail them as a stray byte.
        if (ultima.size() != 1) raccolta += ultima;
        Attendi_Secondi(1);
    }
    p.progresso();
    // Still one byte means the very first reply was the end mark: the panel has no keys, and an
    // empty array is passed on instead of the mark.
    if (raccolta.size() == 1) return !UpChiaviDorvo(p.codice, {}, false);
    return !UpChiaviDorvo(p.codice, raccolta);
}

bool Scarica_PassiDorvo(const PassiAttivatori& p)
{
    const auto trame = DownChiaviDorvo(p.codice);
    if (!trame) return true;
    p.progresso();
    // The first frame that fails ends the step; the frames before it have already gone out.
    for (const QByteArray& t : *trame)
        if (!p.scarica(QStringLiteral("DN_CHIAVI"), t, p.didascalia)) return true;
    return false;
}

// Builds the window's model for either panel: the Dorvmaxim gets 24 reader units and 24 bus
// sectors, the other 16 units and 12 sectors.
AttivatoriModello Parte_Dorvo(bool maxim)
{
    AttivatoriModello m;
    m.pannelloChiavi = [maxim](QWidget* pagina) { return Pannello_ChiaviDorvo(pagina, maxim ? 24 : 16); };
    m.pollDopoTrasferimento = true;
    m.caricaChiavi = Carica_ChiaviDorvo;
    m.salvaChiavi = Salva_ChiaviDorvo;
    m.chiaviDaInviare = Chiavi_DaInviareDorvo;
    m.passiCaricoChiavi = Carica_PassiDorvo;
    m.passiScaricoChiavi = Scarica_PassiDorvo;
    m.sezioneChiavi = QStringLiteral("StampaKeyDorvo");
    m.stampaChiavi = stampe::StampaKeyDorvo;
    m.listeOperatoriAlCambio = true;
    m.utente2InStampa = false;
    m.settoriBus = maxim ? 24 : 12;
    m.caricaSettoriBus = [](const ContestoCodec& c, const QByteArray& r) -> RisultatoCarico {
        const RisultatoSettori rs = UpSettori(c, r);
        // The sectors go to the installation's state here, before the return narrows the result to
        // RisultatoCarico.
        Condividi_Settori(*Stato_Impianto(c.strCodiceImp), rs);
        return rs;
    };
    m.scaricaSettoriBus = [](const ContestoCodec& c, int& settori) -> RisultatoScarico {
        const ScaricoSettori s = DownSettori(c);
        // The number of sectors sent leaves through the reference, beside the result itself.
        settori = s.intSettoriTrasf;
        return s;
    };
    return m;
}

}  // namespace

const PartiAttivatori& Attivatori_Dorvo()
{
    // Both models are built once, on the first call, and live as long as the program, so the
    // references handed out stay valid. Any name other than exactly "Dorvmaxim" gets the smaller
    // model.
    static const AttivatoriModello mini = Parte_Dorvo(false), maxim = Parte_Dorvo(true);
    static const PartiAttivatori p{[](const QString& modello) -> const AttivatoriModello& {
        return modello == QLatin1String("Dorvmaxim") ? maxim : mini;
    }};
    return p;
}
