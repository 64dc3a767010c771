#pragma once
// The fixture of the operators tests: a program folder with the dictionaries and every database, the shared
// state at its start values, dialogs answered only from the queue.

#include "support/AmbienteApp.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class AmbienteOperatori : public testsupport::AmbienteApp {
protected:
    void SetUp() override;
    void TearDown() override;

    // The two lists of an operator: "ListaCentrali / ListaSettori" (NULL reads "<null>").
    QString Liste(int id);
    // The operator logs in (its code typed); fails the test when not accepted.
    void Accedi(const QString& codice);
    // Rows of the operations log: "Parametro/Operazione/ID_Operatore".
    QStringList RigheLog();
};
