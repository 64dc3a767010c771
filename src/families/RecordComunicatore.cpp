#include "families/RecordComunicatore.h"

#include "shell/StatiCondivisi.h"

void RecordComunicatore::Azzera() { *this = RecordComunicatore(); }

RecordComunicatore& Comunicazione()
{
    static RecordComunicatore r;
    return r;
}

qint16& Flag_Classe(NumTelRec& r, int k)
{
    qint16* const flag[kClassiEvento] = {&r.Manomissione, &r.Furto,        &r.Incendio, &r.Tecnologico,
                                         &r.Panico,       &r.Telesoccorso, &r.On_Off,   &r.Guasto};
    return *flag[k];
}

qint16 Flag_Classe(const NumTelRec& r, int k) { return Flag_Classe(const_cast<NumTelRec&>(r), k); }

const char* Colonna_Classe(int k)
{
    static const char* const kColonne[kClassiEvento] = {"Manomissione", "Furto",        "Incendio", "Tecnologico",
                                                        "Panico",       "Telesoccorso", "On_Off",   "Guasto"};
    return kColonne[k];
}

namespace {
const RegistraStato registraStato([] { Comunicazione().Azzera(); });
}  // namespace
