/*
 * Keeps the one ChiamataStato, handed out read-only and changed only by the setters below, and
 * passes its reset to RegistraStato during static initialisation.
 */
#include "link/StatoChiamata.h"

#include "common/StatiCondivisi.h"

namespace {
ChiamataStato& statoChiamata()
{
    // Built on first use, so static initialisers elsewhere can already call in.
    static ChiamataStato s;
    return s;
}
const RegistraStato registraChiamata(Chiamata_Azzera);
}  // namespace

const ChiamataStato& Chiamata() { return statoChiamata(); }
void Chiamata_Azzera() { statoChiamata() = ChiamataStato(); }
void Chiamata_Accettata() { statoChiamata().booChiamataValida = true; }
void Chiamata_Rifiutata() { statoChiamata().booChiamataValida = false; }
void Allarme_Aperto() { statoChiamata().booAllarmeAperto = true; }
void Allarme_Chiuso() { statoChiamata().booAllarmeAperto = false; }
