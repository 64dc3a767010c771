#pragma once
// Shared state of the structure transfers: the bus position and the two-frame counters that the windows and
// whole-panel sequences set before they make a codec context, and update from what a parser returned. The
// current line `strSeriale` is the shell's (Shell()), `intNumIngressi`, `intMaxSettori` and the firmware
// classes are the storage helpers' (StatoArchivi()); the rest lives here. One instance; tests call reset().

#include <QString>

struct CodecStato {
    qint16 intNodo = 0;          // node on the current line (Dorvo: 0..15 concentrators, 16..23 keypads, ...)
    qint16 intSeriale = 0;       // the current line as a number, set by the Dorvo whole-panel sequences
    qint16 intNumUscite = 0;     // output records of the current node or board
    QString strIndirizzoScheda = QStringLiteral("0");  // Lirnu/Tuvio board: "0", "1".."4", "A", "B"
    qint16 intPrimoSettore = 1;  // first sector of the sector frame to build: 1 or 13
    qint16 intPrimoGruppo = 1;   // first AND group of the frame to build: 1 or 33
    qint16 intSettoriTrasf = 0;  // sector count of the sector transfer under way
    // The panel of the selected installation last reported an armed state: downloads stay disabled.
    bool booImpInserito = false;

    void reset() { *this = CodecStato(); }
};

CodecStato& StatoCodec();
