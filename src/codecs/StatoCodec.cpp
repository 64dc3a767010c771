#include "codecs/StatoCodec.h"

CodecStato& StatoCodec()
{
    static CodecStato s;
    return s;
}
