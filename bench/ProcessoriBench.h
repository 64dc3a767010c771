#pragma once
// The processors a benchmark ran on and the machine's load as it started: its figures are read beside them.

#include "platform/system/System.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

inline void Stampa_Processori(const char* nome)
{
    double carico[3] = {0, 0, 0};
    const int letti = ::getloadavg(carico, 3);
    std::printf("%s: running on %d of the machine's %ld processors, load %.2f %.2f %.2f\n", nome,
                platform::sys::processorsAllowed(), ::sysconf(_SC_NPROCESSORS_ONLN), letti > 0 ? carico[0] : 0.0,
                letti > 1 ? carico[1] : 0.0, letti > 2 ? carico[2] : 0.0);
    std::fflush(stdout);
}
