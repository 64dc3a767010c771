#pragma once
// One telephone number of a Lirnu or Tuvio panel ("DN_NUM_TELLIRNU" / "UP_NUM_TELLIRNU"), number
// `intNumTelefono` (0..5, the `NumTel` row at that position): the number field of 10 bytes (firmware not
// known) or 12 bytes (known), packed by CodificaNumero with the kind `Protocollo` in its last half, then one
// byte of event-class flags.
//
// The bits of the event-class byte are not decoded: the parser keeps the byte as the panel sent it in
// `Flag_Classi` and leaves the flag columns of the row as they are; the builder sends the kept byte after the
// number field built from the row, and refuses while no byte was received.

#include "codecs/comm/CodecComm.h"

// The field length of a number: 12 bytes when the firmware version is known, else 10.
int Lunghezza_NumeroLirnu(int intVersioneNota);
// "," is a dial character on a Tuvio of firmware 1.2.
bool Virgola_Lirnu(const ContestoComm& c);

// `c` on number `numero` (0..5).
ContestoComm Contesto_NumeroLirnu(const ContestoComm& c, int numero);

// The number field of the `NumTel` row at position `intNumTelefono`, `lunghezza` bytes.
RisultatoScarico Campo_NumeroLirnu(const ContestoComm& c, int lunghezza);
// The number field and the kept event-class byte.
RisultatoScarico DownTelLirnu(const ContestoComm& c, int lunghezza);
// The reply without its first byte: the number field and the event-class byte. Stamps `UpNumTel`.
RisultatoCarico UpTelefLirnu(const ContestoComm& c, const QByteArray& risposta, int lunghezza);
