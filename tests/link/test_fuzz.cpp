// Random chunks into both receivers: nothing crashes, nothing grows without bound, and once the line has
// been silent the next good frame is taken.
#include "link/FrmPass.h"
#include "link/Protocollo.h"
#include "link/StatoLinea.h"
#include "registry/Selezione.h"
#include "support/PanelSimulator.h"
#include "support/TestFolder.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "FuzzLink.h"

namespace {

using testsupport::PanelSimulator;
using Framing = PanelSimulator::Framing;

using FuzzReceivers = testsupport::FolderTest;

TEST_F(FuzzReceivers, RandomChunksLeaveTheReceiversUsable)
{
    ASSERT_FALSE(FrmPass::Caricata());  // no port: nothing is written, the state alone is checked
    QRandomGenerator rng(20240611);
    QByteArray chunk;
    for (int round = 0; round < 300000; ++round) {
        const int size = 1 + int(rng.bounded(40));
        chunk.resize(size);
        // Mostly protocol bytes, so that frames begin, end and get checked often.
        static const char vocabolario[] = {1, 2, 3, 5, 6, 7, 21, 23, '0', '1', 'D', 0, char(255)};
        for (int i = 0; i < size; ++i)
            chunk[i] = rng.bounded(3) == 0 ? char(rng.bounded(256)) : vocabolario[rng.bounded(int(sizeof vocabolario))];
        Fuzz_Ricevi(chunk, round % 2 == 0 ? tramaBlocchi : tramaLunghezza);
        ASSERT_LE(Trama().strTramaRx.size(), 261) << round;
        ASSERT_LE(Trama().strMessaggioRx.size(), kMaxMessaggio) << round;
        if (round % 1000 == 999) {
            // The line falls silent, then a good poll arrives: it is answered with the pending text.
            for (int trama : {tramaBlocchi, tramaLunghezza}) {
                const Framing f = trama == tramaBlocchi ? Framing::Blocks : Framing::Length;
                ASSERT_TRUE(Fuzz_PollRisposto(PanelSimulator::pollFrame(f), trama,
                                              PanelSimulator::pcFrame(f, 1, "ok", true)))
                    << round << " framing " << trama;
            }
        }
    }
    Fuzz_Azzera();
    FrmPass::Scarica();
}

}  // namespace
