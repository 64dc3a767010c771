// Central-unit settings of the wireless store: security options (`TabSafe`), alarm durations (every row of
// `Settori`) and burglary cycles, time-out and panel language (`Centrale`); the callback kind of the
// communicator settings (`Modem`) and the installation's last archived event (`Eventi.mdb`).

#include "families/pask/FramePask.h"
#include "families/pask/StorePask.h"

#include "common/LogErrore.h"
#include "storage/Percorsi.h"

#include <QDateTime>

using namespace pask;

std::optional<PaskSafeRec> PaskDbSafeGet(const QString& codice)
{
    PaskSafeRec r = PaskSafeNew();
    const bool ok = Esegui("PaskDbSafeGet", codice, false, [&](Database& db) {
        const Recordset rs = Righe(db, "TabSafe");
        if (rs.eof()) Fallisci(3021, QStringLiteral("TabSafe has no row"));
        r.MonitorEnable = Int16(rs, "MonitorEnable");
        r.MonitorTime = Int16(rs, "MonitorTime");
        r.JammingEnable = Int16(rs, "JammingEnable");
        r.JammingType = Int16(rs, "JammingType");
        r.IdentifyEnable = Int16(rs, "IdentifyEnable");
        r.TCEnable = Int16(rs, "TCEnable");
        Testo(rs, "TCArea", r.TCArea);
    });
    if (!ok) return std::nullopt;
    return r;
}

bool PaskDbSafeSave(const QString& codice, const PaskSafeRec& s)
{
    bool fatto = false;
    const bool ok = Esegui("PaskDbSafeSave", codice, true, [&](Database& db) {
        Recordset rs = Righe(db, "TabSafe");
        if (rs.eof()) return;
        rs.edit();
        Imposta(rs, "MonitorEnable", s.MonitorEnable);
        Imposta(rs, "MonitorTime", s.MonitorTime);
        Imposta(rs, "JammingEnable", s.JammingEnable);
        Imposta(rs, "JammingType", s.JammingType);
        Imposta(rs, "IdentifyEnable", s.IdentifyEnable);
        Imposta(rs, "TCEnable", s.TCEnable);
        Imposta(rs, "TCArea", s.TCArea);
        rs.update();
        fatto = true;
    });
    return ok && fatto;
}

std::optional<PaskAlrTimeRec> PaskDbAlrTimeGet(const QString& codice)
{
    PaskAlrTimeRec r = PaskAlrTimeNew();
    if (!Esegui("PaskDbAlrTimeGet", codice, false, [&](Database& db) {
        if (const Recordset c = Righe(db, "Centrale"); !c.eof()) r.CicliFurto = Int16(c, "CicliFurto");
        const Recordset s = Righe(db, "Settori");
        if (s.eof()) return;
        r.AllGenerale = Int16(s, "AllGenerale");
        r.AllIncendio = Int16(s, "AllIncendio");
        r.AllTecno = Int16(s, "AllTecno");
        r.AllSoccorso = Int16(s, "AllSoccorso");
        r.AllRete = Int16(s, "AllRete");
    }))
        return std::nullopt;
    return r;
}

void PaskDbAlrTimeSave(const QString& codice, const PaskAlrTimeRec& t)
{
    Esegui("PaskDbAlrTimeSave", codice, true, [&](Database& db) {
        if (Recordset c = Righe(db, "Centrale"); !c.eof()) {
            c.edit();
            Imposta(c, "CicliFurto", t.CicliFurto);
            c.update();
        }
        for (Recordset s = Righe(db, "Settori"); !s.eof(); s.moveNext()) {
            s.edit();
            Imposta(s, "AllGenerale", t.AllGenerale);
            Imposta(s, "AllIncendio", t.AllIncendio);
            Imposta(s, "AllTecno", t.AllTecno);
            Imposta(s, "AllSoccorso", t.AllSoccorso);
            Imposta(s, "AllRete", t.AllRete);
            s.update();
        }
    });
}

namespace {

// Writes one column of the first `Centrale` row; false without a row.
bool scrivi_centrale(const char* nome, const QString& codice, const char* colonna, int valore)
{
    bool fatto = false;
    const bool ok = Esegui(nome, codice, true, [&](Database& db) {
        Recordset c = Righe(db, "Centrale");
        if (c.eof()) return;
        c.edit();
        Imposta(c, colonna, valore);
        c.update();
        fatto = true;
    });
    return ok && fatto;
}

}  // namespace

bool PaskDbTimeOutSave(const QString& codice, qint16 timeOut)
{
    return scrivi_centrale("PaskDbTimeOutSave", codice, "TimeOut", timeOut);
}

quint8 PaskDbPlantGetIdiom(const QString& codice)
{
    quint8 lingua = 0;
    Esegui("PaskDbPlantGetIdiom", codice, false, [&](Database& db) {
        const Recordset c = Righe(db, "Centrale");
        if (c.eof()) return;
        const qint16 v = Int16(c, "OffRonda");
        if (v < 0 || v > 255) Fallisci(6, QStringLiteral("OffRonda = %1 is not a language code (0 to 255)").arg(v));
        lingua = static_cast<quint8>(v);
    });
    return lingua;
}

bool PaskDbPlantSetIdiom(const QString& codice, quint8 lingua)
{
    return scrivi_centrale("PaskDbPlantSetIdiom", codice, "OffRonda", lingua);
}

qint16 PaskDbModemGetCallback(const QString& codice)
{
    qint16 tipo = 0;
    if (!Esegui("PaskDbModemGetCallback", codice, false, [&](Database& db) {
            const Recordset m = Righe(db, "Modem");
            if (!m.eof()) tipo = Int16(m, "CallBack");
        }))
        tipo = 0;
    return tipo;
}

std::optional<PaskEventLastRec> PaskDbEventGetLast(const QString& codice)
{
    PaskEventLastRec r;
    try {
        if (!Codice_Impianto_Valido(codice))
            Fallisci(3, QStringLiteral("'%1' is not an installation code of eight digits").arg(codice));
        Database db(Percorso_Dati(kDbEventi), platform::db::OpenMode::ReadOnly);
        const Recordset rs = db.openTable(QStringLiteral("Eventi"), QStringLiteral("CodiceImpianto = ?"),
                                          {codice.toLongLong()}, QStringLiteral("Sequenza DESC, IdRiga DESC"));
        if (rs.eof()) return r;
        r.Tipo = Int16(rs, "Tipo");
        const QDateTime t = rs.dateTime(QStringLiteral("DataeOra"));
        if (!t.isValid()) Fallisci(13, QStringLiteral("DataeOra is not a date"));
        r.DataeOra = t.toString(QStringLiteral("dd-MM-yyyy hh.mm.ss"));
        r.IdRiga = rs.field(QStringLiteral("IdRiga")).toLongLong();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("PaskDbEventGetLast"), e);
        return std::nullopt;
    }
    return r;
}
