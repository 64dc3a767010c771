#pragma once
// What the inserter and partialiser blocks of a Dorvo line share: the line and a count first, then one
// record per device, the reply's records matched to rows by node number.

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"

namespace codec::dorvo {

struct Dispositivo {
    int primoNodo, ultimoNodo;            // the node numbers of the device kind on a line
    const tracciato::Tracciato& scarico;  // one record of the download, node first
    const tracciato::Tracciato& carico;   // one record of the reply, node first
};

// Appends the line, the count and one record per row of the line (in node order). A line without rows
// gives the line and 0.
void Scarica_Linea(frame::Database& db, const Dispositivo& d, int linea, QByteArray& out);

// Checks the reply (its line, its count, every node in the device range, its length) before it writes
// anything, then for each record finds the line's row of that node or adds one, sets `Seriale` and `Nodo`,
// stores the record's fields and saves it.
void Carica_Linea(frame::Database& db, const Dispositivo& d, int linea, const QByteArray& r);

}  // namespace codec::dorvo
