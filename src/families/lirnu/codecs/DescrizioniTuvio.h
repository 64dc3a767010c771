#pragma once
// Zone descriptions of one Tuvio board ("DN_ZONEDESC" / "UP_ZONEDESC"): eight fields of eight characters,
// the `Descrizione` of the board's zone rows in zone order. Other models have no such block. The reply
// handed to the parser is without the header byte that follows the code byte. No stamp.

#include "codecs/structure/Codec.h"

// A row the board lacks, or an empty description, travels as eight blanks.
RisultatoScarico DownIngrDescLirnu(const ContestoCodec& c);
// Stores the eight fields exactly as received. A reply shorter than 64 characters is no failure: nothing is
// written and nothing logged (`ok` without `salvato`). The board must have eight zone rows.
RisultatoCarico UpIngrDescLirnu(const ContestoCodec& c, const QByteArray& risposta);
