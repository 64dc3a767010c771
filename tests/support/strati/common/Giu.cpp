// A common service that stands on the storage: the ground floors stand on nothing but themselves.
#include "storage/Percorsi.h"
