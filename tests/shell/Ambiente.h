#pragma once
// The fixture of the shell tests: a program folder with the shipped dictionaries and every database, the
// shared state at its start values, dialogs answered only from the queue, and the program's end recorded.

#include "support/AmbienteApp.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class AmbienteShell : public testsupport::AmbienteApp {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every database of a first start, made with its tables; the English dictionary loaded.
    void CreaArchivi();
    // Rows of the operations log in key order: "Parametro/Operazione/ID_Operatore/ID_Cliente/CodiceImpianto/Descrizione".
    QStringList RigheLog();

    int terminazioni = 0;
};

// Writes a dictionary file of 52-byte records (id = position) into the program folder.
void Scrivi_Dic(const QString& percorso, const QStringList& testi);
