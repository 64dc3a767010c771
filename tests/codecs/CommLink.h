#pragma once
// The codec fixture with a panel on the line: the port window's serial port open on a pseudo-terminal whose
// far end is the panel simulator, the dictionary loaded, a window on screen, and a session marked up for
// the installation of the test.

#include "CodecTest.h"

#include "support/PanelSimulator.h"
#include "support/PtyPair.h"

#include <memory>

namespace codectest {

class CommLinkTest : public CodecTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installation `modello` selected, a direct line open, the simulator polling and the session up.
    testsupport::PanelSimulator& collega(const QString& modello);
    // The messages the PC sent with the given command code, in order.
    QList<QByteArray> richieste(int codice) const;

    testsupport::PtyPair pty;
    std::unique_ptr<testsupport::PanelSimulator> sim;
};

}  // namespace codectest
