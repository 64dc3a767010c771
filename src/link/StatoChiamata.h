#pragma once
// State of an incoming call's alarm handling. Written only through the operations below: by the call
// handling (link/ChiamataAllarme, link/RegistroChiamate), the alarm reaction and its pop-up
// (alarms/ReazioneAllarmi, alarms/BIG_AL) and the main window's log-out; everyone else reads. (The modem's ring counter and call flag are the port window's, Modem() in link/FrmPass.h.)

struct ChiamataStato {
    bool booChiamataValida = true;  // the installation of an incoming call is known and enabled for alarms
    bool booAllarmeAperto = false;  // the alarm pop-up for a manual-handling alarm is open
};
const ChiamataStato& Chiamata();

void Chiamata_Azzera();     // no call handled and no pop-up open (log-out)
void Chiamata_Accettata();  // the call's installation is known and enabled
void Chiamata_Rifiutata();  // the call names no installation, or one that is unknown or disabled
void Allarme_Aperto();      // the alarm pop-up was raised
void Allarme_Chiuso();      // the operator closed the alarm pop-up
