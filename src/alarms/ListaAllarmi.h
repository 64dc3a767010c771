#pragma once
// The description and information columns of the alarm list, one stored alarm at a time. A listing keeps
// one ContestoAllarmi: the alarm descriptions and each installation's lookups are read once, at their first
// use, and every later row decodes from memory.

#include "alarms/DatiImpianto.h"

#include <QHash>
#include <QString>
#include <QVariant>

struct TestiAllarme {
    QString descrizione;  // the alarm text column
    QString info;         // the decoded information column
};

class ContestoAllarmi {
public:
    ContestoAllarmi();
    // The description of alarm code `allarme`: its `DESC_ALARM` text in capitals; empty when unknown.
    QString Descrizione(const QVariant& allarme);
    // Every alarm code that has a description, in ascending order.
    QList<qint64> Tipi();
    // The lookups of installation `codice` (eight digits).
    const DatiImpianto& Impianto(const QString& codice) { return impianti_.Dati(codice); }

private:
    bool descrizioniLette_ = false;
    QHash<qint64, qint64> descrizioni_;  // alarm code -> dictionary id of its first DESC_ALARM row
    CacheImpianti impianti_;
};

// The two texts of one row of `Allarmi`, by its `Tipo` (the name of the family that took the call) and the
// decoder that family's descriptor names: the bus families decode `Info` into the information beside the
// alarm's description; the wireless ones give both texts, split at the first "*"; `Kest` shows `Info` as
// stored; any other name leaves the information empty. Never fails: a record the decoder cannot read is
// logged and the row keeps its description.
TestiAllarme Decodifica_Allarme(ContestoAllarmi& contesto, const QString& tipo, const QVariant& codiceImpianto,
                                const QVariant& allarme, const QVariant& info);
// Whether the alarms of model `modello` name the sectors they concern (the list's sector view).
bool Settori_Allarme(const QString& modello);
