#include "storage/StatoArchivi.h"

ArchiviStato& StatoArchivi()
{
    static ArchiviStato s;
    return s;
}
