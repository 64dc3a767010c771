#pragma once
// The live status of a wireless panel in the store: the input states of one device from its "UP_STATO_INPUT"
// reply, the nodes of a line, and the service outputs of the central unit. The area states of
// "UP_STATO_SETTORI" are the block codec's (PaskUpStatoSettori).

#include "families/pask/stores/StorePask.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Byte 1 the node (0 the central unit, else line 1), then two bytes per input of the node's `InpNum`: bit 0
// of the first the alarm, bit 1 the alarm memory. Inputs 1 to 4 are stored, through the input image of the
// installation's images `img`; false (nothing written) for a node without a row or without inputs, or a reply
// shorter than 2 x `InpNum` + 1; also, when `chiesto` is given, for a reply that names another node than the
// one asked.
[[nodiscard]] bool PaskUpStatoInput(const QString& codice, PaskImmagini& img, const QByteArray& risposta,
                                    std::optional<qint16> chiesto = std::nullopt);
// The alarm flags of the input image `img` over the device's rows of `Zone` (the other rows of the device cleared).
[[nodiscard]] bool PaskDbInputSaveState(const QString& codice, const PaskImmagini& img, qint16 linea, qint16 nodo);
// The nodes of the line (of the class when it is not 0) in table order; empty after a failure (logged), when
// `letto` is set false, so that a list that could not be read is not taken for a line without devices.
QList<qint16> PaskDbNodoLoadList(const QString& codice, qint16 linea, qint16 classe, bool* letto = nullptr);
// The central unit's outputs above 0 that carry the service program (13), by output index: device code, output
// code and the hold-mode text, joined by tabs. `ok` false after a failure (the rows so far kept).
ListaPask PaskDbOutputLoadListServizio(const QString& codice);
