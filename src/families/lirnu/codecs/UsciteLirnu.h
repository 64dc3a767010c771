#pragma once
// Outputs of one board of a Lirnu or Tuvio panel between table `Uscite` and the panel ("DN_USCITEDORVO" /
// "UP_USCITEDORVO"), with `Centrale`.`ProgLPA` as the last byte. Four layouts: the Lirnu central unit (4
// bytes on old firmware, 6 on new), the Lirnu expansion block of boards "1" to "4" together (11 or 19), the
// Tuvio central unit (11) and one Tuvio expansion board "1".."4" (9). The rows of a board are taken in output
// order (boards in address order). The reply handed to the parser is without the header byte that follows
// the code byte.

#include "codecs/structure/Codec.h"

// The outputs of the board `indirizzo` ("0", "1" for the Lirnu expansion block, "1".."4" on Tuvio) of the
// model; -1 when the model has no such board.
int Uscite_Scheda_Lirnu(const QString& strTipoCentrale, const QString& indirizzo);

RisultatoScarico DownOutLirnu(const ContestoCodec& c);
// Stamps `UpUscite` for the central unit, `UpConc2` for the expansion boards.
RisultatoCarico UpOutLirnu(const ContestoCodec& c, const QByteArray& risposta);
