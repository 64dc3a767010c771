#pragma once
// What the registry says of the installation of a call a panel places, and the refusal of a call it does not
// admit (alarm calls and programming calls alike).

#include "common/ImpiantoScelto.h"

#include <QString>

// The registry row of an installation code: whether the table has rows, the row's presence, its alarm
// enable, its customer and its model. Throws platform::PlatformError when the registry cannot be read.
struct RigaRegistro {
    bool tabellaVuota = true;
    bool trovata = false;
    bool abilitata = false;
    QString idCliente;
    QString modello;
    // The registry admits the installation's alarm calls.
    bool ammessa() const { return !tabellaVuota && trovata && abilitata; }
};
RigaRegistro Leggi_Registro(const QString& codice);

// Installation `codice` as the registry holds it (model and its family, customer and its name; the code also
// as the one of the operations log), for the session a panel opens by naming its code or a window opens with
// a code alone; `famiglia` (the family the call named, famNessuna none) where the registry has no known model
// for it. A registry that cannot be read gives the code with that family (logged).
ImpiantoScelto Impianto_DaRegistro(const QString& codice, int famiglia);

// A refused call: the reason (dictionary text `testo`) in the status panel and told above (the calls'
// notice), the message dropped and, while its session is still up (`inSessione`), the session ended.
void Rifiuta_Chiamata(int testo, const QString& codice, bool inSessione = true);
