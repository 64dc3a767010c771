/*
 * Finds the descriptor of a model's family and calls its optional function, or returns a default
 * when that pointer is null.
 */
#include "shell/Storici.h"

#include "shell/Descrittore.h"

TracciatoStorico Tracciato_Modello(const QString& modello)
{
    const auto tracciato = Descrittore_Famiglia(Famiglia_Modello(modello)).storici.tracciato;
    return tracciato ? tracciato(modello) : TracciatoStorico::Base;
}

int Settori_Modello(const QString& modello)
{
    const auto settori = Descrittore_Famiglia(Famiglia_Modello(modello)).storici.settori;
    return settori ? settori(modello) : 24;
}
