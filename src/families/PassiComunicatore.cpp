/*
 * Keeps one shared table of communicator codecs and a list of filler functions that families add
 * to. A reset empties the table, runs the fillers in registration order and sets the two callback
 * entries last, so these win over anything a filler put there. The table is filled on its first
 * use.
 */
#include "families/PassiComunicatore.h"

#include "common/StatiCondivisi.h"
#include "families/Callback.h"
#include "storage/StatoArchivi.h"

ContestoComm Contesto_Comunicatore(const ContestoCodec& c)
{
    ContestoComm out;
    static_cast<ContestoCodec&>(out) = c;
    out.intVersione12 = StatoArchivi(*Stato_Impianto(c.strCodiceImp)).intVersione12;
    return out;
}

namespace {

std::vector<void (*)(CodecComunicatore&)>& Riempitori()
{
    // Local to the function so that it exists as soon as another file's static object registers a
    // filler, whatever the order of static initialisation.
    static std::vector<void (*)(CodecComunicatore&)> riempitori;
    return riempitori;
}

}  // namespace

RegistraComunicatore::RegistraComunicatore(void (*riempi)(CodecComunicatore&)) { Riempitori().push_back(riempi); }

void CodecComunicatore::reset()
{
    *this = CodecComunicatore();
    for (const auto riempi : Riempitori()) riempi(*this);
    ScaricaCallback = [](const ImpiantoScelto& impianto, bool tipoB) { ::ScaricaCallback(impianto, tipoB); };
    FineCallback = [] { ::FineCallback(); };
}

CodecComunicatore& Comunicatore()
{
    static CodecComunicatore tabella = [] {
        CodecComunicatore t;
        t.reset();
        return t;
    }();
    return tabella;
}

namespace {
const RegistraStato registraStato([] { Comunicatore().reset(); });
}  // namespace
