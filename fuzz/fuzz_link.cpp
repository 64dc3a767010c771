// libFuzzer target: the input is cut into chunks (each led by its length byte) and fed to the receiver of
// the framing its first byte picks. No crash; afterwards, once the line is silent, a good poll is answered.
#include "FuzzLink.h"

#include "platform/clock/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
QByteArray Poll(int trama)
{
    return trama == tramaBlocchi ? QByteArray("\x01\x07" "1\x03" "0", 5) : QByteArray("\x01\x07" "1\x00\x03" "0", 6);
}
QByteArray Risposta(int trama)
{
    QByteArray frame("\x01" "1");
    if (trama == tramaLunghezza) frame += char(2);
    frame += "ok\x03";
    frame += char(((int('o') + int('k')) & 79) | 48);
    return frame;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QTemporaryDir home;  // the error log of the handlers goes here
    qputenv("TRAVINEL_HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath("Dati");
    static QCoreApplication app(*argc, *argv);
    platform::clock::setTimeScale(0.0001);  // the handlers' waits take no time
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz_Azzera();
    if (size == 0) return 0;
    const int trama = data[0] & 1 ? tramaLunghezza : tramaBlocchi;
    size_t at = 1;
    while (at < size) {
        const size_t n = std::min<size_t>(1 + data[at], size - at - 1);
        Fuzz_Ricevi(QByteArray(reinterpret_cast<const char*>(data + at + 1), qsizetype(n)), trama);
        at += 1 + n;
    }
    for (int t : {tramaBlocchi, tramaLunghezza}) {
        const QByteArray atteso = Risposta(t);
        if (!Fuzz_PollRisposto(Poll(t), t, atteso)) std::abort();
    }
    return 0;
}
