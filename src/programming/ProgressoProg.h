#pragma once
// What the sectors, AND-group and inserter windows share around their transfers: the progress bar
// `ProgressBar1` (0 to 100, shown only while a transfer runs; a download and its read-back fill it once
// between them) and the status poll, stopped for the transfer and armed again on the direct line.

#include "families/Descrittore.h"

class QProgressBar;
class QVBoxLayout;
class QWidget;

class ProgressoProg {
public:
    ProgressoProg(QWidget* finestra, QVBoxLayout* dove);
    QProgressBar* ProgressBar1;
    double dblCoeffProgress = 1.0;  // 0.5 from a download's start to the end of its read-back

    // The bar shown, the poll stopped; a download weighs its steps half.
    void Avvia(bool scarico);
    // One step of `frazione` of the bar, at the weight in force.
    void Passo(double frazione);
    // The bar hidden at 0, the weight back to 1.0; the poll armed again when `poll` (direct line only).
    void Chiudi(bool poll);
    // The runner's presentation: the window's status panel, a tick one step of 1/n.
    PresentazioneSequenza Presentazione();
};

// Puts the captions "Last upload" (text 180, `Label12`) and "Last download" (text 181, `Label13`) before the
// frame's date labels `LblUCD` and `LblUSD` in the row that holds them.
void Didascalie_Date(QVBoxLayout* contenuto, QWidget* lblUCD, QWidget* lblUSD);
