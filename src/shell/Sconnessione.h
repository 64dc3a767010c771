#pragma once
// The end of a session the operator asks for (a double click on the connection picture, the windows' own
// commands): the message box asks whether to end the session with the customer in session (or the
// installation selected); Yes ends it and runs the window on screen's activation again.

void Opzione_Sconnetti();
