#include "link/StatoLinea.h"

#include "shell/StatiCondivisi.h"

SessioneLinea& Sessione()
{
    static SessioneLinea sessione;
    return sessione;
}

namespace {
const RegistraStato registraStato([] { Sessione().reset(); });
}  // namespace
