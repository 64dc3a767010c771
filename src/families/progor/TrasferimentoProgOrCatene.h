#pragma once
// The steps of the time programming's transfer over the engine, for the time-programming window and the
// whole-panel sequences. Tuvio moves its week (7 bytes) and then each chain's jobs; the wireless panels move
// one 100-byte block in pieces (bit 7 of an upload reply's first byte announcing another piece, at most 5;
// download pieces of 40 bytes led by their number). A download builds every block from the store before it
// sends the first. `passo` is called at each progress step; on a failure Sessione().strDescrTrasf names the
// step.

#include <QByteArray>
#include <QString>
#include <functional>

struct EsitoProgOrPask {
    bool ok = false;
    // The last result of the engine: on an upload failure the reply ("KO_MATES" or the time-out text) for the
    // window's failure message; on a download the last acknowledgement.
    QByteArray esito;
};

// Use the counts of the object of installation `codice` (StatoProgOr; Tuvio: `WwChain` chains).
EsitoProgOrPask Passi_CaricoProgOrPask(const QString& codice, bool tuvio, const std::function<void()>& passo);
EsitoProgOrPask Passi_ScaricoProgOrPask(const QString& codice, bool tuvio, const std::function<void()>& passo);
// The wireless block alone, for the whole-panel sequences: assembled from its pieces and stored with UpChain,
// or taken from DownChain and sent; the counts are set to 3, 8 and 24 first.
EsitoProgOrPask Carica_BloccoProgOrPask(const QString& codice);
EsitoProgOrPask Scarica_BloccoProgOrPask(const QString& codice);
