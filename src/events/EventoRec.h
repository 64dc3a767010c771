#pragma once
// One stored event of the event archive (`Eventi` of `Eventi.mdb`) as the event decoders read it: every
// number may be Null, which is kept apart from 0.

#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace platform::db { class Recordset; }

using Numero = std::optional<qint64>;

struct EventoRec {
    Numero codiceImpianto;
    QDateTime dataeOra;  // invalid when Null
    Numero tipo, fase, tipologia, tipologiaB, progGuasto;
    Numero seriale, nodo, zona, settori;
    Numero stato1, stato2, stato3, stato4;
    Numero numGruppo, nSerNodoA, nNodoA, nZonaA, nSerNodoB, nNodoB, nZonaB;
    Numero opMaster, opSlave, numEvento;
    bool inAllarme = false, inManomiss = false, evAttivazione = false, evModem = false;  // Null reads false
    bool evAttivazioneNull = false;  // the export and the printout count a Null activation flag as set
};

// The current row of a recordset over `Eventi`; a column the recordset lacks reads as Null.
EventoRec Leggi_Evento(const platform::db::Recordset& rs);
// The same from a row's values by column name.
EventoRec Leggi_Evento(const QStringList& colonne, const QVariantList& valori);
// The columns of `Eventi` that an event is read from.
const QStringList& Colonne_Evento();

namespace eventi {

// "dd-mm-yyyy" and "hh:mm" of the event; empty when it has no date.
QString Data_Evento(const EventoRec& ev);
QString Ora_Evento(const EventoRec& ev);
// The five cells of an event grid row joined by tabs.
QString Riga_Griglia(const QString& data, const QString& ora, const QString& numero, const QString& dispositivo,
                     const QString& evento);

}  // namespace eventi
