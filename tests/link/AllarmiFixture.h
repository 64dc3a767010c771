#pragma once
// The archives of a program folder for the alarm tests: the registry with installations, the alarm archive
// and the histories, the alarm descriptions, and readers of what the alarm reception wrote.

#include "LinkFixture.h"

#include "shell/Finestra.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace linktest {

struct RigaAllarme {
    QString codice;  // eight digits
    int allarme = 0;
    QByteArray info;
    QString tipo;
    QString cliente;
    QVariant flag;
};

class AllarmiTest : public LinkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A registry row (and a customer `cliente` named "Cliente <id>"); with a model, its database and history.
    void impianto(const QString& codice, int cliente, bool abilitato, const QString& modello = {});
    // DESC_ALARM: the description id and manual-handling flag of an alarm code (the row added or changed).
    void descrizione(int allarme, int descr, bool manuale);
    // The session of a call of installation `codice`, family text `famiglia`.
    void chiamata(const QString& codice, const QString& famiglia);

    QList<RigaAllarme> allarmi(const QString& file = QStringLiteral("Allarmi.mdb")) const;
    QList<int> codiciAllarme(const QString& file = QStringLiteral("Allarmi.mdb")) const;
    // The error log of the test ("" when nothing was written).
    static QString LogErrori();
    // Operations-log entries as "action/object" pairs, in order.
    QStringList operazioni() const;
    void aggiungiAllarme(const QString& codice, int allarme, const QVariant& flag, const QString& quando = {});
    int righeStorico(const QString& codice) const;
};

// Calls on the in-process line with an operator logged in; the alarm window and the calls' notice go with
// each case.
class ChiamateTest : public AllarmiTest {
protected:
    ChiamateTest() { lineaInterna = true; }
    void SetUp() override;
    void TearDown() override;
};

}  // namespace linktest
