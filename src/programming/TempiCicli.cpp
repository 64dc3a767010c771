// The times and cycles store, value lists and report (see TempiCicli.h).

#include "programming/TempiCicli.h"

#include "families/Famiglia.h"
#include "families/pask/StorePask.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
bool Senza_Fili(int famiglia) { return famiglia == famPask || famiglia == famPasq; }

const char* const kCicli[6] = {"CicliFurto", "CicliSabotaggio", "CicliPanico", "CicliIncendio", "CicliTecno", "CicliTeleS"};

// A numeric column. A new database leaves the columns its model does not use empty: they read as 0. A
// missing column still fails.
qint16 Intero(const Recordset& rs, const char* colonna)
{
    if (!rs.hasField(QLatin1String(colonna)))
        throw PlatformError(3265, QStringLiteral("Item not found in this collection: %1").arg(QLatin1String(colonna)));
    return qint16(rs.field(QLatin1String(colonna)).toLongLong());
}

void Timbri(const QString& codice, TempiCicliDati& d)
{
    Database an(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    auto rs = an.openRecordset(QStringLiteral("SELECT UpTempCicl, DownTempCicl FROM Impianti WHERE CodiceImp = ?"),
                               {codice.toLongLong()});
    if (rs.eof()) throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No registry row for %1").arg(codice));
    const auto testo = [&](const char* colonna) {
        const QDateTime q = Ora_Da_Testo(rs.field(QLatin1String(colonna)));
        return q.isValid() ? Testo_Etichetta_Data(q) : QString();
    };
    d.strUp = testo("UpTempCicl");
    d.strDown = testo("DownTempCicl");
}

Recordset Settori(Database& db) { return db.openTable(QStringLiteral("Settori"), {}, {}, QStringLiteral("Num_Settore")); }

void Manca_Settore(int i)
{
    throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("Settori has no row %1").arg(i + 1));
}

// The seven fields of a Dorvo or wireless sector row (Dorvo has no rescue or mains time).
void Leggi_Settore(const Recordset& rs, bool senzaFili, TempiSettore& s)
{
    s.Tempo_E = Intero(rs, "Tempo_E");
    s.Tempo_O = Intero(rs, "Tempo_O");
    s.AllGenerale = Intero(rs, "AllGenerale");
    s.AllIncendio = Intero(rs, "AllIncendio");
    s.AllTecno = Intero(rs, "AllTecno");
    if (senzaFili) {
        s.AllSoccorso = Intero(rs, "AllSoccorso");
        s.AllRete = Intero(rs, "AllRete");
    }
}

void Scrivi_Settore(Recordset& rs, bool senzaFili, const TempiSettore& s)
{
    rs.setField(QStringLiteral("Tempo_E"), s.Tempo_E);
    rs.setField(QStringLiteral("Tempo_O"), s.Tempo_O);
    rs.setField(QStringLiteral("AllGenerale"), s.AllGenerale);
    rs.setField(QStringLiteral("AllIncendio"), s.AllIncendio);
    rs.setField(QStringLiteral("AllTecno"), s.AllTecno);
    if (senzaFili) {
        rs.setField(QStringLiteral("AllSoccorso"), s.AllSoccorso);
        rs.setField(QStringLiteral("AllRete"), s.AllRete);
    }
}

Recordset Centrale(Database& db)
{
    Recordset rs = db.openTable(QStringLiteral("Centrale"));
    if (rs.eof()) throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("Centrale has no row"));
    return rs;
}

}  // namespace

bool DB_TempiCicli(const QString& codice, int famiglia, int settori, TempiCicliDati& d)
{
    const bool senzaFili = Senza_Fili(famiglia);
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        {
            Recordset c = Centrale(db);
            for (int k = 0; k < 6; ++k) d.cicli[size_t(k)] = Intero(c, kCicli[k]);
            if (famiglia == famPasq) d.timeOut = Intero(c, "TimeOut");
            const QVariant reset = c.field(QStringLiteral("Reset"));
            if (!reset.isNull()) {
                d.resetAutomatico = (reset.toLongLong() & 1) != 0;
                d.resetAltriBit = reset.toLongLong() & ~qint64(1);
            }
            d.intOffRonda = Intero(c, "OffRonda");
            d.intRonda1 = Intero(c, "Ronda1");
        }
        d.settori = std::clamp(settori, 0, 24);
        Recordset rs = Settori(db);
        for (int i = 0; i < d.settori; ++i, rs.moveNext()) {
            if (rs.eof()) Manca_Settore(i);
            Leggi_Settore(rs, senzaFili, d.aSettori[size_t(i)]);
        }
        if (senzaFili && d.settori == 0) {  // a panel without areas: the first row stands for the whole panel
            if (rs.eof()) Manca_Settore(0);
            Leggi_Settore(rs, true, d.aSettori[0]);
        }
        Timbri(codice, d);  // last: a registry fault leaves the values read and shown, the load still failed
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmTempCicl.DB_TempiCicli"), e);
        return false;
    }
}

bool DB_TempiConteg(const QString& codice, int settori, int versioneNota, TempiCicliDati& d)
{
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        d.settori = std::clamp(settori, 0, 24);
        {
            Recordset c = Centrale(db);
            const qint16 allarme = Intero(c, "TempoAllarme");
            for (int i = 0; i < d.settori; ++i) d.aSettori[size_t(i)].AllGenerale = allarme;
            if (versioneNota > 0) {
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

bool Salva_TempiCicli(const QString& codice, int famiglia, int versioneNota, const TempiCicliDati& d)
{
    const bool lirnu = famiglia == famLirnu;
    const bool senzaFili = Senza_Fili(famiglia);
    try {
        Database db(Percorso_Impianto(codice));
        platform::db::Transaction tr(db);
        Recordset c = Centrale(db);
        c.edit();
        if (lirnu) {
            c.setField(QStringLiteral("TempoAllarme"), d.aSettori[0].AllGenerale);
            if (versioneNota > 0)
                c.setField(QStringLiteral("TimeOutRete"),
                           (d.chkEsclusione ? 16 : 0) + (d.chkBlocco ? 8 : 0) + (d.aSettori[0].Tempo_O & 7));
            c.setField(QStringLiteral("ContAllarmi"), d.contAllarmi);
        } else {
            for (int k = 0; k < 6; ++k) c.setField(QLatin1String(kCicli[k]), d.cicli[size_t(k)]);
            // Only bit 0 is the reset mode: the panel's other bits stay as they were read.
            if (d.resetAutomatico) c.setField(QStringLiteral("Reset"), d.resetAltriBit | (*d.resetAutomatico ? 1 : 0));
            c.setField(QStringLiteral("OffRonda"), d.intOffRonda);
            c.setField(QStringLiteral("Ronda1"), d.intRonda1);
            if (famiglia == famPasq) c.setField(QStringLiteral("TimeOut"), d.timeOut);
        }
        c.update();
        Recordset rs = Settori(db);
        for (int i = 0; i < d.settori; ++i, rs.moveNext()) {
            if (rs.eof()) Manca_Settore(i);
            rs.edit();
            if (lirnu) rs.setField(QStringLiteral("Tempo_E"), d.aSettori[size_t(i)].Tempo_E);
            else Scrivi_Settore(rs, senzaFili, d.aSettori[size_t(i)]);
            rs.update();
        }
        if (senzaFili && d.settori == 0) {
            if (rs.eof()) Manca_Settore(0);
            rs.edit();
            Scrivi_Settore(rs, true, d.aSettori[0]);
            rs.update();
        }
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmTempCicl.CmdSalva_Click"), e);
        return false;
    }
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

// ---- value lists

QList<int> Tipi_Tempo(int famiglia, bool versioneNota)
{
    if (famiglia == famLirnu) {
        QList<int> t{ttEntrata, ttGenerale};
        if (versioneNota) t << ttTimeOutLirnu;
        return t;
    }
    QList<int> t{ttEntrata, ttUscita, ttGenerale, ttTerzo, ttQuarto};
    if (famiglia == famPasq) t << ttTimeOutPasq;
    return t;
}

QString Testo_TipoTempo(int famiglia, int tipo)
{
    const bool senzaFili = Senza_Fili(famiglia);
    switch (tipo) {
    case ttEntrata: return T(686);
    case ttUscita: return T(687);
    case ttGenerale: return T(634);
    case ttTerzo: return T(senzaFili ? 636 : 635);
    case ttQuarto: return T(senzaFili ? 1028 : 636);
    case ttTimeOutPasq:
    case ttTimeOutLirnu: return QStringLiteral("Timeout ") + T(596);
    default: return {};
    }
}

QStringList Lista_Tempi(int famiglia, const QString& modello, int tipo)
{
    const auto voci = [](std::initializer_list<int> v) {
        QStringList l;
        for (int x : v) l << QStringLiteral(" %1").arg(x);
        return l;
    };
    const bool senzaFili = Senza_Fili(famiglia);
    if (famiglia == famLirnu) {
        const bool tuvio = modello == QLatin1String("Tuvio");
        if (tipo == ttEntrata)
            return tuvio ? voci({0, 5, 10, 15, 20, 30, 40, 50, 60, 90}) : voci({0, 10, 20, 30, 40, 50, 60, 70, 80, 90});
        if (tipo == ttGenerale) {
            QStringList l{QStringLiteral("0.5")};
            for (int k = 1; k <= 9; ++k) l << QStringLiteral("  %1").arg(k);
            return l;
        }
        if (tipo == ttTimeOutLirnu) return voci({0, 1, 2, 4});
        return {};
    }
    switch (tipo) {
    case ttEntrata:
    case ttUscita:
        return senzaFili ? voci({0, 5, 10, 30, 60, 90})
                         : voci({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180});
    case ttGenerale:
        return senzaFili ? voci({30, 60, 90, 180, 540}) : voci({30, 60, 180, 240, 300, 360, 420, 480, 540});
    case ttTerzo:
    case ttQuarto:
        return senzaFili ? voci({30, 60, 90, 180, 540}) : voci({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90});
    case ttTimeOutPasq: return famiglia == famPasq ? voci({5, 60, 120, 240}) : QStringList();
    default: return {};
    }
}

QString Unita_Tempi(int famiglia, int tipo)
{
    const bool senzaFili = Senza_Fili(famiglia);
    switch (tipo) {
    case ttEntrata:
    case ttUscita: return Leggi_Dizionario(290);
    case ttGenerale: return Leggi_Dizionario(famiglia == famLirnu ? 291 : 290);
    case ttTerzo: return Leggi_Dizionario(senzaFili ? 290 : 291);
    case ttQuarto:
    case ttTimeOutPasq: return Leggi_Dizionario(291);
    case ttTimeOutLirnu: return T(931);
    default: return {};
    }
}

QStringList Lista_Cicli(int famiglia)
{
    if (famiglia == famDorvo)
        return {QStringLiteral(" 0"), QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 4"), QStringLiteral(" 5"),
                QStringLiteral(" 6"), QStringLiteral(" 7"), QStringLiteral(" 8"), QStringLiteral(" 9")};
    return {QStringLiteral(" 0"), QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 4"), QStringLiteral(" 6"),
            QStringLiteral(" 8")};
}

qint16 Valore_Voce(const QString& voce)
{
    const QString t = voce.trimmed();
    if (t == QLatin1String("0.5")) return 0;
    return qint16(t.toInt());
}

qint16* Campo_Tempo(TempiSettore& s, int famiglia, int tipo)
{
    const bool senzaFili = Senza_Fili(famiglia);
    switch (tipo) {
    case ttEntrata: return &s.Tempo_E;
    case ttUscita: return famiglia == famLirnu ? nullptr : &s.Tempo_O;
    case ttGenerale: return &s.AllGenerale;
    case ttTerzo: return famiglia == famLirnu ? nullptr : senzaFili ? &s.AllTecno : &s.AllIncendio;
    case ttQuarto: return famiglia == famLirnu ? nullptr : senzaFili ? &s.AllSoccorso : &s.AllTecno;
    case ttTimeOutLirnu: return famiglia == famLirnu ? &s.Tempo_O : nullptr;
    default: return nullptr;
    }
}

QString Testo_Tempo(int famiglia, int tipo, qint16 valore)
{
    if (famiglia == famLirnu && tipo == ttGenerale && valore == 0) return QStringLiteral("0.5");
    return QString::number(valore);
}

// ---- report

namespace {

// The part of a heading text after its first blank ("Entry time" prints "time").
QString Dopo_Spazio(int id)
{
    const QString t = T(id);
    const int spazio = t.indexOf(QLatin1Char(' '));
    return spazio < 0 ? t : t.mid(spazio + 1).trimmed();
}

}  // namespace

void Stampa_TempCicl(platform::printer::PrintDocument& doc, const QString& codice, int settori)
{
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        {
            Recordset rs = Settori(db);
            doc.text(T(326));
            const int colonne[] = {10, 27, 42, 55, 65};
            const int testi[] = {686, 687, 634, 635, 636};
            for (int k = 0; k < 5; ++k) {
                doc.tab(colonne[k]);
                doc.text(Dopo_Spazio(testi[k]));
            }
            doc.endLine();
            const std::pair<int, int> unita[] = {{14, 290}, {30, 290}, {42, 290}, {57, 291}, {68, 291}};
            for (const auto& [colonna, id] : unita) {
                doc.tab(colonna);
                doc.text(T(id));
            }
            doc.endLine();
            const std::pair<int, const char*> campi[] = {
                {13, "Tempo_E"}, {28, "Tempo_O"}, {43, "AllGenerale"}, {59, "AllIncendio"}, {70, "AllTecno"}};
            for (int n = 1; n <= std::clamp(settori, 0, 24); ++n, rs.moveNext()) {
                if (rs.eof()) Manca_Settore(n - 1);
                doc.tab(3);
                doc.number(n);
                for (const auto& [colonna, campo] : campi) {
                    const qint16 v = Intero(rs, campo);
                    doc.tab(colonna);
                    doc.number(v);
                }
                doc.endLine();
            }
            doc.endLine();
        }
        Recordset c = Centrale(db);
        doc.tab(3);
        doc.text(T(638) + QStringLiteral(" (") + T(291) + QLatin1Char(')'));
        doc.tab(30);
        doc.number(Intero(c, "OffRonda"));
        doc.endLine();
        doc.tab(3);
        doc.text(T(637) + QStringLiteral(" (") + T(116) + QLatin1Char(')'));
        doc.tab(30);
        doc.number(Intero(c, "Ronda1"));
        doc.endLine();
        doc.endLine();
        doc.text(Leggi_Dizionario(616));
        doc.endLine();
        const int righe[6] = {353, 352, 356, 354, 355, 357};
        for (int k = 0; k < 6; ++k) {
            doc.text(T(82) + QLatin1Char(' ') + T(righe[k]));
            doc.tab(24);
            doc.text(QStringLiteral(":"));
            doc.tab(26);
            doc.number(Intero(c, kCicli[k]));
            doc.endLine();
        }
        doc.text(T(199));
        const QVariant reset = c.field(QStringLiteral("Reset"));
        if (!reset.isNull()) {
            doc.tab(24);
            doc.text(QStringLiteral(":"));
            doc.tab(26);
            doc.text((reset.toLongLong() & 1) ? T(640) + QLatin1Char(' ') + T(641) : Leggi_Dizionario(640));
        }
        doc.endLine();
    } catch (const std::exception& e) {
        doc.endLine();
        Scrivi_LogErrore(QStringLiteral("FrmTempCicl.Stampa_TempCicl"), e);
    }
}

void Stampa_TempCiclLirnu(platform::printer::PrintDocument& doc, const QString& codice, bool tuvio, int versioneNota)
{
    const auto riga = [&](const QString& nome) { doc.text(nome + QStringLiteral("= ")); };
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        doc.endLine();
        {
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
        if (contatore == 0) doc.text(T(739));
        else doc.number(contatore);
        doc.endLine();
        doc.endLine();
    } catch (const std::exception& e) {
        doc.endLine();
        Scrivi_LogErrore(QStringLiteral("FrmTempCicl.Stampa_TempCiclLirnu"), e);
    }
}
