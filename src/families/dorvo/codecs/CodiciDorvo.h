#pragma once
// The report codes of the "C200B" receiver protocol of a Dorvo panel, one packed-BCD byte each.
//
// General table ("DN_CODICI_CESA" / "UP_CODICI_CESA"): 49 bytes, byte i the code `Cesa`i of the first
// `Modem` row.
// Per-zone codes of bus line `intSerialeCodici` ("DN_CODICI_CESA_ZONA" / "UP_CODICI_CESA_ZONA"): the line,
// the number n of its nodes 0..15 in `Nodo_IO`, then per node in ascending order its number and eight code
// bytes, byte k the `Codici` of the node's k-th zone in zone order (255 past the node's `Num_Ingressi` or
// its zone rows). Both parsers stamp `UpCodici200B`.

#include "codecs/comm/CodecComm.h"

RisultatoScarico DownProtoCC(const ContestoComm& c);
RisultatoCarico UpProtoCC(const ContestoComm& c, const QByteArray& risposta);

RisultatoScarico DownProtoCZ(const ContestoComm& c);
// A reply with no node record writes nothing and stamps nothing (ok, empty stamp). A node of more than eight
// inputs takes the eight codes of its record.
RisultatoCarico UpProtoCZ(const ContestoComm& c, const QByteArray& risposta);
