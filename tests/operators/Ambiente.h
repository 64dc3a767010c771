#pragma once
// The fixture of the operators tests: a program folder with the dictionaries and every database, the shared
// state at its start values, dialogs answered only from the queue.

#include "support/TestFolder.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class AmbienteOperatori : public testsupport::FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an operator row (the code stored as its salted hash).
    void AggiungiOperatore(int id, const QString& nome, const QString& codice, int livello, bool abilitato = true,
                           const QVariant& listaCentrali = QVariant(), const QVariant& listaSettori = QVariant(),
                           bool centraleAss = false);
    void AggiungiImpianto(int codice, const QString& modello);
    // The two lists of an operator: "ListaCentrali / ListaSettori" (NULL reads "<null>").
    QString Liste(int id);
    // The operator logs in (its code typed); fails the test when not accepted.
    void Accedi(const QString& codice);
    // Rows of the operations log: "Parametro/Operazione/ID_Operatore".
    QStringList RigheLog();
    QString LogErrori();
    static void Elabora();
};

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
