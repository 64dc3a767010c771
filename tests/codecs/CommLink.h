#pragma once
// The codec fixture with a panel on the line: the panel simulator at the far end of the in-process line
// (virtual time), the dictionary loaded, a window on screen, and a session marked up for the installation
// of the test.

#include "support/CodecTest.h"

#include "support/PanelSimulator.h"
#include "support/LineaInterna.h"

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

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<testsupport::PanelSimulator> sim;
};

}  // namespace codectest
