// The wireless description tables (by node and index, the areas by name) and times-and-cycles rows: the
// sectors an installation uses (a panel without areas has one value for the whole panel), one counter, and
// on the Pasq the central unit's time-out.

#include "families/pask/PartiDescrizioniPask.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/codecs/BloccoPask.h"
#include "families/pask/stores/StorePask.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/PartiDescrizioni.h"

#include <algorithm>

using platform::db::Recordset;
using namespace descrizioni;

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
QString D(int id) { return Leggi_Dizionario(id); }

// ---- descriptions

// The program text of a wireless output from the columns its programming writes (`OutProg` is written by
// nothing and may hold anything): the lowest of the programs in `OutProgMany..`, followed by text 825 when
// there are more, else `OutProgOne`.
QString Prog_Uscita(const Recordset& rs)
{
    QList<qint16> programmi;
    for (int k = 1; k <= 20; ++k) {
        const QVariant v = rs.field(QStringLiteral("OutProgMany%1").arg(k, 2, 10, QLatin1Char('0')));
        if (!v.isNull() && v.toLongLong() > 0) programmi << qint16(v.toLongLong());
    }
    if (programmi.isEmpty()) return PaskOutProgText(qint16(Numero(rs, "OutProgOne")));
    const QString t = PaskOutProgText(*std::min_element(programmi.begin(), programmi.end()));
    return programmi.size() > 1 ? t + QLatin1Char(' ') + T(825) : t;
}

VoceDescritta Voce_Uscita(const Recordset& rs, int settori)
{
    return {Testo(rs, "OutCode"), PaskAreaText(Testo(rs, "Settori"), qint16(settori)), Prog_Uscita(rs), "OutDesc"};
}

VoceDescritta Voce_Zona(const Recordset& rs, int settori)
{
    return {Testo(rs, "InpCode"), PaskAreaText(Testo(rs, "Settori"), qint16(settori)),
            PaskInpProgText(qint16(Numero(rs, "InpProg"))), "InpDesc"};
}

void Celle_Uscita(const Recordset& rs, const AmbitoDescrizioni& ambito, RigaDescrizione& r) { Celle_Voce(rs, Voce_Uscita(rs, ambito.settori), r); }
void Celle_Zona(const Recordset& rs, const AmbitoDescrizioni& ambito, RigaDescrizione& r) { Celle_Voce(rs, Voce_Zona(rs, ambito.settori), r); }
void Blocco_Uscita(platform::printer::PrintDocument& doc, const Recordset& rs, const AmbitoDescrizioni& ambito)
{
    Blocco_Voce(doc, rs, T(613), Voce_Uscita(rs, ambito.settori), 22);
}
void Blocco_Zona(platform::printer::PrintDocument& doc, const Recordset& rs, const AmbitoDescrizioni& ambito)
{
    Blocco_Voce(doc, rs, D(82), Voce_Zona(rs, ambito.settori));
}

DescrizioniFamiglia Tabelle()
{
    DescrizioniFamiglia t;
    t.uscite = {QStringLiteral(" ORDER BY Seriale, Nodo, OutIndex, rowid"),
                Colonne_UsciteSettori(), false, Celle_Uscita, Blocco_Uscita};
    t.zone = {QStringLiteral(" ORDER BY Seriale, Nodo, InpIndex, rowid"), Colonne_Zone(4700), true, Celle_Zona, Blocco_Zona};
    t.nomeCelle = QStringLiteral("Pask");
    t.nomeListato = QStringLiteral("Pask");
    return t;
}

const DescrizioniFamiglia kTabelle = Tabelle();

// ---- times and cycles

QString Testo_Tipo(int tipo)
{
    switch (tipo) {
    case ttEntrata: return T(686);
    case ttUscita: return T(687);
    case ttGenerale: return T(634);
    case ttTerzo: return T(636);
    case ttQuarto: return T(1028);
    case ttTimeOutPasq: return QStringLiteral("Timeout ") + T(596);
    default: return {};
    }
}

QStringList Lista(int tipo)
{
    switch (tipo) {
    case ttEntrata:
    case ttUscita: return Voci_Tempi({0, 5, 10, 30, 60, 90});
    case ttGenerale:
    case ttTerzo:
    case ttQuarto: return Voci_Tempi({30, 60, 90, 180, 540});
    case ttTimeOutPasq: return Voci_Tempi({5, 60, 120, 240});
    default: return {};
    }
}

QString Unita(int tipo)
{
    switch (tipo) {
    case ttEntrata:
    case ttUscita:
    case ttGenerale:
    case ttTerzo: return Leggi_Dizionario(290);
    case ttQuarto:
    case ttTimeOutPasq: return Leggi_Dizionario(291);
    default: return {};
    }
}

qint16* Campo(TempiSettore& s, int tipo)
{
    switch (tipo) {
    case ttEntrata: return &s.Tempo_E;
    case ttUscita: return &s.Tempo_O;
    case ttGenerale: return &s.AllGenerale;
    case ttTerzo: return &s.AllTecno;
    case ttQuarto: return &s.AllSoccorso;
    default: return nullptr;
    }
}

// The areas and the global zone block; the Pasq reads its time-out from a second global zone block.
std::vector<PassoCarico> Carico(const ContestoCodec& c, const QString& didascalia, bool pasq)
{
    const QString codice = c.strCodiceImp;
    // The images of the installation worked on, held by the steps.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    const QByteArray nodo(1, '\0');
    std::vector<PassoCarico> passi{
        {didascalia, QStringLiteral("UP_SETTORI_01_12"),
         [codice, stato](const QByteArray& r) { return PaskUpSettori(codice, ImmaginiPask(*stato), r); }},
        {didascalia, QStringLiteral("UP_SETTORI_13_24"),
         [codice, stato](const QByteArray& r) { return PaskUpSettoriDesc(codice, ImmaginiPask(*stato), r); }},
        {didascalia, QStringLiteral("UP_ZONEGLO"),
         [codice](const QByteArray& r) { return PaskUpZoneGlo(codice, 0, 0, r, false, false); }, nodo}};
    if (pasq)
        passi.push_back({didascalia, QStringLiteral("UP_ZONEGLO"), [codice](const QByteArray& r) { return UpTimeOutPasq(codice, r); },
                         nodo});
    return passi;
}

std::vector<PassoScarico> Scarico(const ContestoCodec& c, const QString& didascalia)
{
    const QString codice = c.strCodiceImp;
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    // The node block carries the stored time-out: what was not saved is not sent.
    return {{didascalia, QStringLiteral("DN_SETTORI_01_12"),
             [codice, stato] { return PaskDownSettori(codice, ImmaginiPask(*stato)); }, QByteArray(),
             [codice] { return Timbra_ScaricoSettoriPask(codice); }},
            {didascalia, QStringLiteral("DN_ZONEGLO"), [codice] { return PaskDownZoneGlo(codice, 0, 0); }, QByteArray(1, '\0')}};
}

TempiCicliFamiglia Tempi(bool pasq)
{
    const CampiTempiCicli campi{.senzaFili = true, .timeOut = pasq};
    TempiCicliFamiglia t;
    t.leggi = [campi](const QString& codice, int settori, int, TempiCicliDati& d) { return DB_TempiCicli(codice, campi, settori, d); };
    t.salva = [campi](const QString& codice, int, const TempiCicliDati& d) { return Salva_TempiCicli(codice, campi, d); };
    t.tipi = [pasq](bool) {
        QList<int> k{ttEntrata, ttUscita, ttGenerale, ttTerzo, ttQuarto};
        if (pasq) k << ttTimeOutPasq;
        return k;
    };
    t.testoTipo = Testo_Tipo;
    t.lista = [](const QString&, int tipo) { return Lista(tipo); };
    t.unita = Unita;
    t.campo = Campo;
    t.testoTempo = [](int, qint16 v) { return QString::number(v); };
    t.cicli = {QStringLiteral(" 0"), QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 4"), QStringLiteral(" 6"),
               QStringLiteral(" 8")};
    t.carico = [pasq](const ContestoCodec& c, const QString& didascalia) { return Carico(c, didascalia, pasq); };
    t.scarico = Scarico;
    t.settoriFacoltativi = true;
    t.timbroCarico = true;  // the wireless codecs stamp their own sections
    return t;
}

const TempiCicliFamiglia kTempiPask = Tempi(false);
const TempiCicliFamiglia kTempiPasq = Tempi(true);

}  // namespace

const PartiDescrizioni* Parti_DescrizioniPask(bool pasq)
{
    static const PartiDescrizioni pask{&kTabelle, &kTempiPask};
    static const PartiDescrizioni pasqParti{&kTabelle, &kTempiPasq};
    return pasq ? &pasqParti : &pask;
}

RisultatoCarico UpTimeOutPasq(const QString& codice, const QByteArray& r)
{
    RisultatoCarico out;
    out.ok = true;
    if (r.size() < 9 || quint8(r.at(8)) > 3) {
        Scrivi_LogErrore(QStringLiteral("FrmTempCicl.MnuCarica_Click"), 0,
                         r.size() < 9 ? QStringLiteral("Pasq time-out missing from a reply of %1 bytes").arg(r.size())
                                      : QStringLiteral("Pasq time-out %1 refused: 0 to 3 expected").arg(quint8(r.at(8))));
        return out;
    }
    // A code the panel gave and the store did not take is a failed step, not a stored one.
    if (!PaskDbTimeOutSave(codice, qint16(quint8(r.at(8))))) {
        out.ok = false;
        out.errore = QStringLiteral("The Pasq time-out could not be stored");
    }
    return out;
}
