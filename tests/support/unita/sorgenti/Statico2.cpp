// Alone, misura(3) converts to long and calls this one; after Statico1.cpp in one unit it silently calls the
// other's exact match.
static long misura(long v) { return v + 1; }

long usa2() { return misura(3); }
