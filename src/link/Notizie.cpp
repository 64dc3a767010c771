/*
 * Builds the shared signal object on first call, destroyed at program exit.
 */
#include "link/Notizie.h"

NotizieLinea& Notizie_Linea()
{
    static NotizieLinea notizie;
    return notizie;
}
