#include "support/PanelImage.h"

namespace testsupport {

namespace {
QByteArray b(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }
}  // namespace

PanelSimulator::ReplyFn PanelImage::reply()
{
    return [this](const QByteArray& request) -> std::optional<QByteArray> {
        if (request.isEmpty()) return std::nullopt;
        const quint8 code = quint8(request.at(0));
        codes.append(code);
        if (answerLimit >= 0 && codes.size() > answerLimit) {
            if (simulator) {
                simulator->silent = true;
                simulator->stop();
            }
            return std::nullopt;
        }
        if (hasEventBlocks && request.size() == 1 && (code == 39 || code == 48)) {
            if (code == 39) nextEventBlock = 0;
            const int i = nextEventBlock++;
            return request.left(1) + (i < eventBlocks.size() ? eventBlocks.at(i) : QByteArray(1, '\x01'));
        }
        if (downloads.contains(code)) {
            downloads[code](*this, request);
            return std::nullopt;
        }
        if (replies.contains(request)) return request.left(1) + replies.value(request);
        return std::nullopt;
    };
}

void PanelImage::setEventBlocks(const QList<QByteArray>& blocks)
{
    eventBlocks = blocks;
    hasEventBlocks = true;
    nextEventBlock = 0;
}

void PanelImage::setPaskEvents(const QList<QByteArray>& records)
{
    const QByteArray vuoto(19, '\0');
    for (int k = 0; k <= records.size(); k += 2) {
        const int selettore = k / 2 + 1;
        if (selettore > 250) break;
        set(b(39) + b(selettore), b(0x55) + records.value(k, vuoto) + records.value(k + 1, vuoto));
    }
}

void PanelImage::setKestEvents(const QByteArray& events) { set(b(39), events.leftJustified(42, '0')); }

void PanelImage::addDorvoDownloads()
{
    // Same layout both ways: sectors, times and cycles, AND groups, communicator, telephone numbers.
    const auto same = [this](quint8 dn, quint8 up) {
        downloads[dn] = [up](PanelImage& im, const QByteArray& r) { im.set(b(up), r.mid(1)); };
    };
    same(84, 53);   // sectors 1-12
    same(85, 54);   // sectors 13-24
    same(86, 64);   // times and cycles
    same(88, 57);   // AND groups 1-32
    same(89, 58);   // AND groups 33-64
    same(66, 34);   // communicator
    same(67, 35);   // telephone numbers
    // Per-zone report codes of a bus line: line, nodes, codes both ways.
    downloads[121] = [](PanelImage& im, const QByteArray& r) { im.set(b(119) + r.mid(1, 1), r.mid(1)); };
    // Zones and outputs of a node: the reply is the node address followed by the records.
    for (auto [dn, up] : {std::pair<quint8, quint8>{97, 96}, std::pair<quint8, quint8>{82, 51}})
        downloads[dn] = [up = up](PanelImage& im, const QByteArray& r) { im.set(b(up) + r.mid(1, 1), r.mid(1)); };
    // Keypad: line, node, buzzer, 0, mask -> line, node, version, buzzer, reserved, mask.
    downloads[90] = [](PanelImage& im, const QByteArray& r) {
        const QByteArray p = r.mid(1);
        im.set(b(59) + p.mid(0, 2), p.mid(0, 2) + b(0x11) + p.mid(2, 1) + b(0) + p.mid(4, 3));
    };
    // Inserters of a line: per record node, 0, mask -> node, version, reserved, mask.
    downloads[91] = [](PanelImage& im, const QByteArray& r) {
        const QByteArray p = r.mid(1);
        QByteArray out = p.left(2);
        for (int i = 2; i + 5 <= p.size(); i += 5) out += p.mid(i, 1) + b(0x12) + b(0) + p.mid(i + 2, 3);
        im.set(b(60) + p.left(1), out);
    };
    // Partialisers of a line: node, inserter, type, 0, 0, mask -> node, version, inserter, type, 0, 0, mask.
    downloads[92] = [](PanelImage& im, const QByteArray& r) {
        const QByteArray p = r.mid(1);
        QByteArray out = p.left(2);
        for (int i = 2; i + 8 <= p.size(); i += 8) out += p.mid(i, 1) + b(0x13) + p.mid(i + 1, 7);
        im.set(b(61) + p.left(1), out);
    };
}

void PanelImage::addLirnuDownloads()
{
    const auto same = [this](quint8 dn, quint8 up) {
        downloads[dn] = [up](PanelImage& im, const QByteArray& r) { im.set(b(up), r.mid(1)); };
    };
    const auto board = [this](quint8 dn, quint8 up) {
        downloads[dn] = [up](PanelImage& im, const QByteArray& r) { im.set(b(up) + r.mid(1, 1), r.mid(1)); };
    };
    board(97, 96);    // zones of a board
    board(82, 51);    // outputs of a board
    board(140, 139);  // zone descriptions (Tuvio)
    board(125, 124);  // telephone number i
    downloads[91] = [](PanelImage& im, const QByteArray& r) { im.set(b(60) + r.mid(1, 1), r.mid(2)); };  // inserters
    same(123, 122);   // buzzer and options
    same(86, 64);     // times and counters
    same(66, 34);     // communicator
}

void PanelImage::addKestDownloads()
{
    for (auto [dn, up] : {std::pair<quint8, quint8>{64, 32}, {66, 34}, {67, 35}})
        downloads[dn] = [up = up](PanelImage& im, const QByteArray& r) { im.set(b(up), r.mid(1)); };
}

}  // namespace testsupport
