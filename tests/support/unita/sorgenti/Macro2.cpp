// Alone its step is 2; after Macro1.cpp in one unit it silently takes the other's 4. TEMPORANEA is undefined at
// the end of Macro1.cpp: naming it here meets nothing.
#ifndef PASSO
#define PASSO 2
#endif
#undef PASSO_LOCALE

int usa5(int TEMPORANEA) { return TEMPORANEA * PASSO; }
