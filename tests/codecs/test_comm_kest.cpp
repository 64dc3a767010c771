// Kest communicator block and telephone numbers: no known character layout, so nothing moves.

#include "CodecTest.h"

#include "codecs/comm/kest/ModemKest.h"

using namespace codectest;

namespace {

class ModemKest : public CodecTest {};

TEST_F(ModemKest, EveryBuilderAndParserRefuses)
{
    ContestoComm c;
    static_cast<ContestoCodec&>(c) = impianto("Kest");
    const QByteArray primaFile = file(), primaRegistro = registro();
    for (const RisultatoScarico& r : {DownModem(c), DownTel(c)}) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.dati.isEmpty());
    }
    for (const RisultatoCarico& r : {UpModem(c, QByteArray(114, '0')), UpModem1(c, QByteArray(114, '0')),
                                     UpTelefoni(c, QByteArray(144, '0')), UpTelef1(c, QByteArray(144, '0'))}) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.strDataCarico.isEmpty());
    }
    EXPECT_EQ(file(), primaFile);
    EXPECT_EQ(registro(), primaRegistro);
    EXPECT_EQ(righeLog("Scarico.DownModem"), 1);
    EXPECT_EQ(righeLog("Carico.UpTelefoni"), 1);
}

}  // namespace
