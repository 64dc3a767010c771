#pragma once
// Fixture of the Kest window tests: the program folder with the dictionaries and the first start's
// databases, customer 7 and the Kest installation 00000042 with its database, selected; an operator logged
// in; dialogs answered only from the queue. `Linea()` adds the in-process line (virtual time) with the panel
// simulator on the other side, and `Connesso()` calls the panel from the installation card.

#include "support/AmbienteApp.h"
#include "support/PanelImage.h"
#include "support/PanelSimulator.h"
#include "support/LineaInterna.h"

#include <QByteArray>
#include <memory>

class QWidget;

namespace kesttest {

inline const QString kCodice = QStringLiteral("00000042");
QString T(int id);  // a dictionary text without its blanks
QByteArray B(int v);

class FixtureKest : public testsupport::AmbienteApp {
protected:
    void SetUp() override;
    void TearDown() override;

    void Accedi(int livello);
    void Esegui(const QString& sql, const QVariantList& p = {});
    QVariant Valore(const QString& sql, const QVariantList& p = {});
    // Values of a column of the installation database joined by "|".
    QString Colonna(const QString& sql);
    QVariant Anagrafe(const QString& sql);
    // Rows of the operations log: "Parametro/Operazione/ID_Cliente/CodiceImpianto".
    QStringList RigheLog();
    int RigheErrore(const QString& procedura);
    // A window shown through the navigation, as the window on screen.
    QWidget* Apri(const QString& nome);
    template <class W>
    W* Apri(const QString& nome) { return qobject_cast<W*>(Apri(nome)); }

    // The line and the panel; the panel's status reply is all zeros.
    void Linea();
    // The installation card calls the panel; true when the session is up.
    bool Connesso();

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<testsupport::PanelSimulator> sim;
    testsupport::PanelImage image;
};

}  // namespace kesttest
