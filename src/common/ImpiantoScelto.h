#pragma once
// An installation as the selection names it, and as a window or a step takes it when it starts: what the
// window reads, sends, stamps and logs after a wait belongs to it, whatever the selection names by then.

#include "common/StatoImpianto.h"

#include <QString>
#include <memory>

struct ImpiantoScelto {
    QString strCodiceImp;      // eight digits
    QString strTipoCentrale;   // model text, one of the family index's (common/Famiglia.h)
    int intFamiglia = 0;       // 0 at start-up, before any selection
    QString strNomeCliente;
    QString strIdCliente;
    QString strCodiceImpLog;   // the installation recorded in the operations log
    // Panel access code of the installation, in its stored (encrypted) form: decrypt it
    // (registry/Selezione.h, CodiceAccesso_Di) only to build the log-in password. Never shown or logged.
    QString strCodAccesso;
    // What belongs to the installation (common/StatoImpianto.h): shared by every copy taken of this one, so
    // that the window, the session and the steps that took it work on the same object whatever is chosen
    // since. Taken when first asked for (Stato_Di).
    mutable std::shared_ptr<StatoImpianto> stato;
};

// The object of `impianto`: the one it holds, else the one of its code that something holds, or a new one;
// `impianto` holds it from then on.
inline StatoImpianto& Stato_Di(const ImpiantoScelto& impianto)
{
    if (!impianto.stato || impianto.stato->Codice() != impianto.strCodiceImp)
        impianto.stato = Stato_Impianto(impianto.strCodiceImp);
    return *impianto.stato;
}
