// The models' codes and keys parts, found through the descriptors (see PartiAttivatori.h).

#include "shell/PartiAttivatori.h"

#include "shell/Descrittore.h"

const AttivatoriModello& Attivatori_Di(int famiglia, const QString& modello)
{
    static const AttivatoriModello vuoto;
    const PartiAttivatori* p = Descrittore_Famiglia(famiglia).attivatori;
    return p && p->modello ? p->modello(modello) : vuoto;
}
