#pragma once
// The programming a simulated panel holds: upload requests (code byte and parameter bytes) answered from
// stored replies, downloads turned into the replies the matching upload then gives. A whole download
// followed by a whole upload therefore returns what was sent. Hand `reply()` to PanelSimulator::reply.

#include "support/PanelSimulator.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <functional>

namespace testsupport {

class PanelImage {
public:
    // A download: its request (code byte first), to be turned into stored replies.
    using Download = std::function<void(PanelImage& image, const QByteArray& request)>;

    // Reply data (without the code byte) by upload request (code byte and parameter bytes).
    QMap<QByteArray, QByteArray> replies;
    // Downloads by code byte; a download without an entry is acknowledged and forgotten.
    QMap<quint8, Download> downloads;
    // Code bytes of every request, in order.
    QList<quint8> codes;
    // After this many requests the panel falls silent: it stops polling and answering (negative: never).
    int answerLimit = -1;
    PanelSimulator* simulator = nullptr;  // the panel that falls silent

    void set(const QByteArray& request, const QByteArray& data) { replies[request] = data; }
    QByteArray get(const QByteArray& request) const { return replies.value(request); }
    int count(quint8 code) const { return int(codes.count(code)); }

    PanelSimulator::ReplyFn reply();

    // The Dorvo blocks, by the layouts the panel uses: the upload reply of each download.
    void addDorvoDownloads();
    // The Lirnu and Tuvio blocks: the replies of zones, outputs, descriptions and numbers begin with a
    // header byte (here the parameter byte) before the block; the other blocks are the same both ways.
    void addLirnuDownloads();
    // The Kest blocks: the same both ways.
    void addKestDownloads();

    // The event memory of a bus panel (Dorvo, Lirnu, Tuvio): "UP_EVENTI" (39) gives the first block, each
    // "UP_EVENTI_NEXT" (48) the next one, and after the last block the one-character end mark (an empty
    // memory answers the first request with it).
    void setEventBlocks(const QList<QByteArray>& blocks);
    // The event memory of a wireless panel: 19-byte records, newest first, two per selector (39 and the
    // selector byte), after one byte of its own; the selector after the last record answers empty slots.
    void setPaskEvents(const QList<QByteArray>& records);
    // The Kest event memory: the count and two characters per event, padded to its 42 characters.
    void setKestEvents(const QByteArray& events);
    QList<QByteArray> eventBlocks;
    bool hasEventBlocks = false;
    int nextEventBlock = 0;
};

}  // namespace testsupport
