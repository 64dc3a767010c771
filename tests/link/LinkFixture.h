#pragma once
// A program folder, the dictionary, a window on screen with its status panel, and the line to the panel
// simulator: the port window's serial port open on a pseudo-terminal, or, for what is not about the serial
// layer, the in-process line on the virtual clock (a fixture sets lineaInterna in its constructor).

#include "support/LineaInterna.h"
#include "support/PanelSimulator.h"
#include "support/PtyPair.h"
#include "support/TestFolder.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <memory>

namespace linktest {

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the line: the port window's port on the pseudo-terminal, or the in-process line's settings
    // (direct line unless told otherwise).
    void apriPorta(bool lineaModem = false);
    // A simulator of the given framing on the line, and the session marked up for installation `codice`.
    testsupport::PanelSimulator& pannello(testsupport::PanelSimulator::Framing f);
    void sessione(const QString& codice, int famiglia, const QString& modello = {});
    // Waits (serving events) until done() or the nominal timeout.
    bool attendi(const std::function<bool()>& done, qint64 nominalMs);
    // The status panel of the window on screen.
    QString pannelloStato() const;
    // On the pseudo-terminal, what the port has sent so far and nobody took: a mark written after it
    // reaches the far end behind all of it, so no fixed wait decides that nothing more was sent.
    QByteArray inviati();

    // The panel's end of the line in use.
    testsupport::LatoPannello& lato();

    bool lineaInterna = false;
    testsupport::TestFolder folder;
    testsupport::PtyPair pty;
    std::unique_ptr<testsupport::LineaInterna> interna;
    std::unique_ptr<testsupport::PanelSimulator> sim;
};

// Nominal milliseconds elapsed since `da`.
qint64 trascorsi(qint64 da);

// The bytes of the given values.
QByteArray B(std::initializer_list<int> bytes);

}  // namespace linktest
