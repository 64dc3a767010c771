#include "families/lirnu/ProgOrLirnu.h"

#include "families/progor/ParteProgOrCatene.h"
#include "families/progor/ProgOrCatene.h"

#include "common/Dizionario.h"

namespace {

ParteProgOrCatene Parte()
{
    ParteProgOrCatene p;
    p.catene = 4;
    p.jobCatena = 8;
    p.jobTutti = 32;
    // A chain is named by its type and number.
    p.nomiCatene = [] {
        QStringList n;
        for (int i = 0; i < 4; ++i) n << Leggi_Dizionario(269).trimmed() + QLatin1Char(' ') + QString::number(i + 1);
        return n;
    };
    p.areeMaschera = true;
    p.stampa = true;
    p.perCatena = true;
    // The outputs of type 18, the time-programmable ones; an area job takes a mask, no list.
    p.liste = [](const ImpiantoScelto& impianto) {
        const UsciteTuvio u = TuvioDbOutputGetListDesc(impianto.strCodiceImp, 18);
        ListeProgOrCatene l;
        l.codiciUscite = u.codici;
        l.uscite = u.descrizioni;
        return l;
    };
    return p;
}

}  // namespace

const ParteProgOrCatene* Parte_ProgOrLirnu()
{
    static const ParteProgOrCatene p = Parte();
    return &p;
}
