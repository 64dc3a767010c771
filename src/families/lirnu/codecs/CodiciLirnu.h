#pragma once
// The receiver code tables of a Lirne, Lirni or Tuvio panel ("DN_CODICI_CESA" / "UP_CODICI_CESA" and
// "DN_CODICI_CESA_ZONA" / "UP_CODICI_CESA_ZONA"), one byte a code. A Tuvio keeps two banks of each table:
// the first in `Cesa`n and `Zone`.`Codici`, the second in `CesaF`n and `Zone`.`Codici1`. A Lirna has no
// code tables: its builders and parsers refuse. The parsers stamp `UpCodici200B`.
//
// General codes: Lirne/Lirni `Cesa1`..`Cesa18`; Tuvio a bank byte (0 first, 128 second) and the bank's
// first 14 codes. Per-zone codes of board `strIndirizzoScheda`: the board byte ("0".."4" their number, "A"
// 10, "B" 11, plus 128 for a Tuvio's second bank) and the codes of the board's first eight `Zone` rows.

#include "codecs/comm/CodecComm.h"

// The board byte of a board address ("0".."4", "A", "B"); -1 for any other text.
int Byte_Scheda(const QString& strIndirizzoScheda);

RisultatoScarico DownProtoCCLirnu(const ContestoComm& c, bool primoBanco);
RisultatoScarico DownProtoCZLirnu(const ContestoComm& c, bool primoBanco);

// The whole reply. Lirne/Lirni: bytes 1..18 (a code above 99 is stored as 255). Tuvio: bit 7 of byte 1 the
// bank, then its codes from byte 2 (at most 18).
RisultatoCarico UpProtoCCLirnu(const ContestoComm& c, const QByteArray& risposta);
// Lirne/Lirni: the reply without its board byte, eight codes (above 99 stored as 255). Tuvio: the whole
// reply, bit 7 of byte 1 the bank, codes in bytes 2..9.
RisultatoCarico UpProtoCZLirnu(const ContestoComm& c, const QByteArray& risposta);
