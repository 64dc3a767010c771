/*
 * Keeps the shared codec state and the bus line in function-local statics, built on first use, and
 * hands RegistraStato a reset for each.
 */
#include "codecs/StatoCodec.h"

#include "common/StatiCondivisi.h"

CodecStato& StatoCodec()
{
    static CodecStato s;
    return s;
}

namespace {
QString& lineaBus()
{
    static QString linea = QStringLiteral("0");
    return linea;
}
const RegistraStato registraStato([] { StatoCodec().reset(); });
const RegistraStato registraLineaBus([] { lineaBus() = QStringLiteral("0"); });
}  // namespace

const QString& LineaBus() { return lineaBus(); }
void Imposta_LineaBus(const QString& linea) { lineaBus() = linea; }
