#include "codecs/StatoCodec.h"

#include "shell/StatiCondivisi.h"

CodecStato& StatoCodec()
{
    static CodecStato s;
    return s;
}

namespace {
const RegistraStato registraStato([] { StatoCodec().reset(); });
}  // namespace
