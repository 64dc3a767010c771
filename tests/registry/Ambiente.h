#pragma once
// The fixture of the registry tests: a program folder with the dictionaries and every database (the model
// templates included), the shared state at its start values, an operator logged in, dialogs answered only
// from the queue, and helpers to fill the registry and read what the windows left.

#include "platform/db/Database.h"
#include "support/AmbienteApp.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QWidget;
namespace platform::printer { class PrintDocument; }

class AmbienteRegistro : public testsupport::AmbienteApp {
protected:
    void SetUp() override;
    void TearDown() override;

    // The logged-in operator: level and name; `centrali` the Dorvo installations assigned (eight digits).
    void Accedi(int livello, const QString& nome = QStringLiteral("Anna"), const QStringList& centrali = {});
    // Operator rows (number, name); the placeholder row -1 is there from the start.
    void AggiungiOperatore(int id, const QString& nome);
    using AmbienteApp::AggiungiOperatore;
    // An installation database made from the model's definition (as the wizard would leave it).
    void CreaDatabase(int codice, const QString& modello);
    QVariant Valore(const QString& db, const QString& sql, const QVariantList& params = {});
    int Conta(const QString& db, const QString& sql, const QVariantList& params = {});
    // Rows of the operations log: "Parametro/Operazione/ID_Cliente/CodiceImpianto".
    QStringList RigheLog();
    QString Messaggio();  // status panel of the window on screen
    // A window shown by name as the window on screen.
    QWidget* Apri(const QString& nome);
    // The text lines of a document, trailing blanks removed.
    static QStringList Righe(const platform::printer::PrintDocument& doc);
    // The windows shown from here on are not painted (support/SenzaDisegno.h).
    void Senza_Disegno();

private:
    std::unique_ptr<QObject> senzaDisegno_;
};
