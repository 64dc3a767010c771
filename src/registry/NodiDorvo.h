#pragma once
// The node lists of the selected Dorvo installation: per bus line 1..3 the concentrators (nodes 0..15) and
// the keypads (nodes 16..23) of table `Nodo_IO`, in ascending node order, with their counts. Built by
// CatturaNodiDb; read by the whole-panel transfers and the bus-line windows. Entries at and above a count
// are not meaningful.

#include <QString>
#include <array>

struct NodiDorvoStato {
    std::array<std::array<qint16, 17>, 4> aConcSer{};  // [line][index], lines 1..3
    std::array<std::array<qint16, 9>, 4> aTastSer{};
    std::array<qint16, 5> aNumConc{};  // index = line
    std::array<qint16, 5> aNumTast{};
    void reset() { *this = NodiDorvoStato(); }
};
NodiDorvoStato& NodiDorvo();

// Rebuilds the lists from the installation database of `codice` (the selection when empty). A failure (no
// database, more rows in a range than its list holds) writes one error-log line "FrmAnImpianto.CatturaNodiDb"
// and leaves what was stored up to it. Returns false then.
bool CatturaNodiDb(const QString& codice = {});

// The whole-transfer progress bar: a tick of a run of n ticks moves the bar by max / n, half of that while a
// whole download and its read-back run (weight exactly 0.5; any other weight counts as 1.0). The new value of
// a bar at `valore` of `massimo`; a bar already past its maximum is left alone, and the bar stops at full.
double Coefficiente_Progress(double dblCoeffProgress);
int Imposta_ProgressBar(int valore, int massimo, double frazione, double coefficiente);
int Avanza_Progress(int valore, int massimo, int n, double dblCoeffProgress);
