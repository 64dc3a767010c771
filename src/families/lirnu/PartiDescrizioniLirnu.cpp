// The Lirnu description tables (the present records, in their order) and times-and-cycles rows: one entry
// and one alarm time for the panel, its alarm counter and, by firmware, the time-out and two options.

#include "families/lirnu/PartiDescrizioniLirnu.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/lirnu/codecs/SchedeLirnu.h"
#include "families/lirnu/codecs/TempiLirnu.h"
#include "families/lirnu/reports/SezioniLirnu.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/PartiDescrizioni.h"
#include "reports/Stampe.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;
using namespace descrizioni;
using namespace tempicicli;
using codec::lirnu::Tuvio;

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

// ---- descriptions

QString Tipo_Zona(const QVariant& tipo)
{
    // A null type must be caught here, because toLongLong would turn it into 0 and the zone would
    // be shown with the text of type 0.
    if (tipo.isNull()) return {};
    static const int kTesti[] = {376, 355, 354, 606, 605, 734};
    const qint64 t = tipo.toLongLong();
    // Codes 0 to 5 index the table, so 2 gives text 354. Anything outside, such as 6 or a negative
    // code, leaves the cell empty instead of reading beyond the array.
    return t >= 0 && t <= 5 ? T(kTesti[t]) : QString();
}

void Celle_Uscita(const Recordset& rs, const AmbitoDescrizioni& ambito, RigaDescrizione& r)
{
    auto& c = r.celle;
    const QString indirizzo = Testo(rs, "Indirizzo");
    // Address "0" is the central unit and any other a remote one, and the address itself always
    // follows the prefix: output 3 of address 0 reads "UC0-3", output 1 of address 2 reads
    // "UR2-1".
    c[0] = (indirizzo == QLatin1String("0") ? QStringLiteral("UC") : QStringLiteral("UR")) + indirizzo + QLatin1Char('-') +
           QString::number(Numero(rs, "Num_Uscita"));
    c[1] = Testo_OutLirnu(ambito.modello, ambito.versioneNota, quint16(Numero(rs, "Tipo")), 0);
    c[2] = Testo(rs, "Descrizione");
    c[3] = r.note = Testo(rs, "Note");
}

void Celle_Zona(const Recordset& rs, const AmbitoDescrizioni& ambito, RigaDescrizione& r)
{
    auto& c = r.celle;
    c[0] = Etichetta_ZonaLirnu(Testo(rs, "Indirizzo"), qint16(Numero(rs, "Zona")));
    c[1] = Settori_Maschera(rs, ambito.settori);
    // The index, not the order of these lines, decides the column: the type goes in column 2,
    // before the description in column 3.
    c[3] = Testo(rs, "Descrizione");
    c[2] = Tipo_Zona(rs.field(QStringLiteral("TipoIngresso")));
    c[4] = r.note = Testo(rs, "Note");
}

void Blocco_Uscita(platform::printer::PrintDocument& doc, const Recordset& rs, const AmbitoDescrizioni& ambito)
{
    Riga(doc, T(613), Testo(rs, "Indirizzo") + QString::number(Numero(rs, "Num_Uscita")), 22);
    Riga(doc, T(199), Testo_OutLirnu(ambito.modello, ambito.versioneNota, quint16(Numero(rs, "Tipo")), 0));
    Righe_Descrizione(doc, rs, "Descrizione");
}

void Blocco_Zona(platform::printer::PrintDocument& doc, const Recordset& rs, const AmbitoDescrizioni& ambito)
{
    const auto desc = [&](const char* c) { return Testo(rs, c).trimmed(); };
    Riga(doc, T(267), Etichetta_ZonaLirnu(Testo(rs, "Indirizzo"), qint16(Numero(rs, "Zona"))), 12, 10);
    Riga(doc, T(24), Testo(rs, "Descrizione"), 12, 10);
    Riga(doc, T(269), Tipo_Zona(rs.field(QStringLiteral("TipoIngresso"))), 12, 10);
    Riga(doc, T(271), Settori_Maschera(rs, ambito.settori), 12, 10);
    doc.text(T(327));
    // The zone's own programming is printed from the same record, between its sectors and its
    // note, so the record must stay on this row until the block ends.
    stampe::Stampa_Prog_InLirnu(doc, rs);
    Riga(doc, T(28), desc("Note"), 12, 10);
    doc.endLine();
}

DescrizioniFamiglia Tabelle()
{
    DescrizioniFamiglia t;
    t.uscite = {QStringLiteral(" WHERE Presente <> 0 ORDER BY rowid"),
                {{87, 950}, {199, 3500}, {kTestoDescrizione, 2000}, {28, 1900}},
                false, Celle_Uscita, Blocco_Uscita};
    t.zone = {QStringLiteral(" WHERE Presente <> 0 ORDER BY rowid"), Colonne_Zone(1000), false, Celle_Zona, Blocco_Zona};
    t.nomeCelle = QStringLiteral("Lirnu");
    t.nomeListato = QStringLiteral("Lirnu");
    return t;
}

const DescrizioniFamiglia kTabelle = Tabelle();

// ---- times and cycles

bool Salva(const QString& codice, int versioneNota, const TempiCicliDati& d)
{
    // The central unit's record and the sectors' rows are written in one transaction. The commit
    // is reached only after the last sector is updated; an exception before it is logged and gives
    // false.
    try {
        Database db(Percorso_Impianto(codice));
        platform::db::Transaction tr(db);
        Recordset c = Centrale(db);
        c.edit();
        // The panel has one alarm time. DB_TempiConteg copies it to every sector in use, so the
        // first sector's value is the one stored.
        c.setField(QStringLiteral("TempoAllarme"), d.aSettori[0].AllGenerale);
        // TimeOutRete packs three values: the time-out in the low three bits, 8 for chkBlocco and
        // 16 for chkEsclusione. Time-out 4 with only chkBlocco set gives 12, with both set 28.
        // Without the firmware flag the column is left as it is. DB_TempiConteg, the printout and
        // this line must agree on the bits.
        if (versioneNota > 0)
            c.setField(QStringLiteral("TimeOutRete"), (d.chkEsclusione ? 16 : 0) + (d.chkBlocco ? 8 : 0) + (d.aSettori[0].Tempo_O & 7));
        c.setField(QStringLiteral("ContAllarmi"), d.contAllarmi);
        c.update();
        Recordset rs = Settori(db);
        // A row belongs to sector i by position alone, as in DB_TempiConteg, so both must walk the
        // sectors in the same order. Rows after the first d.settori are not touched.
        for (int i = 0; i < d.settori; ++i, rs.moveNext()) {
            if (rs.eof()) Manca_Settore(i);
            rs.edit();
            rs.setField(QStringLiteral("Tempo_E"), d.aSettori[size_t(i)].Tempo_E);
            rs.update();
        }
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmTempCicl.CmdSalva_Click"), e);
        return false;
    }
}

QString Testo_Tipo(int tipo)
{
    switch (tipo) {
    case ttEntrata: return T(686);
    case ttGenerale: return T(634);
    case ttTimeOutLirnu: return QStringLiteral("Timeout ") + T(596);
    default: return {};
    }
}

QStringList Lista(const QString& modello, int tipo)
{
    // The entry times offered depend on the model: a Tuvio has 5 and 15 but no 70 or 80, the
    // others go in tens from 0 to 90.
    if (tipo == ttEntrata)
        return Tuvio(modello) ? Voci_Tempi({0, 5, 10, 15, 20, 30, 40, 50, 60, 90}) : Voci_Tempi({0, 10, 20, 30, 40, 50, 60, 70, 80, 90});
    if (tipo == ttGenerale) {
        // The "0.5" entry stands for a stored 0, the same reading that testoTempo and the printout
        // give it; 1 to 9 stand for themselves.
        QStringList l{QStringLiteral("0.5")};
        for (int k = 1; k <= 9; ++k) l << QStringLiteral("  %1").arg(k);
        return l;
    }
    // Each choice fits the three bits that Salva keeps of the time-out; a value above 7 would lose
    // its upper bits there.
    if (tipo == ttTimeOutLirnu) return Voci_Tempi({0, 1, 2, 4});
    return {};
}

QString Unita(int tipo)
{
    switch (tipo) {
    case ttEntrata: return Leggi_Dizionario(290);
    case ttGenerale: return Leggi_Dizionario(291);
    case ttTimeOutLirnu: return T(931);
    default: return {};
    }
}

// Gives the address of the field inside `s`, so the caller can read or change the value in place
// while `s` lives. A type this family does not use gives null, which must be tested before use.
qint16* Campo(TempiSettore& s, int tipo)
{
    switch (tipo) {
    case ttEntrata: return &s.Tempo_E;
    case ttGenerale: return &s.AllGenerale;
    case ttTimeOutLirnu: return &s.Tempo_O;
    default: return nullptr;
    }
}

// Only function pointers, lambdas and plain values are stored here. The dictionary and the
// database are reached when a member is called, which matters because kTempi is built during
// static initialisation.
TempiCicliFamiglia Tempi()
{
    TempiCicliFamiglia t;
    // The firmware class decides the time-out and options; the sectors are the model's.
    t.versione = [](StatoImpianto& stato, const QString& modello) {
        // The firmware is read before intVersioneNota is taken for the result. The sector limit, 8
        // on a Tuvio and 3 otherwise, is left in the installation's archive state as a side
        // effect.
        Leggi_VersioneLirnu(stato.Codice());
        StatoArchivi(stato).intMaxSettori = Tuvio(modello) ? 8 : 3;
        return int(StatoArchivi(stato).intVersioneNota);
    };
    t.leggi = DB_TempiConteg;
    t.salva = Salva;
    t.tipi = [](bool versioneNota) {
        QList<int> k{ttEntrata, ttGenerale};
        // The time-out is offered under the same firmware flag that lets DB_TempiConteg and Salva
        // touch TimeOutRete.
        if (versioneNota) k << ttTimeOutLirnu;
        return k;
    };
    t.testoTipo = Testo_Tipo;
    t.lista = Lista;
    t.unita = Unita;
    t.campo = Campo;
    // Only an alarm time of 0 is shown as "0.5"; an entry time or time-out of 0 stays "0".
    t.testoTempo = [](int tipo, qint16 v) { return tipo == ttGenerale && v == 0 ? QStringLiteral("0.5") : QString::number(v); };
    t.ultimoTipoSettore = ttQuarto;
    t.carico = [](const ContestoCodec& c, const QString& didascalia) {
        // The context is captured by copy, so the step can still run after this function has
        // returned and its argument is gone.
        return std::vector<PassoCarico>{
            {didascalia, QStringLiteral("UP_TEMPICICLI"), [c](const QByteArray& r) { return UpTempiContegLirnu(c, r); }, {}}};
    };
    t.scarico = [](const ContestoCodec& c, const QString& didascalia) {
        return std::vector<PassoScarico>{{didascalia, QStringLiteral("DN_TEMPICICLI"), [c] { return DownTempiContegLirnu(c); }, {}, {}}};
    };
    t.stampa = [](platform::printer::PrintDocument& doc, const ContestoCodec& c, int) {
        Stampa_TempCiclLirnu(doc, c.strCodiceImp, Tuvio(c.strTipoCentrale), c.intVersioneNota);
    };
    t.tempoUnico = true;
    // The two options are offered only off the Tuvio, matching the printout. DB_TempiConteg and
    // Salva do not look at the model and carry both bits for a Tuvio too.
    t.opzioni = [](const QString& modello, int versioneNota) { return !Tuvio(modello) && versioneNota > 0; };
    t.contatoreFisso = [](const QString& modello) { return modello == QLatin1String("Lirna"); };  // its counter is fixed
    t.pollRiarmato = false;
    return t;
}

const TempiCicliFamiglia kTempi = Tempi();

}  // namespace

const PartiDescrizioni* Parti_DescrizioniLirnu()
{
    // The result points to objects with static lifetime: the caller does not own it, and every
    // call gives the same one.
    static const PartiDescrizioni parti{&kTabelle, &kTempi};
    return &parti;
}

bool DB_TempiConteg(const QString& codice, int settori, int versioneNota, TempiCicliDati& d)
{
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        // The clamped count bounds every loop below and is the one Salva later uses: 30 becomes
        // 24, and a negative count becomes 0 and fills no sector.
        d.settori = std::clamp(settori, 0, 24);
        {
            // The inner block releases the central unit's record before the sectors' rows are
            // opened.
            Recordset c = Centrale(db);
            const qint16 allarme = Intero(c, "TempoAllarme");
            for (int i = 0; i < d.settori; ++i) d.aSettori[size_t(i)].AllGenerale = allarme;
            if (versioneNota > 0) {
                // The reverse of the packing in Salva: 12 gives time-out 4 with chkBlocco on and
                // chkEsclusione off. Without the firmware flag these three values stay as the
                // caller passed them.
                const qint16 t = Intero(c, "TimeOutRete");
                for (int i = 0; i < d.settori; ++i) d.aSettori[size_t(i)].Tempo_O = qint16(t & 7);
                d.chkBlocco = (t & 8) != 0;
                d.chkEsclusione = (t & 16) != 0;
            }
            d.contAllarmi = Intero(c, "ContAllarmi");
        }
        Recordset rs = Settori(db);
        for (int i = 0; i < d.settori; ++i, rs.moveNext()) {
            if (rs.eof()) Manca_Settore(i);
            d.aSettori[size_t(i)].Tempo_E = Intero(rs, "Tempo_E");
        }
        Timbri(codice, d);
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmTempCicl.DB_TempiConteg"), e);
        return false;
    }
}

void Stampa_TempCiclLirnu(platform::printer::PrintDocument& doc, const QString& codice, bool tuvio, int versioneNota)
{
    const auto riga = [&](const QString& nome) { doc.text(nome + QStringLiteral("= ")); };
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        doc.endLine();
        {
            // Only the first sector's row is read, so the report shows a single entry time
            // whatever the number of sectors.
            Recordset rs = Settori(db);
            if (rs.eof()) Manca_Settore(0);
            riga(T(686));
            doc.number(Intero(rs, "Tempo_E"));
            doc.text(QLatin1Char(' ') + T(290));
            doc.endLine();
            doc.endLine();
        }
        Recordset c = Centrale(db);
        riga(T(634));
        const qint16 allarme = Intero(c, "TempoAllarme");
        // A stored 0 means half a unit, so it is printed as 0.5 and not as the number.
        if (allarme == 0) doc.text(QStringLiteral(" 0.5"));
        else doc.number(allarme);
        doc.text(QLatin1Char(' ') + T(291));
        doc.endLine();
        doc.endLine();
        if (versioneNota > 0) {
            const qint16 t = Intero(c, "TimeOutRete");
            riga(QStringLiteral("TimeOut ") + T(596));
            doc.number(t & 7);
            doc.text(QLatin1Char(' ') + T(931));
            doc.endLine();
            // A Tuvio gets the time-out line but not the two options, which its window does not
            // offer either.
            if (!tuvio) {
                doc.endLine();
                riga(T(932));
                doc.text(T((t & 8) ? 578 : 579));
                doc.endLine();
                riga(T(933));
                doc.text(T((t & 16) ? 578 : 579));
            }
            doc.endLine();
        }
        riga(T(740));
        const qint16 contatore = Intero(c, "ContAllarmi");
        // A counter of 0 is printed as a text instead of a number.
        if (contatore == 0) doc.text(T(739));
        else doc.number(contatore);
        doc.endLine();
        doc.endLine();
    } catch (const std::exception& e) {
        // Closes the line that may be half written when the exception came; what was printed
        // before it stays in the document.
        doc.endLine();
        Scrivi_LogErrore(QStringLiteral("FrmTempCicl.Stampa_TempCiclLirnu"), e);
    }
}
