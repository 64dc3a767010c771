/*
 * Holds the shell's single shared state and registers its reset.
 */
#include "shell/StatoShell.h"

#include "common/StatiCondivisi.h"

ShellStato& Shell()
{
    static ShellStato s;
    return s;
}

namespace {
const RegistraStato registraStato([] { Shell().reset(); });
}  // namespace
