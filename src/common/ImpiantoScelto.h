#pragma once
// An installation as the selection names it, and as a window or a step takes it when it starts: what the
// window reads, sends, stamps and logs after a wait belongs to it, whatever the selection names by then.

#include <QString>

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
};
