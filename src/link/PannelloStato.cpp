#include "link/PannelloStato.h"

#include "link/Notizie.h"

void Pannello_Testo(const QString& testo) { emit Notizie_Linea().testoStato(testo); }
void Pannello_Messaggio(const QString& testo) { emit Notizie_Linea().messaggioStato(testo); }
void Pannello_Colore(const QColor& testo) { emit Notizie_Linea().coloreStato(testo); }
void Pannello_Sfondo(const QColor& sfondo) { emit Notizie_Linea().sfondoStato(sfondo); }
