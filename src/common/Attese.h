#pragma once
// Waits that serve the message loop, and the beep.

#include <QtGlobal>
#include <functional>

// Returns after n seconds (through the time scale), serving the message loop; 0 serves it once.
void Attendi_Secondi(double secondi);
// Sounds the beep n + 1 times; a negative n sounds nothing.
void Suona_Beep(int n);

// Every wait that serves the message loop (Attendi_Secondi, the link's waits, a modal dialog) runs inside one
// of these. They nest; each takes the next number in the order they begin. While one runs, the code that
// started it is on the stack under it: whatever a handler served inside it does, what existed before it
// began may still be in use below (the navigation frees a window only once no wait begun after it runs).
class AttesaAnnidata {
public:
    AttesaAnnidata();
    ~AttesaAnnidata();
    AttesaAnnidata(const AttesaAnnidata&) = delete;
    AttesaAnnidata& operator=(const AttesaAnnidata&) = delete;

private:
    quint64 numero_;
};
// How many waits have begun so far: a thing made now is older than every wait that begins later.
quint64 Attese_Iniziate();
// The number of the innermost wait running (the one begun last), 0 when none runs.
quint64 Attesa_Interna();
// Runs each time a wait ends (the navigation frees the windows that waited for it). One function.
void Installa_FineAttesa(std::function<void()> fine);
