#pragma once
// What the inserter and partialiser blocks of a Dorvo line share: the line and a count first, then one
// record per device, the reply's records matched to rows by node number.

#include "codecs/structure/CodecFrame.h"

namespace codec::dorvo {

struct Dispositivo {
    const char* tabella;
    int primoNodo, ultimoNodo;  // the node numbers of the device kind on a line
    int recordRisposta;         // bytes of one record in the reply
};

// Appends the line, the count and one record per row of the line (in node order) through `record`. A line
// without rows gives the line and 0.
void Scarica_Linea(frame::Database& db, const Dispositivo& d, int linea, QByteArray& out,
                   const std::function<void(const frame::Recordset&, QByteArray&)>& record);

// Checks the reply (its line, its count, every node in the device range, its length) before it writes
// anything, then for each record finds the line's row of that node or adds one, sets `Seriale` and `Nodo`,
// lets `campi` set the rest from the record at `p` (the node byte's position), and saves it.
void Carica_Linea(frame::Database& db, const Dispositivo& d, int linea, const QByteArray& r,
                  const std::function<void(frame::Recordset&, const QByteArray&, int p)>& campi);

}  // namespace codec::dorvo
