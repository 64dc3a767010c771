#include "shell/StatoShell.h"

#include "shell/StatiCondivisi.h"

ShellStato& Shell()
{
    static ShellStato s;
    return s;
}

namespace {
const RegistraStato registraStato([] { Shell().reset(); });
}  // namespace
