#pragma once
// Shared state of the structure transfers: the bus position and the two-frame counters that the windows and
// whole-panel sequences set before they make a codec context, and update from what a parser returned. The
// current line is LineaBus() below, `intNumIngressi`, `intMaxSettori` and the firmware
// classes are the installation's (StatoArchivi of its object); the rest lives here. One instance; tests call
// reset().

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

// The bus line the programming pages work on, as text: "0" the central unit, "1".."3" a Dorvo line or Pask
// cluster line, else the Lirnu/Tuvio bus position. Set only through Imposta_LineaBus, by the programming
// windows and the installation menu as they open a line and by the main window's log-out; the codec
// context, the reports and the pages read it.
const QString& LineaBus();
void Imposta_LineaBus(const QString& linea);
