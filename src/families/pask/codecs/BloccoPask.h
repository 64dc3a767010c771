#pragma once
// The block codec of the wireless family: builders (`PaskDown...`) of download payloads and parsers
// (`PaskUp...`) of upload replies (the panel's message without its code byte), between the panel's blocks and
// the wireless store. A parser writes in one transaction and then stamps the block's upload date; a builder
// stamps nothing (a download is stamped once the panel took it). Both report failure explicitly: a failed
// builder's payload must not be sent, a failed parser stored nothing. Every failure writes one error-log line with the
// codec's name.
//
// Blocks this system knows the layout of: the node list entry ("UP_NODO_IO"), the area block and the area
// names ("UP/DN_SETTORI_01_12", "UP/DN_SETTORI_13_24"), the names ("UP/DN_DEV_NAME") and the area states
// ("UP_STATO_SETTORI"). The node block ("UP/DN_ZONEGLO", "UP/DN_USCITEDORVO"), the keypad block
// ("UP/DN_TASTIERA") and the remote-control block ("UP/DN_NODO_INSE_S") are refused: their codecs log, store
// and build nothing and report failure.

#include "codecs/structure/Codec.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct PaskImmagini;  // families/pask/stores/RecordPask.h

// The models the wireless blocks travel on: their store reads back every column of the rows a block fills.
inline constexpr const char* kModelliBlocchiPask[] = {"Pask", "Pasq"};

// The node list entry of one node: byte 1 the node (line 1 above 0, else line 0), byte 2 the class (high nibble)
// and type (low nibble) or 0 for an empty slot, bytes 3 and 4 the version, 5 the inputs, 6 the outputs.
// `vuoto` when the panel reported the slot empty: the node was removed with its rows (`ok` is then false).
struct [[nodiscard]] RisultatoNodoPask : RisultatoCarico {
    bool vuoto = false;
};
RisultatoNodoPask PaskUpNodoIO(const QString& codice, qint16 linea, qint16 nodo, const QByteArray& risposta);

// The area block, 12 bytes: enable bits, area count (at most 4 are carried), mode bits (bit k-1: `Prog` 1 of
// area k, bit k+3: `Prog` 2), a byte 0, the entry-time codes of areas 1 to 4, the exit-time codes. The area
// codecs go through the area image of `img`, the images of the installation they work on.
RisultatoCarico PaskUpSettori(const QString& codice, PaskImmagini& img, const QByteArray& risposta);
// Failed (nothing to send) while the installation has no areas. It stamps nothing: the caller stamps the
// download with Timbra_ScaricoSettoriPask once the panel took the block.
RisultatoScarico PaskDownSettori(const QString& codice, PaskImmagini& img);
[[nodiscard]] bool Timbra_ScaricoSettoriPask(const QString& codice);
// The area names: four names of 10 characters, blanks for the areas beyond the count.
RisultatoCarico PaskUpSettoriDesc(const QString& codice, PaskImmagini& img, const QByteArray& risposta);
RisultatoScarico PaskDownSettoriDesc(const QString& codice, PaskImmagini& img);

// One name: node, index, 10 characters. The central unit's index 0 is its own name, 1 to 3 its outputs and 4
// and 5 its inputs; an input device's index i is input i+1, an output device's index 0 its output, a keypad's
// or remote control's index 0 its own name.
RisultatoCarico PaskUpDevName(const QString& codice, qint16 nodo, qint16 indice, const QByteArray& risposta);
// Ten blanks in place of a name that the index does not designate.
RisultatoScarico PaskDownDevName(const QString& codice, qint16 linea, qint16 nodo, qint16 indice);

// The entry and exit times an area-block code stands for (seconds): 0 5 10 30 60 90; another code gives 0.
qint16 Tempo_Area(int codice);
// The code of a stored time; a time not in the list goes as code 0.
int Codice_Tempo_Area(qint16 secondi);

// Refused blocks (layout not known).
RisultatoCarico PaskUpZoneGlo(const QString& codice, qint16 linea, qint16 nodo, const QByteArray& risposta,
                              bool ingressi, bool descrizioni);
RisultatoCarico PaskUpUscite(const QString& codice, qint16 linea, qint16 nodo, const QByteArray& risposta, bool descrizioni);
RisultatoScarico PaskDownZoneGlo(const QString& codice, qint16 linea, qint16 nodo);
RisultatoCarico PaskUpTastiera(const QString& codice, qint16 linea, qint16 nodo, const QByteArray& risposta);
RisultatoScarico PaskDownTastiera(const QString& codice, qint16 linea, qint16 nodo);
RisultatoCarico PaskUpTelecomando(const QString& codice, qint16 linea, qint16 nodo, const QByteArray& risposta);
RisultatoScarico PaskDownTelecomando(const QString& codice, qint16 linea, qint16 nodo);

// The armed areas of "UP_STATO_SETTORI" (bytes 1 to 4, areas 1 to 4; at least 21 bytes): true when one is
// armed; none when the reply is shorter (logged, nothing stored: the caller keeps what it knew). With
// `memorizza` the states are stored, areas 5 to 8, which the reply does not carry, as unknown.
[[nodiscard]] std::optional<bool> PaskUpStatoSettori(const QString& codice, const QByteArray& risposta, bool memorizza);
