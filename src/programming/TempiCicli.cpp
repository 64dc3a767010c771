// The times and cycles store of the bus and wireless panels, and what the families' parts share (see
// TempiCicli.h).

#include "programming/TempiCicli.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;

namespace tempicicli {

const char* const kCicli[6] = {"CicliFurto", "CicliSabotaggio", "CicliPanico", "CicliIncendio", "CicliTecno", "CicliTeleS"};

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

Recordset Centrale(Database& db)
{
    Recordset rs = db.openTable(QStringLiteral("Centrale"));
    if (rs.eof()) throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("Centrale has no row"));
    return rs;
}

QString Dopo_Spazio(int id)
{
    const QString t = Leggi_Dizionario(id).trimmed();
    const int spazio = t.indexOf(QLatin1Char(' '));
    return spazio < 0 ? t : t.mid(spazio + 1).trimmed();
}

}  // namespace tempicicli

using namespace tempicicli;

namespace {

// The seven fields of a bus or wireless sector row (the bus panels have no rescue or mains time).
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

}  // namespace

bool DB_TempiCicli(const QString& codice, CampiTempiCicli campi, int settori, TempiCicliDati& d)
{
    const bool senzaFili = campi.senzaFili;
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        {
            Recordset c = Centrale(db);
            for (int k = 0; k < 6; ++k) d.cicli[size_t(k)] = Intero(c, kCicli[k]);
            if (campi.timeOut) d.timeOut = Intero(c, "TimeOut");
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

bool Salva_TempiCicli(const QString& codice, CampiTempiCicli campi, const TempiCicliDati& d)
{
    const bool senzaFili = campi.senzaFili;
    try {
        Database db(Percorso_Impianto(codice));
        platform::db::Transaction tr(db);
        Recordset c = Centrale(db);
        c.edit();
        for (int k = 0; k < 6; ++k) c.setField(QLatin1String(kCicli[k]), d.cicli[size_t(k)]);
        // Only bit 0 is the reset mode: the panel's other bits stay as they were read.
        if (d.resetAutomatico) c.setField(QStringLiteral("Reset"), d.resetAltriBit | (*d.resetAutomatico ? 1 : 0));
        c.setField(QStringLiteral("OffRonda"), d.intOffRonda);
        c.setField(QStringLiteral("Ronda1"), d.intRonda1);
        if (campi.timeOut) c.setField(QStringLiteral("TimeOut"), d.timeOut);
        c.update();
        Recordset rs = Settori(db);
        for (int i = 0; i < d.settori; ++i, rs.moveNext()) {
            if (rs.eof()) Manca_Settore(i);
            rs.edit();
            Scrivi_Settore(rs, senzaFili, d.aSettori[size_t(i)]);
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

qint16 Valore_Voce(const QString& voce)
{
    const QString t = voce.trimmed();
    if (t == QLatin1String("0.5")) return 0;
    return qint16(t.toInt());
}

QStringList Voci_Tempi(std::initializer_list<int> valori)
{
    QStringList l;
    for (int x : valori) l << QStringLiteral(" %1").arg(x);
    return l;
}
