#pragma once
// The link's writable view of its session: included by src/link/ alone (the layer check holds it) and by the
// tests that prepare a session. Other folders use the named operations of link/StatoLinea.h.

#include "link/StatoLinea.h"

SessioneLinea& Sessione_Scrittura();
// The installation in session, its code strCodiceImpConn with it; none (both cleared).
void Imposta_ImpiantoConn(const ImpiantoScelto& impianto);
void Lascia_ImpiantoConn();
