#pragma once
// Waits that serve the message loop, and the beep.

// Returns after n seconds (through the time scale), serving the message loop; 0 serves it once.
void Attendi_Secondi(double secondi);
// Sounds the beep n + 1 times; a negative n sounds nothing.
void Suona_Beep(int n);
