#include "families/lirnu/codecs/SchedeLirnu.h"

namespace codec::lirnu {

bool Modello_Lirnu(const QString& m)
{
    return m == QLatin1String("Lirna") || m == QLatin1String("Lirne") || m == QLatin1String("Lirni") || Tuvio(m);
}

bool Scheda_Zone(const QString& indirizzo)
{
    return indirizzo == QLatin1String("0") || Espansione(indirizzo) || indirizzo == QLatin1String("A") ||
           indirizzo == QLatin1String("B");
}

}  // namespace codec::lirnu
