#include "link/StatoLinea.h"

SessioneLinea& Sessione()
{
    static SessioneLinea sessione;
    return sessione;
}
