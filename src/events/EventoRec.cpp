#include "events/EventoRec.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace {

Numero numero(const platform::db::Recordset& rs, const QString& colonna)
{
    if (!rs.hasField(colonna)) return std::nullopt;
    const QVariant v = rs.field(colonna);
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? Numero(n) : std::nullopt;
}

bool vero(const platform::db::Recordset& rs, const QString& colonna)
{
    return rs.hasField(colonna) && !rs.field(colonna).isNull() && rs.boolean(colonna);
}

}  // namespace

EventoRec Leggi_Evento(const platform::db::Recordset& rs)
{
    EventoRec e;
    const auto n = [&](const char* c) { return numero(rs, QLatin1String(c)); };
    e.codiceImpianto = n("CodiceImpianto");
    if (rs.hasField(QStringLiteral("DataeOra"))) e.dataeOra = rs.dateTime(QStringLiteral("DataeOra"));
    e.tipo = n("Tipo");
    e.fase = n("Fase");
    e.tipologia = n("Tipologia");
    e.tipologiaB = n("TipologiaB");
    e.progGuasto = n("ProgGuasto");
    e.seriale = n("Seriale");
    e.nodo = n("Nodo");
    e.zona = n("Zona");
    e.settori = n("Settori");
    e.stato1 = n("Stato1");
    e.stato2 = n("Stato2");
    e.stato3 = n("Stato3");
    e.stato4 = n("Stato4");
    e.numGruppo = n("Num_Gruppo");
    e.nSerNodoA = n("NSerNodoA");
    e.nNodoA = n("NNodoA");
    e.nZonaA = n("NZonaA");
    e.nSerNodoB = n("NSerNodoB");
    e.nNodoB = n("NNodoB");
    e.nZonaB = n("NZonaB");
    e.opMaster = n("OpMaster");
    e.opSlave = n("OpSlave");
    e.numEvento = n("NumEvento");
    e.inAllarme = vero(rs, QStringLiteral("InAllarme"));
    e.inManomiss = vero(rs, QStringLiteral("InManomiss"));
    e.evAttivazione = vero(rs, QStringLiteral("EvAttivazione"));
    e.evModem = vero(rs, QStringLiteral("EvModem"));
    e.evAttivazioneNull = !rs.hasField(QStringLiteral("EvAttivazione")) || rs.field(QStringLiteral("EvAttivazione")).isNull();
    return e;
}

namespace eventi {

QString Data_Evento(const EventoRec& ev)
{
    return ev.dataeOra.isValid() ? ev.dataeOra.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString Ora_Evento(const EventoRec& ev)
{
    return ev.dataeOra.isValid() ? ev.dataeOra.toString(QStringLiteral("HH:mm")) : QString();
}

QString Riga_Griglia(const QString& data, const QString& ora, const QString& numero, const QString& dispositivo,
                     const QString& evento)
{
    return QStringList{data, ora, numero, dispositivo, evento}.join(QLatin1Char('\t'));
}

}  // namespace eventi
