#include "common/Attese.h"

#include "platform/clock/Clock.h"
#include "platform/system/System.h"

#include <QCoreApplication>

void Attendi_Secondi(double secondi)
{
    if (secondi <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    platform::clock::wait(secondi);
}

void Suona_Beep(int n)
{
    for (int i = 0; i <= n; ++i) platform::sys::beep();
}
