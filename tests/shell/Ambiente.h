#pragma once
// The fixture of the shell tests: a program folder with the shipped dictionaries and every database, the
// shared state at its start values, dialogs answered only from the queue, and the program's end recorded.

#include "support/TestFolder.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class AmbienteShell : public testsupport::FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The tables the databases are made with; the English dictionary loaded.
    void CreaArchivi();
    // Adds an operator row; returns its key.
    void AggiungiOperatore(int id, const QString& nome, const QString& codice, int livello, bool abilitato,
                           const QVariant& listaCentrali = QVariant(), const QVariant& listaSettori = QVariant());
    void AggiungiImpianto(int codice, const QString& modello, int idCliente = 0);
    void AggiungiCliente(int id, const QString& nome);
    // Rows of the operations log in key order: "Parametro/Operazione/ID_Operatore/ID_Cliente/CodiceImpianto/Descrizione".
    QStringList RigheLog();
    // The error log of the run ("" when nothing was written).
    QString LogErrori();
    // Runs the posted events (activations, deferred deletions).
    static void Elabora();

    int terminazioni = 0;
};

// Readable QString in GoogleTest messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Writes a dictionary file of 52-byte records (id = position) into the program folder.
void Scrivi_Dic(const QString& percorso, const QStringList& testi);
