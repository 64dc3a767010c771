#pragma once
// The current selection: the installation that the windows work on. Set by the installation list, the
// new-installation wizard, the installations of a customer, the pending-visits list and the alarm list;
// read everywhere.

#include "common/Famiglia.h"

#include <QString>
#include <optional>

struct SelezioneCorrente {
    QString strCodiceImp;      // eight digits
    QString strTipoCentrale;   // model text, one of the family index's (common/Famiglia.h)
    int intFamiglia = 0;       // 0 at start-up, before any selection
    QString strNomeCliente;
    QString strIdCliente;
    QString strCodiceImpLog;   // the installation recorded in the operations log
    // Panel access code of the installation, in its stored (encrypted) form: decrypt it with
    // CodiceAccesso_Selezione() only to build the log-in password. Never shown or logged.
    QString strCodAccesso;

    void reset() { *this = SelezioneCorrente(); }
};

SelezioneCorrente& Selezione();

// Makes an installation of the registry the current one: code (one to eight digits, kept with eight) also as
// the installation of the operations log, model and its family, customer name and ID, and the stored access
// code of the logged-in operator's grade read from the registry row. Refused (false, the selection left as
// it was) when the code is not an installation code or the model text is not a known model. Another
// installation than the selected one first puts back what belongs to an installation (Azzera_StatiImpianto).
bool Seleziona_Impianto(const QString& codice, const QString& modello, const QString& nomeCliente,
                        const QString& idCliente);

// The access code of the selection in clear, for the log-in password only; nothing when no code can be had
// (none stored, or it cannot be decrypted).
std::optional<QString> CodiceAccesso_Selezione();
