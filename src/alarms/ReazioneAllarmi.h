#pragma once
// The operator's reaction to what alarm calls bring, as the link tells it (link/Notizie.h): an alarm that
// needs manual handling takes the screen (the window on screen waits behind the alarm archive with what was
// typed in it, and comes back with the selection it worked on), raises the flashing alarm window and ends a
// modem session 60 s later (a further such alarm while the window is up comes to the window, which names and
// counts it, and sets the 60 s again); alarms that need none beep, go into the calls' notice and end the session at
// once; a refused call goes into the calls' notice; an alarm that could not be stored raises its own notice.
// Connected while the alarm subsystem loads.

class QMessageBox;
class QString;

// An alarm that needed handling while nobody was logged in (or behind the log-in window): the alarm archive
// and the alarm window, once an operator is logged in. Nothing when no alarm waits.
void Mostra_AllarmeInAttesa();
// The calls' notice: what calls brought (alarms that needed no handling, refused calls), one line each with
// its time; modeless and on top (objectName "AvvisoChiamate", button "CmdOK"), it stays until the operator
// closes it.
void Segnala_Chiamata(const QString& riga);
QMessageBox* Avviso_ChiamateAperto();
// The notice of alarms that could not be stored (objectName "AvvisoAllarme", button "CmdOK"): one
// operations-log entry and one line for each failure, on screen over every window until the operator closes
// it. While it is up, further failures of the same installation add nothing to it. nullptr when not up.
QMessageBox* Avviso_AllarmeAperto();

// The alarm archive on screen refills its grid (the archive window's own, defined with it); false when it is
// not the window on screen.
bool Aggiorna_ArchivioAperto();
