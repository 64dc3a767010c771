#pragma once
// Fixture of the report tests: the program folder with the dictionaries and the first start's databases,
// customer 7 and installation 00000042 of a chosen model with its database, selected; an operator of a
// chosen grade. Sections run on a document of their own; their lines come back as plain text.

#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Selezione.h"
#include "reports/Stampe.h"
#include "shell/Settori.h"
#include "storage/Percorsi.h"
#include "support/AmbienteApp.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace reporttest {

inline const QString kCodice = QStringLiteral("00000042");
QString T(int id);  // a dictionary text without its blanks
QString D(int id);  // as stored
// A line with each text at its column, as the printer layer lays them out.
QString L(std::initializer_list<std::pair<int, QString>> pezzi);

// A section that takes the installation it prints, run for the selection the fixture prepared.
inline std::function<void(stampe::Documento&, stampe::Database&)> Della_Selezione(
    void (*sezione)(stampe::Documento&, stampe::Database&, const ImpiantoScelto& impianto))
{
    return [sezione](stampe::Documento& doc, stampe::Database& db) { sezione(doc, db, Selezione()); };
}

// A section that takes the sector count of the installation it prints, run for the count of the selection's
// object.
inline std::function<void(stampe::Documento&, stampe::Database&)> Dei_Settori(
    void (*sezione)(stampe::Documento&, stampe::Database&, int settori))
{
    return [sezione](stampe::Documento& doc, stampe::Database& db) { sezione(doc, db, Numero_Settori(Stato_Selezione())); };
}

class Report : public testsupport::AmbienteApp {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registry row (with `anagrafe`), installation database from the model's template, selection.
    void Impianto(const QString& modello, const QVariantMap& anagrafe = {});
    void Grado(int livello);
    void Esegui(const QString& sql, const QVariantList& p = {});
    // The lines a section prints on the installation database.
    using Corpo = std::function<void(stampe::Documento&, stampe::Database&)>;
    QStringList Righe(Corpo sezione);
    QStringList Righe_Cod();
    int Errori(const QString& nome) const;
    // The text of a PDF with its ligatures undone and each line's runs of blanks made one.
    static QString Semplice(const QString& testo);
    // The installation card opened as the navigation opens it, and its report printed from its print menu to
    // a PDF `pdf`: the PDF's text (pdftotext -layout); empty when the card or its entry is missing.
    QString Stampa_Scheda(const QString& pdf);
    // The page texts of a PDF (pdftotext -layout), one entry per page.
    QStringList Pagine(const QString& testo) const { return testo.split(QLatin1Char('\f'), Qt::SkipEmptyParts); }
};

}  // namespace reporttest
