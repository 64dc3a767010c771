#include "storage/StatoArchivi.h"

#include "common/StatiCondivisi.h"

ArchiviStato& StatoArchivi()
{
    static ArchiviStato s;
    return s;
}

namespace {
const RegistraStatoImpianto registraStato([] { StatoArchivi().reset(); }, StatoArchivi);
}  // namespace
