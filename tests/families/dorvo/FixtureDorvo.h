#pragma once
// Fixture of the Dorvo window tests: a program folder with every database, an operator logged in, and the
// Dorvmaxim installation 42 with two concentrators (line 1 node 0 with 8 inputs and 6 outputs, line 2 node 3
// with 4 and 3); on request the in-process line (virtual time) with the panel simulator behind it, a panel
// whose live status the test sets and whose commands change it, and the call from the card.

#include "support/AmbienteApp.h"
#include "support/PanelImage.h"
#include "support/PanelSimulator.h"
#include "support/LineaInterna.h"

#include <QByteArray>
#include <QMap>
#include <functional>
#include <memory>

class QWidget;

namespace dorvotest {

inline const QString kCodice = QStringLiteral("00000042");
inline QByteArray B(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }

// The live state of the simulated panel: point masks by node address (line * 16 + node).
struct StatoPannello {
    quint32 settori = 0;
    QMap<int, quint16> allarmi, manomissioni, aperte, escluse, uscite;
};

class FixtureDorvo : public testsupport::AmbienteApp {
protected:
    void SetUp() override;
    void TearDown() override;

    void Accedi(int livello, const QString& fetta = QStringLiteral("16777215"));
    void Esegui(const QString& sql, const QVariantList& p = {});
    QVariant Valore(const QString& sql, const QVariantList& p = {});
    // Values of the first column of a query joined by "|".
    QString Colonna(const QString& sql, const QVariantList& p = {});
    QVariant Anagrafe(const QString& sql, const QVariantList& p = {});
    QStringList RigheLog();  // "Parametro/Operazione/Descrizione"
    QWidget* Apri(const QString& nome);

    // The line, the simulator and the call from the card: a session with installation 42.
    void Collega();
    // Run by Collega once the simulator listens, before the card calls.
    std::function<void()> primaDellaChiamata;
    // The status replies built from `pannello` (inputs: central unit then concentrators).
    void Aggiorna_Risposte();
    // Requests of the PC with this code byte, in order.
    QList<QByteArray> Richieste(quint8 codice) const;

    StatoPannello pannello;
    testsupport::PanelImage image;
    std::unique_ptr<testsupport::LineaInterna> pty;  // the line (its waitFor serves the program meanwhile)
    std::unique_ptr<testsupport::PanelSimulator> sim;
};

}  // namespace dorvotest
