#define PASSO 4
#define TEMPORANEA(x) ((x) + PASSO)

int usa4() { return TEMPORANEA(1); }

#undef TEMPORANEA
