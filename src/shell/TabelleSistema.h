#pragma once
// Tables of the configuration database that the workstation's setup windows show: the manual-handling flag of
// the alarm types (`DESC_ALARM`) and the modem list (`MODEMS`). Every function throws platform::PlatformError
// when the database or its table cannot be read or written.

#include <QString>
#include <vector>

// The alarm codes whose manual handling the workstation sets: 16 to 34, 41, 57 and 79.
bool Allarme_Configurabile(qint64 codice);

// A `DESC_ALARM` row whose manual handling is set here: a configurable code with a dictionary description.
struct RigaGestioneManuale {
    qint64 allarme = 0;
    int descr = 0;  // dictionary id of its description
    bool manuale = false;
};
// The rows shown, in table order.
std::vector<RigaGestioneManuale> Leggi_GestioneManuale();
// Sets the flag of the shown rows in table order, the i-th to spunte[i], in one transaction; rows past the end
// of `spunte` keep theirs.
void Scrivi_GestioneManuale(const std::vector<bool>& spunte);

struct RigaModem {
    QString modello, config;
};
// The modems in table order.
std::vector<RigaModem> Leggi_Modem();
