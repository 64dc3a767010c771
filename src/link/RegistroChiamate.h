#pragma once
// What the registry says of the installation of a call a panel places, and the refusal of a call it does not
// admit (alarm calls and programming calls alike).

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

// A refused call: the reason (dictionary text `testo`) in the status panel and told above (the calls'
// notice), the message dropped and, while its session is still up (`inSessione`), the session ended.
void Rifiuta_Chiamata(int testo, const QString& codice, bool inSessione = true);
