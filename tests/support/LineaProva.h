#pragma once
// What every test that runs the real serial layer against the panel simulator sets up first: the upgrades of
// the port window skipped, the time scale the link's timers keep up with on a busy machine, the dictionary,
// the link's state at its start values, dialogs answered only from the queue, and a plain window on screen
// (the port window writes its messages to the window on screen). Chiudi_LineaProva() undoes it.

namespace testsupport {

class TestFolder;

void Apri_LineaProva(const TestFolder& folder);
void Chiudi_LineaProva();

}  // namespace testsupport
